// The two sheet layouts of the opening-balance entry window as rows of one
// table: which sheet column holds what. The window, the roll-up, the trial
// balance and the print read the same cells through these numbers; the
// hidden columns after the visible ones are the window's row model.
#pragma once

#include "MxExport.h"

namespace mx::opening {

struct CBegleftLayout
{
    bool bMidYear;
    int nCols;         // 13 or 16
    int nFirstAmount;  // first amount column: 5
    int nLastAmount;   // 5 (January) or 8 (mid-year: 年初, 累计借方, 累计贷方, 期初)
    int nOpening;      // the opening amount of the start month: 5 or 8
    int nFirstTyped;   // first typable amount column: 5 or 6
    int nId, nType, nLeaf, nLevel, nKind, nFgnTotal, nQtyTotal, nAuxName;
    int nFirstHidden;           // 6 or 9; hidden up to nCols
    int nPrintCols;             // 5 or 8 printed columns
    int nOrientation;           // print: 1 portrait, 2 landscape
    const char* const* titles;  // nCols titles
    const int* widths;          // nCols relative widths
};

// The layout of an account set whose fiscal year starts in January, and of
// one that starts in a later month.
MX_API const CBegleftLayout& BegleftLayout(bool bMidYear);

// Row kinds of the kind column: the account row carries 4 (foreign currency
// and quantity), 3 (foreign only), 2 (quantity only) or 1; its foreign row 3,
// its quantity row 2. Sub-rows have an empty code cell.
enum : int { kRowPlain = 1,
             kRowQty = 2,
             kRowFgn = 3,
             kRowBoth = 4 };

}  // namespace mx::opening
