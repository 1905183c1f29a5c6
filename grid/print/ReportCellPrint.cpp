// The report-cell printers: fill, diagonals, borders and caption of one
// title, page or foot cell, each length converted from screen to printer
// pixels, the background clipped to the page's strip.
#include "ReportCellPrint.h"

#include <algorithm>

#include "MxMulDiv.h"
#include "MxWinUser.h"
#include "QuadrilleCtrl.h"
#include "TitlePaint.h"

namespace mx::grid {

// X and Y go from screen to printer pixels, ScreenX and ScreenY back. MulDiv rounds to the
// nearest: from 96 to 600 dpi, 10 becomes 63, and 63 returns as 10.
int PrintScale::X(int v) const { return MulDiv(v, px, sx); }
int PrintScale::Y(int v) const { return MulDiv(v, py, sy); }
int PrintScale::ScreenX(int v) const { return MulDiv(v, sx, px); }
int PrintScale::ScreenY(int v) const { return MulDiv(v, sy, py); }

namespace {

// Falls back to 96 when there is no display to ask or it reports nothing usable, so the result can
// serve as a divisor.
int ScreenLogPixels(int nIndex)
{
    CDC screen;
    if (!screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr))
        return 96;
    const int n = screen.GetDeviceCaps(nIndex);
    return n > 0 ? n : 96;
}

// The line is one printer pixel wide, much finer than a screen pixel on a high-resolution printer.
// The old pen goes back before the local one is destroyed, since GDI can't delete a selected
// object.
void PenLine(CDC& dc, COLORREF cr, int x1, int y1, int x2, int y2)
{
    CPen pen(PS_SOLID, 1, cr);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(old);
}

void Band(CDC& dc, COLORREF cr, int l, int t, int r, int b)
{
    CRect rc(l, t, r, b);
    // Callers may pass the corners in either order; the foot cells' upward y can put the top below
    // the bottom.
    rc.NormalizeRect();
    dc.FillSolidRect(&rc, cr);
}

// A parallelogram of the screen's corners, each converted.
void Parallelogram(CDC& dc, COLORREF cr, const POINT (&screen)[4], const PrintScale& k)
{
    POINT pts[4];
    for (int i = 0; i < 4; ++i)
        pts[i] = {k.X(screen[i].x), k.Y(screen[i].y)};
    // The outline uses the fill colour, so the pen adds no visible edge.
    CPen pen(PS_SOLID, 1, cr);
    CBrush brush(cr);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Polygon(pts, 4);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

// Screen rectangle s (top above bottom once normalised); lines as thin
// parallelograms unless bLines.
void Diagonals(const GridTitleCell& cell, CDC& dc, const CRect& s, const PrintScale& k, bool bLines)
{
    // Runs from top left to bottom right. The four points follow the outline, both top corners and
    // then both bottom ones, so the long sides don't cross.
    if (cell.nWidth135 != 0) {
        if (bLines && cell.nWidth135 == 1) {
            PenLine(dc, cell.cr135, k.X(s.left), k.Y(s.top), k.X(s.right), k.Y(s.bottom));
        } else {
            const int w = cell.nWidth135;
            const POINT p[4] = {{s.left, s.top}, {s.left - w, s.top}, {s.right, s.bottom}, {s.right + w, s.bottom}};
            Parallelogram(dc, cell.cr135, p, k);
        }
    }
    // The other diagonal, top right to bottom left, is drawn second and covers the first where
    // they meet.
    if (cell.nWidth45 != 0) {
        if (bLines && cell.nWidth45 == 1) {
            PenLine(dc, cell.cr45, k.X(s.right), k.Y(s.top), k.X(s.left), k.Y(s.bottom));
        } else {
            const int w = cell.nWidth45;
            const POINT p[4] = {{s.right, s.top}, {s.right - w, s.top}, {s.left, s.bottom}, {s.left + w, s.bottom}};
            Parallelogram(dc, cell.cr45, p, k);
        }
    }
}

// Borders in the order left, right, top, bottom: width 1 a pen line on the
// edge (unless bBandRightBottom for those two sides), wider a band of w
// screen pixels inside the edge.
void Borders(const GridTitleCell& cell, CDC& dc, const CRect& s, const PrintScale& k, bool bBandRightBottom)
{
    const int L = k.X(s.left), T = k.Y(s.top), R = k.X(s.right), B = k.Y(s.bottom);
    if (cell.nWidthLeft == 1)
        PenLine(dc, cell.crLeft, L, T, L, B);
    else if (cell.nWidthLeft > 1)
        Band(dc, cell.crLeft, L, T, k.X(s.left + cell.nWidthLeft), B);
    if (cell.nWidthRight == 1 && !bBandRightBottom)
        PenLine(dc, cell.crRight, R, T, R, B);
    else if (cell.nWidthRight >= 1)
        Band(dc, cell.crRight, k.X(s.right - cell.nWidthRight), T, R, B);
    if (cell.nWidthTop == 1)
        PenLine(dc, cell.crTop, L, T, R, T);
    else if (cell.nWidthTop > 1)
        Band(dc, cell.crTop, L, T, R, k.Y(s.top + cell.nWidthTop));
    if (cell.nWidthBottom == 1 && !bBandRightBottom)
        PenLine(dc, cell.crBottom, L, B, R, B);
    else if (cell.nWidthBottom >= 1)
        Band(dc, cell.crBottom, L, k.Y(s.bottom - cell.nWidthBottom), R, B);
}

void Caption(const GridTitleCell& cell, CDC& dc, const CRect& s, const PrintScale& k, UINT nFormat)
{
    // The text area lies inside the borders, whatever their widths.
    CRect rt(k.X(s.left + cell.nWidthLeft), k.Y(s.top + cell.nWidthTop), k.X(s.right - cell.nWidthRight),
             k.Y(s.bottom - cell.nWidthBottom));
    rt.NormalizeRect();
    const LOGFONT lf = PrinterFont(cell.lfFont, k);
    CFont font;
    // If the font can't be created, the text is drawn in the font already selected, and oldFont
    // stays null so nothing is put back.
    CFont* oldFont = font.CreateFontIndirect(&lf) ? dc.SelectObject(&font) : nullptr;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(cell.crText);
    const std::string_view caption = CellText(cell.szCaption, sizeof cell.szCaption);
    // Only the text-format bits: the high bits place page cells.
    dc.DrawText(caption.data(), static_cast<int>(caption.size()), &rt, nFormat & 0x000FFFFFu);
    // Colour, mode and font are restored because the same DC goes on to serve other cells.
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    if (oldFont)
        dc.SelectObject(oldFont);
}

}  // namespace

PrintScale MakePrintScale(CDC& printerDC)
{
    PrintScale k;
    k.sx = ScreenLogPixels(LOGPIXELSX);
    k.sy = ScreenLogPixels(LOGPIXELSY);
    const int px = printerDC.GetDeviceCaps(LOGPIXELSX);
    const int py = printerDC.GetDeviceCaps(LOGPIXELSY);
    // Without a usable printer figure the screen's own is taken, which makes the scale 1:1.
    k.px = px > 0 ? px : k.sx;
    k.py = py > 0 ? py : k.sy;
    return k;
}

LOGFONT PrinterFont(const LOGFONT& lf, const PrintScale& k)
{
    LOGFONT out = lf;
    // The sign survives, so a height given as character height stays one: -16 becomes -100 from 96
    // to 600 dpi.
    out.lfHeight = k.Y(lf.lfHeight);
    return out;
}

// dx, in screen pixels, moves the cell to its place on the page before conversion.
void PrintTitleCell(const GridTitleCell& cell, CDC& dc, int dx, const CRect& rcClip, const PrintScale& k)
{
    CRect s(cell.rcCell);
    s.OffsetRect(-dx, 0);
    CRect fill(k.X(s.left), k.Y(s.top), k.X(s.right), k.Y(s.bottom));
    // Only the fill is cut. On a strip from 100 to 1000, a cell from 50 to 300 is filled from 100,
    // while its borders, diagonals and caption keep the full extent in s. A cell wholly outside
    // the strip draws nothing.
    if (fill.left < rcClip.left)
        fill.left = rcClip.left;
    if (fill.right < rcClip.left || rcClip.right < fill.left)
        return;
    if (fill.right > rcClip.right)
        fill.right = rcClip.right;
    Band(dc, cell.crBack, fill.left, fill.top, fill.right, fill.bottom);
    Diagonals(cell, dc, s, k, false);
    Borders(cell, dc, s, k, false);
    Caption(cell, dc, s, k, cell.dwAlign);
}

void PrintFootCell(const GridTitleCell& cell, CDC& dc, int dx, const CRect& rcClip, const PrintScale& k)
{
    // The band's bottom in screen pixels; the cell's y counts upward from it.
    const int base = k.ScreenY(rcClip.bottom);
    // With the band's bottom at 6000 on a 600 dpi printer and a 96 dpi screen, base is 960, and a
    // stored top of 30 lands at 930.
    CRect s(cell.rcCell.left - dx, base - cell.rcCell.top, cell.rcCell.right - dx, base - cell.rcCell.bottom);
    CRect fill(k.X(s.left), k.Y(s.top), k.X(s.right), k.Y(s.bottom));
    // Tested in printer pixels before clipping, so a cell without width or height draws neither
    // fill nor borders.
    if (fill.top == fill.bottom || fill.left == fill.right)
        return;
    if (fill.right > rcClip.right)
        fill.right = rcClip.right;
    if (fill.left > rcClip.right)
        return;
    if (fill.left < rcClip.left)
        fill.left = rcClip.left;
    if (fill.right < rcClip.left)
        return;
    Band(dc, cell.crBack, fill.left, fill.top, fill.right, fill.bottom);
    // Diagonals and Borders measure inward from top and bottom and need them in order; Band sorts
    // its own corners, so the fill could come first.
    s.NormalizeRect();
    Diagonals(cell, dc, s, k, true);
    Borders(cell, dc, s, k, true);
    Caption(cell, dc, s, k, cell.dwAlign | kFootTextFormat);
}

}  // namespace mx::grid

void CQuadrilleCtrl::PrintTitleCell(const GridTitleCell& cell, CDC* pDC, int dx, const CRect& rcClip) const
{
    // The scale is worked out from the DC on each call and nothing is kept between calls; a null
    // DC draws nothing.
    if (pDC)
        mx::grid::PrintTitleCell(cell, *pDC, dx, rcClip, mx::grid::MakePrintScale(*pDC));
}

void CQuadrilleCtrl::PrintFootCell(const GridTitleCell& cell, CDC* pDC, int dx, const CRect& rcClip) const
{
    if (pDC)
        mx::grid::PrintFootCell(cell, *pDC, dx, rcClip, mx::grid::MakePrintScale(*pDC));
}
