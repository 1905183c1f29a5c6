// The dialog templates of the system login dialog and of the re-creation
// password prompt, registered with this library's module.
#include "Dialog.h"
#include "MxLibrary.h"
#include "RebuildAccountDlg.h"
#include "SystemLoginDlg.h"
#include "UiResource.h"

namespace {

// Builds both templates in local structures and hands each to AddDialogTemplate under module h.
// The ids must match those the dialog constructors pass to CMxQueryDialog.
void AddTemplates(HINSTANCE h)
{
    DLGTEMPLATEDATA login;
    login.nID = IDD_SYSTEM_LOGIN;
    // Or-ed in, so the default style bits of the structure are kept.
    login.dwStyle |= DS_CENTER;
    login.cx = 236, login.cy = 112;
    login.lpszCaption = "系统登录";
    // The order of the items is also the tab order. The date button has BS_OWNERDRAW, so its text
    // "DATE" is not painted by Windows; CSystemLoginDlg::OnDrawItem supplies the picture.
    login.items = {
        DlgLText("核算帐套", IDC_STATIC, 12, 16, 40, 10),
        DlgComboBox(IDC_SYSLOGIN_SETS, 56, 14, 168, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgLText("业务日期", IDC_STATIC, 12, 38, 40, 10),
        DlgEditText(IDC_SYSLOGIN_DATE, 56, 36, 80, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("DATE", IDC_SYSLOGIN_DATEBTN, 140, 36, 16, 13, BS_OWNERDRAW | WS_TABSTOP),
        DlgControl("", IDC_STATIC, "STATIC", SS_ETCHEDHORZ | WS_VISIBLE, 8, 60, 220, 1),
        DlgPushButton("建帐套", IDC_SYSLOGIN_NEWSET, 8, 70, 50, 16, WS_TABSTOP),
        DlgPushButton("删帐套", IDC_SYSLOGIN_DELSET, 62, 70, 50, 16, WS_TABSTOP),
        DlgPushButton("远程数据", IDC_SYSLOGIN_REMOTE, 116, 70, 50, 16, WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 120, 92, 50, 16, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 176, 92, 50, 16, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(h, login);

    DLGTEMPLATEDATA prompt;
    prompt.nID = IDD_REBUILD_ACCOUNT;
    prompt.dwStyle |= DS_CENTER;
    prompt.cx = 180, prompt.cy = 70;
    prompt.lpszCaption = "重新建帐";
    // ES_PASSWORD masks the typing only on screen; DDX_Text still reads the plain text into
    // m_strPassword.
    prompt.items = {
        DlgLText("请输入财务主管的口令:", IDC_STATIC, 12, 12, 156, 10),
        DlgEditText(IDC_REBUILD_PASSWORD, 12, 26, 156, 13, ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 36, 48, 50, 16, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 94, 48, 50, 16, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(h, prompt);
}

// Registration happens in the constructor, so the static object below runs it during the module's
// static initialisation, before a dialog can ask for its template.
struct CRegistrar
{
    CRegistrar() { AddTemplates(MX_THIS_MODULE()); }
};
const CRegistrar g_registrar;

}  // namespace
