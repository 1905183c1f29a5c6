// The login library's exports: the login dialog, module session
// registration and rights, the product's fixed names, the about dialog and
// the one pair of operator password functions. Each export exists twice: a
// C++ form (texts by value, the record by reference) and an extern "C" form
// ending in A (texts stored into a CString the caller passes, the record by
// pointer) for programs that load "MxERPLogin.dll" by name.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "GatewayLogin.h"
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
    MXREG_E_LOOKUP = -5,   // the rights could not be read (the connection refused); nothing was written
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

// ---- operator logins checked by the gateway --------------------------------
//
// Every program logs its operator in through these calls on an open
// connection; the gateway checks the typed password against the stored hash
// and gives the process its login ticket (CSQLDB::SetLoginTicket), which a
// confined gateway needs for every call past the pre-login ones. Results are
// the LOGIN_ values of GatewayLogin.h; no call reads or returns a hash.

// A row of a pre-login list: lId is the set's or the operator's id; sCode
// and sName the set's sAccId and sAccName or the operator's sUserId and
// sUserName (LOGINLIST_MANAGERS: Admin first, code and name "Admin"); of a
// year database's operators (LOGINLIST_YEAR, lId their lUserId) sName,
// bMaster, whether the password is empty and the row's own lId (lRowId).
struct MxLoginRow
{
    LONG lId = 0;
    LONG lRowId = 0;
    CString sCode, sName;
    BOOL bMaster = FALSE;
    BOOL bEmptyPassword = FALSE;
};
// A LOGINLIST_ list of db's open database (settings or year; lSet: the set
// of LOGINLIST_OPERATORS).
MX_API int MxLoginList(CSQLDB* db, int what, LONG lSet, std::vector<MxLoginRow>& rows);
// Checks the typed password of lUserId for account set lSet (0 on the
// settings database: Admin or a supervisor) against db's open database;
// LOGIN_OK or LOGIN_CHANGE_ONLY (Admin's built-in empty password: only
// MxLoginChangePassword of his own is admitted until it succeeds) make the
// ticket the process's.
MX_API int MxLoginVerify(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszTyped);
// The same check for a prompt that confirms a password without changing who
// is logged in: the process keeps its ticket.
MX_API int MxLoginCheck(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszTyped);
// Sets lUserId's password in db's open database to lpszNew: checked against
// lpszOld, or admitted without it for a ticket of Admin or of a supervisor
// whose sets hold all the operator's rights (who supervises no set).
MX_API int MxLoginChangePassword(CSQLDB* db, LONG lUserId, const char* lpszOld, const char* lpszNew);
// Sets the password of another operator lUserId (a new operator's row, a
// reset) in db's open database to lpszNew without the old one: admitted for
// a ticket of Admin or of a supervisor whose sets hold all the operator's
// rights, and on a gateway's first start; in process unchecked.
MX_API int MxLoginSetPassword(CSQLDB* db, LONG lUserId, const char* lpszNew);
// Gives lUserId's Users row in the year database open on db the stored
// password of his row in the settings database open on settings (a new
// set's supervisor chosen among the operators), copied inside the gateway:
// admitted for a ticket of Admin or of a supervisor of the year's set.
MX_API int MxLoginCopyPassword(CSQLDB* db, CSQLDB* settings, LONG lUserId);
// A rights call of the gateway on db (RIGHTS_ codes of GatewayLogin.h: the
// operators, their rights per set and the account sets' rows of the settings
// database, a year's operators): the only write of the rows the login
// trusts, checked there against the process's ticket inside db's
// transaction. Fields are texts, numbers in decimal; *pNewId (may be NULL)
// gets the row it made. A RIGHTS_ result (RIGHTS_E_DB without db).
MX_API int MxRightsWrite(CSQLDB* db, int call, const std::vector<std::string>& fields, LONG* pNewId = nullptr);
// A one-time token (valid kLoginTokenSeconds) of the process's login, for a
// program it starts ("MXLOGINTICKET"), and that program's take-over, which
// gives it a ticket of its own and the operator.
MX_API int MxLoginHandOver(CSQLDB* db, CString& token);
MX_API int MxLoginTakeOver(CSQLDB* db, const char* lpszToken, LONG& lUserId);
// Ends the process's ticket at the gateway and forgets it.
MX_API int MxLogout(CSQLDB* db);
// The login again in place after the gateway lost the session (its restart):
// one window says so and asks lUserId (shown as lpszUserName) for his
// password of account set lSet, checked on db (the settings database) as
// MxLoginVerify checks it, which gives the process its new ticket. IDOK when
// he logged in, IDCANCEL when he chose to quit the program.
MX_API int MxReLogin(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszUserName);

// The environment variable that carries a hand-over token to a started program.
#define MX_LOGIN_TOKEN_VARIABLE "MXLOGINTICKET"

// ---- the report program's hand-over ----------------------------------------

// Results of MxReportHandOver.
enum : int {
    MXRPT_OK = 0,
    MXRPT_E_NORIGHT = -1,  // the operator lacks 编制报表 in the session's set; nothing was written
    MXRPT_E_LOOKUP = -2,   // the rights or the set's row could not be read; nothing was written
    MXRPT_E_YEAR = -3,     // the session's year database could not be read; nothing was written
    MXRPT_E_WRITE = -4,    // a write of the file's [MxUfo] keys failed
};
// What a program hands the report program before it starts it with
// "-Corvenda" and a login token: checks that the session's operator holds
// 编制报表 (the general ledger's right 82) in the session's set, in the rights
// tables of the settings database open on settings, then writes the session's
// keys into the report settings file lpszIni: [Company] Name and Trade (1 an
// enterprise, 0 an institution), [Date] Sum and Record (the business month's
// period closed; Record not written without its period row), Year, Month, Day
// and Embassy, [MxUfo] ZwName (the year database, GetMqzwFormat of the set's
// code and the business year), OnLine "1" and OnErp (GetProductKey). year is
// that year database when the caller has it open, else NULL: it is then opened
// for the reads and closed again. The shell's report command and the
// launcher's 报表 pad both call it.
MX_API int MxReportHandOver(CSQLDB* settings, CSQLDB* year, const CRegisteInfo& session, const char* lpszIni);
// The report settings file, which the report program reads: "Report.ini" in
// this user's own state folder (mx::UserStateFolder), one per user.
MX_API CString MxReportIniPath();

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
MX_API int MxLoginVerifyA(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszTyped);
MX_API int MxLoginCheckA(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszTyped);
MX_API int MxLoginChangePasswordA(CSQLDB* db, LONG lUserId, const char* lpszOld, const char* lpszNew);
MX_API int MxLoginSetPasswordA(CSQLDB* db, LONG lUserId, const char* lpszNew);
MX_API int MxLoginCopyPasswordA(CSQLDB* db, CSQLDB* settings, LONG lUserId);
MX_API int MxLoginHandOverA(CSQLDB* db, CString* pToken);
MX_API int MxLoginTakeOverA(CSQLDB* db, const char* lpszToken, LONG* pUserId);
MX_API int MxLogoutA(CSQLDB* db);
MX_API int MxReLoginA(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszUserName);
MX_API int MxReportHandOverA(CSQLDB* settings, CSQLDB* year, CRegisteInfo* pInfo, const char* lpszIni);
MX_API CString* MxReportIniPathA(CString* pOut);
}
