// The pay signature sheet and its department choice.
#include "GzSignTableDlg.h"

#include <cstdio>
#include <mutex>

#include "GzDeptMarks.h"
#include "GzDepts.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzWageReportHooks.h"
#include "GzWageReportRules.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// Runs the signature sheet in two modal steps. GzSignTableFirst shows a department tree and copies
// the ticked ids and the sub-department flag into the hand-over; GzSignTableReport lends them to
// the sheet window. The sheet's first BuildReport turns the ids into a department box; after that
// a new month or a new department leads through Build, which queries and fills the grid, and then
// PaintDeptAndCount, which shows what Build counted.
constexpr char kAllDepts[] = "全体部门";
constexpr UINT kTreeImages = 1123;

void EnsureTemplates()
{
    static std::once_flag once;
    // Both dialogs' constructors come through here, so whichever is made first registers both
    // templates, and the flag keeps a second window from adding them again.
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_SIGNDEPT;
        t.cx = 236;
        t.cy = 185;
        t.lpszCaption = "工资发放签名表";
        t.items = {
            DlgLText("请选择若干部门(&P):", -1, 8, 6, 150, 10),
            DlgControl("", IDC_GZ_SIGNDEPT_TREE, WC_TREEVIEW,
                       TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_VISIBLE |
                           WS_TABSTOP,
                       8, 18, 150, 160),
            DlgCheckBox("包含下级部门(&S)", IDC_GZ_SIGNDEPT_SUB, 164, 20, 68, 10, WS_TABSTOP),
            DlgLText("    当选择“包含下级部门”复选框，列表显示时，下级部门连同上级部门同时分类显示。", -1, 164, 38, 68,
                     70),
            DlgDefPushButton("确认(&Y)", IDC_GZ_SIGNDEPT_OK, 170, 140, 56, 14),
            DlgPushButton("取消(&N)", IDC_GZ_SIGNDEPT_CANCEL, 170, 160, 56, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        AddGzReportTemplate(IDD_GZ_SIGNTABLE, "工资发放签名表",
                            {DlgLText("部门(&D)：", -1, 120, 26, 36, 10),
                             DlgComboBox(IDC_GZ_SIGNTABLE_DEPT, 156, 24, 100, 160,
                                         CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)});
    });
}

}  // namespace

// ---- the department choice ---------------------------------------------------

CGzSignDeptDlg::CGzSignDeptDlg(CWnd* pParent) : CGzDialog(IDD_GZ_SIGNDEPT, pParent), m_pParent(pParent)
{
    EnsureTemplates();
}

CGzSignDeptDlg::~CGzSignDeptDlg() = default;

void CGzSignDeptDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_SIGNDEPT_TREE, m_tree);
    DDX_Check(pDX, IDC_GZ_SIGNDEPT_SUB, m_bSubDepts);
}

BOOL CGzSignDeptDlg::OnInitDialog()
{
    // Set ahead of the base call, whose data exchange carries the value into the check box.
    m_bSubDepts = 1;
    CGzDialog::OnInitDialog();
    if (!FillDeptTree(&m_tree, kAllDepts, 0, kTreeImages, FALSE, FALSE))
        AfxMessageBox("部门信息装入失败！");
    // Cleared after the fill, because a selection change during it would reach OnSelChanged and
    // tick an item.
    ClearDeptMarks(m_tree);
    m_hLastItem = m_tree.GetSelectedItem();
    return TRUE;
}

bool CGzSignDeptDlg::IsTicked(HTREEITEM h) const { return IsDeptMarked(m_tree, h); }

BOOL CGzSignDeptDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_GZ_SIGNDEPT_TREE && h->code == TVN_SELCHANGED) {
        OnSelChanged(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
        return TRUE;
    }
    return CGzDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CGzSignDeptDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // The buttons carry their own ids instead of IDOK and IDCANCEL, so their clicks have to be led
    // to OnOK and OnCancel by hand.
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_GZ_SIGNDEPT_OK || id == IDC_GZ_SIGNDEPT_OK2)) {
        OnOK();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_GZ_SIGNDEPT_CANCEL) {
        OnCancel();
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

// A change of selection ticks the new item (and unticks its ancestors and
// its subtree) or unticks it.
void CGzSignDeptDlg::OnSelChanged(HTREEITEM s)
{
    if (!s)
        return;
    m_hLastItem = s;
    ToggleDeptMark(m_tree, s);
}

// Confirming with nothing ticked is accepted: the id list is then empty, the sheet opens with an
// empty department box and Build returns at once.
void CGzSignDeptDlg::OnOK()
{
    UpdateData(TRUE);
    m_deptIds.clear();
    for (HTREEITEM h : AllDeptItems(m_tree))
        if (IsTicked(h))
            m_deptIds.push_back(static_cast<LONG>(m_tree.GetItemData(h)));
    EndDialog(IDOK);
}

// ---- the sheet ----------------------------------------------------------------

namespace {
constexpr int kDeptLabelX = 100, kDeptNameX = 145, kCountX = 445;
}

CGzSignTableDlg::CGzSignTableDlg(CWnd* pParent) : CGzReportDlg(IDD_GZ_SIGNTABLE, pParent) { EnsureTemplates(); }

CGzSignTableDlg::~CGzSignTableDlg() = default;

void CGzSignTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzReportDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_SIGNTABLE_DEPT, m_cbDept);
}

// Runs once, from the first BuildReport, so a later change of month keeps the department the user
// chose. With ids 3 and 5 and the sub-department flag set, the box lists 3, the children of 3,
// then 5 and the children of 5; without the flag just 3 and 5.
void CGzSignTableDlg::FillDepts()
{
    m_bDeptsFilled = TRUE;
    m_cbDept.ResetContent();
    auto add = [this](LPCSTR name, LONG id) {
        const int at = m_cbDept.AddString(name);
        // Passing through ULONG avoids sign extension where DWORD_PTR is 64 bits wide; the cast
        // back to LONG on reading restores the id.
        m_cbDept.SetItemData(at, static_cast<DWORD_PTR>(static_cast<ULONG>(id)));
    };
    // The departments read once for every chosen one.
    CGzDepts depts;
    const bool read = depts.Read() != FALSE;
    for (int i = 0; i < m_nDeptCount && m_pDeptIds; ++i) {
        const LONG id = m_pDeptIds[i];
        // An id no longer among the departments, or a failed read, adds no entry instead of a
        // nameless one.
        if (id != 0 && read)
            if (const _GzDept* d = depts.ById(id))
                add(d->sDeptName, d->lDeptId);
        if (!m_bSubDepts)
            continue;
        // Id 0 stands for the whole company: it has no department record, so its entry is added by
        // name and the combo filler supplies the rest.
        if (id != 0) {
            if (read)
                for (const _GzDept* d : depts.Children(id))
                    add(d->sDeptName, d->lDeptId);
        } else {
            add(kAllDepts, 0);
            FillDeptCombo(&m_cbDept);
        }
    }
    if (m_cbDept.GetCount() > 0) {
        m_cbDept.SetCurSel(0);
        // SetCurSel sends no CBN_SELCHANGE, so the shown department must be set here for the first
        // Build.
        m_lDeptId = static_cast<LONG>(m_cbDept.GetItemData(0));
    }
}

void CGzSignTableDlg::PaintDeptAndCount(BOOL bBuilt)
{
    CString name;
    const int sel = m_cbDept.GetCurSel();
    if (sel >= 0)
        m_cbDept.GetLBText(sel, name);
    PaintLabel(kDeptLabelX, "部门:");
    PaintLabel(kDeptNameX, name);
    // The department is painted even without a table, but the count belongs to a finished Build,
    // which sets m_lPersons.
    if (!bBuilt)
        return;
    CString count = "人数:";
    if (m_lPersons > 0)
        count.Format("人数: %d", static_cast<int>(m_lPersons));
    PaintLabel(kCountX, count);
}

BOOL CGzSignTableDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_GZ_SIGNTABLE_DEPT && HIWORD(wParam) == CBN_SELCHANGE) {
        const int sel = m_cbDept.GetCurSel();
        if (sel >= 0)
            m_lDeptId = static_cast<LONG>(m_cbDept.GetItemData(sel));
        // Build runs first, as the argument, so the count painted is that of the new department.
        PaintDeptAndCount(Build());
        return TRUE;
    }
    return CGzReportDlg::OnCommand(wParam, lParam);
}

void CGzSignTableDlg::BuildReport()
{
    if (!m_bDeptsFilled)
        FillDepts();
    PaintDeptAndCount(Build());
}

// FALSE means it stopped before touching the grid; TRUE means the columns are laid out, even if
// the query then failed and there are no rows.
BOOL CGzSignTableDlg::Build()
{
    if (m_cbDept.GetCurSel() < 0)
        return FALSE;
    // The leaf departments at or below the one chosen (all for 0).
    std::vector<_GzDept> depts;
    if (GetDeptRange(m_lDeptId, depts, 2) != 0)
        return FALSE;
    // Departments 3, 7 and 9 become "3,7,9"; the comma precedes each id but the first.
    CString in;
    for (std::size_t i = 0; i < depts.size(); ++i) {
        CString id;
        id.Format(i ? ",%d" : "%d", static_cast<int>(depts[i].lDeptId));
        in += id;
    }
    std::vector<gzrep::ReportItem> items;
    if (!gzrep::ReadReportItems(gzrep::ItemKinds::NotText, items))
        return FALSE;
    std::vector<GzReportColumn> columns = {{"人员编号", 80, 0}, {"人员姓名", 80, 0}};
    for (const gzrep::ReportItem& item : items)
        columns.push_back({item.sName, 80, item.iStyle});
    columns.push_back({"签名", 100, 0});
    PrepareReportGrid(columns, FALSE);
    CString sql;
    // An empty department list is written as -1, since "IN ()" would be a syntax error. The item
    // columns follow the name without a comma in the format, so ItemColumns has to bring its own.
    sql.Format("SELECT GzPerson.lPersonId, GzPerson.sPersonId,GzPerson.sPersonName %s FROM GzPerson, GzData WHERE "
               "GzData.lPersonId=GzPerson.lPersonId  AND GzData.iMonth=%d AND GzData.bStop=0 AND GzData.lDeptId IN "
               "(%s) ORDER BY GzPerson.sPersonId",
               gzrep::ItemColumns(items, TRUE).GetString(), GetMonth(), in.IsEmpty() ? "-1" : in.GetString());
    gzrep::CReportCells c;
    // Reset before the read, so that a failed query does not show the previous department's count.
    m_lPersons = 0;
    if (!c.Read(sql))
        return TRUE;  // the columns without rows
    m_grid.SetRowCount(c.Rows());
    // Query column 0 is the internal person id and is not shown, so column k lands in grid column
    // k - 1: number in 0, name in 1, first item in 2. The signature column has no query column and
    // stays blank, as do NULL cells.
    for (int r = 0; r < c.Rows(); ++r)
        for (int k = 1; k < c.Cols(); ++k)
            if (const char* v = c.At(r, k); v && *v)
                m_grid.SetCellText(r, k - 1, v);
    m_lPersons = c.Rows();
    return TRUE;
}

// FALSE after a cancelled choice leaves the hand-over untouched and keeps the table list from
// opening the sheet.
BOOL GzSignTableFirst(CGzTableListDlg&, GzTableHandOver& handOver)
{
    CGzSignDeptDlg dlg;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    handOver.deptIds = dlg.m_deptIds;
    handOver.bSubDepts = dlg.m_bSubDepts;
    return TRUE;
}

INT_PTR GzSignTableReport(CGzTableListDlg&, const GzTableHandOver& handOver)
{
    CGzSignTableDlg w;
    // The sheet borrows the ids without copying them; the hand-over must live until DoModal
    // returns, as it does in this call.
    w.m_pDeptIds = handOver.deptIds.data();
    w.m_nDeptCount = static_cast<int>(handOver.deptIds.size());
    w.m_bSubDepts = handOver.bSubDepts;
    return w.DoModal();
}
