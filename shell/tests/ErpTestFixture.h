// The shell's test fixture: a program folder of stand-ins with the build's
// libraries, an account set reached through the gateway in this process, the
// login dialog answered, and one run of the program in this process.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "ErpMainDlg.h"
#include "ErpShellHooks.h"
#include "MxCodePage.h"
#include "MxErpApp.h"
#include "MxPath.h"
#include "LoginResources.h"
#include "MxProcess.h"
#include "MxbaseGlobals.h"
#include "OperatorLoginDlg.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"

namespace erptest {

namespace fs = std::filesystem;

inline constexpr char kTag[] = "LAUNCHER 0x1";

inline std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

inline bool Contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// What one run of the program left: its exit status, the boxes it showed
// (without the control-file boxes of the base state), whether the login
// dialog and the desktop's end of start-up were seen, the status panes.
struct CRun
{
    int exit = -1;
    std::vector<std::string> boxes;
    bool login = false;
    bool started = false;
    std::string mode;
    std::string panes[4];
};

class ErpShell : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        // The case's own program folder, with the report stand-in copied in
        // and links to the libraries: cases run side by side, and some move
        // the report program away or write beside it.
        const fs::path stubs = fs::path(Env("MX_BIN_DIR")).parent_path() / "testprograms" / "MxErp" / "Bin";
        ASSERT_TRUE(fs::exists(stubs / "Report")) << stubs;
        m_programs = fs::path(Env("MX_TEST_TMP").empty() ? fs::temp_directory_path().string() : Env("MX_TEST_TMP")) /
                     "erp" / "Bin";
        fs::create_directories(m_programs);
        fs::copy_file(stubs / "Report", m_programs / "Report", fs::copy_options::overwrite_existing);
        for (const auto& e : fs::directory_iterator(Env("MX_BIN_DIR"))) {
            const fs::path link = m_programs / e.path().filename();
            if (e.path().extension() == ".so")
                dbtest::LinkIfMissing(e.path().string(), link.string());
        }
        mx::SetProgramFolderForTest(m_programs.string());
        for (const char* v : {ERP_MODE_VARIABLE, ERP_MACHINE_VARIABLE})
            ::SetEnvironmentVariable(v, nullptr);
        ErpResetQuit();
        COperatorLoginDlg::ResetFailedAttemptsForTest();
    }
    void TearDown() override
    {
        ErpShellHooks() = CErpShellHooks();
        ::SetEnvironmentVariable(ERP_MODE_VARIABLE, nullptr);
        mx::SetProgramFolderForTest("");
        CUiTest::TearDown();
    }

    // The test's account set on one engine, reached through the gateway in
    // this process, with module 10 and its right 1 granted to the clerk.
    bool MakeSet(basetest::CAccountSet& set, bool pg)
    {
        if (!set.Create(pg ? localsql::EngineKind::Postgres : localsql::EngineKind::Sqlite,
                        pg ? std::string() : basetest::CAccountSet::GatewayFolder(), 2003, 1))
            return false;
        if (!set.LogIn())
            return false;
        set.LogOut();
        const auto grant = [&](LONG id, int number) {
            return set.Settings().Exec("INSERT INTO AccountUserAuth VALUES (" + std::to_string(id) + ", 1, 2, " +
                                       std::to_string(mqcw::SetRightId(mqcw::kModuleLedger, number)) + ", 0)") == 0;
        };
        return grant(6, -1) && grant(7, 1);
    }

    // The login dialog answered: account set 001, an operator, a password
    // and a business date; or cancelled.
    static void ScriptLogin(CRun& run, LONG lUserId, const char* password, const char* date, bool ok = true)
    {
        mx::ui::test::SetDialogScript(IDD_LOGIN, [&run, lUserId, password, date, ok](CWnd* d) {
            using namespace mx::ui::test;
            run.login = true;
            if (!ok) {
                Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
                return;
            }
            SelectItem(::GetDlgItem(d->m_hWnd, IDC_LOGIN_ACCOUNT), 0);
            SelectItem(::GetDlgItem(d->m_hWnd, IDC_LOGIN_USER), static_cast<int>(lUserId - 1));
            TypeText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_PASSWORD), password);
            TypeText(::GetDlgItem(d->m_hWnd, IDC_LOGIN_DATE), date);
            Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
    }

    // Runs the program in this process. onDesktop runs on the desktop once
    // its start-up has ended and it is still open; the desktop then exits.
    static void Run(CRun& run, const std::function<void(CErpMainDlg&)>& onDesktop = {})
    {
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int i = 0; i < 24; ++i)
            responder.Push(IDOK);
        mx::ui::test::SetDialogScript(IDD_ERP_MAIN, [&](CWnd* w) {
            auto* d = static_cast<CErpMainDlg*>(w);
            mx::ui::PumpUntil([d] { return d->m_bStartupDone != FALSE; }, 30000);
            run.started = d->m_bStartupDone != FALSE;
            run.mode = g_lpArgument ? g_lpArgument : "";
            for (int i = 0; i < 4; ++i)
                run.panes[i] = d->GetPaneText(i).GetString();
            if (ErpQuitCode() >= 0 || !::IsWindow(d->m_hWnd))
                return;
            if (onDesktop)
                onDesktop(*d);
            if (::IsWindow(d->m_hWnd))
                d->SendMessage(WM_COMMAND, ID_ERP_EXIT, 0);
        });
        CErpApp app;
        run.exit = AfxWinMain(app, 0, nullptr);
        for (const auto& b : responder.Boxes())
            if (mx::FindText(b.text.str(), "加载文件") == std::string::npos)
                run.boxes.push_back(b.text.GetString());
    }

    std::filesystem::path m_programs;
};

}  // namespace erptest
