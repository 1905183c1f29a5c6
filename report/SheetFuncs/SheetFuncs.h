// SheetFuncs: the spreadsheet add-in library of the report functions. The
// control loads it by name ("SheetFuncs.dll") and calls F1AddInInit; the
// report view opens, shares and closes the ledger database through the
// three database exports. The C++ helpers below are for the report's own
// code and tests.
#pragma once

#include <cstdint>

#include "CString.h"
#include "MxExport.h"
#include "SheetAddInApi.h"

class CMqCwDB;

MX_EXTERN_C LONG F1AddInInit(F1ADDINCALLBACK pfnAddIn, F1FUNCCALLBACK pfnFunc, void* pReserved1, void* pReserved2);
// Opens the account-set database that the report settings file names;
// non-zero when it is open.
MX_EXTERN_C int OpenDatabase();
// The open database object, or null.
MX_EXTERN_C CMqCwDB* GetCurrentDB();
// Closes the open database; always 1.
MX_EXTERN_C int CloseDatabase();
// The control's call around each recalculation (1 before its formulas, 0
// after): the functions keep what they read for that one recalculation.
MX_EXTERN_C void F1AddInRecalc(LONG bStarting);

namespace sheetfuncs {

// Rounds value in place to nDecimals places with the bias 0.50001 away from
// zero (stored reports rely on it: 1.23499995 gives 1.24); returns the
// scaled integer.
MX_API std::int64_t RoundToDecimals(double& value, int nDecimals);

// The report settings file: "Report.ini" in the user's own state folder
// (MxReportIniPath), its letter case resolved on disk, so the shell's
// "Report.ini" and a "report.ini" are one file. Read afresh on every call.
MX_API CString ReportIniPath();
// Test hook: read the settings from this file instead (empty restores).
MX_API void SetReportIniForTest(const char* pszPath);

}  // namespace sheetfuncs
