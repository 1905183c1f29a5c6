// Guards against a month end that carries the wrong remainder, clears items
// nobody chose (or the wrong way: a text as 0, a NULL as 0), loses or
// doubles rows of a table it copies, moves the processing month when the
// copy failed, or leaves part of a failed copy behind. Expected values are
// set by hand and read back with plain SQL.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Controls.h"
#include "GzMonthEnd.h"
#include "GzMonthEndDlg.h"
#include "GzRights.h"
#include "MqGzSchema.h"
#include "MqCwTrans.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

// The element size of 12 just fits the longest name, GzPsnAssMsg, at 11 characters plus its
// terminator; a longer name will not compile until the size grows.
constexpr char kMonthTables[][12] = {"GzData1", "GzBankSet", "GzFtSum", "GzPsnAssMsg", "GzSds"};

// Compares money as whole cents, so the number of decimals an engine prints does not matter.
// Rounding is needed because 0.29 * 100 comes out just under 29 and truncation would give 28. The
// texts "" and "NULL" also become 0, so a test for NULL has to look at the raw cell instead.
long long Cents(const std::string& cell) { return std::llround(std::atof(cell.c_str()) * 100); }

// March of 2003 with two persons; the April rows the test set makes are
// removed, as a wage set that never closed March has none.
class PayrollMonthEnd : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        // An ASSERT that fails inside the base set-up returns only from that function, so the
        // failure has to be checked here before the wage set is used.
        if (HasFatalFailure())
            return;
        g_nMonth = 3;
        ASSERT_TRUE(set.AddDept(1, "01", "总部"));
        ASSERT_TRUE(set.AddPerson(1, "001", "张三", 1));
        ASSERT_TRUE(set.AddPerson(2, "002", "李四", 1));
        // Item n is stored in column F_n of GzData1. 15 and 17 are amounts and 16 is a text, so
        // both ways of clearing get exercised.
        ASSERT_TRUE(set.AddItem(15, "基本工资", 8));
        ASSERT_TRUE(set.AddItem(16, "备注", 0));
        ASSERT_TRUE(set.AddItem(17, "奖金", 8));
        // Item 3 holds the month's own remainder, which the month end carries into the next
        // month's F_2. Person 1 carries 12.34 and person 2 carries NULL.
        ASSERT_TRUE(set.SetValue(1, 3, 3, "12.34"));
        ASSERT_TRUE(set.SetValue(2, 3, 3, "NULL"));
        ASSERT_TRUE(set.SetValue(1, 15, 3, "1234.56"));
        ASSERT_TRUE(set.SetValue(2, 15, 3, "99.99"));
        // The quote would end an SQL literal that was not escaped, and the percent sign would
        // upset SQL passed through a printf-style format.
        ASSERT_TRUE(set.SetValue(1, 16, 3, "it's 5%"));
        ASSERT_TRUE(set.SetValue(1, 17, 3, "50"));
        ASSERT_TRUE(set.SetValue(2, 17, 3, "NULL"));
        for (const char* t : kMonthTables)
            ASSERT_TRUE(Year(std::string("DELETE FROM ") + t + " WHERE lAccountId = 1 AND iMonth = 4"));
        // The doubled quote is stored as O'Brien, so copying this row also tests quoting in a
        // table other than GzData1.
        ASSERT_TRUE(Year("INSERT INTO GzBankSet (lAccountId, lId, sName, iType, iLength, iDotNum, bSingle, sExpress1, "
                         "sExpress2, sContent, sTable, sRecorder, lBankId, iMonth) VALUES (1, 907, '帐号', 0, 19, 0, 0, "
                         "'', '', 'O''Brien', 'GzData', 'sAccounts', 1, 3)"));
        _GzSdsInfo tax{};
        tax.lId = 903;
        tax.lPersonId = 1;
        tax.iMonth = 3;
        std::snprintf(tax.sArticle, sizeof tax.sArticle, "%s", "工资");
        // A currency value counts ten-thousandths, so 217300 is 21.73.
        tax.mTax.int64 = 217300;
        LONG unused = 0;
        ASSERT_EQ(g_pGzDB->GzSds_AddNew(&tax, unused), 0) << GzDBError().GetDBErrorInfo().GetString();
        // Makes March 2003 the processing month and switches rounding on. The 2 in lKouVal comes
        // back as sKlUnit in March's status row once the month is closed.
        ASSERT_TRUE(Settings("UPDATE GzAccount SET dOperateTime = '2003-03-01 00:00:00', bKoul = 1, lKouVal = 2 "
                             "WHERE lId = 1"));
        // Marks March as calculated and summed. With bSumBz at 0 the window asks about summing
        // first, as the window test shows.
        ASSERT_TRUE(Year("UPDATE GzMonthStatus SET bSumBz = 1, bCalBz = 1 WHERE lAccountId = 1 AND iMonth = 3"));
        FreeCurrentWageSet();
    }
    void TearDown() override
    {
        // The armed failure is static and outlives a test. An ASSERT that leaves a loop early can
        // skip the reset there, so it is switched off before the base class tears down.
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }

    // Runs one statement on whichever database g_pGzDB has current, so after OpenNext it writes to
    // the next year. The account id is cleared for the statement and put back whether or not it
    // worked. A failure is recorded with the database's message, and the result lets callers stop
    // with ASSERT_TRUE.
    bool Year(const std::string& sql)
    {
        const LONG id = g_pGzDB->GetAccount();
        g_pGzDB->ClearAccount();
        const int rc = g_pGzDB->GzExecuteSQL(sql.c_str());
        g_pGzDB->SetAccount(id);
        if (rc != 0)
            ADD_FAILURE() << GzDBError().GetDBErrorInfo().GetString();
        return rc == 0;
    }
    // GzAccount is in the settings database, so its changes go through here and not through Year.
    bool Settings(const std::string& sql) { return set.Set().Settings().Exec(sql) == 0; }
    // Keeps the first ten characters, the date: "2003-04-01 00:00:00" gives "2003-04-01".
    std::string Operate() { return set.SettingsCell("SELECT dOperateTime FROM GzAccount WHERE lId = 1").substr(0, 10); }
    std::string Count(const char* table, int month)
    {
        return set.YearCell(std::string("SELECT COUNT(*) FROM ") + table + " WHERE lAccountId = 1 AND iMonth = " +
                            std::to_string(month));
    }
    // April's rows of every copied table without their ids, in key order.
    std::vector<std::vector<std::string>> April()
    {
        // The rows of all five tables go into one vector, so a single comparison of two runs
        // covers them. Ids are left out because a rerun may number the rows differently.
        auto rows = set.YearRows("SELECT lPersonId, lDeptId, F_1, F_2, F_3, F_15, F_16, F_17, sAccounts, bStop FROM "
                                 "GzData1 WHERE lAccountId = 1 AND iMonth = 4 ORDER BY lPersonId");
        for (const char* q : {"SELECT sName, sContent, iLength FROM GzBankSet WHERE lAccountId = 1 AND iMonth = 4",
                              "SELECT iGZSumGrd, iPlusMinus, lGZItemId FROM GzFtSum WHERE lAccountId = 1 AND iMonth = 4 "
                              "ORDER BY iGZSumGrd, lGZItemId",
                              "SELECT lPersonId FROM GzPsnAssMsg WHERE lAccountId = 1 AND iMonth = 4 ORDER BY lPersonId",
                              "SELECT lPersonId, mTax FROM GzSds WHERE lAccountId = 1 AND iMonth = 4"})
            for (auto& r : set.YearRows(q))
                rows.push_back(r);
        return rows;
    }
};

// Closes March twice: first with rounding on and three items chosen, then reopened with rounding
// off and nothing chosen. The second run has to start from March's rows again, not from the April
// rows the first one left.
TEST_P(PayrollMonthEnd, CopiesCarriesAndClearsTheChosenItems)
{
    CString error;
    // 3 is the remainder's own item. Choosing it must not disturb the carry: F_2 still has to
    // receive March's 12.34.
    ASSERT_TRUE(GzRunMonthEnd(2003, 3, {16, 17, 3}, error)) << error.GetString();
    EXPECT_EQ(Operate(), "2003-04-01");
    // Equal counts rule out lost and doubled rows, but two empty months would be equal too, so
    // GzData1 is pinned to 2 below.
    for (const char* t : kMonthTables)
        EXPECT_EQ(Count(t, 4), Count(t, 3)) << t;
    EXPECT_EQ(Count("GzData1", 4), "2");
    // In p the first index is the person (0 for person 1, 1 for person 2) and the second follows
    // the SELECT list: 0 is F_2, 1 is F_3, 2 is F_15, 3 is F_16 and 4 is F_17.
    const auto p = set.YearRows("SELECT F_2, F_3, F_15, F_16, F_17 FROM GzData1 WHERE lAccountId = 1 AND iMonth = 4 "
                                "ORDER BY lPersonId");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(Cents(p[0][0]), 1234) << "last month's remainder";
    EXPECT_EQ(Cents(p[0][1]), 0) << "a rounding set starts the remainder at 0";
    EXPECT_EQ(Cents(p[0][2]), 123456) << "not chosen: copied";
    EXPECT_EQ(p[0][3], "") << "a chosen text item";
    EXPECT_EQ(Cents(p[0][4]), 0) << "a chosen amount";
    EXPECT_EQ(p[1][0], "NULL") << "a NULL remainder carries as NULL";
    EXPECT_EQ(Cents(p[1][2]), 9999);
    // Clearing an amount turns 50 into 0 but leaves NULL alone. The raw cell is compared because
    // Cents would show 0 for both.
    EXPECT_EQ(p[1][4], "NULL") << "a chosen amount that was NULL";
    EXPECT_EQ(set.YearCell("SELECT sContent FROM GzBankSet WHERE lAccountId = 1 AND iMonth = 4"), "O'Brien");
    // Item 16 was chosen, so this shows that the clearing touched April's copy and not the month
    // it came from.
    EXPECT_EQ(set.YearCell("SELECT F_16 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 3"), "it's 5%") << "March kept";
    // The new ids lie above every id of the table.
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzPsnAssMsg a, GzPsnAssMsg b WHERE a.lId = b.lId AND "
                           "(a.iMonth <> b.iMonth OR a.lAccountId <> b.lAccountId)"),
              "0");
    const auto status =
        set.YearRows("SELECT bKlBz, sKlUnit, lSelectMoney FROM GzMonthStatus WHERE lAccountId = 1 AND iMonth = 3");
    ASSERT_EQ(status.size(), 1u);
    // Closing also writes the closed month's own status row; the "2" is the lKouVal given in
    // SetUpApp.
    EXPECT_EQ(status[0], (std::vector<std::string>{"1", "2", "8191"}));

    // Without rounding the new remainder is NULL; with no choice nothing is
    // cleared.
    ASSERT_TRUE(Settings("UPDATE GzAccount SET dOperateTime = '2003-03-01 00:00:00', bKoul = 0 WHERE lId = 1"));
    FreeCurrentWageSet();
    ASSERT_TRUE(GzRunMonthEnd(2003, 3, {}, error)) << error.GetString();
    EXPECT_EQ(set.YearCell("SELECT F_3 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 4"), "NULL");
    // The first run had emptied this text in April, so its return proves that the row was copied
    // from March anew.
    EXPECT_EQ(set.YearCell("SELECT F_16 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 4"), "it's 5%");
    EXPECT_EQ(Cents(set.YearCell("SELECT F_17 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 4")), 5000);
    EXPECT_EQ(Count("GzData1", 4), "2") << "a rerun replaces the month";
}

// Makes the month end fail at statement 1, then 2 and so on, until k lies beyond its last
// statement and the run succeeds. After each failure April must be empty and the processing month
// still March. The run that succeeds then becomes the reference for a rerun.
TEST_P(PayrollMonthEnd, AFailureAnywhereLeavesNothingAndARerunIsClean)
{
    const std::vector<LONG> clear{16};
    int failures = 0;
    // Counting starts at 1 because 0 switches the failure off. The limit of 200 ends the loop if
    // no run ever succeeds, and the check for April 1 below then fails.
    for (int k = 1; k < 200; ++k) {
        CMqCwTrans::FailStatement(k);
        CString error;
        const BOOL ok = GzRunMonthEnd(2003, 3, clear, error);
        // Switched off before the checks, so that their own statements cannot be the ones that
        // fail.
        CMqCwTrans::FailStatement(0);
        if (ok)
            break;
        ++failures;
        EXPECT_FALSE(error.IsEmpty());
        // SetUpApp removed April's rows, so any row found here was left by the failed run.
        for (const char* t : kMonthTables)
            EXPECT_EQ(Count(t, 4), "0") << t << " after a failure at statement " << k;
        EXPECT_EQ(Operate(), "2003-03-01") << k;
        FreeCurrentWageSet();
    }
    // Without a lower bound the test would pass even if the injected failure never took effect and
    // the first run succeeded.
    EXPECT_GT(failures, 10);
    const auto once = April();
    // Two empty results would be equal, and the rerun check at the end would then prove nothing.
    ASSERT_FALSE(once.empty());
    EXPECT_EQ(Operate(), "2003-04-01");

    // The month reopened (as if the processing month had not moved) and run
    // again: the same rows, none twice.
    ASSERT_TRUE(Settings("UPDATE GzAccount SET dOperateTime = '2003-03-01 00:00:00' WHERE lId = 1"));
    FreeCurrentWageSet();
    CString error;
    ASSERT_TRUE(GzRunMonthEnd(2003, 3, clear, error)) << error.GetString();
    EXPECT_EQ(April(), once);
}

// Checks the two rules without running a month end: which months count as closed for a given
// processing date, and which column names belong to the chosen items.
TEST_P(PayrollMonthEnd, SealedMonthAndClearedColumns)
{
    _GzAccountInfo a{};
    a.dOperateTime = COleDateTime(2003, 4, 1, 0, 0, 0).m_dt;
    // With April 2003 as processing month, that month and later ones of 2003 are open. 2002-12 is
    // sealed although 12 is greater than 4, so the year is compared as well, and a later year
    // counts as sealed too.
    struct
    {
        int year, month;
        BOOL sealed;
    } cases[] = {{2003, 4, FALSE}, {2003, 5, FALSE}, {2003, 3, TRUE}, {2002, 12, TRUE}, {2004, 4, TRUE}};
    for (const auto& c : cases)
        EXPECT_EQ(IsGzMonthSealed(a, c.year, c.month), c.sealed) << c.year << "-" << c.month;
    const std::vector<LONG> chosen{12, 16};
    // The whole number after F_ has to match: F_1 is not taken for F_12, M_12 fails on its prefix,
    // and an empty choice matches nothing.
    EXPECT_TRUE(IsGzClearItem("F_12", chosen));
    EXPECT_FALSE(IsGzClearItem("F_13", chosen));
    EXPECT_FALSE(IsGzClearItem("F_1", chosen));
    EXPECT_FALSE(IsGzClearItem("M_12", chosen));
    EXPECT_FALSE(IsGzClearItem("F_12", {}));
}

// The window from the main window's command 9: the questions, the items to
// clear (the remainders not offered), the run and its message; a second run
// is refused as the month is closed.
class PayrollMonthEndWindow : public PayrollMonthEnd
{
};

TEST_P(PayrollMonthEndWindow, FromTheMainWindow)
{
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-03-10");
    std::vector<std::string> offered;
    std::string hint;
    // Starts as TRUE so that the check at the end fails if the window's script never runs.
    BOOL yearEndEnabled = TRUE;
    // Notes every item offered, then moves 备注 across with the Add button as a user would. 奖金 is
    // left alone, which is why F_17 still holds 50 at the end.
    mx::ui::test::SetDialogScript(IDD_GZ_ITEMSELECT, [&](CWnd* d) {
        CListBox* list = static_cast<CListBox*>(d->GetDlgItem(IDC_GZ_ITEMS_AVAILABLE));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString t;
            list->GetText(i, t);
            offered.push_back(t.GetString());
            if (t == "备注")
                list->SetSel(i, TRUE);
        }
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDC_GZ_ITEM_ADD));
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    std::vector<std::string> captions;
    // Runs each time the month end window opens. The captions pile up over the openings, so they
    // are searched for and not compared as a list.
    mx::ui::test::SetDialogScript(IDD_GZ_MONTHEND, [&](CWnd* w) {
        mx::ui::PumpMessages();
        yearEndEnabled = ::IsWindowEnabled(::GetDlgItem(w->m_hWnd, IDC_GZ_ME_YEAREND));
        // Walks the window's direct children. Each caption is cut at 63 characters, which is
        // enough for the labels looked up below.
        for (HWND c = ::GetWindow(w->m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            char text[64] = "";
            ::GetWindowText(c, text, sizeof text);
            captions.push_back(text);
        }
        hint = static_cast<CGzMonthEndDlg*>(w)->m_strHint.GetString();
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("MonthEnd.png").c_str()));
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
        // A refusal keeps the window open.
        if (static_cast<CDialog*>(w)->ContinueModal())
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    std::vector<std::string> boxes;
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        // The answers are used up in the order they are pushed, one for each box, so a box added
        // to or dropped from the flow shifts all later answers and the indexes into boxes.
        mx::CMessageBoxResponder answers([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        answers.Push(IDYES);  // 继续进行月末处理吗？
        answers.Push(IDYES);  // 需要将全部或部分工资项目清零吗？
        answers.Push(IDOK);   // 月末处理完毕！
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdMonthEnd, 0);
        // March is closed now.
        answers.Push(IDOK);
        // The first run moved the processing month to April while the command still works on
        // March, so one refusal is expected and one answer was pushed.
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdMonthEnd, 0);
        // Reopened but not summed: No to the recalculation stops it.
        ASSERT_TRUE(Settings("UPDATE GzAccount SET dOperateTime = '2003-03-01 00:00:00' WHERE lId = 1"));
        ASSERT_TRUE(Year("UPDATE GzMonthStatus SET bSumBz = 0 WHERE lAccountId = 1 AND iMonth = 3"));
        // A marker in April: a run that wrote before it stopped would replace it with March's text
        // or with the cleared one.
        ASSERT_TRUE(Year("UPDATE GzData1 SET F_16 = 'kept' WHERE lPersonId = 1 AND iMonth = 4"));
        FreeCurrentWageSet();
        answers.Push(IDNO);
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdMonthEnd, 0);
        // Without the month's status row it says so and stops.
        ASSERT_TRUE(Year("DELETE FROM GzMonthStatus WHERE lAccountId = 1 AND iMonth = 3"));
        answers.Push(IDOK);
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdMonthEnd, 0);
        // Copied out because the responder ends with this lambda and the texts are checked after
        // Run.
        for (const auto& b : answers.Boxes())
            boxes.push_back(b.text.GetString());
    });
    EXPECT_FALSE(yearEndEnabled);
    for (const char* label : {"当前业务日期:", "您想要进行:", "月末处理(&M)", "年末处理(&Y)", "确认(&Y)", "取消(&N)"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), std::string(label)), captions.end()) << label;
    EXPECT_EQ(hint.rfind("1、将本月工资明细表", 0), 0u) << "the month end's explanation";
    // The six are: two questions and the finished message from the first run, the refusal as
    // closed, the question about summing, and the failure to read the status.
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[2], "月末处理完毕！");
    EXPECT_EQ(boxes[3], "本月数据已经封帐，不能进行月末处理！");
    EXPECT_EQ(boxes[4], "本月数据没汇总，是否汇总?");
    EXPECT_EQ(boxes[5], "读取本月状态失败，不能进行月末处理！");
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "上月扣零"), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "本月扣零"), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "备注"), 1);
    EXPECT_EQ(set.YearCell("SELECT F_16 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 4"), "kept")
        << "the stopped run changed nothing";
    EXPECT_EQ(Cents(set.YearCell("SELECT F_17 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 4")), 5000);
    EXPECT_EQ(Operate(), "2003-03-01");
}

// December of 2003 closed into the next year's database, which holds what
// the ledger's new year copied: November and December of the wage set.
class PayrollYearEnd : public PayrollMonthEnd
{
protected:
    // Builds on the March data but moves the processing month to December, so the December rows of
    // this year are whatever the base set-up made.
    void SetUpApp() override
    {
        PayrollMonthEnd::SetUpApp();
        if (HasFatalFailure())
            return;
        g_nMonth = 12;
        ASSERT_TRUE(Settings("UPDATE GzAccount SET dOperateTime = '2003-12-01 00:00:00' WHERE lId = 1"));
        // The year end demands that the ledger has closed period 12; the first year end test takes
        // this away to see the refusal.
        ASSERT_TRUE(Year("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 12"));
        FreeCurrentWageSet();
    }
    void TearDown() override
    {
        // Set-up can fail before the database object exists. When it does exist, the next year's
        // database is closed and this year's selected again before the base class cleans up.
        if (g_pGzDB)
            CloseNext();
        PayrollMonthEnd::TearDown();
    }

    // The next year's database with the copied rows: persons 1 and 2 in
    // November and December (December's ids 41 and 40, remainders 0.45 and
    // NULL), every month state set, the other tables' rows of both months.
    void MakeNextYear()
    {
        m_later.YearOnly();
        // Placed in the same folder as this year's set. Until this has run, the year end refuses
        // for want of a next year.
        ASSERT_TRUE(m_later.Create(Engine(Pg()), set.Set().Folder(), 2004)) << m_later.Year().GetErrorInfo();
        ASSERT_TRUE(OpenNext());
        ASSERT_TRUE(Year(mqgz::PayrollTableDDL(mqgz::GzTable(MQGZ_TBL_GzData), "GzData1")));
        // The wage items' columns are not part of the table's general definition, so they are
        // added one by one. They have to match the GzSetItem rows inserted below.
        ASSERT_TRUE(Year("ALTER TABLE GzData1 ADD F_15 MONEY NULL"));
        ASSERT_TRUE(Year("ALTER TABLE GzData1 ADD F_16 VARCHAR(21) NULL"));
        ASSERT_TRUE(Year("ALTER TABLE GzData1 ADD F_17 MONEY NULL"));
        char** cells = nullptr;
        int cols = 0, rows = 0;
        // Probes for the table by reading it: a return other than 0 is taken to mean it is not
        // there, and it is then created.
        const bool hasMessages = g_pGzDB->GzGetData("SELECT COUNT(*) FROM GzPsnAssMsg", cells, cols, rows) == 0;
        g_pGzDB->GzReleaseBuffer(cells, cols, rows);
        if (!hasMessages) {
            ASSERT_TRUE(Year(mqgz::PayrollTableDDL(mqgz::GzTable(MQGZ_TBL_GzPsnAssMsg))));
        }
        ASSERT_TRUE(Year("INSERT INTO GzSetItem (lAccountId, lId, lItemId, sName, iStyle, lLength, iProp) VALUES "
                         "(1, 15, 15, '基本工资', 8, 10, 0), (1, 16, 16, '备注', 0, 20, 0), (1, 17, 17, '奖金', 8, "
                         "10, 0)"));
        // Person 1 has the higher December id (41 against 40), so numbering by old id gives person
        // 2 the 0 and person 1 the 1. November has remainders of its own, 0.11 and 0.22, which
        // would show up if the wrong month were carried.
        const char* data[] = {"(1, 30, 11, 1, 1, 1, '', 0, 1, 1, 0, 0, 0.11, 0, 0, 0, 100, 'x', 7)",
                              "(1, 31, 11, 2, 1, 1, '', 0, 1, 1, 0, 0, 0.22, 0, 0, 0, 200, 'y', 8)",
                              "(1, 41, 12, 1, 1, 1, '', 0, 1, 1, 0, 0, 0.45, 0, 0, 0, 1234.56, '备注一', 50)",
                              "(1, 40, 12, 2, 1, 1, '', 0, 1, 1, 0, 0, NULL, 0, 0, 0, 99.99, NULL, NULL)"};
        for (const char* r : data)
            ASSERT_TRUE(Year(std::string("INSERT INTO GzData1 (lAccountId, lId, iMonth, lPersonId, lDeptId, lTypeId, "
                                         "sAccounts, bStop, bTax, bCountry, F_1, F_2, F_3, F_10, F_11, F_12, F_15, "
                                         "F_16, F_17) VALUES ") +
                             r));
        // Every flag is set in every month, so one that the conversion fails to reset can be seen.
        for (int m = 1; m <= 12; ++m)
            ASSERT_TRUE(Year("INSERT INTO GzMonthStatus (lAccountId, lId, iMonth, bCalBz, bSumBz, bKlBz, sKlUnit, "
                             "lSelectMoney, bBank, dbRate) VALUES (1, " +
                             std::to_string(m) + ", " + std::to_string(m) + ", 1, 1, 1, '2', 8191, 1, 1)"));
        ASSERT_TRUE(Year("INSERT INTO GzFtSum (lAccountId, lId, iGZSumGrd, iPlusMinus, lGZItemId, iMonth) VALUES "
                         "(1, 1, 1, 1, 10, 11), (1, 2, 1, 1, 10, 12)"));
        // Of the two rows, December's 902 is the one that has to remain.
        ASSERT_TRUE(Year("INSERT INTO GzPsnAssMsg (lAccountId, lId, iMonth, lPersonId) VALUES (1, 901, 11, 1), (1, "
                         "902, 12, 1)"));
        CloseNext();
    }
    // The next year's database opened and made current, as the year end
    // opens it; closed again.
    bool OpenNext()
    {
        char* p = m_next;
        // Success here is a value other than 0, unlike GzExecuteSQL, where 0 is success.
        return g_pGzDB->OpenRemoteSql(m_later.YearName().c_str(), p, GetProductKey()) != 0;
    }
    void CloseNext()
    {
        // An empty m_next means nothing is open, so this can be called twice or without OpenNext.
        // This year's database is selected again in either case.
        if (m_next[0])
            g_pGzDB->CloseDB(m_next);
        m_next[0] = 0;
        g_pGzDB->SelectDB(g_lpszDataDBId);
    }
    // Reads one cell of the next year's database, opening and closing it around the query so that
    // this year's is current again afterwards. "not open", "?" and "NULL" keep a failed opening, a
    // failed or empty query and a NULL cell apart from real values.
    std::string Next(const std::string& sql)
    {
        if (!OpenNext())
            return "not open";
        const LONG id = g_pGzDB->GetAccount();
        g_pGzDB->ClearAccount();
        char** cells = nullptr;
        int cols = 0, rows = 0;
        std::string out = "?";
        // The text is copied before the buffer that holds it is released.
        if (g_pGzDB->GzGetData(sql.c_str(), cells, cols, rows) == 0 && rows > 0 && cols > 0)
            out = cells[0] ? cells[0] : "NULL";
        g_pGzDB->GzReleaseBuffer(cells, cols, rows);
        g_pGzDB->SetAccount(id);
        CloseNext();
        return out;
    }
    // The next year's rows of the wage set, compared whole.
    std::string NextRows()
    {
        // Joins a few counts and sums into one text that changes when the conversion does. The ids
        // add up to 30 + 31 + 41 + 40 = 142 before it and 0 + 1 = 1 after it, and the status flags
        // to 12 * 3 = 36 before and 0 after.
        std::string all;
        for (const char* q :
             {"SELECT COUNT(*) FROM GzData1 WHERE iMonth = 12", "SELECT COUNT(*) FROM GzData1 WHERE iMonth = 1",
              "SELECT SUM(lId) FROM GzData1", "SELECT SUM(F_2) FROM GzData1", "SELECT COUNT(*) FROM GzFtSum WHERE "
                                                                              "lAccountId = 1",
              "SELECT SUM(bCalBz + bSumBz + bKlBz) FROM GzMonthStatus WHERE lAccountId = 1"})
            all += Next(q) + ";";
        return all;
    }

    basetest::CAccountSet m_later;
    // Id under which the next year's database is open; empty while it is closed.
    char m_next[64] = {};
};

// Tries the refusals first, each with its own cause, and checks that they left the next year and
// the processing month alone. The conversion then runs on data that is still whole.
TEST_P(PayrollYearEnd, DecemberBecomesTheNextYearsFirstMonth)
{
    CString error;
    // MakeNextYear has not run yet, so there is no database for 2004.
    EXPECT_FALSE(GzRunYearEnd(2003, {}, error));
    EXPECT_EQ(error, "没有下一年的帐套数据，不能进行年末处理!");
    MakeNextYear();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Year("UPDATE zPeroid SET bConclude = 0 WHERE byPeroid = 12"));
    EXPECT_FALSE(GzRunYearEnd(2003, {}, error));
    EXPECT_EQ(error, "请先进行账务系统的年末处理！");
    ASSERT_TRUE(Year("DELETE FROM zPeroid WHERE byPeroid = 12"));
    EXPECT_FALSE(GzRunYearEnd(2003, {}, error)) << "no period 12 is no closed year";
    EXPECT_EQ(error, "请先进行账务系统的年末处理！");
    // The conversion removes November, so its two rows still being there shows that no refused run
    // got that far.
    EXPECT_EQ(Next("SELECT COUNT(*) FROM GzData1 WHERE iMonth = 11"), "2") << "nothing converted";
    EXPECT_EQ(Operate(), "2003-12-01");
    // Puts period 12 back as closed by copying period 11's row; lId + 100 keeps the new id apart
    // from the copied one.
    ASSERT_TRUE(Year("INSERT INTO zPeroid (lId, sAccId, nYear, byPeroid, bConclude) SELECT lId + 100, sAccId, nYear, "
                     "12, 1 FROM zPeroid WHERE byPeroid = 11"));

    ASSERT_TRUE(GzRunYearEnd(2003, {16, 17}, error)) << error.GetString();
    EXPECT_EQ(Operate(), "2004-01-01");
    EXPECT_EQ(Next("SELECT COUNT(*) FROM GzData1 WHERE iMonth <> 1"), "0");
    const std::string data = "SELECT %s FROM GzData1 WHERE iMonth = 1 AND lPersonId = ";
    auto cell = [&](const char* column, int person) {
        std::string q = data;
        q.replace(q.find("%s"), 2, column);
        return Next(q + std::to_string(person));
    };
    EXPECT_EQ(cell("lId", 2), "0") << "renumbered in the order of the old ids";
    EXPECT_EQ(cell("lId", 1), "1");
    // December's F_3 of 0.45 has become January's F_2.
    EXPECT_EQ(Cents(cell("F_2", 1)), 45);
    EXPECT_EQ(cell("F_2", 2), "NULL");
    EXPECT_EQ(Cents(cell("F_3", 2)), 0);
    EXPECT_EQ(cell("F_16", 1), "");
    // Person 2's text was NULL and is now empty, whereas the month end leaves a NULL amount as
    // NULL.
    EXPECT_EQ(cell("F_16", 2), "") << "cleared in every row";
    EXPECT_EQ(Cents(cell("F_17", 2)), 0);
    EXPECT_EQ(Cents(cell("F_15", 1)), 123456);
    EXPECT_EQ(Next("SELECT COUNT(*) FROM GzMonthStatus WHERE lAccountId = 1 AND (bCalBz <> 0 OR bSumBz <> 0 OR "
                   "bKlBz <> 0 OR lSelectMoney IS NOT NULL)"),
              "0");
    EXPECT_EQ(Next("SELECT iMonth FROM GzFtSum WHERE lAccountId = 1"), "1");
    EXPECT_EQ(Next("SELECT COUNT(*) FROM GzFtSum WHERE lAccountId = 1"), "1");
    // This row moves to the new month with its id unchanged, unlike the GzData1 rows, which are
    // renumbered.
    EXPECT_EQ(Next("SELECT lId FROM GzPsnAssMsg WHERE lAccountId = 1"), "902");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzData1 WHERE iMonth = 12"), "2") << "this year as it was";
    EXPECT_EQ(set.YearCell("SELECT bKlBz FROM GzMonthStatus WHERE lAccountId = 1 AND iMonth = 12"), "1");
}

// Covers both sides of the conversion: a failure within it must leave the next year as it was, and
// a failure after it must not lead a rerun to convert a second time.
TEST_P(PayrollYearEnd, AFailureLeavesTheNextYearOrKeepsItConverted)
{
    MakeNextYear();
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = NextRows();
    int failures = 0;
    for (int k = 1; k < 100; ++k) {
        CMqCwTrans::FailStatement(k);
        CString error;
        ASSERT_TRUE(OpenNext());
        // Called directly on the database OpenNext has made current, so the failing statement
        // falls within the conversion and not in the rest of the year end.
        const BOOL ok = GzConvertNextYear(g_pGzDB->GetCurrentDB(), {16}, error);
        CMqCwTrans::FailStatement(0);
        CloseNext();
        if (ok)
            break;
        ++failures;
        EXPECT_EQ(NextRows(), before) << "after a failure at statement " << k;
    }
    EXPECT_GT(failures, 10);
    const std::string converted = NextRows();
    // Shows that NextRows does notice the conversion, without which the comparisons with before
    // would mean little.
    EXPECT_NE(converted, before);

    // A failure after the conversion (this year's status row cannot be
    // written), then a rerun: the converted rows stay as they are.
    ASSERT_TRUE(Year("DROP TABLE GzMonthStatus"));
    CString error;
    EXPECT_FALSE(GzRunYearEnd(2003, {16}, error));
    EXPECT_EQ(Operate(), "2003-12-01");
    ASSERT_TRUE(Year(mqgz::PayrollTableDDL(mqgz::GzTable(MQGZ_TBL_GzMonthStatus))));
    ASSERT_TRUE(Year("INSERT INTO GzMonthStatus (lAccountId, lId, iMonth, bCalBz, bSumBz, bKlBz, sKlUnit, "
                     "lSelectMoney, bBank, dbRate) VALUES (1, 12, 12, 1, 1, 0, '', 0, 0, 1)"));
    // December's rows of the next year have already become January's. A second conversion would
    // find none for December, so the year end has to recognise the converted state and just finish
    // the closing.
    ASSERT_TRUE(GzRunYearEnd(2003, {16}, error)) << error.GetString();
    EXPECT_EQ(NextRows(), converted);
    EXPECT_EQ(Operate(), "2004-01-01");
}

DBTEST_ENGINES(PayrollMonthEnd);
DBTEST_ENGINES(PayrollYearEnd);
// A derived fixture is a test suite of its own, so it needs its own line here for its TEST_P to
// run on the engines.
DBTEST_ENGINES(PayrollMonthEndWindow);

}  // namespace
