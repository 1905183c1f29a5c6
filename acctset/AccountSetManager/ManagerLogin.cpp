// The administrator login's door, on the gateway's login calls of the login
// library: the list of who may log in, the check that logs the process in,
// and the password change the gateway admits. No password or hash is read
// here.
#include "ManagerLogin.h"

#include "GatewayLogin.h"
#include "ManagerDb.h"
#include "MxERPLogin.h"
#include "MqCwTrans.h"
#include "MxFormat.h"

namespace asmgr {

namespace {

CSQLDB* SettingsConnection() { return g_pSetDBInfo ? g_pSetDBInfo->lpDB : nullptr; }

}  // namespace

bool CManagerLogin::Entries(std::vector<CLoginEntry>& out)
{
    out.clear();
    std::vector<MxLoginRow> rows;
    if (MxLoginList(SettingsConnection(), LOGINLIST_MANAGERS, 0, rows) != LOGIN_OK)
        return false;
    for (const MxLoginRow& r : rows)
        out.push_back({r.lId, r.lId == -1 ? CString("Admin") : mx::Format("[%s]  %s", r.sCode.GetString(), r.sName.GetString())});
    if (out.empty() || out.front().lUserId != -1)
        out.insert(out.begin(), {-1, "Admin"});
    return true;
}

namespace {

ECheck CheckResult(int rc)
{
    switch (rc) {
    case LOGIN_OK:
    case LOGIN_CHANGE_ONLY: return ECheck::Match;  // the dialog asks for Admin's first password
    case LOGIN_E_PASSWORD: return ECheck::Mismatch;
    case LOGIN_E_NOUSER: return ECheck::NoRow;
    case LOGIN_E_UNUSED:
    case LOGIN_E_NORIGHT: return ECheck::Refused;
    default: return ECheck::Failed;
    }
}

}  // namespace

ECheck CManagerLogin::Check(LONG lUserId, const char* lpszTyped)
{
    return CheckResult(MxLoginVerify(SettingsConnection(), 0, lUserId, lpszTyped ? lpszTyped : ""));
}

ECheck CManagerLogin::Confirm(LONG lAccountId, LONG lUserId, const char* lpszTyped)
{
    return CheckResult(MxLoginCheck(SettingsConnection(), lAccountId, lUserId, lpszTyped ? lpszTyped : ""));
}

bool CManagerLogin::ChangePassword(LONG lUserId, const char* lpszOld, const char* lpszNew)
{
    return MxLoginChangePassword(SettingsConnection(), lUserId, lpszOld ? lpszOld : "", lpszNew ? lpszNew : "") == LOGIN_OK;
}

bool CManagerLogin::StorePassword(CMqCwTrans& trans, LONG lUserId, const char* lpszTyped)
{
    if (!trans.Ok())
        return false;
    if (MxLoginSetPassword(trans.Connection(), lUserId, lpszTyped ? lpszTyped : "") != LOGIN_OK) {
        trans.Fail("网关拒绝设置该操作员的口令");
        return false;
    }
    return trans.Check(0);  // counted as one of the transaction's statements
}

bool CManagerLogin::Rights(CMqCwTrans& trans, int call, const std::vector<std::string>& fields, LONG* pNewId)
{
    if (!trans.Ok())
        return false;
    if (MxRightsWrite(trans.Connection(), call, fields, pNewId) != RIGHTS_OK) {
        trans.Fail("网关拒绝写入操作员、权限或帐套的记录");
        return false;
    }
    return trans.Check(0);  // counted as one of the transaction's statements
}

}  // namespace asmgr
