// The wage set parameters (property sheet "参数修改" of the basic settings
// panel): rounding, tax and bank, staff number length, currency and the
// rates of the months. Each page writes its part in one transaction per
// database when the sheet ends with OK; the opener then recalculates the
// business month.
#pragma once

#include <vector>

#include "ControlHost.h"
#include "Controls.h"
#include "MxGrid.h"
#include "PropertySheet.h"

enum : UINT {
    IDD_GZ_PARAM1 = 144,
    IDC_GZ_PARAM_ROUND = 1022,
    IDC_GZ_PARAM_FEN = 1023,
    IDC_GZ_PARAM_JIAO = 1024,
    IDC_GZ_PARAM_YUAN = 1025,
    IDD_GZ_PARAM2 = 145,
    IDC_GZ_PARAM_BANKPAY = 1028,
    IDC_GZ_PARAM_ACCLEN = 1029,
    IDC_GZ_PARAM_TAX = 1032,
    IDD_GZ_PARAM3 = 147,
    IDC_GZ_PARAM_PERSONLEN2 = 1249,
    IDD_GZ_PARAM5 = 364,
    IDC_GZ_PARAM_MONEY = 1001,
    IDC_GZ_PARAM_RATES = 1002,
};

// The writes of the pages, for the window and its tests. FALSE with the
// message in error ("" when a lock was refused or nothing was to write).
BOOL GzSetRounding(BOOL bKoul, LONG lKouVal, CString& error);
BOOL GzSetTaxAndBank(BOOL bKous, BOOL bBank, LONG lAccountLen, CString& error);
BOOL GzSetPersonLength(const char* lpszLength, CString& error);
// rates: by month 1 to 12; empty for 人民币 (every month 1).
BOOL GzSetCurrency(const char* lpszMoneyType, const std::vector<double>& rates, CString& error);

class CPageOne : public CPropertyPage
{
public:
    CPageOne();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void EnableUnits();
};

class CPageTwo : public CPropertyPage
{
public:
    CPageTwo();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
};

class CPageThr : public CPropertyPage
{
public:
    CPageThr();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
};

class CPageFiv : public CPropertyPage
{
public:
    CPageFiv();
    void OnOK() override;
    CMxGrid m_grid;
    CComboBox m_money;

    // A rate cell is edited only in the business year's open months: the
    // rate column of a month not before the business month, while the wage
    // set's processing year is the business year.
    bool EditableRate(LONG nRow, LONG nCol) const;
    // The grid's SelectCell: read only unless the cell is an editable rate.
    void OnSelectCell(LONG nRow, LONG nCol);
    // The grid's double click: offers the ledger's fixed rate of the
    // clicked month's period for an editable rate of a ledger currency.
    void OnDblClickCell(LONG nFlags, LONG nRow, LONG nCol);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_EVENTSINK_MAP()
};

class CGzParamSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CGzParamSheet)
public:
    explicit CGzParamSheet(CWnd* pParent = nullptr);
    CPageOne m_one;
    CPageTwo m_two;
    CPageThr m_thr;
    CPageFiv m_fiv;
};

// The panel's parameters: refused in a closed month; the rate page left
// out for a 人民币 wage set with wage data; IDOK recalculates the month.
void RunGzParameters();
