// The right check and usage log of the payroll's functions through the login
// library's module sessions, and the current wage set's record.
#pragma once

#include <functional>

#include "MqCwSetCatalogue.h"
#include "MqGzRecords.h"
#include "MxWinTypes.h"

// Runs a payroll function between its right check and the closing of its
// usage-log row: the session's parent right becomes nRight (EPayrollRight)
// and the module session is registered again, which checks the right and
// opens a usage-log row; the function runs only when that answered 0, and
// its row is closed when it has returned. A refused right says
// "你没有此项权限，请和帐套主管联系！" and writes nothing; any other failure
// ends the command without a message. Answers the function's result, or -1
// when it did not run.
INT_PTR GzRunChecked(int nRight, const std::function<INT_PTR()>& run);

// The record of the open wage set (g_lWageSetId) read from the settings
// database, its folder the ledger account set's and its department levels
// those of the ledger account set's code scheme; NULL when it cannot be
// read. The current database is the one before the call. The block stays
// valid until the next call or FreeCurrentWageSet.
_GzAccountInfo* GetCurrentWageSet();
void FreeCurrentWageSet();

// Whether the linked ledger account set's zAccountM row can be read for the
// column (a fixed column name of the program's), in the settings database,
// the wage-set filter off; the database current before stays current.
bool GzLedgerSetReadable(const char* lpszColumn);

// The month nYear/nMonth lies before the wage set's operating month (its
// dOperateTime): a month already closed, whose data stay as they are.
bool GzMonthBeforeOperating(const _GzAccountInfo& wageSet, int nYear, int nMonth);

// The business period (g_nYear, g_nMonth) is closed for the open wage set;
// also true when the wage set cannot be read.
bool GzBusinessMonthClosed();

// The department levels of a ledger account set's code scheme (zAccountM
// sDept, one digit per level) as five digits, right-padded with 0 ("222"
// gives 22200; an empty or non-numeric text 0; five or more digits as
// they stand).
LONG GzDeptOrderOf(const char* lpszDept);
