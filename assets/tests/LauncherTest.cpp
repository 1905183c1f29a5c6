// Guards against a fixed-assets program that the launcher's 固定资产 command
// cannot start into the launcher's session: the launcher runs in this
// process, its command starts the real program of the build, which must take
// the hand-over row over, pass the login-month check and register as module
// 12 for the launcher's operator under a machine tag of its own.
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "AssetsTestFixture.h"
#include "ConsoleApp.h"
#include "ConsoleDlg.h"
#include "ConsoleResource.h"
#include "AssetsApp.h"
#include "MxERPLogin.h"
#include "MxPath.h"
#include "MxProcess.h"

namespace {

using namespace assetstest;
namespace fs = std::filesystem;

class FromLauncher : public AssetsTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The set behind a RelayServer child, its fixed-asset book set up from
    // month 1 with months up to 4 closed.
    void MakeSetBehind(dbtest::CTestRelay& relay, basetest::CAccountSet& set)
    {
        ASSERT_TRUE(relay.Start());
        fs::create_directories(relay.DatabaseFolder());
        ASSERT_TRUE(set.Create(Engine(GetParam()), GetParam() ? std::string() : relay.DatabaseFolder(), 2003, 1));
        set.PointProductAt(relay.Port());
        ASSERT_TRUE(SetUpBook(set, 1, 4));
    }
    void TearDown() override
    {
        for (DWORD pid : basetest::ChildrenNamed("MxAssets"))
            mx::SignalProcess(pid, SIGKILL);
        mx::SetProgramFolderForTest("");
        AssetsTest::TearDown();
    }
};

TEST_P(FromLauncher, AssetsCommandStartsTheRealProgramInTheSession)
{
    if (GetParam())
        DBTEST_NEED_POSTGRES();
    dbtest::CTestRelay relay(GetParam() ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "assets");
    basetest::CAccountSet set;
    MakeSetBehind(relay, set);
    if (HasFatalFailure())
        return;

    const fs::path programs = fs::path(TmpDir("launcher-programs"));
    const fs::path real = fs::path(std::getenv("MX_BIN_DIR")) / "MxAssets";
    ASSERT_TRUE(fs::exists(real)) << real;
    if (!fs::exists(fs::symlink_status(programs / "MxAssets")))
        fs::create_symlink(real, programs / "MxAssets");
    mx::SetProgramFolderForTest(programs.string());

    // The launcher's login on a business date in the first open month.
    mx::ui::test::SetDialogScript(IDD_LOGIN, [](CWnd* d) {
        using namespace mx::ui::test;
        SelectItem(::GetDlgItem(d->m_hWnd, IDC_LOGIN_ACCOUNT), 0);
        SelectItem(::GetDlgItem(d->m_hWnd, IDC_LOGIN_USER), static_cast<int>(logintest::kSupervisor - 1));
        TypeText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_PASSWORD), logintest::kSupervisorPassword);
        TypeText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_DATE), "2003-05-10");
        Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    CConsoleApp app;
    bool shown = false;
    std::string row, launcherTag;
    mx::ui::test::SetDialogScript(IDD_CONSOLE, [&](CWnd* w) {
        shown = true;
        auto* d = static_cast<CConsoleDlg*>(w);
        launcherTag = d->m_sMachine.GetString();
        for (int i = 0; i < d->m_nCmdCount; ++i)
            if (d->m_ppCmdImage[i]->nCommand == ID_CONSOLE_ASSETS) {
                const _RCII* r = d->m_ppCmdImage[i];
                d->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r->x + r->cx / 2, r->y + r->cy / 2));
                mx::ui::test::MouseClick(d->m_hWnd, r->x + r->cx / 2, r->y + r->cy / 2);
            }
        const std::string sql = "SELECT lUserId FROM RegisterModul WHERE lModulId = 12 AND lAccountId = 1";
        mx::ui::PumpUntil([&] { return set.Settings().Cell(sql) != "?"; }, 60000);
        row = set.Settings().Cell(sql);
        EXPECT_NE(set.Settings().Cell("SELECT sMachine FROM RegisterModul WHERE lModulId = 12"), launcherTag)
            << "a machine tag of its own";
        EXPECT_TRUE(basetest::ChildStaysUp("MxAssets")) << "the real program runs on past its start-up";
        d->SendMessage(WM_COMMAND, ID_CONSOLE_EXIT, 0);
    });
    EXPECT_EQ(AfxWinMain(app, 0, nullptr), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(row, std::to_string(logintest::kSupervisor));
}

// The real program started in the launcher's mode without the launcher's
// login: it says so (no screen: the box takes its default answer), registers
// nothing and its parent sees the exit status 21.
TEST_P(FromLauncher, AStartWithoutTheLaunchersLoginEndsWithStatus21)
{
    if (GetParam())
        DBTEST_NEED_POSTGRES();
    dbtest::CTestRelay relay(GetParam() ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "assets");
    basetest::CAccountSet set;
    MakeSetBehind(relay, set);
    if (HasFatalFailure())
        return;
    ::SetEnvironmentVariable(ASSETS_MODE_VARIABLE, ASSETS_CONSOLE_VALUE);
    ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, nullptr);
    HANDLE h = mx::StartProgram((fs::path(std::getenv("MX_BIN_DIR")) / "MxAssets").string(), {});
    ::SetEnvironmentVariable(ASSETS_MODE_VARIABLE, nullptr);
    ASSERT_NE(h, nullptr);
    ::WaitForSingleObject(h, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(h, &code);
    ::CloseHandle(h);
    EXPECT_EQ(code, static_cast<DWORD>(ASSETS_QUIT_REFUSED));
    EXPECT_EQ(set.Settings().Cell("SELECT COUNT(*) FROM RegisterModul WHERE lModulId = 12"), "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, FromLauncher, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Postgres" : "Sqlite"; });

}  // namespace
