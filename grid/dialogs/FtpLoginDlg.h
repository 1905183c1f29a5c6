// CFtpLoginDlg: asks for the user name and password of a server the grid
// cannot log in to while it loads a file from an FTP or HTTP address. The
// caller sets the server name and the login it tried; OK hands back the
// texts typed. Logins live in memory only (LoadFileOrUrl keeps them per
// server), never in a file.
#pragma once

#include "CString.h"
#include "Dialog.h"
#include "MxExport.h"

class MX_API CFtpLoginDlg : public CDialog
{
public:
    enum { IDD = 235,
           IDC_USER = 233,
           IDC_PASSWORD = 330 };
    CFtpLoginDlg();
    ~CFtpLoginDlg() override;
    INT_PTR DoModal() override;

    CString m_strServer;
    CString m_strUser;
    CString m_strPassword;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
