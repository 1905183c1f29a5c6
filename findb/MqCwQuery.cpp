// The query reader: every form reads through one of the two row readers, so
// a NULL cell, a failure and the buffer's release are handled in one place.
#include "MqCwQuery.h"

#include <cstdlib>
#include <type_traits>

#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "SQLDB.h"

namespace {

// The first row of rows (empty when there is none) and whether there is one.
bool TakeRow(bool ok, CMqCwRows& rows, std::vector<std::string>& row, bool* pFound)
{
    // Cleared before the test, so a row the caller kept from an earlier query does not survive a
    // failure or an empty result.
    row.clear();
    if (ok && !rows.empty())
        row = std::move(rows.front());
    // The move took the first row's cells but left that row in rows, so rows.empty() still tells
    // whether the query gave one.
    if (pFound)
        *pFound = ok && !rows.empty();
    return ok;
}

bool TakeText(bool ok, const std::vector<std::string>& row, std::string& text, bool* pFound)
{
    // A failed query leaves row empty, so text becomes "" here without a look at ok.
    text = row.empty() ? std::string() : row.front();
    if (pFound)
        *pFound = ok && !text.empty();
    return ok;
}

// Conn picks the MqCwQueryRows overload at compile time, so the readers below are written once for
// both connection types.
template <class Conn>
bool Row(Conn* conn, const char* sql, std::vector<std::string>& row, bool* pFound)
{
    CMqCwRows rows;
    const bool ok = MqCwQueryRows(conn, sql, rows);
    return TakeRow(ok, rows, row, pFound);
}

template <class Conn>
bool Text(Conn* conn, const char* sql, std::string& text, bool* pFound)
{
    std::vector<std::string> row;
    // Row's own found flag is not asked for: it would be true for a row whose first cell is NULL,
    // which TakeText counts as not found.
    const bool ok = Row(conn, sql, row, nullptr);
    return TakeText(ok, row, text, pFound);
}

template <class Conn, class T>
bool Number(Conn* conn, const char* sql, T& value, bool* pFound)
{
    std::string text;
    const bool ok = Text(conn, sql, text, pFound);
    // The text "12.5" gives 12.5 as a double but 12 as a LONG, since atol stops at the point. The
    // text "abc" gives 0 with *pFound true, because Text only judged that the cell was not empty.
    if constexpr (std::is_same_v<T, double>)
        value = text.empty() ? 0.0 : std::atof(text.c_str());
    else
        value = text.empty() ? 0 : static_cast<T>(std::atol(text.c_str()));
    return ok;
}

}  // namespace

// The header keeps its own constant for this code; a change to one of the two alone stops the
// build here.
static_assert(mqcwquery::kNoRecord == mqcw::MQCW_E_NO_RECORD, "the reader's no-row code is the record calls' one");

bool MqCwQueryRows(CMqCwDB* pDB, const char* sql, CMqCwRows& rows)
{
    return MqCwQueryRowsWith<CMqCwDB>(pDB, &CMqCwDB::QRYGetData, &CMqCwDB::QRYReleaseBuffer, sql, rows);
}

bool MqCwQueryRows(CMqCwDB* pDB, const char* sql, std::vector<std::vector<CString>>& rows)
{
    rows.clear();
    CMqCwRows texts;
    // texts is empty after a failure, so the loop adds nothing and rows stays cleared.
    const bool ok = MqCwQueryRows(pDB, sql, texts);
    for (const std::vector<std::string>& t : texts) {
        std::vector<CString> row;
        row.reserve(t.size());
        for (const std::string& cell : t)
            row.emplace_back(cell.c_str());
        rows.push_back(std::move(row));
    }
    return ok;
}

bool MqCwQueryCells(CMqCwDB* pDB, const char* sql, const MqCwCellsReader& read)
{
    if (!pDB || !sql)
        return false;
    char** cells = nullptr;
    int cols = 0, count = 0;
    const int rc = pDB->QRYGetData(sql, cells, cols, count);
    // A success without a buffer still calls read, with 0 columns and 0 rows. The no-row code does
    // not call it although the function then returns true, so a caller must set its defaults
    // before the query.
    if (rc == 0)
        read(cells, cells ? cols : 0, cells ? count : 0);
    // Tests the buffer and not rc, so one handed out beside an error code is released too. The
    // pointers read received end here; it must copy what it keeps.
    if (cells)
        pDB->QRYReleaseBuffer(cells, cols, count);
    return rc == 0 || rc == mqcwquery::kNoRecord;
}

bool MqCwQueryColumn(CMqCwDB* pDB, const char* sql, std::vector<std::string>& column)
{
    column.clear();
    CMqCwRows rows;
    const bool ok = MqCwQueryRows(pDB, sql, rows);
    // A row without cells is left out, while a NULL first cell keeps its place as "".
    for (std::vector<std::string>& row : rows)
        if (!row.empty())
            column.push_back(std::move(row.front()));
    return ok;
}

bool MqCwQueryRows(CSQLDB* pConn, const char* sql, CMqCwRows& rows)
{
    return MqCwQueryRowsWith<CSQLDB>(pConn, &CSQLDB::GetData, &CSQLDB::ReleaseBuffer, sql, rows);
}

// The templates above are private to this file, so a further number type needs its own overload
// here and in the header.
bool MqCwQueryRow(CMqCwDB* pDB, const char* sql, std::vector<std::string>& row, bool* pFound) { return Row(pDB, sql, row, pFound); }
bool MqCwQueryRow(CSQLDB* pConn, const char* sql, std::vector<std::string>& row, bool* pFound) { return Row(pConn, sql, row, pFound); }
bool MqCwQueryText(CMqCwDB* pDB, const char* sql, std::string& text, bool* pFound) { return Text(pDB, sql, text, pFound); }
bool MqCwQueryText(CSQLDB* pConn, const char* sql, std::string& text, bool* pFound) { return Text(pConn, sql, text, pFound); }
bool MqCwQueryNumber(CMqCwDB* pDB, const char* sql, double& value, bool* pFound) { return Number(pDB, sql, value, pFound); }
bool MqCwQueryNumber(CSQLDB* pConn, const char* sql, double& value, bool* pFound) { return Number(pConn, sql, value, pFound); }
bool MqCwQueryNumber(CMqCwDB* pDB, const char* sql, LONG& value, bool* pFound) { return Number(pDB, sql, value, pFound); }
bool MqCwQueryNumber(CSQLDB* pConn, const char* sql, LONG& value, bool* pFound) { return Number(pConn, sql, value, pFound); }
