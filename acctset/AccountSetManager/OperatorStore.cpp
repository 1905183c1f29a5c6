// Operators added, changed and deleted, each in one checked transaction;
// the password goes to the gateway's call inside it, never into the SQL.
#include "OperatorStore.h"

#include "ManagerDb.h"
#include "ManagerLogin.h"
#include "MqCwLocks.h"
#include "MxFormat.h"

namespace asmgr {

namespace {

// Rows of the operator that put him outside the supervisor's reach: a
// supervisor row anywhere, or any row in a set the supervisor does not
// supervise.
CString OutOfScopeCount(LONG lLogonUserId, LONG lUserId)
{
    return mx::Format("SELECT COUNT(*) FROM AccountUserAuth WHERE lUserId = %d AND (bMaster = 1 OR lAccountId NOT IN "
                      "(SELECT lAccountId FROM AccountUserAuth WHERE lUserId = %d AND bMaster = 1))",
                      static_cast<int>(lUserId), static_cast<int>(lLogonUserId));
}

bool InScope(CMqCwTrans& trans, LONG lLogonUserId, LONG lUserId)
{
    if (lLogonUserId == -1)
        return true;
    LONG n = 0;
    bool found = false;
    return trans.QueryLong(OutOfScopeCount(lLogonUserId, lUserId), n, found) && found && n == 0;
}

void Keep(const CMqCwTrans& trans, CString* pError)
{
    if (pError)
        *pError = trans.Error();
}

}  // namespace

const char* OperatorMessage(EOperatorRc rc)
{
    switch (rc) {
    case EOperatorRc::Ok: return "";
    case EOperatorRc::Duplicate: return "人员ID号已存在，请换一个！";
    case EOperatorRc::OutOfScope: return "该操作员属于其他帐套或是帐套主管，只有系统管理员才能修改或删除！";
    case EOperatorRc::InsertFailed: return "插入操作员记录出错！";
    case EOperatorRc::UpdateFailed: return "更新操作员记录出错！";
    case EOperatorRc::DeleteFailed: return "删除操作员记录出错！";
    }
    return "";
}

bool ManagesOperator(LONG lLogonUserId, LONG lUserId)
{
    if (lLogonUserId == -1)
        return true;
    CMqCwRows rows;
    return Query(OutOfScopeCount(lLogonUserId, lUserId), rows) && !rows.empty() && !rows[0].empty() && rows[0][0] == "0";
}

EOperatorRc SaveOperator(LONG lLogonUserId, const COperatorInput& in, LONG& lUserId, CString* pError)
{
    const EOperatorRc failed = in.bAdd ? EOperatorRc::InsertFailed : EOperatorRc::UpdateFailed;
    CMqCwLocks locks(g_pCwDB, {{"Users", CMqCwLocks::kExclusive}});
    if (!locks.Held())
        return failed;
    CMqCwTrans trans(g_pCwDB, "AsmOperator");
    const CString id = Quote(in.sUserId);
    CMqCwRows same;
    CString dup = "SELECT lUserId FROM Users WHERE sUserId = " + id;
    if (!in.bAdd)
        dup += mx::Format(" AND lUserId <> %d", static_cast<int>(in.lUserId));
    if (!trans.Query(dup, same)) {
        Keep(trans, pError);
        return failed;
    }
    if (!same.empty())
        return EOperatorRc::Duplicate;
    if (in.bAdd) {
        CManagerLogin::Rights(trans, RIGHTS_OPERATOR_ADD, {"0", in.sUserId.GetString(), in.sUserName.GetString(), "1", "0", ""},
                              &lUserId);
        CManagerLogin::StorePassword(trans, lUserId, in.sPassword);
    } else {
        if (!InScope(trans, lLogonUserId, in.lUserId))
            return trans.Ok() ? EOperatorRc::OutOfScope : failed;
        CManagerLogin::Rights(trans, RIGHTS_OPERATOR_EDIT,
                              {std::to_string(in.lUserId), in.sUserId.GetString(), in.sUserName.GetString()});
        CManagerLogin::StorePassword(trans, in.lUserId, in.sPassword);
        lUserId = in.lUserId;
    }
    if (!trans.Commit()) {
        Keep(trans, pError);
        return failed;
    }
    return EOperatorRc::Ok;
}

EOperatorRc DeleteOperators(LONG lLogonUserId, const std::vector<LONG>& ids, CString* pError)
{
    if (ids.empty())
        return EOperatorRc::Ok;
    CMqCwLocks locks(g_pCwDB, {{"Users AccountUserAuth", CMqCwLocks::kExclusive}});
    if (!locks.Held())
        return EOperatorRc::DeleteFailed;
    CMqCwTrans trans(g_pCwDB, "AsmOperatorDelete");
    for (LONG id : ids)
        if (!InScope(trans, lLogonUserId, id))
            return trans.Ok() ? EOperatorRc::OutOfScope : EOperatorRc::DeleteFailed;
    for (LONG id : ids)
        CManagerLogin::Rights(trans, RIGHTS_OPERATOR_DELETE, {std::to_string(id)});
    if (!trans.Commit()) {
        Keep(trans, pError);
        return EOperatorRc::DeleteFailed;
    }
    return EOperatorRc::Ok;
}

}  // namespace asmgr
