// Sorting whole rows by key columns: each row's keys are read once, the rows
// are ordered with a stable sort (rows that compare equal keep their order)
// and the cell pointers and row records move together. The keys live in the
// call, so grids never share sort state.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "GridCellsInt.h"
#include "MxCodePage.h"
#include "OleDateTime.h"

using namespace gridcells;

struct CQuadrilleCtrl::SortKeys
{
    std::vector<LONG> cols;
    BOOL bString = FALSE;
    BOOL bInc = TRUE;
};

namespace {

// One key of one row, read as the key's mode compares it.
struct KeyValue
{
    LPCSTR text = nullptr;  // string mode: null for an empty cell
    int rank = 0;           // number mode: 0 unreadable date, 1 a value
    double number = 0.0;    // FLOAT, CURRENCY, DATE
    long long integer = 0;  // every other type
};

enum KeyKind { KEY_TEXT,
               KEY_DOUBLE,
               KEY_INTEGER,
               KEY_DATE };

KeyKind KindOf(SHORT nType, BOOL bString)
{
    if (bString)
        return KEY_TEXT;
    switch (nType) {
    case DATATYPE_FLOAT:
    case DATATYPE_CURRENCY: return KEY_DOUBLE;
    case DATATYPE_DATE: return KEY_DATE;
    default: return KEY_INTEGER;
    }
}

KeyValue ReadKey(LPCSTR psz, KeyKind kind)
{
    KeyValue v;
    switch (kind) {
    case KEY_TEXT: v.text = (psz && *psz) ? psz : nullptr; break;
    case KEY_DOUBLE: v.number = (psz && *psz) ? LeadingDouble(psz) : 0.0; break;
    case KEY_INTEGER: v.integer = (psz && *psz) ? LeadingInteger(psz) : 0; break;
    case KEY_DATE: {
        // Dates compare as dates; an unreadable or empty one comes first.
        COleDateTime dt;
        if (psz && *psz && dt.ParseDateTime(psz) && dt.GetStatus() == COleDateTime::valid) {
            v.rank = 1;
            v.number = static_cast<double>(dt.m_dt);
            // DATE values below zero run backwards within a day.
            if (v.number < 0)
                v.number = std::ceil(v.number) - (v.number - std::ceil(v.number));
        }
        break;
    }
    }
    return v;
}

int CompareKey(const KeyValue& a, const KeyValue& b, KeyKind kind)
{
    switch (kind) {
    case KEY_TEXT:
        if (!a.text || !b.text)
            return (a.text ? 1 : 0) - (b.text ? 1 : 0);
        return std::strcmp(a.text, b.text);
    case KEY_DOUBLE: return (a.number > b.number) - (a.number < b.number);
    case KEY_INTEGER: return (a.integer > b.integer) - (a.integer < b.integer);
    case KEY_DATE:
        if (a.rank != b.rank)
            return a.rank - b.rank;
        return (a.number > b.number) - (a.number < b.number);
    }
    return 0;
}

}  // namespace

void CQuadrilleCtrl::SortRows(const SortKeys& keys)
{
    MakeCurrentCtrl();
    const LONG nFirst = m_bSortAllRows ? 0 : std::min(m_nFixedRowCount, m_nRowCount);
    const size_t nRows = static_cast<size_t>(m_nRowCount - nFirst);
    const size_t nKeys = keys.cols.size();
    std::vector<KeyKind> kinds;
    for (LONG c : keys.cols)
        kinds.push_back(KindOf(m_fields[static_cast<size_t>(c)].nType, keys.bString));
    std::vector<KeyValue> values(nRows * nKeys);
    for (size_t r = 0; r < nRows; ++r)
        for (size_t k = 0; k < nKeys; ++k)
            values[r * nKeys + k] = ReadKey(Cell(nFirst + static_cast<LONG>(r), keys.cols[k]), kinds[k]);
    std::vector<size_t> order(nRows);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < nKeys; ++k) {
            int n = CompareKey(values[a * nKeys + k], values[b * nKeys + k], kinds[k]);
            if (n != 0)
                return keys.bInc ? n < 0 : n > 0;
        }
        return false;
    });
    const size_t nCols = static_cast<size_t>(m_nColCount);
    std::vector<LPSTR> cells(m_ppCells + static_cast<size_t>(nFirst) * nCols, m_ppCells + static_cast<size_t>(m_nRowCount) * nCols);
    std::vector<GridRow> rows(m_rows.begin() + std::min<LONG>(nFirst, static_cast<LONG>(m_rows.size())), m_rows.end());
    for (size_t i = 0; i < nRows; ++i) {
        std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(order[i] * nCols), nCols, m_ppCells + (static_cast<size_t>(nFirst) + i) * nCols);
        if (order[i] < rows.size() && static_cast<size_t>(nFirst) + i < m_rows.size())
            m_rows[static_cast<size_t>(nFirst) + i] = rows[order[i]];
    }
}

namespace {

bool IsSortableType(SHORT t, bool bMemoToo)
{
    return t != DATATYPE_FONT && t != DATATYPE_COLOR && t != DATATYPE_BLOB && t != DATATYPE_PIC && (bMemoToo || t != DATATYPE_MEMO);
}

}  // namespace

BOOL CQuadrilleCtrl::OrderByColumn(LONG lColumn, BOOL bAsString, BOOL bInc)
{
    if (!m_ppCells || lColumn < 0 || lColumn >= m_nColCount || !IsSortableType(m_fields[static_cast<size_t>(lColumn)].nType, true))
        return FALSE;
    SortKeys keys;
    keys.cols.push_back(lColumn);
    keys.bString = bAsString;
    keys.bInc = bInc;
    SortRows(keys);
    InvalidateControl();
    return TRUE;
}

BOOL CQuadrilleCtrl::OrderByCol(LONG lColumn, BOOL bInc)
{
    if (lColumn < 0 || lColumn >= m_nColCount)
        return FALSE;
    return OrderByColumn(lColumn, m_fields[static_cast<size_t>(lColumn)].nType == DATATYPE_STR, bInc);
}

// The description lists key columns by number, most significant first. A
// token starts at the current character, even a comma, and runs to the next
// comma; its value is its leading integer. The token that reaches the end
// ends the list, so an empty description or a trailing comma adds column 0.
BOOL CQuadrilleCtrl::OrderByColumnEx(LPCSTR lpszOrderDesc, BOOL bAsString, BOOL bInc)
{
    if (!m_ppCells)
        return FALSE;
    const std::string_view desc(lpszOrderDesc ? lpszOrderDesc : "");
    SortKeys keys;
    keys.bString = bAsString;
    keys.bInc = bInc;
    for (size_t pos = 0;;) {
        const size_t nComma = pos < desc.size() ? mx::FindChar(desc, ',', pos + 1) : std::string_view::npos;
        const bool bLast = nComma == std::string_view::npos;
        const std::string token(desc.substr(pos, bLast ? std::string_view::npos : nComma - pos));
        const long long v = LeadingInteger(token.c_str());
        if (v >= 0 && v < m_nColCount) {
            const LONG c = static_cast<LONG>(v);
            if (IsSortableType(m_fields[static_cast<size_t>(c)].nType, false) && std::find(keys.cols.begin(), keys.cols.end(), c) == keys.cols.end())
                keys.cols.push_back(c);
        }
        if (bLast)
            break;
        pos = nComma + 1;
    }
    if (keys.cols.empty())
        return FALSE;
    SortRows(keys);
    InvalidateControl();
    return TRUE;
}

// With bSortByRow each compared pointer addresses a row's first cell
// pointer and the rows (fixed ones too) move with their records; otherwise
// every cell pointer is sorted on its own and the records stay.
BOOL CQuadrilleCtrl::UserDefinedSort(GRIDSORTPROC pfnSortFunction, BOOL bSortByRow)
{
    if (!m_ppCells || !pfnSortFunction)
        return FALSE;
    MakeCurrentCtrl();
    const size_t nCols = static_cast<size_t>(m_nColCount);
    if (!bSortByRow) {
        std::stable_sort(m_ppCells, m_ppCells + static_cast<size_t>(m_nRowCount) * nCols,
                         [&](LPSTR a, LPSTR b) { return pfnSortFunction(&a, &b) < 0; });
        return TRUE;
    }
    std::vector<size_t> order(static_cast<size_t>(m_nRowCount));
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<LPSTR> cells(m_ppCells, m_ppCells + static_cast<size_t>(m_nRowCount) * nCols);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return pfnSortFunction(&cells[a * nCols], &cells[b * nCols]) < 0;
    });
    const std::vector<GridRow> rows(m_rows);
    for (size_t i = 0; i < order.size(); ++i) {
        std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(order[i] * nCols), nCols, m_ppCells + i * nCols);
        if (order[i] < rows.size() && i < m_rows.size())
            m_rows[i] = rows[order[i]];
    }
    return TRUE;
}
