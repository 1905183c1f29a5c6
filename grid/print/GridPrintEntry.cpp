// The grid's print entry and print queries: PrintGrid binds the process's one
// print view to the grid and runs the preview dialog or a direct print; the
// option codes that report paper, pages and scale ask the view.
#include "CommonDialogs.h"
#include "GridDbBinding.h"
#include "GridPrintDlg.h"
#include "MxDispArgs.h"
#include "MxMulDiv.h"
#include "QuadrilleCtrl.h"

namespace {

enum : LONG {
    OP_GET_PAPERWIDTH = 9,
    OP_GET_PAPERHEIGHT = 10,
    OP_GET_RPT_DATAHEIGHT = 11,
    OP_GET_XPAGES = 13,
    OP_GET_YPAGES = 14,
    OP_PRINT_RATIO = 19,
};

bool DefaultPrinterAnswers()
{
    CPrintDialog pd(FALSE, PD_RETURNDEFAULT | PD_RETURNDC);
    if (!pd.GetDefaults())
        return false;
    if (HDC h = pd.GetPrinterDC())
        ::DeleteDC(h);
    return true;
}

int ScreenLogPixelsX()
{
    CDC screen;
    if (!screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr))
        return 96;
    const int n = screen.GetDeviceCaps(LOGPIXELSX);
    return n > 0 ? n : 96;
}

// A print run of the process: the preview dialog shows or the view's
// window exists for a direct print.
bool PrintRunning()
{
    CGridPrintDlg& dlg = mx::grid::GridPrintDialog();
    return dlg.IsRunning() || dlg.View().m_hWnd != nullptr;
}

}  // namespace

BOOL CQuadrilleCtrl::PrintGrid(BOOL bPreview, BOOL bPrintSetup)
{
    // One print run at a time: a call from an event handler of a running
    // preview or print is refused.
    if (PrintRunning())
        return FALSE;
    if (!DefaultPrinterAnswers())
        return FALSE;
    CGridPrintDlg& dlg = mx::grid::GridPrintDialog();
    CGridPrintView& view = dlg.View();
    // Pictures come from the bound recordset, when the grid has one.
    m_pPrintPictures = m_bDBGridMode && m_pDbBinding && m_pDbBinding->m_pRecordset ? m_pDbBinding : nullptr;
    view.Bind(this);
    if (bPreview) {
        m_bPreviewing = TRUE;
        dlg.DoModal();
        m_bPreviewing = FALSE;
        m_bPrintLandscape = !view.m_bPortrait;
        return TRUE;
    }
    m_bPrintingNow = TRUE;
    BOOL ok = FALSE;
    if (view.CreateView(m_hWnd ? this : nullptr, CRect(0, 0, 0, 0)))
        ok = view.PrintPages(bPrintSetup);
    m_bPrintingNow = FALSE;
    m_bPrintLandscape = !view.m_bPortrait;
    if (view.m_hWnd)
        view.DestroyWindow();
    return ok;
}

void CQuadrilleCtrl::SetPrintPageLineNum(LONG lNum)
{
    m_nPrintPageLineNum = lNum;
    SetModifiedFlag(TRUE);
}

VARIANT CQuadrilleCtrl::GetPrintOption(LONG lOption)
{
    CGridPrintView& view = mx::grid::GridPrintDialog().View();
    const bool running = m_bPreviewing || m_bPrintingNow;
    VARIANT v;
    VariantInit(&v);
    switch (lOption) {
    case OP_GET_PAPERWIDTH:
    case OP_GET_PAPERHEIGHT: {
        if (!PrintRunning()) {
            view.Bind(this);
            if (!view.m_bInSetupEvent) {
                view.MeasureWrappedRows();
                view.SetupPrinter();
            }
        }
        const RECT& p = view.m_rcPaper;
        const LONG len = lOption == OP_GET_PAPERWIDTH ? p.right - p.left : p.bottom - p.top;
        return mx::VariantLong(MulDiv(len, ScreenLogPixelsX(), 254));
    }
    case OP_GET_RPT_DATAHEIGHT: return mx::VariantLong(running ? view.m_nDataHeight : 0);
    case OP_GET_XPAGES: return m_bPreviewing ? mx::VariantLong(view.Plan().nColPages) : v;
    case OP_GET_YPAGES: return m_bPreviewing ? mx::VariantLong(view.Plan().nRowPages) : v;
    case OP_PRINT_RATIO:
        v.vt = VT_R8;
        v.dblVal = m_bPreviewing ? static_cast<double>(view.Page().fRatio) : 0.0;
        return v;
    default: return v;
    }
}

RECT* CQuadrilleCtrl::ComputePrintPageRect()
{
    // Computed for the current page while this grid's print run goes on;
    // otherwise the rectangle as the last run (or the host) left it.
    CGridPrintView& view = mx::grid::GridPrintDialog().View();
    if (view.Grid() != this || !(m_bPreviewing || m_bPrintingNow))
        return &m_rcPrintPage;
    return view.ComputePageRect();
}
