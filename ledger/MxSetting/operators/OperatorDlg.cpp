// The operator dialog: its template, OK enabled once the name or the
// password differs from what the dialog opened with, and the check that
// password and confirmation agree. A used operator's name is read-only.
#include "OperatorDlg.h"

#include "Controls.h"
#include "DivideWRights.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxOnce.h"
#include "UiResource.h"

namespace {

// Runs from the constructor. The caption and labels are stored with the template, while the edit
// fields' limits and contents are set later in OnInitDialog.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = COperatorDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 190;
    d.cy = 100;
    d.lpszCaption = "操作员";
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    d.items = {
        DlgLText("操作员姓名", IDC_STATIC, 10, 12, 50, 10),
        DlgEditText(COperatorDlg::IDC_NAME, 66, 10, 110, 13, edit),
        DlgLText("操作员口令", IDC_STATIC, 10, 32, 50, 10),
        DlgEditText(COperatorDlg::IDC_PASSWORD, 66, 30, 110, 13, edit | ES_PASSWORD),
        DlgLText("确认口令", IDC_STATIC, 10, 52, 50, 10),
        DlgEditText(COperatorDlg::IDC_CONFIRM, 66, 50, 110, 13, edit | ES_PASSWORD),
        DlgDefPushButton("确 认", IDOK, 66, 76, 50, 14, WS_TABSTOP),
        DlgPushButton("放 弃", IDCANCEL, 126, 76, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

// The base takes just the number IDD, before the body registers the template, so the template has
// to be in place by the time the dialog is created, not when the base is built.
COperatorDlg::COperatorDlg(LONG lUserId, CWnd* pParent) : CMxQueryDialog(IDD, pParent), m_lUserId(lUserId)
{
    RegisterTemplate();
}

BOOL COperatorDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    static_cast<CEdit*>(GetDlgItem(IDC_NAME))->SetLimitText(8);
    static_cast<CEdit*>(GetDlgItem(IDC_PASSWORD))->SetLimitText(10);
    static_cast<CEdit*>(GetDlgItem(IDC_CONFIRM))->SetLimitText(10);
    // Taken before the name field is filled: filling it can send EN_CHANGE, and UpdateOk then
    // compares the field with this value.
    m_strInitName = m_strName;
    // The stored password is a hash: the fields open empty, and an empty
    // field keeps it.
    m_strPassWord.Empty();
    m_strConfirm.Empty();
    m_bPasswordTyped = FALSE;
    SetDlgItemText(IDC_NAME, m_strName);
    // An id of 0 or less skips the voucher query. For a used operator OK can still be enabled by
    // typing a password.
    if (m_lUserId > 0 && mx::setting::OperatorUsed(m_lUserId))
        static_cast<CEdit*>(GetDlgItem(IDC_NAME))->SetReadOnly(TRUE);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

// Compares with the opening state, not with the last keystroke: opened with "abc", typing "abcd"
// enables OK and going back to "abc" disables it again, unless a password is typed. An emptied
// name disables it in either case.
void COperatorDlg::UpdateOk()
{
    CString name, password;
    GetDlgItemText(IDC_NAME, name);
    GetDlgItemText(IDC_PASSWORD, password);
    const bool changed = name != m_strInitName || !password.IsEmpty();
    GetDlgItem(IDOK)->EnableWindow(!name.IsEmpty() && changed);
}

// The confirmation field is left out because it has no say in whether OK is enabled; OnOK compares
// it.
BOOL COperatorDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == EN_CHANGE && (id == IDC_NAME || id == IDC_PASSWORD)) {
        UpdateOk();
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void COperatorDlg::OnOK()
{
    CString name, password, confirm;
    GetDlgItemText(IDC_NAME, name);
    GetDlgItemText(IDC_PASSWORD, password);
    GetDlgItemText(IDC_CONFIRM, confirm);
    // Two empty fields agree and pass, which is how a change of name alone gets through. On a
    // mismatch the members stay untouched and the dialog stays open.
    if (password != confirm) {
        MessageBox("操作员口令和确认口令不匹配!", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Only the name is trimmed; spaces in a password count as typed.
    name.TrimLeft();
    name.TrimRight();
    m_strName = name;
    m_strPassWord = password;
    m_strConfirm = confirm;
    m_bPasswordTyped = !password.IsEmpty();
    EndDialog(IDOK);
}
