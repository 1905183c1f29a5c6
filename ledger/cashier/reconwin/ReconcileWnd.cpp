// The reconciliation window (对帐, 826): the company journal and the bank
// statement of one enabled account on two sheets with their records, the
// automatic run over the records, ticks, cancel, filter, reference and the
// balance check, each write through the store; and its runner.
#include "BaseCommands.h"
#include "BookWindows.h"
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

using D = CBankCheckBankDlg;

const CToolBarInfo kToolBar[] = {
    {0, 0},
    {814, D::ID_AUTO},
    {311, D::ID_CANCELMARKS},
    {0, 0},
    {322, ID_MXCMD_FILTER},
    {321, D::ID_REFERENCE},
    {0, 0},
    {316, D::ID_CHECK},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// ReconBookRow stores the address of this format and of the tool bar array in kRow, so both have
// to be objects that live as long as the row; a temporary would leave it with a dangling pointer.
const CBookFormat kFormat = ReconFormat(41);
// The row names only the journal's sheet and frame; the statement's sheet is bound and headed by
// this class itself. The 10 equals the entries of kEnterCols, the hidden id included, so keep the
// two in step.
const CBookRow kRow = ReconBookRow("对帐", D::IDD, ERight::BankReconciliation, kToolBar, D::IDC_ENTERSHEET,
                                   D::IDC_ENTERFRAME, 10, kFormat);

// The order here is the order on the sheet, counted from 1: the mark is column 7 here and column 6
// in kBankCols. The handlers ask Column() for it, so a column can be moved without touching them.
const CReconColumn kEnterCols[] = {
    {"凭证日期", 15, ECell::Date},
    {"票据日期", 15, ECell::NoteDate},
    {"结算", 6, ECell::Settle},
    {"票号", 10, ECell::Note},
    {"方向", 6, ECell::Direction},
    {"金额", 20, ECell::Amount},
    {"两清", 6, ECell::Mark},
    {"凭证号数", 10, ECell::Voucher},
    {"摘要", 35, ECell::Digest},
    {"lId", 10, ECell::Id},
};
const CReconColumn kBankCols[] = {
    {"日期", 15, ECell::Date},
    {"结算", 6, ECell::Settle},
    {"票号", 15, ECell::Note},
    {"方向", 6, ECell::Direction},
    {"金额", 20, ECell::Amount},
    {"两清", 6, ECell::Mark},
    {"lId", 10, ECell::Id},
};

// Called by each constructor, so that the template is there before a window is created from it;
// after the first call it returns at once.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d = WindowTemplate(D::IDD, 440, 300, "对帐");
    d.items = {
        DlgLText("科目:", IDC_STATIC, 8, 34, 24, 10),
        DlgLText("", D::IDC_ACCOUNT, 34, 34, 200, 10),
        DlgLText("单\n位\n日\n记\n帐", 2611, 6, 70, 12, 60),
    };
    // The journal takes 46 to 166 of the 300 units of height and the statement below it 170 to
    // 296, so making one taller means moving the other.
    AddSheetInFrame(d, D::IDC_ENTERFRAME, D::IDC_ENTERSHEET, 20, 46, 416, 120);
    d.items.push_back(DlgLText("银\n行\n对\n帐\n单", 8076, 6, 194, 12, 60));
    AddSheetInFrame(d, D::IDC_BANKFRAME, D::IDC_BANKSHEET, 20, 170, 416, 126);
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

// Each sheet points at its column array and takes the count from the array's type, so an added
// column is counted without a change here.
const CReconSheet CBankCheckBankDlg::kEnterSheet(kEnterCols, EFilterMoney::Direction);
const CReconSheet CBankCheckBankDlg::kBankSheet(kBankCols, EFilterMoney::Direction);

BEGIN_MESSAGE_MAP(CBankCheckBankDlg, CBookWindow)
ON_COMMAND(CBankCheckBankDlg::ID_AUTO, OnMenuAuto)
ON_COMMAND(CBankCheckBankDlg::ID_CANCELMARKS, OnMenuCancelMarks)
ON_COMMAND(ID_MXCMD_FILTER, OnMenuFilter)
ON_COMMAND(CBankCheckBankDlg::ID_REFERENCE, OnMenuReference)
ON_COMMAND(CBankCheckBankDlg::ID_CHECK, OnMenuCheck)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CBankCheckBankDlg, CBookWindow)
ON_EVENT(CBankCheckBankDlg, CBankCheckBankDlg::IDC_ENTERSHEET, kSheetEvClick, OnClickEnter, VTS_I4 VTS_I4)
ON_EVENT(CBankCheckBankDlg, CBankCheckBankDlg::IDC_BANKSHEET, kSheetEvClick, OnClickBank, VTS_I4 VTS_I4)
ON_EVENT(CBankCheckBankDlg, CBankCheckBankDlg::IDC_ENTERSHEET, kSheetEvDblClick, OnDblClickEnter, VTS_I4 VTS_I4)
ON_EVENT(CBankCheckBankDlg, CBankCheckBankDlg::IDC_BANKSHEET, kSheetEvDblClick, OnDblClickBank, VTS_I4 VTS_I4)
ON_EVENT(CBankCheckBankDlg, CBankCheckBankDlg::IDC_ENTERSHEET, kSheetEvMouseMove, OnMouseMoveSheet, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
ON_EVENT(CBankCheckBankDlg, CBankCheckBankDlg::IDC_BANKSHEET, kSheetEvMouseMove, OnMouseMoveSheet, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CBankCheckBankDlg::CBankCheckBankDlg(CWnd* pParent) : CBookWindow(kRow, pParent) { RegisterTemplate(); }
// The choice dialog outlives each query so that Load can read it; the window owns it.
CBankCheckBankDlg::~CBankCheckBankDlg() { delete m_pChoice; }

void CBankCheckBankDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BANKSHEET, m_vcfBank);
    DDX_Text(pDX, IDC_ACCOUNT, m_strAccount);
}

void CBankCheckBankDlg::OnBookInit()
{
    ReconHead(m_vcf, this, IDC_ENTERFRAME, kEnterSheet);
    ReconHead(m_vcfBank, this, IDC_BANKFRAME, kBankSheet);
}

BOOL CBankCheckBankDlg::OnCommandQuery()
{
    // Load takes the account and the show-reconciled option from this dialog; while m_pChoice is
    // null it lists nothing.
    return RunKeptDialog(m_pChoice);
}

void CBankCheckBankDlg::RefreshDisplay()
{
    ShowCenterWindow();
    Load();
}

// Rebuilds both record lists and both sheets. Record k stands in sheet row k + 1 from here on, and
// every handler below relies on that, so neither list may be reordered without filling its sheet
// again.
void CBankCheckBankDlg::Load()
{
    m_strAccount = m_pChoice ? m_pChoice->m_strAccount : CString();
    // Cleared before the test, so that without a choice no rows of an earlier account remain.
    m_enter.clear(), m_bank.clear();
    if (m_pChoice) {
        const CString where = recon::ReconList(m_pChoice->m_lCodeId, m_pChoice->m_bShowReconciled != 0);
        CReconStore::Enter(where, m_enter);
        CReconStore::Bank(where, m_bank);
    }
    ReconFill(m_vcf, kEnterSheet, m_enter);
    ReconFill(m_vcfBank, kBankSheet, m_bank);
    if (m_hWnd)
        UpdateData(FALSE);
}

// Every pair of the records at once, then written in one transaction; only
// what was written is marked. Hidden rows take part.
void CBankCheckBankDlg::OnMenuAuto()
{
    CCashierResources resources;
    CBankCheckAutoDlg dlg(this);
    // Rows on both sides also mean that m_pChoice is set, since Load reads rows only under a
    // choice.
    if (dlg.DoModal() != IDOK || m_enter.empty() || m_bank.empty())
        return;
    const CMatchConditions c = dlg.Conditions();
    // The pairs hold indexes into m_enter and m_bank, not ids; the lists must stay unchanged until
    // the marks are drawn below.
    const auto pairs = MatchRows(m_enter, m_bank, c, m_pChoice->m_bBankDebit != 0);
    // The store works by id. The ids keep the order of the pairs, so written[k] answers for
    // pairs[k].
    std::vector<std::pair<LONG, LONG>> ids;
    for (const auto& [i, j] : pairs)
        ids.emplace_back(m_enter[i].lId, m_bank[j].lId);
    std::vector<bool> written;
    CString error;
    if (CReconStore::WritePairs(m_pChoice->m_lCodeId, ids, c.bCutOff ? &c.cutOff : nullptr, written, error) !=
        EReconWrite::Ok)
        return ReconSay(this, error.IsEmpty() ? CString("对帐失败") : error);
    // With three pairs and written = {true, false, true}, pairs 0 and 2 are marked and the message
    // reports 1.
    int dropped = 0;
    for (size_t k = 0; k < pairs.size(); ++k) {
        if (!written[k]) {
            ++dropped;
            continue;
        }
        const auto [i, j] = pairs[k];
        // Both records of a pair get the flag together: the pair (0, 4) redraws journal row 1 and
        // statement row 5.
        m_enter[i].byFlag = m_bank[j].byFlag = kReconAuto;
        ReconWriteRow(m_vcf, kEnterSheet, static_cast<LONG>(i + 1), m_enter[i]);
        ReconWriteRow(m_vcfBank, kBankSheet, static_cast<LONG>(j + 1), m_bank[j]);
    }
    if (dropped) {
        CString s;
        s.Format("有%d对记录已被其他用户修改,未对帐", dropped);
        ReconSay(this, s);
    }
}

// The pane holds references, so a change through it changes the window's own records and sheet.
CBankCheckBankDlg::CPane CBankCheckBankDlg::Pane(EReconSide side)
{
    if (side == EReconSide::Enter)
        return {m_enter, m_vcf, kEnterSheet};
    return {m_bank, m_vcfBank, kBankSheet};
}

// The store sets the new flag and hands it back; the record and the sheet follow only when that
// succeeded.
void CBankCheckBankDlg::Tick(EReconSide side, size_t i)
{
    const CPane pane = Pane(side);
    std::vector<CReconRow>& rows = pane.rows;
    // A double click below the last record ends here: with 5 records, row 6 gives index 5.
    if (i >= rows.size())
        return;
    BYTE flag = 0;
    CString error;
    const EReconWrite rc = CReconStore::Tick(side, rows[i].lId, flag, error);
    if (rc == EReconWrite::Vanished)
        return;  // gone since loading: skipped
    if (rc != EReconWrite::Ok)
        return ReconSay(this, error);
    rows[i].byFlag = flag;
    ReconWriteRow(pane.vcf, pane.sheet, static_cast<LONG>(i + 1), rows[i]);
}

void CBankCheckBankDlg::OnDblClickEnter(LONG nRow, LONG nCol)
{
    // Row 0 is kept out before the subtraction, which would wrap round to a huge index as size_t.
    if (nCol == kEnterSheet.Column(ECell::Mark) && nRow >= 1)
        Tick(EReconSide::Enter, static_cast<size_t>(nRow - 1));
}

void CBankCheckBankDlg::OnDblClickBank(LONG nRow, LONG nCol)
{
    if (nCol == kBankSheet.Column(ECell::Mark) && nRow >= 1)
        Tick(EReconSide::Bank, static_cast<size_t>(nRow - 1));
}

// The last sheet clicked is the one the filter works on; the journal is it at the start.
void CBankCheckBankDlg::OnClickEnter(LONG, LONG) { m_bEnterCurrent = 1; }
void CBankCheckBankDlg::OnClickBank(LONG, LONG) { m_bEnterCurrent = 0; }

void CBankCheckBankDlg::OnMenuCancelMarks()
{
    if (ReconAsk(this, "是否取消当前银行科目的对帐标志", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Only loaded records are collected, those in hidden rows included; open ones are not sent.
    const auto marked = [](const std::vector<CReconRow>& rows) {
        std::vector<LONG> ids;
        for (const CReconRow& r : rows)
            if (r.Reconciled())
                ids.push_back(r.lId);
        return ids;
    };
    int n = 0;
    CString error;
    if (CReconStore::CancelMarks(marked(m_enter), marked(m_bank), n, error) != EReconWrite::Ok)
        return ReconSay(this, error);
    // Reached only after the store has succeeded. The records have not changed since the ids were
    // collected, so the same test finds the same rows.
    for (const EReconSide side : {EReconSide::Enter, EReconSide::Bank}) {
        const CPane pane = Pane(side);
        for (size_t i = 0; i < pane.rows.size(); ++i)
            if (pane.rows[i].Reconciled()) {
                pane.rows[i].byFlag = kReconOpen;
                ReconWriteRow(pane.vcf, pane.sheet, static_cast<LONG>(i + 1), pane.rows[i]);
            }
    }
}

void CBankCheckBankDlg::OnMenuFilter()
{
    CCashierResources resources;
    CBankCheckBillFilterDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    const CPane pane = Pane(m_bEnterCurrent ? EReconSide::Enter : EReconSide::Bank);
    // The cells are built from the whole list in sheet order, so cells[k] belongs to row k + 1.
    ReconApplyFilter(pane.vcf, pane.sheet, ReconFilterCells(pane.rows), dlg.m_filter);
}

// The statement rows that could pair with the active company row, the
// statement's direction turned round on a credit-side statement.
void CBankCheckBankDlg::OnMenuReference()
{
    m_bReference = !m_bReference;
    LONG r = 0, c = 0;
    m_vcf.GetActiveCell(&r, &c);
    // Without a company record under the active cell there is nothing to compare with, so the
    // reference goes off even when just switched on; an empty journal always ends here.
    if (r < 1 || r > static_cast<LONG>(m_enter.size()))
        m_bReference = 0;
    // The button stays pressed while the reference is on.
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->CheckButton(ID_REFERENCE, m_bReference);
    if (!m_bReference) {
        // Shows every statement row, including those hidden by a filter. The bound is the record
        // count, so the hidden row 1 of an empty sheet stays hidden.
        for (LONG k = 1; k <= static_cast<LONG>(m_bank.size()); ++k)
            m_vcfBank.SetRowHidden(k, FALSE);
        return;
    }
    // The company row is taken once, at switching on; moving the active cell later does not change
    // the rows shown.
    const CReconRow& e = m_enter[static_cast<size_t>(r - 1)];
    // This only hides, so rows already hidden by a filter stay hidden.
    for (size_t k = 0; k < m_bank.size(); ++k)
        if (!ReferenceKeeps(e, m_bank[k], m_pChoice->m_bBankDebit != 0))
            m_vcfBank.SetRowHidden(static_cast<LONG>(k + 1), TRUE);
}

void CBankCheckBankDlg::OnMenuCheck()
{
    CCashierResources resources;
    // The check is figured from the loaded records, hidden rows included, and not read again from
    // the store.
    CBankCheckBalanceDlg dlg(CheckBalance(m_enter, m_bank, m_pChoice->m_bBankDebit != 0), this);
    dlg.DoModal();
}

void CBankCheckBankDlg::OnMouseMoveSheet(SHORT, SHORT, LONG x, LONG y) { HeadingDragFollowsPointer(x, y); }

namespace {

// Constructing this object at load time registers the window for its command; nothing else needs
// to name it.
const CCashierBookRegistrar<CBankCheckBankDlg> g_register(CashierWindow::Reconcile);

}  // namespace
