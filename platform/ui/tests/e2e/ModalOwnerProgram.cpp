// The program of the e2e test of owned windows on a real window manager: a
// main window "总账" with a modal dialog "凭证" over it; Enter in "凭证"
// opens a second modal dialog "辅助项" that names the (disabled) main window
// as its parent, as the entry windows' prompts do; as "凭证" opens, a message
// box of no window ("错误") comes up. Ends when "凭证" closes.
#include "Dialog.h"
#include "MxMessageBox.h"
#include "UiApp.h"
#include "UiResource.h"
#include "Wnd.h"

namespace {

enum : UINT {
    IDD_VOUCHER = 100,
    IDD_ITEM = 101,
};

void AddTemplates()
{
    DLGTEMPLATEDATA d;
    d.nID = IDD_VOUCHER;
    d.x = 20;  // an offset from the owner's corner, which the placement rule does not follow
    d.y = 15;
    d.cx = 200;
    d.cy = 80;
    d.lpszCaption = "凭证";
    d.items = {DlgDefPushButton("辅助项", IDOK, 30, 55, 60, 14), DlgPushButton("取消", IDCANCEL, 110, 55, 60, 14)};
    mx::ui::AddDialogTemplate(nullptr, d);
    d.nID = IDD_ITEM;
    d.cx = 160;
    d.cy = 60;
    d.lpszCaption = "辅助项";
    d.items = {DlgDefPushButton("确定", IDOK, 20, 40, 50, 14), DlgPushButton("取消", IDCANCEL, 90, 40, 50, 14)};
    mx::ui::AddDialogTemplate(nullptr, d);
}

class CVoucherDlg : public CDialog
{
public:
    CVoucherDlg() : CDialog(IDD_VOUCHER, AfxGetMainWnd()) {}
    // As the dialog opens, a message box of no window (a busy table's
    // notice): it stands on the dialog the user works in.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(WM_APP);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP) {
            ::MessageBox(nullptr, "数据表正在锁定,请稍后重试!", nullptr, MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
    void OnOK() override
    {
        CDialog item(IDD_ITEM, AfxGetMainWnd());
        item.DoModal();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    mx::ui::InitApplication(&argc, argv);
    AddTemplates();
    CWnd main;
    if (!main.CreateEx(0, "#32770", "总账", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(160, 120, 1060, 900), nullptr, 0))
        return 1;
    AfxSetMainWnd(&main);
    CVoucherDlg voucher;
    voucher.DoModal();
    AfxSetMainWnd(nullptr);
    main.DestroyWindow();
    return 0;
}
