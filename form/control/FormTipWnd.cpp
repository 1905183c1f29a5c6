// The form's tooltip: placed 16 pixels below the mouse and sized to its
// text, it holds the capture while open, passes mouse moves and presses to
// the window under them and closes when the mouse leaves the cell.
#include "FormTipWnd.h"

#include <stdexcept>

#include "DC.h"

#ifndef WM_NCMBUTTONDOWN
#define WM_NCMBUTTONDOWN 0x00A7
#endif

namespace {

const char kTipClass[] = "MxTipForForm";

void RegisterTipClass()
{
    WNDCLASS wc{};
    if (::GetClassInfo(nullptr, kTipClass, &wc))
        return;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hbrBackground = ::GetSysColorBrush(COLOR_INFOBK);
    wc.lpszClassName = kTipClass;
    if (!::RegisterClass(&wc))
        throw std::runtime_error("MxTipForForm window class");
}

}  // namespace

BEGIN_MESSAGE_MAP(CFormTipWnd, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
END_MESSAGE_MAP()

CFormTipWnd::CFormTipWnd() : m_crBack(::GetSysColor(COLOR_WINDOW)), m_crText(::GetSysColor(COLOR_WINDOWTEXT))
{
    RegisterTipClass();
}

CFormTipWnd::~CFormTipWnd()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CFormTipWnd::Create(CWnd* pOwner)
{
    m_pOwner = pOwner;
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTipClass, "", WS_POPUP | WS_BORDER, CW_USEDEFAULT, CW_USEDEFAULT,
                    0, 0, nullptr, nullptr);
}

void CFormTipWnd::ShowTip(CPoint point, const RECT& rectCell, const CString& strText, const LOGFONT* pFont)
{
    const CRect cell(rectCell);
    m_rcActive.SetRect(-1, -1, cell.Width() + 1, cell.Height() + 1);
    m_rcActive.OffsetRect(cell.left - point.x, cell.top - point.y - 16);
    if (!m_hWnd || strText.IsEmpty() || cell.IsRectEmpty() || IsWindowVisible() || !CWnd::GetFocus())
        return;
    CPoint screen = point;
    if (m_pOwner)
        m_pOwner->ClientToScreen(&screen);
    LOGFONT lf{};
    BOOL bOwn = FALSE;
    if (pFont) {
        lf = *pFont;
        bOwn = TRUE;
    } else if (m_pOwner) {
        if (HFONT hOwnerFont = reinterpret_cast<HFONT>(m_pOwner->SendMessage(WM_GETFONT)))
            bOwn = ::GetObject(hOwnerFont, sizeof lf, &lf) > 0;
    }
    CClientDC dc(this);
    CFont font;
    CFont* pOld = nullptr;
    if (bOwn && font.CreateFontIndirect(&lf))
        pOld = dc.SelectObject(&font);
    const CSize extent = dc.GetTextExtent(strText);
    if (pOld)
        dc.SelectObject(pOld);
    if (extent.cx == 0 || extent.cy == 0)
        return;
    m_strText = strText;
    m_logFont = lf;
    m_bOwnFont = bOwn;
    SetWindowPos(&wndTopMost, screen.x, screen.y + 16, extent.cx + 6, extent.cy + 4, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
    SetCapture();
}

void CFormTipWnd::HideTip()
{
    if (!m_hWnd)
        return;
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    ShowWindow(SW_HIDE);
}

void CFormTipWnd::OnPaint()
{
    CPaintDC dc(this);
    if (m_strText.IsEmpty())
        return;
    CFont font;
    CFont* pOld = nullptr;
    if (m_bOwnFont && font.CreateFontIndirect(&m_logFont))
        pOld = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crText);
    CRect rc;
    GetClientRect(&rc);
    rc.OffsetRect(2, 0);
    dc.DrawText(m_strText, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (pOld)
        dc.SelectObject(pOld);
}

CWnd* CFormTipWnd::WindowUnder(CPoint ptScreen, UINT* pnHit) const
{
    CWnd* pUnder = CWnd::WindowFromPoint(ptScreen);
    if (!pUnder || pUnder == this)
        pUnder = m_pOwner;
    if (pUnder)
        *pnHit = static_cast<UINT>(pUnder->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)));
    return pUnder;
}

void CFormTipWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_rcActive.PtInRect(point)) {
        HideTip();
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    UINT nHit = 0;
    if (CWnd* pUnder = WindowUnder(screen, &nHit)) {
        if (nHit == HTCLIENT) {
            CPoint pt = screen;
            pUnder->ScreenToClient(&pt);
            pUnder->PostMessage(WM_MOUSEMOVE, nFlags, MAKELPARAM(pt.x, pt.y));
        } else {
            pUnder->PostMessage(WM_NCMOUSEMOVE, nHit, MAKELPARAM(screen.x, screen.y));
        }
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CFormTipWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_rcActive.PtInRect(point)) {
        HideTip();
        CPoint screen = point;
        ClientToScreen(&screen);
        UINT nHit = 0;
        if (CWnd* pUnder = WindowUnder(screen, &nHit)) {
            if (nHit == HTCLIENT) {
                CPoint pt = screen;
                pUnder->ScreenToClient(&pt);
                pUnder->PostMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
            } else {
                pUnder->PostMessage(WM_NCLBUTTONDOWN, nHit, MAKELPARAM(screen.x, screen.y));
            }
        }
        return;
    }
    Default();
}

BOOL CFormTipWnd::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        HideTip();
        if (m_pOwner)
            m_pOwner->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        const UINT nc = pMsg->message == WM_LBUTTONDOWN   ? WM_NCLBUTTONDOWN
                        : pMsg->message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
                                                          : WM_NCMBUTTONDOWN;
        CPoint screen(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        ClientToScreen(&screen);
        UINT nHit = 0;
        CWnd* pUnder = WindowUnder(screen, &nHit);
        HideTip();
        if (pUnder) {
            if (nHit == HTCLIENT) {
                CPoint pt = screen;
                pUnder->ScreenToClient(&pt);
                pUnder->PostMessage(pMsg->message, pMsg->wParam, MAKELPARAM(pt.x, pt.y));
            } else {
                pUnder->PostMessage(nc, nHit, MAKELPARAM(screen.x, screen.y));
            }
        }
        return TRUE;
    }
    default: break;
    }
    if (CWnd::GetFocus())
        return CWnd::PreTranslateMessage(pMsg);
    HideTip();
    return TRUE;
}
