// The personal income tax windows: the column choice "个人所得税栏目" (267,
// the main window's command 3), the tax window "个人所得税" (266, menu 178:
// the month's tax return in the local or foreign layout with its total row
// and the operator's three columns), its person search (287) and data
// filter (285), and the wage change summary's item choice.
#pragma once

#include "ControlHost.h"
#include "Controls.h"
#include "GzBars.h"
#include "GzDialog.h"
#include "GzItemSelectDlg.h"
#include "GzStatusBar.h"
#include "GzTaxOps.h"
#include "Menu.h"
#include "MxGrid.h"

enum : UINT {
    IDD_GZ_TAXCOLUMNS = 267,
    IDC_GZ_TAXCOL_LIST = 1005,
    IDC_GZ_TAXCOL_NUMBER = 1008,
    IDC_GZ_TAXCOL_DATE = 1009,
    IDC_GZ_TAXCOL_REMARK = 1010,
    IDD_GZ_INCOMETAX = 266,
    IDR_GZ_INCOMETAX = 178,
    IDB_GZ_INCOMETAX = 428,
    IDC_GZ_TAX_GRID = 1017,
    ID_GZ_TAX_RATES = 32781,
    ID_GZ_TAX_COLUMNS = 32782,
    ID_GZ_TAX_FIND = 32809,
    ID_GZ_TAX_FILTER = 32810,
    IDD_GZ_TAXFIND = 287,
    IDC_GZ_TAXFIND_BYCODE = 1204,
    IDC_GZ_TAXFIND_BYNAME = 1205,
    IDC_GZ_TAXFIND_CODES = 1357,
    IDC_GZ_TAXFIND_NAMES = 1358,
    IDD_GZ_TAXFILTER = 285,
    IDC_GZ_TAXFILTER_BYDEPT = 1008,
    IDC_GZ_TAXFILTER_BYRATE = 1009,
    IDC_GZ_TAXFILTER_DEPTS = 1202,
    IDC_GZ_TAXFILTER_RATES = 1203,
};

// The tax window's tool bar: print, preview, output, rate table, column
// choice, filter, find, help.
extern const NTOOLBARENTRY kGzTaxToolBar[14];

class CGzIncomeTaxDlg : public CGzDialog
{
public:
    explicit CGzIncomeTaxDlg(CWnd* pParent = nullptr);

    // The layout of the wage set's currency; TRUE when rows were read.
    BOOL Load();
    BOOL PrepareGrid() override { return TRUE; }
    void OnCellSelected(LONG nRow, LONG nCol);
    void OnCellEditing(LONG nRow, LONG nCol);
    void OnCellEdited(LONG nRow, LONG nCol, LPCSTR lpszText);

    CMxGrid m_grid;
    CGzGridStatusBar m_status;
    CMenu m_menu;
    CNToolBar m_toolBar;
    bool m_optional[kGzTaxOptional] = {false, false, false};
    bool m_bForeign = false;
    BOOL m_bClosed = FALSE;
    CString m_strCondition, m_strBefore;
    std::vector<GzTaxColumn> m_columns;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnFilter();
    DECLARE_EVENTSINK_MAP()
};

class CGzTaxColumnDlg : public CGzDialog
{
public:
    explicit CGzTaxColumnDlg(CWnd* pParent = nullptr);
    bool m_optional[kGzTaxOptional] = {false, false, false};
    BOOL m_bOpen = TRUE;  // OK opens the tax window

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CGzTaxFindDlg : public CGzDialog
{
public:
    explicit CGzTaxFindDlg(CWnd* pParent = nullptr);
    CComboBox m_codes, m_names;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
};

class CGzTaxFilterDlg : public CGzDialog
{
public:
    explicit CGzTaxFilterDlg(CWnd* pParent = nullptr);
    CComboBox m_depts, m_rates;
    CString m_strCondition;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
};
