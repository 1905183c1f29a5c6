// The period-end windows' sheets: the base module's head row (titles and
// widths in the head description's units) placed on a holder control.
#pragma once

#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

class CVCF1;
class CWnd;

namespace mx::termdeal {

// Lays out one head row of the columns on vcf and fits it into the holder
// control of dlg; the sheet keeps exactly these columns.
void LayoutSheet(CVCF1& vcf, CWnd* dlg, UINT holder, std::vector<int> widths, std::vector<CString> titles);

}  // namespace mx::termdeal
