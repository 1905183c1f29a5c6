// The chronological book's conditions (序时帐条件, template 875): the date
// range and the optional filters of the book's voucher lines. The window
// keeps one object for its life; OK remembers the choices (all but the
// settlement method) and the next opening puts them back, a cancel changes
// nothing accepted. Dates go through the books' date parser, amount bounds
// must be numbers, a frequent-summary code is replaced by its phrase.
#pragma once

#include "BookFrame.h"
#include "Controls.h"
#include "MxExport.h"
#include "OleDateTime.h"

namespace mx::books {
struct CSquenceQuery;
}

class MX_API CSquenceDQueryDlg : public CBookQueryDialog
{
public:
    enum { IDD = 875,
           IDC_DATEFROM = 8010,
           IDC_DATETO = 8012,
           IDC_DATEFROMBTN = 8016,
           IDC_DATETOBTN = 8017,
           IDC_SIGN = 8029,
           IDC_NOFROM = 8033,
           IDC_NOTO = 1010,
           IDC_DIGEST = 8005,
           IDC_DIGESTBTN = 1004,
           IDC_CODE = 2116,
           IDC_CODEBTN = 2008,
           IDC_CODEEQUAL = 1013,
           IDC_CODEEQUALBTN = 1041,
           IDC_EXCH = 2209,
           IDC_NAME = 1014,
           IDC_MONEYFROM = 2113,
           IDC_MONEYTO = 2114,
           IDC_FGNFROM = 8007,
           IDC_FGNTO = 1015,
           IDC_SETTLE = 2210,
           IDC_STLNUM = 1051,
           IDC_BILL = 1039,
           IDC_BILLDATE = 1008,
           IDC_BILLDATEBTN = 8004,
           IDC_UNREG = 2601 };

    explicit CSquenceDQueryDlg(CWnd* pParent = nullptr);

    // The accepted conditions as the book reads them.
    void GetQuery(mx::books::CSquenceQuery& q) const;

    CComboBox m_comboSign, m_comboExch, m_comboSettle;
    // After IDOK.
    COleDateTime m_dtFrom, m_dtTo;
    CString m_strSign = "全部";
    CString m_strExch = "全部";
    int m_nExchId = 0;
    CString m_strSettle = "全部";
    BOOL m_bIncludeUnposted = FALSE;
    // The fields.
    CString m_strDateFrom, m_strDateTo;
    CString m_strNoFrom, m_strNoTo;
    CString m_strDigest, m_strCode, m_strCodeEqual, m_strName;
    CString m_strMoneyFrom, m_strMoneyTo, m_strFgnFrom, m_strFgnTo;
    CString m_strStlNum, m_strBill, m_strBillDate;

    // The pickers of the buttons: true with the choice. By default (and
    // after setting nullptr) the base module's calendar, the frequent
    // summaries and the account picker.
    using DatePicker = bool (*)(CWnd* pButton, COleDateTime& date);
    using TextPicker = bool (*)(CString& text);
    static void SetPickers(DatePicker date, TextPicker digest, TextPicker account);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDateFrom() { PickDate(IDC_DATEFROMBTN, m_strDateFrom); }
    void OnDateTo() { PickDate(IDC_DATETOBTN, m_strDateTo); }
    void OnBillDate() { PickDate(IDC_BILLDATEBTN, m_strBillDate); }
    void OnDigest();
    void OnCode() { PickAccount(m_strCode); }
    void OnCodeEqual() { PickAccount(m_strCodeEqual); }
    DECLARE_MESSAGE_MAP()

private:
    void FillLists();
    void PickDate(UINT nButton, CString& text);
    void PickAccount(CString& text);
    bool Refuse(const char* pszText, UINT nFocus);
};
