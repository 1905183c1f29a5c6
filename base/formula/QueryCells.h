// The cells of one query's result as texts, read through the query reader
// (findb/MqCwQuery.h) when made, for the formulas and the trial balance that
// read a few cells by place: a failed query holds no row, and a NULL or
// missing cell reads as an empty text.
#pragma once

#include "CString.h"
#include "MqCwQuery.h"

class CQueryCells
{
public:
    CQueryCells(CMqCwDB* db, const CString& sql) : m_ok(MqCwQueryRows(db, sql.GetString(), m_rows)) {}

    bool Ok() const { return m_ok; }
    int Rows() const { return static_cast<int>(m_rows.size()); }
    const char* Cell(int r, int c) const
    {
        if (r < 0 || r >= Rows() || c < 0 || c >= static_cast<int>(m_rows[r].size()))
            return "";
        return m_rows[r][c].c_str();
    }

private:
    CMqCwRows m_rows;
    bool m_ok;
};
