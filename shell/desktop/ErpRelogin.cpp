// The re-login: the system login dialog, the operator dialog, then the
// chosen operator with his rights, the session record of the new set,
// operator and date registered again, the cache and the status panes.
#include <cstdio>
#include <cstring>

#include "ErpMainDlg.h"
#include "ErpShellHooks.h"
#include "ErpStartupInt.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxErpApp.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "OperatorLoginDlg.h"

namespace {

constexpr int kRightsBytes = 256;

void ReplaceText(char*& p, const char* text, int minBytes = 0)
{
    delete[] p;
    p = MxbaseNewText(text, minBytes);
}

// The operator row and his rights from the open year database; FALSE (the
// operator record unchanged) when the row cannot be read.
BOOL LoadOperator(LONG lRowId, BOOL& bRights)
{
    bRights = FALSE;
    _UsersInfo* user = nullptr;
    g_pDB->DBSelect(g_lpszMqZwDBName);
    if (g_pDB->Users_GetInfo(user, lRowId) != 0 || !user) {
        g_pDB->Users_ReleaseAllBuffer();
        return FALSE;
    }
    CDivideWInfo* u = g_lpLogonUserInfo;
    u->lId = user->lId;
    u->lUserId = user->lUserId;
    u->nMaster = user->bMaster;
    ReplaceText(u->lpszUserName, user->sUserName);
    ReplaceText(u->lpszPassWord, user->sPassWord);
    g_pDB->Users_ReleaseAllBuffer();

    // One user id per operator: the rights row is the one of his user id.
    _UserAuthInfo** rows = nullptr;
    LONG count = 0;
    char where[64];
    std::snprintf(where, sizeof where, "lUserId = %d", static_cast<int>(u->lUserId));
    if (g_pDB->UserAuth_GetInfo(rows, count, where) == 0 && rows && count > 0) {
        ReplaceText(u->lpszAuth, mx::CutBytes(rows[0]->sAuthId, kRightsBytes - 1).c_str(), kRightsBytes);
        bRights = TRUE;
    }
    g_pDB->UserAuth_ReleaseAllBuffer();
    return TRUE;
}

// The session record takes the new set, operator and date and is registered
// again, so that rights and the usage log answer for the new session.
bool RegisterAgain(CErpMainDlg& dlg)
{
    ErpUnregisterSession();
    CRegisteInfo& r = g_pRegisteInfo;
    r.lAccountId = g_lAccountId;
    r.lUserId = g_lpLogonUserInfo->lUserId;
    r.dtLoginTime = COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0).m_dt;
    r.lInAuthId = -1;
    r.nLogMode = 0;
    const int t = ErpRegisterSession();
    if (t == MXREG_OK)
        return true;
    AfxMessageBox(t == MXREG_E_NORIGHT ? "你没有打开此模块的权限！" : "注册模块的信息失败！", MB_OK);
    dlg.RequestClose();
    return false;
}

}  // namespace

void CErpMainDlg::OnRelogin()
{
    const auto login = ErpShellHooks().pfnSystemLogin;
    LONG lAccountId = 0;
    if (!login || login(lAccountId) != IDOK)
        return;
    COperatorLoginDlg op(lAccountId, TRUE);
    if (op.DoModal() != IDOK)
        return;
    BOOL rights = FALSE;
    if (!LoadOperator(op.m_lUserRowId, rights))
        return;
    if (!RegisterAgain(*this))
        return;
    if (rights)
        CGetData::LoadAllMemoryMapTable(g_lpszMqZwDBName);
    ShowSessionPanes();
}
