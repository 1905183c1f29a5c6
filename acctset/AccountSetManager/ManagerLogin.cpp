// The administrator login's door, on the settings database's Users rows and
// the login library's password hash pair.
#include "ManagerLogin.h"

#include "ManagerDb.h"
#include "MxERPLogin.h"
#include "MxFormat.h"

namespace asmgr {

namespace {

// The operator's stored password; found false without a row.
bool StoredPassword(LONG lUserId, CString& stored, bool& found)
{
    CMqCwRows rows;
    found = false;
    if (!Query(mx::Format("SELECT sPassWord FROM Users Where lUserId=%d", static_cast<int>(lUserId)), rows))
        return false;
    found = !rows.empty() && !rows[0].empty();
    if (found)
        stored = rows[0][0].c_str();
    return true;
}

}  // namespace

bool CManagerLogin::Entries(std::vector<CLoginEntry>& out)
{
    out.clear();
    CMqCwRows rows;
    if (!Query("SELECT DISTINCT AccountUserAuth.lUserId, Users.sUserId, Users.sUserName FROM Users, AccountUserAuth "
               "Where AccountUserAuth.lUserId = Users.lUserId AND AccountUserAuth.bMaster=1 AND bUse=1 ORDER by "
               "Users.sUserId",
               rows))
        return false;
    out.push_back({-1, "Admin"});
    for (const auto& r : rows)
        if (r.size() >= 3)
            out.push_back({static_cast<LONG>(std::atol(r[0].c_str())), mx::Format("[%s]  %s", r[1].c_str(), r[2].c_str())});
    return true;
}

ECheck CManagerLogin::Check(LONG lUserId, const char* lpszTyped)
{
    CString stored;
    bool found = false;
    if (!StoredPassword(lUserId, stored, found))
        return ECheck::Failed;
    if (!found)
        return ECheck::NoRow;
    return MxCheckPassword(stored, lpszTyped ? lpszTyped : "") ? ECheck::Match : ECheck::Mismatch;
}

bool CManagerLogin::ChangePassword(LONG lUserId, const char* lpszOld, const char* lpszNew)
{
    CString stored;
    bool found = false;
    if (!StoredPassword(lUserId, stored, found) || !found || !MxCheckPassword(stored, lpszOld ? lpszOld : ""))
        return false;
    const CString hash = MxHashPassword(lpszNew ? lpszNew : "");
    if (hash.IsEmpty())
        return false;
    CMqCwTrans trans(g_pCwDB, "AsmPassword");
    trans.Exec(mx::Format("UPDATE Users SET sPassWord = %s WHERE lUserId = %d AND sPassWord = %s", Quote(hash).GetString(),
                          static_cast<int>(lUserId), Quote(stored).GetString()));
    LONG changed = 0;
    bool one = false;
    trans.QueryLong(mx::Format("SELECT COUNT(*) FROM Users WHERE lUserId = %d AND sPassWord = %s", static_cast<int>(lUserId),
                               Quote(hash).GetString()),
                    changed, one);
    if (!one || changed != 1)
        trans.Fail();
    return trans.Commit();
}

CString CManagerLogin::StoredForm(const char* lpszTyped) { return MxHashPassword(lpszTyped ? lpszTyped : ""); }

}  // namespace asmgr
