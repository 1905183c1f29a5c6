// CManagementDlg, the management window of four main-window commands: a
// painted caption, a tool bar and one child dialog placed on its group box,
// to which it passes the tool-bar commands. The windows it hosts are rows of
// one table (command, caption, centring, tool bar, child, help id).
#pragma once

#include <memory>

#include "ErpMagDialog.h"
#include "MxDialog.h"
#include "Process.h"

class CManagementDlg;

// One kind of management window.
struct CManagementRow
{
    int nCommand;
    const char* lpszCaption;
    bool bCentred;
    const CToolBarInfo* pToolBar;
    int nToolBar;
    CErpMagDialog* (*pfnMakeChild)();
    UINT nChildTemplate;
    UINT nHelpId;
};

// The row of a main-window command, nullptr for another.
MX_API const CManagementRow* FindManagementRow(int nCommand);

class MX_API CManagementDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 200 };
    explicit CManagementDlg(int nCommand);
    ~CManagementDlg() override;

    int m_nCommand;
    CErpMagDialog* m_pChild = nullptr;  // owned
    int m_bChildPlaced = 0;

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

private:
    void PlaceChild();
};
