// The one door through which AccountSetManager learns who may log in to it,
// checks a typed password and stores a new one. Everything that touches an
// operator's password goes through here, so that the gateway's login calls
// can take its place in this file alone. No password or hash ever leaves it.
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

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
    Failed,    // the store could not be read
};

class MX_API CManagerLogin
{
public:
    // Admin first, then the active supervisors of any account set by code;
    // false when the list cannot be read.
    static bool Entries(std::vector<CLoginEntry>& out);
    // Whether the typed text is the operator's password.
    static ECheck Check(LONG lUserId, const char* lpszTyped);
    // Stores a new password after checking the old one again, in one write
    // that fails when the password changed meanwhile; false when refused or
    // failed.
    static bool ChangePassword(LONG lUserId, const char* lpszOld, const char* lpszNew);
    // The stored form of a password the operator dialog writes with its row.
    static CString StoredForm(const char* lpszTyped);
};

}  // namespace asmgr
