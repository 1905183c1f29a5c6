// The schema of an account-set database on the local engines: the CREATE
// TABLE statement of each finance table and the creation of all of them with
// their counter rows, as the template database of new account sets holds them.
#pragma once

#include <string>

#include "LocalSql.h"
#include "MqCwSchema.h"

namespace mqcw {

// CREATE TABLE of t for the engine: columns in table order, the primary key
// and the unique constraint of the description.
std::string TableDDL(localsql::EngineKind engine, const TableDesc& t);

// Creates the finance tables on the open database, one counter row per
// record table in ABIdTable (lLastId 0; ABIdTable's own row counts them),
// the secondary indexes of the description, the tables without records, the
// data-version row of zVersion ("V2.6"),
// the default print layouts, the rights catalogue (counter 'zAuth' 82) and
// the tables' seed rows (WriteSeedRows), all in one transaction. 0, or the
// connection's error code with nothing created.
int CreateFinTables(localsql::CSQLDB& db);

// The default print layouts (ZWPrintMain, ZWPrintSub) with their counters,
// inside the caller's transaction. 0, or the connection's error code.
int WriteDefaultPrintLayouts(localsql::CSQLDB& db);
// The 82 rights of zAuth with their counter, inside the caller's transaction.
int WriteRightsCatalogue(localsql::CSQLDB& db);
// The seed rows of every table that has some (SeedStatements), with records
// or without, inside the caller's transaction.
int WriteSeedRows(localsql::CSQLDB& db);

// Creates the settings database's tables on the open database: its own six
// (SetTable) and the finance layer's zAccountM and ABIdTable, with the
// counter rows of zAccountM and ABIdTable (lLastId 0; ABIdTable's own row
// counts them), the module and rights catalogue (MqCwSetCatalogue.h) and
// the administrator Admin (lUserId -1, the hash of the empty password), all
// in one transaction. 0, or the connection's error code with nothing
// created.
int CreateSetTables(localsql::CSQLDB& db);

// Adds the catalogue's missing Moduls and zAuth rows to an existing settings
// database in one transaction; no existing row changes, a second run adds
// nothing. 0, or the connection's error code with nothing added. failAt is a
// test seam: the failAt-th statement fails after it ran (0: none).
int AddSetCatalogue(localsql::CSQLDB& db, int failAt = 0);

}  // namespace mqcw
