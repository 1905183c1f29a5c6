// The catalog look-ups, the column-type rules shared by the engines, the
// C-locale number texts and the statements after which kept ones are dropped.
#include "LocalSqlDialect.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "LocalSql.h"
#include "LocalSqlInt.h"
#include "LocalSqlStatementCacheInt.h"
#include "MxCodePage.h"
#include "MxMoney.h"

namespace localsql {

// A null table or a failed GetTableInfo reads as "not there", so false does not prove the table is
// absent.
bool TableExists(CSQLDB& db, const char* table)
{
    char** names = nullptr;
    int count = 0;
    if (!table || db.GetTableInfo(names, count) != 0)
        return false;
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = names[i] && mx::CompareNoCase(names[i], table) == 0;
    // Reached on each path where GetTableInfo succeeded; the search loop ends by its condition
    // instead of returning, so the name list is released whether or not a match was found.
    db.ReleaseBuffer(names, count, 1);
    return found;
}

bool ColumnExists(CSQLDB& db, const char* table, const char* column)
{
    // TableExists also takes care of a null table, so GetFieldInfo below is asked only about a
    // table the catalog lists.
    if (!column || !TableExists(db, table))
        return false;
    tag_DB_FIELD_INFO* fields = nullptr;
    int count = 0;
    if (db.GetFieldInfo(table, fields, count) != 0)
        return false;
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = fields[i].lpszName && mx::CompareNoCase(fields[i].lpszName, column) == 0;
    // As with the table names, the search must not return early, or the field list would stay
    // allocated.
    db.ReleaseFieldInfo(fields, count);
    return found;
}

// ---- shared engine rules -------------------------------------------------

namespace {

bool Has(const std::string& upper, const char* what) { return upper.find(what) != std::string::npos; }

// The numbers inside the first "(...)" of a declared type.
void ReadSize(const std::string& decl, LONG& a, LONG& b)
{
    // Without a parenthesis, or with no number right after it, a and b keep the caller's values:
    // VARCHAR(20) sets only a = 20, NUMERIC(19,4) sets a = 19 and b = 4.
    const std::size_t open = decl.find('(');
    if (open == std::string::npos)
        return;
    const char* p = decl.c_str() + open + 1;
    const char* end = decl.c_str() + decl.size();
    int v = 0;
    auto r = std::from_chars(p, end, v);
    if (r.ec != std::errc())
        return;
    a = v;
    if (r.ptr < end && *r.ptr == ',' && std::from_chars(r.ptr + 1, end, v).ec == std::errc())
        b = v;
}

}  // namespace

// Matches by substring on an upper-case copy, while typeName keeps the declared spelling. A type
// that matches no branch leaves kind, odbcType and width as the caller had them.
void ClassifyDeclType(const std::string& decl, Column& col)
{
    std::string u = decl;
    mx::MakeUpperAscii(u);
    col.typeName = decl;
    LONG a = 0, b = 0;
    ReadSize(u, a, b);
    auto set = [&col](int kind, SHORT odbc, LONG width) {
        col.kind = kind;
        col.odbcType = odbc;
        col.width = width;
    };
    // The order of the tests carries the rules, since the first match wins. TIMESTAMP TEXT must
    // meet TIMESTAMP before TEXT, DATETIME must come before DATE, and SMALLINT and BIGINT before
    // the plain INT that both contain. A new type word has to be placed with the same care.
    if (Has(u, "BLOB") || Has(u, "BYTEA") || Has(u, "BINARY"))
        set(KIND_BLOB, ODBC_LONGVARBINARY, 0x7fffffff);
    else if (Has(u, "TIMESTAMP") || Has(u, "DATETIME"))
        set(KIND_DATE, ODBC_TIMESTAMP, 19);
    else if (Has(u, "DATE"))
        set(KIND_DATE, ODBC_DATE, 10);
    else if (Has(u, "CHAR") || Has(u, "TEXT") || Has(u, "CLOB"))
        set(KIND_TEXT, a > 0 ? (Has(u, "VAR") ? ODBC_VARCHAR : ODBC_CHAR) : ODBC_LONGVARCHAR, a > 0 ? a : 0x7fffffff);
    else if (Has(u, "SMALLINT") || Has(u, "BOOL"))
        set(KIND_SMALL, ODBC_SMALLINT, 5);
    else if (Has(u, "BIGINT"))
        set(KIND_INT, ODBC_BIGINT, 19);
    else if (Has(u, "INT"))
        set(KIND_INT, ODBC_INTEGER, 10);
    else if (Has(u, "NUMERIC") || Has(u, "DECIMAL")) {
        set(KIND_MONEY, ODBC_NUMERIC, a > 0 ? a : 38);
        // The one branch that sets scale: NUMERIC(19,4) gives width 19 and scale 4, a bare NUMERIC
        // width 38 and scale 0.
        col.scale = b;
    } else if (Has(u, "REAL") || Has(u, "FLOA") || Has(u, "DOUB"))
        set(KIND_REAL, ODBC_DOUBLE, 15);
}

int ColumnsFromCatalog(const ResultSet& rs, const std::string& table, std::vector<TableColumn>& out, std::string& err)
{
    for (int r = 0; r < rs.rows; ++r) {
        // Cells are row-major, so the query must yield exactly three columns; row 2 starts at cell
        // 6.
        const Value* row = &rs.cells[static_cast<std::size_t>(r) * 3];
        TableColumn tc;
        tc.name = row[0].data;
        Column c;
        ClassifyDeclType(row[1].data, c);
        tc.kind = c.kind;
        tc.scale = c.scale;
        tc.identity = row[2].data == "1";
        out.push_back(tc);
    }
    // A missing table shows up as a result without rows. Rows are appended, so out has to come in
    // empty for this test to tell.
    if (out.empty()) {
        err = "no such table: " + table;
        return LSQL_E_NOTFOUND;
    }
    return 0;
}

std::string FormatInt(std::int64_t v)
{
    // The longest value, -9223372036854775808, takes 20 characters.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string FormatReal(double v)
{
    // Infinity and NaN have no numeric literal to stand for them, so they become 0.
    if (!std::isfinite(v))
        return "0";
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string FormatSignificant(double v, int digits)
{
    if (!std::isfinite(v))
        return "0";
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    return std::string(buf, r.ptr);
}

std::string FormatFixed(double v, int scale)
{
    if (!std::isfinite(v))
        return "0";
    // Room for the 309 integer digits of the largest double, with its sign, point and a moderate
    // scale; if the digits still don't fit, the last line falls back to the shortest text.
    char buf[400];
    if (scale == 4) {
        // Money: its count of 1/10000 units as digits, below 10^15 units
        // the text of RoundMoney(v) to four places (the double nearest n/10000
        // lies within a hair of it there).
        std::int64_t n = 0;
        constexpr std::int64_t kExact = 1000000000000000;
        // Integer digits avoid a floating-point conversion: 12.5 becomes n = 125000, then 12 and
        // 5000, giving 12.5000. Larger amounts take the rounding path below.
        if (mx::MoneyToScaled(v, &n) && n > -kExact && n < kExact) {
            const std::uint64_t u = static_cast<std::uint64_t>(n < 0 ? -n : n);
            char* p = buf;
            // The sign is written apart because the whole part may be zero: -0.05 gives u = 500,
            // so 0 and 0500, and the text -0.0500.
            if (n < 0)
                *p++ = '-';
            p = std::to_chars(p, buf + sizeof buf, u / 10000).ptr;
            const unsigned frac = static_cast<unsigned>(u % 10000);
            *p++ = '.';
            *p++ = static_cast<char>('0' + frac / 1000);
            *p++ = static_cast<char>('0' + frac / 100 % 10);
            *p++ = static_cast<char>('0' + frac / 10 % 10);
            *p++ = static_cast<char>('0' + frac % 10);
            return std::string(buf, p);
        }
        v = mx::RoundMoney(v);
    }
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, scale);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : FormatReal(v);
}

std::string HexText(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps both digit indexes within 0 to 15; a signed char above 0x7F would
    // shift to a negative index.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

namespace {

// Past blanks, ';', '(' and comments at the start of a statement.
const char* StatementStart(const char* p)
{
    // Loops because blanks and comments may alternate; it returns only when a whole round finds
    // neither, which includes the end of the text.
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ';' || *p == '(')
            ++p;
        if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            // A block comment that is never closed swallows the rest, leaving p on the terminating
            // zero.
            p = end ? end + 2 : p + std::strlen(p);
        } else {
            return p;
        }
    }
}

// Compares without letter case by clearing bit 0x20, and needs a word end after the match: "create
// table" counts, "CREATED" and "DROP_X" do not. The terminating zero matches no letter, so a short
// text is not read past its end.
bool StartsWithSchemaWord(const char* p)
{
    static const char* const kWords[] = {"CREATE", "DROP", "ALTER", "ATTACH", "DETACH", "VACUUM", "REINDEX", "PRAGMA"};
    for (const char* w : kWords) {
        std::size_t n = 0;
        while (w[n] && (p[n] & ~0x20) == w[n])
            ++n;
        if (!w[n] && !std::isalnum(static_cast<unsigned char>(p[n])) && p[n] != '_')
            return true;
    }
    return false;
}

}  // namespace

// Every ';' counts as a statement end: a ';' inside a quoted text can only
// add a needless drop, never hide a schema change.
bool ChangesSchema(const char* text, bool firstOnly)
{
    // For "SELECT 1; DROP TABLE t" the first round sees SELECT, moves to the ';', which
    // StatementStart then skips, and the second round finds DROP. With firstOnly the answer is
    // false after SELECT. text must not be null.
    for (const char* p = text;;) {
        p = StatementStart(p);
        if (StartsWithSchemaWord(p))
            return true;
        p = firstOnly ? nullptr : std::strchr(p, ';');
        if (!p)
            return false;
    }
}

}  // namespace localsql
