// The cashier's windows that are rows of the books' frame: their navigator
// runner and the condition dialog a window keeps, both under this module's
// templates.
#pragma once

#include "BookWindows.h"
#include "CashierWindows.h"
#include "MxbaseGlobals.h"

// Registers the runner of a book window for a navigator command: the window
// (template TWindow::IDD) opened under the caller's window or g_pDlgWnd, on
// its instance pointer when one is given.
template <class TWindow, TWindow** ppGlobal = nullptr>
struct CCashierBookRegistrar
{
    explicit CCashierBookRegistrar(CashierWindow window) { RegisterCashierWindow(window, &Run); }
    static int Run(const CCashierWindowCall& call)
    {
        CCashierResources resources;
        return OpenBookWindow<TWindow>(TWindow::IDD, call.pParent, g_pDlgWnd, ppGlobal);
    }
};

// A window's query: its dialog made on the first call and kept (it holds the
// last choice), run under this module's templates; true when accepted.
template <class TDialog>
bool RunKeptDialog(TDialog*& pDialog)
{
    if (!pDialog)
        pDialog = new TDialog(nullptr);
    CCashierResources resources;
    return pDialog->DoModal() == IDOK;
}
