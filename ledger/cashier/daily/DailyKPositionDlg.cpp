// The cashier's daily report: its kind rows, templates 899 and 895 in this
// module, and the navigator's runner.
#include "DailyKPositionDlg.h"

#include "BookKinds.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "ListPrint.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "NumberFormat.h"
#include "CashierBookWindows.h"
#include "CashierWindows.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"

// Fits the books' daily report to the cashier by data rather than new logic: a query kind, a book
// row with its own menu, and a report kind that points to both. The two constructors hand these to
// the base classes and register the templates. The one behaviour added is the daily form, which
// PrintDailyForm builds from the active row and DailyFormCells lays out.
const CDailyQueryKind CDailyKPositionQueryDlg::kKind = {CDailyKPositionQueryDlg::IDD, "资金日报表",
                                                        "无现金或银行日记帐科目!", false, TRUE};

namespace {

// The books' menu with 打印设置 after the preview.
const CMenuBarInfo kMenuBar[] = {
    {"文件(&F)", 1},
    {"打印\tCtrl+P", 50000},
    {"打印预览", 50001},
    {"打印设置", CDailyKPositionDlg::ID_DAILY_FORM},
    {"", 0},
    {"退出", 50010},
};

CBookRow CashierRow()
{
    // Starts from the books' own row, so only the menu bar and its count differ; the count follows
    // the array when entries are added.
    CBookRow r = CDailyDReportDlg::RowFor("资金日报表", CDailyKPositionDlg::IDD, ERight::DailyFunds);
    r.pMenuBar = kMenuBar;
    r.nMenuBar = static_cast<int>(sizeof kMenuBar / sizeof kMenuBar[0]);
    return r;
}

// Filled at load by a function call; kKind below keeps its address, so it must live as long as the
// module.
const CBookRow kRow = CashierRow();
const CDailyKind kKind = {&kRow, "资金日报表", &CDailyKPositionQueryDlg::kKind, true};

}  // namespace

CDailyKPositionQueryDlg::CDailyKPositionQueryDlg(CWnd* pParent) : CDailyDQueryDlg(kKind, pParent)
{
    // Inside this class kKind is the static query kind, not the report kind of the same name
    // above.
    RegisterKindTemplate(kKind, MX_THIS_MODULE());
}

BEGIN_MESSAGE_MAP(CDailyKPositionDlg, CDailyDReportDlg)
ON_COMMAND(CDailyKPositionDlg::ID_DAILY_FORM, PrintDailyForm)
END_MESSAGE_MAP()

const CDailyKind& CDailyKPositionDlg::DailyKind() { return kKind; }

std::vector<CString> CDailyKPositionDlg::DailyFormCells(const mx::books::CDailyRow& row, size_t nCols)
{
    std::vector<CString> cells(4 * nCols);
    auto at = [&](size_t line, size_t col) -> CString& { return cells[line * nCols + col]; };
    auto money = [](const CURRENCY& c) {
        CString t;
        // A zero amount stays blank instead of printing as 0.00.
        if (c.int64 != 0)
            ftoaWithSap(mx::books::BookMoneyValue(c), 2, t);
        return t;
    };
    const char* const words[] = {"昨日余额", "今日共借", "今日共贷", "今日余额"};
    for (size_t line = 0; line < 4 && nCols > 0; ++line)
        at(line, 0) = words[line];
    if (nCols > 1) {
        at(0, 1) = row.strBeforeDirection;
        at(3, 1) = row.strTodayDirection;
    }
    if (nCols > 2) {
        at(0, 2) = money(row.before);
        at(1, 2) = money(row.debit);
        at(2, 2) = money(row.credit);
        at(3, 2) = money(row.today);
    }
    // Column 3 is left blank; the line counts go beside the debit and credit totals, blank when
    // zero.
    if (nCols > 4) {
        if (row.nDebitLines)
            at(1, 4).Format("%d", row.nDebitLines);
        if (row.nCreditLines)
            at(2, 4).Format("%d", row.nCreditLines);
    }
    return cells;
}

void CDailyKPositionDlg::PrintDailyForm()
{
    LONG r = 0, c = 0;
    m_vcf.GetActiveCell(&r, &c);
    // Grid row 0 is the heading, so grid row 1 is m_rows[0].
    if (m_rows.empty() || r < 1 || static_cast<size_t>(r) > m_rows.size())
        return;
    const mx::books::CDailyRow& row = m_rows[static_cast<size_t>(r - 1)];
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return;
    CPrintLayout layout;
    if (!ReadPrintLayout(30, layout)) {
        MessageBox("打印格式30没有列，不能打印日报单。", "", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CPrintList list;
    list.sTitle = layout.strTitle;
    list.titles = layout.titles;
    list.widths = layout.widths;
    list.nPaper = layout.nPaper;
    list.nOrientation = layout.bPortrait ? 1 : 2;
    // The cells must be cut to the same column count as the titles.
    list.cells = DailyFormCells(row, layout.titles.size());
    list.colAligns = {{0, 0}, {1, 1}};
    list.nWordAlign = 2;
    list.nTitleSize = 6;
    CString account, day;
    account.Format("科目：%s(%s)", row.strName.GetString(), row.strCode.GetString());
    day.Format("日期：%s", m_strDate.GetString());
    list.headLefts = {{-1, account}};
    list.headRights = {{-1, day}};
    list.bPageNumbers = false;
    list.bPrintDialog = false;
    if (!PrintList(list, 0, this))
        MessageBox("日报单不能打印：打印模板不能读取。", "", MB_OK | MB_ICONINFORMATION);
}

CDailyKPositionDlg::CDailyKPositionDlg(CWnd* pParent) : CDailyDReportDlg(kKind, pParent)
{
    RegisterKindTemplate(kKind, MX_THIS_MODULE());
    // Registered here too, so the conditions' template is known before any query dialog has been
    // constructed.
    CDailyDQueryDlg::RegisterKindTemplate(CDailyKPositionQueryDlg::kKind, MX_THIS_MODULE());
}

namespace {

const CCashierBookRegistrar<CDailyKPositionDlg> g_register(CashierWindow::DailyReport);

}  // namespace
