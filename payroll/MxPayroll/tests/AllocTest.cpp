// Guards against an allocation that loses cents (bases in floats, fees cut
// to whole yuan), counts a stopped person or a parent department's own
// staff, shows sheets of another month, rewrites the settings row instead of
// changing it, and against allocation vouchers that take ids beside the
// voucher module's counters, numbers across categories or periods, leave
// half a batch behind after a failure, come out unbalanced, or that the
// ledger's voucher window cannot take as its own. Bases are checked against
// plain SQL sums over the same rows.
#include <cmath>
#include <cstdlib>
#include <map>

#include "CertificTrans.h"
#include "GzAlloc.h"
#include "GzAllocDlgs.h"
#include "GzReportDlg.h"
#include "GzHelpers.h"
#include "GzItemSelectDlg.h"
#include "MakeCertific.h"
#include "MqCwLockNames.h"
#include "MqCwLocks.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"
#include "GzDeptMarks.h"
#include "MxLibrary.h"
#include "ObjectReferenceDlg.h"
#include "UiResource.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

// The SQL texts of the fixture and the cases spell the month out as iMonth = 4, and the voucher
// dates are written as April days. Changing this constant alone would make the allocation and the
// plain sums look at different months, so both have to move together.
constexpr int kMonth = 4;

// Departments: 生产部 (01) above 一车间 (0101) and 二车间 (0102), 办公室 (02).
// Staff of April (F_10 gross, F_15 a bonus): one per workshop, two types in
// the office (one of them stopped), and one in 生产部 itself.
class PayrollAlloc : public PayrollBoundTest
{
protected:
    // Runs after the base fixture's own setup. An ASSERT inside that setup returns only from the
    // function it stands in, so HasFatalFailure is asked before more rows are added to a
    // half-built account set.
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(set.AddDept(1, "01", "生产部"));
        ASSERT_TRUE(set.AddDept(2, "0101", "一车间", 1));
        ASSERT_TRUE(set.AddDept(3, "0102", "二车间", 1));
        ASSERT_TRUE(set.AddDept(4, "02", "办公室"));
        ASSERT_TRUE(set.AddPersonType(2, "管理人员"));
        ASSERT_TRUE(set.AddItem(15, "奖金"));
        // The amounts are texts, so the decimals are stored as written. Person 6 sits in 生产部
        // itself: the 77 belongs to 全体部门 (1234.56 + 12345.67 + 77 = 13657.23 for type 1) but not
        // to the choice 生产部, which is its two workshops only (13580.23). In the office only
        // persons 3 and 5 run, 1000 + 0.29 = 1000.29 for type 2.
        const struct
        {
            LONG person, dept, type;
            const char *gross, *bonus;
        } staff[] = {{1, 2, 1, "1234.56", "0"}, {2, 3, 1, "12345.67", "0"}, {3, 4, 2, "1000", "0"}, {4, 4, 1, "500", "0"}, {5, 4, 2, "0.29", "0.1"}, {6, 1, 1, "77", "0"}};
        for (const auto& s : staff) {
            ASSERT_TRUE(set.AddPerson(s.person, "00" + std::to_string(s.person), "员工" + std::to_string(s.person),
                                      s.dept, s.type));
            ASSERT_TRUE(set.SetValue(s.person, 10, kMonth, s.gross));
            ASSERT_TRUE(set.SetValue(s.person, 15, kMonth, s.bonus));
        }
        // The 500 of person 4 may turn up in no base. As nobody else in the office has type 1, 办公室
        // yields no row of that type either, which the row counts of the cases rely on.
        ASSERT_TRUE(set.SetStopped(4, kMonth));
        ASSERT_TRUE(set.Set().AddAccount("2211", "应付职工薪酬", "负债", false));
        for (const char* const* a : {kWages, kWelfare, kUnion, kEdu})
            ASSERT_TRUE(set.Set().AddAccount(a[0], a[1], "负债", false));
        ASSERT_TRUE(set.Set().AddAccount("5101", "制造费用", "成本", true));
        // April is the wage set's current month.
        ASSERT_TRUE(Exec("UPDATE GzAccount SET dOperateTime = '2003-04-01 00:00:00' WHERE lId = 1"));
        FreeCurrentWageSet();
    }
    void TearDown() override
    {
        // The failure switch is static and outlives the fixture. It is set back to 0 first, so
        // that neither the cleanup below nor the next case meets a statement that is still meant
        // to fail.
        CMqCwTrans::FailStatement(0);
        FreeCurrentWageSet();
        PayrollBoundTest::TearDown();
    }

    // The plain-SQL base of a group: the added items less the subtracted
    // ones over the month's running staff of the departments, in cents.
    long long Oracle(const std::string& depts, int type, const std::string& expr = "SUM(F_10)")
    {
        // Wage set and month are fixed in the text and stopped people are left out, as the
        // allocation has to do. The caller gives the departments by id, so it decides itself
        // whether a parent's own staff count; an empty list puts no limit on the department and
        // stands for 全体部门.
        std::string sql = "SELECT " + expr + " FROM GzData1 WHERE lAccountId = 1 AND iMonth = 4 AND bStop = 0 AND "
                                             "lTypeId = " +
                          std::to_string(type);
        if (!depts.empty())
            sql += " AND lDeptId IN (" + depts + ")";
        // The sum comes back as text and is turned into a double, where 13580.23 times 100 can
        // land just below 1358023. Rounding, not cutting, gives the whole cents that the rows are
        // compared with.
        return std::llround(std::atof(set.YearCell(sql).c_str()) * 100.0);
    }
    std::string Year(const std::string& sql) { return set.YearCell(sql); }

    static std::vector<CString> Depts(std::initializer_list<const char*> names)
    {
        std::vector<CString> v;
        for (const char* n : names)
            v.emplace_back(n);
        return v;
    }
    // The four sheets of the month for the departments, rebuilt.
    void LoadAll(const std::vector<CString>& depts, std::vector<GzAllocRow> (&sheets)[kGzAllocSheets])
    {
        // A failed ASSERT leaves only this helper, not the calling case, which goes on with the
        // sheets loaded so far. Cases that index into the rows check the sizes first where the
        // number of rows is part of the test.
        for (int s = 0; s < kGzAllocSheets; ++s) {
            CString error;
            ASSERT_TRUE(GzLoadAllocSheet(s, kMonth, depts, true, sheets[s], error)) << error.GetString();
        }
    }
    static void Accounts(std::vector<GzAllocRow> (&sheets)[kGzAllocSheets])
    {
        // The order is the sheet order: wages, welfare, union fee, education fee. The accounts are
        // set in the rows in memory only; GzMakeAllocVouchers takes them from there, so cases that
        // use this helper need nothing stored in GzFTTemp.
        const char* const* credit[] = {kWages, kWelfare, kUnion, kEdu};
        for (int s = 0; s < kGzAllocSheets; ++s)
            for (GzAllocRow& r : sheets[s]) {
                r.sDebit = "制造费用(5101)";
                r.sCredit = CString(credit[s][1]) + "(" + credit[s][0] + ")";
            }
    }
    // Each pair is code first, name second, as AddAccount takes them in the setup. The sheets want
    // the other order, \"工资(221101)\", which is put together where a credit is set.
    static constexpr const char* kWages[2] = {"221101", "工资"};
    static constexpr const char* kWelfare[2] = {"221102", "职工福利"};
    static constexpr const char* kUnion[2] = {"221103", "工会经费"};
    static constexpr const char* kEdu[2] = {"221104", "职工教育经费"};
};

TEST_P(PayrollAlloc, FeesInCentsHalfAwayFromZero)
{
    // Base and fee are in cents, the ratio in percent. 1234567 at 14 gives 172839.38, so 172839;
    // 50 at 1 gives 0.5 and goes up to 1, -50 goes to -1. The 83.9f case passes a float, which
    // widens to a little over 83.9: 1000 then gives 839.00002, which must still be 839.
    const struct
    {
        long long base;
        double ratio;
        long long fee;
    } cases[] = {
        {100000, 14.0, 14000},
        {1234500, 2.0, 24690},
        {1234567, 14.0, 172839},
        {50, 1.0, 1},
        {-50, 1.0, -1},
        {12345, 1.5, 185},
        {1000, 83.9f, 839},
        {0, 14.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GzFeeCents(c.base, c.ratio), c.fee) << c.base << " " << c.ratio;
    // The code is what stands between the parentheses, ending at the first closing one, so
    // \"a(b)c)\" gives b. A text without parentheses gives an empty code, not the text itself.
    EXPECT_EQ(GzAccountCode("应付职工薪酬(2211)"), "2211");
    EXPECT_EQ(GzAccountCode("a(b)c)"), "b");
    EXPECT_EQ(GzAccountCode("无代码"), "");
}

TEST_P(PayrollAlloc, SheetsAgainstPlainSqlToTheCent)
{
    // The base of one group is the composition's added items less its
    // subtracted ones.
    CString error;
    // Composition 1 belongs to the wages sheet alone; the fee sheets have none here and stay with
    // F_10. For type 2 of the office the wages base is therefore 1000.29 - 0.10 = 1000.19, while
    // the three fee bases are 1000.29.
    ASSERT_TRUE(GzSaveWageTotal(1, kMonth, {{10}, {15}}, error)) << error.GetString();
    const struct
    {
        std::vector<CString> depts;
        // In the first case 生产部 stands for departments 2 and 3, without the 77 of its own staff,
        // and the office gives a single row because its other type has only a stopped person. In
        // the third the workshops have type 1 alone, one row each.
        std::vector<std::pair<std::string, int>> rows;  // the oracle's departments and type per row
    } cases[] = {
        {Depts({"生产部", "办公室"}), {{"2, 3", 1}, {"4", 2}}},
        {Depts({"全体部门"}), {{"", 1}, {"", 2}}},
        {Depts({"一车间", "二车间"}), {{"2", 1}, {"3", 1}}},
    };
    for (const auto& c : cases) {
        std::vector<GzAllocRow> sheets[kGzAllocSheets];
        LoadAll(c.depts, sheets);
        for (int s = 0; s < kGzAllocSheets; ++s) {
            SCOPED_TRACE(s);
            // Asserted, since the loop below indexes the sheet by the expected rows. A surplus
            // row, such as one for a stopped person, also shows up here.
            ASSERT_EQ(sheets[s].size(), c.rows.size());
            for (size_t i = 0; i < c.rows.size(); ++i) {
                const auto& [depts, type] = c.rows[i];
                const long long base =
                    Oracle(depts, type, s == 0 ? "SUM(F_10) - SUM(F_15)" : "SUM(F_10)");
                EXPECT_EQ(sheets[s][i].base, base) << i;
                // The first entry only fills the place of the wages sheet, which has no ratio: its
                // amount is the base itself. The other three are the percentages for welfare,
                // union and education.
                const double ratio[] = {0, 14.0, 2.0, 1.5};
                EXPECT_EQ(sheets[s][i].amount, s == 0 ? base : GzFeeCents(base, ratio[s])) << i;
            }
        }
    }
    // By hand: a workshop's 1234.56, and 14 % of 12345.67.
    std::vector<GzAllocRow> sheets[kGzAllocSheets];
    LoadAll(Depts({"一车间", "二车间"}), sheets);
    EXPECT_EQ(sheets[0][0].base, 123456);
    EXPECT_EQ(sheets[1][1].amount, 172839);
    EXPECT_EQ(sheets[0][1].sType, "无类别");
    // Eight is four sheets with two rows each. The four sheets have been built four times by now,
    // so the count also shows that a rebuild replaces the rows of a sheet and does not add to
    // them.
    EXPECT_EQ(Year("SELECT COUNT(*) FROM GzFTTemp WHERE lAccountId = 1 AND iMonth = 4"), "8");

    // The chosen departments' rows come from one read of the departments and
    // one of the month: four chosen cost the statements of one; a name that
    // is no department is refused by name.
    const auto statements = [&](const std::vector<CString>& depts) {
        std::vector<GzAllocRow> rows;
        CString error;
        // The request counter only grows, so the cost of one call is the difference around it. The
        // two costs are compared with each other and not with a fixed number, so the reading may
        // change its statements as long as their number does not depend on how many departments
        // are chosen.
        const long long before = set.Requests();
        EXPECT_TRUE(GzComputeAllocRows(0, kMonth, depts, rows, error)) << error.GetString();
        return set.Requests() - before;
    };
    EXPECT_EQ(statements(Depts({"一车间"})), statements(Depts({"一车间", "二车间", "生产部", "办公室"})));
    std::vector<GzAllocRow> rows;
    // One unknown name refuses the whole call, although 办公室 beside it exists. A shorter sheet
    // without any message would allocate too little.
    EXPECT_FALSE(GzComputeAllocRows(0, kMonth, Depts({"办公室", "无此部门"}), rows, error));
    EXPECT_EQ(error, "部门“无此部门”不存在！");
}

TEST_P(PayrollAlloc, SheetsOfAnotherMonthAreBuiltAgain)
{
    std::vector<GzAllocRow> rows;
    CString error;
    ASSERT_TRUE(GzLoadAllocSheet(0, kMonth, Depts({"全体部门"}), false, rows, error)) << error.GetString();
    ASSERT_EQ(rows.size(), 2u) << "a new table is built";
    // The arguments are sheet, department, type, debit or credit (true is the debit) and the
    // account. The debit is bound to the row's department and type, which is why the second row,
    // of type 管理人员, is still empty after the reload.
    ASSERT_TRUE(GzStoreAllocAccount(0, "全体部门", "无类别", true, "制造费用(5101)"));
    ASSERT_TRUE(GzLoadAllocSheet(0, kMonth, Depts({"全体部门"}), false, rows, error));
    EXPECT_EQ(rows[0].sDebit, "制造费用(5101)") << "kept without the rebuild flag";
    EXPECT_EQ(rows[1].sDebit, "") << "the debit of the type only";
    // The rebuild flag is off, so only the difference of the month makes the sheet new. The wage
    // data of the setup is entered for April alone, hence two groups with a base of 0 in May.
    ASSERT_TRUE(GzLoadAllocSheet(0, 5, Depts({"全体部门"}), false, rows, error));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].base, 0) << "built from May's empty rows, not April's shown for May";
    EXPECT_EQ(rows[0].sDebit, "");
    // A sheet holds the rows of one month at a time: building May removed April's rows of sheet 0,
    // and the debit stored with them is gone too.
    EXPECT_EQ(Year("SELECT COUNT(*) FROM GzFTTemp WHERE lAccountId = 1 AND lSheet = 0 AND iMonth = 4"), "0");
}

// A foreign wage set's bases are its month's rate times the sums, to the
// cent; a rebuild is one transaction, so a failure keeps the rows before.
TEST_P(PayrollAlloc, ForeignRateAndARebuildInOneTransaction)
{
    // Currency and rate live in different tables: the currency text in the wage set's row, the
    // rate in the status row of the month. The wage set is let go after both are changed.
    ASSERT_TRUE(Exec("UPDATE GzAccount SET sMoneyType = '美元:$' WHERE lId = 1"));
    ASSERT_EQ(g_pGzDB->GzExecuteSQL("UPDATE GzMonthStatus SET dbRate = 8.2765 WHERE iMonth = 4"), 0);
    FreeCurrentWageSet();
    std::vector<GzAllocRow> rows;
    CString error;
    ASSERT_TRUE(GzLoadAllocSheet(1, kMonth, Depts({"一车间", "二车间"}), true, rows, error)) << error.GetString();
    ASSERT_EQ(rows.size(), 2u);
    // The rate is applied to the group's sum in cents and the product is rounded once: 123456 x
    // 8.2765 = 1021783.584, so 1021784.
    EXPECT_EQ(rows[0].base, std::llround(Oracle("2", 1) * 8.2765));
    EXPECT_EQ(rows[0].base, 1021784) << "1234.56 x 8.2765 = 10217.83584";
    // The fee starts from the base already rounded in local currency, not from the foreign fee:
    // 1234567 x 8.2765 gives 10217894 cents, and 14 % of that is 1430505.
    EXPECT_EQ(rows[1].amount, GzFeeCents(std::llround(Oracle("3", 1) * 8.2765), 14.0));

    // The two debits mark the rows of this build. After a failed rebuild the rows must still be
    // there with their accounts, which rows quietly built anew would not have.
    ASSERT_TRUE(GzStoreAllocAccount(1, "一车间", "无类别", true, "制造费用(5101)"));
    ASSERT_TRUE(GzStoreAllocAccount(1, "二车间", "无类别", true, "制造费用(5101)"));
    // Each round makes the k-th statement fail, from the first onward, until k lies past the last
    // statement and the call succeeds. Every point of the rebuild is thus hit once without knowing
    // how many there are; the bound of 20 keeps a call that never succeeds from looping for ever.
    for (int k = 1;; ++k) {
        CMqCwTrans::FailStatement(k);
        const BOOL ok = GzLoadAllocSheet(1, kMonth, Depts({"全体部门"}), true, rows, error);
        CMqCwTrans::FailStatement(0);
        if (ok)
            break;
        ASSERT_LT(k, 20);
        EXPECT_EQ(set.YearRows("SELECT sDeptName, sDebit FROM GzFTTemp WHERE lAccountId = 1 AND lSheet = 1 ORDER BY lId"),
                  (std::vector<std::vector<std::string>>{{"一车间", "制造费用(5101)"}, {"二车间", "制造费用(5101)"}}))
            << "failed at statement " << k;
    }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sDept, "全体部门");
    EXPECT_EQ(rows[0].sDebit, "") << "a rebuilt row starts without accounts";
}

TEST_P(PayrollAlloc, SettingsAreChangedInPlace)
{
    double ratios[kGzAllocSheets];
    bool found = false;
    // With the settings table empty, the read reports that nothing was found but still fills in
    // 14, 2 and 1.5, so a caller can compute fees without a stored row.
    ASSERT_EQ(g_pGzDB->GzExecuteSQL("DELETE FROM GzFtKm"), 0);
    GzReadAllocRatios(ratios, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(ratios[1], 14.0);
    EXPECT_EQ(ratios[2], 2.0);
    EXPECT_EQ(ratios[3], 1.5);
    // The first store has to create the wage set's row, the second must find and change it. The
    // checks below would catch a rewrite: one row with id 1, the 2.5 still there after the
    // category was stored, and the welfare ratio still 14.
    ASSERT_TRUE(GzStoreAllocRatio(3, 2.5));
    ASSERT_TRUE(GzStoreAllocCategory("转账凭证"));
    EXPECT_EQ(Year("SELECT COUNT(*) FROM GzFtKm WHERE lAccountId = 1"), "1");
    EXPECT_EQ(Year("SELECT lId FROM GzFtKm WHERE lAccountId = 1"), "1");
    GzReadAllocRatios(ratios, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(ratios[1], 14.0);
    EXPECT_EQ(ratios[3], 2.5);
    CString name;
    ASSERT_TRUE(GzReadAllocCategory(name));
    EXPECT_EQ(name, "转账凭证");
    EXPECT_EQ(Year("SELECT COUNT(*) FROM GzFtKm WHERE lAccountId = -1"), "1") << "the model row stays";

    // The new ratio takes the place of the sheet's stored one before the sum is formed. For sheet
    // 3, 14 + 2 + 84 = 100 is refused and 14 + 2 + 83.9 = 99.9 is taken; were the old 1.5 counted
    // as well, the second would be over 100 too.
    const double stored[] = {0, 14.0, 2.0, 1.5};
    EXPECT_EQ(GzCheckAllocRatio(3, 84, stored), "各计提比例之和已经超过100%!\n请重新输入确认！");
    EXPECT_EQ(GzCheckAllocRatio(3, 83.9, stored), "");
    EXPECT_EQ(GzCheckAllocRatio(1, -1, stored), "计提基数不能为负数！");
}

TEST_P(PayrollAlloc, WageTotalComposition)
{
    CString error;
    // The row ids carry the composition's number: added items of composition 1 count from 100,
    // subtracted ones from 150, and those of composition 2 start at 200. The order of the ids is
    // the order of the items in the list.
    ASSERT_TRUE(GzSaveWageTotal(1, kMonth, {{10, 15}, {12}}, error));
    EXPECT_EQ(set.YearRows("SELECT lId, iPlusMinus, lGZItemId FROM GzFtSum WHERE lAccountId = 1 AND iGZSumGrd = 1 AND "
                           "iMonth = 4 ORDER BY lId"),
              (std::vector<std::vector<std::string>>{{"100", "1", "10"}, {"101", "1", "15"}, {"150", "-1", "12"}}));
    GzWageTotalItems items;
    // Forty-nine entries are the most one list takes, with ids 200 to 248; the same item may stand
    // in it more than once. The fiftieth is refused before anything is changed, so the 49 rows
    // saved earlier are still counted afterwards.
    items.added.assign(49, 10);
    ASSERT_TRUE(GzSaveWageTotal(2, kMonth, items, error));
    EXPECT_EQ(Year("SELECT MAX(lId) FROM GzFtSum WHERE lAccountId = 1 AND iGZSumGrd = 2 AND iMonth = 4"), "248");
    items.added.push_back(10);
    EXPECT_FALSE(GzSaveWageTotal(2, kMonth, items, error));
    EXPECT_EQ(error, "您的工资系统的版本太低，请立即升级！当前操作不能完成！");
    EXPECT_EQ(Year("SELECT COUNT(*) FROM GzFtSum WHERE lAccountId = 1 AND iGZSumGrd = 2 AND iMonth = 4"), "49");
    EXPECT_TRUE(GzIsBaseDefined(kMonth));
    // A composition that only subtracts is saved without complaint, but the month then no longer
    // counts as defined. May, for which this case saves nothing, does count as defined, so it is
    // an incomplete composition that fails the test and not a missing one.
    ASSERT_TRUE(GzSaveWageTotal(4, kMonth, {{}, {12}}, error));
    EXPECT_FALSE(GzIsBaseDefined(kMonth)) << "base 4 without an added item";
    EXPECT_TRUE(GzIsBaseDefined(5));
}

// The composition's lists through the item choice: mode 1 refuses an empty
// choice, mode 2 takes one; a month before the current one is only shown.
TEST_P(PayrollAlloc, WageTotalDialogWithTheItemChoice)
{
    InstallGzItemReader();
    using namespace mx::ui::test;
    mx::CMessageBoxResponder boxes([](const CString&) {});
    for (int i = 0; i < 4; ++i)
        boxes.Push(IDOK);
    std::string captions;
    // Counts how often the item choice has opened. The same script serves both lists, and the wage
    // total dialog opens the added items first, so the first run is mode 1 and the second mode 2.
    int choice = 0;
    auto pick = [](CWnd* p, const char* name) {
        // The item is found by its exact text over the whole list and then selected in addition to
        // what is already selected, so two calls before one click on Add move both items. A
        // missing text gives a negative index, which ends the helper with the name in the message.
        const HWND avail = ::GetDlgItem(p->m_hWnd, IDC_GZ_ITEMS_AVAILABLE);
        const LRESULT at = ::SendMessage(avail, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
        ASSERT_GE(at, 0) << name;
        ::SendMessage(avail, LB_SETSEL, TRUE, at);
    };
    SetDialogScript(IDD_GZ_ITEMSELECT, [&](CWnd* p) {
        char caption[64] = {};
        ::GetWindowText(p->m_hWnd, caption, sizeof caption);
        captions += std::string(caption) + ";";
        if (++choice == 1) {
            // Emptying the list and pressing OK brings up the refusal and leaves the dialog open,
            // so the same run can go on to pick two items and press OK again.
            Click(::GetDlgItem(p->m_hWnd, IDC_GZ_ITEM_REMOVEALL));
            Click(::GetDlgItem(p->m_hWnd, IDOK));  // refused: nothing added
            pick(p, "应发合计");
            pick(p, "奖金");
        } else {
            pick(p, "实发合计");
        }
        Click(::GetDlgItem(p->m_hWnd, IDC_GZ_ITEM_ADD));
        Click(::GetDlgItem(p->m_hWnd, IDOK));
    });
    bool enabled = false;
    SetDialogScript(IDD_GZ_WAGETOTAL, [&](CWnd* d) {
        // Whether the button can be used is recorded for the check after the dialog has closed.
        // Its two list buttons are clicked only then, so the second opening, with the month
        // closed, just presses OK and must leave the saved rows as they are.
        enabled = ::IsWindowEnabled(::GetDlgItem(d->m_hWnd, IDC_GZ_ALLOC_TOTAL)) != FALSE;
        if (enabled) {
            Click(::GetDlgItem(d->m_hWnd, IDC_GZ_ALLOC_TOTAL));
            Click(::GetDlgItem(d->m_hWnd, IDC_GZ_WAGETOTAL_SUB));
        }
        Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    {
        CGzWageTotalDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    EXPECT_TRUE(enabled);
    EXPECT_EQ(captions, "选择相加项;选择相减项;");
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_STREQ(boxes.Boxes()[0].text, "相加项不能为空！");
    // The chosen items in the order the choice lists them (奖金 is shown first).
    const std::vector<std::vector<std::string>> saved = {{"100", "1", "15"}, {"101", "1", "10"}, {"150", "-1", "12"}};
    const std::string rows = "SELECT lId, iPlusMinus, lGZItemId FROM GzFtSum WHERE lAccountId = 1 AND iGZSumGrd = 1 AND "
                             "iMonth = 4 ORDER BY lId";
    EXPECT_EQ(set.YearRows(rows), saved);

    // Moving the wage set on to May turns April into a past month; the dialog is opened again to
    // show that it still comes up and returns IDOK but stores nothing.
    ASSERT_TRUE(Exec("UPDATE GzAccount SET dOperateTime = '2003-05-01 00:00:00' WHERE lId = 1"));
    FreeCurrentWageSet();
    {
        CGzWageTotalDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    EXPECT_FALSE(enabled) << "April is closed";
    EXPECT_EQ(set.YearRows(rows), saved);
}

// The chosen departments: stored only when they differ, order included, in
// one transaction, so a failure keeps the choice before.
TEST_P(PayrollAlloc, DepartmentChoiceInOneTransaction)
{
    bool changed = false;
    // The second call with the same list succeeds and reports no change, which separates \"nothing
    // to store\" from a failure. In the loop below the list also brings 3 before 2, and the order
    // read back has to be the new one.
    ASSERT_TRUE(GzSaveAllocDepts({2, 3}, changed));
    EXPECT_TRUE(changed);
    ASSERT_TRUE(GzSaveAllocDepts({2, 3}, changed));
    EXPECT_FALSE(changed);
    std::vector<LONG> stored;
    for (int k = 1;; ++k) {
        CMqCwTrans::FailStatement(k);
        const BOOL ok = GzSaveAllocDepts({3, 2, 4}, changed);
        CMqCwTrans::FailStatement(0);
        // Both values are asked for, because a call can return true without having stored
        // anything, as the second call above does. Only a success that also reports a change ends
        // the loop.
        if (ok && changed)
            break;
        ASSERT_LT(k, 20);
        ASSERT_TRUE(GzReadAllocDepts(stored));
        EXPECT_EQ(stored, (std::vector<LONG>{2, 3})) << "failed at statement " << k;
    }
    ASSERT_TRUE(GzReadAllocDepts(stored));
    EXPECT_EQ(stored, (std::vector<LONG>{3, 2, 4}));
}

TEST_P(PayrollAlloc, VouchersNumberedAfterPostedAndUnpostedOnes)
{
    std::string e;
    // Two of these vouchers count for the numbering: 转 in April, one posted and one not, with the
    // numbers 1 and 2. The 记 voucher and the March one are there to be ignored. The allocation
    // must start at 3; counting by table, category or period wrongly would give another number.
    ASSERT_NE(set.Set().AddVoucher("2003-04-03 转 1001 借 10 / 4001 贷 10 posted", e), 0) << e;
    ASSERT_NE(set.Set().AddVoucher("2003-04-04 转 1001 借 20 / 4001 贷 20", e), 0) << e;
    ASSERT_NE(set.Set().AddVoucher("2003-04-05 记 1001 借 30 / 4001 贷 30", e), 0) << e;
    ASSERT_NE(set.Set().AddVoucher("2003-03-05 转 1001 借 30 / 4001 贷 30 posted", e), 0) << e;
    // Posted and unposted vouchers have separate counters in ABIdTable but draw their ids from one
    // series, so the greater of the two is the last id in use. The next voucher has to get that
    // value plus one.
    const LONG mainBefore = std::atol(Year("SELECT MAX(lLastId) FROM ABIdTable WHERE sTable IN ('RegMain', 'UnRegMain')").c_str());
    const LONG lineBefore = std::atol(Year("SELECT MAX(lLastId) FROM ABIdTable WHERE sTable IN ('RegSub', 'UnRegSub')").c_str());

    std::vector<GzAllocRow> sheets[kGzAllocSheets];
    LoadAll(Depts({"生产部", "办公室"}), sheets);
    Accounts(sheets);
    const DATE date = COleDateTime(2003, 4, 28, 0, 0, 0).m_dt;
    // A failure at any statement leaves the voucher tables and counters as
    // they were.
    const std::string before = Year("SELECT COUNT(*) FROM UnregMain") + "/" + Year("SELECT COUNT(*) FROM UnregSub") +
                               "/" + Year("SELECT SUM(lLastId) FROM ABIdTable");
    GzVoucherRun run;
    // Works like the rebuild loop above, with more room because four vouchers need more
    // statements. The sum of all counters belongs to the comparison, since a counter moved without
    // its rows would leave a gap. As the failed rounds use up no id, the run that succeeds still
    // starts at the first free one.
    for (int k = 1;; ++k) {
        CMqCwTrans::FailStatement(k);
        run = GzMakeAllocVouchers(sheets, "转", date, 1);
        CMqCwTrans::FailStatement(0);
        if (run.result == EGzVoucherResult::Stored)
            break;
        ASSERT_LT(k, 60);
        EXPECT_EQ(Year("SELECT COUNT(*) FROM UnregMain") + "/" + Year("SELECT COUNT(*) FROM UnregSub") + "/" +
                      Year("SELECT SUM(lLastId) FROM ABIdTable"),
                  before)
            << "failed at statement " << k;
    }
    ASSERT_EQ(run.tieIds.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const std::string tie = std::to_string(run.tieIds[static_cast<size_t>(k)]);
        SCOPED_TRACE(tie);
        // One voucher per sheet, in sheet order, with consecutive ids. lId and lTieId of a voucher
        // are the same value, and its number grows along with them: 3, 4, 5, 6.
        EXPECT_EQ(run.tieIds[static_cast<size_t>(k)], mainBefore + 1 + k);
        EXPECT_EQ(set.YearRows("SELECT lId, lRegId, byPeroid, sSign, lUBill, byFlag FROM UnregMain WHERE lTieId = " + tie),
                  (std::vector<std::vector<std::string>>{
                      {tie, std::to_string(3 + k), "4", "转", "1", "0"}}))
            << "numbers of 转 in April after the posted and the unposted one";
        EXPECT_EQ(Year("SELECT COALESCE(sFlag, '') FROM UnregMain WHERE lTieId = " + tie), "");
        // Two rows in the sheet make four lines, a debit and a credit for each.
        EXPECT_EQ(Year("SELECT COUNT(*) FROM UnregSub WHERE lTieId = " + tie), "4");
        // MoneyCell gives ten-thousandths of a yuan while the sheets count in cents, hence the
        // factor 100 on the amounts: 13580.23 is 1358023 cents in the row and 135802300 in the
        // voucher line.
        const long long debit = set.Set().MoneyCell("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 1 AND lTieId = " + tie);
        const long long credit = set.Set().MoneyCell("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 0 AND lTieId = " + tie);
        EXPECT_EQ(debit, credit) << "balanced";
        long long expected = 0;
        for (const GzAllocRow& r : sheets[k])
            expected += r.amount * 100;
        EXPECT_EQ(debit, expected) << "the sheet's amounts with their cents";
    }
    EXPECT_EQ(set.Set().MoneyCell("SELECT mMoney FROM UnregSub WHERE nRow = 1 AND lTieId = " + std::to_string(run.tieIds[0])),
              135802300);
    EXPECT_EQ(Year("SELECT MIN(lId) FROM UnregSub WHERE lTieId = " + std::to_string(run.tieIds[0])),
              std::to_string(lineBefore + 1));
    // A single distinct value per pair means that the posted and the unposted counter stand at the
    // same id, so whichever of the two tables takes the next entry cannot reuse one.
    for (const char* pair : {"'RegMain', 'UnRegMain'", "'RegSub', 'UnRegSub'"})
        EXPECT_EQ(Year(std::string("SELECT COUNT(DISTINCT lLastId) FROM ABIdTable WHERE sTable IN (") + pair + ")"), "1")
            << "both counters of a pair moved";
    EXPECT_EQ(Year("SELECT MAX(lLastId) FROM ABIdTable WHERE sTable = 'UnRegMain'"), std::to_string(mainBefore + 4));
    // Sixteen lines are four vouchers with four lines each, and the line ids follow on from the
    // last one used, as the voucher ids do.
    EXPECT_EQ(Year("SELECT MAX(lLastId) FROM ABIdTable WHERE sTable = 'UnRegSub'"), std::to_string(lineBefore + 16));
    bool made = false;
    ASSERT_TRUE(GzAllocVouchersMade(4, made));
    EXPECT_TRUE(made);
    ASSERT_TRUE(GzAllocVouchersMade(5, made));
    EXPECT_FALSE(made);
}

// Answers the retry question of a refused lock with 0, which gives up at once, so the case needs
// no wait and no user. It is handed over as a void pointer, so the compiler does not check that
// its signature is the one the database layer calls.
int GiveUpLock(CSQLDB*, const char*, int) { return 0; }

// The allocation's vouchers and a ledger workstation's voucher save exclude
// each other: while the ledger holds the voucher tables of the year database
// (under its lock names, "<database>_<table>$@"), a write whose lock the
// user gives up on writes nothing; once they are free it goes through.
TEST_P(PayrollAlloc, VouchersWaitForALedgerWorkstationsVoucherSave)
{
    std::vector<GzAllocRow> sheets[kGzAllocSheets];
    const DATE date = COleDateTime(2003, 4, 28, 0, 0, 0).m_dt;
    LoadAll(Depts({"全体部门"}), sheets);
    Accounts(sheets);
    const std::string year = set.Set().YearName();
    // A second connection of its own stands for the other workstation; locks taken over the
    // allocation's connection would not show that the two exclude each other.
    CSQLDB ledger;
    ASSERT_EQ(0, ledger.Open(year.c_str(), "", "", "")) << ledger.GetErrorInfo();
    const std::string held = year + "_UnregMain$@ " + year + "_UnregSub$@";
    ASSERT_NE(0, ledger.Lock(held.c_str(), 2, 0));
    CSQLDB* mine = g_pGzDB->GetCurrentDB(g_lpszDataDBId);
    ASSERT_NE(nullptr, mine);
    mine->SetRetryLockFunc(reinterpret_cast<void*>(&GiveUpLock));
    GzVoucherRun run = GzMakeAllocVouchers(sheets, "转", date, 1);
    // Released before the checks, so that the second run finds the tables free. That run uses the
    // same sheets, which shows that the refused one left them fit for use.
    ledger.UnLock(held.c_str(), 2);
    EXPECT_EQ(run.result, EGzVoucherResult::LockRefused);
    EXPECT_EQ(Year("SELECT COUNT(*) FROM UnregMain"), "0");
    run = GzMakeAllocVouchers(sheets, "转", date, 1);
    EXPECT_EQ(run.result, EGzVoucherResult::Stored) << run.sMessage.GetString();
}

// The ledger workstation of the next case: its connection, the lock names it
// holds while it saves its voucher, and the voucher it saves once the
// allocation asks to wait.
struct CLedgerWriter
{
    // The pointers refer to objects of the test case and are not owned here. waits counts the
    // retry questions, and tie and error carry the result of the ledger's save back to the case.
    CSQLDB* conn = nullptr;
    CMqCwLocks* locks = nullptr;
    basetest::CAccountSet* set = nullptr;
    int waits = 0;
    LONG tie = 0;
    std::string error;
};
// The retry function gets no argument of the case's own, so it finds the writer through this
// pointer. It has to be set before the allocation asks for its locks and is cleared after the run,
// before the writer goes out of scope.
CLedgerWriter* g_pLedger = nullptr;

// The allocation's retry question while the ledger holds the voucher
// writers' locks: the ledger saves its voucher and lets go, then retry.
int LedgerSavesThenRetry(CSQLDB*, const char*, int)
{
    CLedgerWriter& w = *g_pLedger;
    // Only the first question saves and releases; the voucher is saved while the locks are still
    // held, as a real save would do it, so the allocation cannot read numbers before it is
    // complete.
    if (w.waits++ == 0) {
        w.tie = w.set->AddVoucher("2003-04-06 转 1001 借 40 / 4001 贷 40", w.error);
        w.locks->Release();
    }
    // Nonzero means try again. The first four questions are answered so and the fifth gives up, so
    // a lock that is never freed ends in LockRefused and not in an endless wait.
    return w.waits < 5;
}

// The allocation's vouchers take the voucher writers' lock set as the ledger's
// voucher save does: a chart change holding the chart shuts them out, and a
// ledger save under way makes them wait; the two never share a number or an
// id, and the counters end at the greatest ids.
TEST_P(PayrollAlloc, VouchersAndALedgerVoucherSaveTakeTurns)
{
    std::vector<GzAllocRow> sheets[kGzAllocSheets];
    const DATE date = COleDateTime(2003, 4, 28, 0, 0, 0).m_dt;
    LoadAll(Depts({"全体部门"}), sheets);
    Accounts(sheets);
    const std::string year = set.Set().YearName();
    CSQLDB ledger;
    ASSERT_EQ(0, ledger.Open(year.c_str(), "", "", "")) << ledger.GetErrorInfo();
    CSQLDB* mine = g_pGzDB->GetCurrentDB(g_lpszDataDBId);
    ASSERT_NE(nullptr, mine);
    {
        // A chart change on the ledger's workstation holds Code.
        const std::string chart = MqCwLockNames(year, "Code");
        ASSERT_NE(0, ledger.Lock(chart.c_str(), CMqCwLocks::kExclusive, 0));
        mine->SetRetryLockFunc(reinterpret_cast<void*>(&GiveUpLock));
        const GzVoucherRun run = GzMakeAllocVouchers(sheets, "转", date, 1);
        ledger.UnLock(chart.c_str(), CMqCwLocks::kExclusive);
        EXPECT_EQ(run.result, EGzVoucherResult::LockRefused) << "the chart is held";
        EXPECT_EQ(Year("SELECT COUNT(*) FROM UnregMain"), "0");
    }
    std::vector<CMqCwLocks::Entry> names;
    // The tables and their lock modes come from the list for voucher writers and only get the
    // database name in front, so the case follows the list when it changes.
    for (const CMqCwLocks::Entry& e : MqCwVoucherWriterLocks())
        names.emplace_back(MqCwLockNames(year, e.first.c_str()), e.second);
    CMqCwLocks held(&ledger, names, 0);
    ASSERT_TRUE(held.Held());
    CLedgerWriter writer;
    writer.conn = &ledger;
    writer.locks = &held;
    writer.set = &set.Set();
    g_pLedger = &writer;
    mine->SetRetryLockFunc(reinterpret_cast<void*>(&LedgerSavesThenRetry));
    const GzVoucherRun run = GzMakeAllocVouchers(sheets, "转", date, 1);
    g_pLedger = nullptr;
    ASSERT_EQ(run.result, EGzVoucherResult::Stored) << run.sMessage.GetString();
    // Without this check the case could pass although the locks never met, for the vouchers might
    // then be in order by mere sequence.
    EXPECT_GE(writer.waits, 1) << "the allocation waited for the ledger's save";
    ASSERT_NE(writer.tie, 0) << writer.error;
    EXPECT_EQ(Year("SELECT lRegId FROM UnregMain WHERE lTieId = " + std::to_string(writer.tie)), "1");
    ASSERT_EQ(run.tieIds.size(), 4u);
    for (size_t k = 0; k < run.tieIds.size(); ++k) {
        // The ledger's voucher was saved during the wait, so the allocation must work out ids and
        // numbers after it has the locks. Values read before the wait would collide with the
        // ledger's id and its number 1; the vouchers get 2 to 5.
        EXPECT_EQ(run.tieIds[k], writer.tie + 1 + static_cast<LONG>(k));
        EXPECT_EQ(Year("SELECT lRegId FROM UnregMain WHERE lTieId = " + std::to_string(run.tieIds[k])),
                  std::to_string(2 + k))
            << "numbered after the ledger's voucher";
    }
    EXPECT_EQ(Year("SELECT COUNT(*) - COUNT(DISTINCT lId) FROM UnregSub"), "0");
    EXPECT_EQ(Year("SELECT COUNT(*) FROM UnregMain m WHERE byPeroid = 4 AND sSign = '转' AND EXISTS "
                   "(SELECT 1 FROM UnregMain o WHERE o.byPeroid = 4 AND o.sSign = '转' AND o.lRegId = m.lRegId "
                   "AND o.lId <> m.lId)"),
              "0")
        << "no number twice";
    EXPECT_EQ(Year("SELECT MAX(lLastId) FROM ABIdTable WHERE sTable = 'UnRegMain'"),
              Year("SELECT MAX(lId) FROM UnregMain"));
    EXPECT_EQ(Year("SELECT MAX(lLastId) FROM ABIdTable WHERE sTable = 'UnRegSub'"),
              Year("SELECT MAX(lId) FROM UnregSub"));
}

TEST_P(PayrollAlloc, VoucherRefusals)
{
    std::vector<GzAllocRow> sheets[kGzAllocSheets];
    const DATE date = COleDateTime(2003, 4, 28, 0, 0, 0).m_dt;
    // The refusals are met one after another: each step mends what the last one refused, so that
    // the next check is reached. The order is rows, accounts, category, amounts, and last the
    // accounts' existence in the ledger.
    GzVoucherRun run = GzMakeAllocVouchers(sheets, "转", date, 1);
    EXPECT_EQ(run.result, EGzVoucherResult::NoRows);
    EXPECT_EQ(run.sMessage, "没有可生成凭证的分摊数据！");
    LoadAll(Depts({"全体部门"}), sheets);
    std::vector<GzAllocRow> education;
    // Swapping takes the education rows out and puts them back later without copying. Missing rows
    // in one fee sheet are enough to refuse the whole run.
    education.swap(sheets[3]);
    EXPECT_EQ(GzMakeAllocVouchers(sheets, "转", date, 1).result, EGzVoucherResult::NoRows) << "a fee sheet without rows";
    education.swap(sheets[3]);
    EXPECT_EQ(GzMakeAllocVouchers(sheets, "转", date, 1).result, EGzVoucherResult::Incomplete);
    Accounts(sheets);
    EXPECT_EQ(GzMakeAllocVouchers(sheets, "", date, 1).result, EGzVoucherResult::NoCategory);
    sheets[2][0].amount = 0;
    run = GzMakeAllocVouchers(sheets, "转", date, 1);
    EXPECT_EQ(run.result, EGzVoucherResult::NotPositive);
    EXPECT_EQ(run.sMessage, "工会经费计提数据是0，不能生成凭证！");
    // Sixty cents is less than one yuan and would be 0 if the amount were cut to whole yuan. Here
    // it must pass the check for a positive amount, and it arrives in the voucher line as 60 x 100
    // = 6000.
    sheets[2][0].amount = 60;  // 0.60 is an amount now
    // The text has the right form but its code is not in the chart, so it is refused only when the
    // account is looked up. The union sheet is the third, index 2, and the education sheet the
    // fourth, index 3; no voucher of the other sheets may remain either.
    sheets[3][1].sCredit = "没有的科目(9999)";
    run = GzMakeAllocVouchers(sheets, "转", date, 1);
    EXPECT_EQ(run.result, EGzVoucherResult::UnknownAccount);
    EXPECT_EQ(Year("SELECT COUNT(*) FROM UnregMain"), "0");
    sheets[3][1].sCredit = "职工教育经费(221104)";
    run = GzMakeAllocVouchers(sheets, "转", date, 1);
    ASSERT_EQ(run.result, EGzVoucherResult::Stored);
    EXPECT_EQ(set.Set().MoneyCell("SELECT mMoney FROM UnregSub WHERE nRow = 1 AND lTieId = " +
                                  std::to_string(run.tieIds[2])),
              6000);
}

// Expenses by department: a debit picked on one department's row stays on
// that row (the same person type elsewhere keeps its own), the credit is
// the sheet's; the wages are allocated alone when the fee sheets carry no
// account, while a fee sheet begun must be complete.
TEST_P(PayrollAlloc, WagesAloneByDepartment)
{
    ASSERT_TRUE(set.Set().AddAccount("5201", "劳务成本", "成本", true));
    std::vector<GzAllocRow> sheets[kGzAllocSheets];
    LoadAll(Depts({"一车间", "二车间", "办公室"}), sheets);
    ASSERT_EQ(sheets[0].size(), 3u);  // 一车间, 二车间 无类别; 办公室 管理人员 (its 无类别 stopped)
    // The picks stand in the order of the loaded rows, as they are compared by index later. The
    // two workshops share the type but not the debit, so a debit stored by type alone would show
    // up at once.
    const struct
    {
        const char *dept, *type, *debit;
    } picks[] = {{"一车间", "无类别", "制造费用(5101)"}, {"二车间", "无类别", "劳务成本(5201)"}, {"办公室", "管理人员", "劳务成本(5201)"}};
    ASSERT_TRUE(GzStoreAllocAccount(0, picks[0].dept, picks[0].type, true, picks[0].debit));
    CString error;
    ASSERT_TRUE(GzLoadAllocSheet(0, kMonth, Depts({"一车间", "二车间", "办公室"}), false, sheets[0], error));
    EXPECT_EQ(sheets[0][0].sDebit, "制造费用(5101)");
    EXPECT_EQ(sheets[0][1].sDebit, "") << "二车间's row of the same type keeps its own debit";
    EXPECT_EQ(sheets[0][2].sDebit, "");
    for (const auto& p : picks)
        ASSERT_TRUE(GzStoreAllocAccount(0, p.dept, p.type, true, p.debit));
    // For the credit, department and type stay empty because one account serves the whole sheet;
    // the reload finds it on all three rows.
    ASSERT_TRUE(GzStoreAllocAccount(0, "", "", false, "工资(221101)"));
    ASSERT_TRUE(GzLoadAllocSheet(0, kMonth, Depts({"一车间", "二车间", "办公室"}), false, sheets[0], error));
    for (size_t i = 0; i < sheets[0].size(); ++i) {
        EXPECT_EQ(sheets[0][i].sDebit, picks[i].debit) << i;
        EXPECT_EQ(sheets[0][i].sCredit, "工资(221101)") << "the credit for every row";
    }
    const DATE date = COleDateTime(2003, 4, 28, 0, 0, 0).m_dt;
    // One debit on one row, with no credit, is enough for the union sheet to count as begun.
    // Emptied again, the sheet is passed over, and only the wages voucher is made.
    sheets[2][1].sDebit = "制造费用(5101)";
    EXPECT_EQ(GzMakeAllocVouchers(sheets, "转", date, 1).result, EGzVoucherResult::Incomplete) << "a fee sheet begun";
    sheets[2][1].sDebit = "";
    const GzVoucherRun run = GzMakeAllocVouchers(sheets, "转", date, 1);
    ASSERT_EQ(run.result, EGzVoucherResult::Stored) << run.sMessage.GetString();
    ASSERT_EQ(run.tieIds.size(), 1u);
    // Lists the sheets that got a voucher by their index, in step with tieIds. The message is
    // built from it: one name alone, or several joined by 、 with 和 before the last.
    EXPECT_EQ(run.sheets, std::vector<int>{0});
    EXPECT_EQ(GzAllocVouchersMessage(run.sheets),
              "“应发工资”转账凭证生成完毕。\n\n您可以到总帐凭证模块中查看生成的凭证。");
    EXPECT_EQ(GzAllocVouchersMessage({0, 1, 2, 3}),
              "“应发工资”、“应付福利费计提”、“工会经费计提”和“教育经费计提”转账凭证生成完毕。\n\n"
              "您可以到总帐凭证模块中查看生成的凭证。");
    EXPECT_EQ(Year("SELECT COUNT(*) FROM UnregMain"), "1");
    // The debits by account against the wage data's own sums by department.
    const std::string tie = std::to_string(run.tieIds[0]);
    auto debit = [&](const char* code) {
        return set.Set().MoneyCell("SELECT SUM(s.mMoney) FROM UnregSub s JOIN Code c ON c.lId = s.lCodeId WHERE "
                                   "s.bDirect = 1 AND s.lTieId = " +
                                   tie + " AND c.sCode = '" + code + "'");
    };
    // Rounds to cents first and then goes to ten-thousandths, the unit of MoneyCell. Account 5101
    // gets 1234.56 from the first workshop, 5201 gets 12345.67 + 1000.29 = 13345.96 from the
    // second and the office, and the credit is 14580.52.
    auto cents = [&](const std::string& sql) { return std::llround(std::atof(Year(sql).c_str()) * 100.0) * 100; };
    const std::string month = "FROM GzData1 WHERE lAccountId = 1 AND iMonth = 4 AND bStop = 0 AND lDeptId ";
    EXPECT_EQ(debit("5101"), cents("SELECT SUM(F_10) " + month + "= 2"));
    EXPECT_EQ(debit("5201"), cents("SELECT SUM(F_10) " + month + "IN (3, 4)"));
    EXPECT_EQ(set.Set().MoneyCell("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 0 AND lTieId = " + tie),
              debit("5101") + debit("5201"));
}

// The vouchers as the ledger's voucher window takes them: found by their
// number, changed and saved by the voucher module as its own.
TEST_P(PayrollAlloc, VouchersAreTheLedgersOwn)
{
    std::vector<GzAllocRow> sheets[kGzAllocSheets];
    LoadAll(Depts({"全体部门"}), sheets);
    Accounts(sheets);
    const GzVoucherRun run =
        GzMakeAllocVouchers(sheets, "转", COleDateTime(2003, 4, 28, 0, 0, 0).m_dt, logintest::kSupervisor);
    ASSERT_EQ(run.result, EGzVoucherResult::Stored);
    std::string error;
    basetest::CLogIn how;
    how.month = 4;
    ASSERT_TRUE(set.Set().LogIn(how, error)) << error;
    {
        CMakeCertific m(nullptr, nullptr);
        m.CMakeCertificDatabase(g_pDB, g_lpszMqZwDBName);
        // Looks for number 2 of 转 in period 4. No other vouchers were entered, so the four sheets
        // have the numbers 1 to 4 and this is the welfare voucher, tieIds[1].
        CCertificInfo* v = m.DisplayAppointCertific(4, 2, "转");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->m_mainInfo.lTieId, run.tieIds[1]);
        ASSERT_EQ(m.GetCurrentLines(), 4);
        // Both lines of the first row raised by 0.01.
        for (int r = 0; r < 2; ++r)
            v->GetAt(0)->GetAt(r)->m_subInfo.mMoney.int64 += 100;
        EXPECT_EQ(m.IsCurCertificNeedSave(), 1);
        EXPECT_EQ(m.RemoveInvalidLine(), 1) << "accounts and keys as the ledger checks them";
        EXPECT_EQ(m.SaveCurrentCertific(), 1);
    }
    set.Set().LogOut();
    // Read from the table again after the voucher module has gone and the user is logged out, so
    // it shows what was stored: the sheet's amount plus one cent, in ten-thousandths.
    EXPECT_EQ(set.Set().MoneyCell("SELECT mMoney FROM UnregSub WHERE nRow = 2 AND lTieId = " +
                                  std::to_string(run.tieIds[1])),
              (sheets[1][0].amount + 1) * 100);
}

// The allocation from the main window: the department choice, the sheets,
// the accounts through the base module's picker, a ratio, the category,
// the vouchers and the second run's question.
class PayrollAllocWindow : public PayrollAlloc
{
};

TEST_P(PayrollAllocWindow, FromTheMainWindow)
{
    std::string e;
    const LONG own = set.Set().AddVoucher("2003-04-03 转 1001 借 10 / 4001 贷 10", e);
    ASSERT_NE(own, 0) << e;
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-04-10");
    // The scripts below are only registered here and run inside Run, when the allocation command
    // opens the dialogs: first the department choice, then the sheets, whose steps bring up the
    // picker, the ratio prompt and the category box. What they see goes into these variables, to
    // be checked after the program has ended.
    std::vector<std::string> shown;
    std::vector<GzAllocRow> rows[kGzAllocSheets];
    int prompts = 0;
    std::string ratioShown;
    std::string wrongBox;
    LONG vouchersAfterFirst = -1;
    mx::ui::test::SetDialogScript(IDD_GZ_ACCRUALRATIO, [&](CWnd* d) {
        ++prompts;
        char shownRatio[32] = {};
        ::GetWindowText(::GetDlgItem(d->m_hWnd, IDC_GZ_RATIO_EDIT), shownRatio, sizeof shownRatio);
        ratioShown += std::string(shownRatio) + ";";
        // The first entry makes 14 + 2 + 84 = 100 and is refused, so the prompt comes up once
        // more; the second makes 99.9. The text is read before typing, which shows that the
        // refused 84 was not kept.
        mx::ui::test::TypeText(::GetDlgItem(d->m_hWnd, IDC_GZ_RATIO_EDIT), prompts == 1 ? "84" : "83.9");
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_ALLOCSETUP, [&](CWnd* d) {
        auto* combo = reinterpret_cast<CComboBox*>(CWnd::FromHandle(::GetDlgItem(d->m_hWnd, IDC_GZ_ALLOCSETUP_SIGNS)));
        combo->SelectString(-1, "转账凭证");
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    // Stands in for the user's choice in the account picker: it fills in the code and the name and
    // closes with OK, so what is tested is how the sheet puts the two together as name(code).
    mx::ui::test::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* p) {
        auto* pick = dynamic_cast<CObjectReferenceDlg*>(p);
        ASSERT_NE(pick, nullptr);
        pick->m_strCode = "5101";
        pick->m_strCodeName = "制造费用";
        pick->EndDialog(IDOK);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_ALLOCATION, [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto* dlg = static_cast<CGzAllocationDlg*>(w);
        CMxGrid& g = dlg->m_pages[1]->m_grid;
        // The seven cells of the welfare sheet's second row are read before any account is set, so
        // the last two, debit and credit, must be empty.
        for (LONG c = 0; c < 7; ++c)
            shown.push_back(g.GetCellText(1, c).GetString());
        dlg->ShowPage(1);
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("AllocationSheet.png").c_str()));
        const HWND bar = ::GetDlgItem(w->m_hWnd, IDC_GZ_REPORT_TOOLBAR);
        EXPECT_EQ(::SendMessage(bar, TB_BUTTONCOUNT, 0, 0), 8);
        // The picker on a debit and on a credit cell.
        CGzAllocSheetPage* wage = dlg->m_pages[0];
        // The debit goes to row 0 alone. On the wages sheet it is column 3, as that sheet has no
        // columns for ratio and fee as the welfare sheet does.
        wage->PickAccount(0, wage->DebitColumn());
        EXPECT_EQ(std::string(wage->m_grid.GetCellText(0, 3).GetString()), "制造费用(5101)");
        EXPECT_EQ(std::string(wage->m_grid.GetCellText(1, 3).GetString()), "") << "another type";
        for (int s = 0; s < kGzAllocSheets; ++s) {
            CGzAllocSheetPage* page = dlg->m_pages[s];
            for (int r = 0; r < static_cast<int>(page->m_rows.size()); ++r)
                page->SetAccount(r, true, "制造费用(5101)");
            const char* const* credit[] = {kWages, kWelfare, kUnion, kEdu};
            // The credit is set on the first row only, as it holds for the whole sheet, while the
            // debit is set on every row.
            page->SetAccount(0, false, CString(credit[s][1]) + "(" + credit[s][0] + ")");
        }
        dlg->SendMessage(WM_COMMAND, ID_GZ_ALLOC_EDU, 0);
        // 凭证设置 and 制单 as the clerk finds them, on the tool bar (the
        // dialog's menu bar is not drawn).
        const auto click = [&](UINT id) {
            // The command's button is found by its id, and a real mouse click goes to the middle
            // of its rectangle, so a missing button fails here. Sending the command directly would
            // work without any button.
            const int index = static_cast<int>(::SendMessage(bar, TB_COMMANDTOINDEX, id, 0));
            ASSERT_GE(index, 0) << id;
            RECT rc{};
            ASSERT_TRUE(::SendMessage(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc)));
            mx::ui::test::MouseClick(bar, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
            mx::ui::PumpMessages();
        };
        click(ID_GZ_ALLOC_SETUP);
        click(ID_GZ_ALLOC_VOUCHERS);
        // Taken between the two runs: the voucher entered at the start plus four new ones make
        // five. The same count after the program has ended shows that declining the question wrote
        // nothing.
        vouchersAfterFirst = std::atol(Year("SELECT COUNT(*) FROM UnregMain").c_str());
        dlg->SendMessage(WM_COMMAND, ID_GZ_ALLOC_VOUCHERS, 0);  // the question, answered No
        // After the month end the login month is closed for vouchers.
        EXPECT_TRUE(Exec("UPDATE GzAccount SET dOperateTime = '2003-05-01 00:00:00' WHERE lId = 1"));
        FreeCurrentWageSet();
        dlg->SendMessage(WM_COMMAND, ID_GZ_ALLOC_VOUCHERS, 0);
        // The rows are copied while the dialog still exists, as its pages are not to be used after
        // it has closed.
        for (int s = 0; s < kGzAllocSheets; ++s)
            rows[s] = dlg->m_pages[s]->m_rows;
        dlg->EndDialog(IDCANCEL);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_ALLOCDEPT, [&](CWnd* d) {
        auto* dlg = static_cast<CGzAllocDeptDlg*>(d);
        const HTREEITEM root = dlg->m_tree.GetRootItem();
        EXPECT_TRUE(dlg->IsMarked(root)) << "全体部门 without a stored choice";
        // The marks are pictures the tree shows; a click on the chosen
        // 全体部门 keeps it chosen.
        EXPECT_NE(nullptr, mx::ui::LoadBitmapResource(MX_THIS_MODULE(), kGzDeptTreeBitmap));
        dlg->m_tree.SelectItem(root);
        EXPECT_TRUE(dlg->IsMarked(root)) << "the first click on 全体部门";
        {
            // The wage total button shows its whole caption.
            CWnd* button = d->GetDlgItem(IDC_GZ_ALLOC_TOTAL);
            CClientDC dc(button);
            CFont* old = dc.SelectObject(button->GetFont());
            CRect rc;
            button->GetClientRect(&rc);
            EXPECT_GE(rc.Width(), dc.GetTextExtent("工资总额及计提基数(T)").cx + 8);
            dc.SelectObject(old);
            mx::ui::test::RenderToPng(d->m_hWnd, OutPath("AllocationDepartments.png").c_str());
        }
        // 全体部门 and single departments exclude each other in both directions: marking a department
        // takes the mark off the root, and marking the root again clears the department. The case
        // leaves with the root marked, so the sheets show 全体部门.
        const HTREEITEM first = dlg->m_tree.GetChildItem(root);
        dlg->m_tree.SelectItem(first);
        EXPECT_TRUE(dlg->IsMarked(first));
        EXPECT_FALSE(dlg->IsMarked(root)) << "a department unmarks 全体部门";
        dlg->m_tree.SelectItem(root);
        EXPECT_TRUE(dlg->IsMarked(root));
        EXPECT_FALSE(dlg->IsMarked(first));
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
        dlg->EndDialog(IDOK);
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        ASSERT_TRUE(set.Set().Year().ExecuteSQL("UPDATE GzMonthStatus SET bSumBz = 1 WHERE lAccountId = 1") == 0);
        // Gives the category 转 the name that the setup script looks for in the combo box; this has
        // to happen before the command below opens the dialogs.
        ASSERT_TRUE(set.Set().Year().ExecuteSQL("UPDATE Sign SET sSignName = '转账凭证' WHERE sSign = '转'") == 0);
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdAllocation, 0);
    });
    EXPECT_TRUE(run.main);
    // The welfare sheet's second row: 管理人员 of 全体部门.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "管理人员", "1000.29", "14.000000", "140.04", "", ""}));
    EXPECT_EQ(prompts, 2) << "84 refused, 83.9 taken";
    EXPECT_EQ(ratioShown, "1.5;1.5;") << "each prompt shows the stored ratio";
    // Only the first four characters are compared, since a ratio kept as a float may come back
    // with more digits behind the 83.9.
    EXPECT_EQ(Year("SELECT fJyjfRate FROM GzFtKm WHERE lAccountId = 1").substr(0, 4), "83.9");
    ASSERT_EQ(rows[3].size(), 2u);
    EXPECT_EQ(rows[3][1].amount, GzFeeCents(100029, 83.9));
    EXPECT_EQ(vouchersAfterFirst, 5);
    EXPECT_EQ(Year("SELECT COUNT(*) FROM UnregMain"), "5") << "the second run was declined";
    EXPECT_EQ(Year("SELECT MIN(lRegId) FROM UnregMain WHERE byPeroid = 4 AND sSign = '转' AND lTieId <> " +
                   std::to_string(own)),
              "2");
    bool asked = false;
    for (const std::string& b : run.boxes)
        asked = asked || b == "本月工资分摊凭证已经生成，是否再次生成？";
    EXPECT_TRUE(asked);
    ASSERT_FALSE(run.boxes.empty());
    // The month was moved on while the dialog was open, so the refusal for a closed month is the
    // last box of the run. The question about a second generation came before it and is searched
    // for in the whole list.
    EXPECT_EQ(run.boxes.back(), "本月月末处理完毕，不能再制单生成转账凭证。");
}

// The category setting reads the ledger set's row of the settings database
// first: when that read fails it says so and offers no category at all.
TEST_P(PayrollAllocWindow, CategorySettingNeedsTheSettingsDatabase)
{
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-04-10");
    // One entry per opening of the dialog, holding the number of categories in its combo box. Two
    // entries also prove that the dialog opens even when the settings cannot be read.
    std::vector<int> offered;
    mx::ui::test::SetDialogScript(IDD_GZ_ALLOCSETUP, [&](CWnd* d) {
        offered.push_back(static_cast<int>(::SendMessage(::GetDlgItem(d->m_hWnd, IDC_GZ_ALLOCSETUP_SIGNS), CB_GETCOUNT, 0, 0)));
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    Run(run, [&](CGzMainDlg&) {
        ASSERT_TRUE(OpenWageSet(set));
        const CString before = g_pGzDB->GetCurrentDBName();
        {
            CGzAllocSetupDlg setup(nullptr);
            setup.DoModal();
        }
        // Renaming the table makes the read fail while the connection itself stays good. It is
        // renamed back before the program closes, so that whatever still reads the settings finds
        // it again.
        ASSERT_EQ(set.Set().Settings().Exec("ALTER TABLE zAccountM RENAME TO zAccountMGone"), 0);
        {
            CGzAllocSetupDlg setup(nullptr);
            setup.DoModal();
        }
        // Reading the ledger set's row concerns another database than the wage data. After the
        // failed read the current one must be the same as before, or later statements would go to
        // the wrong database.
        EXPECT_EQ(g_pGzDB->GetCurrentDBName(), before) << "the current database stays";
        ASSERT_EQ(set.Set().Settings().Exec("ALTER TABLE zAccountMGone RENAME TO zAccountM"), 0);
    });
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_GT(offered[0], 0);
    EXPECT_EQ(offered[1], 0);
    ASSERT_FALSE(run.boxes.empty());
    EXPECT_EQ(run.boxes.back(), "不能连接到系统数据库!");
}

DBTEST_ENGINES(PayrollAlloc);
// A parameterized suite runs only where it is instantiated, and a derived fixture does not inherit
// that, so the window cases need this line of their own although their class adds nothing.
DBTEST_ENGINES(PayrollAllocWindow);

}  // namespace
