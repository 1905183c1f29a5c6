// Guards the department general ledgers (科目总帐 537, 部门总帐 536, 三栏式
// 总帐 535) against a wrong cell in any of the four amount layouts (an
// opening, movement, cumulative, closing or month figure, its direction or
// sign, a zero written where the cell must stay empty), a department or
// subject row missing or out of order, unposted lines counted unasked or
// in the wrong months, a voided voucher counted, a parent's opening taken
// from one sub-account, a total that is not the sum of the rows; and the
// frame's rows against a cancel that leaves an object or a pointer behind,
// a print that keeps fixed columns, a find that picks the wrong row, a jump
// that crosses a refused right or loses the conditions. Every figure is
// checked to the cent against plain SQL over the voucher lines, on both
// engines.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "AssistantWindows.h"
#include "AuxBalanceGrid.h"
#include "AuxDetail.h"
#include "AuxFindDlg.h"
#include "AuxLedgerFrame.h"
#include "AuxLists.h"
#include "AuxQueryDlg.h"
#include "BranchDetail.h"
#include "BranchSumup.h"
#include "CertificInQuiryDlg.h"
#include "ComboPick.h"
#include "CommonDialogs.h"
#include "Dialog.h"
#include "DialogOutcome.h"
#include "FilterConditionDlg.h"
#include "ReferenceDlgs.h"
#include "UiResource.h"
#include "GetData.h"
#include "Help.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PersonDetail.h"
#include "PersonRemain.h"
#include "SetTest.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using W = AssistantWindow;
using mx::assistant::AuxGroupWidth;
using mx::assistant::CAuxLedgerWindow;
using std::int64_t;

// A figure in 1/10000 units, quantity in 1/10000 of a unit: money, foreign, quantity.
struct CFig
{
    // Whole 1/10000 units keep sums and comparisons exact: 120.50 is held as 1205000 and a
    // quantity of 0.5 as 5000. The order money, foreign, quantity matters, because the helpers
    // below fill a CFig by position.
    int64_t m = 0, f = 0, q = 0;
    CFig operator+(const CFig& o) const { return {m + o.m, f + o.f, q + o.q}; }
    // There is no unary minus, so a figure is negated as CFig{} - x, as Magnitude and Signed do.
    CFig operator-(const CFig& o) const { return {m - o.m, f - o.f, q - o.q}; }
};

// The figures from the voucher lines alone: openings of the opening voucher
// (period 0), posted lines and, when asked, unposted ones; voided vouchers
// never. Lines of the accounts meeting accountWhere (on Code a) and the
// lines meeting keyWhere (on the line s).
class COracle
{
public:
    // bUnposted must match the choice typed into the window under test: with it, One and Keys
    // append the unposted tables to the posted ones, so a mismatch would compare two different
    // sets of lines.
    COracle(basetest::CAccountSet& set, bool bUnposted) : m_set(set), m_bUnposted(bUnposted) {}
    // side: +1 debit, -1 credit, 0 signed debit-positive.
    CFig Sum(const std::string& accountWhere, const std::string& keyWhere, int first, int last, int side) const
    {
        // Three separate queries with the same filter, one per amount column, in the member order
        // of CFig. A period range of 0..0 reads the opening voucher alone, and 1..last leaves the
        // opening out.
        return {One("mMoney", accountWhere, keyWhere, first, last, side),
                One("mForeign", accountWhere, keyWhere, first, last, side),
                One("dAmount", accountWhere, keyWhere, first, last, side)};
    }
    // The distinct values of column (of the line s or Code a) over lines of periods 0..last, ascending.
    std::vector<long> Keys(const std::string& column, const std::string& accountWhere, const std::string& keyWhere,
                           int last) const
    {
        // The range starts at period 0, so a department or account that has only an opening is
        // still a key and its row is still expected. DISTINCT stands in the outer query because a
        // key may occur in both the posted and the unposted branch.
        std::string sql = "SELECT DISTINCT k FROM (" + Select(column + " AS k", accountWhere, keyWhere, 0, last, false);
        if (m_bUnposted)
            sql += " UNION ALL " + Select(column + " AS k", accountWhere, keyWhere, 0, last, true);
        sql += ") t ORDER BY k";
        std::vector<long> out;
        // Cell hands back one value, so the list is read in steps: first its length, then one
        // value per query by offset. The ORDER BY inside sql is what makes offset i mean the same
        // entry from one query to the next.
        const std::string n = m_set.Cell("SELECT COUNT(*) FROM (" + sql + ") u");
        for (int i = 0; i < std::stoi(n); ++i)
            out.push_back(std::stol(m_set.Cell(sql + " LIMIT 1 OFFSET " + std::to_string(i))));
        return out;
    }

private:
    // Builds one branch of the union over the posted or the unposted pair of tables. Both
    // conditions are bracketed because a caller may pass an OR, as SubjectAccounts does;
    // unbracketed, AND would bind tighter and the second alternative would escape the byFlag and
    // period conditions.
    static std::string Select(const std::string& what, const std::string& accountWhere, const std::string& keyWhere,
                              int first, int last, bool bUnposted)
    {
        return "SELECT " + what + " FROM " + (bUnposted ? "UnregSub" : "RegSub") + " s JOIN " +
               (bUnposted ? "UnregMain" : "RegMain") +
               " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 AND h.byPeroid BETWEEN " +
               std::to_string(first) + " AND " + std::to_string(last) + " AND (" + accountWhere + ") AND (" +
               keyWhere + ")";
    }
    // Sums one amount column. The sign or side is decided per line inside the query, so the total
    // needs no further treatment; UNION ALL is needed because a plain UNION would merge two lines
    // of equal amount into one.
    int64_t One(const std::string& column, const std::string& accountWhere, const std::string& keyWhere, int first,
                int last, int side) const
    {
        // bDirect other than 0 means a debit line. A debit of 30 and a credit of 12.50 give 17.50
        // for side 0, 30 for side +1 and 12.50 for side -1. A red-ink line keeps its side and has
        // a negative amount, so it lowers that side instead of raising the other.
        const std::string v = side == 0  ? "(CASE WHEN s.bDirect <> 0 THEN 1 ELSE -1 END) * s." + column
                              : side > 0 ? "(CASE WHEN s.bDirect <> 0 THEN s." + column + " ELSE 0 END)"
                                         : "(CASE WHEN s.bDirect = 0 THEN s." + column + " ELSE 0 END)";
        std::string sql = "SELECT SUM(v) FROM (" + Select(v + " AS v", accountWhere, keyWhere, first, last, false);
        if (m_bUnposted)
            sql += " UNION ALL " + Select(v + " AS v", accountWhere, keyWhere, first, last, true);
        return m_set.MoneyCell(sql + ") t");
    }
    // Held by reference, so the account set must outlive the oracle. Queries run at each call,
    // which means vouchers added after construction are counted too.
    basetest::CAccountSet& m_set;
    bool m_bUnposted;
};

// The accounts a department ledger of a subject reads: the subject and its
// department-accounted sub-accounts.
std::string SubjectAccounts(const std::string& code)
{
    // The subject itself counts whatever its sAssBook holds; only its sub-accounts need the letter
    // C. For 6602 that takes in 660201, 660202 and 660204 but not 660203, whose sAssBook is empty.
    // The result has an OR at its top level, so it must be bracketed where it is joined to other
    // conditions.
    return "a.sCode = '" + code + "' OR (a.sCode LIKE '" + code + "%' AND a.sAssBook LIKE '%C%')";
}

// The index is the layout number used throughout the tests: 1 and 3 have quantity columns, 2 and 3
// have foreign columns. Reordering the names would break ExpectGroup, which decides by that
// number.
const char* const kLayouts[] = {"金额式", "数量金额式", "外币金额式", "数量外币式"};

// Fixture for the ledger windows. Fill lays down accounts and openings, SetUpSet adds the
// vouchers, and the helpers drive a condition dialog, pick a layout and compare grid cells with
// COracle. AuxDetailTest derives from it and adds person data, so a change to these figures
// reaches both suites.
class DeptLedgerTest : public basetest::CSetTest
{
protected:
    // Outside the launcher modes the rights string decides, which a case changes.
    const char* StartMode() const override { return nullptr; }
    // The openings cover the cases that are easy to get wrong: a credit subject, an opening on the
    // side opposite to the subject's own, and a parent whose departments open on different
    // sub-accounts.
    void Fill() override
    {
        // Four leaves under 6602. 660204 has the unit 件 and is the one subject for which the tests
        // expect all four layouts; the parent 6602 is expected to offer a single one.
        ASSERT_TRUE(m_set.AddAccount("660201", "办公费", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("660202", "差旅费", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("660203", "折旧费", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("660204", "材料费", "损益", true, "件", 1));
        ASSERT_TRUE(m_set.AddAccount("2203", "预收账款", "负债", false));
        Exec("UPDATE Code SET sAssBook = 'C' WHERE sCode IN ('660201', '660202', '660204', '2203')");
        // 660203 stays without department accounting on purpose: the first voucher posts 7 to it,
        // which must not appear in any figure of 6602's department ledgers.
        Exec("UPDATE Code SET sAssBook = '' WHERE sCode = '660203'");
        basetest::CAuxKey d1, d3;
        d1.sDept = "01";
        d3.sDept = "0201";
        // 2203 is a credit subject, so 100 is a credit balance, -100 in the oracle's
        // debit-positive terms. The -40.25 on the next line is then a debit balance, +40.25, and
        // the two departments show opposite directions.
        ASSERT_TRUE(m_set.AddOpeningBalance("2203", "100", 0, "", d1));
        ASSERT_TRUE(m_set.AddOpeningBalance("2203", "-40.25", 0, "", d3));
        // This opening sets the other two figures as well as the money, so the quantity and
        // foreign columns have an opening to show.
        ASSERT_TRUE(m_set.AddOpeningBalance("660204", "50", 5, "7", d1));
        ASSERT_TRUE(m_set.AddOpeningBalance("660201", "11.11", 0, "", d3));
        // 行政部 opens on two sub-accounts of 6602.
        ASSERT_TRUE(m_set.AddOpeningBalance("660202", "22.22", 0, "", d1));
    }
    void SetUpSet() override
    {
        // The UI layer is set up before anything opens a window. The vouchers that follow balance
        // line by line, for example 120.50 + 7 = 50 + 77.50.
        mx::ui::InitApplication();
        Voucher("2003-01-10 记 660201 借 120.50 部门=01 / 660203 借 7 / 2203 贷 50 部门=01 / 1001 贷 77.50 posted");
        Voucher("2003-02-12 记 660202 借 33.33 部门=0201 / 2203 借 20 部门=0201 / 1001 贷 53.33 posted");
        // Quantity and foreign amount on one line: in 1/10000 units it is 300000 of money, 45000
        // foreign and 30000 quantity.
        Voucher("2003-02-20 记 660204 借 30 部门=01 数量=3 外币=4.5 / 1001 贷 30 posted");
        // Credits an expense account, so a debit subject has movement on its other side in this
        // month and the credit columns of 6602 are not empty.
        Voucher("2003-03-05 记 660201 借 10 部门=01 / 660202 贷 3.01 部门=0201 / 1001 贷 6.99 posted");
        Voucher("2003-03-25 记 660204 贷 12.5 部门=0201 数量=1 外币=2 / 1001 借 12.5 posted");
        // Unposted: March and April, department 02 by unposted lines only, one voided.
        Voucher("2003-03-20 记 660201 借 5.55 部门=02 / 2203 贷 5.55 部门=02");
        // The voided 1000 would show in April's debit of 行政部 and in its closing, far from the
        // other figures, if the void flag were ignored.
        Voucher("2003-04-02 记 660202 借 1000 部门=01 / 1001 贷 1000 void");
        Voucher("2003-04-08 记 660201 借 8.80 部门=0201 / 2203 借 2 部门=01 / 660204 借 1.25 部门=01 数量=0.5 / "
                "1001 贷 12.05");
    }
    void TearDownSet() override
    {
        // Scripts go first: they often capture locals of the test by reference, and destroying a
        // window while one is still registered could run it after those locals are gone.
        t::ClearDialogScripts();
        // A failed assertion leaves a test early with windows still open. The instance pointers
        // find them here, so the next test starts without them. A pointer that is null or whose
        // window is already gone is skipped.
        for (CWnd* w : {static_cast<CWnd*>(g_pBranchSumupSubjectResultDlg),
                        static_cast<CWnd*>(g_pBranchSumupBranchResultDlg),
                        static_cast<CWnd*>(g_pBranchSumup3ColumnResultDlg),
                        static_cast<CWnd*>(g_pBranchDetailSubjectResultDlg),
                        static_cast<CWnd*>(g_pBranchDetailBranchResultDlg),
                        static_cast<CWnd*>(g_pBranchDetail3ColumnResultDlg),
                        static_cast<CWnd*>(g_pPersonDetailSubjectResultDlg),
                        static_cast<CWnd*>(g_pPersonDetailBranchResultDlg),
                        static_cast<CWnd*>(g_pPersonDetailPersonResultDlg),
                        static_cast<CWnd*>(g_pPersonDetail3ColumnResultDlg),
                        static_cast<CWnd*>(g_pBranchDetailMultiResultDlg),
                        static_cast<CWnd*>(g_pPersonDetailMultiResultDlg),
                        static_cast<CWnd*>(g_pPersonRemainSubjectResultDlg),
                        static_cast<CWnd*>(g_pPersonRemainBranchResultDlg),
                        static_cast<CWnd*>(g_pPersonRemainPersonResultDlg),
                        static_cast<CWnd*>(g_pPersonRemain3ColumnResultDlg),
                        static_cast<CWnd*>(CGlobalsCertific::g_pCertificInQuiryDlg)})
            if (w && w->GetSafeHwnd())
                w->DestroyWindow();
        // Delivers the messages the destruction queued, so that windows finish their own cleanup
        // before the set goes.
        mx::ui::PumpMessages();
    }

    // The conditions typed into a condition dialog.
    struct CChoice
    {
        std::string subject;  // code
        std::string dept;     // name
        // Months, both ends included. A dialog without the month combos ignores them, which is why
        // cases for the three-column general ledger can pass any range.
        int first = 1, last = 1;
        bool unposted = false;
    };
    // A missing entry is recorded as a failure but does not stop the script, so the dialog is
    // still answered and its modal loop still ends.
    static void SelectByCode(HWND combo, const std::string& code)
    {
        EXPECT_TRUE(auxtest::SelectComboText(combo, code, true)) << "no subject " << code;
    }
    static void SelectByData(HWND combo, int data)
    {
        EXPECT_TRUE(auxtest::SelectComboData(combo, data)) << "no month " << data;
    }
    // Fills whichever condition dialog is shown by control id and skips the controls it does not
    // have: 2206 for the subject, 8052 for the department, 2201 and 2202 for the months and 2601
    // for the unposted lines. One helper thereby serves subject, department and person dialogs.
    static void Choose(CWnd* d, const CChoice& c)
    {
        HWND h = d->m_hWnd;
        if (HWND s = ::GetDlgItem(h, 2206); s && !c.subject.empty())
            SelectByCode(s, c.subject);
        // An empty department is typed as well, which clears whatever the dialog filled in
        // beforehand. The cases for a refused empty department depend on this; an empty subject,
        // in contrast, leaves the combo's own choice.
        if (HWND e = ::GetDlgItem(h, 8052))
            t::TypeText(e, c.dept.c_str());
        if (HWND f = ::GetDlgItem(h, 2201)) {
            SelectByData(f, c.first);
            SelectByData(::GetDlgItem(h, 2202), c.last);
        }
        // A click toggles the check box, so it is clicked only when its present state differs from
        // the wanted one. Clicking regardless would switch off a box that starts checked.
        const bool on = ::SendMessage(::GetDlgItem(h, 2601), BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (on != c.unposted)
            t::Click(::GetDlgItem(h, 2601));
    }
    // The navigator's opening of the window with the choice.
    template <class TWindow>
    TWindow* Open(W window, UINT nQuery, TWindow*& pGlobal, const CChoice& c)
    {
        // The script has to be registered before the window is run, because the condition dialog
        // is modal and the call does not return until the script has answered it. The references
        // it captures stay valid for that time.
        t::SetDialogScript(nQuery, [&](CWnd* d) {
            Choose(d, c);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        const int r = RunAssistantWindow(window);
        t::ClearDialogScripts();
        mx::ui::PumpMessages();
        // pGlobal is a reference to the instance pointer, so this reads the value set while the
        // window was being made. On any result other than IDOK the caller gets null, even if an
        // older window is still there.
        return r == IDOK ? pGlobal : nullptr;
    }
    static void ChooseLayout(mx::assistant::CAuxConditionWindow& w, const char* layout)
    {
        HWND h = ::GetDlgItem(w.m_hWnd, mx::assistant::CAuxConditionWindow::IDC_LAYOUT);
        // Starting after index -1 searches the list from its first entry. CB_FINDSTRINGEXACT
        // answers -1 when no entry equals the text, which the next line catches before an invalid
        // index is selected.
        const int at = static_cast<int>(
            ::SendMessage(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(layout)));
        ASSERT_GE(at, 0) << layout;
        t::SelectItem(h, at);
        // Confirms that the window took up the choice, not just the combo. Without this a lost
        // notification would surface later as a confusing mismatch of columns.
        ASSERT_EQ(std::string(layout), w.m_strLayout.GetString());
    }

    // A quantity cell: text in the set's quantity decimals, empty for zero.
    static void ExpectQuantity(CMxGrid& g, LONG row, LONG c, int64_t q)
    {
        // Quantities are compared as text because the display rounds them to the set's decimals;
        // reading the number back would lose digits. With two decimals 30000 must read 3.00, and
        // zero must be an empty cell, not 0.00.
        CString text;
        int decimals = 0, price = 0;
        CGetData::GetScalAndPrice(decimals, price);
        if (q != 0)
            text.Format("%.*f", decimals, static_cast<double>(q) / 10000.0);
        EXPECT_EQ(std::string(text.GetString()), g.GetCellText(row, c).GetString()) << "quantity col " << c;
    }
    // One amount group's cells from column c on, as the layout shows them.
    static void ExpectGroup(CMxGrid& g, LONG row, LONG& c, int kind, const CFig& want, const std::string& what)
    {
        // c is passed by reference and is left on the column after the group, so calls can be
        // chained across a row. A group is one column wide for layout 0, two for 1 and 2, and
        // three for 3, in the order quantity, foreign, money.
        SCOPED_TRACE(what);
        if (kind == 1 || kind == 3)
            ExpectQuantity(g, row, c++, want.q);
        if (kind >= 2) {
            // The cell's number is a double, so it is scaled and rounded to whole 1/10000 units
            // before comparing: 120.5 becomes 1205000.
            EXPECT_EQ(want.f, std::llround(g.GetCellNumber(row, c) * 10000)) << "foreign col " << c;
            EXPECT_EQ(want.f == 0, g.GetCellText(row, c).IsEmpty()) << "foreign col " << c;
            ++c;
        }
        EXPECT_EQ(want.m, std::llround(g.GetCellNumber(row, c) * 10000)) << "money col " << c;
        // The number alone cannot tell a written zero from an empty cell, since both read as 0.
        // The text must be empty exactly when the expected figure is zero.
        EXPECT_EQ(want.m == 0, g.GetCellText(row, c).IsEmpty()) << "money col " << c;
        ++c;
    }
    // A debit-positive balance as shown: direction and magnitudes.
    static std::string Direction(const CFig& b) { return b.m == 0 ? "平" : b.m > 0 ? "借"
                                                                                   : "贷"; }
    // The sign of the money decides for all three figures. A balance of -100 money and +2 quantity
    // is shown as 100 and -2, so a quantity that runs against the money keeps its minus sign. With
    // zero money the other figures stay as they are.
    static CFig Magnitude(const CFig& b) { return b.m < 0 ? CFig{} - b : b; }
    static CFig MoneyOnly(const CFig& b) { return {b.m, 0, 0}; }

    // The row of a balance list: keys then the figures.
    struct CBalanceFigs
    {
        // opening and closing are debit-positive and may be negative. The four movement figures
        // are sums of one side each, and are negative only if red-ink lines outweigh the others.
        CFig opening, debit, credit, cumDebit, cumCredit, closing;
    };
    // Takes the opening from periods 0..first-1 and the cumulative figures from 1..last, so the
    // opening voucher counts in the balance but not in the year's movements. For first = 1 the
    // opening is period 0 alone.
    CBalanceFigs Figures(const COracle& o, const std::string& accounts, const std::string& key, int first, int last)
    {
        CBalanceFigs f;
        f.opening = o.Sum(accounts, key, 0, first - 1, 0);
        f.debit = o.Sum(accounts, key, first, last, 1);
        f.credit = o.Sum(accounts, key, first, last, -1);
        f.cumDebit = o.Sum(accounts, key, 1, last, 1);
        f.cumCredit = o.Sum(accounts, key, 1, last, -1);
        // The closing follows from the other figures and is not queried again. For 2203 in 行政部 in
        // January: -100 + 0 - 50 = -150, which the window must show as 贷 150.
        f.closing = f.opening + f.debit - f.credit;
        return f;
    }
    // Walks one row from the first column after the nKeys key columns to the last one. c moves
    // along with the checks, so an extra or missing column shifts the later comparisons and fails
    // them.
    void ExpectBalanceRow(CMxGrid& g, LONG row, LONG nKeys, int kind, const CBalanceFigs& f, bool moneyOnly)
    {
        // The money-only cut is made after Magnitude, so the direction and sign still come from
        // the full figure. It is used where a total spans subjects whose quantities or currencies
        // cannot be added.
        auto shown = [&](const CFig& x) { return moneyOnly ? MoneyOnly(x) : x; };
        LONG c = nKeys;
        EXPECT_EQ(Direction(f.opening), g.GetCellText(row, c++).GetString());
        ExpectGroup(g, row, c, kind, shown(Magnitude(f.opening)), "opening");
        ExpectGroup(g, row, c, kind, shown(f.debit), "debit");
        ExpectGroup(g, row, c, kind, shown(f.credit), "credit");
        ExpectGroup(g, row, c, kind, shown(f.cumDebit), "cumulative debit");
        ExpectGroup(g, row, c, kind, shown(f.cumCredit), "cumulative credit");
        EXPECT_EQ(Direction(f.closing), g.GetCellText(row, c++).GetString());
        ExpectGroup(g, row, c, kind, shown(Magnitude(f.closing)), "closing");
        // Ensures there is nothing to the right of the closing. With one key column the count is 1
        // + 2 directions + 6 groups: 9 columns in layout 0 and 21 in layout 3.
        EXPECT_EQ(c, g.GetColCount());
    }
    // Balances are added with their signs, so opposite directions offset: a 贷 100 and a 借 40.25
    // make 贷 59.75 in the total row, not 140.25.
    static void Add(CBalanceFigs& sum, const CBalanceFigs& f)
    {
        sum.opening = sum.opening + f.opening;
        sum.debit = sum.debit + f.debit;
        sum.credit = sum.credit + f.credit;
        sum.cumDebit = sum.cumDebit + f.cumDebit;
        sum.cumCredit = sum.cumCredit + f.cumCredit;
        sum.closing = sum.closing + f.closing;
    }
    std::string DeptName(long id) { return m_set.Cell("SELECT sDeptName FROM Dept WHERE lId = " + std::to_string(id)); }
    // The name goes into the SQL as it stands, so callers pass names without a quote.
    long DeptId(const std::string& name)
    {
        return std::stol(m_set.Cell("SELECT lId FROM Dept WHERE sDeptName = '" + name + "'"));
    }
    // 帮助 (50009) opens the module's page at the window's context.
    static void ExpectHelp(CWnd& w)
    {
        ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
        // The help viewer is closed before the command, so a page left open by an earlier window
        // cannot satisfy the checks, and closed again afterwards for the next one.
        w.SendMessage(WM_COMMAND, 50009);
        EXPECT_NE(nullptr, t::HelpWindow());
        EXPECT_EQ("assistant.html", t::HelpPage());
        ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    }
    // Changes the logged-on user's rights in place. That string is shared by the windows, so a
    // test that takes a right away gives it back before going on.
    void SetRight(ERight r, bool granted)
    {
        // RightNumber counts from 1 while the string is indexed from 0, hence the - 1.
        g_lpLogonUserInfo->lpszAuth[mqcw::RightNumber(r) - 1] = granted ? 'Y' : 'N';
    }
};

struct CRange
{
    const char* subject;
    int first, last;
    bool unposted;
};
// The ranges differ in what falls into the opening. From month 4 with unposted lines, March's
// unposted voucher belongs to the opening; for 3-4 it is movement and brings in 销售部, which has no
// posted lines. The range 660204 1-12 runs past the last voucher, so the months without lines must
// add nothing.
const CRange kRanges[] = {
    {"6602", 1, 1, false},
    {"6602", 2, 3, false},
    {"6602", 3, 4, true},
    {"6602", 4, 4, true},
    {"2203", 1, 2, false},
    {"2203", 2, 3, true},
    {"660204", 1, 12, true},
    {"660204", 3, 3, false},
};

// 科目总帐: every department of the subject in department order, each cell
// of each layout the subject offers, and the 合计 row over all of them.
TEST_P(DeptLedgerTest, TheSubjectGeneralLedgerMatchesTheLinesInEveryLayout)
{
    // Turns a message box that no step announced into a test failure showing its text, instead of
    // a modal box that blocks the run. Steps that expect a box push its answer first.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    for (const CRange& r : kRanges) {
        SCOPED_TRACE(std::string(r.subject) + " " + std::to_string(r.first) + "-" + std::to_string(r.last) +
                     (r.unposted ? " unposted" : ""));
        auto* w = Open(W::BranchSumupSubject, 532, g_pBranchSumupSubjectResultDlg,
                       {r.subject, "", r.first, r.last, r.unposted});
        ASSERT_NE(nullptr, w);
        const COracle o(m_set, r.unposted);
        const std::string accounts = SubjectAccounts(r.subject);
        // Departments with lines up to the last month are expected, including those whose lines
        // all lie before the range. The condition drops lines without a department. The ids come
        // back ascending and are compared with the rows by index, so the window must list them in
        // that order.
        const std::vector<long> depts = o.Keys("s.lDeptId", accounts, "s.lDeptId > 0", r.last);
        const int offered = static_cast<int>(w->m_comboLayout.GetCount());
        // Only the subject with a unit offers the quantity and foreign layouts; the others offer
        // 金额式 alone. The loop below relies on the combo having the order of kLayouts.
        EXPECT_EQ(std::string(r.subject) == "660204" ? 4 : 1, offered);
        for (int k = 0; k < offered; ++k) {
            SCOPED_TRACE(kLayouts[k]);
            ChooseLayout(*w, kLayouts[k]);
            CMxGrid& g = w->m_grid;
            // One row per department plus the total, and no total row at all when there are no
            // departments.
            ASSERT_EQ(static_cast<LONG>(depts.size() + (depts.empty() ? 0 : 1)), g.GetRowCount());
            CBalanceFigs sum;
            for (std::size_t i = 0; i < depts.size(); ++i) {
                const LONG row = static_cast<LONG>(i);
                EXPECT_EQ(DeptName(depts[i]), g.GetCellText(row, 0).GetString());
                // The row mark is 0 even when unposted lines are included. Value 1 marks an
                // unposted line in the detail ledgers, and a summary row is no single line.
                EXPECT_EQ(0, g.GetRowData(row));
                const CBalanceFigs f =
                    Figures(o, accounts, "s.lDeptId = " + std::to_string(depts[i]), r.first, r.last);
                ExpectBalanceRow(g, row, 1, k, f, false);
                Add(sum, f);
            }
            const LONG total = static_cast<LONG>(depts.size());
            EXPECT_STREQ("合计", g.GetCellText(total, 0).GetString());
            // The expected total is the sum of the expected rows, not a query over the subject. A
            // department dropped from the rows but kept in the total would therefore show here as
            // well as in the row count.
            ExpectBalanceRow(g, total, 1, k, sum, false);
        }
        // Command 50010 is the window's exit. The pointer is checked only after the pending
        // messages are handled, since the object is cleaned up in the course of its destruction.
        w->SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
        EXPECT_EQ(nullptr, g_pBranchSumupSubjectResultDlg);
    }
    // The credit subject: an opening of 100 on its own side shows 贷 100.
    auto* w = Open(W::BranchSumupSubject, 532, g_pBranchSumupSubjectResultDlg, {"2203", "", 1, 1, false});
    ASSERT_NE(nullptr, w);
    EXPECT_STREQ("贷", w->m_grid.GetCellText(0, 1).GetString());
    EXPECT_EQ(1000000, std::llround(w->m_grid.GetCellNumber(0, 2) * 10000));
    // A parent with two department sub-accounts: 华东组's opening is 660201's 11.11.
    w->m_strSubject = "";
    // Changes the subject in the open window's own combo, so the grid is refilled without the
    // condition dialog. Column 2 below is still the opening's money, as the layout stays 金额式.
    SelectByCode(::GetDlgItem(w->m_hWnd, 2206), "6602");
    const LONG row = CAuxLedgerWindow::FindRow(w->m_grid, 0, DeptName(3).c_str());
    ASSERT_GE(row, 0);
    EXPECT_EQ(111100, std::llround(w->m_grid.GetCellNumber(row, 2) * 10000));
    // 行政部's is the sum of its two: 660202's 22.22 and 660204's 50.
    const LONG both = CAuxLedgerWindow::FindRow(w->m_grid, 0, DeptName(1).c_str());
    ASSERT_GE(both, 0);
    // 22.22 + 50 = 72.22, which is 722200 units. A window that took the opening of just one
    // sub-account would show 22.22 or 50.
    EXPECT_EQ(722200, std::llround(w->m_grid.GetCellNumber(both, 2) * 10000));
}

// 部门总帐: every department-accounted subject of the department in account
// order, the credit subject's sign, a 合计 of money alone.
TEST_P(DeptLedgerTest, TheDepartmentGeneralLedgerMatchesTheLinesInEveryLayout)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct CCase
    {
        // 销售部 has only the unposted March voucher: for 3-3 it is movement, for 4-5 it has become
        // opening. Its 5.55 debit on 660201 and 5.55 credit on 2203 cancel, so the total's closing
        // must be 平 with an empty amount. 行政部 in 5-6 has no movement and still needs its rows.
        const char* dept;
        int first, last;
        bool unposted;
    } const cases[] = {{"行政部", 1, 1, false}, {"行政部", 2, 4, true}, {"华东组", 3, 3, false}, {"华东组", 4, 12, true}, {"销售部", 3, 3, true}, {"销售部", 4, 5, true}, {"行政部", 5, 6, true}, {"华东组", 5, 5, true}};
    for (const CCase& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + " " + std::to_string(c.first) + "-" + std::to_string(c.last) +
                     (c.unposted ? " unposted" : ""));
        auto* w = Open(W::BranchSumupBranch, 533, g_pBranchSumupBranchResultDlg, {"", c.dept, c.first, c.last, c.unposted});
        ASSERT_NE(nullptr, w);
        // The user types a name; the window must have resolved it to the department's id, by which
        // its lines are selected.
        EXPECT_EQ(DeptId(c.dept), w->m_lDeptId);
        const COracle o(m_set, c.unposted);
        const std::string key = "s.lDeptId = " + std::to_string(DeptId(c.dept));
        // An account is listed once it has a line up to the last month, the opening included. Rows
        // are compared by index with these ids, so their order is checked along with their
        // content.
        const std::vector<long> accounts = o.Keys("s.lCodeId", "a.sAssBook LIKE '%C%'", key, c.last);
        // All four layouts are tried whatever the subjects are, unlike the subject ledger, because
        // one department's rows mix subjects with and without a unit.
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(kLayouts[k]);
            ChooseLayout(*w, kLayouts[k]);
            CMxGrid& g = w->m_grid;
            ASSERT_EQ(static_cast<LONG>(accounts.size() + (accounts.empty() ? 0 : 1)), g.GetRowCount());
            CBalanceFigs sum;
            for (std::size_t i = 0; i < accounts.size(); ++i) {
                const LONG row = static_cast<LONG>(i);
                const std::string id = std::to_string(accounts[i]);
                EXPECT_EQ(m_set.Cell("SELECT sCode FROM Code WHERE lId = " + id), g.GetCellText(row, 0).GetString());
                EXPECT_EQ(m_set.Cell("SELECT sCodeName FROM Code WHERE lId = " + id),
                          g.GetCellText(row, 1).GetString());
                const CBalanceFigs f = Figures(o, "a.lId = " + id, key, c.first, c.last);
                ExpectBalanceRow(g, row, 2, k, f, false);
                Add(sum, f);
            }
            if (!accounts.empty()) {
                const LONG total = static_cast<LONG>(accounts.size());
                EXPECT_STREQ("合计", g.GetCellText(total, 1).GetString());
                // The total covers subjects with different units and currencies, so the last
                // argument asks for money alone: its quantity and foreign cells must be empty even
                // where the rows above have figures. The label stands in column 1, the name
                // column.
                ExpectBalanceRow(g, total, 2, k, sum, true);
            }
        }
    }
}

// 三栏式总帐: 上年结转 from every account of the subject, then 本月合计 and
// 本年累计 of each month with money movements, the running balance.
TEST_P(DeptLedgerTest, TheThreeColumnGeneralLedgerMatchesTheLinesMonthByMonth)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // Only the subject and the unposted flag of CRange matter here. The window has no month range
    // and goes through the year, so the zeros are never read.
    const CRange cases[] = {{"6602", 0, 0, false}, {"6602", 0, 0, true}, {"2203", 0, 0, true}, {"660204", 0, 0, true}, {"660201", 0, 0, false}};
    for (const char* dept : {"行政部", "华东组", "销售部"}) {
        for (const CRange& r : cases) {
            SCOPED_TRACE(std::string(dept) + " " + r.subject + (r.unposted ? " unposted" : ""));
            auto* w = Open(W::BranchSumup3Column, 534, g_pBranchSumup3ColumnResultDlg,
                           {r.subject, dept, 1, 1, r.unposted});
            ASSERT_NE(nullptr, w);
            const COracle o(m_set, r.unposted);
            const std::string accounts = SubjectAccounts(r.subject);
            const std::string key = "s.lDeptId = " + std::to_string(DeptId(dept));
            for (int k = 0; k < static_cast<int>(w->m_comboLayout.GetCount()); ++k) {
                SCOPED_TRACE(kLayouts[k]);
                ChooseLayout(*w, kLayouts[k]);
                CMxGrid& g = w->m_grid;
                // Period 0 alone: what the year starts with. The row is required even when the
                // figure is zero, in which case it shows 平 and empty cells.
                const CFig opening = o.Sum(accounts, key, 0, 0, 0);
                ASSERT_GE(g.GetRowCount(), 1);
                EXPECT_STREQ("上年结转", g.GetCellText(0, 2).GetString());
                // Skips the date, voucher and digest columns and then the debit and credit groups,
                // which the carried-forward row does not use. In layout 3 that is 3 + 2 * 3, so
                // the direction is in column 9.
                LONG c = 3 + 2 * AuxGroupWidth(k);
                EXPECT_EQ(Direction(opening), g.GetCellText(0, c++).GetString());
                ExpectGroup(g, 0, c, k, Magnitude(opening), "carried");
                LONG row = 1;
                int first = 0, last = 0;
                for (int m = 1; m <= 12; ++m) {
                    const CFig debit = o.Sum(accounts, key, m, m, 1), credit = o.Sum(accounts, key, m, m, -1);
                    // Money alone decides whether a month appears. A month without debit or credit
                    // money gets neither of its two rows and does not count for the first and last
                    // month.
                    if (debit.m == 0 && credit.m == 0)
                        continue;
                    first = first ? first : m;
                    last = m;
                    // Summed from period 0 anew for each month, independent of the rows before it.
                    // For 6602 in 行政部, posted only: 72.22 carried, then 192.72, 222.72 and 232.72
                    // after January, February and March.
                    const CFig balance = o.Sum(accounts, key, 0, m, 0);
                    // Row 0 holds the month's movements, row 1 those since January. For the same
                    // department March gives 10 and 160.50. Both rows end in the same balance, as
                    // the loop below expects.
                    const CFig cum[2][2] = {{debit, credit},
                                            {o.Sum(accounts, key, 1, m, 1), o.Sum(accounts, key, 1, m, -1)}};
                    for (int y = 0; y < 2; ++y, ++row) {
                        SCOPED_TRACE(std::to_string(m) + (y ? " 本年累计" : " 本月合计"));
                        ASSERT_LT(row, g.GetRowCount());
                        CString date;
                        date.Format("2003.%02d", m);
                        EXPECT_EQ(date, g.GetCellText(row, 0));
                        EXPECT_STREQ(y ? "本年累计" : "本月合计", g.GetCellText(row, 2).GetString());
                        LONG col = 3;
                        ExpectGroup(g, row, col, k, cum[y][0], "debit");
                        ExpectGroup(g, row, col, k, cum[y][1], "credit");
                        EXPECT_EQ(Direction(balance), g.GetCellText(row, col++).GetString());
                        ExpectGroup(g, row, col, k, Magnitude(balance), "balance");
                    }
                }
                // row now stands after the last expected one, so this refuses additional rows,
                // such as those of a month without movements.
                EXPECT_EQ(row, g.GetRowCount());
                // The window keeps the first and last month it has shown because it has no month
                // range of its own to pass on; the jump to the detail ledger uses them. They mean
                // something only while m_bHasMonths is set.
                EXPECT_EQ(first != 0, w->m_bHasMonths);
                if (first) {
                    EXPECT_EQ(first, w->m_nFirstMonth);
                    EXPECT_EQ(last, w->m_nLastMonth);
                }
            }
        }
    }
}

// One row of the frame per window: how the navigator opens it, its
// condition dialog, a choice that gives rows, its find (if any) with an
// answer not in the grid, its jump target.
struct CFrameCase
{
    W window;
    UINT nQuery;
    const char* subject;
    const char* dept;
    const char* notShown;  // a find answer the grid lacks ("" no find)
    const char* notFound;  // the not-found message
    // The detail ledger that the window's jump command leads to. The test swaps its registered
    // runner for a recorder and puts the real one back.
    W target;
    const char* png;
};

// Reads the instance pointer at each call, so it gives null once a window has gone. The result is
// the common base class, which is enough for the frame's commands.
mx::assistant::CAuxConditionWindow* Global(W w)
{
    switch (w) {
    case W::BranchSumupSubject:
        return g_pBranchSumupSubjectResultDlg;
    case W::BranchSumupBranch:
        return g_pBranchSumupBranchResultDlg;
    default:
        return g_pBranchSumup3ColumnResultDlg;
    }
}

// Filled by RecordJump, a plain function that cannot capture a test's locals. It outlives the
// single test, so each use clears it first.
std::vector<CAssistantJumpConditions> g_jumps;
int RecordJump(const CAssistantJumpCall& call)
{
    // Stores a copy, because the call only lends a pointer to the caller's conditions. The answer
    // IDOK stands for an opened target.
    g_jumps.push_back(*call.pConditions);
    return IDOK;
}

// Each window through the frame: a cancelled query leaves no object or
// pointer; opened, it prints with its fixed columns and orientation and
// gives them back; it exports; its find refuses an empty grid, says its
// not-found text and selects the first of equal rows; its jump stays off
// until the target registers, then checks the target's right before it
// hands over the conditions; after exit a jump into it reopens it with the
// conditions it was given.
TEST_P(DeptLedgerTest, EveryFrameRowOpensPrintsFindsAndJumps)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const CFrameCase cases[] = {
        {W::BranchSumupSubject, 532, "660204", "", "销售部", "没有该部门的记录！", W::BranchDetailSubject,
         "DeptSubjectLedger"},
        {W::BranchSumupBranch, 533, "", "行政部", "5001", "没有该科目的记录！", W::BranchDetailBranch,
         "DeptBranchLedger"},
        {W::BranchSumup3Column, 534, "6602", "行政部", "", "", W::BranchDetail3Column, "Dept3ColumnLedger"},
    };
    const std::string out = t::OutputFolder();
    for (const CFrameCase& c : cases) {
        SCOPED_TRACE(c.png);
        // Cancelled: nothing stays.
        t::SetDialogScript(c.nQuery, [](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); });
        // The window object exists while its condition dialog is up, so a cancel has to undo it. A
        // pointer that stayed set would be taken for an open window later.
        EXPECT_EQ(IDCANCEL, RunAssistantWindow(c.window));
        t::ClearDialogScripts();
        EXPECT_EQ(nullptr, Global(c.window));

        mx::assistant::CAuxConditionWindow* w = nullptr;
        t::SetDialogScript(c.nQuery, [&](CWnd* d) {
            Choose(d, {c.subject, c.dept, 1, 4, true});
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(c.window));
        t::ClearDialogScripts();
        mx::ui::PumpMessages();
        w = Global(c.window);
        ASSERT_NE(nullptr, w);
        ASSERT_TRUE(::IsWindowVisible(w->m_hWnd));
        // The window's own table row. Print columns, orientation and find are compared with it and
        // not with literals, so a change of the table needs no change here.
        const mx::assistant::CAuxLedgerRow& row = w->AuxRow();
        ASSERT_GT(w->m_grid.GetRowCount(), 0);
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (out + "/" + c.png + ".png").c_str()));
        ExpectHelp(*w);

        // Preview: the fixed columns and orientation while it shows, 0 after.
        LONG fixed = -1;
        BOOL landscape = FALSE;
        t::SetDialogScript(237, [&](CWnd* p) {
            // The fixed columns are in force only while the preview is up, so they have to be read
            // inside its script. The start value -1 shows up in the comparison if the script never
            // ran.
            fixed = w->m_grid.GetFixedColCount();
            landscape = w->m_grid.GetPrintLandscape();
            EXPECT_TRUE(t::RenderToPng(p->m_hWnd, (out + "/" + c.png + "Preview.png").c_str()));
            // The preview is modal; without this the command that opened it would not return.
            static_cast<CDialog*>(p)->EndDialog(IDCANCEL);
        });
        w->SendMessage(WM_COMMAND, 50001);
        t::ClearDialogScripts();
        EXPECT_EQ(row.nPrintFixedCols, fixed);
        EXPECT_EQ(row.bLandscape, landscape != FALSE);
        EXPECT_EQ(0, w->m_grid.GetFixedColCount());

        // Export to a file others open.
        const std::string file = out + "/" + c.png + ".txt";
        // A file from an earlier run would make the check for existence pass without any export.
        std::filesystem::remove(mx::ToUtf8(file));
        // Answers the file dialog in the user's place. Another kind of common dialog is cancelled,
        // so the export cannot go through with the wrong one.
        t::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
            auto* f = dynamic_cast<CFileDialog*>(d);
            if (!f)
                return IDCANCEL;
            f->m_chosen = {CString(file.c_str())};
            f->m_ofn.nFilterIndex = 2;
            return IDOK;
        });
        w->SendMessage(WM_COMMAND, 50020);
        t::SetCommonDialogAnswer(nullptr);
        EXPECT_TRUE(std::filesystem::exists(mx::ToUtf8(file)));

        // Find.
        if (row.pFind) {
            const LONG n = w->m_grid.GetRowCount();
            // Runs the find command once with the given answer. The template and control ids come
            // from the window's table row, so the same lambda serves the department and the
            // subject find.
            auto find = [&](const std::string& answer) {
                t::SetDialogScript(row.pFind->nTemplate, [&](CWnd* d) {
                    t::TypeText(::GetDlgItem(d->m_hWnd, static_cast<int>(row.pFind->nAnswerId)), answer.c_str());
                    t::Click(::GetDlgItem(d->m_hWnd, IDOK));
                });
                w->SendMessage(WM_COMMAND, 50007);
                t::ClearDialogScripts();
            };
            boxes.Push(IDOK);
            find(c.notShown);
            ASSERT_FALSE(boxes.Boxes().empty());
            EXPECT_STREQ(c.notFound, boxes.Boxes().back().text.GetString());
            // Two equal keys: the first is selected.
            const CString key = w->m_grid.GetCellText(n - 2, row.nFindCol);
            // Copies the key of the row before into the last row, so two rows are equal, and puts
            // the cursor on the later one. A find that began at the cursor or ran from the end
            // would stay there; the expected row is n - 2.
            w->m_grid.SetCellText(n - 1, row.nFindCol, key);
            w->m_grid.SetCurrentRow(n - 1);
            find(key.GetString());
            EXPECT_EQ(n - 2, w->m_grid.GetCurrentRow());
            // An empty grid has nothing to find.
            w->m_grid.SetRowCount(0);
            boxes.Push(IDOK);
            // No dialog script is set for this command: the refusal must come before the find
            // dialog opens.
            w->SendMessage(WM_COMMAND, 50007);
            EXPECT_STREQ("没有可查找的记录", boxes.Boxes().back().text.GetString());
            // Refills the grid from the data, which also removes the doubled key written above.
            // The jump checks below need real rows.
            w->Refresh();
        }

        // The jump: off while its target is not registered; behind the target's right.
        const AssistantJumpRunner real = FindAssistantJump(c.target);
        EXPECT_NE(nullptr, real);
        // A null runner stands for a target that does not exist. Command states are worked out in
        // RefreshDisplay, so it has to be called after each change of the registration.
        RegisterAssistantJump(c.target, nullptr);
        w->RefreshDisplay();
        EXPECT_FALSE(w->IsCommandEnabled(50052));
        RegisterAssistantJump(c.target, &RecordJump);
        w->RefreshDisplay();
        EXPECT_TRUE(w->IsCommandEnabled(50052));
        w->m_grid.SetCurrentRow(0);
        g_jumps.clear();
        // The right belongs to the target ledger, not to the window that jumps. Without it a
        // message naming 权限 must appear and no conditions may be handed over; with it exactly one
        // jump is recorded.
        SetRight(ERight::DeptDetailLedger, false);
        boxes.Push(IDOK);
        w->SendMessage(WM_COMMAND, 50052);
        EXPECT_TRUE(g_jumps.empty());
        EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限"));
        SetRight(ERight::DeptDetailLedger, true);
        w->SendMessage(WM_COMMAND, 50052);
        ASSERT_EQ(1u, g_jumps.size());
        EXPECT_EQ(w->m_strLayout, g_jumps[0].strLayout);
        EXPECT_TRUE(g_jumps[0].bUnposted);
        if (c.window == W::BranchSumupSubject) {
            EXPECT_EQ(w->m_strSubject, g_jumps[0].strSubject);
            EXPECT_EQ(1, g_jumps[0].nFirst);
            EXPECT_EQ(4, g_jumps[0].nLast);
            // The 合计 row is no department.
            w->m_grid.SetCurrentRow(w->m_grid.GetRowCount() - 1);
            boxes.Push(IDOK);
            w->SendMessage(WM_COMMAND, 50052);
            EXPECT_STREQ("请先选择一条记录", boxes.Boxes().back().text.GetString());
            EXPECT_EQ(1u, g_jumps.size());
        } else if (c.window == W::BranchSumup3Column) {
            // The months with movements.
            EXPECT_EQ(w->m_strDept, g_jumps[0].strDept);
            // The three-column ledger has no month choice, so it passes the first and last month
            // with movements, as checked against the lines in the test above.
            EXPECT_EQ(static_cast<CBranchSumup3ColumnResultDlg*>(w)->m_nFirstMonth, g_jumps[0].nFirst);
            EXPECT_EQ(static_cast<CBranchSumup3ColumnResultDlg*>(w)->m_nLastMonth, g_jumps[0].nLast);
        } else {
            EXPECT_EQ(w->m_strDept, g_jumps[0].strDept);
        }
        // The registration is global, so the real runner goes back before the next case, and
        // before the jumps made below.
        RegisterAssistantJump(c.target, real);

        // Exit destroys it; a jump into it makes it again with the conditions.
        CAssistantJumpConditions back = g_jumps[0];
        // Starts from the recorded conditions and changes subject, department, months and the
        // unposted flag, so none of the values checked below could be left over from the first
        // opening. The subject is passed as code and name, which is how the combos list it.
        back.strSubject = c.window == W::BranchSumupBranch ? "" : "2203 预收账款";
        back.strDept = c.window == W::BranchSumupSubject ? "" : "华东组";
        back.nFirst = 2;
        back.nLast = 3;
        back.bUnposted = false;
        w->SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
        EXPECT_EQ(nullptr, Global(c.window));
        CAssistantJumpCall call;
        call.pConditions = &back;
        // No condition dialog appears on this path, hence no script: the conditions come from the
        // call, and the window must be made, filled and shown from them alone.
        ASSERT_EQ(IDOK, RunAssistantJump(c.window, call));
        w = Global(c.window);
        ASSERT_NE(nullptr, w);
        EXPECT_TRUE(::IsWindowVisible(w->m_hWnd));
        EXPECT_EQ(2, w->m_nFirst);
        EXPECT_EQ(3, w->m_nLast);
        if (c.window != W::BranchSumupBranch) {
            EXPECT_STREQ("2203", CString(w->m_strSubject).Left(4).GetString());
        }
        if (c.window != W::BranchSumupSubject) {
            EXPECT_EQ(DeptId("华东组"), w->m_lDeptId);
            CString shown;
            // The department must also appear in the window's combo, not only in its member, since
            // the user reads it there.
            w->m_comboDept.GetWindowText(shown);
            EXPECT_STREQ("华东组", shown.GetString());
        }
        w->SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
    }
}

// A large chart: some 1,500 department accounts more, without lines, in
// the conditions of 部门总帐 and 部门明细帐 (a condition naming each
// account in turn would pass SQLite's expression depth); the figures stay
// those of the lines.
TEST_P(DeptLedgerTest, ADepartmentsLedgersReadOverALargeChart)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    ASSERT_TRUE(m_set.AddAccount("6699", "杂项费用", "损益", true));
    std::string values;
    // 15 parents with 99 children each make 1485 department accounts. They are inserted with one
    // statement per parent, because adding them one by one through the helper would be slow.
    for (int p = 1; p <= 15; ++p) {
        char parent[16];
        std::snprintf(parent, sizeof parent, "6699%02d", p);
        ASSERT_TRUE(m_set.AddAccount(parent, "杂项", "损益", true));
        // The child ids are counted on from the parent just added, whose id is the highest at this
        // point. The first child takes the next one through ++id.
        long id = std::stol(m_set.Cell("SELECT MAX(lId) FROM Code"));
        for (int k = 1; k <= 99; ++k) {
            char code[32];
            std::snprintf(code, sizeof code, "%s%02d", parent, k);
            values += std::string(values.empty() ? "" : ", ") + "(" + std::to_string(++id) + ", '" + code +
                      "', '杂项', '', '损益', '', 3, '', 'C', '', '', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)";
        }
        // The parent now has children, so it is no longer an end account.
        Exec("UPDATE Code SET bEnd = 0 WHERE sCode = '" + std::string(parent) + "'");
        Exec("INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, sBookType, "
             "sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, bExchange, bIoCash) "
             "VALUES " +
             values);
        values.clear();
        // The next parent's id follows this parent's children.
        Exec("UPDATE ABIdTable SET lLastId = (SELECT MAX(lId) FROM Code) WHERE sTable = 'Code'");
    }
    ASSERT_LT(1400, std::stoi(m_set.Cell("SELECT COUNT(*) FROM Code WHERE sAssBook LIKE '%C%'")));
    // The accounts were written by SQL behind the program's back, so the account table it keeps in
    // memory has to be loaded again before a window reads it.
    CGetData::LoadCODEINFOMemoryMapTable(g_lpszMqZwDBName);

    const COracle o(m_set, true);
    const std::string key = "s.lDeptId = " + std::to_string(DeptId("行政部"));
    const std::vector<long> accounts = o.Keys("s.lCodeId", "a.sAssBook LIKE '%C%'", key, 4);
    ASSERT_FALSE(accounts.empty());
    auto* w = Open(W::BranchSumupBranch, 533, g_pBranchSumupBranchResultDlg, {"", "行政部", 2, 4, true});
    ASSERT_NE(nullptr, w);
    // None of the new accounts has lines, so only the accounts found by the oracle and the total
    // may appear.
    ASSERT_EQ(static_cast<LONG>(accounts.size() + 1), w->m_grid.GetRowCount());
    CBalanceFigs sum;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        const CBalanceFigs f = Figures(o, "a.lId = " + std::to_string(accounts[i]), key, 2, 4);
        ExpectBalanceRow(w->m_grid, static_cast<LONG>(i), 2, 0, f, false);
        Add(sum, f);
    }
    ExpectBalanceRow(w->m_grid, static_cast<LONG>(accounts.size()), 2, 0, sum, true);

    auto* d = Open(W::BranchDetailBranch, 539, g_pBranchDetailBranchResultDlg, {"", "行政部", 2, 4, true});
    ASSERT_NE(nullptr, d);
    std::size_t lines = 0;
    for (const mx::assistant::CAuxDetailRow& r : d->Rows())
        lines += r.kind == mx::assistant::EAuxDetailRow::Line ? 1 : 0;
    // Counts the lines straight from the posted and unposted tables with the window's conditions.
    // The opening and total rows of the model are not of kind Line and were left out of the count
    // above.
    EXPECT_EQ(std::stoul(m_set.Cell("SELECT COUNT(*) FROM (SELECT s.lId FROM RegSub s JOIN RegMain h ON h.lTieId = "
                                    "s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 AND h.byPeroid "
                                    "BETWEEN 2 AND 4 AND a.sAssBook LIKE '%C%' AND " +
                                    key +
                                    " UNION ALL SELECT s.lId FROM UnregSub s JOIN UnregMain h ON h.lTieId = "
                                    "s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 AND h.byPeroid "
                                    "BETWEEN 2 AND 4 AND a.sAssBook LIKE '%C%' AND " +
                                    key + ") t")),
              lines);
    // Without this, an empty ledger and an empty query would agree on 0 and the test would prove
    // nothing.
    EXPECT_GT(lines, 0u);
}

// 科目转换 of 部门明细帐: the subject column shows names, then codes, then
// names again; the find takes the chosen "code name" in the form shown.
TEST_P(DeptLedgerTest, TheDepartmentLedgerSwitchesSubjectNamesAndCodesAndFindsEither)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    auto* d = Open(W::BranchDetailBranch, 539, g_pBranchDetailBranchResultDlg, {"", "行政部", 1, 12, true});
    ASSERT_NE(nullptr, d);
    ASSERT_TRUE(d->IsCommandEnabled(50021));
    // Takes the highest code among the posted department lines of 行政部, 660204 with the fixture's
    // vouchers. Its rows come late in the grid, so the find has to move the cursor over other
    // subjects.
    const std::string code = m_set.Cell("SELECT MAX(a.sCode) FROM Code a, RegSub s WHERE s.lCodeId = a.lId AND "
                                        "a.sAssBook LIKE '%C%' AND s.lDeptId = 1");
    ASSERT_FALSE(code.empty());
    const std::string name = m_set.Cell("SELECT sCodeName FROM Code WHERE sCode = '" + code + "'");
    // First row whose subject column equals the text, or -1. It serves both to find the expected
    // row and to show that the other form is absent.
    auto firstRow = [&](const std::string& text) -> LONG {
        for (LONG r = 0; r < d->m_grid.GetRowCount(); ++r)
            if (d->m_grid.GetCellText(r, 2) == text.c_str())
                return r;
        return -1;
    };
    // Each round ends by sending the switch command, so the three rounds see names, codes and
    // names again. The last round shows that the switch goes back and does not merely go one way.
    for (bool names : {true, false, true}) {
        SCOPED_TRACE(names);
        const LONG want = firstRow(names ? name : code);
        ASSERT_GE(want, 0);
        EXPECT_LT(firstRow(names ? code : name), 0);
        t::SetDialogScript(932, [&](CWnd* f) {
            // The combo is searched by the code before the separator in either form. The dialog
            // must translate the choice into what the grid shows at the moment, the name or the
            // code.
            EXPECT_TRUE(auxtest::SelectComboText(::GetDlgItem(f->m_hWnd, 8085), code, true));
            t::Click(::GetDlgItem(f->m_hWnd, IDOK));
        });
        // Puts the cursor on the last row, away from the expected one, so a find that does nothing
        // fails.
        d->m_grid.SetCurrentRow(d->m_grid.GetRowCount() - 1);
        d->SendMessage(WM_COMMAND, 50007);
        t::ClearDialogScripts();
        EXPECT_EQ(want, d->m_grid.GetCurrentRow());
        d->SendMessage(WM_COMMAND, 50021);
    }
}

// The find dialogs as a table: each refusal with its message, then a pass.
TEST_P(DeptLedgerTest, FindDialogsRefuseWithTheirMessagesAndHandBackTheAnswer)
{
    using mx::assistant::CAuxFindDlg;
    using mx::assistant::CAuxFindKind;
    // One name begins with a digit and so looks like a code, the other holds a quote that breaks
    // carelessly built SQL. The second 张三 and 王五 of 2号车间 are there for the checks that a person
    // belongs to the department.
    Exec("INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (9, 9, '03', '2号车间', '', 0), "
         "(10, 10, '04', 'O''Brien组', '', 0)");
    Exec("INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (9, 9, '009', '张三', 2, ''), "
         "(10, 10, '010', '王五', 9, '')");
    struct CCase
    {
        const CAuxFindKind* kind;
        const char* answer;
        const char* second;
        const char* message;     // "" passes
        const char* input = "";  // the window's text input
    } const cases[] = {
        {&mx::assistant::kBranchNameFind, "", "", "部门不能为空!"},
        {&mx::assistant::kBranchNameFind, " ", "", "非法的部门"},
        {&mx::assistant::kBranchNameFind, "2号车间", "", ""},
        {&mx::assistant::kBranchNameFind, "O'Brien组", "", ""},
        {&mx::assistant::kBranchNameFind, "O'", "", "非法的部门"},
        {&mx::assistant::kBranchFind, "", "", "部门不能为空!"},
        {&mx::assistant::kBranchFind, "行政部", "", ""},
        {&mx::assistant::kUnitBranchFind, "", "", "部门不能不空!"},
        {&mx::assistant::kSubjectCodeFind, "", "", "科目名称不能为空，请重新输入。"},
        {&mx::assistant::kSubjectCodeFind, "99'99", "", "非法的科目名称，请重新输入。"},
        {&mx::assistant::kSubjectCodeFind, "660201", "", ""},
        {&mx::assistant::kPersonFind, "", "张三", "部门不能为空!"},
        {&mx::assistant::kPersonFind, "无此部门", "张三", "非法的部门"},
        {&mx::assistant::kPersonFind, "行政部", "", "个人不能为空，请重新输入!"},
        {&mx::assistant::kPersonFind, "行政部", "赵六", "非法的姓名"},
        // 王五 is a person of 2号车间 only.
        {&mx::assistant::kPersonFind, "行政部", "王五", "该用户不属于该部门，请重新输入其他名字。"},
        // Two 张三: of 行政部 and of 销售部.
        {&mx::assistant::kPersonFind, "销售部", "张三", ""},
        {&mx::assistant::kPersonFind, "行政部", "张三", ""},
        {&mx::assistant::kUnitFind, "", "", "单位不能为空!"},
        {&mx::assistant::kUnitSubjectFind, "", "", "单位不能为空!"},
        {&mx::assistant::kUnitSubjectFind, "南方公司", "", ""},
        {&mx::assistant::kLedgerSubjectFind, "", "", "科目不能为空!"},
        {&mx::assistant::kProjectFind, "", "", "项目不能都为空!", "5001 生产成本"},
        {&mx::assistant::kProjectFind, "一号工程", "", "", "5001 生产成本"},
        {&mx::assistant::kUnitProjectFind, "", "", "单位和项目不能都为空!", "5001"},
        {&mx::assistant::kUnitProjectFind, "", "一号工程", "", "5001"},
        {&mx::assistant::kUnitProjectFind, "南方公司", "", "", "5001"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind->pszClass) + " '" + c.answer + "' '" + c.second + "'");
        CAuxFindDlg dlg(*c.kind, nullptr);
        // The text the opening window hands the dialog, such as the subject. It must be set before
        // the dialog runs.
        dlg.m_strInput = c.input;
        // Runs the dialog with OK pressed after the lambda has filled it, and checks that it gives
        // the message and stays, or passes when the message is empty.
        auxtest::ExpectOkOutcome(
            dlg, c.kind->nTemplate,
            [&](CWnd* d) {
                t::TypeText(::GetDlgItem(d->m_hWnd, static_cast<int>(c.kind->nAnswerId)), c.answer);
                if (c.kind->nSecondId)
                    t::TypeText(::GetDlgItem(d->m_hWnd, static_cast<int>(c.kind->nSecondId)), c.second);
            },
            c.message);
        if (!*c.message) {
            EXPECT_STREQ(c.answer, dlg.m_strAnswer.GetString());
        }
    }
    // A picker cancelled leaves the answer as typed.
    {
        CAuxFindDlg dlg(mx::assistant::kBranchNameFind, nullptr);
        // The picker opens from inside the find dialog, so both scripts have to be in place before
        // DoModal. This one closes the picker without a choice as soon as it comes up.
        t::SetDialogScript(CDeptReferenceDlg::IDD, [](CWnd* d) { static_cast<CDialog*>(d)->EndDialog(IDCANCEL); });
        t::SetDialogScript(1928, [&](CWnd* d) {
            t::TypeText(::GetDlgItem(d->m_hWnd, 8081), "行政部");
            t::Click(::GetDlgItem(d->m_hWnd, 8082));
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        t::ClearDialogScripts();
        EXPECT_STREQ("行政部", dlg.m_strAnswer.GetString());
    }
    // The persons' combo of a department: 2号车间 holds 王五 alone.
    {
        CAuxFindDlg dlg(mx::assistant::kPersonNameFind, nullptr);
        // 9 is the id of 2号车间. The combo must list that department's persons only; OK is pressed
        // without choosing, so the answer shows which entry the dialog preselects.
        dlg.m_lInput = 9;
        int count = -1;
        t::SetDialogScript(932, [&](CWnd* d) {
            count = static_cast<int>(::SendDlgItemMessage(d->m_hWnd, 8085, CB_GETCOUNT, 0, 0));
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        t::ClearDialogScripts();
        EXPECT_EQ(1, count);
        EXPECT_STREQ("王五", dlg.m_strAnswer.GetString());
    }
    // The combo rows: what each lists for its input, the choice handed
    // back, nothing chosen refused, nothing to list ending the dialog.
    struct CComboCase
    {
        const CAuxFindKind* kind;
        const char* input;
        UINT nCombo;
        int pick;             // the item chosen, -1 none
        int listed;           // the items listed
        const char* answer;   // handed back
        const char* message;  // "" none
    } const combos[] = {
        {&mx::assistant::kProjectItemFind, "01", 2208, 1, 2, "二号工程", ""},
        {&mx::assistant::kProjectItemFind, "01", 2208, -1, 2, "", "产品名称不能为空!"},
        {&mx::assistant::kProjectSubjectFind, "01", 2208, 0, 2, "5001 生产成本", ""},
        {&mx::assistant::kProjectSubjectFind, "0'1", 2208, 0, 0, "", "没有符合条件的科目!"},
        {&mx::assistant::kUnitClassFind, "", 2210, 1, 3, "供应商", ""},
    };
    // Each run has its own responder, so its list of boxes starts empty and the single expected
    // message is entry 0.
    auto runCombo = [&](const CComboCase& c) {
        SCOPED_TRACE(std::string(c.kind->pszClass) + " '" + c.input + "'");
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (*c.message)
            boxes.Push(IDOK);
        CAuxFindDlg dlg(*c.kind, nullptr);
        dlg.m_strInput = c.input;
        int listed = -1;
        bool stayed = false;
        t::SetDialogScript(c.kind->nTemplate, [&](CWnd* d) {
            HWND combo = ::GetDlgItem(d->m_hWnd, static_cast<int>(c.nCombo));
            listed = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
            // A pick of -1 has to clear the selection actively, because the dialog may have
            // preselected an entry; only then is the refusal of an empty choice reached.
            if (c.pick >= 0)
                t::SelectItem(combo, c.pick);
            else
                ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            // If the modal loop is to continue after OK, the dialog has refused. It is then ended
            // by hand, otherwise DoModal would not return; the result is IDCANCEL in that case.
            if (static_cast<CDialog*>(d)->ContinueModal()) {
                stayed = true;
                static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
            }
        });
        const INT_PTR r = dlg.DoModal();
        t::ClearDialogScripts();
        // With nothing to list the dialog ends by itself, so the script may not get to count the
        // entries. The number is compared only where entries are expected.
        if (c.listed) {
            EXPECT_EQ(c.listed, listed);
        }
        EXPECT_EQ(*c.message ? IDCANCEL : IDOK, r);
        // Staying open is right only for a refusal with a list to choose from. The empty list also
        // gives a message, but closes.
        EXPECT_EQ(*c.message && c.listed, stayed);
        if (*c.message) {
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_STREQ(c.message, boxes.Boxes()[0].text.GetString());
        } else {
            EXPECT_STREQ(c.answer, dlg.m_strAnswer.GetString());
        }
    };
    for (const CComboCase& c : combos)
        runCombo(c);
    // Comes after the table because one of its rows still needs the three classes. With the table
    // empty, the same find must report that there are none.
    Exec("DELETE FROM EnterClass");
    runCombo({&mx::assistant::kUnitClassFind, "", 2210, 0, 0, "", "没有单位分类!"});

    // CSubjectUnitFindDlg walks the window's grid itself: an empty answer
    // and an empty grid are refused (it stays open); no match says so and
    // closes; a match takes the focus to the first equal row.
    auto* w = Open(W::BranchSumupBranch, 533, g_pBranchSumupBranchResultDlg, {"", "行政部", 1, 4, true});
    ASSERT_NE(nullptr, w);
    CMxGrid& grid = w->m_grid;
    const LONG rows = grid.GetRowCount();
    ASSERT_GT(rows, 2);
    const CString key = grid.GetCellText(1, 0);
    // Rows 1 and the last now hold the same key, so the final walk can show that the first one
    // wins.
    grid.SetCellText(rows - 1, 0, key);
    struct CWalk
    {
        const CAuxFindKind* kind;
        const char* answer;
        bool emptyGrid;
        const char* message;  // "" none
        bool stays;
        LONG row;  // the focused row, -1 unchanged
    } const walks[] = {
        {&mx::assistant::kSubjectUnitFind, "", false, "科目不能为空！", true, -1},
        {&mx::assistant::kSubjectUnitFind, key.GetString(), true, "您的记录集是空的！", true, -1},
        {&mx::assistant::kSubjectUnitFind, "9999", false, "没有该科目的记录！", false, -1},
        {&mx::assistant::kSubjectUnitFindUnit, "无此单位", false, "没有该单位的记录！", false, -1},
        {&mx::assistant::kSubjectUnitFind, key.GetString(), false, "", false, 1},
    };
    for (const CWalk& c : walks) {
        SCOPED_TRACE(std::string(c.kind->pszLabel) + " '" + c.answer + "'");
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (*c.message)
            boxes.Push(IDOK);
        CMxGrid* walked = &grid;
        if (c.emptyGrid)
            grid.SetRowCount(0);
        grid.SetCurrentRow(0);
        CAuxFindDlg dlg(*c.kind, nullptr);
        // The dialog works directly on the caller's grid and key column, so no find result is
        // passed back: the outcome is the grid's current row.
        dlg.m_pGrid = walked;
        dlg.m_nKeyCol = 0;
        bool stayed = false;
        t::SetDialogScript(c.kind->nTemplate, [&](CWnd* d) {
            t::TypeText(::GetDlgItem(d->m_hWnd, 8081), c.answer);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            // Same device as above: a dialog still running after OK has refused and must be ended
            // here.
            if (static_cast<CDialog*>(d)->ContinueModal()) {
                stayed = true;
                static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
            }
        });
        const INT_PTR r = dlg.DoModal();
        t::ClearDialogScripts();
        EXPECT_EQ(c.stays, stayed);
        EXPECT_EQ(c.stays ? IDCANCEL : IDOK, r);
        if (*c.message) {
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_STREQ(c.message, boxes.Boxes()[0].text.GetString());
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
        }
        if (c.row >= 0) {
            EXPECT_EQ(c.row, grid.GetCurrentRow());
        }
        if (c.emptyGrid)
            w->Refresh();
        // Refresh restored the real text of the last row, so the doubled key is written again for
        // the next walk. Where nothing was refreshed this changes nothing.
        grid.SetCellText(grid.GetRowCount() - 1, 0, key);
    }
    w->SendMessage(WM_COMMAND, 50010);
    mx::ui::PumpMessages();
}

// The list helpers: which departments and subjects each lists, once each,
// and the selection rule.
TEST_P(DeptLedgerTest, ListHelpersListEachEntryOnceAndSelectByExactText)
{
    using namespace mx::assistant;
    Exec("INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (9, 9, '03', '2号车间', '', 0)");
    // Gives the lists something to tell apart: a person line, a department line for 03 and a
    // project line with a department. These vouchers are unposted, and the lists must still take
    // them in.
    Voucher("2003-03-21 记 1221 借 3 个人=001 / 660201 贷 3 部门=03");
    Voucher("2003-03-22 记 5001 借 2 部门=03 项目=01:001 / 1001 贷 2");
    // A throwaway dialog with one drop-down list, registered under an id of its own. The list
    // helpers only need a parent window and a control id, so no real ledger window has to be
    // opened.
    DLGTEMPLATEDATA d;
    d.nID = 64001;
    d.cx = 200, d.cy = 60;
    d.lpszCaption = "lists";
    d.items = {DlgComboBox(100, 4, 4, 180, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE)};
    mx::ui::AddDialogTemplate(nullptr, d);
    CDialog host(64001, nullptr);
    ASSERT_TRUE(host.Create(64001, nullptr));
    HWND combo = ::GetDlgItem(host.m_hWnd, 100);
    auto texts = [&] {
        std::vector<std::string> v;
        const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[128] = {};
            ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            v.emplace_back(text);
        }
        return v;
    };
    auto selected = [&] { return static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0)); };
    EXPECT_EQ(1, FillAllDeptCombo(nullptr, host.m_hWnd, 100, ""));
    // Compares the whole list in order, so an entry missing, doubled or misplaced fails. The empty
    // text passed above selects the first entry.
    EXPECT_EQ((std::vector<std::string>{"行政部", "销售部", "华东组", "2号车间"}), texts());
    EXPECT_EQ(0, selected());
    EXPECT_EQ(1, FillBranchDeptCombo(nullptr, host.m_hWnd, 100, "2号车间"));
    EXPECT_EQ((std::vector<std::string>{"行政部", "销售部", "华东组", "2号车间"}), texts());
    EXPECT_EQ(3, selected());
    EXPECT_EQ(1, FillBranchDeptCombo(nullptr, host.m_hWnd, 100, "无此部门"));
    // A department that is not listed leaves the combo without a selection, although the fill
    // itself succeeds with 1.
    EXPECT_EQ(-1, selected());
    // Person lines (1221 张三 of 行政部) give 行政部 alone.
    EXPECT_EQ(1, FillPersonDeptCombo(nullptr, host.m_hWnd, 100, ""));
    EXPECT_EQ((std::vector<std::string>{"行政部"}), texts());
    LONG person = -1;
    // An unknown person falls back to the first entry, unlike the unknown department above, and
    // the id of that entry is written to person. It starts at -1 to show that it was written.
    EXPECT_EQ(1, FillPersonCombo(nullptr, 2, "无此人", host.m_hWnd, 100, &person));
    EXPECT_EQ((std::vector<std::string>{"李四"}), texts());
    EXPECT_EQ(0, selected());
    EXPECT_EQ(std::stol(m_set.Cell("SELECT lId FROM Person WHERE sName = '李四'")), person);
    // The parents of each kind's sub-accounts, each once.
    struct
    {
        EAuxKind kind;
        std::vector<std::string> parents;
    } const kinds[] = {{EAuxKind::Dept, {"6602 管理费用"}},
                       {EAuxKind::Person, {}},
                       {EAuxKind::Unit, {}},
                       {EAuxKind::Project, {}}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        // The return value tells whether there was anything to list. With no parents the combo
        // must also have been emptied, or the previous kind's entries would still be in texts().
        EXPECT_EQ(k.parents.empty() ? 0 : 1, FillAssSubjectCombo(nullptr, host.m_hWnd, 100, "", k.kind));
        EXPECT_EQ(k.parents, texts());
    }
    // 1221 had no sub-accounts, so the person kind listed nothing. With a person-accounted child
    // it becomes a parent and must appear once; the unknown text 无 selects it as the first entry.
    ASSERT_TRUE(m_set.AddAccount("122101", "职工借款", "资产", true));
    Exec("UPDATE Code SET sAssBook = 'A' WHERE sCode = '122101'");
    EXPECT_EQ(1, FillAssSubjectCombo(nullptr, host.m_hWnd, 100, "无", EAuxKind::Person));
    EXPECT_EQ((std::vector<std::string>{"1221 其他应收款"}), texts());
    EXPECT_EQ(0, selected());
    host.DestroyWindow();
}

// The department condition dialogs as a case table per row: the empty and
// the unknown department refused with their messages (the dialog stays
// open), a name holding a quote and one that only begins like it, a name
// with a digit, a department with unposted lines only; accepted, the
// dialog hands back the department's id. Without department subjects the
// subject dialogs say so and open nothing.
TEST_P(DeptLedgerTest, DepartmentConditionDialogsCheckInOrder)
{
    using mx::assistant::CAuxQueryDlg;
    using mx::assistant::CAuxQueryRow;
    Exec("INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (9, 9, '03', '2号车间', '', 0), "
         "(10, 10, '04', 'O''Brien组', '', 0)");
    const char kEmpty[] = "部门不能为空，请重新输入。";
    const char kUnknown[] = "没有该部门，请重新输入。";
    const struct
    {
        const char* dept;
        const char* message;  // "" accepted
        long deptId;
        const char* name = nullptr;  // the name the dialog goes on with, the typed text when null
    } answers[] = {
        {"", kEmpty, 0},
        {"无此部门", kUnknown, 0},
        {"O'", kUnknown, 0},
        {"O'Brien组", "", 10},
        {"2号车间", "", 9},
        {"销售部", "", 2},
        {"华东组", "", 3},
        // A code as well as a name.
        {"03", "", 9, "2号车间"},
        {"0201", "", 3, "华东组"},
        {"04", "", 10, "O'Brien组"},
        {"09", kUnknown, 0},
    };
    // The dialogs that ask for a department. They share one department check, so the same answers
    // are run through each of them.
    const CAuxQueryRow* const withDept[] = {&mx::assistant::kBranchSumupBranchQuery,
                                            &mx::assistant::kBranchSumup3ColumnQuery,
                                            &mx::assistant::kBranchDetailBranchQuery,
                                            &mx::assistant::kBranchDetail3ColumnQuery,
                                            &mx::assistant::kBranchDetailMultiQuery};
    for (const CAuxQueryRow* row : withDept)
        for (const auto& a : answers) {
            SCOPED_TRACE(std::to_string(row->nTemplate) + " '" + a.dept + "'");
            CAuxQueryDlg dlg(*row, nullptr);
            auxtest::ExpectOkOutcome(
                dlg, row->nTemplate,
                [&](CWnd* d) { Choose(d, {row->pszSubjectFilter ? "6602" : "", a.dept, 2, 3, false}); }, a.message);
            // After a refusal there is no result to look at; the members are compared for accepted
            // answers only.
            if (*a.message)
                continue;
            EXPECT_EQ(a.deptId, dlg.m_lDeptId);
            // A typed code is replaced by the department's name, so 0201 must come back as 华东组. A
            // typed name comes back unchanged.
            EXPECT_STREQ(a.name ? a.name : a.dept, dlg.m_strDept.GetString());
            if (row->bMonths) {
                EXPECT_EQ(2, dlg.m_nFirst);
                EXPECT_EQ(3, dlg.m_nLast);
            }
            if (row->pszSubjectFilter) {
                EXPECT_STREQ("6602", dlg.m_strSubject.Left(4).GetString());
            }
        }
    // No department subject: the dialogs of a subject say so and cancel.
    Exec("UPDATE Code SET sAssBook = '' WHERE sAssBook LIKE '%C%'");
    // The dialogs look for subjects in the account table held in memory, so the change made by SQL
    // has to be loaded before it can have an effect.
    CGetData::LoadCODEINFOMemoryMapTable(g_lpszMqZwDBName);
    for (const CAuxQueryRow* row : {&mx::assistant::kBranchSumupSubjectQuery, &mx::assistant::kBranchSumup3ColumnQuery,
                                    &mx::assistant::kBranchDetailSubjectQuery,
                                    &mx::assistant::kBranchDetail3ColumnQuery}) {
        SCOPED_TRACE(row->nTemplate);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        CAuxQueryDlg dlg(*row, nullptr);
        // No script is set, because the dialog must end before it can be answered. The single
        // message box gets its answer from the push above.
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ("没有部门核算科目！", boxes.Boxes()[0].text.GetString());
    }
}

// Departments' lDeptId and persons' lPersonId are their lId, in the
// directories and on every balance row and line that names them.
TEST_P(DeptLedgerTest, DepartmentKeysAreTheirIds)
{
    Voucher("2003-03-21 记 1221 借 3 部门=02 个人=002 / 1001 贷 3 posted");
    Voucher("2003-03-22 记 1221 借 4 部门=01 个人=001 / 1001 贷 4");
    EXPECT_EQ("0", m_set.Cell("SELECT COUNT(*) FROM Dept WHERE lDeptId <> lId"));
    EXPECT_EQ("0", m_set.Cell("SELECT COUNT(*) FROM Person WHERE lPersonId <> lId"));
    for (const char* table : {"AssAcc", "RegSub", "UnregSub"}) {
        SCOPED_TRACE(table);
        const std::string t = table;
        // Looks for rows whose department has no directory entry of that id. The windows compare
        // lDeptId with Dept.lId directly, so such a row would vanish from the ledgers without a
        // message.
        EXPECT_EQ("0", m_set.Cell("SELECT COUNT(*) FROM " + t + " a WHERE a.lDeptId > 0 AND NOT EXISTS (SELECT 1 FROM "
                                                                "Dept d WHERE d.lId = a.lDeptId)"));
        // Also requires that the person belongs to the department named on the same row, not
        // merely that the person exists.
        EXPECT_EQ("0", m_set.Cell("SELECT COUNT(*) FROM " + t + " a WHERE a.lPersonId > 0 AND NOT EXISTS (SELECT 1 "
                                                                "FROM Person p WHERE p.lId = a.lPersonId AND p.lDeptId = a.lDeptId)"));
    }
    // The checks above hold trivially for tables without person rows, so these two make sure there
    // are some in the balances and among the unposted lines.
    EXPECT_NE("0", m_set.Cell("SELECT COUNT(*) FROM AssAcc WHERE lPersonId > 0"));
    EXPECT_NE("0", m_set.Cell("SELECT COUNT(*) FROM UnregSub WHERE lPersonId > 0"));
}

// The filter dialog: 取消过滤 greys the radios and keeps their choice; the
// caller's column is -1 then.
TEST_P(DeptLedgerTest, TheFilterDialogGivesTheColumnOrNone)
{
    CFilterConditionDlg dlg(nullptr);
    bool greyed = false, back = false;
    t::SetDialogScript(CFilterConditionDlg::IDD, [&](CWnd* d) {
        // Chooses a column and then switches the filter off, on and off again. In between, the
        // radios must be usable again with the earlier choice still checked; the dialog is left
        // with the filter off.
        t::Click(::GetDlgItem(d->m_hWnd, 8048));
        t::Click(::GetDlgItem(d->m_hWnd, CFilterConditionDlg::IDC_CANCEL_FILTER));
        greyed = !::IsWindowEnabled(::GetDlgItem(d->m_hWnd, 8342));
        t::Click(::GetDlgItem(d->m_hWnd, CFilterConditionDlg::IDC_CANCEL_FILTER));
        back = ::IsWindowEnabled(::GetDlgItem(d->m_hWnd, 8342)) &&
               ::SendDlgItemMessage(d->m_hWnd, 8048, BM_GETCHECK, 0, 0) == BST_CHECKED;
        t::Click(::GetDlgItem(d->m_hWnd, CFilterConditionDlg::IDC_CANCEL_FILTER));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    t::ClearDialogScripts();
    EXPECT_TRUE(greyed);
    EXPECT_TRUE(back);
    // m_nColumn keeps the radio's choice even while the filter is off. Callers have to ask
    // FilterColumn, which gives -1 then.
    EXPECT_EQ(2, dlg.m_nColumn);
    EXPECT_EQ(-1, dlg.FilterColumn());
}

// A parameterised suite runs only where it is instantiated. The suite derived below needs an
// instantiation of its own.
DBTEST_ENGINES(DeptLedgerTest);


// The detail-ledger engine against plain SQL: the set above grown by person
// lines on 1221 and its person leaf 122101, an unposted voucher whose date
// month (March) is not its period (4), two vouchers of one period entered
// out of date order, a reversal on the other side and two in red ink, a
// month with unposted lines only.
class AuxDetailTest : public DeptLedgerTest
{
protected:
    void SetUpSet() override
    {
        // The base vouchers come first, as the department cases of this suite are computed over
        // them as well.
        DeptLedgerTest::SetUpSet();
        ASSERT_TRUE(m_set.AddAccount("122101", "职工借款", "资产", true));
        ASSERT_TRUE(m_set.AddAccount("122102", "备用金", "资产", true));
        Exec("UPDATE Code SET sAssBook = 'A' WHERE sCode IN ('122101', '122102')");
        // 张三 of 行政部 opens on both person accounts of 1221.
        basetest::CAuxKey zhang;
        zhang.sDept = "01";
        zhang.sPerson = "001";
        ASSERT_TRUE(m_set.AddOpeningBalance("122101", "10", 0, "", zhang));
        ASSERT_TRUE(m_set.AddOpeningBalance("122102", "5.05", 0, "", zhang));
        // Entered before the vouchers of 3, 10 and 12 May although it is dated the 28th. The
        // ledger has to sort by date within the period, or the running balances of those lines
        // will differ.
        Voucher("2003-05-28 记 122102 借 300 部门=01 个人=001 / 1001 贷 300 posted");
        Voucher("2003-05-03 记 122101 借 80.80 部门=01 个人=001 / 122102 贷 20 部门=02 个人=002 / 1001 贷 60.80 "
                "posted");
        Voucher("2003-05-10 记 122102 贷 45.45 部门=01 个人=001 / 1001 借 45.45 posted");
        // A reversal: the line's amount back on the other side.
        Voucher("2003-05-12 记 122101 贷 80.80 部门=01 个人=001 / 1001 借 80.80 posted");
        // Reversals in red ink: a negative amount on the line's own side.
        Voucher("2003-05-20 记 122101 借 6 部门=01 个人=001 红字 / 1001 贷 6 红字 posted");
        // Lowers March's debit of 行政部 in 6602: 10 - 2.02 = 7.98. Taken as a credit it would leave
        // the same balance but the wrong month total.
        Voucher("2003-03-28 记 660202 借 2.02 部门=01 红字 / 1001 贷 2.02 红字 posted");
        Voucher("2003-05-31 记 122102 借 7 部门=02 个人=002 / 1001 贷 7");
        Voucher("2003-06-02 记 122101 贷 3.3 部门=02 个人=002 / 1001 借 3.3");
        Voucher("2003-05-13 记 660201 借 6 部门=01 / 1001 贷 6 posted");
        Voucher("2003-07-31 记 660204 借 4 部门=01 数量=2 外币=0.8 / 1001 贷 4");
        // Entered in May and July, booked in periods 6 and 8.
        Exec("UPDATE UnregMain SET byPeroid = 6 WHERE dtBill = '2003-05-31 00:00:00'");
        // Now the period and the month of the date differ. Ranges must follow the period: a query
        // for months 5-6 finds the 31 May voucher in 6, and one for month 7 alone must not show
        // the 31 July one.
        Exec("UPDATE UnregMain SET byPeroid = 8 WHERE dtBill = '2003-07-31 00:00:00'");
    }

    // One expected row.
    struct CWant
    {
        mx::assistant::EAuxDetailRow kind;
        std::string digest;
        // debit and credit are the row's amounts on each side; balance is debit-positive after the
        // row.
        CFig debit, credit, balance;
        int period = 0;
        bool unposted = false;
    };
    // The lines of the groups from the voucher tables, ordered by group,
    // period, posted first, date, category, number, line.
    struct CLine
    {
        // The values of the group columns, outermost first: department and person for the person
        // ledgers, empty when the ledger has a single group.
        std::vector<long> group;
        int period;
        bool posted;
        bool debit;
        CFig a;
    };
    // Reads the expected lines in the ledger's order. Group columns become k0, k1 and so on, and
    // orderCols names those or other output columns such as code. With no group columns every line
    // falls into one group.
    std::vector<CLine> Lines(const std::vector<std::string>& groupCols, const std::vector<std::string>& orderCols,
                             const std::string& where, int first, int last, bool unposted)
    {
        std::string cols;
        for (std::size_t i = 0; i < groupCols.size(); ++i)
            cols += groupCols[i] + " AS k" + std::to_string(i) + ", ";
        std::string order;
        for (const std::string& o : orderCols)
            order += o + ", ";
        auto one = [&](bool posted) {
            // where is appended after AND as it is, so a condition with an OR has to arrive in
            // brackets, as the callers' account condition does.
            return "SELECT " + cols + "h.byPeroid AS p, " + (posted ? "1" : "0") +
                   " AS posted, s.bDirect, s.mMoney, s.mForeign, s.dAmount, h.dtBill AS d, h.sSign AS g, h.lRegId "
                   "AS n, s.nRow AS r, s.lId AS i, a.sCode AS code FROM " +
                   (posted ? "RegSub s JOIN RegMain" : "UnregSub s JOIN UnregMain") +
                   " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 AND h.byPeroid "
                   "BETWEEN " +
                   std::to_string(first) + " AND " + std::to_string(last) + " AND " + where;
        };
        // The order ends with the line id, so equal dates and numbers still give one fixed
        // sequence. posted DESC puts the posted lines of a period before its unposted ones,
        // whatever their dates.
        std::string sql = "SELECT * FROM (" + one(true) + (unposted ? " UNION ALL " + one(false) : "") +
                          ") t ORDER BY " + order + "p, posted DESC, d, g, n, r, i";
        char** cells = nullptr;
        int nc = 0, nr = 0;
        EXPECT_EQ(0, m_set.Year().GetData(sql.c_str(), cells, nc, nr)) << sql;
        std::vector<CLine> out;
        const std::size_t k = groupCols.size();
        for (int r = 0; r < nr; ++r) {
            // The cells come back as one flat array of strings, row after row, so a row starts at
            // r * nc.
            char** row = cells + static_cast<std::size_t>(r) * static_cast<std::size_t>(nc);
            CLine l;
            for (std::size_t c = 0; c < k; ++c)
                l.group.push_back(std::stol(row[c]));
            l.period = std::stoi(row[k]);
            l.posted = std::string(row[k + 1]) == "1";
            l.debit = std::string(row[k + 2]) != "0";
            // Money is parsed straight to 1/10000 units, without passing through a double. The
            // foreign amount and the quantity may be null in the table and count as 0 then.
            basetest::ParseMoney(row[k + 3], l.a.m);
            basetest::ParseMoney(row[k + 4] ? row[k + 4] : "0", l.a.f);
            l.a.q = std::llround(std::stod(row[k + 5] ? row[k + 5] : "0") * 10000);
            out.push_back(l);
        }
        // The buffer belongs to the database layer. It is given back only after each cell has been
        // converted into the CLine values.
        m_set.Year().ReleaseBuffer(cells, nc, nr);
        return out;
    }
    // Amount of a line as a change of the debit-positive balance. A red-ink debit of 6 is stored
    // as -6 and lowers the balance by 6.
    static CFig Signed(const CLine& l) { return l.debit ? l.a : CFig{} - l.a; }

    static void Expect(const std::vector<mx::assistant::CAuxDetailRow>& got, const std::vector<CWant>& want)
    {
        // Stops here on a different length, because the loop below indexes both lists.
        ASSERT_EQ(want.size(), got.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i) + " " + want[i].digest);
            const mx::assistant::CAuxDetailRow& g = got[i];
            EXPECT_EQ(want[i].kind, g.kind);
            // Total and opening rows are known by their digest. Lines are identified by period and
            // posting state instead, and by their amounts, so their digest is not compared.
            if (g.kind != mx::assistant::EAuxDetailRow::Line) {
                EXPECT_EQ(want[i].digest, g.strDigest.GetString());
            } else {
                EXPECT_EQ(want[i].period, g.nPeriod);
                EXPECT_EQ(want[i].unposted, g.bUnposted);
            }
            // The model keeps money as scaled integers and the quantity as a double; only the
            // latter has to be rounded to 1/10000 units.
            auto fig = [](const mx::books::CBookAmounts& a) {
                return CFig{a.mMoney.int64, a.mFgn.int64, std::llround(a.dAmt * 10000)};
            };
            for (auto [w, h, what] : {std::tuple{want[i].debit, fig(g.debit), "debit"},
                                      std::tuple{want[i].credit, fig(g.credit), "credit"},
                                      std::tuple{want[i].balance, fig(g.balance), "balance"}}) {
                EXPECT_EQ(w.m, h.m) << what;
                EXPECT_EQ(w.f, h.f) << what;
                EXPECT_EQ(w.q, h.q) << what;
            }
        }
    }
};

// Every row of the kinds the ledgers use — by department with month rows
// and a year-to-date 累计, by subject of one department, one group with
// its opening always shown, department and person with their subtotals —
// against SQL, over ranges of one month, several, none with lines, with and
// without unposted lines.
TEST_P(AuxDetailTest, EveryRowOfEveryKindMatchesTheVoucherLines)
{
    using namespace mx::assistant;
    using R = EAuxDetailRow;
    // A level names its grouping key, the text of its opening row and the text of its subtotal; a
    // null text means that the row is not made. Persons are grouped in two levels, with the
    // opening only on the inner one.
    const CAuxGroupLevel deptLevel[] = {{EAuxGroupKey::Dept, "部门期初", nullptr}};
    const CAuxGroupLevel accountLevel[] = {{EAuxGroupKey::Account, "期初余额", nullptr}};
    const CAuxGroupLevel personLevels[] = {{EAuxGroupKey::Dept, nullptr, "部门小计"},
                                           {EAuxGroupKey::Person, "个人期初", "个人小计"}};
    struct CKindCase
    {
        const char* name;
        CAuxDetailKind kind;
        EAuxKind aux;
        std::vector<std::string> groups, order;  // SQL group and order columns
    } const kinds[] = {
        {"by department", {deptLevel, 1, true, false, "累计", true}, EAuxKind::Dept, {"s.lDeptId"}, {"k0"}},
        {"by subject", {accountLevel, 1, true, false, nullptr, false}, EAuxKind::Dept, {"s.lCodeId"}, {"code"}},
        {"one group", {nullptr, 0, true, true, nullptr, false, "期初余额"}, EAuxKind::Dept, {}, {}},
        {"by person", {personLevels, 2, false, false, "合计", false}, EAuxKind::Person, {"s.lDeptId", "s.lPersonId"}, {"k0", "k1"}},
    };
    struct CQuery
    {
        // dept 0 means no restriction. The cases include a range without any line (7-7), a start
        // in the middle of the year, and months 5-6, which test the voucher booked in another
        // period than its date.
        const char* subject;
        long dept;
        int first, last;
        bool unposted;
    } const queries[] = {
        {"6602", 0, 1, 4, true},
        {"6602", 0, 2, 3, false},
        {"6602", 1, 3, 5, true},
        {"6602", 0, 7, 7, true},
        {"2203", 0, 1, 12, true},
        {"2203", 3, 4, 4, true},
        {"660204", 1, 1, 12, false},
        {"1221", 0, 5, 5, false},
        {"1221", 0, 5, 6, true},
        {"1221", 1, 1, 12, true},
        {"1221", 2, 6, 6, true},
    };
    const mx::books::CBookData data(g_pDB);
    std::size_t seen = 0;
    for (const CKindCase& k : kinds) {
        for (const CQuery& c : queries) {
            const bool person = k.aux == EAuxKind::Person;
            // The person kind goes with 1221 and the department kinds with the other subjects; the
            // remaining pairs have no lines of that kind.
            if (person != (std::string(c.subject) == "1221"))
                continue;
            SCOPED_TRACE(std::string(k.name) + " " + c.subject + " dept " + std::to_string(c.dept) + " " +
                         std::to_string(c.first) + "-" + std::to_string(c.last) + (c.unposted ? " unposted" : ""));
            // The accounts: the subject and its sub-accounts of the kind, in code order.
            CAuxDetailQuery q;
            const std::string letter = person ? "A" : "C";
            const std::string accounts = "(a.sCode = '" + std::string(c.subject) + "' OR (a.sCode LIKE '" +
                                         c.subject + "%' AND a.sAssBook LIKE '%" + letter + "%'))";
            std::vector<mx::books::CBookAccount> chart;
            ASSERT_TRUE(data.Chart(chart, c.subject));
            // Chooses the accounts by the same rule as the SQL condition above: the subject itself
            // and those sub-accounts that carry the kind's letter. If the two rules drifted apart,
            // the comparison would fail for reasons unrelated to the ledger.
            for (const auto& a : chart)
                if (a.strCode == c.subject || AuxHasKind(a.strAssBook, k.aux)) {
                    q.accounts.push_back(a.lId);
                    q.accountDebit[a.lId] = a.bDebit;
                }
            q.bDebitSubject = chart.front().bDebit;
            q.kind = k.aux;
            q.lDept = c.dept;
            q.nFirst = c.first;
            q.nLast = c.last;
            q.bUnposted = c.unposted;
            std::vector<CAuxDetailRow> rows;
            ASSERT_TRUE(BuildAuxDetail(data, k.kind, q, rows));
            seen += rows.size();

            // Expected, from SQL: openings per group over periods 0..first-1.
            const std::string key = (person ? "s.lPersonId > 0" : "s.lDeptId > 0") +
                                    (c.dept ? " AND s.lDeptId = " + std::to_string(c.dept) : std::string());
            const std::string where = accounts + " AND " + key;
            // Two reads split the year at the range's start. What lies before goes into openings
            // and the movements so far; the lines of the range become rows.
            const std::vector<CLine> before = Lines(k.groups, k.order, where, 0, c.first - 1, c.unposted);
            const std::vector<CLine> lines = Lines(k.groups, k.order, where, c.first, c.last, c.unposted);
            struct CG
            {
                std::vector<long> group;
                CFig opening, beforeDebit, beforeCredit;
                std::vector<const CLine*> lines;
            };
            std::vector<CG> groups;
            // Finds a group or adds it. The reference points into the vector and is valid only
            // until the next group is added, so it is used up before at is called again.
            auto at = [&](const std::vector<long>& g) -> CG& {
                for (CG& x : groups)
                    if (x.group == g)
                        return x;
                groups.push_back({g, {}, {}, {}, {}});
                return groups.back();
            };
            for (const CLine& l : before) {
                CG& g = at(l.group);
                g.opening = g.opening + Signed(l);
                // Period 0 belongs to the opening but not to the year's movements, so it raises
                // opening alone. Without this test the opening balance would be counted again in
                // 本年累计.
                if (l.period > 0)
                    (l.debit ? g.beforeDebit : g.beforeCredit) = (l.debit ? g.beforeDebit : g.beforeCredit) + l.a;
            }
            // Stores pointers into lines, which is not changed from here on.
            for (const CLine& l : lines)
                at(l.group).lines.push_back(&l);
            // Group order: that of the lines' ORDER BY (one more read, by group only).
            const std::vector<CLine> all = Lines(k.groups, k.order, where, 0, c.last, c.unposted);
            std::vector<CG> ordered;
            // Reading from period 0 lists groups in their sorted order even when they have only an
            // opening. The order of groups itself would not do: it starts with the groups that
            // have earlier lines.
            for (const CLine& l : all) {
                bool seen = false;
                for (const CG& x : ordered)
                    seen = seen || x.group == l.group;
                if (!seen)
                    ordered.push_back(at(l.group));
            }
            std::vector<CWant> want;
            // The total figures run over the whole ledger, the sub figures over one department and
            // are reset after it.
            CFig totalD, totalC, totalB, subD, subC, subB;
            bool subAny = false, any = false;
            auto isZero = [](const CFig& f) { return f.m == 0 && f.f == 0 && f.q == 0; };
            for (std::size_t gi = 0; gi < ordered.size(); ++gi) {
                const CG& g = ordered[gi];
                // A group with neither lines in the range nor an opening is left out, unless the
                // kind asks for its opening in any case. Zero means that money, foreign and
                // quantity are all zero.
                const bool shown = !g.lines.empty() || !isZero(g.opening) || k.kind.bAlwaysOpening;
                CFig bal = g.opening, rangeD, rangeC;
                if (shown && (!isZero(g.opening) || k.kind.bAlwaysOpening)) {
                    want.push_back({R::Opening,
                                    k.kind.nLevels ? k.kind.pLevels[k.kind.nLevels - 1].pszOpening : k.kind.pszOpening,
                                    {},
                                    {},
                                    bal});
                    any = true;
                }
                // The inner loop moves i on through one period, so each turn of the outer loop
                // handles one month. This needs the lines sorted by period within the group, which
                // Lines provides.
                for (std::size_t i = 0; i < g.lines.size();) {
                    const int period = g.lines[i]->period;
                    CFig md, mc;
                    for (; i < g.lines.size() && g.lines[i]->period == period; ++i) {
                        const CLine& l = *g.lines[i];
                        // The balance runs on from line to line. 张三's person ledger: 15.05
                        // opening, +80.80, -45.45, -80.80, -6 and +300 in May lead to 95.85,
                        // 50.40, -30.40, -36.40 and 263.60.
                        bal = bal + Signed(l);
                        (l.debit ? md : mc) = (l.debit ? md : mc) + l.a;
                        want.push_back({R::Line, "", l.debit ? l.a : CFig{}, l.debit ? CFig{} : l.a, bal, l.period,
                                        !l.posted});
                    }
                    rangeD = rangeD + md;
                    rangeC = rangeC + mc;
                    any = true;
                    if (k.kind.bMonthRows) {
                        want.push_back({R::MonthTotal, "本月合计", md, mc, bal});
                        // Year to date is the movement before the range plus that of the range so
                        // far. For 6602 in 行政部 from March as one group: 150.50 before and 7.98 in
                        // March give 158.48, while the month row shows 7.98.
                        want.push_back({R::YearToDate, "本年累计", g.beforeDebit + rangeD, g.beforeCredit + rangeC, bal});
                    }
                }
                if (!shown)
                    continue;
                // A person with an opening but no lines has an opening row and no subtotal, yet
                // the balance still goes into the department's subtotal below.
                if (person && !g.lines.empty())
                    want.push_back({R::Subtotal, "个人小计", rangeD, rangeC, bal});
                subD = subD + rangeD;
                subC = subC + rangeC;
                subB = subB + bal;
                subAny = subAny || !g.lines.empty();
                // The 累计 row of the department kind counts from January, so the movements before
                // the range are added. The other total covers the range alone.
                totalD = totalD + rangeD + (k.kind.bTotalYearToDate ? g.beforeDebit : CFig{});
                totalC = totalC + rangeC + (k.kind.bTotalYearToDate ? g.beforeCredit : CFig{});
                totalB = totalB + bal;
                // A department ends where the next group's first key differs. group[0] is read
                // only if a next group exists, which keeps the ledger with one keyless group away
                // from it.
                const bool lastOfDept = gi + 1 == ordered.size() || ordered[gi + 1].group[0] != g.group[0];
                if (person && lastOfDept) {
                    if (subAny)
                        want.push_back({R::Subtotal, "部门小计", subD, subC, subB});
                    subD = subC = subB = {};
                    subAny = false;
                }
            }
            if (person && subAny)
                want.push_back({R::Subtotal, "部门小计", subD, subC, subB});
            // No total for a ledger without any row, and none for kinds that have no text for it.
            if (any && k.kind.pszTotal)
                want.push_back({R::Total, k.kind.pszTotal, totalD, totalC, totalB});
            Expect(rows, want);
        }
    }
    // Guards against a comparison of empty lists: if the queries found nothing, expected and
    // actual rows would agree and the test would still pass.
    EXPECT_GT(seen, 200u);
}

// The department detail ledgers through their windows: every row of the
// model in the grid of each layout (digest, date, voucher, key text, the
// amounts, direction, unit price and rate, empty where zero or undefined,
// unposted rows marked), the drill-down to the voucher and header period of
// a posted and of an unposted line (whose date lies in another month), a
// total row refused, and the jumps to the general ledger and back.
TEST_P(AuxDetailTest, TheDetailLedgersShowTheirRowsDrillDownAndJump)
{
    using namespace mx::assistant;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct CCase
    {
        W window;
        UINT nQuery;
        const char* subject;
        const char* dept;
        const char* person;
        int layouts;
        W general;
        bool generalBuilt;
        const char* png;
    } const cases[] = {
        {W::BranchDetailSubject, 538, "660204", "", "", 4, W::BranchSumupSubject, true, "DeptSubjectDetail"},
        {W::BranchDetailBranch, 539, "", "行政部", "", 4, W::BranchSumupBranch, true, "DeptBranchDetail"},
        {W::BranchDetail3Column, 540, "660204", "行政部", "", 4, W::BranchSumup3Column, true, "Dept3ColumnDetail"},
        {W::PersonDetailSubject, 511, "1221", "", "", 1, W::PersonRemainSubject, true, "PersonSubjectDetail"},
        {W::PersonDetailBranch, 512, "1221", "销售部", "", 1, W::PersonRemainBranch, true, "PersonBranchDetail"},
        {W::PersonDetailPerson, 510, "", "销售部", "李四", 4, W::PersonRemainPerson, true, "PersonPersonDetail"},
        {W::PersonDetail3Column, 513, "1221", "销售部", "李四", 1, W::PersonRemain3Column, true,
         "Person3ColumnDetail"},
    };
    // Asked anew after each step, so it shows whether the window is still registered, has gone, or
    // is the same object as before.
    auto detail = [](W w) -> CAuxDetailWindow* {
        switch (w) {
        case W::BranchDetailSubject:
            return g_pBranchDetailSubjectResultDlg;
        case W::BranchDetailBranch:
            return g_pBranchDetailBranchResultDlg;
        case W::BranchDetail3Column:
            return g_pBranchDetail3ColumnResultDlg;
        case W::PersonDetailSubject:
            return g_pPersonDetailSubjectResultDlg;
        case W::PersonDetailBranch:
            return g_pPersonDetailBranchResultDlg;
        case W::PersonDetailPerson:
            return g_pPersonDetailPersonResultDlg;
        default:
            return g_pPersonDetail3ColumnResultDlg;
        }
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.png);
        t::SetDialogScript(c.nQuery, [&](CWnd* d) {
            Choose(d, {c.subject, c.dept, 1, 12, true});
            // Only the person dialogs have control 2111, so the department dialogs pass by.
            if (HWND p = ::GetDlgItem(d->m_hWnd, 2111))
                t::TypeText(p, c.person);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(c.window));
        t::ClearDialogScripts();
        CAuxDetailWindow* w = detail(c.window);
        ASSERT_NE(nullptr, w);
        const int layouts = static_cast<int>(w->m_comboLayout.GetCount());
        EXPECT_EQ(c.layouts, layouts);
        for (int k = 0; k < layouts; ++k) {
            SCOPED_TRACE(kLayouts[k]);
            ChooseLayout(*w, kLayouts[k]);
            CMxGrid& g = w->m_grid;
            const std::vector<CAuxDetailRow>& rows = w->Rows();
            ASSERT_FALSE(rows.empty());
            ASSERT_EQ(static_cast<LONG>(rows.size()), g.GetRowCount());
            // Number of key columns between the voucher number and the digest. It differs from
            // ledger to ledger, so each column after them is counted from it.
            const LONG keys = w->Ledger().nKeys;
            const bool qty = k == 1 || k == 3, fx = k >= 2;
            const int wdt = AuxGroupWidth(k);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const CAuxDetailRow& r = rows[i];
                const LONG row = static_cast<LONG>(i);
                SCOPED_TRACE("row " + std::to_string(i) + " " + r.strDigest.GetString());
                EXPECT_EQ(r.strDate, g.GetCellText(row, 0));
                EXPECT_EQ(r.strVoucher, g.GetCellText(row, 1));
                EXPECT_EQ(r.strDigest, g.GetCellText(row, 2 + keys));
                EXPECT_EQ(r.bUnposted ? 1 : 0, g.GetRowData(row));
                if (r.kind == EAuxDetailRow::Line) {
                    // A line's date has the form 2003.05.31, ten characters. The voucher text has
                    // its hyphen fifth from the end, so the number after it is padded to four
                    // digits.
                    EXPECT_EQ(11, r.strDate.GetLength() + 1);
                    EXPECT_EQ('-', r.strVoucher[r.strVoucher.GetLength() - 5]);
                }
                LONG col = 3 + keys;
                // The side that holds money is the line's side. The test is for nonzero and not
                // for positive, so a red-ink line with a negative amount is also found.
                const CBookAmounts& side = r.debit.mMoney.int64 ? r.debit : r.credit;
                if (qty) {
                    // Only a line with a quantity has a unit price: 30 for 3 pieces gives 10.
                    // Totals and lines without a quantity leave the cell empty, which also avoids
                    // a division by zero.
                    const double want = r.kind == EAuxDetailRow::Line && side.dAmt != 0
                                            ? std::fabs(mx::books::BookMoneyValue(side.mMoney) / side.dAmt)
                                            : 0;
                    EXPECT_NEAR(want, g.GetCellNumber(row, col), 1e-6) << "unit price";
                    EXPECT_EQ(want == 0, g.GetCellText(row, col).IsEmpty());
                    ++col;
                }
                if (fx)
                    ++col;  // the line's own rate
                // An opening row has no movements of its own, so its debit and credit columns are
                // passed over and the check goes on at the direction.
                if (r.kind != EAuxDetailRow::Opening) {
                    ExpectGroup(g, row, col, k,
                                {r.debit.mMoney.int64, r.debit.mFgn.int64, std::llround(r.debit.dAmt * 10000)},
                                "debit");
                    ExpectGroup(g, row, col, k,
                                {r.credit.mMoney.int64, r.credit.mFgn.int64, std::llround(r.credit.dAmt * 10000)},
                                "credit");
                } else {
                    col += 2 * wdt;
                }
                const CFig bal{r.balance.mMoney.int64, r.balance.mFgn.int64, std::llround(r.balance.dAmt * 10000)};
                EXPECT_EQ(Direction(bal), g.GetCellText(row, col++).GetString());
                const CFig mag = Magnitude(bal);
                if (qty) {
                    ExpectQuantity(g, row, col++, mag.q);
                    // Both figures are in 1/10000 units, so the scale cancels in the quotient.
                    // Without money or without quantity there is no price and the cell stays
                    // empty.
                    const double price =
                        bal.m != 0 && bal.q != 0 ? std::fabs(static_cast<double>(bal.m) / static_cast<double>(bal.q)) : 0;
                    EXPECT_NEAR(price, g.GetCellNumber(row, col), 1e-6) << "balance unit price";
                    EXPECT_EQ(price == 0, g.GetCellText(row, col).IsEmpty());
                    ++col;
                }
                if (fx) {
                    EXPECT_EQ(mag.f, std::llround(g.GetCellNumber(row, col) * 10000));
                    ++col;
                    const double m = static_cast<double>(bal.m), f = static_cast<double>(bal.f);
                    // The rate is money per foreign unit or the reverse, as m_nRateKind says. For
                    // 30 of money and 4.5 foreign that is about 6.6667 or 0.15.
                    const double rate = bal.m && bal.f ? (w->m_nRateKind == 1 ? std::fabs(m / f) : std::fabs(f / m)) : 0;
                    EXPECT_NEAR(rate, g.GetCellNumber(row, col), 1e-6) << "balance rate";
                    ++col;
                }
                EXPECT_EQ(mag.m, std::llround(g.GetCellNumber(row, col) * 10000));
                // col stands on the last column, the balance's money, so this refuses further
                // columns. In layout 0 there are 7 besides the keys, in layout 3 there are 17.
                EXPECT_EQ(col + 1, g.GetColCount());
            }
        }
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/" + c.png + ".png").c_str()));

        // The person's ledger finds a subject by its code, which the grid
        // shows only beside its name: the first row of that account.
        if (c.window == W::PersonDetailPerson) {
            const std::string code = "122102";
            const LONG id = std::stol(m_set.Cell("SELECT lId FROM Code WHERE sCode = '" + code + "'"));
            LONG want = -1;
            // Looks up the expected row by the account id in the model, since the code cannot be
            // matched against a single cell. It must lie after row 0, where the cursor is put, so
            // that a find without effect is noticed.
            for (std::size_t i = 0; i < w->Rows().size() && want < 0; ++i)
                if (w->Rows()[i].keys[0] == id)
                    want = static_cast<LONG>(i);
            ASSERT_GT(want, 0);
            t::SetDialogScript(1928, [&](CWnd* d) {
                t::TypeText(::GetDlgItem(d->m_hWnd, 8081), code.c_str());
                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            });
            w->m_grid.SetCurrentRow(0);
            w->SendMessage(WM_COMMAND, 50007);
            t::ClearDialogScripts();
            EXPECT_EQ(want, w->m_grid.GetCurrentRow());
        }

        // Drill-down: a posted and an unposted line, then a row that is none.
        const std::vector<CAuxDetailRow>& rows = w->Rows();
        for (bool unposted : {false, true}) {
            LONG at = -1;
            // Takes the first posted line, and then the first unposted line whose date lies in
            // another month than its period. Only with the latter can a drill-down that derives
            // the period from the date be told from a correct one.
            for (std::size_t i = 0; i < rows.size() && at < 0; ++i)
                if (rows[i].kind == EAuxDetailRow::Line && rows[i].bUnposted == unposted &&
                    (!unposted || std::atoi(rows[i].strDate.Mid(5, 2).GetString()) != rows[i].nPeriod))
                    at = static_cast<LONG>(i);
            ASSERT_GE(at, 0) << unposted;
            const CAuxDetailRow& r = rows[static_cast<std::size_t>(at)];
            w->m_grid.SetCurrentRow(at);
            w->SendMessage(WM_COMMAND, 50054);
            CCertificInQuiryDlg* inquiry = CGlobalsCertific::g_pCertificInQuiryDlg;
            ASSERT_NE(nullptr, inquiry);
            const std::string main = unposted ? "UnregMain" : "RegMain";
            // The grid shows category and number as one text, for example 记-0007. The inquiry
            // needs them apart: 记 before the hyphen and 7 after it.
            const int dash = r.strVoucher.Find('-');
            EXPECT_EQ(std::string(r.strVoucher.Left(dash).GetString()), inquiry->m_term.sSign.GetString());
            EXPECT_EQ(std::atol(r.strVoucher.Mid(dash + 1).GetString()), inquiry->m_term.lRegId);
            // Turns the shown 2003.05.31 into the stored form 2003-05-31 by replacing the
            // characters at positions 4 and 7.
            const std::string date = std::string(r.strDate.GetString()).replace(4, 1, "-").replace(7, 1, "-");
            EXPECT_EQ(m_set.Cell("SELECT byPeroid FROM " + main + " WHERE dtBill = '" + date +
                                 " 00:00:00' AND lRegId = " + std::to_string(inquiry->m_term.lRegId)),
                      std::to_string(inquiry->m_term.byPeroid));
            // The inquiry has to look in the right pair of tables: -1 stands for the unposted
            // vouchers and 0 for the posted ones.
            EXPECT_EQ(unposted ? -1 : 0, inquiry->m_nSource);
            if (unposted) {
                // The header's period, not the month of its date.
                EXPECT_EQ(r.nPeriod, inquiry->m_term.byPeroid);
                EXPECT_NE(std::atoi(r.strDate.Mid(5, 2).GetString()), r.nPeriod);
            }
        }
        // The last row is a total or a balance and belongs to no voucher, so the command must ask
        // for a line.
        w->m_grid.SetCurrentRow(w->m_grid.GetRowCount() - 1);
        boxes.Push(IDOK);
        w->SendMessage(WM_COMMAND, 50054);
        EXPECT_STREQ("请选择凭证记录!", boxes.Boxes().back().text.GetString());

        // 联查总帐 opens the general ledger or balance table on the same
        // conditions; its 联查明细 comes back to the same window.
        if (!c.generalBuilt) {
            EXPECT_FALSE(w->IsCommandEnabled(50053));
            w->SendMessage(WM_COMMAND, 50010);
            mx::ui::PumpMessages();
            EXPECT_EQ(nullptr, detail(c.window));
            continue;
        }
        ASSERT_TRUE(w->IsCommandEnabled(50053));
        w->SendMessage(WM_COMMAND, 50053);
        mx::ui::PumpMessages();
        auto generalOf = [](W g) -> mx::assistant::CAuxConditionWindow* {
            switch (g) {
            case W::BranchSumupSubject:
                return g_pBranchSumupSubjectResultDlg;
            case W::BranchSumupBranch:
                return g_pBranchSumupBranchResultDlg;
            case W::BranchSumup3Column:
                return g_pBranchSumup3ColumnResultDlg;
            case W::PersonRemainSubject:
                return g_pPersonRemainSubjectResultDlg;
            case W::PersonRemainBranch:
                return g_pPersonRemainBranchResultDlg;
            case W::PersonRemainPerson:
                return g_pPersonRemainPersonResultDlg;
            default:
                return g_pPersonRemain3ColumnResultDlg;
            }
        };
        mx::assistant::CAuxConditionWindow* general = generalOf(c.general);
        ASSERT_NE(nullptr, general);
        EXPECT_TRUE(::IsWindowVisible(general->m_hWnd));
        // The conditions have to arrive unchanged. Both windows stay open, so they can be compared
        // member by member.
        EXPECT_EQ(w->m_strSubject, general->m_strSubject);
        EXPECT_EQ(w->m_strLayout, general->m_strLayout);
        EXPECT_EQ(w->m_bUnposted, general->m_bUnposted);
        // The three-column general ledger of departments has no month range, so there is nothing
        // to compare for it.
        if (c.window != W::BranchDetail3Column) {
            EXPECT_EQ(1, general->m_nFirst);
            EXPECT_EQ(12, general->m_nLast);
        }
        if (*c.dept) {
            EXPECT_EQ(DeptId(c.dept), general->m_lDeptId);
        }
        ASSERT_GT(general->m_grid.GetRowCount(), 0);
        // The person three-column table's first row is 上年结转, no month.
        general->m_grid.SetCurrentRow(c.general == W::PersonRemain3Column ? 1 : 0);
        // Clears the months by hand, so that nonzero values afterwards can only come from the jump
        // back.
        w->m_nFirst = w->m_nLast = 0;
        ASSERT_TRUE(general->IsCommandEnabled(50052));
        general->SendMessage(WM_COMMAND, 50052);
        EXPECT_EQ(w, detail(c.window));  // the same window, refilled
        EXPECT_NE(0, w->m_nFirst);
        EXPECT_FALSE(w->Rows().empty());
        general->SendMessage(WM_COMMAND, 50010);
        w->SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
        EXPECT_EQ(nullptr, detail(c.window));
    }
}

// The detail ledgers through the frame, a row each: a cancelled condition
// dialog leaves no object or pointer; opened, Enter and Escape leave the
// window open; the preview shows the row's fixed columns and orientation
// and gives them back, and so does a print to the printer's PDF; the grid
// exports; without the voucher right the drill-down opens no inquiry, and
// without the general ledger's right 联查总帐 hands nothing over (the
// multi-column ledgers have none). A picture of the 3-column ledgers'
// preview pages.
TEST_P(AuxDetailTest, EveryDetailLedgerCancelsPrintsExportsAndChecksItsRights)
{
    using namespace mx::assistant;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct CCase
    {
        W window;
        UINT nQuery;
        CChoice choice;
        const char* person;
        // A function and not a pointer value, because the instance pointer changes between the
        // rows: null before opening and again after exit.
        CAuxDetailWindow* (*pfnWindow)();
        W general;  // the 联查总帐 target, the window itself when none
        ERight generalRight;
        const char* preview;  // the preview page's picture, null none
    } const cases[] = {
        {W::BranchDetailSubject, 538, {"660204", "", 1, 12, true}, "", [] { return static_cast<CAuxDetailWindow*>(g_pBranchDetailSubjectResultDlg); }, W::BranchSumupSubject, ERight::DeptGeneralLedger, nullptr},
        {W::BranchDetailBranch, 539, {"", "行政部", 1, 12, true}, "", [] { return static_cast<CAuxDetailWindow*>(g_pBranchDetailBranchResultDlg); }, W::BranchSumupBranch, ERight::DeptGeneralLedger, nullptr},
        {W::BranchDetail3Column, 540, {"660204", "行政部", 1, 12, true}, "", [] { return static_cast<CAuxDetailWindow*>(g_pBranchDetail3ColumnResultDlg); }, W::BranchSumup3Column, ERight::DeptGeneralLedger, "Dept3ColumnDetailPreview"},
        {W::BranchDetailMulti, 541, {"6602", "行政部", 1, 12, true}, "", [] { return static_cast<CAuxDetailWindow*>(g_pBranchDetailMultiResultDlg); }, W::BranchDetailMulti, ERight::DeptGeneralLedger, nullptr},
        {W::PersonDetailSubject, 511, {"1221", "", 1, 12, true}, "", [] { return static_cast<CAuxDetailWindow*>(g_pPersonDetailSubjectResultDlg); }, W::PersonRemainSubject, ERight::PersonBalances, nullptr},
        {W::PersonDetailBranch, 512, {"1221", "销售部", 1, 12, true}, "", [] { return static_cast<CAuxDetailWindow*>(g_pPersonDetailBranchResultDlg); }, W::PersonRemainBranch, ERight::PersonBalances, nullptr},
        {W::PersonDetailPerson, 510, {"", "销售部", 1, 12, true}, "李四", [] { return static_cast<CAuxDetailWindow*>(g_pPersonDetailPersonResultDlg); }, W::PersonRemainPerson, ERight::PersonBalances, nullptr},
        {W::PersonDetail3Column, 513, {"1221", "销售部", 1, 12, true}, "李四", [] { return static_cast<CAuxDetailWindow*>(g_pPersonDetail3ColumnResultDlg); }, W::PersonRemain3Column, ERight::PersonBalances, "Person3ColumnDetailPreview"},
        {W::PersonDetailMulti, 514, {"1221", "行政部", 1, 12, true}, "张三", [] { return static_cast<CAuxDetailWindow*>(g_pPersonDetailMultiResultDlg); }, W::PersonDetailMulti, ERight::PersonBalances, nullptr},
    };
    const std::string out = t::OutputFolder();
    // The drill-down check further down expects this pointer to stay null, which means something
    // only if no inquiry is open at the start.
    ASSERT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.nQuery);
        // Cancelled: nothing stays.
        t::SetDialogScript(c.nQuery, [](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); });
        EXPECT_EQ(IDCANCEL, RunAssistantWindow(c.window));
        t::ClearDialogScripts();
        mx::ui::PumpMessages();
        EXPECT_EQ(nullptr, c.pfnWindow());

        t::SetDialogScript(c.nQuery, [&](CWnd* d) {
            Choose(d, c.choice);
            if (HWND p = ::GetDlgItem(d->m_hWnd, 2111))
                t::TypeText(p, c.person);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(c.window));
        t::ClearDialogScripts();
        mx::ui::PumpMessages();
        CAuxDetailWindow* w = c.pfnWindow();
        ASSERT_NE(nullptr, w);
        ASSERT_GT(w->m_grid.GetRowCount(), 0);
        const CAuxLedgerRow& row = w->AuxRow();
        EXPECT_GT(row.nPrintFixedCols, 0);
        // Enter and Escape reach a dialog as the commands IDOK and IDCANCEL, whose default
        // handling ends it. A ledger window has to swallow both, as it is closed only by its exit
        // command.
        w->SendMessage(WM_COMMAND, IDOK);
        w->SendMessage(WM_COMMAND, IDCANCEL);
        mx::ui::PumpMessages();
        ASSERT_EQ(w, c.pfnWindow());
        EXPECT_TRUE(::IsWindowVisible(w->m_hWnd));
        ExpectHelp(*w);

        // Preview, then print: the fixed columns while printing, 0 after.
        LONG fixed = -1;
        // Starts with the opposite of the expected value, so the comparison fails if the preview
        // script did not run.
        BOOL landscape = !row.bLandscape;
        t::SetDialogScript(237, [&](CWnd* p) {
            fixed = w->m_grid.GetFixedColCount();
            landscape = w->m_grid.GetPrintLandscape();
            if (c.preview) {
                EXPECT_TRUE(t::RenderToPng(p->m_hWnd, (out + "/" + c.preview + ".png").c_str()));
            }
            static_cast<CDialog*>(p)->EndDialog(IDCANCEL);
        });
        w->SendMessage(WM_COMMAND, 50001);
        t::ClearDialogScripts();
        EXPECT_EQ(row.nPrintFixedCols, fixed);
        EXPECT_EQ(row.bLandscape, landscape != FALSE);
        EXPECT_EQ(0, w->m_grid.GetFixedColCount());
        const std::string folder = out + "/print" + std::to_string(c.nQuery);
        // Empties the folder, so that a PDF found after printing is sure to come from this run.
        std::filesystem::remove_all(mx::ToUtf8(folder));
        std::filesystem::create_directories(mx::ToUtf8(folder));
        ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
        // Accepts the print dialog as it stands. The answer is taken back right after the command,
        // since the export below needs a different one.
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
        w->SendMessage(WM_COMMAND, 50000);
        t::SetCommonDialogAnswer(nullptr);
        ::unsetenv("MX_PRINT_FOLDER");
        EXPECT_EQ(0, w->m_grid.GetFixedColCount());
        std::uintmax_t printed = 0;
        // The file name is left to the printing code, so any PDF in the folder counts; its size
        // must be above 0.
        for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
            if (e.path().extension() == ".pdf")
                printed = std::filesystem::file_size(e.path());
        EXPECT_GT(printed, 0u);

        // Export to a file others open.
        const std::string file = out + "/detail" + std::to_string(c.nQuery) + ".txt";
        std::filesystem::remove(mx::ToUtf8(file));
        t::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
            auto* f = dynamic_cast<CFileDialog*>(d);
            if (!f)
                return IDCANCEL;
            f->m_chosen = {CString(file.c_str())};
            f->m_ofn.nFilterIndex = 2;
            return IDOK;
        });
        w->SendMessage(WM_COMMAND, 50020);
        t::SetCommonDialogAnswer(nullptr);
        ASSERT_TRUE(std::filesystem::exists(mx::ToUtf8(file)));
        EXPECT_GT(std::filesystem::file_size(mx::ToUtf8(file)), 0u);

        // The drill-down behind the voucher right.
        LONG line = -1;
        for (std::size_t i = 0; i < w->Rows().size() && line < 0; ++i)
            if (w->Rows()[i].kind == EAuxDetailRow::Line)
                line = static_cast<LONG>(i);
        ASSERT_GE(line, 0);
        w->m_grid.SetCurrentRow(line);
        SetRight(ERight::VoucherQuery, false);
        boxes.Push(IDOK);
        w->SendMessage(WM_COMMAND, 50054);
        // Given back before the checks, so that a failing one does not leave the later steps
        // without the right.
        SetRight(ERight::VoucherQuery, true);
        EXPECT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限"));

        // 联查总帐 behind the general ledger's right.
        if (c.general == c.window) {
            // The multi-column ledgers name themselves as target in the table, which stands for
            // having no general ledger; the command must be off.
            EXPECT_FALSE(w->IsCommandEnabled(50053));
        } else {
            const AssistantJumpRunner real = FindAssistantJump(c.general);
            ASSERT_NE(nullptr, real);
            RegisterAssistantJump(c.general, &RecordJump);
            g_jumps.clear();
            w->m_grid.SetCurrentRow(line);
            SetRight(c.generalRight, false);
            // The responder collects boxes over all cases of this test, so the new one is
            // recognised by the count going up by exactly one.
            const std::size_t seen = boxes.Boxes().size();
            boxes.Push(IDOK);
            w->SendMessage(WM_COMMAND, 50053);
            EXPECT_TRUE(g_jumps.empty());
            ASSERT_EQ(seen + 1, boxes.Boxes().size());
            EXPECT_NE(std::string::npos, std::string(boxes.Boxes().back().text.GetString()).find("权限"));
            SetRight(c.generalRight, true);
            w->SendMessage(WM_COMMAND, 50053);
            // The real runner is restored before the assertion, which may leave the test, so the
            // recorder does not stay registered.
            RegisterAssistantJump(c.general, real);
            ASSERT_EQ(1u, g_jumps.size());
            EXPECT_EQ(w->m_strLayout, g_jumps[0].strLayout);
            EXPECT_TRUE(g_jumps[0].bUnposted);
        }
        w->SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
        EXPECT_EQ(nullptr, c.pfnWindow());
    }
}

// A window that ends itself while it is made (no subject of the kind left
// to list) is neither shown by the fill that follows nor kept: its object
// goes and its pointer is null, whether the navigator (the subjects gone
// while its conditions were open) or a jump made it.
TEST_P(AuxDetailTest, AWindowEndingItselfAtItsStartIsNotShownAndGoes)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // Takes department accounting away from each account and reloads the table in memory. The
    // subject lists read that table, so the SQL alone would not change them.
    auto noSubjects = [&] {
        Exec("UPDATE Code SET sAssBook = '' WHERE sAssBook LIKE '%C%'");
        CGetData::LoadCODEINFOMemoryMapTable(g_lpszMqZwDBName);
    };
    t::SetDialogScript(538, [&](CWnd* d) {
        Choose(d, {"6602", "", 1, 12, false});
        // The order matters: the subject is chosen while it is still listed, then the subjects go,
        // then OK is pressed. The dialog has passed its own check at its start, and the window
        // made after it finds an empty list.
        noSubjects();
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    RunAssistantWindow(W::BranchDetailSubject);
    t::ClearDialogScripts();
    mx::ui::PumpMessages();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("没有符合条件的科目!", boxes.Boxes()[0].text.GetString());
    // The pointer and the caption are checked separately. A window that cleared its pointer but
    // stayed on the screen would pass the first check alone.
    EXPECT_EQ(nullptr, g_pBranchDetailSubjectResultDlg);
    EXPECT_EQ(nullptr, ::FindWindow(nullptr, "部门管理_科目明细帐"));

    CAssistantJumpConditions c;
    c.strSubject = "6602 管理费用";
    c.strLayout = "金额式";
    c.nFirst = 1;
    c.nLast = 12;
    CAssistantJumpCall call;
    call.pConditions = &c;
    boxes.Push(IDOK);
    // On this path the result reports the failure, so a caller of the jump can tell that no window
    // came up.
    EXPECT_EQ(IDCANCEL, RunAssistantJump(W::BranchDetailSubject, call));
    mx::ui::PumpMessages();
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_STREQ("没有符合条件的科目!", boxes.Boxes()[1].text.GetString());
    EXPECT_EQ(nullptr, g_pBranchDetailSubjectResultDlg);
    EXPECT_EQ(nullptr, ::FindWindow(nullptr, "部门管理_科目明细帐"));
}

// The person condition dialogs as a case table per dialog: each refusal
// with its message (the dialog stays open), a person of that name only in
// another department, two persons of one name in two departments, a
// department with unposted lines only, a name holding a quote; accepted,
// the members hand back the department and the person.
TEST_P(AuxDetailTest, PersonConditionDialogsCheckInOrder)
{
    using mx::assistant::CAuxQueryDlg;
    using mx::assistant::CAuxQueryRow;
    // 2号车间 gets a single unposted person line, so it is refused or accepted depending on the
    // unposted box. O'Neil has a posted one. The second 张三 has none, which leads to the last
    // refusal in the sequence.
    Exec("INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (9, 9, '03', '2号车间', '', 0)");
    Exec("INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (9, 9, '009', '张三', 2, ''), "
         "(10, 10, '010', 'O''Neil', 2, ''), (11, 11, '011', '王五', 9, '')");
    Voucher("2003-05-20 记 122101 借 5 部门=03 个人=011 / 1001 贷 5");
    Voucher("2003-05-21 记 122101 借 1 部门=02 个人=010 / 1001 贷 1 posted");
    struct CCase
    {
        // The cases follow the order of the checks: department empty, unknown, without person
        // lines; then name empty, unknown, of another department, without movements. Each case
        // passes the checks before its own, so its message shows that the order is kept.
        const CAuxQueryRow* row;
        const char* dept;
        const char* person;
        bool unposted;
        const char* message;  // "" accepted
        long deptId, personId;
    } const cases[] = {
        {&mx::assistant::kPersonDetail3ColumnQuery, "", "张三", false, "部门不能为空，请重新输入！", 0, 0},
        {&mx::assistant::kPersonDetail3ColumnQuery, "无此部门", "张三", false, "非法的部门", 0, 0},
        {&mx::assistant::kPersonDetail3ColumnQuery, "2号车间", "王五", false, "没有查到该部门的个人往来记录", 0, 0},
        {&mx::assistant::kPersonDetail3ColumnQuery, "2号车间", "王五", true, "", 9, 11},
        {&mx::assistant::kPersonDetail3ColumnQuery, "行政部", "", false, "姓名不能为空，请重新输入！", 0, 0},
        {&mx::assistant::kPersonDetail3ColumnQuery, "行政部", "赵六", false, "非法的姓名", 0, 0},
        {&mx::assistant::kPersonDetail3ColumnQuery, "行政部", "李四", false,
         "该用户不属于该部门，请重新输入其他名字。", 0, 0},
        {&mx::assistant::kPersonDetail3ColumnQuery, "行政部", "张三", false, "", 1, 1},
        {&mx::assistant::kPersonDetail3ColumnQuery, "销售部", "张三", true, "没有查到该部门此人的发生额", 0, 0},
        {&mx::assistant::kPersonDetail3ColumnQuery, "销售部", "O'Neil", false, "", 2, 10},
        {&mx::assistant::kPersonDetailPersonQuery, "销售部", "李四", false, "", 2, 2},
        {&mx::assistant::kPersonDetailPersonQuery, "销售部", "O'", false, "非法的姓名", 0, 0},
        {&mx::assistant::kPersonDetailBranchQuery, "", "", false, "部门不能为空，请重新输入！", 0, 0},
        {&mx::assistant::kPersonDetailBranchQuery, "无此部门", "", false, "非法的部门！", 0, 0},
        {&mx::assistant::kPersonDetailBranchQuery, "2号车间", "", false, "没有查到该部门的个人往来记录", 0, 0},
        {&mx::assistant::kPersonDetailBranchQuery, "2号车间", "", true, "", 9, 0},
        {&mx::assistant::kPersonDetailSubjectQuery, "", "", false, "", 0, 0},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.row->nTemplate) + " '" + c.dept + "' '" + c.person + "'" +
                     (c.unposted ? " unposted" : ""));
        CAuxQueryDlg dlg(*c.row, nullptr);
        auxtest::ExpectOkOutcome(
            dlg, c.row->nTemplate,
            [&](CWnd* d) {
                Choose(d, {"1221", c.dept, 5, 6, c.unposted});
                if (HWND p = ::GetDlgItem(d->m_hWnd, 2111))
                    t::TypeText(p, c.person);
            },
            c.message);
        if (!*c.message) {
            EXPECT_EQ(c.deptId, dlg.m_lDeptId);
            // 张三 exists in two departments; the id shows that the one of the typed department was
            // taken. A dialog that asks for no person hands back 0.
            EXPECT_EQ(c.personId, dlg.m_lPersonId);
            EXPECT_EQ(5, dlg.m_nFirst);
            EXPECT_EQ(6, dlg.m_nLast);
            if (c.row->pszSubjectFilter) {
                EXPECT_STREQ("1221", dlg.m_strSubject.Left(4).GetString());
            }
        }
    }
    // The person picker cancelled changes neither the department nor the
    // person typed, in each person dialog.
    for (const CAuxQueryRow* row : {&mx::assistant::kPersonDetailPersonQuery, &mx::assistant::kPersonDetail3ColumnQuery,
                                    &mx::assistant::kPersonDetailMultiQuery}) {
        SCOPED_TRACE(row->nTemplate);
        CAuxQueryDlg dlg(*row, nullptr);
        std::string dept, person;
        int picked = 0;
        // Counts how often the picker opens. If the button did nothing, the texts would be
        // unchanged too and the test would pass without reason.
        t::SetDialogScript(CPersonReferenceDlg::IDD, [&](CWnd* d) {
            ++picked;
            static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
        });
        t::SetDialogScript(row->nTemplate, [&](CWnd* d) {
            t::TypeText(::GetDlgItem(d->m_hWnd, 8052), "销售部");
            t::TypeText(::GetDlgItem(d->m_hWnd, 2111), "李四");
            t::Click(::GetDlgItem(d->m_hWnd, CAuxQueryDlg::IDC_PERSON_PICK));
            // The texts are read inside the script, because the controls are gone once the dialog
            // has ended.
            char text[64] = {};
            ::GetWindowText(::GetDlgItem(d->m_hWnd, 8052), text, sizeof text);
            dept = text;
            ::GetWindowText(::GetDlgItem(d->m_hWnd, 2111), text, sizeof text);
            person = text;
            static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
        });
        dlg.DoModal();
        t::ClearDialogScripts();
        EXPECT_EQ(1, picked);
        EXPECT_EQ("销售部", dept);
        EXPECT_EQ("李四", person);
    }
}

// Through the navigator as the desktop's 辅助核算 runs it: each ledger
// command opens its window after its condition dialog, filled, under the
// navigator; closing the navigator destroys every window opened from it
// and clears every instance pointer.
TEST_P(AuxDetailTest, TheNavigatorOpensEachLedgerAndItsExitClosesThemAll)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    HMODULE lib = ::LoadLibrary("MxAssistant.dll");
    ASSERT_NE(nullptr, lib);
    // The navigator is reached through the module's exported entry, as a program outside the
    // module would call it. The call is modal and returns when the navigator closes.
    auto entry = reinterpret_cast<INT_PTR (*)()>(::GetProcAddress(lib, "MxRunAssistantNavigator"));
    ASSERT_NE(nullptr, entry);
    struct CCommand
    {
        UINT nCommand, nQuery;
        const char *subject, *dept, *person;
        // The address of the instance pointer, so that the same row can be asked after opening,
        // when it must be set, and after the navigator's exit, when it must be null.
        CWnd* const* ppWindow;
    } const commands[] = {
        {10226, 532, "6602", "", "", reinterpret_cast<CWnd* const*>(&g_pBranchSumupSubjectResultDlg)},
        {10227, 533, "", "行政部", "", reinterpret_cast<CWnd* const*>(&g_pBranchSumupBranchResultDlg)},
        {10228, 534, "6602", "行政部", "", reinterpret_cast<CWnd* const*>(&g_pBranchSumup3ColumnResultDlg)},
        {10229, 538, "6602", "", "", reinterpret_cast<CWnd* const*>(&g_pBranchDetailSubjectResultDlg)},
        {10230, 539, "", "行政部", "", reinterpret_cast<CWnd* const*>(&g_pBranchDetailBranchResultDlg)},
        {10231, 540, "6602", "行政部", "", reinterpret_cast<CWnd* const*>(&g_pBranchDetail3ColumnResultDlg)},
        {10184, 511, "1221", "", "", reinterpret_cast<CWnd* const*>(&g_pPersonDetailSubjectResultDlg)},
        {10186, 512, "1221", "行政部", "", reinterpret_cast<CWnd* const*>(&g_pPersonDetailBranchResultDlg)},
        {10188, 510, "", "行政部", "张三", reinterpret_cast<CWnd* const*>(&g_pPersonDetailPersonResultDlg)},
        {10190, 513, "1221", "行政部", "张三", reinterpret_cast<CWnd* const*>(&g_pPersonDetail3ColumnResultDlg)},
        {10232, 541, "6602", "行政部", "", reinterpret_cast<CWnd* const*>(&g_pBranchDetailMultiResultDlg)},
        {10191, 514, "1221", "行政部", "张三", reinterpret_cast<CWnd* const*>(&g_pPersonDetailMultiResultDlg)},
        {10183, 502, "1221", "", "", reinterpret_cast<CWnd* const*>(&g_pPersonRemainSubjectResultDlg)},
        {10185, 503, "1221", "行政部", "", reinterpret_cast<CWnd* const*>(&g_pPersonRemainBranchResultDlg)},
        {10187, 504, "", "行政部", "张三", reinterpret_cast<CWnd* const*>(&g_pPersonRemainPersonResultDlg)},
        {10189, 505, "1221", "行政部", "张三", reinterpret_cast<CWnd* const*>(&g_pPersonRemain3ColumnResultDlg)},
    };
    // The windows of no instance pointer: clearing, the dunning letter and
    // aging, found by their captions.
    struct CUnheld
    {
        UINT nCommand, nQuery;
        const char* caption;
    } const unheld[] = {
        {10192, 522, "个人往来_个人往来两清"}, {10193, 524, "个人往来催款单"}, {10194, 526, "个人往来帐龄分析"}};
    int opened = 0;
    // Window handles, not objects: they can still be tested with IsWindow after the objects have
    // been destroyed.
    HWND oldest = nullptr, second = nullptr;
    // The whole sequence runs inside the navigator's script, since the navigator is modal. The
    // scripts set in it are for other templates and are picked up when the commands open their
    // condition dialogs.
    t::SetDialogScript(1170, [&](CWnd* nav) {
        for (const CCommand& c : commands) {
            SCOPED_TRACE(c.nCommand);
            t::SetDialogScript(c.nQuery, [&](CWnd* d) {
                Choose(d, {c.subject, c.dept, 1, 12, true});
                if (HWND p = ::GetDlgItem(d->m_hWnd, 2111))
                    t::TypeText(p, c.person);
                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            });
            nav->SendMessage(WM_COMMAND, MAKEWPARAM(c.nCommand, 9), 0);
            mx::ui::PumpMessages();
            CWnd* w = *c.ppWindow;
            ASSERT_NE(nullptr, w);
            EXPECT_TRUE(::IsWindowVisible(w->m_hWnd));
            // Ownership ties the ledger to the navigator: an owned window stays above its owner
            // and is destroyed with it.
            EXPECT_EQ(nav->m_hWnd, ::GetWindow(w->m_hWnd, GW_OWNER));
            EXPECT_GT(dynamic_cast<mx::assistant::CAuxLedgerWindow*>(w)->m_grid.GetRowCount(), 0);
            ++opened;
        }
        for (const CUnheld& c : unheld) {
            SCOPED_TRACE(c.nCommand);
            // These dialogs have different controls, so each one is looked up and filled only if
            // it exists.
            t::SetDialogScript(c.nQuery, [&](CWnd* d) {
                if (HWND e = ::GetDlgItem(d->m_hWnd, 8052))
                    ::SetWindowText(e, "行政部");
                if (HWND e = ::GetDlgItem(d->m_hWnd, 2111))
                    ::SetWindowText(e, "张三");
                if (HWND e = ::GetDlgItem(d->m_hWnd, 2101))
                    ::SetWindowText(e, "2003-12-31");
                if (HWND m = ::GetDlgItem(d->m_hWnd, 8022))
                    SelectByData(m, 12);
                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            });
            nav->SendMessage(WM_COMMAND, MAKEWPARAM(c.nCommand, 9), 0);
            mx::ui::PumpMessages();
            // Without an instance pointer the caption is the only handle on the window, both here
            // and after the exit.
            HWND w = ::FindWindow(nullptr, c.caption);
            ASSERT_NE(nullptr, w);
            EXPECT_TRUE(::IsWindowVisible(w));
            EXPECT_EQ(nav->m_hWnd, ::GetWindow(w, GW_OWNER));
            EXPECT_GT(dynamic_cast<mx::assistant::CAuxLedgerWindow*>(CWnd::FromHandle(w))->m_grid.GetRowCount(), 0);
            ++opened;
        }
        // A command given again makes a new window; the older one stays
        // (hidden) until the navigator closes.
        HWND older = g_pBranchSumupSubjectResultDlg->m_hWnd;
        t::SetDialogScript(532, [&](CWnd* d) {
            Choose(d, {"6602", "", 1, 12, true});
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        nav->SendMessage(WM_COMMAND, MAKEWPARAM(10226, 9), 0);
        mx::ui::PumpMessages();
        ASSERT_NE(nullptr, g_pBranchSumupSubjectResultDlg);
        // The instance pointer now names the newer window, so nothing but the handle kept in older
        // leads to the first one. It must survive until the navigator's exit.
        second = g_pBranchSumupSubjectResultDlg->m_hWnd;
        EXPECT_NE(older, second);
        EXPECT_TRUE(::IsWindow(older));
        oldest = older;
        // Closes the navigator from inside its own script, which lets entry() return.
        nav->SendMessage(WM_COMMAND, MAKEWPARAM(10239, 9), 0);
    });
    EXPECT_EQ(IDOK, entry());
    t::ClearDialogScripts();
    mx::ui::PumpMessages();
    EXPECT_FALSE(::IsWindow(oldest));
    EXPECT_FALSE(::IsWindow(second));
    // A failed assertion in the script leaves only the lambda, so the count proves that both loops
    // ran to their end: 16 commands and 3 windows without a pointer make 19. The repeated command
    // is not counted.
    EXPECT_EQ(static_cast<int>(std::size(commands) + std::size(unheld)), opened);
    for (const CCommand& c : commands)
        EXPECT_EQ(nullptr, *c.ppWindow) << c.nCommand;
    for (const CUnheld& c : unheld)
        EXPECT_EQ(nullptr, ::FindWindow(nullptr, c.caption)) << c.nCommand;
}

// The multi-column ledgers: a debit and a credit parent with three
// sub-subjects, one of them with its own child; every analysis cell of
// every row in 余额分析 and 金额分析 against SQL over the lines of the
// column's codes, with and without unposted lines; the windows 545 and 519
// show one column per direct sub-subject.
TEST_P(AuxDetailTest, MultiColumnLedgersSpreadEachLineIntoItsSubSubjectsColumn)
{
    using namespace mx::assistant;
    ASSERT_TRUE(m_set.AddAccount("6711", "营业外支出", "损益", true));
    ASSERT_TRUE(m_set.AddAccount("2211", "应付职工薪酬", "负债", false));
    // Builds the same tree under a debit and a credit parent: 01, 02 and 03, with 0301 below 03.
    // The columns are the direct children, so the lines of 0301 must appear under 03.
    for (const char* parent : {"6711", "2211"}) {
        const std::string p = parent;
        const bool debit = p == "6711";
        ASSERT_TRUE(m_set.AddAccount(p + "01", "甲", debit ? "损益" : "负债", debit));
        ASSERT_TRUE(m_set.AddAccount(p + "02", "乙", debit ? "损益" : "负债", debit));
        ASSERT_TRUE(m_set.AddAccount(p + "03", "丙", debit ? "损益" : "负债", debit));
        ASSERT_TRUE(m_set.AddAccount(p + "0301", "丙一", debit ? "损益" : "负债", debit));
        // Both letters are set, so the same accounts and vouchers serve the department and the
        // person window.
        Exec("UPDATE Code SET sAssBook = 'CA' WHERE sCode LIKE '" + p + "%'");
    }
    Voucher("2003-02-03 记 671101 借 10 部门=01 个人=001 / 221101 贷 10 部门=01 个人=001 posted");
    Voucher("2003-03-04 记 67110301 借 7.25 部门=01 个人=001 / 221102 贷 7.25 部门=01 个人=001 posted");
    Voucher("2003-03-09 记 671102 贷 2.5 部门=01 个人=001 / 22110301 借 2.5 部门=01 个人=001 posted");
    Voucher("2003-04-01 记 671101 贷 10 部门=01 个人=001 / 221101 借 10 部门=01 个人=001 posted");
    Voucher("2003-02-20 记 671102 借 4 部门=01 个人=001 / 221102 贷 4 部门=01 个人=001");
    Voucher("2003-05-02 记 67110301 借 1.5 部门=01 个人=001 / 22110301 贷 1.5 部门=01 个人=001");
    // A reversal in red ink on each parent's own side.
    Voucher("2003-04-10 记 671102 借 3 部门=01 个人=001 红字 / 221102 贷 3 部门=01 个人=001 红字 posted");
    const mx::books::CBookData data(g_pDB);
    struct CCase
    {
        const char* parent;
        int first, last;
        bool unposted, amounts;
    } const cases[] = {{"6711", 1, 12, false, false}, {"6711", 3, 5, true, false}, {"6711", 1, 12, true, true}, {"6711", 3, 4, false, true}, {"2211", 1, 12, true, false}, {"2211", 3, 5, true, true}, {"2211", 4, 4, false, false}};
    // A single group with month rows, without a total, and with its opening row only when there is
    // one.
    const CAuxDetailKind kind{nullptr, 0, true, false, nullptr, false, "部门期初"};
    for (const CCase& c : cases) {
        SCOPED_TRACE(std::string(c.parent) + " " + std::to_string(c.first) + "-" + std::to_string(c.last) +
                     (c.unposted ? " unposted" : "") + (c.amounts ? " 金额分析" : " 余额分析"));
        std::vector<mx::books::CBookAccount> chart;
        ASSERT_TRUE(data.Chart(chart, c.parent));
        CAuxDetailQuery q;
        CAuxDetailQuery::CAnalysis a;
        for (const auto& acc : chart) {
            q.accounts.push_back(acc.lId);
            // Maps each account to its code, by which the ledger decides on the column. Codes of
            // deeper levels begin with the code of their column's subject.
            a.accountCodes[acc.lId] = acc.strCode;
            // Only accounts one level below the parent become columns. 67110301 is two levels down
            // and gets none.
            if (acc.nGrade == chart.front().nGrade + 1)
                a.codes.push_back(acc.strCode);
        }
        ASSERT_EQ(3u, a.codes.size());
        a.bAmounts = c.amounts;
        q.analysis = a;
        q.bDebitSubject = chart.front().bDebit;
        q.kind = EAuxKind::Dept;
        q.lDept = 1;
        q.nFirst = c.first;
        q.nLast = c.last;
        q.bUnposted = c.unposted;
        std::vector<CAuxDetailRow> rows;
        ASSERT_TRUE(BuildAuxDetail(data, kind, q, rows));
        ASSERT_FALSE(rows.empty());
        const COracle o(m_set, c.unposted);
        // Turns a debit-positive figure into one that counts the parent's own side as positive, so
        // a credit balance under 2211 is a positive cell.
        const int sign = q.bDebitSubject ? 1 : -1;
        // Expected cell for a period range. 余额分析 takes the net on the parent's side, 金额分析 the
        // amounts of that side alone. For 671102 over the posted year, a credit of 2.50 and a red
        // debit of 3 give -5.50 net and -3 as amounts.
        auto column = [&](std::size_t col, int first, int last) {
            const std::string where = "a.sCode LIKE '" + std::string(a.codes[col].GetString()) + "%'";
            const CFig net = o.Sum(where, "s.lDeptId = 1", first, last, 0);
            const CFig side = o.Sum(where, "s.lDeptId = 1", first, last, sign);
            return c.amounts ? side.m : sign * net.m;
        };
        // Month and year rows carry no period of their own that is used here; they follow the
        // lines of their month, so the last line's period applies.
        int period = 0;
        for (const CAuxDetailRow& r : rows) {
            SCOPED_TRACE(std::string(r.strDigest.GetString()) + " " + r.strVoucher.GetString());
            ASSERT_EQ(3u, r.columns.size());
            if (r.kind == EAuxDetailRow::Line)
                period = r.nPeriod;
            for (std::size_t col = 0; col < 3; ++col) {
                int64_t want = 0;
                switch (r.kind) {
                case EAuxDetailRow::Opening:
                    want = c.amounts ? column(col, 1, c.first - 1) : column(col, 0, c.first - 1);
                    // Replaces the value from the line above in 金额分析: the opening row shows
                    // balances in both modes, counted from period 0.
                    if (c.amounts)  // the opening row shows the balances
                        want = sign * o.Sum("a.sCode LIKE '" + std::string(a.codes[col].GetString()) + "%'",
                                            "s.lDeptId = 1", 0, c.first - 1, 0)
                                          .m;
                    break;
                case EAuxDetailRow::Line: {
                    const std::string code = m_set.Cell("SELECT sCode FROM Code WHERE lId = " + std::to_string(r.lCodeId));
                    // A code that begins with the column's code belongs to it. In the other two
                    // columns the line must show 0.
                    if (code.rfind(a.codes[col].GetString(), 0) == 0) {
                        const bool lineDebit = r.debit.mMoney.int64 != 0;
                        const int64_t m = lineDebit ? r.debit.mMoney.int64 : r.credit.mMoney.int64;
                        // A line on the parent's own side gives its amount in both modes. One on
                        // the other side gives 0 in 金额分析 and the negated amount in 余额分析, so a
                        // credit of 2.50 under 6711 is 0 or -2.50.
                        want = c.amounts ? (lineDebit == q.bDebitSubject ? m : 0) : (lineDebit == q.bDebitSubject ? m : -m);
                    }
                    break;
                }
                case EAuxDetailRow::MonthTotal:
                    want = column(col, period, period);
                    break;
                case EAuxDetailRow::YearToDate:
                    // The amounts count from January; the balances include the opening voucher and
                    // therefore start at period 0.
                    want = c.amounts ? column(col, 1, period) : column(col, 0, period);
                    break;
                default:
                    break;
                }
                EXPECT_EQ(want, r.columns[col].int64) << "column " << a.codes[col].GetString();
            }
        }
    }
    // The windows: one column per direct sub-subject after the balance.
    struct CWindow
    {
        W window;
        UINT nQuery;
        const char* person;
        const char* png;
        CWnd* const* pp;
    } const windows[] = {
        {W::BranchDetailMulti, 541, "", "DeptMultiDetail", reinterpret_cast<CWnd* const*>(&g_pBranchDetailMultiResultDlg)},
        {W::PersonDetailMulti, 514, "张三", "PersonMultiDetail",
         reinterpret_cast<CWnd* const*>(&g_pPersonDetailMultiResultDlg)},
    };
    for (const CWindow& win : windows) {
        SCOPED_TRACE(win.png);
        t::SetDialogScript(win.nQuery, [&](CWnd* d) {
            Choose(d, {"6711", "行政部", 1, 12, true});
            if (HWND p = ::GetDlgItem(d->m_hWnd, 2111))
                t::TypeText(p, win.person);
            t::Click(::GetDlgItem(d->m_hWnd, 2409));  // 金额分析
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, RunAssistantWindow(win.window));
        t::ClearDialogScripts();
        auto* w = dynamic_cast<CAuxDetailWindow*>(*win.pp);
        ASSERT_NE(nullptr, w);
        EXPECT_EQ(1, w->m_nAnalysisMode);
        // 545 keeps its layout combo hidden (金额式 alone); 519 shows it with
        // the layouts its subject allows (a parent without unit or currency: 金额式).
        const bool moneyOnly = win.window == W::BranchDetailMulti;
        EXPECT_EQ(!moneyOnly, ::IsWindowVisible(w->m_comboLayout.m_hWnd) != FALSE);
        EXPECT_STREQ("金额式", w->m_strLayout.GetString());
        CMxGrid& g = w->m_grid;
        ASSERT_EQ(static_cast<LONG>(w->Rows().size()), g.GetRowCount());
        // The analysis columns are the last three, after the balance, so they are counted from the
        // right end of the grid.
        const LONG first = g.GetColCount() - 3;
        for (std::size_t i = 0; i < w->Rows().size(); ++i)
            for (LONG col = 0; col < 3; ++col)
                EXPECT_EQ(w->Rows()[i].columns[static_cast<std::size_t>(col)].int64,
                          std::llround(g.GetCellNumber(static_cast<LONG>(i), first + col) * 10000));
        // The print's texts are the multi-column ledger's own: the parent subject.
        struct CPeek : CAuxDetailWindow
        {
            using CAuxDetailWindow::LabelText;
            using CAuxDetailWindow::PrintTexts;
        };
        // The two texts are not accessible from outside, so CPeek republishes them by
        // using-declarations. A pointer taken through it still has the type of the window class's
        // own member, which is why it can be called on w without a cast.
        CString sub, left, right;
        (w->*&CPeek::PrintTexts)(sub, left, right);
        const CString subject = w->m_strSubject;
        // Each ledger has its own wording, down to the kind of colon, and the person ledger adds
        // the person. The print writes months with two digits, 2003.01, while the label on the
        // window shows 2003.1.
        if (moneyOnly) {
            EXPECT_EQ(left, "上级科目:" + subject + "\n部门:行政部");
            EXPECT_EQ(sub, "日期: 2003.01 - 2003.12");
        } else {
            EXPECT_EQ(left, "上级科目：" + subject + "\n部    门：行政部     个人：张三");
            EXPECT_EQ(sub, "月份: 2003.01 - 2003.12");
            EXPECT_EQ((w->*&CPeek::LabelText)(1012), "上级科目：");
            EXPECT_EQ((w->*&CPeek::LabelText)(1009), "个人：张三");
            EXPECT_EQ((w->*&CPeek::LabelText)(1007), "月份: 2003.1--2003.12");
        }
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/" + win.png + ".png").c_str()));
        w->SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
        EXPECT_EQ(nullptr, *win.pp);
    }
}

DBTEST_ENGINES(AuxDetailTest);

}  // namespace
