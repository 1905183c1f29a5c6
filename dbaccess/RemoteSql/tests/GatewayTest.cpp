// Guards the whole road of a database call (RemoteSql -> SqlRelay -> SqlBridge
// -> LocalSql and back) against lost or corrupted results, on both transports
// (in-process and HTTP through RelayServer) and both engines, and against a
// gateway that stops serving when it loses sessions or gets hostile input.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "DbTestSupport.h"
#include "OleAuto.h"
#include "PackNative.h"
#include "SQLDB.h"
#include "ZStream.h"

namespace {

std::string Env(const char* name, const char* fallback = "")
{
    const char* v = std::getenv(name);
    return v ? v : fallback;
}

dbtest::CTestRelay* g_relay = nullptr;    // file databases in its own MqZwZt
dbtest::CTestRelay* g_pgRelay = nullptr;  // the test PostgreSQL server, when there is one

class RelayEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // A small inflate ceiling so that the zip-bomb case stays cheap.
        g_relay = new dbtest::CTestRelay(dbtest::RelayEngine::Sqlite, "relay");
        g_relay->Set("MaxInflatedBytes", "2000000");
        g_relay->Set("MaxRequestBytes", "1000000");
        ASSERT_TRUE(g_relay->Start()) << "RelayServer did not start";
        if (dbtest::PgConnInfo()) {
            g_pgRelay = new dbtest::CTestRelay(dbtest::RelayEngine::Postgres, "pgrelay");
            ASSERT_TRUE(g_pgRelay->Start()) << "RelayServer on PostgreSQL did not start";
        }
    }
    void TearDown() override
    {
        delete g_relay;
        delete g_pgRelay;
    }
};
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new RelayEnvironment);

enum class GatewayTransport { InProcess,
                              Http };
enum class GatewayEngine { Sqlite,
                           Postgres };
struct Road
{
    GatewayTransport transport;
    GatewayEngine engine;
};

std::string RoadName(const ::testing::TestParamInfo<Road>& i)
{
    return std::string(i.param.transport == GatewayTransport::Http ? "Http" : "InProcess") +
           (i.param.engine == GatewayEngine::Postgres ? "Postgres" : "Sqlite");
}

int GatewayGiveUpConnect(CSQLDB*, int attempt) { return attempt < 200 ? (usleep(20000), 1) : 0; }
int GiveUpLock(CSQLDB*, const char*, int) { return 0; }


using dbtest::VI4;
using dbtest::VNull;
using dbtest::VR8;
using dbtest::VText;

class GatewayTest : public ::testing::TestWithParam<Road>
{
protected:
    void SetUp() override
    {
        if (GetParam().engine == GatewayEngine::Postgres)
            DBTEST_NEED_POSTGRES();
        db = dbtest::UniqueName("gw");
        // Over HTTP the gateway's own settings say where databases live.
        if (GetParam().transport == GatewayTransport::Http)
            options = "ODBC_CREATE=1";
        else if (GetParam().engine == GatewayEngine::Postgres)
            options = std::string("SERVER=") + dbtest::PgConnInfo() + ";ODBC_CREATE=1";
        else
            options = "ODBC_PATH=" + dbtest::TempFolder("gw") + ";ODBC_EXT=.db;ODBC_CREATE=1";
        conn = Connect();
        ASSERT_EQ(conn->Open(db.c_str(), "", "", options.c_str()), 0) << conn->GetErrorInfo();
    }

    void TearDown() override
    {
        delete conn;
        conn = nullptr;
        if (GetParam().engine == GatewayEngine::Postgres)
            dbtest::DropPostgresDatabase(db);
    }

    void Attach(CSQLDB& c)
    {
        if (GetParam().transport == GatewayTransport::Http)
            c.SetUrl((GetParam().engine == GatewayEngine::Postgres ? g_pgRelay : g_relay)->Url().c_str());
        c.SetRetryConnectFunc(reinterpret_cast<void*>(GatewayGiveUpConnect));
    }

    CSQLDB* Connect()
    {
        auto* c = new CSQLDB();
        Attach(*c);
        return c;
    }

    std::string db, options;
    CSQLDB* conn = nullptr;
};

TEST_P(GatewayTest, TablesRowsAndResultShapesSurviveTheRoad)
{
    ASSERT_EQ(conn->ExecuteSQL("CREATE TABLE Code (lId INTEGER, sName VARCHAR(40), mMoney DOUBLE PRECISION, sMemo VARCHAR(20))"), 0)
        << conn->GetErrorInfo();
    tagVARIANT v[4] = {VI4(1), VText("现金"), VR8(12.5), VNull()};
    const tagVARIANT* row[4] = {&v[0], &v[1], &v[2], &v[3]};
    ASSERT_EQ(conn->AddNew("Code", row, 4), 0) << conn->GetErrorInfo();
    ASSERT_EQ(conn->ExecuteSQL("INSERT INTO Code (lId, sName, mMoney, sMemo) VALUES (2, '银行存款', 0, '')"), 0);

    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(conn->GetData("SELECT lId, sName, sMemo FROM Code ORDER BY lId", cells, cols, rows), 0);
    ASSERT_EQ(cols, 3);
    ASSERT_EQ(rows, 2);
    EXPECT_STREQ(cells[0], "1");
    EXPECT_STREQ(cells[1], "现金");
    EXPECT_EQ(cells[2], nullptr);  // NULL stays NULL
    EXPECT_STREQ(cells[4], "银行存款");
    EXPECT_STREQ(cells[5], "");  // empty stays empty
    conn->ReleaseBuffer(cells, cols, rows);

    tagVARIANT** vc = nullptr;
    ASSERT_EQ(conn->GetData("SELECT lId, sName, mMoney FROM Code WHERE lId = 1", vc, cols, rows), 0);
    ASSERT_EQ(rows, 1);
    ASSERT_NE(vc[1], nullptr);
    EXPECT_STREQ(static_cast<const char*>(vc[1]->byref), "现金");
    tagVARIANT num;
    VariantInit(&num);
    ASSERT_EQ(VariantChangeType(&num, vc[2], 0, VT_R8), S_OK);
    EXPECT_DOUBLE_EQ(num.dblVal, 12.5);
    conn->ReleaseBuffer(vc, cols, rows);

    // A query without rows: NULL cells for tables, an empty block for a line.
    ASSERT_EQ(conn->GetData("SELECT lId FROM Code WHERE lId = 99", cells, cols, rows), 0);
    EXPECT_EQ(cells, nullptr);
    EXPECT_EQ(rows, 0);
    char** line = nullptr;
    int count = -1;
    ASSERT_EQ(conn->GetLineData("SELECT lId FROM Code WHERE lId = 99", line, count), 0);
    EXPECT_EQ(count, 0);
    conn->ReleaseBuffer(line, count, 1);

    ASSERT_EQ(conn->GetLineData("SELECT sName FROM Code WHERE lId = 2", line, count), 0);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(line[0], "银行存款");
    conn->ReleaseBuffer(line, count, 1);

    tag_DB_FIELD_INFO* fields = nullptr;
    ASSERT_EQ(conn->GetFieldInfo("Code", fields, count), 0);
    ASSERT_EQ(count, 4);
    EXPECT_STRCASEEQ(fields[1].lpszName, "sName");
    EXPECT_GE(fields[1].lWidth, 40);
    conn->ReleaseFieldInfo(fields, count);
    EXPECT_EQ(fields, nullptr);

    char** names = nullptr;
    ASSERT_EQ(conn->GetTableInfo(names, count), 0);
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || strcasecmp(names[i], "Code") == 0;
    EXPECT_TRUE(found);
    conn->ReleaseBuffer(names, count, 1);

    const char* field[1] = {"sMemo"};
    tagVARIANT memo = VText("备注");
    const tagVARIANT* mv[1] = {&memo};
    ASSERT_EQ(conn->Edit("Code", "lId = 2", mv, field, 1), 0) << conn->GetErrorInfo();
    ASSERT_EQ(conn->GetLineData("SELECT sMemo FROM Code WHERE lId = 2", line, count), 0);
    EXPECT_STREQ(line[0], "备注");
    conn->ReleaseBuffer(line, count, 1);
    ASSERT_EQ(conn->Delete("Code", "lId = 2"), 0);

    EXPECT_LT(conn->ExecuteSQL("SELECT * FROM NoSuchTable"), 0);
    EXPECT_NE(std::string(conn->GetErrorInfo()), "");
}

TEST_P(GatewayTest, TransactionsCommitAndRollBack)
{
    ASSERT_EQ(conn->ExecuteSQL("CREATE TABLE T (lId INTEGER)"), 0);
    conn->BeginTrans("a");
    EXPECT_EQ(conn->GetUseTransact(), 1);
    ASSERT_EQ(conn->ExecuteSQL("INSERT INTO T (lId) VALUES (1)"), 0);
    conn->Rollback();
    conn->BeginTrans("b");
    ASSERT_EQ(conn->ExecuteSQL("INSERT INTO T (lId) VALUES (2)"), 0);
    ASSERT_EQ(conn->CommitTrans("b"), 0);
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(conn->GetData("SELECT lId FROM T", cells, cols, rows), 0);
    ASSERT_EQ(rows, 1);
    EXPECT_STREQ(cells[0], "2");
    conn->ReleaseBuffer(cells, cols, rows);
}

TEST_P(GatewayTest, TwoClientsHonourExclusiveAndSharedLocks)
{
    std::unique_ptr<CSQLDB> other(Connect());
    ASSERT_EQ(other->Open(db.c_str(), "", "", options.c_str()), 0);
    conn->SetRetryLockFunc(reinterpret_cast<void*>(GiveUpLock));
    other->SetRetryLockFunc(reinterpret_cast<void*>(GiveUpLock));
    const std::string x = db + "_X", y = db + "_Y", z = db + "_Z";

    EXPECT_EQ(conn->Lock((x + " " + y).c_str(), 0, 0), 2);
    EXPECT_EQ(other->Lock((y + " " + z).c_str(), 1, 0), 0);  // all or nothing
    EXPECT_EQ(other->Lock(z.c_str(), 0, 0), 1);              // Z was not taken before
    EXPECT_EQ(other->UnLock(z.c_str(), 0), 1);
    // Names are case-folded: a lock on the same table in other letters collides.
    std::string lower = x;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(other->Lock(lower.c_str(), 1, 0), 0);
    EXPECT_EQ(conn->UnLock("", 0), -1);
    EXPECT_EQ(other->Lock((x + " " + y).c_str(), 1, 0), 2);
    EXPECT_EQ(conn->Lock(x.c_str(), 1, 0), 1);  // shared beside shared
    EXPECT_EQ(conn->Lock(y.c_str(), 0, 0), 0);  // exclusive refused
    other.reset();                              // its session ends: its locks go
    EXPECT_EQ(conn->Lock(y.c_str(), 0, 0), 1);
    conn->UnLock("", 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, GatewayTest,
                         ::testing::Values(Road{GatewayTransport::InProcess, GatewayEngine::Sqlite}, Road{GatewayTransport::Http, GatewayEngine::Sqlite},
                                           Road{GatewayTransport::InProcess, GatewayEngine::Postgres},
                                           Road{GatewayTransport::Http, GatewayEngine::Postgres}),
                         RoadName);

// ---- session loss and restarts ----

// Options of a fresh SQLite database folder for an in-process open.
std::string SqliteOptions(const char* name)
{
    return "ODBC_PATH=" + dbtest::TempFolder(name) + ";ODBC_EXT=.db;ODBC_CREATE=1";
}

// Over HTTP a new database goes into the gateway's own folder.
const char* const kCreateOnGateway = "ODBC_CREATE=1";

int CountTables(CSQLDB& c)
{
    char** names = nullptr;
    int count = 0;
    if (c.GetTableInfo(names, count) != 0)
        return -1;
    c.ReleaseBuffer(names, count, 1);
    return count;
}

TEST(GatewaySession, UnknownSessionIsReopenedAndTheCallResent)
{
    CSQLDB c;
    const std::string opts = SqliteOptions("reopen");
    ASSERT_EQ(c.Open("reopen", "", "", opts.c_str()), 0);
    ASSERT_EQ(c.ExecuteSQL("CREATE TABLE A (x INTEGER)"), 0);
    const int before = c.GetSessionHandle();
    ASSERT_NE(before, 0);
    ASSERT_NE(before, 1);

    // The same bridge the in-process relay loaded: end the session behind
    // the client's back, as a forced unlock does.
    void* bridge = dlopen((Env("MX_BIN_DIR") + "/libSqlBridge.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(bridge, nullptr);
    auto destroy = reinterpret_cast<int (*)(int*)>(dlsym(bridge, "DBEDestoryDB"));
    int h = before;
    destroy(&h);
    EXPECT_EQ(CountTables(c), 1);  // re-created, re-opened and resent
    EXPECT_NE(c.GetSessionHandle(), before);

    // A locked engine answers 1; the open callback waits and the call goes
    // on, and the callback then hears that the call ended (2), so that its
    // wait ends; a call that met no locked engine tells it nothing.
    auto lockEng = reinterpret_cast<int (*)()>(dlsym(bridge, "DBELockEng"));
    EXPECT_EQ(lockEng(), 1);
    EXPECT_EQ(lockEng(), 0);
    static int reasons;  // the reasons in the order heard, as digits
    reasons = 0;
    c.SetRetryOpenFunc(reinterpret_cast<void*>(+[](CSQLDB*, int, int reason, int) {
        reasons = reasons * 10 + reason;
        if (reason == 1) {
            void* b = dlopen((Env("MX_BIN_DIR") + "/libSqlBridge.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
            reinterpret_cast<int (*)()>(dlsym(b, "DBEUnLockEng"))();
            dlclose(b);
        }
        return 1;
    }));
    EXPECT_EQ(CountTables(c), 1);
    EXPECT_EQ(reasons, 12);
    EXPECT_EQ(CountTables(c), 1);
    EXPECT_EQ(reasons, 12);
    dlclose(bridge);
}

// A connect retry that tells the case of the first one and then waits for
// the server's restart to end (two minutes at most: the server may take long
// to start on a busy machine); once it is listening again the client retries
// at once, and it gives up when the restart failed.
std::promise<void>* g_firstRetry = nullptr;
std::shared_future<bool> g_restarted;
int TellAndRetryConnect(CSQLDB*, int attempt)
{
    if (g_firstRetry) {
        g_firstRetry->set_value();
        g_firstRetry = nullptr;
    }
    return attempt < 100 && g_restarted.valid() &&
                   g_restarted.wait_for(std::chrono::minutes(2)) == std::future_status::ready && g_restarted.get()
               ? 1
               : 0;
}

TEST(GatewaySession, ClientSurvivesAKilledAndRestartedServer)
{
    dbtest::CTestRelay own(dbtest::RelayEngine::Sqlite, "restart");
    ASSERT_TRUE(own.Start());
    CSQLDB c;
    c.SetUrl(own.Url().c_str());
    ASSERT_EQ(c.Open("restart", "", "", kCreateOnGateway), 0) << c.GetErrorInfo();
    ASSERT_EQ(c.ExecuteSQL("CREATE TABLE R (x INTEGER)"), 0);
    const int port = own.Port();
    own.Stop(SIGKILL);
    // The server comes back once the client's call has failed to reach it,
    // while the client goes on retrying.
    // The restart's end (true: the server listens again) is what the
    // client's retries wait on.
    std::promise<void> failed;
    std::promise<bool> restart;
    g_firstRetry = &failed;
    g_restarted = restart.get_future().share();
    std::thread later([&] {
        restart.set_value(failed.get_future().wait_for(std::chrono::minutes(2)) == std::future_status::ready &&
                          own.Start(port));
    });
    c.SetRetryConnectFunc(reinterpret_cast<void*>(TellAndRetryConnect));
    EXPECT_EQ(CountTables(c), 1);
    later.join();
    g_firstRetry = nullptr;
    EXPECT_TRUE(g_restarted.get());
    g_restarted = {};
    own.Stop();
}

}  // namespace

namespace {

// ---- hostile input over HTTP ----

using dbtest::RawPost;
using dbtest::RawReply;

std::vector<BYTE> Compressed(const PackStream& s)
{
    CZStream z;
    void* out = nullptr;
    int n = 0;
    z.Compress(s.Data(), static_cast<int>(s.Length()), out, n, 6);
    std::vector<BYTE> v(static_cast<BYTE*>(out), static_cast<BYTE*>(out) + n);
    std::free(out);
    return v;
}

std::string Head(size_t length) { return dbtest::PostHead(length); }

// The first reply item's value, or a marker when the reply does not decode.
int FirstResult(const RawReply& r)
{
    PackReader rd;
    const BYTE* item = nullptr;
    if (r.body.empty() || !rd.Fill(r.body.data(), static_cast<int>(r.body.size())) || !rd.ReadItem(item))
        return 12345;
    return static_cast<int>(PackItemValue(item));
}

// A compressed request of one call whose items are all 12-byte values.
std::vector<BYTE> CallOf(const char* name, DWORD rk, std::initializer_list<std::pair<DWORD, DWORD>> items)
{
    PackStream s;
    s.AppendText(name);
    s.AppendInt(rk);
    s.AppendInt(static_cast<DWORD>(items.size()));
    for (auto [type, value] : items)
        PackWriteValue(s, type, value);
    s.AppendByte(0);
    return Compressed(s);
}

TEST(GatewayHostileInput, BadRequestsAreRefusedWhileOthersAreServed)
{
    CSQLDB good;
    good.SetUrl(g_relay->Url().c_str());
    good.SetRetryConnectFunc(reinterpret_cast<void*>(GatewayGiveUpConnect));
    ASSERT_EQ(good.Open("hostile", "", "", kCreateOnGateway), 0);
    ASSERT_EQ(good.ExecuteSQL("CREATE TABLE H (x INTEGER)"), 0);
    std::atomic<bool> stop{false};
    std::atomic<int> served{0}, failed{0};
    std::thread worker([&] {
        while (!stop) {
            if (CountTables(good) == 1)
                ++served;
            else
                ++failed;
        }
    });

    const int port = g_relay->Port();
    const std::vector<BYTE> valid = CallOf("DBEOpen", PRK_INT, {{PIT_OUT | PIT_INTREF, 7}, {PIT_INT, 1}, {PIT_INT, 2}, {PIT_INT, 3}, {PIT_INT, 4}});
    std::vector<BYTE> garbled(300);
    for (size_t i = 0; i < garbled.size(); ++i)
        garbled[i] = static_cast<BYTE>(i * 37 + 11);
    const std::vector<BYTE> truncated(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2));
    PackStream zeros;
    std::vector<BYTE> block(1 << 20, 0);
    for (int i = 0; i < 8; ++i)
        zeros.Append(block.data(), block.size());
    const std::vector<BYTE> bomb = Compressed(zeros);

    struct Case
    {
        const char* what;
        std::string head;
        std::vector<BYTE> body;
        int status;
        int result;  // first reply item, 12345 when there is no reply
    };
    const std::vector<Case> cases = {
        {"garbled body", Head(garbled.size()), garbled, 400, 12345},
        {"truncated stream", Head(truncated.size()), truncated, 400, 12345},
        {"zip bomb", Head(bomb.size()), bomb, 400, 12345},
        {"oversized body", Head(2000000), {}, 413, 12345},
        {"negative length", "POST / HTTP/1.1\r\nContent-Length: -5\r\n\r\n", {}, 400, 12345},
        {"huge header", "POST / HTTP/1.1\r\nX-Pad: " + std::string(20000, 'a') + "\r\n\r\n", {}, 431, 12345},
        {"wrong argument kinds", Head(valid.size()), valid, 200, -1},
        {"server-side function", Head(0), CallOf("DBELockEng", PRK_INT, {}), 200, -1},
        {"wrong return kind", Head(0), CallOf("DBEClose", PRK_TEXT, {{PIT_OUT | PIT_INTREF, 7}}), 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string head = c.head;
        if (head == Head(0))
            head = Head(c.body.size());
        const RawReply r = RawPost(port, head, c.body);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(FirstResult(r), c.result);
    }
    stop = true;
    worker.join();
    EXPECT_GT(served.load(), 0);
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(CountTables(good), 1);
}

TEST(GatewayHostileInput, AWrongAccessKeyIsRefused)
{
    dbtest::CTestRelay keyed(dbtest::RelayEngine::Sqlite, "keyed");
    keyed.Set("AccessKey", "s3cret-key");
    // The keyed gateway listens on all addresses; reach it on loopback.
    ASSERT_TRUE(keyed.Start());
    const std::vector<BYTE> ping = CallOf("DBECreateDB", PRK_INT, {{PIT_OUT | PIT_INTREF, 0}});
    EXPECT_EQ(RawPost(keyed.Port(), Head(ping.size()), ping).status, 403);
    EXPECT_EQ(RawPost(keyed.Port(),
                      "POST / HTTP/1.1\r\nX-Mx-Access-Key: s3cret-kex\r\nContent-Length: " + std::to_string(ping.size()) +
                          "\r\n\r\n",
                      ping)
                  .status,
              403);
    CSQLDB c;
    c.SetUrl(keyed.Url().c_str());
    c.SetRetryConnectFunc(reinterpret_cast<void*>(+[](CSQLDB*, int) { return 0; }));
    c.SetProxyInfo("PROXYSERVER=;PROXYACCESS=1;ACCESSKEY=s3cret-key");
    EXPECT_EQ(c.Open("keyed", "", "", kCreateOnGateway), 0);
    keyed.Stop();
}

TEST(GatewayHostileInput, AResentRequestIdIsAnsweredWithoutRunningAgain)
{
    const int port = g_relay->Port();
    auto post = [&](const std::vector<BYTE>& body, const char* id) {
        return RawPost(port,
                       std::string("POST / HTTP/1.1\r\nX-Mx-Request-Id: ") + id +
                           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n",
                       body);
    };
    auto handleOf = [](const RawReply& r) {
        PackReader rd;
        const BYTE* res = nullptr;
        const BYTE* h = nullptr;
        if (r.body.empty() || !rd.Fill(r.body.data(), static_cast<int>(r.body.size())) || !rd.ReadItem(res) ||
            !rd.ReadItem(h))
            return 0;
        return static_cast<int>(PackItemValue(h));
    };
    auto call = [](int h, const char* name, std::initializer_list<const char*> texts) {
        PackStream s;
        s.AppendText(name);
        s.AppendInt(PRK_INT);
        s.AppendInt(static_cast<DWORD>(texts.size() + 1));
        PackWriteValue(s, PIT_OUT | PIT_INTREF, static_cast<DWORD>(h));
        for (const char* t : texts)
            PackWriteString(s, t);
        s.AppendByte(0);
        return Compressed(s);
    };
    const int h = handleOf(post(CallOf("DBECreateDB", PRK_INT, {{PIT_OUT | PIT_INTREF, 0}}), "c1"));
    ASSERT_NE(h, 0);
    const std::string opts = kCreateOnGateway;
    ASSERT_EQ(FirstResult(post(call(h, "DBEOpen", {"replay", "", "", opts.c_str()}), "o1")), 0);
    ASSERT_EQ(FirstResult(post(call(h, "DBEExecuteSQL", {"CREATE TABLE P (x INTEGER)"}), "t1")), 0);
    const std::vector<BYTE> insert = call(h, "DBEExecuteSQL", {"INSERT INTO P (x) VALUES (1)"});
    EXPECT_EQ(FirstResult(post(insert, "i1")), 0);
    EXPECT_EQ(FirstResult(post(insert, "i1")), 0);  // the reply was lost; the client resends
    EXPECT_EQ(FirstResult(post(insert, "i2")), 0);  // a new request runs
    CSQLDB c;
    c.SetUrl(g_relay->Url().c_str());
    c.SetRetryConnectFunc(reinterpret_cast<void*>(GatewayGiveUpConnect));
    ASSERT_EQ(c.Open("replay", "", "", opts.c_str()), 0);
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(c.GetData("SELECT x FROM P", cells, cols, rows), 0);
    EXPECT_EQ(rows, 2);
    c.ReleaseBuffer(cells, cols, rows);
    post(CallOf("DBEDestoryDB", PRK_INT, {{PIT_OUT | PIT_INTREF, static_cast<DWORD>(h)}}), "d1");
}

}  // namespace

namespace {

// ---- what clients may open through the gateway ----

// Opens over HTTP; returns the result with the error text.
int OpenOver(const dbtest::CTestRelay& relay, const char* db, const std::string& options, std::string& error)
{
    CSQLDB c;
    c.SetUrl(relay.Url().c_str());
    c.SetRetryConnectFunc(reinterpret_cast<void*>(GatewayGiveUpConnect));
    const int r = c.Open(db, "", "", options.c_str());
    error = c.GetErrorInfo() ? c.GetErrorInfo() : "";
    return r;
}

bool Exists(const std::string& p) { return access(p.c_str(), F_OK) == 0; }

TEST(GatewayConfinement, ClientOptionsNeverLeaveTheDataFolders)
{
    const std::string mine = g_relay->DatabaseFolder();
    const std::string outside = dbtest::TempFolder("outside");
    ASSERT_EQ(symlink(outside.c_str(), (mine + "/escape").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/victim.db").c_str(), (mine + "/linked.db").c_str()), 0);
    struct Case
    {
        const char* what;
        const char* db;
        std::string options;
    };
    const std::vector<Case> cases = {
        {"parent folders in the name", "../../etc/book", "ODBC_CREATE=1"},
        {"a separator in the name", "a/b", "ODBC_CREATE=1"},
        {"a backslash in the name", "a\\b", "ODBC_CREATE=1"},
        {"a relative path upwards", "book", "ODBC_PATH=../../etc;ODBC_CREATE=1"},
        {"an absolute path outside", "book", "ODBC_PATH=" + outside + ";ODBC_EXT=.db;ODBC_CREATE=1"},
        {"a file outside as the path", "book", "ODBC_PATH=" + outside + "/victim.db;ODBC_CREATE=1"},
        {"up from inside", "book", "ODBC_PATH=" + mine + "/../..;ODBC_EXT=.db;ODBC_CREATE=1"},
        {"a folder symlink escaping", "book", "ODBC_PATH=" + mine + "/escape;ODBC_EXT=.db;ODBC_CREATE=1"},
        {"a file symlink escaping", "linked", "ODBC_CREATE=1"},
        {"an extension with a path", "book", "ODBC_EXT=/../../victim;ODBC_CREATE=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_NE(OpenOver(*g_relay, c.db, c.options, error), 0);
        EXPECT_NE(error.find("网关拒绝"), std::string::npos) << error;
    }
    EXPECT_TRUE(std::filesystem::is_empty(outside)) << "nothing was made outside";

    // Inside the data folders a client's folder is kept; a client's server is
    // not asked for: the gateway serves its own engine.
    std::string error;
    EXPECT_EQ(OpenOver(*g_relay, "kept", "ODBC_PATH=" + g_relay->Home() + "/Backup;ODBC_EXT=.db;ODBC_CREATE=1", error), 0)
        << error;
    EXPECT_TRUE(Exists(g_relay->Home() + "/Backup/kept.db"));
    EXPECT_EQ(OpenOver(*g_relay, "nohost", "SERVER=evilhost;ODBC_CREATE=1", error), 0) << error;
    EXPECT_TRUE(Exists(mine + "/nohost.db"));
    EXPECT_EQ(OpenOver(*g_relay, "relative", "ODBC_PATH=MqZwZt;ODBC_EXT=.db;ODBC_CREATE=1", error), 0) << error;
    EXPECT_TRUE(Exists(mine + "/relative.db"));

    // The refusal is the error of that open only.
    CSQLDB c;
    c.SetUrl(g_relay->Url().c_str());
    EXPECT_NE(c.Open("a/b", "", "", kCreateOnGateway), 0);
    EXPECT_NE(std::string(c.GetErrorInfo()).find("网关拒绝"), std::string::npos);
    ASSERT_EQ(c.Open("nohost", "", "", ""), 0);
    EXPECT_LT(c.ExecuteSQL("SELECT * FROM NoSuchTable"), 0);
    EXPECT_EQ(std::string(c.GetErrorInfo()).find("网关拒绝"), std::string::npos) << c.GetErrorInfo();
}

// The engine itself keeps a network client's SQL inside its database: what
// would read or write another file is an error of the statement there, while
// the desktop's own process keeps it.
TEST(GatewayConfinement, SqlReachingOtherFilesIsRefusedOnTheGatewayOnly)
{
    const std::string outside = dbtest::TempFolder("sqlout");
    struct Statement
    {
        std::string sql;
        const char* made;  // the file it makes when it runs, or nullptr
    };
    const std::string secret = dbtest::TempFolder("sqlsecret") + "/secret.db";
    {
        CSQLDB s;
        ASSERT_EQ(s.Open("secret", "", "", ("ODBC_PATH=" + secret + ";ODBC_CREATE=1").c_str()), 0) << s.GetErrorInfo();
        ASSERT_EQ(s.ExecuteSQL("CREATE TABLE Secret (x INTEGER)"), 0);
    }
    for (const bool gateway : {true, false}) {
        SCOPED_TRACE(gateway ? "gateway" : "in process");
        CSQLDB c;
        if (gateway)
            c.SetUrl(g_relay->Url().c_str());
        ASSERT_EQ(c.Open(gateway ? "sqlreach" : "sqlreachlocal", "", "",
                         gateway ? kCreateOnGateway : SqliteOptions("sqlreach").c_str()),
                  0)
            << c.GetErrorInfo();
        const std::string copy = outside + (gateway ? "/gateway.db" : "/local.db");
        const std::vector<Statement> statements = {
            {"ATTACH DATABASE '" + secret + "' AS s", nullptr},
            {"DETACH DATABASE s", nullptr},
            {"VACUUM INTO '" + copy + "'", "copy"},
        };
        for (const Statement& st : statements) {
            SCOPED_TRACE(st.sql);
            const int rc = c.ExecuteSQL(st.sql.c_str());
            if (gateway) {
                EXPECT_LT(rc, 0);
                EXPECT_NE(std::string(c.GetErrorInfo()).find("authoriz"), std::string::npos) << c.GetErrorInfo();
            } else {
                EXPECT_EQ(rc, 0) << c.GetErrorInfo();
            }
            if (st.made) {
                EXPECT_EQ(Exists(copy), !gateway);
            }
        }
        EXPECT_LT(c.ExecuteSQL("SELECT load_extension('libm.so.6')"), 0) << "extensions stay off everywhere";
        EXPECT_EQ(c.ExecuteSQL("CREATE TABLE StillServed (x INTEGER)"), 0) << c.GetErrorInfo();
    }
}

// A gateway on PostgreSQL serves only under a role that owns its databases.
TEST(GatewayConfinement, APrivilegedPostgresRoleIsRefusedWithAClearMessage)
{
    DBTEST_NEED_POSTGRES();
    CSQLDB admin;  // in this process: the server's own code, not confined
    ASSERT_EQ(admin.Open("postgres", "", "", dbtest::PgServerOption().c_str()), 0) << admin.GetErrorInfo();
    const std::string role = dbtest::UniqueName("gwowner");
    ASSERT_EQ(admin.ExecuteSQL(("CREATE ROLE \"" + role + "\" LOGIN CREATEDB").c_str()), 0) << admin.GetErrorInfo();
    struct Case
    {
        const char* what;
        std::string user;  // DBUSERNAME; "": the test server's superuser
        bool opens;
    };
    const Case cases[] = {{"superuser", "", false}, {"owner of its databases", role, true}};
    std::vector<std::string> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dbtest::CTestRelay relay(dbtest::RelayEngine::Postgres, "pgrole");
        relay.Set("AllowPrivilegedRole", "0");
        relay.Set("DBUSERNAME", c.user);
        ASSERT_TRUE(relay.Start());
        const std::string name = dbtest::UniqueName("gwrole");
        made.push_back(name);
        std::string error;
        const int rc = OpenOver(relay, name.c_str(), kCreateOnGateway, error);
        if (c.opens) {
            EXPECT_EQ(rc, 0) << error;
        } else {
            EXPECT_NE(rc, 0);
            EXPECT_NE(error.find("AllowPrivilegedRole"), std::string::npos) << error;
        }
    }
    for (const std::string& name : made)
        dbtest::DropPostgresDatabase(name);
    admin.ExecuteSQL(("DROP ROLE IF EXISTS \"" + role + "\"").c_str());
}

// A DBNetOpen sends no options: the name is a file of the gateway's MqZwZt.
TEST(GatewayConfinement, AnOpenWithoutOptionsLandsInTheDatabaseFolder)
{
    std::string error;
    EXPECT_NE(OpenOver(*g_relay, "netbook", "", error), 0) << "nothing is created without ODBC_CREATE";
    {
        CSQLDB make;
        make.SetUrl(g_relay->Url().c_str());
        ASSERT_EQ(make.Open("netbook", "", "", kCreateOnGateway), 0) << make.GetErrorInfo();
        ASSERT_EQ(make.ExecuteSQL("CREATE TABLE NetMark (x INTEGER)"), 0);
    }
    EXPECT_TRUE(Exists(g_relay->DatabaseFolder() + "/netbook.db"));
    CSQLDB c;
    c.SetUrl(g_relay->Url().c_str());
    ASSERT_EQ(c.Open("netbook", nullptr, nullptr, nullptr), 0) << c.GetErrorInfo();
    EXPECT_EQ(c.ExecuteSQL("INSERT INTO NetMark (x) VALUES (1)"), 0) << c.GetErrorInfo();
}

// The gateway reads a client's option text with the one reader LocalSql
// uses: an ODBC_CREATE written with spaces, in other letters or among empty
// items still creates the database, on either engine.
const char* const kLenientCreates[] = {"ODBC_CREATE =1", " odbc_create = Yes ", ";;ODBC_EXT=.db;;ODBC_CREATE=TRUE;"};

TEST(GatewayConfinement, TheGatewayHonoursTheCreateLocalSqlAccepts)
{
    int n = 0;
    for (const char* text : kLenientCreates) {
        SCOPED_TRACE(text);
        const std::string db = "lenient" + std::to_string(n++);
        std::string error;
        EXPECT_NE(OpenOver(*g_relay, db.c_str(), "", error), 0) << "missing and not asked to create";
        EXPECT_EQ(OpenOver(*g_relay, db.c_str(), text, error), 0) << error;
        EXPECT_TRUE(Exists(g_relay->DatabaseFolder() + "/" + db + ".db"));
    }
}

TEST(GatewayConfinement, APostgresGatewayHonoursTheCreateLocalSqlAccepts)
{
    DBTEST_NEED_POSTGRES();
    for (const char* text : kLenientCreates) {
        SCOPED_TRACE(text);
        const std::string db = dbtest::UniqueName("gwlen");
        std::string error;
        EXPECT_EQ(OpenOver(*g_pgRelay, db.c_str(), text, error), 0) << error;
        dbtest::DropPostgresDatabase(db);
    }
}

TEST(GatewayConfinement, APostgresGatewayIgnoresTheClientsServer)
{
    DBTEST_NEED_POSTGRES();
    const std::string db = dbtest::UniqueName("gwpg");
    std::string error;
    EXPECT_EQ(OpenOver(*g_pgRelay, db.c_str(), "SERVER=evilhost:1;ODBC_CREATE=1", error), 0) << error;
    EXPECT_NE(OpenOver(*g_pgRelay, "a;b", "ODBC_CREATE=1", error), 0);
    EXPECT_NE(error.find("网关拒绝"), std::string::npos) << error;
    dbtest::DropPostgresDatabase(db);
}

}  // namespace

namespace {

// ---- the table locks shared by the gateway processes of one data folder ----

int LockOn(const dbtest::CTestRelay& relay, CSQLDB& c, const char* names)
{
    c.SetUrl(relay.Url().c_str());
    c.SetRetryConnectFunc(reinterpret_cast<void*>(GatewayGiveUpConnect));
    c.SetRetryLockFunc(reinterpret_cast<void*>(GiveUpLock));
    if (c.Open("locks", "", "", kCreateOnGateway) != 0)
        return -100;
    return c.Lock(names, 0, 0);
}

TEST(GatewayLocks, LocksBelongToOneDataFolderAndDieWithTheirGateway)
{
    dbtest::CTestRelay first(dbtest::RelayEngine::Sqlite, "lockfirst"), other(dbtest::RelayEngine::Sqlite, "lockother");
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(other.Start());
    CSQLDB holder, elsewhere;
    ASSERT_EQ(LockOn(first, holder, "GL_T"), 1);
    EXPECT_EQ(LockOn(other, elsewhere, "GL_T"), 1) << "another data folder has its own locks";

    // A gateway killed while its client holds a lock leaves nothing behind:
    // its successor on the same data folder grants the lock again.
    first.Stop(SIGKILL);
    ASSERT_TRUE(first.Start());
    CSQLDB next;
    EXPECT_EQ(LockOn(first, next, "GL_T"), 1);
}

}  // namespace
