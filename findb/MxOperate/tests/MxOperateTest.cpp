// Guards the server-side data operations against a restore that does not
// bring the data back exactly, a backup or restore run on a database in use
// without the engine lock, results that report success on failure, and names
// from clients that reach paths outside the data folders.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "GatewayLogin.h"
#include "LocalSql.h"
#include "MqCwSchemaDDL.h"
#include "MqCwSetCatalogue.h"
#include "MqCwTableList.h"
#include "MxLibrary.h"
#include "MxOperate.h"
#include "MxRegistry.h"
#include "SqlTestSupport.h"

namespace {

using dbtest::PgConnInfo;
using dbtest::UniqueName;

// The template database of new account sets, as MxOperate names it.
const char kTemplate[] = "Corvenda_MqZw";

// The gateway's bridge of this process, the one a gateway loads by name.
HMODULE Bridge()
{
    static HMODULE lib = LoadLibrary("SqlBridge.DLL");
    return lib;
}

template <class F>
F BridgeFn(const char* name)
{
    return Bridge() ? reinterpret_cast<F>(GetProcAddress(Bridge(), name)) : nullptr;
}

// Has the bridge load MxOperate as a gateway does (the library this test
// links: the same file), with one server-side call in a session.
bool LoadThroughTheBridge()
{
    auto create = BridgeFn<int (*)(int*)>("DBECreateDB");
    auto destroy = BridgeFn<int (*)(int*)>("DBEDestoryDB");
    auto call = BridgeFn<const char* (*)(int*, const char*, const char*, const char*)>("DBECallDllFunc");
    int h = 0;
    if (!create || !destroy || !call || !create(&h))
        return false;
    call(&h, "MxOperate", "MxDataFind", "2");
    destroy(&h);
    return true;
}

void SetGateway(const char* name, const std::string& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer", 0, nullptr, 0,
                                            KEY_ALL_ACCESS, nullptr, &key, nullptr));
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

std::string Result(const char* r) { return r ? r : "(null)"; }

enum class Engine { Sqlite,
                    Postgres };

class MxOperateTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            DBTEST_NEED_POSTGRES();
            // Creates copy the template, whose name is fixed on the shared
            // server: the programs that make sets there take turns.
            ASSERT_TRUE(m_serverLock.Take("settings-db"));
        }
        ASSERT_TRUE(LoadThroughTheBridge());
        m_root = dbtest::TempFolder("mxop");
        std::filesystem::create_directories(m_root + "/MqZwZt");
        SetGateway("DBPath", m_root + "\\");
        SetGateway("DBINFO", GetParam() == Engine::Postgres ? "SQLSERVER" : "SYBASE");
        SetGateway("DBSERVER", PgConnInfo() ? PgConnInfo() : "");
        m_source = UniqueName("Src");
        m_book = UniqueName("Book");
        // The source account set: the finance tables with one department.
        localsql::CSQLDB db;
        ASSERT_TRUE(Open(db, m_source, true));
        ASSERT_EQ(0, mqcw::CreateFinTables(db));
        ASSERT_EQ(0, db.ExecuteSQL("INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName) VALUES (1, 1, '01', '财务部')"));
    }

    void TearDown() override
    {
        if (GetParam() == Engine::Postgres)
            for (const std::string& n : {m_source, m_book, m_book + "b"})
                dbtest::DropPostgresDatabase(n);
        if (GetParam() == Engine::Postgres)
            for (const std::string& n : m_dropLater)
                dbtest::DropPostgresDatabase(n);
    }

    bool Open(localsql::CSQLDB& db, const std::string& name, bool create)
    {
        std::string options = GetParam() == Engine::Postgres ? dbtest::PgServerOption()
                                                             : "ODBC_PATH=" + m_root + "/MqZwZt;ODBC_EXT=.db";
        if (create)
            options += ";ODBC_CREATE=1";
        return db.Open(name.c_str(), "", "", options.c_str()) == 0;
    }

    std::string DeptName(const std::string& book)
    {
        localsql::CSQLDB db;
        if (!Open(db, book, false))
            return "(no database)";
        char** cells = nullptr;
        int cols = 0, rows = 0;
        std::string name = "(no row)";
        if (db.GetData("SELECT sDeptName FROM Dept WHERE lId = 1", cells, cols, rows) == 0 && rows == 1 && cells[0])
            name = cells[0];
        db.ReleaseBuffer(cells, cols, rows);
        return name;
    }

    void Exec(const std::string& book, const char* sql)
    {
        localsql::CSQLDB db;
        ASSERT_TRUE(Open(db, book, false));
        ASSERT_EQ(0, db.ExecuteSQL(sql)) << db.GetErrorInfo();
    }

    std::string Op(const std::string& text) { return Result(MxDataOperate(text.c_str())); }

    std::string m_root, m_source, m_book;
    std::vector<std::string> m_dropLater;
    dbtest::CPgServerLock m_serverLock;
};

// Create from a source, back up, change, restore: the data come back exactly.
TEST_P(MxOperateTest, BackupChangeRestoreBringsTheDataBack)
{
    EXPECT_EQ("(null)", Result(MxDataFind(("0;" + m_book).c_str())));
    ASSERT_EQ("0", Op("1;" + m_book + ";" + m_source));
    EXPECT_EQ("0;" + m_book, Result(MxDataFind(("0;" + m_book).c_str())));
    EXPECT_EQ("财务部", DeptName(m_book));

    ASSERT_EQ("0", Op("3;bk1;" + m_book));
    EXPECT_EQ("1;" + m_book + ";bk1", Result(MxDataFind(("1;" + m_book + ";bk1").c_str())));
    EXPECT_EQ(m_book + ".db", Result(MxDataBkGet("Backup\\bk1\\*.*")));

    Exec(m_book, "UPDATE Dept SET sDeptName = '销售部' WHERE lId = 1");
    Exec(m_book, "INSERT INTO Dept (lId, sDeptName) VALUES (2, 'x')");
    ASSERT_EQ("0", Op("4;" + m_book + ";bk1"));
    EXPECT_EQ("财务部", DeptName(m_book));
    localsql::CSQLDB db;
    ASSERT_TRUE(Open(db, m_book, false));
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, db.GetData("SELECT lId FROM Dept", cells, cols, rows));
    EXPECT_EQ(1, rows);
    db.ReleaseBuffer(cells, cols, rows);
    db.Close();

    // Nothing done is not reported as done.
    EXPECT_EQ("-1", Op("9;anything"));
    EXPECT_EQ("-1", Op("3;bk3;nosuchbook"));
    EXPECT_EQ("-1", Op("4;" + m_book + ";nosuchbackup"));
    EXPECT_EQ("-1", Op("1;" + m_book + "x;nosuchsource"));
}

// A restore waits for nobody: with the engine lock held elsewhere it is refused.
TEST_P(MxOperateTest, RestoreIsRefusedWhileTheEngineIsLocked)
{
    ASSERT_EQ("0", Op("1;" + m_book + ";" + m_source));
    ASSERT_EQ("0", Op("3;bk2;" + m_book));
    auto lockEng = BridgeFn<int (*)()>("DBELockEng");
    auto unlockEng = BridgeFn<int (*)()>("DBEUnLockEng");
    ASSERT_NE(nullptr, lockEng);
    ASSERT_EQ(1, lockEng());
    EXPECT_EQ("-1", Op("4;" + m_book + ";bk2"));
    EXPECT_EQ("1", Result(MxDataDefend("x_Code$@")));
    unlockEng();
    EXPECT_EQ("0", Op("4;" + m_book + ";bk2"));
}

// Two makers of one database take turns: a create while another call holds
// the lock is refused and makes nothing (it never drops the other's copy).
TEST_P(MxOperateTest, CreateIsRefusedWhileAnotherHoldsTheLock)
{
    auto lockEng = BridgeFn<int (*)()>("DBELockEng");
    auto unlockEng = BridgeFn<int (*)()>("DBEUnLockEng");
    ASSERT_NE(nullptr, lockEng);
    ASSERT_EQ(1, lockEng());
    EXPECT_EQ("-1", Op("1;" + m_book + ";" + m_source));
    EXPECT_EQ("(null)", Result(MxDataFind(("0;" + m_book).c_str())));
    unlockEng();
    EXPECT_EQ("0", Op("1;" + m_book + ";" + m_source));
    EXPECT_EQ("财务部", DeptName(m_book));
}

// The engine lock is the bridge's, handed over once when it loads the
// library; without it nothing that needs the lock runs, and MxDataDefend
// says there is no gateway.
TEST_P(MxOperateTest, WithoutTheBridgesLockNothingIsReplaced)
{
    ASSERT_EQ("0", Op("1;" + m_book + ";" + m_source));
    ASSERT_EQ("0", Op("3;bk4;" + m_book));
    MxOperateInit(nullptr, nullptr, nullptr);
    EXPECT_EQ("0", Result(MxDataDefend("x_Code$@")));
    EXPECT_EQ("-1", Op("4;" + m_book + ";bk4"));
    EXPECT_EQ("-1", Op("2;" + m_book));
    EXPECT_EQ("0;" + m_book, Result(MxDataFind(("0;" + m_book).c_str())));
    MxOperateInit(BridgeFn<int (*)()>("DBELockEng"), BridgeFn<int (*)()>("DBEUnLockEng"),
                  BridgeFn<void (*)(const char*)>("DBEForceUnLock"));
    EXPECT_EQ("1", Result(MxDataDefend("x_Code$@")));
    EXPECT_EQ("0", Op("4;" + m_book + ";bk4"));
}

// Names that could reach outside the data folders are refused with each
// function's failure result, and nothing is made.
TEST_P(MxOperateTest, BadNamesAreRefused)
{
    const char* bad[] = {"..", "../x", "..\\x", "a/b", "a\\b", "/etc/passwd", ".hidden", "a b", "", "名字"};
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        const std::string n = name;
        EXPECT_EQ("-1", Op("1;" + n + ";" + m_source));
        if (!n.empty()) {  // an empty source names the template
            EXPECT_EQ("-1", Op("1;" + m_book + ";" + n));
        }
        EXPECT_EQ("-1", Op("2;" + n));
        EXPECT_EQ("-1", Op("3;" + n + ";" + m_source));
        EXPECT_EQ("-1", Op("3;bk;" + n));
        EXPECT_EQ("-1", Op("4;" + n + ";bk"));
        EXPECT_EQ("-1", Op("4;" + m_book + ";" + n));
        EXPECT_EQ("(null)", Result(MxDataFind(("0;" + n).c_str())));
        EXPECT_EQ("(null)", Result(MxDataFind(("1;" + m_book + ";" + n).c_str())));
        EXPECT_EQ("-1", Op("7;" + n));
        EXPECT_EQ("(null)", Result(MxDataYears(n.c_str())));
        EXPECT_EQ("-1", Result(MxDataBkRead(("bk;" + n + ";0").c_str())));
        EXPECT_EQ("-1", Result(MxDataBkRead((n + ";a.db;0").c_str())));
        EXPECT_EQ("-1", Result(MxDataBkWrite(("bk;" + n + ";0;QUJD").c_str())));
        EXPECT_EQ("-1", Result(MxDataBkWrite((n + ";a.db;0;QUJD").c_str())));
    }
    for (const char* pattern : {"..\\*", "Backup\\..\\..\\*", "\\etc\\*", "/etc/*", "Backup\\\\*", "Backup\\a b"})
        EXPECT_EQ("(null)", Result(MxDataBkGet(pattern))) << pattern;
    EXPECT_FALSE(std::filesystem::exists(m_root + "/x.db"));
}

// A create without a source copies the template, made on first use with
// every finance table and its counter row.
// On PostgreSQL the template is a database of the test server, dropped
// before and after so that it is made from this build's descriptions.
TEST_P(MxOperateTest, CreateFromTheTemplate)
{
    const bool server = GetParam() == Engine::Postgres;
    if (server)
        dbtest::DropPostgresDatabase(kTemplate);
    ASSERT_EQ("0", Op("1;" + m_book + ";"));
    if (server)
        EXPECT_EQ(std::string("0;") + kTemplate, Result(MxDataFind((std::string("0;") + kTemplate).c_str())));
    else
        EXPECT_TRUE(std::filesystem::exists(m_root + "/MqZwZt/" + kTemplate + ".db"));
    localsql::CSQLDB db;
    ASSERT_TRUE(Open(db, m_book, false));
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, db.GetData("SELECT COUNT(*) FROM ABIdTable", cells, cols, rows));
    EXPECT_EQ(std::to_string(MQCW_TABLE_COUNT), cells[0]) << "one counter row per table";
    db.ReleaseBuffer(cells, cols, rows);
    EXPECT_EQ("0", Op("1;" + m_book + "b;")) << "the second create finds the template";
    db.Close();
    if (server)
        dbtest::DropPostgresDatabase(kTemplate);
}

// The year being carried forward stays open while its copy is made: a
// source with a session (and an open transaction) still gives an exact copy,
// leaves no work file behind, and a copy onto the source's own name is refused.
TEST_P(MxOperateTest, CreateFromASourceInUse)
{
    localsql::CSQLDB held;
    ASSERT_TRUE(Open(held, m_source, false));
    held.BeginTrans("held");
    ASSERT_EQ(0, held.ExecuteSQL("UPDATE Dept SET sMemo = 'x' WHERE lId = 1"));
    ASSERT_EQ("0", Op("1;" + m_book + ";" + m_source));
    EXPECT_EQ("财务部", DeptName(m_book));
    EXPECT_EQ("(null)", Result(MxDataBkGet("Backup\\*.*")));
    EXPECT_EQ("-1", Op("1;" + m_source + ";" + m_source));
    held.Rollback();
    EXPECT_EQ("财务部", DeptName(m_source));
}

TEST_P(MxOperateTest, EraseRemovesTheDatabase)
{
    ASSERT_EQ("0", Op("1;" + m_book + ";" + m_source));
    ASSERT_EQ("0", Op("2;" + m_book));
    EXPECT_EQ("(null)", Result(MxDataFind(("0;" + m_book).c_str())));
    EXPECT_EQ("0", Op("2;" + m_book)) << "a name without a database is left alone";
}

// A year erased right after its last session closed: the server keeps a
// closed session for a moment and refuses the drop while it is there, so a
// carry-forward's erase of the new year it had just closed failed now and
// then and left the year behind. The held session here closes once the erase
// is seen asking the server about the year's sessions; a session that stays
// open is never ended.
// A file has no sessions on a server: the case runs on PostgreSQL alone.
class MxOperatePgTest : public MxOperateTest
{};

TEST_P(MxOperatePgTest, EraseWaitsForASessionClosingAsItRuns)
{
    ASSERT_EQ("0", Op("1;" + m_book + ";" + m_source));
    auto held = std::make_unique<localsql::CSQLDB>();
    ASSERT_TRUE(Open(*held, m_book, false));
    std::atomic<bool> erased{false};
    std::thread closer([&] {
        localsql::CSQLDB watch;
        if (!Open(watch, "postgres", false))
            return;
        const std::string asks = "SELECT COUNT(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND query LIKE "
                                 "'%pg_stat_activity WHERE datname = ''" +
                                 m_book + "''%'";
        while (!erased) {
            char** cells = nullptr;
            int cols = 0, rows = 0;
            const bool seen = watch.GetData(asks.c_str(), cells, cols, rows) == 0 && rows == 1 && cells[0] &&
                              std::string(cells[0]) != "0";
            watch.ReleaseBuffer(cells, cols, rows);
            if (seen)
                break;
        }
        held.reset();
    });
    const std::string erase = Op("2;" + m_book);
    erased = true;
    closer.join();
    EXPECT_EQ("0", erase);
    EXPECT_EQ("(null)", Result(MxDataFind(("0;" + m_book).c_str())));

    // Still open: the erase is refused and the session keeps its year.
    ASSERT_EQ("0", Op("1;" + m_book + ";" + m_source));
    localsql::CSQLDB open;
    ASSERT_TRUE(Open(open, m_book, false));
    EXPECT_EQ("-1", Op("2;" + m_book));
    EXPECT_EQ("财务部", DeptName(m_book));
}

// The settings database of a first start: made with its tables once, never
// replaced by a second call, and a bad name reaches no file.
TEST_P(MxOperateTest, CreateTheSettingsDatabase)
{
    const std::string set = UniqueName("Set");
    ASSERT_EQ("0", Op("5;" + set));
    {
        localsql::CSQLDB db;
        ASSERT_TRUE(Open(db, set, false));
        ASSERT_EQ(0, db.ExecuteSQL("INSERT INTO zAccountM (lId, sAccId) VALUES (1, '001')"));
        char** cells = nullptr;
        int cols = 0, rows = 0;
        ASSERT_EQ(0, db.GetData("SELECT COUNT(*) FROM AccountUserAuth", cells, cols, rows));
        EXPECT_STREQ("0", cells[0]);
        db.ReleaseBuffer(cells, cols, rows);
    }
    EXPECT_EQ("-1", Op("5;" + set)) << "an existing settings database is kept";
    {
        localsql::CSQLDB db;
        ASSERT_TRUE(Open(db, set, false));
        char** cells = nullptr;
        int cols = 0, rows = 0;
        ASSERT_EQ(0, db.GetData("SELECT COUNT(*) FROM zAccountM", cells, cols, rows));
        EXPECT_STREQ("1", cells[0]);
        db.ReleaseBuffer(cells, cols, rows);
    }
    EXPECT_EQ("-1", Op("5;..\\x"));
    EXPECT_EQ("-1", Op("5;"));
    if (GetParam() == Engine::Postgres)
        dbtest::DropPostgresDatabase(set);
}

// Operation 6 on an existing settings database: the catalogue rows it lost
// come back, rows present stay, a database that does not exist is not made.
TEST_P(MxOperateTest, AddTheCatalogueToAnExistingSettingsDatabase)
{
    const std::string set = UniqueName("Set");
    EXPECT_EQ("-1", Op("6;" + set)) << "no settings database yet";
    EXPECT_EQ("(null)", Result(MxDataFind(("0;" + set).c_str())));
    ASSERT_EQ("0", Op("5;" + set));
    auto count = [&](const char* sql) {
        localsql::CSQLDB db;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        std::string v = "?";
        if (Open(db, set, false) && db.GetData(sql, cells, cols, rows) == 0 && rows == 1 && cells[0])
            v = cells[0];
        db.ReleaseBuffer(cells, cols, rows);
        return v;
    };
    const std::string full = count("SELECT COUNT(*) FROM zAuth");
    Exec(set, "DELETE FROM zAuth WHERE lModulId = 10");
    Exec(set, "DELETE FROM Moduls WHERE lModulId = 0");
    Exec(set, "UPDATE zAuth SET sAuthName = 'kept' WHERE lModulId = 1 AND lInAuthId = 2");
    ASSERT_EQ("0", Op("6;" + set));
    ASSERT_EQ("0", Op("6;" + set)) << "a second run is harmless";
    EXPECT_EQ(full, count("SELECT COUNT(*) FROM zAuth"));
    EXPECT_EQ(std::to_string(mqcw::SetModules().size()), count("SELECT COUNT(*) FROM Moduls"));
    EXPECT_EQ("kept", count("SELECT sAuthName FROM zAuth WHERE lModulId = 1 AND lInAuthId = 2"));
    EXPECT_EQ("-1", Op("6;..\\x"));
    if (GetParam() == Engine::Postgres)
        dbtest::DropPostgresDatabase(set);
}

// The years of a set by the exact name rule (set "1" does not list set
// "12"'s years, nor a name with a fifth year digit); a backup moved out and
// back in pieces of at most 1 MiB, in order, restores the data; a work
// folder goes with "7".
TEST_P(MxOperateTest, YearsBackupPiecesAndWorkFolders)
{
    const bool server = GetParam() == Engine::Postgres;
    const std::string one = "Y" + std::to_string(::getpid() % 100000), twelve = one + "2";
    const std::string base = std::string(gatewaylogin::YearBaseName()) + "_";
    const std::string y25 = base + one + "_2025", y26 = base + one + "_2026", other = base + twelve + "_2026";
    const std::string odd = base + one + "_20270";
    m_dropLater = {y25, y26, other, odd};
    for (const std::string& n : m_dropLater) {
        if (server)
            dbtest::DropPostgresDatabase(n);
        ASSERT_EQ("0", Op("1;" + n + ";")) << n;
    }
    EXPECT_EQ("2025;2026", Result(MxDataYears(one.c_str())));
    EXPECT_EQ("2026", Result(MxDataYears(twelve.c_str())));
    EXPECT_EQ("", Result(MxDataYears("nosuchset")));

    // Two and a half MiB of rows that do not compress away.
    Exec(y26, "INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName) VALUES (1, 1, '01', '财务部')");
    Exec(y26, server ? "CREATE TABLE Big AS SELECT md5(g::text) || md5((g * 7)::text) AS t FROM generate_series(1, 60000) g"
                     : "CREATE TABLE Big AS WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < 40) "
                       "SELECT randomblob(65536) AS t FROM g");
    ASSERT_EQ("0", Op("3;bkout;" + y26));
    const std::string file = y26 + ".db";
    long long offset = 0;
    int pieces = 0;
    for (;;) {
        const std::string piece = Result(MxDataBkRead(("bkout;" + file + ";" + std::to_string(offset)).c_str()));
        ASSERT_EQ("0;", piece.substr(0, 2));
        if (piece.size() == 2)
            break;
        ASSERT_LE(piece.size() - 2, (1u << 20) / 3 * 4 + 4);
        ASSERT_EQ("0", Result(MxDataBkWrite(("bkin;" + file + ";" + std::to_string(offset) + ";" + piece.substr(2)).c_str())));
        // A piece out of order, or sent twice, is refused.
        EXPECT_EQ("-1", Result(MxDataBkWrite(("bkin;" + file + ";" + std::to_string(offset) + "1;" + piece.substr(2)).c_str())));
        offset = static_cast<long long>(std::filesystem::file_size(m_root + "/Backup/bkin/" + file));
        ++pieces;
    }
    EXPECT_GE(pieces, 3);
    EXPECT_EQ(std::filesystem::file_size(m_root + "/Backup/bkout/" + file), std::filesystem::file_size(m_root + "/Backup/bkin/" + file));
    Exec(y26, "UPDATE Dept SET sDeptName = '销售部' WHERE lId = 1");
    ASSERT_EQ("0", Op("4;" + y26 + ";bkin"));
    EXPECT_EQ("财务部", DeptName(y26));

    struct
    {
        const char* call;
        std::string param;
    } const refused[] = {
        {"read", "bkout;" + file + ";-1"},
        {"read", "bkout;" + file + ";12x"},
        {"read", "bkout;" + file + ";"},
        {"read", "bkout;nosuch.db;0"},
        {"write", "bkin;" + file + ";0;not base64!"},
        {"write", "bkin;" + file + ";0"},
        {"write", "bkin;" + file + ";0;" + std::string((1u << 20) / 3 * 4 + 12, 'A')},
    };
    for (const auto& r : refused) {
        const std::string got = Result(std::string(r.call) == "read" ? MxDataBkRead(r.param.c_str()) : MxDataBkWrite(r.param.c_str()));
        EXPECT_EQ("-1", got) << r.param.substr(0, 60);
    }
    EXPECT_EQ("0;", Result(MxDataBkRead(("bkout;" + file + ";999999999").c_str())));

    ASSERT_EQ("0", Op("7;bkin"));
    EXPECT_FALSE(std::filesystem::exists(m_root + "/Backup/bkin"));
    EXPECT_EQ("0", Op("7;bkin"));  // already gone
    EXPECT_TRUE(std::filesystem::exists(m_root + "/Backup/bkout/" + file));
    EXPECT_EQ("-1", Op("7;"));
}

INSTANTIATE_TEST_SUITE_P(Engines, MxOperateTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return info.param == Engine::Sqlite ? "Sqlite" : "Postgres"; });
INSTANTIATE_TEST_SUITE_P(Engines, MxOperatePgTest, ::testing::Values(Engine::Postgres),
                         [](const auto&) { return "Postgres"; });

}  // namespace
