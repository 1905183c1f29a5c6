// Pagination of a printed grid: the column bands (by the title's bottom-line
// edges when they match the columns, else by column widths), the row bands in
// the three modes (fixed lines, fitted rows, measured rows with or without
// rows broken across pages), one page's state and data rectangle, and the
// place and text of the page cells.
#include "PagePlan.h"

#include <algorithm>
#include <cstring>

#include "MxCodePage.h"
#include "MxMulDiv.h"

namespace mx::grid {

namespace {

// Adds the half-open range [from, to), cut to the vector's bounds, so an empty row band (0, -1) or
// an index past the end adds nothing.
LONG Sum(const std::vector<LONG>& v, LONG from, LONG to)
{
    LONG s = 0;
    for (LONG i = std::max<LONG>(from, 0); i < to && i < static_cast<LONG>(v.size()); ++i)
        s += v[i];
    return s;
}

// Appends the last boundary unless the bands already end there.
void CloseBands(std::vector<LONG>& breaks, LONG last)
{
    // An over-wide last column has already closed its own band; a second equal boundary would add
    // a band without columns.
    if (breaks.empty() || breaks.back() != last)
        breaks.push_back(last);
}

// Split at the title's bottom-line edges, which serve as the column
// boundaries. A page's first column that alone reaches the available width
// gets a page of its own.
void SplitByEdges(const PageSettings& s, LONG avail, std::vector<LONG>& breaks)
{
    const std::vector<LONG>& e = s.titleEdges;
    const LONG last = static_cast<LONG>(e.size()) - 1;
    auto mm = [&](LONG j) { return static_cast<LONG>(MulDiv(e[j], 254, s.nLogPixelsX)); };
    LONG pageFirst = s.nFixedColCount;
    LONG start = mm(pageFirst);
    // Edge j is the right boundary of column j - 1. With 96 dpi, avail 1000 and edges 0, 200, 400,
    // 600 px, the positions are 0, 529, 1058, 1588; edge 2 reaches 1058, so a break falls at 1,
    // and edge 3 lies 1059 past the new start, so another falls at 2. CloseBands then adds 3.
    for (LONG j = s.nFixedColCount + 1; j <= last; ++j) {
        const LONG x = mm(j);
        if (x - start < avail)
            continue;
        // Breaks before the column that overflowed, but only if the page already holds an earlier
        // one; otherwise the band would be empty.
        if (j - 1 > pageFirst) {
            breaks.push_back(j - 1);
            pageFirst = j - 1;
            start = mm(j - 1);
        }
        // Tested again from the new start, since the column moved to a fresh page may be too wide
        // even there. It then closes that page alone.
        if (x - start >= avail) {
            breaks.push_back(j);
            pageFirst = j;
            start = x;
        }
    }
    CloseBands(breaks, last);
}

// Split by the column widths; the same rule for an over-wide column.
void SplitByWidths(const PageSettings& s, LONG avail, std::vector<LONG>& breaks)
{
    const LONG nCols = s.ColCount();
    LONG sum = 0, start = 0, pageFirst = s.nFixedColCount;
    for (LONG j = s.nFixedColCount; j < nCols; ++j) {
        sum += s.colWidths[j];
        // The running total is converted, not each width, so rounding errors don't add up over
        // many columns.
        const LONG g = MulDiv(sum, 254, s.nLogPixelsX);
        if (g - start < avail)
            continue;
        if (j > pageFirst) {
            breaks.push_back(j);
            pageFirst = j;
            start = MulDiv(sum - s.colWidths[j], 254, s.nLogPixelsX);
        }
        if (g - start >= avail) {
            breaks.push_back(j + 1);
            pageFirst = j + 1;
            start = g;
        }
    }
    // A grid without columns gets no band at all, which makes the page count 0.
    if (nCols > 0)
        CloseBands(breaks, nCols);
}

void AddRows(PagePlan& plan, LONG first, LONG last)
{
    plan.rowPages.push_back(first);
    plan.rowPages.push_back(last);
}

// Rows fitted by their measured heights.
void SplitMeasured(const PageSettings& s, std::vector<LONG>& h, LONG avail, PagePlan& plan)
{
    // The running sum must stay below avail: rows that fill the page exactly already end it. With
    // avail 100 and heights 60, 60, 30, unbroken rows give the bands (0,0) and (1,2); with page
    // wrap, row 1 splits, giving (0,1) and (1,2) with 20 carried.
    const LONG n = s.nRowCount;
    LONG first = 0, sum = 0;
    for (LONG i = 0; i < n; ++i) {
        sum += h[i];
        if (sum < avail)
            continue;
        if (s.bPageWrap) {
            // The row breaks; a row taller than a page goes on over as many
            // pages as it needs.
            while (sum >= avail && avail > 0) {
                // One entry is pushed per closed band, zero included, so carried[k] belongs to the
                // break after band k. GetCarriedHeight relies on this pairing. A row of 250 on
                // pages of 100 pushes 150, then 50.
                plan.carried.push_back(sum - avail);
                AddRows(plan, first, i);
                if (sum == avail) {
                    first = i + 1;
                    sum = 0;
                } else {
                    // The split row also opens the next band; this repeated index is how
                    // GetCarriedHeight recognises a split.
                    first = i;
                    sum -= avail;
                }
            }
            continue;
        }
        // Rows never break: the page ends before row i, and a row that cannot
        // fit a page is printed on its own page, cut to the available height.
        if (i > first) {
            AddRows(plan, first, i - 1);
            first = i;
            sum = h[i];
        }
        if (sum >= avail) {
            AddRows(plan, i, i);
            // The cut height is written back to the caller's vector, so later sums over this band
            // stay within the page.
            h[i] = std::max<LONG>(avail - 1, 0);
            first = i + 1;
            sum = 0;
        }
    }
    // No extra band follows when the last row closed its page. A grid without rows still gets one
    // band, (0, -1), so its title and foot have a page.
    if (first <= n - 1 || plan.rowPages.empty())
        AddRows(plan, first, n - 1);
}

}  // namespace

LONG PageSettings::FixedWidth() const { return Sum(colWidths, 0, std::min(nFixedColCount, ColCount())); }

// The fixed columns are taken off because they stand on each page beside its own band. A result of
// zero or less leaves each scrolling column on a page of its own.
LONG AvailableWidth(const PageSettings& s)
{
    LONG w = s.rcPaper.right - s.rcPaper.left;
    if (s.bFrameLeft)
        w -= s.nFrameWidth;
    if (s.bFrameRight)
        w -= s.nFrameWidth;
    return w - s.nMarginLeft - s.nMarginRight - MulDiv(s.FixedWidth(), 254, s.nLogPixelsY);
}

// Paper, frame and margins come in 0.1 mm and are converted; title and foot heights are already
// pixels and are subtracted as they are.
LONG AvailableHeight(const PageSettings& s)
{
    LONG h = MulDiv(s.rcPaper.bottom - s.rcPaper.top, s.nLogPixelsX, 254);
    const LONG f = MulDiv(s.nFrameWidth, s.nLogPixelsY, 254);
    if (s.bFrameTop)
        h -= f;
    if (s.bFrameBottom)
        h -= f;
    return h - s.nTitleHeight - s.nFootHeight - MulDiv(s.nMarginTop, s.nLogPixelsY, 254) -
           MulDiv(s.nMarginBottom, s.nLogPixelsY, 254);
}

// Starts from an empty plan, so nothing of an earlier pagination survives. The page counts are set
// last because they are derived from the finished bands.
void Paginate(const PageSettings& s, std::vector<LONG>& rowHeights, PagePlan& plan)
{
    plan = PagePlan{};
    plan.bPageWrap = s.bPageWrap;
    // Keeps heights already measured, drops surplus ones and gives missing rows the standard
    // height. It must come before SplitMeasured, which indexes h up to nRowCount.
    rowHeights.resize(std::max<LONG>(s.nRowCount, 0), s.nRowHeight);
    // The edges stand for column boundaries only when there is one per boundary.
    if (!s.titleEdges.empty() && static_cast<LONG>(s.titleEdges.size()) == s.ColCount() + 1 && s.ColCount() > 0)
        SplitByEdges(s, AvailableWidth(s), plan.colBreaks);
    else
        SplitByWidths(s, AvailableWidth(s), plan.colBreaks);

    const LONG avail = AvailableHeight(s);
    const LONG nRows = std::max<LONG>(s.nRowCount, 0);
    if (s.nLinesPerPage > 0 || !s.bTextWrap) {
        // At least 1, because n divides in the next step and a row must land somewhere even when
        // the area is too low. An area of 905 with rows of 20 gives 45 lines.
        const LONG n = s.nLinesPerPage > 0 ? s.nLinesPerPage : std::max<LONG>(1, s.nRowHeight > 0 ? avail / s.nRowHeight : 1);
        const LONG pages = std::max<LONG>(1, (nRows + n - 1) / n);
        // With a set line count the last band stays full length and may name rows past the end: 25
        // rows at 10 lines end with (20,29). In automatic mode the same band is (20,24).
        for (LONG k = 0; k < pages; ++k)
            AddRows(plan, k * n, s.nLinesPerPage > 0 ? k * n + n - 1 : std::min(k * n + n - 1, nRows - 1));
    } else {
        SplitMeasured(s, rowHeights, avail, plan);
    }
    plan.nColPages = static_cast<LONG>(plan.colBreaks.size());
    plan.nRowPages = static_cast<LONG>(plan.rowPages.size() / 2);
}

// Band v begins with a carried part only if the band before it ends with the same row. Bands made
// by line count leave carried empty, so they give 0 even with page wrap on.
LONG GetCarriedHeight(const PagePlan& plan, LONG v)
{
    if (!plan.bPageWrap || v <= 0 || v >= plan.nRowPages || v - 1 >= static_cast<LONG>(plan.carried.size()))
        return 0;
    if (plan.rowPages[2 * (v - 1) + 1] != plan.rowPages[2 * v])
        return 0;
    return plan.carried[v - 1];
}

PageState PreparePage(const PageSettings& s, const std::vector<LONG>& h, const PagePlan& plan, LONG nPage,
                      BOOL bActualSize, float fFitRatio)
{
    PageState st;
    st.fRatio = bActualSize ? 1.0f : fFitRatio;
    st.nFixedWidth = s.FixedWidth();
    // An empty plan would divide by zero below; the default state, with last row -1, stands for no
    // rows.
    if (plan.PageCount() <= 0)
        return st;
    // Pages run across the column bands first, then down. With 3 column bands, page 5 has p = 4
    // and so is column band 1 of row band 1, both counted from 0.
    const LONG p = std::clamp<LONG>(nPage, 1, plan.PageCount()) - 1;
    st.nColPage = p % plan.nColPages;
    st.nRowPage = p / plan.nColPages;
    st.nFirstRow = plan.rowPages[2 * st.nRowPage];
    st.nLastRow = plan.rowPages[2 * st.nRowPage + 1];
    st.nEndCol = plan.colBreaks[st.nColPage];
    st.nFirstCol = st.nColPage > 0 ? plan.colBreaks[st.nColPage - 1] : s.nFixedColCount;
    st.nCarried = GetCarriedHeight(plan, st.nRowPage);
    if (s.nLinesPerPage > 0) {
        // A set line count reserves the full block even when the last page has fewer rows.
        st.nDataHeight = st.nCarried + s.nLinesPerPage * s.nRowHeight;
    } else {
        // The split first row counts by its carried part, not its whole height. Heights 60, 60, 30
        // on pages of 100 give the second page 20 + 30 = 50.
        const LONG from = st.nCarried != 0 ? st.nFirstRow + 1 : st.nFirstRow;
        st.nDataHeight = st.nCarried + Sum(h, from, st.nLastRow + 1);
        // A carried part of a row taller than a page fills the page only.
        const LONG avail = AvailableHeight(s);
        // The cap also serves a band whose last row is split: the first page of that example sums
        // to 120 and becomes 100.
        if (avail > 0 && st.nDataHeight > avail)
            st.nDataHeight = avail;
    }
    st.nPageColsX = Sum(s.colWidths, 0, st.nFirstCol);
    st.nPageColsWidth = Sum(s.colWidths, st.nFirstCol, st.nEndCol);
    // Only this width is scaled; nPageColsX and nFixedWidth stay in unscaled pixels.
    if (!bActualSize)
        st.nPageColsWidth = static_cast<LONG>(static_cast<float>(st.nPageColsWidth) * st.fRatio);
    return st;
}

CRect ComputePageRect(const PageSettings& s, const PageState& st)
{
    const int W = MulDiv(s.rcPaper.right - s.rcPaper.left, s.nLogPixelsX, 254);
    const int H = MulDiv(s.rcPaper.bottom - s.rcPaper.top, s.nLogPixelsY, 254);
    int f = MulDiv(s.nFrameWidth, s.nLogPixelsX, 254);
    // A thin frame must not round away: a width of 1 at 96 dpi gives 0 and is raised to 1 pixel.
    if (f == 0 && s.nFrameWidth != 0)
        f = 1;
    CRect rc(s.bFrameLeft ? f : 0, s.bFrameTop ? f : 0, s.bFrameRight ? W - f : W, s.bFrameBottom ? H - f : H);
    rc.left += MulDiv(s.nMarginLeft, s.nLogPixelsX, 254);
    rc.top += MulDiv(s.nMarginTop, s.nLogPixelsY, 254);
    rc.right -= MulDiv(s.nMarginRight, s.nLogPixelsX, 254);
    rc.bottom -= MulDiv(s.nMarginBottom, s.nLogPixelsY, 254);
    rc.OffsetRect(-rc.left, -rc.top);
    // Taken before the right edge is replaced by the width of the columns; centring needs the full
    // content width.
    const LONG contentWidth = rc.Width();
    // Summed afresh because st.nPageColsWidth may already be scaled, while this rectangle is
    // unscaled.
    const LONG colsWidth = Sum(s.colWidths, st.nFirstCol, st.nEndCol);
    rc.right = rc.left + st.nFixedWidth + colsWidth;
    if (s.bCenter)
        rc.OffsetRect((contentWidth - st.nFixedWidth - colsWidth) / 2, 0);
    rc.top += s.nTitleHeight;
    rc.bottom -= s.nFootHeight;
    return rc;
}

// For page 3 of 12, "- %P / %T -" splits into "- ", "P / " and "T -" and gives "- 3 / 12 -". A run
// of "%" counts as one separator, and none is printed.
std::string PageNumberText(std::string_view caption, LONG nPage, LONG nPageCount)
{
    // Pieces between runs of "%"; "%" is ASCII and never a trail byte.
    std::vector<std::string_view> pieces;
    size_t i = 0;
    while (i < caption.size() && caption[i] == '%')
        ++i;
    while (i <= caption.size()) {
        size_t j = caption.find('%', i);
        if (j == std::string_view::npos)
            j = caption.size();
        pieces.push_back(caption.substr(i, j - i));
        while (j < caption.size() && caption[j] == '%')
            ++j;
        if (j >= caption.size())
            break;
        i = j;
    }
    std::string out;
    for (std::string_view piece : pieces) {
        const char c = piece.empty() ? '\0' : piece[0];
        if (c == 'P' || c == 'p')
            out += std::to_string(nPage) + std::string(piece.substr(1));
        else if (c == 'T' || c == 't')
            out += std::to_string(nPageCount) + std::string(piece.substr(1));
        else
            out += piece;
    }
    return out;
}

std::string PageDateText(std::string_view caption, std::time_t t)
{
    std::tm tmLocal{};
    localtime_r(&t, &tmLocal);
    // strftime needs a terminated format, which a string_view doesn't promise.
    const std::string fmt(caption);
    char buf[1024];
    // strftime returns 0 when the text doesn't fit the buffer, and the cell is then empty.
    const size_t n = fmt.empty() ? 0 : std::strftime(buf, sizeof buf, fmt.c_str(), &tmLocal);
    std::string out(buf, n);
    if (out.size() >= 256)
        out = mx::CutBytes(out, 255);
    return out;
}

std::string PageCellText(std::string_view caption, DWORD dwAlign, LONG nPage, LONG nPageCount, std::time_t t)
{
    // Bits 28 to 31 of the same value hold the placement PlacePageCell reads: 0x12000000 is a page
    // number set at the left edge.
    switch ((dwAlign >> 24) & 0x0F) {
    case 1: return PageDateText(caption, t);
    case 2: return PageNumberText(caption, nPage, nPageCount);
    default: return std::string(caption);
    }
}

CRect PlacePageCell(const RECT& rcCell, DWORD dwAlign, int L, int R, int line, bool bHead, float r)
{
    const int w = rcCell.right - rcCell.left;
    CRect rc;
    switch (dwAlign >> 28) {
    // Centred in target units, then divided by the scale: L 0, R 800, r 0.5 and width 200 give
    // left 700 and right 900, the middle of 1600 unscaled units. Except in the default case,
    // rcCell.left serves only for the width.
    case 0: rc.left = static_cast<int>(((static_cast<float>(R - L) - r * static_cast<float>(w)) * 0.5f + static_cast<float>(L)) / r); break;
    case 1: rc.left = static_cast<int>(static_cast<float>(L) / r); break;
    case 2: rc.left = static_cast<int>(static_cast<float>(R) / r) - w; break;
    default: rc.left = static_cast<int>(static_cast<float>(L) / r) + rcCell.left; break;
    }
    rc.right = rc.left + w;
    if (bHead) {
        rc.top = static_cast<int>((static_cast<float>(line) - r * static_cast<float>(rcCell.top)) / r);
        rc.bottom = static_cast<int>((static_cast<float>(line) - r * static_cast<float>(rcCell.bottom)) / r);
    } else {
        rc.top = static_cast<int>((r * static_cast<float>(rcCell.top) + static_cast<float>(line)) / r);
        rc.bottom = rc.top + (rcCell.bottom - rcCell.top);
    }
    return rc;
}

}  // namespace mx::grid
