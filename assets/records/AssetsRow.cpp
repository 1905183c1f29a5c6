// The column binding of the fixed-asset records.
#include "AssetsRow.h"

#include <cstdio>
#include <cstdlib>

#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"

namespace assets {

std::string Quote(const CString& s) { return CMqCwDB::SQLQuote(s).GetString(); }

std::string SqlValue(const CColumn& c)
{
    // The member is an untyped pointer, so kind alone decides the cast; a binding whose kind does
    // not match its member would read foreign memory.
    switch (c.kind) {
    case CColumn::kText:
        return Quote(*static_cast<CString*>(c.member));
    case CColumn::kLong:
        return std::to_string(*static_cast<LONG*>(c.member));
    case CColumn::kDouble: {
        char buf[64];
        // Six decimals are kept: a rate of 1/3 is written as 0.333333, so a value read back can
        // differ slightly from the one in memory.
        std::snprintf(buf, sizeof buf, "%.6f", *static_cast<double*>(c.member));
        return buf;
    }
    case CColumn::kDate: {
        const CString lit = mx::DateLiteral(*static_cast<COleDateTime*>(c.member));
        // A date without a literal is stored as NULL, not as an empty string.
        return lit.IsEmpty() ? "NULL" : "'" + std::string(lit.GetString()) + "'";
    }
    }
    return "NULL";
}

std::string ColumnList(const CColumns& cols, size_t from)
{
    std::string s;
    // The comma test compares with from, not 0, so a list that starts at column 1 or 3 has no
    // leading comma.
    for (size_t i = from; i < cols.size(); ++i)
        s += (i > from ? ", " : "") + cols[i].name;
    return s;
}

std::string ValueList(const CColumns& cols, size_t from)
{
    std::string s;
    for (size_t i = from; i < cols.size(); ++i)
        s += (i > from ? ", " : "") + SqlValue(cols[i]);
    return s;
}

std::string SetList(const CColumns& cols, size_t from)
{
    std::string s;
    for (size_t i = from; i < cols.size(); ++i)
        s += (i > from ? ", " : "") + cols[i].name + " = " + SqlValue(cols[i]);
    return s;
}

void Assign(const CColumns& cols, const CCells& cells, size_t from, bool nullClears)
{
    // Cell 0 belongs to column from, so from has to be the one given to ColumnList for the SELECT.
    // The shorter of the two lists ends the loop.
    for (size_t k = 0; k < cells.size() && from + k < cols.size(); ++k) {
        const CColumn& c = cols[from + k];
        if (!cells[k] && !nullClears)
            continue;
        // A NULL that clears becomes "", which atol and atof turn into 0.
        const std::string v = cells[k].value_or("");
        switch (c.kind) {
        case CColumn::kText:
            *static_cast<CString*>(c.member) = v.c_str();
            break;
        case CColumn::kLong:
            *static_cast<LONG*>(c.member) = static_cast<LONG>(std::atol(v.c_str()));
            break;
        case CColumn::kDouble:
            *static_cast<double*>(c.member) = std::atof(v.c_str());
            break;
        case CColumn::kDate: {
            COleDateTime d;
            // Text that cannot be parsed as a date gets the same 1900-01-01 as NULL.
            if (!cells[k] || !d.ParseDateTime(v.c_str()))
                d.SetDateTime(1900, 1, 1, 0, 0, 0);
            *static_cast<COleDateTime*>(c.member) = d;
            break;
        }
        }
    }
}

bool FirstRow(const std::string& sql, CCells& cells)
{
    cells.clear();
    bool found = false;
    // Only the first cols entries are copied, which are the first row. If the callback is not run,
    // found stays false.
    MqCwQueryCells(g_pDB, sql.c_str(), [&](const char* const* buf, int cols, int rows) {
        found = rows > 0 && cols > 0;
        for (int c = 0; found && c < cols; ++c)
            cells.push_back(buf[c] ? std::optional<std::string>(buf[c]) : std::nullopt);
    });
    return found;
}

bool FirstRow(CMqCwTrans& t, const std::string& sql, CCells& cells)
{
    cells.clear();
    CMqCwRows rows;
    // A failed query and an empty result look the same here; callers that care ask t.Ok().
    if (!t.Query(sql.c_str(), rows) || rows.empty())
        return false;
    for (const std::string& v : rows[0])
        cells.emplace_back(v);
    return true;
}

}  // namespace assets
