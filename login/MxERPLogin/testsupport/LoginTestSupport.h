// Test support of the login library: a settings database made by
// CreateSetTables with a small standard set of account sets, operators and
// rights, on SQLite or on the test PostgreSQL server, and the product's
// server settings pointing at a test gateway. Programs that log in (the
// launcher's tests) reuse it.
#pragma once

#include <string>

#include "LocalSql.h"
#include "SQLDB.h"
#include "MqCwSetCatalogue.h"
#include "SqlTestSupport.h"

namespace logintest {

using localsql::EngineKind;

// The standard rows (Seed) beside the catalogue and Admin that
// CreateSetTables writes: account sets 1 "001(甲公司)", 2 "002(乙公司)" and
// 3 "003(丙公司)" without operators; operators
//   1 "主管"  password "Abc\\" hashed, supervisor of account set 1;
//   2 "张三"  the empty password hashed, kRightBasic in 1, kRightLauncher in 2;
//   3 "李四"  stored in clear ("clear"), kRightLauncher in 1;
//   4 "王五"  stored NULL, kRightLauncher in 1.
enum : long { kSupervisor = 1,
              kClerk = 2,
              kClearText = 3,
              kNullPassword = 4 };
// Catalogue rights the standard rows grant: the launcher's and the basic-data
// module's root rights, and the basic-data module's right 5.
enum : long { kRightLauncher = mqcw::SetRightId(mqcw::kModuleLauncher, -1),
              kRightBasic = mqcw::SetRightId(mqcw::kModuleBasic, -1),
              kRightBasic5 = mqcw::SetRightId(mqcw::kModuleBasic, 5) };
extern const char* const kSupervisorPassword;

// The settings database under its product name (GetMqzwSetName). SQLite:
// the file <folder>/<name>.db; PostgreSQL: a database of the test server,
// which one process at a time holds (a lock file shared by every test
// program), dropped again at the end.
class CSettingsDb
{
public:
    CSettingsDb() = default;
    ~CSettingsDb();
    CSettingsDb(const CSettingsDb&) = delete;
    CSettingsDb& operator=(const CSettingsDb&) = delete;

    // Creates the tables and, with seed, the standard rows: a copy of the
    // database made once per build (dbtest::CMadeSet). false on failure.
    bool Create(EngineKind engine, const std::string& sqliteFolder, bool seed = true);
    // For sets that hold a settings database: on PostgreSQL, takes the lock
    // of its fixed name (shared within the process); then opens the database
    // placed in the folder or on the server as this one's own, dropped at
    // the end; Keep leaves it in place instead.
    bool Lock(EngineKind engine);
    bool Adopt(EngineKind engine, const std::string& sqliteFolder);
    void Keep() { m_bJoined = true; }
    // Opens the settings database another process created in that folder or
    // on the test server, without taking its lock; it is left in place.
    bool Join(EngineKind engine, const std::string& sqliteFolder);
    // The open options of the database for LocalSql and RemoteSql in-process.
    const std::string& Options() const { return m_options; }
    const std::string& Name() const { return m_name; }
    EngineKind Engine() const { return m_engine; }

    // Runs a statement or batch; an empty text does nothing and succeeds.
    int Exec(const std::string& sql);
    // The first cell of a query; "NULL" for a NULL cell, "?" without a row.
    std::string Cell(const std::string& sql);
    localsql::CSQLDB& Db() { return m_db; }

private:
    // Makes the database in place, as Create's copies are made.
    bool Make(EngineKind engine, const std::string& sqliteFolder, bool seed);

    EngineKind m_engine = EngineKind::None;
    std::string m_name, m_options;
    dbtest::CPgServerLock m_lock;
    bool m_bJoined = false;
    localsql::CSQLDB m_db;
};

// Writes the standard rows into an empty settings database.
bool Seed(localsql::CSQLDB& db);

// The hash the fixtures store for an operator's password: an argon2id string
// of the kind the product stores and checks (MxCheckPassword reads its cost
// from the string), made at libsodium's least cost. Nearly every case logs
// in, and a check at the product's interactive cost (64 MiB, about 0.1 s of
// processor) would be paid again in each; the product's own hashing is
// tested where it is made (PasswordTest, GatewayLoginTest). Empty on failure.
std::string FixtureHash(const char* typed);

// The password of a standard operator (kSupervisorPassword for the
// supervisor, else the empty text, which the clerk's hash holds).
const char* StandardPassword(long userId);
// Logs a standard operator in for set on db's open database through the
// login library (MxLoginVerify): the process then carries his ticket. The
// gateway's LOGIN_ result.
int LogIn(CSQLDB* db, long set, long userId);
// Logs a standard operator in for set on the product's settings database,
// opened as a program opens it (the gateway the product points at): the
// process then carries his ticket on every connection. false when refused.
bool LogInToProduct(long set, long userId);
// The launcher's hand-over: a standard operator logs in for set on the
// product's settings database, as the launcher does, and a one-time token of
// that login goes into "MXLOGINTICKET" for the program the test starts next;
// spend: the token is taken over once already. The process keeps the ticket
// it had.
// false when the login or the hand-over failed.
bool PutLauncherToken(long set, long userId, bool spend = false);

// Points the product's gateway settings at 127.0.0.1:port; port 0 leaves the
// server address empty, so the product's opens go to the relay in this process.
void PointProductAt(const char* product, int port);

}  // namespace logintest
