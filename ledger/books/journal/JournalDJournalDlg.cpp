// The journal window: the books' row of the journal frame (template 884),
// its book and print rows, the navigator's runner.
#include "JournalDJournalDlg.h"

#include "BaseCommands.h"
#include "BookSheetPrint.h"
#include "BookWindows.h"
#include "JournalDQueryDlg.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

namespace {

using D = CJournalDJournalDlg;
using mx::books::EBookFormat;
using mx::books::kJournalSheet;

static_assert(kJournalSheet.nCols == D::kCols && kJournalSheet.nPrice == D::kColPrice &&
              kJournalSheet.nRate == D::kColRate && kJournalSheet.debit.nQty == D::kColDebit &&
              kJournalSheet.credit.nQty == D::kColCredit && kJournalSheet.nDirection == D::kColDirection &&
              kJournalSheet.balance.nQty == D::kColBalQty && kJournalSheet.nBalancePrice == D::kColBalPrice &&
              kJournalSheet.balance.nFgn == D::kColBalFgn && kJournalSheet.nBalanceRate == D::kColBalRate &&
              kJournalSheet.balance.nMoney == D::kColBalance && D::kColUnposted == D::kCols);

// The journal's bars: every journal command in the tool bar, 打印设置 on its
// button only.
constexpr auto kMenuBar = mx::books::WithoutCommand(mx::books::kJournalMenuBar, D::ID_SETUP);

// The journal's formats, in the order the format combo offers them.
const CBookFormat kFormats[] = {
    {EBookFormat::Money, "Normal.rpn", 13, true, false, 6, 1},
    {EBookFormat::QuantityMoney, "DayFgnM.rpn", 14, false, false, 9, 1},
    {EBookFormat::ForeignMoney, "DayFgnM.rpn", 14, false, true, 9, 1},
    {EBookFormat::QuantityForeign, "DayFgnC.rpn", 15, false, false, 12, 1},
};

// The print of each format: the sheet's text columns, the hidden balance
// unit price (15) and rate (17) printed in their places where the layout's
// line is that wide, the template cells the quantity print retitles.
const LONG kTextCols[] = {1, 2, 3, 4, 13};
const LONG kPriceCol[] = {15};
const LONG kRateCol[] = {17};
const LONG kPriceAndRate[] = {15, 17};
const CBookRetitle kQuantityTitles[] = {{4, "单价"}, {6, "数量"}, {9, "数量"}, {13, "数量"}, {14, "单价"}};
const CBookColumnAlign kMoneyAligns[] = {{4, 2}, {5, 2}, {7, 2}, {6, 1}};
const CBookColumnAlign kTwoKindAligns[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {9, 1}};
const CBookColumnAlign kThreeKindAligns[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {12, 1}};
constexpr int kTexts = static_cast<int>(sizeof kTextCols / sizeof kTextCols[0]);

const CBookPrintRow kPrintRows[] = {
    {"Normal.rpn", 13, true, kTextCols, kTexts, nullptr, 0, nullptr, 0, kMoneyAligns, 4, true, "日记帐", false, false,
     false, true},
    {"DayFgnM.rpn", 14, false, kTextCols, kTexts, kPriceCol, 1, kQuantityTitles, 5, kTwoKindAligns, 5, false, "日记帐",
     true, false, false, true},
    {"DayFgnM.rpn", 14, false, kTextCols, kTexts, kRateCol, 1, nullptr, 0, kTwoKindAligns, 5, false, "日记帐", false,
     true, false, true},
    {"DayFgnC.rpn", 15, false, kTextCols, kTexts, kPriceAndRate, 2, nullptr, 0, kThreeKindAligns, 5, false, "日记帐",
     true, true, false, true},
};

CBookRow BooksRow()
{
    CBookRow r = {
        "日记帐",
        D::IDD,
        ERight::JournalQuery,
        mx::books::kJournalToolBar,
        static_cast<int>(std::size(mx::books::kJournalToolBar)),
        kMenuBar.data(),
        static_cast<int>(kMenuBar.size()),
        D::IDC_SHEET,
        D::IDC_FRAME,
        D::kCols,
        true,
        kFormats,
        static_cast<int>(sizeof kFormats / sizeof kFormats[0]),
    };
    r.pszAccountFilter = CJournalDQueryDlg::kAccountCondition;
    r.pPrintRows = kPrintRows;
    r.nPrintRows = static_cast<int>(sizeof kPrintRows / sizeof kPrintRows[0]);
    return r;
}

const CBookRow kRow = BooksRow();

CJournalDQueryDlg* NewQuery() { return new CJournalDQueryDlg(nullptr); }

int PrintSetup() { return RunBookWindow(BookWindow::JournalPrint); }

// The account's name after its code in the combo, the currency and unit
// labels on the printed pages.
void PrintHeading(CJournalWindow& w, CBookPrintJob& job)
{
    CString combo;
    if (w.m_nCurCodeIndex >= 0)
        w.m_comboAccount.GetLBText(w.m_nCurCodeIndex, combo);
    job.strName = combo.Mid(job.strCode.GetLength());
    job.strName.TrimLeft();
    job.strUnit = w.m_strUnitLabel;
    job.strExch = w.m_strExchLabel;
}

const CJournalWindowKind kKind = {
    .pRow = &kRow,
    .pLayout = &kJournalSheet,
    .figures = {},
    .nAccountCombo = D::IDC_SUBJECT_COMBO,
    .band = {26, 80, 40, 44, "外币币名:"},
    .pszTitle = "日  记  帐",
    .pszAccountLabel = "科目",
    .nBackground = 192,
    .nSettlementCol = 0,
    .nOppositeCol = D::kColOpposite,
    .nHeadClearFrom = D::kColOpposite,
    .nHeadClearTo = D::kColBalance,
    .bForeignBeyondMoney = false,
    .nSummaryWidth = 5120,
    .bWideMarker = true,
    .bLeafLabels = false,
    .bUnitLabel = true,
    .pszMessageCaption = "翎澈财务软件",
    .pszNoAccounts = "无日记帐科目!",
    .nPrintCols = D::kColBalance,
    .pfnNewQuery = &NewQuery,
    .pfnPrintSetup = &PrintSetup,
    .pfnPrintHeading = &PrintHeading,
};

}  // namespace

const CBookRow& CJournalDJournalDlg::BookRow() { return kRow; }

const CBookPrintRow& CJournalDJournalDlg::PrintRow(const CString& strFormat)
{
    return *kRow.PrintRow(strFormat, false);
}

CJournalDJournalDlg::CJournalDJournalDlg(CWnd* pParent) : CJournalWindow(kKind, pParent)
{
    RegisterKindTemplate(kKind, MX_THIS_MODULE());
}

namespace {

// The navigator's 日记帐: a new window each time.
int RunJournal(const CBookWindowCall& call)
{
    return OpenBookWindow<CJournalDJournalDlg>(CJournalDJournalDlg::IDD, call.pParent, g_pDlgWnd);
}

const CBookWindowRegistrar g_daily(BookWindow::Daily, &RunJournal);

}  // namespace
