// The column binding the fixed-asset records share: a record lists its
// members in the table's column order, and one set of functions turns that
// list into the column list of a statement, the values of an insert or an
// update, and the cells of a result row back into the members (by position).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CString.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

class CMqCwTrans;

namespace assets {

struct CColumn
{
    enum Kind { kText,
                kLong,
                kDouble,
                kDate };
    std::string name;
    Kind kind;
    void* member;
};
using CColumns = std::vector<CColumn>;

inline CColumn Col(const char* name, CString& m) { return {name, CColumn::kText, &m}; }
inline CColumn Col(const char* name, LONG& m) { return {name, CColumn::kLong, &m}; }
inline CColumn Col(const char* name, double& m) { return {name, CColumn::kDouble, &m}; }
inline CColumn Col(const char* name, COleDateTime& m) { return {name, CColumn::kDate, &m}; }
inline CColumn Col(const std::string& name, LONG& m) { return {name, CColumn::kLong, &m}; }
inline CColumn Col(const std::string& name, double& m) { return {name, CColumn::kDouble, &m}; }

// One result row: a missing cell is a NULL.
using CCells = std::vector<std::optional<std::string>>;

// "a, b, c" of the columns from index from on.
std::string ColumnList(const CColumns& cols, size_t from = 0);
// The values in the same order: texts quoted, reals with six decimals,
// dates as literals.
std::string ValueList(const CColumns& cols, size_t from = 0);
// "a = va, b = vb" for an update.
std::string SetList(const CColumns& cols, size_t from = 0);
// The value of one column as SQL.
std::string SqlValue(const CColumn& c);

// The cells into the members, cell k into column from + k; a NULL cell
// leaves its member unless nullClears, when it empties it (0, "", the date
// 1900-01-01).
void Assign(const CColumns& cols, const CCells& cells, size_t from = 0, bool nullClears = false);

// The first row of a query on the current database, NULL cells kept
// apart; false when the query failed or found nothing.
bool FirstRow(const std::string& sql, CCells& cells);
// The same inside a transaction (NULL cells read as empty); a failed query
// fails the transaction.
bool FirstRow(CMqCwTrans& t, const std::string& sql, CCells& cells);

// A text as a quoted SQL literal.
std::string Quote(const CString& s);

}  // namespace assets
