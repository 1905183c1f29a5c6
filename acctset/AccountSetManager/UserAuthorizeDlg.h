// CUserAuthorizeDlg, the grant dialog: the rights of one operator in one
// account set ticked per module or one by one, saved in one write.
#pragma once

#include "Controls.h"
#include "ControlHost.h"
#include "MxDialog.h"
#include "MxGrid.h"

class CAuthManagementDlg;

class MX_API CUserAuthorizeDlg : public CMxQueryDialog
{
public:
    enum { IDD = 139 };
    explicit CUserAuthorizeDlg(CAuthManagementDlg* pOwner);

    CAuthManagementDlg* m_pOwner;
    CComboBox m_sets, m_users;    // 1021, 1022
    CMxGrid m_modules, m_detail;  // 1019, 1020
    int m_nShownSet = -1, m_nShownUser = -1;
    BOOL m_bModified = FALSE;

    void LoadMarks();
    void LoadModuleMarks();
    // Toggles the mark of a row (column 0) and adjusts the other grid.
    void ToggleModule(LONG lRow);
    void ToggleDetail(LONG lRow);
    // Saves the shown pair's marks; with bAsk only after a Yes.
    void SaveRights(bool bAsk);
    void OnPairChanged(bool bSet);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDblClickModules(LONG nFlags, LONG lRow, LONG lCol);
    void OnDblClickDetail(LONG nFlags, LONG lRow, LONG lCol);
    void OnKeyDownDetail(short* pKey, short nShift);
    DECLARE_EVENTSINK_MAP()

private:
    void AdjustModuleOf(LONG lDetailRow);
};
