// Guards the confinement a gateway puts on its client sessions: SQL that
// reaches files outside the open database (ATTACH, DETACH, VACUUM INTO,
// extensions) refused by the engine itself on a confined SQLite connection
// and still allowed on the desktop's own, and a PostgreSQL login that could
// reach beyond its own databases refused unless the gateway allows it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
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
