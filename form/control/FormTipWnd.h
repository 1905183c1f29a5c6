// CFormTipWnd: the popup that shows a form cell's tip text 16 pixels below
// the mouse. While open it holds the mouse capture and passes mouse moves
// and presses on to the window underneath, so the form keeps working.
#pragma once

#include "CaptureTipWnd.h"

class MX_API CFormTipWnd : public CCaptureTipWnd
{
public:
    CFormTipWnd();

    // Makes the hidden "MxTipForForm" popup for the owner control.
    BOOL Create(CWnd* pOwner);
    // point and rectCell in the owner's client coordinates; pFont null:
    // the owner's font.
    void ShowTip(CPoint point, const RECT& rectCell, const CString& strText, const LOGFONT* pFont = nullptr);

    COLORREF m_crBack;
};
