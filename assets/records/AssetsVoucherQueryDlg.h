// The voucher query CAssetsVoucherQueryDlg (195, "凭证查询"): the ledger
// vouchers made from asset vouchers (sFlag 'AS') of a range of the login
// year's months on the spreadsheet control, with their maker; a deletion
// goes through the voucher module's DeleteACertific (locks, audit and void
// re-check, cash-flow and sales rows), the freeing of its asset vouchers
// joining that transaction; a closed month is refused. The month-end panel
// opens it.
#pragma once

#include "Controls.h"
#include "MxDialog.h"
#include "Process.h"
#include "UsefulCombox.h"
#include "VCF1.h"

enum : UINT {
    IDD_ASSETS_VOUCHERQUERY = 195,
    IDC_VQ_START = 1087,
    IDC_VQ_END = 1088,
    IDC_VQ_GROUP = 8001,
    IDC_VQ_SHEET = 3000,
    ID_VQ_DELETE = 50003,
    ID_VQ_VOUCHERS = 50054,
    ID_VQ_HELP = 50009,
    ID_VQ_EXIT = 50010,
};

// The asset sheets show their selection only while the pointer is off the
// heading bands (the left 37 pixels and the top 30): their mouse-move rule
// (the voucher query and both pages of the batch voucher making).
void AssetsSheetPointerMoved(CVCF1& sheet, LONG x, LONG y);

class CAssetsVoucherQueryDlg : public CMxQueryDialog, public CProcess
{
public:
    explicit CAssetsVoucherQueryDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override { EndDialog(IDOK); }

    void FillVouchers();
    void OnDelete();
    void OnOpenVouchers();
    bool IsMonthClosed(int month);
    void OnSheetMouseMove(SHORT nButton, SHORT nShift, LONG x, LONG y);

    CUsefulCombox m_start, m_end;
    CVCF1 m_vcf;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_EVENTSINK_MAP()
};
