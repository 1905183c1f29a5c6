// CCellDropList: the list box the grid drops under the current cell of an
// enumeration column. The grid fills, places and shows it; the list keeps its
// colours, tells the grid when it loses the focus, passes the grid its keys
// and takes a clicked item into the cell in the same click.
#pragma once

#include "Controls.h"
#include "DC.h"
#include "MxExport.h"

// Sent to the grid window when the list loses the focus to another window.
#define WM_DROPLIST_KILLFOCUS (WM_USER + 108)

class MX_API CCellDropList : public CListBox
{
public:
    CCellDropList();
    ~CCellDropList() override;

    // The window of the grid control that hears the list (set at creation).
    HWND m_hGridWnd = nullptr;
    CFont m_fontList;
    COLORREF m_crListText;
    COLORREF m_crListBack;
    void SetListColors(COLORREF crText, COLORREF crBack);

    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

protected:
    // The list in use takes every key, as a dropped combo list does, so
    // Escape and Enter reach the grid and never end the dialog around it.
    UINT OnGetDlgCode();
    void OnKillFocus(CWnd* pNewWnd);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brBack;  // lives as long as the list may paint with it
};
