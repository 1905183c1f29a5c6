// Guards the house transfer against two workstations transferring one house
// through one gateway: the second workstation, a process of its own,
// transfers the house first; this one's transfer of the row it had read is
// then refused and nothing of it is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "BaseTestSupport.h"
#include "DbTestSupport.h"
#include "MxbaseGlobals.h"
#include "SellRecords.h"
#include "SetTest.h"
#include "SqlTestSupport.h"

namespace {

using localsql::EngineKind;
using namespace sellm;

constexpr const char* kWorkerEnv = "MX_SELL_WORKER";
constexpr const char* kWorkerCase = "SellWorker.DISABLED_TransfersTheHouse";

CSellHouseValues NewOwner()
{
    CSellHouseValues v;
    v.strProjId = "001";
    v.strFoundId = "A101";
    v.strClientId = "002";
    v.strPrice = "5000";
    v.strArea = "100";
    v.strDiff = "0";
    return v;
}

// The house row as the management window reads it.
CSellHouseRow ReadRow(basetest::CAccountSet& set, LONG id)
{
    CSellHouseRow r;
    const std::string w = " FROM SellMFound WHERE lId = " + std::to_string(id);
    r.lId = id;
    r.strProjId = set.Cell("SELECT sProjId" + w).c_str();
    r.strFoundId = set.Cell("SELECT sFoundId" + w).c_str();
    r.strClientId = set.Cell("SELECT sClientId" + w).c_str();
    r.lStatus = std::atol(set.Cell("SELECT lStatus" + w).c_str());
    r.lLink = std::atol(set.Cell("SELECT lLink" + w).c_str());
    return r;
}

// The second workstation: joins the set behind the gateway and transfers
// the house to the other client.
TEST(SellWorker, DISABLED_TransfersTheHouse)
{
    const char* spec = std::getenv(kWorkerEnv);
    ASSERT_NE(nullptr, spec) << "run by SellTwoStationsTest only";
    std::istringstream in(spec);
    int engine = 0, port = 0;
    LONG house = 0;
    std::string folder;
    in >> engine >> port >> house >> folder;
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Join(static_cast<EngineKind>(engine), folder, 2003, 1, port)) << set.Year().GetErrorInfo();
    std::string error;
    ASSERT_TRUE(set.LogIn(basetest::CLogIn(), error)) << error;
    const CSellWriteResult moved = TransferHouse(ReadRow(set, house), NewOwner(), 3);
    EXPECT_TRUE(moved) << moved.strMessage.GetString();
    set.LogOut();
}

class SellTwoStationsTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        m_relay = std::make_unique<dbtest::CTestRelay>(
            GetParam() == EngineKind::Postgres ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "selltwo");
        ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
        ASSERT_TRUE(m_set.Create(GetParam(), m_relay->DatabaseFolder())) << m_set.Year().GetErrorInfo();
        m_set.PointProductAt(m_relay->Port());
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
    void TearDown() override
    {
        m_set.LogOut();
        m_relay.reset();
    }

    std::unique_ptr<dbtest::CTestRelay> m_relay;
    basetest::CAccountSet m_set;
};

TEST_P(SellTwoStationsTest, OneTransferOfAHouseSucceedsTheOtherIsRefused)
{
    ASSERT_TRUE(AddRecord(kProjectKind, "001", "一期"));
    ASSERT_TRUE(AddClient("001", "001", "张三"));
    ASSERT_TRUE(AddClient("001", "002", "李四"));
    CSellHouseValues first = NewOwner();
    first.strClientId = "001";
    const CSellWriteResult added = AddHouse(first);
    ASSERT_TRUE(added) << added.strMessage.GetString();
    // This workstation reads the house, then the other one transfers it.
    const CSellHouseRow read = ReadRow(m_set, added.lNewId);
    const pid_t other = basetest::SpawnTestCase(
        kWorkerCase, kWorkerEnv,
        std::to_string(static_cast<int>(GetParam())) + " " + std::to_string(m_relay->Port()) + " " +
            std::to_string(added.lNewId) + " " + m_relay->DatabaseFolder());
    ASSERT_GT(other, 0);
    ASSERT_TRUE(basetest::WaitTestCase(other)) << "the other workstation's transfer failed";
    const std::string before = basetest::TableRows(m_set, {"SellMFound", "ABIdTable"});
    EXPECT_STREQ(kHouseChanged, TransferHouse(read, NewOwner(), 3).strMessage.GetString());
    EXPECT_EQ(before, basetest::TableRows(m_set, {"SellMFound", "ABIdTable"}));
    // One old row transferred to one new row.
    EXPECT_EQ("2", m_set.Cell("SELECT COUNT(*) FROM SellMFound WHERE sFoundId = 'A101'"));
    EXPECT_EQ("3", m_set.Cell("SELECT lStatus FROM SellMFound WHERE lId = " + std::to_string(added.lNewId)));
    EXPECT_EQ("1", m_set.Cell("SELECT COUNT(*) FROM SellMFound WHERE sFoundId = 'A101' AND lStatus = 1 AND "
                              "sClientId = '002'"));
}

DBTEST_ENGINES(SellTwoStationsTest);

}  // namespace
