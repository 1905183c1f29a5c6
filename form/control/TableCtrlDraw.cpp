// Painting of the form control: each cell that meets the invalid area is
// composed off screen over the background map (tiled or placed once, kept
// in a cache) and copied to the screen, selected cells inverted; the scroll
// bars follow the form's extent and the scroll commands move the form.
#include <algorithm>
#include <climits>

#include "MxException.h"
#include "MxFile.h"
#include "MxMessageBox.h"
#include "PictureData.h"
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

BOOL CTableCtrl::BuildMapCache(CDC* pRef)
{
    m_pMapCache.reset();
    const int w = static_cast<int>(m_background.GetWidth()), h = static_cast<int>(m_background.GetHeight());
    if (w <= 0 || h <= 0)
        return FALSE;
    auto bmp = std::make_unique<CBitmap>();
    CDC mem;
    CClientDC screen(nullptr);
    CDC* pBase = pRef ? pRef : &screen;
    if (!mem.CreateCompatibleDC(pBase) || !bmp->CreateCompatibleBitmap(pBase, w, h))
        return FALSE;
    CGdiObject* pOld = mem.SelectObject(bmp.get());
    m_background.Draw(&mem, CRect(0, 0, w, h), CRect(0, 0, w, h));
    mem.SelectObject(pOld);
    m_pMapCache = std::move(bmp);
    return TRUE;
}

BOOL CTableCtrl::LoadBkGrndMapFile(const char* pszPath)
{
    m_background.Clear();
    m_pMapCache.reset();
    m_bCompressBackground = FALSE;
    // A file that is not there empties the map without asking anything.
    if (!pszPath || !*pszPath || ::GetFileAttributes(pszPath) == INVALID_FILE_ATTRIBUTES) {
        if (GetSafeHwnd())
            Invalidate();
        return FALSE;
    }
    if (!m_bRuntime && ::MessageBox(GetSafeHwnd(), "Save picture compressed?", "Confirmation", MB_YESNO) == IDYES)
        m_bCompressBackground = TRUE;
    BOOL bLoaded = FALSE;
    try {
        bLoaded = m_background.LoadFromFile(pszPath, 0, m_bCompressBackground);
    } catch (CException* e) {
        e->Delete();
        m_background.Clear();
    }
    if (bLoaded && m_background.GetWidth() > 0 && m_background.GetHeight() > 0)
        BuildMapCache(nullptr);
    else
        bLoaded = FALSE;
    if (GetSafeHwnd())
        Invalidate();
    return bLoaded;
}

void CTableCtrl::OnDraw(CDC* pDC, const CRect& rcBounds, const CRect& rcInvalid)
{
    (void)rcBounds;
    if (!m_bRedraw)
        return;
    CTableLayout& L = m_layout;
    // Cells placed by hand since the last edit count too.
    L.UpdateExtent();
    const CPoint mapOrigin = L.GetOffset();
    const CPoint oldOrg = pDC->SetWindowOrg(-L.m_nScrollX, -L.m_nScrollY);
    CRect inv(rcInvalid);
    inv.OffsetRect(-L.m_nScrollX, -L.m_nScrollY);
    const int mapW = static_cast<int>(m_background.GetWidth()), mapH = static_cast<int>(m_background.GetHeight());
    bool bMap = mapW > 0 && mapH > 0;
    if (bMap && !m_pMapCache && !BuildMapCache(pDC))
        bMap = false;
    COffscreen cell, comp, map;
    bool bOk = cell.Make(pDC, inv);
    if (bMap)
        bOk = bOk && comp.Make(pDC, inv) && map.dc.CreateCompatibleDC(pDC);
    if (bMap && bOk)
        map.pOld = map.dc.SelectObject(m_pMapCache.get());
    const bool bDesign = !m_bRuntime;
    // Gaps between cells show the background; left unpainted, a window on
    // the screen would show whatever was there before.
    if (GetSafeHwnd())
        pDC->FillSolidRect(&inv, m_clrBack);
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
        if (bMap) {
            if (m_dwMapFlags & 0x02) {
                // Copies of the map edge to edge from the map origin.
                const int x0 = mapOrigin.x + ((I.left - mapOrigin.x) / mapW - ((I.left - mapOrigin.x) % mapW < 0 ? 1 : 0)) * mapW;
                const int y0 = mapOrigin.y + ((I.top - mapOrigin.y) / mapH - ((I.top - mapOrigin.y) % mapH < 0 ? 1 : 0)) * mapH;
                for (int y = y0; y < I.bottom; y += mapH)
                    for (int x = x0; x < I.right; x += mapW) {
                        CRect piece;
                        if (piece.IntersectRect(CRect(x, y, x + mapW, y + mapH), &I))
                            comp.dc.BitBlt(piece.left, piece.top, piece.Width(), piece.Height(), &map.dc, piece.left - x, piece.top - y, SRCCOPY);
                    }
                Blit(comp.dc, I, cell.dc, SRCAND);
            } else {
                Blit(comp.dc, I, cell.dc, SRCCOPY);
                const CRect M(mapOrigin.x, mapOrigin.y, mapOrigin.x + mapW, mapOrigin.y + mapH);
                CRect MI;
                if (MI.IntersectRect(&M, &I)) {
                    comp.dc.BitBlt(MI.left, MI.top, MI.Width(), MI.Height(), &map.dc, MI.left - M.left, MI.top - M.top, SRCCOPY);
                    Blit(comp.dc, MI, cell.dc, SRCAND);
                }
            }
            pOut = &comp.dc;
        }
        if (bSelected)
            pOut->InvertRect(&I);
        Blit(*pDC, I, *pOut, SRCCOPY);
    }
    if (GetSafeHwnd()) {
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
