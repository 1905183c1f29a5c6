// What the payroll benchmarks share: the clock, the unscoped statements
// that fill the wage set, the batched inserts, the wage set opened as the
// payroll program opens it, the "--staff N" argument, the program's start
// and the engines each figure runs on.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "DbTestSupport.h"
#include "GzGlobals.h"
#include "GzRights.h"
#include "PayrollTestSupport.h"
#include "UiApp.h"

namespace gzbench {

using Clock = std::chrono::steady_clock;
inline double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The leading columns of every data row the benchmarks write.
inline constexpr const char* kDataColumns = "lAccountId, lId, iMonth, lPersonId, lDeptId, lTypeId, sAccounts, bStop, "
                                            "bTax, bCountry, F_1, F_2, F_3, F_10, F_11, F_12";

inline std::string F(int id) { return "F_" + std::to_string(id); }

// ", F_first, ..., F_first+n-1": the item columns after kDataColumns.
inline std::string Fields(int first, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += ", " + F(first + i);
    return s;
}

// One statement with the wage-set scoping off (it names the wage set
// itself); a failure is printed.
inline bool Unscoped(CMqGzDB& db, const std::string& sql)
{
    db.ClearAccount();
    const int rc = db.GzExecuteSQL(sql.c_str());
    db.SetAccount(payrolltest::kWageSet);
    if (rc != 0)
        std::printf("  failed: %.200s\n", sql.c_str());
    return rc == 0;
}

// A multi-row INSERT built up a row at a time and written every `each`
// rows and at Flush().
class CBatch
{
public:
    CBatch(CMqGzDB& db, std::string head, int each) : m_db(db), m_head(std::move(head)), m_each(each) {}
    // Adds "(values)"; false when a full batch could not be written.
    bool Add(const std::string& values)
    {
        m_rows += (m_rows.empty() ? "(" : ", (") + values + ")";
        return ++m_count % m_each != 0 || Flush();
    }
    bool Flush()
    {
        if (m_rows.empty())
            return true;
        const bool ok = Unscoped(m_db, m_head + " VALUES " + m_rows);
        m_rows.clear();
        return ok;
    }

private:
    CMqGzDB& m_db;
    std::string m_head, m_rows;
    int m_each, m_count = 0;
};

// Makes the wage set on the engine (behind the gateway child of `folder`
// and `port` when given) and opens it as the payroll program does: the
// globals bound, the year database selected. The failure is printed after
// the label, `width` wide.
inline bool Open(payrolltest::CPayrollSet& set, localsql::EngineKind engine, const char* label, int width,
                 const std::string& folder = {}, int port = 0)
{
    std::string error;
    if (!set.Create(engine, error, folder, port)) {
        std::printf("%-*s the wage set could not be made: %s\n", width, label, error.c_str());
        return false;
    }
    g_pGzDB = &set.Db();
    std::snprintf(g_lpszSetDBId, sizeof g_lpszSetDBId, "%s", set.SetDbId().c_str());
    std::snprintf(g_lpszDataDBId, sizeof g_lpszDataDBId, "%s", set.YearDbId().c_str());
    g_lWageSetId = payrolltest::kWageSet;
    g_lErpAccountId = 1;
    g_strDataTable = set.DataTable().c_str();
    set.Db().SelectDB(set.YearDbId().c_str());
    return true;
}

// Closes what Open opened.
inline void Close()
{
    FreeCurrentWageSet();
    g_pGzDB = nullptr;
}

// The staff of "--staff N" (10,000 without it); -1 after the usage is
// printed.
inline int Staff(int argc, char** argv, const char* program)
{
    if (argc == 1)
        return 10000;
    if (argc == 3 && std::string(argv[1]) == "--staff")
        return std::atoi(argv[2]);
    std::printf("usage: %s [--staff N]\n", program);
    return -1;
}

// The registry and home in a folder of their own, offscreen unless told
// otherwise, the application started.
inline void Start(const char* tag)
{
    const std::string root = dbtest::TempFolder(tag);
    setenv("CORVENDA_REGISTRY", (root + "/registry").c_str(), 0);
    setenv("CORVENDA_HOME", (root + "/home").c_str(), 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    mx::ui::InitApplication();
}

// Runs the figure on SQLite in process, then on PostgreSQL in process when
// the test server is set.
inline void OnEngines(const std::function<void(localsql::EngineKind, const char* label)>& run)
{
    run(localsql::EngineKind::Sqlite, "SQLite, in process");
    if (dbtest::PgConnInfo())
        run(localsql::EngineKind::Postgres, "PostgreSQL, in process");
    else
        std::printf("PostgreSQL skipped: CORVENDA_TEST_PG is not set\n");
}

}  // namespace gzbench
