// The desktop window: template 102, its full-screen size, background,
// status bar, command images and the window procedure's display and
// system-command handling; the commands go to the module table, the report
// command and the re-login.
#include "ErpMainDlg.h"

#include <iterator>

#include "Controls.h"
#include "ErpModules.h"
#include "ErpPicturesInt.h"
#include "ErpStartupInt.h"
#include "ImeWnd.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxERPLogin.h"
#include "MxErpApp.h"
#include "MxbaseGlobals.h"
#include "SessionStatusBar.h"
#include "UiResource.h"
#include "WinApp.h"

namespace {

// Set by the constructor and cleared by the destructor. ErpPostQuit reaches the desktop through
// it, so it is null whenever no desktop exists.
CErpMainDlg* g_pDesktop = nullptr;

// The command images in insertion order, on the 800 x 600 design.
const DesktopImage kImages[] = {
    {ID_ERP_SETTING, 160, 443, 140, 31, 235},
    {ID_ERP_CERTIFIC, 300, 412, 140, 31, 1018},
    {ID_ERP_DEBTNOTE, 300, 443, 140, 31, 1293},
    {ID_ERP_BANKCASH, 580, 381, 140, 31, 1292},
    {0, 580, 412, 140, 31, 2269},
    {ID_ERP_ACCOUNTM, 580, 443, 140, 31, 1352},
    {ID_ERP_TERMDEAL, 440, 381, 140, 31, 1301},
    {ID_ERP_ASSISTANT, 440, 412, 140, 31, 1299},
    {ID_ERP_SELLMANAGE, 440, 443, 140, 31, 2270},
    {ID_ERP_REPORT, 580, 350, 140, 31, 1291},
    {ID_ERP_ABOUT, 450, 500, 72, 26, 1298},
    {ID_ERP_HELP, 522, 500, 72, 26, 129},
    {ID_ERP_EXIT, 594, 500, 72, 26, 1300},
};

// The constructor of this static object registers the template and the pictures during static
// initialisation, so both are in place before a desktop is constructed.
const struct Register
{
    Register()
    {
        AddPictureDesktopTemplate(MX_THIS_MODULE(), IDD_ERP_MAIN, IDC_ERP_CLOSE, IDC_ERP_MIN, TRUE);
        RegisterErpPictures();
    }
} g_register;


}  // namespace

CErpMainDlg* ErpMainDlg() { return g_pDesktop; }

BEGIN_MESSAGE_MAP(CErpMainDlg, CModuleMainDlg)
ON_WM_RBUTTONDOWN()
ON_MESSAGE(WM_ERP_STARTUP, OnStartup)
END_MESSAGE_MAP()

CErpMainDlg::CErpMainDlg(CWnd* pParent) : CModuleMainDlg(IDD, pParent, IDC_ERP_CLOSE, IDC_ERP_MIN), CProcess(this) { g_pDesktop = this; }

// The steps depend on their order: the globals come first, and the images are added only once the
// status bar exists.
BOOL CErpMainDlg::OnInitDialog()
{
    CModuleMainDlg::OnInitDialog();
    if (!g_pGlobals)
        g_pGlobals = new CGlobals(AfxGetApp());
    // Posted, not sent: OnStartup runs from the message loop instead of inside this call, when the
    // window set up below is there to show its results.
    PostMessage(WM_ERP_STARTUP, 0, 0);

    m_pImeWnd = new CImeWnd;
    m_pImeWnd->Create(RGB(128, 128, 160), RGB(255, 255, 192));

    SetWindowText(ErpAppTitle());
    // SC_RESTORE is 0xF120, far above the range WindowProc swallows, so it reaches the base class.
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    const bool vesk = mx::FindText(ErpAppTitle().str(), "Vesk") != std::string::npos;
    LoadDesktopPictures(IDI_ERP_MAIN, vesk ? IDB_ERP_BACK_V : IDB_ERP_BACK);

    // Without a status bar the corner pictures and command images are left out, yet the dialog
    // still opens, and the start-up message is already in the queue.
    if (!CreateStatusBar())
        return TRUE;
    PlaceCornerPictures(IDC_ERP_CLOSE, IDB_ERP_CLOSE, IDC_ERP_MIN, IDB_ERP_MIN);
    InsertDesktopImages(kImages, static_cast<int>(std::size(kImages)));
    return TRUE;
}

CErpMainDlg::~CErpMainDlg()
{
    // Runs first, while the status bar, the input-method window and ErpMainDlg() can still be
    // used.
    ErpShutdown();
    m_sync.ReleaseDispatch();
    if (m_pImeWnd) {
        m_pImeWnd->DestroyWindow();
        delete m_pImeWnd;
    }
    delete m_pStatusBar;
    // A desktop constructed after this one has already put itself here and must stay registered.
    if (g_pDesktop == this)
        g_pDesktop = nullptr;
}

BOOL CErpMainDlg::CreateStatusBar()
{
    m_pStatusBar = mxbase::CreateSessionStatusBar(this, ID_ERP_STATUSBAR);
    return m_pStatusBar != nullptr;
}

void CErpMainDlg::PlaceStatusBar(bool bDisplayChange) { mxbase::PlaceSessionStatusBar(m_pStatusBar, this, bDisplayChange); }

// Does nothing while there is no status bar window, so callers need not test for one.
void CErpMainDlg::SetPaneText(int nPane, const char* lpszText)
{
    if (m_pStatusBar && m_pStatusBar->GetSafeHwnd())
        m_pStatusBar->SetText(lpszText, nPane, 0);
}

CString CErpMainDlg::GetPaneText(int nPane) const
{
    return m_pStatusBar && m_pStatusBar->GetSafeHwnd() ? m_pStatusBar->GetText(nPane) : CString();
}

BOOL CErpMainDlg::PreTranslateMessage(MSG* pMsg) { return CModuleMainDlg::PreTranslateMessage(pMsg); }

LRESULT CErpMainDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The system commands 0x10 to 0x1F have no meaning here (none is one of
    // the desktop's own).
    if (message == WM_SYSCOMMAND && wParam >= 0x10 && wParam <= 0x1F)
        return 0;
    return CModuleMainDlg::WindowProc(message, wParam, lParam);
}

void CErpMainDlg::OnDisplayChanged() { PlaceStatusBar(true); }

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
    // The click arrives in client coordinates, while OnOK stores screen coordinates. With the
    // client area's origin at (10, 20), a click at (5, 5) becomes (15, 25).
    ClientToScreen(&m_ptCursor);
    PopupAMenu(0, IDR_ERP_POPUP, 0);
    CModuleMainDlg::OnRButtonDown(nFlags, point);
}

// The module table is asked before the switch, so an id found there never reaches the cases below.
// TRUE means handled, even when the module could not be run and the user was told so; FALSE leaves
// an unknown id to the caller.
BOOL CErpMainDlg::OnMainCommand(UINT nID)
{
    if (const ErpModuleCommand* row = FindErpModuleCommand(nID)) {
        if (!RunErpModule(*row))
            AfxMessageBox(kErpModuleMissing, MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    switch (nID) {
    case ID_ERP_RELOGIN: OnRelogin(); break;
    case ID_ERP_ABOUT: MxErpAbout(); break;
    case ID_ERP_HELP: SendMessage(WM_COMMAND, ID_ERP_HELP_CMD, 0); break;
    case ID_ERP_HELP_CMD:
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(0, HELP_CONTENTS);
        break;
    case ID_ERP_EXIT:
        UpdateData(TRUE);
        // OnOK and OnCancel are overridden without closing anything, so this command has to end
        // the dialog itself.
        EndDialog(IDOK);
        break;
    default: return FALSE;
    }
    return TRUE;
}
