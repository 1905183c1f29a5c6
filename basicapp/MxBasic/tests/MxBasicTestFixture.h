// The basic-data program's test fixture: an account set on either engine
// reached through the gateway in this process, with its model database, the
// login dialog answered, one run of the program in this process, and a
// trigger that makes a table refuse writes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "DbTestSupport.h"
#include "GetData.h"
#include "LoginDialog.h"
#include "LoginTestSupport.h"
#include "ModelDatabase.h"
#include "MqCwDB.h"
#include "MqCwSetCatalogue.h"
#include "MxBasicApp.h"
#include "MxBasicDlg.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxProcess.h"
#include "MxbaseGlobals.h"
#include "SessionSteps.h"
#include "UiTestSupport.h"

namespace basictest {

using localsql::EngineKind;

inline constexpr char kTag[] = "LAUNCHER 0x1";

inline EngineKind Engine(bool pg) { return pg ? EngineKind::Postgres : EngineKind::Sqlite; }

// The set 001 of year 2003 on the engine, reached in this process, with the
// model database made once (the industry names of the parameter sheet).
inline bool MakeSet(basetest::CAccountSet& set, bool pg)
{
    if (!set.Create(Engine(pg), pg ? std::string() : basetest::CAccountSet::GatewayFolder(), 2003, 1))
        return false;
    if (!set.LogIn())
        return false;
    const int rc = OpenModelDatabaseByName(GetModelName().GetString());
    CloseModelDatabase();
    set.LogOut();
    return rc == 8;
}

// Grants the clerk (operator 2) the basic-data rights of these numbers in
// account set 1, as catalogue rows of the settings database.
inline bool Grant(basetest::CAccountSet& set, const std::vector<int>& numbers)
{
    int id = 100;
    for (int n : numbers)
        if (set.Settings().Exec("INSERT INTO AccountUserAuth VALUES (" + std::to_string(id++) + ", 1, 2, " +
                                std::to_string(mqcw::SetRightId(mqcw::kModuleBasic, n)) + ", 0)") != 0)
            return false;
    return true;
}

// The launcher's row of module 0 for kTag, its tag in the environment, and,
// with token, the launcher's hand-over token of the operator's login.
inline bool AddLauncherRow(basetest::CAccountSet& set, LONG user, bool token = true)
{
    ::SetEnvironmentVariable(mxbase::kMachineVariable, kTag);
    if (token && !logintest::PutLauncherToken(1, user))
        return false;
    return set.Settings().Exec("INSERT INTO RegisterModul (lId, lAccountId, dtLoginTime, lUserId, dtRegTime, lModulId, "
                               "lAuthId, sMachine, nState, sMemo) VALUES (7, 1, '2003-06-15 00:00:00', " +
                               std::to_string(user) + ", '2003-06-15 08:30:00', 0, 100, '" + kTag + "', 1, '')") == 0;
}

// Makes writes of event ("UPDATE", "INSERT", "DELETE") on the table fail.
inline bool RefuseWrites(localsql::CSQLDB& db, EngineKind engine, const std::string& table, const std::string& event)
{
    const std::string trigger = "refuse_" + table;
    if (engine == EngineKind::Sqlite)
        return db.ExecuteSQL(("CREATE TRIGGER " + trigger + " BEFORE " + event + " ON " + table +
                              " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                 .c_str()) == 0;
    return db.ExecuteSQL("CREATE OR REPLACE FUNCTION refuse_write() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                         "'refused'; END $$ LANGUAGE plpgsql") == 0 &&
           db.ExecuteSQL(("CREATE TRIGGER " + trigger + " BEFORE " + event + " ON " + table +
                          " FOR EACH ROW EXECUTE FUNCTION refuse_write()")
                             .c_str()) == 0;
}

// What one run of the program left.
struct CRun
{
    int exit = -1;
    std::vector<std::string> boxes;  // texts of the boxes shown, in order
    bool login = false;
    bool started = false;  // the desktop's start-up ran to its end
    bool open = false;     // the desktop was still open after it
    std::string mode;
};

class MxBasicTest : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        ::SetEnvironmentVariable(MXBASIC_MODE_VARIABLE, nullptr);
        ::SetEnvironmentVariable(mxbase::kMachineVariable, nullptr);
        ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, nullptr);
        MxBasicResetQuit();
    }
    void TearDown() override
    {
        ::SetEnvironmentVariable(MXBASIC_MODE_VARIABLE, nullptr);
        ::SetEnvironmentVariable(mxbase::kMachineVariable, nullptr);
        ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, nullptr);
        CUiTest::TearDown();
    }

    // The login dialog answered: account set 001, an operator, a password,
    // the business date; or cancelled.
    static void ScriptLogin(CRun& run, LONG lUserId, const char* password, const char* date, bool ok = true)
    {
        mx::ui::test::SetDialogScript(::IDD_LOGIN, [&run, lUserId, password, date, ok](CWnd* d) {
            run.login = true;
            if (!ok) {
                basetest::CancelLoginDialog(d);
                return;
            }
            basetest::AnswerLoginDialog(d, lUserId, password, date);
        });
    }

    // Runs the program in this process; onDesktop runs once the start-up
    // has ended with the desktop still open, which then exits. Boxes are
    // answered with answer (IDOK unless told).
    static void Run(CRun& run, const std::function<void(CMxBasicDlg&)>& onDesktop = {}, std::vector<int> answers = {})
    {
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int a : answers)
            responder.Push(a);
        for (int i = 0; i < 24; ++i)
            responder.Push(IDOK);
        mx::ui::test::SetDialogScript(IDD_MXBASIC, [&](CWnd* w) {
            auto* d = static_cast<CMxBasicDlg*>(w);
            mx::ui::PumpUntil([d] { return d->m_bStartupDone != FALSE; }, 30000);
            mx::ui::PumpMessages();
            run.started = d->m_bStartupDone != FALSE;
            run.mode = g_lpArgument ? g_lpArgument : "";
            if (MxBasicQuitCode() >= 0 || !::IsWindow(d->m_hWnd) || !d->ContinueModal())
                return;
            run.open = true;
            if (onDesktop)
                onDesktop(*d);
            if (::IsWindow(d->m_hWnd) && d->ContinueModal())
                d->SendMessage(WM_COMMAND, ID_MXBASIC_EXIT, 0);
        });
        CMxBasicApp app;
        run.exit = AfxWinMain(app, 0, nullptr);
        for (const auto& b : responder.Boxes())
            if (mx::FindText(b.text.str(), "加载文件") == std::string::npos)
                run.boxes.push_back(b.text.GetString());
    }
};

}  // namespace basictest
