// The cash breakdown window (dialog 337 "工资分钱清单", the main window's
// command 8): three pages on a tab control over the business month's net
// pay — departments of a level, persons of a department, the withdrawal
// form — and the denomination choice (dialog 351 "票面设置"), which stores
// the wage set's mask in an open month and refreshes the pages.
#pragma once

#include "Controls.h"
#include "GzCashList.h"
#include "GzDialog.h"
#include "Menu.h"
#include "NControls.h"
#include "MxGrid.h"

enum : UINT {
    IDD_GZ_CASHLIST = 337,
    IDR_GZ_CASHLIST = 336,  // the window's menu
    IDB_GZ_CASHLIST = 427,  // its tool bar's pictures
    IDD_GZ_CASHDEPT = 339,
    IDD_GZ_CASHPERSON = 342,
    IDD_GZ_CASHSLIP = 349,
    IDD_GZ_DENOMINATION = 351,
    IDC_GZ_CASH_TAB = 1275,
    IDC_GZ_CASH_GRID = 1017,
    IDC_GZ_CASH_LEVEL = 1276,
    IDC_GZ_CASH_DEPT = 1279,
    IDC_GZ_CASH_DENOMINATIONS = 32868,  // 票面额设置(&M), a button of the window
    IDC_GZ_DENOM_MONTH = 1280,
    WM_GZ_CASH_DEPT = 0x0400 + 100,
    WM_GZ_CASH_SLIP = 0x0400 + 101,
    WM_GZ_CASH_PERSON = 0x0400 + 102,
};

// A page: its grid, the table it shows and the month's mask. Fill reads the
// table for the page's choice and shows it; a remainder the denominations
// cannot make is said once per fill.
class CGzCashPage : public CGzDialog
{
public:
    CGzCashPage(UINT nIDTemplate, CWnd* pParent) : CGzDialog(nIDTemplate, pParent) {}
    BOOL Fill();
    CMxGrid m_grid;
    LONG m_lMask = 0;
    GzCashTable m_table;

protected:
    virtual BOOL ReadTable(GzCashTable& table) = 0;
    void ShowTable();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
};

class CGzCashDeptPage : public CGzCashPage
{
public:
    explicit CGzCashDeptPage(CWnd* pParent) : CGzCashPage(IDD_GZ_CASHDEPT, pParent) {}
    BOOL FillDeptList(int level, LONG mask);
    CComboBox m_level;
    int m_nLevel = 1;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL ReadTable(GzCashTable& table) override { return GzCashDeptTable(m_nLevel, m_lMask, table); }
};

class CGzCashPersonPage : public CGzCashPage
{
public:
    explicit CGzCashPersonPage(CWnd* pParent) : CGzCashPage(IDD_GZ_CASHPERSON, pParent) {}
    BOOL FillPersonList(LONG deptId, LONG mask);
    CComboBox m_dept;
    LONG m_lDeptId = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL ReadTable(GzCashTable& table) override { return GzCashPersonTable(m_lDeptId, m_lMask, table); }
};

class CGzCashSlipPage : public CGzCashPage
{
public:
    explicit CGzCashSlipPage(CWnd* pParent) : CGzCashPage(IDD_GZ_CASHSLIP, pParent) {}
    BOOL FillSlip(LONG mask);

protected:
    BOOL OnInitDialog() override;
    BOOL ReadTable(GzCashTable& table) override { return GzCashSlipTable(m_lMask, table); }
};

class CGzCashListDlg : public CGzDialog
{
public:
    explicit CGzCashListDlg(CWnd* pParent = nullptr);
    ~CGzCashListDlg() override;
    void ShowPage(int nTab);
    // Sends the three pages their refresh with the mask.
    void Refresh(LONG mask);

    CTabCtrl m_tab;
    CGzCashPage* m_pages[3] = {};
    CMenu m_menu;
    CNToolBar m_toolBar;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// 票面设置: the thirteen check boxes with the rounding limits; OK stores the
// mask in an open month (the GzAccount row under its lock) and refreshes the
// window's pages; in a past month it stores nothing.
class CGzDenominationDlg : public CGzDialog
{
public:
    explicit CGzDenominationDlg(CGzCashListDlg* pWindow);
    LONG m_lMask = 0x1FC0;  // every yuan note and coin
    BOOL m_bPast = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    CGzCashListDlg* m_pWindow;
};

// Stores the wage set's mask (settings database, under the GzAccount lock);
// FALSE when the lock or the update fails.
BOOL GzStoreCashMask(LONG mask);
