// The department choice of the analyses.
#include "GzAnalysisDeptDlg.h"

#include <mutex>

#include "GzAnalysisRules.h"
#include "GzDeptMarks.h"
#include "GzHelpers.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// Runs from the constructor, so the template is registered under its ID before the dialog can be
// shown; call_once keeps later instances from adding it again.
void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_ANALYSISDEPT;
        t.cx = 236;
        t.cy = 185;
        t.lpszCaption = "选择分析部门";
        t.items = {
            DlgLText("请选择若干部门进行分析(&D):", -1, 8, 6, 150, 10),
            DlgControl("", IDC_GZ_ANALYSISDEPT_TREE, WC_TREEVIEW,
                       TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | WS_BORDER | WS_VISIBLE | WS_TABSTOP, 8, 18,
                       150, 160),
            DlgCheckBox("选定全体部门(&A)", IDC_GZ_ANALYSISDEPT_ALL, 164, 20, 68, 10, WS_TABSTOP),
            DlgCheckBox("包含下级部门(&S)", IDC_GZ_ANALYSISDEPT_SUB, 164, 36, 68, 10, WS_TABSTOP),
            DlgLText("    当选择“包含下级部门”复选框，列表显示时，下级部门连同上级部门同时分类显示。", -1, 164, 54, 68, 70),
            DlgDefPushButton("确认(&Y)", IDOK, 170, 140, 56, 14),
            DlgPushButton("取消(&N)", IDCANCEL, 170, 160, 56, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

}  // namespace

CGzAnalysisDeptDlg::CGzAnalysisDeptDlg(CWnd* pParent) : CGzDialog(IDD_GZ_ANALYSISDEPT, pParent) { EnsureTemplate(); }

void CGzAnalysisDeptDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_ANALYSISDEPT_TREE, m_tree);
    DDX_Check(pDX, IDC_GZ_ANALYSISDEPT_ALL, m_bAllDepts);
    DDX_Check(pDX, IDC_GZ_ANALYSISDEPT_SUB, m_bSubDepts);
}

BOOL CGzAnalysisDeptDlg::OnInitDialog()
{
    // Set before the base call, whose data exchange attaches m_tree and copies both flags into the
    // check boxes; the tree can only be filled after it.
    m_bAllDepts = TRUE;
    m_bSubDepts = TRUE;
    CGzDialog::OnInitDialog();
    if (!FillDeptTree(&m_tree, gzan::kAllDepts, 0, IDB_GZ_DEPT_TREE, FALSE, FALSE))
        AfxMessageBox("部门信息装入失败！");
    // Nothing chosen at the start.
    ClearDeptMarks(m_tree);
    return TRUE;
}

bool CGzAnalysisDeptDlg::IsChosen(HTREEITEM h) const { return IsDeptMarked(m_tree, h); }

void CGzAnalysisDeptDlg::Choose(HTREEITEM h, bool bChosen) { MarkDept(m_tree, h, bChosen); }

BOOL CGzAnalysisDeptDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_GZ_ANALYSISDEPT_TREE) {
        if (h->code == TVN_SELCHANGED) {
            OnSelChanged(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
            return TRUE;
        }
        if (h->code == NM_DBLCLK) {
            OnDoubleClick();
            return TRUE;
        }
    }
    return CGzDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CGzAnalysisDeptDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_GZ_ANALYSISDEPT_ALL && HIWORD(wParam) == BN_CLICKED) {
        OnAllDepts();
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

void CGzAnalysisDeptDlg::OnSelChanged(HTREEITEM s)
{
    if (!s)
        return;
    // Reads the boxes first, so that the UpdateData(FALSE) below does not overwrite a user's
    // change to the sub-department box.
    UpdateData(TRUE);
    if (s != m_tree.GetRootItem())
        m_bAllDepts = FALSE;
    if (m_tree.GetItemText(s) == gzan::kAllDepts)
        m_bAllDepts = TRUE;
    UpdateData(FALSE);
    ToggleDeptMark(m_tree, s);
    m_hCurItem = s;
}

void CGzAnalysisDeptDlg::OnDoubleClick()
{
    // Selecting the current item again sends no TVN_SELCHANGED, so the double click is what flips
    // its mark. Items with children are left out, as a double click expands or collapses them.
    HTREEITEM s = m_tree.GetSelectedItem();
    if (s && !m_tree.ItemHasChildren(s))
        Choose(s, !IsChosen(s));
}

void CGzAnalysisDeptDlg::OnAllDepts()
{
    UpdateData(TRUE);
    HTREEITEM root = m_tree.GetRootItem();
    if (m_bAllDepts) {
        ClearDeptMarks(m_tree);
        // Collapsing can move the selection to the root, and the resulting TVN_SELCHANGED toggles
        // its mark. Marking the root afterwards leaves it marked either way.
        m_tree.Expand(root, TVE_COLLAPSE);
        Choose(root, true);
        m_hCurItem = root;
    } else if (m_hCurItem && m_tree.GetItemText(m_hCurItem) == gzan::kAllDepts) {
        // The box cannot be cleared while the last item taken is the all-departments one: the
        // check comes straight back. Selecting another department clears it, through OnSelChanged.
        m_bAllDepts = TRUE;
    }
    UpdateData(FALSE);
}

void CGzAnalysisDeptDlg::OnOK()
{
    // Emptied first, so an OK after a refused one does not add to an old list.
    m_csaDepts.clear();
    for (HTREEITEM h : AllDeptItems(m_tree)) {
        if (!IsChosen(h))
            continue;
        const CString text = m_tree.GetItemText(h);
        m_csaDepts.push_back(text == gzan::kAllDepts ? text : GetLabelName(text));
    }
    UpdateData(TRUE);
    // An empty list passes while the all box is checked: OK right after opening, with no mark set,
    // ends with m_csaDepts empty and m_bAllDepts TRUE, so a caller has to look at both. Otherwise
    // the return keeps the dialog open.
    if (m_csaDepts.empty() && !m_bAllDepts) {
        AfxMessageBox("您没有选定任何部门,请重新选择.", MB_OK | MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}
