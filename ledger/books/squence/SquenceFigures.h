// The chronological book's figures: every voucher line of a date range that
// the conditions select, posted lines first, then (when asked) unposted
// ones, in date and voucher-number order, with the debit and credit totals.
// The window writes them to its sheet; tests call this alone.
#pragma once

#include <vector>

#include "CString.h"
#include "GeneralLedgerFigures.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

namespace mx::books {

// The conditions as the conditions dialog accepted them. Texts are as
// typed; "全部" (or an empty text) selects everything for that condition.
struct CSquenceQuery
{
    COleDateTime dateFrom, dateTo;  // whole days
    CString strSign;                // voucher category
    CString strNoFrom, strNoTo;     // voucher numbers (digits)
    CString strDigest;              // summary: contained in the line's
    CString strCode;                // account code: the line's account begins with it
    CString strCodeEqual;           // counter account
    int nExchId = 0;                // currency: lines of the accounts kept in it (0: all)
    CString strName;                // salesman
    CString strMoneyFrom, strMoneyTo;
    CString strFgnFrom, strFgnTo;
    CString strStlId;  // settlement method code
    CString strStlNum, strBill;
    BOOL bUnReg = FALSE;
};

struct CSquenceLine
{
    CString strDate;    // "YYYY-MM-DD"
    CString strNumber;  // category, "-", number in four digits
    CString strCode, strCodeName;
    CString strDigest;
    bool bDebit = false;
    double dAmount = 0;
    CURRENCY mForeign{}, mMoney{};
    bool bUnposted = false;
};

struct CSquenceBook
{
    std::vector<CSquenceLine> lines;
    CURRENCY mDebit{}, mCredit{};  // the money of the debit lines, of the others
};

// A typed amount bound as an SQL number written in the C locale ("100.7500"):
// blanks around, an optional sign, digits with at most one "." (rounded half
// away from zero to four places). An empty text gives true and an empty
// literal; anything else that is not such a number gives false.
MX_API bool SquenceAmountLiteral(const char* pszTyped, CString& literal);

// The book of the conditions. A bound that is not a number gives
// ReadFailed; on anything but Ok the book is empty.
MX_API ELedgerResult ComputeSquence(const CSquenceQuery& query, CSquenceBook& out);

}  // namespace mx::books
