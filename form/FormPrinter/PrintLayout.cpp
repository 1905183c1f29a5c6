// The layout arithmetic of the form printer: n-up counts and pages,
// separate-mode tiles, the forms of a page and the steps of a run.
#include "PrintLayout.h"

#include <algorithm>
#include <cstdlib>

#include "DC.h"
#include "MxMulDiv.h"
#include "MxWinGdi.h"

namespace mx::fprint {

namespace {

// Computes pages in tenths of a millimetre, with no window or printer involved except the display
// context that OfDisplay reads. One of the two layouts is computed first; the page functions then
// turn its result and a page number into a tile, a number of forms or a number of steps. A layout
// has at least one column, row and page, so callers can divide by PerPage and a page range from 1
// is not empty.
LONG CeilDiv(LONG a, LONG b) { return b > 0 ? (a + b - 1) / b : 1; }

}  // namespace

CFormPrintLayout LayOutNup(const CFormPrintSettings& s, LONG W, LONG H, LONG w, LONG h, LONG nCount)
{
    CFormPrintLayout l;
    if (w <= 0 || h <= 0) {
        l.bNoForm = TRUE;
        return l;
    }
    LONG usableW = W - s.nMarginLeft - s.nMarginRight;
    LONG usableH = H - s.nMarginTop - s.nMarginBottom;
    if (s.bPageLine) {
        if (s.bAlignLeft)
            usableW -= s.nPageLineWidth;
        else
            usableH -= s.nPageLineWidth;
    }
    // A place is charged its spacing as well, whether or not separator lines are drawn. Forms 1000
    // wide on 2100 usable give 2 columns with a spacing of 50 (2100 / 1050) but 1 with 60. At 2
    // columns and 3 rows, 14 forms need 14 / 6 = 2 full pages and one more.
    l.nCols = std::max<LONG>(1, usableW / (s.nSepLineWidth + w));
    l.nRows = std::max<LONG>(1, usableH / (s.nSepLineWidth + h));
    // A run of no forms still has its one page: a range of 1 to 0 pages would
    // offer nothing to print or show.
    const LONG per = l.PerPage();
    l.nPageCount = std::max<LONG>(1, nCount / per + (nCount % per ? 1 : 0));
    l.nPagesAcross = 1;
    l.nLastPage = l.nPageCount;
    return l;
}

CFormPrintLayout LayOutSeparate(const CFormPrintSettings& s, LONG W, LONG H, LONG w, LONG h)
{
    CFormPrintLayout l;
    if (w <= 0 || h <= 0) {
        l.bNoForm = TRUE;
        return l;
    }
    l.x0 = s.nMarginLeft;
    l.y0 = s.nMarginTop;
    if (s.bPageLine) {
        LONG& edge = s.bAlignLeft ? l.x0 : l.y0;
        edge += s.nPageLineWidth;
        if (s.bSepLine)
            edge += s.nSepLineWidth;
    }
    // An origin of 100 and a width of 4000 on pages 2100 wide make CeilDiv(4100, 2100) = 2 pages
    // across. The right and bottom margins take no part.
    l.nPagesAcross = static_cast<int>(std::max<LONG>(1, CeilDiv(l.x0 + w, W)));
    l.nPageCount = static_cast<int>(std::max<LONG>(1, CeilDiv(l.y0 + h, H)));
    l.nCols = l.nPagesAcross;
    l.nRows = l.nPageCount;
    l.nLastPage = l.nPagesAcross * l.nPageCount;
    return l;
}

// Pages run left to right, then down. With 3 across, page 4 is column 1, row 2, and page 6, whose
// remainder is 0, is column 3, row 2.
void TileOfPage(const CFormPrintLayout& l, int nPage, int* pCol, int* pRow)
{
    const int across = std::max(1, l.nPagesAcross);
    if (l.nLastPage <= 1) {
        *pCol = *pRow = 1;
        return;
    }
    *pCol = nPage % across == 0 ? across : nPage % across;
    *pRow = nPage / across + (nPage % across ? 1 : 0);
}

int FormsOnPage(const CFormPrintLayout& l, int nPage, LONG nCount)
{
    const int per = l.PerPage();
    if (nPage < l.nLastPage)
        return per;
    // With 6 places and 14 forms, page 3 has 14 - 12 = 2 left. Nothing left, as in a run of no
    // forms, also answers a full page, so callers must stop on a missing form themselves.
    const LONG left = nCount - static_cast<LONG>(per) * (nPage - 1);
    return left > 0 && left < per ? static_cast<int>(left) : per;
}

int RunSteps(const CFormPrintLayout& l, BOOL bSeparate, int nFrom, int nTo, LONG nCount)
{
    if (nTo < nFrom)
        return 0;
    if (bSeparate)
        return nTo - nFrom + 1;
    int n = 0;
    for (int p = nFrom; p <= nTo; ++p)
        n += FormsOnPage(l, p, nCount);
    return n;
}

// The vertical extents differ in sign because MM_LOMETRIC counts upwards, and here just their
// sizes are wanted. With the defaults 254 tenths become 96 pixels.
LONG CLoMetricScale::ToPixX(LONG lo) const { return MulDiv(lo, std::abs(vpX), std::abs(winX)); }
LONG CLoMetricScale::ToPixY(LONG lo) const { return MulDiv(lo, std::abs(vpY), std::abs(winY)); }
LONG CLoMetricScale::ToLoX(LONG px) const { return MulDiv(px, std::abs(winX), std::abs(vpX)); }
LONG CLoMetricScale::ToLoY(LONG px) const { return MulDiv(px, std::abs(winY), std::abs(vpY)); }

CLoMetricScale CLoMetricScale::OfDisplay()
{
    CLoMetricScale s;
    CClientDC dc(nullptr);
    dc.SetMapMode(MM_LOMETRIC);
    const CSize vp = dc.GetViewportExt();
    const CSize win = dc.GetWindowExt();
    // The defaults stay unless all four extents are usable, because each of them serves as a
    // divisor above.
    if (vp.cx && vp.cy && win.cx && win.cy) {
        s.vpX = vp.cx, s.vpY = vp.cy;
        s.winX = win.cx, s.winY = win.cy;
    }
    dc.SetMapMode(MM_TEXT);
    return s;
}

}  // namespace mx::fprint
