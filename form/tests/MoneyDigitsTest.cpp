// Guards the money cell's digits: amounts read with rounding instead of
// cutting, values past the columns' 64-bit limit that are taken, and typed
// keys that put digits in the wrong column or lose the caret.
#include <gtest/gtest.h>

#include "MoneyDigits.h"

namespace {

TEST(MoneyDigits, ValuesAgainstTheColumns)
{
    struct Case
    {
        int columns;
        const char* text;
        BOOL accepted;
        const char* integer;
        const char* decimals;
        const char* content;  // BuildContent afterwards; "" for a zero value
        BOOL negative;
    } cases[] = {
        {12, "1234.5", TRUE, "1234", "50", "1234.50", FALSE},
        {12, "0.05", TRUE, "", "05", "0.05", FALSE},
        {12, "-3", TRUE, "3", "00", "-3.00", TRUE},
        {12, "-0.5", TRUE, "", "50", "-0.50", TRUE},
        {12, "12.345", TRUE, "12", "34", "12.34", FALSE},
        {12, "12.999", TRUE, "12", "99", "12.99", FALSE},
        {12, "9999999999.99", TRUE, "9999999999", "99", "9999999999.99", FALSE},
        {12, "10000000000", FALSE, "", "", "", FALSE},
        {12, "0", TRUE, "", "", "", FALSE},
        {12, "0.00", TRUE, "", "", "", FALSE},
        {12, "abc", TRUE, "", "", "", FALSE},
        {12, "7x.5", TRUE, "7", "00", "7.00", FALSE},
        {12, "  +8.1", TRUE, "8", "10", "8.10", FALSE},
        {1, "0.09", TRUE, "", "09", "0.09", FALSE},
        {1, "0.10", FALSE, "", "", "", FALSE},
        {3, "9.99", TRUE, "9", "99", "9.99", FALSE},
        {3, "10", FALSE, "", "", "", FALSE},
        {18, "9999999999999999.99", TRUE, "9999999999999999", "99", "9999999999999999.99", FALSE},
        {18, "10000000000000000", FALSE, "", "", "", FALSE},
        {18, "99999999999999999999999999", FALSE, "", "", "", FALSE},
        {18, "-9999999999999999.99", TRUE, "9999999999999999", "99", "-9999999999999999.99", TRUE},
    };
    for (const Case& c : cases) {
        CMoneyDigits m(c.columns);
        ASSERT_EQ(m.SetText(c.text), c.accepted) << c.columns << " " << c.text;
        EXPECT_EQ(m.IntegerDigits(), c.integer) << c.text;
        EXPECT_EQ(m.DecimalDigits(), c.decimals) << c.text;
        EXPECT_EQ(m.IsNegative(), c.negative) << c.text;
        if (*c.content) {
            EXPECT_EQ(m.BuildContent(), c.content) << c.text;
        }
    }
}

TEST(MoneyDigits, ARefusedValueKeepsTheOldOne)
{
    CMoneyDigits m(12);
    ASSERT_TRUE(m.SetText("-42.10"));
    EXPECT_FALSE(m.SetText("123456789012"));
    EXPECT_EQ(m.BuildContent(), "-42.10");
}

TEST(MoneyDigits, ColumnsOutsideTheLimitsAreClamped)
{
    EXPECT_FALSE(CMoneyDigits::IsValidColumns(0));
    EXPECT_FALSE(CMoneyDigits::IsValidColumns(19));
    EXPECT_TRUE(CMoneyDigits::IsValidColumns(18));
    EXPECT_EQ(CMoneyDigits(0).GetColumns(), 1);
    EXPECT_EQ(CMoneyDigits(65535).GetColumns(), 18);
}

// One typed step: a character, or a key of the table below.
enum Key : char {
    kBack = 1,
    kDel,
    kLeft,
    kRight,
    kShiftLeft,
    kShiftRight,
    kAll,
    kHome,
    kEnd,
};

void Apply(CMoneyDigits& m, const std::string& keys)
{
    for (char k : keys) {
        switch (k) {
        case kBack: m.Backspace(); break;
        case kDel: m.Delete(); break;
        case kLeft: m.MoveLeft(); break;
        case kRight: m.MoveRight(); break;
        case kShiftLeft: m.ShiftLeft(); break;
        case kShiftRight: m.ShiftRight(); break;
        case kAll: m.SelectAll(); break;
        case kHome: m.MoveHome(); break;
        case kEnd: m.MoveEnd(); break;
        default: m.TypeChar(k); break;
        }
        m.BuildContent();  // the cell rebuilds after every edit
    }
}

TEST(MoneyDigits, TypingKeyByKey)
{
    const std::string L(1, kLeft), R(1, kRight), B(1, kBack), D(1, kDel), SL(1, kShiftLeft), SR(1, kShiftRight);
    const std::string A(1, kAll), H(1, kHome), E(1, kEnd);
    struct Case
    {
        const char* start;  // SetText before typing, caret on the units column
        std::string keys;
        const char* content;
        int caret;
        BOOL decimals;
    } cases[] = {
        {"", "123", "123.00", 10, FALSE},
        {"", "123.4", "123.40", 12, TRUE},
        {"", "123.45", "123.45", 12, TRUE},
        {"", "123.456", "123.46", 12, TRUE},        // the hundredths digit is replaced
        {"", "12." + L + B, "2.00", 10, FALSE},     // from the tenths back onto the units
        {"", "123.4" + L + B, "123.40", 11, TRUE},  // Backspace on the tenths does nothing
        {"", "--", "0.00", 10, FALSE},
        {"", "-5", "-5.00", 10, FALSE},
        {"", "abc\x7f", "", 10, FALSE},  // ignored characters change nothing
        {"", "0", "0.00", 10, FALSE},
        {"", "007", "7.00", 10, FALSE},
        {"123", B, "13.00", 10, FALSE},                 // the digit left of the caret goes
        {"123", L + "9", "1293.00", 9, FALSE},          // inserted to stand in column 9
        {"123", L + L + L + "9", "9123.00", 7, FALSE},  // left of the number: a new leading digit
        {"123", L + D, "13.00", 9, FALSE},
        {"123", D, "12.00", 10, FALSE},
        {"123.45", R + D, "123.05", 11, TRUE},
        {"123.45", R + R + R, "123.45", 12, TRUE},  // the caret stops on the hundredths
        {"5", L + L, "5.00", 9, FALSE},             // left of the number the caret stays
        {"1234", L + SL + SL + D, "14.00", 9, FALSE},
        {"1234", L + L + SR + SR + "7", "174.00", 9, FALSE},  // typing over a selection
        // Select all (Ctrl+A): what is typed replaces the whole amount.
        {"200", A + "180", "180.00", 10, FALSE},
        {"200", R + A + "180", "180.00", 10, FALSE},  // from the decimals too
        {"0.35", A + "5", "5.00", 10, FALSE},
        {"-12.34", A + "7", "7.00", 10, FALSE},  // the sign goes with the digits
        {"-12.34", A + "-7", "-7.00", 10, FALSE},
        {"12.34", A + ".5", "0.50", 12, TRUE},
        {"12.34", A + B, "0.00", 10, FALSE},
        {"", A + "3", "3.00", 10, FALSE},           // nothing to select
        {"200", A + L + "1", "2010.00", 9, FALSE},  // a move ends the selection
        // Home before the leading digit, End on the hundredths.
        {"180", H + "2", "2180.00", 7, FALSE},
        {"180", E + "5", "180.05", 12, TRUE},
        {"180.25", H + E + H + "9", "9180.25", 7, FALSE},
        {"", H + "4", "4.00", 10, FALSE},
        {"0.25", H + "4", "4.25", 10, FALSE},
        {"200", A + H + "1", "1200.00", 7, FALSE},
    };
    for (const Case& c : cases) {
        CMoneyDigits m(12);
        ASSERT_TRUE(m.SetText(c.start));
        Apply(m, c.keys);
        EXPECT_EQ(m.BuildContent(), *c.content ? c.content : "0.00") << c.start << " + " << c.keys.size() << " keys";
        EXPECT_EQ(m.Caret(), c.caret) << c.start;
        EXPECT_EQ(m.InDecimals(), c.decimals) << c.start;
    }
}

TEST(MoneyDigits, AFullIntegerPartReplacesDigits)
{
    CMoneyDigits m(5);  // three integer columns
    ASSERT_TRUE(m.SetText("123"));
    Apply(m, "4");
    EXPECT_EQ(m.BuildContent(), "124.00");
    Apply(m, std::string(1, kLeft) + "9");
    EXPECT_EQ(m.BuildContent(), "194.00");
}

TEST(MoneyDigits, ZeroAfterEditingIsCleared)
{
    CMoneyDigits m(12);
    Apply(m, "-0.00");
    EXPECT_EQ(m.BuildContent(), "-0.00");
    EXPECT_TRUE(m.ClearIfZero());
    EXPECT_TRUE(m.IntegerDigits().empty());
    EXPECT_FALSE(m.IsNegative());
    ASSERT_TRUE(m.SetText("0.01"));
    EXPECT_FALSE(m.ClearIfZero());
}

TEST(MoneyDigits, AClickPlacesTheCaret)
{
    struct Case
    {
        const char* value;
        int column;
        int caret;
        BOOL decimals;
    } cases[] = {
        {"123.45", 12, 12, TRUE},
        {"123", 11, 11, TRUE},
        {"", 12, 11, TRUE},    // no decimals yet: the tenths
        {"123", 3, 7, FALSE},  // one left of the leading digit
        {"123", 9, 9, FALSE},
        {"9999999999", 0, 1, FALSE},
    };
    for (const Case& c : cases) {
        CMoneyDigits m(12);
        ASSERT_TRUE(m.SetText(c.value));
        m.ClickColumn(c.column);
        EXPECT_EQ(m.Caret(), c.caret) << c.value << " " << c.column;
        EXPECT_EQ(m.InDecimals(), c.decimals) << c.value << " " << c.column;
    }
}

}  // namespace

namespace {

TEST(MoneyDigits, DividersOfTwelveColumns)
{
    const auto lines = CMoneyDigits::Dividers(0, 120, 12);
    ASSERT_EQ(lines.size(), 11u);
    for (int i = 1; i <= 11; ++i) {
        const int expected = i == 10 ? CMoneyDigits::DividerDecimal : (i == 7 || i == 4 || i == 1) ? CMoneyDigits::DividerThousands
                                                                                                   : CMoneyDigits::DividerOrdinary;
        EXPECT_EQ(lines[static_cast<size_t>(i - 1)].x, i * 10) << i;
        EXPECT_EQ(lines[static_cast<size_t>(i - 1)].kind, expected) << i;
    }
    // Fractions of the width are cut; a line on the right edge is left out.
    EXPECT_EQ(CMoneyDigits::Dividers(5, 105, 3).front().x, 38);
    EXPECT_TRUE(CMoneyDigits::Dividers(0, 1, 3).empty() || CMoneyDigits::Dividers(0, 1, 3).back().x < 1);
    int l = 0, r = 0;
    CMoneyDigits::DigitBox(0, 100, 3, 0, &l, &r);
    EXPECT_EQ(l, 67);
    EXPECT_EQ(r, 100);
}

TEST(MoneyDigits, WhatEachBoxShows)
{
    struct Case
    {
        const char* value;
        const char* header;
        const char* fixed;
        int columns;
        std::vector<std::string> boxes;
    } cases[] = {
        {"1234.5", "￥", "", 12, {"0", "5", "4", "3", "2", "1", "￥"}},
        {"0.05", "￥", "", 12, {"5", "0", "￥"}},
        {"", "￥", "", 12, {}},
        {"9.99", "￥", "", 3, {"9", "9", "9"}},  // no box left for the header
        {"12", "", "人民币", 12, {"币", "民", "人"}},
        {"", "", "\x81\x40"
                 "A\x95\x5C",
         12,
         {"\x95\x5C", "A", "\x81\x40"}},  // trail bytes below 0x80
        {"", "", "\x81\x30\x81\x30"
                 "b",
         12,
         {"b", "\x81\x30\x81\x30"}},
        {"", "", "abcdef", 3, {"f", "e", "d"}},
    };
    for (const Case& c : cases) {
        CMoneyDigits m(c.columns);
        ASSERT_TRUE(m.SetText(c.value)) << c.value;
        EXPECT_EQ(m.BoxTexts(c.header, c.fixed), c.boxes) << c.value << " " << c.fixed;
    }
}

}  // namespace
