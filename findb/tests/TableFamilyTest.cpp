// Guards the record family of the 75 finance tables against lost or bent
// values (a field that does not come back as written on either engine, a
// text cut inside a character), against wrong result codes, and against two
// programs getting the same new id.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "MqCwRecords.h"
#include "MqCwSchemaDDL.h"
#include "MqCwTableAccess.h"
#include "MqCwTestDb.h"
#include "OleAuto.h"
#include "SqlTestSupport.h"

using namespace mqcw;
using namespace mqcwtest;

namespace {

class TableFamilyTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        MQCW_REQUIRE_ENGINE(GetParam());
        MakeTestDb(m_target, GetParam());
        ASSERT_FALSE(m_target.name.empty()) << "test database not created";
        ASSERT_EQ(0, m_db.Open(m_target.name.c_str(), "", "", m_target.options.c_str())) << m_db.GetErrorInfo();
    }

    int Exec(const std::string& sql) { return m_db.ExecuteSQL(sql.c_str()); }

    LONG CountRows(const char* table, const std::string& where = "")
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const std::string sql = "SELECT COUNT(*) FROM " + std::string(table) + (where.empty() ? "" : " WHERE " + where);
        if (m_db.GetData(sql.c_str(), cells, cols, rows) != 0 || !cells)
            return -1;
        const LONG n = std::atoi(cells[0]);
        m_db.ReleaseBuffer(cells, cols, rows);
        return n;
    }

    TestDb m_target;
    localsql::CSQLDB m_db;
    TTableConn<localsql::CSQLDB> m_conn{m_db};
    CTableStore m_store;
};

// Every table: add, read by id, read as strings, edit, read again, delete.
TEST_P(TableFamilyTest, EveryTableRoundTripsEveryFieldKind)
{
    RoundTripEveryTable(m_conn, m_store, [this] { return m_db.GetErrorInfo(); });
}

// Texts read are cut to n-1 bytes of whole characters; texts written too.
TEST_P(TableFamilyTest, TextsAreCutToTheirFieldWithoutSplittingACharacter)
{
    struct Case
    {
        const char* stored;  // sCode of Code is char[16]: 15 bytes
        const char* read;
    } cases[] = {
        {"A账账账账账账账", "A账账账账账账账"},   // exactly 15 bytes
        {"账账账账账账账账", "账账账账账账账"},   // 16 bytes, a character across the cut
        {"A账账账账账账账B", "A账账账账账账账"},  // 16 bytes, ASCII at the cut
        {"", ""},
    };
    LONG id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ++id;
        ASSERT_EQ(0, Exec("INSERT INTO Code (lId, sCode) VALUES (" + std::to_string(id) + ", " +
                          localsql::QuoteText(c.stored) + ")"))
            << m_db.GetErrorInfo();
        void* got = nullptr;
        ASSERT_EQ(0, m_store.GetRecord(&m_conn, MQCW_TBL_Code, got, id));
        EXPECT_STREQ(c.read, static_cast<_CodeInfo*>(got)->sCode);
    }

    // A field filled to its last byte, without a terminator.
    _CodeInfo rec{};
    std::memcpy(rec.sCode, "账账账账账账账账", sizeof rec.sCode);
    ASSERT_EQ(0, m_store.AddNew(&m_conn, MQCW_TBL_Code, &rec, id));
    void* got = nullptr;
    ASSERT_EQ(0, m_store.GetRecord(&m_conn, MQCW_TBL_Code, got, id));
    EXPECT_STREQ("账账账账账账账", static_cast<_CodeInfo*>(got)->sCode);
}

// NULL cells read as 0 and empty texts.
TEST_P(TableFamilyTest, NullCellsReadAsZeroAndEmpty)
{
    ASSERT_EQ(0, Exec("INSERT INTO RegSub (lId, lTieId, nRow) VALUES (7, 3, 1)")) << m_db.GetErrorInfo();
    void* got = nullptr;
    ASSERT_EQ(0, m_store.GetRecord(&m_conn, MQCW_TBL_RegSub, got, 7));
    _RegSubInfo want{};
    want.lId = 7, want.lTieId = 3, want.nRow = 1;
    ExpectSameRecord(Table(MQCW_TBL_RegSub), &want, got);
}

// The counter rules: next id after the counter, the counter advanced with
// the row, no row without a counter, a counter found without letter case,
// and a failed insert that leaves the counter where it was.
TEST_P(TableFamilyTest, NewIdsFollowTheCounterRow)
{
    ASSERT_EQ(0, Exec("UPDATE ABIdTable SET lLastId = 41 WHERE sTable = 'Dept'"));
    _DeptInfo dept{};
    LONG id = 0;
    ASSERT_EQ(0, m_store.AddNew(&m_conn, MQCW_TBL_Dept, &dept, id));
    EXPECT_EQ(42, id);
    EXPECT_EQ(42, m_store.GetLastId(&m_conn, MQCW_TBL_Dept));

    // The row with id 43 exists already: the insert fails, the counter stays.
    ASSERT_EQ(0, Exec("INSERT INTO Dept (lId) VALUES (43)"));
    id = 0;
    EXPECT_NE(0, m_store.AddNew(&m_conn, MQCW_TBL_Dept, &dept, id));
    EXPECT_EQ(0, id);
    EXPECT_EQ(42, m_store.GetLastId(&m_conn, MQCW_TBL_Dept));
    EXPECT_EQ(0, m_db.GetUseTransact());

    ASSERT_EQ(0, Exec("UPDATE ABIdTable SET sTable = 'UnRegMain' WHERE sTable = 'UnregMain'"));
    _UnregMainInfo head{};
    ASSERT_EQ(0, m_store.AddNew(&m_conn, MQCW_TBL_UnregMain, &head, id));
    EXPECT_EQ(1, id);

    ASSERT_EQ(0, Exec("DELETE FROM ABIdTable WHERE sTable = 'Person'"));
    _PersonInfo person{};
    EXPECT_EQ(MQCW_E_BAD_ID, m_store.AddNew(&m_conn, MQCW_TBL_Person, &person, id));
    EXPECT_EQ(0, CountRows("Person"));
    EXPECT_EQ(MQCW_E_COUNTER_READ, m_store.GetLastId(&m_conn, MQCW_TBL_Person));

    ASSERT_EQ(0, Exec("INSERT INTO ABIdTable (lId, sTable, lLastId) VALUES (99, 'Enter', 5)"));
    EXPECT_EQ(MQCW_E_COUNTER_MANY, m_store.GetLastId(&m_conn, MQCW_TBL_Enter));
    _EnterInfo unit{};
    EXPECT_EQ(MQCW_E_BAD_ID, m_store.AddNew(&m_conn, MQCW_TBL_Enter, &unit, id));
    EXPECT_EQ(0, CountRows("Enter"));
    EXPECT_EQ(1, CountRows("ABIdTable", "sTable = 'Enter' AND lLastId = 5"));
}

// Query results: misses, replacement of a table's records, NULL and empty
// conditions, and release.
TEST_P(TableFamilyTest, QueriesAnswerMissesAndKeepTheirBuffersUntilReleased)
{
    for (LONG id : {5, 6, 7})
        ASSERT_EQ(0, Exec("INSERT INTO Code (lId, sCode) VALUES (" + std::to_string(id) + ", 'C" +
                          std::to_string(id) + "')"));
    void* one = nullptr;
    EXPECT_EQ(MQCW_E_NO_RECORD, m_store.GetRecord(&m_conn, MQCW_TBL_Code, one, 99));
    ASSERT_EQ(0, m_store.GetRecord(&m_conn, MQCW_TBL_Code, one, 5));
    EXPECT_STREQ("C5", static_cast<_CodeInfo*>(one)->sCode);

    void** many = nullptr;
    LONG count = 0;
    EXPECT_EQ(MQCW_E_NO_RECORD, m_store.GetRecords(&m_conn, MQCW_TBL_Code, many, count, "lId > 100"));
    EXPECT_STREQ("C5", static_cast<_CodeInfo*>(one)->sCode) << "a miss keeps the previous records";
    for (const char* where : {static_cast<const char*>(nullptr), ""}) {
        ASSERT_EQ(0, m_store.GetRecords(&m_conn, MQCW_TBL_Code, many, count, where));
        EXPECT_EQ(3, count);
    }
    ASSERT_EQ(0, m_store.GetRecords(&m_conn, MQCW_TBL_Code, many, count, "lId >= 6 ORDER BY lId"));
    ASSERT_EQ(2, count);
    EXPECT_STREQ("C6", static_cast<_CodeInfo**>(static_cast<void*>(many))[0]->sCode);
    EXPECT_EQ(7, static_cast<_CodeInfo**>(static_cast<void*>(many))[1]->lId);

    char** cells = nullptr;
    LONG rows = 0;
    EXPECT_EQ(MQCW_E_NO_STRINGS, m_store.GetStrings(&m_conn, MQCW_TBL_Code, cells, rows, "lId > 100"));
    ASSERT_EQ(0, m_store.GetStrings(&m_conn, MQCW_TBL_Code, cells, rows, "lId = 7"));
    ASSERT_EQ(1, rows);
    EXPECT_STREQ("C7", cells[1]);
    EXPECT_EQ(nullptr, cells[2]) << "a NULL cell is a NULL pointer";
    EXPECT_EQ(0, m_store.Release(MQCW_TBL_Code));
    EXPECT_EQ(0, m_store.Release(MQCW_TBL_Code));

    CTableStore idle;
    EXPECT_EQ(MQCW_E_NOCONN, idle.GetRecord(nullptr, MQCW_TBL_Code, one, 5));
}

// The keys of the description hold on both engines: a second row with the
// same key is refused, one that differs in a key column is taken.
TEST_P(TableFamilyTest, KeysOfTheDescriptionsAreEnforced)
{
    struct Case
    {
        const char* first;
        const char* clash;
        const char* fine;
    } cases[] = {
        {"INSERT INTO RegSub (lId, lTieId, nRow) VALUES (1, 7, 1)", "INSERT INTO RegSub (lId, lTieId, nRow) VALUES (2, 7, 1)",
         "INSERT INTO RegSub (lId, lTieId, nRow) VALUES (3, 7, 2)"},
        {"INSERT INTO UnregSub (lId, lTieId, nRow) VALUES (1, 7, 1)",
         "INSERT INTO UnregSub (lId, lTieId, nRow) VALUES (1, 8, 1)",
         "INSERT INTO UnregSub (lId, lTieId, nRow) VALUES (2, 8, 1)"},
        {"INSERT INTO UnregMain (lId, lTieId) VALUES (1, 5)", "INSERT INTO UnregMain (lId, lTieId) VALUES (2, 5)",
         "INSERT INTO UnregMain (lId, lTieId) VALUES (2, 6)"},
        {"INSERT INTO Code (lId) VALUES (1)", "INSERT INTO Code (lId) VALUES (1)", "INSERT INTO Code (lId) VALUES (2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clash);
        ASSERT_EQ(0, Exec(c.first)) << m_db.GetErrorInfo();
        EXPECT_NE(0, Exec(c.clash));
        EXPECT_EQ(0, Exec(c.fine)) << m_db.GetErrorInfo();
    }
}

// Two programs adding rows to one table at the same time get distinct ids,
// and the counter ends at the number of rows.
TEST_P(TableFamilyTest, TwoProcessesAddingRowsGetDistinctIds)
{
    constexpr int kPerChild = 40;
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            localsql::CSQLDB db;
            if (db.Open(m_target.name.c_str(), "", "", m_target.options.c_str()) != 0)
                _exit(2);
            TTableConn<localsql::CSQLDB> conn(db);
            CTableStore store;
            for (int i = 0; i < kPerChild; ++i) {
                __NoteInfo note{};
                note.lCol1 = static_cast<LONG>(getpid());
                LONG id = 0;
                if (store.AddNew(&conn, MQCW_TBL__Note, &note, id) != 0)
                    _exit(3);
            }
            db.Close();
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }
    EXPECT_EQ(2 * kPerChild, CountRows("_Note"));
    EXPECT_EQ(2 * kPerChild, m_store.GetLastId(&m_conn, MQCW_TBL__Note));
    void** notes = nullptr;
    LONG count = 0;
    ASSERT_EQ(0, m_store.GetRecords(&m_conn, MQCW_TBL__Note, notes, count, nullptr));
    std::set<LONG> ids;
    for (LONG i = 0; i < count; ++i)
        ids.insert(static_cast<__NoteInfo*>(notes[i])->lId);
    EXPECT_EQ(static_cast<std::size_t>(2 * kPerChild), ids.size());
}

DBTEST_ENGINES(TableFamilyTest);

// Inside a transaction of the caller a failed insert puts the counter back
// and leaves the caller's transaction open (on SQLite; on PostgreSQL a
// failed statement ends the caller's transaction anyway).
TEST(TableFamily, FailedInsertInsideACallersTransactionRestoresTheCounter)
{
    TestDb target;
    MakeTestDb(target, EngineKind::Sqlite);
    localsql::CSQLDB db;
    ASSERT_EQ(0, db.Open(target.name.c_str(), "", "", target.options.c_str()));
    TTableConn<localsql::CSQLDB> conn(db);
    CTableStore store;
    ASSERT_EQ(0, db.ExecuteSQL("INSERT INTO Dept (lId) VALUES (1)"));
    db.BeginTrans("outer");
    _DeptInfo dept{};
    LONG id = 0;
    EXPECT_NE(0, store.AddNew(&conn, MQCW_TBL_Dept, &dept, id));
    EXPECT_EQ(1, db.GetUseTransact());
    EXPECT_EQ(0, store.GetLastId(&conn, MQCW_TBL_Dept));
    EXPECT_EQ(0, db.CommitTrans("outer"));
}

// The descriptors agree with the record structs: fields in struct order,
// one member each, lId first.
TEST(TableDescriptors, FollowTheRecordStructs)
{
    for (int no = 0; no < MQCW_TABLE_COUNT; ++no) {
        const TableDesc& t = Table(no);
        SCOPED_TRACE(t.name);
        EXPECT_STREQ("lId", t.fields[0].field);
        EXPECT_EQ(FK_LONG, t.fields[0].kind);
        for (int i = 1; i < t.count; ++i)
            EXPECT_GE(t.fields[i].offset, t.fields[i - 1].offset + t.fields[i - 1].size) << t.fields[i].field;
        EXPECT_LE(t.fields[t.count - 1].offset + t.fields[t.count - 1].size, t.recordSize);
        EXPECT_EQ(&t, FindTable(t.name));
    }
    EXPECT_EQ(&Table(MQCW_TBL_UnregMain), FindTable("UNREGMAIN"));
    EXPECT_EQ(nullptr, FindTable("NoSuchTable"));
    EXPECT_STREQ("byPeroid", Table(MQCW_TBL_RecpCheck).fields[2].column);
}

}  // namespace
