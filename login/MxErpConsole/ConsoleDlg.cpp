// The launcher's desktop: template 102, its sizing to the screen, the
// background and command images, and the commands that start the
// applications with the start-mode variables set.
#include "ConsoleDlg.h"

#include <iterator>

#include "ConsoleApp.h"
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
const DesktopImage kImages[] = {
    {ID_CONSOLE_BASIC, 580, 412, 140, 31, IDB_CONSOLE_BASIC},
    {ID_CONSOLE_LEDGER, 300, 412, 140, 31, IDB_CONSOLE_LEDGER},
    {ID_CONSOLE_PAYROLL, 440, 381, 140, 31, IDB_CONSOLE_PAYROLL},
    {ID_CONSOLE_REPORT, 440, 412, 140, 31, IDB_CONSOLE_REPORT},
    {ID_CONSOLE_ASSETS, 580, 350, 140, 31, IDB_CONSOLE_ASSETS},
    {ID_CONSOLE_SYSADMIN, 580, 381, 140, 31, IDB_CONSOLE_SYSADMIN},
    {ID_CONSOLE_ABOUT, 450, 500, 72, 26, IDB_CONSOLE_ABOUT},
    {ID_CONSOLE_HELP, 522, 500, 72, 26, IDB_CONSOLE_HELP},
    {ID_CONSOLE_EXIT, 594, 500, 72, 26, IDB_CONSOLE_EXIT},
};

const struct Register
{
    Register()
    {
        AddPictureDesktopTemplate(MX_THIS_MODULE(), IDD_CONSOLE, IDC_CONSOLE_CLOSE, IDC_CONSOLE_MIN, FALSE);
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

BEGIN_MESSAGE_MAP(CConsoleDlg, CPictureDesktop)
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CConsoleDlg::CConsoleDlg(CWnd* pParent) : CPictureDesktop(IDD, pParent) {}

CConsoleDlg::~CConsoleDlg() = default;

BOOL CConsoleDlg::OnInitDialog()
{
    CPictureDesktop::OnInitDialog();
    SetWindowText(mx::GetAppName());
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    LoadDesktopPictures(IDI_CONSOLE, IDR_CONSOLE_MAIN);
    PlaceCornerPictures(IDC_CONSOLE_CLOSE, IDB_CONSOLE_CLOSE, IDC_CONSOLE_MIN, IDB_CONSOLE_MIN);
    InsertDesktopImages(kImages, static_cast<int>(std::size(kImages)));
    return TRUE;
}

// Messages the desktop handles before its message map.
LRESULT CConsoleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DISPLAYCHANGE: OnDisplaySizeChanged(); break;
    case WM_SYSCOMMAND:
        if (OnDesktopSysCommand(static_cast<UINT>(wParam & 0xFFF0)))
            return 0;
        break;
    case WM_COMMAND:
        ::SetEnvironmentVariable(CONSOLE_MACHINE_VARIABLE, m_sMachine);
        OnConsoleCommand(LOWORD(wParam));
        break;
    default: break;
    }
    return CPictureDesktop::WindowProc(message, wParam, lParam);
}

void CConsoleDlg::OnConsoleCommand(UINT nID)
{
    if (const ConsoleProgram* p = FindConsoleProgram(nID)) {
        BeginWaitCursor();
        ::SetEnvironmentVariable(p->pszModeVariable, CONSOLE_MODE_VALUE);
        // The started program takes the login over with a token of its own.
        auto* app = dynamic_cast<CConsoleApp*>(AfxGetApp());
        ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, app ? app->HandOverToken().GetString() : "");
        // The start is not checked: a missing program leaves the desktop as it is.
        mx::StartDetached(p->pszProgram, {});
        EndWaitCursor();
        return;
    }
    switch (nID) {
    // The administrator's program when he asks for it, not at every start:
    // it asks for the administrator's own password.
    case ID_CONSOLE_SYSADMIN: mx::StartDetached("AccountSetManager.exe", {CString("-ErpConsole")}); break;
    // The report program on the launcher's set and year, after its right
    // and settings file.
    case ID_CONSOLE_REPORT:
        if (auto* app = dynamic_cast<CConsoleApp*>(AfxGetApp())) {
            BeginWaitCursor();
            app->StartReport();
            EndWaitCursor();
        }
        break;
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
        CPictureDesktop::WinHelp(dwData + CONSOLE_HELP_BASE, nCmd);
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
