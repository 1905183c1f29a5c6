// The tooltip of cut-off cell texts: laid over the cell at ShowTip when its
// text does not fit; the rest is the common popup tip's.
#include "GridTipWnd.h"

namespace {

const char kTipClass[] = "MxTip";

}  // namespace

BEGIN_MESSAGE_MAP(CGridTipWnd, CCaptureTipWnd)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CGridTipWnd::CGridTipWnd() : m_crTipBack(::GetSysColor(COLOR_WINDOW))
{
    // CS_DBLCLKS is needed for OnLButtonDblClk: without it Windows sends the window plain button
    // presses instead of WM_LBUTTONDBLCLK.
    RegisterTipClass(kTipClass, CS_DBLCLKS, TRUE);
    m_bDefaultAfterPassOn = TRUE;
}

BOOL CGridTipWnd::Create(CWnd* pParentWnd) { return CreateTip(kTipClass, pParentWnd); }

void CGridTipWnd::ShowTip(RECT rectCell, LPCSTR lpszText, int nOffset, RECT*, const LOGFONT* pLogFont)
{
    CRect cell(rectCell);
    // One pixel larger than the cell on every side; OnLButtonDblClk tests its points against it.
    m_rcStay.SetRect(-1, -1, cell.Width() + 1, cell.Height() + 1);
    if (!m_hWnd || !lpszText || cell.IsRectEmpty() || IsWindowVisible() || !CWnd::GetFocus())
        return;
    if (m_pTipOwner)
        m_pTipOwner->ClientToScreen(&cell);
    const int nTextWidth = MeasureText(lpszText, pLogFont).cx;
    CRect rcDisplay(cell.left + nOffset, cell.top, cell.left + nTextWidth + nOffset + 2, cell.bottom);
    // The inset counts on both sides, plus two pixels: with an offset of 4 in a cell 100 wide, a
    // text of 90 fits (90 + 8 + 2) and one of 91 opens the tip.
    if (rcDisplay.right <= cell.right - nOffset)
        return;  // the text fits
    const CPoint origin(cell.left + nOffset, cell.top);
    CRect rcText = rcDisplay;
    rcText.OffsetRect(-origin.x + 2, -origin.y + 1);
    Open(lpszText, rcText, DT_VCENTER | DT_SINGLELINE,
         CRect(origin.x, origin.y, origin.x + nOffset + nTextWidth + 9, origin.y + cell.Height()));
}

void CGridTipWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Outside the stay area the double click gets only the default handling.
    if (m_rcStay.PtInRect(point)) {
        HideTip();
        PassOn(WM_LBUTTONDBLCLK, WM_NCLBUTTONDBLCLK, nFlags, point);
    }
    Default();
}
