// Guards the database road against faults around it: a transaction lost with
// its PostgreSQL backend (or aborted by an error) that half-commits through
// the gateway, and concurrent requests whose inflation exhausts its memory.
#include "DbTestSupport.h"
#include "PackNative.h"
#include "SQLDB.h"
#include "ZStream.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

int FailureGiveUpConnect(CSQLDB*, int attempt)
{
    return attempt < 200 ? (usleep(20000), 1) : 0;
}

// ---- a lost transaction over both transports ----

enum class Transport {
    InProcess,
    Http
};
enum class Engine {
    Sqlite,
    Postgres
};

// How the third statement of a transaction (after rows 1 and 2) fails, and
// whether the gateway's engine loses the transaction with it.
struct Loss
{
    const char* name;
    Transport transport;
    Engine engine;
    bool terminate;  // the server ends the session's backend first; else a unique-key violation
    bool lost;
};

const Loss kLosses[] = {
    {"InProcessPostgresBackendTerminated", Transport::InProcess, Engine::Postgres, true, true},
    {"HttpPostgresBackendTerminated", Transport::Http, Engine::Postgres, true, true},
    // PostgreSQL aborts the transaction on any error.
    {"InProcessPostgresUniqueViolation", Transport::InProcess, Engine::Postgres, false, true},
    {"HttpPostgresUniqueViolation", Transport::Http, Engine::Postgres, false, true},
    // SQLite undoes only the failed statement and keeps the transaction
    // open: it is not lost, and the other statements commit.
    {"InProcessSqliteUniqueViolation", Transport::InProcess, Engine::Sqlite, false, false},
    {"HttpSqliteUniqueViolation", Transport::Http, Engine::Sqlite, false, false},
};

class GatewayLostTransaction : public ::testing::TestWithParam<Loss>
{
protected:
    static void SetUpTestSuite()
    {
        s_relay = new dbtest::CTestRelay(dbtest::RelayEngine::Sqlite, "lostrelay");
        ASSERT_TRUE(s_relay->Start());
        if (dbtest::PgConnInfo()) {
            s_pgRelay = new dbtest::CTestRelay(dbtest::RelayEngine::Postgres, "lostpgrelay");
            ASSERT_TRUE(s_pgRelay->Start());
        }
    }
    static void TearDownTestSuite()
    {
        delete s_relay;
        delete s_pgRelay;
        s_relay = s_pgRelay = nullptr;
    }

    void SetUp() override
    {
        const Loss& l = GetParam();
        if (l.engine == Engine::Postgres)
            DBTEST_NEED_POSTGRES();
        db = dbtest::UniqueName("gwlost");
        if (l.transport == Transport::Http)
            options = "ODBC_CREATE=1";
        else if (l.engine == Engine::Postgres)
            options = std::string("SERVER=") + dbtest::PgConnInfo() + ";ODBC_CREATE=1";
        else
            options = "ODBC_PATH=" + dbtest::TempFolder("gwlost") + ";ODBC_EXT=.db;ODBC_CREATE=1";
        conn = Connect();
        ASSERT_EQ(conn->Open(db.c_str(), "", "", options.c_str()), 0) << conn->GetErrorInfo();
        other = Connect();
        ASSERT_EQ(other->Open(db.c_str(), "", "", options.c_str()), 0) << other->GetErrorInfo();
    }

    void TearDown() override
    {
        conn.reset();
        other.reset();
        if (GetParam().engine == Engine::Postgres)
            dbtest::DropPostgresDatabase(db);
    }

    std::unique_ptr<CSQLDB> Connect()
    {
        auto c = std::make_unique<CSQLDB>();
        if (GetParam().transport == Transport::Http)
            c->SetUrl((GetParam().engine == Engine::Postgres ? s_pgRelay : s_relay)->Url().c_str());
        c->SetRetryConnectFunc(reinterpret_cast<void*>(FailureGiveUpConnect));
        return c;
    }

    int Insert(CSQLDB& c, int id)
    {
        return c.ExecuteSQL(("INSERT INTO T (lId) VALUES (" + std::to_string(id) + ")").c_str());
    }

    // The values of T in order ("1,2,"), read by the other connection.
    std::string Rows()
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (other->GetData("SELECT lId FROM T ORDER BY lId", cells, cols, rows) != 0)
            return "?";
        std::string out;
        for (int r = 0; r < rows; ++r)
            out += std::string(cells[r]) + ",";
        other->ReleaseBuffer(cells, cols, rows);
        return out;
    }

    void TerminateBackend()
    {
        char** pid = nullptr;
        int c = 0, r = 0;
        ASSERT_EQ(conn->GetData("SELECT pg_backend_pid()", pid, c, r), 0) << conn->GetErrorInfo();
        const std::string sql = std::string("SELECT pg_terminate_backend(") + pid[0] + ", 10000)";
        conn->ReleaseBuffer(pid, c, r);
        ASSERT_EQ(other->ExecuteSQL(sql.c_str()), 0) << other->GetErrorInfo();
    }

    static dbtest::CTestRelay* s_relay;
    static dbtest::CTestRelay* s_pgRelay;
    std::string db, options;
    std::unique_ptr<CSQLDB> conn, other;
};

dbtest::CTestRelay* GatewayLostTransaction::s_relay = nullptr;
dbtest::CTestRelay* GatewayLostTransaction::s_pgRelay = nullptr;

TEST_P(GatewayLostTransaction, NothingAfterTheLossIsCommitted)
{
    const Loss& l = GetParam();
    ASSERT_EQ(conn->ExecuteSQL("CREATE TABLE T (lId INTEGER NOT NULL UNIQUE)"), 0) << conn->GetErrorInfo();
    conn->BeginTrans("t");
    ASSERT_EQ(Insert(*conn, 1), 0) << conn->GetErrorInfo();
    ASSERT_EQ(Insert(*conn, 2), 0) << conn->GetErrorInfo();
    if (l.terminate)
        TerminateBackend();
    EXPECT_LT(Insert(*conn, l.terminate ? 3 : 1), 0);
    EXPECT_STRNE(conn->GetErrorInfo(), "");

    if (!l.lost) {
        EXPECT_EQ(Insert(*conn, 4), 0) << conn->GetErrorInfo();
        EXPECT_EQ(conn->CommitTrans("t"), 0) << conn->GetErrorInfo();
        EXPECT_EQ(Rows(), "1,2,4,");
        return;
    }
    for (int id : {4, 5}) {
        EXPECT_LT(Insert(*conn, id), 0);
        EXPECT_NE(std::string(conn->GetErrorInfo()).find("事务已中断，请重新开始"), std::string::npos)
            << conn->GetErrorInfo();
    }
    EXPECT_EQ(conn->GetUseTransact(), 1);
    EXPECT_LT(conn->CommitTrans("t"), 0);
    conn->Rollback();
    EXPECT_EQ(conn->GetErrorCode(), 0) << conn->GetErrorInfo();
    EXPECT_EQ(Rows(), "") << "none of the transaction's rows, before or after the loss";

    conn->BeginTrans("next");
    ASSERT_EQ(Insert(*conn, 7), 0) << conn->GetErrorInfo();
    ASSERT_EQ(conn->CommitTrans("next"), 0) << conn->GetErrorInfo();
    EXPECT_EQ(Rows(), "7,");
}

INSTANTIATE_TEST_SUITE_P(Losses, GatewayLostTransaction, ::testing::ValuesIn(kLosses),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the inflation budget ----

dbtest::RawReply RawPost(int port, const std::vector<BYTE>& body)
{
    return dbtest::RawPost(port, dbtest::PostHead(body.size()), body);
}

// A compressed request of one DBEExecuteSQL call (on a session that does not
// exist, so the bridge answers at once) that inflates to exactly `inflated`.
std::vector<BYTE> RequestInflatingTo(size_t inflated)
{
    auto build = [](const std::string& sql) {
        auto s = std::make_unique<PackStream>();
        s->AppendText("DBEExecuteSQL");
        s->AppendInt(PRK_INT);
        s->AppendInt(2);
        PackWriteValue(*s, PIT_OUT | PIT_INTREF, 12345);
        PackWriteString(*s, sql.c_str());
        s->AppendByte(0);
        return s;
    };
    const size_t overhead = build("x")->Length() - 1;
    const std::unique_ptr<PackStream> s = build(std::string(inflated - overhead, 'x'));
    EXPECT_EQ(s->Length(), inflated);
    CZStream z;
    void* out = nullptr;
    int n = 0;
    z.Compress(s->Data(), static_cast<int>(s->Length()), out, n, 9);
    std::vector<BYTE> v(static_cast<BYTE*>(out), static_cast<BYTE*>(out) + n);
    std::free(out);
    return v;
}

// A value of /proc/<pid>/status in bytes ("VmRSS", "VmHWM"); 0 if unreadable.
size_t ProcBytes(pid_t pid, const char* field)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string want = std::string(field) + ":";
    while (std::getline(f, line))
        if (line.rfind(want, 0) == 0)
            return static_cast<size_t>(std::strtoull(line.c_str() + want.size(), nullptr, 10)) * 1024;
    return 0;
}

constexpr size_t kMiB = 1 << 20;

TEST(GatewayInflationBudget, EightMaximalRequestsStayWithinTheBudgetWhileOthersAreServed)
{
    // Smaller than the defaults (256 MiB each, 512 MiB in all) to stay quick
    // on a small machine; the same ratio of one request to the budget and
    // more than 32 MiB each, so every buffer is its own mapping.
    constexpr size_t kMaxInflated = 48 * kMiB, kBudget = 120 * kMiB;
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "budget");
    relay.Set("MaxInflatedBytes", std::to_string(kMaxInflated));
    relay.Set("MaxInflatedTotalBytes", std::to_string(kBudget));
    ASSERT_TRUE(relay.Start());
    const std::vector<BYTE> big = RequestInflatingTo(kMaxInflated);

    CSQLDB normal;
    normal.SetUrl(relay.Url().c_str());
    normal.SetRetryConnectFunc(reinterpret_cast<void*>(FailureGiveUpConnect));
    ASSERT_EQ(normal.Open("budget", "", "", "ODBC_CREATE=1"), 0) << normal.GetErrorInfo();
    ASSERT_EQ(normal.ExecuteSQL("CREATE TABLE N (n INTEGER)"), 0);
    const size_t before = ProcBytes(relay.Pid(), "VmRSS");
    ASSERT_GT(before, 0u);

    std::atomic<int> done{0};
    std::vector<int> statuses(8);
    std::vector<std::thread> senders;
    for (int& status : statuses)
        senders.emplace_back([&] {
            status = RawPost(relay.Port(), big).status;
            ++done;
        });
    // A normal client is served while they are in flight.
    int served = 0, failed = 0;
    while (done.load() < 8) {
        (normal.ExecuteSQL(("INSERT INTO N (n) VALUES (" + std::to_string(served) + ")").c_str()) == 0 ? served
                                                                                                       : failed)++;
    }
    for (std::thread& t : senders)
        t.join();
    const size_t peak = ProcBytes(relay.Pid(), "VmHWM");
    RecordProperty("PeakMiB", static_cast<int>(peak / kMiB));
    RecordProperty("BeforeMiB", static_cast<int>(before / kMiB));

    for (int status : statuses)
        EXPECT_EQ(status, 200) << "each waits for room and is answered";
    EXPECT_EQ(failed, 0);
    EXPECT_GT(served, 0);
    EXPECT_LT(peak, before + kBudget + 24 * kMiB) << "peak " << peak / kMiB << " MiB, before " << before / kMiB;
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(normal.GetData("SELECT COUNT(*) FROM N", cells, cols, rows), 0) << "the gateway still serves";
    EXPECT_EQ(std::atoi(cells[0]), served);
    normal.ReleaseBuffer(cells, cols, rows);
}

// Requests that reach the engine run their statements, whose copies of the
// text (its own encoding, the prepared statement, its values) take several
// times the body: the budget holds that room too, so that many large
// statements at once wait for it in turn instead of all running.
TEST(GatewayInflationBudget, LargeStatementsOnOpenSessionsStayWithinTheBudget)
{
    constexpr size_t kMaxInflated = 24 * kMiB, kBudget = 200 * kMiB, kText = 20 * kMiB;
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "budgetsql");
    relay.Set("MaxInflatedBytes", std::to_string(kMaxInflated));
    relay.Set("MaxInflatedTotalBytes", std::to_string(kBudget));
    ASSERT_TRUE(relay.Start());
    constexpr int kClients = 8;
    std::vector<std::unique_ptr<CSQLDB>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<CSQLDB>());
        clients.back()->SetUrl(relay.Url().c_str());
        clients.back()->SetRetryConnectFunc(reinterpret_cast<void*>(FailureGiveUpConnect));
        ASSERT_EQ(clients.back()->Open("budgetsql", "", "", "ODBC_CREATE=1"), 0) << clients.back()->GetErrorInfo();
    }
    const std::string sql = "SELECT length('" + std::string(kText, 'x') + "')";
    const size_t before = ProcBytes(relay.Pid(), "VmRSS");
    ASSERT_GT(before, 0u);
    std::vector<std::string> got(kClients);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i)
        threads.emplace_back([&, i] {
            char** cells = nullptr;
            int cols = 0, rows = 0;
            if (clients[i]->GetData(sql.c_str(), cells, cols, rows) != 0) {
                got[i] = std::string("error: ") + clients[i]->GetErrorInfo();
                return;
            }
            got[i] = rows == 1 && cells[0] ? cells[0] : "-";
            clients[i]->ReleaseBuffer(cells, cols, rows);
        });
    for (std::thread& t : threads)
        t.join();
    const size_t peak = ProcBytes(relay.Pid(), "VmHWM");
    for (const std::string& g : got)
        EXPECT_EQ(g, std::to_string(kText)) << "each waits for room and is answered";
    EXPECT_LT(peak, before + kBudget + 32 * kMiB) << "peak " << peak / kMiB << " MiB, before " << before / kMiB;
}

// Results of many rows on both engines: the engine's copy of a result is
// made row by row (PostgreSQL's own whole copy in libpq is gone), and the
// result's copies on their way out take their room in the budget as its
// rows arrive. Eight at once that the budget cannot hold all are answered
// whole or refused with a clear error, within the budget; one at a time
// each is answered.
class GatewayResultBudget : public ::testing::TestWithParam<dbtest::RelayEngine>
{
};

TEST_P(GatewayResultBudget, LargeResultsOnOpenSessionsStayWithinTheBudget)
{
    const bool postgres = GetParam() == dbtest::RelayEngine::Postgres;
    if (postgres)
        DBTEST_NEED_POSTGRES();
    constexpr size_t kBudget = 100 * kMiB;
    constexpr int kRows = 20000, kWidth = 1000;  // about 20 MB of values a result
    dbtest::CTestRelay relay(GetParam(), "budgetrows");
    relay.Set("MaxInflatedTotalBytes", std::to_string(kBudget));
    ASSERT_TRUE(relay.Start());
    const std::string db = postgres ? dbtest::UniqueName("budgetrows") : "budgetrows";
    constexpr int kClients = 8;
    std::vector<std::unique_ptr<CSQLDB>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<CSQLDB>());
        clients.back()->SetUrl(relay.Url().c_str());
        clients.back()->SetRetryConnectFunc(reinterpret_cast<void*>(FailureGiveUpConnect));
        ASSERT_EQ(clients.back()->Open(db.c_str(), "", "", "ODBC_CREATE=1"), 0) << clients.back()->GetErrorInfo();
    }
    const std::string sql =
        postgres ? "SELECT repeat('x', " + std::to_string(kWidth) + ") FROM generate_series(1, " + std::to_string(kRows) + ")"
                 : "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < " + std::to_string(kRows) +
                       ") SELECT hex(zeroblob(" + std::to_string(kWidth / 2) + ")) FROM r";
    const std::string whole = std::to_string(kRows) + " x " + std::to_string(kWidth);
    auto run = [&](CSQLDB& c) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (c.GetData(sql.c_str(), cells, cols, rows) != 0)
            return std::string("error: ") + c.GetErrorInfo();
        const std::string got =
            std::to_string(rows) + " x " + (rows > 0 && cells[rows - 1] ? std::to_string(std::strlen(cells[rows - 1])) : "-");
        c.ReleaseBuffer(cells, cols, rows);
        return got;
    };
    const size_t before = ProcBytes(relay.Pid(), "VmRSS");
    ASSERT_GT(before, 0u);
    std::vector<std::string> got(kClients);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i)
        threads.emplace_back([&, i] { got[i] = run(*clients[i]); });
    for (std::thread& t : threads)
        t.join();
    const size_t peak = ProcBytes(relay.Pid(), "VmHWM");
    int answered = 0;
    for (const std::string& g : got) {
        answered += g == whole ? 1 : 0;
        if (g != whole) {
            EXPECT_NE(g.find("MaxInflatedTotalBytes"), std::string::npos) << g;
        }
    }
    EXPECT_GE(answered, 1);
    EXPECT_LT(peak, before + kBudget + 48 * kMiB) << "peak " << peak / kMiB << " MiB, before " << before / kMiB;
    // The room comes back with each reply.
    for (auto& c : clients)
        EXPECT_EQ(run(*c), whole);
    for (auto& c : clients)
        c->Close();
    relay.Stop();
    if (postgres)
        dbtest::DropPostgresDatabase(db);
}

INSTANTIATE_TEST_SUITE_P(Engines, GatewayResultBudget,
                         ::testing::Values(dbtest::RelayEngine::Sqlite, dbtest::RelayEngine::Postgres),
                         [](const ::testing::TestParamInfo<dbtest::RelayEngine>& i) {
                             return i.param == dbtest::RelayEngine::Postgres ? std::string("Postgres")
                                                                             : std::string("Sqlite");
                         });

TEST(GatewayInflationBudget, ARequestWithoutRoomIsRefusedWith503)
{
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "budget503");
    relay.Set("MaxInflatedBytes", std::to_string(8 * kMiB));
    relay.Set("MaxInflatedTotalBytes", std::to_string(4 * kMiB));
    relay.Set("ReadTimeoutSeconds", "1");
    ASSERT_TRUE(relay.Start());
    EXPECT_EQ(RawPost(relay.Port(), RequestInflatingTo(6 * kMiB)).status, 503) << "more than the whole budget";
    EXPECT_EQ(RawPost(relay.Port(), RequestInflatingTo(9 * kMiB)).status, 400) << "more than one request may hold";
    EXPECT_EQ(RawPost(relay.Port(), RequestInflatingTo(3 * kMiB)).status, 200);
}

// Runs count small queries; every one must be answered.
void RunQueries(CSQLDB& db, int count)
{
    for (int i = 0; i < count; ++i) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        EXPECT_EQ(db.GetData("SELECT COUNT(*) FROM N", cells, cols, rows), 0) << db.GetErrorInfo();
        db.ReleaseBuffer(cells, cols, rows);
    }
}

// How long the others wait beside the bombs is the machine's; that they are
// all answered, within the gateway's memory, is the gateway's.
TEST(GatewayInflationBudget, BombsOverTheRequestLimitAreRefusedWhileOthersAreAnswered)
{
    // The default limit of one request, well above what a desktop sends.
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "bombs");
    ASSERT_TRUE(relay.Start());
    const std::vector<BYTE> bomb = RequestInflatingTo(72 * kMiB);
    ASSERT_LT(bomb.size(), 256u * 1024);
    CSQLDB normal;
    normal.SetUrl(relay.Url().c_str());
    normal.SetRetryConnectFunc(reinterpret_cast<void*>(FailureGiveUpConnect));
    ASSERT_EQ(normal.Open("bombs", "", "", "ODBC_CREATE=1"), 0) << normal.GetErrorInfo();
    ASSERT_EQ(normal.ExecuteSQL("CREATE TABLE N (n INTEGER)"), 0);
    RunQueries(normal, 10);
    const size_t before = ProcBytes(relay.Pid(), "VmHWM");

    std::atomic<bool> stop{false};
    std::vector<std::atomic<int>> refused(6), other(6);
    std::vector<std::thread> senders;
    for (size_t i = 0; i < refused.size(); ++i)
        senders.emplace_back([&, i] {
            while (!stop)
                ++(RawPost(relay.Port(), bomb).status == 400 ? refused[i] : other[i]);
        });
    // The queries start once every sender has had its first answer, so that
    // the bombs are in flight beside them (however slowly a busy machine
    // starts the senders); two minutes at most.
    const auto answered = [&] {
        for (size_t i = 0; i < refused.size(); ++i)
            if (refused[i] + other[i] == 0)
                return false;
        return true;
    };
    for (int i = 0; i < 12000 && !answered(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    RunQueries(normal, 100);
    stop = true;
    for (std::thread& t : senders)
        t.join();
    const size_t peak = ProcBytes(relay.Pid(), "VmHWM");
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_GT(refused[i].load(), 0);
        EXPECT_EQ(other[i].load(), 0) << "every bomb is answered 400";
    }
    EXPECT_LT(peak, before + 32 * kMiB) << "peak " << peak / kMiB << " MiB, before " << before / kMiB;
}

}  // namespace
