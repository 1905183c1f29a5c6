// What every database test and benchmark shares: the test PostgreSQL server
// (CORVENDA_TEST_PG) with the rule that under CI its absence fails the run,
// names and folders unique to the process, dropping a test database, and the
// VARIANT values the writes of a test pass.
#pragma once

#include <string>

#include "OleAuto.h"

namespace dbtest {

// The test PostgreSQL server's libpq conninfo, or NULL when none is given.
const char* PgConnInfo();
// "SERVER=<conninfo>": LocalSql's open options for the test server (its
// administrative database with "postgres"). Only with a server given.
std::string PgServerOption();
// A lock file for a fixed-name database of the test server: test programs
// that share one server take it in turn, those of other servers never wait.
std::string PgServerLockPath(const char* what);
// Takes that lock (waiting for it) and holds it while it lives.
class CPgServerLock
{
public:
    CPgServerLock() = default;
    CPgServerLock(const CPgServerLock&) = delete;
    CPgServerLock& operator=(const CPgServerLock&) = delete;
    ~CPgServerLock() { Release(); }
    bool Take(const char* what);
    void Release();
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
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
// Drops a database of the test PostgreSQL server (sessions still on it are
// ended), if it exists; nothing without a server.
void DropPostgresDatabase(const std::string& name);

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
