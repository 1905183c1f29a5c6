// The reference dialogs and the calendar.
#include "ReferDlgs.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "CalendarControl.h"
#include "FormulaText.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxClock.h"
#include "MxGrid.h"
#include "MxMessageBox.h"
#include "ReportDialogsInt.h"

namespace reportdlg {

// Lets the user pick a record from a tree, a grid or a calendar and keeps the pick in members the
// caller reads after IDOK. The tree dialogs share CReferTreeDlg: the derived class fills m_tree in
// OnInitDialog, and OnOK closes the dialog only when the derived Choose accepts the selected item.
// Selection changes go to Selected, which sets the account marks or enables the person dialog's OK
// button. Item data links an item to its record: an index into m_codes for accounts, otherwise a
// record id, with -1 on class items. The marks returned here pair a control with its sAssBook
// letter.
const std::vector<CAuxMark>& AccountMarks()
{
    static const std::vector<CAuxMark> marks = {
        {2614, "个人", 'A'},
        {1018, "单位", 'B'},
        {1011, "部门", 'C'},
        {2607, "银行帐", 'E'},
        {2609, "项目", 'D'},
        {2612, "数量", 0},
        {2613, "外币", 0},
        {2610, "日记帐", 'R'},
    };
    return marks;
}

}  // namespace reportdlg

namespace {

using reportdlg::ReadRows;
using Rows = std::vector<std::vector<std::string>>;

// Tree texts are system strings the control copies.
char* Text(std::string& s) { return s.data(); }

// SplitCodeName later cuts the item text at its first blank, so a code can be recovered from it
// only if the code itself contains no blank.
std::string CodeName(const std::string& code, const std::string& name) { return code + " " + name; }

// Rows of (id, code, name, group) read at once, kept by their group: each
// group's item takes its own rows, in the read's order, as "code name" leaves.
class CLeavesByGroup
{
public:
    // The query must select exactly the id, code, name and group in this order, since the cells
    // are read by position.
    explicit CLeavesByGroup(const char* sql)
    {
        ReadRows(sql, m_rows);
        for (const auto& r : m_rows)
            m_byGroup[std::atol(r[3].c_str())].push_back(&r);
    }
    void AddTo(CUsefulTreeCtrl& tree, HTREEITEM h, long group) const
    {
        const auto it = m_byGroup.find(group);
        if (it == m_byGroup.end())
            return;
        for (const auto* r : it->second) {
            std::string text = CodeName((*r)[1], (*r)[2]);
            tree.InsertLeafItem(h, Text(text), static_cast<ULONG>(std::atol((*r)[0].c_str())));
        }
    }

private:
    Rows m_rows;
    // Points into m_rows, so the rows must all be read before this map is built and must not
    // change afterwards.
    std::map<long, std::vector<const std::vector<std::string>*>> m_byGroup;
};

// The departments as "code name" items by code,// The departments as "code name" items by code, each under the department it
// links to when that one is already in, else at the top; each new item and
// its department's id go to added.
template <class F>
void AddDeptTree(CUsefulTreeCtrl& tree, F added)
{
    Rows depts;
    ReadRows("SELECT lDeptId, sDeptId, sDeptName, lLinkId FROM Dept WHERE lId > 0 ORDER BY sDeptId", depts);
    for (const auto& d : depts) {
        std::string text = CodeName(d[1], d[2]);
        const auto id = static_cast<ULONG>(std::atol(d[0].c_str()));
        const auto link = static_cast<ULONG>(std::atol(d[3].c_str()));
        // Link 0 means a top-level department. The search sees only what is already inserted, so a
        // department whose code sorts before that of its parent ends up at the top.
        HTREEITEM parent = link ? tree.FindMatchItem(link, TRUE) : nullptr;
        // The item is inserted before the callback runs, which lets the person dialog hang its
        // leaves under it.
        added(parent ? tree.InsertRootItem(parent, Text(text), id) : tree.InsertRootItem(Text(text), id), id);
    }
}

}  // namespace

CReferTreeDlg::CReferTreeDlg(UINT nIDD, int nTree, int nOk, CWnd* pParent)
    : CDialog(nIDD, pParent), m_nTree(nTree), m_nOk(nOk)
{
    reportdlg::EnsureTemplates();
}

void CReferTreeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_nTree, m_tree);
}

void CReferTreeDlg::OnOK()
{
    if (Choose(m_tree.GetSelectedItem()))
        EndDialog(IDOK);
}

BOOL CReferTreeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // IDOK reaches OnOK through the base class. Only a button with another id, such as 8045 in the
    // account dialog, has to be routed here.
    if (LOWORD(wParam) == m_nOk && m_nOk != IDOK && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CReferTreeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && static_cast<int>(h->idFrom) == m_nTree) {
        if (h->code == NM_DBLCLK) {
            // A double click counts as the OK button and so respects its disabled state; that is
            // how the person dialog bars department items. A dialog without the button accepts the
            // click.
            CWnd* ok = GetDlgItem(m_nOk);
            if (!ok || ok->IsWindowEnabled())
                OnOK();
            *pResult = 0;
            return TRUE;
        }
        if (h->code == TVN_SELCHANGED) {
            Selected(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// ---- accounts ----

CCodeReferDlg::CCodeReferDlg(CWnd* pParent) : CReferTreeDlg(IDD, 2303, 8045, pParent)
{
    reportdlg::EnsureTemplates();
    Rows rows;
    // The first digit of sGrade is the length of a first-level code: "4222" gives 4. Without a row
    // or with an empty text m_nFirstLen keeps its initial value.
    if (ReadRows("SELECT sGrade FROM zAccountM ORDER BY lId", rows) && !rows.empty() && !rows[0][0].empty())
        m_nFirstLen = rows[0][0][0] - '0';
}

BOOL CCodeReferDlg::OnInitDialog()
{
    CReferTreeDlg::OnInitDialog();
    FillTree();
    // Nothing is picked yet, so this blanks all marks.
    Selected(nullptr);
    return TRUE;
}

void CCodeReferDlg::FillTree()
{
    // Remembers the selected account by its lId, because the index in the item data loses its
    // meaning when m_codes is loaded again.
    LONG selected = -1;
    if (HTREEITEM h = m_tree.GetSelectedItem()) {
        const auto i = static_cast<LONG>(m_tree.GetItemData(h));
        if (i >= 0 && static_cast<std::size_t>(i) < m_codes.size())
            selected = m_codes[static_cast<std::size_t>(i)].lId;
    }
    Rows rows;
    CString sql = "SELECT lId, sCode, sCodeName, sType, sAssBook, sMeasure, bEnd, byExchId FROM Code";
    if (!m_strFilter.IsEmpty())
        sql += " WHERE " + m_strFilter;
    // The read comes before anything is cleared, so after a failure the old tree and the old
    // m_codes still belong together.
    if (!ReadRows(sql, rows)) {
        ::MessageBeep(MB_ICONQUESTION);
        return;
    }
    m_codes.clear();
    for (const auto& r : rows)
        m_codes.push_back({static_cast<LONG>(std::atol(r[0].c_str())), r[1].c_str(), r[2].c_str(), r[3].c_str(), r[4].c_str(), r[5].c_str(),
                           std::atoi(r[6].c_str()) != 0, std::atoi(r[7].c_str())});
    m_tree.DeleteAllItems();
    std::string common = "常用";
    // Item data -1 marks a heading without an account; Selected and Choose test for it before they
    // index m_codes.
    m_tree.InsertRootItem(Text(common), static_cast<ULONG>(-1));
    Rows classes;
    ReadRows("SELECT sClsName FROM zCodeClass WHERE lId > 0 ORDER BY lNum", classes);
    // More than five classes: the last is left out.
    const std::size_t shown = classes.size() > 5 ? classes.size() - 1 : classes.size();
    for (std::size_t c = 0; c < shown; ++c) {
        std::string name = classes[c][0];
        HTREEITEM branch = m_tree.InsertRootItem(Text(name), static_cast<ULONG>(-1));
        // InsertWithChildren returns the index after the accounts it inserted, so those below a
        // matching account follow it into the branch without a test of their own strType.
        for (std::size_t i = 0; i < m_codes.size();) {
            if (m_codes[i].strType == CString(name.c_str()))
                i = InsertWithChildren(i, branch);
            else
                ++i;
        }
    }
    // The item is found again by the account's new index. An account the filter no longer lets
    // through leaves nothing selected here.
    if (selected >= 0)
        for (std::size_t i = 0; i < m_codes.size(); ++i)
            if (m_codes[i].lId == selected)
                if (HTREEITEM h = m_tree.FindMatchItem(static_cast<ULONG>(i), FALSE)) {
                    m_tree.EnsureVisible(h);
                    m_tree.SelectItem(h);
                }
}

// Inserts account i and the accounts after it down to a shorter code (or
// the next first-level one) under hParent; a branch takes the accounts
// below it the same way. The index after them.
std::size_t CCodeReferDlg::InsertWithChildren(std::size_t i, HTREEITEM hParent)
{
    // Example with first-level length 4 and the accounts 1001, 1002 (a branch), 100201, 100202,
    // 1101: a call at 1001 inserts it and stops at 1002. A call at 1002 inserts the branch and
    // calls itself at 100201 with length 6; that call takes both six-digit codes, stops at the
    // shorter 1101 and returns its index, where the outer call stops too.
    const int len = m_codes[i].strCode.GetLength();
    // The starting account is exempt from the first-level test. Otherwise a call at a first-level
    // code would insert nothing and return the same index, and the loop in FillTree would never
    // advance.
    for (bool first = true; i < m_codes.size(); first = false) {
        const CAccount& a = m_codes[i];
        if (a.strCode.GetLength() < len || (!first && a.strCode.GetLength() == m_nFirstLen))
            break;
        std::string text = CodeName(a.strCode.str(), a.strName.str());
        if (a.bEnd) {
            m_tree.InsertLeafItem(hParent, Text(text), static_cast<ULONG>(i));
            ++i;
        } else {
            HTREEITEM branch = m_tree.InsertRootItem(hParent, Text(text), static_cast<ULONG>(i));
            ++i;
            // The account after a branch becomes its child without a further test, so in m_codes a
            // branch has to be followed by its own children. The bounds check is needed because
            // the call reads m_codes[i] at once.
            if (i < m_codes.size())
                i = InsertWithChildren(i, branch);
        }
    }
    return i;
}

void CCodeReferDlg::Selected(HTREEITEM hItem)
{
    // Stays null for no item and for a heading, and then every mark is blanked.
    const CAccount* a = nullptr;
    if (hItem) {
        const auto i = static_cast<LONG>(m_tree.GetItemData(hItem));
        if (i >= 0 && static_cast<std::size_t>(i) < m_codes.size())
            a = &m_codes[static_cast<std::size_t>(i)];
    }
    for (const reportdlg::CAuxMark& m : reportdlg::AccountMarks()) {
        bool set = false;
        // Only the first four characters of sAssBook count, fewer if it is shorter: "BC" sets the
        // marks 1018 and 1011. Marks with letter 0 depend on other columns, 2612 on sMeasure and
        // 2613 on byExchId.
        if (a && m.chLetter)
            set = std::memchr(a->strAssBook.GetString(), m.chLetter, std::min<std::size_t>(4, a->strAssBook.str().size())) != nullptr;
        else if (a && m.nId == 2612)
            set = !a->strMeasure.IsEmpty();
        else if (a && m.nId == 2613)
            set = a->nExchId != 0;
        SetDlgItemText(m.nId, set ? "√" : "");
    }
}

bool CCodeReferDlg::Choose(HTREEITEM hItem)
{
    if (!hItem)
        return false;
    const auto i = static_cast<LONG>(m_tree.GetItemData(hItem));
    // Headings are refused and the dialog stays open. An account that has others below it is
    // accepted like an end account.
    if (i < 0 || static_cast<std::size_t>(i) >= m_codes.size())
        return false;
    const CAccount& a = m_codes[static_cast<std::size_t>(i)];
    m_lCodeId = a.lId;
    m_strCode = a.strCode;
    m_strName = a.strName;
    return true;
}

// ---- persons ----

BOOL CPersonReferDlg::OnInitDialog()
{
    reportdlg::EnsureTemplates();
    CReferTreeDlg::OnInitDialog();
    m_tree.DeleteAllItems();
    // Every person read at once, in code order, and kept by department: each
    // department's item takes its own as it is added.
    const CLeavesByGroup persons(
        "SELECT lPersonId, sPersonId, sName, lDeptId FROM Person WHERE lDeptId IS NOT NULL ORDER BY sPersonId");
    AddDeptTree(m_tree, [&](HTREEITEM h, ULONG id) { persons.AddTo(m_tree, h, static_cast<long>(id)); });
    if (HTREEITEM first = m_tree.GetRootItem())
        m_tree.SelectItem(first);
    // Called directly as well, so that OK gets its state even when the tree is empty and no
    // selection change arrives.
    Selected(m_tree.GetSelectedItem());
    return TRUE;
}

void CPersonReferDlg::Selected(HTREEITEM hItem)
{
    int image = 0, selected = 0;
    // Departments and persons both carry plain ids as item data, so the images have to tell them
    // apart: a branch has normal image 0 or 1 together with selected image 4 or 5. No item counts
    // as a branch and disables OK.
    const bool branch = !hItem || (m_tree.GetItemImage(hItem, image, selected) && (image == 0 || image == 1) &&
                                   (selected == 4 || selected == 5));
    GetDlgItem(IDOK)->EnableWindow(!branch);
}

bool CPersonReferDlg::Choose(HTREEITEM hItem)
{
    // Relies on the button state that Selected set for the current item, so a department never
    // becomes the person.
    if (!hItem || !GetDlgItem(IDOK)->IsWindowEnabled())
        return false;
    m_strPerson = m_tree.GetItemText(hItem);
    HTREEITEM parent = m_tree.GetParentItem(hItem);
    m_strDept = parent ? m_tree.GetItemText(parent) : CString();
    return true;
}

// ---- projects ----

BOOL CProjectReferDlg::OnInitDialog()
{
    reportdlg::EnsureTemplates();
    CReferTreeDlg::OnInitDialog();
    CString cls = m_strClass;
    cls.Trim();
    const CString table = CGetData::ItemTableOf(cls);
    // Without a table for the class there is nothing to list; the dialog still opens.
    if (table.IsEmpty())
        return TRUE;
    m_tree.DeleteAllItems();
    Rows rows;
    ReadRows("SELECT * FROM " + table + " ORDER BY lId", rows);
    for (const auto& r : rows) {
        // The table differs by class and is read with all its columns, so the cells are taken by
        // position: id, code, name. Shorter rows are skipped.
        if (r.size() < 3)
            continue;
        std::string text = CodeName(r[1], r[2]);
        const auto id = static_cast<LONG>(std::atol(r[0].c_str()));
        // The item holds only the id, so Choose gets the code from this map.
        m_codes[id] = r[1].c_str();
        m_tree.InsertRootItem(Text(text), static_cast<ULONG>(id));
    }
    return TRUE;
}

bool CProjectReferDlg::Choose(HTREEITEM hItem)
{
    // Without an item m_lItemId keeps its value, and -1, no project, keeps the dialog open.
    if (hItem) {
        m_lItemId = static_cast<LONG>(m_tree.GetItemData(hItem));
        m_strCode = m_codes[m_lItemId];
    }
    return m_lItemId != -1;
}

// ---- departments ----

BOOL CDeptReferDlg::OnInitDialog()
{
    reportdlg::EnsureTemplates();
    CReferTreeDlg::OnInitDialog();
    m_tree.DeleteAllItems();
    AddDeptTree(m_tree, [](HTREEITEM, ULONG) {});
    return TRUE;
}

bool CDeptReferDlg::Choose(HTREEITEM hItem)
{
    // Without a selection the dialog is accepted too, and the id and code stay as they were.
    if (hItem) {
        m_lDeptId = static_cast<LONG>(m_tree.GetItemData(hItem));
        SplitCodeName(m_tree.GetItemText(hItem), m_strCode);
    }
    return true;
}

// ---- units ----

BOOL CUnitReferDlg::OnInitDialog()
{
    reportdlg::EnsureTemplates();
    CReferTreeDlg::OnInitDialog();
    m_tree.DeleteAllItems();
    Rows classes;
    ReadRows("SELECT lClassId, sClassName FROM EnterClass WHERE lId>0 ORDER BY sClassName", classes);
    // Every unit read at once, in id order, and kept by class: each class's
    // item takes its own.
    const CLeavesByGroup byClass(
        "SELECT lId, sEnterId, sEnterName, lClassId FROM Enter WHERE lClassId IS NOT NULL ORDER BY lId");
    auto units = [&](HTREEITEM h, LONG cls) { byClass.AddTo(m_tree, h, cls); };
    std::string other = "其它";
    // "其它" takes the units whose lClassId is 0. A unit whose class is neither 0 nor among the
    // classes read gets no item at all.
    units(m_tree.InsertRootItem(Text(other), static_cast<ULONG>(-1)), 0);
    for (const auto& c : classes) {
        std::string name = c[1];
        units(m_tree.InsertRootItem(Text(name), static_cast<ULONG>(-1)), static_cast<LONG>(std::atol(c[0].c_str())));
    }
    return TRUE;
}

bool CUnitReferDlg::Choose(HTREEITEM hItem)
{
    // Class items carry -1 and cannot be picked; a unit carries its lId.
    if (!hItem || static_cast<LONG>(m_tree.GetItemData(hItem)) == -1)
        return false;
    SplitCodeName(m_tree.GetItemText(hItem), m_strCode);
    return true;
}

// ---- cash-flow items ----

BEGIN_EVENTSINK_MAP(CCashItemReferDlg, CDialog)
ON_EVENT(CCashItemReferDlg, 8310, 4, OnGridDblClick, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CCashItemReferDlg::CCashItemReferDlg(CWnd* pParent) : CDialog(IDD, pParent) { reportdlg::EnsureTemplates(); }

void CCashItemReferDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 8310, m_grid);
}

BOOL CCashItemReferDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The grid's design: two columns under one head row.
    m_grid.SetColCount(2);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetColumnWidth(0, 90);
    m_grid.SetColumnWidth(1, 220);
    m_grid.SetCellText(0, 0, "项目编号");
    m_grid.SetCellText(0, 1, "项目名称");
    Rows rows;
    ReadRows("SELECT lId, sItemCode, sItemName FROM IoCashItem WHERE lId > 0 ORDER BY sItemCode", rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto row = static_cast<LONG>(i);
        m_grid.InsertRow(row, 1);
        // Row 0 is the head row, so record i goes into grid row i + 1.
        m_grid.SetCellText(row + 1, 0, rows[i][1].c_str());
        m_grid.SetCellText(row + 1, 1, rows[i][2].c_str());
    }
    // Read-only once filled: the grid refuses writes to read-only cells.
    m_grid.SetReadOnly(TRUE);
    return TRUE;
}

void CCashItemReferDlg::OnOK()
{
    const LONG row = m_grid.GetCurrentRow();
    // Code and name are read back from the cells, so the columns must stay in the order
    // OnInitDialog fills them.
    m_strCode = m_grid.GetCellText(row, 0);
    m_strName = m_grid.GetCellText(row, 1);
    EndDialog(IDOK);
}

// The event's arguments are not used; OnOK takes the grid's current row.
void CCashItemReferDlg::OnGridDblClick(LONG, LONG, LONG) { OnOK(); }

// ---- calendar ----

BEGIN_EVENTSINK_MAP(CCalendarDlg, CDialog)
ON_EVENT(CCalendarDlg, 8283, kCalEvDblClick, OnDblClickCalendar, VTS_NONE)
END_EVENTSINK_MAP()

CCalendarDlg::CCalendarDlg(const RECT& rect, CWnd* pParent) : CDialog(IDD, pParent), m_rect(rect)
{
    reportdlg::EnsureTemplates();
    // Value 0 is 30 December 1899 as an OLE date; a double click in the calendar replaces it.
    m_date.m_dt = 0;
    m_date.SetStatus(COleDateTime::valid);
}

BOOL CCalendarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Today by the local clock: the business date is local.
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    if (IDispatch* cal = mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, 8283))) {
        // FALSE keeps the driver from releasing the control's interface when drv goes out of
        // scope.
        COleDispatchDriver drv(cal, FALSE);
        drv.SetProperty(kCalDispYear, VT_I2, static_cast<SHORT>(now.wYear));
        drv.SetProperty(kCalDispMonth, VT_I2, static_cast<SHORT>(now.wMonth));
        drv.SetProperty(kCalDispDay, VT_I2, static_cast<SHORT>(now.wDay));
    }
    return TRUE;
}

void CCalendarDlg::OnDblClickCalendar()
{
    if (IDispatch* cal = mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, 8283))) {
        COleDispatchDriver drv(cal, FALSE);
        DATE d = 0;
        drv.GetProperty(kCalDispValue, VT_DATE, &d);
        // The control's value is a DATE, the same day count COleDateTime keeps in m_dt, so it is
        // assigned without conversion.
        m_date.m_dt = d;
        m_date.SetStatus(COleDateTime::valid);
    }
    EndDialog(IDOK);
}
