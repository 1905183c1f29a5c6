// The administrator login: template 145, the operators offered, the check
// of the password and its change.
#include "ManageLoginDlg.h"

#include <algorithm>

#include "AsmResource.h"
#include "ManagerDb.h"
#include "MxERPLogin.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// Each CManageLoginDlg constructor calls this, but the lambda behind the static runs on the first
// call only, so the template is added once per process. It has to exist before the window is
// created, because OnInitDialog and DoDataExchange look up the controls by the ids given here.
void RegisterTemplate()
{
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_MANAGE_LOGIN;
        d.dwStyle |= DS_CENTER;
        d.cx = 210;
        d.cy = 130;
        d.lpszCaption = "系统管理口令";
        // The combo box has no CBS_SORT, so the operators stay in the order they are added. The
        // etched line parts the login controls from the new-password controls; ApplyChangeBox cuts
        // the window at it, so a control that must show in the compact window has to end above it.
        d.items = {
            DlgLText("用户(&U)", IDC_STATIC, 10, 12, 40, 10),
            DlgComboBox(IDC_LOGIN_USER, 54, 10, 96, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("口令(&P)", IDC_STATIC, 10, 30, 40, 10),
            DlgEditText(IDC_LOGIN_PASSWORD, 54, 28, 96, 12, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP | WS_BORDER),
            DlgCheckBox("(&X)修改原口令", IDC_LOGIN_CHANGE, 54, 46, 90, 10, WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 156, 10, 46, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 156, 28, 46, 14, WS_TABSTOP),
            DlgPushButton("帮助", ID_HELP_CMD, 156, 46, 46, 14, WS_TABSTOP),
            DlgControl("", IDC_LOGIN_LINE, "STATIC", SS_ETCHEDHORZ | WS_VISIBLE, 6, 64, 198, 1),
            DlgLText("新口令(&N)", IDC_STATIC, 10, 76, 44, 10),
            DlgEditText(IDC_LOGIN_NEW, 54, 74, 96, 12, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP | WS_BORDER),
            DlgLText("确认(&V)", IDC_STATIC, 10, 94, 44, 10),
            DlgEditText(IDC_LOGIN_VERIFY, 54, 92, 96, 12, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP | WS_BORDER),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

}  // namespace

CManageLoginDlg::CManageLoginDlg() : CDialog(IDD, nullptr) { RegisterTemplate(); }

void CManageLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOGIN_USER, m_user);
    DDX_Control(pDX, IDC_LOGIN_PASSWORD, m_password);
    DDX_Control(pDX, IDC_LOGIN_NEW, m_new);
    DDX_Control(pDX, IDC_LOGIN_VERIFY, m_verify);
    DDX_Check(pDX, IDC_LOGIN_CHANGE, m_bChange);
}

// The order matters: the full size is taken before ApplyChangeBox can shrink the window, and the
// list is filled before its first entry is selected. If the operators cannot be read, the dialog
// ends as cancelled, as there is nobody to log in.
BOOL CManageLoginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(MxGetVerName() + "系统管理登录");
    GetWindowRect(&m_rcFull);
    if (!asmgr::CManagerLogin::Entries(m_entries)) {
        MessageBox("数据库读取错误！", nullptr, MB_OK);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    for (const asmgr::CLoginEntry& e : m_entries) {
        const int i = m_user.AddString(e.sText);
        // The id goes through LONG_PTR so that Admin's -1 is sign-extended to pointer width; OnOK
        // casts back the same way and gets -1 again.
        m_user.SetItemData(i, static_cast<DWORD_PTR>(static_cast<LONG_PTR>(e.lUserId)));
    }
    // Entries puts Admin first, so Admin is preselected.
    m_user.SetCurSel(0);
    ApplyChangeBox();
    const int width = GetPasswordWidth();
    // The three boxes share one length limit, so a new password accepted here can also be typed in
    // full at the next login.
    for (CLimitEdit* box : {&m_password, &m_new, &m_verify}) {
        box->SetKind(1);
        box->SetMax(static_cast<unsigned int>(width));
    }
    return TRUE;
}

void CManageLoginDlg::ApplyChangeBox()
{
    // While the change is forced, clearing the box has no effect: the flag sets m_bChange again
    // and the next call ticks the box.
    if (m_bMustChange)
        m_bChange = TRUE;
    CheckDlgButton(IDC_LOGIN_CHANGE, m_bChange ? BST_CHECKED : BST_UNCHECKED);
    CRect now;
    GetWindowRect(&now);
    if (m_bChange) {
        MoveWindow(now.left, now.top, m_rcFull.Width(), m_rcFull.Height());
        return;
    }
    // The compact window ends below the lowest control above the line (帮助)
    // with a margin, before the line, its frame added: cut at a height measured from the
    // window's top, the frame's bottom border hid half of 帮助.
    CRect line, client;
    if (CWnd* w = GetDlgItem(IDC_LOGIN_LINE))
        w->GetWindowRect(&line);
    ScreenToClient(&line);
    GetClientRect(&client);
    LONG lowest = 0;
    // Walks the direct children and keeps the lowest bottom edge that is not below the line. The
    // line itself and the new-password controls end lower and are passed over.
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        CRect r;
        c->GetWindowRect(&r);
        ScreenToClient(&r);
        if (r.bottom <= line.top)
            lowest = std::max(lowest, static_cast<LONG>(r.bottom));
    }
    const int frame = now.Height() - client.Height();
    // For example, with 帮助 ending at pixel 98 and the line at 104, min(98 + 7, 104) gives a client
    // height of 104, to which the frame is added.
    MoveWindow(now.left, now.top, now.Width(), static_cast<int>(std::min(lowest + 7, static_cast<LONG>(line.top))) + frame);
}

bool CManageLoginDlg::ChangeAsked(LONG lUserId, const CString& typed)
{
    CString fresh, verify;
    m_new.GetWindowText(fresh);
    m_verify.GetWindowText(verify);
    if (m_bMustChange && fresh.IsEmpty()) {
        MessageBox("系统管理员的口令不能为空，请输入新口令！", nullptr, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (fresh != verify) {
        MessageBox("新口令不能验证通过！", nullptr, MB_OK);
        // A failed optional change still lets the login go on with the old password; a forced one
        // keeps the dialog open. The same holds when ChangePassword fails below.
        return !m_bMustChange;
    }
    if (!asmgr::CManagerLogin::ChangePassword(lUserId, typed, fresh)) {
        MessageBox("口令修改不成功，原因未知，请和软件商联系！", nullptr, MB_OK);
        return !m_bMustChange;
    }
    return true;
}

void CManageLoginDlg::OnOK()
{
    UpdateData(TRUE);
    const int sel = m_user.GetCurSel();
    if (sel < 0)
        return;
    const LONG id = static_cast<LONG>(static_cast<LONG_PTR>(m_user.GetItemData(sel)));
    CString typed;
    m_password.GetWindowText(typed);
    // Match also stands for the gateway's answer that only a change of password is served, so a
    // match alone does not yet finish the login.
    switch (asmgr::CManagerLogin::Check(id, typed)) {
    case asmgr::ECheck::Mismatch: MessageBox("口令不正确！", nullptr, MB_OK); return;
    case asmgr::ECheck::Refused: MessageBox("该操作员已停用或不是帐套主管，不能登录！", nullptr, MB_OK); return;
    case asmgr::ECheck::Failed: MessageBox("数据库读取错误！", nullptr, MB_OK); return;
    case asmgr::ECheck::Match: break;
    default: return;
    }
    // Admin's built-in empty password opens nothing but its change.
    if (id == -1 && typed.IsEmpty() && !m_bMustChange) {
        // The flag is set before ApplyChangeBox, which ticks the box and opens the lower part
        // because of it. On the next OK the flag is already set, so this block is passed over and
        // ChangeAsked runs with the empty text as the old password.
        m_bMustChange = true;
        ApplyChangeBox();
        MessageBox("系统管理员的口令为空，请先设置新口令！", nullptr, MB_OK | MB_ICONINFORMATION);
        m_new.SetFocus();
        return;
    }
    if (m_bChange && !ChangeAsked(id, typed))
        return;
    // Stored only after the check and any change asked for have gone through. ManagedSets reads it
    // to choose the account sets: all for Admin's -1, else those the operator supervises.
    asmgr::LogonUserId() = id;
    EndDialog(IDOK);
}

BOOL CManageLoginDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_LOGIN_CHANGE && HIWORD(wParam) == BN_CLICKED) {
        m_bChange = IsDlgButtonChecked(IDC_LOGIN_CHANGE) == BST_CHECKED;
        ApplyChangeBox();
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_LOGIN_USER && HIWORD(wParam) == CBN_SELCHANGE && m_bMustChange) {
        // Another operator chosen: Admin's forced change no longer applies.
        m_bMustChange = false;
    }
    return CDialog::OnCommand(wParam, lParam);
}
