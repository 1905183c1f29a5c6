// The books' fixture and its plain-SQL figures agree with the balances the
// posting run wrote, on both engines and both first months: the figures the
// book tests compare with are sound.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "SqlTestSupport.h"

namespace {

using bookstest::CBookFixture;
using bookstest::CBookOracle;

class BookFixtureTest : public bookstest::CBookSetTest
{
};

TEST_P(BookFixtureTest, OracleClosingsEqualThePostedBalancesOfEveryAccountAndMonth)
{
    basetest::CAccountSet& set = m_fixture.Set();
    CBookOracle oracle(set);
    const int s = m_fixture.StartMonth();
    const auto codes = m_fixture.Codes();
    ASSERT_GE(codes.size(), 22u);
    for (const std::string& code : codes)
        for (int m = s; m <= 12; ++m) {
            const auto f = oracle.Range(code, m, m, false);
            EXPECT_EQ(f.closing.mMoney, set.BookedClosing(code, m)) << code << " month " << m;
            EXPECT_EQ(f.opening.mMoney, set.BookedOpening(code, m)) << code << " month " << m;
        }
}

TEST_P(BookFixtureTest, FixtureHoldsWhatTheBookTestsNeed)
{
    basetest::CAccountSet& set = m_fixture.Set();
    CBookOracle oracle(set);
    const int s = m_fixture.StartMonth();
    // Currencies 5 and 2 beside 1, on accounts of both directions.
    EXPECT_EQ(set.Cell("SELECT COUNT(*) FROM Cyrency WHERE byExchId IN (1, 2, 5)"), "3");
    EXPECT_EQ(set.Cell("SELECT byExchId FROM Code WHERE sCode = '224102'"), "2");
    EXPECT_EQ(set.Cell("SELECT bEnd FROM Code WHERE sCode = '2241'"), "0");
    // Openings of both signs, quantities and foreign amounts included.
    EXPECT_EQ(oracle.YearOpening("1122").mMoney, 28000000);  // 3000 - 200 on two units
    EXPECT_EQ(oracle.YearOpening("22210101").mMoney, -3000000);
    EXPECT_EQ(oracle.YearOpening("140501").mMoney, 12000000);
    EXPECT_DOUBLE_EQ(oracle.YearOpening("140501").dQty, 5);
    EXPECT_EQ(oracle.YearOpening("224102").mForeign, -10000000);
    EXPECT_EQ(oracle.YearOpening("2241").mMoney, 15800000 - 650000);
    // The voided posted voucher and the voided unposted one count nowhere.
    EXPECT_EQ(oracle.Movement("1122", true, 1, 12, bookstest::Lines::Both).mMoney, 0);
    EXPECT_EQ(oracle.Movement("4001", false, 1, 12, bookstest::Lines::Unposted).mMoney, 0);
    // Unposted lines in the fourth to sixth month of use only.
    EXPECT_EQ(oracle.Movement("1001", false, s, s + 2, bookstest::Lines::Unposted).mMoney, 0);
    EXPECT_EQ(oracle.Movement("1001", false, s + 3, s + 5, bookstest::Lines::Unposted).mMoney, 1450000);
    EXPECT_EQ(oracle.Movement("2221", false, s + 4, s + 4, bookstest::Lines::Unposted).mMoney, 1500000);
    // With unposted lines the opening of a later month takes the earlier ones.
    const auto on = oracle.Range("1001", s + 5, s + 5, true), off = oracle.Range("1001", s + 5, s + 5, false);
    EXPECT_EQ(on.opening.mMoney - off.opening.mMoney, -1450000);
    EXPECT_DOUBLE_EQ(oracle.Range("140501", s, 12, true).closing.dQty, 5 + 10 - 8 + 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, BookFixtureTest,
                         bookstest::BookCases(),
                         bookstest::CBookCaseName{"Start"});

}  // namespace
