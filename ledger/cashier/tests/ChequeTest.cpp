// The cheque register and its dialogs on both engines: one table of the
// edit's checks driven through its controls (each refusal with its focus,
// the dialog staying open), the amount field refusing what may not be
// typed, an amount stored exactly; the register's count text and both
// figures against plain SQL (only cheques not reimbursed in the expected
// sum; the balance the opening and every non-voided posted and unposted
// line, loaded anew each time); find; the single and the batch deletion
// (reimbursed or vanished cheques kept, the range inclusive and of this
// account only, a failure told); every write failed at each statement
// leaving the table as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BaseCommands.h"
#include "CashierTestSupport.h"
#include "CashierWindows.h"
#include "ChequeBookDlg.h"
#include "ChequeDialogs.h"
#include "ChequeStore.h"
#include "Dialog.h"
#include "MqCwTrans.h"
#include "MxClock.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SetTest.h"
#include "SheetView.h"
#include "UiResource.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using mx::cashier::CChequeStore;
using mx::cashier::EChequeWrite;
using E = CChequeEditDlg;

// Runs every case against a set of books with the clock fixed on the 15th of the logon month, so
// that today, tomorrow and the month's days used below are the same on each run.
class ChequeTest : public basetest::CSetTest
{
protected:
    // A person whose name is four Chinese characters (8 bytes), in 行政部.
    void Fill() override
    {
        // Sits exactly on the name field's limit. It has to exist because the five character case
        // is cut down to this name, and a person not on file would be refused instead of stored.
        Exec("INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (9, 9, '009', '欧阳明月', 1, '')");
    }
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        m_year = g_tmLogonTime.wYear;
        // The account ids are looked up by code, since the tables refer to accounts by id. An
        // account that is not found gives 0.
        m_bank = std::atoi(Cell("SELECT lId FROM Code WHERE sCode = '100201'").c_str());
        m_usd = std::atoi(Cell("SELECT lId FROM Code WHERE sCode = '100202'").c_str());
        // Value initialization leaves the hours and minutes at zero, so the test's now is midnight
        // on the 15th.
        SYSTEMTIME today{};
        today.wYear = g_tmLogonTime.wYear, today.wMonth = g_tmLogonTime.wMonth, today.wDay = 15;
        mx::SetClockForTest(&today);
        m_today = Day(g_tmLogonTime.wMonth, 15);
    }
    void TearDownSet() override
    {
        mx::SetClockForTest(nullptr);
        // Clock, statement fault and dialog scripts are global to the process. A test that stops
        // halfway through an ASSERT still comes through here, so the next one starts without them.
        CMqCwTrans::FailStatement(0);
        t::ClearDialogScripts();
    }
    std::string Day(int month, int day) const
    {
        char b[32];
        std::snprintf(b, sizeof b, "%04d-%02d-%02d", m_year, month, day);
        return b;
    }
    // A cheque straight into the table (the test's own rows).
    void Put(int id, const char* number, LONG code, const std::string& bill, const char* limit,
             const std::string& wipe = "")
    {
        // A cheque not reimbursed is stored with 1899-12-30, the zero day of OLE dates, and not
        // with NULL. An empty wipe stands for that, and the sum in the register test picks such
        // cheques by a date before 1900-01-02.
        Exec("INSERT INTO Cheque (lId, sChequeId, lCodeId, dtBillDate, sDeptName, sName, mLimit, sUse, dtWipeOut, "
             "sMemo) VALUES (" +
             std::to_string(id) + ", '" + number + "', " + std::to_string(code) + ", '" + bill +
             " 00:00:00', '行政部', '张三', " + limit + ", '差旅', " + "'" + (wipe.empty() ? std::string("1899-12-30") : wipe) + " 00:00:00'" +
             ", '')");
        // The rows above choose their own ids, so the id table is moved up to the highest one.
        // Otherwise an id handed out for a new cheque could collide with a row put in here.
        Exec("UPDATE ABIdTable SET lLastId = (SELECT MAX(lId) FROM Cheque) WHERE sTable = 'Cheque'");
    }
    // The whole table as one text. Comparing it before and after a refused write shows any change,
    // not just one in the cheque concerned.
    std::string Rows() { return basetest::TableRows(m_set, {"Cheque"}); }
    int m_year = 0;
    LONG m_bank = 0, m_usd = 0;
    std::string m_today;
};

// One entry of the table below: what is changed in an otherwise valid form, and what must come of
// it.
struct CEntryCase
{
    const char* what;
    std::vector<std::pair<UINT, std::string>> typed;  // over a valid entry
    const char* message;                              // null: stored
    // 0 means that the focus is not checked for this entry.
    UINT nFocus;
    const char* storedName = "张三";  // the person stored
};

// The edit's checks in their order, each over an entry that would be stored.
TEST_P(ChequeTest, TheEditRefusesInTheOrderOfItsChecksAndStoresWhatPasses)
{
    // Takes number 10000001, which the duplicate case below then tries to use again. It is also
    // the cheque modified at the end of the test.
    Put(1, "10000001", m_bank, Day(g_tmLogonTime.wMonth, 1), "100");
    const std::string otherYear = std::to_string(m_year - 1) + "-06-01";
    // The clock stands on the 15th, so the 16th is the first day that counts as the future.
    const std::string tomorrow = Day(g_tmLogonTime.wMonth, 16);
    // Each entry spoils only what it names, so the message shows which check spoke. Taken on the
    // 15th and reimbursed on 1 January, for example, lies within the year and not in the future,
    // so only the comparison of the two dates can refuse it.
    const CEntryCase cases[] = {
        {"empty number", {{E::IDC_NUMBER, ""}}, "支票号不能为空!", E::IDC_NUMBER},
        {"empty amount", {{E::IDC_LIMIT, ""}}, "支票金额不能为空!", E::IDC_LIMIT},
        {"empty date", {{E::IDC_BILLDATE, ""}}, "领用日期不能为空!", E::IDC_BILLDATE},
        {"no such day", {{E::IDC_BILLDATE, Day(2, 30)}}, "领用日期非法!", E::IDC_BILLDATE},
        {"taken another year", {{E::IDC_BILLDATE, otherYear}}, "领用日期应在本年度的会计期间内!", E::IDC_BILLDATE},
        {"reimbursed no such day", {{E::IDC_WIPEOUT, "x"}}, "报销日期非法!", E::IDC_WIPEOUT},
        {"reimbursed another year", {{E::IDC_WIPEOUT, otherYear}}, "报销日期应在本年度的会计期间内!", E::IDC_WIPEOUT},
        {"empty department", {{E::IDC_DEPT, ""}}, "领用部门不能为空!", E::IDC_DEPT},
        {"unknown department", {{E::IDC_DEPT, "财务部"}}, "非法的部门!", E::IDC_DEPT},
        {"empty person", {{E::IDC_PERSON, ""}}, "领用人不能为空!", E::IDC_PERSON},
        {"unknown person", {{E::IDC_PERSON, "王五"}}, "非法的姓名!", E::IDC_PERSON},
        {"another department's person", {{E::IDC_PERSON, "李四"}}, "该部门没有此人!", E::IDC_PERSON},
        // A name is at most 8 bytes: of five Chinese characters the field keeps four.
        {"a name of five characters", {{E::IDC_PERSON, "欧阳明月光"}}, nullptr, 0, "欧阳明月"},
        {"reimbursed tomorrow", {{E::IDC_WIPEOUT, tomorrow}}, "报销日期不能大于系统日期!", 0},
        {"reimbursed before taken", {{E::IDC_BILLDATE, m_today}, {E::IDC_WIPEOUT, Day(1, 1)}}, "报销日期不能小于领用日期!", 0},
        {"a number already taken", {{E::IDC_NUMBER, "10000001"}}, "支票号不能重复，请重新输入支票号!", E::IDC_NUMBER},
        {"reimbursed today, a name of four characters",
         {{E::IDC_WIPEOUT, m_today}, {E::IDC_PERSON, "欧阳明月"}},
         nullptr,
         0,
         "欧阳明月"},
        {"a number with a quote", {{E::IDC_NUMBER, "12'45"}}, nullptr, 0},
    };
    // Only boxes announced with Push() are expected. One that comes up unannounced lands in this
    // handler and fails the test with its text.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // Raised before use, so the entries get 101, 102 and so on. Stored cheques stay in the table,
    // and a repeated number would make a later entry fail as a duplicate.
    int id = 100;
    for (const CEntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each entry, because the entries that pass add rows.
        const std::string before = Rows();
        std::string told;
        bool open = false;
        UINT focus = 0;
        // Runs while DoModal() is active further down. It captures the outer variables by
        // reference, and they are checked once the dialog has closed.
        t::SetDialogScript(E::IDD, [&](CWnd* d) {
            const std::pair<UINT, std::string> valid[] = {
                {E::IDC_NUMBER, std::to_string(++id)},
                {E::IDC_LIMIT, "0.29"},
                {E::IDC_BILLDATE, Day(g_tmLogonTime.wMonth, 2)},
                {E::IDC_WIPEOUT, ""},
                {E::IDC_DEPT, "行政部"},
                {E::IDC_PERSON, "张三"},
                {E::IDC_USE, "差旅"},
                {E::IDC_MEMO, ""},
            };
            for (const auto& [ctl, text] : valid)
                ::SetWindowText(::GetDlgItem(d->m_hWnd, static_cast<int>(ctl)), text.c_str());
            // The name is typed key by key, so that its field's limit applies
            // (a text set by the program is kept whole).
            for (const auto& [ctl, text] : c.typed) {
                // The valid name filled in above is cleared for the person field, or the typed
                // keys would be added to it.
                HWND edit = ::GetDlgItem(d->m_hWnd, static_cast<int>(ctl));
                ::SetWindowText(edit, ctl == E::IDC_PERSON ? "" : text.c_str());
                if (ctl == E::IDC_PERSON)
                    t::TypeText(edit, text.c_str());
            }
            // Remembers how many boxes there were, so that the box at this index is the one
            // brought up by the click on OK.
            const size_t seen = boxes.Boxes().size();
            if (c.message)
                boxes.Push(IDOK);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            // Open state and focus are both read before the cancel below, which would close the
            // dialog and lose them.
            open = ::IsWindow(d->m_hWnd) && ::IsWindowVisible(d->m_hWnd);
            if (boxes.Boxes().size() > seen)
                told = boxes.Boxes()[seen].text.GetString();
            HWND f = ::GetFocus();
            focus = f ? static_cast<UINT>(::GetDlgCtrlID(f)) : 0;
            // A refused dialog stays open and would keep DoModal() waiting, so the script closes
            // it. A stored one has already ended itself.
            if (open && !told.empty())
                d->SendMessage(WM_COMMAND, IDCANCEL);
        });
        CCashierResources resources;
        E dlg(nullptr);
        dlg.m_bAddMode = 1;
        dlg.m_lCodeId = m_bank;
        const INT_PTR rc = dlg.DoModal();
        if (c.message) {
            // A refusal does not end the dialog, so the result is that of the script's own cancel.
            EXPECT_EQ(IDCANCEL, rc);
            EXPECT_TRUE(open);
            EXPECT_EQ(c.message, told);
            if (c.nFocus) {
                EXPECT_EQ(c.nFocus, focus);
            }
            EXPECT_EQ(before, Rows());
        } else {
            EXPECT_EQ(IDOK, rc) << told;
            EXPECT_EQ("", told);
            // The amount 0.29 must come back as 2900 ten-thousandths. It has no exact binary form,
            // so the product is rounded before the cast, which could otherwise cut it to one unit
            // less.
            EXPECT_EQ("2900", Cell("SELECT CAST(ROUND(mLimit * 10000) AS INTEGER) FROM Cheque WHERE lId = " +
                                   std::to_string(dlg.m_lChequeId)));
            EXPECT_EQ(std::to_string(m_bank), Cell("SELECT lCodeId FROM Cheque WHERE lId = " +
                                                   std::to_string(dlg.m_lChequeId)));
            EXPECT_EQ(c.storedName, Cell("SELECT sName FROM Cheque WHERE lId = " + std::to_string(dlg.m_lChequeId)));
        }
    }
    // A number typed with letters is stored as typed, as the voucher keeps it.
    {
        t::SetDialogScript(E::IDD, [&](CWnd* d) {
            const std::pair<UINT, std::string> valid[] = {
                {E::IDC_LIMIT, "5"}, {E::IDC_BILLDATE, Day(g_tmLogonTime.wMonth, 2)}, {E::IDC_DEPT, "行政部"}, {E::IDC_PERSON, "张三"}, {E::IDC_USE, "差旅"}};
            for (const auto& [ctl, text] : valid)
                ::SetWindowText(::GetDlgItem(d->m_hWnd, static_cast<int>(ctl)), text.c_str());
            // Emptied before typing, so that nothing already in the field stands in front of the
            // typed number.
            HWND number = ::GetDlgItem(d->m_hWnd, E::IDC_NUMBER);
            ::SetWindowText(number, "");
            // Typed key by key and not set as a text, so that the field's own handling of keys is
            // part of what is tested.
            t::TypeText(number, "ZZ001");
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        CCashierResources resources;
        E dlg(nullptr);
        dlg.m_bAddMode = 1;
        dlg.m_lCodeId = m_bank;
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ("ZZ001", Cell("SELECT sChequeId FROM Cheque WHERE lId = " + std::to_string(dlg.m_lChequeId)));
        // The find dialog takes the letters too.
        CString found;
        // Reads back what the field kept and cancels; only the typing is tested here, not the
        // search.
        t::SetDialogScript(CChequeFindDlg::IDD, [&](CWnd* d) {
            HWND number = ::GetDlgItem(d->m_hWnd, CChequeFindDlg::IDC_NUMBER);
            t::TypeText(number, "ZZ001");
            char text[16] = {};
            ::GetWindowText(number, text, sizeof text);
            found = text;
            d->SendMessage(WM_COMMAND, IDCANCEL);
        });
        CChequeFindDlg find(nullptr);
        find.DoModal();
        EXPECT_STREQ("ZZ001", found.GetString());
        // Removes the scripts of this part before the modify cases set their own.
        t::ClearDialogScripts();
    }
    // Modify: another cheque's number refused, its own kept.
    _ChequeInfo first{};
    ASSERT_TRUE(CChequeStore::Read(1, first));
    // Relies on the table above: its last entry stored 12'45 for another cheque, so cheque 1 may
    // not take it. Writing 10000001 back into cheque 1 must pass, which shows that a cheque is not
    // compared with itself. The quote also has to survive the search for duplicates.
    for (const auto& [number, message] : std::vector<std::pair<std::string, std::string>>{
             {"12'45", "支票号不能重复，请重新输入支票号!"}, {"10000001", ""}}) {
        std::string told;
        t::SetDialogScript(E::IDD, [&](CWnd* d) {
            ::SetWindowText(::GetDlgItem(d->m_hWnd, E::IDC_NUMBER), number.c_str());
            const size_t seen = boxes.Boxes().size();
            if (!message.empty())
                boxes.Push(IDOK);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            if (boxes.Boxes().size() > seen)
                told = boxes.Boxes()[seen].text.GetString();
            if (!told.empty())
                d->SendMessage(WM_COMMAND, IDCANCEL);
        });
        CCashierResources resources;
        E dlg(nullptr);
        // Modify mode: the cheque is named by its id, and no account is given.
        dlg.m_bAddMode = 0;
        dlg.m_lChequeId = 1;
        EXPECT_EQ(message.empty() ? IDOK : IDCANCEL, dlg.DoModal()) << number;
        EXPECT_EQ(message, told);
    }
}

// The amount field keeps what may be typed and goes back on the rest.
TEST_P(ChequeTest, TheAmountFieldTakesOnlyTwoDecimalsAndNoSign)
{
    // Tests the rule alone, without a window. The dialog part below shows the same rule at work in
    // the field.
    for (const auto& [text, ok] : std::vector<std::pair<const char*, bool>>{
             {"12", true}, {"12.5", true}, {"0.29", true}, {".5", true}, {"12.555", false}, {"1.2.3", false}, {"-3", false}, {"+3", false}, {"1e3", false}})
        EXPECT_EQ(ok, mx::cashier::ChequeAmountTyped(text)) << text;
    std::vector<std::string> shown;
    t::SetDialogScript(E::IDD, [&](CWnd* d) {
        HWND edit = ::GetDlgItem(d->m_hWnd, E::IDC_LIMIT);
        // A refused text brings back the last accepted one: 12.5 stays, 12.555 and -12.5 both fall
        // back to 12.5, and 7.25 is taken. The field must therefore still accept input after two
        // refusals.
        for (const char* typed : {"12.5", "12.555", "-12.5", "7.25"}) {
            ::SetWindowText(edit, typed);
            char b[32] = {};
            ::GetWindowText(edit, b, sizeof b);
            shown.push_back(b);
        }
        d->SendMessage(WM_COMMAND, IDCANCEL);
    });
    CCashierResources resources;
    E dlg(nullptr);
    dlg.DoModal();
    EXPECT_EQ((std::vector<std::string>{"12.5", "12.5", "12.5", "7.25"}), shown);
}

// The register: the count text, the reimbursed fill, the expected sum of the
// cheques not reimbursed and the balance with unposted vouchers against
// plain SQL, both again after new vouchers; find by number or by day.
TEST_P(ChequeTest, TheRegisterCountsAndItsFiguresEqualThePlainSql)
{
    // For the first account the expected sum is 100.50 + 0.29 = 100.79. Cheque 2 is left out
    // because it is reimbursed, cheque 4 because it belongs to the other account.
    Put(1, "20000001", m_bank, Day(g_tmLogonTime.wMonth, 1), "100.5");
    Put(2, "20000002", m_bank, Day(g_tmLogonTime.wMonth, 2), "200.25", Day(g_tmLogonTime.wMonth, 3));
    Put(3, "20000003", m_bank, Day(g_tmLogonTime.wMonth, 2), "0.29");
    Put(4, "20000004", m_usd, Day(g_tmLogonTime.wMonth, 2), "999");
    // Works out the balance without the register's code: the opening of the account's first period
    // above 0, then debits less credits from posted and unposted vouchers. It is a function
    // because it is asked again after new vouchers are entered.
    const auto balanceSql = [&] {
        const std::string id = std::to_string(m_bank);
        std::string sql = "SELECT (SELECT COALESCE(SUM(mBegin), 0) FROM AccSum WHERE lCodeId = " + id +
                          " AND byPeroid = (SELECT MIN(byPeroid) FROM AccSum WHERE lCodeId = " + id +
                          " AND byPeroid > 0))";
        for (const char* tbl : {"Reg", "Unreg"})
            sql += std::string(" + (SELECT COALESCE(SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE -s.mMoney END), 0) FROM ") +
                   tbl + "Sub s JOIN " + tbl + "Main m ON m.lTieId = s.lTieId WHERE m.byFlag = 0 AND m.byPeroid <> 0 "
                                               "AND s.lCodeId = " +
                   id + ")";
        char b[64];
        // Formatted as the window shows it, because the comparison below is between texts.
        std::snprintf(b, sizeof b, "%.2f", std::strtod(Cell(sql).c_str(), nullptr));
        return std::string(b);
    };
    const std::string limitSql = [&] {
        char b[64];
        std::snprintf(b, sizeof b, "%.2f",
                      std::strtod(Cell("SELECT SUM(mLimit) FROM Cheque WHERE lCodeId = " + std::to_string(m_bank) +
                                       " AND dtWipeOut < '1900-01-02'")
                                      .c_str(),
                                  nullptr));
        return std::string(b);
    }();
    // Pins the query itself to a known figure, so that the register is not merely compared with a
    // query that found nothing.
    EXPECT_EQ("100.79", limitSql);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    t::SetDialogScript(CChequeBankChoiceDlg::IDD, [&](CWnd* d) {
        auto* c = static_cast<CChequeBankChoiceDlg*>(d);
        // Chooses the account by the id stored with the entry, so the order of the list does not
        // matter.
        for (int i = 0; i < c->m_comboAccount.GetCount(); ++i)
            if (c->m_comboAccount.GetItemData(i) == static_cast<DWORD_PTR>(m_bank))
                t::SelectItem(c->m_comboAccount.m_hWnd, i);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    CChequeBookDlg* w = nullptr;
    // Opening the register asks for the account first; the script above answers. The window is
    // still there after this call returns.
    ASSERT_EQ(IDOK, RunCashierWindow(CashierWindow::ChequeRegister));
    // The loop body runs at most once and serves to name the active window. If that is not the
    // register, it is looked up by its title.
    for (CWnd* c = CWnd::FromHandle(::GetActiveWindow()); c; c = nullptr)
        w = dynamic_cast<CChequeBookDlg*>(c);
    if (!w)
        w = dynamic_cast<CChequeBookDlg*>(CWnd::FromHandle(::FindWindow(nullptr, "支票登记簿")));
    ASSERT_NE(nullptr, w);
    // Cheques 1, 2 and 3 are counted and cheque 4 is not, as it belongs to the other account. Only
    // cheque 2 is reimbursed.
    EXPECT_STREQ(" 3 (其中已报 1 张 未报 2 张)", w->m_strCount.GetString());
    EXPECT_STREQ("工商银行(100201)", w->m_strAccount.GetString());
    EXPECT_EQ(limitSql, w->m_strLimitSum.GetString());
    EXPECT_EQ(balanceSql(), w->m_strBalance.GetString());
    SHORT pattern = 0;
    LONG fore = 0, back = 0;
    // Row 2 is cheque 2, the reimbursed one. Its cell must carry the fill, and column 7 must show
    // the 3rd as its reimbursement date.
    w->m_vcf.SetSelection(2, 1, 2, 1);
    w->m_vcf.GetPattern(&pattern, &fore, &back);
    EXPECT_EQ(1, pattern);
    EXPECT_STREQ((std::to_string(m_year) + "." + (g_tmLogonTime.wMonth < 10 ? "0" : "") +
                  std::to_string(g_tmLogonTime.wMonth) + ".03")
                     .c_str(),
                 w->m_vcf.GetTextRC(2, 7).GetString());
    // A posted and an unposted voucher later: the balance follows.
    Voucher(Day(g_tmLogonTime.wMonth, 20) + " 记 100201 借 300 / 6001 贷 300 posted");
    Voucher(Day(g_tmLogonTime.wMonth, 21) + " 记 6602 借 45.5 / 100201 贷 45.5");
    // The posted voucher debits the account with 300 and the unposted one credits it with 45.50,
    // so the balance has to rise by 254.50. Both the window and the query are read anew.
    w->Load();
    EXPECT_EQ(balanceSql(), w->m_strBalance.GetString());
    // Find: by number whatever the day, by day.
    const struct
    {
        // A null date stands for the 2nd of the month and an empty one leaves the field empty. The
        // 2nd finds cheques 2 and 3; cheque 4 has the same day but another account, and for that
        // reason its number finds nothing either.
        const char* date;
        const char* number;
        std::vector<LONG> ids;
    } finds[] = {{"", "20000002", {2}}, {"", "20000004", {}}, {nullptr, nullptr, {2, 3}}};
    for (const auto& f : finds) {
        t::SetDialogScript(CChequeFindDlg::IDD, [&](CWnd* d) {
            const std::string date = f.date ? f.date : Day(g_tmLogonTime.wMonth, 2);
            ::SetWindowText(::GetDlgItem(d->m_hWnd, CChequeFindDlg::IDC_DATE), date.c_str());
            ::SetWindowText(::GetDlgItem(d->m_hWnd, CChequeFindDlg::IDC_NUMBER), f.number ? f.number : "");
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        w->SendMessage(WM_COMMAND, CChequeBookDlg::ID_FIND);
        std::vector<LONG> ids;
        for (const _ChequeInfo& c : w->m_cheques)
            ids.push_back(c.lId);
        EXPECT_EQ(f.ids, ids) << (f.number ? f.number : "by day");
    }
    // The query asked again from the tool bar opens on this module's own
    // template, whatever else shares its id earlier along the chain.
    DLGTEMPLATEDATA other;
    // A second template under the same id but without the account control. Finding that control in
    // the opened dialog proves which of the two was used.
    other.nID = CChequeBankChoiceDlg::IDD;
    other.lpszCaption = "另一个程序";
    other.cx = 100;
    other.cy = 40;
    other.items = {DlgLText("另一个程序的窗口", -1, 4, 4, 90, 10)};
    mx::ui::AddDialogTemplate(AfxGetInstanceHandle(), other);
    bool asked = false;
    t::SetDialogScript(CChequeBankChoiceDlg::IDD, [&](CWnd* d) {
        asked = true;
        EXPECT_NE(nullptr, ::GetDlgItem(d->m_hWnd, CChequeBankChoiceDlg::IDC_ACCOUNT));
        d->SendMessage(WM_COMMAND, IDCANCEL);
    });
    w->SendMessage(WM_COMMAND, ID_MXCMD_QUERY);
    // The checks inside the script count for nothing if no dialog opened, so the flag makes sure
    // that it ran.
    EXPECT_TRUE(asked);
    mx::ui::PumpMessages();
    // The last find left only cheques 2 and 3 in the list. Loading again brings back all three for
    // the picture and for the print, which expects cheque 1's 100.50.
    w->Load();
    EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/ChequeRegister.png").c_str()));
    // The list on layout 39: its title, the account and count lines, every
    // amount with two decimals, a reimbursed date.
    const std::string text = cashiertest::PrintedText([&] { w->SendMessage(WM_COMMAND, 50000); }, "ChequeList");
    // The printed text is read back as UTF-8, so each expected text is converted before the
    // search. Cheque 1 was entered as 100.5 and must be printed with two decimals.
    for (const char* want : {"支票使用清单", "银行科目：工商银行(100201)", "支票张数 3 (其中已报 1 张 未报 2 张)", "0.29",
                             "100.50", "200.25", "领用部门"})
        EXPECT_NE(text.find(mx::ToUtf8(want)), std::string::npos) << want << "\n"
                                                                  << text;
    // The register is not modal and would otherwise stay open into the next test.
    w->DestroyWindow();
}

// Deletions: a reimbursed cheque and a vanished one are kept and said; the
// batch deletes this account's reimbursed cheques of the range, both ends
// included.
TEST_P(ChequeTest, DeletionsKeepWhatTheyMustAndTheBatchRangeIsInclusive)
{
    const int m = g_tmLogonTime.wMonth;
    // Cheque 1 is not reimbursed; cheques 2, 3 and 4 are, on the 3rd, 5th and 6th. Cheque 5 is
    // reimbursed on the 4th, inside the range used below, but belongs to the other account.
    Put(1, "30000001", m_bank, Day(m, 1), "10");
    Put(2, "30000002", m_bank, Day(m, 1), "20", Day(m, 3));
    Put(3, "30000003", m_bank, Day(m, 1), "30", Day(m, 5));
    Put(4, "30000004", m_bank, Day(m, 1), "40", Day(m, 6));
    Put(5, "30000005", m_usd, Day(m, 1), "50", Day(m, 4));
    CString error;
    // Cheque 2 must survive this refusal, as the batch below counts it among its own.
    EXPECT_EQ(EChequeWrite::Reimbursed, CChequeStore::Delete(2, error));
    EXPECT_STREQ("此支票已经报销,不能删除", error.GetString());
    EXPECT_EQ(EChequeWrite::Vanished, CChequeStore::Delete(99, error));
    EXPECT_STREQ("此支票已经被修改或删除", error.GetString());
    EXPECT_EQ(EChequeWrite::Ok, CChequeStore::Delete(1, error)) << error.GetString();
    int deleted = 0;
    const COleDateTime from(m_year, m, 3, 0, 0, 0), to(m_year, m, 5, 0, 0, 0);
    EXPECT_EQ(EChequeWrite::Ok, CChequeStore::DeleteReimbursed(m_bank, from, to, deleted, error)) << error.GetString();
    // These are cheques 2 and 3, which lie exactly on the two ends of the range.
    EXPECT_EQ(2, deleted);
    // The two engines join values under different function names, and Postgres wants text for it.
    // Cheque 4 remains because the 6th is past the range, cheque 5 because of its account.
    EXPECT_EQ("4,5", Cell("SELECT " + std::string(GetParam() == basetest::EngineKind::Postgres ? "STRING_AGG(CAST(lId AS TEXT), ',' ORDER BY lId)" : "GROUP_CONCAT(lId)") +
                          " FROM (SELECT lId FROM Cheque ORDER BY lId) x"));
}

// Every write failed at each of its statements leaves the table as it was
// and says so; the run past the last statement stores it.
TEST_P(ChequeTest, AFaultAtAnyStatementLeavesTheTableAsItWas)
{
    const int m = g_tmLogonTime.wMonth;
    Put(1, "40000001", m_bank, Day(m, 1), "10");
    Put(2, "40000002", m_bank, Day(m, 1), "20", Day(m, 3));
    _ChequeInfo added{};
    std::strcpy(added.sChequeId, "40000009");
    added.lCodeId = m_bank;
    // The record holds its day as the plain number inside COleDateTime.
    added.dtBillDate = COleDateTime(m_year, m, 2, 0, 0, 0).m_dt;
    std::strcpy(added.sDeptName, "行政部");
    std::strcpy(added.sName, "张三");
    // Ten-thousandths again: 123400 is 12.34.
    added.mLimit.int64 = 123400;
    _ChequeInfo edited{};
    ASSERT_TRUE(CChequeStore::Read(1, edited));
    // This is 9.99 in place of the stored 10, so that a successful edit really changes the table,
    // as the last check of the loop demands.
    edited.mLimit.int64 = 99900;
    // The writes share one table and run in this order: the edit needs cheque 1, which the
    // deletion after it removes, and the batch then takes cheque 2. The addition works on a fresh
    // copy, so every attempt starts from the same record.
    const std::vector<std::pair<const char*, std::function<EChequeWrite(CString&)>>> writes = {
        {"add", [&](CString& e) { _ChequeInfo r = added; return CChequeStore::Add(r, e); }},
        {"edit", [&](CString& e) { return CChequeStore::Edit(edited, e); }},
        {"delete", [&](CString& e) { return CChequeStore::Delete(1, e); }},
        {"batch", [&](CString& e) {
             int n = 0;
             // From the 1st to the 28th, days that every month has; cheque 2, reimbursed on the
             // 3rd, lies inside.
             return CChequeStore::DeleteReimbursed(m_bank, COleDateTime(m_year, m, 1, 0, 0, 0),
                                                   COleDateTime(m_year, m, 28, 0, 0, 0), n, e);
         }},
    };
    for (const auto& [what, run] : writes) {
        SCOPED_TRACE(what);
        const std::string before = Rows();
        int k = 1;
        // Makes the first statement fail, then the second, and so on until the write gets through.
        // A write of three statements fails for k = 1 to 3 and succeeds at k = 4, where the fault
        // lies past its end.
        for (;; ++k) {
            SCOPED_TRACE(k);
            CMqCwTrans::FailStatement(k);
            CString error;
            const EChequeWrite rc = run(error);
            if (rc == EChequeWrite::Ok)
                break;
            EXPECT_EQ(EChequeWrite::Failed, rc);
            EXPECT_FALSE(error.IsEmpty());
            // Stops the test at once, since the rounds that follow would start from a table
            // already changed.
            ASSERT_EQ(before, Rows());
            // Ends the loop if a write never succeeds.
            ASSERT_LT(k, 10);
        }
        // The successful run did not reach the fault, so it is switched off before the table is
        // read and the next write begins.
        CMqCwTrans::FailStatement(0);
        // At least one attempt must have failed, or the loop has tested nothing. The check after
        // it shows that the successful run did write.
        EXPECT_GT(k, 1);
        EXPECT_NE(before, Rows());
    }
}

// Runs each test above once per engine; GetParam() tells a test which one it is on.
DBTEST_ENGINES(ChequeTest);

}  // namespace
