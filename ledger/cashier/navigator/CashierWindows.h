// The cashier navigator's windows by what they open: each window's source
// files register their runner (a static CCashierWindowRegistrar) and the
// navigator's command table finds them here. A window not registered yet
// opens nothing when asked for.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"
#include "MxWinUser.h"
#include "MxResourceScope.h"

class CWnd;

enum class CashierWindow {
    BankJournal,      // CJournalKBankDlg (template 898), modeless
    CashJournal,      // CJournalKCashDlg (template 897), modeless
    DailyReport,      // daily cash-position report (template 899), modeless
    ChequeRegister,   // cheque register (template 896), modeless
    LongOutstanding,  // long-outstanding items audit (template 900), modeless
    ReconOpening,     // reconciliation opening setup (template 811), modeless
    Statement,        // bank statement entry (template 843), modeless
    Reconcile,        // manual reconciliation (template 826), modeless
    Adjustment,       // balance adjustment table, modal
    ReconStatus,      // reconciliation status query (template 820), modeless
    WriteOff,         // bank-account choice of the write-off, modal
};

// What a runner is given: the window a modeless one opens under (null:
// g_pDlgWnd). The answer: IDOK when a window was opened or a modal one
// accepted, IDCANCEL otherwise. Rights are the navigator's business.
struct CCashierWindowCall
{
    CWnd* pParent = nullptr;
};
using CashierWindowRunner = int (*)(const CCashierWindowCall& call);

MX_API void RegisterCashierWindow(CashierWindow window, CashierWindowRunner runner);
MX_API CashierWindowRunner FindCashierWindow(CashierWindow window);
// Runs the registered window; IDCANCEL (nothing happened) without one.
MX_API int RunCashierWindow(CashierWindow window, const CCashierWindowCall& call = {});

struct CCashierWindowRegistrar
{
    CCashierWindowRegistrar(CashierWindow window, CashierWindowRunner runner)
    {
        RegisterCashierWindow(window, runner);
    }
};

// While it lives the module's own dialog templates are found first (other
// modules have templates of the same numbers).
class MX_API CCashierResources : public mx::CResourceScope
{
public:
    CCashierResources();
};
