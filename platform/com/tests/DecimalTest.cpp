// Guards against DECIMAL conversions that lose digits, round the wrong way
// or wrap instead of reporting overflow.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "OleVariant.h"

namespace {

// Lets the tests compare digits instead of scale and integer parts. A failed conversion gives a
// text that no test expects, so it shows up as a mismatch.
std::string Text(const DECIMAL& d)
{
    BSTR b = nullptr;
    if (FAILED(VarBstrFromDec(&d, 0, 0, &b)))
        return "<error>";
    std::string s(b, SysStringByteLen(b));
    SysFreeString(b);
    return s;
}

}  // namespace

TEST(Decimal, TextRoundTrip)
{
    // The largest magnitude is 2^96 - 1, or 79228162514264337593543950335, so one more overflows,
    // and 1e28 fits where 1e29 does not. At 28 places, 5e-29 rounds up to 1e-28 and 4.9e-29 down
    // to 0. In the 29-digit row the dropped 5 turns a final 9 into 0, and that trailing zero is
    // not printed.
    struct
    {
        const char* in;
        HRESULT hr;
        const char* out;
    } cases[] = {
        {"0", S_OK, "0"},
        {"-0.000", S_OK, "0"},
        {" 123.4500 ", S_OK, "123.45"},
        {"-79228162514264337593543950335", S_OK, "-79228162514264337593543950335"},
        {"79228162514264337593543950336", DISP_E_OVERFLOW, nullptr},
        {"1e28", S_OK, "10000000000000000000000000000"},
        {"1e29", DISP_E_OVERFLOW, nullptr},
        {"1.5e-3", S_OK, "0.0015"},
        {"0.00000000000000000000000000005", S_OK, "0.0000000000000000000000000001"},  // 28 places, rounded
        {"0.000000000000000000000000000049", S_OK, "0"},
        {"7.9228162514264337593543950335", S_OK, "7.9228162514264337593543950335"},
        {"1.23456789012345678901234567895", S_OK, "1.234567890123456789012345679"},  // 29 digits kept, rounded
        {"abc", DISP_E_TYPEMISMATCH, nullptr},
        {"1,5", DISP_E_TYPEMISMATCH, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        DECIMAL d;
        ASSERT_EQ(VarDecFromStr(c.in, 0, 0, &d), c.hr);
        // Rows that expect an error carry no text, and d is not read for them.
        if (c.out) {
            EXPECT_EQ(Text(d), c.out);
        }
    }
}

TEST(Decimal, DoublesAndCurrency)
{
    DECIMAL d;
    ASSERT_EQ(VarDecFromR8(0.1, &d), S_OK);
    // The double nearest 0.1 is slightly above it; the conversion must give the short decimal, not
    // the binary tail.
    EXPECT_EQ(Text(d), "0.1");
    ASSERT_EQ(VarDecFromR8(-1234.5678, &d), S_OK);
    double back;
    ASSERT_EQ(VarR8FromDec(&d, &back), S_OK);
    EXPECT_EQ(back, -1234.5678);
    EXPECT_EQ(VarDecFromR8(1e30, &d), DISP_E_OVERFLOW);
    EXPECT_EQ(VarDecFromR8(std::numeric_limits<double>::infinity(), &d), DISP_E_OVERFLOW);

    // A CY counts ten-thousandths, so -123456789 is -12345.6789.
    ASSERT_EQ(VarDecFromCy(CY{-123456789}, &d), S_OK);
    EXPECT_EQ(Text(d), "-12345.6789");
    CY cy;
    ASSERT_EQ(VarCyFromDec(&d, &cy), S_OK);
    EXPECT_EQ(cy.int64, -123456789);
    // The largest CY is 2^63 - 1 ten-thousandths, so a last digit of 7 fits and 8 overflows. The
    // negative side reaches one further, to -2^63, which a check of the magnitude alone would
    // wrongly refuse.
    ASSERT_EQ(VarDecFromStr("922337203685477.5807", 0, 0, &d), S_OK);
    ASSERT_EQ(VarCyFromDec(&d, &cy), S_OK);
    EXPECT_EQ(cy.int64, 9223372036854775807LL);
    ASSERT_EQ(VarDecFromStr("922337203685477.5808", 0, 0, &d), S_OK);
    EXPECT_EQ(VarCyFromDec(&d, &cy), DISP_E_OVERFLOW);
    ASSERT_EQ(VarDecFromStr("-922337203685477.5808", 0, 0, &d), S_OK);
    ASSERT_EQ(VarCyFromDec(&d, &cy), S_OK);
    EXPECT_EQ(cy.int64, -9223372036854775807LL - 1);
    ASSERT_EQ(VarDecFromI8(-9223372036854775807LL - 1, &d), S_OK);
    EXPECT_EQ(Text(d), "-9223372036854775808");
}

// The row -1.00005 decides the rule: it stands for -10000.5 ten-thousandths and must give -10001,
// where rounding half to even would give -10000. 1e15 would need 1e19 units, above the limit of
// about 9.22e18.
TEST(Currency, FromDoubleRoundsHalfAwayFromZero)
{
    struct
    {
        double in;
        HRESULT hr;
        LONGLONG out;
    } cases[] = {
        {1.23455, S_OK, 12346},
        {-1.00005, S_OK, -10001},
        {0.00004, S_OK, 0},
        {-123456.78, S_OK, -1234567800},
        {1e15, DISP_E_OVERFLOW, 0},
        {std::numeric_limits<double>::quiet_NaN(), DISP_E_OVERFLOW, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // The 7 is a marker: a failed conversion must leave the target as it was.
        CY cy{7};
        EXPECT_EQ(VarCyFromR8(c.in, &cy), c.hr);
        EXPECT_EQ(cy.int64, SUCCEEDED(c.hr) ? c.out : 7);
    }
    double d;
    ASSERT_EQ(VarR8FromCy(CY{-15000}, &d), S_OK);
    EXPECT_EQ(d, -1.5);
}

TEST(Decimal, Compare)
{
    // The values differ in scale, so raw integers cannot be compared. Bringing the largest value
    // to 28 places would take about 7.9e56, far beyond 96 bits. For two negatives the larger
    // magnitude is the smaller value, as with -2 and -1.5.
    struct
    {
        const char* a;
        const char* b;
        HRESULT want;
    } cases[] = {
        {"1.50", "1.5", VARCMP_EQ},
        {"-0", "0", VARCMP_EQ},
        {"-1", "0.5", VARCMP_LT},
        {"-2", "-1.5", VARCMP_LT},
        {"79228162514264337593543950335", "0.0000000000000000000000000001", VARCMP_GT},
        {"0.0000000000000000000000000002", "0.0000000000000000000000000001", VARCMP_GT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        DECIMAL a, b;
        ASSERT_EQ(VarDecFromStr(c.a, 0, 0, &a), S_OK);
        ASSERT_EQ(VarDecFromStr(c.b, 0, 0, &b), S_OK);
        // VARCMP_LT, VARCMP_EQ and VARCMP_GT are all success codes, so the exact value is
        // compared.
        EXPECT_EQ(VarDecCmp(&a, &b), c.want);
    }
}
