// The operator dialog (template 481): operator list, password check with
// the process's failed-attempt lock, and the password change.
#include "OperatorLoginDlg.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "MxbaseGlobals.h"
#include "SystemLoginDlg.h"
#include "UiResource.h"

namespace {

// Logs an operator into the open year database or changes his password, with the gateway deciding
// whether a password matches. OnInitDialog fills the combo and lets Layout choose between the
// half-height login and a forced change; OnOK turns the result code of CheckOperator into a
// message, a closed dialog or another try. m_nChangeMode ties the parts together: it goes with the
// window's height and decides whether OK verifies the login password or runs ChangePassword.
constexpr int kPasswordChars = 10;
constexpr int kRightsChars = 255;
constexpr BYTE kMaxFailures = 3;

// Shared by the dialogs of the process, so reopening one does not reset the count. The fourth
// wrong password takes it from 3 to 4, above kMaxFailures; a right one before that sets it to 0.
BYTE g_byFailures = 0;

// The constructor of g_register runs during static initialisation, so the template is known before
// a dialog asks for IDD. ShrinkToUpperHalf depends on the positions: the login controls end at 56
// + 14 = 70 and the change group starts at 84, either side of half the height of 160.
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


// The connection of the open year database, whose Users the gateway checks.
CSQLDB* YearConnection()
{
    if (!g_lpszMqZwDBName)
        return nullptr;
    // The call takes a modifiable char pointer; the copy keeps the global name out of its reach.
    std::string name = g_lpszMqZwDBName;
    char* id = name.data();
    return g_pDB->GetSpecSQLDB(id);
}

// The year's operators from the gateway's pre-login list (no hash leaves
// it); the one whose row id is lRowId, when asked.
std::vector<MxLoginRow> YearOperators()
{
    std::vector<MxLoginRow> rows;
    MxLoginList(YearConnection(), LOGINLIST_YEAR, 0, rows);
    return rows;
}

// The result points into rows, so callers keep their list in a local while they use it.
const MxLoginRow* RowOf(const std::vector<MxLoginRow>& rows, LONG lRowId)
{
    for (const MxLoginRow& r : rows)
        if (r.lRowId == lRowId)
            return &r;
    return nullptr;
}

// A typed password of the year's operator, checked by the gateway, which
// logs the process in when it matches.
bool Verified(const MxLoginRow& row, const CString& typed)
{
    // Passes the user id lId, not the row id held by the combo; ChangePassword relies on this and
    // fills in lId alone.
    return MxLoginVerify(YearConnection(), 0, row.lId, typed.GetString()) == LOGIN_OK;
}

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

// MFC's DDV checks refer to the control exchanged last, so each must directly follow its own
// DDX_Text.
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
    // The list comes first, since Layout judges the operator selected in it. Returning FALSE
    // afterwards keeps the focus set above.
    FillOperatorList(g_lpszMqZwDBName);
    Layout();
    return FALSE;
}

void COperatorLoginDlg::FillOperatorList(const char* lpszDBName)
{
    if (!g_pDB->DBSelect(lpszDBName))
        return;
    const std::vector<MxLoginRow> rows = YearOperators();
    if (rows.empty())
        return;
    m_cbUser.ClearCombox(TRUE);
    for (const MxLoginRow& r : rows) {
        std::string name = r.sName.GetString();
        m_cbUser.AppendItem(name.data(), r.lRowId);
    }
    // A row id below 1 means no operator was preset, so the first one is selected.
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
        const std::vector<MxLoginRow> rows = YearOperators();
        if (const MxLoginRow* r = RowOf(rows, static_cast<LONG>(m_cbUser.GetItemData(sel))))
            emptySupervisor = r->bMaster && r->bEmptyPassword;
    }
    // The old password field stays empty and disabled, and ChangePassword verifies that empty
    // text. With the toggle disabled too, he cannot go back to the plain login.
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

// Keeps the larger half of an odd height: 301 becomes 151, growing makes 302, and later toggles
// stay between 151 and 302.
void COperatorLoginDlg::ShrinkToUpperHalf()
{
    CRect rc;
    GetWindowRect(&rc);
    MoveWindow(rc.left, rc.top, rc.Width(), rc.Height() - rc.Height() / 2);
}

// Doubles whatever height it finds, so it may only follow a shrink; OnView alternates the two
// through m_nChangeMode.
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
    // Reading first keeps a login password already typed, which the write back would otherwise
    // replace with the member's older text.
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
    g_pDB->DBSelect(g_lpszMqZwDBName);
    // Read anew, so an operator who has left the list since the dialog opened gets
    // CHECK_NO_OPERATOR.
    const std::vector<MxLoginRow> rows = YearOperators();
    const MxLoginRow* row = RowOf(rows, static_cast<LONG>(m_cbUser.GetItemData(sel)));
    if (!row)
        return CHECK_NO_OPERATOR;
    if (m_nChangeMode) {
        _UsersInfo user{};
        user.lId = row->lRowId;
        user.lUserId = row->lId;
        user.bMaster = row->bMaster ? 1 : 0;
        return ChangePassword(user);
    }
    if (Verified(*row, m_strPassword)) {
        g_byFailures = 0;
        return CHECK_OK;
    }
    // A BYTE wraps from 255 to 0, which would lift the lock. The lock test above already stops the
    // count at 4.
    if (g_byFailures < 0xFF)
        ++g_byFailures;
    return CHECK_WRONG_PASSWORD;
}

// A matching old password already logs the process in, so the unchanged case can answer CHECK_OK:
// an ordinary operator with an empty password who leaves all three fields blank gets in without a
// write. For a supervisor the first test refuses that.
int COperatorLoginDlg::ChangePassword(_UsersInfo& user)
{
    if (user.bMaster && m_strNew.IsEmpty()) {
        AfxMessageBox("财务主管密码不能为空！", MB_OK);
        return CHECK_SHOWN;
    }
    MxLoginRow row;
    row.lId = user.lUserId;
    if (!Verified(row, m_strOld))
        return CHECK_WRONG_OLD;
    if (m_strOld == m_strNew && m_strNew == m_strConfirm) {
        AfxMessageBox("新旧密码一致,不修改密码！\n", MB_OK | MB_ICONINFORMATION);
        return CHECK_OK;
    }
    if (m_strNew != m_strConfirm)
        return CHECK_CONFIRM_DIFFERS;
    // The gateway writes the new hash after checking the old password.
    if (MxLoginChangePassword(YearConnection(), user.lUserId, m_strOld.GetString(), m_strNew.GetString()) !=
        LOGIN_OK) {
        AfxMessageBox("新密码修改失败!", MB_OK | MB_ICONINFORMATION);
        return CHECK_SHOWN;
    }
    // A set without any rights row gets one granting everything, but only
    // for its supervisor: nobody else may grant himself every right.
    _UserAuthInfo** rows = nullptr;
    LONG count = 0;
    const int read = g_pDB->UserAuth_GetInfo(rows, count, nullptr);
    // Two outcomes count as no rights rows: the code -263 and a successful read of 0 rows. Other
    // codes leave this false, so a read that failed otherwise adds no row.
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
    // CHECK_SHOWN falls to the default, its message having been shown. Like the other refusals it
    // leaves the dialog open for another try; only the lock closes it.
    switch (CheckOperator()) {
    case CHECK_OK: {
        // The selection is valid here, as CheckOperator refuses a negative one. The caller reads
        // the row id from this member after DoModal.
        m_lUserRowId = m_cbUser.GetItemData(m_cbUser.GetCurSel());
        CString id;
        id.Format("%d", static_cast<int>(m_lUserRowId));
        ::WritePrivateProfileString("LogInfo", "UserId", id, MqSetLogFile());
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

// Leaves m_lUserRowId as it was, so the caller must go by the dialog's result.
void COperatorLoginDlg::OnCancel()
{
    UpdateData(FALSE);
    EndDialog(IDCANCEL);
}
