// The split dialog: both counts start at 1, the spins run 1 to 5, the
// column edit has the focus, and OK refuses a count outside 1 to 5.
#include "SplitCellDlg.h"

#include "Controls.h"
#include "DesignResourcesInt.h"
#include "FormDesignRes.h"

CSplitCellDlg::CSplitCellDlg(CWnd* pParent) : CDialog(IDD_SPLIT_CELL, pParent)
{
    mxform::EnsureDesignResources();
    m_lpDialogTemplate = mxform::DesignTemplate(IDD_SPLIT_CELL);
}

BOOL CSplitCellDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int pairs[2][2] = {{IDC_SPLIT_SPIN_COLUMNS, IDC_NEW_COLUMNS}, {IDC_SPLIT_SPIN_ROWS, IDC_NEW_ROWS}};
    for (const auto& pr : pairs)
        if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(pr[0]))) {
            pSpin->SetBuddy(GetDlgItem(pr[1]));
            pSpin->SetRange(1, 5);
        }
    if (CWnd* pColumns = GetDlgItem(IDC_NEW_COLUMNS))
        pColumns->SetFocus();
    return FALSE;  // the focus is set
}

void CSplitCellDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_COLUMNS, m_nColumns);
    DDV_MinMaxInt(pDX, m_nColumns, 1, 5);
    DDX_Text(pDX, IDC_NEW_ROWS, m_nRows);
    DDV_MinMaxInt(pDX, m_nRows, 1, 5);
}
