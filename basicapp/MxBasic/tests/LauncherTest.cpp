// Guards against a basic-data program that the launcher's 基础设置 command
// cannot start into the launcher's session: the launcher runs in this
// process, its command starts the real program of the build, which must take
// the hand-over row over and register as module 1 for the launcher's
// operator and account set under a machine tag of its own.
#include <filesystem>
#include <fstream>

#include "ConsoleResource.h"
#include "LauncherTest.h"
#include "MxBasicTestFixture.h"

namespace {

using namespace basictest;
namespace fs = std::filesystem;

class FromLauncher : public MxBasicTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    void TearDown() override
    {
        basetest::EndTheLaunchedProgram("MxBasic");
        MxBasicTest::TearDown();
    }
};

TEST_P(FromLauncher, BasicDataCommandStartsTheRealProgramInTheSession)
{
    if (Pg())
        DBTEST_NEED_POSTGRES();
    dbtest::CTestRelay relay(Pg() ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "basic");
    ASSERT_TRUE(relay.Start());
    fs::create_directories(relay.DatabaseFolder());
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(Engine(Pg()), Pg() ? std::string() : relay.DatabaseFolder(), 2003, 1));
    set.PointProductAt(relay.Port());

    basetest::UseTheRealProgramAlone(TmpDir("launcher-programs"), "MxBasic");
    if (HasFatalFailure())
        return;
    basetest::ExpectTheLauncherStartsIt({"MxBasic", ID_CONSOLE_BASIC, 1}, "2003-03-15",
                                        [&](const std::string& sql) { return set.Settings().Cell(sql); });
}

DBTEST_ENGINES(FromLauncher);

}  // namespace
