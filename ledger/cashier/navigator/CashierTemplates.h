// The pieces the cashier's windows are made of: the window's or centred
// dialog's template, a sheet in its frame, the 确定/取消 pair, a date field
// with its DATE button, the bank-account choice and the sheets' head.
#pragma once

#include "Dialog.h"
#include "VCF1.h"

namespace mx::cashier {

// A window's template; a dialog's, centred on its owner.
DLGTEMPLATEDATA WindowTemplate(UINT nID, short cx, short cy, const char* pszCaption);
DLGTEMPLATEDATA CentredTemplate(UINT nID, short cx, short cy, const char* pszCaption);

// A sheet in its frame: the group box at (x, y, cx, cy), the sheet 3 units
// in from its sides, 8 below its top and 4 above its bottom.
void AddSheetInFrame(DLGTEMPLATEDATA& d, int nFrame, int nSheet, short x, short y, short cx, short cy);

// 确定 (the default) at (x, y) and 取消 20 units under it.
void AddOkCancel(DLGTEMPLATEDATA& d, short x, short y = 8);

// Where a date field stands: its label at the left edge (two units lower),
// the edit at x, the DATE button two units after the edit.
struct CDateField
{
    const char* pszLabel;
    short nLabelCx;
    short x;
    short nEditCx;
    short nButtonCx;
};
void AddDateField(DLGTEMPLATEDATA& d, const CDateField& f, int nEdit, int nButton, short y);

// The bank-account choice: the picture, the 请选择银行科目 group with 科目
// and its combo, 确定 and 取消 at the right.
void AddBankChoice(DLGTEMPLATEDATA& d, int nPicture, int nCombo);

// Says a text in the books' message box (the caption given, none by
// default), then puts the focus on the owner's control nFocus (0: none).
void CashierSay(CWnd* pOwner, const char* pszText, UINT nFocus = 0, const char* pszCaption = nullptr);

// The cashier's sheets' rows are the default height (SetSheetHead's tenths).
inline constexpr BYTE kCashierSheetRowHeight = 10;

}  // namespace mx::cashier
