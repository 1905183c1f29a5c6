// Prints what the base-data cache costs: loading the accounts of a book of
// 3,000 accounts into CGetData's copies (typed records through the finance
// layer, one copy per row) against a plain query of the same rows through
// the same connection; then the names of 10,000 rows of a window, each
// naming one of 10,000 units by id, looked up as a fill looks them up
// (CGetData::GetUnitName) inside a fill's directory rows (CDirectoryRows)
// and without, against a plain query of the units. In the same run, on
// SQLite and, when a test server is given, on PostgreSQL. The ratios are
// the figures. Never fails on time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "DirectoryRows.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kAccounts = 3000;
constexpr int kRounds = 20;
constexpr int kUnits = 10000;

template <class F>
double MsPerRound(F body)
{
    body();  // warm
    const auto t0 = Clock::now();
    for (int i = 0; i < kRounds; ++i)
        body();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kRounds;
}

bool Run(localsql::EngineKind engine, const char* name)
{
    basetest::CAccountSet set;
    if (!set.Create(engine, basetest::CAccountSet::GatewayFolder()) || !set.GrowChart(kAccounts)) {
        std::printf("%s: the book could not be made\n", name);
        return false;
    }
    basetest::CLogIn how;
    how.loadCache = false;
    std::string error;
    if (!set.LogIn(how, error)) {
        std::printf("%s: %s\n", name, error.c_str());
        return false;
    }
    int loaded = 0, queried = 0;
    const double cache = MsPerRound([&] {
        CGetData::LoadCODEINFOMemoryMapTable(g_lpszMqZwDBName);
        loaded = CGetData::m_cpaCodeInfoTable.GetSize();
    });
    const double plain = MsPerRound([&] {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        g_pDB->QRYGetData("SELECT * FROM Code WHERE lId > 0 ORDER BY sCode", cells, cols, rows);
        queried = rows;
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
    });
    std::printf("%-9s accounts %d/%d  cache load %8.2f ms  plain query %8.2f ms  ratio %.2f\n", name, loaded,
                queried, cache, plain, plain > 0 ? cache / plain : 0.0);

    // 10,000 units, and 10,000 rows naming them in a scattered order.
    for (int from = 1; from <= kUnits; from += 1000) {
        std::string sql = "INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName) VALUES ";
        for (int i = from; i < from + 1000 && i <= kUnits; ++i)
            sql += (i > from ? ", (" : "(") + std::to_string(1000 + i) + ", 1, " + std::to_string(1000 + i) + ", 'U" +
                   std::to_string(i) + "', '单位" + std::to_string(i) + "')";
        if (set.Year().ExecuteSQL(sql.c_str()) != 0) {
            std::printf("%s: the units could not be made\n", name);
            return false;
        }
    }
    std::vector<LONG> rows;
    for (int i = 0; i < kUnits; ++i)
        rows.push_back(1001 + static_cast<LONG>((static_cast<long long>(i) * 7919) % kUnits));
    size_t named = 0;
    const auto fill = [&] {
        named = 0;
        CString text;
        for (LONG id : rows)
            named += CGetData::GetUnitName(g_lpszMqZwDBName, id, text) ? 1 : 0;
    };
    const auto best = [](int n, const auto& body) {
        double ms = 1e300;
        for (int i = 0; i < n; ++i) {
            const auto t0 = Clock::now();
            body();
            ms = std::min(ms, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        return ms;
    };
    const double kept = best(5, [&] {
        const CDirectoryRows directories;
        fill();
    });
    const size_t keptNamed = named;
    const double each = best(1, fill);
    const double units = best(5, [&] {
        char** cells = nullptr;
        int cols = 0, n = 0;
        g_pDB->QRYGetData("SELECT * FROM Enter", cells, cols, n);
        g_pDB->QRYReleaseBuffer(cells, cols, n);
    });
    std::printf("%-9s names of %d rows (%zu/%zu named)  in a fill's directory rows %8.2f ms  a query each %9.2f ms"
                "  plain query of the units %7.2f ms  ratios %.2f / %.2f\n",
                name, kUnits, keptNamed, named, kept, each, units, units > 0 ? kept / units : 0.0,
                units > 0 ? each / units : 0.0);
    return true;
}

}  // namespace

int main()
{
    // Settings and data of this run only, never the machine's.
    const std::string root = dbtest::TempFolder("cachebench");
    setenv("CORVENDA_REGISTRY", (root + "/registry").c_str(), 0);
    setenv("CORVENDA_HOME", (root + "/home").c_str(), 0);
    std::printf("CGetData::LoadCODEINFOMemoryMapTable against SELECT of the same rows, %d rounds\n", kRounds);
    Run(localsql::EngineKind::Sqlite, "SQLite");
    if (dbtest::PgConnInfo())
        Run(localsql::EngineKind::Postgres, "Postgres");
    else
        std::printf("Postgres  skipped: CORVENDA_TEST_PG is not set\n");
    return 0;
}
