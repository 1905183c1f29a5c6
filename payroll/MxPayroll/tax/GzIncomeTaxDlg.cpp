// The personal income tax windows over GzTaxOps.
#include "GzIncomeTaxDlg.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "ControlHost.h"
#include "GzApp.h"
#include "GzBars.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzRights.h"
#include "GzSkinValues.h"
#include "GzTaxRateDlg.h"
#include "GzWindowTemplates.h"
#include "MxbaseGlobals.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "OleVariant.h"
#include "UiResource.h"

// Runs four related dialogs for income tax: a column choice that can open the tax window, the tax
// window itself, and the person search and data filter it starts. The tax window's Load turns the
// chosen optional columns and the filter condition into grid columns and rows, and it runs again
// after a column choice, a visit to the rate table or a filter. Each grid row carries its person
// id as row data, which both cell edits and the person search use to find the person. The last
// grid row is treated as the total row, so edits, the search and the head count leave it out.
// Choices travel between the dialogs through their public members, copied before and after
// DoModal.
const NTOOLBARENTRY kGzTaxToolBar[14] = {
    {ID_GZ_PRINT, "打印"},
    {ID_GZ_PREVIEW, "预览"},
    {ID_GZ_OUTPUT, "输出"},
    {0, ""},
    {0, ""},
    {ID_GZ_TAX_RATES, "税率"},
    {0, ""},
    {ID_GZ_TAX_COLUMNS, "设置"},
    {0, ""},
    {0, ""},
    {ID_GZ_TAX_FILTER, "过滤"},
    {ID_GZ_TAX_FIND, "查找"},
    {0, ""},
    {ID_GZ_HELP, "帮助"},
};

namespace {

using gzmenu::Cmd;
using gzmenu::FilePop;
using gzmenu::HelpPop;
using gzmenu::Pop;
using gzmenu::Sep;

// Called from the constructors of the four dialogs, so the templates are registered before DoModal
// needs them. The static flag is shared, so whichever dialog is built first registers the whole
// set.
void EnsureTemplates()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA t = GzGridWindowTemplate(IDD_GZ_INCOMETAX, "个人所得税", 520, 320);
        t.items = {GzGridControl(IDC_GZ_TAX_GRID, 7, 20, 500, 270)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        // The menu entries use the same command ids as the tool bar buttons, so one case in
        // OnCommand serves both.
        mx::ui::AddMenuTemplate(
            MX_THIS_MODULE(),
            MENUTEMPLATEDATA{IDR_GZ_INCOMETAX,
                             {FilePop("打印预览(&V)"),
                              Pop("设置(&S)", {Cmd("栏目选择(&L)", ID_GZ_TAX_COLUMNS), Cmd("税率表(&B)", ID_GZ_TAX_RATES)}),
                              Pop("查看(&V)", {Cmd("项目过滤(&G)", ID_GZ_TAX_FILTER), Cmd("人员查找(&C)", ID_GZ_TAX_FIND)}),
                              HelpPop(true)}});

        DLGTEMPLATEDATA c;
        c.nID = IDD_GZ_TAXCOLUMNS;
        c.cx = 220;
        c.cy = 150;
        c.lpszCaption = "个人所得税栏目";
        c.items = {
            DlgLText("标准栏目:", -1, 8, 6, 60, 10),
            DlgListBox(IDC_GZ_TAXCOL_LIST, 8, 18, 110, 124, WS_VSCROLL | WS_BORDER),
            DlgGroupBox("可选栏目", -1, 126, 14, 88, 60),
            DlgCheckBox("完税证字号(&W)", IDC_GZ_TAXCOL_NUMBER, 132, 26, 78, 10, WS_TABSTOP),
            DlgCheckBox("纳税日期(&S)", IDC_GZ_TAXCOL_DATE, 132, 40, 78, 10, WS_TABSTOP),
            DlgCheckBox("备注(&B)", IDC_GZ_TAXCOL_REMARK, 132, 54, 78, 10, WS_TABSTOP),
            DlgDefPushButton("确定(&Y)", IDOK, 140, 108, 60, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 140, 126, 60, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), c);

        // Both combos are created enabled; CGzTaxFindDlg::OnInitDialog then disables the name list
        // to match the radio button it checks.
        DLGTEMPLATEDATA f;
        f.nID = IDD_GZ_TAXFIND;
        f.cx = 200;
        f.cy = 90;
        f.lpszCaption = "个人所得税人员查找";
        f.items = {
            DlgAutoRadio("按人员编号(&B)", IDC_GZ_TAXFIND_BYCODE, 8, 8, 70, 10, WS_GROUP | WS_TABSTOP),
            DlgComboBox(IDC_GZ_TAXFIND_CODES, 84, 6, 108, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgAutoRadio("按人员姓名(&P)", IDC_GZ_TAXFIND_BYNAME, 8, 28, 70, 10),
            DlgComboBox(IDC_GZ_TAXFIND_NAMES, 84, 26, 108, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("确定(&Y)", IDOK, 60, 66, 60, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 130, 66, 60, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), f);

        // The combos start disabled because both check boxes start unticked;
        // CGzTaxFilterDlg::OnCommand enables each one with its box.
        DLGTEMPLATEDATA d;
        d.nID = IDD_GZ_TAXFILTER;
        d.cx = 200;
        d.cy = 90;
        d.lpszCaption = "个人所得税数据过滤";
        d.items = {
            DlgCheckBox("按部门(&B)", IDC_GZ_TAXFILTER_BYDEPT, 8, 8, 60, 10, WS_TABSTOP),
            DlgComboBox(IDC_GZ_TAXFILTER_DEPTS, 74, 6, 118, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_DISABLED),
            DlgCheckBox("按税率(&S)", IDC_GZ_TAXFILTER_BYRATE, 8, 28, 60, 10, WS_TABSTOP),
            DlgComboBox(IDC_GZ_TAXFILTER_RATES, 74, 26, 118, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_DISABLED),
            DlgDefPushButton("确定(&Y)", IDOK, 60, 66, 60, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 130, 66, 60, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    });
}

}  // namespace

// ---- tax window -------------------------------------------------------------

BEGIN_EVENTSINK_MAP(CGzIncomeTaxDlg, CGzDialog)
ON_EVENT(CGzIncomeTaxDlg, IDC_GZ_TAX_GRID, 1, OnCellEdited, VTS_I4 VTS_I4 VTS_BSTR)
ON_EVENT(CGzIncomeTaxDlg, IDC_GZ_TAX_GRID, 7, OnCellSelected, VTS_I4 VTS_I4)
ON_EVENT(CGzIncomeTaxDlg, IDC_GZ_TAX_GRID, 10, OnCellEditing, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CGzIncomeTaxDlg::CGzIncomeTaxDlg(CWnd* pParent) : CGzDialog(IDD_GZ_INCOMETAX, pParent) { EnsureTemplates(); }

void CGzIncomeTaxDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_TAX_GRID, m_grid);
}

// The order matters: the currency layout and the closed state are settled before Load, which picks
// its columns by m_bForeign, and the status bar must exist because Load writes the head count into
// it.
BOOL CGzIncomeTaxDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pGrid = &m_grid;
    if (m_menu.LoadMenu(IDR_GZ_INCOMETAX))
        SetMenu(&m_menu);
    CreateGzToolBar(m_toolBar, kGzTaxToolBar, 14, IDB_GZ_INCOMETAX, this, 5, 0);
    m_status.Create(this, 2);
    m_bForeign = IsForeignCurrencySet() != FALSE;
    m_bClosed = GzBusinessMonthClosed();
    Load();
    ShowWindow(SW_MAXIMIZE);
    return TRUE;
}

// The base class handles the message first, then a resize lays out the grid and the status bar.
// The window handle tests are needed because a size message can arrive before the controls exist.
LRESULT CGzIncomeTaxDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = CGzDialog::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE && m_grid.m_hWnd) {
        CRect rc, bar;
        GetClientRect(&rc);
        // The grid under the tool bar.
        int top = 10;
        if (m_toolBar.GetSafeHwnd()) {
            m_toolBar.GetWindowRect(&bar);
            top = bar.Height() + 6;
        }
        // Leaves 10 pixels at each side and 35 below the grid. With a client area of 800 by 500
        // and a tool bar 24 high, top is 30 and the grid becomes 780 wide and 435 high.
        m_grid.MoveWindow(10, top, rc.Width() - 20, rc.Height() - top - 35);
        if (m_status.m_hWnd)
            m_status.Layout();
    }
    return r;
}

// Rebuilds columns, titles and rows from m_bForeign, m_optional and m_strCondition, so a caller
// changes those members first and then calls this. The result tells OnFilter whether the condition
// matched a person.
BOOL CGzIncomeTaxDlg::Load()
{
    m_columns = GzShownTaxColumns(m_bForeign, m_optional);
    std::vector<CString> captions;
    for (const GzTaxColumn& c : m_columns)
        captions.emplace_back(c.lpszCaption);
    SetGridTitleCells(&m_grid, captions.data(), static_cast<int>(captions.size()));
    m_grid.SetOption(20, COleVariant(GetCurrencySymbol()));
    m_grid.SetColCount(static_cast<LONG>(m_columns.size()));
    m_grid.SetFixedColCount(1);
    m_grid.SetLeftFixedBkColor(static_cast<LONG>(GzColors().GRID_LEFTFIXED_BK));
    for (LONG c = 0; c < static_cast<LONG>(m_columns.size()); ++c) {
        // The cell kind of the column picks the grid's field type; kinds other than amount, rate
        // and date keep the grid's own default.
        if (m_columns[c].cell == EGzTaxCell::Amount)
            m_grid.SetFieldType(c, 8);
        else if (m_columns[c].cell == EGzTaxCell::Rate) {
            m_grid.SetFieldType(c, 3);
            m_grid.SetFieldFloatPrecision(c, 2);
        } else if (m_columns[c].cell == EGzTaxCell::Date)
            m_grid.SetFieldType(c, 7);
        // Wrapping the name in std::string compares the characters; comparing the two pointers
        // would not. The option key is 0x30000 plus the column index, so column 12 uses 0x3000C,
        // and the value is the byte limit for that column.
        if (std::string(m_columns[c].lpszColumn) == "GzSds.sEndTaxNum")
            m_grid.SetOption(0x30000 + c, COleVariant(static_cast<LONG>(kGzTaxNumberBytes)));
        else if (std::string(m_columns[c].lpszColumn) == "GzSds.sEdit")
            m_grid.SetOption(0x30000 + c, COleVariant(static_cast<LONG>(kGzTaxRemarkBytes)));
    }
    std::vector<GzTaxRow> rows;
    if (!GzReadTaxRows(m_columns, m_strCondition, rows))
        return FALSE;
    m_grid.SetRowCount(static_cast<LONG>(rows.size()));
    for (LONG r = 0; r < static_cast<LONG>(rows.size()); ++r) {
        // OnCellEdited and the person search read this id back, so it must be set for each row and
        // must not be replaced by a row number.
        m_grid.SetRowData(r, rows[r].lPersonId);
        for (LONG c = 0; c < static_cast<LONG>(rows[r].cells.size()); ++c)
            if (!rows[r].cells[c].IsEmpty())
                m_grid.SetCellText(r, c, rows[r].cells[c]);
    }
    // The grid starts locked; OnCellSelected unlocks it when the operator moves to an optional
    // column.
    m_grid.SetReadOnly(TRUE);
    CString t;
    t.Format("当前应纳税的人数：%d", static_cast<int>(rows.size()) - 1);
    m_status.SetPaneText(1, t);
    // One row is the total row, so a person was found only from two rows up. Four rows show a head
    // count of 3 and return TRUE; a lone total row shows 0 and returns FALSE.
    return rows.size() > 1;
}

// Read-only is a switch for the whole grid, so it is set again at each selection. With 10 standard
// columns, columns 0 to 9 lock the grid and column 10 onward opens it. In a closed month the lock
// set by Load simply stays.
void CGzIncomeTaxDlg::OnCellSelected(LONG, LONG nCol)
{
    if (m_bClosed)
        return;
    m_grid.SetReadOnly(nCol < GzTaxStandardCount(m_bForeign));
}

// Keeps the text from before the edit, which OnCellEdited puts back if the store is refused.
void CGzIncomeTaxDlg::OnCellEditing(LONG nRow, LONG nCol) { m_strBefore = m_grid.GetCellText(nRow, nCol); }

void CGzIncomeTaxDlg::OnCellEdited(LONG nRow, LONG nCol, LPCSTR lpszText)
{
    const LONG standard = GzTaxStandardCount(m_bForeign);
    // Ignores edits in a closed month, in the total row, in the standard columns and outside the
    // grid.
    if (m_bClosed || nRow < 0 || nRow >= m_grid.GetRowCount() - 1 || nCol < standard ||
        nCol >= static_cast<LONG>(m_columns.size()))
        return;
    // Turns the grid column into an index into m_optional, counting only the shown columns. With
    // 10 standard columns and the flags false, true, true, column 11 gives 2: index 0 is skipped
    // without raising shown, index 1 stands at column 10 and index 2 at column 11.
    int optional = -1;
    for (int i = 0, shown = 0; i < kGzTaxOptional; ++i)
        if (m_optional[i] && standard + shown++ == nCol)
            optional = i;
    if (optional < 0)
        return;
    const CString text = lpszText ? lpszText : "";
    // An empty result means the value was stored. Otherwise it is the message to show, and the
    // grid must go back to the old text so that it does not display a value that was not saved.
    const CString refusal = GzStoreTaxCell(m_grid.GetRowData(nRow), optional, text);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        m_grid.SetCellText(nRow, nCol, m_strBefore);
        return;
    }
    m_grid.SetCellText(nRow, nCol, text);
}

void CGzIncomeTaxDlg::OnFilter()
{
    // Asks again until a condition matches a person or the operator cancels. The condition is set
    // before Load because Load reads it from the member. Each round builds a new dialog, so its
    // boxes start unticked again.
    for (;;) {
        CGzTaxFilterDlg dlg(this);
        if (dlg.DoModal() != IDOK)
            return;
        m_strCondition = dlg.m_strCondition;
        if (Load())
            return;
        AfxMessageBox("没有符合条件的信息", MB_OK | MB_ICONWARNING);
    }
}

BOOL CGzIncomeTaxDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_GZ_TAX_COLUMNS: {
        CGzTaxColumnDlg dlg(this);
        // With this off, OK only hands back the choice. Left on, CGzTaxColumnDlg::OnOK would open
        // a second tax window on top of this one.
        dlg.m_bOpen = FALSE;
        // Hands over the present choice so the check boxes open as the grid is shown; it is copied
        // back only on OK.
        std::copy(std::begin(m_optional), std::end(m_optional), dlg.m_optional);
        if (dlg.DoModal() == IDOK)
            std::copy(std::begin(dlg.m_optional), std::end(dlg.m_optional), m_optional);
        Load();
        return TRUE;
    }
    case ID_GZ_TAX_RATES: {
        CGzTaxRateDlg dlg;
        dlg.DoModal();
        // The rate table may have been edited, so the rows are read again.
        Load();
        return TRUE;
    }
    case ID_GZ_TAX_FILTER:
        OnFilter();
        return TRUE;
    case ID_GZ_TAX_FIND: {
        CGzTaxFindDlg dlg(this);
        dlg.DoModal();
        return TRUE;
    }
    case ID_GZ_CLOSE:
        EndDialog(IDCANCEL);
        return TRUE;
    default:
        return CGzDialog::OnCommand(wParam, lParam);
    }
}

// ---- column choice ------------------------------------------------------------

CGzTaxColumnDlg::CGzTaxColumnDlg(CWnd* pParent) : CGzDialog(IDD_GZ_TAXCOLUMNS, pParent) { EnsureTemplates(); }

// Checks that the month can show tax before filling the dialog. An open month is prepared through
// GzPrepareTaxMonth, while a closed one is only read.
BOOL CGzTaxColumnDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    if (GzBusinessMonthClosed()) {
        std::vector<std::vector<std::string>> rows;
        CString sql;
        // COUNT(*) counts the person rows and COUNT(bCountry) only those where that column is not
        // NULL. Counts of 0 and 0 mean no data for the month; 12 and 0 mean there are persons but
        // income tax is not set up.
        sql.Format("SELECT COUNT(*), COUNT(bCountry) FROM %s WHERE lAccountId=%d AND iMonth=%d",
                   g_strDataTable.GetString(), static_cast<int>(g_lWageSetId), g_nMonth);
        if (GzQueryYear(sql, rows) && !rows.empty()) {
            if (std::atol(rows[0][0].c_str()) == 0 || std::atol(rows[0][1].c_str()) == 0) {
                AfxMessageBox(std::atol(rows[0][0].c_str()) == 0 ? "本月无数据" : "本工资套没有设置个人所得税功能");
                EndDialog(IDCANCEL);
                return TRUE;
            }
        }
    } else {
        BOOL withholds = TRUE;
        // Without a logged-on user the operator id passed on is -1.
        const LONG op = g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : -1;
        const BOOL prepared = GzPrepareTaxMonth(op, withholds);
        if (!withholds) {
            AfxMessageBox("本工资套没有设置个人所得税功能");
            if (prepared)
                EndDialog(IDCANCEL);
            return TRUE;
        }
        if (!prepared)
            return TRUE;
    }
    const bool foreign = IsForeignCurrencySet() != FALSE;
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GZ_TAXCOL_LIST));
    const auto& all = GzTaxColumns(foreign);
    for (int i = 0; i < GzTaxStandardCount(foreign); ++i)
        if (list)
            list->AddString(all[i].lpszCaption);
    // The positions in m_optional are fixed as number, date, remark. OnOK writes them in the same
    // order, and the tax window passes the same index to GzStoreTaxCell, so a change of order must
    // be made in all these places.
    CheckDlgButton(IDC_GZ_TAXCOL_NUMBER, m_optional[0] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_GZ_TAXCOL_DATE, m_optional[1] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_GZ_TAXCOL_REMARK, m_optional[2] ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CGzTaxColumnDlg::OnOK()
{
    m_optional[0] = IsDlgButtonChecked(IDC_GZ_TAXCOL_NUMBER) != 0;
    m_optional[1] = IsDlgButtonChecked(IDC_GZ_TAXCOL_DATE) != 0;
    m_optional[2] = IsDlgButtonChecked(IDC_GZ_TAXCOL_REMARK) != 0;
    // EndDialog does not leave this method. When m_bOpen is set, the tax window runs its own modal
    // loop from inside this handler, and the DoModal of the column choice returns only after the
    // tax window closes.
    EndDialog(IDOK);
    if (!m_bOpen)
        return;
    CGzIncomeTaxDlg tax;
    std::copy(std::begin(m_optional), std::end(m_optional), tax.m_optional);
    tax.DoModal();
}

// ---- person search --------------------------------------------------------------

CGzTaxFindDlg::CGzTaxFindDlg(CWnd* pParent) : CGzDialog(IDD_GZ_TAXFIND, pParent) { EnsureTemplates(); }

void CGzTaxFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_TAXFIND_CODES, m_codes);
    DDX_Control(pDX, IDC_GZ_TAXFIND_NAMES, m_names);
}

// Fills both combos from the same person list, with lPersonId as item data, so the search works by
// id and persons who share a name stay distinct entries.
BOOL CGzTaxFindDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    _GzPerson** persons = nullptr;
    LONG count = 0;
    if (g_pGzDB->GzPerson_GetInfo("ORDER by lPersonId", persons, count) == 0 && persons) {
        // The guard releases the array at the end of the block, so the pointers in persons must
        // not be kept beyond it.
        CMqGzDBRelease release(g_pGzDB, persons);
        for (LONG i = 0; i < count; ++i) {
            // AddString returns the index where the entry was placed, so the id lands on the right
            // entry whatever its position.
            m_codes.SetItemData(m_codes.AddString(persons[i]->sPersonId), static_cast<DWORD_PTR>(persons[i]->lPersonId));
            m_names.SetItemData(m_names.AddString(persons[i]->sPersonName),
                                static_cast<DWORD_PTR>(persons[i]->lPersonId));
        }
        m_codes.SetCurSel(0);
        m_names.SetCurSel(0);
    }
    CheckDlgButton(IDC_GZ_TAXFIND_BYCODE, BST_CHECKED);
    m_names.EnableWindow(FALSE);
    return TRUE;
}

BOOL CGzTaxFindDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // The two radio buttons exclude each other, so exactly one combo is enabled after a click.
    if ((id == IDC_GZ_TAXFIND_BYCODE || id == IDC_GZ_TAXFIND_BYNAME) && HIWORD(wParam) == BN_CLICKED) {
        m_codes.EnableWindow(id == IDC_GZ_TAXFIND_BYCODE);
        m_names.EnableWindow(id == IDC_GZ_TAXFIND_BYNAME);
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

// Looks for the chosen person among the rows now in the tax window's grid. The combos list persons
// from the person table, so one who is filtered out or has no tax row is not found; the message
// then appears and the dialog stays open.
void CGzTaxFindDlg::OnOK()
{
    const bool byCode = IsDlgButtonChecked(IDC_GZ_TAXFIND_BYCODE) != 0;
    if (!byCode && !IsDlgButtonChecked(IDC_GZ_TAXFIND_BYNAME)) {
        EndDialog(IDOK);
        return;
    }
    CComboBox& combo = byCode ? m_codes : m_names;
    const int sel = combo.GetCurSel();
    if (sel < 0)
        return;
    const LONG person = static_cast<LONG>(combo.GetItemData(sel));
    // The search needs the tax window as its parent; with another parent the cast gives null and
    // the search ends in the not-found message.
    auto* tax = dynamic_cast<CGzIncomeTaxDlg*>(GetParent());
    if (tax)
        for (LONG r = 0; r + 1 < tax->m_grid.GetRowCount(); ++r)
            if (tax->m_grid.GetRowData(r) == person) {
                tax->m_grid.SetCurrentRow(r);
                // Column 0 is the fixed column, so the focus goes to column 1.
                tax->m_grid.SetFocusToCell(r, 1);
                EndDialog(IDOK);
                return;
            }
    AfxMessageBox(byCode ? "没有该编号的记录" : "没有该姓名的记录", MB_OK | MB_ICONINFORMATION);
}

// ---- data filter ------------------------------------------------------------------

CGzTaxFilterDlg::CGzTaxFilterDlg(CWnd* pParent) : CGzDialog(IDD_GZ_TAXFILTER, pParent) { EnsureTemplates(); }

void CGzTaxFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_TAXFILTER_DEPTS, m_depts);
    DDX_Control(pDX, IDC_GZ_TAXFILTER_RATES, m_rates);
}

// Fills the department and rate lists. When a list stays empty, SetCurSel(0) selects nothing and
// OnOK later sees a negative selection.
BOOL CGzTaxFilterDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    _GzDept** depts = nullptr;
    LONG count = 0;
    if (g_pGzDB->GzDept_GetInfo("", depts, count) == 0 && depts) {
        CMqGzDBRelease release(g_pGzDB, depts);
        for (LONG i = 0; i < count; ++i)
            m_depts.SetItemData(m_depts.AddString(depts[i]->sDeptName), static_cast<DWORD_PTR>(depts[i]->lDeptId));
    }
    _GzSdsSlbInfo** brackets = nullptr;
    if (g_pGzDB->GzSdsSlb_GetInfo("ORDER by lClass", brackets, count) == 0 && brackets) {
        CMqGzDBRelease release(g_pGzDB, brackets);
        for (LONG i = 0; i < count; ++i) {
            char text[32];
            // The two-decimal text is more than display, since OnOK reads the rate back from it. A
            // float of 0.1, which widens to about 0.1000000015, becomes "0.10" and is read back as
            // 0.1.
            std::snprintf(text, sizeof text, "%.2f", static_cast<double>(brackets[i]->fRate));
            m_rates.SetItemData(m_rates.AddString(text), static_cast<DWORD_PTR>(brackets[i]->lClass));
        }
    }
    m_depts.SetCurSel(0);
    m_rates.SetCurSel(0);
    return TRUE;
}

BOOL CGzTaxFilterDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Unlike the radio buttons of the search, the two boxes are independent: each switches only
    // its own combo, and both conditions can be used together.
    if ((id == IDC_GZ_TAXFILTER_BYDEPT || id == IDC_GZ_TAXFILTER_BYRATE) && HIWORD(wParam) == BN_CLICKED) {
        (id == IDC_GZ_TAXFILTER_BYDEPT ? m_depts : m_rates).EnableWindow(IsDlgButtonChecked(id) != 0);
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

// Builds the condition from the ticked boxes; a criterion left unticked goes to
// GzTaxFilterCondition as -1. A ticked box without a selection keeps the dialog open. The caller
// reads m_strCondition after IDOK.
void CGzTaxFilterDlg::OnOK()
{
    LONG dept = -1;
    double rate = -1;
    if (IsDlgButtonChecked(IDC_GZ_TAXFILTER_BYDEPT)) {
        const int sel = m_depts.GetCurSel();
        if (sel < 0)
            return;
        dept = static_cast<LONG>(m_depts.GetItemData(sel));
    }
    if (IsDlgButtonChecked(IDC_GZ_TAXFILTER_BYRATE)) {
        const int sel = m_rates.GetCurSel();
        if (sel < 0)
            return;
        CString text;
        m_rates.GetLBText(sel, text);
        rate = std::atof(text.GetString());
    }
    m_strCondition = GzTaxFilterCondition(dept, rate);
    EndDialog(IDOK);
}
