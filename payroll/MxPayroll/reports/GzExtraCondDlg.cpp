// The additional condition dialog.
#include "GzExtraCondDlg.h"

#include <mutex>

#include "MxLibrary.h"
#include "UiResource.h"

namespace {

// Hosts the condition builder panel in a small modal dialog and keeps its result. The constructor
// allocates the panel and registers the template, OnInitDialog creates the panel's window once its
// parent window exists, and OnOK copies both texts out before closing. The destructor frees the
// panel object.
void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_EXTRACOND;
        t.cx = 290;
        t.cy = 170;
        t.lpszCaption = "选定附加条件";
        t.items = {
            DlgLText("如果您还需要附加条件的话，请从下列选择；不附加请点击确认。", -1, 8, 8, 276, 10),
            DlgDefPushButton("确定(&Y)", IDOK, 170, 150, 54, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 230, 150, 54, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

}  // namespace

IMPLEMENT_DYNAMIC(CGzExtraCondDlg, CGzDialog)

CGzExtraCondDlg::CGzExtraCondDlg(CWnd* pParent)
    : CGzDialog(IDD_GZ_EXTRACOND, pParent), m_pCondition(new CGzConditionDlg)
{
    EnsureTemplate();
}

CGzExtraCondDlg::~CGzExtraCondDlg() { delete m_pCondition; }

BOOL CGzExtraCondDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pCondition->Create(IDD_GZ_CONDITION, this);
    // SWP_NOSIZE makes the two zeros ignored, so only the panel's position and z-order change.
    m_pCondition->SetWindowPos(&CWnd::wndTop, 20, 40, 0, 0, SWP_NOSIZE);
    m_pCondition->ShowWindow(SW_SHOW);
    return TRUE;
}

void CGzExtraCondDlg::OnOK()
{
    if (!m_pCondition->CheckValues())
        return;
    // Both texts are taken before the base class closes the dialog; the strings stay readable
    // after DoModal returns.
    m_strCondition = m_pCondition->GetCondition();
    m_strDescription = m_pCondition->GetDescription();
    CGzDialog::OnOK();
}
