// CAuthManagementDlg, the rights window: per account set and active
// operator the rights granted (or the whole catalogue for the set's
// supervisor), granted through CUserAuthorizeDlg, revoked by selection, and
// the supervisor mark set or taken away.
#pragma once

#include "Controls.h"
#include "ControlHost.h"
#include "ErpMagDialog.h"
#include "MxGrid.h"

class MX_API CAuthManagementDlg : public CErpMagDialog
{
public:
    enum { IDD = 136 };
    CAuthManagementDlg();

    CComboBox m_sets;  // 1015
    CMxGrid m_users;   // 1017
    CMxGrid m_rights;  // 1018
    BOOL m_bMaster = FALSE;

    // Fills a combo box with the account sets the logged-on operator sees.
    static void LoadAccountSets(CComboBox& box);
    void LoadOperators();
    void LoadRights();
    void Grant();
    void Revoke();
    void ToggleSupervisor();
    // The shown pair; -1 when none.
    LONG CurrentSet();
    LONG CurrentUser();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSelectUser(LONG lRow, LONG lCol);
    void OnDblClickUser(LONG nFlags, LONG lRow, LONG lCol);
    void OnKeyDownRights(short* pKey, short nShift);
    DECLARE_EVENTSINK_MAP()
};
