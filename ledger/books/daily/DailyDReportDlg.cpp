// The daily report window: its book row, template 886, the sheet's head,
// the figures written row by row (a zero amount left empty), the title band
// painted, output to a file and the navigator's runner.
#include "DailyDReportDlg.h"
#include "GeneralDialog.h"

#include <set>

#include "BaseCommands.h"
#include "BookBalance.h"
#include "BookSheetPrint.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "DC.h"
#include "DailyDQueryDlg.h"
#include "GetData.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "SheetControl.h"
#include "UiResource.h"

namespace {

using D = CDailyDReportDlg;

const CToolBarInfo kToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

const CMenuBarInfo kMenuBar[] = {
    {"文件(&F)", 1},
    {"打印\tCtrl+P", 50000},
    {"打印预览", 50001},
    {"", 0},
    {"退出", 50010},
};

const CBookFormat kFormats[] = {
    {mx::books::EBookFormat::Money, "Normal.rpn", 12, true, false, 3, 1},
};

const CBookRow kRow = {
    "日报表",
    D::IDD,
    ERight::DailyReport,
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

// The print (mode 0) and the preview (mode 1) of layout 12: the codes,
// names, currencies, directions and line counts as their texts, the amounts
// with two decimals; the print also centres the two count columns.
const LONG kPrintTexts[] = {D::kColCode, D::kColName, D::kColCurrency, D::kColBeforeDirection,
                            D::kColTodayDirection, D::kColDebitLines, D::kColCreditLines};
constexpr int kPrintTextCount = static_cast<int>(sizeof kPrintTexts / sizeof kPrintTexts[0]);
const CBookColumnAlign kPrintAligns[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {7, 1}, {9, 1}, {10, 1}};
constexpr int kPreviewAligns = 5;  // the first five: the counts keep the template's alignment

CBookPrintRow DailyPrintRow(int nAligns)
{
    CBookPrintRow r{"Normal.rpn", 12, true, kPrintTexts, kPrintTextCount, nullptr, 0, nullptr, 0, kPrintAligns,
                    nAligns, false, nullptr, false, false, false, false};
    r.bLayoutTitle = true;
    r.nWordAlign = 2;
    return r;
}

const CBookPrintRow kPrintRows[] = {
    DailyPrintRow(static_cast<int>(sizeof kPrintAligns / sizeof kPrintAligns[0])),
    DailyPrintRow(kPreviewAligns),
};

const mx::books::CListColumn kColumns[D::kCols] = {
    {"科目编码", 15},
    {"科目名称", 22},
    {"币种", 16},
    {"借/贷", 7},
    {"昨日余额", 22},
    {"今日共借", 22},
    {"今日共贷", 22},
    {"借/贷", 7},
    {"今日余额", 22},
    {"借方\n笔数", 10},
    {"贷方\n笔数", 10},
    {"外币编号", 10},
    {"外币编码", 10},
    {"科目编号", 10},
};

void RegisterTemplate(const CDailyKind& kind, HMODULE hModule)
{
    static std::set<const CDailyKind*> done;
    if (!done.insert(&kind).second)
        return;
    DLGTEMPLATEDATA d;
    d.nID = kind.pRow->nTemplate;
    d.cx = 396, d.cy = 271;
    d.lpszCaption = kind.pRow->pszCaption;
    d.items = {
        DlgControl("日期:", D::IDC_DATELABEL, "Static", SS_LEFT, 8, 40, 90, 10),
        DlgControl(kind.pszTitle, D::IDC_TITLE, "Static", SS_LEFT, 160, 24, 90, 16),
        DlgGroupBox("", D::IDC_FRAME, 4, 54, 388, 213),
        DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 62, 381, 201),
    };
    for (DLGITEMDATA& item : d.items)
        if (item.nID == D::IDC_DATELABEL || item.nID == D::IDC_TITLE)
            item.dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
    mx::ui::AddDialogTemplate(hModule, d);
}

const CDailyKind kBooksKind = {&kRow, "日  报  表", &CDailyDQueryDlg::kBooksKind, false};

double Money(const CURRENCY& c) { return mx::books::BookMoneyValue(c); }

}  // namespace

BEGIN_MESSAGE_MAP(CDailyDReportDlg, CBookWindow)
ON_WM_PAINT()
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CDailyDReportDlg, CBookWindow)
ON_EVENT(CDailyDReportDlg, CDailyDReportDlg::IDC_SHEET, kSheetEvClick, OnClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CDailyDReportDlg, CDailyDReportDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveVcf1ctrlInfoitem,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

const CBookRow& CDailyDReportDlg::BookRow() { return kRow; }

const CBookPrintRow& CDailyDReportDlg::PrintRow(int nMode) { return kPrintRows[nMode == 0 ? 0 : 1]; }

CBookRow CDailyDReportDlg::RowFor(const char* pszCaption, UINT nTemplate, ERight nRight)
{
    CBookRow r = kRow;
    r.pszCaption = pszCaption;
    r.nTemplate = nTemplate;
    r.nRight = nRight;
    return r;
}

void CDailyDReportDlg::RegisterKindTemplate(const CDailyKind& kind, HMODULE hModule) { RegisterTemplate(kind, hModule); }

CDailyDReportDlg::CDailyDReportDlg(CWnd* pParent) : CDailyDReportDlg(kBooksKind, pParent)
{
    RegisterTemplate(m_kind, MX_THIS_MODULE());
    CDailyDQueryDlg::RegisterKindTemplate(CDailyDQueryDlg::kBooksKind, MX_THIS_MODULE());
}

CDailyDReportDlg::CDailyDReportDlg(const CDailyKind& kind, CWnd* pParent)
    : CBookWindow(*kind.pRow, pParent, 192), m_kind(kind)
{
}

CDailyDReportDlg::~CDailyDReportDlg()
{
    delete m_pQueryDlg;
    m_pQueryDlg = nullptr;
}

void CDailyDReportDlg::OnBookInit()
{
    mx::books::SetUpListSheet(m_vcf, kColumns, kCols);
    SheetSettingsAfterSetup();
    m_vcf.SetColsHidden(kColExchName, kColCodeId, TRUE);
}

BOOL CDailyDReportDlg::OnCommandQuery()
{
    if (!m_pQueryDlg)
        m_pQueryDlg = new CDailyDQueryDlg(*m_kind.pQuery, nullptr);
    return m_pQueryDlg->DoModal() == IDOK;
}

void CDailyDReportDlg::RefreshDisplay()
{
    ShowCenterWindow();
    _zAccountMInfo set{};
    if (mx::books::ReadAccountSetRow(set))
        m_strGrade = CString(set.sGrade).Trim();
    FillVcfTable();
}

void CDailyDReportDlg::FillVcfTable()
{
    if (!m_pQueryDlg)
        return;
    mx::books::CDailyQuery q;
    q.day = m_pQueryDlg->m_dtDate;
    q.bUnReg = m_pQueryDlg->m_bIncludeUnposted;
    q.nLevelFrom = m_pQueryDlg->m_nLevelFrom;
    q.nLevelTo = m_pQueryDlg->m_nLevelTo;
    q.strGrade = m_strGrade;
    q.bCashAndBank = m_kind.bCashAndBank;
    std::vector<mx::books::CDailyRow> rows;
    mx::books::ELedgerResult rc;
    {
        CFillProgress progress(this);
        rc = mx::books::ComputeDailyReport(q, rows);
    }
    if (rc == mx::books::ELedgerResult::NoDatabase)
        return;  // the sheet stays as it was
    m_rows = rows;
    m_strDate.Format("%d.%02d.%02d", q.day.GetYear(), q.day.GetMonth(), q.day.GetDay());
    CVCF1& s = m_vcf;
    s.SetMaxRow(rows.empty() ? 1 : static_cast<LONG>(rows.size()));
    for (LONG c = 1; c <= kCols; ++c)
        s.SetTextRC(1, c, "");
    s.SetRowHidden(1, rows.empty() ? TRUE : FALSE);
    LONG r = 0;
    for (const mx::books::CDailyRow& row : rows) {
        ++r;
        const auto number = [&s, r](LONG c, double v) {
            if (v != 0)
                s.SetNumberRC(r, c, v);
            else
                s.SetTextRC(r, c, "");
        };
        s.SetTextRC(r, kColCode, row.strCode);
        s.SetTextRC(r, kColName, row.strName);
        s.SetTextRC(r, kColCurrency, row.strCurrency);
        s.SetTextRC(r, kColBeforeDirection, row.strBeforeDirection);
        number(kColBefore, Money(row.before));
        number(kColDebit, Money(row.debit));
        number(kColCredit, Money(row.credit));
        s.SetTextRC(r, kColTodayDirection, row.strTodayDirection);
        number(kColToday, Money(row.today));
        number(kColDebitLines, row.nDebitLines);
        number(kColCreditLines, row.nCreditLines);
        number(kColCodeId, row.lCodeId);
    }
    m_nRows = static_cast<int>(r);
    const LONG last = s.GetMaxRow();
    for (LONG c : {LONG(kColBefore), LONG(kColDebit), LONG(kColCredit), LONG(kColToday)}) {
        s.SetSelection(1, c, last, c);
        s.SetNumberFormat("#,##0.00");
    }
    // Codes are texts: left as the names are, not right as numbers.
    s.SetSelection(1, kColCode, last, kColCode);
    s.SetAlignment(2, FALSE, 2, 0);
    s.SetSelection(1, 1, 1, 1);
    SheetSettingsAfterLoad();
    s.SetActiveCell(1, 1);
    Invalidate();
}

void CDailyDReportDlg::OnMenuOutput() { ExportVcfToFile(m_vcf, this); }

void CDailyDReportDlg::PrintSheet(int nMode)
{
    CBookPrintJob job;
    job.pSheet = &m_vcf;
    job.nFirstRow = 1;
    job.nSheetCols = kCols;
    job.nMode = nMode;
    job.hOwner = m_hWnd;
    mx::books::PrintBookSheet(PrintRow(nMode), job);
}

void CDailyDReportDlg::OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    if (nRow > 0 && nCol > 0)
        m_vcf.SetActiveCell(nRow, nCol);
}

void CDailyDReportDlg::OnMouseMoveVcf1ctrlInfoitem(SHORT, SHORT, LONG x, LONG y) { HeadingDragFollowsPointer(x, y); }

void CDailyDReportDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintBackground(dc);
    PaintText(dc, IDC_DATELABEL, "日期:", "宋体", 12, 400, RGB(0, 0, 0), false);
    PaintText(dc, IDC_DATELABEL, m_strDate, "宋体", 12, 400, RGB(0, 0, 0), true);
    PaintText(dc, IDC_TITLE, m_kind.pszTitle, "楷体_GB2312", 32, 700, RGB(255, 128, 128), false);
}

namespace {

// The navigator's 日报表: a new window each time.
int RunDailyReport(const CBookWindowCall& call)
{
    return OpenBookWindow<CDailyDReportDlg>(CDailyDReportDlg::IDD, call.pParent, g_pDlgWnd);
}

const CBookWindowRegistrar g_reports(BookWindow::Reports, &RunDailyReport);

}  // namespace
