// The two tabbed windows of the reconciliation over one sheet: the status
// query (查询银行勾对情况, 820) and the long-outstanding audit (长期未达帐审计,
// 900). One frame (tabs, filter, export, print) with a row of differences:
// the sheets of each side, the rows read, the total row, the print layouts.
#include <cstring>
#include <utility>
#include <vector>

#include "BaseCommands.h"
#include "BitmapTabCtrl.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "CashierBookWindows.h"
#include "CashierTemplates.h"
#include "CashierWindows.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ReconWindows.h"
#include "SheetConventions.h"
#include "SheetControl.h"
#include "UiResource.h"

using namespace mx::cashier;

namespace {

using S = CBankCheckClearDlg;
using A = CBankNotExpressDlg;
using B = CBankTabbedDlg;

// The status query's and the audit's tool bar.
const CToolBarInfo kToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {322, ID_MXCMD_FILTER},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
// One format serves both rows below and must be built before them. What is printed does not hang
// on it: each tab names its own layout in the tables of sides.
const CBookFormat kFormat = ReconFormat(41);
const CBookRow kStatusRow =
    ReconBookRow("查询银行勾对情况", S::IDD, ERight::BankReconciliation, kToolBar, B::IDC_SHEET, B::IDC_FRAME, 9, kFormat);
const CBookRow kAuditRow =
    ReconBookRow("长期未达帐审计", A::IDD, ERight::LongOutstandingAudit, kToolBar, B::IDC_SHEET, B::IDC_FRAME, 9, kFormat);

const CReconColumn kStatusBank[] = {
    {"日期", 15, ECell::Date},
    {"结算\n方式", 10, ECell::Settle},
    {"票号", 10, ECell::Note},
    {"借方金额", 26, ECell::Debit},
    {"贷方金额", 26, ECell::Credit},
    {"两清\n标志", 10, ECell::MarkAny},
};
// The note's date in second place pushes the amounts one column to the right of the bank's sheet:
// debit is column 5 here and 4 there. Code for both tabs therefore asks the sheet for a column and
// does not write its number.
const CReconColumn kStatusEnter[] = {
    {"凭证日期", 15, ECell::Date},
    {"票据日期", 15, ECell::NoteDate},
    {"结算\n方式", 10, ECell::Settle},
    {"票号", 10, ECell::Note},
    {"借方金额", 26, ECell::Debit},
    {"贷方金额", 26, ECell::Credit},
    {"两清\n标志", 10, ECell::MarkAny},
    {"凭证号数", 10, ECell::Voucher},
    {"摘要", 36, ECell::Digest},
};
// The audit lists lines of several accounts, so the account comes first, and an amount stands in
// one column beside its direction instead of in a debit and a credit column.
const CReconColumn kAuditBank[] = {
    {"科目编码", 30, ECell::Account},
    {"日期", 15, ECell::Date},
    {"结算\n方式", 10, ECell::Settle},
    {"票号", 10, ECell::Note},
    {"借/贷", 8, ECell::Direction},
    {"余额", 26, ECell::Amount},
};
const CReconColumn kAuditEnter[] = {
    {"科目编码", 30, ECell::Account},
    {"凭证日期", 15, ECell::Date},
    {"票据日期", 15, ECell::NoteDate},
    {"结算\n方式", 10, ECell::Settle},
    {"票号", 10, ECell::Note},
    {"借/贷", 10, ECell::Direction},
    {"金额", 26, ECell::Amount},
    {"凭证号", 12, ECell::Voucher},
    {"摘要", 36, ECell::Digest},
};
const CReconSheet kStatusBankSheet(kStatusBank, EFilterMoney::DebitCredit);
const CReconSheet kStatusEnterSheet(kStatusEnter, EFilterMoney::DebitCredit);
// The filter must be told how a sheet shows money. The audit's two sheets have a direction and one
// amount, so they take another mode than the status sheets.
const CReconSheet kAuditBankSheet(kAuditBank, EFilterMoney::DirectionAndAmount);
const CReconSheet kAuditEnterSheet(kAuditEnter, EFilterMoney::DirectionAndAmount);

// What a tab shows of one side: its sheet, the read of its rows, the print's
// layout, number columns and alignments (0-based, print side); a window's
// two tabs.
struct CTabSide
{
    EReconSide eSide;
    const CReconSheet* pSheet;
    bool (*pfnRead)(const CString& where, std::vector<CReconRow>& out);
    int nLayout;
    // One less than the sheet's own column number: the status query's bank tab has debit in column
    // 4 and lists it as 3.
    std::vector<int> printNumbers;
    std::vector<std::pair<int, int>> printAligns;
};
using CTabSides = CTabSide[2];

// The layout, the number columns and the alignments all follow the column tables above. Moving a
// column there means changing its indexes here, or the wrong column is printed as an amount.
const CTabSides kStatusSides = {
    {EReconSide::Bank, &kStatusBankSheet, &CReconStore::Bank, 41, {3, 4}, {{3, 2}, {4, 2}}},
    {EReconSide::Enter, &kStatusEnterSheet, &CReconStore::Enter, 42, {4, 5}, {{4, 2}, {5, 2}, {8, 0}}},
};
const CTabSides kAuditSides = {
    {EReconSide::Bank, &kAuditBankSheet, &CReconStore::Bank, 44, {5}, {{0, 0}, {5, 2}}},
    {EReconSide::Enter, &kAuditEnterSheet, &CReconStore::Enter, 45, {6}, {{0, 0}, {6, 2}, {8, 0}}},
};

// Looks at the side and not at the position, so the order of a table's two entries is free.
// Whatever is not the first entry's side answers the second.
const CTabSide& TabOf(const CTabSides& sides, EReconSide side) { return sides[0].eSide == side ? sides[0] : sides[1]; }

void RegisterTemplate(UINT nID, const char* caption)
{
    DLGTEMPLATEDATA d = WindowTemplate(nID, 420, 260, caption);
    d.items = {
        DlgLText("", B::IDC_HEAD1, 40, 62, 150, 10),
        DlgLText("", B::IDC_HEAD2, 200, 62, 180, 10),
    };
    // The sheet begins at 74, below the two head texts, and ends at 74 + 182 = 256, which leaves 4
    // of the window's 260 units.
    AddSheetInFrame(d, B::IDC_FRAME, B::IDC_SHEET, 4, 74, 412, 182);
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    RegisterTemplate(S::IDD, "查询银行勾对情况");
    RegisterTemplate(A::IDD, "长期未达帐审计");
}

}  // namespace

// ---- the frame ----

BEGIN_MESSAGE_MAP(CBankTabbedDlg, CBookWindow)
ON_COMMAND(CBankTabbedDlg::ID_BANKTAB, OnBankTab)
ON_COMMAND(ID_MXCMD_FILTER, OnMenuFilter)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CBankTabbedDlg, CBookWindow)
ON_EVENT(CBankTabbedDlg, CBankTabbedDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveSheet, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CBankTabbedDlg::CBankTabbedDlg(const CBookRow& row, UINT nJournalTab, CWnd* pParent)
    : CBookWindow(row, pParent), m_nJournalTab(nJournalTab)
{
    RegisterTemplates();
}

CBankTabbedDlg::~CBankTabbedDlg() { delete m_pTab; }

// The derived window supplies the sheet for a side and the frame supplies the side now shown. The
// frame's head, filter and loading all go through here, so they agree on one sheet.
const CReconSheet& CBankTabbedDlg::Sheet() const { return SheetOf(m_side); }

// The journal tab's command differs between the two windows.
void CBankTabbedDlg::OnBookInit()
{
    m_pTab = new CBitmapTabCtrl(this);
    m_pTab->Create(1, 10);
    CBmpTabItem bank{kTabHasPad, ID_BANKTAB, 75, 51, 1416, 0, {}};
    CBmpTabItem journal{kTabHasPad, m_nJournalTab, 175, 51, 1416, 0, {}};
    // Copies at most the field's size less one. The rest of the item was zeroed when it was
    // initialized, so the text stays terminated even if it fills the field.
    std::strncpy(bank.szText, "银行对帐单", sizeof bank.szText - 1);
    std::strncpy(journal.szText, "单位日记帐", sizeof journal.szText - 1);
    m_pTab->InsertItem(&bank);
    m_pTab->InsertItem(&journal);
    // Making the first tab active calls back into Switch(). The flag stops that call here, before
    // column 1's width has been kept and while no query has been loaded.
    m_bSwitching = true;
    m_pTab->SetActiveItem(ID_BANKTAB);
    m_bSwitching = false;
    // The head's widths are in units of column 1's width as it was at
    // opening: every switch puts that width back first.
    m_nCol1Width = m_vcf.GetColWidth(1);
    ReconHead(m_vcf, this, IDC_FRAME, Sheet());
}

BOOL CBankTabbedDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The journal tab's id is a member, which a static message map cannot name, so it is caught
    // before the map is searched. The second test keeps a window with id 0 from taking every
    // command whose low word is 0.
    if (LOWORD(wParam) == m_nJournalTab && m_nJournalTab) {
        OnJournalTab();
        return TRUE;
    }
    return CBookWindow::OnCommand(wParam, lParam);
}

void CBankTabbedDlg::RefreshDisplay()
{
    ShowCenterWindow();
    // Goes through Switch() and not straight to Load(), so that tab, heading and rows are set
    // together for the side last shown.
    Switch(m_side);
}

void CBankTabbedDlg::OnBankTab() { Switch(EReconSide::Bank); }
void CBankTabbedDlg::OnJournalTab() { Switch(EReconSide::Enter); }

// The tab bar tells its page of a tab made active, so the bar's own call
// comes back here once.
void CBankTabbedDlg::Switch(EReconSide side)
{
    // Without this test, SetActiveItem() below would lead back to this function through the tab's
    // command, and the rows would be loaded twice.
    if (m_bSwitching)
        return;
    m_bSwitching = true;
    // Must be set before Sheet() and Load(), which both go by m_side.
    m_side = side;
    if (m_pTab)
        m_pTab->SetActiveItem(side == EReconSide::Bank ? static_cast<UINT>(ID_BANKTAB) : m_nJournalTab);
    m_bSwitching = false;
    m_vcf.SetColWidth(1, m_nCol1Width);
    // The two sides have different columns, so the heading is laid out anew before rows are filled
    // under it.
    ReconHead(m_vcf, this, IDC_FRAME, Sheet());
    Load();
}

void CBankTabbedDlg::OnMenuFilter()
{
    CCashierResources resources;
    CBankCheckBillFilterDlg dlg(this);
    // Uses the cells kept by the last Load(), which can hold more than the rows: the status query
    // adds an entry for its total row.
    if (dlg.DoModal() == IDOK)
        ReconApplyFilter(m_vcf, Sheet(), m_cells, dlg.m_filter);
}

void CBankTabbedDlg::OnMenuOutput() { ExportVcfToFile(m_vcf, this); }
void CBankTabbedDlg::OnMouseMoveSheet(SHORT, SHORT, LONG x, LONG y) { HeadingDragFollowsPointer(x, y); }

// ---- the status query ----

CBankCheckClearDlg::CBankCheckClearDlg(CWnd* pParent) : CBankTabbedDlg(kStatusRow, ID_JOURNALTAB, pParent) {}
// The window owns its query dialog and keeps it between queries, since Load() and Print() read the
// account from it.
CBankCheckClearDlg::~CBankCheckClearDlg() { delete m_pChoice; }

const CReconSheet& CBankCheckClearDlg::SheetOf(EReconSide side) const
{
    return *TabOf(kStatusSides, side).pSheet;
}

BOOL CBankCheckClearDlg::OnCommandQuery()
{
    // 查询 reloads with the previous choice when this one is cancelled.
    return RunKeptDialog(m_pChoice) || GetSafeHwnd();
}

// The rows of the chosen kind with a total row under them.
void CBankCheckClearDlg::Load()
{
    m_rows.clear();
    if (m_pChoice) {
        const CString where = recon::Status(m_pChoice->m_lCodeId, m_pChoice->m_nShowKind);
        TabOf(kStatusSides, m_side).pfnRead(where, m_rows);
    }
    const CReconSheet& k = Sheet();
    ReconFill(m_vcf, k, m_rows);
    m_cells = ReconFilterCells(m_rows);
    // No rows, no total: the sheet stays as ReconFill() left it and m_cells stays empty.
    if (m_rows.empty())
        return;
    CFilterCells total;
    total.bHasDirection = false;
    // The condition picks which of the two sums is added to. The sums are made in integer
    // ten-thousandths and stay exact: 0.10 and 0.20 are 1000 + 2000 = 3000 units, which is 0.30.
    for (const CReconRow& r : m_rows)
        (r.bDebit ? total.debit : total.credit).int64 += r.mMoney.int64;
    // Keeps one entry in m_cells for each sheet row, the total included. With five rows the sixth
    // entry is the total's, matching t = 6 below.
    m_cells.push_back(total);
    const LONG t = static_cast<LONG>(m_rows.size()) + 1;
    m_vcf.SetMaxRow(t);
    // A filter used earlier may have hidden the row at this position, so it is shown explicitly.
    m_vcf.SetRowHidden(t, FALSE);
    m_vcf.SetTextRC(t, 1, "合计");
    m_vcf.SetNumberRC(t, k.Column(ECell::Debit), ReconAmount(total.debit));
    m_vcf.SetNumberRC(t, k.Column(ECell::Credit), ReconAmount(total.credit));
    m_vcf.SetSelection(t, 1, t, k.nCols);
    m_vcf.SetPattern(2, 0xFFC8C0, 0xFFFFFF);
    // Takes in everything from debit to credit, which works because the two columns are
    // neighbours, in this order, on both status sheets.
    m_vcf.SetSelection(1, k.Column(ECell::Debit), t, k.Column(ECell::Credit));
    m_vcf.SetNumberFormat("#,##0.00");
    m_vcf.SetActiveCell(1, 1);
}

int CBankCheckClearDlg::Print(int bPreview)
{
    const CTabSide& tab = TabOf(kStatusSides, m_side);
    CReconPrint how;
    how.nLayout = tab.nLayout;
    how.numberCols = tab.printNumbers;
    how.extras.colAligns = tab.printAligns;
    how.extras.headLefts = {{2, "科目：" + (m_pChoice ? m_pChoice->m_strAccount : CString())}};
    return ReconPrintSheet(m_vcf, how, bPreview, this);
}

// ---- the audit ----

BEGIN_MESSAGE_MAP(CBankNotExpressDlg, CBankTabbedDlg)
ON_COMMAND(ID_MXCMD_FIND, OnMenuFind)
END_MESSAGE_MAP()

CBankNotExpressDlg::CBankNotExpressDlg(CWnd* pParent) : CBankTabbedDlg(kAuditRow, ID_JOURNALTAB, pParent) {}
CBankNotExpressDlg::~CBankNotExpressDlg() { delete m_pCondDlg; }

const CReconSheet& CBankNotExpressDlg::SheetOf(EReconSide side) const
{
    return *TabOf(kAuditSides, side).pSheet;
}

BOOL CBankNotExpressDlg::OnCommandQuery()
{
    // Unlike the status query, a cancelled dialog answers as cancelled even when the window is
    // already open.
    return RunKeptDialog(m_pCondDlg);
}

void CBankNotExpressDlg::Load()
{
    m_rows.clear();
    CString head1, head2;
    if (m_pCondDlg) {
        const bool cut = !m_pCondDlg->m_strCutoff.IsEmpty();
        // An empty cutoff text is passed as a null pointer, so that the store can tell no cutoff
        // from the date value the dialog holds. The side picks the table for the tab shown.
        CReconStore::Audit(m_side, cut ? &m_pCondDlg->m_tmCutoff : nullptr, m_pCondDlg->m_nDays,
                           m_pCondDlg->m_tmCutoff, m_rows);
        head1.Format("截止日期:%s", m_pCondDlg->m_strCutoff.GetString());
        // The width of three pads short numbers on the left, so 30 days is written with one blank
        // more than 120.
        head2.Format("到截止日期未达天数超过%3d 天", static_cast<int>(m_pCondDlg->m_nDays));
    }
    // Also run without a query, when both texts are empty, so that no earlier head is left
    // standing. These are set on the controls directly and do not pass through data exchange.
    SetDlgItemText(IDC_HEAD1, head1);
    SetDlgItemText(IDC_HEAD2, head2);
    ReconFill(m_vcf, Sheet(), m_rows);
    m_cells = ReconFilterCells(m_rows);
}

void CBankNotExpressDlg::OnMenuFind()
{
    CCashierResources resources;
    CBankCheckBillFindDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // The result may span accounts, so lines are grouped by account, then by date; the id gives
    // lines of one day a fixed order.
    const CString where = dlg.m_strCondition + " ORDER BY lCodeId, dtDate, lId";
    TabOf(kAuditSides, m_side).pfnRead(where, m_rows);
    ReconFill(m_vcf, Sheet(), m_rows);
    // The filter works on m_cells, so the cells must be rebuilt whenever m_rows is replaced.
    m_cells = ReconFilterCells(m_rows);
}

int CBankNotExpressDlg::Print(int bPreview)
{
    const CTabSide& tab = TabOf(kAuditSides, m_side);
    CReconPrint how;
    how.nLayout = tab.nLayout;
    how.numberCols = tab.printNumbers;
    how.extras.nWordAlign = 1;
    how.extras.colAligns = tab.printAligns;
    CString days, cut;
    // Printing without a query still gives a complete heading, with 0 days and an empty cutoff
    // date.
    days.Format("到截止日期未达天数超过%3d天", m_pCondDlg ? static_cast<int>(m_pCondDlg->m_nDays) : 0);
    cut.Format("截止日期:%s", m_pCondDlg ? m_pCondDlg->m_strCutoff.GetString() : "");
    how.extras.headLefts = {{1, days}, {2, cut}};
    return ReconPrintSheet(m_vcf, how, bPreview, this);
}

namespace {

// As in the statement window, constructing these two objects at load time makes each window known
// under its own key.
const CCashierBookRegistrar<CBankCheckClearDlg> g_registerStatus(CashierWindow::ReconStatus);
const CCashierBookRegistrar<CBankNotExpressDlg> g_registerAudit(CashierWindow::LongOutstanding);

}  // namespace
