// Guards the account set's login against globals that a login sets wrongly:
// a year database that is not the current one, an operator record holding a
// typed password or no rights string, a session record or business date
// left at its defaults, and state left behind by the log-out; on both
// gateway roads.
#include <memory>

#include "BaseDbTest.h"
#include "DbTestSupport.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

namespace {

using localsql::EngineKind;

struct Road
{
    EngineKind engine;
    bool http;  // through a RelayServer child, else the relay in this process
};

class GlobalsLoginTest : public ::testing::TestWithParam<Road>
{
};

TEST_P(GlobalsLoginTest, LogInSetsTheGlobalsAsALoginDoes)
{
    const bool pg = GetParam().engine == EngineKind::Postgres;
    if (pg)
        DBTEST_NEED_POSTGRES();
    std::unique_ptr<dbtest::CTestRelay> relay;
    std::string folder = basetest::CAccountSet::GatewayFolder();
    if (GetParam().http) {
        relay = std::make_unique<dbtest::CTestRelay>(pg ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite,
                                                     "globals");
        ASSERT_TRUE(relay->Start()) << relay->Output();
        folder = relay->DatabaseFolder();
    }
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(GetParam().engine, folder, 2004, 4)) << set.Year().GetErrorInfo();
    if (relay)
        set.PointProductAt(relay->Port());

    basetest::CLogIn how;
    how.userId = logintest::kSupervisor;
    how.startMode = "-ERPCONSOLE";
    how.month = 6;
    std::string error;
    ASSERT_TRUE(set.LogIn(how, error)) << error;
    ASSERT_NE(nullptr, g_pGlobals);
    ASSERT_NE(nullptr, g_pDB);
    EXPECT_STREQ("-ERPCONSOLE", g_lpArgument);
    ASSERT_NE(nullptr, g_lpszMqZwDBName);
    EXPECT_EQ(set.YearName(), g_lpszMqZwDBName);
    EXPECT_STREQ(GetMqzwSetName(), g_lpszMqZwSetName);
    EXPECT_STREQ(g_lpszMqZwDBName, CMqCwDB::DBCurrDB()->szName);
    EXPECT_EQ(1, g_lAccountId);
    EXPECT_EQ(1, g_pRegisteInfo.lAccountId);
    EXPECT_EQ(logintest::kSupervisor, g_pRegisteInfo.lUserId);
    EXPECT_EQ(1, g_pRegisteInfo.lModulId);
    EXPECT_FALSE(g_pRegisteInfo.sMachine.IsEmpty());
    EXPECT_EQ(2004, g_tmLogonTime.wYear);
    EXPECT_EQ(6, g_tmLogonTime.wMonth);
    EXPECT_STREQ("2004-06-01", COleDateTime(g_pRegisteInfo.dtLoginTime).Format("%Y-%m-%d"));

    ASSERT_NE(nullptr, g_lpLogonUserInfo);
    EXPECT_STREQ("主管", g_lpLogonUserInfo->lpszUserName);
    EXPECT_NE(0, g_lpLogonUserInfo->nMaster);
    // The password is the gateway's alone: the session holds neither it nor its hash.
    EXPECT_STREQ("", g_lpLogonUserInfo->lpszPassWord);
    ASSERT_NE(nullptr, g_lpLogonUserInfo->lpszAuth);
    EXPECT_EQ('Y', g_lpLogonUserInfo->lpszAuth[0]);
    EXPECT_EQ(static_cast<int>(set.Codes().size()), CGetData::m_cpaCodeInfoTable.GetSize());

    set.LogOut();
    EXPECT_EQ(nullptr, g_pGlobals);
    EXPECT_EQ(nullptr, g_pDB);
    EXPECT_EQ(nullptr, g_lpszMqZwDBName);
    EXPECT_EQ(nullptr, g_lpArgument);
    EXPECT_TRUE(CGetData::m_cpaCodeInfoTable.IsEmpty());
    if (relay)
        relay->Stop();
}

INSTANTIATE_TEST_SUITE_P(Roads, GlobalsLoginTest,
                         ::testing::Values(Road{EngineKind::Sqlite, false}, Road{EngineKind::Sqlite, true},
                                           Road{EngineKind::Postgres, false}, Road{EngineKind::Postgres, true}),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             return dbtest::EngineName({info.param.engine, info.index}) +
                                    (info.param.http ? "Http" : "InProcess");
                         });

}  // namespace
