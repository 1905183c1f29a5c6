// The sales-cost transfer setup CTDefineCostingDlg (销售成本结转设置, template
// 588): the inventory, sales-revenue and sales-cost accounts checked (units,
// no auxiliary books, no other transfer mark, the same structure below
// them) and marked 2, 3 and 4 through the transfer store in one
// transaction; then the read-only list CTCostingListDlg (template 1065) of
// the business month's quantities, unit costs and amounts, the rows of the
// generation's sales-cost transfer (CostingRows: partners by code suffix).
#pragma once

#include <vector>

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "TransferBuild.h"
#include "VCF1.h"

class MX_API CTCostingListDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 1065 };
    enum : UINT { IDC_SHEET = 3000,
                  IDC_HOLDER = 8001 };
    explicit CTCostingListDlg(CWnd* pParent = nullptr);

    int Print(int bPreview);
    void OnToggle();

    std::vector<mx::termdeal::CCostingRow> m_rows;
    CVCF1 m_sheet;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommandRow(UINT nID);

private:
    DECLARE_MESSAGE_MAP()
};

class MX_API CTDefineCostingDlg : public CMxQueryDialog
{
public:
    enum { IDD = 588 };
    enum : UINT { IDC_STOCK = 8038,
                  IDC_INCOME = 8039,
                  IDC_COST = 8040,
                  IDC_PICK_STOCK = 10750,
                  IDC_PICK_INCOME = 10760,
                  IDC_PICK_COST = 2029 };
    explicit CTDefineCostingDlg(CWnd* pParent = nullptr);

    CString m_strStockCode, m_strIncomeCode, m_strCostCode;
    // Set by OK: whether the inventory account is a detail account.
    bool m_bStockDetail = true;
    // Whether OK opens the list (tests read the marks without it).
    bool m_bShowList = true;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPick(UINT nID);

private:
    // The checks in order; false after a refusal (told, the focus moved) or
    // a failed read (silent).
    bool Check(LONG& lStock, LONG& lIncome, LONG& lCost);
    DECLARE_MESSAGE_MAP()
};
