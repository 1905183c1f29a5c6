// Fresh finance databases for the tests, unique per process and call.
#include "MqCwTestDb.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "MqCwSchemaDDL.h"

namespace mqcwtest {

namespace {
std::atomic<int> g_counter{0};
}

const char* PgConnInfo() { return std::getenv("CORVENDA_TEST_PG"); }

const char* EngineName(EngineKind engine) { return engine == EngineKind::Postgres ? "Postgres" : "Sqlite"; }

std::string TempFolder(const char* what)
{
    const char* base = std::getenv("MX_TEST_TMP");
    std::filesystem::path p = base ? base : "/tmp";
    p /= std::string(what) + "_" + std::to_string(getpid()) + "_" + std::to_string(g_counter++);
    std::filesystem::create_directories(p);
    return p.string();
}

void MakeTestDb(TestDb& db, EngineKind engine, bool tables)
{
    db.engine = engine;
    db.name = "mqcwt_" + std::to_string(getpid()) + "_" + std::to_string(g_counter++);
    if (engine == EngineKind::Sqlite) {
        db.folder = TempFolder("db");
        db.options = "ODBC_PATH=" + db.folder + ";ODBC_EXT=.db";
    } else {
        db.options = std::string("SERVER=") + PgConnInfo();
    }
    localsql::CSQLDB conn;
    if (conn.Open(db.name.c_str(), "", "", (db.options + ";ODBC_CREATE=1").c_str()) != 0 ||
        (tables && mqcw::CreateFinTables(conn) != 0))
        db.name.clear();
}

TestDb::~TestDb()
{
    if (engine != EngineKind::Postgres || name.empty() || !PgConnInfo())
        return;
    localsql::CSQLDB admin;
    if (admin.Open("postgres", "", "", (std::string("SERVER=") + PgConnInfo()).c_str()) == 0)
        admin.ExecuteSQL(("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)").c_str());
}

}  // namespace mqcwtest
