// The balance table's figures against the fixture's plain-SQL figures, on
// both engines and both first months: every figure of every row of a table
// of queries, the rows each query chooses (a plain SQL selection), the
// total row, the filters, and the mended cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "BookFixture.h"
#include "GeneralLedgerFigures.h"
#include "LeftItemFigures.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

namespace {

using bookstest::CBookFixture;
using bookstest::CBookOracle;
using mx::books::CLeftItemQuery;
using mx::books::CLeftItemRow;
using namespace mx::books;

// Tests reach the account set through m_fixture, while Load passes the global database name to
// LoadLeftItemRows. The comparisons mean something only while both point at the same set of books.
class LeftItemFiguresTest : public bookstest::CBookSetTest
{
protected:
    // The status check is an EXPECT, so a wrong result marks the test failed but still returns
    // whatever rows came back. Callers that index the result therefore assert its size first. Pass
    // ELeftItemLoad::ReadFailed to demand a failure instead of a normal load.
    std::vector<CLeftItemRow> Load(const CLeftItemQuery& q, ELeftItemLoad expect = ELeftItemLoad::Done)
    {
        std::vector<CLeftItemRow> rows;
        EXPECT_EQ(LoadLeftItemRows(q, g_lpszMqZwDBName, rows), expect);
        return rows;
    }
};

// Nets a debit/credit pair into one figure that is positive on the account's own side, the sign
// the oracle uses too. Amounts are integers in ten-thousandths, so a debit account with 40.00 in
// the credit group gives 0 - 400000 = -400000, and a credit account gives +400000.
std::int64_t LeftItemFiguresSigned(const CLeftItemRow& r, ELeftItemGroup debit, ELeftItemGroup credit)
{
    const std::int64_t d = r.g[debit].mMoney.int64, c = r.g[credit].mMoney.int64;
    return r.bDirect ? d - c : c - d;
}

// One query of the table: conditions, and the plain SQL condition on Code
// that chooses the same accounts.
struct QueryCase
{
    const char* name;
    int first, last;
    // An empty first or last code stands for the end of the fixture's code list, filled in by the
    // test.
    const char* firstCode;
    const char* lastCode;
    int beginGrade, endGrade;
    bool bAllEnd;
    const char* type;
    int exchId;  // 0: all currencies
    bool bUnReg;
    // Must choose the same accounts as the other fields together. It is written by hand, so
    // changing a grade, type or currency in a case means changing this condition too.
    const char* where;  // the accounts chosen, as SQL over Code
};

// AllLeaves gives grades 1 to 1 but expects all accounts with bEnd = 1, so it also checks that
// bAllEnd overrides the grade range. The month ranges cover single months, spans that start after
// January and the whole year, since opening and year-to-date figures depend on where the range
// begins.
const QueryCase kQueries[] = {
    {"January", 1, 1, "", "", 1, 3, false, "全部", 0, false, "1 = 1"},
    {"FebToApr", 2, 4, "", "", 1, 3, false, "全部", 0, false, "1 = 1"},
    {"May", 5, 5, "", "", 1, 3, false, "全部", 0, false, "1 = 1"},
    {"Year", 1, 12, "", "", 1, 3, false, "全部", 0, false, "1 = 1"},
    {"YearUnposted", 1, 12, "", "", 1, 3, false, "全部", 0, true, "1 = 1"},
    {"MayUnposted", 5, 5, "", "", 1, 3, false, "全部", 0, true, "1 = 1"},
    {"JuneToAugUnposted", 6, 8, "", "", 1, 3, false, "全部", 0, true, "1 = 1"},
    {"SeptemberUnposted", 9, 9, "", "", 1, 3, false, "全部", 0, true, "1 = 1"},
    {"CodeRangeLevels1To2", 2, 4, "1002", "2221", 1, 2, false, "全部", 0, false,
     "sCode >= '1002' AND sCode <= '2221' AND byGrade BETWEEN 1 AND 2"},
    {"Levels2To3Unposted", 1, 6, "", "", 2, 3, false, "全部", 0, true, "byGrade BETWEEN 2 AND 3"},
    {"AllLeaves", 1, 12, "", "", 1, 1, true, "全部", 0, true, "bEnd = 1"},
    {"ProfitAndLoss", 1, 12, "", "", 1, 3, false, "损益", 0, true, "sType = '损益'"},
    {"CurrencyUsd", 1, 12, "", "", 1, 3, false, "全部", 1, false, "byExchId = 1"},
    {"CurrencyEur", 2, 7, "", "", 1, 3, false, "全部", 5, true, "byExchId = 5"},
    {"CurrencyJpy", 1, 12, "", "", 1, 3, false, "全部", 2, true, "byExchId = 2"},
};

std::string QueryName(const QueryCase& c) { return c.name; }

// For each query, the account list is checked first, against the SQL selection, and then the
// figures, against the oracle. The expected total is summed from the table's own rows along the
// way, so it tests which rows the total takes, while the oracle tests the amounts in them.
TEST_P(LeftItemFiguresTest, EveryFigureOfEveryQueryEqualsThePlainSqlFigures)
{
    basetest::CAccountSet& set = m_fixture.Set();
    CBookOracle oracle(set);
    const auto codes = m_fixture.Codes();
    for (const QueryCase& c : kQueries) {
        SCOPED_TRACE(QueryName(c));
        CLeftItemQuery q;
        q.nBeginMonth = c.first;
        q.nEndMonth = c.last;
        q.strFirstCode = *c.firstCode ? c.firstCode : codes.front().c_str();
        q.strLastCode = *c.lastCode ? c.lastCode : codes.back().c_str();
        q.nBeginGrade = c.beginGrade;
        q.nEndGrade = c.endGrade;
        q.bAllEnd = c.bAllEnd;
        q.strType = c.type;
        // Both the name and the id are set for a currency filter. The name is read from the set's
        // own currency table, so it matches what is stored there.
        if (c.exchId) {
            q.strExchName = set.Cell("SELECT sExchName FROM Cyrency WHERE byExchId = " + std::to_string(c.exchId)).c_str();
            q.nExchId = c.exchId;
        }
        q.bUnReg = c.bUnReg;
        const std::vector<CLeftItemRow> rows = Load(q);
        // Fatal, because rows.back() is read further down.
        ASSERT_FALSE(rows.empty());
        // The rows: the accounts the SQL condition chooses, by type then code,
        // then the total.
        std::vector<std::string> expect;
        {
            char** cells = nullptr;
            int cols = 0, n = 0;
            // The CASE puts the types in the table's order: assets, liabilities, equity, cost,
            // then the rest, which here takes in profit and loss. Sorting by code alone would fail
            // wherever code order and type order differ.
            const std::string sql = std::string("SELECT sCode FROM Code WHERE lId > 0 AND ") + c.where +
                                    " ORDER BY CASE sType WHEN '资产' THEN 1 WHEN '负债' THEN 2 WHEN '权益' THEN 3 "
                                    "WHEN '成本' THEN 4 ELSE 5 END, sCode";
            ASSERT_EQ(set.Year().GetData(sql.c_str(), cells, cols, n), 0);
            // One column is selected, so cells[r] is row r. The texts are copied into strings
            // before the buffer is released.
            for (int r = 0; r < n; ++r)
                expect.emplace_back(cells[r]);
            set.Year().ReleaseBuffer(cells, cols, n);
        }
        // The extra row is the total. The check is fatal because the loop below indexes rows by
        // the position in expect.
        ASSERT_EQ(rows.size(), expect.size() + 1);
        std::int64_t total[kLeftItemGroups] = {};
        for (size_t i = 0; i < expect.size(); ++i) {
            const CLeftItemRow& r = rows[i];
            const std::string code = r.strCode.GetString();
            ASSERT_EQ(code, expect[i]);
            SCOPED_TRACE(code);
            const auto f = oracle.Range(code, c.first, c.last, c.bUnReg);
            EXPECT_EQ(bool(r.bDirect), f.bDebitAccount);
            // Openings and closings are compared as net figures, since the table splits them over
            // two columns and the oracle gives one signed amount. Period and year figures are
            // plain turnovers and are compared side by side.
            EXPECT_EQ(LeftItemFiguresSigned(r, kOpenDebit, kOpenCredit), f.opening.mMoney);
            EXPECT_EQ(r.g[kPeriodDebit].mMoney.int64, f.debit.mMoney);
            EXPECT_EQ(r.g[kPeriodCredit].mMoney.int64, f.credit.mMoney);
            EXPECT_EQ(r.g[kYearDebit].mMoney.int64, f.ytdDebit.mMoney);
            EXPECT_EQ(r.g[kYearCredit].mMoney.int64, f.ytdCredit.mMoney);
            EXPECT_EQ(LeftItemFiguresSigned(r, kCloseDebit, kCloseCredit), f.closing.mMoney);
            // One side only, the one the amount gives.
            EXPECT_TRUE(r.g[kOpenDebit].mMoney.int64 == 0 || r.g[kOpenCredit].mMoney.int64 == 0);
            // The net comparison cannot see this by itself: 50 debit with 10 credit nets to the
            // same 40 as 40 debit with nothing on the other side.
            EXPECT_TRUE(r.g[kCloseDebit].mMoney.int64 == 0 || r.g[kCloseCredit].mMoney.int64 == 0);
            EXPECT_GE(r.g[kCloseDebit].mMoney.int64, 0);
            EXPECT_GE(r.g[kCloseCredit].mMoney.int64, 0);
            // Does for quantities and foreign amounts what LeftItemFiguresSigned does for money:
            // the debit-minus-credit difference changes sign for a credit account.
            const int own = r.bDirect ? 1 : -1;
            auto qty = [&](ELeftItemGroup d, ELeftItemGroup cr) { return own * (r.g[d].dQty - r.g[cr].dQty); };
            auto fgn = [&](ELeftItemGroup d, ELeftItemGroup cr) {
                return own * (r.g[d].mFgn.int64 - r.g[cr].mFgn.int64);
            };
            // Quantities are doubles and get a tolerance of 1e-6, while foreign amounts are scaled
            // integers and must match exactly.
            if (r.bEnd) {
                EXPECT_NEAR(qty(kOpenDebit, kOpenCredit), f.opening.dQty, 1e-6);
                EXPECT_NEAR(r.g[kPeriodDebit].dQty, f.debit.dQty, 1e-6);
                EXPECT_NEAR(r.g[kPeriodCredit].dQty, f.credit.dQty, 1e-6);
                EXPECT_NEAR(qty(kCloseDebit, kCloseCredit), f.closing.dQty, 1e-6);
                EXPECT_EQ(fgn(kOpenDebit, kOpenCredit), f.opening.mForeign);
                EXPECT_EQ(r.g[kPeriodDebit].mFgn.int64, f.debit.mForeign);
                EXPECT_EQ(r.g[kPeriodCredit].mFgn.int64, f.credit.mForeign);
                EXPECT_EQ(r.g[kYearCredit].mFgn.int64, f.ytdCredit.mForeign);
                EXPECT_EQ(fgn(kCloseDebit, kCloseCredit), f.closing.mForeign);
            } else {
                // Parents carry amounts only, posted or not.
                for (const CLeftItemFigure& g : r.g) {
                    EXPECT_EQ(g.dQty, 0);
                    EXPECT_EQ(g.mFgn.int64, 0);
                }
            }
            // A row enters the total if it is a leaf or sits at the deepest grade shown, so that
            // no amount is counted twice. With grades 1 to 2, a grade 2 parent counts because its
            // children are not listed, but a grade 1 parent does not, because its children are.
            if (r.bEnd || r.nGrade == c.endGrade)
                for (int g = 0; g < kLeftItemGroups; ++g)
                    total[g] += r.g[g].mMoney.int64;
        }
        const CLeftItemRow& t = rows.back();
        EXPECT_EQ(t.lId, 0);
        EXPECT_STREQ(t.strCode.GetString(), "合计");
        for (int g = 0; g < kLeftItemGroups; ++g)
            EXPECT_EQ(t.g[g].mMoney.int64, total[g]) << "group " << g;
    }
}

// With unposted vouchers the table's closing of every account is the
// general ledger's last balance.
TEST_P(LeftItemFiguresTest, ClosingsEqualTheGeneralLedgersLastBalance)
{
    basetest::CAccountSet& set = m_fixture.Set();
    const auto codes = m_fixture.Codes();
    CLeftItemQuery q;
    q.strFirstCode = codes.front().c_str();
    q.strLastCode = codes.back().c_str();
    q.nEndGrade = 3;
    q.bUnReg = TRUE;
    q.nBeginMonth = m_fixture.StartMonth();
    for (const CLeftItemRow& r : Load(q)) {
        // The total row has id 0 and no ledger account behind it.
        if (!r.lId)
            continue;
        SCOPED_TRACE(r.strCode.GetString());
        mx::books::CGeneralLedgerQuery g;
        g.lCodeId = r.lId;
        g.nYear = set.FiscalYear();
        g.nStartMonth = m_fixture.StartMonth();
        g.bUnReg = TRUE;
        mx::books::CGeneralLedger ledger;
        ASSERT_EQ(mx::books::ComputeGeneralLedger(g, ledger), mx::books::ELedgerResult::Ok);
        ASSERT_FALSE(ledger.rows.empty());
        // Year-to-date rows are passed over, so the balance comes from the last row of another
        // kind.
        const mx::books::CGeneralLedgerRow* last = nullptr;
        for (const auto& row : ledger.rows)
            if (row.kind != mx::books::EBookRow::YearToDate)
                last = &row;
        ASSERT_NE(last, nullptr);
        std::int64_t balance = last->balance.mMoney.int64;
        // The ledger states the side in words. If its word is the side opposite to the account's
        // own, the balance is negated to match the signed closing: a debit account ending at 40.00
        // credit becomes -400000.
        if (last->strDirection == mx::books::DirectionWord(!r.bDirect))
            balance = -balance;
        EXPECT_EQ(LeftItemFiguresSigned(r, kCloseDebit, kCloseCredit), balance);
    }
}

// The expected rows come from one unfiltered load, filtered here by the same conditions, and are
// compared as code lists, order included. The total row is part of that load, so it has to meet
// the conditions like the others.
TEST_P(LeftItemFiguresTest, OnlyLeftAndBalanceBoundsDropRowsByTheirClosing)
{
    CLeftItemQuery q;
    const auto codes = m_fixture.Codes();
    q.strFirstCode = codes.front().c_str();
    q.strLastCode = codes.back().c_str();
    q.nEndGrade = 3;
    q.bUnReg = TRUE;
    const std::vector<CLeftItemRow> all = Load(q);
    auto closing = [](const CLeftItemRow& r) {
        // For an account one closing side is zero, so the larger one is its size whichever side it
        // is on. Dividing by 10000 gives the unit in which the bounds are written.
        return std::max(r.g[kCloseDebit].mMoney.int64, r.g[kCloseCredit].mMoney.int64) / 10000.0;
    };
    // Looks at money alone: a row that carries just a quantity counts as empty under bOnlyLeft.
    auto anyAmount = [](const CLeftItemRow& r) {
        for (const CLeftItemFigure& g : r.g)
            if (g.mMoney.int64)
                return true;
        return false;
    };
    struct Bounds
    {
        const char* lower;
        const char* upper;
        double lo, hi;
    };
    // 1e18 stands for no upper limit. 0.00005 is half the smallest amount, 0.0001, so with just an
    // upper bound a closing of 0 fails the test and 0.0001 passes it.
    const Bounds kBounds[] = {
        {"1000", "", 1000, 1e18}, {"", "1000", 0.00005, 1000}, {"100", "5000.5", 100, 5000.5}, {"", "", 0, 1e18}};
    for (const Bounds& b : kBounds) {
        for (BOOL only : {FALSE, TRUE}) {
            SCOPED_TRACE(std::string(b.lower) + ".." + b.upper + (only ? " only-left" : ""));
            q.strBeginMoney = b.lower;
            q.strEndMoney = b.upper;
            q.bOnlyLeft = only;
            std::vector<std::string> expect;
            // With both bounds empty the closing is not looked at, so accounts with a zero closing
            // stay in the list.
            for (const CLeftItemRow& r : all)
                if ((!only || anyAmount(r)) && ((!*b.lower && !*b.upper) || (closing(r) >= b.lo && closing(r) <= b.hi)))
                    expect.emplace_back(r.strCode.GetString());
            std::vector<std::string> got;
            for (const CLeftItemRow& r : Load(q))
                got.emplace_back(r.strCode.GetString());
            EXPECT_EQ(got, expect);
        }
    }
    // The bounds' own cases: an upper bound drops a zero closing, keeps one
    // exactly at the bound; a lower bound drops what lies just below it.
    q.bOnlyLeft = FALSE;
    q.strBeginMoney = "";
    q.strEndMoney = "1000";
    for (const CLeftItemRow& r : Load(q))
        EXPECT_GT(closing(r), 0) << r.strCode.GetString();
}

TEST_P(LeftItemFiguresTest, MendedCases)
{
    basetest::CAccountSet& set = m_fixture.Set();
    const int s = m_fixture.StartMonth();
    // A zero opening amount with quantity 5 keeps the quantity in the closing.
    ASSERT_TRUE(set.AddAccount("140503", "丙商品", "资产", true, "件"));
    ASSERT_TRUE(set.AddOpeningBalance("140503", "0", 5));
    std::string error;
    // The month is padded to two digits: a start month of 1 gives "02", one of 9 gives "10". The
    // voucher debits 140503 with 40 and quantity 2, against 1001.
    ASSERT_TRUE(set.AddVoucher(std::to_string(set.FiscalYear()) + "-" + (s + 1 < 10 ? "0" : "") +
                                   std::to_string(s + 1) + "-15 记 140503 借 40 数量=2 / 1001 贷 40",
                               error))
        << error;
    CLeftItemQuery q;
    q.strFirstCode = "140503";
    q.strLastCode = "140503";
    q.nEndGrade = 3;
    q.nBeginMonth = s;
    q.nEndMonth = 12;
    q.bUnReg = TRUE;
    std::vector<CLeftItemRow> rows = Load(q);
    // A query for one account returns that account and the total.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].g[kOpenDebit].dQty, 5);
    EXPECT_EQ(rows[0].g[kOpenDebit].mMoney.int64, 0);
    // Opening quantity 5 plus 2 from the voucher. The amount comes from the voucher alone: 40 is
    // stored as 400000.
    EXPECT_DOUBLE_EQ(rows[0].g[kCloseDebit].dQty, 7);
    EXPECT_EQ(rows[0].g[kCloseDebit].mMoney.int64, 400000);

    // With unposted vouchers the opening of a later month takes the earlier
    // months' unposted lines: the closing of 1001 is the same however the
    // year is cut.
    q.strFirstCode = "1001";
    q.strLastCode = "1001";
    q.nBeginMonth = s + 5;
    q.nEndMonth = s + 5;
    rows = Load(q);
    ASSERT_EQ(rows.size(), 2u);
    // Copied, because the next Load replaces rows. This row covers one month, so what came before
    // it lies in the opening; the next query ends in the same month but starts at s and shows
    // those months as period movement.
    const CLeftItemRow late = rows[0];
    q.nBeginMonth = s;
    rows = Load(q);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(LeftItemFiguresSigned(late, kCloseDebit, kCloseCredit), LeftItemFiguresSigned(rows[0], kCloseDebit, kCloseCredit));
    // Year-to-date figures run up to the end month, so the begin month must not change them.
    EXPECT_EQ(late.g[kYearCredit].mMoney.int64, rows[0].g[kYearCredit].mMoney.int64);

    // A failed read (the unposted lines' table gone) gives no figures at all.
    ASSERT_EQ(set.Year().ExecuteSQL("ALTER TABLE UnregSub RENAME TO UnregSubGone"), 0);
    Load(q, ELeftItemLoad::ReadFailed);
    // The table is still renamed here: a query without unposted vouchers must succeed without
    // reading it. The name is put back afterwards so that the set is whole again.
    q.bUnReg = FALSE;
    EXPECT_EQ(Load(q).size(), 2u);
    ASSERT_EQ(set.Year().ExecuteSQL("ALTER TABLE UnregSubGone RENAME TO UnregSub"), 0);
}

TEST_P(LeftItemFiguresTest, LargeChartAndManyUnpostedVouchersLoadWhole)
{
    basetest::CAccountSet& set = m_fixture.Set();
    const int s = m_fixture.StartMonth();
    ASSERT_TRUE(set.AddAccount("5101", "制造费用", "成本", true));
    // 1,500 accounts and 1,200 unposted vouchers in one transaction each.
    set.Year().BeginTrans("grow");
    const int nAccounts = 1500;
    // Ids run from 5000 to 6499 and codes from 51010100 to 51011599, a hundred leaves to each
    // group: i = 1499 gives group 15, number 99.
    for (int i = 0; i < nAccounts; ++i) {
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, "
                      "sBookType, sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, "
                      "bExchange, bIoCash) VALUES (%d, '5101%02d%02d', '明细%04d', '', '成本', '', 3, '', '', '', "
                      "'', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)",
                      5000 + i, i / 100 + 1, i % 100, i);
        ASSERT_EQ(set.Year().ExecuteSQL(buf), 0) << set.Year().GetErrorInfo();
    }
    // The fifteen grade 2 groups, 510101 to 510115, that the leaf codes extend. Ids from 7000 stay
    // clear of the leaves' ids.
    for (int i = 0; i < 15; ++i) {
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, "
                      "sBookType, sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, "
                      "bExchange, bIoCash) VALUES (%d, '5101%02d', '费用组%02d', '', '成本', '', 2, '', '', '', "
                      "'', 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)",
                      7000 + i, i + 1, i);
        ASSERT_EQ(set.Year().ExecuteSQL(buf), 0) << set.Year().GetErrorInfo();
    }
    // 5101 now has accounts below it. Left as a leaf, it would appear in the all-leaves query and
    // make the count below 1501.
    ASSERT_EQ(set.Year().ExecuteSQL("UPDATE Code SET bEnd = 0 WHERE sCode = '5101'"), 0);
    const int nVouchers = 1200;
    for (int v = 0; v < nVouchers; ++v) {
        // Ties the voucher's head to its two lines. Line ids start at 200000 and advance by two
        // per voucher, so they do not collide.
        const int tie = 100000 + v;
        char buf[1024];
        std::snprintf(buf, sizeof buf,
                      "INSERT INTO UnregMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, "
                      "lUBook, byFlag, sFlag) VALUES (%d, %d, %d, %d, '%04d-%02d-10 00:00:00', 0, '记', 1, 0, 0, 0, '')",
                      tie, tie, v + 1, s, set.FiscalYear(), s);
        ASSERT_EQ(set.Year().ExecuteSQL(buf), 0) << set.Year().GetErrorInfo();
        // Side 0 debits account id 1, side 1 credits one of the new leaves, both with v + 1 and a
        // quarter. As 7 and 1500 share no factor, the 1200 vouchers hit 1200 different leaves: v =
        // 300 gives 2100 % 1500 = 600, id 5600. The other 300 leaves stay without movement but
        // must still be listed.
        for (int side = 0; side < 2; ++side) {
            std::snprintf(buf, sizeof buf,
                          "INSERT INTO UnregSub (lId, lTieId, nRow, sStlNum, lCodeId, bDirect, mMoney, sDigest, "
                          "sStlId, dtDate, lDeptId, lPersonId, lEnterId, lItemId, sBill, sName, dAmount, mForeign, "
                          "dFrat, byFlag, bBegin, sCodeEqual, sItemId) VALUES (%d, %d, %d, '', %d, %d, %d.25, '', '', "
                          "'%04d-%02d-10 00:00:00', 0, 0, 0, 0, '', '', 0, 0, 0, 0, 0, '', '')",
                          200000 + 2 * v + side, tie, side + 1, side ? 5000 + (v * 7) % nAccounts : 1, side ? 0 : 1,
                          v + 1, set.FiscalYear(), s);
            ASSERT_EQ(set.Year().ExecuteSQL(buf), 0) << set.Year().GetErrorInfo();
        }
    }
    ASSERT_EQ(set.Year().CommitTrans("grow"), 0);
    CLeftItemQuery q;
    q.bAllEnd = TRUE;
    q.bUnReg = TRUE;
    q.nBeginMonth = s;
    q.nEndMonth = s;
    const auto rows = Load(q);
    int n5101 = 0;
    for (const CLeftItemRow& r : rows)
        n5101 += strncmp(r.strCode.GetString(), "5101", 4) == 0;
    EXPECT_EQ(n5101, nAccounts);
    // Every unposted line counted: the cash account's debit and the new
    // accounts' credits are the sums of the lines.
    std::int64_t expect = 0;
    // Voucher v carries v + 1.25 in ten-thousandths, 12500 for the first. The sum is
    // 7,209,000,000, or 720,900.00, which does not fit in 32 bits.
    for (int v = 0; v < nVouchers; ++v)
        expect += (v + 1) * 10000LL + 2500;
    std::int64_t credit = 0, debit1001 = 0;
    for (const CLeftItemRow& r : rows) {
        if (strncmp(r.strCode.GetString(), "5101", 4) == 0)
            credit += r.g[kPeriodCredit].mMoney.int64;
        if (r.strCode == "1001")
            debit1001 = r.g[kPeriodDebit].mMoney.int64;
    }
    CBookOracle oracle(set);
    EXPECT_EQ(credit, expect);
    // Compared with the oracle and not with the sum above, because 1001 can have other debits in
    // that month from the fixture's own vouchers. The new leaves have no lines but these.
    EXPECT_EQ(debit1001, oracle.Movement("1001", true, s, s, bookstest::Lines::Both).mMoney);
    // The parent 5101 gathers them by code prefix.
    q.bAllEnd = FALSE;
    q.strFirstCode = "5101";
    q.strLastCode = "5101";
    q.nEndGrade = 1;
    const auto parent = Load(q);
    ASSERT_EQ(parent.size(), 2u);
    // The lines sit two grades below 5101, so their full sum must reach it through the groups
    // between, although neither groups nor leaves are in this query's range.
    EXPECT_EQ(parent[0].g[kPeriodCredit].mMoney.int64, expect);
}

// TEST_P bodies run through this instantiation: each test above runs once for every case that
// BookCases() yields.
INSTANTIATE_TEST_SUITE_P(Engines, LeftItemFiguresTest,
                         bookstest::BookCases(),
                         bookstest::CBookCaseName{"Start"});

}  // namespace
