// The depreciation derivation, card dates and numbering.
#include "AssetsDepr.h"

#include <cstdio>
#include <cstdlib>

#include "MqCwTrans.h"
#include "NumberFormat.h"
#include "MxMoney.h"

namespace assets {

// The share of the value written off per month, to five places: 60 months with salvage 0.05 gives
// 0.95 / 60 = 0.01583. A life of 0 or less gives 0 and avoids the division.
double MonthlyRate(LONG lifeMonths, double salvageRate)
{
    if (lifeMonths <= 0)
        return 0;
    double r = (1.0 - salvageRate) / static_cast<double>(lifeMonths);
    Round(r, 5);
    return r;
}

mx::CMoney MonthlyDepr(mx::CMoney value, double rate) { return mx::CMoney::ToCent(value.ToDouble() * rate); }

// Counts the full months between the start month and the business month, both left out: a start in
// November 2023 and business month February 2024 give 12 + 2 - 11 - 1 = 2. A start in the business
// month or later gives 0.
LONG MonthsBefore(const COleDateTime& start, int businessYear, int businessMonth)
{
    const long months = (businessYear - start.GetYear()) * 12L + businessMonth - start.GetMonth() - 1;
    return months > 0 ? static_cast<LONG>(months) : 0;
}

// For 12000 over 60 months, salvage 0.05 and 2 months: rate 0.01583, monthly 189.96, accumulated
// 379.92, net 11620.08. The accumulated figure builds on the rounded monthly amount, so it equals
// the sum of the months.
CDeprFigures Derive(mx::CMoney value, LONG lifeMonths, double salvageRate, LONG months)
{
    CDeprFigures f;
    f.rate = !value.IsZero() ? MonthlyRate(lifeMonths, salvageRate) : 0;
    f.monthly = MonthlyDepr(value, f.rate);
    // months x a whole-cent amount is exact; the net keeps the value's own
    // units until it is shown, to the cent.
    f.accumulated = mx::CMoney::FromUnits(f.monthly.Units() * months);
    f.net = (value - f.accumulated).ToCent();
    return f;
}

CString RatePercentText(double rate)
{
    double p = rate * 100;
    Round(p, 3);
    CString s;
    s.Format("%.3f", p);
    return s;
}

CString CardDateText(int y, int m, int d)
{
    CString s;
    s.Format("%04d/%02d/%02d 00:00:00", y, m, d);
    return s;
}

CString CardDateText(const COleDateTime& d) { return CardDateText(d.GetYear(), d.GetMonth(), d.GetDay()); }

bool ParseCardDate(const CString& text, COleDateTime& out)
{
    COleDateTime d;
    if (d.ParseDateTime(text.GetString(), VAR_DATEVALUEONLY)) {
        out = d;
        return true;
    }
    // The month/day/year form of older sets.
    int m = 0, day = 0, y = 0, hh = 0, mm = 0, ss = 0;
    char rest = 0;
    const int n = std::sscanf(text.GetString(), "%d/%d/%d %d:%d:%d%c", &m, &day, &y, &hh, &mm, &ss, &rest);
    // Accepts a date alone (3 fields) or with a full time (6). Text after the seconds makes 7 and
    // is refused, as are a time without seconds and a year below 1000. On failure out stays
    // untouched.
    if ((n != 3 && n != 6) || y < 1000 || d.SetDate(y, m, day) != 0)
        return false;
    out = d;
    return true;
}

CString ShownDate(const COleDateTime& d) { return d.Format("%Y-%m-%d"); }

CString ShownDate(int y, int m, int d) { return ShownDate(COleDateTime(y, m, d, 0, 0, 0)); }

CString ShownDate(const CString& text)
{
    COleDateTime d;
    return ParseCardDate(text, d) ? ShownDate(d) : CString();
}

CString LifeText(LONG months)
{
    CString s;
    s.Format("%d年%d月", static_cast<int>(months / 12), static_cast<int>(months % 12));
    return s;
}

// The reverse of LifeText: "2年6月" gives 2 * 12 + 6 = 30. Text in another form gives 0, the same
// answer as a life of zero.
LONG LifeMonths(const CString& text)
{
    const std::string s = text.GetString();
    const std::string year = "年", month = "月";
    const size_t y = s.find(year);
    if (y == std::string::npos || y == 0 || s.size() < month.size() ||
        s.compare(s.size() - month.size(), month.size(), month) != 0)
        return 0;
    const std::string a = s.substr(0, y), b = s.substr(y + year.size(), s.size() - month.size() - y - year.size());
    auto digits = [](const std::string& v) {
        // Six digits at most keep the result below 13 million, well inside a LONG.
        return !v.empty() && v.size() <= 6 && v.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(a) || !digits(b))
        return 0;
    return static_cast<LONG>(std::atol(a.c_str()) * 12 + std::atol(b.c_str()));
}

// The table and column names go into the statement as they are, so they must be fixed names from
// the code. If the query fails, next keeps its value.
bool NextNumber(CMqCwTrans& t, const char* table, const char* column, int width, CString& next)
{
    // The maximum in the engine, over the values of 1 to 18 digits and no
    // other character (LTRIM of every digit leaves nothing): one row, where
    // reading the column would bring every card of every year's versions.
    const std::string c = column;
    CMqCwRows rows;
    if (!t.Query("SELECT MAX(CAST(" + c + " AS BIGINT)) FROM " + table + " WHERE LENGTH(" + c + ") BETWEEN 1 AND 18 AND LTRIM(" +
                     c + ", '0123456789') = ''",
                 rows))
        return false;
    const std::string top = rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
    // A maximum of 41 with width 5 gives "00042". No usable number reads as 0 and gives 1, and a
    // number longer than the width isn't cut.
    next.Format("%0*llu", width, std::strtoull(top.c_str(), nullptr, 10) + 1);
    return true;
}

}  // namespace assets
