// Guards the one query reader against a NULL cell that reads as anything but
// "", a failed query that leaves rows, a row or a value behind or reports
// success, a missing row taken for a found one, the two connections (the
// finance object's and a given one) reading differently, and the in-place
// form losing a NULL cell or calling its reader on a failed query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwTestDb.h"
#include "SqlTestSupport.h"

using namespace mqcwtest;

namespace {

class QueryReaderTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        MQCW_REQUIRE_ENGINE(GetParam());
        MakeTestDb(m_target, GetParam());
        ASSERT_FALSE(m_target.name.empty());
        ASSERT_EQ(0, m_db.Open(m_target.name.c_str(), "", "", m_target.options.c_str())) << m_db.GetErrorInfo();
        CMqCwDB::SetOutSQLDB(&m_db);
        ASSERT_EQ(0, m_fin.QRYExecuteSQL("INSERT INTO zTrade (lId, byCol2, sTradeName) VALUES (1, 0, 'a')"));
        ASSERT_EQ(0, m_fin.QRYExecuteSQL("INSERT INTO zTrade (lId, byCol2, sTradeName) VALUES (2, 0, NULL)"));
        ASSERT_EQ(0, m_fin.QRYExecuteSQL("INSERT INTO zTrade (lId, byCol2, sTradeName) VALUES (3, 0, '12.5')"));
    }
    void TearDown() override { CMqCwDB::SetOutSQLDB(nullptr); }

    TestDb m_target;
    CSQLDB m_db;
    CMqCwDB m_fin;
};

// Every form on both connections reads the same, row by row of a table.
TEST_P(QueryReaderTest, EveryFormReadsTheSameOnBothConnections)
{
    struct Case
    {
        const char* sql;
        bool ok;
        CMqCwRows rows;
        bool found;        // a first row
        bool textFound;    // a first cell with text
        const char* text;  // the first cell
        double number;
    } const cases[] = {
        {"SELECT lId, sTradeName FROM zTrade ORDER BY lId", true, {{"1", "a"}, {"2", ""}, {"3", "12.5"}}, true, true, "1", 1},
        {"SELECT sTradeName, lId FROM zTrade WHERE lId = 2", true, {{"", "2"}}, true, false, "", 0},
        {"SELECT sTradeName FROM zTrade WHERE lId = 3", true, {{"12.5"}}, true, true, "12.5", 12.5},
        {"SELECT lId FROM zTrade WHERE lId > 9", true, {}, false, false, "", 0},
        {"SELECT nothing FROM noSuchTable", false, {}, false, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        for (int on = 0; on < 2; ++on) {
            SCOPED_TRACE(on ? "on the connection" : "on the finance object");
            CMqCwRows rows{{"stale"}};
            std::vector<std::string> row{"stale"};
            std::string text = "stale";
            double number = -1;
            LONG whole = -1;
            bool found = !c.found, textFound = !c.textFound, numberFound = !c.textFound;
            const bool ok = on ? MqCwQueryRows(&m_db, c.sql, rows) : MqCwQueryRows(&m_fin, c.sql, rows);
            EXPECT_EQ(ok, c.ok);
            EXPECT_EQ(rows, c.rows);
            EXPECT_EQ(on ? MqCwQueryRow(&m_db, c.sql, row, &found) : MqCwQueryRow(&m_fin, c.sql, row, &found), c.ok);
            EXPECT_EQ(found, c.found);
            EXPECT_EQ(row, c.rows.empty() ? std::vector<std::string>{} : c.rows.front());
            EXPECT_EQ(on ? MqCwQueryText(&m_db, c.sql, text, &textFound) : MqCwQueryText(&m_fin, c.sql, text, &textFound), c.ok);
            EXPECT_EQ(textFound, c.textFound);
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(on ? MqCwQueryNumber(&m_db, c.sql, number, &numberFound) : MqCwQueryNumber(&m_fin, c.sql, number), c.ok);
            EXPECT_EQ(number, c.number);
            EXPECT_EQ(on ? MqCwQueryNumber(&m_db, c.sql, whole) : MqCwQueryNumber(&m_fin, c.sql, whole), c.ok);
            EXPECT_EQ(whole, static_cast<LONG>(c.number));
        }
    }
    CMqCwRows rows{{"stale"}};
    EXPECT_FALSE(MqCwQueryRows(static_cast<CMqCwDB*>(nullptr), "SELECT 1", rows));
    EXPECT_TRUE(rows.empty());
}

// The in-place form hands every cell as the buffer holds it, a NULL cell a
// null pointer apart from an empty text; a failed query never reaches read.
TEST_P(QueryReaderTest, CellsInPlaceKeepNullApartAndFailNothing)
{
    ASSERT_EQ(0, m_fin.QRYExecuteSQL("INSERT INTO zTrade (lId, byCol2, sTradeName) VALUES (4, 0, '')"));
    std::vector<std::string> seen;
    int calls = 0;
    const auto read = [&](const char* const* cells, int cols, int rows) {
        ++calls;
        for (int i = 0; i < cols * rows; ++i)
            seen.push_back(cells[i] ? std::string("'") + cells[i] + "'" : "NULL");
    };
    EXPECT_TRUE(MqCwQueryCells(&m_fin, "SELECT lId, sTradeName FROM zTrade ORDER BY lId", read));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"'1'", "'a'", "'2'", "NULL", "'3'", "'12.5'", "'4'", "''"}));
    seen.clear();
    EXPECT_TRUE(MqCwQueryCells(&m_fin, "SELECT lId FROM zTrade WHERE lId > 9", read));
    EXPECT_TRUE(seen.empty());
    calls = 0;
    EXPECT_FALSE(MqCwQueryCells(&m_fin, "SELECT nothing FROM noSuchTable", read));
    EXPECT_FALSE(MqCwQueryCells(nullptr, "SELECT 1", read));
    EXPECT_EQ(calls, 0);
}

DBTEST_ENGINES(QueryReaderTest);

}  // namespace
