// Guards the creation of a new account set against a set nobody can log in
// to (success reported after a failed step), leftovers of a failed creation
// (a settings row, an operator, a year database), a year or period outside
// their range reaching a database name, duplicate set numbers that differ in
// letter case, texts that break the SQL, and a supervisor whose user id
// differs between the settings and the year database, and a login that reads
// the settings database while the creation runs and finds the set without its
// supervisor, or rows that are not yet stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AccountSetCreate.h"
#include "BaseTestSupport.h"
#include "CString.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxWinUser.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

using localsql::EngineKind;

namespace {

class AccountSetCreateTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (Pg())
            DBTEST_NEED_POSTGRES();
        m_folder = basetest::CAccountSet::GatewayFolder();
        ASSERT_TRUE(m_set.Create(GetParam(), m_folder, 2003, 1)) << m_set.Year().GetErrorInfo();
        basetest::CLogIn how;
        how.loadCache = false;
        std::string error;
        ASSERT_TRUE(m_set.LogIn(how, error)) << error;
        // The creation opens its new year as the current one; the set's own
        // year stays open under the test support.
        g_lpszMqZwDBName = nullptr;
    }
    void TearDown() override
    {
        CAccountSetCreation::SetStepHook(nullptr);
        CloseYearDatabase();
        m_set.LogOut();
        for (const std::string& n : m_made)
            if (Pg())
                dbtest::DropPostgresDatabase(n);
    }
    bool Pg() const { return GetParam() == EngineKind::Postgres; }

    CNewAccountSet Wizard(const char* number, int trade = 1)
    {
        CNewAccountSet s;
        std::snprintf(s.account.sAccId, sizeof s.account.sAccId, "%s", number);
        std::snprintf(s.account.sAccName, sizeof s.account.sAccName, "新账套%s", number);
        std::snprintf(s.account.sAccPath, sizeof s.account.sAccPath, "%s", "localhost");
        std::snprintf(s.account.sUnitName, sizeof s.account.sUnitName, "%s", "丁公司");
        std::snprintf(s.account.sGrade, sizeof s.account.sGrade, "%s", "32");
        std::snprintf(s.account.sMoneyId, sizeof s.account.sMoneyId, "%s", "RMB");
        std::snprintf(s.account.sMoneyName, sizeof s.account.sMoneyName, "%s", "人民币");
        std::snprintf(s.account.sDept, sizeof s.account.sDept, "%s", "3");
        s.account.lPerson = 3;
        s.account.byTrade = static_cast<BYTE>(trade);
        s.sMaster = "O'Neil";
        s.sPassword = "pw'1";
        s.sYear = "2004";
        s.sPeriod = "4";
        return s;
    }

    std::string YearName(const char* number, int year = 2004)
    {
        CString n;
        n.Format(GetMqzwFormat().GetString(), number, year);
        m_made.push_back(n.GetString());
        return n.GetString();
    }

    bool DatabaseExists(const std::string& name)
    {
        if (!Pg())
            return std::filesystem::exists(m_folder + "/" + name + ".db");
        localsql::CSQLDB admin;
        if (admin.Open("postgres", "", "", dbtest::PgServerOption().c_str()) != 0)
            return true;
        return dbtest::FirstCell(admin, "SELECT COUNT(*) FROM pg_database WHERE datname = '" + name + "'") != "0";
    }

    std::string S(const std::string& sql) { return m_set.Settings().Cell(sql); }

    // The settings rows a creation may leave.
    std::string SettingsFingerprint()
    {
        return S("SELECT COUNT(*) FROM zAccountM") + ";" + S("SELECT COUNT(*) FROM Users") + ";" +
               S("SELECT COUNT(*) FROM AccountUserAuth");
    }

    std::string m_folder;
    basetest::CAccountSet m_set;
    std::vector<std::string> m_made;
};

TEST_P(AccountSetCreateTest, FinishMakesASetTheSupervisorCanUse)
{
    CNewAccountSet s = Wizard("X04");
    const std::string name = YearName("X04");
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    ASSERT_EQ(CreateResult::Created, CAccountSetCreation(s).Run());
    const LONG id = s.account.lId;
    ASSERT_GT(id, 3);
    ASSERT_NE(nullptr, g_lpszMqZwDBName);
    EXPECT_EQ(name, g_lpszMqZwDBName) << "the new year is open and current";

    // Settings: the set and its supervisor as an operator, one user id.
    const std::string ids = std::to_string(id);
    EXPECT_EQ("X04", S("SELECT sAccId FROM zAccountM WHERE lId = " + ids));
    const std::string uid = S("SELECT lUserId FROM AccountUserAuth WHERE lAccountId = " + ids +
                              " AND lAuthId = 0 AND bMaster = 1");
    EXPECT_EQ("5", uid);
    EXPECT_EQ("O'Neil", S("SELECT sUserName FROM Users WHERE lUserId = " + uid));
    EXPECT_TRUE(MxCheckPassword(S("SELECT sPassWord FROM Users WHERE lUserId = " + uid).c_str(), "pw'1"));

    // The year database.
    localsql::CSQLDB year;
    ASSERT_EQ(0, year.Open(name.c_str(), "", "", m_set.YearOptions().c_str()));
    const auto Y = [&](const std::string& sql) { return dbtest::FirstCell(year, sql); };
    struct Case
    {
        std::string sql, want;
    };
    const Case cases[] = {
        {"SELECT lId FROM Users WHERE bMaster = 1", uid},
        {"SELECT lUserId FROM Users WHERE bMaster = 1", uid},
        {"SELECT sUserName FROM Users", "O'Neil"},
        {"SELECT sAuthId FROM UserAuth WHERE lUserId = " + uid, std::string(255, 'Y')},
        {"SELECT lId FROM zAccountM", ids},
        {"SELECT sUnitName FROM zAccountM", "丁公司"},
        {"SELECT byPageRows FROM zAccountM", "30"},
        {"SELECT COUNT(*) FROM Code", "25"},
        {"SELECT lLastId FROM ABIdTable WHERE sTable = 'Code'", "25"},
        {"SELECT sCodeName FROM Code WHERE lId = 3", "工商银行"},
        {"SELECT COUNT(*) FROM zCodeClass", "5"},
        {"SELECT lLastId FROM ABIdTable WHERE sTable = 'zCodeClass'", "5"},
        {"SELECT COUNT(*) FROM ZWPrintMain", "45"},
        {"SELECT COUNT(*) FROM zAuth", "82"},
        {"SELECT COUNT(*) FROM zPeroid", "12"},
        {"SELECT COUNT(*) FROM zPeroid WHERE bConclude = 1 AND byPeroid < 4", "3"},
        {"SELECT COUNT(*) FROM zPeroid WHERE bConclude = 0 AND byPeroid >= 4", "9"},
        // No book check has run yet: no check date, no result.
        {"SELECT COUNT(*) FROM zPeroid WHERE dtCheck > '1900-01-01 00:00:00' OR bCheck <> 0", "0"},
        {"SELECT lLastId FROM ABIdTable WHERE sTable = 'Users'", uid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, Y(c.sql)) << c.sql;
    EXPECT_EQ("2004-02-29", Y("SELECT dtEnd FROM zPeroid WHERE byPeroid = 2").substr(0, 10));
    EXPECT_EQ("2004-04-01", Y("SELECT dtBegin FROM zAccountM").substr(0, 10));
    EXPECT_TRUE(MxCheckPassword(Y("SELECT sPassWord FROM Users").c_str(), "pw'1"));
}

// Without the preset chart no account is written, the classes still are.
TEST_P(AccountSetCreateTest, WithoutPresetOnlyTheClassesAreCopied)
{
    CNewAccountSet s = Wizard("X05", 0);
    s.bPreset = false;
    s.sPeriod = "1";
    const std::string name = YearName("X05");
    ASSERT_EQ(CreateResult::Created, CAccountSetCreation(s).Run());
    localsql::CSQLDB year;
    ASSERT_EQ(0, year.Open(name.c_str(), "", "", m_set.YearOptions().c_str()));
    EXPECT_EQ("0", dbtest::FirstCell(year, "SELECT COUNT(*) FROM Code"));
    EXPECT_EQ("5", dbtest::FirstCell(year, "SELECT COUNT(*) FROM zCodeClass"));
    EXPECT_EQ("0", dbtest::FirstCell(year, "SELECT COUNT(*) FROM zPeroid WHERE bConclude = 1"));
}

// Bad page values are refused before anything is made.
TEST_P(AccountSetCreateTest, RefusalsChangeNothing)
{
    struct Case
    {
        const char* number;
        const char* year;
        const char* period;
        int trade;
        const char* message;
    } cases[] = {
        {"X06", "1979", "1", 1, "启用会计年度必须在1980~9999之间"},
        {"X06", "10000", "1", 1, "启用会计年度必须在1980~9999之间"},
        {"X06", "2O04", "1", 1, "启用会计年度必须在1980~9999之间"},
        {"X06", "2004", "0", 1, "启用会计期间必须在1~12之间"},
        {"X06", "2004", "13", 1, "启用会计期间必须在1~12之间"},
        {"X06", "2004", "", 1, "启用会计期间必须在1~12之间"},
        {"X 6", "2004", "1", 1, "帐套号只能由字母和数字组成"},
        {"x06\\", "2004", "1", 1, "帐套号只能由字母和数字组成"},
        {"001", "2004", "1", 1, "帐套号不能重复"},
        {"X06", "2004", "1", 99, "创建失败"},
    };
    const std::string before = SettingsFingerprint();
    for (const Case& c : cases) {
        CNewAccountSet s = Wizard(c.number, c.trade);
        s.sYear = c.year;
        s.sPeriod = c.period;
        mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
        boxes.Push(IDOK);
        EXPECT_NE(CreateResult::Created, CAccountSetCreation(s).Run()) << c.message;
        ASSERT_EQ(1u, boxes.Boxes().size()) << c.message;
        EXPECT_STREQ(c.message, boxes.Boxes()[0].text.GetString());
        EXPECT_EQ(before, SettingsFingerprint()) << c.message;
    }
    EXPECT_FALSE(DatabaseExists(YearName("X06")));
}

// A number that differs from an existing one only in letter case is taken.
TEST_P(AccountSetCreateTest, NumbersAreUniqueWithoutLetterCase)
{
    CNewAccountSet first = Wizard("ab1");
    YearName("ab1");
    ASSERT_EQ(CreateResult::Created, CAccountSetCreation(first).Run());
    CNewAccountSet second = Wizard("AB1");
    std::snprintf(second.account.sAccName, sizeof second.account.sAccName, "%s", "另一个");
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    boxes.Push(IDOK);
    EXPECT_EQ(CreateResult::BadInput, CAccountSetCreation(second).Run());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("帐套号不能重复", boxes.Boxes()[0].text.GetString());
}

// A failure at any step leaves no set, no operator and no database.
TEST_P(AccountSetCreateTest, AFailedStepLeavesNothing)
{
    const CreateStep steps[] = {CreateStep::SettingsRow, CreateStep::ServerCreate, CreateStep::OpenYear,
                                CreateStep::InitialRows, CreateStep::SettingsOperator};
    const std::string before = SettingsFingerprint();
    const std::string name = YearName("X07");
    for (CreateStep step : steps) {
        CAccountSetCreation::SetStepHook([step](CreateStep s) { return s != step; });
        CNewAccountSet s = Wizard("X07");
        mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
        boxes.Push(IDOK);
        const CreateResult r = CAccountSetCreation(s).Run();
        const bool first = step == CreateStep::SettingsRow;
        EXPECT_EQ(first ? CreateResult::SettingsRow : CreateResult::Failed, r) << static_cast<int>(step);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ(first ? "建立帐套失败" : "创建失败", boxes.Boxes()[0].text.GetString());
        EXPECT_EQ(0, s.account.lId);
        EXPECT_EQ(before, SettingsFingerprint()) << static_cast<int>(step);
        EXPECT_FALSE(DatabaseExists(name)) << static_cast<int>(step);
        if (first) {
            MSG msg;
            EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
            EXPECT_EQ(238, static_cast<int>(msg.wParam));
        }
    }
    CAccountSetCreation::SetStepHook(nullptr);
    CNewAccountSet s = Wizard("X07");
    EXPECT_EQ(CreateResult::Created, CAccountSetCreation(s).Run()) << "the number is free again";
}

// Another connection to the settings database (a login dialog) sees nothing
// of the new set while any step runs, and the set with its supervisor once
// the creation is done: the settings rows are stored together, last.
TEST_P(AccountSetCreateTest, SettingsRowsAppearTogetherWhenTheSetIsComplete)
{
    YearName("X08");
    const std::string set = "SELECT COUNT(*) FROM zAccountM WHERE sAccId = 'X08'";
    const std::string supervisor = "SELECT COUNT(*) FROM Users u, AccountUserAuth a WHERE a.lUserId = u.lUserId AND "
                                   "a.bMaster = 1 AND u.sUserName = 'O''Neil'";
    std::vector<std::string> seen;
    CAccountSetCreation::SetStepHook([&](CreateStep step) {
        seen.push_back(std::to_string(static_cast<int>(step)) + ":" + S(set) + "," + S(supervisor));
        return true;
    });
    CNewAccountSet s = Wizard("X08");
    ASSERT_EQ(CreateResult::Created, CAccountSetCreation(s).Run());
    const std::vector<std::string> want{"1:0,0", "2:0,0", "3:0,0", "4:0,0", "5:0,0"};
    EXPECT_EQ(want, seen) << "step:set rows,supervisor rows as another connection reads them";
    EXPECT_EQ("1,1", S(set) + "," + S(supervisor));
}

DBTEST_ENGINES(AccountSetCreateTest);

}  // namespace
