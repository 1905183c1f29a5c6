// Guards against a report program that runs without the shell's switch,
// without an account set or a handed-over login (a token missing or spent), or takes a switch in the
// wrong letter case.
#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "MainFrame.h"
#include "MxMessageBox.h"
#include "MxProcess.h"
#include "MxProfile.h"
#include "ReportApp.h"
#include "ReportFixture.h"
#include "ReportLogin.h"
#include "ReportResource.h"
#include "ReportView.h"
#include "SheetFuncs.h"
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

// The start as the shell makes it, and each way it is refused: no switch
// (with the message), no account set, OnLine 0, no login handed over.
class ReportStartCases : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        CReportApp::MutexName() = reporttest::OwnReportMutex();
        m_ini = TmpPath("start-Report.ini");
        sheetfuncs::SetReportIniForTest(m_ini.c_str());
        // The shell's login, whose tokens the cases hand over.
        std::string error;
        ASSERT_TRUE(m_set.Create(localsql::EngineKind::Sqlite, basetest::CAccountSet::GatewayFolder()));
        ASSERT_TRUE(m_set.PointGatewayInProcess(error)) << error;
    }
    void TearDown() override
    {
        sheetfuncs::SetReportIniForTest(nullptr);
        ::SetEnvironmentVariable(REPORT_HANDOVER_VARIABLE, nullptr);
        CUiTest::TearDown();
    }
    std::string m_ini;
    basetest::CAccountSet m_set;
};

// A later copy of the program: this test program's disabled case starts the
// application as the shell does on the first copy's mutex, and ends with 11
// when it stopped as a later copy without a window, 10 otherwise.
const char kLaterCopyCase[] = "ReportLaterCopy.DISABLED_StartsBesideTheFirst";
const char kLaterCopyMutex[] = "MX_REPORT_FIRST_COPY";

TEST(ReportLaterCopy, DISABLED_StartsBesideTheFirst)
{
    const char* mutex = std::getenv(kLaterCopyMutex);
    ASSERT_NE(mutex, nullptr);
    EnsureUiApp();
    CReportApp::MutexName() = mutex;
    CReportApp app;
    app.SetCommandLine({CString("-Corvenda")});
    const BOOL started = app.InitInstance();
    std::_Exit(10 + (!started && app.m_bLaterCopy && !app.m_pMainWnd ? 1 : 0));
}

enum EHandOver { kNoToken,
                 kToken,
                 kSpentToken };

TEST_F(ReportStartCases, OnlyTheShellsStartWithAnAccountSetAndALogin)
{
    const char* const kRefused = "报表模块不能单独运行!\n请到帐套中运行.";
    const struct
    {
        const char* name;
        const char* arg;
        const char* online;
        const char* zwName;
        EHandOver handover;
        bool starts;
        const char* message;
    } cases[] = {
        {"shell", "-Corvenda", "1", "MqZw001_2003", kToken, true, nullptr},
        {"slash", "/Corvenda", "1", "MqZw001_2003", kToken, true, nullptr},
        {"lower case", "-corvenda", "1", "MqZw001_2003", kToken, false, kRefused},
        {"no sign", "Corvenda", "1", "MqZw001_2003", kToken, false, kRefused},
        {"no account set", "-Corvenda", "1", "", kToken, false, nullptr},
        {"OnLine 0", "-Corvenda", "0", "MqZw001_2003", kToken, false, nullptr},
        {"hand-over missing", "-Corvenda", "1", "MqZw001_2003", kNoToken, false, nullptr},
        {"hand-over spent", "-Corvenda", "1", "MqZw001_2003", kSpentToken, false, nullptr},
    };
    for (const auto& c : cases) {
        std::remove(m_ini.c_str());
        ::WritePrivateProfileString("MxUfo", "OnLine", c.online, m_ini.c_str());
        ::WritePrivateProfileString("MxUfo", "ZwName", c.zwName, m_ini.c_str());
        ::WritePrivateProfileString("Tip", "StartUp", "1", m_ini.c_str());
        ::SetEnvironmentVariable(REPORT_HANDOVER_VARIABLE, nullptr);
        if (c.handover != kNoToken) {
            ASSERT_TRUE(logintest::PutLauncherToken(1, logintest::kSupervisor, c.handover == kSpentToken)) << c.name;
        }
        mx::CMessageBoxResponder boxes([&](const CString& p) { ADD_FAILURE() << c.name << ": " << p.GetString(); });
        if (c.message)
            boxes.Push(IDOK);
        CReportApp app;
        app.SetCommandLine({CString(c.arg)});
        EXPECT_EQ(app.InitInstance() != FALSE, c.starts) << c.name;
        ASSERT_EQ(boxes.Boxes().size(), c.message ? 1u : 0u) << c.name;
        if (c.message) {
            EXPECT_EQ(std::string(boxes.Boxes()[0].text), c.message);
        }
        if (c.starts) {
            CMainFrame* f = ReportMainFrame();
            ASSERT_NE(f, nullptr) << c.name;
            // No document at start; the tool bar offers the data state.
            EXPECT_EQ(f->MDIGetActive(), nullptr);
            EXPECT_EQ(WindowText(f), "翎澈报表系统");
            EXPECT_TRUE(f->IsZoomed());
            EXPECT_TRUE(f->m_wndToolBar.IsButtonHidden(ID_FORMAT_STATE));
            EXPECT_FALSE(f->m_wndToolBar.IsButtonHidden(ID_DATA_STATE));
            EXPECT_EQ(std::string(f->m_wndStatusBar.GetPaneText(0)), "欢迎使用翎澈报表系统");
            // A second copy restores this main window and ends without one.
            f->ShowWindow(SW_MINIMIZE);
            ASSERT_TRUE(f->IsIconic()) << c.name;
            EXPECT_EQ(11, RunCaseAsLaterCopy(kLaterCopyCase, std::string(kLaterCopyMutex) + "=" +
                                                                 reporttest::OwnReportMutex()))
                << c.name;
            EXPECT_FALSE(f->IsIconic()) << c.name;
            f->SendMessage(WM_CLOSE);
        } else {
            EXPECT_EQ(app.m_pMainWnd, nullptr) << c.name;
        }
    }
}

// The report date's period codes: 2003-05-20 gives 2003, 5 and 22; the day
// is not substituted.
TEST(ReportPeriods, PlaceholdersTakeTheReportDate)
{
    ReportDate d;
    d.nYear = 2003, d.nMonth = 5, d.nDay = 20, d.nQuarterCode = (5 + 2) / 3 + 20;
    EXPECT_EQ(d.nQuarterCode, 22);
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"QM(\"1001\",\"~d4c2\",\"\",\"\",\"\")", "QM(\"1001\",5,\"\",\"\",\"\")"},
        {"QC(\"1002\",\"~bcbe\",\"\",\"\",\"\")+QC(\"1001\",\"~bcbe\",\"\",\"\",\"\")", "QC(\"1002\",22,\"\",\"\",\"\")+QC(\"1001\",22,\"\",\"\",\"\")"},
        {"FS(\"6001\",\"~c4ea\",\"~b4fb\",\"\",\"\")", "FS(\"6001\",2003,\"~b4fb\",\"\",\"\")"},
        {"QM(\"1001\",~d4c2,\"\",\"\",\"\")", "QM(\"1001\",~d4c2,\"\",\"\",\"\")"},  // no quotes: no placeholder
        {"A1+B2", "A1+B2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CReportView::SubstitutePeriods(c.in, d)), c.out) << c.in;
}

}  // namespace
