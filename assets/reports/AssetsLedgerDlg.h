// The fixed-asset general ledger CAssetsLedgerDlg (183, "固定资产总帐"): a
// line per month from the book's first entry month to the login month (value
// and accumulated depreciation movements and balances, net value) and the
// total line; filled once when it opens.
#pragma once

#include "AssetsReportFrame.h"
#include "AssetsReportIds.h"

class CAssetsLedgerDlg : public CAssetsReportDlg
{
public:
    explicit CAssetsLedgerDlg(CWnd* pParent = nullptr);
    void Fill();

protected:
    void Start() override;
};
