// The ODBC side of the grid's database objects (see GridOdbcInt.h).
#include <algorithm>
#include <cctype>
#include <sql.h>
#include <sqlext.h>

#include "GridOdbcInt.h"

namespace mxgrid::odbc {
namespace {

// A warning such as cut-off text still counts as success. SQL_NO_DATA does not, and that is what
// ends the fetch loops.
bool Ok(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

// ODBC takes non-const text, so callers copy their const strings first. The string's terminating
// NUL is what makes SQL_NTS work, and the pointer holds only while the string is unchanged.
SQLCHAR* Sql(std::string& s) { return reinterpret_cast<SQLCHAR*>(s.data()); }

// Must run before the handle is freed and before another call on it replaces its records. It joins
// up to seven records, one per line, each as "[state] message".
std::string Diagnostics(SQLSMALLINT nType, SQLHANDLE h)
{
    std::string out;
    SQLCHAR state[6], msg[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    for (SQLSMALLINT i = 1; i < 8; ++i) {
        if (!Ok(SQLGetDiagRec(nType, h, i, state, &native, msg, sizeof msg, &len)))
            break;
        if (!out.empty())
            out += "\n";
        out += "[" + std::string(reinterpret_cast<char*>(state)) + "] " + reinterpret_cast<char*>(msg);
    }
    return out.empty() ? "unknown ODBC error" : out;
}

// A statement handle of dbc; null with the error in err.
SQLHSTMT NewStmt(void* dbc, std::string& err)
{
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!dbc) {
        err = "not connected";
        return SQL_NULL_HSTMT;
    }
    // When the allocation fails there is no statement handle to ask, so the error is read from the
    // connection.
    if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc), &h))) {
        err = Diagnostics(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc));
        return SQL_NULL_HSTMT;
    }
    return h;
}

// Column nCol of every row of a catalog result.
bool CatalogColumn(SQLHSTMT h, SQLUSMALLINT nCol, std::vector<std::string>& out)
{
    SQLCHAR buf[512];
    SQLLEN ind = 0;
    SQLRETURN r;
    // Names are appended to out without clearing it, and null values are skipped. Only SQL_NO_DATA
    // is a proper end; any other stop makes the result false.
    while (Ok(r = SQLFetch(h)))
        if (Ok(SQLGetData(h, nCol, SQL_C_CHAR, buf, sizeof buf, &ind)) && ind != SQL_NULL_DATA)
            out.emplace_back(reinterpret_cast<char*>(buf));
    return r == SQL_NO_DATA;
}

}  // namespace

void* NewEnv()
{
    SQLHENV env = SQL_NULL_HENV;
    if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return nullptr;
    // The version must be set before a connection is allocated on the environment. The number
    // itself travels in the pointer argument.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    return env;
}

// Connections made from the environment must be released first, or the driver manager refuses to
// free it.
void FreeEnv(void* env)
{
    if (env)
        SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env));
}

void* Connect(void* env, const std::string& dsn, const std::string& user, const std::string& password,
              std::string& err)
{
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!env || !Ok(SQLAllocHandle(SQL_HANDLE_DBC, static_cast<SQLHENV>(env), &dbc))) {
        err = "ODBC environment not available";
        return nullptr;
    }
    std::string d = dsn, u = user, p = password;
    if (!Ok(SQLConnect(dbc, Sql(d), SQL_NTS, Sql(u), SQL_NTS, Sql(p), SQL_NTS))) {
        // The diagnostics belong to the handle, so they are read before it is freed. On success
        // the caller owns the handle and ends it with Disconnect.
        err = Diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        return nullptr;
    }
    return dbc;
}

void Disconnect(void* dbc)
{
    if (!dbc)
        return;
    // A handle that is still connected cannot be freed, so the disconnect comes first.
    SQLDisconnect(static_cast<SQLHDBC>(dbc));
    SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc));
}

// No connection counts as dead, but a driver that cannot answer the question leaves the connection
// counted as alive.
bool IsDead(void* dbc)
{
    SQLUINTEGER dead = SQL_CD_FALSE;
    return !dbc || (Ok(SQLGetConnectAttr(static_cast<SQLHDBC>(dbc), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
                    dead == SQL_CD_TRUE);
}

std::string QuoteChar(void* dbc)
{
    SQLCHAR quote[8] = {0};
    SQLSMALLINT len = 0;
    // Drivers without identifier quoting report a single space, which becomes an empty string
    // here.
    if (dbc && Ok(SQLGetInfo(static_cast<SQLHDBC>(dbc), SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &len)) &&
        quote[0] != ' ')
        return reinterpret_cast<char*>(quote);
    return std::string();
}

std::vector<std::string> DataSources(void* env)
{
    std::vector<std::string> out;
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1], desc[256];
    SQLSMALLINT nName = 0, nDesc = 0;
    SQLUSMALLINT dir = SQL_FETCH_FIRST;
    // The first call asks for SQL_FETCH_FIRST and later ones for SQL_FETCH_NEXT; a null
    // environment gives an empty list.
    while (env && Ok(SQLDataSources(static_cast<SQLHENV>(env), dir, name, sizeof name, &nName, desc, sizeof desc,
                                    &nDesc))) {
        out.emplace_back(reinterpret_cast<char*>(name));
        dir = SQL_FETCH_NEXT;
    }
    return out;
}

bool Tables(void* dbc, std::vector<std::string>& out, std::string& err)
{
    SQLHSTMT h = NewStmt(dbc, err);
    if (!h)
        return false;
    SQLCHAR type[] = "TABLE";
    // The "TABLE" filter leaves out views and system tables. Column 3 of the SQLTables result is
    // the table name.
    const bool ok = Ok(SQLTables(h, nullptr, 0, nullptr, 0, nullptr, 0, type, SQL_NTS)) && CatalogColumn(h, 3, out);
    if (!ok)
        err = Diagnostics(SQL_HANDLE_STMT, h);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return ok;
}

bool Columns(void* dbc, const std::string& table, std::vector<std::string>& out, std::string& err)
{
    SQLHSTMT h = NewStmt(dbc, err);
    if (!h)
        return false;
    std::string t = table;
    // Column 4 of the SQLColumns result is the column name.
    const bool ok = Ok(SQLColumns(h, nullptr, 0, nullptr, 0, Sql(t), SQL_NTS, nullptr, 0)) && CatalogColumn(h, 4, out);
    if (!ok)
        err = Diagnostics(SQL_HANDLE_STMT, h);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return ok;
}

// Both outputs are cleared first, and after a failure they may hold the part read so far. A
// statement that yields no result set fails at the first fetch.
bool Query(void* dbc, const std::string& sql, std::vector<ColumnInfo>& cols, std::vector<std::vector<Cell>>& rows,
           std::string& err)
{
    cols.clear();
    rows.clear();
    SQLHSTMT h = NewStmt(dbc, err);
    if (!h)
        return false;
    std::string text = sql;
    bool ok = Ok(SQLExecDirect(h, Sql(text), SQL_NTS));
    SQLSMALLINT nCols = 0;
    if (ok)
        ok = Ok(SQLNumResultCols(h, &nCols));
    for (SQLSMALLINT i = 1; ok && i <= nCols; ++i) {
        SQLCHAR name[256] = {0};
        SQLSMALLINT nName = 0, type = 0, scale = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeCol(h, i, name, sizeof name, &nName, &type, &size, &scale, &nullable);
        ColumnInfo c;
        c.name = reinterpret_cast<char*>(name);
        c.nType = type;
        c.nSize = static_cast<unsigned long>(size);
        c.nScale = scale;
        SQLCHAR typeName[128] = {0};
        SQLSMALLINT nTypeName = 0;
        SQLColAttribute(h, i, SQL_DESC_TYPE_NAME, typeName, sizeof typeName, &nTypeName, nullptr);
        c.typeName = reinterpret_cast<char*>(typeName);
        std::transform(c.typeName.begin(), c.typeName.end(), c.typeName.begin(),
                       [](unsigned char ch) { return char(std::tolower(ch)); });
        cols.push_back(c);
    }
    SQLRETURN r = SQL_SUCCESS;
    while (ok && Ok(r = SQLFetch(h))) {
        std::vector<Cell> row(cols.size());
        for (size_t i = 0; i < cols.size() && ok; ++i) {
            const bool bin = IsBinaryType(cols[i].nType);
            char buf[4096];
            SQLLEN ind = 0;
            SQLRETURN g;
            // Long values arrive in pieces, with ind giving the bytes left before each call. A
            // text of 10000 bytes is read as 4095, 4095 and 1810, since every text piece gives up
            // one byte to its NUL; binary pieces use all 4096.
            while ((g = SQLGetData(h, SQLUSMALLINT(i + 1), bin ? SQL_C_BINARY : SQL_C_CHAR, buf, sizeof buf, &ind)) !=
                   SQL_NO_DATA) {
                if (!Ok(g)) {
                    ok = false;
                    break;
                }
                // The cell keeps its initial bNull, which sets NULL apart from an empty value:
                // that one clears the flag and appends nothing.
                if (ind == SQL_NULL_DATA)
                    break;
                row[i].bNull = false;
                const size_t room = bin ? sizeof buf : sizeof buf - 1;
                // SQL_NO_TOTAL is negative, so it is tested before the cast to size_t; the buffer
                // is then taken as full.
                row[i].bytes.append(buf, ind == SQL_NO_TOTAL || size_t(ind) > room ? room : size_t(ind));
                if (g == SQL_SUCCESS)
                    break;
            }
        }
        rows.push_back(std::move(row));
    }
    // The loop also ends when a fetch fails, so only SQL_NO_DATA proves that every row was read.
    if (ok && r != SQL_NO_DATA)
        ok = false;
    if (!ok)
        err = Diagnostics(SQL_HANDLE_STMT, h);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return ok;
}

// Each entry of params fills one parameter marker, in order. Its value and column pointers are
// dereferenced and must not be null.
bool Execute(void* dbc, const std::string& sql, const std::vector<Param>& params, long* pnRows, std::string& err)
{
    SQLHSTMT h = NewStmt(dbc, err);
    if (!h)
        return false;
    std::string text = sql;
    bool ok = Ok(SQLPrepare(h, Sql(text), SQL_NTS));
    // SQLBindParameter stores only addresses, which the driver reads during SQLExecute. Both
    // vectors get their full size here so that no bound buffer moves before then.
    std::vector<std::string> data(params.size());
    std::vector<SQLLEN> ind(params.size());
    for (size_t i = 0; ok && i < params.size(); ++i) {
        const ColumnInfo& col = *params[i].column;
        const bool bin = IsBinaryType(col.nType);
        data[i] = params[i].value->bytes;
        ind[i] = params[i].value->bNull ? SQL_NULL_DATA : SQLLEN(data[i].size());
        // The declared size must cover the value and not be zero: a column of 10 with 14 bytes
        // gives 14, and an empty value for a column of size 0 gives 1.
        const SQLULEN size = std::max<SQLULEN>({SQLULEN(col.nSize), SQLULEN(data[i].size()), SQLULEN(1)});
        // A column whose type was never filled in has type 0 and is sent as VARCHAR.
        const SQLSMALLINT type = col.nType == 0 ? SQLSMALLINT(SQL_VARCHAR) : SQLSMALLINT(col.nType);
        ok = Ok(SQLBindParameter(h, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, bin ? SQL_C_BINARY : SQL_C_CHAR, type, size,
                                 SQLSMALLINT(col.nScale), data[i].data(), SQLLEN(data[i].size()), &ind[i]));
    }
    if (ok) {
        const SQLRETURN r = SQLExecute(h);
        // Under ODBC 3 an update or delete that matches no row returns SQL_NO_DATA, which is a
        // success here. *pnRows is left untouched on failure.
        ok = Ok(r) || r == SQL_NO_DATA;
        SQLLEN n = -1;
        if (ok && pnRows)
            *pnRows = Ok(SQLRowCount(h, &n)) ? long(n) : -1L;
    }
    if (!ok)
        err = Diagnostics(SQL_HANDLE_STMT, h);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return ok;
}

}  // namespace mxgrid::odbc
