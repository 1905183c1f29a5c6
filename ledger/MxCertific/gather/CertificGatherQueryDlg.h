// The account summary's query dialog (科目汇总表查询, dialog 923): voucher
// type, month, level range, number range and whether unposted vouchers
// count. The summary window keeps one for its whole life, so the last
// choices come back.
#pragma once

#include "CertificGather.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"

class MX_API CCertificGatherQueryDlg : public CMxQueryDialog
{
public:
    enum { IDD = 923,
           IDC_TYPE = 8415,
           IDC_MONTH = 8022,
           IDC_FIRST_LEVEL = 1086,
           IDC_FIRST_SPIN = 1085,
           IDC_LAST_LEVEL = 1083,
           IDC_LAST_SPIN = 1001,
           IDC_FROM = 8438,
           IDC_TO = 8439,
           IDC_UNPOSTED = 1084 };
    explicit CCertificGatherQueryDlg(CWnd* pParent = nullptr);

    // The choices, kept between runs.
    CString m_strType = mx::certific::kGatherAllTypes;
    CString m_strMonth;  // the month's item text, "2003.05"
    int m_nMonth = 0;    // 0: the business month
    int m_nFirstLevel = 1, m_nLastLevel = 1;
    CString m_strFrom, m_strTo;
    BOOL m_bUnposted = TRUE;

    // The query the choices make (levels in order, the number range parsed).
    mx::certific::CGatherQuery Query() const;

    CComboBox m_comboType, m_comboMonth;
    CSpinButtonCtrl m_spinFirst, m_spinLast;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int LevelOf(int nID) const;
};
