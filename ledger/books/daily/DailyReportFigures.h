// The daily report's figures, computed in memory: for one business day every
// account other than cash and bank accounts with voucher lines that day, and
// its parents, with the balance at the end of the previous day, the day's
// debit and credit totals and line counts and the balance at the end of the
// day; an account whose lines carry a foreign amount gets a second row in its
// currency. The window writes the rows to its sheet; tests call this alone.
#pragma once

#include <vector>

#include "CString.h"
#include "GeneralLedgerFigures.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

namespace mx::books {

struct CDailyQuery
{
    COleDateTime day;     // the business day (its date part counts)
    BOOL bUnReg = FALSE;  // unposted vouchers count too
    int nLevelFrom = 1;
    int nLevelTo = 6;
    CString strGrade;  // the code-level scheme ("4222"); empty: the account set's
    // The cashier's accounts instead of the books': every cash and bank
    // account in code order, with or without lines that day, no currency rows.
    bool bCashAndBank = false;
};

struct CDailyRow
{
    CString strCode;             // empty on a foreign-currency row
    CString strName;             // 科目名称
    CString strCurrency;         // empty on an account row; the currency on its foreign row
    CString strBeforeDirection;  // 借 / 贷 / 平
    CURRENCY before{};           // 昨日余额, without sign
    CURRENCY debit{};            // 今日共借
    CURRENCY credit{};           // 今日共贷
    CString strTodayDirection;   // 借 / 贷 / 平
    CURRENCY today{};            // 今日余额, without sign (0 when 平)
    int nDebitLines = 0;
    int nCreditLines = 0;
    LONG lCodeId = 0;  // the account (0 on a parent row without its own Code row)
};

// The rows in code order, each account's foreign row right after it. Voided
// vouchers never count. On anything but Ok the rows are empty.
MX_API ELedgerResult ComputeDailyReport(const CDailyQuery& query, std::vector<CDailyRow>& out);

// true when the day has a voucher that counts (posted, and with bUnReg
// unposted too; voided vouchers and the opening voucher never). A failed
// read answers false and sets *pbFailed, so it is not taken for an empty day.
MX_API bool DailyHasVouchers(const COleDateTime& day, BOOL bUnReg, bool* pbFailed = nullptr);

}  // namespace mx::books
