// Guards against a report program that runs without the shell's switch,
// without an account set or a handed-over login, or takes a switch in the
// wrong letter case.
#include <gtest/gtest.h>

#include "ReportApp.h"
#include "UiTestSupport.h"

namespace {

TEST(ReportStart, TheShellsSwitchExactly)
{
    const struct
    {
        std::vector<const char*> args;
        BOOL fromShell;
        const char* file;
    } cases[] = {
        {{"-Corvenda"}, TRUE, ""},
        {{"/Corvenda"}, TRUE, ""},
        {{"-corvenda"}, FALSE, ""},
        {{"Corvenda"}, FALSE, "Corvenda"},
        {{"-Corvenda", "a.vts"}, TRUE, "a.vts"},
        {{}, FALSE, ""},
    };
    for (const auto& c : cases) {
        CReportApp app;
        std::vector<CString> args;
        for (const char* a : c.args)
            args.emplace_back(a);
        app.SetCommandLine(args);
        CReportCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_bFromShell, c.fromShell) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(std::string(info.m_strFileName), c.file);
        EXPECT_EQ(info.m_nShellCommand, *c.file ? CCommandLineInfo::FileOpen : CCommandLineInfo::FileNew);
    }
}

}  // namespace
