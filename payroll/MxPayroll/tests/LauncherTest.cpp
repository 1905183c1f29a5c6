// Guards against a payroll program that the launcher's 工资 command cannot
// start into the launcher's session: the launcher runs in this process, its
// command starts the real program of the build, which must take the
// hand-over row over and register as module 11 for the launcher's operator
// and account set under a machine tag of its own.
#include <filesystem>
#include <fstream>

#include "ConsoleResource.h"
#include "LauncherTest.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;
namespace fs = std::filesystem;

class PayrollFromLauncher : public CUiTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    void TearDown() override
    {
        basetest::EndTheLaunchedProgram("MxPayroll");
        CUiTest::TearDown();
    }
};

}  // namespace

TEST_P(PayrollFromLauncher, PayrollCommandStartsTheRealProgramInTheSession)
{
    if (Pg())
        DBTEST_NEED_POSTGRES();
    dbtest::CTestRelay relay(Pg() ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "payroll");
    ASSERT_TRUE(relay.Start());
    fs::create_directories(relay.DatabaseFolder());
    payrolltest::CPayrollSet set;
    std::string error;
    ASSERT_TRUE(set.Create(Engine(Pg()), error, Pg() ? std::string() : relay.DatabaseFolder(), relay.Port()))
        << error;

    basetest::UseTheRealProgramAlone(TmpDir("payroll-launcher-programs"), "MxPayroll");
    if (HasFatalFailure())
        return;
    basetest::ExpectTheLauncherStartsIt({"MxPayroll", ID_CONSOLE_PAYROLL, 11}, "2003-08-20",
                                        [&](const std::string& sql) { return set.SettingsCell(sql); });
}

DBTEST_ENGINES(PayrollFromLauncher);
