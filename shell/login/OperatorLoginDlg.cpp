// The operator dialog (template 481): operator list, password check with
// the process's failed-attempt lock, and the password change.
#include "OperatorLoginDlg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

namespace {

constexpr int kPasswordChars = 10;
constexpr int kRightsChars = 255;
constexpr BYTE kMaxFailures = 3;

BYTE g_byFailures = 0;

const struct Register
{
    Register()
    {
        DLGTEMPLATEDATA t;
        t.nID = COperatorLoginDlg::IDD;
        t.lpszCaption = "操作员";
        t.cx = 190;
        t.cy = 160;
        const DWORD pw = ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP;
        t.items = {
            DlgLText("操作员", -1, 14, 14, 40, 10),
            DlgComboBox(IDC_OPLOGIN_USER, 56, 12, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("口 令", -1, 14, 34, 40, 10),
            DlgEditText(IDC_OPLOGIN_PASSWORD, 56, 32, 120, 13, pw),
            DlgPushButton("更改密码", IDC_OPLOGIN_VIEW, 14, 56, 50, 14, WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 72, 56, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 126, 56, 50, 14, WS_TABSTOP),
            DlgGroupBox("更改密码", -1, 8, 84, 174, 70),
            DlgLText("旧口令", -1, 14, 98, 40, 10),
            DlgEditText(IDC_OPLOGIN_OLD, 56, 96, 120, 13, pw),
            DlgLText("新口令", -1, 14, 116, 40, 10),
            DlgEditText(IDC_OPLOGIN_NEW, 56, 114, 120, 13, pw),
            DlgLText("确认口令", -1, 14, 134, 40, 10),
            DlgEditText(IDC_OPLOGIN_CONFIRM, 56, 132, 120, 13, pw),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    }
} g_register;

CString MqSetLog()
{
    return mx::JoinPath(g_lpszAppRootPath ? g_lpszAppRootPath : "", "MqSet.Log");
}

// A typed password against the stored hash; only the login library compares.
bool Matches(const char* stored, const CString& typed) { return MxCheckPassword(stored, typed) != FALSE; }

}  // namespace

BEGIN_MESSAGE_MAP(COperatorLoginDlg, CMxQueryDialog)
ON_BN_CLICKED(IDC_OPLOGIN_VIEW, OnView)
ON_EN_CHANGE(IDC_OPLOGIN_OLD, OnOldChange)
ON_CBN_SELCHANGE(IDC_OPLOGIN_USER, OnUserChange)
END_MESSAGE_MAP()

COperatorLoginDlg::COperatorLoginDlg(LONG lAccountId, BOOL bRelogin, CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_bRelogin(bRelogin), m_lAccountId(lAccountId)
{
}

COperatorLoginDlg::~COperatorLoginDlg() = default;

BYTE COperatorLoginDlg::FailedAttempts() { return g_byFailures; }
void COperatorLoginDlg::ResetFailedAttemptsForTest() { g_byFailures = 0; }

void COperatorLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OPLOGIN_USER, m_cbUser);
    DDX_Text(pDX, IDC_OPLOGIN_OLD, m_strOld);
    DDV_MaxChars(pDX, m_strOld, kPasswordChars);
    DDX_Text(pDX, IDC_OPLOGIN_NEW, m_strNew);
    DDV_MaxChars(pDX, m_strNew, kPasswordChars);
    DDX_Text(pDX, IDC_OPLOGIN_CONFIRM, m_strConfirm);
    DDV_MaxChars(pDX, m_strConfirm, kPasswordChars);
    DDX_Text(pDX, IDC_OPLOGIN_PASSWORD, m_strPassword);
    DDV_MaxChars(pDX, m_strPassword, kPasswordChars);
}

BOOL COperatorLoginDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    for (int id : {IDC_OPLOGIN_PASSWORD, IDC_OPLOGIN_OLD, IDC_OPLOGIN_NEW, IDC_OPLOGIN_CONFIRM})
        SendDlgItemMessage(id, EM_LIMITTEXT, kPasswordChars, 0);
    if (CWnd* w = GetDlgItem(IDC_OPLOGIN_PASSWORD))
        w->SetFocus();
    if (!g_lpszMqZwDBName) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    FillOperatorList(g_lpszMqZwDBName);
    Layout();
    return FALSE;
}

void COperatorLoginDlg::FillOperatorList(const char* lpszDBName)
{
    _UsersInfo** rows = nullptr;
    LONG count = 0;
    if (!g_pDB->DBSelect(lpszDBName) || g_pDB->Users_GetInfo(rows, count, nullptr) != 0 || !rows) {
        g_pDB->Users_ReleaseAllBuffer();
        return;
    }
    m_cbUser.ClearCombox(TRUE);
    for (LONG i = 0; i < count; ++i)
        m_cbUser.AppendItem(rows[i]->sUserName, rows[i]->lId);
    g_pDB->Users_ReleaseAllBuffer();
    const int sel = m_lUserRowId < 1 ? 0 : m_cbUser.FindMatchItem(m_lUserRowId);
    m_cbUser.SetCurSel(sel);
    SetWindowText("操作员--口令");
}

// A supervisor without a password must choose one first: the change half
// opens at once; everyone else sees the upper half only.
void COperatorLoginDlg::Layout()
{
    const int sel = m_cbUser.GetCurSel();
    bool emptySupervisor = false;
    if (sel >= 0) {
        _UsersInfo* user = nullptr;
        g_pDB->DBSelect(g_lpszMqZwDBName);
        if (g_pDB->Users_GetInfo(user, m_cbUser.GetItemData(sel)) == 0 && user)
            emptySupervisor = user->bMaster && Matches(user->sPassWord, "");
        g_pDB->Users_ReleaseAllBuffer();
    }
    if (emptySupervisor) {
        m_nChangeMode = 1;
        for (int id : {IDC_OPLOGIN_VIEW, IDC_OPLOGIN_PASSWORD, IDC_OPLOGIN_OLD})
            if (CWnd* w = GetDlgItem(id))
                w->EnableWindow(FALSE);
        SetWindowText("更改操作员密码");
        CenterWindow();
        return;
    }
    ShrinkToUpperHalf();
    CenterWindow();
}

void COperatorLoginDlg::ShrinkToUpperHalf()
{
    CRect rc;
    GetWindowRect(&rc);
    MoveWindow(rc.left, rc.top, rc.Width(), rc.Height() - rc.Height() / 2);
}

void COperatorLoginDlg::GrowToFullHeight()
{
    CRect rc;
    GetWindowRect(&rc);
    MoveWindow(rc.left, rc.top, rc.Width(), rc.Height() * 2);
}

void COperatorLoginDlg::OnView()
{
    if (m_nChangeMode)
        ShrinkToUpperHalf();
    else
        GrowToFullHeight();
    m_nChangeMode = !m_nChangeMode;
    UpdateData(TRUE);
    m_strOld.Empty();
    m_strNew.Empty();
    m_strConfirm.Empty();
    UpdateData(FALSE);
}

// Refreshing the controls sets the field's text again, which notifies a
// change again: the refresh does not run inside itself.
void COperatorLoginDlg::OnOldChange()
{
    if (m_bRefreshing)
        return;
    m_bRefreshing = TRUE;
    UpdateData(TRUE);
    UpdateData(FALSE);
    m_bRefreshing = FALSE;
}

void COperatorLoginDlg::OnUserChange() { SetWindowText("操作员--口令"); }

int COperatorLoginDlg::CheckOperator()
{
    UpdateData(TRUE);
    // The lock is tested before the password: after four wrong ones even the
    // right one is refused for the rest of the process.
    if (g_byFailures > kMaxFailures)
        return CHECK_LOCKED;
    const int sel = m_cbUser.GetCurSel();
    if (sel < 0)
        return CHECK_NO_OPERATOR;
    _UsersInfo* user = nullptr;
    g_pDB->DBSelect(g_lpszMqZwDBName);
    if (g_pDB->Users_GetInfo(user, m_cbUser.GetItemData(sel)) != 0 || !user) {
        g_pDB->Users_ReleaseAllBuffer();
        return CHECK_NO_OPERATOR;
    }
    int rc;
    if (m_nChangeMode) {
        _UsersInfo copy = *user;
        rc = ChangePassword(copy);
    } else if (Matches(user->sPassWord, m_strPassword)) {
        g_byFailures = 0;
        rc = CHECK_OK;
    } else {
        if (g_byFailures < 0xFF)
            ++g_byFailures;
        rc = CHECK_WRONG_PASSWORD;
    }
    g_pDB->Users_ReleaseAllBuffer();
    return rc;
}

int COperatorLoginDlg::ChangePassword(_UsersInfo& user)
{
    if (user.bMaster && m_strNew.IsEmpty()) {
        AfxMessageBox("财务主管密码不能为空！", MB_OK);
        return CHECK_SHOWN;
    }
    if (!Matches(user.sPassWord, m_strOld))
        return CHECK_WRONG_OLD;
    if (m_strOld == m_strNew && m_strNew == m_strConfirm) {
        AfxMessageBox("新旧密码一致,不修改密码！\n", MB_OK | MB_ICONINFORMATION);
        return CHECK_OK;
    }
    if (m_strNew != m_strConfirm)
        return CHECK_CONFIRM_DIFFERS;
    const CString hash = MxHashPassword(m_strNew);
    if (hash.IsEmpty() || static_cast<std::size_t>(hash.GetLength()) >= sizeof user.sPassWord) {
        AfxMessageBox("新密码修改失败!", MB_OK | MB_ICONINFORMATION);
        return CHECK_SHOWN;
    }
    std::memcpy(user.sPassWord, hash.GetString(), static_cast<std::size_t>(hash.GetLength()) + 1);
    if (g_pDB->Users_Edit(&user) != 0) {
        AfxMessageBox("新密码修改失败!", MB_OK | MB_ICONINFORMATION);
        return CHECK_SHOWN;
    }
    // A set without any rights row gets one granting everything, but only
    // for its supervisor: nobody else may grant himself every right.
    _UserAuthInfo** rows = nullptr;
    LONG count = 0;
    const int read = g_pDB->UserAuth_GetInfo(rows, count, nullptr);
    const bool none = read == -263 || (read == 0 && count < 1);
    g_pDB->UserAuth_ReleaseAllBuffer();
    if (none && user.bMaster) {
        _UserAuthInfo auth{};
        auth.lUserId = user.lUserId;
        std::memset(auth.sAuthId, 'Y', kRightsChars);
        LONG id = 0;
        g_pDB->UserAuth_AddNew(&auth, id);
    }
    AfxMessageBox("新密码修改成功!", MB_OK | MB_ICONINFORMATION);
    return CHECK_OK;
}

void COperatorLoginDlg::OnOK()
{
    switch (CheckOperator()) {
    case CHECK_OK: {
        m_lUserRowId = m_cbUser.GetItemData(m_cbUser.GetCurSel());
        CString id;
        id.Format("%d", static_cast<int>(m_lUserRowId));
        ::WritePrivateProfileString("LogInfo", "UserId", id, MqSetLog());
        EndDialog(IDOK);
        break;
    }
    case CHECK_NO_OPERATOR: AfxMessageBox("请选择登录操作员", MB_OK); break;
    case CHECK_WRONG_PASSWORD: AfxMessageBox("密码输入错误！请重新输入！", MB_OK); break;
    case CHECK_LOCKED:
        AfxMessageBox("密码无效！您不能以该操作员登录！", MB_OK);
        EndDialog(IDCANCEL);
        break;
    case CHECK_WRONG_OLD: AfxMessageBox("提供的旧密码不正确!", MB_OK); break;
    case CHECK_CONFIRM_DIFFERS: AfxMessageBox("新密码与确认密码不相同!", MB_OK); break;
    default: break;
    }
}

void COperatorLoginDlg::OnCancel()
{
    UpdateData(FALSE);
    EndDialog(IDCANCEL);
}
