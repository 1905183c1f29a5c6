// The settings printouts: a print layout of the set (ZWPrintMain with its
// ZWPrintSub columns) read once, a list of cells printed or previewed
// through the "Normal.rpn" template with the layout's paper and titles, and
// the account report of layout 8 over all accounts or a range.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx::setting {

struct CPrintColumn
{
    std::string sTitle, sField;
    int nWidth = 0;
};

struct CPrintLayout
{
    std::string sTitle, sTable;
    int nPaper = 9;
    bool bPortrait = true;
    std::vector<CPrintColumn> columns;
};

// Reads layout id of the open account set; false when its ZWPrintMain row
// is missing.
MX_API bool ReadPrintLayout(LONG id, CPrintLayout& layout);

// How a list is printed: word alignment of the body, one column's own
// alignment (column -1: none), the title lines after the first (each three
// texts: left, middle, right).
struct CListPrint
{
    int nWordAlign = 0;
    int nAlignCol = -1, nAlign = 0;
    std::vector<std::vector<std::string>> moreTitles;
};

// Prints (bPreview 0) or previews the cells, rows of the layout's column
// count, under the layout's titles and widths; 1 on success.
MX_API int PrintList(const CPrintLayout& layout, const std::vector<std::string>& cells, const CListPrint& how,
                     int bPreview);

// The account range of the print dialog (empty codes: no range).
struct CAccountRange
{
    CString sFrom, sTo;
    int nLevelFrom = 1, nLevelTo = 6;
};

// The account report of layout 8: all accounts (range null) or the range,
// printed or previewed. The layout's select list and table must be columns
// and a table of the finance data model, else the report is refused with a
// message; "Can't open database " when the set cannot be selected. 1 when
// the report was produced.
MX_API int PrintAccountReport(const CAccountRange* range, int bPreview);

// The select list of layout 8 ("sCodeFgn" read as byExchId), or empty when
// a field is no column of the layout's table or the table is unknown.
MX_API CString AccountReportSelect(const CPrintLayout& layout);

}  // namespace mx::setting
