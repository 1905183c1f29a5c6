// Four small modal dialogs of the voucher module: the choice of a posted
// voucher to reverse, the overdraft prompt, the page of a voucher to show and
// the choice among several accounts that match a typed text.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "DC.h"
#include "MqCwRecords.h"
#include "MxArray.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "OleCurrency.h"
#include "UsefulCombox.h"

// The reversal's choice of a posted voucher (dialog 235).
class MX_API CExpendCertificDlg : public CMxQueryDialog
{
public:
    enum { IDD = 235,
           IDC_SIGN = 8029,
           IDC_MONTH = 8022,
           IDC_REGID = 2110 };
    explicit CExpendCertificDlg(CWnd* pParent = nullptr);
    ~CExpendCertificDlg() override;
    CComboBox m_comboSign;
    CUsefulCombox m_comboMonth;
    CString m_strRegId = "1";
    int m_nPeroid = 0;
    LONG m_lRegId = 0;
    CString m_strSign;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The overdraft prompt (dialog 1091): IDOK accepts the entry.
class MX_API COverdraftPromptDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1091,
           IDC_BALANCE = 8083,
           IDC_CODE = 8225,
           IDC_NAME = 8265,
           IDC_QUESTION = 8266 };
    explicit COverdraftPromptDlg(CWnd* pParent = nullptr);
    ~COverdraftPromptDlg() override;
    CURRENCY m_cyBalance = {};
    BOOL m_bCash = FALSE;
    CString m_strCode;
    CString m_strName;

protected:
    BOOL OnInitDialog() override;
};

// The page of a voucher to show (dialog 1093), 1-based.
class MX_API CFindSubPageDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1093,
           IDC_SPIN = 8267,
           IDC_PAGE = 8268 };
    explicit CFindSubPageDlg(CWnd* pParent = nullptr);
    ~CFindSubPageDlg() override;
    CSpinButtonCtrl m_spinPage;
    int m_nPage = 1;
    int m_nPageCount = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()
};

// The choice among several accounts that match a typed text (dialog 1088).
class MX_API CChooseCodeDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1088,
           IDC_HEADER = 8252,
           IDC_CODES = 8253 };
    explicit CChooseCodeDlg(CWnd* pParent = nullptr);
    ~CChooseCodeDlg() override;
    int m_nSelect = 0;
    CMxArray<_CodeInfo*> m_arrCodes;  // the cache's records, not owned
    CListBox m_listCodes;

    // The list line of an account: code padded with blanks to 16 bytes, the
    // name, the whole padded to 40 bytes, the mnemonic.
    static CString FormatLine(const _CodeInfo& code);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDblclkCodes();
    DECLARE_MESSAGE_MAP()

private:
    CFont m_fontFixed;  // two columns per Chinese character, one per ASCII byte
};
