// The login library's exports: the login dialog, module session
// registration and rights, the product's fixed names, the about dialog and
// the one pair of operator password functions. Each export exists twice: a
// C++ form (texts by value, the record by reference) and an extern "C" form
// ending in A (texts stored into a CString the caller passes, the record by
// pointer) for programs that load "MxERPLogin.dll" by name.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "RegisteInfo.h"

class CSQLDB;

// Results of MxRegisterModule and UnMxRegisterModule.
enum : LONG {
    MXREG_OK = 0,
    MXREG_E_BATCH = -1,    // the statement batch failed; nothing of it was kept
    MXREG_E_UNREG = -2,    // removing the previous row failed (no longer returned)
    MXREG_E_NORIGHT = -3,  // the operator lacks the right; nothing was written
    MXREG_E_NODB = -4,     // no connection
};

// ---- login dialog ----------------------------------------------------------

// Runs the login dialog: IDOK with the caller's record filled (a new machine
// tag; module fields at their defaults), IDCANCEL with the record untouched,
// -1 when the dialog cannot be made.
MX_API int MxDlgLogin(CRegisteInfo& info);

// ---- registration and rights ---------------------------------------------

// Checks the operator's right to the record's module (or its right
// lInAuthId) by its zAuth id (a right zAuth lacks: the set's supervisor
// only) and writes the session's RegisterModul row, replacing the
// previous one, and its _Log change, all in one batch.
MX_API LONG MxRegisterModule(CSQLDB* db, CRegisteInfo& info);
// Deletes the session's RegisterModul rows and, once the process has
// registered, closes the module's log row.
MX_API LONG UnMxRegisterModule(CSQLDB* db, CRegisteInfo& info);
// 1 when the operator is supervisor of the account set or holds the right.
MX_API int MxUserPathAuth(CSQLDB* db, LONG lAccountId, LONG lUserId, LONG lAuthId);

// ---- product names ---------------------------------------------------------

MX_API CString GetMqzwSetName();     // the settings database
MX_API CString GetModelName();       // the model of new account-set databases
MX_API CString GetMqzwName();        // base name of the account-set databases
MX_API CString GetMqzwFormat();      // "<base>_%s_%d": account-set code, year
MX_API CString GetProductKey();      // the product code of the server settings
MX_API CString GetDBName();          // the database kind
MX_API CString MxGetHelpFileName();  // the help file beside the running program
MX_API CString MxGetVerName();       // the edition title
MX_API void MxErpAbout();            // the about dialog, modal

// ---- operator passwords ----------------------------------------------------

// The stored form of a typed password (its system code-page bytes, case
// significant): a libsodium password hash string, empty only when hashing
// failed (an empty stored form never matches).
MX_API CString MxHashPassword(const char* lpszTyped);
// TRUE when stored is a password hash of typed. A stored value that is not
// a hash (NULL, empty, clear text) never matches.
MX_API BOOL MxCheckPassword(const char* lpszStored, const char* lpszTyped);

// ---- the undecorated forms -------------------------------------------------

extern "C" {
MX_API int MxDlgLoginA(CRegisteInfo* pInfo);
MX_API LONG MxRegisterModuleA(CSQLDB* db, CRegisteInfo* pInfo);
MX_API LONG UnMxRegisterModuleA(CSQLDB* db, CRegisteInfo* pInfo);
MX_API int MxUserPathAuthA(CSQLDB* db, LONG lAccountId, LONG lUserId, LONG lAuthId);
MX_API CString* GetMqzwSetNameA(CString* pOut);
MX_API CString* GetModelNameA(CString* pOut);
MX_API CString* GetMqzwNameA(CString* pOut);
MX_API CString* GetMqzwFormatA(CString* pOut);
MX_API CString* GetProductKeyA(CString* pOut);
MX_API CString* GetDBNameA(CString* pOut);
MX_API CString* MxGetHelpFileNameA(CString* pOut);
MX_API CString* MxGetVerNameA(CString* pOut);
MX_API void MxErpAboutA();
MX_API CString* MxHashPasswordA(const char* lpszTyped, CString* pOut);
MX_API BOOL MxCheckPasswordA(const char* lpszStored, const char* lpszTyped);
}
