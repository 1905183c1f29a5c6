// The calls by which the shell's start-up and re-login reach the account-set
// windows (system login dialog, new-account-set action, making a missing
// settings database). The library part that implements them fills the table
// from a static initialiser; an empty entry means the step is not there and
// the shell behaves as when the step failed or was cancelled.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

struct CErpShellHooks
{
    // The system login dialog in re-login mode, without a parent: IDOK with
    // the chosen account set's zAccountM.lId in lAccountId (the account-set
    // database of the chosen year then open and current, g_lAccountId and
    // g_tmLogonTime the chosen ones), IDCANCEL otherwise.
    using SystemLoginFn = int (*)(LONG& lAccountId);
    // The new-account-set action on the open settings database, run at the
    // first start when that database holds no account set: TRUE when it
    // holds one afterwards (the wizard finished), FALSE when cancelled.
    using NewAccountSetFn = BOOL (*)();
    // Has the server make the settings database of that name when it is
    // missing; TRUE when it exists afterwards.
    using MakeSettingsFn = BOOL (*)(const char* lpszName);

    SystemLoginFn pfnSystemLogin = nullptr;
    NewAccountSetFn pfnNewAccountSet = nullptr;
    MakeSettingsFn pfnMakeSettings = nullptr;
};

// The process's one table.
MX_API CErpShellHooks& ErpShellHooks();
