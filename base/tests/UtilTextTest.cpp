// Guards the text cuts and date reading of the base-data lookups against
// matching inside Chinese characters, wrong leap years, two-digit years read
// in the wrong century and impossible dates accepted.
#include <gtest/gtest.h>

#include "GetDataText.h"

namespace {

using Cut = int (*)(CString, CString&);

// The four cutting functions share one signature, so a pointer to each lets a single table test
// them all.
struct CutCase
{
    Cut cut;
    const char* text;
    const char* expected;
};

TEST(UtilText, Splitters)
{
    // GetCode_Include takes the text between the last brackets: "a(b)c(d)" gives "d". With no
    // opening bracket it starts at the beginning, so "1001)现金" gives "1001"; with no closing one
    // after the opening it gives nothing.
    const CutCase cases[] = {
        {&CGetDataText::GetCode_Separator, "1001 现金", "1001"},
        {&CGetDataText::GetCode_Separator, "1001", "1001"},
        {&CGetDataText::GetCode_Separator, "", ""},
        {&CGetDataText::GetCode_Include, "销售收入(5101)", "5101"},
        {&CGetDataText::GetCode_Include, "张三(0012)", "0012"},
        {&CGetDataText::GetCode_Include, "a(b)c(d)", "d"},
        {&CGetDataText::GetCode_Include, "现金(1001", ""},
        {&CGetDataText::GetCode_Include, "1001)现金", "1001"},
        {&CGetDataText::GetCode_Include, "x)y(z", ""},
        {&CGetDataText::GetName_Exclude, "张三(0012)", "张三"},
        {&CGetDataText::GetName_Exclude, "张三", "张三"},
        {&CGetDataText::GetName_Reference, "1001|现金", "现金"},
        {&CGetDataText::GetName_Reference, "现金", "现金"},
        {&CGetDataText::GetName_Reference, "1|a|b", "a|b"},
        // "皘" and "膢" end in the byte of "|": no cut inside them.
        {&CGetDataText::GetName_Reference, "皘膢", "皘膢"},
        {&CGetDataText::GetName_Reference, "皘|膢", "膢"},
    };
    for (const auto& c : cases) {
        // Starts with a text that no row expects, so an empty result has to be written and not
        // just left out.
        CString out = "unchanged";
        EXPECT_EQ(1, c.cut(c.text, out));
        EXPECT_STREQ(c.expected, out) << c.text;
    }
}

TEST(UtilText, ItemClassAndMonth)
{
    CString t = "01 材料";
    CGetDataText::GetItemClass(t);
    EXPECT_STREQ("01", t);
    // Without a space GetItemClass gives an empty text, where GetCode_Separator returns the whole
    // of it. It also changes its argument in place.
    t = "材料";
    CGetDataText::GetItemClass(t);
    EXPECT_STREQ("", t);

    // The month needs exactly two digits after the point; anything else gives 0, which is no
    // month.
    const struct
    {
        const char* period;
        int month;
    } months[] = {{"2003.05", 5}, {"2003.12", 12}, {"2003.5", 0}, {"", 0}, {"2003.055", 0}};
    for (const auto& m : months)
        EXPECT_EQ(m.month, CGetDataText::GetMonth(m.period)) << m.period;
}

TEST(UtilText, DaysOfMonth)
{
    // 1900 and 2100 divide by 100 but not by 400, so they are not leap years, while 2000 is. For
    // months 0 and 13 the argument must stay as it was, which the starting value -7 shows.
    const struct
    {
        int year, month, days;
    } cases[] = {{1900, 2, 28}, {2000, 2, 29}, {2004, 2, 29}, {2003, 2, 28}, {2100, 2, 28}, {2003, 1, 31}, {2003, 4, 30}, {2003, 6, 30}, {2003, 9, 30}, {2003, 11, 30}, {2003, 12, 31}, {2003, 7, 31}, {2003, 13, -7}, {2003, 0, -7}};
    for (const auto& c : cases) {
        int d = -7;
        CGetDataText::GetYMonthDay(c.year, c.month, d);
        EXPECT_EQ(c.days, d) << c.year << "-" << c.month;
    }
}

TEST(UtilText, StringToTimeTable)
{
    // Two-digit years turn at 30: 29 becomes 2029 and 30 becomes 1930. Years can also have one
    // digit, so "0-1-1" is 2000. The refused rows give no date parts, as those are not read.
    const struct
    {
        const char* text;
        int ok;
        int y, mo, d, h, mi, s;
    } cases[] = {
        {"03-1-5", 1, 2003, 1, 5, 0, 0, 0},
        {"99.12.31 23:59:59", 1, 1999, 12, 31, 23, 59, 59},
        {"2003-13-01", 0},
        {"3000-01-01", 0},
        {"29-6-1", 1, 2029, 6, 1, 0, 0, 0},
        {"30-6-1", 1, 1930, 6, 1, 0, 0, 0},
        {"0-1-1", 1, 2000, 1, 1, 0, 0, 0},
        {"2003-04-31", 0},
        {"2003-02-29", 0},
        {"2004-02-29 08:30", 1, 2004, 2, 29, 8, 30, 0},
        {"2003-1-5 24:00:00", 0},
        {"2003-1-5 10:60:00", 0},
        {"2003-1-5 10:00:60", 0},
        {"2003-1-0", 0},
        {"2003-1", 0},
        {"2003年3月5日", 1, 2003, 3, 5, 0, 0, 0},
        {"2003/3/5", 1, 2003, 3, 5, 0, 0, 0},
        {"不是日期", 0},
        {"-2003-1-1", 0},
    };
    for (const auto& c : cases) {
        // No row expects this start value. A refused text must leave it alone, and a date without
        // a time must set the clock to 0:00:00, not keep the nines.
        COleDateTime out(1999, 9, 9, 9, 9, 9);
        const COleDateTime before = out;
        EXPECT_EQ(c.ok, CGetDataText::StringToTime(c.text, out)) << c.text;
        if (c.ok) {
            EXPECT_EQ(COleDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), out) << c.text;
        } else {
            EXPECT_EQ(before, out) << c.text;
        }
    }
}

}  // namespace
