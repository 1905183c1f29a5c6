// Exact sums of the wage reports.
#include "GzReportSums.h"

#include <cstdio>
#include <cstdlib>

#include "GzCalc.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "MqGzDB.h"
#include "MxGrid.h"

// Holds the exact arithmetic behind the wage reports: cells read as text are added as scaled
// integers and turned back to text without passing through floating point, except in
// GzCurrencyNumber. A reader object owns its cell buffer and gives it back here, so pointers taken
// from At die with the object.
CGzReportRows::~CGzReportRows()
{
    if (g_pGzDB)
        g_pGzDB->GzReleaseBuffer(m_cells, m_cols, m_rows);
}

BOOL CGzReportRows::Read(CString sql)
{
    if (!g_pGzDB)
        return FALSE;
    ReplaceDataTable(sql);
    const LONG account = g_pGzDB->GetAccount();
    g_pGzDB->ClearAccount();
    const int rc = g_pGzDB->GzGetData(sql.GetString(), m_cells, m_cols, m_rows);
    // The account goes back before the result is judged, so a failed read too leaves later
    // statements with their wage-set condition.
    g_pGzDB->SetAccount(account);
    return rc == 0;
}

void GzWriteTotalRow(CMxGrid& grid, LONG row, LONG firstCol, const std::vector<CURRENCY>& totals,
                     const std::vector<bool>& written)
{
    grid.SetCellText(row, 0, "合计");
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const LONG col = firstCol + static_cast<LONG>(i);
        if (written[i]) {
            grid.SetCellText(row, col, GzSixDecimals(totals[i]));
        } else {
            grid.SetFieldType(col, 0);
            grid.SetCellText(row, col, "");
        }
    }
}

BOOL GzAddCellToSum(const char* lpszCell, CURRENCY& sum)
{
    CURRENCY value{};
    if (!lpszCell || !*lpszCell || !ParseCurrencyText(lpszCell, &value))
        return FALSE;
    sum.int64 += value.int64;
    return TRUE;
}

CString GzSixDecimals(CURRENCY sum)
{
    const long long v = sum.int64;
    // Negating in unsigned arithmetic keeps even the smallest 64-bit value defined. For example
    // 12345000 gives "1234.500000" and -5 gives "-0.000500".
    const unsigned long long a = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    char text[48];
    std::snprintf(text, sizeof text, "%s%llu.%04llu00", v < 0 ? "-" : "", a / 10000, a % 10000);
    return text;
}

CString GzTwoDecimals(CURRENCY sum, long n)
{
    if (n <= 0)
        return "";
    // Cents of sum / n: the ten-thousandths divided by 100 n, half away from zero.
    const long long v = sum.int64;
    const long long d = 100LL * n;
    const long long a = v < 0 ? -v : v;
    // Adding half the divisor before an integer division rounds the magnitude; the sign returns
    // afterwards. 10050 with n = 1 gives (20100 + 100) / 200 = 101 cents, so 1.005 becomes 1.01.
    const long long cents = (2 * a + d) / (2 * d);
    return CentsText(v < 0 ? -cents : cents);
}

double GzCurrencyNumber(CURRENCY sum) { return static_cast<double>(sum.int64) / 10000.0; }
