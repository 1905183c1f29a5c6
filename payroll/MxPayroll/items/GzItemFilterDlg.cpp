// The item filter window, its name prompt and the filter writes.
#include "GzItemFilterDlg.h"

#include <mutex>
#include <set>

#include "GzGlobals.h"
#include "GzRights.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"
#include "GzSqlText.h"

namespace {

using gzsql::Fmt;
using gzsql::Set;


void Info(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// Puts both dialog templates of this file into the module's template store. The constructors of
// both dialogs call it, so the templates are there before DoModal or Create needs them.
void EnsureTemplates()
{
    // The flag is shared by both constructors, so the lambda runs once per process however many
    // dialogs are made.
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_ITEMFILTER;
        t.cx = 260;
        t.cy = 170;
        t.lpszCaption = "项目过滤";
        t.items = {
            DlgLText("过滤项目(&F)：", -1, 8, 6, 90, 10),
            DlgListBox(IDC_GZ_FILTER_ITEMS, 8, 18, 90, 120, LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgPushButton(">", IDC_GZ_FILTER_ADD, 104, 24, 30, 14, WS_TABSTOP),
            DlgPushButton("<", IDC_GZ_FILTER_REMOVE, 104, 44, 30, 14, WS_TABSTOP),
            DlgPushButton(">>", IDC_GZ_FILTER_ADDALL, 104, 64, 30, 14, WS_TABSTOP),
            DlgPushButton("<<", IDC_GZ_FILTER_REMOVEALL, 104, 84, 30, 14, WS_TABSTOP),
            DlgLText("显示项目(&C)：", -1, 140, 6, 90, 10),
            DlgListBox(IDC_GZ_FILTER_SHOWN, 140, 18, 90, 120, LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgDefPushButton("确定", IDC_GZ_FILTER_OK, 8, 148, 50, 14, WS_TABSTOP),
            DlgPushButton("保存(&S)", IDC_GZ_FILTER_SAVE, 66, 148, 50, 14, WS_TABSTOP),
            DlgPushButton("删除(&D)", IDC_GZ_FILTER_DELETE, 124, 148, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDC_GZ_FILTER_CANCEL, 182, 148, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        DLGTEMPLATEDATA n;
        n.nID = IDD_GZ_FILTERNAME;
        n.cx = 180;
        n.cy = 70;
        n.lpszCaption = "过滤器设置";
        // The edit and the drop-down list take the same rectangle on purpose; OnInitDialog shows
        // one of them and hides the other according to m_bSaveMode.
        n.items = {
            DlgLText("过滤器名称(&N):", -1, 8, 8, 100, 10),
            DlgEditText(IDC_GZ_FILTERNAME_EDIT, 8, 20, 164, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgComboBox(IDC_GZ_FILTERNAME_LIST, 8, 20, 164, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("确认(&Y)", IDOK, 60, 48, 54, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 118, 48, 54, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), n);
    });
}

struct CFilterRow
{
    LONG id;
    CString name;
};

// Copies ids and names out of the engine's rows, ordered by filter id. out is emptied first, so
// after a failed read the caller holds an empty list and not an old one.
bool ReadFilters(std::vector<CFilterRow>& out)
{
    out.clear();
    _GzFilternameInfo** rows = nullptr;
    LONG count = 0;
    if (g_pGzDB->GzFiltername_GetInfo("ORDER by lFilterId", rows, count) != 0)
        return false;
    for (LONG i = 0; i < count; ++i)
        out.push_back({rows[i]->lFilterId, rows[i]->sName});
    // Released only after the loop has copied the names; the rows must not be touched from here
    // on.
    g_pGzDB->GzReleaseBuffer(rows);
    return true;
}


}  // namespace

// Reads and checks come first, then the lock, then one transaction for the name row and the item
// rows. error is filled only when a limit on the number of filters is reached; the other failures
// leave it empty, and OnSave then shows nothing.
BOOL GzSaveItemFilter(const char* lpszName, const std::vector<LONG>& items, LONG& filterId, CString& error)
{
    error.Empty();
    std::vector<CFilterRow> filters;
    if (!ReadFilters(filters))
        return FALSE;
    // With 20 filters stored the save still goes on and makes the 21st; with 21 stored it is
    // refused.
    if (filters.size() > 20) {
        error = "已经到达系统设定的过滤器数目!";
        return FALSE;
    }
    std::set<LONG> used;
    for (const CFilterRow& f : filters)
        used.insert(f.id);
    // Takes the first gap, so the id of a deleted filter is used again: with 10, 11 and 13 taken
    // the new id is 12. When 10 to 31 are all taken the loop ends at 32 and the save is refused.
    LONG id = 10;
    while (id <= 31 && used.count(id))
        ++id;
    if (id > 31) {
        error = "已经到达系统设定的过滤器数目!";
        return FALSE;
    }
    LONG greatest = -1;
    if (g_pGzDB->GetMaxId("GzFilterExplist", greatest) != 0)
        return FALSE;
    // Declared before the transaction, so on every return the transaction object is destroyed
    // before the lock object.
    CGzWriteLock lock("GzFiltername GzFilterExplist");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzSaveItemFilter");
    trans.Exec(Fmt("INSERT INTO GzFiltername (lAccountId, lId, lFilterId, sName) VALUES (%d, %d, %d, %s)", Set(),
                   static_cast<int>(id), static_cast<int>(id), CMqCwDB::SQLQuote(lpszName).GetString()));
    // The row ids rise with the position in items: with a greatest id of 7 the first item gets 8,
    // the second 9. GzReadItemFilter sorts by lId, so this numbering is what keeps the display
    // order.
    for (const LONG item : items)
        trans.Exec(Fmt("INSERT INTO GzFilterExplist (lAccountId, lId, lFilterId, lItemId) VALUES (%d, %d, %d, %d)",
                       Set(), static_cast<int>(++greatest), static_cast<int>(id), static_cast<int>(item)));
    if (!trans.Commit())
        return FALSE;
    // Set only after the commit, so a failed save leaves the caller's value as it was.
    filterId = id;
    return TRUE;
}

// Removes the name row and the item rows in one transaction, so neither stays behind without the
// other. The result tells whether the commit succeeded, not whether a filter with this id existed.
BOOL GzDeleteItemFilter(LONG filterId)
{
    CGzWriteLock lock("GzFiltername GzFilterExplist");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzDeleteItemFilter");
    trans.Exec(Fmt("DELETE FROM GzFiltername WHERE lAccountId=%d AND lFilterId=%d", Set(), static_cast<int>(filterId)));
    trans.Exec(
        Fmt("DELETE FROM GzFilterExplist WHERE lAccountId=%d AND lFilterId=%d", Set(), static_cast<int>(filterId)));
    return trans.Commit() ? TRUE : FALSE;
}

// Finds the id by the exact name, then reads the item rows of that id. A null name is compared as
// an empty one. If two filters bore the same name, the one with the smaller id would be taken.
BOOL GzReadItemFilter(const char* lpszName, std::vector<LONG>& items)
{
    items.clear();
    std::vector<CFilterRow> filters;
    if (!ReadFilters(filters))
        return FALSE;
    for (const CFilterRow& f : filters) {
        if (f.name != (lpszName ? lpszName : ""))
            continue;
        _GzFilterExplistInfo** rows = nullptr;
        LONG count = 0;
        if (g_pGzDB->GzFilterExplist_GetInfo(Fmt("lFilterId=%d ORDER BY lId", static_cast<int>(f.id)), rows, count) != 0)
            return FALSE;
        for (LONG i = 0; i < count; ++i)
            items.push_back(rows[i]->lItemId);
        g_pGzDB->GzReleaseBuffer(rows);
        // A filter without item rows also ends here, with TRUE and an empty list; FALSE is left
        // for an unknown name or a failed read.
        return TRUE;
    }
    return FALSE;
}

// ---- the name prompt ------------------------------------------------------------

CGzFilterNameDlg::CGzFilterNameDlg(BOOL bSaveMode, CWnd* pParent)
    : CGzDialog(IDD_GZ_FILTERNAME, pParent), m_bSaveMode(bSaveMode)
{
    EnsureTemplates();
}

CComboBox* CGzFilterNameDlg::List() { return static_cast<CComboBox*>(GetDlgItem(IDC_GZ_FILTERNAME_LIST)); }

// Fills the list in both modes: when choosing it is what the user sees, when saving it stays
// hidden and serves OnOK as the set of names already taken.
BOOL CGzFilterNameDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    GetDlgItem(IDC_GZ_FILTERNAME_EDIT)->ShowWindow(m_bSaveMode ? SW_SHOW : SW_HIDE);
    List()->ShowWindow(m_bSaveMode ? SW_HIDE : SW_SHOW);
    std::vector<CFilterRow> filters;
    ReadFilters(filters);
    // AddString returns the index at which the text was put, so the id is tied to the right entry
    // even if the list sorts itself.
    for (const CFilterRow& f : filters)
        List()->SetItemData(List()->AddString(f.name), static_cast<DWORD_PTR>(f.id));
    List()->SetCurSel(0);
    // Ending the dialog here makes DoModal return IDCANCEL, so OnDelete stops without a choice
    // having been offered.
    if (!m_bSaveMode && filters.empty()) {
        Info("没有设定过滤器!");
        EndDialog(IDCANCEL);
    }
    return TRUE;
}

// Does not call the base class: the prompt closes only through the EndDialog calls below, and each
// failed check returns with it still open.
void CGzFilterNameDlg::OnOK()
{
    GetDlgItemText(IDC_GZ_FILTERNAME_EDIT, m_strName);
    const int sel = List()->GetCurSel();
    // Runs in save mode too, where the first entry is preselected in the hidden list. After a save
    // prompt only m_strName is the user's answer; m_strSelName and m_lFilterId belong to an
    // existing filter.
    if (sel >= 0) {
        List()->GetLBText(sel, m_strSelName);
        m_lFilterId = static_cast<LONG>(List()->GetItemData(sel));
    }
    if (m_bSaveMode) {
        if (m_strName.IsEmpty()) {
            Info("过滤器名字不能是空！");
            return;
        }
        // The name field holds 49 bytes: a longer name is refused, not cut.
        if (m_strName.GetLength() > 49) {
            Info("过滤器名字不能超过49个字节！");
            return;
        }
        // The search compares whole names without regard to case, so "Bonus" is refused when
        // "bonus" exists.
        if (List()->FindStringExact(-1, m_strName) >= 0) {
            Info("过滤器名字已经存在！");
            return;
        }
        EndDialog(IDOK);
        return;
    }
    if (!m_strSelName.IsEmpty() && List()->FindString(-1, m_strSelName) >= 0) {
        EndDialog(IDOK);
        return;
    }
    Info("本过滤器不存在或名字为空!");
}

// ---- the filter window ------------------------------------------------------------

CGzItemFilterDlg::CGzItemFilterDlg(CWnd* pParent) : CGzDialog(IDD_GZ_ITEMFILTER, pParent) { EnsureTemplates(); }

void CGzItemFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_FILTER_ITEMS, m_items);
    DDX_Control(pDX, IDC_GZ_FILTER_SHOWN, m_shown);
}

BOOL CGzItemFilterDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    const _GzAccountInfo* a = GetCurrentWageSet();
    // Without tax the withheld tax is no item to show.
    _GzSetItemInfo** rows = nullptr;
    LONG count = 0;
    // Only a current wage set with bKous on lists every item; with it off, or with no current set,
    // the items with ids up to 1 are left out.
    if (g_pGzDB->GzSetItem_GetInfo(a && a->bKous ? "" : "lItemId > 1", rows, count) == 0)
        for (LONG i = 0; i < count; ++i)
            m_items.SetItemData(m_items.AddString(rows[i]->sName), static_cast<DWORD_PTR>(rows[i]->lItemId));
    g_pGzDB->GzReleaseBuffer(rows);
    return TRUE;
}

// Moves the selected entries, or all of them, to the end of the other list or to their sorted
// place if that list sorts. The index advances only past entries that stay, since a deletion
// brings the next entry to the same index. With B and C selected in A, B, C: A is passed at 0, B
// goes from 1, then C, now also at 1.
void CGzItemFilterDlg::Move(CListBox& from, CListBox& to, bool all)
{
    for (int i = 0; i < from.GetCount();) {
        if (!all && from.GetSel(i) <= 0) {
            ++i;
            continue;
        }
        CString text;
        from.GetText(i, text);
        // The item id must travel with the text, because saving and closing read only the item
        // data of m_shown.
        const DWORD_PTR data = from.GetItemData(i);
        to.SetItemData(to.AddString(text), data);
        from.DeleteString(i);
    }
}

void CGzItemFilterDlg::OnSave()
{
    if (m_shown.GetCount() == 0) {
        Info("没有选定的项!");
        return;
    }
    CGzFilterNameDlg name(TRUE, this);
    if (name.DoModal() != IDOK)
        return;
    // The order of the entries in the shown list becomes the stored order of the filter.
    std::vector<LONG> items;
    for (int i = 0; i < m_shown.GetCount(); ++i)
        items.push_back(static_cast<LONG>(m_shown.GetItemData(i)));
    LONG id = -1;
    CString error;
    if (!GzSaveItemFilter(name.m_strName, items, id, error)) {
        if (!error.IsEmpty())
            Info(error);
        return;
    }
    // SendMessage returns only after the parent has handled it, so the pointer into the local
    // prompt's name is valid for that long; the parent must copy the text to keep it. The last
    // argument is 1 after a save and 0 after a deletion.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_GZ_PROCESS_REQUEST, reinterpret_cast<WPARAM>(name.m_strName.GetString()), 1);
}

void CGzItemFilterDlg::OnDelete()
{
    CGzFilterNameDlg name(FALSE, this);
    if (name.DoModal() != IDOK)
        return;
    // The id comes from the item data of the chosen entry, so the name is needed only for telling
    // the parent.
    if (!GzDeleteItemFilter(name.m_lFilterId))
        return;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_GZ_PROCESS_REQUEST, reinterpret_cast<WPARAM>(name.m_strSelName.GetString()), 0);
}

BOOL CGzItemFilterDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_GZ_FILTER_ADD: Move(m_items, m_shown, false); return TRUE;
    case IDC_GZ_FILTER_REMOVE: Move(m_shown, m_items, false); return TRUE;
    case IDC_GZ_FILTER_ADDALL: Move(m_items, m_shown, true); return TRUE;
    case IDC_GZ_FILTER_REMOVEALL: Move(m_shown, m_items, true); return TRUE;
    case IDC_GZ_FILTER_SAVE: OnSave(); return TRUE;
    case IDC_GZ_FILTER_DELETE: OnDelete(); return TRUE;
    case IDC_GZ_FILTER_OK:
    case IDOK:
        // The result list is rebuilt only on confirming; cancelling leaves m_vecShowItems as it
        // was. Saving a filter does not fill it either.
        m_vecShowItems.clear();
        for (int i = 0; i < m_shown.GetCount(); ++i)
            m_vecShowItems.push_back(static_cast<LONG>(m_shown.GetItemData(i)));
        EndDialog(IDOK);
        return TRUE;
    case IDC_GZ_FILTER_CANCEL:
    case IDCANCEL: EndDialog(IDCANCEL); return TRUE;
    default: return CGzDialog::OnCommand(wParam, lParam);
    }
}
