// The desktop window: template 102 sized to the screen, its pictures and hot
// images, the start-up in both modes, the command dispatch over the command
// table and the de-registration at its end.
#include "MxBasicDlg.h"

#include <cstring>

#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwSetCatalogue.h"
#include "MxBasicApp.h"
#include "MxBasicCommands.h"
#include "MxERPLogin.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "SessionSteps.h"
#include "UiResource.h"
#include "CheckAuth.h"
#include "WinApp.h"

namespace {

CMxBasicDlg* g_pDesktop = nullptr;

constexpr char kNoSession[] = "找不到指定的帐套信息！";

CSQLDB* SettingsConnection()
{
    char* name = g_lpszMqZwSetName;
    return g_pDB && name ? g_pDB->GetSpecSQLDB(name) : nullptr;
}

// The start-up stops: the message, then the program ends with the code.
bool Stop(const char* text, UINT type, int nCode)
{
    if (text)
        AfxMessageBox(text, type);
    MxBasicPostQuit(nCode);
    return false;
}

}  // namespace

CMxBasicDlg* MxBasicDlg() { return g_pDesktop; }

BEGIN_MESSAGE_MAP(CMxBasicDlg, CModuleMainDlg)
ON_MESSAGE(WM_MXBASIC_STARTUP, OnStartup)
END_MESSAGE_MAP()

CMxBasicDlg::CMxBasicDlg(CWnd* pParent) : CModuleMainDlg(IDD, pParent, IDC_MXBASIC_CLOSE, IDC_MXBASIC_MIN)
{
    RegisterMxBasicResources();
    m_hStripModule = MX_THIS_MODULE();
    g_pDesktop = this;
}

CMxBasicDlg::~CMxBasicDlg()
{
    // Every end after a registration was tried removes it, also a refused
    // or failed one.
    if (m_bRegisterTried && SettingsConnection()) {
        g_pDB->DBSelect(g_lpszMqZwSetName);
        g_pRegisteInfo.lInAuthId = -1;
        UnMxRegisterModule(SettingsConnection(), g_pRegisteInfo);
    }
    CGetData::DestroyAllMemoryMapTable();
    if (m_hBitmap129)
        ::DeleteObject(m_hBitmap129);
    if (g_pDesktop == this)
        g_pDesktop = nullptr;
}

BOOL CMxBasicDlg::OnInitDialog()
{
    CModuleMainDlg::OnInitDialog();
    if (!g_pGlobals)
        g_pGlobals = new CGlobals(AfxGetApp());
    PostMessage(WM_MXBASIC_STARTUP, 0, 0);
    SetWindowText(MxBasicAppTitle());
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    LoadDesktopPictures(IDI_MXBASIC, IDB_MXBASIC_BACK);
    m_hBitmap129 = mx::ui::LoadBitmapResource(MX_THIS_MODULE(), IDB_MXBASIC_129);
    PlaceCornerPictures(IDC_MXBASIC_CLOSE, IDB_MXBASIC_CLOSE, IDC_MXBASIC_MIN, IDB_MXBASIC_MIN);
    int n = 0;
    const CBasicCommand* rows = MxBasicCommands(n);
    for (int i = 0; i < n; ++i) {
        const CBasicCommand& c = rows[i];
        _RCII r{c.nCommand, c.x, c.y, c.cx, c.cy, 1, const_cast<char*>(""), c.nBitmap, 0};
        if (c.bSubImage)
            InsertSubImage(&r);
        else
            InsertCmdImage(&r);
    }
    return TRUE;
}


BOOL CMxBasicDlg::OnMainCommand(UINT nID)
{
    if (FindMxBasicCommand(nID)) {
        RunCommand(nID);
        return TRUE;
    }
    if (nID != ID_MXBASIC_HELP_CMD)
        return FALSE;
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_CONTENTS);
    return TRUE;
}

// The check object lives until the window has closed: its end closes the
// usage-log row its test opened.
void CMxBasicDlg::RunCommand(UINT nCommand)
{
    const CBasicCommand* c = FindMxBasicCommand(nCommand);
    if (!c)
        return;
    if (!c->nRight) {
        c->pfnRun(*this);
        return;
    }
    CCheckAuth check(c->nRight, 1, nullptr);
    if (!check)
        return;
    if (c->pfnAllowed && !c->pfnAllowed())
        return;
    c->pfnRun(*this);
}

// ---- start-up -----------------------------------------------------------------

LRESULT CMxBasicDlg::OnStartup(WPARAM, LPARAM)
{
    return RunStartup([this] { Startup(); });
}

bool CMxBasicDlg::Startup()
{
    const bool console = g_lpArgument && std::strcmp(g_lpArgument, g_szMxBasicConsole) == 0;
    if (!(console ? HandOver() : OwnLogin()))
        return false;
    return Register() && OpenSession();
}

// "-ERPSINGLE": the login dialog, then the settings database.
bool CMxBasicDlg::OwnLogin()
{
    if (MxDlgLogin(g_pRegisteInfo) == IDCANCEL)
        return Stop(nullptr, 0, MXBASIC_QUIT_LOGIN);
    g_lAccountId = g_pRegisteInfo.lAccountId;
    mxbase::SetLogonDate(g_pRegisteInfo.dtLoginTime);
    g_pRegisteInfo.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    if (!mxbase::OpenSettingsDatabase())
        return Stop("没有正确打开系统设置库!", MB_OK, MXBASIC_QUIT_LOGIN);
    return true;
}

// "-ERPCONSOLE": the launcher's row of module 0 for the tag it put into the
// environment, read by the step the general-ledger shell uses.
bool CMxBasicDlg::HandOver()
{
    if (!mxbase::OpenSettingsDatabase())
        return Stop("没有正确打开系统设置库!", MB_OK, MXBASIC_QUIT_LOGIN);
    if (!mxbase::ReadLauncherHandOver(g_pRegisteInfo))
        return Stop(kNoSession, MB_OK | MB_ICONINFORMATION, MXBASIC_QUIT_LOGIN);
    g_pRegisteInfo.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    return true;
}

bool CMxBasicDlg::Register()
{
    g_pRegisteInfo.lModulId = mqcw::kModuleBasic;
    g_pRegisteInfo.lInAuthId = -1;
    g_pRegisteInfo.nLogMode = 0;
    g_pDB->DBSelect(g_lpszMqZwSetName);
    m_bRegisterTried = TRUE;
    const LONG rc = MxRegisterModule(SettingsConnection(), g_pRegisteInfo);
    if (rc == MXREG_OK) {
        m_bRegistered = TRUE;
        return true;
    }
    AfxMessageBox(rc == MXREG_E_NORIGHT ? "你没有进入此模块的权限，请和帐套主管联系！" : "注册模块信息失败！", MB_OK);
    RequestClose();
    return false;
}

// The operator, the year database and the cache. A session without its
// operator row or its year ends the program: no command could work in it.
bool CMxBasicDlg::OpenSession()
{
    if (!mxbase::LoadOperatorFromSettings(g_pRegisteInfo.lUserId, g_lAccountId) ||
        !mxbase::OpenYearDatabase(mxbase::YearDatabaseName(g_lAccountId, g_tmLogonTime.wYear)))
        return Stop(kNoSession, MB_OK | MB_ICONINFORMATION, MXBASIC_QUIT_LOGIN);
    return true;
}
