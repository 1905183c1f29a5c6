// The balance-table print dialog (余额表打印, dialog 1028): an account range
// picked from the chart, a level range, a month range and one of four page
// layouts, then print or preview through the layout's template. It stays
// open after printing; 退出 closes it.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "UsefulCombox.h"

class MX_API CLeftItemDPrintDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1028,
           IDC_START_CODE = 8030,
           IDC_PICK_START = 8031,
           IDC_END_CODE = 1005,
           IDC_PICK_END = 8032,
           IDC_FIRST_GRADE = 2128,
           IDC_SPIN_FIRST = 2391,
           IDC_LAST_GRADE = 2129,
           IDC_SPIN_LAST = 2392,
           IDC_BEGIN_MONTH = 2341,
           IDC_END_MONTH = 2359,
           IDC_LAYOUT = 8157,
           IDC_PROGRESS = 8160,
           IDC_PRINT = 3,
           IDC_PREVIEW = 4 };
    explicit CLeftItemDPrintDlg(CWnd* pParent = nullptr);

    CString m_strStartCode, m_strEndCode;   // as picked
    CString m_strFirstCode, m_strLastCode;  // effective, kept from the last print
    CSpinButtonCtrl m_spinFirst, m_spinLast;
    CUsefulCombox m_comboBeginMonth, m_comboEndMonth;
    CComboBox m_comboLayout;
    CButton m_btnStart, m_btnEnd;

    void OnButtonStartAccount();
    void OnButtonEndAccount();
    void OnButtonPrint();
    void OnButtonPreview();
    // Print (0) or preview (1) of the current choices; FALSE when nothing
    // was printed.
    BOOL PrintOrPreview(int bPreview);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    void Pick(CString& code);
};
