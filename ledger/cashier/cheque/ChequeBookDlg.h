// The cheque register (支票登记簿, template 896): a row of the books' frame
// showing the cheques of one bank account (chosen with CChequeBankChoiceDlg)
// with their count, the expected amount of those not reimbursed and the
// account's balance with unposted vouchers; add, modify, delete, find and
// the deletion of reimbursed cheques through the one cheque store, each
// write reloading the list.
#pragma once

#include <vector>

#include "BookFrame.h"
#include "ChequeDialogs.h"
#include "MxExport.h"

class MX_API CChequeBookDlg : public CBookWindow
{
public:
    enum { IDD = 896,
           IDC_FRAME = 8001,
           IDC_SHEET = 3000,
           IDC_ACCOUNT = 8023,
           IDC_COUNT = 8078,
           IDC_LIMITSUM = 8003,
           IDC_BALANCE = 8179,
           ID_BATCHDELETE = 50086,
           ID_FIND = 50007,
           ID_FILTER = 50058 };
    static constexpr LONG kCols = 8, kColId = 9;
    // The print layout of the list (支票使用清单).
    static constexpr int kLayout = 39;

    explicit CChequeBookDlg(CWnd* pParent = nullptr);
    ~CChequeBookDlg() override;

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    // Loads the account's cheques (with a find condition when not empty) and
    // the figures; false when nothing could be loaded.
    bool Load(const CString& strCondition = CString());

    CChequeBankChoiceDlg* m_pBankChoiceDlg = nullptr;
    std::vector<_ChequeInfo> m_cheques;
    CString m_strAccount, m_strCount, m_strLimitSum, m_strBalance;
    CString m_strHeadAccount, m_strHeadCount;
    int m_nRows = 0;

    void OnMenuAdd();
    void OnMenuModify();
    void OnMenuDelete();
    void OnMenuBatchDelete();
    void OnMenuFind();
    void OnMenuFilter();
    void OnMenuOutput();
    void OnMenuPrint();
    void OnMenuPreview();
    int PrintList(int nPreview);
    void OnDblClickSheet(LONG nRow, LONG nCol);
    void OnStartEdit(BSTR* pText, SHORT* pCancel);
    void OnMouseMoveSheet(SHORT nButton, SHORT nShift, LONG x, LONG y);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBookInit() override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    LONG CodeId() const;
    void ShowTexts();
};
