// The reconciliation window CAssetsReconcileDlg (197, "对帐信息") and the
// month-end close CAssetsCloseDlg (198, "月末结帐") over the figures, checks
// and writes of AssetsMonthClose.h.
#pragma once

#include "AssetsMonthClose.h"
#include "MxDialog.h"

enum : UINT {
    IDD_ASSETS_RECONCILE = 197,
    IDC_RC_ASSETVALUE = 1090,
    IDC_RC_LEDGERVALUE = 1091,
    IDC_RC_ASSETDEPR = 1092,
    IDC_RC_LEDGERDEPR = 1093,
    IDC_RC_RESULT = 1094,
    IDD_ASSETS_CLOSE = 198,
    IDC_CLOSE_UNDO = 3,
};

class CAssetsReconcileDlg : public CMxQueryDialog
{
public:
    explicit CAssetsReconcileDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

    assets::CReconcileFigures m_figures;
    // 1 when both comparisons agree; read by the close after an IDOK end.
    int m_bBalanced = 0;
};

class CAssetsCloseDlg : public CMxQueryDialog
{
public:
    explicit CAssetsCloseDlg(CWnd* pParent = nullptr);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // "开始结帐": the checks, the reconciliation when the book asks for
    // it, the close.
    void OnOK() override;
    void OnUndoClose();

    int m_nDeprPeriod = 1;
};
