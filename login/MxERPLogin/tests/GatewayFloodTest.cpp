// Floods through the gateway's wire by one attacker, each bounded so that a
// legitimate client still logs in, gets a session and an answer: one
// operator's tickets and hand-over tokens, sessions made before a login per
// address (and so the server connections they hold), databases made before
// a login, presence entries, one ticket's long statements, a server-side
// call on a database with a session left open, and password guessing (a
// growing delay, the operator's lockout and the administrator lifting it).
// Both engines; the bounds are made small for the tests, and every wait is
// for the gateway's log line or reply.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DbTestSupport.h"
#include "GatewayLogin.h"
#include "LoginTestSupport.h"
#include "MxERPLogin.h"
#include "SQLDB.h"

namespace floodtest {

using logintest::CSettingsDb;
using logintest::EngineKind;

const char* const kFloodYear = "Corvenda_MqZw_Vesk2003_001_1998";
const char* const kProbe = "CREATE TEMP TABLE Probe (a INTEGER)";

class GatewayFloodTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (Pg()) {
            DBTEST_NEED_POSTGRES();
        }
        CSQLDB::SetLoginTicket("");
        m_relay = std::make_unique<dbtest::CTestRelay>(Pg() ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite,
                                                       "flood");
        if (Pg()) {
            ASSERT_TRUE(m_relay->UseClientLogin());
        }
        // Small bounds, so that a flood meets them at once.
        for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
                 {"MaxTicketsPerOperator", "4"},
                 {"MaxHandOverTokensPerOperator", "3"},
                 {"MaxPreLoginSessionsPerAddress", "4"},
                 {"MaxPreLoginSessions", "6"},
                 {"MaxPresenceTagsPerTicket", "5"},
                 {"LoginDelayMilliseconds", "20"},
                 {"MaxLoginDelayMilliseconds", "80"},
                 {"MaxFailedLogins", "6"},
                 {"MaxPasswordHashes", "1"},
                 {"WorkerThreads", "6"},
                 {"MaxWorkersPerTicket", "2"},
                 {"MaxStatementSeconds", "120"},
             })
            m_relay->Set(name, value);
        ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
        ASSERT_TRUE(m_set.Create(GetParam(), m_relay->DatabaseFolder())) << m_set.Db().GetErrorInfo();
        if (Pg()) {
            ASSERT_TRUE(m_relay->GiveToOwner(m_set.Name()));
        }
    }
    void TearDown() override
    {
        CSQLDB::SetLoginTicket("");
        if (m_relay)
            m_relay->Stop(SIGKILL);
        if (Pg())
            dbtest::DropPostgresDatabase(kFloodYear);
    }
    bool Pg() const { return GetParam() == EngineKind::Postgres; }
    std::string Settings() const { return GetMqzwSetName().GetString(); }

    // An attacker's (or a desktop's) raw session from a loopback address,
    // with the settings database open.
    std::unique_ptr<dbtest::CRawSession> Raw(const std::string& ticket = "", const std::string& from = "")
    {
        auto r = std::make_unique<dbtest::CRawSession>(m_relay->Port(), from);
        r->SetTicket(ticket);
        EXPECT_TRUE(r->Create());
        EXPECT_EQ(0, r->Open(Settings().c_str()));
        return r;
    }
    // The ticket of a login on the settings database ("" when refused).
    std::string Ticket(int set, int user, const char* typed, const std::string& from = "")
    {
        auto r = Raw("", from);
        return r->Login(set, user, typed) == LOGIN_OK ? r->Ticket() : std::string();
    }
    // Whether a ticket admits a call on the settings database.
    bool Admits(const std::string& ticket)
    {
        auto r = Raw(ticket);
        return r->Exec(kProbe) == 0;
    }
    // Admin's ticket, his built-in empty password changed first.
    std::string AdminTicket()
    {
        CSQLDB s;
        s.SetUrl(m_relay->Url().c_str());
        EXPECT_EQ(0, s.Open(Settings().c_str(), "", "", ""));
        std::string out;
        if (s.Login(0, -1, "", out) == LOGIN_CHANGE_ONLY) {
            CSQLDB::SetLoginTicket(out.substr(0, out.find(';')).c_str());
            EXPECT_EQ(LOGIN_OK, s.LoginPassword(-1, "", "Admin1"));
            CSQLDB::SetLoginTicket("");
        }
        return Ticket(0, -1, "Admin1");
    }
    // Waits for a line of the gateway's log (at most a minute).
    bool Logged(const std::string& text, size_t from = 0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (m_relay->Output().find(text, from) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // Whether a database of that name exists, as the engine finds it.
    bool DatabaseExists(const std::string& name)
    {
        if (!Pg())
            return access((m_relay->DatabaseFolder() + "/" + name + ".db").c_str(), F_OK) == 0;
        localsql::CSQLDB su;
        if (su.Open("postgres", "", "", dbtest::PgServerOption().c_str()) != 0)
            return false;
        return dbtest::FirstCell(su, ("SELECT COUNT(*) FROM pg_database WHERE datname = '" + name + "'").c_str()) ==
               "1";
    }

    std::unique_ptr<dbtest::CTestRelay> m_relay;
    CSettingsDb m_set;
};

// One operator's logins and hand-overs never fill the ticket table: past his
// bound his oldest ticket (token) gives way, and everyone else logs in.
TEST_P(GatewayFloodTest, TicketsAndTokensOfOneOperatorGiveWayOldestFirst)
{
    auto attacker = Raw();
    std::vector<std::string> tickets;
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(LOGIN_OK, attacker->Login(1, logintest::kClerk, "")) << i;
        tickets.push_back(attacker->Ticket());
    }
    for (size_t i = 0; i < tickets.size(); ++i)
        EXPECT_EQ(i >= 6, Admits(tickets[i])) << "ticket " << i;
    std::vector<std::string> tokens;
    for (int i = 0; i < 8; ++i) {
        tokens.push_back(attacker->HandOver());
        ASSERT_FALSE(tokens.back().empty()) << i;
    }
    CSQLDB taker;
    taker.SetUrl(m_relay->Url().c_str());
    ASSERT_EQ(0, taker.Open(Settings().c_str(), "", "", ""));
    for (size_t i = 0; i < tokens.size(); ++i) {
        std::string out;
        EXPECT_EQ(i >= 5 ? LOGIN_OK : LOGIN_E_TOKEN, taker.LoginToken(tokens[i].c_str(), out)) << "token " << i;
    }
    // Everyone else still logs in, and the operator's newest tickets hold.
    const std::string boss = Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword);
    ASSERT_FALSE(boss.empty());
    EXPECT_TRUE(Admits(boss));
    EXPECT_TRUE(Admits(tickets.back()));
}

// Sessions made before a login are bounded per address and in all: the
// oldest of the address (in all: of the address holding most) gives way,
// a logged-in session never does, and a desktop still gets a session; on
// PostgreSQL such sessions hold no server connection (their open waits for
// the login, the pre-login calls run on the gateway's own connection).
TEST_P(GatewayFloodTest, SessionsBeforeALoginGiveWayPerAddress)
{
    auto desk = Raw();
    ASSERT_EQ(LOGIN_OK, desk->Login(1, logintest::kClerk, ""));
    const auto connections = [&] {
        localsql::CSQLDB su;
        EXPECT_EQ(0, su.Open("postgres", "", "", dbtest::PgServerOption().c_str()));
        return std::atoi(
            dbtest::FirstCell(su, ("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = '" + Settings() + "'").c_str())
                .c_str());
    };
    const int before = Pg() ? connections() : 0;
    std::vector<std::unique_ptr<dbtest::CRawSession>> flood;
    for (int i = 0; i < 12; ++i)
        flood.push_back(Raw("", "127.0.0.2"));
    EXPECT_TRUE(Logged("made before a login closed for a newer one")) << m_relay->Output();
    for (size_t i = 0; i < flood.size(); ++i)
        EXPECT_EQ(i >= 8 ? 0 : -1, flood[i]->Open(Settings().c_str())) << "session " << i;
    // A second address: together past the bound of all, the address holding
    // most gives way first.
    std::vector<std::unique_ptr<dbtest::CRawSession>> second;
    for (int i = 0; i < 3; ++i)
        second.push_back(Raw("", "127.0.0.3"));
    int alive = 0;
    for (auto* group : {&flood, &second})
        for (auto& r : *group)
            alive += r->Open(Settings().c_str()) == 0 ? 1 : 0;
    EXPECT_EQ(6, alive);
    for (auto& r : second)
        EXPECT_EQ(0, r->Open(Settings().c_str())) << "the address holding fewer keeps its sessions";
    if (Pg()) {
        // Their lists and logins run on the gateway's own connection.
        CSQLDB lists;
        lists.SetUrl(m_relay->Url().c_str());
        ASSERT_EQ(0, lists.Open(Settings().c_str(), "", "", ""));
        char** cells = nullptr;
        int cols = 0, rows = 0;
        EXPECT_EQ(LOGIN_OK, lists.LoginList(LOGINLIST_SETS, 0, cells, cols, rows));
        EXPECT_EQ(3, rows);
        lists.ReleaseBuffer(cells, cols, rows);
        EXPECT_LE(connections(), before + 1) << "the sessions made before a login hold no server connection";
    }
    // The desk's logged-in session stayed, and a new desktop gets one.
    EXPECT_EQ(0, desk->Exec(kProbe));
    auto later = Raw();
    ASSERT_EQ(LOGIN_OK, later->Login(0, logintest::kSupervisor, logintest::kSupervisorPassword));
    EXPECT_EQ(0, later->Exec(kProbe));
}

// A database is made only by a login that may make an account set: a key
// holder's and an ordinary operator's ODBC_CREATE make nothing and squat no
// set's name.
TEST_P(GatewayFloodTest, DatabasesAreMadeOnlyByALoginThatMayMakeASet)
{
    const std::string name = "Corvenda_MqZw_Vesk2003_009_1999";
    if (Pg())
        dbtest::DropPostgresDatabase(name);
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    for (const std::string& ticket : {std::string(), clerk}) {
        dbtest::CRawSession r(m_relay->Port());
        r.SetTicket(ticket);
        ASSERT_TRUE(r.Create());
        EXPECT_EQ(-2, r.Open(name.c_str(), "ODBC_CREATE=1")) << (ticket.empty() ? "no login" : "the clerk");
        EXPECT_NE(r.ErrorInfo().find("帐套主管登录后才能新建数据库"), std::string::npos) << r.ErrorInfo();
        EXPECT_FALSE(DatabaseExists(name));
    }
    dbtest::CRawSession boss(m_relay->Port());
    boss.SetTicket(Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword));
    ASSERT_TRUE(boss.Create());
    EXPECT_EQ(0, boss.Open(name.c_str(), "ODBC_CREATE=1")) << boss.ErrorInfo();
    EXPECT_TRUE(DatabaseExists(name));
    boss.Close();
    if (Pg())
        dbtest::DropPostgresDatabase(name);
}

// Presence is recorded only under a login, and one ticket's tags are
// bounded, so that 系统状态's list serves everyone.
TEST_P(GatewayFloodTest, PresenceIsRecordedUnderALoginAndBoundedPerTicket)
{
    auto forger = Raw();
    EXPECT_NE(1, forger->SetPresence("FORGED 0x1"));
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    int recorded = 0;
    std::vector<std::unique_ptr<dbtest::CRawSession>> flood;
    for (int s = 0; s < 4; ++s) {
        flood.push_back(Raw(clerk));
        for (int t = 0; t < 3; ++t) {
            const std::string tag = "FLOOD" + std::to_string(s) + std::string(240, 'x') + std::to_string(t);
            recorded += flood.back()->SetPresence(tag.c_str()) == 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(5, recorded);
    auto desk = Raw(Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword));
    EXPECT_EQ(1, desk->SetPresence("DESK 0x2"));
    CSQLDB view;
    view.SetUrl(m_relay->Url().c_str());
    ASSERT_EQ(0, view.Open(Settings().c_str(), "", "", ""));
    CSQLDB::SetLoginTicket(desk->Ticket().c_str());
    std::vector<std::string> tags;
    ASSERT_GE(view.GetPresentSessions(tags), 1);
    EXPECT_NE(std::find(tags.begin(), tags.end(), "DESK 0x2"), tags.end());
    EXPECT_EQ(std::find(tags.begin(), tags.end(), "FORGED 0x1"), tags.end());
}

// Password guessing: after a few failures each check waits a growing delay,
// the operator is locked out after MaxFailedLogins (his right password too),
// the address slows down for every operator it guesses, a real login of
// another address meanwhile succeeds, and the administrator's reset of the
// password lifts the lockout.
TEST_P(GatewayFloodTest, GuessesSlowDownAndLockTheOperatorOut)
{
    const std::string from = "127.0.0.2";
    auto guesser = Raw("", from);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(LOGIN_E_PASSWORD, guesser->Login(1, logintest::kClerk, "guess")) << i;
    EXPECT_TRUE(Logged("login delayed after failed logins (settings operator 2")) << m_relay->Output();
    EXPECT_TRUE(Logged("login locked out after 6 failed logins (settings operator 2)")) << m_relay->Output();
    EXPECT_EQ(LOGIN_E_LOCKED, guesser->Login(1, logintest::kClerk, "")) << "the right password too";
    EXPECT_TRUE(guesser->Ticket().empty());
    // The address slows down for another operator at once.
    const size_t mark = m_relay->Output().size();
    std::atomic<bool> stop{false};
    std::thread more([&] {
        auto g = Raw("", from);
        while (!stop && g->Login(1, logintest::kClearText, "guess") != LOGIN_E_LOCKED) {
        }
    });
    EXPECT_TRUE(Logged("login delayed after failed logins (settings operator 3", mark)) << m_relay->Output();
    // A real login from another address is served meanwhile.
    EXPECT_FALSE(Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword).empty());
    stop = true;
    more.join();
    // The administrator resets the clerk's password: the lockout is over.
    const std::string admin = AdminTicket();
    ASSERT_FALSE(admin.empty());
    CSQLDB s;
    s.SetUrl(m_relay->Url().c_str());
    ASSERT_EQ(0, s.Open(Settings().c_str(), "", "", ""));
    CSQLDB::SetLoginTicket(admin.c_str());
    ASSERT_EQ(LOGIN_OK, s.LoginSetPassword(logintest::kClerk, "fresh"));
    CSQLDB::SetLoginTicket("");
    EXPECT_TRUE(Logged("login lockout lifted (settings operator 2)"));
    EXPECT_EQ(LOGIN_OK, Raw()->Login(1, logintest::kClerk, "fresh"));
}

// One ticket's long statements hold no more than its share of the workers:
// the others queue holding none, and another operator is answered.
TEST_P(GatewayFloodTest, OneTicketsLongStatementsLeaveWorkersToTheOthers)
{
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    ASSERT_FALSE(clerk.empty());
    const char* const kLong = GetParam() == EngineKind::Postgres
                                  ? "SELECT pg_sleep(100)"
                                  : "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                    "SELECT COUNT(*) FROM c";
    std::vector<std::unique_ptr<dbtest::CRawSession>> sessions;
    for (int i = 0; i < 6; ++i)
        sessions.push_back(Raw(clerk));
    std::vector<std::thread> statements;
    for (auto& r : sessions)
        statements.emplace_back([&r, kLong] { r->Exec(kLong); });
    EXPECT_TRUE(Logged("MaxWorkersPerTicket or MaxWorkersPerAddress")) << m_relay->Output();
    auto other = Raw(Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword));
    EXPECT_EQ(0, other->Exec(kProbe)) << "another operator is answered";
    m_relay->Stop(SIGKILL);  // ends the long statements' connections
    for (std::thread& t : statements)
        t.join();
}

// Erasing a year that still has a session open holds that year alone: the
// other sessions are served meanwhile, and the erase gives up while the
// session stays (PostgreSQL waits for it; SQLite's file goes at once).
TEST_P(GatewayFloodTest, AServerSideCallHoldsItsDatabaseAlone)
{
    {
        localsql::CSQLDB y;
        const std::string options = Pg() ? std::string("SERVER=") + dbtest::PgConnInfo() + ";ODBC_CREATE=1"
                                         : "ODBC_PATH=" + m_relay->DatabaseFolder() + ";ODBC_EXT=.db;ODBC_CREATE=1";
        if (Pg())
            dbtest::DropPostgresDatabase(kFloodYear);
        ASSERT_EQ(0, y.Open(kFloodYear, "", "", options.c_str())) << y.GetErrorInfo();
        ASSERT_EQ(0, y.ExecuteSQL("CREATE TABLE Users (lId INTEGER, lUserId INTEGER, sUserName VARCHAR(9), bMaster "
                                  "SMALLINT, sPassWord VARCHAR(128))"));
    }
    if (Pg()) {
        ASSERT_TRUE(m_relay->GiveToOwner(kFloodYear));
    }
    const std::string boss = Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword);
    ASSERT_FALSE(boss.empty());
    dbtest::CRawSession left(m_relay->Port());
    left.SetTicket(boss);
    ASSERT_TRUE(left.Create());
    ASSERT_EQ(0, left.Open(kFloodYear));
    ASSERT_EQ(0, left.Exec("CREATE TEMP TABLE Mine (a INTEGER)"));
    std::atomic<bool> erased{false};
    std::string answer;
    std::thread erase([&] {
        auto r = Raw(boss);
        answer = r->CallDll("MxDataOperate", (std::string("2;") + kFloodYear).c_str());
        erased = true;
    });
    ASSERT_TRUE(Logged(std::string("holds database ") + kFloodYear)) << m_relay->Output();
    auto other = Raw(Ticket(1, logintest::kClerk, ""));
    EXPECT_EQ(0, other->Exec(kProbe)) << "another database's session is served";
    if (Pg()) {
        dbtest::CRawSession late(m_relay->Port());
        late.SetTicket(boss);
        ASSERT_TRUE(late.Create());
        EXPECT_EQ(-1, late.Open(kFloodYear)) << "an open of the year waits for the erase";
        EXPECT_EQ(1, late.Handle()) << "answered with the engine-locked marker";
        EXPECT_FALSE(erased.load()) << "the erase still waits for the year's session";
    }
    erase.join();
    EXPECT_EQ(Pg() ? "-1" : "0", answer);
    if (Pg()) {
        EXPECT_EQ(0, left.Exec("INSERT INTO Mine VALUES (1)")) << "the year's own session is served again";
        // Once it is closed the year goes, though a session before a login
        // opened it and listed its operators (on the gateway's connection).
        ASSERT_EQ(0, left.Close());
        dbtest::CRawSession looker(m_relay->Port());
        ASSERT_TRUE(looker.Create());
        ASSERT_EQ(0, looker.Open(kFloodYear));
        CSQLDB lists;
        lists.SetUrl(m_relay->Url().c_str());
        ASSERT_EQ(0, lists.Open(kFloodYear, "", "", ""));
        char** cells = nullptr;
        int cols = 0, rows = 0;
        EXPECT_EQ(LOGIN_OK, lists.LoginList(LOGINLIST_YEAR, 0, cells, cols, rows));
        lists.ReleaseBuffer(cells, cols, rows);
        EXPECT_EQ("0", Raw(boss)->CallDll("MxDataOperate", (std::string("2;") + kFloodYear).c_str()));
        EXPECT_FALSE(DatabaseExists(kFloodYear));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, GatewayFloodTest, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres),
                         [](const auto& info) {
                             return std::string(info.param == EngineKind::Sqlite ? "Sqlite" : "Postgres");
                         });

}  // namespace floodtest
