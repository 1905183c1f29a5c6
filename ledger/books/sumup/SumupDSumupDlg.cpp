// The general ledger window: its book row, template 592, the combos, the
// head of each book format, the figures written to every cell of the sheet
// (hidden columns included, a zero left empty), the print and preview
// through "Normal.rpn", "SumMoyC.rpn" and "SumFrgC.rpn", the drill-down to
// the detail ledger and the navigator's runner.
#include "SumupDSumupDlg.h"
#include "GeneralDialog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BaseCommands.h"
#include "BookBalance.h"
#include "BookSheet.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "CheckAuth.h"
#include "DC.h"
#include "GetData.h"
#include "GetDataText.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "NumberFormat.h"
#include "Report.h"
#include "ReportGlue.h"
#include "SheetControl.h"
#include "SumupDQueryDlg.h"
#include "UiResource.h"

namespace {

using D = CSumupDSumupDlg;
using mx::books::CBookSheet;
using mx::books::CGeneralLedgerRow;
using mx::books::EBookFormat;
using mx::books::kGeneralLedgerSheet;

// COLORREF keeps red in the low byte, so 0x710071 is red 0x71, green 0 and blue 0x71: a dark
// purple.
constexpr COLORREF kHeadColour = 0x710071;

// Figures are written through kGeneralLedgerSheet, while clicks, drill-down and printing address
// the columns by the enum. The two tables are defined separately, so a column moved in only one of
// them stops the build here instead of putting figures under the wrong head.
static_assert(kGeneralLedgerSheet.nCols == D::kCols && kGeneralLedgerSheet.debit.nQty == D::kColDebit &&
              kGeneralLedgerSheet.credit.nQty == D::kColCredit &&
              kGeneralLedgerSheet.nDirection == D::kColDirection && kGeneralLedgerSheet.balance.nQty == D::kColBalance);

const CToolBarInfo kToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {307, D::ID_SETUP},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {316, ID_MXCMD_DETAIL},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

const CMenuBarInfo kMenuBar[] = {
    {"文件(&F)", 1},
    {"打印\tCtrl+P", 50000},
    {"打印预览", 50001},
    {"数据输出", 50020},
    {"", 0},
    {"退出", 50010},
    {"查看(&V)", 1},
    {"查询\tCtrl+K", 50031},
    {"查明细", 50052},
    {"帮助(&H)", 1},
    {"帮助主题", 50009},
    {"搜索", 50012},
    {"", 0},
    {"关于...", 50013},
};

// The general ledger's formats, in the order the format combo offers them.
const CBookFormat kFormats[] = {
    {EBookFormat::Money, "Normal.rpn", 17, true, false, 5, 6},
    {EBookFormat::QuantityMoney, "SumMoyC.rpn", 28, false, false, 7, 4},
    {EBookFormat::ForeignMoney, "SumMoyC.rpn", 28, false, true, 7, 5},
    {EBookFormat::QuantityForeign, "SumFrgC.rpn", 27, false, false, 9, 4},
};

// The general ledger's row of the book frame; its right as the navigator's.
const CBookRow kRow = {
    "总帐",
    D::IDD,
    ERight::GeneralLedgerQuery,
    kToolBar,
    static_cast<int>(sizeof kToolBar / sizeof kToolBar[0]),
    kMenuBar,
    static_cast<int>(sizeof kMenuBar / sizeof kMenuBar[0]),
    D::IDC_SHEET,
    D::IDC_FRAME,
    D::kCols,
    true,
    kFormats,
    static_cast<int>(sizeof kFormats / sizeof kFormats[0]),
};

// The constructor calls this for each window; only the call for which FirstCall answers true goes
// on to add the template.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.cx = 395, d.cy = 271;
    d.lpszCaption = "总帐";
    d.items = {
        DlgControl("科目", D::IDC_SUBJECT, "Static", SS_LEFT, 8, 40, 20, 10),
        DlgComboBox(D::IDC_CODE, 30, 38, 150, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgControl("总      帐", D::IDC_TITLE, "Static", SS_LEFT, 150, 30, 66, 16),
        DlgControl("外币名称:", D::IDC_EXCH, "Static", SS_LEFT, 222, 40, 64, 10),
        DlgControl("数量单位:", D::IDC_UNIT, "Static", SS_LEFT, 288, 40, 50, 10),
        DlgComboBox(D::IDC_AMOUNT, 338, 38, 54, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
        DlgGroupBox("", D::IDC_FRAME, 4, 52, 387, 215),
        DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 60, 380, 203),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// Decimals after the "." of a number format; keep when it has none.
int Decimals(const CString& format, int keep)
{
    // "0.00" gives 2, "#,##0.0#" gives 1 because counting stops at the first character that is not
    // a zero, and "0" has no point and returns keep.
    const int dot = format.Find('.');
    if (dot < 0)
        return keep;
    int n = 0;
    for (int i = dot + 1; i < format.GetLength() && format[i] == '0'; ++i)
        ++n;
    return n;
}

// A text the report owns (freed with delete[]).
char* DupText(const char* s)
{
    // The length leaves out the terminator, hence n + 1 for both the buffer and the copy. A null s
    // is not allowed.
    const size_t n = std::strlen(s);
    char* p = new char[n + 1];
    std::memcpy(p, s, n + 1);
    return p;
}

}  // namespace

// ID_MXCMD_QUERY is on the tool bar but has no entry here; a message not matched in this map goes
// on to the map of CBookWindow.
BEGIN_MESSAGE_MAP(CSumupDSumupDlg, CBookWindow)
ON_WM_PAINT()
ON_CBN_SELCHANGE(CSumupDSumupDlg::IDC_CODE, OnSelchangeComboSubject)
ON_CBN_SELCHANGE(CSumupDSumupDlg::IDC_AMOUNT, OnSelchangeComboAmount)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(ID_MXCMD_DETAIL, OnMenuDetail)
ON_COMMAND(CSumupDSumupDlg::ID_SETUP, OnMenuSetup)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSumupDSumupDlg, CBookWindow)
ON_EVENT(CSumupDSumupDlg, CSumupDSumupDlg::IDC_SHEET, kSheetEvClick, OnClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CSumupDSumupDlg, CSumupDSumupDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CSumupDSumupDlg, CSumupDSumupDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveVcf1ctrlInfoitem,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

const CBookRow& CSumupDSumupDlg::BookRow() { return kRow; }

// The base gets the book row by reference, so kRow has to outlive every window; as a namespace
// constant it does. The template is added in the body, before a caller can create the window from
// it.
CSumupDSumupDlg::CSumupDSumupDlg(CWnd* pParent) : CBookWindow(kRow, pParent, 191)
{
    RegisterTemplate();
}

CSumupDSumupDlg::~CSumupDSumupDlg()
{
    // The window owns its query dialog. The pointer is still null when no query was ever run, and
    // deleting null does nothing.
    delete m_pQueryDlg;
}

void CSumupDSumupDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CODE, m_cbCode);
    DDX_Control(pDX, IDC_AMOUNT, m_cbAmount);
}

// Prepares an empty sheet: two head rows that stay hidden until DrawVcfHead shows them, the column
// widths, and no typing in cells. No account is read here.
void CSumupDSumupDlg::OnBookInit()
{
    CVCF1& s = m_vcf;
    s.SetMaxRow(2);
    s.SetMaxCol(kCols);
    s.SetRowHidden(1, TRUE);
    s.SetRowHidden(2, TRUE);
    s.SetDefaultFont("宋体", 9);
    s.SetColWidthAuto(1, 1, 2, kCols, FALSE);
    // The width of column 4 has to be read after the automatic sizing above. A measured width of
    // 1000 makes each amount column 2 * 1000 + 512 = 2512 wide. Column 10, the direction, is left
    // out of the loop and gets its own narrower width below.
    const LONG wide = 2 * s.GetColWidth(4) + 512;
    for (LONG c : {4, 5, 6, 7, 8, 9, 11, 12, 13})
        s.SetColWidth(c, wide);
    s.SetColWidth(1, 2560);
    s.SetColWidth(2, 2048);
    s.SetColWidth(3, 5120);
    s.SetColWidth(10, 1408);
    s.SetAllowInCellEditing(FALSE);
    SheetSettingsAfterSetup();
    // No row is chosen yet, so there is no month the detail ledger could open on.
    EnableCommand(ID_MXCMD_DETAIL, FALSE);
}

// Sets the account, year, starting month and unposted switch on the shared window first and calls
// RefreshDisplay last, because the refresh reads all of them.
CSumupDSumupDlg* CSumupDSumupDlg::ShowAccount(CWnd* pCaller, const CString& strCode, int nUnReg, BOOL bAllCodes)
{
    CSumupDSumupDlg* w = mx::books::OneBookWindow(CGlobalsDebtNote::g_pSumupDSumupDlg, pCaller);
    if (!w)
        return nullptr;
    if (bAllCodes)
        w->m_bAllCodes = TRUE;
    // This is a position among all accounts, and RefreshDisplay uses it as an index into the
    // account combo. The two agree when the combo lists the whole chart, which is why bAllCodes
    // defaults to TRUE.
    w->m_nFirstCode = mx::books::GeneralLedgerPosition(strCode);
    w->m_nStartMonth = 1;
    w->m_nYear = g_tmLogonTime.wYear;
    // Three cases: -1 keeps the present setting, 0 turns unposted vouchers off, and 1 or more
    // turns them on.
    if (nUnReg >= 0)
        w->m_bUnReg = nUnReg ? TRUE : FALSE;
    w->RefreshDisplay();
    return w;
}

// Runs the conditions dialog and copies the chosen account texts into m_arrCodes. Cancel returns
// FALSE before the old list is touched, so the window keeps its former accounts.
BOOL CSumupDSumupDlg::OnCommandQuery()
{
    // The dialog is made at the first query and kept until the window is destroyed. Its existence
    // also matters elsewhere: InitCodeCombox lists the whole chart while there is none, and
    // OnMenuDetail takes the unposted switch from it once there is one.
    if (!m_pQueryDlg)
        m_pQueryDlg = new CSumupDQueryDlg(nullptr);
    // OK writes the conditions into the window that runs the query.
    m_pQueryDlg->m_pWindow = this;
    if (m_pQueryDlg->DoModal() != IDOK)
        return FALSE;
    m_arrCodes.RemoveAll();
    for (int i = 0; i < m_pQueryDlg->m_arrCode.GetSize(); ++i)
        m_arrCodes.Add(m_pQueryDlg->m_arrCode[i]);
    return TRUE;
}

// The order matters. The account combo is filled before an entry is selected, the format combo is
// filled for the selected account, and the table is loaded last from that selection.
void CSumupDSumupDlg::RefreshDisplay()
{
    ShowCenterWindow();
    m_nCodeSel = m_nFirstCode;
    InitCodeCombox();
    // The index counts from zero, so position 4 selects the fifth account. An index beyond the
    // list leaves the combo without a selection.
    m_cbCode.SetCurSel(m_nCodeSel);
    InitAmountCombox();
    InitVcfTable();
}

// Fills the combo from the whole chart when no query dialog exists or m_bAllCodes is set,
// otherwise from the accounts chosen in the query. It returns 1 in either case, also when the list
// stays empty.
int CSumupDSumupDlg::InitCodeCombox()
{
    m_cbCode.ResetContent();
    if (!m_pQueryDlg || m_bAllCodes) {
        if (mx::books::SelectAccountSet()) {
            _CodeInfo** rows = nullptr;
            LONG n = 0;
            // Zero means the read succeeded. The entry text is the code, two spaces and the name;
            // PrintSheet later cuts the code off the front to get the name, so the code has to
            // stay first.
            if (g_pDB->Code_GetInfo(rows, n, "lId > 0 ORDER BY sCode") == 0)
                for (LONG i = 0; rows && i < n; ++i)
                    m_cbCode.AddString(CString(rows[i]->sCode) + "  " + rows[i]->sCodeName);
            // The rows belong to the database object. They are released after the loop has copied
            // their texts into the combo, and also when the read failed.
            g_pDB->Code_ReleaseAllBuffer();
        }
    } else {
        for (int i = 0; i < m_arrCodes.GetSize(); ++i)
            m_cbCode.AddString(m_arrCodes[i]);
    }
    return 1;
}

CString CSumupDSumupDlg::CurrentCode() { return ComboCode(m_cbCode); }

CString CSumupDSumupDlg::CurrentFormat() { return ComboFormat(m_cbAmount); }

void CSumupDSumupDlg::InitAmountCombox() { FillFormatCombo(m_cbAmount, CurrentCode()); }

// Draws the two head rows for one book format and shows the columns of that format's kinds. The
// figures are not touched, so changing the format needs no new calculation.
void CSumupDSumupDlg::DrawVcfHead(const CString& strFormat)
{
    CVCF1& s = m_vcf;
    int qd = 0, pd = 0;
    CGetData::GetScalAndPrice(qd, pd);
    // The four numbers are the first row and column and the last row and column, so this title
    // spans both head rows in column 1. The direction title further down does the same in column
    // 10.
    CreateText("日期", 1, 1, 2, 1);
    CreateText("凭证\n号数", 1, 2, 2, 2);
    CreateText("摘要", 1, 3, 2, 3);
    // The sides over the kinds the format shows: quantity, foreign, money.
    mx::books::CBookNumberFormats formats;
    formats.strQuantity = CBookSheet::DecimalFormat(qd);
    CBookSheet(s, kGeneralLedgerSheet).ShowFormat(kRow.Format(strFormat).Kind(), formats);
    CreateText("借/贷", 1, kColDirection, 2, kColDirection);
    s.SetSelection(1, 1, 2, kCols);
    s.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, kHeadColour, FALSE, FALSE);
    // Undoes the hiding done in OnBookInit; row 3 is the first row of figures.
    for (LONG r = 1; r <= 3; ++r)
        s.SetRowHidden(r, FALSE);
}

// The formats offered depend on the account, so the format combo is refilled before CurrentFormat
// is read for the head. The figures of the new account are loaded last.
void CSumupDSumupDlg::OnSelchangeComboSubject()
{
    InitAmountCombox();
    OnSelchangeComboAmount();
    m_nCodeSel = m_cbCode.GetCurSel();
    InitVcfTable();
}

// Only the head and the visible columns change, since WriteRows has already filled the columns of
// every format. The view goes back to the first figure row.
void CSumupDSumupDlg::OnSelchangeComboAmount()
{
    DrawVcfHead(CurrentFormat());
    m_vcf.SetActiveCell(3, 1);
    m_vcf.ShowActiveCell();
}

// Loads the selected account: finds its id, reads the captions, fills the rows, draws the head and
// formats what was written. The return value 1 means that the account was found, not that its
// figures were read, as the result of FillVcfTable is not passed on.
int CSumupDSumupDlg::InitVcfTable()
{
    UpdateData(TRUE);
    const CString code = CurrentCode();
    LONG id = 0;
    // This test comes before anything is cleared, so an empty code or an unknown account leaves
    // the sheet and the captions as they were.
    if (code.IsEmpty() || !CGetData::GetCodeId(g_lpszMqZwDBName, "sCode = " + CMqCwDB::SQLQuote(code), id) || id <= 0)
        return 0;
    const mx::books::CAccountCaptions captions = mx::books::ReadAccountCaptions(code, true);
    m_strExchCaption = captions.strExch;
    m_strUnitCaption = captions.strUnit;
    for (UINT nID : {UINT(IDC_UNIT), UINT(IDC_EXCH)})
        if (CWnd* w = GetDlgItem(static_cast<int>(nID))) {
            // OnPaint draws these captions from the member strings, so new strings do not show by
            // themselves. GetWindowRect answers in screen coordinates and InvalidateRect expects
            // client ones, hence the conversion.
            CRect rc;
            w->GetWindowRect(&rc);
            ScreenToClient(&rc);
            InvalidateRect(&rc);
        }
    // Row 2 is the last head row, so 2 stands for no figures; WriteRows sets the real value.
    m_nLastRow = 2;
    FillVcfTable(id);
    CVCF1& s = m_vcf;
    // A loaded account always starts with the money head, whatever head was drawn before. The
    // other formats appear when the format combo changes.
    DrawVcfHead(mx::books::BookFormat(EBookFormat::Money).pszName);
    // With no rows m_nLastRow is 2, and a selection from row 3 to row 2 would run backwards into
    // the head.
    if (m_nLastRow >= 3) {
        CBookSheet(s, kGeneralLedgerSheet).FormatMoney(m_nLastRow);
        s.SetSelection(3, 1, m_nLastRow, kCols);
        s.SetBorder(7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0);
        s.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
        s.SetSelection(3, kColDirection, m_nLastRow, kColDirection);
        s.SetAlignment(3, FALSE, 2, 0);
    }
    s.SetActiveCell(3, 1);
    s.ShowActiveCell();
    s.SetSelection(3, 1, 3, kCols);
    SheetSettingsAfterLoad();
    LONG row = 0, col = 0;
    s.GetActiveCell(&row, &col);
    // The active cell was just put on row 3, the opening row, which has no month to drill into.
    // While it stays there the command is off, until a click on another row enables it.
    EnableCommand(ID_MXCMD_DETAIL, row != 3 && mx::books::DetailLedgerAvailable());
    return 1;
}

// Empties the sheet, computes the ledger of one account into m_ledger and writes it out. TRUE is
// returned only for an Ok result, but WriteRows runs in every case so that m_nLastRow and the
// sheet agree.
BOOL CSumupDSumupDlg::FillVcfTable(LONG lCodeId)
{
    CVCF1& s = m_vcf;
    // Clear every row the last account wrote, then shrink to the head.
    const LONG old = s.GetMaxRow() > 3 ? s.GetMaxRow() : 3;
    // The clearing has to cover the old height before SetMaxRow shrinks the sheet, and it starts
    // at row 1, so the caller must draw the head again.
    s.SetSelection(1, 1, old, kCols);
    s.EditClear(1);  // values and formats
    s.SetMaxRow(3);
    m_ledger = {};
    mx::books::CGeneralLedgerQuery q;
    q.lCodeId = lCodeId;
    q.nYear = m_nYear;
    q.nStartMonth = m_nStartMonth;
    q.bUnReg = m_bUnReg;
    mx::books::ELedgerResult rc;
    {
        // The inner block ends the progress object as soon as the calculation is done, before a
        // message box can open or the rows are written.
        CFillProgress progress(this);
        rc = mx::books::ComputeGeneralLedger(q, m_ledger);
    }
    if (rc == mx::books::ELedgerResult::ReadFailed) {
        // Rows gathered before the failure are dropped, so a partly read ledger is not shown as if
        // it were complete.
        m_ledger.rows.clear();
        BookMessage(this, "读取帐簿数据失败");
    }
    WriteRows();
    s.SetColWidthAuto(3, 1, m_nLastRow > 3 ? m_nLastRow : 3, 3, FALSE);
    return rc == mx::books::ELedgerResult::Ok;
}

// Row i of the ledger goes to sheet row 3 + i. An opening row and two rows for each of 12 months
// make 25 rows, so m_nLastRow becomes 27.
void CSumupDSumupDlg::WriteRows()
{
    CVCF1& s = m_vcf;
    const LONG n = static_cast<LONG>(m_ledger.rows.size());
    m_nLastRow = 2 + static_cast<int>(n);
    // The sheet keeps at least row 3 even for an empty ledger, because the callers set the active
    // cell there.
    s.SetMaxRow(m_nLastRow > 3 ? m_nLastRow : 3);
    CBookSheet sheet(s, kGeneralLedgerSheet);
    for (LONG i = 0; i < n; ++i) {
        const CGeneralLedgerRow& r = m_ledger.rows[static_cast<size_t>(i)];
        const LONG row = 3 + i;
        // FillVcfTable cleared the cells, so skipping an empty date cannot leave the date of an
        // earlier account behind.
        if (!r.strDate.IsEmpty())
            s.SetTextRC(row, kColDate, r.strDate);
        s.SetTextRC(row, kColSummary, r.strSummary);
        sheet.WriteFigures(row, r.debit, r.credit, r.strDirection, r.balance);
    }
}

// Makes the clicked cell active, which is the row OnMenuDetail reads later, and then highlights
// the row from the format's first selected column to the last column.
void CSumupDSumupDlg::OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    EnableCommand(ID_MXCMD_DETAIL, nRow != 3 && mx::books::DetailLedgerAvailable());
    m_vcf.SetActiveCell(nRow, nCol);
    const LONG d = kRow.Format(CurrentFormat()).nFirstSelected;
    m_vcf.SetSelection(nRow, d, nRow, kCols);
    m_vcf.SetDisplaySwitch(kSheetDispAllowSelections, TRUE);
}

void CSumupDSumupDlg::OnDblClickVcf1ctrlInfoitem(LONG nRow, LONG)
{
    // A double click does not pass through the enabled state of the command, so the same two
    // conditions are tested again here.
    if (nRow != 3 && mx::books::DetailLedgerAvailable())
        OnMenuDetail();
}

void CSumupDSumupDlg::OnMouseMoveVcf1ctrlInfoitem(SHORT, SHORT, LONG x, LONG y) { HeadingDragFollowsPointer(x, y); }

// Opens the detail ledger for the month of the active row. The account, the year and the unposted
// switch come from this window or its query dialog.
void CSumupDSumupDlg::OnMenuDetail()
{
    if (!mx::books::DetailLedgerAvailable())
        return;
    const CString code = CurrentCode();
    const int position = mx::books::DetailAccountPosition(code);
    // A negative position means the detail ledger does not offer this account; the message sends
    // the user to the cashier's part for cash and bank accounts.
    if (position < 0) {
        BookMessage(this, "现金银行科目请到出纳中查询!", "翎澈帐务");
        return;
    }
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    const CString date = m_vcf.GetTextRC(row, kColDate);
    // Head rows, the opening row and rows without a full year and month are ignored. The month
    // needs characters 5 and 6, hence the minimum length of 7.
    if (row <= 3 || date.GetLength() < 7)
        return;
    mx::books::CDetailLedgerCall call;
    call.pCaller = this;
    call.nCurCode = position;
    call.nYear = m_nYear;
    // "2024-03-31" gives "03" and so month 3, used as both the first and the last month of the
    // detail ledger.
    call.nBeginMonth = call.nEndMonth = std::atoi(date.Mid(5, 2).GetString());
    call.bUnReg = m_pQueryDlg ? m_pQueryDlg->m_bUnReg : m_bUnReg;
    mx::books::OpenDetailLedger(call);
}

void CSumupDSumupDlg::OnMenuOutput() { ExportVcfToFile(m_vcf, this); }

// Runs the three-column print dialog, which SumupDPrintDlg.cpp registers under this identifier. It
// chooses its own accounts, so the call carries nothing.
void CSumupDSumupDlg::OnMenuSetup()
{
    CBookWindowCall call;
    RunBookWindow(BookWindow::SumupPrint, call);
}

// Prints or previews what the sheet shows. It picks the template and page layout of the current
// format, turns the visible cells into texts row by row, builds the report from them, and then
// adjusts titles and alignment before handing it on.
void CSumupDSumupDlg::PrintSheet(int nPreview)
{
    CVCF1& s = m_vcf;
    const LONG n = s.GetMaxRow();
    const CBookFormat& format = kRow.Format(CurrentFormat());
    if (!mx::books::SelectAccountSet())
        return;
    CString tmpl;
    GetPrintFile(format.pszTemplate, tmpl);
    // These values hold when the layout has no stored row. Both are copied out as plain numbers,
    // so the buffer can be released straight after.
    int paper = 9, portrait = format.bLayoutTitles ? 1 : 0;
    _ZWPrintMainInfo* main = nullptr;
    if (g_pDB->ZWPrintMain_GetInfo(main, format.nLayout) == 0 && main)
        paper = main->nPaper, portrait = main->bPortrait;
    g_pDB->ZWPrintMain_ReleaseAllBuffer();
    std::vector<CString> titleText;
    std::vector<int> widths;
    if (format.bLayoutTitles) {
        CString sql;
        // Column titles and widths come in lId order, which must be the left-to-right order of the
        // sheet's visible columns, as they are matched by position only.
        sql.Format("select sColName, byWidth from ZWPrintSub where lTieId = %d ORDER BY lId", format.nLayout);
        CMqCwRows rows;
        if (MqCwQueryRows(g_pDB, sql, rows))
            for (const std::vector<std::string>& r : rows)
                if (r.size() >= 2) {
                    titleText.emplace_back(r[0]);
                    widths.push_back(r[1].empty() ? 10 : std::atoi(r[1].c_str()));  // NULL: 10
                }
    }
    // The visible columns, as many as the layout has (or all visible).
    std::vector<LONG> visible;
    for (LONG c = 1; c <= kCols; ++c)
        if (!s.GetColHidden(c))
            visible.push_back(c);
    // Taking the smaller count keeps every printed column paired with a title: 10 titles over 11
    // visible columns print 10 columns.
    const size_t q = !titleText.empty() ? std::min(titleText.size(), visible.size()) : visible.size();
    std::vector<CString> texts;
    int decimals = 2;
    for (LONG r = 3; r <= n; ++r)
        for (size_t k = 0; k < q; ++k) {
            const LONG c = visible[k];
            CString text;
            // Columns 4 to 9 and 11 to 13 hold numbers, while column 10 between them holds the
            // direction text.
            if ((c >= kColDebit && c < kColDirection) || c >= kColBalance) {
                const double v = s.GetNumberRC(r, c);
                if (v != 0) {
                    // GetNumberFormat takes no cell and answers for the active one, so the cell is
                    // made active first. A format without a decimal point keeps the decimals of
                    // the figure before it, starting from 2.
                    s.SetActiveCell(r, c);
                    decimals = Decimals(s.GetNumberFormat(), decimals);
                    ftoa(v, text, decimals);
                }
            } else {
                text = s.GetTextRC(r, c);
            }
            texts.push_back(text);
        }
    // The pointers are taken only when texts is complete, because a growing vector may move its
    // strings. An empty text is passed as null. Both vectors are declared before the report and so
    // outlive it.
    std::vector<char*> cells;
    for (CString& t : texts)
        cells.push_back(t.IsEmpty() ? nullptr : t.GetBuffer());
    std::vector<char*> titles;
    for (CString& t : titleText)
        titles.push_back(t.GetBuffer());
    CReport report;
    const int count = static_cast<int>(cells.size());
    const BOOL built = format.bLayoutTitles ? report.StructTheRpt(tmpl, cells.data(), count, static_cast<int>(q),
                                                                  titles.data(), widths.data(), 0)
                                            : report.StructRpt(tmpl, cells.data(), count);
    if (!built)
        return;
    StructRPTExt(report);
    if (format.bForeignTitles)
        for (size_t i : {4u, 7u, 11u})
            if (i < report.m_TitleCells.size() && report.m_TitleCells[i]->pTexts) {
                // The old text is freed with delete[], which is why its replacement must come from
                // DupText and not be a literal.
                delete[] report.m_TitleCells[i]->pTexts->OBT;
                report.m_TitleCells[i]->pTexts->OBT = DupText("外币");
            }
    if (report.m_pBody) {
        report.m_pBody->nPaperSize = paper;
        // The orientation is 1 for portrait and 2 otherwise.
        report.m_pBody->nOrientation = portrait ? 1 : 2;
    }
    auto& top = report.m_TopTitles;
    if (format.bLayoutTitles) {
        if (report.m_pBody) {
            report.m_pBody->nLineWidth = 1;
            report.m_pBody->nBorderWidth = 2;
            report.m_pBody->nWordAlign = 0;
        }
        SetColWordAlign(3, 2);
        SetColWordAlign(4, 2);
        SetColWordAlign(6, 2);
    } else {
        SetColWordAlign(0, 0);
        SetColWordAlign(1, 0);
        SetColWordAlign(2, 0);
    }
    SetColWordAlign(format.nDirectionCol, 1);
    // The unit and the currency name on the right of title lines 2 and 3,
    // each as the format shows it.
    size_t line = 1;
    // A format with both kinds puts the unit at index 1 and the currency at index 2; with foreign
    // money only, the currency moves up to index 1.
    for (const auto& [shown, caption] : {std::pair{format.Kind().bQuantity, &m_strUnitCaption},
                                         std::pair{format.Kind().bForeign, &m_strExchCaption}}) {
        if (!shown)
            continue;
        if (line < top.size() && !caption->IsEmpty())
            top[line]->YBT = *caption;
        // The line advances even when the caption was empty, so a missing unit does not pull the
        // currency up into its place.
        ++line;
    }
    m_nCodeSel = m_cbCode.GetCurSel();
    CString combo;
    if (m_nCodeSel >= 0)
        m_cbCode.GetLBText(m_nCodeSel, combo);
    const CString code = CurrentCode();
    // For code "1001" and entry "1001  现金" this leaves "  现金", and after trimming the title
    // becomes "现金总帐". Without a selection the entry is empty and the title is just "总帐".
    CString name = combo.Mid(code.GetLength());
    name.TrimLeft();
    if (!top.empty()) {
        top[0]->ZH = 9;
        top[0]->OBT = name + "总帐";
        top[0]->ZBT.Empty();
        top[0]->YBT.Empty();
    }
    CString path;
    GetCodePath(code, path);
    // The account path goes on the last title line, which is the title line itself when the
    // template has only one.
    if (!top.empty())
        top.back()->ZBT = "科目：" + path;
    CenRptSkill(report, nPreview, m_hWnd);
}

void CSumupDSumupDlg::OnPaint()
{
    // CPaintDC also validates the update region; without it Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    PaintBackground(dc);
    PaintText(dc, IDC_SUBJECT, "科目", "宋体", 12, 400, RGB(0, 0, 0));
    PaintText(dc, IDC_EXCH, m_strExchCaption, "宋体", 12, 400, RGB(0, 0, 0));
    PaintText(dc, IDC_UNIT, m_strUnitCaption, "宋体", 12, 400, RGB(0, 0, 0));
    // As a COLORREF, 0x8080FF is red 255, green 128 and blue 128: a light red.
    PaintText(dc, IDC_TITLE, "总      帐", "楷体_GB2312", 32, 700, 0x8080FF);
}

namespace {

// The navigator's 总账查询: a new window each time, recorded in the shared
// pointer before its query.
int RunGeneralLedger(const CBookWindowCall& call)
{
    return OpenBookWindow<CSumupDSumupDlg>(CSumupDSumupDlg::IDD, call.pParent, g_pDlgWnd,
                                           &CGlobalsDebtNote::g_pSumupDSumupDlg);
}

// This static object is built when the module loads, so the runner is tied to BookWindow::OverAll
// without any call from the window class.
const CBookWindowRegistrar g_overAll(BookWindow::OverAll, &RunGeneralLedger);

}  // namespace
