// Guards the LIKE pattern of typed filter texts against "%", "_" and the
// escape character acting as wild cards, a Chinese character whose second
// byte is "_" being split, and quotes ending the literal, on both engines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MqCwDB.h"
#include "MqCwTestDb.h"
#include "SqlTestSupport.h"

using namespace mqcwtest;

namespace {

class LikeContainsTest : public ::testing::TestWithParam<EngineKind>
{
};

TEST_P(LikeContainsTest, TypedTextMatchesOnlyItself)
{
    MQCW_REQUIRE_ENGINE(GetParam());
    TestDb target;
    MakeTestDb(target, GetParam());
    ASSERT_FALSE(target.name.empty());
    localsql::CSQLDB db;
    ASSERT_EQ(0, db.Open(target.name.c_str(), "", "", target.options.c_str())) << db.GetErrorInfo();
    const char* names[] = {"五折50%", "五折500", "a_b", "axb", "甲!乙", "甲乙", "乢工", "O'Neil", "ONeil"};
    int id = 0;
    for (const char* n : names)
        ASSERT_EQ(0, db.ExecuteSQL(("INSERT INTO zTrade (lId, byCol2, sTradeName) VALUES (" + std::to_string(++id) +
                                    ", 0, " + CMqCwDB::SQLQuote(n).GetString() + ")")
                                       .c_str()))
            << db.GetErrorInfo();
    struct Case
    {
        const char* typed;
        std::vector<std::string> want;  // by lId order
    };
    const Case cases[] = {
        {"50%", {"五折50%"}},
        {"_", {"a_b"}},
        {"!", {"甲!乙"}},
        {"乢", {"乢工"}},
        {"O'N", {"O'Neil"}},
        {"", {}},
        {"%", {"五折50%"}},
        {"五折", {"五折50%", "五折500"}},
        {"a%b", {}},
        {"甲", {"甲!乙", "甲乙"}},
    };
    for (const Case& c : cases) {
        const std::string sql = "SELECT sTradeName FROM zTrade WHERE sTradeName LIKE " +
                                std::string(CMqCwDB::SQLLikeContains(c.typed).GetString()) + " ORDER BY lId";
        char** cells = nullptr;
        int cols = 0, rows = 0;
        ASSERT_EQ(0, db.GetData(sql.c_str(), cells, cols, rows)) << c.typed << ": " << db.GetErrorInfo();
        std::vector<std::string> got;
        for (int r = 0; r < rows; ++r)
            got.emplace_back(cells[r * cols]);
        db.ReleaseBuffer(cells, cols, rows);
        std::vector<std::string> want = c.want;
        if (*c.typed == 0)
            want.assign(std::begin(names), std::end(names));
        EXPECT_EQ(got, want) << "typed " << c.typed;
    }
}

// The prefix form: the codes under a typed code, never a code that only
// matches through a wild card of the text, nor one split inside a character.
TEST_P(LikeContainsTest, TypedPrefixMatchesOnlyItsOwnStart)
{
    MQCW_REQUIRE_ENGINE(GetParam());
    TestDb target;
    MakeTestDb(target, GetParam());
    ASSERT_FALSE(target.name.empty());
    localsql::CSQLDB db;
    ASSERT_EQ(0, db.Open(target.name.c_str(), "", "", target.options.c_str())) << db.GetErrorInfo();
    const char* names[] = {"1002", "100201", "10020", "1_02", "1x02", "1%0201", "10%", "乢01", "乢工", "!1", "O'Neil"};
    int id = 0;
    for (const char* n : names)
        ASSERT_EQ(0, db.ExecuteSQL(("INSERT INTO zTrade (lId, byCol2, sTradeName) VALUES (" + std::to_string(++id) +
                                    ", 0, " + CMqCwDB::SQLQuote(n).GetString() + ")")
                                       .c_str()))
            << db.GetErrorInfo();
    struct Case
    {
        const char* typed;
        std::vector<std::string> want;  // by lId order
    };
    const Case cases[] = {
        {"1002", {"1002", "100201", "10020"}},
        {"10020", {"100201", "10020"}},
        {"1_", {"1_02"}},
        {"1%", {"1%0201"}},
        {"10%", {"10%"}},
        {"乢", {"乢01", "乢工"}},
        {"!", {"!1"}},
        {"O'", {"O'Neil"}},
        {"0", {}},
    };
    for (const Case& c : cases) {
        const std::string sql = "SELECT sTradeName FROM zTrade WHERE sTradeName LIKE " +
                                std::string(CMqCwDB::SQLLikePrefix(c.typed).GetString()) + " ORDER BY lId";
        char** cells = nullptr;
        int cols = 0, rows = 0;
        ASSERT_EQ(0, db.GetData(sql.c_str(), cells, cols, rows)) << c.typed << ": " << db.GetErrorInfo();
        std::vector<std::string> got;
        for (int r = 0; r < rows; ++r)
            got.emplace_back(cells[r * cols]);
        db.ReleaseBuffer(cells, cols, rows);
        EXPECT_EQ(got, c.want) << "typed " << c.typed;
    }
}

DBTEST_ENGINES(LikeContainsTest);

}  // namespace
