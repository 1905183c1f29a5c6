// The form's tooltip: placed 16 pixels below the mouse and sized to its
// text; it closes when the mouse leaves the cell. Capture, painting and the
// passing on of mouse actions are the common popup tip's.
#include "FormTipWnd.h"

namespace {

const char kTipClass[] = "MxTipForForm";

}  // namespace

CFormTipWnd::CFormTipWnd() : m_crBack(::GetSysColor(COLOR_WINDOW)) { RegisterTipClass(kTipClass, 0, FALSE); }

BOOL CFormTipWnd::Create(CWnd* pOwner) { return CreateTip(kTipClass, pOwner); }

void CFormTipWnd::ShowTip(CPoint point, const RECT& rectCell, const CString& strText, const LOGFONT* pFont)
{
    const CRect cell(rectCell);
    m_rcStay.SetRect(-1, -1, cell.Width() + 1, cell.Height() + 1);
    m_rcStay.OffsetRect(cell.left - point.x, cell.top - point.y - 16);
    if (!m_hWnd || strText.IsEmpty() || cell.IsRectEmpty() || IsWindowVisible() || !CWnd::GetFocus())
        return;
    CPoint screen = point;
    if (m_pTipOwner)
        m_pTipOwner->ClientToScreen(&screen);
    const CSize extent = MeasureText(strText, pFont);
    if (extent.cx == 0 || extent.cy == 0)
        return;
    const CRect rcWindow(screen.x, screen.y + 16, screen.x + extent.cx + 6, screen.y + 16 + extent.cy + 4);
    // Centred in the client area shifted 2 pixels to the right.
    CRect rcText(2, 0, rcWindow.Width() + 2, rcWindow.Height());
    if (GetStyle() & WS_BORDER)
        rcText.DeflateRect(0, 0, 2, 2);
    Open(strText, rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE, rcWindow);
}
