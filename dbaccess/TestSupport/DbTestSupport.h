// Test support of the gateway: a RelayServer child with a data folder and
// settings of its own on a free loopback port, on top of the database
// test-support (the test PostgreSQL server with the CI rule, unique names
// and folders), and a raw HTTP client for what RemoteSql never sends. Used by
// tests and benchmarks alike.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SqlTestSupport.h"

class PackStream;

namespace dbtest {

enum class RelayEngine { Sqlite,
                         Postgres };

// A RelayServer child. Its data root ($CORVENDA_HOME) and its registry
// ($CORVENDA_REGISTRY) are folders of its own, so gateways of one test
// never share settings or databases: SQLite files go to Home()/MqZwZt,
// PostgreSQL databases to the test server, whose superuser login the child
// is allowed ("AllowPrivilegedRole" 1; set it to 0 to see the refusal).
class CTestRelay
{
public:
    explicit CTestRelay(RelayEngine engine = RelayEngine::Sqlite, const char* tag = "relay");
    ~CTestRelay();  // stops a server that is still running
    CTestRelay(const CTestRelay&) = delete;
    CTestRelay& operator=(const CTestRelay&) = delete;

    // A value under "SOFTWARE\Corvenda\RelayServer" for the next Start.
    void Set(const std::string& name, const std::string& value);
    // Starts the server (port 0: a free one) and waits for its first line.
    bool Start(int port = 0);
    // Ends it with sig (SIGKILL: as a crash) and waits for it.
    void Stop(int sig = SIGTERM);

    int Port() const { return m_port; }
    // The running server's process id (-1 when it is not running).
    pid_t Pid() const { return m_pid; }
    // What the server printed so far (its event log outside systemd).
    std::string Output() const;
    std::string Url() const;
    const std::string& Home() const { return m_home; }
    // Home()/MqZwZt, where the gateway's file databases lie.
    std::string DatabaseFolder() const { return m_home + "/MqZwZt"; }
    // Logs operator userId in for account set set (0: Admin or a supervisor)
    // on the running gateway's settings database, as the login library does,
    // and makes the ticket this process's (RemoteSql's SetLoginTicket), so
    // that a confined gateway whose settings database holds account sets
    // serves this process's calls. The gateway's LOGIN_ result.
    int LogIn(int set, int userId, const char* typed);

    // PostgreSQL: the gateway's three roles as an administrator makes them,
    // with names unique to the call, made by the test server's superuser: an
    // owner login (CREATEDB) as DBUSERNAME, a NOLOGIN data role it belongs
    // to, and a client login of that role alone as DBCLIENTUSERNAME. The
    // gateway is no longer allowed a privileged role. For the next Start;
    // false when a role could not be made.
    bool UseClientLogin();
    const std::string& OwnerRole() const { return m_owner; }
    const std::string& DataRole() const { return m_data; }
    const std::string& ClientRole() const { return m_client; }
    // Hands a database the test server's superuser made (and its public
    // schema's relations) to the owner login, as if the gateway had made it.
    bool GiveToOwner(const std::string& db);

private:
    bool WriteSettings();

    std::string m_owner, m_data, m_client;
    std::string m_home;
    std::map<std::string, std::string> m_settings;
    bool m_dirty = true;
    pid_t m_pid = -1;
    int m_port = 0;
};

// A gateway's answer to a raw request: its status (0 when none came) and body.
struct RawReply
{
    int status = 0;
    std::vector<uint8_t> body;
};
// The head of a plain HTTP/1.1 POST of length body bytes.
std::string PostHead(size_t length);
// Sends head and body to the loopback port and reads the reply up to the
// close or, on a kept connection, the reply's Content-Length. from: the
// client's own loopback address (e.g. "127.0.0.2"; empty: the kernel's
// choice), so that a test plays clients of several addresses.
RawReply RawPost(int port, const std::string& head, const std::vector<uint8_t>& body, const std::string& from = "");

// A gateway session driven by single packed calls over HTTP, as a hostile
// client sends them: texts RemoteSql never sends (a re-open without a name
// after a refused open) and a login ticket of its choosing in "X-Mx-Login".
class CRawSession
{
public:
    explicit CRawSession(int port, const std::string& from = "") : m_port(port), m_from(from) {}
    void SetTicket(const std::string& ticket) { m_ticket = ticket; }
    const std::string& Ticket() const { return m_ticket; }
    // DBECreateDB: false when no session handle came back.
    bool Create();
    int Handle() const { return m_handle; }
    // DBEOpen with exactly these texts (db "" is a re-open); -8 without a reply.
    int Open(const char* db, const char* options = "");
    int Close();
    int Exec(const char* sql);  // DBEExecuteSQL
    // DBECallDllFunc of MxOperate; "" for a refusal or an empty answer.
    std::string CallDll(const char* function, const char* param);
    // DBEGetErrorInfo.
    std::string ErrorInfo();
    // DBERightsWrite: the RIGHTS_ result (-8 without a reply), *newId the
    // row it made.
    int Rights(int call, const std::vector<std::string>& fields, int* newId = nullptr);
    // DBELogin: the LOGIN_ result (-8 without a reply); a ticket it gives
    // becomes the session's.
    int Login(int set, int userId, const char* typed);
    // DBELoginHandOver under the session's ticket: the token, "" when none.
    std::string HandOver();
    // DBESetPresence.
    int SetPresence(const char* tag, int everyMs = 30000);

private:
    // Sends one call whose arguments after the handle are texts; the reply's
    // first item (the result) into *item, its copy kept in m_reply.
    bool Call(const char* name, uint32_t returnKind, const std::vector<const char*>& texts, const uint8_t** item);
    // The same with count arguments after the handle, written by args; the
    // reply's out text (the first text item after the handle) into *out.
    bool CallWith(const char* name, uint32_t returnKind, int count, const std::function<void(PackStream&)>& args,
                  const uint8_t** item, std::string* out = nullptr);

    int m_port;
    std::string m_from;
    int m_handle = 0;
    std::string m_ticket;
    std::vector<uint8_t> m_reply;  // the last result item
};

}  // namespace dbtest
