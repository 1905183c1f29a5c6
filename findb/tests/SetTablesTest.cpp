// Guards the settings database's schema: tables missing or with columns in
// another order than the programs that write rows by position expect, keys
// that let two session rows share an id, a password hash that does not fit,
// and a failed creation that leaves half a schema behind.
#include <gtest/gtest.h>

#include <strings.h>

#include <cstring>
#include <string>

#include "MqCwRecords.h"
#include "MqCwSchemaDDL.h"
#include "MqCwTableAccess.h"
#include "MqCwTestDb.h"
#include "SqlTestSupport.h"

using namespace mqcw;
using namespace mqcwtest;

namespace {

class SetTablesTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        MQCW_REQUIRE_ENGINE(GetParam());
        MakeTestDb(m_target, GetParam(), false);
        ASSERT_FALSE(m_target.name.empty()) << "test database not created";
        ASSERT_EQ(0, m_db.Open(m_target.name.c_str(), "", "", m_target.options.c_str())) << m_db.GetErrorInfo();
        ASSERT_EQ(0, CreateSetTables(m_db)) << m_db.GetErrorInfo();
    }

    int Exec(const std::string& sql) { return m_db.ExecuteSQL(sql.c_str()); }

    // The column names of SELECT * on table, in order, joined by blanks.
    std::string Columns(const char* table)
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const std::string sql = std::string("SELECT * FROM ") + table;
        if (m_db.GetDataWithTitle(sql.c_str(), cells, cols, rows) != 0 || !cells)
            return "?";
        std::string names;
        for (int c = 0; c < cols; ++c)
            names += (c ? " " : "") + std::string(cells[c] ? cells[c] : "");
        m_db.ReleaseBuffer(cells, cols, rows);
        return names;
    }

    std::string Cell(const std::string& sql)
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (m_db.GetData(sql.c_str(), cells, cols, rows) != 0 || !cells)
            return "?";
        std::string v = cells[0] ? cells[0] : "NULL";
        m_db.ReleaseBuffer(cells, cols, rows);
        return v;
    }

    TestDb m_target;
    localsql::CSQLDB m_db;
};

TEST_P(SetTablesTest, TablesHaveTheirColumnsInOrder)
{
    struct Case
    {
        const char* table;
        const char* columns;
    } cases[] = {
        {"Users", "lUserId sUserId sUserName sPassWord bUse lDeptId sMemo"},
        {"AccountUserAuth", "lId lAccountId lUserId lAuthId bMaster"},
        {"zAuth", "lAuthId lModulId lInAuthId sAuthName"},
        {"Moduls", "lModulId sModulName"},
        {"RegisterModul", "lId lAccountId dtLoginTime lUserId dtRegTime lModulId lAuthId sMachine nState sMemo"},
        {"_Log", "lId lUserId lAuthId lAccountId lModuleId dtIn dtOut sComputer sMemo"},
        {"ABIdTable", "lId sTable lLastId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(0, strcasecmp(c.columns, Columns(c.table).c_str())) << Columns(c.table);
    }
    EXPECT_EQ("0", Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'zAccountM'"));
    EXPECT_EQ("2", Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'ABIdTable'"));
}

// Rows written by position, as the login library writes them, fit; keys
// refuse a second row with the same id; a 127-byte hash fits the password.
TEST_P(SetTablesTest, PositionalRowsKeysAndWidths)
{
    const std::string hash(127, 'h');
    struct Case
    {
        std::string first, clash, fine;
    } cases[] = {
        {"INSERT INTO RegisterModul VALUES (0, 1, '2003-05-01 00:00:00', 2, '2003-05-01 08:00:00', 0, -1, 'pc 0x1F', 1, "
         "'')",
         "INSERT INTO RegisterModul VALUES (0, 1, '2003-05-01 00:00:00', 2, '2003-05-01 08:00:00', 1, -1, 'pc 0x2', 1, "
         "'')",
         "INSERT INTO RegisterModul VALUES (1, 1, '2003-05-01 00:00:00', 2, '2003-05-01 08:00:00', 1, -1, 'pc 0x2', 1, "
         "'')"},
        {"INSERT INTO _Log VALUES (0, 2, -1, 1, 0, '2003-05-01 08:00:00', '2003-05-01 08:00:00', 'pc 0x1F', '')",
         "INSERT INTO _Log VALUES (0, 3, -1, 1, 0, '2003-05-01 08:00:00', '2003-05-01 08:00:00', 'pc', '')",
         "INSERT INTO _Log VALUES (1, 3, -1, 1, 0, '2003-05-01 08:00:00', '2003-05-01 08:00:00', 'pc', '')"},
        {"INSERT INTO Users VALUES (1, '01', '张三', '" + hash + "', 1, 0, NULL)",
         "INSERT INTO Users VALUES (1, '02', '李四', '', 1, 0, NULL)",
         "INSERT INTO Users VALUES (2, '02', '李四', NULL, 1, 0, NULL)"},
        {"INSERT INTO zAuth VALUES (10, 0, -1, '控制台')", "INSERT INTO zAuth VALUES (10, 1, -1, 'x')",
         "INSERT INTO zAuth VALUES (11, 1, -1, '基础资料')"},
        {"INSERT INTO Moduls VALUES (50, '工资')", "INSERT INTO Moduls VALUES (50, 'x')",
         "INSERT INTO Moduls VALUES (51, '固定资产')"},
        {"INSERT INTO AccountUserAuth VALUES (1, 1, 1, 0, 1)", "INSERT INTO AccountUserAuth VALUES (1, 1, 2, 10, 0)",
         "INSERT INTO AccountUserAuth VALUES (2, 1, 2, 10, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        ASSERT_EQ(0, Exec(c.first)) << m_db.GetErrorInfo();
        EXPECT_NE(0, Exec(c.clash));
        EXPECT_EQ(0, Exec(c.fine)) << m_db.GetErrorInfo();
    }
    EXPECT_EQ(hash, Cell("SELECT sPassWord FROM Users WHERE lUserId = 1"));
    EXPECT_EQ("pc 0x1F", Cell("SELECT sMachine FROM RegisterModul WHERE lId = 0"));
}

// The catalogue of account sets takes typed inserts through its counter row,
// so the account-set wizard's zAccountM_AddNew works on this database.
TEST_P(SetTablesTest, AccountSetCatalogueTakesCountedInserts)
{
    TTableConn<localsql::CSQLDB> conn(m_db);
    CTableStore store;
    _zAccountMInfo acc{};
    strcpy(acc.sAccId, "001");
    strcpy(acc.sAccName, "测试公司");
    LONG id = 0;
    ASSERT_EQ(0, store.AddNew(&conn, MQCW_TBL_zAccountM, &acc, id)) << m_db.GetErrorInfo();
    EXPECT_EQ(1, id);
    EXPECT_EQ("测试公司", Cell("SELECT sAccName FROM zAccountM WHERE lId = 1"));
}

// A second creation on the same database fails and leaves the first
// schema and its rows as they were.
TEST_P(SetTablesTest, FailedCreationChangesNothing)
{
    ASSERT_EQ(0, Exec("INSERT INTO Moduls VALUES (50, '工资')"));
    EXPECT_NE(0, CreateSetTables(m_db));
    EXPECT_EQ(0, m_db.GetUseTransact());
    EXPECT_EQ("工资", Cell("SELECT sModulName FROM Moduls WHERE lModulId = 50"));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM ABIdTable"));
}

DBTEST_ENGINES(SetTablesTest);

TEST(SetTableDescriptors, KeysNameTheirLeadingColumns)
{
    ASSERT_EQ(6, SetTableCount());
    for (int no = 0; no < SetTableCount(); ++no) {
        const TableDesc& t = SetTable(no);
        SCOPED_TRACE(t.name);
        EXPECT_STREQ(t.fields[0].column, t.key);
        EXPECT_EQ(0u, t.recordSize);
    }
}

}  // namespace
