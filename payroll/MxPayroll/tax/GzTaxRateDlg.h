// The rate table "税率管理" (dialog 130): the tax settings (the deduction
// and the additional deduction, the income item, the income heading) and
// the brackets in a grid (number and lower limit follow from the rows
// above; upper limit, rate and quick deduction typed; the highest bracket
// without upper limit). The two deductions have spin buttons that step the
// amount by one unit within 0 to 10000, keeping its cents. OK saves both in
// one transaction (GzSaveTaxTable) and, in an open month, calculates the
// month again.
#pragma once

#include "ControlHost.h"
#include "Controls.h"
#include "GzDialog.h"
#include "GzTaxOps.h"
#include "MxGrid.h"

enum : UINT {
    IDD_GZ_TAXRATE = 130,
    IDC_GZ_RATE_OUTLAY = 1001,
    IDC_GZ_RATE_OUTLAYSPIN = 1002,
    IDC_GZ_RATE_PLUS = 1003,
    IDC_GZ_RATE_PLUSSPIN = 1004,
    IDC_GZ_RATE_ARTICLE = 1005,
    IDC_GZ_RATE_ITEM = 1011,
    IDC_GZ_RATE_GRID = 1017,
    IDC_GZ_RATE_PRINT = 1000,
    IDC_GZ_RATE_ADD = 1006,
    IDC_GZ_RATE_DELETE = 1007,
};

class CGzTaxRateDlg : public CGzDialog
{
public:
    explicit CGzTaxRateDlg(CWnd* pParent = nullptr);

    void LoadBrackets(const std::vector<GzTaxBracket>& brackets);
    std::vector<GzTaxBracket> GridBrackets();
    void OnCellSelected(LONG nRow, LONG nCol);
    void OnCellDblClick(LONG nFlags, LONG nRow, LONG nCol);
    void OnCellEditing(LONG nRow, LONG nCol);
    void OnCellEdited(LONG nRow, LONG nCol, LPCSTR lpszText);
    void OnAdd();
    void OnDelete();

    CMxGrid m_grid;
    CComboBox m_items;
    LONG m_nPending = -1;
    CString m_strArticle, m_strBefore;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void EnableDelete();
    DECLARE_EVENTSINK_MAP()
};
