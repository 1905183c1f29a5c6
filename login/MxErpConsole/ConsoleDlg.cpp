// The launcher's desktop: template 102, its sizing to the screen, the
// background and command images, and the commands that start the
// applications with the start-mode variables set.
#include "ConsoleDlg.h"

#include "ConsolePicturesInt.h"
#include "MxERPLogin.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxProcess.h"
#include "UiResource.h"
#include "WinApp.h"

namespace {

const ConsoleProgram kPrograms[] = {
    {ID_CONSOLE_BASIC, "MxBasic.exe", "MXBASICVER"},
    {ID_CONSOLE_LEDGER, "MxErp.exe", "ERPVER"},
    {ID_CONSOLE_PAYROLL, "MxPayroll.exe", "WAGENVER"},
    {ID_CONSOLE_ASSETS, "MxAssets.exe", "ERPVER"},
};

// The command images in insertion order, in the 800 x 600 design.
struct Image
{
    UINT nCommand;
    int x, y, cx, cy;
    WORD nBitmap;
};

const Image kImages[] = {
    {ID_CONSOLE_BASIC, 580, 412, 140, 31, IDB_CONSOLE_BASIC},
    {ID_CONSOLE_LEDGER, 300, 412, 140, 31, IDB_CONSOLE_LEDGER},
    {ID_CONSOLE_PAYROLL, 440, 381, 140, 31, IDB_CONSOLE_PAYROLL},
    {0, 440, 412, 140, 31, IDB_CONSOLE_BLANK},
    {ID_CONSOLE_ASSETS, 580, 350, 140, 31, IDB_CONSOLE_ASSETS},
    {0, 580, 381, 140, 31, IDB_CONSOLE_BLANK},
    {ID_CONSOLE_ABOUT, 450, 500, 72, 26, IDB_CONSOLE_ABOUT},
    {ID_CONSOLE_HELP, 522, 500, 72, 26, IDB_CONSOLE_HELP},
    {ID_CONSOLE_EXIT, 594, 500, 72, 26, IDB_CONSOLE_EXIT},
};

const struct Register
{
    Register()
    {
        DLGTEMPLATEDATA t;
        t.nID = IDD_CONSOLE;
        t.dwStyle = WS_POPUP | DS_SETFONT;
        t.dwExStyle = WS_EX_APPWINDOW;
        t.cx = 427;
        t.cy = 294;
        t.items = {
            DlgControl("", IDC_CONSOLE_CLOSE, "STATIC", SS_BITMAP | SS_NOTIFY | WS_VISIBLE, 400, 4, 10, 10),
            DlgControl("", IDC_CONSOLE_MIN, "STATIC", SS_BITMAP | SS_NOTIFY | WS_VISIBLE, 388, 4, 10, 10),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        RegisterConsolePictures();
    }
} g_register;

}  // namespace

const ConsoleProgram* FindConsoleProgram(UINT nCommand)
{
    for (const ConsoleProgram& p : kPrograms)
        if (p.nCommand == nCommand)
            return &p;
    return nullptr;
}

BEGIN_MESSAGE_MAP(CConsoleDlg, CImgDlg)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CConsoleDlg::CConsoleDlg(CWnd* pParent) : CImgDlg(IDD, pParent) {}

CConsoleDlg::~CConsoleDlg()
{
    if (m_hBackground)
        ::DeleteObject(m_hBackground);
    if (m_hIcon)
        ::DeleteObject(reinterpret_cast<HBITMAP>(m_hIcon));
}

BOOL CConsoleDlg::OnInitDialog()
{
    CImgDlg::OnInitDialog();
    SetWindowText(mx::GetAppName());
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    // Icons are pictures of the resource chain on this platform.
    m_hIcon = reinterpret_cast<HICON>(mx::ui::LoadBitmapResource(IDI_CONSOLE));
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_hBackground = mx::ui::LoadBitmapResource(IDR_CONSOLE_MAIN);

    CRect rc;
    GetClientRect(&rc);
    struct Corner
    {
        UINT nID, nBitmap;
        int dx;
    } const corners[] = {{IDC_CONSOLE_CLOSE, IDB_CONSOLE_CLOSE, 28}, {IDC_CONSOLE_MIN, IDB_CONSOLE_MIN, 45}};
    for (const Corner& c : corners)
        if (CWnd* w = GetDlgItem(static_cast<int>(c.nID))) {
            w->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mx::ui::LoadBitmapResource(c.nBitmap)));
            w->MoveWindow(rc.Width() - c.dx, 8, 15, 14);
        }
    AddCommandImages();
    return TRUE;
}

void CConsoleDlg::AddCommandImages()
{
    for (const Image& im : kImages) {
        _RCII r{im.nCommand, im.x, im.y, im.cx, im.cy, 1, const_cast<char*>(""), im.nBitmap, 0};
        InsertCmdImage(&r);
    }
}

// Messages the desktop handles before its message map.
LRESULT CConsoleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DISPLAYCHANGE: OnDisplaySizeChanged(); break;
    case WM_SYSCOMMAND:
        if (OnConsoleSysCommand(static_cast<UINT>(wParam & 0xFFF0)))
            return 0;
        break;
    case WM_COMMAND:
        ::SetEnvironmentVariable(CONSOLE_MACHINE_VARIABLE, m_sMachine);
        OnConsoleCommand(LOWORD(wParam));
        break;
    case WM_QUERYDRAGICON: return reinterpret_cast<LRESULT>(m_hIcon);
    default: break;
    }
    return CImgDlg::WindowProc(message, wParam, lParam);
}

BOOL CConsoleDlg::OnConsoleSysCommand(UINT nID)
{
    switch (nID) {
    case SC_RESTORE:
        ShowWindow(SW_SHOWNORMAL);
        MoveWindow(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) - 26);
        return TRUE;
    case SC_MAXIMIZE:
        // Without frame or caption the maximised desktop covers the screen.
        ModifyStyle(GetStyle() & ~WS_VISIBLE, 0);
        Default();
        ModifyStyle(0, WS_SYSMENU | WS_MINIMIZEBOX);
        return TRUE;
    case SC_CLOSE: EndDialog(IDCANCEL); return FALSE;
    default: return FALSE;
    }
}

void CConsoleDlg::OnConsoleCommand(UINT nID)
{
    if (const ConsoleProgram* p = FindConsoleProgram(nID)) {
        BeginWaitCursor();
        ::SetEnvironmentVariable(p->pszModeVariable, CONSOLE_MODE_VALUE);
        // The start is not checked: a missing program leaves the desktop as it is.
        mx::StartDetached(p->pszProgram, {});
        EndWaitCursor();
        return;
    }
    switch (nID) {
    case ID_CONSOLE_HELP: SendMessage(WM_COMMAND, ID_CONSOLE_HELP_CMD, 0); break;
    case ID_CONSOLE_ABOUT: MxErpAbout(); break;
    case ID_CONSOLE_EXIT: SendMessage(WM_CLOSE); break;
    case IDC_CONSOLE_CLOSE: EndDialog(IDCANCEL); break;
    case IDC_CONSOLE_MIN: ShowWindow(SW_MINIMIZE); break;
    default: break;
    }
}

void CConsoleDlg::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(dwData, nCmd);
    else
        CImgDlg::WinHelp(dwData + CONSOLE_HELP_BASE, nCmd);
}

BOOL CConsoleDlg::OnEraseBkgnd(CDC* pDC)
{
    if (m_hBackground) {
        CRect rc;
        GetClientRect(&rc);
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        HGDIOBJ old = mem.SelectObject(static_cast<HGDIOBJ>(m_hBackground));
        BITMAP bm{};
        ::GetObject(m_hBackground, sizeof bm, &bm);
        pDC->StretchBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        mem.SelectObject(old);
    }
    return TRUE;
}

void CConsoleDlg::OnPaint()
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

// The top strip of the desktop moves the window, as a caption would.
LRESULT CConsoleDlg::OnNcHitTest(CPoint point)
{
    CPoint c = point;
    ScreenToClient(&c);
    CRect rc;
    GetClientRect(&rc);
    if (rc.PtInRect(c) && c.y < 100)
        return HTCAPTION;
    return static_cast<LRESULT>(Default());
}
