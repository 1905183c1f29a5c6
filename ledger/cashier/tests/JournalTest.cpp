// Drives the bank and cash journals headless on both engines, on sets begun
// in months 1 and 4: every bank and cash account (parents with their
// sub-accounts) by month and by day, unposted off and on, against the
// plain-SQL oracle over the voucher lines to the cent (the opening line and
// its label, each line, each 本日合计 with the balance after the day, 平 on a
// balance back to 0, no month or year totals); the settlement text of a bank
// line; the formats switching columns without a new read; the navigator's
// opening with its pointer; the voucher inquiry's entry reloading the newest
// window; the drill-down to the voucher; a PNG of each journal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "ProgressWatch.h"
#include "BookFixture.h"
#include "CashierTestSupport.h"
#include "CashierWindows.h"
#include "CertificInQuiryDlg.h"
#include "CertificLedgerHooks.h"
#include "CommonDialogs.h"
#include "JournalKDlg.h"
#include "MqCwBankCashDlg.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "Preview.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "RealInput.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using bookstest::CBookFixture;
using bookstest::CBookOracle;
using bookstest::CSide;
using bookstest::CVoucherLine;
using bookstest::Lines;

// Where a kind's figures lie on its sheet.
struct CCols
{
    LONG nSettlement, nDebit, nCredit, nDirection, nBalFgn, nBalance, nMarker;
};
const CCols kBankCols = {4, 8, 10, 11, 12, 14, 15};
const CCols kCashCols = {0, 8, 11, 12, 14, 16, 17};

class JournalTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        m_fixture.WithJournalBook();
    }
    void SetUpSet() override
    {
        std::string error;
        // The last posted month: two bank vouchers on one day with their
        // settlements, cash back to 0 and on from there; unposted bank lines
        // with a number the month after.
        const int last = GetParam().startMonth + 4;
        for (const auto& [month, day, text] : std::vector<std::tuple<int, int, std::string>>{
                 {last, 18, "记 100201 借 300 结算=2:12345 / 6001 贷 300 posted"},
                 {last, 18, "记 6602 借 120 / 100201 贷 120 结算=1:88 posted"},
                 {last, 20, "记 6602 借 1329.65 / 1001 贷 1329.65 posted"},
                 {last, 21, "记 1001 借 10 / 6001 贷 10 posted"},
                 {last + 1, 5, "记 100201 借 45.5 结算=2:777 / 6001 贷 45.5"},
             }) {
            char date[16];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d ", m_fixture.Set().FiscalYear(), month, day);
            ASSERT_NE(0, m_fixture.Set().AddVoucher(date + text, error)) << text << ": " << error;
        }
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        for (CWnd* w : m_windows)
            if (::IsWindow(w->m_hWnd))
                w->DestroyWindow();
        if (CWnd* w = CGlobalsCertific::g_pCertificInQuiryDlg; w && ::IsWindow(w->m_hWnd))
            w->DestroyWindow();
    }
    // A journal opened as an outside caller opens it: the account, a month
    // or a day, the unposted switch.
    template <class W>
    W* Open(W*& pointer)
    {
        CCashierResources resources;
        pointer = new W(nullptr);
        EXPECT_TRUE(pointer->CreateTheDialog(W::IDD, nullptr));
        m_windows.push_back(pointer);
        return pointer;
    }
    static void Load(CJournalKDlg* w, int index, int month, int day, bool unposted)
    {
        w->m_nCodeIndex = index;
        w->m_bByDay = day ? 1 : 0;
        w->m_nYear = g_tmLogonTime.wYear;
        w->m_nMonth = month;
        w->m_tmDate = COleDateTime(g_tmLogonTime.wYear, month, day ? day : 1, 0, 0, 0);
        w->m_bIncludeUnreg = unposted ? 1 : 0;
        w->RefreshDisplay();
    }
    static std::int64_t Cents(CVCF1& s, LONG r, LONG c)
    {
        return static_cast<std::int64_t>(std::llround(s.GetNumberRC(r, c) * 10000));
    }
    // The balance of a row signed in the account's own direction.
    static std::int64_t Signed(CVCF1& s, LONG r, const CCols& cols, bool debitAccount)
    {
        const CString dir = s.GetTextRC(r, cols.nDirection);
        const std::int64_t v = Cents(s, r, cols.nBalance);
        return dir == (debitAccount ? "贷" : "借") ? -v : v;
    }
    // The sheet of the loaded account equals the oracle: rows counted in
    // *pLines, unposted ones in *pUnposted.
    void ExpectOracle(CJournalKDlg* w, const CCols& cols, int month, int day, bool unposted, int* pLines,
                      int* pUnposted)
    {
        const std::string code = w->CurrentCode().GetString();
        SCOPED_TRACE(code + " month " + std::to_string(month) + " day " + std::to_string(day) +
                     (unposted ? " with unposted" : ""));
        CBookOracle oracle(m_fixture.Set());
        const bool debitAccount = oracle.DebitAccount(code);
        const int own = debitAccount ? 1 : -1;
        std::int64_t balance = oracle.Range(code, month, month, unposted).opening.mMoney;
        std::vector<CVoucherLine> lines = oracle.VoucherLines(code, month, month, unposted ? Lines::Both : Lines::Posted);
        char dayText[16] = {};
        if (day)
            std::snprintf(dayText, sizeof dayText, "%04d-%02d-%02d", g_tmLogonTime.wYear, month, day);
        std::vector<CVoucherLine> shown;
        for (const CVoucherLine& l : lines) {
            if (day && l.strDate < dayText)
                balance += own * (l.bDebit ? l.side.mMoney : -l.side.mMoney);
            else if (!day || l.strDate == dayText)
                shown.push_back(l);
        }
        CVCF1& s = w->m_vcf;
        LONG r = 3;
        if (balance != 0) {
            EXPECT_STREQ(day ? "昨日余额" : (month == 1 ? "上年结转" : "月初余额"), s.GetTextRC(r, 3).GetString());
            EXPECT_EQ(balance, Signed(s, r, cols, debitAccount));
            ++r;
        }
        for (size_t i = 0; i < shown.size();) {
            std::int64_t debit = 0, credit = 0;
            size_t j = i;
            for (; j < shown.size() && shown[j].strDate == shown[i].strDate; ++j, ++r) {
                const CVoucherLine& l = shown[j];
                SCOPED_TRACE(l.strVoucher);
                EXPECT_STREQ(l.strDate.c_str(), s.GetTextRC(r, 1).GetString());
                EXPECT_STREQ(l.strVoucher.c_str(), s.GetTextRC(r, 2).GetString());
                EXPECT_EQ(l.bDebit ? l.side.mMoney : 0, Cents(s, r, cols.nDebit));
                EXPECT_EQ(l.bDebit ? 0 : l.side.mMoney, Cents(s, r, cols.nCredit));
                EXPECT_EQ(l.bPosted ? 0 : 1, s.GetNumberRC(r, cols.nMarker));
                (l.bDebit ? debit : credit) += l.side.mMoney;
                balance += own * (l.bDebit ? l.side.mMoney : -l.side.mMoney);
                EXPECT_EQ(balance, Signed(s, r, cols, debitAccount));
                EXPECT_STREQ(balance == 0 ? "平" : (balance > 0) == debitAccount ? "借"
                                                                                 : "贷",
                             s.GetTextRC(r, cols.nDirection).GetString());
                m_nBackToZero += balance == 0 ? 1 : 0;
                ++*pLines;
                *pUnposted += l.bPosted ? 0 : 1;
            }
            EXPECT_STREQ("本日合计", s.GetTextRC(r, 3).GetString());
            EXPECT_STREQ(shown[i].strDate.c_str(), s.GetTextRC(r, 1).GetString());
            EXPECT_TRUE(s.GetTextRC(r, 2).IsEmpty());
            EXPECT_EQ(debit, Cents(s, r, cols.nDebit));
            EXPECT_EQ(credit, Cents(s, r, cols.nCredit));
            EXPECT_EQ(balance, Signed(s, r, cols, debitAccount));
            ++r;
            i = j;
        }
        EXPECT_EQ(r - 1, w->m_nRows) << "rows beyond the oracle's (no month or year totals)";
        if (r == 3) {
            EXPECT_TRUE(s.GetRowHidden(3));
        }
    }
    template <class W>
    void EveryAccount(W*& pointer, const CCols& cols)
    {
        W* w = Open(pointer);
        const int first = GetParam().startMonth;
        int lines = 0, unposted = 0, accounts = w->m_comboAccount.GetCount();
        ASSERT_GT(accounts, 0);
        for (int a = 0; a < accounts; ++a)
            for (int m = first; m <= first + 5; ++m)
                for (bool u : {false, true})
                    for (int day : {0, 10, 18}) {
                        Load(w, a, m, day, u);
                        ExpectOracle(w, cols, m, day, u, &lines, &unposted);
                    }
        EXPECT_GT(lines, 10);
        EXPECT_GT(unposted, 0);
        if (std::is_same_v<W, CJournalKCashDlg>) {
            EXPECT_GT(m_nBackToZero, 0);
        }
    }

    std::vector<CWnd*> m_windows;
    int m_nBackToZero = 0;  // lines whose balance came back to 0
};

TEST_P(JournalTest, EveryBankAccountEqualsThePlainSqlFigures)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    EveryAccount(CGlobalsBankCash::g_pJournalKBankDlg, kBankCols);
}

TEST_P(JournalTest, EveryCashAccountEqualsThePlainSqlFigures)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    EveryAccount(CGlobalsBankCash::g_pJournalKCashDlg, kCashCols);
}

// The bank line's settlement: a posted line the method's name and number,
// an unposted line the number; a line without one empty.
TEST_P(JournalTest, BankLinesCarryTheirSettlement)
{
    CJournalKBankDlg* w = Open(CGlobalsBankCash::g_pJournalKBankDlg);
    const int at = w->AccountIndex("100201");
    ASSERT_GE(at, 0);
    const int last = GetParam().startMonth + 4;
    struct
    {
        int month;
        const char* summaryDate;
        std::vector<std::string> settlements;
    } const cases[] = {
        {last, nullptr, {"支票-12345", "现金-88"}},
        {last + 1, nullptr, {"777"}},
    };
    for (const auto& c : cases) {
        Load(w, at, c.month, 0, true);
        std::vector<std::string> got;
        for (LONG r = 3; r <= w->m_nRows; ++r)
            if (!w->m_vcf.GetTextRC(r, 2).IsEmpty())
                got.push_back(w->m_vcf.GetTextRC(r, 4).GetString());
        std::vector<std::string> nonEmpty;
        for (const std::string& s : got)
            if (!s.empty())
                nonEmpty.push_back(s);
        EXPECT_EQ(c.settlements, nonEmpty) << c.month;
    }
}

// Each account's read of the bank and the cash journal runs behind the
// progress box with the mouse held.
TEST_P(JournalTest, EachReadShowsTheProgressBox)
{
    CJournalKBankDlg* w = Open(CGlobalsBankCash::g_pJournalKBankDlg);
    basetest::CProgressWatch watch;
    Load(w, w->AccountIndex("100202"), GetParam().startMonth, 0, false);
    EXPECT_TRUE(watch.ShowedOver(kGeneralQueryText, w->m_hWnd)) << watch.Texts().size();
    EXPECT_NE(w->m_hWnd, ::GetCapture());
    CJournalKCashDlg* cash = Open(CGlobalsBankCash::g_pJournalKCashDlg);
    watch.Clear();
    Load(cash, 0, GetParam().startMonth, 0, true);
    EXPECT_TRUE(watch.ShowedOver(kGeneralQueryText, cash->m_hWnd)) << watch.Texts().size();
}

// 外币金额式 on the USD account shows the foreign columns and the rate,
// 金额式 hides them again, neither reading anew; a parent offers 金额式 only.
TEST_P(JournalTest, FormatsSwitchColumnsWithoutReading)
{
    CJournalKBankDlg* w = Open(CGlobalsBankCash::g_pJournalKBankDlg);
    Load(w, w->AccountIndex("1002"), GetParam().startMonth + 2, 0, false);
    EXPECT_EQ(1, w->m_comboFormat.GetCount());
    Load(w, w->AccountIndex("100202"), GetParam().startMonth, 0, false);
    ASSERT_EQ(2, w->m_comboFormat.GetCount());
    const int rows = w->m_nRows;
    const CString balance = w->m_vcf.GetTextRC(3, 14);
    CVCF1& s = w->m_vcf;
    const struct
    {
        int item;
        bool foreign;
    } steps[] = {{1, true}, {0, false}, {1, true}};
    for (const auto& st : steps) {
        t::SelectItem(w->m_comboFormat.m_hWnd, st.item);
        for (LONG c : {6L, 7L, 9L, 12L})
            EXPECT_EQ(!st.foreign, s.GetColHidden(c) != FALSE) << c;
        EXPECT_TRUE(s.GetColHidden(13));
        EXPECT_TRUE(s.GetColHidden(15));
        EXPECT_STREQ(st.foreign ? "外币" : "借方", s.GetTextRC(st.foreign ? 2 : 1, st.foreign ? 7 : 8).GetString());
        EXPECT_EQ(rows, w->m_nRows);
        EXPECT_STREQ(balance.GetString(), s.GetTextRC(3, 14).GetString());
    }
    mx::ui::PumpMessages();
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/BankJournal.png").c_str()));
    CJournalKCashDlg* cash = Open(CGlobalsBankCash::g_pJournalKCashDlg);
    Load(cash, 0, GetParam().startMonth + 4, 0, true);
    mx::ui::PumpMessages();
    EXPECT_TRUE(t::RenderToPng(cash->m_hWnd, (t::OutputFolder() + "/CashJournal.png").c_str()));
}

// The head of both journals as painted: the 32-pixel title clears every text
// of the label row under it (account, 日期: with its period, currency,
// unit) and the whole head sits above the sheet's frame.
TEST_P(JournalTest, TheTitleClearsTheLabelRow)
{
    CJournalKDlg* bank = Open(CGlobalsBankCash::g_pJournalKBankDlg);
    Load(bank, bank->AccountIndex("100202"), GetParam().startMonth, 0, false);
    CJournalKDlg* cash = Open(CGlobalsBankCash::g_pJournalKCashDlg);
    Load(cash, 0, GetParam().startMonth + 4, 0, true);
    for (CJournalKDlg* w : {bank, cash}) {
        mx::ui::PumpMessages();
        CString caption;
        w->GetWindowText(caption);
        ASSERT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/Head" + std::to_string(w == bank) + ".png").c_str()));
        ASSERT_FALSE(w->m_rcTitle.IsRectEmpty()) << caption.GetString();
        ASSERT_GE(w->m_rcLabels.size(), 3u);
        CRect frame;
        w->GetDlgItem(CJournalKDlg::IDC_FRAME)->GetWindowRect(&frame);
        w->ScreenToClient(&frame);
        const CRect& title = w->m_rcTitle;
        for (const CRect& label : w->m_rcLabels) {
            CRect both;
            EXPECT_FALSE(both.IntersectRect(&title, &label))
                << "title " << title.left << "," << title.top << "-" << title.right << "," << title.bottom
                << " label " << label.left << "," << label.top << "-" << label.right << "," << label.bottom;
            EXPECT_LE(label.bottom, frame.top);
        }
        EXPECT_LE(title.bottom, frame.top);
    }
}

// A user who opened the account box of the bank query, picked an account
// and then clicked 确定 gets the journal, as with Enter.
TEST_P(JournalTest, TheBankQuerysOkWorksAfterTheAccountBoxWasUsed)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    auto*& bank = CGlobalsBankCash::g_pJournalKBankDlg;
    for (bool touched : {false, true}) {
        SCOPED_TRACE(touched ? "the account box used" : "untouched");
        bank = nullptr;
        CMqCwBankCashDlg nav(nullptr);
        bool opened = false;
        t::SetDialogScript(CMqCwBankCashDlg::IDD, [&](CWnd* d) {
            t::SetDialogScript(CJournalKBankQueryDlg::IDD, [&](CWnd* q) {
                RECT r{};
                if (touched) {
                    HWND combo = ::GetDlgItem(q->m_hWnd, CJournalDQueryDlg::IDC_SUBJECT);
                    ::GetClientRect(combo, &r);
                    realinput::MouseClick(combo, r.right / 2, r.bottom / 2);
                    mx::ui::PumpMessages();
                    realinput::KeyClick(VK_DOWN);
                    realinput::KeyClick(VK_RETURN);
                    mx::ui::PumpMessages();
                }
                HWND ok = ::GetDlgItem(q->m_hWnd, IDOK);
                ::GetClientRect(ok, &r);
                realinput::MouseClick(ok, r.right / 2, r.bottom / 2);
                mx::ui::PumpMessages();
                // A click that did nothing leaves the query open: end it.
                q->PostMessage(WM_COMMAND, IDCANCEL);
            });
            d->SendMessage(WM_COMMAND, CMqCwBankCashDlg::ID_BANKJOURNAL);
            opened = bank != nullptr;
            if (bank)
                bank->DestroyWindow();
            d->SendMessage(WM_COMMAND, IDCANCEL);
        });
        nav.DoModal();
        t::ClearDialogScripts();
        EXPECT_TRUE(opened) << "确定 did nothing";
    }
}

// The navigator's 20000: two accepted queries leave two windows with the
// pointer on the newer; a cancelled one leaves the pointer null and the
// older windows open. The voucher inquiry's entry reloads the newer only.
TEST_P(JournalTest, TheNavigatorOpensJournalsAndTheInquiryReloadsTheNewest)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    auto*& bank = CGlobalsBankCash::g_pJournalKBankDlg;
    bank = nullptr;
    std::vector<CJournalKBankDlg*> opened;
    CMqCwBankCashDlg nav(nullptr);
    t::SetDialogScript(CMqCwBankCashDlg::IDD, [&](CWnd* d) {
        for (int answer : {IDOK, IDOK, IDCANCEL}) {
            t::SetDialogScript(CJournalKBankQueryDlg::IDD, [answer](CWnd* q) {
                t::Click(::GetDlgItem(q->m_hWnd, answer));
            });
            d->SendMessage(WM_COMMAND, CMqCwBankCashDlg::ID_BANKJOURNAL);
            if (answer == IDOK) {
                ASSERT_NE(nullptr, bank);
                EXPECT_TRUE(::IsWindowVisible(bank->m_hWnd));
                EXPECT_EQ(d, bank->GetParent());
                opened.push_back(bank);
            } else {
                EXPECT_EQ(nullptr, bank);
            }
        }
        ASSERT_EQ(2u, opened.size());
        EXPECT_NE(opened[0], opened[1]);
        for (CJournalKBankDlg* w : opened)
            EXPECT_TRUE(::IsWindow(w->m_hWnd));
        // The inquiry's entry goes to the current window: point it at the
        // newer one again, and reload it on 100201.
        bank = opened[1];
        const int rowsOfOlder = opened[0]->m_nRows;
        CCertificLedgerCall call;
        call.strCode = "100201";
        call.nYear = g_tmLogonTime.wYear;
        call.nMonth = GetParam().startMonth + 4;
        CertificLedgerHook hook = GetCertificLedgerHook(CertificLedger::BankJournal);
        ASSERT_NE(nullptr, hook);
        EXPECT_TRUE(hook(call));
        EXPECT_STREQ("100201", opened[1]->CurrentCode().GetString());
        EXPECT_EQ(opened[1]->AccountIndex("100201"), opened[1]->m_nCurCodeIndex);
        EXPECT_EQ(rowsOfOlder, opened[0]->m_nRows);
        // Drill-down: the total row nothing, a posted line the inquiry on
        // posted vouchers.
        CJournalKBankDlg* w = opened[1];
        LONG total = 0, line = 0;
        for (LONG r = 3; r <= w->m_nRows; ++r) {
            if (!total && w->m_vcf.GetTextRC(r, 3) == "本日合计")
                total = r;
            if (!line && !w->m_vcf.GetTextRC(r, 2).IsEmpty())
                line = r;
        }
        ASSERT_GT(total, 0);
        ASSERT_GT(line, 0);
        w->OnDblClickVcf1ctrlInfoitem(total, 1);
        EXPECT_FALSE(w->IsCommandEnabled(CJournalKDlg::ID_JCERTIF));
        EXPECT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);
        w->OnClickVcf1ctrlInfoitem(line, 1);
        EXPECT_TRUE(w->IsCommandEnabled(CJournalKDlg::ID_JCERTIF));
        w->OnDblClickVcf1ctrlInfoitem(line, 1);
        ASSERT_NE(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);
        EXPECT_EQ(0, CGlobalsCertific::g_pCertificInQuiryDlg->m_nSource);
        CGlobalsCertific::g_pCertificInQuiryDlg->DestroyWindow();
        d->SendMessage(WM_COMMAND, CMqCwBankCashDlg::ID_EXIT);
    });
    EXPECT_EQ(IDOK, nav.DoModal());
}

// The print of a journal in a format: the preview's columns and lines, and
// the printed page read back from its PDF (the title, 科目 and 时间 lines,
// the day totals, no zero printed, the bank's settlement text).
TEST_P(JournalTest, PrintsCarryTheColumnsOfTheirFormat)
{
    const int month = GetParam().startMonth + 4;
    char period[32];
    std::snprintf(period, sizeof period, "%04d.%02d", g_tmLogonTime.wYear, month);
    CJournalKBankDlg* bank = Open(CGlobalsBankCash::g_pJournalKBankDlg);
    CJournalKCashDlg* cash = Open(CGlobalsBankCash::g_pJournalKCashDlg);
    struct
    {
        CJournalKDlg* w;
        const char* code;
        int format;
        int cols;  // the layout's columns, 外币金额式 one fewer
        std::vector<std::string> texts;
    } const cases[] = {
        {bank, "100201", 0, 9, {"银行存款银行日记帐", "科目：银行存款/工商银行", "支票-12345", "本日合计", "月初余额"}},
        {bank, "100202", 1, 13, {"银行存款银行日记帐", "科目：银行存款/美元户", "外币"}},
        {cash, "1001", 0, 8, {"库存现金(1001)日记帐", "科目：库存现金(1001)", "本日合计", "平"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " format " + std::to_string(c.format));
        Load(c.w, c.w->AccountIndex(c.code), month, 0, false);
        t::SelectItem(c.w->m_comboFormat.m_hWnd, c.format);
        int cols = -1, rows = -1;
        t::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* p) {
            rows = GetAllRowNumber();
            cols = GetColumnNumber();
            t::RenderToPng(p->m_hWnd, (t::OutputFolder() + "/Preview" + c.code + ".png").c_str());
            p->SendMessage(WM_COMMAND, ID_RPT_CLOSE, 0);
        });
        c.w->SendMessage(WM_COMMAND, 50001);
        EXPECT_EQ(c.cols, cols);
        EXPECT_EQ(c.w->m_nRows - 2, rows);
        const std::string text =
            cashiertest::PrintedText([&] { c.w->SendMessage(WM_COMMAND, 50000); }, std::string("Printed") + c.code);
        ASSERT_FALSE(text.empty());
        std::vector<std::string> want = {mx::ToUtf8(CString("时间：") + period)};
        for (const std::string& w : c.texts)
            want.push_back(mx::ToUtf8(w.c_str()));
        for (const std::string& w : want)
            EXPECT_NE(text.find(w), std::string::npos) << w << "\n"
                                                       << text;
        EXPECT_EQ(text.find(" 0.00"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, JournalTest,
                         bookstest::BookCases(),
                         bookstest::CBookCaseName{"From"});

}  // namespace
