// The daily report on the books' fixture with a four-level branch (scheme
// 4222): a credit account 2231010101 with an opening of 500.00, credits of
// 200.00 posted and 30.00 unposted before the day and a debit of 50.00 on
// the day against 1901; a foreign account 1902 with foreign lines before
// and on the day. Every ancestor of the account shows the account's
// figures (each line before the day counts on the ancestors too); a set that
// starts in April takes its opening from its first period. The query day is
// accepted written either way and refused when only unposted vouchers are
// dated that day unless they are included.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "BookFixture.h"
#include "BookFrame.h"
#include "DailyReportFigures.h"
#include "SqlTestSupport.h"

namespace {

using bookstest::CBookFixture;
using mx::books::CDailyQuery;
using mx::books::CDailyRow;

// SetUpSet writes the accounts and vouchers, Day builds dates in the same month, and Report runs
// the query for the 20th. The amounts the tests expect are worked out from the vouchers in
// SetUpSet, so changing one there means recalculating them.
class DailyReportTest : public bookstest::CBookSetTest
{
protected:
    void SetUpSet() override
    {
        std::string error;
        basetest::CAccountSet& s = m_fixture.Set();
        // Each code extends its parent by two digits, and parents are added before children. Only
        // the ten-digit account gets vouchers and an opening, so any figure on 2231, 223101 or
        // 22310101 can only come from summing the subtree.
        ASSERT_TRUE(s.AddAccount("2231", "应付利息", "负债", false));
        ASSERT_TRUE(s.AddAccount("223101", "借款利息", "负债", false));
        ASSERT_TRUE(s.AddAccount("22310101", "短期借款利息", "负债", false));
        ASSERT_TRUE(s.AddAccount("2231010101", "工行利息", "负债", false));
        ASSERT_TRUE(s.AddAccount("1901", "待处理财产损溢", "资产", true));
        ASSERT_TRUE(s.AddAccount("1902", "外币待清算", "资产", true, "", 1));
        ASSERT_TRUE(s.AddOpeningBalance("2231010101", "500"));
        // The vouchers lie in the month after the set's first one, so the opening has to be
        // carried across a period. This needs a start month of at most 11.
        const int m = GetParam().startMonth + 1;
        // An entry without "posted" stays unposted. The days are placed around the query day: 5 to
        // 7 feed the balance before it, 20 is the day itself, and 21 must never count in a report
        // for the 20th.
        for (const auto& [day, text] :
             {std::pair{5, "记 1901 借 200 / 2231010101 贷 200 posted"},
              std::pair{6, "记 1901 借 30 / 2231010101 贷 30"},
              std::pair{7, "记 1902 借 70 外币=10 / 1901 贷 70 posted"},
              std::pair{20, "记 1901 借 35 / 1902 贷 35 外币=5 posted"},
              std::pair{20, "记 2231010101 借 50 / 1901 贷 50 posted"},
              std::pair{21, "记 2231010101 借 10 / 1901 贷 10"}}) {
            char date[48];
            // The trailing blank separates the date from the voucher text appended to it.
            std::snprintf(date, sizeof date, "%04d-%02d-%02d ", s.FiscalYear(), m, day);
            ASSERT_TRUE(s.AddVoucher(date + std::string(text), error)) << date << text << ": " << error;
        }
    }

    COleDateTime Day(int day)
    {
        return COleDateTime(m_fixture.Set().FiscalYear(), GetParam().startMonth + 1, day, 0, 0, 0);
    }
    // Levels 1 to 4 take in the whole branch by default. The result is checked with EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value; after a failure the
    // caller still gets whatever rows there are.
    std::vector<CDailyRow> Report(bool unposted, int from = 1, int to = 4)
    {
        CDailyQuery q;
        q.day = Day(20);
        q.bUnReg = unposted ? TRUE : FALSE;
        q.nLevelFrom = from;
        q.nLevelTo = to;
        // Under 4222 the levels 1 to 4 have code lengths 4, 6, 8 and 10.
        q.strGrade = "4222";
        std::vector<CDailyRow> rows;
        EXPECT_EQ(mx::books::ComputeDailyReport(q, rows), mx::books::ELedgerResult::Ok);
        return rows;
    }
};

// Finds the account's own row and passes over rows in a foreign currency. The pointer points into
// the caller's vector, so that vector must outlive it; null means the account has no row.
const CDailyRow* Find(const std::vector<CDailyRow>& rows, const char* code)
{
    for (const CDailyRow& r : rows)
        if (r.strCode == code && r.strCurrency.IsEmpty())
            return &r;
    return nullptr;
}

// Formats the scaled integer inside CURRENCY, which holds four decimals: 700.00 is stored as
// 7000000. Amounts are thus compared as exact text, without floating point.
std::string DailyReportYuan(const CURRENCY& c) { return bookstest::Yuan(c.int64); }

TEST_P(DailyReportTest, AccountAndEveryAncestorShowTheSubtreeBalances)
{
    // A balance is a direction and an amount in separate fields, so 贷 700.00 is a credit balance
    // without a sign. The line counts cover the query day only.
    struct Expect
    {
        bool unposted;
        const char* code;
        const char* before;
        const char* beforeAmount;
        const char* debit;
        const char* credit;
        const char* today;
        const char* todayAmount;
        int debitLines, creditLines;
    };
    // Worked for 1901: 200 - 70 = 130 before the day, then 130 + 35 - 50 = 115. With unposted
    // vouchers the 30 of the 6th is added, giving 160 and 145. If the 10 of the 21st leaked in,
    // 2231010101 would end at 670.00 instead of 680.00.
    const Expect cases[] = {
        {false, "2231010101", "贷", "700.00", "50.00", "0.00", "贷", "650.00", 1, 0},
        {false, "22310101", "贷", "700.00", "50.00", "0.00", "贷", "650.00", 1, 0},
        {false, "223101", "贷", "700.00", "50.00", "0.00", "贷", "650.00", 1, 0},
        {false, "2231", "贷", "700.00", "50.00", "0.00", "贷", "650.00", 1, 0},
        {false, "1901", "借", "130.00", "35.00", "50.00", "借", "115.00", 1, 1},
        {false, "1902", "借", "70.00", "0.00", "35.00", "借", "35.00", 0, 1},
        // The unposted credit before the day and nothing of the 21st.
        {true, "2231010101", "贷", "730.00", "50.00", "0.00", "贷", "680.00", 1, 0},
        {true, "2231", "贷", "730.00", "50.00", "0.00", "贷", "680.00", 1, 0},
        {true, "1901", "借", "160.00", "35.00", "50.00", "借", "145.00", 1, 1},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(std::string(e.code) + (e.unposted ? " with unposted" : ""));
        const std::vector<CDailyRow> rows = Report(e.unposted);
        const CDailyRow* r = Find(rows, e.code);
        // Stops the test here, since the checks below dereference the pointer.
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->strBeforeDirection, e.before);
        EXPECT_EQ(DailyReportYuan(r->before), e.beforeAmount);
        EXPECT_EQ(DailyReportYuan(r->debit), e.debit);
        EXPECT_EQ(DailyReportYuan(r->credit), e.credit);
        EXPECT_STREQ(r->strTodayDirection, e.today);
        EXPECT_EQ(DailyReportYuan(r->today), e.todayAmount);
        EXPECT_EQ(r->nDebitLines, e.debitLines);
        EXPECT_EQ(r->nCreditLines, e.creditLines);
        int same = 0;
        for (const CDailyRow& o : rows)
            same += o.strCode == e.code && o.strCurrency.IsEmpty();
        EXPECT_EQ(same, 1) << "one row per account";
    }
    const std::vector<CDailyRow> rows = Report(false);
    for (size_t i = 1; i < rows.size(); ++i) {
        // Foreign rows have no code, so pairs that include one are skipped. In text order a parent
        // sorts before its children, as 2231 before 223101.
        if (!rows[i].strCode.IsEmpty() && !rows[i - 1].strCode.IsEmpty()) {
            EXPECT_LT(rows[i - 1].strCode.Compare(rows[i].strCode), 0) << "rows in code order";
        }
    }
    EXPECT_EQ(Find(rows, "1001"), nullptr) << "cash and bank accounts never show";
    // The foreign row follows its account, without code, in the currency.
    size_t at = 0;
    while (at < rows.size() && rows[at].strCode != "1902")
        ++at;
    // Covers both a missing 1902, where at equals the size, and a 1902 with no row after it.
    ASSERT_LT(at + 1, rows.size());
    const CDailyRow& f = rows[at + 1];
    EXPECT_TRUE(f.strCode.IsEmpty());
    EXPECT_FALSE(f.strCurrency.IsEmpty());
    EXPECT_STREQ(f.strBeforeDirection, "借");
    // These are foreign units, not yuan: 10 came in on the 7th and 5 went out on the 20th, while
    // the account's own row shows 70.00, 35.00 and 35.00.
    EXPECT_EQ(DailyReportYuan(f.before), "10.00");
    EXPECT_EQ(DailyReportYuan(f.credit), "5.00");
    EXPECT_EQ(DailyReportYuan(f.today), "5.00");
    EXPECT_EQ(f.nCreditLines, 1);
    // No foreign row for an account whose lines carry none.
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        if (rows[i].strCode == "1901") {
            EXPECT_FALSE(rows[i + 1].strCode.IsEmpty());
        }
}

TEST_P(DailyReportTest, LevelRangeKeepsOnlyItsCodeLengths)
{
    struct Range
    {
        int from, to, minLen, maxLen;
        const char* present;
    };
    // Levels 3 to 4 allow code lengths 8 to 10, for example. The named account must be present
    // too, so an empty report cannot pass.
    for (const Range& c : {Range{2, 2, 6, 6, "223101"}, Range{1, 1, 4, 4, "2231"}, Range{3, 4, 8, 10, "22310101"}}) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        const std::vector<CDailyRow> rows = Report(false, c.from, c.to);
        EXPECT_NE(Find(rows, c.present), nullptr);
        for (const CDailyRow& r : rows)
            if (!r.strCode.IsEmpty()) {
                EXPECT_GE(r.strCode.GetLength(), c.minLen) << r.strCode.GetString();
                EXPECT_LE(r.strCode.GetLength(), c.maxLen) << r.strCode.GetString();
            }
    }
}

TEST_P(DailyReportTest, QueryDayParsesEitherFormAndNeedsVouchers)
{
    char slash[48], dash[48];
    // The slash form leaves the month unpadded and the dash form pads it to two digits, so both
    // spellings are parsed.
    std::snprintf(slash, sizeof slash, "%d/%d/20", m_fixture.Set().FiscalYear(), GetParam().startMonth + 1);
    std::snprintf(dash, sizeof dash, "%d-%02d-20", m_fixture.Set().FiscalYear(), GetParam().startMonth + 1);
    COleDateTime a, b;
    ASSERT_TRUE(ParseBookDate(slash, a));
    ASSERT_TRUE(ParseBookDate(dash, b));
    EXPECT_EQ(a.GetYear(), b.GetYear());
    EXPECT_EQ(a.GetMonth(), b.GetMonth());
    EXPECT_EQ(a.GetDay(), b.GetDay());
    EXPECT_TRUE(mx::books::DailyHasVouchers(a, FALSE));
    // The 21st has only an unposted voucher.
    EXPECT_FALSE(mx::books::DailyHasVouchers(Day(21), FALSE));
    EXPECT_TRUE(mx::books::DailyHasVouchers(Day(21), TRUE));
    // No voucher is dated the 27th here, so including unposted ones changes nothing.
    EXPECT_FALSE(mx::books::DailyHasVouchers(Day(27), TRUE));
}

TEST_P(DailyReportTest, AVoidedVoucherIsNoVoucherOfTheDayAndAFailedReadIsNoEmptyDay)
{
    basetest::CAccountSet& s = m_fixture.Set();
    std::string error;
    char date[48];
    // One voided voucher is posted and the other is not. Both days are then queried with unposted
    // vouchers included, so only the voiding can make the answer false.
    for (const auto& [day, text] : {std::pair{26, "记 1901 借 80 / 2231010101 贷 80 posted void"},
                                    std::pair{27, "记 1901 借 90 / 2231010101 贷 90 void"}}) {
        std::snprintf(date, sizeof date, "%04d-%02d-%02d ", s.FiscalYear(), GetParam().startMonth + 1, day);
        ASSERT_TRUE(s.AddVoucher(date + std::string(text), error)) << error;
    }
    // Starts as true so that the first call has to clear it. The return value is false both for a
    // day without vouchers and for a failed read; only this flag tells them apart.
    bool bFailed = true;
    EXPECT_FALSE(mx::books::DailyHasVouchers(Day(26), TRUE, &bFailed));
    EXPECT_FALSE(bFailed);
    EXPECT_FALSE(mx::books::DailyHasVouchers(Day(27), TRUE, &bFailed));
    EXPECT_FALSE(bFailed);
    EXPECT_TRUE(mx::books::DailyHasVouchers(Day(20), FALSE, &bFailed));
    EXPECT_FALSE(bFailed);

    // With the table gone, the query that succeeded for the 20th just above must now fail and set
    // the flag. This stays the last step, because later voucher reads in the test would fail as
    // well.
    ASSERT_EQ(s.Year().ExecuteSQL("DROP TABLE RegMain"), 0);
    EXPECT_FALSE(mx::books::DailyHasVouchers(Day(20), FALSE, &bFailed));
    EXPECT_TRUE(bFailed);
}

// Each test body runs once per case from BookCases, and GetParam().startMonth above is read from
// that case.
INSTANTIATE_TEST_SUITE_P(Sets, DailyReportTest,
                         bookstest::BookCases(),
                         bookstest::CBookCaseName{"From"});

}  // namespace
