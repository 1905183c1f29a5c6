// Guards the transfer store against two workstations adding transfers at
// the same time through one gateway: an id taken twice, a header whose
// lAutoId is not its own id, lines under another header, or a counter left
// behind the table (or moved back) by the other workstation's write.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "BaseTestSupport.h"
#include "DbTestSupport.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "TransferStore.h"

namespace {

using localsql::EngineKind;
using namespace mx::termdeal;

constexpr const char* kWorkerEnv = "MX_TRANSFER_WORKER";
constexpr const char* kWorkerCase = "TransferWorker.DISABLED_AddsCustomTransfers";
constexpr int kEach = 25;

// A refused lock: the other workstation holds the definitions for one
// write; ask again (a minute at most).
int WaitForLock(CSQLDB*, const char*, int attempt)
{
    usleep(2000);
    return attempt < 30000;
}

// The case a second process runs: joins the set behind the gateway and adds
// its transfers, each with two lines, every counter read checked against
// the one before.
TEST(TransferWorker, DISABLED_AddsCustomTransfers)
{
    const char* spec = std::getenv(kWorkerEnv);
    ASSERT_NE(nullptr, spec) << "run by TransferTwoStationsTest only";
    std::istringstream in(spec);
    int engine = 0, port = 0, worker = 0;
    std::string folder;
    in >> engine >> port >> worker >> folder;
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Join(static_cast<EngineKind>(engine), folder, 2003, 1, port)) << set.Year().GetErrorInfo();
    std::string error;
    ASSERT_TRUE(set.LogIn(basetest::CLogIn(), error)) << error;
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&WaitForLock));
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
    }
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&mqcw::OnRetryLock));
    set.LogOut();
}

class TransferTwoStationsTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        m_relay = std::make_unique<dbtest::CTestRelay>(
            GetParam() == EngineKind::Postgres ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "transfertwo");
        ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
        m_set.WithoutOpenings();
        ASSERT_TRUE(m_set.Create(GetParam(), m_relay->DatabaseFolder())) << m_set.Year().GetErrorInfo();
        m_set.PointProductAt(m_relay->Port());
    }
    void TearDown() override { m_relay.reset(); }
    std::string Worker(int worker)
    {
        return std::to_string(static_cast<int>(GetParam())) + " " + std::to_string(m_relay->Port()) + " " +
               std::to_string(worker) + " " + m_relay->DatabaseFolder();
    }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }

    std::unique_ptr<dbtest::CTestRelay> m_relay;
    basetest::CAccountSet m_set;
};

TEST_P(TransferTwoStationsTest, EveryTransferHasItsOwnIdsAndTheCountersEndAtTheTable)
{
    const pid_t a = basetest::SpawnTestCase(kWorkerCase, kWorkerEnv, Worker(0));
    const pid_t b = basetest::SpawnTestCase(kWorkerCase, kWorkerEnv, Worker(1));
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
