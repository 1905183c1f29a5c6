// Guards the money rounding and the amount texts against wrong rounding at a
// binary hair below a half, lost integer zeros, misplaced separators and
// stray signs.
#include <gtest/gtest.h>

#include <cmath>

#include "NumberFormat.h"

namespace {

struct RoundCase
{
    double value;
    int decimals;
    double expected;
};

TEST(UtilNumber, RoundTable)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. 2.675 is stored slightly below the
    // half and must still give 2.68. That tolerance has a limit: with no decimals 0.499995 becomes
    // 1 but 0.49998 becomes 0. A count of -1 acts like 0 and doesn't round to tens, so 1234.5678
    // gives 1235.
    const RoundCase cases[] = {
        {-2.345, 2, -2.35},
        {0.004999, 2, 0.0},
        {0.005, 2, 0.01},
        {2.675, 2, 2.68},
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {2.4, 0, 2.0},
        {0.499995, 0, 1.0},
        {0.49998, 0, 0.0},
        {1234.5678, -1, 1235},
        {1.23456789, 4, 1.2346},
        {-0.0001, 2, 0.0},
        {1e25, 2, 1e25},
    };
    for (const auto& c : cases) {
        double v = c.value;
        // Round changes its argument in place, so it works on a copy of the constant row.
        Round(v, c.decimals);
        EXPECT_DOUBLE_EQ(c.expected, v) << c.value << " to " << c.decimals;
    }
    // NaN never equals anything, itself included, so it can't be a row in the table.
    double nan = std::nan("");
    Round(nan, 2);
    EXPECT_TRUE(std::isnan(nan));
}

struct TextCase
{
    double value;
    int decimals;  // -1: the seven-decimal form
    const char* expected;
};

TEST(UtilNumber, FtoaSevenDecimals)
{
    // Zeros at the end go, and the point with them, but zeros of the whole part stay, as in "100".
    // -0.00000001 vanishes at seven decimals and must lose its sign too.
    const TextCase cases[] = {
        {1200, -1, "1,200"},
        {1234.5, -1, "1,234.5"},
        {-123.5, -1, "-123.5"},
        {0.25, -1, "0.25"},
        {0, -1, "0"},
        {100, -1, "100"},
        {1000000, -1, "1,000,000"},
        {0.0000001, -1, "0.0000001"},
        {-1234567.25, -1, "-1,234,567.25"},
        {-0.00000001, -1, "0"},
        {999, -1, "999"},
    };
    for (const auto& c : cases) {
        CString t;
        ftoa(c.value, t);
        EXPECT_STREQ(c.expected, t) << c.value;
    }
}

TEST(UtilNumber, FtoaWithSapTable)
{
    // Separators are set after rounding: 999.999 becomes 1000.00 first and then "1,000.00". The
    // sign goes just when nothing is left: -0.001 gives "0.00", -0.05 keeps it.
    const TextCase cases[] = {
        {1234567.891, 2, "1,234,567.89"},
        {0.5, 2, "0.50"},
        {-0.05, 2, "-0.05"},
        {12.5, 5, "12.50000"},
        {999.999, 2, "1,000.00"},
        {-0.001, 2, "0.00"},
        {1234567, 0, "1,234,567"},
        {-1234.5, 0, "-1,235"},
        {2.675, 2, "2.68"},
        {100, 2, "100.00"},
        {-999999.995, 2, "-1,000,000.00"},
    };
    for (const auto& c : cases) {
        CString t;
        ftoaWithSap(c.value, c.decimals, t);
        EXPECT_STREQ(c.expected, t) << c.value << " with " << c.decimals;
    }
}

TEST(UtilNumber, FtoaGivenDecimals)
{
    // The sign doesn't count as a digit when grouping: -123456 gives "-123,456.00", with no comma
    // after the minus.
    const TextCase cases[] = {
        {1234.5, 2, "1,234.50"},
        {-123.5, 2, "-123.50"},
        {-123456, 2, "-123,456.00"},
        {0, 2, "0.00"},
        {123, 2, "123.00"},
        {1234567, 0, "1,234,567"},
        {-0.004, 2, "0.00"},
        {12345.678, 1, "12,345.7"},
    };
    for (const auto& c : cases) {
        CString t;
        ftoa(c.value, t, c.decimals);
        EXPECT_STREQ(c.expected, t) << c.value << " with " << c.decimals;
    }
}

}  // namespace
