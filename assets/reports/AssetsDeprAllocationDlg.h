// The depreciation allocation table CAssetsDeprAllocationDlg (1997,
// "固定资产折旧分配表"): one month's depreciation of the login year by asset
// type or by department (a mode row each) and depreciation account, each
// asset in the group of its version valid at the month, so the table's total
// is the month's depreciation.
#pragma once

#include "AssetsReportFrame.h"
#include "AssetsReportIds.h"
#include "UsefulCombox.h"

enum : UINT {
    IDC_DA_BYTYPE = 1079,
    IDC_DA_BYDEPT = 1080,
};

class CAssetsDeprAllocationDlg : public CAssetsReportDlg
{
public:
    explicit CAssetsDeprAllocationDlg(CWnd* pParent = nullptr);
    void FillTable();

    CUsefulCombox m_period;
    int m_nMode = 0;  // 0 by type, 1 by department

protected:
    void Start() override;
    BOOL OnWindowCommand(UINT nId, UINT nCode) override;
};
