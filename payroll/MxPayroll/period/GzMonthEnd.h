// The month end of a wage set: the business month's rows copied into the
// next month (the wage data with the rounding remainder carried and the
// chosen items cleared, the bank file columns, the allocation sums, the
// additional person information and the tax rows), the month's rounding
// and bank settings into its status row, and the processing month moved to
// the first day of the next month. The copy is one transaction in the year
// database that first removes the next month's rows of the wage set, so a
// failure leaves nothing and a rerun gives the same result as one clean run;
// the processing month in the settings database is moved last.
#pragma once

#include <vector>

#include "CString.h"
#include "MqGzRecords.h"
#include "MxWinTypes.h"

// The month is closed: the year of the wage set's dOperateTime is not year,
// or month lies before its month.
BOOL IsGzMonthSealed(const _GzAccountInfo& wageSet, int year, int month);
// The column name is "F_" followed by the number of one of the items.
BOOL IsGzClearItem(const char* column, const std::vector<LONG>& items);

// The tables the month end copies, in the order it copies them (the wage
// data table of the open wage set first).
std::vector<CString> GzMonthEndTables();

// The month end of month (1 to 11) of year for the open wage set in the
// data database: TRUE when everything is stored; FALSE with the reason in
// error, nothing of the copy stored and the processing month unchanged.
BOOL GzRunMonthEnd(int year, int month, const std::vector<LONG>& clearItems, CString& error);
