// The month end window (dialog 303): the kind of closing (年末处理 in
// December, 月末处理 in any other month) with its explanation, the checks
// and questions before the run, the choice of the items to clear, then the
// run itself (GzRunMonthEnd). And the item choice of the items to clear
// (CGzClearItemSelectDlg), which offers every item but the two rounding
// remainders.
#pragma once

#include <vector>

#include "GzItemSelectDlg.h"
#include "NDialog.h"

enum : UINT {
    IDD_GZ_MONTHEND = 303,
    IDC_GZ_ME_YEAREND = 1235,
    IDC_GZ_ME_MONTHEND = 1236,
    IDC_GZ_ME_HINT = 1237,
    IDC_GZ_ME_DATE = 1238,
};

// The items to clear are chosen with CGzClearItemSelectDlg (GzItemSelectDlg.h).
class CGzMonthEndDlg : public CNDialog
{
public:
    explicit CGzMonthEndDlg(CWnd* pParent = nullptr);

    // The month is closed for the open wage set (its dOperateTime).
    BOOL IsMonthSealed(int month) const;
    // The column is "F_" and the number of a chosen clear item.
    BOOL IsClearItem(const CString& column) const;

    int m_nYear, m_nMonth;
    int m_nChoice = 0;  // 0 month end, 1 year end
    CString m_strHint;
    std::vector<LONG> m_clearItems;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void ShowChoice(int choice);
};
