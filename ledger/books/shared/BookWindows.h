// The books navigator's windows by what they open: each window's source
// files register their runner (a static CBookWindowRegistrar) and the
// navigator's command table finds them here. A book whose window is not
// registered yet does nothing when asked for.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"
#include "MxWinUser.h"

class CWnd;

enum class BookWindow {
    OverAll,       // general ledger CSumupDSumupDlg (template 592), modeless
    LeftItem,      // account summary balance table (template 881), modeless
    Detail,        // detail ledger (template 882), modeless
    Squence,       // chronological book (template 883), modeless
    MultiCol,      // multi-column ledger selector, modal
    IoCash,        // cash-flow allocation table (template 30732), modeless
    Daily,         // journal (template 884), modeless
    Reports,       // daily report (template 886), modeless
    Prints,        // batch book printing, modal
    SumupPrint,    // three-column general ledger print CSumupDPrintDlg (template 1026), modal
    LeftPrint,     // balance-table print CLeftItemDPrintDlg (template 1028), modal
    DetailPrint,   // detail ledger range print CDetailDPrintDlg, modal
    JournalPrint,  // journal range print CJournalDPrintDlg, modal
};

// What a runner is given: the window a modeless book opens under (null:
// g_pDlgWnd). The answer: IDOK when a window was opened or a modal one
// accepted, IDCANCEL otherwise. Rights are the navigator's business.
struct CBookWindowCall
{
    CWnd* pParent = nullptr;
};
using BookWindowRunner = int (*)(const CBookWindowCall& call);

MX_API void RegisterBookWindow(BookWindow window, BookWindowRunner runner);
MX_API BookWindowRunner FindBookWindow(BookWindow window);
// Runs the registered window; IDCANCEL (nothing happened) without one.
MX_API int RunBookWindow(BookWindow window, const CBookWindowCall& call = {});

struct CBookWindowRegistrar
{
    CBookWindowRegistrar(BookWindow window, BookWindowRunner runner) { RegisterBookWindow(window, runner); }
};

// The navigator's opening of a modeless book (steps 2 to 7): a new object
// with no parent (recorded in *ppGlobal when given, before its query, and
// *ppGlobal cleared when the object goes while it names it), its
// condition dialog; accepted, the window is created under the parent (or
// g_pDlgWnd) when it has none and RefreshDisplay fills it; cancelled, an
// object without a window is deleted and *ppGlobal goes back to null.
template <class TWindow, class TGlobal = TWindow>
int OpenBookWindow(UINT nTemplate, CWnd* pParent, CWnd* pDefaultParent, TGlobal** ppGlobal = nullptr)
{
    if (ppGlobal)
        *ppGlobal = nullptr;
    auto* window = new TWindow(nullptr);
    if (ppGlobal) {
        *ppGlobal = window;
        window->ClearOnDestroy(*ppGlobal);
    }
    if (!window->OnCommandQuery()) {
        if (!window->GetSafeHwnd()) {
            if (ppGlobal && *ppGlobal == window)
                *ppGlobal = nullptr;
            delete window;
        }
        return IDCANCEL;
    }
    if (!window->GetSafeHwnd() && !window->CreateTheDialog(nTemplate, pParent ? pParent : pDefaultParent)) {
        if (!window->GetSafeHwnd()) {
            if (ppGlobal && *ppGlobal == window)
                *ppGlobal = nullptr;
            delete window;
        }
        return IDCANCEL;
    }
    window->RefreshDisplay();
    return IDOK;
}
