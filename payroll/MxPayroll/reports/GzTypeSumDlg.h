// The person type wage summary CGzTypeSumDlg (dialog 370 "人员类别汇总表"),
// opened by the wage table list without a choice: for the chosen month one
// row per person type with the number of its persons not stopped and the
// sum of every integer and amount item (in display order, columns ten times
// the item's length wide, summed in one grouped query), and a total row
// with six decimals added exactly from those sums (GzWageReportRules.h).
#pragma once

#include "GzReportDlg.h"

enum : UINT {
    IDD_GZ_TYPESUM = 370,
};

class CGzTypeSumDlg : public CGzReportDlg
{
    DECLARE_DYNAMIC(CGzTypeSumDlg)
public:
    explicit CGzTypeSumDlg(CWnd* pParent = nullptr);
    ~CGzTypeSumDlg() override;

    CMxGrid& Grid() { return m_grid; }

protected:
    void BuildReport() override;
};
