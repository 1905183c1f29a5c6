// The sheets' shared conventions: the heading band and the reconciled mark.
#include "SheetConventions.h"

#include "MxCodePage.h"
#include "SheetControl.h"
#include "VCF1.h"

namespace mx::sheet {

// Both comparisons are strict: with kBookHeadings, x 38 and y 34 is already over the cells, while
// x 37 is over the headings at any y.
bool OverHeadings(LONG x, LONG y, const CHeadingBand& band) { return y < band.nTop || x < band.nLeft; }

void HeadingDragFollowsPointer(CVCF1& sheet, LONG x, LONG y, const CHeadingBand& band)
{
    if (sheet.GetSafeHwnd())
        sheet.SetDisplaySwitch(kSheetDispAllowSelections, !OverHeadings(x, y, band));
}

void MarkReconciled(CVCF1& sheet, LONG nRow, LONG nCols, bool bReconciled)
{
    // SetPattern fills the selection, so the row must be selected first; the selection stays on
    // that row afterwards.
    sheet.SetSelection(nRow, 1, nRow, nCols);
    if (bReconciled)
        sheet.SetPattern(kReconciledPattern, kReconciledColour, 0xFFFFFF);
    else
        sheet.SetPattern(0, 0, 0xFFFFFF);
}

bool IsReconciled(CVCF1& sheet, LONG nRow)
{
    // GetPattern reads the active cell, so asking also moves the sheet's selection to the row's
    // first cell.
    sheet.SetSelection(nRow, 1, nRow, 1);
    SHORT pattern = 0;
    LONG fore = 0, back = 0;
    sheet.GetPattern(&pattern, &fore, &back);
    return pattern == kReconciledPattern;
}

HWND InCellEditor(HWND hSheet)
{
    for (HWND h = ::GetWindow(hSheet, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char cls[32] = {};
        ::GetClassName(h, cls, sizeof cls);
        if (mx::CompareNoCase(cls, "Edit") == 0)
            return h;
        // Searches each child's own subtree before its next sibling, so an editor nested at any
        // depth is found.
        if (HWND inner = InCellEditor(h))
            return inner;
    }
    return nullptr;
}

}  // namespace mx::sheet
