// The new multi-column ledger wizard (新建多栏帐): page 1 names the ledger
// and its account, page 2 chooses an ordinary or a custom ledger, page 3
// (custom only) the ledger contents over a sample of the printed layout,
// page 4 the column list, proposed from the account's next-grade
// sub-accounts and edited in the grid. Finish writes the ledger through the
// definition store in one transaction and ends only when that succeeded.
#pragma once

#include <vector>

#include "CString.h"
#include "ControlHost.h"
#include "Controls.h"
#include "MqCwRecords.h"
#include "MxArray.h"
#include "MxExport.h"
#include "MxGrid.h"
#include "MxPropertySheet.h"
#include "MxWinTypes.h"

class CMultiNewSheet;

// The account codes in the column list of page 4: the code drop-down offers
// only the others.
MX_API extern CStringArray g_arrListedCodes;
// The grid's list source of page 4's drop-down cells.
MX_API void MultiColumnListProc(LONG hWndList, LONG lRow, LONG lCol);

class MX_API CMultiNewPage1 : public CMxPropertyPage
{
public:
    enum { IDD = 1038 };
    enum : UINT { IDC_ACCOUNT = 8001,
                  IDC_NAME = 8002,
                  IDC_MEMO = 8003 };
    explicit CMultiNewPage1(CMultiNewSheet* pSheet);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    void OnSelChangeAccount();

    CMultiNewSheet* m_pSheet;
    CComboBox m_comboAccount;
    CString m_strName, m_strMemo;
    std::vector<CString> m_accountNames;  // per combo item

protected:
    DECLARE_MESSAGE_MAP()
};

class MX_API CMultiNewPage2 : public CMxPropertyPage
{
public:
    enum { IDD = 1298 };
    enum : UINT { IDC_ORDINARY = 8011,
                  IDC_CUSTOM = 8012 };
    explicit CMultiNewPage2(CMultiNewSheet* pSheet);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CMultiNewSheet* m_pSheet;
    int m_nKind = 0;  // 0 ordinary, 1 custom
};

class MX_API CMultiNewPage3 : public CMxPropertyPage
{
public:
    enum { IDD = 1040 };
    enum : UINT { IDC_DEBIT = 8021,
                  IDC_CREDIT = 8022,
                  IDC_BALANCE = 8023,
                  IDC_SAMPLE = 8024 };
    explicit CMultiNewPage3(CMultiNewSheet* pSheet);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CMultiNewSheet* m_pSheet;
    CMxGrid m_grid;
    int m_bDebit = 1, m_bCredit = 1, m_bBalance = 1;
};

class MX_API CMultiNewPage4 : public CMxPropertyPage
{
public:
    enum { IDD = 1044 };
    enum : UINT { IDC_COLUMNS = 8214,
                  IDC_ADD = 8237,
                  IDC_MODIFY = 2005,
                  IDC_DELETE = 2003,
                  IDC_UP = 10004,
                  IDC_DOWN = 10005 };
    enum { kColDirect,
           kColCode,
           kColTitle,
           kColMethod,
           kColOut,
           kColumns };
    explicit CMultiNewPage4(CMultiNewSheet* pSheet);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

    void OnAddColumn();
    void OnDeleteColumn();
    void OnMoveUp();
    void OnMoveDown();
    void OnGridEdited(LONG lRow, LONG lCol, LPCSTR lpszData);
    // The proposal: the next-grade sub-accounts on the account's side and
    // the account itself on the other, titled with the ledger name.
    void FillDefaultColumns();

    CMultiNewSheet* m_pSheet;
    CMxGrid m_grid;

private:
    void AppendRow(const CString& direct, const CString& code, const CString& title, const CString& method,
                   const CString& out);
    void SwapRows(LONG a, LONG b);
    void RebuildListedCodes();
    void ApplyButtons();
    BOOL Refuse(const CString& text);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

class MX_API CMultiNewSheet : public CMxPropertySheet
{
public:
    CMultiNewSheet(const char* lpszCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0);

    CMultiNewPage1 m_page1;
    CMultiNewPage2 m_page2;
    CMultiNewPage3 m_page3;
    CMultiNewPage4 m_page4;
    _MultiMainInfo m_main{};  // the new ledger's row
    CString m_strAccountCode;
};
