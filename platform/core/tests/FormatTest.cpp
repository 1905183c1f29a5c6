// Guards against printf output that differs from the Windows runtime the
// system's texts and files were written by (exponent digits, 32-bit `l`,
// I64, NULL strings, %n writes, buffer overruns, the global locale).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CString.h"
#include "MxFormat.h"
#include "SqlTestSupport.h"

namespace {

// Unchecked by the compiler, so that Windows-only codes (%I64d) can be used.
std::string F(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string s = mx::FormatV(fmt, ap);
    va_end(ap);
    return s;
}

struct DoubleCase
{
    const char* fmt;
    double value;
    const char* expected;
};

TEST(Format, FloatingPointMatchesTheWindowsRuntime)
{
    const DoubleCase cases[] = {
        {"%E", 100000.0, "1.000000E+005"},
        {"%e", 1.5e-300, "1.500000e-300"},
        {"%e", 0.0, "0.000000e+000"},
        {"%.2e", -12345.678, "-1.23e+004"},
        {"%0.10G", 1e20, "1E+020"},
        {"%0.10G", 123456.789, "123456.789"},
        {"%0.10G", 0.1, "0.1"},
        {"%0.10G", 1234567890.0, "1234567890"},
        {"%0.10G", 12345678901.0, "1.23456789E+010"},
        {"%g", 1e-5, "1e-005"},
        {"%g", 0.0001, "0.0001"},
        {"%g", 1e100, "1e+100"},
        {"%G", 1.5e-7, "1.5E-007"},
        {"%12e", 1.0, "1.000000e+000"},    // wider than the field
        {"%15e", 1.0, "  1.000000e+000"},  // padded after widening
        {"%-15e|", 1.0, "1.000000e+000  |"},
        {"%015e", -1.0, "-01.000000e+000"},
        {"%+.3e", 2.5, "+2.500e+000"},
        {"%.2f", 2.675, "2.67"},  // the double is below .675
        {"%.2f", 1234567.125, "1234567.13"},
        {"%08.3f", -3.14159, "-003.142"},
        {"%.0f", 0.5, "1"},  // exact halves away from zero
        {"%.2f", -0.125, "-0.13"},
        {"%.1e", 2.25, "2.3e+000"},
        {"%.2g", 0.125, "0.13"},
        {"%.2f", 0.1251, "0.13"},
        {"%.2f", 0.375, "0.38"},
        {"%f", 1e15, "1000000000000000.000000"},
        {"%lf", 0.25, "0.250000"},
        {"%#.0f", 3.0, "3."},
        {"%5.1f%%", 99.44, " 99.4%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(F(c.fmt, c.value), c.expected) << c.fmt << " of " << c.value;
}

TEST(Format, IntegersReadTheWindowsWidths)
{
    // l is 32 bits: a 64-bit argument would misalign everything after it.
    EXPECT_EQ(F("%ld|%s", static_cast<int32_t>(-5), "x"), "-5|x");
    EXPECT_EQ(F("%lu", 0xFFFFFFFFu), "4294967295");
    EXPECT_EQ(F("%I64d|%d", static_cast<int64_t>(-9000000000LL), 7), "-9000000000|7");
    EXPECT_EQ(F("%I64u", static_cast<uint64_t>(18446744073709551615ULL)), "18446744073709551615");
    EXPECT_EQ(F("%I64X", static_cast<uint64_t>(0xABCDEF0123ULL)), "ABCDEF0123");
    EXPECT_EQ(F("%lld", static_cast<long long>(1) << 40), "1099511627776");
    EXPECT_EQ(F("%I32d", -1), "-1");
    EXPECT_EQ(F("%hd", 70000), "4464");
    EXPECT_EQ(F("%hhu", 257), "1");
    EXPECT_EQ(F("%Id", static_cast<intptr_t>(-3)), "-3");
    EXPECT_EQ(F("%05d|%-5d|%+d|% d", 42, 42, 42, 42), "00042|42   |+42| 42");
    EXPECT_EQ(F("%.3d|%#x|%#o|%X", 5, 255, 8, 0xbeef), "005|0xff|010|BEEF");
    EXPECT_EQ(F("%*d|%-*d|%.*d", 4, 1, 3, 2, 2, 3), "   1|2  |03");
    EXPECT_EQ(F("%*d|", -4, 1), "1   |");  // a negative '*' width left-justifies
}

TEST(Format, TextAndSpecialConversions)
{
    EXPECT_EQ(F("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(F("[%8s][%-4s][%.2s]", "ab", "ab", "abcdef"), "[      ab][ab  ][ab]");
    // Widths count bytes of the system code page: "中文" is four bytes.
    EXPECT_EQ(F("[%6s]", "中文"), "[  中文]");
    EXPECT_EQ(F("%c%c%%", 'o', 'k'), "ok%");
    EXPECT_EQ(F("%S", u"中文"), "中文");
    EXPECT_EQ(F("%p", reinterpret_cast<void*>(0x12FF7C)), "000000000012FF7C");
    // %n is refused: nothing is written through the pointer.
    int sentinel = 12345;
    EXPECT_EQ(F("ab%ncd", &sentinel), "abcd");
    EXPECT_EQ(sentinel, 12345);
    // Literal multi-byte text passes through whole.
    EXPECT_EQ(F("%d年%02d月", 2003, 1), "2003年01月");
    EXPECT_EQ(F("100%"), "100");
}

TEST(Format, IgnoresTheGlobalLocale)
{
    // A program whose user has a decimal-comma locale must still write
    // numbers for SQL and files with a point.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (!dbtest::UseDecimalCommaLocale())
        GTEST_SKIP() << "no locale with a decimal comma can be built here";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const std::string s = F("%.2f|%g|%e", 1.5, 0.25, 0.125);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_STREQ(probe, "1,5");  // the locale is really in force
    EXPECT_EQ(s, "1.50|0.25|1.250000e-001");
}

TEST(Format, BufferIsNeverOverrun)
{
    char buf[8];
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(mx::FormatBuf(buf, 5, "%s", "abcdefgh"), 8);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(buf[5], 'Z');
    EXPECT_EQ(mx::FormatBuf(buf, 1, "%d", 123), 3);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(mx::FormatBuf(buf, 0, "%d", 123), 3);

    // Long pieces go past the formatter's small buffer intact.
    const std::string big(1000, 'x');
    EXPECT_EQ(F("%s|%1200.1f", big.c_str(), 1.0).size(), 1000u + 1u + 1200u);
}

TEST(Format, CStringFormatsThroughTheEngine)
{
    CString s;
    s.Format("%s=%E", "v", 100000.0);
    EXPECT_EQ(s, "v=1.000000E+005");
    s.AppendFormat(";%d", 7);
    EXPECT_EQ(s, "v=1.000000E+005;7");
    s.Format("%s", static_cast<const char*>(s));  // formatting a string into itself
    EXPECT_EQ(s, "v=1.000000E+005;7");
}

}  // namespace
