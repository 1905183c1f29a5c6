// The cash breakdown window, its pages and the denomination choice.
#include "GzCashListDlg.h"
#include "GzRoundUnits.h"

#include <mutex>

#include "ControlHost.h"
#include "GzBars.h"
#include "GzCalc.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzRights.h"
#include "GzWindowTemplates.h"
#include "MqGzDB.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "UiResource.h"

// Print, preview and output act on the page shown (the tab pointer).
const NTOOLBARENTRY kGzCashToolBar[8] = {
    {ID_GZ_PRINT, "打印"},
    {ID_GZ_PREVIEW, "预览"},
    {ID_GZ_OUTPUT, "输出"},
    {0, ""},
    {0, ""},
    {IDC_GZ_CASH_DENOMINATIONS, "票面"},
    {0, ""},
    {ID_GZ_HELP, "帮助"},
};

namespace {

// Both dialog constructors call this, since the templates must be registered before either dialog
// or one of the pages is created. The once flag keeps a second window from registering them again.
void EnsureTemplates()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA w;
        w.nID = IDD_GZ_CASHLIST;
        w.cx = 420;
        w.cy = 280;
        w.lpszCaption = "工资分钱清单";
        w.items = {
            DlgControl("", IDC_GZ_CASH_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, 4, 20, 412, 224),
            DlgPushButton("票面额设置(&M)", IDC_GZ_CASH_DENOMINATIONS, 290, 248, 64, 14, WS_TABSTOP),
            DlgPushButton("退出(&X)", IDCANCEL, 360, 248, 54, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), w);
        using gzmenu::Cmd;
        mx::ui::AddMenuTemplate(MX_THIS_MODULE(),
                                MENUTEMPLATEDATA{IDR_GZ_CASHLIST,
                                                 {gzmenu::FilePop("打印预览(&V)"),
                                                  gzmenu::Pop("设置(&S)", {Cmd("票面额设置(&M)", IDC_GZ_CASH_DENOMINATIONS)}),
                                                  gzmenu::HelpPop(true)}});

        struct
        {
            UINT id;
            const char* label;
            UINT combo;
        } pages[] = {{IDD_GZ_CASHDEPT, "请选择部门级别(&C):", IDC_GZ_CASH_LEVEL},
                     {IDD_GZ_CASHPERSON, "部门(&B):", IDC_GZ_CASH_DEPT},
                     {IDD_GZ_CASHSLIP, nullptr, 0}};
        // The three pages differ only in the label and combo box above the grid. A null label
        // means neither is made, as on the withdrawal form.
        for (const auto& pg : pages) {
            DLGTEMPLATEDATA p;
            p.nID = pg.id;
            // A child style, because the pages are created inside the tab control and not as
            // windows of their own.
            p.dwStyle = WS_CHILD | DS_SETFONT;
            p.cx = 396;
            p.cy = 196;
            // The grid starts below the combo box, or near the top without one, and its height
            // makes up the difference: 22 + 170 and 4 + 188 both end at 192.
            const short top = pg.label ? 22 : 4;
            p.items = {GzGridControl(IDC_GZ_CASH_GRID, 4, top, 388,
                                     static_cast<short>(192 - top))};
            if (pg.label) {
                p.items.push_back(DlgLText(pg.label, -1, 4, 6, 80, 10));
                p.items.push_back(DlgComboBox(pg.combo, 86, 4, 100, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
            }
            mx::ui::AddDialogTemplate(MX_THIS_MODULE(), p);
        }

        DLGTEMPLATEDATA d;
        d.nID = IDD_GZ_DENOMINATION;
        d.cx = 220;
        d.cy = 150;
        d.lpszCaption = "票面设置";
        d.items = {DlgLText("月份:", -1, 8, 8, 24, 10), DlgEditText(IDC_GZ_DENOM_MONTH, 34, 6, 50, 13)};
        const auto& all = GzDenominations();
        // The check boxes fill rows of three in denomination order. The thirteenth (i = 12) stands
        // alone in the fifth row at x 8, y 92, above the buttons at 128.
        for (size_t i = 0; i < all.size(); ++i)
            d.items.push_back(DlgCheckBox(all[i].lpszCheck, static_cast<int>(all[i].nCheckId),
                                          static_cast<short>(8 + (i % 3) * 70), static_cast<short>(28 + (i / 3) * 16),
                                          64, 12, WS_TABSTOP));
        d.items.push_back(DlgDefPushButton("确定", IDOK, 100, 128, 54, 14, WS_TABSTOP));
        d.items.push_back(DlgPushButton("取消", IDCANCEL, 160, 128, 54, 14, WS_TABSTOP));
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    });
}

// The columns a table shows: its leading ones, the selected denominations
// and 金额合计 (before the denominations on the withdrawal form).
std::vector<CString> Titles(const GzCashTable& t, LONG mask, DWORD& shown)
{
    // Returns the titles of all thirteen denominations and marks in shown the columns to display,
    // column 0 in the highest bit. For the department table with only 壹佰元 selected, columns 0, 1
    // and 14 are marked: 0xC0020000. The mask has room for 32 columns; the widest table, that of
    // the persons, has 16.
    std::vector<CString> titles = t.lead;
    if (t.bTotalFirst)
        titles.push_back("金额合计");
    const auto& all = GzDenominations();
    shown = 0;
    for (size_t i = 0; i < titles.size(); ++i)
        shown |= 0x80000000u >> i;
    for (size_t o = 0; o < all.size(); ++o) {
        // The bit goes by the number of titles so far, so it must be set before the title is
        // added.
        if (GzDenominationUsed(mask, static_cast<int>(o)))
            shown |= 0x80000000u >> titles.size();
        titles.push_back(all[o].lpszTitle);
    }
    if (!t.bTotalFirst) {
        shown |= 0x80000000u >> titles.size();
        titles.push_back("金额合计");
    }
    return titles;
}

}  // namespace

// ---- pages -------------------------------------------------------------------------

void CGzCashPage::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_CASH_GRID, m_grid);
}

BOOL CGzCashPage::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pGrid = &m_grid;
    // Real masks run from 0 to 8191, so -1 cannot be mistaken for one. Fill refuses it until a
    // refresh message or a fill call brings a mask that is not negative.
    if (!GzMonthCashMask(m_lMask))
        m_lMask = -1;  // the month cannot be read: the page stays empty
    return TRUE;
}

BOOL CGzCashPage::Fill()
{
    if (m_lMask < 0)
        return FALSE;
    BeginWaitCursor();
    const BOOL read = ReadTable(m_table);
    EndWaitCursor();
    if (!read)
        return FALSE;
    // The grid is filled before the message about the remainder, so the user sees the figures it
    // speaks of while the box is open.
    ShowTable();
    const CString remainder = GzCashRemainderText(m_table);
    if (!remainder.IsEmpty())
        AfxMessageBox(remainder, MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

void CGzCashPage::ShowTable()
{
    DWORD shown = 0;
    const std::vector<CString> titles = Titles(m_table, m_lMask, shown);
    SetGridTitleCellsMasked(&m_grid, titles.data(), static_cast<int>(titles.size()), shown);
    // The grid gets only the marked columns, so from here on column numbers count the shown
    // columns and not the positions in titles.
    LONG columns = 0;
    for (size_t i = 0; i < titles.size(); ++i)
        columns += (shown & (0x80000000u >> i)) ? 1 : 0;
    m_grid.SetColCount(columns);
    const auto& all = GzDenominations();
    // The values of the selected denominations in order; entry k belongs to entry k of every row's
    // counts.
    std::vector<LONG> values;
    for (size_t o = 0; o < all.size(); ++o)
        if (GzDenominationUsed(m_lMask, static_cast<int>(o)))
            values.push_back(all[o].lCents);
    // With three denominations selected, the department table has its counts in columns 1 to 3 and
    // the amount in 4; the withdrawal form has the amount in 1 and the counts in 2 to 4. This must
    // agree with the order in which Titles adds its columns.
    const LONG lead = static_cast<LONG>(m_table.lead.size());
    const LONG first = lead + (m_table.bTotalFirst ? 1 : 0);
    const LONG amount = m_table.bTotalFirst ? lead : first + static_cast<LONG>(values.size());
    // The denomination columns keep their texts as written and stand
    // right: an integer column would cut the amounts of 金额合计数 (five
    // fen as 0).
    for (size_t k = 0; k < values.size(); ++k) {
        m_grid.SetFieldType(first + static_cast<LONG>(k), 0);
        m_grid.SetFieldAlign(first + static_cast<LONG>(k), 3);
    }
    m_grid.SetRowCount(static_cast<LONG>(m_table.rows.size()));
    for (size_t r = 0; r < m_table.rows.size(); ++r) {
        const GzCashRow& row = m_table.rows[r];
        const LONG at = static_cast<LONG>(r);
        for (LONG c = 0; c < lead && c < static_cast<LONG>(row.texts.size()); ++c)
            m_grid.SetCellText(at, c, row.texts[static_cast<size_t>(c)]);
        // A row without a value keeps its amount cell blank, which sets it apart from a real
        // amount of 0.
        if (row.bHas)
            m_grid.SetCellText(at, amount, CentsText(row.cents));
        for (size_t k = 0; k < row.counts.size() && k < values.size(); ++k) {
            CString cell;
            if (row.bMoney)
                cell = CentsText(static_cast<long long>(row.counts[k]) * values[k]);
            else
                cell.Format("%ld", static_cast<long>(row.counts[k]));
            m_grid.SetCellText(at, first + static_cast<LONG>(k), cell);
        }
    }
}

// All three refresh messages are treated alike: they bring the new mask in wParam, and the page
// fills again with the level or department it already has. The result tells whether the fill
// succeeded.
LRESULT CGzCashPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GZ_CASH_DEPT || message == WM_GZ_CASH_SLIP || message == WM_GZ_CASH_PERSON) {
        m_lMask = static_cast<LONG>(wParam);
        return Fill();
    }
    return CGzDialog::WindowProc(message, wParam, lParam);
}

BOOL CGzCashPage::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape close the whole window.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        // The page's parent is the tab control, and the tab control's parent is the window. The
        // close is posted, not sent, so this key message is finished before the window and its
        // pages go away.
        if (CWnd* top = GetParent() ? GetParent()->GetParent() : nullptr)
            top->PostMessage(WM_CLOSE, 0, 0);
        // Reporting the key as handled keeps it from going on as the page's own OK or Cancel,
        // which would concern the page alone.
        return TRUE;
    }
    return CGzDialog::PreTranslateMessage(pMsg);
}

BOOL CGzCashDeptPage::OnInitDialog()
{
    // The base class must run first: it sets up the grid and reads the month's mask, both of which
    // Fill needs.
    CGzCashPage::OnInitDialog();
    m_level.SubclassDlgItem(IDC_GZ_CASH_LEVEL, this);
    m_level.AddString("全体");
    static const char* const kLevels[] = {"一级", "二级", "三级", "四级", "五级"};
    const _GzAccountInfo* a = GetCurrentWageSet();
    CString order;
    // Digit i of the department order belongs to level i + 1, and a 0 drops that level: 22200
    // offers 全体 and 一级 to 三级.
    order.Format("%ld", static_cast<long>(a ? a->lDeptOrder : 0));
    for (int i = 0; i < 5; ++i)
        if (i >= order.GetLength() || order[i] != '0')
            m_level.AddString(kLevels[i]);
    // Opens on 一级 when there is one. The index in the combo box is itself the level handed to
    // GzCashDeptTable, with 0 for 全体.
    m_level.SetCurSel(m_level.GetCount() > 1 ? 1 : 0);
    m_nLevel = m_level.GetCurSel();
    // Setting the selection from code sends no CBN_SELCHANGE, so the first fill has to be called
    // here.
    Fill();
    return TRUE;
}

BOOL CGzCashDeptPage::FillDeptList(int level, LONG mask)
{
    m_nLevel = level;
    m_lMask = mask;
    return Fill();
}

BOOL CGzCashDeptPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_GZ_CASH_LEVEL && HIWORD(wParam) == CBN_SELCHANGE) {
        // Only the level changes; the mask goes back in as it is, including the -1 of a month that
        // could not be read.
        FillDeptList(m_level.GetCurSel(), m_lMask);
        return TRUE;
    }
    return CGzCashPage::OnCommand(wParam, lParam);
}

BOOL CGzCashPersonPage::OnInitDialog()
{
    CGzCashPage::OnInitDialog();
    m_dept.SubclassDlgItem(IDC_GZ_CASH_DEPT, this);
    const _GzAccountInfo* a = GetCurrentWageSet();
    // The first entry carries the wage set's name and the data 0, which GzCashPersonTable takes as
    // every person. It matches the initial m_lDeptId, so the first fill needs no lookup.
    m_dept.SetItemData(m_dept.AddString(a ? a->sName : ""), 0);
    // One entry alone is the wage set just added, meaning no department followed it.
    if (!FillDeptCombo(&m_dept) || m_dept.GetCount() < 2)
        return TRUE;  // no departments: the page stays empty
    m_dept.SetCurSel(0);
    Fill();
    return TRUE;
}

BOOL CGzCashPersonPage::FillPersonList(LONG deptId, LONG mask)
{
    m_lDeptId = deptId;
    m_lMask = mask;
    return Fill();
}

BOOL CGzCashPersonPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_GZ_CASH_DEPT && HIWORD(wParam) == CBN_SELCHANGE) {
        const int at = m_dept.GetCurSel();
        // The department's id is kept as item data, because the index says nothing about it.
        // Without a selection the page falls back to the whole wage set.
        FillPersonList(at < 0 ? 0 : static_cast<LONG>(m_dept.GetItemData(at)), m_lMask);
        return TRUE;
    }
    return CGzCashPage::OnCommand(wParam, lParam);
}

BOOL CGzCashSlipPage::OnInitDialog()
{
    CGzCashPage::OnInitDialog();
    Fill();
    return TRUE;
}

// The form has nothing to choose, so a new mask is its only input.
BOOL CGzCashSlipPage::FillSlip(LONG mask)
{
    m_lMask = mask;
    return Fill();
}

// ---- the window ----------------------------------------------------------------------

CGzCashListDlg::CGzCashListDlg(CWnd* pParent) : CGzDialog(IDD_GZ_CASHLIST, pParent) { EnsureTemplates(); }

// The window owns the page objects. Their own windows are already destroyed during WM_DESTROY;
// here only the objects go, and the reference in the loop lets the null reach the array.
CGzCashListDlg::~CGzCashListDlg()
{
    for (CGzCashPage*& p : m_pages) {
        delete p;
        p = nullptr;
    }
}

void CGzCashListDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_CASH_TAB, m_tab);
}

BOOL CGzCashListDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    if (m_menu.LoadMenu(IDR_GZ_CASHLIST))
        SetMenu(&m_menu);
    CreateGzToolBar(m_toolBar, kGzCashToolBar, 8, IDB_GZ_CASHLIST, this, 5, 0);
    m_pTab = &m_tab;
    // The index in m_pages is also the tab's index, and Refresh addresses the pages by it, so the
    // pages, their template ids and their captions must stay in the same order.
    m_pages[0] = new CGzCashDeptPage(&m_tab);
    m_pages[1] = new CGzCashPersonPage(&m_tab);
    m_pages[2] = new CGzCashSlipPage(&m_tab);
    const UINT ids[] = {IDD_GZ_CASHDEPT, IDD_GZ_CASHPERSON, IDD_GZ_CASHSLIP};
    const char* captions[] = {"部门分钱清单", "人员分钱清单", "工资发放取款单"};
    for (int i = 0; i < 3; ++i) {
        // Creating a page runs its OnInitDialog, which also fills it, so all three tables are read
        // when the window opens, not when a tab is first chosen.
        m_pages[i]->Create(ids[i], &m_tab);
        TCITEM item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(captions[i]);
        // The pointer is converted to CGzDialog before it becomes a number, so code reading the
        // item must cast it back to CGzDialog and to nothing else.
        item.lParam = reinterpret_cast<LPARAM>(static_cast<CGzDialog*>(m_pages[i]));
        m_tab.InsertItem(i, &item);
        CRect rc;
        m_pages[i]->GetWindowRect(&rc);
        m_pages[i]->SetWindowPos(nullptr, 10, 23, rc.Width(), rc.Height(), SWP_NOZORDER);
    }
    ShowPage(0);
    return TRUE;
}

void CGzCashListDlg::ShowPage(int nTab)
{
    for (int i = 0; i < 3; ++i) {
        m_pages[i]->ShowWindow(i == nTab ? SW_SHOW : SW_HIDE);
        // The hidden pages are disabled as well, so they take no keyboard or mouse input.
        m_pages[i]->EnableWindow(i == nTab);
    }
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so this does not lead back here through OnNotify.
    if (m_tab.GetCurSel() != nTab)
        m_tab.SetCurSel(nTab);
}

// The messages are sent, not posted, so all three pages, hidden ones too, have been filled again
// when this returns. A remainder message box of one page holds up the pages after it.
void CGzCashListDlg::Refresh(LONG mask)
{
    m_pages[0]->SendMessage(WM_GZ_CASH_DEPT, static_cast<WPARAM>(mask), 0);
    m_pages[2]->SendMessage(WM_GZ_CASH_SLIP, static_cast<WPARAM>(mask), 0);
    m_pages[1]->SendMessage(WM_GZ_CASH_PERSON, static_cast<WPARAM>(mask), 0);
}

BOOL CGzCashListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The button, the menu entry and the tool bar entry share this id, so one branch serves all
    // three. The result of DoModal is not needed, since the dialog refreshes the pages itself on
    // OK.
    if (LOWORD(wParam) == IDC_GZ_CASH_DENOMINATIONS) {
        CGzDenominationDlg dlg(this);
        dlg.DoModal();
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

BOOL CGzCashListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_GZ_CASH_TAB && h->code == TCN_SELCHANGE) {
        ShowPage(m_tab.GetCurSel());
        *pResult = 0;
        return TRUE;
    }
    return CGzDialog::OnNotify(wParam, lParam, pResult);
}

LRESULT CGzCashListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The close posted by a page on Enter or Escape arrives here too; a modal dialog must end
    // through EndDialog.
    if (message == WM_CLOSE) {
        EndDialog(IDCANCEL);
        return 0;
    }
    // A parent gets WM_DESTROY while its children still exist, so the pages can be taken down in
    // order here. A page that was not created has no handle and is passed over.
    if (message == WM_DESTROY)
        for (CGzCashPage* page : m_pages)
            if (page && page->GetSafeHwnd())
                page->DestroyWindow();
    return CGzDialog::WindowProc(message, wParam, lParam);
}

// ---- denominations ---------------------------------------------------------------------

BOOL GzStoreCashMask(LONG mask)
{
    // The name of the selected database is kept so that it can be selected again whether or not
    // the update works; the payroll queries depend on that selection.
    const CString before = g_pGzDB->GetCurrentDBName();
    g_pGzDB->SelectDB(g_lpszSetDBId);
    BOOL stored = FALSE;
    {
        // The inner block ends the lock's life before the database is switched back.
        CGzWriteLock lock("GzAccount");
        if (lock.Held()) {
            CString where, set;
            where.Format("lId=%ld", static_cast<long>(g_lWageSetId));
            set.Format("lSelectMoney=%ld", static_cast<long>(mask));
            // GzEdit reports success with 0. Without the lock this line is not reached, and stored
            // stays FALSE.
            stored = g_pGzDB->GzEdit("GzAccount", where, set) == 0;
        }
    }
    g_pGzDB->SelectDB(before.GetString());
    // The wage set held in memory still has the old mask, and GzMonthCashMask takes an open
    // month's mask from it. A pointer obtained earlier from GetCurrentWageSet should not be used
    // after this call.
    if (stored)
        FreeCurrentWageSet();
    return stored;
}

CGzDenominationDlg::CGzDenominationDlg(CGzCashListDlg* pWindow)
    : CGzDialog(IDD_GZ_DENOMINATION, pWindow), m_pWindow(pWindow)
{
    EnsureTemplates();
}

BOOL CGzDenominationDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    SetDlgItemText(IDC_GZ_DENOM_MONTH, MonthName(g_nMonth));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GZ_DENOM_MONTH), FALSE);
    const _GzAccountInfo* a = GetCurrentWageSet();
    BOOL round = FALSE;
    LONG unit = 0;
    if (a) {
        m_bPast = GzMonthBeforeOperating(*a, g_nYear, g_nMonth);
        round = a->bKoul;
        unit = a->lKouVal;
        LONG mask = 0;
        // An open month takes the wage set's own mask; a past month takes the one kept with the
        // month, the same choice GzMonthCashMask makes for the pages.
        if (!m_bPast)
            m_lMask = a->lSelectMoney;
        else if (GzMonthCashMask(mask))
            m_lMask = mask;
    }
    const auto& all = GzDenominations();
    for (size_t o = 0; o < all.size(); ++o)
        CheckDlgButton(all[o].nCheckId, GzDenominationUsed(m_lMask, static_cast<int>(o)) ? BST_CHECKED : BST_UNCHECKED);
    // The rounding unit takes away the denominations below it; without
    // rounding the current setting leaves 壹元, 壹角 and 壹分 alone.
    if (!m_bPast) {
        // When the set rounds but its stored code has no row, the yuan row is used. Without
        // rounding, from is -1 and the loop below goes by its fixed positions.
        const GzRoundUnit* rounding = GzRoundUnitOf(unit);
        const int from = round ? (rounding ? rounding->nFirstDenominationOff : kGzRoundUnits[2].nFirstDenominationOff)
                               : -1;
        for (size_t o = 0; o < all.size(); ++o) {
            const bool off = from >= 0 ? static_cast<int>(o) >= from : (o == 6 || o == 9 || o == 12);
            // Disabling a box does not clear it: OnOK still reads its check, so a denomination
            // already selected stays in the mask.
            if (off)
                ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(all[o].nCheckId)), FALSE);
        }
    }
    return TRUE;
}

void CGzDenominationDlg::OnOK()
{
    if (!m_bPast) {
        // The mask is built anew from all thirteen boxes, with order o in bit 12 - o: 壹佰元 and 壹元
        // alone give 4096 + 64 = 4160.
        LONG mask = 0;
        const auto& all = GzDenominations();
        for (size_t o = 0; o < all.size(); ++o)
            if (IsDlgButtonChecked(all[o].nCheckId) == BST_CHECKED)
                mask |= 1L << (12 - o);
        if (!GzStoreCashMask(mask))
            return;  // the old setting stays; the dialog stays open
        // Taken over only after the store has worked, so the pages are not refreshed with a mask
        // the database does not hold.
        m_lMask = mask;
    }
    // In a past month the mask read at the start goes out unchanged. The pages are refreshed
    // before the dialog ends, so their message boxes appear while it is still open.
    if (m_pWindow)
        m_pWindow->Refresh(m_lMask);
    EndDialog(IDOK);
}
