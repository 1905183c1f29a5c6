// Guards the cash-flow table against rows or totals that differ from the
// allocations (voided vouchers, unposted lines when not asked for, another
// month, account or item), a typed code that changes the SQL, a total row
// that is not the exact sum, a failed read shown as an empty period, a
// drill-down that opens the wrong voucher or opens one from the total row,
// and a window that outlives its closing.
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "BookWindows.h"
#include "CertificInQuiryDlg.h"
#include "CommonDialogs.h"
#include "IoCashDIoCashDlg.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "ObjectReferenceDlg.h"
#include "IoCashTableDlg.h"
#include "RptPdfText.h"
#include "SqlTestSupport.h"
#include "UiApp.h"

namespace {

namespace t = mx::ui::test;
using IoCashTableQ = CIoCashDQueryDlg;
using IoCashTableW = CIoCashDIoCashDlg;

// The allocations of the set: voucher date, its tables, the account line
// allocated, the item and the two amounts.
struct CAlloc
{
    // Joined to the voucher header as "<date> 00:00:00" together with the account code, so it must
    // equal the date of one voucher entered in Fill.
    const char* date;
    // Picks the voucher tables the allocation is tied to: RegMain and RegSub when true, UnregMain
    // and UnregSub when false.
    bool posted;
    const char* code;
    const char* item;
    // Kept as text because they are pasted into the INSERT as they stand; no double rounds them on
    // the way into the database.
    const char *debit, *credit;
};
// The two rows of 2003-02-10 split one voucher line: 150.55 + 100 = 250.55. Rows are numbered from
// 1 in this order, and that number later breaks the tie between those two. Leaving out the voided
// 77, the debits add up to 1234958.44 and the credits to 30.08, figures the export and print tests
// rely on.
const CAlloc kAllocs[] = {
    {"2003-01-10", true, "1001", "0101", "100", "0"},
    {"2003-02-10", true, "1001", "0101", "150.55", "0"},
    {"2003-02-10", true, "1001", "0102", "100", "0"},
    {"2003-02-15", true, "1001", "0201", "0", "30.01"},
    {"2003-02-18", true, "1001", "0101", "77", "0"},  // voided voucher
    {"2003-02-25", false, "1001", "0101", "40", "0"},
    {"2003-03-05", true, "100201", "0102", "1234567.89", "0"},
    {"2003-03-06", false, "100201", "0201", "0", "0.07"},
};

// Holds one small set of vouchers and allocations, opens and requeries the real window through
// scripted dialogs, and compares its grid with rows read by separate SQL. Expected and Shown must
// produce the same text format, since the tests compare their results string by string.
class IoCashTableTest : public bookstest::CBookSetTest
{
protected:
    int LoginMonth() const override { return 2; }
    // Outside the launcher modes the rights string decides, which a test can change.
    const char* StartMode() const override { return nullptr; }
    std::string FillRecipe() const override { return "IoCashTableTest"; }
    // Items and vouchers go in first, because each allocation is inserted by selecting its keys
    // from a voucher that must already exist.
    void Fill() override
    {
        Exec("INSERT INTO IoCashItem (lId, sItemCode, sItemName, bClose, sClassCode, lOther) VALUES "
             "(1, '0101', '销售商品收到的现金', 0, '01', 0), (2, '0102', '收到的税费返还', 0, '01', 0), "
             "(3, '0201', '购买商品支付的现金', 0, '02', 0)");
        Voucher("2003-01-10 记 1001 借 100 / 6001 贷 100 posted");
        Voucher("2003-02-10 记 1001 借 250.55 / 1122 贷 250.55 posted");
        Voucher("2003-02-15 记 6602 借 30.01 / 1001 贷 30.01 posted");
        // Voided but still given an allocation of 77 below, so a query that forgets the voucher's
        // flag shows a row and a total that are too large.
        Voucher("2003-02-18 记 1001 借 77 / 6001 贷 77 posted void");
        Voucher("2003-02-25 收 1001 借 40 / 6001 贷 40");
        Voucher("2003-03-05 收 100201 借 1234567.89 / 4001 贷 1234567.89 posted");
        Voucher("2003-03-06 付 6602 借 0.07 / 100201 贷 0.07");
        int id = 0;
        for (const CAlloc& a : kAllocs) {
            const std::string main = a.posted ? "RegMain" : "UnregMain", sub = a.posted ? "RegSub" : "UnregSub";
            // Period, sign, number and line number come from the stored voucher line instead of
            // being written out here, so the allocation stays tied to it however vouchers are
            // numbered. The account code chooses the line within the voucher of that date.
            Exec("INSERT INTO IoCashTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sItemCode, mDebet, mCredit) "
                 "SELECT " +
                 std::to_string(++id) + ", m.lTieId, m.byPeroid, m.sSign, m.lRegId, s.nRow, '" + a.item +
                 "', " + a.debit + ", " + a.credit + " FROM " + main + " m JOIN " + sub +
                 " s ON s.lTieId = m.lTieId JOIN Code c ON c.lId = s.lCodeId WHERE c.sCode = '" + a.code +
                 "' AND m.dtBill = '" + a.date + " 00:00:00'");
        }
        // An INSERT from a SELECT that finds no voucher line succeeds without adding a row. The
        // count of 8 turns such a mismatch between kAllocs and the vouchers above into a failure
        // here.
        ASSERT_EQ(std::to_string(std::size(kAllocs)), Cell("SELECT COUNT(*) FROM IoCashTable"));
    }
    void TearDownSet() override
    {
        // A test may already have closed its window, so each handle is checked first. The windows
        // go before the base class takes down the set they read from.
        for (HWND h : m_windows)
            if (::IsWindow(h))
                ::DestroyWindow(h);
        // Lets messages still queued by the closing run while the set is there.
        mx::ui::PumpMessages();
        bookstest::CBookSetTest::TearDownSet();
    }

    // One answer to the condition dialog. Months are 1 to 12 of 2003, and an empty account or item
    // means no restriction on it.
    struct CChoice
    {
        int first = 1, last = 1;  // months
        const char* account = "";
        const char* item = "";
        bool unreg = false;
    };
    // Fills the dialog but does not confirm it. A failed ASSERT in here leaves just this function;
    // the caller's script still goes on to click OK, so the modal dialog ends.
    static void Choose(CWnd* d, const CChoice& c)
    {
        // The first month must be set before the last: choosing it changes which last months are
        // offered, so the last month has to be looked up in the list that results.
        for (auto [id, month] : {std::pair{IoCashTableQ::IDC_BEGIN_MONTH, c.first}, std::pair{IoCashTableQ::IDC_END_MONTH, c.last}}) {
            CString text;
            text.Format("2003.%02d", month);
            HWND h = ::GetDlgItem(d->m_hWnd, id);
            // Starting at -1 searches the whole list for the full text, for example "2003.03" for
            // month 3. No match gives CB_ERR, which is -1 and fails the check below.
            const int at = static_cast<int>(::SendMessage(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                          reinterpret_cast<LPARAM>(text.GetString())));
            ASSERT_GE(at, 0) << month;
            t::SelectItem(h, at);
        }
        for (auto [id, text] : {std::pair{IoCashTableQ::IDC_ACCOUNT, c.account}, std::pair{IoCashTableQ::IDC_ITEM, c.item}}) {
            HWND h = ::GetDlgItem(d->m_hWnd, id);
            // Typing nothing would leave whatever the field already holds, so an empty choice
            // clears it outright.
            if (*text)
                t::TypeText(h, text);
            else
                ::SetWindowText(h, "");  // an emptied field
        }
        // A click toggles the box, so it is clicked just when its present state differs from the
        // wanted one. This works whichever way the dialog starts.
        const bool checked = ::SendMessage(::GetDlgItem(d->m_hWnd, IoCashTableQ::IDC_UNREG), BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (checked != c.unreg)
            t::Click(::GetDlgItem(d->m_hWnd, IoCashTableQ::IDC_UNREG));
    }
    // The navigator's opening with the choice; the window, or null.
    IoCashTableW* Open(const CChoice& c)
    {
        // Must be installed before the call below, which runs the modal dialog to its end. For the
        // same reason the script can hold the choice by reference.
        t::SetDialogScript(IoCashTableQ::IDD, [&](CWnd* d) {
            Choose(d, c);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        const int r = RunBookWindow(BookWindow::IoCash);
        // A script left over from a dialog that did not appear would otherwise answer a later one.
        t::ClearDialogScripts();
        mx::ui::PumpMessages();
        // The runner returns just the dialog result, so the window is found by its title, and only
        // after OK. The cast below then yields null if the title belongs to a window of another
        // type.
        HWND h = r == IDOK ? ::FindWindow(nullptr, "现金流量分配表") : nullptr;
        if (h)
            m_windows.push_back(h);
        return h ? dynamic_cast<IoCashTableW*>(CWnd::FromHandle(h)) : nullptr;
    }
    // Command 50031 asks for the conditions again in the same window. SendMessage returns after
    // the handler is finished, so the new rows are in the grid when this returns.
    void Query(IoCashTableW& w, const CChoice& c)
    {
        t::SetDialogScript(IoCashTableQ::IDD, [&](CWnd* d) {
            Choose(d, c);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        w.SendMessage(WM_COMMAND, 50031);
        t::ClearDialogScripts();
    }

    // The expected rows by plain SQL: allocations whose voucher header is
    // valid, one source after the other, as "date|voucher|code|item|debit|credit|source".
    std::vector<std::string> Expected(int first, int last, const std::string& account, const std::string& item,
                                      bool unreg)
    {
        std::vector<std::string> out;
        // Source 0 is posted, 1 unposted, the same numbers the grid keeps as row data. Posted rows
        // all come first, even where an unposted one has an earlier date.
        for (int src = 0; src < (unreg ? 2 : 1); ++src) {
            const std::string main = src ? "UnregMain" : "RegMain", sub = src ? "UnregSub" : "RegSub";
            // An allocation is matched to its header by period, sign and number, and to its line
            // by nRow; the line also gives the account. byFlag = 0 is what drops the voided 77.
            const std::string base =
                " FROM IoCashTable i, " + main + " m, " + sub + " s, Code c WHERE i.lPeroid = m.byPeroid AND i.sSign = "
                                                                "m.sSign AND i.lRegId = m.lRegId AND s.lTieId = m.lTieId AND s.nRow = i.nRow AND c.lId = s.lCodeId AND "
                                                                "m.byFlag = 0 AND m.byPeroid >= " +
                std::to_string(first) + " AND m.byPeroid <= " + std::to_string(last) +
                (account.empty() ? "" : " AND c.sCode = " + Literal(account)) +
                (item.empty() ? "" : " AND i.sItemCode = " + Literal(item));
            // Cell hands back a single value, so the rows are counted first and then read one
            // column at a time by offset.
            const int n = std::stoi(m_set.Cell("SELECT COUNT(*)" + base));
            for (int k = 0; k < n; ++k) {
                // The order has to be complete, since each column is a separate query at the same
                // offset. Without i.lId the two allocations of one voucher line would tie, and
                // amounts of one could be paired with the item of the other.
                const std::string row = " ORDER BY m.dtBill, m.sSign, m.lRegId, s.nRow, i.lId LIMIT 1 OFFSET " +
                                        std::to_string(k);
                // The result reads sign-number|account|item|debit|credit|source; the allocation of
                // 2003-02-15 ends in "|1001|0201|0.00|30.01|0".
                std::string r = m_set.Cell("SELECT m.sSign" + base + row) + "-" + m_set.Cell("SELECT m.lRegId" + base + row) +
                                "|" + m_set.Cell("SELECT c.sCode" + base + row) + "|" +
                                m_set.Cell("SELECT i.sItemCode" + base + row);
                for (const char* col : {"i.mDebet", "i.mCredit"}) {
                    CString s;
                    // Money comes back in ten-thousandths: 1505500 / 10000 gives "150.55". A zero
                    // side becomes "0.00", which the grid's text has to match.
                    s.Format("%.2f", static_cast<double>(m_set.MoneyCell(std::string("SELECT ") + col + base + row)) / 10000.0);
                    r += std::string("|") + s.GetString();
                }
                out.push_back(r + "|" + std::to_string(src));
            }
        }
        return out;
    }
    // Reads the grid back in the format of Expected. Columns 1, 3, 5, 7 and 8 are voucher,
    // account, item, debit and credit; the source is taken from the row data.
    static std::vector<std::string> Shown(IoCashTableW& w, double& debit, double& credit, std::string& totalLabel)
    {
        std::vector<std::string> out;
        CMxGrid& g = w.m_grid;
        const LONG n = g.GetRowCount();
        // Stops one short of the end because the last row is the total. An empty grid gives no
        // rows.
        for (LONG r = 0; r + 1 < n; ++r) {
            out.push_back(std::string(g.GetCellText(r, 1).GetString()) + "|" + g.GetCellText(r, 3).GetString() + "|" +
                          g.GetCellText(r, 5).GetString() + "|" + g.GetCellText(r, 7).GetString() + "|" +
                          g.GetCellText(r, 8).GetString() + "|" + std::to_string(g.GetRowData(r)));
        }
        // With no rows there is no total row to read, so the outputs become zero and an empty
        // label instead of reading row -1.
        debit = n ? g.GetCellNumber(n - 1, 7) : 0;
        credit = n ? g.GetCellNumber(n - 1, 8) : 0;
        totalLabel = n ? g.GetCellText(n - 1, 0).GetString() : "";
        return out;
    }
    // Doubles each quote, so 10'01 becomes '10''01'. The expected query thereby treats a hostile
    // code as plain text, just as the window is required to.
    static std::string Literal(const std::string& text)
    {
        std::string out = "'";
        for (char ch : text)
            out += ch == '\'' ? std::string("''") : std::string(1, ch);
        return out + "'";
    }
    // Handles rather than object pointers: closing the table destroys its object, while a handle
    // can still be asked whether its window exists.
    std::vector<HWND> m_windows;
};

// Each query's rows equal the plain-SQL allocations, and its total row their
// exact sums; a hostile typed code matches nothing.
TEST_P(IoCashTableTest, RowsAndTotalsEqualTheAllocations)
{
    // The callback turns a message box the test did not announce with Push into a failure.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct Case
    {
        const char* what;
        CChoice choice;
    };
    // February alone gives three posted rows, 150.55, 100 and 30.01; the unposted box adds the 40.
    // Month 6, item 9999 and the quoted code give no rows, which covers the empty grid by three
    // different routes.
    const Case cases[] = {
        {"February posted only", {2, 2}},
        {"February with unposted", {2, 2, "", "", true}},
        {"the first quarter with unposted", {1, 3, "", "", true}},
        {"one account", {1, 3, "100201", "", true}},
        {"one item", {1, 12, "", "0101", true}},
        {"account and item", {1, 12, "1001", "0102", false}},
        {"only unposted in the range and the box off", {6, 6, "", "", false}},
        {"an item nobody has", {1, 12, "", "9999", true}},
        {"a typed code with a quote", {1, 12, "1001' OR '1'='1", "", true}},
    };
    // The first case opens the window and the later ones query again in it, so rows or totals left
    // over from the case before would show up as differences.
    IoCashTableW* w = Open(cases[0].choice);
    ASSERT_NE(nullptr, w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != &cases[0])
            Query(*w, c.choice);
        const auto want = Expected(c.choice.first, c.choice.last, c.choice.account, c.choice.item, c.choice.unreg);
        double debit = 0, credit = 0;
        std::string label;
        const auto shown = Shown(*w, debit, credit, label);
        EXPECT_EQ(want, shown);
        if (want.empty()) {
            EXPECT_EQ(0, w->m_grid.GetRowCount());  // no total row either
            continue;
        }
        // Sums are kept in whole cents so that adding doubles cannot drift. For February posted
        // the debits make 15055 + 10000 = 25055 and the credits 3001.
        std::int64_t sumD = 0, sumC = 0;
        for (const std::string& s : want) {
            // p1 is the third bar and p2 the fourth, so the debit lies between them and the credit
            // between p2 and the last bar.
            const auto p1 = s.find('|', s.find('|', s.find('|') + 1) + 1), p2 = s.find('|', p1 + 1);
            sumD += std::llround(std::stod(s.substr(p1 + 1, p2 - p1 - 1)) * 100);
            sumC += std::llround(std::stod(s.substr(p2 + 1, s.rfind('|') - p2 - 1)) * 100);
        }
        EXPECT_EQ("合\t计", label);
        EXPECT_EQ(sumD, std::llround(debit * 100));
        EXPECT_EQ(sumC, std::llround(credit * 100));
        // The members hold ten-thousandths, hence cents times 100: 25055 becomes 2505500. This
        // checks the exact total besides the one the grid displays.
        EXPECT_EQ(sumD * 100, w->m_mTotalDebit);
        EXPECT_EQ(sumC * 100, w->m_mTotalCredit);
    }
    // Holds for the code with the quote too: it has to find nothing through a query that ran, not
    // through one that failed with a message.
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The conditions the dialog builds: months, then the account, then the
// item, each code a quoted literal.
TEST_P(IoCashTableTest, TheConditionsQuoteTheTypedCodes)
{
    CString reg, unreg;
    // Without codes just the month range remains. The texts are compared character for character,
    // including the trailing space and the different spelling for the two sources.
    IoCashTableQ::BuildConditions(2, 4, "", "", reg, unreg);
    EXPECT_EQ("RegMain.byPeroid BETWEEN 2 AND 4 ", std::string(reg.GetString()));
    EXPECT_EQ("UnRegMain.byPeroid Between 2 AND 4 ", std::string(unreg.GetString()));
    // The quote inside the typed code has to arrive doubled within its literal, and the account
    // has to stand before the item.
    IoCashTableQ::BuildConditions(1, 12, "10'01", "01", reg, unreg);
    EXPECT_EQ("RegMain.byPeroid BETWEEN 1 AND 12 AND Code.sCode = '10''01' AND IoCashTable.sItemCode = '01' ",
              std::string(reg.GetString()));
    // The last-month list follows the first month.
    int offered = -1;
    std::string firstText;
    IoCashTableQ dlg;
    t::SetDialogScript(IoCashTableQ::IDD, [&](CWnd* d) {
        // Index 4 is the fifth month. The last-month list must then run from 5 to 12, which makes
        // the 8 entries expected below.
        t::SelectItem(::GetDlgItem(d->m_hWnd, IoCashTableQ::IDC_BEGIN_MONTH), 4);
        offered = static_cast<int>(::SendMessage(::GetDlgItem(d->m_hWnd, IoCashTableQ::IDC_END_MONTH), CB_GETCOUNT, 0, 0));
        firstText = ItemText(d, IoCashTableQ::IDC_END_MONTH);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(8, offered);
    EXPECT_EQ(5, dlg.m_nBeginMonth);
    EXPECT_EQ("2003.05", std::string(dlg.m_strBeginMonth.GetString()));
    // The last month was not chosen by the script, so the dialog's own value is used to build the
    // expected text.
    EXPECT_EQ("RegMain.byPeroid BETWEEN 5 AND " + std::to_string(dlg.m_nEndMonth) + " ",
              std::string(dlg.m_strRegCondition.GetString()));
}

// The pickers: the account one accepts leaves only; their choices fill the
// edits and reach the conditions.
TEST_P(IoCashTableTest, ThePickersFillTheCodes)
{
    // Neither 0 nor 1, so a picker that never opened is told apart from one opened without the
    // restriction.
    int detailOnly = -1;
    // Stands in for a user's pick: the code is put into the picker's result field and the picker
    // ended with OK. What is tested is how the condition dialog asks and what it does with the
    // answer.
    t::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* p) {
        auto* pick = dynamic_cast<CObjectReferenceDlg*>(p);
        ASSERT_NE(nullptr, pick);
        detailOnly = pick->m_bDetailOnly;
        pick->m_strCode = "100201";
        pick->EndDialog(IDOK);
    });
    t::SetDialogScript(CIoCashReference::IDD, [](CWnd* p) {
        auto* pick = dynamic_cast<CIoCashReference*>(p);
        ASSERT_NE(nullptr, pick);
        pick->m_strItemCode = "0102";
        pick->EndDialog(IDOK);
    });
    IoCashTableQ dlg;
    std::string account, item;
    t::SetDialogScript(IoCashTableQ::IDD, [&](CWnd* d) {
        // Each click runs its picker to the end before returning, so both edits can be read
        // straight afterwards.
        t::Click(::GetDlgItem(d->m_hWnd, IoCashTableQ::IDC_PICK_ACCOUNT));
        t::Click(::GetDlgItem(d->m_hWnd, IoCashTableQ::IDC_PICK_ITEM));
        account = ItemText(d, IoCashTableQ::IDC_ACCOUNT);
        item = ItemText(d, IoCashTableQ::IDC_ITEM);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1, detailOnly);
    EXPECT_EQ("100201", account);
    EXPECT_EQ("0102", item);
    EXPECT_NE(std::string::npos, std::string(dlg.m_strUnRegCondition.GetString())
                                     .find("AND Code.sCode = '100201' AND IoCashTable.sItemCode = '0102' "));
}

// A failed read says so and shows no figures; it is not an empty period.
TEST_P(IoCashTableTest, AFailedReadShowsTheMessageAndNoRows)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // The unposted box has to be on, because the table renamed below is read just for unposted
    // lines.
    IoCashTableW* w = Open({1, 12, "", "", true});
    ASSERT_NE(nullptr, w);
    // Rows must be there beforehand; otherwise an empty grid after the failure would prove
    // nothing.
    ASSERT_GT(w->m_grid.GetRowCount(), 0);
    // The posted tables stay readable, so this also checks that a half-finished read does not
    // leave the posted rows on show as if they were everything.
    Exec("ALTER TABLE UnregSub RENAME TO UnregSubGone");
    boxes.Push(IDOK);
    Query(*w, {1, 12, "", "", true});
    // Renamed back before any check, since a failing ASSERT would leave the test with the table
    // still missing.
    Exec("ALTER TABLE UnregSubGone RENAME TO UnregSub");
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("读取帐簿数据失败", std::string(boxes.Boxes()[0].text.GetString()));
    EXPECT_EQ(0, w->m_grid.GetRowCount());
    EXPECT_EQ(0, w->m_mTotalDebit);
}

// The drill-down appoints the row's voucher in the inquiry window, posted
// or unposted by the row's kind; the total row opens nothing. Closing the
// table destroys it and its object.
TEST_P(IoCashTableTest, DrillDownAppointsTheRowsVoucherAndClosingDestroys)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // Taken as a baseline so the later checks compare differences and do not depend on the count
    // being zero here.
    const int before = IoCashTableW::LiveCount();
    // Cancelling the conditions must leave no window object behind, which the count right after
    // shows.
    t::SetDialogScript(IoCashTableQ::IDD, [](CWnd* d) { static_cast<CDialog*>(d)->EndDialog(IDCANCEL); });
    EXPECT_EQ(IDCANCEL, RunBookWindow(BookWindow::IoCash));
    t::ClearDialogScripts();
    EXPECT_EQ(before, IoCashTableW::LiveCount());

    // Gives seven allocation rows and the total: posted ones in rows 0 to 4, unposted ones in rows
    // 5 and 6, the total in row 7.
    IoCashTableW* w = Open({1, 3, "", "", true});
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(before + 1, IoCashTableW::LiveCount());
    CMxGrid& g = w->m_grid;
    const LONG n = g.GetRowCount();
    ASSERT_GT(n, 2);
    // The total row: nothing opens.
    g.SetCurrentRow(n - 1);
    w->SendMessage(WM_COMMAND, 50054);
    EXPECT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);
    // A grid row to drill into and the source the inquiry window must then hold: 0 for posted and
    // -1 for unposted, unlike the 0 and 1 of the grid's row data.
    struct Want
    {
        LONG row;
        int source;
    };
    // Row 1 is the posted 150.55 of February; row n - 2 is the last one above the total, the
    // unposted 0.07 of March.
    for (const Want& want : {Want{1, 0}, Want{n - 2, -1}}) {
        g.SetCurrentRow(want.row);
        w->SendMessage(WM_COMMAND, 50054);
        mx::ui::PumpMessages();
        CCertificInQuiryDlg* q = CGlobalsCertific::g_pCertificInQuiryDlg;
        ASSERT_NE(nullptr, q);
        // Put at the front so that teardown destroys the inquiry window before the table it was
        // opened from. The same handle may be entered twice; the IsWindow check there allows for
        // it.
        m_windows.insert(m_windows.begin(), q->m_hWnd);
        const std::string voucher = g.GetCellText(want.row, 1).GetString();
        EXPECT_EQ(voucher, std::string(q->m_term.sSign.GetString()) + "-" + std::to_string(q->m_term.lRegId));
        // The period is cut out of the date column: characters 5 and 6 of "2003-02-10" are "02",
        // so period 2.
        EXPECT_EQ(std::stoi(std::string(g.GetCellText(want.row, 0).GetString()).substr(5, 2)), q->m_term.byPeroid);
        EXPECT_EQ(0, q->m_term.bFirst);
        EXPECT_EQ(want.source, q->m_nSource);
    }
    // Closed first, so that what follows concerns the table window alone.
    if (CCertificInQuiryDlg* q = CGlobalsCertific::g_pCertificInQuiryDlg) {
        q->DestroyWindow();
        mx::ui::PumpMessages();
    }
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/IoCashTable.png").c_str()));
    w->SendMessage(WM_COMMAND, 50010);
    // The object count is read after the queue has run, so that destruction finished by a posted
    // message is included.
    mx::ui::PumpMessages();
    EXPECT_EQ(nullptr, ::FindWindow(nullptr, "现金流量分配表"));
    EXPECT_EQ(before, IoCashTableW::LiveCount());
}

// Without right 54 the drill-down says so and opens no voucher.
TEST_P(IoCashTableTest, TheDrillDownChecksTheVoucherRight)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    IoCashTableW* w = Open({1, 3, "", "", false});
    ASSERT_NE(nullptr, w);
    ASSERT_TRUE(g_lpLogonUserInfo && g_lpLogonUserInfo->lpszAuth);
    // Rights are counted from 1 and the string from 0, so right 54 is at index 53. The reference
    // writes into the logon data shared by the whole program.
    char& right = g_lpLogonUserInfo->lpszAuth[53];
    const char kept = right;
    right = 'N';
    boxes.Push(IDOK);
    // Row 0 is an ordinary voucher row, so the missing right is the reason nothing opens, not a
    // total row.
    w->m_grid.SetCurrentRow(0);
    w->SendMessage(WM_COMMAND, 50054);
    // Restored before the checks, because a failing ASSERT returns at once and later tests would
    // run without the right.
    right = kept;
    EXPECT_EQ(nullptr, CGlobalsCertific::g_pCertificInQuiryDlg);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::string::npos, std::string(boxes.Boxes()[0].text.GetString()).find("权限"));
}

// The export writes the grid as the chosen file: an Excel workbook that
// holds the rows and the total, a text file in the system code page; a
// cancelled dialog writes nothing.
TEST_P(IoCashTableTest, TheExportWritesTheGrid)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    IoCashTableW* w = Open({1, 12, "", "", true});
    ASSERT_NE(nullptr, w);
    const std::string dir = TmpDir("iocash-export");
    struct Run
    {
        const char* file;
        DWORD filter;
    };
    // The empty name stands for a cancelled dialog. Filter indexes count from 1: here 1 goes with
    // the workbook and 2 with the text file.
    for (const Run& r : {Run{"", 1}, Run{"cash.xlsx", 1}, Run{"cash.txt", 2}}) {
        const std::string path = *r.file ? dir + "/" + r.file : "";
        // Path and run are captured by value, so the stored answer does not refer to variables of
        // the loop.
        t::SetCommonDialogAnswer([path, r](CCommonDialog* d) -> INT_PTR {
            auto* f = dynamic_cast<CFileDialog*>(d);
            if (!f || path.empty())
                return IDCANCEL;
            f->m_chosen = {CString(path.c_str())};
            f->m_ofn.nFilterIndex = r.filter;
            return IDOK;
        });
        w->SendMessage(WM_COMMAND, 50020);
        t::SetCommonDialogAnswer(nullptr);
    }
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(dir))) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(2u, files);  // the cancelled export wrote nothing
    // A workbook is a zip archive of XML parts; they are unpacked and joined so that texts and
    // numbers can be searched wherever they are stored.
    const std::string xml = rpttest::Run("python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                         "print(''.join(z.read(n).decode() for n in z.namelist() if n.endswith('.xml')))\" '" +
                                         mx::ToUtf8(dir + "/cash.xlsx") + "'");
    // The last figure is the debit total without the voided 77: 100 + 150.55 + 100 + 40 +
    // 1234567.89 = 1234958.44.
    for (const std::string& want : {mx::ToUtf8("库存现金"), mx::ToUtf8("购买商品支付的现金"), std::string("1234567.89"),
                                    std::string("1234958.44")})
        EXPECT_NE(std::string::npos, xml.find(want)) << want;
    std::string text;
    // Read as raw bytes and compared with the literals unconverted, unlike the UTF-8 workbook
    // above. If the file is missing the text stays empty and the searches below fail.
    if (FILE* f = std::fopen(mx::ToUtf8(dir + "/cash.txt").c_str(), "rb")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            text.append(buf, n);
        std::fclose(f);
    }
    for (const char* want : {"库存现金", "记-1", "收-1"})
        EXPECT_NE(std::string::npos, text.find(want)) << want;
}

// The printed grid: title, the month line, the green unposted rows among
// the others and the total equal to the SQL sum.
TEST_P(IoCashTableTest, ThePrintCarriesTheRowsAndTheTotal)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string folder = t::OutputFolder() + "/iocashprint";
    // Emptied first, so a PDF found afterwards can come from this run alone.
    std::filesystem::remove_all(mx::ToUtf8(folder));
    std::filesystem::create_directories(mx::ToUtf8(folder));
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    IoCashTableW* w = Open({1, 12, "", "", true});
    ASSERT_NE(nullptr, w);
    w->SendMessage(WM_COMMAND, 50000);
    ::unsetenv("MX_PRINT_FOLDER");
    t::SetCommonDialogAnswer(nullptr);
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
        if (e.path().extension() == ".pdf")
            pdf = mx::FromUtf8(e.path().string());
    ASSERT_FALSE(pdf.empty());
    std::string text;
    for (const std::string& p : rpttest::PdfPages(pdf))
        text += p;
    // Adds up the allocations without going through the window. EXISTS counts an allocation once
    // however many headers match, where a join would repeat it, and byFlag = 0 again leaves out
    // the voided voucher.
    const std::int64_t debit = m_set.MoneyCell(
        "SELECT SUM(i.mDebet) FROM IoCashTable i WHERE EXISTS (SELECT 1 FROM RegMain m WHERE m.byFlag = 0 AND "
        "m.byPeroid = i.lPeroid AND m.sSign = i.sSign AND m.lRegId = i.lRegId) OR EXISTS (SELECT 1 FROM UnregMain m "
        "WHERE m.byFlag = 0 AND m.byPeroid = i.lPeroid AND m.sSign = i.sSign AND m.lRegId = i.lRegId)");
    CString total;
    // The sum is in ten-thousandths: 12349584400 / 10000 = 1234958.44, then formatted with two
    // decimals for comparison with the printed text.
    ftoaWithSap(static_cast<double>(debit) / 10000.0, 2, total);
    for (const std::string& want : {std::string("现金流量分配表"), std::string("日期：2003.01-2003.12"),
                                    std::string("1,234,567.89"), std::string("40.00"), std::string(total.GetString())})
        EXPECT_NE(std::string::npos, text.find(want)) << want << "\n"
                                                      << text;
    // No other amount or total in the set contains these characters, so finding them would mean
    // the voided row was printed.
    EXPECT_EQ(std::string::npos, text.find("77.00")) << "the voided voucher";
}

// The TEST_P bodies above run through an instantiation of this fixture; without one they would be
// compiled but not executed.
BOOKTEST_ENGINES(IoCashTableTest);

}  // namespace
