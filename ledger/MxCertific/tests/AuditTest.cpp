// Guards the voucher audit against a maker auditing his own voucher, a
// signature removed by someone else, erroneous or unbalanced vouchers
// signed, a signature written over a voucher that changed on another
// workstation, a batch whose report miscounts, and commands that run in the
// middle of a batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CertificAuditRules.h"
#include "CertificClearDlgs.h"
#include "CertificExaminDlg.h"
#include "CertificFindDlg.h"
#include "CertificProgressDlgs.h"
#include "CertificTrans.h"
#include "CertificWindows.h"
#include "MxCommCtrl.h"
#include "MqCwQueryCount.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;
using namespace mx::certific;

// ---- the rules ----

CAuditFacts Facts(BYTE flag, LONG maker, LONG auditor, std::int64_t debit, std::int64_t credit)
{
    // Operator 1 is fixed here, so a maker of 1 means the operator's own voucher and an auditor of
    // 3 means somebody else's signature. The amounts are raw currency integers in ten-thousandths:
    // 100 against 99 is a difference of 0.0001, not of one unit.
    CAuditFacts f;
    f.byFlag = flag;
    f.lUBill = maker;
    f.lUCheck = auditor;
    f.cyDebit.int64 = debit;
    f.cyCredit.int64 = credit;
    f.lOperator = 1;
    return f;
}

// Pins the order of the rules, which differs between the two paths. The single signature tests the
// erroneous flag before an existing auditor, and the maker before the balance; the batch tests the
// auditor first, then the flag, then the balance, then the maker. Facts(0, 1, 0, 100, 99) is
// refused singly for its maker but reported by the batch as unbalanced. Reordering the checks in
// either function breaks a row here.
TEST(AuditRules, TheFirstRuleThatAppliesDecidesSingleAndBatch)
{
    // An empty single means the signature is allowed. The report line is separate from the
    // outcome: a voided voucher (flag 1) is Signed and still gets a line, while an audited one is
    // not signed and gets none.
    struct Case
    {
        CAuditFacts f;
        const char* single;  // the single signature's refusal
        BatchOutcome batch;
        const char* line;  // the batch report line's kind, "" none
    };
    const Case cases[] = {
        {Facts(0, 2, 0, 100, 100), "", BatchOutcome::Signed, ""},
        {Facts(1, 2, 0, 100, 100), "", BatchOutcome::Signed, "为作废凭证"},
        {Facts(0, 1, 0, 100, 100), "制单和审核不能为同一个人!", BatchOutcome::Failed, "制单人和审核人相同"},
        {Facts(0, 2, 0, 100, 99), "借贷不平", BatchOutcome::Failed, "借贷不平"},
        {Facts(2, 2, 0, 100, 99), "标错的凭证不能审核", BatchOutcome::Failed, "为错误凭证"},
        {Facts(2, 1, 0, 100, 100), "标错的凭证不能审核", BatchOutcome::Failed, "为错误凭证"},
        {Facts(0, 1, 0, 100, 99), "制单和审核不能为同一个人!", BatchOutcome::Failed, "借贷不平"},
        {Facts(0, 2, 3, 100, 100), "本凭证已审核过!", BatchOutcome::AlreadyAudited, ""},
        {Facts(2, 2, 3, 100, 100), "标错的凭证不能审核", BatchOutcome::AlreadyAudited, ""},
        {Facts(0, 2, 0, 1, 0), "借贷不平", BatchOutcome::Failed, "借贷不平"},  // 0.0001 off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.single) + "/" + c.line);
        EXPECT_STREQ(c.single, SignRefusal(c.f));
        // Starts as null because a verdict without a report line is recognised by the pointer
        // still being null afterwards, not by an empty string.
        const char* line = nullptr;
        EXPECT_EQ(c.batch, BatchVerdict(c.f, line));
        if (*c.line) {
            ASSERT_NE(nullptr, line);
            // Day 2003-01-05 with a time of 10:30 must print as the date alone, and the sentence
            // ends in a newline. The report list in the window tests shows the same sentences
            // without that newline.
            const std::string text = BatchLine(line, COleDateTime(2003, 1, 5, 10, 30, 0).m_dt, "记", 7).GetString();
            EXPECT_EQ(std::string("日期为2003-01-05的 凭证号为 记 - 7 的凭证") + c.line + "\n", text);
        } else {
            EXPECT_EQ(nullptr, line);
        }
    }
    // An empty text alone is ambiguous here: it stands both for "may be unsigned" and for "refused
    // without a word". The silent flag tells them apart, and only the erroneous voucher (flag 2)
    // sets it, although its auditor is the operator.
    struct UnCase
    {
        CAuditFacts f;
        const char* text;
        bool silent;
    };
    const UnCase uncases[] = {
        {Facts(0, 2, 1, 1, 1), "", false},
        {Facts(1, 2, 1, 1, 1), "", false},
        {Facts(0, 2, 0, 1, 1), "本凭证还没有审核过!", false},
        {Facts(0, 2, 3, 1, 1), "只能由审核人本人取消审核!", false},
        {Facts(2, 2, 1, 1, 1), "", true},
    };
    for (const UnCase& c : uncases) {
        bool silent = false;
        EXPECT_STREQ(c.text, UnsignRefusal(c.f, silent));
        EXPECT_EQ(c.silent, silent);
    }
}

// ---- the window over an account set ----

class AuditWindowTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // The fatal assertions matter: when one fails in SetUp, googletest does not run the test body,
    // so no test works on a half-created account set. The log-in comes after the creation and
    // makes operator 1 the one whose signatures the tests expect.
    void SetUp() override
    {
        EnsureUiApp();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), 2003, 1))
            << m_set.Year().GetErrorInfo();
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;  // operator 1
    }
    // The observer and the dialog scripts outlive a test, and they hold references to its local
    // variables. Clearing them here covers a test that left early through a fatal assertion, which
    // would otherwise leave the next test calling into a dead stack frame.
    void TearDown() override
    {
        CProgressMsgDlg::SetStepObserver(nullptr);
        t::ClearDialogScripts();
    }
    // The assertion returns from this helper only. A failed statement marks the test as failed,
    // but the caller carries on with its next line.
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    // An unposted voucher of maker 2 (the clerk) unless said otherwise.
    LONG Voucher(const std::string& text, LONG maker = 2)
    {
        // The text reads date, category, then lines of account, side (借 debit, 贷 credit) and
        // amount separated by a slash; a trailing "void" makes a voided voucher. The maker is set
        // by a separate update, since the tests need vouchers both of the operator and of somebody
        // else. A failed insert is recorded and returns tie 0.
        std::string error;
        const LONG tie = m_set.AddVoucher(text, error);
        EXPECT_NE(0, tie) << error;
        Exec("UPDATE UnregMain SET lUBill = " + std::to_string(maker) + " WHERE lTieId = " + std::to_string(tie));
        return tie;
    }
    // Reads the stored row, not the window's copy, so a signature that exists only in memory does
    // not count. "0" means no auditor.
    std::string Auditor(LONG tie) { return Cell("SELECT lUCheck FROM UnregMain WHERE lTieId = " + std::to_string(tie)); }
    // Opens the window modally and runs the script inside its message loop. Command 50010 closes
    // it; without that DoModal would not return. A fatal assertion in the script leaves only the
    // script's lambda, so the closing command is still sent.
    void Run(const std::function<void(CCertificExaminDlg&)>& script)
    {
        CCertificExaminDlg dlg(nullptr);
        t::SetDialogScript(CCertificExaminDlg::IDD, [&](CWnd*) {
            mx::ui::PumpMessages();
            script(dlg);
            dlg.SendMessage(WM_COMMAND, 50010);
        });
        dlg.DoModal();
        // Drops every script, including those for the month and report dialogs. A test that opens
        // the window several times must therefore register them again before each Run.
        t::ClearDialogScripts();
    }
    // Returns 0 when the window has no current voucher; a created voucher has a nonzero tie, so
    // the two cannot be confused.
    static LONG Shown(CCertificExaminDlg& d)
    {
        CCertificInfo* cur = d.m_pMakeCertific->GetCurrentCertific();
        return cur ? cur->m_mainInfo.lTieId : 0;
    }
    // Moves to the voucher tie from the first one.
    static void Show(CCertificExaminDlg& d, LONG tie)
    {
        // Command 50037 goes to the first voucher and 50039 to the next. The limit of 20 moves
        // keeps a voucher missing from the list from looping forever; the assertion then reports
        // it. A voucher further than 20 moves from the first cannot be reached with this helper.
        d.SendMessage(WM_COMMAND, 50037);
        for (int i = 0; i < 20 && Shown(d) != tie; ++i)
            d.SendMessage(WM_COMMAND, 50039);
        ASSERT_EQ(tie, Shown(d));
    }
    // The month dialog of the batch audit picks month (1-12); the texts of
    // the batch report land in report.
    void ScriptBatch(int month, std::vector<std::string>& report)
    {
        // Both scripts must be registered before the batch command is sent, because the dialogs
        // open while that command is still running. The month list is zero-based, so January is
        // item 0.
        t::SetDialogScript(CCertificClearDlg::IDD, [month](CWnd* w) {
            t::SelectItem(::GetDlgItem(w->m_hWnd, CCertificClearDlg::IDC_MONTH), month - 1);
            t::Click(::GetDlgItem(w->m_hWnd, IDOK));
        });
        // The lines are copied before the click, since the list goes away with the dialog. The
        // report vector is captured by reference and has to live until the batch is over.
        t::SetDialogScript(CExaminReportDlg::IDD, [&report](CWnd* w) {
            HWND list = ::GetDlgItem(w->m_hWnd, CExaminReportDlg::IDC_LIST);
            const int n = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                // LB_GETTEXT takes no buffer size and copies the whole line, so a report line has
                // to fit in 255 bytes and its terminator.
                char text[256] = {};
                ::SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                report.push_back(text);
            }
            t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
    }

    // A month of every kind of voucher, k of each, one day, in the order of
    // their numbers: signable, the operator's own, erroneous, unbalanced,
    // voided, audited by another; then two signable ones that another
    // workstation signs and unbalances while the batch runs (raced). made
    // gets every tie in the list's order.
    void AddBatchMonth(int month, int k, std::vector<LONG>& made, std::vector<LONG>& raced)
    {
        // The month is padded to two digits: 2 gives "2003-02-05 ".
        const std::string day = "2003-" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "-05 ";
        const std::string text = day + "记 1001 借 100 / 4001 贷 100";
        // A round adds six vouchers, of which two can be signed: the plain one and the voided one.
        // With k = 3 the month holds 18 vouchers plus the two raced ones, 20 in all.
        for (int i = 0; i < k; ++i) {
            made.push_back(Voucher(text));
            made.push_back(Voucher(text, 1));
            made.push_back(Voucher(text));
            Exec("UPDATE UnregMain SET byFlag = 2 WHERE lTieId = " + std::to_string(made.back()));
            made.push_back(Voucher(text));
            // Only the credit lines change, so the stored voucher has 100 debit against 99.99
            // credit.
            Exec("UPDATE UnregSub SET mMoney = 99.99 WHERE bDirect = 0 AND lTieId = " + std::to_string(made.back()));
            made.push_back(Voucher(text + " void"));
            made.push_back(Voucher(text));
            Exec("UPDATE UnregMain SET lUCheck = 3 WHERE lTieId = " + std::to_string(made.back()));
        }
        // The raced vouchers come last on purpose: made.back() is then raced[1], the voucher the
        // window is expected to show when the batch is over. Both can still be signed when they
        // are created; the test changes them later.
        for (int i = 0; i < 2; ++i) {
            made.push_back(Voucher(text));
            raced.push_back(made.back());
        }
    }

    // Belongs to one test only: googletest builds a new fixture object for each test and engine,
    // so vouchers never carry over from one test to the next.
    basetest::CAccountSet m_set;
};

// Walks through the single commands, 50047 to sign and 50048 to unsign, on one voucher of each
// kind. What is checked after a command is the stored auditor as well as the message, since a
// refusal that shows its box and still writes would be the worst case.
TEST_P(AuditWindowTest, OneByOneTheMakerNeverSignsAndOnlyTheAuditorUnsigns)
{
    const LONG good = Voucher("2003-01-05 记 1001 借 100 / 4001 贷 100");
    const LONG own = Voucher("2003-01-06 记 1001 借 100 / 4001 贷 100", 1);
    const LONG wrong = Voucher("2003-01-07 记 1001 借 100 / 4001 贷 100");
    const LONG unbalanced = Voucher("2003-01-08 记 1001 借 100 / 4001 贷 100");
    const LONG voided = Voucher("2003-01-09 记 1001 借 100 / 4001 贷 100 void");
    const LONG others = Voucher("2003-01-10 记 1001 借 100 / 4001 贷 100");
    const LONG raced = Voucher("2003-01-11 记 1001 借 100 / 4001 贷 100");
    Exec("UPDATE UnregMain SET byFlag = 2 WHERE lTieId = " + std::to_string(wrong));
    Exec("UPDATE UnregSub SET mMoney = 99.99 WHERE bDirect = 0 AND lTieId = " + std::to_string(unbalanced));
    Exec("UPDATE UnregMain SET lUCheck = 3 WHERE lTieId = " + std::to_string(others));

    // Eight answers for eight boxes: six refusals in the table of steps and two for the voucher
    // changed from outside. The callback turns a box nobody planned for into a test failure, and
    // the final check on the remaining answers catches a box that did not come.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    for (int i = 0; i < 8; ++i)
        boxes.Push(IDOK);
    Run([&](CCertificExaminDlg& d) {
        // The first voucher without an auditor is shown first.
        EXPECT_EQ(good, Shown(d));
        d.SendMessage(WM_COMMAND, 50047);
        EXPECT_EQ("1", Auditor(good));
        EXPECT_EQ(own, Shown(d)) << "the next voucher follows a signature";
        struct Step
        {
            LONG tie;
            UINT command;
            const char* box;  // "" none
            const char* auditor;
        };
        // The rows depend on one another. The voucher good was signed just above, so signing it
        // again is refused as already audited, and only the last row takes that signature away.
        // The erroneous voucher has no auditor, yet unsigning it gives no message, because its
        // flag is tested before the missing signature.
        const Step steps[] = {
            {own, 50047, "制单和审核不能为同一个人!", "0"},
            {wrong, 50047, "标错的凭证不能审核", "0"},
            {unbalanced, 50047, "借贷不平", "0"},
            {voided, 50047, "", "1"},  // a voided voucher is signed without a word
            {good, 50047, "本凭证已审核过!", "1"},
            {others, 50048, "只能由审核人本人取消审核!", "3"},
            {wrong, 50048, "", "0"},  // nothing happens to an erroneous voucher
            {own, 50048, "本凭证还没有审核过!", "0"},
            {good, 50048, "", "0"},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(std::to_string(s.tie) + " " + std::to_string(s.command));
            Show(d, s.tie);
            // Counting the boxes before the command lets a silent step be proved: the count must
            // not move. Looking at the last box alone would find the one of an earlier step.
            const size_t before = boxes.Boxes().size();
            d.SendMessage(WM_COMMAND, s.command);
            if (*s.box) {
                ASSERT_EQ(before + 1, boxes.Boxes().size());
                EXPECT_STREQ(s.box, boxes.Boxes().back().text.GetString());
            } else {
                EXPECT_EQ(before, boxes.Boxes().size());
            }
            EXPECT_EQ(s.auditor, Auditor(s.tie));
        }
        // Another workstation signs the shown voucher: the window's copy
        // still has no auditor, the stored one keeps its own, and the window
        // shows it as stored.
        Show(d, raced);
        // Written straight to the database, so the window is not told. Its copy still passes the
        // signing rules, and only a comparison with the stored voucher can stop the signature.
        Exec("UPDATE UnregMain SET lUCheck = 3 WHERE lTieId = " + std::to_string(raced));
        d.SendMessage(WM_COMMAND, 50047);
        EXPECT_STREQ("该凭证已被他人修改,请重新查看!", boxes.Boxes().back().text.GetString());
        EXPECT_EQ("3", Auditor(raced));
        EXPECT_EQ(raced, Shown(d));
        EXPECT_EQ(3, d.m_pMakeCertific->GetCurrentCertific()->m_mainInfo.lUCheck);
        // The stored lines no longer balance, the window's copy still does.
        Exec("UPDATE UnregMain SET lUCheck = 0 WHERE lTieId = " + std::to_string(raced));
        Show(d, raced);
        // Changes a line and leaves the main row as it was: debit 1 against credit 100. A check
        // that compared only the main row would sign an unbalanced voucher here.
        Exec("UPDATE UnregSub SET mMoney = 1 WHERE bDirect = 1 AND lTieId = " + std::to_string(raced));
        d.SendMessage(WM_COMMAND, 50047);
        EXPECT_STREQ("该凭证已被他人修改,请重新查看!", boxes.Boxes().back().text.GetString());
        EXPECT_EQ("0", Auditor(raced));
    });
    EXPECT_EQ(0u, boxes.Remaining());
}

// Workstation A shows 记-1 for 3,000.00; workstation B (its own connection)
// changes it to 3,200.00. A's 审核 signs nothing, says so and shows 3,200.00;
// only then does 审核 sign, and 取消审核 behaves alike.
TEST_P(AuditWindowTest, AVoucherChangedOnAnotherWorkstationIsShownAgainNeverSignedUnseen)
{
    // Both lines change by the same amount, so the voucher stays balanced and breaks no signing
    // rule. The refusal can come only from comparing the amounts shown with the amounts stored.
    const LONG tie = Voucher("2003-01-05 记 1001 借 3000 / 4001 贷 3000");
    const std::string t = std::to_string(tie);
    // The total is recalculated from the lines the window holds, so the result tells which version
    // of the voucher is on screen. Amounts are in ten-thousandths: 3,000.00 is 30,000,000.
    auto shownDebit = [](CCertificExaminDlg& d) {
        CCertificInfo* cur = d.m_pMakeCertific->GetCurrentCertific();
        cur->CalculateTotalSum();
        return cur->m_cyDebit.int64;
    };
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // One answer for the refused signature and one for the refused unsigning. The commands
    // repeated after them must succeed without a box.
    for (int i = 0; i < 2; ++i)
        boxes.Push(IDOK);
    Run([&](CCertificExaminDlg& d) {
        Show(d, tie);
        EXPECT_EQ(3000 * 10000LL, shownDebit(d));
        Exec("UPDATE UnregSub SET mMoney = 3200 WHERE lTieId = " + t);
        d.SendMessage(WM_COMMAND, 50047);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ("该凭证已被他人修改,请重新查看!", boxes.Boxes().back().text.GetString());
        EXPECT_EQ("0", Auditor(tie));
        EXPECT_EQ(tie, Shown(d));
        EXPECT_EQ(3200 * 10000LL, shownDebit(d)) << "the voucher is shown as stored now";
        // The same command now succeeds because the refusal has loaded the stored version. If it
        // only showed the message, the stale copy would be refused again and again.
        d.SendMessage(WM_COMMAND, 50047);
        EXPECT_EQ("1", Auditor(tie));
        // Signing must not write amounts. Had the window saved its earlier copy along with the
        // auditor, 3,000.00 would be back in the table.
        EXPECT_EQ(3200 * 10000LL, m_set.MoneyCell("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect <> 0 AND lTieId = " + t));

        // Unsigning what is no longer the shown voucher is refused alike.
        Show(d, tie);
        Exec("UPDATE UnregSub SET mMoney = 3300 WHERE lTieId = " + t);
        d.SendMessage(WM_COMMAND, 50048);
        ASSERT_EQ(2u, boxes.Boxes().size());
        EXPECT_STREQ("该凭证已被他人修改,请重新查看!", boxes.Boxes().back().text.GetString());
        EXPECT_EQ("1", Auditor(tie));
        EXPECT_EQ(3300 * 10000LL, shownDebit(d));
        d.SendMessage(WM_COMMAND, 50048);
        EXPECT_EQ("0", Auditor(tie));
        // Its own signature and unsign leave the window holding the stored
        // version: signing again needs no reload.
        d.SendMessage(WM_COMMAND, 50047);
        EXPECT_EQ("1", Auditor(tie));
    });
    EXPECT_EQ(0u, boxes.Remaining());
}

// Runs command 50049 over January with one voucher for each outcome and checks three things
// together: the stored auditors, the wording and counts of the report, and that the window takes
// no command while the batch pumps messages.
TEST_P(AuditWindowTest, ABatchSignsTheMonthReportsEachRefusalAndTakesNoCommandMeanwhile)
{
    // Numbers run separately for each category. The unbalanced voucher is the only 收 and becomes 收
    // - 1, so the voided one after it is 记 - 4 and not 记 - 5.
    const LONG good = Voucher("2003-01-05 记 1001 借 100 / 4001 贷 100");
    const LONG own = Voucher("2003-01-06 记 1001 借 100 / 4001 贷 100", 1);
    const LONG wrong = Voucher("2003-01-07 记 1001 借 100 / 4001 贷 100");
    const LONG unbalanced = Voucher("2003-01-08 收 1001 借 100 / 4001 贷 100");
    const LONG voided = Voucher("2003-01-09 记 1001 借 100 / 4001 贷 100 void");
    const LONG audited = Voucher("2003-01-10 记 1001 借 100 / 4001 贷 100");
    const LONG later = Voucher("2003-02-10 记 1001 借 100 / 4001 贷 100");
    Exec("UPDATE UnregMain SET byFlag = 2 WHERE lTieId = " + std::to_string(wrong));
    // erroneous and unbalanced: reported as erroneous
    Exec("UPDATE UnregSub SET mMoney = 50 WHERE bDirect = 0 AND lTieId = " + std::to_string(wrong));
    Exec("UPDATE UnregSub SET mMoney = 99.99 WHERE bDirect = 0 AND lTieId = " + std::to_string(unbalanced));
    Exec("UPDATE UnregMain SET lUCheck = 3 WHERE lTieId = " + std::to_string(audited));

    std::vector<std::string> report;
    ScriptBatch(1, report);
    std::vector<std::string> steps;
    // Gathers the state over all steps, so a toolbar that is enabled again for a single step in
    // the middle still fails the test.
    bool disabledThroughout = true;
    // Filled in once the dialog exists. The observer may use it without a null check because steps
    // happen only inside the batch, which is started after the assignment.
    CCertificExaminDlg* window = nullptr;
    CProgressMsgDlg::SetStepObserver([&](CProgressMsgDlg& p) {
        steps.push_back(p.m_strMessage.GetString());
        EXPECT_EQ(0xFFFFu, p.m_crMessage);
        disabledThroughout = disabledThroughout && window->IsBatchRunning() &&
                             !::IsWindowEnabled(window->m_pToolBar->GetSafeHwnd());
        // A batch unsign and a move arrive while the loop pumps; both must
        // wait for the batch to end, i.e. do nothing.
        if (steps.size() == 2) {
            // Posted, not sent: the messages have to wait in the queue until the batch's own loop
            // picks them up, as a user's click would. Step 2 of 6 leaves enough steps for that. If
            // the batch unsign got through, it would remove the operator's signatures and the
            // auditor checks at the end would find "0" for good.
            window->PostMessage(WM_COMMAND, 50050);
            window->PostMessage(WM_COMMAND, 50040);
        }
    });
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CCertificExaminDlg& d) {
        window = &d;
        d.SendMessage(WM_COMMAND, 50049);
        EXPECT_FALSE(d.IsBatchRunning());
        EXPECT_TRUE(::IsWindowEnabled(d.m_pToolBar->GetSafeHwnd()));
        // The list holds every month again.
        EXPECT_EQ(7, d.m_pMakeCertific->GetCertificSize());
    });
    CProgressMsgDlg::SetStepObserver(nullptr);
    EXPECT_TRUE(disabledThroughout);
    // One step for each voucher of the month, also for those that are refused or already audited.
    // The February voucher adds none.
    ASSERT_EQ(6u, steps.size());
    EXPECT_EQ("正在审核 日期: 2003-01-05 记 - 1 的凭证!", steps[0]);
    EXPECT_EQ("正在审核 日期: 2003-01-08 收 - 1 的凭证!", steps[3]);
    // The counts add up: 1 audited before, 2 signed and 3 refused make 6. Four sentences follow
    // although only three vouchers were refused, because the voided one is signed and mentioned as
    // well. The already audited voucher is counted but has no sentence.
    const std::vector<std::string> expected = {
        "总共选择了 6 张凭证",
        "其中原来就已审核凭证有 1 ",
        "这次审核成功的凭证有 2 ",
        "这次审核没成功的凭证有 3 ",
        "日期为2003-01-06的 凭证号为 记 - 2 的凭证制单人和审核人相同",
        "日期为2003-01-07的 凭证号为 记 - 3 的凭证为错误凭证",
        "日期为2003-01-08的 凭证号为 收 - 1 的凭证借贷不平",
        "日期为2003-01-09的 凭证号为 记 - 4 的凭证为作废凭证",
    };
    EXPECT_EQ(expected, report);
    const std::vector<std::pair<LONG, const char*>> auditors = {
        {good, "1"}, {own, "0"}, {wrong, "0"}, {unbalanced, "0"}, {voided, "1"}, {audited, "3"}, {later, "0"}};
    for (const auto& [tie, auditor] : auditors)
        EXPECT_EQ(auditor, Auditor(tie)) << tie;
}

// The only voucher lies in February while January is picked, so the selection is empty even though
// the window itself has a voucher to show.
TEST_P(AuditWindowTest, AnEmptyMonthEndsTheBatchWithoutProgressOrReport)
{
    Voucher("2003-02-10 记 1001 借 100 / 4001 贷 100");
    std::vector<std::string> report;
    ScriptBatch(1, report);
    int steps = 0;
    CProgressMsgDlg::SetStepObserver([&](CProgressMsgDlg&) { ++steps; });
    bool reportOpened = false;
    // Registered after ScriptBatch for the same dialog, so that an opened report sets the flag. It
    // still closes the dialog, since an unexpected report would otherwise wait for input and hang
    // the test instead of failing it.
    t::SetDialogScript(CExaminReportDlg::IDD, [&](CWnd* w) {
        reportOpened = true;
        t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    Run([&](CCertificExaminDlg& d) { d.SendMessage(WM_COMMAND, 50049); });
    EXPECT_EQ(0, steps);
    EXPECT_FALSE(reportOpened);
}

// Command 50050 asks for no month and runs over the whole list. Somebody else's signature stays,
// and so does the operator's own on an erroneous voucher, which matches the silent refusal in
// UnsignRefusal.
TEST_P(AuditWindowTest, BatchUnsignRemovesOnlyTheOperatorsSignaturesInEveryMonth)
{
    const LONG jan = Voucher("2003-01-05 记 1001 借 100 / 4001 贷 100");
    const LONG feb = Voucher("2003-02-05 记 1001 借 100 / 4001 贷 100");
    const LONG voided = Voucher("2003-02-06 记 1001 借 100 / 4001 贷 100 void");
    const LONG others = Voucher("2003-02-07 记 1001 借 100 / 4001 贷 100");
    const LONG wrong = Voucher("2003-03-05 记 1001 借 100 / 4001 贷 100");
    for (LONG tie : {jan, feb, voided, wrong})
        Exec("UPDATE UnregMain SET lUCheck = 1 WHERE lTieId = " + std::to_string(tie));
    Exec("UPDATE UnregMain SET lUCheck = 3 WHERE lTieId = " + std::to_string(others));
    Exec("UPDATE UnregMain SET byFlag = 2 WHERE lTieId = " + std::to_string(wrong));
    std::vector<std::string> steps;
    CProgressMsgDlg::SetStepObserver([&](CProgressMsgDlg& p) { steps.push_back(p.m_strMessage.GetString()); });
    Run([&](CCertificExaminDlg& d) { d.SendMessage(WM_COMMAND, 50050); });
    // Five steps for five vouchers: the two that keep their signatures are visited too.
    ASSERT_EQ(5u, steps.size());
    EXPECT_EQ("正在取消审核 日期: 2003-01-05 记 - 1 的凭证!", steps[0]);
    const std::vector<std::pair<LONG, const char*>> auditors = {
        {jan, "0"}, {feb, "0"}, {voided, "0"}, {others, "3"}, {wrong, "1"}};
    for (const auto& [tie, auditor] : auditors)
        EXPECT_EQ(auditor, Auditor(tie)) << tie;
}

// Compares the batch with a selection made in plain SQL and checks that its statement count does
// not grow with the month. The cases hold 8, 20 and 38 vouchers, and since they pile up in one
// account set the window's list grows as well, to 8, 28 and 66.
TEST_P(AuditWindowTest, ABatchSignsWhatPlainSqlSaysInAFixedNumberOfStatementsAndNoVoucherChangedMeanwhile)
{
    struct Case
    {
        int month;
        int k;  // vouchers of each kind
    };
    const Case cases[] = {{1, 1}, {2, 3}, {3, 6}};
    // -1 means there is no earlier run to compare with. The first case only sets the number, and
    // the later ones must match the one before.
    int queries = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE("month " + std::to_string(c.month));
        std::vector<LONG> made, raced;
        AddBatchMonth(c.month, c.k, made, raced);
        // The oracle: the month's vouchers that meet the rules before the
        // batch, less the ones changed while it runs.
        const std::string m = std::to_string(c.month);
        // Has to be read before the batch starts, because it selects on lUCheck = 0. The condition
        // byFlag < 2 lets voided vouchers in, and lUBill <> 1 keeps out the operator's own.
        // Sorting by tie puts the list in the same order as the query it is compared with
        // afterwards.
        std::vector<std::string> expected = m_set.Column(
            "SELECT m.lTieId FROM UnregMain m WHERE m.byPeroid = " + m +
            " AND m.lUCheck = 0 AND m.byFlag < 2 AND m.lUBill <> 1 AND "
            "(SELECT SUM(CASE WHEN bDirect = 1 THEN mMoney ELSE 0 END) FROM UnregSub s WHERE s.lTieId = m.lTieId) = "
            "(SELECT SUM(CASE WHEN bDirect = 0 THEN mMoney ELSE 0 END) FROM UnregSub s WHERE s.lTieId = m.lTieId) "
            "ORDER BY m.lTieId");
        // The raced vouchers still meet the rules at this point, so the query returns them and
        // they have to be taken out by hand.
        for (LONG r : raced)
            expected.erase(std::remove(expected.begin(), expected.end(), std::to_string(r)), expected.end());
        std::vector<std::string> report;
        ScriptBatch(c.month, report);
        // The interference happens once, at the first progress step. By then the batch has read
        // its vouchers but not yet written the signatures, which is the gap the guarded update has
        // to cover.
        bool racedOnce = false;
        CProgressMsgDlg::SetStepObserver([&](CProgressMsgDlg&) {
            if (racedOnce)
                return;
            racedOnce = true;
            // Two different kinds of change: the first voucher gets another auditor in its main
            // row, the second only has a line altered, leaving 1 debit against 100 credit. The
            // guard has to notice both.
            Exec("UPDATE UnregMain SET lUCheck = 3 WHERE lTieId = " + std::to_string(raced[0]));
            Exec("UPDATE UnregSub SET mMoney = 1 WHERE bDirect = 1 AND lTieId = " + std::to_string(raced[1]));
        });
        int before = 0, after = 0, statements = 0;
        LONG shown = 0;
        Run([&](CCertificExaminDlg& d) {
            // Counted around the command alone, so the queries that open the window stay out. The
            // two updates made by the observer run in each case, so whatever they add to the count
            // is the same every time.
            before = mqcw::QueriesForTest();
            d.SendMessage(WM_COMMAND, 50049);
            after = mqcw::QueriesForTest();
            statements = CCertificTrans::Statements();
            shown = Shown(d);
        });
        CProgressMsgDlg::SetStepObserver(nullptr);
        EXPECT_TRUE(racedOnce);
        EXPECT_EQ(made.back(), shown) << "the last voucher of the month is shown";
        EXPECT_EQ(expected, m_set.Column("SELECT lTieId FROM UnregMain WHERE byPeroid = " + m +
                                         " AND lUCheck = 1 ORDER BY lTieId"));
        EXPECT_EQ("3", Auditor(raced[0]));
        EXPECT_EQ("0", Auditor(raced[1]));
        // The report: every voucher once, the two raced ones as changed.
        ASSERT_GE(report.size(), 4u);
        // With k = 3 there are 20 vouchers selected and 6 signed. The raced ones count as selected
        // but not as signed, although they passed the rules when the batch read them.
        const int n = static_cast<int>(made.size());
        EXPECT_EQ("总共选择了 " + std::to_string(n) + " 张凭证", report[0]);
        EXPECT_EQ("这次审核成功的凭证有 " + std::to_string(2 * c.k) + " ", report[2]);
        EXPECT_EQ(2, std::count_if(report.begin(), report.end(), [](const std::string& line) {
                      return line.find("的凭证已被他人修改") != std::string::npos;
                  }));
        // One read of the vouchers, one guarded transaction of a read, an
        // update and the commit, whatever the month's size.
        EXPECT_EQ(3, statements);
        if (queries >= 0) {
            EXPECT_EQ(queries, after - before);
        }
        queries = after - before;
    }
}

// The counterpart for the batch unsign, with 12 and then 30 vouchers. The oracle is the set of
// signatures that must survive, so one removed by mistake and one left behind both show up as a
// difference.
TEST_P(AuditWindowTest, BatchUnsignRemovesWhatPlainSqlSaysInAFixedNumberOfStatements)
{
    const int sizes[] = {2, 5};
    int queries = -1;
    for (int k : sizes) {
        SCOPED_TRACE(k);
        // The tables are emptied between the sizes because the batch unsign has no month to limit
        // it: vouchers left from the first round would be counted as steps in the second.
        Exec("DELETE FROM UnregSub");
        Exec("DELETE FROM UnregMain");
        LONG raced = 0;  // signed by the operator, then by another while the batch runs
        for (int i = 0; i < k; ++i) {
            for (const char* text : {"2003-01-05 记 1001 借 100 / 4001 贷 100", "2003-02-05 收 1001 借 100 / 4001 贷 100",
                                     "2003-02-06 记 1001 借 100 / 4001 贷 100 void"}) {
                // Overwritten on each pass, so after the loops it holds the voided voucher of the
                // last round.
                raced = Voucher(text);
                Exec("UPDATE UnregMain SET lUCheck = 1 WHERE lTieId = " + std::to_string(raced));
            }
            const LONG others = Voucher("2003-02-07 记 1001 借 100 / 4001 贷 100");
            Exec("UPDATE UnregMain SET lUCheck = 3 WHERE lTieId = " + std::to_string(others));
            const LONG wrong = Voucher("2003-03-05 记 1001 借 100 / 4001 贷 100");
            Exec("UPDATE UnregMain SET lUCheck = 1, byFlag = 2 WHERE lTieId = " + std::to_string(wrong));
            Voucher("2003-03-06 记 1001 借 100 / 4001 贷 100");
        }
        // The raced voucher is named explicitly because its auditor is still 1 here; it becomes 3
        // only during the batch. For k = 2 the list has five ties: two signed by another, two
        // erroneous and the raced one.
        const std::vector<std::string> kept =
            m_set.Column("SELECT lTieId FROM UnregMain WHERE lUCheck <> 0 AND (lUCheck <> 1 OR byFlag = 2 OR lTieId = " +
                         std::to_string(raced) + ") ORDER BY lTieId");
        int steps = 0;
        CProgressMsgDlg::SetStepObserver([&](CProgressMsgDlg&) {
            // Acts on the first step only, after the vouchers were read as signed by the operator.
            // An unsign without a guard would wipe out the new auditor's signature.
            if (++steps == 1)
                Exec("UPDATE UnregMain SET lUCheck = 3 WHERE lTieId = " + std::to_string(raced));
        });
        int before = 0, after = 0, statements = 0;
        Run([&](CCertificExaminDlg& d) {
            before = mqcw::QueriesForTest();
            d.SendMessage(WM_COMMAND, 50050);
            after = mqcw::QueriesForTest();
            statements = CCertificTrans::Statements();
        });
        CProgressMsgDlg::SetStepObserver(nullptr);
        // Six vouchers a round, so 12 and 30 steps. The one that was never signed counts as a step
        // too.
        EXPECT_EQ(6 * k, steps);
        EXPECT_EQ(kept, m_set.Column("SELECT lTieId FROM UnregMain WHERE lUCheck <> 0 ORDER BY lTieId"));
        EXPECT_EQ("3", Auditor(raced));
        EXPECT_EQ(3, statements);
        if (queries >= 0) {
            EXPECT_EQ(queries, after - before);
        }
        queries = after - before;
    }
}

// Here the window is created by RunCertificWindow and not by the test, so the script has to get at
// it through a cast from the generic window pointer. This covers the way in that the other tests
// bypass by building the dialog themselves.
TEST_P(AuditWindowTest, TheNavigatorRunsTheWindowAndItShowsAVoucher)
{
    Voucher("2003-01-05 记 1001 借 1234.5 / 4001 贷 1234.5");
    ASSERT_NE(nullptr, FindCertificWindow(CertificWindow::Audit));
    bool shown = false;
    t::SetDialogScript(CCertificExaminDlg::IDD, [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto* d = dynamic_cast<CCertificExaminDlg*>(w);
        ASSERT_NE(nullptr, d);
        // The checks run from left to right, so a window without a list or without a current
        // voucher gives false instead of a crash.
        shown = d->m_pMakeCertific && d->m_pMakeCertific->GetCurrentCertific() &&
                d->m_pMakeCertific->GetCurrentCertific()->m_mainInfo.lTieId != 0;
        EXPECT_EQ(nullptr, d->GetParent());
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/AuditWindow.png").c_str()));
        w->SendMessage(WM_COMMAND, 50010);
    });
    EXPECT_EQ(IDOK, RunCertificWindow(CertificWindow::Audit));
    EXPECT_TRUE(shown);
}

// An empty account set leaves the window without a current voucher, and each command has to cope
// with that null. A single box is allowed for: the one with empty text from command 50032.
TEST_P(AuditWindowTest, WithoutVouchersNothingIsSignedAndTheMovesAreOff)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    Run([&](CCertificExaminDlg& d) {
        // The four moves, from 50037 to 50040, must be disabled on the toolbar, since there is
        // nothing to move to.
        for (UINT id = 50037; id <= 50040; ++id)
            EXPECT_FALSE(d.m_pToolBar->SendMessage(TB_ISBUTTONENABLED, id, 0)) << id;
        for (UINT id : {50047u, 50048u, 50050u})
            d.SendMessage(WM_COMMAND, id);  // no box, nothing happens
        d.SendMessage(WM_COMMAND, 50032);   // an empty box
    });
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("", boxes.Boxes()[0].text.GetString());
}

// Six lines do not fit on one page, so the voucher takes two. The page is checked by its index
// within the voucher, starting at 0.
TEST_P(AuditWindowTest, PagesOfALongVoucherAreReachedByTheArrowsAndTheFinder)
{
    Voucher("2003-01-05 记 1001 借 1 / 1001 借 2 / 1001 借 3 / 1001 借 4 / 1001 借 5 / 4001 贷 15");
    // The page finder counts from 1, so typing "2" has to lead to index 1.
    t::SetDialogScript(1093, [](CWnd* w) {
        t::TypeText(::GetDlgItem(w->m_hWnd, 8268), "2");
        t::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    Run([&](CCertificExaminDlg& d) {
        CCertificInfo* cur = d.m_pMakeCertific->GetCurrentCertific();
        ASSERT_NE(nullptr, cur);
        ASSERT_EQ(2, cur->GetSize());
        const auto page = [&] { return cur->Find(d.m_pMakeCertific->GetCurrentSubPage()); };
        EXPECT_EQ(0, page());
        d.OnClickedForm("DW");
        EXPECT_EQ(1, page());
        // Going back to the first page matters for the last check: the finder must then really
        // move, instead of finding the second page already shown.
        d.OnClickedForm("UP");
        EXPECT_EQ(0, page());
        d.SendMessage(WM_COMMAND, 50032);
        EXPECT_EQ(1, page());
    });
}

// 查询 (50031) finds a voucher of the audit list by month, category and
// number and shows it; a number the list lacks is said and the shown voucher
// stays.
TEST_P(AuditWindowTest, TheQueryShowsTheVoucherItFinds)
{
    // The number is read back from the table, because it is given out when the voucher is added
    // and is not part of the text. The query script fills in only the number and leaves month and
    // category as the dialog offers them.
    const LONG first = Voucher("2003-01-05 记 1001 借 10 / 4001 贷 10");
    const LONG second = Voucher("2003-01-06 记 1001 借 20 / 4001 贷 20");
    const std::string number = Cell("SELECT lRegId FROM UnregMain WHERE lTieId = " + std::to_string(second));
    // The number is captured by value: the script runs when the dialog opens, long after this
    // function has returned and its parameter is gone.
    auto find = [](const std::string& regId) {
        t::SetDialogScript(CCertificFindDlg::IDD, [regId](CWnd* w) {
            mx::ui::PumpMessages();
            auto* d = dynamic_cast<CCertificFindDlg*>(w);
            ASSERT_NE(nullptr, d);
            d->SetDlgItemText(CCertificFindDlg::IDC_REGID, regId.c_str());
            d->SendMessage(WM_COMMAND, IDOK);
        });
    };
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    Run([&](CCertificExaminDlg& d) {
        ASSERT_EQ(first, Shown(d));
        find(number);
        d.SendMessage(WM_COMMAND, 50031);
        EXPECT_EQ(second, Shown(d));
        find("99");
        d.SendMessage(WM_COMMAND, 50031);
        // Still the second voucher, not the first: a failed search must neither reset the list nor
        // move it.
        EXPECT_EQ(second, Shown(d));
    });
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("没有你所要找的凭证信息", boxes.Boxes()[0].text.GetString());
}

// Instantiates the window tests for the database engines, which is where GetParam gets its value.
// The tests of the rules and of the prompts need no database and run once.
DBTEST_ENGINES(AuditWindowTest);

// ---- the progress prompts ----

TEST(AuditProgress, ClosingGivesTheFocusBackToTheWindowThatHadIt)
{
    // The focus starts in a window that is not the prompt's owner. That separates a real restore
    // from the usual behaviour of Windows, which activates the owner when an owned window closes.
    EnsureUiApp();
    CWnd owner, other;
    ASSERT_TRUE(owner.CreateEx(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(other.CreateEx(0, "EDIT", "", WS_POPUP | WS_VISIBLE, CRect(300, 0, 500, 100), nullptr, 0));
    other.SetFocus();
    ASSERT_EQ(other.m_hWnd, ::GetFocus());
    CProgressMsgDlg p;
    ASSERT_TRUE(p.OpenMessageDlg(&owner, TRUE));
    EXPECT_TRUE(::IsWindowVisible(p.m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(p.m_ctrlProgress.m_hWnd));
    // A month may hold more vouchers than a 16-bit range counts.
    p.SetProgressRange(0, 100000);
    // Read back through the control's own range: 100000 is above 65535, so a range set with the
    // 16-bit message would come back cut off.
    int lower = -1, upper = -1;
    p.m_ctrlProgress.GetRange(lower, upper);
    EXPECT_EQ(0, lower);
    EXPECT_EQ(100000, upper);
    p.SetProgressPos(99999);
    EXPECT_EQ(99999, p.m_ctrlProgress.GetPos());
    // A second, smaller range must replace the first one, and the position is checked again after
    // the message text was set, since changing the text may not disturb it.
    p.SetProgressRange(0, 4);
    p.SetProgressPos(3);
    p.SetMessageText("正在审核", 0xFFFF);
    EXPECT_EQ(3, p.m_ctrlProgress.GetPos());
    char text[64] = {};
    ::GetDlgItemText(p.m_hWnd, CProgressMsgDlg::IDC_MESSAGE, text, sizeof text);
    EXPECT_STREQ("正在审核", text);
    // Moves the focus into the prompt first. Otherwise the other window might simply have kept it,
    // and the check after closing would prove nothing.
    p.m_ctrlProgress.SetFocus();
    p.CloseMessageDlg();
    EXPECT_FALSE(::IsWindow(p.m_hWnd));
    EXPECT_EQ(other.m_hWnd, ::GetFocus());
    other.DestroyWindow();
    owner.DestroyWindow();
}

// Checks that the animation runs while the prompt is open and is stopped by the prompt's own
// handling of WM_DESTROY, and not merely by the control disappearing.
TEST(AuditProgress, TheAnimatedPromptPlaysItsOwnAnimationUntilItCloses)
{
    EnsureUiApp();
    CAnimatePromptDlg dlg;
    ASSERT_TRUE(dlg.Create(CAnimatePromptDlg::IDD, nullptr));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dlg.m_ctrlAnimate.IsPlaying());
    EXPECT_GE(mx::ui::AnimateFrame(dlg.m_ctrlAnimate.m_hWnd), 0);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDOK)));
    EXPECT_TRUE(t::RenderToPng(dlg.m_hWnd, (t::OutputFolder() + "/AnimatePrompt.png").c_str()));
    // The handle is kept because WM_DESTROY is sent by hand next. That runs the dialog's handler
    // while the animation control still exists, so the control can be asked whether it stopped;
    // after a real destruction there would be nothing left to ask.
    HWND anim = dlg.m_ctrlAnimate.m_hWnd;
    ::SendMessage(dlg.m_hWnd, WM_DESTROY, 0, 0);
    EXPECT_FALSE(::SendMessage(anim, ACM_ISPLAYING, 0, 0));
    // Without an animation playing the frame is -1, whereas it was 0 or more before.
    EXPECT_EQ(-1, mx::ui::AnimateFrame(anim));
    // The real destruction sends WM_DESTROY a second time, so the dialog's handler has to tolerate
    // being run twice.
    dlg.DestroyWindow();
}

}  // namespace
