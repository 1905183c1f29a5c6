// Guards against a fixed-assets program that picks the wrong start mode,
// keeps a session nobody can work in, lets a login month through that the
// book refuses (or refuses one it allows), skips the first-use question,
// writes a book that differs from the wizard's choices, leaves a half-written
// book behind a failed write, or ends with the wrong exit status.
#include "AssetsTestFixture.h"

#include <map>

namespace {

// The refusal of a module right, with why and what to do.
constexpr const char* kNoModuleRight =
    "你没有打开此模块的权限！\n\n该操作员没有本帐套中此模块的权限：登录和模块的权限由帐套管理(AccountSetManager)授予，财务分工只在本帐套中增加操作员和分配功能。\n请系统管理员在帐套管理的\"操作员\"中建立该操作员，在\"权限\"中授予他本帐套的权限，然后再登录。程序将退出。";


using namespace assetstest;

// Runs the start-up tests on each database engine given as the parameter. Each case creates its
// own account set, scripts the login and, where needed, the wizard, and lets Run collect exit
// status, boxes, panes and login count in a CRun.
class AssetsOnEngine : public AssetsTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    // The base set-up comes first, and Postgres is asked for only when it is the engine under
    // test, so the other engine does not depend on it.
    void SetUp() override
    {
        AssetsTest::SetUp();
        if (Pg())
            DBTEST_NEED_POSTGRES();
    }
};

// One start of the program and the whole outcome expected of it. The first fields set the scene,
// the ones from exit on are compared with the CRun.
struct StartCase
{
    const char* what;
    const char* mode;  // ERPVER; nullptr: unset
    LONG lUserId;
    // Each login dialog takes the next date. Once the list is used up the next dialog is
    // cancelled, so an empty list means a cancelled login.
    std::vector<std::string> dates;  // the login dialog's answers
    // Runs after the set is created and before the program starts; a null function leaves the set
    // without an asset book.
    std::function<bool(basetest::CAccountSet&)> prepare;
    int exit;
    std::vector<std::string> boxes;
    bool open;
    // Cancelled dialogs count too: one refused date followed by a cancel makes 2. A launcher start
    // expects 0.
    int logins;
};

TEST_P(AssetsOnEngine, StartModesPeriodsAndTheirStops)
{
    const char* const launcher = ASSETS_CONSOLE_VALUE;
    // These helpers return functions that run later, inside the case loop, so they capture their
    // arguments by value.
    auto book = [](int start, int closed) { return [=](basetest::CAccountSet& s) { return SetUpBook(s, start, closed); }; };
    // The book always starts in month 1 here; only the last closed month, the hand-over date and
    // the operator vary.
    auto bookAndRow = [](int closed, const char* date, LONG user) {
        return [=](basetest::CAccountSet& s) { return SetUpBook(s, 1, closed) && AddLauncherRow(s, user, date); };
    };
    // With months 1-4 closed, 5 is the first open month, so a login in month 6 is refused with
    // this text.
    const std::string refused6 = "5月份还没有结帐，不能在6月份登录！";
    // A refused month brings the login dialog back in an own login, while a launcher start has no
    // dialog to return to and ends with 21. A missing module right ends with 0 and not 21. The
    // launcher rows that fail differ in one respect each: the machine tag, the token, its being
    // spent, or its operator.
    const StartCase cases[] = {
        {"own login", nullptr, 1, {"2003-05-10"}, book(1, 4), 0, {}, true, 1},
        {"launcher value in lower case is the own login", "____erpconsole", 1, {"2003-05-10"}, book(1, 4), 0, {}, true, 1},
        {"launcher hand-over", launcher, 1, {}, bookAndRow(4, "2003-05-15", 1), 0, {}, true, 0},
        {"login cancelled", nullptr, 1, {}, book(1, 0), 21, {}, false, 1},
        {"no hand-over row for the tag", launcher, 1, {}, [](auto& s) { return AddLauncherRow(s, 1) && ::SetEnvironmentVariable(mxbase::kMachineVariable, "OTHER 0x2"); }, 21, {"找不到指定的帐套信息！"}, false, 0},
        {"launcher's row without a token", launcher, 1, {}, [](auto& s) { return SetUpBook(s, 1, 4) && AddLauncherRow(s, 1, "2003-05-15", false); }, 21, {"找不到指定的帐套信息！"}, false, 0},
        {"launcher's token spent already", launcher, 1, {}, [](auto& s) { return SetUpBook(s, 1, 4) && AddLauncherRow(s, 1, "2003-05-15", false) && logintest::PutLauncherToken(1, 1, true); }, 21, {"找不到指定的帐套信息！"}, false, 0},
        {"launcher's row of another operator than the token's", launcher, 1, {}, [](auto& s) { return SetUpBook(s, 1, 4) && AddLauncherRow(s, 1, "2003-05-15") && s.Settings().Exec("UPDATE RegisterModul SET lUserId = 2 WHERE lId = 7") == 0; }, 21, {"找不到指定的帐套信息！"}, false, 0},
        {"no right to the module", launcher, 3, {}, [](auto& s) {
             // Operator 3's clear-text password would let nobody log in.
             const std::string empty = MxHashPassword("").GetString();
             // With a valid password hash, a good hand-over row and an open month, the missing
             // right is the one thing left to refuse.
             return s.Settings().Exec("UPDATE Users SET sPassWord = '" + empty + "' WHERE lUserId = 3") == 0 && SetUpBook(s, 1, 4) && AddLauncherRow(s, 3, "2003-05-15");
         },
         0,
         {kNoModuleRight},
         false,
         0},
        {"operator row unreadable", launcher, 1, {}, [](auto& s) {
             // The hand-over row is written before the operator is deleted, so the start gets past
             // the hand-over and fails at reading the operator.
             return AddLauncherRow(s, 1, "2003-05-15") && s.Settings().Exec("DELETE FROM Users WHERE lUserId = 1") == 0;
         },
         21,
         {"读取操作员信息失败！"},
         false,
         0},
        {"year not opened", nullptr, 1, {"2004-05-10"}, nullptr, 21, {"打开帐套信息失败！"}, false, 1},
        {"months 1-4 closed, login 5", nullptr, 1, {"2003-05-10"}, book(1, 4), 0, {}, true, 1},
        {"months 1-4 closed, login 3", nullptr, 1, {"2003-03-10"}, book(1, 4), 0, {}, true, 1},
        {"months 1-4 closed, login 6, then 5", nullptr, 1, {"2003-06-10", "2003-05-10"}, book(1, 4), 0, {refused6}, true, 2},
        {"months 1-4 closed, login 6, then cancelled", nullptr, 1, {"2003-06-10"}, book(1, 4), 21, {refused6}, false, 2},
        {"before the start month", nullptr, 1, {"2003-02-10"}, book(4, 0), 21, {"本帐套启用月份是4月，不能在启用月份之前登录！"}, false, 2},
        {"no closing row: the start month is the first open", nullptr, 1, {"2003-04-10"}, [](auto& s) { return SetUpBook(s, 4) && s.Year().ExecuteSQL("DELETE FROM AS_Conclude") == 0; }, 0, {}, true, 1},
        {"launcher, month refused", launcher, 1, {}, bookAndRow(4, "2003-06-15", 1), 21, {refused6}, false, 0},
        {"no book: the first-use question, No", nullptr, 1, {"2003-11-10"}, nullptr, 21, {kFirstUse}, false, 1},
    };
    // Every case gets a new account set, so no registration, book or token carries over from the
    // one before.
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        basetest::CAccountSet set;
        ASSERT_TRUE(MakeSet(set, Pg()));
        ::SetEnvironmentVariable(ASSETS_MODE_VARIABLE, c.mode);
        ::SetEnvironmentVariable(mxbase::kMachineVariable, nullptr);
        ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, nullptr);
        // The variables are cleared before prepare runs because prepare may set them itself, as
        // the case with the machine tag OTHER does. Clearing them afterwards would undo that.
        if (c.prepare) {
            ASSERT_TRUE(c.prepare(set));
        }
        CRun run;
        ScriptLogin(run, c.lUserId, c.dates);
        AssetsResetQuit();
        // The question mark marks a callback that never ran: the hash check expects an empty
        // string and would otherwise pass without a main window.
        std::string registered, hash = "?";
        Run(
            run,
            [&](CAssetsMainDlg&) {
                // Read while the main window is open, since the registration is removed when the
                // program ends.
                registered = set.Settings().Cell("SELECT lUserId FROM RegisterModul WHERE lModulId = 12");
                // A null password is turned into an empty string, because a std::string must not
                // be built from a null pointer.
                const char* stored = g_lpLogonUserInfo ? g_lpLogonUserInfo->lpszPassWord : nullptr;
                hash = stored ? stored : "";
            },
            {IDNO});
        EXPECT_EQ(c.exit, run.exit);
        EXPECT_EQ(c.boxes, run.boxes);
        EXPECT_EQ(c.open, run.open);
        EXPECT_EQ(c.logins, run.logins);
        // The mode is tested for null before it becomes a std::string. The comparison is exact, so
        // the lower-case launcher value is expected to run as -ERPSINGLE.
        EXPECT_EQ(std::string(c.mode && std::string(c.mode) == launcher ? "-ERPCONSOLE" : "-ERPSINGLE"), run.mode);
        if (c.open) {
            EXPECT_EQ(std::to_string(c.lUserId), registered);
            EXPECT_EQ("", hash) << "the session holds no password hash";
            // Stops the test here if the count is wrong, as the lines below index the panes
            // directly.
            ASSERT_EQ(4u, run.panes.size());
            EXPECT_EQ("帐套:(001)甲公司", run.panes[0]) << "the account set's code and name";
            EXPECT_NE(std::string::npos, run.panes[1].find("(会计主管)")) << run.panes[1];
            // A find result of 0 means the pane begins with this text. The prefix fits every date
            // that opens the program in the table, all of them in months 3 to 5 of 2003.
            EXPECT_EQ(0u, run.panes[2].find("业务日期:2003-0")) << run.panes[2];
            EXPECT_EQ(AssetsAppTitle().GetString(), run.panes[3]);
        }
        // Every end removes the program's registration.
        EXPECT_EQ("?", set.Settings().Cell("SELECT lUserId FROM RegisterModul WHERE lModulId = 12"));
    }
}

// The row of the wizard's defaults (reconciliation with 1002 and 1122 typed
// on page 4), column by column as the parameters' description lists them.
const std::map<std::string, std::string> kDefaultBook = {
    {"sDeprMethodNum", "2"},
    {"dStartDate", "2003-01-01"},
    {"iCardNumType", "0"},
    {"bAddSuccession", "1"},
    {"iCardNumAutoType", "0"},
    {"bChangeAfterDepr", "1"},
    {"bNeedDepr", "1"},
    {"bFirstTime", "0"},
    {"bTypeTransActThisMonth", "0"},
    {"iCardSequenceNumLength", "5"},
    {"iYearsToDel", "5"},
    {"sTypeNumType", "2211"},
    {"sOrgNumType", "123"},
    {"sDeprMethodNumType", "2"},
    {"iLastPeriod", "1"},
    {"dLastDeprTime", "1899-12-30"},
    {"dWritableDate", "2003-01-01"},
    {"iDeprSendPeriod", "1"},
    {"bCalcDepr", "1"},
    {"bAutoZW", "1"},
    {"bAllowUnequality", "1"},
    {"bWriteZWBeforeEnd", "1"},
    {"sStatusNumType", "13"},
    {"bDeptTransActThisMonth", "0"},
    {"bLifeTransActThisMonth", "1"},
    {"bDeprMethodTransActThisMonth", "1"},
    {"sDeprTotalSubjectNum", "1122"},
    {"sDeprTotalSubjectName", "应收账款"},
    {"sFixedAssetsSubjectNum", "1002"},
    {"sFixedAssetsSubjectName", "银行存款"},
    {"bNeedRefreshDeprVoucher", "0"},
    {"bLastMonthMakeUpDepr", "1"},
    {"sDefaultAssetSubjectNum", ""},
    {"sDefaultDeprTotalSubjectNum", ""},
    {"sDefaultAssetDisposeSubjectNum", ""},
    {"bSendToZWAfterChange", "1"},
    {"sDefaultAssetSubjectName", ""},
    {"sDefaultDeprTotalSubjectName", ""},
    {"sDefaultAssetDisposeSubjectNam", ""},
};

// The wizard script calls this on each page, and it acts on page 4 only, where the two account
// codes are typed. The wanted book has their names as well, so those must come from the codes:
// 1002 gives 银行存款.
void TypeCodes(CSetupAssetsSheet& sheet, int step)
{
    if (step != 4)
        return;
    using namespace mx::ui::test;
    TypeText(::GetDlgItem(sheet.m_page4.m_hWnd, IDC_SA_FIXEDCODE), "1002");
    TypeText(::GetDlgItem(sheet.m_page4.m_hWnd, IDC_SA_DEPRCODE), "1122");
}

// The parameter row and the closing row must be written together or not at all. The cases stop the
// run at the question, inside the wizard and at each of the three statements of the write.
TEST_P(AssetsOnEngine, FirstRunWritesTheWizardsBookOrNothing)
{
    struct Case
    {
        const char* what;
        // IDNO ends the program with 21 before the wizard opens; a wizard that was opened but
        // wrote no book ends it with 25.
        int answer;  // to the first-use question
        CWizardAnswers wizard;
        // Statement 1 is the parameter row, 2 the closing row and 3 the commit.
        int failAt;  // statement of the write that fails (0: none)
        int exit;
        bool written;
    } const cases[] = {
        {"defaults", IDYES, {TypeCodes, 0, Pg() ? "" : "wizard", 1}, 0, 0, true},
        {"No", IDNO, {}, 0, 21, false},
        {"Cancel on page 3", IDYES, {TypeCodes, 3, "", 1}, 0, 25, false},
        {"the parameter row refused", IDYES, {TypeCodes, 0, "", 1}, 1, 25, false},
        {"the closing row refused", IDYES, {TypeCodes, 0, "", 1}, 2, 25, false},
        {"the commit refused", IDYES, {TypeCodes, 0, "", 1}, 3, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        basetest::CAccountSet set;
        ASSERT_TRUE(MakeSet(set, Pg()));
        CRun run;
        ScriptLogin(run, 1, {"2003-03-10"});
        ScriptWizard(run, c.wizard);
        // Armed only after the account set is created, so that the count starts with the
        // statements of this run.
        CMqCwTrans::FailStatement(c.failAt);
        Run(run, {}, {c.answer});
        // The setting is static and would outlast the run, so it is taken back before the checks
        // and the next case.
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(c.exit, run.exit);
        // Must hold before boxes[0] is read.
        ASSERT_FALSE(run.boxes.empty());
        EXPECT_EQ(kFirstUse, run.boxes[0]);
        EXPECT_EQ(c.answer == IDYES, run.wizard);
        // The failure box comes second, after the question. Only its beginning is compared, so the
        // text after it may vary.
        if (c.failAt) {
            ASSERT_EQ(2u, run.boxes.size());
            EXPECT_EQ(0u, run.boxes[1].find("固定资产帐套初始化失败")) << run.boxes[1];
        }
        // Both tables are counted. With failAt 2 the parameter row has been accepted already, so a
        // 0 here shows that it was rolled back.
        EXPECT_EQ(c.written ? "1" : "0", set.Cell("SELECT COUNT(*) FROM AS_AccInfo"));
        EXPECT_EQ(c.written ? "1" : "0", set.Cell("SELECT COUNT(*) FROM AS_Conclude"));
        if (!c.written)
            continue;
        EXPECT_EQ("1", set.Cell("SELECT lId FROM AS_AccInfo"));
        // One query per column, so a failure names the column that differs.
        for (const auto& [column, want] : kDefaultBook)
            EXPECT_EQ(want, set.Cell("SELECT " + column + " FROM AS_AccInfo")) << column;
        // The twelve zeros say that no month is closed yet; the final 1 is the row's lID.
        EXPECT_EQ("0,0,0,0,0,0,0,0,0,0,0,0,1",
                  set.Cell("SELECT bMonth1 || ',' || bMonth2 || ',' || bMonth3 || ',' || bMonth4 || ',' || bMonth5 "
                           "|| ',' || bMonth6 || ',' || bMonth7 || ',' || bMonth8 || ',' || bMonth9 || ',' || "
                           "bMonth10 || ',' || bMonth11 || ',' || bMonth12 || ',' || lID FROM AS_Conclude"));
    }
}

// Every page of the wizard lists its own five steps in one wording, the last
// page too (with 完成 as its current step).
TEST_P(AssetsOnEngine, WizardListsItsOwnStepsOnEveryPage)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, Pg()));
    std::vector<std::vector<std::string>> seen;
    CRun run;
    ScriptLogin(run, 1, {"2003-03-10"});
    // TypeCodes still has to run first on each page, because this run goes through to the end and
    // needs the codes on page 4.
    auto labels = [&seen](CSetupAssetsSheet& sheet, int step) {
        TypeCodes(sheet, step);
        // In step order: step counts from 1, so the page's index is step - 1.
        CWnd* pages[5] = {&sheet.m_page1, &sheet.m_page2, &sheet.m_page3, &sheet.m_page4, &sheet.m_page5};
        std::vector<std::string> row;
        // The five labels are found by adding k to the first control id, so their ids must stay
        // consecutive and in step order.
        for (int k = 0; k < 5; ++k) {
            char text[64] = {};
            ::GetDlgItemText(pages[step - 1]->m_hWnd, IDC_SA_STEPTEXT + k, text, sizeof text);
            row.emplace_back(text);
        }
        seen.push_back(row);
    };
    ScriptWizard(run, {labels, 0, Pg() ? "" : "wizard-steps", 1});
    Run(run, {}, {IDYES});
    EXPECT_EQ(0, run.exit);
    const std::vector<std::string> steps = {"启用日期", "折旧信息", "编码方式", "账务接口", "完成"};
    // One row for each page; a page skipped or visited twice changes the count and stops the test
    // before the comparison.
    ASSERT_EQ(5u, seen.size());
    for (std::size_t page = 0; page < seen.size(); ++page)
        EXPECT_EQ(steps, seen[page]) << "page " << page + 1;
}

// Without an open ledger period the wizard's first page refuses Next.
TEST_P(AssetsOnEngine, WizardRefusesWithoutAnOpenLedgerPeriod)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(MakeSet(set, Pg()));
    // Without a WHERE clause this closes every ledger period, leaving the wizard no month to start
    // from. ExecuteSQL returns 0 on success.
    ASSERT_EQ(0, set.Year().ExecuteSQL("UPDATE zPeroid SET bConclude = 1"));
    CRun run;
    ScriptLogin(run, 1, {"2003-03-10"});
    // No page callback and no codes are given, since the run is expected to end on page 1.
    ScriptWizard(run, {});
    Run(run, {}, {IDYES});
    // The question was answered Yes and the wizard opened, so the exit status is 25, the same as
    // for a cancelled wizard.
    EXPECT_EQ(25, run.exit);
    EXPECT_EQ((std::vector<std::string>{kFirstUse, "财务帐套没有未结帐的期间，不能初始化固定资产帐套！"}), run.boxes);
    EXPECT_EQ("0", set.Cell("SELECT COUNT(*) FROM AS_AccInfo"));
}

// Gives the suite its engines, so each test above runs once per engine.
DBTEST_ENGINES(AssetsOnEngine);

}  // namespace
