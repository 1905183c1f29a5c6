// Test support of the finance layer: a fresh account-set database with all
// finance tables on SQLite or on the test PostgreSQL server, removed again
// when the test ends.
#pragma once

#include <functional>
#include <string>

#include "LocalSql.h"
#include "MqCwTableAccess.h"
#include "SqlTestSupport.h"

namespace mqcwtest {

using localsql::EngineKind;

// Skips a PostgreSQL case when no test server is given, fails it under CI.
#define MQCW_REQUIRE_ENGINE(engine)                       \
    do {                                                  \
        if ((engine) == ::mqcwtest::EngineKind::Postgres) \
            DBTEST_NEED_POSTGRES();                       \
    } while (0)

// One test database: its name, folder and the open options of LocalSql.
struct TestDb
{
    EngineKind engine = EngineKind::Sqlite;
    std::string name;     // database name (SQLite: the file's name)
    std::string folder;   // SQLite: the folder of the file
    std::string options;  // for CSQLDB::Open, without ODBC_CREATE
    ~TestDb();            // drops a PostgreSQL database
};

// A unique new database on the engine; with tables set it holds the finance
// tables and counter rows. Empty name on failure.
void MakeTestDb(TestDb& db, EngineKind engine, bool tables = true);

// Every field of a record filled from seed with values that need their
// field's whole range; and a field-by-field comparison (dates to the second).
void FillRecord(const mqcw::TableDesc& t, void* rec, int seed);
void ExpectSameRecord(const mqcw::TableDesc& t, void* want, void* got);

// For every table: add, read by id, read as strings, edit, read again and
// delete one record with every field set, on a database made by MakeTestDb.
void RoundTripEveryTable(mqcw::CTableConn& conn, mqcw::CTableStore& store, const std::function<const char*()>& error);

}  // namespace mqcwtest
