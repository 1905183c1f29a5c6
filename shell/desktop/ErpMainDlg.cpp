// The desktop window: template 102, its full-screen size, background,
// status bar, command images and the window procedure's display and
// system-command handling; the commands go to the module table, the report
// command and the re-login.
#include "ErpMainDlg.h"

#include "Controls.h"
#include "ErpModules.h"
#include "ErpPicturesInt.h"
#include "ErpStartupInt.h"
#include "ImeWnd.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxERPLogin.h"
#include "MxErpApp.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"
#include "WinApp.h"

namespace {

CErpMainDlg* g_pDesktop = nullptr;

// The command images in insertion order, on the 800 x 600 design.
struct Image
{
    UINT nCommand;
    int x, y, cx, cy;
    WORD nBitmap;
};

const Image kImages[] = {
    {ID_ERP_SETTING, 160, 443, 140, 31, 235},
    {ID_ERP_CERTIFIC, 300, 412, 140, 31, 1018},
    {ID_ERP_DEBTNOTE, 300, 443, 140, 31, 1293},
    {ID_ERP_BANKCASH, 580, 381, 140, 31, 1292},
    {0, 580, 412, 140, 31, 2269},
    {ID_ERP_ACCOUNTM, 580, 443, 140, 31, 1352},
    {ID_ERP_TERMDEAL, 440, 381, 140, 31, 1301},
    {ID_ERP_ASSISTANT, 440, 412, 140, 31, 1299},
    {0, 440, 443, 140, 31, 2269},
    {ID_ERP_REPORT, 580, 350, 140, 31, 1291},
    {ID_ERP_ABOUT, 450, 500, 72, 26, 1298},
    {ID_ERP_HELP, 522, 500, 72, 26, 129},
    {ID_ERP_EXIT, 594, 500, 72, 26, 1300},
};

const struct Register
{
    Register()
    {
        DLGTEMPLATEDATA t;
        t.nID = IDD_ERP_MAIN;
        t.dwStyle = WS_POPUP | WS_VISIBLE | DS_SETFONT;
        t.dwExStyle = WS_EX_APPWINDOW;
        t.cx = 427;
        t.cy = 294;
        t.items = {
            DlgControl("", IDC_ERP_CLOSE, "STATIC", SS_BITMAP | SS_NOTIFY | WS_VISIBLE, 400, 4, 10, 10),
            DlgControl("", IDC_ERP_MIN, "STATIC", SS_BITMAP | SS_NOTIFY | WS_VISIBLE, 388, 4, 10, 10),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        RegisterErpPictures();
    }
} g_register;

constexpr int kStatusHeight = 20;

}  // namespace

CErpMainDlg* ErpMainDlg() { return g_pDesktop; }

BEGIN_MESSAGE_MAP(CErpMainDlg, CImgDlg)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_RBUTTONDOWN()
ON_MESSAGE(WM_ERP_STARTUP, OnStartup)
END_MESSAGE_MAP()

CErpMainDlg::CErpMainDlg(CWnd* pParent) : CImgDlg(IDD, pParent), CProcess(this) { g_pDesktop = this; }

BOOL CErpMainDlg::OnInitDialog()
{
    CImgDlg::OnInitDialog();
    if (!g_pGlobals)
        g_pGlobals = new CGlobals(AfxGetApp());
    PostMessage(WM_ERP_STARTUP, 0, 0);

    m_pImeWnd = new CImeWnd;
    m_pImeWnd->Create(RGB(128, 128, 160), RGB(255, 255, 192));

    SetWindowText(ErpAppTitle());
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    m_hIcon = reinterpret_cast<HICON>(mx::ui::LoadBitmapResource(IDI_ERP_MAIN));
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    const bool vesk = mx::FindText(ErpAppTitle().str(), "Vesk") != std::string::npos;
    m_hBackground = mx::ui::LoadBitmapResource(vesk ? IDB_ERP_BACK_V : IDB_ERP_BACK);

    if (!CreateStatusBar())
        return TRUE;
    CRect rc;
    GetClientRect(&rc);
    struct Corner
    {
        UINT nID, nBitmap;
        int dx;
    } const corners[] = {{IDC_ERP_CLOSE, IDB_ERP_CLOSE, 28}, {IDC_ERP_MIN, IDB_ERP_MIN, 45}};
    for (const Corner& c : corners)
        if (CWnd* w = GetDlgItem(static_cast<int>(c.nID))) {
            w->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mx::ui::LoadBitmapResource(c.nBitmap)));
            w->MoveWindow(rc.Width() - c.dx, 8, 15, 14);
        }
    AddCommandImages();
    return TRUE;
}

CErpMainDlg::~CErpMainDlg()
{
    if (m_hBackground)
        ::DeleteObject(m_hBackground);
    m_hBackground = nullptr;
    ErpShutdown();
    m_sync.ReleaseDispatch();
    if (m_pImeWnd) {
        m_pImeWnd->DestroyWindow();
        delete m_pImeWnd;
    }
    delete m_pStatusBar;
    if (m_hIcon)
        ::DeleteObject(reinterpret_cast<HBITMAP>(m_hIcon));
    if (g_pDesktop == this)
        g_pDesktop = nullptr;
}

BOOL CErpMainDlg::CreateStatusBar()
{
    m_pStatusBar = new CStatusBarCtrl;
    if (!m_pStatusBar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_ERP_STATUSBAR))
        return FALSE;
    PlaceStatusBar(false);
    return TRUE;
}

// Pane widths from the screen width; a display change swaps the last two.
void CErpMainDlg::PlaceStatusBar(bool bDisplayChange)
{
    if (!m_pStatusBar || !m_pStatusBar->GetSafeHwnd())
        return;
    const int w = ::GetSystemMetrics(SM_CXSCREEN);
    if (bDisplayChange) {
        m_pStatusBar->MoveWindow(0, ::GetSystemMetrics(SM_CYSCREEN) - kStatusHeight, w, kStatusHeight);
    } else {
        CRect rc;
        GetClientRect(&rc);
        m_pStatusBar->MoveWindow(0, rc.bottom - kStatusHeight, rc.Width(), kStatusHeight);
    }
    const int widths[4] = {w / 4, w / 3, bDisplayChange ? w / 4 : w / 6, bDisplayChange ? w / 6 : w / 4};
    int edges[4];
    int x = 0;
    for (int i = 0; i < 4; ++i)
        edges[i] = x += widths[i];
    m_pStatusBar->SetParts(4, edges);
}

void CErpMainDlg::SetPaneText(int nPane, const char* lpszText)
{
    if (m_pStatusBar && m_pStatusBar->GetSafeHwnd())
        m_pStatusBar->SetText(lpszText, nPane, 0);
}

CString CErpMainDlg::GetPaneText(int nPane) const
{
    return m_pStatusBar && m_pStatusBar->GetSafeHwnd() ? m_pStatusBar->GetText(nPane) : CString();
}

void CErpMainDlg::AddCommandImages()
{
    for (const Image& im : kImages) {
        _RCII r{im.nCommand, im.x, im.y, im.cx, im.cy, 1, const_cast<char*>(""), im.nBitmap, 0};
        InsertCmdImage(&r);
    }
}

BOOL CErpMainDlg::PreTranslateMessage(MSG* pMsg) { return CImgDlg::PreTranslateMessage(pMsg); }

LRESULT CErpMainDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DISPLAYCHANGE:
        OnDisplaySizeChanged();
        PlaceStatusBar(true);
        break;
    case WM_SYSCOMMAND:
        if (OnDesktopSysCommand(static_cast<UINT>(wParam & 0xFFF0)))
            return 0;
        // The system commands 0x10 to 0x1F have no meaning here.
        if (wParam >= 0x10 && wParam <= 0x1F)
            return 0;
        break;
    case WM_QUERYDRAGICON: return reinterpret_cast<LRESULT>(m_hIcon);
    default: break;
    }
    return CImgDlg::WindowProc(message, wParam, lParam);
}

BOOL CErpMainDlg::OnDesktopSysCommand(UINT nID)
{
    switch (nID) {
    case SC_RESTORE:
        ShowWindow(SW_SHOWNORMAL);
        MoveWindow(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) - 26);
        return TRUE;
    case SC_MAXIMIZE:
        ModifyStyle(GetStyle() & ~WS_VISIBLE, 0);
        Default();
        ModifyStyle(0, WS_SYSMENU | WS_MINIMIZEBOX);
        return TRUE;
    case SC_CLOSE: EndDialog(IDCANCEL); return FALSE;
    default: return FALSE;
    }
}

// Enter opens the pop-up menu where the pointer is.
void CErpMainDlg::OnOK()
{
    ::GetCursorPos(&m_ptCursor);
    PopupAMenu(0, IDR_ERP_POPUP, 0);
}

// Escape only refreshes the controls; the desktop stays.
void CErpMainDlg::OnCancel() { UpdateData(FALSE); }

void CErpMainDlg::OnRButtonDown(UINT nFlags, CPoint point)
{
    m_ptCursor = point;
    ClientToScreen(&m_ptCursor);
    PopupAMenu(0, IDR_ERP_POPUP, 0);
    CImgDlg::OnRButtonDown(nFlags, point);
}

BOOL CErpMainDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // Notifications of controls other than the two corner pictures' clicks
    // are the base's.
    if (lParam && nID != IDC_ERP_CLOSE && nID != IDC_ERP_MIN)
        return CImgDlg::OnCommand(wParam, lParam);
    ++m_nBusy;
    BOOL handled = TRUE;
    if (const ErpModuleCommand* row = FindErpModuleCommand(nID)) {
        RunErpModule(*row);
    } else {
        switch (nID) {
        case ID_ERP_REPORT: OnReport(); break;
        case ID_ERP_RELOGIN: OnRelogin(); break;
        case ID_ERP_ABOUT: MxErpAbout(); break;
        case ID_ERP_HELP: SendMessage(WM_COMMAND, ID_ERP_HELP_CMD, 0); break;
        case ID_ERP_HELP_CMD:
            if (CWinApp* app = AfxGetApp())
                app->WinHelp(0, HELP_CONTENTS);
            break;
        case ID_ERP_EXIT:
            UpdateData(TRUE);
            EndDialog(IDOK);
            break;
        case IDC_ERP_CLOSE: EndDialog(IDCANCEL); break;
        case IDC_ERP_MIN: SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); break;
        default: handled = CImgDlg::OnCommand(wParam, lParam); break;
        }
    }
    --m_nBusy;
    CloseIfRequested();
    return handled;
}

void CErpMainDlg::RequestClose()
{
    m_bCloseRequested = TRUE;
    CloseIfRequested();
}

void CErpMainDlg::CloseIfRequested()
{
    if (m_bCloseRequested && m_nBusy == 0 && GetSafeHwnd())
        EndDialog(IDCANCEL);
}

BOOL CErpMainDlg::OnEraseBkgnd(CDC* pDC)
{
    if (!m_hBackground)
        return TRUE;
    CRect rc;
    GetClientRect(&rc);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    HGDIOBJ old = mem.SelectObject(static_cast<HGDIOBJ>(m_hBackground));
    BITMAP bm{};
    ::GetObject(m_hBackground, sizeof bm, &bm);
    pDC->StretchBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    mem.SelectObject(old);
    return TRUE;
}

void CErpMainDlg::OnPaint()
{
    if (IsIconic()) {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.DrawIcon((rc.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2,
                    (rc.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2, m_hIcon);
        return;
    }
    CImgDlg::OnPaint();
}
