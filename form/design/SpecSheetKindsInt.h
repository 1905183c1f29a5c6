// The special sheet's row per cell kind (SpecSheetKinds.cpp).
#pragma once

#include "SpecSheet.h"
#include "TableCell.h"

namespace mxform {

struct SpecKindRow
{
    using FillFn = void (*)(CTableCell& cell, CSpecSheet& sheet);
    using ApplyFn = void (*)(CTableCell& cell, CSpecSheet& sheet, const DWORD* pChange);
    using PageFn = CPropertyPage& (*)(CSpecSheet& sheet);
    using AcceptsFn = bool (*)(const CTableCell& cell);
    BYTE byKind;
    AcceptsFn accepts;  // the cell is of the kind's class
    PageFn page;        // the kind's own page
    bool bCodePage;     // one cell also gets the code page
    FillFn fill;
    ApplyFn apply;
};

// The row of the cell's kind; nullptr for a kind the sheet does not serve
// here (the picture kind is the form control's) or a cell whose class is not
// its kind's.
const SpecKindRow* FindSpecKindRow(const CTableCell& cell);

}  // namespace mxform
