// The start-up sequence of the desktop (its WM_ERP_STARTUP handler) in both
// start modes, the common tail, the status panes and the shutdown. Each
// step stops the sequence where it fails, with the message and quit code of
// its row in the failure list; the first start of an installation makes the
// settings database and the first account set before the login.
#include <cstdio>
#include <cstring>
#include <string>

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

namespace {

constexpr char kShellKey[] = "SOFTWARE\\Corvenda\\MxErp";
constexpr int kRightsBytes = 256;

bool g_bRegistered = false;  // a registration was made (and must be removed)

CSQLDB* SettingsConnection()
{
    char* name = g_lpszMqZwSetName;
    return g_pDB && name ? g_pDB->GetSpecSQLDB(name) : nullptr;
}

void SetLogonDate(DATE dt)
{
    const COleDateTime t(dt);
    g_tmLogonTime.wYear = static_cast<WORD>(t.GetYear());
    g_tmLogonTime.wMonth = static_cast<WORD>(t.GetMonth());
    g_tmLogonTime.wDay = static_cast<WORD>(t.GetDay());
}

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
    if (g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName))
        return TRUE;
    const CString name = GetMqzwSetName();
    MqCwDBInfo* info = nullptr;
    if (!g_pDB->DBNetOpen(info, name, GetProductKey()) && bMakeMissing && ErpShellHooks().pfnMakeSettings &&
        ErpShellHooks().pfnMakeSettings(name))
        g_pDB->DBNetOpen(info, name, GetProductKey());
    if (!info)
        return FALSE;
    g_lpszMqZwSetName = info->szName;
    // A settings database of an older start lacks catalogue rows that later
    // modules brought; the gateway adds them, changing no existing row.
    CMqCwDB::NetCallDllFunc(GetProductKey(), "MxOperate", "MxDataOperate", ("6;" + std::string(name.GetString())).c_str());
    return TRUE;
}

BOOL ErpSettingsHoldAccountSet()
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (!g_pDB->DBSelect(g_lpszMqZwSetName) || g_pDB->QRYGetData("SELECT lId FROM zAccountM", cells, cols, rows) != 0)
        return FALSE;
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    return rows > 0;
}

int ErpRegisterSession()
{
    g_pRegisteInfo.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    g_pRegisteInfo.lModulId = ERP_MODULE_ID;
    g_pDB->DBSelect(g_lpszMqZwSetName);
    g_bRegistered = true;
    return static_cast<int>(MxRegisterModule(SettingsConnection(), g_pRegisteInfo));
}

void ErpUnregisterSession()
{
    if (!g_bRegistered)
        return;
    g_bRegistered = false;
    if (g_pDB && g_lpszMqZwSetName)
        g_pDB->DBSelect(g_lpszMqZwSetName);
    UnMxRegisterModule(SettingsConnection(), g_pRegisteInfo);
}

BOOL ErpLoadOperatorFromSettings(LONG lUserId, LONG lAccountId)
{
    char sql[512];
    std::snprintf(sql, sizeof sql,
                  "SELECT DISTINCT Users.lUserId, AccountUserAuth.bMaster, Users.sUserName, Users.sPassWord from "
                  "Users, AccountUserAuth WHERE AccountUserAuth.lUserId=%d AND Users.lUserId = "
                  "AccountUserAuth.lUserId AND AccountUserAuth.lAccountId=%d",
                  static_cast<int>(lUserId), static_cast<int>(lAccountId));
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (!g_pDB->DBSelect(g_lpszMqZwSetName) || g_pDB->QRYGetData(sql, cells, cols, rows) != 0)
        return FALSE;
    const bool ok = rows > 0 && cols >= 4;
    if (ok) {
        CDivideWInfo* u = g_lpLogonUserInfo;
        u->lId = u->lUserId = std::atoi(cells[0] ? cells[0] : "0");
        u->nMaster = static_cast<SHORT>(std::atoi(cells[1] ? cells[1] : "0"));
        ReplaceText(u->lpszUserName, cells[2]);
        ReplaceText(u->lpszPassWord, cells[3]);
    }
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    return ok;
}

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

CString ErpYearDatabaseName(LONG lAccountId, int nYear)
{
    _zAccountMInfo* row = nullptr;
    CString name;
    if (g_pDB->DBSelect(g_lpszMqZwSetName) && g_pDB->zAccountM_GetInfo(row, lAccountId) == 0 && row)
        name.Format(GetMqzwFormat(), row->sAccId, nYear);
    g_pDB->zAccountM_ReleaseAllBuffer();
    return name;
}

BOOL ErpOpenYearDatabase(const CString& name)
{
    MqCwDBInfo* info = nullptr;
    if (name.IsEmpty() || !g_pDB->DBNetOpen(info, name, GetProductKey()) || !info)
        return FALSE;
    g_lpszMqZwDBName = info->szName;
    CGetData::LoadAllMemoryMapTable(g_lpszMqZwDBName);
    return TRUE;
}

// ---- the sequence -------------------------------------------------------------

namespace {

// The session of "-ERPSINGLE": the settings database (made at a first
// start), a first account set when it holds none, then the login dialog.
bool LoginSingle()
{
    if (!ErpOpenSettingsDatabase(TRUE)) {
        AfxMessageBox("没有正确打开系统设置库!", MB_OK);
        ErpPostQuit(ERP_QUIT_LOGIN);
        return false;
    }
    WriteServerValueIfMissing();
    if (!ErpSettingsHoldAccountSet()) {
        const auto fn = ErpShellHooks().pfnNewAccountSet;
        if (!fn || !fn() || !ErpSettingsHoldAccountSet()) {
            ErpPostQuit(ERP_QUIT_NOSET);
            return false;
        }
    }
    if (MxDlgLogin(g_pRegisteInfo) == IDCANCEL) {
        ErpPostQuit(ERP_QUIT_LOGIN);
        return false;
    }
    g_lAccountId = g_pRegisteInfo.lAccountId;
    SetLogonDate(g_pRegisteInfo.dtLoginTime);
    return true;
}

// The session of "-ERPCONSOLE": the launcher's row of module 0 for the
// machine tag it put into the environment.
bool TakeHandOver()
{
    if (!ErpOpenSettingsDatabase(FALSE)) {
        AfxMessageBox("没有正确打开系统设置库!", MB_OK);
        ErpPostQuit(ERP_QUIT_LOGIN);
        return false;
    }
    // The launcher's login, taken over with its one-time token before its
    // row is read; a missing, spent or expired token finds no session.
    char token[128] = {};
    const DWORD nt = ::GetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, token, sizeof token);
    LONG tokenUser = 0;
    if (nt == 0 || nt >= sizeof token ||
        MxLoginTakeOver(g_pDB->GetSpecSQLDB(g_lpszMqZwSetName), token, tokenUser) != LOGIN_OK) {
        AfxMessageBox("找不到指定的帐套信息！", MB_OK | MB_ICONINFORMATION);
        ErpPostQuit(ERP_QUIT_LOGIN);
        return false;
    }
    char machine[261] = {};
    const DWORD n = ::GetEnvironmentVariable(ERP_MACHINE_VARIABLE, machine, sizeof machine);
    if (n >= sizeof machine)
        machine[0] = 0;
    char computer[16] = {};
    DWORD cb = sizeof computer;
    ::GetComputerName(computer, &cb);

    const CString sql =
        "SELECT * FROM RegisterModul WHERE lModulId=0 AND sMachine=" + CMqCwDB::SQLQuote(machine);
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const bool read = g_pDB->DBSelect(g_lpszMqZwSetName) && g_pDB->QRYGetData(sql, cells, cols, rows) == 0;
    // The row must be the session of the operator the token carries.
    if (!read || rows < 1 || cols < 9 || !cells[3] || std::atoi(cells[3]) != static_cast<int>(tokenUser)) {
        if (read)
            g_pDB->QRYReleaseBuffer(cells, cols, rows);
        AfxMessageBox("找不到指定的帐套信息！", MB_OK | MB_ICONINFORMATION);
        ErpPostQuit(ERP_QUIT_LOGIN);
        return false;
    }
    auto cell = [&](int c) { return cells[c] ? cells[c] : ""; };
    CRegisteInfo& r = g_pRegisteInfo;
    COleDateTime t;
    r.dtLoginTime = t.ParseDateTime(cell(2)) ? t.m_dt : 0;
    r.dtRegTime = t.ParseDateTime(cell(4)) ? t.m_dt : 0;
    r.lAccountId = std::atoi(cell(1));
    r.lInAuthId = -1;
    r.lModulId = std::atoi(cell(5));
    r.lUserId = std::atoi(cell(3));
    r.sMachine.Format("%s 0x%0X", computer, static_cast<unsigned>(::GetTickCount()));
    r.sMemo = cell(8);
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    g_lAccountId = r.lAccountId;
    SetLogonDate(r.dtLoginTime);
    return true;
}

bool Register()
{
    const int t = ErpRegisterSession();
    if (t == MXREG_OK)
        return true;
    AfxMessageBox(t == MXREG_E_NORIGHT ? "你没有打开此模块的权限！" : "注册模块的信息失败！", MB_OK);
    if (CErpMainDlg* dlg = ErpMainDlg())
        dlg->RequestClose();
    return false;
}

// The operator, the year database and the cache. A session whose operator
// has no row for the account set ends the program, unregistered.
bool OpenSession()
{
    if (!ErpLoadOperatorFromSettings(g_pRegisteInfo.lUserId, g_lAccountId)) {
        AfxMessageBox("找不到指定的帐套信息！", MB_OK | MB_ICONINFORMATION);
        ErpUnregisterSession();
        ErpPostQuit(ERP_QUIT_LOGIN);
        return false;
    }
    if (!ErpOpenYearDatabase(ErpYearDatabaseName(g_lAccountId, g_tmLogonTime.wYear))) {
        AfxMessageBox("打开帐套信息失败！", MB_OK | MB_ICONINFORMATION);
        ErpPostQuit(ERP_QUIT_LOGIN);
        return false;
    }
    ErpLoadRightsFromYear();
    return true;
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
    if (!(console ? TakeHandOver() : LoginSingle()))
        return;
    if (!ErpOpenSettingsDatabase(FALSE) || !Register() || !OpenSession())
        return;
    Tail(dlg);
}

void ErpShutdown()
{
    ErpUnregisterSession();
    CGetData::DestroyAllMemoryMapTable();
}

LRESULT CErpMainDlg::OnStartup(WPARAM, LPARAM)
{
    ++m_nBusy;
    ErpRunStartup(*this);
    m_bStartupDone = TRUE;
    --m_nBusy;
    CloseIfRequested();
    return 0;
}

void CErpMainDlg::ShowSessionPanes()
{
    CString s;
    const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
    s.Format("帐套:(%s)%s", acc ? acc->sAccId : "", acc ? acc->sAccName : "");
    SetPaneText(0, s);
    const CDivideWInfo* u = g_lpLogonUserInfo;
    const char* name = u && u->lpszUserName ? u->lpszUserName : "";
    s.Format(u && u->nMaster ? "操作员:%s(会计主管)" : "操作员:%s", name);
    SetPaneText(1, s);
    s.Format("业务日期:%4d-%02d-%02d", g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay);
    SetPaneText(2, s);
    SetPaneText(3, ErpAppTitle());
}
