// The date reader of the form's cells: three fixed layouts with an optional
// time, checked field by field, else the system's date parser.
#include <cstdio>
#include <cstring>

#include "OleAuto.h"
#include "OleDateTime.h"
#include "TableCtrl.h"

BOOL ParseCellDateTime(const char* pszText, COleDateTime& dt)
{
    if (!pszText)
        return FALSE;
    struct Layout
    {
        char sep;
        const char* format;
        int year, month, day;  // which of the first three numbers is which
    };
    static const Layout layouts[] = {
        {'-', "%d-%d-%d %d:%d:%d", 0, 1, 2},
        {'/', "%d/%d/%d %d:%d:%d", 2, 0, 1},
        {'.', "%d.%d.%d %d:%d:%d", 0, 1, 2},
    };
    const bool hasText = *pszText != '\0';
    for (const Layout& l : layouts) {
        if (!hasText || !std::strchr(pszText + 1, l.sep))
            continue;
        int v[6] = {0, 0, 0, 0, 0, 0};
        std::sscanf(pszText, l.format, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
        const int year = v[l.year], month = v[l.month], day = v[l.day];
        if (year < 0 || year >= 3000 || month < 1 || month > 12 || day < 1 || day > 31 || v[3] < 0 || v[3] > 23 ||
            v[4] < 0 || v[4] >= 60 || v[5] < 0 || v[5] >= 60)
            return FALSE;
        dt.SetDateTime(year, month, day, v[3], v[4], v[5]);
        return dt.GetStatus() == COleDateTime::valid;
    }
    return dt.ParseDateTime(pszText, 0, LOCALE_SYSTEM_DEFAULT) ? TRUE : FALSE;
}
