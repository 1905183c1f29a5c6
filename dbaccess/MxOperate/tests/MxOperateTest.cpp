// Guards the server-side data operations against a restore that does not
// bring the data back exactly, a backup or restore run on a database in use
// without the engine lock, results that report success on failure, and names
// from clients that reach paths outside the data folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "LocalSql.h"
#include "MqCwSchemaDDL.h"
#include "MxLibrary.h"
#include "MxOperate.h"
#include "MxRegistry.h"

namespace {

// Numbers the names that Unique makes. The process id keeps parallel test processes apart and the
// counter keeps names within one process apart: in process 4711 the first calls give mxop_4711_0,
// Src_4711_1 and Book_4711_2.
std::atomic<int> g_counter{0};

std::string Unique(const char* what)
{
    return std::string(what) + "_" + std::to_string(getpid()) + "_" + std::to_string(g_counter++);
}

// The value stays in the registry after the test, so SetUp writes its three values anew for each
// run. A failed ASSERT leaves only this helper, not the test that called it.
void SetGateway(const char* name, const std::string& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer", 0, nullptr, 0,
                                            KEY_ALL_ACCESS, nullptr, &key, nullptr));
    // The size counts the terminating zero, so even an empty value is stored as one byte.
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

// Turns a null result into the text "(null)", since building a std::string from a null pointer is
// undefined.
std::string Result(const char* r) { return r ? r : "(null)"; }

const char* PgConnInfo() { return std::getenv("CORVENDA_TEST_PG"); }

enum class Engine { Sqlite, Postgres };

class MxOperateTest : public ::testing::TestWithParam<Engine> {
protected:
    // A skip or fatal failure here keeps the test body from running, but TearDown still runs,
    // possibly with both database names empty.
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres && !PgConnInfo()) {
            // On a developer's machine a missing server only skips the Postgres runs; in CI it
            // fails, so they cannot drop out unnoticed.
            if (std::getenv("CI"))
                FAIL() << "CORVENDA_TEST_PG is not set in CI";
            GTEST_SKIP() << "CORVENDA_TEST_PG is not set";
        }
        const char* tmp = std::getenv("MX_TEST_TMP");
        m_root = std::string(tmp ? tmp : "/tmp") + "/" + Unique("mxop");
        std::filesystem::create_directories(m_root + "/MqZwZt");
        // Must name the same root that Open uses below, or the operations and the checks would
        // look at different databases. The Sqlite files lie in its MqZwZt folder.
        SetGateway("DBPath", m_root + "\\");
        SetGateway("DBINFO", GetParam() == Engine::Postgres ? "SQLSERVER" : "SYBASE");
        SetGateway("DBSERVER", PgConnInfo() ? PgConnInfo() : "");
        m_source = Unique("Src");
        m_book = Unique("Book");
        // The source account set: the finance tables with one department.
        localsql::CSQLDB db;
        ASSERT_TRUE(Open(db, m_source, true));
        ASSERT_EQ(0, mqcw::CreateFinTables(db));
        ASSERT_EQ(0, db.ExecuteSQL("INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName) VALUES (1, 1, '01', '财务部')"));
    }

    // Only server databases are dropped; the Sqlite files stay under m_root. The connection goes
    // to "postgres" because a database cannot be dropped over a connection to itself. IF EXISTS
    // covers tests that never made m_book, and FORCE ends sessions still open on it.
    void TearDown() override
    {
        if (GetParam() != Engine::Postgres || !PgConnInfo())
            return;
        localsql::CSQLDB admin;
        if (admin.Open("postgres", "", "", (std::string("SERVER=") + PgConnInfo()).c_str()) == 0)
            for (const std::string& n : {m_source, m_book})
                admin.ExecuteSQL(("DROP DATABASE IF EXISTS \"" + n + "\" WITH (FORCE)").c_str());
    }

    // Opens a database directly, not through the operations under test, so that their effect is
    // checked independently. Without create no ODBC_CREATE is passed, as the checks want to see a
    // missing database, not make one.
    bool Open(localsql::CSQLDB& db, const std::string& name, bool create)
    {
        std::string options = GetParam() == Engine::Postgres
                                  ? std::string("SERVER=") + PgConnInfo()
                                  : "ODBC_PATH=" + m_root + "/MqZwZt;ODBC_EXT=.db";
        if (create)
            options += ";ODBC_CREATE=1";
        return db.Open(name.c_str(), "", "", options.c_str()) == 0;
    }

    // Each kind of failure gives its own text, so a failed comparison shows whether the database
    // or the row was missing. The name is copied before the buffer holding it is released.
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

    // Runs one command, "number;argument;argument": 1 creates a book from a source, 2 erases one,
    // 3 backs up and 4 restores. The order differs: "3;bk1;Book" names the backup first,
    // "4;Book;bk1" the book first.
    std::string Op(const std::string& text) { return Result(MxDataOperate(text.c_str())); }

    std::string m_root, m_source, m_book;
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

    // One row is changed and one added, so a restore that only put old rows back over the present
    // ones would still leave lId 2 and fail the row count.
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
    // The added x makes a book name not yet used, leaving the missing source as the reason for the
    // refusal.
    EXPECT_EQ("-1", Op("1;" + m_book + "x;nosuchsource"));
}

// A restore waits for nobody: with the engine lock held elsewhere it is refused.
TEST_P(MxOperateTest, RestoreIsRefusedWhileTheEngineIsLocked)
{
    ASSERT_EQ("0", Op("1;" + m_book + ";" + m_source));
    ASSERT_EQ("0", Op("3;bk2;" + m_book));
    HMODULE bridge = LoadLibrary("SqlBridge.DLL");
    ASSERT_NE(nullptr, bridge);
    auto lockEng = reinterpret_cast<int (*)()>(GetProcAddress(bridge, "DBELockEng"));
    auto unlockEng = reinterpret_cast<int (*)()>(GetProcAddress(bridge, "DBEUnLockEng"));
    ASSERT_EQ(1, lockEng());
    // The same command is given again after the unlock and succeeds, which shows that the lock
    // alone caused this refusal.
    EXPECT_EQ("-1", Op("4;" + m_book + ";bk2"));
    EXPECT_EQ("1", Result(MxDataDefend("x_Code$@")));
    unlockEng();
    EXPECT_EQ("0", Op("4;" + m_book + ";bk2"));
    // Freed last, because lockEng and unlockEng point into this library.
    FreeLibrary(bridge);
}

// Names that could reach outside the data folders are refused with each
// function's failure result, and nothing is made.
TEST_P(MxOperateTest, BadNamesAreRefused)
{
    const char* bad[] = {"..", "../x", "..\\x", "a/b", "a\\b", "/etc/passwd", ".hidden", "a b", "", "名字"};
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        const std::string n = name;
        // The bad name takes each argument's place in turn. The other argument is well formed, so
        // a check left out for one position shows up.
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
    }
    for (const char* pattern : {"..\\*", "Backup\\..\\..\\*", "\\etc\\*", "/etc/*", "Backup\\\\*", "Backup\\a b"})
        EXPECT_EQ("(null)", Result(MxDataBkGet(pattern))) << pattern;
    // Where "../x" would land if it were joined to the MqZwZt folder: one level up, as x.db in the
    // root.
    EXPECT_FALSE(std::filesystem::exists(m_root + "/x.db"));
}

// A create without a source copies the template, made on first use with
// every finance table and its counter row.
TEST_P(MxOperateTest, CreateFromTheTemplate)
{
    if (GetParam() == Engine::Postgres)
        GTEST_SKIP() << "the template's fixed name is shared by every user of the test server";
    // The empty part after the last semicolon is the missing source.
    ASSERT_EQ("0", Op("1;" + m_book + ";"));
    EXPECT_TRUE(std::filesystem::exists(m_root + "/MqZwZt/Corvenda_MqZw.db"));
    localsql::CSQLDB db;
    ASSERT_TRUE(Open(db, m_book, false));
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, db.GetData("SELECT COUNT(*) FROM ABIdTable", cells, cols, rows));
    EXPECT_STREQ("64", cells[0]);
    db.ReleaseBuffer(cells, cols, rows);
    EXPECT_EQ("0", Op("1;" + m_book + "b;")) << "the second create finds the template";
}

TEST_P(MxOperateTest, EraseRemovesTheDatabase)
{
    ASSERT_EQ("0", Op("1;" + m_book + ";" + m_source));
    ASSERT_EQ("0", Op("2;" + m_book));
    EXPECT_EQ("(null)", Result(MxDataFind(("0;" + m_book).c_str())));
    // Unlike a create, backup or restore with a missing source, book or backup, erasing a missing
    // book reports success.
    EXPECT_EQ("0", Op("2;" + m_book)) << "a name without a database is left alone";
}

// Runs every TEST_P once per engine. The lambda puts a readable engine name at the end of the test
// name, as in Engines/MxOperateTest.EraseRemovesTheDatabase/Sqlite, in place of an index.
INSTANTIATE_TEST_SUITE_P(Engines, MxOperateTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return info.param == Engine::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
