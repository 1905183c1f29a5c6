// The cash-flow setup window, the code-scheme dialog and the class dialog:
// templates, tool bars, the class tree and the checks before each write
// (IoCashStore.h holds the writes).
#include "IoCashSetupDlg.h"

#include <iterator>

#include "IoCashItemDlg.h"
#include "IoCashStore.h"
#include "MxBasicApp.h"
#include "MxBasicDlg.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace iocash = mxbasic::iocash;

namespace {

// Lets the user set the lengths of the class codes, maintain the two-level class tree and look
// through the items of a leaf class. The setup window runs the other dialogs modally and reads
// everything again after each one, so no result is passed back between them. The scheme comes
// first: its two lengths decide which codes are valid and where a class hangs in the tree. Tree
// items carry class ids, and the selected id is looked up in the database whenever details are
// needed. In the class dialog, m_nMode decides whether OK adds a class or changes the selected
// one.
constexpr char kTitle[] = "翎澈财务软件";

// The tree and grid ids occur in more than one dialog, here and in the item entry; this works
// because an id has to be unique only within its own dialog.
void AddTemplates()
{
    HINSTANCE h = MX_THIS_MODULE();
    DLGTEMPLATEDATA s;
    s.nID = IDD_IOCASH_SETUP;
    s.dwStyle |= DS_CENTER;
    s.cx = 388, s.cy = 269;
    s.lpszCaption = "现金流量项目设置";
    s.items = {
        DlgLText("项目分类定义：", IDC_STATIC, 6, 30, 80, 10),
        DlgControl("", IDC_IOCASH_TREE, WC_TREEVIEW,
                   WS_BORDER | WS_TABSTOP | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                   6, 42, 130, 220),
        DlgLText("项目目录：", IDC_STATIC, 142, 30, 80, 10),
        DlgControl("", IDC_IOCASH_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 142, 42, 240, 220),
    };
    mx::ui::AddDialogTemplate(h, s);

    DLGTEMPLATEDATA g;
    g.nID = IDD_IOCASH_GRADE;
    g.dwStyle |= DS_CENTER;
    g.cx = 150, g.cy = 76;
    g.lpszCaption = "设置现金流量项目级次";
    g.items = {
        DlgLText("一级：", IDC_STATIC, 12, 12, 26, 10),
        DlgEditText(IDC_IOCASH_LEVEL1, 40, 10, 24, 12, ES_NUMBER | WS_TABSTOP),
        DlgLText("二级：", IDC_STATIC, 80, 12, 26, 10),
        DlgEditText(IDC_IOCASH_LEVEL2, 108, 10, 24, 12, ES_NUMBER | WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 24, 50, 44, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 82, 50, 44, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(h, g);

    DLGTEMPLATEDATA c;
    c.nID = IDD_IOCASH_CLASS;
    c.dwStyle |= DS_CENTER;
    c.cx = 300, c.cy = 200;
    c.lpszCaption = "现金流量项目分类定义";
    c.items = {
        DlgControl("", IDC_IOCASH_TREE, WC_TREEVIEW,
                   WS_BORDER | WS_TABSTOP | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                   6, 30, 150, 164),
        DlgLText("编码：", IDC_STATIC, 164, 42, 26, 10),
        DlgEditText(IDC_IOCASH_CODE, 192, 40, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("名称：", IDC_STATIC, 164, 62, 26, 10),
        DlgEditText(IDC_IOCASH_NAME, 192, 60, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("", IDC_IOCASH_SCHEME, 164, 84, 130, 20),
        DlgControl("", IDC_IOCASH_INUSE, "STATIC", SS_BITMAP, 192, 110, 40, 20),
        DlgDefPushButton("确定", IDOK, 220, 176, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(h, c);
}

// The templates, and the program's pictures (tool pictures, the stamp).
void Register()
{
    // The comma expression runs AddTemplates and gives the static its value, so the templates are
    // added on the first construction only. The call below it runs for each dialog constructed.
    static const bool once = (AddTemplates(), true);
    (void)once;
    RegisterMxBasicResources();
}

// The {0, 0} entry is part of the array length handed to DrawAToolBar; it does not mark the end,
// as the close command follows it.
CToolBarInfo kSetupBar[] = {{13432, ID_IOCASH_GRADE}, {13433, ID_IOCASH_CLASSES}, {13434, ID_IOCASH_ITEMS}, {0, 0}, {301, ID_IOCASH_CLOSE}};
CToolBarInfo kClassBar[] = {{304, ID_IOCASH_NEW}, {302, ID_IOCASH_DELETE}, {0, 0}, {301, ID_IOCASH_CLOSE}};

std::string Trimmed(CWnd* w, int id)
{
    CString s;
    w->GetDlgItemText(id, s);
    s.Trim();
    return s.GetString();
}

}  // namespace

// Inserts the classes in the order ReadClasses gives them. A parent must come before its
// subclasses, because a level-2 class is attached to a tree item that already exists and is left
// out when none is found.
void LoadIoCashClassTree(CUsefulTreeCtrl& tree, int l1, int l2)
{
    tree.DeleteAllItems();
    for (const iocash::CClass& c : iocash::ReadClasses()) {
        CString text;
        text.Format("%s %s", c.sCode.c_str(), c.sName.c_str());
        if (c.lGrade == 1) {
            tree.InsertRootItem(text.GetBuffer(), static_cast<ULONG>(c.lId));
            continue;
        }
        iocash::CClass parent;
        // With l1 = 2 and l2 = 3, the code "01002" has 5 characters, so its parent is looked up as
        // "01" and the class goes under the item carrying that parent's id. A code of 4 characters
        // is skipped.
        if (l1 > 0 && static_cast<int>(c.sCode.size()) == l1 + l2 && iocash::FindClass(c.sCode.substr(0, l1), parent))
            if (HTREEITEM h = tree.FindMatchItem(static_cast<ULONG>(parent.lId), FALSE))
                tree.InsertRootItem(h, text.GetBuffer(), static_cast<ULONG>(c.lId));
    }
}

// ---- the setup window --------------------------------------------------------------

CIoCashSetupDlg::CIoCashSetupDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this) { Register(); }

CIoCashSetupDlg::~CIoCashSetupDlg() = default;

void CIoCashSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IOCASH_TREE, m_tree);
    DDX_Control(pDX, IDC_IOCASH_GRID, m_grid);
}

BOOL CIoCashSetupDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_tree and m_grid; calls on either
    // control have to come after it.
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kSetupBar, static_cast<int>(std::size(kSetupBar)));
    m_grid.SetColCount(2);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetColumnWidth(0, 90);
    m_grid.SetColumnWidth(1, 240);
    m_grid.SetReadOnly(TRUE);
    m_grid.SetCellText(0, 0, "项目编号");
    m_grid.SetCellText(0, 1, "项目名称");
    LoadTree();
    return TRUE;
}

void CIoCashSetupDlg::LoadTree()
{
    // The scheme is read again each time, since the grade dialog may just have changed it and the
    // tree needs the current lengths to find parents.
    m_strScheme = iocash::ReadScheme();
    int l1 = 0, l2 = 0;
    iocash::SchemeLengths(m_strScheme, l1, l2);
    LoadIoCashClassTree(m_tree, l1, l2);
    ShowItems();
}

void CIoCashSetupDlg::ShowItems()
{
    // Row 0 holds the titles, so deletion starts at row 1. It comes before the checks below, so a
    // selection without items to show leaves an empty list and not the previous class's items.
    if (m_grid.GetRowCount() > 1)
        m_grid.DeleteRow(1, m_grid.GetRowCount() - 1);
    const HTREEITEM sel = m_tree.GetSelectedItem();
    iocash::CClass c;
    if (!sel || m_tree.ItemHasChildren(sel) || !iocash::FindClassById(static_cast<LONG>(m_tree.GetItemData(sel)), c))
        return;
    LONG row = 0;
    // InsertRow gets the row to insert after: the first item passes 0, the header, and is then
    // written to row 1.
    for (const iocash::CItem& item : iocash::ReadItems(c.sCode)) {
        m_grid.InsertRow(row, 1);
        ++row;
        m_grid.SetCellText(row, 0, item.sCode.c_str());
        m_grid.SetCellText(row, 1, item.sName.c_str());
    }
}

BOOL CIoCashSetupDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_IOCASH_TREE && h->code == TVN_SELCHANGED) {
        // Selection changes by mouse, keyboard or code arrive here, so the item list follows the
        // tree without further calls.
        ShowItems();
        *pResult = 0;
        return TRUE;
    }
    return CMxMiddleDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CIoCashSetupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_IOCASH_GRADE: {
        CIoCashGradeDlg dlg(nullptr);
        dlg.DoModal();
        // Reloads whatever DoModal returned. The class and item dialogs write while they are open
        // and close with IDCANCEL, so the result does not tell whether anything changed.
        LoadTree();
        return TRUE;
    }
    case ID_IOCASH_CLASSES: {
        CIoCashClassDlg dlg(nullptr);
        dlg.DoModal();
        LoadTree();
        return TRUE;
    }
    case ID_IOCASH_ITEMS: {
        CIoCashItemDlg dlg(nullptr);
        dlg.DoModal();
        LoadTree();
        return TRUE;
    }
    case ID_IOCASH_CLOSE: EndDialog(IDCANCEL); return TRUE;
    default: return CMxMiddleDialog::OnCommand(wParam, lParam);
    }
}

// ---- the code scheme -------------------------------------------------------------

CIoCashGradeDlg::CIoCashGradeDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { Register(); }

BOOL CIoCashGradeDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // One character per level: the scheme is stored as one digit after the other, and OnOK joins
    // the two fields without a separator.
    SendDlgItemMessage(IDC_IOCASH_LEVEL1, EM_LIMITTEXT, 1, 0);
    SendDlgItemMessage(IDC_IOCASH_LEVEL2, EM_LIMITTEXT, 1, 0);
    const std::string scheme = iocash::ReadScheme();
    // SetDlgItemText raises EN_CHANGE at once, which re-enters OnCommand; the flag keeps filling
    // the fields from being taken for typing.
    m_bClearing = true;
    SetDlgItemText(IDC_IOCASH_LEVEL1, scheme.substr(0, 1).c_str());
    // The size check is needed for an empty scheme, where substr(1, 1) would throw; substr(0, 1)
    // above is valid even then and gives an empty text.
    SetDlgItemText(IDC_IOCASH_LEVEL2, scheme.size() > 1 ? scheme.substr(1, 1).c_str() : "");
    m_bClearing = false;
    // Once a level-2 class exists the scheme stays as it is.
    if (iocash::AnyLevel2Class()) {
        GetDlgItem(IDC_IOCASH_LEVEL1)->EnableWindow(FALSE);
        GetDlgItem(IDC_IOCASH_LEVEL2)->EnableWindow(FALSE);
    }
    return TRUE;
}

BOOL CIoCashGradeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // For WM_COMMAND from an edit field the high word is the notification and the low word the
    // field's id. A lone "0" is refused as soon as it is typed, so OnOK has no zero check of its
    // own.
    if (HIWORD(wParam) == EN_CHANGE && !m_bClearing && (id == IDC_IOCASH_LEVEL1 || id == IDC_IOCASH_LEVEL2) &&
        Trimmed(this, id) == "0") {
        // Set before the message box and held until the field is emptied, so that changes raised
        // meanwhile do not start a second message.
        m_bClearing = true;
        AfxMessageBox("编码长度不能为0", MB_OK);
        SetDlgItemText(id, "");
        m_bClearing = false;
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CIoCashGradeDlg::OnOK()
{
    const std::string l1 = Trimmed(this, IDC_IOCASH_LEVEL1), l2 = Trimmed(this, IDC_IOCASH_LEVEL2);
    // Only a second level without a first is a gap. A first level alone is accepted and gives a
    // scheme of one digit.
    if (l1.empty() && !l2.empty()) {
        ::MessageBeep(MB_ICONINFORMATION);
        MessageBox("编码定义必须连续", kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Skipped when both levels are empty, and when OnInitDialog disabled the fields because
    // level-2 classes exist; the dialog then just closes. Levels 2 and 3 are saved as "23".
    if (!l1.empty() && GetDlgItem(IDC_IOCASH_LEVEL1)->IsWindowEnabled()) {
        const CString error = iocash::SaveScheme(l1 + l2);
        if (!error.IsEmpty()) {
            MessageBox(error, kTitle, MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    EndDialog(IDOK);
}

// ---- the classes -----------------------------------------------------------------

CIoCashClassDlg::CIoCashClassDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent), CDirectory(this)
{
    Register();
    m_pWnd = this;  // the directory base leaves its window unset
}

CIoCashClassDlg::~CIoCashClassDlg() = default;

void CIoCashClassDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IOCASH_TREE, m_tree);
}

void CIoCashClassDlg::Say(const CString& text) { MessageBox(text, kTitle, MB_OK | MB_ICONINFORMATION); }

BOOL CIoCashClassDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kClassBar, static_cast<int>(std::size(kClassBar)));
    SendDlgItemMessage(IDC_IOCASH_CODE, EM_LIMITTEXT, 20, 0);
    SendDlgItemMessage(IDC_IOCASH_NAME, EM_LIMITTEXT, 60, 0);
    if (CWnd* w = GetDlgItem(IDC_IOCASH_INUSE)) {
        w->SendMessage(STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(mx::ui::LoadBitmapResource(MX_THIS_MODULE(), IDB_IOCASH_INUSE)));
        // Hidden until OnSelChanged finds that the selected class has items.
        w->ShowWindow(SW_HIDE);
    }
    m_strScheme = iocash::ReadScheme();
    // Without a scheme no code could be checked or placed, so the dialog ends before the tree is
    // loaded.
    if (m_strScheme.empty()) {
        Say("请先设置现金流量项目级次！");
        EndDialog(0);
        return TRUE;
    }
    // Must come before Reload, which places level-2 classes by these lengths; OnOK and OnDelete
    // use them later.
    iocash::SchemeLengths(m_strScheme, m_nL1, m_nL2);
    Reload(0);
    CString rule;
    rule.Format("现金流量项目编码规则：%s", m_strScheme.c_str());
    SetDlgItemText(IDC_IOCASH_SCHEME, rule);
    return TRUE;
}

// Gives 0 when nothing is selected, the same value Reload takes as "no particular class".
LONG CIoCashClassDlg::SelectedId() const
{
    const HTREEITEM h = m_tree.GetSelectedItem();
    return h ? static_cast<LONG>(m_tree.GetItemData(h)) : 0;
}

// The tree again, the class of id selected (the first visible one for 0).
void CIoCashClassDlg::Reload(LONG lSelectId)
{
    LoadIoCashClassTree(m_tree, m_nL1, m_nL2);
    HTREEITEM h = lSelectId ? m_tree.FindMatchItem(static_cast<ULONG>(lSelectId), FALSE) : nullptr;
    // Also reached when the wanted id is not in the tree, for example a class whose code does not
    // fit the scheme.
    if (!h)
        h = m_tree.GetFirstVisibleItem();
    if (h)
        m_tree.SelectItem(h);
    // Called directly as well, because SelectItem sends no notification when the item is already
    // selected, and none comes for an empty tree. The handler may run twice, which does no harm as
    // it only reads and displays.
    OnSelChanged();
}

BOOL CIoCashClassDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_IOCASH_TREE && h->code == TVN_SELCHANGED) {
        OnSelChanged();
        *pResult = 0;
        return TRUE;
    }
    return CMxQueryDialog::OnNotify(wParam, lParam, pResult);
}

void CIoCashClassDlg::OnSelChanged()
{
    // Reset before the lookup, so choosing a class ends an unfinished "new" entry even when its
    // row can no longer be found.
    m_nMode = 0;
    iocash::CClass c;
    if (!iocash::FindClassById(SelectedId(), c))
        return;
    SetDlgItemText(IDC_IOCASH_CODE, c.sCode.c_str());
    SetDlgItemText(IDC_IOCASH_NAME, c.sName.c_str());
    // A class counts as used when at least one item belongs to it; the delete button and the stamp
    // show the same state. OnDelete checks again before it writes.
    const bool used = !iocash::ReadItems(c.sCode).empty();
    if (m_pToolBar)
        m_pToolBar->EnableButton(ID_IOCASH_DELETE, !used);
    if (CWnd* w = GetDlgItem(IDC_IOCASH_INUSE))
        w->ShowWindow(used ? SW_SHOW : SW_HIDE);
}

BOOL CIoCashClassDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_IOCASH_NEW: OnNew(); return TRUE;
    case ID_IOCASH_DELETE: OnDelete(); return TRUE;
    case ID_IOCASH_CLOSE: EndDialog(IDCANCEL); return TRUE;
    default: return CMxQueryDialog::OnCommand(wParam, lParam);
    }
}

void CIoCashClassDlg::OnNew()
{
    // Only the mode and the fields change; the tree selection stays. Nothing is written until OK,
    // and selecting another class drops the entry.
    m_nMode = 1;
    SetDlgItemText(IDC_IOCASH_CODE, "");
    SetDlgItemText(IDC_IOCASH_NAME, "");
    GetDlgItem(IDC_IOCASH_CODE)->SetFocus();
}

void CIoCashClassDlg::OnOK()
{
    const std::string code = Trimmed(this, IDC_IOCASH_CODE), name = Trimmed(this, IDC_IOCASH_NAME);
    if (code.empty())
        return Say("编码不能为空！");
    if (name.empty())
        return Say("名称不能为空！");
    // Level 0 means the code fits neither length of the scheme. The level found here also goes to
    // the write, so it is worked out once for adding and changing.
    const int level = iocash::LevelOf(code, m_nL1, m_nL2);
    if (level == 0)
        return Say("编码不符合规则！");
    if (level == 2) {
        iocash::CClass parent;
        // With m_nL1 = 2, the code "0102" needs class "01". It must be in the database and also in
        // the tree as shown, or the saved class would have no item to hang under.
        if (!iocash::FindClass(code.substr(0, static_cast<std::size_t>(m_nL1)), parent) ||
            !m_tree.FindMatchItem(static_cast<ULONG>(parent.lId), FALSE))
            return Say("没有找到该编码的上级！");
    }
    iocash::CClass same;
    // Looked up once for both modes: when adding, any hit is a duplicate; when changing, only a
    // hit on another id is.
    const bool taken = iocash::FindClass(code, same);
    CString duplicate;
    duplicate.Format("项目编码 [%s] 已经存在，请重新输入项目编码！", code.c_str());
    CString error;
    if (m_nMode == 1) {
        if (taken)
            return Say(duplicate);
        error = iocash::AddClass(code, name, level, m_nL1);
    } else {
        const HTREEITEM sel = m_tree.GetSelectedItem();
        if (!sel)
            return;
        // This refuses a new name as well as a new code. Subclasses find their parent by the first
        // characters of their code, so a changed parent code would cut them off.
        if (m_tree.ItemHasChildren(sel))
            return Say("非末级编码不能被修改！");
        // The selected class keeping its own code is no duplicate.
        if (taken && same.lId != SelectedId())
            return Say(duplicate);
        error = iocash::ChangeClass(SelectedId(), code, name, level, m_nL1);
    }
    // Returning before Reload keeps the typed text and m_nMode, so the user can correct the entry
    // and press OK again.
    if (!error.IsEmpty())
        return Say(error);
    iocash::CClass saved;
    // Read back by code to get the row's id, which a newly added class did not have before. Reload
    // then selects the class, and OnSelChanged sets m_nMode to 0, so the next OK changes it
    // instead of adding another.
    iocash::FindClass(code, saved);
    Reload(saved.lId);
}

void CIoCashClassDlg::OnDelete()
{
    const HTREEITEM sel = m_tree.GetSelectedItem();
    iocash::CClass c;
    if (!sel)
        return;
    // Only a class without subclasses may go, since level-2 classes left without their parent
    // would no longer appear in the tree.
    if (m_tree.ItemHasChildren(sel))
        return Say("非末级编码不能被删除！");
    const std::string code = Trimmed(this, IDC_IOCASH_CODE);
    CString text;
    text.Format("真的要删除编码[%s]吗？", code.c_str());
    if (MessageBox(text, kTitle, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    // The row is read again after the question, because it may have been deleted since the tree
    // was filled; the checks and the delete below use this fresh row.
    if (!iocash::FindClassById(SelectedId(), c)) {
        text.Format("编码[%s]已经被删除或修改。", code.c_str());
        return Say(text);
    }
    // Items may have come since the class was selected.
    if (!iocash::ReadItems(c.sCode).empty()) {
        text.Format("编码[%s]已经使用，不能删除！", c.sCode.c_str());
        return Say(text);
    }
    const CString error = iocash::DeleteClass(c.lId, m_nL1);
    if (!error.IsEmpty())
        return Say(error);
    // The deleted id is gone, so the selection falls back to the first visible class.
    Reload(0);
}
