// The account add dialog "会计科目_增加": one new account after another,
// checked and written by the account rules, shown in the chart window.
#pragma once

#include "AccountRules.h"
#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"

class CVCF1;
class CMqCwBursarDlg;

class MX_API CBursarAddDlg : public CMxQueryDialog
{
public:
    enum {
        IDD = 130,
        IDC_CODE = 1009,
        IDC_NAME = 1010,
        IDC_CLASS = 1005,
        IDC_PAGE = 1004,
        IDC_HELP = 1011,
        IDC_FOREIGN = 1012,
        IDC_CURRENCY = 1013,
        IDC_QUANTITY = 1014,
        IDC_UNIT = 2115,
        IDC_FRAME = 8093,
        IDC_PERSON = 10862,
        IDC_DEPT = 10861,
        IDC_PROJECT = 10863,
        IDC_ENTER = 1018,
        IDC_JOURNAL = 1022,
        IDC_BANKBOOK = 1023,
        IDC_IOCASH = 1015,
        IDC_RATES = 1000,
        IDC_PERSON_DIR = 10864,
        IDC_DEPT_DIR = 10225,
        IDC_PROJECT_DIR = 10866,
        IDC_ENTER_DIR = 10224,
        IDC_FIRST = 1002,
        IDC_PREV = 10004,
        IDC_NEXT = 10005,
        IDC_LAST = 8087,
    };
    CBursarAddDlg(CString strCode, CVCF1* pVcf, CString strGrade, CString strClass, int nCopy, CWnd* pParent);

    CMqCwBursarDlg* m_pChart = nullptr;  // the chart window that shows each new account
    int m_nInputMode = 1;
    int m_bParentFound = 0;
    CVCF1* m_pVcf = nullptr;  // the chart window's sheet

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnChangeCode();
    void ApplyExclusions();
    void ShowAccount(const char* code);
    void ClearInputs();
    void EnableInputs(BOOL bEnable);
    virtual void FillCurrencies();
    // The directory behind a directory button, after its right; the
    // exchange-rate window behind the rate button.
    void OpenDirectory(UINT nID);
    void OpenRates();
    bool Checked(UINT nID) const;
    void Check(UINT nID, bool bOn);
    void Enable(UINT nID, BOOL bOn);
    CString Text(UINT nID) const;
    // The account as the controls give it.
    mx::setting::CNewAccount ReadValues() const;

    CString m_strCode, m_strGrade, m_strClass;
    CString m_strPrevCode;
    int m_nCopy;
};
