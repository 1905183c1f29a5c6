// The login dialog and MxDlgLogin: lists of account sets and their active
// operators from the gateway's pre-login lists, the business date, and the
// gateway's check of the typed password, which logs the process in.
#include "LoginDlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "DateButtonFaces.h"
#include "LoginDateDlg.h"
#include "LoginResources.h"
#include "MqCwDB.h"
#include "MxClock.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxProcess.h"
#include "UiResource.h"

using namespace mxlogin;

namespace {

// The computer name (at most 15 bytes), a blank and the tick count.
CString NewMachineTag()
{
    char name[16] = {};
    DWORD size = sizeof name;
    if (!GetComputerName(name, &size))
        name[0] = 0;
    name[sizeof name - 1] = 0;
    CString tag;
    tag.Format("%s 0x%0X", name, static_cast<unsigned>(GetTickCount()));
    return tag;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLoginDlg, CDialog)
ON_CBN_SELCHANGE(1002, OnSelChangeAccount)
ON_BN_CLICKED(1007, OnDateButton)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CLoginDlg::CLoginDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CLoginDlg::~CLoginDlg()
{
    CloseSettings();
    WipePassword();
}

void CLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOGIN_USER, m_cbUser);
    DDX_Control(pDX, IDC_LOGIN_DATEBTN, m_btnDate);
    DDX_Text(pDX, IDC_LOGIN_PASSWORD, m_strPassword);
    DDX_Control(pDX, IDC_LOGIN_ACCOUNT, m_cbAccount);
}

BOOL CLoginDlg::OnInitDialog()
{
    m_pDB = new CMqCwDB;
    if (!m_pDB->DBNetOpen(m_pSetInfo, GetMqzwSetName().GetString(), GetProductKey().GetString())) {
        AfxMessageBox("打开数据设置库错误!", MB_OK);
        delete m_pDB;
        m_pDB = nullptr;
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_nSetNo = m_pSetInfo->nNo;
    CDialog::OnInitDialog();
    if (m_icon.Attach(mx::ui::LoadBitmapResource(LoginModule(), IDI_LOGIN)))
        static_cast<CStatic*>(GetDlgItem(IDC_LOGIN_ICON))->SetBitmap(static_cast<HBITMAP>(m_icon.GetSafeHandle()));
    SetWindowText(MxGetVerName() + "登录");
    FillAccounts();
    m_info.dtLoginTime = COleDateTime::GetCurrentTime().m_dt;
    ShowLoginDate();
    return TRUE;
}

// The account sets and their active operators come from the gateway's
// pre-login lists: the settings database serves nothing else before a login.
void CLoginDlg::FillAccounts()
{
    std::vector<MxLoginRow> sets;
    MxLoginList(m_pSetInfo ? m_pSetInfo->lpDB : nullptr, LOGINLIST_SETS, 0, sets);
    if (sets.empty())
        return;
    std::sort(sets.begin(), sets.end(), [](const MxLoginRow& a, const MxLoginRow& b) { return a.lId < b.lId; });
    for (const MxLoginRow& row : sets) {
        CString entry;
        entry.Format("%s(%s)", row.sCode.GetString(), row.sName.GetString());
        const int at = m_cbAccount.AddString(entry.GetString());
        m_cbAccount.SetItemData(at, static_cast<DWORD_PTR>(row.lId));
    }
    m_cbAccount.SetCurSel(0);
    OnSelChangeAccount();
}

void CLoginDlg::OnSelChangeAccount()
{
    m_cbUser.ResetContent();
    const int sel = m_cbAccount.GetCurSel();
    if (sel < 0 || !m_pDB)
        return;
    const LONG account = static_cast<LONG>(m_cbAccount.GetItemData(sel));
    std::vector<MxLoginRow> users;
    MxLoginList(m_pSetInfo->lpDB, LOGINLIST_OPERATORS, account, users);
    if (users.empty())
        return;
    std::sort(users.begin(), users.end(), [](const MxLoginRow& a, const MxLoginRow& b) { return a.lId < b.lId; });
    for (const MxLoginRow& row : users) {
        const int at = m_cbUser.AddString(row.sName.GetString());
        m_cbUser.SetItemData(at, static_cast<DWORD_PTR>(row.lId));
    }
    m_cbUser.SetCurSel(0);
    m_info.lAccountId = account;
}

void CLoginDlg::ShowLoginDate()
{
    SetDlgItemText(IDC_LOGIN_DATE, COleDateTime(m_info.dtLoginTime).Format("%Y-%m-%d").GetString());
}

// The picker starts from the record's date, not from what was typed, and
// its date replaces the field's text whether it ended with OK or not.
void CLoginDlg::OnDateButton()
{
    CLoginDateDlg dlg(COleDateTime(m_info.dtLoginTime), nullptr);
    dlg.DoModal();
    m_info.dtLoginTime = dlg.m_date.m_dt;
    ShowLoginDate();
}

void CLoginDlg::OnOK()
{
    UpdateData(TRUE);
    const int sel = m_cbUser.GetCurSel();
    if (sel < 0 || !m_pDB)
        return;
    const LONG user = static_cast<LONG>(m_cbUser.GetItemData(sel));
    // The gateway checks the password against the operator's hash and, when
    // it matches, gives this process its login ticket.
    const int checked = MxLoginVerify(m_pSetInfo->lpDB, m_info.lAccountId, user, m_strPassword.GetString());
    WipePassword();
    // An operator gone meanwhile, or no answer: nothing happens.
    if (checked == LOGIN_E_DB || checked == LOGIN_E_NOUSER)
        return;
    if (checked != LOGIN_OK) {
        AfxMessageBox("密码不正确，请重新输入!", MB_OK);
        return;
    }
    CString text;
    GetDlgItemText(IDC_LOGIN_DATE, text);
    COleDateTime date;
    if (!date.ParseDateTime(text.GetString()) || date.GetStatus() != COleDateTime::valid) {
        AfxMessageBox("日期非法，请重新输入!", MB_OK);
        return;
    }
    m_info.lUserId = user;
    m_info.dtLoginTime = date.m_dt;
    CloseSettings();
    EndDialog(IDOK);
}

void CLoginDlg::OnCancel()
{
    CloseSettings();
    WipePassword();
    EndDialog(IDCANCEL);
}

void CLoginDlg::CloseSettings()
{
    if (!m_pDB)
        return;
    m_pDB->DBClose(m_nSetNo);
    delete m_pDB;
    m_pDB = nullptr;
    m_pSetInfo = nullptr;
}

void CLoginDlg::WipePassword()
{
    if (const int n = m_strPassword.GetLength()) {
        memset(m_strPassword.GetBuffer(n), 0, static_cast<size_t>(n));
        m_strPassword.ReleaseBuffer(0);
    }
    if (m_hWnd && ::IsWindow(m_hWnd))
        SetDlgItemText(IDC_LOGIN_PASSWORD, "");
}

// The date button shows its calendar faces.
void CLoginDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDraw)
{
    if (nIDCtl != IDC_LOGIN_DATEBTN || !lpDraw) {
        CDialog::OnDrawItem(nIDCtl, lpDraw);
        return;
    }
    m_faces.Draw(*lpDraw);
}

int MxDlgLogin(CRegisteInfo& info)
{
    CLoginResources resources;
    CLoginDlg dlg;
    const INT_PTR rc = dlg.DoModal();
    if (rc == IDOK) {
        dlg.m_info.sMachine = NewMachineTag();
        info.lAccountId = dlg.m_info.lAccountId;
        info.dtLoginTime = dlg.m_info.dtLoginTime;
        info.lUserId = dlg.m_info.lUserId;
        info.dtRegTime = dlg.m_info.dtRegTime;
        info.lModulId = dlg.m_info.lModulId;
        info.lInAuthId = dlg.m_info.lInAuthId;
        info.sMachine = dlg.m_info.sMachine;
        info.sMemo = dlg.m_info.sMemo;
        info.nLogMode = dlg.m_info.nLogMode;
    }
    return static_cast<int>(rc);
}

extern "C" int MxDlgLoginA(CRegisteInfo* pInfo)
{
    if (!pInfo)
        return -1;
    return MxDlgLogin(*pInfo);
}
