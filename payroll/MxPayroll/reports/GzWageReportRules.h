// What the wage reports share: the wage items of the report columns, a
// query's cells as text, exact amounts (CURRENCY) added from those cells and
// written with two or six decimals and as the total row, never read back
// from a grid's texts, and the safe forms of names and code prefixes in
// their statements.
#pragma once

#include <vector>

#include "CString.h"
#include "GzHelpers.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

class CMxGrid;

namespace gzrep {

// One wage item of a report: id, name, kind (iStyle), length.
struct ReportItem
{
    LONG lItemId = 0;
    CString sName;
    int iStyle = 0;
    LONG lLength = 0;
};

// Which items become columns: the amounts and integers (iStyle 8 or 1), or
// every item that is not text (iStyle not 0); in display order.
enum class ItemKinds { MoneyAndInteger,
                       NotText };
BOOL ReadReportItems(ItemKinds kinds, std::vector<ReportItem>& items);

// ",GzData.F_<id>" for each item (the leading comma dropped when bLead is
// FALSE).
CString ItemColumns(const std::vector<ReportItem>& items, BOOL bLead);

// The text cells of one report query on the data database (CGzDataCells):
// every "GzData" of the statement replaced by the wage set's data table
// first, the wage-set condition added unless bUnscoped, which switches it
// off for the one statement (it names the wage set itself).
class CReportCells : public CGzDataCells
{
public:
    BOOL Read(CString sql, BOOL bUnscoped = FALSE);
};

// An amount as the database gives it, exactly (to 1/10000); 0 for an empty
// or unreadable text.
CURRENCY Amount(const char* text);
// Adds an amount: status stays valid unless the sum leaves 64 bits.
void AddAmount(COleCurrency& sum, const char* text);
// Adds a query cell to a sum; FALSE, adding nothing, for a NULL or empty
// cell.
BOOL AddCell(CURRENCY& sum, const char* cell);
// "%.2f" of an exact amount, or of the amount divided by n (cents rounded
// half away from zero); "" for n of 0 or less.
CString AmountText(CURRENCY value, long n = 1);
// The amount with six decimals, as "%f" writes it ("1234.500000").
CString SixDecimals(CURRENCY value);

// The total row of a summed report: "合计" in column 0, then from firstCol
// each column's total with six decimals, or a text-typed "" for a column
// that no row wrote.
void WriteTotalRow(CMxGrid& grid, LONG row, LONG firstCol, const std::vector<CURRENCY>& totals,
                   const std::vector<bool>& written);

// A text as a quoted SQL literal.
CString Quoted(const char* text);
// "(a,b,...)" of quoted names, for IN; "('')" of none.
CString QuotedList(const std::vector<CString>& names);

// The exact sum of a money expression as a whole number of ten-thousandths
// (the currency's unit), NULL where it has no value: the database layer's
// money sum, which costs either engine about a plain SUM.
CString ExactSum(const char* expr);

}  // namespace gzrep
