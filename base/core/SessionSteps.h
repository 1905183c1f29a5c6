// The start-up steps the accounting programs share (the general-ledger shell
// and the basic-data program): opening the settings database, taking over
// the launcher's session, the operator's row, the year database's name and
// its opening with the base-data cache. Each works on g_pDB and the session
// globals of MxbaseGlobals.h and reports failure; the message and quit code
// are the calling program's.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "RegisteInfo.h"

namespace mxbase {

// The environment variable with the launcher's machine tag.
inline constexpr char kMachineVariable[] = "sMachine_hInstance";

// The settings database open and current (opened when it is not; a missing
// one is first made by pfnMakeMissing when given); g_lpszMqZwSetName set.
// An opened database is asked to add the module and rights catalogue's
// missing rows ("6;name"), changing no existing row.
MX_API BOOL OpenSettingsDatabase(BOOL (*pfnMakeMissing)(const char* name) = nullptr);

// The launcher's hand-over: first its login, taken over with the one-time
// token in "MXLOGINTICKET"; then its RegisterModul row of module 0 for the
// tag in "sMachine_hInstance" (passed as data), which must be the session of
// the token's operator, fills the session (login date, registration time,
// account set, operator, module, second text; parent right -1; a machine tag
// of its own, "<computer> 0x<ticks>"), g_lAccountId and the business date.
// FALSE when the settings database is not open, the token is missing, spent
// or expired, the read fails or finds no row of that operator; then nothing
// of the session is changed.
MX_API BOOL ReadLauncherHandOver(CRegisteInfo& info);

// The business date g_tmLogonTime from a date.
MX_API void SetLogonDate(DATE dt);

// g_lpLogonUserInfo from the settings database's operator row for the
// account set (user id, supervisor flag, name, stored hash); FALSE: the read
// failed or found no row.
MX_API BOOL LoadOperatorFromSettings(LONG lUserId, LONG lAccountId);

// The year database name of the account set (empty when its row is missing).
MX_API CString YearDatabaseName(LONG lAccountId, int nYear);

// Opens the year database through the gateway, makes it g_lpszMqZwDBName
// and loads the base-data cache; FALSE when the name is empty or it does
// not open.
MX_API BOOL OpenYearDatabase(const CString& name);

}  // namespace mxbase
