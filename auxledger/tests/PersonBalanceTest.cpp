// Guards the person balance tables' rows of the balance engine (the subject
// table by department and person, the table of one department's persons,
// the table of one person account's subjects, and the months of the
// three-column table) against a wrong opening, movement, cumulative or
// closing cell in money, foreign amount or quantity, a key of another
// department or without a person counted, the openings of a second
// sub-account of the parent left out, unposted lines of earlier months left
// out of any table's opening, voided vouchers counted, and the row of an
// account gone from the chart lost or put on the wrong side. Every cell is
// checked against plain SQL over AssAcc and UnregSub, on both engines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>
#include <functional>

#include "AssistantWindows.h"
#include "AuxBalance.h"
#include "BookData.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PersonRemain.h"
#include "SetTest.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

using mx::assistant::CAuxBalance;
using mx::assistant::CAuxBalanceQuery;

// The figures of one key from AssAcc and UnregSub alone, debit-positive in
// 1/10000 (quantity in 1/10000 too), each account signed by its own side
// (an account gone from the chart as a debit one).
class CPersonOracle
{
public:
    CPersonOracle(basetest::CAccountSet& set, std::string accounts, bool bUnposted)
        : m_set(set), m_accounts(std::move(accounts)), m_bUnposted(bUnposted)
    {
    }
    // where: the key's condition on AssAcc and UnregSub (columns unqualified
    // there, a. and s. here).
    std::int64_t Opening(const std::string& where, int first, const char* col, const char* lineCol) const
    {
        const std::string sign = "(CASE WHEN COALESCE(c.bDirect, 1) <> 0 THEN 1 ELSE -1 END)";
        std::int64_t v = Num("SELECT SUM(" + sign + " * a." + col + ") FROM AssAcc a LEFT JOIN Code c ON c.lId = " +
                             "a.lCodeId WHERE a.byPeroid = " + std::to_string(first) + Acc("a") + Key("a", where));
        if (m_bUnposted)
            v += Lines(where, 1, first - 1, 0, lineCol);
        return v;
    }
    std::int64_t Moved(const std::string& where, int first, int last, bool bDebit, const char* col,
                       const char* lineCol) const
    {
        std::int64_t v = Num(std::string("SELECT SUM(a.") + col + ") FROM AssAcc a WHERE a.byPeroid BETWEEN " +
                             std::to_string(first) + " AND " + std::to_string(last) + Acc("a") + Key("a", where));
        if (m_bUnposted)
            v += Lines(where, first, last, bDebit ? 1 : -1, lineCol);
        return v;
    }

private:
    // Unposted lines of vouchers not voided in the periods, on a side (0:
    // signed debit-positive).
    std::int64_t Lines(const std::string& where, int first, int last, int side, const char* col) const
    {
        if (last < first)
            return 0;
        const std::string s = std::string("s.") + col;
        const std::string v = side == 0  ? "(CASE WHEN s.bDirect <> 0 THEN " + s + " ELSE -" + s + " END)"
                              : side > 0 ? "(CASE WHEN s.bDirect <> 0 THEN " + s + " ELSE 0 END)"
                                         : "(CASE WHEN s.bDirect = 0 THEN " + s + " ELSE 0 END)";
        return Num("SELECT SUM(" + v + ") FROM UnregSub s JOIN UnregMain m ON m.lTieId = s.lTieId WHERE " +
                   "m.byFlag = 0 AND m.byPeroid BETWEEN " + std::to_string(first) + " AND " + std::to_string(last) +
                   Acc("s") + Key("s", where));
    }
    std::string Acc(const char* t) const
    {
        return m_accounts.empty() ? std::string() : std::string(" AND ") + t + ".lCodeId IN (" + m_accounts + ")";
    }
    static std::string Key(const char* t, const std::string& where)
    {
        std::string out, w = where;
        // where names lDeptId, lPersonId and lCodeId unqualified.
        for (size_t i = 0; i < w.size(); ++i) {
            if (w[i] == 'l' && (i == 0 || w[i - 1] == ' ' || w[i - 1] == '('))
                out += std::string(t) + ".";
            out += w[i];
        }
        return " AND " + out;
    }
    std::int64_t Num(const std::string& sql) const
    {
        // Quantities come back as doubles: scaled like money.
        const std::string cell = m_set.Cell(sql);
        if (cell == "NULL" || cell == "?" || cell.empty())
            return 0;
        return static_cast<std::int64_t>(std::llround(std::strtod(cell.c_str(), nullptr) * 10000.0));
    }
    basetest::CAccountSet& m_set;
    std::string m_accounts;
    bool m_bUnposted;
};

class PersonBalanceTest : public basetest::CSetTest
{
protected:
    void Fill() override
    {
        // 1251 with two person sub-accounts, the second with a unit and a
        // currency; 2241, a credit person subject; 1252, an account that
        // will be gone from the chart.
        ASSERT_TRUE(m_set.AddAccount("1251", "备用金", "资产", true));
        ASSERT_TRUE(m_set.AddAccount("125101", "差旅借款", "资产", true));
        ASSERT_TRUE(m_set.AddAccount("125102", "外币借款", "资产", true, "件", 1));
        ASSERT_TRUE(m_set.AddAccount("2241", "其他应付款", "负债", false));
        ASSERT_TRUE(m_set.AddAccount("1252", "旧借款", "资产", true));
        Exec("UPDATE Code SET sAssBook = 'A' WHERE sCode IN ('1251', '125101', '125102', '2241', '1252')");
        basetest::CAuxKey p1, p2, p1b;
        p1.sDept = "01";
        p1.sPerson = "001";
        p2.sDept = "02";
        p2.sPerson = "002";
        p1b.sDept = "02";
        p1b.sPerson = "001";
        ASSERT_TRUE(m_set.AddOpeningBalance("125101", "100", 0, "", p1));
        ASSERT_TRUE(m_set.AddOpeningBalance("125102", "70.5", 3, "10", p1));
        ASSERT_TRUE(m_set.AddOpeningBalance("125101", "-20.25", 0, "", p2));
        ASSERT_TRUE(m_set.AddOpeningBalance("2241", "300", 0, "", p1));
        ASSERT_TRUE(m_set.AddOpeningBalance("1252", "9", 0, "", p1));
    }
    void SetUpSet() override
    {
        Voucher("2003-01-10 记 125101 借 120.50 个人=001 / 125102 借 14.10 个人=001 数量=2 外币=2 / 1001 贷 134.60 "
                "posted");
        Voucher("2003-02-12 记 125101 贷 33.33 个人=002 / 2241 贷 40 个人=001 / 1001 借 73.33 posted");
        Voucher("2003-03-05 记 125102 贷 7.05 个人=001 数量=1 外币=1 / 1252 借 5 部门=02 个人=001 / 1001 借 2.05 "
                "posted");
        // Unposted: March and April; one voided; 李四 under 01 only unposted.
        Voucher("2003-03-20 记 125101 借 5.55 部门=01 个人=002 / 1001 贷 5.55");
        Voucher("2003-04-02 记 125101 借 1000 个人=001 / 1001 贷 1000 void");
        Voucher("2003-04-08 记 125102 借 8.80 个人=001 数量=1.5 外币=1.2 / 2241 借 2 个人=001 / 1001 贷 10.80");
        // 1252 leaves the chart; its rows stay.
        m_lGone = Id("1252");
        Exec("DELETE FROM Code WHERE sCode = '1252'");
    }
    LONG m_lGone = 0;
    LONG Id(const char* code) { return std::atol(Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'").c_str()); }

    // Every cell of every row, and the total, against the oracle.
    void Check(const std::vector<CAuxBalance>& rows, const CAuxBalance& total, const CPersonOracle& o,
               const std::function<std::string(const CAuxBalance&)>& where, int first, int last)
    {
        struct Measure
        {
            const char *begin, *debit, *credit, *line;
        } const measures[] = {{"mBegin", "mDebt", "mCredit", "mMoney"},
                              {"mFBegin", "mFDebt", "mFCredit", "mForeign"},
                              {"dBegin", "dDebt", "dCredit", "dAmount"}};
        auto value = [](const mx::books::CBookAmounts& a, int m) -> std::int64_t {
            return m == 0 ? a.mMoney.int64 : m == 1 ? a.mFgn.int64
                                                    : std::llround(a.dAmt * 10000.0);
        };
        std::int64_t sums[3][6] = {};
        for (const CAuxBalance& r : rows) {
            const std::string w = where(r);
            SCOPED_TRACE(w);
            for (int m = 0; m < 3; ++m) {
                SCOPED_TRACE(measures[m].line);
                const Measure& x = measures[m];
                const std::int64_t opening = o.Opening(w, first, x.begin, x.line);
                const std::int64_t debit = o.Moved(w, first, last, true, x.debit, x.line);
                const std::int64_t credit = o.Moved(w, first, last, false, x.credit, x.line);
                const std::int64_t cumDebit = o.Moved(w, 1, last, true, x.debit, x.line);
                const std::int64_t cumCredit = o.Moved(w, 1, last, false, x.credit, x.line);
                EXPECT_EQ(opening, value(r.opening, m));
                EXPECT_EQ(debit, value(r.debit, m));
                EXPECT_EQ(credit, value(r.credit, m));
                EXPECT_EQ(cumDebit, value(r.cumDebit, m));
                EXPECT_EQ(cumCredit, value(r.cumCredit, m));
                EXPECT_EQ(opening + debit - credit, value(r.closing, m));
                const std::int64_t cells[6] = {opening, debit, credit, cumDebit, cumCredit, opening + debit - credit};
                for (int k = 0; k < 6; ++k)
                    sums[m][k] += cells[k];
            }
        }
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(sums[m][0], value(total.opening, m));
            EXPECT_EQ(sums[m][1], value(total.debit, m));
            EXPECT_EQ(sums[m][2], value(total.credit, m));
            EXPECT_EQ(sums[m][5], value(total.closing, m));
        }
    }
};

struct CBalanceRange
{
    int first, last;
    bool bUnposted;
};
const CBalanceRange kBalanceRanges[] = {{1, 1, false}, {2, 3, false}, {3, 4, true}, {4, 4, true}, {1, 12, true}, {4, 12, false}};

std::string Trace(const CBalanceRange& r)
{
    return std::to_string(r.first) + "-" + std::to_string(r.last) + (r.bUnposted ? " unposted" : "");
}

TEST_P(PersonBalanceTest, SubjectTableByDepartmentAndPerson)
{
    const mx::books::CBookData data(g_pDB);
    const std::string accounts = std::to_string(Id("1251")) + ", " + std::to_string(Id("125101")) + ", " +
                                 std::to_string(Id("125102"));
    for (const CBalanceRange& c : kBalanceRanges) {
        SCOPED_TRACE(Trace(c));
        CAuxBalanceQuery q;
        ASSERT_TRUE(AuxBalanceAccounts(data, mx::assistant::kPersonBalances, "1251", q.accounts, q.bDebitSubject));
        EXPECT_EQ(3u, q.accounts.size());
        q.nFirst = c.first;
        q.nLast = c.last;
        q.bUnposted = c.bUnposted;
        std::vector<CAuxBalance> rows;
        CAuxBalance total;
        ASSERT_TRUE(ReadAuxBalances(data, mx::assistant::kPersonBalances, q, rows, total));
        // 张三 of 01 and 李四 of 02 always; 李四 of 01 by an unposted line.
        std::vector<std::pair<LONG, LONG>> keys, want = {{1, 1}, {2, 2}};
        if (c.bUnposted && c.last >= 3)
            want = {{1, 1}, {1, 2}, {2, 2}};
        for (const CAuxBalance& r : rows)
            keys.emplace_back(r.lKey, r.lKey2);
        EXPECT_EQ(want, keys);
        Check(
            rows, total, CPersonOracle(m_set, accounts, c.bUnposted),
            [](const CAuxBalance& r) {
                return "lDeptId = " + std::to_string(r.lKey) + " AND lPersonId = " + std::to_string(r.lKey2);
            },
            c.first, c.last);
    }
}

TEST_P(PersonBalanceTest, ADepartmentsPersonsAndAPersonsAccounts)
{
    const mx::books::CBookData data(g_pDB);
    const std::string accounts = std::to_string(Id("1251")) + ", " + std::to_string(Id("125101")) + ", " +
                                 std::to_string(Id("125102"));
    for (const CBalanceRange& c : kBalanceRanges) {
        SCOPED_TRACE(Trace(c));
        for (LONG dept : {1, 2}) {
            SCOPED_TRACE(dept);
            CAuxBalanceQuery q;
            ASSERT_TRUE(
                AuxBalanceAccounts(data, mx::assistant::kPersonDeptBalances, "1251", q.accounts, q.bDebitSubject));
            q.nFirst = c.first;
            q.nLast = c.last;
            q.bUnposted = c.bUnposted;
            q.objectKind = EAuxKind::Dept;
            q.lObject = dept;
            std::vector<CAuxBalance> rows;
            CAuxBalance total;
            ASSERT_TRUE(ReadAuxBalances(data, mx::assistant::kPersonDeptBalances, q, rows, total));
            ASSERT_FALSE(rows.empty());
            Check(
                rows, total, CPersonOracle(m_set, accounts, c.bUnposted),
                [dept](const CAuxBalance& r) {
                    return "lDeptId = " + std::to_string(dept) + " AND lPersonId = " + std::to_string(r.lKey);
                },
                c.first, c.last);
        }
        // 张三's accounts in 01 and in 02: every account on its own side,
        // the one gone from the chart a debit one.
        const mx::books::CBookData chartData(g_pDB);
        std::vector<mx::books::CBookAccount> chart;
        ASSERT_TRUE(chartData.Chart(chart));
        for (LONG dept : {1, 2}) {
            SCOPED_TRACE("person in " + std::to_string(dept));
            CAuxBalanceQuery q;
            q.bAllAccounts = true;
            for (const auto& a : chart)
                q.accountDebit[a.lId] = a.bDebit;
            q.nFirst = c.first;
            q.nLast = c.last;
            q.bUnposted = c.bUnposted;
            q.objectKind = EAuxKind::Person;
            q.lObject = 1;
            q.lDept = dept;
            std::vector<CAuxBalance> rows;
            CAuxBalance total;
            ASSERT_TRUE(ReadAuxBalances(data, mx::assistant::kPersonAccountBalances, q, rows, total));
            std::vector<LONG> codes;
            for (const CAuxBalance& r : rows)
                codes.push_back(r.lKey);
            // The gone account's line under 02 is of March.
            if (dept == 1)
                EXPECT_EQ((std::vector<LONG>{Id("1221"), Id("125101"), Id("125102"), Id("2241"), m_lGone}), codes);
            else
                EXPECT_EQ(c.last >= 3 ? std::vector<LONG>{m_lGone} : std::vector<LONG>{}, codes);
            Check(
                rows, total, CPersonOracle(m_set, "", c.bUnposted),
                [dept](const CAuxBalance& r) {
                    return "lDeptId = " + std::to_string(dept) + " AND lPersonId = 1 AND lCodeId = " +
                           std::to_string(r.lKey);
                },
                c.first, c.last);
        }
    }
}

TEST_P(PersonBalanceTest, ThreeColumnMonthsOfOnePersonAccount)
{
    const mx::books::CBookData data(g_pDB);
    const std::string accounts = std::to_string(Id("1251")) + ", " + std::to_string(Id("125101")) + ", " +
                                 std::to_string(Id("125102"));
    for (bool bUnposted : {false, true}) {
        SCOPED_TRACE(bUnposted);
        CAuxBalanceQuery q;
        ASSERT_TRUE(AuxBalanceAccounts(data, mx::assistant::kPersonBalances, "1251", q.accounts, q.bDebitSubject));
        q.bUnposted = bUnposted;
        q.objectKind = EAuxKind::Person;
        q.lObject = 1;
        q.lDept = 1;
        const CPersonOracle o(m_set, accounts, bUnposted);
        for (int m = 1; m <= 12; ++m) {
            SCOPED_TRACE(m);
            q.nFirst = q.nLast = m;
            std::vector<CAuxBalance> rows;
            CAuxBalance total;
            ASSERT_TRUE(ReadAuxBalances(data, mx::assistant::kPersonBalances, q, rows, total));
            ASSERT_EQ(1u, rows.size());
            Check(
                rows, total, o, [](const CAuxBalance&) { return std::string("lDeptId = 1 AND lPersonId = 1"); },
                m, m);
        }
    }
}

DBTEST_ENGINES(PersonBalanceTest);

}  // namespace

// The windows: opened from the navigator's runner through their condition
// dialogs, the rows and total of the engine, the balance filter, the row of
// an account gone from the chart, the months of the three-column table.
namespace {

namespace t = mx::ui::test;
using W = AssistantWindow;

class PersonRemainWindowTest : public PersonBalanceTest
{
protected:
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        PersonBalanceTest::SetUpSet();
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        for (CWnd* w : {static_cast<CWnd*>(g_pPersonRemainSubjectResultDlg),
                        static_cast<CWnd*>(g_pPersonRemainBranchResultDlg),
                        static_cast<CWnd*>(g_pPersonRemainPersonResultDlg),
                        static_cast<CWnd*>(g_pPersonRemain3ColumnResultDlg)})
            if (w && w->GetSafeHwnd())
                w->DestroyWindow();
        mx::ui::PumpMessages();
    }
    static void SelectSubject(HWND combo, const char* code)
    {
        const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = {};
            ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            if (std::string(text).rfind(std::string(code) + " ", 0) == 0) {
                t::SelectItem(combo, i);
                return;
            }
        }
        ADD_FAILURE() << "no subject " << code;
    }
    static void SelectMonth(HWND combo, int month)
    {
        const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            if (::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == month)
                t::SelectItem(combo, i);
    }
    // Runs the window with its condition dialog filled in.
    int Run(W window, UINT nQuery, const char* subject, const char* dept, const char* person, const char* from = "",
            const char* to = "")
    {
        t::SetDialogScript(nQuery, [&](CWnd* d) {
            HWND h = d->m_hWnd;
            if (HWND s = ::GetDlgItem(h, 2206))
                SelectSubject(s, subject);
            if (HWND e = ::GetDlgItem(h, 8052))
                t::TypeText(e, dept);
            if (HWND e = ::GetDlgItem(h, 2111))
                t::TypeText(e, person);
            if (HWND f = ::GetDlgItem(h, 2201)) {
                SelectMonth(f, 1);
                SelectMonth(::GetDlgItem(h, 2202), 12);
            }
            if (HWND a = ::GetDlgItem(h, 2113)) {
                t::TypeText(a, from);
                t::TypeText(::GetDlgItem(h, 2114), to);
            }
            t::Click(::GetDlgItem(h, 2601));
            t::Click(::GetDlgItem(h, IDOK));
            if (::IsWindow(h) && ::IsWindowVisible(h)) {
                // Refused: the bounds cleared, then accepted.
                ::SetWindowText(::GetDlgItem(h, 2113), "");
                ::SetWindowText(::GetDlgItem(h, 2114), "");
                t::Click(::GetDlgItem(h, IDOK));
            }
        });
        const int r = RunAssistantWindow(window);
        t::ClearDialogScripts();
        mx::ui::PumpMessages();
        return r;
    }
    static std::vector<std::string> Column(CMxGrid& g, LONG c)
    {
        std::vector<std::string> out;
        for (LONG r = 0; r < g.GetRowCount(); ++r)
            out.emplace_back(g.GetCellText(r, c).GetString());
        return out;
    }
};

TEST_P(PersonRemainWindowTest, EachTableShowsTheEngineRowsFilteredAndTotalled)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string out = t::OutputFolder();
    // 506, with bounds the dialog refuses first.
    boxes.Push(IDOK);
    ASSERT_EQ(IDOK, Run(W::PersonRemainSubject, 502, "1251", "", "", "100", "50"));
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_STREQ("金额范围不合法!", boxes.Boxes().back().text.GetString());
    CPersonRemainSubjectResultDlg* w = g_pPersonRemainSubjectResultDlg;
    ASSERT_NE(nullptr, w);
    EXPECT_EQ((std::vector<std::string>{"行政部", "行政部", "销售部", "合计"}), Column(w->m_grid, 0));
    EXPECT_EQ((std::vector<std::string>{"张三", "李四", "李四", ""}), Column(w->m_grid, 1));
    // 金额式: 方向 2, 期初 3, 借方 4, 贷方 5, 方向 6, 期末 7. 张三: 100 + 70.5
    // opening, 120.50 + 14.10 + 8.80 debit, 7.05 credit.
    EXPECT_STREQ("借", w->m_grid.GetCellText(0, 2).GetString());
    EXPECT_STREQ("170.50", w->m_grid.GetCellText(0, 3).GetString());
    EXPECT_STREQ("143.40", w->m_grid.GetCellText(0, 4).GetString());
    EXPECT_STREQ("7.05", w->m_grid.GetCellText(0, 5).GetString());
    EXPECT_STREQ("306.85", w->m_grid.GetCellText(0, 7).GetString());
    // 李四 of 销售部: -20.25 opening, 33.33 credit.
    EXPECT_STREQ("贷", w->m_grid.GetCellText(2, 6).GetString());
    EXPECT_STREQ("53.58", w->m_grid.GetCellText(2, 7).GetString());
    EXPECT_STREQ("258.82", w->m_grid.GetCellText(3, 7).GetString());
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (out + "/PersonRemainSubject.png").c_str()));
    // Credit balances only; then sizes from 5 to 60.
    w->m_nDirection = 2;
    w->Refresh();
    EXPECT_EQ((std::vector<std::string>{"销售部", "合计"}), Column(w->m_grid, 0));
    EXPECT_STREQ("53.58", w->m_grid.GetCellText(1, 7).GetString());
    w->m_nDirection = 0;
    w->m_dAmountFrom = 5;
    w->m_dAmountTo = 60;
    w->Refresh();
    EXPECT_EQ((std::vector<std::string>{"行政部", "销售部", "合计"}), Column(w->m_grid, 0));
    EXPECT_EQ((std::vector<std::string>{"李四", "李四", ""}), Column(w->m_grid, 1));
    w->m_dAmountFrom = 400;
    w->m_dAmountTo = 0;
    w->Refresh();
    EXPECT_EQ(0, w->m_grid.GetRowCount());
    EXPECT_FALSE(w->IsCommandEnabled(50052));

    // 508: 张三 of 行政部, every subject on its own side; the account gone
    // from the chart shows its id, on the debit side.
    ASSERT_EQ(IDOK, Run(W::PersonRemainPerson, 504, "", "行政部", "张三"));
    CPersonRemainPersonResultDlg* p = g_pPersonRemainPersonResultDlg;
    ASSERT_NE(nullptr, p);
    const std::vector<std::string> codes = Column(p->m_grid, 0);
    ASSERT_EQ(6u, codes.size());
    EXPECT_EQ(std::to_string(m_lGone), codes[4]);
    EXPECT_STREQ("", p->m_grid.GetCellText(4, 1).GetString());
    EXPECT_STREQ("借", p->m_grid.GetCellText(4, 2).GetString());
    EXPECT_STREQ("9.00", p->m_grid.GetCellText(4, 3).GetString());
    // 2241, a credit subject: 300 opening credit, 40 credit, 2 debit.
    EXPECT_EQ("2241", codes[3]);
    EXPECT_STREQ("贷", p->m_grid.GetCellText(3, 2).GetString());
    EXPECT_STREQ("338.00", p->m_grid.GetCellText(3, 7).GetString());
    EXPECT_STREQ("合计", p->m_grid.GetCellText(5, 1).GetString());

    // 509: 张三's 1251 month by month; a month of quantity alone shows.
    Exec("UPDATE AssAcc SET dDebt = 2 WHERE byPeroid = 5 AND lDeptId = 1 AND lPersonId = 1 AND lCodeId = " +
         std::to_string(Id("125102")));
    ASSERT_EQ(IDOK, Run(W::PersonRemain3Column, 505, "1251", "行政部", "张三"));
    CPersonRemain3ColumnResultDlg* m = g_pPersonRemain3ColumnResultDlg;
    ASSERT_NE(nullptr, m);
    EXPECT_EQ((std::vector<std::string>{"", "2003.01", "2003.01", "2003.03", "2003.03", "2003.04", "2003.04", "2003.05",
                                        "2003.05"}),
              Column(m->m_grid, 0));
    EXPECT_STREQ("上年结转", m->m_grid.GetCellText(0, 2).GetString());
    EXPECT_STREQ("170.50", m->m_grid.GetCellText(0, 6).GetString());
    EXPECT_TRUE(t::RenderToPng(m->m_hWnd, (out + "/PersonRemain3Column.png").c_str()));
    m->m_grid.SetCurrentRow(0);
    boxes.Push(IDOK);
    m->SendMessage(WM_COMMAND, 50052);
    EXPECT_STREQ("请选择要查询的月份。", boxes.Boxes().back().text.GetString());
}

DBTEST_ENGINES(PersonRemainWindowTest);

}  // namespace
