// The head and print helpers every ledger window uses on its grid or
// spreadsheet: column titles from header items or from the shared print-head
// description, page titles, corner and foot texts and the print call, all
// through the controls' dispatch wrappers.
#pragma once

#include "CString.h"
#include "MxGrid.h"
#include "VCF1.h"

struct _HeadInfo;

// One header item, in column order. A leaf column has a width above 0 and
// its grid field type (0 text, 1 integer, 3 floating, 8 currency) in
// lData; a group title has width 0 or less and in lData the number of leaf
// items after it that it spans. Groups do not nest.
struct HEADITEM
{
    CString strCaption;
    LONG lWidth = 0;
    LONG lData = 0;
};

class MX_API CMxGridControl
{
public:
    CMxGridControl() = default;
    CMxGridControl(const CMxGridControl&) {}
    CMxGridControl& operator=(const CMxGridControl&) { return *this; }
    virtual ~CMxGridControl();

    // A fresh column title from items: group items in the upper half of
    // lHeight, their leaves below; cells "Item%d" by array position. pFont
    // null: "宋体" 12.
    static void SetGridHeader(CMxGrid* pGrid, HEADITEM* pItems, int nCount, LONG lHeight, LOGFONT* pFont = nullptr);
    // The same from parallel arrays; the grid gets one column more than the leaves.
    static void SetGridHeader(CMxGrid* pGrid, CString* pCaptions, int* pWidths, int* pData, int nCount, LONG lHeight,
                              LOGFONT* pFont = nullptr);
    // The caller's items ("Item%d") followed by predefined ledger layout
    // nType 0-7 ("Append%d"); another type adds no layout.
    static void SetGridHeaderAppend(CMxGrid* pGrid, HEADITEM* pItems, int nCount, int nType, LONG lHeight,
                                    LOGFONT* pFont = nullptr);
    // Places items from column lCol and x lLeft on; both advance, and lRight
    // ends at the right edge of the last cell placed.
    static void DrawGridHeadItem(CMxGrid* pGrid, HEADITEM* pItems, int nCount, CString strPrefix, LONG& lCol,
                                 LONG& lLeft, LONG& lRight, LONG lHeight, LOGFONT* pFont);
    // One column (kinds 0, 4 currency; -1 text; -2 floating) or a titled
    // group of quantity, price, foreign-currency, rate and amount columns
    // (kinds 1-3, 5-7; any other kind: amount alone), 30 high. lCol is
    // advanced before use.
    static void AddCol(CMxGrid* pGrid, CString strCaption, LONG& lCol, LONG& lX, LONG lWidth, int nKind);
    // A page-head cell (nHead 1) or a grid-foot cell (0) without borders.
    static void AddEdgeCell(CMxGrid* pGrid, int nHead, CString strName, CString strText, RECT rect, UINT nAlign,
                            LOGFONT* pFont);
    // Moves the corner and foot cells to the edges of the printable width.
    static void BeforePrintGrid(CMxGrid* pGrid);
    // Page title, subtitle and corner texts, the foot with unit, operator and
    // date, then preview (nPreview ≠ 0) or print after the print set-up.
    static void PrintOrPreview(CMxGrid* pGrid, CString strTitle, CString strSubTitle, CString strTopLeft,
                               CString strTopRight, int nPreview);

    // With m_bFlag set, PrintOrPreview places "topleft" and "topright" at
    // these rectangles instead of their defaults.
    static int m_bFlag;
    static CRect m_rectLeft;
    static CRect m_rectRight;
};

// The free forms: AddCol types quantities as text; AddEdgeCell's foot cells
// are page-foot cells; PrintOrPreview has its own title font and page foot.
MX_API void AddCol(CMxGrid* pGrid, CString strCaption, LONG& lCol, LONG& lX, LONG lWidth, int nKind);
MX_API void AddEdgeCell(CMxGrid* pGrid, int nHead, CString strName, CString strText, RECT rect, UINT nAlign,
                        LOGFONT* pFont);
MX_API void PrintOrPreview(CMxGrid* pGrid, CString strTitle, CString strSubTitle, CString strTopLeft, int nPreview);
MX_API void LastPage(CMxGrid* pGrid, LONG lUnused1, LONG lUnused2);

// The shared head on a grid or a spreadsheet: fits the control into the
// head's placeholder, gives it the head's columns and titles and clears
// the head's columns for the next window. 0 when columns are missing.
MX_API int SetGridHdr(CMxGrid* pGrid, _HeadInfo* pHead);
MX_API int SetGridHdr(CMxGrid* pGrid, _HeadInfo* pHead, CString strTemplate);
MX_API int SetVCF1Hdr(CVCF1* pVcf, _HeadInfo* pHead);
// A spreadsheet's head in 宋体 9 pt, rows byRowHeight tenths of the default
// high: the titles and widths of its nCols columns, laid into the control
// nFrame of pDlg.
MX_API int SetSheetHead(CVCF1& sheet, CWnd* pDlg, UINT nFrame, int nCols, const char* const* ppszTitles,
                        int* pnWidths, BYTE byRowHeight);
