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

// A plain uninstall, a reinstall over the service user the first run made,
// another plain uninstall, then --purge from the medium's uninstaller (its
// installation folder the medium's payload, where no manifest lies): the
// user and group the kit made, the roles and the cluster it started go,
// the cluster after the role's databases.
TEST_F(Uninstall, APurgeAfterAPlainUninstallTakesWhatTheKitMadeFromTheMedium)
{
    // The first installation starts the stopped cluster and makes the user.
    Put(standins + "/dpkg-query.out", "postgresql install ok installed\n");
    Put(standins + "/pg_lsclusters.out",
        "15 main 5432 down postgres /var/lib/postgresql/15/main /var/log/postgresql/postgresql-15-main.log\n");
    line.yes = true;
    EXPECT_EQ(Run(false), 0);
    setup::COptions o = Options(true, true);
    o.withPostgres = true;
    ASSERT_TRUE(Install(o).Ok()) << mx::ToUtf8(said);
    const std::string kept = root + "/etc/corvenda/Uninst.lst";
    EXPECT_EQ(Run(false), 0);
    EXPECT_FALSE(Exists(root + "/opt/corvenda/bin/MxUninst")) << "the uninstaller went with the program tree";
    const std::string list = Read(kept);
    for (const char* e : {"user\tcorvenda\t", "cluster\t15/main\t", "pgsql\tcorvenda\t", "data\t/var/lib/corvenda/\t"})
        EXPECT_NE(list.find(e), std::string::npos) << e << "\n"
                                                   << list;

    // Reinstalled: the user and the running cluster are there already; the
    // kept list joins the new manifest.
    Put(standins + "/getent.rc", "0");
    Put(standins + "/pg_lsclusters.out", kCluster);
    Commands();
    ASSERT_TRUE(Install(o).Ok()) << mx::ToUtf8(said);
    for (const std::string& c : Commands()) {
        EXPECT_EQ(c.find("useradd"), std::string::npos) << c;
        EXPECT_EQ(c.find("pg_ctlcluster\t15\tmain\tstart"), std::string::npos) << c;
    }
    EXPECT_FALSE(Exists(kept));
    const std::string manifest = Read(root + "/opt/corvenda/Uninst.lst");
    EXPECT_NE(manifest.find("user\tcorvenda\t"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find("cluster\t15/main\t"), std::string::npos) << manifest;
    EXPECT_EQ(Run(false), 0);
    ASSERT_TRUE(Exists(kept));

    // The medium's copy of the uninstaller, with a window: it finds the
    // installation, asks twice and purges.
    ASSERT_TRUE(MakeDirs(base + "/medium/payload/bin"));
    line.yes = false;
    line.options.purge = true;
    line.options.prefix = base + "/medium/payload";
    line.options.root = root;
    Put(standins + "/runuser.out", "Corvenda_MqZw_Vesk2003_A01_2026\n");
    Commands();
    {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << mx::ToUtf8(p.GetString()); });
        boxes.Push(IDYES);
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        EXPECT_EQ(UninstallRun(line, tools, true, true, base + "/medium/payload/bin/MxUninst"), 0);
        ASSERT_EQ(boxes.Boxes().size(), 3u);
        const std::string report = boxes.Boxes().back().text.GetString();
        EXPECT_EQ(report.rfind("卸载完成。", 0), 0u) << mx::ToUtf8(report);
        EXPECT_EQ(report.find("没有找到要卸载的内容"), std::string::npos) << mx::ToUtf8(report);
    }
    const std::vector<std::string> commands = Commands();
    const auto at = [&](const std::string& c) {
        return static_cast<size_t>(std::find(commands.begin(), commands.end(), c) - commands.begin());
    };
    const std::string dropRole = "runuser\t-u\tpostgres\t--\tpsql\t-X\t-v\tON_ERROR_STOP=1\t-d\tpostgres\t-c\t"
                                 "DROP ROLE IF EXISTS corvenda, corvenda_client, corvenda_data";
    for (const std::string& c : {std::string("userdel\tcorvenda"), std::string("groupdel\tcorvenda"), dropRole,
                                 std::string("pg_ctlcluster\t15\tmain\tstop")})
        EXPECT_LT(at(c), commands.size()) << c;
    EXPECT_LT(at(dropRole), at("pg_ctlcluster\t15\tmain\tstop")) << "the cluster stops after its databases went";
    for (const char* p : {"/var/lib/corvenda", "/etc/corvenda"})
        EXPECT_FALSE(Exists(root + p)) << p;

    // Nothing is left to find.
    said.clear();
    EXPECT_TRUE(Kit::Uninstall(true).done.empty());
    EXPECT_NE(said.find("没有找到要卸载的内容。"), std::string::npos);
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
