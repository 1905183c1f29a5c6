// Guards the chronological book against conditions that select the wrong
// lines: each condition of one table (category, number range, summaries
// with ', % and _, account prefix, unknown code, counter account, currency,
// amount bounds typed with decimals, settlement, dates) is compared with an
// independent plain-SQL selection, on both engines; the totals to the cent.
// The window through its controls: the sheet equals the figures, unposted
// lines shaded, the voucher drill-down behind right 54 on posted and
// unposted lines, refused dates and amounts, a PNG, the print read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ProgressWatch.h"
#include "BookFixture.h"
#include "BookWindows.h"
#include "CertificInQuiryDlg.h"
#include "CommonDialogs.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "Preview.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "SquenceDQueryDlg.h"
#include "SquenceDSquenceDlg.h"
#include "SquenceFigures.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using SquenceBookQ = CSquenceDQueryDlg;
using SquenceBookW = CSquenceDSquenceDlg;
using bookstest::CBookFixture;
using mx::books::CSquenceBook;
using mx::books::CSquenceQuery;

// Turns the money text of a cell into the scaled integer the book holds, with four decimals:
// "100.75" becomes 1007500. Null or empty text gives 0, so a line without an amount adds nothing
// to the oracle's totals.
std::int64_t SquenceBookScaled(const char* v)
{
    std::int64_t s = 0;
    if (v && *v)
        mx::MoneyToScaled(std::strtod(v, nullptr), &s);
    return s;
}

// Oracle and Lines turn a plain SQL selection and a computed book into the same kind of sorted
// strings, so a test compares two vectors. Open brings up the book window by answering its query
// dialog, and the set filled here holds lines chosen to tell near misses apart.
class SquenceBookTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        // The sheet's window classes have to be registered before a book window with a sheet on it
        // is created.
        SheetRegisterControlWindows();
    }
    // The books' set with a fourth currency and vouchers whose lines carry
    // summaries, settlement fields and counter accounts, made once.
    std::string FillRecipe() const override { return bookstest::CBookSetTest::FillRecipe() + ";SquenceBookTest"; }
    void Fill() override
    {
        bookstest::CBookSetTest::Fill();
        // A fatal assertion leaves just the function it stands in, so a failure inside the base
        // Fill would otherwise go on here with a half-made set.
        if (HasFatalFailure())
            return;
        std::string error;
        basetest::CAccountSet& s = Filled();
        // No account is given this currency. The "currency no account uses" case relies on that: a
        // currency the set knows must still select an empty book.
        ASSERT_TRUE(s.AddCurrency(7, "GBP", "英镑", 10.0)) << s.Year().GetErrorInfo();
        // The first text is the voucher in the shorthand AddVoucher reads. The pairs name a line
        // by its account code and give the SET list for it, so a quote inside a value is doubled
        // as SQL wants. A line not named keeps what AddVoucher wrote.
        struct
        {
            const char* text;
            // Fields of its lines by account code.
            std::vector<std::pair<const char*, const char*>> lines;
        } vouchers[] = {
            {"2003-05-20 记 6602 借 100.50 / 100201 贷 100.50 posted",
             {{"6602", "sDigest = '付''房租', sStlId = '2', sStlNum = '1234', sBill = 'B-01', sName = '张三'"},
              {"100201", "sDigest = '1000元', sCodeEqual = '6602'"}}},
            {"2003-05-21 收 100201 借 100.75 / 6001 贷 100.75 posted",
             {{"100201", "sDigest = '100%回款', sCodeEqual = '6001'"}, {"6001", "sDigest = 'A_B'"}}},
            {"2003-05-21 转 100202 借 700 外币=100 / 6001 贷 700 posted",
             {{"100202", "sDigest = 'AXB', sCodeEqual = '6001', sStlId = '1'"}}},
            {"2003-05-22 记 6602 借 200 / 100201 贷 200",
             {{"6602", "sDigest = '付''房租'"}, {"100201", "sCodeEqual = '6602'"}}},
        };
        for (const auto& v : vouchers) {
            // Zero means the voucher was not made, with the reason in error; any other value is
            // the lTieId that joins the voucher's lines to its head.
            const LONG tie = s.AddVoucher(v.text, error);
            ASSERT_NE(tie, 0) << v.text << ": " << error;
            for (const auto& [code, fields] : v.lines)
                for (const char* table : {"RegSub", "UnregSub"}) {
                    // The same update goes to both tables, so this loop need not know whether the
                    // voucher was posted. In the table that does not hold it no row matches, which
                    // must still count as success.
                    const std::string sql = std::string("UPDATE ") + table + " SET " + fields +
                                            " WHERE lTieId = " + std::to_string(tie) +
                                            " AND lCodeId = (SELECT lId FROM Code WHERE sCode = '" + code + "')";
                    ASSERT_EQ(0, s.Year().ExecuteSQL(sql.c_str())) << sql << ": " << s.Year().GetErrorInfo();
                }
        }
    }
    void TearDownSet() override
    {
        // Dialog scripts and pickers are held outside the fixture object and would answer the
        // dialogs of the next test if they were left set.
        t::ClearDialogScripts();
        SquenceBookQ::SetPickers(nullptr, nullptr, nullptr);
        // The windows opened by the test go before the base class takes the account set down. One
        // that is closed already is passed over.
        for (SquenceBookW* w : m_windows)
            if (::IsWindow(w->m_hWnd))
                w->DestroyWindow();
        // The drill-down dialog is reached through a global pointer and is not in m_windows, so it
        // is closed separately.
        if (CWnd* w = CGlobalsCertific::g_pCertificInQuiryDlg; w && ::IsWindow(w->m_hWnd))
            w->DestroyWindow();
        bookstest::CBookSetTest::TearDownSet();
    }

    // "date|number|code|money|P or U" of the lines the condition selects,
    // read in plain SQL, sorted.
    std::vector<std::string> Oracle(const std::string& where, bool unposted, std::int64_t& debit,
                                    std::int64_t& credit)
    {
        // The debit and credit sums are built from the same rows as the strings, independently of
        // the totals ComputeSquence reports.
        std::vector<std::string> out;
        debit = credit = 0;
        // Counts down from the posted tables to the unposted ones: with unposted set the passes
        // are 1 and 0, without it the bound is 1 and the loop ends after the posted pass.
        for (int posted = 1; posted >= (unposted ? 0 : 1); --posted) {
            // Two rules hold for every case whatever its condition: byFlag is 0 and byPeroid is
            // not 0. The parentheses keep a condition of several terms apart from them. The left
            // join keeps a line whose account is not in Code, unless the condition itself tests a
            // column of Code.
            const std::string sql =
                std::string("SELECT m.dtBill, m.sSign, m.lRegId, c.sCode, s.mMoney, s.bDirect FROM ") +
                (posted ? "RegSub" : "UnregSub") + " s JOIN " + (posted ? "RegMain" : "UnregMain") +
                " m ON m.lTieId = s.lTieId LEFT JOIN Code c ON c.lId = s.lCodeId WHERE m.byFlag = 0 AND "
                "m.byPeroid <> 0 AND (" +
                where + ")";
            char** cells = nullptr;
            int cols = 0, rows = 0;
            const int rc = m_fixture.Set().Year().GetData(sql.c_str(), cells, cols, rows);
            // A nonzero result is accepted when no rows came back, so a condition that selects
            // nothing is not reported as an error here.
            EXPECT_TRUE(rc == 0 || rows == 0) << sql << ": " << m_fixture.Set().Year().GetErrorInfo();
            for (int r = 0; rc == 0 && cells && r < rows; ++r) {
                // The cells form one flat array, row after row: with 6 columns row 2 starts at
                // cell 12. The indexes below follow the SELECT list, from 0 for dtBill to 5 for
                // bDirect.
                char** row = cells + r * cols;
                char number[64];
                // Builds the number as the book shows it, the category, a dash and at least four
                // digits: 收 with 3 gives "收-0003".
                std::snprintf(number, sizeof number, "%s-%04d", row[1] ? row[1] : "", row[2] ? std::atoi(row[2]) : 0);
                // A nonzero bDirect puts the amount on the debit side; zero or NULL puts it on the
                // credit side.
                const std::int64_t money = SquenceBookScaled(row[4]);
                (row[5] && std::atoi(row[5]) != 0 ? debit : credit) += money;
                // The first ten characters are the date as yyyy-mm-dd; a time part after it is
                // dropped so that the text matches the book's date.
                out.push_back(std::string(row[0] ? row[0] : "").substr(0, 10) + "|" + number + "|" +
                              (row[3] ? row[3] : "") + "|" + std::to_string(money) + "|" + (posted ? "P" : "U"));
            }
            // The buffer is given back on each pass, also after a failed read, before the next
            // pass starts with fresh pointers.
            m_fixture.Set().Year().ReleaseBuffer(cells, cols, rows);
        }
        // The query has no ORDER BY and the posted lines come first, so the strings are sorted to
        // compare contents alone. The order of the book itself is checked separately.
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<std::string> Lines(const CSquenceBook& book)
    {
        std::vector<std::string> out;
        // The fields and separators must stay exactly those Oracle writes, down to P and U at the
        // end, or every comparison fails.
        for (const mx::books::CSquenceLine& l : book.lines)
            out.push_back(std::string(l.strDate.GetString()) + "|" + l.strNumber.GetString() + "|" +
                          l.strCode.GetString() + "|" + std::to_string(l.mMoney.int64) + "|" +
                          (l.bUnposted ? "U" : "P"));
        std::sort(out.begin(), out.end());
        return out;
    }
    // The widest query: all of 2003 with the category and settlement lists at 全部, which restricts
    // nothing. A case then sets just the fields it is about, so a difference points to that
    // condition.
    static CSquenceQuery Year()
    {
        CSquenceQuery q;
        q.dateFrom.SetDate(2003, 1, 1);
        q.dateTo.SetDate(2003, 12, 31);
        q.strSign = "全部";
        q.strStlId = "全部";
        return q;
    }
    static std::string EditText(CWnd* d, int id)
    {
        // Text beyond 127 characters would be cut; the fields read here hold dates, codes and
        // short phrases.
        char buf[128] = {};
        ::GetWindowText(::GetDlgItem(d->m_hWnd, id), buf, sizeof buf);
        return buf;
    }
    // Returns the opened window, or null when the query dialog was cancelled.
    SquenceBookW* Open(std::function<void(CWnd*)> script)
    {
        // The script has to be in place before the window is opened, because the query dialog
        // appears and is answered inside the OpenBookWindow call.
        t::SetDialogScript(SquenceBookQ::IDD, std::move(script));
        SquenceBookW* w = nullptr;
        OpenBookWindow<SquenceBookW>(SquenceBookW::IDD, nullptr, g_pDlgWnd, &w);
        if (w)
            m_windows.push_back(w);
        return w;
    }
    // Windows opened through Open, kept so that TearDownSet can close those a test leaves
    // standing.
    std::vector<SquenceBookW*> m_windows;
};

TEST(SquenceAmountLiteral, BoundsAreTheDecimalsTypedInTheCLocale)
{
    // Accepted text comes back with a point and exactly four decimals, the fifth one rounded:
    // 1.23456 gives 1.2346. Blank text is accepted as no bound. The size limit applies to the
    // number as typed, before rounding: 99999999999999.99995 passes and rounds up to
    // 100000000000000.0000, while 100000000000000 typed directly is refused.
    const struct
    {
        const char* typed;
        bool ok;
        const char* literal;
    } cases[] = {
        {"100.75", true, "100.7500"},
        {" -3 ", true, "-3.0000"},
        {".5", true, "0.5000"},
        {"1.23456", true, "1.2346"},
        {"+7.", true, "7.0000"},
        {"", true, ""},
        {"  ", true, ""},
        {"abc", false, ""},
        {"1.2.3", false, ""},
        {"1e3", false, ""},
        {"100,5", false, ""},
        {"-", false, ""},
        {"12 3", false, ""},
        {"0x10", false, ""},
        {"99999999999999.99995", true, "100000000000000.0000"},
        {"100000000000000", false, ""},
    };
    for (const auto& c : cases) {
        // Starts from a value that is never expected, so blank input has to clear the literal and
        // not merely leave it alone. After a refusal the literal is not looked at.
        CString literal = "x";
        EXPECT_EQ(mx::books::SquenceAmountLiteral(c.typed, literal), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_STREQ(literal.GetString(), c.literal) << c.typed;
        }
    }
}

TEST_P(SquenceBookTest, EveryConditionSelectsWhatPlainSqlSelects)
{
    // The set holds a near miss for the wildcard cases. Were % a wildcard, "100%" would also
    // select the summary 1000元; were _ one, "A_B" would also select AXB, and the prefix "10_2"
    // would select the accounts under 1002 where nothing is right.
    const struct
    {
        const char* name;
        std::function<void(CSquenceQuery&)> set;
        const char* where;  // the oracle's selection
        bool bEmpty;        // the book is empty
    } cases[] = {
        {"everything, unposted too", [](CSquenceQuery& q) { q.bUnReg = TRUE; }, "1 = 1", false},
        {"category", [](CSquenceQuery& q) { q.strSign = "收"; }, "m.sSign = '收'", false},
        {"number range",
         [](CSquenceQuery& q) {
             // Both ends of the range are included, as BETWEEN has it: vouchers 2 and 3 of any
             // category are selected.
             q.strNoFrom = "2";
             q.strNoTo = "3";
         },
         "m.lRegId BETWEEN 2 AND 3", false},
        {"number from", [](CSquenceQuery& q) { q.strNoFrom = "3"; }, "m.lRegId >= 3", false},
        {"summary with a quote",
         [](CSquenceQuery& q) {
             // The condition is part of a summary, the stored one being 付'房租, and its quote must
             // reach the database as a character of the text. One posted and one unposted line
             // carry it, so unposted lines are asked for.
             q.strDigest = "付'房";
             q.bUnReg = TRUE;
         },
         "s.sDigest = '付''房租'", false},
        {"summary with %", [](CSquenceQuery& q) { q.strDigest = "100%"; }, "s.sDigest = '100%回款'", false},
        {"summary with _", [](CSquenceQuery& q) { q.strDigest = "A_B"; }, "s.sDigest = 'A_B'", false},
        {"account prefix", [](CSquenceQuery& q) { q.strCode = "1002"; }, "SUBSTR(c.sCode, 1, 4) = '1002'", false},
        {"account prefix with _", [](CSquenceQuery& q) { q.strCode = "10_2"; }, "1 = 0", true},
        {"unknown account code", [](CSquenceQuery& q) { q.strCode = "9999"; }, "1 = 0", true},
        {"counter account", [](CSquenceQuery& q) { q.strCodeEqual = "6001"; }, "s.sCodeEqual = '6001'", false},
        {"currency", [](CSquenceQuery& q) { q.nExchId = 1; }, "c.byExchId = 1", false},
        {"currency no account uses", [](CSquenceQuery& q) { q.nExchId = 7; }, "1 = 0", true},
        {"amount from 100.75", [](CSquenceQuery& q) { q.strMoneyFrom = "100.75"; }, "s.mMoney >= 100.75", false},
        {"amount between",
         [](CSquenceQuery& q) {
             // One decimal is enough and a leading blank is ignored: the bounds become 100.5 and
             // 100.75, and lines of exactly those amounts are included.
             q.strMoneyFrom = "100.5";
             q.strMoneyTo = " 100.75";
         },
         "s.mMoney >= 100.5 AND s.mMoney <= 100.75", false},
        {"amount to", [](CSquenceQuery& q) { q.strMoneyTo = "100.6"; }, "s.mMoney <= 100.6", false},
        {"foreign amount", [](CSquenceQuery& q) { q.strFgnFrom = "50"; }, "s.mForeign >= 50", false},
        {"settlement", [](CSquenceQuery& q) { q.strStlId = "2"; }, "s.sStlId = '2'", false},
        {"salesman, settlement and bill numbers",
         [](CSquenceQuery& q) {
             // Three conditions at once must all hold for the same line; just the 6602 line of the
             // first voucher has these three values.
             q.strName = "张三";
             q.strStlNum = "1234";
             q.strBill = "B-01";
         },
         "s.sName = '张三' AND s.sStlNum = '1234' AND s.sBill = 'B-01'", false},
        {"one day",
         [](CSquenceQuery& q) {
             // The same day at both ends selects that whole day. The oracle says so with "before
             // the 22nd", which also takes a date stored with a time.
             q.dateFrom.SetDate(2003, 5, 21);
             q.dateTo.SetDate(2003, 5, 21);
             q.bUnReg = TRUE;
         },
         "m.dtBill >= '2003-05-21' AND m.dtBill < '2003-05-22'", false},
    };
    for (const auto& c : cases) {
        CSquenceQuery q = Year();
        c.set(q);
        CSquenceBook book;
        ASSERT_EQ(mx::books::ComputeSquence(q, book), mx::books::ELedgerResult::Ok) << c.name;
        std::int64_t debit = 0, credit = 0;
        const std::vector<std::string> want = Oracle(c.where, q.bUnReg != FALSE, debit, credit);
        // Checks the oracle itself. If its condition matched nothing by mistake, an equally empty
        // book would pass the comparison below without testing anything.
        EXPECT_EQ(want.empty(), c.bEmpty) << c.name;
        EXPECT_EQ(Lines(book), want) << c.name;
        EXPECT_EQ(book.mDebit.int64, debit) << c.name;
        EXPECT_EQ(book.mCredit.int64, credit) << c.name;
        // Date order, then the voucher-number text.
        for (size_t i = 1; i < book.lines.size(); ++i) {
            // Neighbours are compared in the order the book gives them. Equal dates and equal
            // numbers are allowed, since the lines of one voucher share both; that is why the
            // number test is "not smaller" and not "greater".
            const auto& a = book.lines[i - 1];
            const auto& b = book.lines[i];
            EXPECT_TRUE(a.strDate < b.strDate || (a.strDate == b.strDate && !(b.strNumber < a.strNumber)))
                << c.name << ": " << a.strDate.GetString() << a.strNumber.GetString() << " before "
                << b.strDate.GetString() << b.strNumber.GetString();
        }
    }
    // 100.75 as typed: the line of 100.50 stays out.
    CSquenceQuery q = Year();
    q.strMoneyFrom = "100.75";
    q.strMoneyTo = "100.75";
    CSquenceBook book;
    ASSERT_EQ(mx::books::ComputeSquence(q, book), mx::books::ELedgerResult::Ok);
    // The two lines are the two sides of the voucher of 100.75, the debit on 100201 and the credit
    // on 6001.
    ASSERT_EQ(book.lines.size(), 2u);
    for (const auto& l : book.lines)
        EXPECT_EQ(l.mMoney.int64, 1007500);
    // A bound that is not a number never reaches SQL.
    q.strMoneyFrom = "100' OR 1=1 --";
    // The book still holds the two lines of the query before. A refused query must empty it, so
    // that old lines are not taken for its answer.
    EXPECT_EQ(mx::books::ComputeSquence(q, book), mx::books::ELedgerResult::ReadFailed);
    EXPECT_TRUE(book.lines.empty());
}

// The book's read runs behind the progress box with the mouse held.
TEST_P(SquenceBookTest, TheReadShowsTheProgressBox)
{
    // The watch has to exist before the window opens, since the read it observes runs during Open.
    basetest::CProgressWatch watch;
    SquenceBookW* w = Open([](CWnd* d) {
        t::TypeText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_DATEFROM), "2003-05-20");
        t::TypeText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_DATETO), "2003/5/22");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(watch.ShowedOver(kGeneralQueryText, w->m_hWnd)) << watch.Texts().size();
    // Once the read is over the window must have let go of the mouse, or it would go on taking
    // every click.
    EXPECT_NE(w->m_hWnd, ::GetCapture());
}

TEST_P(SquenceBookTest, WindowShowsTheBookShadesUnpostedLinesAndDrillsDown)
{
    SquenceBookW* w = Open([](CWnd* d) {
        t::TypeText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_DATEFROM), "2003-05-20");
        t::TypeText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_DATETO), "2003/5/22");
        t::Click(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_UNREG));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_NE(w, nullptr);
    CString caption;
    w->GetWindowText(caption);
    EXPECT_STREQ(caption.GetString(), "序时帐");
    // The two dates were typed in different forms, "2003-05-20" and "2003/5/22"; the period line
    // shows both with dots and two-digit months and days.
    EXPECT_STREQ(w->m_strPeriod.GetString(), "2003.05.20--2003.05.22");
    const LONG n = static_cast<LONG>(w->m_book.lines.size());
    // Four vouchers of two lines each fall in these dates, the unposted one included because the
    // box was ticked.
    ASSERT_EQ(n, 8);
    ASSERT_EQ(w->m_nRows, n);
    // Below the lines stand two total rows, debit in row n + 1 and credit in row n + 2.
    ASSERT_EQ(w->m_vcf.GetMaxRow(), n + 2);
    CVCF1& s = w->m_vcf;
    LONG posted = 0, unposted = 0;
    for (LONG r = 1; r <= n; ++r) {
        // Sheet rows count from 1 and the book's lines from 0, so row r shows line r - 1.
        const auto& l = w->m_book.lines[static_cast<size_t>(r - 1)];
        EXPECT_STREQ(s.GetTextRC(r, SquenceBookW::kColDate).GetString(), l.strDate.GetString());
        EXPECT_STREQ(s.GetTextRC(r, SquenceBookW::kColNumber).GetString(), l.strNumber.GetString());
        EXPECT_STREQ(s.GetTextRC(r, SquenceBookW::kColCode).GetString(), l.strCode.GetString());
        EXPECT_STREQ(s.GetTextRC(r, SquenceBookW::kColName).GetString(), l.strCodeName.GetString());
        EXPECT_STREQ(s.GetTextRC(r, SquenceBookW::kColDigest).GetString(), l.strDigest.GetString());
        EXPECT_STREQ(s.GetTextRC(r, SquenceBookW::kColDirection).GetString(), l.bDebit ? "借" : "贷");
        // The scaled integer divided by 10000 is the amount: 1007500 shows as 100.75.
        EXPECT_DOUBLE_EQ(s.GetNumberRC(r, SquenceBookW::kColMoney), l.mMoney.int64 / 10000.0);
        EXPECT_DOUBLE_EQ(s.GetNumberRC(r, SquenceBookW::kColForeign), l.mForeign.int64 / 10000.0);
        EXPECT_EQ(s.GetNumberRC(r, SquenceBookW::kColUnposted), l.bUnposted ? 1 : 0);
        // GetPattern reports on the current selection, so a cell of the row has to be selected
        // first.
        s.SetSelection(r, 3, r, 3);
        SHORT pattern = 0;
        LONG fore = 0, back = 0;
        s.GetPattern(&pattern, &fore, &back);
        EXPECT_EQ(pattern == 10, l.bUnposted) << r;
        if (l.bUnposted) {
            EXPECT_EQ(fore, static_cast<LONG>(RGB(215, 255, 200)));
            // The last row of either kind is remembered for the drill-down below. Rows start at 1,
            // so a 0 left over means that no such row was found.
            unposted = r;
        } else {
            posted = r;
        }
    }
    ASSERT_TRUE(posted && unposted);
    EXPECT_TRUE(s.GetColHidden(SquenceBookW::kColUnposted));
    // The totals: posted 100.50 + 100.75 + 700 and unposted 200 on each side.
    EXPECT_STREQ(s.GetTextRC(n + 1, SquenceBookW::kColDigest).GetString(), "合计");
    EXPECT_STREQ(s.GetTextRC(n + 1, SquenceBookW::kColDirection).GetString(), "借");
    EXPECT_DOUBLE_EQ(s.GetNumberRC(n + 1, SquenceBookW::kColMoney), 1101.25);
    EXPECT_STREQ(s.GetTextRC(n + 2, SquenceBookW::kColDirection).GetString(), "贷");
    EXPECT_DOUBLE_EQ(s.GetNumberRC(n + 2, SquenceBookW::kColMoney), 1101.25);
    EXPECT_TRUE(s.GetTextRC(n + 1, SquenceBookW::kColDate).IsEmpty());
    // Amounts show as money: separators and cents.
    EXPECT_STREQ("1,101.25", s.GetFormattedTextRC(n + 1, SquenceBookW::kColMoney).GetString());
    // The point must stand third from the end, which means two decimals: in "1,101.25" it is at
    // index 5 of 8 characters.
    for (LONG r = 1; r <= n; ++r)
        EXPECT_EQ(s.GetFormattedTextRC(r, SquenceBookW::kColMoney).Find('.'), s.GetFormattedTextRC(r, SquenceBookW::kColMoney).GetLength() - 3) << r;
    // The columns' titles are its headings, on screen (they were set and never shown).
    EXPECT_TRUE(s.GetShowColHeading());
    EXPECT_STREQ("日期", s.GetColText(SquenceBookW::kColDate).GetString());
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/SquenceWindow.png").c_str()));
    // Scrolls the amount columns into view for a second picture, then back to the first column.
    s.SetLeftCol(SquenceBookW::kColDirection);
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/SquenceWindowAmounts.png").c_str()));
    s.SetLeftCol(1);

    // 凭证: right 54 first; refused, its message and nothing opens.
    {
        // The rights are copied before one of them is changed. Just non-fatal checks stand between
        // here and the restore, so a failed one cannot leave the later drill-downs without the
        // right.
        const std::string rights = g_lpLogonUserInfo->lpszAuth;
        const auto mode = g_lpArgument;
        g_lpArgument = nullptr;
        // Rights are numbered from 1 and the string from 0, so right 54 is the character at index
        // 53.
        g_lpLogonUserInfo->lpszAuth[53] = 'N';
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // One answer is queued for the one message expected; the checks below count the boxes and
        // make sure no voucher dialog came up.
        boxes.Push(IDOK);
        w->OnDblClickVcf1ctrlInfoitem(posted, 1);
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(CGlobalsCertific::g_pCertificInQuiryDlg, nullptr);
        std::copy(rights.begin(), rights.end(), g_lpLogonUserInfo->lpszAuth);
        g_lpArgument = mode;
    }
    // The total rows open nothing and disable the button.
    w->OnClickVcf1ctrlInfoitem(n + 1, 5);
    // The command follows the clicked row: it is off on a total row and on again once a line is
    // clicked, as the loop below checks.
    EXPECT_FALSE(w->IsCommandEnabled(SquenceBookW::ID_JCERTIF));
    w->OnDblClickVcf1ctrlInfoitem(n + 1, 5);
    EXPECT_EQ(CGlobalsCertific::g_pCertificInQuiryDlg, nullptr);
    for (const LONG r : {posted, unposted}) {
        w->OnClickVcf1ctrlInfoitem(r, 4);
        EXPECT_TRUE(w->IsCommandEnabled(SquenceBookW::ID_JCERTIF));
        w->SendMessage(WM_COMMAND, SquenceBookW::ID_JCERTIF);
        CCertificInQuiryDlg* q = CGlobalsCertific::g_pCertificInQuiryDlg;
        ASSERT_NE(q, nullptr);
        const CString number = s.GetTextRC(r, SquenceBookW::kColNumber);
        // The dialog is told where to look: -1 for an unposted voucher, 0 for a posted one.
        EXPECT_EQ(q->m_nSource, r == unposted ? -1 : 0) << r;
        // The number is split at its dash: "收-0003" gives the category 收 and, with atoi dropping
        // the zeros, the number 3.
        EXPECT_STREQ(q->m_term.sSign.GetString(), number.Left(number.Find('-')).GetString());
        EXPECT_EQ(q->m_term.lRegId, std::atoi(number.Mid(number.Find('-') + 1).GetString()));
        // All the vouchers shown are dated in May, hence period 5.
        EXPECT_EQ(q->m_term.byPeroid, 5);
        EXPECT_STREQ(q->m_strCondition.GetString(), "lTieId <> 0 And byPeroid <>0 ");
    }

    // A re-query shows the accepted choices; a summary typed in lower case
    // shows in upper case; a frequent-summary code stands for its phrase.
    ASSERT_EQ(0, m_fixture.Set().Year().ExecuteSQL(
                     "INSERT INTO _Digest (lId, sDigest, sText, lCodeId) VALUES (901, 'FZ', '付''房租', 0)"));
    t::SetDialogScript(SquenceBookQ::IDD, [](CWnd* d) {
        EXPECT_EQ(EditText(d, SquenceBookQ::IDC_DATEFROM), "2003-05-20");
        EXPECT_EQ(EditText(d, SquenceBookQ::IDC_DATETO), "2003/5/22");
        EXPECT_EQ(::SendMessage(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_UNREG), BM_GETCHECK, 0, 0), BST_CHECKED);
        t::TypeText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_DIGEST), "fz");
        EXPECT_EQ(EditText(d, SquenceBookQ::IDC_DIGEST), "FZ");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w->SendMessage(WM_COMMAND, 50031);
    // The dates and the tick for unposted lines are still in force, so the posted and the unposted
    // line with this summary are both found.
    ASSERT_EQ(w->m_book.lines.size(), 2u);
    EXPECT_STREQ(w->m_pQueryDlg->m_strDigest.GetString(), "付'房租");
    for (const auto& l : w->m_book.lines)
        EXPECT_STREQ(l.strDigest.GetString(), "付'房租");

    // Accepted with a settlement method: the next opening shows the phrase
    // and 全部 again; a pick keeps what was typed; a cancel is forgotten.
    t::SetDialogScript(SquenceBookQ::IDD, [](CWnd* d) {
        // Entry 0 is 全部. The summary is not typed again: the phrase that replaced the code FZ
        // stays in force together with the method picked here.
        t::SelectItem(static_cast<SquenceBookQ*>(d)->m_comboSettle.m_hWnd, 2);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    w->SendMessage(WM_COMMAND, 50031);
    EXPECT_STREQ(w->m_pQueryDlg->m_strSettle.GetString(), "2");
    // Of the two lines with this summary just the posted one has settlement method 2.
    EXPECT_EQ(w->m_book.lines.size(), 1u);
    // Stands in for the account list behind the button beside the code field: it hands back 1002
    // and reports that something was picked.
    SquenceBookQ::SetPickers(nullptr, nullptr, [](CString& code) {
        code = "1002";
        return true;
    });
    // The first pass changes fields and cancels. The second opens the dialog again and finds none
    // of the changes, so the same checks at the top of the script serve both.
    for (int pass = 0; pass < 2; ++pass) {
        t::SetDialogScript(SquenceBookQ::IDD, [pass](CWnd* d) {
            EXPECT_EQ(static_cast<SquenceBookQ*>(d)->m_comboSettle.GetCurSel(), 0);
            EXPECT_EQ(EditText(d, SquenceBookQ::IDC_DIGEST), "付'房租");
            EXPECT_EQ(EditText(d, SquenceBookQ::IDC_DATEFROM), "2003-05-20");
            EXPECT_EQ(EditText(d, SquenceBookQ::IDC_NAME), "");
            if (pass == 0) {
                ::SetWindowText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_NAME), "李四");
                ::SetWindowText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_DATEFROM), "2003-05-01");
                // Filling in the picked code must not reset the other fields to their last
                // accepted values; the name and date set just before are still there.
                t::Click(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_CODEBTN));
                EXPECT_EQ(EditText(d, SquenceBookQ::IDC_CODE), "1002");
                EXPECT_EQ(EditText(d, SquenceBookQ::IDC_NAME), "李四");
                EXPECT_EQ(EditText(d, SquenceBookQ::IDC_DATEFROM), "2003-05-01");
            }
            t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        w->SendMessage(WM_COMMAND, 50031);
    }
    // Cancelling also leaves the window's book as the last accepted query made it.
    EXPECT_EQ(w->m_book.lines.size(), 1u);
}

TEST_P(SquenceBookTest, ConditionsRefuseBadDatesAndAmounts)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // The message and the focused control after each refusal, gathered inside the script and
    // compared once the dialog is gone.
    std::vector<std::pair<std::string, int>> refused;
    SquenceBookW* w = Open([&](CWnd* d) {
        // The first opening: the login month, every list at 全部.
        EXPECT_EQ(EditText(d, SquenceBookQ::IDC_DATEFROM), "2003-01-01");
        EXPECT_EQ(EditText(d, SquenceBookQ::IDC_DATETO), "2003-01-31");
        auto* q = static_cast<SquenceBookQ*>(d);
        for (CComboBox* c : {&q->m_comboSign, &q->m_comboExch, &q->m_comboSettle}) {
            CString first;
            c->GetLBText(0, first);
            EXPECT_STREQ(first.GetString(), "全部");
            EXPECT_EQ(c->GetCurSel(), 0);
        }
        EXPECT_EQ(q->m_comboSign.GetCount(), 5);
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/SquenceConditions.png").c_str()));
        // Each row has one thing wrong and names the control that must get the focus. In the first
        // both dates are valid but reversed; the focus then goes to the end date.
        const struct
        {
            const char* from;
            const char* to;
            const char* money;
            const char* foreign;
            int focus;
        } tries[] = {
            {"2003-05-31", "2003-05-01", "", "", SquenceBookQ::IDC_DATETO},
            {"2003-02-30", "2003-05-01", "", "", SquenceBookQ::IDC_DATEFROM},
            {"2003-05-01", "2003-5-32", "", "", SquenceBookQ::IDC_DATETO},
            {"2003-05-01", "2003-05-31", "100元", "", SquenceBookQ::IDC_MONEYFROM},
            {"2003-05-01", "2003-05-31", "", "1,5", SquenceBookQ::IDC_FGNFROM},
        };
        for (const auto& tr : tries) {
            // Each try raises one message, so one answer is queued for it.
            boxes.Push(IDOK);
            ::SetWindowText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_DATEFROM), tr.from);
            ::SetWindowText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_DATETO), tr.to);
            ::SetWindowText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_MONEYFROM), tr.money);
            ::SetWindowText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_FGNFROM), tr.foreign);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            // A refusal must keep the dialog open, otherwise the next try would have no fields to
            // fill.
            EXPECT_TRUE(::IsWindow(d->m_hWnd) && d->IsWindowVisible()) << tr.from;
            refused.emplace_back(boxes.Boxes().empty() ? "" : boxes.Boxes().back().text.GetString(),
                                 ::GetDlgCtrlID(::GetFocus()));
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), tr.focus) << tr.from;
        }
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    // The script ended with a cancel, so no book window was made.
    EXPECT_EQ(w, nullptr);
    std::vector<std::string> texts;
    for (const auto& r : refused)
        texts.push_back(r.first);
    // The texts stand in the order of the tries. A reversed range is told as "no matching
    // records", not as an illegal date, and the two amount fields have messages of their own.
    EXPECT_EQ(texts, (std::vector<std::string>{"没有符合条件的纪录", "请输入合法的日期", "请输入合法的日期",
                                               "请输入合法的金额", "请输入合法的外币金额"}));
}

// Reads the text of a PDF through pdftotext, which writes to its standard output and keeps the
// page's columns. The result is empty if the tool cannot be run, so the searches for expected
// words then fail. The path is put in single quotes and must not contain one.
std::string SquenceBookPdfText(const std::string& pdf)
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

TEST_P(SquenceBookTest, PrintAndPreviewOfLayout16)
{
    SquenceBookW* w = Open([](CWnd* d) {
        t::TypeText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_DATEFROM), "2003-05-20");
        t::TypeText(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_DATETO), "2003-05-22");
        t::Click(::GetDlgItem(d->m_hWnd, SquenceBookQ::IDC_UNREG));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_NE(w, nullptr);
    // Values the preview cannot give: if it never opens, the script does not run and the checks
    // below fail.
    int cols = -1, rows = -1;
    t::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* p) {
        // The counts are taken while the preview is open, and the script then closes it so that
        // the command can return.
        rows = GetAllRowNumber();
        cols = GetColumnNumber();
        p->SendMessage(WM_COMMAND, ID_RPT_CLOSE, 0);
    });
    w->SendMessage(WM_COMMAND, 50001);
    EXPECT_EQ(cols, 9);
    // The preview has the two total rows as well as the lines.
    EXPECT_EQ(rows, w->m_vcf.GetMaxRow());

    // File names are passed on in UTF-8. The folder is emptied first, so that a PDF found in it
    // later comes from this print and not from an earlier run.
    const std::string folder = mx::ToUtf8(t::OutputFolder() + "/squenceprint");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
    // Accepts whatever common dialog the print command raises. The answer and the folder variable
    // are both withdrawn right after the command, so later prints are not affected.
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    w->SendMessage(WM_COMMAND, 50000);
    ::unsetenv("MX_PRINT_FOLDER");
    t::SetCommonDialogAnswer(nullptr);
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".pdf")
            pdf = e.path().string();
    // Stops here when nothing was printed, since the copy below needs a source file.
    ASSERT_FALSE(pdf.empty());
    std::filesystem::copy_file(pdf, mx::ToUtf8(t::OutputFolder()) + "/SquencePrint.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string text = SquenceBookPdfText(pdf);
    // The words sample each part of the page: title, period, column heads, summaries with a quote
    // and a percent sign, line amounts and the totals.
    for (const char* want : {"序时帐", "日期：2003.05.20 - 2003.05.22", "凭证号数", "科目名称", "付'房租", "100%回款",
                             "100.75", "1,101.25", "700.00", "合计"})
        EXPECT_NE(text.find(mx::ToUtf8(want)), std::string::npos) << want << "\n"
                                                                  << text;
    // The hidden marker never prints; no account path under a list title.
    EXPECT_EQ(text.find(mx::ToUtf8("科目：")), std::string::npos) << text;
}

// A TEST_P body does not run until its suite is instantiated with parameters, so the tests of this
// fixture depend on this line.
BOOKTEST_BOOKS(SquenceBookTest);

}  // namespace
