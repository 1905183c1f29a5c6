// The new-form dialog: two integer edits; text that is no integer keeps the
// dialog open with the framework's message.
#include "NewTableDlg.h"

#include "DesignResourcesInt.h"
#include "FormDesignRes.h"

IMPLEMENT_DYNAMIC(CNewTableDlg, CDialog)

CNewTableDlg::CNewTableDlg(CWnd* pParent) : CDialog(IDD_NEW_TABLE, pParent)
{
    m_lpDialogTemplate = mxform::DesignTemplate(IDD_NEW_TABLE);
}

void CNewTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_COLUMNS, m_nColumns);
    DDX_Text(pDX, IDC_NEW_ROWS, m_nRows);
}
