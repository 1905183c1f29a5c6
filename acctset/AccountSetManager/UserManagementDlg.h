// CUserManagementDlg, the operator list of the management window: every
// operator but Admin and the logged-on supervisor, added, changed and deleted
// through the operator dialog and printed.
#pragma once

#include "ControlHost.h"
#include "ErpMagDialog.h"
#include "MxGrid.h"

class MX_API CUserManagementDlg : public CErpMagDialog
{
public:
    enum { IDD = 133 };
    CUserManagementDlg();

    CMxGrid m_grid;  // 1002

    // Columns, rows and title; bReload picks the message of a failed read.
    bool LoadOperators(bool bReload);
    void AddOperator();
    void EditOperator();
    void DeleteSelected();
    void Print(BOOL bPreview);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDblClickGrid(LONG nFlags, LONG lRow, LONG lCol);
    void OnKeyDownGrid(short* pKey, short nShift);
    DECLARE_EVENTSINK_MAP()
};
