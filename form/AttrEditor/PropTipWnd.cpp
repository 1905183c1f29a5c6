// The property list's tip: shown over a cell only when the cell cuts its
// text, at the cell's place and height, with the whole text.
#include "PropTipWnd.h"

CPropTipWnd::CPropTipWnd() : m_crBack(::GetSysColor(COLOR_WINDOW)) {}

BOOL CPropTipWnd::Create(CWnd* pParent)
{
    RegisterTipClass("MxTip", 0, TRUE);
    return CreateTip("MxTip", pParent);
}

void CPropTipWnd::Show(const CRect& rcCell, const CString& strText, int nOffset, const LOGFONT* pFont)
{
    m_rcStay = CRect(-nOffset - 1, -1, rcCell.Width() - nOffset, rcCell.Height() + 1);
    if (!m_hWnd || strText.IsEmpty() || rcCell.IsRectEmpty() || IsWindowVisible() || !::GetFocus())
        return;
    CRect rcScreen = rcCell;
    m_pTipOwner->ClientToScreen(&rcScreen);
    const CSize text = MeasureText(strText, pFont);
    if (rcCell.left + 2 * nOffset + text.cx + 2 <= rcCell.right - nOffset)
        return;  // the text fits
    const CRect rcTip(rcScreen.left + nOffset, rcScreen.top, rcScreen.left + nOffset + nOffset + text.cx + 9,
                      rcScreen.bottom);
    CRect rcText(rcScreen.left + nOffset, rcScreen.top, rcScreen.left + 2 * nOffset + text.cx + 2, rcScreen.bottom);
    rcText.OffsetRect(-rcTip.left + 2, -rcTip.top + 1);
    Open(strText, rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, rcTip);
}
