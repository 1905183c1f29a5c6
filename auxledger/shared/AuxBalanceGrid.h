// The grid writer of the auxiliary balance lists and month ledgers: the
// four amount layouts (金额式 0, 数量金额式 1, 外币金额式 2, 数量外币式 3;
// each amount group holds 数量, 外币 and 金额 as its layout shows), the
// windows' differences as a row (key text columns, width of the direction
// columns, which measures the 合计 row sums). Zero cells stay empty; a
// balance shows its direction (the books' one rule) and magnitudes.
#pragma once

#include <utility>
#include <vector>

#include "AuxBalance.h"
#include "CString.h"
#include "MxExport.h"
#include "MxGrid.h"

namespace mx::assistant {

// The layout kind of a layout's name; -1 for any other text.
MX_API int AuxLayoutKind(const CString& strLayout);
// Amount cells a group of the kind takes (1, 2 or 3).
MX_API int AuxGroupWidth(int nKind);

struct CAuxKeyColumn
{
    const char* pszCaption;
    LONG nWidth;
};

// A balance list's grid: key columns, 方向, 期初余额, 本期借方, 本期贷方,
// 累计借方, 累计贷方, 方向, 期末余额; without the cumulative columns 方向,
// 期初余额, 借方, 贷方, 方向, 期末余额.
struct CAuxBalanceLayout
{
    const CAuxKeyColumn* pKeys;
    int nKeys;
    LONG nDirectionWidth;
    bool bTotalMoneyOnly;     // the 合计 row sums money alone
    bool bCumulative = true;  // 累计借方 and 累计贷方 follow the period's movements
};

// Rebuilds the grid's columns for the layout kind (none for -1).
MX_API void LayoutBalanceGrid(CMxGrid& grid, const CAuxBalanceLayout& layout, int nKind);
// Appends one row: the key texts, then the figures (debit-positive
// balances). The 合计 row (bTotal) is light green.
MX_API void WriteBalanceRow(CMxGrid& grid, const CAuxBalanceLayout& layout, int nKind,
                            const std::vector<CString>& keys, const CAuxBalance& b, bool bTotal);

// Appends a row per balance keyed by account id: the account's code and
// name; one gone from the chart shows its id as the code.
MX_API void WriteAccountBalanceRows(CMxGrid& grid, const CAuxBalanceLayout& layout, int nKind,
                                    const CAccountsById& byId, const std::vector<CAuxBalance>& rows);

// The three-column grid: 日期, 凭证号, 摘要, 借方, 贷方, 方向, 余额.
MX_API void LayoutThreeColumnGrid(CMxGrid& grid, int nKind);
// Appends one three-column row; the balance debit-positive.
MX_API LONG WriteThreeColumnRow(CMxGrid& grid, int nKind, const CString& strDate, const CString& strVoucher,
                                const CString& strDigest, const mx::books::CBookAmounts& debit,
                                const mx::books::CBookAmounts& credit, const mx::books::CBookAmounts& balance);

// The month rows of a three-column balance table over the engine (one read
// per month of nFirst..nLast): 上年结转 at the start of nFirst, then per
// month 本月合计 and 本年累计 with the closing; a month without movement is
// left out unless bEveryMonth. bAny tells whether a month row was written;
// false when a read fails.
MX_API bool WriteThreeColumnMonths(CMxGrid& grid, int nKind, const mx::books::CBookData& data,
                                   const CAuxBalanceKind& kind, CAuxBalanceQuery q, int nFirst, int nLast,
                                   bool bEveryMonth, bool& bAny);

// The month rows written by a three-column fill: each grid row's month (0
// for 上年结转) and figures, and the first and last month shown (0: none).
struct CThreeColumnMonths
{
    std::vector<std::pair<int, CAuxBalance>> rows;
    int nFirst = 0, nLast = 0;
};
// As above, a month shown where shown(balance) says so.
MX_API bool WriteThreeColumnMonths(CMxGrid& grid, int nKind, const mx::books::CBookData& data,
                                   const CAuxBalanceKind& kind, CAuxBalanceQuery q, int nFirst, int nLast,
                                   bool (*shown)(const CAuxBalance&), CThreeColumnMonths& out);

// The direction and magnitudes of a debit-positive balance.
MX_API mx::books::CShownBalance ShownBalance(const mx::books::CBookAmounts& debitPositive);

}  // namespace mx::assistant
