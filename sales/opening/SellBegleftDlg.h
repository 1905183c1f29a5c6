// The opening-balance table (期初余额表, template 492) of one account with a
// sales role, and its entry dialog (添加记录 / 修改记录, template 1166). The
// table lists the entries of the account chosen in its list; 增加, 修改 and
// 删除 write through SellOpening.h, each in one transaction. The entry
// dialog checks in order the date (in the month before the set's start, on
// or before its last day), the voucher number, the project, the house, the
// client (of that house in that project), the payment mode for a
// house-price account, the amount and the summary (at most 30 bytes).
#pragma once

#include <vector>

#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "SellOpening.h"
#include "SellReportWnd.h"
#include "SellDialog.h"

class MX_API CSellBegleftEditDlg : public CSellDialog
{
public:
    enum { IDD = 1166,
           IDC_DATE = 8336,
           IDC_DATE_VIEW = 2001,
           IDC_SIGN = 8327,
           IDC_NUMBER = 8338,
           IDC_PROJ = 8341,
           IDC_PROJ_VIEW = 2006,
           IDC_FOUND = 8340,
           IDC_FOUND_VIEW = 8063,
           IDC_CLIENT = 8339,
           IDC_DIRECTION = 8055,
           IDC_AMOUNT = 8332,
           IDC_DIGEST = 8342,
           IDC_DIGEST_VIEW = 8149,
           IDC_PAY = 8343,
           IDC_PAY_VIEW = 8151,
           IDC_PAY_LABEL = 3052 };
    explicit CSellBegleftEditDlg(CWnd* pParent = nullptr);
    ~CSellBegleftEditDlg() override;

    // Set by the caller: the account, its roles, the entry modified (0: add).
    LONG m_lCodeId = 0;
    bool m_bS1 = false, m_bS2 = false, m_bS3 = false;
    LONG m_lTieId = 0;
    // The fields.
    CString m_strDate, m_strNumber, m_strProj, m_strFound, m_strClient, m_strAmount, m_strDigest, m_strPay;
    int m_nDirection = 0, m_nSign = 0;
    COleDateTime m_dtDefault;
    // After 确定: the entry.
    sellm::COpening m_entry;

    // The checks of 确定; false with the message shown.
    bool Accept();
    void OnProjView();
    void OnFoundView();
    void OnPayView();
    void OnDateView();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool Refuse(const char* pszText, UINT nFocus);
    CString m_strBeforeAmount, m_strBeforeNumber;
};

class MX_API CSellBegleftDlg : public CSellReportWnd
{
public:
    enum { IDD = 492,
           IDC_ACCOUNT = 2206 };
    explicit CSellBegleftDlg(CWnd* pParent = nullptr);
    ~CSellBegleftDlg() override;

    CComboBox m_comboAccount;
    std::vector<sellm::COpeningRow> m_rows;

    void FillGrid();
    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnSelAccount() { FillGrid(); }
    void OnExit() { EndDialog(IDOK); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnGridDblClick(LONG lRow, LONG) override;
    DECLARE_MESSAGE_MAP()

private:
    bool Roles(LONG lCodeId, CSellBegleftEditDlg& dlg);
    LONG Account() const;
};

// The number check of the voucher number: leading zeros dropped; "" for
// no number, false for a text that is no number.
MX_API bool SellVoucherNumber(const char* pszText, CString& out);
