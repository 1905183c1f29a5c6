// The profit-and-loss entry dialog CTCourceEntryDlg (增加分录, template 1041):
// one period profit-and-loss transfer, a detail profit-and-loss account and
// a detail account under the current-year profit account, added through the
// transfer store in one transaction.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"

class MX_API CTCourceEntryDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1041 };
    enum : UINT { IDC_NUMBER = 8185,
                  IDC_ACCOUNT = 8186,
                  IDC_PROFIT = 8187,
                  IDC_INTERVAL = 8188,
                  IDC_PICK_ACCOUNT = 8189,
                  IDC_PICK_PROFIT = 8190 };
    explicit CTCourceEntryDlg(CWnd* pParent = nullptr);

    // Set by the caller: the current-year profit account's code and the
    // category of the new transfer.
    CString m_strYearProfit;
    CString m_strSign;
    CString m_strNumber, m_strAccount, m_strProfit;
    CComboBox m_cbInterval;
    LONG m_lAutoId = 0;  // the transfer added

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPickAccount();
    void OnPickProfit();

private:
    void Refuse(const CString& text, UINT nFocus);
    DECLARE_MESSAGE_MAP()
};
