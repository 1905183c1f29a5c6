// The range dialog of the opening-balance print ("选择范围"): an account code
// range picked from the chart, a level range on two up-downs over the code
// scheme's levels, and whether only accounts with opening figures are wanted.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"

class MX_API CBegleftRangeDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1009,
           IDC_FROM_CODE = 8030,
           IDC_TO_CODE = 1005,
           IDC_PICK_FROM = 8031,
           IDC_PICK_TO = 8032,
           IDC_FROM_LEVEL = 2128,
           IDC_TO_LEVEL = 2129,
           IDC_SPIN_FROM = 2391,
           IDC_SPIN_TO = 2392,
           IDC_ONLY_FIGURES = 1012 };
    explicit CBegleftRangeDlg(CWnd* pParent = nullptr);

    CSpinButtonCtrl m_spinToLevel;
    CSpinButtonCtrl m_spinFromLevel;
    CString m_strFromCode;
    CString m_strToCode;
    int m_nToLevel = 0;
    int m_nFromLevel = 0;
    int m_bOnlyWithFigures = 0;
    CButton m_btnFrom, m_btnTo;

    void OnButtonStartAccount();
    void OnButtonEndAccount();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void Pick(CString& code);
};
