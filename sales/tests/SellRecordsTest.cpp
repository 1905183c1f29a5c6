// Guards the base-record and house writes against an id taken outside the
// insert (or id 1 when the counter is unreadable), a write half done when a
// statement fails, a transfer, delete or return that acts on a row another
// user changed meanwhile, a predecessor left transferred when its successor
// is deleted, an area of 0, and a used record counted as free.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MqCwTrans.h"
#include "MxbaseGlobals.h"
#include "SalesFixture.h"
#include "SellRecords.h"

namespace salestest {

namespace {

using namespace sellm;

class SellRecordsTest : public CSalesTest
{
protected:
    void SetUpSet() override
    {
        Project("001", "一期");
        Client("001", "001", "张三");
        Client("001", "002", "李四");
    }
    void TearDownSet() override { CMqCwTrans::FailStatement(0); }

    static CSellHouseValues Values(const char* found, const char* client, const char* area = "100")
    {
        CSellHouseValues v;
        v.strProjId = "001";
        v.strFoundId = found;
        v.strClientId = client;
        v.strPrice = "5000";
        v.strArea = area;
        v.strDiff = "0";
        return v;
    }
    CSellHouseRow Row(LONG id)
    {
        CSellHouseRow r;
        const std::string w = " FROM SellMFound WHERE lId = " + std::to_string(id);
        r.lId = id;
        r.strProjId = Cell("SELECT sProjId" + w).c_str();
        r.strFoundId = Cell("SELECT sFoundId" + w).c_str();
        r.strClientId = Cell("SELECT sClientId" + w).c_str();
        r.lStatus = IdOf("SELECT lStatus" + w);
        r.lLink = IdOf("SELECT lLink" + w);
        return r;
    }
    std::string Houses() { return basetest::TableRows(m_set, {"SellMFound", "ABIdTable"}); }
};

// The life cycle of A101 as a table of steps and the rows after each.
TEST_P(SellRecordsTest, HouseLifeCycle)
{
    const CSellWriteResult first = AddHouse(Values("A101", "001"));
    ASSERT_TRUE(first) << first.strMessage.GetString();
    EXPECT_EQ(std::to_string(first.lNewId), Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'SellMFound'"));
    EXPECT_STREQ("总面积不能为0！", AddHouse(Values("A109", "001", "0")).strMessage.GetString());

    // A transfer with money: the old row 3 and linked, the new one current.
    const CSellHouseRow before = Row(first.lNewId);
    const CSellWriteResult moved = TransferHouse(before, Values("A101", "002"), 3);
    ASSERT_TRUE(moved) << moved.strMessage.GetString();
    EXPECT_EQ("3", Cell("SELECT lStatus FROM SellMFound WHERE lId = " + std::to_string(first.lNewId)));
    EXPECT_EQ(std::to_string(moved.lNewId),
              Cell("SELECT lLink FROM SellMFound WHERE lId = " + std::to_string(first.lNewId)));
    EXPECT_EQ("1", Cell("SELECT lStatus FROM SellMFound WHERE lId = " + std::to_string(moved.lNewId)));
    // The window still holds the old row: a second transfer of it is refused.
    EXPECT_STREQ(kHouseChanged, TransferHouse(before, Values("A101", "002"), 2).strMessage.GetString());
    // Deleting the successor restores the predecessor.
    ASSERT_TRUE(DeleteHouse(Row(moved.lNewId)));
    EXPECT_EQ("1|0", Cell("SELECT lStatus FROM SellMFound WHERE lId = " + std::to_string(first.lNewId)) + "|" +
                         Cell("SELECT lLink FROM SellMFound WHERE lId = " + std::to_string(first.lNewId)));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM SellMFound WHERE lId = " + std::to_string(moved.lNewId)));
    // Return, then a re-sale to another client.
    ASSERT_TRUE(ReturnHouse(Row(first.lNewId)));
    EXPECT_EQ("4", Cell("SELECT lStatus FROM SellMFound WHERE lId = " + std::to_string(first.lNewId)));
    EXPECT_STREQ(kHouseChanged, ReturnHouse(before).strMessage.GetString()) << "returned twice";
    const CSellWriteResult resale = AddHouse(Values("A101", "002"));
    ASSERT_TRUE(resale);
    EXPECT_EQ("1", Cell("SELECT lStatus FROM SellMFound WHERE lId = " + std::to_string(resale.lNewId)));
    // A modify of a row that changed meanwhile is refused, nothing written.
    CSellHouseRow stale = Row(resale.lNewId);
    Exec("UPDATE SellMFound SET sClientId = '001' WHERE lId = " + std::to_string(resale.lNewId));
    const std::string rows = Houses();
    EXPECT_STREQ(kHouseChanged, ModifyHouse(stale, Values("A101", "002")).strMessage.GetString());
    EXPECT_EQ(rows, Houses());
    // The batch area difference binds its ids.
    ASSERT_TRUE(BatchAreaDiff({first.lNewId, resale.lNewId}, -0.25));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM SellMFound WHERE dDiff < -0.2"));
}

// A fault after each statement of each write leaves the rows as before.
TEST_P(SellRecordsTest, AFailedStatementLeavesNothing)
{
    const LONG a = AddHouse(Values("A101", "001")).lNewId;
    ASSERT_NE(0, a);
    const LONG b = TransferHouse(Row(a), Values("A101", "002"), 2).lNewId;
    ASSERT_NE(0, b);
    const LONG c = AddHouse(Values("A102", "001")).lNewId;
    struct Case
    {
        const char* name;
        std::function<CSellWriteResult()> write;
    } const cases[] = {
        {"add", [&] { return AddHouse(Values("A103", "001")); }},
        {"transfer", [&] { return TransferHouse(Row(c), Values("A102", "002"), 3); }},
        {"delete", [&] { return DeleteHouse(Row(b)); }},
        {"return", [&] { return ReturnHouse(Row(c)); }},
        {"modify", [&] { return ModifyHouse(Row(c), Values("A105", "001")); }},
        {"batch", [&] { return BatchAreaDiff({a, c}, 1.5); }},
        {"project", [&] { return AddRecord(kProjectKind, "002", "二期"); }},
        {"payment mode", [&] { return AddRecord(kPayKind, "01", "现金"); }},
        {"client", [&] { return AddClient("001", "003", "王五"); }},
    };
    for (const Case& w : cases) {
        SCOPED_TRACE(w.name);
        const std::string before = basetest::TableRows(
            m_set, {"SellMFound", "SellMProj", "SellMPay", "SellMClient", "ABIdTable"});
        for (int k = 1;; ++k) {
            CMqCwTrans::FailStatement(k);
            const CSellWriteResult r = w.write();
            CMqCwTrans::FailStatement(0);
            const int ran = CMqCwTrans::Statements();
            EXPECT_FALSE(r.bOk) << "statement " << k;
            EXPECT_FALSE(r.strMessage.IsEmpty());
            EXPECT_EQ(before, basetest::TableRows(m_set, {"SellMFound", "SellMProj", "SellMPay", "SellMClient",
                                                          "ABIdTable"}))
                << "statement " << k;
            if (k >= ran)
                break;
        }
    }
}

// Records by kind: counted ids, use by the kind's tables.
TEST_P(SellRecordsTest, RecordsTakeCountedIdsAndKnowTheirUse)
{
    const CSellWriteResult p = AddRecord(kProjectKind, "002", "二期");
    ASSERT_TRUE(p);
    EXPECT_EQ(std::to_string(p.lNewId), Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'SellMProj'"));
    EXPECT_EQ("二期", Cell("SELECT sProjName FROM SellMProj WHERE lId = " + std::to_string(p.lNewId)));
    EXPECT_FALSE(RecordInUse(kProjectKind, "002"));
    Exec("INSERT INTO SellMTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sPayId, sFoundId, sClientId, sProjId, "
         "lLink) VALUES (90, 0, 0, '', 0, 0, '01', '', '', '002', 0)");
    EXPECT_TRUE(RecordInUse(kProjectKind, "002")) << "a link row alone makes a project used";
    EXPECT_TRUE(RecordInUse(kProjectKind, "001")) << "clients use it";
    const CSellWriteResult pay = AddRecord(kPayKind, "01", "现金");
    ASSERT_TRUE(pay);
    EXPECT_TRUE(RecordInUse(kPayKind, "01"));
    ASSERT_TRUE(EditRecord(kPayKind, "01", "01", "现金支票"));
    EXPECT_EQ("现金支票", Cell("SELECT sPayName FROM SellMPay WHERE sPayId = '01'"));
    // An unreadable counter refuses the insert.
    Exec("DELETE FROM ABIdTable WHERE sTable = 'SellMPay'");
    const CSellWriteResult none = AddRecord(kPayKind, "02", "转帐");
    EXPECT_FALSE(none);
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM SellMPay WHERE sPayId = '02'"));
}

DBTEST_ENGINES(SellRecordsTest);

}  // namespace

}  // namespace salestest
