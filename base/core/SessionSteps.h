// The start-up steps the accounting programs share (the general-ledger shell,
// the basic-data program, the fixed-assets program): opening the settings
// database, taking over the launcher's session, the operator's row, the year
// database's name and its opening with the base-data cache. Each works on
// g_pDB and the session globals of MxbaseGlobals.h and reports failure; the
// message and quit code are the calling program's. RunSessionSteps runs them
// as the one sequence of the shell and the fixed-assets program, with a row
// of differences per program (SessionProgram).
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
// account set (user id, supervisor flag, name; the password field is
// emptied: the password is the gateway's alone); FALSE: the read failed or
// found no row.
MX_API BOOL LoadOperatorFromSettings(LONG lUserId, LONG lAccountId);

// The year database name of the account set (empty when its row is missing).
MX_API CString YearDatabaseName(LONG lAccountId, int nYear);

// Opens the year database through the gateway, makes it g_lpszMqZwDBName
// and loads the base-data cache; FALSE when the name is empty or it does
// not open.
MX_API BOOL OpenYearDatabase(const CString& name);

// MxRegisterModule of g_pRegisteInfo as the module, registration time now,
// on the settings database; its result (MXREG_OK, MXREG_E_NORIGHT, ...).
// UnregisterSession removes the row again, once, when one was registered.
MX_API int RegisterSession(LONG lModule);
MX_API void UnregisterSession();

// The message of a registration refused for want of the module's right
// (lpszNoRight, the program's own text), followed by why and what to do:
// the rights to log in and to the modules are granted in AccountSetManager,
// which 财务分工 does not do. The program ends after it.
MX_API CString NoModuleRightText(const char* lpszNoRight);

// The answer of a program's login-month check.
enum class EPeriodCheck {
    Allowed,
    Refused,  // message shown; the login dialog comes again (login mode)
    Stopped,  // message shown, quit posted: the start-up ends
};

// Makes a missing settings database of that name; TRUE when it did.
using MakeSettingsFn = BOOL (*)(const char* name);

// What one program does its own way in the start-up sequence.
struct SessionProgram
{
    LONG lModule;                    // the registered module (10, 12)
    int nQuitCode;                   // the quit code of a failed step
    const char* lpszNoRight;         // registration refused for want of the right
    const char* lpszRegisterFailed;  // any other registration failure
    const char* lpszNoOperator;      // the operator's row cannot be read
    // A missing settings database is made (login mode); NULL: not made.
    MakeSettingsFn pfnMakeSettings;
    // Login mode, settings database open, before the login dialog; false
    // stops (the hook posted its quit). NULL: nothing.
    bool (*pfnBeforeLogin)();
    // The login dialog on the session record (IDCANCEL: cancelled).
    int (*pfnLogin)(CRegisteInfo& info);
    // Year database and cache open; false stops. NULL: nothing.
    bool (*pfnYearOpened)();
    // The login month, both modes; a refusal in launcher mode stops with
    // nQuitCode. NULL: every month.
    EPeriodCheck (*pfnCheckPeriod)();
    void (*pfnPostQuit)(int code);  // ends the program with the exit code
    void (*pfnEndAsCancel)();       // ends the main window as with Cancel
};

// The settings database cannot be opened.
inline constexpr char kNoSettingsText[] = "没有正确打开系统设置库!";
// The launcher's session row is missing.
inline constexpr char kNoHandOverText[] = "找不到指定的帐套信息！";
// The year database does not open.
inline constexpr char kNoYearText[] = "打开帐套信息失败！";

// The sequence: the settings database; the login (login mode: the program's
// hook, the login dialog, the business date) or the launcher's hand-over;
// the registration of the module; the operator; the year database with the
// cache and the program's hook; the login-month check (a refused month in
// login mode closes the year, unregisters and shows the login dialog
// again). Every failure shows its message and posts its quit, or ends the
// window as with Cancel after a refused registration. true: the session is
// open and the program's own tail follows.
MX_API bool RunSessionSteps(const SessionProgram& p, bool console);

}  // namespace mxbase
