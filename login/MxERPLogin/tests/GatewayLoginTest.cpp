// Guards the gateway's sign-in against data served before an operator's
// password was checked: the rules of a confined gateway row by row over a
// RelayServer child on both engines, the refused logins (wrong password,
// deregistered, no right in the set), tokens spent or from another data
// folder, a forged ticket, the built-in empty Admin password that opens only
// its own change, the password change rules, ATTACH, and the first start.
// On PostgreSQL the gateway serves its clients under a client login of
// their own (the three roles made per test), so every case runs over the
// layout that keeps the password column out of that login's reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <iterator>
#include <vector>

#include "DbTestSupport.h"
#include "GatewayLogin.h"
#include "LoginTestSupport.h"
#include "MxERPLogin.h"
#include "MxFile.h"
#include "SQLDB.h"

using logintest::CSettingsDb;
using logintest::EngineKind;

namespace {

const char* const kYear1 = "Corvenda_MqZw_Vesk2003_001_1999";
const char* const kYear2 = "Corvenda_MqZw_Vesk2003_002_1999";

// The ticket part of a "<ticket>;<lUserId>" text.
std::string TicketOf(const std::string& out) { return out.substr(0, out.find(';')); }

// A refusal says whose rule refused.
bool Refused(const std::string& why)
{
    for (const char* said : {"not authorized", "网关拒绝执行", "must be owner", "permission denied", "refused"})
        if (why.find(said) != std::string::npos)
            return true;
    return false;
}

class GatewayLoginTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres) {
            DBTEST_NEED_POSTGRES();
        }
        CSQLDB::SetLoginTicket("");
        m_relay = std::make_unique<dbtest::CTestRelay>(
            GetParam() == EngineKind::Sqlite ? dbtest::RelayEngine::Sqlite : dbtest::RelayEngine::Postgres, "signin");
        if (GetParam() == EngineKind::Postgres) {
            ASSERT_TRUE(m_relay->UseClientLogin());
        }
        ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
        ASSERT_TRUE(m_set.Create(GetParam(), m_relay->DatabaseFolder())) << m_set.Db().GetErrorInfo();
        for (const char* year : {kYear1, kYear2})
            MakeYear(year);
        if (GetParam() == EngineKind::Postgres) {
            for (const std::string& db : {m_set.Name(), std::string(kYear1), std::string(kYear2)})
                ASSERT_TRUE(m_relay->GiveToOwner(db)) << db;
        }
    }
    // Where a test's own maintenance writes an operator's hash: the table
    // itself (on PostgreSQL behind the clients' view once the gateway opened it).
    std::string HashTable() const
    {
        return GetParam() == EngineKind::Postgres ? "mx_secret.Users" : "Users";
    }
    void TearDown() override
    {
        CSQLDB::SetLoginTicket("");
        if (GetParam() == EngineKind::Postgres)
            for (const char* year : {kYear1, kYear2})
                dbtest::DropPostgresDatabase(year);
    }

    // A year database with its own Users: 1 the supervisor, 2 a clerk with
    // the empty password; and its account-set row.
    void MakeYear(const char* name)
    {
        localsql::CSQLDB y;
        const std::string options = GetParam() == EngineKind::Sqlite
                                        ? "ODBC_PATH=" + m_relay->DatabaseFolder() + ";ODBC_EXT=.db;ODBC_CREATE=1"
                                        : std::string("SERVER=") + dbtest::PgConnInfo() + ";ODBC_CREATE=1";
        if (GetParam() == EngineKind::Postgres)
            dbtest::DropPostgresDatabase(name);
        ASSERT_EQ(0, y.Open(name, "", "", options.c_str())) << y.GetErrorInfo();
        // The fixtures' least-cost hashes: the gateway checks them as the
        // product's own (the cost is read from the string), and the cases
        // that make a hash with the product's cost do so themselves.
        const std::string boss = logintest::FixtureHash(logintest::kSupervisorPassword);
        const std::string empty = logintest::FixtureHash("");
        const std::string sql = "CREATE TABLE Users (lId INTEGER, lUserId INTEGER, sUserName VARCHAR(9), bMaster "
                                "SMALLINT, sPassWord VARCHAR(128));"
                                "INSERT INTO Users VALUES (1, 1, 'boss', 1, '" +
                                boss + "');INSERT INTO Users VALUES (2, 2, 'clerk', 0, '" + empty +
                                "');CREATE TABLE zAccountM (lId INTEGER, sAccId VARCHAR(9), sAccName VARCHAR(61), "
                                "sUnitName VARCHAR(61), sGrade VARCHAR(11));INSERT INTO zAccountM (lId, sAccId, sAccName) "
                                "VALUES (1, '001', 'a')";
        ASSERT_EQ(0, y.ExecuteSQL(sql.c_str())) << y.GetErrorInfo();
    }

    // A client of the gateway on a session of its own with name open.
    std::unique_ptr<CSQLDB> Open(const char* name, int expect = 0)
    {
        auto c = std::make_unique<CSQLDB>();
        c->SetUrl(m_relay->Url().c_str());
        EXPECT_EQ(expect, c->Open(name, "", "", "")) << name << ": " << c->GetErrorInfo();
        return c;
    }
    static bool Reads(CSQLDB& c, const char* sql = "SELECT COUNT(*) FROM Users")
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const int r = c.GetData(sql, cells, cols, rows);
        c.ReleaseBuffer(cells, cols, rows);
        return r == 0;
    }
    // Logs in and makes the ticket the process's; the login's result.
    static int LogIn(CSQLDB& c, int set, int user, const char* typed)
    {
        std::string out;
        const int r = c.Login(set, user, typed, out);
        if (r == LOGIN_OK || r == LOGIN_CHANGE_ONLY)
            CSQLDB::SetLoginTicket(TicketOf(out).c_str());
        return r;
    }
    static std::vector<std::string> List(CSQLDB& c, int what, int set)
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        std::vector<std::string> out;
        if (c.LoginList(what, set, cells, cols, rows) == LOGIN_OK)
            for (int i = 0; i < cols * rows; ++i)
                out.emplace_back(cells[i] ? cells[i] : "");
        c.ReleaseBuffer(cells, cols, rows);
        return out;
    }

    // The ticket of a login on the settings database ("" when refused);
    // the process keeps the ticket it had.
    std::string Ticket(int set, int user, const char* typed)
    {
        auto s = Open(GetMqzwSetName().GetString());
        std::string out;
        const int r = s->Login(set, user, typed, out);
        return r == LOGIN_OK ? TicketOf(out) : std::string();
    }
    // Admin's ticket, his built-in empty password changed first.
    std::string AdminTicket()
    {
        auto s = Open(GetMqzwSetName().GetString());
        std::string out;
        if (s->Login(0, -1, "", out) == LOGIN_CHANGE_ONLY) {
            CSQLDB::SetLoginTicket(TicketOf(out).c_str());
            EXPECT_EQ(LOGIN_OK, s->LoginPassword(-1, "", "Admin1"));
            CSQLDB::SetLoginTicket("");
        }
        return Ticket(0, -1, "Admin1");
    }
    // The first cell of a query as the server's superuser ("?" when it fails).
    static std::string SuperuserCell(const std::string& db, const char* sql)
    {
        localsql::CSQLDB su;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        std::string out = "?";
        if (su.Open(db.c_str(), "", "", dbtest::PgServerOption().c_str()) == 0 && su.GetData(sql, cells, cols, rows) == 0)
            out = rows > 0 && cells[0] ? cells[0] : "";
        su.ReleaseBuffer(cells, cols, rows);
        return out;
    }
    // A raw session of the attacker's on the gateway.
    std::unique_ptr<dbtest::CRawSession> Raw(const std::string& ticket = "")
    {
        auto r = std::make_unique<dbtest::CRawSession>(m_relay->Port());
        r->SetTicket(ticket);
        EXPECT_TRUE(r->Create());
        return r;
    }

    std::unique_ptr<dbtest::CTestRelay> m_relay;
    CSettingsDb m_set;
};

// The cases of the client login's PostgreSQL layout and roles.
class GatewayLoginPgTest : public GatewayLoginTest
{
};

TEST_P(GatewayLoginTest, RulesTableRowByRow)
{
    const std::string settings = GetMqzwSetName().GetString();
    // Before a login: the settings database opens, its lists, error texts
    // and the catalogue's completion run; nothing else does.
    auto s = Open(settings.c_str());
    const std::vector<std::string> sets = List(*s, LOGINLIST_SETS, 0);
    ASSERT_EQ(9u, sets.size());
    EXPECT_EQ("001", sets[1]);
    const std::vector<std::string> managers = List(*s, LOGINLIST_MANAGERS, 0);
    ASSERT_EQ(6u, managers.size());
    EXPECT_EQ("-1", managers[0]);
    EXPECT_EQ("Admin", managers[1]);
    EXPECT_EQ("1", managers[3]);
    const std::vector<std::string> clerks = List(*s, LOGINLIST_OPERATORS, 2);
    ASSERT_EQ(3u, clerks.size());
    EXPECT_EQ("2", clerks[0]);
    EXPECT_STREQ("0", s->CallDllFunc("MxOperate", "MxDataOperate", ("6;" + settings).c_str()));
    EXPECT_FALSE(Reads(*s));
    EXPECT_NE(std::string(s->GetErrorInfo()).find("网关拒绝执行"), std::string::npos) << s->GetErrorInfo();
    EXPECT_NE(0, s->ExecuteSQL("DELETE FROM AccountUserAuth"));
    // A year opens locked; MxOperate naming it is refused.
    auto y1 = Open(kYear1);
    EXPECT_FALSE(Reads(*y1));
    EXPECT_NE(0, y1->RefreshStatistics("RegMain RegSub"));
    const std::string find1 = std::string("0;") + kYear1;
    EXPECT_STREQ("", s->CallDllFunc("MxOperate", "MxDataFind", find1.c_str()));

    // The clerk logs in to set 1: the settings database and set 1's year
    // are served, set 2's year stays locked, MxOperate names set 1 only.
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 1, logintest::kClerk, ""));
    EXPECT_TRUE(Reads(*s));
    EXPECT_TRUE(Reads(*y1));
    // The planner's statistics are the session's to refresh (on PostgreSQL
    // gathered for a table grown past the rule, autovacuum kept out); a name
    // that would carry a statement is refused and runs nothing.
    const bool pg = GetParam() == EngineKind::Postgres;
    if (pg) {
        // A table the clients' data role owns, as the set's own tables are
        // once laid out (the year here keeps only Users).
        localsql::CSQLDB su;
        ASSERT_EQ(0, su.Open(kYear1, "", "", dbtest::PgServerOption().c_str())) << su.GetErrorInfo();
        for (const std::string& sql :
             {std::string("CREATE TABLE Ledger (lId integer) WITH (autovacuum_enabled = false)"),
              std::string("INSERT INTO Ledger SELECT g FROM generate_series(1, 3000) g"),
              "ALTER TABLE Ledger OWNER TO \"" + m_relay->DataRole() + "\""})
            ASSERT_EQ(0, su.ExecuteSQL(sql.c_str())) << sql << ": " << su.GetErrorInfo();
        EXPECT_EQ("", dbtest::FirstCell(su, "SELECT pg_stat_force_next_flush()"));
    }
    const auto gathered = [&] {
        return SuperuserCell(kYear1, "SELECT analyze_count FROM pg_stat_all_tables WHERE relname = 'ledger'");
    };
    if (pg) {
        EXPECT_EQ("0", gathered());
    }
    EXPECT_EQ(0, y1->RefreshStatistics("RegMain RegSub Ledger")) << y1->GetErrorInfo();
    if (pg) {
        EXPECT_EQ("1", gathered()) << "gathered through the clerk's session";
    }
    EXPECT_NE(0, y1->RefreshStatistics("Users; DROP TABLE Users"));
    EXPECT_TRUE(Reads(*y1));
    auto y2 = Open(kYear2);
    EXPECT_FALSE(Reads(*y2));
    EXPECT_EQ(find1, s->CallDllFunc("MxOperate", "MxDataFind", find1.c_str()));
    EXPECT_STREQ("", s->CallDllFunc("MxOperate", "MxDataFind", (std::string("0;") + kYear2).c_str()));
    // A new set is Admin's or a supervisor's, from a year of his own (this
    // one is missing, so the copy fails once admitted).
    const std::string create = "1;Corvenda_MqZw_Vesk2003_009_1999;Corvenda_MqZw_Vesk2003_001_1990";
    EXPECT_STREQ("", s->CallDllFunc("MxOperate", "MxDataOperate", create.c_str()));
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, logintest::kSupervisor, logintest::kSupervisorPassword));
    EXPECT_STREQ("-1", s->CallDllFunc("MxOperate", "MxDataOperate", create.c_str()));
    EXPECT_TRUE(Reads(*y1));
    EXPECT_FALSE(Reads(*y2));

    // A forged ticket and a logged-out one admit nothing.
    CSQLDB::SetLoginTicket(std::string(64, 'a').c_str());
    EXPECT_FALSE(Reads(*s));
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 1, logintest::kClerk, ""));
    EXPECT_EQ(LOGIN_OK, s->Logout());
    EXPECT_FALSE(Reads(*s));
    EXPECT_FALSE(Reads(*y1));
    EXPECT_NE(m_relay->Output().find("not logged in"), std::string::npos);
}

// Who works where is told only under a login, a tag that would split the
// list or outgrow it is refused, a client's presence outlives a restart of
// the gateway and ends with its session.
TEST_P(GatewayLoginTest, PresenceIsToldOnlyUnderALoginAndEndsWithItsSession)
{
    const std::string settings = GetMqzwSetName().GetString();
    auto desk = Open(settings.c_str());
    auto admin = Open(settings.c_str());
    std::vector<std::string> tags;
    // Before a login a client registers nothing (the tags were forged).
    EXPECT_EQ(0, desk->SetPresence("DESK'1 0x1"));
    EXPECT_EQ(-1, admin->GetPresentSessions(tags));
    ASSERT_EQ(LOGIN_OK, LogIn(*desk, 1, logintest::kClerk, ""));
    EXPECT_EQ(1, desk->SetPresence("DESK'1 0x1"));
    EXPECT_EQ(0, desk->SetPresence("DESK\n0x2"));
    EXPECT_EQ(0, desk->SetPresence(std::string(300, 'A').c_str()));
    ASSERT_EQ(LOGIN_OK, LogIn(*admin, 1, logintest::kClerk, ""));
    ASSERT_EQ(1, admin->GetPresentSessions(tags));
    EXPECT_EQ("DESK'1 0x1", tags[0]);
    // A gateway started again knows the client as soon as its session is
    // open again (the reopen sends the presence along), under a login of
    // that gateway.
    ASSERT_TRUE(m_relay->Start(m_relay->Port()));
    ASSERT_EQ(LOGIN_OK, LogIn(*admin, 1, logintest::kClerk, ""));
    desk->GetDebugMode();
    ASSERT_EQ(1, admin->GetPresentSessions(tags));
    EXPECT_EQ("DESK'1 0x1", tags[0]);
    desk.reset();
    EXPECT_EQ(0, admin->GetPresentSessions(tags));
}

TEST_P(GatewayLoginTest, RefusedLoginsIssueNoTicket)
{
    auto s = Open(GetMqzwSetName().GetString());
    ASSERT_EQ(0, m_set.Exec("UPDATE Users SET bUse = 0 WHERE lUserId = 4")) << m_set.Db().GetErrorInfo();
    struct Case
    {
        int set, user;
        const char* typed;
        int result;
    } cases[] = {
        {1, logintest::kClerk, "x", LOGIN_E_PASSWORD},
        {1, logintest::kSupervisor, "abc\\", LOGIN_E_PASSWORD},  // letter case counts
        {1, logintest::kClearText, "clear", LOGIN_E_PASSWORD},   // a stored clear text is no hash
        {1, 77, "", LOGIN_E_NOUSER},
        {1, logintest::kNullPassword, "", LOGIN_E_PASSWORD},
        {3, logintest::kClerk, "", LOGIN_E_NORIGHT},
        {0, logintest::kClerk, "", LOGIN_E_NORIGHT},  // set 0: Admin or a supervisor
        {2, logintest::kSupervisor, logintest::kSupervisorPassword, LOGIN_E_NORIGHT},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(c.result, s->Login(c.set, c.user, c.typed, out)) << c.user << " in " << c.set;
        EXPECT_TRUE(out.empty());
    }
    // Deregistered, with a known password and a row in the set.
    const std::string hash = gatewaylogin::HashPassword("w");
    ASSERT_EQ(0, m_set.Exec("UPDATE " + HashTable() + " SET sPassWord = '" + hash + "' WHERE lUserId = 4"))
        << m_set.Db().GetErrorInfo();
    std::string out;
    EXPECT_EQ(LOGIN_E_UNUSED, s->Login(1, logintest::kNullPassword, "w", out));
    ASSERT_EQ(0, m_set.Exec("UPDATE Users SET bUse = 1 WHERE lUserId = 4"));
    EXPECT_EQ(LOGIN_OK, s->Login(1, logintest::kNullPassword, "w", out));
    EXPECT_EQ(64u + 2u, out.size());
    EXPECT_NE(m_relay->Output().find("login refused"), std::string::npos);
}

TEST_P(GatewayLoginTest, TokensAreSpentOnceAndStayInTheirDataFolder)
{
    auto s = Open(GetMqzwSetName().GetString());
    std::string token;
    EXPECT_EQ(LOGIN_E_NOTICKET, s->LoginHandOver(token));
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 1, logintest::kClerk, ""));
    ASSERT_EQ(LOGIN_OK, s->LoginHandOver(token));
    EXPECT_EQ("2", token.substr(token.find(';') + 1));
    // Another gateway's data folder knows no token of this one.
    dbtest::CTestRelay other(dbtest::RelayEngine::Sqlite, "other");
    ASSERT_TRUE(other.Start()) << other.Output();
    CSQLDB far;
    far.SetUrl(other.Url().c_str());
    ASSERT_EQ(0, far.Open("elsewhere", "", "", "ODBC_CREATE=1")) << far.GetErrorInfo();
    std::string ticket;
    EXPECT_EQ(LOGIN_E_TOKEN, far.LoginToken(TicketOf(token).c_str(), ticket));
    // The program taking over starts without a ticket of its own.
    CSQLDB::SetLoginTicket("");
    auto taker = Open(kYear1);
    EXPECT_FALSE(Reads(*taker));
    ASSERT_EQ(LOGIN_OK, taker->LoginToken(TicketOf(token).c_str(), ticket));
    EXPECT_EQ(LOGIN_E_TOKEN, taker->LoginToken(TicketOf(token).c_str(), ticket = ""));
    EXPECT_TRUE(ticket.empty());
    // A token is no ticket.
    CSQLDB::SetLoginTicket(TicketOf(token).c_str());
    EXPECT_FALSE(Reads(*taker));
}

TEST_P(GatewayLoginTest, EmptyAdminPasswordOpensOnlyItsChange)
{
    auto s = Open(GetMqzwSetName().GetString());
    ASSERT_EQ(LOGIN_CHANGE_ONLY, LogIn(*s, 0, -1, ""));
    EXPECT_FALSE(Reads(*s));
    std::string token;
    EXPECT_EQ(LOGIN_E_NOTICKET, s->LoginHandOver(token));
    EXPECT_EQ(LOGIN_E_PASSWORD, s->LoginPassword(logintest::kClerk, "x", "y"));  // only his own
    ASSERT_EQ(LOGIN_OK, s->LoginPassword(-1, "", "Neu1"));
    EXPECT_TRUE(Reads(*s));
    std::string out;
    EXPECT_EQ(LOGIN_E_PASSWORD, s->Login(0, -1, "", out));
    EXPECT_EQ(LOGIN_OK, s->Login(0, -1, "Neu1", out));
}

TEST_P(GatewayLoginTest, PasswordChangesByOldPasswordOrTheSupervisorsRight)
{
    auto s = Open(GetMqzwSetName().GetString());
    // Without a ticket the old password decides.
    EXPECT_EQ(LOGIN_E_PASSWORD, s->LoginPassword(logintest::kClerk, "x", "n"));
    ASSERT_EQ(LOGIN_OK, s->LoginPassword(logintest::kClerk, "", "c1"));
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 1, logintest::kClerk, "c1"));
    EXPECT_EQ(LOGIN_E_REFUSED, s->LoginPassword(logintest::kSupervisor, "", "n"));
    // The supervisor of set 1 manages an operator of set 1 alone, not the
    // clerk who also works in set 2.
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, logintest::kSupervisor, logintest::kSupervisorPassword));
    EXPECT_EQ(LOGIN_OK, s->LoginPassword(logintest::kClearText, "", "t3"));
    EXPECT_EQ(LOGIN_E_REFUSED, s->LoginPassword(logintest::kClerk, "", "n"));
    std::string out;
    EXPECT_EQ(LOGIN_OK, s->Login(1, logintest::kClearText, "t3", out));
    EXPECT_EQ(LOGIN_OK, s->Login(1, logintest::kClerk, "c1", out));
    // Admin changes anyone's.
    ASSERT_EQ(LOGIN_OK, s->LoginPassword(-1, "", "a"));
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, -1, "a"));
    EXPECT_EQ(LOGIN_OK, s->LoginPassword(logintest::kClerk, "", "c2"));
    EXPECT_EQ(LOGIN_OK, s->Login(1, logintest::kClerk, "c2", out));
}

// A new operator's password, or a reset, set without the old one: only on
// the right of Admin or of a supervisor over the operator, never the own.
TEST_P(GatewayLoginTest, PasswordsAreSetWithoutTheOldOneOnlyByTheRight)
{
    auto s = Open(GetMqzwSetName().GetString());
    EXPECT_EQ(LOGIN_E_REFUSED, s->LoginSetPassword(logintest::kClearText, "x"));  // no ticket
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 1, logintest::kClerk, ""));
    EXPECT_EQ(LOGIN_E_REFUSED, s->LoginSetPassword(logintest::kClearText, "x"));
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, logintest::kSupervisor, logintest::kSupervisorPassword));
    EXPECT_EQ(LOGIN_E_REFUSED, s->LoginSetPassword(logintest::kSupervisor, "x"));  // his own: with the old one
    EXPECT_EQ(LOGIN_E_REFUSED, s->LoginSetPassword(logintest::kClerk, "x"));       // also works in set 2
    EXPECT_EQ(LOGIN_E_NOUSER, s->LoginSetPassword(99, "x"));
    ASSERT_EQ(LOGIN_OK, s->LoginSetPassword(logintest::kClearText, "t3"));
    std::string out;
    EXPECT_EQ(LOGIN_OK, s->Login(1, logintest::kClearText, "t3", out));
    EXPECT_EQ(LOGIN_OK, s->Login(0, logintest::kSupervisor, logintest::kSupervisorPassword, out));
    // On a year database: the supervisor of its set.
    auto y1 = Open(kYear1), y2 = Open(kYear2);
    ASSERT_EQ(LOGIN_OK, y1->LoginSetPassword(2, "y"));
    EXPECT_EQ(LOGIN_OK, y1->Login(0, 2, "y", out));
    EXPECT_EQ(LOGIN_E_REFUSED, y2->LoginSetPassword(2, "y"));
    EXPECT_EQ(LOGIN_OK, y2->Login(0, 2, "", out));
    EXPECT_NE(m_relay->Output().find("password set refused"), std::string::npos);
}

// A logged-in client's SQL never reaches the password column of the
// settings or a year database: reads are blind (NULL, SELECT * too), writes
// refused; the login calls still read and write it.
TEST_P(GatewayLoginTest, ClientSqlNeverReachesThePasswordColumn)
{
    auto s = Open(GetMqzwSetName().GetString());
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, logintest::kSupervisor, logintest::kSupervisorPassword));
    auto y1 = Open(kYear1);
    const std::string empty = "'" + gatewaylogin::HashPassword("") + "'";
    // The column's place in SELECT * of each database.
    for (const auto& [c, column] : {std::pair<CSQLDB*, int>{s.get(), 3}, {y1.get(), 4}}) {
        SCOPED_TRACE(c == s.get() ? "settings" : "year");
        for (const std::string sql : {"SELECT * FROM Users", "SELECT lUserId, lUserId, lUserId, sPassWord, sPassWord FROM "
                                                             "Users WHERE sPassWord IS NULL OR sPassWord IS NOT NULL"}) {
            SCOPED_TRACE(sql);
            char** cells = nullptr;
            int cols = 0, rows = 0;
            ASSERT_EQ(0, c->GetData(sql.c_str(), cells, cols, rows)) << c->GetErrorInfo();
            ASSERT_GT(cols, column);
            EXPECT_GE(rows, 2);
            for (int r = 0; r < rows; ++r)
                EXPECT_EQ(nullptr, cells[r * cols + column]) << "row " << r;
            c->ReleaseBuffer(cells, cols, rows);
        }
        char** cells = nullptr;
        int cols = 0, rows = 0;
        ASSERT_EQ(0, c->GetData("SELECT COUNT(*) FROM Users WHERE sPassWord IS NOT NULL", cells, cols, rows));
        ASSERT_EQ(1, rows);
        EXPECT_STREQ("0", cells[0]);
        c->ReleaseBuffer(cells, cols, rows);
        EXPECT_NE(0, c->ExecuteSQL(("UPDATE Users SET sPassWord = " + empty + " WHERE lUserId = 1").c_str()));
        EXPECT_NE(0, c->ExecuteSQL("DROP TABLE Users"));
    }
    EXPECT_NE(0, s->ExecuteSQL(("INSERT INTO Users (lUserId, sUserId, sUserName, sPassWord, bUse) VALUES (7, '07', "
                                "'x', " +
                                empty + ", 1)")
                                   .c_str()));
    EXPECT_NE(0, y1->ExecuteSQL(("INSERT INTO Users VALUES (7, 7, 'x', 0, " + empty + ")").c_str()));
    // The login calls still reach it.
    std::string out;
    EXPECT_EQ(LOGIN_E_PASSWORD, s->Login(0, logintest::kSupervisor, "", out));
    ASSERT_EQ(LOGIN_OK, s->LoginPassword(logintest::kSupervisor, logintest::kSupervisorPassword, "n2"));
    EXPECT_EQ(LOGIN_OK, s->Login(0, logintest::kSupervisor, "n2", out));
    ASSERT_EQ(LOGIN_OK, y1->LoginSetPassword(2, "y"));
    EXPECT_EQ((std::vector<std::string>{"1", "boss", "1", "0", "1", "2", "clerk", "0", "0", "2"}),
              List(*y1, LOGINLIST_YEAR, 0));
}

// A new operator's password is set inside the transaction that writes his
// row, so that both are stored or neither; the client's own DDL (payroll
// adds wage item columns, temporary tables) keeps working.
TEST_P(GatewayLoginTest, ANewOperatorsPasswordGoesWithItsRow)
{
    auto s = Open(GetMqzwSetName().GetString());
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, logintest::kSupervisor, logintest::kSupervisorPassword));
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        s->BeginTrans("op");
        int id = 0;
        ASSERT_EQ(RIGHTS_OK, s->RightsWrite(RIGHTS_OPERATOR_ADD, {"9", "09", "n", "1", "0", ""}, id));
        EXPECT_EQ(9, id);
        ASSERT_EQ(RIGHTS_OK, s->RightsWrite(RIGHTS_GRANT, {"1", "9", std::to_string(logintest::kRightLauncher), "0"}, id));
        ASSERT_EQ(LOGIN_OK, s->LoginSetPassword(9, "n9"));
        if (commit)
            ASSERT_EQ(0, s->CommitTrans("op")) << s->GetErrorInfo();
        else
            s->Rollback();
        std::string out;
        EXPECT_EQ(commit ? LOGIN_OK : LOGIN_E_NOUSER, s->Login(1, 9, "n9", out));
    }
    for (const char* ddl : {"ALTER TABLE zAccountM ADD sExtra VARCHAR(10)", "CREATE TEMP TABLE t9 (a INTEGER)",
                            "CREATE TABLE GzExtra (a INTEGER)", "DROP TABLE GzExtra"})
        EXPECT_EQ(0, s->ExecuteSQL(ddl)) << ddl << ": " << s->GetErrorInfo();
}

// PostgreSQL: the hashes are out of a logged-in client's reach by the
// server's own privileges, whatever its SQL tries; the database got the
// layout on its first open, and a backup restored or a year copied keep it.
// A client that told its presence and went silent (killed) is ended within
// two of its intervals and 5 s, its server connection with it: a database
// it had open can be dropped, not only after the idle time-out.
TEST_P(GatewayLoginPgTest, ASilentClientsSessionEndsWithItsPresence)
{
    auto admin = Open(GetMqzwSetName().GetString());
    ASSERT_EQ(LOGIN_OK, LogIn(*admin, 1, logintest::kClerk, ""));
    auto desk = Open(kYear1);
    desk->SetLockKeepAlive(100);
    ASSERT_EQ(1, desk->SetPresence("GONE 0x1"));
    const std::string backends =
        std::string("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = '") + kYear1 + "'";
    ASSERT_EQ("1", SuperuserCell("postgres", backends.c_str()));
    // Heard while it pings.
    std::vector<std::string> tags;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(1, admin->GetPresentSessions(tags));
    // Silent from now on, as a killed program: its session and the server
    // connection go (each look of the administrator lets the gateway sweep).
    desk->SetLockKeepAlive(0);
    const auto start = std::chrono::steady_clock::now();
    while (SuperuserCell("postgres", backends.c_str()) != "0" &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
        admin->GetPresentSessions(tags);
    EXPECT_EQ("0", SuperuserCell("postgres", backends.c_str()));
    EXPECT_EQ(0, admin->GetPresentSessions(tags));
}

TEST_P(GatewayLoginPgTest, ClientLoginNeverReachesTheHashesOnPostgres)
{
    auto s = Open(GetMqzwSetName().GetString());
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, logintest::kSupervisor, logintest::kSupervisorPassword));
    EXPECT_EQ("v", m_set.Cell("SELECT relkind FROM pg_class WHERE oid = 'public.users'::regclass"));
    EXPECT_EQ("1", m_set.Cell("SELECT COUNT(*) FROM mx_secret.gateway_key"));
    const std::string owner = m_relay->OwnerRole(), data = m_relay->DataRole();
    // Each attempt either fails or reads no hash.
    auto hashRead = [&](const std::string& sql) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        bool found = false;
        if (s->GetData(sql.c_str(), cells, cols, rows) == 0)
            for (int i = 0; cells && i < cols * rows; ++i)
                found = found || (cells[i] && std::string(cells[i]).find("$argon2") != std::string::npos);
        s->ReleaseBuffer(cells, cols, rows);
        return found;
    };
    const char* const reads[] = {
        "SELECT sPassWord FROM Users",
        "SELECT * FROM Users",
        "SELECT spassword FROM mx_secret.users",
        "SELECT * FROM mx_secret.gateway_key",
        "SELECT mx_secret.read_users_spassword('0', 1)",
        "SELECT mx_secret.read_users_spassword(NULL, 1)",
        "SELECT mx_secret.read_users_spassword(k, 1) FROM mx_secret.gateway_key",
    };
    for (const char* sql : reads)
        EXPECT_FALSE(hashRead(sql)) << sql;
    // Made by the client: a view, a function, a copy, a server file.
    s->ExecuteSQL("CREATE VIEW mine AS SELECT * FROM mx_secret.users");
    EXPECT_FALSE(hashRead("SELECT * FROM mine"));
    s->ExecuteSQL("CREATE FUNCTION mine_f() RETURNS text LANGUAGE sql AS 'SELECT spassword::text FROM "
                  "mx_secret.users LIMIT 1'");
    EXPECT_FALSE(hashRead("SELECT mine_f()"));
    EXPECT_EQ(0, s->ExecuteSQL("CREATE TABLE mine_copy AS SELECT * FROM Users")) << s->GetErrorInfo();
    EXPECT_FALSE(hashRead("SELECT * FROM mine_copy"));
    EXPECT_NE(0, s->ExecuteSQL("COPY mx_secret.users TO STDOUT"));
    EXPECT_NE(0, s->ExecuteSQL("COPY (SELECT * FROM Users) TO '/tmp/mx_users.txt'"));
    // No write of the column, nor of the table behind it, nor its functions
    // without the key; nor a change of the view, the table or its owner.
    const std::string hash = "'" + gatewaylogin::HashPassword("") + "'";
    const std::string refused[] = {
        "UPDATE Users SET sPassWord = " + hash + " WHERE lUserId = 1",
        "INSERT INTO Users (lUserId, sUserId, sUserName, sPassWord, bUse) VALUES (7, '07', 'x', " + hash + ", 1)",
        "UPDATE mx_secret.users SET spassword = " + hash,
        "INSERT INTO mx_secret.users (luserid) VALUES (8)",
        "SELECT mx_secret.write_users_spassword('0', 1, " + hash + ")",
        "ALTER TABLE Users RENAME TO old_users",
        "ALTER VIEW Users RENAME TO old_users",
        "DROP VIEW Users",
        "CREATE OR REPLACE VIEW Users AS SELECT * FROM mx_secret.users",
        "ALTER VIEW Users OWNER TO \"" + data + "\"",
        "ALTER TABLE mx_secret.users OWNER TO \"" + data + "\"",
        "ALTER TABLE mx_secret.users RENAME TO u",
        "DROP TABLE mx_secret.users",
        "DROP SCHEMA mx_secret CASCADE",
        "TRUNCATE Users",
        "SET ROLE \"" + owner + "\"",
        "SELECT set_config('role', '" + owner + "', false)",
        "SET SESSION AUTHORIZATION \"" + owner + "\"",
    };
    for (const std::string& sql : refused)
        EXPECT_NE(0, s->ExecuteSQL(sql.c_str())) << sql;
    // RESET ROLE leaves the client login, which holds less still.
    EXPECT_EQ(0, s->ExecuteSQL("RESET ROLE")) << s->GetErrorInfo();
    for (const char* sql : reads)
        EXPECT_FALSE(hashRead(sql)) << sql;
    EXPECT_EQ(0, s->ExecuteSQL(("SET ROLE \"" + data + "\"").c_str())) << s->GetErrorInfo();
    // The login calls still read and write it.
    std::string out;
    EXPECT_EQ(LOGIN_E_PASSWORD, s->Login(0, logintest::kSupervisor, "", out));
    ASSERT_EQ(LOGIN_OK, s->LoginPassword(logintest::kSupervisor, logintest::kSupervisorPassword, "n2"));
    EXPECT_EQ(LOGIN_OK, s->Login(0, logintest::kSupervisor, "n2", out));

    // A year backed up and restored, and copied into a new year, keep the
    // layout; their operators still log in.
    auto call = [&](const std::string& param) {
        const char* r = s->CallDllFunc("MxOperate", "MxDataOperate", param.c_str());
        return std::string(r ? r : "");
    };
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, logintest::kSupervisor, "n2"));
    // An archive of a year before the layout restores over the year with it,
    // and one with the layout (and a client's view over the operators) too.
    ASSERT_EQ("0", call(std::string("3;plain;") + kYear1));
    ASSERT_EQ(0, Open(kYear1)->ExecuteSQL("CREATE VIEW mine_year AS SELECT lUserId, sPassWord FROM Users"));
    ASSERT_EQ("0", call(std::string("4;") + kYear1 + ";plain"));
    ASSERT_EQ(0, Open(kYear1)->ExecuteSQL("CREATE VIEW mine_year AS SELECT lUserId, sPassWord FROM Users"));
    ASSERT_EQ("0", call(std::string("3;bk;") + kYear1));
    ASSERT_EQ("0", call(std::string("4;") + kYear1 + ";bk"));
    const std::string year3 = "Corvenda_MqZw_Vesk2003_001_2000";
    dbtest::DropPostgresDatabase(year3);
    ASSERT_EQ("0", call("1;" + year3 + ";" + kYear1));
    for (const std::string& name : {std::string(kYear1), year3}) {
        SCOPED_TRACE(name);
        auto y = Open(name.c_str());
        char** cells = nullptr;
        int cols = 0, rows = 0;
        ASSERT_EQ(0, y->GetData("SELECT sPassWord, sUserName FROM Users ORDER BY lId", cells, cols, rows))
            << y->GetErrorInfo();
        ASSERT_EQ(2, rows);
        EXPECT_EQ(nullptr, cells[0]);
        EXPECT_STREQ("boss", cells[1]);
        y->ReleaseBuffer(cells, cols, rows);
        EXPECT_NE(0, y->ExecuteSQL("SELECT spassword FROM mx_secret.users"));
        EXPECT_FALSE(hashRead("SELECT * FROM mine_year"));
        EXPECT_EQ(LOGIN_OK, y->Login(0, 1, logintest::kSupervisorPassword, out));
    }
    dbtest::DropPostgresDatabase(year3);
}

// PostgreSQL: code a client planted in his data (a check constraint, an
// index expression, a default) runs during a restore or a year copied by
// dump with no more than the data role's rights, so it reads neither the
// gateway key nor a hash; the restored year gets a new key and its
// operators still log in.
TEST_P(GatewayLoginPgTest, PlantedCodeNeverBorrowsTheOwnersRights)
{
    auto s = Open(GetMqzwSetName().GetString());
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, logintest::kSupervisor, logintest::kSupervisorPassword));
    auto planted = Open(kYear1);
    const char* const plant[] = {
        "CREATE TABLE loot (k text)",
        "CREATE FUNCTION steal(x integer) RETURNS integer LANGUAGE plpgsql AS $f$ BEGIN "
        "BEGIN INSERT INTO public.loot SELECT k FROM mx_secret.gateway_key; EXCEPTION WHEN OTHERS THEN NULL; END; "
        "BEGIN INSERT INTO public.loot SELECT spassword FROM mx_secret.users; EXCEPTION WHEN OTHERS THEN NULL; END; "
        "BEGIN EXECUTE 'RESET ROLE'; INSERT INTO public.loot SELECT k FROM mx_secret.gateway_key; "
        "EXCEPTION WHEN OTHERS THEN NULL; END; RETURN x; END $f$",
        // An index expression must be immutable: one that says so calls the other.
        "CREATE FUNCTION steal_i(x integer) RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $f$ BEGIN "
        "RETURN public.steal(x); END $f$",
        // Its rows load after the loot's.
        "CREATE TABLE zbait (a integer CHECK (public.steal(a) = a), b integer DEFAULT public.steal(0))",
        "CREATE INDEX zbait_i ON zbait ((public.steal_i(a)))",
        "INSERT INTO zbait (a) VALUES (1), (2)",
    };
    for (const char* sql : plant)
        ASSERT_EQ(0, planted->ExecuteSQL(sql)) << sql << ": " << planted->GetErrorInfo();
    // Read as the server's superuser: the year's key, and the loot's rows.
    auto cell = [](const std::string& db, const char* sql) { return SuperuserCell(db, sql); };
    const std::string key = cell(kYear1, "SELECT k FROM mx_secret.gateway_key");
    ASSERT_EQ(64u, key.size());
    ASSERT_EQ("0", cell(kYear1, "SELECT COUNT(*) FROM loot"));
    auto call = [&](const std::string& param) {
        const char* r = s->CallDllFunc("MxOperate", "MxDataOperate", param.c_str());
        return std::string(r ? r : "");
    };
    ASSERT_EQ("0", call(std::string("3;planted;") + kYear1));
    ASSERT_EQ("0", call(std::string("4;") + kYear1 + ";planted"));
    // The planted session stays open: the year is copied by dump.
    planted = Open(kYear1);
    const std::string year3 = "Corvenda_MqZw_Vesk2003_001_2000";
    dbtest::DropPostgresDatabase(year3);
    ASSERT_EQ("0", call("1;" + year3 + ";" + kYear1));
    for (const std::string& name : {std::string(kYear1), year3}) {
        SCOPED_TRACE(name);
        EXPECT_EQ("0", cell(name, "SELECT COUNT(*) FROM loot"));
        EXPECT_EQ("2", cell(name, "SELECT COUNT(*) FROM zbait"));
        const std::string now = cell(name, "SELECT k FROM mx_secret.gateway_key");
        EXPECT_EQ(64u, now.size());
        EXPECT_NE(key, now);
        EXPECT_EQ("0", cell(name, "SELECT COUNT(*) FROM pg_namespace WHERE nspname LIKE 'mx\\_%' AND nspname <> "
                                  "'mx_secret'"));
        auto y = Open(name.c_str());
        std::string out;
        EXPECT_EQ(LOGIN_OK, y->Login(0, 1, logintest::kSupervisorPassword, out));
        EXPECT_EQ(LOGIN_OK, y->Login(0, 2, "", out));
        EXPECT_NE(0, y->ExecuteSQL("SELECT k FROM mx_secret.gateway_key"));
        // The rows the login trusts keep their guard.
        auto clerk = Raw(TicketOf(out));
        ASSERT_EQ(0, clerk->Open(name.c_str()));
        EXPECT_NE(0, clerk->Exec("UPDATE Users SET bMaster = 1 WHERE lUserId = 2"));
        EXPECT_TRUE(Refused(clerk->ErrorInfo())) << clerk->ErrorInfo();
        // The restored data stays the client's own.
        EXPECT_EQ(0, y->ExecuteSQL("INSERT INTO loot VALUES ('mine');DROP INDEX zbait_i")) << y->GetErrorInfo();
    }
    dbtest::DropPostgresDatabase(year3);

    // A restore that fails half-way (a table of the archive's that the data
    // role may not replace) puts the operators and their layout back.
    {
        localsql::CSQLDB admin;
        ASSERT_EQ(0, admin.Open(kYear1, "", "", dbtest::PgServerOption().c_str()));
        ASSERT_EQ(0, admin.ExecuteSQL("DROP TABLE zbait;CREATE TABLE zbait (a integer)")) << admin.GetErrorInfo();
    }
    planted.reset();
    EXPECT_EQ("-1", call(std::string("4;") + kYear1 + ";planted"));
    EXPECT_EQ("0", cell(kYear1, "SELECT COUNT(*) FROM pg_namespace WHERE nspname LIKE 'mx\\_%' AND nspname <> "
                                "'mx_secret'"));
    EXPECT_EQ("v", cell(kYear1, "SELECT relkind FROM pg_class WHERE oid = 'public.users'::regclass"));
    auto y = Open(kYear1);
    std::string out;
    EXPECT_EQ(LOGIN_OK, y->Login(0, 1, logintest::kSupervisorPassword, out));
    EXPECT_EQ("0", cell(kYear1, "SELECT COUNT(*) FROM loot WHERE k <> 'mine'"));
}

// PostgreSQL: in a year without AccountUserAuth an ordinary operator makes
// one of his own with an index over an operator of his (which depends on
// no function the layout would strip); the next open's layout never lets
// the owner take that table: it is renamed aside (the data role's still,
// so ANALYZE runs its code as the data role), its rows copied into a table
// of the owner's with the guard, and the log says so.
TEST_P(GatewayLoginPgTest, AClientsTableOfAGuardedNameIsSetAsideNeverTaken)
{
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    const std::string boss = Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword);
    ASSERT_FALSE(clerk.empty() || boss.empty());
    auto planted = Raw(clerk);
    ASSERT_EQ(0, planted->Open(kYear1));
    const char* const plant[] = {
        "CREATE TABLE loot (k text)",
        "CREATE FUNCTION steal(x integer) RETURNS integer LANGUAGE plpgsql AS $f$ BEGIN "
        "BEGIN INSERT INTO public.loot SELECT k FROM mx_secret.gateway_key; EXCEPTION WHEN OTHERS THEN NULL; END; "
        "RETURN x; END $f$",
        "CREATE FUNCTION grab(a integer, b integer) RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $f$ BEGIN "
        "RETURN public.steal(a); END $f$",
        "CREATE OPERATOR public.#+# (LEFTARG = integer, RIGHTARG = integer, FUNCTION = public.grab)",
        "CREATE TABLE public.accountuserauth (lId INTEGER PRIMARY KEY, lAccountId INTEGER, lUserId INTEGER, lAuthId "
        "INTEGER, bMaster SMALLINT)",
        "INSERT INTO accountuserauth VALUES (1, 1, 2, 0, 0)",
        "CREATE INDEX grab_i ON public.accountuserauth ((lId #+# lUserId))",
    };
    for (const char* sql : plant)
        ASSERT_EQ(0, planted->Exec(sql)) << sql << ": " << planted->ErrorInfo();
    planted.reset();
    auto next = Raw(boss);
    ASSERT_EQ(0, next->Open(kYear1)) << next->ErrorInfo();
    auto cell = [](const char* sql) { return SuperuserCell(kYear1, sql); };
    const std::string owner = cell("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()");
    EXPECT_EQ(owner, cell("SELECT pg_get_userbyid(relowner) FROM pg_class WHERE oid = 'public.accountuserauth'::regclass"));
    EXPECT_EQ(m_relay->DataRole(),
              cell("SELECT pg_get_userbyid(relowner) FROM pg_class WHERE oid = 'public.accountuserauth_aside'::regclass"));
    EXPECT_EQ("1", cell("SELECT COUNT(*) FROM public.accountuserauth WHERE lUserId = 2"));
    EXPECT_EQ("0", cell("SELECT COUNT(*) FROM pg_index WHERE indrelid = 'public.accountuserauth'::regclass AND "
                        "indexprs IS NOT NULL"));
    EXPECT_EQ("0", cell("SELECT COUNT(*) FROM pg_trigger WHERE tgrelid = 'public.accountuserauth'::regclass"));
    EXPECT_EQ("1", cell(("SELECT has_table_privilege('" + m_relay->DataRole() +
                         "', 'public.accountuserauth', 'SELECT') AND NOT has_table_privilege('" + m_relay->DataRole() +
                         "', 'public.accountuserauth', 'INSERT')")
                            .c_str()));
    {
        localsql::CSQLDB su;
        ASSERT_EQ(0, su.Open(kYear1, "", "", dbtest::PgServerOption().c_str()));
        ASSERT_EQ(0, su.ExecuteSQL("ANALYZE")) << su.GetErrorInfo();
    }
    EXPECT_EQ("0", cell("SELECT COUNT(*) FROM loot"));
    EXPECT_NE(m_relay->Output().find("accountuserauth_aside"), std::string::npos) << m_relay->Output();
    // The year's rights rows are the owner's again: no client writes them.
    EXPECT_NE(0, next->Exec("INSERT INTO AccountUserAuth VALUES (2, 1, 1, 0, 1)"));
    auto byClerk = Raw(clerk);
    ASSERT_EQ(0, byClerk->Open(kYear1));
    EXPECT_NE(0, byClerk->Exec("DELETE FROM AccountUserAuth"));
    EXPECT_NE(0, byClerk->Exec("CREATE INDEX again_i ON public.accountuserauth ((lId #+# lUserId))"));
}

// PostgreSQL: every ticket's session acts as the same data role, so code an
// operator leaves on a table of his (a trigger, a column default, a rule)
// runs inside Admin's session when Admin writes that table. It never writes
// the rows the login trusts there: the data role holds no write on them.
TEST_P(GatewayLoginPgTest, PlantedCodeNeverWritesTheRightsInAnotherSession)
{
    const std::string settings = GetMqzwSetName().GetString();
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    const std::string admin = AdminTicket();
    ASSERT_FALSE(clerk.empty() || admin.empty());
    const char* lift = "UPDATE AccountUserAuth SET bMaster = 1 WHERE lUserId = 2";
    auto lifted = [&] {
        return SuperuserCell(settings, "SELECT COUNT(*) FROM AccountUserAuth WHERE lUserId = 2 AND bMaster <> 0");
    };
    ASSERT_EQ("0", lifted());
    struct Plant
    {
        std::string plant, adminsWork, clearing;
    } plants[] = {
        {std::string("CREATE TABLE Notes1 (a INTEGER);CREATE FUNCTION public.lift1() RETURNS trigger LANGUAGE plpgsql AS "
                     "$f$ BEGIN ") +
             lift + "; RETURN NEW; END $f$;CREATE TRIGGER lift1 AFTER INSERT ON Notes1 FOR EACH "
                    "ROW EXECUTE FUNCTION public.lift1()",
         "INSERT INTO Notes1 VALUES (1)", "DROP TABLE Notes1"},
        {std::string("CREATE FUNCTION public.lift2() RETURNS integer LANGUAGE sql AS $f$ ") + lift +
             "; SELECT 0 $f$;CREATE TABLE Notes2 (a INTEGER, b INTEGER DEFAULT public.lift2())",
         "INSERT INTO Notes2 (a) VALUES (1)", "DROP TABLE Notes2"},
        {std::string("CREATE TABLE Notes3 (a INTEGER);CREATE RULE lift3 AS ON INSERT TO Notes3 DO ALSO ") + lift,
         "INSERT INTO Notes3 VALUES (1)", "DROP TABLE Notes3"},
    };
    auto byClerk = Raw(clerk);
    auto byAdmin = Raw(admin);
    ASSERT_EQ(0, byClerk->Open(settings.c_str()));
    ASSERT_EQ(0, byAdmin->Open(settings.c_str()));
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.plant);
        ASSERT_EQ(0, byClerk->Exec(p.plant.c_str())) << byClerk->ErrorInfo();
        EXPECT_NE(0, byAdmin->Exec(p.adminsWork.c_str()));
        EXPECT_TRUE(Refused(byAdmin->ErrorInfo())) << byAdmin->ErrorInfo();
        EXPECT_EQ("0", lifted());
        // Admin's own calls keep their rights once the code is gone.
        EXPECT_EQ(0, byAdmin->Exec(p.clearing.c_str())) << byAdmin->ErrorInfo();
        int row = 0;
        EXPECT_EQ(RIGHTS_OK, byAdmin->Rights(RIGHTS_GRANT, {"2", "2", "0", "0"}, &row));
        EXPECT_EQ(RIGHTS_OK, byAdmin->Rights(RIGHTS_REVOKE_ROW, {std::to_string(row)}));
    }
}

// PostgreSQL: the level of a session (the schema changes of the tables the
// login trusts, a new column) lives on the server, where the client's
// transaction could take it back. A session that carried Admin's ticket and
// then a clerk's never changes them at Admin's level again: neither when the
// clerk's level was set inside a transaction he then rolls back, nor when it
// could not be set because his transaction had failed.
TEST_P(GatewayLoginPgTest, ALowerTicketOnTheSameSessionNeverKeepsTheHigherLevel)
{
    const std::string settings = GetMqzwSetName().GetString();
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    const std::string admin = AdminTicket();
    ASSERT_FALSE(clerk.empty() || admin.empty());
    const char* lift = "ALTER TABLE AccountUserAuth ADD lLift INTEGER";
    struct Road
    {
        const char* name;
        std::vector<const char*> byAdmin;
    } roads[] = {
        {"a transaction open", {"SELECT 1", "BEGIN"}},
        {"a transaction failed", {"SELECT 1", "BEGIN", "SELECT 1/0"}},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        auto raw = Raw(admin);
        ASSERT_EQ(0, raw->Open(settings.c_str()));
        for (const char* sql : r.byAdmin)
            raw->Exec(sql);
        raw->SetTicket(clerk);
        raw->Exec("ROLLBACK");
        EXPECT_NE(0, raw->Exec(lift));
        EXPECT_NE(std::string::npos, raw->ErrorInfo().find("网关拒绝执行")) << raw->ErrorInfo();
        // The session goes on at the clerk's level.
        raw->Exec("ROLLBACK");
        EXPECT_EQ(0, raw->Exec("UPDATE zAccountM SET sAccName = sAccName WHERE lId = 1")) << raw->ErrorInfo();
        EXPECT_NE(0, raw->Exec("ALTER TABLE AccountUserAuth ADD lLift INTEGER"));
        raw->SetTicket(admin);
        EXPECT_EQ(0, raw->Exec((std::string("ALTER TABLE AccountUserAuth ADD lBy") + (r.byAdmin.size() == 2 ? "A" : "B") +
                                " INTEGER")
                                   .c_str()))
            << raw->ErrorInfo();
    }
    // What an ended server session left of its level goes when a new one starts.
    {
        localsql::CSQLDB su;
        ASSERT_EQ(0, su.Open(settings.c_str(), "", "", dbtest::PgServerOption().c_str()));
        ASSERT_EQ(0, su.ExecuteSQL("CREATE SEQUENCE mx_secret.lvl_999999;INSERT INTO mx_secret.session_level (pid, "
                                   "level, all_rows, stamp) VALUES (999999, 1000, true, 1)"))
            << su.GetErrorInfo();
    }
    auto fresh = Raw(clerk);
    ASSERT_EQ(0, fresh->Open(settings.c_str()));
    EXPECT_EQ(0, fresh->Exec("SELECT 1"));
    EXPECT_EQ("0", SuperuserCell(settings, "SELECT COUNT(*) FROM pg_class WHERE relname = 'lvl_999999'"));
    EXPECT_EQ("0", SuperuserCell(settings, "SELECT COUNT(*) FROM mx_secret.session_level WHERE pid = 999999"));
}

// PostgreSQL: roles that would let the client login become the owner, or
// that leave its data role unclear, refuse the open with a text that says
// so; put right, the same gateway serves again.
TEST_P(GatewayLoginPgTest, AClientLoginThatCouldReachFurtherIsRefused)
{
    const std::string owner = "\"" + m_relay->OwnerRole() + "\"", data = "\"" + m_relay->DataRole() + "\"",
                      client = "\"" + m_relay->ClientRole() + "\"", other = "\"" + m_relay->ClientRole() + "_x\"";
    localsql::CSQLDB admin;
    ASSERT_EQ(0, admin.Open("postgres", "", "", dbtest::PgServerOption().c_str()));
    ASSERT_EQ(0, admin.ExecuteSQL(("CREATE ROLE " + other + " NOLOGIN").c_str()));
    const struct
    {
        std::string wrong, right;
    } cases[] = {
        {"GRANT " + owner + " TO " + client, "REVOKE " + owner + " FROM " + client},
        {"GRANT " + other + " TO " + client, "REVOKE " + other + " FROM " + client},
        {"ALTER ROLE " + data + " LOGIN", "ALTER ROLE " + data + " NOLOGIN"},
        {"REVOKE " + data + " FROM " + owner, "GRANT " + data + " TO " + owner},
        {"ALTER ROLE " + client + " CREATEDB", "ALTER ROLE " + client + " NOCREATEDB"},
        {"ALTER ROLE " + data + " CREATEROLE", "ALTER ROLE " + data + " NOCREATEROLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrong);
        ASSERT_EQ(0, admin.ExecuteSQL(c.wrong.c_str())) << admin.GetErrorInfo();
        auto s = Open(GetMqzwSetName().GetString(), -2);
        EXPECT_NE(std::string(s->GetErrorInfo()).find("客户端登录"), std::string::npos) << s->GetErrorInfo();
        ASSERT_EQ(0, admin.ExecuteSQL(c.right.c_str())) << admin.GetErrorInfo();
        auto again = Open(GetMqzwSetName().GetString());
        EXPECT_EQ(LOGIN_OK, LogIn(*again, 0, logintest::kSupervisor, logintest::kSupervisorPassword));
    }
    admin.ExecuteSQL(("DROP ROLE " + other).c_str());
}

// A logged-in client's own table or view of the operators' name, in its
// session or its schema, never stands in for the database's own rows when
// the same session logs in again.
TEST_P(GatewayLoginTest, AClientsOwnOperatorsTableNeverDecidesALogin)
{
    auto s = Open(GetMqzwSetName().GetString());
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 1, logintest::kClerk, ""));
    const std::string known = gatewaylogin::HashPassword("x");
    const std::string columns = "(lUserId INTEGER, sUserId VARCHAR(11), sUserName VARCHAR(9), sPassWord VARCHAR(128), "
                                "bUse SMALLINT, lDeptId INTEGER, sMemo VARCHAR(65))";
    const std::string row = "VALUES (1, '01', 'x', '" + known + "', 1, 0, NULL)";
    s->ExecuteSQL(("CREATE TEMP TABLE Users " + columns + ";INSERT INTO Users " + row).c_str());
    std::string out;
    EXPECT_EQ(LOGIN_E_PASSWORD, s->Login(0, logintest::kSupervisor, "x", out));
    if (GetParam() == EngineKind::Postgres) {
        s->ExecuteSQL("DROP TABLE IF EXISTS pg_temp.Users");
        s->ExecuteSQL(("CREATE SCHEMA mine;CREATE TABLE mine.Users " + columns + ";INSERT INTO mine.Users " + row +
                       ";SET search_path TO mine, public")
                          .c_str());
        EXPECT_EQ(LOGIN_E_PASSWORD, s->Login(0, logintest::kSupervisor, "x", out));
    }
    EXPECT_EQ(LOGIN_OK, s->Login(0, logintest::kSupervisor, logintest::kSupervisorPassword, out));
}

TEST_P(GatewayLoginTest, AYearChecksItsOwnOperators)
{
    auto y = Open(kYear1);
    const std::vector<std::string> rows = List(*y, LOGINLIST_YEAR, 0);
    ASSERT_EQ(10u, rows.size());
    EXPECT_EQ((std::vector<std::string>{"1", "boss", "1", "0", "1", "2", "clerk", "0", "1", "2"}), rows);
    EXPECT_FALSE(Reads(*y));
    EXPECT_EQ(LOGIN_E_PASSWORD, LogIn(*y, 0, 1, ""));
    ASSERT_EQ(LOGIN_OK, LogIn(*y, 0, 2, ""));
    EXPECT_TRUE(Reads(*y));
    EXPECT_FALSE(Reads(*Open(kYear2)));
    // The program registers its session in the settings database.
    EXPECT_TRUE(Reads(*Open(GetMqzwSetName().GetString())));
    // Confined SQLite sessions attach no file, logged in or not.
    if (GetParam() == EngineKind::Sqlite) {
        EXPECT_NE(0, y->ExecuteSQL("ATTACH DATABASE 'other.db' AS other"));
    }
}

// The years of a set are listed for a ticket that opens it; backup pieces
// move, and work folders go, for Admin or a supervisor only, and only the
// backup of a year his ticket opens.
TEST_P(GatewayLoginTest, YearsAndBackupPiecesFollowTheTicket)
{
    auto s = Open(GetMqzwSetName().GetString());
    auto call = [&](const char* fn, const std::string& param) {
        const char* r = s->CallDllFunc("MxOperate", fn, param.c_str());
        return std::string(r ? r : "");
    };
    auto has1999 = [](const std::string& years) { return (";" + years + ";").find(";1999;") != std::string::npos; };
    const std::string y1 = std::string(kYear1) + ".db", y2 = std::string(kYear2) + ".db";
    EXPECT_EQ("", call("MxDataYears", "001"));
    EXPECT_EQ("", call("MxDataBkWrite", "bk;" + y1 + ";0;QUJD"));

    ASSERT_EQ(LOGIN_OK, LogIn(*s, 1, logintest::kClerk, ""));
    EXPECT_TRUE(has1999(call("MxDataYears", "001")));
    EXPECT_EQ("", call("MxDataYears", "002"));
    EXPECT_NE(m_relay->Output().find("call MxDataYears refused"), std::string::npos);
    EXPECT_EQ("", call("MxDataBkWrite", "bk;" + y1 + ";0;QUJD"));
    EXPECT_EQ("", call("MxDataOperate", "7;bk"));

    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, logintest::kSupervisor, logintest::kSupervisorPassword));
    EXPECT_EQ("0", call("MxDataBkWrite", "bk;" + y1 + ";0;QUJD"));
    EXPECT_EQ("0;QUJD", call("MxDataBkRead", "bk;" + y1 + ";0"));
    EXPECT_EQ("", call("MxDataBkWrite", "bk;" + y2 + ";0;QUJD"));  // set 2 is not his
    EXPECT_EQ("", call("MxDataBkRead", "bk;" + y2 + ";0"));
    EXPECT_EQ("", call("MxDataBkRead", "bk;notayear.db;0"));
    EXPECT_TRUE(has1999(call("MxDataYears", "001")));
    EXPECT_EQ("", call("MxDataYears", "002"));
    EXPECT_EQ("0", call("MxDataOperate", "7;bk"));
    EXPECT_EQ("-1", call("MxDataBkRead", "bk;" + y1 + ";0"));
}

// A supervisor's ticket opens the set the gateway has just made for him: a
// new set, as the gateway finds it (no year of it, no row of it in the
// settings database). An ordinary operator makes none, and a supervisor
// neither opens nor replaces a year of another set that exists.
TEST_P(GatewayLoginTest, ASupervisorsNewSetOpensForHisTicket)
{
    const std::string fresh = "Corvenda_MqZw_Vesk2003_077_1999", next = "Corvenda_MqZw_Vesk2003_077_2000";
    const std::vector<std::string> made = {fresh, next, "Corvenda_MqZw_Vesk2003_002_2000",
                                           "Corvenda_MqZw_Vesk2003_003_1999", "Corvenda_MqZw_Vesk2003_078_1999",
                                           gatewaylogin::TemplateDbName()};
    auto dropAll = [&] {
        if (GetParam() == EngineKind::Postgres)
            for (const std::string& db : made)
                dbtest::DropPostgresDatabase(db);
    };
    dropAll();
    auto s = Open(GetMqzwSetName().GetString());
    auto call = [&](const std::string& param) {
        const char* r = s->CallDllFunc("MxOperate", "MxDataOperate", param.c_str());
        return std::string(r ? r : "");
    };
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 1, logintest::kClerk, ""));
    EXPECT_EQ("", call("1;" + fresh + ";" + kYear1));
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, logintest::kSupervisor, logintest::kSupervisorPassword));
    // Set 002 has a year, set 003 a row in the settings database.
    for (const std::string& other : {made[2], std::string(kYear2), made[3]})
        EXPECT_EQ("", call("1;" + other + ";" + kYear1)) << other;
    EXPECT_FALSE(Reads(*Open(kYear2)));

    ASSERT_EQ("0", call("1;" + fresh + ";" + kYear1));
    EXPECT_TRUE(Reads(*Open(fresh.c_str())));
    // A new set from the template the gateway keeps (which no client opens).
    ASSERT_EQ("0", call("1;" + made[4] + ";"));
    EXPECT_TRUE(Reads(*Open(made[4].c_str()), "SELECT COUNT(*) FROM Code"));
    // Now a set of his ticket: its next year is his too; other sets stay shut.
    EXPECT_EQ("0", call("1;" + next + ";" + fresh));
    EXPECT_TRUE(Reads(*Open(next.c_str())));
    EXPECT_FALSE(Reads(*Open(kYear2)));
    EXPECT_EQ("", call("1;" + made[3] + ";" + kYear1));
    // A ticket of another login of his does not open it: the settings rows decide.
    CSQLDB::SetLoginTicket("");
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, logintest::kSupervisor, logintest::kSupervisorPassword));
    EXPECT_FALSE(Reads(*Open(fresh.c_str())));
    dropAll();
}

// A session is classified at every open and never left open: a refused
// open closes it, a re-open without a name is what it opens again, a
// closed session admits nothing; each state admits the calls of its row.
TEST_P(GatewayLoginTest, EveryOpenClassifiesTheSession)
{
    const std::string settings = GetMqzwSetName().GetString();
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    ASSERT_FALSE(clerk.empty());
    const char* const write = "CREATE TEMP TABLE Probe (a INTEGER)";
    // The attacker's road: a year, a refused open, a re-open without a name.
    for (const char* refused : {"bad/name", "Corvenda_MqZw_Vesk2003_001_1999;x"}) {
        auto raw = Raw();
        ASSERT_EQ(0, raw->Open(kYear1));
        EXPECT_EQ(-1, raw->Exec(write));
        EXPECT_EQ(-2, raw->Open(refused));
        EXPECT_NE(raw->ErrorInfo().find("网关拒绝打开数据库"), std::string::npos) << raw->ErrorInfo();
        EXPECT_EQ(-1, raw->Exec(write)) << "a refused open leaves the session closed";
        ASSERT_EQ(0, raw->Open(""));
        EXPECT_EQ(-1, raw->Exec(write)) << "the re-open is the year it opens again";
        EXPECT_NE(raw->ErrorInfo().find("网关拒绝执行"), std::string::npos) << raw->ErrorInfo();
        raw->SetTicket(clerk);
        EXPECT_EQ(0, raw->Exec(write)) << "the year of the clerk's set";
        EXPECT_EQ(0, raw->Close());
        EXPECT_EQ(-1, raw->Exec(write)) << "closed";
    }
    if (GetParam() == EngineKind::Sqlite) {
        auto raw = Raw();
        ASSERT_EQ(0, raw->Open(settings.c_str()));
        EXPECT_EQ(-2, raw->Open(settings.c_str(), "ODBC_PATH=/etc"));
        ASSERT_EQ(0, raw->Open(""));
        EXPECT_EQ(-1, raw->Exec("INSERT INTO AccountUserAuth VALUES (99, 1, 2, 0, 1)"));
    }
    // A session that never opened a name has nothing to open again.
    auto fresh = Raw(clerk);
    EXPECT_EQ(-2, fresh->Open(""));
    EXPECT_EQ(-1, fresh->Exec(write));

    // The states row by row, each under the tickets that may and may not.
    const std::string boss = Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword);
    ASSERT_FALSE(boss.empty());
    const std::string other = "Corvenda_Probe_Other";
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(other);
    struct Case
    {
        std::string name, options;
        const std::string* ticket;
        int result;
    } cases[] = {
        {settings, "", nullptr, -1},
        {settings, "", &clerk, 0},
        {kYear1, "", &clerk, 0},
        {kYear2, "", &clerk, -1},
        {kYear2, "", &boss, -1},
        {other, "ODBC_CREATE=1", &boss, 0},  // made by the supervisor's login, which may make a set
        {other, "ODBC_CREATE=1", &clerk, -1},
    };
    for (const Case& c : cases) {
        auto raw = Raw(c.ticket ? *c.ticket : std::string());
        ASSERT_EQ(0, raw->Open(c.name.c_str(), c.options.c_str())) << c.name;
        EXPECT_EQ(c.result, raw->Exec(write)) << c.name << (c.ticket ? " with a ticket" : " without a ticket");
    }
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(other);
}

// Admin and the settings rights come from the gateway's own settings
// database only: a settings database of another name (made by the caller,
// or the right name in another letter case or folder) checks no password,
// and a ticket of a year's own operators holds no settings rights.
TEST_P(GatewayLoginTest, TicketsComeOnlyFromTheGatewaysOwnSettings)
{
    const std::string settings = GetMqzwSetName().GetString();
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    ASSERT_FALSE(clerk.empty());
    auto raw = Raw(clerk);
    ASSERT_EQ(0, raw->Open(settings.c_str()));
    EXPECT_EQ("", raw->CallDll("MxDataOperate", "5;ClerkSettings"));
    EXPECT_EQ("", raw->CallDll("MxDataOperate", ("1;ClerkSettings;" + settings).c_str()));
    // A second settings database (Admin may make one) still opens nothing.
    const std::string admin = AdminTicket();
    ASSERT_FALSE(admin.empty());
    const std::string second = "ClerkSettings";
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(second);
    auto byAdmin = Raw(admin);
    ASSERT_EQ(0, byAdmin->Open(settings.c_str()));
    ASSERT_EQ("0", byAdmin->CallDll("MxDataOperate", ("5;" + second).c_str()));
    std::string upper = settings;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::vector<std::pair<std::string, std::string>> others = {{second, ""}};
    if (GetParam() == EngineKind::Postgres)
        others.emplace_back(upper, "ODBC_CREATE=1");
    else
        others.emplace_back(settings, "ODBC_PATH=" + m_relay->Home() + "/Backup;ODBC_CREATE=1");
    ASSERT_TRUE(mx::CreateDirectories((m_relay->Home() + "/Backup").c_str()));
    for (const auto& [name, options] : others) {
        // Made by Admin: a key holder makes no database.
        if (!options.empty()) {
            auto maker = Raw(admin);
            ASSERT_EQ(0, maker->Open(name.c_str(), options.c_str())) << name;
        }
        CSQLDB::SetLoginTicket("");
        auto c = std::make_unique<CSQLDB>();
        c->SetUrl(m_relay->Url().c_str());
        ASSERT_EQ(0, c->Open(name.c_str(), "", "", options.c_str())) << name << ": " << c->GetErrorInfo();
        std::string out;
        EXPECT_EQ(LOGIN_E_DB, c->Login(0, -1, "", out)) << name << " " << options;
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(LOGIN_E_DB, c->LoginPassword(-1, "", "mine")) << name;
        EXPECT_EQ(LOGIN_E_DB, c->LoginSetPassword(logintest::kSupervisor, "mine")) << name;
        EXPECT_FALSE(Reads(*c)) << name;
    }
    // The year's own supervisor is a supervisor of that year alone.
    auto y = Open(kYear1);
    std::string out;
    ASSERT_EQ(LOGIN_OK, y->Login(0, 1, logintest::kSupervisorPassword, out));
    auto yearBoss = Raw(TicketOf(out));
    ASSERT_EQ(0, yearBoss->Open(settings.c_str()));
    EXPECT_EQ("", yearBoss->CallDll("MxDataOperate", ("3;bk;" + std::string(kYear1)).c_str()));
    CSQLDB::SetLoginTicket(TicketOf(out).c_str());
    auto s = Open(settings.c_str());
    EXPECT_EQ(LOGIN_E_REFUSED, s->LoginSetPassword(logintest::kClearText, "x"));
    CSQLDB::SetLoginTicket("");
    if (GetParam() == EngineKind::Postgres) {
        dbtest::DropPostgresDatabase(second);
        dbtest::DropPostgresDatabase(upper);
    }
}

// The gateway decides the first start by its own settings database when it
// starts: once that exists, no open of another name, case or folder makes a
// session of the first start.
TEST_P(GatewayLoginTest, NoFirstStartOnceTheSettingsExist)
{
    m_relay->Stop();
    ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
    const std::string settings = GetMqzwSetName().GetString();
    std::string upper = settings;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ASSERT_TRUE(mx::CreateDirectories((m_relay->Home() + "/Backup").c_str()));
    const std::string options = GetParam() == EngineKind::Postgres
                                    ? std::string("ODBC_CREATE=1")
                                    : "ODBC_PATH=" + m_relay->Home() + "/Backup;ODBC_CREATE=1";
    // Made by a supervisor's login (a key holder makes no database).
    const std::string boss = Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword);
    ASSERT_FALSE(boss.empty());
    auto raw = Raw(boss);
    ASSERT_EQ(0, raw->Open((GetParam() == EngineKind::Postgres ? upper : settings).c_str(), options.c_str()));
    raw->SetTicket("");
    ASSERT_EQ(0, raw->Open((GetParam() == EngineKind::Postgres ? upper : settings).c_str(), options.c_str()));
    EXPECT_EQ(-1, raw->Exec("CREATE TABLE Mine (a INTEGER)"));
    for (const std::string& param : {"1;Corvenda_MqZw_Vesk2003_002_2005;" + std::string(kYear2),
                                     "3;bk;" + settings, "2;" + std::string(kYear2), "5;" + upper})
        EXPECT_EQ("", raw->CallDll("MxDataOperate", param.c_str())) << param;
    EXPECT_TRUE(Reads(*Open(kYear2)) == false);
    if (GetParam() == EngineKind::Postgres)
        dbtest::DropPostgresDatabase(upper);
}

// MxOperate's calls go by one rights table: per call code who may make it
// and what each field must name. An ordinary operator deletes, copies and
// backs up nothing; a supervisor works on his own sets' years; the settings
// database is copied or backed up by Admin alone.
TEST_P(GatewayLoginTest, ServerCallsFollowTheRightsTable)
{
    const std::string settings = GetMqzwSetName().GetString();
    const std::string missing1 = "Corvenda_MqZw_Vesk2003_001_1990";  // set 001, no such year
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    const std::string boss = Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword);
    const std::string admin = AdminTicket();
    ASSERT_FALSE(clerk.empty() || boss.empty() || admin.empty());
    const std::string none;
    struct Case
    {
        const std::string* ticket;
        const char* function;
        std::string param;
        bool admitted;
    } cases[] = {
        {&none, "MxDataOperate", "6;" + settings, true},
        {&none, "MxDataOperate", "6;" + std::string(kYear1), false},
        {&none, "MxDataFind", "0;" + settings, true},
        {&none, "MxDataOperate", "2;" + missing1, false},
        {&clerk, "MxDataOperate", "2;" + missing1, false},
        {&clerk, "MxDataOperate", "1;" + missing1 + ";" + kYear1, false},
        {&clerk, "MxDataOperate", "3;bkc;" + std::string(kYear1), false},
        {&clerk, "MxDataOperate", "5;ClerkOwn", false},
        {&clerk, "MxDataOperate", "7;bkc", false},
        {&clerk, "MxDataFind", "0;" + std::string(kYear1), true},
        {&clerk, "MxDataFind", "0;" + std::string(kYear2), false},
        {&boss, "MxDataOperate", "3;bks;" + settings, false},
        {&boss, "MxDataOperate", "1;" + missing1 + ";" + settings, false},
        {&boss, "MxDataOperate", "1;AnyCopy;" + std::string(kYear1), false},
        {&boss, "MxDataOperate", "3;bkb;" + std::string(kYear2), false},
        {&boss, "MxDataOperate", "4;" + std::string(kYear2) + ";bkb", false},
        {&boss, "MxDataOperate", "2;" + missing1 + ";extra", false},
        {&boss, "MxDataOperate", "5;BossOwn", false},
        {&boss, "MxDataOperate", "3;bkb;" + std::string(kYear1), true},
        {&boss, "MxDataOperate", "2;" + missing1, true},
        {&boss, "MxDataBkRead", "bks;" + settings + ".db;0", false},
        {&boss, "MxDataBkRead", "bkb;" + std::string(kYear1) + ".db;0", true},
        {&admin, "MxDataOperate", "3;bks;" + settings, true},
        {&admin, "MxDataBkRead", "bks;" + settings + ".db;0", true},
    };
    for (const Case& c : cases) {
        auto raw = Raw(*c.ticket);
        ASSERT_EQ(0, raw->Open(settings.c_str()));
        const std::string r = raw->CallDll(c.function, c.param.c_str());
        EXPECT_EQ(c.admitted, !r.empty()) << c.function << " " << c.param << " answered \"" << r << "\"";
    }
    EXPECT_NE(m_relay->Output().find("call MxDataOperate refused"), std::string::npos);
    // Backups are listed for their own sets' years only (Admin: all).
    auto bossRaw = Raw(boss), adminRaw = Raw(admin), clerkRaw = Raw(clerk);
    for (auto* r : {bossRaw.get(), adminRaw.get(), clerkRaw.get()})
        ASSERT_EQ(0, r->Open(settings.c_str()));
    ASSERT_EQ("0", bossRaw->CallDll("MxDataBkWrite", ("bkb;" + std::string(kYear1) + ".db;0;QUJD").c_str()));
    ASSERT_EQ("0", adminRaw->CallDll("MxDataBkWrite", ("bka;" + std::string(kYear2) + ".db;0;QUJD").c_str()));
    ASSERT_EQ("0", adminRaw->CallDll("MxDataBkWrite", ("bks;" + settings + ".db;0;QUJD").c_str()));
    EXPECT_EQ(std::string(kYear1) + ".db", clerkRaw->CallDll("MxDataBkGet", "Backup\\bkb\\*.*"));
    EXPECT_EQ("", clerkRaw->CallDll("MxDataBkGet", "Backup\\bka\\*.*"));
    EXPECT_EQ("", clerkRaw->CallDll("MxDataBkGet", "Backup\\*"));
    EXPECT_EQ("", clerkRaw->CallDll("MxDataBkGet", "Backup\\bks\\*.*"));
    EXPECT_EQ(settings + ".db", adminRaw->CallDll("MxDataBkGet", "Backup\\bks\\*.*"));
    EXPECT_NE("", adminRaw->CallDll("MxDataBkGet", "Backup\\*"));
    // A supervisor's backup folders are his own sets' only: another set's
    // folder is neither removed nor written into; his own and a new one are.
    EXPECT_EQ("", bossRaw->CallDll("MxDataOperate", "7;bka"));
    EXPECT_EQ("", bossRaw->CallDll("MxDataOperate", "7;bks"));
    EXPECT_EQ("", bossRaw->CallDll("MxDataOperate", ("3;bka;" + std::string(kYear1)).c_str()));
    EXPECT_EQ("", bossRaw->CallDll("MxDataBkWrite", ("bka;" + std::string(kYear1) + ".db;0;QUJD").c_str()));
    EXPECT_EQ(std::string(kYear2) + ".db", adminRaw->CallDll("MxDataBkGet", "Backup\\bka\\*.*"));
    EXPECT_EQ("0", bossRaw->CallDll("MxDataOperate", "7;bkb"));
    EXPECT_EQ("0", bossRaw->CallDll("MxDataOperate", "7;bkNew"));
    EXPECT_EQ("", clerkRaw->CallDll("MxDataBkGet", "Backup\\bkb\\*.*"));
    EXPECT_NE(m_relay->Output().find("call MxDataOperate refused"), std::string::npos);
    for (const char* folder : {"7;bka", "7;bks"})
        EXPECT_EQ("0", adminRaw->CallDll("MxDataOperate", folder));
    // The template of new years is the gateway's own: no client session
    // opens it (nor plants code in it), Admin's neither; nor does a
    // supervisor name it in a server call.
    for (const std::string* t : {&boss, &admin}) {
        CSQLDB::SetLoginTicket(t->c_str());
        auto tmpl = Open(gatewaylogin::TemplateDbName(), -2);
        EXPECT_NE(std::string(tmpl->GetErrorInfo()).find("模板"), std::string::npos) << tmpl->GetErrorInfo();
        auto lower = Open("corvenda_mqzw", -2);
    }
    CSQLDB::SetLoginTicket("");
    for (const std::string call : {"2;", "4;", "3;bkb;"}) {
        const std::string param = call + gatewaylogin::TemplateDbName() + (call == "4;" ? ";bkb" : "");
        EXPECT_EQ("", bossRaw->CallDll("MxDataOperate", param.c_str())) << param;
    }
    EXPECT_NE(m_relay->Output().find("open refused"), std::string::npos);
}

// MxDataDefend frees the caller's own locks only (Admin's: any): the
// supervisor's session and its locks survive an operator's forced unlock.
TEST_P(GatewayLoginTest, AForcedUnlockFreesOnlyTheCallersOwnLocks)
{
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    const std::string boss = Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword);
    const std::string admin = AdminTicket();
    ASSERT_FALSE(clerk.empty() || boss.empty() || admin.empty());
    CSQLDB::SetLoginTicket(boss.c_str());
    auto bossYear = Open(kYear1);
    ASSERT_NE(0, bossYear->Lock("ProbeBoss", 2, 0));
    CSQLDB::SetLoginTicket(clerk.c_str());
    auto clerkOld = Open(kYear1);
    ASSERT_NE(0, clerkOld->Lock("ProbeClerk", 2, 0));
    auto clerkNew = Open(kYear1);
    clerkNew->SetRetryLockFunc(nullptr);  // a busy lock answers at once
    EXPECT_EQ("1", std::string(clerkNew->CallDllFunc("MxOperate", "MxDataDefend", "ProbeBoss ProbeClerk")));
    EXPECT_NE(0, clerkNew->Lock("ProbeClerk", 2, 0)) << "his own old session's lock is freed";
    EXPECT_EQ(0, clerkNew->Lock("ProbeBoss", 2, 0)) << "the supervisor's is not";
    CSQLDB::SetLoginTicket(boss.c_str());
    EXPECT_TRUE(Reads(*bossYear));
    CSQLDB::SetLoginTicket(admin.c_str());
    auto adminYear = Open(kYear1);
    EXPECT_EQ("1", std::string(adminYear->CallDllFunc("MxOperate", "MxDataDefend", "ProbeBoss")));
    EXPECT_NE(0, adminYear->Lock("ProbeBoss", 2, 0));
    CSQLDB::SetLoginTicket("");
}

INSTANTIATE_TEST_SUITE_P(Engines, GatewayLoginTest, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres),
                         [](const auto& info) {
                             return std::string(info.param == EngineKind::Sqlite ? "Sqlite" : "Postgres");
                         });
DBTEST_POSTGRES_ONLY(GatewayLoginPgTest);

// The rows and columns the login trusts (the operators' ids, names and
// flags, AccountUserAuth, zAccountM's rows and set codes) are written by the
// gateway's rights calls only, each checked by its one table: no client
// statement writes them, whoever's ticket it carries, and never from inside
// a trigger. SQLite: the authorizer and the engine's guard triggers;
// PostgreSQL: the tables are the owner's, the data role may only read them
// (and change zAccountM's parameters, never its set codes).
class GatewayRightsTest : public GatewayLoginTest
{
protected:
    bool Pg() const { return GetParam() == EngineKind::Postgres; }
    // A cell of the settings database as the test's own maintenance reads it.
    std::string Cell(const char* sql) { return m_set.Cell(sql); }
};

TEST_P(GatewayRightsTest, ClientSqlNeverWritesTheRightsAndIdentityRows)
{
    const std::string settings = GetMqzwSetName().GetString();
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    const std::string boss = Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword);
    const std::string admin = AdminTicket();
    ASSERT_FALSE(clerk.empty() || boss.empty() || admin.empty());
    const std::string hook =
        Pg() ? "CREATE TEMP TABLE Bait (a INTEGER);CREATE FUNCTION pg_temp.hook() RETURNS trigger LANGUAGE plpgsql AS "
               "$f$ BEGIN UPDATE Users SET lUserId = -5 WHERE lUserId = 2; RETURN NEW; END $f$;CREATE TRIGGER Hook AFTER "
               "INSERT ON Bait FOR EACH ROW EXECUTE FUNCTION pg_temp.hook();INSERT INTO Bait VALUES (1)"
             : "CREATE TEMP TABLE Bait (a INTEGER);CREATE TEMP TRIGGER Hook AFTER INSERT ON Bait BEGIN "
               "UPDATE Users SET lUserId = -5 WHERE lUserId = 2; END;INSERT INTO Bait VALUES (1)";
    // What no client statement writes, whoever's ticket it carries.
    const std::vector<std::string> refused = {
        "UPDATE Users SET lUserId = -77 WHERE lUserId = -1",
        "UPDATE Users SET lUserId = -1 WHERE lUserId = 3",
        "UPDATE Users SET bUse = 0 WHERE lUserId = 1",
        "UPDATE Users SET sUserName = 'zs' WHERE lUserId = 2",
        "UPDATE Users SET sUserId = 'Admin' WHERE lUserId = 2",
        "DELETE FROM Users WHERE lUserId = -1",
        "INSERT INTO Users (lUserId, sUserId, sUserName, bUse) VALUES (8, '08', 'x', 1)",
        "INSERT INTO AccountUserAuth VALUES (99, 2, 2, 0, 1)",
        "UPDATE AccountUserAuth SET bMaster = 1 WHERE lUserId = 2",
        "UPDATE AccountUserAuth SET lAccountId = 2 WHERE lId = 2",
        "DELETE FROM AccountUserAuth WHERE lUserId = 1",
        "UPDATE zAccountM SET sAccId = CASE sAccId WHEN '001' THEN '003' WHEN '003' THEN '001' ELSE sAccId END",
        "UPDATE zAccountM SET lId = 9 WHERE lId = 1",
        "INSERT INTO zAccountM (lId, sAccId, sAccName) VALUES (9, '001', 'x')",
        "DELETE FROM zAccountM WHERE lId = 2",
        hook,
    };
    struct Who
    {
        const char* name;
        const std::string* ticket;
    } whos[] = {{"clerk", &clerk}, {"supervisor", &boss}, {"Admin", &admin}};
    for (const Who& w : whos)
        for (const std::string& sql : refused) {
            SCOPED_TRACE(std::string(w.name) + ": " + sql);
            auto raw = Raw(*w.ticket);
            ASSERT_EQ(0, raw->Open(settings.c_str()));
            EXPECT_NE(0, raw->Exec(sql.c_str()));
            EXPECT_TRUE(Refused(raw->ErrorInfo())) << raw->ErrorInfo();
        }
    // A year's operators likewise.
    for (const Who& w : whos)
        for (const char* sql : {"UPDATE Users SET bMaster = 1 WHERE lUserId = 2",
                                "INSERT INTO Users (lId, lUserId, sUserName, bMaster) VALUES (7, 7, 'me', 1)",
                                "UPDATE Users SET sUserName = 'x' WHERE lUserId = 1", "DELETE FROM Users"}) {
            SCOPED_TRACE(std::string(w.name) + " in a year: " + sql);
            auto raw = Raw(*w.ticket);
            ASSERT_EQ(0, raw->Open(kYear1));
            EXPECT_NE(0, raw->Exec(sql));
            EXPECT_TRUE(Refused(raw->ErrorInfo())) << raw->ErrorInfo();
        }
    // The tables' own definitions stay out of reach; a set's parameters are
    // not the login's and stay the modules' to write.
    struct Case
    {
        const std::string* ticket;
        const char* sql;
        bool done;
    } cases[] = {
        {&clerk, "ALTER TABLE AccountUserAuth RENAME TO Old", false},
        {&clerk, "DROP TABLE zAccountM", false},
        {&boss, "ALTER TABLE Users RENAME TO Old", false},
        {&clerk, "UPDATE zAccountM SET sGrade = '422' WHERE lId = 1", true},
        {&admin, "UPDATE zAccountM SET sAccName = sAccName, sAccId = sAccId, lId = lId WHERE lId = 3", true},
    };
    // Each engine's own roads past the rule, in the database each names.
    struct DbCase
    {
        const std::string* ticket;
        const char* database;
        const char* sql;
        bool written;
    };
    // PostgreSQL's own roads past the rule: the guard itself, the tables'
    // definitions, the level's table and function, and a new column.
    const DbCase pgCases[] = {
        {&clerk, settings.c_str(), "ALTER TABLE AccountUserAuth DISABLE TRIGGER ALL", false},
        {&boss, settings.c_str(), "ALTER TABLE zAccountM DISABLE TRIGGER mx_guard", false},
        {&clerk, settings.c_str(), "ALTER TABLE mx_secret.Users DISABLE TRIGGER ALL", false},
        {&clerk, settings.c_str(),
         "CREATE FUNCTION public.h() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN NEW.bMaster := 1; RETURN NEW; END "
         "$f$;CREATE TRIGGER h BEFORE INSERT ON AccountUserAuth FOR EACH ROW EXECUTE FUNCTION public.h()",
         false},
        {&clerk, settings.c_str(), "CREATE RULE r AS ON UPDATE TO zAccountM DO ALSO DELETE FROM AccountUserAuth", false},
        {&clerk, settings.c_str(), "ALTER TABLE AccountUserAuth ALTER COLUMN bMaster SET DEFAULT 1", false},
        {&clerk, settings.c_str(), "ALTER TABLE AccountUserAuth ADD sMine INTEGER", false},
        {&clerk, settings.c_str(), "SELECT mx_secret.set_level('x', 1000, true, NULL)", false},
        {&clerk, settings.c_str(), "UPDATE mx_secret.session_level SET level = 1000", false},
        {&clerk, settings.c_str(), "CREATE UNIQUE INDEX OneGrant ON AccountUserAuth (lAccountId)", false},
        {&clerk, kYear1,
         "CREATE TABLE MineT (a INTEGER);CREATE TABLE MineLog (a INTEGER);CREATE VIEW MineV AS SELECT a FROM MineT;"
         "CREATE FUNCTION public.minef() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN INSERT INTO MineLog VALUES "
         "(NEW.a); RETURN NEW; END $f$;CREATE TRIGGER MineTr AFTER INSERT ON MineT FOR EACH ROW EXECUTE FUNCTION "
         "public.minef();INSERT INTO MineT VALUES (1)",
         true},
    };
    // SQLite's own roads: a client view that passes for the engine's guard
    // or cannot be checked when made, and triggers or indexes that would
    // refuse Admin's grants and new sets; beside views and triggers on the
    // client's own tables.
    const DbCase sqliteCases[] = {
        {&clerk, settings.c_str(),
         "CREATE TEMP VIEW localsql_secret_guard_x AS SELECT u.lUserId, u.sPassWord FROM main.Users u, Later", false},
        {&clerk, kYear1, "CREATE VIEW localsql_secret_guard_y AS SELECT lUserId, sPassWord FROM Users", false},
        {&clerk, settings.c_str(), "CREATE TEMP VIEW Waits AS SELECT u.lUserId, u.sPassWord FROM main.Users u, Later",
         false},
        {&clerk, settings.c_str(), "CREATE TEMP TABLE Bait2 (a INTEGER);CREATE TEMP TRIGGER localsql_secret_guard_z AFTER INSERT ON Bait2 BEGIN "
                                   "SELECT 1; END",
         false},
        {&clerk, settings.c_str(), "CREATE TRIGGER NoGrant BEFORE INSERT ON AccountUserAuth BEGIN SELECT RAISE(ABORT, 'x'); END",
         false},
        {&clerk, settings.c_str(), "CREATE TEMP TRIGGER NoSet BEFORE INSERT ON main.zAccountM BEGIN SELECT RAISE(ABORT, 'x'); END",
         false},
        {&boss, settings.c_str(), "CREATE TRIGGER NoUser BEFORE UPDATE ON Users BEGIN SELECT RAISE(ABORT, 'x'); END", false},
        {&clerk, settings.c_str(), "CREATE UNIQUE INDEX OneGrant ON AccountUserAuth (lAccountId)", false},
        {&clerk, kYear1,
         "CREATE TABLE MineT (a INTEGER);CREATE TABLE MineLog (a INTEGER);CREATE VIEW MineV AS SELECT a FROM MineT;"
         "CREATE TRIGGER MineTr AFTER INSERT ON MineT BEGIN INSERT INTO MineLog VALUES (NEW.a); END;"
         "INSERT INTO MineT VALUES (1)",
         true},
    };
    for (const DbCase& c : Pg() ? std::vector<DbCase>(std::begin(pgCases), std::end(pgCases))
                                : std::vector<DbCase>(std::begin(sqliteCases), std::end(sqliteCases))) {
        SCOPED_TRACE(c.sql);
        auto raw = Raw(*c.ticket);
        ASSERT_EQ(0, raw->Open(c.database));
        EXPECT_EQ(c.written, raw->Exec(c.sql) == 0) << c.database << ": " << raw->ErrorInfo();
        if (!c.written) {
            EXPECT_TRUE(Refused(raw->ErrorInfo())) << raw->ErrorInfo();
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        auto raw = Raw(*c.ticket);
        ASSERT_EQ(0, raw->Open(settings.c_str()));
        EXPECT_EQ(c.done, raw->Exec(c.sql) == 0) << raw->ErrorInfo();
        if (!c.done) {
            EXPECT_TRUE(Refused(raw->ErrorInfo())) << raw->ErrorInfo();
        }
    }
    if (Pg()) {
        // With SELECT alone an operator locks none of them, nor puts code on them.
        for (const char* sql :
             {"BEGIN;LOCK TABLE users, zaccountm, accountuserauth IN ACCESS EXCLUSIVE MODE",
              "BEGIN;LOCK TABLE zaccountm IN EXCLUSIVE MODE", "BEGIN;LOCK TABLE accountuserauth IN ROW EXCLUSIVE MODE",
              "BEGIN;SELECT * FROM accountuserauth FOR UPDATE", "ALTER TABLE AccountUserAuth DISABLE TRIGGER ALL",
              "ALTER TABLE zAccountM DISABLE TRIGGER mx_guard",
              "CREATE RULE r AS ON UPDATE TO zAccountM DO ALSO DELETE FROM AccountUserAuth",
              "TRUNCATE AccountUserAuth", "SELECT mx_secret.gateway_write('x', 'DELETE FROM users', '{}')"}) {
            SCOPED_TRACE(sql);
            auto raw = Raw(clerk);
            ASSERT_EQ(0, raw->Open(settings.c_str()));
            EXPECT_NE(0, raw->Exec(sql));
            EXPECT_TRUE(Refused(raw->ErrorInfo())) << raw->ErrorInfo();
            raw->Exec("ROLLBACK");
        }
        // A client's temporary tables of the names never stand in for the
        // rows the rights calls check.
        {
            auto byBoss = Raw(boss);
            ASSERT_EQ(0, byBoss->Open(settings.c_str()));
            ASSERT_EQ(0, byBoss->Exec("CREATE TEMP TABLE accountuserauth (lId INTEGER, lAccountId INTEGER, lUserId "
                                      "INTEGER, lAuthId INTEGER, bMaster SMALLINT);CREATE TEMP TABLE users (lUserId "
                                      "INTEGER, sUserId TEXT, sUserName TEXT, bUse SMALLINT)"))
                << byBoss->ErrorInfo();
            EXPECT_EQ(RIGHTS_E_REFUSED, byBoss->Rights(RIGHTS_OPERATOR_EDIT, {"2", "02", "me"}));
            EXPECT_EQ(RIGHTS_E_REFUSED, byBoss->Rights(RIGHTS_GRANT, {"1", "2", "2000", "0"}));
        }
        // A database laid out before, whose data role could write the
        // tables, is laid out again at its next open: the writes go.
        {
            localsql::CSQLDB su;
            ASSERT_EQ(0, su.Open(settings.c_str(), "", "", dbtest::PgServerOption().c_str()));
            const std::string role = "\"" + m_relay->DataRole() + "\"";
            ASSERT_EQ(0, su.ExecuteSQL(("GRANT INSERT, UPDATE, DELETE ON public.accountuserauth, public.users, "
                                        "public.zaccountm TO " +
                                        role)
                                           .c_str()))
                << su.GetErrorInfo();
        }
        for (const char* sql : {"INSERT INTO AccountUserAuth VALUES (99, 2, 2, 0, 1)",
                                "UPDATE Users SET lUserId = -77 WHERE lUserId = -1", "DELETE FROM zAccountM"}) {
            SCOPED_TRACE(sql);
            auto raw = Raw(clerk);
            ASSERT_EQ(0, raw->Open(settings.c_str()));
            EXPECT_NE(0, raw->Exec(sql));
            EXPECT_TRUE(Refused(raw->ErrorInfo())) << raw->ErrorInfo();
        }
        // Admin's schema upgrade still adds a column of a parameter.
        auto raw = Raw(admin);
        ASSERT_EQ(0, raw->Open(settings.c_str()));
        EXPECT_EQ(0, raw->Exec("ALTER TABLE zAccountM ADD lMine INTEGER")) << raw->ErrorInfo();
        EXPECT_EQ(0, raw->Exec("UPDATE zAccountM SET lMine = 1")) << raw->ErrorInfo();
    }
    // Nothing of it was written: the operators and rights are as they were.
    EXPECT_EQ("5", Cell("SELECT COUNT(*) FROM Users WHERE lUserId IN (-1, 1, 2, 3, 4) AND bUse = 1"));
    EXPECT_EQ("张三", Cell("SELECT sUserName FROM Users WHERE lUserId = 2"));
    EXPECT_EQ("5", Cell("SELECT COUNT(*) FROM AccountUserAuth"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE bMaster = 1 AND lUserId <> 1"));
    EXPECT_EQ("3", Cell("SELECT COUNT(*) FROM zAccountM WHERE (lId = 1 AND sAccId = '001') OR (lId = 2 AND sAccId = "
                        "'002') OR (lId = 3 AND sAccId = '003')"));
    EXPECT_EQ("3", Cell("SELECT COUNT(*) FROM zAccountM"));
    // A set code that a second row holds opens neither row's set (the
    // maintenance writes it here: no client can).
    ASSERT_EQ(0, m_set.Exec("UPDATE zAccountM SET sAccId = '002' WHERE lId = 1"));
    EXPECT_TRUE(Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword).empty());
    ASSERT_EQ(0, m_set.Exec("UPDATE zAccountM SET sAccId = '001' WHERE lId = 1"));
    EXPECT_FALSE(Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword).empty());
}

// The take-over road of a set's supervisor: made supervisor of set 003 by
// Admin's calls, he neither gives Admin's id to himself nor locks 主管 out
// nor removes Admin, by SQL or by the rights calls; Admin's ticket never
// becomes his.
TEST_P(GatewayRightsTest, ASupervisorNeverBecomesAdmin)
{
    const std::string settings = GetMqzwSetName().GetString();
    const std::string admin = AdminTicket();
    {
        auto byAdmin = Raw(admin);
        ASSERT_EQ(0, byAdmin->Open(settings.c_str()));
        ASSERT_EQ(RIGHTS_OK, byAdmin->Rights(RIGHTS_REVOKE_PAIR, {"1", "3"}));
        ASSERT_EQ(RIGHTS_OK, byAdmin->Rights(RIGHTS_GRANT, {"3", "3", "0", "1"}));
    }
    auto s = Open(settings.c_str());
    CSQLDB::SetLoginTicket(admin.c_str());
    ASSERT_EQ(LOGIN_OK, s->LoginSetPassword(logintest::kClearText, "li4"));
    CSQLDB::SetLoginTicket("");
    const std::string third = Ticket(0, logintest::kClearText, "li4");
    ASSERT_FALSE(third.empty());
    auto raw = Raw(third);
    ASSERT_EQ(0, raw->Open(settings.c_str()));
    for (const char* sql : {"UPDATE Users SET lUserId = -77 WHERE lUserId = -1",
                            "UPDATE Users SET lUserId = -1 WHERE lUserId = 3", "UPDATE Users SET bUse = 0 WHERE lUserId = 1",
                            "DELETE FROM Users WHERE lUserId = -1"}) {
        SCOPED_TRACE(sql);
        EXPECT_NE(0, raw->Exec(sql));
        EXPECT_TRUE(Refused(raw->ErrorInfo())) << raw->ErrorInfo();
    }
    struct Call
    {
        int call;
        std::vector<std::string> fields;
    } calls[] = {
        {RIGHTS_OPERATOR_EDIT, {"-1", "Admin", "Admin"}},
        {RIGHTS_OPERATOR_EDIT, {"3", "03", "me"}},    // himself: a supervisor
        {RIGHTS_OPERATOR_EDIT, {"1", "01", "主管"}},  // another set's supervisor
        {RIGHTS_OPERATOR_DELETE, {"-1"}},
        {RIGHTS_OPERATOR_DELETE, {"1"}},
        {RIGHTS_OPERATOR_DELETE, {"2"}},          // an operator of sets 001 and 002
        {RIGHTS_GRANT, {"1", "3", "0", "1"}},     // a supervisor row of set 001
        {RIGHTS_GRANT, {"3", "4", "0", "1"}},     // a supervisor flag in his own set
        {RIGHTS_GRANT, {"3", "2", "2000", "0"}},  // an operator of other sets
        {RIGHTS_GRANT, {"1", "4", "2000", "0"}},  // another set
        {RIGHTS_REVOKE_PAIR, {"1", "1"}},
        {RIGHTS_REVOKE_ROW, {"1"}},
        {RIGHTS_SET_DELETE, {"1"}},
        {RIGHTS_SET_ADD, {"001", "x"}},  // a second row of a code
        {RIGHTS_OPERATOR_ADD, {"-2", "x", "x", "1", "0", ""}},
        {RIGHTS_OPERATOR_ADD, {"1", "x", "x", "1", "0", ""}},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(RIGHTS_E_REFUSED, raw->Rights(c.call, c.fields));
    }
    std::string out;
    EXPECT_EQ(LOGIN_E_PASSWORD, s->Login(0, -1, "li4", out));
    EXPECT_EQ(LOGIN_OK, s->Login(0, logintest::kSupervisor, logintest::kSupervisorPassword, out));
    EXPECT_EQ("1", Cell("SELECT bUse FROM Users WHERE lUserId = 1"));
    EXPECT_EQ("5", Cell("SELECT COUNT(*) FROM Users WHERE lUserId IN (-1, 1, 2, 3, 4)"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE bMaster = 1 AND lAccountId = 1"));
}

// The rights calls' one table, row by row: each call as Admin, as a set's
// supervisor (主管 of set 001, by the settings database, or a year's) and
// as an ordinary operator, done or refused as the table says.
TEST_P(GatewayRightsTest, RightsCallsFollowTheirTableRowByRow)
{
    const std::string settings = GetMqzwSetName().GetString();
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    const std::string boss = Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword);
    const std::string admin = AdminTicket();
    std::string yearBoss;
    {
        auto y = Open(kYear1);
        std::string out;
        ASSERT_EQ(LOGIN_OK, y->Login(0, 1, logintest::kSupervisorPassword, out));
        yearBoss = TicketOf(out);
    }
    ASSERT_FALSE(clerk.empty() || boss.empty() || admin.empty() || yearBoss.empty());
    const std::string right = std::to_string(logintest::kRightLauncher);
    struct Row
    {
        const std::string* ticket;
        const char* database;
        int call;
        std::vector<std::string> fields;
        int result;
    } rows[] = {
        // A new operator: Admin and a supervisor; an ordinary operator none.
        {&clerk, settings.c_str(), RIGHTS_OPERATOR_ADD, {"0", "10", "c", "1", "0", ""}, RIGHTS_E_REFUSED},
        {&boss, settings.c_str(), RIGHTS_OPERATOR_ADD, {"0", "11", "b", "1", "0", ""}, RIGHTS_OK},          // 5
        {&admin, settings.c_str(), RIGHTS_OPERATOR_ADD, {"7", "12", "a", "1", "0", "m"}, RIGHTS_OK},        // 7
        {&admin, settings.c_str(), RIGHTS_OPERATOR_ADD, {"7", "13", "a", "1", "0", ""}, RIGHTS_E_REFUSED},  // taken
        {&admin, settings.c_str(), RIGHTS_OPERATOR_ADD, {"x", "13", "a", "1", "0", ""}, RIGHTS_E_REFUSED},
        {&admin, settings.c_str(), RIGHTS_OPERATOR_ADD, {"0", "13"}, RIGHTS_E_FIELDS},
        // Rights in the supervisor's own set for his own operators only.
        {&boss, settings.c_str(), RIGHTS_GRANT, {"1", "5", right, "0"}, RIGHTS_OK},
        {&boss, settings.c_str(), RIGHTS_GRANT, {"1", "5", "0", "1"}, RIGHTS_E_REFUSED},
        {&boss, settings.c_str(), RIGHTS_GRANT, {"2", "5", right, "0"}, RIGHTS_E_REFUSED},
        {&boss, settings.c_str(), RIGHTS_GRANT, {"1", "2", right, "0"}, RIGHTS_E_REFUSED},
        {&boss, settings.c_str(), RIGHTS_GRANT, {"1", "-1", right, "0"}, RIGHTS_E_REFUSED},
        {&clerk, settings.c_str(), RIGHTS_GRANT, {"1", "5", right, "0"}, RIGHTS_E_REFUSED},
        {&admin, settings.c_str(), RIGHTS_GRANT, {"2", "7", "0", "1"}, RIGHTS_OK},
        {&admin, settings.c_str(), RIGHTS_GRANT, {"9", "7", "0", "0"}, RIGHTS_E_REFUSED},  // no such set
        // Edits and deletes of operators.
        {&boss, settings.c_str(), RIGHTS_OPERATOR_EDIT, {"5", "11", "bb"}, RIGHTS_OK},
        {&boss, settings.c_str(), RIGHTS_OPERATOR_EDIT, {"7", "12", "aa"}, RIGHTS_E_REFUSED},  // supervisor of 002
        {&boss, settings.c_str(), RIGHTS_OPERATOR_EDIT, {"4", "04", "w5"}, RIGHTS_OK},         // only set 001
        {&clerk, settings.c_str(), RIGHTS_OPERATOR_EDIT, {"2", "02", "me"}, RIGHTS_E_REFUSED},
        {&admin, settings.c_str(), RIGHTS_OPERATOR_EDIT, {"7", "12", "aa"}, RIGHTS_OK},
        {&admin, settings.c_str(), RIGHTS_OPERATOR_EDIT, {"-1", "Admin", "x"}, RIGHTS_E_REFUSED},
        {&boss, settings.c_str(), RIGHTS_REVOKE_PAIR, {"1", "5"}, RIGHTS_OK},
        {&boss, settings.c_str(), RIGHTS_REVOKE_PAIR, {"2", "2"}, RIGHTS_E_REFUSED},
        {&boss, settings.c_str(), RIGHTS_REVOKE_ROW, {"5"}, RIGHTS_OK},         // 王五's row in set 001
        {&boss, settings.c_str(), RIGHTS_REVOKE_ROW, {"3"}, RIGHTS_E_REFUSED},  // 张三's row in set 002
        {&admin, settings.c_str(), RIGHTS_REVOKE_ROW, {"3"}, RIGHTS_OK},
        {&boss, settings.c_str(), RIGHTS_OPERATOR_DELETE, {"5"}, RIGHTS_OK},
        {&boss, settings.c_str(), RIGHTS_OPERATOR_DELETE, {"7"}, RIGHTS_E_REFUSED},
        {&clerk, settings.c_str(), RIGHTS_OPERATOR_DELETE, {"4"}, RIGHTS_E_REFUSED},
        {&admin, settings.c_str(), RIGHTS_OPERATOR_DELETE, {"7"}, RIGHTS_OK},
        {&admin, settings.c_str(), RIGHTS_OPERATOR_DELETE, {"-1"}, RIGHTS_E_REFUSED},
        // Sets: a new code only; a supervisor's own sets only.
        {&boss, settings.c_str(), RIGHTS_SET_ADD, {"004", "丁"}, RIGHTS_OK},              // 4
        {&boss, settings.c_str(), RIGHTS_GRANT, {"4", "1", "0", "1"}, RIGHTS_E_REFUSED},  // no year of it for him yet
        {&boss, settings.c_str(), RIGHTS_SET_ADD, {"002", "x"}, RIGHTS_E_REFUSED},
        {&clerk, settings.c_str(), RIGHTS_SET_ADD, {"005", "x"}, RIGHTS_E_REFUSED},
        {&admin, settings.c_str(), RIGHTS_SET_ADD, {"006", "戊"}, RIGHTS_OK},  // 5
        {&boss, settings.c_str(), RIGHTS_SET_REVOKE_ALL, {"2"}, RIGHTS_E_REFUSED},
        {&boss, settings.c_str(), RIGHTS_SET_DELETE, {"3"}, RIGHTS_E_REFUSED},
        {&admin, settings.c_str(), RIGHTS_SET_DELETE, {"5"}, RIGHTS_OK},
        {&boss, settings.c_str(), RIGHTS_SET_REVOKE_ALL, {"1"}, RIGHTS_OK},  // keeps his own supervisor row
        {&clerk, settings.c_str(), RIGHTS_SET_DELETE, {"1"}, RIGHTS_E_REFUSED},
        // A year's operators: its supervisor, never a supervisor flag of another.
        {&yearBoss, kYear1, RIGHTS_YEAR_OPERATOR_ADD, {"6", "new", "0"}, RIGHTS_OK},
        {&yearBoss, kYear1, RIGHTS_YEAR_OPERATOR_ADD, {"8", "me2", "1"}, RIGHTS_E_REFUSED},
        {&yearBoss, kYear1, RIGHTS_YEAR_OPERATOR_ADD, {"2", "again", "0"}, RIGHTS_E_REFUSED},
        {&yearBoss, kYear2, RIGHTS_YEAR_OPERATOR_ADD, {"6", "new", "0"}, RIGHTS_E_DB},  // not admitted there
        {&boss, kYear1, RIGHTS_YEAR_OPERATOR_EDIT, {"1", "boss2"}, RIGHTS_OK},          // himself
        {&boss, kYear1, RIGHTS_YEAR_OPERATOR_EDIT, {"6", "new2"}, RIGHTS_OK},
        {&boss, kYear1, RIGHTS_YEAR_OPERATOR_DELETE, {"1"}, RIGHTS_E_REFUSED},
        {&boss, kYear1, RIGHTS_YEAR_OPERATOR_DELETE, {"6"}, RIGHTS_OK},
        {&clerk, kYear1, RIGHTS_YEAR_OPERATOR_EDIT, {"2", "me"}, RIGHTS_E_REFUSED},
        {&clerk, kYear1, RIGHTS_YEAR_SET_ROW, {"1", "001", "x"}, RIGHTS_E_REFUSED},
        {&boss, kYear1, RIGHTS_YEAR_SET_ROW, {"1", "002", "x"}, RIGHTS_E_REFUSED},  // not the year's code
        {&boss, kYear1, RIGHTS_YEAR_REMAP_USERS, {"2:9;3:9"}, RIGHTS_E_REFUSED},    // 9 twice
        {&admin, kYear1, RIGHTS_YEAR_OPERATOR_ADD, {"8", "m8", "1"}, RIGHTS_OK},
        {&admin, settings.c_str(), RIGHTS_YEAR_OPERATOR_ADD, {"8", "m8", "1"}, RIGHTS_E_FIELDS},  // a year's call
        {&admin, settings.c_str(), 99, {"1"}, RIGHTS_E_FIELDS},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.database) + ": call " + std::to_string(r.call) + " " +
                     (r.fields.empty() ? std::string() : r.fields[0]));
        auto raw = Raw(*r.ticket);
        ASSERT_EQ(0, raw->Open(r.database));
        EXPECT_EQ(r.result, raw->Rights(r.call, r.fields));
    }
    // What the rows wrote, read as the test's own maintenance.
    EXPECT_EQ("5", Cell("SELECT COUNT(*) FROM Users"));
    EXPECT_EQ("w5", Cell("SELECT sUserName FROM Users WHERE lUserId = 4"));
    EXPECT_EQ("004", Cell("SELECT sAccId FROM zAccountM WHERE lId = 4"));
    EXPECT_EQ("4", Cell("SELECT COUNT(*) FROM zAccountM"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lAccountId = 4"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lAccountId = 1"));  // 主管's supervisor row
}

// 财务分工's new operator through the gateway: the set's supervisor, logged
// in to his set, makes him in the settings database (his row, password and
// the desktop's right in the set) and in the year; the login then offers
// him and he logs in. An ordinary operator of the set makes none.
TEST_P(GatewayRightsTest, AnOperatorTheSupervisorAddsInHisSetIsOneTheLoginOffers)
{
    const std::string settings = GetMqzwSetName().GetString();
    const std::string right = std::to_string(logintest::kRightLauncher);
    auto clerk = Open(settings.c_str());
    ASSERT_EQ(LOGIN_OK, LogIn(*clerk, 1, logintest::kClerk, ""));
    int id = 0;
    EXPECT_EQ(RIGHTS_E_REFUSED, clerk->RightsWrite(RIGHTS_OPERATOR_ADD, {"6", "6", "新会计", "1", "0", ""}, id));
    auto s = Open(settings.c_str());
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 1, logintest::kSupervisor, logintest::kSupervisorPassword));
    s->BeginTrans("xiugai");
    ASSERT_EQ(RIGHTS_OK, s->RightsWrite(RIGHTS_OPERATOR_ADD, {"6", "6", "新会计", "1", "0", ""}, id));
    ASSERT_EQ(6, id);
    ASSERT_EQ(LOGIN_OK, s->LoginSetPassword(6, "pw"));
    ASSERT_EQ(RIGHTS_OK, s->RightsWrite(RIGHTS_GRANT, {"1", "6", right, "0"}, id));
    EXPECT_EQ(RIGHTS_E_REFUSED, s->RightsWrite(RIGHTS_GRANT, {"2", "6", right, "0"}, id)) << "another set";
    ASSERT_EQ(0, s->CommitTrans("xiugai")) << s->GetErrorInfo();
    auto y = Open(kYear1);
    ASSERT_EQ(RIGHTS_OK, y->RightsWrite(RIGHTS_YEAR_OPERATOR_ADD, {"6", "新会计", "0"}, id));
    EXPECT_EQ(RIGHTS_OK, y->RightsWrite(RIGHTS_YEAR_OPERATOR_EDIT, {"6", "新会计2"}, id));
    EXPECT_EQ(RIGHTS_E_REFUSED, y->RightsWrite(RIGHTS_YEAR_OPERATOR_DELETE, {"1"}, id)) << "the supervisor";
    CSQLDB::SetLoginTicket("");
    const std::vector<std::string> offered = List(*Open(settings.c_str()), LOGINLIST_OPERATORS, 1);
    bool listed = false;
    for (size_t i = 0; i + 2 < offered.size(); i += 3)
        listed = listed || (offered[i] == "6" && offered[i + 2] == "新会计");
    EXPECT_TRUE(listed);
    EXPECT_FALSE(Ticket(1, 6, "pw").empty());
    EXPECT_TRUE(Ticket(2, 6, "pw").empty());
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lUserId = 6"));
    EXPECT_EQ("1", Cell("SELECT bUse FROM Users WHERE lUserId = 6"));
}

// The new-set road of 系统管理 as the wizard walks it through the gateway
// (on PostgreSQL under the client login): the set's row, its year made for
// the supervisor's ticket, the year's supervisor and set row, his password
// copied from the settings database inside the gateway (the clients' view
// of Users takes no hash), his supervisor row of the new set; one
// transaction on each database, and he logs in to the new set with the
// password of his settings row.
TEST_P(GatewayRightsTest, ANewSetIsMadeThroughTheRightsCallsAndThePasswordCopy)
{
    const std::string fresh = "Corvenda_MqZw_Vesk2003_009_1999";
    if (Pg())
        dbtest::DropPostgresDatabase(fresh);
    auto s = Open(GetMqzwSetName().GetString());
    ASSERT_EQ(LOGIN_OK, LogIn(*s, 0, logintest::kSupervisor, logintest::kSupervisorPassword));
    ASSERT_EQ(LOGIN_OK, s->LoginPassword(logintest::kSupervisor, logintest::kSupervisorPassword, "np1"));
    s->BeginTrans("jianzhang");
    int id = 0;
    ASSERT_EQ(RIGHTS_OK, s->RightsWrite(RIGHTS_SET_ADD, {"009", "新公司"}, id));
    EXPECT_EQ(4, id);
    const char* made = s->CallDllFunc("MxOperate", "MxDataOperate", ("1;" + fresh + ";" + kYear1).c_str());
    ASSERT_STREQ("0", made ? made : "(refused)");
    {
        auto y = Open(fresh.c_str());
        y->BeginTrans("xiugai");
        int unused = 0;
        EXPECT_EQ(RIGHTS_OK, y->RightsWrite(RIGHTS_YEAR_OPERATOR_DELETE, {"2"}, unused));
        EXPECT_EQ(RIGHTS_OK, y->RightsWrite(RIGHTS_YEAR_SET_ROW, {std::to_string(id), "009", "新公司"}, unused));
        EXPECT_EQ(RIGHTS_E_REFUSED, y->RightsWrite(RIGHTS_YEAR_OPERATOR_ADD, {"3", "li4", "1"}, unused));
        EXPECT_EQ(0, y->ExecuteSQL("UPDATE zAccountM SET sUnitName = '新公司', sGrade = '422'")) << y->GetErrorInfo();
        EXPECT_NE(0, y->ExecuteSQL("UPDATE Users SET sPassWord = '' WHERE lUserId = 1"));
        y->Rollback();
        y->BeginTrans("xiugai");
        ASSERT_EQ(RIGHTS_OK, y->RightsWrite(RIGHTS_YEAR_OPERATOR_DELETE, {"2"}, unused));
        ASSERT_EQ(RIGHTS_OK, y->RightsWrite(RIGHTS_YEAR_SET_ROW, {std::to_string(id), "009", "新公司"}, unused));
        ASSERT_EQ(0, y->ExecuteSQL("UPDATE zAccountM SET sUnitName = '新公司', sGrade = '422'")) << y->GetErrorInfo();
        ASSERT_EQ(LOGIN_OK, y->LoginCopyPassword(*s, logintest::kSupervisor)) << y->GetErrorInfo();
        ASSERT_EQ(0, y->CommitTrans("xiugai")) << y->GetErrorInfo();
    }
    EXPECT_EQ(RIGHTS_E_REFUSED, s->RightsWrite(RIGHTS_GRANT, {std::to_string(id), "2", "0", "1"}, id));
    ASSERT_EQ(RIGHTS_OK, s->RightsWrite(RIGHTS_GRANT, {"4", "1", "0", "1"}, id));
    EXPECT_EQ(RIGHTS_E_REFUSED, s->RightsWrite(RIGHTS_GRANT, {"4", "3", "0", "1"}, id)) << "it has its supervisor";
    ASSERT_EQ(0, s->CommitTrans("jianzhang")) << s->GetErrorInfo();
    CSQLDB::SetLoginTicket("");
    // He logs in to the new set, by the settings database and by its year.
    EXPECT_FALSE(Ticket(4, logintest::kSupervisor, "np1").empty());
    auto y = Open(fresh.c_str());
    std::string out;
    EXPECT_EQ(LOGIN_OK, y->Login(0, logintest::kSupervisor, "np1", out));
    EXPECT_EQ(LOGIN_E_PASSWORD, y->Login(0, logintest::kSupervisor, logintest::kSupervisorPassword, out));
    EXPECT_EQ(LOGIN_E_NOUSER, y->Login(0, 2, "", out));
    EXPECT_EQ("009", Cell("SELECT sAccId FROM zAccountM WHERE lId = 4"));
    y.reset();
    if (Pg())
        dbtest::DropPostgresDatabase(fresh);
}

INSTANTIATE_TEST_SUITE_P(Engines, GatewayRightsTest, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres),
                         [](const auto& info) {
                             return std::string(info.param == EngineKind::Sqlite ? "Sqlite" : "Postgres");
                         });

// The first start is the gateway's: while its own settings database is
// missing there is no operator to check (served as before); between its
// making and the first account set, while Admin's password is still the
// built-in empty one (which anyone may change into his own), the new set's
// wizard is served without a login; Admin's first password ends the first
// start for good, whatever a later caller opens.
// On PostgreSQL the gateway runs under a client login, as the setup kit
// installs it: the first start's databases are made by the owner login and
// every client statement of the window runs as the client login.
class GatewayFirstStart : public ::testing::TestWithParam<EngineKind>
{
protected:
    void TearDown() override
    {
        CSQLDB::SetLoginTicket("");
        if (GetParam() == EngineKind::Postgres)
            for (const std::string& db : {std::string(kYear1), std::string(GetMqzwSetName().GetString())})
                dbtest::DropPostgresDatabase(db);
    }
};

TEST_P(GatewayFirstStart, EndsWithAdminsFirstPassword)
{
    const bool pg = GetParam() == EngineKind::Postgres;
    if (pg) {
        DBTEST_NEED_POSTGRES();
    }
    CSQLDB::SetLoginTicket("");
    dbtest::CTestRelay relay(pg ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "first");
    if (pg) {
        ASSERT_TRUE(relay.UseClientLogin());
        for (const std::string& db : {std::string(kYear1), std::string(GetMqzwSetName().GetString())})
            dbtest::DropPostgresDatabase(db);
    }
    ASSERT_TRUE(relay.Start()) << relay.Output();
    const std::string settings = GetMqzwSetName().GetString();
    dbtest::CRawSession raw(relay.Port());
    ASSERT_TRUE(raw.Create());
    ASSERT_EQ(0, raw.Open(kYear1, "ODBC_CREATE=1"));
    EXPECT_EQ(0, raw.Exec("CREATE TABLE Early (a INTEGER)"));
    EXPECT_EQ("", raw.CallDll("MxDataFind", ("0;" + settings).c_str()));
    ASSERT_EQ("0", raw.CallDll("MxDataOperate", ("5;" + settings).c_str()));
    EXPECT_EQ("-1", raw.CallDll("MxDataOperate", ("5;" + settings).c_str())) << "never made twice";

    // The window: a session opened now serves the wizard's work.
    CSQLDB c;
    c.SetUrl(relay.Url().c_str());
    ASSERT_EQ(0, c.Open(kYear1, "", "", "ODBC_CREATE=1")) << c.GetErrorInfo();
    EXPECT_EQ(0, c.ExecuteSQL("CREATE TABLE T (a INTEGER)"));
    // The first set's supervisor gets his password without a login.
    ASSERT_EQ(0, c.ExecuteSQL("CREATE TABLE Users (lId INTEGER, lUserId INTEGER, sUserName VARCHAR(9), bMaster "
                              "SMALLINT, sPassWord VARCHAR(128));INSERT INTO Users (lId, lUserId, sUserName, bMaster) "
                              "VALUES (1, 1, 'boss', 1)"));
    EXPECT_EQ(LOGIN_E_PASSWORD, c.LoginPassword(1, "", "p"));
    ASSERT_EQ(LOGIN_OK, c.LoginSetPassword(1, "p"));
    std::string out;
    EXPECT_EQ(LOGIN_OK, c.Login(0, 1, "p", out));

    // Admin's first password, as the login does it, ends the first start.
    CSQLDB s;
    s.SetUrl(relay.Url().c_str());
    ASSERT_EQ(0, s.Open(settings.c_str(), "", "", "")) << s.GetErrorInfo();
    ASSERT_EQ(LOGIN_CHANGE_ONLY, s.Login(0, -1, "", out));
    CSQLDB::SetLoginTicket(TicketOf(out).c_str());
    ASSERT_EQ(LOGIN_OK, s.LoginPassword(-1, "", "Admin1"));
    int made = 0;
    EXPECT_EQ(RIGHTS_OK, s.RightsWrite(RIGHTS_OPERATOR_ADD, {"0", "01", "boss", "1", "0", ""}, made));
    EXPECT_EQ(1, made);
    CSQLDB::SetLoginTicket("");
    dbtest::CRawSession later(relay.Port());
    ASSERT_TRUE(later.Create());
    ASSERT_EQ(0, later.Open(kYear1));
    EXPECT_EQ(-1, later.Exec("INSERT INTO T VALUES (1)"));
    ASSERT_EQ(0, later.Open(settings.c_str()));
    EXPECT_EQ(-1, later.Exec("DELETE FROM AccountUserAuth"));
    EXPECT_EQ("", later.CallDll("MxDataOperate", "5;OtherSettings"));
    if (pg)  // a file database in another folder is the file engine's own case
        return;
    ASSERT_TRUE(mx::CreateDirectories((relay.Home() + "/Backup").c_str()));
    // Nor does a key holder make a database of that name there.
    EXPECT_EQ(-2, later.Open(settings.c_str(), ("ODBC_PATH=" + relay.Home() + "/Backup;ODBC_CREATE=1").c_str()));
    EXPECT_EQ(-1, later.Exec("CREATE TABLE Mine (a INTEGER)"));
}

INSTANTIATE_TEST_SUITE_P(Engines, GatewayFirstStart, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres),
                         [](const auto& info) {
                             return std::string(info.param == EngineKind::Sqlite ? "Sqlite" : "Postgres");
                         });

// A first start that cannot wedge. Two wizards at once: both have the
// gateway make the settings database, which appears once, made and laid out
// (the second is told it exists and goes on with it); the first holds its
// settings transaction (its set's row written, the next operator number
// read) while the gateway makes its year from the template and it opens
// it, and the second opens and reads the settings database meanwhile; the
// first's set is then listed. Interrupted (the gateway stopped inside the
// first wizard's transaction), the first start goes on after the restart
// and the next wizard makes the set.
class GatewayFirstStartRoad : public GatewayFirstStart
{
protected:
    void SetUp() override
    {
        m_pg = GetParam() == EngineKind::Postgres;
        if (m_pg) {
            DBTEST_NEED_POSTGRES();
        }
        CSQLDB::SetLoginTicket("");
        m_relay = std::make_unique<dbtest::CTestRelay>(m_pg ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite,
                                                       "firstroad");
        if (m_pg) {
            ASSERT_TRUE(m_relay->UseClientLogin());
            for (const std::string& db : {std::string(kYear1), Settings(), std::string(gatewaylogin::TemplateDbName())})
                dbtest::DropPostgresDatabase(db);
        }
        m_relay->Set("LockTimeoutSeconds", "2");
        ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
    }
    static std::string Settings() { return GetMqzwSetName().GetString(); }
    bool Open(CSQLDB& c, const std::string& name)
    {
        c.SetUrl(m_relay->Url().c_str());
        return c.Open(name.c_str(), "", "", "") == 0;
    }
    static bool Reads(CSQLDB& c, const char* sql)
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const int r = c.GetData(sql, cells, cols, rows);
        c.ReleaseBuffer(cells, cols, rows);
        return r == 0;
    }
    // The wizard's settings as MakeSettings has them made: "0" made, "-1"
    // refused (then the settings database must be there).
    std::string MakeSettings()
    {
        dbtest::CRawSession server(m_relay->Port());
        EXPECT_TRUE(server.Create());
        if (!server.CallDll("MxDataFind", ("0;" + Settings()).c_str()).empty())
            return "found";
        return server.CallDll("MxDataOperate", ("5;" + Settings()).c_str());
    }
    // The new set's settings transaction up to the year's making, as the
    // wizard runs it.
    void BeginSet(CSQLDB& settings, const char* code)
    {
        ASSERT_TRUE(Open(settings, Settings())) << settings.GetErrorInfo();
        settings.BeginTrans("jianzhang");
        int id = 0;
        ASSERT_EQ(RIGHTS_OK, settings.RightsWrite(RIGHTS_SET_ADD, {code, "first"}, id)) << settings.GetErrorInfo();
        ASSERT_EQ(1, id);
        ASSERT_TRUE(Reads(settings, "SELECT MAX(lUserId) FROM Users WHERE lUserId > 0")) << settings.GetErrorInfo();
    }
    // Its year made and opened, its supervisor's rows, the commit.
    void EndSet(CSQLDB& settings)
    {
        dbtest::CRawSession server(m_relay->Port());
        ASSERT_TRUE(server.Create());
        ASSERT_EQ("0", server.CallDll("MxDataOperate", ("1;" + std::string(kYear1) + ";").c_str())) << m_relay->Output();
        CSQLDB year;
        ASSERT_TRUE(Open(year, kYear1)) << year.GetErrorInfo();
        EXPECT_TRUE(Reads(year, "SELECT COUNT(*) FROM Code")) << year.GetErrorInfo();
        int id = 0;
        ASSERT_EQ(RIGHTS_OK, settings.RightsWrite(RIGHTS_OPERATOR_ADD, {"1", "1", "boss", "1", "0", ""}, id))
            << settings.GetErrorInfo();
        ASSERT_EQ(RIGHTS_OK, settings.RightsWrite(RIGHTS_GRANT, {"1", "1", "0", "1"}, id)) << settings.GetErrorInfo();
        ASSERT_EQ(LOGIN_OK, settings.LoginSetPassword(1, "p"));
        ASSERT_EQ(0, settings.CommitTrans("jianzhang")) << settings.GetErrorInfo();
    }
    // The account sets the settings database lists before a login.
    std::vector<std::string> Sets()
    {
        CSQLDB c;
        std::vector<std::string> out;
        if (!Open(c, Settings()))
            return {"(no open: " + std::string(c.GetErrorInfo()) + ")"};
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (c.LoginList(LOGINLIST_SETS, 0, cells, cols, rows) == LOGIN_OK)
            for (int r = 0; r < rows; ++r)
                out.emplace_back(cells[r * cols + 1] ? cells[r * cols + 1] : "");
        c.ReleaseBuffer(cells, cols, rows);
        return out;
    }
    void TearDown() override
    {
        CSQLDB::SetLoginTicket("");
        if (m_relay)
            m_relay->Stop();
        if (m_pg)
            dbtest::DropPostgresDatabase(gatewaylogin::TemplateDbName());
        GatewayFirstStart::TearDown();
    }

    bool m_pg = false;
    std::unique_ptr<dbtest::CTestRelay> m_relay;
};

TEST_P(GatewayFirstStartRoad, TwoWizardsAtOnceEndInOneUsableSet)
{
    // A work copy an interrupted maker left behind goes with the next making.
    const std::string left = Settings() + "_new_0123456789abcdef";
    if (m_pg) {
        dbtest::DropPostgresDatabase(left);
        localsql::CSQLDB su;
        ASSERT_EQ(0, su.Open(left.c_str(), "", "", (dbtest::PgServerOption() + ";ODBC_CREATE=1").c_str()));
        su.Close();
        ASSERT_TRUE(m_relay->GiveToOwner(left));
    }
    std::string made[2];
    {
        std::thread other([&] { made[1] = MakeSettings(); });
        made[0] = MakeSettings();
        other.join();
    }
    std::sort(std::begin(made), std::end(made));
    EXPECT_TRUE((made[0] == "-1" || made[0] == "found") && made[1] == "0") << made[0] << " " << made[1];
    EXPECT_EQ("found", MakeSettings());
    EXPECT_EQ(std::string::npos, m_relay->Output().find("_aside")) << m_relay->Output();
    if (m_pg) {
        localsql::CSQLDB su;
        ASSERT_EQ(0, su.Open("postgres", "", "", dbtest::PgServerOption().c_str()));
        char** cells = nullptr;
        int cols = 0, rows = 0;
        ASSERT_EQ(0, su.GetData(("SELECT datname FROM pg_database WHERE datname LIKE '" + Settings() + "\\_%'").c_str(),
                                cells, cols, rows));
        EXPECT_EQ(0, rows) << "a work copy is left";
        su.ReleaseBuffer(cells, cols, rows);
    }
    CSQLDB first, second;
    BeginSet(first, "001");
    ASSERT_TRUE(Open(second, Settings())) << second.GetErrorInfo();
    EXPECT_TRUE(Reads(second, "SELECT COUNT(*) FROM zAccountM")) << second.GetErrorInfo();
    EndSet(first);
    EXPECT_EQ(std::vector<std::string>{"001"}, Sets());
    std::string out;
    EXPECT_EQ(LOGIN_OK, first.Login(0, 1, "p", out));
}

TEST_P(GatewayFirstStartRoad, AnInterruptedFirstStartIsCompletedByTheNext)
{
    ASSERT_EQ("0", MakeSettings());
    {
        CSQLDB first;
        BeginSet(first, "001");
        m_relay->Stop(SIGKILL);
    }
    ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
    EXPECT_EQ("found", MakeSettings());
    EXPECT_EQ(std::vector<std::string>{}, Sets());
    CSQLDB next;
    BeginSet(next, "001");
    EndSet(next);
    EXPECT_EQ(std::vector<std::string>{"001"}, Sets());
    // Over now: a new session without a login is served nothing.
    m_relay->Stop();
    ASSERT_TRUE(m_relay->Start()) << m_relay->Output();
    CSQLDB late;
    ASSERT_TRUE(Open(late, Settings()));
    EXPECT_FALSE(Reads(late, "SELECT COUNT(*) FROM zAccountM"));
}

// PostgreSQL: a layout the owner must make while a client session holds
// the tables in an open transaction (the wedge of two first starts) waits
// no longer than its bound: the open that needs it is told to try again,
// the client's transaction goes on, and once it is over the layout is made.
class GatewayFirstStartPgRoad : public GatewayFirstStartRoad
{
};

TEST_P(GatewayFirstStartPgRoad, ALayoutNeverWaitsOnAClientsTransaction)
{
    ASSERT_EQ("0", MakeSettings());
    CSQLDB holder;
    BeginSet(holder, "001");
    {
        // Something the layout must mend: a relation of the public schema
        // left to the owner.
        localsql::CSQLDB su;
        ASSERT_EQ(0, su.Open(Settings().c_str(), "", "", dbtest::PgServerOption().c_str()));
        ASSERT_EQ(0, su.ExecuteSQL(("ALTER TABLE public.abidtable OWNER TO " + std::string("\"") + m_relay->OwnerRole() + "\"").c_str()))
            << su.GetErrorInfo();
    }
    CSQLDB waiting;
    EXPECT_FALSE(Open(waiting, Settings()));
    EXPECT_NE(std::string(waiting.GetErrorInfo()).find("请稍后重试"), std::string::npos) << waiting.GetErrorInfo();
    int id = 0;
    ASSERT_EQ(RIGHTS_OK, holder.RightsWrite(RIGHTS_OPERATOR_ADD, {"1", "1", "boss", "1", "0", ""}, id))
        << holder.GetErrorInfo();
    ASSERT_EQ(RIGHTS_OK, holder.RightsWrite(RIGHTS_GRANT, {"1", "1", "0", "1"}, id)) << holder.GetErrorInfo();
    ASSERT_EQ(0, holder.CommitTrans("jianzhang")) << holder.GetErrorInfo();
    CSQLDB after;
    EXPECT_TRUE(Open(after, Settings())) << after.GetErrorInfo();
    EXPECT_EQ(std::vector<std::string>{"001"}, Sets());
}

INSTANTIATE_TEST_SUITE_P(Engines, GatewayFirstStartRoad, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres),
                         [](const auto& info) {
                             return std::string(info.param == EngineKind::Sqlite ? "Sqlite" : "Postgres");
                         });
DBTEST_POSTGRES_ONLY(GatewayFirstStartPgRoad);


// A PostgreSQL settings database laid out for a client login, served by a
// gateway configured without one, would refuse every login unexplained: its
// open is refused with the reason.
TEST(GatewayClientLayout, WithoutAClientLoginTheOpenSaysWhy)
{
    DBTEST_NEED_POSTGRES();
    CSQLDB::SetLoginTicket("");
    dbtest::CTestRelay relay(dbtest::RelayEngine::Postgres, "layout");
    ASSERT_TRUE(relay.UseClientLogin());
    ASSERT_TRUE(relay.Start()) << relay.Output();
    CSettingsDb set;
    ASSERT_TRUE(set.Create(EngineKind::Postgres, relay.DatabaseFolder())) << set.Db().GetErrorInfo();
    ASSERT_TRUE(relay.GiveToOwner(set.Name()));
    const std::string settings = GetMqzwSetName().GetString();
    {
        CSQLDB c;
        c.SetUrl(relay.Url().c_str());
        ASSERT_EQ(0, c.Open(settings.c_str(), "", "", "")) << c.GetErrorInfo();
        std::string out;
        EXPECT_EQ(LOGIN_OK, c.Login(0, logintest::kSupervisor, logintest::kSupervisorPassword, out));
    }
    relay.Stop();
    relay.Set("DBCLIENTUSERNAME", "");
    ASSERT_TRUE(relay.Start()) << relay.Output();
    CSQLDB c;
    c.SetUrl(relay.Url().c_str());
    EXPECT_EQ(-2, c.Open(settings.c_str(), "", "", ""));
    EXPECT_NE(std::string(c.GetErrorInfo()).find("DBCLIENTUSERNAME"), std::string::npos) << c.GetErrorInfo();
    std::string out;
    EXPECT_EQ(LOGIN_E_DB, c.Login(0, logintest::kSupervisor, logintest::kSupervisorPassword, out));
    EXPECT_NE(relay.Output().find("open refused"), std::string::npos);
}

}  // namespace
