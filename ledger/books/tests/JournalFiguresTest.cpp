// The journal of every account of the books' fixture with its journal book
// (several lines a day on the 1st and the 10th, a voided voucher, unposted
// lines in two months, a leaf in quantity and foreign currency), by month
// and by day (the 1st and the 10th), unposted off and on, on both engines
// and both first months, equals a plain-SQL computation over the voucher
// lines to the cent: the opening row, the lines, every 本日合计 with the
// balance after the day, 本月合计 and 本年累计.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BookFixture.h"
#include "JournalFigures.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

namespace {

using bookstest::CBookFixture;
using bookstest::CBookOracle;
using bookstest::CSide;
using mx::books::CBookAmounts;
using mx::books::CJournalRow;
using mx::books::EBookRow;

// Sums and LineCount put the same filter on the same tables, so the number of line rows expected
// and the totals expected describe one set of lines. A change to the WHERE clause of one has to be
// made in the other.
class JournalFiguresTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override { m_fixture.WithJournalBook(); }

    // The quotes are part of the result, so callers splice it straight into a WHERE clause. Month
    // and day are printed as given, with no carry into the next month; a caller that wants the day
    // after the last of a month must pass the 1st of the next.
    std::string Date(int month, int day)
    {
        char b[32];
        std::snprintf(b, sizeof b, "'%04d-%02d-%02d 00:00:00'", m_fixture.Set().FiscalYear(), month, day);
        return b;
    }
    // Debit and credit sums of the account's (and sub-accounts') lines whose
    // header matches where, posted and, with unposted, unposted too.
    void Sums(const std::string& code, const std::string& where, bool unposted, CSide& debit, CSide& credit)
    {
        // Both sides start from zero, so the caller can reuse one pair of variables for call after
        // call.
        debit = credit = CSide{};
        // Without unposted the loop runs once, for posted = 1; with it a second pass for posted =
        // 0 adds the unposted tables on top.
        for (int posted = 1; posted >= (unposted ? 0 : 1); --posted)
            for (int side = 0; side < 2; ++side) {
                const std::string main = posted ? "RegMain" : "UnregMain";
                const std::string sub = posted ? "RegSub" : "UnregSub";
                // COALESCE turns the NULL of a sum over no lines into 0, so each cell holds a
                // number to parse. The code is matched as a prefix: 1405 has 4 characters, so
                // lines of 140501 and 140503 count for it too.
                const std::string sql =
                    "SELECT COALESCE(SUM(s.mMoney), 0), COALESCE(SUM(s.dAmount), 0), COALESCE(SUM(s.mForeign), 0) "
                    "FROM " +
                    sub + " s JOIN " + main + " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId " +
                    "WHERE h.byFlag = 0 AND h.byPeroid <> 0 AND s.bDirect = " + std::to_string(side) +
                    " AND SUBSTR(a.sCode, 1, " + std::to_string(code.size()) + ") = '" + code + "' AND " + where;
                char** cells = nullptr;
                int cols = 0, rows = 0;
                // bDirect 1 is the debit side and 0 the credit side.
                CSide& to = side ? debit : credit;
                if (m_fixture.Set().Year().GetData(sql.c_str(), cells, cols, rows) == 0 && rows > 0 && cols == 3) {
                    // Money is kept as an integer of ten-thousandths, the same scale as the int64
                    // it is compared with: 1200.00 becomes 12000000. Rounding keeps a product that
                    // lands just under the whole number from losing one unit.
                    to.mMoney += static_cast<std::int64_t>(std::llround(std::strtod(cells[0], nullptr) * 10000));
                    to.dQty += std::strtod(cells[1], nullptr);
                    to.mForeign += static_cast<std::int64_t>(std::llround(std::strtod(cells[2], nullptr) * 10000));
                }
                m_fixture.Set().Year().ReleaseBuffer(cells, cols, rows);
            }
    }
    // Gives the number of Line rows the journal must show for the range. A voucher with two lines
    // on the account counts twice, since the rows of the line table are counted and not the
    // headers.
    int LineCount(const std::string& code, const std::string& where, bool unposted)
    {
        int n = 0;
        for (int posted = 1; posted >= (unposted ? 0 : 1); --posted) {
            const std::string main = posted ? "RegMain" : "UnregMain";
            const std::string sub = posted ? "RegSub" : "UnregSub";
            n += std::atoi(m_fixture.Set()
                               .Cell("SELECT COUNT(*) FROM " + sub + " s JOIN " + main +
                                     " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId "
                                     "WHERE h.byFlag = 0 AND h.byPeroid <> 0 AND SUBSTR(a.sCode, 1, " +
                                     std::to_string(code.size()) + ") = '" + code + "' AND " + where)
                               .c_str());
        }
        return n;
    }
};

// The journal shows a balance as an amount and a direction. This turns it into one signed figure,
// positive on the account's own side: 50.00 marked 贷 on a debit account becomes -500000. Any other
// direction, 平 included, leaves the figures as they are.
CSide JournalFiguresSigned(const CJournalRow& r, bool debitAccount)
{
    CSide s{r.balance.mMoney.int64, r.balance.dAmt, r.balance.mFgn.int64};
    if (r.strDirection == (debitAccount ? "贷" : "借"))
        s = CSide{-s.mMoney, -s.dQty, -s.mForeign};
    return s;
}

// Moves a signed balance by one period's sums. For a credit account with debit 30 and credit 100
// the step is -1 * (30 - 100) = +70, so the balance grows on its own side.
void Carry(CSide& bal, const CSide& d, const CSide& c, bool debitAccount)
{
    const int own = debitAccount ? 1 : -1;
    bal.mMoney += own * (d.mMoney - c.mMoney);
    bal.dQty += own * (d.dQty - c.dQty);
    bal.mForeign += own * (d.mForeign - c.mForeign);
}

// Quantities and foreign amounts are a leaf's own (a parent carries money only).
bool g_leaf = true;

void ExpectSide(const CBookAmounts& got, const CSide& want, const std::string& what)
{
    EXPECT_EQ(got.mMoney.int64, want.mMoney) << what << " money " << bookstest::Yuan(got.mMoney.int64);
    if (!g_leaf)
        return;
    // Quantities are doubles summed in a different order on each side, so they get a tolerance;
    // money and foreign amounts are integers and must match exactly.
    EXPECT_NEAR(got.dAmt, want.dQty, 1e-6) << what << " quantity";
    EXPECT_EQ(got.mFgn.int64, want.mForeign) << what << " foreign";
}

void ExpectBalance(const CJournalRow& r, const CSide& want, bool debitAccount, const std::string& what)
{
    const CSide got = JournalFiguresSigned(r, debitAccount);
    EXPECT_EQ(got.mMoney, want.mMoney) << what << " balance money";
    // The direction follows money alone: a balance with no money left must read 平 even when a
    // quantity remains. For other balances a swapped side shows as a wrong sign in the comparison
    // above.
    if (want.mMoney == 0) {
        EXPECT_EQ(r.strDirection, "平") << what;
    }
    if (!g_leaf)
        return;
    EXPECT_NEAR(got.dQty, want.dQty, 1e-6) << what << " balance quantity";
    EXPECT_EQ(got.mForeign, want.mForeign) << what << " balance foreign";
}

// Runs 2 * 8 * 11 = 176 queries for each set and walks each result with one index, i, that must
// meet the rows in order: opening, lines and total of each day, month, year. A row too many or too
// few therefore shows up at the next check or at the final size check.
TEST_P(JournalFiguresTest, EveryAccountByMonthAndByDayEqualsThePlainSqlFigures)
{
    basetest::CAccountSet& set = m_fixture.Set();
    CBookOracle oracle(set);
    const int s = m_fixture.StartMonth();
    struct Mode
    {
        // The offset is added to the set's first month, so the same modes fit each first month.
        int offset, day;  // day 0: by month
    };
    const Mode modes[] = {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {1, 1}, {1, 10}, {2, 1}, {2, 10}, {4, 1}, {4, 10}, {5, 10}};
    int checkedLines = 0;
    for (const bool unposted : {false, true})
        for (const std::string code : {"140503", "140501", "1405", "4001", "2241", "224101", "6602", "1001"})
            for (const Mode& m : modes) {
                const int month = s + m.offset;
                const bool byDay = m.day != 0;
                const std::string what = code + " month " + std::to_string(month) + " day " +
                                         std::to_string(m.day) + (unposted ? " with unposted" : "");
                mx::books::CJournalQuery q;
                q.lCodeId = std::atoi(set.Cell("SELECT lId FROM Code WHERE sCode = '" + code + "'").c_str());
                q.nQueryMode = byDay ? 1 : 0;
                q.nYear = set.FiscalYear();
                q.nMonth = month;
                q.nDay = byDay ? m.day : 1;
                q.bUnReg = unposted;
                mx::books::CJournal j;
                ASSERT_EQ(mx::books::ComputeJournal(q, j), mx::books::ELedgerResult::Ok)
                    << what << ": " << g_pDB->QRYGetErrorInfo();
                const bool debitAccount = oracle.DebitAccount(code);
                // ExpectSide and ExpectBalance read this global, so it has to be set for the
                // account before the first of them runs.
                g_leaf = set.Cell("SELECT bEnd FROM Code WHERE sCode = '" + code + "'") == "1";
                const int startDay = byDay ? m.day : 1;
                const std::string start = Date(month, startDay);
                // The end is exclusive: the 10th by day ends at the 11th, a month at the 1st of
                // the next.
                const std::string end = byDay ? Date(month, m.day + 1) : Date(month + 1, 1);
                // The opening: the year's opening lines and every counted line before the start.
                CSide opening = oracle.YearOpening(code), d, c;
                Sums(code, "h.dtBill < " + start, unposted, d, c);
                Carry(opening, d, c, debitAccount);
                size_t i = 0;
                // The oracle may sum quantities over the sub-accounts, but for a parent they are
                // not expected in the journal, so money alone decides below whether it has an
                // opening row.
                if (!g_leaf)
                    opening.dQty = 0, opening.mForeign = 0;
                // Any one figure calls for the row: stock left at no value still has an opening.
                const bool hasOpening = opening.mMoney || opening.dQty != 0 || opening.mForeign;
                if (hasOpening) {
                    ASSERT_LT(i, j.rows.size()) << what;
                    EXPECT_EQ(j.rows[i].kind, EBookRow::Opening) << what;
                    EXPECT_EQ(j.rows[i].strSummary, byDay ? "昨日余额" : (month == 1 ? "上年结转" : "月初余额")) << what;
                    ExpectBalance(j.rows[i], opening, debitAccount, what + " opening");
                    ++i;
                } else if (!j.rows.empty()) {
                    EXPECT_NE(j.rows[0].kind, EBookRow::Opening) << what;
                }
                // Day by day: the day's lines, then its total with the balance after it.
                CSide bal = opening;
                int lines = 0;
                static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
                const int last = kDays[month - 1];
                for (int dd = startDay; dd <= (byDay ? m.day : last); ++dd) {
                    char day[16];
                    std::snprintf(day, sizeof day, "%04d-%02d-%02d", set.FiscalYear(), month, dd);
                    // The half-open range takes in any time of day. The last day ends at the 1st
                    // of the next month because Date does not carry: 30 April runs up to 1 May,
                    // not to a 31 April.
                    const std::string range = "h.dtBill >= " + Date(month, dd) + " AND h.dtBill < " +
                                              (dd == last ? Date(month + 1, 1) : Date(month, dd + 1));
                    const int n = LineCount(code, range, unposted);
                    // A day without lines must give neither a line nor a total; a stray row for it
                    // would meet the checks of the next day.
                    if (n == 0)
                        continue;
                    Sums(code, range, unposted, d, c);
                    Carry(bal, d, c, debitAccount);
                    lines += n;
                    for (int k = 0; k < n; ++k, ++i) {
                        ASSERT_LT(i, j.rows.size()) << what;
                        EXPECT_EQ(j.rows[i].kind, EBookRow::Line) << what << " " << day;
                        EXPECT_EQ(j.rows[i].strDate, day) << what;
                    }
                    ASSERT_LT(i, j.rows.size()) << what;
                    const CJournalRow& t = j.rows[i++];
                    EXPECT_EQ(t.kind, EBookRow::DayTotal) << what << " " << day;
                    EXPECT_EQ(t.strSummary, "本日合计") << what;
                    EXPECT_EQ(t.strDate, day) << what;
                    ExpectSide(t.debit, d, what + " " + day + " debit");
                    ExpectSide(t.credit, c, what + " " + day + " credit");
                    ExpectBalance(t, bal, debitAccount, what + " " + day);
                    // The index already stands past the total, so i - 1 is the total and i - 2 the
                    // day's last line, which exists because n is above 0. Both must carry the same
                    // balance.
                    ExpectBalance(j.rows[i - 2], bal, debitAccount, what + " last line of " + day);
                }
                checkedLines += lines;
                if (lines == 0) {
                    EXPECT_EQ(i, j.rows.size()) << what << ": no totals without lines";
                    continue;
                }
                ASSERT_EQ(i + 2, j.rows.size()) << what;
                // The month's total starts at the 1st even by day: a query for the 10th adds up
                // the 1st to the 10th, though only the lines of the 10th are listed.
                Sums(code, "h.dtBill >= " + Date(month, 1) + " AND h.dtBill < " + end, unposted, d, c);
                EXPECT_EQ(j.rows[i].strSummary, "本月合计") << what;
                ExpectSide(j.rows[i].debit, d, what + " month debit");
                ExpectSide(j.rows[i].credit, c, what + " month credit");
                ExpectBalance(j.rows[i], bal, debitAccount, what + " month");
                // There is no lower bound, so the year's total covers everything up to the end of
                // the period.
                Sums(code, "h.dtBill < " + end, unposted, d, c);
                EXPECT_EQ(j.rows[i + 1].strSummary, "本年累计") << what;
                ExpectSide(j.rows[i + 1].debit, d, what + " year debit");
                ExpectSide(j.rows[i + 1].credit, c, what + " year credit");
            }
    // Guards against passing on empty journals, where the loop would have next to nothing to
    // compare.
    EXPECT_GT(checkedLines, 40);
}

// A failed read of the lines leaves no rows at all, never a second set of totals.
TEST_P(JournalFiguresTest, AFailedReadGivesNoRows)
{
    basetest::CAccountSet& set = m_fixture.Set();
    mx::books::CJournalQuery q;
    q.lCodeId = std::atoi(set.Cell("SELECT lId FROM Code WHERE sCode = '140503'").c_str());
    q.nYear = set.FiscalYear();
    q.nMonth = m_fixture.StartMonth() + 1;
    mx::books::CJournal j;
    ASSERT_EQ(mx::books::ComputeJournal(q, j), mx::books::ELedgerResult::Ok) << g_pDB->QRYGetErrorInfo();
    ASSERT_FALSE(j.rows.empty());
    // The same j, still filled by the successful read, goes into the failing one, so the empty
    // result proves that old rows are dropped too.
    ASSERT_EQ(0, set.Year().ExecuteSQL("ALTER TABLE RegSub RENAME TO RegSubAway"));
    EXPECT_EQ(mx::books::ComputeJournal(q, j), mx::books::ELedgerResult::ReadFailed);
    EXPECT_TRUE(j.rows.empty());
    ASSERT_EQ(0, set.Year().ExecuteSQL("ALTER TABLE RegSubAway RENAME TO RegSub"));
}

INSTANTIATE_TEST_SUITE_P(Sets, JournalFiguresTest,
                         bookstest::BookCases(),
                         bookstest::CBookCaseName{"From"});

}  // namespace
