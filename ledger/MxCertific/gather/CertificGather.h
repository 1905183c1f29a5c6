// The account summary (科目汇总表) of one month: the debit and credit totals
// of the voucher lines per account for a range of levels, one category or
// all, and a range of voucher numbers, posted vouchers and optionally the
// unposted ones. Voided vouchers count in no total. Amounts are summed
// exactly in CURRENCY.
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

namespace mx::certific {

// The type item for every category.
inline constexpr const char kGatherAllTypes[] = "全部";

struct CGatherQuery
{
    CString strType = kGatherAllTypes;  // a category name, or 全部
    int nMonth = 1;                     // period 1 to 12
    int nFirstLevel = 1, nLastLevel = 1;
    LONG lFrom = 0, lTo = 0;  // 0: from the first, to the largest number of the month
    BOOL bUnposted = TRUE;    // unposted vouchers count too
};

struct CGatherEntry
{
    CString strCode, strName;
    CURRENCY mDebit{}, mCredit{};
};

struct CGatherTotals
{
    std::vector<CGatherEntry> entries;  // in code order
    CURRENCY mDebit{}, mCredit{};       // each line once
    LONG lFrom = 0, lTo = 0;            // the range counted (0, 0: none)
};

enum class EGatherResult { Ok,
                           NoDatabase,
                           ReadFailed };

// The number range as typed: both texts numbers, else 0, 0 (the whole
// month). A text that is not a plain number of at most nine digits counts as
// not given.
MX_API void ParseGatherRange(const CString& strFrom, const CString& strTo, LONG& lFrom, LONG& lTo);

// Computes the summary from the year database (g_lpszMqZwDBName). The level
// range is taken in either order. NoDatabase when it cannot be selected,
// ReadFailed (and no totals) when a read of the chart or the lines fails.
MX_API EGatherResult ComputeGather(const CGatherQuery& query, CGatherTotals& out);

}  // namespace mx::certific
