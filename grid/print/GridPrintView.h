// The print view of a grid's print run: the printer and paper of the run,
// the measured rows, the pagination, one page of the preview with zoom and
// scrolling, the page set-up, and the pages sent to the printer. One view
// lives inside the process's one print dialog; PrintGrid binds it to the
// grid that prints.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "DC.h"
#include "MxGlobalMem.h"
#include "PagePlan.h"
#include "Wnd.h"

class CQuadrilleCtrl;
struct GridTitleCell;

namespace mx::grid {

// Where the printing finds the picture of a PIC cell: a bound recordset
// moved to the row hands the field's picture block (4-byte length, then a
// BMP or JPEG file), which the caller frees.
class MX_API IGridPrintPictures
{
public:
    virtual ~IGridPrintPictures() = default;
    virtual HGLOBAL GetPictureBlock(LONG lRow, LONG lCol) = 0;
};

}  // namespace mx::grid

// Command and window ids of the print run.
enum : UINT {
    ID_GRIDPRINT_PRINT = 34100,
    ID_GRIDPRINT_SETUP = 34101,
    ID_GRIDPRINT_FIRST = 34102,
    ID_GRIDPRINT_PREV = 34103,
    ID_GRIDPRINT_NEXT = 34104,
    ID_GRIDPRINT_LAST = 34105,
    ID_GRIDPRINT_EXIT = 34106,
    IDC_GRIDPRINT_PAGELABEL = 34113,
    IDC_GRIDPRINT_VIEW = 34114,
    IDD_GRIDPRINT = 237,
    IDD_GRIDPRINT_PROGRESS = 102,
    IDB_GRIDPRINT_TOOLBAR = 134,
    IDC_GRIDPRINT_ZOOMIN = 134,
    IDC_GRIDPRINT_ZOOMOUT = 135,
};

class MX_API CGridPrintView : public CWnd
{
public:
    CGridPrintView();
    ~CGridPrintView() override;

    // Binds the view to the grid that prints; the orientation follows.
    void Bind(CQuadrilleCtrl* pGrid);
    CQuadrilleCtrl* Grid() const { return m_pGridCtrl; }
    BOOL CreateView(CWnd* pParent, const CRect& rc);

    // The paper and printer of the run (default printer, A4 when none
    // answers), then the pagination.
    void SetupPrinter();
    // Fills the printed height of every row.
    void MeasureWrappedRows();
    // Splits the grid into pages and makes page 1 current.
    void Paginate();
    // Prints pages: bShowDialog asks range, copies and collation. FALSE when
    // the printer fails (the document is ended); TRUE otherwise, a
    // cancelled dialog included.
    BOOL PrintPages(BOOL bShowDialog);
    // The page set-up dialog; TRUE when it was confirmed.
    BOOL PageSetup();
    // Draws the current page on the preview (bPrinter FALSE: at the preview
    // scale, the page rectangle of the layout) or on a printer page.
    void DrawPage(CDC* pDC, BOOL bPrinter);
    // Preview geometry: the fit ratio, the scroll ranges and the page
    // rectangle in client coordinates (scroll positions applied).
    void LayoutPreview();
    CRect PreviewPageRect() const;
    // A zoom click at a client point: toggles fit and actual size when the
    // point lies on the page. TRUE when it did.
    BOOL ZoomAt(CPoint point);
    // The settings pagination reads, gathered from the grid and the run.
    mx::grid::PageSettings MakeSettings() const;
    // Report cells drawn by the page (virtual so tests see the places).
    void PreparePage();
    RECT* ComputePageRect();

    // Page numbers over all pages (1-based).
    LONG GetCurrentPage() const { return m_nCurPage; }
    void SetCurrentPage(LONG nPage);
    LONG GetPageCount() const { return m_plan.PageCount(); }
    const mx::grid::PagePlan& Plan() const { return m_plan; }
    const mx::grid::PageState& Page() const { return m_page; }
    const std::vector<LONG>& RowHeights() const { return m_rowHeights; }
    const DEVMODE* GetDevMode() const;
    CString GetPageFormat() const;
    // Order of the sheets of the last print run (page numbers), and the PDF
    // file the virtual printer wrote for it.
    const std::vector<LONG>& PrintedSheets() const { return m_printedSheets; }
    const std::string& LastPrintFile() const { return m_strLastPrintFile; }

    BOOL m_bInSetupEvent = FALSE;
    LONG m_nDataHeight = 0;
    HGLOBAL m_hDevNames = nullptr;
    HGLOBAL m_hDevMode = nullptr;
    float m_fFitRatio = 1.0f;
    BOOL m_bActualSize = TRUE;
    BOOL m_bPortrait = TRUE;
    RECT m_rcPaper{0, 0, 2100, 2970};  // 0.1 mm
    float m_fClickX = 0, m_fClickY = 0;
    BOOL m_bRecentre = FALSE;
    CString m_strDriver, m_strPort, m_strDevice;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ReplaceDevBlocks(HGLOBAL hDevMode, HGLOBAL hDevNames);
    BOOL AskDefaultPrinter();
    void ApplyGridToDevMode(DEVMODE& dm) const;
    BOOL PrintSheet(CDC& dc, LONG nPage);
    void OnPaint();
    void OnScroll(int nBar, UINT nCode, int nPos);
    BOOL OnSetCursor();

    CQuadrilleCtrl* m_pGridCtrl = nullptr;
    std::vector<LONG> m_rowHeights;
    mx::grid::PagePlan m_plan;
    mx::grid::PageState m_page;
    LONG m_nCurPage = 0;
    int m_nScrollX = 0, m_nScrollY = 0;
    int m_nRangeX = 0, m_nRangeY = 0;
    std::vector<LONG> m_printedSheets;
    std::string m_strLastPrintFile;
};
