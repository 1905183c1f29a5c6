// CCaptureTipWnd: the base of the popup tips of the grid and the form. A tip
// shows one line of text, holds the mouse capture while open and passes the
// mouse moves and presses it receives on to the window underneath, so it
// never blocks the window it describes; a key or a press closes it.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinGdi.h"
#include "Wnd.h"

class MX_API CCaptureTipWnd : public CWnd
{
public:
    ~CCaptureTipWnd() override;

    // Releases the capture when the tip holds it and hides the window.
    void HideTip();
    // Keys go to the owner; presses to the window under them; without any
    // focused window the tip closes and swallows the message.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CWnd* m_pTipOwner = nullptr;  // the window the tip belongs to
    CRect m_rcStay{0, 0, 0, 0};   // tip client coordinates: the tip stays while the mouse is inside
    COLORREF m_crTipText;

protected:
    CCaptureTipWnd();
    // Registers the window class once (CS_SAVEBITS with nClassStyle added,
    // background COLOR_INFOBK, the arrow as class cursor when bArrow).
    static void RegisterTipClass(LPCSTR lpszClass, UINT nClassStyle, BOOL bArrow);
    // The hidden popup of class lpszClass, topmost, without parent.
    BOOL CreateTip(LPCSTR lpszClass, CWnd* pOwner);
    // Text extent in the caller's font, else the owner's (WM_GETFONT), else
    // the DC's; the font is remembered for painting.
    CSize MeasureText(LPCSTR lpszText, const LOGFONT* pFont);
    // Shows the text at rcText (tip coordinates, drawn with nFormat) in a tip
    // placed at the screen rectangle, without activating it, and captures.
    void Open(const CString& strText, const CRect& rcText, UINT nFormat, const CRect& rcScreen);
    // Posts a client message (point in that window's client coordinates) to
    // the window under the tip point, the owner standing for the tip itself;
    // outside the client area the nonclient message with the hit code and
    // the screen point.
    void PassOn(UINT nClientMsg, UINT nNcMsg, WPARAM wKeys, CPoint ptClient);

    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    // A press inside the area, passed on, also gets the default handling.
    BOOL m_bDefaultAfterPassOn = FALSE;

private:
    CString m_strText;
    CRect m_rcText{0, 0, 0, 0};
    UINT m_nFormat = 0;
    LOGFONT m_logFont{};
    BOOL m_bOwnFont = FALSE;
};
