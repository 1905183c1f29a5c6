// Cutting a printed grid into pages, as plain computations over the grid's
// sizes: the column bands and row bands, the carried part of a row broken
// across pages, the rows, columns and sizes of one page, its data rectangle,
// and the place and text of page head and page foot cells.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "MxExport.h"
#include "MxGeometry.h"
#include "MxWinTypes.h"

namespace mx::grid {

// What pagination reads of the grid and of the print run. Lengths marked
// 0.1 mm are paper measures; every other length is in screen pixels.
struct MX_API PageSettings
{
    RECT rcPaper{0, 0, 2100, 2970};                                             // 0.1 mm
    LONG nMarginLeft = 0, nMarginTop = 0, nMarginRight = 0, nMarginBottom = 0;  // 0.1 mm
    BOOL bFrameLeft = FALSE, bFrameTop = FALSE, bFrameRight = FALSE, bFrameBottom = FALSE;
    LONG nFrameWidth = 0;  // 0.1 mm
    int nLogPixelsX = 96;  // the screen's
    int nLogPixelsY = 96;
    LONG nFixedColCount = 0;
    std::vector<LONG> colWidths;   // one per column
    std::vector<LONG> titleEdges;  // sorted x of the title's bottom-line edges
    LONG nTitleHeight = 0;
    LONG nFootHeight = 0;
    LONG nRowHeight = 20;  // text height + RowDistance
    LONG nRowCount = 0;
    LONG nLinesPerPage = 0;  // 0 or less: automatic
    BOOL bTextWrap = FALSE;
    BOOL bPageWrap = FALSE;
    BOOL bCenter = FALSE;

    LONG ColCount() const { return static_cast<LONG>(colWidths.size()); }
    LONG FixedWidth() const;
};

// The result of a pagination. Page p (1-based) is column band
// (p - 1) mod nColPages of row band (p - 1) div nColPages.
struct PagePlan
{
    std::vector<LONG> colBreaks;  // per column band: the column boundary where it ends
    std::vector<LONG> rowPages;   // per row band: first row, last row (inclusive)
    std::vector<LONG> carried;    // page wrap: per break, the part of a split row carried on
    BOOL bPageWrap = FALSE;
    LONG nColPages = 0;
    LONG nRowPages = 0;
    LONG PageCount() const { return nColPages * nRowPages; }
};

// The rows, columns and sizes of one page.
struct PageState
{
    float fRatio = 1.0f;
    LONG nColPage = 0, nRowPage = 0;
    LONG nFirstCol = 0, nEndCol = 0;
    LONG nFirstRow = 0, nLastRow = -1;
    LONG nCarried = 0;
    LONG nDataHeight = 0;
    LONG nPageColsX = 0;
    LONG nPageColsWidth = 0;  // scaled by fRatio unless at actual size
    LONG nFixedWidth = 0;
};

// Width in 0.1 mm left for the scrolling columns of a page.
MX_API LONG AvailableWidth(const PageSettings& s);
// Height in screen pixels left for the data rows of a page.
MX_API LONG AvailableHeight(const PageSettings& s);

// Splits the columns and rows into pages. rowHeights holds the measured
// height of every row; a lone over-high row's entry is cut to the available
// height - 1 when page wrap is off.
MX_API void Paginate(const PageSettings& s, std::vector<LONG>& rowHeights, PagePlan& plan);
// The carried height at the top of row band v.
MX_API LONG GetCarriedHeight(const PagePlan& plan, LONG v);
// The state of page nPage (1-based; clamped to the plan's pages).
MX_API PageState PreparePage(const PageSettings& s, const std::vector<LONG>& rowHeights, const PagePlan& plan,
                             LONG nPage, BOOL bActualSize, float fFitRatio);
// The data area of a page in screen pixels, relative to the content's
// top-left corner inside margins and frame.
MX_API CRect ComputePageRect(const PageSettings& s, const PageState& st);

// Page cells. The text of a page-number cell: each "%"-separated piece that
// begins with P (p) becomes the page number and the rest of the piece, one
// that begins with T (t) the page count and the rest.
MX_API std::string PageNumberText(std::string_view caption, LONG nPage, LONG nPageCount);
// The text of a date cell: the caption as a strftime-style format of the
// local time t, cut to 255 bytes without splitting a character.
MX_API std::string PageDateText(std::string_view caption, std::time_t t);
// The text a page cell shows by the kind in bits 24 to 27 of dwAlign.
MX_API std::string PageCellText(std::string_view caption, DWORD dwAlign, LONG nPage, LONG nPageCount, std::time_t t);
// Where a page cell lies: rcCell is the stored cell, L and R the content's
// left and right edges, line its top (head cells, y counting upward) or
// bottom (foot cells, y counting downward), r the scale; the result is in
// unscaled units of the target.
MX_API CRect PlacePageCell(const RECT& rcCell, DWORD dwAlign, int L, int R, int line, bool bHead, float r);

}  // namespace mx::grid
