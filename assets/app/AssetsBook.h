// The fixed-asset book as the program reads it on the current year
// database: its start month, the ledger's start month, the last closed
// month, and the login-month check of the start-up as one table of rules.
#pragma once

#include <string>

#include "CString.h"
#include "MxWinTypes.h"
#include "SessionSteps.h"

namespace assets {

// The first cell of a query on the current database (NULL as ""); ok false
// when the query failed, found false when it gave no row.
std::string ReadCell(const CString& sql, bool& ok, bool& found);

// The month (1-12) of a date text, 0 when it is empty or no date.
int MonthOfDateText(const std::string& text);

// The month of AS_AccInfo's dStartDate; 0 without a row, on a failed read
// or an empty or unparsable date (the book is not initialised).
int AssetsStartMonth();
// The month of the account set's zAccountM.dtBegin; 0 on any failure.
int LedgerStartMonth(LONG lAccountId);
// The highest month of AS_Conclude's row whose flag is 1; 0 when none is,
// without a row or on a failed read.
int LastClosedMonth();

// The facts the login-month check weighs and its verdict.
struct CPeriodFacts
{
    int nLedgerStart;  // L
    int nAssetsStart;  // S
    int nLogin;        // M
    int nLastClosed;   // K
};
struct CPeriodVerdict
{
    mxbase::EPeriodCheck check;
    CString text;  // the message shown; empty when allowed
};
// The rules in order, the first that applies decides: no ledger start
// stops; no fixed-asset book allows; a month before the start is refused; a
// month up to the first open one (K + 1, or S without a closed month) is
// allowed; a later one is refused.
CPeriodVerdict LoginPeriodVerdict(const CPeriodFacts& facts);
// The check of the start-up over the open year: the verdict's message shown,
// quit 21 posted for a stop.
mxbase::EPeriodCheck CheckLoginPeriod();

}  // namespace assets
