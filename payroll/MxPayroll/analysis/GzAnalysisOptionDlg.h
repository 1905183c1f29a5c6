// CGzAnalysisOptionDlg (dialog 345 "分析表选项"): the wage item of the
// department-by-month composition analysis, one of the integer and amount
// items, 实发合计 first when the wage set has it.
#pragma once

#include "Controls.h"
#include "GzDialog.h"

enum : UINT {
    IDD_GZ_ANALYSISOPTION = 345,
    IDC_GZ_ANALYSISOPTION_ITEM = 1009,
    IDC_GZ_ANALYSISOPTION_OK = 2013,
};

class CGzAnalysisOptionDlg : public CGzDialog
{
public:
    explicit CGzAnalysisOptionDlg(CWnd* pParent = nullptr);

    CString m_strItem;  // after IDOK: the chosen item's name

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CComboBox* m_pItems = nullptr;  // the item list (a control of the dialog)
};
