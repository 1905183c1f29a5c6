// Test support of the database layers: a RelayServer child with a data
// folder and settings of its own on a free loopback port, the test
// PostgreSQL server (CORVENDA_TEST_PG) with the CI rule, and names and
// folders unique to the process. Used by tests and benchmarks alike.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <map>
#include <string>

namespace dbtest {

// The test PostgreSQL server's libpq conninfo, or NULL when none is given.
const char* PgConnInfo();
// True when a missing test server must fail the run (CI is set).
bool PgRequired();

// In a GoogleTest body: skips a PostgreSQL case without a test server, and
// fails it instead under CI.
#define DBTEST_NEED_POSTGRES()                                   \
    do {                                                         \
        if (!::dbtest::PgConnInfo()) {                           \
            if (::dbtest::PgRequired())                          \
                FAIL() << "CORVENDA_TEST_PG is not set in CI";   \
            GTEST_SKIP() << "CORVENDA_TEST_PG is not set";       \
        }                                                        \
    } while (0)

// prefix_<pid>_<counter>: a database or file name no other test process uses.
std::string UniqueName(const char* prefix);
// A new empty folder of that kind under $MX_TEST_TMP (else the system's
// temporary folder), unique to the process and call.
std::string TempFolder(const char* what);
// Drops a database of the test PostgreSQL server, if it exists.
void DropPostgresDatabase(const std::string& name);

enum class RelayEngine { Sqlite, Postgres };

// A RelayServer child. Its data root ($CORVENDA_HOME) and its registry
// ($CORVENDA_REGISTRY) are folders of its own, so gateways of one test
// never share settings or databases: SQLite files go to Home()/MqZwZt,
// PostgreSQL databases to the test server.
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
    std::string Url() const;
    const std::string& Home() const { return m_home; }
    // Home()/MqZwZt, where the gateway's file databases lie.
    std::string DatabaseFolder() const { return m_home + "/MqZwZt"; }

private:
    bool WriteSettings();

    std::string m_home;
    std::map<std::string, std::string> m_settings;
    bool m_dirty = true;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace dbtest
