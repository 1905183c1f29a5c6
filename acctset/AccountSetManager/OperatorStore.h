// The writes of the operator windows on the settings database's Users rows:
// an operator added or changed under the exclusive Users lock with its id
// taken inside the insert, operators deleted with their rights, and the
// rule of whom a logged-on supervisor may change: operators with no row
// outside his account sets who supervise no set. Admin (-1) changes anyone.
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace asmgr {

enum class EOperatorRc {
    Ok,
    Duplicate,     // another row has the operator ID
    OutOfScope,    // the logged-on supervisor may not change that operator
    InsertFailed,  // the add did not go through
    UpdateFailed,  // the change did not go through
    DeleteFailed,  // the delete did not go through
};

// The message a refusal or failure shows.
MX_API const char* OperatorMessage(EOperatorRc rc);

// Whether the logged-on operator may change or delete the operator;
// false also when it cannot be read.
MX_API bool ManagesOperator(LONG lLogonUserId, LONG lUserId);

// One operator as the dialog saves it (texts as typed, the name trimmed).
struct COperatorInput
{
    bool bAdd = true;
    LONG lUserId = -1;  // the changed row (edit)
    CString sUserId, sUserName, sPassword;
};

// Adds or changes the operator in one transaction; on success lUserId is
// the row's id (the new one for an add). The engine's text of a failure in
// pError when given.
MX_API EOperatorRc SaveOperator(LONG lLogonUserId, const COperatorInput& in, LONG& lUserId, CString* pError = nullptr);
// Deletes the operators and their rights in one transaction.
MX_API EOperatorRc DeleteOperators(LONG lLogonUserId, const std::vector<LONG>& ids, CString* pError = nullptr);

}  // namespace asmgr
