// The department directory's row and hooks. Queries run on the class's own
// finance object with the account-set connection as the override, restored
// after every message; codes follow the rule in zAccountM.sDept, and a
// department referred to by persons, balances or voucher lines (posted or
// not) is not deleted.
#include "BranchMDirectoryDlg.h"

#include <cstdlib>

#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

namespace {

// Shows the departments as a tree and writes the user's additions, edits and deletions to the
// table. The constant tables here describe the window to the shared base class, which calls the
// hooks below. Filling the tree reads the code rule first, since that rule decides which codes can
// be saved and where a new department hangs. Selecting an item loads its row and remembers its
// code, and a save then goes to the add or the edit path by the mode flag. Saves and deletions
// check and write under the table locks, then reload the shared department map.
const CDirectoryField kDeptFields[] = {
    {IDC_DEPT_CODE, "部门编号", 10},
    {IDC_DEPT_NAME, "部门名称", 32},
    {IDC_DEPT_MEMO, "备    注", 32},
};
const char* const kDeptUse[] = {"Person", "AssAcc", "UnregSub", "RegSub"};

// The values are positional and follow the member order of CDirectoryKind. The 3 and the 4 are the
// lengths of kDeptFields and kDeptUse, so they must change with those arrays. The zeros and nulls
// at the end mean no VIEW button, the default tool bar and no extra commands.
const CDirectoryKind kDeptKind = {
    CBranchMDirectoryDlg::IDD,
    "部门目录",
    IDC_DEPT_TREE,
    IDC_DEPT_SAVE,
    IDC_DEPT_STAMP,
    IDC_DEPT_RULE,
    kDeptFields,
    3,
    "Person",
    "Dept",
    kDeptUse,
    4,
    "lDeptId",
    0,
    nullptr,
    0,
    nullptr,
    0,
};

CString DeptItemText(const _DeptInfo& d)
{
    CString s;
    s.Format("%s %s", d.sDeptId, d.sDeptName);
    return s;
}

// Copies of the rows of a read (the layer's records last until its next read).
std::vector<_DeptInfo> ReadDepts(CMqCwDB& db, const CString& where)
{
    // A failed read and a read without rows both come back as an empty vector, so callers can't
    // tell them apart.
    std::vector<_DeptInfo> out;
    _DeptInfo** rows = nullptr;
    LONG count = 0;
    if (db.Dept_GetInfo(rows, count, where.GetString()) == 0)
        for (LONG i = 0; i < count; ++i)
            out.push_back(*rows[i]);
    return out;
}

// The find dialog: code (required), name and remark.
class CDeptFindDlg : public CMxQueryDialog
{
public:
    CDeptFindDlg() : CMxQueryDialog(IDD_DEPT_FIND, nullptr) {}
    CString m_strCode, m_strName, m_strMemo;

protected:
    // The texts go into members because the controls no longer exist once DoModal has returned. An
    // empty code keeps the dialog open, so OnMenuFind can always build its condition on the code.
    void OnOK() override
    {
        GetDlgItemText(8052, m_strCode);
        GetDlgItemText(8053, m_strName);
        GetDlgItemText(8054, m_strMemo);
        if (m_strCode.IsEmpty()) {
            MessageBox("部门编号不能为空。", nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
        CMxQueryDialog::OnOK();
    }
};

bool RegisterFind()
{
    DLGTEMPLATEDATA d;
    d.nID = IDD_DEPT_FIND;
    d.dwStyle |= DS_CENTER;
    d.cx = 200, d.cy = 90;
    d.lpszCaption = "查找";
    d.items = {
        DlgLText("部门编号", IDC_STATIC, 8, 10, 40, 10),
        DlgEditText(8052, 52, 8, 140, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgLText("部门名称", IDC_STATIC, 8, 28, 40, 10),
        DlgEditText(8053, 52, 26, 140, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgLText("备    注", IDC_STATIC, 8, 46, 40, 10),
        DlgEditText(8054, 52, 44, 140, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgDefPushButton("查找", IDOK, 50, 68, 46, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 104, 68, 46, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    return true;
}

// Initialising this constant registers the find template while the module loads, before a
// CDeptFindDlg can look it up by its id.
const bool g_findTemplate = RegisterFind();

}  // namespace

CMqCwDB& CBranchMDirectoryDlg::m_DB = *new CMqCwDB;

CBranchMDirectoryDlg::CBranchMDirectoryDlg(CWnd* pParent) : CDirectoryDlg(kDeptKind, pParent)
{
    (void)g_findTemplate;
    // Without the global database, or without a name for one of the two connections, that pointer
    // stays null.
    if (g_pDB) {
        char* data = g_lpszMqZwDBName;
        char* set = g_lpszMqZwSetName;
        m_pDataDB = data ? g_pDB->GetSpecSQLDB(data) : nullptr;
        m_pSetDB = set ? g_pDB->GetSpecSQLDB(set) : nullptr;
    }
    m_lAccountId = g_lAccountId;
}

CBranchMDirectoryDlg::CBranchMDirectoryDlg(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId)
    : CDirectoryDlg(kDeptKind, nullptr), m_pDataDB(pDataDB), m_pSetDB(pSetDB), m_lAccountId(lAccountId)
{
}

CMqCwDB& CBranchMDirectoryDlg::DB() { return m_DB; }

// Every handler runs with the account-set connection as the override; the
// caller's override comes back afterwards whatever the handler did.
LRESULT CBranchMDirectoryDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CSQLDB* previous = CMqCwDB::GetOutSQLDB();
    CMqCwDB::SetOutSQLDB(m_pDataDB);
    const LRESULT r = CDirectoryDlg::WindowProc(message, wParam, lParam);
    CMqCwDB::SetOutSQLDB(previous);
    return r;
}

// Turns the rule text into one length per level: "223" gives 2, 2, 3, 0, 0. A text that is empty,
// longer than five characters or not all digits leaves every length 0, and then no code passes
// OnCheckData.
void CBranchMDirectoryDlg::ReadRule()
{
    for (int& n : m_nGradeLen)
        n = 0;
    CString sql;
    sql.Format("SELECT sDept FROM zAccountM WHERE lId = %d ", static_cast<int>(m_lAccountId));
    // The rule is read through the settings connection, while WindowProc has set the account-set
    // one. The previous override must come back before the method goes on, or the department reads
    // that follow would run on the wrong connection.
    CSQLDB* previous = CMqCwDB::GetOutSQLDB();
    CMqCwDB::SetOutSQLDB(m_pSetDB);
    std::string text;
    MqCwQueryText(&m_DB, sql.GetString(), text);
    CString rule = text.c_str();
    CMqCwDB::SetOutSQLDB(previous);
    rule.Trim();
    bool digits = rule.GetLength() >= 1 && rule.GetLength() <= 5;
    for (int i = 0; digits && i < rule.GetLength(); ++i)
        digits = rule[i] >= '0' && rule[i] <= '9';
    if (digits)
        for (int i = 0; i < rule.GetLength(); ++i)
            m_nGradeLen[i] = rule[i] - '0';
    CString label;
    label.Format("部门编码规则：%s", rule.GetString());
    SetField(IDC_DEPT_RULE, label);
}

// Gives the full code length down to nLevel, not the length of that level alone. Under the rule
// "223" levels 0, 1 and 2 give 2, 4 and 7, and level 3 gives 0 because its length is 0.
int CBranchMDirectoryDlg::LevelLength(int nLevel) const
{
    int total = 0;
    for (int k = 0; k <= nLevel && k < 5; ++k) {
        if (m_nGradeLen[k] == 0)
            return 0;
        total += m_nGradeLen[k];
    }
    return total;
}

void CBranchMDirectoryDlg::ReadFields()
{
    m_strDeptCode = Field(IDC_DEPT_CODE);
    m_strDeptName = Field(IDC_DEPT_NAME);
    m_strMemo = Field(IDC_DEPT_MEMO);
}

void CBranchMDirectoryDlg::FillTree()
{
    ReadRule();
    m_tree.DeleteAllItems();
    // Sorting by code puts a parent before its children, as "01" sorts before "0101", so
    // FindByData finds the parent already in the tree. A department whose parent isn't found goes
    // to the root.
    const std::vector<_DeptInfo> depts = ReadDepts(m_DB, "lId > 0 ORDER BY sDeptId");
    for (const _DeptInfo& d : depts) {
        HTREEITEM parent = d.lLinkId ? FindByData(static_cast<DWORD_PTR>(d.lLinkId)) : nullptr;
        CString text = DeptItemText(d);
        m_tree.InsertRootItem(parent ? parent : TVI_ROOT, text.GetBuffer(), static_cast<ULONG>(d.lDeptId));
        text.ReleaseBuffer();
    }
    // With no departments there is nothing to select, so the window goes straight into add mode.
    if (depts.empty())
        OnMenuAdd();
}

// Leaves add mode and loads the selected department. The fields are emptied first, so nothing of
// the former item remains when there is no selection or the row can't be read.
void CBranchMDirectoryDlg::OnClickChange()
{
    m_bAddMode = 0;
    static_cast<CEdit*>(GetDlgItem(IDC_DEPT_CODE))->SetReadOnly(TRUE);
    for (UINT id : {IDC_DEPT_CODE, IDC_DEPT_NAME, IDC_DEPT_MEMO})
        SetField(id, "");
    EnableSave(FALSE);
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h)
        return;
    const LONG id = static_cast<LONG>(m_tree.GetItemData(h));
    // Children are looked at first, which spares the queries of IsItemUsed when the tree already
    // gives the answer.
    const BOOL used = m_tree.ItemHasChildren(h) || IsItemUsed(id);
    ShowStamp(used);
    EnableCommand(ID_MXCMD_DELETE, !used);
    CString where;
    where.Format("lDeptId = %d", static_cast<int>(id));
    const std::vector<_DeptInfo> rows = ReadDepts(m_DB, where);
    if (!rows.empty()) {
        SetField(IDC_DEPT_CODE, rows[0].sDeptId);
        SetField(IDC_DEPT_NAME, rows[0].sDeptName);
        SetField(IDC_DEPT_MEMO, rows[0].sMemo);
    }
    ReadFields();
    // SaveEdit finds the row by this code and compares the field with it to see whether the code
    // was changed.
    m_strOldCode = m_strDeptCode;
    // Setting the fields raises EN_CHANGE, which runs OnCheckData and may enable the save button.
    // It is disabled again here because nothing has been edited yet.
    EnableSave(FALSE);
}

void CBranchMDirectoryDlg::OnCheckData()
{
    ReadFields();
    BOOL ok = FALSE;
    // The code must end exactly at a level: under the rule "223" codes of 2, 4 or 7 characters
    // pass, and one of 3 does not. Levels past the rule give 0 and are skipped, so an empty code
    // never passes.
    for (int k = 0; k < 5 && !ok; ++k)
        ok = LevelLength(k) != 0 && m_strDeptCode.GetLength() == LevelLength(k);
    EnableSave(ok && !m_strDeptName.IsEmpty());
}

// The code field keeps its text, so the code of the selected department can serve as the start of
// the new one. OnMenuInsert clears it beforehand for an empty start.
void CBranchMDirectoryDlg::OnMenuAdd()
{
    m_bAddMode = 1;
    static_cast<CEdit*>(GetDlgItem(IDC_DEPT_CODE))->SetReadOnly(FALSE);
    SetField(IDC_DEPT_NAME, "");
    SetField(IDC_DEPT_MEMO, "");
    ReadFields();
    m_strOldCode = m_strDeptCode;
    ShowStamp(FALSE);
    Focus(IDC_DEPT_CODE);
    EnableSave(FALSE);
}

void CBranchMDirectoryDlg::OnMenuInsert()
{
    SetField(IDC_DEPT_CODE, "");
    OnMenuAdd();
}

void CBranchMDirectoryDlg::OnSave()
{
    ReadFields();
    for (UINT id : {IDC_DEPT_CODE, IDC_DEPT_NAME, IDC_DEPT_MEMO})
        if (!FieldFits(id))
            return;
    if (m_strDeptCode.IsEmpty()) {
        Say("部门编号不能为空。");
        Focus(IDC_DEPT_CODE);
        return;
    }
    CGetData::LoadDeptMemoryMapTable(&m_DB);
    // The lock lives until OnSave returns, so the duplicate checks and the write in SaveNew or
    // SaveEdit happen under the same locks. When it is refused, CLock has already told the user.
    CLock lock(*this);
    if (!lock.Held())
        return;
    if (m_bAddMode)
        SaveNew();
    else
        SaveEdit();
}

void CBranchMDirectoryDlg::SaveNew()
{
    // The parent's code is the code cut to the level above.
    CString parentCode;
    const int len = m_strDeptCode.GetLength();
    // Starts at level 1 because a code of level 0 has no parent. With the rule "223", "0102003"
    // has 7 characters, the length of level 2, so its parent is the first 4, "0102".
    for (int k = 1; k < 5; ++k)
        if (LevelLength(k) != 0 && len == LevelLength(k))
            parentCode = m_strDeptCode.Left(LevelLength(k - 1));
    HTREEITEM hParent = nullptr;
    LONG linkId = 0;
    m_bHasParent = 0;
    if (!parentCode.IsEmpty()) {
        // The parent must exist in the table, not just in the tree, since its lDeptId becomes the
        // link of the new row.
        const std::vector<_DeptInfo> p = ReadDepts(m_DB, "sDeptId = " + CMqCwDB::SQLQuote(parentCode));
        if (p.empty()) {
            Say("不存在此部门的上级部门,请重新输入!");
            Focus(IDC_DEPT_CODE);
            return;
        }
        linkId = p[0].lDeptId;
        hParent = FindByData(static_cast<DWORD_PTR>(linkId));
        m_bHasParent = hParent != nullptr;
    }
    // The codes of all departments are compared before any name, so when both are taken the user
    // hears about the code first.
    for (const _DeptInfo& d : ReadDepts(m_DB, "lId > 0 ORDER BY sDeptId")) {
        if (m_strDeptCode == d.sDeptId) {
            Say("部门编号不能重复");
            Focus(IDC_DEPT_CODE);
            return;
        }
    }
    for (const _DeptInfo& d : ReadDepts(m_DB, "lId > 0 ORDER BY sDeptId")) {
        if (m_strDeptName == d.sDeptName) {
            Say("部门名称不能重复");
            Focus(IDC_DEPT_NAME);
            return;
        }
    }
    _DeptInfo rec{};
    // The new id is one above the last, taken while the lock from OnSave is held, so that two
    // users adding at once don't get the same id.
    rec.lDeptId = m_DB.Dept_GetLastId() + 1;
    snprintf(rec.sDeptId, sizeof rec.sDeptId, "%s", m_strDeptCode.GetString());
    snprintf(rec.sDeptName, sizeof rec.sDeptName, "%s", m_strDeptName.GetString());
    snprintf(rec.sMemo, sizeof rec.sMemo, "%s", m_strMemo.GetString());
    rec.lLinkId = linkId;
    LONG newId = 0;
    if (!Store([&] { return m_DB.Dept_AddNew(&rec, newId); }))  // nothing was stored: the tree stays as the table is
        return;
    CString text = DeptItemText(rec);
    HTREEITEM h = m_tree.InsertRootItem(hParent ? hParent : TVI_ROOT, text.GetBuffer(), static_cast<ULONG>(rec.lDeptId));
    text.ReleaseBuffer();
    // Add mode ends before the selection. SelectItem raises TVN_SELCHANGED, and OnClickChange then
    // reads the stored row back into the fields and makes the code read-only.
    m_bAddMode = 0;
    m_tree.SelectItem(h);
    CGetData::LoadDeptMemoryMapTable(&m_DB);
}

void CBranchMDirectoryDlg::SaveEdit()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h)
        return;
    // The codes of the children begin with this code, so changing it would leave them under a
    // prefix that no longer exists.
    if (m_tree.ItemHasChildren(h) && m_strDeptCode != m_strOldCode) {
        Say("该部门有下级部门不允许修改");
        SetField(IDC_DEPT_CODE, m_strOldCode);
        Focus(IDC_DEPT_CODE);
        return;
    }
    // One pass finds the row being edited by its old code and looks for another row with the new
    // code. The pointer stays valid because the vector isn't changed afterwards.
    const std::vector<_DeptInfo> all = ReadDepts(m_DB, "lId > 0 ORDER BY sDeptId");
    const _DeptInfo* edited = nullptr;
    for (const _DeptInfo& d : all) {
        if (m_strOldCode == d.sDeptId)
            edited = &d;
        else if (m_strDeptCode != m_strOldCode && m_strDeptCode == d.sDeptId) {
            Say("部门编号不能重复");
            Focus(IDC_DEPT_CODE);
            return;
        }
    }
    // The row was in the table when it was selected, but is missing from this read.
    if (!edited) {
        Say("该部门已被删除!");
        return;
    }
    // Starting from the stored row keeps the columns this window doesn't show, such as the ids and
    // the link to the parent.
    _DeptInfo rec = *edited;
    snprintf(rec.sDeptId, sizeof rec.sDeptId, "%s", m_strDeptCode.GetString());
    snprintf(rec.sDeptName, sizeof rec.sDeptName, "%s", m_strDeptName.GetString());
    snprintf(rec.sMemo, sizeof rec.sMemo, "%s", m_strMemo.GetString());
    if (!Store([&] { return m_DB.Dept_Edit(&rec); }))
        return;
    m_tree.SetItemText(h, DeptItemText(rec));
    m_strOldCode = m_strDeptCode;
    EnableSave(FALSE);
    CGetData::LoadDeptMemoryMapTable(&m_DB);
}

void CBranchMDirectoryDlg::OnMenuDelete()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h)
        return;
    if (m_tree.ItemHasChildren(h)) {
        Say("该部门有下级部门不允许删除");
        return;
    }
    CString ask;
    ask.Format("是否确认删除部门:%s", m_tree.GetItemText(h).GetString());
    if (Say(ask, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // The locks are taken only after the user has confirmed, so they aren't held while the
    // question is open. The use check is therefore made here, under the lock, whatever the stamp
    // showed at selection.
    CLock lock(*this);
    if (!lock.Held())
        return;
    const LONG id = static_cast<LONG>(m_tree.GetItemData(h));
    if (IsItemUsed(id)) {
        Say("该部门已使用,不能删除!");
        return;
    }
    CString where;
    where.Format("lDeptId = %d", static_cast<int>(id));
    const std::vector<_DeptInfo> rows = ReadDepts(m_DB, where);
    if (rows.empty()) {
        Say("该部门已经被删除或修改!");
        return;
    }
    // Dept_Delete takes the row's own lId, which is a different column from the lDeptId kept in
    // the tree.
    if (!Store([&] { return m_DB.Dept_Delete(rows[0].lId); }))
        return;
    // The neighbour is chosen before the item goes, because its handle can't be used for
    // navigation after DeleteItem. The item above is preferred, then the one below.
    HTREEITEM next = m_tree.GetNextItem(h, TVGN_PREVIOUSVISIBLE);
    if (!next)
        next = m_tree.GetNextVisibleItem(h);
    m_tree.DeleteItem(h);
    CGetData::LoadDeptMemoryMapTable(&m_DB);
    if (next)
        m_tree.SelectItem(next);
    // After the last department is deleted, the window turns to adding, with an empty code field.
    if (!m_tree.GetRootItem())
        OnMenuInsert();
}

void CBranchMDirectoryDlg::OnMenuFind()
{
    CDeptFindDlg find;
    if (find.DoModal() != IDOK)
        return;
    // The filled fields must all match exactly; there is no search by part of a text. An empty
    // name or remark adds no condition.
    CString where = "sDeptId = " + CMqCwDB::SQLQuote(find.m_strCode);
    if (!find.m_strName.IsEmpty())
        where += " AND sDeptName = " + CMqCwDB::SQLQuote(find.m_strName);
    if (!find.m_strMemo.IsEmpty())
        where += " AND sMemo = " + CMqCwDB::SQLQuote(find.m_strMemo);
    const std::vector<_DeptInfo> rows = ReadDepts(m_DB, where + " ORDER BY sDeptId");
    // Of several matches the first by code is selected. A row that is in the table but not in the
    // tree counts as not found.
    HTREEITEM h = rows.empty() ? nullptr : FindByData(static_cast<DWORD_PTR>(rows[0].lDeptId));
    if (!h) {
        Say("没有查到符合要求的部门。");
        return;
    }
    m_tree.SelectItem(h);
}

// The print commands need the base module's root (the report templates).
BOOL CBranchMDirectoryDlg::HasPrint() const { return g_lpszAppRootPath && *g_lpszAppRootPath; }

// Layout 1 names the table and columns printed; they reach SQL only when
// they name a table of the account set and columns of it.
void CBranchMDirectoryDlg::PrintDepts(int bPreview)
{
    _ZWPrintMainInfo* layout = nullptr;
    if (m_DB.ZWPrintMain_GetInfo(layout, 1) != 0 || !layout)
        return;
    CPrintList list;
    list.sTitle = "部门目录";
    list.nPaper = layout->nPaper;
    list.nOrientation = layout->bPortrait ? 1 : 2;
    // The name is copied now because the layout record belongs to the database layer and more
    // queries follow.
    const CString table = layout->sTable;
    CMqCwRows rows;
    if (!MqCwQueryRows(&m_DB, "select sColName, sFiled, byWidth from ZWPrintSub where lTieId = 1 order by lId", rows))
        return;
    std::vector<CString> fields;
    // Each layout row gives a heading, a column and a width, kept at the same index in the three
    // lists. The first heading is fixed, whatever the layout says.
    for (size_t r = 0; r < rows.size() && rows[r].size() >= 3; ++r) {
        list.titles.push_back(r == 0 ? CString("部门编号") : CString(rows[r][0].c_str()));
        fields.push_back(rows[r][1].c_str());
        list.widths.push_back(rows[r][2].empty() ? 10 : std::atoi(rows[r][2].c_str()));  // a NULL width prints 10 wide
    }
    if (!LayoutNamesExist(m_DB, table, fields)) {
        Say("打印格式中的表或字段不存在!");
        return;
    }
    // Fields "sDeptId" and "sDeptName" of table "Dept" give "select sDeptId, sDeptName from Dept".
    CString sql = "select";
    for (size_t i = 0; i < fields.size(); ++i)
        sql += " " + fields[i] + (i + 1 < fields.size() ? "," : "");
    sql += " from " + table;
    if (!MqCwQueryRows(&m_DB, sql.GetString(), rows))
        return;
    // The cells go into one flat list row by row, in the order of the headings.
    for (const auto& row : rows)
        for (const std::string& cell : row)
            list.cells.push_back(cell.c_str());
    PrintList(list, bPreview);
}
