// What every database test and benchmark shares: the test PostgreSQL server
// (CORVENDA_TEST_PG) with the rule that under CI its absence fails the run,
// names and folders unique to the process, dropping a test database, and the
// VARIANT values the writes of a test pass.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "LocalSql.h"
#include "OleAuto.h"

namespace testing {
template <class T>
struct TestParamInfo;
}

namespace dbtest {

// The test PostgreSQL server's libpq conninfo, or NULL when none is given.
// CORVENDA_TEST_PG may name a pool of servers, their conninfos separated by
// "|": the first call then leases one server that no other test process
// holds (waiting for one when all are taken) for the rest of the process,
// and sets CORVENDA_TEST_PG to it alone, so that child processes use the
// same server. Cases that make databases of fixed names thus run side by
// side, each on a server of its own.
const char* PgConnInfo();
// "SERVER=<conninfo>": LocalSql's open options for the test server (its
// administrative database with "postgres"). Only with a server given.
std::string PgServerOption();
// A lock file for a fixed-name database of the test server: test programs
// that share one server take it in turn, those of other servers never wait.
std::string PgServerLockPath(const char* what);
// Takes that lock (waiting for it) and holds it while it lives. Holders in
// one process share it.
class CPgServerLock
{
public:
    CPgServerLock() = default;
    CPgServerLock(const CPgServerLock&) = delete;
    CPgServerLock& operator=(const CPgServerLock&) = delete;
    ~CPgServerLock() { Release(); }
    bool Take(const char* what);
    void Release();
    bool Held() const { return !m_path.empty(); }

private:
    std::string m_path;
};
// True when a missing test server must fail the run (CI is set).
bool PgRequired();

// In a GoogleTest body or SetUp: skips a PostgreSQL case without a test
// server, and fails it instead under CI.
#define DBTEST_NEED_POSTGRES()                                 \
    do {                                                       \
        if (!::dbtest::PgConnInfo()) {                         \
            if (::dbtest::PgRequired())                        \
                FAIL() << "CORVENDA_TEST_PG is not set in CI"; \
            GTEST_SKIP() << "CORVENDA_TEST_PG is not set";     \
        }                                                      \
    } while (0)

// prefix_<pid>_<counter>: a database or file name no other test process uses.
std::string UniqueName(const char* prefix);
// A new empty folder of that kind under $MX_TEST_TMP (else the system's
// temporary folder), unique to the process and call.
std::string TempFolder(const char* what);
// Links link to target unless something of that name is there already. Cases
// running side by side link the same libraries into a shared folder, and the
// second to make a link finds the first's.
void LinkIfMissing(const std::string& target, const std::string& link);
// Writes the rows (each a "(…)" VALUES text) after head ("INSERT INTO t
// (…) VALUES") 500 to a statement; false at the first failure, whose head
// and error are printed.
bool InsertInBatches(localsql::CSQLDB& db, const char* head, const std::vector<std::string>& values);
// Drops a database of the test PostgreSQL server (sessions still on it are
// ended), if it exists; nothing without a server.
void DropPostgresDatabase(const std::string& name);

// Makes a locale with a decimal comma the process's numeric locale (built
// by localedef under $MX_TEST_TMP), so that a test sees numbers written for
// SQL or files that follow the user's locale; false when the machine cannot
// build one. The caller puts its own locale back with setlocale.
bool UseDecimalCommaLocale();

// The engine name of a parameterised case ("Sqlite", "Postgres").
std::string EngineName(const ::testing::TestParamInfo<localsql::EngineKind>& info);

// Databases made once and copied. A test-support library that offers a kind
// of set (its recipe: engine and everything that shapes its rows) makes it
// once per build and gives each case a copy under the set's own names:
// SQLite files <name>.db copied from a fixture folder under
// $MX_FIXTURE_DIR (one per set, program and build; a build's folder
// replaces the earlier builds' of the same set and program), PostgreSQL
// databases created from a template database of the test server. The key of a set is its recipe with a stamp of the
// program and the libraries of the program folder, so a rebuilt schema or
// support is made anew. Without $MX_FIXTURE_DIR every case makes its own.
class CMadeSet
{
public:
    // make(folder) makes the databases names by the same code a case runs:
    // SQLite ones in folder, PostgreSQL ones on the test server under their
    // own names, and leaves them closed and in place. Ensure runs it once
    // per key (the first case; the others wait for it) and keeps what it
    // made for copying; without fixtures it runs at every call, making the
    // databases in the case's own folder.
    CMadeSet(localsql::EngineKind engine, std::string recipe, std::vector<std::string> names);
    bool Ensure(const std::string& sqliteFolder, const std::function<bool(const std::string& folder)>& make);
    // Gives the case its databases: copies of the made ones in sqliteFolder
    // or under their names on the test server (replacing any left there).
    bool CopyTo(const std::string& sqliteFolder);
    // Why Ensure or CopyTo failed.
    const std::string& Error() const { return m_error; }
    // The key of the set (a hexadecimal hash of its recipe and the build).
    const std::string& Key() const { return m_key; }

private:
    bool MakeSqlite(const std::function<bool(const std::string&)>& make);
    bool MakePostgres(const std::function<bool(const std::string&)>& make);
    bool CopyPostgres();
    std::string TemplateName(size_t i) const;
    void PruneEarlierBuilds() const;

    localsql::EngineKind m_engine;
    std::vector<std::string> m_names;
    std::string m_key, m_kind, m_fixture, m_error;
    bool m_bCached = false;
};
// True when made sets are kept and copied ($MX_FIXTURE_DIR is set).
bool FixturesOn();

}  // namespace dbtest

// Instantiates a suite parameterised over the engine on SQLite and PostgreSQL,
// the cases named .../Sqlite and .../Postgres.
#define DBTEST_ENGINES(Suite)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                      \
                             ::testing::Values(::localsql::EngineKind::Sqlite, ::localsql::EngineKind::Postgres), \
                             ::dbtest::EngineName)

// Instantiates a suite whose cases are PostgreSQL's alone (its server-side
// layout or roles), named .../Postgres: no SQLite instance that would skip.
#define DBTEST_POSTGRES_ONLY(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(::localsql::EngineKind::Postgres), ::dbtest::EngineName)

namespace dbtest {

// VARIANT values for the writes of a test: a text is passed by reference to
// its bytes, as the record layer passes it.
inline tagVARIANT VI4(LONG v)
{
    tagVARIANT x{};
    x.vt = VT_I4;
    x.lVal = v;
    return x;
}
inline tagVARIANT VR8(double v)
{
    tagVARIANT x{};
    x.vt = VT_R8;
    x.dblVal = v;
    return x;
}
inline tagVARIANT VBool(bool v)
{
    tagVARIANT x{};
    x.vt = VT_BOOL;
    x.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    return x;
}
inline tagVARIANT VDate(DATE d)
{
    tagVARIANT x{};
    x.vt = VT_DATE;
    x.date = d;
    return x;
}
inline tagVARIANT VNull()
{
    tagVARIANT x{};
    x.vt = VT_NULL;
    return x;
}
inline tagVARIANT VText(const char* s)
{
    tagVARIANT x{};
    x.vt = VT_BYREF | VT_I1;
    x.pcVal = const_cast<char*>(s);
    return x;
}

// What fn wrote on this process's error output (file descriptor 2), which
// is given back afterwards: for the messages a library prints there itself.
std::string StderrOf(const std::function<void()>& fn);

// The first cell of a query on any connection with the CSQLDB contract
// (LocalSql's or RemoteSql's): "NULL" for a NULL cell, "?" without a row.
template <class Db>
std::string FirstCell(Db& db, const std::string& sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    std::string v = "?";
    if (db.GetData(sql.c_str(), cells, cols, rows) == 0 && cells && rows > 0)
        v = cells[0] ? cells[0] : "NULL";
    db.ReleaseBuffer(cells, cols, rows);
    return v;
}

}  // namespace dbtest
