// 项目统计表's figures over 1,000,000 posted lines (200 projects of one
// class, 20 project accounts, two departments, twelve months; a range from
// month 3, so every line counts in the opening or in the months) against
// one plain SUM ... GROUP BY of the same lines by project, department,
// account, opening or month and side, on SQLite directly and through the
// in-process gateway the table reads by; the ratio is the figure. On
// PostgreSQL too, when a test server is set.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BaseTestSupport.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "ProjectStatistics.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

constexpr int kProjects = 200, kAccounts = 20;

// n/2 vouchers of two project lines each (a debit of one account and
// project, a credit of another), over the months and both departments.
void Fill(basetest::CAccountSet& set, int n, const std::vector<LONG>& accounts)
{
    localsql::CSQLDB& y = set.Year();
    y.ExecuteSQL("BEGIN");
    for (int p = 3; p <= kProjects; ++p) {
        char sql[200];
        std::snprintf(sql, sizeof sql, "INSERT INTO ProjItems01 (lId, Field0, Field1) VALUES (%d, 'P%03d', '工程%03d')", p,
                      p, p);
        y.ExecuteSQL(sql);
    }
    std::string heads, lines;
    const auto flush = [&] {
        if (!heads.empty()) {
            y.ExecuteSQL(("INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, "
                          "lUBook, byFlag, sFlag) VALUES " +
                          heads)
                             .c_str());
            y.ExecuteSQL(("INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, lDeptId, sItemId, lItemId, bDirect, mMoney, "
                          "sDigest, dAmount, mForeign, dFrat, byFlag, bBegin) VALUES " +
                          lines)
                             .c_str());
        }
        heads.clear();
        lines.clear();
    };
    const int vouchers = n / 2;
    for (int i = 0; i < vouchers; ++i) {
        const long tie = 700000 + i;
        const int m = 1 + static_cast<int>(static_cast<long long>(i) * 12 / vouchers), day = 1 + i % 27;
        // Projects, departments and accounts vary independently of each other.
        const LONG a = accounts[static_cast<size_t>((i / kProjects / 2) % kAccounts)],
                   b = accounts[static_cast<size_t>((i / 7 + 3) % kAccounts)];
        char h[256], l[600];
        std::snprintf(h, sizeof h, "%s(%ld, %ld, %d, %d, '2003-%02d-%02d 00:00:00', 0, '记', 1, 1, 1, 0, '')",
                      heads.empty() ? "" : ", ", tie, tie, 1 + i, m, m, day);
        std::snprintf(l, sizeof l,
                      "%s(%ld, %ld, 1, %ld, %d, '01', %d, 1, %d.%02d, '工程', %d, %d.5, 0, 0, 0), "
                      "(%ld, %ld, 2, %ld, %d, '01', %d, 0, %d.%02d, '工程', 0, 0, 0, 0, 0)",
                      lines.empty() ? "" : ", ", 2 * tie, tie, static_cast<long>(a), 1 + (i / kProjects) % 2,
                      1 + i % kProjects, 1 + i % 700, i % 100, i % 3, i % 9, 2 * tie + 1, tie, static_cast<long>(b),
                      1 + (i / 3) % 2, 1 + (i * 13 + 7) % kProjects, 1 + i % 700, i % 100);
        heads += h;
        lines += l;
        if (i % 500 == 499)
            flush();
    }
    flush();
    y.ExecuteSQL("COMMIT");
}

double Raw(const std::string& file, const std::string& sql, long long& rows)
{
    sqlite3* db = nullptr;
    rows = 0;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        return -1;
    sqlite3_stmt* st = nullptr;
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
    return sink < -1e300 ? -ms : ms;
}

// The accounts of the class: 20 project leaves of 5001, every fifth on
// the credit side, linked to class 01; false when the set refuses one.
bool MakeAccounts(basetest::CAccountSet& set, std::vector<mx::assistant::CPlanSubject>& subjects, std::vector<LONG>& ids)
{
    for (int k = 1; k <= kAccounts; ++k) {
        char code[16], name[32];
        std::snprintf(code, sizeof code, "5001%02d", k);
        std::snprintf(name, sizeof name, "工程成本%02d", k);
        const bool debit = k % 5 != 0;
        if (!set.AddAccount(code, name, "成本", debit))
            return false;
        const LONG id = std::atol(set.Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'").c_str());
        set.Year().ExecuteSQL((std::string("UPDATE Code SET sAssBook = 'CD' WHERE lId = ") + std::to_string(id)).c_str());
        set.Year().ExecuteSQL(("INSERT INTO ProjCodes (lId, sItemId, lCodeId) VALUES (" + std::to_string(100 + k) +
                               ", '01', " + std::to_string(id) + ")")
                                  .c_str());
        ids.push_back(id);
        subjects.push_back({id, code, name, debit, true});
    }
    return true;
}

// The figure on one engine: the set made and filled, the plain GROUP BY (on
// raw SQLite too for a file set) and the table through the gateway.
int RunOnEngine(localsql::EngineKind engine, int nLines, const std::string& keep)
{
    // The set is made where the in-process gateway finds it; --keep copies a file set out.
    const std::string folder = basetest::CAccountSet::GatewayFolder();
    std::filesystem::create_directories(folder);
    const bool sqlite = engine == localsql::EngineKind::Sqlite;
    const char* name = sqlite ? "SQLite" : "PostgreSQL";
    basetest::CAccountSet set;
    std::vector<mx::assistant::CPlanSubject> subjects;
    std::vector<LONG> ids;
    if (!set.Create(engine, folder, 2003, 1) || !MakeAccounts(set, subjects, ids)) {
        std::printf("%s: the account set could not be made\n", name);
        return 1;
    }
    const auto t0 = Clock::now();
    Fill(set, nLines, ids);
    const double filled = Ms(t0);
    std::string why;
    if (!set.LogIn(basetest::CLogIn(), why)) {
        std::printf("%s: login: %s\n", name, why.c_str());
        return 1;
    }
    const std::string file = folder + "/" + set.YearName() + ".db";
    std::string in;
    for (LONG id : ids)
        in += (in.empty() ? "" : ", ") + std::to_string(id);
    const std::string sql =
        "SELECT s.lItemId, s.lDeptId, s.lCodeId, CASE WHEN h.byPeroid < 3 THEN 0 ELSE 1 END, s.bDirect, SUM(s.mMoney), "
        "SUM(s.mForeign), SUM(s.dAmount) FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId WHERE h.byFlag = 0 AND "
        "s.sItemId = '01' AND s.lCodeId IN (" +
        in + ") GROUP BY 1, 2, 3, 4, 5";
    long long groups = 0;
    const double raw = sqlite ? Raw(file, sql, groups) : -1;
    g_pDB->DBSelect(g_lpszMqZwDBName);
    char** cells = nullptr;
    int cols = 0, gatewayGroups = 0;
    auto t1 = Clock::now();
    const bool gatewayOk = g_pDB->QRYGetData(sql.c_str(), cells, cols, gatewayGroups) == 0;
    const double gateway = Ms(t1);
    g_pDB->QRYReleaseBuffer(cells, cols, gatewayGroups);

    mx::assistant::CProjectStatisticsQuery q;
    q.strClass = "01";
    q.fields = {{"编码", "3"}, {"核算名称", "3"}};
    q.subjects = subjects;
    q.listed = {0, 1};
    q.nFirst = 3;
    q.nLast = 12;
    q.nFormat = 3;
    mx::assistant::CProjectStatistics stats;
    CString error;
    t1 = Clock::now();
    const bool ok = mx::assistant::BuildProjectStatistics(*g_pDB, q, stats, error);
    const double built = Ms(t1);
    set.LogOut();
    const auto ratio = [](double ms, double base) { return base > 0 ? ms / base : 0.0; };
    std::printf("project statistics on %s: %d posted lines filled in %.0f ms\n", name, nLines, filled);
    if (sqlite)
        std::printf("raw SQLite SUM ... GROUP BY of the same lines       %9.1f ms  (%lld groups)\n", raw, groups);
    if (sqlite)
        std::printf("the same GROUP BY through the in-process gateway    %9.1f ms  ratio %.2f  (%d groups%s)\n", gateway,
                    ratio(gateway, raw), gatewayGroups, gatewayOk ? "" : ", read failed");
    else
        std::printf("plain SUM ... GROUP BY through the in-process gateway %7.1f ms  (%d groups%s)\n", gateway,
                    gatewayGroups, gatewayOk ? "" : ", read failed");
    if (sqlite)
        std::printf("project statistics table, through the gateway      %9.1f ms  ratio %.2f to SQLite, %.2f to the "
                    "gateway (target at most 2)  (%zu blocks%s)\n",
                    built, ratio(built, raw), ratio(built, gateway), stats.table.blocks.size(), ok ? "" : ", read failed");
    else
        std::printf("project statistics table, through the gateway      %9.1f ms  ratio %.2f (target at most 2)  (%zu "
                    "blocks%s)\n",
                    built, ratio(built, gateway), stats.table.blocks.size(), ok ? "" : ", read failed");
    if (sqlite && !keep.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        const std::filesystem::path to = std::filesystem::path(keep) / std::filesystem::path(file).filename();
        std::filesystem::copy_file(file, to, std::filesystem::copy_options::overwrite_existing, ec);
        std::printf("the account set's database: %s%s\n", to.c_str(), ec ? " (could not be copied)" : "");
    }
    return 0;
}

}  // namespace

// Runs the figure on SQLite, and on PostgreSQL when a test server is set,
// and prints it; 0, or 1 when a set could not be made. keep: a folder the
// SQLite set's database is copied to ("" none).
int RunProjectStatisticsBench(int nLines, const std::string& keep)
{
    const int rc = RunOnEngine(localsql::EngineKind::Sqlite, nLines, keep);
    if (rc || !dbtest::PgConnInfo())
        return rc;
    return RunOnEngine(localsql::EngineKind::Postgres, nLines, keep);
}
