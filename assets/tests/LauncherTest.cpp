// Guards against a fixed-assets program that the launcher's 固定资产 command
// cannot start into the launcher's session: the launcher runs in this
// process, its command starts the real program of the build, which must take
// the hand-over row over, pass the login-month check and register as module
// 12 for the launcher's operator under a machine tag of its own.
#include <filesystem>
#include <fstream>

#include "AssetsTestFixture.h"
#include "ConsoleResource.h"
#include "LauncherTest.h"
#include "AssetsApp.h"
#include "MxERPLogin.h"
#include "MxProcess.h"

namespace {

using namespace assetstest;
namespace fs = std::filesystem;

class FromLauncher : public AssetsTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    // The set behind a RelayServer child, its fixed-asset book set up from
    // month 1 with months up to 4 closed.
    void MakeSetBehind(dbtest::CTestRelay& relay, basetest::CAccountSet& set)
    {
        ASSERT_TRUE(relay.Start());
        fs::create_directories(relay.DatabaseFolder());
        ASSERT_TRUE(set.Create(Engine(Pg()), Pg() ? std::string() : relay.DatabaseFolder(), 2003, 1));
        set.PointProductAt(relay.Port());
        ASSERT_TRUE(SetUpBook(set, 1, 4));
    }
    void TearDown() override
    {
        basetest::EndTheLaunchedProgram("MxAssets");
        AssetsTest::TearDown();
    }
};

TEST_P(FromLauncher, AssetsCommandStartsTheRealProgramInTheSession)
{
    if (Pg())
        DBTEST_NEED_POSTGRES();
    dbtest::CTestRelay relay(Pg() ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "assets");
    basetest::CAccountSet set;
    MakeSetBehind(relay, set);
    if (HasFatalFailure())
        return;

    basetest::UseTheRealProgramAlone(TmpDir("launcher-programs"), "MxAssets");
    if (HasFatalFailure())
        return;
    // The launcher's login on a business date in the first open month.
    basetest::ExpectTheLauncherStartsIt({"MxAssets", ID_CONSOLE_ASSETS, 12}, "2003-05-10",
                                        [&](const std::string& sql) { return set.Settings().Cell(sql); });
}

// The real program started in the launcher's mode without the launcher's
// login: it says so (no screen: the box takes its default answer), registers
// nothing and its parent sees the exit status 21.
TEST_P(FromLauncher, AStartWithoutTheLaunchersLoginEndsWithStatus21)
{
    if (Pg())
        DBTEST_NEED_POSTGRES();
    dbtest::CTestRelay relay(Pg() ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "assets");
    basetest::CAccountSet set;
    MakeSetBehind(relay, set);
    if (HasFatalFailure())
        return;
    ::SetEnvironmentVariable(ASSETS_MODE_VARIABLE, ASSETS_CONSOLE_VALUE);
    ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, nullptr);
    HANDLE h = mx::StartProgram((fs::path(std::getenv("MX_BIN_DIR")) / "MxAssets").string(), {});
    ::SetEnvironmentVariable(ASSETS_MODE_VARIABLE, nullptr);
    ASSERT_NE(h, nullptr);
    ::WaitForSingleObject(h, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(h, &code);
    ::CloseHandle(h);
    EXPECT_EQ(code, static_cast<DWORD>(ASSETS_QUIT_REFUSED));
    EXPECT_EQ(set.Settings().Cell("SELECT COUNT(*) FROM RegisterModul WHERE lModulId = 12"), "0");
}

DBTEST_ENGINES(FromLauncher);

}  // namespace
