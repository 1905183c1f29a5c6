// A pass-through query of the finance database object whose cells are
// handed back to the layer when the object goes; a NULL or missing cell
// reads as an empty text.
#pragma once

#include "CString.h"
#include "MqCwDB.h"

class CBookQuery
{
public:
    CBookQuery(CMqCwDB* db, const CString& sql) : m_db(db)
    {
        m_ok = db && db->QRYGetData(sql, m_cells, m_cols, m_rows) == 0;
    }
    ~CBookQuery()
    {
        if (m_cells)
            m_db->QRYReleaseBuffer(m_cells, m_cols, m_rows);
    }
    CBookQuery(const CBookQuery&) = delete;
    CBookQuery& operator=(const CBookQuery&) = delete;

    bool Ok() const { return m_ok; }
    int Rows() const { return m_ok ? m_rows : 0; }
    const char* Cell(int r, int c) const
    {
        const char* v = m_ok && r >= 0 && r < m_rows && c >= 0 && c < m_cols ? m_cells[r * m_cols + c] : nullptr;
        return v ? v : "";
    }

private:
    CMqCwDB* m_db;
    char** m_cells = nullptr;
    int m_cols = 0, m_rows = 0;
    bool m_ok = false;
};
