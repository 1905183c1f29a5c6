// The main picture window: template 197, the command table, the window's
// sizing, dragging and closing.
#include "ManagerMainDlg.h"

#include <iterator>

#include "DeleteAccountDlg.h"
#include "Help.h"
#include "ManagementDlg.h"
#include "ManagerPicturesInt.h"
#include "MxERPLogin.h"
#include "MxLibrary.h"
#include "NewSetWizard.h"
#include "UiResource.h"
#include "WinApp.h"

namespace {

// The band at the top of the window by which it is dragged.
constexpr int kCaptionBand = 100;

void Management(CManagerMainDlg&, int nCommand) { CManagerMainDlg::RunManagement(nCommand); }
void DeleteSet(CManagerMainDlg&, int)
{
    CDeleteAccountDlg dlg;
    dlg.DoModal();
}
void NewSet(CManagerMainDlg&, int)
{
    LONG id = 0;
    asmgr::RunNewSetWizard(id);
}
void Help(CManagerMainDlg& d, int) { d.SendMessage(WM_COMMAND, ID_HELP_CMD, 0); }
void About(CManagerMainDlg&, int) { MxErpAbout(); }
void Exit(CManagerMainDlg& d, int) { d.EndDialog(IDCANCEL); }

const CManagerCommand kCommands[] = {
    {{ID_MAIN_STATE, 440, 443, 140, 31, IDB_CMD_STATE}, &Management},
    {{ID_MAIN_OPERATORS, 160, 443, 140, 31, IDB_CMD_OPERATORS}, &Management},
    {{ID_MAIN_NEWSET, 300, 412, 140, 31, IDB_CMD_NEWSET}, &NewSet},
    {{0, 300, 443, 140, 31, IDB_CMD_BLANK}, nullptr},
    {{ID_MAIN_RIGHTS, 440, 381, 140, 31, IDB_CMD_RIGHTS}, &Management},
    {{0, 440, 412, 140, 31, IDB_CMD_BLANK}, nullptr},
    {{ID_MAIN_LOG, 580, 412, 140, 31, IDB_CMD_LOG}, &Management},
    {{ID_MAIN_INOUT, 580, 350, 140, 31, IDB_CMD_INOUT}, &Management},
    {{0, 580, 381, 140, 31, IDB_CMD_BLANK}, nullptr},
    {{ID_MAIN_DELETESET, 580, 443, 140, 31, IDB_CMD_DELETESET}, &DeleteSet},
    {{ID_MAIN_HELP, 522, 500, 72, 26, IDB_CMD_HELP}, &Help},
    {{ID_MAIN_ABOUT, 450, 500, 72, 26, IDB_CMD_ABOUT}, &About},
    {{ID_MAIN_EXIT, 594, 500, 72, 26, IDB_CMD_EXIT}, &Exit},
};

const struct Register
{
    Register()
    {
        AddPictureDesktopTemplate(MX_THIS_MODULE(), IDD_MANAGER_MAIN, IDC_MAIN_CLOSE, IDC_MAIN_MIN, FALSE);
        RegisterManagerPictures();
    }
} g_register;

}  // namespace

const CManagerCommand* ManagerCommands(int& nCount)
{
    nCount = static_cast<int>(std::size(kCommands));
    return kCommands;
}

BEGIN_MESSAGE_MAP(CManagerMainDlg, CPictureDesktop)
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CManagerMainDlg::CManagerMainDlg(CWnd* pParent) : CPictureDesktop(IDD, pParent) {}

CManagerMainDlg::~CManagerMainDlg() = default;

void CManagerMainDlg::RunManagement(int nCommand)
{
    CManagementDlg dlg(nCommand);
    dlg.DoModal();
}

BOOL CManagerMainDlg::OnInitDialog()
{
    CPictureDesktop::OnInitDialog();
    SetWindowText(MxGetVerName());
    SetHelpID(IDD);
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    LoadDesktopPictures(IDI_MANAGER, IDR_MANAGER_MAIN);
    PlaceCornerPictures(IDC_MAIN_CLOSE, IDB_MAIN_CLOSE, IDC_MAIN_MIN, IDB_MAIN_MIN);
    for (const CManagerCommand& c : kCommands)
        InsertDesktopImages(&c.image, 1);
    return TRUE;
}

LRESULT CManagerMainDlg::OnNcHitTest(CPoint point)
{
    CPoint p = point;
    ScreenToClient(&p);
    if (p.y < kCaptionBand)
        return HTCAPTION;
    return static_cast<LRESULT>(Default());
}

LRESULT CManagerMainDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DISPLAYCHANGE: OnDisplaySizeChanged(); break;
    case WM_SYSCOMMAND:
        if (OnDesktopSysCommand(static_cast<UINT>(wParam & 0xFFF0)))
            return 0;
        break;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        if (id == IDC_MAIN_CLOSE) {
            EndDialog(IDCANCEL);
            return 0;
        }
        if (id == IDC_MAIN_MIN) {
            ShowWindow(SW_MINIMIZE);
            return 0;
        }
        if (id == ID_HELP_CMD) {
            mx::ui::HelpCommandFrom(m_hWnd);
            return 0;
        }
        for (const CManagerCommand& c : kCommands)
            if (c.image.nCommand == id && id != 0 && c.pfnAction) {
                c.pfnAction(*this, static_cast<int>(id));
                break;
            }
        break;
    }
    default: break;
    }
    return CPictureDesktop::WindowProc(message, wParam, lParam);
}

void CManagerMainDlg::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(dwData, nCmd);
    else
        CPictureDesktop::WinHelp(dwData + MANAGER_HELP_BASE, nCmd);
}
