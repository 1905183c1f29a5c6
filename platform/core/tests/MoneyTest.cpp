// Guards against the one money type rounding a figure to the cent otherwise
// than the books always did (a cent off at a half, a binary hair below a
// half, negative amounts), or writing an amount text the cells do not read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "MxMoney.h"

namespace {

using mx::CMoney;

// The rounding every module wrote for itself before the money type, kept
// here as the oracle: scaled by 100, moved 0.50001 away from zero, truncated.
double OldRound2(double v)
{
    double y = v * 100.0 + (v >= 0 ? 0.50001 : -0.50001);
    return static_cast<double>(static_cast<std::int64_t>(y)) / 100.0;
}

TEST(Money, ToCentOfADoubleRoundsHalfAwayFromZero)
{
    struct Case
    {
        double v;
        std::int64_t cents;
    } const cases[] = {
        {0.0, 0},
        {0.004, 0},
        {0.005, 1},
        {-0.005, -1},
        {2.675, 268},
        {1.005, 101},
        {-1.005, -101},
        {0.285, 29},
        {1.0049999999999999, 101},
        {1.00499, 100},
        {-1.00499, -100},
        {12345.675, 1234568},
        {99999999.995, 10000000000},
        {0.1 + 0.2, 30},
        {1234.5 * 0.03 / 12, 309},
        {-0.0049, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        const CMoney m = CMoney::ToCent(c.v);
        EXPECT_EQ(m.Cents(), c.cents);
        EXPECT_EQ(m.Units(), c.cents * 100);
        // The double the modules keep is the one they computed before.
        EXPECT_EQ(m.ToDouble(), OldRound2(c.v));
        EXPECT_EQ(mx::RoundCents(c.v), OldRound2(c.v));
    }
    EXPECT_TRUE(std::isnan(mx::RoundCents(NAN)));
    EXPECT_EQ(mx::RoundCents(1e300), 1e300);
}

TEST(Money, ToCentOfAScaledCountIsExact)
{
    struct Case
    {
        std::int64_t v, unit, cents;
    } const cases[] = {
        {5000, 10000, 50},
        {49, 10000, 0},
        {50, 10000, 1},
        {-50, 10000, -1},
        {-49, 10000, 0},
        {1234549, 10000, 12345},
        {1234550, 10000, 12346},
        {4999, 1000000, 0},
        {5000, 1000000, 1},
        {-5000, 1000000, -1},
        {2675000, 1000000, 268},
        {123, 100, 123},
        {INT64_C(922337203685477), 10000, INT64_C(9223372036855)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v) + "/" + std::to_string(c.unit));
        EXPECT_EQ(CMoney::ToCent(c.v, c.unit).Cents(), c.cents);
        EXPECT_EQ(CMoney::ToCent(static_cast<__int128>(c.v), static_cast<__int128>(c.unit)).Cents(), c.cents);
    }
    // A price times an area in 1/10^8 units, far past 64 bits on the way.
    const __int128 big = static_cast<__int128>(INT64_C(90000000000000)) * 100000000 + 500000;
    EXPECT_EQ(CMoney::ToCent(big, static_cast<__int128>(100000000)).Cents(), INT64_C(9000000000000001));
    EXPECT_EQ(CMoney::FromUnits(-1234550).ToCent().Units(), -1234600);
}

TEST(Money, ParseAndTextAreTheBooksForms)
{
    struct Case
    {
        const char* text;
        bool ok;
        std::int64_t units;
        const char* plain;
        const char* grouped;
    } const cases[] = {
        {"", true, 0, "0.00", "0.00"},
        {"0", true, 0, "0.00", "0.00"},
        {"12.3", true, 123000, "12.30", "12.30"},
        {"-0.5000", true, -5000, "-0.50", "-0.50"},
        {"1234567.891", true, 12345678910, "1234567.89", "1,234,567.89"},
        {"-1234.005", true, -12340050, "-1234.01", "-1,234.01"},
        {"-0.0049", true, -49, "0.00", "0.00"},
        {"1.5e+3", true, 15000000, "1500.00", "1,500.00"},
        {"123456789012.99995", true, INT64_C(1234567890130000), "123456789013.00", "123,456,789,013.00"},
        {"12,3", false, 0, "0.00", "0.00"},
        {"abc", false, 0, "0.00", "0.00"},
        {"0x10", false, 0, "0.00", "0.00"},
        {" 1", false, 0, "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CMoney m = CMoney::FromUnits(7);
        EXPECT_EQ(CMoney::Parse(c.text, m), c.ok);
        EXPECT_EQ(m.Units(), c.units);
        EXPECT_EQ(m.Text(), c.plain);
        EXPECT_EQ(m.Text(true), c.grouped);
    }
}

// The exact literal keeps every unit and reads back as the same amount.
TEST(Money, TheLiteralKeepsEveryUnitAndReadsBack)
{
    struct Case
    {
        std::int64_t units;
        const char* literal;
    } const cases[] = {
        {0, "0.0000"},
        {1, "0.0001"},
        {-5000, "-0.5000"},
        {12345678910, "1234567.8910"},
        {-12340050, "-1234.0050"},
        {INT64_MAX, "922337203685477.5807"},
        {INT64_MIN, "-922337203685477.5808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        const CMoney m = CMoney::FromUnits(c.units);
        EXPECT_EQ(m.Literal(), c.literal);
        if (c.units != INT64_MIN) {
            EXPECT_EQ(CMoney::Of(m.Literal().c_str()), m);
        }
    }
}

TEST(Money, ArithmeticIsExactAndFromDoubleRoundsToTheUnit)
{
    CMoney sum;
    for (int i = 0; i < 10; ++i)
        sum += CMoney::FromDouble(0.1);
    EXPECT_EQ(sum, CMoney::FromUnits(10000));
    EXPECT_EQ(CMoney::FromDouble(1.23455).Units(), 12346);
    EXPECT_EQ(CMoney::FromDouble(-1.23455).Units(), -12346);
    EXPECT_EQ(CMoney::FromDouble(NAN).Units(), 0);
    EXPECT_EQ((CMoney::FromCents(5) - CMoney::FromCents(7)).Units(), -200);
    EXPECT_EQ((-CMoney::FromCents(5)).AbsCents(), 5u);
    EXPECT_LT(CMoney::FromCents(-1), CMoney());
    EXPECT_TRUE((CMoney::FromUnits(3) - CMoney::FromUnits(3)).IsZero());
    EXPECT_EQ(mx::RoundToWhole(2.5), 3);
    EXPECT_EQ(mx::RoundToWhole(-2.5), -3);
    EXPECT_EQ(mx::RoundToWhole(2.4999), 2);
}

}  // namespace
