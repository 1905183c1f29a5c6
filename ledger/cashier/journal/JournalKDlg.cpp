// The bank and cash journals: their book rows and kinds of the journal frame
// (templates 898 and 897, the sheets, the prints), the query dialogs 892 and
// 891, the current-window pointers and the outside entry of the voucher
// inquiry.
#include "JournalKDlg.h"
#include "GeneralDialog.h"

#include "BaseCommands.h"
#include "BookSheetPrint.h"
#include "BookWindows.h"
#include "CashierBookWindows.h"
#include "CertificLedgerHooks.h"
#include "JournalKPrint.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOneWindow.h"
#include "ReportGlue.h"
#include "SheetControl.h"
#include "UiResource.h"

CJournalKBankDlg* CGlobalsBankCash::g_pJournalKBankDlg = nullptr;
CJournalKCashDlg* CGlobalsBankCash::g_pJournalKCashDlg = nullptr;

namespace {

using D = CJournalKDlg;
using mx::books::CBookSheetLayout;
using mx::books::EBookFormat;

// The bank sheet: 1 date, 2 number, 3 summary, 4 settlement, 5 counter
// account, 6 rate, 7-8 debit foreign and money, 9-10 credit, 11 借/贷,
// 12-14 balance foreign, rate and money, 15 the unposted mark.
constexpr CBookSheetLayout kBankSheet = {15, {0, 7, 8}, {0, 9, 10}, 11, {0, 12, 14}, 0, 13, 0, 6, mx::books::EBookZero::Exact};
// The cash sheet: 1-3 as the bank's, 4 counter account, 5 rate, 6-8 debit
// quantity, foreign and money, 9-11 credit, 12 借/贷, 13-16 balance
// quantity, foreign, rate and money, 17 the unposted mark.
constexpr CBookSheetLayout kCashSheet = {17, {6, 7, 8}, {9, 10, 11}, 12, {13, 14, 16}, 0, 15, 0, 5, mx::books::EBookZero::Exact};

// The books' journal bars: 打印设置 in the menu only.
constexpr auto kToolBar = mx::books::WithoutCommand(mx::books::kJournalToolBar, D::ID_SETUP);
const auto& kMenuBar = mx::books::kJournalMenuBar;

const CBookFormat kBankFormats[] = {
    {EBookFormat::Money, "Normal.rpn", 22, true, false, 7, 1},
    {EBookFormat::QuantityMoney, "BankMoy.rpn", 23, true, false, 10, 1},
    {EBookFormat::ForeignMoney, "BankMoy.rpn", 23, true, false, 10, 1},
    {EBookFormat::QuantityForeign, "BankMoy.rpn", 23, true, false, 10, 1},
};
const CBookFormat kCashFormats[] = {
    {EBookFormat::Money, "Normal.rpn", 20, true, false, 6, 1},
    {EBookFormat::QuantityMoney, "DayFgnM.rpn", 21, true, false, 9, 1},
    {EBookFormat::ForeignMoney, "DayFgnM.rpn", 21, true, false, 9, 1},
    {EBookFormat::QuantityForeign, "DayFgnM.rpn", 21, true, false, 9, 1},
};

// The prints, a row per format: 金额式 on its layout's titles with the
// plain lines; the other formats on their template, the balance rate printed
// in its place, the cash journal's quantities left out. 外币金额式 prints
// one column fewer than its layout lists, on the layout's titles so that
// every line keeps its columns.
const LONG kBankTexts[] = {1, 2, 3, 4, 5, 11};
const LONG kCashTexts[] = {1, 2, 3, 4, 12};
const LONG kBankRate[] = {13};
const LONG kCashRate[] = {15};
const LONG kCashQuantities[] = {6, 9, 13};
const CBookColumnAlign kBankMoneyAligns[] = {{5, 2}, {6, 2}, {7, 1}, {8, 2}};
const CBookColumnAlign kBankOtherAligns[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {10, 1}};
const CBookColumnAlign kCashMoneyAligns[] = {{4, 2}, {5, 2}, {6, 1}, {7, 2}};
const CBookColumnAlign kCashOtherAligns[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {9, 1}};

constexpr CBookPrintRow Print(const char* pszTemplate, int nLayout, bool bMoney, bool bFewer, bool bBank)
{
    CBookPrintRow r{};
    r.pszTemplate = pszTemplate;
    r.nLayout = nLayout;
    r.bLayoutTitles = bMoney || bFewer;
    r.pTextCols = bBank ? kBankTexts : kCashTexts;
    r.nTextCols = bBank ? 6 : 5;
    if (!bMoney) {
        r.pAlwaysCols = bBank ? kBankRate : kCashRate;
        r.nAlwaysCols = 1;
    }
    if (!bBank) {
        r.pNeverCols = kCashQuantities;
        r.nNeverCols = 3;
    }
    r.pAligns = bMoney ? (bBank ? kBankMoneyAligns : kCashMoneyAligns) : (bBank ? kBankOtherAligns : kCashOtherAligns);
    r.nAligns = bMoney ? 4 : (bBank ? 6 : 5);
    r.bPlainLines = bMoney;
    r.pszTitleSuffix = bBank ? "银行日记帐" : "日记帐";
    r.nFewerCols = bFewer ? 1 : 0;
    return r;
}

const CBookPrintRow kBankPrints[] = {
    Print("Normal.rpn", 22, true, false, true),
    Print("BankMoy.rpn", 23, false, false, true),
    Print("BankMoy.rpn", 23, false, true, true),
    Print("BankMoy.rpn", 23, false, false, true),
};
const CBookPrintRow kCashPrints[] = {
    Print("Normal.rpn", 20, true, false, false),
    Print("DayFgnM.rpn", 21, false, false, false),
    Print("DayFgnM.rpn", 21, false, true, false),
    Print("DayFgnM.rpn", 21, false, false, false),
};

constexpr CBookRow Row(const char* pszCaption, UINT nTemplate, ERight nRight, const CBookFormat* pFormats,
                       const char* pszFilter, LONG nMarker, const CBookPrintRow* pPrints)
{
    CBookRow r{pszCaption,
               nTemplate,
               nRight,
               kToolBar.data(),
               static_cast<int>(kToolBar.size()),
               kMenuBar,
               static_cast<int>(std::size(kMenuBar)),
               D::IDC_SHEET,
               D::IDC_FRAME,
               nMarker,
               false,
               pFormats,
               4};
    r.pszAccountFilter = pszFilter;
    r.nMarkerCol = nMarker;
    r.pPrintRows = pPrints;
    r.nPrintRows = 4;
    return r;
}

const CBookRow kBankRow = Row("银行日记帐", CJournalKBankDlg::IDD, ERight::BankJournal, kBankFormats,
                              "bBank <> 0 ORDER BY sCode", 15, kBankPrints);
const CBookRow kCashRow = Row("现金日记帐", CJournalKCashDlg::IDD, ERight::CashJournal, kCashFormats,
                              "bCash <> 0 ORDER BY sCode", 17, kCashPrints);

CJournalDQueryDlg* NewBankQuery() { return new CJournalKBankQueryDlg(nullptr); }
CJournalDQueryDlg* NewCashQuery() { return new CJournalKCashQueryDlg(nullptr); }

// The printed title: the code path up to its first "/"; 科目 the whole path.
void PrintHeading(CJournalWindow&, CBookPrintJob& job)
{
    CString path;
    GetCodePath(job.strCode, path);
    const int slash = path.Find('/');
    job.strName = slash >= 0 ? path.Left(slash) : path;
}

// The cashier's head: the title alone on its row, the label row under it;
// every format but 金额式 shows the foreign columns and the line's rate.
constexpr CJournalBand kBand = {22, 90, 56, 58, "外币名称:"};

const CJournalWindowKind kBankKind = {
    .pRow = &kBankRow,
    .pLayout = &kBankSheet,
    .figures = {.bPeriodTotals = false, .bSettlement = true},
    .nAccountCombo = D::IDC_ACCOUNT,
    .band = kBand,
    .pszTitle = "银行日记帐",
    .pszAccountLabel = "科目",
    .nBackground = 0,
    .nSettlementCol = 4,
    .nOppositeCol = 5,
    .nHeadClearFrom = 1,
    .nHeadClearTo = kBankSheet.nRate - 1,
    .bForeignBeyondMoney = true,
    .nSummaryWidth = 0,
    .bWideMarker = false,
    .bLeafLabels = true,
    .bUnitLabel = true,
    .pszMessageCaption = nullptr,
    .pszNoAccounts = nullptr,
    .nPrintCols = kBankSheet.nCols,
    .pfnNewQuery = &NewBankQuery,
    .pfnPrintSetup = &cashier::RunBankPrintDialog,
    .pfnPrintHeading = &PrintHeading,
};
const CJournalWindowKind kCashKind = {
    .pRow = &kCashRow,
    .pLayout = &kCashSheet,
    .figures = {.bPeriodTotals = false, .bSettlement = false},
    .nAccountCombo = D::IDC_ACCOUNT,
    .band = kBand,
    .pszTitle = "现金日记帐",
    .pszAccountLabel = "科目:",
    .nBackground = 192,
    .nSettlementCol = 0,
    .nOppositeCol = 4,
    .nHeadClearFrom = 1,
    .nHeadClearTo = kCashSheet.nRate - 1,
    .bForeignBeyondMoney = true,
    .nSummaryWidth = 0,
    .bWideMarker = false,
    .bLeafLabels = true,
    .bUnitLabel = false,
    .pszMessageCaption = nullptr,
    .pszNoAccounts = nullptr,
    .nPrintCols = kCashSheet.nCols,
    .pfnNewQuery = &NewCashQuery,
    .pfnPrintSetup = &cashier::RunCashPrintDialog,
    .pfnPrintHeading = &PrintHeading,
};

}  // namespace

const CJournalQueryKind CJournalKBankQueryDlg::kKind = {CJournalKBankQueryDlg::IDD, "银行日记帐", "银行科目",
                                                        "bBank <> 0 ORDER BY sCode", "无银行日记帐科目!", nullptr, TRUE};
const CJournalQueryKind CJournalKCashQueryDlg::kKind = {CJournalKCashQueryDlg::IDD, "现金日记帐", "现金科目",
                                                        "bCash <> 0 ORDER BY sCode", "无现金日记帐科目!", nullptr, TRUE};

CJournalKBankQueryDlg::CJournalKBankQueryDlg(CWnd* pParent) : CJournalDQueryDlg(kKind, pParent)
{
    RegisterKindTemplate(kKind, MX_THIS_MODULE());
}

CJournalKCashQueryDlg::CJournalKCashQueryDlg(CWnd* pParent) : CJournalDQueryDlg(kKind, pParent)
{
    RegisterKindTemplate(kKind, MX_THIS_MODULE());
}

// ---- the two kinds ----

const CJournalWindowKind& CJournalKBankDlg::JournalKind() { return kBankKind; }
const CJournalWindowKind& CJournalKCashDlg::JournalKind() { return kCashKind; }

CJournalKBankDlg::CJournalKBankDlg(CWnd* pParent) : CJournalKDlg(kBankKind, pParent)
{
    RegisterKindTemplate(kBankKind, MX_THIS_MODULE());
}

CJournalKCashDlg::CJournalKCashDlg(CWnd* pParent) : CJournalKDlg(kCashKind, pParent)
{
    RegisterKindTemplate(kCashKind, MX_THIS_MODULE());
}

// The pointer of a journal's kind is cleared by whichever made the window
// (OpenBookWindow, mx::OneWindow) while it names it.
CJournalKBankDlg::~CJournalKBankDlg() = default;
CJournalKCashDlg::~CJournalKCashDlg() = default;

namespace {

// The voucher inquiry's drill-down: the current window of the kind (a new
// one when there is none), the account and month of the voucher.
template <class TWindow>
BOOL OpenFromVoucher(const CCertificLedgerCall& call, TWindow*& pointer)
{
    CCashierResources resources;
    TWindow* w = mx::OneWindow(pointer, call.pParent, TWindow::IDD, g_pDlgWnd);
    if (!w)
        return FALSE;
    const int at = w->AccountIndex(call.strCode);
    w->m_nCodeIndex = at >= 0 ? at : 0;
    w->m_bByDay = 0;
    w->m_nYear = call.nYear;
    w->m_nMonth = call.nMonth;
    w->m_bIncludeUnreg = call.bUnposted ? 1 : 0;
    w->RefreshDisplay();
    return TRUE;
}

BOOL BankFromVoucher(const CCertificLedgerCall& call)
{
    return OpenFromVoucher(call, CGlobalsBankCash::g_pJournalKBankDlg);
}
BOOL CashFromVoucher(const CCertificLedgerCall& call)
{
    return OpenFromVoucher(call, CGlobalsBankCash::g_pJournalKCashDlg);
}

const CCashierBookRegistrar<CJournalKBankDlg, &CGlobalsBankCash::g_pJournalKBankDlg> g_bank(CashierWindow::BankJournal);
const CCashierBookRegistrar<CJournalKCashDlg, &CGlobalsBankCash::g_pJournalKCashDlg> g_cash(CashierWindow::CashJournal);

// Installed at load: the voucher inquiry drills into the journals.
const struct CInstallHooks
{
    CInstallHooks()
    {
        SetCertificLedgerHook(CertificLedger::BankJournal, &BankFromVoucher);
        SetCertificLedgerHook(CertificLedger::CashJournal, &CashFromVoucher);
    }
} g_hooks;

}  // namespace
