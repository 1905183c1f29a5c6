// 部门收支分析表's figures over 200,000 posted lines of two department
// subjects and 50 departments (a range from month 3, so every line counts
// either in the opening or in the months), against plain SQLite grouping the
// same lines by subject, department, opening or month and side; the ratio is
// the figure.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BaseTestSupport.h"
#include "BranchAnalyse.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SQLDB.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Fill numbers the departments 1000 to 1049 from this count and the timed query lists the same
// ids, so the two loops must keep the same base.
constexpr int kDepts = 50;

// n vouchers of two department lines each (a debit of one subject, a credit
// of the other, different departments), over the twelve months.
void Fill(basetest::CAccountSet& set, int n, LONG a, LONG b)
{
    localsql::CSQLDB& y = set.Year();
    // One transaction holds the whole fill; without it SQLite would commit every INSERT by itself.
    y.ExecuteSQL("BEGIN");
    std::string depts;
    for (int d = 0; d < kDepts; ++d)
        depts += std::string(d ? ", " : "") + "(" + std::to_string(1000 + d) + ", " + std::to_string(1000 + d) + ", 'B" +
                 std::to_string(d) + "', '部门" + std::to_string(d) + "', '', 0)";
    y.ExecuteSQL(("INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES " + depts).c_str());
    std::string heads, lines;
    // Sends the gathered vouchers and their lines together, then empties both strings. The check
    // for empty text keeps an INSERT with no rows from being sent.
    const auto flush = [&] {
        if (!heads.empty()) {
            y.ExecuteSQL(("INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, "
                          "lUBook, byFlag, sFlag) VALUES " +
                          heads)
                             .c_str());
            y.ExecuteSQL(("INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, lDeptId, bDirect, mMoney, sDigest, dAmount, "
                          "mForeign, dFrat, byFlag, bBegin) VALUES " +
                          lines)
                             .c_str());
        }
        heads.clear();
        lines.clear();
    };
    for (int i = 0; i < n; ++i) {
        const long tie = 500000 + i;
        // Spreads the vouchers evenly over the months in rising order: with n = 100000, i = 0
        // gives month 1 and i = 99999 gives 1 + 11 = 12. Days stop at 27, so the date is valid in
        // February too.
        const int m = 1 + i * 12 / n, day = 1 + i % 27;
        char h[256], l[512];
        std::snprintf(h, sizeof h, "%s(%ld, %ld, %d, %d, '2003-%02d-%02d 00:00:00', 0, '记', 1, 1, 1, 0, '')",
                      heads.empty() ? "" : ", ", tie, tie, 1 + i, m, m, day);
        // Both lines carry the same amount, so each voucher balances: i = 705 gives 6.05 on either
        // side. Line ids are 2 * tie and 2 * tie + 1, which no other voucher can produce. Since 7
        // and 50 share no factor, the credits reach every department as well; i = 3 debits 1003
        // and credits 1021.
        std::snprintf(l, sizeof l,
                      "%s(%ld, %ld, 1, %ld, %d, 1, %d.%02d, '费用', %d, %d.5, 0, 0, 0), "
                      "(%ld, %ld, 2, %ld, %d, 0, %d.%02d, '费用', 0, 0, 0, 0, 0)",
                      lines.empty() ? "" : ", ", 2 * tie, tie, static_cast<long>(a), 1000 + i % kDepts, 1 + i % 700,
                      i % 100, i % 3, i % 9, 2 * tie + 1, tie, static_cast<long>(b), 1000 + (i * 7) % kDepts,
                      1 + i % 700, i % 100);
        heads += h;
        lines += l;
        if (i % 500 == 499)
            flush();
    }
    // Sends the vouchers left after the last full batch of 500; with none left it does nothing.
    flush();
    y.ExecuteSQL("COMMIT");
}

// Runs the query on a connection of its own and returns the milliseconds, or -1 when the file
// can't be opened; rows receives the number of result rows.
double Raw(const std::string& file, const std::string& sql, long long& rows)
{
    sqlite3* db = nullptr;
    rows = 0;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        return -1;
    sqlite3_stmt* st = nullptr;
    // Started after the open, so the time covers preparing, stepping and finalizing, but not
    // opening or closing the file.
    const auto t0 = Clock::now();
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    double sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sink += sqlite3_column_double(st, c);
        ++rows;
    }
    sqlite3_finalize(st);
    const double ms = Ms(t0);
    sqlite3_close(db);
    // Uses sink so that the summing isn't dead code; the filled values are never negative, so ms
    // comes back unchanged.
    return sink < -1e300 ? -ms : ms;
}

}  // namespace

// Runs the figure and prints it; 0, or 1 when the set could not be made.
int RunBranchAnalyseBench(int nLines)
{
    const std::string folder = basetest::CAccountSet::GatewayFolder();
    std::filesystem::create_directories(folder);
    basetest::CAccountSet set;
    if (!set.Create(localsql::EngineKind::Sqlite, folder, 2003, 1) ||
        !set.AddAccount("660201", "办公费", "损益", true) || !set.AddAccount("660202", "差旅费", "损益", true)) {
        std::printf("the account set could not be made\n");
        return 1;
    }
    set.Year().ExecuteSQL("UPDATE Code SET sAssBook = 'C' WHERE sCode IN ('660201', '660202')");
    const LONG a = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '660201'").c_str());
    const LONG b = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '660202'").c_str());
    // Each voucher has two lines, so 200000 lines take 100000 vouchers.
    Fill(set, nLines / 2, a, b);
    std::string why;
    if (!set.LogIn(basetest::CLogIn(), why)) {
        std::printf("login: %s\n", why.c_str());
        return 1;
    }
    const std::string file = folder + "/" + set.YearName() + ".db";
    // The 3 here must match q.nFirst below: months 1 and 2 form the opening. One subject has only
    // debits and the other only credits, so a full fill gives 2 * 50 * 2 = 200 groups.
    const std::string sql =
        "SELECT s.lCodeId, s.lDeptId, CASE WHEN h.byPeroid < 3 THEN 0 ELSE 1 END, s.bDirect, SUM(s.mMoney), "
        "SUM(s.mForeign), SUM(s.dAmount) FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId WHERE h.byFlag = 0 AND "
        "s.lDeptId >= 1000 GROUP BY 1, 2, 3, 4";
    long long groups = 0;
    const double raw = Raw(file, sql, groups);

    mx::assistant::CBranchAnalyseQuery q;
    q.subjects = {{a, "660201", "办公费", true, true}, {b, "660202", "差旅费", true, true}};
    for (int d = 0; d < kDepts; ++d)
        q.depts.push_back({1000 + d, ("部门" + std::to_string(d)).c_str()});
    q.nFirst = 3;
    q.nLast = 12;
    q.nFormat = 3;
    g_pDB->DBSelect(g_lpszMqZwDBName);
    mx::assistant::CBlockTable table;
    const auto t0 = Clock::now();
    // A failed build doesn't change the return value; it only adds "read failed" to the printed
    // line.
    const bool ok = mx::assistant::BuildBranchAnalyseTable(*g_pDB, q, table);
    const double built = Ms(t0);
    set.LogOut();
    std::printf("raw SQLite GROUP BY of the analysis' lines          %9.1f ms  (%lld groups of %d lines)\n", raw, groups,
                nLines);
    // The ratio prints as 0.00 when raw is not positive, which includes the -1 of a failed open.
    std::printf("department analysis figures, through the gateway   %9.1f ms  ratio %.2f (target at most 3)  (%zu "
                "blocks%s)\n",
                built, raw > 0 ? built / raw : 0.0, table.blocks.size(), ok ? "" : ", read failed");
    return 0;
}
