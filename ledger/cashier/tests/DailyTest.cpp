// The daily cash-position report on both engines and sets begun in months 1
// and 4: every cash and bank account in code order (with or without lines
// that day, parents with their sub-accounts' lines, no currency rows),
// within the chosen levels; 昨日余额, the day's sides and line counts and the
// day's balance against plain SQL over the openings and the voucher lines,
// voided vouchers never counted, unposted ones only when asked; the set
// without cash or bank accounts refused; a PNG and the print on layout 12.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "CashierTestSupport.h"
#include "CashierWindows.h"
#include "DailyKPositionDlg.h"
#include "MxMessageBox.h"
#include "BookKinds.h"
#include "NumberFormat.h"
#include "MxbaseGlobals.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using bookstest::CBookFixture;
using D = CDailyKPositionDlg;
using Q = CDailyKPositionQueryDlg;

// The tests share one report window, kept in m_window: Open creates it on the first call and
// reuses it on later ones, so a pointer from an earlier Open stays good. Expected figures come
// from Sum and Scaled, which query the set's tables directly and never read the report's rows.
class DailyTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        m_fixture.WithJournalBook();
    }
    // Dialog scripts are cleared first so that one left unused cannot answer a dialog of the next
    // test. IsWindow guards against a window that was already destroyed during the test.
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        if (m_window && ::IsWindow(m_window->m_hWnd))
            m_window->DestroyWindow();
    }
    std::string Cell(const std::string& sql) { return m_fixture.Set().Cell(sql); }
    // Turns a money cell into ten-thousandths, the unit of CURRENCY's int64, so amounts compare as
    // exact integers: 12.34 becomes 123400. Rounding rather than truncating absorbs the binary
    // error of the double.
    std::int64_t Scaled(const std::string& sql)
    {
        return static_cast<std::int64_t>(std::llround(std::strtod(Cell(sql).c_str(), nullptr) * 10000));
    }
    // Debit-positive sums of the account's subtree over the headers matching where.
    std::int64_t Sum(const std::string& code, const std::string& where, bool unposted, int side, bool count = false)
    {
        std::int64_t v = 0;
        // Runs once for the Reg tables, and a second time for the Unreg tables when unposted is
        // true.
        for (int posted = 1; posted >= (unposted ? 0 : 1); --posted) {
            const std::string tbl = posted ? "Reg" : "Unreg";
            // SUM over no rows gives NULL, so COALESCE turns a day without lines into 0.
            const std::string what = count ? "COUNT(*)" : "COALESCE(SUM(s.mMoney), 0)";
            // Lines of period 0 stay out because the test adds the opening on its own. The SUBSTR
            // test is a prefix match over the code's length: 1002 also takes in 100201 and 100202,
            // while 100201 takes itself and whatever lies below it.
            const std::string sql = "SELECT " + what + " FROM " + tbl + "Sub s JOIN " + tbl +
                                    "Main m ON m.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE m.byFlag = 0 "
                                    "AND m.byPeroid <> 0 AND s.bDirect = " +
                                    std::to_string(side) +
                                    " AND SUBSTR(a.sCode, 1, " + std::to_string(code.size()) + ") = '" + code +
                                    "' AND " + where;
            v += count ? std::atoll(Cell(sql).c_str()) : Scaled(sql);
        }
        return v;
    }
    // Fills in the conditions dialog through a script and returns the report window, or null when
    // no window with that title is found.
    D* Open(const std::string& day, bool unposted, int from, int to)
    {
        // The script must be registered before the command that opens the dialog, since that call
        // does not return until the dialog closes. It captures by value, so it holds its own copy
        // of the day.
        t::SetDialogScript(Q::IDD, [=](CWnd* d) {
            ::SetWindowText(::GetDlgItem(d->m_hWnd, Q::IDC_DATE), day.c_str());
            ::SetWindowText(::GetDlgItem(d->m_hWnd, Q::IDC_LEVELFROM), std::to_string(from).c_str());
            ::SetWindowText(::GetDlgItem(d->m_hWnd, Q::IDC_LEVELTO), std::to_string(to).c_str());
            // A click toggles the box, so it is sent only when the present state differs from the
            // wanted one; the box may still be set from an earlier run.
            if ((::SendMessage(::GetDlgItem(d->m_hWnd, Q::IDC_UNREG), BM_GETCHECK, 0, 0) == BST_CHECKED) != unposted)
                t::Click(::GetDlgItem(d->m_hWnd, Q::IDC_UNREG));
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        if (!m_window) {
            EXPECT_EQ(IDOK, RunCashierWindow(CashierWindow::DailyReport));
            m_window = dynamic_cast<D*>(CWnd::FromHandle(::FindWindow(nullptr, "资金日报表")));
        } else {
            // SendMessage returns after the command has been handled, so the callers can read
            // m_rows straight away.
            m_window->SendMessage(WM_COMMAND, 50031);
        }
        return m_window;
    }
    D* m_window = nullptr;
};

// Each day, unposted off and on, all levels and the first only: the rows
// and their figures.
TEST_P(DailyTest, EveryCashAndBankAccountEqualsThePlainSqlFigures)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const int year = m_fixture.Set().FiscalYear(), first = GetParam().startMonth;
    std::vector<std::string> days;
    // Each pair is a month offset from the set's first month and a day: {1, 9} is 9 February in a
    // set begun in January and 9 May in one begun in April. The last pair steps back in time, so
    // the report is also reloaded for an earlier day.
    for (const auto& [m, d] : std::vector<std::pair<int, int>>{{0, 5}, {1, 9}, {1, 10}, {2, 20}, {3, 25}, {4, 27}, {2, 11}})
        days.push_back([&] {
            char b[16];
            std::snprintf(b, sizeof b, "%04d-%02d-%02d", year, first + m, d);
            return std::string(b);
        }());
    const std::vector<std::string> all = [&] {
        std::vector<std::string> c;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        m_fixture.Set().Year().GetData("SELECT sCode FROM Code WHERE bCash <> 0 OR bBank <> 0 ORDER BY sCode", cells,
                                       cols, rows);
        // The codes are copied into strings here because the buffer is released right after the
        // loop.
        for (int r = 0; r < rows; ++r)
            c.emplace_back(cells[r * cols]);
        m_fixture.Set().Year().ReleaseBuffer(cells, cols, rows);
        return c;
    }();
    // Guards against a list so short that the comparisons below would prove little.
    ASSERT_GE(all.size(), 4u);
    int moved = 0;
    for (const std::string& day : days)
        for (bool unposted : {false, true})
            for (int to : {1, 3}) {
                SCOPED_TRACE(day + (unposted ? " with unposted" : "") + " levels 1-" + std::to_string(to));
                D* w = Open(day, unposted, 1, to);
                ASSERT_NE(nullptr, w);
                // Levels 1-1 keep the four-character codes alone: 1002 is expected and 100201 is
                // not. Levels 1-3 expect the whole list.
                std::vector<std::string> want;
                for (const std::string& c : all)
                    if (to == 3 || c.size() == 4)
                        want.push_back(c);
                // Must hold before the loop, which indexes m_rows by the position in want.
                ASSERT_EQ(want.size(), w->m_rows.size());
                // The two conditions meet at midnight without overlap, so a line of the chosen day
                // counts in the day's sides and not in yesterday's balance as well.
                const std::string start = "m.dtBill < '" + day + " 00:00:00'";
                const std::string range = "m.dtBill >= '" + day + " 00:00:00' AND m.dtBill < '" + day + " 23:59:59'";
                for (size_t i = 0; i < want.size(); ++i) {
                    const mx::books::CDailyRow& r = w->m_rows[i];
                    const std::string code = want[i];
                    SCOPED_TRACE(code);
                    EXPECT_STREQ(code.c_str(), r.strCode.GetString());
                    EXPECT_TRUE(r.strCurrency.IsEmpty());
                    bookstest::CBookOracle oracle(m_fixture.Set());
                    const bool debitAccount = oracle.DebitAccount(code);
                    // Brings the opening to debit-positive form: 500 on a credit account becomes
                    // -500, and the debits and credits can then be added and subtracted alike for
                    // every account.
                    const std::int64_t opening = (debitAccount ? 1 : -1) * oracle.YearOpening(code).mMoney;
                    const std::int64_t before =
                        opening + Sum(code, start, unposted, 1) - Sum(code, start, unposted, 0);
                    const std::int64_t debit = Sum(code, range, unposted, 1), credit = Sum(code, range, unposted, 0);
                    const std::int64_t today = before + debit - credit;
                    // The row stores the size of the balance and its side apart. A computed -500
                    // must appear as 500 with 贷, and a zero balance as 平.
                    EXPECT_EQ(std::llabs(before), r.before.int64);
                    EXPECT_STREQ(before == 0 ? "平" : before > 0 ? "借"
                                                                 : "贷",
                                 r.strBeforeDirection.GetString());
                    EXPECT_EQ(debit, r.debit.int64);
                    EXPECT_EQ(credit, r.credit.int64);
                    EXPECT_EQ(std::llabs(today), r.today.int64);
                    EXPECT_STREQ(today == 0 ? "平" : today > 0 ? "借"
                                                               : "贷",
                                 r.strTodayDirection.GetString());
                    EXPECT_EQ(Sum(code, range, unposted, 1, true), r.nDebitLines);
                    EXPECT_EQ(Sum(code, range, unposted, 0, true), r.nCreditLines);
                    // The sheet shows the row's code and balance.
                    EXPECT_STREQ(code.c_str(), w->m_vcf.GetTextRC(static_cast<LONG>(i + 1), 1).GetString());
                    moved += debit != 0 || credit != 0 ? 1 : 0;
                }
            }
    // Without this, a run in which every day was empty would pass by comparing zeros with zeros.
    EXPECT_GT(moved, 4);
    mx::ui::PumpMessages();
    EXPECT_TRUE(t::RenderToPng(m_window->m_hWnd, (t::OutputFolder() + "/DailyPosition.png").c_str()));
    const std::string text =
        cashiertest::PrintedText([&] { m_window->SendMessage(WM_COMMAND, 50000); }, "DailyPositionPrint");
    // The window still holds the loop's last pass, with levels 1-3, which is why the sub-account
    // 100201 must be on the paper too.
    for (const char* want : {"日报表", "科目编码", "1001", "100201"})
        EXPECT_NE(text.find(mx::ToUtf8(want)), std::string::npos) << want << "\n"
                                                                  << text;
}

// 打印设置 prints the active row's account as the daily form of layout 30,
// without the print dialog or page numbers; an empty table prints nothing.
TEST_P(DailyTest, TheDailyFormPrintsTheActiveRowOnLayout30)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // Picks the earliest day with a posted, unvoided line on 1001 itself, so that the form has a
    // movement to show. The first ten characters keep the date and drop the time.
    const std::string day = Cell("SELECT MIN(m.dtBill) FROM RegMain m JOIN RegSub s ON s.lTieId = m.lTieId JOIN Code a "
                                 "ON a.lId = s.lCodeId WHERE m.byFlag = 0 AND m.byPeroid > 0 AND a.sCode = '1001'")
                                .substr(0, 10);
    D* w = Open(day, false, 1, 2);
    ASSERT_TRUE(w);
    // The size serves as the "not found" mark, which the ASSERT_LT after the loop tests.
    size_t at = w->m_rows.size();
    for (size_t i = 0; i < w->m_rows.size(); ++i)
        if (w->m_rows[i].strCode == "1001")
            at = i;
    ASSERT_LT(at, w->m_rows.size());
    // This refers into the window's own rows, so it may be used only until the Open near the end
    // of the test reloads them.
    const mx::books::CDailyRow& row = w->m_rows[at];
    ASSERT_TRUE(row.debit.int64 != 0 || row.credit.int64 != 0);
    // Data rows start at sheet row 1, so index 0 of m_rows is row 1 on the sheet.
    w->m_vcf.SetActiveCell(static_cast<LONG>(at + 1), 2);
    int dialogs = 0;
    const std::string text = cashiertest::PrintedText(
        [&] {
            // A common dialog would be counted and answered here instead of waiting for a user, so
            // the check below can report it.
            t::SetCommonDialogAnswer([&](CCommonDialog*) -> INT_PTR {
                ++dialogs;
                return IDOK;
            });
            w->SendMessage(WM_COMMAND, D::ID_DAILY_FORM);
        },
        "DailyForm");
    EXPECT_EQ(0, dialogs) << "no print dialog";
    ASSERT_FALSE(text.empty());
    auto money = [](const CURRENCY& c) {
        CString t;
        ftoaWithSap(mx::books::BookMoneyValue(c), 2, t);
        return std::string(t.GetString());
    };
    std::vector<std::string> want = {"日报单", "昨日余额", "今日共借", "今日共贷", "今日余额",
                                     "科目：" + std::string(row.strName.GetString()) + "(1001)",
                                     "日期：" + std::string(w->m_strDate.GetString())};
    // Zero amounts are not looked for in the printed text.
    for (const CURRENCY* c : {&row.before, &row.debit, &row.credit, &row.today})
        if (c->int64 != 0)
            want.push_back(money(*c));
    for (const std::string& s : want)
        EXPECT_NE(text.find(mx::ToUtf8(s.c_str())), std::string::npos) << mx::ToUtf8(s.c_str()) << "\n"
                                                                       << text;
    EXPECT_EQ(text.find(mx::ToUtf8("页")), std::string::npos) << "no page numbers\n"
                                                              << text;
    // The cells: the count column holds the day's lines.
    const std::vector<CString> cells = D::DailyFormCells(row, 5);
    // The cells lie row by row, five to a row: 1 * 5 + 4 is index 9, the debit row's line count,
    // blank when there are no lines. Index 16 below is the side of today's balance.
    EXPECT_EQ(row.nDebitLines ? std::to_string(row.nDebitLines) : "", std::string(cells[1 * 5 + 4].GetString()));
    EXPECT_EQ(row.strTodayDirection, cells[3 * 5 + 1]);

    // A level range without an account: one hidden row, nothing printed.
    Open(day, false, 3, 3);
    // w is still valid here because Open reused the same window.
    ASSERT_TRUE(w->m_rows.empty());
    EXPECT_TRUE(cashiertest::PrintedText([&] { w->SendMessage(WM_COMMAND, D::ID_DAILY_FORM); }, "DailyFormEmpty").empty());
}

// A set without cash or bank accounts: the conditions say so and nothing opens.
TEST_P(DailyTest, NoCashOrBankAccountIsSaid)
{
    // The flags are cleared before the report is first opened, so the conditions find no account
    // to offer.
    ASSERT_EQ(0, m_fixture.Set().Year().ExecuteSQL("UPDATE Code SET bCash = 0, bBank = 0"));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // Queues the answer to the one expected box; any further box goes to the handler above and
    // fails the test.
    boxes.Push(IDOK);
    EXPECT_EQ(IDCANCEL, RunCashierWindow(CashierWindow::DailyReport));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("无现金或银行日记帐科目!", boxes.Boxes()[0].text.GetString());
}

// Runs every test of the class once for each case in BookCases, whose startMonth the first test
// reads through GetParam.
INSTANTIATE_TEST_SUITE_P(Sets, DailyTest,
                         bookstest::BookCases(),
                         bookstest::CBookCaseName{"From"});

}  // namespace
