// Guards the roll-back to the state before posting against balances that do
// not return to what was booked before the posting (amounts, quantities,
// foreign amounts, ancestors, auxiliary items, voided vouchers counted,
// December's later periods), posted and unposted copies side by side, a
// half-done roll-back after a failure at any statement, vouchers of another
// period undone, bank-journal rows or kind-6 vouchers of other vouchers
// removed, and the dialog reached without right 36. The books are checked
// against plain SQL over the tables and the test support's own oracle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "CertificPostRun.h"
#include "CertificTrans.h"
#include "ErpModules.h"
#include "ErpResource.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "RollBackRun.h"
#include "RstFormerDlg.h"
#include "SetTest.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;
using basetest::CAuxKey;

constexpr DWORD kTieShift = 5000;
constexpr const char* kRefused = "你没有此项操作的权限.\n   请与财务主管联系.";

class RollBackTest : public basetest::CSetTest
{
protected:
    void Prepare() override { mx::ui::InitApplication(); }
    void SetUpSet() override { ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName)); }
    void TearDownSet() override
    {
        CCertificTrans::FailStatement(0);
        t::ClearDialogScripts();
    }

    std::vector<std::vector<std::string>> Rows(const std::string& sql)
    {
        std::vector<std::vector<std::string>> out;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        EXPECT_EQ(0, m_set.Year().GetData(sql.c_str(), cells, cols, rows)) << sql;
        for (int r = 0; r < rows; ++r) {
            out.emplace_back();
            for (int c = 0; c < cols; ++c)
                out.back().push_back(cells[r * cols + c] ? cells[r * cols + c] : "");
        }
        if (rows)
            m_set.Year().ReleaseBuffer(cells, cols, rows);
        return out;
    }

    // Every balance row with a figure, by code and item, figures as scaled
    // integers (amounts 1/10000, quantities 1/1000000): rows all zero are
    // the same as no row.
    std::vector<std::string> Balances()
    {
        std::vector<std::string> out;
        const char* kinds[] = {
            "SELECT c.sCode, '', a.byPeroid, a.mBegin, a.mDebet, a.mCredit, a.mFgnBegin, a.mFgnDebet, a.mFgnCredit, "
            "a.dAmtBegin, a.dAmtDebet, a.dAmtCredit FROM AccSum a, Code c WHERE a.lCodeId = c.lId",
            "SELECT c.sCode, a.lItemId || '/' || a.lDeptId || '/' || a.lPersonId || '/' || a.lEnterId || '/' || "
            "COALESCE(a.sItemId, ''), a.byPeroid, a.mBegin, a.mDebt, a.mCredit, a.mFBegin, a.mFDebt, a.mFCredit, "
            "a.dBegin, a.dDebt, a.dCredit FROM AssAcc a, Code c WHERE a.lCodeId = c.lId"};
        for (const char* sql : kinds)
            for (const auto& r : Rows(sql)) {
                std::string line = r[0] + "|" + r[1] + "|" + r[2];
                bool any = false;
                for (size_t i = 3; i < r.size(); ++i) {
                    const double scale = i < 9 ? 1e4 : 1e6;
                    const long long v = std::llround(std::strtod(r[i].c_str(), nullptr) * scale);
                    any = any || v != 0;
                    line += "|" + std::to_string(v);
                }
                if (any)
                    out.push_back(line);
            }
        std::sort(out.begin(), out.end());
        return out;
    }

    // The unposted rows of vouchers, every column, for the vouchers' return.
    std::vector<std::vector<std::string>> Unposted(const std::vector<DWORD>& ties)
    {
        std::string in;
        for (DWORD id : ties)
            in += (in.empty() ? "" : ",") + std::to_string(id);
        auto heads = Rows("SELECT * FROM UnregMain WHERE lTieId IN (" + in + ") ORDER BY lId");
        for (auto& l : Rows("SELECT * FROM UnregSub WHERE lTieId IN (" + in + ") ORDER BY lId"))
            heads.push_back(l);
        return heads;
    }

    // Every table the roll-back reads or writes.
    std::string Dump()
    {
        return basetest::TableRows(m_set, {"UnregMain", "UnregSub", "RegMain", "RegSub", "Postcond", "AccSum",
                                           "AssAcc", "RecpEnter", "zPeroid", "ABIdTable"});
    }

    // An unposted voucher, audited.
    DWORD Unposted(const std::string& text)
    {
        std::string error;
        const LONG tie = m_set.AddVoucher(text, error);
        EXPECT_NE(0, tie) << text << ": " << error;
        Exec("UPDATE UnregMain SET lUCheck = 2 WHERE lTieId = " + std::to_string(tie));
        return static_cast<DWORD>(tie);
    }

    void Post(const std::vector<DWORD>& ties, int period)
    {
        ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
        // The set's openings are out of balance on purpose.
        CCertificPostRun run;
        run.SkipOpeningCheck(true);
        ASSERT_EQ(CCertificPostRun::PostDone, run.Run(g_pDB, ties, static_cast<BYTE>(period), 1, FALSE))
            << run.Message().GetString();
    }

    // The vouchers every case undoes: ancestors, quantity, foreign amount,
    // auxiliary lines of every kind, a voided voucher, a bank line; with
    // big, a voucher of more than 1000 lines.
    std::vector<DWORD> Vouchers(const std::string& month, bool big)
    {
        const std::string d = "2003-" + month + "-";
        std::vector<DWORD> ties = {
            Unposted(d + "05 记 22210101 借 30.00 / 22210102 贷 10.00 / 1001 贷 20.00"),
            Unposted(d + "06 记 140501 借 12.50 数量=2.5 / 100202 贷 12.50 外币=1.8 / 1122 借 1 单位=001 / 1122 贷 1 "
                         "单位=002"),
            Unposted(d + "07 记 1001 借 999 / 4001 贷 999 void"),
            Unposted(d + "08 付 6602 借 40.33 部门=01 / 100201 贷 40.33"),
            Unposted(d + "09 收 1001 借 100.25 / 6001 贷 100.25 项目=01:001 / 1221 借 7.7 个人=002 / 6001 贷 7.7"),
        };
        if (big) {
            std::string text = d + "10 记 100201 借 300 / 1122 贷 300 单位=001";
            for (int l = 0; l < 600; ++l)
                text += " / 140501 借 1.01 数量=0.5 / 1001 贷 1.01";
            ties.push_back(Unposted(text));
        }
        // A voucher's lTieId differs from its header's lId, as in a book
        // whose vouchers were renumbered: the selection must go by lTieId.
        std::string in;
        for (DWORD& id : ties) {
            in += (in.empty() ? "" : ",") + std::to_string(id);
            id += kTieShift;
        }
        for (const char* table : {"UnregMain", "UnregSub"})
            Exec(std::string("UPDATE ") + table + " SET lTieId = lTieId + " + std::to_string(kTieShift) +
                 " WHERE lTieId IN (" + in + ")");
        return ties;
    }

    void MarkBank()
    {
        Exec("INSERT INTO RecpBank (lId, lCodeId, dtDate, sNoteMethod, sNoteId, bDirect, mMoney, mMoney2, byFlag, "
             "bDelete, byBegin) SELECT 1, lId, '2003-01-01 00:00:00', 'Y', '', 1, 0, 0, 0, 0, 0 FROM Code WHERE "
             "sCode = '100201'");
    }

    // Runs MxErp's desktop command 32780 as its module row does; script
    // drives the roll-back dialog.
    void RunFromDesktop(const std::function<void(CWnd*)>& script)
    {
        const ErpModuleCommand* row = FindErpModuleCommand(ID_ERP_ACCOUNTM);
        ASSERT_NE(nullptr, row);
        t::SetDialogScript(CRstFormerDlg::IDD, [script](CWnd* d) { script(d); });
        EXPECT_TRUE(RunErpModule(*row));
        t::ClearDialogScripts();
    }

    // From the desktop: picks the mode and presses OK.
    void RollBackFromDesktop(int mode)
    {
        int dialogs = 0;
        RunFromDesktop([&](CWnd* d) {
            ++dialogs;
            ::CheckRadioButton(d->m_hWnd, CRstFormerDlg::IDC_MODE_LASTRUN, CRstFormerDlg::IDC_MODE_PERIOD,
                               mode == 0 ? CRstFormerDlg::IDC_MODE_LASTRUN : CRstFormerDlg::IDC_MODE_PERIOD);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        EXPECT_EQ(1, dialogs);
    }

    // The books agree with the posted lines alone, account and item.
    void ExpectBooksAgree(int period)
    {
        for (const std::string& code : m_set.Codes())
            EXPECT_EQ(m_set.BookedClosing(code, period), m_set.ExpectedClosing(code, period)) << code;
        const std::pair<const char*, CAuxKey> aux[] = {
            {"1122", {"", "", "001", "", ""}}, {"1122", {"", "", "002", "", ""}}, {"6602", {"01", "", "", "", ""}}, {"6001", {"", "", "", "01", "001"}}, {"1221", {"", "002", "", "", ""}}};
        for (const auto& [code, key] : aux)
            EXPECT_EQ(m_set.BookedAuxClosing(code, key, period), m_set.ExpectedAuxClosing(code, key, period)) << code;
    }
};

// The last run undone from the desktop: the books are what they were before
// it (an earlier run stays), the vouchers are back unposted as they were,
// their bank rows are gone, Postcond is empty; voided lines counted nowhere.
TEST_P(RollBackTest, LastRunReturnsTheBooksBookedBeforeIt)
{
    MarkBank();
    Voucher("2003-01-03 记 1001 借 55.55 / 6001 贷 55.55 项目=01:002 posted");
    const auto before = Balances();
    const std::string bankBefore = Cell("SELECT COUNT(*) FROM RecpEnter");
    const std::vector<DWORD> ties = Vouchers("01", true);
    // Kind-6 vouchers: period 1's go with their lines, period 3's stay.
    const DWORD six1 = Unposted("2003-01-20 转 1001 借 1 / 4001 贷 1");
    const DWORD six3 = Unposted("2003-03-20 转 1001 借 2 / 4001 贷 2");
    for (const char* table : {"UnregMain", "UnregSub"})
        Exec(std::string("UPDATE ") + table + " SET byFlag = 6 WHERE lTieId IN (" + std::to_string(six1) + "," +
             std::to_string(six3) + ")");
    const auto unposted = Unposted(ties);
    ASSERT_GT(std::atoi(Cell("SELECT COUNT(*) FROM UnregSub").c_str()), 1000);
    Post(ties, 1);
    ASSERT_NE(Balances(), before);
    ASSERT_NE(Cell("SELECT COUNT(*) FROM RecpEnter"), bankBefore);

    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDYES);  // asked first
    boxes.Push(IDOK);   // told when done
    RollBackFromDesktop(0);
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_STREQ("确实要恢复记帐前状态吗?", boxes.Boxes()[0].text.GetString());
    EXPECT_EQ("恢复记帐前状态完成,共恢复凭证" + std::to_string(ties.size()) + "张。",
              std::string(boxes.Boxes()[1].text.GetString()));
    EXPECT_EQ(Balances(), before);
    EXPECT_EQ(Unposted(ties), unposted);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RegMain WHERE byPeroid = 1"), "1");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM Postcond"), "0");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpEnter"), bankBefore);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM UnregMain WHERE lTieId = " + std::to_string(six1)), "0");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM UnregSub WHERE lTieId = " + std::to_string(six1)), "0");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM UnregSub WHERE lTieId = " + std::to_string(six3)), "2");
    ExpectBooksAgree(12);
    EXPECT_EQ(m_set.BookedAuxClosing("6001", {"", "", "", "01", "002"}), 555500);

    // Posted again, the books are the first posting's.
    Post(ties, 1);
    ExpectBooksAgree(12);
}

// The start of the first open period: both runs of period 2 undone, period
// 1 (closed) untouched; the radio names the period.
TEST_P(RollBackTest, PeriodStartReturnsTheBooksBookedBeforeThePeriod)
{
    Voucher("2003-01-05 记 1221 借 200 个人=001 / 1001 贷 200 posted");
    Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 1");
    ExpectBooksAgree(12);
    const auto before = Balances();
    const std::vector<DWORD> first = Vouchers("02", false);
    Post(first, 2);
    const std::vector<DWORD> second = {Unposted("2003-02-11 记 5001 借 9.99 部门=02 个人=002 / 1001 贷 9.99")};
    Post(second, 2);
    ExpectBooksAgree(12);

    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDYES);
    boxes.Push(IDOK);
    std::string label;
    BOOL lastRunEnabled = FALSE;
    RunFromDesktop([&](CWnd* d) {
        label = ItemText(d, CRstFormerDlg::IDC_MODE_PERIOD);
        lastRunEnabled = ::IsWindowEnabled(::GetDlgItem(d->m_hWnd, CRstFormerDlg::IDC_MODE_LASTRUN));
        ::CheckRadioButton(d->m_hWnd, CRstFormerDlg::IDC_MODE_LASTRUN, CRstFormerDlg::IDC_MODE_PERIOD,
                           CRstFormerDlg::IDC_MODE_PERIOD);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_EQ(label, "2003年02月初状态");
    EXPECT_TRUE(lastRunEnabled);
    EXPECT_EQ(Balances(), before);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RegMain WHERE byPeroid = 2"), "0");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RegMain WHERE byPeroid = 1"), "1");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM UnregMain WHERE byPeroid = 2"), std::to_string(first.size() + 1));
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM UnregMain WHERE lUBook <> 0"), "0");
    ExpectBooksAgree(12);
}

// December: there is no later period to correct; both modes return the books.
TEST_P(RollBackTest, DecemberReturnsInBothModes)
{
    Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid < 12");
    const auto before = Balances();
    const std::vector<DWORD> ties = Vouchers("12", false);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Post(ties, 12);
        ASSERT_NE(Balances(), before);
        // The bar steps once per auxiliary key of the vouchers, then again
        // once per account with its ancestors (plain SQL over the posted
        // lines, the voided voucher left out).
        const std::string posted = " FROM RegSub s, RegMain m WHERE s.lTieId = m.lTieId AND m.byFlag = 0 AND "
                                   "m.byPeroid = 12 AND s.bBegin <> 1";
        const int auxKeys = std::atoi(
            Cell("SELECT COUNT(*) FROM (SELECT DISTINCT s.lCodeId, s.lDeptId, s.lPersonId, s.lEnterId, s.lItemId, "
                 "s.sItemId" +
                 posted + " AND (s.lDeptId <> 0 OR s.lPersonId <> 0 OR s.lEnterId <> 0 OR "
                          "s.lItemId <> 0)) k")
                .c_str());
        const int accounts = std::atoi(Cell("SELECT COUNT(*) FROM Code c WHERE EXISTS (SELECT 1 FROM Code d, RegSub "
                                            "s, RegMain m WHERE d.lId = s.lCodeId AND s.lTieId = m.lTieId AND "
                                            "m.byFlag = 0 AND m.byPeroid = 12 AND s.bBegin <> 1 AND d.sCode LIKE "
                                            "c.sCode || '%')")
                                           .c_str());
        ASSERT_GT(auxKeys, 0);
        ASSERT_GT(accounts, auxKeys);
        std::vector<std::pair<int, int>> steps, expected;
        for (int n : {auxKeys, accounts})
            for (int i = 1; i <= n; ++i)
                expected.emplace_back(i, n);
        CRollBackRun run;
        ASSERT_EQ(CRollBackRun::RollBackDone,
                  run.Run(g_pDB, mode, g_lAccountId, [&](int done, int total) { steps.emplace_back(done, total); }))
            << run.Message().GetString();
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(run.Period(), 12);
        EXPECT_EQ(run.Undone(), static_cast<int>(ties.size()));
        EXPECT_EQ(Balances(), before);
        EXPECT_EQ(Cell("SELECT COUNT(*) FROM AccSum WHERE byPeroid > 12"), "0");
        ExpectBooksAgree(12);
    }
}

// A fault at any statement (the selection, headers, each line batch, AssAcc,
// AccSum, the bank rows, the closing steps, the commit) leaves every table
// as it was and reports the failure.
TEST_P(RollBackTest, AFaultAnywhereChangesNothing)
{
    MarkBank();
    const std::vector<DWORD> ties = Vouchers("01", true);
    Post(ties, 1);
    const std::string before = Dump();
    std::set<std::string> failedAt;
    int k = 1;
    CRollBackRun run;
    for (;; ++k) {
        CCertificTrans::FailStatement(k);
        const CRollBackRun::Result r = run.Run(g_pDB, CRollBackRun::LastRun, g_lAccountId);
        if (r == CRollBackRun::RollBackDone)
            break;
        ASSERT_EQ(CRollBackRun::RollBackFailed, r) << k;
        EXPECT_EQ(std::string(run.Message().GetString()).rfind("恢复记帐前状态失败", 0), 0u);
        ASSERT_EQ(Dump(), before) << "statement " << k;
        std::string step;
        for (const auto& s : run.Steps())
            if (s.second <= k)
                step = s.first.GetString();
        failedAt.insert(step);
        ASSERT_LT(k, 200);
    }
    CCertificTrans::FailStatement(0);
    for (const char* step : {"select", "headers", "lines", "AssAcc", "AccSum", "RecpEnter", "closing", "commit"})
        EXPECT_EQ(failedAt.count(step), 1u) << step;
    ExpectBooksAgree(12);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RegMain WHERE byPeroid > 0"), "0");

    // A failure shown from the dialog: the message, nothing changed.
    Post(ties, 1);
    const std::string posted = Dump();
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDNO);  // asked, and answered no: nothing runs, the dialog stays
    boxes.Push(IDYES);
    boxes.Push(IDOK);
    RunFromDesktop([](CWnd* d) {
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
        CCertificTrans::FailStatement(3);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    CCertificTrans::FailStatement(0);
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(std::string(boxes.Boxes()[2].text.GetString()).rfind("恢复记帐前状态失败", 0), 0u);
    EXPECT_EQ(Dump(), posted);
}

// The last run's vouchers lie in a period since closed: nothing of the open
// period is theirs, the run says so and stops.
TEST_P(RollBackTest, ALastRunOfAClosedPeriodIsNotUndone)
{
    const std::vector<DWORD> ties = {Unposted("2003-01-05 记 1001 借 5 / 4001 贷 5")};
    Post(ties, 1);
    Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 1");
    const std::string before = Dump();
    CRollBackRun run;
    EXPECT_EQ(CRollBackRun::RollBackNothing, run.Run(g_pDB, CRollBackRun::LastRun, g_lAccountId));
    EXPECT_EQ(std::string(run.Message().GetString()), "无可恢复最近一次记帐前状态的数据!");
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(CRollBackRun::RollBackNothing, run.Run(g_pDB, CRollBackRun::PeriodStart, g_lAccountId));
    EXPECT_EQ(std::string(run.Message().GetString()), "无可恢复月初状态的数据!");
    EXPECT_EQ(Dump(), before);
}

// Without right 36 the operator sees the rights message and no dialog; with
// it, a set without a recorded run offers only mode 1, and Cancel changes
// nothing. The dialog's picture is kept.
TEST_P(RollBackTest, TheRightAndTheDialogsChoices)
{
    const std::vector<DWORD> ties = {Unposted("2003-01-05 记 1122 借 5 单位=001 / 4001 贷 5")};
    Post(ties, 1);
    Exec("DELETE FROM Postcond");
    const std::string before = Dump();
    {
        basetest::CLogIn how;
        how.userId = logintest::kClerk;
        LogIn(how);
        std::string rights(255, 'Y');
        rights[35] = 'N';
        basetest::SetLogonRights(rights);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        RunFromDesktop([](CWnd*) { ADD_FAILURE() << "the dialog opened without right 36"; });
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_STREQ(boxes.Boxes()[0].text.GetString(), kRefused);
        EXPECT_EQ(Dump(), before);
    }
    LogIn(basetest::CLogIn());
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    int dialogs = 0;
    RunFromDesktop([&](CWnd* d) {
        ++dialogs;
        const HWND h = d->m_hWnd;
        // The navigator behind the dialog never shows itself.
        const HWND navigator = ::FindWindow(nullptr, "帐套管理");
        EXPECT_NE(nullptr, navigator);
        EXPECT_FALSE(::IsWindowVisible(navigator));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, CRstFormerDlg::IDC_MODE_LASTRUN)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, CRstFormerDlg::IDC_MODE_PERIOD)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, IDOK)));
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(h, CRstFormerDlg::IDC_MODE_PERIOD));
        EXPECT_EQ(ItemText(d, CRstFormerDlg::IDC_MODE_PERIOD), "2003年01月初状态");
        // The picture of the module's folder, from one engine's case.
        const char* out = std::getenv("MX_TEST_OUT");
        if (GetParam() == localsql::EngineKind::Sqlite && out) {
            EXPECT_TRUE(t::RenderToPng(h, (std::string(out) + "/RstFormer.png").c_str()));
        }
        t::Click(::GetDlgItem(h, IDCANCEL));
    });
    EXPECT_EQ(1, dialogs);
    EXPECT_EQ(Dump(), before);

    // Nothing posted in the open period: only Cancel is left.
    Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 1");
    RunFromDesktop([&](CWnd* d) {
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, IDOK)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, CRstFormerDlg::IDC_MODE_PERIOD)));
        EXPECT_EQ(ItemText(d, CRstFormerDlg::IDC_MODE_PERIOD), "2003年02月初状态");
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
}

DBTEST_ENGINES(RollBackTest);

}  // namespace
