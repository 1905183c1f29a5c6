// The voucher-making dialog.
#include "AssetsMakeVoucherDlg.h"
#include "AssetsVoucherQueryDlg.h"

#include <iterator>

#include "AssetsApp.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PickFunctions.h"
#include "SheetControl.h"
#include "SheetView.h"
#include "UiResource.h"

using namespace assets;

namespace {

// ShowGroup and EnableFor switch these buttons by command id, so the order here affects only the
// layout.
CToolBarInfo kBar[] = {{318, ID_MV_MAKE}, {309, ID_MV_SAVE}, {0, 0}, {310, ID_MV_FIRST}, {311, ID_MV_PREV}, {312, ID_MV_NEXT}, {313, ID_MV_LAST}, {300, ID_MV_HELP}, {301, ID_MV_EXIT}};
// The commands that act on the current group. EnableFor turns all six on for the lines tab and off
// for the selection, and ShowGroup then narrows the four moves by position.
const UINT kGroupCommands[] = {ID_MV_MAKE, ID_MV_SAVE, ID_MV_FIRST, ID_MV_PREV, ID_MV_NEXT, ID_MV_LAST};
const UINT kChooseButtons[] = {IDC_MV_ALL, IDC_MV_NONE, IDC_MV_MERGE};

// The mark is state as well as display: ReadChoose counts a row as chosen only when its cell
// equals this text exactly, so every writer of the column must use this constant.
constexpr char kChosen[] = "√";

// The template is built in memory and added once per process; the function-local static keeps a
// second dialog from adding it again.
void RegisterTemplate()
{
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_ASSETS_MAKEVOUCHER;
        d.dwStyle |= DS_CENTER;
        d.cx = 420, d.cy = 270;
        d.lpszCaption = "批量制单";
        // Both sheets take the same rectangle and only the selection starts visible; EnableFor
        // shows one and hides the other.
        d.items = {
            DlgControl("", IDC_MV_TABS, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, 6, 36, 408, 208),
            DlgControl("", IDC_MV_CHOOSE, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 9, 56, 402, 184),
            DlgControl("", IDC_MV_LINES, SHEET_CLSID_TABLE, WS_TABSTOP, 9, 56, 402, 184),
            DlgCheckBox("按类别合并", IDC_MV_MERGE, 10, 250, 70, 12, WS_TABSTOP),
            DlgPushButton("全选", IDC_MV_ALL, 290, 248, 56, 16, WS_TABSTOP),
            DlgPushButton("全消", IDC_MV_NONE, 354, 248, 56, 16, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

struct CHead
{
    const char* title;
    // Head multiplies this by 256 for SetColWidth, so 14 is passed as 3584.
    int width;
};
// Position is the contract: entry 0 becomes sheet column 1. The mark is addressed as column 5 and
// the merge key as column 6 in the fill, read, click and edit methods, so a reordering must change
// those numbers too.
const CHead kChooseCols[] = {{"编号", 6}, {"业务日期", 14}, {"业务类型", 16}, {"发生额", 14}, {"制单", 6}, {"合并", 8}};
// Same numbering as above; here column 6 is the account, which ReadLines, the edit filter and the
// click handler address by number.
const CHead kLineCols[] = {{"编号", 6}, {"业务日期", 14}, {"业务类型", 16}, {"方向", 6}, {"发生额", 14}, {"科目", 14}};

// Sets one column more than there are titles and hides it. With six titles, column 7 is the hidden
// one, where the fill methods put the row's tieId or lineId.
template <size_t N>
void Head(CVCF1& s, const CHead (&cols)[N])
{
    s.SetMaxCol(static_cast<LONG>(N + 1));
    for (size_t c = 0; c < N; ++c) {
        s.SetColText(static_cast<LONG>(c + 1), cols[c].title);
        s.SetColWidth(static_cast<LONG>(c + 1), cols[c].width * 256);
    }
    s.SetColHidden(static_cast<LONG>(N + 1), TRUE);
}

CString Number(size_t i)
{
    CString s;
    s.Format("%d", static_cast<int>(i + 1));
    return s;
}

// For display only: amounts are never read back from a sheet, so the two decimals lose nothing in
// m_rows or m_groupLines.
CString Amount(double v)
{
    CString s;
    s.Format("%.2f", v);
    return s;
}

}  // namespace

BEGIN_EVENTSINK_MAP(CAssetsMakeVoucherDlg, CMxQueryDialog)
ON_EVENT(CAssetsMakeVoucherDlg, IDC_MV_CHOOSE, kSheetEvClick, OnChooseClick, VTS_I4 VTS_I4)
ON_EVENT(CAssetsMakeVoucherDlg, IDC_MV_CHOOSE, kSheetEvStartEdit, OnChooseStartEdit, VTS_PBSTR VTS_PI2)
ON_EVENT(CAssetsMakeVoucherDlg, IDC_MV_CHOOSE, kSheetEvEndEdit, OnChooseEndEdit, VTS_PBSTR VTS_PI2)
ON_EVENT(CAssetsMakeVoucherDlg, IDC_MV_LINES, kSheetEvClick, OnLinesClick, VTS_I4 VTS_I4)
ON_EVENT(CAssetsMakeVoucherDlg, IDC_MV_LINES, kSheetEvStartEdit, OnLinesStartEdit, VTS_PBSTR VTS_PI2)
ON_EVENT(CAssetsMakeVoucherDlg, IDC_MV_CHOOSE, kSheetEvMouseMove, OnChooseMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
ON_EVENT(CAssetsMakeVoucherDlg, IDC_MV_LINES, kSheetEvMouseMove, OnLinesMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

void CAssetsMakeVoucherDlg::OnChooseMouseMove(SHORT, SHORT, LONG x, LONG y) { AssetsSheetPointerMoved(m_choose, x, y); }
void CAssetsMakeVoucherDlg::OnLinesMouseMove(SHORT, SHORT, LONG x, LONG y) { AssetsSheetPointerMoved(m_lines, x, y); }

// The base class is built first with no more than the template's number; the template itself has
// to be registered before the window is created, not before this constructor.
CAssetsMakeVoucherDlg::CAssetsMakeVoucherDlg(CWnd* pParent)
    : CMxQueryDialog(IDD_ASSETS_MAKEVOUCHER, pParent), CProcess(this)
{
    RegisterTemplate();
    SheetRegisterControlWindows();
}

void CAssetsMakeVoucherDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MV_TABS, m_tabs);
    DDX_Control(pDX, IDC_MV_CHOOSE, m_choose);
    DDX_Control(pDX, IDC_MV_LINES, m_lines);
}

BOOL CAssetsMakeVoucherDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the tab control and both sheets, so nothing
    // below may move above it.
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kBar, static_cast<int>(std::size(kBar)));
    m_tabs.InsertItem(0, " 制单选择 ");
    m_tabs.InsertItem(1, " 制单设置 ");
    Head(m_choose, kChooseCols);
    Head(m_lines, kLineCols);
    m_tabs.SetCurSel(0);
    // SetCurSel sends no TCN_SELCHANGE, so the first page has to be filled by hand.
    ShowTab(0);
    return TRUE;
}

// Tab 0 is the selection, tab 1 the lines. It only switches controls and loads no data; ShowTab
// does that afterwards.
void CAssetsMakeVoucherDlg::EnableFor(int tab)
{
    for (UINT id : kGroupCommands)
        if (m_pToolBar)
            m_pToolBar->EnableButton(id, tab == 1);
    for (UINT id : kChooseButtons)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(tab == 0);
    m_choose.ShowWindow(tab == 0 ? SW_SHOW : SW_HIDE);
    m_lines.ShowWindow(tab == 1 ? SW_SHOW : SW_HIDE);
}

void CAssetsMakeVoucherDlg::FillChoose()
{
    // Going down to one row and blanking it by hand keeps the text of a longer earlier list from
    // showing through.
    m_choose.SetMaxRow(1);
    for (LONG c = 1; c <= 7; ++c)
        m_choose.SetTextRC(1, c, "");
    // The sheet keeps at least one row, so an empty list is shown by hiding that row.
    m_choose.SetRowHidden(1, m_rows.empty());
    if (!m_rows.empty())
        m_choose.SetMaxRow(static_cast<LONG>(m_rows.size()));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const CMakeRow& r = m_rows[i];
        const LONG row = static_cast<LONG>(i + 1);
        CString tie;
        tie.Format("%d", static_cast<int>(r.tieId));
        m_choose.SetTextRC(row, 1, Number(i));
        m_choose.SetTextRC(row, 2, r.date);
        m_choose.SetTextRC(row, 3, r.digest);
        m_choose.SetTextRC(row, 4, Amount(r.amount));
        m_choose.SetTextRC(row, 5, r.chosen ? kChosen : "");
        m_choose.SetTextRC(row, 6, r.key);
        m_choose.SetTextRC(row, 7, tie);
    }
}

// Until this runs, marks clicked and keys typed exist only in the sheet. Rows are paired by
// position (sheet row 3 is m_rows[2]), so the sheet must not be reordered, and whatever changes
// m_rows and refills the sheet has to call this first or the user's entries are lost.
void CAssetsMakeVoucherDlg::ReadChoose()
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const LONG row = static_cast<LONG>(i + 1);
        m_rows[i].chosen = m_choose.GetTextRC(row, 5) == kChosen;
        m_rows[i].key = m_choose.GetTextRC(row, 6);
    }
}

// Only the account comes back, since it is the one column that can be edited. The pairing is by
// position, so this must run before m_groupLines is replaced.
void CAssetsMakeVoucherDlg::ReadLines()
{
    for (size_t i = 0; i < m_groupLines.size(); ++i)
        m_groupLines[i].code = m_lines.GetTextRC(static_cast<LONG>(i + 1), 6);
}

void CAssetsMakeVoucherDlg::OnSelectAll()
{
    // Brings typed merge keys into m_rows before FillChoose writes the whole sheet again.
    ReadChoose();
    m_bMerge = FALSE;
    CheckDlgButton(IDC_MV_MERGE, BST_UNCHECKED);
    assets::ChooseAll(m_rows);
    FillChoose();
}

void CAssetsMakeVoucherDlg::OnSelectNone()
{
    ReadChoose();
    m_bMerge = FALSE;
    CheckDlgButton(IDC_MV_MERGE, BST_UNCHECKED);
    assets::ChooseNone(m_rows);
    FillChoose();
}

void CAssetsMakeVoucherDlg::OnMergeByKind()
{
    ReadChoose();
    // The state is kept in m_bMerge and the box is set from it, so both have to change together;
    // the other two buttons and a reload clear both.
    m_bMerge = !m_bMerge;
    CheckDlgButton(IDC_MV_MERGE, m_bMerge ? BST_CHECKED : BST_UNCHECKED);
    assets::MergeByKind(m_rows, m_bMerge != FALSE);
    FillChoose();
}

bool CAssetsMakeVoucherDlg::BuildGroups()
{
    ReadChoose();
    // The qualifier is needed: inside the class the plain name means this method, which hides the
    // free function.
    m_groups = assets::BuildGroups(m_rows);
    m_nGroup = 0;
    return !m_groups.empty();
}

// The lines tab restarts at the first group and relies on m_groups having been built when the
// selection was left. The selection tab is read from the database again, so earlier marks and keys
// are dropped and vouchers made meanwhile no longer appear.
void CAssetsMakeVoucherDlg::ShowTab(int i)
{
    EnableFor(i);
    if (i == 1) {
        m_nGroup = 0;
        ShowGroup();
        return;
    }
    m_bMerge = FALSE;
    CheckDlgButton(IDC_MV_MERGE, BST_UNCHECKED);
    if (!assets::LoadMakeRows(g_tmLogonTime.wMonth, m_rows)) {
        m_rows.clear();
        ::MessageBox(m_hWnd, "数据库读取错误！", kMakeCaption, MB_OK | MB_ICONWARNING);
    }
    FillChoose();
}

void CAssetsMakeVoucherDlg::ShowGroup()
{
    // Reached when the last group has been made. ShowTab(0) does not call back here, so the two
    // methods cannot loop.
    if (m_groups.empty()) {
        m_tabs.SetCurSel(0);
        ShowTab(0);
        return;
    }
    // Needed after a made group is erased: with three groups and index 2 made, two remain and the
    // index drops to 1.
    if (m_nGroup >= m_groups.size())
        m_nGroup = m_groups.size() - 1;
    // A failed read leaves no lines, and SaveAccounts then has nothing to store and reports
    // success.
    if (!assets::LoadGroupLines(m_groups[m_nGroup], g_tmLogonTime.wMonth, m_groupLines))
        m_groupLines.clear();
    m_lines.SetMaxRow(1);
    for (LONG c = 1; c <= 7; ++c)
        m_lines.SetTextRC(1, c, "");
    m_lines.SetMaxRow(m_groupLines.empty() ? 1 : static_cast<LONG>(m_groupLines.size()));
    for (size_t k = 0; k < m_groupLines.size(); ++k) {
        const CMakeLine& l = m_groupLines[k];
        const LONG row = static_cast<LONG>(k + 1);
        CString id;
        id.Format("%d", static_cast<int>(l.lineId));
        m_lines.SetTextRC(row, 1, Number(k));
        m_lines.SetTextRC(row, 2, l.date);
        m_lines.SetTextRC(row, 3, l.digest);
        m_lines.SetTextRC(row, 4, l.debit ? "借" : "贷");
        m_lines.SetTextRC(row, 5, Amount(l.amount));
        m_lines.SetTextRC(row, 6, l.code);
        m_lines.SetTextRC(row, 7, id);
    }
    if (m_pToolBar) {
        // With a single group both are true and all four moves are off. Each button is set either
        // way on every call, so no earlier state lingers.
        const bool first = m_nGroup == 0, last = m_nGroup + 1 == m_groups.size();
        m_pToolBar->EnableButton(ID_MV_FIRST, !first);
        m_pToolBar->EnableButton(ID_MV_PREV, !first);
        m_pToolBar->EnableButton(ID_MV_NEXT, !last);
        m_pToolBar->EnableButton(ID_MV_LAST, !last);
    }
}

bool CAssetsMakeVoucherDlg::SaveAccounts()
{
    // True also means there was nothing to save: the selection tab is showing or the group has no
    // lines.
    if (m_tabs.GetCurSel() != 1 || m_groupLines.empty())
        return true;
    ReadLines();
    int bad = -1;
    CString error;
    if (assets::SaveLineAccounts(m_groupLines, bad, error))
        return true;
    ::MessageBox(m_hWnd, error, kMakeCaption, MB_OK | MB_ICONINFORMATION);
    // The bad row counts from 0 and sheet rows from 1, so 2 activates row 3; -1 means the failure
    // belongs to no row.
    if (bad >= 0)
        m_lines.SetActiveCell(bad + 1, 6);
    return false;
}

void CAssetsMakeVoucherDlg::OnMakeVoucher()
{
    if (m_groups.empty() || m_tabs.GetCurSel() != 1)
        return;
    // The accounts are taken as they stand in the sheet, so a code typed but not yet saved counts.
    ReadLines();
    int bad = -1;
    CString error;
    const int made = assets::MakeGroupVoucher(this, m_groups[m_nGroup], g_tmLogonTime.wMonth, m_groupLines, bad, error);
    if (made < 0) {
        ::MessageBox(m_hWnd, error, kMakeCaption, MB_OK | MB_ICONINFORMATION);
        if (bad >= 0)
            m_lines.SetActiveCell(bad + 1, 6);
        return;
    }
    // The entry window ended without a voucher, so the group stays in the list and can be tried
    // again.
    if (made == 0)
        return;
    // A made group leaves the list; the next one (at most the last) shows.
    m_groups.erase(m_groups.begin() + static_cast<std::ptrdiff_t>(m_nGroup));
    ShowGroup();
}

// The result of the save is not looked at: a refusal is shown, but the dialog closes all the same.
// OnCancel comes here too.
void CAssetsMakeVoucherDlg::OnExit()
{
    SaveAccounts();
    EndDialog(IDOK);
}

void CAssetsMakeVoucherDlg::OnChooseClick(LONG row, LONG col)
{
    // Row 0 and below are not data rows, and the upper bound also excludes the blank row kept for
    // an empty list.
    if (col != 5 || row < 1 || row > static_cast<LONG>(m_rows.size()))
        return;
    m_choose.SetTextRC(row, 5, m_choose.GetTextRC(row, 5).IsEmpty() ? kChosen : "");
}

void CAssetsMakeVoucherDlg::OnChooseStartEdit(BSTR*, SHORT* pCancel)
{
    // The event carries no position, so the active cell tells which column is being edited; a
    // nonzero cancel value stops the edit.
    LONG row = 0, col = 0;
    m_choose.GetActiveCell(&row, &col);
    if (col != 6 && pCancel)
        *pCancel = 1;
}

void CAssetsMakeVoucherDlg::OnChooseEndEdit(BSTR* pText, SHORT*)
{
    if (!pText)
        return;
    const CString kept = FilterMergeKey(*pText ? static_cast<const char*>(*pText) : "");
    // The string is passed in and out: the old one is freed and a newly allocated one takes its
    // place for the caller. Freeing a null string is harmless.
    SysFreeString(*pText);
    *pText = SysAllocString(kept.GetString());
}

void CAssetsMakeVoucherDlg::OnLinesStartEdit(BSTR*, SHORT* pCancel)
{
    LONG row = 0, col = 0;
    m_lines.GetActiveCell(&row, &col);
    if (col != 6 && pCancel)
        *pCancel = 1;
}

void CAssetsMakeVoucherDlg::OnLinesClick(LONG row, LONG col)
{
    if (col != 6 || row < 1 || row > static_cast<LONG>(m_groupLines.size()))
        return;
    const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
    const CString picked = ObjectReferenceDlg(g_pDB->GetSpecSQLDB(g_lpszMqZwDBName), g_pDB->GetSpecSQLDB(g_lpszMqZwSetName),
                                              acc ? acc->lId : 0);
    // The cell is written only if something was picked and a non-empty code was found for it;
    // otherwise the old account stays. The code reaches m_groupLines and the database only at the
    // next save or make.
    CString code;
    if (!picked.IsEmpty() && CGetData::GetCode_Include(picked, code) && !code.IsEmpty())
        m_lines.SetTextRC(row, 6, code);
}

BOOL CAssetsMakeVoucherDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    switch (id) {
    case IDC_MV_ALL:
        OnSelectAll();
        return TRUE;
    case IDC_MV_NONE:
        OnSelectNone();
        return TRUE;
    case IDC_MV_MERGE:
        OnMergeByKind();
        return TRUE;
    case ID_MV_MAKE:
        OnMakeVoucher();
        return TRUE;
    case ID_MV_SAVE:
        SaveAccounts();
        return TRUE;
    case ID_MV_FIRST:
    case ID_MV_PREV:
    case ID_MV_NEXT:
    case ID_MV_LAST:
        // The accounts are saved first; a refusal is said, the move made.
        if (m_groups.empty())
            return TRUE;
        // Has to come before the index changes, because ReadLines pairs the sheet with the lines
        // of the group still shown. ShowGroup then loads the new group, so a code that was refused
        // is not kept.
        SaveAccounts();
        if (id == ID_MV_FIRST)
            m_nGroup = 0;
        else if (id == ID_MV_PREV && m_nGroup > 0)
            --m_nGroup;
        else if (id == ID_MV_NEXT && m_nGroup + 1 < m_groups.size())
            ++m_nGroup;
        else if (id == ID_MV_LAST)
            m_nGroup = m_groups.size() - 1;
        ShowGroup();
        return TRUE;
    case ID_MV_HELP:
        OpenHelpFile(this, IDD_ASSETS_MAKEVOUCHER);
        return TRUE;
    case ID_MV_EXIT:
        OnExit();
        return TRUE;
    default:
        return CMxQueryDialog::OnCommand(wParam, lParam);
    }
}

// During TCN_SELCHANGING GetCurSel still gives the old tab and a TRUE result blocks the change; at
// TCN_SELCHANGE it gives the new one. Building the groups in the first step is what lets
// ShowTab(1) find them in the second.
BOOL CAssetsMakeVoucherDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_MV_TABS) {
        if (h->code == TCN_SELCHANGING) {
            // Leaving the selection needs a group.
            *pResult = m_tabs.GetCurSel() == 0 && !BuildGroups() ? TRUE : FALSE;
            return TRUE;
        }
        if (h->code == TCN_SELCHANGE) {
            ShowTab(m_tabs.GetCurSel());
            return TRUE;
        }
    }
    (void)wParam;
    return CMxQueryDialog::OnNotify(wParam, lParam, pResult);
}
