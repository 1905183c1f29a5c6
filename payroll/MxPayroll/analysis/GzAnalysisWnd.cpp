// The analysis window frame.
#include "GzAnalysisWnd.h"

#include <cstdio>
#include <mutex>

#include "DC.h"
#include "GzApp.h"
#include "GzHelpers.h"
#include "GzReportDlg.h"
#include "GzSkinValues.h"
#include "GzWindowTemplates.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleVariant.h"
#include "SkinPaint.h"
#include "UiResource.h"

namespace {

constexpr int kTitleX = 200, kTitleY = 100;
// The background's box: left and top, the margins right and below.
constexpr int kBkLeft = 13, kBkTop = 80, kBkRight = 10, kBkBottom = 5;
constexpr LONG kNumberAlign = 38;

// Called from the constructor, so the dialog template and the menu are registered before the
// window is created and OnInitDialog loads the menu.
void EnsureResources()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_ANALYSIS;
        t.cx = 420;
        t.cy = 293;
        t.lpszCaption = "工资分析表";
        t.items = {
            DlgLText("当前查看时间(&M):", IDC_GZ_ANALYSIS_SECONDLABEL, 123, 8, 65, 8),
            DlgComboBox(IDC_GZ_ANALYSIS_SECOND, 192, 5, 62, 92, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("当前查看部门(&B):", IDC_GZ_ANALYSIS_DEPTLABEL, 257, 8, 65, 8),
            DlgComboBox(IDC_GZ_ANALYSIS_DEPT, 326, 6, 76, 101, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            GzGridControl(IDC_GZ_ANALYSIS_GRID, 33, 96, 366, 179),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        using I = MENUITEMDATA;
        const I sep{nullptr, 0, MF_SEPARATOR, {}};
        // Of these commands only 0x800A is handled in this class, by OnCommand; the others go on
        // to the base class.
        MENUTEMPLATEDATA menu{IDR_GZ_ANALYSIS_MENU,
                              {I{"文件(&F)",
                                 0,
                                 MF_POPUP,
                                 {I{"打印(&P)\tCtrl + P", 0xE107, 0, {}}, I{"打印预览(&V)", 0x8008, 0, {}},
                                  I{"数据输出(&O)", 0x8009, 0, {}}, sep, I{"退出(&X)", 0x800A, 0, {}}}},
                               I{"帮助(&H)",
                                 0,
                                 MF_POPUP,
                                 {I{"帮助目录(&C)", 0x8072, 0, {}}, I{"帮助索引(&I)", 0x8073, 0, {}}, sep,
                                  I{"关于工资系统...(&A)", 0x8074, 0, {}}}}}};
        mx::ui::AddMenuTemplate(MX_THIS_MODULE(), menu);
    });
}

}  // namespace

// Only the department box has a handler here. An analysis that reacts to the second box needs its
// own message map entry.
BEGIN_MESSAGE_MAP(CGzAnalysisWnd, CGzDialog)
ON_WM_CREATE()
ON_WM_PAINT()
ON_CBN_SELCHANGE(IDC_GZ_ANALYSIS_DEPT, OnDeptSelChange)
END_MESSAGE_MAP()

CGzAnalysisWnd::CGzAnalysisWnd() : CGzDialog(IDD_GZ_ANALYSIS, nullptr) { EnsureResources(); }

CGzAnalysisWnd::~CGzAnalysisWnd() = default;

// The defaults count as success, so an analysis without its own LoadAnalysis opens with an empty
// grid instead of the error box.
BOOL CGzAnalysisWnd::LoadAnalysis(LPCSTR) { return TRUE; }
BOOL CGzAnalysisWnd::OnDeptChanged() { return TRUE; }
void CGzAnalysisWnd::InitAnalysis() {}

// Works only once the window exists; in a constructor it gives nullptr. For a popup window
// ::GetParent returns the owner. FromHandle may return a temporary object, so the pointer should
// not be kept.
CWnd* CGzAnalysisWnd::Opener() const
{
    HWND owner = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    return owner ? CWnd::FromHandle(owner) : nullptr;
}

void CGzAnalysisWnd::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_ANALYSIS_DEPT, m_cbDept);
    DDX_Control(pDX, IDC_GZ_ANALYSIS_SECOND, m_cbSecond);
    DDX_Control(pDX, IDC_GZ_ANALYSIS_GRID, m_grid);
    DDX_CBString(pDX, IDC_GZ_ANALYSIS_DEPT, m_strDept);
    DDX_Text(pDX, IDC_GZ_ANALYSIS_SECONDLABEL, m_strSecondLabel);
}

int CGzAnalysisWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes the window creation fail, so the window never appears without its tool
    // bar.
    if (CNDialog::OnCreate(lpCreateStruct) == -1 || !CreateGzReportToolBar(m_toolBar, this))
        return -1;
    return 0;
}

BOOL CGzAnalysisWnd::OnInitDialog()
{
    // Fetches the template's caption before the base's OnInitDialog, whose data exchange writes
    // m_strSecondLabel back to the label; an empty member would erase it.
    GetDlgItemText(IDC_GZ_ANALYSIS_SECONDLABEL, m_strSecondLabel);
    CGzDialog::OnInitDialog();
    m_pGrid = &m_grid;
    if (m_menu.LoadMenu(IDR_GZ_ANALYSIS_MENU))
        SetMenu(&m_menu);
    m_toolBar.SetPos(4, 0);
    // Measured after SetMenu, because the menu bar takes height from the client area. An 800 x 600
    // client area gives a background of 777 x 515.
    CRect rc;
    GetClientRect(&rc);
    const int dx = rc.Width() - kBkLeft - kBkRight, dy = rc.Height() - kBkTop - kBkBottom;
    // The skin's bitmap is preferred; without one, the built-in bitmap fills the same box.
    if (CSkin::GetBmp("FFFX_BK", &m_bk))
        SetBkBitmap(this, kBkLeft, kBkTop, dx, dy, &m_bk, SKIN_BMP_STRETCH);
    else
        SetBkBitmap(this, kBkLeft, kBkTop, dx, dy, IDB_GZ_REPORT_BK, SKIN_BMP_STRETCH);
    // Runs with the controls bound and before the load, so LoadAnalysis can use the fields set
    // here, and the grid has already moved below the painted texts.
    InitAnalysis();
    m_grid.SetOption(20, COleVariant(GetCurrencySymbol()));
    BeginWaitCursor();
    const BOOL loaded = LoadAnalysis("");
    EndWaitCursor();
    if (loaded) {
        // Set only after LoadAnalysis has written the table.
        m_grid.SetReadOnly(TRUE);
    } else {
        ::MessageBox(m_hWnd, "数据载入失败!\n工资表不能打开。", GzAppTitle(), MB_OK | MB_ICONERROR);
        // Closes as soon as its modal loop runs.
        PostMessage(WM_COMMAND, IDCANCEL, 0);
    }
    return TRUE;
}

BOOL CGzAnalysisWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu choice has 0 in the high word. Leaving by the menu takes the same way as OnOK.
    if (LOWORD(wParam) == 0x800A && HIWORD(wParam) == 0) {
        OnOK();
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

void CGzAnalysisWnd::OnPaint()
{
    // CPaintDC must be constructed on every WM_PAINT: it validates the update region, and without
    // it the message would keep coming.
    CPaintDC dc(this);
    InvalidateBk(dc);
}

void CGzAnalysisWnd::OnDeptSelChange()
{
    // With no selection m_strDept keeps its former value, yet OnDeptChanged still runs. Its result
    // is not used.
    const int sel = m_cbDept.GetCurSel();
    if (sel >= 0)
        m_cbDept.GetLBText(sel, m_strDept);
    OnDeptChanged();
}

void CGzAnalysisWnd::PaintTitle(LPCSTR lpszTitle)
{
    // Unlike PaintText, this neither records the title's rectangle nor moves the grid.
    SetBkString(this, CPoint(kTitleX, kTitleY), lpszTitle, GzColors().FFFX_FONTCOLOR, 0, &GzFonts().FXFFTITLE,
                SKIN_TEXT_REPLACE);
}

void CGzAnalysisWnd::PaintText(int x, int y, LPCSTR lpszText, BOOL bReplace)
{
    const CRect text = SetBkString(this, CPoint(x, y), lpszText, GzColors().FFFX_FONTCOLOR, 0, &GzFonts().FXFFASSIANT,
                                   bReplace ? SKIN_TEXT_REPLACE : SKIN_TEXT_TRANSPARENT);
    // Each call adds an entry, also when the text replaces an earlier one at the same point.
    m_paintedTexts.push_back(text);
    if (!m_grid.GetSafeHwnd())
        return;
    // GetWindowRect gives screen coordinates, while the text's rectangle is in client coordinates;
    // they must match before they are intersected.
    CRect grid;
    m_grid.GetWindowRect(&grid);
    ScreenToClient(&grid);
    CRect both;
    // The grid's bottom stays and its top moves to 4 below the text, provided some height is left.
    // A grid from 100 to 400 and a text from 110 to 126 give a top of 130 and a height of 270.
    // Later texts can only push it further down.
    if (both.IntersectRect(&grid, &text) && text.bottom + 4 < grid.bottom)
        m_grid.MoveWindow(grid.left, text.bottom + 4, grid.Width(), grid.bottom - text.bottom - 4);
}

void CGzAnalysisWnd::PrepareColumns(const std::vector<GzAnalysisColumn>& columns, int nFixed)
{
    m_grid.SetColCount(static_cast<LONG>(columns.size()));
    // Leaves just the heading row; the data rows come from AppendRow.
    m_grid.SetRowCount(1);
    m_grid.SetFixedColCount(nFixed);
    m_grid.SetLeftFixedBkColor(static_cast<LONG>(GzColors().GRID_LEFTFIXED_BK));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const LONG c = static_cast<LONG>(i);
        // A width of 0 keeps the grid's own, and decimals of -1 keep its precision, which is set
        // for type 3 only. Every type but text gets the number alignment, 255 included.
        if (columns[i].nWidth > 0)
            m_grid.SetColumnWidth(c, columns[i].nWidth);
        m_grid.SetCellText(0, c, columns[i].sHeading);
        m_grid.SetFieldType(c, columns[i].iType);
        if (columns[i].iType == 3 && columns[i].nDecimals >= 0)
            m_grid.SetFieldFloatPrecision(c, static_cast<SHORT>(columns[i].nDecimals));
        if (columns[i].iType != 0)
            m_grid.SetFieldAlign(c, kNumberAlign);
    }
}

int CGzAnalysisWnd::AppendRow()
{
    // While the heading row exists, the first data row gets index 1. Once BuildHeadCells has
    // deleted row 0, an index kept from here is one too high.
    m_grid.InsertRow(-1, 1);
    return static_cast<int>(m_grid.GetRowCount()) - 1;
}

int CGzAnalysisWnd::AppendRow(LPCSTR lpszFirst)
{
    const int row = AppendRow();
    m_grid.SetCellText(row, 0, lpszFirst);
    return row;
}

void CGzAnalysisWnd::HideControls(std::initializer_list<UINT> ids)
{
    // An id without a control is skipped.
    for (UINT id : ids)
        if (CWnd* c = GetDlgItem(static_cast<int>(id)))
            c->ShowWindow(SW_HIDE);
}

void CGzAnalysisWnd::ShowOnly(CComboBox& box, LPCSTR lpszText)
{
    box.ResetContent();
    box.AddString(lpszText);
    // Selecting from code sends no CBN_SELCHANGE, so OnDeptSelChange does not run and m_strDept is
    // not updated.
    box.SetCurSel(0);
}

void CGzAnalysisWnd::BuildHeadCells() { GzBuildHeadCells(m_grid); }

namespace {

// A title cell with its caption in the skin's title colours (a group cell
// also with its lower line).
void AddHeadCell(CMxGrid& grid, int k, LONG left, LONG top, LONG right, LONG bottom, const CString& caption,
                 bool bGroup = false)
{
    const GzSkinColors& colors = GzColors();
    // The name is the key for the calls below, so k must be unique within a grid. The buffer holds
    // "HeadCell", the longest int of 11 characters and the terminator.
    char name[24];
    std::snprintf(name, sizeof name, "HeadCell%d", k);
    grid.AddGridTitleCell(name, left, top, right, bottom);
    grid.SetGridTitleCellCaption(name, caption);
    grid.SetGridTitleCellSomeColor(name, 7, static_cast<LONG>(colors.GRID_TITLE_BK));
    grid.SetGridTitleCellSomeColor(name, 1, static_cast<LONG>(colors.GRID_TITLE_UPLINE));
    grid.SetGridTitleCellSomeColor(name, 2, static_cast<LONG>(colors.GRID_TITLE_UPLINE));
    if (bGroup)
        grid.SetGridTitleCellSomeColor(name, 4, static_cast<LONG>(colors.GRID_TITLE_UPLINE));
}

}  // namespace

void GzBuildHeadCells(CMxGrid& grid)
{
    grid.SetOpFocus(TRUE);
    LONG left = 0;
    for (LONG i = 0; i < grid.GetColCount(); ++i) {
        // The cells lie edge to edge by the current column widths, so the widths must be set
        // before this call. Two columns of 98 give 0 to 98 and 98 to 196.
        const LONG right = left + grid.GetColumnWidth(i);
        AddHeadCell(grid, static_cast<int>(i), left, 0, right, 20, grid.GetCellText(0, i));
        left = right;
    }
    grid.SetOpFocus(FALSE);
    // Deleted only after the loop has read its captions. A second call would turn the first data
    // row into headings and delete it.
    grid.DeleteRow(0, 1);
}

void GzBuildGroupedHeadCells(CMxGrid& grid, const CString& group1, const CString& group2)
{
    grid.SetOpFocus(TRUE);
    // Numbers the cells apart from the columns, since group cells take numbers too. With eight
    // columns the groups become HeadCell2 and HeadCell7, and column 7 becomes HeadCell9.
    int k = 0;
    LONG left = 0;
    for (LONG i = 0; i < grid.GetColCount(); ++i) {
        const LONG right = left + grid.GetColumnWidth(i);
        // The group cell spans this column and the next, so it needs both to exist. With widths of
        // 98 the first group runs from 196 to 392.
        if ((i == 2 || i == 6) && i + 1 < grid.GetColCount())
            AddHeadCell(grid, k++, left, 0, right + grid.GetColumnWidth(i + 1), 16, i == 2 ? group1 : group2, true);
        // The columns under a group start at 16, where the group cell ends; the others start at 0
        // and fill the full 32.
        const bool lower = i == 2 || i == 3 || i == 6 || i == 7;
        AddHeadCell(grid, k++, left, lower ? 16 : 0, right, 32, grid.GetCellText(0, i));
        left = right;
    }
    grid.SetOpFocus(FALSE);
    grid.DeleteRow(0, 1);
}
