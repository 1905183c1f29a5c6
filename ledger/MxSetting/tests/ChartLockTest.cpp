// Guards the chart's locks against a deadlock with the voucher save: a chart
// change at one workstation and a voucher save at another, started
// together through two gateway connections of a RelayServer, both finish.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "AccountRules.h"
#include "BaseTestSupport.h"
#include "DbTestSupport.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MxbaseGlobals.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"

namespace {

using localsql::EngineKind;

std::atomic<int> g_chartWaits{0};

// How many 20 ms pauses a refused lock waits at most: a minute, far beyond
// what the other side's few calls take on a busy machine; a deadlock still
// gives up and the lock is refused.
constexpr int kRetries = 3000;

// A refused lock of the chart's workstation: counted and waited out.
int ChartRetry(CSQLDB*, const char*, int attempt)
{
    ++g_chartWaits;
    usleep(20000);
    return attempt < kRetries;
}

int VoucherRetry(CSQLDB*, const char*, int attempt)
{
    usleep(20000);
    return attempt < kRetries;
}

int GiveUpConnect(CSQLDB*, int attempt) { return attempt < 200 ? (usleep(20000), 1) : 0; }

class ChartLockTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        m_relay = std::make_unique<dbtest::CTestRelay>(
            GetParam() == EngineKind::Postgres ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "chartlock");
        ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
        ASSERT_TRUE(m_set.Create(GetParam(), m_relay->DatabaseFolder())) << m_set.Year().GetErrorInfo();
        m_set.PointProductAt(m_relay->Port());
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
        CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&ChartRetry));
    }
    void TearDown() override
    {
        if (CSQLDB* db = CMqCwDB::QRY_CurrDB())
            db->SetRetryLockFunc(reinterpret_cast<void*>(&mqcw::OnRetryLock));
        m_set.LogOut();
        m_relay.reset();
    }
    std::unique_ptr<dbtest::CTestRelay> m_relay;
    basetest::CAccountSet m_set;
};

// The voucher save's order: the reference tables shared, then the voucher
// tables exclusive, one row written, all released.
TEST_P(ChartLockTest, AChartChangeAndAVoucherSaveBothFinish)
{
    const std::string references = CMqCwDB::SQLLockNames("Code Sign Settle Cyrency").GetString();
    const std::string vouchers = CMqCwDB::SQLLockNames("UnregMain UnregSub AccSum AssAcc").GetString();
    std::atomic<bool> holding{false};
    std::atomic<int> voucherResult{-1};
    // Counted from here, before the other thread can look (a count left by
    // an earlier run of the case would let it go on at once).
    g_chartWaits = 0;
    std::thread other([&] {
        CSQLDB b;
        b.SetUrl(m_relay->Url().c_str());
        b.SetRetryConnectFunc(reinterpret_cast<void*>(&GiveUpConnect));
        b.SetRetryLockFunc(reinterpret_cast<void*>(&VoucherRetry));
        if (b.Open(m_set.YearName().c_str(), "", "", "") != 0 || b.Lock(references.c_str(), 1, 0) == 0) {
            holding = true;
            return;
        }
        holding = true;
        // The chart's workstation starts now and meets the shared lock; the
        // voucher tables are asked for only once its lock was refused (after
        // its own wait on the gateway), two minutes at most.
        for (int i = 0; i < 6000 && g_chartWaits == 0; ++i)
            usleep(20000);
        if (b.Lock(vouchers.c_str(), 2, 0) == 0) {
            b.UnLock(references.c_str(), 1);
            voucherResult = -2;
            return;
        }
        b.BeginTrans("Certific");
        const int rc = b.ExecuteSQL("INSERT INTO UnregMain (lId, lTieId, lRegId, byPeroid, sSign) VALUES (990, 990, 9, 1, '记')");
        voucherResult = rc == 0 ? b.CommitTrans("Certific") : rc;
        b.UnLock(vouchers.c_str(), 2);
        b.UnLock(references.c_str(), 1);
    });
    while (!holding)
        usleep(5000);
    int chartResult = -1;
    {
        mx::setting::CChartLock lock;
        if (lock.Held()) {
            mx::setting::CNewAccount a;
            a.sCode = "1003";
            a.sName = "备用金";
            a.sType = "资产";
            CString error;
            chartResult = mx::setting::AddAccount(mx::setting::CCodeScheme("422"), a, error);
        }
    }
    other.join();
    EXPECT_GT(g_chartWaits.load(), 0) << "the two saves did not meet";
    EXPECT_EQ(0, voucherResult.load());
    EXPECT_EQ(0, chartResult);
    EXPECT_EQ("1", m_set.Cell("SELECT COUNT(*) FROM UnregMain WHERE lId = 990"));
    EXPECT_EQ("1", m_set.Cell("SELECT COUNT(*) FROM Code WHERE sCode = '1003'"));
}

DBTEST_ENGINES(ChartLockTest);

}  // namespace
