// The page arithmetic of the form printer as plain computations: the
// settings it lays out with, how many forms go on a page (n-up) or over how
// many pages one form spreads (separate mode), which tile a page shows, how
// many forms a page holds and how many steps a print run makes. Lengths are
// tenths of a millimetre unless a name says pixels.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

// The settings of a print run, as the component's properties and the first
// build's block keep them.
struct CFormPrintSettings
{
    BOOL bPortrait = TRUE;
    SHORT nPaperSize = 9;  // DMPAPER_A4
    BOOL bPageLine = FALSE;
    BOOL bSepLine = FALSE;
    LONG nPageLineWidth = 50;
    LONG nSepLineWidth = 0;
    BOOL bAlignLeft = TRUE;
    LONG nMarginLeft = 0, nMarginTop = 0, nMarginRight = 0, nMarginBottom = 0;
    // The first build's voucher options.
    BOOL bMoneyLine = FALSE;
    BOOL bPreprinted = FALSE;
    BOOL bCompanyName = FALSE;
    LONG nHostKind = 0;
};

// What a layout computes.
struct CFormPrintLayout
{
    int nCols = 1;         // forms per row (n-up); pages across one form needs (separate)
    int nRows = 1;         // forms per column (n-up); pages down (separate)
    int nPageCount = 1;    // pages down
    int nPagesAcross = 1;  // 1 in n-up mode
    int nLastPage = 1;     // nPageCount × nPagesAcross
    LONG x0 = 0, y0 = 0;   // separate mode: the form's origin on the first page
    BOOL bNoForm = FALSE;  // no form, or a form of no size: one place, range left as it was

    int PerPage() const { return nCols * nRows; }
};

namespace mx::fprint {

// N-up: forms of w × h on a page of W × H (its left and top are 0), count
// forms in all. Separate: the one form over as many pages as it needs.
MX_API CFormPrintLayout LayOutNup(const CFormPrintSettings& s, LONG W, LONG H, LONG w, LONG h, LONG nCount);
MX_API CFormPrintLayout LayOutSeparate(const CFormPrintSettings& s, LONG W, LONG H, LONG w, LONG h);

// The tile (column and row, from 1) that page p shows in separate mode.
MX_API void TileOfPage(const CFormPrintLayout& l, int nPage, int* pCol, int* pRow);
// The forms that page p holds in n-up mode: a full page, or on the last page
// those that are left.
MX_API int FormsOnPage(const CFormPrintLayout& l, int nPage, LONG nCount);
// The steps of a run from page from to page to (one copy): forms in n-up
// mode, pages in separate mode.
MX_API int RunSteps(const CFormPrintLayout& l, BOOL bSeparate, int nFrom, int nTo, LONG nCount);

// Display pixels and tenths of a millimetre, by the extents of a display
// context in MM_LOMETRIC: logical to device multiplies by the viewport extent
// and divides by the window extent.
struct MX_API CLoMetricScale
{
    int vpX = 96, winX = 254, vpY = 96, winY = 254;  // 96 pixels an inch
    LONG ToPixX(LONG lo) const;
    LONG ToPixY(LONG lo) const;
    LONG ToLoX(LONG px) const;
    LONG ToLoY(LONG px) const;
    // The scale of the desktop window's context.
    static CLoMetricScale OfDisplay();
};

}  // namespace mx::fprint
