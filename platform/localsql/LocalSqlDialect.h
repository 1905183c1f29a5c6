// The common SQL dialect of the two engines as LocalSql offers it: the
// engine-free texts of SqlDialect.h (quoting, date literal, date arithmetic,
// column types), catalog look-ups in place of engine catalogs, and
// backup/restore.
#pragma once

#include <string>
#include <string_view>

#include "MxExport.h"
#include "SqlDialect.h"

namespace localsql {

class CSQLDB;

// The engine-free dialect (SqlDialect.h) under the names LocalSql's callers
// use.
using sqldialect::ColKind;
using sqldialect::ColumnDDL;
using sqldialect::ColumnDesc;
using sqldialect::CreateTableSQL;
using sqldialect::EngineKind;
using sqldialect::QuoteText;
using sqldialect::SqlAddDays;
using sqldialect::SqlDate;

// Table and column look-ups, matched without letter case; false when the
// database is not open.
MX_API bool TableExists(CSQLDB& db, const char* table);
MX_API bool ColumnExists(CSQLDB& db, const char* table, const char* column);

// Copies the open database into file (SQLite: an SQLite file through the
// online backup API; PostgreSQL: a pg_dump custom-format archive), or
// replaces its contents from such a file. 0 or a negative LSQL_E_ code.
MX_API int BackupDatabase(CSQLDB& db, const char* file);
MX_API int RestoreDatabase(CSQLDB& db, const char* file);

// Gives the open PostgreSQL database of db, opened under its owner login,
// the layout that keeps db's secret columns (AddSecretColumn with a row
// key) from its client login (SetClientLogin): each secret table in the
// owner's private schema, in its place a view that reads the secret as
// NULL and writes none of it, the secret's read and write functions that
// refuse a caller without the database's gateway key (a new one), and the
// other tables of the public schema owned by the data role. One
// transaction; idempotent. 0 and nothing done on SQLite or without a
// client login; else 0 or a negative LSQL_E_ code.
MX_API int SecureDatabase(CSQLDB& db);

}  // namespace localsql
