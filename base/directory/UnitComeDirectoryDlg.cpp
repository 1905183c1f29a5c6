// The units directory's row and hooks on g_pDB and its current database. A
// unit is used while AssAcc, UnregSub or RegSub refers to its lEnterId; a
// class is deleted only without units; every failed write is reported and
// leaves the tree as the table is. The printed list keeps the units without
// a class, under "其它".
#include "UnitComeDirectoryDlg.h"

#include <cstdlib>

#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwLocks.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

namespace {

// The label of class key 0, which has no row in EnterClass. The name is reserved: the add dialog
// refuses it, while the change dialog accepts it without a lookup. kUnitColumns repeats the text
// inside its SQL and must stay the same.
const char kOther[] = "其它";

// OnSave runs FieldFits over every row of this table, so a field added here is checked without
// further code. ShowUnit and FillRecord name the controls themselves and need the new field too.
const CDirectoryField kUnitFields[] = {
    {IDC_UNIT_CLASS, "分    类", 32},
    {IDC_UNIT_CODE, "单位编号", 10},
    {IDC_UNIT_NAME, "单位名称", 64},
    {IDC_UNIT_TAX, "税    号", 16},
    {IDC_UNIT_POST, "邮政编码", 6},
    {IDC_UNIT_BANK, "开 户 行", 32},
    {IDC_UNIT_ACCOUNT, "帐    户", 24},
    {IDC_UNIT_LEGAL, "法    人", 8},
    {IDC_UNIT_TELE, "电    话", 16},
    {IDC_UNIT_ADDR, "地    址", 64},
    {IDC_UNIT_CREDIT, "信用额度", 10},
};
// The 3 in kUnitKind is the length of this list and has to change with it.
const char* const kUnitUse[] = {"AssAcc", "UnregSub", "RegSub"};

// The unit classes' commands carry this library's pictures 402 and 403.
const CToolBarInfo kUnitBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {0, 0},
    {304, ID_MXCMD_ADD},
    {302, ID_MXCMD_DELETE},
    {315, ID_MXCMD_MODIFY},
    {0, 0},
    {402, ID_MXCMD_CLASSADD},
    {403, ID_MXCMD_CLASSDEL},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// The cast holds because kUnitCommands is reached through kUnitKind, which is passed to the base
// class by CUnitComeDirectoryDlg alone.
CUnitComeDirectoryDlg& Units(CDirectoryDlg& d) { return static_cast<CUnitComeDirectoryDlg&>(d); }

const CDirectoryCommand kUnitCommands[] = {
    {ID_MXCMD_MODIFY, [](CDirectoryDlg& d) { Units(d).OnMenuModify(); }},
    {ID_MXCMD_CLASSADD, [](CDirectoryDlg& d) { Units(d).OnMenuClassAdd(); }},
    {ID_MXCMD_CLASSDEL, [](CDirectoryDlg& d) { Units(d).OnMenuClassDel(); }},
};

// The 0 stands where the person directory names its code length control: unit codes have no set
// length, and OnSave merely asks that one is given.
const CDirectoryKind kUnitKind = {
    CUnitComeDirectoryDlg::IDD,
    "单位往来目录",
    IDC_UNIT_TREE,
    IDC_UNIT_SAVE,
    IDC_UNIT_STAMP,
    0,
    kUnitFields,
    static_cast<int>(sizeof kUnitFields / sizeof kUnitFields[0]),
    "AssAcc UnregSub RegSub",
    "EnterClass Enter",
    kUnitUse,
    3,
    "lEnterId",
    IDC_UNIT_VIEW,
    kUnitBar,
    static_cast<int>(sizeof kUnitBar / sizeof kUnitBar[0]),
    kUnitCommands,
    static_cast<int>(sizeof kUnitCommands / sizeof kUnitCommands[0]),
};

// The structs are copied by value, so a result stays usable while further queries run.
template <class T>
std::vector<T> Copies(T** rows, LONG count)
{
    std::vector<T> out;
    for (LONG i = 0; i < count; ++i)
        out.push_back(*rows[i]);
    return out;
}

// Uses g_pDB without testing it, so SelectYear must have succeeded first. A failed read gives an
// empty vector, just as a read without matches does.
std::vector<_EnterInfo> ReadUnits(const CString& where)
{
    _EnterInfo** rows = nullptr;
    LONG count = 0;
    return g_pDB->Enter_GetInfo(rows, count, where.GetString()) == 0 ? Copies(rows, count)
                                                                     : std::vector<_EnterInfo>();
}

std::vector<_EnterClassInfo> ReadClasses(const CString& where)
{
    _EnterClassInfo** rows = nullptr;
    LONG count = 0;
    return g_pDB->EnterClass_GetInfo(rows, count, where.GetString()) == 0 ? Copies(rows, count)
                                                                          : std::vector<_EnterClassInfo>();
}

// Both globals are tested before the call, so a missing connection or database name gives false
// instead of a null access. The handlers call it again before each group of queries, because the
// connection is shared and may have another database selected.
bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) != 0; }

// The one source of a unit's tree label, used when the tree is filled and after a save: code "A01"
// and name "Hengda" give "A01 Hengda".
CString UnitText(const _EnterInfo& u)
{
    CString s;
    s.Format("%s %s", u.sEnterId, u.sEnterName);
    return s;
}

// Cuts a text that is too long to size - 1 bytes and always ends it with a null, so size must be
// that of the whole target array.
void Copy(char* to, size_t size, const CString& from) { snprintf(to, size, "%s", from.GetString()); }

// The printed columns: field, title, width printed and width previewed.
struct CUnitColumn
{
    const char* field;
    const char* title;
    int printed, previewed;
};
// The order here is the order of the SELECT list, the titles and the widths alike, since UnitList
// builds all three from this table. The widths differ for two columns: the account has 20 printed
// and 30 previewed, the address 10 and 30, which makes 182 against 212 in total.
const CUnitColumn kUnitColumns[] = {
    {"Enter.sEnterId", "单位编号", 10, 10},
    {"Enter.sEnterName", "单位名称", 35, 35},
    {"COALESCE(EnterClass.sClassName, '其它')", "分类", 12, 12},
    {"Enter.sMastName", "法人", 10, 10},
    {"Enter.sTaxId", "税号", 20, 20},
    {"Enter.sBankName", "开户行", 25, 25},
    {"Enter.sBankId", "帐号", 20, 30},
    {"Enter.sAddr", "地址", 10, 30},
    {"Enter.sPostCode", "邮编", 10, 10},
    {"Enter.sTele", "电话", 10, 10},
    {"Enter.lCredit", "信用额度", 20, 20},
};

// Registers the three small dialogs and the two pictures when the module loads. The returned value
// exists so that a namespace-scope constant can trigger the call.
bool AddTemplates()
{
    HINSTANCE module = MX_THIS_MODULE();
    DLGTEMPLATEDATA add;
    add.nID = CUnitClassAddDlg::IDD;
    add.dwStyle |= DS_CENTER;
    add.cx = 190, add.cy = 60;
    add.lpszCaption = "增加往来单位分类";
    add.items = {
        DlgLText("分类名称", IDC_STATIC, 8, 12, 40, 10),
        DlgEditText(IDC_UNITCLASS_NAME, 50, 10, 130, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 40, 36, 46, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 100, 36, 46, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(module, add);
    DLGTEMPLATEDATA change;
    change.nID = CUnitClassChangeDlg::IDD;
    change.dwStyle |= DS_CENTER;
    change.cx = 200, change.cy = 78;
    change.lpszCaption = "改变分类";
    change.items = {
        DlgLText("原单位分类：", IDC_STATIC, 8, 12, 54, 10),
        DlgEditText(IDC_UNITCLASS_OLD, 64, 10, 126, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER),
        DlgLText("新单位分类：", IDC_STATIC, 8, 32, 54, 10),
        DlgEditText(IDC_UNITCLASS_NEW, 64, 30, 126, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 44, 54, 46, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 104, 54, 46, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(module, change);
    DLGTEMPLATEDATA range;
    range.nID = CUnitPrintRangeDlg::IDD;
    range.dwStyle |= DS_CENTER;
    range.cx = 160, range.cy = 84;
    range.lpszCaption = "选择范围";
    // WS_GROUP on the first radio button alone puts both into one group, so choosing one clears
    // the other.
    range.items = {
        DlgGroupBox("范围", IDC_STATIC, 8, 6, 144, 48),
        DlgAutoRadio("所有分类", IDC_UNITRANGE_ALL, 20, 20, 60, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("当前分类", IDC_UNITRANGE_CURRENT, 20, 36, 60, 10),
        DlgDefPushButton("确定", IDOK, 30, 62, 46, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 84, 62, 46, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(module, range);
    // Tool-bar pictures of the class commands: a folder with a plus or a minus.
    for (UINT id : {402u, 403u})
        mx::ui::AddBitmapPainter(module, id, 16, 16, [id](CDC& dc, int, int) {
            dc.FillSolidRect(0, 0, 16, 16, RGB(192, 192, 192));
            dc.FillSolidRect(1, 5, 10, 8, RGB(230, 190, 60));
            dc.FillSolidRect(1, 3, 5, 2, RGB(230, 190, 60));
            const COLORREF sign = id == 402 ? RGB(0, 128, 0) : RGB(192, 0, 0);
            // The minus is a bar 7 wide and 2 high. Picture 402 adds an upright 2 wide and 7 high
            // across it, which makes the plus.
            dc.FillSolidRect(8, 11, 7, 2, sign);
            if (id == 402)
                dc.FillSolidRect(10, 9, 2, 7, sign);
        });
    return true;
}

// The dialogs' constructors mention this constant, which counts as a use of a value otherwise
// needed just for its initialiser's side effect.
const bool g_templates = AddTemplates();

}  // namespace

// ---- small dialogs ----

CUnitClassAddDlg::CUnitClassAddDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { (void)g_templates; }

void CUnitClassAddDlg::OnOK()
{
    GetDlgItemText(IDC_UNITCLASS_NAME, m_strClassName);
    // The limit counts bytes, not characters: 32 pass and 33 do not. Returning before the base
    // OnOK keeps the dialog open with the text in place.
    if (m_strClassName.GetLength() > 32) {
        MessageBox("分类名称不能超过32个字节!", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    bool used = false;
    if (SelectYear()) {
        // The lock ends with this block, so it is already released when the message box below
        // waits for the user. OnMenuClassAdd takes its own lock for the write.
        CMqCwLocks locks(g_pDB, {{"EnterClass Enter", CMqCwLocks::kExclusive}});
        if (locks.Held())
            used = !ReadClasses("sClassName = " + CMqCwDB::SQLQuote(m_strClassName)).empty() ||
                   m_strClassName == kOther;
    }
    if (used) {
        MessageBox("分类名称重复", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CMxQueryDialog::OnOK();
}

CUnitClassChangeDlg::CUnitClassChangeDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { (void)g_templates; }

BOOL CUnitClassChangeDlg::OnInitDialog()
{
    // The base call comes first so that the controls are there to be filled. The caller sets
    // m_strOldClass before DoModal.
    CMxQueryDialog::OnInitDialog();
    SetDlgItemText(IDC_UNITCLASS_OLD, m_strOldClass);
    return TRUE;
}

// The new class is typed freely, so it must match an existing name. If the database cannot be
// selected, the name is refused in the same way, and the dialog stays open.
void CUnitClassChangeDlg::OnOK()
{
    GetDlgItemText(IDC_UNITCLASS_NEW, m_strNewClass);
    if (m_strNewClass != kOther &&
        (!SelectYear() || ReadClasses("sClassName = " + CMqCwDB::SQLQuote(m_strNewClass)).empty())) {
        MessageBox("无此单位分类!", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CMxQueryDialog::OnOK();
}

CUnitPrintRangeDlg::CUnitPrintRangeDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { (void)g_templates; }

BOOL CUnitPrintRangeDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // Any value but 0 preselects the current class. OnOK writes the choice back as 0 for all
    // classes or 1 for the current one, which PrintUnits reads.
    CheckDlgButton(m_nRange ? IDC_UNITRANGE_CURRENT : IDC_UNITRANGE_ALL, BST_CHECKED);
    return TRUE;
}

void CUnitPrintRangeDlg::OnOK()
{
    m_nRange = IsDlgButtonChecked(IDC_UNITRANGE_CURRENT) == BST_CHECKED ? 1 : 0;
    CMxQueryDialog::OnOK();
}

// ---- the directory ----

CUnitComeDirectoryDlg::CUnitComeDirectoryDlg(CWnd* pParent) : CDirectoryDlg(kUnitKind, pParent) { (void)g_templates; }

BOOL CUnitComeDirectoryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The button beside the class field does the same as the modify command: it moves the unit to
    // another class.
    if (LOWORD(wParam) == IDC_UNIT_VIEW && HIWORD(wParam) == BN_CLICKED) {
        OnMenuModify();
        return TRUE;
    }
    return CDirectoryDlg::OnCommand(wParam, lParam);
}

// Used after changes that touch classes or a unit's class. The database name must be set, which
// the callers have established through SelectYear.
void CUnitComeDirectoryDlg::ReloadCaches()
{
    CGetData::LoadEnterClassMemoryMapTable(g_lpszMqZwDBName);
    CGetData::LoadEnterMemoryMapTable(g_lpszMqZwDBName);
}

// Rebuilds the whole tree, so every handle held before the call is invalid and callers find their
// item again by its key. If the database cannot be selected, the tree stays empty.
void CUnitComeDirectoryDlg::LoadEnterClass()
{
    m_tree.DeleteAllItems();
    if (!SelectYear())
        return;
    const std::vector<_EnterClassInfo> classes = ReadClasses("lId > 0 ORDER BY lId");
    // The units are read once and then sorted into classes in memory, instead of one query for
    // each class.
    const std::vector<_EnterInfo> units = ReadUnits("lId >0 ORDER BY lId");
    // A class item carries lClassId as its data and a unit item lEnterId. The numbers can
    // coincide, so a search by key has to know which level it is on.
    auto addClass = [&](const char* name, LONG key) {
        CString text(name);
        HTREEITEM h = m_tree.InsertRootItem(TVI_ROOT, text.GetBuffer(), static_cast<ULONG>(key));
        text.ReleaseBuffer();
        for (const _EnterInfo& u : units)
            if (u.lClassId == key) {
                CString leaf = UnitText(u);
                m_tree.InsertLeafItem(h, leaf.GetBuffer(), static_cast<ULONG>(u.lEnterId));
                leaf.ReleaseBuffer();
            }
    };
    // Key 0 goes in first, which makes "其它" the first root item even when there are no classes.
    addClass(kOther, 0);
    for (const _EnterClassInfo& c : classes)
        addClass(c.sClassName, c.lClassId);
}

void CUnitComeDirectoryDlg::ReadFields()
{
    m_strClass = Field(IDC_UNIT_CLASS);
    m_strCode = Field(IDC_UNIT_CODE);
    m_strName = Field(IDC_UNIT_NAME);
    // Leading blanks are dropped from the name, so a name made of blanks alone counts as empty and
    // cannot be saved.
    m_strName.TrimLeft();
    // atol stops at the first character that is no digit: "1500 yuan" gives 1500, and an empty or
    // purely textual field gives 0.
    m_lCredit = static_cast<LONG>(std::atol(Field(IDC_UNIT_CREDIT).GetString()));
}

// A null pointer clears the fields and shows a credit of 0. The class field is left alone, because
// it belongs to the selection and not to the unit.
void CUnitComeDirectoryDlg::ShowUnit(const _EnterInfo* u)
{
    const struct
    {
        UINT id;
        const char* text;
    } fields[] = {
        {IDC_UNIT_CODE, u ? u->sEnterId : ""},
        {IDC_UNIT_NAME, u ? u->sEnterName : ""},
        {IDC_UNIT_TAX, u ? u->sTaxId : ""},
        {IDC_UNIT_POST, u ? u->sPostCode : ""},
        {IDC_UNIT_BANK, u ? u->sBankName : ""},
        {IDC_UNIT_ACCOUNT, u ? u->sBankId : ""},
        {IDC_UNIT_LEGAL, u ? u->sMastName : ""},
        {IDC_UNIT_TELE, u ? u->sTele : ""},
        {IDC_UNIT_ADDR, u ? u->sAddr : ""},
    };
    for (const auto& f : fields)
        SetField(f.id, f.text);
    CString credit;
    credit.Format("%d", u ? static_cast<int>(u->lCredit) : 0);
    SetField(IDC_UNIT_CREDIT, credit);
}

// Sets the class, the commands and the comparison values for the selected item. Saving, adding and
// printing later rely on the m_hClassItem and m_lClassKey it leaves behind.
void CUnitComeDirectoryDlg::OnClickChange()
{
    ShowStamp(FALSE);
    EnableSave(FALSE);
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h)
        return;
    const bool unit = IsUnitItem(h);
    if (CWnd* view = GetDlgItem(IDC_UNIT_VIEW))
        view->EnableWindow(unit);
    EnableCommand(ID_MXCMD_DELETE, unit);
    EnableCommand(ID_MXCMD_MODIFY, unit);
    // A selected unit stands for its parent class, so a new unit goes beside it and a print of the
    // current class covers its siblings.
    m_hClassItem = unit ? m_tree.GetParentItem(h) : h;
    m_lClassKey = static_cast<LONG>(m_tree.GetItemData(m_hClassItem));
    // Key 0 is "其它", which has no row that could be deleted.
    EnableCommand(ID_MXCMD_CLASSDEL, !unit && m_lClassKey != 0);
    SetField(IDC_UNIT_CLASS, m_tree.GetItemText(m_hClassItem));
    // Cleared first, so that a class, or a unit whose row is gone, does not show the previous
    // unit's data.
    ShowUnit(nullptr);
    if (unit) {
        const LONG id = static_cast<LONG>(m_tree.GetItemData(h));
        ShowStamp(IsItemUsed(id));
        CString where;
        where.Format("lEnterId = %d", static_cast<int>(id));
        const std::vector<_EnterInfo> rows = SelectYear() ? ReadUnits(where) : std::vector<_EnterInfo>();
        if (!rows.empty())
            ShowUnit(&rows[0]);
    }
    ReadFields();
    m_strLoadedName = m_strName;
    m_strLoadedCode = m_strCode;
    // A class leaves the name empty and so starts add mode; a unit that was read with its name
    // starts edit mode.
    m_bAddMode = m_strName.IsEmpty() ? 1 : 0;
    // Filling the edit controls raises change notices, so the button is switched off again at the
    // end.
    EnableSave(FALSE);
}

// A name is enough to enable the button. A missing code is reported by OnSave, which then puts the
// focus on the code field.
void CUnitComeDirectoryDlg::OnCheckData()
{
    ReadFields();
    EnableSave(!m_strName.IsEmpty());
}

// The selected class is kept in m_hClassItem and m_lClassKey, and the new unit will be stored
// there.
void CUnitComeDirectoryDlg::OnMenuAdd()
{
    m_bAddMode = 1;
    ShowUnit(nullptr);
    ShowStamp(FALSE);
    EnableSave(FALSE);
    Focus(IDC_UNIT_CODE);
}

void CUnitComeDirectoryDlg::OnSave()
{
    ReadFields();
    EnableSave(FALSE);
    for (int i = 0; i < Kind().nFields; ++i)
        if (!FieldFits(Kind().pFields[i].nID))
            return;
    if (!SelectYear())
        return;
    // Held until the method returns, so it covers the checks in SaveNew or SaveEdit together with
    // their write.
    CLock lock(*this, false);
    if (!lock.Held())
        return;
    if (m_strCode.IsEmpty()) {
        Say("单位编号不能为空!");
        Focus(IDC_UNIT_CODE);
        return;
    }
    if (m_bAddMode)
        SaveNew();
    else
        SaveEdit();
}

namespace {

// Takes the texts straight from the controls, as several of them have no member. It leaves the row
// id, lEnterId and lClassId alone: SaveNew sets the last two beforehand, while SaveEdit starts
// from the stored row.
void FillRecord(_EnterInfo& r, CWnd& w, LONG credit)
{
    auto text = [&w](UINT id) {
        CString s;
        w.GetDlgItemText(static_cast<int>(id), s);
        return s;
    };
    CString name = text(IDC_UNIT_NAME);
    // Trimmed as in ReadFields, so the name stored is the one that was checked for duplicates.
    name.TrimLeft();
    Copy(r.sEnterId, sizeof r.sEnterId, text(IDC_UNIT_CODE));
    Copy(r.sEnterName, sizeof r.sEnterName, name);
    Copy(r.sTaxId, sizeof r.sTaxId, text(IDC_UNIT_TAX));
    Copy(r.sPostCode, sizeof r.sPostCode, text(IDC_UNIT_POST));
    Copy(r.sBankName, sizeof r.sBankName, text(IDC_UNIT_BANK));
    Copy(r.sBankId, sizeof r.sBankId, text(IDC_UNIT_ACCOUNT));
    Copy(r.sMastName, sizeof r.sMastName, text(IDC_UNIT_LEGAL));
    Copy(r.sTele, sizeof r.sTele, text(IDC_UNIT_TELE));
    Copy(r.sAddr, sizeof r.sAddr, text(IDC_UNIT_ADDR));
    r.lCredit = credit;
}

}  // namespace

// Expects the selected database and the lock from OnSave. Code and name must be unique across all
// classes.
void CUnitComeDirectoryDlg::SaveNew()
{
    CString where;
    where.Format("lClassId = %d", static_cast<int>(m_lClassKey));
    // Key 0 has no row in EnterClass, so looking it up would wrongly report the class as deleted.
    if (m_lClassKey != 0 && ReadClasses(where).empty()) {
        Say("该分类已被修改或删除!");
        return;
    }
    if (!ReadUnits("sEnterId = " + CMqCwDB::SQLQuote(m_strCode)).empty()) {
        Say("单位编号不能重复!");
        Focus(IDC_UNIT_CODE);
        return;
    }
    if (!ReadUnits("sEnterName = " + CMqCwDB::SQLQuote(m_strName)).empty()) {
        Say("单位名称不能重复!");
        Focus(IDC_UNIT_NAME);
        return;
    }
    _EnterInfo rec{};
    rec.lClassId = m_lClassKey;
    // The last id plus 1, so 17 follows 16. This relies on the lock, or two stations could arrive
    // at the same number.
    rec.lEnterId = g_pDB->Enter_GetLastId() + 1;
    FillRecord(rec, *this, m_lCredit);
    LONG newId = 0;
    if (!Store([&] { return g_pDB->Enter_AddNew(&rec, newId); }))  // nothing stored: the tree stays as the table is
        return;
    CGetData::LoadEnterMemoryMapTable(g_lpszMqZwDBName);
    CString text = UnitText(rec);
    HTREEITEM h = m_tree.InsertLeafItem(m_hClassItem, text.GetBuffer(), static_cast<ULONG>(rec.lEnterId));
    text.ReleaseBuffer();
    m_tree.Expand(m_hClassItem, TVE_EXPAND);
    // Add mode ends before the new item is selected, so that the next save edits this unit and
    // does not add a second one.
    m_bAddMode = 0;
    m_tree.SelectItem(h);
}

// The unit changed is the one selected (by its key), its class kept.
void CUnitComeDirectoryDlg::SaveEdit()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!IsUnitItem(h))
        return;
    const LONG key = static_cast<LONG>(m_tree.GetItemData(h));
    const std::vector<_EnterInfo> all = ReadUnits("lId > 0 ORDER BY lId");
    // Points into the vector above, which is const and outlives every use of the pointer.
    const _EnterInfo* edited = nullptr;
    for (const _EnterInfo& u : all) {
        if (u.lEnterId == key) {
            edited = &u;
            continue;
        }
        // The edited row is skipped by its key, and a value is compared only if it was changed. If
        // another unit already has the same code "A1", a new phone number can still be saved.
        if (m_strCode != m_strLoadedCode && m_strCode == u.sEnterId) {
            Say("单位编号不能重复!");
            Focus(IDC_UNIT_CODE);
            return;
        }
        if (m_strName != m_strLoadedName && m_strName == u.sEnterName) {
            Say("单位名称不能重复!");
            Focus(IDC_UNIT_NAME);
            return;
        }
    }
    // Can be decided only after the loop: the key was in no row, so the unit was removed after the
    // tree was filled.
    if (!edited) {
        Say("该单位已被删除或修改!");
        return;
    }
    // A copy of the stored row keeps the ids and the class, which the fields on screen do not set.
    _EnterInfo rec = *edited;
    FillRecord(rec, *this, m_lCredit);
    if (!Store([&] { return g_pDB->Enter_Edit(&rec); }))
        return;
    CGetData::LoadEnterMemoryMapTable(g_lpszMqZwDBName);
    m_tree.SetItemText(h, UnitText(rec));
    m_tree.SelectItem(h);
    // Taken from the record and not from the fields, so a later comparison uses the text as it was
    // stored.
    m_strLoadedName = rec.sEnterName;
    m_strLoadedCode = rec.sEnterId;
}

void CUnitComeDirectoryDlg::OnMenuDelete()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!IsUnitItem(h))
        return;
    ReadFields();
    CString ask;
    ask.Format("是否删除当前往来单位目录?\n  单位编号:%s\n  单位名称:%s", m_strCode.GetString(), m_strName.GetString());
    // A cancel ends the condition before SelectYear runs, so the database is not touched. The lock
    // is taken after the question, so nobody waits on an open dialog.
    if (Say(ask, MB_OKCANCEL | MB_ICONQUESTION) != IDOK || !SelectYear())
        return;
    CLock lock(*this);
    if (!lock.Held())
        return;
    const LONG key = static_cast<LONG>(m_tree.GetItemData(h));
    // Looked up again under the lock, because a voucher may have used the unit since it was
    // selected.
    if (IsItemUsed(key)) {
        Say("该单位已使用,不能删除!");
        return;
    }
    CString where;
    where.Format("lEnterId = %d", static_cast<int>(key));
    const std::vector<_EnterInfo> rows = ReadUnits(where);
    if (rows.empty()) {
        Say("该单位已经被修改或删除!");
        return;
    }
    // The row's lId is needed here; the tree holds lEnterId, which is a different number.
    if (!Store([&] { return g_pDB->Enter_Delete(rows[0].lId); }))
        return;
    m_tree.DeleteItem(h);
    CGetData::LoadEnterMemoryMapTable(g_lpszMqZwDBName);
}

// Moves the selected unit to the class named in the change dialog.
void CUnitComeDirectoryDlg::OnMenuModify()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!IsUnitItem(h))
        return;
    CUnitClassChangeDlg change;
    change.m_strOldClass = m_tree.GetItemText(m_tree.GetParentItem(h));
    if (change.DoModal() != IDOK || !SelectYear())
        return;
    // -1 means that no class was found, while 0 is a valid target, namely "其它".
    LONG newKey = -1;
    if (change.m_strNewClass == kOther)
        newKey = 0;
    else
        for (const _EnterClassInfo& c : ReadClasses("lId > 0 ORDER BY lId"))
            if (change.m_strNewClass == c.sClassName) {
                newKey = c.lClassId;
                break;
            }
    CString where;
    where.Format("lEnterId = %d", static_cast<int>(m_tree.GetItemData(h)));
    // If the class has vanished since the dialog checked it, newKey is still -1. The list then
    // stays empty and the method ends without a write.
    std::vector<_EnterInfo> rows = newKey < 0 ? std::vector<_EnterInfo>() : ReadUnits(where);
    if (rows.empty())
        return;
    // The full row is written back with just the class replaced, so unsaved text in the fields
    // does not get into the table.
    rows[0].lClassId = newKey;
    if (!Store([&] { return g_pDB->Enter_Edit(&rows[0]); }))
        return;
    ReloadCaches();
    // The key has to be taken before the tree is rebuilt, since h is no longer valid after
    // LoadEnterClass.
    const DWORD_PTR unit = m_tree.GetItemData(h);
    LoadEnterClass();
    // Looks for the class among the roots first and for the unit among its children only. A class
    // and a unit with the same number therefore cannot be mixed up.
    for (HTREEITEM c = m_tree.GetRootItem(); c; c = m_tree.GetNextSiblingItem(c))
        if (m_tree.GetItemData(c) == static_cast<DWORD_PTR>(newKey))
            for (HTREEITEM u = m_tree.GetChildItem(c); u; u = m_tree.GetNextSiblingItem(u))
                if (m_tree.GetItemData(u) == unit)
                    m_tree.SelectItem(u);
}

void CUnitComeDirectoryDlg::OnMenuClassAdd()
{
    CUnitClassAddDlg add;
    if (add.DoModal() != IDOK || !SelectYear())
        return;
    CLock lock(*this, false);
    if (!lock.Held())
        return;
    _EnterClassInfo rec{};
    // Like the unit ids, the new class key is the last one plus 1 and depends on the lock. It is
    // above 0 as long as the last key is not negative, which keeps it apart from "其它".
    rec.lClassId = g_pDB->EnterClass_GetLastId() + 1;
    Copy(rec.sClassName, sizeof rec.sClassName, add.m_strClassName);
    LONG newId = 0;
    if (!Store([&] { return g_pDB->EnterClass_AddNew(&rec, newId); }))
        return;
    ReloadCaches();
    LoadEnterClass();
    // The rebuilt tree has new handles, so the new class is found by its key among the root items.
    for (HTREEITEM c = m_tree.GetRootItem(); c; c = m_tree.GetNextSiblingItem(c))
        if (m_tree.GetItemData(c) == static_cast<DWORD_PTR>(rec.lClassId))
            m_tree.SelectItem(c);
}

void CUnitComeDirectoryDlg::OnMenuClassDel()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h || IsUnitItem(h) || m_tree.GetItemData(h) == 0)
        return;
    // A quick answer from the tree, before the question is asked. The table is checked again
    // below, as the tree may be out of date.
    if (m_tree.ItemHasChildren(h)) {
        Say("该分类有下级,不能删除!");
        return;
    }
    CString ask;
    ask.Format("是否删除当前分类?\n分类名称:%s", m_tree.GetItemText(h).GetString());
    if (Say(ask, MB_OKCANCEL | MB_ICONQUESTION) != IDOK || !SelectYear())
        return;
    CLock lock(*this, false);
    if (!lock.Held())
        return;
    // A class item's label is the bare class name, so it can serve as the search text.
    const std::vector<_EnterClassInfo> rows = ReadClasses("sClassName = " + CMqCwDB::SQLQuote(m_tree.GetItemText(h)));
    if (rows.empty()) {
        Say("该单位分类已被修改或删除!");
        return;
    }
    CString where;
    where.Format("lClassId = %d", static_cast<int>(rows[0].lClassId));
    // Another user may have put a unit into the class after this tree was loaded. Checked under
    // the lock, the answer still holds when the class is deleted.
    if (!ReadUnits(where).empty()) {
        Say("该单位分类已被使用,不能删除!");
        return;
    }
    if (!Store([&] { return g_pDB->EnterClass_Delete(rows[0].lId); }))
        return;
    ReloadCaches();
    LoadEnterClass();
    // The first root is "其它", because LoadEnterClass inserts it before the classes.
    if (HTREEITEM first = m_tree.GetRootItem())
        m_tree.SelectItem(first);
}

// Builds the query and the headings from kUnitColumns in one loop, so they cannot drift apart. It
// takes the class as a parameter and does not depend on the selection.
CDirectoryDlg::CPrintList CUnitComeDirectoryDlg::UnitList(bool bAll, LONG lClassKey, bool bPreview)
{
    CPrintList list;
    list.sTitle = "单位目录";
    list.nOrientation = 2;
    CString sql = "SELECT ";
    for (const CUnitColumn& c : kUnitColumns) {
        // The address comparison is true for the first column alone, so the text runs "SELECT
        // Enter.sEnterId, Enter.sEnterName, ..." without a leading comma.
        sql += CString(&c == kUnitColumns ? "" : ", ") + c.field;
        list.titles.push_back(c.title);
        list.widths.push_back(bPreview ? c.previewed : c.printed);
    }
    // Units whose class is gone or was never given print under "其它".
    sql += " FROM Enter LEFT JOIN EnterClass ON Enter.lClassId = EnterClass.lClassId WHERE Enter.lId > 0";
    if (!bAll) {
        CString range;
        // If class 5 has been removed, a unit still carrying 5 finds no partner in the left join
        // and its class columns are NULL. The second test brings it in beside the units with key
        // 0.
        if (lClassKey == 0)
            range = " AND (Enter.lClassId = 0 OR EnterClass.lClassId IS NULL)";
        else
            range.Format(" AND Enter.lClassId = %d", static_cast<int>(lClassKey));
        sql += range;
    }
    // Sorting by class key keeps the units of a class together, with key 0 ahead of the positive
    // ones.
    sql += " ORDER BY Enter.lClassId, Enter.lId";
    CMqCwRows rows;
    // On failure the list has titles but no cells, which PrintUnits reports as nothing to print.
    if (!SelectYear() || !MqCwQueryRows(g_pDB, sql.GetString(), rows))
        return list;
    // One flat list, row after row. With eleven columns, cell 11 (counted from 0) is the code of
    // the second unit.
    for (const auto& row : rows)
        for (const std::string& cell : row)
            list.cells.push_back(cell.c_str());
    return list;
}

void CUnitComeDirectoryDlg::PrintUnits(int bPreview)
{
    CUnitPrintRangeDlg range;
    if (range.DoModal() != IDOK)
        return;
    // Until an item has been selected there is no class to print. The handle is tested and not the
    // key, since a key of 0 is a real choice, "其它".
    if (range.m_nRange == 1 && !m_hClassItem) {
        Say("没有当前分类！");
        return;
    }
    const CPrintList list = UnitList(range.m_nRange == 0, m_lClassKey, bPreview != 0);
    if (list.cells.empty()) {
        Say("没有打印数据");
        return;
    }
    PrintList(list, bPreview);
}
