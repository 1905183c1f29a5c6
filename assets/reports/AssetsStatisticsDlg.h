// The asset statistics CAssetsStatisticsDlg (185, "固定资产统计表"): for a
// month of the login year the live assets by department and type, by
// department or by type at a type level (count, value, accumulated
// depreciation, net value and its ratio, salvage value, the month's
// depreciation) with subtotals and a total. Kind and level stay as the panel
// gave them; the month list refills.
#pragma once

#include "AssetsReportFrame.h"
#include "AssetsReportIds.h"
#include "UsefulCombox.h"

class CAssetsStatisticsDlg : public CAssetsReportDlg
{
public:
    // month 1-12, kind 0 by department and type, 1 by department, 2 by
    // type, level 1-4.
    CAssetsStatisticsDlg(int month, int kind, int level, CWnd* pParent = nullptr);
    void Fill();

    CUsefulCombox m_period;
    int m_nMonth, m_nKind, m_nLevel;

protected:
    void Start() override;
    BOOL OnWindowCommand(UINT nId, UINT nCode) override;
};
