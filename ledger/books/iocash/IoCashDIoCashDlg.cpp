// The cash-flow table: template 30732 registered in code, the tool bar, the
// grid loaded from IoCashTable joined to the voucher lines, items and
// chart, the painted title and condition texts, print, preview and export
// of the grid, the voucher drill-down (ERight::VoucherQuery) and the
// navigator's runner.
#include "IoCashDIoCashDlg.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "BaseCommands.h"
#include "BookBalance.h"
#include "BookData.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "CertificInQuiryDlg.h"
#include "CheckAuth.h"
#include "Controls.h"
#include "DC.h"
#include "GetData.h"
#include "GridToFile.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCodePage.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "NeedBitmap.h"
#include "UiResource.h"

namespace {

using D = CIoCashDIoCashDlg;

constexpr const char kCaption[] = "现金流量分配表";
constexpr const char kBoxTitle[] = "翎澈财务软件";
constexpr const char kReadFailed[] = "读取帐簿数据失败";
// Must agree with the header items and with the columns AppendRows fills.
constexpr int kColumns = 9;
// Grid columns counted from 0. They lie one below the query's columns 8 and 9, because voucher
// sign and number share a grid cell.
constexpr LONG kDebitCol = 7, kCreditCol = 8;
int g_nLive = 0;

// Print, preview, export, query and voucher have handlers in this class's message map; help and
// exit are passed on to the base class.
const CToolBarInfo kToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {318, ID_MXCMD_VOUCHER},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// The cash-flow table's row of the book frame: a grid in place of the
// sheet, no book formats; its right as the navigator's.
const CBookRow kRow = {
    kCaption,
    D::IDD,
    ERight::GeneralLedgerQuery,
    kToolBar,
    static_cast<int>(sizeof kToolBar / sizeof kToolBar[0]),
    nullptr,
    0,
    0,
    D::IDC_HOLDER,
    0,
    false,
    nullptr,
    0,
};

void RegisterTemplate()
{
    // The constructor calls this for each window, but the template is built only when FirstCall
    // returns true. The lambda has a type of its own, distinct from the one in the query dialog's
    // file.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.cx = 470, d.cy = 280;
    d.lpszCaption = "科目汇总余额表";  // the window sets its own caption
    const DWORD hidden = SS_LEFT;      // anchors of painted texts, never shown
    // OnPaint reads the places of the title and condition statics, and the captions of the latter,
    // from these controls, so moving one here moves the painted text.
    d.items = {
        DlgControl("现金流量分配表", D::IDC_TITLE, "Static", hidden, 175, 32, 120, 16),
        DlgControl("日期:", D::IDC_DATE, "Static", hidden, 8, 56, 150, 10),
        DlgControl("科目:", D::IDC_ACCOUNT, "Static", hidden, 176, 56, 120, 10),
        DlgControl("项目:", D::IDC_ITEM, "Static", hidden, 318, 56, 120, 10),
        DlgGroupBox("", D::IDC_HOLDER, 4, 68, 462, 206),
        DlgControl("", D::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 10, 78, 450, 190),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    RegisterBookBackgrounds();
}

// The index is not checked here; AppendRows first makes sure that the rows have the ten columns it
// reads.
const char* Text(const std::vector<std::string>& row, int c) { return row[static_cast<std::size_t>(c)].c_str(); }

// Amounts are held as whole 1/10000 units, so "1234.5" becomes 12345000 and sums stay free of
// floating-point error.
std::int64_t Scaled(const char* text) { return mx::books::BookMoneyText(text).int64; }

CString TwoPlaces(std::int64_t scaled)
{
    // Goes through a double for display only: 12345000 units show as "1234.50".
    CString s;
    s.Format("%.2f", mx::CMoney::FromUnits(scaled).ToDouble());
    return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CIoCashDIoCashDlg, CBookWindow)
ON_WM_PAINT()
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(ID_MXCMD_QUERY, OnMenuQuery)
ON_COMMAND(ID_MXCMD_VOUCHER, OnMenuJcertif)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CIoCashDIoCashDlg, CBookWindow)
ON_EVENT(CIoCashDIoCashDlg, CIoCashDIoCashDlg::IDC_GRID, 4, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CIoCashDIoCashDlg, CIoCashDIoCashDlg::IDC_GRID, 14, OnBeforePrintPage,
         VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2)
END_EVENTSINK_MAP()

const CBookRow& CIoCashDIoCashDlg::BookRow() { return kRow; }

CIoCashDIoCashDlg::CIoCashDIoCashDlg(CWnd* pParent) : CBookWindow(kRow, pParent, kBackground), m_pParentWnd(pParent)
{
    // Must have run before the dialog is created, as the template exists nowhere but in this
    // registration.
    RegisterTemplate();
    ++g_nLive;
}

CIoCashDIoCashDlg::~CIoCashDIoCashDlg()
{
    // The query dialog is owned by this window; deleting it is harmless when no query was ever
    // asked.
    delete m_pQueryDlg;
    --g_nLive;
}

int CIoCashDIoCashDlg::LiveCount() { return g_nLive; }

void CIoCashDIoCashDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    // Ties m_grid to its control. Before this exchange the grid has no window, which is what the
    // GetSafeHwnd checks look for.
    DDX_Control(pDX, IDC_GRID, m_grid);
}

void CIoCashDIoCashDlg::OnBookInit()
{
    SetWindowText(kRow.pszCaption);
    m_grid.SetReadOnly(TRUE);
    SetHeader();
}

void CIoCashDIoCashDlg::SetHeader()
{
    if (!m_grid.GetSafeHwnd())
        return;
    // The order is the column order of AppendRows; the printed, exported and drill-down texts
    // depend on it as well.
    HEADITEM items[kColumns] = {
        {"日期", 65, 0},
        {"凭证号数", 65, 0},
        {"摘要", 60, 0},
        {"科目编码", 60, 0},
        {"科目名称", 65, 0},
        {"项目编码", 60, 0},
        {"项目名称", 100, 0},
        {"借方", 120, 8},
        {"贷方", 120, 8},
    };
    CMxGridControl::SetGridHeader(&m_grid, items, kColumns, 30);
}

BOOL CIoCashDIoCashDlg::OnCommandQuery()
{
    // Made once and kept, so the account and item typed before are still there at the next query,
    // and LoadIoCashRows can read the conditions after the dialog has closed.
    if (!m_pQueryDlg)
        m_pQueryDlg = new CIoCashDQueryDlg(nullptr);
    // The query may be asked before the table has a window; the dialog then belongs to the table's
    // own parent.
    m_pQueryDlg->m_pParentWnd = GetSafeHwnd() ? static_cast<CWnd*>(this) : m_pParentWnd;
    if (m_pQueryDlg->DoModal() != IDOK)
        return FALSE;
    TakeQueryTexts();
    return TRUE;
}

void CIoCashDIoCashDlg::TakeQueryTexts()
{
    if (!m_pQueryDlg)
        return;
    // First and last month as the lists show them, joined by a dash; both the painted date line
    // and the print's subtitle use this text.
    m_strMonth.Format("%s-%s", m_pQueryDlg->m_strBeginMonth.GetString(), m_pQueryDlg->m_strEndMonth.GetString());
    m_strAccount = m_pQueryDlg->m_strAccount;
    m_strItem = m_pQueryDlg->m_strItem;
}

void CIoCashDIoCashDlg::RefreshDisplay()
{
    ShowCenterWindow();
    // The result is not needed here: a failed read has already shown its message and emptied the
    // grid.
    LoadIoCashRows();
    // The condition texts are painted and not held in controls, so they change only with a
    // repaint.
    Invalidate();
}

CString CIoCashDIoCashDlg::RowsQuery(const CSource& s, const CString& strCondition)
{
    // The table names come from kPosted or kUnposted and serve both sources with one text.
    // Allocations find their voucher by period, sign and number, then the line by lTieId and nRow.
    // The joins are inner, so a row lacking its item or account is left out. The select order is
    // what AppendRows indexes from 0 to 9. A condition must end in a blank because "AND " follows
    // directly; "1 = 1 " takes the place of an empty one. The final lId keeps several allocations
    // of one line in a fixed order.
    const CString m = s.pszMain, l = s.pszSub;
    // Voided vouchers count in no book.
    return "SELECT " + m + ".dtBill, " + m + ".sSign, " + m + ".lRegId, " + l +
           ".sDigest, Code.sCode, Code.sCodeName, IoCashTable.sItemCode, IoCashItem.sItemName, IoCashTable.mDebet, "
           "IoCashTable.mCredit FROM IoCashTable JOIN " +
           m + " ON IoCashTable.lPeroid = " + m +
           ".byPeroid AND IoCashTable.sSign = " + m + ".sSign AND IoCashTable.lRegId = " + m + ".lRegId JOIN " + l +
           " ON " + m + ".lTieId = " + l + ".lTieId AND IoCashTable.nRow = " + l +
           ".nRow JOIN IoCashItem ON IoCashItem.sItemCode = IoCashTable.sItemCode JOIN Code ON " + l +
           ".lCodeId = Code.lId WHERE " + (strCondition.IsEmpty() ? CString("1 = 1 ") : strCondition) + "AND " +
           mx::books::CBookData::NotVoided(m) + " ORDER BY " + m + ".dtBill, " + m + ".sSign, " + m + ".lRegId, " + l + ".nRow, IoCashTable.lId";
}

BOOL CIoCashDIoCashDlg::AppendRows(const CSource& source, const CString& strCondition, LONG nRowData)
{
    CMqCwRows rows;
    // No rows is a success and adds nothing. Otherwise the width of the first row stands for all,
    // since the rows of one result have the same columns; index 9 is the highest read below.
    if (!MqCwQueryRows(g_pDB, RowsQuery(source, strCondition), rows) || (!rows.empty() && rows[0].size() < 10))
        return FALSE;
    for (const std::vector<std::string>& row : rows) {
        // The row count before the insert is the index of the new row; on an empty grid the insert
        // is asked after row -1 and the cells go to row 0.
        const LONG at = m_grid.GetRowCount();
        m_grid.InsertRow(at - 1, 1);
        // Ten characters keep the date and cut off a time of day.
        m_grid.SetCellText(at, 0, CString(Text(row, 0)).Left(10));
        CString voucher;
        // Sign and number joined as in "A-12"; OnMenuJcertif refuses a voucher text without this
        // dash.
        voucher.Format("%s-%s", Text(row, 1), Text(row, 2));
        m_grid.SetCellText(at, 1, voucher);
        // Query columns 3 to 7, digest to item name, go to grid columns 2 to 6.
        for (int c = 3; c <= 7; ++c)
            m_grid.SetCellText(at, c - 1, Text(row, c));
        const std::int64_t debit = Scaled(Text(row, 8)), credit = Scaled(Text(row, 9));
        m_grid.SetCellText(at, kDebitCol, TwoPlaces(debit));
        m_grid.SetCellText(at, kCreditCol, TwoPlaces(credit));
        // Added from the units and not from the two-place cell texts, so no rounding enters.
        // LoadIoCashRows clears both sums before the first source.
        m_mTotalDebit += debit;
        m_mTotalCredit += credit;
        // Tells the drill-down which books to open: 1 for an unposted line, 0 for a posted one.
        // The colour below is for the eye only.
        m_grid.SetRowData(at, nRowData);
        if (nRowData == 1)
            m_grid.SetRowBackColor(at, static_cast<LONG>(kUnpostedRow));
    }
    return TRUE;
}

BOOL CIoCashDIoCashDlg::LoadIoCashRows()
{
    if (!m_grid.GetSafeHwnd())
        return FALSE;
    const LONG had = m_grid.GetRowCount();
    // Takes away the earlier load's total row too, which would otherwise stand among the new
    // lines.
    if (had > 0)
        m_grid.DeleteRow(0, had);
    m_mTotalDebit = m_mTotalCredit = 0;
    // Without a query or an account set the grid stays empty and no message appears.
    if (!m_pQueryDlg || !mx::books::SelectAccountSet())
        return FALSE;
    BOOL ok = AppendRows(kPosted, m_pQueryDlg->m_strRegCondition, 0);
    // The unposted lines are read only when asked for and only after the posted ones succeeded.
    // Each call appends at the end, so this order puts them last.
    if (ok && m_pQueryDlg->m_bUnReg)
        ok = AppendRows(kUnposted, m_pQueryDlg->m_strUnRegCondition, 1);
    if (!ok) {
        // Incomplete figures are not shown as if they were complete.
        const LONG n = m_grid.GetRowCount();
        if (n > 0)
            m_grid.DeleteRow(0, n);
        m_mTotalDebit = m_mTotalCredit = 0;
        MessageBox(kReadFailed, kBoxTitle, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    // Taken before the total row is added, so n is both the number of lines and the index of the
    // total. With no lines there is no total row.
    const LONG n = m_grid.GetRowCount();
    if (n > 0) {
        m_grid.InsertRow(n - 1, 1);
        m_grid.SetCellText(n, 0, "合\t计");
        m_grid.SetCellNumber(n, kDebitCol, m_grid.SumOfColumn(kDebitCol, 0, n));
        m_grid.SetCellNumber(n, kCreditCol, m_grid.SumOfColumn(kCreditCol, 0, n));
    }
    return TRUE;
}

void CIoCashDIoCashDlg::OnPaint()
{
    // Constructed before any return, since it is what validates the window; leaving without it
    // would bring the paint message back again and again.
    CPaintDC dc(this);
    TakeQueryTexts();
    PaintBackgroundAbove(dc, IDC_TITLE);
    CNeedBitmap* const bk = Background();
    // The texts are drawn by the background object's own method, so without it none are painted.
    if (!bk)
        return;
    auto font = [](const char* face, int height, int weight) {
        LOGFONT lf{};
        // A negative height asks for the character height itself, without the internal leading.
        lf.lfHeight = -height;
        lf.lfWeight = weight;
        lf.lfCharSet = DEFAULT_CHARSET;
        const std::string_view f(face);
        // copy writes no terminating zero. The structure was zeroed and the length is held to one
        // less than the field, so the name still ends properly.
        f.copy(lf.lfFaceName, mx::CutLength(f, sizeof lf.lfFaceName - 1));
        return lf;
    };
    LOGFONT small = font("宋体", 12, 400), big = font("楷体_GB2312", 24, 700);
    // Each condition static: its caption at the left, the value after it.
    struct Line
    {
        UINT nID;
        const CString& value;
    };
    const Line lines[] = {{IDC_DATE, m_strMonth}, {IDC_ACCOUNT, m_strAccount}, {IDC_ITEM, m_strItem}};
    for (const Line& l : lines)
        if (CWnd* w = GetDlgItem(static_cast<int>(l.nID))) {
            CRect rc;
            // The rectangle comes in screen coordinates and must be converted to the client area
            // that the device context draws in.
            w->GetWindowRect(&rc);
            ScreenToClient(&rc);
            CString caption;
            w->GetWindowText(caption);
            bk->DisplayAString(&dc, rc.TopLeft(), caption, RGB(0, 0, 0), &small);
            // The value starts 30 pixels right of the caption's left edge, whatever the caption's
            // width; a longer caption would run into it.
            bk->DisplayAString(&dc, CPoint(rc.left + 30, rc.top), l.value, RGB(0, 0, 0), &small);
        }
    if (CWnd* w = GetDlgItem(IDC_TITLE)) {
        CRect rc;
        w->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // The static supplies the place only; the text is the window's caption constant.
        bk->DisplayAString(&dc, rc.TopLeft(), kCaption, RGB(0xFF, 0x80, 0x80), &big);
    }
}

void CIoCashDIoCashDlg::OnMenuQuery()
{
    // A cancelled query leaves the present rows and texts standing.
    if (OnCommandQuery()) {
        LoadIoCashRows();
        Invalidate();
    }
}

void CIoCashDIoCashDlg::Print(int nPreview)
{
    CString subtitle, right;
    subtitle.Format("日期：%s", m_strMonth.GetString());
    // Item above account on two lines, in the right-hand text of the print.
    right.Format("%s\r\n%s", m_strItem.GetString(), m_strAccount.GetString());
    CMxGridControl::PrintOrPreview(&m_grid, kCaption, subtitle, "", right, nPreview);
}

void CIoCashDIoCashDlg::OnMenuPrint() { Print(0); }
void CIoCashDIoCashDlg::OnMenuPreview() { Print(1); }

void CIoCashDIoCashDlg::OnMenuOutput()
{
    CGridToFile out(&m_grid, this);
    // CreateFileA is a member of the exporter here, not the Windows function of that name.
    out.CreateFileA();
}

void CIoCashDIoCashDlg::OnBeforePrintPage(LONG, LONG, LONG, LONG, LONG, LONG, SHORT)
{
    CMxGridControl::BeforePrintGrid(&m_grid);
}

// The event's own arguments are unused; the grid's current row decides, as it does for the tool
// bar command.
void CIoCashDIoCashDlg::OnDblClickGrid(LONG, LONG, LONG) { OnMenuJcertif(); }

void CIoCashDIoCashDlg::OnMenuJcertif()
{
    const LONG r = m_grid.GetCurrentRow();
    if (r < 0 || r >= m_grid.GetRowCount())
        return;
    const CString date = m_grid.GetCellText(r, 0), voucher = m_grid.GetCellText(r, 1);
    const int dash = voucher.Find('-');
    // Stops on the total row, which has a text in the first column but no voucher.
    if (date.IsEmpty() || voucher.IsEmpty() || dash < 0)
        return;
    COleDateTime when;
    if (!CGetData::StringToTime(date, when))
        return;
    // The month of the line's date is passed as a number, 3 for March, and the row data chooses
    // between posted and unposted vouchers.
    mx::books::OpenVoucherInquiry(this, voucher, when.GetMonth(), m_grid.GetRowData(r) == 1);
}

namespace {

int RunIoCash(const CBookWindowCall& call)
{
    return OpenBookWindow<CIoCashDIoCashDlg>(CIoCashDIoCashDlg::IDD, call.pParent, g_pDlgWnd);
}

// Registered while static objects are initialised, so the navigator's entry needs no explicit
// call.
const CBookWindowRegistrar g_ioCash(BookWindow::IoCash, &RunIoCash);

}  // namespace
