// Guards the catalogues a new account set is born with: a print layout or
// column missing or misnumbered (modules ask for fixed numbers), counters that
// would hand out a taken id, and a rights catalogue whose numbers do not match
// the positions of the rights texts, or a table's seed rows (the sales code
// lengths) missing.
#include <gtest/gtest.h>

#include <string>

#include "MqCwCatalogues.h"
#include "MqCwSchemaDDL.h"
#include "MqCwTestDb.h"
#include "SqlTestSupport.h"

using namespace mqcwtest;

namespace {

class CataloguesTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        MQCW_REQUIRE_ENGINE(GetParam());
        MakeTestDb(m_target, GetParam(), true);
        ASSERT_FALSE(m_target.name.empty()) << "test database not created";
        ASSERT_EQ(0, m_db.Open(m_target.name.c_str(), "", "", m_target.options.c_str())) << m_db.GetErrorInfo();
    }

    std::string Cell(const std::string& sql)
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (m_db.GetData(sql.c_str(), cells, cols, rows) != 0 || !cells || rows < 1)
            return "?";
        std::string v = cells[0] ? cells[0] : "NULL";
        m_db.ReleaseBuffer(cells, cols, rows);
        return v;
    }

    TestDb m_target;
    localsql::CSQLDB m_db;
};

TEST_P(CataloguesTest, NewSetHoldsEveryLayoutRightAndCounter)
{
    struct Case
    {
        const char* sql;
        const char* want;
    };
    const Case cases[] = {
        {"SELECT COUNT(*) FROM ZWPrintMain WHERE lTieId = lId AND nPaper = 9", "45"},
        {"SELECT COUNT(*) FROM ZWPrintSub", "356"},
        {"SELECT MAX(lId) FROM ZWPrintSub", "357"},
        {"SELECT COUNT(*) FROM ZWPrintSub WHERE lId = 73", "0"},
        {"SELECT lLastId FROM ABIdTable WHERE sTable = 'ZWPrintMain'", "45"},
        {"SELECT lLastId FROM ABIdTable WHERE sTable = 'ZWPrintSub'", "357"},
        {"SELECT sColName FROM ZWPrintSub WHERE lId = 201", "凭证日期"},
        {"SELECT lTieId FROM ZWPrintSub WHERE lId = 214", "26"},
        {"SELECT COUNT(*) FROM ZWPrintSub WHERE lTieId = 39 AND sFiled = 'null'", "8"},
        {"SELECT sColName FROM ZWPrintSub WHERE lId = 75", "摘   要"},
        {"SELECT byWidth FROM ZWPrintSub WHERE lId = 49", "24"},
        {"SELECT bPortrait FROM ZWPrintMain WHERE lId = 25", "0"},
        {"SELECT sTable FROM ZWPrintMain WHERE lId = 38", "settle"},
        {"SELECT COUNT(*) FROM zAuth WHERE lId = byAuthId", "82"},
        {"SELECT lLastId FROM ABIdTable WHERE sTable = 'zAuth'", "82"},
        {"SELECT sAuthName FROM zAuth WHERE lId = 82", "报表编制"},
        {"SELECT sAuthName FROM zAuth WHERE lId = 48", "制单"},
        {"SELECT sAuthName FROM zAuth WHERE lId = 1", "个人往来目录"},
        {"SELECT COUNT(*) FROM SellMSet WHERE sLength = '0'", "3"},
        {"SELECT sName FROM SellMSet WHERE lId = 1", "项目编码"},
        {"SELECT sName FROM SellMSet WHERE lId = 2", "客户编码"},
        {"SELECT sName FROM SellMSet WHERE lId = 3", "付款方式编码"},
        {"SELECT lLastId FROM ABIdTable WHERE sTable = 'SellMSet'", "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, Cell(c.sql)) << c.sql;
}

DBTEST_ENGINES(CataloguesTest);

// The books print each line at the width of their layout: the print run
// refuses a layout whose column count is not its line width, so every book
// layout of a new set must keep its count, its orientation and the widths of
// its leading columns.
TEST_P(CataloguesTest, BookLayoutsHoldTheirLineWidths)
{
    struct Case
    {
        int layout;
        const char* columns;
        const char* portrait;
        const char* firstWidths;  // widths of the first three columns in lId order
    };
    const Case cases[] = {
        {13, "8", "0", "10,8,30"},
        {14, "13", "0", "10,8,30"},
        {15, "18", "0", "10,8,30"},
        {17, "7", "1", "10,8,30"},
        {18, "12", "0", "10,8,30"},
        {19, "17", "0", "10,8,30"},
        {32, "8", "0", "10,8,22"},
        {33, "18", "0", "10,8,22"},
        {34, "13", "0", "10,8,22"},
    };
    for (const Case& c : cases) {
        const std::string id = std::to_string(c.layout);
        EXPECT_EQ(c.columns, Cell("SELECT COUNT(*) FROM ZWPrintSub WHERE lTieId = " + id)) << id;
        EXPECT_EQ(c.portrait, Cell("SELECT bPortrait FROM ZWPrintMain WHERE lId = " + id)) << id;
        EXPECT_EQ("9", Cell("SELECT nPaper FROM ZWPrintMain WHERE lId = " + id)) << id;
        std::string widths;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const std::string sql = "SELECT byWidth FROM ZWPrintSub WHERE lTieId = " + id + " ORDER BY lId";
        ASSERT_EQ(0, m_db.GetData(sql.c_str(), cells, cols, rows)) << id;
        for (int r = 0; r < rows && r < 3; ++r)
            widths += (r ? "," : "") + std::string(cells[r * cols] ? cells[r * cols] : "");
        m_db.ReleaseBuffer(cells, cols, rows);
        EXPECT_EQ(c.firstWidths, widths) << id;
    }
}

// The fixed-asset book of a new set: its base data start with their roots,
// the method categories with methods under each, use statuses depreciated
// and not, and the two named depreciation methods; the
// parameter row's id comes from the engine (above 0, one per insert) and its
// start date is the third column; the closing row is written by name.
TEST_P(CataloguesTest, NewSetHoldsTheAssetTablesWithTheirSeeds)
{
    struct Case
    {
        const char* sql;
        const char* want;
    };
    const Case seeds[] = {
        {"SELECT sNum FROM AS_AssetTypes WHERE sID = '1'", "&"},
        {"SELECT COUNT(*) FROM AS_AssetTypes", "1"},
        {"SELECT iType FROM AS_Origins WHERE sName = '增加方式' AND sParentID = '0'", "1"},
        {"SELECT iType FROM AS_Origins WHERE sName = '减少方式' AND sParentID = '0'", "0"},
        {"SELECT COUNT(*) FROM AS_Origins WHERE sParentID = '0'", "2"},
        {"SELECT COUNT(*) FROM AS_Origins WHERE sParentID = '1' AND iType = 1", "6"},
        {"SELECT COUNT(*) FROM AS_Origins WHERE sParentID = '2' AND iType = 0", "7"},
        {"SELECT sID FROM AS_Origins WHERE sName = '直接购入'", "101"},
        {"SELECT sID FROM AS_Origins WHERE sName = '报废'", "205"},
        {"SELECT COUNT(*) FROM AS_Origins", "15"},
        {"SELECT COUNT(*) FROM AS_Status WHERE sID = '0' AND sParentID IS NULL", "1"},
        {"SELECT sID || ':' || bNeedDepr FROM AS_Status WHERE sName = '使用中' AND sParentID = '0'", "1:1"},
        {"SELECT sID || ':' || bNeedDepr FROM AS_Status WHERE sName = '在用' AND sParentID = '1'", "1001:1"},
        {"SELECT sID || ':' || bNeedDepr FROM AS_Status WHERE sName = '未使用' AND sParentID = '0'", "2:0"},
        {"SELECT sID || ':' || bNeedDepr FROM AS_Status WHERE sName = '不需用' AND sParentID = '0'", "3:0"},
        {"SELECT COUNT(*) FROM AS_Status", "8"},
        {"SELECT sName FROM AS_Depreciations WHERE sID = '1'", "不提折旧"},
        {"SELECT sName FROM AS_Depreciations WHERE sID = '2'", "平均年限法(一)"},
        {"SELECT COUNT(*) FROM AS_Departments", "0"},
        {"SELECT COUNT(*) FROM AS_AccInfo", "0"},
        {"SELECT COUNT(*) FROM AS_Conclude", "0"},
    };
    for (const Case& c : seeds)
        EXPECT_EQ(c.want, Cell(c.sql)) << c.sql;

    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(0, m_db.ExecuteSQL("INSERT INTO AS_AccInfo (sDeprMethodNum, dStartDate) VALUES ('2', '2025-04-01')"))
            << m_db.GetErrorInfo();
    EXPECT_EQ("1", Cell("SELECT MIN(lId) FROM AS_AccInfo"));
    EXPECT_EQ("2", Cell("SELECT MAX(lId) FROM AS_AccInfo"));
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, m_db.GetData("SELECT * FROM AS_AccInfo", cells, cols, rows));
    ASSERT_EQ(40, cols);
    EXPECT_STREQ("2025-04-01", cells[2]);
    m_db.ReleaseBuffer(cells, cols, rows);
    ASSERT_EQ(0, m_db.ExecuteSQL("INSERT INTO AS_Conclude (bMonth1, bMonth2, bMonth3, bMonth4, bMonth5, bMonth6, "
                                 "bMonth7, bMonth8, bMonth9, bMonth10, bMonth11, bMonth12, lID) VALUES (1, 1, 0, 0, "
                                 "0, 0, 0, 0, 0, 0, 0, 0, 1)"))
        << m_db.GetErrorInfo();
    EXPECT_EQ("1", Cell("SELECT bMonth2 FROM AS_Conclude WHERE lID = 1"));
    // The base data keep their keys.
    EXPECT_NE(0, m_db.ExecuteSQL("INSERT INTO AS_Depreciations (sID, sName) VALUES ('1', 'x')"));
}

TEST(Catalogues, RightNamesAreBoundedAndLayoutsCountTheirColumns)
{
    EXPECT_STREQ("", mqcw::RightName(0));
    EXPECT_STREQ("", mqcw::RightName(83));
    int columnsOf33 = 0;
    for (int i = 0; i < mqcw::PrintColumnCount(); ++i)
        columnsOf33 += mqcw::PrintColumn(i).layout == 33;
    EXPECT_EQ(18, columnsOf33);
    EXPECT_EQ(45, mqcw::PrintLayoutCount());
}

}  // namespace
