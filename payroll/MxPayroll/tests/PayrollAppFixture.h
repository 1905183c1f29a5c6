// The payroll program's test fixture: the payroll test set on either engine
// reached in this process, the login dialog answered, one run of the
// program in this process with a script on its main window, the boxes it
// showed, and the wage set opened as the wage set choice opens it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "GzApp.h"
#include "GzCalc.h"
#include "GzBars.h"
#include "GzCommands.h"
#include "GzConditionDlg.h"
#include "GzGlobals.h"
#include "GzMainDlg.h"
#include "GzRights.h"
#include "LoginTestSupport.h"
#include "MqCwSetCatalogue.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxProcess.h"
#include "PayrollTestSupport.h"
#include "SessionSteps.h"
#include "Splash.h"
#include "RealInput.h"
#include "UiTestSupport.h"

namespace gztest {

using localsql::EngineKind;

enum : UINT {
    IDD_LOGIN = 1000,
    IDC_LOGIN_ACCOUNT = 1002,
    IDC_LOGIN_DATE = 1003,
    IDC_LOGIN_USER = 1005,
    IDC_LOGIN_PASSWORD = 1006,
};

inline constexpr char kTag[] = "LAUNCHER 0x1";

inline EngineKind Engine(bool pg) { return pg ? EngineKind::Postgres : EngineKind::Sqlite; }

// A window's tool bar is its table, each button enabled exactly as its
// command's item of the window menu (every button a command of the menu).
inline void ExpectBarFollowsMenu(CNToolBar& bar, const NTOOLBARENTRY* entries, int count, const CMenu& menu)
{
    ASSERT_EQ(bar.GetButtonCount(), count);
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        ASSERT_TRUE(bar.GetButton(i, &b));
        if (!entries[i].nID) {
            EXPECT_TRUE(b.fsStyle & TBSTYLE_SEP) << i;
            continue;
        }
        EXPECT_EQ(static_cast<UINT>(b.idCommand), entries[i].nID) << i;
        const UINT state = menu.GetMenuState(entries[i].nID, MF_BYCOMMAND);
        ASSERT_NE(state, static_cast<UINT>(-1)) << entries[i].szText;
        EXPECT_EQ(bar.IsButtonEnabled(static_cast<int>(entries[i].nID)) != 0, (state & MF_GRAYED) == 0)
            << entries[i].szText;
    }
}

// The pop-up menu of the window menu's sub-menus as texts: "+" after a
// checked item, "-" after a greyed one, "|" a separator.
inline std::string PopupItems(const CMenu& menu, std::initializer_list<int> subMenus)
{
    CMenu popup;
    if (!BuildGzPopupMenu(menu, subMenus, popup))
        return "?";
    std::string out;
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        const UINT id = popup.GetMenuItemID(i);
        if (id == 0) {
            out += "|";
            continue;
        }
        CString text;
        popup.GetMenuString(id, text, MF_BYCOMMAND);
        const UINT state = popup.GetMenuState(id, MF_BYCOMMAND);
        out += std::string(text.GetString()) + ((state & MF_CHECKED) ? "+" : "") + ((state & MF_GRAYED) ? "-" : "") + ",";
    }
    return out;
}

// Clicks a tool bar's button of a command as the user does.
inline void ClickBarButton(CNToolBar& bar, UINT nID)
{
    CRect rc;
    ASSERT_TRUE(bar.GetItemRect(bar.CommandToIndex(nID), &rc));
    mx::ui::test::MouseClick(bar.m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    mx::ui::PumpMessages();
}

// What one run of the program left.
struct CRun
{
    int exit = -1;
    std::vector<std::string> boxes;
    bool login = false;  // the login dialog was shown
    bool main = false;   // the main window ran
};

// Opens the test set's wage set in the program as the wage set choice does:
// the year database as the data database, the scoping, the data table.
inline bool OpenWageSet(payrolltest::CPayrollSet& set)
{
    char* id = g_lpszDataDBId;
    if (!g_pGzDB->OpenRemoteSql(set.Set().YearName().c_str(), id, GetProductKey()))
        return false;
    g_lWageSetId = payrolltest::kWageSet;
    g_pGzDB->SetAccount(g_lWageSetId);
    g_strDataTable = set.DataTable().c_str();
    return true;
}

class PayrollAppTest : public CUiTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    // A derived fixture's own setting up, in place of SetUp: runs only once
    // the wage set was made, never after a skip or a failure.
    virtual void SetUpApp() {}

    void SetUp() final
    {
        MakeApp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetUpApp();
    }
    void MakeApp()
    {
        CUiTest::SetUp();
        if (Pg())
            DBTEST_NEED_POSTGRES();
        ::SetEnvironmentVariable(GZ_MODE_VARIABLE, nullptr);
        ::SetEnvironmentVariable(mxbase::kMachineVariable, nullptr);
        ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, nullptr);
        std::remove(TmpPath("MxPayroll.ini").c_str());  // no settings of an earlier run
        // The wage set window at start is answered as opened; a test that
        // drives the window itself puts the table's own action back.
        m_wageSetAction = SetGzMainCommandAction(kGzCmdWageSet, [](CGzMainDlg&) -> INT_PTR { return IDOK; });
        std::string error;
        ASSERT_TRUE(set.Create(Engine(Pg()), error)) << error;
    }
    void TearDown() override
    {
        if (m_wageSetAction)
            SetGzMainCommandAction(kGzCmdWageSet, std::move(m_wageSetAction));
        ::SetEnvironmentVariable(GZ_MODE_VARIABLE, nullptr);
        ::SetEnvironmentVariable(mxbase::kMachineVariable, nullptr);
        ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, nullptr);
        CUiTest::TearDown();
    }

    std::string Settings(const std::string& sql) { return set.SettingsCell(sql); }
    bool Exec(const std::string& sql) { return set.Set().Settings().Exec(sql) == 0; }

    // Grants the clerk these payroll rights (-1 the module's root right).
    bool Grant(const std::vector<int>& numbers)
    {
        int id = 200;
        for (int n : numbers)
            if (!Exec("INSERT INTO AccountUserAuth VALUES (" + std::to_string(id++) + ", 1, 2, " +
                      std::to_string(mqcw::SetRightId(mqcw::kModulePayroll, n)) + ", 0)"))
                return false;
        return true;
    }

    // The launcher's row of module 0 for kTag, its tag in the environment,
    // and the launcher's hand-over token of the operator's login.
    bool AddLauncherRow(LONG user, const char* loginDate)
    {
        ::SetEnvironmentVariable(mxbase::kMachineVariable, kTag);
        if (!logintest::PutLauncherToken(1, user))
            return false;
        return Exec(std::string("INSERT INTO RegisterModul (lId, lAccountId, dtLoginTime, lUserId, dtRegTime, lModulId, "
                                "lAuthId, sMachine, nState, sMemo) VALUES (7, 1, '") +
                    loginDate + "', " + std::to_string(user) + ", '2003-06-15 08:30:00', 0, 100, '" + kTag + "', 1, '')");
    }

    // The login dialog answered with an operator and the business date, or
    // cancelled.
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
    static void ScriptSupervisor(CRun& run) { ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-05-10"); }

    // Runs the program in this process; onMain runs in the main window once
    // its start-up messages were handled, then the window is closed.
    // The splash goes first unless bKeepSplash.
    static void Run(CRun& run, const std::function<void(CGzMainDlg&)>& onMain = {}, bool bKeepSplash = false)
    {
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int i = 0; i < 24; ++i)
            responder.Push(IDOK);
        mx::ui::test::SetDialogScript(IDD_GZ_MAIN, [&](CWnd* w) {
            auto* d = static_cast<CGzMainDlg*>(w);
            mx::ui::PumpUntil([d] { return d->m_bStarted != FALSE; }, 30000);
            mx::ui::PumpMessages();
            run.main = true;
            if (!bKeepSplash)
                CloseSplash();
            if (onMain && ::IsWindow(d->m_hWnd))
                onMain(*d);
            if (::IsWindow(d->m_hWnd) && d->ContinueModal())
                d->CloseMain();
        });
        CGzApp app;
        app.SetProfileName(TmpPath("MxPayroll.ini").c_str());  // the test's own settings file
        run.exit = AfxWinMain(app, 0, nullptr);
        for (const auto& b : responder.Boxes())
            if (mx::FindText(b.text.str(), "加载文件") == std::string::npos)
                run.boxes.push_back(b.text.GetString());
    }

    // Runs the program as the supervisor, opens the wage set and the main
    // window's command, runs the script in the window of that template and
    // closes it; the window was shown and no message box came.
    template <class Dlg>
    void RunWindow(UINT nTemplate, UINT nCommand, const std::function<void(Dlg&)>& script)
    {
        CRun run;
        ScriptSupervisor(run);
        bool shown = false;
        mx::ui::test::SetDialogScript(nTemplate, [&](CWnd* w) {
            shown = true;
            script(*static_cast<Dlg*>(w));
            w->SendMessage(WM_COMMAND, ID_GZ_CLOSE, 0);
        });
        Run(run, [&](CGzMainDlg& d) {
            ASSERT_TRUE(OpenWageSet(set));
            d.SendMessage(WM_GZ_HOTAREA, nCommand, 0);
        });
        EXPECT_TRUE(shown);
        EXPECT_TRUE(run.boxes.empty()) << (run.boxes.empty() ? "" : run.boxes[0]);
    }

    payrolltest::CPayrollSet set;
    GzCommandAction m_wageSetAction;  // the table's own, while the fixture's answers
};

// The payroll globals bound to the test set's database object, as the
// program binds them to its own.
class PayrollBoundTest : public PayrollAppTest
{
protected:
    void SetUpApp() override
    {
        PayrollAppTest::SetUpApp();
        if (HasFatalFailure())
            return;
        g_pGzDB = &set.Db();
        std::snprintf(g_lpszSetDBId, sizeof g_lpszSetDBId, "%s", set.SetDbId().c_str());
        std::snprintf(g_lpszDataDBId, sizeof g_lpszDataDBId, "%s", set.YearDbId().c_str());
        std::snprintf(g_lpszAccPath, sizeof g_lpszAccPath, "%s", "/data/001\\");
        g_lWageSetId = payrolltest::kWageSet;
        g_lErpAccountId = 1;
        g_strDataTable = set.DataTable().c_str();
        g_nYear = 2003;
        g_nMonth = 4;
        set.Db().SelectDB(set.YearDbId().c_str());
        ASSERT_TRUE(Exec("UPDATE zAccountM SET sDept='222' WHERE lId=1"));
    }
    void TearDown() override
    {
        FreeCurrentWageSet();
        g_pGzDB = nullptr;
        g_lWageSetId = -1;
        g_lErpAccountId = -1;
        g_lpszSetDBId[0] = g_lpszDataDBId[0] = 0;
        PayrollAppTest::TearDown();
    }
};

// Drives row r (0 .. 4) of a condition builder as a user: enters its item
// list (rows 2 to 5 fill it then), chooses the link, the item and the
// operator by their texts, and the value from the list or typed, as the
// item's kind shows it. false when a text is not offered.
inline bool ChooseConditionRow(CGzConditionDlg& c, int r, const char* item, const char* op, const char* value,
                               const char* link = "且")
{
    using namespace mx::ui::test;
    const auto choose = [](CComboBox& box, const char* text) {
        const int at = box.FindStringExact(-1, text);
        if (at < 0)
            return false;
        SelectItem(box.m_hWnd, at);
        return true;
    };
    if (r > 0) {
        ::SetFocus(c.m_cbItem[r].m_hWnd);
        if (!choose(c.m_cbLink[r], link))
            return false;
    }
    if (!choose(c.m_cbItem[r], item) || !choose(c.m_cbOperator[r], op))
        return false;
    if (c.m_nState[r] == 0)
        return choose(c.m_cbValues[r], value);
    TypeText(c.m_edValue[r].m_hWnd, value);
    return true;
}

// The report staff of the test support (CPayrollSet::MakeReportStaff) on
// the bound globals, its two months calculated by RecalculateMonth; the
// business month is payrolltest::kReportMonth.
class PayrollReportTest : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        if (HasFatalFailure())
            return;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        ASSERT_TRUE(set.MakeReportStaff([](int month) {
            const int keep = g_nMonth;
            g_nMonth = month;
            const BOOL done = RecalculateMonth(nullptr);
            g_nMonth = keep;
            return done != FALSE;
        })) << GzDBError().GetDBErrorInfo().GetString();
        g_nMonth = payrolltest::kReportMonth;
    }
};

}  // namespace gztest
