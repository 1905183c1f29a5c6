// The staff roster window over GzStaffOps.
#include "GzPersonManageDlg.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <mutex>

#include "GzApp.h"
#include "GzBars.h"
#include "GzCalc.h"
#include "GzDeptManageDlg.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzOptionDlg.h"
#include "GzPersonInfoSetDlg.h"
#include "GzPersonTypeDlg.h"
#include "GzRights.h"
#include "GzSkinValues.h"
#include "GzWindowTemplates.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "OleVariant.h"
#include "UiResource.h"

// Shows the wage set's persons in an editable grid and writes each accepted change to the database
// at once. Load reads the columns and rows; grid column c then stands for m_columns[c - 1], column
// 0 holds the row marker, and the last row is a blank one for a new person. An edit runs from
// OnGridEditing through OnGridEdited, which checks the text, turns it into SQL and stores it. A
// new person is instead collected in the row m_nNewRow while m_bAdding is set, and goes in whole
// through StoreNewPerson. Markers and Status refresh the window after a change of state.
const NTOOLBARENTRY kGzRosterToolBar[9] = {
    {ID_GZ_PRINT, "打印"},
    {ID_GZ_PREVIEW, "预览"},
    {ID_GZ_OUTPUT, "输出"},
    {0, ""},
    {ID_GZ_ROSTER_ADD, "增加"},
    {ID_GZ_ROSTER_DELETE, "删除"},
    {ID_GZ_ROSTER_OPTIONS, "设置"},
    {0, ""},
    {ID_GZ_HELP, "帮助"},
};

namespace {

// FillCellList is a plain function with no object passed to it, so it finds its dialog here.
// OnInitDialog sets the pointer and the destructor clears it, but only while it still points to
// that dialog, so a later roster keeps its own entry.
CGzPersonManageDlg* g_pRoster = nullptr;  // the roster whose grid asks for a list

using gzmenu::Cmd;
using gzmenu::FilePop;
using gzmenu::HelpPop;
using gzmenu::Pop;
using gzmenu::Sep;

// Called from the constructor body, so that the dialog and menu templates are registered before
// the window is created from them and before OnInitDialog loads the menu. The static flag is
// shared by all roster objects.
void EnsureTemplates()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA t = GzGridWindowTemplate(IDD_GZ_PERSONMANAGE, "人员管理", 520, 320);
        t.items = {GzGridControl(IDC_GZ_ROSTER_GRID, 7, 50, 500, 240)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        mx::ui::AddMenuTemplate(
            MX_THIS_MODULE(),
            MENUTEMPLATEDATA{IDR_GZ_PERSONMANAGE,
                             {FilePop("打印预览(&L)"),
                              Pop("编辑(&E)", {Cmd("增加新的人员(&A)", ID_GZ_ROSTER_ADD),
                                               Cmd("删除选定人员(&D)", ID_GZ_ROSTER_DELETE), Sep(),
                                               Cmd("人员类型设置...", ID_GZ_ROSTER_TYPES),
                                               Cmd("部门设置...", ID_GZ_ROSTER_DEPTS),
                                               Cmd("附加信息设置...", ID_GZ_ROSTER_INFO), Sep(),
                                               Cmd("刷新(&R)\tF5", ID_GZ_ROSTER_REFRESH)}),
                              Pop("选项(&O)", {Cmd("自动生成员工编号(&A)", ID_GZ_ROSTER_AUTOID),
                                               Cmd("设置为只读(&R)", ID_GZ_ROSTER_READONLY),
                                               Cmd("插入失败后清除无效值(&C)", ID_GZ_ROSTER_CLEARINVALID), Sep(),
                                               Cmd("其他选项设置...", ID_GZ_ROSTER_OPTIONS)}),
                              HelpPop(false)}});
    });
}

// The grid calls this to fill the drop-down list of a cell. The list window comes as a LONG and is
// widened through INT_PTR to the size of a handle. The old entries go first, so a column without
// choices shows an empty list and not that of the column before.
void FillCellList(LONG hWndList, LONG, LONG lCol)
{
    HWND h = reinterpret_cast<HWND>(static_cast<INT_PTR>(hWndList));
    ::SendMessage(h, LB_RESETCONTENT, 0, 0);
    if (!g_pRoster)
        return;
    for (const CString& s : g_pRoster->ListOf(lCol))
        ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.GetString()));
}

const char kInsertFailed[] = "插入失败，请检查是否有类型不匹配的问题。\n\n可能的原因是： "
                             "一个字段本来应该输入数字，您却疏忽输入了字符或不规范的数字";

// The kind is tested along with the number, so a column of another kind never matches by its
// nField alone.
bool IsFixed(const GzRosterColumn& c, int field) { return c.kind == EGzColumnKind::Fixed && c.nField == field; }

}  // namespace

// Each entry ties an event number of the grid to a handler; the VTS list must match the handler's
// parameters in number and type, since MFC calls it by that description.
BEGIN_EVENTSINK_MAP(CGzPersonManageDlg, CGzDialog)
ON_EVENT(CGzPersonManageDlg, IDC_GZ_ROSTER_GRID, 1, OnGridEdited, VTS_I4 VTS_I4 VTS_BSTR)
ON_EVENT(CGzPersonManageDlg, IDC_GZ_ROSTER_GRID, 2, OnLButtonDown, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CGzPersonManageDlg, IDC_GZ_ROSTER_GRID, 7, OnSelectCell, VTS_I4 VTS_I4)
ON_EVENT(CGzPersonManageDlg, IDC_GZ_ROSTER_GRID, 10, OnGridEditing, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CGzPersonManageDlg::CGzPersonManageDlg(CWnd* pParent) : CGzDialog(IDD_GZ_PERSONMANAGE, pParent) { EnsureTemplates(); }

CGzPersonManageDlg::~CGzPersonManageDlg()
{
    if (g_pRoster == this)
        g_pRoster = nullptr;
}

void CGzPersonManageDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_ROSTER_GRID, m_grid);
}

// The order matters: the base call binds m_grid through DoDataExchange, g_pRoster is set before
// the grid gets its list callback, and the closed state, the options and the code length must be
// known before Load, which uses them all. A failed Load is reported, but the window still opens.
BOOL CGzPersonManageDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    g_pRoster = this;
    m_pGrid = &m_grid;
    if (m_menu.LoadMenu(IDR_GZ_PERSONMANAGE))
        SetMenu(&m_menu);
    CreateGzToolBar(m_toolBar, kGzRosterToolBar, 9, IDB_GZ_PERSONMANAGE, this, 3, 0);
    m_status.Create(this, 3);
    m_grid.SetAddListProc(&FillCellList);
    m_bClosed = GzIsMonthClosed();
    if (!m_bClosed)
        ReadOptions();
    if (const _GzAccountInfo* a = GetCurrentWageSet())
        m_nPersonLen = static_cast<int>(a->lPersonLen);
    if (!Load())
        AfxMessageBox("数据装入时发生不可预料的严重错误错误！\n请试着退出本程序并且重新运行，如果依然出现本提示，请联系软件供应商。",
                      MB_OK | MB_ICONSTOP);
    ShowWindow(SW_MAXIMIZE);
    Layout();
    return TRUE;
}

// Reads the choices saved for the current wage set; the defaults given here apply until something
// has been saved. A closed month skips this call, so the members then keep their initial values.
void CGzPersonManageDlg::ReadOptions()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    const CString s = GzWageSetSection();
    m_bAutoId = app->GetProfileInt(s, "AutoId", 1);
    m_bClearInvalid = app->GetProfileInt(s, "Clear Invalid Value", 1);
    m_bBeginZero = app->GetProfileInt(s, "Begin With Zero", 1);
    m_bIncludeData = app->GetProfileInt(s, "Include Data", 1);
    m_bReadOnly = app->GetProfileInt(s, "Grid ReadOnly", 0);
    m_strPrefix = app->GetProfileString(s, "Begin string", "");
    m_strColumns = app->GetProfileString(s, "Check Status", "");
}

// Writes nothing for a closed month. Its read-only state is forced and its options were never
// read, so saving them would overwrite the user's own choices for the wage set.
void CGzPersonManageDlg::WriteOptions()
{
    CWinApp* app = AfxGetApp();
    if (!app || m_bClosed)
        return;
    const CString s = GzWageSetSection();
    app->WriteProfileInt(s, "AutoId", m_bAutoId);
    app->WriteProfileInt(s, "Clear Invalid Value", m_bClearInvalid);
    app->WriteProfileInt(s, "Begin With Zero", m_bBeginZero);
    app->WriteProfileInt(s, "Include Data", m_bIncludeData);
    app->WriteProfileInt(s, "Grid ReadOnly", m_bReadOnly);
    app->WriteProfileString(s, "Begin string", m_strPrefix);
    app->WriteProfileString(s, "Check Status", m_strColumns);
}

// Rebuilds the whole grid, for the first showing and for a refresh. A row still being added is
// dropped with the rest, so callers that want to keep it run StoreNewPerson first. Returns FALSE
// with an empty grid when the columns cannot be read; when only the persons fail, it goes on with
// the headings and the blank row.
BOOL CGzPersonManageDlg::Load()
{
    m_bAdding = false;
    m_nNewRow = m_nDeleteRow = -1;
    m_grid.Operate(0);
    m_grid.DeleteContent();
    m_grid.SetColCount(0);
    m_grid.SetRowCount(0);
    if (!GzReadRosterColumns(m_columns, m_bIncludeData))
        return FALSE;
    std::vector<GzRosterRow> rows;
    if (!GzReadRoster(m_columns, m_bIncludeData, rows)) {
        AfxMessageBox("Data loading error!");
        rows.clear();
    }
    // One column more than the roster has, for the marker, and below one row more than there are
    // persons, for the entry row. With 12 roster columns and 30 persons the grid gets 13 columns
    // and 31 rows.
    const LONG cols = static_cast<LONG>(m_columns.size()) + 1;
    m_grid.SetColCount(cols);
    m_grid.SetFixedColCount(1);
    m_grid.SetRowCount(static_cast<LONG>(rows.size()) + 1);
    m_grid.SetLeftFixedBkColor(static_cast<LONG>(GzColors().GRID_LEFTFIXED_BK));
    for (LONG r = 0; r < static_cast<LONG>(rows.size()); ++r) {
        // The person id travels as row data; later updates and deletes find the person by it and
        // not by the code shown, which the user may edit.
        m_grid.SetRowData(r, rows[r].lPersonId);
        for (LONG c = 0; c < static_cast<LONG>(rows[r].cells.size()); ++c)
            m_grid.SetCellText(r, c + 1, rows[r].cells[c]);
    }
    const _GzAccountInfo* a = GetCurrentWageSet();
    for (LONG c = 1; c < cols; ++c) {
        const GzRosterColumn& col = m_columns[c - 1];
        m_grid.SetColData(c, col.lId);
        // Zero means that no length limit is set for the column. Only text information fields, the
        // code, the name and the bank account get one.
        LONG limit = 0;
        if (col.kind == EGzColumnKind::Item) {
            m_grid.SetFieldType(c, col.nStyle == 8 ? 8 : col.nStyle == 1 ? 1
                                                     : col.nStyle        ? 255
                                                                         : 0);
            m_grid.SetFieldAlign(c, 0x26);
        } else if (col.kind == EGzColumnKind::Info) {
            if (col.nStyle == 2)
                limit = col.lLength;
            else if (col.nStyle == 3)
                m_grid.SetFieldType(c, 1);
        } else if (col.nField == kGzFieldCode)
            limit = m_nPersonLen;
        else if (col.nField == kGzFieldName)
            limit = 20;  // the bytes of GzPerson.sPersonName
        else if (col.nField == kGzFieldAccount && a)
            limit = a->lAccountLen;
        if (limit > 0)
            m_grid.SetOption(0x30000 + c, COleVariant(limit));
    }
    ApplyColumns();
    // Set before Markers, which draws the arrow at m_nCurRow; a refresh therefore starts again at
    // the first row.
    m_nCurRow = 0;
    Markers();
    m_grid.SetRowSelectFlag(FALSE);
    if (m_bClosed)
        m_bReadOnly = TRUE;
    Status();
    return TRUE;
}

// Applies the string of shown and hidden columns to widths, headings and the read-only state.
// Needs m_columns and the grid's columns in place, so Load calls it after both; the options dialog
// calls it again after a change.
void CGzPersonManageDlg::ApplyColumns()
{
    const LONG cols = static_cast<LONG>(m_columns.size());
    // The string holds one letter for each roster column, 'N' for hidden. If its length no longer
    // fits, its letters would fall on the wrong columns, so all are shown again: a string of 12
    // letters against 13 columns becomes 13 times 'Y'.
    if (m_strColumns.GetLength() != cols)
        m_strColumns = CString('Y', cols);
    m_grid.Operate(1);
    m_grid.SetOpFocus(TRUE);
    m_grid.SetColumnWidth(0, 20);
    bool fixedHidden = false;
    for (LONG c = 0; c <= cols; ++c) {
        const bool hidden = c > 0 && m_strColumns[c - 1] == 'N';
        if (c > 0)
            m_grid.SetColumnWidth(c, hidden ? 0 : 118);
        // Takes the first kGzFieldCount columns as the fixed ones. Hiding one of them blocks
        // editing, because StoreNewPerson needs a value in the fixed columns and the user could
        // not fill a hidden one.
        if (hidden && c <= kGzFieldCount)
            fixedHidden = true;
    }
    LONG left = 0;
    const GzSkinColors& sc = GzColors();
    // The heading cells are laid side by side from the running left edge, and a hidden column
    // takes no space. With column 2 hidden, the marker spans 0 to 20, column 1 spans 20 to 138 and
    // column 3 spans 138 to 256.
    for (LONG c = 0; c <= cols; ++c) {
        LONG w = m_grid.GetColumnWidth(c);
        if (c > 0 && m_strColumns[c - 1] == 'N')
            continue;
        if (w == 0)
            w = 118;
        char name[32];
        std::snprintf(name, sizeof name, "HeadCell%d", static_cast<int>(c));
        m_grid.AddGridTitleCell(name, left, 0, left + w, 20);
        m_grid.SetGridTitleCellCaption(name, c == 0 ? CString("·") : m_columns[c - 1].sCaption);
        m_grid.SetGridTitleCellSomeColor(name, 7, static_cast<LONG>(sc.GRID_TITLE_BK));
        m_grid.SetGridTitleCellSomeColor(name, 3, static_cast<LONG>(sc.GRID_TITLE_UPLINE));
        m_grid.SetGridTitleCellSomeColor(name, 1, static_cast<LONG>(sc.GRID_TITLE_LEFTLINE));
        m_grid.SetGridTitleCellSomeColor(name, 2, static_cast<LONG>(sc.GRID_TITLE_RIGHTLINE));
        left += w;
    }
    m_grid.SetOpFocus(FALSE);
    // A hidden fixed column, or a closed month, forces read-only; otherwise
    // the saved choice stands.
    if (fixedHidden || m_bClosed)
        m_bReadOnly = TRUE;
    // OnCommand reads this greyed state back to refuse the switch, so the item must stay grey for
    // as long as read-only is forced.
    if (m_menu.GetSafeHmenu())
        m_menu.EnableMenuItem(ID_GZ_ROSTER_READONLY, (fixedHidden || m_bClosed) ? MF_GRAYED : MF_ENABLED);
}

// The last row shows the star even when it is the current one, since that test comes first.
const char* CGzPersonManageDlg::Marker(LONG nRow, LONG nRows) const
{
    return nRow == nRows - 1 ? "*" : nRow == m_nCurRow ? "->"
                                                       : "";
}

// Redraws the marker of every row, which is needed when rows were added or removed. It also
// proposes the next code, so callers set m_bAdding and m_bReadOnly first: both decide whether a
// code is written.
void CGzPersonManageDlg::Markers()
{
    const LONG rows = m_grid.GetRowCount();
    for (LONG r = 0; r < rows; ++r)
        m_grid.SetCellText(r, 0, Marker(r, rows));
    NextCode();
}

// Touches just the row left and the row entered, which spares a long roster a full redraw at each
// move. The range test covers a previous row that no longer exists.
void CGzPersonManageDlg::MoveMarker(LONG nPrev)
{
    const LONG rows = m_grid.GetRowCount();
    for (const LONG r : {nPrev, m_nCurRow})
        if (r >= 0 && r < rows)
            m_grid.SetCellText(r, 0, Marker(r, rows));
    NextCode();
}

// Writes the proposed code into column 1 of the entry row. It does nothing while a person is being
// added, because the last row is then the spare one below the new person, whose own code was
// written before the mode began.
void CGzPersonManageDlg::NextCode()
{
    const LONG rows = m_grid.GetRowCount();
    if (!m_bAutoId || m_bReadOnly || rows <= 0 || m_bAdding)
        return;
    // Only the codes count: one column of the wage set's persons.
    CMqCwRows read;
    std::vector<CString> codes;
    if (MqCwQueryRowsWith(g_pGzDB, &CMqGzDB::GzGetData, &CMqGzDB::GzReleaseBuffer, "SELECT sPersonId FROM GzPerson",
                          read))
        for (const auto& r : read)
            codes.emplace_back(r.empty() ? "" : r[0].c_str());
    m_grid.SetCellText(rows - 1, 1, GzNextPersonCode(codes, m_strPrefix, m_bBeginZero, m_nPersonLen));
}

// Brings menu, tool bar, grid and status panes in line with the members. The tool bar comes after
// the menu items because it is synchronised from the menu. Call it after the flags have changed.
void CGzPersonManageDlg::Status()
{
    if (m_menu.GetSafeHmenu()) {
        m_menu.CheckMenuItem(ID_GZ_ROSTER_AUTOID, m_bAutoId ? MF_CHECKED : MF_UNCHECKED);
        m_menu.CheckMenuItem(ID_GZ_ROSTER_READONLY, m_bReadOnly ? MF_CHECKED : MF_UNCHECKED);
        m_menu.CheckMenuItem(ID_GZ_ROSTER_CLEARINVALID, m_bClearInvalid ? MF_CHECKED : MF_UNCHECKED);
        const UINT edit = m_bClosed ? MF_GRAYED : MF_ENABLED;
        m_menu.EnableMenuItem(ID_GZ_ROSTER_ADD, edit);
        m_menu.EnableMenuItem(ID_GZ_ROSTER_DELETE, edit);
        SyncGzToolBar(m_toolBar, kGzRosterToolBar, 9, m_menu);
    }
    m_grid.SetReadOnly(m_bReadOnly);
    m_grid.SetGridBackColor(m_bReadOnly ? RGB(223, 223, 223) : RGB(255, 255, 255));
    if (m_bAdding)
        m_status.SetPaneText(0, "增加模式");
    else if (m_nDeleteRow >= 0) {
        CString t;
        t.Format("删除模式，选定第%d行", static_cast<int>(m_nDeleteRow + 1));
        m_status.SetPaneText(0, t);
    } else
        m_status.SetPaneText(0, m_bReadOnly ? "只读浏览模式，不能更新、添加和删除" : "编辑浏览模式，可以更新、添加或删除");
    // Found by its heading; without such a column the result is -1 and nobody counts as stopped.
    const LONG stopCol = ColumnOf("是否停发");
    int stopped = 0;
    const LONG persons = PersonCount();
    // Runs one row past the persons, so that row also gets black text, and a person whose pay was
    // resumed loses the stopped colour.
    for (LONG r = 0; r <= persons; ++r) {
        const bool stop = r < persons && stopCol > 0 && m_grid.GetCellText(r, stopCol) == "是";
        stopped += stop;
        m_grid.SetRowTextColor(r, static_cast<LONG>(stop ? kGzStoppedColor : RGB(0, 0, 0)));
    }
    int hidden = 0;
    for (int i = 0; i < m_strColumns.GetLength(); ++i)
        hidden += m_strColumns[i] == 'N';
    CString t;
    t.Format("共有%d行，%d列（其中%d列被隐藏），%d人（其中%d人停发工资）", static_cast<int>(m_grid.GetRowCount()),
             static_cast<int>(m_grid.GetColCount()), hidden, static_cast<int>(persons), stopped);
    m_status.SetPaneText(2, t);
}

// Keeps 10 pixels free on both sides and 35 below the grid for the status bar. The handle tests
// are needed because WM_SIZE can arrive before the child windows exist.
void CGzPersonManageDlg::Layout()
{
    CRect rc, bar;
    GetClientRect(&rc);
    // The grid under the tool bar.
    int top = 10;
    if (m_toolBar.GetSafeHwnd()) {
        m_toolBar.GetWindowRect(&bar);
        top = bar.Height() + 6;
    }
    if (m_grid.m_hWnd)
        m_grid.MoveWindow(10, top, rc.Width() - 20, rc.Height() - top - 35);
    if (m_status.m_hWnd)
        m_status.Layout();
}

LRESULT CGzPersonManageDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CONTEXTMENU) {
        // The edit and option entries with the window menu's states.
        TrackGzPopupMenu(this, m_menu, {1, 2}, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    }
    // The base class handles the new size first and Layout places the children afterwards.
    const LRESULT r = CGzDialog::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        Layout();
    return r;
}

// Gives the grid column, which is the index in m_columns plus one, so the first roster column is
// 1. The first match wins, and -1 means that there is none.
LONG CGzPersonManageDlg::ColumnOf(const char* lpszCaption) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].sCaption == lpszCaption)
            return static_cast<LONG>(i) + 1;
    return -1;
}

// Builds the choices for a grid column: departments and person types from the database, yes and
// no, or the values of a choice field. The database is read at each call, so names added in the
// other dialogs appear without a reload. Columns without choices, and numbers out of range, give
// an empty list.
std::vector<CString> CGzPersonManageDlg::ListOf(LONG nCol) const
{
    std::vector<CString> out;
    if (nCol < 1 || nCol > static_cast<LONG>(m_columns.size()))
        return out;
    const GzRosterColumn& c = m_columns[nCol - 1];
    if (IsFixed(c, kGzFieldDept)) {
        _GzDept** depts = nullptr;
        LONG count = 0;
        if (g_pGzDB->GzDept_GetInfo("ORDER by sDeptId", depts, count) == 0 && depts) {
            CMqGzDBRelease release(g_pGzDB, depts);
            for (LONG i = 0; i < count; ++i) {
                // Only departments without a child are offered. If department 1 is the parent of 2
                // and 3, the lLinkId of both is 1, so 1 is left out while 2 and 3 are listed.
                bool leaf = true;
                for (LONG j = 0; j < count; ++j)
                    leaf = leaf && depts[j]->lLinkId != depts[i]->lDeptId;
                if (leaf)
                    out.emplace_back(depts[i]->sDeptName);
            }
        }
    } else if (IsFixed(c, kGzFieldType)) {
        _GzPersonTypeInfo** types = nullptr;
        LONG count = 0;
        if (g_pGzDB->GzPersonType_GetInfo("ORDER by lId", types, count) == 0 && types) {
            CMqGzDBRelease release(g_pGzDB, types);
            for (LONG i = 0; i < count; ++i)
                out.emplace_back(types[i]->sType);
        }
    } else if (c.kind == EGzColumnKind::Fixed && kGzRosterFields[c.nField].kind == EGzFieldKind::Replace) {
        out = {"是", "否"};
    } else if (c.kind == EGzColumnKind::Info && c.nStyle == 1) {
        std::string rules = c.sContent.GetString();
        std::size_t from = 0;
        // Splits at semicolons and skips empty parts: "A;;B" gives A and B. For "A;" the last
        // round starts at from = 2, which equals the size; substr still allows that and returns an
        // empty part.
        while (from <= rules.size()) {
            const std::size_t at = rules.find(';', from);
            const std::string v = rules.substr(from, at == std::string::npos ? std::string::npos : at - from);
            if (!v.empty())
                out.emplace_back(v.c_str());
            if (at == std::string::npos)
                break;
            from = at + 1;
        }
    }
    return out;
}

// Prepares the cell the user enters and, when the new person's row is left, stores that person.
// m_nCurRow changes first because the marker methods use it, and StoreNewPerson may set it back to
// the unfinished row.
void CGzPersonManageDlg::OnSelectCell(LONG nRow, LONG nCol)
{
    const LONG prev = m_nCurRow;
    m_nCurRow = nRow;
    if (nCol >= 1 && nCol <= static_cast<LONG>(m_columns.size())) {
        const GzRosterColumn& c = m_columns[nCol - 1];
        const bool list = (c.kind == EGzColumnKind::Fixed && kGzRosterFields[c.nField].kind != EGzFieldKind::Owner) ||
                          (c.kind == EGzColumnKind::Info && c.nStyle == 1);
        // Type 4 is set for columns that have choices, and type 0 while direct input is on. It is
        // set again at each selection, so a switch of the mode takes effect at the next cell
        // entered.
        if (list)
            m_grid.SetFieldType(nCol, m_bReferInput ? 0 : 4);
        const _GzAccountInfo* a = GetCurrentWageSet();
        // The grid has one read-only state, so it is set afresh for each cell entered. Besides the
        // general state, it locks the code while codes are numbered automatically, and the account
        // in a wage set without a bank.
        const bool locked = m_bReadOnly || (IsFixed(c, kGzFieldCode) && m_bAutoId) ||
                            (IsFixed(c, kGzFieldAccount) && a && !a->bBank);
        m_grid.SetReadOnly(locked);
    }
    // True only when the row just left is the new person's; moves within that row, or between
    // other rows while adding, store nothing.
    const bool storing = prev != nRow && m_bAdding && prev == m_nNewRow;
    if (storing)
        StoreNewPerson();
    // A plain move changes the markers of two rows; while adding, or after
    // the new row was stored, the rows themselves may have changed.
    if (prev != nRow && (storing || m_bAdding))
        Markers();
    else if (prev != nRow)
        MoveMarker(prev);
    // The row is counted from 0 and gets one added, but the column is not, because column 0 is the
    // marker: the first person's first field shows as row 1, column 1.
    CString t;
    t.Format("第%d行，第%d列", static_cast<int>(nRow + 1), static_cast<int>(nCol));
    m_status.SetPaneText(1, t);
}

// Keeps the text that Refuse puts back. The placeholder for an empty value is removed first, so a
// refused edit returns to a blank cell and not to the placeholder. Starting an edit in the entry
// row begins a new person.
void CGzPersonManageDlg::OnGridEditing(LONG nRow, LONG nCol)
{
    if (m_grid.GetCellText(nRow, nCol) == "(空)")
        m_grid.SetCellText(nRow, nCol, "");
    m_strBefore = m_grid.GetCellText(nRow, nCol);
    if (nRow == AddingRow() && !m_bAdding)
        OnAdd();
}

// Collects the limits of the wage set and the column's texts in the other rows, for
// GzRosterProblems to compare with. The entry row is left out because its proposed code belongs to
// nobody yet.
GzRosterCheck CGzPersonManageDlg::CheckOf(LONG nRow, LONG nCol)
{
    GzRosterCheck check;
    if (const _GzAccountInfo* a = GetCurrentWageSet()) {
        check.bBank = a->bBank;
        check.lAccountLen = a->lAccountLen;
        check.lPersonLen = a->lPersonLen;
    }
    for (LONG r = 0; r < m_grid.GetRowCount(); ++r)
        if (r != nRow && r != AddingRow())
            check.others.push_back(m_grid.GetCellText(r, nCol));
    return check;
}

// Relies on OnGridEditing having run for the same cell, since m_strBefore holds a single text.
void CGzPersonManageDlg::Refuse(LONG nRow, LONG nCol) { m_grid.SetCellText(nRow, nCol, m_strBefore); }

// Turns the typed text into a piece of SQL: a quoted string, a number, 1 or 0, an id, or NULL.
// FALSE means that the text does not fit the column, or that the user declined to add an unknown
// department or type.
BOOL CGzPersonManageDlg::SqlValue(const GzRosterColumn& c, const CString& text, CString& value)
{
    if (c.kind == EGzColumnKind::Fixed) {
        const GzRosterField& f = kGzRosterFields[c.nField];
        if (f.kind == EGzFieldKind::Owner) {
            value = CMqCwDB::SQLQuote(text);
            return TRUE;
        }
        if (f.kind == EGzFieldKind::Replace) {
            const int v = GzYesNoValue(text);
            value = v == 1 ? "1" : "0";
            return v >= 0;
        }
        const bool dept = c.nField == kGzFieldDept;
        // Repeats until the name is found or the user says no. After the dialog closes the same
        // name is looked up again, so an entry added there under another spelling brings the
        // question back.
        for (;;) {
            const LONG id = dept ? GetDeptIdByName(text) : GetPersonTypeIdByName(text);
            if (id >= 0) {
                value.Format("%d", static_cast<int>(id));
                return TRUE;
            }
            if (AfxMessageBox(dept ? "这个部门不存在，您想将其加入到部门列表吗？"
                                   : "这个人员类型不存在，您想将其加入到人员类型列表吗？",
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
                return FALSE;
            if (dept) {
                CGzDeptManageDlg dlg;
                dlg.DoModal();
            } else {
                CGzPersonTypeDlg dlg;
                dlg.DoModal();
            }
        }
    }
    if (c.kind == EGzColumnKind::Info || c.IsTextItem()) {
        value = CMqCwDB::SQLQuote(text);
        return TRUE;
    }
    // An empty number becomes NULL and not 0, whereas the text kinds above store an empty string.
    if (text.IsEmpty()) {
        value = "NULL";
        return TRUE;
    }
    // A number goes into the statement without quotes, so anything IsNumberText does not accept
    // has to stop here.
    if (!IsNumberText(text))
        return FALSE;
    value = text;
    return TRUE;
}

// Handles a finished edit: put the text in the cell, check it, convert it, store it. Any refusal
// restores the earlier text, so the grid does not show a value that was not stored.
void CGzPersonManageDlg::OnGridEdited(LONG nRow, LONG nCol, LPCSTR lpszText)
{
    if (nCol < 1 || nCol > static_cast<LONG>(m_columns.size()) || nRow < 0)
        return;
    const GzRosterColumn& c = m_columns[nCol - 1];
    CString text = lpszText ? lpszText : "";
    // Blanks around a department name stay as typed and take part in the lookup by name; the other
    // columns are trimmed.
    if (!IsFixed(c, kGzFieldDept))
        text = TrimmedText(text);
    m_grid.SetCellText(nRow, nCol, text);
    const CString problems = GzRosterProblems(c, text, CheckOf(nRow, nCol));
    if (!problems.IsEmpty()) {
        AfxMessageBox("当前存在的更新问题有：\n\n" + problems + "\n您必须进行修正才能完成更新。", MB_OK | MB_ICONWARNING);
        Refuse(nRow, nCol);
        return;
    }
    // The new person has no id yet to update by. The checks above have already run, so each cell
    // is still judged when it is typed.
    if (m_bAdding && nRow == m_nNewRow) {
        Status();
        return;  // stored with the whole row
    }
    const LONG person = m_grid.GetRowData(nRow);
    CString value;
    if (!SqlValue(c, text, value)) {
        Refuse(nRow, nCol);
        return;
    }
    CString error;
    const EGzWrite w = GzStorePersonCell(person, c, value, error);
    if (w == EGzWrite::Locked) {
        AfxMessageBox(error, MB_OK | MB_ICONWARNING);
        Refuse(nRow, nCol);
        return;
    }
    // A failed write brings back the old text without a message here, unlike a lock. A stored yes
    // or no is written back from the value, so the cell shows the standard word whatever form was
    // typed.
    if (w == EGzWrite::Failed)
        Refuse(nRow, nCol);
    else if (c.kind == EGzColumnKind::Fixed && kGzRosterFields[c.nField].kind == EGzFieldKind::Replace)
        m_grid.SetCellText(nRow, nCol, GzYesNoText(value == "1"));
    CalcPersonWage(person, GetCurrentWageSet(), nullptr, nullptr, 0, nullptr, -1.0, nullptr);
    Status();
}

// Fills the answers that have a usual value. The yes and no columns need one because
// StoreNewPerson refuses an empty fixed column; text information fields start with their sContent
// and number items with 0. Columns not named here, such as the name, keep what they hold.
void CGzPersonManageDlg::AddingDefaults(LONG nRow)
{
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const GzRosterColumn& c = m_columns[i];
        const LONG col = static_cast<LONG>(i) + 1;
        if (IsFixed(c, kGzFieldTax) || IsFixed(c, kGzFieldCountry))
            m_grid.SetCellText(nRow, col, "是");
        else if (IsFixed(c, kGzFieldStop))
            m_grid.SetCellText(nRow, col, "否");
        else if (c.kind == EGzColumnKind::Info && c.nStyle == 2)
            m_grid.SetCellText(nRow, col, c.sContent);
        else if (c.kind == EGzColumnKind::Item)
            m_grid.SetCellText(nRow, col, c.IsTextItem() ? "" : "0");
    }
}

// Turns the entry row into the new person's row and puts a fresh entry row below it. With 5
// persons, row 5 becomes the new person and row 6 the entry row. The first Markers call must come
// before m_bAdding is set, because it writes the proposed code into row 5.
void CGzPersonManageDlg::OnAdd()
{
    if (m_bAdding || m_bReadOnly)
        return;
    m_nNewRow = AddingRow();
    m_nCurRow = m_nNewRow;
    Markers();
    m_grid.InsertRow(-1, 1);
    m_bAdding = true;
    AddingDefaults(m_nNewRow);
    Markers();
    Status();
}

// Returns TRUE when the person was stored or none was pending. After FALSE, m_bAdding tells the
// two outcomes apart: still set, the row waits to be completed or tried again; cleared, the insert
// was given up.
BOOL CGzPersonManageDlg::StoreNewPerson()
{
    if (!m_bAdding)
        return TRUE;
    const _GzAccountInfo* a = GetCurrentWageSet();
    const LONG row = m_nNewRow;
    std::vector<CString> values(m_columns.size());
    bool ok = true;
    for (std::size_t i = 0; ok && i < m_columns.size(); ++i) {
        const GzRosterColumn& c = m_columns[i];
        const CString text = m_grid.GetCellText(row, static_cast<LONG>(i) + 1);
        if (c.kind == EGzColumnKind::Fixed && text.IsEmpty()) {
            // Without a bank the account cell is locked and cannot be filled, so an empty SQL
            // string is sent in its place and not the refusal below.
            if (c.nField == kGzFieldAccount && a && !a->bBank) {
                values[i] = "''";
                continue;
            }
            // The column by its heading; the row keeps what was typed and
            // stays the new person's, to be completed (nothing in it is
            // invalid, one value is missing).
            CString t;
            t.Format("“%s”列数值不能为空，您必须填充完整才能插入。\n\n当前插入操作失败!", c.sCaption.GetString());
            AfxMessageBox(t, MB_OK | MB_ICONWARNING);
            m_nCurRow = row;
            Markers();
            Status();
            return FALSE;
        }
        if (!text.IsEmpty() && !SqlValue(c, text, values[i]))
            ok = false;
    }
    if (ok) {
        LONG person = -1;
        CString error;
        const EGzWrite w = GzInsertPerson(m_columns, values, person, error);
        if (w == EGzWrite::Locked) {
            AfxMessageBox(error, MB_OK | MB_ICONWARNING);
            return FALSE;  // still adding
        }
        if (w == EGzWrite::Stored) {
            // The id must be in the row before the mode ends, because later edits of this row go
            // straight to the database by it. Markers follows the cleared flag so that the entry
            // row gets the next code.
            m_grid.SetRowData(row, person);
            m_bAdding = false;
            m_nNewRow = -1;
            CalcPersonWage(person, GetCurrentWageSet(), nullptr, nullptr, 0, nullptr, -1.0, nullptr);
            Markers();
            Status();
            return TRUE;
        }
    }
    AfxMessageBox(kInsertFailed, MB_OK | MB_ICONWARNING);
    // With 5 persons, row 5 new and row 6 the entry row, this removes row 6, and row 5 with its
    // typed values becomes the entry row again. With the clearing option on, row 5 is removed too
    // and an empty one put in its place.
    m_grid.DeleteRow(AddingRow(), 1);
    if (m_bClearInvalid) {
        m_grid.DeleteRow(row, 1);
        m_grid.InsertRow(-1, 1);
    }
    m_bAdding = false;
    m_nNewRow = -1;
    m_nCurRow = std::min(m_nCurRow, AddingRow());
    Markers();
    Status();
    return FALSE;
}

// A click on the marker column, or with Ctrl or Shift held, picks the row for deletion; any other
// click in the grid ends that state. The entry row and a read-only grid cannot be picked.
void CGzPersonManageDlg::OnLButtonDown(LONG nFlags, LONG nRow, LONG nCol)
{
    if (nRow < 0 || nCol < 0)
        return;
    m_nDeleteRow = -1;
    m_grid.SetRowSelectFlag(FALSE);
    if (nCol == 0 || (nFlags & (MK_CONTROL | MK_SHIFT))) {
        if (nRow != AddingRow() && !m_bReadOnly) {
            m_nDeleteRow = nRow;
            m_grid.SetRowSelectFlag(TRUE);
        }
    }
    Status();
}

// Deletes the picked person after a question; the grid row goes only once the database reports the
// deletion as stored.
void CGzPersonManageDlg::OnDelete()
{
    if (m_nDeleteRow < 0 || m_nDeleteRow >= AddingRow() || m_bReadOnly)
        return;
    if (AfxMessageBox("您确实要删除当前人员及其它信息吗？", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    bool gone = false;
    CString error;
    const EGzWrite w = GzDeletePerson(m_grid.GetRowData(m_nDeleteRow), gone, error);
    if (w == EGzWrite::Locked)
        AfxMessageBox(error, MB_OK | MB_ICONWARNING);
    if (w != EGzWrite::Stored)
        return;
    m_grid.DeleteRow(m_nDeleteRow, 1);
    // The next person moves up into the picked row and stays picked, so Delete can be pressed
    // again. With 3 persons, deleting row 2 makes row 2 the entry row, and the picking ends.
    if (m_nDeleteRow >= AddingRow()) {
        m_nDeleteRow = -1;
        m_grid.SetRowSelectFlag(FALSE);
    }
    m_nCurRow = std::min(m_nCurRow, AddingRow());
    Markers();
    Status();
}

BOOL CGzPersonManageDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    switch (id) {
    case ID_GZ_ROSTER_ADD:
        // The closed month is tested here as well as in the greyed menu, since a command can also
        // arrive as a message without the menu.
        if (!m_bClosed)
            OnAdd();
        return TRUE;
    case ID_GZ_ROSTER_DELETE:
        if (!m_bClosed)
            OnDelete();
        return TRUE;
    case ID_GZ_ROSTER_TYPES:
    case ID_GZ_ROSTER_DEPTS:
    case ID_GZ_ROSTER_INFO:
    case ID_GZ_ROSTER_REFRESH: {
        // Tried before the dialogs and the refresh because Load clears m_bAdding and rebuilds all
        // rows, which would lose a person not yet stored.
        StoreNewPerson();
        if (id == ID_GZ_ROSTER_INFO) {
            CGzPersonInfoSetDlg dlg;
            if (dlg.DoModal() == IDOK)
                Load();
        } else if (id == ID_GZ_ROSTER_TYPES) {
            CGzPersonTypeDlg dlg;
            dlg.DoModal();
        } else if (id == ID_GZ_ROSTER_DEPTS) {
            CGzDeptManageDlg dlg;
            // Only the refresh command is left for the next branch. The type and department
            // dialogs do not reload the roster.
            dlg.DoModal();
        } else if (!Load())
            AfxMessageBox("刷新错误，建议退出重新启动。");
        return TRUE;
    }
    case ID_GZ_ROSTER_OPTIONS: {
        CGzOptionDlg dlg(this);
        dlg.m_bAuto = m_bAutoId;
        dlg.m_bZeros = m_bBeginZero;
        dlg.m_strPrefix = m_strPrefix;
        dlg.m_strColumns = m_strColumns;
        dlg.m_nCodeLength = m_nPersonLen;
        for (const GzRosterColumn& c : m_columns)
            dlg.m_captions.push_back(c.sCaption);
        if (dlg.DoModal() == IDOK) {
            m_bAutoId = dlg.m_bAuto;
            m_bBeginZero = dlg.m_bZeros;
            m_strPrefix = dlg.m_strPrefix;
            m_strColumns = dlg.m_strColumns;
            // Released first, so that ApplyColumns decides anew: it locks the grid again if a
            // fixed column is still hidden, and showing that column again makes the roster
            // editable.
            if (!m_bClosed)
                m_bReadOnly = FALSE;
            ApplyColumns();
            Markers();
            Status();
        }
        return TRUE;
    }
    case ID_GZ_ROSTER_AUTOID:
        m_bAutoId = !m_bAutoId;
        Markers();
        Status();
        return TRUE;
    case ID_GZ_ROSTER_READONLY:
        if (!m_bClosed && !(m_menu.GetSafeHmenu() && (m_menu.GetMenuState(ID_GZ_ROSTER_READONLY, MF_BYCOMMAND) & MF_GRAYED)))
            m_bReadOnly = !m_bReadOnly;
        Status();
        return TRUE;
    case ID_GZ_ROSTER_CLEARINVALID:
        m_bClearInvalid = !m_bClearInvalid;
        Status();
        return TRUE;
    case ID_GZ_CLOSE:
        OnCancel();
        return TRUE;
    default:
        return CGzDialog::OnCommand(wParam, lParam);
    }
}

// Sees the keys before the grid or its edit box does. Returning TRUE consumes a key; the others go
// on to the base class.
BOOL CGzPersonManageDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        const bool shift = ::GetKeyState(VK_SHIFT) < 0;
        switch (pMsg->wParam) {
        case VK_F5:
            SendMessage(WM_COMMAND, ID_GZ_ROSTER_REFRESH, 0);
            return TRUE;
        case VK_F10:
            if (!shift)
                break;
            m_bReferInput = !m_bReferInput;
            AfxMessageBox(m_bReferInput ? "您现在进入参考项目直接输入状态，按 <Shift> + F10 退出该状态。"
                                        : "退出参考项目直接输入状态。");
            return TRUE;
        case VK_DELETE:
            // Without a picked row the key passes on, so it still deletes characters inside a
            // cell.
            if (m_nDeleteRow >= 0) {
                OnDelete();
                return TRUE;
            }
            break;
        case VK_UP:
        case VK_DOWN:
            // Moving without Shift ends the picking, as does the entry row, which cannot be
            // deleted. The key itself still reaches the grid and moves the selection.
            if (!shift || m_nCurRow == AddingRow()) {
                m_nDeleteRow = -1;
                m_grid.SetRowSelectFlag(FALSE);
                Status();
            }
            break;
        default:
            break;
        }
    }
    return CGzDialog::PreTranslateMessage(pMsg);
}

// The second test of m_bAdding is needed because StoreNewPerson also returns FALSE after giving up
// an insert: the flag is then cleared and the window may close. A missing value or a lock leaves
// it set.
void CGzPersonManageDlg::OnCancel()
{
    // A new person who cannot be stored yet keeps the window open.
    if (m_bAdding && !StoreNewPerson() && m_bAdding)
        return;
    WriteOptions();
    CGzDialog::OnCancel();
}
