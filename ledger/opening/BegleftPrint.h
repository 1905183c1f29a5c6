// Printing of the entry window's sheet: the range dialog CBegleftRangeDlg
// (template 1009) and the report of the rows in the range through
// "Normal.rpn" with print layout 10. The cells are built from the sheet, not
// from the database.
#pragma once

#include <string>
#include <vector>

#include "BegleftLayout.h"
#include "CString.h"
#include "MxExport.h"

class CVCF1;
class CWnd;

namespace mx::opening {

struct CBegleftRange
{
    CString strFromCode, strToCode;  // empty: the first / last code of the sheet
    int nFromLevel = 1, nToLevel = 9;
    bool bOnlyWithFigures = false;
};

// The printed rows of the sheet in the range, each of layout.nPrintCols cell texts.
MX_API std::vector<std::vector<CString>> BegleftReportRows(CVCF1& sheet, const CBegleftLayout& layout,
                                                           const CBegleftRange& range);
// Commands 50000 (print) and 50001 (preview): the range dialog, then the report.
MX_API void PrintBegleft(CWnd* pOwner, CVCF1& sheet, const CBegleftLayout& layout, bool bPreview);

}  // namespace mx::opening
