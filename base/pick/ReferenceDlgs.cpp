// The rows of the department, person, unit and project pickers: how each
// fills its tree, what may be chosen and what the choice returns.
#include "ReferenceDlgs.h"

#include <map>
#include <vector>

#include "GetData.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"
#include "PickKindsInt.h"

namespace {

using Rows = std::vector<std::vector<CString>>;

// Adds departments (lDeptId, sDeptId, sDeptName, lLinkId cells) as folders
// nested by lLinkId; a department whose parent is not shown goes to the top.
std::map<LONG, HTREEITEM> AddDepartments(CUsefulTreeCtrl& tree, const Rows& rows)
{
    // Maps lDeptId to its tree item, both to find parents here and to let FillPersons hang persons
    // under their department.
    std::map<LONG, HTREEITEM> items;
    for (const std::vector<CString>& r : rows) {
        if (r.size() < 4)
            continue;
        const LONG id = std::atol(r[0].GetString());
        const LONG link = std::atol(r[3].GetString());
        // Link 0 means top level. Parents are sought among the rows already added, so the query
        // order must bring a parent before its children: with rows id 5 link 0, then id 8 link 5,
        // department 8 lands under 5. If a filter dropped 5, 8 goes to the top.
        auto parent = link ? items.find(link) : items.end();
        items[id] = pick::AddItem(tree, parent == items.end() ? nullptr : parent->second, r[1] + "|" + r[2], id, TRUE);
    }
    return items;
}

// Ends inside a WHERE clause so that callers can append AND or ORDER BY. AddDepartments reads the
// four columns by position.
const char* kDeptQuery = "SELECT lDeptId, sDeptId, sDeptName, lLinkId FROM Dept WHERE lId > 0";

void FillDepartments(CTreePickDlg& dlg, CMqCwDB& db)
{
    auto& d = static_cast<CDeptReferenceDlg&>(dlg);
    d.m_tree.DeleteAllItems();
    CString sql = kDeptQuery;
    if (!d.m_strFilter.IsEmpty())
        sql += " AND sDeptName LIKE " + CMqCwDB::SQLLikeContains(d.m_strFilter.GetString());
    Rows rows;
    // Without an account-set connection no query is run and the tree stays empty.
    if (d.m_pDataDB && pick::ReadCells(db, sql + " ORDER BY sDeptId", rows))
        AddDepartments(d.m_tree, rows);
}

// Any department may be chosen, folders included. With no item it still returns TRUE and the
// result members keep their earlier values.
BOOL ChooseDepartment(CTreePickDlg& dlg, HTREEITEM item)
{
    auto& d = static_cast<CDeptReferenceDlg&>(dlg);
    if (item) {
        d.m_lDeptId = static_cast<LONG>(d.m_tree.GetItemData(item));
        d.m_strItemText = pick::ItemText(d.m_tree, item);
        d.m_strDeptName = pick::NameOfItemText(d.m_strItemText);
    }
    return TRUE;
}

// FillPersons reads the persons from this table and not from the database, so it has to be loaded
// before the first fill.
void PersonsOpened(CTreePickDlg&)
{
    if (g_lpszMqZwDBName)
        CGetData::LoadPersonMemoryMapTable(g_lpszMqZwDBName);
}

// Departments come from a query, persons from the cached table. A person whose department is not
// in the tree is left out, while a department stays even if the filter leaves it without persons.
void FillPersons(CTreePickDlg& dlg, CMqCwDB& db)
{
    auto& d = static_cast<CPersonReferenceDlg&>(dlg);
    d.m_tree.DeleteAllItems();
    Rows rows;
    if (!pick::ReadCells(db, CString(kDeptQuery) + " ORDER BY sDeptId", rows))
        return;
    // The map runs by department id, not in tree order; that does not matter, as each person is
    // added to its own department's item.
    for (const auto& [deptId, deptItem] : AddDepartments(d.m_tree, rows))
        for (int i = 0; i < CGetData::m_cpaPersonTable.GetSize(); ++i) {
            const auto* p = static_cast<const _PersonInfo*>(CGetData::m_cpaPersonTable.GetAt(i));
            if (p->lDeptId != deptId)
                continue;
            if (!d.m_strFilter.IsEmpty() && mx::FindText(p->sName, d.m_strFilter.GetString()) == std::string_view::npos)
                continue;
            pick::AddItem(d.m_tree, deptItem, CString(p->sPersonId) + "|" + p->sName, p->lPersonId, FALSE);
        }
    // The first root item is a department, so this selection is not yet a valid choice.
    if (HTREEITEM first = d.m_tree.GetRootItem())
        d.m_tree.SelectItem(first);
}

// Item data cannot tell the two apart, since departments and persons both store plain ids there.
// The test relies on pick::AddItem giving image 0 to folders and another image to leaves.
BOOL IsFolder(CUsefulTreeCtrl& tree, HTREEITEM item)
{
    int image = 0, selected = 0;
    tree.GetItemImage(item, image, selected);
    return image == 0;
}

// OK is enabled for persons alone. ChoosePerson repeats the test, so it does not depend on the
// button's state.
void PersonSelected(CTreePickDlg& dlg, HTREEITEM item)
{
    if (CWnd* ok = dlg.GetDlgItem(dlg.Kind().nOk))
        ok->EnableWindow(item && !IsFolder(dlg.m_tree, item));
}

BOOL ChoosePerson(CTreePickDlg& dlg, HTREEITEM item)
{
    auto& d = static_cast<CPersonReferenceDlg&>(dlg);
    if (!item || IsFolder(d.m_tree, item))
        return FALSE;
    d.m_strPersonName = pick::NameOfItemText(pick::ItemText(d.m_tree, item));
    // Persons are always added beneath a department item, so the parent's text yields the
    // department name.
    d.m_strDeptName = pick::NameOfItemText(pick::ItemText(d.m_tree, d.m_tree.GetParentItem(item)));
    return TRUE;
}

// The passed database is not used; InitRootTreeItem opens its own scope, so it can also be called
// directly.
void FillUnits(CTreePickDlg& dlg, CMqCwDB&) { static_cast<CItemReference&>(dlg).InitRootTreeItem("lId>0 ORDER BY sClassName"); }

BOOL ChooseUnit(CTreePickDlg& dlg, HTREEITEM item)
{
    auto& d = static_cast<CItemReference&>(dlg);
    // Class folders carry -1 and are refused; units carry their lId.
    if (!item || static_cast<LONG>(d.m_tree.GetItemData(item)) < 0)
        return FALSE;
    d.m_strUnitName = pick::NameOfItemText(pick::ItemText(d.m_tree, item));
    return TRUE;
}

void FillProjects(CTreePickDlg& dlg, CMqCwDB&) { static_cast<CProjectReferenceDlg&>(dlg).UpdateProjectTree(); }

BOOL ChooseProject(CTreePickDlg& dlg, HTREEITEM item)
{
    auto& d = static_cast<CProjectReferenceDlg&>(dlg);
    if (item) {
        d.m_lItemId = static_cast<LONG>(d.m_tree.GetItemData(item));
        d.m_strItemName = pick::NameOfItemText(pick::ItemText(d.m_tree, item));
    }
    // With no item selected, an m_lItemId set earlier still counts as a choice; -1 stands for
    // none.
    return d.m_lItemId != -1;
}

// A class code names a table only when it is exactly two digits.
bool IsClassCode(const CString& code)
{
    const char* s = code.GetString();
    // The code becomes part of a table name, where a quoted string cannot be used, so its form is
    // checked instead: "05" leads to ProjItems05, while "5" and "5a" are refused. The length test
    // comes first, so both characters exist when read.
    return code.GetLength() == 2 && s[0] >= '0' && s[0] <= '9' && s[1] >= '0' && s[1] <= '9';
}

}  // namespace

namespace pick {

// The one kind here that queries over the dialog's account-set connection; the three below go
// through the module's or a given finance object.
extern const CPickKind kDeptKind = {CDeptReferenceDlg::IDD, "部门参照", 2303, IDOK, 8003,
                                    PickEditorKind::Department, PickConnection::Override,
                                    "sDeptName", FillDepartments,
                                    ChooseDepartment, nullptr,
                                    nullptr, nullptr};
extern const CPickKind kPersonKind = {CPersonReferenceDlg::IDD, "个人参照", 8320, IDOK, 8322,
                                      PickEditorKind::Person, PickConnection::Module, "sName",
                                      FillPersons, ChoosePerson, PersonSelected,
                                      PersonsOpened, nullptr};
// The OK button has id 8001, not IDOK, so code that needs the button must take the id from the
// row.
extern const CPickKind kUnitKind = {CItemReference::IDD, "单位参照", 2303, 8001, 8003, PickEditorKind::Unit,
                                    PickConnection::Module, "sEnterName", FillUnits, ChooseUnit, nullptr, nullptr,
                                    nullptr};
extern const CPickKind kProjectKind = {CProjectReferenceDlg::IDD,
                                       "项目参照",
                                       8320,
                                       IDOK,
                                       8322,
                                       PickEditorKind::ProjectItems,
                                       PickConnection::Module,
                                       "Field1",
                                       FillProjects,
                                       ChooseProject,
                                       nullptr,
                                       nullptr,
                                       nullptr};

}  // namespace pick

// This kind needs an account-set connection of its own, hence the module's are taken here; the
// Module kinds below do without that call.
CDeptReferenceDlg::CDeptReferenceDlg(CWnd* pParent) : CTreePickDlg(pick::kDeptKind, pParent) { TakeModuleConnections(); }

CDeptReferenceDlg::CDeptReferenceDlg(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId)
    : CTreePickDlg(pick::kDeptKind, nullptr)
{
    m_pDataDB = pDataDB;
    m_pSetDB = pSetDB;
    m_lAccountId = lAccountId;
    m_bOwnConnections = 1;
}

void CDeptReferenceDlg::InitDeptTree() { RebuildTree(); }

CPersonReferenceDlg::CPersonReferenceDlg(CWnd* pParent) : CTreePickDlg(pick::kPersonKind, pParent) {}

CPersonReferenceDlg::CPersonReferenceDlg(CMqCwDB*, const char*) : CTreePickDlg(pick::kPersonKind, nullptr) {}

void CPersonReferenceDlg::InitPersonTree() { RebuildTree(); }

CItemReference::CItemReference(CWnd* pParent) : CTreePickDlg(pick::kUnitKind, pParent) {}

// A null name is stored as an empty string. The object stays the caller's and is used each time
// the tree is filled, so it must outlive the dialog.
CItemReference::CItemReference(CMqCwDB* pDB, const char* lpszDBName) : CTreePickDlg(pick::kUnitKind, nullptr)
{
    m_pGivenDB = pDB;
    m_strGivenDBName = lpszDBName ? lpszDBName : "";
}

// lpszCondition goes into the statement unchanged after WHERE, so it must be valid SQL and may end
// with an ORDER BY.
void CItemReference::InitRootTreeItem(const char* lpszCondition)
{
    if (!m_hWnd)
        return;
    m_tree.DeleteAllItems();
    // Lives to the end of the function, because the DBSelect below changes the current database
    // and the scope puts the previous one back.
    pick::CQueryScope scope(*this);
    CMqCwDB& db = scope.DB();
    // Without a given object the module's year database is made current.
    if (!scope.Usable() || (!m_pGivenDB && (!g_lpszMqZwDBName || !db.DBSelect(g_lpszMqZwDBName))))
        return;
    Rows classes;
    const BOOL read =
        pick::ReadCells(db, CString("SELECT lClassId, sClassName FROM EnterClass WHERE ") + lpszCondition, classes);
    std::vector<std::pair<HTREEITEM, LONG>> folders;
    // Units of class 0 belong to "其它". It is added ahead of the classes and also when the class
    // query fails, so those units can still be reached.
    folders.emplace_back(pick::AddItem(m_tree, nullptr, "其它", -1, TRUE), 0);
    if (read)
        for (const std::vector<CString>& c : classes)
            if (c.size() >= 2)
                folders.emplace_back(pick::AddItem(m_tree, nullptr, c[1], -1, TRUE), std::atol(c[0].GetString()));
    // One query per folder. The filter narrows the units, not the classes, so a folder without a
    // match stays visible but empty.
    for (const auto& [folder, classId] : folders) {
        CString sql;
        sql.Format("SELECT lId, sEnterId, sEnterName FROM Enter WHERE lClassId = %d", static_cast<int>(classId));
        if (!m_strFilter.IsEmpty())
            sql += " AND sEnterName LIKE " + CMqCwDB::SQLLikeContains(m_strFilter.GetString());
        Rows units;
        if (pick::ReadCells(db, sql + " ORDER BY sEnterId", units))
            for (const std::vector<CString>& u : units)
                if (u.size() >= 3)
                    pick::AddItem(m_tree, folder, u[1] + "|" + u[2], std::atol(u[0].GetString()), FALSE);
    }
}

CProjectReferenceDlg::CProjectReferenceDlg(const char* lpszClassCode, CWnd* pParent)
    : CTreePickDlg(pick::kProjectKind, pParent), m_strClassCode(lpszClassCode ? lpszClassCode : "")
{
}

CProjectReferenceDlg::CProjectReferenceDlg(const char* lpszClassCode, CMqCwDB* pDB)
    : CTreePickDlg(pick::kProjectKind, nullptr), m_strClassCode(lpszClassCode ? lpszClassCode : "")
{
    m_pGivenDB = pDB;
}

void CProjectReferenceDlg::UpdateProjectTree()
{
    if (!m_hWnd || m_strClassCode.IsEmpty())
        return;
    // An empty class code returned above and left the tree as it was; a malformed one reaches this
    // line and leaves the tree empty.
    m_tree.DeleteAllItems();
    if (!IsClassCode(m_strClassCode))
        return;
    pick::CQueryScope scope(*this);
    if (!scope.Usable())
        return;
    // The columns are read by position: the first is the item id, the second and third form the
    // "code|name" text. The table must keep those three in front.
    CString sql = "SELECT * FROM ProjItems" + m_strClassCode;
    if (!m_strFilter.IsEmpty())
        sql += " WHERE Field1 LIKE " + CMqCwDB::SQLLikeContains(m_strFilter.GetString());
    Rows rows;
    // The list is flat and its items are all added as folders, yet each can be chosen, because
    // ChooseProject looks at the item data and not at the image.
    if (pick::ReadCells(scope.DB(), sql + " ORDER BY lId", rows))
        for (const std::vector<CString>& r : rows)
            if (r.size() >= 3)
                pick::AddItem(m_tree, nullptr, r[1] + "|" + r[2], std::atol(r[0].GetString()), TRUE);
}
