// The login again in place after the gateway lost the session: one window
// that says what happened and takes the operator's password, checked by the
// gateway as at the first login; his windows stay open meanwhile.
#include "ReLoginDlg.h"

#include <cstring>

#include "LoginResources.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"

using namespace mxlogin;

BEGIN_MESSAGE_MAP(CReLoginDlg, CDialog)
END_MESSAGE_MAP()

CReLoginDlg::CReLoginDlg(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszUserName)
    : CDialog(IDD, nullptr), m_pDB(db), m_lSet(lSet), m_lUserId(lUserId), m_strUser(lpszUserName ? lpszUserName : "")
{
}

void CReLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LOGIN_PASSWORD, m_strPassword);
}

BOOL CReLoginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_icon.Attach(mx::ui::LoadBitmapResource(LoginModule(), IDI_LOGIN)))
        static_cast<CStatic*>(GetDlgItem(IDC_LOGIN_ICON))->SetBitmap(static_cast<HBITMAP>(m_icon.GetSafeHandle()));
    SetDlgItemText(IDC_RELOGIN_USER, m_strUser);
    GetDlgItem(IDC_LOGIN_PASSWORD)->SetFocus();
    return FALSE;
}

// A wrong password is said and asked again; no answer from the gateway (it is
// not back yet) is said too, and the operator tries again or quits.
void CReLoginDlg::OnOK()
{
    UpdateData(TRUE);
    const int checked = m_pDB ? MxLoginVerify(m_pDB, m_lSet, m_lUserId, m_strPassword.GetString()) : LOGIN_E_DB;
    WipePassword();
    if (checked == LOGIN_OK) {
        EndDialog(IDOK);
        return;
    }
    AfxMessageBox(checked == LOGIN_E_DB ? "数据服务器没有回答，请稍后再试。" : "密码不正确，请重新输入!", MB_OK);
}

void CReLoginDlg::OnCancel()
{
    WipePassword();
    EndDialog(IDCANCEL);
}

void CReLoginDlg::WipePassword()
{
    if (const int n = m_strPassword.GetLength()) {
        memset(m_strPassword.GetBuffer(n), 0, static_cast<size_t>(n));
        m_strPassword.ReleaseBuffer(0);
    }
    if (m_hWnd && ::IsWindow(m_hWnd))
        SetDlgItemText(IDC_LOGIN_PASSWORD, "");
}

int MxReLogin(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszUserName)
{
    CLoginResources resources;
    CReLoginDlg dlg(db, lSet, lUserId, lpszUserName);
    return static_cast<int>(dlg.DoModal());
}

extern "C" int MxReLoginA(CSQLDB* db, LONG lSet, LONG lUserId, const char* lpszUserName)
{
    return MxReLogin(db, lSet, lUserId, lpszUserName);
}
