// Guards against a payroll program that the launcher's 工资 command cannot
// start into the launcher's session: the launcher runs in this process, its
// command starts the real program of the build, which must take the
// hand-over row over and register as module 11 for the launcher's operator
// and account set under a machine tag of its own.
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "ConsoleApp.h"
#include "ConsoleDlg.h"
#include "ConsoleResource.h"
#include "MxPath.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;
namespace fs = std::filesystem;

class PayrollFromLauncher : public CUiTest, public ::testing::WithParamInterface<bool>
{
protected:
    void TearDown() override
    {
        for (DWORD pid : basetest::ChildrenNamed("MxPayroll"))
            mx::SignalProcess(pid, SIGKILL);
        mx::SetProgramFolderForTest("");
        CUiTest::TearDown();
    }
};

}  // namespace

TEST_P(PayrollFromLauncher, PayrollCommandStartsTheRealProgramInTheSession)
{
    if (GetParam())
        DBTEST_NEED_POSTGRES();
    dbtest::CTestRelay relay(GetParam() ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "payroll");
    ASSERT_TRUE(relay.Start());
    fs::create_directories(relay.DatabaseFolder());
    payrolltest::CPayrollSet set;
    std::string error;
    ASSERT_TRUE(set.Create(Engine(GetParam()), error, GetParam() ? std::string() : relay.DatabaseFolder(), relay.Port()))
        << error;

    // A program folder holding only the real MxPayroll of the build.
    const fs::path programs = fs::path(TmpDir("payroll-launcher-programs"));
    const fs::path real = fs::path(std::getenv("MX_BIN_DIR")) / "MxPayroll";
    ASSERT_TRUE(fs::exists(real)) << real;
    if (!fs::exists(fs::symlink_status(programs / "MxPayroll")))
        fs::create_symlink(real, programs / "MxPayroll");
    mx::SetProgramFolderForTest(programs.string());

    mx::ui::test::SetDialogScript(IDD_LOGIN, [](CWnd* d) {
        using namespace mx::ui::test;
        SelectItem(::GetDlgItem(d->m_hWnd, IDC_LOGIN_ACCOUNT), 0);
        SelectItem(::GetDlgItem(d->m_hWnd, IDC_LOGIN_USER), static_cast<int>(logintest::kSupervisor - 1));
        TypeText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_PASSWORD), logintest::kSupervisorPassword);
        TypeText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_DATE), "2003-08-20");
        Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    CConsoleApp app;
    bool shown = false;
    std::string row, launcherTag, tag;
    mx::ui::test::SetDialogScript(IDD_CONSOLE, [&](CWnd* w) {
        shown = true;
        auto* d = static_cast<CConsoleDlg*>(w);
        launcherTag = d->m_sMachine.GetString();
        for (int i = 0; i < d->m_nCmdCount; ++i)
            if (d->m_ppCmdImage[i]->nCommand == ID_CONSOLE_PAYROLL) {
                const _RCII* r = d->m_ppCmdImage[i];
                d->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r->x + r->cx / 2, r->y + r->cy / 2));
                mx::ui::test::MouseClick(d->m_hWnd, r->x + r->cx / 2, r->y + r->cy / 2);
            }
        // The program's own row: module 11, the launcher's operator and set.
        const std::string sql = "SELECT lUserId FROM RegisterModul WHERE lModulId = 11 AND lAccountId = 1";
        mx::ui::PumpUntil([&] { return set.SettingsCell(sql) != "?"; }, 60000);
        row = set.SettingsCell(sql);
        tag = set.SettingsCell("SELECT sMachine FROM RegisterModul WHERE lModulId = 11");
        EXPECT_TRUE(basetest::ChildStaysUp("MxPayroll")) << "the real program runs on past its start-up";
        d->SendMessage(WM_COMMAND, ID_CONSOLE_EXIT, 0);
    });
    EXPECT_EQ(AfxWinMain(app, 0, nullptr), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(row, std::to_string(logintest::kSupervisor));
    EXPECT_NE(tag, launcherTag) << "a machine tag of its own";
}

INSTANTIATE_TEST_SUITE_P(Engines, PayrollFromLauncher, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Postgres" : "Sqlite"; });
