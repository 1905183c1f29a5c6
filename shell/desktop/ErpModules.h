// The desktop's module commands: one row per command names the module
// library and its exported navigator entry. A row opens its library by name
// through the platform loader and runs the navigator modally; a library or
// entry that is not there makes the command do nothing.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

// The entry a module library exports extern "C" under the row's name: it
// constructs the module's navigator on its stack without a parent, runs it
// modally and destroys it, answering the dialog's result.
using ErpNavigatorFn = INT_PTR (*)();

struct ErpModuleCommand
{
    UINT nCommand;
    const char* pszLibrary;  // Windows name, mapped by the loader
    const char* pszEntry;    // the exported navigator entry
};

// The row of a command, or null.
MX_API const ErpModuleCommand* FindErpModuleCommand(UINT nCommand);
// Runs the row's navigator; FALSE (nothing done) when its library or entry
// is missing.
MX_API BOOL RunErpModule(const ErpModuleCommand& row);
