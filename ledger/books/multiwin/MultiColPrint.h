// The report of a multi-column ledger table, shared by the window's print
// and the print dialog: the two-row title (借方 and 贷方 over their block
// captions), the cells row after row, the column widths and page titles,
// printed or previewed on the "Normal.rpn" template.
#pragma once

#include <vector>

#include "CString.h"
#include "MultiColFigures.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "MxWinUser.h"

namespace mx::books {

struct MX_API CMultiColReportJob
{
    std::vector<CString> cells;  // row-major, nCols a row
    int nCols = 0;
    std::vector<CMultiColTitle> titles;
    std::vector<int> widths;
    int nDirectionCol = -1;  // -1: no direction column
    CString strTitle;        // the first title line's centre
    CString strMonths;       // "月份:%s" on the second title line
    CString strLastLine;     // the last title line's left text
};

// Column widths of the print dialog (8, 7, 24, 17 a block column, 4 and 17)
// or of the window (10, 8, 30, 18 a block column, 5 and 18).
MX_API std::vector<int> MultiColWidths(const CMultiColFigures& f, bool bDialog);

// Builds the report and hands it to the engine (preview when nPreview);
// FALSE when the report could not be built or run.
MX_API BOOL RunMultiColReport(const CMultiColReportJob& job, int nPreview, HWND hWnd);

}  // namespace mx::books
