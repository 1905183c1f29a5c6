// The check every separately started program shares with the launcher: the
// launcher runs in this process, its command starts the real program of the
// build, which must take the hand-over row over and register as its module
// for the launcher's operator and account set under a machine tag of its
// own, and run on past its start-up. Header only: it needs the launcher's
// library (MxErpConsoleUi) and the window test support the tests link.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "BaseTestSupport.h"
#include "ConsoleApp.h"
#include "ConsoleDlg.h"
#include "ConsoleResource.h"
#include "LoginDialog.h"
#include "LoginTestSupport.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxProcess.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace basetest {

// A program the launcher starts: its file in the build's folder, the
// launcher's command for it and the module its RegisterModul row names.
struct CLaunchedProgram
{
    const char* lpszProgram;
    UINT nCommand;
    int nModule;
};

// Reads one cell of the settings database ("?" when there is no row).
using SettingsCellReader = std::function<std::string(const std::string& sql)>;

// Points the launcher at a program folder holding only the real program of
// the build (a link to it), so that the launcher starts nothing else.
inline void UseTheRealProgramAlone(const std::string& folder, const char* lpszProgram)
{
    namespace fs = std::filesystem;
    const fs::path programs(folder);
    const fs::path real = fs::path(std::getenv("MX_BIN_DIR")) / lpszProgram;
    ASSERT_TRUE(fs::exists(real)) << real;
    dbtest::LinkIfMissing(real.string(), (programs / lpszProgram).string());
    mx::SetProgramFolderForTest(programs.string());
}

// Ends what a launcher case started: the program's children, the folder.
inline void EndTheLaunchedProgram(const char* lpszProgram)
{
    for (DWORD pid : ChildrenNamed(lpszProgram))
        mx::SignalProcess(pid, SIGKILL);
    mx::SetProgramFolderForTest("");
}

// Runs the launcher in this process (the program folder set by
// UseTheRealProgramAlone): the supervisor logs in on lpszLoginDate (a date
// of the set's year), the program's image is clicked, and the program must
// register as its module for the supervisor and account set 1 under a
// machine tag other than the launcher's and stay up.
inline void ExpectTheLauncherStartsIt(const CLaunchedProgram& p, const char* lpszLoginDate,
                                      const SettingsCellReader& settingsCell)
{
    mx::ui::test::SetDialogScript(::IDD_LOGIN, [lpszLoginDate](CWnd* d) {
        AnswerLoginDialog(d, logintest::kSupervisor, logintest::kSupervisorPassword, lpszLoginDate);
    });
    mx::CMessageBoxResponder boxes([](const CString& prompt) { ADD_FAILURE() << prompt.GetString(); });
    CConsoleApp app;
    bool shown = false;
    std::string row, tag, launcherTag;
    const std::string module = std::to_string(p.nModule);
    mx::ui::test::SetDialogScript(IDD_CONSOLE, [&](CWnd* w) {
        shown = true;
        auto* d = static_cast<CConsoleDlg*>(w);
        launcherTag = d->m_sMachine.GetString();
        for (int i = 0; i < d->m_nCmdCount; ++i)
            if (d->m_ppCmdImage[i]->nCommand == p.nCommand) {
                const _RCII* r = d->m_ppCmdImage[i];
                d->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r->x + r->cx / 2, r->y + r->cy / 2));
                mx::ui::test::MouseClick(d->m_hWnd, r->x + r->cx / 2, r->y + r->cy / 2);
            }
        // The program's own row: its module, the launcher's operator and set.
        const std::string sql = "SELECT lUserId FROM RegisterModul WHERE lModulId = " + module + " AND lAccountId = 1";
        mx::ui::PumpUntil([&] { return settingsCell(sql) != "?"; }, 60000);
        row = settingsCell(sql);
        tag = settingsCell("SELECT sMachine FROM RegisterModul WHERE lModulId = " + module);
        EXPECT_TRUE(ChildStaysUp(p.lpszProgram)) << "the real program runs on past its start-up";
        d->SendMessage(WM_COMMAND, ID_CONSOLE_EXIT, 0);
    });
    EXPECT_EQ(AfxWinMain(app, 0, nullptr), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(row, std::to_string(logintest::kSupervisor));
    EXPECT_NE(tag, launcherTag) << "a machine tag of its own";
}

}  // namespace basetest
