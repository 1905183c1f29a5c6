// The exchange gain and loss wizard CTExchangeCalSheet (汇兑损益结转设置):
// page 1 (汇兑损益试算表, template 1018) the trial table of the chosen
// accounts, page 2 (凭证信息设置, template 1069) the voucher's date,
// category, summary and attachments; Finish builds the voucher and runs the
// transfer voucher view.
#pragma once

#include <vector>

#include "CString.h"
#include "Controls.h"
#include "MxExport.h"
#include "MxPropertySheet.h"
#include "OleDateTime.h"
#include "TransferBuild.h"
#include "VCF1.h"

class CTExchangeCalSheet;

class MX_API CTExchangeCalPage1 : public CMxPropertyPage
{
public:
    enum { IDD = 1018 };
    enum : UINT { IDC_SHEET = 3000,
                  IDC_HOLDER = 8001 };
    explicit CTExchangeCalPage1(CTExchangeCalSheet* pSheet);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    CTExchangeCalSheet* m_pSheet;
    std::vector<LONG> m_arrCodeId;
    std::vector<CString> m_arrExchName;
    CVCF1 m_sheet;
    int m_nRows = 0;  // the table's rows; 0 when nothing is to be posted
};

class MX_API CTExchangeCalPage2 : public CMxPropertyPage
{
public:
    enum { IDD = 1069 };
    enum : UINT { IDC_DATE = 2101,
                  IDC_SIGN = 8242,
                  IDC_DIGEST = 8148,
                  IDC_DOCU = 10350,
                  IDC_PICK_DATE = 2001,
                  IDC_PICK_DIGEST = 8243 };
    explicit CTExchangeCalPage2(CTExchangeCalSheet* pSheet);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

    CTExchangeCalSheet* m_pSheet;
    COleDateTime m_dtBill;
    CComboBox m_cbSign;
    CString m_strDigest;
    int m_nDocu = 0;
};

class MX_API CTExchangeCalSheet : public CMxPropertySheet
{
    DECLARE_DYNAMIC(CTExchangeCalSheet)
public:
    CTExchangeCalSheet(const char* lpszCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0);

    CTExchangeCalPage1 m_page1;
    CTExchangeCalPage2 m_page2;
    mx::termdeal::CTransferVouchers m_vouchers;  // m_pMainList, m_pSubList
    bool m_bSaved = false;                       // the view saved the voucher
};
