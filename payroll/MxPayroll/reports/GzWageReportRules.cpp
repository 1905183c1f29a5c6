// The wage reports' shared rules.
#include "GzWageReportRules.h"

#include <cstdio>
#include <cstdlib>

#include "GzCalc.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "MqCwDB.h"
#include "MqGzDB.h"
#include "MxGrid.h"
#include "SqlDialect.h"

namespace gzrep {

// Turns database texts into exact amounts and back for the wage reports. ReadReportItems sets the
// item order, ItemColumns writes the select list in that order, and a report can then find an
// item's amount by its position in the row. Amounts are added as whole ten-thousandths and rounded
// only when written as text, so adding them brings no rounding of its own.
BOOL ReadReportItems(ItemKinds kinds, std::vector<ReportItem>& items)
{
    items.clear();
    CString sql = "SELECT GzSetItem.lItemId,GzSetItem.sName,GzSetItem.iStyle,GzSetItem.lLength, GzSetItem.iProp FROM "
                  "GzItemOrder,GzSetItem WHERE GzItemOrder.lItemId=GzSetItem.lItemId";
    sql += kinds == ItemKinds::MoneyAndInteger ? " and (GzSetItem.iStyle=8 or GzSetItem.iStyle=1)"
                                               : " and GzSetItem.iStyle<>0";
    sql += " ORDER by GzItemOrder.lOrder";
    CReportCells c;
    if (!c.Read(sql))
        return FALSE;
    for (int r = 0; r < c.Rows(); ++r) {
        ReportItem item;
        item.lItemId = std::atol(c.Text(r, 0));
        item.sName = c.Text(r, 1);
        item.iStyle = std::atoi(c.Text(r, 2));
        item.lLength = std::atol(c.Text(r, 3));
        items.push_back(item);
    }
    return TRUE;
}

CString ItemColumns(const std::vector<ReportItem>& items, BOOL bLead)
{
    CString out;
    for (const ReportItem& item : items) {
        CString part;
        part.Format(",GzData.F_%d", static_cast<int>(item.lItemId));
        out += part;
    }
    // ",GzData.F_3,GzData.F_7" loses its first character; the test for empty is needed because
    // substr(1) throws on an empty string.
    if (!bLead && !out.IsEmpty())
        out = CString(out.str().substr(1).c_str());
    return out;
}

BOOL CReportCells::Read(CString sql, BOOL bUnscoped)
{
    ReplaceDataTable(sql);
    return CGzDataCells::Read(sql, bUnscoped);
}

CURRENCY Amount(const char* text)
{
    CURRENCY c{0};
    if (!text || !*text)
        return c;
    if (ParseCurrencyText(text, &c))
        return c;
    // A number the plain form does not read ("1e+06"): through its double,
    // rounded to the currency's four places.
    return COleCurrency(std::strtod(text, nullptr));
}

void AddAmount(COleCurrency& sum, const char* text) { sum += COleCurrency(Amount(text)); }

BOOL AddCell(CURRENCY& sum, const char* cell)
{
    // The FALSE result lets a caller tell a column without values from one that adds up to 0.
    if (!cell || !*cell)
        return FALSE;
    sum.int64 += Amount(cell).int64;
    return TRUE;
}

CString AmountText(CURRENCY value, long n)
{
    if (n <= 0)
        return "";
    // Cents of value / n: the ten-thousandths divided by 100 n, half away
    // from zero.
    const long long v = value.int64;
    const long long d = 100LL * n;
    // The magnitude is rounded so both signs behave alike: 1.2350 has a = 12350 and d = 100,
    // (24700 + 100) / 200 = 124, so 1.24, and -1.2350 gives -1.24.
    const long long a = v < 0 ? -v : v;
    const long long cents = (2 * a + d) / (2 * d);
    return CentsText(v < 0 ? -cents : cents);
}

CString SixDecimals(CURRENCY value)
{
    const long long v = value.int64;
    // Negating in unsigned form also covers the lowest 64-bit value. The sign is printed apart,
    // since -0.5000 has a whole part of 0 that would lose it.
    const unsigned long long a = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    char text[48];
    std::snprintf(text, sizeof text, "%s%llu.%04llu00", v < 0 ? "-" : "", a / 10000, a % 10000);
    return text;
}

void WriteTotalRow(CMxGrid& grid, LONG row, LONG firstCol, const std::vector<CURRENCY>& totals,
                   const std::vector<bool>& written)
{
    grid.SetCellText(row, 0, "合计");
    // written needs an entry for each total.
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const LONG col = firstCol + static_cast<LONG>(i);
        if (written[i]) {
            grid.SetCellText(row, col, SixDecimals(totals[i]));
        } else {
            // The type goes first: an amount cell given "" would read 0.00.
            grid.SetFieldType(col, 0);
            grid.SetCellText(row, col, "");
        }
    }
}

CString Quoted(const char* text) { return CMqCwDB::SQLQuote(text ? text : ""); }

CString QuotedList(const std::vector<CString>& names)
{
    CString out = "(";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i)
            out += ",";
        out += Quoted(names[i]);
    }
    // Standard SQL takes no empty IN list.
    if (names.empty())
        out += "''";
    return out + ")";
}

CString ExactSum(const char* expr) { return sqldialect::MoneySum(expr ? expr : "").c_str(); }

}  // namespace gzrep
