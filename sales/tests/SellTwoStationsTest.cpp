// Guards the house transfer against two workstations transferring one house
// through one gateway: the second workstation, a process of its own,
// transfers the house first; this one's transfer of the row it had read is
// then refused and nothing of it is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BaseTestSupport.h"
#include "MxbaseGlobals.h"
#include "SellRecords.h"
#include "SetTest.h"
#include "SqlTestSupport.h"
#include "TwoStations.h"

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
    basetest::CStationSetup setup;
    ASSERT_NO_FATAL_FAILURE(basetest::ReadStationSetup(kWorkerEnv, setup));
    const LONG house = std::atol(setup.words.c_str());
    basetest::CAccountSet set;
    ASSERT_NO_FATAL_FAILURE(basetest::JoinStation(set, setup));
    const CSellWriteResult moved = TransferHouse(ReadRow(set, house), NewOwner(), 3);
    EXPECT_TRUE(moved) << moved.strMessage.GetString();
    set.LogOut();
}

class SellTwoStationsTest : public basetest::CTwoStationsTest
{
protected:
    const char* RelayTag() const override { return "selltwo"; }
    void Fill() override
    {
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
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
    const pid_t other = basetest::SpawnTestCase(kWorkerCase, kWorkerEnv, StationSetup(std::to_string(added.lNewId)));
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
