// Query results, statement pieces and row images of the carry-forward into a
// new year, over the finance database object's pass-through queries.
#include <charconv>
#include <cstdio>

#include "MqCwDB.h"
#include "MxFormat.h"
#include "NextYearInt.h"
#include "OleDateTime.h"

namespace newyear {

namespace {

// Copies the query's cells, which arrive flattened row by row, into the result, so cell (r, c)
// sits at r * cols + c as CRows::At expects. The driver's buffer is handed back on both the
// failing and the succeeding path, so a caller never holds any of it.
bool Fill(CMqCwDB& db, const std::string& sql, CRows& out)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const int rc = db.QRYGetData(sql.c_str(), cells, cols, rows);
    // Cleared before the return code is tested, so a failed query leaves an empty result and not
    // the rows of an earlier one.
    out = CRows();
    if (rc != 0) {
        db.QRYReleaseBuffer(cells, cols, rows);
        return false;
    }
    out.cols = cols;
    // No rows still counts as success, so callers that need a row test rows themselves before
    // reading a cell.
    out.rows = cells && rows > 0 ? rows : 0;
    for (int i = 0; i < out.rows * cols; ++i) {
        // NULL and an empty text both end up as an empty string here; only the parallel nulls
        // entry tells them apart.
        out.cells.emplace_back(cells[i] ? cells[i] : "");
        out.nulls.push_back(cells[i] ? 0 : 1);
    }
    db.QRYReleaseBuffer(cells, cols, rows);
    return true;
}

}  // namespace

double CRows::Num(int r, int c) const { return IsNull(r, c) ? 0.0 : ParseNumber(At(r, c)); }
// The fraction is cut off, not rounded: a cell of "12.9" gives 12.
LONG CRows::Long(int r, int c) const { return static_cast<LONG>(Num(r, c)); }

bool Query(CMqCwDB& db, const std::string& sql, CRows& out) { return Fill(db, sql, out); }
// An empty script succeeds without reaching the database, so a step with nothing to write need not
// be treated specially.
bool Execute(CMqCwDB& db, const std::string& sql) { return sql.empty() || db.QRYExecuteSQL(sql.c_str()) == 0; }

// A database that reports no named table also gives false, the same answer as a failed query.
bool TableNames(CMqCwDB& db, std::vector<std::string>& names)
{
    char** cells = nullptr;
    int count = 0;
    names.clear();
    if (db.QRYGetTableInfo(cells, count) != 0) {
        db.QRYReleaseBuffer(cells, count, 1);
        return false;
    }
    for (int i = 0; cells && i < count; ++i) {
        std::string n = cells[i] ? cells[i] : "";
        for (char& ch : n)
            if (ch >= 'A' && ch <= 'Z')  // table names are ASCII
                ch = static_cast<char>(ch - 'A' + 'a');
        if (!n.empty())
            names.push_back(n);
    }
    db.QRYReleaseBuffer(cells, count, 1);
    return !names.empty();
}

// std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped first. It
// stops at the first character that doesn't fit: " +12.50 " gives 12.5, while a text without a
// leading number, or one out of range for a double, gives 0.
double ParseNumber(const std::string& text)
{
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && *p == ' ')
        ++p;
    if (p < end && *p == '+')
        ++p;
    double v = 0.0;
    const auto r = std::from_chars(p, end, v);
    return r.ec == std::errc() ? v : 0.0;
}

// Negative zero compares equal to 0.0 and is replaced by it, so it is not written with a minus
// sign.
std::string MoneyText(double v) { return mx::Format("%.4f", v == 0.0 ? 0.0 : v); }
std::string QuantityText(double v) { return mx::Format("%.15g", v == 0.0 ? 0.0 : v); }
std::string Quote(const std::string& text) { return CMqCwDB::SQLQuote(text.c_str()).GetString(); }

std::string DayLiteral(int year, int month, int day)
{
    return std::string("'") + mx::DateLiteral(COleDateTime(year, month, day, 0, 0, 0)).GetString() + "'";
}

namespace {

// A date cell's parts ("YYYY-MM-DD[ HH:MM:SS]"); false for a cell that is no date.
struct CDateCell
{
    int y = 0, m = 0, d = 0, hh = 0, mi = 0, ss = 0;
    // The month is checked before DaysInMonth is asked about it. A date without a time is accepted
    // as midnight, while "2023-02-29" is refused because that month has 28 days.
    bool Read(const std::string& cell)
    {
        const int n = std::sscanf(cell.c_str(), "%d-%d-%d %d:%d:%d", &y, &m, &d, &hh, &mi, &ss);
        // sscanf leaves the parts it did not reach untouched; the resets keep a time from an
        // earlier Read out of this one.
        if (n < 4)
            hh = 0;
        if (n < 5)
            mi = 0;
        if (n < 6)
            ss = 0;
        return n >= 3 && m >= 1 && m <= 12 && d >= 1 && d <= mx::DaysInMonth(y, m);
    }
    std::string Literal() const
    {
        const CString text = mx::DateLiteral(COleDateTime(y, m, d, hh, mi, ss));
        return text.IsEmpty() ? std::string() : std::string("'") + text.GetString() + "'";
    }
};

}  // namespace

std::string DateCellLiteral(const std::string& cell)
{
    CDateCell c;
    return c.Read(cell) ? c.Literal() : std::string();
}

std::string NextYearLiteral(const std::string& cell)
{
    CDateCell c;
    if (!c.Read(cell))
        return std::string();
    // The last day of a month stays the last day (a period ending on 28
    // February ends on the 29th in a leap year, and the 29th becomes the 28th).
    const bool last = c.d == mx::DaysInMonth(c.y, c.m);
    // Whether the day ends its month has to be decided before the year moves. 2023-02-28 is a last
    // day and becomes 2024-02-29; 2024-02-28 is not and becomes 2025-02-28.
    ++c.y;
    if (last || c.d > mx::DaysInMonth(c.y, c.m))
        c.d = mx::DaysInMonth(c.y, c.m);
    return c.Literal();
}

// CRowImage::Describe relies on this list: a type that is neither here nor among its date codes is
// held as text and quoted in the INSERT.
bool IsNumericType(int t)
{
    switch (t) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case -5:
    case -6:
    case -7: return true;
    default: return false;
    }
}

// ---- row images ---------------------------------------------------------------

bool CRowImage::Describe(CMqCwDB& db, const std::string& table)
{
    // m_names, m_numeric and m_values are parallel, one entry per column in table order, and must
    // stay the same length because the other methods use one index for all three.
    m_table = table;
    m_names.clear();
    m_numeric.clear();
    tag_DB_FIELD_INFO* fields = nullptr;
    int count = 0;
    if (db.QRYGetFieldInfo(("SELECT * FROM " + table).c_str(), fields, count) == 0)
        for (int i = 0; fields && i < count; ++i) {
            m_names.emplace_back(fields[i].lpszName ? fields[i].lpszName : "");
            const int t = fields[i].nType;
            m_numeric.push_back(IsNumericType(t) ? 1 : (t == 9 || t == 11 || t == 91 || t == 93) ? 2
                                                                                                 : 0);
        }
    // Released whenever a buffer was returned, even if the query itself reported failure.
    if (fields)
        db.QRYReleaseFieldInfo(fields, count);
    m_values.assign(m_names.size(), std::string());
    return !m_names.empty();
}

// Describe must have run first, since it supplies the table name and the column kinds. Further
// matching rows are ignored.
bool CRowImage::Load(CMqCwDB& db, const std::string& where)
{
    CRows rows;
    if (!Query(db, "SELECT * FROM " + m_table + " WHERE " + where, rows) || rows.rows < 1 ||
        rows.cols != static_cast<int>(m_names.size()))
        return false;
    for (int c = 0; c < rows.cols; ++c) {
        const bool null = rows.IsNull(0, c);
        const char kind = m_numeric[static_cast<size_t>(c)];
        // Numbers pass through a double and are rewritten with up to 15 significant digits, a NULL
        // becoming "0". Dates are quoted at this point, so InsertSql can place them, or the bare
        // word NULL, as they stand.
        m_values[static_cast<size_t>(c)] = kind == 1   ? QuantityText(rows.Num(0, c))
                                           : kind == 2 ? (null ? "NULL" : Quote(rows.At(0, c)))
                                                       : (null ? "" : rows.At(0, c));
    }
    return true;
}

std::string CRowImage::InsertSql(const std::string& skip) const
{
    std::string names, values;
    for (size_t i = 0; i < m_names.size(); ++i) {
        // Column names are compared without regard to case, and an empty skip leaves no column
        // out.
        if (!skip.empty() && CString(m_names[i].c_str()).CompareNoCase(skip.c_str()) == 0)
            continue;
        names += (names.empty() ? "" : ", ") + m_names[i];
        values += (values.empty() ? "" : ", ") + (m_numeric[i] ? m_values[i] : Quote(m_values[i]));  // kind 2 is held quoted
    }
    return "INSERT INTO " + m_table + " (" + names + ") VALUES (" + values + ")";
}

int CRowImage::Index(const std::string& column) const
{
    for (size_t i = 0; i < m_names.size(); ++i)
        if (CString(m_names[i].c_str()).CompareNoCase(column.c_str()) == 0)
            return static_cast<int>(i);
    return -1;
}

// A column the table does not have reads as 0, just like a stored zero; Has tells the two apart.
double CRowImage::GetNum(const std::string& column) const
{
    const int i = Index(column);
    return i < 0 ? 0.0 : ParseNumber(m_values[static_cast<size_t>(i)]);
}

std::string CRowImage::GetText(const std::string& column) const
{
    const int i = Index(column);
    return i < 0 ? std::string() : m_values[static_cast<size_t>(i)];
}

void CRowImage::SetNum(const std::string& column, double v)
{
    // A column that does not exist is passed over silently, so a misspelt name changes nothing and
    // raises no error.
    const int i = Index(column);
    if (i >= 0)
        m_values[static_cast<size_t>(i)] = QuantityText(v);
}

void CRowImage::SetLong(const std::string& column, LONG v) { SetNum(column, static_cast<double>(v)); }

// ---- fixed-asset records ----------------------------------------------------------

bool CAssetsCard::LoadByCardNum(CMqCwDB& db, const std::string& cardNum)
{
    // The newest version is the row with the highest sCardID, so the ids are read in descending
    // order and the first one picks the row to load.
    CRows ids;
    if (!Query(db,
               "SELECT sCardID FROM AS_Cards WHERE sCardNum = " + Quote(cardNum) +
                   " ORDER BY sCardID DESC",
               ids) ||
        ids.rows < 1 || !m_row.Describe(db, "AS_Cards"))
        return false;
    return m_row.Load(db, "sCardID = " + std::to_string(ids.Long(0, 0)));
}

bool CAssetsCard::Insert(CMqCwDB& db) const { return Execute(db, m_row.InsertSql("sCardID")); }

bool CDepreInfo::Load(CMqCwDB& db, const std::string& where)
{
    // The order matters: Load checks the row against the column list that Describe has just read.
    return m_row.Describe(db, "AS_DeprTransactions") && m_row.Load(db, where);
}

bool CDepreInfo::Insert(CMqCwDB& db) const { return Execute(db, m_row.InsertSql()); }

double CDepreInfo::Get(const char* stem, int month) const
{
    // The month is appended without padding, so stem "dblDeprT" with month 5 reads dblDeprT5 and
    // with month 12 dblDeprT12.
    return m_row.GetNum(std::string(stem) + std::to_string(month));
}

void CDepreInfo::Set(const char* stem, int month, double v)
{
    m_row.SetNum(std::string(stem) + std::to_string(month), v);
}

}  // namespace newyear
