// CPrintRangeDlg and its template, registered for the base module when the
// library loads.
#include "PrintRangeDlg.h"

#include "MxLibrary.h"
#include "UiResource.h"

namespace {

enum { IDC_RANGE_ALL = 8005,
       IDC_RANGE_CURRENT = 8324 };

bool AddTemplate()
{
    DLGTEMPLATEDATA d;
    d.nID = CPrintRangeDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 160, d.cy = 84;
    d.lpszCaption = "选择范围";
    d.items = {
        DlgGroupBox("范围", IDC_STATIC, 8, 6, 144, 48),
        DlgAutoRadio("所有部门", IDC_RANGE_ALL, 20, 20, 60, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("当前部门", IDC_RANGE_CURRENT, 20, 36, 60, 10),
        DlgDefPushButton("确定", IDOK, 30, 62, 46, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 84, 62, 46, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    return true;
}

// Initialising this constant registers the template as the library loads; the constructor names it
// only to mark it used.
const bool g_template = AddTemplate();

}  // namespace

CPrintRangeDlg::CPrintRangeDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { (void)g_template; }

void CPrintRangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    // The index counts radio buttons from IDC_RANGE_ALL, whose WS_GROUP starts the group, so
    // template order matters and the control ids do not. With "当前部门" checked, the saving exchange
    // stores 1 in m_nRange.
    DDX_Radio(pDX, IDC_RANGE_ALL, m_nRange);
}
