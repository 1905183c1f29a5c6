// The one door through which AccountSetManager learns who may log in to it,
// checks a typed password (logging the process in at the gateway) and
// changes one, all through the gateway's login calls. No password or hash
// ever leaves it.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "GatewayLogin.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwTrans;

namespace asmgr {

// One operator offered by the administrator login.
struct CLoginEntry
{
    LONG lUserId;   // -1: the built-in administrator
    CString sText;  // "Admin", or "[code]  name"
};

enum class ECheck {
    Match,     // the typed text is the operator's password
    Mismatch,  // it is not
    NoRow,     // the operator has no Users row
    Refused,   // deregistered, or supervises no account set
    Failed,    // the store could not be read
};

class MX_API CManagerLogin
{
public:
    // Admin first, then the active supervisors of any account set by code;
    // false when the list cannot be read.
    static bool Entries(std::vector<CLoginEntry>& out);
    // Whether the typed text is the operator's password; a match logs the
    // process in (Admin's empty first password: only its change is served).
    static ECheck Check(LONG lUserId, const char* lpszTyped);
    // The same check in account set lAccountId for a prompt that confirms a
    // supervisor's password; who is logged in stays as it was.
    static ECheck Confirm(LONG lAccountId, LONG lUserId, const char* lpszTyped);
    // A new password, checked by the gateway against the old one (or the
    // logged-in Admin's right); false when refused or failed.
    static bool ChangePassword(LONG lUserId, const char* lpszOld, const char* lpszNew);
    // The password of the operator dialog's row, set by the gateway inside
    // the transaction of the row (the logged-on Admin's or supervisor's
    // right); false when refused or failed.
    static bool StorePassword(CMqCwTrans& trans, LONG lUserId, const char* lpszTyped);
    // A rights call of the gateway (RIGHTS_ codes) inside the transaction:
    // the only write of operators, rights and account-set rows; false when
    // refused or failed. pNewId gets the row it made.
    static bool Rights(CMqCwTrans& trans, int call, const std::vector<std::string>& fields, LONG* pNewId = nullptr);
};

}  // namespace asmgr
