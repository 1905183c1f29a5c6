// The program's databases and query helpers.
#include "ManagerDb.h"

#include <algorithm>
#include <string_view>

#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxFormat.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MqCwQuery.h"

CMqCwDB* g_pCwDB = nullptr;
MqCwDBInfo* g_pSetDBInfo = nullptr;
MqCwDBInfo* g_pModelDBInfo = nullptr;
MqCwDBInfo* g_pNewSetDBInfo = nullptr;
CString g_strRootPath;

namespace asmgr {

LONG& LogonUserId()
{
    static LONG id = -1;
    return id;
}

// What to do on a server where no program of the system has started yet:
// the general ledger's first start makes the settings and model databases
// (through the gateway's first-start road) and the first account set.
const char* const kFirstStartHint =
    "\n\n如果这是本服务器第一次使用本系统：请先启动一次账务处理（MxErp），它在第一次启动时建立系统设置库、"
    "模板库和第一个帐套；然后再启动帐套管理。";

bool OpenSettingsDatabases()
{
    if (!g_pCwDB)
        g_pCwDB = new CMqCwDB;
    if (!g_pCwDB->DBNetOpen(g_pSetDBInfo, GetMqzwSetName(), GetProductKey()) || !g_pSetDBInfo) {
        AfxMessageBox((CString("数据库打开失败") + kFirstStartHint).GetString());
        return false;
    }
    if (!g_pCwDB->DBNetOpen(g_pModelDBInfo, GetModelName(), GetProductKey()) || !g_pModelDBInfo) {
        AfxMessageBox((CString("数据库打开失败!") + kFirstStartHint).GetString());
        return false;
    }
    g_pCwDB->DBSelect(g_pSetDBInfo);
    return true;
}

void CloseSettingsDatabases()
{
    if (!g_pCwDB)
        return;
    if (g_pSetDBInfo)
        g_pCwDB->DBClose(g_pSetDBInfo);
    if (g_pModelDBInfo)
        g_pCwDB->DBClose(g_pModelDBInfo);
    g_pSetDBInfo = g_pModelDBInfo = nullptr;
    delete g_pCwDB;
    g_pCwDB = nullptr;
}

void SetRootPath() { g_strRootPath = mx::InstallFolder(); }

namespace {

// The gateway's refusal of a call whose login it does not know, as after a
// restart of the gateway: the session was lost, which the administrator is
// told once, not as an empty view.
const char* const kNotLoggedIn = "操作员尚未登录";

void SayWhenTheLoginIsLost()
{
    static bool said = false;
    if (said || !g_pCwDB || mx::FindText(g_pCwDB->QRYGetErrorInfo(), kNotLoggedIn) == std::string_view::npos)
        return;
    said = true;
    AfxMessageBox("与数据服务器的会话已丢失（网络服务可能已重新启动），请退出帐套管理后重新登录。");
}

}  // namespace

bool Query(const CString& sql, CMqCwRows& rows)
{
    if (MqCwQueryRows(g_pCwDB, sql, rows))
        return true;
    SayWhenTheLoginIsLost();
    return false;
}

bool PresentMachines(std::vector<std::string>& tags)
{
    tags.clear();
    CSQLDB* db = g_pSetDBInfo ? g_pSetDBInfo->lpDB : nullptr;
    return db && db->GetPresentSessions(tags) >= 0;
}

CString ErrorText() { return g_pCwDB ? CString(g_pCwDB->QRYGetErrorInfo()) : CString(); }

CString SetUsersText(LONG lAccountId)
{
    CMqCwRows rows;
    CString text;
    // A program that quit removed its row; one killed, or cut off by a
    // restart of the gateway, left it behind: only the sessions the gateway
    // still hears count, where it can tell.
    std::vector<std::string> present;
    const bool heard = PresentMachines(present);
    if (!Query(mx::Format("SELECT DISTINCT Users.sUserName, RegisterModul.sMachine FROM RegisterModul, Users WHERE "
                          "Users.lUserId = RegisterModul.lUserId AND RegisterModul.lAccountId = %d ORDER BY "
                          "Users.sUserName, RegisterModul.sMachine",
                          static_cast<int>(lAccountId))
                   .c_str(),
               rows))
        return text;
    for (const auto& r : rows) {
        if (r.size() < 2 || (heard && std::find(present.begin(), present.end(), r[1]) == present.end()))
            continue;
        if (!text.IsEmpty())
            text += "、";
        text += (r[0] + "（" + r[1] + "）").c_str();
    }
    return text;
}

CString SetInUseRefusal(LONG lAccountId, const char* action)
{
    const CString users = SetUsersText(lAccountId);
    if (users.IsEmpty())
        return users;
    return mx::Format("帐套正在使用，不能%s。正在使用的用户：%s", action, users.GetString());
}

bool ManagedSets(CMqCwRows& rows)
{
    const LONG logon = LogonUserId();
    if (logon <= 0)
        return Query("SELECT lId, sAccId, sAccName FROM zAccountM ORDER BY lId", rows);
    return Query(mx::Format("SELECT zAccountM.lId, zAccountM.sAccId, zAccountM.sAccName FROM zAccountM, AccountUserAuth WHERE "
                            "zAccountM.lId = AccountUserAuth.lAccountId AND AccountUserAuth.lUserId = %d AND "
                            "AccountUserAuth.bMaster = 1 ORDER BY zAccountM.lId",
                            static_cast<int>(logon))
                     .c_str(),
                 rows);
}

CString Quote(const char* text) { return CMqCwDB::SQLQuote(text ? text : ""); }

CString IdList(const std::vector<LONG>& ids)
{
    CString out;
    for (size_t i = 0; i < ids.size(); ++i)
        out += (i ? "," : "") + CString(std::to_string(ids[i]).c_str());
    return out;
}

}  // namespace asmgr
