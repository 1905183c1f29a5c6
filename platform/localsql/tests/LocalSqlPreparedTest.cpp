// Guards the statements and table columns kept per connection against
// serving a stale shape: after a schema change (on this connection or
// another, however the statement is written), a reconnect, or more shapes
// than are kept, every write and query answers as unprepared.
#include "LocalSql.h"
#include "OleAuto.h"
#include "SqlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace localsql;

namespace {

struct PreparedDb
{
    EngineKind engine;
    std::string name, options;
};

PreparedDb MakePreparedDb(EngineKind engine)
{
    if (engine == EngineKind::Sqlite)
        return {engine, "prepared", "ODBC_PATH=" + dbtest::TempFolder("localsql-prep") + ";ODBC_EXT=.db;ODBC_CREATE=1"};
    return {engine, dbtest::UniqueName("lsqprep"), dbtest::PgServerOption() + ";ODBC_CREATE=1"};
}

// The rows of a query as one text: cells joined by ',' and rows by ';'.
std::string Rows(CSQLDB& db, const char* sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (db.GetData(sql, cells, cols, rows) != 0)
        return std::string("? ") + db.GetErrorInfo();
    std::string out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            out += std::string(c ? "," : "") + (cells[r * cols + c] ? cells[r * cols + c] : "NULL");
        out += ";";
    }
    db.ReleaseBuffer(cells, cols, rows);
    return out;
}

int AddRow(CSQLDB& db, const char* table, std::vector<tagVARIANT> values)
{
    std::vector<const tagVARIANT*> p;
    for (const tagVARIANT& v : values)
        p.push_back(&v);
    return db.AddNew(table, p.data(), static_cast<int>(p.size()));
}

tagVARIANT Int(LONG v) { return dbtest::VI4(v); }
tagVARIANT Text(const char* s) { return dbtest::VText(s); }

class PreparedTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        d = MakePreparedDb(GetParam());
        ASSERT_EQ(0, db.Open(d.name.c_str(), "", "", d.options.c_str())) << db.GetErrorInfo();
        ASSERT_EQ(0, db.ExecuteSQL("CREATE TABLE T (lId INTEGER PRIMARY KEY, sName VARCHAR(20))")) << db.GetErrorInfo();
    }
    void TearDown() override
    {
        db.Close();
        if (GetParam() == EngineKind::Postgres)
            dbtest::DropPostgresDatabase(d.name);
    }

    PreparedDb d;
    CSQLDB db;
};

// The same insert and query shapes before and after the table is made again
// with another column set, here and from a second connection.
TEST_P(PreparedTest, KeptStatementsFollowSchemaChanges)
{
    for (LONG id : {1, 2})
        ASSERT_EQ(0, AddRow(db, "T", {Int(id), Text("a")})) << db.GetErrorInfo();
    EXPECT_EQ("1,a;2,a;", Rows(db, "SELECT * FROM T ORDER BY lId"));

    ASSERT_EQ(0, db.ExecuteSQL("DROP TABLE T"));
    ASSERT_EQ(0, db.ExecuteSQL("CREATE TABLE T (lId INTEGER PRIMARY KEY, nKind SMALLINT, sName VARCHAR(20))"));
    ASSERT_EQ(0, AddRow(db, "T", {Int(3), Int(7), Text("b")})) << db.GetErrorInfo();
    EXPECT_EQ("3,7,b;", Rows(db, "SELECT * FROM T ORDER BY lId"));

    CSQLDB other;
    ASSERT_EQ(0, other.Open(d.name.c_str(), "", "", d.options.c_str())) << other.GetErrorInfo();
    ASSERT_EQ(0, other.ExecuteSQL("DROP TABLE T"));
    ASSERT_EQ(0, other.ExecuteSQL("CREATE TABLE T (lId INTEGER PRIMARY KEY, nKind SMALLINT, sName VARCHAR(20), "
                                  "sMemo VARCHAR(20))"));
    ASSERT_EQ(0, other.ExecuteSQL("INSERT INTO T (lId, nKind, sName, sMemo) VALUES (4, 8, 'c', 'm')"));
    other.Close();
    // The insert names its columns (the memo stays NULL); the query has a new shape.
    ASSERT_EQ(0, AddRow(db, "T", {Int(5), Int(9), Text("d")})) << db.GetErrorInfo();
    EXPECT_EQ("4,8,c,m;5,9,d,NULL;", Rows(db, "SELECT * FROM T ORDER BY lId"));
}

// More shapes than are kept, twice round: every one still runs, and a failed
// write through a kept statement reports its error and keeps nothing.
TEST_P(PreparedTest, MoreShapesThanAreKeptAllAnswer)
{
    std::string want;
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < 40; ++n) {
            const std::string sql = "INSERT INTO T (lId, sName) VALUES (" + std::to_string(round * 100 + n) + ", 'x')";
            ASSERT_EQ(0, db.ExecuteSQL(sql.c_str())) << db.GetErrorInfo();
            const std::string q = "SELECT COUNT(*) FROM T WHERE lId <= " + std::to_string(n);
            EXPECT_EQ(std::to_string(n + 1) + ";", Rows(db, q.c_str()));
        }
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(0, AddRow(db, "T", {Int(500 + round), Text("y")}));
        EXPECT_NE(0, AddRow(db, "T", {Int(500 + round), Text("z")}));  // the same key again
        EXPECT_NE(std::string(), db.GetErrorInfo());
    }
    EXPECT_EQ("500,y;501,y;", Rows(db, "SELECT lId, sName FROM T WHERE lId >= 500 ORDER BY lId"));
}

// A column added by a statement of this connection is known to the next
// insert, whatever comes before the ALTER in the text.
TEST_P(PreparedTest, ColumnsAddedHereReachTheNextInsert)
{
    const char* const kTexts[] = {
        "ALTER TABLE T ADD nA SMALLINT",
        "-- a note\nALTER TABLE T ADD nB SMALLINT",
        "/* a note */ ALTER TABLE T ADD nC SMALLINT",
        "UPDATE T SET sName = 'x;y'; ALTER TABLE T ADD nD SMALLINT",
    };
    std::vector<tagVARIANT> row = {Int(0), Text("a")};
    ASSERT_EQ(0, AddRow(db, "T", row)) << db.GetErrorInfo();
    LONG id = 0;
    for (const char* sql : kTexts) {
        SCOPED_TRACE(sql);
        ASSERT_EQ(0, db.ExecuteSQL(sql)) << db.GetErrorInfo();
        row[0] = Int(++id);
        row.push_back(Int(id));
        EXPECT_EQ(0, AddRow(db, "T", row)) << db.GetErrorInfo();
    }
    EXPECT_EQ("4,a,1,2,3,4;", Rows(db, "SELECT * FROM T WHERE lId = 4"));
    EXPECT_EQ("4;", Rows(db, "SELECT COUNT(*) FROM T WHERE sName = 'x;y'"));
}

DBTEST_ENGINES(PreparedTest);

// A connection made again has none of the old statements: the write after
// the reconnect prepares anew instead of naming a statement that is gone.
TEST(Prepared, AReconnectedPostgresConnectionPreparesAgain)
{
    DBTEST_NEED_POSTGRES();
    const PreparedDb d = MakePreparedDb(EngineKind::Postgres);
    CSQLDB db;
    ASSERT_EQ(0, db.Open(d.name.c_str(), "", "", d.options.c_str())) << db.GetErrorInfo();
    ASSERT_EQ(0, db.ExecuteSQL("CREATE TABLE T (lId INTEGER PRIMARY KEY, sName VARCHAR(20))"));
    ASSERT_EQ(0, AddRow(db, "T", {Int(1), Text("a")})) << db.GetErrorInfo();
    char** pid = nullptr;
    int c = 0, r = 0;
    ASSERT_EQ(0, db.GetData("SELECT pg_backend_pid()", pid, c, r)) << db.GetErrorInfo();
    const std::string kill = std::string("SELECT pg_terminate_backend(") + pid[0] + ", 10000)";
    db.ReleaseBuffer(pid, c, r);
    {
        CSQLDB admin;
        ASSERT_EQ(0, admin.Open("postgres", "", "", dbtest::PgServerOption().c_str())) << admin.GetErrorInfo();
        ASSERT_EQ(0, admin.ExecuteSQL(kill.c_str())) << admin.GetErrorInfo();
    }
    AddRow(db, "T", {Int(2), Text("b")});  // may meet the cut; the next call reconnects
    ASSERT_EQ(0, AddRow(db, "T", {Int(3), Text("c")})) << db.GetErrorInfo();
    const std::string rows = Rows(db, "SELECT lId FROM T WHERE lId <> 2 ORDER BY lId");
    EXPECT_EQ("1;3;", rows);
    db.Close();
    dbtest::DropPostgresDatabase(d.name);
}

}  // namespace
