// Small helpers of the shell over the finance database object g_pDB: rows of
// a query as texts, one cell, a statement, a column test and a transaction
// on the connection of a database chosen by name.
#pragma once

#include "MxExport.h"

#include <string>
#include <vector>

#include "MqCwTrans.h"
#include "MxWinTypes.h"

namespace shellsql {

using Rows = std::vector<std::vector<std::string>>;

// Makes the named database current; false when it is not open.
MX_API bool Select(const char* db);
// Every row of a query on the current database (NULL cells as ""); false on
// a read error. No rows is success with rows empty.
MX_API bool Query(const std::string& sql, Rows& rows);
// The first cell of a query; def when it fails or has no row.
MX_API std::string Cell(const std::string& sql, const std::string& def = "");
// Runs one statement (or batch) on the current database; 0 on success.
MX_API int Exec(const std::string& sql);
// Runs statements in order, stopping at the first failure; 0 or its code.
MX_API int ExecAll(const std::vector<std::string>& sql);
// Whether the table's field list holds the column (searched from the last
// field to the first; names compared without letter case, as the engines
// give them). known is false when the field list
// cannot be read.
MX_API bool HasColumn(const char* table, const char* column, bool* known = nullptr);
// "ALTER TABLE t ADD c TYPE" for a column of the finance tables' description
// (its width, kind and, through the engine, collation).
MX_API std::string AddColumnSql(const char* table, const char* column);

// A transaction on the connection of a database named by its id: the finance
// layer's transaction, rolled back when not committed.
class MX_API CTransaction : public CMqCwTrans
{
public:
    CTransaction(const char* db, const char* name);
};

}  // namespace shellsql
