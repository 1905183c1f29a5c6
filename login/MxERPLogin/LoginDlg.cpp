// The login dialog and MxDlgLogin: lists of account sets and their
// operators from the settings database, the business date, and the check
// of the typed password against the operator's stored hash.
#include "LoginDlg.h"

#include <cstring>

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

// The cells of a query as texts; released with the connection that made them.
struct CQuery
{
    CMqCwDB& db;
    char** cells = nullptr;
    int cols = 0, rows = 0;
    CQuery(CMqCwDB& d, const CString& sql) : db(d)
    {
        if (db.QRYGetData(sql.GetString(), cells, cols, rows) != 0 || !cells)
            rows = 0;
    }
    ~CQuery() { db.QRYReleaseBuffer(cells, cols, rows); }
    const char* At(int row, int col) const
    {
        return row < rows && col < cols ? cells[static_cast<size_t>(row) * cols + col] : nullptr;
    }
};

LONG ToLong(const char* s) { return s ? static_cast<LONG>(strtol(s, nullptr, 10)) : 0; }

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

void CLoginDlg::FillAccounts()
{
    {
        CQuery q(*m_pDB, "SELECT * FROM zAccountM ORDER by lId");
        if (q.rows == 0)
            return;
        for (int r = 0; r < q.rows; ++r) {
            CString entry;
            entry.Format("%s(%s)", q.At(r, 1) ? q.At(r, 1) : "", q.At(r, 2) ? q.At(r, 2) : "");
            const int at = m_cbAccount.AddString(entry.GetString());
            m_cbAccount.SetItemData(at, static_cast<DWORD_PTR>(ToLong(q.At(r, 0))));
        }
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
    CString sql;
    sql.Format("SELECT DISTINCT Users.lUserId, Users.sUserName FROM Users, AccountUserAuth Where "
               "Users.lUserId=AccountUserAuth.lUserId AND AccountUserAuth.lAccountId=%d ORDER by Users.lUserId",
               account);
    CQuery q(*m_pDB, sql);
    if (q.rows == 0)
        return;
    for (int r = 0; r < q.rows; ++r) {
        const int at = m_cbUser.AddString(q.At(r, 1) ? q.At(r, 1) : "");
        m_cbUser.SetItemData(at, static_cast<DWORD_PTR>(ToLong(q.At(r, 0))));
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
    CString sql;
    sql.Format("SELECT sPassWord FROM Users Where lUserId=%d ", user);
    bool match = false;
    {
        CQuery q(*m_pDB, sql);
        if (q.rows == 0)
            return;
        match = MxCheckPassword(q.At(0, 0), m_strPassword.GetString());
    }
    WipePassword();
    if (!match) {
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
