// The transfer generation window CTGenerateDlg (转帐生成, template 590): the
// five transfer kinds as radio buttons, the chosen kind's definitions or
// accounts on the sheet with a tick per row, a setup button per kind, and OK
// handing the ticked rows to the kind's builder (CTransferGenerate). The
// small voucher dialog CTCertificInfoDlg (凭证设置, template 1066) of the
// sales-cost transfer, and the category list both voucher dialogs share.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "OleDateTime.h"
#include "Process.h"
#include "TransferBuild.h"
#include "VCF1.h"

namespace mx::termdeal {

// Fills a category combo with "%s  %s" of each Sign row, the first chosen;
// false after "The Database isnot Opened!" or "未定义凭证类别".
MX_API bool FillSignCombo(CComboBox& combo);
// The category sign of the combo's choice: the text before its first blank.
MX_API CString ChosenSign(CComboBox& combo);

}  // namespace mx::termdeal

class MX_API CTCertificInfoDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1066 };
    enum : UINT { IDC_SIGN = 8242,
                  IDC_DATE = 2101,
                  IDC_DIGEST = 8148,
                  IDC_DOCU = 10350,
                  IDC_PICK_DATE = 2001,
                  IDC_PICK_DIGEST = 8243 };
    explicit CTCertificInfoDlg(CWnd* pParent = nullptr);

    CComboBox m_cbSign;
    COleDateTime m_dtDate;
    CString m_strDigest;
    int m_nDocu = 0;
    CString m_strSign;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPickDate();
    void OnPickDigest();
    DECLARE_MESSAGE_MAP()
};

class MX_API CTGenerateDlg : public CMxQueryDialog, public CProcess
{
public:
    enum { IDD = 590 };
    enum : UINT { IDC_SHEET = 3000,
                  IDC_HOLDER = 8001,
                  IDC_NOTE = 8083,
                  IDC_CURRENCY = 8241,
                  IDC_CURRENCY_LABEL = 1014,
                  IDC_KIND_CUSTOM = 10290,
                  IDC_KIND_PARALLEL = 10300,
                  IDC_KIND_COSTING = 10310,
                  IDC_KIND_EXCHANGE = 10320,
                  IDC_KIND_COURCE = 10330,
                  IDC_SELECT_ALL = 10800,
                  IDC_SELECT_NONE = 10810,
                  IDC_SET_CUSTOM = 10860,
                  IDC_SET_PARALLEL = 10840,
                  IDC_SET_COSTING = 10850,
                  IDC_SET_EXCHANGE = 10230,
                  IDC_SET_COURCE = 10240 };

    explicit CTGenerateDlg(CWnd* pParent = nullptr);

    void OnKindCustom();
    void OnKindParallel();
    void OnKindCosting();
    void OnKindExchange();
    void OnKindCource();
    void OnSelectAll();
    void OnSelectNone();
    void OnDblClickSheet(LONG nRow, LONG nCol);
    void OnSelChangeCurrency();

    int m_nKind = 0;
    int m_nChecked = 0;
    CVCF1 m_sheet;
    CComboBox m_cbCurrency;
    mx::termdeal::CTransferVouchers m_vouchers;  // m_pMainList, m_pSubList
    CString m_strSign;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSetup(UINT nID);

private:
    void ShowKind(mx::termdeal::EGenerateKind kind);
    void FillCurrencies();
    void EnableOK();
    mx::termdeal::EGenerateKind Kind() const { return static_cast<mx::termdeal::EGenerateKind>(m_nKind); }

    // The sheet's own settings, restored before each layout (the head
    // scales the row height it finds).
    short m_nColWidth1 = 0;
    LONG m_nRowHeight = 0;

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
