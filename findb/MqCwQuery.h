// The one query reader of the finance layer: a query's result as texts (its
// rows, its first row, its first cell as a number or a text) on the query
// connection of a finance database object, or on a connection given by its
// owner (the payroll's). A NULL cell reads "", the result buffer is always
// released, and a failed query leaves nothing behind (rows empty, value 0);
// the no-row answer of a record call is an empty success. One form hands the
// cells in place, a NULL cell apart from an empty text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CString.h"
#include "MqCwTrans.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;
class CSQLDB;

// The rows of the query; false (rows empty) when there is no database or
// the query fails.
MX_API bool MqCwQueryRows(CMqCwDB* pDB, const char* sql, CMqCwRows& rows);
MX_API bool MqCwQueryRows(CSQLDB* pConn, const char* sql, CMqCwRows& rows);
// The rows through a database object's own read and release calls (the
// payroll's CMqGzDB, whose GzGetData scopes a statement to the open wage
// set and reports its failure): MqCwQueryRowsWith(g_pGzDB,
// &CMqGzDB::GzGetData, &CMqGzDB::GzReleaseBuffer, sql, rows).
template <class DB>
bool MqCwQueryRowsWith(DB* db, int (DB::*get)(const char*, char**&, int&, int&),
                       void (DB::*release)(char**&, int, int), const char* sql, CMqCwRows& rows);
// The same rows as CString cells, for the windows that keep them so.
MX_API bool MqCwQueryRows(CMqCwDB* pDB, const char* sql, std::vector<std::vector<CString>>& rows);

// The query's cells in place, row after row as the buffer holds them (a NULL
// cell a null pointer, apart from an empty text), handed once to read before
// the buffer is released: for the readers that keep NULL apart or walk a
// large result without a copy. read is not called when the query fails.
using MqCwCellsReader = std::function<void(const char* const* cells, int cols, int rows)>;
MX_API bool MqCwQueryCells(CMqCwDB* pDB, const char* sql, const MqCwCellsReader& read);

// The first column of the rows.
MX_API bool MqCwQueryColumn(CMqCwDB* pDB, const char* sql, std::vector<std::string>& column);

// The first row of the query; *pFound (when given) tells whether there was
// one. false (row empty) when the query fails.
MX_API bool MqCwQueryRow(CMqCwDB* pDB, const char* sql, std::vector<std::string>& row, bool* pFound = nullptr);
MX_API bool MqCwQueryRow(CSQLDB* pConn, const char* sql, std::vector<std::string>& row, bool* pFound = nullptr);

// The first cell of the query as text; *pFound (when given) is false
// without a row or with a NULL or empty cell. false when the query fails.
MX_API bool MqCwQueryText(CMqCwDB* pDB, const char* sql, std::string& text, bool* pFound = nullptr);
MX_API bool MqCwQueryText(CSQLDB* pConn, const char* sql, std::string& text, bool* pFound = nullptr);

// The first cell of the query as a number (atof, atol), 0 where the text
// has none; *pFound as for MqCwQueryText.
MX_API bool MqCwQueryNumber(CMqCwDB* pDB, const char* sql, double& value, bool* pFound = nullptr);
MX_API bool MqCwQueryNumber(CSQLDB* pConn, const char* sql, double& value, bool* pFound = nullptr);
MX_API bool MqCwQueryNumber(CMqCwDB* pDB, const char* sql, LONG& value, bool* pFound = nullptr);
MX_API bool MqCwQueryNumber(CSQLDB* pConn, const char* sql, LONG& value, bool* pFound = nullptr);

// ---- implementation -----------------------------------------------------

namespace mqcwquery {
// A no-row answer of a record call (mqcw::MQCW_E_NO_RECORD) is an empty
// success.
constexpr int kNoRecord = -263;
}  // namespace mqcwquery

template <class DB>
bool MqCwQueryRowsWith(DB* db, int (DB::*get)(const char*, char**&, int&, int&),
                       void (DB::*release)(char**&, int, int), const char* sql, CMqCwRows& rows)
{
    rows.clear();
    if (!db || !sql)
        return false;
    char** cells = nullptr;
    int cols = 0, count = 0;
    const int rc = (db->*get)(sql, cells, cols, count);
    if (rc == 0 && cells)
        MqCwAppendRows(cells, cols, count, rows);
    if (cells)
        (db->*release)(cells, cols, count);
    return rc == 0 || rc == mqcwquery::kNoRecord;
}
