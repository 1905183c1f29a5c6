// The bank payroll windows: the month choice (308 "选择月份", the main
// window's bank payroll command), the bank payroll window (309 "银行代发",
// menu 370) with the bank table of the bank in use, the bank names (310
// "银行名称设置") and the bank template (312 "银行模版设置").
#pragma once

#include <vector>

#include "ControlHost.h"
#include "Controls.h"
#include "GzBankTable.h"
#include "GzDialog.h"
#include "GzStatusBar.h"
#include "Menu.h"
#include "MxGrid.h"
#include "NControls.h"

enum : UINT {
    IDD_GZ_BANKMONTH = 308,
    IDD_GZ_BANKPAY = 309,
    IDD_GZ_BANKNAME = 310,
    IDD_GZ_BANKTEMPLATE = 312,
    IDR_GZ_BANKPAY = 370,
    IDB_GZ_BANK_TOOLBAR = 429,
    IDC_GZ_BANK_GRID = 1017,
    IDC_GZ_BANK_MONTH = 1232,
    IDC_GZ_BANK_BANKS = 1232,
    IDC_GZ_BANK_REFERENCE = 1269,
    IDC_GZ_BANK_NAME = 1001,
    IDC_GZ_BANK_LIST = 1047,
    IDC_GZ_BANK_ADD = 1251,
    IDC_GZ_BANK_DELETE = 1008,
    IDC_GZ_BANK_REFRESH = 1135,
    IDC_GZ_BANK_INSERTROW = 1008,
    IDC_GZ_BANK_DELETEROW = 1252,
    IDC_GZ_BANK_TOOLBAR = 0xFFFF,
    ID_GZ_BANK_NAMES = 32858,
    ID_GZ_BANK_FORMAT = 32859,
    ID_GZ_BANK_TOTALFIRST = 32860,
    ID_GZ_BANK_TOTALLAST = 32861,
};

class CGzBankMonthDlg : public CGzDialog
{
public:
    explicit CGzBankMonthDlg(CWnd* pParent = nullptr);
    CComboBox m_month;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

class CGzBankPayDlg : public CGzDialog
{
public:
    explicit CGzBankPayDlg(CWnd* pParent = nullptr);
    ~CGzBankPayDlg() override;

    // Builds the table of the bank in use into the grid; FALSE leaves the
    // grid as it was (a refusal said).
    BOOL BuildBankTable(LONG bankId, BOOL bTotalFirst);
    void ShowBankStatus();

    int m_nMonth = 0;
    LONG m_lBankId = -1;
    CString m_strBankName;
    CMxGrid m_grid;
    CGzGridStatusBar* m_pStatus;
    CNToolBar m_wndToolBar;
    CMenu m_menu;
    GzBankTable m_table;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void CheckTotalEntry(UINT nID);
    void RebuildAfterFormat();
    DECLARE_MESSAGE_MAP()
};

class CGzBankNameDlg : public CGzDialog
{
public:
    explicit CGzBankNameDlg(CWnd* pParent = nullptr);
    CEdit m_name;
    CListBox m_list;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnAddBank();
    void OnDeleteBank();
};

class CGzBankTemplateDlg : public CGzDialog
{
public:
    explicit CGzBankTemplateDlg(CWnd* pParent = nullptr);
    ~CGzBankTemplateDlg() override;

    BOOL FillTemplateGrid(LONG bankId);
    // The grid's rows as template rows (an empty number cell -1).
    std::vector<GzBankColumn> GridColumns();
    BOOL SaveBankTemplate();
    void OnGridEdited(LONG nRow, LONG nCol, LPCSTR lpszText);
    void OnGridDblClick(LONG nFlags, LONG nRow, LONG nCol);

    int m_nMonth = 0;
    CString m_strBankAtOpening;
    int m_nNewRow = -1;
    CString m_strBeforeEdit;
    CComboBox m_banks;
    CComboBox m_reference;
    CMxGrid m_grid;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnBankSelChange();
    void OnReferenceSelChange();
    void OnInsertRow();
    void OnDeleteRow();
    void OnSelectCell(LONG nRow, LONG nCol);
    void OnGridEditing(LONG nRow, LONG nCol);
    // The template of the chosen bank in the month, or the default rows
    // offered when it has none.
    void ShowChosenBank();
    void FillRows(const std::vector<GzBankColumn>& rows);
    void OfferDefaults();
    LONG ChosenBank() const;
    BOOL Editable() const;
    DECLARE_EVENTSINK_MAP()
};
