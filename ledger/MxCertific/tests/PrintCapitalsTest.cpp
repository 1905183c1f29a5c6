// Guards the printed voucher's texts against a total in capitals that reads
// another amount (zeros, group units, the 亿 and 万亿 groups, rounding, the
// sign) and amounts printed with separators or decimals in the wrong place.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CertificCapitals.h"
#include "CertificPrintWnd.h"

namespace {

CURRENCY Cy(std::int64_t units)
{
    CURRENCY c;
    c.int64 = units;
    return c;
}

TEST(PrintCapitals, AmountsReadAsTheirCapitals)
{
    struct Case
    {
        std::int64_t units;  // 1/10000
        const char* capitals;
    };
    const Case cases[] = {
        // the examples of the voucher print
        {10000, "壹元整"},
        {105000, "壹拾元零伍角"},
        {100500, "壹拾元零伍分"},
        {123400, "壹拾贰元叁角肆分"},
        {10010000, "壹仟零壹元整"},
        {1001000000, "壹拾万零壹佰元整"},
        {10100000000, "壹佰零壹万元整"},
        {1000000000000, "壹亿元整"},
        {1100000000000, "壹亿壹仟万元整"},
        {1234567891200, "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分"},
        {10000000000000, "壹拾亿元整"},
        // small amounts and zero
        {0, "零元零角零分"},
        {5000, "伍角零分"},
        {500, "零角伍分"},
        {10500, "壹元零伍分"},
        {50, "零角壹分"},      // half a fen rounds up
        {49, "零元零角零分"},  // less rounds away
        // past 拾亿
        {100000000000000, "壹佰亿元整"},
        {10000000000000000, "壹万亿元整"},
        {2000000000000000, "贰仟亿元整"},
        {1000000010000, "壹亿零壹元整"},
        {1000100000000, "壹亿零壹万元整"},
        {10000100000000, "壹拾亿零壹万元整"},
        {10001000000000000, "壹万零壹亿元整"},
        {1000000000000000000, "壹佰万亿元整"},
        {INT64_MAX, "玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(std::string(mx::certific::MoneyToCapitals(Cy(k.units)).GetString()), k.capitals) << k.units;
}

TEST(PrintCapitals, ANegativeTotalReadsAsNegativeCapitals)
{
    struct Case
    {
        std::int64_t units;
        const char* text;
    };
    const Case cases[] = {
        {-10000000, "负壹仟元整"},
        {-5000, "负伍角零分"},
        {-49, "零元零角零分"},  // rounds to nothing: no sign
        {INT64_MIN, "负玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分"},
        {10000000, "壹仟元整"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(std::string(mx::certific::SignedMoneyToCapitals(Cy(k.units)).GetString()), k.text) << k.units;
}

TEST(PrintCapitals, AmountTextsGetThePrefixSeparatorsAndTwoDecimals)
{
    struct Case
    {
        const char* text;
        const char* prefix;
        bool taken;
        const char* out;
    };
    const std::string longText(101, '1');
    const Case cases[] = {
        {"1234567.5", "￥", true, "￥1,234,567.50"},
        {"-1000", "￥", true, "-￥1,000.00"},
        {"12.", "￥", true, "￥12.00"},
        {"0.5", "￥", true, "￥0.50"},
        {"123", "￥", true, "￥123.00"},
        {"123456.789", "￥", true, "￥123,456.789"},
        {"1000.00", "USD", true, "USD1,000.00"},
        {"8.2700", "", true, "8.2700"},
        {"", "￥", false, ""},
        {longText.c_str(), "￥", false, ""},
    };
    for (const Case& k : cases) {
        CString out;
        EXPECT_EQ(mx::certific::FormatPrintAmount(k.text, k.prefix, out) != FALSE, k.taken) << k.text;
        if (k.taken) {
            EXPECT_EQ(std::string(out.GetString()), k.out) << k.text;
        }
    }
}

}  // namespace
