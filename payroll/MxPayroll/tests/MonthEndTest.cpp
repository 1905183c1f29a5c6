// Guards against a month end that carries the wrong remainder, clears items
// nobody chose (or the wrong way: a text as 0, a NULL as 0), loses or
// doubles rows of a table it copies, moves the processing month when the
// copy failed, or leaves part of a failed copy behind. Expected values are
// set by hand and read back with plain SQL.
#include <cmath>
#include <cstdlib>

#include "Controls.h"
#include "GzMonthEnd.h"
#include "GzMonthEndDlg.h"
#include "GzRights.h"
#include "MqCwTrans.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

constexpr char kMonthTables[][12] = {"GzData1", "GzBankSet", "GzFtSum", "GzPsnAssMsg", "GzSds"};

long long Cents(const std::string& cell) { return std::llround(std::atof(cell.c_str()) * 100); }

// March of 2003 with two persons; the April rows the test set makes are
// removed, as a wage set that never closed March has none.
class PayrollMonthEnd : public PayrollBoundTest
{
protected:
    void SetUp() override
    {
        PayrollBoundTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        g_nMonth = 3;
        ASSERT_TRUE(set.AddDept(1, "01", "总部"));
        ASSERT_TRUE(set.AddPerson(1, "001", "张三", 1));
        ASSERT_TRUE(set.AddPerson(2, "002", "李四", 1));
        ASSERT_TRUE(set.AddItem(15, "基本工资", 8));
        ASSERT_TRUE(set.AddItem(16, "备注", 0));
        ASSERT_TRUE(set.AddItem(17, "奖金", 8));
        ASSERT_TRUE(set.SetValue(1, 3, 3, "12.34"));
        ASSERT_TRUE(set.SetValue(2, 3, 3, "NULL"));
        ASSERT_TRUE(set.SetValue(1, 15, 3, "1234.56"));
        ASSERT_TRUE(set.SetValue(2, 15, 3, "99.99"));
        ASSERT_TRUE(set.SetValue(1, 16, 3, "it's 5%"));
        ASSERT_TRUE(set.SetValue(1, 17, 3, "50"));
        ASSERT_TRUE(set.SetValue(2, 17, 3, "NULL"));
        for (const char* t : kMonthTables)
            ASSERT_TRUE(Year(std::string("DELETE FROM ") + t + " WHERE lAccountId = 1 AND iMonth = 4"));
        ASSERT_TRUE(Year("INSERT INTO GzBankSet (lAccountId, lId, sName, iType, iLength, iDotNum, bSingle, sExpress1, "
                         "sExpress2, sContent, sTable, sRecorder, lBankId, iMonth) VALUES (1, 907, '帐号', 0, 19, 0, 0, "
                         "'', '', 'O''Brien', 'GzData', 'sAccounts', 1, 3)"));
        _GzSdsInfo tax{};
        tax.lId = 903;
        tax.lPersonId = 1;
        tax.iMonth = 3;
        std::snprintf(tax.sArticle, sizeof tax.sArticle, "%s", "工资");
        tax.mTax.int64 = 217300;
        LONG unused = 0;
        ASSERT_EQ(g_pGzDB->GzSds_AddNew(&tax, unused), 0) << GzDBError().GetDBErrorInfo().GetString();
        ASSERT_TRUE(Settings("UPDATE GzAccount SET dOperateTime = '2003-03-01 00:00:00', bKoul = 1, lKouVal = 2 "
                             "WHERE lId = 1"));
        ASSERT_TRUE(Year("UPDATE GzMonthStatus SET bSumBz = 1, bCalBz = 1 WHERE lAccountId = 1 AND iMonth = 3"));
        FreeCurrentWageSet();
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }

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
    bool Settings(const std::string& sql) { return set.Set().Settings().Exec(sql) == 0; }
    std::string Operate() { return set.SettingsCell("SELECT dOperateTime FROM GzAccount WHERE lId = 1").substr(0, 10); }
    std::string Count(const char* table, int month)
    {
        return set.YearCell(std::string("SELECT COUNT(*) FROM ") + table + " WHERE lAccountId = 1 AND iMonth = " +
                            std::to_string(month));
    }
    // April's rows of every copied table without their ids, in key order.
    std::vector<std::vector<std::string>> April()
    {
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

TEST_P(PayrollMonthEnd, CopiesCarriesAndClearsTheChosenItems)
{
    CString error;
    ASSERT_TRUE(GzRunMonthEnd(2003, 3, {16, 17, 3}, error)) << error.GetString();
    EXPECT_EQ(Operate(), "2003-04-01");
    for (const char* t : kMonthTables)
        EXPECT_EQ(Count(t, 4), Count(t, 3)) << t;
    EXPECT_EQ(Count("GzData1", 4), "2");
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
    EXPECT_EQ(p[1][4], "NULL") << "a chosen amount that was NULL";
    EXPECT_EQ(set.YearCell("SELECT sContent FROM GzBankSet WHERE lAccountId = 1 AND iMonth = 4"), "O'Brien");
    EXPECT_EQ(set.YearCell("SELECT F_16 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 3"), "it's 5%") << "March kept";
    // The new ids lie above every id of the table.
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzPsnAssMsg a, GzPsnAssMsg b WHERE a.lId = b.lId AND "
                           "(a.iMonth <> b.iMonth OR a.lAccountId <> b.lAccountId)"),
              "0");
    const auto status =
        set.YearRows("SELECT bKlBz, sKlUnit, lSelectMoney FROM GzMonthStatus WHERE lAccountId = 1 AND iMonth = 3");
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0], (std::vector<std::string>{"1", "2", "8191"}));

    // Without rounding the new remainder is NULL; with no choice nothing is
    // cleared.
    ASSERT_TRUE(Settings("UPDATE GzAccount SET dOperateTime = '2003-03-01 00:00:00', bKoul = 0 WHERE lId = 1"));
    FreeCurrentWageSet();
    ASSERT_TRUE(GzRunMonthEnd(2003, 3, {}, error)) << error.GetString();
    EXPECT_EQ(set.YearCell("SELECT F_3 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 4"), "NULL");
    EXPECT_EQ(set.YearCell("SELECT F_16 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 4"), "it's 5%");
    EXPECT_EQ(Cents(set.YearCell("SELECT F_17 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 4")), 5000);
    EXPECT_EQ(Count("GzData1", 4), "2") << "a rerun replaces the month";
}

TEST_P(PayrollMonthEnd, AFailureAnywhereLeavesNothingAndARerunIsClean)
{
    const std::vector<LONG> clear{16};
    int failures = 0;
    for (int k = 1; k < 200; ++k) {
        CMqCwTrans::FailStatement(k);
        CString error;
        const BOOL ok = GzRunMonthEnd(2003, 3, clear, error);
        CMqCwTrans::FailStatement(0);
        if (ok)
            break;
        ++failures;
        EXPECT_FALSE(error.IsEmpty());
        for (const char* t : kMonthTables)
            EXPECT_EQ(Count(t, 4), "0") << t << " after a failure at statement " << k;
        EXPECT_EQ(Operate(), "2003-03-01") << k;
        FreeCurrentWageSet();
    }
    EXPECT_GT(failures, 10);
    const auto once = April();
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

TEST_P(PayrollMonthEnd, SealedMonthAndClearedColumns)
{
    _GzAccountInfo a{};
    a.dOperateTime = COleDateTime(2003, 4, 1, 0, 0, 0).m_dt;
    struct
    {
        int year, month;
        BOOL sealed;
    } cases[] = {{2003, 4, FALSE}, {2003, 5, FALSE}, {2003, 3, TRUE}, {2002, 12, TRUE}, {2004, 4, TRUE}};
    for (const auto& c : cases)
        EXPECT_EQ(IsGzMonthSealed(a, c.year, c.month), c.sealed) << c.year << "-" << c.month;
    const std::vector<LONG> chosen{12, 16};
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
    BOOL yearEndEnabled = TRUE;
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
    mx::ui::test::SetDialogScript(IDD_GZ_MONTHEND, [&](CWnd* w) {
        mx::ui::PumpMessages();
        yearEndEnabled = ::IsWindowEnabled(::GetDlgItem(w->m_hWnd, IDC_GZ_ME_YEAREND));
        hint = static_cast<CGzMonthEndDlg*>(w)->m_strHint.GetString();
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("MonthEnd.png").c_str()));
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    std::vector<std::string> boxes;
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        mx::CMessageBoxResponder answers([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        answers.Push(IDYES);  // 继续进行月末处理吗？
        answers.Push(IDYES);  // 需要将全部或部分工资项目清零吗？
        answers.Push(IDOK);   // 月末处理完毕！
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdMonthEnd, 0);
        for (const auto& b : answers.Boxes())
            boxes.push_back(b.text.GetString());
    });
    EXPECT_FALSE(yearEndEnabled);
    EXPECT_EQ(hint.rfind("1、将本月工资明细表", 0), 0u) << "the month end's explanation";
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes.back(), "月末处理完毕！");
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "上月扣零"), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "本月扣零"), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "备注"), 1);
    EXPECT_EQ(set.YearCell("SELECT F_16 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 4"), "");
    EXPECT_EQ(Cents(set.YearCell("SELECT F_17 FROM GzData1 WHERE lPersonId = 1 AND iMonth = 4")), 5000);
    EXPECT_EQ(Operate(), "2003-04-01");
}

GZ_ENGINES(PayrollMonthEnd);
GZ_ENGINES(PayrollMonthEndWindow);

}  // namespace
