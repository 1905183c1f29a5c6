// Guards against money that rounds the wrong way at .00005 or by binary
// representation, currency arithmetic that wraps on overflow, and amounts
// compared as raw doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

#include "MxMoney.h"
#include "OleCurrency.h"

namespace {

// EXPECT_EQ on doubles demands the very same double, so a result merely close to the expected one
// fails. 0.1 + 0.2 is 0.30000000000000004 and must come back as the double written 0.3.
TEST(Money, RoundsHalfAwayFromZeroAsWritten)
{
    const struct
    {
        double v;
        double expected;
    } cases[] = {
        {0.00005, 0.0001},
        {-0.00005, -0.0001},
        {0.000049, 0.0},
        {1.23455, 1.2346},
        {-1.23455, -1.2346},
        {2.67495, 2.675},
        {1.00015, 1.0002},
        {0.1 + 0.2, 0.3},
        {1234567.89995, 1234567.9},
        {99999999.99995, 100000000.0},
        {12.3456, 12.3456},
        {0.0, 0.0},
        {-0.00004, 0.0},
        {1e-300, 0.0},
        {123456789.12345, 123456789.1235},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mx::RoundMoney(c.v), c.expected) << std::hexfloat << c.v;
    // -0.0 == 0.0 holds, so the table can't tell the two apart; the sign bit has to be checked on
    // its own.
    EXPECT_FALSE(std::signbit(mx::RoundMoney(-0.00004)));  // no "-0" in texts
    EXPECT_TRUE(std::isnan(mx::RoundMoney(std::numeric_limits<double>::quiet_NaN())));
    // Scaled by 10000 this is far beyond 64 bits, so it must come back unchanged instead of
    // passing through an integer.
    EXPECT_EQ(mx::RoundMoney(1e300), 1e300);
}

// Amounts read back from their 4-place text keep their units exactly, at
// every size up to 15 digits, either sign; a hair off such an amount rounds
// by its written digits.
TEST(Money, StoredAmountsKeepTheirUnits)
{
    // The fixed seed repeats the same numbers on each run, so a failure can be reproduced.
    std::mt19937_64 gen(87);
    for (int digits = 1; digits <= 15; ++digits) {
        long long top = 1;
        for (int i = 0; i < digits; ++i)
            top *= 10;
        // Draws units with exactly this many digits: 1 to 9 for one digit, 10 to 99 for two. Zero
        // is never drawn, which the steps to the neighbouring doubles below rely on.
        std::uniform_int_distribution<long long> pick(top / 10, top - 1);
        for (int i = 0; i < 2000; ++i) {
            const long long n = (i % 2 ? -1 : 1) * pick(gen);
            char text[40];
            // The sign is written apart because the integer division loses it for small amounts: n
            // = -5 gives -5 / 10000 = 0, yet the text must be "-0.0005".
            std::snprintf(text, sizeof text, "%s%lld.%04lld", n < 0 ? "-" : "", std::llabs(n) / 10000,
                          std::llabs(n) % 10000);
            const double v = std::strtod(text, nullptr);
            std::int64_t scaled = 0;
            ASSERT_TRUE(mx::MoneyToScaled(v, &scaled)) << text;
            ASSERT_EQ(scaled, n) << text;
            ASSERT_EQ(mx::RoundMoney(v), v) << text;
            // The next double up or down is no stored amount: it rounds back
            // to the same units.
            ASSERT_TRUE(mx::MoneyToScaled(std::nextafter(v, 0.0), &scaled)) << text;
            ASSERT_EQ(scaled, n) << text;
            // v * 2 lies farther from zero for either sign, so this steps outward, while the step
            // towards 0.0 above goes inward.
            ASSERT_TRUE(mx::MoneyToScaled(std::nextafter(v, v * 2), &scaled)) << text;
            ASSERT_EQ(scaled, n) << text;
        }
    }
    const struct
    {
        double v;
        std::int64_t units;
    } halves[] = {{0.00005, 1}, {1.23455, 12346}, {-2.67495, -26750}, {1234567.89995, 12345679000}, {0.00004, 0}};
    for (const auto& h : halves) {
        // Starts at -1 so that the 0.00004 row, which expects 0, passes only if the call really
        // writes its result.
        std::int64_t scaled = -1;
        ASSERT_TRUE(mx::MoneyToScaled(h.v, &scaled));
        EXPECT_EQ(scaled, h.units) << h.v;
    }
}

TEST(Money, ComparesThroughTheRounding)
{
    // A sum of many small amounts drifts in binary; compared amounts must not.
    double debit = 0;
    for (int i = 0; i < 1000; ++i)
        debit += 0.1;
    // Proves that the sum has drifted; without drift the two checks after it would show nothing.
    EXPECT_NE(debit, 100.0);
    EXPECT_TRUE(mx::MoneyEqual(debit, 100.0));
    EXPECT_TRUE(mx::MoneyIsZero(debit - 100.0));
    // One unit of the fourth place is a real difference, while 100.00004 below rounds to 100.0000
    // and counts as equal.
    EXPECT_FALSE(mx::MoneyEqual(100.0, 100.0001));
    EXPECT_TRUE(mx::MoneyEqual(100.00004, 100.0));
    EXPECT_FALSE(mx::MoneyIsZero(0.00005));
}

TEST(Currency, FromDoubleAndParts)
{
    const struct
    {
        // The last row is near the limit: times 10000 it is 9223372036854770000, just under the
        // 64-bit maximum of 9223372036854775807. 1e15 below would need 1e19 and is refused.
        double v;
        long long scaled;
    } cases[] = {
        {0.00005, 1},
        {-0.00005, -1},
        {1.23455, 12346},
        {1.5, 15000},
        {-2.5, -25000},
        {922337203685477.0, 9223372036854770000LL},
    };
    for (const auto& c : cases) {
        COleCurrency cur(c.v);
        EXPECT_EQ(cur.GetStatus(), COleCurrency::valid) << c.v;
        EXPECT_EQ(static_cast<CURRENCY>(cur).int64, c.scaled) << c.v;
    }
    for (double bad : {1e15, -1e16, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_EQ(COleCurrency(bad).GetStatus(), COleCurrency::invalid) << bad;

    // The second argument counts ten-thousandths: 12 * 10000 + 3400 = 123400. For a negative
    // amount both parts carry the sign, and a fraction of 10000 is refused, not carried into the
    // units.
    EXPECT_EQ(COleCurrency(12, 3400).m_cur.int64, 123400);
    EXPECT_EQ(COleCurrency(-12, -3400).m_cur.int64, -123400);
    EXPECT_EQ(COleCurrency(1, 10000).GetStatus(), COleCurrency::invalid);
    EXPECT_DOUBLE_EQ(COleCurrency(1.2346).GetDouble(), 1.2346);
}

TEST(Currency, ArithmeticOverflowIsInvalid)
{
    CY big;
    // Five units below the maximum, so adding 1.0000, which is 10000 units, must overflow.
    // Negated, it is six units above the minimum, and subtracting overflows there.
    big.int64 = std::numeric_limits<long long>::max() - 5;
    const COleCurrency max(big);
    const COleCurrency one(1, 0);
    EXPECT_EQ((max + one).GetStatus(), COleCurrency::invalid);
    EXPECT_EQ((-max - one - one).GetStatus(), COleCurrency::invalid);
    EXPECT_EQ((max * 2).GetStatus(), COleCurrency::invalid);
    EXPECT_EQ((one / 0).GetStatus(), COleCurrency::invalid);
    CY min;
    // The minimum has no positive counterpart in 64 bits, so negating it has to be caught as well.
    min.int64 = std::numeric_limits<long long>::min();
    EXPECT_EQ((-COleCurrency(min)).GetStatus(), COleCurrency::invalid);

    EXPECT_EQ((COleCurrency(1.5) + COleCurrency(2.25)).Format(), "3.75");
    EXPECT_EQ((COleCurrency(1.5) - COleCurrency(2.25)).Format(), "-0.75");
    EXPECT_EQ((COleCurrency(1.5) * -3).Format(), "-4.5");
    // Division rounds to the nearest unit: 10000 / 3 gives 3333, 20000 / 3 gives 6667, and the
    // negative case rounds away from zero to -6667.
    EXPECT_EQ((COleCurrency(1, 0) / 3).Format(), "0.3333");
    EXPECT_EQ((COleCurrency(2, 0) / 3).Format(), "0.6667");
    EXPECT_EQ((COleCurrency(-2, 0) / 3).Format(), "-0.6667");

    COleCurrency nul;
    nul.SetStatus(COleCurrency::null);
    COleCurrency bad;
    bad.SetStatus(COleCurrency::invalid);
    // Null wins over invalid when the operands carry both.
    EXPECT_EQ((nul + bad).GetStatus(), COleCurrency::null);
    EXPECT_EQ((one + bad).GetStatus(), COleCurrency::invalid);
    COleCurrency acc(1, 0);
    acc += COleCurrency(0, 5);
    EXPECT_EQ(acc.Format(), "1.0005");
}

TEST(Currency, FormatAndParseRoundTrip)
{
    const struct
    {
        const char* text;
        long long scaled;
        const char* formatted;
    } accepted[] = {
        {"1.5", 15000, "1.5"},
        {"100", 1000000, "100"},
        {"-0.0001", -1, "-0.0001"},
        {"  +12.30  ", 123000, "12.3"},
        {"1,234,567.891", 12345678910, "1234567.891"},
        {"0.00005", 1, "0.0001"},
        {"-0.00005", -1, "-0.0001"},
        {".5", 5000, "0.5"},
        {"7.", 70000, "7"},
        {"922337203685477.5807", std::numeric_limits<long long>::max(), "922337203685477.5807"},
    };
    for (const auto& a : accepted) {
        COleCurrency c;
        EXPECT_TRUE(c.ParseCurrency(a.text)) << a.text;
        EXPECT_EQ(c.m_cur.int64, a.scaled) << a.text;
        EXPECT_EQ(c.Format(), a.formatted) << a.text;
    }
    CY min;
    // Its magnitude doesn't fit a signed 64-bit value, so formatting can't simply negate it and
    // print the digits.
    min.int64 = std::numeric_limits<long long>::min();
    EXPECT_EQ(COleCurrency(min).Format(), "-922337203685477.5808");

    for (const char* bad : {"", "  ", "-", ".", "1.2.3", "12a", "1,,000", ",5", "--1", "1 000", "922337203685478",
                            "922337203685477.5808"}) {
        // Starts as a valid 5, so the invalid status afterwards can only come from the refused
        // text.
        COleCurrency c(5, 0);
        EXPECT_FALSE(c.ParseCurrency(bad)) << bad;
        EXPECT_EQ(c.GetStatus(), COleCurrency::invalid) << bad;
    }
    COleCurrency bad;
    bad.SetStatus(COleCurrency::invalid);
    EXPECT_EQ(bad.Format(), "Invalid Currency");
}

}  // namespace
