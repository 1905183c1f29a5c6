// The chronological book window: its book row and print row, template 883,
// the sheet's head, the lines written cell by cell (a zero left empty,
// unposted lines marked in the hidden column 10 and painted), the totals,
// the voucher drill-down behind ERight::VoucherQuery and the navigator's
// runner.
#include "SquenceDSquenceDlg.h"
#include "GeneralDialog.h"

#include <cstdlib>

#include "BaseCommands.h"
#include "BookBalance.h"
#include "BookSheet.h"
#include "BookSheetPrint.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "CertificInQuiryDlg.h"
#include "CheckAuth.h"
#include "DC.h"
#include "GetData.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "SheetControl.h"
#include "SquenceDQueryDlg.h"
#include "UiResource.h"

namespace {

using D = CSquenceDSquenceDlg;

// An entry of two zeros separates groups of buttons. Print, preview, export and the voucher
// drill-down have handlers in this window's own message map; the others do not.
const CToolBarInfo kToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {318, D::ID_JCERTIF},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// An entry with id 1 heads a menu and the entries after it belong to that menu until the next such
// head. An empty text with id 0 is a separator.
const CMenuBarInfo kMenuBar[] = {
    {"文件(&F)", 1},
    {"打印\tCtrl+P", 50000},
    {"打印预览", 50001},
    {"", 0},
    {"退出", 50010},
    {"查看(&V)", 1},
    {"查询\tCtrl+K", 50031},
    {"", 0},
    {"联查凭证", 50054},
    {"帮助(&H)", 1},
    {"帮助主题", 50009},
};

// The layout file and the 16 stand again in SquencePrintRow, so a change of layout has to be made
// in both places.
const CBookFormat kFormats[] = {
    {mx::books::EBookFormat::Money, "Normal.rpn", 16, true, false, 5, 1},
};

// The lengths of the two bars are computed, so entries can be added to them freely. The closing 1
// is the number of entries in kFormats and has to be changed by hand with that table.
const CBookRow kRow = {
    "序时帐",
    D::IDD,
    ERight::ChronologicalQuery,
    kToolBar,
    static_cast<int>(sizeof kToolBar / sizeof kToolBar[0]),
    kMenuBar,
    static_cast<int>(sizeof kMenuBar / sizeof kMenuBar[0]),
    D::IDC_SHEET,
    D::IDC_FRAME,
    D::kCols,
    false,
    kFormats,
    1,
};

// Layout 16: the texts of columns 1 to 6, the quantity, foreign amount and
// money with the decimals of their number formats (none when the format
// has no "."), 借/贷 centred and the amounts right.
const LONG kPrintTexts[] = {D::kColDate, D::kColNumber, D::kColCode, D::kColName, D::kColDigest, D::kColDirection};
// The first number is a column counted from 0, so 5 is 借/贷 and 6 to 8 are quantity, foreign amount
// and money. The second is 1 for centred and 2 for right.
const CBookColumnAlign kPrintAligns[] = {{5, 1}, {6, 2}, {7, 2}, {8, 2}};

// A function builds the row because two fields are set by name after the positional list. The 6
// and the 4 in that list are the lengths of kPrintTexts and kPrintAligns and must follow those
// tables.
CBookPrintRow SquencePrintRow()
{
    CBookPrintRow r{"Normal.rpn", 16, true, kPrintTexts, 6, nullptr, 0, nullptr, 0, kPrintAligns,
                    4, false, nullptr, false, false, false, true};
    r.bLayoutTitle = true;
    r.nWordAlign = 0;
    return r;
}

const CBookPrintRow kPrintRow = SquencePrintRow();

// The order must match the kCol constants, since cells are written by those numbers while titles
// come from here. The last column carries the unposted mark and is hidden from view.
const mx::books::CListColumn kColumns[D::kCols] = {
    {"日期", 12},
    {"凭证\n号数", 10},
    {"科目编码", 20},
    {"科目名称", 30},
    {"摘要", 35},
    {"借/贷", 7},
    {"数量", 22},
    {"外币", 22},
    {"金额", 22},
    {"是否记帐", 8},
};

void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.cx = 396, d.cy = 271;
    d.lpszCaption = "序时帐";
    d.items = {
        DlgControl("日期:", D::IDC_DATELABEL, "Static", SS_LEFT, 8, 40, 24, 10),
        DlgControl("序  时  帐", D::IDC_TITLE, "Static", SS_LEFT, 160, 24, 90, 16),
        DlgGroupBox("", D::IDC_FRAME, 4, 54, 388, 213),
        DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 62, 381, 201),
    };
    // These two controls only mark places: OnPaint draws their texts itself in its own fonts. Left
    // visible, they would show their plain text as well.
    for (DLGITEMDATA& item : d.items)
        if (item.nID == D::IDC_DATELABEL || item.nID == D::IDC_TITLE)
            item.dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// Asked again at each fill, so a changed number of quantity decimals shows at the next query. The
// price decimals come with the same call and are not needed here.
CString QuantityFormat()
{
    int qd = 0, pd = 0;
    CGetData::GetScalAndPrice(qd, pd);
    return mx::books::CBookSheet::DecimalFormat(qd);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSquenceDSquenceDlg, CBookWindow)
ON_WM_PAINT()
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(CSquenceDSquenceDlg::ID_JCERTIF, OnMenuJcertif)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSquenceDSquenceDlg, CBookWindow)
ON_EVENT(CSquenceDSquenceDlg, CSquenceDSquenceDlg::IDC_SHEET, kSheetEvClick, OnClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CSquenceDSquenceDlg, CSquenceDSquenceDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickVcf1ctrlInfoitem,
         VTS_I4 VTS_I4)
ON_EVENT(CSquenceDSquenceDlg, CSquenceDSquenceDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveVcf1ctrlInfoitem,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

const CBookRow& CSquenceDSquenceDlg::BookRow() { return kRow; }
const CBookPrintRow& CSquenceDSquenceDlg::PrintRow() { return kPrintRow; }

CSquenceDSquenceDlg::CSquenceDSquenceDlg(CWnd* pParent) : CBookWindow(kRow, pParent, 192)
{
    RegisterTemplate();
}

// The window owns the conditions dialog, which exists only once a query has been asked for;
// deleting a null pointer does nothing.
CSquenceDSquenceDlg::~CSquenceDSquenceDlg()
{
    delete m_pQueryDlg;
    m_pQueryDlg = nullptr;
}

// The sheet has no lines yet, so the voucher command starts disabled. FillVcfTable and the clicks
// switch it afterwards.
void CSquenceDSquenceDlg::OnBookInit()
{
    mx::books::SetUpListSheet(m_vcf, kColumns, kCols);
    SheetSettingsAfterSetup();
    m_vcf.SetColHidden(kColUnposted, TRUE);
    EnableCommand(ID_JCERTIF, FALSE);
}

// The dialog is made at the first query and then kept, which is how its conditions last from one
// query to the next. FillVcfTable reads the same object.
BOOL CSquenceDSquenceDlg::OnCommandQuery()
{
    if (!m_pQueryDlg)
        m_pQueryDlg = new CSquenceDQueryDlg(nullptr);
    return m_pQueryDlg->DoModal() == IDOK;
}

// The period is drawn beside the label, beyond the label's own rectangle. The area is widened by
// 400 pixels to the right so that an older, longer period is erased too. GetWindowRect gives
// screen coordinates, hence the conversion.
void CSquenceDSquenceDlg::RefreshDisplay()
{
    ShowCenterWindow();
    if (CWnd* w = GetDlgItem(IDC_DATELABEL)) {
        CRect rc;
        w->GetWindowRect(&rc);
        ScreenToClient(&rc);
        rc.right += 400;
        InvalidateRect(&rc);
    }
    FillVcfTable();
}

// Takes the conditions from the dialog, has ComputeSquence build the book and writes it to the
// sheet: lines in rows 1 to n, then the debit and credit totals. m_nRows holds n, and the
// drill-down relies on it to tell lines from totals.
void CSquenceDSquenceDlg::FillVcfTable()
{
    if (!m_pQueryDlg)
        return;
    mx::books::CSquenceQuery q;
    m_pQueryDlg->GetQuery(q);
    mx::books::CSquenceBook book;
    mx::books::ELedgerResult rc;
    {
        // The inner block ends the progress display before any message box can open.
        CFillProgress progress(this);
        rc = mx::books::ComputeSquence(q, book);
    }
    // This return comes before m_book and m_strPeriod are replaced, so the rows left on the sheet
    // still agree with the period painted above them.
    if (rc == mx::books::ELedgerResult::NoDatabase)
        return;  // the sheet keeps its rows
    if (rc != mx::books::ELedgerResult::Ok)
        BookMessage(this, "读取帐簿数据失败");
    m_book = book;
    m_strPeriod.Format("%d.%02d.%02d--%d.%02d.%02d", q.dateFrom.GetYear(), q.dateFrom.GetMonth(),
                       q.dateFrom.GetDay(), q.dateTo.GetYear(), q.dateTo.GetMonth(), q.dateTo.GetDay());
    CVCF1& s = m_vcf;
    // Clear the last query's cells, paint included, then size to this one.
    s.SetSelection(1, 1, s.GetMaxRow() > 1 ? s.GetMaxRow() : 1, kCols);
    // Clearing comes before the resize, while the selection still covers every row of the last
    // result. Otherwise the green of old unposted lines could remain under new posted ones.
    s.EditClear(1);
    const LONG n = static_cast<LONG>(book.lines.size());
    m_nRows = static_cast<int>(n);
    // Five lines make seven rows. With no lines one row remains, and it is hidden; IsVoucherRow
    // takes the hidden first row as the sign of an empty book.
    s.SetMaxRow(n > 0 ? n + 2 : 1);
    s.SetRowHidden(1, n > 0 ? FALSE : TRUE);
    const auto number = [&s](LONG r, LONG c, double v) {
        if (v != 0)
            s.SetNumberRC(r, c, v);
    };
    // The view follows the sheet once, after every line and the totals are
    // written (a cell written with repainting on moved the scroll bars again).
    s.SetRepaint(FALSE);
    for (LONG i = 0; i < n; ++i) {
        const mx::books::CSquenceLine& l = book.lines[static_cast<size_t>(i)];
        const LONG r = i + 1;
        s.SetTextRC(r, kColDate, l.strDate);
        s.SetTextRC(r, kColNumber, l.strNumber);
        s.SetTextRC(r, kColCode, l.strCode);
        s.SetTextRC(r, kColName, l.strCodeName);
        s.SetTextRC(r, kColDigest, l.strDigest);
        s.SetTextRC(r, kColDirection, mx::books::DirectionWord(l.bDebit));
        number(r, kColAmount, l.dAmount);
        number(r, kColForeign, mx::books::BookMoneyValue(l.mForeign));
        number(r, kColMoney, mx::books::BookMoneyValue(l.mMoney));
        // Written directly and not through number(), so a posted line holds a real 0 instead of an
        // empty cell.
        s.SetNumberRC(r, kColUnposted, l.bUnposted ? 1 : 0);
        if (l.bUnposted) {
            s.SetSelection(r, 1, r, kCols);
            // The pattern number 10 is read back by OnMenuJcertif to tell unposted lines from
            // posted ones. Changing it here means changing it there.
            s.SetPattern(10, RGB(215, 255, 200), RGB(255, 255, 255));
        }
    }
    // Only money is totalled. These rows get no date and no voucher number.
    if (n > 0) {
        s.SetTextRC(n + 1, kColDigest, "合计");
        s.SetTextRC(n + 1, kColDirection, "借");
        number(n + 1, kColMoney, mx::books::BookMoneyValue(book.mDebit));
        s.SetTextRC(n + 2, kColDirection, "贷");
        number(n + 2, kColMoney, mx::books::BookMoneyValue(book.mCredit));
    }
    s.SetRepaint(TRUE);
    // Number formats and alignments act on the current selection, so each is preceded by its own.
    // The range runs to the last row, which gives the totals the same format as the lines.
    const LONG last = s.GetMaxRow();
    s.SetSelection(1, kColAmount, last, kColAmount);
    s.SetNumberFormat(QuantityFormat());
    for (LONG c : {LONG(kColForeign), LONG(kColMoney)}) {
        s.SetSelection(1, c, last, c);
        s.SetNumberFormat("#,##0.00");
    }
    s.SetSelection(1, kColDirection, last, kColDirection);
    s.SetAlignment(3, FALSE, 2, 0);
    // Codes are texts: left as the names are, not right as numbers.
    s.SetSelection(1, kColCode, last, kColCode);
    s.SetAlignment(2, FALSE, 2, 0);
    m_vcf.SetColHidden(kColUnposted, TRUE);
    s.SetSelection(1, 1, last, kCols);
    s.SetBorder(7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0);
    SheetSettingsAfterLoad();
    // The steps above leave the whole sheet selected. The active cell goes back to the first line,
    // and the command is then set for that same row.
    s.SetActiveCell(1, 1);
    s.ShowActiveCell();
    s.SetSelection(1, 1, 1, kCols);
    EnableCommand(ID_JCERTIF, IsVoucherRow(1));
    Invalidate();
}

// The row range is tested first, so cells are read only for rows that can be lines. With five
// lines, rows 6 and 7 are totals and give false, as does row 0, the heading.
bool CSquenceDSquenceDlg::IsVoucherRow(LONG nRow)
{
    return nRow >= 1 && nRow <= m_nRows && !m_vcf.GetRowHidden(1) && !m_vcf.GetTextRC(nRow, kColDate).IsEmpty() &&
           !m_vcf.GetTextRC(nRow, kColNumber).IsEmpty();
}

// A click on the heading leaves the active cell where it was but disables the command, because row
// 0 is no voucher line.
void CSquenceDSquenceDlg::OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    if (nRow > 0 && nCol > 0)
        m_vcf.SetActiveCell(nRow, nCol);
    EnableCommand(ID_JCERTIF, IsVoucherRow(nRow));
}

// The active cell has to move first, since OnMenuJcertif takes its row from there and not from the
// event.
void CSquenceDSquenceDlg::OnDblClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    if (nRow > 0 && nCol > 0)
        m_vcf.SetActiveCell(nRow, nCol);
    if (IsVoucherRow(nRow))
        OnMenuJcertif();
}

void CSquenceDSquenceDlg::OnMouseMoveVcf1ctrlInfoitem(SHORT, SHORT, LONG x, LONG y)
{
    HeadingDragFollowsPointer(x, y);
}

void CSquenceDSquenceDlg::OnMenuJcertif()
{
    LONG r = 0, c = 0;
    // The row is tested again because the command works on the active cell, which need not be the
    // row last clicked.
    m_vcf.GetActiveCell(&r, &c);
    if (!IsVoucherRow(r))
        return;
    const CString date = m_vcf.GetTextRC(r, kColDate), voucher = m_vcf.GetTextRC(r, kColNumber);
    // The number is split at its first dash: "A-12" gives the sign "A" and the number 12. A line
    // without a dash or with an unreadable date ends here, before the shared inquiry window is
    // asked for.
    const int dash = voucher.Find('-');
    COleDateTime when;
    if (dash < 0 || !CGetData::StringToTime(date, when))
        return;
    CCertificInQuiryDlg* inquiry = mx::books::VoucherInquiryWindow(this);
    if (!inquiry)
        return;
    // The line's paint tells where its voucher is.
    m_vcf.SetSelection(r, 1, r, 1);
    SHORT pattern = 0;
    LONG fore = 0, back = 0;
    // GetPattern reports on the selection, which is why it was narrowed to one cell of the line.
    // The result picks the unposted or the posted vouchers in the call below, and the month of the
    // line's date serves as the period.
    m_vcf.GetPattern(&pattern, &fore, &back);
    mx::books::ShowVoucherInInquiry(*inquiry, voucher.Left(dash), std::atoi(voucher.Mid(dash + 1).GetString()),
                                    when.GetMonth(), pattern == 10);
}

void CSquenceDSquenceDlg::OnMenuOutput() { ExportVcfToFile(m_vcf, this); }

// Prints the sheet as it stands, without running the query again. Before the first query there is
// no dialog, and the period text stays empty.
void CSquenceDSquenceDlg::PrintSheet(int nMode)
{
    CBookPrintJob job;
    job.pSheet = &m_vcf;
    job.nFirstRow = 1;
    job.nSheetCols = kCols;
    if (m_pQueryDlg)
        job.strPeriod.Format("日期：%d.%02d.%02d - %d.%02d.%02d", g_tmLogonTime.wYear,
                             m_pQueryDlg->m_dtFrom.GetMonth(), m_pQueryDlg->m_dtFrom.GetDay(), g_tmLogonTime.wYear,
                             m_pQueryDlg->m_dtTo.GetMonth(), m_pQueryDlg->m_dtTo.GetDay());
    job.nMode = nMode;
    job.hOwner = m_hWnd;
    mx::books::PrintBookSheet(kPrintRow, job);
}

void CSquenceDSquenceDlg::OnPaint()
{
    // The background goes first, or it would cover the texts. The label and the period use the
    // same hidden control as their place and differ in the last argument.
    CPaintDC dc(this);
    PaintBackground(dc);
    PaintText(dc, IDC_DATELABEL, "日期:", "宋体", 12, 400, RGB(0, 0, 0), false);
    PaintText(dc, IDC_DATELABEL, m_strPeriod, "宋体", 12, 400, RGB(0, 0, 0), true);
    PaintText(dc, IDC_TITLE, "序  时  帐", "楷体_GB2312", 32, 700, RGB(255, 128, 128), false);
}

namespace {

// The navigator's 序时帐: a new window each time.
int RunSquence(const CBookWindowCall& call)
{
    return OpenBookWindow<CSquenceDSquenceDlg>(CSquenceDSquenceDlg::IDD, call.pParent, g_pDlgWnd);
}

// Constructing this object at load time ties the runner to BookWindow::Squence. Nothing else in
// this file refers to RunSquence, so removing the object would cut the window off from the
// navigator.
const CBookWindowRegistrar g_squence(BookWindow::Squence, &RunSquence);

}  // namespace
