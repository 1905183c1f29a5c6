// Automation dates: DATE is a double of days since 1899-12-30 00:00, the
// fraction giving the time of day. Before that day the whole part counts
// backwards while the fraction still counts forwards (-1.25 is 1899-12-29
// 06:00). COleDateTime carries a status (valid, invalid, null) and accepts
// the years 100..9999; one parser reads all the system's date texts.
#pragma once

#include "CString.h"
#include "MxClock.h"
#include "MxExport.h"
#include "MxWinTypes.h"

using DATE = double;

// Flags of ParseDateTime.
#define VAR_TIMEVALUEONLY 0x00000001
#define VAR_DATEVALUEONLY 0x00000002
#define LOCALE_NOUSEROVERRIDE 0x80000000
#define LANG_USER_DEFAULT 0x0400
#define LOCALE_USER_DEFAULT 0x0400

// What the Get functions return when the value is not a valid date.
#define AFX_OLE_DATETIME_ERROR (-1)

// A length of time in days (double), with the same statuses as COleDateTime.
class MX_API COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus { valid = 0,
                              invalid = 1,
                              null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) { SetDateTimeSpan(lDays, nHours, nMins, nSecs); }

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24.0; }
    double GetTotalMinutes() const { return m_span * 24.0 * 60.0; }
    double GetTotalSeconds() const { return m_span * 24.0 * 60.0 * 60.0; }
    // Parts of the span rounded to the second; each carries the span's sign.
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;

    operator double() const { return m_span; }

    COleDateTimeSpan operator+(const COleDateTimeSpan& s) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& s) const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& s) { return *this = *this + s; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& s) { return *this = *this - s; }
    COleDateTimeSpan operator-() const;

    bool operator==(const COleDateTimeSpan& s) const { return m_status == s.m_status && m_span == s.m_span; }
    bool operator!=(const COleDateTimeSpan& s) const { return !(*this == s); }
    bool operator<(const COleDateTimeSpan& s) const { return m_span < s.m_span; }
    bool operator>(const COleDateTimeSpan& s) const { return m_span > s.m_span; }
    bool operator<=(const COleDateTimeSpan& s) const { return m_span <= s.m_span; }
    bool operator>=(const COleDateTimeSpan& s) const { return m_span >= s.m_span; }

    // %D days, %H hours, %M minutes, %S seconds (two digits), %% a percent.
    CString Format(const char* pszFormat) const;

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};

class MX_API COleDateTime
{
public:
    enum DateTimeStatus { error = -1,
                          valid = 0,
                          invalid = 1,
                          null = 2 };

    COleDateTime() = default;
    // Status invalid when dtSrc lies outside 100-01-01 .. 9999-12-31 23:59:59.
    COleDateTime(DATE dtSrc) { *this = dtSrc; }
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
    {
        SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
    }
    COleDateTime(const SYSTEMTIME& st) { *this = st; }

    COleDateTime& operator=(DATE dtSrc);
    COleDateTime& operator=(const SYSTEMTIME& st);

    // The local clock (see MxClock.h), to the second.
    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }

    // Parts of the date, rounded to the second; AFX_OLE_DATETIME_ERROR when
    // the status is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
    int GetDayOfYear() const;  // 1 = 1 January
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // Each returns 0 and makes the status valid, or returns 1 and makes it
    // invalid when a part is out of range (2003-02-30, 24:00, year 10000).
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    // Arithmetic on the time line (a span of one day crosses month and year
    // ends); null and invalid operands propagate.
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    // Comparisons follow the time line, also for dates before 1899-12-30.
    bool operator==(const COleDateTime& d) const { return m_status == d.m_status && Linear() == d.Linear(); }
    bool operator!=(const COleDateTime& d) const { return !(*this == d); }
    bool operator<(const COleDateTime& d) const { return Linear() < d.Linear(); }
    bool operator>(const COleDateTime& d) const { return Linear() > d.Linear(); }
    bool operator<=(const COleDateTime& d) const { return Linear() <= d.Linear(); }
    bool operator>=(const COleDateTime& d) const { return Linear() >= d.Linear(); }

    // strftime-style codes in the C locale: %a %A %b %B %c %d %H %I %j %m %M
    // %p %S %U %w %W %x %X %y %Y %z %Z %%, and '#' (%#d drops leading zeros,
    // %#c and %#x give the long forms). "" for null, "Invalid DateTime" for
    // invalid.
    CString Format(const char* pszFormat) const;
    // The system's default text: "2003-01-05 10:20:30", the date alone when
    // the time is midnight, the time alone on day 0 (as VAR_TIMEVALUEONLY).
    CString Format(DWORD dwFlags = 0, DWORD lcid = 0) const;

    // Reads year-month-day with '-', '/', '.' or 年月日 ("2003-1-5",
    // "2003/01/05", "2003.1.5", "2003年1月5日"), optionally followed by a time
    // "hh:mm[:ss[.fff]]", or a time alone. VAR_DATEVALUEONLY drops the time,
    // VAR_TIMEVALUEONLY the date. Any part out of range, or text left over,
    // gives FALSE with status invalid.
    BOOL ParseDateTime(const char* pszDate, DWORD dwFlags = 0, DWORD lcid = 0);

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;

private:
    // Position on a monotonic time line in days (DATE is not monotonic
    // below zero).
    double Linear() const;
};

namespace mx {

// 'YYYY-MM-DD HH:MM:SS' (without the quotes): the one form dates take in SQL
// and in the system's files. "" when the date is not valid.
MX_API CString DateLiteral(const COleDateTime& dt);

// Conversions between DATE and the time line in days (monotonic, same value
// as DATE for every date from 1899-12-30 on).
MX_API double DateToLinear(DATE dt);
MX_API DATE LinearToDate(double linear);

// Whether the year is a leap year of the Gregorian calendar (every fourth,
// but not the hundredth unless the four hundredth).
MX_API bool IsLeapYear(int year);
// The days of month 1..12 of the year, 28 to 31; 0 for a month outside 1..12.
MX_API int DaysInMonth(int year, int month);

}  // namespace mx
