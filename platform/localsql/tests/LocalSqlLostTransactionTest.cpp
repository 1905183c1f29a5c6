// Guards against a lost transaction that half-commits: after its connection
// breaks or the engine aborts or rolls it back, later statements must not run
// in autocommit, and its commit must not pass.
#include "LocalSql.h"
#include "SqlTestSupport.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace localsql;

namespace {

const char kLostText[] = "事务已中断，请重新开始";

struct Db
{
    EngineKind engine;
    std::string name, options;
};

Db MakeDb(EngineKind engine)
{
    if (engine == EngineKind::Sqlite)
        return {engine, "lost", "ODBC_PATH=" + dbtest::TempFolder("localsql-lost") + ";ODBC_EXT=.db;ODBC_CREATE=1"};
    return {engine, dbtest::UniqueName("lsqlost"), dbtest::PgServerOption() + ";ODBC_CREATE=1"};
}

// The values of T in order, as one text ("1,2,"), read by a connection of
// its own; "?" when the read fails.
std::string Rows(const Db& d)
{
    CSQLDB reader;
    if (reader.Open(d.name.c_str(), "", "", d.options.c_str()) != 0)
        return "?";
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (reader.GetData("SELECT lId FROM T ORDER BY lId", cells, cols, rows) != 0)
        return "?";
    std::string out;
    for (int r = 0; r < rows; ++r)
        out += std::string(cells[r]) + ",";
    reader.ReleaseBuffer(cells, cols, rows);
    return out;
}

int Insert(CSQLDB& db, int id)
{
    return db.ExecuteSQL(("INSERT INTO T (lId) VALUES (" + std::to_string(id) + ")").c_str());
}

// Ends the backend of db's connection from another connection.
void TerminateBackend(CSQLDB& db)
{
    char** pid = nullptr;
    int c = 0, r = 0;
    ASSERT_EQ(0, db.GetData("SELECT pg_backend_pid()", pid, c, r)) << db.GetErrorInfo();
    const std::string sql = std::string("SELECT pg_terminate_backend(") + pid[0] + ", 10000)";
    db.ReleaseBuffer(pid, c, r);
    CSQLDB admin;
    ASSERT_EQ(0, admin.Open("postgres", "", "", dbtest::PgServerOption().c_str())) << admin.GetErrorInfo();
    ASSERT_EQ(0, admin.ExecuteSQL(sql.c_str())) << admin.GetErrorInfo();
}

// How the third statement of a transaction (after rows 1 and 2) fails, and
// whether the transaction is lost with it.
struct Loss
{
    const char* name;
    EngineKind engine;
    bool lost;
    std::function<int(CSQLDB&)> third;
};

const std::vector<Loss>& Losses()
{
    static const std::vector<Loss> cases = {
        // The server ends the backend: the statement that meets the cut
        // fails; LocalSql would reconnect at the next call.
        {"PostgresBackendTerminated", EngineKind::Postgres, true,
         [](CSQLDB& db) {
             TerminateBackend(db);
             return Insert(db, 3);
         }},
        // Any error aborts a PostgreSQL transaction: a unique-key violation.
        {"PostgresUniqueViolation", EngineKind::Postgres, true, [](CSQLDB& db) { return Insert(db, 1); }},
        // SQLite rolls the transaction back on its own (its conflict clause
        // does what SQLITE_FULL or SQLITE_IOERR may do).
        {"SqliteRolledBackByTheEngine", EngineKind::Sqlite, true,
         [](CSQLDB& db) { return db.ExecuteSQL("INSERT OR ROLLBACK INTO T (lId) VALUES (1)"); }},
        // SQLite undoes only the failed statement and keeps the transaction
        // open: it is not lost, the other statements commit.
        {"SqliteUniqueViolation", EngineKind::Sqlite, false, [](CSQLDB& db) { return Insert(db, 1); }},
    };
    return cases;
}

class LostTransaction : public ::testing::TestWithParam<Loss>
{
};

TEST_P(LostTransaction, NothingAfterTheLossReachesTheDatabase)
{
    const Loss& loss = GetParam();
    if (loss.engine == EngineKind::Postgres)
        DBTEST_NEED_POSTGRES();
    const Db d = MakeDb(loss.engine);
    CSQLDB db;
    ASSERT_EQ(0, db.Open(d.name.c_str(), "", "", d.options.c_str())) << db.GetErrorInfo();
    ASSERT_EQ(0, db.ExecuteSQL("CREATE TABLE T (lId INTEGER NOT NULL UNIQUE)")) << db.GetErrorInfo();

    // Each lost transaction is ended once by its commit, once by a rollback.
    for (const bool endByCommit : {true, false}) {
        SCOPED_TRACE(endByCommit ? "ended by CommitTrans" : "ended by Rollback");
        ASSERT_EQ(0, db.ExecuteSQL("DELETE FROM T")) << db.GetErrorInfo();
        db.BeginTrans("t");
        ASSERT_EQ(0, Insert(db, 1)) << db.GetErrorInfo();
        ASSERT_EQ(0, Insert(db, 2)) << db.GetErrorInfo();
        EXPECT_GT(0, loss.third(db));
        EXPECT_NE('\0', db.GetErrorInfo()[0]) << "the failing statement reports the engine's text";

        if (!loss.lost) {
            EXPECT_EQ(0, Insert(db, 4)) << db.GetErrorInfo();
            EXPECT_EQ(0, db.CommitTrans("t")) << db.GetErrorInfo();
            EXPECT_EQ("1,2,4,", Rows(d));
            continue;
        }
        for (int id : {4, 5}) {
            EXPECT_EQ(LSQL_E_SQL, Insert(db, id));
            EXPECT_NE(std::string::npos, std::string(db.GetErrorInfo()).find(kLostText)) << db.GetErrorInfo();
        }
        char** cells = nullptr;
        int cols = 0, rows = 0;
        EXPECT_EQ(LSQL_E_SQL, db.GetData("SELECT lId FROM T", cells, cols, rows));
        EXPECT_EQ(1, db.GetUseTransact()) << "the caller's transaction is still to be ended";
        db.BeginTrans("nested");  // joins the lost transaction
        EXPECT_EQ(LSQL_E_SQL, Insert(db, 6));
        EXPECT_EQ(LSQL_E_SQL, db.CommitTrans("nested"));
        EXPECT_EQ(1, db.GetUseTransact());
        if (endByCommit) {
            EXPECT_EQ(LSQL_E_SQL, db.CommitTrans("t"));
            EXPECT_EQ(0, db.GetUseTransact());
            db.Rollback();  // nothing left to end
        } else {
            db.Rollback();
        }
        EXPECT_EQ(0, db.GetErrorCode()) << "the rollback succeeds: " << db.GetErrorInfo();
        EXPECT_EQ(0, db.GetUseTransact());
        EXPECT_EQ("", Rows(d)) << "none of the transaction's rows, before or after the loss";

        // The next transaction on the same object works.
        db.BeginTrans("next");
        ASSERT_EQ(0, Insert(db, 7)) << db.GetErrorInfo();
        ASSERT_EQ(0, db.CommitTrans("next")) << db.GetErrorInfo();
        EXPECT_EQ("7,", Rows(d));
    }
    db.Close();
    if (loss.engine == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(d.name);
}

INSTANTIATE_TEST_SUITE_P(Losses, LostTransaction, ::testing::ValuesIn(Losses()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
