// The writes of the frequent-voucher window and the texts its dialogs turn
// into stored values: a line's amount read exactly from its decimal text,
// a category from its list item, and the header writes that touch lines too
// (a changed code, a deletion) as one transaction each.
#pragma once

#include "CString.h"
#include "MqCwRecords.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;

namespace mx::certific {

// The amount typed for a line as an exact currency value: an optional sign,
// digits with optional ',' grouping and a fraction (past 4 places rounded
// half away from zero), blanks around. False for anything else.
MX_API bool FreqAmountFromText(const char* lpszText, CURRENCY& cy);

// The category code of a category list item "<code> <name>": its text
// before the first blank (the whole text without one).
MX_API CString FreqCategoryOfItem(const char* lpszItem);

// An amount with two decimals and thousands separators ("1,234,567.89"),
// rounded half away from zero; 0 as "0.00".
MX_API CString FreqMoneyText(CURRENCY cy);

// An amount as the line dialog shows it: plain decimals, no grouping.
MX_API CString FreqAmountText(CURRENCY cy);

// Whether a frequent voucher other than lOwnId (0: none) has the code:
// 1 yes, 0 no, -1 when it cannot be read. The database is selected.
MX_API int FreqCodeTaken(CMqCwDB* pDB, const char* lpszCode, LONG lOwnId);

// Rewrites the header rec.lId and, when its code changed, moves its lines
// to the new code, in one transaction: false (nothing changed) when a step
// fails or the header no longer exists.
MX_API bool FreqEditHeader(CMqCwDB* pDB, const _FreqMainInfo& rec);

// Deletes the frequent voucher lId with all its lines in one transaction:
// false (both kept) when a step fails or the header no longer exists.
MX_API bool FreqDeleteVoucher(CMqCwDB* pDB, LONG lId);

}  // namespace mx::certific
