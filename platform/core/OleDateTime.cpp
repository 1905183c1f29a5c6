// Automation dates: conversion between DATE and calendar parts, arithmetic on
// the monotonic time line, the C-locale formatter, the one parser of the
// system's date texts and the month lengths every module uses.
#include "OleDateTime.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "MxCivilInt.h"
#include "MxCodePage.h"

namespace {

// Day number of 1899-12-30 counted from 1970-01-01.
constexpr std::int64_t kDateEpoch = -25569;
// Both limits are inclusive. Split and ValidParts test against the same pair, so a DATE and a set
// of separate parts are accepted over the same years.
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

struct Parts
{
    // dayOfWeek runs from 1 for Sunday to 7 and dayOfYear from 1, so code that indexes the name
    // tables or counts weeks subtracts one first.
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
};

// Splits dt into calendar parts rounded to the nearest second; false for
// NaN, infinities and anything outside the years 100..9999.
bool Split(DATE dt, Parts* p)
{
    // A coarse bound that keeps the integer conversions below in range. It reaches past both ends
    // of the accepted years, so the exact decision is left to the year test further down.
    if (!std::isfinite(dt) || dt < -700000.0 || dt > 3000000.0)
        return false;
    // Truncation toward zero matches the DATE layout: -1.25 gives day -1 and a fraction of 0.25,
    // which is 06:00 on 1899-12-29. Rounding down would give day -2.
    const double whole = std::trunc(dt);
    auto day = static_cast<std::int64_t>(whole);
    long long secs = std::llround(std::fabs(dt - whole) * 86400.0);
    if (secs >= 86400) {
        // 24:00 is the next calendar day, before or after 1899-12-30 alike.
        secs -= 86400;
        // For example, -1.999999 holds 86399.9 seconds, which round to 86400, so day -1 becomes
        // day 0 at 00:00.
        ++day;
    }
    const std::int64_t z = day + kDateEpoch;
    mx::civil::CivilFromDays(z, &p->year, &p->month, &p->day);
    // On this return *p is already partly filled, so callers must not use the parts after false.
    if (p->year < kMinYear || p->year > kMaxYear)
        return false;
    p->hour = static_cast<int>(secs / 3600);
    p->minute = static_cast<int>(secs / 60 % 60);
    p->second = static_cast<int>(secs % 60);
    p->dayOfWeek = mx::civil::WeekdayFromDays(z) + 1;
    p->dayOfYear = static_cast<int>(z - mx::civil::DaysFromCivil(p->year, 1, 1)) + 1;
    return true;
}

bool ValidParts(int y, int mo, int d, int h, int mi, int s)
{
    // The month is tested before DaysInMonth is called, so that function is reached only with a
    // month of 1..12.
    return y >= kMinYear && y <= kMaxYear && mo >= 1 && mo <= 12 && d >= 1 && d <= mx::civil::DaysInMonth(y, mo) &&
           h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

// The inverse of Split for parts that are already checked; it does no range test itself. Before
// day 0 the fraction is subtracted, since the time of day still counts forwards: 06:00 on
// 1899-12-29 is -1 - 0.25 = -1.25.
DATE MakeDate(int y, int mo, int d, double secondsOfDay)
{
    const auto days = static_cast<double>(mx::civil::DaysFromCivil(y, mo, d) - kDateEpoch);
    const double frac = secondsOfDay / 86400.0;
    return days >= 0 ? days + frac : days - frac;
}

// True means the operation is over and *r carries the status to return; the caller computes a
// value only after false. Null is tested first, so null combined with invalid gives null.
template <class Result, class A, class B>
bool PropagateStatus(const A& a, const B& b, Result* r)
{
    if (a.GetStatus() == A::null || b.GetStatus() == B::null) {
        r->SetStatus(Result::null);
        return true;
    }
    if (a.GetStatus() != A::valid || b.GetStatus() != B::valid) {
        r->SetStatus(Result::invalid);
        return true;
    }
    return false;
}

const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[12] = {"January", "February", "March", "April", "May", "June",
                                     "July", "August", "September", "October", "November", "December"};

// Appends n with at least `width` digits (no padding when noPad).
void AppendNumber(std::string& out, int n, int width, bool noPad)
{
    char buf[16];
    // The width is a minimum: 5 with width 2 gives "05", and "5" when noPad is set.
    std::snprintf(buf, sizeof buf, "%0*d", noPad ? 1 : width, n);
    out += buf;
}

// Declared ahead because AppendCode and AppendPattern call each other. The recursion ends because
// the patterns passed for %c, %x and %X contain none of those three codes.
void AppendCode(std::string& out, const Parts& p, char code, bool alt);

void AppendPattern(std::string& out, const Parts& p, const char* pattern)
{
    // Expands the built-in ASCII patterns byte by byte. Formats supplied by callers go through
    // COleDateTime::Format instead, which steps over multi-byte characters.
    for (const char* s = pattern; *s; ++s) {
        if (*s == '%' && s[1]) {
            bool alt = s[1] == '#';
            if (alt && !s[2])
                break;
            AppendCode(out, p, alt ? s[2] : s[1], alt);
            // Skips the code, and the '#' if there is one; the loop's own increment accounts for
            // the '%'.
            s += alt ? 2 : 1;
        } else {
            out += *s;
        }
    }
}

// Week of the year with weeks starting on firstDay (0 Sunday, 1 Monday);
// days before the first such day are in week 0, as strftime's %U and %W.
int WeekOfYear(const Parts& p, int firstDay)
{
    const int wday = p.dayOfWeek - 1;
    // The inner remainder is the number of days since the last firstDay. Sunday 2003-01-05 is day
    // 5 of its year: with Sunday weeks (4 + 7 - 0) / 7 = 1, with Monday weeks (4 + 7 - 6) / 7 = 0.
    return (p.dayOfYear - 1 + 7 - (wday - firstDay + 7) % 7) / 7;
}

void AppendCode(std::string& out, const Parts& p, char code, bool alt)
{
    switch (code) {
    case 'a': out.append(kDayNames[p.dayOfWeek - 1], 3); break;
    case 'A': out += kDayNames[p.dayOfWeek - 1]; break;
    case 'b': out.append(kMonthNames[p.month - 1], 3); break;
    case 'B': out += kMonthNames[p.month - 1]; break;
    case 'c': AppendPattern(out, p, alt ? "%A, %B %#d, %Y, %H:%M:%S" : "%m/%d/%y %H:%M:%S"); break;
    case 'x': AppendPattern(out, p, alt ? "%A, %B %#d, %Y" : "%m/%d/%y"); break;
    case 'X': AppendPattern(out, p, "%H:%M:%S"); break;
    case 'd': AppendNumber(out, p.day, 2, alt); break;
    case 'H': AppendNumber(out, p.hour, 2, alt); break;
    // On the 12-hour clock both 0 and 12 show as 12, while 13 shows as 1.
    case 'I': AppendNumber(out, p.hour % 12 == 0 ? 12 : p.hour % 12, 2, alt); break;
    case 'j': AppendNumber(out, p.dayOfYear, 3, alt); break;
    case 'm': AppendNumber(out, p.month, 2, alt); break;
    case 'M': AppendNumber(out, p.minute, 2, alt); break;
    case 'p': out += p.hour < 12 ? "AM" : "PM"; break;
    case 'S': AppendNumber(out, p.second, 2, alt); break;
    case 'U': AppendNumber(out, WeekOfYear(p, 0), 2, alt); break;
    case 'W': AppendNumber(out, WeekOfYear(p, 1), 2, alt); break;
    case 'w': AppendNumber(out, p.dayOfWeek - 1, 1, alt); break;
    case 'y': AppendNumber(out, p.year % 100, 2, alt); break;
    case 'Y': AppendNumber(out, p.year, 4, alt); break;
    case 'z':
    case 'Z': {
        // The machine's zone name, as the runtime gives it.
        time_t now = time(nullptr);
        tm t{};
        localtime_r(&now, &t);
        if (t.tm_zone)
            out += t.tm_zone;
        break;
    }
    case '%': out += '%'; break;
    default:
        // An unknown code is written back as it was given, including its '#', so the text stays
        // visible in the result.
        out += '%';
        if (alt)
            out += '#';
        out += code;
        break;
    }
}

// Reader of the system's date texts over GB18030 bytes.
class DateTextReader
{
public:
    // The reader keeps only the pointer, so the text must end in a null byte and outlive the
    // reader.
    explicit DateTextReader(const char* s) : m_p(s) {}

    void SkipSpace()
    {
        while (*m_p == ' ' || *m_p == '\t' || *m_p == '\r' || *m_p == '\n')
            ++m_p;
    }
    bool AtEnd() const { return *m_p == '\0'; }
    bool AtDigit() const { return *m_p >= '0' && *m_p <= '9'; }
    bool Peek(const char* text) const { return std::strncmp(m_p, text, std::strlen(text)) == 0; }
    bool Take(const char* text)
    {
        // The position moves only on a match, so callers can try several alternatives in turn from
        // the same place.
        if (!Peek(text))
            return false;
        m_p += std::strlen(text);
        return true;
    }
    // Reads 1..maxDigits decimal digits; false if none or too many.
    bool Number(int* pValue, int maxDigits)
    {
        // One digit too many is a failure, not a stopping point: "20030105" read with a maximum of
        // 4 returns false. By then the position has moved on, so a caller that wants to try
        // something else must Seek back.
        int n = 0, count = 0;
        for (; AtDigit(); ++m_p, ++count) {
            if (count == maxDigits)
                return false;
            n = n * 10 + (*m_p - '0');
        }
        *pValue = n;
        return count > 0;
    }
    // Fraction of a second after '.', as a value in [0, 1).
    double Fraction()
    {
        // Each digit weighs a tenth of the one before, so "25" gives 0.2 + 0.05. With no digits
        // the result is 0, which makes "10:20:30." acceptable.
        double f = 0, scale = 0.1;
        for (; AtDigit(); ++m_p, scale /= 10)
            f += (*m_p - '0') * scale;
        return f;
    }
    // Pos and Seek let a caller look ahead and then return to where it was.
    const char* Pos() const { return m_p; }
    void Seek(const char* p) { m_p = p; }

private:
    const char* m_p;
};

// y-m-d with one of the separators, or 年月[日].
bool ReadDate(DateTextReader& r, int* y, int* mo, int* d)
{
    // Only the shape is checked here. A short year such as "03" is read as year 3 and refused
    // later by ValidParts.
    if (!r.Number(y, 4))
        return false;
    if (r.Take("年")) {
        r.SkipSpace();
        if (!r.Number(mo, 2) || !r.Take("月"))
            return false;
        r.SkipSpace();
        if (!r.Number(d, 2))
            return false;
        // The closing character is optional, so the result of Take is ignored on purpose.
        r.Take("日");
        return true;
    }
    static const char* const kSeparators[] = {"-", "/", "."};
    for (const char* sep : kSeparators) {
        // The separator found first must also stand before the day: "2003-1-5" is read, "2003-1/5"
        // is not.
        if (r.Take(sep))
            return r.Number(mo, 2) && r.Take(sep) && r.Number(d, 2);
    }
    return false;
}

// hh:mm[:ss[.fff]]; *pSeconds gets the seconds of the day.
bool ReadTime(DateTextReader& r, double* pSeconds)
{
    int h = 0, mi = 0, s = 0;
    double frac = 0;
    if (!r.Number(&h, 2) || !r.Take(":") || !r.Number(&mi, 2))
        return false;
    if (r.Take(":")) {
        if (!r.Number(&s, 2))
            return false;
        if (r.Take("."))
            frac = r.Fraction();
    }
    // The ranges must be tested here, because ParseDateTime passes zeros for the time when it
    // calls ValidParts. Negative values cannot occur, as Number reads digits only.
    if (h > 23 || mi > 59 || s > 59)
        return false;
    *pSeconds = h * 3600.0 + mi * 60.0 + s + frac;
    return true;
}

}  // namespace

// ---- COleDateTimeSpan ------------------------------------------------------

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    // The parts are not limited to their usual ranges and may differ in sign: 0 days and 36 hours
    // give 1.5, 1 day and -6 hours give 0.75.
    m_span = lDays + (nHours * 3600.0 + nMins * 60.0 + nSecs) / 86400.0;
    m_status = valid;
}

namespace {

// |span| in whole seconds, rounded, and the sign to give each part.
long long SpanSeconds(double span, int* pSign)
{
    *pSign = span < 0 ? -1 : 1;
    // The whole span is rounded before it is divided into parts, so a carry reaches every part:
    // 1.9999999 days reads as 2 days 00:00:00, not as 1 day with 60 seconds at its end.
    return std::llround(std::fabs(span) * 86400.0);
}

}  // namespace

LONG COleDateTimeSpan::GetDays() const
{
    int sign = 1;
    const long long s = SpanSeconds(m_span, &sign);
    // The division works on the magnitude and the sign is put back last. A span of -1.25 is 108000
    // seconds, giving -1 day here and -6 in GetHours.
    return static_cast<LONG>(s / 86400 * sign);
}

LONG COleDateTimeSpan::GetHours() const
{
    int sign = 1;
    const long long s = SpanSeconds(m_span, &sign);
    return static_cast<LONG>(s % 86400 / 3600 * sign);
}

LONG COleDateTimeSpan::GetMinutes() const
{
    int sign = 1;
    const long long s = SpanSeconds(m_span, &sign);
    return static_cast<LONG>(s % 3600 / 60 * sign);
}

LONG COleDateTimeSpan::GetSeconds() const
{
    int sign = 1;
    const long long s = SpanSeconds(m_span, &sign);
    return static_cast<LONG>(s % 60 * sign);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& s) const
{
    COleDateTimeSpan r;
    // When a status is passed on, r keeps its default length of 0 and only its status has meaning.
    if (PropagateStatus(*this, s, &r))
        return r;
    return COleDateTimeSpan(m_span + s.m_span);
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& s) const
{
    COleDateTimeSpan r;
    if (PropagateStatus(*this, s, &r))
        return r;
    return COleDateTimeSpan(m_span - s.m_span);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan r(-m_span);
    // The constructor has just set the status to valid, so the original one is copied back;
    // otherwise negating a null span would make it valid.
    r.m_status = m_status;
    return r;
}

CString COleDateTimeSpan::Format(const char* pszFormat) const
{
    std::string out;
    const std::string_view f(pszFormat ? pszFormat : "");
    for (std::size_t i = 0; i < f.size(); i = mx::NextChar(f, i)) {
        // A '%' at the very end or before a multi-byte character starts no code and is copied as
        // literal text.
        if (f[i] != '%' || i + 1 >= f.size() || mx::IsLeadByte(static_cast<unsigned char>(f[i + 1]))) {
            out.append(f.substr(i, mx::NextChar(f, i) - i));
            continue;
        }
        const char code = f[++i];
        char buf[24];
        switch (code) {
        case 'D': std::snprintf(buf, sizeof buf, "%d", GetDays()); break;
        // The width of two includes a minus sign, so 6 hours print as "06" and -6 hours as "-6".
        // Each part of a negative span shows its own sign.
        case 'H': std::snprintf(buf, sizeof buf, "%02d", GetHours()); break;
        case 'M': std::snprintf(buf, sizeof buf, "%02d", GetMinutes()); break;
        case 'S': std::snprintf(buf, sizeof buf, "%02d", GetSeconds()); break;
        case '%': std::snprintf(buf, sizeof buf, "%%"); break;
        default: std::snprintf(buf, sizeof buf, "%%%c", code); break;
        }
        out += buf;
    }
    return CString(out);
}

// ---- COleDateTime ----------------------------------------------------------

COleDateTime& COleDateTime::operator=(DATE dtSrc)
{
    Parts p{};
    // The value is stored unrounded and is kept even when it is out of range; Split serves here
    // only as the validity test.
    m_dt = dtSrc;
    m_status = Split(dtSrc, &p) ? valid : invalid;
    return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st)
{
    // Milliseconds and the day of the week in st are not used. Parts out of range leave this
    // object invalid with a value of 0.
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return *this;
}

COleDateTime COleDateTime::GetCurrentTime()
{
    const SYSTEMTIME st = mx::Now();
    return COleDateTime(st);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    if (!ValidParts(nYear, nMonth, nDay, nHour, nMin, nSec)) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    m_dt = MakeDate(nYear, nMonth, nDay, nHour * 3600.0 + nMin * 60.0 + nSec);
    m_status = valid;
    return 0;
}

// Each getter splits m_dt afresh, so nothing cached can go stale when m_dt is changed directly.
// The status is tested as well, because SetStatus can mark a usable value as null or invalid.
#define MX_DATE_PART(name, member)                                                       \
    int COleDateTime::name() const                                                       \
    {                                                                                    \
        Parts p{};                                                                       \
        return m_status == valid && Split(m_dt, &p) ? p.member : AFX_OLE_DATETIME_ERROR; \
    }
MX_DATE_PART(GetYear, year)
MX_DATE_PART(GetMonth, month)
MX_DATE_PART(GetDay, day)
MX_DATE_PART(GetHour, hour)
MX_DATE_PART(GetMinute, minute)
MX_DATE_PART(GetSecond, second)
MX_DATE_PART(GetDayOfWeek, dayOfWeek)
MX_DATE_PART(GetDayOfYear, dayOfYear)
#undef MX_DATE_PART

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    Parts p{};
    // On failure st is left untouched.
    if (m_status != valid || !Split(m_dt, &p))
        return false;
    st.wYear = static_cast<WORD>(p.year);
    st.wMonth = static_cast<WORD>(p.month);
    // SYSTEMTIME counts Sunday as 0, while Parts counts it as 1.
    st.wDayOfWeek = static_cast<WORD>(p.dayOfWeek - 1);
    st.wDay = static_cast<WORD>(p.day);
    st.wHour = static_cast<WORD>(p.hour);
    st.wMinute = static_cast<WORD>(p.minute);
    st.wSecond = static_cast<WORD>(p.second);
    st.wMilliseconds = 0;
    return true;
}

double COleDateTime::Linear() const { return mx::DateToLinear(m_dt); }

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime r;
    if (PropagateStatus(*this, span, &r))
        return r;
    // Adding 0.5 to -1.25 (1899-12-29 06:00) goes through -0.75 + 0.5 = -0.25 and back to -1.75,
    // which is 18:00 that day. The constructor tests the range again, so a sum outside the
    // accepted years comes out invalid.
    return COleDateTime(mx::LinearToDate(Linear() + span.m_span));
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    COleDateTime r;
    if (PropagateStatus(*this, span, &r))
        return r;
    return COleDateTime(mx::LinearToDate(Linear() - span.m_span));
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    COleDateTimeSpan r;
    if (PropagateStatus(*this, date, &r))
        return r;
    // Subtracting the raw DATE values would be wrong before day 0: from -1.25 to 0 is 18 hours,
    // and the time line gives 0 - (-0.75) = 0.75, not 1.25.
    return COleDateTimeSpan(Linear() - date.Linear());
}

CString COleDateTime::Format(const char* pszFormat) const
{
    if (m_status == null)
        return CString();
    Parts p{};
    if (m_status != valid || !Split(m_dt, &p))
        return CString("Invalid DateTime");
    std::string out;
    const std::string_view f(pszFormat ? pszFormat : "");
    // '%' never occurs inside a multi-byte character, but the walk still goes
    // character by character so that literal text is copied whole.
    for (std::size_t i = 0; i < f.size();) {
        const std::size_t next = mx::NextChar(f, i);
        // A '%' before a Chinese character is copied as it stands.
        if (f[i] == '%' && i + 1 < f.size() && !mx::IsLeadByte(static_cast<unsigned char>(f[i + 1]))) {
            const bool alt = f[i + 1] == '#';
            // A format that ends in "%#" has no code to apply, so the output stops there.
            if (alt && i + 2 >= f.size())
                break;
            AppendCode(out, p, alt ? f[i + 2] : f[i + 1], alt);
            i += alt ? 3 : 2;
            continue;
        }
        out.append(f.substr(i, next - i));
        i = next;
    }
    return CString(out);
}

CString COleDateTime::Format(DWORD dwFlags, DWORD) const
{
    if (m_status == null)
        return CString();
    Parts p{};
    if (m_status != valid || !Split(m_dt, &p))
        return CString("Invalid DateTime");
    // Judged on the rounded parts, so a time of 23:59:59.7 counts as midnight of the following
    // day.
    const bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0;
    const bool dayZero = std::fabs(m_dt) < 1.0;
    // The order of the tests matters: VAR_DATEVALUEONLY wins if both flags are set, and midnight
    // on day 0 prints as "1899-12-30" rather than as a time.
    if (dwFlags & VAR_DATEVALUEONLY || (midnight && !(dwFlags & VAR_TIMEVALUEONLY)))
        return Format("%Y-%m-%d");
    if (dwFlags & VAR_TIMEVALUEONLY || dayZero)
        return Format("%H:%M:%S");
    return Format("%Y-%m-%d %H:%M:%S");
}

BOOL COleDateTime::ParseDateTime(const char* pszDate, DWORD dwFlags, DWORD)
{
    // Failure is recorded first, so every early return below leaves the value 0 with status
    // invalid.
    m_dt = 0;
    m_status = invalid;
    DateTextReader r(pszDate ? pszDate : "");
    r.SkipSpace();
    // The defaults are day 0, so a time alone becomes a pure fraction: "12:00" gives 0.5.
    int y = 1899, mo = 12, d = 30;
    double seconds = 0;
    bool hasDate = false, hasTime = false;
    // A text starting with "h:" is a time alone.
    const char* start = r.Pos();
    int lead = 0;
    // At most two digits followed by ':' mark a time. "2003-1-5" fails at its third digit; either
    // way the reader has moved, hence the Seek that follows.
    const bool timeFirst = r.Number(&lead, 2) && r.Peek(":");
    r.Seek(start);
    if (!timeFirst) {
        if (!ReadDate(r, &y, &mo, &d))
            return FALSE;
        hasDate = true;
        // White space between date and time is optional, so "2003年1月5日10:20" is read too.
        r.SkipSpace();
    }
    if (!r.AtEnd()) {
        if (!ReadTime(r, &seconds))
            return FALSE;
        hasTime = true;
        r.SkipSpace();
    }
    if (!r.AtEnd() || !(hasDate || hasTime))
        return FALSE;
    // Runs before the flags are applied, so an impossible date is refused even when
    // VAR_TIMEVALUEONLY would discard it.
    if (!ValidParts(y, mo, d, 0, 0, 0))
        return FALSE;
    if (dwFlags & VAR_DATEVALUEONLY)
        seconds = 0;
    if (dwFlags & VAR_TIMEVALUEONLY)
        y = 1899, mo = 12, d = 30;
    m_dt = MakeDate(y, mo, d, seconds);
    m_status = valid;
    return TRUE;
}

namespace mx {

CString DateLiteral(const COleDateTime& dt)
{
    // Without this test Format would put the words "Invalid DateTime" where a date literal is
    // expected.
    if (dt.GetStatus() != COleDateTime::valid)
        return CString();
    return dt.Format("%Y-%m-%d %H:%M:%S");
}

double DateToLinear(DATE dt)
{
    if (dt >= 0)
        return dt;
    // Mirrors the fraction around the whole day: -1.25 becomes -1 + 0.25 = -0.75. Between -1 and 0
    // the sign carries no meaning, so -0.25 and 0.25 both map to 0.25.
    const double whole = std::trunc(dt);
    return whole + (whole - dt);
}

DATE LinearToDate(double linear)
{
    if (linear >= 0)
        return linear;
    // Rounding down finds the start of the day on the time line: -0.75 gives day -1 and a fraction
    // of 0.25, which is written back as -1.25.
    const double whole = std::floor(linear);
    const double frac = linear - whole;
    // A tiny negative value leaves a fraction that rounds to 1: that is the
    // start of the next day, not the day before.
    if (frac >= 1.0)
        return whole + 1.0;
    return frac == 0 ? whole : whole - frac;
}

bool IsLeapYear(int year) { return civil::IsLeapYear(year); }

// The month is checked first, so civil::DaysInMonth is never asked about a month outside 1..12.
int DaysInMonth(int year, int month) { return month >= 1 && month <= 12 ? civil::DaysInMonth(year, month) : 0; }

}  // namespace mx
