// The storage of the entry window: a typed figure into the account's twelve
// AccSum rows, the parent rows the close routine stores from the rolled-up
// sheet, the clean-up of balances that hold nothing, and the direction
// change of a subtree in Code. Every function writes inside the caller's
// transaction and answers false (the transaction failed) on any failure.
#pragma once

#include <vector>

#include "BegleftLayout.h"
#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CVCF1;

namespace mx::opening {

class COpeningTrans;

// The figure at (nRow, nCol) of the sheet, already written there (and, in
// the mid-year layout, with column 5 recomputed), into the account's
// existing 12 rows. *pDeleted is set when a zero on the account row removed
// the account's rows. An account that no longer has exactly 12 rows gets
// them made anew, as CreateAccountRows does.
MX_API bool UpdateAccountRows(CVCF1& sheet, const CBegleftLayout& layout, LONG nRow, LONG nCol, double dValue,
                              COpeningTrans& trans, bool* pDeleted = nullptr);
// Replaces the account's rows by 12 new ones built from the edited figure,
// ids from the ABIdTable counter of AccSum.
MX_API bool CreateAccountRows(CVCF1& sheet, const CBegleftLayout& layout, LONG nRow, LONG nCol, double dValue,
                              COpeningTrans& trans);
// Stores every parent account row of the rolled-up sheet.
MX_API bool StoreParentRows(CVCF1& sheet, const CBegleftLayout& layout, COpeningTrans& trans);
// Removes the AccSum accounts and the AssAcc key groups whose figures are
// all zero (NULL counts as zero).
MX_API bool DeleteEmptyBalances(COpeningTrans& trans);

// Whether an account whose code begins with strCode has a non-zero AccSum
// figure or an opening line; false with *pFailed set when a read fails.
MX_API bool SubtreeHasOpenings(const CString& strCode, bool* pFailed);
// Sets bDirect of the accounts (1 debit, 0 credit).
MX_API bool StoreDirection(const std::vector<LONG>& ids, bool bDebit, COpeningTrans& trans);

// The number of AccSum rows of an account in periods 1-12; -1 when the read
// fails.
MX_API int AccountPeriodRows(LONG lCodeId);

}  // namespace mx::opening
