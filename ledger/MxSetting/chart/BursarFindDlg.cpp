// The find dialog: OK ends it only with a text; the text stays readable.
#include "BursarFindDlg.h"

#include "MxLibrary.h"
#include "MxOnce.h"
#include "UiResource.h"

namespace {

void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = CBursarFindDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 168;
    d.cy = 63;
    d.lpszCaption = "查找科目";
    d.items = {
        DlgLText("科目", IDC_STATIC, 10, 14, 24, 10),
        DlgEditText(CBursarFindDlg::IDC_FIND, 38, 12, 120, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 50, 40, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 108, 40, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

CBursarFindDlg::CBursarFindDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

void CBursarFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FIND, m_strFind);
}

void CBursarFindDlg::OnOK()
{
    UpdateData(TRUE);
    if (!m_strFind.IsEmpty())
        EndDialog(IDOK);
}
