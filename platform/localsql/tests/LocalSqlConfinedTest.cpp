// Guards the confinement a gateway puts on its client sessions: SQL that
// reaches files outside the open database (ATTACH, DETACH, VACUUM INTO,
// extensions) refused by the engine itself on a confined SQLite connection
// and still allowed on the desktop's own, secret columns out of reach of its
// statements, and a PostgreSQL login that could
// reach beyond its own databases refused unless the gateway allows it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "LocalSql.h"
#include "SqlTestSupport.h"

using namespace localsql;

namespace {

namespace fs = std::filesystem;

TEST(LocalSqlConfined, FilesOutsideTheDatabaseAreRefusedOnlyWhenConfined)
{
    const std::string dir = dbtest::TempFolder("localsql-confine");
    const std::string other = dir + "/other.db";
    {
        CSQLDB o;
        ASSERT_EQ(0, o.Open("other", "", "", ("ODBC_PATH=" + dir + ";ODBC_EXT=.db;ODBC_CREATE=1").c_str()));
        ASSERT_EQ(0, o.ExecuteSQL("CREATE TABLE Secret (sText VARCHAR(20))"));
        ASSERT_EQ(0, o.ExecuteSQL("INSERT INTO Secret (sText) VALUES ('outside')"));
    }
    struct Step
    {
        std::string sql;
        bool confinedOk, desktopOk;
        const char* made;  // a file the statement makes when it runs, or nullptr
    };
    const std::vector<Step> steps = {
        {"ATTACH DATABASE '" + other + "' AS o", false, true, nullptr},
        {"DETACH DATABASE o", false, true, nullptr},
        {"ATTACH DATABASE ('" + other + "' || '') AS o3", false, true, nullptr},
        {"VACUUM INTO '" + dir + "/copy-%s.db'", false, true, "copy-%s.db"},
        {"SELECT load_extension('libm.so.6')", false, false, nullptr},
        {"VACUUM", true, true, nullptr},  // the engine's own temporary copy
    };
    for (const bool confined : {true, false}) {
        const char* mode = confined ? "confined" : "desktop";
        SCOPED_TRACE(mode);
        CSQLDB db;
        if (confined)
            db.SetConfined(false);
        ASSERT_EQ(0, db.Open(mode, "", "", ("ODBC_PATH=" + dir + ";ODBC_EXT=.db;ODBC_CREATE=1").c_str()))
            << db.GetErrorInfo();
        ASSERT_EQ(0, db.ExecuteSQL("CREATE TABLE Own (lId INTEGER)"));
        for (const Step& s : steps) {
            SCOPED_TRACE(s.sql);
            char sql[512];
            std::snprintf(sql, sizeof sql, s.sql.c_str(), mode);
            const bool ok = confined ? s.confinedOk : s.desktopOk;
            const int rc = db.ExecuteSQL(sql);
            if (ok) {
                EXPECT_EQ(0, rc) << db.GetErrorInfo();
            } else {
                // An ordinary statement error; the connection stays usable.
                EXPECT_EQ(LSQL_E_SQL, rc);
                EXPECT_NE(nullptr, std::strstr(db.GetErrorInfo(), "authoriz")) << db.GetErrorInfo();
                EXPECT_EQ(0, db.ExecuteSQL("INSERT INTO Own (lId) VALUES (1)")) << db.GetErrorInfo();
            }
            if (s.made) {
                char made[64];
                std::snprintf(made, sizeof made, s.made, mode);
                EXPECT_EQ(ok, fs::exists(dir + "/" + made));
            }
        }
        // Reopened, the object keeps its rules.
        ASSERT_EQ(0, db.Open(nullptr, nullptr, nullptr, nullptr)) << db.GetErrorInfo();
        EXPECT_EQ(confined ? LSQL_E_SQL : 0, db.ExecuteSQL(("ATTACH DATABASE '" + other + "' AS o2").c_str()));
    }
}

// The first cell of a query (NULL as "NULL"), "-" without a row, "error"
// when it fails.
std::string Cell(CSQLDB& db, const char* sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (db.GetData(sql, cells, cols, rows) != 0) {
        db.ReleaseBuffer(cells, cols, rows);
        return "error";
    }
    const std::string v = rows < 1 || !cells ? "-" : cells[0] ? cells[0]
                                                              : "NULL";
    db.ReleaseBuffer(cells, cols, rows);
    return v;
}

// A confined connection's statements never read a secret column (it reads
// as NULL, through SELECT *, a view, a copy or a trigger) nor write it, nor
// lift the rule; the connection's own code reaches it inside OpenSecrets.
TEST(LocalSqlConfined, SecretColumnsAreBlindAndUnwritableForClientStatements)
{
    const std::string dir = dbtest::TempFolder("localsql-secret");
    const std::string options = "ODBC_PATH=" + dir + ";ODBC_EXT=.db;ODBC_CREATE=1";
    CSQLDB own;
    ASSERT_EQ(0, own.Open("set", "", "", options.c_str()));
    ASSERT_EQ(0, own.ExecuteSQL("CREATE TABLE Users (lUserId INTEGER PRIMARY KEY, sUserName VARCHAR(9), sPassWord "
                                "VARCHAR(128));"
                                "INSERT INTO Users VALUES (1, 'boss', 'H1');CREATE TABLE Own (lId INTEGER);"
                                "CREATE TABLE Leak (sText VARCHAR(128))"))
        << own.GetErrorInfo();
    CSQLDB db;
    db.SetConfined(false);
    db.AddSecretColumn("Users", "sPassWord");
    ASSERT_EQ(0, db.Open("set", "", "", options.c_str())) << db.GetErrorInfo();

    const std::vector<std::pair<const char*, const char*>> reads = {
        {"SELECT sPassWord FROM Users WHERE lUserId = 1", "NULL"},
        {"SELECT * FROM Users", "1"},
        {"SELECT COUNT(*) FROM Users WHERE sPassWord = 'H1'", "0"},
        {"SELECT lUserId FROM Users WHERE sPassWord LIKE 'H%'", "-"},
        {"SELECT upper(spassword) FROM users", "NULL"},
    };
    for (const auto& [sql, expect] : reads)
        EXPECT_EQ(expect, Cell(db, sql)) << sql;
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, db.GetData("SELECT * FROM Users", cells, cols, rows));
    ASSERT_EQ(3, cols);
    EXPECT_EQ(nullptr, cells[2]) << "SELECT * shows the column as NULL";
    db.ReleaseBuffer(cells, cols, rows);

    const std::vector<const char*> refused = {
        "UPDATE Users SET sPassWord = 'X' WHERE lUserId = 1",
        "UPDATE Users SET sUserName = 'b', sPassWord = NULL",
        "INSERT INTO Users (lUserId, sUserName, sPassWord) VALUES (9, 'n', 'X')",
        "INSERT INTO Users VALUES (9, 'n', 'X')",
        "INSERT OR REPLACE INTO Users (lUserId, sUserName, sPassWord) VALUES (1, 'n', 'X')",
        "INSERT INTO Users (lUserId) VALUES (1) ON CONFLICT (lUserId) DO UPDATE SET sPassWord = 'X'",
        "INSERT INTO Users (lUserId) VALUES (1) ON CONFLICT DO UPDATE SET sPassWord = 'X'",
        "ALTER TABLE Users RENAME TO U2",
        "ALTER TABLE Users RENAME COLUMN sPassWord TO p",
        "DROP TABLE Users",
        "CREATE TEMP TABLE Users (lUserId INTEGER, sUserName TEXT, sPassWord TEXT)",
        "CREATE TEMP VIEW Users AS SELECT 1 AS lUserId, 'x' AS sPassWord",
        "CREATE TRIGGER t1 AFTER UPDATE ON Users BEGIN SELECT 1; END",
        "CREATE TEMP TRIGGER localsql_secret_guard_9 AFTER INSERT ON Own BEGIN SELECT 1; END",
        "DROP TRIGGER localsql_secret_guard_0",
        "PRAGMA writable_schema = ON",
        "CREATE VIEW V AS SELECT * FROM Users",
        "CREATE TEMP VIEW TV AS SELECT lUserId FROM Users",
        "CREATE VIEW V2 AS SELECT p FROM (SELECT sPassWord AS p FROM Users)",
        "CREATE INDEX iPass ON Users (sPassWord)",
        // No object of the client's takes a name of the engine's own, and
        // what cannot be checked when it is made is not kept.
        "CREATE TEMP VIEW localsql_secret_guard_x AS SELECT u.lUserId, u.sPassWord FROM main.Users u, Later",
        "CREATE TEMP VIEW LOCALSQL_SECRET_GUARD_Y AS SELECT sPassWord FROM main.Users",
        "CREATE VIEW localsql_mine AS SELECT lId FROM Own",
        "CREATE TABLE localsql_batch (a INTEGER)",
        "CREATE INDEX localsql_ix ON Own (lId)",
        "CREATE TEMP VIEW Waiting AS SELECT u.sUserName FROM main.Users u, Later",
        "CREATE VIEW Waiting AS SELECT lId FROM Own, Later",
        "CREATE TEMP TRIGGER tLater AFTER INSERT ON Own BEGIN INSERT INTO Later SELECT sPassWord FROM Users; END",
        "CREATE TRIGGER tLater AFTER UPDATE OF lId ON Own BEGIN SELECT no_such_function(1); END",
    };
    for (const char* sql : refused) {
        EXPECT_EQ(LSQL_E_SQL, db.ExecuteSQL(sql)) << sql;
        EXPECT_NE(nullptr, std::strstr(db.GetErrorInfo(), "authoriz")) << sql << ": " << db.GetErrorInfo();
    }
    EXPECT_EQ("0", Cell(db, "SELECT COUNT(*) FROM sqlite_master WHERE type IN ('view', 'index', 'trigger')"))
        << "a refused view, index or trigger is not left behind";
    EXPECT_EQ("0", Cell(db, "SELECT COUNT(*) FROM temp.sqlite_master WHERE name NOT LIKE 'localsql%'"));
    // Later made, a view on it is one like any other.
    EXPECT_EQ(0, db.ExecuteSQL("CREATE TEMP TABLE Later (a TEXT)")) << db.GetErrorInfo();
    // What the programs do stays allowed; copies are blind as the table is.
    const std::vector<const char*> allowed = {
        "INSERT INTO Users (lUserId, sUserName) VALUES (5, 'new')",
        "UPDATE Users SET sUserName = 'b' WHERE lUserId = 1",
        "CREATE VIEW V AS SELECT lId FROM Own",
        "CREATE TABLE Copy AS SELECT * FROM Users",
        "CREATE TRIGGER t2 AFTER INSERT ON Own BEGIN INSERT INTO Leak SELECT sPassWord FROM Users; END",
        "CREATE TEMP VIEW Waiting AS SELECT o.lId, l.a FROM Own o, Later l",
        "CREATE TEMP TRIGGER tLater AFTER INSERT ON Own BEGIN INSERT INTO Later SELECT sPassWord FROM Users; END",
        "DELETE FROM Users WHERE lUserId = 5",
    };
    for (const char* sql : allowed)
        EXPECT_EQ(0, db.ExecuteSQL(sql)) << sql << ": " << db.GetErrorInfo();
    EXPECT_EQ("-", Cell(db, "SELECT lId FROM V"));
    EXPECT_EQ("NULL", Cell(own, "SELECT sPassWord FROM Copy"));

    // The connection's own code reads and writes it; a trigger it fires
    // stays blind, and the client's next statement of the same text too.
    const char* read = "SELECT sPassWord FROM Users WHERE lUserId = 1";
    db.OpenSecrets(true);
    EXPECT_EQ("H1", Cell(db, read));
    EXPECT_EQ(0, db.ExecuteSQL("UPDATE Users SET sPassWord = 'H2' WHERE lUserId = 1")) << db.GetErrorInfo();
    EXPECT_EQ(0, db.ExecuteSQL("INSERT INTO Own (lId) VALUES (1)")) << db.GetErrorInfo();
    db.OpenSecrets(false);
    EXPECT_EQ("NULL", Cell(db, read));
    EXPECT_EQ("NULL", Cell(own, "SELECT sText FROM Leak"));
    EXPECT_EQ("NULL", Cell(db, "SELECT a FROM Later"));
    EXPECT_EQ("NULL", Cell(db, "SELECT a FROM Waiting"));
    EXPECT_EQ("H2", Cell(own, read));
    EXPECT_EQ("b", Cell(own, "SELECT sUserName FROM Users WHERE lUserId = 1"));

    // A secret table a confined connection makes is guarded from then on.
    CSQLDB fresh;
    fresh.SetConfined(false);
    fresh.AddSecretColumn("Users", "sPassWord");
    ASSERT_EQ(0, fresh.Open("fresh", "", "", options.c_str())) << fresh.GetErrorInfo();
    ASSERT_EQ(0, fresh.ExecuteSQL("CREATE TABLE Users (lUserId INTEGER, sPassWord VARCHAR(128));"
                                  "INSERT INTO Users (lUserId) VALUES (1)"))
        << fresh.GetErrorInfo();
    EXPECT_EQ(LSQL_E_SQL, fresh.ExecuteSQL("INSERT INTO Users VALUES (2, 'X')"));
    EXPECT_EQ("1", Cell(fresh, "SELECT COUNT(*) FROM Users"));
}

// A view of the engine's reserved names left in a file (made where no rule
// ran) never passes for a guard: a confined connection drops it at its open;
// and no client trigger or index changes how the tables the login trusts
// take their writes.
TEST(LocalSqlConfined, ReservedNamesAndTheGuardedTablesStayTheEngines)
{
    const std::string dir = dbtest::TempFolder("localsql-reserved");
    const std::string options = "ODBC_PATH=" + dir + ";ODBC_EXT=.db;ODBC_CREATE=1";
    CSQLDB own;
    ASSERT_EQ(0, own.Open("set", "", "", options.c_str()));
    ASSERT_EQ(0, own.ExecuteSQL("CREATE TABLE Users (lUserId INTEGER, sPassWord VARCHAR(128));"
                                "INSERT INTO Users VALUES (1, 'H1');"
                                "CREATE TABLE AccountUserAuth (lId INTEGER, lAccountId INTEGER);"
                                "CREATE TABLE zAccountM (lId INTEGER, sAccId VARCHAR(4));"
                                "CREATE TABLE Own (lId INTEGER);"
                                "CREATE VIEW localsql_secret_guard_kept AS SELECT sPassWord FROM Users;"
                                "CREATE TRIGGER localsql_secret_guard_t AFTER INSERT ON Own BEGIN SELECT 1; END"))
        << own.GetErrorInfo();
    CSQLDB db;
    db.SetConfined(false);
    db.AddSecretColumn("Users", "sPassWord");
    for (const char* table : {"Users", "AccountUserAuth", "zAccountM"})
        db.AddGuardedWrite(table, "", 0);
    ASSERT_EQ(0, db.Open("set", "", "", options.c_str())) << db.GetErrorInfo();
    EXPECT_EQ("error", Cell(db, "SELECT * FROM localsql_secret_guard_kept"));
    EXPECT_EQ("0", Cell(own, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'localsql%'"));
    const std::vector<const char*> refused = {
        "CREATE TRIGGER g1 BEFORE INSERT ON AccountUserAuth BEGIN SELECT RAISE(ABORT, 'no'); END",
        "CREATE TEMP TRIGGER g2 BEFORE INSERT ON main.zAccountM BEGIN SELECT RAISE(ABORT, 'no'); END",
        "CREATE TRIGGER g3 AFTER UPDATE ON zaccountm BEGIN DELETE FROM Own; END",
        "CREATE UNIQUE INDEX g4 ON AccountUserAuth (lAccountId)",
        "CREATE INDEX g5 ON zAccountM (abs(lId))",
    };
    for (const char* sql : refused) {
        EXPECT_EQ(LSQL_E_SQL, db.ExecuteSQL(sql)) << sql;
        EXPECT_NE(nullptr, std::strstr(db.GetErrorInfo(), "authoriz")) << sql << ": " << db.GetErrorInfo();
    }
    EXPECT_EQ(0, db.ExecuteSQL("CREATE TRIGGER mine AFTER INSERT ON Own BEGIN SELECT 1; END;CREATE INDEX ixOwn ON Own "
                               "(lId);INSERT INTO Own VALUES (1)"))
        << db.GetErrorInfo();
    EXPECT_EQ(0, own.ExecuteSQL("INSERT INTO AccountUserAuth VALUES (1, 1);INSERT INTO AccountUserAuth VALUES (2, 1)"))
        << own.GetErrorInfo();
}

// Roles of the test server made for one case and dropped after it, with the
// databases they made.
class LocalSqlConfinedRole : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DBTEST_NEED_POSTGRES();
        ASSERT_EQ(0, admin.Open("postgres", "", "", dbtest::PgServerOption().c_str())) << admin.GetErrorInfo();
    }
    void TearDown() override
    {
        for (const std::string& d : dbs)
            dbtest::DropPostgresDatabase(d);
        for (const std::string& r : roles)
            admin.ExecuteSQL(("DROP ROLE IF EXISTS \"" + r + "\"").c_str());
    }
    // A login role with the given attributes ("" for the server's own login).
    std::string Role(const char* attributes)
    {
        if (!*attributes)
            return "";
        const std::string name = dbtest::UniqueName("gwrole");
        EXPECT_EQ(0, admin.ExecuteSQL(("CREATE ROLE \"" + name + "\" LOGIN " + attributes).c_str()))
            << admin.GetErrorInfo();
        roles.push_back(name);
        return name;
    }

    CSQLDB admin;
    std::vector<std::string> roles, dbs;
};

TEST_F(LocalSqlConfinedRole, APrivilegedLoginIsRefusedUnlessAllowed)
{
    struct Case
    {
        const char* what;
        const char* attributes;  // "": the test server's superuser login
        bool allow;
        bool opens;
    };
    const Case cases[] = {
        {"superuser", "", false, false},
        {"superuser allowed by the setting", "", true, true},
        {"role that may create roles", "CREATEDB CREATEROLE", false, false},
        {"owner of its databases", "CREATEDB", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string role = Role(c.attributes);
        const std::string name = dbtest::UniqueName("gwconf");
        dbs.push_back(name);
        CSQLDB db;
        db.SetConfined(c.allow);
        const int rc = db.Open(name.c_str(), role.c_str(), "", (dbtest::PgServerOption() + ";ODBC_CREATE=1").c_str());
        if (c.opens) {
            EXPECT_EQ(0, rc) << db.GetErrorInfo();
            EXPECT_EQ(0, db.ExecuteSQL("CREATE TABLE Own (lId INTEGER)")) << db.GetErrorInfo();
            continue;
        }
        EXPECT_EQ(LSQL_E_OPEN, rc);
        const std::string why = db.GetErrorInfo();
        EXPECT_NE(why.find("AllowPrivilegedRole"), std::string::npos) << why;
        // Refused before anything was made on the server.
        char** cells = nullptr;
        int cols = 0, rows = 0;
        ASSERT_EQ(0, admin.GetData(("SELECT datname FROM pg_database WHERE datname = '" + name + "'").c_str(), cells,
                                   cols, rows));
        EXPECT_EQ(0, rows);
        admin.ReleaseBuffer(cells, cols, rows);
    }
}

}  // namespace
