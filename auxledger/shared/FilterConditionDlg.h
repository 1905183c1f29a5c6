// The filter condition dialog (过滤条件, template 1155) of the analysis and
// statistics tables: which amount column to filter on (期初 0, 借方 1,
// 贷方 2, 期末 3) or, with 取消过滤, none. The caller's column is
// FilterColumn(): -1 when the filter is cancelled.
#pragma once

#include "MxDialog.h"
#include "MxExport.h"

class MX_API CFilterConditionDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1155,
           IDC_CANCEL_FILTER = 8031,
           IDC_FIRST_RADIO = 8342 };
    explicit CFilterConditionDlg(CWnd* pParent = nullptr);

    int m_bCancelFilter = 0;
    int m_nColumn = 0;
    int FilterColumn() const { return m_bCancelFilter ? -1 : m_nColumn; }
    // The radio buttons in column order.
    static const UINT kRadios[4];

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void EnableRadios();
};
