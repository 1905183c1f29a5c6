// The depreciation list CAssetsDeprListDlg (171, "固定资产折旧清单") of a month
// or of the whole login year (a layout row each), sorted by card or asset
// number, with its totals row; and the result window CAssetsDeprResultDlg
// (199) of the month just depreciated, in the month layout by card number.
#pragma once

#include "AssetsReportFrame.h"
#include "AssetsReportIds.h"
#include "UsefulCombox.h"

enum : UINT {
    IDC_DL_BYCARD = 1079,
    IDC_DL_BYASSET = 1080,
};

class CAssetsDeprListDlg : public CAssetsReportDlg
{
public:
    explicit CAssetsDeprListDlg(CWnd* pParent = nullptr);
    // month 1-12; 0 the year.
    void Fill(int month);
    void FillMonth(int month) { Fill(month); }
    void FillYear() { Fill(0); }

    CUsefulCombox m_period;
    int m_nSort = 0;  // 0 by card number, 1 by asset number

protected:
    void Start() override;
    BOOL OnWindowCommand(UINT nId, UINT nCode) override;
    int Selected() const;  // the month chosen, 0 for the year
};

class CAssetsDeprResultDlg : public CAssetsReportDlg
{
public:
    CAssetsDeprResultDlg(int month, CWnd* pParent = nullptr);
    void FillList();
    int m_nMonth;

protected:
    void Start() override;
};
