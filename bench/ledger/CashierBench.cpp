// Cashier figures, each beside plain SQLite over the same lines in the same
// run (the ratio is the figure): the bank journal of one month of 20,000
// lines (the computation, and the window's fill offscreen) against reading
// the month's lines of the account ordered by date; the daily cash-position
// report at the year's end over 100,000 bank lines against summing every
// line of the year before the day per account.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BaseTestSupport.h"
#include "DailyReportFigures.h"
#include "JournalFigures.h"
#include "JournalKDlg.h"
#include "MxbaseGlobals.h"
#include "SQLDB.h"
#include "SheetView.h"
#include "UiApp.h"

namespace {

using Clock = std::chrono::steady_clock;
// A steady clock does not run backwards, so a measured time is not negative and -1 stays free to
// mark a figure that was not taken.
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// n posted two-line vouchers on 100201 against 6001, the given month taking
// monthLines of them and the other months the rest evenly, as posted rows
// in one transaction.
void Fill(basetest::CAccountSet& set, int n, int month, int monthLines, LONG bank, LONG other)
{
    localsql::CSQLDB& y = set.Year();
    // One transaction around all the batches saves a commit for each INSERT, which would make the
    // filling far slower.
    y.ExecuteSQL("BEGIN");
    std::string heads, lines;
    // Sends the collected headers and lines as two multi-row INSERTs and empties both texts. With
    // nothing collected it does nothing, so the last call after the loop is harmless when n is a
    // multiple of 500.
    const auto flush = [&] {
        if (!heads.empty()) {
            y.ExecuteSQL(("INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, "
                          "lUBook, byFlag, sFlag) VALUES " +
                          heads)
                             .c_str());
            y.ExecuteSQL(("INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, bDirect, mMoney, sDigest, sStlId, sStlNum, "
                          "dAmount, mForeign, dFrat, byFlag, bBegin) VALUES " +
                          lines)
                             .c_str());
        }
        heads.clear();
        lines.clear();
    };
    for (int i = 0; i < n; ++i) {
        // Ties count up from 100000, and the two line ids are made from them as 2 * tie and 2 *
        // tie + 1, so 100000 gives 200000 and 200001 and no two vouchers share one.
        const long tie = 100000 + i;
        int m = month;
        if (i >= monthLines) {
            // The rest is spread over 11 slots, and slots from the chosen month on move up by one
            // to step over it. With 100,000 lines, 20,000 of them in month 6, i = 20000 gives
            // month 1 and i = 99999 gives slot 11, moved to month 12.
            m = 1 + (i - monthLines) * 11 / (n - monthLines);
            m += m >= month ? 1 : 0;
        }
        // Days run from 1 to 27, which every month has.
        const int day = 1 + i % 27;
        // Two vouchers in three debit the bank account and the third credits it.
        const bool debit = i % 3 != 0;
        char h[256], l[512];
        std::snprintf(h, sizeof h, "%s(%ld, %ld, %d, %d, '2003-%02d-%02d 00:00:00', 0, '记', 1, 1, 1, 0, '')",
                      heads.empty() ? "" : ", ", tie, tie, 1 + i, m, m, day);
        // Both lines carry the same amount on opposite sides, so the voucher balances: i = 1234
        // gives 235.34. The settlement fields are filled on the bank line only.
        std::snprintf(l, sizeof l,
                      "%s(%ld, %ld, 1, %ld, %d, %d.%02d, '收款', '2', '%05d', 0, 0, 0, 0, 0), "
                      "(%ld, %ld, 2, %ld, %d, %d.%02d, '收款', '', '', 0, 0, 0, 0, 0)",
                      lines.empty() ? "" : ", ", 2 * tie, tie, static_cast<long>(bank), debit ? 1 : 0, 1 + i % 500,
                      i % 100, i % 100000, 2 * tie + 1, tie, static_cast<long>(other), debit ? 0 : 1, 1 + i % 500,
                      i % 100);
        heads += h;
        lines += l;
        // A batch holds 500 vouchers, that is 500 header rows and 1,000 line rows.
        if (i % 500 == 499)
            flush();
    }
    flush();
    y.ExecuteSQL("COMMIT");
}

// Plain SQLite running a query and touching every cell; its row count.
double Raw(const std::string& file, const char* sql, long long& rows)
{
    sqlite3* db = nullptr;
    rows = 0;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        return -1;
    sqlite3_stmt* st = nullptr;
    // The clock starts after the file is open, so the time covers preparing, stepping and
    // finalizing the query but not opening the database.
    const auto t0 = Clock::now();
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    double sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sink += static_cast<double>(sqlite3_column_bytes(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    const double ms = Ms(t0);
    sqlite3_close(db);
    // The sum of lengths is never negative, so ms is what comes back; the test gives the sum a
    // use, which keeps the reads from being dropped as dead work.
    return sink < 0 ? -ms : ms;
}

}  // namespace

// Builds and fills the set, logs in, then takes each raw figure before the program's own figure
// over the same rows. Bad arguments return 2, a set or login that fails returns 1.
int main(int argc, char** argv)
{
    basetest::UseOwnSettings("cashierbench");  // never the machine's settings and data folder
    int lines = 100000, monthLines = 20000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without its value falls through to the usage text. A value that is
        // no number becomes 0 and is refused by the range check below.
        if (a == "--lines" && i + 1 < argc)
            lines = std::atoi(argv[++i]);
        else if (a == "--month-lines" && i + 1 < argc)
            monthLines = std::atoi(argv[++i]);
        else {
            std::printf("usage: CashierBench [--lines N] [--month-lines M]\n");
            return 2;
        }
    }
    if (lines < 12 || monthLines < 1 || monthLines >= lines) {
        std::printf("--month-lines takes 1 to fewer than --lines\n");
        return 2;
    }
    // The set lies in the in-process gateway's folder, where the login finds it.
    const std::string folder = basetest::CAccountSet::GatewayFolder();
    std::filesystem::create_directories(folder);
    basetest::CAccountSet set;
    if (!set.Create(localsql::EngineKind::Sqlite, folder, 2003, 1)) {
        std::printf("the account set could not be made\n");
        return 1;
    }
    const LONG bank = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '100201'").c_str());
    const LONG other = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '6001'").c_str());
    // Must stay below 12, because the query below ends its range at the first day of month + 1.
    const int month = 6;
    Fill(set, lines, month, monthLines, bank, other);
    std::string why;
    if (!set.LogIn(basetest::CLogIn(), why)) {
        std::printf("login: %s\n", why.c_str());
        return 1;
    }
    // Raw opens this file itself with SQLite, beside the set's own connection, and so sees what
    // Fill has committed.
    const std::string file = folder + "/" + set.YearName() + ".db";

    char journalSql[512];
    // The range takes in the first of the month and stops before the first of the next. The dates
    // compare properly as text because Fill writes them zero-padded in the same form.
    std::snprintf(journalSql, sizeof journalSql,
                  "SELECT h.dtBill, h.sSign, h.lRegId, s.sDigest, s.sCodeEqual, s.sStlNum, t.sSettle, s.bDirect, "
                  "s.mMoney, s.mForeign, s.dFrat FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId LEFT JOIN "
                  "Settle t ON t.sStlId = s.sStlId WHERE s.lCodeId = %ld AND h.byFlag = 0 AND h.dtBill >= "
                  "'2003-%02d-01 00:00:00' AND h.dtBill < '2003-%02d-01 00:00:00' ORDER BY h.dtBill, h.sSign, h.lRegId",
                  static_cast<long>(bank), month, month + 1);
    long long rawLines = 0;
    const double rawJournal = Raw(file, journalSql, rawLines);

    mx::books::CJournalQuery q;
    q.lCodeId = bank, q.nYear = 2003, q.nMonth = month;
    mx::books::CJournalKind kind;
    // Settlement is asked for because the raw query joins Settle as well.
    kind.bPeriodTotals = false, kind.bSettlement = true;
    mx::books::CJournal journal;
    auto t0 = Clock::now();
    mx::books::ComputeJournal(q, journal, kind);
    const double figures = Ms(t0);

    mx::ui::InitApplication();
    SheetRegisterControlWindows();
    // Stays -1, and is printed so, when the dialog cannot be created.
    double fill = -1;
    int rows = 0;
    {
        CCashierResources resources;
        auto* w = new CJournalKBankDlg(nullptr);
        if (w->CreateTheDialog(CJournalKBankDlg::IDD, nullptr)) {
            // The account and month are set directly and the clock starts after that, so the
            // figure holds the refresh alone and not the making of the window.
            w->m_nCodeIndex = w->AccountIndex("100201");
            w->m_nYear = 2003, w->m_nMonth = month;
            t0 = Clock::now();
            w->RefreshDisplay();
            fill = Ms(t0);
            // Read before DestroyWindow, after which w is not used again.
            rows = w->m_nRows - 2;
            w->DestroyWindow();
        }
    }

    // Counts vouchers dated before 27 December, so those of the day itself stay out. The date must
    // match d.day below, or the two figures cover different lines.
    const char* dailySql =
        "SELECT a.sCode, SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE -s.mMoney END), COUNT(*) FROM RegSub s JOIN "
        "RegMain h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE (a.bCash <> 0 OR a.bBank <> 0) AND "
        "h.byFlag = 0 AND h.byPeroid <> 0 AND h.dtBill < '2003-12-27 00:00:00' GROUP BY a.sCode ORDER BY a.sCode";
    long long groups = 0;
    const double rawDaily = Raw(file, dailySql, groups);
    mx::books::CDailyQuery d;
    d.day = COleDateTime(2003, 12, 27, 0, 0, 0);
    d.bCashAndBank = true;
    std::vector<mx::books::CDailyRow> daily;
    t0 = Clock::now();
    mx::books::ComputeDailyReport(d, daily);
    const double report = Ms(t0);
    set.LogOut();

    // 150 ms against a raw 100 ms gives 1.50. A raw time of 0 or the -1 of a file that did not
    // open gives 0.00, meaning no comparison.
    const auto ratio = [](double ms, double raw) { return raw > 0 ? ms / raw : 0.0; };
    std::printf("raw SQLite lines of the bank account's month        %9.1f ms  (%lld lines)\n", rawJournal, rawLines);
    std::printf("bank journal figures, in-process                    %9.1f ms  ratio %.2f  (%zu rows)\n", figures,
                ratio(figures, rawJournal), journal.rows.size());
    std::printf("bank journal window fill, offscreen, in-process     %9.1f ms  ratio %.2f  (%d sheet rows)\n", fill,
                ratio(fill, rawJournal), rows);
    std::printf("raw SQLite sums of the cash and bank lines before    %9.1f ms  (%lld accounts)\n", rawDaily, groups);
    std::printf("daily cash-position report at the year's end        %9.1f ms  ratio %.2f  (%zu rows)\n", report,
                ratio(report, rawDaily), daily.size());
    return 0;
}
