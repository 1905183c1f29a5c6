// CFormTipWnd: the popup that shows a form cell's tip text 16 pixels below
// the mouse. While open it holds the mouse capture and passes mouse moves
// and presses on to the window underneath, so the form keeps working.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinGdi.h"
#include "Wnd.h"

class MX_API CFormTipWnd : public CWnd
{
public:
    CFormTipWnd();
    ~CFormTipWnd() override;

    // Makes the hidden "MxTipForForm" popup for the owner control.
    BOOL Create(CWnd* pOwner);
    // point and rectCell in the owner's client coordinates; pFont null:
    // the owner's font.
    void ShowTip(CPoint point, const RECT& rectCell, const CString& strText, const LOGFONT* pFont = nullptr);
    void HideTip();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    COLORREF m_crBack;
    COLORREF m_crText;
    CRect m_rcActive{0, 0, 0, 0};  // tip coordinates: the tip stays open inside
    CWnd* m_pOwner = nullptr;
    CString m_strText;

protected:
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The window under the screen point (the owner when it is the tip) and
    // its hit-test code.
    CWnd* WindowUnder(CPoint ptScreen, UINT* pnHit) const;
    LOGFONT m_logFont{};
    BOOL m_bOwnFont = FALSE;
};
