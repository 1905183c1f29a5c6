// The wage set window (dialog 140 "工资套"): the wage sets of the ledger
// account set with the business year and month; open one, delete one. And
// the business date window (dialog 398 "更改业务时间", F5), which changes the
// business period within the open wage set's months.
#pragma once

#include "Controls.h"
#include "NDialog.h"

enum : UINT {
    IDD_GZ_WAGESET = 140,
    IDC_GZ_WS_LIST = 1015,
    IDC_GZ_WS_YEAR = 1011,
    IDC_GZ_WS_YEARSPIN = 1012,
    IDC_GZ_WS_MONTH = 1013,
    IDC_GZ_WS_MONTHSPIN = 1014,
    IDC_GZ_WS_OPEN = 1018,
    IDC_GZ_WS_NEW = 1008,
    IDC_GZ_WS_DELETE = 1016,
    IDC_GZ_WS_CANCEL = 1010,
    IDD_GZ_BUSINESSDATE = 398,
};

class CGzWageSetDlg : public CNDialog
{
public:
    explicit CGzWageSetDlg(CWnd* pParent = nullptr);

    BOOL OpenWageSet();
    // The new wage set wizard in the business year's database, then the
    // wage set made and opened.
    BOOL CreateWageSet();
    BOOL DeleteWageSet();
    // Takes the year and month, refreshes the main window's panes, ends.
    void OnOK() override;
    void OnCancel() override;

    CListBox m_list;
    int m_nYear, m_nMonth;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillWageSetList();
    LONG SelectedId();
};

class CGzBusinessDateDlg : public CNDialog
{
public:
    explicit CGzBusinessDateDlg(CWnd* pParent = nullptr);
    void OnOK() override;
    int m_nYear, m_nMonth;

protected:
    BOOL OnInitDialog() override;
};

// The code (sAccId) of the open wage set's ledger account set; empty when
// it cannot be read.
CString GzLedgerAccountCode();

// Makes the year's database of the open wage set's ledger account set the
// data database (g_lpszDataDBId); FALSE when it does not open.
BOOL GzOpenYearDatabase(int nYear);
