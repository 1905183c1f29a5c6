// The status and method windows.
#include "AssetsBaseDlgs.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "AssetsApp.h"
#include "AssetsBaseStore.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PickFunctions.h"
#include "UiResource.h"
#include "MqCwQuery.h"

using namespace assets;

namespace {

// Both windows show this one bar. The second number of an entry is its command: the ID_BASE_ ones
// are handled in CAssetsBaseTreeDlg::OnCommand, while 50000, 50001 and 50020 have no case of their
// own there and pass to the base class.
CToolBarInfo kBar[] = {{307, 50000}, {306, 50001}, {305, 50020}, {0, 0}, {304, ID_BASE_ADD}, {302, ID_BASE_DELETE}, {315, ID_BASE_MODIFY}, {0, 0}, {300, ID_BASE_HELP}, {301, ID_BASE_EXIT}};

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// Runs a query and returns its rows as text. ok tells a failed query from an empty result; the
// callers in these windows treat both as no rows.
std::vector<std::vector<std::string>> Rows(const CString& sql, bool& ok)
{
    CMqCwRows out;
    ok = MqCwQueryRows(g_pDB, sql, out);
    return out;
}

// Trimmed, so a field holding only blanks counts as empty in the Save checks, and no outer blanks
// reach the stored name.
CString Text(CWnd& w, UINT id)
{
    CString s;
    w.GetDlgItemText(id, s);
    s.Trim();
    return s;
}

// The part both windows share: the tree on the left, ending at x = 156. Each window adds its
// fields from 164 rightwards.
DLGTEMPLATEDATA Window(UINT id, const char* caption)
{
    DLGTEMPLATEDATA d;
    d.nID = id;
    // Adds to the template's default style instead of replacing it.
    d.dwStyle |= DS_CENTER;
    d.cx = 300, d.cy = 190;
    d.lpszCaption = caption;
    // TVS_SHOWSELALWAYS keeps the selection visible while the focus is in the fields, which
    // matters because Save acts on the selected item.
    d.items = {DlgControl("", IDC_BASE_TREE, WC_TREEVIEW,
                          TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_VISIBLE | WS_BORDER |
                              WS_TABSTOP,
                          6, 30, 150, 154)};
    return d;
}

}  // namespace

void RegisterAssetsBaseTemplates()
{
    static const bool once = [] {
        HINSTANCE h = MX_THIS_MODULE();
        DLGTEMPLATEDATA s = Window(IDD_ASSETS_STATUS, "使用状况");
        s.items.push_back(DlgLText("名称：", IDC_STATIC, 164, 42, 30, 10));
        s.items.push_back(DlgEditText(IDC_BASE_NAME, 196, 40, 96, 13, kEdit));
        s.items.push_back(DlgLText("折旧：", IDC_STATIC, 164, 64, 30, 10));
        s.items.push_back(DlgComboBox(IDC_STATUS_DEPR, 196, 62, 96, 60, CBS_DROPDOWNLIST | WS_TABSTOP));
        s.items.push_back(DlgDefPushButton("保存(&S)", IDOK, 180, 168, 50, 14, WS_TABSTOP));
        s.items.push_back(DlgPushButton("关闭(&X)", IDCANCEL, 240, 168, 50, 14, WS_TABSTOP));
        mx::ui::AddDialogTemplate(h, s);
        DLGTEMPLATEDATA o = Window(IDD_ASSETS_ORIGIN, "增减方式");
        o.items.push_back(DlgLText("方式代码", IDC_STATIC, 164, 42, 40, 10));
        o.items.push_back(DlgEditText(IDC_ORIGIN_CODE, 206, 40, 86, 13, kEdit));
        o.items.push_back(DlgLText("方式名称", IDC_STATIC, 164, 62, 40, 10));
        o.items.push_back(DlgEditText(IDC_BASE_NAME, 206, 60, 86, 13, kEdit));
        o.items.push_back(DlgLText("对应科目编码：", IDC_STATIC, 164, 84, 60, 10));
        o.items.push_back(DlgPushButton("...", IDC_ORIGIN_PICK, 274, 82, 18, 12, WS_TABSTOP));
        o.items.push_back(DlgEditText(IDC_ORIGIN_ACCOUNT, 164, 98, 128, 13, kEdit));
        o.items.push_back(DlgDefPushButton("确定(&Y)", IDOK, 180, 168, 50, 14, WS_TABSTOP));
        o.items.push_back(DlgPushButton("关闭(&X)", IDCANCEL, 240, 168, 50, 14, WS_TABSTOP));
        mx::ui::AddDialogTemplate(h, o);
        return true;
    }();
    (void)once;
}

// ---- the shared frame ----------------------------------------------------------------

CAssetsBaseTreeDlg::CAssetsBaseTreeDlg(UINT nTemplate, CWnd* pParent) : CMxQueryDialog(nTemplate, pParent), CProcess(this)
{
    // Both windows come through this constructor, so their templates are registered before either
    // dialog is created.
    RegisterAssetsBaseTemplates();
}

BOOL CAssetsBaseTreeDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    // The toolbar comes before Fill because selecting an item there can already call OnSelected,
    // which switches the buttons.
    DrawAToolBar(kBar, static_cast<int>(std::size(kBar)));
    // Must precede Fill, which inserts its items through m_tree.
    m_tree.SubclassDlgItem(IDC_BASE_TREE, this);
    Fill();
    return TRUE;
}

// Recovers the code from the item's text, up to the first blank: "21 abc" gives "21". The top item
// is a mere heading and gives "", as does a null item, so callers read an empty code as no record
// selected. Codes must therefore contain no blank.
CString CAssetsBaseTreeDlg::CodeOf(HTREEITEM item) const
{
    if (!item || !m_tree.GetParentItem(item))
        return "";
    const CString text = m_tree.GetItemText(item);
    const int blank = text.Find(' ');
    return blank < 0 ? text : text.Left(blank);
}

// Writes the "code name" text that CodeOf and OnSelected take apart again; the single blank
// between them is part of that format.
HTREEITEM CAssetsBaseTreeDlg::Append(HTREEITEM parent, const CString& code, const CString& name)
{
    return m_tree.InsertItem(code + " " + name, parent);
}

void CAssetsBaseTreeDlg::Refuse(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

void CAssetsBaseTreeDlg::OnDelete()
{
    // Drops an unfinished add or change before anything is deleted.
    SetMode(EBaseMode::View);
    const HTREEITEM item = SelectedItem();
    // The top item has no record behind it, so it cannot be deleted.
    if (!item || !m_tree.GetParentItem(item))
        return;
    if (::MessageBox(m_hWnd, DeleteQuestion(), kAssetsCaption, MB_YESNO) != IDYES)
        return;
    CString error;
    // The record goes first and the tree item only after success, so a refused deletion leaves the
    // tree as it was.
    if (!Delete(CodeOf(item), error)) {
        Refuse(error);
        return;
    }
    // Read before DeleteItem, since the item's handle is no longer valid afterwards.
    const HTREEITEM parent = m_tree.GetParentItem(item);
    m_tree.DeleteItem(item);
    m_tree.SelectItem(parent);
}

BOOL CAssetsBaseTreeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_BASE_ADD: Add(); return TRUE;
    // Only unlocks the fields; the record is written later, by Save.
    case ID_BASE_MODIFY: SetMode(EBaseMode::Modify); return TRUE;
    case ID_BASE_DELETE: OnDelete(); return TRUE;
    case ID_BASE_HELP: OpenHelpFile(this, 106); return TRUE;
    case ID_BASE_EXIT: EndDialog(IDCANCEL); return TRUE;
    default: break;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

BOOL CAssetsBaseTreeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_BASE_TREE && h->code == static_cast<UINT>(TVN_SELCHANGED)) {
        // The one place where a selection reaches the fields, whether the user clicked or the code
        // called SelectItem. Each window supplies its own OnSelected.
        OnSelected(SelectedItem());
        *pResult = 0;
        return TRUE;
    }
    return CMxQueryDialog::OnNotify(wParam, lParam, pResult);
}

// ---- use statuses ----------------------------------------------------------------

CAssetsStatusDlg::CAssetsStatusDlg(CWnd* pParent) : CAssetsBaseTreeDlg(IDD_ASSETS_STATUS, pParent) {}

// Loads the children of id and then, through itself, theirs, with one query per item. It ends at
// ids that have no children, so the parent links in AS_Status must not form a loop.
void CAssetsStatusDlg::Load(HTREEITEM item, const CString& id)
{
    bool ok = false;
    for (const auto& r : Rows("SELECT sID, sName FROM AS_Status WHERE sParentID=" + CMqCwDB::SQLQuote(id), ok))
        if (r.size() >= 2) {
            const HTREEITEM child = Append(item, r[0].c_str(), r[1].c_str());
            Load(child, r[0].c_str());
        }
}

void CAssetsStatusDlg::Fill()
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_STATUS_DEPR));
    // The order matters: index 0 means depreciate and 1 means do not. OnSelected and Save both
    // count on it.
    list->AddString("计提折旧");
    list->AddString("不计提折旧");
    list->SetCurSel(0);
    const HTREEITEM top = m_tree.InsertItem("使用状态方式目录");
    // First-level statuses carry the parent id "0", which is no item of its own.
    Load(top, "0");
    m_tree.Expand(top, TVE_EXPAND);
    m_tree.SelectItem(top);
    SetMode(EBaseMode::View);
}

// The name, the depreciation choice and the save button open and close together, so nothing can be
// saved from the view state.
void CAssetsStatusDlg::SetMode(EBaseMode mode)
{
    m_mode = mode;
    const bool edit = mode != EBaseMode::View;
    static_cast<CEdit*>(GetDlgItem(IDC_BASE_NAME))->SetReadOnly(!edit);
    GetDlgItem(IDC_STATUS_DEPR)->EnableWindow(edit);
    GetDlgItem(IDOK)->EnableWindow(edit);
}

void CAssetsStatusDlg::OnSelected(HTREEITEM item)
{
    const CString code = CodeOf(item);
    if (m_pToolBar) {
        // The top item gives an empty code and a first-level item a code of one character, so both
        // allow a child. Add repeats the limit itself, because the toolbar may be absent.
        m_pToolBar->EnableButton(ID_BASE_ADD, code.GetLength() <= 1);
        m_pToolBar->EnableButton(ID_BASE_MODIFY, !code.IsEmpty());
        // Only an item without children can be deleted from the bar.
        m_pToolBar->EnableButton(ID_BASE_DELETE, !code.IsEmpty() && !m_tree.ItemHasChildren(item));
    }
    CString name;
    if (!code.IsEmpty()) {
        const CString text = m_tree.GetItemText(item);
        // Everything after the first blank, so a name with blanks of its own stays whole: "21 a b"
        // gives "a b".
        name = text.Mid(text.Find(' ') + 1);
        bool ok = false;
        // The tree holds only code and name, so the depreciation flag is read anew for each
        // selection.
        const auto rows = Rows("SELECT bNeedDepr FROM AS_Status WHERE sID=" + CMqCwDB::SQLQuote(code), ok);
        // Turns the flag into the list index: 1 selects entry 0, 0 selects entry 1. Without a row
        // the list keeps its previous choice.
        if (!rows.empty() && !rows[0].empty())
            static_cast<CComboBox*>(GetDlgItem(IDC_STATUS_DEPR))->SetCurSel(1 - (std::atoi(rows[0][0].c_str()) ? 1 : 0));
    }
    SetDlgItemText(IDC_BASE_NAME, name);
    // Moving to another item ends an edit without saving it.
    SetMode(EBaseMode::View);
}

void CAssetsStatusDlg::Add()
{
    // Children under the top item and the first level only.
    if (CodeOf(SelectedItem()).GetLength() > 1)
        return;
    // Only the name is cleared. The depreciation choice stays as it was for the selected item,
    // which becomes the parent when Save runs.
    SetDlgItemText(IDC_BASE_NAME, "");
    SetMode(EBaseMode::Add);
}

void CAssetsStatusDlg::Save()
{
    const CString name = Text(*this, IDC_BASE_NAME);
    // Returns silently when nothing is being edited or the name is blank.
    if (m_mode == EBaseMode::View || name.IsEmpty())
        return;
    const HTREEITEM item = SelectedItem();
    const CString code = CodeOf(item);
    const bool needDepr = static_cast<CComboBox*>(GetDlgItem(IDC_STATUS_DEPR))->GetCurSel() == 0;
    CString error, id;
    if (m_mode == EBaseMode::Add) {
        // The caller supplies no code for a new status: AddStatus hands it back in id, and the
        // tree item is built from that.
        if (!AddStatus(code, name, needDepr, id, error)) {
            Refuse(error);
            if (error == kNameTaken)
                GetDlgItem(IDC_BASE_NAME)->SetFocus();
            return;
        }
        const HTREEITEM added = Append(item, id, name);
        m_tree.Expand(item, TVE_EXPAND);
        // Selecting the new item leads to OnSelected, which refreshes the fields and returns to
        // the view state, so this path needs no SetMode.
        m_tree.SelectItem(added);
        return;
    }
    // The top item can be a parent for an addition but has no record to change.
    if (code.IsEmpty()) {
        Refuse("请选择一个项目！");
        return;
    }
    if (!UpdateStatus(code, name, needDepr, error)) {
        Refuse(error);
        return;
    }
    // The code stays the same, so replacing the text is enough and the tree need not be loaded
    // again.
    m_tree.SetItemText(item, code + " " + name);
    SetMode(EBaseMode::View);
}

bool CAssetsStatusDlg::Delete(const CString& code, CString& error) { return DeleteStatus(code, error); }

// ---- increase and decrease methods --------------------------------------------------

CAssetsOriginDlg::CAssetsOriginDlg(CWnd* pParent) : CAssetsBaseTreeDlg(IDD_ASSETS_ORIGIN, pParent) {}

void CAssetsOriginDlg::Load(HTREEITEM item, const CString& id)
{
    bool ok = false;
    for (const auto& r : Rows("SELECT sID, sName, iType FROM AS_Origins WHERE sParentID=" + CMqCwDB::SQLQuote(id), ok))
        if (r.size() >= 3) {
            const HTREEITEM child = Append(item, r[0].c_str(), r[1].c_str());
            // iType is kept as item data so that Save can hand it to a new child without another
            // query.
            m_tree.SetItemData(child, static_cast<DWORD_PTR>(std::atoi(r[2].c_str())));
            Load(child, r[0].c_str());
        }
}

void CAssetsOriginDlg::Fill()
{
    const HTREEITEM top = m_tree.InsertItem("增减方式目录");
    Load(top, "0");
    m_tree.Expand(top, TVE_EXPAND);
    SetMode(EBaseMode::View);
}

void CAssetsOriginDlg::SetMode(EBaseMode mode)
{
    m_mode = mode;
    // The code can be typed only for a new method. A change finds its record by the selected
    // item's code, so that field stays locked.
    static_cast<CEdit*>(GetDlgItem(IDC_ORIGIN_CODE))->SetReadOnly(mode != EBaseMode::Add);
    static_cast<CEdit*>(GetDlgItem(IDC_BASE_NAME))->SetReadOnly(mode == EBaseMode::View);
    static_cast<CEdit*>(GetDlgItem(IDC_ORIGIN_ACCOUNT))->SetReadOnly(mode == EBaseMode::View);
    GetDlgItem(IDC_ORIGIN_PICK)->EnableWindow(mode != EBaseMode::View);
}

void CAssetsOriginDlg::OnSelected(HTREEITEM item)
{
    const CString code = CodeOf(item);
    const CString text = item ? m_tree.GetItemText(item) : CString();
    SetDlgItemText(IDC_ORIGIN_CODE, code);
    SetDlgItemText(IDC_BASE_NAME, code.IsEmpty() ? CString() : text.Mid(text.Find(' ') + 1));
    // Cleared before the query, so a method without a matching account does not show the one from
    // the previous selection.
    SetDlgItemText(IDC_ORIGIN_ACCOUNT, "");
    if (code.IsEmpty())
        return;
    bool ok = false;
    // The join returns a row only if the method's sSubjectNum exists in Code; otherwise the field
    // stays empty.
    const auto rows = Rows("SELECT Code.sCodeName, Code.sCode FROM AS_Origins, Code WHERE AS_Origins.sID=" +
                               CMqCwDB::SQLQuote(code) + " AND Code.sCode = AS_Origins.sSubjectNum",
                           ok);
    // Shown as name(code), so account 1001 named "abc" appears as "abc(1001)".
    if (!rows.empty() && rows[0].size() >= 2)
        SetDlgItemText(IDC_ORIGIN_ACCOUNT, CString(rows[0][0].c_str()) + "(" + rows[0][1].c_str() + ")");
}

BOOL CAssetsOriginDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ORIGIN_PICK && HIWORD(wParam) == BN_CLICKED) {
        const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
        const CString picked = ObjectReferenceDlg(g_pDB->GetSpecSQLDB(g_lpszMqZwDBName),
                                                  g_pDB->GetSpecSQLDB(g_lpszMqZwSetName), acc ? acc->lId : 0);
        // An empty result leaves the account already in the field.
        if (!picked.IsEmpty())
            SetDlgItemText(IDC_ORIGIN_ACCOUNT, picked);
        return TRUE;
    }
    // The toolbar commands are handled in the shared frame, so everything but the pick button must
    // go on to it.
    return CAssetsBaseTreeDlg::OnCommand(wParam, lParam);
}

void CAssetsOriginDlg::Save()
{
    const HTREEITEM item = SelectedItem();
    const CString selected = CodeOf(item);
    // Applies to additions too: a new method goes under an existing one, not directly under the
    // top item.
    if (selected.IsEmpty()) {
        Refuse("请选择一个项目！");
        return;
    }
    CString account, shown, error;
    const CString field = Text(*this, IDC_ORIGIN_ACCOUNT);
    // The account is optional. When the field is blank, account stays empty and is passed on that
    // way.
    if (!field.IsEmpty()) {
        // Takes the field's text and gives back the account to store and the text to show. It
        // comes before any write, so a refused account changes nothing.
        if (!CheckMethodAccount(field, account, shown, error)) {
            Refuse(error);
            return;
        }
        SetDlgItemText(IDC_ORIGIN_ACCOUNT, shown);
    }
    const CString code = Text(*this, IDC_ORIGIN_CODE), name = Text(*this, IDC_BASE_NAME);
    if (m_mode == EBaseMode::Add) {
        if (!AddMethod(selected, code, name, account, error)) {
            Refuse(error);
            return;
        }
        const HTREEITEM added = Append(item, code, name);
        // The child takes over its parent's iType, which Load put there for items read from the
        // table.
        m_tree.SetItemData(added, m_tree.GetItemData(item));
        m_tree.Expand(item, TVE_EXPAND);
    } else if (m_mode == EBaseMode::Modify) {
        // The record is found by selected, not by the code field.
        if (!UpdateMethod(selected, name, account, error)) {
            Refuse(error);
            return;
        }
        m_tree.SetItemText(item, selected + " " + name);
    }
    // Reached only when nothing was refused. Each refusal returns earlier and keeps the mode, so
    // the user can correct the fields and save again.
    SetMode(EBaseMode::View);
}

bool CAssetsOriginDlg::Delete(const CString& code, CString& error) { return DeleteMethod(code, error); }
