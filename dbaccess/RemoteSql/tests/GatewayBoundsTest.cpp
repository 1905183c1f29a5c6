// Guards the gateway against one client's statement or transaction taking
// what the others need: a statement that runs without end, a value that takes
// the gateway's memory, a transaction begun and abandoned that keeps every
// other writer out; each is ended with an error the client is shown, and the
// gateway goes on serving.
#include "DbTestSupport.h"
#include "SQLDB.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int GiveUpConnect(CSQLDB*, int attempt) { return attempt < 200 ? (usleep(20000), 1) : 0; }
int NoReopen(CSQLDB*, int, int, int) { return 0; }

std::string Cell(CSQLDB& c, const char* sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (c.GetData(sql, cells, cols, rows) != 0)
        return std::string("error: ") + (c.GetErrorInfo() ? c.GetErrorInfo() : "");
    const std::string v = rows < 1 || !cells ? "-" : cells[0] ? cells[0]
                                                              : "NULL";
    c.ReleaseBuffer(cells, cols, rows);
    return v;
}

class GatewayBounds : public ::testing::TestWithParam<dbtest::RelayEngine>
{
protected:
    bool Postgres() const { return GetParam() == dbtest::RelayEngine::Postgres; }

    void SetUp() override
    {
        if (Postgres())
            DBTEST_NEED_POSTGRES();
        relay = std::make_unique<dbtest::CTestRelay>(GetParam(), "bounds");
        relay->Set("MaxStatementSeconds", "2");
        relay->Set("LockTimeoutSeconds", "1");
        relay->Set("LockHolderSeconds", "3");
        relay->Set("MaxValueBytes", "1000000");
        ASSERT_TRUE(relay->Start()) << "RelayServer did not start";
        db = dbtest::UniqueName("bounds");
        ASSERT_TRUE(Connect(owner, "ODBC_CREATE=1"));
        ASSERT_EQ(owner.ExecuteSQL("CREATE TABLE Acc (lId INTEGER, sName VARCHAR(20))"), 0) << owner.GetErrorInfo();
        ASSERT_EQ(owner.ExecuteSQL("INSERT INTO Acc (lId, sName) VALUES (1, 'before')"), 0);
    }
    void TearDown() override
    {
        relay.reset();
        if (Postgres() && !db.empty())
            dbtest::DropPostgresDatabase(db);
    }

    bool Connect(CSQLDB& c, const char* options = "")
    {
        c.SetUrl(relay->Url().c_str());
        c.SetRetryConnectFunc(reinterpret_cast<void*>(GiveUpConnect));
        return c.Open(db.c_str(), "", "", options) == 0;
    }

    void StillServed(CSQLDB& c)
    {
        EXPECT_EQ(kill(relay->Pid(), 0), 0) << "the gateway is gone";
        EXPECT_EQ(Cell(c, "SELECT sName FROM Acc WHERE lId = 1"), "before");
    }

    std::unique_ptr<dbtest::CTestRelay> relay;
    std::string db;
    CSQLDB owner;
};

// A statement that would run for ever is stopped at the gateway's bound,
// as an error of that statement; the same session goes on.
TEST_P(GatewayBounds, AStatementWithoutEndIsStoppedWithAClearError)
{
    const char* const endless[] = {
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT COUNT(*) FROM r",
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT MAX(n) FROM r, Acc",
    };
    for (const char* sql : endless) {
        SCOPED_TRACE(sql);
        const std::string got = Cell(owner, sql);
        EXPECT_EQ(got.rfind("error: ", 0), 0u) << got;
        EXPECT_NE(got.find(Postgres() ? "statement timeout" : "MaxStatementSeconds"), std::string::npos) << got;
        StillServed(owner);
    }
    EXPECT_LT(owner.ExecuteSQL(endless[0]), 0);
    StillServed(owner);
}

// A result value larger than MaxValueBytes is refused with a clear error on
// both engines (on PostgreSQL the server makes it, the gateway refuses to
// take it on); a smaller one, and the value's length, are answered.
TEST_P(GatewayBounds, AResultValueLargerThanTheBoundIsRefused)
{
    const char* const huge = Postgres() ? "SELECT repeat('x', 2000000)" : "SELECT hex(zeroblob(1000000))";
    const std::string got = Cell(owner, huge);
    EXPECT_EQ(got.rfind("error: ", 0), 0u) << got.substr(0, 80);
    EXPECT_NE(got.find(Postgres() ? "MaxValueBytes" : "too big"), std::string::npos) << got.substr(0, 80);
    StillServed(owner);
    if (Postgres()) {
        EXPECT_EQ(Cell(owner, "SELECT length(repeat('x', 2000000))"), "2000000");
    }
    EXPECT_EQ(Cell(owner, Postgres() ? "SELECT length(repeat('x', 400000))" : "SELECT length(hex(zeroblob(200000)))"),
              "400000");
}

// A transaction begun and left, holding no table lock, ends like a lock
// holder's: rolled back after LockHolderSeconds, and the writer it kept out
// goes on.
TEST_P(GatewayBounds, AnAbandonedTransactionIsRolledBackAfterTheLockHolderTime)
{
    struct Case
    {
        const char* what;
        bool statementBegin;  // BEGIN as a statement; else BeginTrans
    };
    for (const Case& k : {Case{"BeginTrans", false}, Case{"a BEGIN statement", true}}) {
        SCOPED_TRACE(k.what);
        CSQLDB abandoned, writer, other, waiting;
        ASSERT_TRUE(Connect(abandoned));
        ASSERT_TRUE(Connect(writer));
        ASSERT_TRUE(Connect(other));
        ASSERT_TRUE(Connect(waiting));
        abandoned.SetRetryOpenFunc(reinterpret_cast<void*>(NoReopen));
        abandoned.SetLockKeepAlive(0);  // gone silent, as a client that vanished
        // A desktop in its own transaction whose user looks at a dialog: its
        // light calls keep its session.
        waiting.SetLockKeepAlive(300);
        waiting.BeginTrans("dialog");
        ASSERT_EQ(Cell(waiting, "SELECT COUNT(*) FROM Acc"), "1");
        const int waitingHandle = waiting.GetSessionHandle();
        if (k.statementBegin)
            ASSERT_EQ(abandoned.ExecuteSQL("BEGIN"), 0) << abandoned.GetErrorInfo();
        else
            abandoned.BeginTrans("left");
        ASSERT_EQ(abandoned.ExecuteSQL("UPDATE Acc SET sName = 'abandoned' WHERE lId = 1"), 0)
            << abandoned.GetErrorInfo();
        // The writer is kept out while the transaction lives, then gets in.
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        int refused = 0;
        std::atomic<bool> done{false};
        std::thread light([&] {
            // Another client's calls, which sweep expired sessions.
            while (!done && Clock::now() < deadline)
                Cell(other, "SELECT COUNT(*) FROM Acc");
        });
        int rc = -1;
        while (Clock::now() < deadline && (rc = writer.ExecuteSQL("UPDATE Acc SET sName = 'writer' WHERE lId = 1")) != 0)
            ++refused;
        done = true;
        light.join();
        EXPECT_EQ(rc, 0) << writer.GetErrorInfo();
        // PostgreSQL refuses each wait at the lock time-out; SQLite's writer
        // waits in its busy time-out, which outlasts the lock-holder time.
        if (Postgres()) {
            EXPECT_GT(refused, 0) << "the writer was never kept out";
        }
        EXPECT_EQ(Cell(writer, "SELECT sName FROM Acc WHERE lId = 1"), "writer") << "the abandoned change was undone";
        EXPECT_NE(relay->Output().find("lock-holder time-out"), std::string::npos) << relay->Output();
        EXPECT_EQ(waiting.GetSessionHandle(), waitingHandle);
        EXPECT_EQ(waiting.CommitTrans("dialog"), 0) << waiting.GetErrorInfo();
        EXPECT_EQ(waiting.GetSessionHandle(), waitingHandle) << "the waiting desktop kept its session";
        ASSERT_EQ(writer.ExecuteSQL("UPDATE Acc SET sName = 'before' WHERE lId = 1"), 0);
    }
    StillServed(owner);
}

// Requests waiting on one database (for a row lock a transaction holds)
// never take every worker: past the database's share they wait in the queue
// without a worker, and a new client on another database is served
// meanwhile; once the holder, gone silent, has lost its transaction, every
// waiter gets its turn.
TEST_P(GatewayBounds, WaitersOnOneDatabaseLeaveWorkersForTheOthers)
{
    dbtest::CTestRelay busy(GetParam(), "workers");
    busy.Set("WorkerThreads", "4");         // two of them for one database
    busy.Set("MaxWorkersPerAddress", "4");  // the workstations here all share the loopback address
    busy.Set("LockTimeoutSeconds", "30");
    busy.Set("LockHolderSeconds", "2");
    ASSERT_TRUE(busy.Start());
    const std::string mine = dbtest::UniqueName("waitdb"), other = dbtest::UniqueName("otherdb");
    auto connect = [&](CSQLDB& c, const std::string& name, const char* options) {
        c.SetUrl(busy.Url().c_str());
        c.SetRetryConnectFunc(reinterpret_cast<void*>(GiveUpConnect));
        return c.Open(name.c_str(), "", "", options) == 0;
    };
    CSQLDB holder;
    ASSERT_TRUE(connect(holder, mine, "ODBC_CREATE=1")) << holder.GetErrorInfo();
    ASSERT_EQ(holder.ExecuteSQL("CREATE TABLE Acc (lId INTEGER, sName VARCHAR(20))"), 0) << holder.GetErrorInfo();
    ASSERT_EQ(holder.ExecuteSQL("INSERT INTO Acc (lId, sName) VALUES (1, 'before')"), 0);
    holder.SetLockKeepAlive(300);  // its user looks at a dialog
    holder.BeginTrans("hold");
    ASSERT_EQ(holder.ExecuteSQL("UPDATE Acc SET sName = 'held' WHERE lId = 1"), 0) << holder.GetErrorInfo();
    constexpr int kWaiters = 6;
    std::vector<std::unique_ptr<CSQLDB>> waiters;
    for (int i = 0; i < kWaiters; ++i) {
        waiters.push_back(std::make_unique<CSQLDB>());
        ASSERT_TRUE(connect(*waiters.back(), mine, ""));
    }
    std::atomic<int> finished{0};
    std::vector<int> results(kWaiters, -100);
    std::vector<std::thread> threads;
    for (int i = 0; i < kWaiters; ++i)
        threads.emplace_back([&, i] {
            results[i] = waiters[i]->ExecuteSQL("UPDATE Acc SET sName = 'waiter' WHERE lId = 1");
            ++finished;
        });
    // Two run and wait in the engine; the others are held back in the queue.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (busy.Output().find("held back") == std::string::npos && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(busy.Output().find("held back"), std::string::npos) << busy.Output();
    CSQLDB newcomer;
    ASSERT_TRUE(connect(newcomer, other, "ODBC_CREATE=1")) << newcomer.GetErrorInfo();
    EXPECT_EQ(newcomer.ExecuteSQL("CREATE TABLE N (lId INTEGER)"), 0) << newcomer.GetErrorInfo();
    EXPECT_EQ(Cell(newcomer, "SELECT COUNT(*) FROM N"), "0");
    EXPECT_EQ(finished.load(), 0) << "the new client was served only after a waiter";
    // The holder's light calls, which take no share of the workers, kept it
    // while the others waited; now it goes silent, and the newcomer's calls
    // sweep until its transaction is gone.
    holder.SetLockKeepAlive(0);
    while (finished.load() < kWaiters && Clock::now() < deadline)
        Cell(newcomer, "SELECT COUNT(*) FROM N");
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < kWaiters; ++i)
        EXPECT_EQ(results[i], 0) << "waiter " << i << ": " << waiters[i]->GetErrorInfo();
    EXPECT_EQ(Cell(newcomer, "SELECT COUNT(*) FROM N"), "0");
    busy.Stop();
    if (Postgres()) {
        dbtest::DropPostgresDatabase(other);
        dbtest::DropPostgresDatabase(mine);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, GatewayBounds,
                         ::testing::Values(dbtest::RelayEngine::Sqlite, dbtest::RelayEngine::Postgres),
                         [](const ::testing::TestParamInfo<dbtest::RelayEngine>& i) {
                             return i.param == dbtest::RelayEngine::Postgres ? std::string("Postgres")
                                                                             : std::string("Sqlite");
                         });

// A client may lift its own session's statement_timeout on PostgreSQL; the
// gateway's own watch still stops the statement, as an error of it.
TEST(GatewayPostgresBounds, AStatementTimeTheClientLiftedStillEnds)
{
    DBTEST_NEED_POSTGRES();
    dbtest::CTestRelay relay(dbtest::RelayEngine::Postgres, "pglifted");
    relay.Set("MaxStatementSeconds", "2");
    ASSERT_TRUE(relay.Start());
    const std::string name = dbtest::UniqueName("lifted");
    CSQLDB c;
    c.SetUrl(relay.Url().c_str());
    c.SetRetryConnectFunc(reinterpret_cast<void*>(GiveUpConnect));
    ASSERT_EQ(c.Open(name.c_str(), "", "", "ODBC_CREATE=1"), 0) << c.GetErrorInfo();
    ASSERT_EQ(c.ExecuteSQL("SET statement_timeout = 0"), 0) << c.GetErrorInfo();
    ASSERT_EQ(c.ExecuteSQL("SET lock_timeout = 0"), 0) << c.GetErrorInfo();
    const char* const endless[] = {
        "SELECT pg_sleep(100000)",
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT COUNT(*) FROM r",
    };
    for (const char* sql : endless) {
        SCOPED_TRACE(sql);
        const std::string got = Cell(c, sql);
        EXPECT_NE(got.find("MaxStatementSeconds"), std::string::npos) << got;
        EXPECT_EQ(Cell(c, "SELECT 1"), "1");
    }
    EXPECT_LT(c.ExecuteSQL("SET statement_timeout = 0; SELECT pg_sleep(100000)"), 0);
    EXPECT_NE(std::strstr(c.GetErrorInfo(), "MaxStatementSeconds"), nullptr) << c.GetErrorInfo();
    EXPECT_EQ(Cell(c, "SELECT 1"), "1");
    c.Close();
    relay.Stop();
    dbtest::DropPostgresDatabase(name);
}

// On SQLite the gateway's engine makes the statement's values in the
// gateway's own memory: one larger than the bound is refused before it is
// made, whichever function or write would make it.
TEST(GatewaySqliteBounds, AValueLargerThanTheBoundIsRefused)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "valuebound");
    relay.Set("MaxValueBytes", "1000000");
    ASSERT_TRUE(relay.Start());
    CSQLDB c;
    c.SetUrl(relay.Url().c_str());
    c.SetRetryConnectFunc(reinterpret_cast<void*>(GiveUpConnect));
    ASSERT_EQ(c.Open("valuebound", "", "", "ODBC_CREATE=1"), 0) << c.GetErrorInfo();
    ASSERT_EQ(c.ExecuteSQL("CREATE TABLE Pic (lId INTEGER, bData BLOB)"), 0);
    const char* const huge[] = {
        "SELECT length(zeroblob(500000000))",
        "SELECT length(randomblob(2000000))",
        "SELECT length(replace(hex(zeroblob(400000)), '0', 'xx'))",
        "INSERT INTO Pic (lId, bData) VALUES (1, zeroblob(2000000))",
        "WITH RECURSIVE r(n, s) AS (SELECT 1, 'x' UNION ALL SELECT n + 1, s || s FROM r WHERE n < 40) "
        "SELECT MAX(length(s)) FROM r",
    };
    for (const char* sql : huge) {
        SCOPED_TRACE(sql);
        const std::string got = Cell(c, sql);
        EXPECT_NE(got.find("too big"), std::string::npos) << got;
    }
    EXPECT_EQ(Cell(c, "SELECT length(zeroblob(500000))"), "500000");
    EXPECT_EQ(c.ExecuteSQL("INSERT INTO Pic (lId, bData) VALUES (2, zeroblob(500000))"), 0) << c.GetErrorInfo();
    EXPECT_EQ(Cell(c, "SELECT COUNT(*) FROM Pic"), "1");
    EXPECT_EQ(kill(relay.Pid(), 0), 0);
}

// The SQLite engine's memory in the gateway is bounded in all: a statement
// whose values would take more is refused (out of memory), and the next one
// runs.
TEST(GatewaySqliteBounds, TheEnginesMemoryIsBoundedInAll)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "heapbound");
    relay.Set("MaxValueBytes", "1000000000");
    relay.Set("SqliteHeapBytes", "67108864");
    ASSERT_TRUE(relay.Start());
    CSQLDB c;
    c.SetUrl(relay.Url().c_str());
    c.SetRetryConnectFunc(reinterpret_cast<void*>(GiveUpConnect));
    ASSERT_EQ(c.Open("heapbound", "", "", "ODBC_CREATE=1"), 0) << c.GetErrorInfo();
    const std::string got = Cell(c, "SELECT length(randomblob(200000000))");
    EXPECT_NE(got.find("out of memory"), std::string::npos) << got;
    EXPECT_EQ(Cell(c, "SELECT length(randomblob(1000000))"), "1000000");
    EXPECT_EQ(kill(relay.Pid(), 0), 0);
}

}  // namespace
