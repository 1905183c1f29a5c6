// The engine of the form printer: the host protocol, the form calls by
// DISPID, printer selection and layout, the print run and page setup. A run
// checks every document and page call, lets the user cancel it from the
// progress dialog, and always leaves the host where it stood.
#include "PrintPreviewWnd.h"

#include <algorithm>
#include <cstring>

#include "CommonDialogs.h"
#include "MxLiveDispatch.h"
#include "MxMessageBox.h"
#include "MxWinGdi.h"
#include "UiPrint.h"

namespace {

// Fetches forms from the host window and puts them on printer pages. The host holds one position:
// AskHost moves it and keeps the answer in m_pForm, and measuring, printing and paging work on
// that form, so code that walks the host has to mind where it leaves it. ChoosePrinterAndLayOut or
// a dialog supplies the page area, LayOut turns it into the page range and the pixel lengths that
// preview and print share, and PrintRun walks pages and copies. New settings, paper or printer
// need a LayOut before a page is drawn.
constexpr DISPID kDispGetFormProperty = 10;
constexpr DISPID kDispSetFormProperty = 11;
constexpr DISPID kDispPrintHDC = 24;
constexpr DWORD kPrintDialogFlags = 0x100106;  // PD_RETURNDC | PD_NOSELECTION | PD_PAGENUMS | PD_HIDEPRINTTOFILE
constexpr DWORD kPsdMinMargins = 0x00000001;

int RealStartDoc(CDC& dc, LPCSTR name) { return dc.StartDoc(name); }
int RealStartPage(CDC& dc) { return dc.StartPage(); }
int RealEndPage(CDC& dc) { return dc.EndPage(); }
int RealEndDoc(CDC& dc) { return dc.EndDoc(); }
int RealAbortDoc(CDC& dc) { return dc.AbortDoc(); }

// The document and page calls go through this table so that they can be replaced as a set.
// SetPrintDeviceCalls keeps the pointer it is given, so a replacement table must outlive its use;
// null restores this one.
const CPrintDeviceCalls kRealCalls = {&RealStartDoc, &RealStartPage, &RealEndPage, &RealEndDoc, &RealAbortDoc};
const CPrintDeviceCalls* g_pCalls = &kRealCalls;

// Needs a destination of at least 256 characters, since strncpy fills up to 255 with zeros. Null
// counts as an empty name.
void CopyName(char* dst, const char* src)
{
    std::strncpy(dst, src ? src : "", 255);
    dst[255] = '\0';
}

// Lets the progress dialog's Cancel through while a run keeps the thread.
void PumpWaiting()
{
    MSG msg;
    // Messages of the whole thread are dispatched here, paints included, in the middle of a run;
    // m_bRunning keeps OnPaint from moving the host meanwhile.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

}  // namespace

namespace mx::fprint {

const CPrintDeviceCalls& PrintDeviceCalls() { return *g_pCalls; }
void SetPrintDeviceCalls(const CPrintDeviceCalls* pCalls) { g_pCalls = pCalls ? pCalls : &kRealCalls; }

}  // namespace mx::fprint

CPrintPreviewWnd::CPrintPreviewWnd(const CFrmPrtProfile& profile) : m_profile(profile)
{
    profile.pfnDefaults(m_set, m_page);
    profile.pfnLoad(m_set, m_page);
}

CPrintPreviewWnd::~CPrintPreviewWnd()
{
    m_profile.pfnSave(m_set, m_page);
    if (m_hWnd)
        DestroyWindow();
}

void CPrintPreviewWnd::SetHost(HWND hHost, LONG nCount)
{
    m_hHost = hHost;
    m_nCount = nCount;
}

// ---------------------------------------------------------------- the host

LRESULT CPrintPreviewWnd::SendHost(UINT nCode, LPARAM lFlag)
{
    return m_hHost ? ::SendMessage(m_hHost, FPRINT_HOST_MSG, nCode, lFlag) : 0;
}

IDispatch* CPrintPreviewWnd::AskHost(UINT nCode, LPARAM lFlag)
{
    // Only a number the live-object table knows is a form; anything else,
    // an address included, is none.
    const LRESULT r = SendHost(nCode, lFlag);
    // The upper limit keeps the cast from cutting a 64-bit answer down to some valid number. The
    // pointer is replaced even by none, so m_pForm has to be tested after a move; nothing here
    // releases it.
    m_pForm = r > 0 && r <= 0x7FFFFFFF ? mx::FindLiveDispatch(static_cast<LONG>(r)) : nullptr;
    return m_pForm;
}

void CPrintPreviewWnd::MoveHost(UINT nCode, int nMoves, BOOL bStopOnNone)
{
    for (int i = 0; i < nMoves; ++i) {
        // Flag 1 goes with the final move alone. With 0 moves nothing is sent and m_pForm stays as
        // it is.
        if (!AskHost(nCode, i == nMoves - 1 ? 1 : 0) && bStopOnNone)
            return;
    }
}

void CPrintPreviewWnd::HostToPage(int nPage, BOOL bStopOnNone)
{
    AskHost(FPH_FIRST, 1);
    if (m_bSeparate || nPage <= 1)
        return;
    // Counted from the first form: with 6 places a page, page 3 takes 12 moves, 11 with flag 0 and
    // one with flag 1. In separate mode the pages share one form, so no moves are needed.
    const int moves = (nPage - 1) * m_layout.PerPage();
    // All but the last move with flag 0, stopping early when told to.
    for (int i = 0; i < moves - 1; ++i)
        if (!AskHost(FPH_NEXT, 0) && bStopOnNone)
            return;
    AskHost(FPH_NEXT, 1);
}

// ---------------------------------------------------------------- form calls

LONG CPrintPreviewWnd::GetFormProp(LONG lOption)
{
    if (!m_pForm)
        return 0;
    VARIANT arg, result;
    arg.vt = VT_I4;
    arg.lVal = lOption;
    VariantInit(&result);
    DISPPARAMS dp{&arg, nullptr, 1, 0};
    m_pForm->Invoke(kDispGetFormProperty, DISPATCH_METHOD, &dp, &result, nullptr, nullptr);
    // The form may answer in another numeric type, hence the conversion. After a failed Invoke the
    // result is still empty, which converts to 0, the same answer as for a missing form.
    VARIANT i4;
    VariantInit(&i4);
    LONG v = 0;
    if (SUCCEEDED(VariantChangeType(&i4, &result, 0, VT_I4)))
        v = i4.lVal;
    VariantClear(&result);
    return v;
}

void CPrintPreviewWnd::SetFormProp(LONG lValue, LONG lOption)
{
    if (!m_pForm)
        return;
    VARIANT args[2];  // reversed: the option last in natural order comes first
    args[0].vt = VT_I4;
    args[0].lVal = lOption;
    args[1].vt = VT_I4;
    args[1].lVal = lValue;
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS dp{args, nullptr, 2, 0};
    m_pForm->Invoke(kDispSetFormProperty, DISPATCH_METHOD, &dp, &result, nullptr, nullptr);
    VariantClear(&result);
}

void CPrintPreviewWnd::PrintForm(HDC hDC, double dScale)
{
    if (!m_pForm)
        return;
    VARIANT args[2];
    // Reversed as in SetFormProp: the handle is the first argument, the scale the second. Windows
    // handles carry 32 significant bits, so the cast to LONG loses nothing.
    args[0].vt = VT_R8;
    args[0].dblVal = dScale;
    args[1].vt = VT_I4;
    args[1].lVal = static_cast<LONG>(reinterpret_cast<LONG_PTR>(hDC));
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS dp{args, nullptr, 2, 0};
    m_pForm->Invoke(kDispPrintHDC, DISPATCH_METHOD, &dp, &result, nullptr, nullptr);
    VariantClear(&result);
}

// ---------------------------------------------------------------- printer and layout

void CPrintPreviewWnd::PrepareDevMode(DEVMODE& dm) const
{
    mx::ui::DefaultDevMode(&dm);
    std::strncpy(dm.dmDeviceName, m_szDevice, CCHDEVICENAME - 1);
    dm.dmDeviceName[CCHDEVICENAME - 1] = '\0';
    // Assigned rather than added, so paper size and orientation are the only fields in force,
    // whatever DefaultDevMode marked.
    dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    dm.dmOrientation = m_set.bPortrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    dm.dmPaperSize = m_set.nPaperSize;
}

void CPrintPreviewWnd::TakePageArea(CDC& dc)
{
    m_page.left = m_page.top = 0;
    if (m_profile.bPhysicalPage) {
        const int dpiX = std::max(1, dc.GetDeviceCaps(LOGPIXELSX));
        const int dpiY = std::max(1, dc.GetDeviceCaps(LOGPIXELSY));
        // Device pixels to tenths of a millimetre, rounded by half the divisor: 4960 pixels at 600
        // dpi make (1259840 + 300) / 600 = 2100.
        m_page.right = (dc.GetDeviceCaps(PHYSICALWIDTH) * 254 + dpiX / 2) / dpiX;
        m_page.bottom = (dc.GetDeviceCaps(PHYSICALHEIGHT) * 254 + dpiY / 2) / dpiY;
    } else {
        dc.SetMapMode(MM_LOMETRIC);
        m_page.right = dc.GetDeviceCaps(HORZSIZE) * 10;
        m_page.bottom = dc.GetDeviceCaps(VERTSIZE) * 10;
    }
}

void CPrintPreviewWnd::ChoosePrinterAndLayOut()
{
    m_szPort[0] = m_szDriver[0] = m_szDevice[0] = '\0';
    const std::vector<std::string> printers = mx::ui::PrinterNames();
    if (!printers.empty()) {
        CopyName(m_szDevice, mx::ui::DefaultPrinterName().c_str());
        CopyName(m_szDriver, "WINSPOOL");
    }
    CDC dc;
    DEVMODE dm;
    PrepareDevMode(dm);
    if (m_szDevice[0] && dc.CreateDC(m_szDriver, m_szDevice, nullptr, &dm)) {
        TakePageArea(dc);
    } else {
        // With no usable printer the preview still needs a sheet, so it gets an upright A4 one of
        // 210 by 297 mm.
        m_page.left = m_page.top = 0;
        m_page.right = 2100;
        m_page.bottom = 2970;
    }
    LayOut();
}

void CPrintPreviewWnd::LayOut()
{
    // This leaves the host at the first form whatever the current page is, so a caller that keeps
    // another page must take the host back there.
    AskHost(FPH_FIRST, 1);
    const mx::fprint::CLoMetricScale sc = mx::fprint::CLoMetricScale::OfDisplay();
    m_nFormW = m_pForm ? GetFormProp(FPRINT_TPO_PRINTWIDTH) : 0;
    m_nFormH = m_pForm ? GetFormProp(FPRINT_TPO_PRINTHEIGHT) : 0;
    const LONG W = m_page.right - m_page.left, H = m_page.bottom - m_page.top;
    // The form gives its size in display pixels and the layout computes in tenths of a millimetre.
    // Without a form the size is 0, which the layouts answer with bNoForm.
    const LONG w = sc.ToLoX(m_nFormW), h = sc.ToLoY(m_nFormH);
    const CFormPrintLayout l =
        m_bSeparate ? mx::fprint::LayOutSeparate(m_set, W, H, w, h) : mx::fprint::LayOutNup(m_set, W, H, w, h, m_nCount);
    if (l.bNoForm) {
        // One place a page, one page; the range stays as it was.
        m_layout.nCols = m_layout.nRows = 1;
        m_layout.nPageCount = 1;
        m_layout.bNoForm = TRUE;
        m_page.nPageCount = 1;
    } else {
        m_layout = l;
        m_page.nPageCount = l.nPageCount;
        m_page.nPagesAcross = l.nPagesAcross;
        m_page.nFirstPage = 1;
        m_page.nLastPage = l.nLastPage;
    }
    m_page.nCurPage = std::clamp(m_page.nCurPage, 1, std::max(1, m_page.nLastPage));
    // Pixel lengths at scale 1, shared by preview and print, so they are renewed together with the
    // layout. The binding width and the spacing have one value each, from the horizontal scale,
    // that also serves downwards.
    m_pxMarginL = sc.ToPixX(m_set.nMarginLeft);
    m_pxMarginT = sc.ToPixY(m_set.nMarginTop);
    m_pxMarginR = sc.ToPixX(m_set.nMarginRight);
    m_pxMarginB = sc.ToPixY(m_set.nMarginBottom);
    m_pxPageLine = sc.ToPixX(m_set.nPageLineWidth);
    m_pxSpacing = sc.ToPixX(m_set.nSepLineWidth);
    m_pxPageW = sc.ToPixX(W);
    m_pxPageH = sc.ToPixY(H);
    m_px0 = sc.ToPixX(m_layout.x0);
    m_py0 = sc.ToPixY(m_layout.y0);
}

// ---------------------------------------------------------------- printing

// The binding line of a page: the second build moves the page's edge past
// the binding margin (and, in separate mode, the spacing) and draws the line
// on the new edge, only on the first column or row of tiles; the first build
// draws it one binding width inside the margin and moves nothing. Pixel
// positions reach the printer through the display context (pScreen); on the
// preview (pScreen null) they are drawn as they are.
void CPrintPreviewWnd::DrawBindingLine(CDC& dc, CDC* pScreen, CRect& rc, double z, int nCol, int nRow, COLORREF cr)
{
    if (!m_set.bPageLine)
        return;
    CPen pen;
    pen.CreatePen(PS_DASHDOT, 1, cr);
    CPen* pOld = dc.SelectObject(&pen);
    const int bind = static_cast<int>(z * m_pxPageLine);
    // In n-up mode the spacing is part of the form places, so only a separate form adds it to the
    // edge here. With a left edge at 38, a binding width of 19 and a spacing of 8, the second
    // build's line falls at 57 and rc then starts at 65.
    const int spacing = m_bSeparate && m_set.bSepLine ? static_cast<int>(z * m_pxSpacing) : 0;
    if (!m_profile.bHalfSpacing) {
        if (m_set.bAlignLeft)
            DrawLine(dc, pScreen, rc.left + bind, rc.top, rc.left + bind, rc.bottom);
        else
            DrawLine(dc, pScreen, rc.left, rc.top + bind, rc.right, rc.top + bind);
    } else if (m_set.bAlignLeft && nCol == 1) {
        rc.left += bind;
        DrawLine(dc, pScreen, rc.left, rc.top, rc.left, rc.bottom);
        rc.left += spacing;
    } else if (!m_set.bAlignLeft && nRow == 1) {
        rc.top += bind;
        DrawLine(dc, pScreen, rc.left, rc.top, rc.right, rc.top);
        rc.top += spacing;
    }
    dc.SelectObject(pOld);
}

// Separator lines of an n-up page along the boundaries of the form places
// (second build) or right after each form (first build); sx, sy are the
// scroll positions of the preview.
void CPrintPreviewWnd::DrawSepLines(CDC& dc, CDC* pScreen, const CRect& rc, double z, int sx, int sy)
{
    if (!m_set.bSepLine || m_bSeparate)
        return;
    CPen pen;
    pen.CreatePen(PS_DASHDOT, 1, RGB(0, 0, 255));
    CPen* pOld = dc.SelectObject(&pen);
    for (int i = 1; i < m_layout.nCols; ++i) {
        // With forms 300 wide and a spacing of 20 the lines fall at 320 and 640 on the place
        // boundaries, or at 300 and 620 right after the forms. Three columns have two lines; the
        // outer edges get none.
        const double at = m_profile.bHalfSpacing ? i * (m_nFormW + m_pxSpacing) : i * m_nFormW + (i - 1) * m_pxSpacing;
        const int x = rc.left + static_cast<int>(z * at) - sx;
        DrawLine(dc, pScreen, x, rc.top, x, rc.bottom);
    }
    for (int i = 1; i < m_layout.nRows; ++i) {
        const double at = m_profile.bHalfSpacing ? i * (m_nFormH + m_pxSpacing) : i * m_nFormH + (i - 1) * m_pxSpacing;
        const int y = rc.top + static_cast<int>(z * at) - sy;
        DrawLine(dc, pScreen, rc.left, y, rc.right, y);
    }
    dc.SelectObject(pOld);
}

void CPrintPreviewWnd::DrawLine(CDC& dc, CDC* pScreen, int x1, int y1, int x2, int y2)
{
    POINT pts[2] = {{x1, y1}, {x2, y2}};
    // Screen and printer both stand in MM_LOMETRIC during a run, so a pixel position becomes a
    // length that the printer draws at the same size. With extents of 96 to 254, pixel 96 becomes
    // 254 across and -254 down.
    if (pScreen)
        pScreen->DPtoLP(pts, 2);
    dc.MoveTo(pts[0]);
    dc.LineTo(pts[1]);
}

void CPrintPreviewWnd::ClipTo(CDC& dc, CDC* pScreen, const CRect& rc)
{
    CRect r(rc);
    if (pScreen)
        pScreen->DPtoLP(&r);
    // The conversion makes y negative going down, so top becomes the larger number; the rectangle
    // is put in order before it is used for clipping.
    r.NormalizeRect();
    dc.IntersectClipRect(&r);
}

// The form at (x, y) display pixels from the page's origin: its own print
// offsets are kept and put back afterwards.
void CPrintPreviewWnd::PrintFormAt(CDC& dc, LONG x, LONG y)
{
    const LONG ox = GetFormProp(FPRINT_TPO_X_OFFSET), oy = GetFormProp(FPRINT_TPO_Y_OFFSET);
    // The form places itself by its offset properties, so the page position is added to them. If
    // they were not put back, a further print of the form would be shifted by this position as
    // well.
    SetFormProp(x + ox, FPRINT_TPO_X_OFFSET);
    SetFormProp(y + oy, FPRINT_TPO_Y_OFFSET);
    PrintForm(dc.GetSafeHdc(), 1.0);
    StepProgress();
    SetFormProp(ox, FPRINT_TPO_X_OFFSET);
    SetFormProp(oy, FPRINT_TPO_Y_OFFSET);
}

int CPrintPreviewWnd::PrintNupPage(CDC& dc, CDC& screen, int nPage)
{
    CRect rc(m_pxMarginL, m_pxMarginT, m_pxPageW - m_pxMarginR, m_pxPageH - m_pxMarginB);
    DrawBindingLine(dc, &screen, rc, 1.0, 1, 1, RGB(0, 0, 255));
    ClipTo(dc, &screen, rc);
    DrawSepLines(dc, &screen, rc, 1.0, 0, 0);
    const int n = mx::fprint::FormsOnPage(m_layout, nPage, m_nCount);
    const int per = m_layout.PerPage();
    const LONG half = m_profile.bHalfSpacing ? m_pxSpacing / 2 : 0;
    int moves = 0, done = 0;
    for (int r = 0; r < m_layout.nRows && done < n && m_pForm && !m_bCancelled; ++r) {
        for (int c = 0; c < m_layout.nCols && done < n && m_pForm && !m_bCancelled; ++c) {
            PrintFormAt(dc, rc.left + c * (m_pxSpacing + m_nFormW) + half, rc.top + r * (m_pxSpacing + m_nFormH) + half);
            ++done;
            // After a full page the host moves on to the form with which the next page begins; on
            // a part-filled last page it stays at the last form. With 14 forms at 6 a page, page 2
            // makes 6 moves and page 3 makes 1.
            const bool lastOfPartPage = done == n && nPage == m_page.nLastPage && n < per;
            if (!lastOfPartPage && AskHost(FPH_NEXT, 1))
                ++moves;
        }
    }
    dc.SelectClipRgn(nullptr);
    return moves;
}

void CPrintPreviewWnd::PrintSeparatePage(CDC& dc, CDC& screen, int nPage)
{
    int col = 1, row = 1;
    mx::fprint::TileOfPage(m_layout, nPage, &col, &row);
    CRect rc(col == 1 ? m_pxMarginL : 0, row == 1 ? m_pxMarginT : 0, m_pxPageW, m_pxPageH);
    dc.SelectClipRgn(nullptr);
    DrawBindingLine(dc, &screen, rc, 1.0, col, row, RGB(0, 0, 0));
    // Read after DrawBindingLine, which may have moved rc.left. Later tiles get a negative offset:
    // origin 38 and page width 794 put column 2 at -756, so it continues where column 1 ended.
    const LONG x = col == 1 ? rc.left : m_px0 - (col - 1) * m_pxPageW;
    const LONG y = row == 1 ? rc.top : m_py0 - (row - 1) * m_pxPageH;
    if (m_pForm)
        PrintFormAt(dc, x, y);
}

void CPrintPreviewWnd::StepProgress()
{
    CPrintProgressDlg::StepIt();
    // A waiting click on Cancel must be dispatched before Cancelled is asked. The flag just stops
    // the loops at the next form; ending the document is left to PrintRun.
    PumpWaiting();
    if (m_progress.Cancelled())
        m_bCancelled = TRUE;
}

CWnd* CPrintPreviewWnd::DialogOwner()
{
    if (m_profile.bEnginePerCall && m_hHost)
        return CWnd::FromHandle(::GetParent(m_hHost));
    return m_hWnd ? this : nullptr;
}

// The context of the Print dialog, or of the stored printer without it; the
// range, copies and collation chosen. FALSE when there is none to print on.
BOOL CPrintPreviewWnd::OpenRunContext(BOOL bDialog, CDC& dc, CRunChoice& run)
{
    DEVMODE dm;
    PrepareDevMode(dm);
    // Kept from before the dialog, to tell a choice of the whole run from a part of it once the
    // layout has changed.
    const int N = std::max(1, m_page.nLastPage);
    run = CRunChoice{1, N, 1, FALSE};
    if (!bDialog)
        return m_szDevice[0] && dc.CreateDC(m_szDriver, m_szDevice, nullptr, &dm);
    CPrintDialog pd(FALSE, kPrintDialogFlags, DialogOwner());
    pd.m_devMode = dm;
    pd.m_pd.nMinPage = 1;
    pd.m_pd.nMaxPage = static_cast<WORD>(std::min(N, 0xFFFF));
    pd.m_pd.nFromPage = 1;
    pd.m_pd.nToPage = pd.m_pd.nMaxPage;
    pd.m_pd.nCopies = 1;
    if (pd.DoModal() != IDOK)
        return FALSE;
    HDC h = pd.GetPrinterDC() ? pd.GetPrinterDC() : pd.CreatePrinterDC();
    if (!h || !dc.Attach(h)) {
        if (m_profile.pszNoContextText)
            ::MessageBox(DialogOwner() ? DialogOwner()->m_hWnd : nullptr, m_profile.pszNoContextText, "打印错误",
                         MB_OK | MB_ICONERROR);
        return FALSE;
    }
    if (pd.m_pd.Flags & PD_PAGENUMS) {
        run.nFrom = pd.m_pd.nFromPage;
        run.nTo = pd.m_pd.nToPage;
    }
    run.nCopies = std::max<int>(1, pd.m_pd.nCopies);
    run.bCollate = (pd.m_pd.Flags & PD_COLLATE) != 0;
    // The printer, paper and orientation chosen in the dialog decide the
    // layout: the page area of the returned context, laid out again.
    const DEVMODE& got = *pd.GetDevMode();
    if (got.dmDeviceName[0])
        CopyName(m_szDevice, got.dmDeviceName);
    if (got.dmFields & DM_PAPERSIZE)
        m_set.nPaperSize = got.dmPaperSize;
    if (got.dmFields & DM_ORIENTATION)
        m_set.bPortrait = got.dmOrientation != DMORIENT_LANDSCAPE;
    TakePageArea(dc);
    // TakePageArea may have set MM_LOMETRIC; PrintRun sets that mode itself once the document has
    // started.
    dc.SetMapMode(MM_TEXT);
    LayOut();
    // A range that covered the whole old run covers the whole new one.
    if (run.nFrom <= 1 && run.nTo >= N)
        run.nTo = m_page.nLastPage;
    // The new layout may have fewer pages: 4 to 5 chosen out of 5, with 3 now left, becomes 4 to
    // 3, and PrintRun refuses such a range.
    run.nFrom = std::max(1, run.nFrom);
    run.nTo = std::min(run.nTo, m_page.nLastPage);
    return TRUE;
}

BOOL CPrintPreviewWnd::PrintRun(BOOL bDialog)
{
    m_bCancelled = FALSE;
    m_nLastPrinted = 0;
    m_nProgressMax = 0;
    m_strLastFile.clear();
    CDC dc;
    CRunChoice run;
    if (!OpenRunContext(bDialog, dc, run))
        return FALSE;
    m_nRunFrom = run.nFrom;
    m_nRunTo = run.nTo;
    if (run.nFrom > run.nTo)
        return FALSE;
    if (m_profile.pfnBeforeRun)
        m_profile.pfnBeforeRun(*this);
    const CPrintDeviceCalls& calls = mx::fprint::PrintDeviceCalls();
    m_progress.CreateProgress(m_hWnd ? this : nullptr, "打印处理进度");
    // Set before the first page, because StepProgress dispatches paint messages.
    m_bRunning = TRUE;
    // Read after OpenRunContext, whose LayOut may have clamped the current page.
    const int nKeep = m_page.nCurPage;
    BOOL ok = calls.pfnStartDoc(dc, m_profile.pszDocName) > 0;
    if (ok) {
        dc.SetMapMode(MM_LOMETRIC);
        CClientDC screen(nullptr);
        screen.SetMapMode(MM_LOMETRIC);
        const int steps = mx::fprint::RunSteps(m_layout, m_bSeparate, run.nFrom, run.nTo, m_nCount) * run.nCopies;
        m_nProgressMax = steps;
        CPrintProgressDlg::SetRange(0, steps);
        CPrintProgressDlg::SetPos(0);
        CPrintProgressDlg::SetStep(1);
        // Collated copies repeat the whole range, others repeat each page: pages 1 to 2 twice come
        // out as 1, 2, 1, 2 or as 1, 1, 2, 2.
        const int rounds = run.bCollate ? run.nCopies : 1;
        const int repeats = run.bCollate ? 1 : run.nCopies;
        for (int copy = 0; ok && copy < rounds; ++copy) {
            // Each round goes back to the range's first form, as the round before has moved the
            // host on.
            if (m_bSeparate)
                AskHost(FPH_FIRST, 1);
            else
                HostToPage(run.nFrom, TRUE);
            for (int p = run.nFrom; ok && p <= run.nTo; ++p) {
                m_page.nCurPage = p;
                for (int k = 0; ok && k < repeats; ++k) {
                    if (calls.pfnStartPage(dc) <= 0) {
                        ok = FALSE;
                        break;
                    }
                    int moves = 0;
                    if (m_bSeparate)
                        PrintSeparatePage(dc, screen, p);
                    else
                        moves = PrintNupPage(dc, screen, p);
                    // A cancelled page is not ended; ok turns FALSE and the document is aborted
                    // after the loops, so m_nLastPrinted counts only pages that were ended
                    // successfully.
                    if (m_bCancelled || calls.pfnEndPage(dc) <= 0) {
                        ok = FALSE;
                        break;
                    }
                    ++m_nLastPrinted;
                    // A further copy of the same page starts at its first form again.
                    if (k + 1 < repeats)
                        MoveHost(FPH_PREV, moves, FALSE);
                }
            }
        }
        if (ok)
            ok = calls.pfnEndDoc(dc) > 0;
        else
            calls.pfnAbortDoc(dc);
        m_strLastFile = mx::ui::LastPrintedFile(dc.GetSafeHdc());
        // The host back at the first form of the page shown before.
        m_page.nCurPage = 1;
        HostToPage(nKeep, FALSE);
        m_page.nCurPage = nKeep;
        dc.SetMapMode(MM_TEXT);
    }
    dc.DeleteDC();
    m_bRunning = FALSE;
    m_progress.DestroyProgress();
    // Reached after a failed or cancelled document too, so a run that called pfnBeforeRun also
    // gets here.
    if (m_profile.pfnAfterRun)
        m_profile.pfnAfterRun(*this);
    return ok;
}

BOOL CPrintPreviewWnd::PageSetup()
{
    DEVMODE dm;
    PrepareDevMode(dm);
    // Margins in hundredths of a millimetre, whatever the user's unit.
    CPageSetupDialog psd(PSD_MARGINS | kPsdMinMargins | PSD_INHUNDREDTHSOFMILLIMETERS, m_hWnd ? this : nullptr);
    psd.m_devMode = dm;
    psd.m_psd.rtMinMargin = CRect(0, 0, 0, 0);
    if (m_profile.bVoucherHost && m_set.bPreprinted)
        psd.m_psd.rtMargin = CRect(0, 0, 0, 0);
    else
        psd.m_psd.rtMargin = CRect(m_set.nMarginLeft * 10, m_set.nMarginTop * 10, m_set.nMarginRight * 10,
                                   m_set.nMarginBottom * 10);
    if (psd.DoModal() != IDOK)
        return FALSE;
    const DEVMODE& got = *psd.GetDevMode();
    if (got.dmDeviceName[0])
        CopyName(m_szDevice, got.dmDeviceName);
    // The dialog works in hundredths and the settings in tenths; the division cuts, so 1234
    // becomes 123.
    m_set.nMarginLeft = psd.m_psd.rtMargin.left / 10;
    m_set.nMarginTop = psd.m_psd.rtMargin.top / 10;
    m_set.nMarginRight = psd.m_psd.rtMargin.right / 10;
    m_set.nMarginBottom = psd.m_psd.rtMargin.bottom / 10;
    m_set.nPaperSize = got.dmPaperSize;
    m_set.bPortrait = got.dmOrientation == DMORIENT_PORTRAIT;
    if (m_profile.bVoucherHost)
        m_set.nSepLineWidth = 0;
    CDC dc;
    // Built a second time, because printer, paper and orientation may have changed in the dialog.
    PrepareDevMode(dm);
    if (dc.CreateDC(m_szDriver, m_szDevice, nullptr, &dm)) {
        TakePageArea(dc);
        LayOut();
    }
    return TRUE;
}

// ---------------------------------------------------------------- paging

void CPrintPreviewWnd::GoFirst()
{
    if (m_page.nCurPage == m_page.nFirstPage)
        return;
    m_page.nCurPage = m_page.nFirstPage;
    if (!m_bSeparate)
        AskHost(FPH_FIRST, 1);
}

void CPrintPreviewWnd::GoPrev()
{
    // Without this check the host would go back a page while the page number stayed at the first.
    if (m_page.nCurPage == m_page.nFirstPage)
        return;
    m_page.nCurPage = std::max(m_page.nFirstPage, m_page.nCurPage - 1);
    // The host stands at the first form of the page shown, so a whole page of moves lands on the
    // first form of the page before: from form 7 to form 1 with 6 places.
    if (!m_bSeparate)
        MoveHost(FPH_PREV, m_layout.PerPage(), FALSE);
}

void CPrintPreviewWnd::GoNext()
{
    if (m_page.nCurPage == m_page.nLastPage)
        return;
    m_page.nCurPage = std::min(m_page.nLastPage, m_page.nCurPage + 1);
    if (!m_bSeparate)
        MoveHost(FPH_NEXT, m_layout.PerPage(), FALSE);
}

void CPrintPreviewWnd::GoLast()
{
    if (m_page.nCurPage == m_page.nLastPage)
        return;
    m_page.nCurPage = m_page.nLastPage;
    if (m_bSeparate)
        return;
    AskHost(FPH_LAST, 1);
    // Back from the last form to the first of its page: 14 forms at 6 a page leave 2 on the last,
    // so one move leads to form 13.
    const int n = mx::fprint::FormsOnPage(m_layout, m_page.nLastPage, m_nCount);
    for (int i = 0; i < n - 1; ++i)
        AskHost(FPH_PREV, 1);
}
