// Painting of the form control: each cell that meets the invalid area is
// composed off screen and copied to the screen, selected cells inverted;
// the scroll bars follow the form's extent and the scroll commands move
// the form.
#include <algorithm>
#include <climits>

#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"

namespace {

// An off-screen image of a form rectangle: form point p lies at p - origin.
struct COffscreen
{
    CDC dc;
    CBitmap bmp;
    CGdiObject* pOld = nullptr;
    bool Make(CDC* pRef, const CRect& form)
    {
        if (!dc.CreateCompatibleDC(pRef) || !bmp.CreateCompatibleBitmap(pRef, std::max<LONG>(1, form.Width()), std::max<LONG>(1, form.Height())))
            return false;
        pOld = dc.SelectObject(&bmp);
        dc.SetWindowOrg(form.left, form.top);
        return true;
    }
    ~COffscreen()
    {
        if (pOld)
            dc.SelectObject(pOld);
    }
};

void Blit(CDC& to, const CRect& r, CDC& from, DWORD rop)
{
    to.BitBlt(r.left, r.top, r.Width(), r.Height(), &from, r.left, r.top, rop);
}

}  // namespace

void CTableCtrl::OnDraw(CDC* pDC, const CRect& rcBounds, const CRect& rcInvalid)
{
    (void)rcBounds;
    CTableLayout& L = m_layout;
    // Cells placed by hand since the last edit count too.
    L.UpdateExtent();
    const CSize extent = L.GetExtent();
    const CPoint oldOrg = pDC->SetWindowOrg(-L.m_nScrollX, -L.m_nScrollY);
    CRect inv(rcInvalid);
    inv.OffsetRect(-L.m_nScrollX, -L.m_nScrollY);
    COffscreen cell;
    const bool bOk = cell.Make(pDC, inv);
    const bool bDesign = !m_bRuntime;
    int minLeft = INT_MAX, minTop = INT_MAX;
    for (CTableCell* p : L.m_cells) {
        minLeft = std::min<int>(minLeft, p->m_rect.left);
        minTop = std::min<int>(minTop, p->m_rect.top);
        CRect I;
        if (!bOk || !I.IntersectRect(&p->m_rect, &inv))
            continue;
        cell.dc.FillSolidRect(&I, m_clrBack);
        const int saved = cell.dc.SaveDC();
        cell.dc.IntersectClipRect(&I);
        if (!p->IsHidden() || bDesign)
            p->DrawFrame(&cell.dc);
        if (!p->IsHidden() || bDesign)
            p->Draw(&cell.dc);
        cell.dc.RestoreDC(saved);
        const bool bSelected = bDesign && L.IsSelected(p);
        CDC* pOut = &cell.dc;
        if (bSelected)
            pOut->InvertRect(&I);
        Blit(*pDC, I, *pOut, SRCCOPY);
    }
    if (GetSafeHwnd()) {
        if (inv.right > extent.cx)
            pDC->FillSolidRect(CRect(std::max<LONG>(inv.left, extent.cx), inv.top, inv.right, inv.bottom), m_clrBack);
        if (inv.bottom > extent.cy)
            pDC->FillSolidRect(CRect(inv.left, std::max<LONG>(inv.top, extent.cy), inv.right, inv.bottom), m_clrBack);
        pDC->SetWindowOrg(0, 0);
        CRect client;
        GetClientRect(&client);
        if (minLeft != INT_MAX && minLeft > 0)
            pDC->FillSolidRect(CRect(0, 0, minLeft + L.m_nScrollX, client.bottom), m_clrBack);
        if (minTop != INT_MAX && minTop > 0)
            pDC->FillSolidRect(CRect(0, 0, client.right, minTop + L.m_nScrollY), m_clrBack);
    }
    pDC->SetWindowOrg(oldOrg);
}

// ---------------------------------------------------------------- scroll bars

namespace {

// Range and page of one bar for client size c and extent e.
void SetBar(CWnd& wnd, int nBar, int c, int e, int scroll)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (e > 0 && c < e) {
        const double r = static_cast<double>(c) / e;
        const int maxPos = static_cast<int>((e - c) / (1.0 - r));
        si.nMax = maxPos;
        si.nPage = static_cast<UINT>(r * maxPos);
    }
    si.nPos = -scroll;
    ::SetScrollInfo(wnd.GetSafeHwnd(), nBar, &si, TRUE);
}

}  // namespace

void CTableCtrl::UpdateScrollBars()
{
    if (!GetSafeHwnd())
        return;
    CTableLayout& L = m_layout;
    CRect rc;
    GetWindowRect(&rc);
    const int W = rc.Width(), H = rc.Height();
    const int Ew = L.m_nFormRight, Eh = L.m_nFormBottom;
    const int T = ::GetSystemMetrics(SM_CXHTHUMB);
    auto setBoth = [&]() {
        ShowScrollBar(SB_BOTH, TRUE);
        EnableScrollBar(SB_BOTH, ESB_ENABLE_BOTH);
        CRect c;
        GetClientRect(&c);
        SetBar(*this, SB_HORZ, c.Width(), Ew, L.m_nScrollX);
        SetBar(*this, SB_VERT, c.Height(), Eh, L.m_nScrollY);
    };
    auto setOne = [&](int nBar) {
        const int other = nBar == SB_HORZ ? SB_VERT : SB_HORZ;
        ShowScrollBar(nBar, TRUE);
        EnableScrollBar(nBar, ESB_ENABLE_BOTH);
        EnableScrollBar(other, ESB_DISABLE_BOTH);
        CRect c;
        GetClientRect(&c);
        if (nBar == SB_HORZ)
            SetBar(*this, SB_HORZ, c.Width(), Ew, L.m_nScrollX);
        else
            SetBar(*this, SB_VERT, c.Height(), Eh, L.m_nScrollY);
    };
    if (W < Ew && H < Eh) {
        L.m_nScrollX = std::max(L.m_nScrollX, W - Ew);
        L.m_nScrollY = std::max(L.m_nScrollY, H - Eh);
        setBoth();
    } else if (W < Ew) {
        L.m_nScrollY = 0;
        L.m_nScrollX = std::max(L.m_nScrollX, W - Ew);
        if (H - T < Eh)
            setBoth();
        else
            setOne(SB_HORZ);
    } else if (H < Eh) {
        L.m_nScrollX = 0;
        L.m_nScrollY = std::max(L.m_nScrollY, H - Eh);
        if (W - T < Ew)
            setBoth();
        else
            setOne(SB_VERT);
    } else {
        L.m_nScrollX = L.m_nScrollY = 0;
        EnableScrollBar(SB_BOTH, ESB_DISABLE_BOTH);
    }
}

void CTableCtrl::OnScrollCode(int nBar, UINT nSBCode, UINT nPos)
{
    CTableLayout& L = m_layout;
    int& S = nBar == SB_VERT ? L.m_nScrollY : L.m_nScrollX;
    int nMin = 0, nMax = 0;
    GetScrollRange(nBar, &nMin, &nMax);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_PAGE;
    ::GetScrollInfo(m_hWnd, nBar, &si);
    const int limit = std::max(0, nMax - static_cast<int>(si.nPage));
    const int old = S;
    switch (nSBCode) {
    case SB_LINEUP: S = std::min(S + 10, 0); break;
    case SB_LINEDOWN: S = std::max(S - 10, -limit); break;
    case SB_PAGEUP: S = std::min(S + 50, 0); break;
    case SB_PAGEDOWN: S = std::max(S - 50, -limit); break;
    case SB_THUMBTRACK: S = -static_cast<int>(nPos); break;
    case SB_TOP: S = 0; break;
    case SB_BOTTOM: S = -limit; break;
    default: break;
    }
    SetScrollPos(nBar, -S, TRUE);
    if (S != old)
        ScrollWindow(nBar == SB_HORZ ? S - old : 0, nBar == SB_VERT ? S - old : 0);
}
