// Prints what the base-data cache costs: loading the accounts of a book of
// 3,000 accounts into CGetData's copies (typed records through the finance
// layer, one copy per row) against a plain query of the same rows through
// the same connection, in the same run, on SQLite and, when a test server
// is given, on PostgreSQL. The ratio is the figure. Never fails on time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BaseTestSupport.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kAccounts = 3000;
constexpr int kRounds = 20;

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
