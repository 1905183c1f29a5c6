// The desktop window: its pictures and images, the start-up with the
// program's row of the shared sequence, the commands and the shutdown.
#include "AssetsMainDlg.h"

#include <cstring>
#include <iterator>

#include "AssetsApp.h"
#include "AssetsBook.h"
#include "AssetsMonthEndPanel.h"
#include "AssetsPanels.h"
#include "Controls.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwSetCatalogue.h"
#include "MxERPLogin.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxProcess.h"
#include "MxbaseGlobals.h"
#include "SessionStatusBar.h"
#include "SessionSteps.h"
#include "SetupAssetsSheet.h"
#include "TableUpgrade.h"
#include "WinApp.h"

namespace {

// Runs the desktop from window creation to shutdown and routes its commands to the panels.
// OnInitDialog builds the window and posts the start-up message; Startup then runs the shared
// session steps with the callbacks from AssetsProgram, selects the year database and asks the
// first-use question. Later commands pass through RunCommand, which wants an initialised book for
// all panels but the parameters. This pointer is how the free functions and callbacks reach the
// window; the constructor sets it and the destructor clears it.
CAssetsMainDlg* g_pDesktop = nullptr;

// The nine images in insertion order, in the 800 x 600 design.
const DesktopImage kImages[] = {
    {ID_ASSETS_BASE, 300, 412, 140, 31, 139},
    {ID_ASSETS_MONTHEND, 580, 350, 140, 31, 148},
    {0, 580, 381, 140, 31, 2270},
    {ID_ASSETS_CARDS, 440, 381, 140, 31, 147},
    {ID_ASSETS_PARAMS, 580, 412, 140, 31, 145},
    {ID_ASSETS_REPORTS, 440, 412, 140, 31, 146},
    {ID_ASSETS_ABOUT, 450, 500, 72, 26, 149},
    {ID_ASSETS_HELP, 522, 500, 72, 26, 151},
    {ID_ASSETS_EXIT, 594, 500, 72, 26, 153},
};

// The year is open: older sets get the fixed-asset tables first.
bool YearOpened()
{
    g_pDB->DBSelect(g_lpszMqZwDBName);
    upgrade::MissingTables();
    // The year database is selected once more, so the steps that follow do not depend on what the
    // upgrade left selected.
    g_pDB->DBSelect(g_lpszMqZwDBName);
    return true;
}

void EndAsCancel()
{
    // The desktop may not exist, in which case there is nothing to close.
    if (CAssetsMainDlg* d = AssetsMainDlg())
        d->RequestClose();
}

// The program's row of the shared sequence: module 12, the login month
// checked in both modes.
mxbase::SessionProgram AssetsProgram()
{
    // Value-initialised, so any field not set below stays zero or null.
    mxbase::SessionProgram p{};
    p.lModule = mqcw::kModuleAssets;
    p.nQuitCode = ASSETS_QUIT_REFUSED;
    p.lpszNoRight = "你没有打开此模块的权限！";
    p.lpszRegisterFailed = "注册模块的信息失败！";
    p.lpszNoOperator = "读取操作员信息失败！";
    p.pfnLogin = MxDlgLogin;
    p.pfnYearOpened = YearOpened;
    p.pfnCheckPeriod = assets::CheckLoginPeriod;
    // AssetsPostQuit also asks the desktop to close, so a step that posts a code through this
    // callback ends the program as well.
    p.pfnPostQuit = AssetsPostQuit;
    p.pfnEndAsCancel = EndAsCancel;
    return p;
}

bool BookInitialised()
{
    // Month 0 covers a missing row, an empty or invalid date and a failed read alike, so the
    // panels stay closed in each of these cases.
    if (assets::AssetsStartMonth() != 0)
        return true;
    AfxMessageBox("请先初始化固定资产帐套！", MB_OK);
    return false;
}

}  // namespace

CAssetsMainDlg* AssetsMainDlg() { return g_pDesktop; }

void AskFirstUse(bool bReplace)
{
    std::vector<std::string> row;
    bool found = false;
    // A parameter row with lId above 0 means the book is set up, and neither the question nor the
    // wizard appears.
    if (MqCwQueryRow(g_pDB, "Select * From AS_AccInfo Where lId > 0", row, &found) && found)
        return;
    if (::MessageBox(nullptr, "这是第一次打开此固定资产帐，还未进行过初始化，是否进行初始化？", kAssetsCaption,
                     MB_YESNO | MB_ICONINFORMATION) != IDYES) {
        // The code is posted while the desktop is still open; the close request goes with it, so
        // returning is enough.
        AssetsPostQuit(ASSETS_QUIT_REFUSED);
        return;
    }
    CSetupAssetsSheet sheet("Wizard", nullptr, 0, bReplace);
    // Any result other than ID_WIZFINISH, such as a cancel, counts as not finished.
    if (sheet.DoModal() != ID_WIZFINISH)
        AssetsPostQuit(ASSETS_QUIT_NOBOOK);
}

BEGIN_MESSAGE_MAP(CAssetsMainDlg, CModuleMainDlg)
ON_MESSAGE(WM_ASSETS_STARTUP, OnStartup)
END_MESSAGE_MAP()

CAssetsMainDlg::CAssetsMainDlg(CWnd* pParent) : CModuleMainDlg(IDD, pParent, IDC_ASSETS_CLOSE, IDC_ASSETS_MIN)
{
    RegisterAssetsResources();
    m_hStripModule = MX_THIS_MODULE();
    // Set in the constructor, before the window exists, so the pointer alone does not prove there
    // is a window handle.
    g_pDesktop = this;
}

CAssetsMainDlg::~CAssetsMainDlg()
{
    mxbase::UnregisterSession();
    CGetData::DestroyAllMemoryMapTable();
    // The status bar object belongs to this class and is deleted here; the pointer is null when it
    // was never created, which delete accepts.
    delete m_pStatusBar;
    // Cleared only if it still names this object, so the end of one desktop cannot wipe the
    // pointer to another.
    if (g_pDesktop == this)
        g_pDesktop = nullptr;
}

void CAssetsMainDlg::RegisterComponents(const CString& folder)
{
    // "MxForm.ocx" is among the base module's control files already.
    mxbase::LoadControlFile(folder, "AttrEditor.ocx", "加载文件:AttrEditor.ocx失败!\n\n程序运行时可能会导致不可预料的错误!");
    mxbase::LoadControlFile(folder, "PlaneEditor.dll",
                            "加载文件:PlaneEditor.dll失败!\n\n程序运行时可能会导致不可预料的错误!");
}

BOOL CAssetsMainDlg::OnInitDialog()
{
    CModuleMainDlg::OnInitDialog();
    if (!g_pGlobals)
        g_pGlobals = new CGlobals(AfxGetApp());
    RegisterComponents(mx::ProgramFolder());
    // Posted rather than sent: the start-up runs from the message loop after OnInitDialog has
    // returned, when the pictures and the status bar are in place for Startup to use.
    PostMessage(WM_ASSETS_STARTUP, 0, 0);
    SetWindowText(AssetsAppTitle());
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    LoadDesktopPictures(IDI_ASSETS, IDB_ASSETS_BACK);
    m_pStatusBar = mxbase::CreateSessionStatusBar(this, ID_ASSETS_STATUSBAR);
    // Without a status bar the corner pictures and the command images are left out, but the dialog
    // still opens and the start-up message is already queued.
    if (!m_pStatusBar)
        return TRUE;
    PlaceCornerPictures(IDC_ASSETS_CLOSE, IDB_ASSETS_CLOSE, IDC_ASSETS_MIN, IDB_ASSETS_MIN);
    InsertDesktopImages(kImages, static_cast<int>(std::size(kImages)));
    return TRUE;
}

void CAssetsMainDlg::OnDisplayChanged() { mxbase::PlaceSessionStatusBar(m_pStatusBar, this, true); }

LRESULT CAssetsMainDlg::OnStartup(WPARAM, LPARAM)
{
    return RunStartup([this] { Startup(); });
}

void CAssetsMainDlg::Startup()
{
    // An exact, case-sensitive comparison; a null argument means the ordinary mode.
    const bool console = g_lpArgument && std::strcmp(g_lpArgument, g_szAssetsConsole) == 0;
    // On failure nothing more is done here, so no first-use question is asked over a session that
    // did not open.
    if (!mxbase::RunSessionSteps(AssetsProgram(), console))
        return;
    // AskFirstUse queries AS_AccInfo on the current database, so the year has to be selected
    // before it.
    g_pDB->DBSelect(g_lpszMqZwDBName);
    mxbase::ShowSessionPanes(m_pStatusBar, AssetsAppTitle());
    AskFirstUse(false);
}

BOOL CAssetsMainDlg::OnMainCommand(UINT nID)
{
    switch (nID) {
    case ID_ASSETS_BASE:
    case ID_ASSETS_CARDS:
    case ID_ASSETS_REPORTS:
    case ID_ASSETS_MONTHEND:
    case ID_ASSETS_PARAMS: RunCommand(nID); break;
    case ID_ASSETS_ABOUT: MxErpAbout(); break;
    case ID_ASSETS_HELP:
    case ID_ASSETS_HELP_CMD: OpenHelpFile(this); break;
    case ID_ASSETS_EXIT:
        UpdateData(TRUE);
        // OnOK and OnCancel are empty in this class, so Enter and Esc leave the desktop open; the
        // exit command ends the dialog explicitly.
        EndDialog(IDOK);
        break;
    // FALSE tells the caller that the command was not handled here.
    default: return FALSE;
    }
    return TRUE;
}

// The panels of the desktop's commands; the parameters need no set-up book.
void CAssetsMainDlg::RunCommand(UINT nID)
{
    // The check is made anew at each command, so a book set up during the session is accepted
    // without a restart.
    if (nID != ID_ASSETS_PARAMS && !BookInitialised())
        return;
    switch (nID) {
    case ID_ASSETS_BASE: RunAssetsPanel(EAssetsPanel::Base, nullptr); break;
    case ID_ASSETS_CARDS: RunAssetsPanel(EAssetsPanel::Cards, nullptr); break;
    case ID_ASSETS_REPORTS: RunAssetsPanel(EAssetsPanel::Reports, this); break;
    case ID_ASSETS_PARAMS: RunAssetsPanel(EAssetsPanel::Params, this); break;
    case ID_ASSETS_MONTHEND: RunAssetsMonthEndPanel(this); break;
    default: break;
    }
}

CString CAssetsMainDlg::GetPaneText(int nPane) const
{
    // Both the object and its window are tested, so asking early or after the window is gone gives
    // an empty text.
    return m_pStatusBar && m_pStatusBar->GetSafeHwnd() ? m_pStatusBar->GetText(nPane) : CString();
}
