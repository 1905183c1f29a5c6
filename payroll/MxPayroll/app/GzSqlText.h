// The small pieces the payroll's reads and writes build their statements
// with: printf into a CString, the open wage set's id for a "%d", a read
// cell as a number, and the updates of many rows keyed by one integer
// column sent as few statements.
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "CString.h"
#include "GzGlobals.h"

namespace gzsql {

CString Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline int Set() { return static_cast<int>(g_lWageSetId); }

inline LONG ToLong(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

// One assignment of a keyed row: with a value (a numeric SQL literal, which
// the row carries in its VALUES), column = expr followed by the value
// ("COALESCE(F_3, 0)+" adds it, "" takes it); without one, column = expr,
// the same for every row that has it.
struct CKeyedSet
{
    std::string column, expr, value;
    bool HasValue() const { return !value.empty(); }
};

// The updates of many rows of one table, each row found by an integer key
// column and a condition every row also meets, as few statements: the rows
// that assign the same columns the same way go in one UPDATE ... FROM
// (VALUES ...), or one UPDATE ... IN (...) when none carries a value, at
// most kRowsPerStatement rows each. A key given again is updated after its
// earlier assignments, as separate statements in turn would do.
class CKeyedUpdates
{
public:
    static constexpr std::size_t kRowsPerStatement = 500;
    // where: over the table's own columns, unqualified ("lAccountId=1 AND
    // iMonth=4").
    CKeyedUpdates(std::string table, std::string key, std::string where);
    void Add(LONG key, const std::vector<CKeyedSet>& sets);
    bool Empty() const { return m_rounds.empty(); }
    // Every statement in order, without a terminator.
    std::vector<std::string> Statements() const;

private:
    struct Shape
    {
        std::vector<CKeyedSet> sets;    // values unused: they are per row
        std::vector<std::string> rows;  // "k" or "(k, v1, v2)"
    };
    struct Round
    {
        std::map<std::string, std::size_t> shapeOf;
        std::vector<Shape> shapes;
    };
    std::string m_table, m_key, m_where;
    std::vector<Round> m_rounds;
    std::map<LONG, std::size_t> m_roundOf;  // a key's last round
};

}  // namespace gzsql
