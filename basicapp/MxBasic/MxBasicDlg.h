// CMxBasicDlg, the basic-data program's one main window: the full-screen
// picture desktop whose thirteen hot images run the maintenance windows,
// each after its right. Its start-up message runs the session work once:
// the login or the launcher's hand-over, the registration as module 1, the
// operator, the year database and the base-data cache.
#pragma once

#include "MxBasicResource.h"
#include "ModuleProgram.h"

// The start-up message the desktop posts to itself.
#define WM_MXBASIC_STARTUP (WM_USER + 1024)

class CMxBasicDlg : public CModuleMainDlg
{
public:
    enum { IDD = IDD_MXBASIC };
    explicit CMxBasicDlg(CWnd* pParent = nullptr);
    // The end of the session: removes the registration once one was tried
    // (also a refused or failed one) and frees the cache.
    ~CMxBasicDlg() override;

    BOOL OnInitDialog() override;
    // Enter and Escape leave the desktop as it is.
    void OnOK() override {}
    void OnCancel() override {}

    // The start-up (handler of WM_MXBASIC_STARTUP); answers 0.
    LRESULT OnStartup(WPARAM wParam, LPARAM lParam);
    // Runs a command of the table: its right, its condition, its window.
    void RunCommand(UINT nCommand);

    BOOL m_bRegisterTried = FALSE;  // the module registration was asked for
    BOOL m_bRegistered = FALSE;     // the module registration answered 0
    HBITMAP m_hBitmap129 = nullptr;

protected:
    BOOL OnMainCommand(UINT nID) override;
    DECLARE_MESSAGE_MAP()

private:
    bool Startup();
    bool OwnLogin();
    bool HandOver();
    bool Register();
    bool OpenSession();
};

// The desktop of the process while it exists, else null.
CMxBasicDlg* MxBasicDlg();
// Registers the program's templates and pictures with its module (once).
void RegisterMxBasicResources();
