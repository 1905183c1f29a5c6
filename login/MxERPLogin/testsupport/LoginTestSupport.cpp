// The settings database of the login tests and the product settings that
// lead the finance layer's gateway open to a test gateway.
#include "LoginTestSupport.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "MqCwDB.h"
#include "MqCwSchemaDDL.h"
#include "MxERPLogin.h"
#include "MxFile.h"
#include "MxNetServerRegOp.h"
#include "MxProcess.h"
#include "MxRegistry.h"
#include "SqlTestSupport.h"

namespace logintest {

const char* const kSupervisorPassword = "Abc\\";

CSettingsDb::~CSettingsDb()
{
    m_db.Close();
    if (m_engine == EngineKind::Postgres && !m_bJoined)
        dbtest::DropPostgresDatabase(m_name);
}

// The set is made once per build and copied (dbtest::CMadeSet); the making
// is the code below in Make, run by a database that is kept, not dropped.
bool CSettingsDb::Create(EngineKind engine, const std::string& sqliteFolder, bool seed)
{
    m_db.Close();
    const std::string name = GetMqzwSetName().GetString();
    dbtest::CMadeSet made(engine,
                          std::string("settings;engine=") + (engine == EngineKind::Sqlite ? "sqlite" : "postgres") +
                              ";seed=" + (seed ? "1" : "0"),
                          {name});
    return Lock(engine) && made.Ensure(sqliteFolder, [&](const std::string& where) {
        CSettingsDb maker;
        maker.Keep();
        return maker.Make(engine, where, seed);
    }) && made.CopyTo(sqliteFolder) &&
           Adopt(engine, sqliteFolder);
}

bool CSettingsDb::Lock(EngineKind engine)
{
    // The name is fixed, the server shared: one test process at a time.
    return engine != EngineKind::Postgres || m_lock.Held() || m_lock.Take("settings-db");
}

bool CSettingsDb::Adopt(EngineKind engine, const std::string& sqliteFolder)
{
    m_db.Close();
    m_engine = engine;
    m_name = GetMqzwSetName().GetString();
    m_options =
        engine == EngineKind::Sqlite ? "ODBC_PATH=" + sqliteFolder + ";ODBC_EXT=.db" : dbtest::PgServerOption();
    return m_db.Open(m_name.c_str(), "", "", m_options.c_str()) == 0;
}

bool CSettingsDb::Make(EngineKind engine, const std::string& sqliteFolder, bool seed)
{
    m_engine = engine;
    m_name = GetMqzwSetName().GetString();
    if (engine == EngineKind::Sqlite) {
        m_options = "ODBC_PATH=" + sqliteFolder + ";ODBC_EXT=.db";
        // A folder that outlives one test (the relay in this process keeps its
        // databases in the program's data folder) may still hold the last one.
        for (const char* tail : {".db", ".db-wal", ".db-shm"})
            DeleteFile((sqliteFolder + "/" + m_name + tail).c_str());
    } else {
        if (!Lock(engine))
            return false;
        dbtest::DropPostgresDatabase(m_name);
        m_options = dbtest::PgServerOption();
    }
    if (m_db.Open(m_name.c_str(), "", "", (m_options + ";ODBC_CREATE=1").c_str()) != 0)
        return false;
    return mqcw::CreateSetTables(m_db) == 0 && (!seed || Seed(m_db));
}

bool CSettingsDb::Join(EngineKind engine, const std::string& sqliteFolder)
{
    m_engine = engine;
    m_bJoined = true;
    m_name = GetMqzwSetName().GetString();
    m_options = engine == EngineKind::Sqlite ? "ODBC_PATH=" + sqliteFolder + ";ODBC_EXT=.db" : dbtest::PgServerOption();
    return m_db.Open(m_name.c_str(), "", "", m_options.c_str()) == 0;
}

int CSettingsDb::Exec(const std::string& sql) { return sql.empty() ? 0 : m_db.ExecuteSQL(sql.c_str()); }

std::string CSettingsDb::Cell(const std::string& sql)
{
    return dbtest::FirstCell(m_db, sql);
}

std::string FixtureHash(const char* typed)
{
    const char* text = typed ? typed : "";
    char out[crypto_pwhash_STRBYTES] = {};
    if (sodium_init() < 0 || crypto_pwhash_str(out, text, std::strlen(text), crypto_pwhash_OPSLIMIT_MIN,
                                               crypto_pwhash_MEMLIMIT_MIN) != 0)
        return std::string();
    return std::string(out);
}

bool Seed(localsql::CSQLDB& db)
{
    const std::string boss = FixtureHash(kSupervisorPassword);
    const std::string empty = FixtureHash("");
    const std::string basic = std::to_string(kRightBasic), launcher = std::to_string(kRightLauncher);
    const std::string rows[] = {
        "INSERT INTO zAccountM (lId, sAccId, sAccName) VALUES (1, '001', '甲公司')",
        "INSERT INTO zAccountM (lId, sAccId, sAccName) VALUES (2, '002', '乙公司')",
        "INSERT INTO zAccountM (lId, sAccId, sAccName) VALUES (3, '003', '丙公司')",
        "INSERT INTO Users VALUES (1, '01', '主管', '" + boss + "', 1, 0, NULL)",
        "INSERT INTO Users VALUES (2, '02', '张三', '" + empty + "', 1, 0, NULL)",
        "INSERT INTO Users VALUES (3, '03', '李四', 'clear', 1, 0, NULL)",
        "INSERT INTO Users VALUES (4, '04', '王五', NULL, 1, 0, NULL)",
        "INSERT INTO AccountUserAuth VALUES (1, 1, 1, 0, 1)",
        "INSERT INTO AccountUserAuth VALUES (2, 1, 2, " + basic + ", 0)",
        "INSERT INTO AccountUserAuth VALUES (3, 2, 2, " + launcher + ", 0)",
        "INSERT INTO AccountUserAuth VALUES (4, 1, 3, " + launcher + ", 0)",
        "INSERT INTO AccountUserAuth VALUES (5, 1, 4, " + launcher + ", 0)",
    };
    if (boss.empty() || empty.empty())
        return false;
    for (const std::string& sql : rows)
        if (db.ExecuteSQL(sql.c_str()) != 0)
            return false;
    return true;
}

const char* StandardPassword(long userId) { return userId == kSupervisor ? kSupervisorPassword : ""; }

int LogIn(CSQLDB* db, long set, long userId)
{
    return MxLoginVerify(db, static_cast<LONG>(set), static_cast<LONG>(userId), StandardPassword(userId));
}

namespace {

// Runs fn on the product's settings database, opened as a program opens it;
// the database the process had current (shared by every CMqCwDB) is current
// again afterwards.
bool OnProductSettings(const std::function<bool(CSQLDB*)>& fn)
{
    MqCwDBInfo* const before = CMqCwDB::DBCurrDB();
    CMqCwDB db;
    MqCwDBInfo* info = nullptr;
    bool ok = false;
    if (db.DBNetOpen(info, GetMqzwSetName(), GetProductKey())) {
        ok = fn(info->lpDB);
        db.DBClose(info);
    }
    if (before)
        db.DBSelect(before);
    return ok;
}

}  // namespace

bool LogInToProduct(long set, long userId)
{
    return OnProductSettings([&](CSQLDB* db) { return LogIn(db, set, userId) == LOGIN_OK; });
}

bool PutLauncherToken(long set, long userId, bool spend)
{
    const std::string kept = CSQLDB::GetLoginTicket();
    CString token;
    const bool ok = OnProductSettings([&](CSQLDB* db) {
        LONG taker = 0;
        return LogIn(db, set, userId) == LOGIN_OK && MxLoginHandOver(db, token) == LOGIN_OK &&
               (!spend || MxLoginTakeOver(db, token, taker) == LOGIN_OK);
    });
    CSQLDB::SetLoginTicket(kept.c_str());
    ::SetEnvironmentVariable(MX_LOGIN_TOKEN_VARIABLE, token);
    return ok;
}

void PointProductAt(const char* product, int port)
{
    HKEY list = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, MXNET_PRODUCT_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &list,
                       nullptr) != ERROR_SUCCESS)
        return;
    const std::string data = std::string("测试,2,SOFTWARE\\Corvenda\\") + product;
    RegSetValueEx(list, product, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                  static_cast<DWORD>(data.size()));
    RegCloseKey(list);
    CString host = port ? "127.0.0.1" : "";
    SetRegKey(host);
    SetServerToRegSz(product, host.GetString(), MXNET_DBSERVER);
    SetServerToRegSz(product, std::to_string(port).c_str(), MXNET_DBPORT);
}

}  // namespace logintest
