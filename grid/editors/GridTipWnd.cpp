// The tooltip of cut-off cell texts: placement and measuring at ShowTip, its
// text painted at every WM_PAINT, and the mouse actions and keys it passes on
// to the windows underneath while it holds the capture.
#include "GridTipWnd.h"

#include <cstring>

#include "DC.h"
#include <stdexcept>

#ifndef WM_NCMBUTTONDOWN
#define WM_NCMBUTTONDOWN 0x00A7
#endif

namespace {

const char kTipClass[] = "MxTip";

void RegisterTipClass()
{
    WNDCLASS wc{};
    if (::GetClassInfo(nullptr, kTipClass, &wc))
        return;
    wc.style = CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = ::GetSysColorBrush(COLOR_INFOBK);
    wc.lpszClassName = kTipClass;
    if (!::RegisterClass(&wc))
        throw std::runtime_error("MxTip window class");
}

}  // namespace

BEGIN_MESSAGE_MAP(CGridTipWnd, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDBLCLK()
ON_WM_PAINT()
END_MESSAGE_MAP()

CGridTipWnd::CGridTipWnd() : m_crTipText(::GetSysColor(COLOR_WINDOWTEXT)), m_crTipBack(::GetSysColor(COLOR_WINDOW))
{
    RegisterTipClass();
}

CGridTipWnd::~CGridTipWnd()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CGridTipWnd::Create(CWnd* pParentWnd)
{
    m_pTipParent = pParentWnd;
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTipClass, "", WS_POPUP | WS_BORDER, CW_USEDEFAULT, CW_USEDEFAULT,
                    0, 0, nullptr, nullptr);
}

void CGridTipWnd::ShowTip(RECT rectCell, LPCSTR lpszText, int nOffset, RECT*, const LOGFONT* pLogFont)
{
    CRect cell(rectCell);
    m_rectHover.SetRect(-1, -1, cell.Width() + 1, cell.Height() + 1);
    if (!m_hWnd || !lpszText || cell.IsRectEmpty() || IsWindowVisible() || !CWnd::GetFocus())
        return;
    if (m_pTipParent)
        m_pTipParent->ClientToScreen(&cell);
    // Measure with the font the text will be drawn in.
    LOGFONT lf{};
    BOOL bOwn = FALSE;
    if (pLogFont) {
        lf = *pLogFont;
        bOwn = TRUE;
    } else if (m_pTipParent) {
        if (HFONT hParentFont = reinterpret_cast<HFONT>(m_pTipParent->SendMessage(WM_GETFONT)))
            bOwn = ::GetObject(hParentFont, sizeof lf, &lf) > 0;
    }
    CClientDC dc(this);
    CFont font;
    CFont* pOld = nullptr;
    if (bOwn && font.CreateFontIndirect(&lf))
        pOld = dc.SelectObject(&font);
    const int nTextWidth = dc.GetTextExtent(lpszText, static_cast<int>(std::strlen(lpszText))).cx;
    if (pOld)
        dc.SelectObject(pOld);
    CRect rcDisplay(cell.left + nOffset, cell.top, cell.left + nTextWidth + nOffset + 2, cell.bottom);
    if (rcDisplay.right <= cell.right - nOffset)
        return;  // the text fits
    m_strText = lpszText;
    m_logFont = lf;
    m_bOwnFont = bOwn;
    const CPoint origin(cell.left + nOffset, cell.top);
    m_rcText = rcDisplay;
    m_rcText.OffsetRect(-origin.x + 2, -origin.y + 1);
    SetWindowPos(&wndTopMost, origin.x, origin.y, nOffset + nTextWidth + 9, cell.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
    SetCapture();
}

void CGridTipWnd::HideTip()
{
    if (!m_hWnd)
        return;
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    ShowWindow(SW_HIDE);
}

void CGridTipWnd::OnPaint()
{
    CPaintDC dc(this);
    if (m_strText.IsEmpty())
        return;
    CFont font;
    CFont* pOld = nullptr;
    if (m_bOwnFont && font.CreateFontIndirect(&m_logFont))
        pOld = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crTipText);
    CRect rc = m_rcText;
    dc.DrawText(m_strText, &rc, DT_VCENTER | DT_SINGLELINE);
    if (pOld)
        dc.SelectObject(pOld);
}

void CGridTipWnd::PassOn(UINT nClientMsg, UINT nNcMsg, WPARAM wKeys, CPoint ptClient)
{
    CPoint ptScreen = ptClient;
    ClientToScreen(&ptScreen);
    CWnd* pUnder = CWnd::WindowFromPoint(ptScreen);
    if (!pUnder || pUnder == this)
        pUnder = m_pTipParent;
    if (!pUnder)
        return;
    const LRESULT nHit = pUnder->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    if (nHit == HTCLIENT) {
        CPoint pt = ptScreen;
        pUnder->ScreenToClient(&pt);
        pUnder->PostMessage(nClientMsg, wKeys, MAKELPARAM(pt.x, pt.y));
    } else {
        pUnder->PostMessage(nNcMsg, static_cast<WPARAM>(nHit), MAKELPARAM(ptScreen.x, ptScreen.y));
    }
}

void CGridTipWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_rectHover.PtInRect(point)) {
        HideTip();
        return;
    }
    PassOn(WM_MOUSEMOVE, WM_NCMOUSEMOVE, nFlags, point);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CGridTipWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_rectHover.PtInRect(point)) {
        HideTip();
        PassOn(WM_LBUTTONDOWN, WM_NCLBUTTONDOWN, nFlags, point);
    }
    Default();
}

void CGridTipWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_rectHover.PtInRect(point)) {
        HideTip();
        PassOn(WM_LBUTTONDBLCLK, WM_NCLBUTTONDBLCLK, nFlags, point);
    }
    Default();
}

BOOL CGridTipWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return CWnd::OnSetCursor(pWnd, nHitTest, message); }

BOOL CGridTipWnd::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        HideTip();
        if (m_pTipParent)
            m_pTipParent->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        const UINT nc = pMsg->message == WM_LBUTTONDOWN   ? WM_NCLBUTTONDOWN
                        : pMsg->message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
                                                          : WM_NCMBUTTONDOWN;
        const CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        HideTip();
        PassOn(pMsg->message, nc, pMsg->wParam, pt);
        return TRUE;
    }
    default: break;
    }
    if (CWnd::GetFocus())
        return CWnd::PreTranslateMessage(pMsg);
    HideTip();
    return TRUE;
}
