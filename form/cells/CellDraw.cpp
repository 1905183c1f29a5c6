// Drawing and printing routines every cell kind shares: background and
// frame (bands, 3D halves, the edit kind's diagonals), the text drawer with
// shrink-to-fit and vertical placement, the text-format flags, the design
// view, and the print transform with the printed background and frame.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MxWinUser.h"
#include "TableCell.h"
#include "TableCtrl.h"

namespace {

// Frame sides in drawing order: left, top, right, bottom.
enum Side { SIDE_LEFT,
            SIDE_TOP,
            SIDE_RIGHT,
            SIDE_BOTTOM };

// The band lies inside r: for 0,0,100,30 and w = 3 the right band covers 97 to 100. Bands run the
// full length of their side and so overlap at the corners.
CRect SideBand(const RECT& r, Side side, int w)
{
    switch (side) {
    case SIDE_LEFT: return CRect(r.left, r.top, r.left + w, r.bottom);
    case SIDE_TOP: return CRect(r.left, r.top, r.right, r.top + w);
    case SIDE_RIGHT: return CRect(r.right - w, r.top, r.right, r.bottom);
    default: return CRect(r.left, r.bottom - w, r.right, r.bottom);
    }
}

// A diagonal's polygon of width w on the corners of r (w > 1). The band is
// cut from the cell's top and bottom edges, so its run along them is
// stretched until the band measures w across: a fixed run of w would leave
// a shallow diagonal a hairline.
void DiagonalPolygon(const RECT& r, bool b135, int w, POINT pts[4])
{
    const double W = std::abs(r.right - r.left), H = std::abs(r.bottom - r.top);
    // With W = 300, H = 20 and w = 2 the run is 2 * 300.67 / 20, about 30. A rectangle of no
    // height would divide by zero and takes the full width instead.
    const double run = H > 0 ? w * std::hypot(W, H) / H : W;
    // The upper limit is raised to w for cells narrower than the band, because std::clamp needs
    // its lower limit not to exceed the upper one.
    w = static_cast<int>(std::lround(std::clamp(run, static_cast<double>(w), std::max(W, static_cast<double>(w)))));
    // Points go round the band in order, two along the top and then two along the bottom. Swapping
    // the last two would cross the sides and give a bow tie.
    if (b135) {
        pts[0] = {r.left, r.top};
        pts[1] = {r.left + w, r.top};
        pts[2] = {r.right, r.bottom};
        pts[3] = {r.right - w, r.bottom};
    } else {
        pts[0] = {r.right, r.top};
        pts[1] = {r.right - w, r.top};
        pts[2] = {r.left, r.bottom};
        pts[3] = {r.left + w, r.bottom};
    }
}

void FillPolygon(CDC* pDC, const POINT pts[4], COLORREF cr)
{
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 4, WINDING);
    CBrush brush(cr);
    pDC->FillRgn(&rgn, &brush);
}

// On paper the band goes through the page's mapping mode, which a region
// (device units) would not.
void FillPolygonMapped(CDC* pDC, const POINT pts[4], COLORREF cr)
{
    CBrush brush(cr);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    // Polygon also outlines with the current pen, which would widen the band; the null pen leaves
    // the fill alone.
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    pDC->Polygon(pts, 4);
    // Both old objects go back before the local brush is destroyed, since a brush still selected
    // cannot be deleted properly.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void DrawLine(CDC* pDC, POINT a, POINT b, COLORREF cr)
{
    CPen pen(PS_SOLID, 1, cr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(a);
    pDC->LineTo(b);
    pDC->SelectObject(pOld);
}

const char* TrueFalse(bool b) { return b ? "TRUE" : "FALSE"; }

}  // namespace

// FillRect leaves out the right and bottom edges, so two rectangles sharing an edge do not paint
// over each other.
void CTableCell::FillRectColor(CDC* pDC, const RECT& rect, COLORREF cr)
{
    CBrush brush(cr);
    pDC->FillRect(&rect, &brush);
}

void CTableCell::DrawFrame(CDC* pDC)
{
    // The background covers the whole cell and must come first; the diagonals go over it, and the
    // side bands last, over the ends of the diagonals.
    FillRectColor(pDC, m_rect, m_crBack);
    if (m_byKind == CELLKIND_EDIT) {
        struct Diagonal
        {
            int shift;
            bool b135;
            COLORREF cr;
        };
        // The shift tells BorderWidth which line is meant: 0 top, 4 left, 8 bottom, 12 right, 16
        // and 20 the diagonals. PrintFrame and PrintPattern use the same numbers, so a change has
        // to be made in all of them.
        const Diagonal diagonals[2] = {{20, true, m_crOblique135}, {16, false, m_crOblique45}};
        for (const Diagonal& d : diagonals) {
            int w = BorderWidth(d.shift);
            // Width 0 draws nothing, width 1 is a plain pen line, and only wider diagonals need
            // the polygon.
            if (w == 1) {
                if (d.b135)
                    DrawLine(pDC, {m_rect.left, m_rect.top}, {m_rect.right, m_rect.bottom}, d.cr);
                else
                    DrawLine(pDC, {m_rect.right, m_rect.top}, {m_rect.left, m_rect.bottom}, d.cr);
            } else if (w > 1) {
                POINT pts[4];
                DiagonalPolygon(m_rect, d.b135, w, pts);
                FillPolygon(pDC, pts, d.cr);
            }
        }
    }
    struct SideRow
    {
        Side side;
        int shift;
        COLORREF cr;
    };
    // The order decides the corners: each band paints over the ones before it, so the bottom band
    // owns both lower corners.
    const SideRow sides[4] = {{SIDE_LEFT, 4, m_crLeft}, {SIDE_TOP, 0, m_crTop}, {SIDE_RIGHT, 12, m_crRight}, {SIDE_BOTTOM, 8, m_crBottom}};
    const bool b3D = (m_dwOptions & CELLOPT_3D) != 0;
    for (const SideRow& s : sides) {
        int w = BorderWidth(s.shift);
        if (w == 0)
            continue;
        if (!b3D) {
            FillRectColor(pDC, SideBand(m_rect, s.side, w), s.cr);
            continue;
        }
        // Rounds down, so the inner part gets the odd pixel: w = 3 gives 1 outer and 2 inner. With
        // w = 1 there is no outer half and the line is wholly in the inner colour.
        const int half = w / 2;
        const bool bLeadSide = s.side == SIDE_LEFT || s.side == SIDE_TOP;
        // Outer half at the edge, inner half beside it.
        const COLORREF crOuter = bLeadSide ? LightenColor(s.cr, 64) : LightenColor(s.cr, 192);
        const COLORREF crInner = bLeadSide ? s.cr : LightenColor(s.cr, 128);
        // The full band is laid in the inner colour first, then the outer half over it. SideBand
        // measures from the cell's edge, so the narrower band falls on the outside on all four
        // sides.
        FillRectColor(pDC, SideBand(m_rect, s.side, w), crInner);
        if (half > 0)
            FillRectColor(pDC, SideBand(m_rect, s.side, half), crOuter);
    }
}

void CTableCell::DrawCellText(CDC* pDC, const CString& strText, const RECT& rect, UINT nFormat)
{
    const UINT vertical = DT_VCENTER | DT_BOTTOM;
    // DrawText obeys DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE. For wrapped text
    // the two flags are taken out here and the block is placed by hand at the end.
    const bool bPlace = (nFormat & vertical) && !(nFormat & (DT_SINGLELINE | DT_CALCRECT));
    const UINT flags = bPlace ? (nFormat & ~vertical) : nFormat;
    if (m_dwStyle & CELLSTYLE_FITRECT) {
        CRect need(rect);
        // DT_CALCRECT draws nothing; it sets need to the size the text would take in the current
        // font.
        pDC->DrawText(strText, &need, flags | DT_CALCRECT);
        const int availW = rect.right - rect.left, availH = rect.bottom - rect.top;
        double sx = need.Width() > availW && need.Width() > 0 ? static_cast<double>(availW) / need.Width() : 1.0;
        double sy = need.Height() > availH && need.Height() > 0 ? static_cast<double>(availH) / need.Height() : 1.0;
        // One factor serves both directions to keep the letters' proportions. Text 200 wide in a
        // space of 100 that fits in height gives 0.5 and 1.0, so the font is halved. The factor
        // never exceeds 1, so small text is not enlarged.
        double s = std::min(sx, sy);
        LOGFONTA lf{};
        // Starts from the font now selected, not from m_lfFont: while printing, PrintPattern has
        // selected a font already scaled for the page, and that scale must be kept.
        CFont* pCur = pDC->GetCurrentFont();
        if (pCur)
            pCur->GetLogFont(&lf);
        else
            lf = m_lfFont;
        // The cast cuts towards zero, so the size errs on the small side: -13 * 0.75 = -9.75
        // becomes -9.
        lf.lfHeight = static_cast<LONG>(lf.lfHeight * s);
        lf.lfWidth = static_cast<LONG>(lf.lfWidth * s);
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* pOld = pDC->SelectObject(&font);
        CRect r(rect);
        pDC->DrawText(strText, &r, flags);
        pDC->SelectObject(pOld);
        return;
    }
    if (!bPlace) {
        CRect r(rect);
        pDC->DrawText(strText, &r, flags);
        return;
    }
    CRect calc(rect);
    pDC->DrawText(strText, &calc, flags | DT_CALCRECT);
    const int h = calc.Height();
    const int H = rect.bottom - rect.top;
    CRect r(rect.left, rect.top, rect.right, rect.top + h);
    // With H = 60 and a text block of h = 20, centring moves it down 20 and bottom alignment 40. A
    // block taller than the space gets a negative offset and moves up.
    r.OffsetRect(0, (nFormat & DT_VCENTER) ? (H - h) / 2 : H - h);
    pDC->DrawText(strText, &r, flags);
}

UINT CTableCell::GetTextFormat() const
{
    // DT_LEFT and DT_TOP are zero, so alignment 0 needs no branch below; 1 is centre and 2 is
    // right or bottom.
    UINT f = (m_dwStyle & CELLSTYLE_MULTILINE) ? DT_WORDBREAK : (DT_WORDBREAK | DT_SINGLELINE);
    if (m_byHAlign == 1)
        f |= DT_CENTER;
    else if (m_byHAlign == 2)
        f |= DT_RIGHT;
    if (m_byVAlign == 1)
        f |= DT_VCENTER;
    else if (m_byVAlign == 2)
        f |= DT_BOTTOM;
    return f;
}

// Reverses GetTextFormat for line mode and alignment and ignores all other flags. If both centre
// and right are set, centre wins, as it does for the vertical pair.
void CTableCell::SetTextFormat(UINT nFormat)
{
    if (nFormat & DT_SINGLELINE)
        m_dwStyle &= ~CELLSTYLE_MULTILINE;
    else
        m_dwStyle |= CELLSTYLE_MULTILINE;
    m_byHAlign = (nFormat & DT_CENTER) ? 1 : (nFormat & DT_RIGHT) ? 2
                                                                  : 0;
    m_byVAlign = (nFormat & DT_VCENTER) ? 1 : (nFormat & DT_BOTTOM) ? 2
                                                                    : 0;
}

UINT CTableCell::GetLabelFormat(BOOL bWordBreak) const
{
    // Wrapped labels ignore the cell's alignment. The single-line form adds DT_NOPREFIX, so an
    // ampersand in the text is shown and not taken as an underline mark.
    if (bWordBreak)
        return DT_WORDBREAK;
    UINT f = DT_NOPREFIX | DT_SINGLELINE;
    if (m_byHAlign == 1)
        f |= DT_CENTER;
    else if (m_byHAlign == 2)
        f |= DT_RIGHT;
    if (m_byVAlign == 1)
        f |= DT_VCENTER;
    else if (m_byVAlign == 2)
        f |= DT_BOTTOM;
    return f;
}

void CTableCell::Draw(CDC* pDC)
{
    WORD wDisplay = 0;
    if (WantsDesignView(&wDisplay)) {
        DrawDesignView(pDC, wDisplay);
        return;
    }
    CFont font;
    font.CreateFontIndirect(&m_lfFont);
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crText);
    // DT_EDITCONTROL makes DrawText lay text out like a multiline edit control, which leaves out a
    // last line that is only partly visible.
    DrawCellText(pDC, m_sContent, GetContentRect(), GetTextFormat() | DT_EDITCONTROL);
    pDC->SelectObject(pOld);
}

// Design mode shows a property in place of the content when the form's
// display option asks for one, and invisible cells in their hidden colour.
BOOL CTableCell::WantsDesignView(WORD* pwDisplay) const
{
    // A cell without a control, or in a running form, shows its real content. *pwDisplay is
    // written only when the result is TRUE, so callers must not rely on it otherwise.
    if (!m_pCtrl || m_pCtrl->GetRuntimeState())
        return FALSE;
    // Tested before the display mode, so a hidden cell shows its hidden colour whichever property
    // the designer has chosen to see.
    if (IsHidden()) {
        *pwDisplay = DO_HIDE;
        return TRUE;
    }
    if (m_pCtrl->m_nDisplayMode != DO_CONTENT) {
        *pwDisplay = m_pCtrl->m_nDisplayMode;
        return TRUE;
    }
    return FALSE;
}

void CTableCell::DrawDesignView(CDC* pDC, WORD wDisplay)
{
    DrawFrame(pDC);
    if (wDisplay == DO_HIDE) {
        // Fills the whole cell, covering the frame just drawn.
        FillRectColor(pDC, m_rect, m_crHidden);
        return;
    }
    CFont font;
    font.CreateFontIndirect(&m_lfFont);
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crText);
    // Uses the full cell rectangle, not the content rectangle, and DT_NOPREFIX so that names and
    // masks containing an ampersand appear as typed. A cell with CELLSTYLE_FITRECT shrinks this
    // text too.
    DrawCellText(pDC, GetDesignText(wDisplay), m_rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SelectObject(pOld);
}

CString CTableCell::GetDesignText(WORD wDisplay)
{
    CString s;
    switch (wDisplay) {
    case DO_NAME: return m_sName;
    case DO_ORDER: s.Format("%d", static_cast<int>(m_nOrder)); return s;
    case DO_LENGTH: s.Format("(%d,%d)", m_nMinLength, m_nMaxLength); return s;
    case DO_MASK: return m_sMask;
    // Inverted, because the option shows whether the cell can be edited while the cell answers
    // whether it is read-only.
    case DO_EDITABLE: return TrueFalse(!IsReadOnly());
    case DO_RUNCODE: return TrueFalse(GetProperty(CPI_RUNSCRIPT));
    case DO_PRINTCONTENT: return TrueFalse(GetProperty(CPI_PRINTCONTENT));
    case DO_PRINTBORDER: return TrueFalse(GetProperty(CPI_PRINTBORDER));
    case DO_PRINTCHECK: return TrueFalse(GetProperty(CPI_PRINTCHECK));
    case DO_OFFSETX: s.Format("%d", m_nPrintOffsetX); return s;
    case DO_OFFSETY: s.Format("%d", m_nPrintOffsetY); return s;
    case DO_RATIOX: s.Format("%g", static_cast<double>(m_fPrintRatioX)); return s;
    case DO_RATIOY: s.Format("%g", static_cast<double>(m_fPrintRatioY)); return s;
    // Options without a case of their own fall back to the cell's content.
    default: return GetContent(CCO_NORMAL);
    }
}

void CTableCell::DrawFocusFrame()
{
    // Drawing outside a paint needs a live window for the client device context.
    if (!m_pCtrl || !m_pCtrl->GetSafeHwnd())
        return;
    CClientDC dc(m_pCtrl);
    CRect r(m_rect);
    // m_rect does not include the scroll position, and this device context is fresh, so the offset
    // is added by hand.
    r.OffsetRect(m_pCtrl->m_layout.m_nScrollX, m_pCtrl->m_layout.m_nScrollY);
    r.DeflateRect(1, 1);
    // The frame is drawn by inversion: a second call at the same place and scroll position removes
    // it.
    dc.DrawFocusRect(&r);
}

// ---------------------------------------------------------------- printing

void CTableCell::GetPrintTransform(float* pfX, float* pfY, int* pnX, int* pnY) const
{
    float scaleX = m_pCtrl ? m_pCtrl->m_fScaleX : 1.0f;
    float scaleY = m_pCtrl ? m_pCtrl->m_fScaleY : 1.0f;
    *pfX = scaleX * m_fPrintRatioX;
    *pfY = scaleY * m_fPrintRatioY;
    int metricX = 1, curX = 1, metricY = 1, curY = 1, originX = 0, originY = 0;
    if (m_pCtrl) {
        // The offsets are rescaled by measured over current metric, multiplying before the integer
        // division: an offset of 5 with 150 over 100 gives 7, while dividing first would give 5.
        metricX = m_pCtrl->m_wMetricX;
        metricY = m_pCtrl->m_wMetricY;
        curX = m_pCtrl->m_wCurMetricX;
        curY = m_pCtrl->m_wCurMetricY;
        originX = m_pCtrl->m_nScaledOffsetX;
        originY = m_pCtrl->m_nScaledOffsetY;
    }
    // A metric not measured yet counts as the current one.
    if (metricX == 0 || curX == 0)
        metricX = curX = 1;
    if (metricY == 0 || curY == 0)
        metricY = curY = 1;
    *pnX = m_nPrintOffsetX * metricX / curX + originX;
    *pnY = m_nPrintOffsetY * metricY / curY + originY;
}

// Edges are converted, not widths, so cells that share an edge and the same ratio and offset still
// meet on paper. At fX = 1.5, a cell from 11 to 21 runs from 16 to 31 before the offset.
CRect CTableCell::PrintDeviceRect(float fX, float fY, int nX, int nY) const
{
    return CRect(static_cast<int>(m_rect.left * fX) + nX, static_cast<int>(m_rect.top * fY) + nY,
                 static_cast<int>(m_rect.right * fX) + nX, static_cast<int>(m_rect.bottom * fY) + nY);
}

LOGFONTA CTableCell::PrintFont(CDC* pScreenDC, float fX, float fY) const
{
    // Measures how many page units one device pixel is worth, over 100 pixels to lessen rounding.
    // The x axis is used because y may run the other way and would flip the sign of lfHeight,
    // which changes its meaning.
    POINT pts[2] = {{0, 0}, {100, 100}};
    pScreenDC->DPtoLP(pts, 2);
    const double perDevice = (pts[1].x - pts[0].x) / 100.0;
    // The smaller ratio applies to both directions, so text does not outgrow the tighter axis:
    // height -12 with ratios 2 and 3 and one unit per pixel becomes -24.
    const double s = std::min(fX, fY) * perDevice;
    LOGFONTA lf = m_lfFont;
    lf.lfHeight = static_cast<LONG>(lf.lfHeight * s);
    lf.lfWidth = static_cast<LONG>(lf.lfWidth * s);
    return lf;
}

void CTableCell::PrintBackground(CDC* pDC, CDC* pScreenDC, float fX, float fY, int nX, int nY)
{
    CRect r = PrintDeviceRect(fX, fY, nX, nY);
    pScreenDC->DPtoLP(&r);
    // Where y grows upwards, the conversion leaves top greater than bottom, so the rectangle is
    // put in order before filling.
    r.NormalizeRect();
    FillRectColor(pDC, r, m_crBack);
}

void CTableCell::PrintFrame(CDC* pDC, CDC* pScreenDC, float fX, float fY, int nX, int nY)
{
    const CRect R = PrintDeviceRect(fX, fY, nX, nY);
    // L is left unnormalised on purpose of direction: its top stays the upper edge on the page, so
    // each diagonal keeps its slant. DiagonalPolygon takes absolute sizes and copes with a
    // reversed height.
    CRect L(R);
    pScreenDC->DPtoLP(&L);
    if (m_byKind == CELLKIND_EDIT) {
        struct Diagonal
        {
            int shift;
            bool b135;
            COLORREF cr;
        };
        const Diagonal diagonals[2] = {{20, true, m_crOblique135}, {16, false, m_crOblique45}};
        for (const Diagonal& d : diagonals) {
            int w = BorderWidth(d.shift);
            if (w == 1) {
                if (d.b135)
                    DrawLine(pDC, {L.left, L.top}, {L.right, L.bottom}, d.cr);
                else
                    DrawLine(pDC, {L.right, L.top}, {L.left, L.bottom}, d.cr);
            } else if (w > 1) {
                // The band width converted to logical units, scaled by x.
                SIZE sz{w, 0};
                pScreenDC->DPtoLP(&sz);
                int wl = std::max(1, static_cast<int>(std::abs(sz.cx) * fX));
                POINT pts[4];
                DiagonalPolygon(L, d.b135, wl, pts);
                FillPolygonMapped(pDC, pts, d.cr);
            }
        }
    }
    struct SideRow
    {
        Side side;
        int shift;
        COLORREF cr;
    };
    const SideRow sides[4] = {{SIDE_LEFT, 4, m_crLeft}, {SIDE_TOP, 0, m_crTop}, {SIDE_RIGHT, 12, m_crRight}, {SIDE_BOTTOM, 8, m_crBottom}};
    POINT down[2] = {{0, 0}, {0, 100}};
    pScreenDC->DPtoLP(down, 2);
    // Page y that falls while device y rises gives -1; the top and bottom bands use this sign to
    // grow down the page.
    const int yDown = down[1].y >= down[0].y ? 1 : -1;
    for (const SideRow& s : sides) {
        int w = BorderWidth(s.shift);
        if (w == 0)
            continue;
        // A border that exists stays visible on a reduced page: w = 1 at 0.4 would be cut to 0 and
        // is raised to 1.
        const int t = std::max(1, static_cast<int>(w * fX));
        CRect band = SideBand(R, s.side, t);
        pScreenDC->DPtoLP(&band);
        const int extent = (s.side == SIDE_LEFT || s.side == SIDE_RIGHT) ? band.Width() : band.Height();
        const int tl = std::max(1, static_cast<int>(std::abs(extent) * fX));
        // Top and bottom bands run from their converted upper edge down the
        // page, whichever way the mapping mode counts y.
        switch (s.side) {
        // The outer edge stays where the conversion put it and the thickness grows inwards, to the
        // right for the left side and to the left for the right side.
        case SIDE_LEFT: band.right = band.left + tl; break;
        case SIDE_RIGHT: band.left = band.right - tl; break;
        case SIDE_TOP:
        case SIDE_BOTTOM: band.bottom = band.top + yDown * tl; break;
        }
        // With yDown = -1 the bottom was just set below the top in value, so the band needs
        // ordering again.
        band.NormalizeRect();
        FillRectColor(pDC, band, s.cr);
    }
}

// Shared print path for cell kinds: a kind supplies only printContent, called with font, text
// colour and transparent background already set. Background, content and border have separate
// flags and print in that order, so the border lies on top.
void CTableCell::PrintPattern(CDC* pDC, int nDeflateX, int nDeflateY, const PrintContentFn& printContent)
{
    if (IsHidden())
        return;
    // With no window, the null pointer makes CClientDC cover the whole screen, so a cell can print
    // without a visible form.
    CWnd* pWnd = m_pCtrl && m_pCtrl->GetSafeHwnd() ? m_pCtrl : nullptr;
    CClientDC screen(pWnd);
    // The screen context takes on the page's mapping mode because it serves as the converter from
    // device pixels to page units; the old mode is put back at the end.
    const int nOldMode = screen.SetMapMode(pDC->GetMapMode());
    float fX, fY;
    int nX, nY;
    GetPrintTransform(&fX, &fY, &nX, &nY);
    if (m_dwPrint & CELLPRINT_BACKGROUND)
        PrintBackground(pDC, &screen, fX, fY, nX, nY);
    if ((m_dwPrint & CELLPRINT_CONTENT) && printContent) {
        // The content rectangle of R, converted and shrunk.
        const int bl = BorderWidth(4), bt = BorderWidth(0), br = BorderWidth(12), bb = BorderWidth(8);
        CRect R = PrintDeviceRect(fX, fY, nX, nY);
        // Border widths are scaled per axis and taken off in device pixels, before the conversion,
        // so content starts inside the frame.
        R.left += static_cast<int>(bl * fX);
        R.top += static_cast<int>(bt * fY);
        R.right -= static_cast<int>(br * fX);
        R.bottom -= static_cast<int>(bb * fY);
        screen.DPtoLP(&R);
        // Must precede DeflateRect: shrinking a rectangle whose top exceeds its bottom would make
        // it taller.
        R.NormalizeRect();
        R.DeflateRect(nDeflateX, nDeflateY);
        LOGFONTA lf = PrintFont(&screen, fX, fY);
        CFont font;
        font.CreateFontIndirect(&lf);
        // DrawCellText reads this font back from the context for its shrink-to-fit, so it has to
        // be selected before printContent runs.
        CFont* pOld = pDC->SelectObject(&font);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_crText);
        printContent(pDC, R);
        pDC->SelectObject(pOld);
    }
    if (m_dwPrint & CELLPRINT_BORDER)
        PrintFrame(pDC, &screen, fX, fY, nX, nY);
    screen.SetMapMode(nOldMode);
}
