// Text cuts, month lengths and the date-text reader of the base-data cache
// lookups. Searches go through CString's character-aware Find, so a trail
// byte of a Chinese character never counts as "(", "|" or a blank.
#include "GetDataText.h"

#include <cstdio>
#include <cstdlib>

int CGetDataText::GetCode_Separator(CString text, CString& out)
{
    const int blank = text.Find(' ');
    out = blank < 0 ? text : text.Left(blank);
    return 1;
}

int CGetDataText::GetCode_Include(CString text, CString& out)
{
    const int open = text.ReverseFind('(');
    const int close = text.ReverseFind(')');
    out = close - open - 1 > 0 ? text.Mid(open + 1, close - open - 1) : CString();
    return 1;
}

int CGetDataText::GetName_Exclude(CString text, CString& out)
{
    const int open = text.Find('(');
    out = open < 0 ? text : text.Left(open);
    return 1;
}

int CGetDataText::GetName_Reference(CString text, CString& out)
{
    const int bar = text.Find('|');
    out = bar < 0 ? text : text.Mid(bar + 1);
    return 1;
}

void CGetDataText::GetItemClass(CString& text)
{
    const int blank = text.Find(' ');
    text = blank < 0 ? CString() : text.Left(blank);
}

int CGetDataText::GetMonth(CString period)
{
    if (period.GetLength() != 7)
        return 0;
    return std::atoi(period.Mid(5, 2));
}

void CGetDataText::GetYMonthDay(int year, int month, int& days)
{
    if (month >= 1 && month <= 12)
        days = mx::DaysInMonth(year, month);
}

int CGetDataText::StringToTime(CString text, COleDateTime& out)
{
    const char* pszForm = nullptr;
    if (text.Find('.', 1) > 0)
        pszForm = "%d.%d.%d %d:%d:%d";
    else if (text.Find('-', 1) > 0)
        pszForm = "%d-%d-%d %d:%d:%d";
    if (!pszForm) {
        COleDateTime parsed;
        if (!parsed.ParseDateTime(text, 0, LANG_USER_DEFAULT))
            return 0;
        out = parsed;
        return 1;
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::sscanf(text, pszForm, &y, &mo, &d, &h, &mi, &s);
    if (y < 0 || y > 2999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 59)
        return 0;
    if (y < 100)
        y = (y + 70) % 100 + 1930;
    COleDateTime dt;
    if (dt.SetDateTime(y, mo, d, h, mi, s) != 0)
        return 0;
    out = dt;
    return 1;
}
