// Guards the transfer store against two workstations adding transfers at
// the same time through one gateway: an id taken twice, a header whose
// lAutoId is not its own id, lines under another header, or a counter left
// behind the table (or moved back) by the other workstation's write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BaseTestSupport.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "TransferStore.h"
#include "TwoStations.h"

namespace {

using localsql::EngineKind;
using namespace mx::termdeal;

constexpr const char* kWorkerEnv = "MX_TRANSFER_WORKER";
constexpr const char* kWorkerCase = "TransferWorker.DISABLED_AddsCustomTransfers";
constexpr int kEach = 25;

// The case a second process runs: joins the set behind the gateway and adds
// its transfers, each with two lines, every counter read checked against
// the one before.
TEST(TransferWorker, DISABLED_AddsCustomTransfers)
{
    basetest::CStationSetup setup;
    ASSERT_NO_FATAL_FAILURE(basetest::ReadStationSetup(kWorkerEnv, setup));
    const int worker = std::atoi(setup.words.c_str());
    basetest::CAccountSet set;
    ASSERT_NO_FATAL_FAILURE(basetest::JoinStation(set, setup));
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&basetest::WaitForLockRetry));
    ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
    const LONG cash = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '1001'").c_str());
    const LONG income = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '6001'").c_str());
    LONG last = 0;
    for (int i = 0; i < kEach; ++i) {
        CTransfer t;
        t.strTranId.Format("%d%02d", worker + 1, i);
        t.kind = ETransferKind::Custom;
        t.strSign = "转";
        t.strDigest = "结转";
        for (const auto& [id, debit] : {std::pair{cash, true}, std::pair{income, false}}) {
            CTransferLine l;
            l.lCodeId = id;
            l.strDigest = "结转";
            l.bDirect = debit;
            l.strFormula = "QM(1001,月)";
            t.lines.push_back(l);
        }
        CTransferStore store(g_pDB);
        ASSERT_TRUE(store.Add(t)) << store.Error().GetString();
        EXPECT_EQ(t.lId, t.lAutoId);
        EXPECT_GT(t.lId, last) << "an id behind this workstation's last one";
        last = t.lId;
        if (i == 0) {  // past its first transfer only once the other has added one
            EXPECT_TRUE(basetest::WaitForTheOther(set, "SELECT COUNT(DISTINCT substr(sTranId, 1, 1)) FROM AutoMain"));
        }
    }
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&mqcw::OnRetryLock));
    set.LogOut();
}

class TransferTwoStationsTest : public basetest::CTwoStationsTest
{
protected:
    const char* RelayTag() const override { return "transfertwo"; }
    void Prepare() override { m_set.WithoutOpenings(); }
};

TEST_P(TransferTwoStationsTest, EveryTransferHasItsOwnIdsAndTheCountersEndAtTheTable)
{
    const pid_t a = basetest::SpawnTestCase(kWorkerCase, kWorkerEnv, StationSetup("0"));
    const pid_t b = basetest::SpawnTestCase(kWorkerCase, kWorkerEnv, StationSetup("1"));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_TRUE(basetest::WaitTestCase(a)) << "workstation 1 failed";
    EXPECT_TRUE(basetest::WaitTestCase(b)) << "workstation 2 failed";
    const std::string total = std::to_string(2 * kEach);
    EXPECT_EQ(total, Cell("SELECT COUNT(*) FROM AutoMain WHERE byType = 10"));
    EXPECT_EQ(total, Cell("SELECT COUNT(DISTINCT lId) FROM AutoMain"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AutoMain WHERE lAutoId <> lId"));
    EXPECT_EQ(std::to_string(4 * kEach), Cell("SELECT COUNT(DISTINCT lId) FROM AutoSub"));
    // Two lines under every header, none under another.
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AutoMain m WHERE (SELECT COUNT(*) FROM AutoSub s WHERE s.lAutoId = "
                        "m.lAutoId) <> 2"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AutoSub s WHERE NOT EXISTS (SELECT 1 FROM AutoMain m WHERE m.lAutoId = "
                        "s.lAutoId)"));
    for (const char* table : {"AutoMain", "AutoSub"})
        EXPECT_EQ(Cell(std::string("SELECT MAX(lId) FROM ") + table),
                  Cell(std::string("SELECT lLastId FROM ABIdTable WHERE sTable = '") + table + "'"))
            << table;
}

DBTEST_ENGINES(TransferTwoStationsTest);

}  // namespace
