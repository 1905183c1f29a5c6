// Guards the cashier navigator against a command that opens its window
// without the operator's right, one that reaches the wrong window or
// parent, a reconciliation sub-image whose value (3 in the high word) is
// lost on its way, the reconciliation opening opening without settlement
// methods or voucher categories, Enter or Escape closing the navigator, a
// wrong help page, and a shell entry that does not run it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "NavigatorTest.h"
#include "CashierWindows.h"
#include "MqCwBankCashDlg.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using Nav = CMqCwBankCashDlg;

const char kRefused[] = "你没有此项操作的权限.\n   请与财务主管联系.";
const char kNoSettle[] = "请先进行结算方式设置，点击“基础设置”->“结算方式”";
const char kNoSign[] = "请先进行凭证类别设置，点击“基础设置”->“凭证类别”";

// What the noting runners saw: the window and its parent, per call.
auto& g_runs = basetest::WindowRuns<CashierWindow>();

// One command row: its right, the window it runs, modeless or not, and
// whether it is a sub-image of the reconciliation column.
struct CCommandCase
{
    UINT nCommand;
    int nRight;
    CashierWindow window;
    bool bModeless;
    bool bSub;
    const char* pszName;  // the right's display name, in its refusal
};

const CCommandCase kCases[] = {
    {Nav::ID_BANKJOURNAL, 58, CashierWindow::BankJournal, true, false},
    {Nav::ID_CASHJOURNAL, 59, CashierWindow::CashJournal, true, false},
    {Nav::ID_BANKROLL, 60, CashierWindow::DailyReport, true, false},
    {Nav::ID_CHECKBOOK, 62, CashierWindow::ChequeRegister, true, false},
    {Nav::ID_NOTEXPRESS, 64, CashierWindow::LongOutstanding, true, false},
    {Nav::ID_CHECKBEGIN, 63, CashierWindow::ReconOpening, true, true, "银行对帐期初"},
    {Nav::ID_CHECKBILL, 63, CashierWindow::Statement, true, true, "银行对帐单"},
    {Nav::ID_CHECKBANK, 63, CashierWindow::Reconcile, true, true, "银行对帐"},
    {Nav::ID_CHECKREMAIN, 63, CashierWindow::Adjustment, false, true, "余额调节表"},
    {Nav::ID_CHECKCLEAR, 63, CashierWindow::ReconStatus, true, true, "查询对帐勾对情况"},
    {Nav::ID_CHECKCHECK, 63, CashierWindow::WriteOff, false, true, "核销银行帐"},
};

class NavigatorTest : public basetest::CNavigatorTest<Nav>
{
protected:
    void SetUpNavigator() override
    {
        const auto runners = basetest::NotingRunners<
            CCashierWindowCall, CashierWindow::BankJournal, CashierWindow::CashJournal, CashierWindow::DailyReport,
            CashierWindow::ChequeRegister, CashierWindow::LongOutstanding, CashierWindow::ReconOpening,
            CashierWindow::Statement, CashierWindow::Reconcile, CashierWindow::Adjustment, CashierWindow::ReconStatus,
            CashierWindow::WriteOff>();
        for (const auto& [w, run] : runners) {
            m_real[w] = FindCashierWindow(w);
            RegisterCashierWindow(w, run);
        }
        g_runs.clear();
    }
    void TearDownNavigator() override
    {
        for (const auto& [w, run] : m_real)
            RegisterCashierWindow(w, run);
    }
    // Clicks the image (a command image or a sub-image) of the command.
    static bool ClickImage(Nav& d, UINT nCommand, bool bSub)
    {
        const UINT value = bSub ? Nav::SubImageValue(nCommand) : nCommand;
        _RCII** set = bSub ? d.m_ppSubImage : d.m_ppCmdImage;
        const int n = bSub ? d.m_nSubCount : d.m_nCmdCount;
        for (int i = 0; i < n; ++i)
            if (set[i]->nCommand == value && set[i]->cx > 0) {
                basetest::ClickImageAt(d, set[i], value);
                return true;
            }
        return false;
    }
    static int Opened(const CCommandCase& c, Nav& d) { return basetest::WindowsOpened(c, d); }
    static int SubImages(Nav& d)
    {
        int n = 0;
        for (int i = 0; i < d.m_nSubCount; ++i)
            n += d.m_ppSubImage[i]->nCommand != 0 ? 1 : 0;
        return n;
    }
    std::map<CashierWindow, CashierWindowRunner> m_real;
};

// Every command row through its image: refused without its right (the
// base module's message, nothing opens), granted its own window, modeless
// ones under the navigator; a sub-image's value arrives as its command.
TEST_P(NavigatorTest, EachImageChecksItsRightAndRunsItsWindow)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](Nav& d) {
        EXPECT_EQ(&d, g_pDlgWnd);
        for (const CCommandCase& c : kCases) {
            SCOPED_TRACE(c.nCommand);
            SetRight(c.nRight, false);
            boxes.Push(IDOK);
            ASSERT_TRUE(ClickImage(d, c.nCommand, c.bSub));
            EXPECT_EQ(0, Opened(c, d));
            EXPECT_EQ(c.pszName ? std::string("你没有[") + c.pszName + "]的权限.\n   请与财务主管联系." : kRefused,
                      NewBoxes(boxes));
            SetRight(c.nRight, true);
            ASSERT_TRUE(ClickImage(d, c.nCommand, c.bSub));
            EXPECT_EQ(1, Opened(c, d));
            EXPECT_EQ("", NewBoxes(boxes));
            EXPECT_TRUE(::IsWindow(d.m_hWnd));
        }
    });
}

// The reconciliation opening needs settlement methods, then voucher
// categories: each missing one says so and opens nothing.
TEST_P(NavigatorTest, TheReconciliationOpeningNeedsSettlementsAndCategories)
{
    SetRight(63, true);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const CCommandCase& opening = kCases[5];
    struct
    {
        const char* sql;
        const char* message;
    } const steps[] = {
        {"DELETE FROM Settle", kNoSettle},
        {"INSERT INTO Settle (lId, sStlId, sSettle, bCheque) VALUES (1, '1', '现金', 0)", nullptr},
        {"DELETE FROM Sign", kNoSign},
    };
    Run([&](Nav& d) {
        EXPECT_TRUE(ClickImage(d, opening.nCommand, true));
        EXPECT_EQ(1, Opened(opening, d));
        for (const auto& step : steps) {
            SCOPED_TRACE(step.sql);
            Exec(step.sql);
            if (!step.message)
                continue;
            boxes.Push(IDOK);
            EXPECT_TRUE(ClickImage(d, opening.nCommand, true));
            EXPECT_EQ(0, Opened(opening, d));
            EXPECT_EQ(step.message, NewBoxes(boxes));
        }
        // A read that fails is said as a failed read, not as a set without
        // settlement methods.
        Exec("ALTER TABLE Settle RENAME TO SettleAway");
        boxes.Push(IDOK);
        EXPECT_TRUE(ClickImage(d, opening.nCommand, true));
        EXPECT_EQ(0, Opened(opening, d));
        const std::string said = NewBoxes(boxes);
        EXPECT_EQ(0u, mx::FindText(said, "不能读取结算方式：")) << said;
    });
}

// Enter and Escape leave it open, the close box ends it with Cancel, the
// exit image with OK; 20005 puts the removed sub-images back (and again
// without doubling them).
TEST_P(NavigatorTest, OnlyExitAndCloseEndItAnd20005RestoresTheColumn)
{
    EXPECT_EQ(IDCANCEL, RunToTheCloseBox([&](Nav& d) {
                  EXPECT_EQ(6, SubImages(d));
                  d.ClearBankCheck();
                  EXPECT_EQ(0, SubImages(d));
                  d.SendMessage(WM_COMMAND, Nav::ID_BANKCHECK);
                  EXPECT_EQ(6, SubImages(d));
                  d.SendMessage(WM_COMMAND, Nav::ID_BANKCHECK);
                  EXPECT_EQ(6, SubImages(d));
              }));
    EXPECT_EQ(IDOK, Run([&](Nav& d) { ClickImage(d, Nav::ID_EXIT, false); }, false));
    EXPECT_EQ(nullptr, g_pDlgWnd);
    EXPECT_TRUE(g_runs.empty());
}

// F1 opens the cashier's page of the help.
TEST_P(NavigatorTest, F1OpensTheCashierHelp)
{
    ExpectF1Opens("cashier.html");
}

// The picture: the window fits the 600 by 340 background, six command
// images and six sub-images where the tables put them, each strip two
// frames wide; one lit under the pointer.
TEST_P(NavigatorTest, PictureOfTheNavigator)
{
    Run([&](Nav& d) {
        basetest::ExpectTheDesktopFrame(d, d.m_hBkBitmap, 600, 340, "出纳管理");
        const struct
        {
            UINT nValue;
            CRect at;
        } cmds[] = {
            {20000, {85, 82, 227, 112}},
            {20001, {85, 112, 227, 142}},
            {20002, {85, 142, 227, 173}},
            {20003, {85, 173, 227, 203}},
            {20004, {85, 203, 227, 234}},
            {20006, {482, 288, 562, 324}},
        };
        const struct
        {
            UINT nValue;
            CRect at;
        } subs[] = {
            {200051, {281, 125, 393, 148}},
            {200052, {281, 150, 393, 175}},
            {200053, {281, 175, 393, 200}},
            {200054, {281, 200, 393, 225}},
            {200055, {281, 225, 393, 250}},
            {200056, {281, 250, 393, 275}},
        };
        ASSERT_EQ(6, d.m_nCmdCount);
        for (int i = 0; i < 6; ++i) {
            const _RCII* r = d.m_ppCmdImage[i];
            EXPECT_EQ(cmds[i].nValue, r->nCommand);
            EXPECT_EQ(cmds[i].at, CRect(r->x, r->y, r->x + r->cx, r->y + r->cy));
            basetest::ExpectTwoFrameStrip(r, d.m_phCmdBitmap[i]);
        }
        std::vector<const _RCII*> shown;
        for (int i = 0; i < d.m_nSubCount; ++i)
            if (d.m_ppSubImage[i]->nCommand != 0) {
                shown.push_back(d.m_ppSubImage[i]);
                ASSERT_NE(nullptr, d.m_phSubBitmap[i]);
            }
        ASSERT_EQ(6u, shown.size());
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(subs[i].nValue, shown[i]->nCommand);
            EXPECT_EQ(subs[i].at, CRect(shown[i]->x, shown[i]->y, shown[i]->x + shown[i]->cx,
                                        shown[i]->y + shown[i]->cy));
        }
        basetest::RenderLit(d, 85 + 70, 82 + 15);  // the bank journal lit
    });
}

// The shell's cashier command reaches the navigator by the exported name.
TEST_P(NavigatorTest, TheShellEntryRunsTheNavigator)
{
    ExpectTheShellEntryRunsIt("MxBankCash.dll", "MxRunBankCashNavigator");
}

DBTEST_ENGINES(NavigatorTest);

}  // namespace
