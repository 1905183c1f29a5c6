// The reconciliation windows driven through their controls on both engines:
// the statement entry (the item dialog's date and amount refusals with an
// injected clock, a negative amount stored, the running balance, a line
// reconciled by another connection refusing Modify, the filtered print), the
// reconciliation window (the automatic run written and marked, a tick, the
// reference, the balance check, the cancel), the adjustment table and its
// detail with their prints, the status query's kinds, totals and a filter
// hiding the total row, the audit's print, and the write-off's questions.
// Each window is drawn to a PNG in the test output folder.
#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "ReconValues.h"
#include "ControlHost.h"
#include "BaseCommands.h"
#include "CashierTestSupport.h"
#include "CashierWindows.h"
#include "MqCwBankCashDlg.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxClock.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ReconWindows.h"
#include "SetTest.h"
#include "SheetConventions.h"
#include "SheetPaint.h"
#include "SheetView.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using namespace mx::cashier;

using cashiertest::Day;
using cashiertest::Money;

// Looks a top-level window up by its exact title. The dynamic_cast yields null when no such window
// is open or when it is of another class, so callers check the pointer before they use it.
template <class TWindow>
TWindow* Opened(const char* caption)
{
    return dynamic_cast<TWindow*>(CWnd::FromHandle(::FindWindow(nullptr, caption)));
}

// The common ground of the window tests: one enabled-to-be bank account, two posted vouchers and a
// fixed clock. Modal dialogs are answered by scripts registered under their template id before the
// command that opens them, and stored results are read back by plain SQL through Cell.
class ReconWindowTest : public basetest::CSetTest
{
protected:
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        // The clock stands at 2003-01-15 and the expectations lean on it: 01-16 is a refused
        // future date for a statement line, and without a cut-off the voucher of 01-05 is 10 days
        // old and that of 01-06 is 9. Another day here changes those results.
        SYSTEMTIME today{};
        today.wYear = 2003, today.wMonth = 1, today.wDay = 15;
        mx::SetClockForTest(&today);
        m_bank = std::atoi(Cell("SELECT lId FROM Code WHERE sCode = '100201'").c_str());
        // These two vouchers are the company side of the tests: 300 in on 01-05 with method 2 and
        // number 123, 40 out on 01-06 without a method. Counts such as two rows in RecpEnter and
        // sums such as 1000 + 300 - 40 = 1260 come from them.
        Voucher("2003-01-05 收 100201 借 300 结算=2:123 / 6001 贷 300 posted");
        Voucher("2003-01-06 付 6602 借 40 部门=01 / 100201 贷 40 posted");
    }
    // The clock, the forced write failure and the dialog scripts are set through static calls and
    // outlast the fixture object. They are reset here so that a test which stops halfway at an
    // ASSERT does not pass them on to the next one.
    void TearDownSet() override
    {
        mx::SetClockForTest(nullptr);
        CMqCwTrans::FailStatement(0);
        t::ClearDialogScripts();
    }
    // Enables the account with amounts in cents, so the defaults are 1000.00 on both sides. The
    // adjusted balances have to agree: the status test passes 1000.00 and 993.00 because an
    // opening item of 7.00 makes up the difference.
    void Enable(long long S = 100000, long long J = 100000)
    {
        CString e;
        // A failed ASSERT leaves only this helper; the calling test goes on and shows follow-up
        // failures.
        ASSERT_EQ(CReconStore::Enable(m_bank, Day("2003-01-05"), Money(S), Money(J), true, e), EReconWrite::Ok)
            << e.GetString();
    }
    // Stores a statement line straight through the store, past the entry dialog and its date and
    // amount checks. The returned id is the one found in the row after Add; tests use it to read
    // or change that line by SQL.
    LONG Line(const char* date, bool debit, long long cents, const char* note = "", const char* settle = "",
              BYTE kind = kReconCurrent)
    {
        CReconRow r;
        r.lCodeId = m_bank, r.dtDate = Day(date).m_dt, r.bDebit = debit, r.mMoney = Money(cents);
        r.strNote = note, r.strSettle = settle, r.byBegin = kind;
        CString e;
        EXPECT_EQ(CReconStore::Add(EReconSide::Bank, r, e), EReconWrite::Ok) << e.GetString();
        return r.lId;
    }
    // The bank account chosen in a choice dialog.
    void ChooseBank(UINT nTemplate)
    {
        // The script looks the account up by its item data, the Code id, so the order of the list
        // does not matter. It captures the fixture and stays registered until it is replaced or
        // cleared, so one call serves several openings of the same dialog.
        t::SetDialogScript(nTemplate, [this, nTemplate](CWnd* d) {
            auto* c = static_cast<CBankChoiceDlg*>(d);
            for (int i = 0; i < c->m_comboAccount.GetCount(); ++i)
                if (c->m_comboAccount.GetItemData(i) == static_cast<DWORD_PTR>(m_bank))
                    t::SelectItem(c->m_comboAccount.m_hWnd, i);
            EXPECT_NE(0, ::SendDlgItemMessage(d->m_hWnd, CBankChoiceDlg::IDC_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0))
                << "picture 976 beside the list";
            // The template id goes into the picture's name, so the choice dialogs of different
            // windows do not overwrite each other's PNG.
            Png(d, ("AccountChoice" + std::to_string(nTemplate)).c_str());
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
    }
    void Png(CWnd* w, const char* name)
    {
        // Waiting messages are handled first, so that the picture shows the state after the last
        // command and not a paint still pending.
        mx::ui::PumpMessages();
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/" + name + ".png").c_str())) << name;
    }
    // A real click or double click on a sheet's cell.
    static void ClickCell(CVCF1& sheet, LONG nRow, LONG nCol, bool bDouble = false)
    {
        // The click goes to the middle of the cell's rectangle as the painter computes it for the
        // view's present area, and reaches the sheet as mouse input. Selection, ticks and
        // double-click commands therefore run through the view and are not called directly.
        auto* view = static_cast<CSheetView*>(mx::ui::GetControlWindow(sheet.m_hWnd));
        ASSERT_NE(view, nullptr);
        const CPoint at = CSheetPainter(view->Control()).CellRect(view->ScreenArea(), nRow, nCol).CenterPoint();
        if (bDouble)
            t::DoubleClick(view->m_hWnd, at.x, at.y);
        else
            t::MouseClick(view->m_hWnd, at.x, at.y);
        // Reactions that were posted, not sent, are handled here, before the caller checks their
        // result.
        mx::ui::PumpMessages();
    }
    static void DoubleClickCell(CVCF1& sheet, LONG nRow, LONG nCol) { ClickCell(sheet, nRow, nCol, true); }
    // The wanted text is converted to UTF-8 before the search because the printed text is held in
    // that encoding; comparing the raw literal would miss the Chinese words.
    static bool Has(const std::string& text, const char* want) { return text.find(mx::ToUtf8(want)) != std::string::npos; }
    // Reads the mark as stored, as text. The tests meet three values: "0" for an open row, "1"
    // after the automatic run and "10" after a tick by hand.
    std::string Flag(const char* table, LONG id) { return Cell(std::string("SELECT byFlag FROM ") + table + " WHERE lId = " + std::to_string(id)); }
    // The Code id of account 100201, read anew for each test in SetUpSet. It is the lCodeId of the
    // reconciliation tables and the item data in the account lists.
    LONG m_bank = 0;
};

// The write-off's questions carry the window's title, never "错误".
TEST_P(ReconWindowTest, TheWriteOffAsksUnderTheWindowsTitle)
{
    Enable();
    // A box that finds no queued answer ends in the callback and fails the test with the box's
    // text. Answers are therefore pushed before the action that shows the box, in the order in
    // which the boxes come.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDNO);
    t::SetDialogScript(CBankWriteOffDlg::IDD, [this](CWnd* d) {
        auto* c = static_cast<CBankChoiceDlg*>(d);
        for (int i = 0; i < c->m_comboAccount.GetCount(); ++i)
            if (c->m_comboAccount.GetItemData(i) == static_cast<DWORD_PTR>(m_bank))
                t::SelectItem(c->m_comboAccount.m_hWnd, i);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        // Posted, not sent, so it is handled after this script has returned. It ends the dialog in
        // case the answer No has left it open.
        d->PostMessage(WM_COMMAND, IDCANCEL);
    });
    RunCashierWindow(CashierWindow::WriteOff);
    t::ClearDialogScripts();
    ASSERT_EQ(1u, boxes.Boxes().size());
    // rfind with position 0 can match only at the start, so this checks the beginning of the
    // question and leaves the rest of its text free.
    EXPECT_EQ(0, std::string(boxes.Boxes()[0].text.GetString()).rfind("是否核销此银行科目?", 0));
    EXPECT_STRNE("错误", boxes.Boxes()[0].caption.GetString());
    EXPECT_FALSE(boxes.Boxes()[0].caption.IsEmpty());
}

TEST_P(ReconWindowTest, StatementEntryThroughItsControls)
{
    Enable();
    ChooseBank(CBankChoiceBillDlg::IDD);
    ASSERT_EQ(IDOK, RunCashierWindow(CashierWindow::Statement));
    auto* w = Opened<CBankCheckBillDlg>("银行对帐单录入");
    ASSERT_NE(nullptr, w);
    EXPECT_TRUE(w->m_rows.empty());
    // With no line loaded the sheet still has its row 1, kept hidden. Modify is off because that
    // row stands for no stored line.
    EXPECT_TRUE(w->m_vcf.GetRowHidden(1));
    EXPECT_FALSE(w->IsCommandEnabled(ID_MXCMD_MODIFY));
    EXPECT_EQ(w->m_strOpening, CString("1,000.00"));

    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const auto type = [](CWnd* d, UINT id, const char* text) { ::SetWindowText(::GetDlgItem(d->m_hWnd, id), text); };
    using I = CBankCheckItemDlg;
    // One opening of the dialog serves three attempts. The first two OK clicks are refused and
    // leave it open with its fields as typed, so the next attempt changes only what it needs; the
    // third is accepted and closes it.
    t::SetDialogScript(CBankCheckBankItemDlg::IDD, [&](CWnd* d) {
        type(d, I::IDC_DATE, "2003-01-16");  // tomorrow by the clock
        type(d, I::IDC_MONEY, "5");
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        type(d, I::IDC_DATE, "2003-01-10");
        // The currency type holds four decimals. 0.000001 is a hundredth of its smallest step and
        // becomes 0, so the refusal has to come from the converted amount and not from the text
        // typed.
        type(d, I::IDC_MONEY, "0.000001");
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        // The date 2003-01-10 from the attempt before is still in its field. A negative amount is
        // valid on a statement line; only zero is refused.
        type(d, I::IDC_MONEY, "-5");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    // The item dialog is modal inside this call, so its script has finished and both boxes have
    // been answered when SendMessage returns.
    w->SendMessage(WM_COMMAND, ID_MXCMD_ADD);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString("不能超过系统日期"));
    EXPECT_EQ(boxes.Boxes()[1].text, CString("金额不能为零"));
    ASSERT_EQ(w->m_rows.size(), 1u);
    // The text is cut after the cents, so further decimals returned with the money column do not
    // matter.
    EXPECT_EQ(Cell("SELECT mMoney FROM RecpBank WHERE byBegin = 2").substr(0, 5), "-5.00");
    std::string caption;
    t::SetDialogScript(CBankCheckBankItemDlg::IDD, [&](CWnd* d) {
        char title[64] = {};
        ::GetWindowText(d->m_hWnd, title, sizeof title);
        caption = title;
        type(d, I::IDC_DATE, "2003-01-11");
        type(d, I::IDC_MONEY, "100");
        // Entry 1 of the direction list is the credit side. The line before left the list alone
        // and was stored as a debit.
        t::SelectItem(::GetDlgItem(d->m_hWnd, I::IDC_DIRECTION), 1);
        Png(d, "StatementItem");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w->SendMessage(WM_COMMAND, ID_MXCMD_ADD);
    ASSERT_EQ(w->m_rows.size(), 2u);
    EXPECT_EQ("增加银行对帐单", caption) << "a statement line is no opening item";
    {
        // The sheet shows a line only once it is stored.
        t::SetDialogScript(CBankCheckBankItemDlg::IDD, [&](CWnd* d) {
            type(d, I::IDC_DATE, "2003-01-12");
            type(d, I::IDC_MONEY, "9");
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        // The failed write is told in a box, which needs its answer. The failure is switched on
        // just before the command and off just after it, so that the SQL checks below run
        // normally.
        boxes.Push(IDOK);
        CMqCwTrans::FailStatement(1);
        w->SendMessage(WM_COMMAND, ID_MXCMD_ADD);
        CMqCwTrans::FailStatement(0);
        // Three places must agree after the failure: the loaded rows, the sheet's row count and
        // the table. A sheet filled before the write would show 3 here.
        EXPECT_EQ(w->m_rows.size(), 2u);
        EXPECT_EQ(w->m_vcf.GetMaxRow(), 2);
        EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpBank WHERE byBegin = 2"), "2");
    }
    // Debit side: the debit line raises, the credit line lowers the balance.
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(1, 6), 995.0);
    // From the opening 1000.00 the debit of -5.00 leads to 995.00, as a negative debit lowers the
    // balance, and the credit of 100.00 then leads to 895.00. Each row's balance builds on the one
    // above it.
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(2, 6), 895.0);
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(2, 5), 100.0);
    EXPECT_TRUE(w->IsCommandEnabled(ID_MXCMD_MODIFY));

    // Another connection reconciles the second line: Modify is refused.
    const LONG second = w->m_rows[1].lId;
    // The change goes round the window, whose loaded row still says the line is open. Modify is
    // therefore still offered, and the refusal can only come from a check against the stored row
    // when the change is written.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL(("UPDATE RecpBank SET byFlag = 1 WHERE lId = " + std::to_string(second)).c_str()));
    t::SetDialogScript(CBankCheckBankItemDlg::IDD, [&](CWnd* d) {
        type(d, I::IDC_MONEY, "77");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    // The commands work on the row of the active cell, so it is set before each of them.
    w->m_vcf.SetActiveCell(2, 1);
    boxes.Push(IDOK);
    w->SendMessage(WM_COMMAND, ID_MXCMD_MODIFY);
    EXPECT_EQ(boxes.Boxes().back().text, CString("该银行对帐已被删除或修改!"));
    EXPECT_EQ(Cell("SELECT mMoney FROM RecpBank WHERE lId = " + std::to_string(second)).substr(0, 6), "100.00");
    EXPECT_TRUE(mx::sheet::IsReconciled(w->m_vcf, 2)) << "reloaded with its mark";
    // The clicks move the active row from an open line to a reconciled one and back the command
    // states with it: Modify and Delete follow the row, not just the window.
    ClickCell(w->m_vcf, 1, 1);
    EXPECT_TRUE(w->IsCommandEnabled(ID_MXCMD_MODIFY));
    ClickCell(w->m_vcf, 2, 1);
    EXPECT_FALSE(w->IsCommandEnabled(ID_MXCMD_MODIFY)) << "a reconciled line";
    EXPECT_FALSE(w->IsCommandEnabled(ID_MXCMD_DELETE));
    // A double click opens the line for modification.
    const LONG first = w->m_rows[0].lId;
    t::SetDialogScript(CBankCheckBankItemDlg::IDD, [&](CWnd* d) {
        type(d, I::IDC_MONEY, "-6");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    // With -6.00 in place of -5.00 both balances move by one: 1000 - 6 = 994, then 994 - 100 =
    // 894. A change to one line has to recompute the rows below it.
    DoubleClickCell(w->m_vcf, 1, 1);
    EXPECT_EQ(Cell("SELECT mMoney FROM RecpBank WHERE lId = " + std::to_string(first)).substr(0, 5), "-6.00");
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(1, 6), 994.0);
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(2, 6), 894.0);
    Png(w, "StatementEntry");

    // Filtered to the credit lines, the print leaves the debit line out.
    t::SetDialogScript(CBankCheckBillFilterDlg::IDD, [this](CWnd* d) {
        // Row 1 is the debit line and row 2 the credit line, so this choice hides the first and
        // keeps the second.
        t::Click(::GetDlgItem(d->m_hWnd, CBankCheckBillFilterDlg::IDC_CREDIT));
        Png(d, "StatementFilter");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w->SendMessage(WM_COMMAND, ID_MXCMD_FILTER);
    EXPECT_TRUE(w->m_vcf.GetRowHidden(1));
    EXPECT_FALSE(w->m_vcf.GetRowHidden(2));
    const std::string text = cashiertest::PrintedText([&] { w->SendMessage(WM_COMMAND, ID_MXCMD_PRINT); }, "StatementPrint");
    EXPECT_TRUE(Has(text, "银行对帐单")) << text;
    EXPECT_TRUE(Has(text, "银行科目：工商银行(100201)")) << text;
    EXPECT_TRUE(Has(text, "100.00")) << text;
    EXPECT_FALSE(Has(text, "-6.00")) << "a hidden row is not printed\n"
                                     << text;

    // Delete asks first; the line goes and the balance follows; the line
    // another connection reconciled stays, told.
    w->m_vcf.SetActiveCell(1, 1);
    // The answer No comes first and must leave both lines stored; the same command is then
    // repeated with Yes.
    boxes.Push(IDNO);
    w->SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpBank WHERE byBegin = 2"), "2");
    boxes.Push(IDYES);
    w->SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
    EXPECT_EQ(boxes.Boxes().back().text, CString("是否删除当前行"));
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpBank WHERE byBegin = 2"), "1");
    ASSERT_EQ(w->m_rows.size(), 1u);
    // The remaining line has moved up to row 1 and its balance is counted from the opening again:
    // 1000 - 100 = 900.
    EXPECT_EQ(w->m_rows[0].lId, second);
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(1, 6), 900.0);
    w->m_vcf.SetActiveCell(1, 1);
    // Two boxes follow each other here: Yes to the question, then OK to the refusal, since the
    // store finds the line reconciled.
    boxes.Push(IDYES);
    boxes.Push(IDOK);
    w->SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
    EXPECT_EQ(boxes.Boxes().back().text, CString("该银行对帐单已被删除或修改!"));
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpBank WHERE byBegin = 2"), "1");
    EXPECT_EQ(w->m_rows.size(), 1u);
    w->DestroyWindow();

    // On a credit-side statement the credit line of 100 raises the balance.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL(("UPDATE _BankCode SET bStmDebit = 0 WHERE lCodeId = " + std::to_string(m_bank)).c_str()));
    // The account choice scripted at the start of the test is still registered and answers this
    // second opening. The window is opened anew because the side of the account was changed by SQL
    // behind it.
    ASSERT_EQ(IDOK, RunCashierWindow(CashierWindow::Statement));
    w = Opened<CBankCheckBillDlg>("银行对帐单录入");
    ASSERT_NE(nullptr, w);
    ASSERT_EQ(w->m_rows.size(), 1u);
    // The same credit of 100 now counts upwards: 1000 + 100 = 1100, where the debit-side window
    // showed 900.
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(1, 6), 1100.0);
    w->DestroyWindow();
}

TEST_P(ReconWindowTest, TheReconciliationWindowPairsTicksAndCancels)
{
    Enable();
    // One true partner and two near misses. s1 has the amount, side, day, number and method of the
    // 300 voucher; s2 has only its amount and side and lies a day later; s3 has the amount and
    // side of the 40 but a date too far from it for the run.
    const LONG s1 = Line("2003-01-05", true, 30000, "123", "2");
    const LONG s2 = Line("2003-01-06", true, 30000);
    const LONG s3 = Line("2003-01-20", false, 4000);  // 14 days after the 40
    ChooseBank(CBankChoiceReconDlg::IDD);
    ASSERT_EQ(IDOK, RunCashierWindow(CashierWindow::Reconcile));
    auto* w = Opened<CBankCheckBankDlg>("对帐");
    ASSERT_NE(nullptr, w);
    ASSERT_EQ(w->m_enter.size(), 2u);
    ASSERT_EQ(w->m_bank.size(), 3u);
    // A filter hides the first statement row: hidden rows take part all the same.
    w->m_vcfBank.SetRowHidden(1, TRUE);
    const COleDateTime cut = Day("2003-01-31");
    t::SetDialogScript(CBankCheckAutoDlg::IDD, [this](CWnd* d) {
        ::SetWindowText(::GetDlgItem(d->m_hWnd, CBankCheckAutoDlg::IDC_CUTOFF), "2003-01-31");
        Png(d, "AutoConditions");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    {
        // A write that fails marks nothing, on the sheets or in the tables, and says so.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        // The write is made to fail after the pairs have been found. The table, the sheet and the
        // loaded row are checked one by one, since a mark set too early in any of them would show
        // a pair that was not stored.
        CMqCwTrans::FailStatement(1);
        w->SendMessage(WM_COMMAND, CBankCheckBankDlg::ID_AUTO);
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(Flag("RecpBank", s1), "0");
        EXPECT_FALSE(mx::sheet::IsReconciled(w->m_vcfBank, 1));
        EXPECT_FALSE(w->m_bank[0].Reconciled());
    }
    // The conditions dialog is answered by the same script as in the failed run, so this run
    // differs only in that its writes succeed.
    w->SendMessage(WM_COMMAND, CBankCheckBankDlg::ID_AUTO);
    EXPECT_EQ(Flag("RecpBank", s1), "1");
    EXPECT_EQ(Flag("RecpBank", s2), "0") << "one company line, one statement line";
    EXPECT_EQ(Flag("RecpBank", s3), "0");
    // Both halves of the pair carry the mark. The cut-off typed in the dialog is stored with the
    // account as its dtEnd.
    EXPECT_EQ(Flag("RecpEnter", w->m_enter[0].lId), "1");
    EXPECT_EQ(Cell("SELECT dtEnd FROM _BankEndCode WHERE lCodeId = " + std::to_string(m_bank)).substr(0, 10),
              "2003-01-31");
    (void)cut;
    EXPECT_TRUE(mx::sheet::IsReconciled(w->m_vcfBank, 1));
    // The mark column is number 7 on the company sheet and 6 on the statement sheet. A circle
    // stands for the automatic run and a check sign for a tick.
    EXPECT_EQ(w->m_vcf.GetTextRC(1, 7), CString("〇"));

    // A tick on the 两清 cell, another on any other column does nothing.
    DoubleClickCell(w->m_vcfBank, 3, 5);
    EXPECT_EQ(Flag("RecpBank", s3), "0");
    // Row 3 is s3, the 40 which the run left open. Its hand tick is stored as 10, apart from the
    // run's 1, and needs no partner on the other side.
    DoubleClickCell(w->m_vcfBank, 3, 6);
    EXPECT_EQ(Flag("RecpBank", s3), "10");
    EXPECT_EQ(w->m_vcfBank.GetTextRC(3, 6), CString("√"));

    // The check: company 300 in, statement 300 in and the ticked 40 out.
    CBalanceCheck seen;
    // The sums are copied out while the dialog is open; its object must not be used after the
    // command has returned.
    t::SetDialogScript(CBankCheckBalanceDlg::IDD, [&](CWnd* d) {
        auto* b = static_cast<CBankCheckBalanceDlg*>(d);
        seen = b->m_sums;
        EXPECT_DOUBLE_EQ(b->m_vcf.GetNumberRC(1, 2), 300.0);
        Png(d, "ReconBalanceCheck");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w->SendMessage(WM_COMMAND, CBankCheckBankDlg::ID_CHECK);
    // The amounts are compared as fixed-point integers: 30000 cents times 100 is 3000000, that is
    // 300.0000. The company's own 40 is not ticked and has no part in these sums.
    EXPECT_EQ(seen.enterIncome.int64, Money(30000).int64);
    EXPECT_EQ(seen.bankIncome.int64, Money(30000).int64);
    EXPECT_EQ(seen.bankExpense.int64, Money(4000).int64);

    // The reference keeps the statement rows of the company row's amount and direction.
    w->m_vcfBank.SetRowHidden(1, FALSE);
    // The reference takes the active company row, here the 300 debit. Statement rows 1 and 2 are
    // 300 debits and stay, though row 1 is already reconciled; row 3 is a credit of 40 and is
    // hidden.
    w->m_vcf.SetActiveCell(1, 1);
    w->SendMessage(WM_COMMAND, CBankCheckBankDlg::ID_REFERENCE);
    EXPECT_FALSE(w->m_vcfBank.GetRowHidden(1));
    EXPECT_FALSE(w->m_vcfBank.GetRowHidden(2));
    EXPECT_TRUE(w->m_vcfBank.GetRowHidden(3));
    EXPECT_TRUE(w->m_pToolBar->IsButtonChecked(CBankCheckBankDlg::ID_REFERENCE)) << "pressed while on";
    Png(w, "Reconciliation");
    // Both sheets show their column titles and no spreadsheet row numbers.
    for (CVCF1* s : {&w->m_vcf, &w->m_vcfBank}) {
        EXPECT_TRUE(s->GetShowColHeading());
        EXPECT_FALSE(s->GetShowRowHeading());
    }
    // The same command works as a switch: sent again it shows the hidden rows and releases the
    // button.
    w->SendMessage(WM_COMMAND, CBankCheckBankDlg::ID_REFERENCE);
    EXPECT_FALSE(w->m_vcfBank.GetRowHidden(3));
    EXPECT_FALSE(w->m_pToolBar->IsButtonChecked(CBankCheckBankDlg::ID_REFERENCE));

    // Cancel: every loaded mark goes.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDYES);
    w->SendMessage(WM_COMMAND, CBankCheckBankDlg::ID_CANCELMARKS);
    // Both kinds of mark have to go, the run's pair and the single tick, in both tables and on the
    // sheets.
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpBank WHERE byFlag <> 0"), "0");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpEnter WHERE byFlag <> 0"), "0");
    EXPECT_EQ(w->m_vcfBank.GetTextRC(3, 6), CString(""));
    EXPECT_FALSE(mx::sheet::IsReconciled(w->m_vcfBank, 1));

    // Another session ticks the 300 of the statement after the sheets were
    // loaded: the run drops that pair, says so and marks nothing.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL(("UPDATE RecpBank SET byFlag = 10 WHERE lId = " + std::to_string(s1)).c_str()));
    // The loaded rows still show s1 as open, so the run pairs it with the 300 once more and meets
    // the foreign tick only when it writes. The box reports the one dropped pair.
    boxes.Push(IDOK);
    w->SendMessage(WM_COMMAND, CBankCheckBankDlg::ID_AUTO);
    EXPECT_EQ(boxes.Boxes().back().text, CString("有1对记录已被其他用户修改,未对帐"));
    // The other session's 10 must not be overwritten with the run's 1, and the company row must
    // not be marked without its partner. The loaded rows and both sheets stay unmarked as well.
    EXPECT_EQ(Flag("RecpBank", s1), "10");
    EXPECT_EQ(Flag("RecpEnter", w->m_enter[0].lId), "0");
    EXPECT_FALSE(w->m_enter[0].Reconciled());
    EXPECT_FALSE(mx::sheet::IsReconciled(w->m_vcf, 1));
    EXPECT_FALSE(mx::sheet::IsReconciled(w->m_vcfBank, 1));
    w->DestroyWindow();
}

TEST_P(ReconWindowTest, TheAdjustmentTableItsDetailAndTheirPrints)
{
    Enable();  // 1000 and 1000; the 300 in and the 40 out not reconciled
    std::string table, detail;
    // This dialog is opened from inside the table's dialog, so its script has to be registered
    // before the table runs. Both scripts end with the exit command, without which the modal call
    // would not return.
    t::SetDialogScript(CBankRemainDetailDlg::IDD, [&](CWnd* d) {
        Png(d, "AdjustmentDetail");
        detail = cashiertest::PrintedText([&] { d->SendMessage(WM_COMMAND, ID_MXCMD_PRINT); }, "AdjustmentDetailPrint");
        d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
    });
    t::SetDialogScript(CBankRemainDlg::IDD, [&](CWnd* d) {
        auto* w = static_cast<CBankRemainDlg*>(d);
        ASSERT_EQ(w->m_rows.size(), 1u);
        EXPECT_EQ(w->m_vcf.GetTextRC(1, 1), CString("100201(工商银行)"));
        // The company's balance is 1000 + 300 - 40 = 1260 and the statement's is 1000. The 300 and
        // the 40 are unknown to the bank, so the statement adjusted by them gives 1000 + 300 - 40
        // = 1260 too, and the table shows that common figure.
        EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(1, 3), 1260.0);
        EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(1, 4), 1000.0);
        EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(1, 5), 1260.0);
        Png(d, "Adjustment");
        table = cashiertest::PrintedText([&] { d->SendMessage(WM_COMMAND, ID_MXCMD_PRINT); }, "AdjustmentPrint");
        w->m_vcf.SetActiveCell(1, 1);
        d->SendMessage(WM_COMMAND, CBankRemainDlg::ID_DETAIL);
        d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
    });
    RunCashierWindow(CashierWindow::Adjustment);
    EXPECT_TRUE(Has(table, "余额调节表")) << table;
    EXPECT_TRUE(Has(table, "1260.00")) << table;
    EXPECT_TRUE(Has(table, "1000.00")) << table;
    for (const char* want : {"余额调节表", "调整前余额:", "加: 单位已收, 银行未收", "300.00", "40.00", "1260.00",
                             "银行科目：100201(工商银行)"})
        EXPECT_TRUE(Has(detail, want)) << want << "\n"
                                       << detail;

    // The journal's opening balance 900: E 1160 against B 1000 + 300 - 40;
    // the table says "不平衡", prints that cell empty, and the detail still
    // shows both adjusted balances.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL(("UPDATE RecpEnter SET mMoney = 900 WHERE byBegin = 0 AND lCodeId = " +
                                          std::to_string(m_bank))
                                             .c_str()));
    // Only the table's script is replaced. The one for the detail is still registered and fills
    // its text anew when the detail is opened below.
    t::SetDialogScript(CBankRemainDlg::IDD, [&](CWnd* d) {
        auto* w = static_cast<CBankRemainDlg*>(d);
        EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(1, 3), 1160.0);
        EXPECT_EQ(w->m_vcf.GetTextRC(1, 5), CString("不平衡"));
        Png(d, "AdjustmentUnbalanced");
        table = cashiertest::PrintedText([&] { d->SendMessage(WM_COMMAND, ID_MXCMD_PRINT); }, "AdjustmentUnbalancedPrint");
        w->m_vcf.SetActiveCell(1, 1);
        d->SendMessage(WM_COMMAND, CBankRemainDlg::ID_DETAIL);
        d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
    });
    RunCashierWindow(CashierWindow::Adjustment);
    EXPECT_TRUE(Has(table, "1160.00")) << table;
    // In the sheet the cell holds the word for unbalanced, in the print it holds nothing. 1260.00
    // must be missing from the table but present in the detail, which shows 1160.00 and 1260.00
    // side by side.
    EXPECT_FALSE(Has(table, "不平衡")) << table;
    EXPECT_FALSE(Has(table, "1260.00")) << "no adjusted balance printed\n"
                                        << table;
    EXPECT_TRUE(Has(detail, "1160.00")) << detail;
    EXPECT_TRUE(Has(detail, "1260.00")) << detail;
}

TEST_P(ReconWindowTest, TheStatusQueryByKindWithTotalsAndItsFilter)
{
    CString e;
    // The setup is saved first, then the opening item is added, then the account is enabled with
    // the same balances. The item closes the gap between them: 993.00 + 7.00 = 1000.00.
    ASSERT_EQ(CReconStore::SaveSetup(m_bank, Day("2003-01-05"), Money(100000), Money(99300), true, e), EReconWrite::Ok);
    Line("2003-01-02", true, 700, "", "", kReconOpening);
    Enable(100000, 99300);
    const LONG a = Line("2003-01-07", true, 5000, "", "2");
    Line("2003-01-08", false, 2000);
    ASSERT_EQ(0, m_set.Year().ExecuteSQL(("UPDATE RecpBank SET byFlag = 1 WHERE lId = " + std::to_string(a)).c_str()));
    // The script reads this variable by reference and uses it as an index into its radio buttons:
    // 0 shows all rows, 1 the open ones, 2 the reconciled ones. Changing it before a query changes
    // what that query asks for.
    int kind = 0;
    t::SetDialogScript(CBankChoiceQueryDlg::IDD, [&](CWnd* d) {
        auto* c = static_cast<CBankChoiceDlg*>(d);
        for (int i = 0; i < c->m_comboAccount.GetCount(); ++i)
            if (c->m_comboAccount.GetItemData(i) == static_cast<DWORD_PTR>(m_bank))
                t::SelectItem(c->m_comboAccount.m_hWnd, i);
        const UINT radio[] = {CBankChoiceDlg::IDC_SHOWALL, CBankChoiceDlg::IDC_SHOWOPEN, CBankChoiceDlg::IDC_SHOWDONE};
        t::Click(::GetDlgItem(d->m_hWnd, radio[kind]));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunCashierWindow(CashierWindow::ReconStatus));
    auto* w = Opened<CBankCheckClearDlg>("查询银行勾对情况");
    ASSERT_NE(nullptr, w);
    ASSERT_EQ(w->m_rows.size(), 3u) << "the opening item and both lines";
    // The total stands in the row after the three lines. Debits are 7 + 50 = 57 and credits 20,
    // with the reconciled 50 counted in.
    EXPECT_EQ(w->m_vcf.GetTextRC(4, 1), CString("合计"));
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(4, 4), 57.0) << "with the opening item";
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(4, 5), 20.0);
    EXPECT_EQ(w->m_vcf.GetTextRC(2, 6), CString("〇"));
    Png(w, "StatusQuery");
    const std::string text = cashiertest::PrintedText([&] { w->SendMessage(WM_COMMAND, ID_MXCMD_PRINT); }, "StatusPrint");
    EXPECT_TRUE(Has(text, "科目：工商银行(100201)")) << text;
    EXPECT_TRUE(Has(text, "57.00")) << text;
    // The pattern wants 0.00 at the start or after white space, so that amounts such as 20.00 or
    // 50.00 do not match.
    EXPECT_FALSE(std::regex_search(text, std::regex("(^|\\s)0\\.00"))) << "zero cells print empty\n"
                                                                       << text;
    // A date-only filter keeps the rows of every method (the settlement
    // list starts on its empty entry) and the total row, which has no date.
    t::SetDialogScript(CBankCheckBillFilterDlg::IDD, [](CWnd* d) {
        ::SetWindowText(::GetDlgItem(d->m_hWnd, CBankCheckBillFilterDlg::IDC_FROM), "2003-01-07");
        // The opening item of 01-02 lies before the date and goes; the lines of 01-07 and 01-08
        // stay.
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w->SendMessage(WM_COMMAND, ID_MXCMD_FILTER);
    EXPECT_TRUE(w->m_vcf.GetRowHidden(1));
    EXPECT_FALSE(w->m_vcf.GetRowHidden(2)) << "method 2";
    EXPECT_FALSE(w->m_vcf.GetRowHidden(3)) << "no method";
    EXPECT_FALSE(w->m_vcf.GetRowHidden(4)) << "the total row";
    // A settlement filter: the total row has none and goes.
    t::SetDialogScript(CBankCheckBillFilterDlg::IDD, [](CWnd* d) {
        // The chosen entry is method 2, which only the line of 50 carries. The opening item and
        // the line of 20 were stored without a method.
        t::SelectItem(::GetDlgItem(d->m_hWnd, CBankCheckBillFilterDlg::IDC_SETTLE), 2);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w->SendMessage(WM_COMMAND, ID_MXCMD_FILTER);
    EXPECT_TRUE(w->m_vcf.GetRowHidden(1));
    EXPECT_FALSE(w->m_vcf.GetRowHidden(2));
    EXPECT_TRUE(w->m_vcf.GetRowHidden(3));
    EXPECT_TRUE(w->m_vcf.GetRowHidden(4)) << "the total row";
    // The open kind gives two rows, the opening item and the 20; the reconciled kind gives one,
    // the 50. The loop variable is the one the dialog script reads, so each pass asks for its own
    // kind.
    for (kind = 1; kind <= 2; ++kind) {
        w->SendMessage(WM_COMMAND, ID_MXCMD_QUERY);
        ASSERT_EQ(w->m_rows.size(), kind == 1 ? 2u : 1u) << kind;
        for (const CReconRow& r : w->m_rows)
            EXPECT_EQ(r.Reconciled(), kind == 2);
    }
    // Changing the tab opens no condition dialog. It keeps the last query's kind, the reconciled
    // rows, and the company side has none.
    w->SendMessage(WM_COMMAND, CBankCheckClearDlg::ID_JOURNALTAB);
    EXPECT_EQ(w->m_side, EReconSide::Enter);
    EXPECT_TRUE(w->m_rows.empty()) << "nothing of the company side is reconciled";
    // The loop above left the variable at 3, which is past the script's three radio buttons, so it
    // has to be set again before the next query.
    kind = 0;
    w->SendMessage(WM_COMMAND, ID_MXCMD_QUERY);
    ASSERT_EQ(w->m_rows.size(), 2u);
    const std::string journal =
        cashiertest::PrintedText([&] { w->SendMessage(WM_COMMAND, ID_MXCMD_PRINT); }, "StatusJournalPrint");
    for (const char* want : {"单位日计帐", "凭证号数", "收-0001", "300.00", "40.00", "合计"})
        EXPECT_TRUE(Has(journal, want)) << want << "\n"
                                        << journal;
    w->DestroyWindow();
}

TEST_P(ReconWindowTest, TheAuditListsOldItemsOfBothSidesAndPrintsThem)
{
    Enable();
    // Against the cut-off of 01-31 the first line is 30 days old and the second only 6. With a
    // limit of 20 days the audit lists the 11.00 and leaves out the 22.00.
    Line("2003-01-01", true, 1100);
    Line("2003-01-25", true, 2200);
    t::SetDialogScript(CBankAuditCondDlg::IDD, [](CWnd* d) {
        ::SetWindowText(::GetDlgItem(d->m_hWnd, CBankAuditCondDlg::IDC_CUTOFF), "2003-01-31");
        ::SetWindowText(::GetDlgItem(d->m_hWnd, CBankAuditCondDlg::IDC_DAYS), "20");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunCashierWindow(CashierWindow::LongOutstanding));
    auto* w = Opened<CBankNotExpressDlg>("长期未达帐审计");
    ASSERT_NE(nullptr, w);
    ASSERT_EQ(w->m_rows.size(), 1u);
    EXPECT_EQ(w->m_vcf.GetTextRC(1, 1), CString("100201(工商银行)"));
    Png(w, "AuditBank");
    const std::string bank = cashiertest::PrintedText([&] { w->SendMessage(WM_COMMAND, ID_MXCMD_PRINT); }, "AuditPrint");
    EXPECT_TRUE(Has(bank, "11.00")) << bank;
    EXPECT_FALSE(Has(bank, "22.00")) << bank;
    EXPECT_TRUE(Has(bank, "截止日期:2003-01-31")) << bank;
    // The column width is noted before the tab changes, because the other tab lays its own head
    // over the same sheet.
    const LONG accountWidth = w->m_vcf.GetColWidth(1);
    w->SendMessage(WM_COMMAND, CBankNotExpressDlg::ID_JOURNALTAB);
    EXPECT_EQ(w->m_vcf.GetColWidth(1), accountWidth) << "the widths put back before the new head";
    // Both vouchers pass the limit of 20 days by the cut-off: they are 26 and 25 days old.
    ASSERT_EQ(w->m_rows.size(), 2u) << "the 300 of 01-05 and the 40 of 01-06";
    // The fill reads the account's text once; both rows show it.
    for (LONG r : {1, 2})
        EXPECT_EQ(w->m_vcf.GetTextRC(r, 1), CString("100201(工商银行)")) << r;
    Png(w, "AuditJournal");
    const std::string journal = cashiertest::PrintedText([&] { w->SendMessage(WM_COMMAND, ID_MXCMD_PRINT); }, "AuditJournalPrint");
    for (const char* want : {"长期未达日记帐", "凭证号数", "付-0001", "40.00", "到截止日期未达天数超过 20天"})
        EXPECT_TRUE(Has(journal, want)) << want << "\n"
                                        << journal;
    // 50007: the company lines without a settlement method, any day.
    t::SetDialogScript(CBankCheckBillFindDlg::IDD, [this](CWnd* d) {
        ::SetWindowText(::GetDlgItem(d->m_hWnd, CBankCheckBillFindDlg::IDC_FROM), "");
        ::SetWindowText(::GetDlgItem(d->m_hWnd, CBankCheckBillFindDlg::IDC_TO), "");
        t::SelectItem(::GetDlgItem(d->m_hWnd, CBankCheckBillFindDlg::IDC_SETTLE), 0);
        Png(d, "AuditFind");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w->SendMessage(WM_COMMAND, ID_MXCMD_FIND);
    // The 300 voucher carries method 2, so the search for an empty method leaves the 40. Both date
    // fields were emptied so that no day limits the search.
    ASSERT_EQ(w->m_rows.size(), 1u);
    EXPECT_EQ(w->m_rows[0].mMoney.int64, Money(4000).int64);
    EXPECT_EQ(w->m_vcf.GetTextRC(1, 6), CString("贷")) << "in the tab's columns";

    // No cut-off: no date bound, the ages measured against today (the
    // clock's 2003-01-15).
    t::SetDialogScript(CBankAuditCondDlg::IDD, [this](CWnd* d) {
        ::SetWindowText(::GetDlgItem(d->m_hWnd, CBankAuditCondDlg::IDC_CUTOFF), "");
        ::SetWindowText(::GetDlgItem(d->m_hWnd, CBankAuditCondDlg::IDC_DAYS), "10");
        Png(d, "AuditConditions");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    // The window is still on the company tab, and the new conditions replace the search. The limit
    // itself counts: an age of 10 days passes a limit of 10.
    w->SendMessage(WM_COMMAND, ID_MXCMD_QUERY);
    ASSERT_EQ(w->m_rows.size(), 1u) << "the 300 of 01-05 is 10 days old, the 40 of 01-06 only 9";
    EXPECT_EQ(w->m_rows[0].mMoney.int64, Money(30000).int64);
    // The bank tab uses the same conditions: the line of 01-01 is 14 days old on the clock's day,
    // and 01-25 still lies ahead of it.
    w->SendMessage(WM_COMMAND, CBankNotExpressDlg::ID_BANKTAB);
    ASSERT_EQ(w->m_rows.size(), 1u) << "the line of 01-01; the one of 01-25 is not old yet";
    EXPECT_EQ(w->m_rows[0].mMoney.int64, Money(1100).int64);
    w->DestroyWindow();
}

// From the navigator (the real runners): each reconciliation command and
// the audit open their window; without right 63 (64 for the audit) nothing
// opens.
TEST_P(ReconWindowTest, TheNavigatorOpensEveryReconciliationWindow)
{
    Enable();
    // The casts bring the ids to one type, which the braced list needs for its element type to be
    // deduced.
    for (UINT idd : {UINT(CBankChoiceBeginDlg::IDD), UINT(CBankChoiceBillDlg::IDD), UINT(CBankChoiceReconDlg::IDD),
                     UINT(CBankChoiceQueryDlg::IDD)})
        ChooseBank(idd);
    t::SetDialogScript(CBankAuditCondDlg::IDD, [](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDOK)); });
    // A modal window is gone again when its command returns, so there is no title left to look
    // for. Its script counts the opening instead.
    int modal = 0;
    t::SetDialogScript(CBankRemainDlg::IDD, [&](CWnd* d) {
        ++modal;
        d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
    });
    t::SetDialogScript(CBankWriteOffDlg::IDD, [&](CWnd* d) {
        ++modal;
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    using Nav = CMqCwBankCashDlg;
    // The rights are numbered from 1 while the rights string is indexed from 0, so right 63 is
    // read at position 62. Entries without a caption are checked by the modal counter, the others
    // by their window title.
    const struct
    {
        UINT nCommand;
        int nRight;
        const char* caption;  // null: a modal window
    } commands[] = {
        {Nav::ID_CHECKBEGIN, 63, "银行对帐期初"},
        {Nav::ID_CHECKBILL, 63, "银行对帐单录入"},
        {Nav::ID_CHECKBANK, 63, "对帐"},
        {Nav::ID_CHECKREMAIN, 63, nullptr},
        {Nav::ID_CHECKCLEAR, 63, "查询银行勾对情况"},
        {Nav::ID_CHECKCHECK, 63, nullptr},
        {Nav::ID_NOTEXPRESS, 64, "长期未达帐审计"},
    };
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // Rights are checked outside the launcher's single-user mode.
    const char* mode = g_lpArgument;
    g_lpArgument = nullptr;
    // The navigator as MxErp's 出纳管理 reaches it: the module loaded by
    // name and its exported entry run.
    HMODULE lib = ::LoadLibrary("MxBankCash.dll");
    ASSERT_NE(nullptr, lib);
    // The export is reached by name, so the compiler does not check it: the name and the signature
    // in the cast have to match the module's entry.
    auto entry = reinterpret_cast<INT_PTR (*)()>(::GetProcAddress(lib, "MxRunBankCashNavigator"));
    ASSERT_NE(nullptr, entry);
    // The whole table is walked inside the navigator's modal loop. Each command runs twice, first
    // without its right, which must give one box and no window, then with it.
    t::SetDialogScript(Nav::IDD, [&](CWnd* d) {
        mx::ui::PumpMessages();
        for (const auto& c : commands) {
            SCOPED_TRACE(c.nCommand);
            const int before = modal;
            g_lpLogonUserInfo->lpszAuth[c.nRight - 1] = 'N';
            // An answer is queued for the refused attempt only. When the right is given back there
            // is none left, so a box on the second attempt fails the test.
            boxes.Push(IDOK);
            d->SendMessage(WM_COMMAND, c.nCommand);
            EXPECT_EQ(modal, before);
            if (c.caption) {
                EXPECT_EQ(nullptr, ::FindWindow(nullptr, c.caption));
            }
            g_lpLogonUserInfo->lpszAuth[c.nRight - 1] = 'Y';
            d->SendMessage(WM_COMMAND, c.nCommand);
            if (!c.caption) {
                EXPECT_EQ(modal, before + 1);
                continue;
            }
            const HWND w = ::FindWindow(nullptr, c.caption);
            ASSERT_NE(nullptr, w);
            EXPECT_TRUE(::IsWindowVisible(w));
            // The window is destroyed before the next command, so that a later search by title
            // cannot find one left over from here.
            CWnd::FromHandle(w)->DestroyWindow();
        }
        d->SendMessage(WM_COMMAND, Nav::ID_EXIT);
    });
    // The call returns when the script has sent the exit command. By then each of the seven
    // commands has been refused once, which the number of boxes confirms.
    EXPECT_EQ(IDOK, entry());
    g_lpArgument = mode;
    EXPECT_EQ(boxes.Boxes().size(), std::size(commands)) << "one refusal per command";
}

// A refused account leaves the last accepted choice in the members; the
// side comes from the chosen account's _BankCode row (none: debit).
TEST_P(ReconWindowTest, TheAccountChoiceKeepsItsLastAcceptedChoice)
{
    Enable();
    CString e;
    ASSERT_EQ(CReconStore::SetDirection(m_bank, false, e), EReconWrite::InUse) << "enabled: the side stays";
    // The store has just refused to change the side of an enabled account, so the credit side is
    // written by SQL.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL(("UPDATE _BankCode SET bStmDebit = 0 WHERE lCodeId = " + std::to_string(m_bank)).c_str()));
    const LONG usd = std::atoi(Cell("SELECT lId FROM Code WHERE sCode = '100202'").c_str());
    // One dialog object is run three times, so that what a choice left in its members is still
    // there when the next run starts.
    CBankChoiceBillDlg dlg;
    // Read by the script at each run: 0 picks the enabled account, 1 picks 100202, which is not
    // enabled. In the second case OK is refused and the dialog stays open, so the script has to
    // cancel it.
    int pick = 0;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    t::SetDialogScript(CBankChoiceBillDlg::IDD, [&](CWnd* d) {
        auto* c = static_cast<CBankChoiceDlg*>(d);
        const LONG want = pick == 0 ? m_bank : usd;
        for (int i = 0; i < c->m_comboAccount.GetCount(); ++i)
            if (c->m_comboAccount.GetItemData(i) == static_cast<DWORD_PTR>(want))
                t::SelectItem(c->m_comboAccount.m_hWnd, i);
        if (pick == 1)
            boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        if (pick == 1)
            t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(dlg.m_lCodeId, m_bank);
    EXPECT_EQ(dlg.m_bBankDebit, 0) << "the account's credit side";
    pick = 1;
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString("此银行科目尚未启用"));
    // The members are taken over only from an accepted choice. After the refusal and the cancel
    // they still name the account of the first run.
    EXPECT_EQ(dlg.m_lCodeId, m_bank) << "the refused account is not taken";
    EXPECT_EQ(dlg.m_strAccount, CString("工商银行(100201)"));

    // Without a _BankCode row the statement is on the debit side, whatever
    // the previous choice said.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL(("DELETE FROM _BankCode WHERE lCodeId = " + std::to_string(m_bank)).c_str()));
    pick = 0;
    // The account is still accepted, so being enabled does not hang on the deleted row. The side
    // was 0 after the first run, so the 1 shows that it is set anew and not carried over.
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(dlg.m_bBankDebit, 1);
}

TEST_P(ReconWindowTest, TheWriteOffAsksTwiceAndWritesOnlyOnYes)
{
    Enable();
    const LONG s = Line("2003-01-05", true, 30000);
    BYTE flag = 0;
    CString e;
    // Writing off concerns reconciled rows, so the statement line is ticked first. Tick sets the
    // mark of an open row and would take it away if called again.
    ASSERT_EQ(CReconStore::Tick(EReconSide::Bank, s, flag, e), EReconWrite::Ok);
    ChooseBank(CBankWriteOffDlg::IDD);
    {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // Two runs share three answers: the first run stops at No to the first question, the
        // second gets Yes and then No. Neither may write anything.
        boxes.Push(IDNO);
        RunCashierWindow(CashierWindow::WriteOff);
        boxes.Push(IDYES);
        boxes.Push(IDNO);
        RunCashierWindow(CashierWindow::WriteOff);
    }
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpBank WHERE bDelete <> 0"), "0");
    // One of the two company lines taken over by enabling is ticked as well, so that each table
    // has one row to write off and others that must stay.
    const LONG enter = std::atoi(Cell("SELECT MIN(lId) FROM RecpEnter WHERE byBegin = 2").c_str());
    ASSERT_EQ(CReconStore::Tick(EReconSide::Enter, enter, flag, e), EReconWrite::Ok);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    {
        // A write that fails writes nothing and is told.
        const std::string before = basetest::TableRows(m_set, {"RecpBank", "RecpEnter"});
        // Two answers confirm the write-off and the third closes the message about the failure.
        boxes.Push(IDYES);
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        CMqCwTrans::FailStatement(1);
        RunCashierWindow(CashierWindow::WriteOff);
        CMqCwTrans::FailStatement(0);
        ASSERT_EQ(boxes.Boxes().size(), 3u);
        EXPECT_FALSE(boxes.Boxes()[2].text.IsEmpty());
        EXPECT_EQ(basetest::TableRows(m_set, {"RecpBank", "RecpEnter"}), before);
    }
    boxes.Push(IDYES);
    boxes.Push(IDYES);
    RunCashierWindow(CashierWindow::WriteOff);
    // Three boxes of the failed run and the two questions of this one make five.
    EXPECT_EQ(boxes.Boxes().size(), 5u) << "no message after a write that worked";
    // The ticked row of each table is marked in bDelete and stays stored. The counts of 1 show
    // that rows without a mark were left alone.
    EXPECT_EQ(Cell("SELECT bDelete FROM RecpBank WHERE lId = " + std::to_string(s)), "1");
    EXPECT_EQ(Cell("SELECT bDelete FROM RecpEnter WHERE lId = " + std::to_string(enter)), "1");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpBank WHERE bDelete <> 0"), "1");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpEnter WHERE bDelete <> 0"), "1");
}

TEST_P(ReconWindowTest, TheOpeningSetupEnablesOnlyBalancedAndItsListsKeepTheirLimits)
{
    ChooseBank(CBankChoiceBeginDlg::IDD);
    ASSERT_EQ(IDOK, RunCashierWindow(CashierWindow::ReconOpening));
    auto* w = Opened<CBankCheckBeginDlg>("银行对帐期初");
    ASSERT_NE(nullptr, w);
    ASSERT_EQ(w->CodeId(), m_bank);
    using O = CBankCheckBeginDlg;
    const auto text = [&](UINT id) {
        CString s;
        w->GetDlgItemText(static_cast<int>(id), s);
        return s;
    };
    EXPECT_EQ(text(O::IDC_DIRECTION), CString("对帐单余额方向为借方")) << "no _BankCode row: the debit side";
    EXPECT_FALSE(w->m_bEnabled);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });

    // Credit side: a bank debit item of 100 is money the bank paid.
    boxes.Push(IDYES);
    // Changing the side asks first, hence the queued Yes.
    w->SendMessage(WM_COMMAND, O::ID_DIRECTION);
    EXPECT_EQ(text(O::IDC_DIRECTION), CString("对帐单余额方向为贷方"));
    using I = CBankCheckItemDlg;
    const auto type = [](CWnd* d, UINT id, const char* t) { ::SetWindowText(::GetDlgItem(d->m_hWnd, id), t); };
    // The start date is set before the item list is opened, because the item dialog measures its
    // dates against it.
    w->SetDlgItemText(O::IDC_START, "2003-01-05");
    // This dialog is opened from the item list, which in turn is opened from the setup window. The
    // day after the start is refused; for the second OK only the date is typed again and the
    // amount of 100 stays in its field.
    t::SetDialogScript(CBankCheckBankItemDlg::IDD, [&](CWnd* d) {
        type(d, I::IDC_DATE, "2003-01-06");  // after the start date
        type(d, I::IDC_MONEY, "100");
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        type(d, I::IDC_DATE, "2003-01-05");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    t::SetDialogScript(CBankCheckBeginBankDlg::IDD, [&](CWnd* d) {
        auto* l = static_cast<CBankCheckBeginListDlg*>(d);
        EXPECT_TRUE(l->m_vcf.GetRowHidden(1));
        EXPECT_FALSE(l->IsCommandEnabled(ID_MXCMD_MODIFY));
        d->SendMessage(WM_COMMAND, ID_MXCMD_ADD);
        EXPECT_EQ(l->m_rows.size(), 1u);
        EXPECT_TRUE(l->IsCommandEnabled(ID_MXCMD_MODIFY));
        // Heading drags only while the pointer is right of x 37 and below y 30.
        CWnd* view = mx::ui::GetControlWindow(l->m_vcf.m_hWnd);
        ASSERT_NE(nullptr, view);
        // The points lie right on the limits: x 37 and y 30 are still refused, x 38 with y 31 is
        // the first pair allowed.
        for (const auto& [x, y, allowed] : {std::tuple{60, 60, true}, std::tuple{37, 60, false}, std::tuple{60, 30, false},
                                            std::tuple{38, 31, true}}) {
            t::MouseMoveTo(view->m_hWnd, x, y);
            EXPECT_EQ(allowed, !!l->m_vcf.GetAllowSelections()) << x << "," << y;
        }
        Png(d, "OpeningBankItems");
        // Filtered away, the item is printed all the same: the item lists
        // print every row.
        t::SetDialogScript(CBankCheckBillFilterDlg::IDD, [](CWnd* f) {
            ::SetWindowText(::GetDlgItem(f->m_hWnd, CBankCheckBillFilterDlg::IDC_FROM), "2003-01-06");
            t::Click(::GetDlgItem(f->m_hWnd, IDOK));
        });
        d->SendMessage(WM_COMMAND, ID_MXCMD_FILTER);
        EXPECT_TRUE(l->m_vcf.GetRowHidden(1));
        const std::string printed = cashiertest::PrintedText([&] { d->SendMessage(WM_COMMAND, ID_MXCMD_PRINT); }, "OpeningBankItemsPrint");
        EXPECT_TRUE(Has(printed, "100.00")) << printed;
        d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
    });
    // Sent as the button itself would send it. The list is modal, so its script and the item
    // dialog's have run through before the sums below are read.
    w->SendMessage(WM_COMMAND, MAKEWPARAM(O::IDC_BANKITEMS, BN_CLICKED), 0);
    ASSERT_GE(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes().back().text, CString("不能超过启用日期"));
    EXPECT_EQ(text(O::IDC_BANKPAID), CString("100.00"));
    EXPECT_EQ(text(O::IDC_BANKRECV), CString("0.00"));
    // The company balance starts from the books' opening: read with its separators.
    const auto amount = [&](UINT id) {
        // atof stops at a comma and would read 1,100.00 as 1, so the separators are taken out
        // first.
        CString s = text(id);
        s.Remove(',');
        return std::atof(s);
    };
    // Kept to measure the effect of the side. As money paid, the item lowers the company's
    // adjusted balance by 100; as money received it raises it by 100, so the two differ by 200
    // whatever the books' opening is.
    const double creditAdjusted = amount(O::IDC_ENTERADJ);
    boxes.Push(IDYES);
    w->SendMessage(WM_COMMAND, O::ID_DIRECTION);
    EXPECT_EQ(text(O::IDC_BANKRECV), CString("100.00"));
    EXPECT_DOUBLE_EQ(amount(O::IDC_ENTERADJ) - creditAdjusted, 200.0);

    // 1,000.00 + 100 against 1,100.01 refused and nothing written; 1,100.00 enabled.
    w->SetDlgItemText(O::IDC_ENTERBALANCE, "1000");
    w->SetDlgItemText(O::IDC_BANKBALANCE, "1100.01");
    // All three tables are kept as they are now and serve as the yardstick for both the refused
    // and the failed attempt to enable.
    const std::string before = basetest::TableRows(m_set, {"RecpBank", "RecpEnter", "_BankCode"});
    boxes.Push(IDOK);
    w->SendMessage(WM_COMMAND, O::ID_ENABLE);
    EXPECT_EQ(boxes.Boxes().back().text, CString("调整后余额不平,不能启用"));
    EXPECT_EQ(before, basetest::TableRows(m_set, {"RecpBank", "RecpEnter", "_BankCode"}));
    EXPECT_FALSE(w->m_bEnabled);
    w->SetDlgItemText(O::IDC_BANKBALANCE, "1100");
    {
        // A write that fails is told; nothing is stored and the state stays.
        boxes.Push(IDOK);
        // Boxes counts what has been shown, not what is queued, so the answer just pushed is not
        // in this number yet.
        const size_t told = boxes.Boxes().size();
        CMqCwTrans::FailStatement(1);
        w->SendMessage(WM_COMMAND, O::ID_ENABLE);
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(boxes.Boxes().size(), told + 1);
        EXPECT_EQ(before, basetest::TableRows(m_set, {"RecpBank", "RecpEnter", "_BankCode"}));
        EXPECT_FALSE(w->m_bEnabled);
        EXPECT_TRUE(w->IsCommandEnabled(O::ID_ENABLE));
        EXPECT_FALSE(w->IsCommandEnabled(O::ID_DISABLE));
    }
    // No answer is queued: enabling a balanced setup is silent, and any box here fails the test.
    w->SendMessage(WM_COMMAND, O::ID_ENABLE);
    EXPECT_TRUE(w->m_bEnabled);
    // The adjusted balances read as money, thousands apart.
    EXPECT_EQ(text(O::IDC_ENTERADJ), CString("1,100.00"));
    EXPECT_EQ(text(O::IDC_BANKADJ), CString("1,100.00"));
    EXPECT_FALSE(w->IsCommandEnabled(O::ID_ENABLE));
    EXPECT_TRUE(w->IsCommandEnabled(O::ID_DISABLE));
    // Enabling takes both vouchers over from the journal and sets sNoteMethod of the opening row
    // to Y. Disabling reverses both: the rows go and the flag reads N.
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpEnter WHERE byBegin = 2"), "2");
    EXPECT_EQ(Cell("SELECT sNoteMethod FROM RecpBank WHERE byBegin = 0"), "Y");

    // Disable: refused while a row is reconciled; then the taken-over rows
    // go and the state follows the store; enabled again afterwards.
    const LONG taken = std::atoi(Cell("SELECT MIN(lId) FROM RecpEnter WHERE byBegin = 2").c_str());
    BYTE flag = 0;
    CString e;
    ASSERT_EQ(CReconStore::Tick(EReconSide::Enter, taken, flag, e), EReconWrite::Ok);
    boxes.Push(IDOK);
    w->SendMessage(WM_COMMAND, O::ID_DISABLE);
    EXPECT_EQ(boxes.Boxes().back().text, CString("已经对帐,不能反启用"));
    EXPECT_TRUE(w->m_bEnabled);
    // The same call as before takes the tick away again, so nothing stands in the way of
    // disabling.
    ASSERT_EQ(CReconStore::Tick(EReconSide::Enter, taken, flag, e), EReconWrite::Ok);
    w->SendMessage(WM_COMMAND, O::ID_DISABLE);
    EXPECT_FALSE(w->m_bEnabled);
    EXPECT_TRUE(w->IsCommandEnabled(O::ID_ENABLE));
    EXPECT_FALSE(w->IsCommandEnabled(O::ID_DISABLE));
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpEnter WHERE byBegin = 2"), "0");
    EXPECT_EQ(Cell("SELECT sNoteMethod FROM RecpBank WHERE byBegin = 0"), "N");
    // The fields still hold the balanced amounts from before, and the vouchers are taken over a
    // second time without doubling.
    w->SendMessage(WM_COMMAND, O::ID_ENABLE);
    ASSERT_TRUE(w->m_bEnabled);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpEnter WHERE byBegin = 2"), "2");
    Png(w, "OpeningSetup");
    const std::string printed = cashiertest::PrintedText([&] { w->SendMessage(WM_COMMAND, ID_MXCMD_PRINT); }, "OpeningPrint");
    EXPECT_TRUE(Has(printed, "启用日期: 2003-01-05")) << printed;
    EXPECT_TRUE(Has(printed, "1100.00")) << printed;

    // Enabled: the company list refuses changes; closing writes nothing.
    t::SetDialogScript(CBankCheckBeginEnterDlg::IDD, [&](CWnd* d) {
        auto* l = static_cast<CBankCheckBeginListDlg*>(d);
        EXPECT_FALSE(l->IsCommandEnabled(ID_MXCMD_ADD));
        const std::string items = cashiertest::PrintedText([&] { d->SendMessage(WM_COMMAND, ID_MXCMD_PRINT); }, "OpeningEnterItemsPrint");
        EXPECT_TRUE(Has(items, "日记帐期初")) << items;
        EXPECT_TRUE(Has(items, "凭证日期")) << items;
        d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
    });
    w->SendMessage(WM_COMMAND, MAKEWPARAM(O::IDC_ENTERITEMS, BN_CLICKED), 0);
    const std::string enabled = basetest::TableRows(m_set, {"RecpBank", "RecpEnter", "_BankCode"});
    // The handle is kept because closing may destroy the window and its object, after which the
    // pointer must not be used.
    const HWND h = w->m_hWnd;
    w->SendMessage(WM_SYSCOMMAND, SC_CLOSE);  // the close box
    EXPECT_EQ(enabled, basetest::TableRows(m_set, {"RecpBank", "RecpEnter", "_BankCode"}));
    mx::ui::PumpMessages();
    if (::IsWindow(h))
        CWnd::FromHandle(h)->DestroyWindow();
}

// The close box (as the title bar sends it) of a setup not enabled stores
// it, once its start date parses; a bad date keeps the window open.
TEST_P(ReconWindowTest, TheOpeningSetupStoresANotEnabledSetupWhenClosed)
{
    ChooseBank(CBankChoiceBeginDlg::IDD);
    ASSERT_EQ(IDOK, RunCashierWindow(CashierWindow::ReconOpening));
    auto* w = Opened<CBankCheckBeginDlg>("银行对帐期初");
    ASSERT_NE(nullptr, w);
    using O = CBankCheckBeginDlg;
    const HWND h = w->m_hWnd;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // There is no 30 February, so the date cannot be parsed and closing has to stop before
    // anything is written.
    w->SetDlgItemText(O::IDC_START, "2003-02-30");
    w->SetDlgItemText(O::IDC_ENTERBALANCE, "900");
    w->SetDlgItemText(O::IDC_BANKBALANCE, "1000.5");
    boxes.Push(IDOK);
    w->SendMessage(WM_SYSCOMMAND, SC_CLOSE);  // the close box
    mx::ui::PumpMessages();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString("启用日期非法"));
    ASSERT_TRUE(::IsWindow(h)) << "stays open";
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpBank"), "0");
    w->SetDlgItemText(O::IDC_START, "2003-01-05");
    w->SendMessage(WM_SYSCOMMAND, SC_CLOSE);  // the close box
    // The window's end is awaited by handling the waiting messages before its handle is tested.
    mx::ui::PumpMessages();
    EXPECT_FALSE(::IsWindow(h));
    const std::string id = std::to_string(m_bank);
    // Closing stores the setup without enabling it: the flag is N, both balances and the start
    // date are written, and no voucher is taken over. The side is stored as debit though it was
    // not changed here.
    EXPECT_EQ(Cell("SELECT sNoteMethod FROM RecpBank WHERE byBegin = 0 AND lCodeId = " + id), "N");
    EXPECT_EQ(Cell("SELECT mMoney FROM RecpBank WHERE byBegin = 0 AND lCodeId = " + id).substr(0, 7), "1000.50");
    EXPECT_EQ(Cell("SELECT mMoney FROM RecpEnter WHERE byBegin = 0 AND lCodeId = " + id).substr(0, 6), "900.00");
    EXPECT_EQ(Cell("SELECT dtDate FROM RecpBank WHERE byBegin = 0 AND lCodeId = " + id).substr(0, 10), "2003-01-05");
    EXPECT_EQ(Cell("SELECT bStmDebit FROM _BankCode WHERE lCodeId = " + id), "1");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpEnter WHERE byBegin = 2"), "0") << "nothing taken over";
}

// An account whose company balance was never stored shows the journal's
// opening as the books hold it (its opening lines, by plain SQL) and stores
// it on closing; a stored balance is shown as stored.
TEST_P(ReconWindowTest, TheCompanyBalanceStartsFromTheBooksOpening)
{
    ASSERT_TRUE(m_set.AddOpeningBalance("100201", "200000"));
    const std::string id = std::to_string(m_bank);
    // The expected value is worked out apart from the program: the account's lines of period 0,
    // debits added and credits taken off.
    const std::string opening = Cell("SELECT SUM(CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE -s.mMoney END) FROM RegSub s "
                                     "JOIN RegMain m ON m.lTieId = s.lTieId WHERE m.byPeroid = 0 AND s.lCodeId = " +
                                     id);
    // Amounts are rounded to whole cents and compared as integers, so that the way through
    // floating point leaves no difference. 20000000 cents are the 200000 added above; the account
    // may hold more opening lines.
    const long long cents = std::llround(std::atof(opening.c_str()) * 100);
    ASSERT_GE(cents, 20000000);
    using O = CBankCheckBeginDlg;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const auto open = [&] {
        ChooseBank(CBankChoiceBeginDlg::IDD);
        EXPECT_EQ(IDOK, RunCashierWindow(CashierWindow::ReconOpening));
        return Opened<CBankCheckBeginDlg>("银行对帐期初");
    };
    const auto shown = [](CWnd* w, UINT id) {
        CString s;
        w->GetDlgItemText(static_cast<int>(id), s);
        s.Remove(',');
        return std::llround(std::atof(s) * 100);
    };
    auto* w = open();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(cents, shown(w, O::IDC_ENTERBALANCE));
    EXPECT_EQ(cents, shown(w, O::IDC_ENTERADJ)) << "no items: the adjusted balance is the opening";
    Png(w, "OpeningFromTheBooks");
    // A close without a valid start date would be refused, so the date is filled in to let the
    // shown balance be stored.
    w->SetDlgItemText(O::IDC_START, "2003-01-05");
    w->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    mx::ui::PumpMessages();
    EXPECT_EQ(cents, std::llround(std::atof(Cell("SELECT mMoney FROM RecpEnter WHERE byBegin = 0 AND lCodeId = " + id).c_str()) * 100));

    // The stored balance is set to something other than the books' opening, so that the next
    // opening of the window tells the two sources apart: 900.00 must show as 90000 cents.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL(("UPDATE RecpEnter SET mMoney = 900 WHERE byBegin = 0 AND lCodeId = " + id).c_str()));
    w = open();
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(90000, shown(w, O::IDC_ENTERBALANCE)) << "a stored balance stays as stored";
    w->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    mx::ui::PumpMessages();
    // Neither window may have asked or complained, including the second close, where no field was
    // typed into.
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_P(ReconWindowTest, TheCompanyItemDialogRefusesDatesAfterTheStart)
{
    // The dialog runs on its own with the start date given, without the setup window around it.
    CBankCheckEnterItemDlg dlg(true, Day("2003-01-05"));
    using I = CBankCheckItemDlg;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    t::SetDialogScript(CBankCheckEnterItemDlg::IDD, [&](CWnd* d) {
        const auto type = [&](UINT id, const char* text) { ::SetWindowText(::GetDlgItem(d->m_hWnd, id), text); };
        // The item's date is the start day itself, which is still allowed. The note's date lies a
        // day later and is the one refused.
        type(I::IDC_DATE, "2003-01-05");
        type(I::IDC_NOTEDATE, "2003-01-06");
        type(I::IDC_MONEY, "12.5");
        Png(d, "OpeningEnterItem");
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        type(I::IDC_NOTEDATE, "2003-01-04");
        // A settlement method that does not exist is refused; one that does is taken.
        type(I::IDC_SETTLE, "9");
        // The unknown method is refused only now that both dates are in order. Three OK clicks
        // thus give two boxes, and the third closes the dialog.
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        type(I::IDC_SETTLE, "2");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString("票据日期不能超过启用日期"));
    EXPECT_EQ(boxes.Boxes()[1].text, CString("该结算方式已经被修改或删除!"));
    EXPECT_EQ(dlg.m_row.strSettle, CString("2"));
    // 12.5 is 1250 cents, held as 125000 in the fixed point. The row also keeps the corrected note
    // date and not the refused one.
    EXPECT_EQ(dlg.m_row.mMoney.int64, Money(1250).int64);
    EXPECT_EQ(COleDateTime(dlg.m_row.dtNote).Format("%Y-%m-%d"), CString("2003-01-04"));
}

// The tests above are parameterised and run only through this instantiation, which gives them
// their engines.
DBTEST_ENGINES(ReconWindowTest);

}  // namespace
