// The wage processing window over GzWageProcess.
#include "GzWageProcessDlg.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "GzApp.h"
#include "GzBars.h"
#include "GzCalc.h"
#include "GzDataFilterDlg.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzLocatePersonDlg.h"
#include "GzRights.h"
#include "GzSkinValues.h"
#include "GzWageSetupDlg.h"
#include "GzWindowTemplates.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "OleDateTime.h"
#include "OleVariant.h"
#include "MxMessageBox.h"
#include "UiResource.h"

// Shows the month's wages in a grid and writes edits back. LoadGrid reads the items into m_items
// and the persons into rows, so grid column c from 4 on stands for m_items[c - 4] and a row is
// known by its person id. OnCellEdited stores one cell, and OnChildRequest runs a replacement sent
// by a dialog. Either may start a calculation, whose results come back through UpdateWageCell, a
// plain function that reaches the window by this pointer. In a closed month the window still
// displays, filters and sorts, but edits, settings, replacement and recalculation are refused.
CGzWageProcessDlg* g_pGzWageProcessDlg = nullptr;

// The length 11 is repeated in the header's declaration and in the CreateGzToolBar and
// SyncGzToolBar calls; a new entry must change all of them.
const NTOOLBARENTRY kGzProcessToolBar[11] = {
    {ID_GZ_PRINT, "打印"},
    {ID_GZ_PREVIEW, "预览"},
    {ID_GZ_OUTPUT, "输出"},
    {0, ""},
    {ID_GZ_PROCESS_LOCATE, "查找"},
    {ID_GZ_PROCESS_ITEMFILTER, "过滤"},
    {ID_GZ_PROCESS_DATAFILTER, "筛选"},
    {0, ""},
    {ID_GZ_PROCESS_SETTINGS, "设置"},
    {ID_GZ_PROCESS_REPLACE, "替换"},
    {ID_GZ_HELP, "帮助"},
};

namespace {

using gzmenu::Cmd;
using gzmenu::FilePop;
using gzmenu::HelpPop;
using gzmenu::Pop;
using gzmenu::Sep;

// Called from the constructor, so the dialog and its menu are registered under their ids before
// the window is created and LoadMenu asks for them. The static flag is shared by every window of
// this class.
void EnsureTemplates()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA t = GzGridWindowTemplate(IDD_GZ_WAGEPROCESS, "工资处理 ", 520, 320);
        t.items = {
            DlgLText("过滤器(&G):", -1, 7, 22, 44, 10),
            DlgComboBox(IDC_GZ_PROCESS_FILTER, 52, 20, 100, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            GzGridControl(IDC_GZ_PROCESS_GRID, 7, 38, 500, 254),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        mx::ui::AddMenuTemplate(
            MX_THIS_MODULE(),
            MENUTEMPLATEDATA{IDR_GZ_WAGEPROCESS,
                             {FilePop("打印预览(&V)"),
                              Pop("编辑(&E)", {Cmd("工资设置(&S)", ID_GZ_PROCESS_SETTINGS),
                                               Cmd("数据替换(&T)", ID_GZ_PROCESS_REPLACE),
                                               Cmd("重新计算(&R)", ID_GZ_PROCESS_RECALC),
                                               Cmd("动态计算(&D)", ID_GZ_PROCESS_DYNAMIC)}),
                              Pop("查看(&V)", {Cmd("项目过滤(&G)", ID_GZ_PROCESS_ITEMFILTER),
                                               Cmd("人员查找(&D)", ID_GZ_PROCESS_LOCATE),
                                               Cmd("数据筛选(&X)", ID_GZ_PROCESS_DATAFILTER),
                                               Cmd("数据刷新(&Y)", ID_GZ_PROCESS_REFRESH)}),
                              HelpPop(false)}});
    });
}

}  // namespace

// Values with no cell on screen are skipped quietly: a person left out by the condition, or an
// item hidden by the filter. For a shown cell, 1234.5 is written as "1234.50".
int UpdateWageCell(LONG personId, int itemId, double value)
{
    CGzWageProcessDlg* d = g_pGzWageProcessDlg;
    // The pointer is set in the constructor, before there is a window, so the handle is tested as
    // well.
    if (!d || !::IsWindow(d->m_hWnd))
        return 1;
    const LONG row = d->FindPersonRow(personId), col = d->FindItemColumn(itemId);
    if (row >= 0 && col >= 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", value);
        d->m_grid.SetCellText(row, col, text);
    }
    return 1;
}

// Each VTS list must agree with its handler's parameters in number and type, since the grid's
// arguments are unpacked by it.
BEGIN_EVENTSINK_MAP(CGzWageProcessDlg, CGzDialog)
ON_EVENT(CGzWageProcessDlg, IDC_GZ_PROCESS_GRID, 1, OnCellEdited, VTS_I4 VTS_I4 VTS_BSTR)
ON_EVENT(CGzWageProcessDlg, IDC_GZ_PROCESS_GRID, 4, OnCellDblClick, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CGzWageProcessDlg, IDC_GZ_PROCESS_GRID, 7, OnCellSelected, VTS_I4 VTS_I4)
ON_EVENT(CGzWageProcessDlg, IDC_GZ_PROCESS_GRID, 10, OnCellEditing, VTS_I4 VTS_I4)
ON_EVENT(CGzWageProcessDlg, IDC_GZ_PROCESS_GRID, 18, OnColumnHeadClick, VTS_I4)
END_EVENTSINK_MAP()

CGzWageProcessDlg::CGzWageProcessDlg(CWnd* pParent) : CGzDialog(IDD_GZ_WAGEPROCESS, pParent)
{
    EnsureTemplates();
    g_pGzWageProcessDlg = this;
}

CGzWageProcessDlg::~CGzWageProcessDlg()
{
    // If a second window was constructed meanwhile, the pointer is already its own and must not be
    // cleared by the first one's end.
    if (g_pGzWageProcessDlg == this)
        g_pGzWageProcessDlg = nullptr;
}

void CGzWageProcessDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_PROCESS_GRID, m_grid);
    DDX_Control(pDX, IDC_GZ_PROCESS_FILTER, m_filter);
}

BOOL CGzWageProcessDlg::OnInitDialog()
{
    // The base call comes first: it runs the data exchange that attaches m_grid and m_filter,
    // which everything below uses.
    CGzDialog::OnInitDialog();
    m_pGrid = &m_grid;
    if (m_menu.LoadMenu(IDR_GZ_WAGEPROCESS))
        SetMenu(&m_menu);
    CreateGzToolBar(m_toolBar, kGzProcessToolBar, 11, IDB_GZ_WAGEPROCESS, this, 3, 0);
    m_status.Create(this, 5);
    // OnFilterSelChange decides by position: 0 opens the settings, 1 shows all items, and saved
    // names start at 2. The combo is created without CBS_SORT, so this order holds.
    m_filter.AddString("过滤设置");
    m_filter.AddString("所有项目");
    _GzFilternameInfo** names = nullptr;
    LONG count = 0;
    if (g_pGzDB->GzFiltername_GetInfo("ORDER by lFilterId", names, count) == 0 && names) {
        // Frees the record array when the block is left, after the names have been added to the
        // combo.
        CMqGzDBRelease release(g_pGzDB, names);
        for (LONG i = 0; i < count; ++i)
            m_filter.AddString(names[i]->sName);
    }
    // Setting the selection from code sends no CBN_SELCHANGE, hence the explicit LoadGrid below.
    m_filter.SetCurSel(1);
    if (LoadGrid()) {
        m_grid.SetFocusToCell(0, 4);
        m_grid.SetReadOnly(TRUE);
    }
    // Read once here; the edit handlers and the replace request test this member, while the
    // commands test the grey state set from it.
    m_bClosed = GzBusinessMonthClosed();
    if (m_bClosed)
        for (UINT id : {ID_GZ_PROCESS_SETTINGS, ID_GZ_PROCESS_REPLACE, ID_GZ_PROCESS_RECALC})
            m_menu.EnableMenuItem(id, MF_GRAYED);
    if (CWinApp* app = AfxGetApp())
        m_bDynamic = app->GetProfileInt(GzWageSetSection(), "Gzcl DTJS", 1);
    m_menu.CheckMenuItem(ID_GZ_PROCESS_DYNAMIC, m_bDynamic ? MF_CHECKED : MF_UNCHECKED);
    // Must follow the menu's greying and check mark, because the tool bar takes its states from
    // the menu.
    SyncGzToolBar(m_toolBar, kGzProcessToolBar, 11, m_menu);
    ShowWindow(SW_MAXIMIZE);
    Layout();
    return TRUE;
}

// Also returns FALSE for a month without persons to show. If the items cannot be read, it leaves
// before touching m_items or the grid, so the two still agree. A reload brings rows back in person
// id order, dropping a sort by column head.
BOOL CGzWageProcessDlg::LoadGrid()
{
    std::vector<GzProcessItem> all;
    if (!GzReadProcessItems(all))
        return FALSE;
    m_items.clear();
    // The filter only selects; the order stays that of the item list. With items 15, 16, 17 and a
    // filter of 17, 15 the columns are 15, 17. A filtered id that is no longer an item simply
    // drops out.
    if (!m_bFiltered)
        m_items = all;
    else
        for (const GzProcessItem& i : all)
            if (std::find(m_filterItems.begin(), m_filterItems.end(), i.lItemId) != m_filterItems.end())
                m_items.push_back(i);
    m_grid.Operate(0);
    m_grid.SetOpFocus(TRUE);
    m_grid.SetColCount(0);
    m_grid.SetRowCount(0);
    m_grid.SetOption(20, COleVariant(GetCurrencySymbol()));
    static const char* const kFixed[] = {"人员编号", "人员姓名", "部门", "人员类别"};
    const GzSkinColors& sc = GzColors();
    LONG left = 0;
    // Adds one column at the right end and its title cell. left carries the running edge, so
    // columns must be added in order: four fixed ones of 80 put the first item, "WItem4", at 320.
    // full draws the border colours, which filtered item columns go without.
    auto title = [&](LONG col, const CString& caption, LONG width, bool full) {
        char name[32];
        std::snprintf(name, sizeof name, "WItem%d", static_cast<int>(col));
        m_grid.SetColCount(col + 1);
        m_grid.SetColumnWidth(col, width);
        m_grid.AddGridTitleCell(name, left, 0, left + width, 20);
        m_grid.SetGridTitleCellCaption(name, caption);
        m_grid.SetGridTitleCellSomeColor(name, 7, static_cast<LONG>(sc.GRID_TITLE_BK));
        if (full) {
            m_grid.SetGridTitleCellSomeColor(name, 3, static_cast<LONG>(sc.GRID_TITLE_UPLINE));
            m_grid.SetGridTitleCellSomeColor(name, 1, static_cast<LONG>(sc.GRID_TITLE_LEFTLINE));
            m_grid.SetGridTitleCellSomeColor(name, 2, static_cast<LONG>(sc.GRID_TITLE_RIGHTLINE));
        }
        left += width;
    };
    for (LONG c = 0; c < 4; ++c) {
        title(c, kFixed[c], 80, true);
        m_grid.SetFieldType(c, 0);
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const LONG col = static_cast<LONG>(i) + 4;
        title(col, m_items[i].sName, GzItemColumnWidth(m_items[i].sName, m_items[i].lLength), !m_bFiltered);
        m_grid.SetFieldType(col, m_items[i].nStyle);
        // The item id kept here is what FindItemColumn and the double click read back.
        m_grid.SetColData(col, m_items[i].lItemId);
        // A text item takes at most its length; the grid reads a number
        // column's limit as its largest value, which an item's length is not.
        m_grid.SetOption(0x30000 + col, COleVariant(m_items[i].nStyle == 0 ? m_items[i].lLength : 0L));
    }
    m_grid.SetOpFocus(FALSE);
    m_grid.SetReadOnly(TRUE);
    // 人员编号, 人员姓名, 部门 and 人员类别 stay in sight while the items scroll.
    m_grid.SetFixedColCount(4);
    m_grid.SetLeftFixedBkColor(static_cast<LONG>(sc.GRID_LEFTFIXED_BK));
    std::vector<GzProcessRow> rows;
    // Uses m_items as just filtered, so each row's cells line up with the columns built above:
    // four fixed texts, then one per item.
    const BOOL read = GzReadProcessRows(m_items, m_strCondition, rows);
    // The rows must exist before their person ids and texts can be set.
    m_grid.SetRowCount(static_cast<LONG>(rows.size()));
    for (LONG r = 0; r < static_cast<LONG>(rows.size()); ++r) {
        m_grid.SetRowData(r, rows[r].lPersonId);
        for (LONG c = 0; c < static_cast<LONG>(rows[r].cells.size()); ++c)
            if (!rows[r].cells[c].IsEmpty())
                m_grid.SetCellText(r, c, rows[r].cells[c]);
    }
    Status();
    // After a failed read, whatever rows were delivered are still shown.
    return read && !rows.empty();
}

void CGzWageProcessDlg::Status()
{
    CString t;
    t.Format("当前月份： %d", g_nMonth);
    m_status.SetPaneText(0, t);
    t.Format("当前人数: %d", static_cast<int>(m_grid.GetRowCount()));
    m_status.SetPaneText(1, t);
    // The four fixed columns are not wage items: 16 columns give 12.
    t.Format("显示工资项数: %d", static_cast<int>(m_grid.GetColCount() - 4));
    m_status.SetPaneText(2, t);
}

void CGzWageProcessDlg::Layout()
{
    CRect rc, box;
    GetClientRect(&rc);
    // The grid under the filter box, which lies under the tool bar.
    int top = 40;
    // WM_SIZE can arrive before the controls are attached, so each window handle is tested before
    // use.
    if (m_filter.m_hWnd) {
        m_filter.GetWindowRect(&box);
        ScreenToClient(&box);
        top = box.bottom + 6;
    }
    // Leaves 10 at each side and 35 below. With a client area of 1000 by 700 and top at 70 the
    // grid becomes 980 by 595.
    if (m_grid.m_hWnd)
        m_grid.MoveWindow(10, top, rc.Width() - 20, rc.Height() - top - 35);
    if (m_status.m_hWnd)
        m_status.Layout();
}

LRESULT CGzWageProcessDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answered ahead of the base class, so the sending dialog gets OnChildRequest's result as its
    // return value.
    if (message == WM_GZ_PROCESS_REQUEST)
        return OnChildRequest(wParam, lParam);
    if (message == WM_CONTEXTMENU) {
        // The edit and view entries with the window menu's states.
        TrackGzPopupMenu(this, m_menu, {1, 2}, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    }
    // The base class handles the new size first, then the controls are placed by it.
    const LRESULT r = CGzDialog::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        Layout();
    return r;
}

// The maps hold positions, so they are right only while rows and columns stay put: no reload or
// sort may happen between this and ForgetCells.
void CGzWageProcessDlg::IndexCells()
{
    m_rowOf.clear();
    m_colOf.clear();
    const LONG rows = m_grid.GetRowCount(), cols = m_grid.GetColCount();
    m_rowOf.reserve(static_cast<std::size_t>(rows > 0 ? rows : 0));
    // emplace keeps the first row or column of an id, as the scans find it.
    for (LONG r = 0; r < rows; ++r)
        m_rowOf.emplace(m_grid.GetRowData(r), r);
    // Starts after the fixed columns, whose column data is not set to an item id.
    for (LONG c = 4; c < cols; ++c)
        m_colOf.emplace(m_grid.GetColData(c), c);
    m_bIndexed = true;
}

// Run by CCellIndex's destructor, so the maps go on every way out of a calculation and later
// lookups scan the live grid.
void CGzWageProcessDlg::ForgetCells()
{
    m_bIndexed = false;
    m_rowOf.clear();
    m_colOf.clear();
}

// Returns -1 for an item the filter hides; callers must test for it.
LONG CGzWageProcessDlg::FindItemColumn(LONG lItemId)
{
    if (m_bIndexed) {
        const auto it = m_colOf.find(lItemId);
        return it == m_colOf.end() ? -1 : it->second;
    }
    for (LONG c = 4; c < m_grid.GetColCount(); ++c)
        if (m_grid.GetColData(c) == lItemId)
            return c;
    return -1;
}

// Rows are matched by person id and not by position, since sorting by a column head moves them.
// Returns -1 for a person not shown.
LONG CGzWageProcessDlg::FindPersonRow(LONG lPersonId)
{
    if (m_bIndexed) {
        const auto it = m_rowOf.find(lPersonId);
        return it == m_rowOf.end() ? -1 : it->second;
    }
    for (LONG r = 0; r < m_grid.GetRowCount(); ++r)
        if (m_grid.GetRowData(r) == lPersonId)
            return r;
    return -1;
}

void CGzWageProcessDlg::OnCellDblClick(LONG, LONG nRow, LONG nCol)
{
    // The fixed columns, items with an id below 15 and closed months never open for editing.
    if (m_bClosed || nRow < 0 || nCol < 4 || m_grid.GetColData(nCol) < 15)
        return;
    m_grid.SetReadOnly(FALSE);
    _GzFormulaInfo** formulas = nullptr;
    LONG count = 0;
    CString where;
    where.Format("lItemId=%d ORDER by lOrder", static_cast<int>(m_grid.GetColData(nCol)));
    // Nonzero means the formulas could not be read; the grid is locked again, because the warning
    // could not be decided.
    if (g_pGzDB->GzFormula_GetInfo(where, formulas, count) != 0) {
        m_grid.SetReadOnly(TRUE);
        return;
    }
    CMqGzDBRelease release(g_pGzDB, formulas);
    // Only a warning: the cell stays open, but a later calculation may overwrite what is typed.
    if (formulas && count > 0)
        AfxMessageBox("本工资项有公式，编辑可能无效！");
}

// Locks the grid again when the selection moves, so each edit needs its own double click.
void CGzWageProcessDlg::OnCellSelected(LONG, LONG) { m_grid.SetReadOnly(TRUE); }

void CGzWageProcessDlg::OnCellEditing(LONG nRow, LONG nCol)
{
    // Kept so that OnCellEdited can put the old text back when the store is refused.
    m_strBefore = m_grid.GetCellText(nRow, nCol);
}

void CGzWageProcessDlg::OnCellEdited(LONG nRow, LONG nCol, LPCSTR lpszText)
{
    // The upper bound guards the m_items index below.
    if (nRow < 0 || nCol < 4 || nCol - 4 >= static_cast<LONG>(m_items.size()) || m_bClosed)
        return;
    const GzProcessItem& item = m_items[nCol - 4];
    const LONG person = m_grid.GetRowData(nRow);
    const CString text = lpszText ? lpszText : "";
    CString error;
    const EGzWrite w = GzStoreWageCell(person, item, text, error);
    if (w != EGzWrite::Stored) {
        // Only a lock held elsewhere is reported; after other refusals the old text simply
        // returns.
        if (w == EGzWrite::Locked)
            AfxMessageBox(error, MB_OK | MB_ICONWARNING);
        m_grid.SetCellText(nRow, nCol, m_strBefore);
        return;
    }
    m_grid.SetCellText(nRow, nCol, text);
    // A text item starts no calculation. For a number, the cell is already stored, so the person
    // is calculated from the new value.
    if (item.nStyle != 0 && m_bDynamic) {
        // Must outlive the call below, whose callback looks up a cell for each value.
        CCellIndex index(*this);
        CalcPersonWage(person, GetCurrentWageSet(), &ShowWageValueInGrid, nullptr, 0, nullptr, -1.0, nullptr);
    }
}

void CGzWageProcessDlg::OnColumnHeadClick(LONG nCol)
{
    // One flag serves all columns: it flips with every click, even when the next click is on
    // another column.
    m_grid.OrderByCol(nCol, m_nSortFlag);
    m_nSortFlag = !m_nSortFlag;
}

void CGzWageProcessDlg::OnFilterSelChange()
{
    const int sel = m_filter.GetCurSel();
    // Choosing all items also drops the person condition, so the full month is shown again.
    if (sel == 1) {
        m_bFiltered = false;
        m_filterItems.clear();
        m_strCondition.Empty();
        LoadGrid();
    } else if (sel == 0) {
        CGzItemFilterDlg dlg(this);
        if (dlg.DoModal() == IDOK) {
            m_bFiltered = true;
            m_filterItems = dlg.m_vecShowItems;
            LoadGrid();
        }
    } else if (sel > 1) {
        CString name;
        m_filter.GetLBText(sel, name);
        std::vector<LONG> items;
        // An unreadable or empty saved filter leaves the grid as it is, instead of showing no
        // items at all.
        if (GzReadItemFilter(name, items) && !items.empty()) {
            m_bFiltered = true;
            m_filterItems = items;
            LoadGrid();
        }
    }
}

// Callers that changed items or values run LoadGrid first, since the index is built from the grid
// as it stands.
void CGzWageProcessDlg::Recalculate()
{
    // The calculation notifies every person's every computed item: the
    // cells are found through an index of the grid's rows and columns built
    // once, not by a scan of the grid per value.
    CCellIndex index(*this);
    RecalculateMonth(&ShowWageValueInGrid);
}

// lParam selects the request and with it the meaning of wParam: a text pointer for 0 and 1, a
// GzReplaceRequest pointer for 2, a person id for 3. Pointers are used only during the call.
LRESULT CGzWageProcessDlg::OnChildRequest(WPARAM wParam, LPARAM lParam)
{
    switch (lParam) {
    case 0: {
        const int at = m_filter.FindString(1, reinterpret_cast<const char*>(wParam));
        // The search wraps round to the top of the list, so the test keeps the two fixed entries
        // from being deleted.
        if (at > 1)
            m_filter.DeleteString(static_cast<UINT>(at));
        return 0;
    }
    case 1:
        m_filter.AddString(reinterpret_cast<const char*>(wParam));
        return 0;
    case 2: {
        const auto* request = reinterpret_cast<const GzReplaceRequest*>(wParam);
        if (!request || m_bClosed)
            return -1;
        int changed = 0;
        CString error;
        const int rc = GzReplaceItem(*request, changed, error);
        // Shown whatever the result: finding no persons gives 0 together with a text.
        if (!error.IsEmpty())
            AfxMessageBox(error);
        // Nothing was written, so the grid needs no reload.
        if (rc != 0 || changed == 0)
            return rc;
        // Comes before the recalculation, so the index is built over the reloaded rows.
        LoadGrid();
        CString t;
        t.Format("共替换了%d个人员", changed);
        AfxMessageBox(t);
        if (m_bDynamic)
            Recalculate();
        return 0;
    }
    case 3: {
        LONG found = -1;
        for (LONG r = 0; r < m_grid.GetRowCount(); ++r)
            if (m_grid.GetRowData(r) == static_cast<LONG>(wParam))
                found = r;
        // The person is not among the rows shown; the current row stays and the caller is told by
        // -1.
        if (found < 0)
            return -1;
        m_grid.SetCurrentRow(found);
        return 0;
    }
    default:
        return 0;
    }
}

BOOL CGzWageProcessDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == IDC_GZ_PROCESS_FILTER) {
        if (HIWORD(wParam) == CBN_SELCHANGE)
            OnFilterSelChange();
        return TRUE;
    }
    // Tool bar commands do not pass through the menu, so its grey state is tested here.
    // GetMenuState gives all bits set for an id the menu lacks, which would read as greyed; the
    // three cases that use it are all menu entries.
    const bool greyed = m_menu.GetSafeHmenu() && (m_menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    switch (id) {
    case ID_GZ_PROCESS_SETTINGS:
        if (!greyed) {
            CGzWageSetupDlg dlg;
            dlg.DoModal();
            // Reloads however the settings dialog was closed.
            LoadGrid();
            if (AfxMessageBox("是否重新计算数据?", MB_YESNO | MB_ICONQUESTION) == IDYES)
                Recalculate();
        }
        return TRUE;
    case ID_GZ_PROCESS_RECALC:
        if (!greyed)
            Recalculate();
        return TRUE;
    case ID_GZ_PROCESS_REPLACE:
        // The dialog sends each replacement here (message 1144, lParam 2)
        // and stays open until closed.
        if (!greyed) {
            CGzDataReplaceDlg dlg(this);
            dlg.DoModal();
        }
        return TRUE;
    case ID_GZ_PROCESS_DATAFILTER: {
        CGzDataFilterDlg dlg(this);
        if (dlg.DoModal() == IDOK) {
            // Replaces the earlier condition and stays in force through refreshes until all items
            // is chosen in the combo; the item filter is kept.
            m_strCondition = dlg.m_strCondition;
            LoadGrid();
        }
        return TRUE;
    }
    case ID_GZ_PROCESS_DYNAMIC:
        m_bDynamic = !m_bDynamic;
        m_menu.CheckMenuItem(ID_GZ_PROCESS_DYNAMIC, m_bDynamic ? MF_CHECKED : MF_UNCHECKED);
        // Stored at once, and read back by OnInitDialog when the window next opens.
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileInt(GzWageSetSection(), "Gzcl DTJS", m_bDynamic ? 1 : 0);
        return TRUE;
    case ID_GZ_PROCESS_ITEMFILTER: {
        CGzItemFilterDlg dlg(this);
        if (dlg.DoModal() == IDOK) {
            m_bFiltered = true;
            m_filterItems = dlg.m_vecShowItems;
            LoadGrid();
        }
        return TRUE;
    }
    case ID_GZ_PROCESS_LOCATE: {
        // Starts from the first row; a person found by the dialog comes back as request 3, which
        // moves the current row.
        m_grid.SetCurrentRow(0);
        CGzLocatePersonDlg dlg(this);
        dlg.DoModal();
        return TRUE;
    }
    case ID_GZ_PROCESS_REFRESH:
        LoadGrid();
        return TRUE;
    case ID_GZ_CLOSE:
        // The way to close by command; OnOK is empty, so Enter does not end the window.
        EndDialog(IDCANCEL);
        return TRUE;
    default:
        return CGzDialog::OnCommand(wParam, lParam);
    }
}
