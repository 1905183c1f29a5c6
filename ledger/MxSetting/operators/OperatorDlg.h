// The operator dialog: name, password and its confirmation of one operator,
// for adding and for changing an operator. The password fields open empty;
// a password left empty on a change keeps the stored one.
#pragma once

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"

class MX_API COperatorDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1075,
           IDC_NAME = 2111,
           IDC_PASSWORD = 2102,
           IDC_CONFIRM = 2103 };
    COperatorDlg(LONG lUserId, CWnd* pParent);

    CString m_strCaption;
    LONG m_lUserId;
    CString m_strName;      // preset by the caller, read after IDOK
    CString m_strPassWord;  // typed password after IDOK (empty: unchanged)
    CString m_strConfirm;
    BOOL m_bPasswordTyped = FALSE;  // the password field was changed

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateOk();
    CString m_strInitName;
};
