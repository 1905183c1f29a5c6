// The fixed-assets program's test fixture: an account set on either engine
// reached through the gateway in this process, the login dialog and the
// setup wizard answered, one run of the program in this process with the
// boxes it showed, and the rows of the book read back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AssetsApp.h"
#include "AssetsMainDlg.h"
#include "BaseTestSupport.h"
#include "DbTestSupport.h"
#include "GetData.h"
#include "LoginDialog.h"
#include "MqCwDB.h"
#include "MqCwSetCatalogue.h"
#include "MqCwTrans.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxProcess.h"
#include "MxbaseGlobals.h"
#include "PropertySheet.h"
#include "SessionSteps.h"
#include "SetupAssetsSheet.h"
#include "UiTestSupport.h"

namespace assetstest {

using localsql::EngineKind;

inline constexpr char kTag[] = "LAUNCHER 0x1";
inline constexpr char kFirstUse[] = "这是第一次打开此固定资产帐，还未进行过初始化，是否进行初始化？";
// The box a command shows to a user without its right.
inline constexpr char kRefused[] = "你没有此项操作的权限.\n   请与财务主管联系.";

// Clicks the centre of a command image or sub-image of an image window.
inline void ClickImage(CImgDlg& d, UINT nCommand)
{
    for (int set = 0; set < 2; ++set) {
        _RCII** images = set ? d.m_ppSubImage : d.m_ppCmdImage;
        const int n = set ? d.m_nSubCount : d.m_nCmdCount;
        for (int i = 0; i < n; ++i)
            if (LOWORD(images[i]->nCommand) == nCommand) {
                const int x = images[i]->x + images[i]->cx / 2, y = images[i]->y + images[i]->cy / 2;
                d.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
                mx::ui::test::MouseClick(d.m_hWnd, x, y);
                return;
            }
    }
    ADD_FAILURE() << "no image for command " << nCommand;
}

inline EngineKind Engine(bool pg) { return pg ? EngineKind::Postgres : EngineKind::Sqlite; }

inline bool MakeSet(basetest::CAccountSet& set, bool pg)
{
    if (!set.Create(Engine(pg), pg ? std::string() : basetest::CAccountSet::GatewayFolder(), 2003, 1) || !set.LogIn())
        return false;
    set.LogOut();
    return true;
}

// Grants the clerk (operator 2) the module (its root right) and the
// fixed-asset rights of these numbers.
inline bool Grant(basetest::CAccountSet& set, std::vector<int> numbers)
{
    int id = 100;
    numbers.push_back(-1);
    for (int n : numbers)
        if (set.Settings().Exec("INSERT INTO AccountUserAuth VALUES (" + std::to_string(id++) + ", 1, 2, " +
                                std::to_string(mqcw::SetRightId(mqcw::kModuleAssets, n)) + ", 0)") != 0)
            return false;
    return true;
}

// The launcher's row of module 0 for kTag on the business date, with the
// hand-over token of the operator's login unless token is false.
inline bool AddLauncherRow(basetest::CAccountSet& set, LONG user, const char* date = "2003-06-15", bool token = true)
{
    ::SetEnvironmentVariable(mxbase::kMachineVariable, kTag);
    if (token && !logintest::PutLauncherToken(1, user))
        return false;
    return set.Settings().Exec("INSERT INTO RegisterModul (lId, lAccountId, dtLoginTime, lUserId, dtRegTime, lModulId, "
                               "lAuthId, sMachine, nState, sMemo) VALUES (7, 1, '" +
                               std::string(date) + " 00:00:00', " + std::to_string(user) +
                               ", '2003-06-15 08:30:00', 0, 100, '" + kTag + "', 1, '')") == 0;
}

// A set-up book: the parameter row (start month) and closing row (closed
// months), written as the wizard writes them.
inline bool SetUpBook(basetest::CAccountSet& set, int startMonth, int closedThrough = 0)
{
    std::string flags;
    for (int m = 1; m <= 12; ++m)
        flags += std::string(m <= closedThrough ? "1" : "0") + ", ";
    char start[16];
    std::snprintf(start, sizeof start, "2003-%02d-01", startMonth);
    return set.Year().ExecuteSQL(("INSERT INTO AS_AccInfo (sDeprMethodNum, dStartDate, sTypeNumType, iDeprSendPeriod, "
                                  "bCalcDepr, iCardSequenceNumLength) VALUES ('2', '" +
                                  std::string(start) + "', '2112', 1, 1, 5)")
                                     .c_str()) == 0 &&
           set.Year().ExecuteSQL(("INSERT INTO AS_Conclude (bMonth1, bMonth2, bMonth3, bMonth4, bMonth5, bMonth6, "
                                  "bMonth7, bMonth8, bMonth9, bMonth10, bMonth11, bMonth12, lID) VALUES (" +
                                  flags + "1)")
                                     .c_str()) == 0;
}

// What one run of the program left.
struct CRun
{
    int exit = -1;
    std::vector<std::string> boxes;
    int logins = 0;
    bool wizard = false;
    bool open = false;  // the desktop was still open after the start-up
    std::string mode;
    std::vector<std::string> panes;
};

// How the setup wizard is answered: each page's hook runs before its Next
// (or Finish); cancel ends the wizard with Cancel on the page of that step.
struct CWizardAnswers
{
    std::function<void(CSetupAssetsSheet&, int step)> onPage;
    int cancelAt = 0;  // 1-5; 0: finish
    std::string png;   // pictures of the pages, prefix
    int finishes = 1;  // Finish presses (a refused Finish keeps the wizard)
};

class AssetsTest : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        ::SetEnvironmentVariable(ASSETS_MODE_VARIABLE, nullptr);
        ::SetEnvironmentVariable(mxbase::kMachineVariable, nullptr);
        ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, nullptr);
        AssetsResetQuit();
    }
    void TearDown() override
    {
        ::SetEnvironmentVariable(ASSETS_MODE_VARIABLE, nullptr);
        ::SetEnvironmentVariable(mxbase::kMachineVariable, nullptr);
        ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, nullptr);
        CMqCwTrans::FailStatement(0);
        CUiTest::TearDown();
    }

    // The login dialog answered with the operator and date; cancelled once
    // the dates run out.
    static void ScriptLogin(CRun& run, LONG lUserId, std::vector<std::string> dates)
    {
        mx::ui::test::SetDialogScript(::IDD_LOGIN, [&run, lUserId, dates](CWnd* d) {
            const std::size_t n = static_cast<std::size_t>(run.logins++);
            if (n >= dates.size()) {
                basetest::CancelLoginDialog(d);
                return;
            }
            basetest::AnswerLoginDialog(d, lUserId,
                                        lUserId == logintest::kSupervisor ? logintest::kSupervisorPassword : "",
                                        dates[n].c_str());
        });
    }

    static void ScriptWizard(CRun& run, const CWizardAnswers& a)
    {
        mx::ui::test::SetDialogScript("CSetupAssetsSheet", [&run, a](CWnd* w) {
            using namespace mx::ui::test;
            run.wizard = true;
            auto& sheet = *static_cast<CSetupAssetsSheet*>(w);
            for (int step = 1; step <= 5; ++step) {
                if (a.onPage)
                    a.onPage(sheet, step);
                if (!a.png.empty())
                    RenderToPng(w->m_hWnd, (OutputFolder() + "/" + a.png + "-page" + std::to_string(step) + ".png").c_str());
                if (a.cancelAt == step) {
                    Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
                    return;
                }
                if (step < 5) {
                    const int before = sheet.GetActiveIndex();
                    Click(::GetDlgItem(w->m_hWnd, ID_WIZNEXT));
                    if (sheet.GetActiveIndex() == before)
                        return;  // refused: the script's caller looks at why
                } else {
                    for (int i = 0; i < a.finishes && ::IsWindow(w->m_hWnd); ++i)
                        Click(::GetDlgItem(w->m_hWnd, ID_WIZFINISH));
                }
            }
        });
    }

    // Runs the program in this process; onDesktop runs once the start-up
    // has ended with the desktop open, which then exits. Boxes are answered
    // in turn (IDOK after the given answers).
    static void Run(CRun& run, const std::function<void(CAssetsMainDlg&)>& onDesktop = {}, std::vector<int> answers = {})
    {
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int a : answers)
            responder.Push(a);
        for (int i = 0; i < 24; ++i)
            responder.Push(IDOK);
        mx::ui::test::SetDialogScript(IDD_ASSETS_MAIN, [&](CWnd* w) {
            auto* d = static_cast<CAssetsMainDlg*>(w);
            mx::ui::PumpUntil([d] { return d->m_bStartupDone != FALSE; }, 30000);
            mx::ui::PumpMessages();
            run.mode = g_lpArgument ? g_lpArgument : "";
            for (int i = 0; i < 4; ++i)
                run.panes.push_back(d->GetPaneText(i).GetString());
            if (AssetsQuitCode() >= 0 || !::IsWindow(d->m_hWnd) || !d->ContinueModal())
                return;
            run.open = true;
            if (onDesktop)
                onDesktop(*d);
            if (::IsWindow(d->m_hWnd) && d->ContinueModal())
                d->SendMessage(WM_COMMAND, ID_ASSETS_EXIT, 0);
        });
        CAssetsApp app;
        run.exit = AfxWinMain(app, 0, nullptr);
        for (const auto& b : responder.Boxes())
            if (mx::FindText(b.text.str(), "加载文件") == std::string::npos)
                run.boxes.push_back(b.text.GetString());
    }
};

}  // namespace assetstest
