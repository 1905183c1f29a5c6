// The wage allocation's windows.
#include "GzAllocDlgs.h"

#include <cstdlib>
#include <mutex>

#include "GzApp.h"
#include "GzBars.h"
#include "GzCalc.h"
#include "GzDeptMarks.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzItemSelectDlg.h"
#include "GzMonthEnd.h"
#include "GzReportDlg.h"
#include "GzRights.h"
#include "GzWindowTemplates.h"
#include "Menu.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "PickFunctions.h"
#include "UiResource.h"

namespace {

using gzmenu::Cmd;
using gzmenu::FilePop;
using gzmenu::HelpPop;
using gzmenu::Pop;
using gzmenu::Sep;

// The caption of the tree's root, and the text OnOK puts in the department list when the root
// itself is marked. Both uses must stay the same word that GzAllocRow names for the whole company.
constexpr const char* kAllDepts = "全体部门";

// The window's menu bar is not drawn on a dialog: besides print, preview,
// output and help, the bar holds 制单 and 凭证设置 of its 编辑 menu, the
// commands that make the allocation vouchers.
const NTOOLBARENTRY kAllocToolBar[8] = {
    {0xE107, "打印"},
    {0x8008, "预览"},
    {0x8009, "输出"},
    {0, ""},
    {ID_GZ_ALLOC_VOUCHERS, "制单"},
    {ID_GZ_ALLOC_SETUP, "凭证设置"},
    {0, ""},
    {0x8072, "帮助"},
};
// The position in this list plus 1 is the group number: the combo takes the captions unsorted, and
// OnGroupChange turns its selection back, so the third entry (index 2) is group 3. Reordering the
// list would show one group's items under another's caption.
constexpr const char* kGroups[] = {"应付工资总额", "计提福利费基数", "计提工会经费基数", "计提职工教育经费基数"};

// Each dialog's constructor calls this, so the templates are registered before a window is made
// from them, whichever dialog comes first. The one static flag is shared by all of these calls.
void EnsureTemplates()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA s;
        s.nID = IDD_GZ_ALLOCSETUP;
        s.cx = 200;
        s.cy = 70;
        s.lpszCaption = "工资分摊设置";
        s.items = {
            DlgLText("凭证类别(&L)：", -1, 8, 10, 56, 10),
            DlgComboBox(IDC_GZ_ALLOCSETUP_SIGNS, 66, 8, 124, 100, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("确认(&Y)", IDOK, 70, 48, 56, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 134, 48, 56, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), s);

        DLGTEMPLATEDATA r;
        r.nID = IDD_GZ_ACCRUALRATIO;
        r.cx = 260;
        r.cy = 80;
        r.lpszCaption = "计提比例";
        // The second line reads as a formula: fee name, "=", the wage total, the edit and the
        // percent note. LoadRatio fills the two empty texts. The spin must come right after the
        // edit, because UDS_AUTOBUDDY takes the preceding control as its buddy.
        r.items = {
            DlgLText("", IDC_GZ_RATIO_PROMPT, 8, 8, 240, 10),
            DlgLText("", IDC_GZ_RATIO_FEE, 8, 28, 50, 10),
            DlgLText("=", -1, 60, 28, 8, 10),
            DlgLText("工资总额 *", -1, 70, 28, 44, 10),
            DlgEditText(IDC_GZ_RATIO_EDIT, 116, 26, 50, 13, WS_TABSTOP),
            DlgControl("", IDC_GZ_RATIO_SPIN, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | WS_VISIBLE, 166, 26, 10, 13),
            DlgLText("（百分数）", -1, 180, 28, 50, 10),
            DlgDefPushButton("确认(&Y)", IDOK, 130, 58, 56, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 194, 58, 56, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), r);

        DLGTEMPLATEDATA p;
        p.nID = IDD_GZ_ALLOCSHEET;
        // A child style, since the page is created inside the tab control and does not run as a
        // dialog of its own.
        p.dwStyle = WS_CHILD | DS_SETFONT;
        p.cx = 440;
        p.cy = 226;
        p.items = {
            DlgLText("计提月份", -1, 4, 6, 36, 10),
            DlgLText("当前月份", IDC_GZ_ALLOCSHEET_MONTH, 42, 6, 60, 10),
            GzGridControl(IDC_GZ_ALLOCSHEET_GRID, 4, 20, 432, 202),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), p);

        DLGTEMPLATEDATA w;
        w.nID = IDD_GZ_ALLOCATION;
        w.cx = 456;
        w.cy = 270;
        w.lpszCaption = "工资分摊";
        // The tab starts 20 units down, which leaves the strip above it to the toolbar that
        // OnCreate builds.
        w.items = {DlgControl("", IDC_GZ_ALLOC_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, 4, 20, 448, 246)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), w);
        // The order of the popups matters: WindowProc opens the one at position 1, 编辑, as the
        // context menu.
        mx::ui::AddMenuTemplate(
            MX_THIS_MODULE(),
            MENUTEMPLATEDATA{IDR_GZ_ALLOCATION,
                             {FilePop("打印预览(&V)"),
                              Pop("编辑(&E)", {Cmd("制单(&M)", ID_GZ_ALLOC_VOUCHERS),
                                               Cmd("凭证设置(&S)...", ID_GZ_ALLOC_SETUP), Sep(),
                                               Cmd("计提福利费比例(&B)", ID_GZ_ALLOC_WELFARE),
                                               Cmd("计提工会经费比例(&G)", ID_GZ_ALLOC_UNION),
                                               Cmd("计提教育经费比例(&J)", ID_GZ_ALLOC_EDU)}),
                              HelpPop(true)}});

        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_WAGETOTAL;
        t.cx = 300;
        t.cy = 200;
        t.lpszCaption = "工资总额构成设置";
        // Two ids are shared with the department dialog and mean something else here:
        // IDC_GZ_ALLOC_MONTH is the combo of the four groups, and IDC_GZ_ALLOC_TOTAL is the button
        // that picks the added items.
        t.items = {
            DlgLText("工资总额及计提基数(&T)：", -1, 8, 8, 90, 10),
            DlgComboBox(IDC_GZ_ALLOC_MONTH, 100, 6, 110, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("工资总额 = ", IDC_GZ_WAGETOTAL_CAPTION, 8, 28, 60, 10),
            DlgLText("以下项目相加(&F)：", -1, 8, 42, 100, 10),
            DlgListBox(IDC_GZ_WAGETOTAL_ADDLIST, 8, 54, 130, 110, WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("并减去以下项目(&T):", -1, 150, 42, 100, 10),
            DlgListBox(IDC_GZ_WAGETOTAL_SUBLIST, 150, 54, 130, 110, WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgPushButton("选择增加项(&A)", IDC_GZ_ALLOC_TOTAL, 8, 172, 64, 14, WS_TABSTOP),
            DlgPushButton("选择扣减项(&S)", IDC_GZ_WAGETOTAL_SUB, 78, 172, 64, 14, WS_TABSTOP),
            DlgDefPushButton("确认(&Y)", IDOK, 170, 172, 56, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 234, 172, 56, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);

        DLGTEMPLATEDATA d;
        d.nID = IDD_GZ_ALLOCDEPT;
        d.cx = 262;
        d.cy = 190;
        d.lpszCaption = "工资分摊";
        d.items = {
            DlgLText("月份(&M)：", -1, 8, 8, 36, 10),
            DlgComboBox(IDC_GZ_ALLOC_MONTH, 46, 6, 60, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("选择分摊部门(&D):", -1, 8, 24, 100, 10),
            DlgControl("", IDC_GZ_ALLOC_TREE, WC_TREEVIEW,
                       TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | WS_BORDER | WS_VISIBLE | WS_TABSTOP, 8, 36,
                       140, 146),
            DlgCheckBox("强制重新计算(&R)", IDC_GZ_ALLOC_RECALC, 154, 38, 100, 10, WS_TABSTOP),
            DlgPushButton("工资总额及计提基数(&T)", IDC_GZ_ALLOC_TOTAL, 154, 56, 102, 14, WS_TABSTOP),
            DlgDefPushButton("确认(&Y)", IDOK, 175, 148, 60, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 175, 168, 60, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    });
}

// Silent on a null or empty text, so callers can hand over an error string without testing it
// first.
void Inform(const char* text, UINT icon = MB_ICONINFORMATION)
{
    if (text && *text)
        AfxMessageBox(text, MB_OK | icon);
}

CString Amount(long long cents) { return CentsText(cents); }

// "%g" drops trailing zeros and keeps at most six significant digits: 14.0 shows as "14", 2.5 as
// "2.5".
CString RatioText(double ratio)
{
    CString s;
    s.Format("%g", ratio);
    return s;
}

}  // namespace

// ---- 工资分摊设置 -------------------------------------------------------------

CGzAllocSetupDlg::CGzAllocSetupDlg(CWnd* pParent) : CGzDialog(IDD_GZ_ALLOCSETUP, pParent) { EnsureTemplates(); }

BOOL CGzAllocSetupDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_signs.SubclassDlgItem(IDC_GZ_ALLOCSETUP_SIGNS, this);
    // The ledger set's row in the settings database first: without it the
    // categories would be the payroll's guess, so the list stays empty.
    if (!GzLedgerSetReadable("sGrade")) {
        Inform("不能连接到系统数据库!", MB_ICONSTOP);
        return TRUE;
    }
    std::vector<CString> names;
    // The notice is for a ledger that was read and has no categories; when the read itself fails,
    // the list just stays empty.
    if (GzReadCategoryNames(names) && names.empty())
        Inform("没有预设的凭证类别，您必须设置好类别，然后才能生成凭证。\n\n可以通过总账“基础设置”—〉“凭证管理”来完成设置。");
    for (const CString& n : names)
        m_signs.AddString(n);
    CString stored;
    if (GzReadAllocCategory(stored) && !stored.IsEmpty())
        m_signs.SelectString(-1, stored);
    return TRUE;
}

void CGzAllocSetupDlg::OnOK()
{
    // With an empty list or nothing selected this is -1, and confirming leaves the stored category
    // and m_strCategory as they were.
    const int at = m_signs.GetCurSel();
    if (at >= 0) {
        m_signs.GetLBText(at, m_strCategory);
        if (!GzStoreAllocCategory(m_strCategory))
            Inform("修改凭证类别不成功！");
    }
    EndDialog(IDOK);
}

// ---- 计提比例 ----------------------------------------------------------------

CGzAccrualRatioDlg::CGzAccrualRatioDlg(int nSheet, CWnd* pParent)
    : CGzDialog(IDD_GZ_ACCRUALRATIO, pParent), m_nSheet(nSheet)
{
    EnsureTemplates();
}

BOOL CGzAccrualRatioDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    ::SendMessage(::GetDlgItem(m_hWnd, IDC_GZ_RATIO_SPIN), UDM_SETRANGE32, 0, 100);
    LoadRatio();
    return TRUE;
}

// Also gives the edit its starting value, so a dialog opened again after a refusal shows the
// stored ratio and not the refused entry.
void CGzAccrualRatioDlg::LoadRatio()
{
    const GzAllocSheet& s = GzAllocSheetOf(m_nSheet);
    // The wage sheet carries no prompt or fee name, so a null pointer turns into an empty text
    // here.
    SetDlgItemText(IDC_GZ_RATIO_PROMPT, s.lpszPrompt ? s.lpszPrompt : "");
    SetDlgItemText(IDC_GZ_RATIO_FEE, s.lpszFeeName ? s.lpszFeeName : "");
    double ratios[kGzAllocSheets];
    bool found = false;
    // found is not looked at: without a row of its own the wage set gets the model row's ratios or
    // the table's defaults, and either will do as a starting value.
    GzReadAllocRatios(ratios, found);
    m_dRatio = ratios[m_nSheet];
    SetDlgItemText(IDC_GZ_RATIO_EDIT, RatioText(m_dRatio));
}

// Only checks that the text is a number and hands it on in m_dRatio. The limits are tested and the
// value is stored by the allocation window, after this dialog has closed.
void CGzAccrualRatioDlg::OnOK()
{
    CString text;
    GetDlgItemText(IDC_GZ_RATIO_EDIT, text);
    text.Trim();
    char* end = nullptr;
    const double v = std::strtod(text.GetString(), &end);
    // strtod stops at the first character it cannot use, so the whole text is a number only when
    // end rests on the terminator: "12.5" passes, "12%" leaves "%" and is refused.
    if (text.IsEmpty() || !end || *end) {
        AfxMessageBox("请输入一个数字。", MB_OK | MB_ICONERROR);
        return;
    }
    m_dRatio = v;
    EndDialog(IDOK);
}

// ---- sheet page --------------------------------------------------------------

BEGIN_EVENTSINK_MAP(CGzAllocSheetPage, CGzDialog)
ON_EVENT(CGzAllocSheetPage, IDC_GZ_ALLOCSHEET_GRID, 4, OnGridDblClick, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CGzAllocSheetPage::CGzAllocSheetPage(int nSheet, CWnd* pParent)
    : CGzDialog(IDD_GZ_ALLOCSHEET, pParent), m_nSheet(nSheet)
{
    EnsureTemplates();
}

void CGzAllocSheetPage::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_ALLOCSHEET_GRID, m_grid);
}

BOOL CGzAllocSheetPage::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pGrid = &m_grid;
    return TRUE;
}

// Enter and Escape in a page close the allocation window.
void CGzAllocSheetPage::OnOK()
{
    // The page's parent is the tab control and the parent of that is the allocation window. The
    // message is posted and not sent, so this handler returns before the window, and the page with
    // it, is taken down.
    if (CWnd* top = GetParent() ? GetParent()->GetParent() : nullptr)
        top->PostMessage(WM_CLOSE, 0, 0);
}
void CGzAllocSheetPage::OnCancel() { OnOK(); }

// Needs the page's window to exist and m_nMonth and m_csaDepts to be set. With bRebuild the rows
// come from the wage data again; without it they may be read as stored, with the accounts picked
// earlier.
BOOL CGzAllocSheetPage::InitSheet(bool bRebuild)
{
    CString error;
    BeginWaitCursor();
    // The wage sheet has no ratio column. For a fee sheet the settings row has to be there before
    // the load, which computes the fees at the stored ratio, and before a later SetFeeRatio, which
    // changes that row in place.
    if (m_nSheet > 0)
        GzEnsureAllocSettings();
    const BOOL loaded = GzLoadAllocSheet(m_nSheet, m_nMonth, m_csaDepts, bRebuild, m_rows, error);
    double ratios[kGzAllocSheets];
    bool found = false;
    GzReadAllocRatios(ratios, found);
    m_dRatio = ratios[m_nSheet];
    EndWaitCursor();
    // Shown before any message, so the grid already has its columns while the error is on screen.
    ShowRows();
    if (!loaded)
        Inform(error, MB_ICONERROR);
    return loaded;
}

// The columns depend on the sheet. The wage sheet has department, type, base, debit, credit (0 to
// 4); a fee sheet puts ratio and amount in between, so its accounts are in columns 5 and 6.
// DebitColumn and CreditColumn must agree with this order, or picked accounts land in the wrong
// cells.
void CGzAllocSheetPage::ShowRows()
{
    const GzAllocSheet& s = GzAllocSheetOf(m_nSheet);
    std::vector<GzGridColumn> cols = {{"部门", 80}, {"类别", 80}, {s.lpszBase, 110}};
    if (m_nSheet > 0) {
        cols.push_back({"计提比例（％）", 90});
        cols.push_back({s.lpszAmount, 110});
    }
    cols.push_back({s.lpszDebit, 160});
    cols.push_back({s.lpszCredit, 170});
    SetGridTitleColumns(&m_grid, cols.data(), static_cast<int>(cols.size()), 20);
    m_grid.SetFieldType(2, 8);
    if (m_nSheet > 0) {
        m_grid.SetFieldType(3, 3);
        m_grid.SetFieldType(4, 8);
    }
    m_grid.SetRowCount(static_cast<LONG>(m_rows.size()));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const GzAllocRow& r = m_rows[i];
        const LONG row = static_cast<LONG>(i);
        // A department shows once, at the top of its rows.
        if (i == 0 || m_rows[i - 1].sDept != r.sDept)
            m_grid.SetCellText(row, 0, r.sDept);
        // The repeated department is left blank on the screen only; m_rows keeps it in every row,
        // and SetAccount reads it from there.
        m_grid.SetCellText(row, 1, r.sType);
        m_grid.SetCellText(row, 2, Amount(r.base));
        if (m_nSheet > 0) {
            m_grid.SetCellText(row, 3, RatioText(m_dRatio));
            m_grid.SetCellText(row, 4, Amount(r.amount));
        }
        m_grid.SetCellText(row, DebitColumn(), r.sDebit);
        m_grid.SetCellText(row, CreditColumn(), r.sCredit);
    }
}

// Stores first and touches the page only after that succeeded, so the grid never shows a ratio the
// settings do not hold. m_dRatio must be set before ComputeFees, which reads it. The limits are
// not tested here: the caller has to run GzCheckAllocRatio before.
BOOL CGzAllocSheetPage::SetFeeRatio(double ratio)
{
    if (m_nSheet == 0 || !GzStoreAllocRatio(m_nSheet, ratio))
        return FALSE;
    m_dRatio = ratio;
    for (LONG row = 0; row < static_cast<LONG>(m_rows.size()); ++row)
        m_grid.SetCellText(row, 3, RatioText(ratio));
    ComputeFees();
    return TRUE;
}

// Works from the base each time and never from the former amount, so changing the ratio repeatedly
// does not pile up rounding. A base of 12345 cents at 2.5 gives 308.625, which is stored as 309
// cents. The amounts in m_rows are the ones the vouchers are made from, so they change together
// with the cells.
void CGzAllocSheetPage::ComputeFees()
{
    if (m_nSheet == 0)
        return;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].amount = GzFeeCents(m_rows[i].base, m_dRatio);
        m_grid.SetCellText(static_cast<LONG>(i), 4, Amount(m_rows[i].amount));
    }
}

// FALSE for a row outside the sheet, an empty text or a failed store; in each case rows and grid
// stay as they were.
BOOL CGzAllocSheetPage::SetAccount(int nRow, bool bDebit, const CString& text)
{
    if (nRow < 0 || nRow >= static_cast<int>(m_rows.size()) || text.IsEmpty())
        return FALSE;
    // The stored row is found by department and type, not by its position, so both are taken from
    // m_rows. The cell would not do, since the department is blank below the first row of its
    // block.
    const GzAllocRow picked = m_rows[static_cast<size_t>(nRow)];
    if (!GzStoreAllocAccount(m_nSheet, picked.sDept, picked.sType, bDebit, text))
        return FALSE;
    // Mirrors what was stored: a debit belongs to the one row, a credit to the whole sheet. With
    // three rows and nRow 1, a debit changes row 1 alone, while a credit changes rows 0, 1 and 2.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        GzAllocRow& r = m_rows[i];
        if (bDebit && static_cast<int>(i) == nRow)
            r.sDebit = text;
        else if (!bDebit)
            r.sCredit = text;
        else
            continue;
        m_grid.SetCellText(static_cast<LONG>(i), bDebit ? DebitColumn() : CreditColumn(), text);
    }
    return TRUE;
}

void CGzAllocSheetPage::OnGridDblClick(LONG, LONG nRow, LONG nCol) { PickAccount(nRow, nCol); }

// A double click outside the two account columns does nothing. An empty text from the picker keeps
// the present account, and SetAccount turns down a row number that is no data row.
void CGzAllocSheetPage::PickAccount(LONG nRow, LONG nCol)
{
    if (nCol != DebitColumn() && nCol != CreditColumn())
        return;
    const CString text = ObjectReferenceDlg(g_pGzDB->GetSQLDB(g_lpszDataDBId), g_pGzDB->GetSQLDB(g_lpszSetDBId),
                                            g_lErpAccountId);
    if (!text.IsEmpty())
        SetAccount(static_cast<int>(nRow), nCol == DebitColumn(), text);
}

// ---- 工资总额构成设置 ------------------------------------------------------------

CGzWageTotalDlg::CGzWageTotalDlg(CWnd* pParent) : CGzDialog(IDD_GZ_WAGETOTAL, pParent)
{
    EnsureTemplates();
    // Opened from the department dialog, the composition is that of the month chosen there; from
    // anywhere else it is the current month's. The month is copied once, so the caller must set
    // its m_nMonth before constructing this dialog.
    if (auto* choice = dynamic_cast<CGzAllocDeptDlg*>(pParent))
        m_nMonth = choice->m_nMonth;
    else
        m_nMonth = g_nMonth;
}

BOOL CGzWageTotalDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_bChanged = FALSE;
    m_bLocked = GzAllocMonthLocked(m_nMonth);
    // A locked month can still be looked at, group by group; only the two buttons that change the
    // lists are disabled.
    if (m_bLocked) {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GZ_ALLOC_TOTAL), FALSE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GZ_WAGETOTAL_SUB), FALSE);
    }
    const HWND groups = ::GetDlgItem(m_hWnd, IDC_GZ_ALLOC_MONTH);
    for (const char* g : kGroups)
        ::SendMessage(groups, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g));
    ::SendMessage(groups, CB_SETCURSEL, 0, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the first group has to be set and loaded by hand.
    m_nGroup = 1;
    LoadGroup(1);
    return TRUE;
}

// Empties both lists before reading, so a group that cannot be read shows nothing instead of the
// items of the group before it.
void CGzWageTotalDlg::LoadGroup(int nGroup)
{
    SetDlgItemText(IDC_GZ_WAGETOTAL_CAPTION, nGroup == 1 ? "工资总额 = " : "计提基数 = ");
    CListBox* lists[2] = {List(IDC_GZ_WAGETOTAL_ADDLIST), List(IDC_GZ_WAGETOTAL_SUBLIST)};
    for (CListBox* l : lists)
        l->ResetContent();
    GzWageTotalItems items;
    if (nGroup < 1 || nGroup > 4 || !GzReadWageTotal(nGroup, m_nMonth, items))
        return;
    std::vector<GzItemInfo> all;
    // The current reader is fetched by swapping: setting an empty one returns the one in place,
    // which is put back at once. Leaving out the second call would leave the program without an
    // item reader.
    const GzItemReader reader = SetGzItemReader({});
    SetGzItemReader(reader);
    if (reader)
        reader(all);
    // An id without a matching item shows as "ERROR!", but the id itself still goes into the
    // entry's data, so saving the group does not lose it.
    auto nameOf = [&](LONG id) {
        for (const GzItemInfo& it : all)
            if (it.lItemId == id)
                return it.sName;
        return CString("ERROR!");
    };
    const std::vector<LONG>* sides[2] = {&items.added, &items.subtracted};
    for (int k = 0; k < 2; ++k)
        for (LONG id : *sides[k]) {
            const int at = lists[k]->AddString(nameOf(id));
            // The id travels as the entry's data, and SaveGroup reads it from there, not from the
            // name. The step over ULONG keeps a LONG from being sign-extended when DWORD_PTR is 64
            // bits wide.
            lists[k]->SetItemData(at, static_cast<DWORD_PTR>(static_cast<ULONG>(id)));
        }
}

// Writes the two lists as they stand, in their order, in place of the group's former rows. For
// group 2, entry i of the added list gets the id 200 + i and entry i of the subtracted list 250 +
// i. A locked month returns FALSE without a message.
BOOL CGzWageTotalDlg::SaveGroup(int nGroup)
{
    if (m_bLocked)
        return FALSE;
    GzWageTotalItems items;
    const UINT ids[2] = {IDC_GZ_WAGETOTAL_ADDLIST, IDC_GZ_WAGETOTAL_SUBLIST};
    std::vector<LONG>* sides[2] = {&items.added, &items.subtracted};
    for (int k = 0; k < 2; ++k) {
        CListBox* l = List(ids[k]);
        for (int i = 0; i < l->GetCount(); ++i)
            sides[k]->push_back(static_cast<LONG>(l->GetItemData(i)));
    }
    CString error;
    if (GzSaveWageTotal(nGroup, m_nMonth, items, error))
        return TRUE;
    if (!error.IsEmpty())
        AfxMessageBox(error, MB_OK | MB_ICONERROR);
    return FALSE;
}

void CGzWageTotalDlg::OnGroupChange()
{
    // The combo already shows the new group, while m_nGroup still names the old one, whose items
    // the lists hold. The question and the save must therefore come before m_nGroup changes, or
    // the old items would be written under the new group.
    if (m_bChanged && AfxMessageBox("保存当前更改吗？", MB_YESNO | MB_ICONQUESTION) == IDYES)
        SaveGroup(m_nGroup);
    m_bChanged = FALSE;
    const int at = static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, IDC_GZ_ALLOC_MONTH), CB_GETCURSEL, 0, 0));
    // Position 0 to 3 becomes group 1 to 4; no selection (-1) falls back to group 1.
    m_nGroup = at >= 0 && at < 4 ? at + 1 : 1;
    LoadGroup(m_nGroup);
}

// Opens the item picker on one list, with the names now in it. On IDOK the list is replaced as a
// whole, each name with the id at the same index. The database is not touched until SaveGroup
// runs, on a change of group or on OK.
void CGzWageTotalDlg::Choose(UINT nList, int nMode)
{
    CListBox* l = List(nList);
    std::vector<CString> names;
    for (int i = 0; i < l->GetCount(); ++i) {
        CString n;
        l->GetText(i, n);
        names.push_back(n);
    }
    // The picker gets a pointer to names, so the vector has to outlive it.
    CGzItemSelectDlg dlg(&names, nMode, this);
    if (dlg.DoModal() == IDOK) {
        l->ResetContent();
        for (size_t i = 0; i < dlg.GetItemNames().size(); ++i) {
            const int at = l->AddString(dlg.GetItemNames()[i]);
            l->SetItemData(at, static_cast<DWORD_PTR>(static_cast<ULONG>(dlg.GetItemIds()[i])));
        }
    }
    m_bChanged = TRUE;
}

BOOL CGzWageTotalDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_GZ_ALLOC_MONTH:
        // The combo also reports opening, closing and focus under the same id; just a changed
        // selection may reload the lists, and the rest goes to the base class.
        if (HIWORD(wParam) == CBN_SELCHANGE) {
            OnGroupChange();
            return TRUE;
        }
        break;
    case IDC_GZ_ALLOC_TOTAL: Choose(IDC_GZ_WAGETOTAL_ADDLIST, kGzItemModeAdd); return TRUE;
    case IDC_GZ_WAGETOTAL_SUB: Choose(IDC_GZ_WAGETOTAL_SUBLIST, kGzItemModeSubtract); return TRUE;
    default: break;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

void CGzWageTotalDlg::OnOK()
{
    // Only the group on show can still be unsaved, as OnGroupChange settles the one before it. In
    // a locked month the disabled buttons keep m_bChanged FALSE, so SaveGroup's refusal does not
    // stop the dialog from closing.
    if (m_bChanged && !SaveGroup(m_nGroup))
        return;  // the refusal said; the dialog stays as it was
    EndDialog(IDOK);
}

// ---- 工资分摊: month and departments -------------------------------------------------

CGzAllocDeptDlg::CGzAllocDeptDlg(CWnd* pParent) : CGzDialog(IDD_GZ_ALLOCDEPT, pParent) { EnsureTemplates(); }

void CGzAllocDeptDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_ALLOC_TREE, m_tree);
}

bool CGzAllocDeptDlg::IsMarked(HTREEITEM h) const { return IsDeptMarked(m_tree, h); }

BOOL CGzAllocDeptDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    if (!FillDeptTree(&m_tree, kAllDepts, 0, 1123, FALSE, FALSE))
        AfxMessageBox("部门信息装入失败！");
    HTREEITEM root = m_tree.GetRootItem();
    std::vector<HTREEITEM> all;
    if (root) {
        // The root is not a department of its own; this id lets its mark be stored and found again
        // like any other.
        m_tree.SetItemData(root, kGzAllDeptsId);
        all.push_back(root);
        DeptItemsBelow(m_tree, root, all);
        for (HTREEITEM h : all)
            MarkDept(m_tree, h, false);
    }
    std::vector<LONG> stored;
    if (!GzReadAllocDepts(stored) || stored.empty()) {
        // Selected, which marks it: a click on it then keeps it chosen.
        m_tree.SelectItem(root);
        // Selecting the root sends TVN_SELCHANGED, and OnNotify may have marked it already. When
        // the root was selected before, no such message comes, and the mark is set here.
        if (!IsMarked(root))
            MarkDept(m_tree, root, true);
    } else {
        for (HTREEITEM h : all)
            for (LONG id : stored)
                if (static_cast<LONG>(m_tree.GetItemData(h)) == id) {
                    MarkDept(m_tree, h, true);
                    // Opens the whole chain of parents, so a stored department deep in the tree is
                    // visible with its mark.
                    for (HTREEITEM p = m_tree.GetParentItem(h); p; p = m_tree.GetParentItem(p))
                        m_tree.Expand(p, TVE_EXPAND);
                }
        m_tree.Expand(root, TVE_EXPAND);
    }
    const HWND months = ::GetDlgItem(m_hWnd, IDC_GZ_ALLOC_MONTH);
    // Added in calendar order, so the position is the month less 1: March is at 2. The selection
    // below and both readers of this combo count on that.
    for (int m = 1; m <= 12; ++m)
        ::SendMessage(months, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(MonthName(m).GetString()));
    ::SendMessage(months, CB_SETCURSEL, static_cast<WPARAM>(g_nMonth - 1), 0);
    return TRUE;
}

BOOL CGzAllocDeptDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_GZ_ALLOC_TREE) {
        // Each change of selection toggles the newly selected node, by keyboard as well as by
        // mouse, since the cause is not looked at.
        if (h->code == TVN_SELCHANGED) {
            ToggleDeptMark(m_tree, reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
            return TRUE;
        }
        // A click on the node already selected changes no selection and so toggles nothing; a
        // double click switches the mark of such a node. Nodes with children are left out, as a
        // double click opens or closes them.
        if (h->code == NM_DBLCLK) {
            HTREEITEM s = m_tree.GetSelectedItem();
            if (s && !m_tree.ItemHasChildren(s))
                MarkDept(m_tree, s, !IsMarked(s));
            return TRUE;
        }
    }
    return CGzDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CGzAllocDeptDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_GZ_ALLOC_TOTAL && HIWORD(wParam) == BN_CLICKED) {
        // Must come before the dialog is constructed, because its constructor copies m_nMonth.
        m_nMonth = static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, IDC_GZ_ALLOC_MONTH), CB_GETCURSEL, 0, 0)) + 1;
        CGzWageTotalDlg dlg(this);
        dlg.DoModal();
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

// Collects month and departments, then passes them through the checks in turn: a department
// chosen, the bases defined, wage data present, the month summed. Each refusal returns with the
// dialog still open. It also stays open behind the allocation window, so another month or choice
// can follow.
void CGzAllocDeptDlg::OnOK()
{
    m_nMonth = static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, IDC_GZ_ALLOC_MONTH), CB_GETCURSEL, 0, 0)) + 1;
    // The two lists are filled side by side, one entry for each marked node: the names go to the
    // sheets, the ids to the stored choice. Both are cleared first because OK can be pressed more
    // than once.
    m_csaDepts.clear();
    m_ids.clear();
    if (HTREEITEM root = m_tree.GetRootItem()) {
        std::vector<HTREEITEM> all{root};
        DeptItemsBelow(m_tree, root, all);
        for (HTREEITEM h : all)
            if (IsMarked(h)) {
                const CString text = m_tree.GetItemText(h);
                m_csaDepts.push_back(h == root ? CString(kAllDepts) : GetLabelName(text));
                m_ids.push_back(static_cast<LONG>(m_tree.GetItemData(h)));
            }
    }
    if (m_csaDepts.empty()) {
        AfxMessageBox("请首先从左边的树中选择部门。", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!GzIsBaseDefined(m_nMonth)) {
        AfxMessageBox("各计提基数未设定或设定不完全，\n或只设定了相减项而未社定相加项。\n\n请设定完全后再查看工资分摊数据！",
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (GzAllocMonthWithoutData(m_nMonth)) {
        AfxMessageBox("没有本月数据！", MB_OK | MB_ICONERROR);
        return;
    }
    bool changed = false;
    GzSaveAllocDepts(m_ids, changed);
    // Rows kept from an earlier run belong to the departments chosen then, so a changed choice
    // means the sheets must be built again.
    m_bRecalc = changed;
    CString where;
    where.Format("iMonth=%d", m_nMonth);
    _GzMonthStatusInfo** status = nullptr;
    LONG count = 0;
    g_pGzDB->SelectDB(g_lpszDataDBId);
    if (g_pGzDB->GzMonthStatus_GetInfo(where, status, count) != 0) {
        if (status)
            g_pGzDB->GzReleaseBuffer(status);
        return;
    }
    // Read before the buffer is released, as status points into it. A month without a status row
    // counts as not summed.
    const bool summed = count > 0 && status[0]->bSumBz;
    if (status)
        g_pGzDB->GzReleaseBuffer(status);
    if (!summed) {
        if (AfxMessageBox("本月数据尚未汇总，现在就进行汇总吗?", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        RecalculateMonth(nullptr);
        // The summing may have changed the wage data under the stored rows, so they are rebuilt
        // even for an unchanged choice.
        m_bRecalc = TRUE;
    }
    if (m_bRecalc)
        AfxMessageBox("您修改了部门选择，或工资数据发生了改变，需要重新计算分摊数据，这可能需要较长时间。\n\n"
                      "您所设置的借贷方科目也将还原为默认设置。",
                      MB_OK | MB_ICONINFORMATION);
    // Read after the notice above, so ticking the box alone rebuilds the sheets without that
    // message.
    if (IsDlgButtonChecked(IDC_GZ_ALLOC_RECALC) == BST_CHECKED)
        m_bRecalc = TRUE;
    // The window reads m_nMonth, m_csaDepts and m_bRecalc through this pointer while it starts, so
    // all three must be final by now.
    CGzAllocationDlg dlg(this);
    dlg.DoModal();
}

// ---- the allocation window -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGzAllocationDlg, CGzDialog)
ON_WM_CREATE()
END_MESSAGE_MAP()

CGzAllocationDlg::CGzAllocationDlg(CGzAllocDeptDlg* pChoice) : CGzDialog(IDD_GZ_ALLOCATION, pChoice), m_pChoice(pChoice)
{
    EnsureTemplates();
}

// The page windows go at WM_DESTROY; the page objects live until here.
CGzAllocationDlg::~CGzAllocationDlg()
{
    for (CGzAllocSheetPage*& p : m_pages) {
        delete p;
        p = nullptr;
    }
}

void CGzAllocationDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_ALLOC_TAB, m_tab);
}

int CGzAllocationDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The count 8 must match the length of kAllocToolBar, separators included. Returning -1 makes
    // the creation of the window fail.
    if (CNDialog::OnCreate(lpCreateStruct) == -1 ||
        !m_wndToolBar.CreateEx(kAllocToolBar, 8, IDB_GZ_REPORT_TOOLBAR, 16, 16, this, IDC_GZ_REPORT_TOOLBAR, -1, 0x10001))
        return -1;
    return 0;
}

BOOL CGzAllocationDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_wndToolBar.SetPos(3, 0);
    if (m_menu.LoadMenu(IDR_GZ_ALLOCATION))
        SetMenu(&m_menu);
    SetWindowText("工资分摊");
    m_pTab = &m_tab;
    BeginWaitCursor();
    // The order within a round matters: Create comes before the calls that need the page's
    // controls, and month and departments are set before InitSheet reads them. All four sheets are
    // loaded now, not when first shown, because the vouchers are made from the rows of every page.
    for (int i = 0; i < kGzAllocSheets; ++i) {
        CGzAllocSheetPage* page = m_pages[i] = new CGzAllocSheetPage(i, &m_tab);
        TCITEM item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(GzAllocSheetOf(i).lpszCaption);
        // Cast to CGzDialog first, so the value must be read back as a CGzDialog pointer, not as a
        // page pointer.
        item.lParam = reinterpret_cast<LPARAM>(static_cast<CGzDialog*>(page));
        m_tab.InsertItem(i, &item);
        page->Create(IDD_GZ_ALLOCSHEET, &m_tab);
        CRect rc;
        page->GetWindowRect(&rc);
        page->SetWindowPos(nullptr, 4, 20, rc.Width(), rc.Height(), SWP_NOZORDER);
        if (m_pChoice) {
            page->m_nMonth = m_pChoice->m_nMonth;
            page->m_csaDepts = m_pChoice->m_csaDepts;
        }
        page->SetDlgItemText(IDC_GZ_ALLOCSHEET_MONTH, MonthName(page->m_nMonth));
        page->SetShownMonth(page->m_nMonth);
        page->InitSheet(m_pChoice && m_pChoice->m_bRecalc);
    }
    EndWaitCursor();
    ShowPage(0);
    return TRUE;
}

// The other pages are disabled as well as hidden, so they take no input. SetCurSel sends no
// TCN_SELCHANGE, so calling it here does not come back through OnNotify; it is needed when the
// change comes from Ctrl+Tab.
void CGzAllocationDlg::ShowPage(int nTab)
{
    for (int i = 0; i < kGzAllocSheets; ++i) {
        m_pages[i]->ShowWindow(i == nTab ? SW_SHOW : SW_HIDE);
        m_pages[i]->EnableWindow(i == nTab);
    }
    if (m_tab.GetCurSel() != nTab)
        m_tab.SetCurSel(nTab);
}

void CGzAllocationDlg::OnVoucherSetup()
{
    CGzAllocSetupDlg dlg(this);
    // This copy is not what the vouchers use: OnMakeVoucher takes the category code from the
    // stored settings.
    if (dlg.DoModal() == IDOK)
        m_strCategory = dlg.m_strCategory;
}

// nSheet is a fee sheet, 1 to 3. The entry is tested against the stored ratios of the other two
// until it passes or the user cancels. With 14 and 2.5 stored for the others, 83.5 makes 100 and
// is refused, while 83.4 makes 99.9 and is accepted.
void CGzAllocationDlg::OnChangeRatio(int nSheet)
{
    CGzAccrualRatioDlg dlg(nSheet, this);
    if (dlg.DoModal() != IDOK)
        return;
    double stored[kGzAllocSheets];
    bool found = false;
    GzReadAllocRatios(stored, found);
    double ratio = dlg.m_dRatio;
    for (;;) {
        const CString refusal = GzCheckAllocRatio(nSheet, ratio, stored);
        if (refusal.IsEmpty())
            break;
        AfxMessageBox(refusal, MB_OK | MB_ICONERROR);
        CGzAccrualRatioDlg again(nSheet, this);
        if (again.DoModal() != IDOK)
            return;  // the stored ratio stays
        ratio = again.m_dRatio;
    }
    // Stores the ratio and works out the page's fees again, so vouchers made afterwards carry the
    // new amounts.
    m_pages[nSheet]->SetFeeRatio(ratio);
}

void CGzAllocationDlg::OnMakeVoucher()
{
    const COleDateTime login(g_RegisteInfo.dtLoginTime);
    const _GzAccountInfo* a = GetCurrentWageSet();
    // The month tested here, and the date the vouchers get, come from the login date, not from the
    // month shown on the sheets. Without a current wage set the same notice ends the command.
    if (!a || GzLedgerYearClosed() || IsGzMonthSealed(*a, login.GetYear(), login.GetMonth())) {
        Inform("本月月末处理完毕，不能再制单生成转账凭证。");
        return;
    }
    // Vouchers made before do not forbid another run, but the question defaults to No, so a hasty
    // Enter creates no second set.
    bool made = false;
    if (GzAllocVouchersMade(login.GetMonth(), made) && made &&
        AfxMessageBox("本月工资分摊凭证已经生成，是否再次生成？", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The rows are copied as they stand on the pages, with accounts and ratios changed since
    // loading. The index is the sheet number, which is how GzMakeAllocVouchers tells wage,
    // welfare, union and education apart.
    std::vector<GzAllocRow> sheets[kGzAllocSheets];
    for (int i = 0; i < kGzAllocSheets; ++i)
        sheets[i] = m_pages[i]->m_rows;
    const CString sign = GzAllocCategoryCode();
    const GzVoucherRun run = GzMakeAllocVouchers(sheets, sign, g_RegisteInfo.dtLoginTime, g_RegisteInfo.lUserId);
    if (run.result == EGzVoucherResult::Stored) {
        Inform(GzAllocVouchersMessage(run.sheets));
        return;
    }
    // With no rows there was nothing to make, and the run's own message says so. Every other
    // failure is followed by the general error notice after its own message, if it has one.
    const bool own = run.result == EGzVoucherResult::NoRows;
    if (!run.sMessage.IsEmpty())
        Inform(run.sMessage, run.result == EGzVoucherResult::NoCategory ? MB_ICONERROR : MB_ICONINFORMATION);
    if (!own)
        Inform("凭证生成错误！");
}

BOOL CGzAllocationDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The toolbar buttons and the menu send the same ids, so both arrive here; the three ratio
    // commands map to sheets 1, 2 and 3.
    switch (LOWORD(wParam)) {
    case ID_GZ_ALLOC_VOUCHERS: OnMakeVoucher(); return TRUE;
    case ID_GZ_ALLOC_SETUP: OnVoucherSetup(); return TRUE;
    case ID_GZ_ALLOC_WELFARE: OnChangeRatio(1); return TRUE;
    case ID_GZ_ALLOC_UNION: OnChangeRatio(2); return TRUE;
    case ID_GZ_ALLOC_EDU: OnChangeRatio(3); return TRUE;
    default: break;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

BOOL CGzAllocationDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    // TCN_SELCHANGE comes after the tab has switched, so GetCurSel already gives the new sheet.
    if (h && h->idFrom == IDC_GZ_ALLOC_TAB && h->code == TCN_SELCHANGE) {
        ShowPage(m_tab.GetCurSel());
        *pResult = 0;
        return TRUE;
    }
    return CGzDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CGzAllocationDlg::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+Tab, on its release, moves to the next sheet.
    if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_TAB && (::GetKeyState(VK_CONTROL) & 0x8000)) {
        // The remainder leads from the last sheet back to the first: from 3, (3 + 1) % 4 is 0.
        ShowPage((m_tab.GetCurSel() + 1) % kGzAllocSheets);
        return TRUE;
    }
    return CGzDialog::PreTranslateMessage(pMsg);
}

LRESULT CGzAllocationDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Enter and Escape in a page end here too, through the WM_CLOSE they post.
    if (message == WM_CLOSE) {
        EndDialog(IDCANCEL);
        return 0;
    }
    // The position is in screen coordinates and signed: left of the main monitor x is negative,
    // and without the cast to short -100 would be read as 65436.
    if (message == WM_CONTEXTMENU) {
        // The right button: the 编辑 menu at the cursor.
        if (CMenu* edit = m_menu.GetSubMenu(1))
            edit->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, static_cast<short>(LOWORD(lParam)),
                                 static_cast<short>(HIWORD(lParam)), this);
        return 0;
    }
    // The page windows are destroyed while their objects still exist and before the base class
    // handles the message; the destructor then deletes the objects.
    if (message == WM_DESTROY)
        for (CGzAllocSheetPage* page : m_pages)
            if (page && page->GetSafeHwnd())
                page->DestroyWindow();
    return CGzDialog::WindowProc(message, wParam, lParam);
}
