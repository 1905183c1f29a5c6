// The cashier windows' template pieces: the window and dialog templates, a framed sheet, the OK and
// Cancel pair, a date field with its button, the bank-account choice and the sheets' head.
#include "CashierTemplates.h"

#include <cstring>

#include "BookFrame.h"
#include "MxGridControl.h"
#include "MxbaseGlobals.h"
#include "SheetControl.h"

namespace mx::cashier {

// Fills in only the id, size and caption; the style, font and the rest keep DLGTEMPLATEDATA's
// defaults, and the controls are appended to items later by the Add functions.
DLGTEMPLATEDATA WindowTemplate(UINT nID, short cx, short cy, const char* pszCaption)
{
    DLGTEMPLATEDATA d;
    d.nID = nID;
    d.cx = cx, d.cy = cy;
    d.lpszCaption = pszCaption;
    return d;
}

DLGTEMPLATEDATA CentredTemplate(UINT nID, short cx, short cy, const char* pszCaption)
{
    DLGTEMPLATEDATA d = WindowTemplate(nID, cx, cy, pszCaption);
    // Or-ed in, so that the default style bits stay.
    d.dwStyle |= DS_CENTER;
    return d;
}

// The margins are fixed: a frame of 100 by 60 at (10, 10) gets its sheet at (13, 18), 93 by 48,
// which leaves 4 units at the right and 4 at the bottom.
void AddSheetInFrame(DLGTEMPLATEDATA& d, int nFrame, int nSheet, short x, short y, short cx, short cy)
{
    d.items.push_back(DlgGroupBox("", nFrame, x, y, cx, cy));
    d.items.push_back(DlgControl("", nSheet, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, static_cast<short>(x + 3),
                                 static_cast<short>(y + 8), static_cast<short>(cx - 7), static_cast<short>(cy - 12)));
}

void AddOkCancel(DLGTEMPLATEDATA& d, short x, short y)
{
    d.items.push_back(DlgDefPushButton("确定", IDOK, x, y, 40, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("取消", IDCANCEL, x, static_cast<short>(y + 20), 40, 14, WS_TABSTOP));
}

// With x 40 and an edit 60 wide the button stands at 102; the label's 2 units down bring its text
// level with the edit's.
void AddDateField(DLGTEMPLATEDATA& d, const CDateField& f, int nEdit, int nButton, short y)
{
    d.items.push_back(DlgLText(f.pszLabel, IDC_STATIC, 8, static_cast<short>(y + 2), f.nLabelCx, 10));
    d.items.push_back(DlgEditText(nEdit, f.x, y, f.nEditCx, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
    d.items.push_back(DlgPushButton("DATE", nButton, static_cast<short>(f.x + f.nEditCx + 2), y, f.nButtonCx, 13, WS_TABSTOP));
}

void AddBankChoice(DLGTEMPLATEDATA& d, int nPicture, int nCombo)
{
    d.items.push_back(DlgControl("", nPicture, "STATIC", SS_BITMAP | WS_VISIBLE, 8, 12, 40, 36));
    d.items.push_back(DlgGroupBox("请选择银行科目", IDC_STATIC, 54, 6, 128, 58));
    d.items.push_back(DlgLText("科目", IDC_STATIC, 62, 28, 20, 10));
    // The height of 90 includes the dropped-down list, as Win32 counts it for a combo box.
    d.items.push_back(DlgComboBox(nCombo, 84, 26, 92, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    AddOkCancel(d, 190, 10);
}

void CashierSay(CWnd* pOwner, const char* pszText, UINT nFocus, const char* pszCaption)
{
    // The message comes first: the focus is set once the box is closed. Without an owner, or when
    // it has no such control, only the message is shown.
    BookMessage(pOwner, pszText, pszCaption);
    if (nFocus && pOwner)
        if (CWnd* w = pOwner->GetDlgItem(static_cast<int>(nFocus)))
            w->SetFocus();
}

}  // namespace mx::cashier
