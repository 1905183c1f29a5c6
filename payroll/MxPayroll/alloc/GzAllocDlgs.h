// The wage allocation's windows (the main window's command 4): the month
// and department choice CGzAllocDeptDlg (297 "工资分摊") with the wage total
// composition CGzWageTotalDlg (299), the allocation window
// CGzAllocationDlg (362, menu 316) with the four sheets as one page class
// CGzAllocSheetPage (319, a row of the table of sheets each), the voucher
// category CGzAllocSetupDlg (131) and the ratio prompt CGzAccrualRatioDlg
// (317) with one class per fee.
#pragma once

#include <vector>

#include "ControlHost.h"
#include "Controls.h"
#include "GzAlloc.h"
#include "GzDialog.h"
#include "Menu.h"
#include "MxGrid.h"
#include "NControls.h"

enum : UINT {
    IDD_GZ_ALLOCSETUP = 131,
    IDD_GZ_ALLOCDEPT = 297,
    IDD_GZ_WAGETOTAL = 299,
    IDD_GZ_ACCRUALRATIO = 317,
    IDD_GZ_ALLOCSHEET = 319,
    IDD_GZ_ALLOCATION = 362,
    IDR_GZ_ALLOCATION = 316,
    IDC_GZ_ALLOC_TREE = 1001,
    IDC_GZ_ALLOC_TOTAL = 1008,  // 工资总额及计提基数(&T) / 选择增加项(&A)
    IDC_GZ_WAGETOTAL_SUB = 1009,
    IDC_GZ_ALLOC_RECALC = 1091,
    IDC_GZ_ALLOCSETUP_SIGNS = 1095,
    IDC_GZ_ALLOC_MONTH = 1232,  // the month list; the group list of 299
    IDC_GZ_WAGETOTAL_CAPTION = 1255,
    IDC_GZ_RATIO_PROMPT = 1256,
    IDC_GZ_RATIO_FEE = 1257,
    IDC_GZ_RATIO_EDIT = 1258,
    IDC_GZ_RATIO_SPIN = 1261,
    IDC_GZ_ALLOC_TAB = 1262,
    IDC_GZ_ALLOCSHEET_MONTH = 1263,
    IDC_GZ_ALLOCSHEET_GRID = 1017,
    IDC_GZ_WAGETOTAL_SUBLIST = 2030,
    IDC_GZ_WAGETOTAL_ADDLIST = 2031,
    ID_GZ_ALLOC_WELFARE = 32877,
    ID_GZ_ALLOC_UNION = 32878,
    ID_GZ_ALLOC_EDU = 32879,
    ID_GZ_ALLOC_VOUCHERS = 32880,
    ID_GZ_ALLOC_SETUP = 40013,
};

// 工资分摊设置: the ledger's voucher categories; OK stores the chosen name.
class CGzAllocSetupDlg : public CGzDialog
{
public:
    explicit CGzAllocSetupDlg(CWnd* pParent = nullptr);
    CString m_strCategory;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    CComboBox m_signs;
};

// 计提比例: the ratio of one fee sheet (1 to 3); after IDOK m_dRatio holds
// what was entered. It stores nothing.
class CGzAccrualRatioDlg : public CGzDialog
{
public:
    explicit CGzAccrualRatioDlg(int nSheet, CWnd* pParent = nullptr);
    double m_dRatio = 0;
    // The statics and the stored ratio (the default without a row).
    void LoadRatio();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    int m_nSheet;
};
class CGzWelfareRatioDlg : public CGzAccrualRatioDlg
{
public:
    CGzWelfareRatioDlg() : CGzAccrualRatioDlg(1) {}
};
class CGzUnionFeeRatioDlg : public CGzAccrualRatioDlg
{
public:
    CGzUnionFeeRatioDlg() : CGzAccrualRatioDlg(2) {}
};
class CGzEduFeeRatioDlg : public CGzAccrualRatioDlg
{
public:
    CGzEduFeeRatioDlg() : CGzAccrualRatioDlg(3) {}
};

// One allocation sheet: its row of the table of sheets, the rows of the
// month and departments in its grid, the accounts picked by a double click.
class CGzAllocSheetPage : public CGzDialog
{
public:
    CGzAllocSheetPage(int nSheet, CWnd* pParent);
    // Loads the rows (rebuilt when asked) and shows them; FALSE with the
    // message shown.
    BOOL InitSheet(bool bRebuild);
    // A fee sheet's new ratio stored, and the fees computed again.
    BOOL SetFeeRatio(double ratio);
    void ComputeFees();
    // The account picked into a row's debit (every row of its type) or the
    // credit of every row, stored and shown.
    BOOL SetAccount(int nRow, bool bDebit, const CString& text);
    // A double click: the base module's account picker on a debit or a
    // credit cell, the account it gives set as above.
    void PickAccount(LONG nRow, LONG nCol);
    int DebitColumn() const { return m_nSheet == 0 ? 3 : 5; }
    int CreditColumn() const { return m_nSheet == 0 ? 4 : 6; }

    int m_nSheet;
    int m_nMonth = 1;
    std::vector<CString> m_csaDepts;
    std::vector<GzAllocRow> m_rows;
    double m_dRatio = 0;
    CMxGrid m_grid;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnGridDblClick(LONG nFlags, LONG nRow, LONG nCol);
    void ShowRows();
    DECLARE_EVENTSINK_MAP()
};

// 工资总额构成设置: the four sums of the month, each its added and its
// subtracted items, chosen with the item choice in mode 1 and 2.
class CGzWageTotalDlg : public CGzDialog
{
public:
    explicit CGzWageTotalDlg(CWnd* pParent = nullptr);
    int m_nMonth = 1;
    int m_nGroup = 1;
    BOOL m_bChanged = FALSE;
    BOOL m_bLocked = FALSE;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void LoadGroup(int nGroup);
    BOOL SaveGroup(int nGroup);
    void OnGroupChange();
    void Choose(UINT nList, int nMode);
    CListBox* List(UINT nId) const { return static_cast<CListBox*>(GetDlgItem(nId)); }
};

// 工资分摊: the month and the departments; OK opens the allocation window.
class CGzAllocDeptDlg : public CGzDialog
{
public:
    explicit CGzAllocDeptDlg(CWnd* pParent = nullptr);
    int m_nMonth = 1;
    std::vector<CString> m_csaDepts;
    std::vector<LONG> m_ids;
    BOOL m_bRecalc = FALSE;
    // Whether a tree item is marked.
    bool IsMarked(HTREEITEM h) const;

    CNTree m_tree;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
};

// The allocation window: the four sheets on a tab control, the ratios, the
// category and the vouchers.
class CGzAllocationDlg : public CGzDialog
{
public:
    explicit CGzAllocationDlg(CGzAllocDeptDlg* pChoice);
    ~CGzAllocationDlg() override;
    void ShowPage(int nTab);
    // The commands, public for the tests' scripts.
    void OnMakeVoucher();
    void OnVoucherSetup();
    void OnChangeRatio(int nSheet);

    CTabCtrl m_tab;
    CGzAllocSheetPage* m_pages[kGzAllocSheets] = {};
    CString m_strCategory;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    CGzAllocDeptDlg* m_pChoice;
    CMenu m_menu;
    CNToolBar m_wndToolBar;
    DECLARE_MESSAGE_MAP()
};
