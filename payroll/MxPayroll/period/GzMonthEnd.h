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

class CSQLDB;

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

// The ledger's period 12 is concluded (zPeroid of the data database); FALSE
// also when the query fails or finds no row.
BOOL GzLedgerYearClosed();
// The next year's database on that connection, in one transaction, while
// its wage data table still holds December's rows of the wage set (none:
// converted before, TRUE): December alone as month 1 in every table the
// month end copies, the data rows renumbered 0, 1, 2, ... with the
// remainder carried, the chosen items cleared, every month state reset.
BOOL GzConvertNextYear(CSQLDB* next, const std::vector<LONG>& clearItems, CString& error);
// The year end of the open wage set in December of year: the ledger's year
// closed, the next year's database found (GzYearDatabaseName of the ledger
// account set, year + 1) and converted, December's status written and
// dOperateTime moved to 1 January of year + 1. FALSE with the reason in
// error; a rerun after a failure is safe.
BOOL GzRunYearEnd(int year, const std::vector<LONG>& clearItems, CString& error);
