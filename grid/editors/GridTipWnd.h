// CGridTipWnd: the popup that shows the whole text of a grid cell whose text
// is cut off, laid exactly over the cell. While shown it holds the mouse and
// passes every mouse action on to the window underneath, so it never blocks
// a click on the grid.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "Wnd.h"

class MX_API CGridTipWnd : public CWnd
{
public:
    CGridTipWnd();
    ~CGridTipWnd() override;

    // Makes the hidden "MxTip" popup (no owner) for parent's cells.
    virtual BOOL Create(CWnd* pParentWnd);
    // rectCell in the parent's client coordinates; nOffset is the text's
    // horizontal inset; pHover is not used; pLogFont null: the parent's font.
    // Shows the tip only from hidden, with some window focused, and only
    // when the text does not fit in the cell.
    void ShowTip(RECT rectCell, LPCSTR lpszText, int nOffset, RECT* pHover, const LOGFONT* pLogFont);
    void HideTip();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CWnd* m_pTipParent = nullptr;
    CRect m_rectHover{0, 0, 0, 0};  // tip client coordinates: the tip stays while the pointer is inside
    COLORREF m_crTipText;
    COLORREF m_crTipBack;  // kept for the grid; the background is the class brush

protected:
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The window under the screen point (the parent when it is the tip) and
    // the message for it: client coordinates for a client hit, else the
    // nonclient message with the hit code and the screen point.
    void PassOn(UINT nClientMsg, UINT nNcMsg, WPARAM wKeys, CPoint ptClient);

    CString m_strText;           // what the tip shows, painted at every WM_PAINT
    CRect m_rcText{0, 0, 0, 0};  // where, in tip coordinates
    LOGFONT m_logFont{};         // the font it was shown with
    BOOL m_bOwnFont = FALSE;     // m_logFont is the caller's, else the parent's font
};
