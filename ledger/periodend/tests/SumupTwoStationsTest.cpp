// Guards the month-end closing between two workstations on one gateway:
// a Finish that closes while another wizard is open (or without asking the
// wait-or-retry question), a close that misses a voucher the other
// workstation entered while it waited, and a posting run that gets in while
// the closing's checks hold the voucher table.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "BaseTestSupport.h"
#include "CertificRecordSheet.h"
#include "CertificWindows.h"
#include "DbTestSupport.h"
#include "MqCwDB.h"
#include "MqCwTermDealDlg.h"
#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"
#include "MxbaseGlobals.h"
#include "PeriodClose.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "SQLDB.h"
#include "SumupSheet.h"
#include "TermDealQuery.h"
#include "TermDealWindows.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;
using namespace mx::termdeal;

constexpr const char* kWorkerEnv = "MX_SUMUP_WORKER";
constexpr const char* kWorkerCase = "SumupWorker.DISABLED_OtherWorkstation";
constexpr int kHearMs = 120000;  // a bound on every wait for the other side

// One byte to the other workstation, and one awaited from it: the wait ends
// on the byte, on the other side's end (its pipe closed) or after kHearMs.
bool Tell(int fd, char c) { return write(fd, &c, 1) == 1; }
bool Hear(int fd, char want)
{
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    return poll(&p, 1, kHearMs) == 1 && read(fd, &c, 1) == 1 && c == want;
}

// What the other workstation does, by the word the parent gives it:
//   wizard  opens the closing wizard (holding its shared lock on the
//           periods), says 'R', waits for 'G', ends it and says 'E';
//   voucher the same, entering an unposted January voucher before it ends
//           the wizard;
//   post    waits for 'S', enters and audits a January voucher, then posts
//           it through the posting wizard; when the run's lock question
//           comes it says 'W' and waits for 'G' before retrying.
int g_in = -1, g_out = -1;
int g_questions = 0;

int AnswerLockQuestion(const char*)
{
    if (g_questions++ == 0 && (!Tell(g_out, 'W') || !Hear(g_in, 'G')))
        return 2;
    return 1;
}

TEST(SumupWorker, DISABLED_OtherWorkstation)
{
    const char* spec = std::getenv(kWorkerEnv);
    ASSERT_NE(nullptr, spec) << "run by SumupTwoStationsTest only";
    std::istringstream in(spec);
    int engine = 0, port = 0;
    std::string folder, mode;
    in >> engine >> port >> folder >> mode >> g_in >> g_out;
    mx::ui::InitApplication();
    SheetRegisterControlWindows();
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Join(static_cast<EngineKind>(engine), folder, 2003, 1, port)) << set.Year().GetErrorInfo();
    // The product's gateway settings as this workstation reads them (the
    // other may be writing its settings meanwhile).
    set.PointProductAt(port);
    std::string error;
    ASSERT_TRUE(set.LogIn(basetest::CLogIn(), error)) << error;
    ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
    if (mode == "post") {
        // A January voucher entered and audited once the parent's wizard has
        // passed page 1 (whose check refuses a month with unposted vouchers),
        // then posted through the posting wizard.
        ASSERT_TRUE(Hear(g_in, 'S'));
        const LONG tie = set.AddVoucher("2003-01-20 记 1001 借 30 / 6001 贷 30", error);
        ASSERT_NE(0, tie) << error;
        ASSERT_EQ(0, set.Year().ExecuteSQL(("UPDATE UnregMain SET lUCheck = 2, lRegId = 1 WHERE lTieId = " +
                                            std::to_string(tie))
                                               .c_str()));
        SetServerDialogs(nullptr, &AnswerLockQuestion);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);  // the run's done message
        t::SetDialogScript("CCertificRecordSheet", [&](CWnd* w) {
            mx::ui::PumpMessages();
            auto& s = *static_cast<CCertificRecordSheet*>(w);
            s.m_page1.m_vcf.SetTextRC(1, 6, "1");
            for (int page = 1; page <= 2; ++page) {
                t::Click(::GetDlgItem(w->m_hWnd, ID_WIZNEXT));
                mx::ui::PumpMessages();
            }
            t::Click(::GetDlgItem(w->m_hWnd, ID_WIZFINISH));
        });
        RunCertificWindow(CertificWindow::Record);
        t::ClearDialogScripts();
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ("记帐完成，共记帐凭证1张。", boxes.Boxes()[0].text.GetString());
        EXPECT_EQ(1, g_questions) << "the run did not wait for the closing's checks";
        SetServerDialogs(nullptr, nullptr);
    } else {
        bool held = false, told = false;
        t::SetDialogScript("CTSumupSheet", [&](CWnd* w) {
            mx::ui::PumpMessages();
            held = static_cast<CTSumupSheet*>(w)->m_periodLock.Held();
            told = Tell(g_out, 'R') && Hear(g_in, 'G');
            if (mode == "voucher") {
                EXPECT_NE(0, set.AddVoucher("2003-01-25 记 1001 借 7 / 6001 贷 7", error)) << error;
            }
            t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
        RunTermDealWindow(TermDealWindow::Sumup);
        t::ClearDialogScripts();
        EXPECT_TRUE(held);
        EXPECT_TRUE(told);
        EXPECT_TRUE(Tell(g_out, 'E'));  // the wizard and its locks are gone
    }
    set.LogOut();
}

class SumupTwoStationsTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        m_relay = std::make_unique<dbtest::CTestRelay>(
            GetParam() == EngineKind::Postgres ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "sumuptwo");
        // On PostgreSQL the operators' statements run as the client login's
        // data role, under the guard of the rows the login trusts.
        if (GetParam() == EngineKind::Postgres) {
            ASSERT_TRUE(m_relay->UseClientLogin());
        }
        ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
        m_set.WithoutOpenings();
        ASSERT_TRUE(m_set.Create(GetParam(), m_relay->DatabaseFolder())) << m_set.Year().GetErrorInfo();
        if (GetParam() == EngineKind::Postgres) {
            for (const std::string& db : {m_set.Settings().Name(), m_set.YearName()})
                ASSERT_TRUE(m_relay->GiveToOwner(db)) << db;
        }
        ASSERT_TRUE(m_set.AddOpeningBalance("1001", "1000"));
        ASSERT_TRUE(m_set.AddOpeningBalance("4001", "1000"));
        std::string error;
        ASSERT_NE(0, m_set.AddVoucher("2003-01-05 记 1001 借 500 / 6001 贷 500 posted", error)) << error;
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE zPeroid SET bConclude = 0"));
        m_set.PointProductAt(m_relay->Port());
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
        ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
    }
    void TearDown() override
    {
        SetServerDialogs(nullptr, nullptr);
        t::ClearDialogScripts();
        for (int fd : {m_toChild, m_fromChild})
            if (fd >= 0)
                close(fd);
        m_set.LogOut();
        m_relay.reset();
    }
    // Starts the other workstation with its word; the pipes stay open on
    // this side only at the ends it uses.
    pid_t Spawn(const char* mode)
    {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0)
            return -1;
        const std::string spec = std::to_string(static_cast<int>(GetParam())) + " " +
                                 std::to_string(m_relay->Port()) + " " + m_relay->DatabaseFolder() + " " + mode + " " +
                                 std::to_string(down[0]) + " " + std::to_string(up[1]);
        const pid_t pid = basetest::SpawnTestCase(kWorkerCase, kWorkerEnv, spec);
        close(down[0]);
        close(up[1]);
        m_toChild = down[1];
        m_fromChild = up[0];
        return pid;
    }
    // Runs this workstation's wizard from the navigator; the script sees it
    // with page 1 loaded.
    void RunWizard(const std::function<void(CTSumupSheet&)>& script)
    {
        t::SetDialogScript("CTSumupSheet", [&](CWnd* w) {
            mx::ui::PumpMessages();
            script(*static_cast<CTSumupSheet*>(w));
        });
        t::SetDialogScript(CMqCwTermDealDlg::IDD, [&](CWnd* d) {
            mx::ui::PumpMessages();
            d->SendMessage(WM_COMMAND, CMqCwTermDealDlg::ID_SUMUP);
            d->SendMessage(WM_COMMAND, CMqCwTermDealDlg::ID_EXIT);
        });
        CMqCwTermDealDlg nav(nullptr);
        nav.DoModal();
        t::ClearDialogScripts();
    }
    static void Press(CTSumupSheet& s, int id)
    {
        t::Click(::GetDlgItem(s.m_hWnd, id));
        mx::ui::PumpMessages();
    }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }

    std::unique_ptr<dbtest::CTestRelay> m_relay;
    basetest::CAccountSet m_set;
    int m_toChild = -1, m_fromChild = -1;
};

// The wait-or-retry question of this Finish: the first time it lets the
// other workstation end its wizard and waits for that before retrying.
int g_parentQuestions = 0;
int g_parentTo = -1, g_parentFrom = -1;
int LetTheOtherEnd(const char*)
{
    if (g_parentQuestions++ == 0 && (!Tell(g_parentTo, 'G') || !Hear(g_parentFrom, 'E')))
        return 2;
    return 1;
}

// Finish waits, through the wait-or-retry question, until the other
// workstation's wizard has ended; then, re-reading under its lock, it closes
// the month, or refuses it when the other entered an unposted voucher
// meanwhile.
TEST_P(SumupTwoStationsTest, FinishWaitsUntilTheOtherWizardEnds)
{
    const struct
    {
        const char* mode;
        const char* closed;
        const char* message;
    } cases[] = {{"wizard", "1", nullptr}, {"voucher", "0", kUnposted}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE zPeroid SET bConclude = 0"));
        const pid_t other = Spawn(c.mode);
        ASSERT_GT(other, 0);
        ASSERT_TRUE(Hear(m_fromChild, 'R')) << "the other wizard did not open";
        g_parentQuestions = 0;
        g_parentTo = m_toChild, g_parentFrom = m_fromChild;
        SetServerDialogs(nullptr, &LetTheOtherEnd);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (c.message)
            boxes.Push(IDOK);
        RunWizard([&](CTSumupSheet& s) {
            for (int i = 0; i < 4; ++i)
                Press(s, ID_WIZNEXT);
            ASSERT_EQ(3, s.GetActiveIndex());
            Press(s, ID_WIZFINISH);
            if (c.message) {
                ASSERT_EQ(1u, boxes.Boxes().size());
                EXPECT_STREQ(c.message, boxes.Boxes()[0].text.GetString());
                Press(s, IDCANCEL);
            }
        });
        SetServerDialogs(nullptr, nullptr);
        EXPECT_EQ(1, g_parentQuestions) << "Finish did not wait for the other wizard";
        EXPECT_TRUE(basetest::WaitTestCase(other)) << "the other workstation failed";
        EXPECT_EQ(c.closed, Cell("SELECT bConclude FROM zPeroid WHERE byPeroid = 1"));
        for (int fd : {m_toChild, m_fromChild})
            close(fd);
        m_toChild = m_fromChild = -1;
    }
}

// The other workstation's posting run waits while this wizard's checks hold
// the voucher table, and posts once the wizard has ended; the books then
// agree with the plain sums of the lines.
TEST_P(SumupTwoStationsTest, TheOthersPostingWaitsWhileTheChecksHoldTheVouchers)
{
    const pid_t other = Spawn("post");
    ASSERT_GT(other, 0);
    RunWizard([&](CTSumupSheet& s) {
        Press(s, ID_WIZNEXT);
        ASSERT_EQ(1, s.GetActiveIndex());
        ASSERT_TRUE(s.m_voucherLock.Held());
        ASSERT_TRUE(Tell(m_toChild, 'S'));
        EXPECT_TRUE(Hear(m_fromChild, 'W')) << "the posting run did not wait";
        EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM RegMain WHERE byPeroid = 1"));
        Press(s, IDCANCEL);
    });
    ASSERT_TRUE(Tell(m_toChild, 'G'));
    EXPECT_TRUE(basetest::WaitTestCase(other)) << "the other workstation failed";
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM RegMain WHERE byPeroid = 1"));
    for (const char* code : {"1001", "6001"})
        for (int p = 1; p <= 12; ++p)
            EXPECT_EQ(m_set.ExpectedClosing(code, p), m_set.BookedClosing(code, p)) << code << " " << p;
}

DBTEST_ENGINES(SumupTwoStationsTest);

}  // namespace
