// The person directory's row and hooks, on g_pDB and its current database.
// A person in the cheque register is neither changed nor deleted; one used
// in balances or voucher lines (posted or not) is not deleted.
#include "PersonCDirectoryDlg.h"

#include <map>
#include <vector>

#include "BranchMDirectoryDlg.h"
#include "PrintRangeDlg.h"
#include "ReferenceDlgs.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

namespace {

// The base dialog gets this table through kPersonKind, where its length is written by hand as 4. A
// row added here needs that number raised as well.
const CDirectoryField kPersonFields[] = {
    {IDC_PERSON_DEPT, "部  门", 32},
    {IDC_PERSON_CODE, "编  号", 10},
    {IDC_PERSON_NAME, "姓  名", 8},
    {IDC_PERSON_MEMO, "备  注", 32},
};
// The 3 in kPersonKind is the length of this list and has to change with it.
const char* const kPersonUse[] = {"AssAcc", "UnregSub", "RegSub"};

// The values are positional, so their order must follow CDirectoryKind. The two nullptr and 0
// pairs at the end mean that persons bring no tool bar and no extra commands of their own, where
// the units directory fills both.
const CDirectoryKind kPersonKind = {
    CPersonCDirectoryDlg::IDD,
    "个人目录",
    IDC_PERSON_TREE,
    IDC_PERSON_SAVE,
    IDC_PERSON_STAMP,
    IDC_PERSON_RULE,
    kPersonFields,
    4,
    "Dept",
    "Person",
    kPersonUse,
    3,
    "lPersonId",
    IDC_PERSON_VIEW,
    nullptr,
    0,
    nullptr,
    0,
};

// Copies the structs by value, so a caller can keep the result across further reads without
// holding on to the array the query handed back.
template <class T>
std::vector<T> Copies(T** rows, LONG count)
{
    std::vector<T> out;
    for (LONG i = 0; i < count; ++i)
        out.push_back(*rows[i]);
    return out;
}

// The condition is raw SQL and may carry its own ORDER BY. A failed read and a read without
// matches both come back as an empty vector, so callers treat the two alike.
std::vector<_PersonInfo> ReadPersons(CMqCwDB& db, const CString& where)
{
    _PersonInfo** rows = nullptr;
    LONG count = 0;
    return db.Person_GetInfo(rows, count, where.GetString()) == 0 ? Copies(rows, count) : std::vector<_PersonInfo>();
}

std::vector<_DeptInfo> ReadDepts(CMqCwDB& db, const CString& where)
{
    _DeptInfo** rows = nullptr;
    LONG count = 0;
    return db.Dept_GetInfo(rows, count, where.GetString()) == 0 ? Copies(rows, count) : std::vector<_DeptInfo>();
}

// The one place that builds a person's tree label: code "0012" and name "Wang" give "0012 Wang".
// Filling, adding and editing all go through it, which keeps the labels alike.
CString PersonText(const _PersonInfo& p)
{
    CString s;
    s.Format("%s %s", p.sPersonId, p.sName);
    return s;
}

// The size must be that of the whole target array. snprintf stores at most size - 1 bytes and a
// closing null, so with size 11 a text of 14 bytes keeps its first 10.
void Copy(char* to, size_t size, const CString& from) { snprintf(to, size, "%s", from.GetString()); }

// The find dialog: department, code, name and remark.
class CPersonFindDlg : public CMxQueryDialog
{
public:
    CPersonFindDlg() : CMxQueryDialog(IDD_PERSON_FIND, nullptr) {}
    // Filled in OnOK, so they stay empty after a cancel. OnMenuFind leaves an empty one out of its
    // search.
    CString m_strDept, m_strCode, m_strName, m_strMemo;

protected:
    // The department button fills the department field from the picker.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Other notifications of the button, and other controls, go on to the base class.
        if (LOWORD(wParam) == IDC_PERSON_VIEW && HIWORD(wParam) == BN_CLICKED) {
            CDeptReferenceDlg pick;
            if (pick.DoModal() == IDOK)
                SetDlgItemText(8052, pick.m_strDeptName);
            return TRUE;
        }
        return CMxQueryDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override
    {
        // The texts are taken while the controls still exist; after DoModal the caller has just
        // the members to read.
        GetDlgItemText(8052, m_strDept);
        GetDlgItemText(8057, m_strCode);
        GetDlgItemText(2111, m_strName);
        GetDlgItemText(8058, m_strMemo);
        CMxQueryDialog::OnOK();
    }
};

// Builds the find dialog's template in code and registers it. It returns a value so that it can
// initialise a namespace-scope constant and so run before a dialog is created.
bool RegisterFind()
{
    DLGTEMPLATEDATA d;
    d.nID = IDD_PERSON_FIND;
    d.dwStyle |= DS_CENTER;
    d.cx = 200, d.cy = 108;
    d.lpszCaption = "查找";
    // Some ids have the same values as controls of the directory itself, such as 8052 and 2111.
    // They do not clash, because the find dialog is a window of its own.
    const struct
    {
        const char* label;
        int id;
    } rows[] = {{"部门", 8052}, {"编号", 8057}, {"姓名", 2111}, {"备注", 8058}};
    // The rows start at 8, 26, 44 and 62. The last edit ends at 75, which leaves room above the
    // buttons at 86; a fifth row would need them moved and the dialog made taller.
    short y = 8;
    for (const auto& r : rows) {
        d.items.push_back(DlgLText(r.label, IDC_STATIC, 8, static_cast<short>(y + 2), 30, 10));
        const bool dept = r.id == 8052;
        // The department box stops at 42 + 122 = 164 to leave room for the button from 168 to 192.
        // The other boxes end at 192 too, so the right edges line up.
        d.items.push_back(DlgEditText(r.id, 42, y, dept ? 122 : 150, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
        if (dept)
            d.items.push_back(DlgPushButton("VIEW", IDC_PERSON_VIEW, 168, y, 24, 13, WS_TABSTOP));
        y = static_cast<short>(y + 18);
    }
    d.items.push_back(DlgDefPushButton("确定", IDOK, 50, 86, 46, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("取消", IDCANCEL, 104, 86, 46, 14, WS_TABSTOP));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    return true;
}

const bool g_findTemplate = RegisterFind();

}  // namespace

// Naming g_findTemplate counts as a use of a constant that is otherwise needed just for the side
// effect of its initialiser.
CPersonCDirectoryDlg::CPersonCDirectoryDlg(CWnd* pParent) : CDirectoryDlg(kPersonKind, pParent)
{
    (void)g_findTemplate;
}

CPersonCDirectoryDlg::CPersonCDirectoryDlg(CMqCwDB*, const char*) : CPersonCDirectoryDlg(nullptr) {}

BOOL CPersonCDirectoryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Here the button opens the department directory itself for editing; in the find dialog the
    // same id opens the department picker.
    if (LOWORD(wParam) == IDC_PERSON_VIEW && HIWORD(wParam) == BN_CLICKED) {
        OnButtonBranch();
        return TRUE;
    }
    return CDirectoryDlg::OnCommand(wParam, lParam);
}

// Gives 0 while no account information is loaded. OnCheckData then never enables saving, since a
// code cannot be non-empty and have length 0.
int CPersonCDirectoryDlg::CodeLength() const
{
    return CGetData::m_pzAccountMInfo ? static_cast<int>(CGetData::m_pzAccountMInfo->lPerson) : 0;
}

// The members are a snapshot of the controls. Methods that compare or store the typed values call
// this first, or they would work on older text.
void CPersonCDirectoryDlg::ReadFields()
{
    m_strDeptName = Field(IDC_PERSON_DEPT);
    m_strPersonCode = Field(IDC_PERSON_CODE);
    m_strPersonName = Field(IDC_PERSON_NAME);
    m_strMemo = Field(IDC_PERSON_MEMO);
}

// Rebuilds the tree from the tables. Item handles kept from before are invalid afterwards, so a
// caller has to select an item again.
void CPersonCDirectoryDlg::FillTree()
{
    CString rule;
    rule.Format("个人编码长度为:%d", CodeLength());
    SetField(IDC_PERSON_RULE, rule);
    if (g_lpszMqZwDBName)
        CGetData::LoadPersonMemoryMapTable(g_lpszMqZwDBName);
    m_tree.DeleteAllItems();
    // The set has to be emptied together with the tree. A stale handle left in it could later pass
    // a department off as a person.
    m_persons.clear();
    // Every department's persons in one read, not a query a department.
    std::map<LONG, std::vector<_PersonInfo>> byDept;
    // The rows arrive sorted by code and are appended in that order, so each department's list is
    // sorted without another pass.
    for (const _PersonInfo& p : ReadPersons(DB(), "lDeptId IS NOT NULL ORDER BY sPersonId"))
        byDept[p.lDeptId].push_back(p);
    // A parent can be found only once it has been inserted. Sorting by code provides for that as
    // long as a parent's code sorts before its children's, as "01" does before "0101".
    for (const _DeptInfo& d : ReadDepts(DB(), "lId > 0 ORDER BY sDeptId")) {
        // A link of 0 marks a top department. One whose parent is not found in the tree is placed
        // at the root as well.
        HTREEITEM parent = d.lLinkId ? m_tree.FindMatchItem(static_cast<ULONG>(d.lLinkId), TRUE) : nullptr;
        CString text;
        text.Format("%s(%s)", d.sDeptName, d.sDeptId);
        HTREEITEM hDept =
            m_tree.InsertRootItem(parent ? parent : TVI_ROOT, text.GetBuffer(), static_cast<ULONG>(d.lDeptId));
        text.ReleaseBuffer();
        const auto persons = byDept.find(d.lDeptId);
        if (persons == byDept.end())
            continue;
        for (const _PersonInfo& p : persons->second) {
            CString leaf = PersonText(p);
            // Departments carry lDeptId as item data and persons lPersonId, and the two numberings
            // can overlap. Department 5 and person 5 are told apart by this set, not by their
            // data.
            m_persons.insert(m_tree.InsertLeafItem(hDept, leaf.GetBuffer(), static_cast<ULONG>(p.lPersonId)));
            leaf.ReleaseBuffer();
        }
    }
}

// The cheque register is matched by the person's name, not by an id. An empty name counts as not
// used and costs no query.
bool CPersonCDirectoryDlg::InCheques(const CString& name)
{
    return !name.IsEmpty() && Count("SELECT COUNT(*) FROM Cheque WHERE sName = " + CMqCwDB::SQLQuote(name)) != 0;
}

// Looks for references by id first and queries the cheque register by name only when there are
// none. It also sets the state of the delete command, so a call affects the window as well as
// returning the answer.
int CPersonCDirectoryDlg::IsPersonUsed(LONG lPersonId)
{
    int used = IsItemUsed(lPersonId);
    if (!used) {
        CString where;
        where.Format("lPersonId = %d", static_cast<int>(lPersonId));
        const std::vector<_PersonInfo> p = ReadPersons(DB(), where);
        used = !p.empty() && InCheques(p[0].sName);
    }
    EnableCommand(ID_MXCMD_DELETE, !used);
    return used;
}

// Brings the fields, the commands and the saved comparison values in line with the selected item.
// The other handlers rely on the m_lDeptId and m_hDeptItem set here.
void CPersonCDirectoryDlg::OnClickChange()
{
    EnableSave(FALSE);
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h)
        return;
    const bool person = IsPersonItem(h);
    // A first setting by kind of item; for a person, IsPersonUsed below switches the command off
    // again if there are references.
    EnableCommand(ID_MXCMD_DELETE, person);
    m_hDeptItem = person ? m_tree.GetParentItem(h) : h;
    m_lDeptId = static_cast<LONG>(m_tree.GetItemData(m_hDeptItem));
    if (!person)
        ShowStamp(FALSE);
    CString where;
    where.Format("lDeptId = %d", static_cast<int>(m_lDeptId));
    // The department name is read from the table, because the tree label also holds the code in
    // brackets.
    const std::vector<_DeptInfo> dept = ReadDepts(DB(), where);
    SetField(IDC_PERSON_DEPT, dept.empty() ? "" : dept[0].sDeptName);
    for (UINT id : {IDC_PERSON_CODE, IDC_PERSON_NAME, IDC_PERSON_MEMO})
        SetField(id, "");
    if (person) {
        const LONG id = static_cast<LONG>(m_tree.GetItemData(h));
        ShowStamp(IsPersonUsed(id));
        where.Format("lPersonId = %d", static_cast<int>(id));
        const std::vector<_PersonInfo> p = ReadPersons(DB(), where);
        if (!p.empty()) {
            SetField(IDC_PERSON_CODE, p[0].sPersonId);
            SetField(IDC_PERSON_NAME, p[0].sName);
            SetField(IDC_PERSON_MEMO, p[0].sMemo);
        }
    }
    ReadFields();
    // SaveEdit compares against these two values to see whether the code or the name was changed.
    m_strOldCode = m_strPersonCode;
    m_strOldName = m_strPersonName;
    // Selecting a department leaves the code empty and so starts add mode: what is typed next is
    // saved as a new person there. A selected person with a code gives edit mode.
    m_bAddMode = m_strPersonCode.IsEmpty();
    // Setting text in an edit control raises change notices, so the button is switched off once
    // more after the last field is filled.
    EnableSave(FALSE);
}

// Saving needs a code of exactly the set length and a name. With a length of 4, "012" keeps the
// button off and "0123" turns it on.
void CPersonCDirectoryDlg::OnCheckData()
{
    ReadFields();
    if (m_strDeptName.IsEmpty())
        return;
    EnableSave(!m_strPersonCode.IsEmpty() && !m_strPersonName.IsEmpty() &&
               m_strPersonCode.GetLength() == CodeLength());
}

// The department of the last selection stays in m_lDeptId and m_hDeptItem, and that is where the
// new person will go.
void CPersonCDirectoryDlg::OnMenuAdd()
{
    m_bAddMode = 1;
    for (UINT id : {IDC_PERSON_CODE, IDC_PERSON_NAME, IDC_PERSON_MEMO})
        SetField(id, "");
    ShowStamp(FALSE);
    Focus(IDC_PERSON_CODE);
    EnableSave(FALSE);
}

void CPersonCDirectoryDlg::OnSave()
{
    ReadFields();
    EnableSave(FALSE);
    for (UINT id : {IDC_PERSON_CODE, IDC_PERSON_NAME, IDC_PERSON_MEMO})
        if (!FieldFits(id))
            return;
    if (g_lpszMqZwDBName)
        CGetData::LoadPersonMemoryMapTable(g_lpszMqZwDBName);
    // The lock lasts until this method returns, so the duplicate checks and the write in SaveNew
    // or SaveEdit happen under the same lock.
    CLock lock(*this);
    if (!lock.Held())
        return;
    CString where;
    where.Format("lDeptId = %d", static_cast<int>(m_lDeptId));
    // The tree may be older than the table, so the department is looked up again before a person
    // is put in it.
    if (ReadDepts(DB(), where).empty()) {
        Say("该部门已被修改或删除!");
        return;
    }
    if (m_bAddMode)
        SaveNew();
    else
        SaveEdit();
}

// Call it with OnSave's lock held. Code and name must be unique among the persons of every
// department, not just the current one.
void CPersonCDirectoryDlg::SaveNew()
{
    for (const _PersonInfo& p : ReadPersons(DB(), "lId > 0 ORDER BY sPersonId")) {
        if (m_strPersonCode == p.sPersonId) {
            Say("个人编号不能重复");
            Focus(IDC_PERSON_CODE);
            return;
        }
        if (m_strPersonName == p.sName) {
            Say("个人名称不能重复");
            Focus(IDC_PERSON_NAME);
            return;
        }
    }
    _PersonInfo rec{};
    // The next id is the last one plus 1, so 41 is followed by 42. Without the lock two stations
    // could read the same last id.
    rec.lPersonId = DB().Person_GetLastId() + 1;
    Copy(rec.sPersonId, sizeof rec.sPersonId, m_strPersonCode);
    Copy(rec.sName, sizeof rec.sName, m_strPersonName);
    Copy(rec.sMemo, sizeof rec.sMemo, m_strMemo);
    rec.lDeptId = m_lDeptId;
    LONG newId = 0;
    // If the write fails, the method leaves before the cache and the tree are touched.
    if (!Store([&] { return DB().Person_AddNew(&rec, newId); }))
        return;
    if (g_lpszMqZwDBName)
        CGetData::LoadPersonMemoryMapTable(g_lpszMqZwDBName);
    CString text = PersonText(rec);
    HTREEITEM h = m_tree.InsertLeafItem(m_hDeptItem, text.GetBuffer(), static_cast<ULONG>(rec.lPersonId));
    text.ReleaseBuffer();
    // The handle goes into the set before it is selected: OnClickChange asks IsPersonItem, and an
    // unlisted handle would pass for a department.
    m_persons.insert(h);
    m_bAddMode = 0;
    m_tree.SelectItem(h);
}

void CPersonCDirectoryDlg::SaveEdit()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h || !IsPersonItem(h))
        return;
    CString where;
    where.Format("lPersonId = %d", static_cast<int>(m_tree.GetItemData(h)));
    const std::vector<_PersonInfo> row = ReadPersons(DB(), where);
    if (row.empty()) {
        Say("该个人已被修改或删除!");
        return;
    }
    // The old name is tested, since that is the one the register holds. On a hit the name field is
    // put back and nothing is written, not even a changed remark.
    if (InCheques(m_strOldName)) {
        Say("该个人已在支票登记簿中被使用!");
        SetField(IDC_PERSON_NAME, m_strOldName);
        return;
    }
    // An unchanged code or name is not compared, because the person's own row is among those read
    // and would match itself.
    for (const _PersonInfo& p : ReadPersons(DB(), "lId > 0 ORDER BY sPersonId")) {
        if (m_strPersonCode != m_strOldCode && m_strPersonCode == p.sPersonId) {
            Say("个人编号不能重复");
            Focus(IDC_PERSON_CODE);
            return;
        }
        if (m_strPersonName != m_strOldName && m_strPersonName == p.sName) {
            Say("个人名称不能重复");
            Focus(IDC_PERSON_NAME);
            return;
        }
    }
    // Starting from the stored row keeps its lId, person id and department; just the three edited
    // texts are replaced.
    _PersonInfo rec = row[0];
    Copy(rec.sPersonId, sizeof rec.sPersonId, m_strPersonCode);
    Copy(rec.sName, sizeof rec.sName, m_strPersonName);
    Copy(rec.sMemo, sizeof rec.sMemo, m_strMemo);
    if (!Store([&] { return DB().Person_Edit(&rec); }))
        return;
    if (g_lpszMqZwDBName)
        CGetData::LoadPersonMemoryMapTable(g_lpszMqZwDBName);
    m_tree.SetItemText(h, PersonText(rec));
    // The saved values become the new basis, so a second save without a new selection compares
    // against what is stored now.
    m_strOldCode = m_strPersonCode;
    m_strOldName = m_strPersonName;
}

// The question comes before the lock, so other users are not kept waiting while the dialog is
// open.
void CPersonCDirectoryDlg::OnMenuDelete()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h || !IsPersonItem(h))
        return;
    CString ask;
    ask.Format("是否删除个人:%s", m_tree.GetItemText(h).GetString());
    if (Say(ask, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    CLock lock(*this);
    if (!lock.Held())
        return;
    const LONG id = static_cast<LONG>(m_tree.GetItemData(h));
    CString where;
    where.Format("lPersonId = %d", static_cast<int>(id));
    const std::vector<_PersonInfo> row = ReadPersons(DB(), where);
    if (row.empty()) {
        Say("该个人已被修改或删除!");
        return;
    }
    // Checked again under the lock, since a voucher or cheque may have been entered after the
    // person was selected.
    if (IsPersonUsed(id)) {
        Say("该个人已经使用，不能删除");
        return;
    }
    // The delete takes the row's lId, which is a different number from the lPersonId held in the
    // tree.
    if (!Store([&] { return DB().Person_Delete(row[0].lId); }))
        return;
    // The handle leaves the set before the item goes, since the tree control may give the same
    // handle value to a later item.
    m_persons.erase(h);
    m_tree.DeleteItem(h);
    if (g_lpszMqZwDBName)
        CGetData::LoadPersonMemoryMapTable(g_lpszMqZwDBName);
}

void CPersonCDirectoryDlg::OnButtonBranch()
{
    CBranchMDirectoryDlg branch;
    if (branch.DoModal() == IDOK) {
        // Departments may have changed, so the tree is rebuilt. Selecting the first root then
        // renews m_hDeptItem, whose old handle is gone.
        FillTree();
        if (HTREEITEM h = m_tree.GetRootItem())
            m_tree.SelectItem(h);
    }
}

// Selects the first person, by code, who matches every filled field.
void CPersonCDirectoryDlg::OnMenuFind()
{
    CPersonFindDlg find;
    if (find.DoModal() != IDOK)
        return;
    // This condition comes first so that every filter can be added with a leading AND. With no
    // field filled it stands alone, and the person with the lowest code is found.
    CString where = "lId > 0";
    // A person's row has just the department's id, so the name is resolved by a subquery. If
    // several departments share the name, persons of all of them match.
    if (!find.m_strDept.IsEmpty())
        where += " AND lDeptId IN (SELECT lDeptId FROM Dept WHERE sDeptName = " + CMqCwDB::SQLQuote(find.m_strDept) +
                 ")";
    if (!find.m_strCode.IsEmpty())
        where += " AND sPersonId = " + CMqCwDB::SQLQuote(find.m_strCode);
    if (!find.m_strName.IsEmpty())
        where += " AND sName = " + CMqCwDB::SQLQuote(find.m_strName);
    if (!find.m_strMemo.IsEmpty())
        where += " AND sMemo = " + CMqCwDB::SQLQuote(find.m_strMemo);
    const std::vector<_PersonInfo> rows = ReadPersons(DB(), where + " ORDER BY sPersonId");
    // Searching the person handles instead of the whole tree keeps a department with the same
    // number from matching. Without a result row the loop selects nothing and the message follows.
    for (HTREEITEM h : m_persons)
        if (!rows.empty() && m_tree.GetItemData(h) == static_cast<DWORD_PTR>(rows[0].lPersonId)) {
            m_tree.SelectItem(h);
            return;
        }
    Say("没有查到符合要求的个人。");
}

CDirectoryDlg::CPrintList CPersonCDirectoryDlg::PersonList(bool bAll)
{
    CPrintList list;
    list.sTitle = "个人目录";
    list.titles = {"部门名称", "个人编号", "姓名", "备注"};
    list.widths = {24, 32, 32, 48};
    // The join leaves out persons whose department does not exist.
    CString sql = "SELECT Dept.sDeptName, Person.sPersonId, Person.sName, Person.sMemo FROM Dept, Person WHERE "
                  "Dept.lDeptId = Person.lDeptId";
    if (!bAll) {
        // The department and its direct sub-departments, printed or previewed.
        CString range;
        // For department 7 this takes in 7 itself and the departments whose lLinkId is 7, but not
        // the level below those.
        range.Format(" AND ( Dept.lDeptId = %d OR Dept.lLinkId = %d )", static_cast<int>(m_lDeptId),
                     static_cast<int>(m_lDeptId));
        sql += range;
    }
    sql += " ORDER BY Dept.sDeptName, Person.sPersonId";
    CMqCwRows rows;
    // A failed query returns the titles without cells, which PrintPersons reports as nothing to
    // print.
    if (!MqCwQueryRows(&DB(), sql.GetString(), rows))
        return list;
    // The cells form one flat list, row after row. With four titles, cell 4 (counted from 0)
    // starts the second person, so the SELECT must keep as many columns as there are titles.
    for (const auto& row : rows)
        for (const std::string& cell : row)
            list.cells.push_back(cell.c_str());
    return list;
}

void CPersonCDirectoryDlg::PrintPersons(int bPreview)
{
    CPrintRangeDlg range;
    if (range.DoModal() != IDOK)
        return;
    const CPrintList list = PersonList(range.m_nRange == 0);
    if (list.cells.empty()) {
        Say("没有打印数据");
        return;
    }
    PrintList(list, bPreview);
}
