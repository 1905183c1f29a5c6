// The general ledger of every account of the books' fixture (two more
// currencies, openings of both signs with quantities and foreign amounts, a
// quantity-only unposted month, voided vouchers) equals the fixture's
// plain-SQL figures on both engines and both first months, unposted off and
// on: the months listed, each 本月合计 and 本年累计, each running balance and
// its direction, and the last balance is the closing of the year.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BookFixture.h"
#include "GeneralLedgerFigures.h"
#include "SqlTestSupport.h"

namespace {

using bookstest::CBookFixture;
using bookstest::CBookOracle;
using bookstest::CSide;
using mx::books::CBookAmounts;
using mx::books::CGeneralLedgerRow;
using mx::books::EBookRow;

class GeneralLedgerFixtureTest : public bookstest::CBookSetTest
{
};

// A row's shown balance signed in the account's own direction.
CBookAmounts Signed(const CGeneralLedgerRow& r, bool debitAccount)
{
    CBookAmounts a = r.balance;
    if (r.strDirection == (debitAccount ? "贷" : "借"))
        a.Negate();
    return a;
}

void GeneralLedgerFixtureExpect(const CBookAmounts& got, const CSide& want, bool leaf, const std::string& what)
{
    EXPECT_EQ(got.mMoney.int64, want.mMoney) << what << " money";
    // Quantities and foreign amounts are kept on the leaves.
    if (!leaf)
        return;
    EXPECT_NEAR(got.dAmt, want.dQty, 1e-6) << what << " quantity";
    EXPECT_EQ(got.mFgn.int64, want.mForeign) << what << " foreign";
}

bool Moves(const CSide& d, const CSide& c, bool leaf)
{
    return d.mMoney || c.mMoney || (leaf && (d.mForeign || c.mForeign || d.dQty != 0 || c.dQty != 0));
}

TEST_P(GeneralLedgerFixtureTest, EveryAccountEqualsThePlainSqlFigures)
{
    basetest::CAccountSet& set = m_fixture.Set();
    CBookOracle oracle(set);
    const int s = m_fixture.StartMonth();
    for (const bool unposted : {false, true})
        for (const std::string& code : m_fixture.Codes()) {
            const std::string where = " FROM Code WHERE sCode = '" + code + "'";
            const bool leaf = set.Cell("SELECT bEnd" + where) == "1";
            mx::books::CGeneralLedgerQuery q;
            q.lCodeId = std::atol(set.Cell("SELECT lId" + where).c_str());
            q.nYear = set.FiscalYear(), q.nStartMonth = s, q.bUnReg = unposted;
            mx::books::CGeneralLedger g;
            ASSERT_EQ(mx::books::ELedgerResult::Ok, mx::books::ComputeGeneralLedger(q, g)) << code;
            const bool debitAccount = oracle.DebitAccount(code);
            const std::string tag = code + (unposted ? " with unposted" : " posted");
            const auto lines = unposted ? bookstest::Lines::Both : bookstest::Lines::Posted;
            ASSERT_FALSE(g.rows.empty()) << tag;
            EXPECT_STREQ(g.rows[0].strSummary.GetString(), s == 1 ? "上年结转" : "期初余额") << tag;
            GeneralLedgerFixtureExpect(Signed(g.rows[0], debitAccount), oracle.Range(code, s, s, unposted).opening, leaf, tag + " opening");
            size_t i = 1;
            for (int p = s; p <= 12; ++p) {
                const CSide d = oracle.Movement(code, true, p, p, lines);
                const CSide c = oracle.Movement(code, false, p, p, lines);
                if (!Moves(d, c, leaf))
                    continue;
                const std::string what = tag + " month " + std::to_string(p);
                ASSERT_LT(i + 1, g.rows.size()) << what;
                const CGeneralLedgerRow& month = g.rows[i];
                const CGeneralLedgerRow& ytd = g.rows[i + 1];
                EXPECT_EQ(month.kind, EBookRow::MonthTotal) << what;
                EXPECT_EQ(month.nPeriod, p) << what;
                GeneralLedgerFixtureExpect(month.debit, d, leaf, what + " debit");
                GeneralLedgerFixtureExpect(month.credit, c, leaf, what + " credit");
                GeneralLedgerFixtureExpect(ytd.debit, oracle.Movement(code, true, 1, p, lines), leaf, what + " ytd debit");
                GeneralLedgerFixtureExpect(ytd.credit, oracle.Movement(code, false, 1, p, lines), leaf, what + " ytd credit");
                const auto range = oracle.Range(code, s, p, unposted);
                GeneralLedgerFixtureExpect(Signed(month, debitAccount), range.closing, leaf, what + " balance");
                const char* word = range.closing.mMoney == 0  ? "平"
                                   : range.closing.mMoney > 0 ? (debitAccount ? "借" : "贷")
                                                              : (debitAccount ? "贷" : "借");
                EXPECT_STREQ(month.strDirection.GetString(), word) << what;
                i += 2;
            }
            EXPECT_EQ(i, g.rows.size()) << tag << ": months listed";
            // The last balance is the closing of the year.
            const CGeneralLedgerRow& last = g.rows.size() > 1 ? g.rows[g.rows.size() - 2] : g.rows[0];
            EXPECT_EQ(Signed(last, debitAccount).mMoney.int64, oracle.Range(code, s, 12, unposted).closing.mMoney)
                << tag;
        }
}

INSTANTIATE_TEST_SUITE_P(Sets, GeneralLedgerFixtureTest,
                         bookstest::BookCases(),
                         bookstest::CBookCaseName{"Start"});

}  // namespace
