// The voucher-category window "凭证类别": the categories of the open set with
// their restriction (a kind and two first-level accounts), added, changed,
// deleted, printed and previewed; and the first-level account list
// "一级科目" from which a restricted account is picked.
#pragma once

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "SettingListDlg.h"

class MX_API CCertificSortDlg : public mx::setting::CSettingListDlg
{
public:
    enum { IDD = 983,
           IDC_CODE = 1002,
           IDC_NAME = 1003,
           IDC_LIMIT = 8095,
           IDC_DEBIT = 8096,
           IDC_CREDIT = 1007,
           IDC_NEITHER = 1008,
           IDC_ACCOUNT1 = 1010,
           IDC_ACCOUNT2 = 1011,
           IDC_PICK1 = 1012,
           IDC_PICK2 = 1013,
           IDC_LABEL1 = 8003,
           IDC_LABEL2 = 8005,
           IDC_SAVE = 8001 };
    explicit CCertificSortDlg(CWnd* pParent = nullptr);
    ~CCertificSortDlg() override;

    CString m_strCode, m_strName, m_strAccount1, m_strAccount2;
    int m_nRadio = 0;  // 0 借方必有, 1 贷方必有, 2 借贷必无
    BOOL m_bRestricted = FALSE;
    BOOL m_bAddMode = FALSE;
    int m_nEditState = 0;  // 0 untouched, 1 new, 2 edited
    CString m_strLastCode, m_strLastName;
    int m_nFirstLength = 4;  // L1 of sGrade

    void OnAdd() override;
    void OnDelete() override;
    void OnSave();
    void OnCodeChanged();
    void OnNameChanged();
    void OnRadioDebit();
    void OnRadioCredit();
    void OnRadioNeither();
    void OnLimitClicked();
    void OnAccountChanged();
    void OnPick1();
    void OnPick2();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void ShowSelected() override;
    void EnableRestriction();
    void UpdateSave();
    void TrimLeading(UINT nID);
    void OnRadio(UINT nID);
    // The kind of the restriction (1 to 3) after its checks; 0 when a check
    // failed (after its message).
    int CheckRestriction();
    void SaveNew();
    void SaveChange();
    void Pick(UINT nButton, CString& target);
    void Print(int bPreview) override;
};

class MX_API CFirstLevelCodeDlg : public CMxQueryDialog
{
public:
    enum { IDD = 228,
           IDC_CODES = 4000 };
    // The dialog's top-left corner goes to the point (screen coordinates).
    CFirstLevelCodeDlg(CPoint at, CWnd* pParent = nullptr);
    CString m_strCode;  // the chosen code

    void OnDblClickCodes();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    CPoint m_at;
};
