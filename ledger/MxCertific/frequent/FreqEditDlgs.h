// The two edit dialogs of the frequent-voucher window: the header dialog
// (1099: code, description, category) and the line dialog (1100: summary,
// account, side and amount). Each validates what was typed and stores it
// before it closes with OK.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class MX_API CFreqMainDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1099,
           IDC_CODE = 8057,
           IDC_CAPT = 8148,
           IDC_SIGN = 8242 };
    explicit CFreqMainDlg(CWnd* pParent = nullptr);
    INT_PTR DoModal() override;

    BOOL m_bEdit = FALSE;  // edit mode: m_lId is the row
    LONG m_lId = 0;        // in edit mode the row; after an add the new row
    CString m_strId;
    CString m_strCapt;
    CString m_strSign;  // the category code
    CComboBox m_comboSign;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void Refuse(const char* lpszText, UINT nFocus);
};

class MX_API CFreqSubDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1100,
           IDC_DIGEST = 8148,
           IDC_DIGEST_PICK = 8149,
           IDC_CODE = 2116,
           IDC_CODE_PICK = 2008,
           IDC_SIDE = 8055,
           IDC_AMOUNT = 8083 };
    explicit CFreqSubDlg(CWnd* pParent = nullptr);
    INT_PTR DoModal() override;

    BOOL m_bEdit = FALSE;  // edit mode: m_lId is the line
    LONG m_lId = 0;
    CString m_strFreqId;  // add mode: the frequent voucher's code
    CString m_strDigest;
    CString m_strCode;
    CString m_strAmount;
    int m_nSide = 0;  // 0 借 (debit), 1 贷 (credit)
    CComboBox m_comboSide;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void Refuse(const char* lpszText, UINT nFocus);
};
