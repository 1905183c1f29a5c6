// The fixed-asset detail ledger CAssetsDetailLedgerDlg (181,
// "固定资产明细帐"): for each asset of the conditions, once, its events and
// monthly depreciation between two months with the balances after each and
// a total line per month, paged through with first, previous, next and
// last; and its conditions CAssetsDetailQueryDlg (182).
#pragma once

#include <string>
#include <vector>

#include "AssetsReportFrame.h"
#include "AssetsReportIds.h"
#include "MxDialog.h"
#include "UsefulCombox.h"

enum : UINT {
    IDC_DQ_START = 1024,
    IDC_DQ_END = 1025,
    IDC_DQ_TYPE = 1074,
    IDC_DQ_DEPTNAME = 1075,
    IDC_DQ_FULL = 1076,
    IDC_DQ_FIRST = 1077,
    IDC_DQ_LAST = 1078,
    IDC_DQ_PICKFIRST = 1018,
    IDC_DQ_PICKLAST = 1019,
    IDC_DQ_PICKTYPE = 1020,
    IDC_DQ_PICKDEPT = 1021,
    IDC_DL_ASSETNUM = 1080,
    IDC_DL_CARDNUM = 1081,
    IDC_DL_ASSETNAME = 1082,
    IDC_DL_PERIOD = 1089,
    ID_DL_FIRST = 50037,
    ID_DL_PREV = 50038,
    ID_DL_NEXT = 50039,
    ID_DL_LAST = 50040,
};

inline constexpr char kTypeNotFound[] = "类别不存在！";

// The conditions both windows share.
struct CDetailConditions
{
    int start = 0, end = 0;  // 1-12
    CString dept, type;      // numbers, empty: any
    CString first, last;     // asset numbers, empty: any
    int full = 0;            // status and department columns
};

class CAssetsDetailQueryDlg : public CMxQueryDialog
{
public:
    explicit CAssetsDetailQueryDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    CDetailConditions m_cond;
    CUsefulCombox m_start, m_end;

private:
    void FillEnd();
};

class CAssetsDetailLedgerDlg : public CAssetsReportDlg
{
public:
    CAssetsDetailLedgerDlg(const CDetailConditions& cond, CWnd* pParent = nullptr);
    void Fill();

    CDetailConditions m_cond;
    int m_nIndex = -1;
    std::vector<std::string> m_assets;

protected:
    void Start() override;
    BOOL OnWindowCommand(UINT nId, UINT nCode) override;
};
