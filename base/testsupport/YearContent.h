// Year-database content of the test account set beyond the books and the
// print layouts and rights catalogue that CreateFinTables writes: period-end
// postings marks (Postcond), and the fixed-asset tables with two cards.
#pragma once

#include <string>

#include "LocalSql.h"

namespace basetest {

// The fixed-asset cards of the set (AS_Cards, one row per card version, and
// AS_DeprTransactions, one row per asset):
//   "00001" 办公楼: versions iOptType 9 (entered in month 3) and 5 (a
//           useful-life change in month 6, the newest); depreciated in months
//           3 to 10: dblDeprT<m> = 100 * m, lDeprMonths<m> = 20 + m,
//           lUsedMonths<m> = 20 + m, dblMonthValue<m> = 50000,
//           dblDepr<m> = 100, dblDeprRate<m> = 0.004; months 11 and 12 empty.
//   "00002" 货车: versions iOptType 9 and 11 (reduced in month 8, the newest),
//           with a depreciation row of months 1 to 7.
inline constexpr const char* kCardKept = "00001";
inline constexpr const char* kCardReduced = "00002";
// Number of columns of the two asset tables.
inline constexpr int kCardColumns = 65;
inline constexpr int kDeprColumns = 101;

// Writes that content into the open year database (inside the caller's
// transaction). false on failure.
bool FillYearContent(localsql::CSQLDB& year, localsql::EngineKind engine);

}  // namespace basetest
