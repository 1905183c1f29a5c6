// The ledgers a voucher line drills down into: the cashier's bank and cash
// journals and the books module's detail ledger. Those modules link this
// library, so it cannot call them; each installs its hook when it loads and
// the voucher inquiry calls the hook of the account's ledger. Without a hook
// the drill-down does nothing.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CWnd;

enum class CertificLedger {
    BankJournal,   // bank accounts (Code.bBank set)
    CashJournal,   // cash accounts (Code.bCash set)
    DetailLedger,  // every other account
};

// What the ledger is asked to show: the account by its position among the
// ledger's accounts in code order, one month of one year.
struct CCertificLedgerCall
{
    CWnd* pParent = nullptr;  // the inquiry window
    int nPosition = 0;        // index in the ledger's account list (0 when not in it)
    CString strCode;          // the account's code
    int nYear = 0;
    int nMonth = 0;          // first and last month of the detail ledger
    BOOL bUnposted = FALSE;  // the voucher is not posted yet: include unposted vouchers
};

// TRUE when the ledger was shown (the inquiry then hides itself).
using CertificLedgerHook = BOOL (*)(const CCertificLedgerCall& call);

// Installs (or with null removes) the hook of a ledger.
MX_API void SetCertificLedgerHook(CertificLedger ledger, CertificLedgerHook hook);
MX_API CertificLedgerHook GetCertificLedgerHook(CertificLedger ledger);

// The drill-down of an account text ("…(code)") and a voucher date cell
// ("%m/%d/%Y"): reads the account, picks its ledger, finds its position and
// calls the hook. FALSE, opening nothing, when the text names no account,
// the account or the list cannot be read, the ledger has no hook (a ledger
// without one is first looked for again after loading its module by name,
// whose load installs it), or the operator lacks the ledger's right (明细帐查询,
// 银行存款日记帐, 现金日记帐; the rights check says so).
MX_API BOOL OpenCertificLedger(CWnd* pParent, const char* lpszAccountText, const char* lpszDateText, BOOL bUnposted);
