// Guards against a cash breakdown that loses cents to floating point,
// counts a stopped person or a parent department's own staff, folds a
// parent's row into the closing rows, drops a remainder without a word, or
// reads the current mask for a closed month. Counts are worked out by hand.
#include <cstdlib>

#include "CommonDialogs.h"
#include "GzCashList.h"
#include "GzCashListDlg.h"
#include "GzRights.h"
#include "MxFile.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;
using Counts = std::vector<LONG>;

constexpr LONG kAll = 8191, kBig = 4096 + 2048 + 512;  // 100, 50 and 10 yuan

class PayrollCash : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(set.AddDept(1, "01", "生产部"));
        ASSERT_TRUE(set.AddDept(2, "0101", "一车间"));
        ASSERT_TRUE(set.AddDept(3, "0102", "二车间"));
        ASSERT_TRUE(set.AddDept(4, "02", "办公室"));
        const struct
        {
            LONG person, dept;
            const char* pay;
        } staff[] = {{1, 2, "1234.56"}, {2, 3, "0.29"}, {3, 4, "187"}, {4, 4, "50"}, {5, 1, "10"}};
        for (const auto& s : staff) {
            ASSERT_TRUE(set.AddPerson(s.person, "00" + std::to_string(s.person), "员工" + std::to_string(s.person),
                                      s.dept));
            ASSERT_TRUE(set.SetValue(s.person, 12, 4, s.pay));
        }
        // The workshops hang below 生产部.
        ASSERT_EQ(g_pGzDB->GzExecuteSQL("UPDATE GzDept SET lLinkId = 1 WHERE lDeptId IN (2, 3)"), 0);
        ASSERT_EQ(g_pGzDB->GzExecuteSQL("UPDATE GzData1 SET bStop = 1 WHERE lPersonId = 4 AND iMonth = 4"), 0);
        FreeCurrentWageSet();
    }
    void TearDown() override
    {
        FreeCurrentWageSet();
        PayrollBoundTest::TearDown();
    }
    static std::vector<std::string> Texts(const GzCashRow& r)
    {
        std::vector<std::string> t;
        for (const CString& s : r.texts)
            t.push_back(s.GetString());
        return t;
    }
};

TEST_P(PayrollCash, GreedyByCents)
{
    const struct
    {
        long long cents;
        LONG mask;
        Counts counts;
        long long rest;
    } cases[] = {
        {123456, kAll, {12, 0, 1, 1, 0, 2, 0, 1, 0, 0, 1, 0, 1}, 0},
        {29, kAll, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 2, 0}, 0},
        {18700, kBig, {1, 1, 3}, 700},
        {100, 64 + 32, {1, 0}, 0},  // 壹元 and 伍角
    };
    for (const auto& c : cases) {
        long long rest = -1;
        EXPECT_EQ(GzBreakDown(c.cents, c.mask, rest), c.counts) << c.cents;
        EXPECT_EQ(rest, c.rest) << c.cents;
    }
}

TEST_P(PayrollCash, DepartmentsPersonsAndTheForm)
{
    GzCashTable t;
    // 一级: a parent's row breaks down the sum of its leaves (its own staff
    // not counted), and enters the closing rows.
    ASSERT_TRUE(GzCashDeptTable(1, kAll, t));
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(Texts(t.rows[0])[0], "生产部");
    EXPECT_EQ(t.rows[0].cents, 123485);
    EXPECT_EQ(t.rows[0].counts, (Counts{12, 0, 1, 1, 0, 2, 0, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(t.rows[1].cents, 18700) << "the stopped person left out";
    EXPECT_EQ(t.rows[2].counts, (Counts{13, 1, 2, 2, 1, 3, 0, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(Texts(t.rows[2])[0], "票面合计数");
    EXPECT_TRUE(t.rows[3].bMoney);
    EXPECT_EQ(t.rows[3].cents, 142185);

    // 全体: the leaves enter the closing rows; the parent shows their sum
    // and the sum of their counts.
    ASSERT_TRUE(GzCashDeptTable(0, kAll, t));
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_TRUE(t.rows[0].bHighlight);
    EXPECT_FALSE(t.rows[1].bHighlight);
    EXPECT_EQ(t.rows[0].cents, 123485);
    EXPECT_EQ(t.rows[0].counts, (Counts{12, 0, 1, 1, 0, 2, 0, 1, 1, 0, 2, 2, 1}));
    EXPECT_EQ(t.rows[4].counts, (Counts{13, 1, 2, 2, 1, 3, 0, 1, 1, 0, 2, 2, 1}));
    EXPECT_EQ(t.rows[5].cents, 142185);
    EXPECT_EQ(t.remainder, 0);

    ASSERT_TRUE(GzCashPersonTable(0, kAll, t));
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_EQ(Texts(t.rows[3]), (std::vector<std::string>{"005", "员工5"}));
    EXPECT_EQ(t.rows[5].cents, 143185);
    ASSERT_TRUE(GzCashPersonTable(1, kAll, t));
    EXPECT_EQ(t.rows.size(), 4u) << "the persons of the leaves below 生产部";

    ASSERT_TRUE(GzCashSlipTable(kBig, t));
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(Texts(t.rows[0])[0], "测试工资套");
    EXPECT_EQ(t.rows[0].cents, 143185);
    EXPECT_EQ(t.rows[0].counts, (Counts{14, 0, 3}));
    EXPECT_EQ(GzCashRemainderText(t), "所选票面不能凑足金额，差额1.85元未分配！");
}

// Every department row of the department table against plain SQL (the net
// pay of the month's persons not stopped on the leaves at or below it by
// code, in code order), on every level, with three more nested branches; and
// the table costs the same statements with them (a read of the departments
// and of the pay, not queries a department).
TEST_P(PayrollCash, DepartmentRowsAgainstPlainSqlInStatementsNotGrowingWithTheDepartments)
{
    // name and the cents of the leaves below, "-" without a value.
    using Rows = std::vector<std::pair<std::string, std::string>>;
    const auto oracle = [&](int level) {
        std::string sql =
            "SELECT d.sDeptName, COUNT(g.F_12), SUM(CAST(ROUND(g.F_12 * 100) AS INTEGER)) FROM GzDept d LEFT JOIN GzDept "
            "l ON l.lAccountId = 1 AND SUBSTR(l.sDeptId, 1, LENGTH(d.sDeptId)) = d.sDeptId AND NOT EXISTS (SELECT 1 "
            "FROM GzDept c WHERE c.lAccountId = 1 AND c.lLinkId = l.lDeptId) LEFT JOIN GzData1 g ON g.lAccountId = 1 "
            "AND g.lDeptId = l.lDeptId AND g.iMonth = 4 AND g.bStop = 0 WHERE d.lAccountId = 1";
        if (level > 0)
            sql += " AND LENGTH(d.sDeptId) = " + std::to_string(2 * level);
        Rows out;
        for (const auto& r : set.YearRows(sql + " GROUP BY d.sDeptId, d.sDeptName ORDER BY d.sDeptId"))
            out.emplace_back(r[0], r[1] == "0" ? "-" : r[2]);
        return out;
    };
    const auto table = [&](int level, long long& statements) {
        GzCashTable t;
        const long long before = set.Requests();
        EXPECT_TRUE(GzCashDeptTable(level, kAll, t)) << level;
        statements = set.Requests() - before;
        Rows out;
        for (std::size_t i = 0; i + 2 < t.rows.size(); ++i)
            out.emplace_back(t.rows[i].texts[0].GetString(), t.rows[i].bHas ? std::to_string(t.rows[i].cents) : "-");
        return out;
    };
    long long few[3] = {0, 0, 0};
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(table(level, few[level]), oracle(level)) << "level " << level;

    // Three branches 03 .. 05, each a parent over two departments over two
    // leaves, a paid person on every leaf (one of them stopped).
    ASSERT_TRUE(set.AddNestedBranches([&](LONG person) {
        return set.SetValue(person, 12, 4, std::to_string(100 + person) + "." + std::to_string(person % 10) + "5") &&
               (person % 5 != 0 || set.SetStopped(person, 4));
    }));
    FreeCurrentWageSet();
    for (int level = 0; level < 3; ++level) {
        long long many = 0;
        const Rows rows = table(level, many);
        EXPECT_EQ(rows, oracle(level)) << "level " << level;
        EXPECT_GT(rows.size(), 3u);
        EXPECT_EQ(many, few[level]) << "level " << level << ": statements of a table of " << rows.size() << " rows";
    }
}

TEST_P(PayrollCash, AClosedMonthKeepsItsOwnMask)
{
    ASSERT_EQ(g_pGzDB->GzExecuteSQL("UPDATE GzMonthStatus SET lSelectMoney = 6656 WHERE iMonth = 4"), 0);
    LONG mask = 0;
    ASSERT_TRUE(GzMonthCashMask(mask));
    EXPECT_EQ(mask, 8191) << "the open month: the wage set's";
    ASSERT_TRUE(set.Set().Settings().Exec("UPDATE GzAccount SET dOperateTime = '2003-06-01 00:00:00' WHERE lId = 1") ==
                0);
    FreeCurrentWageSet();
    ASSERT_TRUE(GzMonthCashMask(mask));
    EXPECT_EQ(mask, 6656);
}

class PayrollCashWindow : public PayrollCash
{
};

TEST_P(PayrollCashWindow, FromTheMainWindow)
{
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-04-10");
    std::string slipTotal;
    std::vector<std::string> coins;
    LONG colsBefore = 0, colsAfter = 0;
    std::vector<std::string> menus;
    std::string output;
    BOOL yuanEnabled = TRUE;
    mx::ui::test::SetDialogScript(IDD_GZ_DENOMINATION, [&](CWnd* d) {
        yuanEnabled = ::IsWindowEnabled(::GetDlgItem(d->m_hWnd, 1284));
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, 1288));  // 伍分 off
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_CASHLIST, [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto* dlg = static_cast<CGzCashListDlg*>(w);
        dlg->ShowPage(2);
        mx::ui::PumpMessages();
        CMxGrid& slip = dlg->m_pages[2]->m_grid;
        slipTotal = slip.GetCellText(0, 1).GetString();
        colsBefore = slip.GetColCount();
        // The window's menu and tool bar; 文件 → 数据输出 writes the page shown.
        ASSERT_NE(nullptr, dlg->m_toolBar.GetSafeHwnd());
        HMENU menu = ::GetMenu(w->m_hWnd);
        ASSERT_NE(nullptr, menu);
        for (int i = 0; i < 3; ++i) {
            char text[32] = {};
            ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            menus.push_back(text);
        }
        const std::string path = TmpPath("工资发放取款单.txt");
        std::remove(path.c_str());
        mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* c) -> INT_PTR {
            auto* fd = dynamic_cast<CFileDialog*>(c);
            if (!fd)
                return IDCANCEL;
            fd->m_chosen = {CString(path.c_str())};
            fd->m_ofn.nFilterIndex = 2;
            return IDOK;
        });
        mx::ui::test::QueuePopupMenuAnswer(ID_GZ_OUTPUT);
        mx::ui::test::HoldKeys(MK_ALT);
        mx::ui::test::KeyDown(slip.m_hWnd, 'F');
        mx::ui::test::KeyUp(slip.m_hWnd, 'F');
        mx::ui::test::HoldKeys(0);
        mx::ui::PumpMessages();
        mx::ui::test::SetCommonDialogAnswer(nullptr);
        EXPECT_TRUE(mx::ReadFile(path.c_str(), output)) << path;
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("CashSlip.png").c_str()));
        dlg->ShowPage(0);
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("CashDepartments.png").c_str()));
        // 金额合计数 shows each denomination's count of 票面合计数 as its
        // amount, coins to the fen.
        CMxGrid& dept = dlg->m_pages[0]->m_grid;
        const LONG last = dept.GetRowCount() - 1, first = dept.GetColCount() - 14;
        EXPECT_EQ("金额合计数", std::string(dept.GetCellText(last, 0).GetString()));
        const auto& all = GzDenominations();
        for (size_t k = 0; k < all.size(); ++k) {
            const LONG col = first + static_cast<LONG>(k);
            CString want;
            want.Format("%.2f", std::atol(dept.GetCellText(last - 1, col).GetString()) * all[k].lCents / 100.0);
            EXPECT_EQ(std::string(want.GetString()), std::string(dept.GetCellText(last, col).GetString())) << k;
            coins.push_back(dept.GetCellText(last, col).GetString());
        }
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_GZ_CASH_DENOMINATIONS));
        colsAfter = slip.GetColCount();
        dlg->EndDialog(IDCANCEL);
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdCash, 0);
    });
    EXPECT_EQ(slipTotal, "1431.85");
    EXPECT_EQ((std::vector<std::string>{"文件(&F)", "设置(&S)", "帮助(&H)"}), menus);
    EXPECT_NE(std::string::npos, output.find("1431.85")) << output;
    ASSERT_EQ(13u, coins.size());
    // The first level: 生产部 1234.85 (伍角, 贰角, 壹角, 伍分) and 办公室 187.
    EXPECT_EQ((std::vector<std::string>{"0.50", "0.20", "0.10", "0.05", "0.00", "0.00"}),
              (std::vector<std::string>(coins.begin() + 7, coins.end())));
    EXPECT_FALSE(yuanEnabled) << "without rounding 壹元 is not offered";
    EXPECT_EQ(colsBefore, 15);
    EXPECT_EQ(colsAfter, 14);
    EXPECT_EQ(set.SettingsCell("SELECT lSelectMoney FROM GzAccount WHERE lId = 1"), "8187");
}

DBTEST_ENGINES(PayrollCash);
DBTEST_ENGINES(PayrollCashWindow);

}  // namespace
