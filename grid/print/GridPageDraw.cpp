// Drawing one page of a printed grid on the preview (screen pixels times the
// preview scale) or on a printer page (screen pixels converted with the two
// resolutions): paper and margins, page head and foot cells, frame, title
// band, data rows with their lines and cell contents, and the grid foot.
#include <algorithm>
#include <cstring>
#include <ctime>

#include "GridPrintView.h"
#include "MxMulDiv.h"
#include "QuadrilleCtrl.h"
#include "QuadrilleReport.h"
#include "ReportAlign.h"
#include "ReportCellPrint.h"
#include "TitlePaint.h"

namespace {

using mx::grid::PageSettings;
using mx::grid::PageState;
using mx::grid::ReportBandId;

// Lengths of one target: screen pixels (S) and 0.1 mm (Mm) in target pixels.
struct Target
{
    bool printer = false;
    float r = 1.0f;          // preview scale
    mx::grid::PrintScale k;  // printer conversion
    // Fractions are cut off on the preview: 15 at scale 0.5 gives 7. Heights go through here as
    // well as widths, so on the printer both are converted by k.X.
    int S(int v) const { return printer ? k.X(v) : static_cast<int>(static_cast<float>(v) * r); }
    // An inch has 254 tenths of a millimetre, so v times the resolution over 254 gives pixels: 100
    // (10 mm) is 236 at 600 dpi. The preview converts with the screen resolution first and then
    // scales: 38 at 96 dpi, 19 at scale 0.5.
    int MmX(int v) const { return printer ? MulDiv(v, k.px, 254) : static_cast<int>(static_cast<float>(MulDiv(v, k.sx, 254)) * r); }
    int MmY(int v) const { return printer ? MulDiv(v, k.py, 254) : static_cast<int>(static_cast<float>(MulDiv(v, k.sy, 254)) * r); }
};

// Draws one page and is then dropped: it keeps references to the grid, settings, page state,
// target and row heights, so these must outlive the Draw call. Draw settles the page's geometry
// and hands each band its place; Rows calls Cell for the contents.
class CPageDrawer
{
public:
    CPageDrawer(CQuadrilleCtrl& g, CDC& dc, const PageSettings& s, const PageState& st, const Target& t, LONG nPage,
                LONG nPages, const std::vector<LONG>& heights)
        : g(g), dc(dc), s(s), st(st), t(t), nPage(nPage), nPages(nPages), heights(heights)
    {
    }
    void Draw(const CRect& rcPage);

private:
    void PageCells(const CRect& rcPage, const CRect& rcContent, bool bHead);
    void Frame(CRect& rc);
    void TitleBand(int th);
    void Rows(int top, int bodyH, int width);
    void Cell(LONG row, LONG col, const CRect& rc, bool bFirstRow, bool bLastCol, const CRect& rcBody);
    void FootBand(int top, int width);
    // On the preview nPageColsWidth already holds scaled pixels, unlike nFixedWidth, so only the
    // printer converts it. Passing it through S would scale the preview columns twice.
    int ColsWidth() const { return t.printer ? t.k.X(st.nPageColsWidth) : st.nPageColsWidth; }

    CQuadrilleCtrl& g;
    CDC& dc;
    const PageSettings& s;
    const PageState& st;
    const Target& t;
    LONG nPage, nPages;
    const std::vector<LONG>& heights;
};

void CPageDrawer::Draw(const CRect& rcPage)
{
    CRect rc = rcPage;
    // Only the preview paints its paper white; a printer page is left as it is.
    if (!t.printer)
        dc.FillSolidRect(&rcPage, RGB(255, 255, 255));
    rc.left += t.MmX(s.nMarginLeft);
    rc.right -= t.MmX(s.nMarginRight);
    rc.top += t.MmY(s.nMarginTop);
    rc.bottom -= t.MmY(s.nMarginBottom);
    // Page cells are placed before Frame runs, because Frame shrinks rc. They hang on the margin
    // rectangle, outside the frame.
    PageCells(rcPage, rc, true);
    PageCells(rcPage, rc, false);
    Frame(rc);
    const int fixedW = t.S(st.nFixedWidth);
    // Centring uses the width left inside the frame: 700 pixels with a fixed part of 100 and
    // columns of 400 give an offset of 100.
    const int offset = s.bCenter ? (rc.Width() - fixedW - ColsWidth()) / 2 : 0;
    const int saved = dc.SaveDC();
    // From here the title, rows and foot count from 0,0 at the grid's top left corner. RestoreDC
    // below takes the shift back, so the caller's DC keeps its own origin.
    dc.OffsetViewportOrg(rc.left + offset, rc.top);
    const int th = t.S(s.nTitleHeight);
    TitleBand(th);
    int bodyH = t.S(st.nDataHeight);
    Rows(th, bodyH, fixedW + ColsWidth());
    FootBand(th + bodyH, rc.Width());
    dc.RestoreDC(saved);
}

// Page head cells hang above the content's top edge, page foot cells below
// its bottom edge; the stored cell is drawn from a copy, so it never changes.
void CPageDrawer::PageCells(const CRect& rcPage, const CRect& rcContent, bool bHead)
{
    const mx::grid::CReportBand& band = g.Report().cells.Band(bHead ? ReportBandId::PageHead : ReportBandId::PageFoot);
    // Taken once per band, so all its cells are given the same moment.
    const std::time_t now = std::time(nullptr);
    for (int i = 0; i < band.GetCount(); ++i) {
        GridTitleCell cell = *band.GetAt(i);
        const std::string text = mx::grid::PageCellText(mx::grid::CellText(cell.szCaption, sizeof cell.szCaption),
                                                        cell.dwAlign, nPage, nPages, now);
        mx::grid::CopyCellText(cell.szCaption, sizeof cell.szCaption, text);
        if (t.printer) {
            // PrintTitleCell converts from screen pixels itself, so the content's edges are first
            // turned back into screen pixels and the cell is placed at scale 1.
            const int L = t.k.ScreenX(rcContent.left), R = t.k.ScreenX(rcContent.right);
            const int line = t.k.ScreenY(bHead ? rcContent.top : rcContent.bottom);
            cell.rcCell = mx::grid::PlacePageCell(band.GetAt(i)->rcCell, cell.dwAlign, L, R, line, bHead, 1.0f);
            // Printed cells are held to their margin strip over the full paper width: head cells
            // end at the content's top edge, foot cells begin at its bottom edge.
            const CRect clip = bHead ? CRect(rcPage.left, rcPage.top, rcPage.right, rcContent.top)
                                     : CRect(rcPage.left, rcContent.bottom, rcPage.right, rcPage.bottom);
            mx::grid::PrintTitleCell(cell, dc, 0, clip, t.k);
        } else {
            cell.rcCell = mx::grid::PlacePageCell(band.GetAt(i)->rcCell, cell.dwAlign, rcContent.left, rcContent.right,
                                                  bHead ? rcContent.top : rcContent.bottom, bHead, t.r);
            if (t.r != 1.0f) {
                ++cell.rcCell.top;
                ++cell.rcCell.bottom;
            }
            mx::grid::DrawTitleCell(cell, dc, 0, t.r, true, nullptr, 0);
        }
    }
}

// Paints the chosen sides inside rc and moves each painted edge inwards, so later sides don't
// overlap earlier ones and the caller is left with the inner area.
void CPageDrawer::Frame(CRect& rc)
{
    if (s.nFrameWidth == 0)
        return;
    // The width is in 0.1 mm, and the horizontal resolution serves all four sides: 5 gives 12
    // pixels at 600 dpi. The preview scales before converting, so 5 at scale 0.5 becomes 2 and
    // then 1 pixel at 96 dpi.
    int b = t.printer ? MulDiv(s.nFrameWidth, t.k.px, 254)
                      : MulDiv(static_cast<int>(static_cast<float>(s.nFrameWidth) * t.r), t.k.sx, 254);
    // A thin frame can round to 0 on a small preview; one pixel keeps it visible.
    b = std::max(b, 1);
    const COLORREF cr = g.m_crPrintFrameColor;
    if (s.bFrameLeft) {
        dc.FillSolidRect(rc.left, rc.top, b, rc.Height(), cr);
        rc.left += b;
    }
    if (s.bFrameTop) {
        dc.FillSolidRect(rc.left, rc.top, rc.Width(), b, cr);
        rc.top += b;
    }
    if (s.bFrameRight) {
        dc.FillSolidRect(rc.right - b, rc.top, b, rc.Height(), cr);
        rc.right -= b;
    }
    if (s.bFrameBottom) {
        dc.FillSolidRect(rc.left, rc.bottom - b, rc.Width(), b, cr);
        rc.bottom -= b;
    }
}

// Title cells in two passes: the fixed part at their own place, then the
// cells over the page's columns shifted to follow the fixed part. Cells with
// the fixed bit stay unshifted on both targets.
void CPageDrawer::TitleBand(int th)
{
    const mx::grid::CReportBand& title = g.Report().cells.Band(ReportBandId::Title);
    const int fixedW = t.S(st.nFixedWidth);
    // Title cells lie in the coordinates of the whole grid, in screen pixels. With a fixed part of
    // 100 and page columns starting at 600 the shift is 500, so a cell at 620 belongs at 120.
    const int shift = st.nPageColsX - st.nFixedWidth;
    // Cell rectangles are unscaled, so the preview's column width is divided by the scale before
    // the comparison: 300 at 0.5 stands for 600.
    const LONG pageRight = st.nPageColsX + (t.printer || st.fRatio == 1.0f ? st.nPageColsWidth : static_cast<LONG>(static_cast<float>(st.nPageColsWidth) / st.fRatio));
    auto drawCell = [&](const GridTitleCell& c, int dx, const CRect& clip) {
        // IntersectClipRect can only narrow the clip. Without the restore after each cell, the
        // fixed clip and the page clip, which share no pixels, would leave nothing to draw on.
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(&clip);
        if (t.printer)
            mx::grid::PrintTitleCell(c, dc, dx, clip, t.k);
        else
            mx::grid::DrawTitleCell(c, dc, dx, t.r, true, nullptr, 0);
        dc.RestoreDC(saved);
    };
    const CRect fixedClip(0, 0, fixedW, th);
    const CRect pageClip(fixedW, 0, fixedW + ColsWidth(), th);
    for (int i = 0; i < title.GetCount(); ++i) {
        const GridTitleCell& c = *title.GetAt(i);
        if (c.rcCell.right <= st.nFixedWidth && st.nFixedWidth > 0)
            drawCell(c, 0, fixedClip);
    }
    for (int i = 0; i < title.GetCount(); ++i) {
        const GridTitleCell& c = *title.GetAt(i);
        const bool bFixed = (c.dwAlign & RPT_ALIGN_CELL_FIXED) != 0;
        // Fixed cells ending within the fixed width belong to the first pass, so only those
        // reaching beyond it are drawn here.
        if (bFixed) {
            if (c.rcCell.right > st.nFixedWidth)
                drawCell(c, 0, pageClip);
            continue;
        }
        // Touching an edge is no overlap. With page columns from 600 to 900, a cell from 500 to
        // 600 is skipped, while one from 550 to 650 is drawn and cut by the clip.
        if (c.rcCell.left < pageRight && c.rcCell.right > st.nPageColsX) {
            drawCell(c, shift, pageClip);
            if (t.printer)
                continue;
            // Preview lines where the page cuts a cell without a border there.
            if (c.rcCell.left == st.nPageColsX && c.nWidthLeft == 0)
                dc.FillSolidRect(fixedW, t.S(c.rcCell.top), 1, t.S(c.rcCell.bottom - c.rcCell.top), c.crLeft);
            if (c.rcCell.right == pageRight && c.nWidthRight == 1)
                dc.FillSolidRect(fixedW + ColsWidth() - 1, t.S(c.rcCell.top), 1, t.S(c.rcCell.bottom - c.rcCell.top),
                                 c.crRight);
        }
    }
}

// Draws rows nFirstRow to nLastRow inclusive, each with its cells and bottom line, then the top
// line and the column lines over the full body height. Everything it selects into the DC is put
// back at the end.
void CPageDrawer::Rows(int top, int bodyH, int width)
{
    // Font and pen of the body.
    CFont* pStock = g.SelectStockFont(&dc);
    // The grid's font is selected only to read its description; the body uses a scaled copy of it.
    LOGFONT lf{};
    if (CFont* cur = dc.GetCurrentFont())
        cur->GetLogFont(&lf);
    if (pStock)
        dc.SelectObject(pStock);
    // The sign of the height survives scaling: -12 at 96 dpi becomes -75 at 600 dpi.
    lf.lfHeight = t.printer ? MulDiv(lf.lfHeight, t.k.px, t.k.sy) : static_cast<LONG>(static_cast<float>(lf.lfHeight) * t.r);
    CFont font;
    CFont* oldFont = font.CreateFontIndirect(&lf) ? dc.SelectObject(&font) : nullptr;
    const LONG type = g.m_nGridLineType;
    // With line type PS_NULL the lines are still drawn, in the grid's background colour, so the
    // cell layout is the same with and without visible lines.
    CPen pen(type == PS_NULL ? PS_SOLID : static_cast<int>(type), 1, type == PS_NULL ? g.m_crGridBackColor : g.m_crGridLineColor);
    CPen* oldPen = dc.SelectObject(&pen);
    const int oldMode = dc.SetBkMode(TRANSPARENT);

    const CRect rcBody(0, top, width, top + bodyH);
    // Saved after font, pen and background mode are set, so the restore below drops only the clip
    // and leaves those three in use.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&rcBody);
    // Column edges: the fixed columns, then the page's columns.
    std::vector<int> xs;
    // cols and xs run in parallel, and xs gets one closing entry more, so column i spans xs[i] to
    // xs[i + 1]. Widths 50, 80 and 70 at scale 1 give 0, 50, 130, 200.
    std::vector<LONG> cols;
    int x = 0;
    for (LONG c = 0; c < s.nFixedColCount; ++c) {
        cols.push_back(c);
        xs.push_back(x);
        x += t.S(s.colWidths[c]);
    }
    const int fixedRight = x;
    for (LONG c = st.nFirstCol; c < st.nEndCol; ++c) {
        cols.push_back(c);
        xs.push_back(x);
        x += t.S(s.colWidths[c]);
    }
    xs.push_back(x);

    const bool bFixedLines = s.nLinesPerPage > 0;
    const LONG lastRow = st.nLastRow;
    LONG k = 0;  // running bottom in screen pixels
    for (LONG row = st.nFirstRow; row <= lastRow; ++row) {
        int y0, y1;
        if (bFixedLines) {
            // With a fixed number of lines, every row takes the same scaled height, whatever the
            // heights list says.
            y0 = top + (row - st.nFirstRow) * t.S(s.nRowHeight);
            y1 = top + (row - st.nFirstRow + 1) * t.S(s.nRowHeight);
        } else {
            // Rows past the end of the heights list take the standard height.
            const LONG h = row < static_cast<LONG>(heights.size()) ? heights[row] : s.nRowHeight;
            // For a row continued from the page before, nCarried is the bottom of its remaining
            // part. With height 100 and 40 carried it spans -60 to 40, the clip hides what lies
            // above the body, and the next row starts at 40.
            k = (row == st.nFirstRow && st.nCarried != 0) ? st.nCarried : k + h;
            // Scaling the running sum instead of each height makes a row's top equal the bottom of
            // the row before, so rounding opens no gaps.
            y0 = top + t.S(k - h);
            y1 = top + t.S(k);
        }
        // Leaves the pixel row of the body's top line free. Cell therefore skips its own top inset
        // for this row on the preview.
        if (row == st.nFirstRow)
            ++y0;
        for (size_t i = 0; i < cols.size(); ++i) {
            const CRect rc(xs[i], y0, xs[i + 1], y1);
            // The page's row range may run past the grid's last row; such rows become white cells
            // with lines, and Cell is not called with a row beyond the data.
            if (row < g.m_nRowCount)
                Cell(row, cols[i], rc, row == st.nFirstRow, i + 1 == cols.size(), rcBody);
            else
                dc.FillSolidRect(rc.left + 1, rc.top + 1, rc.Width() - 1, rc.Height() - 1, RGB(255, 255, 255));
        }
        // The row's bottom line.
        if (s.nFixedColCount > 0) {
            // Drawn after the row's cells, so their backgrounds can't cover it.
            dc.MoveTo(0, y1);
            dc.LineTo(fixedRight, y1);
        }
        dc.MoveTo(fixedRight, y1);
        dc.LineTo(x, y1);
    }
    // The clip must go before the column lines: the last one stands at x, which can be just
    // outside the clip's right edge.
    dc.RestoreDC(saved);
    dc.MoveTo(0, top);
    dc.LineTo(x, top);
    for (size_t i = 0; i < xs.size(); ++i) {
        // On the preview the last column line moves one pixel in, to stay within the body. Cell
        // matches this by ending the last column's background a pixel earlier.
        int lx = xs[i];
        if (!t.printer && i + 1 == xs.size() && i > 0)
            --lx;
        dc.MoveTo(lx, top);
        dc.LineTo(lx, top + bodyH);
    }
    dc.SetBkMode(oldMode);
    // Pen and font are locals and must leave the DC before their destructors delete them.
    dc.SelectObject(oldPen);
    if (oldFont)
        dc.SelectObject(oldFont);
}

// Fills the background first, then draws the value by field type. A cell without a value keeps its
// background; a row without a GridRow gets no fill and uses the grid's text colour.
void CPageDrawer::Cell(LONG row, LONG col, const CRect& rc, bool bFirstRow, bool bLastCol, const CRect& rcBody)
{
    COLORREF crText = g.m_crTextColor;
    if (row < static_cast<LONG>(g.m_rows.size())) {
        const GridRow& r = g.m_rows[row];
        CRect in = rc;
        if (t.printer) {
            // The inset keeps the fill off the grid lines around the cell.
            in.DeflateRect(2, 2, 1, 1);
        } else {
            in.left += 1;
            if (!bFirstRow)
                in.top += 1;
            if (bLastCol)
                in.right -= 1;
        }
        in.IntersectRect(&in, &rcBody);
        if (!in.IsRectEmpty())
            dc.FillSolidRect(&in, r.crRowBack);
        crText = r.crRowText;
    }
    // Cells are stored row by row: with 5 columns, row 2 and column 3 give index 13.
    const char* raw = g.m_ppCells ? g.m_ppCells[col + row * g.m_nColCount] : nullptr;
    if (!raw)
        return;
    const GridField& f = g.m_fields[col];
    // Text fields wrap from the top left. The types below switch to one vertically centred line,
    // numbers and dates to the right, blobs and pictures to the centre.
    UINT fmt = DT_WORDBREAK | DT_EXPANDTABS | DT_EDITCONTROL | DT_TABSTOP;
    switch (f.nType) {
    case DATATYPE_INT:
    case DATATYPE_FLOAT:
    case DATATYPE_DATE:
    case DATATYPE_CURRENCY: fmt |= DT_SINGLELINE | DT_VCENTER | DT_RIGHT; break;
    case DATATYPE_BLOB:
    case DATATYPE_PIC: fmt |= DT_SINGLELINE | DT_VCENTER | DT_CENTER; break;
    default: break;
    }
    // The field's own alignment overrides the type's horizontal one only: 2 centres a number that
    // would stand right but keeps it on one centred line. 0 leaves the type's choice.
    switch ((f.dwFlags & GF_ALIGN) >> 10) {
    case 1: fmt = (fmt & ~(DT_CENTER | DT_RIGHT)) | DT_LEFT; break;
    case 2: fmt = (fmt & ~(DT_CENTER | DT_RIGHT)) | DT_CENTER; break;
    case 3: fmt = (fmt & ~(DT_CENTER | DT_RIGHT)) | DT_RIGHT; break;
    default: break;
    }
    const int margin = t.printer ? t.k.X(1) : 1;
    DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), 4, margin, margin, 0};
    const COLORREF oldColor = dc.SetTextColor(crText);
    // String and rectangle are taken by value, since DrawTextEx wants a writable buffer and may
    // change the rectangle.
    auto text = [&](CString s, CRect r) { dc.DrawTextEx(s.GetBuffer(), s.GetLength(), &r, fmt, &params); };
    CRect r = rc;
    switch (f.nType) {
    case DATATYPE_BOOL:
        // An empty value draws nothing, "0" the false image and any other text the true one.
        if (*raw) {
            HICON icon = std::strcmp(raw, "0") == 0 ? g.m_hIconFalse : g.m_hIconTrue;
            if (icon) {
                CDC mem;
                mem.CreateCompatibleDC(&dc);
                // Both image members are used as bitmap handles despite their type, and 16 by 16
                // pixels are read from them.
                CBitmap* pOld = mem.SelectObject(CBitmap::FromHandle(reinterpret_cast<HBITMAP>(icon)));
                const int size = t.S(16);
                dc.StretchBlt(rc.left + (t.printer ? 3 : 2), rc.top + (rc.Height() - size) / 2, size, size, &mem, 0, 0,
                              16, 16, SRCCOPY);
                mem.SelectObject(pOld);
            }
        }
        break;
    case DATATYPE_BLOB: text(g.m_strBlobText, r); break;
    case DATATYPE_PIC: {
        bool drawn = false;
        if (g.m_bPrintPic && g.m_pPrintPictures) {
            // The block starts with a 4-byte length followed by the image file. It is this
            // function's to free.
            if (HGLOBAL block = g.m_pPrintPictures->GetPictureBlock(row, col)) {
                const SIZE_T n = GlobalSize(block);
                const auto* p = static_cast<const BYTE*>(GlobalLock(block));
                DWORD len = 0;
                if (p && n >= 4)
                    std::memcpy(&len, p, 4);
                CPictureData pic;
                // A block under 4 bytes leaves len at 0 and fails the second test, so n - 4 is not
                // reached and can't wrap. More than 16 image bytes also keep the signature reads
                // below inside the block.
                if (p && len > 16 && len <= n - 4) {
                    // The kind is told from the bytes: "BM" at the start loads as BMP, "JFIF" at
                    // image offset 6 as JPEG, and anything else is not drawn.
                    const int kind = (p[4] == 'B' && p[5] == 'M') ? 0 : (std::memcmp(p + 10, "JFIF", 4) == 0 ? 2 : -1);
                    if (kind >= 0 && pic.LoadFromMemory(p + 4, len, kind)) {
                        // Picture and cell are compared in screen pixels and the smaller size is
                        // used for source and target, so a large picture is cropped, not shrunk:
                        // 200 by 50 in a cell of 120 by 40 shows its top left 120 by 40.
                        const int w = std::min<int>(static_cast<int>(pic.GetWidth()), s.colWidths[col]);
                        const int h = std::min<int>(pic.GetHeight(), row < static_cast<LONG>(heights.size()) ? heights[row] : s.nRowHeight);
                        pic.Draw(&dc, CRect(0, 0, w, h), CRect(rc.left, rc.top, rc.left + t.S(w), rc.top + t.S(h)));
                    }
                }
                GlobalUnlock(block);
                GlobalFree(block);
                drawn = true;
            }
        }
        // The placeholder text appears only when picture printing is off or has no source. With
        // both present, a cell without a block stays blank.
        if (!drawn && !(g.m_bPrintPic && g.m_pPrintPictures))
            text(g.m_strPicText, r);
        break;
    }
    case DATATYPE_INT:
    case DATATYPE_FLOAT:
    case DATATYPE_DATE:
    case DATATYPE_CURRENCY:
        r.right -= t.S(2);
        text(g.FormatCellText(row, col), r);
        break;
    default:
        // Text starts at the top of the cell, so half the row distance is added to move it off the
        // line above.
        r.OffsetRect(t.printer ? 0 : 1, t.S(g.m_nRowDistance / 2));
        text(CString(raw), r);
        break;
    }
    dc.SetTextColor(oldColor);
}

// The foot lies right below the rows, as wide as the content.
void CPageDrawer::FootBand(int top, int width)
{
    const mx::grid::CReportBand& foot = g.Report().cells.Band(ReportBandId::Foot);
    const CRect band(0, top, width, top + t.S(s.nFootHeight));
    // Without a foot height there is no band and its cells are skipped.
    if (band.IsRectEmpty())
        return;
    const int shift = st.nPageColsX - st.nFixedWidth;
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&band);
    for (int i = 0; i < foot.GetCount(); ++i) {
        const GridTitleCell& c = *foot.GetAt(i);
        // Foot cells follow the page's columns like title cells, and those with the fixed bit stay
        // in place on every column page.
        const int dx = (c.dwAlign & RPT_ALIGN_CELL_FIXED) ? 0 : shift;
        if (t.printer)
            mx::grid::PrintFootCell(c, dc, dx, band, t.k);
        else
            mx::grid::DrawFootCell(c, dc, dx, band, t.r, true, nullptr, 0);
    }
    dc.RestoreDC(saved);
}

}  // namespace

// Draws the current page, or does nothing without a DC, a grid or pages. PreparePage must come
// first, since the event and the drawing both read m_page.
void CGridPrintView::DrawPage(CDC* pDC, BOOL bPrinter)
{
    if (!pDC || !m_pGridCtrl || GetPageCount() == 0)
        return;
    PreparePage();
    CQuadrilleCtrl& g = *m_pGridCtrl;
    g.FireBeforePrintPage(m_page.nFirstRow, m_page.nLastRow, m_page.nColPage, m_page.nRowPage, m_page.nFirstCol,
                          m_page.nEndCol, 0);
    // Read after the event, so settings changed by its handler can still count for this page.
    const PageSettings s = MakeSettings();
    Target t;
    t.printer = bPrinter != FALSE;
    t.r = m_page.fRatio;
    t.k = mx::grid::MakePrintScale(*pDC);
    // The screen side of the scale comes from the settings, so the conversion uses the same screen
    // resolution as the margins.
    t.k.sx = s.nLogPixelsX;
    t.k.sy = s.nLogPixelsY;
    CRect rcPage;
    // The paper is kept in 0.1 mm: a width of 2100 becomes 4961 pixels at 600 dpi.
    if (t.printer)
        rcPage = CRect(0, 0, MulDiv(m_rcPaper.right - m_rcPaper.left, t.k.px, 254),
                       MulDiv(m_rcPaper.bottom - m_rcPaper.top, t.k.py, 254));
    else
        rcPage = PreviewPageRect();
    CPageDrawer(g, *pDC, s, m_page, t, m_nCurPage, GetPageCount(), m_rowHeights).Draw(rcPage);
}
