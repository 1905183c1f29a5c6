// The company side of the bank reconciliation fed from posted vouchers: a
// kind-2 RecpEnter row for every posted line of a bank account whose
// reconciliation is enabled. Both writers — the posting run after it moved
// its vouchers, the opening setup when it enables an account — call this one
// step inside their own transaction, so both follow one rule.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

class CCertificTrans;

// Adds the missing rows inside t: posted lines (RegSub with its RegMain
// header) of vouchers not voided, of a period from 1 on, dated on or after
// the account's start date (the dtDate of its "Y" balance row); lines dated
// earlier lie inside the setup's journal balance. A line that has a kind-2
// row of the account with the same voucher date, category, number and line
// number already is skipped, so a second run adds nothing. lCodeId 0 takes
// every enabled account, another id that account alone (nothing when it is
// not enabled). New ids come from the 'RecpEnter' counter, which is moved on
// inside t. pAdded, when given, receives the count. false when a statement
// failed (t then holds the failure).
MX_API bool TakeOverBankLines(CCertificTrans& t, LONG lCodeId, int* pAdded = nullptr);
