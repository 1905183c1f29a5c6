// The model database of new account sets (GetModelName): its trades, the
// account classes and the preset chart of each. The server makes it from its
// template the first time a program needs it, and the program fills it from
// the model data file of the installation folder; it is always reached
// through the gateway.
#pragma once

#include "MxExport.h"

#include <string>

#include "ShellSql.h"

// Opens the model database by name through the gateway, making and filling
// it first when the server has none; one that another station is making is
// waited for until it is filled (a minute at most, in the busy window).
// 1 empty name, 2 already the open model, 4 failed, 8 opened. Leaves the database that was current selected.
MX_API int OpenModelDatabaseByName(const char* name);
// Closes the open model database and clears g_lpszMqModelName.
MX_API void CloseModelDatabase();

// Rows of "SELECT * FROM table WHERE where" in the model database, opened
// (and closed again) when it is not open. false when it does not open or the
// read fails. The current database is the model afterwards.
MX_API bool ReadModelRows(const char* table, const std::string& where, shellsql::Rows& rows);

namespace model {

// The model data file's folder ("<installation>/Model" unless a test sets
// another); a test may point it elsewhere. Returns the previous one.
MX_API std::string SetDataFolder(const std::string& folder);

// Writes the trades, classes and preset charts of the data file into the
// current database, in one transaction. false (nothing written) when the file
// is missing or malformed or a statement fails.
MX_API bool FillModel(const char* dbName);

}  // namespace model
