// The print view: the printer blocks of a print run, row measuring, the
// pagination over the grid's sizes, the page set-up dialog, the pages sent to
// the printer with every document and page call checked, and the preview's
// layout, zoom, scrolling and painting.
#include "GridPrintView.h"

#include <algorithm>
#include <cstring>

#include "CommonDialogs.h"
#include "GridEvents.h"
#include "GridTitleCell.h"
#include "MxMulDiv.h"
#include "QuadrilleCtrl.h"
#include "UiPrint.h"

namespace {

// The printer names block of a print run (the system's DEVNAMES layout:
// offsets of the driver, device and port names, a default flag, the names).
struct DevNamesHead
{
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};

HGLOBAL MakeDevNames(const char* driver, const char* device, const char* port)
{
    const size_t a = std::strlen(driver) + 1, b = std::strlen(device) + 1, c = std::strlen(port) + 1;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(DevNamesHead) + a + b + c);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    if (!p)
        return h;
    DevNamesHead head{static_cast<WORD>(sizeof(DevNamesHead)), static_cast<WORD>(sizeof(DevNamesHead) + a),
                      static_cast<WORD>(sizeof(DevNamesHead) + a + b), 1};
    std::memcpy(p, &head, sizeof head);
    std::memcpy(p + head.wDriverOffset, driver, a);
    std::memcpy(p + head.wDeviceOffset, device, b);
    std::memcpy(p + head.wOutputOffset, port, c);
    GlobalUnlock(h);
    return h;
}

// One name of a names block; empty when the block is missing or short.
CString DevName(HGLOBAL h, int nWhich)
{
    const SIZE_T n = h ? GlobalSize(h) : 0;
    if (n < sizeof(DevNamesHead))
        return CString();
    const auto* p = static_cast<const char*>(GlobalLock(h));
    DevNamesHead head;
    std::memcpy(&head, p, sizeof head);
    const WORD off = nWhich == 0 ? head.wDriverOffset : nWhich == 1 ? head.wDeviceOffset
                                                                    : head.wOutputOffset;
    CString s;
    if (off < n && std::memchr(p + off, 0, n - off))
        s = CString(p + off);
    GlobalUnlock(h);
    return s;
}

HGLOBAL MakeDevMode(const DEVMODE& dm)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVMODE));
    if (void* p = GlobalLock(h)) {
        std::memcpy(p, &dm, sizeof dm);
        GlobalUnlock(h);
    }
    return h;
}

int ScreenCaps(int nIndex)
{
    CDC screen;
    if (!screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr))
        return 96;
    const int n = screen.GetDeviceCaps(nIndex);
    return n > 0 ? n : 96;
}

// The printable area of a printer DC in 0.1 mm.
RECT PaperOf(CDC& dc) { return RECT{0, 0, dc.GetDeviceCaps(HORZSIZE) * 10, dc.GetDeviceCaps(VERTSIZE) * 10}; }

constexpr int kAppWorkspace = 12;  // COLOR_APPWORKSPACE

}  // namespace

CGridPrintView::CGridPrintView() = default;

CGridPrintView::~CGridPrintView()
{
    ReplaceDevBlocks(nullptr, nullptr);
    if (m_hWnd)
        DestroyWindow();
}

void CGridPrintView::Bind(CQuadrilleCtrl* pGrid)
{
    m_pGridCtrl = pGrid;
    if (pGrid)
        m_bPortrait = !pGrid->m_bPrintLandscape;
}

// The earlier blocks are freed: nothing else holds them.
void CGridPrintView::ReplaceDevBlocks(HGLOBAL hDevMode, HGLOBAL hDevNames)
{
    if (m_hDevMode && m_hDevMode != hDevMode)
        GlobalFree(m_hDevMode);
    if (m_hDevNames && m_hDevNames != hDevNames)
        GlobalFree(m_hDevNames);
    m_hDevMode = hDevMode;
    m_hDevNames = hDevNames;
}

const DEVMODE* CGridPrintView::GetDevMode() const
{
    if (!m_hDevMode || GlobalSize(m_hDevMode) < sizeof(DEVMODE))
        return nullptr;
    // The block stays movable; a pointer into it lasts while it is not reallocated.
    const auto* p = static_cast<const DEVMODE*>(GlobalLock(m_hDevMode));
    GlobalUnlock(m_hDevMode);
    return p;
}

CString CGridPrintView::GetPageFormat() const
{
    return m_pGridCtrl ? m_pGridCtrl->m_strPreviewPageFormat : CString("第 %d 页 共 %d 页");
}

BOOL CGridPrintView::AskDefaultPrinter()
{
    CPrintDialog dlg(FALSE, PD_RETURNDEFAULT | PD_RETURNDC);
    if (!dlg.GetDefaults())
        return FALSE;
    if (HDC h = dlg.GetPrinterDC())
        ::DeleteDC(h);
    ReplaceDevBlocks(MakeDevMode(*dlg.GetDevMode()), MakeDevNames("WINSPOOL", dlg.GetDevMode()->dmDeviceName, ""));
    return TRUE;
}

void CGridPrintView::ApplyGridToDevMode(DEVMODE& dm) const
{
    dm.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    if (m_pGridCtrl) {
        dm.dmPaperLength = m_pGridCtrl->m_nPaperLength;
        dm.dmPaperWidth = m_pGridCtrl->m_nPaperWidth;
        dm.dmPaperSize = static_cast<short>(m_pGridCtrl->m_nPrintPaperSize == 0 ? DMPAPER_USER : m_pGridCtrl->m_nPrintPaperSize);
    }
    dm.dmOrientation = m_bPortrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
}

BOOL CGridPrintView::CreateView(CWnd* pParent, const CRect& rc)
{
    // A direct print of a grid without a window makes a hidden popup.
    const DWORD style = pParent ? WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL : WS_POPUP | WS_VSCROLL | WS_HSCROLL;
    if (!CreateEx(0, nullptr, "", style, rc, pParent, pParent ? static_cast<UINT>(IDC_GRIDPRINT_VIEW) : 0u))
        return FALSE;
    MeasureWrappedRows();
    SetupPrinter();
    LayoutPreview();
    return TRUE;
}

void CGridPrintView::SetupPrinter()
{
    if (!m_pGridCtrl)
        return;
    if (m_pGridCtrl->m_nPrintPaperSize == DMPAPER_USER) {
        m_rcPaper = RECT{0, 0, m_pGridCtrl->m_nPaperWidth, m_pGridCtrl->m_nPaperLength};
    } else {
        m_rcPaper = RECT{0, 0, 2100, 2970};
        if (AskDefaultPrinter()) {
            DEVMODE dm = *GetDevMode();
            ApplyGridToDevMode(dm);
            ReplaceDevBlocks(MakeDevMode(dm), m_hDevNames);
            CDC dc;
            if (dc.CreateDC(DevName(m_hDevNames, 0), DevName(m_hDevNames, 1), nullptr, &dm))
                m_rcPaper = PaperOf(dc);
        }
    }
    Paginate();
}

void CGridPrintView::MeasureWrappedRows()
{
    CQuadrilleCtrl* g = m_pGridCtrl;
    if (!g || g->m_nRowCount <= 0)
        return;
    const LONG base = g->GetRowHeightPixels();
    m_rowHeights.assign(static_cast<size_t>(g->m_nRowCount), base);
    if (!g->m_bPrintWrap || g->m_nPrintPageLineNum > 0 || !g->m_ppCells)
        return;
    CDC dc;
    if (!dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr))
        return;
    CFont* old = g->SelectStockFont(&dc);
    const LONG textHeight = g->m_layout.nTextHeight;
    DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), 4, 1, 1, 0};
    for (LONG r = 0; r < g->m_nRowCount; ++r) {
        LONG h = base;
        for (LONG c = 0; c < g->m_nColCount; ++c) {
            const char* text = g->m_ppCells[c + r * g->m_nColCount];
            const GridField& f = g->m_fields[c];
            if (!text)
                continue;
            if ((f.nType == DATATYPE_STR || f.nType == DATATYPE_MEMO) && f.nWidth > 4 * textHeight) {
                CRect rc(0, 0, f.nWidth, 0);
                CString s(text);
                dc.DrawTextEx(s.GetBuffer(), s.GetLength(), &rc,
                              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_EDITCONTROL | DT_TABSTOP, &params);
                s.ReleaseBuffer();
                h = std::max<LONG>(h, rc.Height() + g->m_nRowDistance);
            } else if (f.nType == DATATYPE_PIC && g->m_bPrintPic && g->m_pPrintPictures) {
                HGLOBAL block = g->m_pPrintPictures->GetPictureBlock(r, c);
                CPictureData pic;
                if (block) {
                    const SIZE_T n = GlobalSize(block);
                    const auto* p = static_cast<const BYTE*>(GlobalLock(block));
                    DWORD len = 0;
                    if (p && n >= 4)
                        std::memcpy(&len, p, 4);
                    if (p && len > 16 && len <= n - 4) {
                        const int kind = (p[4] == 'B' && p[5] == 'M') ? 0 : (len >= 10 && std::memcmp(p + 10, "JFIF", 4) == 0) ? 2
                                                                                                                               : -1;
                        if (kind >= 0 && pic.LoadFromMemory(p + 4, len, kind))
                            h = std::max<LONG>(h, pic.GetHeight());
                    }
                    GlobalUnlock(block);
                    GlobalFree(block);
                }
            }
        }
        m_rowHeights[static_cast<size_t>(r)] = h;
    }
    if (old)
        dc.SelectObject(old);
}

mx::grid::PageSettings CGridPrintView::MakeSettings() const
{
    mx::grid::PageSettings s;
    s.rcPaper = m_rcPaper;
    s.nLogPixelsX = ScreenCaps(LOGPIXELSX);
    s.nLogPixelsY = ScreenCaps(LOGPIXELSY);
    const CQuadrilleCtrl* g = m_pGridCtrl;
    if (!g)
        return s;
    s.nMarginLeft = g->m_nPMarginLeft;
    s.nMarginTop = g->m_nPMarginTop;
    s.nMarginRight = g->m_nPMarginRight;
    s.nMarginBottom = g->m_nPMarginBottom;
    s.bFrameLeft = g->m_bPrintFrameLeft;
    s.bFrameTop = g->m_bPrintFrameTop;
    s.bFrameRight = g->m_bPrintFrameRight;
    s.bFrameBottom = g->m_bPrintFrameBottom;
    s.nFrameWidth = g->m_nPrintFrameWidth;
    s.nFixedColCount = std::clamp<LONG>(g->m_nFixedColCount, 0, g->m_nColCount);
    for (LONG c = 0; c < g->m_nColCount; ++c)
        s.colWidths.push_back(g->m_fields[c].nWidth);
    g->CollectTitleEdges(s.titleEdges);
    g->SortTitleEdges(s.titleEdges);
    s.nTitleHeight = g->GetReportHeight(false);
    s.nFootHeight = g->GetReportHeight(true);
    s.nRowHeight = g->GetRowHeightPixels();
    s.nRowCount = g->m_nRowCount;
    s.nLinesPerPage = g->m_nPrintPageLineNum;
    s.bTextWrap = g->m_bPrintWrap;
    s.bPageWrap = g->m_bPrintPageWrap;
    s.bCenter = g->m_bPrintCenter;
    return s;
}

void CGridPrintView::Paginate()
{
    if (!m_pGridCtrl)
        return;
    m_bInSetupEvent = TRUE;
    m_pGridCtrl->FireGridEvent(mxgrid::EV_ONPRINTSETUPCHANGE, nullptr, 0);
    m_bInSetupEvent = FALSE;
    MeasureWrappedRows();
    mx::grid::Paginate(MakeSettings(), m_rowHeights, m_plan);
    m_nCurPage = m_plan.PageCount() > 0 ? 1 : 0;
    if (m_nCurPage)
        PreparePage();
}

void CGridPrintView::SetCurrentPage(LONG nPage)
{
    if (m_plan.PageCount() > 0)
        m_nCurPage = std::clamp<LONG>(nPage, 1, m_plan.PageCount());
}

void CGridPrintView::PreparePage()
{
    m_page = mx::grid::PreparePage(MakeSettings(), m_rowHeights, m_plan, m_nCurPage, m_bActualSize, m_fFitRatio);
    m_nDataHeight = m_page.nDataHeight;
}

RECT* CGridPrintView::ComputePageRect()
{
    static RECT rcNone{0, 0, 0, 0};
    if (!m_pGridCtrl)
        return &rcNone;
    if (m_plan.PageCount() > 0)
        PreparePage();
    m_pGridCtrl->m_rcPrintPage = mx::grid::ComputePageRect(MakeSettings(), m_page);
    return &m_pGridCtrl->m_rcPrintPage;
}

BOOL CGridPrintView::PageSetup()
{
    if (!m_pGridCtrl)
        return FALSE;
    if (!GetDevMode() && !AskDefaultPrinter())
        return FALSE;
    const DEVMODE* cur = GetDevMode();
    if (!cur)
        return FALSE;
    CQuadrilleCtrl& g = *m_pGridCtrl;
    CPageSetupDialog dlg(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS, m_hWnd ? this : nullptr);
    dlg.m_devMode = *cur;
    ApplyGridToDevMode(dlg.m_devMode);
    dlg.m_psd.rtMinMargin = RECT{0, 0, 0, 0};
    dlg.m_psd.rtMargin = RECT{g.m_nPMarginLeft * 10, g.m_nPMarginTop * 10, g.m_nPMarginRight * 10, g.m_nPMarginBottom * 10};
    if (dlg.DoModal() != IDOK)
        return FALSE;
    const DEVMODE& dm = dlg.m_devMode;
    m_strDriver = "WINSPOOL";
    m_strDevice = CString(dm.dmDeviceName);
    m_strPort = "";
    CDC dc;
    const BOOL bDC = dc.CreateDC(m_strDriver, m_strDevice, nullptr, &dm);
    g.m_nPMarginLeft = dlg.m_psd.rtMargin.left / 10;
    g.m_nPMarginTop = dlg.m_psd.rtMargin.top / 10;
    g.m_nPMarginRight = dlg.m_psd.rtMargin.right / 10;
    g.m_nPMarginBottom = dlg.m_psd.rtMargin.bottom / 10;
    ReplaceDevBlocks(MakeDevMode(dm), MakeDevNames(m_strDriver, m_strDevice, m_strPort));
    m_bPortrait = dm.dmOrientation == DMORIENT_PORTRAIT;
    g.m_nPrintPaperSize = dm.dmPaperSize == DMPAPER_USER ? 0 : dm.dmPaperSize;
    g.m_nPaperLength = dm.dmPaperLength;
    g.m_nPaperWidth = dm.dmPaperWidth;
    if (bDC)
        m_rcPaper = PaperOf(dc);
    g.SetModifiedFlag(TRUE);
    Paginate();
    if (m_hWnd) {
        LayoutPreview();
        Invalidate(FALSE);
    }
    return TRUE;
}

BOOL CGridPrintView::PrintSheet(CDC& dc, LONG nPage)
{
    if (dc.StartPage() <= 0)
        return FALSE;
    m_nCurPage = nPage;
    DrawPage(&dc, TRUE);
    if (dc.EndPage() <= 0)
        return FALSE;
    m_printedSheets.push_back(nPage);
    return TRUE;
}

BOOL CGridPrintView::PrintPages(BOOL bShowDialog)
{
    m_printedSheets.clear();
    m_strLastPrintFile.clear();
    if (!m_pGridCtrl || (!GetDevMode() && !AskDefaultPrinter()))
        return FALSE;
    DEVMODE dm = *GetDevMode();
    ApplyGridToDevMode(dm);
    const LONG nPages = m_plan.PageCount();
    LONG from = 1, to = nPages, copies = 1;
    BOOL collate = FALSE;
    if (bShowDialog) {
        CPrintDialog dlg(FALSE, PD_RETURNDC | PD_PAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIES,
                         CWnd::FromHandle(m_pGridCtrl->m_hWnd));
        dlg.m_devMode = dm;
        dlg.m_pd.nMinPage = 1;
        dlg.m_pd.nMaxPage = static_cast<WORD>(std::clamp<LONG>(nPages, 1, 0xFFFF));
        dlg.m_pd.nFromPage = 1;
        dlg.m_pd.nToPage = dlg.m_pd.nMaxPage;
        dlg.m_pd.nCopies = 1;
        const INT_PTR answer = dlg.DoModal();
        if (HDC h = dlg.GetPrinterDC())
            ::DeleteDC(h);
        if (answer != IDOK)
            return TRUE;
        dm = dlg.m_devMode;
        if (dlg.PrintRange()) {
            from = dlg.GetFromPage();
            to = dlg.GetToPage();
        }
        copies = std::max<LONG>(dlg.GetCopies(), 1);
        if (copies == 1 && dm.dmCopies > 1)
            copies = dm.dmCopies;
        collate = (dlg.m_pd.Flags & PD_COLLATE) != 0;
    }
    from = std::max<LONG>(from, 1);
    to = std::min<LONG>(to, nPages);
    // The copies are made here, page by page, so the printer makes one.
    dm.dmCopies = 1;
    CDC dc;
    if (!dc.CreateDC(DevName(m_hDevNames, 0), dm.dmDeviceName, nullptr, &dm))
        return FALSE;
    DOCINFO di{sizeof(DOCINFO), "MxGrid Print", nullptr, nullptr, 0};
    if (dc.StartDoc(&di) <= 0)
        return FALSE;
    const BOOL bSavedActual = m_bActualSize;
    const LONG nSavedPage = m_nCurPage;
    m_bActualSize = TRUE;
    BOOL ok = TRUE;
    for (LONG outer = 0; ok && outer < (collate ? copies : 1); ++outer)
        for (LONG p = from; ok && p <= to; ++p)
            for (LONG c = 0; ok && c < (collate ? 1 : copies); ++c)
                ok = PrintSheet(dc, p);
    m_bActualSize = bSavedActual;
    m_nCurPage = nSavedPage;
    if (ok)
        ok = dc.EndDoc() > 0;
    else
        dc.AbortDoc();
    m_strLastPrintFile = mx::ui::LastPrintedFile(dc.m_hDC);
    if (m_nCurPage)
        PreparePage();
    return ok;
}

// ---- preview --------------------------------------------------------------------

void CGridPrintView::LayoutPreview()
{
    if (!m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int W = MulDiv(m_rcPaper.right - m_rcPaper.left, ScreenCaps(LOGPIXELSX), 254);
    const int H = MulDiv(m_rcPaper.bottom - m_rcPaper.top, ScreenCaps(LOGPIXELSY), 254);
    m_fFitRatio = std::min(static_cast<float>(rc.Width()) / static_cast<float>(W + 40),
                           static_cast<float>(rc.Height()) / static_cast<float>(H + 40));
    if (m_fFitRatio <= 0)
        m_fFitRatio = 0.01f;
    const float r = m_bActualSize ? 1.0f : m_fFitRatio;
    m_nRangeY = static_cast<int>(r * static_cast<float>(H + 40)) - 1;
    m_nRangeX = static_cast<int>(r * static_cast<float>(W + 40)) - 1;
    const int limitX = std::max(0, m_nRangeX + 1 - rc.Width());
    const int limitY = std::max(0, m_nRangeY + 1 - rc.Height());
    if (m_bRecentre) {
        auto place = [](int range, float f, int client, int limit) {
            int pos = static_cast<int>(static_cast<float>(range) * f);
            if (pos < client / 2)
                pos = 0;
            else if (pos > limit - client / 2)
                pos = limit;
            return pos;
        };
        m_nScrollX = place(m_nRangeX, m_fClickX, rc.Width(), limitX);
        m_nScrollY = place(m_nRangeY, m_fClickY, rc.Height(), limitY);
        m_bRecentre = FALSE;
    }
    m_nScrollX = std::clamp(m_nScrollX, 0, limitX);
    m_nScrollY = std::clamp(m_nScrollY, 0, limitY);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, m_nRangeX, static_cast<UINT>(rc.Width()), m_nScrollX, 0};
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si = SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, m_nRangeY, static_cast<UINT>(rc.Height()), m_nScrollY, 0};
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

CRect CGridPrintView::PreviewPageRect() const
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&rc);
    const int W = MulDiv(m_rcPaper.right - m_rcPaper.left, ScreenCaps(LOGPIXELSX), 254);
    const int H = MulDiv(m_rcPaper.bottom - m_rcPaper.top, ScreenCaps(LOGPIXELSY), 254);
    const float r = m_bActualSize ? 1.0f : m_fFitRatio;
    const int m = static_cast<int>(r * 20);
    const int offX = m_nRangeX < rc.Width() ? (rc.Width() - m_nRangeX) / 2 : 0;
    const int offY = m_nRangeY < rc.Height() ? (rc.Height() - m_nRangeY) / 2 : 0;
    CRect page(m + offX, m + offY, static_cast<int>(r * static_cast<float>(W)) + offX + m,
               static_cast<int>(r * static_cast<float>(H)) + offY + m);
    page.OffsetRect(-m_nScrollX, -m_nScrollY);
    return page;
}

BOOL CGridPrintView::ZoomAt(CPoint point)
{
    const CRect page = PreviewPageRect();
    if (!page.PtInRect(point) || page.Width() <= 0 || page.Height() <= 0)
        return FALSE;
    m_bActualSize = !m_bActualSize;
    m_fClickX = static_cast<float>(point.x - page.left) / static_cast<float>(page.Width());
    m_fClickY = static_cast<float>(point.y - page.top) / static_cast<float>(page.Height());
    m_bRecentre = TRUE;
    LayoutPreview();
    Invalidate(FALSE);
    return TRUE;
}

void CGridPrintView::OnScroll(int nBar, UINT nCode, int nPos)
{
    CRect rc;
    GetClientRect(&rc);
    const int client = nBar == SB_HORZ ? rc.Width() : rc.Height();
    int& pos = nBar == SB_HORZ ? m_nScrollX : m_nScrollY;
    const int limit = std::max(0, (nBar == SB_HORZ ? m_nRangeX : m_nRangeY) + 1 - client);
    switch (nCode) {
    case SB_LINEUP: pos -= 10; break;
    case SB_LINEDOWN: pos += 10; break;
    case SB_PAGEUP: pos -= client; break;
    case SB_PAGEDOWN: pos += client; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = nPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = limit; break;
    default: return;
    }
    pos = std::clamp(pos, 0, limit);
    SetScrollPos(nBar, pos, TRUE);
    Invalidate(FALSE);
}

void CGridPrintView::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const CRect page = PreviewPageRect();
    const float r = m_bActualSize ? 1.0f : m_fFitRatio;
    const COLORREF back = ::GetSysColor(kAppWorkspace);
    // Everything outside the page in the workspace colour.
    dc.FillSolidRect(rc.left, rc.top, rc.Width(), page.top - rc.top, back);
    dc.FillSolidRect(rc.left, page.bottom, rc.Width(), rc.bottom - page.bottom, back);
    dc.FillSolidRect(rc.left, page.top, page.left - rc.left, page.Height(), back);
    dc.FillSolidRect(page.right, page.top, rc.right - page.right, page.Height(), back);
    // Edges and two shadow bands below and right of the page.
    dc.FillSolidRect(page.left - 1, page.top - 1, page.Width() + 1, 1, RGB(0, 0, 0));
    dc.FillSolidRect(page.left - 1, page.top - 1, 1, page.Height() + 1, RGB(0, 0, 0));
    const int s1 = static_cast<int>(r * 4);
    if (s1 - 1 > 0) {
        dc.FillSolidRect(page.left + s1, page.bottom + s1 - (s1 - 1), page.Width(), s1 - 1, RGB(0, 0, 0));
        dc.FillSolidRect(page.right + s1 - (s1 - 1), page.top + s1, s1 - 1, page.Height(), RGB(0, 0, 0));
    }
    dc.FillSolidRect(page.left + 3, page.bottom, page.Width(), 3, RGB(0, 0, 0));
    dc.FillSolidRect(page.right, page.top + 3, 3, page.Height(), RGB(0, 0, 0));
    if (GetPageCount() > 0)
        DrawPage(&dc, FALSE);
}

BOOL CGridPrintView::OnSetCursor()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (!PreviewPageRect().PtInRect(pt))
        return FALSE;
    ::SetCursor(CQuadrilleCtrl::LoadGridCursor(m_bActualSize ? IDC_GRIDPRINT_ZOOMOUT : IDC_GRIDPRINT_ZOOMIN));
    return TRUE;
}

LRESULT CGridPrintView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
    case WM_SHOWWINDOW: {
        const LRESULT res = CWnd::WindowProc(message, wParam, lParam);
        LayoutPreview();
        return res;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: ZoomAt(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wParam), static_cast<short>(HIWORD(wParam))); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wParam), static_cast<short>(HIWORD(wParam))); return 0;
    case WM_SETCURSOR:
        if (OnSetCursor())
            return TRUE;
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case ID_GRIDPRINT_PRINT: PrintPages(TRUE); return 1;
        case ID_GRIDPRINT_SETUP: PageSetup(); return 1;
        default: return 1;
        }
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
