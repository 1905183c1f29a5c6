// The period-end windows' reads of the account set's year database through
// g_pDB: the database chosen, a query's rows as texts, a flag cell, and the
// profit-and-loss rule of the chart.
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"

namespace mx::termdeal {

using CQueryRows = std::vector<std::vector<CString>>;

// Selects the logged-in year database on g_pDB.
MX_API bool SelectYear();
// The rows of a query (NULL cells as ""); false when it failed.
MX_API bool QueryRows(const CString& sql, CQueryRows& out);
// A flag cell as either engine gives it ("1", "t", "true"; "0", "f", "").
MX_API bool FlagCell(const CString& v);
// Whether the chart has the class 损益 (its profit-and-loss accounts are
// sType 损益), else they are 收入 and 支出; false too when the read fails.
MX_API bool ProfitLossByClass();
// Whether an account's sType is a profit-and-loss type under that rule.
MX_API bool IsProfitLossType(const CString& strType, bool bByClass);

}  // namespace mx::termdeal
