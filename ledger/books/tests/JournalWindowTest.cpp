// Drives the journal window and its conditions headless on both engines: the
// query dialog through its controls (journal accounts only, an impossible
// date refused, choices remembered, a cancel forgotten), the sheet by month
// and by day against the journal's figures (labels 月初余额 and 昨日余额,
// every 本日合计), the formats switching columns without a new read, Enter
// and Escape keeping it, 退出 hiding it, the voucher and general-ledger
// drill-downs, a PNG by day, and the print of every format read back from
// its PDF beside the preview.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProgressWatch.h"
#include "BookFixture.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "CertificInQuiryDlg.h"
#include "CommonDialogs.h"
#include "JournalDJournalDlg.h"
#include "JournalDQueryDlg.h"
#include "SmallPickers.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "Preview.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "SumupDSumupDlg.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using JournalWindowQ = CJournalDQueryDlg;
using JournalWindowW = CJournalDJournalDlg;
using bookstest::CBookFixture;

// The query dialog runs inside the call that opens the window, so each test installs a script for
// it first and the script plays the user. The tests then read the sheet, combos and globals of the
// window that call hands back.
class JournalWindowTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        m_fixture.WithJournalBook();
    }
    // Scripts go first, because many hold references to locals of the test that has just ended.
    // The windows go before the base class takes down the set they were opened on.
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        for (JournalWindowW* w : m_windows)
            if (::IsWindow(w->m_hWnd))
                w->DestroyWindow();
        // The drill-down windows are reached through globals and are not in m_windows, so they are
        // destroyed here by name.
        for (CWnd* w : {static_cast<CWnd*>(CGlobalsDebtNote::g_pSumupDSumupDlg),
                        static_cast<CWnd*>(CGlobalsCertific::g_pCertificInQuiryDlg)})
            if (w && ::IsWindow(w->m_hWnd))
                w->DestroyWindow();
        bookstest::CBookSetTest::TearDownSet();
    }
    static std::string EditText(CWnd* d, int id)
    {
        char buf[64] = {};
        ::GetWindowText(::GetDlgItem(d->m_hWnd, id), buf, sizeof buf);
        return buf;
    }
    // Entries start with the account code, so a match must sit at position 0. A code that begins
    // other codes gives the first entry in list order: 2241 finds the parent because it stands
    // before 224101. Returns -1 when nothing matches.
    static int Find(CComboBox& combo, const char* prefix)
    {
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString s;
            combo.GetLBText(i, s);
            if (s.Find(prefix) == 0)
                return i;
        }
        return -1;
    }
    // The conditions as a user gives them: the account, by month (month) or
    // by day (date text), the unposted box.
    static void Answer(CWnd* d, const char* code, int month, const char* date, bool unposted)
    {
        auto* q = static_cast<JournalWindowQ*>(d);
        const int i = Find(q->m_comboSubject, code);
        ASSERT_GE(i, 0) << code;
        t::SelectItem(q->m_comboSubject.m_hWnd, i);
        if (date) {
            // The mode is chosen before the field is filled, because the date is disabled while
            // the dialog is set to by month, and the month while it is set to by day.
            t::Click(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_BYDAY));
            t::TypeText(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_DATE), date);
        } else {
            t::Click(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_BYMONTH));
            // The list counts from 0, so February (2) is entry 1.
            t::SelectItem(q->m_comboMonth.m_hWnd, month - 1);
        }
        // The dialog comes up with the choices accepted last time, so the box is clicked only when
        // its state differs; a blind click could untick it.
        if ((::SendMessage(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_UNREG), BM_GETCHECK, 0, 0) == BST_CHECKED) != unposted)
            t::Click(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_UNREG));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    }
    JournalWindowW* Open(const char* code, int month, const char* date, bool unposted)
    {
        // The script is in place before the window is opened, and it captures by value, so it does
        // not depend on the arguments of this call staying alive.
        t::SetDialogScript(JournalWindowQ::IDD, [=](CWnd* d) { Answer(d, code, month, date, unposted); });
        JournalWindowW* w = nullptr;
        // w stays null when no window comes of it, which is why callers assert on the result
        // before using it.
        EXPECT_EQ(IDOK, OpenBookWindow<JournalWindowW>(JournalWindowW::IDD, nullptr, g_pDlgWnd, &w));
        if (w)
            m_windows.push_back(w);
        return w;
    }
    // The sheet's rows equal the journal's figures, cell by cell.
    static void ExpectSheetIsTheFigures(JournalWindowW* w)
    {
        // Two head rows come first, so figure i stands in sheet row 3 + i and the last row is 2
        // plus the number of figures; an empty journal ends at row 2.
        ASSERT_EQ(w->m_nLastRow, 2 + static_cast<int>(w->m_journal.rows.size()));
        for (size_t i = 0; i < w->m_journal.rows.size(); ++i) {
            const mx::books::CJournalRow& r = w->m_journal.rows[i];
            const LONG row = static_cast<LONG>(3 + i);
            EXPECT_STREQ(w->m_vcf.GetTextRC(row, JournalWindowW::kColDate).GetString(), r.strDate.GetString()) << row;
            EXPECT_STREQ(w->m_vcf.GetTextRC(row, JournalWindowW::kColSummary).GetString(), r.strSummary.GetString()) << row;
            EXPECT_STREQ(w->m_vcf.GetTextRC(row, JournalWindowW::kColDirection).GetString(), r.strDirection.GetString()) << row;
            // Money is the third column of the debit and of the credit group, hence the + 2. The
            // sheet holds plain amounts and the figures ten-thousandths: 12000000 must show as
            // 1200.0.
            EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(row, JournalWindowW::kColDebit + 2), r.debit.mMoney.int64 / 10000.0) << row;
            EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(row, JournalWindowW::kColCredit + 2), r.credit.mMoney.int64 / 10000.0) << row;
            EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(row, JournalWindowW::kColBalance), r.balance.mMoney.int64 / 10000.0) << row;
            EXPECT_NEAR(w->m_vcf.GetNumberRC(row, JournalWindowW::kColBalQty), r.balance.dAmt, 1e-9) << row;
            EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(row, JournalWindowW::kColBalFgn), r.balance.mFgn.int64 / 10000.0) << row;
            // The flag is compared on voucher lines only, since an opening or a total belongs to
            // no single voucher.
            if (r.kind == mx::books::EBookRow::Line) {
                EXPECT_EQ(w->m_vcf.GetNumberRC(row, JournalWindowW::kColUnposted), r.bUnposted ? 1 : 0) << row;
            }
        }
    }
    // The windows opened by a test, destroyed in TearDownSet. A test that opens one without Open
    // has to add it itself.
    std::vector<JournalWindowW*> m_windows;
};

TEST_P(JournalWindowTest, QueryDialogRefusesABadDateRemembersChoicesAndForgetsACancel)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::vector<std::string> accounts;
    int tries = 0;
    t::SetDialogScript(JournalWindowQ::IDD, [&](CWnd* d) {
        auto* q = static_cast<JournalWindowQ*>(d);
        for (int i = 0; i < q->m_comboSubject.GetCount(); ++i) {
            CString s;
            q->m_comboSubject.GetLBText(i, s);
            accounts.push_back(s.GetString());
        }
        // The first opening: by month, the business period, the business date.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_DATE)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_MONTH)));
        // The answer is queued before the click that raises the box, because the click does not
        // return until the box has been answered.
        boxes.Push(IDOK);
        const int i = Find(q->m_comboSubject, "140503");
        t::SelectItem(q->m_comboSubject.m_hWnd, i);
        t::Click(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_BYDAY));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_DATE)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_MONTH)));
        // Well formed, but there is no month 13, so the refusal must come from checking the date
        // and not just its shape.
        t::TypeText(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_DATE), "2003-13-01");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        // Counts the runs of this script. One run in the end shows that the refusal left the same
        // dialog open instead of starting a new one.
        ++tries;
        // Still open: a real date and the unposted box.
        EXPECT_TRUE(::IsWindow(d->m_hWnd));
        t::TypeText(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_DATE), "2003-02-10");
        t::Click(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_UNREG));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    // The navigator's 日记帐 runs the registered window.
    ASSERT_NE(FindBookWindow(BookWindow::Daily), nullptr);
    JournalWindowW* w = nullptr;
    ASSERT_EQ(IDOK, OpenBookWindow<JournalWindowW>(JournalWindowW::IDD, nullptr, g_pDlgWnd, &w));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text.GetString(), "请输入合法的日期");
    EXPECT_EQ(tries, 1);
    // Journal accounts only: marked R, no cash or bank account.
    std::vector<std::string> codes;
    // An entry is the code, a space and the name, so the text up to the first space is the code.
    // The comparison below also fixes the order of the list.
    for (const std::string& a : accounts)
        codes.push_back(a.substr(0, a.find(' ')));
    EXPECT_EQ(codes, (std::vector<std::string>{"140501", "140503", "2241", "224101", "224102", "4001"}));
    ASSERT_NE(w, nullptr);
    m_windows.push_back(w);
    ASSERT_NE(w->m_pQueryDlg, nullptr);
    // Mode 1 is by day. These checks read the dialog object the window keeps, after the dialog
    // itself has closed.
    EXPECT_EQ(w->m_pQueryDlg->m_nQueryMode, 1);
    EXPECT_EQ(w->m_pQueryDlg->m_dtDate.GetDay(), 10);
    EXPECT_TRUE(w->m_pQueryDlg->m_bIncludeUnposted);
    EXPECT_STREQ(w->CurrentCode().GetString(), "140503");
    EXPECT_STREQ(w->m_strPeriod.GetString(), "2003.02.10");

    // The next opening shows the accepted choices; a cancel after changing
    // everything changes nothing accepted.
    t::SetDialogScript(JournalWindowQ::IDD, [&](CWnd* d) {
        auto* q = static_cast<JournalWindowQ*>(d);
        EXPECT_EQ(::SendMessage(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_BYDAY), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(::SendMessage(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_UNREG), BM_GETCHECK, 0, 0), BST_CHECKED);
        CString date;
        ::GetWindowText(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_DATE), date.GetBuffer(32), 32);
        // The text was written straight into the string's buffer, so its length has to be worked
        // out again before the string is used.
        date.ReleaseBuffer();
        EXPECT_STREQ(date.GetString(), "2003-02-10");
        EXPECT_EQ(q->m_comboSubject.GetCurSel(), Find(q->m_comboSubject, "140503"));
        // The DATE button: a cancelled pick keeps the text, a pick replaces it.
        JournalWindowQ::SetDatePicker([](CWnd*, COleDateTime&) { return false; });
        t::Click(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_DATEBTN));
        EXPECT_STREQ(EditText(d, JournalWindowQ::IDC_DATE).c_str(), "2003-02-10");
        JournalWindowQ::SetDatePicker([](CWnd*, COleDateTime& when) {
            when = COleDateTime(2003, 3, 15, 0, 0, 0);
            return true;
        });
        t::Click(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_DATEBTN));
        // The picker is a static hook. Null puts the default calendar back, which the next step
        // needs and which keeps this pick out of later dialogs.
        JournalWindowQ::SetDatePicker(nullptr);
        EXPECT_STREQ(EditText(d, JournalWindowQ::IDC_DATE).c_str(), "2003-03-15");
        // By default the button opens the calendar; cancelled, the date stays.
        bool calendar = false;
        t::SetDialogScript(CDlgMscal::IDD, [&](CWnd* c) {
            calendar = true;
            c->SendMessage(WM_COMMAND, IDCANCEL);
        });
        t::Click(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_DATEBTN));
        EXPECT_TRUE(calendar);
        EXPECT_STREQ(EditText(d, JournalWindowQ::IDC_DATE).c_str(), "2003-03-15");
        // Mode, box and account are changed, and the date already was, so a choice that leaks
        // through the cancel shows up in the next opening.
        t::Click(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_BYMONTH));
        t::Click(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_UNREG));
        t::SelectItem(q->m_comboSubject.m_hWnd, 0);
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    const int before = w->m_nLastRow;
    // Command 50031 brings the query dialog up again over the open window.
    w->SendMessage(WM_COMMAND, 50031);
    EXPECT_EQ(w->m_nLastRow, before);
    EXPECT_STREQ(w->CurrentCode().GetString(), "140503");
    // A third opening is needed to see what the cancel left behind: the date must be back at
    // 2003-02-10, not the 2003-03-15 picked before the cancel, and the box must still be ticked.
    t::SetDialogScript(JournalWindowQ::IDD, [&](CWnd* d) {
        auto* q = static_cast<JournalWindowQ*>(d);
        EXPECT_EQ(::SendMessage(::GetDlgItem(d->m_hWnd, JournalWindowQ::IDC_UNREG), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(q->m_comboSubject.GetCurSel(), Find(q->m_comboSubject, "140503"));
        EXPECT_STREQ(EditText(d, JournalWindowQ::IDC_DATE).c_str(), "2003-02-10");
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    w->SendMessage(WM_COMMAND, 50031);
    // Another account picked in the window: the next query opens on it.
    t::SelectItem(w->m_comboSubject.m_hWnd, Find(w->m_comboSubject, "4001"));
    t::SetDialogScript(JournalWindowQ::IDD, [&](CWnd* d) {
        auto* q = static_cast<JournalWindowQ*>(d);
        EXPECT_EQ(q->m_comboSubject.GetCurSel(), Find(q->m_comboSubject, "4001"));
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    w->SendMessage(WM_COMMAND, 50031);
}

TEST_P(JournalWindowTest, SheetByMonthAndByDayFormatsAndTheWindowRules)
{
    // By month (February): 月初余额, the lines of the 1st and the 10th each
    // followed by 本日合计, 本月合计 and 本年累计.
    JournalWindowW* w = Open("140503", 2, nullptr, false);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->m_vcf.GetTextRC(3, JournalWindowW::kColSummary).GetString(), "月初余额");
    ExpectSheetIsTheFigures(w);
    std::vector<std::string> captions;
    for (LONG r = 3; r <= w->m_nLastRow; ++r)
        captions.push_back(w->m_vcf.GetTextRC(r, JournalWindowW::kColSummary).GetString());
    // Entry i stands for sheet row 3 + i: the total of the 1st is row 5 and that of the 10th row
    // 8. An empty entry marks a voucher line, whose summary is the voucher's own text and is not
    // compared.
    const std::vector<std::string> want = {"月初余额", "", "本日合计", "", "", "本日合计", "本月合计", "本年累计"};
    ASSERT_EQ(captions.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        if (!want[i].empty()) {
            EXPECT_EQ(captions[i], want[i]) << i;
        }
    }
    // 1,200.00 after the 1st; the day total of the 10th carries both lines.
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(5, JournalWindowW::kColBalance), 1200.0);
    EXPECT_STREQ(w->m_vcf.GetTextRC(5, JournalWindowW::kColDate).GetString(), "2003-02-01");
    // Row 8 must agree with row 5: 1200 + 350 - 140 = 1410, still on the debit side.
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(8, JournalWindowW::kColDebit + 2), 350.0);
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(8, JournalWindowW::kColCredit + 2), 140.0);
    EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(8, JournalWindowW::kColBalance), 1410.0);
    EXPECT_STREQ(w->m_vcf.GetTextRC(8, JournalWindowW::kColDirection).GetString(), "借");
    // The caption, the formats of an account with unit and currency, the
    // columns of each without a new read.
    CString caption;
    w->GetWindowText(caption);
    EXPECT_STREQ(caption.GetString(), "日记帐");
    ASSERT_EQ(w->m_comboAmount.GetCount(), 4);
    // The columns each format must leave visible. Format 0 is the money view, format 1 adds the
    // quantity columns, format 2 the foreign ones, and format 3 shows the columns of 1 and 2
    // together. Columns 15 and 17 stay hidden in all four.
    const struct
    {
        int format;
        std::vector<LONG> shown;
    } formats[] = {
        {0, {1, 2, 3, 4, 9, 12, 13, 18}},
        {1, {1, 2, 3, 4, 5, 7, 9, 10, 12, 13, 14, 18}},
        {2, {1, 2, 3, 4, 6, 8, 9, 11, 12, 13, 16, 18}},
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18}},
    };
    // Taken before the first switch: the row count and a quantity must come through each format
    // unchanged, also while the quantity column is hidden.
    const int rows = w->m_nLastRow;
    const double bal = w->m_vcf.GetNumberRC(8, JournalWindowW::kColBalQty);
    for (const auto& f : formats) {
        t::SelectItem(w->m_comboAmount.m_hWnd, f.format);
        std::vector<LONG> shown;
        for (LONG c = 1; c <= JournalWindowW::kCols; ++c)
            if (!w->m_vcf.GetColHidden(c))
                shown.push_back(c);
        EXPECT_EQ(shown, f.shown) << f.format;
        EXPECT_EQ(w->m_nLastRow, rows);
        EXPECT_DOUBLE_EQ(w->m_vcf.GetNumberRC(8, JournalWindowW::kColBalQty), bal);
    }
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/JournalByMonthQtyFgn.png").c_str()));
    // Enter and Escape keep it; 退出 hides it.
    t::PressKey(w->m_hWnd, VK_RETURN);
    t::PressKey(w->m_hWnd, VK_ESCAPE);
    EXPECT_TRUE(w->IsWindowVisible());
    w->SendMessage(WM_COMMAND, 50010);
    // The window is hidden and not destroyed, so its handle stays valid and TearDownSet still has
    // to remove it.
    EXPECT_TRUE(::IsWindow(w->m_hWnd));
    EXPECT_FALSE(w->IsWindowVisible());

    // By day (the 10th of March, unposted included): 昨日余额 counts the
    // month's lines before the day; the unposted line is marked and painted.
    JournalWindowW* d = Open("140503", 0, "2003-04-10", true);
    // The month 0 passed here is never used, because Answer reads the month only when there is no
    // date.
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->m_vcf.GetTextRC(3, JournalWindowW::kColSummary).GetString(), "昨日余额");
    ExpectSheetIsTheFigures(d);
    bool unpostedLine = false;
    for (LONG r = 4; r <= d->m_nLastRow; ++r)
        if (d->m_vcf.GetNumberRC(r, JournalWindowW::kColUnposted) == 1) {
            unpostedLine = true;
            // GetPattern takes no cell and reports on the selection, so the cell is selected
            // first.
            d->m_vcf.SetSelection(r, 1, r, 1);
            SHORT pattern = 0;
            LONG fore = 0, back = 0;
            d->m_vcf.GetPattern(&pattern, &fore, &back);
            EXPECT_EQ(pattern, 10);
            EXPECT_EQ(fore, static_cast<LONG>(RGB(215, 255, 200)));
        }
    EXPECT_TRUE(unpostedLine);
    // The sheet ends with the day's total, the month and the year, so the total is two rows above
    // the last.
    EXPECT_STREQ(d->m_vcf.GetTextRC(d->m_nLastRow - 2, JournalWindowW::kColSummary).GetString(), "本日合计");
    // The opening row has no voucher; a line has.
    d->OnClickVcf1ctrlInfoitem(3, 1);
    // The command follows the row clicked last: off for the opening in row 3, on for the line in
    // row 4.
    EXPECT_FALSE(d->IsCommandEnabled(JournalWindowW::ID_JCERTIF));
    d->OnClickVcf1ctrlInfoitem(4, 1);
    EXPECT_TRUE(d->IsCommandEnabled(JournalWindowW::ID_JCERTIF));
    t::SelectItem(d->m_comboAmount.m_hWnd, 3);
    EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/JournalByDay.png").c_str()));
    // Another account: only its own unposted lines are painted.
    t::SelectItem(d->m_comboSubject.m_hWnd, Find(d->m_comboSubject, "224101"));
    ExpectSheetIsTheFigures(d);
    // The loop goes at least to row 12 even when the new account has fewer rows, so paint left
    // behind by the previous account is caught below the last row as well.
    for (LONG r = 3; r <= (d->m_nLastRow > 12 ? d->m_nLastRow : 12); ++r) {
        d->m_vcf.SetSelection(r, 3, r, 3);
        SHORT pattern = 0;
        LONG fore = 0, back = 0;
        d->m_vcf.GetPattern(&pattern, &fore, &back);
        // Compares two yes-or-no answers, so both a marked row without paint and a painted row
        // without the mark fail.
        EXPECT_EQ(pattern == 10, d->m_vcf.GetNumberRC(r, JournalWindowW::kColUnposted) == 1) << r;
    }
}

TEST_P(JournalWindowTest, DrillDownsOpenTheVoucherAndTheGeneralLedger)
{
    JournalWindowW* w = Open("140503", 5, nullptr, true);
    ASSERT_NE(w, nullptr);
    // Lines of May: a posted and an unposted one on the 10th.
    LONG posted = 0, unposted = 0, total = 0;
    // Rows without a voucher number, the opening and the totals, are passed over. total keeps the
    // first 本日合计, while posted and unposted each keep the last line of their kind.
    for (LONG r = 3; r <= w->m_nLastRow; ++r) {
        if (w->m_vcf.GetTextRC(r, JournalWindowW::kColSummary) == "本日合计" && !total)
            total = r;
        if (w->m_vcf.GetTextRC(r, JournalWindowW::kColNumber).IsEmpty())
            continue;
        (w->m_vcf.GetNumberRC(r, JournalWindowW::kColUnposted) == 1 ? unposted : posted) = r;
    }
    // Data rows start at 3, so 0 can only mean that no such row was found.
    ASSERT_TRUE(posted && unposted && total);
    {
        // Rights 54 (vouchers) and 65 (general ledger) refused: their message,
        // nothing opens.
        const std::string rights = g_lpLogonUserInfo->lpszAuth;
        const auto mode = g_lpArgument;
        g_lpArgument = nullptr;
        // Rights are counted from 1 and the text from 0, so right 54 is index 53 and right 65 is
        // index 64.
        g_lpLogonUserInfo->lpszAuth[53] = 'N';
        g_lpLogonUserInfo->lpszAuth[64] = 'N';
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // One answer for each refusal: the double click on the line and the general ledger
        // command.
        boxes.Push(IDOK);
        boxes.Push(IDOK);
        w->OnDblClickVcf1ctrlInfoitem(posted, 1);
        w->SendMessage(WM_COMMAND, JournalWindowW::ID_JSUM);
        EXPECT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(CGlobalsCertific::g_pCertificInQuiryDlg, nullptr);
        EXPECT_EQ(CGlobalsDebtNote::g_pSumupDSumupDlg, nullptr);
        // The rights are put back before the rest of the test, which opens both windows for real.
        std::copy(rights.begin(), rights.end(), g_lpLogonUserInfo->lpszAuth);
        g_lpArgument = mode;
    }
    // A total row opens nothing.
    w->OnDblClickVcf1ctrlInfoitem(total, 1);
    EXPECT_EQ(CGlobalsCertific::g_pCertificInQuiryDlg, nullptr);
    for (const LONG r : {posted, unposted}) {
        w->OnDblClickVcf1ctrlInfoitem(r, 3);
        // The global is read again on each pass, because the second drill-down need not use the
        // same window object as the first.
        CCertificInQuiryDlg* q = CGlobalsCertific::g_pCertificInQuiryDlg;
        ASSERT_NE(q, nullptr);
        const CString number = w->m_vcf.GetTextRC(r, JournalWindowW::kColNumber);
        // The source tells the two sets of vouchers apart: -1 for unposted, 0 for posted.
        EXPECT_EQ(q->m_nSource, r == unposted ? -1 : 0);
        // The number column holds the sign, a dash and the number. The query must get them split
        // at the first dash, text before it and an integer after it.
        EXPECT_STREQ(q->m_term.sSign.GetString(), number.Left(number.Find('-')).GetString());
        EXPECT_EQ(q->m_term.lRegId, std::atoi(number.Mid(number.Find('-') + 1).GetString()));
        EXPECT_EQ(q->m_term.byPeroid, 5);
        EXPECT_STREQ(q->m_strCondition.GetString(), "lTieId <> 0 And byPeroid <>0 ");
    }
    // 总帐 opens the general ledger at the account, unposted as queried.
    w->SendMessage(WM_COMMAND, JournalWindowW::ID_JSUM);
    CSumupDSumupDlg* gl = CGlobalsDebtNote::g_pSumupDSumupDlg;
    ASSERT_NE(gl, nullptr);
    EXPECT_STREQ(gl->CurrentCode().GetString(), "140503");
    EXPECT_TRUE(gl->m_bUnReg);
    EXPECT_TRUE(gl->IsWindowVisible());
}

// A failed read clears the sheet to its head and says so; no pass runs over
// the last account's rows.
// An account's read runs behind the progress box with the mouse held.
TEST_P(JournalWindowTest, AReadShowsTheProgressBox)
{
    JournalWindowW* w = Open("140503", 2, nullptr, false);
    ASSERT_NE(w, nullptr);
    // The watch starts after the window is open, so the box it reports belongs to the account
    // change and not to the first read.
    basetest::CProgressWatch watch;
    t::SelectItem(w->m_comboSubject.m_hWnd, Find(w->m_comboSubject, "4001"));
    EXPECT_TRUE(watch.ShowedOver(kGeneralQueryText, w->m_hWnd)) << watch.Texts().size();
    // Once the read is over the window must have let go of the mouse, or it would go on swallowing
    // clicks meant for others.
    EXPECT_NE(w->m_hWnd, ::GetCapture());
}

TEST_P(JournalWindowTest, AFailedReadShowsTheHeadOnly)
{
    JournalWindowW* w = Open("140503", 2, nullptr, false);
    ASSERT_NE(w, nullptr);
    // The sheet must hold more than one data row beforehand, or the check for an emptied sheet
    // would prove little.
    ASSERT_GT(w->m_nLastRow, 3);
    // With the line table renamed, the next read fails in the database while the window and its
    // combos are still intact. The name is put back at the end.
    ASSERT_EQ(0, m_fixture.Set().Year().ExecuteSQL("ALTER TABLE RegSub RENAME TO RegSubGone"));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    t::SelectItem(w->m_comboSubject.m_hWnd, Find(w->m_comboSubject, "4001"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text.GetString(), "读取帐簿数据失败");
    EXPECT_EQ(w->m_nLastRow, 2);
    EXPECT_TRUE(w->m_vcf.GetRowHidden(3));
    EXPECT_STREQ(w->m_vcf.GetTextRC(1, 1).GetString(), "日期");
    // Hiding the row is not enough: its cells must be empty too, so that nothing of the previous
    // account can reappear when the row is shown again.
    for (LONG c = 1; c <= JournalWindowW::kCols; ++c)
        EXPECT_TRUE(w->m_vcf.GetTextRC(3, c).IsEmpty()) << c;
    EXPECT_FALSE(w->IsCommandEnabled(JournalWindowW::ID_JCERTIF));
    ASSERT_EQ(0, m_fixture.Set().Year().ExecuteSQL("ALTER TABLE RegSubGone RENAME TO RegSub"));
}

// Runs pdftotext and reads its output through a pipe; -layout keeps the columns apart and the
// final dash sends the text to standard output. The path is quoted for the shell. When the tool
// cannot be run the result is empty, so a search for expected text fails.
std::string JournalWindowPdfText(const std::string& pdf)
{
    std::string text;
    FILE* f = ::popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r");
    if (!f)
        return text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    ::pclose(f);
    return text;
}

TEST_P(JournalWindowTest, PrintOfEveryFormatEqualsItsPreview)
{
    JournalWindowW* w = Open("140503", 2, nullptr, false);
    ASSERT_NE(w, nullptr);
    const std::string folder = t::OutputFolder() + "/journalprint";
    // Columns the preview must report for each format. They are not the visible columns of the
    // sheet, which number 8, 12, 12 and 16.
    const int widths[] = {8, 13, 13, 18};
    for (int format = 0; format < 4; ++format) {
        t::SelectItem(w->m_comboAmount.m_hWnd, format);
        // Starting at -1 makes the checks fail when the preview never opens, because its script is
        // the only place that sets them.
        int cols = -1, rows = -1;
        std::vector<std::string> firstRow, lastRow;
        // The row and column counts are read while the preview is open. The close command at the
        // end is what lets the preview command below return.
        t::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* p) {
            rows = GetAllRowNumber();
            cols = GetColumnNumber();
            if (format == 3)
                t::RenderToPng(p->m_hWnd, (t::OutputFolder() + "/JournalPreviewQtyFgn.png").c_str());
            p->SendMessage(WM_COMMAND, ID_RPT_CLOSE, 0);
        });
        w->SendMessage(WM_COMMAND, 50001);
        EXPECT_EQ(cols, widths[format]) << format;
        // The two head rows of the sheet are not counted as report rows.
        EXPECT_EQ(rows, w->m_nLastRow - 2) << format;

        // The folder is emptied for each format, so the one PDF found afterwards is the one just
        // printed and not that of the previous pass.
        std::filesystem::remove_all(mx::ToUtf8(folder));
        std::filesystem::create_directories(mx::ToUtf8(folder));
        ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
        // The print dialog is answered with OK for this one command; the answer is taken back
        // afterwards so that it does not reach other dialogs.
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
        w->SendMessage(WM_COMMAND, 50000);
        ::unsetenv("MX_PRINT_FOLDER");
        t::SetCommonDialogAnswer(nullptr);
        std::string pdf;
        for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
            if (e.path().extension() == ".pdf")
                pdf = e.path().string();
        ASSERT_FALSE(pdf.empty()) << format;
        // Copied out under the format's number, because the next pass empties the folder.
        std::filesystem::copy_file(pdf, mx::ToUtf8(t::OutputFolder()) + "/JournalPrint" + std::to_string(format) + ".pdf",
                                   std::filesystem::copy_options::overwrite_existing);
        if (format == 3) {  // the printed page as a picture
            const std::string png = mx::ToUtf8(t::OutputFolder()) + "/JournalPrintedPage";
            EXPECT_EQ(0, std::system(("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'").c_str()));
        }
        const std::string text = JournalWindowPdfText(pdf);
        // pdftotext writes UTF-8, so the Chinese texts are converted to it before they are
        // searched for. The two amounts are the balances after the 1st and the 10th.
        std::vector<std::string> want = {mx::ToUtf8("丙商品日记帐"), mx::ToUtf8("本日合计"), mx::ToUtf8("月初余额"),
                                         "1,200.00", "1,410.00", mx::ToUtf8("时间：2003.02")};
        if (format == 1 || format == 3)
            want.push_back(mx::ToUtf8("数量"));
        if (format == 2 || format == 3)
            want.push_back(mx::ToUtf8("外币"));
        if (format == 1) {
            want.push_back(mx::ToUtf8("数量单位: 吨"));
            // The quantity format must also leave the foreign currency out, in the head as well as
            // in the columns.
            EXPECT_EQ(text.find(mx::ToUtf8("外币")), std::string::npos) << text;
        }
        if (format == 2 || format == 3)
            want.push_back(mx::ToUtf8("外币币名: 美元"));
        if (format == 3)
            want.push_back(mx::ToUtf8("数量单位: 吨"));
        for (const std::string& s : want)
            EXPECT_NE(text.find(s), std::string::npos) << format << ": " << s << "\n"
                                                       << text;
        // The hidden flag column never prints; zeros print empty.
        EXPECT_EQ(text.find(" 0.00"), std::string::npos) << format << "\n"
                                                         << text;
    }
}

// A number format without a decimal point prints whole numbers: quantities
// kept to no decimals print as the sheet shows them.
TEST_P(JournalWindowTest, PrintDecimalsFollowTheCellFormat)
{
    // The setting is changed before the window opens, so the window is built with quantities of no
    // decimals.
    ASSERT_EQ(0, m_fixture.Set().Year().ExecuteSQL("UPDATE zAccountM SET byAmtDec = 0"));
    JournalWindowW* w = Open("140503", 2, nullptr, false);
    ASSERT_NE(w, nullptr);
    // Format 1 brings in the quantity columns; in the money format there would be no quantity to
    // check.
    t::SelectItem(w->m_comboAmount.m_hWnd, 1);
    const std::string folder = t::OutputFolder() + "/journaldecimals";
    std::filesystem::remove_all(mx::ToUtf8(folder));
    std::filesystem::create_directories(mx::ToUtf8(folder));
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    w->SendMessage(WM_COMMAND, 50000);
    ::unsetenv("MX_PRINT_FOLDER");
    t::SetCommonDialogAnswer(nullptr);
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
        if (e.path().extension() == ".pdf")
            pdf = e.path().string();
    ASSERT_FALSE(pdf.empty());
    const std::string text = JournalWindowPdfText(pdf);
    // Money keeps its two decimals beside the whole quantities. The check also proves that text
    // was read at all, since the searches for absent numbers below would pass on an empty page.
    EXPECT_NE(text.find("1,410.00"), std::string::npos) << text;
    // Quantities 2, 4, 5 (4.6 rounded) and 3: never with the money's decimals.
    for (const char* q : {"2.00", "4.00", "4.60", "3.00"})
        EXPECT_EQ(text.find(q), std::string::npos) << q << "\n"
                                                   << text;
}

BOOKTEST_BOOKS(JournalWindowTest);

}  // namespace
