// The preview dialog and its toolbar: the dialog template 237, the button
// strip 134 drawn in code, the tooltips, the page navigation, the page
// counter and the paper label with its table of paper names.
#include "GridPrintDlg.h"

#include <algorithm>
#include <cstdio>

#include "MxCommCtrl.h"
#include "MxFormat.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "QuadrilleCtrl.h"
#include "UiResource.h"

namespace {

constexpr int kButtonImage = 24;
constexpr int kButtonCount = 7;
constexpr int kTopBand = 45;

const char* const kButtonLabels[kButtonCount] = {"打印", "版面", "首页", "前页", "下页", "末页", "退出"};

// Paper names of codes 1 to 68 (index = code - 1).
const char* const kPaperNames[68] = {
    "Letter 8 1/2 x 11 in",
    "Letter Small 8 1/2 x 11 in",
    "Tabloid 11 x 17 in",
    "Ledger 17 x 11 in",
    "Legal 8 1/2 x 14 in",
    "Statement 5 1/2 x 8 1/2 in",
    "Executive 7 1/4 x 10 1/2 in",
    "A3 297 x 420 mm",
    "A4 210 x 297 mm",
    "A4 Small 210 x 297 mm",
    "A5 148 x 210 mm",
    "B4 (JIS) 250 x 354",
    "B5 (JIS) 182 x 257 mm",
    "Folio 8 1/2 x 13 in",
    "Quarto 215 x 275 mm",
    "10x14 in",
    "11x17 in",
    "Note 8 1/2 x 11 in",
    "Envelope #9 3 7/8 x 8 7/8",
    "Envelope #10 4 1/8 x 9 1/2",
    "Envelope #11 4 1/2 x 10 3/8",
    "Envelope #12 4 ¾ x 11",
    "Envelope #14 5 x 11 1/2",
    "C size sheet",
    "D size sheet",
    "E size sheet",
    "Envelope DL 110 x 220mm",
    "Envelope C5 162 x 229 mm",
    "Envelope C3  324 x 458 mm",
    "Envelope C4  229 x 324 mm",
    "Envelope C6  114 x 162 mm",
    "Envelope C65 114 x 229 mm",
    "Envelope B4  250 x 353 mm",
    "Envelope B5  176 x 250 mm",
    "Envelope B6  176 x 125 mm",
    "Envelope 110 x 230 mm",
    "Envelope Monarch 3.875 x 7.5 in",
    "6 3/4 Envelope 3 5/8 x 6 1/2 in",
    "US Std Fanfold 14 7/8 x 11 in",
    "German Std Fanfold 8 1/2 x 12 in",
    "German Legal Fanfold 8 1/2 x 13 in",
    "B4 (ISO) 250 x 353 mm",
    "Japanese Postcard 100 x 148 mm",
    "9 x 11 in",
    "10 x 11 in",
    "15 x 11 in",
    "Envelope Invite 220 x 220 mm",
    "RESERVED--DO NOT USE",
    "RESERVED--DO NOT USE",
    "Letter Extra 9 ½ x 12 in",
    "Legal Extra 9 ½ x 15 in",
    "Tabloid Extra 11.69 x 18 in",
    "A4 Extra 9.27 x 12.69 in",
    "Letter Transverse 8 ½ x 11 in",
    "A4 Transverse 210 x 297 mm",
    "Letter Extra Transverse 9½ x 12 in",
    "SuperA/SuperA/A4 227 x 356 mm",
    "SuperB/SuperB/A3 305 x 487 mm",
    "Letter Plus 8.5 x 12.69 in",
    "A4 Plus 210 x 330 mm",
    "A5 Transverse 148 x 210 mm",
    "B5 (JIS) Transverse 182 x 257 mm",
    "A3 Extra 322 x 445 mm",
    "A5 Extra 174 x 235 mm",
    "B5 (ISO) Extra 201 x 276 mm",
    "A2 420 x 594 mm",
    "A3 Transverse 297 x 420 mm",
    "A3 Extra Transverse 322 x 445 mm",
};

// The seven 24 by 24 button pictures: printer, page, first, previous,
// next, last, exit.
void PaintStrip(CDC& dc, int, int)
{
    const COLORREF ink = RGB(40, 60, 120);
    auto tri = [&](int x0, bool left, int at) {
        POINT p[3];
        if (left)
            p[0] = {x0 + at + 4, 5}, p[1] = {x0 + at + 4, 19}, p[2] = {x0 + at - 3, 12};
        else
            p[0] = {x0 + at - 4, 5}, p[1] = {x0 + at - 4, 19}, p[2] = {x0 + at + 3, 12};
        CBrush b(ink);
        CPen pen(PS_SOLID, 1, ink);
        CBrush* ob = dc.SelectObject(&b);
        CPen* op = dc.SelectObject(&pen);
        dc.Polygon(p, 3);
        dc.SelectObject(ob);
        dc.SelectObject(op);
    };
    // Print: a printer body with a sheet.
    dc.FillSolidRect(3, 10, 18, 8, ink);
    dc.FillSolidRect(7, 4, 10, 6, RGB(255, 255, 255));
    dc.FrameRect(CRect(7, 4, 17, 10), CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    dc.FillSolidRect(7, 16, 10, 5, RGB(255, 255, 255));
    // Page set-up: a sheet with margin lines.
    dc.FillSolidRect(24 + 5, 3, 14, 18, RGB(255, 255, 255));
    dc.FrameRect(CRect(24 + 5, 3, 24 + 19, 21), CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    dc.FillSolidRect(24 + 8, 7, 8, 1, ink);
    dc.FillSolidRect(24 + 8, 10, 8, 1, ink);
    dc.FillSolidRect(24 + 8, 13, 8, 1, ink);
    // First, previous, next, last.
    dc.FillSolidRect(48 + 6, 5, 2, 14, ink);
    tri(48, true, 12);
    tri(72, true, 12);
    tri(96, false, 12);
    tri(120, false, 12);
    dc.FillSolidRect(120 + 16, 5, 2, 14, ink);
    // Exit: a door with an arrow.
    dc.FillSolidRect(144 + 5, 3, 10, 18, RGB(150, 90, 40));
    dc.FillSolidRect(144 + 12, 11, 8, 2, RGB(200, 0, 0));
}

struct CRegistrar
{
    CRegistrar()
    {
        HINSTANCE h = MX_THIS_MODULE();
        DLGTEMPLATEDATA t;
        t.nID = IDD_GRIDPRINT;
        t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT;
        t.cx = 357;
        t.cy = 249;
        t.lpszCaption = "表格打印";
        t.lpszFontFace = "System";
        t.wPointSize = 10;
        mx::ui::AddDialogTemplate(h, t);
        mx::ui::AddBitmapPainter(h, IDB_GRIDPRINT_TOOLBAR, kButtonImage * kButtonCount, kButtonImage, &PaintStrip);
        mx::RegisterStringTable(h, {{ID_GRIDPRINT_PRINT, "打印"},
                                    {ID_GRIDPRINT_SETUP, "页面设置"},
                                    {ID_GRIDPRINT_FIRST, "首页"},
                                    {ID_GRIDPRINT_PREV, "上页"},
                                    {ID_GRIDPRINT_NEXT, "下页"},
                                    {ID_GRIDPRINT_LAST, "末页"},
                                    {ID_GRIDPRINT_EXIT, "退出"}});
    }
};
const CRegistrar g_registrar;

}  // namespace

namespace mx::grid {

CString PaperName(int nPaperCode)
{
    if (nPaperCode == 0)
        return CString();
    if (nPaperCode >= 1 && nPaperCode <= 68)
        return CString(kPaperNames[nPaperCode - 1]);
    return CString("自定义");
}

CGridPrintDlg& GridPrintDialog()
{
    static CGridPrintDlg* dlg = new CGridPrintDlg;  // lives as long as the module
    return *dlg;
}

}  // namespace mx::grid

// ---- toolbar -------------------------------------------------------------------

CPrintToolBar::CPrintToolBar() = default;

CPrintToolBar::~CPrintToolBar()
{
    for (CWnd* w : {static_cast<CWnd*>(&m_wndPageLabel), static_cast<CWnd*>(&m_wndPaperLabel),
                    static_cast<CWnd*>(&m_wndUnused)})
        if (w->m_hWnd)
            w->DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
}

BOOL CPrintToolBar::Build(CWnd* pParent)
{
    CRect rc;
    pParent->GetClientRect(&rc);
    if (!Create(WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_TOP,
                CRect(0, 0, rc.Width(), kTopBand), pParent, IDB_GRIDPRINT_TOOLBAR))
        return FALSE;
    SetBitmapSize(CSize(kButtonImage, kButtonImage));
    TBADDBITMAP strip{MX_THIS_MODULE(), IDB_GRIDPRINT_TOOLBAR};
    SendMessage(TB_ADDBITMAP, kButtonCount, reinterpret_cast<LPARAM>(&strip));
    // 34100, 34101, separator, 34102..34105, separator, 34106, separator.
    const int order[10] = {0, 1, -1, 2, 3, 4, 5, -1, 6, -1};
    TBBUTTON buttons[10]{};
    for (int i = 0; i < 10; ++i) {
        if (order[i] < 0) {
            buttons[i].fsStyle = TBSTYLE_SEP;
            continue;
        }
        buttons[i].iBitmap = order[i];
        buttons[i].idCommand = static_cast<int>(ID_GRIDPRINT_PRINT) + order[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = TBSTYLE_BUTTON;
        buttons[i].iString = -1;
    }
    AddButtons(10, buttons);
    for (int i = 0; i < kButtonCount; ++i)
        SetButtonText(static_cast<int>(ID_GRIDPRINT_PRINT) + i, kButtonLabels[i]);
    AutoSize();
    CRect sep;
    GetItemRect(9, &sep);
    CClientDC dc(this);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const int top = sep.top + (sep.Height() - tm.tmHeight) / 2;
    m_wndPageLabel.Create("Page 1 in 1 Pages", WS_CHILD | WS_VISIBLE, CRect(sep.left + 20, top, sep.left + 160, top + tm.tmHeight),
                          this, IDC_GRIDPRINT_PAGELABEL);
    AutoSize();
    m_wndPaperLabel.Create("", WS_CHILD | WS_VISIBLE, CRect(sep.left + 180, top, sep.left + 680, top + tm.tmHeight), this,
                           0xFFFF);
    AutoSize();
    return TRUE;
}

// ---- dialog --------------------------------------------------------------------

CGridPrintDlg::CGridPrintDlg() : CDialog(static_cast<UINT>(IDD_GRIDPRINT), nullptr) {}

CGridPrintDlg::~CGridPrintDlg()
{
    if (m_toolBar.m_hWnd)
        m_toolBar.DestroyWindow();
    if (m_view.m_hWnd)
        m_view.DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
}

INT_PTR CGridPrintDlg::DoModal()
{
    if (m_bRunning)
        return -1;
    m_bRunning = TRUE;
    const INT_PTR r = CDialog::DoModal();
    m_bRunning = FALSE;
    return r;
}

CString CGridPrintDlg::PaperLabelText(const DEVMODE* dm)
{
    CString paper("自定义"), orient("不明");
    if (dm) {
        paper = mx::grid::PaperName(dm->dmPaperSize);
        orient = dm->dmOrientation == DMORIENT_PORTRAIT ? "竖向" : dm->dmOrientation == DMORIENT_LANDSCAPE ? "横向"
                                                                                                           : "不明";
    }
    CString s;
    s.Format("纸张大小：%s\t 打印方向：%s", static_cast<LPCSTR>(paper), static_cast<LPCSTR>(orient));
    return s;
}

void CGridPrintDlg::PlaceView()
{
    if (!m_toolBar.m_hWnd || !m_view.m_hWnd)
        return;
    CRect rc, bar;
    GetClientRect(&rc);
    m_toolBar.GetWindowRect(&bar);
    m_view.MoveWindow(0, bar.Height(), rc.Width(), std::max(0, rc.Height() - bar.Height()));
    m_view.ShowWindow(SW_SHOW);
    m_toolBar.AutoSize();
}

BOOL CGridPrintDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowWindow(SW_MAXIMIZE);
    if (CQuadrilleCtrl* g = m_view.Grid())
        SetWindowText(g->m_strPreviewCaption);
    CRect rc;
    GetClientRect(&rc);
    m_view.CreateView(this, CRect(0, kTopBand, rc.Width(), std::max<int>(rc.Height(), kTopBand)));
    m_toolBar.Build(this);
    PlaceView();
    UpdateLabels();
    return TRUE;
}

void CGridPrintDlg::UpdateLabels()
{
    const LONG cur = m_view.GetCurrentPage(), last = m_view.GetPageCount();
    if (m_toolBar.m_wndPageLabel.m_hWnd) {
        CString s;
        s.Format(m_view.GetPageFormat(), static_cast<int>(cur), static_cast<int>(last));
        m_toolBar.m_wndPageLabel.SetWindowText(s);
    }
    if (m_toolBar.m_wndPaperLabel.m_hWnd)
        m_toolBar.m_wndPaperLabel.SetWindowText(PaperLabelText(m_view.GetDevMode()));
    if (!m_toolBar.m_hWnd)
        return;
    const BOOL notFirst = cur > 1, notLast = cur < last;
    m_toolBar.EnableButton(ID_GRIDPRINT_FIRST, notFirst);
    m_toolBar.EnableButton(ID_GRIDPRINT_PREV, notFirst);
    m_toolBar.EnableButton(ID_GRIDPRINT_NEXT, notLast);
    m_toolBar.EnableButton(ID_GRIDPRINT_LAST, notLast);
}

BOOL CGridPrintDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (m_view.m_hWnd)
        m_view.SendMessage(WM_COMMAND, wParam, lParam);
    const LONG cur = m_view.GetCurrentPage(), last = m_view.GetPageCount();
    LONG next = cur;
    switch (nID) {
    case ID_GRIDPRINT_FIRST: next = 1; break;
    case ID_GRIDPRINT_PREV: next = std::max<LONG>(cur - 1, 1); break;
    case ID_GRIDPRINT_NEXT: next = std::min<LONG>(cur + 1, last); break;
    case ID_GRIDPRINT_LAST: next = last; break;
    case ID_GRIDPRINT_SETUP: break;
    case ID_GRIDPRINT_EXIT: EndDialog(IDOK); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
    const bool changed = nID == ID_GRIDPRINT_SETUP || (next != cur && last > 0);
    if (changed && nID != ID_GRIDPRINT_SETUP)
        m_view.SetCurrentPage(next);
    UpdateLabels();
    if (changed)
        m_view.Invalidate(FALSE);
    return TRUE;
}

LRESULT CGridPrintDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        PlaceView();
        return r;
    }
    case WM_NOTIFY: {
        auto* tip = reinterpret_cast<NMTTDISPINFO*>(lParam);
        const UINT nID = static_cast<UINT>(tip->hdr.idFrom);
        if (tip->hdr.code == TTN_NEEDTEXT && nID >= ID_GRIDPRINT_PRINT && nID <= ID_GRIDPRINT_EXIT) {
            tip->lpszText = nullptr;
            LoadString(MX_THIS_MODULE(), nID, tip->szText, static_cast<int>(sizeof tip->szText));
            return 0;
        }
        break;
    }
    case WM_ERASEBKGND:
        if (m_view.m_hWnd) {
            // Leave the page alone: only the band above it is erased.
            CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            CRect rc, view;
            GetClientRect(&rc);
            m_view.GetWindowRect(&view);
            ScreenToClient(&view);
            pDC->ExcludeClipRect(&view);
            pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
            return 1;
        }
        break;
    default: break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
