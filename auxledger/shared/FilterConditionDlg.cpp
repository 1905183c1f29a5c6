// The filter condition dialog: its template in code, the radio column taken
// at each click, the radios greyed while 取消过滤 is checked.
#include "FilterConditionDlg.h"

#include "Dialog.h"
#include "MxLibrary.h"
#include "MxOnce.h"
#include "UiResource.h"

// Lets the user pick one amount column, or no filter at all, and leaves the answer in two public
// members. The constructor registers the template, OnInitDialog shows the members on the controls,
// and OnCommand writes each click back to them. The ids are not consecutive, so a column is found
// by its place in this array.
const UINT CFilterConditionDlg::kRadios[4] = {8342, 8343, 8048, 8049};

namespace {

void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = CFilterConditionDlg::IDD;
    d.cx = 125, d.cy = 137;
    d.lpszCaption = "过滤条件";
    d.items = {
        DlgGroupBox("过滤方式", -1, 15, 12, 70, 98),
        DlgAutoRadio("期初", 8342, 35, 26, 32, 10, WS_GROUP),
        DlgAutoRadio("借方", 8343, 35, 48, 32, 10),
        DlgAutoRadio("贷方", 8048, 35, 70, 32, 10),
        DlgAutoRadio("期末", 8049, 35, 92, 32, 10),
        DlgCheckBox("取消过滤", CFilterConditionDlg::IDC_CANCEL_FILTER, 25, 117, 48, 10),
        DlgDefPushButton("确定", IDOK, 90, 20, 28, 14),
        DlgPushButton("取消", IDCANCEL, 90, 39, 28, 14),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

// The template is registered in the body, after the base has taken IDD and before a caller can
// open the dialog.
CFilterConditionDlg::CFilterConditionDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

BOOL CFilterConditionDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    CheckDlgButton(static_cast<int>(kRadios[m_nColumn >= 0 && m_nColumn < 4 ? m_nColumn : 0]), BST_CHECKED);
    CheckDlgButton(IDC_CANCEL_FILTER, m_bCancelFilter ? BST_CHECKED : BST_UNCHECKED);
    // CheckDlgButton sends no BN_CLICKED, so the radios have to be greyed here for a dialog opened
    // with the filter cancelled.
    EnableRadios();
    return TRUE;
}

void CFilterConditionDlg::EnableRadios()
{
    const bool off = IsDlgButtonChecked(IDC_CANCEL_FILTER) == BST_CHECKED;
    m_bCancelFilter = off ? 1 : 0;
    for (UINT id : kRadios)
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->EnableWindow(!off);
}

BOOL CFilterConditionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const UINT id = LOWORD(wParam);
        for (int i = 0; i < 4; ++i)
            if (id == kRadios[i])
                m_nColumn = i;
        // The auto check box has already toggled when its click arrives, so EnableRadios reads the
        // new state. m_nColumn stays as it was and counts again once the box is unchecked.
        if (id == IDC_CANCEL_FILTER)
            EnableRadios();
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CFilterConditionDlg::OnOK()
{
    m_bCancelFilter = IsDlgButtonChecked(IDC_CANCEL_FILTER) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}
