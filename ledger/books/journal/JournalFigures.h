// The journal's figures of one account, computed in memory: the opening row
// (上年结转 / 月初余额 / 昨日余额), the voucher lines of the month or the day
// (posted, and unposted when asked) in date and number order with the running
// balance of money, foreign amount and quantity, a 本日合计 after every day,
// then 本月合计 and 本年累计. The window writes the rows to its sheet; tests
// and benchmarks call the computation alone.
#pragma once

#include <vector>

#include "BookKinds.h"
#include "CString.h"
#include "BookBalance.h"
#include "GeneralLedgerFigures.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx::books {

struct CJournalRow
{
    EBookRow kind = EBookRow::Line;
    CString strDate;       // "%Y-%m-%d" on lines and day totals
    CString strNumber;     // "记-0001" on lines
    CString strSummary;    // the line's summary or the row's caption
    CString strOpposite;   // 对方科目 of a line
    double dRate = 0;      // 汇率 of a line
    CBookAmounts debit;    // columns 7-9
    CBookAmounts credit;   // columns 10-12
    CString strDirection;  // 借 / 贷 / 平; empty where the row shows none
    CBookAmounts balance;  // columns 14, 16 and 18 as shown (magnitudes in the shown direction)
    bool bUnposted = false;
    int nPeriod = 0;        // a line's period
    CString strSettlement;  // a line's settlement text, when the kind asks for it
};

struct CJournalQuery
{
    LONG lCodeId = 0;
    int nQueryMode = 0;  // 0 by month, 1 by day
    int nYear = 0;
    int nMonth = 1;  // by month
    int nDay = 1;    // by day, with nMonth
    BOOL bUnReg = FALSE;
};

// What a journal of its own kind shows differently from the books' journal.
struct CJournalKind
{
    bool bPeriodTotals = true;  // 本月合计 and 本年累计 after the last day
    // Each line's settlement text: a posted line's method name and number
    // ("支票-12345", empty without a method), an unposted line's number.
    bool bSettlement = false;
};

struct CJournal
{
    CString strCode;
    BOOL bDebitSide = TRUE;
    std::vector<CJournalRow> rows;
};

// The journal of the account and its sub-accounts. Voided vouchers never
// count; on anything but Ok the rows are empty.
MX_API ELedgerResult ComputeJournal(const CJournalQuery& query, CJournal& out, const CJournalKind& kind = {});

// The unit price and rate of a balance as the sheet shows them (0: empty).
MX_API double JournalUnitPrice(const CBookAmounts& balance);
MX_API double JournalRate(const CBookAmounts& balance);

}  // namespace mx::books
