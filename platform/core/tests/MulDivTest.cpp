// Guards MulDiv against a 32-bit product that overflows, truncation where
// the quotient must round half away from zero, and a silent answer for a
// zero divisor or a result beyond 32 bits.
#include <gtest/gtest.h>

#include "MxMulDiv.h"

TEST(MulDiv, ProductAndRounding)
{
    const struct
    {
        int a, b, c, expected;
    } cases[] = {
        {10, 254, 96, 26},  // 26.46
        {3, 1, 2, 2},       // 1.5 rounds up
        {-3, 1, 2, -2},     // -1.5 rounds away from zero
        {3, -1, 2, -2},
        {-3, -1, -2, -2},
        {5, 1, 3, 2},                      // 1.67
        {100000, 100000, 100000, 100000},  // the product exceeds 32 bits
        {2147483647, 2, 2, 2147483647},
        {-2147483647 - 1, 1, 1, -2147483647 - 1},
        {2147483647, 2, 1, -1},  // the result does not fit
        {7, 3, 0, -1},           // no divisor
        {0, 5, 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}
