// Guards CMqCwDB against values bent on the gateway road (every table through
// RemoteSql in this process), a wrong current database after opens and
// closes, a failed open that leaves or creates a file, lock names that let
// overlapping table lists pass each other, and retry paths that loop, end the
// program when they should not or go on when they should stop.
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <thread>
#include <chrono>

#include "DbTestSupport.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MqCwTestDb.h"
#include "MxClock.h"
#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"
#include "MxRegistry.h"
#include "SqlTestSupport.h"

using namespace mqcw;
using namespace mqcwtest;

namespace {

// The SqlBridge this process's in-process gateway runs on (dlopen of the
// path SqlRelay loaded gives the same library), for its session controls.
template <class F>
F BridgeFn(const char* name)
{
    static void* lib =
        dlopen((std::string(std::getenv("MX_BIN_DIR") ? std::getenv("MX_BIN_DIR") : ".") + "/libSqlBridge.so").c_str(),
               RTLD_NOW | RTLD_LOCAL);
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

// A clock whose sleeps only advance its tick count, with a hook per sleep.
struct FakeClock
{
    static inline ULONGLONG ticks = 0;
    static inline int sleeps = 0;
    static inline std::function<void(int)> onSleep;
    static ULONGLONG Tick() { return ticks; }
    static void Sleep(DWORD ms)
    {
        ticks += ms;
        ++sleeps;
        if (onSleep)
            onSleep(sleeps);
    }
    FakeClock()
    {
        ticks = 1000, sleeps = 0, onSleep = nullptr;
        const mx::ClockTable t{nullptr, &Tick, &Sleep};
        mx::SetClockTable(&t);
    }
    ~FakeClock()
    {
        mx::SetClockTable(nullptr);
        onSleep = nullptr;
    }
};

int g_exitCode = -1;
void RecordExit(int code) { g_exitCode = code; }

struct ExitRecorder
{
    ExitRecorder() { g_exitCode = -1, SetExitFuncForTest(&RecordExit); }
    ~ExitRecorder() { SetExitFuncForTest(nullptr); }
};

mx::CMessageBoxResponder::FailureCallback Fail()
{
    return [](const CString& p) { ADD_FAILURE() << p.GetString(); };
}

void OpenOn(CSQLDB& db, const TestDb& target)
{
    ASSERT_EQ(0, db.Open(target.name.c_str(), "", "", target.options.c_str())) << db.GetErrorInfo();
}

// ---- every table on the gateway road ---------------------------------------

class GatewayTablesTest : public ::testing::TestWithParam<EngineKind>
{};

TEST_P(GatewayTablesTest, EveryTableRoundTripsThroughRemoteSql)
{
    MQCW_REQUIRE_ENGINE(GetParam());
    TestDb target;
    MakeTestDb(target, GetParam());
    ASSERT_FALSE(target.name.empty());
    CSQLDB db;
    OpenOn(db, target);
    TTableConn<CSQLDB> conn(db);
    CTableStore store;
    RoundTripEveryTable(conn, store, [&db] { return db.GetErrorInfo(); });
}

// The named operations of CMqCwDB on the override connection, and the
// formatted statements.
TEST_P(GatewayTablesTest, NamedOperationsAndFormattedStatements)
{
    MQCW_REQUIRE_ENGINE(GetParam());
    TestDb target;
    MakeTestDb(target, GetParam());
    CSQLDB db;
    OpenOn(db, target);
    CMqCwDB fin;
    CMqCwDB::SetOutSQLDB(&db);

    EXPECT_EQ(0, fin.QRYEdit("ABIdTable", "sTable = 'Code'", "lLastId = %d ", 41));
    EXPECT_EQ(41, fin.Code_GetLastId());
    _CodeInfo code{};
    std::strcpy(code.sCode, "1001");
    std::strcpy(code.sCodeName, "现金");
    code.bEnd = 1;
    LONG id = 0;
    ASSERT_EQ(0, fin.Code_AddNew(&code, id));
    EXPECT_EQ(42, id);
    EXPECT_EQ(42, fin.Code_GetLastId());

    _CodeInfo* one = nullptr;
    ASSERT_EQ(0, fin.Code_GetInfo(one, 42));
    EXPECT_STREQ("现金", one->sCodeName);
    one->bCash = 1;
    std::strcpy(one->sCodeName, "库存现金");
    ASSERT_EQ(0, fin.Code_Edit(one));
    _CodeInfo** all = nullptr;
    LONG count = 0;
    ASSERT_EQ(0, fin.Code_GetInfo(all, count, ("sCodeName = " + std::string(CMqCwDB::SQLQuote("库存现金"))).c_str()));
    ASSERT_EQ(1, count);
    EXPECT_EQ(1, all[0]->bCash);
    char** cells = nullptr;
    LONG rows = 0;
    ASSERT_EQ(0, fin.Code_GetInfo(cells, rows, "sCode = '1001'"));
    EXPECT_STREQ("库存现金", cells[2]);
    EXPECT_EQ(0, fin.Code_ReleaseAllBuffer());

    EXPECT_EQ(0, fin.QRYAddNew("zTrade", "%d, %d, %s", 1, 0, CMqCwDB::SQLQuote("工业 'A'").GetString()));
    _zTradeInfo* trade = nullptr;
    ASSERT_EQ(0, fin.zTrade_GetInfo(trade, 1));
    EXPECT_STREQ("工业 'A'", trade->sTradeName);
    EXPECT_EQ(0, fin.Code_Delete(42));
    EXPECT_EQ(MQCW_E_NO_RECORD, fin.Code_GetInfo(one, 42));
    CMqCwDB::SetOutSQLDB(nullptr);
    EXPECT_EQ(MQCW_E_NOCONN, fin.Code_GetInfo(one, 42));
}

// A table is found by name whatever its letter case, a missing one is not,
// and without a connection the answer is an error, never "missing".
TEST_P(GatewayTablesTest, TableExistsWithoutLetterCase)
{
    MQCW_REQUIRE_ENGINE(GetParam());
    TestDb target;
    MakeTestDb(target, GetParam());
    CSQLDB db;
    OpenOn(db, target);
    CMqCwDB fin;
    CMqCwDB::SetOutSQLDB(&db);
    ASSERT_EQ(0, fin.QRYExecuteSQL("CREATE TABLE ProjItems07 (lId INTEGER, Field0 VARCHAR(10))"));
    for (const char* name : {"ProjItems07", "PROJITEMS07", "projitems07", "Plan", "code"})
        EXPECT_EQ(1, fin.QRYTableExists(name)) << name;
    for (const char* name : {"ProjItems08", "ProjItems0", "ProjItems07x", ""})
        EXPECT_EQ(0, fin.QRYTableExists(name)) << name;
    CMqCwDB::SetOutSQLDB(nullptr);
    EXPECT_LT(fin.QRYTableExists("Plan"), 0);
}

// Transactions of the finance object on its query connection: a commit keeps
// every write, a rollback none, an inner pair joins the outer transaction,
// and a refused insert inside one leaves nothing after the rollback.
TEST_P(GatewayTablesTest, TransactionsKeepOrDropEveryWrite)
{
    MQCW_REQUIRE_ENGINE(GetParam());
    TestDb target;
    MakeTestDb(target, GetParam());
    CSQLDB db;
    OpenOn(db, target);
    CMqCwDB fin;
    EXPECT_EQ(MQCW_E_NOCONN, fin.DBBeginTrans());
    CMqCwDB::SetOutSQLDB(&db);
    auto names = [&] {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        std::string out;
        if (fin.QRYGetData("SELECT sTradeName FROM zTrade ORDER BY lId", cells, cols, rows) == 0)
            for (int r = 0; r < rows; ++r)
                out += std::string(cells[r * cols]) + ";";
        fin.QRYReleaseBuffer(cells, cols, rows);
        return out;
    };
    auto add = [&](int id, const char* name) {
        return fin.QRYAddNew("zTrade", "%d, %d, %s", id, 0, CMqCwDB::SQLQuote(name).GetString());
    };

    ASSERT_EQ(0, fin.DBBeginTrans());
    EXPECT_EQ(0, add(1, "甲"));
    EXPECT_EQ(0, add(2, "乙"));
    EXPECT_EQ(0, fin.DBCommitTrans());
    EXPECT_EQ("甲;乙;", names());

    ASSERT_EQ(0, fin.DBBeginTrans());
    EXPECT_EQ(0, add(3, "丙"));
    EXPECT_EQ(0, fin.QRYDelete("zTrade", "lId = 1"));
    fin.DBRollback();
    EXPECT_EQ("甲;乙;", names());

    // An inner commit keeps nothing by itself: the outer rollback drops it.
    ASSERT_EQ(0, fin.DBBeginTrans("outer"));
    ASSERT_EQ(0, fin.DBBeginTrans("inner"));
    EXPECT_EQ(0, add(4, "丁"));
    EXPECT_EQ(0, fin.DBCommitTrans("inner"));
    fin.DBRollback();
    EXPECT_EQ("甲;乙;", names());

    // A duplicate key fails inside the transaction; the rollback takes the
    // write before it too, and the connection works on.
    ASSERT_EQ(0, fin.DBBeginTrans());
    EXPECT_EQ(0, add(5, "戊"));
    EXPECT_NE(0, add(1, "重复"));
    fin.DBRollback();
    EXPECT_EQ("甲;乙;", names());
    EXPECT_EQ(0, add(6, "己"));
    EXPECT_EQ("甲;乙;己;", names());
    CMqCwDB::SetOutSQLDB(nullptr);
}

DBTEST_ENGINES(GatewayTablesTest);

// ---- the list of open databases ----------------------------------------------

TEST(MqCwDBList, OpensSelectsAndClosesLocalDatabases)
{
    TestDb a, b, c;
    for (TestDb* t : {&a, &b, &c})
        MakeTestDb(*t, EngineKind::Sqlite);
    CMqCwDB fin;
    MqCwDBInfo *ia = nullptr, *ib = nullptr, *ic = nullptr;
    ASSERT_EQ(1, fin.DBOpen(ia, a.folder.c_str(), a.name.c_str(), 0));
    ASSERT_EQ(1, fin.DBOpen(ib, (b.folder + "\\").c_str(), b.name.c_str(), 0));
    ASSERT_EQ(1, fin.DBOpen(ic, c.folder.c_str(), c.name.c_str(), 0));
    EXPECT_EQ(ic, CMqCwDB::DBCurrDB());
    EXPECT_EQ(0, std::strncmp(ia->szName, "SADB_", 5));
    EXPECT_EQ(ib->nNo, ia->nNo + 1);
    char expected[32];
    std::snprintf(expected, sizeof expected, "SADB_%04d_%s", ib->nNo, b.name.c_str());
    EXPECT_STREQ(expected, ib->szName);
    EXPECT_EQ(b.folder + "\\" + b.name + ".db", ib->lpszPath);

    std::string lower = ia->szName;
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(1, fin.DBSelect(lower.c_str()));
    EXPECT_EQ(ia, CMqCwDB::DBCurrDB());
    EXPECT_EQ(1, fin.DBSelect(ib->nNo));
    EXPECT_EQ(ib, CMqCwDB::DBCurrDB());
    EXPECT_EQ(0, fin.DBSelect("nothing"));

    char buf[260];
    std::strcpy(buf, ic->szName);
    char* p = buf;
    ASSERT_EQ(1, fin.GetSpecDBPath(p));
    EXPECT_STREQ(ic->lpszPath, buf);
    ASSERT_EQ(1, fin.GetSpecDBName(p));
    EXPECT_STREQ(ic->szName, buf);

    // A failed open changes nothing and creates no file.
    MqCwDBInfo* missing = ia;
    EXPECT_EQ(0, fin.DBOpen(missing, a.folder.c_str(), "nosuchbook", 0));
    EXPECT_EQ(nullptr, missing);
    EXPECT_FALSE(std::filesystem::exists(a.folder + "/nosuchbook.db"));
    EXPECT_EQ(ib, CMqCwDB::DBCurrDB());

    // Closing the current one of three makes the latest remaining current.
    EXPECT_EQ(1, fin.DBClose(ib));
    EXPECT_EQ(ic, CMqCwDB::DBCurrDB());
    EXPECT_EQ(1, fin.DBClose(ic->szName));
    EXPECT_EQ(ia, CMqCwDB::DBCurrDB());

    // A second object starts without a current database or override.
    CSQLDB other;
    CMqCwDB::SetOutSQLDB(&other);
    CMqCwDB second;
    EXPECT_EQ(nullptr, CMqCwDB::DBCurrDB());
    EXPECT_EQ(nullptr, CMqCwDB::GetOutSQLDB());
    EXPECT_EQ(0x10074153u, second.DBVersion(nullptr));

    // A desktop-database code opens its own file, not the set's ".db".
    USHORT access = 'M' | ('A' << 8);
    EXPECT_EQ(0x1007414Du, second.DBVersion(&access));
    MqCwDBInfo* none = nullptr;
    EXPECT_EQ(0, second.DBOpen(none, a.folder.c_str(), a.name.c_str(), 0));
    EXPECT_EQ(nullptr, CMqCwDB::DBCurrDB());
    EXPECT_STREQ("", second.SQLCallDllFunc("MxOperate.Dll", "MxDataFind", "0;x"));
    CMqCwDB::SetOutSQLDB(nullptr);
}

// The desktop-database codes open a file database of their own extension:
// "MA" may create its ".mdb", "MB" and "MF" open an existing ".dbf"; the id
// carries the code, a re-open finds the same file, and an unknown code opens
// nothing.
TEST(MqCwDBList, EachLocalEngineCodeOpensItsOwnFile)
{
    TestDb a;
    MakeTestDb(a, EngineKind::Sqlite, false);
    CMqCwDB fin;
    struct Case
    {
        char code[3];
        const char* ext;
        int create;
    } const cases[] = {{"MA", ".mdb", 1}, {"MB", ".dbf", 0}, {"MF", ".dbf", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        USHORT code = static_cast<USHORT>(c.code[0] | (c.code[1] << 8));
        fin.DBVersion(&code);
        const std::string file = a.folder + "/" + a.name + c.ext;
        if (!c.create) {
            // Without a create option the file must be there: the ".mdb" of
            // the first case stands in for it.
            MqCwDBInfo* missing = nullptr;
            std::filesystem::remove(file);
            EXPECT_EQ(0, fin.DBOpen(missing, a.folder.c_str(), a.name.c_str(), 1));
            EXPECT_FALSE(std::filesystem::exists(file));
            std::filesystem::copy_file(a.folder + "/" + a.name + ".mdb", file);
        }
        MqCwDBInfo* info = nullptr;
        ASSERT_EQ(1, fin.DBOpen(info, a.folder.c_str(), a.name.c_str(), c.create));
        EXPECT_EQ(0, std::strncmp(info->szName, c.code, 2)) << info->szName;
        EXPECT_EQ(a.folder + "\\" + a.name + c.ext, info->lpszPath);
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(0, fin.QRYExecuteSQL("CREATE TABLE IF NOT EXISTS t (n INTEGER)"));
        EXPECT_EQ(0, fin.QRYExecuteSQL("INSERT INTO t (n) VALUES (7)"));
        EXPECT_EQ(1, fin.DBOpen(info)) << "the re-open";
        EXPECT_EQ(1, fin.DBClose(info));
    }
    USHORT unknown = 'Z' | ('Z' << 8);
    fin.DBVersion(&unknown);
    MqCwDBInfo* none = nullptr;
    EXPECT_EQ(0, fin.DBOpen(none, a.folder.c_str(), a.name.c_str(), 1));
    EXPECT_EQ(nullptr, none);
    USHORT sa = 'S' | ('A' << 8);
    fin.DBVersion(&sa);
}

// A close the connection refuses (its gateway session is gone and is not
// opened again) is a failure by name, by number and by record alike, and the
// database stays listed and current; on a new session the close succeeds.
TEST(MqCwDBList, ARefusedCloseFailsAndKeepsTheDatabaseListed)
{
    TestDb a;
    MakeTestDb(a, EngineKind::Sqlite);
    CMqCwDB fin;
    MqCwDBInfo* info = nullptr;
    ASSERT_EQ(1, fin.DBOpen(info, a.folder.c_str(), a.name.c_str(), 0));
    auto destroy = BridgeFn<int (*)(int*)>("DBEDestoryDB");
    ASSERT_NE(nullptr, destroy);
    info->lpDB->SetRetryOpenFunc(nullptr);
    int h = info->lpDB->GetSessionHandle();
    destroy(&h);
    EXPECT_EQ(0, fin.DBClose(info->szName));
    EXPECT_EQ(0, fin.DBClose(info->nNo));
    EXPECT_EQ(0, fin.DBClose(info));
    EXPECT_EQ(info, CMqCwDB::DBCurrDB());
    EXPECT_EQ(1, fin.DBSelect(info->szName));

    ASSERT_EQ(1, fin.DBOpen(info));  // a new session on the same file
    EXPECT_EQ(1, fin.DBClose(info->nNo));
    EXPECT_EQ(nullptr, CMqCwDB::DBCurrDB());
    EXPECT_EQ(0, fin.DBClose(a.name.c_str())) << "nothing of that name is listed";
}

// ---- lock names and lock waits --------------------------------------------------

TEST(MqCwDBLocks, NamesOnePerTableWithTheDatabaseId)
{
    TestDb t;
    MakeTestDb(t, EngineKind::Sqlite);
    CMqCwDB fin;
    EXPECT_STREQ("_Code$@ _RegMain$@", CMqCwDB::SQLLockNames("Code  RegMain").GetString());
    MqCwDBInfo* info = nullptr;
    ASSERT_EQ(1, fin.DBOpen(info, t.folder.c_str(), t.name.c_str(), 0));
    const std::string id = info->szName;
    EXPECT_EQ(id + "_Code$@ " + id + "_RegMain$@", CMqCwDB::SQLLockNames("Code RegMain").GetString());
    EXPECT_STREQ("", CMqCwDB::SQLLockNames("").GetString());
}

// A database of this object with the lock callback, and a second session
// on the same file that holds the lock on table.
class LockWaitTest : public ::testing::Test
{
protected:
    void Hold(const char* table)
    {
        MakeTestDb(m_target, EngineKind::Sqlite);
        ASSERT_EQ(1, m_fin.DBOpen(m_info, m_target.folder.c_str(), m_target.name.c_str(), 0));
        m_info->lpDB->SetRetryLockFunc(reinterpret_cast<void*>(&OnRetryLock));
        OpenOn(m_holder, m_target);
        ASSERT_EQ(1, m_holder.Lock(CMqCwDB::SQLLockNames(table).GetString(), 0, 0));
    }

    TestDb m_target;
    CMqCwDB m_fin;
    MqCwDBInfo* m_info = nullptr;
    CSQLDB m_holder;
    FakeClock m_clock;
    ExitRecorder m_exits;
    mx::CMessageBoxResponder m_responder{Fail()};
};

// Waits of 5 s, the question after 30 s on every further attempt, No keeps
// waiting, Yes has the server force the holder's locks off (MxDataDefend),
// and the lock is then taken.
TEST_F(LockWaitTest, ARefusedLockIsWaitedOutAndForcedOffOnYes)
{
    Hold("RegMain");
    const int holderSession = m_holder.GetSessionHandle();
    for (int attempt = 1; attempt <= 8; ++attempt) {
        m_responder.Push(IDRETRY);
        if (attempt >= 7)
            m_responder.Push(attempt == 8 ? IDYES : IDNO);
    }
    EXPECT_EQ(2, m_fin.SQLLock("Code RegMain", 0, 0)) << "overlapping lists exclude each other";
    EXPECT_EQ(8, FakeClock::sleeps);
    EXPECT_EQ(0u, m_responder.Remaining());
    EXPECT_EQ(kLockPauseMs * 8, FakeClock::ticks - 1000);
    int questions = 0;
    for (const auto& box : m_responder.Boxes())
        questions += box.text == "数据表锁定已经超时,强制解锁吗?";
    EXPECT_EQ(2, questions);
    m_fin.SQLUnLock("Code RegMain", 0);
    // The holder's session is gone; its next call opens a new one.
    char** cells = nullptr;
    int cols = 0, rows = 0;
    EXPECT_EQ(0, m_holder.GetData("SELECT lId FROM Code", cells, cols, rows));
    EXPECT_NE(holderSession, m_holder.GetSessionHandle());
    EXPECT_EQ(-1, g_exitCode);
}

TEST_F(LockWaitTest, DecliningToWaitEndsTheProgram)
{
    Hold("Code");
    m_responder.Push(IDCANCEL);
    EXPECT_EQ(0, m_fin.SQLLock("Code", 0, 0));
    EXPECT_EQ(1, g_exitCode);
}

// A quiet wait asks nothing within its bound: a lock freed meanwhile is
// taken without a word; one still held after it is asked about, and
// declining says that the program ends before it ends.
TEST_F(LockWaitTest, AQuietWaitAsksOnlyAfterItsBoundAndSaysWhyTheProgramEnds)
{
    struct CQuiet
    {
        CQuiet() { SetQuietLockWait(20000, "其他工作站正在使用数据,程序将退出。"); }
        ~CQuiet() { SetQuietLockWait(0, nullptr); }
    } quiet;
    Hold("Code");
    FakeClock::onSleep = [this](int n) {
        if (n == 3)
            m_holder.UnLock(CMqCwDB::SQLLockNames("Code").GetString(), 0);
    };
    EXPECT_EQ(1, m_fin.SQLLock("Code", 0, 0));
    EXPECT_TRUE(m_responder.Boxes().empty());
    m_fin.SQLUnLock("Code", 0);
    FakeClock::onSleep = nullptr;

    ASSERT_EQ(1, m_holder.Lock(CMqCwDB::SQLLockNames("Code").GetString(), 0, 0));
    FakeClock::sleeps = 0;
    m_responder.Push(IDCANCEL);
    m_responder.Push(IDOK);
    EXPECT_EQ(0, m_fin.SQLLock("Code", 0, 0));
    EXPECT_EQ(5, FakeClock::sleeps) << "four quiet attempts in 20 s, the question at the fifth";
    ASSERT_EQ(2u, m_responder.Boxes().size());
    EXPECT_EQ(m_responder.Boxes()[1].text, "其他工作站正在使用数据,程序将退出。");
    EXPECT_EQ(1, g_exitCode);
}

// ---- session loss, busy engine, lost replies ---------------------------------------

class RetryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeTestDb(m_target, EngineKind::Sqlite);
        OpenOn(m_db, m_target);
        m_db.SetRetryOpenFunc(reinterpret_cast<void*>(&OnRetryOpen));
        m_db.SetRetryConnectFunc(reinterpret_cast<void*>(&OnRetryConnect));
        ASSERT_NE(nullptr, BridgeFn<int (*)(int*)>("DBEDestoryDB"));
    }

    int CountCodes()
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const int rc = m_db.GetData("SELECT COUNT(*) FROM Code", cells, cols, rows);
        m_db.ReleaseBuffer(cells, cols, rows);
        return rc;
    }

    void DropSession()
    {
        int h = m_db.GetSessionHandle();
        BridgeFn<int (*)(int*)>("DBEDestoryDB")(&h);
    }

    TestDb m_target;
    CSQLDB m_db;
    FakeClock m_clock;
    ExitRecorder m_exits;
};

TEST_F(RetryTest, ALostSessionWithoutLocksIsOpenedAgainSilently)
{
    mx::CMessageBoxResponder responder(Fail());
    const int before = m_db.GetSessionHandle();
    DropSession();
    EXPECT_EQ(0, CountCodes());
    EXPECT_NE(before, m_db.GetSessionHandle());
    EXPECT_TRUE(responder.Boxes().empty());
    EXPECT_EQ(-1, g_exitCode);
}

TEST_F(RetryTest, ALostSessionThatHeldLocksStopsTheProgram)
{
    ASSERT_EQ(1, m_db.Lock("x_Code$@", 0, 0));
    mx::CMessageBoxResponder responder(Fail());
    responder.Push(IDOK);
    DropSession();
    EXPECT_NE(0, CountCodes());
    ASSERT_EQ(1u, responder.Boxes().size());
    EXPECT_STREQ("锁已经被强制解除, 不能重新连接, 请重新启动程序!", responder.Boxes()[0].text.GetString());
    EXPECT_EQ(1, g_exitCode);
}

// A server-side call holds the engine (the bridge's lock, as another
// station's making of a database takes it) over several attempts of one
// call: one message at the wait's start, however many attempts follow, and
// the call then goes through; 取消 gives the call up at once.
TEST_F(RetryTest, ABusyEngineIsWaitedOutWithOneMessage)
{
    auto lockEng = BridgeFn<int (*)()>("DBELockEng");
    auto unlockEng = BridgeFn<int (*)()>("DBEUnLockEng");
    ASSERT_EQ(1, lockEng());
    FakeClock::onSleep = [&](int n) {
        if (n == 4)
            unlockEng();
    };
    mx::CMessageBoxResponder responder(Fail());
    responder.Push(IDOK);
    EXPECT_EQ(0, CountCodes());
    EXPECT_EQ(4, FakeClock::sleeps) << "four attempts met the busy engine";
    ASSERT_EQ(1u, responder.Boxes().size());
    EXPECT_STREQ("服务忙, 请稍后!", responder.Boxes()[0].text.GetString());
    EXPECT_EQ(-1, g_exitCode);

    ASSERT_EQ(1, lockEng());
    FakeClock::onSleep = nullptr;
    FakeClock::sleeps = 0;
    responder.Push(IDCANCEL);
    EXPECT_NE(0, CountCodes());
    EXPECT_EQ(0, FakeClock::sleeps);
    EXPECT_EQ(2u, responder.Boxes().size());
    EXPECT_EQ(-1, g_exitCode);
    unlockEng();
    EXPECT_EQ(0, CountCodes());
}

// The busy window (DoBusyWait), installed as a program with windows does:
// it waits each attempt's back-off, no message box shows, and it is closed
// once, when the call goes through; 取消 in it during the first start says
// why the program ends, and ends it.
struct FakeBusyWindow
{
    static inline int waits = 0, ends = 0, cancelAt = 0;
    static inline std::function<void(int)> onWait;
    static int Wait(DWORD ms)
    {
        FakeClock::ticks += ms;  // the window waits that long
        ++waits;
        if (onWait)
            onWait(waits);
        return waits == cancelAt ? 0 : 1;
    }
    static void End() { ++ends; }
    FakeBusyWindow()
    {
        waits = ends = cancelAt = 0;
        onWait = nullptr;
        SetBusyWaitWindow(&Wait, &End);
    }
    ~FakeBusyWindow()
    {
        SetBusyWaitWindow(nullptr, nullptr);
        onWait = nullptr;
    }
};

TEST_F(RetryTest, TheBusyWindowIsOneWaitForTheWholeCall)
{
    auto lockEng = BridgeFn<int (*)()>("DBELockEng");
    auto unlockEng = BridgeFn<int (*)()>("DBEUnLockEng");
    FakeBusyWindow window;
    mx::CMessageBoxResponder responder(Fail());
    ASSERT_EQ(1, lockEng());
    FakeBusyWindow::onWait = [&](int n) {
        EXPECT_EQ(0, FakeBusyWindow::ends) << "the window stays up between attempts";
        if (n == 30)  // past the bound of a wait without a window
            unlockEng();
    };
    EXPECT_EQ(0, CountCodes());
    EXPECT_EQ(30, FakeBusyWindow::waits);
    EXPECT_EQ(1, FakeBusyWindow::ends);
    EXPECT_TRUE(responder.Boxes().empty());
    EXPECT_EQ(0, CountCodes());
    EXPECT_EQ(1, FakeBusyWindow::ends) << "a call that met no busy server closes nothing";

    struct CQuiet
    {
        CQuiet() { SetQuietLockWait(20000, "其他工作站正在建立系统设置库或帐套,程序将退出。"); }
        ~CQuiet() { SetQuietLockWait(0, nullptr); }
    } quiet;
    FakeBusyWindow::waits = FakeBusyWindow::ends = 0;
    FakeBusyWindow::onWait = nullptr;
    FakeBusyWindow::cancelAt = 2;
    ASSERT_EQ(1, lockEng());
    responder.Push(IDOK);
    EXPECT_NE(0, CountCodes());
    unlockEng();
    EXPECT_EQ(2, FakeBusyWindow::waits);
    EXPECT_GE(FakeBusyWindow::ends, 1);
    ASSERT_EQ(1u, responder.Boxes().size());
    EXPECT_STREQ("其他工作站正在建立系统设置库或帐套,程序将退出。", responder.Boxes()[0].text.GetString());
    EXPECT_EQ(1, g_exitCode);
}

// A re-open that keeps failing asks after a few attempts and then fails.
TEST_F(RetryTest, AReopenThatKeepsFailingAsksAndGivesUp)
{
    CSQLDB fresh;  // no database to open again
    mx::CMessageBoxResponder responder(Fail());
    EXPECT_EQ(1, OnRetryOpen(&fresh, 0, 0, 1));
    EXPECT_EQ(1, OnRetryOpen(&fresh, 0, 0, 2));
    responder.Push(IDNO);
    EXPECT_EQ(0, OnRetryOpen(&fresh, 0, 0, kReopenAsk));
    EXPECT_EQ(1u, responder.Boxes().size());
    EXPECT_EQ(0, OnRetryOpen(&fresh, 0, 1, kBusyMax + 1));
}

// Another station's work this one needs (another first start making the
// model): one busy window for the whole wait, kept through the busy calls
// its checks meet and closed once; the wait ends when the work is done, after
// its bound, or on 取消 (during the first start the program ends, saying why).
TEST_F(RetryTest, WaitingForAnotherStationsWorkIsOneWindow)
{
    auto lockEng = BridgeFn<int (*)()>("DBELockEng");
    auto unlockEng = BridgeFn<int (*)()>("DBEUnLockEng");
    FakeBusyWindow window;
    mx::CMessageBoxResponder responder(Fail());
    ASSERT_EQ(1, lockEng());
    FakeBusyWindow::onWait = [&](int n) {
        if (n == 3)
            unlockEng();
    };
    int checks = 0;
    EXPECT_TRUE(WaitWhileOtherWorks([&] { return CountCodes() == 0 && ++checks == 2; }, 60000));
    EXPECT_EQ(2, checks);
    EXPECT_EQ(4, FakeBusyWindow::waits) << "three in the first check's busy call, one before the second check";
    EXPECT_EQ(1, FakeBusyWindow::ends);
    EXPECT_TRUE(responder.Boxes().empty());

    FakeBusyWindow::waits = FakeBusyWindow::ends = 0;
    FakeBusyWindow::onWait = nullptr;
    EXPECT_FALSE(WaitWhileOtherWorks([] { return false; }, 10000));
    EXPECT_EQ(9, FakeBusyWindow::waits) << "back-offs of 0.1, 0.2, 0.4, 0.8, 1.6 and 2 s up to 10 s";
    EXPECT_EQ(1, FakeBusyWindow::ends);

    struct CQuiet
    {
        CQuiet() { SetQuietLockWait(20000, "其他工作站正在建立系统设置库或帐套,程序将退出。"); }
        ~CQuiet() { SetQuietLockWait(0, nullptr); }
    } quiet;
    FakeBusyWindow::waits = FakeBusyWindow::ends = 0;
    FakeBusyWindow::cancelAt = 2;
    responder.Push(IDOK);
    EXPECT_FALSE(WaitWhileOtherWorks([] { return false; }, 60000));
    EXPECT_EQ(2, FakeBusyWindow::waits);
    EXPECT_EQ(1, FakeBusyWindow::ends);
    ASSERT_EQ(1u, responder.Boxes().size());
    EXPECT_EQ(1, g_exitCode);
}

// A lost reply: the question, the settings read again on a reconnect, the
// program ended on a No, and no question at all past the limit.
TEST_F(RetryTest, ALostReplyAsksAndReadsTheSettingsAgain)
{
    HKEY list = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, MXNET_PRODUCT_KEY, 0, nullptr, 0, KEY_ALL_ACCESS,
                                            nullptr, &list, nullptr));
    const char data[] = "财务,2,SOFTWARE\\Corvenda\\MqCwTest";
    RegSetValueEx(list, "MqCwTest", 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof data - 1);
    RegCloseKey(list);
    CString host = "127.0.0.1";
    SetRegKey(host);
    ASSERT_EQ(1, SetServerToRegSz("MqCwTest", host.GetString(), MXNET_DBSERVER));
    ASSERT_EQ(1, SetServerToRegSz("MqCwTest", "1", MXNET_DBPORT));
    SetRetryProduct("MqCwTest");

    CSQLDB db;
    mx::CMessageBoxResponder responder(Fail());
    responder.Push(IDYES);
    EXPECT_EQ(1, OnRetryConnect(&db, 1));
    EXPECT_STREQ("http://127.0.0.1:1/", db.GetUrl());
    responder.Push(IDNO);
    EXPECT_EQ(0, OnRetryConnect(&db, 2));
    EXPECT_EQ(1, g_exitCode);
    EXPECT_EQ(0, OnRetryConnect(&db, kConnectMax + 1));
    EXPECT_EQ(2u, responder.Boxes().size());
}

}  // namespace

namespace {

// ---- the "rbk" copy -------------------------------------------------------

TEST(MqCwDBCopy, BackupChangeRestoreBringsTheTablesBack)
{
    EXPECT_STREQ("D:\\Data\\Books.rbk", CMqCwDB::BackupCopyName("D:\\Data\\Books.db").GetString());
    EXPECT_STREQ("", CMqCwDB::BackupCopyName("D:\\Data.d\\Books").GetString());

    TestDb t;
    MakeTestDb(t, EngineKind::Sqlite);
    CMqCwDB fin;
    MqCwDBInfo* info = nullptr;
    ASSERT_EQ(1, fin.DBOpen(info, t.folder.c_str(), t.name.c_str(), 0));
    EXPECT_EQ(0, fin.DBRestoreDatabase(nullptr)) << "no copy yet";
    ASSERT_EQ(0, fin.QRYExecuteSQL("INSERT INTO Dept (lId, sDeptName) VALUES (1, '财务部')"));
    ASSERT_EQ(1, fin.DBBackupDatabase(nullptr, 1));
    EXPECT_TRUE(std::filesystem::exists(t.folder + "/" + t.name + ".rbk"));
    ASSERT_EQ(1, fin.DBBackupDatabase(nullptr, 0)) << "a second copy replaces the first";

    ASSERT_EQ(0, fin.QRYExecuteSQL("UPDATE Dept SET sDeptName = '销售部' WHERE lId = 1"));
    ASSERT_EQ(0, fin.QRYExecuteSQL("INSERT INTO Dept (lId, sDeptName) VALUES (2, 'x')"));
    ASSERT_EQ(1, fin.DBRestoreDatabase(nullptr));
    _DeptInfo** depts = nullptr;
    LONG count = 0;
    ASSERT_EQ(0, fin.Dept_GetInfo(depts, count, nullptr));
    ASSERT_EQ(1, count);
    EXPECT_STREQ("财务部", depts[0]->sDeptName);
    EXPECT_EQ(0, fin.Code_GetLastId()) << "counters come back too";

    char other[] = "/nowhere/else.db";
    EXPECT_EQ(0, fin.DBBackupDatabase(other, 1)) << "a file this object has not open";
}

}  // namespace

namespace {

// ---- through the gateway over HTTP ------------------------------------------

void SetProduct(const char* product, int port)
{
    HKEY list = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, MXNET_PRODUCT_KEY, 0, nullptr, 0, KEY_ALL_ACCESS,
                                            nullptr, &list, nullptr));
    const std::string data = std::string("测试,2,SOFTWARE\\Corvenda\\") + product;
    RegSetValueEx(list, product, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                  static_cast<DWORD>(data.size()));
    RegCloseKey(list);
    CString host = "127.0.0.1";
    SetRegKey(host);
    ASSERT_EQ(1, SetServerToRegSz(product, host.GetString(), MXNET_DBSERVER));
    ASSERT_EQ(1, SetServerToRegSz(product, std::to_string(port).c_str(), MXNET_DBPORT));
}

// DBNetOpen reaches the gateway named by the product's settings; a gateway
// that goes away leads to the reconnect question, a No ends the program, and
// a Yes after the address changed sends the failed request to the new one.
TEST(MqCwDBGateway, NetOpenAndReconnectToAChangedAddress)
{
    TestDb t;
    MakeTestDb(t, EngineKind::Sqlite);
    // The gateway opens a database named without options in its own folder.
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "netopen");
    ASSERT_TRUE(relay.Start());
    std::filesystem::copy_file(t.folder + "/" + t.name + ".db", relay.DatabaseFolder() + "/book.db");
    SetProduct("MqCwNet", relay.Port());

    CMqCwDB fin;
    MqCwDBInfo* info = nullptr;
    ASSERT_EQ(1, fin.DBNetOpen(info, "book", "MqCwNet"));
    EXPECT_STREQ("book", info->szName);
    EXPECT_EQ(0, info->nNo);
    EXPECT_EQ(relay.Url(), std::string(info->lpDB->GetUrl()));
    EXPECT_EQ(0, fin.Code_GetLastId());

    ExitRecorder exits;
    FakeClock clock;
    const int firstPort = relay.Port();
    relay.Stop(SIGKILL);  // as a crash: no wait for open connections
    {
        mx::CMessageBoxResponder responder(Fail());
        responder.Push(IDNO);
        EXPECT_EQ(MQCW_E_COUNTER_READ, fin.Code_GetLastId());
        EXPECT_EQ(1, g_exitCode);
    }
    ASSERT_TRUE(relay.Start());  // the same data at a new address
    SetProduct("MqCwNet", relay.Port());
    mx::CMessageBoxResponder responder(Fail());
    responder.Push(IDYES);
    EXPECT_EQ(0, fin.Code_GetLastId());
    EXPECT_EQ(relay.Url(), std::string(info->lpDB->GetUrl()));

    // A failed gateway open leaves the list and the current database alone.
    MqCwDBInfo* none = info;
    SetProduct("MqCwNone", firstPort);  // the first gateway is gone
    responder.Push(IDNO);
    EXPECT_EQ(0, fin.DBNetOpen(none, "book", "MqCwNone"));
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ(info, CMqCwDB::DBCurrDB());
    EXPECT_EQ(1, fin.DBClose(info));
}

// A refused lock of a gateway's session waits on the gateway, queued until
// the holder lets go, instead of pausing on the client and asking the user:
// the lock arrives without a pause or a box.
TEST(MqCwDBGateway, ARefusedLockWaitsOnTheGatewayNotOnTheClient)
{
    TestDb t;
    MakeTestDb(t, EngineKind::Sqlite);
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "netwait");
    relay.Set("LogLockWaits", "1");
    ASSERT_TRUE(relay.Start());
    std::filesystem::copy_file(t.folder + "/" + t.name + ".db", relay.DatabaseFolder() + "/book.db");
    SetProduct("MqCwWait", relay.Port());

    CMqCwDB fin;
    MqCwDBInfo* info = nullptr;
    ASSERT_EQ(1, fin.DBNetOpen(info, "book", "MqCwWait"));
    EXPECT_TRUE(info->lpDB->LockWaitsOnGateway());
    const CString names = CMqCwDB::SQLLockNames("Code");
    CSQLDB holder;
    holder.SetUrl(relay.Url().c_str());
    ASSERT_EQ(0, holder.Open("book", nullptr, nullptr, nullptr)) << holder.GetErrorInfo();
    ASSERT_EQ(1, holder.Lock(names.GetString(), 0, 0));

    FakeClock clock;
    mx::CMessageBoxResponder responder(Fail());
    // The holder lets go once the lock waits in the gateway's queue, as the
    // gateway's log says (two minutes at most).
    std::atomic<bool> queued{false};
    std::thread release([&holder, &relay, &queued, names] {
        for (int i = 0; i < 12000 && !queued; ++i) {
            queued = relay.Output().find("lock wait: ") != std::string::npos;
            if (!queued)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        holder.UnLock(names.GetString(), 0);
    });
    EXPECT_EQ(1, fin.SQLLock("Code", 0, 0));
    release.join();
    EXPECT_TRUE(queued) << relay.Output();
    EXPECT_EQ(0, FakeClock::sleeps) << "the client paused although the gateway waited";
    EXPECT_TRUE(responder.Boxes().empty());
    fin.SQLUnLock("Code", 0);
    EXPECT_EQ(1, fin.DBClose(info));
}

// The product's access key travels with every gateway open: the right key
// opens, a wrong one is refused like an unreachable gateway.
TEST(MqCwDBGateway, NetOpenSendsTheProductsAccessKey)
{
    TestDb t;
    MakeTestDb(t, EngineKind::Sqlite);
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "netkey");
    relay.Set("AccessKey", "gw;key");
    ASSERT_TRUE(relay.Start());
    std::filesystem::copy_file(t.folder + "/" + t.name + ".db", relay.DatabaseFolder() + "/book.db");
    ExitRecorder exits;
    FakeClock clock;
    struct Case
    {
        const char* key;
        int opened;
    } cases[] = {{"gw;key", 1}, {"gw;kez", 0}, {"", 0}};
    for (const Case& c : cases) {
        SetProduct("MqCwKey", relay.Port());
        CString key = c.key;
        SetRegKey(key);
        ASSERT_EQ(1, SetServerToRegSz("MqCwKey", key.GetString(), MXNET_ACCESSKEY));
        mx::CMessageBoxResponder responder(Fail());
        if (!c.opened)
            responder.Push(IDNO);
        CMqCwDB fin;
        MqCwDBInfo* info = nullptr;
        EXPECT_EQ(c.opened, fin.DBNetOpen(info, "book", "MqCwKey")) << c.key;
        if (info)
            fin.DBClose(info);
    }
}

}  // namespace
