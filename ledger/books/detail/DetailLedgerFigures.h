// The detail ledger's figures of one account, computed in memory: the
// opening rows, the voucher lines of the chosen periods (posted, and
// unposted when asked) in date or by-account order, the running balance of
// money, foreign amount and quantity with its direction, and a 本月合计 and
// 本年累计 row after each month (by-account order: after each account's
// month). The window writes the rows to its sheet; tests and benchmarks
// call the computation alone.
#pragma once

#include <memory>
#include <vector>

#include "BookKinds.h"
#include "BookBalance.h"
#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx::books {

struct CDetailLedgerRow
{
    EBookRow kind = EBookRow::Line;
    bool bUnposted = false;  // an unposted voucher's line (shaded)
    int nPeriod = 0;         // the line's or group's period; 0 on openings
    LONG lCodeId = 0;        // the line's account (by-account order: the group's)
    LONG lTieId = 0;         // the line's voucher; 0 on other rows
    CString strDate;         // column 1: "%Y-%m-%d"; on totals "YYYY-MM" (date order) or the last line's date
    CString strVoucher;      // column 2: "%s-%04d" of category and number
    CString strAccount;      // column 3: "(code)name"
    CString strSummary;      // column 4: digest or label
    double dRate = 0;        // column 6: the line's rate
    CBookAmounts debit;      // columns 7-9
    CBookAmounts credit;     // columns 10-12
    CString strDirection;    // column 13
    CBookAmounts balance;    // columns 14, 16, 18 as shown
    int nMarker = 1;         // column 19: 1 posted, 2 unposted (totals copy the row above)

    // Column 5: the side's money over its quantity where both are non-zero.
    double UnitPrice() const;
    // Column 15: the balance's foreign amount (else money) over its quantity.
    double BalancePrice() const;
    // Column 17: the balance's money over its foreign amount.
    double BalanceRate() const;
};

struct CDetailLedgerQuery
{
    LONG lCodeId = 0;
    int nStartMonth = 1;
    int nEndMonth = 12;
    BOOL bSortByCode = FALSE;  // 按科目排序
    BOOL bUnReg = FALSE;       // 包含未记帐凭证
};

struct CDetailLedger
{
    CString strCode;
    CString strName;
    BOOL bDebitSide = TRUE;
    std::vector<CDetailLedgerRow> rows;
};

enum class EDetailResult {
    Ok,
    NoDatabase,  // the account-set database cannot be selected
    NoAccount,   // the account id is not in the chart
    ReadFailed,  // a read failed: no rows
};

// The opening label: 上年结转 from period 1, else 期初余额 (by-account order)
// or 月初余额 (date order).
MX_API const char* DetailOpeningLabel(int nStartMonth, bool bSortByCode);

// The book of the account and every account under its code. On anything
// but Ok the rows are empty.
MX_API EDetailResult ComputeDetailLedger(const CDetailLedgerQuery& query, CDetailLedger& out);

// The detail ledgers of a batch of accounts, each as ComputeDetailLedger
// makes it, with the reads shared: the chart and the set's first month once,
// and the AccSum rows and the lines of consecutive books of the batch (their
// accounts together at most some hundreds) in one read each, so that a batch
// of thousands of books reads the voucher tables a few times, not once a
// book. A joint read that fails is made again book by book, so that a book
// fails only when its own read does.
class MX_API CDetailLedgerBatch
{
public:
    // The books of these accounts, computed in this order, over the query's
    // months, order and unposted choice (its account not used).
    CDetailLedgerBatch(const CDetailLedgerQuery& query, std::vector<LONG> accounts);
    ~CDetailLedgerBatch();
    CDetailLedgerBatch(const CDetailLedgerBatch&) = delete;
    CDetailLedgerBatch& operator=(const CDetailLedgerBatch&) = delete;

    // The book of one of the accounts, after those before it; of another
    // account, or out of turn, ComputeDetailLedger's own reads make it.
    EDetailResult Compute(LONG lCodeId, CDetailLedger& out);

private:
    struct CReads;
    std::unique_ptr<CReads> m;
};

}  // namespace mx::books
