// Guards against cells showing wrong texts or colours for the number formats the report and book windows set.
#include <gtest/gtest.h>

#include "SheetNumberFormat.h"

namespace {
// One table row: a number, the format applied to it and the exact text expected. The value is a
// double that the test wraps with MakeNumber, so texts, errors, logicals and empty values need
// tests of their own.
struct Case
{
    const char* format;
    double value;
    // Compared byte for byte, so padding counts: the closing "_)" in "$#,##0_)" must leave the
    // space that ends "$1,235 ".
    const char* text;
};

const Case kCases[] = {
    // General
    {"General", 1234.5678, "1234.5678"},
    {"General", -1234.5678, "-1234.5678"},
    {"General", 0, "0"},
    {"General", 0.1 + 0.2, "0.3"},
    {"General", 123456789012.0, "1.23457E+11"},
    {"General", 1e-10, "1E-10"},
    {"", 42, "42"},
    // whole numbers and decimals, rounded half away from zero
    {"0", 1234.5678, "1235"},
    {"0", -1234.5678, "-1235"},
    {"0", 0, "0"},
    {"0", 0.5, "1"},
    {"0", -0.4, "0"},
    {"0.00", 1234.5678, "1234.57"},
    {"0.00", 1.005, "1.01"},
    {"0.00", -0.001, "0.00"},
    {"0.00", 0, "0.00"},
    {"0.00", 0.005, "0.01"},
    {"0.00", 0.004, "0.00"},
    // grouping and scaling
    {"#,##0", 1234.5678, "1,235"},
    {"#,##0", 1234567, "1,234,567"},
    {"#,##0", 0, "0"},
    {"#,##0", -999.5, "-1,000"},
    {"#,##0", 12, "12"},
    {"#,##0.00", 1234.5678, "1,234.57"},
    {"#,##0.00", -1234.5678, "-1,234.57"},
    {"#,##0.00", 0.5, "0.50"},
    {"#,##0.00", 123456789012.345, "123,456,789,012.35"},
    {"#,##0,", 1234567, "1,235"},
    {"#.##", 0.5, ".5"},
    {"#.##", 3, "3."},
    // sections, currency signs, padding
    {"￥#,##0;￥-#,##0", 1234.5678, "￥1,235"},
    {"￥#,##0;￥-#,##0", -1234.5678, "￥-1,235"},
    {"￥#,##0;￥-#,##0", 0, "￥0"},
    {"$#,##0_);($#,##0)", 1234.5678, "$1,235 "},
    {"$#,##0_);($#,##0)", -1234.5678, "($1,235)"},
    {"$#,##0_);($#,##0)", 0, "$0 "},
    {"$#,##0.00_);[Red]($#,##0.00)", -1234.5678, "($1,234.57)"},
    {"#,##0;-#,##0", -1234.5678, "-1,235"},
    {"#,##0.00;[Red]-#,##0.00", -1234.5678, "-1,234.57"},
    {"0.00;-0.00;\"零\"", 0, "零"},
    {"0.0\"万\"", 12.34, "12.3万"},
    // percent, exponent, fractions
    {"0%", 1.234, "123%"},
    {"0%", -1.234, "-123%"},
    {"0%", 0, "0%"},
    {"0.00%", 1.234, "123.40%"},
    {"0.00E+00", 12345, "1.23E+04"},
    {"0.00E+00", 0.00012, "1.20E-04"},
    {"# ?/?", 1234.5678, "1234 4/7"},
    {"# ?/?", 0.5, " 1/2"},
    {"# ?/?", 2, "2    "},
    {"# ?/?", -1.25, "-1 1/4"},
    {"# ?\?/?\?", 1234.5678, "1234 46/81"},
    {"# ?\?/?\?", 1234.1875, "1234  3/16"},
    // conditions and the text placeholder with numbers
    {"[>100]\"big\";\"small\"", 150, "big"},
    {"[>100]\"big\";\"small\"", 5, "small"},
    {"@", 12.5, "12.5"},
};

TEST(SheetNumberFormat, FormatsNumbersAsTheFormatSays)
{
    // EXPECT lets the remaining rows run after a failure, and the message carries the value too
    // because many rows share a format.
    for (const Case& c : kCases)
        EXPECT_EQ(SheetFormatText(CSheetValue::MakeNumber(c.value), c.format), c.text)
            << "format " << c.format << " value " << c.value;
}

TEST(SheetNumberFormat, ColourOfTheChosenSection)
{
    // The second section writes its own minus, so -5 must be formatted by its magnitude or the
    // sign would appear twice.
    const char* red = "￥#,##0;[Red]￥-#,##0";
    const CSheetFormatted neg = SheetFormatValue(CSheetValue::MakeNumber(-5), red);
    EXPECT_EQ(neg.text, "￥-5");
    EXPECT_TRUE(neg.bHasColor);
    // Red sits in the low byte and blue in the high one, the COLORREF order rather than the web
    // order.
    EXPECT_EQ(neg.color, 0x0000FFu);
    EXPECT_FALSE(SheetFormatValue(CSheetValue::MakeNumber(5), red).bHasColor);
    EXPECT_EQ(SheetFormatValue(CSheetValue::MakeNumber(1), "[Blue]0").color, 0xFF0000u);
}

TEST(SheetNumberFormat, FillCharacterIsMarkedForThePainter)
{
    // "* " marks a space as the fill character and "_-" leaves a space for a minus. The plain text
    // holds the fill once, so a positive number has two spaces after the currency sign and a
    // negative one has a single space before its minus.
    const char* acct = "￥* _-#,##0;￥* -#,##0;￥* _-\"-\";@";
    const CSheetFormatted pos = SheetFormatValue(CSheetValue::MakeNumber(1234.5678), acct);
    EXPECT_EQ(pos.text, "￥  1,235");
    EXPECT_EQ(pos.nFillPos, 2);  // after the two bytes of ￥
    EXPECT_EQ(pos.fillChar, " ");
    EXPECT_EQ(SheetFormatText(CSheetValue::MakeNumber(-1234.5678), acct), "￥ -1,235");
    EXPECT_EQ(SheetFormatText(CSheetValue::MakeNumber(0), acct), "￥  -");
    // Each "?" without a digit becomes a space, hence the two after the dash.
    EXPECT_EQ(SheetFormatText(CSheetValue::MakeNumber(0), "￥* _-#,##0.00;￥* -#,##0.00;￥* _-\"-\"??;@"), "￥  -  ");
    EXPECT_EQ(SheetFormatText(CSheetValue::MakeText("摘要"), acct), "摘要");
}

TEST(SheetNumberFormat, TextsAndOtherValues)
{
    EXPECT_EQ(SheetFormatText(CSheetValue::MakeText("abc"), "0.00"), "abc");
    // The fourth section takes texts; without one, as in the line above, a text passes through a
    // number format unchanged.
    EXPECT_EQ(SheetFormatText(CSheetValue::MakeText("x"), "0.00;-0.00;0;\"T:\"@"), "T:x");
    EXPECT_EQ(SheetFormatText(CSheetValue::MakeText("合计"), "@"), "合计");
    EXPECT_EQ(SheetFormatText(CSheetValue::MakeError(SheetError::Div0), "0.00"), "#DIV/0!");
    EXPECT_EQ(SheetFormatText(CSheetValue(), "0.00"), "");
    EXPECT_EQ(SheetFormatText(CSheetValue::MakeBool(true), "0"), "TRUE");
}

TEST(SheetNumberFormat, TrailBytesOfLiteralsAreNotFormatCharacters)
{
    // Trail bytes "\\", "@" and "[" inside a character are neither an escape,
    // the text placeholder nor the start of a colour.
    EXPECT_EQ(SheetFormatText(CSheetValue::MakeNumber(3), "\xB0\x5C"
                                                          "0"),
              "\xB0\x5C"
              "3");
    EXPECT_EQ(SheetFormatText(CSheetValue::MakeNumber(3), "0\x81\x40"), "3\x81\x40");
    // The literal is split because a hex escape takes every hex digit that follows: "\x5B1" would
    // be one escape, not "[" and "1".
    EXPECT_EQ(SheetFormatText(CSheetValue::MakeNumber(3), "0\x81\x5B"
                                                          "1]"),
              "3\x81\x5B"
              "1]");
}

TEST(SheetNumberFormat, DecimalsOfTheFirstSection)
{
    EXPECT_EQ(SheetFormatDecimals("#,##0.00;[Red]-#,##0.00"), 2);
    EXPECT_EQ(SheetFormatDecimals("0"), 0);
    EXPECT_EQ(SheetFormatDecimals(""), 0);
    // The percent sign scales the value but adds nothing to the count of decimals.
    EXPECT_EQ(SheetFormatDecimals("0.000%"), 3);
}
}  // namespace
