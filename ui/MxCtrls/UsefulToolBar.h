// The tool bar and status bar that the command processor creates for a
// module window. Button labels and tooltips come from the string resource of
// each command id: the tooltip, a line feed, the label.
#pragma once

#include "Controls.h"
#include "MxExport.h"

// One tool-bar button: bitmap resource id and command id (0: a separator).
struct CToolBarInfo
{
    UINT nBitmapID;
    UINT nCommandID;
};

class MX_API CUsefulToolBar : public CToolBarCtrl
{
public:
    ~CUsefulToolBar() override = default;
    // Adds the buttons in order, one bitmap each; FALSE at the first button
    // the bar refuses.
    BOOL AddUsefulButtons(CToolBarInfo* pInfo, int nCount);
    // Tool-bar resources do not exist on this platform: both answer FALSE.
    BOOL LoadToolBar(LPCSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource);
    // Gives every button the label of its command id.
    void SetToolBarText();
    // The bar's height for its first button: the bottom of its item
    // rectangle plus 4 for a separator, plus 12 for a button.
    int FittingHeight() const;
    BOOL OnEraseBkgnd(CDC* pDC);
    // Copies the tooltip part of the button's command string into the
    // notification (at most 79 bytes).
    void OnNeedText(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

class MX_API CUsefulStatusBar : public CStatusBarCtrl
{
public:
    ~CUsefulStatusBar() override = default;
};

namespace mx::ctrls {

// Part nPart (0 tooltip, 1 label) of the command string of nID; empty when
// the string or the part is missing.
MX_API CString CommandText(UINT nID, int nPart);

}  // namespace mx::ctrls
