// The account set must be the same book on every road a module reaches it by:
// the gateway client in this process and a RelayServer child read the
// fixture's balances and vouchers as LocalSql wrote them.
#include <gtest/gtest.h>

#include <memory>

#include "BaseTestSupport.h"
#include "DbTestSupport.h"
#include "GatewayLogin.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"

using localsql::EngineKind;

namespace {

// Posts one voucher into a new account set through the local engine, then opens the same year
// database with the gateway client and checks a closing balance and a voucher count. A parameter
// picks the engine and whether the client goes through a relay child or stays in this process.
// With a child the order matters: the relay starts first, because the set is made in its database
// folder, and the login comes before the client opens the year.
struct Road
{
    EngineKind engine;
    bool http;  // through a RelayServer child, else the relay in this process
};

// Serves as the client's retry callback and answers 0 at once, with no wait and no prompt.
int GiveUp(CSQLDB*, int) { return 0; }

class RoadTest : public ::testing::TestWithParam<Road>
{
protected:
    std::string First(CSQLDB& db, const std::string& sql) { return dbtest::FirstCell(db, sql); }
};

TEST_P(RoadTest, TheGatewayReadsTheBooksTheFixturePosted)
{
    const bool pg = GetParam().engine == EngineKind::Postgres;
    if (pg) {
        DBTEST_NEED_POSTGRES();
    }
    std::unique_ptr<dbtest::CTestRelay> relay;
    std::string folder = dbtest::TempFolder("road");
    if (GetParam().http) {
        relay = std::make_unique<dbtest::CTestRelay>(pg ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite,
                                                     "basetest");
        ASSERT_TRUE(relay->Start());
        folder = relay->DatabaseFolder();
    }
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(GetParam().engine, folder, 2003, 1)) << set.Year().GetErrorInfo();
    std::string error;
    ASSERT_NE(set.AddVoucher("2003-03-05 记 1001 借 500.00 / 6001 贷 500.00 项目=01:001 posted", error), 0) << error;
    set.Year().Close();  // the gateway opens the file by itself

    {
        CSQLDB remote;
        remote.SetRetryConnectFunc(reinterpret_cast<void*>(GiveUp));
        std::string options = set.YearOptions();
        if (relay) {
            set.PointProductAt(relay->Port());
            ASSERT_EQ(LOGIN_OK, relay->LogIn(1, logintest::kSupervisor, logintest::kSupervisorPassword));
            remote.SetUrl(relay->Url().c_str());
            // The set's own options serve the road inside this process; through the child, the URL
            // set above takes their place.
            options.clear();
        }
        ASSERT_EQ(0, remote.Open(set.YearName().c_str(), "", "", options.c_str())) << remote.GetErrorInfo();
        // The closing balance is opening plus debits less credits in period 12. The March voucher
        // debits 1001 with 500, so 1500 means that 1000 stood there without it.
        const std::string closing = First(remote,
                                          "SELECT a.mBegin + a.mDebet - a.mCredit FROM AccSum a, Code c WHERE "
                                          "a.lCodeId = c.lId AND c.sCode = '1001' AND a.byPeroid = 12");
        EXPECT_DOUBLE_EQ(std::atof(closing.c_str()), 1500.0) << closing;
        EXPECT_EQ(First(remote, "SELECT COUNT(*) FROM RegMain WHERE byPeroid = 3"), "1");
        remote.Close();
    }
    if (relay)
        relay->Stop();
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadTest,
                         ::testing::Values(Road{EngineKind::Sqlite, false}, Road{EngineKind::Sqlite, true},
                                           Road{EngineKind::Postgres, false}, Road{EngineKind::Postgres, true}),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             return dbtest::EngineName({info.param.engine, info.index}) +
                                    (info.param.http ? "Http" : "InProcess");
                         });

}  // namespace
