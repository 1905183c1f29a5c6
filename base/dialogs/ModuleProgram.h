// What the programs the desktop launches share: the start mode the launcher
// hands over in a variable, the quit code a step posts, the main dialog run
// modally as the application's main window, the main window's deferred
// close, and the end with that code.
#pragma once

#include "MxExport.h"
#include "MxLibrary.h"
#include "MxResourceScope.h"
#include "PictureDesktop.h"
#include "UiResource.h"
#include "WinApp.h"
#include "Wnd.h"

// A program's start modes: the variable the launcher sets, its value for
// the handed-over session, and the program's two mode texts.
struct CProgramModes
{
    const char* pszVariable;      // e.g. "ERPVER"
    const char* pszConsoleValue;  // "____ERPCONSOLE"
    const char* pszSingle;        // "-ERPSINGLE": the program's own login
    const char* pszConsole;       // "-ERPCONSOLE": the session handed over
};

// A program's start mode and quit code. Constant-initialised, so that an
// application object made before it may already use it.
class MX_API CModuleProgram
{
public:
    constexpr explicit CModuleProgram(const CProgramModes& modes) : m_pModes(&modes) {}

    // The start mode for a value of the variable (NULL: unset): the console
    // mode only for exactly the launcher's value, letter case included.
    const char* StartMode(const char* lpszValue) const;
    // Whether the process has the variable at exactly the launcher's value
    // (a missing, empty, over-long or different value: the program's own
    // login).
    bool HandedOver() const;
    // The start mode of the variable as the process has it, into g_lpArgument.
    void TakeStartMode() const;
    // Records the quit code and posts the quit; the caller asks its desktop
    // to close.
    void PostQuit(int nCode);
    int QuitCode() const { return m_nQuitCode; }
    void ResetQuit() { m_nQuitCode = -1; }
    // The base state deleted; the exit status: the last quit code, 0 without one.
    int End() const;

private:
    const CProgramModes* m_pModes;
    int m_nQuitCode = -1;
};

// A program's main window: the picture desktop whose commands and start-up
// may ask to close it while they run (a quit posted by a step, a lost
// session); the close then waits for the running work to return.
class MX_API CModuleMainDlg : public CPictureDesktop
{
public:
    // The desktop of template nIDTemplate whose corner pictures nIDClose and
    // nIDMin close it (Cancel) and minimise it.
    CModuleMainDlg(UINT nIDTemplate, CWnd* pParent, UINT nIDClose, UINT nIDMin);

    // Closes the desktop with Cancel once the running command or start-up
    // returns (at once when none runs).
    void RequestClose();

    // A new screen size: the desktop follows it, then OnDisplayChanged; the
    // desktop's own system commands.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A menu, key or corner picture command runs as busy work: the window's
    // own (OnMainCommand) first, then the two corner pictures', then the
    // base's; other control notifications go to the base at once.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) final;

    BOOL m_bStartupDone = FALSE;  // the start-up handler has run to its end

protected:
    // The window's own command nID; FALSE when it is none of its.
    virtual BOOL OnMainCommand(UINT nID) = 0;
    // After the desktop followed a new screen size.
    virtual void OnDisplayChanged() {}

    // A command or the start-up begins; a close asked meanwhile waits.
    void BeginBusy() { ++m_nBusy; }
    // It has returned: the close asked meanwhile, if any, now.
    void EndBusy();
    // The start-up message's handler: runs the start-up as busy work, marks
    // it done and answers 0.
    template <class TStartup>
    LRESULT RunStartup(TStartup startup)
    {
        BeginBusy();
        startup();
        m_bStartupDone = TRUE;
        EndBusy();
        return 0;
    }

private:
    void CloseIfRequested();

    UINT m_nIDClose, m_nIDMin;  // the corner pictures' ids
    int m_nBusy = 0;            // commands and start-up running
    BOOL m_bCloseRequested = FALSE;
};

// Runs a new TDialog modally as the application's main window. Its template
// is the one of the module that runs it: the programs' main windows share
// template ids, and the search along the chain follows the order in which
// the libraries were loaded, which a build may change.
template <class TDialog>
void RunMainDialog(CWinApp& app)
{
    TDialog dlg;
    {
        const mx::CResourceScope scope(MX_THIS_MODULE());
        if (const DLGTEMPLATEDATA* t = mx::ui::FindDialogTemplate(dlg.m_nIDTemplate))
            dlg.InitModalIndirect(t, nullptr);
    }
    app.m_pMainWnd = &dlg;
    AfxSetMainWnd(&dlg);
    dlg.DoModal();
    AfxSetMainWnd(nullptr);
    app.m_pMainWnd = nullptr;
}
