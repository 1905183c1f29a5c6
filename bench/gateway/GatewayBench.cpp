// Prints how much the gateway adds to a small query: round trips per second
// directly on SQLite, on the local engine class, through RemoteSql with the
// relay in-process and over HTTP to RelayServer on loopback, with the bytes
// each query puts on the wire. Figures only; nothing here fails on time.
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
#include "SQLDB.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kQuery = "SELECT sName, mMoney FROM Code WHERE lId = 42";

template <class F>
double PerSecond(int n, F&& once)
{
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i)
        once();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    return n / s;
}

int RemoteRound(CSQLDB& db)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const int r = db.GetData(kQuery, cells, cols, rows);
    db.ReleaseBuffer(cells, cols, rows);
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 5000;
    char tmpl[] = "/tmp/gwbench-XXXXXX";
    const std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
    setenv("CORVENDA_HOME", dir.c_str(), 1);
    setenv("CORVENDA_REGISTRY", (dir + "/registry").c_str(), 1);
    // The database lies in the gateway's own folder, where HTTP clients may open it.
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "gwbench");
    const bool started = relay.Start();
    const std::string folder = relay.DatabaseFolder();
    std::filesystem::create_directories(folder);
    const std::string opts = "ODBC_PATH=" + folder + ";ODBC_EXT=.db;ODBC_CREATE=1";

    {
        localsql::CSQLDB setup;
        if (setup.Open("bench", "", "", opts.c_str()) != 0) {
            std::fprintf(stderr, "cannot create the database: %s\n", setup.GetErrorInfo());
            return 1;
        }
        setup.ExecuteSQL("CREATE TABLE Code (lId INTEGER PRIMARY KEY, sName VARCHAR(40), mMoney DOUBLE PRECISION)");
        setup.BeginTrans("fill");
        for (int i = 1; i <= 1000; ++i) {
            char sql[160];
            std::snprintf(sql, sizeof sql, "INSERT INTO Code (lId, sName, mMoney) VALUES (%d, 'name %d', %d.5)", i, i, i);
            setup.ExecuteSQL(sql);
        }
        setup.CommitTrans("fill");
    }

    sqlite3* raw = nullptr;
    sqlite3_open((folder + "/bench.db").c_str(), &raw);
    const double direct = PerSecond(n, [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, kQuery, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            (void)sqlite3_column_text(st, 0);
        sqlite3_finalize(st);
    });
    sqlite3_close(raw);

    localsql::CSQLDB local;
    local.Open("bench", "", "", opts.c_str());
    const double engine = PerSecond(n, [&] {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        local.GetData(kQuery, cells, cols, rows);
        local.ReleaseBuffer(cells, cols, rows);
    });

    CSQLDB inproc;
    inproc.Open("bench", "", "", opts.c_str());
    RemoteRound(inproc);
    const double inProcess = PerSecond(n, [&] { RemoteRound(inproc); });
    int reqBytes = 0, replyBytes = 0;
    inproc.GetWireBytes(reqBytes, replyBytes);

    double http = 0;
    if (started) {
        CSQLDB remote;
        remote.SetUrl(relay.Url().c_str());
        if (remote.Open("bench", "", "", opts.c_str()) == 0) {
            RemoteRound(remote);
            http = PerSecond(n / 5 > 0 ? n / 5 : 1, [&] { RemoteRound(remote); });
        }
    }
    relay.Stop();

    std::printf("small query \"%s\", %d rounds\n", kQuery, n);
    std::printf("  SQLite directly          %10.0f queries/s\n", direct);
    std::printf("  LocalSql CSQLDB          %10.0f queries/s  (%.2fx of direct)\n", engine, direct / engine);
    std::printf("  RemoteSql in-process     %10.0f queries/s  (%.2fx of direct)\n", inProcess, direct / inProcess);
    std::printf("  RemoteSql HTTP loopback  %10.0f queries/s  (%.2fx of direct)\n", http,
                http > 0 ? direct / http : 0.0);
    std::printf("  bytes on the wire per query: request %d, reply %d (compressed)\n", reqBytes, replyBytes);
    std::filesystem::remove_all(relay.Home());
    std::filesystem::remove_all(dir);
    return 0;
}
