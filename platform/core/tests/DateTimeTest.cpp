// Guards against wrong automation dates: off-by-one days around and before
// 1899-12-30, impossible dates accepted, wrong month lengths, texts misread,
// business dates taken from a clock other than the local one.
#include <gtest/gtest.h>

#include "MxClock.h"
#include "OleDateTime.h"

namespace {

struct PartsCase
{
    // Days from 1899-12-30. The whole part carries the sign and the fraction is the time of day,
    // counted forward even when the value is negative: -1.75 is day -1, 1899-12-29, at 0.75 * 24 =
    // 18:00.
    DATE dt;
    int y, mo, d, h, mi, s;
};

TEST(DateTime, DateValuesMapToCalendarParts)
{
    // Rounding to the second can carry through all the parts: 0.1 s before midnight on 2000-02-29
    // becomes 2000-03-01 00:00:00, while 23:59:59.4 stays on its day. The rows with years 100 and
    // 9999 are the two ends of the valid range.
    const PartsCase cases[] = {
        {0.0, 1899, 12, 30, 0, 0, 0},
        {1.0, 1899, 12, 31, 0, 0, 0},
        {2.5, 1900, 1, 1, 12, 0, 0},
        {-1.0, 1899, 12, 29, 0, 0, 0},
        {-1.25, 1899, 12, 29, 6, 0, 0},  // the fraction counts forward
        {-1.75, 1899, 12, 29, 18, 0, 0},
        {-0.5, 1899, 12, 30, 12, 0, 0},
        {37626.0, 2003, 1, 5, 0, 0, 0},
        {36585.0 + 86399.4 / 86400.0, 2000, 2, 29, 23, 59, 59},  // rounds to the second
        {36586.0 - 1.0 / 864000.0, 2000, 3, 1, 0, 0, 0},         // 0.1 s before midnight
        {-657434.0, 100, 1, 1, 0, 0, 0},
        {2958465.0 + 86399.0 / 86400.0, 9999, 12, 31, 23, 59, 59},
    };
    for (const auto& c : cases) {
        const COleDateTime t(c.dt);
        // Stops here on a bad status, since the parts of an invalid date are only error values.
        ASSERT_EQ(t.GetStatus(), COleDateTime::valid) << c.dt;
        EXPECT_EQ(t.GetYear(), c.y) << c.dt;
        EXPECT_EQ(t.GetMonth(), c.mo) << c.dt;
        EXPECT_EQ(t.GetDay(), c.d) << c.dt;
        EXPECT_EQ(t.GetHour(), c.h) << c.dt;
        EXPECT_EQ(t.GetMinute(), c.mi) << c.dt;
        EXPECT_EQ(t.GetSecond(), c.s) << c.dt;
        // And back: the parts make the same day and time (-0.5 and 0.5 are
        // both 1899-12-30 12:00, so compare on the time line).
        const COleDateTime back(c.y, c.mo, c.d, c.h, c.mi, c.s);
        // One second of tolerance, because the parts have lost the fractions of a second that some
        // rows carry.
        EXPECT_NEAR(mx::DateToLinear(back.m_dt), mx::DateToLinear(c.dt), 1.0 / 86400.0) << c.dt;
    }
    // Building a value before day zero must subtract the time from the day: day -1 and a quarter
    // of a day make -1.25, not -0.75.
    EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, -1.25);
}

TEST(DateTime, OutOfRangeValuesAndPartsAreInvalid)
{
    // The first two values lie one day outside either end of the range. NaN makes every ordered
    // comparison false, so a check that only looks for "too small" or "too large" would let it
    // through.
    const DATE badValues[] = {-657435.0, 2958466.0, 1e300, std::numeric_limits<double>::quiet_NaN()};
    for (DATE v : badValues) {
        COleDateTime t(v);
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid) << v;
        EXPECT_EQ(t.GetYear(), AFX_OLE_DATETIME_ERROR);
    }
    struct
    {
        int y, mo, d, h, mi, s;
    } badParts[] = {
        {2003, 2, 30, 0, 0, 0},
        {2003, 2, 29, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0},
        {2003, 13, 1, 0, 0, 0},
        {2003, 0, 1, 0, 0, 0},
        {2003, 4, 31, 0, 0, 0},
        {99, 12, 31, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0},
        {2003, 1, 1, 24, 0, 0},
        {2003, 1, 1, 0, 60, 0},
        {2003, 1, 1, 0, 0, 60},
        {2003, 1, 0, 0, 0, 0},
    };
    for (const auto& b : badParts) {
        COleDateTime t;
        // SetDateTime returns 1 for refused parts and 0 for accepted ones, and a refusal also
        // leaves the object invalid.
        EXPECT_EQ(t.SetDateTime(b.y, b.mo, b.d, b.h, b.mi, b.s), 1) << b.y << "-" << b.mo << "-" << b.d;
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    }
    COleDateTime leap;
    EXPECT_EQ(leap.SetDate(2000, 2, 29), 0);
    EXPECT_EQ(leap.GetStatus(), COleDateTime::valid);
}

TEST(DateTime, WeekdayAndDayOfYear)
{
    EXPECT_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).GetDayOfWeek(), 7);  // a Saturday
    // The day before day zero has a negative day number, and the C++ remainder of a negative
    // number is negative or zero, so a plain % 7 would give a wrong weekday here.
    EXPECT_EQ(COleDateTime(1899, 12, 29, 0, 0, 0).GetDayOfWeek(), 6);
    EXPECT_EQ(COleDateTime(2003, 1, 5, 0, 0, 0).GetDayOfWeek(), 1);  // a Sunday
    EXPECT_EQ(COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
    // Counted from 1: 31 + 28 + 1 = 60 in a common year.
    EXPECT_EQ(COleDateTime(2003, 3, 1, 0, 0, 0).GetDayOfYear(), 60);
    SYSTEMTIME st{};
    ASSERT_TRUE(COleDateTime(2003, 1, 5, 10, 20, 30).GetAsSystemTime(st));
    // SYSTEMTIME counts weekdays from Sunday = 0, whereas GetDayOfWeek gives 1 for the same
    // Sunday.
    EXPECT_EQ(st.wDayOfWeek, 0);
    EXPECT_EQ(st.wHour, 10);
    EXPECT_FALSE(COleDateTime(-1e9).GetAsSystemTime(st));
}

TEST(DateTime, MonthLengthsFollowTheGregorianRule)
{
    const struct
    {
        // Century years are leap years only when divisible by 400, so 2000 and 2400 have 29 days
        // but 1900 and 2100 have 28. The rule also reaches back to year 100. A month outside 1 to
        // 12 gives 0 days.
        int year, month, days;
    } cases[] = {
        {2004, 2, 29},
        {2003, 2, 28},
        {1900, 2, 28},
        {2000, 2, 29},
        {2100, 2, 28},
        {2400, 2, 29},
        {100, 2, 28},
        {2003, 1, 31},
        {2003, 4, 30},
        {2003, 6, 30},
        {2003, 7, 31},
        {2003, 8, 31},
        {2003, 9, 30},
        {2003, 11, 30},
        {9999, 12, 31},
        {2003, 0, 0},
        {2003, 13, 0},
        {2003, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mx::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
        if (c.month == 2) {
            EXPECT_EQ(mx::IsLeapYear(c.year), c.days == 29) << c.year;
        }
    }
    // The day after each month's last day is the first of the next month,
    // by the day-number arithmetic, which knows no month table.
    for (int y = 1896; y <= 2104; ++y)
        for (int m = 1; m <= 12; ++m) {
            // A month length that is too long makes this date invalid, and one that is too short
            // makes the next day's number something other than 1, so an error either way shows.
            const COleDateTime last(y, m, mx::DaysInMonth(y, m), 0, 0, 0);
            ASSERT_EQ(last.GetStatus(), COleDateTime::valid) << y << "-" << m;
            const COleDateTime next = last + COleDateTimeSpan(1, 0, 0, 0);
            EXPECT_EQ(next.GetDay(), 1) << y << "-" << m;
            // m % 12 + 1 wraps December to January: 12 gives 1, and 11 gives 12.
            EXPECT_EQ(next.GetMonth(), m % 12 + 1) << y << "-" << m;
        }
}

TEST(DateTime, ArithmeticCrossesMonthYearAndDayZero)
{
    const COleDateTimeSpan oneDay(1, 0, 0, 0);
    EXPECT_EQ((COleDateTime(2003, 1, 31, 0, 0, 0) + oneDay).Format("%Y-%m-%d"), "2003-02-01");
    EXPECT_EQ((COleDateTime(2003, 12, 31, 23, 0, 0) + COleDateTimeSpan(0, 2, 0, 0)).Format("%Y-%m-%d %H"),
              "2004-01-01 01");
    EXPECT_EQ((COleDateTime(2004, 3, 1, 0, 0, 0) - oneDay).Format("%Y-%m-%d"), "2004-02-29");
    // Across 1899-12-30, where DATE is not monotonic.
    EXPECT_EQ((COleDateTime(1899, 12, 30, 3, 0, 0) - COleDateTimeSpan(0, 6, 0, 0)).Format("%Y-%m-%d %H"),
              "1899-12-29 21");
    // Subtracting the raw values would give 0.25 - (-1.75) = 2 days; the true distance is half a
    // day.
    const COleDateTimeSpan d = COleDateTime(1899, 12, 30, 6, 0, 0) - COleDateTime(1899, 12, 29, 18, 0, 0);
    EXPECT_DOUBLE_EQ(d.GetTotalHours(), 12.0);
    // Raw values order these the wrong way round: 18:00 is -1.75 and 20:00 is about -1.83, yet
    // 18:00 comes first. Comparison has to go through the time line.
    EXPECT_TRUE(COleDateTime(1899, 12, 29, 18, 0, 0) < COleDateTime(1899, 12, 29, 20, 0, 0));
    EXPECT_TRUE(COleDateTime(-1.75) > COleDateTime(-1.25));
    // A hair before day zero is still 1899-12-30 00:00 to the second.
    EXPECT_EQ((COleDateTime(0.0) - COleDateTimeSpan(1e-18)).Format("%Y-%m-%d %H:%M:%S"), "1899-12-30 00:00:00");

    const COleDateTimeSpan s = COleDateTime(2003, 3, 1, 12, 30, 15) - COleDateTime(2003, 2, 1, 0, 0, 0);
    // The parts split one span, 28 days and 12:30:15, whereas GetTotalSeconds gives the whole span
    // in seconds. Negating the span negates its parts too.
    EXPECT_EQ(s.GetDays(), 28);
    EXPECT_EQ(s.GetHours(), 12);
    EXPECT_EQ(s.GetMinutes(), 30);
    EXPECT_EQ(s.GetSeconds(), 15);
    EXPECT_NEAR(s.GetTotalSeconds(), 28 * 86400.0 + 12 * 3600 + 30 * 60 + 15, 1e-3);
    EXPECT_EQ((-s).GetHours(), -12);
    EXPECT_EQ(s.Format("%D:%H:%M:%S"), "28:12:30:15");

    // A bad status passes through arithmetic unchanged, null as null and invalid as invalid. A
    // valid date pushed past 9999-12-31 turns invalid.
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    EXPECT_EQ((bad + oneDay).GetStatus(), COleDateTime::invalid);
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    EXPECT_EQ((none + oneDay).GetStatus(), COleDateTime::null);
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + oneDay).GetStatus(), COleDateTime::invalid);
}

TEST(DateTime, FormatCodesInTheCLocale)
{
    const COleDateTime t(2003, 1, 5, 14, 7, 9);
    const struct
    {
        // 2003-01-05 is the year's first Sunday, so %U, with weeks from Sunday, is 01, while %W,
        // with weeks from Monday, is still 00. The # flag drops leading zeros or selects the long
        // form. After an unknown code the whole character must be copied, since 年 takes more than
        // one byte.
        const char* fmt;
        const char* expected;
    } cases[] = {
        {"%Y-%m-%d %H:%M:%S", "2003-01-05 14:07:09"},
        {"%Y年%m月%d日", "2003年01月05日"},
        {"%y|%j|%w|%U|%W", "03|005|0|01|00"},
        {"%a %A %b %B", "Sun Sunday Jan January"},
        {"%I %p", "02 PM"},
        {"%c", "01/05/03 14:07:09"},
        {"%x|%X", "01/05/03|14:07:09"},
        {"%#x", "Sunday, January 5, 2003"},
        {"%#c", "Sunday, January 5, 2003, 14:07:09"},
        {"%#m/%#d %#H", "1/5 14"},
        {"100%%", "100%"},
        {"%Y.%m", "2003.01"},
        {"%年%q", "%年%q"},  // unknown codes are copied, Chinese text whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.Format(c.fmt), c.expected) << c.fmt;
    // Hour 0 is written as 12 on the twelve-hour clock.
    EXPECT_EQ(COleDateTime(2003, 1, 5, 0, 0, 15).Format("%I %p"), "12 AM");

    // Without a format, a part that is zero is left out: midnight gives the date alone, and day
    // zero gives the time alone. DateLiteral below writes both parts even at midnight.
    EXPECT_EQ(t.Format(), "2003-01-05 14:07:09");
    EXPECT_EQ(COleDateTime(2003, 1, 5, 0, 0, 0).Format(), "2003-01-05");
    EXPECT_EQ(COleDateTime(0.75).Format(), "18:00:00");
    EXPECT_EQ(t.Format(VAR_DATEVALUEONLY), "2003-01-05");
    EXPECT_EQ(t.Format(VAR_TIMEVALUEONLY), "14:07:09");
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(bad.Format("%Y"), "Invalid DateTime");
    EXPECT_EQ(mx::DateLiteral(bad), "");
    EXPECT_EQ(mx::DateLiteral(COleDateTime(2003, 1, 5, 0, 0, 0)), "2003-01-05 00:00:00");
}

TEST(DateTime, ParsesEverySystemDateText)
{
    const struct
    {
        const char* text;
        // The flags keep one half of the text: the date at midnight, or the time on day zero,
        // 1899-12-30. A text with only a time, such as "10:20", lands on day zero too.
        DWORD flags;
        const char* expected;
    } accepted[] = {
        {"2003-1-5", 0, "2003-01-05 00:00:00"},
        {"2003/01/05", 0, "2003-01-05 00:00:00"},
        {"2003.1.5", 0, "2003-01-05 00:00:00"},
        {"2003年1月5日", 0, "2003-01-05 00:00:00"},
        {"2003年 1月 5日", 0, "2003-01-05 00:00:00"},
        {"2003年1月5日 8:30", 0, "2003-01-05 08:30:00"},
        {"  2003-01-05 10:20:30  ", 0, "2003-01-05 10:20:30"},
        {"2003-01-05 10:20:30.4", 0, "2003-01-05 10:20:30"},
        {"2003/1/5 00:00:00", 0, "2003-01-05 00:00:00"},
        {"10:20", 0, "1899-12-30 10:20:00"},
        {"2003-01-05 10:20:30", VAR_DATEVALUEONLY, "2003-01-05 00:00:00"},
        {"2003-01-05 10:20:30", VAR_TIMEVALUEONLY, "1899-12-30 10:20:30"},
        {"2000-2-29", 0, "2000-02-29 00:00:00"},
        {"100-1-1", 0, "0100-01-01 00:00:00"},
    };
    for (const auto& a : accepted) {
        COleDateTime t;
        EXPECT_TRUE(t.ParseDateTime(a.text, a.flags)) << a.text;
        EXPECT_EQ(t.GetStatus(), COleDateTime::valid) << a.text;
        EXPECT_EQ(mx::DateLiteral(t), a.expected) << a.text;
    }

    // Besides impossible dates and times, these cover mixed separators, too many digits in a part,
    // an hour without minutes, a missing day and characters left over after a complete date.
    const char* refused[] = {
        "",
        "   ",
        "2003-02-30",
        "2003-13-01",
        "2003-1",
        "2003-1/5",
        "2003/1-5",
        "2003-01-05x",
        "2003-01-05 24:00",
        "2003-01-05 10:60",
        "2003-01-05 10:20:61",
        "2003年1月",
        "99-1-5",
        "20030-1-5",
        "2003-001-5",
        "abc",
        "2003-01-05 10",
        "1899-12-29 :",
        nullptr,
    };
    for (const char* r : refused) {
        // Starts valid, so the status checked below must have been set by the failed parse.
        COleDateTime t(2000, 1, 1, 0, 0, 0);
        EXPECT_FALSE(t.ParseDateTime(r)) << (r ? r : "(null)");
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid) << (r ? r : "(null)");
    }
}

TEST(DateTime, CurrentTimeComesFromTheLocalClockSeam)
{
    SYSTEMTIME fixed{};
    fixed.wYear = 2003;
    fixed.wMonth = 1;
    fixed.wDay = 5;
    fixed.wHour = 7;  // before 08:00: the UTC date in China would be 2003-01-04
    fixed.wMinute = 30;
    // Both GetCurrentTime and GetLocalTime must read this fixed time. The real clock is put back
    // before the results are checked, so later tests aren't left with the fixed one.
    mx::SetClockForTest(&fixed);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    SYSTEMTIME st{};
    GetLocalTime(&st);
    mx::SetClockForTest(nullptr);
    EXPECT_EQ(mx::DateLiteral(now), "2003-01-05 07:30:00");
    EXPECT_EQ(st.wDayOfWeek, 0);  // filled in for the fixed day

    // Released: the real clock again, and ticks move forward.
    EXPECT_GT(COleDateTime::GetCurrentTime().GetYear(), 2003);
    const ULONGLONG t0 = GetTickCount64();
    Sleep(2);
    EXPECT_GE(GetTickCount64(), t0 + 2);
}

TEST(DateTime, ClockTableReplacesTicksAndSleep)
{
    // Static, so the lambdas below can use it without a capture. It starts 16 ticks short of the
    // 32-bit limit.
    static ULONGLONG ticks = 0xFFFFFFF0ull;
    mx::ClockTable table{nullptr, [] { return ticks; }, [](DWORD ms) { ticks += ms; }};
    const mx::ClockTable old = mx::SetClockTable(&table);
    // Advances only the fake count and doesn't wait: 0xFFFFFFF0 + 0x20 = 0x100000010, whose low 32
    // bits are 0x10.
    Sleep(0x20);
    const DWORD wrapped = GetTickCount();
    const ULONGLONG full = GetTickCount64();
    // Puts back the table that SetClockTable returned, before the checks, so that other tests get
    // their own ticks and sleep again.
    mx::SetClockTable(&old);
    EXPECT_EQ(wrapped, 0x10u);  // the 32-bit count wraps
    EXPECT_EQ(full, 0x100000010ull);
}

}  // namespace
