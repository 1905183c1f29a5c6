// Guards against a payroll program that starts without a session (no login,
// no launcher row, no right to the module), takes the business period from
// the wrong date, registers under another module or leaves its session row
// behind.
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

constexpr char kNoModuleRight[] = "你没有打开此模块的权限！";
constexpr char kUnexpected[] = "出现不可预料的错误!";

struct StartCase
{
    const char* what;
    const char* mode;       // WAGENVER; nullptr unset
    const char* loginDate;  // the launcher row's dtLoginTime; nullptr: no row
    LONG user;              // the operator of the login or the row
    bool cancel;            // the login dialog is cancelled
    bool main;              // the main window runs
    std::vector<std::string> boxes;
    int year, month;  // the business period in the main window
};

}  // namespace

class PayrollStart : public PayrollAppTest
{
};

TEST_P(PayrollStart, EveryStartModeAndItsStops)
{
    const StartCase cases[] = {
        {"own login, supervisor", nullptr, nullptr, logintest::kSupervisor, false, true, {}, 2003, 5},
        {"own login cancelled: no word", nullptr, nullptr, logintest::kSupervisor, true, false, {}, 0, 0},
        {"own login without the module's right", nullptr, nullptr, logintest::kClerk, false, false, {kNoModuleRight}, 0, 0},
        {"a launcher value with a blank is the own login", "____ERPCONSOLE ", nullptr, logintest::kSupervisor, false, true, {}, 2003, 5},
        {"launcher row: its login date, not today", GZ_CONSOLE_VALUE, "2003-06-15 00:00:00", logintest::kSupervisor, false, true, {}, 2003, 6},
        {"launcher without its row", GZ_CONSOLE_VALUE, nullptr, logintest::kSupervisor, false, false, {kUnexpected}, 0, 0},
        {"launcher row of an operator without the right", GZ_CONSOLE_VALUE, "2003-07-01 00:00:00", logintest::kClerk, false, false, {kNoModuleRight}, 0, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Exec("DELETE FROM RegisterModul"));
        ::SetEnvironmentVariable(GZ_MODE_VARIABLE, c.mode);
        ::SetEnvironmentVariable(mxbase::kMachineVariable, nullptr);
        if (c.loginDate) {
            ASSERT_TRUE(AddLauncherRow(c.user, c.loginDate));
        }
        CRun run;
        ScriptLogin(run, c.user, c.user == logintest::kSupervisor ? logintest::kSupervisorPassword : "", "2003-05-10",
                    !c.cancel);
        int year = 0, month = 0;
        std::string row, operatorName, title;
        Run(run, [&](CGzMainDlg& d) {
            year = g_nYear, month = g_nMonth;
            row = Settings("SELECT lUserId FROM RegisterModul WHERE lModulId = 11 AND lAccountId = 1");
            operatorName = GzOperatorName().GetString();
            title = WindowText(&d);
            EXPECT_NE(Settings("SELECT sMachine FROM RegisterModul WHERE lModulId = 11"), kTag) << "a tag of its own";
        });
        EXPECT_EQ(run.main, c.main);
        EXPECT_EQ(run.boxes, c.boxes);
        EXPECT_EQ(run.login, c.mode == nullptr || std::string(c.mode) != GZ_CONSOLE_VALUE);
        if (c.main) {
            EXPECT_EQ(year, c.year);
            EXPECT_EQ(month, c.month);
            EXPECT_EQ(row, std::to_string(c.user)) << "registered as module 11";
            if (row != std::to_string(c.user))
                ADD_FAILURE() << Settings("SELECT COUNT(*) FROM RegisterModul") << " rows; mod "
                              << Settings("SELECT MAX(lModulId) FROM RegisterModul") << " acc "
                              << Settings("SELECT MAX(lAccountId) FROM RegisterModul");
            EXPECT_EQ(operatorName, "主管");
            EXPECT_EQ(title, (MxGetVerName() + "工资系统").GetString());
        }
        // No session row of the payroll stays behind.
        EXPECT_EQ(Settings("SELECT COUNT(*) FROM RegisterModul WHERE lModulId = 11"), "0");
        EXPECT_EQ(g_pGzDB, nullptr);
    }
}

DBTEST_ENGINES(PayrollStart);
