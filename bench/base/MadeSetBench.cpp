// Prints what a test case's account set costs: a set made afresh (schema,
// rows, hashed passwords) against a copy of the set made once per build, in
// the same run, on SQLite and, when a test server is given, on PostgreSQL.
// The ratio is the figure. Never fails on time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BaseTestSupport.h"
#include "SqlTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;

double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The mean time of a Create over kRounds sets; negative when one failed.
double MeanCreate(localsql::EngineKind engine)
{
    double total = 0;
    for (int i = 0; i < kRounds; ++i) {
        const std::string folder = dbtest::TempFolder("madeset");
        basetest::CAccountSet set;
        const auto t0 = Clock::now();
        if (!set.Create(engine, folder))
            return -1;
        total += Ms(t0);
    }
    return total / kRounds;
}

void Run(localsql::EngineKind engine, const char* name, const std::string& fixtures)
{
    unsetenv("MX_FIXTURE_DIR");
    const double fresh = MeanCreate(engine);
    setenv("MX_FIXTURE_DIR", fixtures.c_str(), 1);
    MeanCreate(engine);  // makes the kept set once
    const double copied = MeanCreate(engine);
    if (fresh < 0 || copied < 0) {
        std::printf("%-9s the set could not be made\n", name);
        return;
    }
    std::printf("%-9s made afresh %8.1f ms   copied %7.1f ms   ratio %5.1f\n", name, fresh, copied,
                copied > 0 ? fresh / copied : 0.0);
}

}  // namespace

int main()
{
    basetest::UseOwnSettings("madesetbench");  // never the machine's settings and data folder
    const std::string fixtures = dbtest::TempFolder("madeset-fixtures");
    std::printf("account set of a case, mean of %d (made afresh against a copy of the kept set)\n", kRounds);
    Run(localsql::EngineKind::Sqlite, "SQLite", fixtures);
    if (dbtest::PgConnInfo())
        Run(localsql::EngineKind::Postgres, "Postgres", fixtures);
    else
        std::printf("Postgres  skipped: CORVENDA_TEST_PG is not set\n");
    return 0;
}
