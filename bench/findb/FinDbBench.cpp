// Prints what the finance layer costs per voucher line: typed RegSub inserts
// per second through the record family (ids from the counter row, one
// transaction per insert or all in one), with the gateway in this process
// and over HTTP to RelayServer on loopback, against raw SQLite inserts of
// the same rows, in the same run; with the requests each typed insert sends.
// The ratio to raw SQLite is the figure. Never fails on time.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "DbTestSupport.h"
#include "LocalSql.h"
#include "MqCwRecords.h"
#include "MqCwSchemaDDL.h"
#include "MqCwTableAccess.h"
#include "SQLDB.h"

namespace {

using Clock = std::chrono::steady_clock;

_RegSubInfo Line(int i)
{
    _RegSubInfo r{};
    r.lTieId = i;
    r.nRow = 1;
    r.lCodeId = 100 + i % 50;
    r.bDirect = i % 2;
    r.mMoney.int64 = 1234567 + i;
    std::snprintf(r.sDigest, sizeof r.sDigest, "收到货款 %d", i);
    r.dtDate = 37711.0 + i % 28;
    r.dAmount = 1.5;
    return r;
}

bool MakeBook(const std::string& folder, const std::string& name)
{
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder + "/" + name + ".db");
    localsql::CSQLDB db;
    return db.Open(name.c_str(), "", "", ("ODBC_PATH=" + folder + ";ODBC_EXT=.db;ODBC_CREATE=1").c_str()) == 0 &&
           mqcw::CreateFinTables(db) == 0;
}

// Inserts per second of n typed lines; oneTransaction wraps them all.
// requests: what the inserts sent, per insert.
template <class DB>
double Typed(DB& db, int n, bool oneTransaction, double& requests)
{
    mqcw::TTableConn<DB> conn(db);
    mqcw::CTableStore store;
    const auto t0 = Clock::now();
    if (oneTransaction)
        db.BeginTrans("bench");
    auto sentSoFar = [&db]() -> long long {
        if constexpr (requires { db.GetRequestCount(); })
            return db.GetRequestCount();
        return 0;
    };
    const long long sent = sentSoFar();
    for (int i = 0; i < n; ++i) {
        _RegSubInfo r = Line(i);
        LONG id = 0;
        if (store.AddNew(&conn, MQCW_TBL_RegSub, &r, id) != 0) {
            std::fprintf(stderr, "insert failed: %s\n", db.GetErrorInfo());
            return 0;
        }
    }
    requests = static_cast<double>(sentSoFar() - sent) / n;
    if (oneTransaction)
        db.CommitTrans("bench");
    return n / std::chrono::duration<double>(Clock::now() - t0).count();
}

// The same rows inserted with a prepared statement on the SQLite file.
double Raw(const std::string& file, int n, bool oneTransaction)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        return 0;
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, bDirect, mMoney, sDigest, dtDate, dAmount) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    const auto t0 = Clock::now();
    if (oneTransaction)
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < n; ++i) {
        const _RegSubInfo r = Line(i);
        sqlite3_bind_int(st, 1, 1000000 + i);
        sqlite3_bind_int(st, 2, r.lTieId);
        sqlite3_bind_int(st, 3, r.nRow);
        sqlite3_bind_int(st, 4, r.lCodeId);
        sqlite3_bind_int(st, 5, r.bDirect);
        sqlite3_bind_double(st, 6, static_cast<double>(r.mMoney.int64) / 10000.0);
        sqlite3_bind_text(st, 7, r.sDigest, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 8, "2003-03-31 00:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 9, r.dAmount);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    if (oneTransaction)
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double rate = n / std::chrono::duration<double>(Clock::now() - t0).count();
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rate;
}

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    // The books lie in the gateway's own folder, where HTTP clients may open them.
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "findb-bench");
    const int port = relay.Start() ? relay.Port() : 0;
    const std::string folder = relay.DatabaseFolder();
    const std::string options = "ODBC_PATH=" + folder + ";ODBC_EXT=.db";

    std::printf("RegSub lines: %d per run (argument: lines per run)\n", n);
    std::printf("%-34s %14s %14s\n", "road", "1 transaction", "single");
    double rawFigures[2] = {0, 0};
    for (int single = 0; single < 2; ++single) {
        MakeBook(folder, "raw");
        rawFigures[single] = Raw(folder + "/raw.db", n, single == 0);
    }
    std::printf("%-34s %12.0f/s %12.0f/s\n", "raw SQLite", rawFigures[0], rawFigures[1]);
    {
        // The record family on the engine class itself, as server-side code runs it.
        double figures[2] = {0, 0}, requests[2] = {0, 0};
        for (int single = 0; single < 2; ++single) {
            MakeBook(folder, "typed");
            localsql::CSQLDB db;
            if (db.Open("typed", "", "", options.c_str()) == 0)
                figures[single] = Typed(db, n, single == 0, requests[single]);
        }
        std::printf("%-34s %12.0f/s %12.0f/s   (raw / typed: %.1f, %.1f)\n", "typed, LocalSql CSQLDB", figures[0],
                    figures[1], figures[0] > 0 ? rawFigures[0] / figures[0] : 0.0,
                    figures[1] > 0 ? rawFigures[1] / figures[1] : 0.0);
    }
    for (int http = 0; http < 2; ++http) {
        if (http && port <= 0) {
            std::printf("%-34s %14s\n", "typed, HTTP to RelayServer", "(no relay)");
            continue;
        }
        double figures[2] = {0, 0}, requests[2] = {0, 0};
        for (int single = 0; single < 2; ++single) {
            MakeBook(folder, "typed");
            CSQLDB db;
            if (http)
                db.SetUrl(relay.Url().c_str());
            if (db.Open("typed", "", "", options.c_str()) != 0) {
                std::fprintf(stderr, "open failed: %s\n", db.GetErrorInfo());
                continue;
            }
            figures[single] = Typed(db, n, single == 0, requests[single]);
        }
        std::printf("%-34s %12.0f/s %12.0f/s   (raw / typed: %.1f, %.1f; requests per insert: %.1f, %.1f)\n",
                    http ? "typed, HTTP to RelayServer" : "typed, gateway in-process", figures[0], figures[1],
                    figures[0] > 0 ? rawFigures[0] / figures[0] : 0.0,
                    figures[1] > 0 ? rawFigures[1] / figures[1] : 0.0, requests[0], requests[1]);
    }
    relay.Stop();
    std::filesystem::remove_all(relay.Home());
    return 0;
}
