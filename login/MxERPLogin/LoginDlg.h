// The login dialog: account set, business date (typed or picked), operator
// and password, checked against the settings database that the dialog opens
// on its own finance database object for its lifetime.
#pragma once

#include "Controls.h"
#include "DateButtonFaces.h"
#include "DC.h"
#include "Dialog.h"
#include "RegisteInfo.h"

class CMqCwDB;
struct MqCwDBInfo;

class MX_API CLoginDlg : public CDialog
{
public:
    enum { IDD = 1000 };
    explicit CLoginDlg(CWnd* pParent = nullptr);
    ~CLoginDlg() override;

    // The session record being built; valid after IDOK.
    CRegisteInfo m_info;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSelChangeAccount();
    void OnDateButton();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDraw);
    DECLARE_MESSAGE_MAP()

private:
    void FillAccounts();
    void CloseSettings();
    void ShowLoginDate();
    // Overwrites and empties the typed password, here and in its field.
    void WipePassword();

    CComboBox m_cbUser;
    CButton m_btnDate;
    CString m_strPassword;
    CComboBox m_cbAccount;
    MqCwDBInfo* m_pSetInfo = nullptr;
    int m_nSetNo = 0;
    CMqCwDB* m_pDB = nullptr;
    CDateButtonFaces m_faces;
    CBitmap m_icon;
};
