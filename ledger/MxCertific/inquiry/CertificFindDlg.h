// The find-voucher dialog (查询, dialog 994): a month of the business year,
// a voucher category and a number. The entry, audit and inquiry windows show
// the voucher it describes through CMakeCertific::DisplayAppointCertific.
#pragma once

#include "CString.h"
#include "CertificInfo.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "UsefulCombox.h"

class CMakeCertific;

class MX_API CCertificFindDlg : public CMxQueryDialog
{
public:
    enum { IDD = 994,
           IDC_MONTH = 8022,
           IDC_SIGN = 8242,
           IDC_REGID = 8279 };

    CCertificFindDlg(CMakeCertific* pMakeCertific, CWnd* pParent = nullptr);
    ~CCertificFindDlg() override;

    // After OK: shows the voucher chosen on the model; "没有你所要找的凭证信息"
    // when there is none (the current voucher stays). The voucher shown, or null.
    CCertificInfo* ShowChoice();

    CMakeCertific* m_pMakeCertific;
    CUsefulCombox m_comboMonth;
    CComboBox m_comboSign;
    int m_nRegId = 1;
    int m_nPeroid = 0;
    CString m_strSign;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    // The month and category of the combos' selections.
    void ReadChoice();
};
