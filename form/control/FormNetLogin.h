// CFtpLoginDlg, the login of a form saved to an FTP server (template 235
// "登录 FTP 服务器", the caption completed with the server's name). The
// user name typed is offered again for the process; the password is not
// kept once the save is over.
#pragma once

#include "CString.h"
#include "Dialog.h"
#include "MxExport.h"

#define IDD_FTP_LOGIN 235
#define IDC_FTP_USER 2351
#define IDC_FTP_PASSWORD 2352

class MX_API CFtpLoginDlg : public CDialog
{
    DECLARE_DYNAMIC(CFtpLoginDlg)
public:
    explicit CFtpLoginDlg(const CString& strServer, CWnd* pParent = nullptr);
    ~CFtpLoginDlg() override;

    CString m_strUser;
    CString m_strPassword;
    // The user name last confirmed in this process.
    static CString RememberedUser();
    static void ForgetUser();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    CString m_strServer;
};
