// The grid's geometry apart from painting: one pass over the column widths
// and the row count gives the data area, the scroll bars and their parts,
// and the first and last rows and columns on screen.
#include "GridLayout.h"

#include <algorithm>
#include <cstdint>

namespace {

// Turns the column widths, row count, text height and client rectangle into the geometry that
// painting and hit testing share. Compute resets the stored layout, corrects the model's scroll
// origin, decides on the horizontal and then the vertical scroll bar, scrolls back over empty
// space, and finally works out the last painted cells and the bar parts. Each step reads what the
// earlier ones wrote, so their order matters. DataCellRect, ButtonRect and HitPart only read the
// finished layout, so their answers describe the grid as of the latest Compute.
constexpr LONG kMinThumb = 8;

// Covers columns from up to but not including to; both ends are clamped to the existing columns,
// and an empty range gives 0.
LONG SumWidths(const CQuadrilleCtrl& grid, LONG from, LONG to)
{
    LONG w = 0;
    for (LONG c = std::max<LONG>(from, 0); c < std::min(to, grid.m_nColCount); ++c)
        w += CGridLayout::ColumnWidth(grid, c);
    return w;
}

// The product is formed in 64 bits, since pixels times track length can pass the range of a LONG.
// A zero or negative divisor gives 0.
LONG Scaled(int64_t a, int64_t b, int64_t d) { return d > 0 ? static_cast<LONG>(a * b / d) : 0; }

// The step-1 rules of the paint: no fixed part without rows or columns, the
// scroll origin never inside the fixed part.
void Normalise(CQuadrilleCtrl& g)
{
    if (g.m_nRowCount == 0) {
        g.m_nFixedRowCount = 0;
        g.m_nCurrentRow = 0;
    }
    if (g.m_nColCount == 0) {
        g.m_nFixedColCount = 0;
        g.m_nCurrentCol = 0;
    }
    // The fixed counts must be corrected first, because they are the lower limit for the scroll
    // origin here.
    g.m_nCurrentMinRow = std::max(g.m_nCurrentMinRow, g.m_nFixedRowCount);
    g.m_nCurrentMinCol = std::max(g.m_nCurrentMinCol, g.m_nFixedColCount);
}

// Rows end early: scroll back so that the last rows fill the data area.
void ScrollBackRows(CQuadrilleCtrl& g, const GridLayout& lay)
{
    // The product is 64-bit because a large row count times the row height would overflow a LONG.
    const int64_t nRemaining = static_cast<int64_t>(g.m_nRowCount - g.m_nCurrentMinRow) * lay.nRowHeight;
    if (nRemaining >= lay.rcData.Height())
        return;
    // With 100 rows of 20 pixels, a data height of 210 and the origin at row 95, 100 pixels
    // remain. Ten whole rows fit, so the origin goes back to row 90. If all rows fit, it goes to
    // the first unfixed row.
    const LONG nTop = lay.nVisibleRows < g.m_nRowCount ? g.m_nRowCount - lay.nVisibleRows : g.m_nFixedRowCount;
    g.m_nCurrentMinRow = std::max(nTop, g.m_nFixedRowCount);
}

// Columns end early: give the width left over back to the columns left of
// the origin, as many as fit whole.
void ScrollBackColumns(CQuadrilleCtrl& g, const GridLayout& lay)
{
    const LONG nDataWidth = lay.rcData.Width();
    LONG nSum = 0;
    for (LONG c = g.m_nCurrentMinCol; c < g.m_nColCount && nSum < nDataWidth; ++c)
        nSum += CGridLayout::ColumnWidth(g, c);
    // Nothing to give back when the columns from the origin fill the area, or when the origin
    // already stands at the first unfixed column.
    if (nSum >= nDataWidth || g.m_nCurrentMinCol <= g.m_nFixedColCount)
        return;
    const LONG nRest = nDataWidth - nSum;
    LONG nTotal = 0, nNewMin = g.m_nCurrentMinCol, c = g.m_nCurrentMinCol - 1;
    // With a data width of 300, columns of 100 and 200 used from the origin, 100 is left: one more
    // column fits and the next would make 200, so the origin moves back by one. Hidden columns
    // have width 0 and are passed over.
    for (; c >= g.m_nFixedColCount; --c) {
        const LONG w = CGridLayout::ColumnWidth(g, c);
        if (nTotal + w > nRest)
            break;
        nTotal += w;
        nNewMin = c;
    }
    g.m_nCurrentMinCol = c < g.m_nFixedColCount ? g.m_nFixedColCount : nNewMin;
}

// The bar starts beside the title's lower edge, so it runs along the fixed rows too, and ends
// where the data area ends.
void VerticalBar(const CQuadrilleCtrl& g, GridLayout& lay, const CRect& rcInset)
{
    const LONG s = lay.nScrollSize;
    const CRect bar(lay.rcData.right, rcInset.top, lay.rcData.right + s, lay.rcData.bottom);
    lay.rcHit[GRIDHIT_VBAR] = bar;
    CRect& up = lay.rcHit[GRIDHIT_UPARROW];
    CRect& down = lay.rcHit[GRIDHIT_DOWNARROW];
    // Too short for two square arrows: they share the height in halves, and the thumb and track
    // rectangles stay empty.
    if (bar.Height() < 2 * s) {
        const LONG mid = bar.top + bar.Height() / 2;
        up.SetRect(bar.left, bar.top, bar.right, mid);
        down.SetRect(bar.left, mid, bar.right, bar.bottom);
        return;
    }
    up.SetRect(bar.left, bar.top, bar.right, bar.top + s);
    down.SetRect(bar.left, bar.bottom - s, bar.right, bar.bottom);
    const LONG t = bar.Height() - 2 * s;
    const int64_t nScrollPixels = static_cast<int64_t>(g.m_nRowCount - g.m_nFixedRowCount) * lay.nRowHeight;
    // With a data height of 200, a track of 188 and 2000 scrollable pixels, the thumb is 200 * 188
    // / 2000 = 18. With 90 scroll steps the ratio is 170 / 90, about 1.89 pixels a row, so ten
    // rows down puts the thumb 18 pixels below the arrow.
    const LONG nThumb = std::max(kMinThumb, Scaled(lay.rcData.Height(), t, nScrollPixels));
    const LONG nSteps = g.m_nRowCount - lay.nVisibleRows - g.m_nFixedRowCount;
    lay.fThumbRatio = nSteps > 0 ? static_cast<float>(t - nThumb) / static_cast<float>(nSteps) : 0.0f;
    LONG nTop = up.bottom + static_cast<LONG>((g.m_nCurrentMinRow - g.m_nFixedRowCount) * lay.fThumbRatio);
    // Truncation could leave a gap at the end of the track, so at the last rows the thumb is set
    // directly against the down arrow.
    if (g.m_nCurrentMinRow + lay.nVisibleRows >= g.m_nRowCount)
        nTop = down.top - nThumb;
    LONG nBottom = nTop + nThumb;
    if (nBottom > down.top) {
        nBottom = down.top;
        nTop = nBottom - nThumb;
    }
    if (nTop < up.bottom)
        return;  // no room for a thumb: no thumb, no tracks
    lay.rcHit[GRIDHIT_VTHUMB].SetRect(bar.left, nTop, bar.right, nBottom);
    lay.rcHit[GRIDHIT_VTRACKUP].SetRect(bar.left, up.bottom, bar.right, nTop);
    lay.rcHit[GRIDHIT_VTRACKDOWN].SetRect(bar.left, nBottom, bar.right, down.top);
}

// Works in pixels of column width where the vertical bar counts rows, because columns differ in
// width.
void HorizontalBar(const CQuadrilleCtrl& g, GridLayout& lay, const CRect& rcInset)
{
    const LONG s = lay.nScrollSize;
    const CRect bar(rcInset.left, lay.rcData.bottom, lay.rcData.right, lay.rcData.bottom + s);
    lay.rcHit[GRIDHIT_HBAR] = bar;
    CRect& left = lay.rcHit[GRIDHIT_LEFTARROW];
    CRect& right = lay.rcHit[GRIDHIT_RIGHTARROW];
    left.SetRect(bar.left, bar.top, bar.left + s, bar.bottom);
    right.SetRect(bar.right - s, bar.top, bar.right, bar.bottom);
    const LONG nDataWidth = lay.rcData.Width();
    const LONG nFromMin = SumWidths(g, g.m_nCurrentMinCol, g.m_nColCount);
    LONG nScroll = SumWidths(g, g.m_nFixedColCount, g.m_nColCount);
    // Blank space after the last column counts as scrollable width, which keeps the thumb's end
    // position within the track.
    if (nFromMin < nDataWidth)
        nScroll += nDataWidth - nFromMin;
    const LONG t = bar.Width() - 2 * s;
    if (t <= 7 || nScroll <= 0)
        return;  // the painter fills the whole track
    // With a data width of 300, a track of 300 and 1000 scrollable pixels, the thumb is 90 wide;
    // 300 pixels of columns left of the origin put it 90 pixels after the left arrow.
    const LONG nThumb = std::max(kMinThumb, Scaled(nDataWidth, t, nScroll));
    LONG nLeft = left.right + Scaled(SumWidths(g, g.m_nFixedColCount, g.m_nCurrentMinCol), t, nScroll);
    if (nFromMin <= nDataWidth)
        nLeft = right.left - nThumb;
    LONG nRight = nLeft + nThumb;
    if (nRight > right.left) {
        nRight = right.left;
        nLeft = nRight - nThumb;
    }
    nLeft = std::max(nLeft, static_cast<LONG>(left.right));
    lay.rcHit[GRIDHIT_HTHUMB].SetRect(nLeft, bar.top, nRight, bar.bottom);
    lay.rcHit[GRIDHIT_HTRACKLEFT].SetRect(left.right, bar.top, nLeft, bar.bottom);
    lay.rcHit[GRIDHIT_HTRACKRIGHT].SetRect(nRight, bar.top, right.left, bar.bottom);
}

// Last column reached by the vertical grid lines (the first one past the
// data width ends them) and the last row painted.
void LastPainted(const CQuadrilleCtrl& g, GridLayout& lay)
{
    const LONG nDataWidth = lay.rcData.Width();
    LONG x = 0;
    // Starts one before the origin, so that loops up to the last column do nothing when no column
    // is visible.
    lay.nLastVisibleCol = g.m_nCurrentMinCol - 1;
    for (LONG c = g.m_nCurrentMinCol; c < g.m_nColCount; ++c) {
        const LONG w = CGridLayout::ColumnWidth(g, c);
        if (w == 0)
            continue;
        x += w;
        lay.nLastVisibleCol = c;
        // The test is strict: with columns of 100 and a data width of 200, the third column is
        // still counted, though its cell rectangle has no width.
        if (x > nDataWidth)
            break;
    }
    lay.nVisibleDataWidth = std::min(x, nDataWidth);
    const LONG nRows = std::max<LONG>(0, std::min(lay.nVisibleRows, g.m_nRowCount - g.m_nCurrentMinRow));
    // Counts whole rows only; with none, the last row is the origin minus one and row loops stay
    // empty.
    lay.nLastVisibleRow = g.m_nCurrentMinRow + nRows - 1;
    const int64_t nRowsHeight = static_cast<int64_t>(g.m_nRowCount - g.m_nCurrentMinRow) * lay.nRowHeight;
    lay.nVisibleDataHeight = static_cast<LONG>(std::min<int64_t>(std::max<int64_t>(nRowsHeight, 0), lay.rcData.Height()));
}

}  // namespace

LONG CGridLayout::ColumnWidth(const CQuadrilleCtrl& grid, LONG lCol)
{
    // The column count and the field array are checked separately, so a count larger than the
    // array reads nothing out of bounds.
    if (lCol < 0 || lCol >= grid.m_nColCount || static_cast<size_t>(lCol) >= grid.m_fields.size())
        return 0;
    const GridField& f = grid.m_fields[static_cast<size_t>(lCol)];
    return (f.dwFlags & GF_HIDDEN) ? 0 : std::max<LONG>(f.nWidth, 0);
}

LONG CGridLayout::SystemScrollSize() { return GetSystemMetrics(SM_CXHTHUMB); }

void CGridLayout::Compute(CQuadrilleCtrl& g, const CRect& rcClient, LONG nTextHeight, LONG nScrollSize)
{
    GridLayout& lay = g.m_layout;
    const LONG nTitle = lay.nTitleHeight;
    // The title height and the button state are inputs from outside this pass and must survive the
    // reset; the remaining fields start from their defaults.
    const GridLayout keep = lay;
    lay = GridLayout{};
    lay.nTitleHeight = nTitle;
    lay.nButtonRow = keep.nButtonRow;
    lay.nButtonCol = keep.nButtonCol;
    lay.nButtonKind = keep.nButtonKind;
    lay.bButtonPressed = keep.bButtonPressed;
    lay.bPainted = TRUE;
    lay.rcClient = rcClient;
    lay.nTextHeight = nTextHeight;
    // At least 1, because the row height is a divisor below and the row distance may be negative.
    lay.nRowHeight = std::max<LONG>(1, nTextHeight + g.m_nRowDistance);
    lay.nScrollSize = std::max<LONG>(0, nScrollSize);
    lay.nBorder = g.m_bBorder3D ? 2 : 0;
    lay.nFootHeight = g.GetGridTitleEditable() ? std::max<LONG>(0, g.GetReportHeight(true)) : 0;
    lay.rcBody = rcClient;
    lay.rcBody.top += nTitle;
    lay.rcBody.bottom -= lay.nFootHeight;
    CRect rcInset = lay.rcBody;
    rcInset.DeflateRect(lay.nBorder, lay.nBorder);

    Normalise(g);
    const LONG s = lay.nScrollSize;
    const LONG nRowH = lay.nRowHeight;
    CRect& d = lay.rcData;
    d.left = rcInset.left + SumWidths(g, 0, g.m_nFixedColCount);
    d.top = rcClient.top + nTitle + nRowH * g.m_nFixedRowCount + lay.nBorder;
    d.right = rcInset.right;
    d.bottom = rcInset.bottom;
    // Room for a vertical bar is reserved before it is known to be needed: an inner width of 300
    // with 290 of columns and a bar size of 16 gives 306, so the horizontal bar appears.
    if (rcInset.Width() < SumWidths(g, 0, g.m_nColCount) + s) {
        lay.bHScroll = TRUE;
        d.bottom -= s;
    } else {
        g.m_nCurrentMinCol = g.m_nFixedColCount;
    }
    // Decided second, because a horizontal bar has already taken its height from the data area.
    if (static_cast<int64_t>(nRowH) * g.m_nFixedRowCount + d.Height() < static_cast<int64_t>(nRowH) * g.m_nRowCount) {
        lay.bVScroll = TRUE;
        d.right -= s;
    } else {
        g.m_nCurrentMinRow = g.m_nFixedRowCount;
    }
    // A tiny client area could turn the rectangle inside out; clamping keeps the width and height
    // from going negative before they are used.
    d.right = std::max(d.right, d.left);
    d.bottom = std::max(d.bottom, d.top);
    lay.nVisibleRows = d.Height() / nRowH;

    // Scrolling back needs the visible row count, and everything after it needs the final origin.
    ScrollBackRows(g, lay);
    ScrollBackColumns(g, lay);
    LastPainted(g, lay);

    if (lay.bVScroll && g.m_nFixedRowCount != g.m_nRowCount)
        VerticalBar(g, lay, rcInset);
    if (lay.bHScroll && g.m_nFixedColCount != g.m_nColCount)
        HorizontalBar(g, lay, rcInset);
    if (lay.bHScroll && lay.bVScroll)
        lay.rcSizeGrip.SetRect(rcInset.right - s, rcInset.bottom - s, rcInset.right, rcInset.bottom);
}

// Fixed cells also come back empty, since the scroll origin is never inside the fixed part.
CRect CGridLayout::DataCellRect(const CQuadrilleCtrl& g, LONG lRow, LONG lCol)
{
    const GridLayout& lay = g.m_layout;
    if (lRow < g.m_nCurrentMinRow || lRow > lay.nLastVisibleRow || lCol < g.m_nCurrentMinCol || lCol > lay.nLastVisibleCol ||
        ColumnWidth(g, lCol) == 0)
        return CRect(0, 0, 0, 0);
    const LONG nLeft = lay.rcData.left + SumWidths(g, g.m_nCurrentMinCol, lCol);
    const LONG nTop = lay.rcData.top + (lRow - g.m_nCurrentMinRow) * lay.nRowHeight;
    return CRect(nLeft, nTop, std::min(nLeft + ColumnWidth(g, lCol), static_cast<LONG>(lay.rcData.right)),
                 nTop + lay.nRowHeight);
}

CRect CGridLayout::ButtonRect(const CQuadrilleCtrl& g, LONG lRow, LONG lCol, LONG* pnKind)
{
    const SHORT nType = g.GetFieldType(lCol);
    const LONG nKind = nType == DATATYPE_ENUM ? 0 : (nType == DATATYPE_FONT || nType == DATATYPE_COLOR) ? 1
                                                                                                        : -1;
    CRect rc = DataCellRect(g, lRow, lCol);
    // pnKind is left untouched on this path, so the caller has to preset it.
    if (nKind < 0 || rc.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    if (pnKind)
        *pnKind = nKind;
    // The cell as the paint sees it: one pixel in at the left and top.
    rc.DeflateRect(1, 1, 0, 0);
    // For a cell ending at 150 and a row height of 20, the button spans 129 to 150.
    CRect button(rc.right - (g.m_layout.nRowHeight + 1), rc.top, rc.right, rc.bottom);
    button.IntersectRect(button, g.m_layout.rcData);
    return button;
}

int CGridLayout::HitPart(const GridLayout& lay, CPoint pt)
{
    static const int order[] = {GRIDHIT_VTHUMB, GRIDHIT_HTHUMB, GRIDHIT_VTRACKUP, GRIDHIT_VTRACKDOWN,
                                GRIDHIT_HTRACKLEFT, GRIDHIT_HTRACKRIGHT, GRIDHIT_UPARROW, GRIDHIT_DOWNARROW,
                                GRIDHIT_LEFTARROW, GRIDHIT_RIGHTARROW, GRIDHIT_VBAR, GRIDHIT_HBAR};
    // Parts that were not laid out have empty rectangles, which contain no point, so they need no
    // test of their own.
    for (int part : order)
        if (lay.rcHit[part].PtInRect(pt))
            return part;
    return -1;
}
