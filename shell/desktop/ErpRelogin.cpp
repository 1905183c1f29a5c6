// The re-login: the system login dialog, the operator dialog, then the
// chosen operator with his rights, the session record of the new set,
// operator and date registered again, the cache and the status panes.
#include <cstdio>
#include <cstdlib>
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
#include "SessionSteps.h"
#include "ShellSql.h"
#include "SystemLoginDlg.h"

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
    // The row's columns but the password, which only the gateway reads.
    shellsql::Rows user;
    if (!shellsql::Select(g_lpszMqZwDBName) ||
        !shellsql::Query("SELECT lId, lUserId, bMaster, sUserName FROM Users WHERE lId = " +
                             std::to_string(static_cast<int>(lRowId)),
                         user) ||
        user.size() != 1 || user[0].size() != 4)
        return FALSE;
    CDivideWInfo* u = g_lpLogonUserInfo;
    u->lId = static_cast<LONG>(std::atol(user[0][0].c_str()));
    u->lUserId = static_cast<LONG>(std::atol(user[0][1].c_str()));
    u->nMaster = static_cast<SHORT>(std::atoi(user[0][2].c_str()));
    ReplaceText(u->lpszUserName, user[0][3].c_str());
    ReplaceText(u->lpszPassWord, "");

    // One user id per operator: the rights row is the one of his user id.
    _UserAuthInfo** rows = nullptr;
    LONG count = 0;
    char where[64];
    std::snprintf(where, sizeof where, "lUserId = %d", static_cast<int>(u->lUserId));
    // Without a row he holds no right: the previous operator's stay nowhere.
    bRights = g_pDB->UserAuth_GetInfo(rows, count, where) == 0 && rows && count > 0;
    ReplaceText(u->lpszAuth, bRights ? mx::CutBytes(rows[0]->sAuthId, kRightsBytes - 1).c_str() : "", kRightsBytes);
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
    AfxMessageBox(t == MXREG_E_NORIGHT ? mxbase::NoModuleRightText("你没有打开此模块的权限！")
                                       : CString("注册模块的信息失败！"),
                  MB_OK);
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
    // The chosen year serves its rows now that its operator logged in.
    CompleteYearOpen(lAccountId);
    BOOL rights = FALSE;
    if (!LoadOperator(op.m_lUserRowId, rights))
        return;
    if (!RegisterAgain(*this))
        return;
    if (rights)
        CGetData::LoadAllMemoryMapTable(g_lpszMqZwDBName);
    ShowSessionPanes();
}
