// The period-end navigator's windows by what they open: each window's source
// files register their runner (a static CTermDealWindowRegistrar) and the
// navigator's command table finds them here. Every one of them is modal; a
// window not registered yet does nothing when asked for.
#pragma once

#include "MxExport.h"

enum class TermDealWindow {
    Generate,        // transfer generation CTGenerateDlg (template 590)
    Compulate,       // trial balance and reconciliation CTCompulateDlg (template 600)
    Sumup,           // month-end closing wizard CTSumupSheet
    DefineSelf,      // custom transfer list CTDefineSelfDlg (template 586)
    DefineParallel,  // corresponding transfer list CTDefineParallelDlg (template 587)
    DefineCosting,   // sales-cost transfer setup CTDefineCostingDlg (template 588)
    DefineExchange,  // exchange gain and loss definition CTDefineExchgSheet
    DefineCource,    // period profit-and-loss setup CTDefineCourceDlg (template 599)
};

// A runner opens its window modally and answers its result (IDCANCEL when
// nothing was opened). Rights are the navigator's business.
using TermDealWindowRunner = int (*)();

MX_API void RegisterTermDealWindow(TermDealWindow window, TermDealWindowRunner runner);
MX_API TermDealWindowRunner FindTermDealWindow(TermDealWindow window);
// Runs the registered window; IDCANCEL (nothing happened) without one.
MX_API int RunTermDealWindow(TermDealWindow window);

struct CTermDealWindowRegistrar
{
    CTermDealWindowRegistrar(TermDealWindow window, TermDealWindowRunner runner)
    {
        RegisterTermDealWindow(window, runner);
    }
};
