// The rights windows' writes, each one locked transaction.
#include "RightsStore.h"

#include "ManagerDb.h"
#include "MqCwLocks.h"
#include "MxFormat.h"

namespace asmgr {

namespace {

// Runs the statements under the lock in one transaction.
bool Write(const char* lpszName, const std::vector<CString>& statements, CString* pError)
{
    CMqCwLocks locks(g_pCwDB, {{"AccountUserAuth", CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        if (pError)
            *pError = ErrorText();
        return false;
    }
    CMqCwTrans trans(g_pCwDB, lpszName);
    for (const CString& s : statements)
        trans.Exec(s);
    const bool ok = trans.Commit();
    if (!ok && pError)
        *pError = trans.Error();
    return ok;
}

CString DeletePair(LONG lAccountId, LONG lUserId)
{
    return mx::Format("DELETE FROM AccountUserAuth WHERE lUserId = %d AND lAccountId = %d", static_cast<int>(lUserId),
                      static_cast<int>(lAccountId))
        .c_str();
}

// One row of the pair with the next id of the table.
CString InsertRow(LONG lAccountId, LONG lUserId, LONG lAuthId, int bMaster)
{
    return mx::Format("INSERT INTO AccountUserAuth (lId, lAccountId, lUserId, lAuthId, bMaster) SELECT "
                      "COALESCE(MAX(lId), 0) + 1, %d, %d, %d, %d FROM AccountUserAuth",
                      static_cast<int>(lAccountId), static_cast<int>(lUserId), static_cast<int>(lAuthId), bMaster)
        .c_str();
}

}  // namespace

bool SetSupervisor(LONG lAccountId, LONG lUserId, bool bMaster, CString* pError)
{
    std::vector<CString> s{DeletePair(lAccountId, lUserId)};
    if (bMaster)
        s.push_back(InsertRow(lAccountId, lUserId, 0, 1));
    return Write("AsmSupervisor", s, pError);
}

bool RevokeRights(const std::vector<LONG>& ids, CString* pError)
{
    if (ids.empty())
        return true;
    return Write("AsmRevoke", {"DELETE FROM AccountUserAuth WHERE lId IN (" + IdList(ids) + ")"}, pError);
}

bool SaveRights(LONG lAccountId, LONG lUserId, const std::vector<LONG>& rights, CString* pError)
{
    std::vector<CString> s{DeletePair(lAccountId, lUserId)};
    for (LONG r : rights)
        s.push_back(InsertRow(lAccountId, lUserId, r, 0));
    return Write("AsmRights", s, pError);
}

}  // namespace asmgr
