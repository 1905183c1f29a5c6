// The payroll statements' small builders: printf into a CString, the open wage set's id, a cell as a
// number, and many keyed row updates sent as few statements.
#include "GzSqlText.h"

#include <algorithm>
#include <cstdarg>

namespace gzsql {

// Formats text and gathers keyed row updates until they are written out as SQL. Add files a row
// under a round, which counts how often its key came before, and inside it under a shape, the list
// of columns and expressions it assigns. Statements then walks rounds and shapes in order without
// changing them, so a repeated key is updated in the order given.
CString Fmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CString s;
    s.FormatV(format, args);
    va_end(args);
    return s;
}

CKeyedUpdates::CKeyedUpdates(std::string table, std::string key, std::string where)
    : m_table(std::move(table)), m_key(std::move(key)), m_where(std::move(where))
{
}

void CKeyedUpdates::Add(LONG key, const std::vector<CKeyedSet>& sets)
{
    // An UPDATE without assignments is not valid SQL, and an empty call must not use up a round
    // for its key.
    if (sets.empty())
        return;
    // A key already written goes into the round after its last one.
    const auto seen = m_roundOf.find(key);
    const std::size_t round = seen == m_roundOf.end() ? 0 : seen->second + 1;
    if (round == m_rounds.size())
        m_rounds.emplace_back();
    m_roundOf[key] = round;
    std::string shapeKey, row = std::to_string(key);
    bool values = false;
    for (const CKeyedSet& s : sets) {
        // The per-row values stay out of the key, so rows that differ in them alone share one
        // statement.
        shapeKey += s.column + (s.HasValue() ? "=v " : "=c ") + s.expr + '\n';
        if (s.HasValue()) {
            row += ", " + s.value;
            values = true;
        }
    }
    Round& r = m_rounds[round];
    // The index is the place the new shape is about to take; for a known shape, emplace keeps the
    // old index.
    const auto [it, fresh] = r.shapeOf.emplace(shapeKey, r.shapes.size());
    if (fresh)
        r.shapes.push_back(Shape{sets, {}});
    r.shapes[it->second].rows.push_back(values ? "(" + row + ")" : row);
}

std::vector<std::string> CKeyedUpdates::Statements() const
{
    std::vector<std::string> out;
    for (const Round& r : m_rounds)
        for (const Shape& shape : r.shapes) {
            std::string assignments;
            // column1 is the key, so values start at column2; a set without a value takes no
            // number, matching the row Add wrote.
            int column = 2;
            bool values = false;
            for (const CKeyedSet& s : shape.sets) {
                assignments += (assignments.empty() ? "" : ", ") + s.column + " = " + s.expr;
                if (s.HasValue()) {
                    assignments += "v.column" + std::to_string(column++);
                    values = true;
                }
            }
            // 1200 rows give statements of 500, 500 and 200 rows.
            for (std::size_t from = 0; from < shape.rows.size(); from += kRowsPerStatement) {
                const std::size_t to = std::min(shape.rows.size(), from + kRowsPerStatement);
                std::string list;
                for (std::size_t i = from; i < to; ++i)
                    list += (i == from ? "" : ", ") + shape.rows[i];
                if (values)
                    out.push_back("UPDATE " + m_table + " SET " + assignments + " FROM (VALUES " + list + ") AS v WHERE (" +
                                  m_where + ") AND " + m_table + "." + m_key + " = v.column1");
                else
                    out.push_back("UPDATE " + m_table + " SET " + assignments + " WHERE (" + m_where + ") AND " + m_key +
                                  " IN (" + list + ")");
            }
        }
    return out;
}

}  // namespace gzsql
