// The uninstaller's run: with a window, a No to either question removes
// nothing, a Yes removes the manifest's items and the report box says what
// went and what was kept; --purge asks once more; without a window --yes is
// needed; when not root the work goes through pkexec with --yes added; a
// --root given relative or through a link names the same tree, so that
// nothing the kit put there is refused as outside it.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "KitFixture.h"
#include "MxMessageBox.h"
#include "UninstFlow.h"

namespace {

using namespace kittest;

class Uninstall : public Kit
{
protected:
    void SetUp() override
    {
        Kit::SetUp();
        ASSERT_TRUE(Install(Options(true, true)).Ok()) << mx::ToUtf8(said);
        line.options.prefix = "/opt/corvenda";
        line.options.root = root;
    }
    int Run(bool window, bool asRoot = true)
    {
        return UninstallRun(line, tools, window, asRoot, "/opt/corvenda/bin/MxUninst");
    }
    setup::CCommandLine line;
};

TEST_F(Uninstall, AsksFirstAndReportsWhatWent)
{
    struct Case
    {
        bool purge;
        std::vector<int> answers;
        bool removed, purged;
    } cases[] = {
        {false, {IDNO}, false, false},
        {true, {IDYES, IDNO}, false, false},
        {true, {IDYES, IDYES, IDOK}, true, true},
    };
    for (const Case& c : cases) {
        line.options.purge = c.purge;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << mx::ToUtf8(p.GetString()); });
        for (int a : c.answers)
            boxes.Push(a);
        EXPECT_EQ(Run(true), 0);
        EXPECT_EQ(Exists(root + "/opt/corvenda/bin/MxErp"), !c.removed);
        EXPECT_EQ(Exists(root + "/var/lib/corvenda"), !c.purged);
        ASSERT_GE(boxes.Boxes().size(), 1u);
        EXPECT_STREQ(boxes.Boxes()[0].text.GetString(), "确定要卸载本系统吗？");
        if (c.purge) {
            EXPECT_NE(std::string(boxes.Boxes()[1].text.GetString()).find("删除后不能恢复"), std::string::npos);
        }
        if (c.removed) {
            const std::string report = boxes.Boxes().back().text.GetString();
            EXPECT_EQ(report.rfind("卸载完成。", 0), 0u) << mx::ToUtf8(report);
            EXPECT_NE(report.find("完成：/opt/corvenda/bin/MxErp"), std::string::npos) << mx::ToUtf8(report);
        }
    }
}

TEST_F(Uninstall, KeepsDataAndSaysWhatItKept)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << mx::ToUtf8(p.GetString()); });
    boxes.Push(IDYES);
    boxes.Push(IDOK);
    EXPECT_EQ(Run(true), 0);
    const std::string report = boxes.Boxes().back().text.GetString();
    EXPECT_NE(report.find("保留：/var/lib/corvenda/"), std::string::npos) << mx::ToUtf8(report);
    EXPECT_TRUE(Exists(root + "/var/lib/corvenda/MqZwZt"));
    EXPECT_FALSE(Exists(root + "/opt/corvenda"));
}

TEST_F(Uninstall, CommandLineNeedsYesAndPkexecTakesTheWorkWhenNotRoot)
{
    EXPECT_EQ(Run(false), 2) << "no window and no --yes";
    EXPECT_TRUE(Exists(root + "/opt/corvenda/bin/MxErp"));
    // Not root: the same arguments through pkexec, with --yes for the asked question.
    line.args = {"--purge"};
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << mx::ToUtf8(p.GetString()); });
    boxes.Push(IDYES);
    boxes.Push(IDYES);
    boxes.Push(IDOK);
    line.options.purge = true;
    Commands();
    EXPECT_EQ(Run(true, false), 0);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"pkexec\t/opt/corvenda/bin/MxUninst\t--purge\t--yes"}));
    EXPECT_TRUE(Exists(root + "/opt/corvenda/bin/MxErp")) << "the stand-in pkexec did nothing";
    // --yes on the command line: no question, the work done.
    line.yes = true;
    line.options.purge = false;
    EXPECT_EQ(Run(false), 0);
    EXPECT_FALSE(Exists(root + "/opt/corvenda"));
}

}  // namespace

TEST_F(Uninstall, ARootGivenRelativeOrThroughALinkIsTheTreeTheKitInstalled)
{
    ASSERT_EQ(::symlink(root.c_str(), (base + "/image").c_str()), 0);
    char canonical[PATH_MAX];
    ASSERT_NE(::realpath(root.c_str(), canonical), nullptr);
    char here[PATH_MAX];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(::chdir(base.c_str()), 0);
    for (const char* given : {"image/", "./image", "root//"}) {
        SCOPED_TRACE(given);
        std::string arg0 = "MxUninst", arg1 = "--root", arg2 = given, arg3 = "--yes";
        char* argv[] = {arg0.data(), arg1.data(), arg2.data(), arg3.data()};
        setup::CCommandLine parsed;
        std::string why;
        ASSERT_TRUE(setup::ParseCommandLine(4, argv, parsed, why)) << why;
        EXPECT_EQ(parsed.options.root, std::string(canonical));
    }
    std::string arg0 = "MxUninst", arg1 = "--root", arg2 = "image", arg3 = "--yes";
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), arg3.data()};
    setup::CCommandLine parsed;
    std::string why;
    ASSERT_TRUE(setup::ParseCommandLine(4, argv, parsed, why)) << why;
    ASSERT_EQ(::chdir(here), 0);
    parsed.options.prefix = "/opt/corvenda";
    EXPECT_EQ(UninstallRun(parsed, tools, false, true, "/opt/corvenda/bin/MxUninst"), 0) << mx::ToUtf8(said);
    EXPECT_FALSE(Exists(root + "/opt/corvenda/bin/MxErp")) << "removed, not refused as outside";
    EXPECT_FALSE(Exists(root + "/etc/systemd/system/RelayServer.service"));
}
