// The preview window: loads a report (or a template with its columns) into
// the page engine, renders the current page into a bitmap with the printing
// code, and carries out the paging, zoom and print commands; the page
// number dialog; and CReport::InitData, DirectDrawQP and AccessDirectToDB.
#include "Preview.h"

#include "ColumnLayout.h"
#include "CommonDialogs.h"
#include "Controls.h"
#include "LayoutDlg.h"
#include "MxCommCtrl.h"
#include "MxFormat.h"
#include "MxMessageBox.h"
#include "MxOnce.h"
#include "MxResource.h"
#include "PreviewPictures.h"
#include "QpTemplate.h"
#include "RptArchive.h"
#include "UiPrint.h"
#include "UiResource.h"
#include "qp.h"

#include <algorithm>

namespace {

// Both entry paths, InitData and ShowTemplatePreview, call this before they construct the dialog,
// which is found by its id. The layout dialog has its own registration, called from PageLayout.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA preview;
    preview.nID = IDD_RPT_PREVIEW;
    preview.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | DS_SETFONT;
    preview.cx = 500;
    preview.cy = 320;
    preview.lpszCaption = "打印预览";
    // The status text is the one control in the template. The bar and the view are created in
    // OnInitDialog, and the bar's Create moves this text to its final place.
    preview.items.push_back(DlgLText("", IDC_RPT_STATUS, 300, 4, 190, 14));
    mx::ui::AddDialogTemplate(nullptr, preview);

    DLGTEMPLATEDATA pageNo;
    pageNo.nID = IDD_RPT_PAGENO;
    pageNo.cx = 95;
    pageNo.cy = 45;
    pageNo.lpszCaption = "页码";
    pageNo.wPointSize = 10;
    pageNo.items = {DlgLText("页码", 65535, 7, 9, 20, 10), DlgEditText(IDC_RPT_PAGE_EDIT, 30, 7, 58, 13, ES_NUMBER),
                    DlgDefPushButton("确定", IDOK, 7, 26, 38, 14), DlgPushButton("取消", IDCANCEL, 50, 26, 38, 14)};
    mx::ui::AddDialogTemplate(nullptr, pageNo);
}

// The print dialog of the page engine's jobs: range, copies and printer.
mx::qp::PrintChoice AskPrint(HWND hOwner, int nMaxPage, DEVMODE* pDevMode)
{
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION, CWnd::FromHandle(hOwner));
    // The engine's device settings seed the dialog and are written back after OK; a cancel leaves
    // the caller's copy as it was.
    dlg.m_devMode = *pDevMode;
    dlg.m_pd.nMinPage = 1;
    // The page fields are 16 bits wide, so 70000 pages become 65535 and 0 becomes 1.
    dlg.m_pd.nMaxPage = static_cast<WORD>(std::clamp(nMaxPage, 1, 0xFFFF));
    dlg.m_pd.nFromPage = 1;
    dlg.m_pd.nToPage = dlg.m_pd.nMaxPage;
    dlg.m_pd.nCopies = 1;
    mx::qp::PrintChoice c;
    c.bOk = dlg.DoModal() == IDOK;
    if (!c.bOk)
        return c;
    *pDevMode = dlg.m_devMode;
    c.strOutput = dlg.GetOutputFile().GetString();
    c.nCopies = std::max(1, dlg.GetCopies());
    // Without a chosen range the page fields of the result keep their defaults.
    if (dlg.PrintRange()) {
        c.nFromPage = dlg.GetFromPage();
        c.nToPage = dlg.GetToPage();
    }
    return c;
}

// Installed when the library is loaded.
struct CInstallPrintDialog
{
    CInstallPrintDialog() { mx::qp::SetPrintDialogHook(&AskPrint); }
} g_installPrintDialog;

const char kRptFilter[] = "Report files|*.rpf|ini files|*.ini||";

}  // namespace

// ---------------------------------------------------------------- page view

BEGIN_MESSAGE_MAP(CRptPreviewView, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
ON_WM_DESTROY()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_MESSAGE(QP_MSG_PRINTPAGE, OnPrintPage)
END_MESSAGE_MAP()

CRptPreviewView::CRptPreviewView() = default;

CRptPreviewView::~CRptPreviewView() = default;

// Brings either kind of source into the engine and shows its first page. A report lays itself out
// through InitDirect; a template needs its columns laid out first, then its records, then the
// drawing. False means the layout failed.
bool CRptPreviewView::Load(const CRptPreviewSource& src)
{
    if (src.pReport) {
        if (!src.pReport->InitDirect(m_hWnd, 0, true))
            return false;
    } else {
        CClientDC dc(this);
        if (!mx::lite::LayoutColumns(&dc, const_cast<char**>(src.titles.data()), static_cast<int>(src.titles.size()),
                                     src.widths.data(), 0))
            return false;
        int nCols = static_cast<int>(src.titles.size());
        // The cell count is rounded up to whole rows: 10 cells in 4 columns give (10 + 3) / 4 = 3
        // rows. The test on nCols also keeps the division from a zero divisor.
        if (src.ppCells && nCols > 0)
            SetRecords(src.ppCells, (src.nCellCount + nCols - 1) / nCols);
        DirectDrawRpt(src.strTemplate.c_str());
        // Applied after the layout, since the alignments go to columns that must exist. The queue
        // stays filled until ShowTemplatePreview clears it.
        mx::lite::ApplyColumnAligns(false);
    }
    // PrintSetup starts each new layout from this size, so the shrinking for one paper does not
    // carry over to the next.
    m_nBaseSize = GetBaseFontSize();
    m_nZoomMode = 2;
    m_bRepage = m_bNewBitmap = true;
    Render();
    int page = 0;
    FirstPageReady(&page);
    Repaint();
    return true;
}

// Draws the current page into the memory bitmap; OnPaint just copies from it. Callers that change
// the page size set m_bNewBitmap, and those that load other data also set m_bRepage. Both flags
// are cleared here once served.
void CRptPreviewView::Render()
{
    CClientDC screen(this);
    CRect rc;
    GetClientRect(&rc);
    int hres = screen.GetDeviceCaps(HORZRES), vres = screen.GetDeviceCaps(VERTRES);
    int hsize = std::max(1, screen.GetDeviceCaps(HORZSIZE)), vsize = std::max(1, screen.GetDeviceCaps(VERTSIZE));
    int pw = GetPageWidth(), ph = GetPageHeight();
    // Page size in tenths of a millimetre plus 2 mm, turned into pixels: a width of 2100 on a
    // screen of 1920 pixels and 480 mm gives 2120 * 1920 / 4800 = 848. The bitmap is at least as
    // large as the view.
    int bw = std::max<int>(rc.Width(), (pw + 20) * hres / (hsize * 10));
    int bh = std::max<int>(rc.Height(), (ph + 20) * vres / (vsize * 10));
    if (!m_memDC.m_hDC)
        m_memDC.CreateCompatibleDC(&screen);
    if (m_bNewBitmap) {
        CBitmap fresh;
        fresh.CreateCompatibleBitmap(&screen, bw, bh);
        ::SelectObject(m_memDC.m_hDC, fresh.m_hObject);
        // The new bitmap is already selected, which frees the old one for deletion; a bitmap still
        // selected in a device context cannot be deleted. Detach then hands ownership to m_bitmap.
        m_bitmap.DeleteObject();
        m_bitmap.Attach(fresh.Detach());
        m_bitmapSize = CSize(bw, bh);
        m_bNewBitmap = false;
        ResetScroll();
    }
    if (m_bRepage) {
        // Pagination comes before the drawing below, which needs the pages.
        QPPrevScreenDisplay(m_memDC.m_hDC);
        m_bRepage = false;
    }
    int mode = m_memDC.SetMapMode(MM_LOMETRIC);
    // The surroundings are filled first and the page over them. Bottoms are negative because y
    // grows upwards in this mode.
    CRect all(0, 0, pw + 20 + rc.Width() * 10, -(ph + 20 + rc.Height() * 10));
    m_memDC.FillSolidRect(&all, ::GetSysColor(COLOR_BACKGROUND));
    CRect page(0, 0, pw, -ph);
    m_memDC.FillSolidRect(&page, ::GetSysColor(COLOR_WINDOW));
    QPScreenDisplay(m_memDC.m_hDC);
    // Back to pixels, because OnPaint uses the scroll offsets as source coordinates in this device
    // context.
    m_memDC.SetMapMode(mode);
}

CString CRptPreviewView::StatusText() const
{
    return m_strStatus;
}

void CRptPreviewView::SetStatus(const CString& s)
{
    m_strStatus = s;
    // The text control belongs to the dialog, the parent of this view.
    if (CWnd* pParent = GetParent())
        pParent->SetDlgItemText(IDC_RPT_STATUS, s);
}

void CRptPreviewView::Repaint()
{
    int total = std::max(1, GetTottalPage());
    // The engine counts pages from 0, the reader from 1.
    int cur = GetCurrentPageNo() + 1;
    CString s;
    // While printing, the status is left to OnPrintPage.
    if (GetPrinterState() == 0) {
        if (m_pBar)
            m_pBar->ShowState(IDB_RPT_SHOWING);
        // The engine's count of horizontal pages is one higher than their number: with 4 the pages
        // are 1 to 3, shown as (1/3), (2/3) and (3/3). Below 2 the report is not split.
        if (GetSPInAllPages() < 2)
            s.Format("%s 共%05d页 第%05d页 ", "显示...", total, cur);
        else
            s.Format("%s 共%05d页 第%05d(%d/%d)页 ", "显示...", total, cur, GetSPInCurPage(), GetSPInAllPages() - 1);
        SetStatus(s);
    }
    Invalidate();
}

void CRptPreviewView::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BACKGROUND));
    if (!m_memDC.m_hDC)
        return;
    // A page smaller than the view is shown in its middle.
    int hres = dc.GetDeviceCaps(HORZRES), hsize = std::max(1, dc.GetDeviceCaps(HORZSIZE));
    int pagePx = (GetPageWidth() + 20) * hres / (hsize * 10);
    // A page of 848 pixels in a view of 1000 starts at x = 76. When it is centred, the horizontal
    // scroll offset is not used.
    int x = pagePx < rc.Width() ? (rc.Width() - pagePx) / 2 : 0;
    dc.BitBlt(x, 0, rc.Width() - x, rc.Height(), &m_memDC, x ? 0 : m_nScrollX, m_nScrollY, SRCCOPY);
}

void CRptPreviewView::ResetScroll()
{
    CRect rc;
    GetClientRect(&rc);
    m_nScrollX = m_nScrollY = 0;
    // The range is what does not fit into the view: a bitmap 1200 high in a view of 700 scrolls
    // from 0 to 500.
    SetScrollRange(SB_HORZ, 0, std::max<int>(0, m_bitmapSize.cx - rc.Width()), FALSE);
    SetScrollRange(SB_VERT, 0, std::max<int>(0, m_bitmapSize.cy - rc.Height()), FALSE);
    SetScrollPos(SB_HORZ, 0);
    SetScrollPos(SB_VERT, 0);
}

void CRptPreviewView::Scroll(int nBar, UINT nCode, int nPos)
{
    CRect rc;
    GetClientRect(&rc);
    bool bVert = nBar == SB_VERT;
    int view = bVert ? rc.Height() : rc.Width();
    int range = std::max<int>(0, (bVert ? m_bitmapSize.cy : m_bitmapSize.cx) - view);
    // A reference to the member, so the cases below move the real offset and the clamp after them
    // corrects it in place.
    int& pos = bVert ? m_nScrollY : m_nScrollX;
    // A line is five body rows down the page, 80 pixels across it.
    CClientDC dc(this);
    // The row height is in tenths of a millimetre, and an inch has 254 of them. Rows of 50 at 96
    // dpi give 5 * 50 * 96 / 254 = 94 pixels; the lower bound of 1 keeps a line step moving.
    int line = bVert ? std::max(1, 5 * GetRowHeight() * dc.GetDeviceCaps(LOGPIXELSY) / 254) : 80;
    switch (nCode) {
    case SB_LINEUP:
        pos -= line;
        break;
    case SB_LINEDOWN:
        pos += line;
        break;
    case SB_PAGEUP:
        pos -= view;
        break;
    case SB_PAGEDOWN:
        pos += view;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = nPos;
        break;
    default:
        return;
    }
    // Steps past either end stop at the edge of the bitmap.
    pos = std::clamp(pos, 0, range);
    SetScrollPos(nBar, pos);
    Invalidate();
}

// The engine's data lives as long as this window. The device context goes before the bitmap, since
// it still has the bitmap selected.
void CRptPreviewView::OnDestroy()
{
    QPFreeAll();
    SetFileIsOpened(0);
    m_memDC.DeleteDC();
    m_bitmap.DeleteObject();
}

LRESULT CRptPreviewView::OnPrintPage(WPARAM wParam, LPARAM lParam)
{
    // The message carries the page label as a pointer in wParam and the number of pages in lParam.
    // The label is copied into the status text during the call, and a null one is shown as empty.
    const char* label = reinterpret_cast<const char*>(wParam);
    CString s;
    s.Format("%s 共%05d页 第%s页 ", "打印...", static_cast<int>(lParam), label ? label : "");
    SetStatus(s);
    return 0;
}

// Carries out the armed zoom. Mode 1 goes up to 100 percent and arms mode 2. Mode 2 takes off 50:
// 150 becomes 100 and stays armed, while 100 would become 50 and so switches to the scale that
// fits the page, arming mode 1. In other modes a click does nothing.
void CRptPreviewView::Click()
{
    if (m_nZoomMode == 1) {
        if (GetWinScale() < 100)
            SetWinScale(100);
        m_nZoomMode = 2;
    } else if (m_nZoomMode == 2) {
        int scale = GetWinScale() - 50;
        SetWinScale(scale);
        if (scale < 100) {
            CRect rc;
            GetClientRect(&rc);
            CClientDC dc(this);
            // View size in tenths of a millimetre: 960 pixels at 96 dpi are 2540.
            int vw = rc.Width() * 254 / std::max(1, dc.GetDeviceCaps(LOGPIXELSX));
            int vh = rc.Height() * 254 / std::max(1, dc.GetDeviceCaps(LOGPIXELSY));
            int pw = std::max(1, GetPageWidthNoScale()), ph = std::max(1, GetPageHeightNoScale());
            // A wide page takes the smaller of the two ratios, an upright one is fitted by height:
            // a view 1905 high and a page of 2970 give 64 percent.
            int fit = pw > ph ? std::min((vw * 100 - 20) / pw, (vh * 100 - 20) / ph) : vh * 100 / ph;
            // Kept under 100, so that the next click in mode 1 still has a step up to 100.
            if (fit >= 100)
                fit = 98;
            SetWinScale(fit);
            m_nZoomMode = 1;
        }
    } else
        return;
    // The bitmap is sized from the scaled page, so a new scale needs a new one.
    m_bNewBitmap = true;
    Render();
    Repaint();
}

// The window layer has no cursors drawn from pictures: an armed zoom shows
// the cross hair, the nearest of its shapes to a magnifier.
BOOL CRptPreviewView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Borders, scroll bars and an unarmed zoom keep their usual cursors.
    if (nHitTest != HTCLIENT || (m_nZoomMode != 1 && m_nZoomMode != 2))
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
    return TRUE;
}

// The page commands and printing leave the switch by break and share the redraw at the end; the
// others return, as they either change no page or redraw on their own.
void CRptPreviewView::DoCommand(UINT nID)
{
    // H is 1 for a report that is not split. Otherwise its horizontal pages h run from 1 to H - 1.
    int H = GetSPInAllPages(), h = GetSPInCurPage(), page = 0;
    switch (nID) {
    case ID_RPT_ZOOMIN:
        // This arms the zoom; Click does the work.
        m_nZoomMode = 1;
        return;
    case ID_RPT_ZOOMOUT:
        m_nZoomMode = 2;
        return;
    case ID_RPT_FIRST:
        FirstPageReady(&page);
        if (H > 1)
            SetSPInCurPage(1);
        break;
    // Steps back through the horizontal pages before the vertical ones. With H = 4, page 5 at h =
    // 1 leads to page 4 at h = 3; on the very first sheet nothing moves.
    case ID_RPT_PRIOR:
        if (H == 1)
            PriorPageReady(&page);
        else if (h != 1)
            SetSPInCurPage(h - 1);
        else if (GetCurrentPageNo() > 0) {
            PriorPageReady(&page);
            SetSPInCurPage(H - 1);
        }
        break;
    case ID_RPT_NEXT:
        if (H == 1)
            NextPageReady(&page);
        else if (h == H - 1) {
            if (GetCurrentPageNo() < GetTottalPage() - 1) {
                NextPageReady(&page);
                SetSPInCurPage(1);
            }
        } else
            SetSPInCurPage(h + 1);
        break;
    case ID_RPT_LAST:
        LastPageReady(&page);
        if (H > 1)
            SetSPInCurPage(H - 1);
        break;
    case ID_RPT_GOTO: {
        CRptPageNoDlg dlg(this);
        dlg.m_nPageNo = GetCurrentPageNo() + 1;
        dlg.DoModal();
        int n = dlg.m_nPageNo;
        // In a split report the number counts sheets. With H = 4 and n = 5, 4 / 3 = 1 is the
        // second page and 4 % 3 + 1 = 2 its second horizontal page. The horizontal page is set
        // only if the vertical one was reached.
        if (H < 2)
            DefinitePageReady(n - 1, &page);
        else if (DefinitePageReady((n - 1) / (H - 1), &page))
            SetSPInCurPage((n - 1) % (H - 1) + 1);
        break;
    }
    case ID_RPT_PRINT: {
        HCURSOR hOld = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        if (m_pBar)
            m_pBar->ShowState(IDB_RPT_PRINTING);
        // The state is 1 for the length of the print call, which makes Repaint leave status and
        // picture alone; it must be back at 0 before the Repaint below.
        SetPrinterState(1);
        QPPrint(m_hWnd);
        SetPrinterState(0);
        ::SetCursor(hOld);
        if (m_pBar)
            m_pBar->ReleaseState();
        break;
    }
    case ID_RPT_OPEN:
        OpenFile();
        return;
    case ID_RPT_SAVE:
        SaveFile();
        return;
    case ID_RPT_PRINTSETUP:
        PrintSetup();
        return;
    case ID_RPT_LAYOUT:
        PageLayout();
        return;
    default:
        return;
    }
    // Turning a page disarms the zoom, printing keeps it as it was.
    m_nZoomMode = nID == ID_RPT_PRINT ? m_nZoomMode : 0;
    Render();
    Repaint();
}

void CRptPreviewView::OpenFile()
{
    CFileDialog dlg(TRUE, "rpf", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kRptFilter, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_strPath = dlg.GetPathName();
    std::string path = static_cast<const char*>(m_strPath);
    bool bIni = mx::FindText(path, ".ini") != std::string::npos || mx::FindText(path, ".INI") != std::string::npos;
    bool bRpf = mx::FindText(path, ".rpf") != std::string::npos || mx::FindText(path, ".RPF") != std::string::npos;
    if (!bIni && bRpf) {
        CString err;
        // A failed load is reported and ends the command before anything is drawn.
        if (!mx::qp::LoadReportFile(path.c_str(), &err)) {
            AfxMessageBox(err, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        int page = 0;
        m_bRepage = m_bNewBitmap = true;
        // This Render paginates the loaded report, so that the first page can be fetched; the
        // Render after the branch then draws that page.
        Render();
        FirstPageReady(&page);
        if (GetSPInAllPages() == 1)
            SetSPInCurPage(0);
    } else {
        SetWinScale(100);
        m_bRepage = m_bNewBitmap = true;
    }
    m_nZoomMode = 2;
    Render();
    Repaint();
}

// A report opened from a file is saved back to that path without a question. Otherwise the user
// picks a path, which is not remembered, so the next save asks again.
void CRptPreviewView::SaveFile()
{
    CString path = m_strPath;
    if (path.IsEmpty()) {
        CFileDialog dlg(FALSE, "rpf", "report1", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kRptFilter, this);
        if (dlg.DoModal() != IDOK)
            return;
        path = dlg.GetPathName();
    }
    CString err;
    if (!mx::qp::SaveReportFile(path, &err))
        AfxMessageBox(err, MB_OK | MB_ICONEXCLAMATION);
}

void CRptPreviewView::PageLayout()
{
    RegisterLayoutTemplate();
    CClientDC dc(this);
    // Rows per page and position are taken before the dialog, because OK changes the engine's
    // margins and with them the number of rows.
    int r0 = GetLineCountEveryPrintPage(&dc), p0 = GetCurrentPageNo();
    CRptLayoutDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // Paginates with the new margins before the rows and pages are counted again.
    QPPrevScreenDisplay(dc.m_hDC);
    int page = 0;
    if (GetTottalPage() > 1 && p0 != 0) {
        int r1 = GetLineCountEveryPrintPage(&dc);
        if (r1 == 0)
            return;
        // Keeps the reader near the same row: page index 6 with 40 rows starts at row 240, which
        // with 30 rows is page index 8. If that page does not exist, the last one is shown.
        if (!DefinitePageReady(p0 * r0 / r1, &page))
            LastPageReady(&page);
    } else
        FirstPageReady(&page);
    m_bNewBitmap = true;
    Render();
    Repaint();
}

// Changes paper and orientation and lays the columns out anew. The columns are copied out of the
// engine, tried on the new paper, and then either laid out and paginated or dropped in favour of
// the old settings.
void CRptPreviewView::PrintSetup()
{
    int rows0 = GetRowCountPerPage(), page0 = GetCurrentPageNo();
    int paper0 = GetPgSize(), orient0 = GetOrientation(), base0 = GetBaseFontSize();
    CPageSetupDialog dlg(PSD_INHUNDREDTHSOFMILLIMETERS, this);
    mx::ui::DefaultDevMode(dlg.GetDevMode());
    DEVMODE* dm = dlg.GetDevMode();
    // The engine's paper 0 means a size of the user's own and is translated to DMPAPER_USER here
    // and back after the dialog.
    dm->dmPaperSize = static_cast<short>(paper0 == 0 ? DMPAPER_USER : paper0);
    dm->dmOrientation = static_cast<short>(orient0 == 1 ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
    dm->dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    if (dlg.DoModal() != IDOK)
        return;
    int orient = dm->dmOrientation == DMORIENT_PORTRAIT ? 1 : 2;
    int paper = dm->dmPaperSize;
    if (paper == DMPAPER_USER) {
        paper = 0;
        // The device settings hold paper sizes in tenths of a millimetre, the engine's own unit,
        // so no conversion is needed.
        SetPageWidth(dm->dmPaperWidth);
        SetPageHeight(dm->dmPaperLength);
    }
    SetWinScale(100);
    // The same paper and orientation need no new layout. A user size goes on regardless, since its
    // width or height may differ under the same number.
    if (paper == paper0 && orient == orient0 && paper != 0)
        return;
    SetOrientation(orient);
    SetPgSize(paper);
    RptSetPage(paper);
    SetBaseFontSize(m_nBaseSize);
    int hpage = GetSPInCurPage();
    bool bSplit = GetSPInAllPages() > 1;
    SetSPInCurPage(0);
    int n = GetColumnNumber();
    std::vector<int> widths(static_cast<size_t>(n)), aligns(widths.size()), fixed(widths.size());
    std::vector<std::string> titles(widths.size());
    std::vector<char*> tptr;
    bool bAnyFixed = false;
    for (int i = 0; i < n; ++i) {
        widths[static_cast<size_t>(i)] = GetColWidth(i);
        aligns[static_cast<size_t>(i)] = GetColAlign(i);
        fixed[static_cast<size_t>(i)] = GetSPColFixed(i);
        bAnyFixed = bAnyFixed || fixed[static_cast<size_t>(i)];
        titles[static_cast<size_t>(i)] = GetColCellTitle(i);
    }
    // The pointers are taken after all titles are stored, as a later assignment could move a
    // string's text.
    for (std::string& t : titles)
        tptr.push_back(t.data());
    SetIsDispWord(1);
    // A report with fixed columns is not shrunk; its fixed marks go to the layout, which repeats
    // those columns on the horizontal pages.
    mx::lite::Layout().bShrinkToFit = bAnyFixed ? 0 : 1;
    mx::lite::Layout().pFixedCols = bAnyFixed ? fixed.data() : nullptr;
    // Puts back font, paper, orientation and horizontal page. It does not draw, so the callers
    // follow it with Render and Repaint.
    auto restore = [&] {
        SetBaseFontSize(base0);
        SetPgSize(paper0);
        SetOrientation(orient0);
        RptSetPage(paper0);
        SetSPInCurPage(bSplit ? hpage : 0);
        m_bNewBitmap = true;
    };
    CClientDC dc(this);
    std::vector<int> out1(widths.size()), out2(widths.size());
    // A trial run: its two result arrays are not read afterwards, only whether the columns fit.
    if (!mx::lite::FitColumns(&dc, tptr.data(), n, widths.data(), out1.data(), out2.data(), 0)) {
        restore();
        AfxMessageBox("操作无效!\n原因：设置的纸张太小。", MB_OK);
        Render();
        Repaint();
        return;
    }
    // The trial may have changed the font size, so the real layout starts from the base size
    // again.
    SetBaseFontSize(m_nBaseSize);
    if (!mx::lite::LayoutColumns(&dc, tptr.data(), n, widths.data(), 0)) {
        restore();
        Render();
        Repaint();
        return;
    }
    // LayoutColumns receives titles and widths but no alignments, so these are set again.
    for (int i = 0; i < n; ++i)
        SetColAlign(i, aligns[static_cast<size_t>(i)]);
    m_bNewBitmap = true;
    // Columns that do not fit on one horizontal page are spread out, and the view starts with the
    // first of these pages.
    if (GetIsHOnePage() == 0) {
        mx::lite::SplitColumns(&dc);
        SetSPInCurPage(1);
    }
    mx::lite::Layout().pFixedCols = nullptr;
    QPPrevScreenDisplay(dc.m_hDC);
    int page = 0, rows1 = GetRowCountPerPage();
    if (GetTottalPage() < 2 || page0 == 0)
        FirstPageReady(&page);
    else if (rows1 > 0)
        DefinitePageReady(std::min(GetTottalPage() - 1, page0 * rows0 / rows1), &page);
    m_nZoomMode = 2;
    Render();
    Repaint();
}

// ---------------------------------------------------------------- dialogs

CRptPreviewDlg::CRptPreviewDlg(const CRptPreviewSource& src, CWnd* pParent)
    : CDialog(IDD_RPT_PREVIEW, pParent), m_src(src)
{
}

BOOL CRptPreviewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Maximized before the client area is measured, because the bar and the view take their sizes
    // from it.
    ShowWindow(SW_MAXIMIZE);
    CRect rc;
    GetClientRect(&rc);
    m_bar.Create(this);
    if (m_src.pReport && m_src.nDisabledCmd)
        m_bar.EnableButton(static_cast<int>(m_src.nDisabledCmd), FALSE);
    m_view.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL,
                    CRect(0, 36, rc.Width(), rc.Height()), this, IDC_RPT_VIEW);
    // The view needs the bar before Load, whose Repaint shows the state picture on it.
    m_view.SetBar(&m_bar);
    m_bShown = m_view.Load(m_src);
    // A report that could not be laid out closes the dialog at once, and InitData reads the
    // outcome through Shown. A template preview stays open.
    if (!m_bShown && m_src.pReport)
        EndDialog(IDCANCEL);
    return TRUE;
}

BOOL CRptPreviewDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    // The command ids from open up to, but not including, close go to the view.
    if (nID >= ID_RPT_OPEN && nID < ID_RPT_CLOSE) {
        m_view.DoCommand(nID);
        return TRUE;
    }
    if (nID == ID_RPT_CLOSE) {
        EndDialog(IDOK);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CRptPreviewDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* tip = reinterpret_cast<NMTTDISPINFO*>(lParam);
    UINT nID = static_cast<UINT>(tip->hdr.idFrom);
    // Until the code is checked, only the common header of the structure is read, as other
    // notifications carry other data behind it.
    if (tip->hdr.code != TTN_NEEDTEXT || nID < ID_RPT_OPEN || nID > ID_RPT_CLOSE)
        return CDialog::OnNotify(wParam, lParam, pResult);
    tip->lpszText = nullptr;
    // The tip is the string resource with the same number as the command, so a new button needs a
    // string too.
    LoadString(mx::lite::PreviewModule(), nID, tip->szText, static_cast<int>(sizeof tip->szText));
    *pResult = 0;
    return TRUE;
}

// ---------------------------------------------------------------- tool bar

CRptPreviewBar::~CRptPreviewBar() = default;

BOOL CRptPreviewBar::Create(CWnd* pDlg)
{
    CRect rc;
    pDlg->GetClientRect(&rc);
    if (!CToolBarCtrl::Create(WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP,
                              CRect(0, 0, rc.Width(), 36), pDlg, IDC_RPT_BAR))
        return FALSE;
    // The picture size must be set before the strip is added, since the bar uses it to cut the
    // strip into pictures.
    SetBitmapSize(CSize(RPT_BAR_IMAGE, RPT_BAR_IMAGE));
    TBADDBITMAP strip{mx::lite::PreviewModule(), IDB_RPT_BAR};
    SendMessage(TB_ADDBITMAP, RPT_BAR_COUNT, reinterpret_cast<LPARAM>(&strip));
    // Picture i for command 32798 + i, then two separators.
    TBBUTTON buttons[RPT_BAR_COUNT + 2]{};
    for (int i = 0; i < RPT_BAR_COUNT; ++i) {
        buttons[i].iBitmap = i;
        buttons[i].idCommand = ID_RPT_OPEN + i;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = TBSTYLE_BUTTON;
        buttons[i].iString = -1;
    }
    for (int i = RPT_BAR_COUNT; i < RPT_BAR_COUNT + 2; ++i)
        buttons[i].fsStyle = TBSTYLE_SEP;
    AddButtons(RPT_BAR_COUNT + 2, buttons);
    AutoSize();
    // A button's width is the pitch of the buttons: the bar here leaves a
    // gap between them and a margin before the first.
    CRect first, second, sep;
    GetItemRect(0, &first);
    GetItemRect(1, &second);
    GetItemRect(RPT_BAR_COUNT, &sep);
    int bw = second.left - first.left;
    // The state picture stands in the free space that begins at the first separator.
    m_state.Create("", WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE,
                   CRect(sep.left + 30, 6, sep.left + 55, 6 + RPT_BAR_IMAGE), pDlg, IDC_RPT_STATE);
    if (CWnd* pStatus = pDlg->GetDlgItem(IDC_RPT_STATUS))
        pStatus->MoveWindow(RPT_BAR_COUNT * bw + 68, 7, 20 * bw, 29);
    return TRUE;
}

void CRptPreviewBar::ShowState(UINT nID)
{
    // Repaint asks for the same picture again and again; loading it once avoids flicker.
    if (nID == m_nIcon || !m_state.m_hWnd)
        return;
    // The control lets go of the old bitmap before it is deleted.
    m_state.SetBitmap(nullptr);
    m_icon.DeleteObject();
    m_icon.Attach(mx::lite::LoadPreviewBitmap(nID));
    m_nIcon = nID;
    m_state.SetBitmap(m_icon);
    // Painted at once, because the print call that may follow keeps the message loop from doing
    // it.
    m_state.UpdateWindow();
}

void CRptPreviewBar::ReleaseState()
{
    if (m_state.m_hWnd)
        m_state.SetBitmap(nullptr);
    m_icon.DeleteObject();
    // With the number reset, the next ShowState loads its picture even if it is the same one.
    m_nIcon = 0;
}

CRptPageNoDlg::CRptPageNoDlg(CWnd* pParent) : CDialog(IDD_RPT_PAGENO, pParent) {}

void CRptPageNoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RPT_PAGE_EDIT, m_nPageNo);
    // Checked when OK reads the edit: 0 or 10001 is refused and the box stays open.
    DDV_MinMaxInt(pDX, m_nPageNo, 1, 10000);
}

void CRptPageNoDlg::OnCancel()
{
    m_nPageNo = GetCurrentPageNo() + 1;
    CDialog::OnCancel();
}

// ---------------------------------------------------------------- entries

int CReport::InitData(unsigned long nDisabledCmd)
{
    RegisterTemplates();
    CRptPreviewSource src;
    src.pReport = this;
    src.nDisabledCmd = nDisabledCmd;
    CRptPreviewDlg dlg(src);
    dlg.DoModal();
    // 1: the report was shown; 0: it could not be laid out and nothing was shown.
    return dlg.Shown() ? 1 : 0;
}

namespace {

int ShowTemplatePreview(CRptPreviewSource& src)
{
    // When the cells were padded to whole rows, the preview must read the padded array.
    if (!src.padded.empty())
        src.ppCells = src.padded.data();
    RegisterTemplates();
    CRptPreviewDlg dlg(src);
    dlg.DoModal();
    // The queued alignments belong to this one preview, and Load left them in the queue.
    mx::lite::ClearColumnAligns();
    return 1;
}

}  // namespace

extern "C" int DirectDrawQP(const char* f, char** ppCells, int nCellCount)
{
    using namespace mx::qp;
    // The apostrophe is part of the stored value. A template of another type is refused before the
    // engine is reset.
    if (!f || ReadRptWhole(f, "TEMPLAT", "TEMPLATTYPE", 60000) != "'WithMEM")
        return 0;
    QPInitAll();
    if (!DrawBody(f))
        return 0;
    RemoveTitleCell();
    AddTittleCellInPage();
    int nCols = ReadRptInt(f, "COLTITLE", "TOTLECOL");
    if (nCols < 1) {
        AfxMessageBox("Columns can not Less than 1!", MB_OK);
        return 0;
    }
    std::vector<std::string> titles(static_cast<size_t>(nCols));
    CRptPreviewSource src;
    src.strTemplate = f;
    src.widths.assign(static_cast<size_t>(nCols), 0);
    src.ppCells = PadToRows(ppCells, nCellCount, nCols, &src.padded);
    src.nCellCount = nCellCount;
    bool bCells = HasRptKey(f, "COLTITLE", "TOTLECELL");
    int nCells = bCells ? ReadRptInt(f, "COLTITLE", "TOTLECELL") : 0;
    std::string obt, zbt, ybt;
    for (int n = 1; n <= nCells; ++n) {
        int sep = ReadRptWhole(f, "COLTITLE", NumberedKey("ISSAP", n).c_str(), 60000) == "Y" ? 1 : 0;
        int pos[5] = {0, 0, 0, 0, 0};
        // The strings are reused from cell to cell, so a cell without separate parts must not
        // inherit those of the one before.
        obt.clear(), zbt.clear(), ybt.clear();
        if (sep) {
            pos[4] = ReadRptInt(f, "COLTITLE", NumberedKey("SAPINTO", n).c_str());
            ReadRptText(f, "COLTITLE", NumberedKey("ZBT", n).c_str(), 6000, &zbt);
            ReadRptText(f, "COLTITLE", NumberedKey("YBT", n).c_str(), 300, &ybt);
        }
        ReadRptText(f, "COLTITLE", NumberedKey("OBT", n).c_str(), 300, &obt);
        pos[0] = ReadRptInt(f, "COLTITLE", NumberedKey("STARTCOL", n).c_str());
        pos[1] = ReadRptInt(f, "COLTITLE", NumberedKey("INCOL", n).c_str());
        if (pos[1] == 0) {
            AfxMessageBox("A Title cell must include one or more than one colunm!", MB_OK);
            return 0;
        }
        // A cell over exactly one column supplies that column's width and title; wider cells are
        // headings above several columns. STARTCOL counts from 0, so 2 fills the third column, and
        // a start outside the columns is skipped.
        if (pos[1] == 1 && pos[0] >= 0 && pos[0] < nCols) {
            src.widths[static_cast<size_t>(pos[0])] = ReadRptInt(f, "COLTITLE", NumberedKey("COLWIDTH", n).c_str());
            titles[static_cast<size_t>(pos[0])] = pos[4] == 2 ? ybt : obt;
        }
        pos[2] = ReadRptInt(f, "COLTITLE", NumberedKey("STARTROW", n).c_str());
        pos[3] = ReadRptInt(f, "COLTITLE", NumberedKey("INROW", n).c_str());
        char* texts[3] = {obt.data(), zbt.data(), ybt.data()};
        SetTitleCell(pos, sep, texts);
    }
    // A template without the cell count is finished here, successfully but with no preview.
    if (!bCells)
        return 1;
    for (std::string& t : titles)
        src.titles.push_back(t.data());
    // The columns are laid out again by the preview; keep the cells read here.
    return ShowTemplatePreview(src);
}

extern "C" int AccessDirectToDB(const char* f)
{
    using namespace mx::qp;
    if (!f || ReadRptWhole(f, "TEMPLAT", "TEMPLATTYPE", 60000) != "'WithDB")
        return 0;
    QPInitAll();
    // The connection is tried only after the template's body has been read.
    if (!DrawBody(f) || !OdbcConnect(f))
        return 0;
    int n = OdbcGetFieldCount();
    std::vector<std::string> titles;
    CRptPreviewSource src;
    src.strTemplate = f;
    for (int i = 0; i < n; ++i) {
        src.widths.push_back(OdbcGetFieldRealWidth(i));
        const char* c = OdbcGetFieldCaption(i);
        titles.emplace_back(c ? c : "");
    }
    // A separate loop, since a growing vector moves its strings and pointers taken earlier would
    // no longer be valid.
    for (std::string& t : titles)
        src.titles.push_back(t.data());
    ShowTemplatePreview(src);
    // The preview is modal, so the connection stays open until its window is closed.
    OdbcDisconnectFromSource();
    return 1;
}
