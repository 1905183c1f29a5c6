// The ODBC calls of the grid's database objects in plain standard types:
// the ODBC headers' Windows-like names clash with the platform's, so the two
// never meet in one file. Texts here are UTF-8 as the drivers take them.
#pragma once

#include <string>
#include <vector>

namespace mxgrid::odbc {

// ODBC SQL type codes the objects look at.
enum : int {
    kChar = 1,
    kNumeric = 2,
    kDecimal = 3,
    kInteger = 4,
    kSmallInt = 5,
    kFloat = 6,
    kReal = 7,
    kDouble = 8,
    kDate = 9,
    kTime = 10,
    kTimestamp = 11,
    kVarChar = 12,
    kTypeDate = 91,
    kTypeTime = 92,
    kTypeTimestamp = 93,
    kLongVarChar = -1,
    kBinary = -2,
    kVarBinary = -3,
    kLongVarBinary = -4,
    kBigInt = -5,
    kTinyInt = -6,
    kBit = -7,
};

inline bool IsBinaryType(int t) { return t == kBinary || t == kVarBinary || t == kLongVarBinary; }

struct ColumnInfo
{
    std::string name;
    int nType = 0;
    unsigned long nSize = 0;
    int nScale = 0;
    std::string typeName;  // the driver's, lower case
};

struct Cell
{
    bool bNull = true;
    std::string bytes;  // UTF-8 text, or the raw bytes of a binary column
};

struct Param
{
    const Cell* value;
    const ColumnInfo* column;
};

// An environment of ODBC 3; null when none can be made.
void* NewEnv();
void FreeEnv(void* env);
// A connection handle, or null with the driver's diagnostics in err.
void* Connect(void* env, const std::string& dsn, const std::string& user, const std::string& password,
              std::string& err);
void Disconnect(void* dbc);
bool IsDead(void* dbc);
std::string QuoteChar(void* dbc);
std::vector<std::string> DataSources(void* env);
bool Tables(void* dbc, std::vector<std::string>& out, std::string& err);
bool Columns(void* dbc, const std::string& table, std::vector<std::string>& out, std::string& err);
// Runs a query and keeps every row.
bool Query(void* dbc, const std::string& sql, std::vector<ColumnInfo>& cols, std::vector<std::vector<Cell>>& rows,
           std::string& err);
// Runs a statement with its values bound as parameters; *pnRows gets the
// rows it changed (-1 when the driver cannot tell).
bool Execute(void* dbc, const std::string& sql, const std::vector<Param>& params, long* pnRows, std::string& err);

}  // namespace mxgrid::odbc
