// Guards tables made by run-time DDL (INTEGER, DOUBLE, VARCHAR(n), DATE, BIT,
// MONEY) against keeping texts, flags, money or dates otherwise than the
// described tables do, on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalSql.h"
#include "LocalSqlDialect.h"
#include "MxCodePage.h"
#include "SqlTestSupport.h"

using namespace localsql;

namespace {

// Both tables of the fixture follow this list: Described is generated from it, while the texts in
// SetUp spell the same names, kinds and lengths by hand for Runtime. Keep order and count in step,
// since the tests compare columns by index and insert rows without naming columns. The last member
// is the declared length of a text and 0 for the other kinds.
const ColumnDesc kDescribed[] = {
    {"lId", ColKind::Integer, 0},
    {"Field0", ColKind::Text, 10},
    {"Field1", ColKind::Double, 0},
    {"Field2", ColKind::Date, 0},
    {"Field3", ColKind::Flag, 0},
    {"Field4", ColKind::Money, 0},
    {"Field5", ColKind::Text, 8},
};
constexpr int kCols = sizeof(kDescribed) / sizeof(kDescribed[0]);

// Each test starts with both tables empty and runs the same statements on either engine. Most
// checks compare Runtime with a described table instead of with fixed values, so what an engine
// itself does differently needs no special case.
class LocalSqlDdlTypesTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        std::string options;
        if (GetParam() == EngineKind::Postgres) {
            DBTEST_NEED_POSTGRES();
            // The name is set only here, after the server check. While it is still empty, TearDown
            // has no database to drop.
            name = dbtest::UniqueName("lsqlddl");
            options = dbtest::PgServerOption() + ";ODBC_CREATE=1";
        } else {
            name = "book";
            options = "ODBC_PATH=" + dbtest::TempFolder("localsql-ddl") + ";ODBC_EXT=.db;ODBC_CREATE=1";
        }
        ASSERT_EQ(0, db.Open(name.c_str(), "", "", options.c_str())) << db.GetErrorInfo();
        ASSERT_EQ(0, db.ExecuteSQL(CreateTableSQL(GetParam(), "Described", kDescribed, kCols).c_str()))
            << db.GetErrorInfo();
        // The run-time form: a creation, then two additions in one batch.
        ASSERT_EQ(0, db.ExecuteSQL("Create table Runtime (lId INTEGER NOT NULL, Field0 VARCHAR(10), "
                                   "Field1 DOUBLE, Field2 DATE, Field3 BIT)"))
            << db.GetErrorInfo();
        // Field4 and Field5 are added last so that the column order ends up as in kDescribed. The
        // two statements differ in letter case, spacing and the word COLUMN, so one batch covers
        // several spellings.
        ASSERT_EQ(0, db.ExecuteSQL("ALTER TABLE Runtime Add Field4 MONEY;\r\nALTER TABLE Runtime ADD COLUMN "
                                   "Field5 varchar ( 8 )\r\n"))
            << db.GetErrorInfo();
    }
    void TearDown() override
    {
        // Close comes first because PostgreSQL refuses to drop a database that still has a
        // connection.
        db.Close();
        if (GetParam() == EngineKind::Postgres && !name.empty())
            dbtest::DropPostgresDatabase(name);
    }

    // Returns the cells row after row in one flat list, so two rows of two columns give four
    // entries. A failed read gives a single "error: " entry, which keeps it apart from a query
    // that found no rows.
    std::vector<std::string> Rows(const std::string& sql)
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        std::vector<std::string> out;
        if (db.GetData(sql.c_str(), cells, cols, rows) != 0) {
            out.push_back(std::string("error: ") + db.GetErrorInfo());
            return out;
        }
        for (int i = 0; i < cols * rows; ++i)
            out.push_back(cells[i] ? cells[i] : "<null>");
        // The texts are copied into the list before the buffer is released, so the result doesn't
        // depend on it.
        db.ReleaseBuffer(cells, cols, rows);
        return out;
    }

    std::string name;
    CSQLDB db;
};

TEST_P(LocalSqlDdlTypesTest, RuntimeColumnsAreDescribedLikeDescribedOnes)
{
    tag_DB_FIELD_INFO *a = nullptr, *b = nullptr;
    int na = 0, nb = 0;
    ASSERT_EQ(0, db.GetFieldInfo("Described", a, na)) << db.GetErrorInfo();
    ASSERT_EQ(0, db.GetFieldInfo("Runtime", b, nb)) << db.GetErrorInfo();
    // Both counts are asserted before the loop, which indexes the two arrays up to kCols.
    ASSERT_EQ(kCols, na);
    ASSERT_EQ(kCols, nb);
    for (int i = 0; i < kCols; ++i) {
        SCOPED_TRACE(kDescribed[i].name);
        // Compared without case because PostgreSQL folds unquoted names to lower case.
        EXPECT_EQ(0, mx::CompareNoCase(a[i].lpszName, b[i].lpszName));
        EXPECT_EQ(a[i].nType, b[i].nType);
        EXPECT_EQ(a[i].lWidth, b[i].lWidth);
        EXPECT_EQ(a[i].lAttr2, b[i].lAttr2);
    }
    db.ReleaseFieldInfo(a, na);
    db.ReleaseFieldInfo(b, nb);
}

TEST_P(LocalSqlDdlTypesTest, RuntimeTablesKeepValuesAsDescribedTablesDo)
{
    // Seven values in the order of kDescribed. The money values have five decimals, so a
    // difference in rounding between the two tables shows in the reads.
    const char* rows[] = {
        "(1, 'AbC', 1.5, '2080-06-05', 1, 1.23456, '项目')",
        "(2, '甲乙', -2.25, '1889-01-01', 0, -0.00005, NULL)",
    };
    for (const char* table : {"Described", "Runtime"})
        for (const char* r : rows)
            ASSERT_EQ(0, db.ExecuteSQL((std::string("INSERT INTO ") + table + " VALUES " + r).c_str()))
                << table << ": " << db.GetErrorInfo();
    const char* reads[] = {
        "SELECT * FROM %s ORDER BY lId",
        "SELECT lId FROM %s WHERE Field0 = 'abc'",             // texts compare without ASCII case
        "SELECT Field4 * 2, Field3 + 1 FROM %s ORDER BY lId",  // money and flags compute alike
        "SELECT lId FROM %s WHERE Field2 > '2079-06-06'",
    };
    for (const char* q : reads) {
        char a[200], b[200];
        std::snprintf(a, sizeof a, q, "Described");
        std::snprintf(b, sizeof b, q, "Runtime");
        const auto described = Rows(a);
        // Each query has to find something, or two empty results would pass as equal. The date
        // query, for example, finds row 1, as 2080-06-05 lies after 2079-06-06.
        EXPECT_FALSE(described.empty()) << q;
        EXPECT_EQ(described, Rows(b)) << q;
    }
    // A text past the declared length is refused as in a described table.
    EXPECT_EQ(db.ExecuteSQL("INSERT INTO Described (lId, Field0) VALUES (3, '12345678901')") == 0,
              db.ExecuteSQL("INSERT INTO Runtime (lId, Field0) VALUES (3, '12345678901')") == 0);
}

TEST_P(LocalSqlDdlTypesTest, OtherStatementsAndQuotedTextsStayAsWritten)
{
    // Words inside a quoted text, CREATE TABLE ... AS and the engine's own
    // spellings are not touched.
    ASSERT_EQ(0, db.ExecuteSQL("CREATE TABLE Other (lId INTEGER NOT NULL, sNote VARCHAR(40) DEFAULT 'x DATE, "
                               "y BIT', fRate DOUBLE PRECISION)"))
        << db.GetErrorInfo();
    // Leaves sNote out so that the column takes its default, the quoted text with type words in
    // it.
    ASSERT_EQ(0, db.ExecuteSQL("INSERT INTO Other (lId) VALUES (1)")) << db.GetErrorInfo();
    EXPECT_EQ((std::vector<std::string>{"x DATE, y BIT"}), Rows("SELECT sNote FROM Other"));
    ASSERT_EQ(0, db.ExecuteSQL("CREATE TABLE Copy AS SELECT lId, sNote FROM Other")) << db.GetErrorInfo();
    EXPECT_EQ((std::vector<std::string>{"1"}), Rows("SELECT COUNT(*) FROM Copy"));
}

// An IDENTITY column is the table's key and numbered by the engine from 1.
TEST_P(LocalSqlDdlTypesTest, IdentityColumnsAreNumberedByTheEngine)
{
    ASSERT_EQ(0, db.ExecuteSQL("CREATE TABLE Counted (lId IDENTITY, sNote VARCHAR(10))")) << db.GetErrorInfo();
    for (const char* note : {"a", "b"})
        ASSERT_EQ(0, db.ExecuteSQL((std::string("INSERT INTO Counted (sNote) VALUES ('") + note + "')").c_str()))
            << db.GetErrorInfo();
    EXPECT_EQ((std::vector<std::string>{"1", "a", "2", "b"}), Rows("SELECT lId, sNote FROM Counted ORDER BY lId"));
    // The engine has already given 1 to the row 'a', so writing that number explicitly breaks the
    // key.
    EXPECT_NE(0, db.ExecuteSQL("INSERT INTO Counted (lId, sNote) VALUES (1, 'c')"));
}

DBTEST_ENGINES(LocalSqlDdlTypesTest);

}  // namespace

TEST_P(LocalSqlDdlTypesTest, TextLengthChangeAndDroppedColumns)
{
    ASSERT_EQ(0, db.ExecuteSQL("INSERT INTO Runtime (lId, Field0, Field1) VALUES (1, 'AbC', 2.5)")) << db.GetErrorInfo();
    // The index is on a column other than the altered one, so it shows whether changing Field0
    // leaves the rest of the table alone.
    ASSERT_EQ(0, db.ExecuteSQL("CREATE INDEX IX_Runtime_Field1 ON Runtime (Field1)")) << db.GetErrorInfo();
    const ColumnDesc wide[] = {{"lId", ColKind::Integer, 0}, {"Field0", ColKind::Text, 20}};
    ASSERT_EQ(0, db.ExecuteSQL(CreateTableSQL(GetParam(), "Wide", wide, 2).c_str())) << db.GetErrorInfo();
    // Gives -1 when the column isn't there or the read fails. The checks after the drops rely on
    // this.
    auto width = [this](const char* table, const char* column) {
        tag_DB_FIELD_INFO* f = nullptr;
        int n = 0;
        long w = -1;
        if (db.GetFieldInfo(table, f, n) == 0)
            for (int i = 0; i < n; ++i)
                if (mx::CompareNoCase(f[i].lpszName, column) == 0)
                    w = f[i].lWidth;
        db.ReleaseFieldInfo(f, n);
        return w;
    };
    // Wider, in a batch with another statement: the column reads like a
    // described one of that length, its rows and the index stay.
    ASSERT_EQ(0, db.ExecuteSQL("ALTER TABLE Runtime ALTER COLUMN Field0 VARCHAR(20);\r\nUPDATE Runtime SET Field1 = 3 "
                               "WHERE lId = 1"))
        << db.GetErrorInfo();
    EXPECT_EQ(width("Runtime", "Field0"), width("Wide", "Field0"));
    // Finding 'AbC' by 'abc' shows that the widened column still ignores case, and Field1 = 3 that
    // the UPDATE behind the ALTER ran too.
    EXPECT_EQ((std::vector<std::string>{"1"}), Rows("SELECT lId FROM Runtime WHERE Field0 = 'abc' AND Field1 = 3"));
    // 15 characters, too long for the old length of 10 but within the new 20. On PostgreSQL this
    // row is also what makes the later narrowing to 5 fail, since 'AbC' alone would fit.
    const std::string longer = "INSERT INTO %s (lId, Field0) VALUES (2, '123456789012345')";
    char a[120], b[120];
    std::snprintf(a, sizeof a, longer.c_str(), "Wide");
    std::snprintf(b, sizeof b, longer.c_str(), "Runtime");
    EXPECT_EQ(0, db.ExecuteSQL(b)) << db.GetErrorInfo();
    EXPECT_EQ(0, db.ExecuteSQL(a)) << db.GetErrorInfo();
    // One character past the new length, 21 against 20, again comparing outcomes only.
    EXPECT_EQ(db.ExecuteSQL("INSERT INTO Wide (lId, Field0) VALUES (3, '123456789012345678901')") == 0,
              db.ExecuteSQL("INSERT INTO Runtime (lId, Field0) VALUES (3, '123456789012345678901')") == 0);
    if (GetParam() == EngineKind::Postgres) {
        // Narrower than a stored text: refused, the column as it was.
        EXPECT_NE(0, db.ExecuteSQL("ALTER TABLE Runtime ALTER COLUMN Field0 VARCHAR(5)"));
        EXPECT_EQ(width("Runtime", "Field0"), width("Wide", "Field0"));
    } else {
        // The list must hold exactly this one index, so neither a lost index nor an extra one
        // passes.
        EXPECT_EQ((std::vector<std::string>{"ix_runtime_field1"}),
                  Rows("SELECT lower(name) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Runtime'"));
    }
    // Columns dropped with and without the word COLUMN.
    ASSERT_EQ(0, db.ExecuteSQL("ALTER TABLE Runtime DROP COLUMN Field5;\r\nALTER TABLE Runtime DROP Field4"))
        << db.GetErrorInfo();
    EXPECT_EQ(width("Runtime", "Field5"), -1);
    EXPECT_EQ(width("Runtime", "Field4"), -1);
    // Shows that the table can still be read after the drops and that row 1 kept its text through
    // every change.
    EXPECT_EQ((std::vector<std::string>{"1", "AbC"}), Rows("SELECT lId, Field0 FROM Runtime WHERE lId = 1"));
}
