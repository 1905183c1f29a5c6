// What the fixed wage reports share: the wage items of the report columns,
// a query's cells as text, exact amounts (CURRENCY) read from those cells
// and written with two decimals, and the safe forms of names and code
// prefixes in their statements.
#pragma once

#include <vector>

#include "CString.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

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

// The text cells of one query through g_pGzDB (the data table name put in
// place, the wage-set condition added unless bUnscoped, which switches it
// off for the one statement). A NULL cell reads as nullptr.
class CReportCells
{
public:
    CReportCells() = default;
    ~CReportCells();
    CReportCells(const CReportCells&) = delete;
    CReportCells& operator=(const CReportCells&) = delete;

    BOOL Read(CString sql, BOOL bUnscoped = FALSE);
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    const char* At(int row, int col) const;
    // The cell as text, "" for NULL.
    CString Text(int row, int col) const;

private:
    void Free();
    char** m_cells = nullptr;
    int m_cols = 0, m_rows = 0;
};

// An amount as the database gives it, exactly (to 1/10000); 0 for an empty
// or unreadable text.
CURRENCY Amount(const char* text);
// Adds an amount: status stays valid unless the sum leaves 64 bits.
void AddAmount(COleCurrency& sum, const char* text);
// "%.2f" of an exact amount (cents rounded half away from zero).
CString AmountText(const COleCurrency& value);

// A text as a quoted SQL literal.
CString Quoted(const char* text);
// "(a,b,...)" of quoted names, for IN; "('')" of none.
CString QuotedList(const std::vector<CString>& names);
// "<column> LIKE '<code>%' ESCAPE '!'": every code that begins with the
// code, with the code's own "%", "_" and "!" escaped, the same on both
// engines.
CString LikePrefix(const char* column, const char* code);

}  // namespace gzrep
