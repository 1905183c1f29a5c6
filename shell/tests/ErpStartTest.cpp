// Guards against a shell that picks the wrong start mode, keeps a session
// nobody can work in (no operator row, a failed registration), ends with
// the wrong exit status, adds a column twice or reports its failure as
// success, a re-login that leaves the session on the old operator or lets a
// wrong or cancelled login change it, a report hand-over file with wrong
// period flags, an input-method menu that activates the wrong entry, and a
// launcher start without a live hand-over token.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "BaseTestSupport.h"
#include "CheckAuth.h"
#include "ErpMainDlg.h"
#include "ErpShellHooks.h"
#include "ImeWnd.h"
#include "MqCwDB.h"
#include "MqCwRights.h"
#include "MqCwSetCatalogue.h"
#include "MxERPLogin.h"
#include "MxErpApp.h"
#include "MxImeService.h"
#include "MxPath.h"
#include "MxProcess.h"
#include "MxProfile.h"
#include "MxbaseGlobals.h"
#include "OperatorLoginDlg.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"
#include "ErpTestFixture.h"


namespace {

// The refusal of a module right, with why and what to do.
constexpr const char* kNoModuleRight =
    "你没有打开此模块的权限！\n\n该操作员没有本帐套中此模块的权限：登录和模块的权限由帐套管理(AccountSetManager)授予，财务分工只在本帐套中增加操作员和分配功能。\n请系统管理员在帐套管理的\"操作员\"中建立该操作员，在\"权限\"中授予他本帐套的权限，然后再登录。程序将退出。";


using namespace erptest;

class ErpShellOnEngine : public ErpShell, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
};

// One row per start: how the environment and the databases are prepared,
// how the login dialog is answered, and what the run must leave.
struct StartCase
{
    const char* what;
    const char* erpver;  // nullptr: unset
    LONG lUserId;        // the login dialog's operator; 0: cancelled
    const char* date;
    std::function<bool(basetest::CAccountSet&)> prepare;
    int exit;
    const char* mode;
    const char* box;  // the one box shown; nullptr: none
    bool loginShown;
    bool open;  // the session reached the common tail (status panes)
};

bool Exec(basetest::CAccountSet& s, const std::string& sql) { return s.Year().ExecuteSQL(sql.c_str()) == 0; }

// "name type width" of the year database's column of a table.
std::string ColumnOf(basetest::CAccountSet& s, const char* table, const char* column)
{
    tag_DB_FIELD_INFO* fields = nullptr;
    int count = 0;
    if (s.Year().GetFieldInfo((std::string("SELECT * FROM ") + table).c_str(), fields, count) != 0)
        return "?";
    std::string found = "missing";
    for (int i = 0; i < count; ++i)
        if (fields[i].lpszName && mx::CompareNoCase(fields[i].lpszName, column) == 0)
            found = std::string(fields[i].lpszAttrText ? fields[i].lpszAttrText : "") + " " +
                    std::to_string(fields[i].lWidth);
    s.Year().ReleaseFieldInfo(fields, count);
    return found;
}

bool AddLauncherRow(basetest::CAccountSet& s, LONG user, bool token = true)
{
    ::SetEnvironmentVariable(ERP_MACHINE_VARIABLE, kTag);
    if (token && !logintest::PutLauncherToken(1, user))
        return false;
    return s.Settings().Exec("INSERT INTO RegisterModul (lId, lAccountId, dtLoginTime, lUserId, dtRegTime, lModulId, "
                             "lAuthId, sMachine, nState, sMemo) VALUES (7, 1, '2003-06-15 00:00:00', " +
                             std::to_string(user) + ", '2003-06-15 08:30:00', 0, 100, '" + kTag + "', 1, '')") == 0;
}

TEST_P(ErpShellOnEngine, StartModesAndExits)
{
    if (Pg())
        DBTEST_NEED_POSTGRES();
    const char* pw = logintest::kSupervisorPassword;
    const StartCase cases[] = {
        {"ERPVER unset", nullptr, 1, "2003-05-10", nullptr, 0, "-ERPSINGLE", nullptr, true, true},
        {"ERPVER in lower case", "____erpconsole", 1, "2003-05-10", nullptr, 0, "-ERPSINGLE", nullptr, true, true},
        {"launcher's value", ERP_CONSOLE_VALUE, 1, "", [](auto& s) { return AddLauncherRow(s, 1); }, 0,
         "-ERPCONSOLE", nullptr, false, true},
        {"login cancelled", nullptr, 0, "", nullptr, 21, "-ERPSINGLE", nullptr, true, false},
        {"no hand-over row for the tag", ERP_CONSOLE_VALUE, 1, "",
         [](auto& s) {
             AddLauncherRow(s, 1);
             return ::SetEnvironmentVariable(ERP_MACHINE_VARIABLE, "OTHER 0x2") != FALSE;
         },
         21, "-ERPCONSOLE", "找不到指定的帐套信息！", false, false},
        {"launcher's row without a token", ERP_CONSOLE_VALUE, 1, "", [](auto& s) { return AddLauncherRow(s, 1, false); },
         21, "-ERPCONSOLE", "找不到指定的帐套信息！", false, false},
        {"launcher's token spent already", ERP_CONSOLE_VALUE, 1, "",
         [](auto& s) { return AddLauncherRow(s, 1, false) && logintest::PutLauncherToken(1, 1, true); }, 21, "-ERPCONSOLE",
         "找不到指定的帐套信息！", false, false},
        {"registration refused (-3)", ERP_CONSOLE_VALUE, 3, "",
         [](auto& s) {
             // Operator 3's clear-text password would let nobody log in.
             const std::string empty = MxHashPassword("").GetString();
             return s.Settings().Exec("UPDATE Users SET sPassWord = '" + empty + "' WHERE lUserId = 3") == 0 &&
                    AddLauncherRow(s, 3);
         },
         0,
         "-ERPCONSOLE", kNoModuleRight, false, false},
        {"registration failing (-1)", nullptr, 1, "2003-05-10",
         [](auto& s) { return s.Settings().Exec("DROP TABLE _Log") == 0; }, 0, "-ERPSINGLE", "注册模块的信息失败！",
         true, false},
        {"no operator row", ERP_CONSOLE_VALUE, 1, "",
         [](auto& s) { return AddLauncherRow(s, 1) && s.Settings().Exec("DELETE FROM Users WHERE lUserId = 1") == 0; },
         21, "-ERPCONSOLE", "找不到指定的帐套信息！", false, false},
        {"year database missing", nullptr, 1, "2004-05-10", nullptr, 21, "-ERPSINGLE", "打开帐套信息失败！", true,
         false},
        {"settings catalogue lacking the general ledger", nullptr, 1, "2003-05-10",
         [](auto& s) {
             return s.Settings().Exec("DELETE FROM zAuth WHERE lModulId = 10") == 0 &&
                    s.Settings().Exec("DELETE FROM Moduls WHERE lModulId = 10") == 0;
         },
         0, "-ERPSINGLE", nullptr, true, true},
        {"RecpEnter without nRow", nullptr, 1, "2003-05-10",
         [](auto& s) { return Exec(s, "ALTER TABLE RecpEnter DROP COLUMN nRow"); }, 0, "-ERPSINGLE", nullptr, true,
         true},
        {"nRow cannot be added", nullptr, 1, "2003-05-10",
         [](auto& s) {
             return Exec(s, "DROP TABLE RecpEnter") && Exec(s, "CREATE VIEW RecpEnter AS SELECT lId FROM Dept");
         },
         27, "-ERPSINGLE", "更新字段失败", true, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        basetest::CAccountSet set;
        ASSERT_TRUE(MakeSet(set, Pg()));
        const std::string newColumn = ColumnOf(set, "RecpEnter", "nRow");
        ::SetEnvironmentVariable(ERP_MODE_VARIABLE, c.erpver);
        ::SetEnvironmentVariable(ERP_MACHINE_VARIABLE, nullptr);
        ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, nullptr);
        if (c.prepare) {
            ASSERT_TRUE(c.prepare(set));
        }
        CRun run;
        ScriptLogin(run, c.lUserId, c.lUserId == 1 ? pw : "", c.date, c.lUserId != 0);
        ErpResetQuit();
        Run(run);
        EXPECT_EQ(run.exit, c.exit);
        EXPECT_EQ(run.mode, c.mode);
        EXPECT_EQ(run.login, c.loginShown);
        EXPECT_EQ(run.boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        if (c.open) {
            EXPECT_EQ(run.panes[0], "帐套:(001)甲公司");
            EXPECT_EQ(run.panes[1], "操作员:主管(会计主管)");
            EXPECT_EQ(run.panes[2], c.lUserId && *c.date ? std::string("业务日期:") + c.date : "业务日期:2003-06-15");
            EXPECT_EQ(run.panes[3], std::string(ErpAppTitle()));
        } else {
            EXPECT_EQ(run.panes[1], "");
        }
        // Whatever happened, no session row of the shell outlives it.
        EXPECT_EQ(set.Settings().Cell("SELECT COUNT(*) FROM RegisterModul WHERE lModulId = 10"), "0");
        if (std::string(c.what) == "settings catalogue lacking the general ledger") {
            EXPECT_EQ(set.Settings().Cell("SELECT COUNT(*) FROM zAuth WHERE lModulId = 10"),
                      std::to_string(mqcw::kRightCount + mqcw::kSalesRightCount + 1))
                << "the start added the catalogue's missing rows (the sales rights with them)";
            EXPECT_EQ(set.Settings().Cell("SELECT sModulName FROM Moduls WHERE lModulId = 10"), "总帐");
        }
        if (std::string(c.what) == "RecpEnter without nRow") {
            EXPECT_NE(set.Cell("SELECT COUNT(nRow) FROM RecpEnter"), "?") << "the column was added";
            EXPECT_EQ(ColumnOf(set, "RecpEnter", "nRow"), newColumn) << "with a new set's type";
            CRun again;
            ScriptLogin(again, 1, pw, c.date);
            ErpResetQuit();
            Run(again);
            EXPECT_EQ(again.exit, 0);
            EXPECT_TRUE(again.boxes.empty()) << "a second start finds the column";
        }
    }
}

DBTEST_ENGINES(ErpShellOnEngine);

}  // namespace
