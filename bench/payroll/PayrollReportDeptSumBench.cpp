// The department wage summary of 10,000 staff with 20 amount items at three
// department levels (5 x 4 x 5 departments), built into its grid offscreen,
// beside one plain SQL GROUP BY of the same rows on the same connection in
// the same run; the ratio is the figure (target at most 3). SQLite in
// process; PostgreSQL in process when CORVENDA_TEST_PG is set. The case
// itself is PayrollReportDeptSumCases.cpp, a report row of any such bench.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DbTestSupport.h"
#include "GzGlobals.h"
#include "GzRights.h"
#include "PayrollReportDeptSumCases.h"
#include "PayrollTestSupport.h"
#include "UiApp.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The amount items take the columns F_15 to F_34. Run sets the business month from kMonth too, so
// the queries look for the month that Fill writes.
constexpr int kItems = 20, kFirst = 15, kMonth = 4;

// Runs one statement with the account cleared and sets the wage set again before looking at the
// result, so a failed statement leaves the connection scoped as well. The message is cut at 200
// characters, as a batch insert carries up to 200 rows of values.
bool Unscoped(CMqGzDB& db, const std::string& sql)
{
    db.ClearAccount();
    const int rc = db.GzExecuteSQL(sql.c_str());
    db.SetAccount(payrolltest::kWageSet);
    if (rc != 0)
        std::printf("  failed: %.200s\n", sql.c_str());
    return rc == 0;
}

// Puts lead before every column, the first included, so the result can follow a column list
// directly: Items(", ") gives ", F_15, F_16" and so on to F_34.
std::string Items(const char* lead)
{
    std::string s;
    for (int i = 0; i < kItems; ++i)
        s += lead + std::string("F_") + std::to_string(kFirst + i);
    return s;
}

// Departments 01..05 > 0101..0504 > 010101..050405 (the leaves, ids from
// 1000), the staff spread over the leaves, their April rows only.
bool Fill(payrolltest::CPayrollSet& set, int staff)
{
    CMqGzDB& db = set.Db();
    if (set.Set().Settings().Exec("UPDATE zAccountM SET sDept='222' WHERE lId=1") != 0)
        return false;
    for (int i = 0; i < kItems; ++i)
        if (!set.AddItem(kFirst + i, "项" + std::to_string(i + 1), 8))
            return false;
    auto code = [](int n) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", n);
        return std::string(b);
    };
    // Top and middle departments share this counter (1 with 2 to 5, 6 with 7 to 10, ending at 25),
    // which stays clear of the leaf ids 1000 to 1099.
    LONG id = 1;
    std::vector<LONG> leaves;
    for (int a = 1; a <= 5; ++a) {
        const LONG top = id++;
        if (!set.AddDept(top, code(a), "部" + code(a)))
            return false;
        for (int b = 1; b <= 4; ++b) {
            const LONG mid = id++;
            if (!set.AddDept(mid, code(a) + code(b), "科" + code(a) + code(b), top))
                return false;
            for (int c = 1; c <= 5; ++c) {
                const LONG leaf = 1000 + static_cast<LONG>(leaves.size());
                if (!set.AddDept(leaf, code(a) + code(b) + code(c), "组" + code(a) + code(b) + code(c), mid))
                    return false;
                leaves.push_back(leaf);
            }
        }
    }
    if (!Unscoped(db, "DELETE FROM " + set.DataTable()) || !Unscoped(db, "DELETE FROM GzPerson"))
        return false;
    db.GzBeginTrans("fill");
    std::string rows, persons;
    for (int p = 1; p <= staff; ++p) {
        const std::string pid = std::to_string(p);
        // Person 1 goes to leaf 1001 and person 100 to leaf 1000. 10,000 staff put 100 in each
        // leaf; fewer than 100 staff leave some leaves empty.
        const std::string dept = std::to_string(leaves[static_cast<std::size_t>(p) % leaves.size()]);
        // Every 50th month row is stopped. As 50 divides the 100 leaves, these rows all fall in
        // leaves 1000 and 1050, which have no row with bStop = 0, so 10,000 staff give the plain
        // query 98 groups. The six closing zeros fill F_1, F_2, F_3, F_10, F_11 and F_12.
        std::string v = "1, " + pid + ", " + std::to_string(kMonth) + ", " + pid + ", " + dept + ", 1, '', " +
                        (p % 50 == 0 ? "1" : "0") + ", 1, 1, 0, 0, 0, 0, 0, 0";
        // Person 1 gets 57.11 in F_15. The whole part stays within 50 to 449 and the fraction
        // within 10 to 99, so it always has two digits.
        for (int i = 0; i < kItems; ++i)
            v += ", " + std::to_string(50 + (p * 7 + i * 13) % 400) + "." + std::to_string(10 + (p + i) % 90);
        rows += (rows.empty() ? "(" : ", (") + v + ")";
        persons += (persons.empty() ? "(1, " : ", (1, ") + pid + ", " + pid + ", 'P" + pid + "', '人" + pid + "', " +
                   dept + ", '', 1, 1, 0, 1)";
        // Testing for the last person as well writes the remainder when staff is no multiple of
        // 200: 450 staff give batches of 200, 200 and 50.
        if (p % 200 == 0 || p == staff) {
            if (!Unscoped(db, "INSERT INTO " + set.DataTable() +
                                  " (lAccountId, lId, iMonth, lPersonId, lDeptId, lTypeId, sAccounts, bStop, bTax, "
                                  "bCountry, F_1, F_2, F_3, F_10, F_11, F_12" +
                                  Items(", ") + ") VALUES " + rows) ||
                !Unscoped(db, "INSERT INTO GzPerson (lAccountId, lId, lPersonId, sPersonId, sPersonName, lDeptId, "
                              "sAccounts, bTax, bCountry, bStop, lTypeId) VALUES " +
                                  persons))
                return false;
            rows.clear();
            persons.clear();
        }
    }
    // Fresh statistics, as a server has them for tables in use.
    return db.GzCommitTrans("fill") == 0 && Unscoped(db, "ANALYZE");
}

// The plain statement timed on the same connection, without the scoping.
double Plain(CMqGzDB& db, const std::string& sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const auto t0 = Clock::now();
    // The account is set again before the error check, so both ways out leave the connection
    // scoped. The time covers fetching the rows but not releasing them; a failure gives -1, which
    // Run prints with a ratio of 0.
    db.ClearAccount();
    const int rc = db.GzGetData(sql.c_str(), cells, cols, rows);
    db.SetAccount(payrolltest::kWageSet);
    const double ms = Ms(t0);
    if (rc != 0)
        return -1;
    db.GzReleaseBuffer(cells, cols, rows);
    return ms;
}

void Run(localsql::EngineKind engine, const char* label, int staff)
{
    payrolltest::CPayrollSet set;
    std::string error;
    if (!set.Create(engine, error)) {
        std::printf("%-24s the wage set could not be made: %s\n", label, error.c_str());
        return;
    }
    // The report cases take the data table, wage set and month from these globals, so they must be
    // bound before anything is timed.
    g_pGzDB = &set.Db();
    std::snprintf(g_lpszSetDBId, sizeof g_lpszSetDBId, "%s", set.SetDbId().c_str());
    std::snprintf(g_lpszDataDBId, sizeof g_lpszDataDBId, "%s", set.YearDbId().c_str());
    g_lWageSetId = payrolltest::kWageSet;
    g_lErpAccountId = 1;
    g_strDataTable = set.DataTable().c_str();
    g_nYear = 2003;
    g_nMonth = kMonth;
    set.Db().SelectDB(set.YearDbId().c_str());
    if (!Fill(set, staff)) {
        std::printf("%-24s the staff could not be written\n", label);
        return;
    }
    FreeCurrentWageSet();
    const double plain = Plain(set.Db(), gzbench::DeptSummaryPlain());
    long rows = 0;
    const double report = gzbench::DeptSummaryBuild(rows);
    const double figures = gzbench::DeptSummaryQuery();
    // 5 + 20 + 100 departments make 125 rows, and the check expects one more. A window that could
    // not be created reports -1 rows and is flagged too.
    std::printf("%-24s plain GROUP BY %9.1f ms   department summary (%ld rows) %9.1f ms  ratio %6.2f%s  (target at "
                "most 3; its figures alone %.1f ms, ratio %.2f)\n",
                label, plain, rows, report, plain > 0 ? report / plain : 0.0, rows == 126 ? "" : "  WRONG ROW COUNT",
                figures, plain > 0 ? figures / plain : 0.0);
    FreeCurrentWageSet();
    // The set is a local of this function, so the global pointer to its database must not outlive
    // it.
    g_pGzDB = nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    int staff = 10000;
    if (argc == 3 && std::string(argv[1]) == "--staff")
        staff = std::atoi(argv[2]);
    else if (argc != 1) {
        std::printf("usage: PayrollReportBench [--staff N]\n");
        return 2;
    }
    const std::string root = dbtest::TempFolder("payrollreport");
    // The closing 0 keeps a value the caller has already set. These lines come before
    // InitApplication because Qt picks its platform plugin when the application object is made.
    setenv("CORVENDA_REGISTRY", (root + "/registry").c_str(), 0);
    setenv("CORVENDA_HOME", (root + "/home").c_str(), 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    mx::ui::InitApplication();
    std::printf("The department wage summary of %d staff, 20 items, levels 1 to 3, against one plain GROUP BY\n", staff);
    Run(localsql::EngineKind::Sqlite, "SQLite, in process", staff);
    if (dbtest::PgConnInfo())
        Run(localsql::EngineKind::Postgres, "PostgreSQL, in process", staff);
    else
        std::printf("PostgreSQL skipped: CORVENDA_TEST_PG is not set\n");
    return 0;
}
