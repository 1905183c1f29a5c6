// The growth analysis setup and its wage total.
#include "GzGrowthSetupDlg.h"

#include <mutex>

#include "GzAnalysisRules.h"
#include "GzAnalysisSetupDlgs.h"
#include "GzApp.h"
#include "GzHelpers.h"
#include "GzItemSelectDlg.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// The combo boxes start disabled because both choices start at their first radio button; OnCommand
// enables a box when its own radio button is clicked.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_DISABLED;

// Both constructors call this, so the templates are registered before either dialog can be shown.
// The once_flag keeps a second dialog from registering them again.
void EnsureTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA g;
        g.nID = IDD_GZ_GROWTHSETUP;
        g.cx = 200;
        g.cy = 124;
        g.lpszCaption = "工资增长分析";
        // WS_GROUP on the first radio button of each pair separates the pairs, so choosing a
        // department does not clear the item choice.
        g.items = {
            DlgGroupBox("请选择分析项目(&I)：", -1, 6, 4, 188, 46),
            DlgAutoRadio("工资总额(&T)", IDC_GZ_GROWTH_TOTAL, 12, 16, 70, 10, WS_GROUP | WS_TABSTOP),
            DlgPushButton("设置(&S)", IDC_GZ_GROWTH_SET, 100, 14, 50, 14),
            DlgAutoRadio("任选工资项目(&I)", IDC_GZ_GROWTH_ANYITEM, 12, 32, 80, 10),
            DlgComboBox(IDC_GZ_GROWTH_ITEM, 100, 30, 88, 120, kList),
            DlgGroupBox("请选择分析部门(&D)：", -1, 6, 54, 188, 46),
            DlgAutoRadio("全部部门(&B)", IDC_GZ_GROWTH_ALLDEPTS, 12, 66, 70, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadio("任选分析部门(&A)", IDC_GZ_GROWTH_ANYDEPT, 12, 82, 80, 10),
            DlgComboBox(IDC_GZ_GROWTH_DEPT, 100, 80, 88, 120, kList),
            DlgDefPushButton("确认(&Y)", IDC_GZ_SETUP_OK, 84, 106, 50, 14),
            DlgPushButton("取消(&N)", IDC_GZ_SETUP_CANCEL, 140, 106, 50, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), g);

        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_GROWTHITEMS;
        t.cx = 220;
        t.cy = 150;
        t.lpszCaption = "工资增长分析";
        constexpr DWORD kBox = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
        t.items = {
            DlgLText("工资总额 = ", -1, 8, 6, 60, 10),
            DlgLText("以下项目相加(&F)：", -1, 8, 20, 96, 10),
            DlgListBox(IDC_GZ_GROWTH_ADDLIST, 8, 32, 96, 84, kBox),
            DlgLText("并减去以下项目(&T)：", -1, 114, 20, 96, 10),
            DlgListBox(IDC_GZ_GROWTH_SUBLIST, 114, 32, 96, 84, kBox),
            DlgPushButton("设置相加项(&A)...", IDC_GZ_GROWTH_SETADD, 8, 120, 70, 14),
            DlgPushButton("设置相减项(&S)...", IDC_GZ_GROWTH_SETSUB, 82, 120, 70, 14),
            DlgDefPushButton("确认(&Y)", IDC_GZ_SETUP_OK, 156, 112, 56, 14),
            DlgPushButton("取消(&N)", IDC_GZ_SETUP_CANCEL, 156, 130, 56, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

CString SelectedText(CWnd* pDlg, UINT nID)
{
    auto* c = static_cast<CComboBox*>(pDlg->GetDlgItem(static_cast<int>(nID)));
    CString t;
    // Without a selection the index is negative and the text stays empty, which is what OnOK tests
    // for.
    if (c && c->GetCurSel() >= 0)
        c->GetLBText(c->GetCurSel(), t);
    return t;
}

std::vector<CString> ListTexts(CWnd* pDlg, UINT nID)
{
    auto* l = static_cast<CListBox*>(pDlg->GetDlgItem(static_cast<int>(nID)));
    std::vector<CString> out;
    // The test of l in the loop condition makes a missing list box give an empty vector.
    for (int i = 0; l && i < l->GetCount(); ++i) {
        CString t;
        l->GetText(i, t);
        out.push_back(t);
    }
    return out;
}

void FillList(CWnd* pDlg, UINT nID, const std::vector<CString>& texts)
{
    auto* l = static_cast<CListBox*>(pDlg->GetDlgItem(static_cast<int>(nID)));
    // Clearing first makes the call replace the list instead of adding to it. The list box must
    // exist, as it is not tested here.
    l->ResetContent();
    for (const CString& t : texts)
        l->AddString(t);
    if (l->GetCount() > 0)
        l->SetCurSel(0);
}

}  // namespace

GzWageTotalLists* OpenerLists(CWnd* pWnd)
{
    // For a popup dialog GetParent returns its owner, the window that opened it.
    HWND owner = pWnd && pWnd->m_hWnd ? ::GetParent(pWnd->m_hWnd) : nullptr;
    // The cast goes across from the window to its other base class, and gives nullptr when the
    // opener does not keep such lists.
    return owner ? dynamic_cast<GzWageTotalLists*>(CWnd::FromHandle(owner)) : nullptr;
}

// ---- setup -------------------------------------------------------------------

CGzGrowthSetupDlg::CGzGrowthSetupDlg(CWnd* pParent) : CGzDialog(IDD_GZ_GROWTHSETUP, pParent) { EnsureTemplates(); }

BOOL CGzGrowthSetupDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    // Set by hand because CheckRadioButton below sends no BN_CLICKED, so OnCommand does not run
    // for the initial choice.
    m_nItemMode = 0;
    m_nDeptMode = 0;
    // Starting from the opener's lists means that they are returned unchanged if the wage total is
    // never edited. They are also what the wage total dialog finds through OpenerLists when this
    // dialog is its owner.
    if (GzWageTotalLists* lists = OpenerLists(this)) {
        m_csaAddItems = lists->m_csaAddItems;
        m_csaSubItems = lists->m_csaSubItems;
    }
    CheckRadioButton(IDC_GZ_GROWTH_TOTAL, IDC_GZ_GROWTH_ANYITEM, IDC_GZ_GROWTH_TOTAL);
    CheckRadioButton(IDC_GZ_GROWTH_ALLDEPTS, IDC_GZ_GROWTH_ANYDEPT, IDC_GZ_GROWTH_ALLDEPTS);
    return TRUE;
}

BOOL CGzGrowthSetupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CGzDialog::OnCommand(wParam, lParam);
    auto* items = static_cast<CComboBox*>(GetDlgItem(IDC_GZ_GROWTH_ITEM));
    auto* depts = static_cast<CComboBox*>(GetDlgItem(IDC_GZ_GROWTH_DEPT));
    switch (LOWORD(wParam)) {
    case IDC_GZ_GROWTH_TOTAL:
        m_nItemMode = 0;
        GetDlgItem(IDC_GZ_GROWTH_SET)->EnableWindow(TRUE);
        items->EnableWindow(FALSE);
        return TRUE;
    case IDC_GZ_GROWTH_ANYITEM:
        m_nItemMode = 1;
        GetDlgItem(IDC_GZ_GROWTH_SET)->EnableWindow(FALSE);
        items->EnableWindow(TRUE);
        // The box is filled anew on each click, so clicking again does not double the entries.
        items->ResetContent();
        if (!FillItemCombo(items))
            AfxMessageBox("装入分析项目信息到组合框失败！");
        items->SetCurSel(0);
        // Only items of style 8 may stay. Going backwards keeps the indices still to be visited
        // valid: with entries 1 and 2 both to go, deleting 1 first would move the other to 1 and a
        // forward loop would pass over it. If the selected entry 0 goes too, nothing is selected
        // and OnOK asks for an item.
        for (int i = items->GetCount() - 1; i >= 0; --i) {
            CString name;
            items->GetLBText(i, name);
            if (GetItemStyleByName(name) != 8)
                items->DeleteString(static_cast<UINT>(i));
        }
        return TRUE;
    case IDC_GZ_GROWTH_ALLDEPTS:
        m_nDeptMode = 0;
        depts->EnableWindow(FALSE);
        return TRUE;
    case IDC_GZ_GROWTH_ANYDEPT:
        m_nDeptMode = 1;
        depts->EnableWindow(TRUE);
        depts->ResetContent();
        // Added ahead of the departments, so that the choice of all departments is offered in this
        // box as well.
        depts->AddString(gzan::kAllDepts);
        if (!FillDeptCombo(depts))
            AfxMessageBox("装入部门信息到组合框失败！");
        depts->SetCurSel(0);
        return TRUE;
    case IDC_GZ_GROWTH_SET: {
        CGzGrowthItemsDlg total;
        // The lists are taken over on IDOK only; a cancelled dialog leaves the earlier definition
        // in force.
        if (total.DoModal() == IDOK) {
            m_csaAddItems = total.m_csaAddItems;
            m_csaSubItems = total.m_csaSubItems;
        }
        return TRUE;
    }
    // The buttons have identifiers of their own instead of IDOK and IDCANCEL, so they are led to
    // OnOK and OnCancel here.
    case IDC_GZ_SETUP_OK: OnOK(); return TRUE;
    case IDC_GZ_SETUP_CANCEL: OnCancel(); return TRUE;
    default: return CGzDialog::OnCommand(wParam, lParam);
    }
}

// Reports the missing choice and moves the focus to its control; the dialog stays open because
// OnOK does not reach EndDialog.
void CGzGrowthSetupDlg::Refuse(LPCSTR lpszText, UINT nFocus)
{
    ::MessageBox(m_hWnd, lpszText, GzAppTitle(), MB_OK | MB_ICONERROR);
    if (CWnd* c = GetDlgItem(static_cast<int>(nFocus)))
        c->SetFocus();
}

void CGzGrowthSetupDlg::OnOK()
{
    // Both texts are read while the controls still exist. A disabled box keeps its selection, so
    // m_strItem can hold a name although m_nItemMode is 0; callers must look at the mode as well.
    m_strItem = SelectedText(this, IDC_GZ_GROWTH_ITEM);
    m_strDept = SelectedText(this, IDC_GZ_GROWTH_DEPT);
    // An empty choice is refused only where its mode asks for one, and a missing item is reported
    // before a missing department.
    if (m_nItemMode == 1 && m_strItem.IsEmpty())
        Refuse("请先选定一个工资项!", IDC_GZ_GROWTH_ITEM);
    else if (m_nDeptMode == 1 && m_strDept.IsEmpty())
        Refuse("请先选定一个分析部门!", IDC_GZ_GROWTH_DEPT);
    else
        EndDialog(IDOK);
}

// ---- wage total --------------------------------------------------------------

CGzGrowthItemsDlg::CGzGrowthItemsDlg(CWnd* pParent) : CGzDialog(IDD_GZ_GROWTHITEMS, pParent) { EnsureTemplates(); }

BOOL CGzGrowthItemsDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    // Only the list boxes are filled here, not the dialog's own members. Without an opener that
    // keeps lists both boxes start empty.
    if (GzWageTotalLists* lists = OpenerLists(this)) {
        FillList(this, IDC_GZ_GROWTH_ADDLIST, lists->m_csaAddItems);
        FillList(this, IDC_GZ_GROWTH_SUBLIST, lists->m_csaSubItems);
    }
    return TRUE;
}

void CGzGrowthItemsDlg::ChooseInto(UINT nList, int nMode)
{
    // The item choice is given a pointer to this copy, so the copy has to live until DoModal has
    // returned.
    const std::vector<CString> work = ListTexts(this, nList);
    CGzItemSelectDlg choice(&work, nMode);
    if (choice.DoModal() == IDOK)
        FillList(this, nList, choice.GetItemNames());
}

BOOL CGzGrowthItemsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_GZ_GROWTH_SETADD: ChooseInto(IDC_GZ_GROWTH_ADDLIST, kGzItemModeAdd); return TRUE;
        case IDC_GZ_GROWTH_SETSUB: ChooseInto(IDC_GZ_GROWTH_SUBLIST, kGzItemModeSubtract); return TRUE;
        case IDC_GZ_SETUP_OK: OnOK(); return TRUE;
        case IDC_GZ_SETUP_CANCEL: OnCancel(); return TRUE;
        default: break;
        }
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

void CGzGrowthItemsDlg::OnOK()
{
    // The list boxes hold the working state until now; the members get their contents only here,
    // so a caller may use them only after IDOK.
    m_csaAddItems = ListTexts(this, IDC_GZ_GROWTH_ADDLIST);
    m_csaSubItems = ListTexts(this, IDC_GZ_GROWTH_SUBLIST);
    EndDialog(IDOK);
}
