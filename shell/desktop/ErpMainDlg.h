// CErpMainDlg, the shell's one main window: the full-screen picture desktop
// whose command images start the module navigators, with the session's
// status bar, the input-method selector, the report command and the
// re-login. Its start-up message runs the start-up sequence once.
#pragma once

#include "ErpResource.h"
#include "ModuleProgram.h"
#include "OleDispatchDriver.h"
#include "Process.h"

class CStatusBarCtrl;
class CImeWnd;

class MX_API CErpMainDlg : public CModuleMainDlg, public CProcess
{
public:
    enum { IDD = IDD_ERP_MAIN };
    explicit CErpMainDlg(CWnd* pParent = nullptr);
    // The shutdown: unregisters the session, frees the cache and the
    // synchronisation object.
    ~CErpMainDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

    // The start-up sequence (handler of WM_ERP_STARTUP); answers 0.
    LRESULT OnStartup(WPARAM wParam, LPARAM lParam);
    // Sets the four status panes from the session and the cached account set.
    void ShowSessionPanes();
    // Sets one status pane's text (0 to 3).
    void SetPaneText(int nPane, const char* lpszText);
    CString GetPaneText(int nPane) const;

    // The commands.
    void OnReport();
    void OnRelogin();

    CStatusBarCtrl* m_pStatusBar = nullptr;
    CImeWnd* m_pImeWnd = nullptr;
    COleDispatchDriver m_sync;  // the synchronisation object, when one exists

protected:
    BOOL OnMainCommand(UINT nID) override;
    void OnDisplayChanged() override;
    void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateStatusBar();
    void PlaceStatusBar(bool bDisplayChange);
};

// The desktop of the process while it exists, else null.
MX_API CErpMainDlg* ErpMainDlg();
