// COperatorEditDlg, the dialog in which one operator is added or changed,
// with moves over the rows of the owning operator list. Both password boxes
// are emptied on every move, so that no operator gets the password typed
// for another.
#pragma once

#include "GridRoutines.h"
#include "MxDialog.h"

class CUserManagementDlg;

class MX_API COperatorEditDlg : public CMxQueryDialog
{
public:
    enum { IDD = 135 };
    COperatorEditDlg(BOOL bAdd, CUserManagementDlg* pOwner);

    BOOL m_bAdd;
    CUserManagementDlg* m_pOwner;
    CString m_strId, m_strName, m_strPassword, m_strCheck;
    CLimitEdit m_id, m_name, m_password, m_check;

    // Checks and stores the dialog's operator; true when stored (the owner
    // reloaded).
    bool SaveOperator();
    // Saves, then shows the row of the owner's list (edit mode).
    void MoveTo(UINT nButton);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadRow(LONG lRow);
    LONG m_lNewUserId = -1;
};
