// The control's built-in dialogs (column width, page set-up, print,
// alignment, border, font, number format, pattern, go to, row height,
// validation, find, replace, format cells, sheet format): one dialog class
// built from a table of fields per dialog, reading from and applying to the
// active sheet's selection.
#pragma once

#include "SheetControl.h"

class CSheetView;

// Template ids of the dialogs (a test script can drive them by id). Field
// controls have ids kSheetDlgField + their position.
enum : UINT {
    kSheetDlgColWidth = 30101,
    kSheetDlgPageSetup,
    kSheetDlgPrint,
    kSheetDlgAlignment,
    kSheetDlgBorder,
    kSheetDlgFont,
    kSheetDlgNumberFormat,
    kSheetDlgPattern,
    kSheetDlgGoto,
    kSheetDlgRowHeight,
    kSheetDlgValidation,
    kSheetDlgFind,
    kSheetDlgReplace,
    kSheetDlgFormatCells,
    kSheetDlgSheetFormat,
};
constexpr int kSheetDlgField = 1100;

// Runs the dialog of a control member (DISPID 134, 150, 151, 153, 154, 160,
// 165, 166, 175, 208, 261, 1335, 1336, 1350, 1352). S_OK after OK (the
// change applied), S_FALSE when cancelled, E_INVALIDARG for another id.
MX_API HRESULT SheetRunDialog(CSheetView& view, DISPID id);

// The pages chosen in the print dialog (0, 0 for all).
struct CSheetPrintRange
{
    int from = 0, to = 0;
};
MX_API CSheetPrintRange& SheetLastPrintRange();
