// Exact sums of the wage reports: the query's values added as CURRENCY
// (ten-thousandths, no binary fraction) and the totals written in the
// reports' formats from those sums, never from a grid's texts.
#pragma once

#include <vector>

#include "CString.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

class CMxGrid;

// A report's read of the year database as written (the statement names the
// wage set itself): "GzData" replaced by the wage set's data table, the
// automatic wage-set condition off for this statement alone. Cells by row,
// NULL as nullptr, released with the object.
class CGzReportRows
{
public:
    CGzReportRows() = default;
    ~CGzReportRows();
    CGzReportRows(const CGzReportRows&) = delete;
    CGzReportRows& operator=(const CGzReportRows&) = delete;
    BOOL Read(CString sql);
    int Rows() const { return m_rows; }
    const char* At(int row, int col) const { return m_cells[static_cast<std::ptrdiff_t>(row) * m_cols + col]; }

private:
    char** m_cells = nullptr;
    int m_cols = 0, m_rows = 0;
};

// Adds a query cell to a sum; FALSE, adding nothing, for a NULL or empty
// cell (or a text that is no amount).
BOOL GzAddCellToSum(const char* lpszCell, CURRENCY& sum);
// The sum with six decimals, as "%f" writes it ("1234.500000").
CString GzSixDecimals(CURRENCY sum);
// The sum, or the sum divided by n, with two decimals rounded half away from
// zero, as "%.2f" writes it.
CString GzTwoDecimals(CURRENCY sum, long n = 1);
// The sum as the number a grid cell takes.
double GzCurrencyNumber(CURRENCY sum);

// The total row of a summed report: "合计" in column 0, then from firstCol
// each column's total with six decimals, or a text-typed "" for a column
// that no row wrote.
void GzWriteTotalRow(CMxGrid& grid, LONG row, LONG firstCol, const std::vector<CURRENCY>& totals,
                     const std::vector<bool>& written);
