// The book print run behind the journal and detail ledger range print
// dialogs: one report per account of the print list, made of a
// carry-forward line, a line per posted voucher line of the account and its
// sub-accounts with the running balance, and daily, month and cumulative
// total lines. The runs (journal, detail ledger, and the cashier's cash and
// bank journals) differ only by a row of CPrintRunKind. Line
// building is pure (entries and an opening in, a table of cells out); the
// database reads and the report are seams the tests can replace.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "BookBalance.h"
#include "BookSheetPrint.h"
#include "CString.h"
#include "MxExport.h"
#include "RangePrintDlg.h"

namespace mx::books {

// One posted voucher line read for the run.
struct CPrintEntry
{
    LONG lCodeId = 0;
    int nPeriod = 0;
    CString strDate;  // "YYYY-MM-DD"
    CString strSign;
    LONG lRegId = 0;
    CString strDigest;
    bool bDebit = true;
    CString strCounter;                      // 对方科目 (journal)
    CString strStlId, strStlNum, strSettle;  // settlement code, number, method name (runs with a settlement cell)
    double dFrat = 0;
    CBookAmounts value;  // quantity, foreign amount, money
};

// Where the runs differ.
struct CPrintRunKind
{
    int nLeadCells;    // text cells before the rate and the values (date, number, summary, ...)
    int nCounterCell;  // the counter account's cell (-1: none)
    int nSettleCell;   // the settlement cell (-1: none), filled by pfnSettle
    CString (*pfnSettle)(const CPrintEntry& e);
    bool bDateRange;          // the dialog's date range (按日期打印) applies
    bool bNothingPostedAll;   // nothing posted and the last-page box: every account's carry-forward, not the first's only
    bool bDailyTotals;        // 当日合计 after each date
    bool bAlwaysCarry;        // a carry-forward line also for a zero opening
    bool bCarryByFirstMonth;  // 上年结转 for month 1, else 上月结转 (otherwise always 上年结转)
    bool bPageKeepsRule;      // with 按页打印 the last-page box does not lift the 25-entry rule
    bool bNothingPostedTest;  // nothing posted from the first month on: one carry-forward report or a message
    bool bCarryForeignRate;   // 外币金额式 carry-forward: money ÷ foreign after the foreign balance
    bool bExtFirst;           // the standard head and foot lines before the column set-up
    bool bLayoutPaper;        // 金额式: paper and orientation from the layout row
    int nLayout;              // 金额式 print layout
    const char* pszMonthWord;
    const char* pszCumWord;
    const char* pszTitle;              // "%s日记帐", filled with the first-level name
    const char* pszTemplates[4];       // per format
    const char* pszEntryFilter[4];     // which lines of a format are entries
    const CBookRetitle* pRetitles[4];  // retitled template cells per format
    int nRetitles[4];
    int nUnitLine[4];  // title line of "数量单位：%s" (-1: none)
    int nExchLine[4];  // title line of "外币币名：%s" (-1: none)
};
// The books' own two runs.
MX_API const CPrintRunKind& PrintRunKind(ERangeRun run);

// Cell layout of a run and format: F the first value cell, N the value
// kinds, K the cells of a line.
struct CPrintCellLayout
{
    int F = 4, N = 1, K = 8;
};
MX_API CPrintCellLayout PrintCells(const CPrintRunKind& kind, int nFormat);

// What the lines of one account are built from.
struct CPrintLineInput
{
    int nFormat = 0;
    bool bDebitSide = true;
    CBookAmounts opening;  // the opening row's values, on the account's own side
    int nFirstMonth = 1;
    int nYear = 0;
    bool bByDate = false;              // journal: from strStart to strEnd
    CString strStart, strEnd;          // "YYYY-MM-DD"
    std::vector<CPrintEntry> entries;  // in date order
};

struct CPrintLines
{
    int nCells = 0;
    std::vector<std::vector<CString>> lines;
    int nCounted = 0;       // entries the last-page rule counts
    bool bOpening = false;  // some opening value is not 0
};

MX_API CPrintLines BuildPrintLines(const CPrintRunKind& kind, const CPrintLineInput& in);

// Whether an account with these lines is printed: not without entries and
// opening; the last-page box (8199), unless 按页打印 keeps the rule, or at
// least 25 counted entries.
MX_API bool PrintsAccount(const CPrintRunKind& kind, const CPrintLines& lines, bool bHasEntries, bool bLastPage,
                          bool bByPage);

// The id list of the print list's accounts for a column: "col IN (1,2,3)".
MX_API void BuildCodeCondition(const std::vector<PrintCodeItem>& items, const char* pszColumn, CString& text);

// The entry query of the accounts (an account and its sub-accounts),
// periods 1 to the last month, posted lines of vouchers not voided, in date
// order.
MX_API std::string PrintEntryQuery(const CPrintRunKind& kind, int nFormat, const std::vector<LONG>& ids,
                                   int nLastMonth);

enum class EPrintReport {
    Printed,
    Failed,       // the engine did not print or preview
    BadTemplate,  // the template cannot be read or is not an in-memory one
};

// One account's report.
struct CPrintReportCall
{
    const CPrintRunKind* pKind = nullptr;
    int nFormat = 0;
    char** ppCells = nullptr;  // lines × nCellsPerLine, NULL for an empty cell
    int nCellsPerLine = 0;
    int nLines = 0;
    CString strCode, strUnit, strCurrency;
    BOOL bPreview = FALSE;
    CWnd* pOwner = nullptr;
};

// Builds the report from the format's template (and layout) and prints or
// previews it; the template's path in strTemplate when it cannot be built.
MX_API EPrintReport RunReport(const CPrintReportCall& call, CString& strTemplate);

// The run's outside calls.
struct CPrintRunSeams
{
    // Entries of the query; false when the read failed.
    std::function<bool(const std::string& sql, const CPrintRunKind& kind, int nFormat,
                       std::vector<CPrintEntry>& out)>
        readEntries;
    std::function<EPrintReport(const CPrintReportCall& call, const CPrintLines& lines, CString& strTemplate)>
        report;
};
MX_API CPrintRunSeams DefaultPrintRunSeams();

// The run over a request of the range print dialogs.
MX_API void PrintAccounts(CBookPrintRequest& request);
MX_API void PrintAccounts(CBookPrintRequest& request, const CPrintRunSeams& seams);

// Installs PrintAccounts as the range print dialogs' run (at library load).
MX_API void InstallBookPrintRun();

}  // namespace mx::books
