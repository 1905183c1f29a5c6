// The FTP login dialog: its template, the remembered user name and a
// password wiped when the dialog goes.
#include "FormNetLogin.h"

#include <mutex>

namespace {

// The name sits in a function-local static, built on the first call. The reference is handed out
// without a lock, so callers take LastUserLock() before they touch it.
CString& LastUser()
{
    static CString user;
    return user;
}

std::mutex& LastUserLock()
{
    static std::mutex lock;
    return lock;
}

const DLGTEMPLATEDATA* LoginTemplate()
{
    // Built once and kept for the life of the process, because the dialog holds only a pointer to
    // it.
    static const DLGTEMPLATEDATA t = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_FTP_LOGIN;
        d.cx = 200;
        d.cy = 66;
        d.lpszCaption = "登录 FTP 服务器";
        d.items = {
            DlgLText("用户名(&U)：", IDC_STATIC, 8, 12, 46, 10),
            DlgEditText(IDC_FTP_USER, 56, 10, 80, 12),
            DlgLText("密码(&P)：", IDC_STATIC, 8, 30, 46, 10),
            DlgEditText(IDC_FTP_PASSWORD, 56, 28, 80, 12, ES_AUTOHSCROLL | ES_PASSWORD),
            DlgDefPushButton("确定", IDOK, 144, 8, 50, 14),
            DlgPushButton("取消", IDCANCEL, 144, 26, 50, 14),
        };
        return d;
    }();
    return &t;
}

}  // namespace

IMPLEMENT_DYNAMIC(CFtpLoginDlg, CDialog)

CFtpLoginDlg::CFtpLoginDlg(const CString& strServer, CWnd* pParent)
    : CDialog(IDD_FTP_LOGIN, pParent), m_strUser(RememberedUser()), m_strServer(strServer)
{
    m_lpDialogTemplate = LoginTemplate();
}

CFtpLoginDlg::~CFtpLoginDlg()
{
    // The typed password leaves no copy behind.
    if (!m_strPassword.IsEmpty()) {
        char* p = m_strPassword.GetBuffer(m_strPassword.GetLength());
        // Writing through a volatile pointer keeps the compiler from dropping the zeroing as
        // stores nobody reads.
        volatile char* v = p;
        for (int i = 0; i < m_strPassword.GetLength(); ++i)
            v[i] = 0;
        m_strPassword.ReleaseBuffer(0);
    }
}

CString CFtpLoginDlg::RememberedUser()
{
    // The returned copy is made while the guard is still held, so a concurrent OnOK cannot change
    // the string halfway.
    std::lock_guard<std::mutex> guard(LastUserLock());
    return LastUser();
}

void CFtpLoginDlg::ForgetUser()
{
    std::lock_guard<std::mutex> guard(LastUserLock());
    LastUser().Empty();
}

BOOL CFtpLoginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString caption;
    GetWindowText(caption);
    SetWindowText(caption + " " + m_strServer);
    return TRUE;
}

void CFtpLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FTP_USER, m_strUser);
    DDX_Text(pDX, IDC_FTP_PASSWORD, m_strPassword);
}

void CFtpLoginDlg::OnOK()
{
    // The base call comes first because its data exchange fills m_strUser from the edit field. The
    // name is stored before any login is tried, so a name the server refuses is offered again too;
    // Cancel leaves the old one.
    CDialog::OnOK();
    std::lock_guard<std::mutex> guard(LastUserLock());
    LastUser() = m_strUser;
}
