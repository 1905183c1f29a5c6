// Auxiliary-ledger figures, each beside a plain select in the same run
// (the ratio is the figure): the department subject detail ledger of one
// subject over 100,000 posted lines of three departments through the year,
// and the unit subject detail ledger over 100,000 posted lines of 1,000
// units (each the row model, and the window's fill offscreen) and one
// unit's detail ledger among them (the row model) against selecting the
// same lines joined to their headers in the same order, on SQLite directly
// and through the in-process gateway the ledger reads by;
// the aging of 100,000 open person lines over 500 persons against a plain
// GROUP BY of the same rows and buckets; the matching run over them against
// a select of the lines and one UPDATE of the same ids; the unit statement
// and the unit aging over 100,000 open lines of 2,000 units against plain
// selects and a grouped SUM(CASE ...) per bucket, and the salesman balances
// of those lines against one grouped SUM by name and side; the department analysis
// and the project statistics (BranchAnalyseBench.cpp,
// ProjectStatisticsBench.cpp; --keep FOLDER keeps the statistics' set).
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SqlTestSupport.h"
#include "AutoMatch.h"
#include "AuxBalance.h"
#include "Aging.h"
#include "ClearLines.h"
#include "AgePeriods.h"
#include "AuxDetail.h"
#include "BaseTestSupport.h"
#include "BookData.h"
#include "BranchDetail.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SQLDB.h"
#include "UiApp.h"
#include "UnitDetail.h"

namespace {

using Clock = std::chrono::steady_clock;
// Milliseconds since t0, as a fraction. The steady clock does not jump when the system time is
// set, so a long run keeps its figures comparable.
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// n posted two-line vouchers on the leaf against 1001, spread over the
// twelve months and the objects 1..objects of the column (lDeptId or
// lEnterId), vouchers from firstTie on, in one transaction.
void Fill(basetest::CAccountSet& set, int n, LONG subject, LONG cash, const char* column, int objects, long firstTie)
{
    // Everything goes in through the set's own year database, before anyone logs in. The two
    // INSERTs of a batch are built side by side, so a header and its two lines always reach the
    // database in the same flush.
    localsql::CSQLDB& y = set.Year();
    // One transaction around all batches: without it each INSERT would be committed by itself, and
    // filling 100,000 vouchers would spend its time on commits.
    y.ExecuteSQL("BEGIN");
    std::string heads, lines;
    // Writes the collected rows as one multi-row INSERT per table, headers first, then empties
    // both strings. The row formatting below puts a comma only when its string is not empty, so
    // the clearing is also what starts the next VALUES list correctly. With nothing collected it
    // does nothing.
    const auto flush = [&] {
        if (!heads.empty()) {
            y.ExecuteSQL(("INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, "
                          "lUBook, byFlag, sFlag) VALUES " +
                          heads)
                             .c_str());
            y.ExecuteSQL(("INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, " + std::string(column) +
                          ", bDirect, mMoney, sDigest, dAmount, mForeign, dFrat, byFlag, bBegin) VALUES " + lines)
                             .c_str());
        }
        heads.clear();
        lines.clear();
    };
    for (int i = 0; i < n; ++i) {
        // The voucher number i fixes everything about the voucher. The header's lId is the tie
        // itself and the lines take 2 * tie and 2 * tie + 1, so calls with separate tie ranges
        // cannot collide on either table's ids.
        const long tie = firstTie + i;
        // Integer arithmetic spreads the months evenly and in rising order: with n = 100,000, i =
        // 8,333 is still month 1, i = 8,334 is month 2 and i = 99,999 is month 12. Days stop at
        // 27, so every date exists in February too. Objects go round 1..objects.
        const int m = 1 + i * 12 / n, day = 1 + i % 27, dept = 1 + i % objects;
        // Three lines in four are debits on the subject; i = 0, 4, 8 and so on are credits. The
        // line on the cash account takes the opposite side, which keeps each voucher balanced.
        const bool debit = i % 4 != 0;
        char h[256], l[512];
        // The voucher number is tie - 99999, so a fill from tie 100000 counts from 1 and one from
        // a later tie carries the numbering on.
        std::snprintf(h, sizeof h, "%s(%ld, %ld, %d, %d, '2003-%02d-%02d 00:00:00', 0, '记', 1, 1, 1, 0, '')",
                      heads.empty() ? "" : ", ", tie, tie, static_cast<int>(tie - 99999), m, m, day);
        // Both lines carry the same amount. For i = 1234 that is 1 + 234 and 34 hundredths,
        // 235.34. Only the first line names an object; the cash line puts 0 in the column, and a
        // condition such as lEnterId > 0 leaves it out.
        std::snprintf(l, sizeof l,
                      "%s(%ld, %ld, 1, %ld, %d, %d, %d.%02d, '费用', 0, 0, 0, 0, 0), "
                      "(%ld, %ld, 2, %ld, 0, %d, %d.%02d, '费用', 0, 0, 0, 0, 0)",
                      lines.empty() ? "" : ", ", 2 * tie, tie, static_cast<long>(subject), dept, debit ? 1 : 0,
                      1 + i % 500, i % 100, 2 * tie + 1, tie, static_cast<long>(cash), debit ? 0 : 1, 1 + i % 500,
                      i % 100);
        heads += h;
        lines += l;
        // A batch is 500 vouchers, that is 500 header rows and 1,000 line rows. The flush after
        // the loop writes a last short batch and finds nothing to do when n is a multiple of 500.
        if (i % 500 == 499)
            flush();
    }
    flush();
    y.ExecuteSQL("COMMIT");
}

// Plain SQLite running a query and touching every cell; its row count.
double Raw(const std::string& file, const std::string& sql, long long& rows)
{
    // A connection of its own to the database file, past the gateway. Opening and closing stay
    // outside the measured time; preparing, stepping and finalizing are inside it. Returns -1 when
    // the file cannot be opened, which the ratio helpers turn into 0.
    sqlite3* db = nullptr;
    rows = 0;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        return -1;
    sqlite3_stmt* st = nullptr;
    const auto t0 = Clock::now();
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    // Asking for the byte length makes SQLite produce each cell, numbers as text included, so the
    // loop pays for reading the values and not just for stepping over rows. The sum exists to give
    // those reads a use.
    double sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sink += static_cast<double>(sqlite3_column_bytes(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    const double ms = Ms(t0);
    sqlite3_close(db);
    // The sum of lengths is never negative, so this returns ms; the test merely keeps the sum
    // needed.
    return sink < 0 ? -ms : ms;
}

// The same select through the gateway connection the ledger reads on.
double Gateway(const std::string& sql, int& rows)
{
    // Runs on whichever database g_pDB has selected, so callers log in and call DBSelect first.
    // The clock stops once all cells are fetched, and releasing the buffer is not counted. A
    // failed query returns -1 and leaves no buffer to release here.
    char** cells = nullptr;
    int cols = 0;
    rows = 0;
    const auto t0 = Clock::now();
    if (g_pDB->QRYGetData(sql.c_str(), cells, cols, rows) != 0)
        return -1;
    const double ms = Ms(t0);
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    return ms;
}

}  // namespace

// n posted person lines on the person subject against 1001, two by two of
// one person and amount (four pairs in five on both sides), over persons
// 1001.. of department 1 and the year, in one transaction.
void FillPersons(basetest::CAccountSet& set, int n, int persons, LONG subject, LONG cash)
{
    // Works like Fill, but with two columns set on each subject line (department 1 and a person)
    // and with amounts arranged so that the matching run finds opposite lines to clear.
    localsql::CSQLDB& y = set.Year();
    y.ExecuteSQL("BEGIN");
    for (int p = 0; p < persons; ++p) {
        char row[200];
        std::snprintf(row, sizeof row,
                      "INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (%d, %d, 'P%d', "
                      "'P%d', 1, '')",
                      1001 + p, 1001 + p, p, p);
        y.ExecuteSQL(row);
    }
    std::string heads, lines;
    const auto flush = [&] {
        if (!heads.empty()) {
            y.ExecuteSQL(("INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, "
                          "lUBook, byFlag, sFlag) VALUES " +
                          heads)
                             .c_str());
            y.ExecuteSQL(("INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, lDeptId, lPersonId, bDirect, mMoney, "
                          "sDigest, dAmount, mForeign, dFrat, byFlag, bBegin, sBill) VALUES " +
                          lines)
                             .c_str());
        }
        heads.clear();
        lines.clear();
    };
    for (int i = 0; i < n; ++i) {
        // These ties start at 1,000,000, above those of the two fills made before on the same set:
        // 100,000 to 299,999 at the default line count.
        const long tie = 1000000 + i;
        // Halving i gives both vouchers of a pair the same person, and the amount below follows
        // the same rule: i = 2 and 3 both go to person 1002 with amount 2.
        const int m = 1 + i * 12 / n, day = 1 + i % 27, person = 1001 + (i / 2) % persons;
        // Every fifth pair has two debits: the persons end with balances.
        const bool debit = i % 2 == 0 || i % 10 == 9;
        // With 500 persons the pattern repeats exactly from round to round. Pairs 4, 9, 14 and so
        // on have two debits, and they always fall on persons 1005, 1010 up to 1500; the full
        // pairs of the other 400 persons cancel out. Each person also keeps one single amount, 5
        // for person 1005.
        const int amount = 1 + (i / 2) % 100;
        char h[256], l[512];
        std::snprintf(h, sizeof h, "%s(%ld, %ld, %d, %d, '2003-%02d-%02d 00:00:00', 0, '记', 1, 1, 1, 0, '')",
                      heads.empty() ? "" : ", ", tie, tie, 1 + i, m, m, day);
        // The line's byFlag is 0, which is what the matching baseline selects as open, and sBill
        // is empty on every line, so no line differs from another by its bill text.
        std::snprintf(l, sizeof l,
                      "%s(%ld, %ld, 1, %ld, 1, %d, %d, %d, '借款', 0, 0, 0, 0, 0, ''), "
                      "(%ld, %ld, 2, %ld, 0, 0, %d, %d, '借款', 0, 0, 0, 0, 0, '')",
                      lines.empty() ? "" : ", ", 2 * tie, tie, static_cast<long>(subject), person, debit ? 1 : 0,
                      amount, 2 * tie + 1, tie, static_cast<long>(cash), debit ? 0 : 1, amount);
        heads += h;
        lines += l;
        if (i % 500 == 499)
            flush();
    }
    flush();
    y.ExecuteSQL("COMMIT");
}

// Both return 0 to go on; main hands any other value back as the exit code.
int RunBranchAnalyseBench(int nLines);                               // BranchAnalyseBench.cpp
int RunProjectStatisticsBench(int nLines, const std::string& keep);  // ProjectStatisticsBench.cpp

// The unit statement and the unit aging over n open unit lines of 2,000
// units on one receivable subject, each beside plain SQL over the same rows:
// the statement of every hundredth unit against the select of its lines
// joined to their headers in the same order, the aging against one grouped
// SUM(CASE ...) per bucket; on SQLite through the in-process gateway (and
// directly), and on PostgreSQL when a test server is set.
int RunUnitClearingBench(const std::string& folder, int n)
{
    // A base of 0 or the -1 of a failed read gives 0.00 in the printout instead of a division by
    // zero or a negative ratio.
    const auto ratio = [](double ms, double base) { return base > 0 ? ms / base : 0.0; };
    const int units = 2000;
    // Each engine gets a fresh account set, filled the same way, so the two blocks of figures
    // cover equal data. PostgreSQL is passed over when no test server is configured. The set logs
    // out at the end of the round, because g_pDB is shared by everything that runs after it.
    for (localsql::EngineKind engine : {localsql::EngineKind::Sqlite, localsql::EngineKind::Postgres}) {
        const bool pg = engine == localsql::EngineKind::Postgres;
        if (pg && !dbtest::PgConnInfo())
            continue;
        basetest::CAccountSet set;
        if (!set.Create(engine, folder, 2003, 1) || !set.AddAccount("112202", "往来款", "资产", true)) {
            std::printf("the unit set could not be made\n");
            return 1;
        }
        // In this bench the unit leaves get 'B', the department leaf 'C' and the person leaf 'A',
        // each time before the login that the measured calls run under.
        set.Year().ExecuteSQL("UPDATE Code SET sAssBook = 'B' WHERE sCode = '112202'");
        const LONG subject = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '112202'").c_str());
        const LONG cash = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '1001'").c_str());
        // With 2,000 units, i % 4 is the same for every line of one unit, so a unit has only
        // debits or only credits: unit 1 gets i = 0, 2000, 4000, all credits. At 100,000 lines
        // each unit has 50.
        Fill(set, n, subject, cash, "lEnterId", units, 100000);
        // Forty handler names over the units, for the salesman balances.
        set.Year().ExecuteSQL("UPDATE RegSub SET sName = 'S' || CAST(lEnterId - 40 * (lEnterId / 40) AS VARCHAR(4)) "
                              "WHERE lEnterId > 0");
        std::string why;
        if (!set.LogIn(basetest::CLogIn(), why)) {
            std::printf("login: %s\n", why.c_str());
            return 1;
        }
        g_pDB->DBSelect(g_lpszMqZwDBName);
        // The year's database as a file, for the direct SQLite readings; the PostgreSQL round
        // never opens it.
        const std::string file = folder + "/" + set.YearName() + ".db";
        const COleDateTime cutoff(2003, 12, 31, 0, 0, 0);
        // The plain selects use a date below the day after the cutoff, so any time of day on 31
        // December still counts.
        const std::string next = "'2004-01-01'";

        // The statement of every hundredth unit.
        double stateMs = 0, stateBase = 0, stateRaw = 0;
        size_t stateLines = 0;
        int baseLines = 0;
        // Units 1, 101, 201 up to 1901, twenty in all. The printed text says 20 as a fixed number,
        // so a change to the step or to the unit count has to change it as well.
        for (LONG unit = 1; unit <= units; unit += 100) {
            // Asks for the lines in full voucher order, down to the row and the line id, so that
            // the baseline pays for a sort comparable to the one the statement needs.
            const std::string plain = "SELECT s.lId, m.dtBill, m.sSign, m.lRegId, s.sDigest, s.sBill, s.bDirect, "
                                      "s.mMoney, s.byFlag FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId WHERE "
                                      "m.byFlag = 0 AND s.lCodeId = " +
                                      std::to_string(subject) + " AND s.lEnterId = " + std::to_string(unit) +
                                      " AND m.dtBill < " + next +
                                      " ORDER BY m.dtBill, m.sSign, m.lRegId, s.lTieId, s.nRow, s.lId";
            int rows = 0;
            stateBase += Gateway(plain, rows);
            baseLines += rows;
            if (!pg) {
                long long raw = 0;
                stateRaw += Raw(file, plain, raw);
            }
            std::vector<mx::assistant::CClearLine> lines;
            // A party is passed as two keys. A unit fills the first and the second stays 0.
            const LONG keys[2] = {unit, 0};
            const auto t0 = Clock::now();
            // The end date is the same 1 January 2004 that bounds the plain select, so both cover
            // the whole of 2003. Only this call is inside the timing; the vector is new for each
            // unit.
            mx::assistant::ReadClearLines(g_pDB, mx::assistant::kUnitParty, {subject}, keys, COleDateTime(2004, 1, 1, 0, 0, 0),
                                          lines);
            stateMs += Ms(t0);
            stateLines += lines.size();
        }

        // The aging: one grouped SUM(CASE ...) per bucket.
        mx::assistant::CAgingQuery aq;
        aq.codes = {subject};
        aq.cutoff = cutoff;
        // The edges run from the newest date to the oldest. Bucket b covers dates below edges[b]
        // and from edges[b + 1] on, so six buckets read edges[0] to edges[5]. Taking them from the
        // function the ledger side offers keeps the baseline on the same bucket bounds.
        const auto edges = mx::assistant::AgingEdges(mx::assistant::kUnitParty, cutoff, aq.lengths);
        std::string sums;
        for (int b = 0; b < 6; ++b) {
            std::string when = "m.dtBill < '" + std::string(mx::DateLiteral(edges[static_cast<size_t>(b)]).GetString()) + "'";
            // The last bucket has no lower bound and takes everything older.
            if (b < 5)
                when += " AND m.dtBill >= '" +
                        std::string(mx::DateLiteral(edges[static_cast<size_t>(b + 1)]).GetString()) + "'";
            // One signed column per bucket, debits added and credits subtracted, which gives one
            // result row per unit however many buckets it touches.
            sums += ", SUM(CASE WHEN " + when + " THEN CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE -s.mMoney END ELSE 0 END)";
        }
        const std::string plainAging = "SELECT s.lEnterId" + sums +
                                       " FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId WHERE m.byFlag = 0 AND "
                                       "s.lCodeId = " +
                                       std::to_string(subject) + " AND s.lEnterId > 0 AND m.dtBill < " + next +
                                       " GROUP BY s.lEnterId";
        int groups = 0;
        const double agingBase = Gateway(plainAging, groups);
        long long rawGroups = 0;
        const double agingRaw = pg ? -1 : Raw(file, plainAging, rawGroups);
        mx::assistant::CAgingResult aging;
        const auto t0 = Clock::now();
        const bool aged = mx::assistant::RunAging(g_pDB, mx::assistant::kUnitParty, aq, aging);
        const double agingMs = Ms(t0);

        // The salesman balances of the year: one grouped sum by name and side.
        const std::string plainNames = "SELECT (COALESCE(s.sName, '') || ''), s.bDirect, SUM(s.mMoney) FROM RegSub s "
                                       "JOIN RegMain m ON m.lTieId = s.lTieId WHERE m.byFlag = 0 AND s.lCodeId = " +
                                       std::to_string(subject) + " AND s.lEnterId > 0 GROUP BY (COALESCE(s.sName, '') "
                                                                 "|| ''), s.bDirect";
        int nameGroups = 0;
        const double namesBase = Gateway(plainNames, nameGroups);
        mx::assistant::CAuxBalanceQuery nq;
        nq.accounts = {subject};
        // Periods 1 to 12 take in every voucher Fill makes, which is why the plain select needs no
        // period condition.
        nq.nFirst = 1;
        nq.nLast = 12;
        std::vector<CString> names;
        // The query keeps a pointer to this local vector, so the vector has to outlive the
        // ReadAuxBalances call.
        nq.pNames = &names;
        std::vector<mx::assistant::CAuxBalance> nameRows;
        mx::assistant::CAuxBalance nameTotal;
        const auto t1 = Clock::now();
        const bool named = mx::assistant::ReadAuxBalances(mx::books::CBookData(g_pDB),
                                                          mx::assistant::kUnitSalesmanBalances, nq, nameRows, nameTotal);
        const double namesMs = Ms(t1);
        // All figures are already in local variables; nothing below reads from the database.
        set.LogOut();

        const char* name = pg ? "PostgreSQL" : "SQLite";
        std::printf("%s: plain selects of 20 units' statement lines, gateway %9.1f ms  (%d lines)", name, stateBase,
                    baseLines);
        if (!pg)
            std::printf(", SQLite directly %.1f ms", stateRaw);
        std::printf("\n%s: unit statement of the same 20 units           %9.1f ms  ratio %.2f (target at most 2)  (%zu "
                    "lines)\n",
                    name, stateMs, ratio(stateMs, stateBase), stateLines);
        std::printf("%s: grouped SUM(CASE) per bucket, gateway %9.1f ms  (%d units)", name, agingBase, groups);
        if (!pg)
            std::printf(", SQLite directly %.1f ms", agingRaw);
        // A failed read does not end the bench. It shows as "read failed" beside its time, and
        // that figure is then not to be used.
        std::printf("\n%s: unit aging of %d lines over %d units         %9.1f ms  ratio %.2f (target at most 2)  (%zu "
                    "rows%s)\n",
                    name, n, units, agingMs, ratio(agingMs, agingBase), aging.rows.size(), aged ? "" : ", read failed");
        std::printf("%s: grouped SUM by handler name and side, gateway %9.1f ms  (%d groups)\n", name, namesBase,
                    nameGroups);
        std::printf("%s: salesman balances of %d lines                %9.1f ms  ratio %.2f (target at most 2)  (%zu "
                    "rows%s)\n",
                    name, n, namesMs, ratio(namesMs, namesBase), nameRows.size(), named ? "" : ", read failed");
    }
    return 0;
}

int main(int argc, char** argv)
{
    basetest::UseOwnSettings("auxledgerbench");  // never the machine's settings and data folder
    int lines = 100000, statLines = 1000000;
    std::string keep;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option counts only with a value after it. One given last without a value falls
        // through to the usage text and exit code 2, like an unknown word.
        if (a == "--lines" && i + 1 < argc)
            lines = std::atoi(argv[++i]);
        else if (a == "--stat-lines" && i + 1 < argc)
            statLines = std::atoi(argv[++i]);
        else if (a == "--keep" && i + 1 < argc)
            keep = argv[++i];
        else {
            std::printf("usage: AuxLedgerBench [--lines N] [--stat-lines N] [--keep FOLDER]\n");
            return 2;
        }
    }
    // Twelve is the least number of vouchers that puts one in each month (1 + i * 12 / 12 runs
    // from 1 to 12). Text that is not a number reads as 0 and is refused here too.
    if (lines < 12) {
        std::printf("--lines takes at least 12\n");
        return 2;
    }
    const std::string folder = basetest::CAccountSet::GatewayFolder();
    std::filesystem::create_directories(folder);
    basetest::CAccountSet set;
    if (!set.Create(localsql::EngineKind::Sqlite, folder, 2003, 1) ||
        !set.AddAccount("660201", "办公费", "损益", true)) {
        std::printf("the account set could not be made\n");
        return 1;
    }
    set.Year().ExecuteSQL("UPDATE Code SET sAssBook = 'C' WHERE sCode = '660201'");
    const LONG subject = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '660201'").c_str());
    const LONG cash = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '1001'").c_str());
    // Three departments do not divide evenly into the side pattern of four, so each department
    // gets both debits and credits.
    Fill(set, lines, subject, cash, "lDeptId", 3, 100000);
    // 1,000 units and the unit leaf.
    if (!set.AddAccount("112201", "货款", "资产", true)) {
        std::printf("the unit account could not be made\n");
        return 1;
    }
    set.Year().ExecuteSQL("UPDATE Code SET sAssBook = 'B' WHERE sCode = '112201'");
    set.Year().ExecuteSQL("BEGIN");
    // Fill below posts to units 1 to 1000; this loop makes the master rows from 4 on.
    for (int u = 4; u <= 1000; ++u) {
        char sql[256];
        std::snprintf(sql, sizeof sql,
                      "INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (%d, 1, %d, "
                      "'U%04d', '单位%04d', 0)",
                      u, u, u, u);
        set.Year().ExecuteSQL(sql);
    }
    set.Year().ExecuteSQL("COMMIT");
    const LONG unitSubject = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '112201'").c_str());
    // Starts right after the last tie of the department fill, so ties, line ids and voucher
    // numbers all continue without overlap: with 100,000 lines the first tie here is 200,000 and
    // its voucher number 100,001.
    Fill(set, lines, unitSubject, cash, "lEnterId", 1000, 100000 + lines);
    std::string why;
    if (!set.LogIn(basetest::CLogIn(), why)) {
        std::printf("login: %s\n", why.c_str());
        return 1;
    }
    const std::string file = folder + "/" + set.YearName() + ".db";
    // Called before measure, whose last step creates ledger windows.
    mx::ui::InitApplication();
    const auto ratio = [](double ms, double base) { return base > 0 ? ms / base : 0.0; };
    // One subject detail ledger: the select of its lines, the row model and
    // the window's fill, with the ratios.
    const auto measure = [&](const char* name, const char* column, EAuxKind aux, mx::assistant::EAuxGroupKey key,
                             const char* parent, LONG leaf, auto makeWindow, const char* subjectText) {
        const std::string sql =
            "SELECT s." + std::string(column) +
            ", h.byPeroid, h.dtBill, h.sSign, h.lRegId, s.nRow, s.sDigest, s.bDirect, s.mMoney, "
            "s.mForeign, s.dAmount, s.dFrat FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId WHERE s.lCodeId = " +
            std::to_string(leaf) + " AND s." + column +
            " > 0 AND h.byFlag = 0 AND h.byPeroid BETWEEN 1 AND 12 ORDER BY s." + column +
            ", h.byPeroid, h.dtBill, h.sSign, h.lRegId, s.nRow";
        long long rawRows = 0;
        const double raw = Raw(file, sql, rawRows);
        // Gateway and the row model both read from the selected database, so the selection comes
        // before them. Raw above does not depend on it.
        g_pDB->DBSelect(g_lpszMqZwDBName);
        int gatewayRows = 0;
        const double gateway = Gateway(sql, gatewayRows);

        // The row model over the year.
        const mx::assistant::CAuxGroupLevel level[] = {{key, "期初", nullptr}};
        const mx::assistant::CAuxDetailKind kind{level, 1, true, false, "累计", true};
        mx::assistant::CAuxDetailQuery q;
        // The row model gets the parent account and the leaf. Fill posts to the leaf alone, so the
        // plain select can ask for the leaf only and still cover the same lines.
        q.accounts = {static_cast<LONG>(
                          std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '" + std::string(parent) + "'").c_str())),
                      leaf};
        q.kind = aux;
        q.nFirst = 1, q.nLast = 12;
        std::vector<mx::assistant::CAuxDetailRow> rows;
        auto t0 = Clock::now();
        const bool built = mx::assistant::BuildAuxDetail(mx::books::CBookData(g_pDB), kind, q, rows);
        const double model = Ms(t0);

        // The window filled offscreen.
        double fill = -1;
        LONG gridRows = 0;
        if (mx::assistant::CAuxDetailWindow* w = makeWindow()) {
            // Subject and periods are set before RefreshDisplay, which is the only step timed;
            // creating the window is not counted. The row count has to be taken before
            // DestroyWindow.
            w->m_strSubject = subjectText;
            w->m_nFirst = 1, w->m_nLast = 12;
            t0 = Clock::now();
            w->RefreshDisplay();
            fill = Ms(t0);
            gridRows = w->m_grid.GetRowCount();
            w->DestroyWindow();
        }
        std::printf("%s\n", name);
        std::printf("raw SQLite lines of the subject with their headers  %9.1f ms  (%lld lines)\n", raw, rawRows);
        std::printf("the same select through the in-process gateway      %9.1f ms  ratio %.2f  (%d lines)\n", gateway,
                    ratio(gateway, raw), gatewayRows);
        std::printf("detail ledger row model, in-process                 %9.1f ms  ratio %.2f to SQLite, %.2f to the "
                    "gateway (target at most 3)  (%zu rows%s)\n",
                    model, ratio(model, raw), ratio(model, gateway), rows.size(), built ? "" : ", read failed");
        std::printf("detail ledger window fill, offscreen                %9.1f ms  ratio %.2f to SQLite, %.2f to the "
                    "gateway  (%ld grid rows)\n",
                    fill, ratio(fill, raw), ratio(fill, gateway), static_cast<long>(gridRows));
    };
    // The factory hands back null when the dialog cannot be created, and measure then leaves out
    // the fill.
    measure(
        "department subject detail ledger (542), three departments", "lDeptId", EAuxKind::Dept,
        mx::assistant::EAuxGroupKey::Dept, "6602", subject,
        []() -> mx::assistant::CAuxDetailWindow* {
            auto* w = new CBranchDetailSubjectResultDlg(nullptr);
            return w->CreateTheDialog(CBranchDetailSubjectResultDlg::IDD, nullptr) ? w : nullptr;
        },
        "6602 管理费用");
    // At the default 100,000 lines this makes 1,000 groups of 100 lines, against three large
    // groups in the run before, so it shows the cost per group.
    measure(
        "unit subject detail ledger (542), 1,000 units", "lEnterId", EAuxKind::Unit, mx::assistant::EAuxGroupKey::Unit,
        "1122", unitSubject,
        []() -> mx::assistant::CAuxDetailWindow* {
            auto* w = new CUnitDetailSubjectResultDlg(nullptr);
            return w->CreateTheDialog(CUnitDetailSubjectResultDlg::IDD, nullptr) ? w : nullptr;
        },
        "1122 应收账款");
    // One unit's detail ledger on the same subject, whose lines are mostly
    // the other 999 units': the row model beside the plain select of that
    // unit's lines with their headers.
    {
        // Unit 7 gets i = 6, 1006, 2006 and so on: at 100,000 lines that is 100 debits of 7.06
        // each.
        const LONG unit = 7;
        const std::string sql = "SELECT s.lCodeId, h.byPeroid, h.dtBill, h.sSign, h.lRegId, s.nRow, s.sDigest, "
                                "s.bDirect, s.mMoney, s.mForeign, s.dAmount, s.dFrat FROM RegSub s JOIN RegMain h ON "
                                "h.lTieId = s.lTieId WHERE s.lCodeId IN (" +
                                set.Cell("SELECT lId FROM Code WHERE sCode = '1122'") + ", " +
                                std::to_string(unitSubject) + ") AND s.lEnterId = " + std::to_string(unit) +
                                " AND h.byFlag = 0 AND h.byPeroid <> 0 AND h.byPeroid <= 12 ORDER BY h.byPeroid, h.dtBill, "
                                "h.sSign, h.lRegId, s.nRow";
        long long rawRows = 0;
        const double raw = Raw(file, sql, rawRows);
        g_pDB->DBSelect(g_lpszMqZwDBName);
        int gatewayRows = 0;
        const double gateway = Gateway(sql, gatewayRows);
        // The unit is fixed by the filter below, so the rows are grouped by account instead of by
        // unit.
        const mx::assistant::CAuxGroupLevel level[] = {{mx::assistant::EAuxGroupKey::Account, "期初", "小计"}};
        const mx::assistant::CAuxDetailKind kind{level, 1, true, false, "合计", true};
        mx::assistant::CAuxDetailQuery q;
        q.accounts = {static_cast<LONG>(std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '1122'").c_str())),
                      unitSubject};
        q.kind = EAuxKind::Unit;
        q.units = std::set<LONG>{unit};
        q.nFirst = 1, q.nLast = 12;
        std::vector<mx::assistant::CAuxDetailRow> rows;
        // The best of three.
        double model = -1;
        bool built = true;
        for (int run = 0; run < 3; ++run) {
            const auto t0 = Clock::now();
            built = mx::assistant::BuildAuxDetail(mx::books::CBookData(g_pDB), kind, q, rows) && built;
            const double ms = Ms(t0);
            model = model < 0 || ms < model ? ms : model;
        }
        std::printf("one unit's detail ledger (639) among 1,000 units\n");
        std::printf("raw SQLite lines of the unit with their headers     %9.1f ms  (%lld lines)\n", raw, rawRows);
        std::printf("the same select through the in-process gateway      %9.1f ms  ratio %.2f  (%d lines)\n", gateway,
                    ratio(gateway, raw), gatewayRows);
        std::printf("one unit's detail ledger row model, in-process      %9.1f ms  ratio %.2f to SQLite, %.2f to the "
                    "gateway (target at most 3)  (%zu rows%s)\n",
                    model, ratio(model, raw), ratio(model, gateway), rows.size(), built ? "" : ", read failed");
    }
    auto t0 = Clock::now();
    // Aging and matching over the person lines.
    const int personLines = lines, persons = 500;
    // The new account and its lines go in between logout and login, so the next login starts from
    // a set that already has them.
    set.LogOut();
    set.AddAccount("1241", "个人借款", "资产", true);
    set.Year().ExecuteSQL("UPDATE Code SET sAssBook = 'A' WHERE sCode = '1241'");
    const LONG person = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '1241'").c_str());
    FillPersons(set, personLines, persons, person, cash);
    if (!set.LogIn(basetest::CLogIn(), why)) {
        std::printf("login: %s\n", why.c_str());
        return 1;
    }
    // Selected again for the new login, before any query goes through g_pDB.
    g_pDB->DBSelect(g_lpszMqZwDBName);
    mx::assistant::CAgingQuery aq;
    aq.codes = {person};
    aq.cutoff = COleDateTime(2003, 12, 31, 0, 0, 0);
    const auto edges = mx::assistant::AgingEdges(mx::assistant::kPersonParty, aq.cutoff, aq.lengths);
    std::string bucket = "CASE";
    // The conditions are tried from the newest bucket to the oldest and the first that holds wins,
    // so a lower bound is enough for each. What is older than edges[5] falls to bucket 5; dates
    // from edges[0] on are kept out by the WHERE.
    for (int b = 0; b < 5; ++b)
        bucket += " WHEN m.dtBill >= '" + std::string(mx::DateLiteral(edges[static_cast<size_t>(b + 1)]).GetString()) +
                  "' THEN " + std::to_string(b);
    bucket += " ELSE 5 END";
    // Here a bucket is a row of its own, with debits and credits summed apart, so a person gives
    // as many groups as there are buckets with lines of that person.
    const std::string plainAging =
        "SELECT s.lDeptId, s.lPersonId, " + bucket +
        ", SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE 0 END), SUM(CASE WHEN s.bDirect = 0 THEN s.mMoney ELSE 0 "
        "END) FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId WHERE m.byFlag = 0 AND s.lCodeId = " +
        std::to_string(person) + " AND m.dtBill < '" + std::string(mx::DateLiteral(edges[0]).GetString()) +
        "' GROUP BY s.lDeptId, s.lPersonId, " + bucket;
    long long agingRawRows = 0;
    const double agingRaw = Raw(file, plainAging, agingRawRows);
    int agingGatewayRows = 0;
    const double agingGateway = Gateway(plainAging, agingGatewayRows);
    mx::assistant::CAgingResult aging;
    t0 = Clock::now();
    const bool aged = mx::assistant::RunAging(g_pDB, mx::assistant::kPersonParty, aq, aging);
    const double agingMs = Ms(t0);

    // Matching: its baseline selects the lines and updates them in one
    // statement (then puts them back).
    std::vector<LONG> ids;
    // The same ids that FillPersons gave its persons, 1001 to 1500.
    for (int p = 0; p < persons; ++p)
        ids.push_back(1001 + p);
    const std::string select = "SELECT s.lId, s.lDeptId, s.lPersonId, s.bDirect, s.mMoney, s.sBill FROM RegSub s JOIN "
                               "RegMain m ON m.lTieId = s.lTieId WHERE m.byFlag = 0 AND s.byFlag = 0 AND s.lCodeId = " +
                               std::to_string(person) + " ORDER BY m.dtBill, m.sSign, m.lRegId, s.nRow";
    // The clock runs across both the select and the UPDATE, so the time Gateway returns is not
    // used.
    t0 = Clock::now();
    int selected = 0;
    Gateway(select, selected);
    g_pDB->QRYExecuteSQL(("UPDATE RegSub SET byFlag = 2 WHERE byFlag = 0 AND lCodeId = " + std::to_string(person)).c_str());
    const double matchBase = Ms(t0);
    // Opens all the lines again outside the timing. Without it the matching run would start from
    // lines the baseline had already flagged. Clearing the whole subject is right because every
    // line was filled with byFlag 0.
    g_pDB->QRYExecuteSQL(("UPDATE RegSub SET byFlag = 0 WHERE lCodeId = " + std::to_string(person)).c_str());
    mx::assistant::CMatchRun run;
    t0 = Clock::now();
    const bool matched = mx::assistant::RunAutoMatch(g_pDB, mx::assistant::kPersonParty, ids, run);
    const double matchMs = Ms(t0);
    unsigned cleared = 0;
    // Adds up the three counts of each subject into the one number printed beside the matching
    // time.
    for (const auto& o : run.subjects)
        cleared += o.nBill + o.nPair + o.nGroup;
    // The PostgreSQL set below and the unit bench after it log in for themselves and use the same
    // global g_pDB.
    set.LogOut();

    // The aging again on a PostgreSQL test server, when one is set.
    double pgPlain = -1, pgAging = -1;
    int pgGroups = 0;
    size_t pgRows = 0;
    if (dbtest::PgConnInfo()) {
        basetest::CAccountSet pg;
        if (pg.Create(localsql::EngineKind::Postgres, folder, 2003, 1) && pg.AddAccount("1241", "个人借款", "资产", true)) {
            pg.Year().ExecuteSQL("UPDATE Code SET sAssBook = 'A' WHERE sCode = '1241'");
            const LONG pgPerson = std::atol(pg.Cell("SELECT lId FROM Code WHERE sCode = '1241'").c_str());
            const LONG pgCash = std::atol(pg.Cell("SELECT lId FROM Code WHERE sCode = '1001'").c_str());
            FillPersons(pg, personLines, persons, pgPerson, pgCash);
            if (pg.LogIn(basetest::CLogIn(), why)) {
                g_pDB->DBSelect(g_lpszMqZwDBName);
                // The subject's id may differ between the two sets, so it is replaced in the
                // finished query text. The searched text is built exactly as it was when the query
                // was put together, so it is found; the bucket dates stay as they are.
                std::string plain = plainAging;
                const std::string from = "s.lCodeId = " + std::to_string(person);
                plain.replace(plain.find(from), from.size(), "s.lCodeId = " + std::to_string(pgPerson));
                pgPlain = Gateway(plain, pgGroups);
                // Only the account changes; cutoff and bucket lengths are those of the SQLite run,
                // so the two engines answer the same question.
                aq.codes = {pgPerson};
                mx::assistant::CAgingResult r;
                t0 = Clock::now();
                // The time is taken only for a successful read.
                if (mx::assistant::RunAging(g_pDB, mx::assistant::kPersonParty, aq, r))
                    pgAging = Ms(t0);
                pgRows = r.rows.size();
                pg.LogOut();
            }
        }
    }

    std::printf("raw SQLite GROUP BY of the person lines' buckets   %9.1f ms  (%lld groups)\n", agingRaw, agingRawRows);
    std::printf("the same GROUP BY through the in-process gateway    %9.1f ms  ratio %.2f  (%d groups)\n", agingGateway,
                ratio(agingGateway, agingRaw), agingGatewayRows);
    std::printf("aging of %d lines over %d persons, in-process    %9.1f ms  ratio %.2f to SQLite, %.2f to the "
                "gateway (target at most 2)  (%zu rows%s)\n",
                personLines, persons, agingMs, ratio(agingMs, agingRaw), ratio(agingMs, agingGateway),
                aging.rows.size(), aged ? "" : ", read failed");
    if (pgPlain >= 0)
        std::printf("PostgreSQL: GROUP BY %9.1f ms (%d groups), aging %9.1f ms  ratio %.2f (target at most 2)  (%zu "
                    "rows)\n",
                    pgPlain, pgGroups, pgAging, ratio(pgAging, pgPlain), pgRows);
    std::printf("select of the lines and one UPDATE, in-process      %9.1f ms  (%d lines)\n", matchBase, selected);
    std::printf("matching run over them, in-process                  %9.1f ms  ratio %.2f  (%u lines cleared%s)\n",
                matchMs, ratio(matchMs, matchBase), cleared, matched ? "" : ", read failed");
    // Runs last among the parts in this bench, on sets of its own. A nonzero result ends the
    // program before the two larger benches.
    if (const int rc = RunUnitClearingBench(folder, lines))
        return rc;
    const int rc = RunBranchAnalyseBench(2 * lines);
    // The statistics run only when the department analysis returned 0; otherwise its code becomes
    // the exit code.
    return rc ? rc : RunProjectStatisticsBench(statLines, keep);
}
