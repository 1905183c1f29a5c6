// CManageLoginDlg, the administrator login of AccountSetManager: Admin or
// the supervisor of an account set logs in with a password and may change
// it on the way. Admin's empty first password admits only its change: the
// change box opens and cannot be skipped until a new password is stored.
#pragma once

#include <vector>

#include "Controls.h"
#include "Dialog.h"
#include "GridRoutines.h"
#include "ManagerLogin.h"

class MX_API CManageLoginDlg : public CDialog
{
public:
    enum { IDD = 145 };
    CManageLoginDlg();

    CComboBox m_user;
    CLimitEdit m_password, m_new, m_verify;
    BOOL m_bChange = FALSE;
    CRect m_rcFull;
    // The empty Admin password was typed: only its change goes on.
    bool m_bMustChange = false;
    std::vector<asmgr::CLoginEntry> m_entries;

    // Shows or hides the new-password part as the box says.
    void ApplyChangeBox();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The change asked for; false while the login must stay open.
    bool ChangeAsked(LONG lUserId, const CString& typed);
};
