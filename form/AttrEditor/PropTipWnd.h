// CPropTipWnd: the tip of the property list, a "MxTip" popup laid exactly
// over a caption or value cell whose text its column cuts off, so that the
// text seems to grow out of the cell. It passes the mouse on to the list
// below while the pointer stays in the cell.
#pragma once

#include "CaptureTipWnd.h"

class MX_API CPropTipWnd : public CCaptureTipWnd
{
public:
    CPropTipWnd();

    // Makes the hidden popup for the control (the class on first use).
    BOOL Create(CWnd* pParent);
    // rcCell in the parent's client coordinates; pFont null: the parent's
    // font. Shows nothing when the text fits the cell.
    void Show(const CRect& rcCell, const CString& strText, int nOffset, const LOGFONT* pFont);
    void Hide() { HideTip(); }

    COLORREF m_crBack;
};
