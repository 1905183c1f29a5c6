// The locate dialog.
#include "GzLocatePersonDlg.h"

#include <mutex>
#include <string>

#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzItemFilterDlg.h"
#include "GzStaffOps.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// Registers the dialog's template under its id, once per process however many dialogs are made,
// because std::call_once lets a single caller run the lambda while others wait. The constructor
// calls it, so the template is there before the window is created. WS_GROUP on the first radio
// button makes the two search modes exclude each other.
void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_LOCATE;
        t.cx = 200;
        t.cy = 110;
        t.lpszCaption = "人员定位";
        t.items = {
            DlgAutoRadio("按人员查找(&R)", IDC_GZ_LOCATE_BYPERSON, 10, 8, 80, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadio("按部门查找(&B)", IDC_GZ_LOCATE_BYDEPT, 100, 8, 80, 10),
            DlgLText("部门名称", IDC_GZ_LOCATE_UPPERLABEL, 10, 28, 40, 10),
            DlgComboBox(IDC_GZ_LOCATE_DEPTS, 52, 26, 138, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("人员", IDC_GZ_LOCATE_LOWERLABEL, 10, 50, 40, 10),
            DlgComboBox(IDC_GZ_LOCATE_LOWER, 52, 48, 138, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("确定(&Y)", IDOK, 60, 84, 60, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 130, 84, 60, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

// The departments in the order of their ids, each by its name (with its
// code after it when bWithCode) and with its id; the first chosen.
void FillDepts(CComboBox& box, bool bWithCode)
{
    _GzDept** depts = nullptr;
    LONG count = 0;
    if (g_pGzDB->GzDept_GetInfo("ORDER by lDeptId", depts, count) == 0 && depts) {
        // The guard hands the array back to the database object when the block ends, so names and
        // ids have to be copied into the box before that.
        CMqGzDBRelease release(g_pGzDB, depts);
        for (LONG i = 0; i < count; ++i) {
            const CString name = bWithCode ? MakeLabel(depts[i]->sDeptName, depts[i]->sDeptId)
                                           : CString(depts[i]->sDeptName);
            // The data goes to the index AddString returns, not to i, so each id stays with its
            // name even in a box that sorts.
            box.SetItemData(box.AddString(name), static_cast<DWORD_PTR>(depts[i]->lDeptId));
        }
    }
    // With no departments this selects nothing and GetCurSel stays negative; FillPersons and OnOK
    // both test for that.
    box.SetCurSel(0);
}

}  // namespace

CGzLocatePersonDlg::CGzLocatePersonDlg(CWnd* pParent) : CGzDialog(IDD_GZ_LOCATE, pParent) { EnsureTemplate(); }

void CGzLocatePersonDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_LOCATE_DEPTS, m_depts);
    DDX_Control(pDX, IDC_GZ_LOCATE_LOWER, m_lower);
}

BOOL CGzLocatePersonDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    CheckDlgButton(IDC_GZ_LOCATE_BYPERSON, BST_CHECKED);
    ByPerson();
    return TRUE;
}

// Sets the two boxes up for a person search. The department must be chosen before FillPersons
// runs, since that reads its id from the selection.
void CGzLocatePersonDlg::ByPerson()
{
    SetDlgItemText(IDC_GZ_LOCATE_UPPERLABEL, "部门名称");
    SetDlgItemText(IDC_GZ_LOCATE_LOWERLABEL, "人员");
    m_depts.ResetContent();
    m_lower.ResetContent();
    FillDepts(m_depts, false);
    FillPersons();
}

// Lists the persons of the chosen department. It empties the list first, so a failed read leaves
// no person of the previous department to be picked.
void CGzLocatePersonDlg::FillPersons()
{
    m_lower.ResetContent();
    const int sel = m_depts.GetCurSel();
    if (sel < 0)
        return;
    _GzPerson* persons = nullptr;
    LONG count = 0;
    if (GetDeptPersons(static_cast<LONG>(m_depts.GetItemData(sel)), persons, count) != 0)
        return;
    for (LONG i = 0; i < count; ++i) {
        CString label;
        // The label is code, blank, name: code 0012 and name 张三 give "0012 张三". The search itself
        // uses the id kept as item data.
        label.Format("%s %s", persons[i].sPersonId, persons[i].sPersonName);
        m_lower.SetItemData(m_lower.AddString(label), static_cast<DWORD_PTR>(persons[i].lPersonId));
    }
    // GetDeptPersons returns one plain array that the caller frees, unlike the database's pointer
    // arrays, which go back through CMqGzDBRelease.
    delete[] persons;
    m_lower.SetCurSel(0);
}

// Reuses the same two boxes for a department search. The lower box's item data now holds person
// type ids instead of person ids, so OnOK has to look at the radio buttons before it reads them.
void CGzLocatePersonDlg::ByDept()
{
    SetDlgItemText(IDC_GZ_LOCATE_UPPERLABEL, "部门");
    SetDlgItemText(IDC_GZ_LOCATE_LOWERLABEL, "人员类别");
    m_depts.ResetContent();
    m_lower.ResetContent();
    FillDepts(m_depts, true);
    _GzPersonTypeInfo** types = nullptr;
    LONG count = 0;
    if (g_pGzDB->GzPersonType_GetInfo("ORDER by lId", types, count) == 0 && types) {
        CMqGzDBRelease release(g_pGzDB, types);
        for (LONG i = 0; i < count; ++i)
            m_lower.SetItemData(m_lower.AddString(types[i]->sType), static_cast<DWORD_PTR>(types[i]->lTypeId));
    }
    m_lower.SetCurSel(0);
}

BOOL CGzLocatePersonDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_GZ_LOCATE_BYPERSON:
        if (HIWORD(wParam) == BN_CLICKED)
            ByPerson();
        return TRUE;
    case IDC_GZ_LOCATE_BYDEPT:
        if (HIWORD(wParam) == BN_CLICKED)
            ByDept();
        return TRUE;
    case IDC_GZ_LOCATE_DEPTS:
        // Persons are refilled only in person mode; in department mode the lower box holds the
        // types, which a new department does not change.
        if (HIWORD(wParam) == CBN_SELCHANGE && IsDlgButtonChecked(IDC_GZ_LOCATE_BYPERSON))
            FillPersons();
        return TRUE;
    default:
        return CGzDialog::OnCommand(wParam, lParam);
    }
}

// SendMessage returns after the owner has handled the request, so its result can decide at once
// whether the dialog closes.
LRESULT CGzLocatePersonDlg::Ask(LONG lPersonId)
{
    CWnd* owner = GetParent();
    if (!owner)
        return -1;
    return owner->SendMessage(WM_GZ_PROCESS_REQUEST, static_cast<WPARAM>(lPersonId), 3);
}

void CGzLocatePersonDlg::OnOK()
{
    if (IsDlgButtonChecked(IDC_GZ_LOCATE_BYPERSON)) {
        const int sel = m_lower.GetCurSel();
        if (sel < 0)
            return;
        if (Ask(static_cast<LONG>(m_lower.GetItemData(sel))) == -1) {
            AfxMessageBox("没有符合条件的人员！");
            return;
        }
        EndDialog(IDOK);
        return;
    }
    if (!IsDlgButtonChecked(IDC_GZ_LOCATE_BYDEPT)) {
        EndDialog(IDOK);
        return;
    }
    const int dept = m_depts.GetCurSel(), type = m_lower.GetCurSel();
    if (dept < 0 || type < 0)
        return;
    std::vector<_GzDept> range;
    // An empty range stops here, as it would otherwise produce "IN ()", which is not valid SQL.
    if (GetDeptRange(static_cast<LONG>(m_depts.GetItemData(dept)), range, 2) != 0 || range.empty())
        return;
    CString ids;
    // Joins the ids with a comma before each but the first: departments 3, 7 and 9 give "3,7,9".
    for (std::size_t i = 0; i < range.size(); ++i) {
        CString id;
        id.Format("%s%d", i ? "," : "", static_cast<int>(range[i].lDeptId));
        ids += id;
    }
    CString sql;
    // Only the first row is used, so the order decides who is found: the lowest person id of the
    // earliest month. With person 15 and person 12 in month 1 and person 4 in month 2, it is 12.
    sql.Format("SELECT lPersonId FROM %s WHERE lAccountId=%d AND lDeptId IN (%s) AND lTypeId=%d ORDER BY iMonth, "
               "lPersonId",
               g_strDataTable.GetString(), static_cast<int>(g_lWageSetId), ids.GetString(),
               static_cast<int>(m_lower.GetItemData(type)));
    std::vector<std::vector<std::string>> rows;
    // The tests run left to right, so rows[0][0] is read only when the query worked and gave a
    // row. A failed query, an empty result and an owner that refuses all end in the same message,
    // with the dialog still open.
    if (!GzQueryYear(sql, rows) || rows.empty() || Ask(std::atol(rows[0][0].c_str())) == -1) {
        AfxMessageBox("没有符合条件的人员！");
        return;
    }
    EndDialog(IDOK);
}
