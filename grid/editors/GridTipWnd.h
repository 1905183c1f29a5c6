// CGridTipWnd: the popup that shows the whole text of a grid cell whose text
// is cut off, laid exactly over the cell. While shown it holds the mouse and
// passes every mouse action on to the window underneath, so it never blocks
// a click on the grid.
#pragma once

#include "CaptureTipWnd.h"

class MX_API CGridTipWnd : public CCaptureTipWnd
{
public:
    CGridTipWnd();

    // Makes the hidden "MxTip" popup (no owner) for parent's cells.
    virtual BOOL Create(CWnd* pParentWnd);
    // rectCell in the parent's client coordinates; nOffset is the text's
    // horizontal inset; pHover is not used; pLogFont null: the parent's font.
    // Shows the tip only from hidden, with some window focused, and only
    // when the text does not fit in the cell.
    void ShowTip(RECT rectCell, LPCSTR lpszText, int nOffset, RECT* pHover, const LOGFONT* pLogFont);

    COLORREF m_crTipBack;  // kept for the grid; the background is the class brush

protected:
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
