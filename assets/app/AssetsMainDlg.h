// CAssetsMainDlg, the fixed-assets program's one main window: the
// full-screen picture desktop with nine command images (the four panels,
// the month-end command, the parameters, About, help and exit) and the
// session's status bar. Its start-up message runs the shared start-up
// sequence as module 12 with the login-month check, then asks the
// first-use question when the book has no parameters.
#pragma once

#include "AssetsResource.h"
#include "ModuleProgram.h"

class CStatusBarCtrl;

#define WM_ASSETS_STARTUP (WM_USER + 1024)

class CAssetsMainDlg : public CModuleMainDlg
{
public:
    enum { IDD = IDD_ASSETS_MAIN };
    explicit CAssetsMainDlg(CWnd* pParent = nullptr);
    // The end of the session: unregisters it and frees the cache.
    ~CAssetsMainDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    LRESULT OnStartup(WPARAM wParam, LPARAM lParam);
    CString GetPaneText(int nPane) const;

    CStatusBarCtrl* m_pStatusBar = nullptr;

protected:
    BOOL OnMainCommand(UINT nID) override;
    void OnDisplayChanged() override;
    DECLARE_MESSAGE_MAP()

private:
    void Startup();
    void RunCommand(UINT nID);
    static void RegisterComponents(const CString& folder);
};

CAssetsMainDlg* AssetsMainDlg();
// Registers the program's templates and pictures with its module (once).
void RegisterAssetsResources();
// The first-use question and, on Yes, the setup wizard: quit 21 for No, 25
// for a wizard not finished. bReplace: the wizard replaces the book.
void AskFirstUse(bool bReplace);
