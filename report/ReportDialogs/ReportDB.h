// The report program's ledger database object, shared with the add-in
// library: the report view sets it from SheetFuncs' GetCurrentDB, and the
// dialogs of this library read through it. Null while no ledger is open;
// the dialogs then show nothing to pick and find no code.
#pragma once

class CMqCwDB;

extern CMqCwDB* g_pReportDB;
