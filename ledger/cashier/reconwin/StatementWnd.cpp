// The bank statement entry (银行对帐单录入, 843): its book row, template,
// sheet, the running balance, the writes through the store and its runner.
#include "BaseCommands.h"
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
#include "MxMoney.h"

using namespace mx::cashier;

namespace {

using D = CBankCheckBillDlg;


// Built before kRow, which takes it in. Objects of one source file are constructed in the order
// they are written, so these two must keep their places.
const CBookFormat kFormat = ReconFormat(40);
const CBookRow kRow =
    ReconBookRow("银行对帐单录入", D::IDD, ERight::BankReconciliation, kReconLinesBar, D::IDC_SHEET, D::IDC_FRAME, 7, kFormat);

// The order here fixes the sheet's column numbers, counted from 1. Balances() writes to column 6
// and formats 4 to 6, the deletion mark spans six columns, and Print() names the same columns
// counted from 0, so a column put in or moved has to be followed in all three.
const CReconColumn kCols[] = {
    {"日期", 15, ECell::Date},
    {"结算\n方式", 10, ECell::Settle},
    {"票号", 15, ECell::Note},
    {"借方金额", 26, ECell::Debit},
    {"贷方金额", 26, ECell::Credit},
    {"余额", 26, ECell::Blank},
    {"lId", 10, ECell::Id},
};

void RegisterTemplate()
{
    // Each window's constructor calls this function. Past the first call it returns here, so the
    // template is added to the module once.
    if (!mx::FirstCall([] {}))
        return;
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), ReconListTemplate(D::IDD, 250, "银行对帐单录入"));
}

// A CURRENCY holds ten-thousandths in an integer, so 1234.50 arrives as 12345000 units and reaches
// the text without passing through a double.
CString Separated(CURRENCY c) { return CString(mx::CMoney::FromUnits(c.int64).Text(true).c_str()); }

}  // namespace

// The statement and the two opening item lists share their head's ids.
using L = CBankCheckBeginListDlg;
// ReconListTemplate() lays out its controls with this window's ids alone, so a list that uses
// other numbers would not find its controls. A changed id stops the build here.
static_assert(int{L::IDC_ACCOUNT} == int{D::IDC_ACCOUNT} && int{L::IDC_BALANCE} == int{D::IDC_OPENING} &&
              int{L::IDC_FRAME} == int{D::IDC_FRAME} && int{L::IDC_SHEET} == int{D::IDC_SHEET});

DLGTEMPLATEDATA mx::cashier::ReconListTemplate(UINT nID, short cy, const char* pszCaption)
{
    DLGTEMPLATEDATA d = WindowTemplate(nID, 420, cy, pszCaption);
    d.items = {
        DlgLText("科目:", IDC_STATIC, 8, 36, 24, 10),
        DlgLText("", D::IDC_ACCOUNT, 34, 36, 160, 10),
        DlgLText("调整前余额 :", IDC_STATIC, 220, 36, 50, 10),
        DlgRText("", D::IDC_OPENING, 272, 36, 90, 10),
    };
    // The sheet starts at 48 and is cy - 52 high, which leaves 4 units below it: for cy = 250 it
    // is 198 high and ends at 246. Its width does the same, 4 + 412 = 416 of 420.
    AddSheetInFrame(d, D::IDC_FRAME, D::IDC_SHEET, 4, 48, 412, static_cast<short>(cy - 52));
    return d;
}

const CReconSheet CBankCheckBillDlg::kSheet(kCols, EFilterMoney::DebitCredit);

BEGIN_MESSAGE_MAP(CBankCheckBillDlg, CBookWindow)
ON_COMMAND(ID_MXCMD_ADD, OnMenuAdd)
ON_COMMAND(ID_MXCMD_MODIFY, OnMenuModify)
ON_COMMAND(ID_MXCMD_DELETE, OnMenuDelete)
ON_COMMAND(ID_MXCMD_FILTER, OnMenuFilter)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CBankCheckBillDlg, CBookWindow)
ON_EVENT(CBankCheckBillDlg, CBankCheckBillDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickSheet, VTS_I4 VTS_I4)
ON_EVENT(CBankCheckBillDlg, CBankCheckBillDlg::IDC_SHEET, kSheetEvSelChange, OnSelChangeSheet, VTS_NONE)
ON_EVENT(CBankCheckBillDlg, CBankCheckBillDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveSheet, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CBankCheckBillDlg::CBankCheckBillDlg(CWnd* pParent) : CBookWindow(kRow, pParent) { RegisterTemplate(); }
// The query dialog belongs to the window and outlives its own closing, because Load(), Balances()
// and OnMenuAdd() read the account from it. Deleting a null pointer does nothing.
CBankCheckBillDlg::~CBankCheckBillDlg() { delete m_pChoice; }

void CBankCheckBillDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ACCOUNT, m_strAccount);
    DDX_Text(pDX, IDC_OPENING, m_strOpening);
}

void CBankCheckBillDlg::OnBookInit()
{
    ReconHead(m_vcf, this, IDC_FRAME, kSheet);
    m_vcf.SetColHidden(10, TRUE);
}

BOOL CBankCheckBillDlg::OnCommandQuery()
{
    return RunKeptDialog(m_pChoice);
}

void CBankCheckBillDlg::RefreshDisplay()
{
    ShowCenterWindow();
    Load();
}

// Reads the statement anew and rebuilds everything shown. The members are emptied first, so
// without a choice, or when the read fails, the window shows an empty sheet and no opening balance
// instead of the previous account's.
void CBankCheckBillDlg::Load()
{
    m_strAccount = m_pChoice ? m_pChoice->m_strAccount : CString();
    m_strOpening.Empty();
    m_rows.clear();
    m_open = CURRENCY{};
    std::vector<CReconRow> rows;
    if (m_pChoice && CReconStore::Bank(recon::Statement(m_pChoice->m_lCodeId), rows)) {
        for (const CReconRow& r : rows) {
            // The opening balance comes as one of the rows read. It goes to m_open and the head
            // and stays out of m_rows, so that sheet row n is always m_rows[n - 1].
            if (r.byBegin == kReconBalance) {
                m_open = r.mMoney;
                m_strOpening = Separated(m_open);
            } else {
                m_rows.push_back(r);
            }
        }
    }
    ReconFill(m_vcf, kSheet, m_rows);
    // Needs m_open and m_rows already set and the sheet filled, since it writes into the rows that
    // ReconFill() has laid out.
    Balances();
    States();
    if (m_hWnd)
        UpdateData(FALSE);
}

// The running balance into column 6.
void CBankCheckBillDlg::Balances()
{
    const bool debit = m_pChoice && m_pChoice->m_bBankDebit;
    // The bank's direction from the query is handed on, as it decides which side raises the
    // balance. Entry i of the result belongs to sheet row i + 1.
    const std::vector<CURRENCY> b = RunningBalance(m_open, m_rows, debit);
    for (size_t i = 0; i < b.size(); ++i)
        m_vcf.SetNumberRC(static_cast<LONG>(i + 1), 6, ReconAmount(b[i]));
    // With no lines the selection would run from row 1 to row 0, so formatting is left out.
    if (!b.empty()) {
        m_vcf.SetSelection(1, 4, static_cast<LONG>(b.size()), 6);
        m_vcf.SetNumberFormat("#,##0.00");
    }
}

void CBankCheckBillDlg::States()
{
    // Only tells whether there are lines at all. The selection handler then narrows modify and
    // delete to the active line.
    const bool any = !m_rows.empty();
    EnableCommand(ID_MXCMD_MODIFY, any);
    EnableCommand(ID_MXCMD_DELETE, any);
    EnableCommand(ID_MXCMD_FILTER, any);
}

// The active line as a row number from 1, or 0 when the cursor is on no line. With three lines,
// row 3 answers 3 and stands for m_rows[2], while row 4 answers 0. Callers must test for 0 before
// they subtract 1.
LONG CBankCheckBillDlg::ActiveRow()
{
    LONG r = 0, c = 0;
    m_vcf.GetActiveCell(&r, &c);
    return r >= 1 && r <= static_cast<LONG>(m_rows.size()) ? r : 0;
}

void CBankCheckBillDlg::OnMenuAdd()
{
    CCashierResources resources;
    CBankCheckBankItemDlg dlg(true, COleDateTime(9999, 9, 9, 0, 0, 0), this);
    dlg.m_strCaption = "增加银行对帐单";  // a statement line, not an opening item
    if (dlg.DoModal() != IDOK)
        return;
    CReconRow r = dlg.m_row;
    // The dialog knows neither the account nor the kind of line. Both are set here, and the kind
    // marks it as a current line, not the opening balance.
    r.lCodeId = m_pChoice->m_lCodeId;
    r.byBegin = kReconCurrent;
    CString error;
    // The sheet shows the line only once it is stored.
    if (CReconStore::Add(EReconSide::Bank, r, error) != EReconWrite::Ok)
        ReconSay(this, error.IsEmpty() ? CString("该银行对帐单写入失败") : error);
    Load();
}

void CBankCheckBillDlg::OnMenuModify()
{
    const LONG r = ActiveRow();
    if (!r)
        return;
    // Refused before the dialog opens; the menu command can arrive without the double click's own
    // test.
    if (m_rows[static_cast<size_t>(r - 1)].Reconciled())
        return ReconSay(this, "该银行对帐已被删除或修改!");
    CCashierResources resources;
    CBankCheckBankItemDlg dlg(false, COleDateTime(9999, 9, 9, 0, 0, 0), this);
    dlg.m_strCaption = "修改银行对帐单";
    // The dialog edits a copy, so cancelling leaves m_rows as it is. The copy carries the line's
    // id and the values read for it.
    dlg.m_row = m_rows[static_cast<size_t>(r - 1)];
    if (dlg.DoModal() != IDOK)
        return;
    CString error;
    const EReconWrite rc = CReconStore::Edit(EReconSide::Bank, dlg.m_row, error);
    // A line gone or altered in the meantime gets one fixed message; other failures show the
    // store's own text. In each case Load() follows, so the sheet returns to what is stored.
    if (rc == EReconWrite::Vanished || rc == EReconWrite::Changed)
        ReconSay(this, "该银行对帐已被删除或修改!");
    else if (rc != EReconWrite::Ok)
        ReconSay(this, error);
    Load();
    // Filling the sheet may move the cursor, so it is put back by row number, not by the line's
    // id.
    m_vcf.SetActiveCell(r, 1);
}

void CBankCheckBillDlg::OnMenuDelete()
{
    const LONG r = ActiveRow();
    if (!r)
        return;
    // A horizontal mark through the middle of the row while the question is open: row 3 lies
    // between 2 and 3, so both ends sit at 2.5.
    const LONG mark = m_vcf.ObjCreate(1, 0, r - 0.5, 6, r - 0.5);
    m_vcf.ObjSelect(mark);
    const bool yes = ReconAsk(this, "是否删除当前行", MB_YESNO | MB_ICONQUESTION) == IDYES;
    // Done before the answer is looked at, so that yes and no both clear the mark. Both corners
    // fall on one point and nothing of it is left to see.
    m_vcf.ObjPos(mark, 8, r, 8, r);
    if (!yes)
        return;
    CString error;
    const EReconWrite rc = CReconStore::Delete(EReconSide::Bank, m_rows[static_cast<size_t>(r - 1)].lId, kReconCurrent, error);
    if (rc == EReconWrite::Vanished || rc == EReconWrite::Changed)
        ReconSay(this, "该银行对帐单已被删除或修改!");
    else if (rc != EReconWrite::Ok)
        ReconSay(this, error);
    Load();
}

void CBankCheckBillDlg::OnMenuFilter()
{
    CCashierResources resources;
    CBankCheckBillFilterDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        ReconApplyFilter(m_vcf, kSheet, ReconFilterCells(m_rows), dlg.m_filter);
}

void CBankCheckBillDlg::OnMenuOutput() { ExportVcfToFile(m_vcf, this); }
void CBankCheckBillDlg::OnMenuPrint() { Print(0); }
void CBankCheckBillDlg::OnMenuPreview() { Print(1); }

int CBankCheckBillDlg::Print(int bPreview)
{
    CReconPrint how;
    how.nLayout = 40;
    // Counted from 0, so 3, 4 and 5 are the sheet's columns 4, 5 and 6: debit, credit and balance.
    how.numberCols = {3, 4, 5};
    how.extras.colAligns = {{3, 2}, {4, 2}, {5, 2}};
    how.extras.headLefts = {{2, "银行科目：" + m_strAccount}};
    return ReconPrintSheet(m_vcf, how, bPreview, this);
}

// A reconciled line is never changed from here: the record decides.
void CBankCheckBillDlg::OnDblClickSheet(LONG nRow, LONG nCol)
{
    // ActiveRow() reads the sheet's cursor, so the cursor has to be on the clicked cell before it
    // is asked.
    m_vcf.SetActiveCell(nRow, nCol);
    const LONG r = ActiveRow();
    const bool marked = r && m_rows[static_cast<size_t>(r - 1)].Reconciled();
    EnableCommand(ID_MXCMD_MODIFY, r && !marked);
    EnableCommand(ID_MXCMD_DELETE, r && !marked);
    if (r && !marked)
        OnMenuModify();
}

void CBankCheckBillDlg::OnSelChangeSheet()
{
    const LONG r = ActiveRow();
    // The test on r comes first and guards the index: for r = 0 nothing is read from m_rows, and
    // both commands are switched off below.
    const bool marked = r && m_rows[static_cast<size_t>(r - 1)].Reconciled();
    EnableCommand(ID_MXCMD_MODIFY, r && !marked);
    EnableCommand(ID_MXCMD_DELETE, r && !marked);
}

void CBankCheckBillDlg::OnMouseMoveSheet(SHORT, SHORT, LONG x, LONG y) { HeadingDragFollowsPointer(x, y); }

namespace {

// Its constructor runs when the module is loaded and ties this class to the Statement window, so
// nothing in this file needs to call it.
const CCashierBookRegistrar<CBankCheckBillDlg> g_register(CashierWindow::Statement);

}  // namespace
