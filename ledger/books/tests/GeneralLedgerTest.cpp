// Guards the general ledger's figures against an independent computation
// from the voucher lines and the opening lines on both engines: every row of
// every account (opening, 本月合计, 本年累计, balance and direction, with
// quantities and foreign amounts), unposted vouchers off and on, a set that
// starts in April; the mended cases (opening quantity and foreign negated
// with the money, a 平 month keeping quantity and foreign, a month moving
// only quantity, unposted months inserted in order) and a failed read that
// gives no figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "BooksShared.h"
#include "GeneralLedgerFigures.h"
#include "MqCwDB.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

namespace {

using mx::books::CBookAmounts;
using mx::books::CGeneralLedger;
using mx::books::CGeneralLedgerQuery;
using mx::books::EBookRow;
using mx::books::ELedgerResult;

// One side of a row or a running balance. Foreign amounts and money are held as integers in
// ten-thousandths, so they compare exactly; quantities are doubles and need a tolerance.
struct CLedgerSide
{
    // The declaration order matters: the brace initialisers in Movements and Expected fill
    // quantity, foreign and money by position.
    double q = 0;
    std::int64_t f = 0, m = 0;
    void Add(const CLedgerSide& o) { q += o.q, f += o.f, m += o.m; }
};
struct CMoves
{
    CLedgerSide debit, credit;
    // Debit and credit are tested apart, not netted, so a month that debits and credits the same
    // 30.00 still counts as moved. The tolerance on quantities absorbs rounding left by summing
    // doubles.
    bool Any() const
    {
        return std::fabs(debit.q) > 1e-6 || std::fabs(credit.q) > 1e-6 || debit.f || credit.f || debit.m || credit.m;
    }
};
// An expected row. A 本年累计 row leaves dir and balance at their defaults, and Compare does not look
// at them there.
struct CExpectRow
{
    std::string summary, date, dir;
    CLedgerSide debit, credit, balance;
};

class GeneralLedgerTest : public ::testing::TestWithParam<basetest::EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == basetest::EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
    }
    // Called by each test rather than from SetUp, because the start month differs between tests.
    // It must run before Voucher, Id or Ledger, which all work on the set created here.
    void Make(int startMonth)
    {
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), 2003, startMonth))
            << m_set.Year().GetErrorInfo();
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
    // Runs even when a fatal assertion has ended the test body, so the log-in does not outlive the
    // test.
    void TearDown() override { m_set.LogOut(); }
    // The text holds the date, the voucher word and the lines parted by a slash, each with
    // account, side, amount and optional extras. A trailing "posted" or "void" sets the state;
    // without "posted" the voucher stays among the unposted ones.
    void Voucher(const std::string& text)
    {
        std::string error;
        ASSERT_NE(0, m_set.AddVoucher(text, error)) << text << ": " << error;
    }
    // Vouchers posted in the first five periods from the start (one voided),
    // unposted ones three periods later, quantities and foreign amounts on
    // their leaves.
    void Book(int s)
    {
        // Builds a date k months after the start: with s = 4, d(5, 8) gives 2003-09-08. The month
        // is not wrapped, so s + 5 must not pass 12.
        auto d = [&](int k, int day) {
            char b[32];
            std::snprintf(b, sizeof b, "2003-%02d-%02d", s + k, day);
            return std::string(b);
        };
        Voucher(d(0, 5) + " 记 1001 借 300.10 / 6001 贷 300.10 posted");
        Voucher(d(0, 9) + " 记 140501 借 120.00 数量=12 / 2202 贷 120.00 单位=003 posted");
        Voucher(d(1, 3) + " 记 100202 借 68.00 外币=10 / 1001 贷 68.00 posted");
        // The amount is unlike the others, so a total that wrongly took in the voided voucher
        // would be off by a conspicuous 999.99.
        Voucher(d(1, 4) + " 记 1001 借 999.99 / 6001 贷 999.99 posted void");
        Voucher(d(2, 7) + " 记 6602 借 45.67 部门=01 / 100201 贷 45.67 posted");
        Voucher(d(3, 1) + " 记 22210101 借 13.00 / 100201 贷 13.00 posted");
        // Both lines hit the same account: the money nets to zero while the quantity rises by 2,
        // and the month must still be listed with 30.00 on each side.
        Voucher(d(4, 2) + " 记 140501 借 30.00 数量=3 / 140501 贷 30.00 数量=1 posted");
        // From here on nothing is posted. For 1001 this adds a month that exists only when
        // unposted vouchers are included, so its ledger grows by a pair of rows.
        Voucher(d(3, 8) + " 记 1001 借 11.11 / 6001 贷 11.11");
        Voucher(d(4, 8) + " 记 140501 借 40.00 数量=4 / 2202 贷 40.00 单位=003");
        Voucher(d(5, 8) + " 记 100202 借 6.80 外币=1 / 1001 贷 6.80");
        Voucher(d(5, 9) + " 记 1001 借 5.00 / 6001 贷 5.00 void");
    }

    // ---- the expectation, from plain SQL over the voucher lines ----
    std::vector<std::string> Row(const std::string& sql)
    {
        std::vector<std::string> out;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        EXPECT_EQ(0, m_set.Year().GetData(sql.c_str(), cells, cols, rows)) << sql;
        // Flattens the result row by row. A NULL cell becomes an empty string instead of being
        // dropped, because Movements finds its columns by position and one lost cell would shift
        // all that follow.
        for (int i = 0; cells && i < rows * cols; ++i)
            out.push_back(cells[i] ? cells[i] : "");
        m_set.Year().ReleaseBuffer(cells, cols, rows);
        return out;
    }
    // Turns a cell's text into the integer scale of the ledger's money, so "7.00" becomes 70000.
    static std::int64_t GeneralLedgerScaled(const std::string& s)
    {
        std::int64_t v = 0;
        EXPECT_TRUE(mx::MoneyToScaled(std::strtod(s.c_str(), nullptr), &v)) << s;
        return v;
    }
    // Lines of the account's subtree: period, debit flag, money, foreign,
    // quantity; posted lines (openings apart) and, when asked, unposted ones.
    std::map<int, CMoves> Movements(const std::string& code, bool unposted, std::int64_t& opening)
    {
        // The prefix match takes the account and everything below it: 1002 also gathers the lines
        // of 100201 and 100202.
        const std::string sub = "(SELECT lId FROM Code WHERE sCode LIKE '" + code + "%')";
        // Quantities and foreign amounts are the account's own lines only.
        const std::string own = "CASE WHEN s.lCodeId = (SELECT lId FROM Code WHERE sCode = '" + code + "') THEN ";
        // For a parent account the money of its children rolls up, but their quantity and foreign
        // amount read as 0. The order of these columns is what the cell offsets below rely on.
        const std::string cols = "m.byPeroid, s.bDirect, s.mMoney, " + own + "s.mForeign ELSE 0 END, " + own +
                                 "s.dAmount ELSE 0 END, ";
        std::string sql = "SELECT " + cols + "s.bBegin FROM RegSub s, RegMain m WHERE m.lTieId = s.lTieId AND "
                                             "m.byFlag = 0 AND s.lCodeId IN " +
                          sub;
        // UNION ALL is needed because a plain UNION would merge two lines that happen to be
        // identical and lose one amount. The literal 0 stands in the bBegin column, so an unposted
        // line is never taken for an opening.
        if (unposted)
            sql += " UNION ALL SELECT " + cols + "0 FROM UnregSub s, UnregMain m WHERE m.lTieId = s.lTieId AND "
                                                 "m.byFlag = 0 AND s.lCodeId IN " +
                   sub;
        const auto cells = Row(sql);
        std::map<int, CMoves> out;
        opening = 0;
        // Six cells make one line. Writing the bound as i + 5 < size keeps it right for an empty
        // result, where size() - 5 would wrap around.
        for (size_t i = 0; i + 5 < cells.size(); i += 6) {
            const bool debit = std::atoi(cells[i + 1].c_str()) != 0;
            CLedgerSide a{std::strtod(cells[i + 4].c_str(), nullptr), GeneralLedgerScaled(cells[i + 3]), GeneralLedgerScaled(cells[i + 2])};
            // Opening lines are summed into a single figure, debit positive, and kept out of the
            // months; otherwise the opening would show up as a movement of its period.
            if (std::atoi(cells[i + 5].c_str()) != 0) {
                opening += debit ? a.m : -a.m;
                continue;
            }
            // The map creates a month on first use and keeps the periods ascending, which Expected
            // needs for its running balance and year to date.
            CMoves& mv = out[std::atoi(cells[i].c_str())];
            (debit ? mv.debit : mv.credit).Add(a);
        }
        return out;
    }
    // Rebuilds the whole ledger of one account from Movements: the opening row, then a 本月合计 and a
    // 本年累计 row for each month that moved.
    std::vector<CExpectRow> Expected(const std::string& code, bool debitSide, int start, bool unposted)
    {
        std::int64_t opening = 0;
        const auto moves = Movements(code, unposted, opening);
        // Movements counts debits as positive; from here on a positive figure means the account's
        // own side, so a credit account's opening is turned round.
        if (!debitSide)
            opening = -opening;
        std::vector<CExpectRow> rows;
        // The opening lines yield money only, so the running quantity and foreign amount start at
        // zero.
        CLedgerSide bal{0, 0, opening};
        // Money alone decides the direction. At zero money the row is 平 and quantity and foreign
        // keep their sign; below zero all three are negated and the other side is named, so a
        // debit account at -50.00 with quantity -5 shows 贷 50.00 and 5.
        auto dir = [&](CExpectRow& r) {
            r.balance = bal;
            if (bal.m == 0) {
                r.dir = "平";
            } else if (bal.m > 0) {
                r.dir = debitSide ? "借" : "贷";
            } else {
                r.dir = debitSide ? "贷" : "借";
                r.balance = {-bal.q, -bal.f, -bal.m};
            }
            if (bal.m == 0)
                r.balance.m = 0;
        };
        CExpectRow first;
        first.summary = start == 1 ? "上年结转" : "期初余额";
        dir(first);
        rows.push_back(first);
        CMoves ytd;
        for (const auto& [p, mv] : moves) {
            if (p < start || !mv.Any())
                continue;
            char date[32];
            std::snprintf(date, sizeof date, "2003-%02d", p);
            ytd.debit.Add(mv.debit);
            ytd.credit.Add(mv.credit);
            // The account's own side adds and the other subtracts: a credit of 120.00 raises 2202
            // but would lower 140501.
            const CLedgerSide& plus = debitSide ? mv.debit : mv.credit;
            const CLedgerSide& minus = debitSide ? mv.credit : mv.debit;
            bal.q += plus.q - minus.q, bal.f += plus.f - minus.f, bal.m += plus.m - minus.m;
            CExpectRow month;
            month.summary = "本月合计", month.date = date, month.debit = mv.debit, month.credit = mv.credit;
            dir(month);
            rows.push_back(month);
            CExpectRow total;
            total.summary = "本年累计", total.date = date, total.debit = ytd.debit, total.credit = ytd.credit;
            rows.push_back(total);
        }
        return rows;
    }
    static void ExpectSide(const CBookAmounts& got, const CLedgerSide& want, const std::string& what)
    {
        EXPECT_NEAR(got.dAmt, want.q, 1e-6) << what << " quantity";
        EXPECT_EQ(got.mFgn.int64, want.f) << what << " foreign";
        EXPECT_EQ(got.mMoney.int64, want.m) << what << " money";
    }
    // start shapes the expected rows and nStartMonth goes into the query, so the two must agree
    // for the comparison to hold.
    void Compare(int start, bool unposted, int nStartMonth)
    {
        for (const std::string& code : m_set.Codes()) {
            const LONG id = std::atol(m_set.Cell("SELECT lId FROM Code WHERE sCode = '" + code + "'").c_str());
            const bool debitSide = m_set.Cell("SELECT bDirect FROM Code WHERE sCode = '" + code + "'") == "1";
            CGeneralLedgerQuery q;
            q.lCodeId = id, q.nYear = 2003, q.nStartMonth = nStartMonth, q.bUnReg = unposted;
            CGeneralLedger got;
            ASSERT_EQ(ELedgerResult::Ok, mx::books::ComputeGeneralLedger(q, got)) << code;
            EXPECT_EQ(got.bDebitSide != FALSE, debitSide) << code;
            const auto want = Expected(code, debitSide, start, unposted);
            // Fatal on purpose: the loop below indexes both lists by the same i.
            ASSERT_EQ(got.rows.size(), want.size()) << code << (unposted ? " with unposted" : "");
            for (size_t i = 0; i < want.size(); ++i) {
                const auto& g = got.rows[i];
                const auto& w = want[i];
                const std::string what = code + " row " + std::to_string(i) + " " + w.summary + " " + w.date;
                EXPECT_STREQ(g.strSummary.GetString(), w.summary.c_str()) << what;
                EXPECT_STREQ(g.strDate.GetString(), w.date.c_str()) << what;
                ExpectSide(g.debit, w.debit, what + " debit");
                ExpectSide(g.credit, w.credit, what + " credit");
                if (g.kind == EBookRow::YearToDate) {
                    EXPECT_TRUE(g.strDirection.IsEmpty()) << what;
                    continue;
                }
                EXPECT_STREQ(g.strDirection.GetString(), w.dir.c_str()) << what;
                ExpectSide(g.balance, w.balance, what + " balance");
            }
            // The last balance is the closing of the books.
            if (!unposted) {
                // A year-to-date row carries no direction, so the balance is taken from the month
                // row just before it. An account without movements has only its opening row, which
                // then serves as the last balance.
                const auto& last = got.rows.back().kind == EBookRow::YearToDate ? got.rows[got.rows.size() - 2]
                                                                                : got.rows.back();
                std::int64_t signedLast = last.balance.mMoney.int64;
                // Undoes the turn made for display: 贷 50.00 on a debit account becomes -50.00
                // again before it is compared.
                if (last.strDirection == (debitSide ? "贷" : "借"))
                    signedLast = -signedLast;
                EXPECT_EQ(signedLast, m_set.BookedClosing(code)) << code;
            }
        }
    }
    LONG Id(const char* code) { return std::atol(m_set.Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'").c_str()); }
    // Uses EXPECT rather than ASSERT because a fatal assertion cannot be used in a function that
    // returns a value.
    CGeneralLedger Ledger(const char* code, bool unposted = false)
    {
        CGeneralLedgerQuery q;
        q.lCodeId = Id(code), q.nYear = 2003, q.nStartMonth = m_set.StartMonth(), q.bUnReg = unposted;
        CGeneralLedger out;
        EXPECT_EQ(ELedgerResult::Ok, mx::books::ComputeGeneralLedger(q, out)) << code;
        return out;
    }
    basetest::CAccountSet m_set;
};

TEST_P(GeneralLedgerTest, EveryAccountEqualsTheVoucherLinesPostedAndUnposted)
{
    Make(1);
    Book(1);
    Compare(1, false, 1);
    Compare(1, true, 1);
}

TEST_P(GeneralLedgerTest, ASetStartedInAprilOpensWithItsBalanceAndLaterMonths)
{
    Make(4);
    Book(4);
    Compare(4, false, 4);
    Compare(4, true, 4);
}

TEST_P(GeneralLedgerTest, UnpostedMonthsInsertInOrderAndCarryTheYearToDate)
{
    Make(1);
    // March is entered before February, so the order of entry cannot produce the expected order of
    // months by chance.
    Voucher("2003-01-05 记 1001 借 100.00 / 6001 贷 100.00 posted");
    Voucher("2003-03-05 记 1001 借 50.00 / 6001 贷 50.00 posted");
    Voucher("2003-02-05 记 1001 借 7.00 / 6001 贷 7.00");
    const auto g = Ledger("1001", true);
    // Opening, then January, February (unposted only), March, in that order.
    ASSERT_EQ(g.rows.size(), 7u);
    // Rows come in pairs after the opening: 1 and 2 are January, 3 and 4 February, 5 and 6 March.
    EXPECT_STREQ(g.rows[3].strDate.GetString(), "2003-02");
    EXPECT_EQ(g.rows[3].debit.mMoney.int64, 70000);
    EXPECT_EQ(g.rows[4].debit.mMoney.int64, 1070000);  // 本年累计 of February
    EXPECT_EQ(g.rows[6].debit.mMoney.int64, 1570000);  // and March takes it in
    // The account's opening of 1000.00 plus 100.00, 7.00 and 50.00.
    EXPECT_EQ(g.rows[5].balance.mMoney.int64, (1000 + 157) * 10000LL);
}

TEST_P(GeneralLedgerTest, OpeningQuantityAndForeignTurnWithTheMoneyAndFlatMonthsKeepThem)
{
    Make(1);
    // 140501's opening on the other side with a quantity and a foreign amount.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL(
                     ("UPDATE AccSum SET mBegin = -50, dAmtBegin = -5, mFgnBegin = -2 WHERE lCodeId = " +
                      std::to_string(Id("140501")))
                         .c_str()));
    // Exactly cancels the opening of -50, while the quantity only moves from -5 to -3.
    Voucher("2003-01-05 记 140501 借 50.00 数量=2 / 2202 贷 50.00 单位=003 posted");
    Voucher("2003-02-05 记 140501 借 0.01 数量=4 / 2202 贷 0.01 单位=003 posted");
    const auto g = Ledger("140501");
    ASSERT_GE(g.rows.size(), 5u);
    EXPECT_STREQ(g.rows[0].strDirection.GetString(), "贷");
    EXPECT_EQ(g.rows[0].balance.mMoney.int64, 500000);
    EXPECT_DOUBLE_EQ(g.rows[0].balance.dAmt, 5);  // negated with the money
    EXPECT_EQ(g.rows[0].balance.mFgn.int64, 20000);
    // January evens the money: 平, and the quantity carries (-5 + 2).
    EXPECT_STREQ(g.rows[1].strDirection.GetString(), "平");
    EXPECT_EQ(g.rows[1].balance.mMoney.int64, 0);
    // A flat month has no side to turn to, so the quantity keeps its negative sign here, unlike in
    // the opening row.
    EXPECT_DOUBLE_EQ(g.rows[1].balance.dAmt, -3);
    EXPECT_EQ(g.rows[1].balance.mFgn.int64, -20000);
    // February continues from it, not from zero.
    EXPECT_STREQ(g.rows[3].strDirection.GetString(), "借");
    // -3 plus 4 gives 1; a balance restarted at the flat month would give 4.
    EXPECT_DOUBLE_EQ(g.rows[3].balance.dAmt, 1);
}

TEST_P(GeneralLedgerTest, AMonthMovingOnlyQuantityHasItsRows)
{
    Make(1);
    const std::string id = std::to_string(Id("140501"));
    // Writes the quantity straight into the period sums, with no voucher behind it, so no money
    // moves in February.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL(("UPDATE AccSum SET dAmtDebet = 3 WHERE byPeroid = 2 AND lCodeId = " + id).c_str()));
    const auto g = Ledger("140501");
    ASSERT_EQ(g.rows.size(), 3u);
    EXPECT_STREQ(g.rows[1].strDate.GetString(), "2003-02");
    EXPECT_DOUBLE_EQ(g.rows[1].debit.dAmt, 3);
    EXPECT_DOUBLE_EQ(g.rows[1].balance.dAmt, 3);
    // The quantity moved alone, so the direction still comes from the money carried over from the
    // opening.
    EXPECT_STREQ(g.rows[1].strDirection.GetString(), "借");
}

TEST_P(GeneralLedgerTest, AFailedReadGivesNoFigures)
{
    Make(1);
    Voucher("2003-01-05 记 1001 借 100.00 / 6001 贷 100.00");
    // With the table renamed, reading the unposted lines must fail while the posted figures stay
    // readable.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE UnregSub RENAME TO UnregSubGone"));
    CGeneralLedgerQuery q;
    q.lCodeId = Id("1001"), q.nYear = 2003, q.nStartMonth = 1, q.bUnReg = TRUE;
    CGeneralLedger g;
    EXPECT_EQ(ELedgerResult::ReadFailed, mx::books::ComputeGeneralLedger(q, g));
    EXPECT_TRUE(g.rows.empty());
    // Without unposted vouchers the posted figures stand.
    q.bUnReg = FALSE;
    EXPECT_EQ(ELedgerResult::Ok, mx::books::ComputeGeneralLedger(q, g));
    // The lambda holds q by reference, so the unknown account id stays in q after this check.
    EXPECT_EQ(ELedgerResult::NoAccount, [&] {
        q.lCodeId = 999999;
        return mx::books::ComputeGeneralLedger(q, g);
    }());
    // Restores the table name before TearDown logs out of the set.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE UnregSubGone RENAME TO UnregSub"));
}

TEST_P(GeneralLedgerTest, ALargeChartAndManyUnpostedVouchersLoadWhole)
{
    Make(1);
    ASSERT_TRUE(m_set.GrowChart(1500));
    // Adds 5101 as a debit account that is not a leaf, so its ledger has to gather the many
    // accounts below it.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, "
                                         "sHelp, sAssBook, sBookType, sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, "
                                         "bBank, bDirect, bCol19, byTrans, bExchange, bIoCash) VALUES (999, '5101', "
                                         "'制造费用', '', '成本', '', 1, 'ZZFY', '', '', '', 0, 0, 0, 0, 0, 0, 1, 0, 0, "
                                         "0, 0)"));
    const int leaves = std::atoi(m_set.Cell("SELECT COUNT(*) FROM Code WHERE sCode LIKE '5101%' AND bEnd = 1").c_str());
    // With more leaves than the 1200 vouchers below, i % leaves never repeats and each voucher
    // hits a different account.
    ASSERT_GE(leaves, 1400);
    for (int i = 0; i < 1200; ++i) {
        char text[128];
        // Spreads the vouchers evenly, 100 to a month, with differing amounts: i = 5 debits 6.05
        // in June.
        std::snprintf(text, sizeof text, "2003-%02d-10 记 5101%04d 借 %d.%02d / 6001 贷 %d.%02d", 1 + i % 12,
                      i % leaves, 1 + i, i % 100, 1 + i, i % 100);
        Voucher(text);
    }
    const auto g = Ledger("5101", true);
    ASSERT_EQ(g.rows.size(), 25u);  // the opening and twelve months
    std::int64_t total = 0;
    for (const auto& r : g.rows)
        if (r.kind == EBookRow::MonthTotal) {
            const std::int64_t want = m_set.MoneyCell(
                "SELECT SUM(s.mMoney) FROM UnregSub s, UnregMain m WHERE m.lTieId = s.lTieId AND s.bDirect = 1 AND "
                "m.byPeroid = " +
                std::to_string(r.nPeriod) + " AND s.lCodeId IN (SELECT lId FROM Code WHERE sCode "
                                            "LIKE '5101%')");
            EXPECT_EQ(r.debit.mMoney.int64, want) << r.nPeriod;
            total += want;
        }
    // The amounts add up to 721194.00, which is 7211940000 when scaled and beyond 32 bits. The
    // last row is December's year to date.
    EXPECT_EQ(g.rows.back().debit.mMoney.int64, total);
    // The new account has no opening, so its closing balance equals the sum of its debits.
    EXPECT_EQ(g.rows[g.rows.size() - 2].balance.mMoney.int64, total);
}

DBTEST_ENGINES(GeneralLedgerTest);

}  // namespace
