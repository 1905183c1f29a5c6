// The hot area: a window class of its own that paints one of two pictures;
// the mouse is captured while it is over the area, so leaving it is seen.
#include "RgnStatic.h"

// Turns mouse messages over a small child window into a hover picture, a pressed picture and a
// message to the parent. Two flags, hot and pressed, drive it: the mouse handlers set them and
// invalidate, and OnPaint chooses the picture from them. Losing the capture clears both, whoever
// took it.
IMPLEMENT_DYNAMIC(CRgnStatic, CWnd)

BEGIN_MESSAGE_MAP(CRgnStatic, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {

constexpr const char* kClass = "MxRgnStatic";

void RegisterAreaClass()
{
    WNDCLASS wc{};
    // The class is shared by all areas, so one that is already registered is left as it is.
    if (::GetClassInfo(nullptr, kClass, &wc))
        return;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    ::RegisterClass(&wc);
}

}  // namespace

CRgnStatic::CRgnStatic() = default;

CRgnStatic::~CRgnStatic()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CRgnStatic::Create(CBitmap* pNormal, CWnd* pParent, int x, int y, CBitmap* pHot, UINT nMessage, int nIndex)
{
    BITMAP bm{};
    if (!pNormal || !pNormal->GetSafeHandle() || !pNormal->GetBitmap(&bm) || !pParent || !pParent->GetSafeHwnd())
        return FALSE;
    RegisterAreaClass();
    m_normal.DeleteObject();
    m_hot.DeleteObject();
    // The handle moves from the caller's CBitmap to the member, so just one object frees it. The
    // size was read into bm beforehand, as pNormal is empty from here on.
    m_normal.Attach(pNormal->Detach());
    if (pHot && pHot->GetSafeHandle())
        m_hot.Attach(pHot->Detach());
    m_nMessage = nMessage;
    m_nIndex = nIndex;
    return CreateEx(0, kClass, "", WS_CHILD | WS_VISIBLE, x, y, bm.bmWidth, bm.bmHeight, pParent->m_hWnd, nullptr,
                    nullptr);
}

void CRgnStatic::PostNcDestroy()
{
    m_bHot = m_bPressed = FALSE;
    CWnd::PostNcDestroy();
}

BOOL CRgnStatic::Inside(CPoint point) const
{
    CRect rc;
    GetClientRect(&rc);
    return rc.PtInRect(point);
}

void CRgnStatic::SetHot(BOOL bHot)
{
    if (m_bHot == bHot)
        return;
    m_bHot = bHot;
    Invalidate();
}

// OnPaint covers the area with a picture, so erasing first would only add flicker.
BOOL CRgnStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void CRgnStatic::OnPaint()
{
    CPaintDC dc(this);
    CBitmap* pPic = (m_bHot || m_bPressed) && m_hot.GetSafeHandle() ? &m_hot : &m_normal;
    BITMAP bm{};
    if (!pPic->GetSafeHandle() || !pPic->GetBitmap(&bm))
        return;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap* pOld = mem.SelectObject(pPic);
    const int shift = m_bPressed ? m_nFocus : 0;
    if (shift) {
        // The strip the shifted picture uncovers keeps the normal picture.
        CDC normal;
        normal.CreateCompatibleDC(&dc);
        CBitmap* pOldNormal = normal.SelectObject(&m_normal);
        dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &normal, 0, 0, SRCCOPY);
        normal.SelectObject(pOldNormal);
    }
    // With a shift of 2, a 100 by 40 picture is drawn at (2, 2) as 98 by 38, cut at the right and
    // bottom.
    dc.BitBlt(shift, shift, bm.bmWidth - shift, bm.bmHeight - shift, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
}

void CRgnStatic::OnMouseMove(UINT nFlags, CPoint point)
{
    const BOOL inside = Inside(point);
    if (inside && !m_bHot) {
        SetHot(TRUE);
        if (CWnd::GetCapture() != this)
            SetCapture();
    } else if (!inside && m_bHot) {
        SetHot(FALSE);
        // While the button is held the capture stays, so a release outside still arrives here and
        // ends the press without a click.
        if (!m_bPressed && CWnd::GetCapture() == this)
            ::ReleaseCapture();
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CRgnStatic::OnLButtonDown(UINT, CPoint point)
{
    if (!Inside(point))
        return;
    m_bPressed = TRUE;
    SetHot(TRUE);
    if (CWnd::GetCapture() != this)
        SetCapture();
    Invalidate();
}

void CRgnStatic::OnLButtonUp(UINT, CPoint point)
{
    // Decided before the capture goes: ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // OnCaptureChanged clears m_bPressed.
    const BOOL click = m_bPressed && Inside(point);
    m_bPressed = FALSE;
    // The command may run a window of its own: the area lets the mouse go
    // and shows its normal picture first.
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    SetHot(FALSE);
    Invalidate();
    // Sent last, with no member used afterwards, since the parent's handler may destroy this area.
    if (click)
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(m_nMessage, static_cast<WPARAM>(m_nIndex), 0);
}

void CRgnStatic::OnCaptureChanged(CWnd* pWnd)
{
    if (pWnd != this) {
        m_bPressed = FALSE;
        SetHot(FALSE);
    }
    CWnd::OnCaptureChanged(pWnd);
}
