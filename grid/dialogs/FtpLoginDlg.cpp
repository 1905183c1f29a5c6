// The server login dialog of the grid's URL loader: template 235, the
// caption followed by the server name, the user name and a hidden password.
#include "FtpLoginDlg.h"

#include "Controls.h"
#include "GridStore.h"

namespace {

const DLGTEMPLATEDATA& LoginTemplate()
{
    static const DLGTEMPLATEDATA t = [] {
        DLGTEMPLATEDATA d;
        d.nID = CFtpLoginDlg::IDD;
        d.cx = 188;
        d.cy = 77;
        d.lpszCaption = "登录 FTP 服务器";
        d.items.push_back(DlgGroupBox("", -1, 7, 4, 174, 46));
        d.items.push_back(DlgLText("用户名:", -1, 16, 17, 34, 8));
        d.items.push_back(DlgEditText(CFtpLoginDlg::IDC_USER, 54, 15, 118, 12));
        d.items.push_back(DlgLText("口令：", -1, 16, 33, 34, 8));
        d.items.push_back(DlgEditText(CFtpLoginDlg::IDC_PASSWORD, 54, 31, 118, 12, ES_AUTOHSCROLL | ES_PASSWORD));
        d.items.push_back(DlgDefPushButton("确定", IDOK, 74, 56, 50, 14));
        d.items.push_back(DlgPushButton("取消", IDCANCEL, 131, 56, 50, 14));
        return d;
    }();
    return t;
}

}  // namespace

CFtpLoginDlg::CFtpLoginDlg() = default;

CFtpLoginDlg::~CFtpLoginDlg() { mxgrid::store::WipeText(m_strPassword); }

INT_PTR CFtpLoginDlg::DoModal()
{
    InitModalIndirect(&LoginTemplate());
    return CDialog::DoModal();
}

BOOL CFtpLoginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_USER, m_strUser);
    SetDlgItemText(IDC_PASSWORD, m_strPassword);
    CString caption;
    GetWindowText(caption);
    SetWindowText(caption + " ── " + m_strServer);
    return TRUE;
}

void CFtpLoginDlg::OnOK()
{
    GetDlgItemText(IDC_USER, m_strUser);
    mxgrid::store::WipeText(m_strPassword);
    GetDlgItemText(IDC_PASSWORD, m_strPassword);
    CDialog::OnOK();
}
