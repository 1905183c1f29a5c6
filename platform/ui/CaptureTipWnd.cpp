// The popup tip's common behaviour: class registration, measuring, showing
// with the capture, painting its one line, and passing mouse actions and
// keys on to the windows underneath.
#include "CaptureTipWnd.h"

#include <cstring>
#include <stdexcept>

#include "DC.h"

#ifndef WM_NCMBUTTONDOWN
#define WM_NCMBUTTONDOWN 0x00A7
#endif

// Only these three messages have handlers here. PreTranslateMessage consumes keys and button
// presses itself, so OnLButtonDown sees just the presses that reach the window procedure without
// that step.
BEGIN_MESSAGE_MAP(CCaptureTipWnd, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
END_MESSAGE_MAP()

CCaptureTipWnd::CCaptureTipWnd() : m_crTipText(::GetSysColor(COLOR_WINDOWTEXT)) {}

CCaptureTipWnd::~CCaptureTipWnd()
{
    // A tip that was never created, or whose window is already gone, has no handle and nothing to
    // destroy.
    if (m_hWnd)
        DestroyWindow();
}

void CCaptureTipWnd::RegisterTipClass(LPCSTR lpszClass, UINT nClassStyle, BOOL bArrow)
{
    WNDCLASS wc{};
    // An existing class is left as it is, so the first registration of a name fixes its style and
    // cursor; later calls with other arguments change nothing.
    if (::GetClassInfo(nullptr, lpszClass, &wc))
        return;
    wc.style = CS_SAVEBITS | nClassStyle;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hCursor = bArrow ? ::LoadCursor(nullptr, IDC_ARROW) : nullptr;
    wc.hbrBackground = ::GetSysColorBrush(COLOR_INFOBK);
    wc.lpszClassName = lpszClass;
    if (!::RegisterClass(&wc))
        throw std::runtime_error(std::string(lpszClass) + " window class");
}

BOOL CCaptureTipWnd::CreateTip(LPCSTR lpszClass, CWnd* pOwner)
{
    // Kept as a plain pointer, as the popup itself gets no parent. The owner must outlive any use
    // of the tip that measures text or passes messages on.
    m_pTipOwner = pOwner;
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, lpszClass, "", WS_POPUP | WS_BORDER, CW_USEDEFAULT, CW_USEDEFAULT,
                    0, 0, nullptr, nullptr);
}

// Call this before Open: OnPaint rebuilds the font from m_logFont, so the text is drawn in the
// font it was measured in. With no pFont and no font from the owner, bOwn stays FALSE and both use
// the DC's current font.
CSize CCaptureTipWnd::MeasureText(LPCSTR lpszText, const LOGFONT* pFont)
{
    LOGFONT lf{};
    BOOL bOwn = FALSE;
    if (pFont) {
        lf = *pFont;
        bOwn = TRUE;
    } else if (m_pTipOwner) {
        if (HFONT hOwnerFont = reinterpret_cast<HFONT>(m_pTipOwner->SendMessage(WM_GETFONT)))
            bOwn = ::GetObject(hOwnerFont, sizeof lf, &lf) > 0;
    }
    CClientDC dc(this);
    CFont font;
    CFont* pOld = nullptr;
    if (bOwn && font.CreateFontIndirect(&lf))
        pOld = dc.SelectObject(&font);
    const CSize extent = dc.GetTextExtent(lpszText, static_cast<int>(std::strlen(lpszText)));
    // The old font goes back before the local font is destroyed, since a font must not be deleted
    // while a DC has it selected.
    if (pOld)
        dc.SelectObject(pOld);
    m_logFont = lf;
    m_bOwnFont = bOwn;
    return extent;
}

void CCaptureTipWnd::Open(const CString& strText, const CRect& rcText, UINT nFormat, const CRect& rcScreen)
{
    m_strText = strText;
    m_rcText = rcText;
    m_nFormat = nFormat;
    SetWindowPos(&wndTopMost, rcScreen.left, rcScreen.top, rcScreen.Width(), rcScreen.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
    // With the capture, moves outside the tip arrive here too, which is how OnMouseMove learns
    // that the mouse has left m_rcStay. Open does not set m_rcStay; the caller has to.
    SetCapture();
}

void CCaptureTipWnd::HideTip()
{
    if (!m_hWnd)
        return;
    // Another window may have taken the capture meanwhile, and releasing it then would take it
    // away from that window.
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    ShowWindow(SW_HIDE);
}

void CCaptureTipWnd::OnPaint()
{
    // Constructed before the empty-text test because BeginPaint validates the update region;
    // without it WM_PAINT would keep coming back.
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
    dc.DrawText(m_strText, &rc, m_nFormat);
    if (pOld)
        dc.SelectObject(pOld);
}

void CCaptureTipWnd::PassOn(UINT nClientMsg, UINT nNcMsg, WPARAM wKeys, CPoint ptClient)
{
    CPoint ptScreen = ptClient;
    ClientToScreen(&ptScreen);
    CWnd* pUnder = CWnd::WindowFromPoint(ptScreen);
    // A visible tip finds itself under the point, as during OnMouseMove, so moves go to the owner.
    if (!pUnder || pUnder == this)
        pUnder = m_pTipOwner;
    if (!pUnder)
        return;
    const LRESULT nHit = pUnder->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    // A hit of HTCAPTION at screen point (300, 200) is posted with HTCAPTION as wParam and that
    // same point; wKeys travels only with client messages.
    if (nHit == HTCLIENT) {
        CPoint pt = ptScreen;
        pUnder->ScreenToClient(&pt);
        pUnder->PostMessage(nClientMsg, wKeys, MAKELPARAM(pt.x, pt.y));
    } else {
        pUnder->PostMessage(nNcMsg, static_cast<WPARAM>(nHit), MAKELPARAM(ptScreen.x, ptScreen.y));
    }
}

void CCaptureTipWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_rcStay.PtInRect(point)) {
        HideTip();
        return;
    }
    PassOn(WM_MOUSEMOVE, WM_NCMOUSEMOVE, nFlags, point);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CCaptureTipWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    const BOOL bInside = m_rcStay.PtInRect(point);
    if (bInside) {
        // Hidden before PassOn, so that WindowFromPoint looks past the tip and finds the window
        // really under the press.
        HideTip();
        PassOn(WM_LBUTTONDOWN, WM_NCLBUTTONDOWN, nFlags, point);
    }
    if (!bInside || m_bDefaultAfterPassOn)
        Default();
}

BOOL CCaptureTipWnd::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        HideTip();
        if (m_pTipOwner)
            m_pTipOwner->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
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
