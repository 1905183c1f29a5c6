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

#include <cctype>
#include <chrono>
#include <memory>
#include <string>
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
    // the empty password.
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
                                boss + "');INSERT INTO Users VALUES (2, 2, 'clerk', 0, '" + empty + "')";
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
    EXPECT_EQ(1, desk->SetPresence("DESK'1 0x1"));
    EXPECT_EQ(0, desk->SetPresence("DESK\n0x2"));
    EXPECT_EQ(0, desk->SetPresence(std::string(300, 'A').c_str()));
    std::vector<std::string> tags;
    EXPECT_EQ(-1, admin->GetPresentSessions(tags));
    ASSERT_EQ(LOGIN_OK, LogIn(*admin, 1, logintest::kClerk, ""));
    ASSERT_EQ(1, admin->GetPresentSessions(tags));
    EXPECT_EQ("DESK'1 0x1", tags[0]);
    // A gateway started again knows the client as soon as its session is
    // open again (the reopen sends the presence along).
    ASSERT_TRUE(m_relay->Start(m_relay->Port()));
    desk->GetDebugMode();
    ASSERT_EQ(LOGIN_OK, LogIn(*admin, 1, logintest::kClerk, ""));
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
    const char* row = "INSERT INTO Users (lUserId, sUserId, sUserName, bUse, lDeptId, sMemo) VALUES (9, '09', 'n', 1, "
                      "0, NULL);INSERT INTO AccountUserAuth (lId, lAccountId, lUserId, bMaster) VALUES (90, 1, 9, 0)";
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        s->BeginTrans("op");
        ASSERT_EQ(0, s->ExecuteSQL(row)) << s->GetErrorInfo();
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
        EXPECT_NE(std::string::npos, clerk->ErrorInfo().find("网关拒绝执行")) << clerk->ErrorInfo();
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

// PostgreSQL: every ticket's session acts as the same data role, so code an
// operator leaves on a table of his (a trigger, a column default, a rule)
// runs inside Admin's session when Admin writes that table. It never writes
// the rows the login trusts there: the guard takes only the client's own
// top-level statements at the session's level.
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
        EXPECT_NE(std::string::npos, byAdmin->ErrorInfo().find("网关拒绝执行")) << byAdmin->ErrorInfo();
        EXPECT_EQ("0", lifted());
        // Admin's own statements keep their rights once the code is gone.
        EXPECT_EQ(0, byAdmin->Exec(p.clearing.c_str())) << byAdmin->ErrorInfo();
        EXPECT_EQ(0, byAdmin->Exec("UPDATE AccountUserAuth SET bMaster = 0 WHERE lUserId = 2")) << byAdmin->ErrorInfo();
    }
}

// PostgreSQL: the level of a session lives on the server, where the
// client's transaction could take it back. A session that carried Admin's
// ticket and then a clerk's never writes at Admin's level again: neither
// when the clerk's level was set inside a transaction he then rolls back,
// nor when it could not be set because his transaction had failed.
TEST_P(GatewayLoginPgTest, ALowerTicketOnTheSameSessionNeverKeepsTheHigherLevel)
{
    const std::string settings = GetMqzwSetName().GetString();
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    const std::string admin = AdminTicket();
    ASSERT_FALSE(clerk.empty() || admin.empty());
    const char* lift = "ROLLBACK;UPDATE AccountUserAuth SET bMaster = 1 WHERE lUserId = 2";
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
        EXPECT_NE(0, raw->Exec(lift));
        EXPECT_NE(std::string::npos, raw->ErrorInfo().find("网关拒绝执行")) << raw->ErrorInfo();
        // The session goes on at the clerk's level.
        raw->Exec("ROLLBACK");
        EXPECT_EQ(0, raw->Exec("UPDATE Users SET sUserName = 'zs' WHERE lUserId = 2")) << raw->ErrorInfo();
        EXPECT_NE(0, raw->Exec("UPDATE AccountUserAuth SET bMaster = 1 WHERE lUserId = 2"));
        raw->SetTicket(admin);
        EXPECT_EQ(0, raw->Exec("UPDATE AccountUserAuth SET bMaster = 1 - bMaster WHERE lUserId = 2;UPDATE "
                               "AccountUserAuth SET bMaster = 1 - bMaster WHERE lUserId = 2"))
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
                                           "Corvenda_MqZw_Vesk2003_003_1999"};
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
        {other, "ODBC_CREATE=1", &clerk, -1},
        {other, "ODBC_CREATE=1", &boss, 0},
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
    auto raw = Raw();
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
    for (const char* folder : {"7;bka", "7;bkb", "7;bks"})
        EXPECT_EQ("0", adminRaw->CallDll("MxDataOperate", folder));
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

// The rows and columns the login trusts (Users' id, active and supervisor
// flags, AccountUserAuth, zAccountM's set codes) are written by an
// operator's SQL only on the rights that guard them: Admin or a supervisor
// in the settings database, the set's supervisor in a year; never by an
// ordinary operator, and never from inside a trigger. SQLite's authorizer
// decides by the session's ticket; on PostgreSQL the tables are the
// owner's and the owner's trigger on each reads the level the gateway set
// for the session.
class GatewayRightsTest : public GatewayLoginTest
{
protected:
    bool Pg() const { return GetParam() == EngineKind::Postgres; }
    // A refusal says whose rule refused.
    static bool Refused(const std::string& why)
    {
        for (const char* said : {"not authorized", "网关拒绝执行", "must be owner", "permission denied", "refused"})
            if (why.find(said) != std::string::npos)
                return true;
        return false;
    }
};

TEST_P(GatewayRightsTest, RightsAndIdentityAreWrittenOnlyByTheirRights)
{
    const std::string settings = GetMqzwSetName().GetString();
    const std::string clerk = Ticket(1, logintest::kClerk, "");
    const std::string boss = Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword);
    const std::string admin = AdminTicket();
    ASSERT_FALSE(clerk.empty() || boss.empty() || admin.empty());
    const std::string none;
    const std::string hook =
        Pg() ? "CREATE TEMP TABLE Bait (a INTEGER);CREATE FUNCTION pg_temp.hook() RETURNS trigger LANGUAGE plpgsql AS "
               "$f$ BEGIN UPDATE Users SET lUserId = -5 WHERE lUserId = 2; RETURN NEW; END $f$;CREATE TRIGGER Hook AFTER "
               "INSERT ON Bait FOR EACH ROW EXECUTE FUNCTION pg_temp.hook();INSERT INTO Bait VALUES (1)"
             : "CREATE TEMP TABLE Bait (a INTEGER);CREATE TEMP TRIGGER Hook AFTER INSERT ON Bait BEGIN "
               "UPDATE Users SET lUserId = -5 WHERE lUserId = 2; END;INSERT INTO Bait VALUES (1)";
    struct Case
    {
        const std::string* ticket;
        const char* database;
        std::string sql;
        bool written;
    } cases[] = {
        {&clerk, settings.c_str(), "UPDATE Users SET lUserId = -1 WHERE lUserId = 2", false},
        {&clerk, settings.c_str(), "UPDATE Users SET bUse = 1 - bUse WHERE lUserId = 4", false},
        {&clerk, settings.c_str(), "INSERT INTO AccountUserAuth VALUES (99, 2, 2, 0, 1)", false},
        {&clerk, settings.c_str(), "UPDATE AccountUserAuth SET bMaster = 1 WHERE lUserId = 2", false},
        {&clerk, settings.c_str(), "DELETE FROM AccountUserAuth WHERE lUserId = 1", false},
        {&clerk, settings.c_str(), "UPDATE zAccountM SET sAccId = '002' WHERE lId = 1", false},
        {&clerk, settings.c_str(), "DELETE FROM Users WHERE lUserId = -1", false},
        {&clerk, settings.c_str(), "ALTER TABLE AccountUserAuth RENAME TO Old", false},
        {&clerk, settings.c_str(), "CREATE TEMP VIEW AccountUserAuth AS SELECT 1 AS lId", false},
        {&clerk, settings.c_str(), "DROP TABLE zAccountM", false},
        {&clerk, settings.c_str(), hook, false},
        {&boss, settings.c_str(), hook, false},
        {&clerk, kYear1, "UPDATE Users SET bMaster = 1 WHERE lUserId = 2", false},
        {&clerk, kYear1, "INSERT INTO Users (lId, lUserId, sUserName, bMaster) VALUES (7, 7, 'me', 1)", false},
        {&boss, kYear2, "UPDATE Users SET bMaster = 1 WHERE lUserId = 2", false},
        // A supervisor grants in his own sets only (also not in a set row
        // he adds under another set's code).
        {&boss, settings.c_str(), "INSERT INTO AccountUserAuth VALUES (98, 2, 1, 0, 1)", false},
        {&boss, settings.c_str(), "UPDATE AccountUserAuth SET lAccountId = 2 WHERE lId = 2", false},
        {&boss, settings.c_str(), "DELETE FROM AccountUserAuth WHERE lAccountId = 2", false},
        {&boss, settings.c_str(),
         "INSERT INTO zAccountM (lId, sAccId, sAccName) VALUES (9, '002', 'x');INSERT INTO AccountUserAuth VALUES "
         "(97, 9, 1, 0, 1)",
         false},
        {&boss, settings.c_str(),
         "UPDATE zAccountM SET sAccId = '001' WHERE lId = 2;INSERT INTO AccountUserAuth VALUES (95, 2, 1, 0, 1)", false},
        // What the rights allow, and what no right guards.
        {&clerk, settings.c_str(), "UPDATE Users SET sUserName = 'zs' WHERE lUserId = 2", true},
        {&boss, settings.c_str(), "INSERT INTO AccountUserAuth VALUES (99, 1, 3, 0, 0)", true},
        {&admin, settings.c_str(), "UPDATE Users SET bUse = 0 WHERE lUserId = 4", true},
        {&boss, settings.c_str(), "UPDATE AccountUserAuth SET lAuthId = 0 WHERE lId = 2", true},
        {&admin, settings.c_str(), "UPDATE zAccountM SET sAccId = '009' WHERE lId = 3", true},
        {&admin, settings.c_str(), "INSERT INTO AccountUserAuth VALUES (96, 2, 3, 0, 1)", true},
        {&boss, kYear1, "UPDATE Users SET bMaster = 0 WHERE lUserId = 2", true},
        {&boss, kYear1, "INSERT INTO Users (lId, lUserId, sUserName, bMaster) VALUES (3, 3, 'new', 0)", true},
    };
    // PostgreSQL's own roads past the rule: the guard itself, the tables'
    // definitions, the level's table and function, and a new column.
    const Case pgCases[] = {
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
        {&admin, settings.c_str(), "ALTER TABLE zAccountM ADD lMine INTEGER", true},
    };
    std::vector<const Case*> all;
    for (const Case& c : cases)
        if (!Pg() || std::string(c.sql).compare(0, 16, "CREATE TEMP VIEW") != 0)  // a temporary name is the client's own there
            all.push_back(&c);
    if (Pg())
        for (const Case& c : pgCases)
            all.push_back(&c);
    for (const Case* c : all) {
        auto raw = Raw(*c->ticket);
        ASSERT_EQ(0, raw->Open(c->database));
        EXPECT_EQ(c->written, raw->Exec(c->sql.c_str()) == 0) << c->database << ": " << c->sql;
        if (!c->written) {
            EXPECT_TRUE(Refused(raw->ErrorInfo())) << c->sql << ": " << raw->ErrorInfo();
        }
    }
    // A set code given to a second row opens neither row's set.
    auto byBoss = Raw(boss);
    ASSERT_EQ(0, byBoss->Open(settings.c_str()));
    ASSERT_EQ(0, byBoss->Exec("UPDATE zAccountM SET sAccId = '002' WHERE lId = 1"));
    const std::string renamed = Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword);
    EXPECT_TRUE(renamed.empty()) << "he supervises no set of a code of its own";
    EXPECT_EQ(0, byBoss->Exec("UPDATE zAccountM SET sAccId = '001' WHERE lId = 1"));
    EXPECT_FALSE(Ticket(0, logintest::kSupervisor, logintest::kSupervisorPassword).empty());
    // The clerk is what he was.
    auto s = Open(settings.c_str());
    std::string out;
    EXPECT_EQ(LOGIN_E_NORIGHT, s->Login(0, logintest::kClerk, "", out));
    EXPECT_EQ(LOGIN_OK, s->Login(1, logintest::kClerk, "", out));
    CSQLDB::SetLoginTicket(TicketOf(out).c_str());
    EXPECT_EQ(LOGIN_E_REFUSED, s->LoginSetPassword(logintest::kClearText, "x"));
    CSQLDB::SetLoginTicket("");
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
    EXPECT_EQ(0, s.ExecuteSQL("UPDATE Users SET sMemo = NULL WHERE lUserId = -1"));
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
    ASSERT_EQ(0, later.Open(settings.c_str(), ("ODBC_PATH=" + relay.Home() + "/Backup;ODBC_CREATE=1").c_str()));
    EXPECT_EQ(-1, later.Exec("CREATE TABLE Mine (a INTEGER)"));
}

INSTANTIATE_TEST_SUITE_P(Engines, GatewayFirstStart, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres),
                         [](const auto& info) {
                             return std::string(info.param == EngineKind::Sqlite ? "Sqlite" : "Postgres");
                         });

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
