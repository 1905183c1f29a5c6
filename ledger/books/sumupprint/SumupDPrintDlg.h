// CSumupDPrintDlg (三栏式总帐打印): prints the general ledgers of a range of
// accounts and levels in one run, one report per account from the period
// balances, or previews the first of them. The general ledger window opens
// it for its print set-up command through the book-window registry.
#pragma once

#include <vector>

#include "CString.h"
#include "Controls.h"
#include "Dialog.h"
#include "MxExport.h"
#include "SumupPrintFigures.h"

class MX_API CSumupDPrintDlg : public CDialog
{
public:
    enum { IDD = 1026,
           IDC_FROM = 8030,
           IDC_PICK_FROM = 8031,
           IDC_TO = 1005,
           IDC_PICK_TO = 8032,
           IDC_LEVEL_FROM = 2128,
           IDC_LEVEL_TO = 2129,
           IDC_SPIN_FROM = 2391,
           IDC_SPIN_TO = 2392,
           IDC_FORMAT = 8157,
           IDC_OF_FORMAT = 8046,
           IDC_AS_FORMAT = 8047,
           IDC_STATUS = 8160,
           IDC_PRINT = 8155,
           IDC_PREVIEW = 8156 };
    explicit CSumupDPrintDlg(CWnd* pParent = nullptr);
    ~CSumupDPrintDlg() override;

    CSpinButtonCtrl m_spinFrom, m_spinTo;
    CString m_strFrom, m_strTo;
    int m_nLevelFrom = 1, m_nLevelTo = 1;
    CButton m_btnFrom, m_btnTo;
    CString m_strRangeFrom, m_strRangeTo;
    CString m_strExchName, m_strUnit;
    std::vector<mx::books::CSumupPrintAccount> m_arrAccounts;
    BOOL m_bCancelled = FALSE;

    void OnButtonFrom();
    void OnButtonTo();
    void OnPrint();
    void OnPreview();

    // How many account reports the last run handed to the engine.
    int m_nPrinted = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void Pick(CString& code);
    // Print (bPreview false: every account) or preview (the first).
    void Run(bool bPreview);
    bool PrintAccount(const mx::books::CSumupPrintFormat& f, const mx::books::CSumupPrintAccount& account,
                      const std::vector<mx::books::CSumupPeriod>& periods, bool bPreview);
};
