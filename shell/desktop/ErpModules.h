// The desktop's module commands: one row per command names its module and
// how it runs — a library opened by name through the platform loader whose
// exported navigator entry runs modally, or the report program of the
// program folder started with its hand-over file. A command whose module is
// not there tells the user so (kErpModuleMissing) instead of doing nothing.
#pragma once

#include "MxExport.h"
#include "CString.h"
#include "MxWinTypes.h"

// The entry a module library exports extern "C" under the row's name: it
// constructs the module's navigator on its stack without a parent, runs it
// modally and destroys it, answering the dialog's result.
using ErpNavigatorFn = INT_PTR (*)();

// The message of a command whose module is not installed.
inline constexpr char kErpModuleMissing[] = "该模块尚未安装";

struct ErpModuleCommand;
// Runs a row's module; FALSE (nothing done) when it is not installed.
using ErpModuleRunFn = BOOL (*)(const ErpModuleCommand& row);

struct ErpModuleCommand
{
    UINT nCommand;
    const char* pszModule;  // library or program, by its Windows name
    const char* pszEntry;   // the library's exported navigator entry; null for a program
    ErpModuleRunFn pfnRun;
};

// The row of a command, or null.
MX_API const ErpModuleCommand* FindErpModuleCommand(UINT nCommand);
// Runs the row's module; FALSE (nothing done) when it is missing.
MX_API BOOL RunErpModule(const ErpModuleCommand& row);
// The report program's command path under the application root
// ("\Bin\Report.exe"), as the report command starts it.
MX_API CString ErpReportProgram();
