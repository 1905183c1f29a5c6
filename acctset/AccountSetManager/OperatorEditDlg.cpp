// The operator dialog: template 135, the checks and the save, the moves.
#include "OperatorEditDlg.h"

#include "AsmResource.h"
#include "ManagerDb.h"
#include "MxFormat.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OperatorStore.h"
#include "UiResource.h"
#include "UserManagementDlg.h"

namespace {

void RegisterTemplate()
{
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_OPERATOR_EDIT;
        d.dwStyle |= DS_CENTER;
        d.cx = 220;
        d.cy = 132;
        d.lpszCaption = "增加人员";
        d.items = {
            DlgLText("操作员ID", IDC_STATIC, 12, 34, 50, 10),
            DlgEditText(IDC_OP_ID, 66, 32, 90, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER),
            DlgLText("操作员姓名", IDC_STATIC, 12, 52, 50, 10),
            DlgEditText(IDC_OP_NAME, 66, 50, 90, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER),
            DlgLText("登录密码", IDC_STATIC, 12, 70, 50, 10),
            DlgEditText(IDC_OP_PASSWORD, 66, 68, 90, 12, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP | WS_BORDER),
            DlgLText("校验密码", IDC_STATIC, 12, 88, 50, 10),
            DlgEditText(IDC_OP_CHECK, 66, 86, 90, 12, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP | WS_BORDER),
            DlgDefPushButton("确认", IDOK, 164, 32, 48, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 164, 50, 48, 14, WS_TABSTOP),
            DlgPushButton("<<", IDC_OP_FIRST, 12, 110, 30, 14, WS_TABSTOP),
            DlgPushButton("<", IDC_OP_PREV, 46, 110, 30, 14, WS_TABSTOP),
            DlgPushButton(">", IDC_OP_NEXT, 80, 110, 30, 14, WS_TABSTOP),
            DlgPushButton(">>", IDC_OP_LAST, 114, 110, 30, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

// A width the database reported as a limit of a kind-1 box.
void Limit(CLimitEdit& box, int width)
{
    box.SetKind(1);
    box.SetMax(static_cast<unsigned int>(width));
}

}  // namespace

COperatorEditDlg::COperatorEditDlg(BOOL bAdd, CUserManagementDlg* pOwner)
    : CMxQueryDialog(IDD, pOwner), m_bAdd(bAdd), m_pOwner(pOwner)
{
    RegisterTemplate();
}

void COperatorEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OP_ID, m_id);
    DDX_Control(pDX, IDC_OP_NAME, m_name);
    DDX_Control(pDX, IDC_OP_PASSWORD, m_password);
    DDX_Control(pDX, IDC_OP_CHECK, m_check);
    DDX_Text(pDX, IDC_OP_ID, m_strId);
    DDX_Text(pDX, IDC_OP_NAME, m_strName);
    DDX_Text(pDX, IDC_OP_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_OP_CHECK, m_strCheck);
}

BOOL COperatorEditDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    Limit(m_id, GetUserIdWidth());
    Limit(m_name, GetUserNameWidth());
    Limit(m_password, GetPasswordWidth());
    Limit(m_check, GetPasswordWidth());
    if (m_bAdd)
        SetWindowText("增加操作员");
    else
        LoadRow(m_pOwner->m_grid.GetCurrentRow());
    return TRUE;
}

// Shows the owner's row in edit mode; the password boxes start empty.
void COperatorEditDlg::LoadRow(LONG lRow)
{
    m_bAdd = FALSE;
    SetWindowText("更新操作员信息");
    CMxGrid& grid = m_pOwner->m_grid;
    grid.SetFocusToCell(lRow, 0);
    CMqCwRows rows;
    if (asmgr::Query(mx::Format("SELECT sUserID, sUserName FROM Users WHERE lUserId=%d", static_cast<int>(grid.GetRowData(lRow))),
                     rows) &&
        !rows.empty() && rows[0].size() >= 2) {
        m_strId = rows[0][0].c_str();
        m_strName = rows[0][1].c_str();
    }
    m_strPassword.Empty();
    m_strCheck.Empty();
    UpdateData(FALSE);
}

bool COperatorEditDlg::SaveOperator()
{
    UpdateData(TRUE);
    CString name = m_strName;
    name.Trim(' ');
    const char* refusal = nullptr;
    if (name.IsEmpty())
        refusal = "姓名中包含无效空格或为空！";
    else if (m_strPassword.IsEmpty())
        refusal = "密码不能为空！";
    else if (m_strPassword != m_strCheck)
        refusal = "登录密码和校验密码不同，请重新输入确认。\n\n请注意大小写的区分。";
    if (refusal) {
        MessageBox(refusal, nullptr, MB_OK | MB_ICONERROR);
        return false;
    }
    asmgr::COperatorInput in;
    in.bAdd = m_bAdd != FALSE;
    CMxGrid& grid = m_pOwner->m_grid;
    if (!in.bAdd)
        in.lUserId = grid.GetRowData(grid.GetCurrentRow());
    in.sUserId = m_strId;
    in.sUserName = name;
    in.sPassword = m_strPassword;
    CString error;
    const asmgr::EOperatorRc rc = asmgr::SaveOperator(asmgr::LogonUserId(), in, m_lNewUserId, &error);
    if (rc != asmgr::EOperatorRc::Ok) {
        MessageBox(asmgr::OperatorMessage(rc), nullptr, MB_OK | MB_ICONERROR);
        return false;
    }
    m_pOwner->LoadOperators(true);
    return true;
}

void COperatorEditDlg::MoveTo(UINT nButton)
{
    CMxGrid& grid = m_pOwner->m_grid;
    const LONG current = grid.GetCurrentRow();
    const bool back = nButton == IDC_OP_FIRST || nButton == IDC_OP_PREV;
    if ((back && current <= 0) || (!back && grid.GetRowCount() <= current + 1))
        return;
    if (!SaveOperator())
        return;
    LONG target = 0;
    switch (nButton) {
    case IDC_OP_PREV: target = current - 1; break;
    case IDC_OP_NEXT: target = current + 1; break;
    case IDC_OP_LAST: target = grid.GetRowCount() - 1; break;
    default: break;
    }
    LoadRow(target);
}

void COperatorEditDlg::OnOK()
{
    if (SaveOperator())
        EndDialog(IDOK);
}

BOOL COperatorEditDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id >= IDC_OP_FIRST && id <= IDC_OP_LAST) {
        MoveTo(id);
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}
