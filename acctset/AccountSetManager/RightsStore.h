// The writes of the rights windows on AccountUserAuth: the supervisor mark
// of a pair (account set, operator) set or taken away, rights revoked, and
// the rights of a pair saved. Each is one transaction under the exclusive
// "AccountUserAuth" lock, new ids taken as MAX(lId)+1 inside each insert; a
// failure leaves every row as it was.
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace asmgr {

// Removes every row of the pair and, with bMaster, adds its supervisor row.
MX_API bool SetSupervisor(LONG lAccountId, LONG lUserId, bool bMaster, CString* pError = nullptr);
// Deletes the rows with these ids.
MX_API bool RevokeRights(const std::vector<LONG>& ids, CString* pError = nullptr);
// Replaces the rows of the pair by one row per right.
MX_API bool SaveRights(LONG lAccountId, LONG lUserId, const std::vector<LONG>& rights, CString* pError = nullptr);

}  // namespace asmgr
