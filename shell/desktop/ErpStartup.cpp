// The start-up sequence of the desktop (its WM_ERP_STARTUP handler) in both
// start modes, the common tail, the status panes and the shutdown. Each
// step stops the sequence where it fails, with the message and quit code of
// its row in the failure list; the first start of an installation makes the
// settings database and the first account set before the login.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ErpMainDlg.h"
#include "ErpSchema.h"
#include "ErpShellHooks.h"
#include "ErpStartupInt.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxClock.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxErpApp.h"
#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"
#include "MxPath.h"
#include "MxProcess.h"
#include "MxProfile.h"
#include "MxRegistry.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "OleVariant.h"
#include "SessionStatusBar.h"
#include "SessionSteps.h"

namespace {

constexpr char kShellKey[] = "SOFTWARE\\Corvenda\\MxErp";
constexpr int kRightsBytes = 256;

void ReplaceText(char*& p, const char* text, int minBytes = 0)
{
    delete[] p;
    p = MxbaseNewText(text, minBytes);
}

// "DBSERVER" names where new account sets live; a first start writes it when
// missing: the product's gateway address, or the data folder when the
// gateway runs in this process.
void WriteServerValueIfMissing()
{
    HKEY key = nullptr;
    if (::RegCreateKeyEx(HKEY_LOCAL_MACHINE, kShellKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    DWORD type = 0, size = 0;
    if (::RegQueryValueEx(key, "DBSERVER", nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        CString server = ReadServerInfo(GetProductKey()).server;
        if (server.IsEmpty())
            server = mx::JoinPath(mx::DataRoot().str(), "MqZwZt");
        ::RegSetValueEx(key, "DBSERVER", 0, REG_SZ, reinterpret_cast<const BYTE*>(server.GetString()),
                        static_cast<DWORD>(server.GetLength() + 1));
    }
    ::RegCloseKey(key);
}

}  // namespace

// ---- steps shared with the re-login -----------------------------------------

BOOL ErpOpenSettingsDatabase(BOOL bMakeMissing)
{
    return mxbase::OpenSettingsDatabase(bMakeMissing ? ErpShellHooks().pfnMakeSettings : nullptr);
}

BOOL ErpSettingsHoldAccountSet()
{
    // Through the pre-login list: a network gateway serves no plain read of
    // the settings database before a login.
    std::vector<MxLoginRow> sets;
    return g_pDB->DBSelect(g_lpszMqZwSetName) &&
           MxLoginList(g_pDB->GetSpecSQLDB(g_lpszMqZwSetName), LOGINLIST_SETS, 0, sets) == LOGIN_OK && !sets.empty();
}

int ErpRegisterSession() { return mxbase::RegisterSession(ERP_MODULE_ID); }

void ErpUnregisterSession() { mxbase::UnregisterSession(); }

void ErpLoadRightsFromYear()
{
    CDivideWInfo* u = g_lpLogonUserInfo;
    char sql[128];
    std::snprintf(sql, sizeof sql, "SELECT sAuthId FROM UserAuth WHERE lUserId = %d", static_cast<int>(u->lUserId));
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const char* rights = "";
    const bool read = g_pDB->DBSelect(g_lpszMqZwDBName) && g_pDB->QRYGetData(sql, cells, cols, rows) == 0;
    if (read && rows > 0 && cells[0])
        rights = cells[0];
    ReplaceText(u->lpszAuth, mx::CutBytes(rights, kRightsBytes - 1).c_str(), kRightsBytes);
    if (read)
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
}

// ---- the sequence -------------------------------------------------------------

namespace {

// Login mode, before the login dialog: the server value of a first start
// and a first account set when the settings database holds none.
bool BeforeLogin()
{
    WriteServerValueIfMissing();
    if (ErpSettingsHoldAccountSet())
        return true;
    // A wizard cancelled or refused because another workstation made the
    // first set meanwhile goes on to the login, which lists that set.
    const auto fn = ErpShellHooks().pfnNewAccountSet;
    if (fn)
        fn();
    if (!ErpSettingsHoldAccountSet()) {
        ErpPostQuit(ERP_QUIT_NOSET);
        return false;
    }
    return true;
}

bool YearOpened()
{
    ErpLoadRightsFromYear();
    return true;
}

void EndAsCancel()
{
    if (CErpMainDlg* dlg = ErpMainDlg())
        dlg->RequestClose();
}

// The shell's row of the shared sequence: module 10; a settings database
// made at a first start; no login-month check.
mxbase::SessionProgram ShellProgram()
{
    mxbase::SessionProgram p{};
    p.lModule = ERP_MODULE_ID;
    p.nQuitCode = ERP_QUIT_LOGIN;
    p.lpszNoRight = "你没有打开此模块的权限！";
    p.lpszRegisterFailed = "注册模块的信息失败！";
    p.lpszNoOperator = mxbase::kNoHandOverText;
    p.pfnMakeSettings = ErpShellHooks().pfnMakeSettings;
    p.pfnBeforeLogin = BeforeLogin;
    p.pfnLogin = MxDlgLogin;
    p.pfnYearOpened = YearOpened;
    p.pfnPostQuit = ErpPostQuit;
    p.pfnEndAsCancel = EndAsCancel;
    return p;
}

// The synchronisation component gets the open databases' names and the
// account set; without one registered nothing happens.
void StartSynchronisation(COleDispatchDriver& sync, const CString& xmlPath)
{
    if (!sync.CreateDispatch("RerOzoz.RerOzozImpl"))
        return;
    static const BYTE kText[] = {VTS_BSTR};
    static const BYTE kLong[] = {VTS_I4};
    auto text = [&](DISPID id, const char* value) {
        sync.InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kText, value ? value : "");
    };
    text(3, g_lpszMqModelName);
    text(5, g_lpszMqZwSetName);
    text(4, g_lpszMqZwDBName);
    text(6, xmlPath);
    sync.InvokeHelper(7, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kLong, static_cast<long>(g_lAccountId));
    sync.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void Tail(CErpMainDlg& dlg)
{
    g_pDB->DBSelect(g_lpszMqZwDBName);
    ErpAddRecpEnterRow();
    dlg.ShowSessionPanes();
    const CString ini = mx::JoinPath(mx::JoinPath(g_lpszAppRootPath ? g_lpszAppRootPath : "", "Bin").str(),
                                     "configxml.ini");
    char path[260] = {};
    ::GetPrivateProfileString("xmlpath", "path", "", path, sizeof path, ini);
    StartSynchronisation(dlg.m_sync, path);
}

}  // namespace

void ErpRunStartup(CErpMainDlg& dlg)
{
    const bool console = g_lpArgument && std::strcmp(g_lpArgument, g_szErpConsole) == 0;
    if (mxbase::RunSessionSteps(ShellProgram(), console))
        Tail(dlg);
}

void ErpShutdown()
{
    ErpUnregisterSession();
    CGetData::DestroyAllMemoryMapTable();
}

LRESULT CErpMainDlg::OnStartup(WPARAM, LPARAM)
{
    return RunStartup([this] { ErpRunStartup(*this); });
}

void CErpMainDlg::ShowSessionPanes() { mxbase::ShowSessionPanes(m_pStatusBar, ErpAppTitle()); }
