// A table whose rows come from an ODBC data source: connect, run one
// statement, bind every result column as text and fetch all rows into
// fixed-width row texts; and the template reader of the source (OdbcConnect).
#include "MxExport.h"
#include "QpOdbcInt.h"

#include <algorithm>
#include <memory>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace mx::qp {
namespace {

using namespace odbcside;

struct Column
{
    int nWidth = 0;
    std::string strCaption;
    std::unique_ptr<char[]> pBuf;
    SQLLEN nInd = 0;
};

// Shared state of the functions below. bConnected turns 1 only after SQLConnect succeeds and the
// later calls test it first; hStmt and cols belong to the current statement, and FreeStatement
// drops them together.
struct OdbcConn
{
    int bConnected = 0;
    SQLHENV hEnv = SQL_NULL_HENV;
    SQLHDBC hDbc = SQL_NULL_HDBC;
    SQLHSTMT hStmt = SQL_NULL_HSTMT;
    std::string strSql;
    std::vector<Column> cols;
} g_odbc;

// A warning counts as success: a driver may answer SQL_SUCCESS_WITH_INFO for a connect or for a
// column name that was cut to fit.
bool Ok(SQLRETURN r)
{
    return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO;
}

// Picks the text width in bytes from the SQL type and, for the listed types, widens it to the
// caption. The integer minimums fit the longest values: "-2147483648" has 11 characters, "-32768"
// has 6. A VARCHAR of 10 captioned "Name" gives 10.
int DisplayWidth(SQLSMALLINT type, SQLULEN size, size_t nameLen)
{
    int n = static_cast<int>(nameLen);
    // The cap keeps the cast to int from overflowing and limits one column's buffer to about a
    // megabyte; a reported size of 2147483647 becomes 1048576.
    int sz = static_cast<int>(std::min<SQLULEN>(size, 1u << 20));
    switch (type) {
    case SQL_CHAR:
    case SQL_VARCHAR:
        return std::max(sz, n);
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
        return std::max(20, n);
    case SQL_INTEGER:
        return std::max(11, n);
    case SQL_SMALLINT:
        return std::max(6, n);
    default:
        return sz;
    }
}

void FreeStatement()
{
    if (!g_odbc.bConnected) {
        Error(12);
        return;
    }
    g_odbc.cols.clear();
    if (g_odbc.hStmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, g_odbc.hStmt);
    g_odbc.hStmt = SQL_NULL_HSTMT;
    Error(0);
}

// Must match the layout built in Odbc_FetchData: one blank before each value and one at the end.
// Widths 10 and 6 give 11 + 7 + 1 = 19. Zero means that no column is bound.
int RowWidth()
{
    int w = 0;
    for (const Column& c : g_odbc.cols)
        if (c.pBuf)
            w += c.nWidth + 1;
    return w ? w + 1 : 0;
}

// FreeStatement ends with Error(0), so the specific code is reported after it.
int FailBinding(int nError)
{
    FreeStatement();
    return Error(nError), 0;
}

}  // namespace
}  // namespace mx::qp

using namespace mx::qp;

using namespace mx::qp::odbcside;

extern "C" {

MX_API int OdbcDisconnectFromSource();

MX_API int Odbc_ConnectToSource(const char* lpszDsn, const char* lpszUser, const char* lpszPassword)
{
    if (g_odbc.bConnected)
        OdbcDisconnectFromSource();
    g_odbc.bConnected = 0;
    g_odbc.cols.clear();
    if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &g_odbc.hEnv)))
        return Error(11), 0;
    // ODBC requires the version to be set before a connection handle is allocated from the
    // environment.
    SQLSetEnvAttr(g_odbc.hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!Ok(SQLAllocHandle(SQL_HANDLE_DBC, g_odbc.hEnv, &g_odbc.hDbc))) {
        SQLFreeHandle(SQL_HANDLE_ENV, g_odbc.hEnv);
        g_odbc.hEnv = SQL_NULL_HENV;
        return Error(11), 0;
    }
    // The ODBC calls take non-const SQLCHAR pointers, hence the casts; a null argument is passed
    // as an empty text.
    auto text = [](const char* p) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(p ? p : "")); };
    SQLRETURN r = SQLConnect(g_odbc.hDbc, text(lpszDsn), SQL_NTS, text(lpszUser), SQL_NTS, text(lpszPassword), SQL_NTS);
    if (!Ok(r)) {
        SQLFreeHandle(SQL_HANDLE_DBC, g_odbc.hDbc);
        SQLFreeHandle(SQL_HANDLE_ENV, g_odbc.hEnv);
        g_odbc.hDbc = SQL_NULL_HDBC;
        g_odbc.hEnv = SQL_NULL_HENV;
        return Error(11), 0;
    }
    g_odbc.bConnected = 1;
    Error(0);
    return 1;
}

MX_API int OdbcDisconnectFromSource()
{
    if (g_odbc.bConnected) {
        // Handles go child first: statement, connection, environment. FreeStatement must run while
        // bConnected is still 1, as it otherwise returns early with error 12.
        FreeStatement();
        SQLDisconnect(g_odbc.hDbc);
        SQLFreeHandle(SQL_HANDLE_DBC, g_odbc.hDbc);
        SQLFreeHandle(SQL_HANDLE_ENV, g_odbc.hEnv);
        g_odbc.hDbc = SQL_NULL_HDBC;
        g_odbc.hEnv = SQL_NULL_HENV;
        g_odbc.bConnected = 0;
    }
    Error(0);
    return 1;
}

// Also discards the fetched rows, which OdbcDisconnectFromSource leaves in place.
MX_API int Odbc_DisconnectFromSource()
{
    OdbcDisconnectFromSource();
    ClearRows();
    return 1;
}

MX_API int Odbc_SetSqlStatement(const char* lpszSql)
{
    if (!g_odbc.bConnected)
        return Error(12), 0;
    // Drops the previous statement's columns and handle first, so a failure further down leaves no
    // columns of the old query behind.
    FreeStatement();
    if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, g_odbc.hDbc, &g_odbc.hStmt))) {
        g_odbc.hStmt = SQL_NULL_HSTMT;
        return Error(19), 0;
    }
    // Keeps a copy for Odbc_GetSqlStatement. The text stays even if execution fails below.
    g_odbc.strSql = lpszSql ? lpszSql : "";
    if (!Ok(SQLExecDirect(g_odbc.hStmt, reinterpret_cast<SQLCHAR*>(g_odbc.strSql.data()), SQL_NTS)))
        return FailBinding(20);
    SQLSMALLINT n = 0;
    SQLNumResultCols(g_odbc.hStmt, &n);
    // A statement without a result set, such as an INSERT, has already run by now but still ends
    // here with error 13 and answer 0.
    if (n <= 0)
        return FailBinding(13);
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(n); ++i) {
        SQLCHAR name[101] = {};
        SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!Ok(SQLDescribeCol(g_odbc.hStmt, i, name, sizeof name, &nameLen, &type, &size, &digits, &nullable)))
            return FailBinding(15);
        Column c;
        c.strCaption = reinterpret_cast<char*>(name);
        // The width uses the length of the stored caption, at most 100 bytes, because nameLen may
        // hold the full length of a longer name.
        c.nWidth = DisplayWidth(type, size, c.strCaption.size());
        // One more byte than the width, so that a value of the full width
        // keeps its last byte (the driver writes a terminator after it).
        c.pBuf.reset(new (std::nothrow) char[static_cast<size_t>(c.nWidth) + 2]());
        if (!c.pBuf)
            return FailBinding(16);
        g_odbc.cols.push_back(std::move(c));
        Column& b = g_odbc.cols.back();
        if (!Ok(SQLBindCol(g_odbc.hStmt, i, SQL_C_CHAR, b.pBuf.get(), b.nWidth + 1, &b.nInd)))
            return FailBinding(17);
    }
    Error(0);
    return 1;
}

MX_API int Odbc_CloseSqlStatement()
{
    FreeStatement();
    ClearRows();
    return 1;
}

MX_API const char* Odbc_GetSqlStatement()
{
    if (!g_odbc.bConnected)
        return Error(12), nullptr;
    return g_odbc.strSql.c_str();
}

// Turns the rest of the result set into fixed-width texts and answers what FinishFetch counts. The
// cursor is not rewound: a second call clears the rows and goes on from where the first stopped,
// so run Odbc_SetSqlStatement again to reread.
MX_API int Odbc_FetchData()
{
    if (!g_odbc.bConnected)
        return 0;
    int width = RowWidth();
    // Tested before ClearRows, so a call without bound columns leaves the earlier rows alone.
    if (width == 0)
        return Error(25), 0;
    ClearRows();
    for (;;) {
        SQLRETURN r = SQLFetch(g_odbc.hStmt);
        if (r == SQL_NO_DATA)
            break;
        // Rows added before the failure are kept, and FinishFetch still counts them.
        if (r != SQL_SUCCESS) {
            Error(24);
            break;
        }
        std::string row;
        row.reserve(static_cast<size_t>(width));
        for (Column& c : g_odbc.cols) {
            std::string v = c.nInd == SQL_NULL_DATA ? "" : std::string(c.pBuf.get());
            v.resize(CutLen(v, static_cast<size_t>(c.nWidth)));
            row += ' ';
            row += v;
            // Pads to exactly nWidth bytes. CutLen never answers more than nWidth, so the
            // subtraction cannot wrap; "abc" in a column of 6 gets three blanks.
            row.append(static_cast<size_t>(c.nWidth) - v.size(), ' ');
        }
        row += ' ';
        AddRow(std::move(row));
    }
    return FinishFetch();
}

MX_API int Odbc_GetRowDiaplayWidth()
{
    if (!g_odbc.bConnected)
        return Error(12), 0;
    return RowWidth();
}

MX_API int OdbcGetFieldRealWidth(int i)
{
    if (!g_odbc.bConnected)
        return Error(12), 0;
    // Indexes here start at 0, while the ODBC calls above number columns from 1.
    if (i < 0 || static_cast<size_t>(i) >= g_odbc.cols.size() || !g_odbc.cols[static_cast<size_t>(i)].pBuf)
        return Error(23), 0;
    return g_odbc.cols[static_cast<size_t>(i)].nWidth;
}

MX_API int Odbc_GetFieldRealWidth(int i)
{
    return OdbcGetFieldRealWidth(i);
}

// The pointer is valid until the columns are cleared by a new statement, a close or a disconnect.
// An index outside the range answers nullptr without reporting an error.
MX_API const char* OdbcGetFieldCaption(int i)
{
    if (!g_odbc.bConnected)
        return Error(12), nullptr;
    if (i < 0 || static_cast<size_t>(i) >= g_odbc.cols.size())
        return nullptr;
    return g_odbc.cols[static_cast<size_t>(i)].strCaption.c_str();
}

MX_API int OdbcGetFieldCount()
{
    if (!g_odbc.bConnected)
        return Error(12), 0;
    return static_cast<int>(g_odbc.cols.size());
}

MX_API int Odbc_GetFieldCount()
{
    return OdbcGetFieldCount();
}

}  // extern "C"
