// The general ledger's figures of one account, computed in memory: the
// opening row, a 本月合计 and a 本年累计 row for every month that moves, the
// unposted vouchers merged in when asked, and the running balance of every
// 本月合计 row. The window writes the rows to its sheet; benchmarks and tests
// call the computation alone.
#pragma once

#include <vector>

#include "BookKinds.h"
#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "BookBalance.h"
#include "OleCurrency.h"

namespace mx::books {

struct CGeneralLedgerRow
{
    EBookRow kind = EBookRow::Opening;
    int nPeriod = 0;       // 0 for the opening row
    CString strDate;       // "%4d-%02d"; empty on the opening row
    CString strSummary;    // 上年结转 / 期初余额 / 本月合计 / 本年累计
    CBookAmounts debit;    // columns 4-6
    CBookAmounts credit;   // columns 7-9
    CString strDirection;  // 借 / 贷 / 平; empty on 本年累计 rows
    CBookAmounts balance;  // columns 11-13, as shown (a zero is an empty cell)
};

struct CGeneralLedgerQuery
{
    LONG lCodeId = 0;
    int nYear = 0;
    int nStartMonth = 1;  // 1: the opening row reads 上年结转, else 期初余额
    BOOL bUnReg = FALSE;  // include unposted vouchers
    // A range of periods (the batch books): the opening is the balance at
    // the start of the first period not before the set's start month, and
    // only the months from there to nLastPeriod get rows; 本年累计 still
    // counts every month from the start. 0: the whole year.
    int nFirstPeriod = 0;
    int nLastPeriod = 12;
};

struct CGeneralLedger
{
    CString strCode;
    BOOL bDebitSide = TRUE;  // the account's own direction is 借
    std::vector<CGeneralLedgerRow> rows;
};

enum class ELedgerResult {
    Ok,
    NoDatabase,  // the account-set database cannot be selected
    NoAccount,   // the account id is not in the chart
    ReadFailed,  // a read failed (other than finding no rows): no figures
};

// The ledger of the account: the chart read once, AccSum of the account for
// every period, and (with bUnReg) the unposted lines of the account and its
// sub-accounts from the start month on, joined to their headers in one
// query. On anything but Ok the rows are empty.
MX_API ELedgerResult ComputeGeneralLedger(const CGeneralLedgerQuery& query, CGeneralLedger& out);

}  // namespace mx::books
