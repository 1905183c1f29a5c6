// The wage settings window and its item page over GzItemOps.
#include "GzWageSetupDlg.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <strings.h>

#include "ControlHost.h"
#include "GzFormulaPage.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzItemOps.h"
#include "GzNumberKeys.h"
#include "GzWindowTemplates.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// Shows the wage items in a grid and turns what the user does there into calls of GzItemOps, with
// the formula page on a second tab. Stored rows are found by the item id in their row data, and
// PrepareGrid refills the grid from the tables after a change. A new item lives first as a pending
// row, marked by m_nPending and unknown to the tables until CreatePending stores it. Choosing
// another row, changing to the formula tab and closing the window all go through LeavePending,
// which may hold the user back. ItemsChanged then tells the formula page.
void EnsureTemplates()
{
    // The constructors call this, so the templates are registered before Create or DoModal looks
    // for them, and once however many dialogs are made.
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA w;
        w.nID = IDD_GZ_WAGESETUP;
        w.cx = 330;
        w.cy = 286;
        w.lpszCaption = "工资设置";
        // 关闭 below the pages: the pages' own Enter and Escape close the
        // window too, but a clerk needs a button to see.
        w.items = {DlgControl("", IDC_GZ_SETUP_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, 4, 4, 322, 242),
                   DlgPushButton("关闭(&C)", IDCANCEL, 266, 250, 60, 14, WS_TABSTOP)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), w);

        DLGTEMPLATEDATA p;
        p.nID = IDD_GZ_ITEMSET;
        p.dwStyle = WS_CHILD | DS_SETFONT;
        p.cx = 300;
        p.cy = 210;
        p.items = {
            GzGridControl(IDC_GZ_ITEMSET_GRID, 4, 4, 210, 130),
            DlgLText("移    动", -1, 222, 8, 40, 10),
            DlgPushButton("上移", IDC_GZ_ITEMSET_UP, 222, 20, 34, 14, WS_TABSTOP),
            DlgPushButton("下移", IDC_GZ_ITEMSET_DOWN, 260, 20, 34, 14, WS_TABSTOP),
            DlgLText("参考工资项(&C)：", -1, 222, 42, 74, 10),
            DlgComboBox(IDC_GZ_ITEMSET_NAMES, 222, 54, 72, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgPushButton("增加(&A)", IDC_GZ_ITEMSET_ADD, 222, 78, 72, 14, WS_TABSTOP),
            DlgPushButton("删除(&D)", IDC_GZ_ITEMSET_DELETE, 222, 96, 72, 14, WS_TABSTOP),
            DlgPushButton("重命名(&R)", IDC_GZ_ITEMSET_RENAME, 222, 114, 72, 14, WS_TABSTOP),
            DlgGroupBox("说明", -1, 4, 140, 290, 66),
            DlgLText("1、在增加或修改工资项名称时，可以直接从参考工资项中选取，节省输入时间。        "
                     "2、为了在列表现实时，相关工资项目显示在一起，可以用上下移动键调整工资项目的先后顺序。          "
                     "3、关于其他有关工资项目的问题，请参考联机帮助或直接按F1键。",
                     -1, 10, 152, 278, 50),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), p);

        DLGTEMPLATEDATA r;
        r.nID = IDD_GZ_ITEMRENAME;
        r.cx = 200;
        r.cy = 80;
        r.lpszCaption = "工资项重命名";
        // The old name's control id 1113 is also that of 下移 on the item page. The two sit in
        // different dialogs, so a lookup by id within one dialog does not meet the other.
        r.items = {
            DlgLText("工资项原名称(&O)：", -1, 8, 10, 70, 10),
            DlgEditText(IDC_GZ_RENAME_OLD, 80, 8, 110, 13),
            DlgLText("工资项新名称(&N)：", -1, 8, 30, 70, 10),
            DlgEditText(IDC_GZ_RENAME_NEW, 80, 28, 110, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("确定(&Y)", IDC_GZ_RENAME_OK, 60, 56, 60, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDC_GZ_RENAME_CANCEL, 130, 56, 60, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), r);
    });
}

void Info(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// The grid cells hold these words and not the numbers, and StyleOf reads them back. The same words
// stand in FillItemCellList, OnGridEditing and LeavePending, so a changed word must change in all
// of them. A style other than 1 and 8 shows as 字符.
const char* TypeWord(int style) { return style == 1 ? "数据" : style == 8 ? "货币"
                                                                          : "字符"; }
const char* PropWord(int prop) { return prop == 0 ? "增加项" : prop == 1 ? "扣减项"
                                                                         : "其他"; }
// The way back from TypeWord, by exact match: 数据 gives 1, 货币 gives 8, and anything else, an empty
// cell too, gives 0.
int StyleOf(const CString& word) { return word == "数据" ? 1 : word == "货币" ? 8
                                                                              : 0; }
// An empty or unknown word counts as 2, 其他, so a missing property never makes an item an addition
// or a deduction.
int PropOf(const CString& word) { return word == "增加项" ? 0 : word == "扣减项" ? 1
                                                                                 : 2; }

// The drop-down lists of the type and property columns.
void FillItemCellList(LONG hWndList, LONG, LONG lCol)
{
    // The grid hands the list's window over as a LONG. Widening it through INT_PTR keeps the sign,
    // as a 64-bit window handle needs.
    HWND h = reinterpret_cast<HWND>(static_cast<INT_PTR>(hWndList));
    ::SendMessage(h, LB_RESETCONTENT, 0, 0);
    // The order here is just the order shown. The chosen word is what gets stored in the cell, so
    // entries may be reordered without touching the style numbers.
    static const char* const kTypes[] = {"货币", "字符", "数据"};
    static const char* const kProps[] = {"增加项", "扣减项", "其他"};
    // Columns 0 and 2 have no list: for them the box is left empty.
    if (lCol == 1)
        for (const char* t : kTypes)
            ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    else if (lCol == 3)
        for (const char* t : kProps)
            ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
}

}  // namespace

// ---- rename -------------------------------------------------------------------

CGzItemRenameDlg::CGzItemRenameDlg(CWnd* pParent) : CGzDialog(IDD_GZ_ITEMRENAME, pParent) { EnsureTemplates(); }

BOOL CGzItemRenameDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    SetDlgItemText(IDC_GZ_RENAME_OLD, m_strOldName);
    if (CWnd* old = GetDlgItem(IDC_GZ_RENAME_OLD))
        old->EnableWindow(FALSE);
    return TRUE;
}

BOOL CGzItemRenameDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // The cancel button has its own id, so Escape, which arrives as IDCANCEL, is taken together
    // with it. The same holds for Enter and the OK button below.
    if (id == IDC_GZ_RENAME_CANCEL || id == IDCANCEL) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (id != IDC_GZ_RENAME_OK && id != IDOK)
        return CGzDialog::OnCommand(wParam, lParam);
    CString typed;
    GetDlgItemText(IDC_GZ_RENAME_NEW, typed);
    // The check and the caller both get the trimmed name, so a name of blanks alone counts as
    // empty here.
    const CString name = TrimmedText(typed);
    if (name.IsEmpty()) {
        Info("请输入新的工资项名称");
        return TRUE;
    }
    // The item being renamed counts as an item of that name too.
    CString refusal = GzCheckItemName(name, -1);
    // The refusals of GzCheckItemName are told apart by their exact text. If the wording changes
    // there, these comparisons must follow, or the message appears in the item page's words
    // instead of this dialog's.
    if (refusal == "工资项目不能是数据!")
        refusal = "工资项名称不能是数据!";
    else if (refusal == "本项目名称已存在，请重新命名!")
        refusal = "此工资项名称已经存在，请换一个!";
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return TRUE;
    }
    // Set only once the name has passed, and before the dialog ends, since OnRename reads it after
    // DoModal returns IDOK.
    m_strNewName = name;
    EndDialog(IDOK);
    return TRUE;
}

// ---- item page ------------------------------------------------------------------

BEGIN_EVENTSINK_MAP(CGzItemSetPage, CGzDialog)
ON_EVENT(CGzItemSetPage, IDC_GZ_ITEMSET_GRID, 1, OnGridEdited, VTS_I4 VTS_I4 VTS_BSTR)
ON_EVENT(CGzItemSetPage, IDC_GZ_ITEMSET_GRID, 4, OnDblClickCell, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CGzItemSetPage, IDC_GZ_ITEMSET_GRID, 7, OnSelectCell, VTS_I4 VTS_I4)
ON_EVENT(CGzItemSetPage, IDC_GZ_ITEMSET_GRID, 10, OnGridEditing, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

namespace {

// The upper limit of the length the row's type allows while column 2 is
// edited.
int g_nLengthLimit = 1;

}  // namespace

CGzItemSetPage::CGzItemSetPage(CWnd* pParent) : CGzDialog(IDD_GZ_ITEMSET, pParent) { EnsureTemplates(); }

// OnInitDialog fills the grid and the name list straight after the base call, so both members must
// be tied to their controls by then.
void CGzItemSetPage::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_ITEMSET_GRID, m_grid);
    DDX_Control(pDX, IDC_GZ_ITEMSET_NAMES, m_names);
}

BOOL CGzItemSetPage::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pGrid = &m_grid;
    const CString titles[] = {"工资项名称", "项目类型", "项目长度", "项目性质"};
    SetGridTitleCells(&m_grid, titles, 4);
    m_grid.SetColCount(4);
    // The grid calls this to fill the drop-down of a list column, so the words offered come from
    // FillItemCellList each time.
    m_grid.SetAddListProc(&FillItemCellList);
    _GzUsaulItemInfo** names = nullptr;
    LONG count = 0;
    // The reference names are only a help for typing: without a database or after a failed read
    // the list stays empty and the page still opens. The combo box keeps its own copies, so the
    // buffer can be released below.
    if (g_pGzDB && g_pGzDB->GzUsaulItem_GetInfo("", names, count) == 0)
        for (LONG i = 0; i < count; ++i)
            m_names.AddString(names[i]->sName);
    if (g_pGzDB)
        g_pGzDB->GzReleaseBuffer(names);
    PrepareGrid();
    return TRUE;
}

BOOL CGzItemSetPage::PrepareGrid()
{
    std::vector<GzItem> items;
    // The return comes before the grid is touched, so after a failed read the old rows and the
    // pending mark stay as they were.
    if (!GzReadItems(items))
        return FALSE;
    m_grid.SetRowCount(static_cast<LONG>(items.size()));
    for (std::size_t r = 0; r < items.size(); ++r) {
        const GzItem& i = items[r];
        const LONG row = static_cast<LONG>(r);
        CString length;
        length.Format("%d", static_cast<int>(i.lLength));
        m_grid.SetCellText(row, 0, i.sName);
        m_grid.SetCellText(row, 1, TypeWord(i.iStyle));
        m_grid.SetCellText(row, 2, length);
        m_grid.SetCellText(row, 3, PropWord(i.iProp));
        // The id travels with the row. Delete, rename, move and edit take it from here, because a
        // row number changes meaning with each insertion or move.
        m_grid.SetRowData(row, i.lItemId);
    }
    // The grid now holds stored items alone, so a pending row no longer exists. LeavePending
    // relies on this reset to see that ending an edit has stored the row.
    m_nPending = -1;
    // The focus goes to the first cell, so a caller that wants to stay on its row must set the
    // focus again after this method.
    if (!items.empty())
        Focus(0, 0);
    return TRUE;
}

void CGzItemSetPage::ItemsChanged()
{
    // The handle is null until the window has created both pages. SendMessage waits, so the
    // formula page has dealt with the change when this returns.
    if (m_hFormulaPage)
        ::SendMessage(m_hFormulaPage, WM_GZ_ITEMSCHANGED, 0, 0);
}

// The page's own moves of the focus are no selection of the user's: the
// grid reports them, and the checks would answer each other's moves.
void CGzItemSetPage::Focus(LONG nRow, LONG nCol)
{
    // The former value is put back rather than false, so a nested call does not end the guard of
    // the outer one too early.
    const bool before = m_bFocusing;
    m_bFocusing = true;
    m_grid.SetFocusToCell(nRow, nCol);
    m_bFocusing = before;
}

void CGzItemSetPage::OnGridEditing(LONG nRow, LONG nCol)
{
    // The limit follows the word in the row's type cell: with 数据 in column 1 the length editor
    // takes 1 to 9, with 字符 1 to 50.
    const CString type = m_grid.GetCellText(nRow, 1);
    if (type == "字符")
        g_nLengthLimit = 50;
    else if (type == "货币")
        g_nLengthLimit = 10;
    else if (type == "数据")
        g_nLengthLimit = 9;
    // The key filter must be taken off for the other columns, or a name could not be typed after a
    // length was edited.
    if (nCol == 2)
        GzFilterNumberKeys(1, g_nLengthLimit);
    else
        GzStopNumberKeys();
}

void CGzItemSetPage::OnSelectCell(LONG nRow, LONG nCol)
{
    const LONG p = m_nPending;
    // Within the pending row the grid stays open: closing it here would end
    // an edit the same click has just begun and leave the keys to a hidden
    // editor.
    if (p < 0 || nRow != p || m_bFocusing) {
        m_grid.SetFieldType(1, 0);
        m_grid.SetFieldType(3, 0);
        m_grid.SetReadOnly(TRUE);
    }
    // With no pending row there is nothing to check, and the page's own moves of the focus end
    // here too.
    if (p < 0 || m_bFocusing)
        return;
    if (nRow != p) {
        // Counted before LeavePending, which removes the pending row when it is blank. Comparing
        // the counts afterwards is how that case is recognised.
        const LONG rows = m_grid.GetRowCount();
        if (LeavePending()) {
            // Rows below a removed pending row move up by one. With 10 rows, row 4 pending and
            // blank and row 7 clicked, 9 rows remain and the clicked item is now row 6. When the
            // row was stored instead, the count is unchanged and 7 stays 7.
            const LONG to = m_grid.GetRowCount() < rows && nRow > p ? nRow - 1 : nRow;
            if (to >= 0 && to < m_grid.GetRowCount())
                Focus(to, nCol);
        }
        return;
    }
    // The pending row is filled from left to right: a cell of it asks only
    // for the cells before it, so moving on to the type does not ask for
    // the length, and the length not for the type again.
    auto at = [&](LONG k) { return nRow == p && nCol <= k; };
    const CString name = m_grid.GetCellText(p, 0);
    // With column 2 chosen, at(0) and at(1) are false, so name and type are checked, while at(2)
    // is true and the length may still be empty.
    if (!at(0)) {
        const CString refusal = GzCheckItemName(name, -1);
        if (!refusal.IsEmpty()) {
            // A name that was typed but refused is cleared, so the user starts afresh. An empty
            // one has nothing to clear and gets the information box.
            if (refusal != "你必须设置工资项名称!")
                m_grid.SetCellText(p, 0, "");
            if (refusal == "你必须设置工资项名称!")
                Info(refusal);
            else
                AfxMessageBox(refusal);
            Focus(p, 0);
            return;
        }
    }
    static const struct
    {
        LONG col;
        const char* message;
    } kNeeded[] = {{1, "你必须设置工资项类型!"}, {2, "你必须设置工资项长度!"}, {3, "你必须设置工资项性质!"}};
    // The columns are tried from left to right and the first empty one ends the loop, so one click
    // brings at most one message.
    for (const auto& n : kNeeded)
        if (!at(n.col) && m_grid.GetCellText(p, n.col).IsEmpty()) {
            Info(n.message);
            Focus(p, n.col);
            return;
        }
    // A cell of the pending row is open to the keyboard as a double click
    // opens it: typing, Enter and the lists fill the row without the mouse.
    if (nRow == p)
        OpenForEdit();
}

void CGzItemSetPage::OpenForEdit()
{
    // Field type 4 turns a column into a list and 0, set in OnSelectCell, turns it back. The words
    // are then picked rather than typed, which StyleOf and PropOf depend on.
    m_grid.SetFieldType(1, 4);
    m_grid.SetFieldType(3, 4);
    m_grid.SetReadOnly(FALSE);
}

void CGzItemSetPage::OnDblClickCell(LONG, LONG nRow, LONG nCol)
{
    // In a stored row the type is fixed and the name goes through OnRename, because formulas refer
    // to items by name. Length can be changed, and so can the property of an item that is not a
    // system item.
    if (m_nPending < 0) {
        if (nCol == 1) {
            AfxMessageBox("工资项类型不得改变!");
            return;
        }
        if (nCol == 0) {
            AfxMessageBox("可通过工资项重命名按钮改变!");
            return;
        }
        // The id decides, not the row: 14 is still a system item, 15 is the first whose property
        // may change.
        if (nCol == 3 && IsGzSystemItem(m_grid.GetRowData(nRow))) {
            AfxMessageBox("系统固定工资项，不可改变!");
            return;
        }
        m_grid.SetFieldType(3, 4);
        m_grid.SetReadOnly(FALSE);
    } else
        OpenForEdit();
    // The grid must be opened above before the editor starts. OnSelectCell closes it again when a
    // cell is next chosen outside a pending row.
    m_grid.EditCell(nRow, nCol);
}

void CGzItemSetPage::OnGridEdited(LONG nRow, LONG nCol, LPCSTR lpszText)
{
    // The cell takes the text first, because CreatePending reads the item from the cells and must
    // find the property just chosen.
    if (lpszText)
        m_grid.SetCellText(nRow, nCol, lpszText);
    CString error;
    if (m_nPending >= 0) {
        // The property is the last column, so setting it completes the pending row and stores it.
        // Edits of its other cells just stay in the grid.
        if (nRow == m_nPending && nCol == 3)
            CreatePending();
        return;
    }
    const LONG id = m_grid.GetRowData(nRow);
    BOOL stored = FALSE;
    // Text that is no number gives 0 and is passed on; GzChangeItemLength decides whether the
    // length is accepted.
    if (nCol == 2)
        stored = GzChangeItemLength(id, std::atol(lpszText ? lpszText : "0"), error);
    else if (nCol == 3)
        stored = GzChangeItemProperty(id, PropOf(lpszText ? lpszText : ""), error);
    else
        return;
    // An empty error means the table lock was not granted, which is passed over without a message.
    if (!stored && !error.IsEmpty())
        Info(error);
    // The grid shows what the tables hold: a refused change is undone.
    PrepareGrid();
    // PrepareGrid has moved the focus to the first cell, so it is brought back to the one edited.
    Focus(nRow, nCol);
    if (stored)
        ItemsChanged();
}

bool CGzItemSetPage::CreatePending()
{
    const LONG p = m_nPending;
    GzItem item;
    item.sName = m_grid.GetCellText(p, 0);
    item.iStyle = StyleOf(m_grid.GetCellText(p, 1));
    item.lLength = std::atol(m_grid.GetCellText(p, 2).GetString());
    item.iProp = PropOf(m_grid.GetCellText(p, 3));
    LONG id = -1;
    CString error;
    // The row number serves as the display position, since the rows above are the stored items in
    // order: a pending row 5 has five items before it and becomes position 5.
    if (!GzCreateItem(item, static_cast<int>(p), id, error)) {
        if (!error.IsEmpty())
            Info(error);
        // For this refusal the property is emptied, so that choosing it again raises the edit
        // event and tries to store the row once more.
        if (error == "设置结果无效!") {
            m_grid.SetCellText(p, 3, "");
            Focus(p, 3);
        }
        return false;  // the row stays pending
    }
    PrepareGrid();
    ItemsChanged();
    return true;
}

bool CGzItemSetPage::LeavePending()
{
    // Trims a copy, so the cell itself keeps its blanks. A row holding nothing but blanks counts
    // as one in which nothing was typed.
    const auto blank = [this](LONG row, LONG col) {
        CString text = m_grid.GetCellText(row, col);
        text.Trim();
        return text.IsEmpty();
    };
    const LONG p = m_nPending;
    if (p < 0)
        return true;
    // Ending an edit in column 3 can run OnGridEdited and CreatePending before this call returns,
    // so the pending mark must be looked at again.
    m_grid.EndEdit();  // what is typed in the cell's editor is the cell's
    if (m_nPending != p)
        return true;  // ending the edit stored the row
    bool typed = false;
    for (LONG c = 0; c < 4; ++c)
        typed = typed || !blank(p, c);
    if (!typed) {
        m_grid.DeleteRow(p, 1);  // the pending row goes as 删除 takes it
        m_nPending = -1;
        return true;
    }
    // The name has no default and is checked before the others are filled in, so a refused row
    // keeps its empty cells empty.
    const CString refusal = GzCheckItemName(m_grid.GetCellText(p, 0), -1);
    if (!refusal.IsEmpty()) {
        if (refusal == "你必须设置工资项名称!") {
            Info(refusal);
        } else {
            m_grid.SetCellText(p, 0, "");
            AfxMessageBox(refusal);
        }
        Focus(p, 0);
        return false;
    }
    // The defaults of a new row: an amount item of the kind's longest
    // length that is neither an addition nor a deduction.
    if (blank(p, 1))
        m_grid.SetCellText(p, 1, "货币");
    // Must follow the default of the type, because the length depends on it. A row with just a
    // name becomes 货币, 10, 其他, stored as style 8, length 10, property 2.
    if (blank(p, 2)) {
        const CString type = m_grid.GetCellText(p, 1);
        m_grid.SetCellText(p, 2, type == "字符" ? "50" : type == "数据" ? "9"
                                                                        : "10");
    }
    if (blank(p, 3))
        m_grid.SetCellText(p, 3, "其他");
    return CreatePending();
}

void CGzItemSetPage::OnAdd()
{
    // m_nPending can mark one row, so a second new row has to wait until the first is stored or
    // deleted.
    if (m_nPending >= 0) {
        Info("你必须设置空行的内容!");
        return;
    }
    const LONG rows = m_grid.GetRowCount();
    LONG after = m_grid.GetCurrentRow();
    // Without a valid current row the new one goes to the end. In an empty grid this gives -1, and
    // the pending row becomes row 0.
    if (after < 0 || after >= rows)
        after = rows - 1;
    m_grid.InsertRow(after, 1);
    m_nPending = after + 1;
    // Id 0 stands for no stored item; ids of items start at 1.
    m_grid.SetRowData(m_nPending, 0);
    // The focus event raised here closes the grid, so OpenForEdit has to come after it.
    Focus(m_nPending, 0);
    // The new row takes what is typed next.
    OpenForEdit();
    m_grid.SetFocus();
}

void CGzItemSetPage::OnDelete()
{
    const LONG r = m_grid.GetCurrentRow();
    if (r < 0 || r >= m_grid.GetRowCount())
        return;
    // A pending row is in no table, so it goes from the grid without a question and without a
    // transaction.
    if (r == m_nPending) {
        m_grid.DeleteRow(r, 1);
        m_nPending = -1;
        // The focus stays on the same row number, which now holds the next item. After the last of
        // 10 rows is deleted, 9 remain and row 8 is taken.
        Focus(r < m_grid.GetRowCount() ? r : r - 1, 0);
        return;
    }
    const LONG id = m_grid.GetRowData(r);
    if (IsGzSystemItem(id)) {
        Info("系统固定设置，不得删除!");
        return;
    }
    if (AfxMessageBox("你是否真的要删除此项?", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    CString error;
    if (!GzDeleteItem(id, error)) {
        if (!error.IsEmpty())
            AfxMessageBox(error);
        return;
    }
    PrepareGrid();
    Focus(r < m_grid.GetRowCount() ? r : r - 1, 0);
    ItemsChanged();
}

void CGzItemSetPage::OnRename()
{
    const LONG r = m_grid.GetCurrentRow();
    // A pending row has no id to rename; its name is typed straight into the cell.
    if (r < 0 || r >= m_grid.GetRowCount() || r == m_nPending)
        return;
    const LONG id = m_grid.GetRowData(r);
    if (IsGzSystemItem(id)) {
        Info("系统固定设置，不得改动!");
        return;
    }
    CGzItemRenameDlg dlg(this);
    dlg.m_strOldName = m_grid.GetCellText(r, 0);
    if (dlg.DoModal() != IDOK)
        return;
    CString error;
    if (!GzRenameItem(id, dlg.m_strNewName, error) && !error.IsEmpty())
        AfxMessageBox(error);
    // Refilled after a failure as well, so the grid shows the name the tables hold.
    PrepareGrid();
    Focus(r, 0);
}

void CGzItemSetPage::OnMove(bool bUp)
{
    // While a row is pending, the row numbers below it do not match the stored display order, so
    // nothing is moved.
    if (m_nPending >= 0)
        return;
    // Both are read now because PrepareGrid sets the focus to the first cell.
    const LONG r = m_grid.GetCurrentRow(), c = m_grid.GetCurrentColumn();
    if (r < 0 || r >= m_grid.GetRowCount())
        return;
    CString error;
    // At either end GzMoveItem returns FALSE with an empty text, so pressing 上移 on the first row
    // does nothing and shows nothing.
    if (!GzMoveItem(m_grid.GetRowData(r), bUp, error)) {
        if (!error.IsEmpty())
            AfxMessageBox(error);
        return;
    }
    PrepareGrid();
    // The focus follows the item, so repeated presses carry the same one on: moved up from row 3,
    // it is row 2 that gets the focus.
    Focus(bUp ? r - 1 : r + 1, c < 0 ? 0 : c);
    ItemsChanged();
}

void CGzItemSetPage::OnReferenceName()
{
    if (m_nPending < 0 || m_grid.GetCurrentColumn() != 0)
        return;
    const int sel = m_names.GetCurSel();
    if (sel < 0)
        return;
    CString name;
    m_names.GetLBText(sel, name);
    // The editor is closed before the cell is set, or its half-typed text could later replace the
    // chosen name. Column 0 is current, so ending this edit does not store the row.
    m_grid.EndEdit();
    // Just the duplicate name is refused at this point. Other refusals come from OnSelectCell or
    // LeavePending when the user moves on.
    if (GzCheckItemName(name, -1) == "本项目名称已存在，请重新命名!") {
        AfxMessageBox("本项目名称已存在，请重新命名!");
        return;
    }
    m_grid.SetCellText(m_nPending, 0, name);
}

BOOL CGzItemSetPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDC_GZ_ITEMSET_ADD: OnAdd(); return TRUE;
    case IDC_GZ_ITEMSET_DELETE: OnDelete(); return TRUE;
    case IDC_GZ_ITEMSET_RENAME: OnRename(); return TRUE;
    case IDC_GZ_ITEMSET_UP: OnMove(true); return TRUE;
    case IDC_GZ_ITEMSET_DOWN: OnMove(false); return TRUE;
    case IDC_GZ_ITEMSET_NAMES:
        if (code == CBN_SELCHANGE)
            OnReferenceName();
        return TRUE;
    case IDOK:
    case IDCANCEL:
        // Enter and Escape close the settings window.
        if (CWnd* top = GetParent() ? GetParent()->GetParent() : nullptr)
            top->PostMessage(WM_CLOSE);
        // Posted rather than sent, so this handler has returned before the window closes and takes
        // the page with it. The page's parent is the tab control, whose parent is the settings
        // window; its WindowProc then runs LeavePending.
        return TRUE;
    default: return CGzDialog::OnCommand(wParam, lParam);
    }
}

// ---- settings window --------------------------------------------------------------

CGzWageSetupDlg::CGzWageSetupDlg(CWnd* pParent) : CGzDialog(IDD_GZ_WAGESETUP, pParent) { EnsureTemplates(); }

CGzWageSetupDlg::~CGzWageSetupDlg()
{
    // The window owns both page objects. Their windows are already destroyed during WM_DESTROY,
    // and a page never created is null, which delete accepts.
    delete m_pItemPage;
    delete m_pFormulaPage;
}

void CGzWageSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_SETUP_TAB, m_tab);
}

BOOL CGzWageSetupDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pTab = &m_tab;
    // The pages are children of the tab control, not of the window; OnCommand of the item page
    // counts on these two steps up to reach the window.
    m_pItemPage = new CGzItemSetPage(&m_tab);
    m_pItemPage->Create(IDD_GZ_ITEMSET, &m_tab);
    auto* formulas = new CGzFormulaDlg(&m_tab);
    m_pFormulaPage = formulas;
    formulas->Create(IDD_GZ_FORMULA, &m_tab);
    const struct
    {
        const char* text;
        CGzDialog* page;
    } tabs[] = {{"    工资项目设置    ", m_pItemPage}, {"    公式设置    ", m_pFormulaPage}};
    for (int i = 0; i < 2; ++i) {
        TCITEM item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(tabs[i].text);
        item.lParam = reinterpret_cast<LPARAM>(tabs[i].page);
        m_tab.InsertItem(i, &item);
        CRect rc;
        tabs[i].page->GetWindowRect(&rc);
        // Only the position is set, leaving room for the tab labels above; each page keeps the
        // size its template gave it.
        tabs[i].page->SetWindowPos(nullptr, 10, 28, rc.Width(), rc.Height(), SWP_NOZORDER);
    }
    // Possible only now that both windows exist. From here on ItemsChanged reaches the formula
    // page.
    m_pItemPage->m_hFormulaPage = m_pFormulaPage->m_hWnd;
    ShowPage(0);
    return TRUE;
}

void CGzWageSetupDlg::ShowPage(int nTab)
{
    CGzDialog* pages[] = {m_pItemPage, m_pFormulaPage};
    for (int i = 0; i < 2; ++i) {
        pages[i]->ShowWindow(i == nTab ? SW_SHOW : SW_HIDE);
        // The hidden page is disabled as well, so the keyboard cannot reach its controls.
        pages[i]->EnableWindow(i == nTab);
    }
    // Needed when the item page refuses to be left: the tab control has already changed to the new
    // tab and must be set back. SetCurSel sends no TCN_SELCHANGE, so this does not call OnNotify
    // again.
    if (m_tab.GetCurSel() != nTab)
        m_tab.SetCurSel(nTab);
}

BOOL CGzWageSetupDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_GZ_SETUP_TAB && h->code == TCN_SELCHANGE) {
        // The formula page lists the stored items: a row being added is
        // stored first, or the item page stays with its refusal.
        const int tab = m_tab.GetCurSel();
        // Returning to tab 0 asks nothing, as the pending row belongs to that page. For the
        // formula tab, LeavePending stores or drops the row first, and false keeps page 0 shown.
        const bool stay = tab != 0 && m_pItemPage && !m_pItemPage->LeavePending();
        ShowPage(stay ? 0 : tab);
        *pResult = 0;
        return TRUE;
    }
    return CGzDialog::OnNotify(wParam, lParam, pResult);
}

LRESULT CGzWageSetupDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // 关闭, Escape and the window's close: a row being added is stored (or
    // refused, the window staying) as when another row is chosen, so
    // nothing typed is lost on the way out.
    const bool closing = message == WM_CLOSE ||
                         (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK));
    if (closing) {
        // The message is swallowed and the window stays open. LeavePending has already shown the
        // reason.
        if (m_pItemPage && m_pItemPage->GetSafeHwnd() && !m_pItemPage->LeavePending())
            return 0;
        // Changes are stored as they are made, so there is nothing to cancel and each way of
        // closing ends with IDOK.
        EndDialog(IDOK);
        return 0;
    }
    // WM_DESTROY reaches the window while its children still exist, so the pages' windows go here,
    // before the destructor deletes their objects.
    if (message == WM_DESTROY)
        for (CGzDialog* page : {static_cast<CGzDialog*>(m_pItemPage), m_pFormulaPage})
            if (page && page->GetSafeHwnd())
                page->DestroyWindow();
    return CGzDialog::WindowProc(message, wParam, lParam);
}
