// The analysis item option.
#include "GzAnalysisOptionDlg.h"

#include <mutex>

#include "Controls.h"
#include "GzApp.h"
#include "GzHelpers.h"
#include "GzItemSelectDlg.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// Registers the dialog template under its id. The once_flag makes every constructor call after the
// first do nothing.
void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_ANALYSISOPTION;
        t.cx = 200;
        t.cy = 110;
        t.lpszCaption = "分析表选项";
        t.items = {
            DlgLText("请选择分析项目(&S)：", -1, 8, 10, 80, 10),
            DlgComboBox(IDC_GZ_ANALYSISOPTION_ITEM, 88, 8, 104, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgGroupBox("说明", -1, 8, 28, 184, 50),
            DlgLText("    请选择  各部门各月的工资构成分析的工资项目。", -1, 14, 42, 172, 30),
            DlgDefPushButton("确认(&V)", IDC_GZ_ANALYSISOPTION_OK, 84, 88, 50, 14),
            DlgPushButton("取消(&C)", IDCANCEL, 142, 88, 50, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

}  // namespace

CGzAnalysisOptionDlg::CGzAnalysisOptionDlg(CWnd* pParent) : CGzDialog(IDD_GZ_ANALYSISOPTION, pParent)
{
    // The template is registered in the body, before DoModal can look it up by the id given to the
    // base class.
    EnsureTemplate();
}

BOOL CGzAnalysisOptionDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pItems = static_cast<CComboBox*>(GetDlgItem(IDC_GZ_ANALYSISOPTION_ITEM));
    if (!FillItemCombo(m_pItems))
        AfxMessageBox("装入明细项目信息到组合框失败！");
    m_strItem = "实发合计";
    // Only numbers can be analysed.
    for (int i = m_pItems->GetCount() - 1; i >= 0; --i) {
        // The loop runs from the last entry down because deleting entry i shifts the later ones,
        // while those still to be looked at keep their indexes.
        CString name;
        m_pItems->GetLBText(i, name);
        const int style = GetItemStyleByName(name);
        if (style != 8 && style != 1)
            m_pItems->DeleteString(static_cast<UINT>(i));
    }
    // Done after the filtering, so the selection is made among the entries that remain.
    m_pItems->SelectString(-1, m_strItem);
    return TRUE;
}

BOOL CGzAnalysisOptionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The confirm button has its own id instead of IDOK, so its click is passed to OnOK here.
    if (LOWORD(wParam) == IDC_GZ_ANALYSISOPTION_OK && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

void CGzAnalysisOptionDlg::OnOK()
{
    // OnInitDialog left a default name here; without clearing it, a list with no selection would
    // pass the check below.
    m_strItem.Empty();
    const int sel = m_pItems ? m_pItems->GetCurSel() : -1;
    if (sel >= 0)
        m_pItems->GetLBText(sel, m_strItem);
    if (m_strItem.IsEmpty()) {
        ::MessageBox(m_hWnd, "请先选定一个分析项目!", GzAppTitle(), MB_OK | MB_ICONERROR);
        if (m_pItems)
            m_pItems->SetFocus();
        // Returning before the base OnOK keeps the dialog open for another try.
        return;
    }
    CGzDialog::OnOK();
}
