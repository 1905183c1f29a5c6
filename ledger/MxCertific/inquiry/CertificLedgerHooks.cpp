// The drill-down from a voucher line into a ledger: the installed hooks, and
// the account's ledger and position found from the chart. The ledgers are
// rows of one table: which accounts belong to it, the list its position is
// counted in, and the right its own module's command asks for it.
#include "CertificLedgerHooks.h"

#include <cstdlib>
#include <iterator>

#include "BillDate.h"
#include "CheckAuth.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"

namespace {

struct CLedgerRow
{
    CertificLedger ledger;
    bool (*belongs)(BOOL bBank, BOOL bCash);  // whether an account with these marks is its
    const char* pszWhere;                     // its accounts, in code order
    ERight right;                             // the operator must hold it to see the ledger
    const char* pszLibrary;                   // the module whose load installs its hook
};

// Bank before cash before the rest, as an account may carry both marks.
const CLedgerRow kLedgers[] = {
    {CertificLedger::BankJournal, [](BOOL bBank, BOOL) { return bBank != FALSE; },
     "lId > 0 AND bBank <> 0 ORDER BY sCode", ERight::BankJournal, "MxBankCash.dll"},
    {CertificLedger::CashJournal, [](BOOL, BOOL bCash) { return bCash != FALSE; },
     "lId > 0 AND bCash <> 0 ORDER BY sCode", ERight::CashJournal, "MxBankCash.dll"},
    {CertificLedger::DetailLedger, [](BOOL, BOOL) { return true; },
     "lId > 0 AND bCash = 0 AND bBank = 0 ORDER BY sCode", ERight::DetailLedgerQuery, "MxDebtNote.dll"},
};

CertificLedgerHook g_hooks[std::size(kLedgers)] = {};

int IndexOf(CertificLedger ledger)
{
    for (std::size_t i = 0; i < std::size(kLedgers); ++i)
        if (kLedgers[i].ledger == ledger)
            return static_cast<int>(i);
    return -1;
}

// The code an account cell shows: inside the last parentheses ("库存现金(1001)"),
// or the whole text when the cell shows codes only.
CString CodeOfAccountText(const char* lpszText)
{
    CString text = lpszText ? lpszText : "";
    text.Trim();
    CString code;
    CGetData::GetCode_Include(text, code);
    if (code.IsEmpty() && text.Find('(') < 0 && text.Find(')') < 0)
        code = text;
    code.Trim();
    return code;
}

// Reads the flags of the account; FALSE when it is not in the chart.
BOOL ReadFlags(const CString& code, BOOL& bBank, BOOL& bCash)
{
    const CString sql = "SELECT bBank, bCash FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(code);
    std::vector<std::string> flags;
    bool bFound = false;
    if (!MqCwQueryRow(g_pDB, sql, flags, &bFound) || !bFound || flags.size() < 2)
        return FALSE;
    bBank = std::atoi(flags[0].c_str()) != 0;
    bCash = std::atoi(flags[1].c_str()) != 0;
    return TRUE;
}

// The index of the code in the ledger's list (0 when absent); FALSE when the
// list cannot be read.
BOOL PositionOf(const CLedgerRow& row, const CString& code, int& nPosition)
{
    const CString sql = CString("SELECT sCode FROM Code WHERE ") + row.pszWhere;
    std::vector<std::string> codes;
    if (!MqCwQueryColumn(g_pDB, sql, codes))
        return FALSE;
    nPosition = 0;
    for (size_t r = 0; r < codes.size(); ++r)
        if (code == codes[r].c_str()) {
            nPosition = static_cast<int>(r);
            break;
        }
    return TRUE;
}

}  // namespace

void SetCertificLedgerHook(CertificLedger ledger, CertificLedgerHook hook)
{
    const int i = IndexOf(ledger);
    if (i >= 0)
        g_hooks[i] = hook;
}

CertificLedgerHook GetCertificLedgerHook(CertificLedger ledger)
{
    const int i = IndexOf(ledger);
    return i >= 0 ? g_hooks[i] : nullptr;
}

BOOL OpenCertificLedger(CWnd* pParent, const char* lpszAccountText, const char* lpszDateText, BOOL bUnposted)
{
    const CString code = CodeOfAccountText(lpszAccountText);
    if (code.IsEmpty() || !g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return FALSE;
    BOOL bBank = FALSE, bCash = FALSE;
    if (!ReadFlags(code, bBank, bCash))
        return FALSE;
    const CLedgerRow* row = nullptr;
    for (const CLedgerRow& r : kLedgers)
        if (r.belongs(bBank, bCash)) {
            row = &r;
            break;
        }
    CertificLedgerHook hook = row ? g_hooks[row - kLedgers] : nullptr;
    // A ledger whose module was never opened: loading it installs its hook.
    if (!hook && row && ::LoadLibrary(row->pszLibrary))
        hook = g_hooks[row - kLedgers];
    if (!hook)
        return FALSE;
    CCertificLedgerCall call;
    call.pParent = pParent;
    call.strCode = code;
    call.bUnposted = bUnposted;
    // The voucher date as the date field reads it.
    COleDateTime date;
    if (mx::certific::ParseBillDate(lpszDateText, date)) {
        call.nYear = date.GetYear();
        call.nMonth = date.GetMonth();
    }
    if (!PositionOf(*row, code, call.nPosition))
        return FALSE;
    // A voucher clerk sees the ledger only with the ledger's own right; the
    // check lives while the ledger opens (its usage record).
    CCheckAuth right(row->right, 1, nullptr);
    if (!right)
        return FALSE;
    return hook(call);
}
