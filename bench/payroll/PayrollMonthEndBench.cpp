// The month end (GzRunMonthEnd) of 10,000 staff with 40 amount items beside
// the same copy as plain INSERT ... SELECT statements over the same rows on
// the same connection in the same run; the ratio is the figure (target at
// most 5 on SQLite in process). SQLite in process; PostgreSQL in process
// when CORVENDA_TEST_PG is set.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DbTestSupport.h"
#include "GzGlobals.h"
#include "GzMonthEnd.h"
#include "GzRights.h"
#include "PayrollTestSupport.h"
#include "UiApp.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

constexpr int kItems = 40, kFirst = 15;

bool Unscoped(CMqGzDB& db, const std::string& sql)
{
    db.ClearAccount();
    const int rc = db.GzExecuteSQL(sql.c_str());
    db.SetAccount(payrolltest::kWageSet);
    if (rc != 0)
        std::printf("  failed: %.200s\n", sql.c_str());
    return rc == 0;
}

std::string Items(const char* lead)
{
    std::string s;
    for (int i = 0; i < kItems; ++i)
        s += lead + std::string("F_") + std::to_string(kFirst + i);
    return s;
}

// The staff's rows of April only (month end April into May), in batches.
bool Fill(payrolltest::CPayrollSet& set, int staff)
{
    CMqGzDB& db = set.Db();
    for (int i = 0; i < kItems; ++i)
        if (!set.AddItem(kFirst + i, "项" + std::to_string(i + 1), 8))
            return false;
    if (!Unscoped(db, "DELETE FROM " + set.DataTable()) || !Unscoped(db, "DELETE FROM GzPsnAssMsg"))
        return false;
    db.GzBeginTrans("fill");
    std::string rows, messages;
    for (int p = 1; p <= staff; ++p) {
        const std::string id = std::to_string(p);
        std::string v = "1, " + id + ", 4, " + id + ", 1, 1, '62220" + id + "', 0, 1, 1, 0, 0.3, 0.45, 0, 0, 0";
        for (int i = 0; i < kItems; ++i)
            v += ", " + std::to_string(50 + (p * 7 + i * 13) % 400) + "." + std::to_string(10 + (p + i) % 90);
        rows += (rows.empty() ? "(" : ", (") + v + ")";
        messages += (messages.empty() ? "(1, " : ", (1, ") + id + ", 4, " + id + ")";
        if (p % 200 == 0 || p == staff) {
            if (!Unscoped(db, "INSERT INTO " + set.DataTable() +
                                  " (lAccountId, lId, iMonth, lPersonId, lDeptId, lTypeId, sAccounts, bStop, bTax, "
                                  "bCountry, F_1, F_2, F_3, F_10, F_11, F_12" +
                                  Items(", ") + ") VALUES " + rows) ||
                !Unscoped(db, "INSERT INTO GzPsnAssMsg (lAccountId, lId, iMonth, lPersonId) VALUES " + messages))
                return false;
            rows.clear();
            messages.clear();
        }
    }
    return db.GzCommitTrans("fill") == 0;
}

// The same copy (April into June) as plain statements, in one transaction.
double PlainSql(payrolltest::CPayrollSet& set)
{
    CMqGzDB& db = set.Db();
    const std::string t = set.DataTable(), from = " WHERE lAccountId = 1 AND iMonth = 4";
    const std::string statements[] = {
        "INSERT INTO " + t +
            " (lAccountId, lId, iMonth, lPersonId, lDeptId, lTypeId, sAccounts, bStop, bTax, bCountry, F_1, F_2, "
            "F_3, F_10, F_11, F_12" +
            Items(", ") + ") SELECT lAccountId, lId + 100000, 6, lPersonId, lDeptId, lTypeId, sAccounts, bStop, "
                          "bTax, bCountry, F_1, F_3, 0, F_10, F_11, F_12" +
            Items(", ") + " FROM " + t + from,
        "INSERT INTO GzPsnAssMsg (lAccountId, lId, iMonth, lPersonId) SELECT lAccountId, lId + 100000, 6, lPersonId "
        "FROM GzPsnAssMsg" +
            from,
        "INSERT INTO GzFtSum (lAccountId, lId, iGZSumGrd, iPlusMinus, lGZItemId, iMonth) SELECT lAccountId, lId + "
        "100000, iGZSumGrd, iPlusMinus, lGZItemId, 6 FROM GzFtSum" +
            from,
    };
    const auto t0 = Clock::now();
    db.GzBeginTrans("plain");
    for (const std::string& s : statements)
        if (!Unscoped(db, s))
            return -1;
    db.GzCommitTrans("plain");
    return Ms(t0);
}

void Run(localsql::EngineKind engine, const char* label, int staff)
{
    payrolltest::CPayrollSet set;
    std::string error;
    if (!set.Create(engine, error)) {
        std::printf("%-24s the wage set could not be made: %s\n", label, error.c_str());
        return;
    }
    g_pGzDB = &set.Db();
    std::snprintf(g_lpszSetDBId, sizeof g_lpszSetDBId, "%s", set.SetDbId().c_str());
    std::snprintf(g_lpszDataDBId, sizeof g_lpszDataDBId, "%s", set.YearDbId().c_str());
    g_lWageSetId = payrolltest::kWageSet;
    g_lErpAccountId = 1;
    g_strDataTable = set.DataTable().c_str();
    set.Set().Settings().Exec("UPDATE GzAccount SET bKoul = 1, lKouVal = 1 WHERE lAccountId = 1");
    set.Db().SelectDB(set.YearDbId().c_str());
    if (!Fill(set, staff)) {
        std::printf("%-24s the staff could not be written\n", label);
        return;
    }
    const double plain = PlainSql(set);
    CString why;
    const auto t0 = Clock::now();
    const BOOL ok = GzRunMonthEnd(2003, 4, {kFirst, kFirst + 1}, why);
    const double end = Ms(t0);
    std::printf("%-24s plain INSERT ... SELECT %9.1f ms   GzRunMonthEnd %9.1f ms  ratio %6.2f%s  (target at most 5 "
                "on SQLite in process)\n",
                label, plain, end, plain > 0 ? end / plain : 0.0, ok ? "" : "  FAILED");
    if (!ok)
        std::printf("  %s\n", why.GetString());
    FreeCurrentWageSet();
    g_pGzDB = nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    int staff = 10000;
    if (argc == 3 && std::string(argv[1]) == "--staff")
        staff = std::atoi(argv[2]);
    else if (argc != 1) {
        std::printf("usage: PayrollMonthEndBench [--staff N]\n");
        return 2;
    }
    const std::string root = dbtest::TempFolder("payrollmonthend");
    setenv("CORVENDA_REGISTRY", (root + "/registry").c_str(), 0);
    setenv("CORVENDA_HOME", (root + "/home").c_str(), 0);
    mx::ui::InitApplication();
    std::printf("GzRunMonthEnd over %d staff and 40 items against plain INSERT ... SELECT of the same rows\n", staff);
    Run(localsql::EngineKind::Sqlite, "SQLite, in process", staff);
    if (dbtest::PgConnInfo())
        Run(localsql::EngineKind::Postgres, "PostgreSQL, in process", staff);
    else
        std::printf("PostgreSQL skipped: CORVENDA_TEST_PG is not set\n");
    return 0;
}
