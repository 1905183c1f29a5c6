// The status filter dialog: one radio group.
#include "SellFoundFilterDlg.h"

#include "MxLibrary.h"
#include "MxOnce.h"
#include "SellCommon.h"
#include "UiResource.h"

namespace {

// Registers the dialog's template the first time a dialog is built, and has DDX_Radio carry the
// chosen button to and from m_nIndex as a number from 0 to 4.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CSellFoundFilterDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 150, d.cy = 120;
    d.lpszCaption = "过滤";
    const char* texts[] = {"正常状态", "过户（无资金往来）", "过户（有资金往来）", "退房", "全部"};
    d.items.push_back(DlgGroupBox("状态", IDC_STATIC, 8, 6, 134, 84));
    // The ids run on from IDC_FIRST and only the first button has WS_GROUP, so the five form one
    // group for DDX_Radio. For i = 2 the id is 3062 and the top is 18 + 28 = 46.
    for (int i = 0; i < 5; ++i)
        d.items.push_back(DlgAutoRadio(texts[i], D::IDC_FIRST + i, 18, static_cast<short>(18 + i * 14), 110, 10,
                                       i == 0 ? WS_GROUP | WS_TABSTOP : 0));
    d.items.push_back(DlgDefPushButton("确定", IDOK, 30, 98, 50, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("取消", IDCANCEL, 88, 98, 50, 14, WS_TABSTOP));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

CSellFoundFilterDlg::CSellFoundFilterDlg(CWnd* pParent) : CSellDialog(IDD, pParent) { RegisterTemplate(); }
CSellFoundFilterDlg::~CSellFoundFilterDlg() = default;

void CSellFoundFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_FIRST, m_nIndex);
}
