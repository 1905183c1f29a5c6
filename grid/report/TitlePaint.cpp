// Drawing of report cells: fills, diagonals, borders and captions of one
// cell, selection handles, and the two screen bands.
#include "TitlePaint.h"

#include "MxWinUser.h"

namespace mx::grid {

namespace {

// Paints report cells in layers: the helpers draw lines, polygons, diagonals, borders and
// captions; DrawTitleCell and DrawFootCell turn a stored rectangle into a drawn one and run the
// helpers from back to front; the band painters choose cells and shifts, then add selection
// handles and a design-mode separator. No state is kept between calls, and the pens, brushes,
// fonts, text colour and background mode changed here are put back after use. Scaled truncates
// toward zero, so a width of 3 at scale 0.5 becomes 1, and DrawBorders picks line or band from
// that result.
int Scaled(LONG v, float scale) { return static_cast<int>(static_cast<float>(v) * scale); }

void Line(CDC& dc, COLORREF cr, int x1, int y1, int x2, int y2)
{
    CPen pen(PS_SOLID, 1, cr);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    // The old pen goes back before pen is destroyed at the end of the scope, because GDI does not
    // delete an object that is still selected.
    dc.SelectObject(old);
}

void FilledPolygon(CDC& dc, COLORREF cr, const POINT (&pts)[4])
{
    // Polygon outlines with the pen and fills with the brush, so both carry the same colour. The
    // outline also keeps a band visible whose scaled width has come down to 0.
    CPen pen(PS_SOLID, 1, cr);
    CBrush brush(cr);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Polygon(pts, 4);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

// The 135-degree diagonal runs from the top-left to the bottom-right corner,
// the 45-degree one from the bottom-left to the top-right.
void DrawDiagonals(const GridTitleCell& cell, CDC& dc, const CRect& r, LONG w135, LONG w45)
{
    if (cell.nWidth135 != 0) {
        // For both diagonals the stored width picks line or polygon, not the scaled one: a stored
        // 3 that scales to 1 is still a polygon.
        if (cell.nWidth135 == 1) {
            Line(dc, cell.cr135, r.left, r.top, r.right, r.bottom);
        } else {
            const POINT pts[4] = {{r.left, r.top}, {r.left - w135, r.top}, {r.right, r.bottom}, {r.right + w135, r.bottom}};
            FilledPolygon(dc, cell.cr135, pts);
        }
    }
    if (cell.nWidth45 != 0) {
        if (cell.nWidth45 == 1) {
            Line(dc, cell.cr45, r.left, r.bottom, r.right, r.top);
        } else {
            // With r running from 0 to 100 across and a w45 of 6, the band covers x 94 to 100 at
            // the top and 0 to 6 at the bottom, so its long sides are parallel.
            const POINT pts[4] = {{r.right, r.top}, {r.right - w45, r.top}, {r.left, r.bottom}, {r.left + w45, r.bottom}};
            FilledPolygon(dc, cell.cr45, pts);
        }
    }
}

struct ScaledBorders
{
    int left, top, right, bottom;
};

// Borders in the order left, right, top, bottom: a scaled width of 0 or 1 is
// a one-pixel line on the edge itself, a wider one a band inside the edge.
ScaledBorders DrawBorders(const GridTitleCell& cell, CDC& dc, const CRect& r, float scale, bool bottomRightToLeft)
{
    const ScaledBorders w = {Scaled(cell.nWidthLeft, scale), Scaled(cell.nWidthTop, scale),
                             Scaled(cell.nWidthRight, scale), Scaled(cell.nWidthBottom, scale)};
    // The stored width decides whether a border exists, the scaled one only how it is drawn: a
    // stored 1 at scale 0.5 gives 0 but still gets its line.
    if (cell.nWidthLeft != 0) {
        if (w.left <= 1)
            Line(dc, cell.crLeft, r.left, r.top, r.left, r.bottom);
        else
            dc.FillSolidRect(r.left, r.top, w.left, r.Height(), cell.crLeft);
    }
    if (cell.nWidthRight != 0) {
        if (w.right <= 1)
            Line(dc, cell.crRight, r.right, r.top, r.right, r.bottom);
        else
            dc.FillSolidRect(r.right - w.right, r.top, w.right, r.Height(), cell.crRight);
    }
    // Drawn after left and right, so the top colour wins where bands cross: with left and top both
    // 4 wide, the 4 by 4 corner ends in crTop.
    if (cell.nWidthTop != 0) {
        if (w.top <= 1)
            Line(dc, cell.crTop, r.left, r.top, r.right, r.top);
        else
            dc.FillSolidRect(r.left, r.top, r.Width(), w.top, cell.crTop);
    }
    // LineTo leaves its end pixel undrawn, so the direction decides which bottom corner the line
    // covers: drawn from the right it includes r.right and leaves out r.left.
    if (cell.nWidthBottom != 0) {
        if (w.bottom > 1)
            dc.FillSolidRect(r.left, r.bottom - w.bottom, r.Width(), w.bottom, cell.crBottom);
        else if (bottomRightToLeft)
            Line(dc, cell.crBottom, r.right, r.bottom, r.left, r.bottom);
        else
            Line(dc, cell.crBottom, r.left, r.bottom, r.right, r.bottom);
    }
    return w;
}

void DrawCaption(const GridTitleCell& cell, CDC& dc, const CRect& r, const ScaledBorders& w, float scale,
                 UINT nFormat, bool drawEmpty)
{
    CRect rt(r.left + w.left, r.top + w.top, r.right - w.right, r.bottom - w.bottom);
    // Borders wider than the cell turn the rectangle over: 10 pixels with borders of 6 and 6 run
    // from 6 to 4, which normalising makes 4 to 6.
    rt.NormalizeRect();
    if (rt.IsRectEmpty() && !drawEmpty)
        return;
    LOGFONT lf = cell.lfFont;
    lf.lfHeight = Scaled(lf.lfHeight, scale);
    CFont font;
    // If the font cannot be created, the caption is drawn in the font the context already holds,
    // and oldFont stays null so that nothing is selected back.
    CFont* oldFont = font.CreateFontIndirect(&lf) ? dc.SelectObject(&font) : nullptr;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(cell.crText);
    const std::string_view caption = CellText(cell.szCaption, sizeof cell.szCaption);
    dc.DrawText(caption.data(), static_cast<int>(caption.size()), &rt, nFormat);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    if (oldFont)
        dc.SelectObject(oldFont);
}

void GiveRegion(CRgn* pRegion, const CRect& r)
{
    if (!pRegion)
        return;
    // CreateRectRgn needs an object without a handle, so a region that has one is reshaped
    // instead. A caller can thus pass one CRgn for several cells.
    if (pRegion->GetSafeHandle())
        pRegion->SetRectRgn(r.left, r.top, r.right, r.bottom);
    else
        pRegion->CreateRectRgn(r.left, r.top, r.right, r.bottom);
}

}  // namespace

CRect TitleCellScreenRect(const GridTitleCell& cell, int dx, int nBorder)
{
    CRect r(cell.rcCell);
    r.OffsetRect(nBorder - dx, nBorder);
    return r;
}

CRect FootCellScreenRect(const GridTitleCell& cell, int dx, const CRect& rcClip, int nBorder)
{
    // Stored y counts upward and is therefore subtracted: with a clip bottom of 300, a border of
    // 2, a cell top of 20 and a cell bottom of 0, the result runs from y 278 to 298.
    const int bottom = rcClip.bottom - nBorder;
    return CRect(cell.rcCell.left + nBorder - dx, bottom - cell.rcCell.top, cell.rcCell.right + nBorder - dx,
                 bottom - cell.rcCell.bottom);
}

void DrawTitleCell(const GridTitleCell& cell, CDC& dc, int dx, float scale, bool preview, CRgn* pRegion, int nBorder)
{
    CRect r(cell.rcCell);
    if (preview)
        r.OffsetRect(-dx, 0);
    else
        r.OffsetRect(nBorder - dx, nBorder);
    // Edges are scaled, not widths, so neighbours keep a common edge: edges 0, 5 and 10 at scale
    // 0.5 become 0, 2 and 5, cells of 2 and 3 pixels without a gap.
    r = CRect(Scaled(r.left, scale), Scaled(r.top, scale), Scaled(r.right, scale), Scaled(r.bottom, scale));
    // This return comes before GiveRegion, so a cell scaled away to nothing leaves the caller's
    // region as it was.
    if (r.Width() == 0 || r.Height() == 0)
        return;
    dc.FillSolidRect(&r, cell.crBack);
    GiveRegion(pRegion, r);
    DrawDiagonals(cell, dc, r, Scaled(cell.nWidth135, scale), Scaled(cell.nWidth45, scale));
    const ScaledBorders w = DrawBorders(cell, dc, r, scale, false);
    DrawCaption(cell, dc, r, w, scale, cell.dwAlign, false);
}

void DrawFootCell(const GridTitleCell& cell, CDC& dc, int dx, const CRect& rcClip, float scale, bool preview,
                  CRgn* pRegion, int nBorder)
{
    // The base is in device pixels and is not scaled; only the distances from it are. In preview
    // with a clip bottom of 300, a cell top of 40 at scale 0.5 lands on y 280.
    const int base = rcClip.bottom - (preview ? 0 : nBorder);
    const int shift = preview ? -dx : nBorder - dx;
    CRect r(Scaled(cell.rcCell.left + shift, scale), base - Scaled(cell.rcCell.top, scale),
            Scaled(cell.rcCell.right + shift, scale), base - Scaled(cell.rcCell.bottom, scale));
    if (r.Width() == 0 || r.Height() == 0)
        return;
    dc.FillSolidRect(&r, cell.crBack);
    // A one-pixel right or bottom border lies on r.right or r.bottom, coordinates that a
    // rectangular region excludes, hence the extra pixel on those sides.
    if (pRegion) {
        CRect rr = r;
        if (cell.nWidthRight != 0)
            ++rr.right;
        if (cell.nWidthBottom != 0)
            ++rr.bottom;
        GiveRegion(pRegion, rr);
    }
    DrawDiagonals(cell, dc, r, cell.nWidth135, cell.nWidth45);
    const ScaledBorders w = DrawBorders(cell, dc, r, scale, true);
    DrawCaption(cell, dc, r, w, scale, cell.dwAlign | kFootTextFormat, true);
}

void DrawCellHandles(const CRect& rc, CDC& dc, bool primary)
{
    const COLORREF cr = primary ? kPrimaryHandleColor : ::GetSysColor(COLOR_INACTIVECAPTION);
    const int midX = (rc.left + rc.right) / 2;
    const int midY = (rc.top + rc.bottom) / 2;
    const POINT at[8] = {{rc.left, rc.top}, {rc.left, midY}, {rc.left, rc.bottom}, {midX, rc.bottom}, {rc.right, rc.bottom}, {rc.right, midY}, {rc.right, rc.top}, {midX, rc.top}};
    for (const POINT& p : at)
        dc.FillSolidRect(p.x - 2, p.y - 2, 4, 4, cr);
}

void DrawBandSeparator(CDC& dc, int y, const CRect& rcClient, const char* pszText)
{
    const CSize ext = dc.GetTextExtent(pszText, -1);
    // In a client from 0 to 400 a text 100 wide takes x 150 to 250, and the two dashed pieces end
    // and start there.
    const int textLeft = (rcClient.right - ext.cx - rcClient.left) / 2;
    const int textRight = (ext.cx + rcClient.right - rcClient.left) / 2;
    CPen pen(PS_DASHDOT, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(rcClient.left, y);
    dc.LineTo(textLeft, y);
    dc.MoveTo(textRight, y);
    dc.LineTo(rcClient.right, y);
    dc.SelectObject(old);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(::GetSysColor(COLOR_ACTIVECAPTION));
    dc.TextOut(textLeft, y - ext.cy / 2, pszText, -1);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
}

namespace {

bool InFixedZone(const GridTitleCell& c, const ReportPaintContext& ctx)
{
    // The whole cell must fit: with a fixed width of 100, a cell from 0 to 100 stays put while one
    // from 80 to 140 scrolls.
    return ctx.bFixedColumns && c.rcCell.left >= 0 && c.rcCell.right <= ctx.nFixedWidth;
}

}  // namespace

void DrawTitleBand(const CReportBand& title, const std::vector<GridTitleCell*>& selection, CDC& dc,
                   const ReportPaintContext& ctx)
{
    const int B = ctx.nBorder;
    const int S = static_cast<int>(ctx.nScroll);
    CRect inner = ctx.rcClient;
    inner.DeflateRect(B, B);
    // Fixed cells are held back and painted last at shift 0, so that scrolled cells passing
    // beneath them are covered.
    std::vector<const GridTitleCell*> fixed;
    for (int i = 0; i < title.GetCount(); ++i) {
        const GridTitleCell& c = *title.GetAt(i);
        if (InFixedZone(c, ctx)) {
            fixed.push_back(&c);
            continue;
        }
        const CRect r = TitleCellScreenRect(c, S, B);
        CRect meet;
        if (meet.IntersectRect(&r, &inner))
            DrawTitleCell(c, dc, S, 1.0f, false, nullptr, B);
    }
    for (const GridTitleCell* c : fixed)
        DrawTitleCell(*c, dc, 0, 1.0f, false, nullptr, B);
    for (size_t i = 0; i < selection.size(); ++i) {
        const GridTitleCell& c = *selection[i];
        // The same shift as in painting, or the handles would leave their cell once the grid is
        // scrolled. The last selected cell is the primary one.
        const int dx = InFixedZone(c, ctx) ? 0 : S;
        DrawCellHandles(TitleCellScreenRect(c, dx, B), dc, i + 1 == selection.size());
    }
    if (ctx.bDesign)
        DrawBandSeparator(dc, ctx.rcClient.top + B + static_cast<int>(title.m_nHeight), ctx.rcClient,
                          "表头分隔线（设计模式）");
}

void DrawFootBand(const CReportBand& foot, const std::vector<GridTitleCell*>& selection, CDC& dc,
                  const ReportPaintContext& ctx)
{
    if (!ctx.bDesign || foot.m_nHeight <= 0)
        return;
    const int B = ctx.nBorder;
    const int S = static_cast<int>(ctx.nFootScroll);
    const int bottom = ctx.rcClient.bottom - B;
    const int top = bottom - static_cast<int>(foot.m_nHeight);
    dc.FillSolidRect(ctx.rcClient.left + B, top, ctx.rcClient.Width() - 2 * B, bottom - top, ctx.crGridBack);
    // IntersectRect finds no overlap for a rectangle with its sides reversed, which the upward y
    // can produce, so the copy is normalised first.
    auto meets = [&ctx](CRect r) {
        r.NormalizeRect();
        CRect meet;
        return meet.IntersectRect(&r, &ctx.rcClient);
    };
    for (int i = 0; i < foot.GetCount(); ++i) {
        const GridTitleCell& c = *foot.GetAt(i);
        if (meets(FootCellScreenRect(c, S, ctx.rcClient, B)))
            DrawFootCell(c, dc, S, ctx.rcClient, 1.0f, false, nullptr, B);
    }
    for (size_t i = 0; i < selection.size(); ++i) {
        const CRect r = FootCellScreenRect(*selection[i], S, ctx.rcClient, B);
        if (meets(r))
            DrawCellHandles(r, dc, i + 1 == selection.size());
    }
    DrawBandSeparator(dc, top, ctx.rcClient, "页脚分隔线（设计模式）");
}

}  // namespace mx::grid
