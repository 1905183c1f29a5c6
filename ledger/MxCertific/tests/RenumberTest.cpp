// Guards the month's renumbering against gaps left, numbers that the
// cash-flow and sales rows do not follow, a posted month renumbered, voided
// vouchers deleted by someone other than their maker or half deleted, a
// voucher date that the checks let through, and the entry window's
// renumbering and reversal commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CertificAuditRules.h"
#include "CertificClearDlgs.h"
#include "CertificMakeoddDlg.h"
#include "CertificTrans.h"
#include "GetData.h"
#include "MxCommCtrl.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SaveTestSupport.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;
using namespace mx::certific;

// Scripts are handed a plain CWnd*, while some test bodies hold a typed dialog; taking the base
// pointer serves both. An id that the dialog does not have gives a null handle.
HWND Item(CWnd* d, int id) { return ::GetDlgItem(d->m_hWnd, id); }

// Runs every test body once per engine parameter, on an account set created for that test in
// SetUp. Rows are written and read through m_set, while the code under test is called through its
// dialogs or its free functions, so a check reads what was really stored and not what a dialog
// believes.
class RenumberTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        // A fatal assertion in SetUp keeps the test body from running, so no test works on a
        // half-made account set. The year 2003 is the one used by the voucher dates in the tests.
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), 2003, 1))
            << m_set.Year().GetErrorInfo();
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;  // operator 1
    }
    void TearDown() override
    {
        // The fault setting and the dialog scripts are global and outlive a test. A body that
        // stops at an ASSERT inside a fault loop would otherwise leave the next test with a
        // failing statement armed, or with a script that refers to dead locals.
        CCertificTrans::FailStatement(0);
        t::ClearDialogScripts();
    }
    // ExecuteSQL reports success as 0. A failed ASSERT here returns from this helper alone: the
    // calling test goes on, with the failure recorded together with the SQL.
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    // A voucher given its number (and maker).
    LONG Voucher(const std::string& text, int number, LONG maker = 1)
    {
        // The text gives date, category and lines, and may end in "void" or "posted". EXPECT is
        // used instead of ASSERT because a function that returns a value cannot contain a fatal
        // assertion.
        std::string error;
        const LONG tie = m_set.AddVoucher(text, error);
        EXPECT_NE(0, tie) << error;
        // Overwrites the number and maker that the voucher was added with, so a test can build
        // gaps and numbers that run against the dates. Nothing else is updated, so rows keyed by
        // the number have to be added after this step.
        Exec("UPDATE UnregMain SET lRegId = " + std::to_string(number) + ", lUBill = " + std::to_string(maker) +
             " WHERE lTieId = " + std::to_string(tie));
        return tie;
    }
    // A cash-flow and a sales row keyed by the voucher's period, category and number.
    void LineRows(LONG tie, bool cash, bool sell)
    {
        // Builds three ready SQL values in one string. For a 记 voucher of January numbered 5 it
        // gives 1,'记',5, which fills lPeroid, sSign and lRegId in the inserts below. The key is
        // read at the time of the call and does not follow later changes of the voucher by itself;
        // that following is what the tests check.
        const std::string key = Cell("SELECT byPeroid || ',''' || sSign || ''',' || lRegId FROM UnregMain WHERE lTieId = " +
                                     std::to_string(tie));
        // One id serves both inserts, since they go to different tables. Counting up before use
        // makes 101 the first id.
        const std::string id = std::to_string(++m_rowId);
        if (cash)
            Exec("INSERT INTO IoCashTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sItemCode, mDebet, mCredit) VALUES (" +
                 id + ", " + std::to_string(tie) + ", " + key + ", 1, '01', 10, 0)");
        if (sell)
            Exec("INSERT INTO SellMTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sPayId, sFoundId, sClientId, "
                 "sProjId, lLink) VALUES (" +
                 id + ", " + std::to_string(tie) + ", " + key + ", 1, 'P', 'F', 'C', 'J', 0)");
    }
    std::string Number(LONG tie) { return Cell("SELECT lRegId FROM UnregMain WHERE lTieId = " + std::to_string(tie)); }
    std::string CashNumber(LONG tie) { return Cell("SELECT lRegId FROM IoCashTable WHERE lTieId = " + std::to_string(tie)); }
    std::string SellNumber(LONG tie) { return Cell("SELECT lRegId FROM SellMTable WHERE lTieId = " + std::to_string(tie)); }
    // Runs the month dialog in renumbering mode on month (1-12); the script
    // of the voided-voucher dialog, when it opens, is voided.
    INT_PTR RunMonth(int month, const std::function<void(CInvalidCertificDlg&)>& voided = nullptr)
    {
        // The list position is month - 1, which holds as long as the list starts at January, that
        // is, while no month has been closed. The script must leave the dialog closed on every
        // path: if OK was refused, the modal loop is still running and DoModal would not return
        // without the Cancel.
        t::SetDialogScript(CCertificClearDlg::IDD, [month](CWnd* w) {
            t::SelectItem(Item(w, CCertificClearDlg::IDC_MONTH), month - 1);
            t::Click(Item(w, IDOK));
            if (static_cast<CDialog*>(w)->ContinueModal())
                t::Click(Item(w, IDCANCEL));  // a refusal keeps it open
        });
        // Records whether the voided-voucher dialog came up, because a script that is never run
        // would otherwise pass unnoticed.
        bool opened = false;
        // Registered before the month dialog runs, since this second dialog opens from inside that
        // DoModal call. Without a caller's script it is cancelled, so an unexpected opening ends
        // in a failed check below and not in a hanging test.
        t::SetDialogScript(CInvalidCertificDlg::IDD, [&](CWnd* w) {
            opened = true;
            auto* d = dynamic_cast<CInvalidCertificDlg*>(w);
            if (voided && d)
                voided(*d);
            else
                t::Click(Item(w, IDCANCEL));
        });
        CCertificClearDlg dlg;
        const INT_PTR r = dlg.DoModal();
        // Removes all scripts, including ones that a test registered before calling RunMonth.
        // Those here capture locals by reference and must not survive the return.
        t::ClearDialogScripts();
        // Checks both directions: a test that passes a script needs the dialog to open, and one
        // that passes none needs it to stay shut.
        EXPECT_EQ(static_cast<bool>(voided), opened);
        return r;
    }

    basetest::CAccountSet m_set;
    int m_rowId = 100;
};

// The 记 vouchers of January have the numbers 1, 2, 5, 7, 9 but the last one is dated the 4th.
// Sorted by date they read 1, 2, 9, 5, 7 and become 1 to 5, so 9 turns into 3, 5 into 4 and 7 into
// 5.
TEST_P(RenumberTest, GapsCloseInDateOrderWithCashFlowAndSalesFollowing)
{
    const LONG a = Voucher("2003-01-02 记 1001 借 10 / 4001 贷 10", 1);
    const LONG b = Voucher("2003-01-03 记 1001 借 10 / 4001 贷 10", 2);
    const LONG c = Voucher("2003-01-06 记 1001 借 10 / 4001 贷 10", 5);
    const LONG d = Voucher("2003-01-08 记 1001 借 10 / 4001 贷 10", 7);
    const LONG e = Voucher("2003-01-04 记 1001 借 10 / 4001 贷 10", 9);  // earlier than 5 and 7
    // 收 numbered 1, 2, 5, 7 in date order becomes 1 to 4.
    std::vector<LONG> receipts;
    for (const auto& [day, n] : std::vector<std::pair<int, int>>{{2, 1}, {3, 2}, {5, 5}, {9, 7}})
        receipts.push_back(Voucher("2003-01-0" + std::to_string(day) + " 收 1001 借 10 / 4001 贷 10", n));
    LineRows(receipts[3], true, true);
    // February holds a lone voucher numbered 4. If the run for January touched that month, it
    // would close the gap and make this 1, so the unchanged 4 shows that the period limits the
    // work.
    const LONG feb = Voucher("2003-02-05 记 1001 借 10 / 4001 贷 10", 4);
    LineRows(c, true, false);
    LineRows(e, true, true);
    LineRows(d, false, true);
    LineRows(feb, true, true);
    // Answers are queued with Push and taken in the order in which the boxes appear. The callback
    // turns a box without a queued answer into a test failure that quotes its text.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    EXPECT_EQ(IDOK, RunMonth(1));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("本月没有作废凭证，需要整理凭证序号吗？", boxes.Boxes()[0].text.GetString());
    // The stream of expected numbers covers both January categories and February together: 记 and 收
    // are counted separately, so each number from 1 to 4 occurs in both.
    const std::vector<std::pair<LONG, const char*>> numbers = {
        {a, "1"}, {b, "2"}, {e, "3"}, {c, "4"}, {d, "5"}, {feb, "4"}, {receipts[0], "1"}, {receipts[1], "2"}, {receipts[2], "3"}, {receipts[3], "4"}};
    for (const auto& [tie, n] : numbers)
        EXPECT_EQ(n, Number(tie)) << tie;
    // New numbers overlap old ones: voucher d takes 5, which c had before. Had the rows been moved
    // one voucher at a time by number alone, with d first, the step for c would have taken the
    // rows of d along to 4.
    EXPECT_EQ("4", CashNumber(c));
    EXPECT_EQ("3", CashNumber(e));
    EXPECT_EQ("3", SellNumber(e));
    EXPECT_EQ("5", SellNumber(d));
    // The old number 7 existed in two categories: 记 7 became 5 and 收 7 became 4. Rows matched
    // without their sSign would end up with the wrong one of the two.
    EXPECT_EQ("4", CashNumber(receipts[3]));
    EXPECT_EQ("4", SellNumber(receipts[3]));
    EXPECT_EQ("4", CashNumber(feb));
    EXPECT_EQ("4", SellNumber(feb));
}

// Compares the renumbering with a window function run by the database itself, on months of 6, 30
// and 90 vouchers. Since the vouchers cycle through three categories, all three months contain
// each of them, which is what makes their statement counts comparable.
TEST_P(RenumberTest, AMonthOfSeveralCategoriesIsNumberedAsPlainSqlSaysInAFixedNumberOfStatements)
{
    const char* const signs[] = {"记", "收", "转"};
    struct Case
    {
        int month;
        int vouchers;
    };
    const Case cases[] = {{1, 6}, {2, 30}, {3, 90}};
    // -1 means that no month has been counted yet, so the first pass records a count and has
    // nothing to compare it with.
    int statements = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE("month " + std::to_string(c.month));
        const std::string m = std::to_string(c.month);
        // Scrambled dates and numbers, cash-flow and sales rows on some.
        for (int i = 0; i < c.vouchers; ++i) {
            // Days run 1, 8, 15, 22, 2 and so on, and stay within 1 to 27, which is valid in
            // February too. After 27 vouchers the days repeat, and as 27 is a multiple of 3,
            // vouchers i and i + 27 share both date and category. The larger months therefore test
            // the order among equal dates.
            const int day = 1 + (i * 7) % 27;
            const std::string date = "2003-0" + m + "-" + (day < 10 ? "0" : "") + std::to_string(day);
            // Old numbers fall between 104 and 200 and differ within a month, because 97 is prime
            // and fewer than 97 vouchers are made: 200, 187, 174 and so on. Two vouchers with the
            // same date thus have a definite order by old number.
            const LONG tie = Voucher(date + " " + signs[i % 3] + " 1001 借 10 / 4001 贷 10", 200 - (i * 13) % 97);
            // Even i get a cash-flow row. The sales rows fall on i % 3 == 1, which are the 收
            // vouchers, so some vouchers have both rows, some one and some none.
            LineRows(tie, i % 2 == 0, i % 3 == 1);
        }
        const std::string others = "SELECT lTieId || ':' || lRegId FROM UnregMain WHERE byPeroid <> " + m +
                                   " ORDER BY lTieId";
        // Covers the months made in earlier passes, which are already renumbered. A run for March
        // must leave January and February exactly as they were.
        const std::vector<std::string> untouched = m_set.Column(others);
        // Has to be read before the run, because the old lRegId decides between vouchers of the
        // same date; read afterwards, a wrong order among them would confirm itself. Each entry
        // pairs voucher and rank, such as "12:3" for the voucher with lTieId 12 that comes third
        // in its category.
        const std::vector<std::string> expected =
            m_set.Column("SELECT lTieId || ':' || ROW_NUMBER() OVER (PARTITION BY sSign ORDER BY dtBill, lRegId, "
                         "lTieId) FROM UnregMain WHERE byPeroid = " +
                         m + " ORDER BY lTieId");
        ASSERT_EQ(static_cast<size_t>(c.vouchers), expected.size());
        ASSERT_EQ(RenumberResult::Done, RenumberMonth(c.month));
        EXPECT_EQ(expected, m_set.Column("SELECT lTieId || ':' || lRegId FROM UnregMain WHERE byPeroid = " + m +
                                         " ORDER BY lTieId"));
        EXPECT_EQ(untouched, m_set.Column(others));
        for (const char* table : {"IoCashTable", "SellMTable"}) {
            SCOPED_TRACE(table);
            // Counts the rows whose period, category or number no longer agrees with their
            // voucher. The join drops a row that has no voucher, so this count alone would miss
            // it.
            EXPECT_EQ("0", Cell(std::string("SELECT COUNT(*) FROM ") + table +
                                " r JOIN UnregMain m ON m.lTieId = r.lTieId WHERE r.lRegId <> m.lRegId OR "
                                "r.sSign <> m.sSign OR r.lPeroid <> m.byPeroid"));
            // Closes that gap: the table's full count must equal the joined count, so no row has
            // lost its voucher.
            EXPECT_EQ(Cell(std::string("SELECT COUNT(*) FROM ") + table), Cell(std::string("SELECT COUNT(*) FROM ") + table +
                                                                               " r JOIN UnregMain m ON m.lTieId = r.lTieId"));
        }
        // The reads and one statement a table and category, whatever the
        // month's size.
        if (statements >= 0) {
            EXPECT_EQ(statements, CCertificTrans::Statements());
        }
        // Kept for the next pass. The comparison thus runs from 6 to 30 and from 30 to 90
        // vouchers, and a statement issued per voucher would show at once.
        statements = CCertificTrans::Statements();
    }
}

TEST_P(RenumberTest, AMonthWithAPostedVoucherIsNotRenumbered)
{
    std::string error;
    ASSERT_NE(0, m_set.AddVoucher("2003-01-02 记 1001 借 10 / 4001 贷 10 posted", error)) << error;
    // The posted voucher is a 记 and the one with the gap is a 转, so the test shows that one posted
    // voucher blocks the whole month and not just its own category.
    const LONG gap = Voucher("2003-01-03 转 1001 借 10 / 4001 贷 10", 5);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    // The one queued OK answers the refusal itself, as no question comes before it. The script
    // then finds the dialog still open and cancels it, hence IDCANCEL.
    EXPECT_EQ(IDCANCEL, RunMonth(1)) << "the dialog stays open after the refusal";
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("本月已记过帐，不能进行凭证序号整理！", boxes.Boxes()[0].text.GetString());
    EXPECT_EQ("5", Number(gap));
    // Called directly, without the dialog, to show that the function itself refuses a posted month
    // and does not rely on the dialog having checked.
    EXPECT_EQ(RenumberResult::Posted, RenumberMonth(1));
    EXPECT_EQ("5", Number(gap));
}

// Arms a fault at statement 1, then 2, and so on, until a run gets through with the fault lying
// beyond its last statement. After each failed run the whole dump must equal the first one, which
// holds only if everything done before the fault is rolled back.
TEST_P(RenumberTest, AFaultAtAnyStatementLeavesTheMonthAsItWas)
{
    const LONG a = Voucher("2003-01-02 记 1001 借 10 / 4001 贷 10", 3);
    const LONG b = Voucher("2003-01-03 记 1001 借 10 / 4001 贷 10", 8);
    LineRows(b, true, true);
    const std::string before = savetest::Dump(m_set);
    // Declared outside the loop because its final value is checked afterwards. The limit of 50
    // ends the loop if no run ever succeeds; the number checks at the end would then fail.
    int k = 1;
    for (; k < 50; ++k) {
        CCertificTrans::FailStatement(k);
        const RenumberResult r = RenumberMonth(1);
        if (r == RenumberResult::Done)
            break;
        EXPECT_EQ(RenumberResult::Failed, r) << k;
        EXPECT_EQ(before, savetest::Dump(m_set)) << k;
    }
    // The last fault armed was never reached, since that run succeeded, so it has to be taken off.
    CCertificTrans::FailStatement(0);
    // At least the first three statements must have failed in turn. Without this check, a fault
    // setting that had no effect would let the first run succeed and the test would prove nothing.
    EXPECT_GT(k, 3);
    // The successful last run has renumbered the month: 3 became 1, 8 became 2, and the cash-flow
    // row went with it.
    EXPECT_EQ("1", Number(a));
    EXPECT_EQ("2", Number(b));
    EXPECT_EQ("2", CashNumber(b));
}

// Works through three openings of the voided-voucher dialog on the same data: a refused deletion,
// one without renumbering and one with it. The blocks build on each other, as each starts from the
// vouchers that the one before left.
TEST_P(RenumberTest, OnlyTheMakerDeletesVoidedVouchersWithAllTheirRows)
{
    const LONG first = Voucher("2003-01-02 记 1001 借 10 / 4001 贷 10", 1);
    const LONG mine = Voucher("2003-01-03 记 1001 借 10 / 4001 贷 10 void", 2);
    // Made by operator 2, while the test is logged in as operator 1.
    const LONG theirs = Voucher("2003-01-04 记 1001 借 10 / 4001 贷 10 void", 3, 2);
    const LONG last = Voucher("2003-01-05 记 1001 借 10 / 4001 贷 10", 4);
    LineRows(mine, true, true);
    LineRows(last, true, true);
    const std::string before = savetest::Dump(m_set);

    // Both marked: the clerk's voucher stops the whole deletion.
    {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // The first answer agrees to the renumbering, the second acknowledges the refusal.
        boxes.Push(IDOK);
        boxes.Push(IDOK);
        std::vector<std::string> rows;
        std::string label;
        RunMonth(1, [&](CInvalidCertificDlg& d) {
            // Row 0 of the grid holds the headings, so the vouchers start at row 1. The four cells
            // are joined with "|", and an unmarked row ends in "|" because its last cell is empty.
            for (LONG r = 0; r < d.m_grid.GetRowCount(); ++r) {
                std::string row;
                for (LONG col = 0; col < 4; ++col)
                    row += (col ? "|" : "") + std::string(d.m_grid.GetCellText(r, col).GetString());
                rows.push_back(row);
            }
            char text[64] = {};
            ::GetDlgItemText(d.m_hWnd, CInvalidCertificDlg::IDC_LABEL, text, sizeof text);
            label = text;
            t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/VoidedVouchers.png").c_str());
            t::Click(Item(&d, CInvalidCertificDlg::IDC_ALL));
            // Row 2 is the other maker's voucher: marking all includes it, and the refusal comes
            // with OK and not while marking.
            EXPECT_EQ("√", std::string(d.m_grid.GetCellText(2, 3).GetString()));
            t::Click(Item(&d, IDOK));
            // The refusal leaves the dialog open, so the script has to cancel it to end the modal
            // loop.
            EXPECT_TRUE(d.ContinueModal());
            t::Click(Item(&d, IDCANCEL));
        });
        const std::vector<std::string> expected = {"凭证类别|凭证编号|制单人|是否删除", "记|2|主管|", "记|3|张三|"};
        EXPECT_EQ(expected, rows);
        EXPECT_EQ("1月份作废凭证信息：", label);
        ASSERT_EQ(2u, boxes.Boxes().size());
        EXPECT_STREQ("需要整理凭证序号吗？", boxes.Boxes()[0].text.GetString());
        EXPECT_STREQ("不能删除别人所制的凭证!", boxes.Boxes()[1].text.GetString());
        // The operator's own voucher was marked as well and is still there: one foreign voucher
        // stops the deletion of all marked ones, and the agreed renumbering does not run either.
        EXPECT_EQ(before, savetest::Dump(m_set));
    }
    // Own voucher, no renumbering: it goes with its lines, cash-flow and sales rows.
    {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // Declines the renumbering. It is the one answer queued, so a refusal box would fail the
        // test.
        boxes.Push(IDCANCEL);
        RunMonth(1, [&](CInvalidCertificDlg& d) {
            // Row 1 is marked once and stays marked. Row 2 is toggled twice and ends unmarked,
            // which keeps the other maker's voucher out of the deletion and so avoids the refusal.
            d.ToggleRow(1);
            d.ToggleRow(2);
            d.ToggleRow(2);  // a second double click clears the mark
            EXPECT_EQ("", std::string(d.m_grid.GetCellText(2, 3).GetString()));
            t::Click(Item(&d, IDOK));
        });
        const std::string m = std::to_string(mine);
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain WHERE lTieId = " + m));
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregSub WHERE lTieId = " + m));
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM IoCashTable WHERE lTieId = " + m));
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM SellMTable WHERE lTieId = " + m));
        // With the renumbering declined, the gap left by number 2 stays open and the later
        // vouchers keep 3 and 4.
        EXPECT_EQ("3", Number(theirs));
        EXPECT_EQ("4", Number(last));
    }
    // The clerk deletes his own and renumbers: 1, 2, 3 with the rows following.
    {
        ASSERT_TRUE(CGetData::m_pzAccountMInfo != nullptr);
        // Changes the logged-on operator in the global user record, so that the voucher refused
        // before now belongs to the person deleting it.
        g_lpLogonUserInfo->lUserId = 2;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        RunMonth(1, [&](CInvalidCertificDlg& d) {
            t::Click(Item(&d, CInvalidCertificDlg::IDC_ALL));
            t::Click(Item(&d, CInvalidCertificDlg::IDC_NONE));
            EXPECT_EQ("", std::string(d.m_grid.GetCellText(1, 3).GetString()));
            // The operator's own voucher went in the block before, so the remaining voided one has
            // moved up from row 2 to row 1.
            d.ToggleRow(1);
            t::Click(Item(&d, IDOK));
        });
        // Put back once the dialog has closed, since the record is shared beyond this block.
        g_lpLogonUserInfo->lUserId = 1;
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain WHERE lTieId = " + std::to_string(theirs)));
        // Vouchers 1 and 4 remain. The first keeps its number and 4 becomes 2, in the voucher as
        // well as in its cash-flow and sales rows.
        EXPECT_EQ("1", Number(first));
        EXPECT_EQ("2", Number(last));
        EXPECT_EQ("2", CashNumber(last));
        EXPECT_EQ("2", SellNumber(last));
    }
}

// Repeats the fault loop for deletion and renumbering together, and adds the rows that the entry
// window holds in memory: these may change only if the database work succeeds.
TEST_P(RenumberTest, ADeletionThatFailsAnywhereDeletesNothing)
{
    Voucher("2003-01-02 记 1001 借 10 / 4001 贷 10", 1);
    const LONG voided = Voucher("2003-01-03 记 1001 借 10 / 4001 贷 10 void", 2);
    const LONG last = Voucher("2003-01-05 记 1001 借 10 / 4001 贷 10", 6);
    LineRows(voided, true, true);
    LineRows(last, true, true);
    const std::string before = savetest::Dump(m_set);
    CMakeCertific owner(nullptr, nullptr);
    CCashFlowRecord kept{};
    // The kept row has the period, category and number of the voided voucher and no lTieId, so it
    // can be found by that key alone.
    kept.lPeroid = 1, kept.lRegId = 2;
    std::snprintf(kept.sSign, sizeof kept.sSign, "%s", "记");
    owner.m_arrCashFlow.Add(kept);
    int k = 1;
    for (; k < 50; ++k) {
        CCertificTrans::FailStatement(k);
        // Arguments that matter here: voucher list, operator 1 as the maker, renumbering on, and
        // the owner of the rows in memory.
        const DeleteResult r = DeleteVoidedVouchers(1, {voided}, 1, true, &owner);
        if (r == DeleteResult::Done)
            break;
        EXPECT_EQ(DeleteResult::Failed, r) << k;
        EXPECT_EQ(before, savetest::Dump(m_set)) << k;
        // A failed run must leave the row in memory too, or the window would no longer match the
        // unchanged database.
        EXPECT_EQ(1, owner.m_arrCashFlow.GetSize()) << k;
    }
    CCertificTrans::FailStatement(0);
    EXPECT_GT(k, 2);
    // On success the row goes. The voucher numbered 6 moves to 2, the number just freed, so a row
    // left behind under the key 1, 记, 2 would seem to belong to it.
    EXPECT_EQ(0, owner.m_arrCashFlow.GetSize());
    EXPECT_EQ("2", Number(last));
    EXPECT_EQ("2", CashNumber(last));
    // A voucher that is no longer voided is not deleted.
    EXPECT_EQ(DeleteResult::Changed, DeleteVoidedVouchers(1, {last}, 1, false, nullptr));
    // Nor is one whose month was posted before the renumbering could run.
    const LONG another = Voucher("2003-01-06 记 1001 借 10 / 4001 贷 10 void", 5);
    std::string error;
    // The posted voucher is of another category than the voided one, yet with renumbering
    // requested the call returns Posted and the dump shows that the voided voucher was not deleted
    // either: the two steps happen together or not at all.
    ASSERT_NE(0, m_set.AddVoucher("2003-01-07 转 1001 借 10 / 4001 贷 10 posted", error)) << error;
    const std::string posted = savetest::Dump(m_set);
    EXPECT_EQ(DeleteResult::Posted, DeleteVoidedVouchers(1, {another}, 1, true, nullptr));
    EXPECT_EQ(posted, savetest::Dump(m_set));
}

// First calls the check function with one date per rule, then drives the dialog that uses the same
// rules.
TEST_P(RenumberTest, TheVoucherDateChecksRefuseInTheirOrder)
{
    std::string error;
    ASSERT_NE(0, m_set.AddVoucher("2003-04-08 记 1001 借 10 / 4001 贷 10 posted", error)) << error;
    ASSERT_NE(0, m_set.AddVoucher("2003-04-10 记 1001 借 10 / 4001 贷 10", error)) << error;
    Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 1");
    _zAccountMInfo* setInfo = CGetData::m_pzAccountMInfo;
    ASSERT_NE(nullptr, setInfo);
    // The settings are reached through a global pointer and changed for each case, so a full copy
    // is kept to put back. The loop uses EXPECT and not ASSERT, so a failed case does not skip the
    // restoring.
    const _zAccountMInfo saved = *setInfo;
    // The system time is passed in, so the cases do not depend on the day the test is run. Noon
    // shows that a date of the same day counts as not later.
    const COleDateTime now(2003, 6, 15, 12, 0, 0);
    // The field failed is the number of the check that refuses, with 0 for a date that passes;
    // startMonth and order are written into the account settings before the call.
    struct Case
    {
        const char* text;
        const char* sign;
        int startMonth;
        bool order;
        int failed;
        const char* message;
    };
    // Dates are picked to pass the earlier checks and stop at the one meant. 2003-02-10 lies in
    // the right year and so passes check 2, but with a start in March it fails check 3. With date
    // order on, the latest 记 voucher is of 10 April: the 9th is refused and the 10th itself
    // passes.
    const Case cases[] = {
        {"abc", "记", 1, false, 1, "请输入合法的日期"},
        {"2003-02-30", "记", 1, false, 1, "请输入合法的日期"},
        {"2002-05-01", "记", 1, false, 2, "制单日期应在本年度的会计期间内!即2003.01.01 -- 2003.12.31"},
        {"2002-05-01", "记", 3, false, 2, "制单日期应在本年度的会计期间内!即2003.03.01 -- 2003.12.31"},
        {"2003-02-10", "记", 3, false, 3, "制单月份不能小于会计年度的月份"},
        {"2003-01-31", "记", 1, false, 4, "结帐月不能制单!即2003.1不能制单"},
        {"2003-06-16", "记", 1, false, 5, "制单日期不能大于系统时间"},
        {"2003-06-15", "记", 1, false, 0, ""},  // today passes
        {"2003-04-09", "记", 1, true, 6, "制单不序时!即必须大于或等于2003.04.10"},
        {"2003-04-10", "记", 1, true, 0, ""},
        {"2003-04-01", "收", 1, true, 0, ""},  // another category sets no limit
        {"2003-04-09", "记", 1, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.sign);
        // Both settings are written in each pass, so no case inherits them from the one before.
        setInfo->dtBegin = COleDateTime(2003, c.startMonth, 1, 0, 0, 0).m_dt;
        setInfo->bDateOrder = c.order ? 1 : 0;
        COleDateTime date;
        CString message;
        // The message is compared for passing dates as well and must then be empty.
        EXPECT_EQ(c.failed, CheckCertificDate(c.text, c.sign, now, date, message));
        EXPECT_STREQ(c.message, message.GetString());
    }
    *setInfo = saved;

    // The dialog: opens on the business date, keeps a refused date open.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    std::string opening;
    // One script covers a refusal and a success in the same opening: January was closed above and
    // is refused, the dialog must still be open, and the second date is then accepted.
    t::SetDialogScript(CCertificDateDlg::IDD, [&](CWnd* w) {
        char text[32] = {};
        ::GetDlgItemText(w->m_hWnd, CCertificDateDlg::IDC_DATE, text, sizeof text);
        opening = text;
        t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/VoucherDate.png").c_str());
        t::TypeText(Item(w, CCertificDateDlg::IDC_DATE), "2003-01-31");
        t::Click(Item(w, IDOK));
        EXPECT_TRUE(static_cast<CDialog*>(w)->ContinueModal());
        t::TypeText(Item(w, CCertificDateDlg::IDC_DATE), "2003-05-20");  // the posted April voucher closed January to March
        t::Click(Item(w, IDOK));
    });
    CCertificDateDlg dlg("记");
    EXPECT_EQ(IDOK, dlg.DoModal());
    // The opening date is compared with the logon date, which is the business date, and not with
    // the clock of the machine.
    EXPECT_EQ(COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0).Format("%Y-%m-%d"),
              CString(opening.c_str()));
    EXPECT_EQ("2003-05-20", std::string(dlg.m_strDate.GetString()));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("结帐月不能制单!即2003.1不能制单", boxes.Boxes()[0].text.GetString());
}

// Clicks OK without choosing a month, so the result is the preselected one. With nothing closed
// that is January and m_nPeroid is 1; with January and February closed it is March and 3.
TEST_P(RenumberTest, TheMonthListOfTheAuditStartsAtTheFirstOpenMonth)
{
    for (int closed : {0, 2}) {
        SCOPED_TRACE(closed);
        if (closed)
            Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid <= " + std::to_string(closed));
        std::string caption, label, selected;
        // Set anew in each pass, because the script refers to strings that live for that pass
        // only.
        t::SetDialogScript(CCertificClearDlg::IDD, [&](CWnd* w) {
            char text[64] = {};
            ::GetWindowText(w->m_hWnd, text, sizeof text);
            caption = text;
            ::GetDlgItemText(w->m_hWnd, CCertificClearDlg::IDC_LABEL, text, sizeof text);
            label = text;
            ::GetDlgItemText(w->m_hWnd, CCertificClearDlg::IDC_MONTH, text, sizeof text);
            selected = text;
            if (closed)
                t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/AuditMonth.png").c_str());
            t::Click(Item(w, IDOK));
        });
        CCertificClearDlg dlg;
        // Mode 0 selects the audit; the renumbering tests leave the mode at its default.
        dlg.m_nMode = 0;
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ("审核月份", caption);
        EXPECT_EQ("请选择要审核凭证的月份：", label);
        EXPECT_EQ(closed ? "2003.03" : "2003.01", selected);
        EXPECT_EQ(closed + 1, dlg.m_nPeroid);
    }
}

// ---- the entry window's renumbering and reversal ----

INT_PTR RunEntry(const std::function<void(CCertificMakeoddDlg&)>& script)
{
    // Runs the entry window modally and calls the script with the typed dialog, which the tests
    // need to reach m_pMakeCertific.
    CCertificMakeoddDlg dlg(nullptr);
    // Dialogs with these ids are cancelled if they come up. The command is posted, not sent, so it
    // waits in the queue until the dialog handles its messages.
    for (UINT id : {151u, 1032u, 1088u, 1091u, 133u, 1093u})
        t::SetDialogScript(id, [](CWnd* w) { w->PostMessage(WM_COMMAND, IDCANCEL, 0); });
    t::SetDialogScript(CCertificMakeoddDlg::IDD, [&](CWnd*) {
        // Handles the messages still pending from opening before the script looks at the window.
        mx::ui::PumpMessages();
        script(dlg);
    });
    return dlg.DoModal();
}

TEST_P(RenumberTest, TheEntryWindowRenumbersAndShowsTheFirstVoucher)
{
    const LONG a = Voucher("2003-01-02 记 1001 借 10 / 4001 贷 10", 3);
    const LONG b = Voucher("2003-01-03 记 1001 借 10 / 4001 贷 10", 6);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    // Picks the first month, January. The script is registered before the window opens, as the
    // month dialog appears in the middle of the command sent below.
    t::SetDialogScript(CCertificClearDlg::IDD, [](CWnd* w) {
        t::SelectItem(Item(w, CCertificClearDlg::IDC_MONTH), 0);
        t::Click(Item(w, IDOK));
    });
    RunEntry([&](CCertificMakeoddDlg& d) {
        // SendMessage returns after the command has been handled, so the month dialog and the
        // renumbering are over when the current voucher is read. It must then show the new number
        // 1 and not the 3 it was loaded or stored with.
        d.SendMessage(WM_COMMAND, 50092);
        CCertificInfo* cur = d.m_pMakeCertific->GetCurrentCertific();
        ASSERT_NE(nullptr, cur);
        EXPECT_EQ(a, cur->m_mainInfo.lTieId);
        EXPECT_EQ(1, cur->m_mainInfo.lRegId);
        d.SendMessage(WM_COMMAND, 50010);
    });
    EXPECT_EQ("1", Number(a));
    EXPECT_EQ("2", Number(b));
}

// Reverses a posted January voucher into February and checks the result twice: in the window
// before saving, and in the database afterwards.
TEST_P(RenumberTest, TheEntryWindowReversesAPostedVoucherOnTheChosenDate)
{
    std::string error;
    // The reversal is about lines and dates: 转 restricts no side here.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE Sign SET byLimit = 0 WHERE sSign = '转'"));
    ASSERT_NE(0, m_set.AddVoucher("2003-01-10 转 1001 借 100 / 140502 借 20.5 / 4001 贷 120.5 posted", error)) << error;
    // With date order required, a later 记 voucher of February sets no limit
    // for the 转 voucher being made: the date dialog checks the chosen type.
    ASSERT_NE(0, m_set.AddVoucher("2003-02-25 记 1001 借 1 / 4001 贷 1", error)) << error;
    ASSERT_NE(nullptr, CGetData::m_pzAccountMInfo);
    const _zAccountMInfo saved = *CGetData::m_pzAccountMInfo;
    // Switches the date order on so that the choice of category matters. The full settings were
    // copied just before and are put back after the window has closed.
    CGetData::m_pzAccountMInfo->bDateOrder = 1;
    // The position of 转 is looked up in the category table, since the list in the dialog is
    // selected by index. It stays -1 if the category is missing, and the check below then stops
    // the test before a wrong entry is chosen.
    int sign = -1;
    for (int i = 0; i < CGetData::m_csaSignTable.GetSize(); ++i)
        if (CGetData::m_csaSignTable[i] == "转")
            sign = i;
    ASSERT_GE(sign, 0);
    t::SetDialogScript(235, [sign](CWnd* w) {
        t::SelectItem(::GetDlgItem(w->m_hWnd, 8022), 0);
        t::SelectItem(::GetDlgItem(w->m_hWnd, 8029), sign);
        t::TypeText(::GetDlgItem(w->m_hWnd, 2110), "1");
        t::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    t::SetDialogScript(CCertificDateDlg::IDD, [](CWnd* w) {
        // 20 February lies before the 记 voucher of the 25th and after the 转 voucher of 10 January.
        // It is accepted only if the order is checked against 转.
        t::TypeText(Item(w, CCertificDateDlg::IDC_DATE), "2003-02-20");
        t::Click(Item(w, IDOK));
    });
    // No answer is queued, so any message box during the reversal fails the test.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    RunEntry([&](CCertificMakeoddDlg& d) {
        d.SendMessage(WM_COMMAND, 50030);
        CCertificInfo* cur = d.m_pMakeCertific->GetCurrentCertific();
        ASSERT_NE(nullptr, cur);
        EXPECT_TRUE(cur->m_byState & kCertificNew);
        EXPECT_STREQ("转", cur->m_mainInfo.sSign);
        // Period and number follow the chosen date and not the source voucher: February has no 转
        // voucher yet, so the new one gets number 1.
        EXPECT_EQ(2, cur->m_mainInfo.byPeroid);
        EXPECT_EQ(1, cur->m_mainInfo.lRegId);
        EXPECT_EQ("2003-02-20", std::string(COleDateTime(cur->m_mainInfo.dtBill).Format("%Y-%m-%d").GetString()));
        // Lines are collected over all pages in order, as side and amount, so one comparison
        // covers their number, order, side and sign.
        std::vector<std::pair<SHORT, std::int64_t>> lines;
        for (int p = 0; p < cur->GetSize(); ++p)
            for (int r = 0; r < cur->GetAt(p)->GetSize(); ++r) {
                const _UnregSubInfo& s = cur->GetAt(p)->GetAt(r)->m_subInfo;
                lines.push_back({s.bDirect, s.mMoney.int64});
            }
        // Amounts are scaled by 10000: 100 is 1000000 and 20.5 is 205000. The reversal keeps each
        // line on its own side, 1 for 借 and 0 for 贷, and turns the amount negative.
        const std::vector<std::pair<SHORT, std::int64_t>> expected = {{1, -1000000}, {1, -205000}, {0, -1205000}};
        EXPECT_EQ(expected, lines);
        d.SendMessage(WM_COMMAND, 50041);
        d.SendMessage(WM_COMMAND, 50010);
    });
    *CGetData::m_pzAccountMInfo = saved;
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain WHERE byPeroid = 2 AND sSign = '转'"));
    // Sums both sides without regard to direction: -1000000 - 205000 - 1205000 = -2410000. A line
    // stored with a positive amount would change the sum.
    EXPECT_EQ(-2410000,
              m_set.MoneyCell("SELECT SUM(s.mMoney) FROM UnregSub s, UnregMain h WHERE s.lTieId = h.lTieId AND "
                              "h.byPeroid = 2 AND h.sSign = '转'"));
}

DBTEST_ENGINES(RenumberTest);

}  // namespace
