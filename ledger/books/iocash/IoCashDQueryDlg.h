// The cash-flow table's query dialog (流量分配查询): a month range of the
// login year, optionally one leaf account and one cash-flow item, and the
// unposted box, turned on OK into one condition on the posted and one on the
// unposted voucher tables.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "UsefulCombox.h"

class MX_API CIoCashDQueryDlg : public CMxQueryDialog
{
public:
    enum { IDD = 933,
           IDC_END_MONTH = 2359,
           IDC_BEGIN_MONTH = 2341,
           IDC_ACCOUNT = 2116,
           IDC_ITEM = 2117,
           IDC_UNREG = 2601,
           IDC_PICK_ACCOUNT = 2008,
           IDC_PICK_ITEM = 2015 };
    explicit CIoCashDQueryDlg(CWnd* pParent = nullptr);

    CUsefulCombox m_comboEndMonth;
    CUsefulCombox m_comboBeginMonth;
    CString m_strAccount;  // typed or picked; not checked against the chart
    CString m_strItem;     // typed or picked; not checked against the items
    int m_bUnReg = 0;
    CString m_strRegCondition;    // after WHERE on RegMain/RegSub, set on OK
    CString m_strUnRegCondition;  // after WHERE on UnRegMain/UnRegSub
    int m_nBeginMonth = 0, m_nEndMonth = 0;
    CString m_strBeginMonth, m_strEndMonth;
    CButton m_btnAccount, m_btnItem;

    // The two conditions of a choice: months, then the account, then the item.
    static void BuildConditions(int nFirst, int nLast, const CString& strAccount, const CString& strItem,
                                CString& strReg, CString& strUnReg);

    void OnSelchangeBeginMonth();
    void OnButtonAccount();
    void OnButtonIoCashItem();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};
