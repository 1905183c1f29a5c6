// The account modify dialog "会计科目_修改": shows one account, and after
// "修改" lets the operator change it under the account rules.
#pragma once

#include "BursarAddDlg.h"

class MX_API CBursarModifyDlg : public CBursarAddDlg
{
public:
    CBursarModifyDlg(CString strCode, CVCF1* pVcf, LONG nRow, CString strGrade, CString strClass, CWnd* pParent);

    CString m_strModifyCode;  // the code of the account shown
    CString m_strLoadedCode;  // its sCode as last read
    CString m_strStoredHelp;  // its sHelp as last read
    int m_nView = 1, m_nEdit = 0;
    LONG m_nRow;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillCurrencies() override;

private:
    void Load();
    void ViewState();
    // Moves to the first, previous, next or last account of the chart.
    void Navigate(UINT nID);
};
