// COperatorLoginDlg, the second half of the desktop's re-login: the operators
// of the open account-set database, the check of the typed password and, in
// the dialog's lower half, the change of the operator's password. Passwords
// are compared and stored only as the login library's password hashes.
#pragma once

#include "CString.h"
#include "MxDialog.h"
#include "UsefulCombox.h"

struct _UsersInfo;

// Controls of template 481.
#define IDC_OPLOGIN_USER 2204
#define IDC_OPLOGIN_PASSWORD 2102
#define IDC_OPLOGIN_OLD 2103
#define IDC_OPLOGIN_NEW 2104
#define IDC_OPLOGIN_CONFIRM 2105
#define IDC_OPLOGIN_VIEW 2005

class MX_API COperatorLoginDlg : public CMxQueryDialog
{
public:
    enum { IDD = 481 };
    // Results of CheckOperator and ChangePassword.
    enum : int {
        CHECK_OK = 0,
        CHECK_NO_OPERATOR = 1,
        CHECK_WRONG_PASSWORD = 2,
        CHECK_LOCKED = 3,
        CHECK_WRONG_OLD = 5,
        CHECK_CONFIRM_DIFFERS = 6,
        CHECK_SHOWN = 7,  // a message was shown; nothing more to say
    };

    COperatorLoginDlg(LONG lAccountId, BOOL bRelogin, CWnd* pParent = nullptr);
    ~COperatorLoginDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void FillOperatorList(const char* lpszDBName);
    int CheckOperator();
    int ChangePassword(_UsersInfo& user);

    // Wrong passwords typed in this process since the last right one.
    static BYTE FailedAttempts();
    static void ResetFailedAttemptsForTest();

    BOOL m_bRelogin;
    LONG m_lAccountId;  // the account set of the system login; kept
    int m_nChangeMode = 0;
    LONG m_lUserRowId = 0;  // Users.lId of the operator after IDOK
    CString m_strPassword, m_strOld, m_strNew, m_strConfirm;
    CUsefulCombox m_cbUser;

protected:
    void OnView();
    void OnOldChange();
    void OnUserChange();
    DECLARE_MESSAGE_MAP()

private:
    void Layout();
    void ShrinkToUpperHalf();
    void GrowToFullHeight();

    BOOL m_bRefreshing = FALSE;
};
