// The rights windows' writes, each one locked transaction of the gateway's
// rights calls.
#include "RightsStore.h"

#include <string>

#include "ManagerDb.h"
#include "ManagerLogin.h"
#include "MqCwLocks.h"
#include "MxERPLogin.h"

namespace asmgr {

namespace {

// One rights call: its code and fields.
struct CCall
{
    int call;
    std::vector<std::string> fields;
};

// Runs the calls under the lock in one transaction.
bool Write(const char* lpszName, const std::vector<CCall>& calls, CString* pError)
{
    CMqCwLocks locks(g_pCwDB, {{"AccountUserAuth", CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        if (pError)
            *pError = ErrorText();
        return false;
    }
    CMqCwTrans trans(g_pCwDB, lpszName);
    for (const CCall& c : calls)
        CManagerLogin::Rights(trans, c.call, c.fields);
    const bool ok = trans.Commit();
    if (!ok && pError)
        *pError = trans.Error();
    return ok;
}

std::string N(LONG v) { return std::to_string(v); }

CCall DeletePair(LONG lAccountId, LONG lUserId) { return {RIGHTS_REVOKE_PAIR, {N(lAccountId), N(lUserId)}}; }

// One row of the pair (the gateway gives it the next id of the table).
CCall InsertRow(LONG lAccountId, LONG lUserId, LONG lAuthId, int bMaster)
{
    return {RIGHTS_GRANT, {N(lAccountId), N(lUserId), N(lAuthId), N(bMaster)}};
}

}  // namespace

bool SetSupervisor(LONG lAccountId, LONG lUserId, bool bMaster, CString* pError)
{
    std::vector<CCall> s{DeletePair(lAccountId, lUserId)};
    if (bMaster)
        s.push_back(InsertRow(lAccountId, lUserId, 0, 1));
    return Write("AsmSupervisor", s, pError);
}

bool RevokeRights(const std::vector<LONG>& ids, CString* pError)
{
    if (ids.empty())
        return true;
    std::vector<CCall> s;
    for (LONG id : ids)
        s.push_back({RIGHTS_REVOKE_ROW, {N(id)}});
    return Write("AsmRevoke", s, pError);
}

bool SaveRights(LONG lAccountId, LONG lUserId, const std::vector<LONG>& rights, CString* pError)
{
    std::vector<CCall> s{DeletePair(lAccountId, lUserId)};
    for (LONG r : rights)
        s.push_back(InsertRow(lAccountId, lUserId, r, 0));
    return Write("AsmRights", s, pError);
}

}  // namespace asmgr
