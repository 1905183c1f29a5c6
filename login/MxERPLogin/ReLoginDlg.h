// The login again in place (MxReLogin): the operator of the lost session
// types his password; the gateway checks it and gives the process a new
// ticket.
#pragma once

#include "Controls.h"
#include "DC.h"
#include "Dialog.h"

class CSQLDB;

class MX_API CReLoginDlg : public CDialog
{
public:
    enum { IDD = 1030 };
    CReLoginDlg(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszUserName);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    // Overwrites and empties the typed password, here and in its field.
    void WipePassword();

    CSQLDB* m_pDB;
    LONG m_lSet;
    LONG m_lUserId;
    CString m_strUser;
    CString m_strPassword;
    CBitmap m_icon;
};
