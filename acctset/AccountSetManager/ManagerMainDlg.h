// CManagerMainDlg, AccountSetManager's full-screen picture window: thirteen
// command images, one table row each (command, rectangle, bitmap, action),
// on a stretched background; dragged by its upper band.
#pragma once

#include "AsmResource.h"
#include "PictureDesktop.h"

class CManagerMainDlg;

// One command image of the main window and what its command does (nullptr:
// nothing, for a picture without command and for the commands that the
// account-set functions fill in later).
struct CManagerCommand
{
    DesktopImage image;
    void (*pfnAction)(CManagerMainDlg& dlg, int nCommand);
};

// The thirteen rows in insertion order.
MX_API const CManagerCommand* ManagerCommands(int& nCount);

class MX_API CManagerMainDlg : public CPictureDesktop
{
public:
    enum { IDD = IDD_MANAGER_MAIN };
    explicit CManagerMainDlg(CWnd* pParent = nullptr);
    ~CManagerMainDlg() override;

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    // Runs the management window of a command modally.
    static void RunManagement(int nCommand);

protected:
    LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
};
