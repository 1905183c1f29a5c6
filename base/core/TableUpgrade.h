// The finance tables' description turned into run-time DDL over g_pDB, and
// the step that gives a set made before a table was described that table:
// every program that opens a year database (the shell, the fixed-assets
// program) runs it.
#pragma once

#include <string>

#include "MxExport.h"
#include "MqCwSchema.h"

namespace mxbase {

// Whether the table's field list (read on the current database) holds the
// column, names compared without letter case: 1 yes, 0 no, -1 the field list
// cannot be read (no such table).
MX_API int FieldExists(const char* table, const char* column);
// The run-time DDL type of a described column (INTEGER, VARCHAR(n), ...;
// IDENTITY for an engine-assigned key), as the gateway maps it per engine.
MX_API std::string ColumnTypeSql(const mqcw::FieldDesc& f);
// "CREATE TABLE t (...)" of a described table (with records or without),
// its primary key and unique constraint; empty for a table it does not name.
MX_API std::string CreateTableSql(const char* table);

}  // namespace mxbase

namespace upgrade {
// On the current database: the described tables a set made before them
// lacks, in one transaction, each with its seed rows (mqcw::SeedStatements)
// and each record table with its counter row, numbered after the highest
// one (ABIdTable's own lLastId then counts to it). true when it created
// some; false when none was missing or it failed (then nothing of it stays).
// Then MissingIndexes.
MX_API bool MissingTables();
// On the current database: the described secondary indexes a set made
// before them lacks, in one transaction (those it has are left as they
// are). false when it failed.
MX_API bool MissingIndexes();
}  // namespace upgrade
