// Writes of CSQLDB built from table, field and value arguments (values are
// always bound, names checked), and its one level of transaction.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "LocalSqlStateInt.h"
#include "LocalSqlStatementCacheInt.h"
#include "MxMoney.h"
#include "OleAuto.h"

namespace localsql {

namespace {

// A caller's VARIANT as a parameter for a column of the given kind. Money
// bound to SQLite is rounded to its scale here (PostgreSQL's NUMERIC does it
// itself); VT_BOOL true (-1) is stored as 1.
int ToParam(const tagVARIANT* v, const TableColumn* col, EngineKind engine, Param& p)
{
    p = Param();
    if (!v)
        return 0;
    switch (v->vt) {
    case VT_EMPTY:
    case VT_NULL: return 0;
    case VT_I1: p.type = Param::INT, p.i = v->cVal; break;
    case VT_UI1: p.type = Param::INT, p.i = v->bVal; break;
    case VT_I2: p.type = Param::INT, p.i = v->iVal; break;
    case VT_UI2: p.type = Param::INT, p.i = v->uiVal; break;
    case VT_I4:
    case VT_INT: p.type = Param::INT, p.i = v->lVal; break;
    case VT_UI4:
    case VT_UINT: p.type = Param::INT, p.i = v->ulVal; break;
    case VT_I8: p.type = Param::INT, p.i = v->llVal; break;
    case VT_BOOL: p.type = Param::INT, p.i = v->boolVal ? 1 : 0; break;
    case VT_R4: p.type = Param::REAL, p.d = v->fltVal; break;
    case VT_R8: p.type = Param::REAL, p.d = v->dblVal; break;
    case VT_CY: p.type = Param::REAL, p.d = mx::CMoney::Of(v->cyVal).ToDouble(); break;
    case VT_DECIMAL: {
        const DECIMAL& dec = v->decVal;
        if (dec.scale > DECIMAL_MAX_SCALE)
            return LSQL_E_VALUE;
        const double mant = static_cast<double>(dec.Hi32) * 18446744073709551616.0 + static_cast<double>(dec.Lo64);
        p.type = Param::REAL;
        p.d = (dec.sign & DECIMAL_NEG ? -mant : mant) / std::pow(10.0, dec.scale);
        break;
    }
    case VT_DATE: {
        COleDateTime dt(v->date);
        if (dt.GetStatus() != COleDateTime::valid)
            return LSQL_E_VALUE;
        p.type = Param::TEXT;
        p.s = static_cast<const char*>(mx::DateLiteral(dt));
        break;
    }
    case VT_BSTR:
        p.type = Param::TEXT;
        if (v->bstrVal)
            p.s.assign(v->bstrVal, SysStringByteLen(v->bstrVal));
        break;
    case VT_BYREF | VT_I1:
        p.type = Param::TEXT;
        if (v->pcVal)
            p.s = v->pcVal;
        break;
    case VT_BYREF | VT_UI1: {
        p.type = Param::BLOB;
        const SAFEARRAY* a = v->parray;
        if (a && a->pvData)
            p.s.assign(static_cast<const char*>(a->pvData), a->rgsabound[0].cElements * a->cbElements);
        break;
    }
    default: return LSQL_E_VALUE;
    }
    if (p.type == Param::TEXT)
        p.s = p.s.substr(0, p.s.find('\0'));
    if (col && p.type == Param::REAL) {
        if (col->kind == KIND_INT || col->kind == KIND_SMALL) {
            p.type = Param::INT;
            p.i = std::llround(p.d);
        } else if (col->kind == KIND_MONEY && engine == EngineKind::Sqlite) {
            p.d = col->scale == 4 ? mx::RoundMoney(p.d) : std::round(p.d * std::pow(10.0, col->scale)) / std::pow(10.0, col->scale);
        }
    }
    return 0;
}

const TableColumn* FindColumn(const std::vector<TableColumn>& cols, const char* name)
{
    for (const TableColumn& c : cols)
        if (mx::CompareNoCase(c.name, name) == 0)
            return &c;
    return nullptr;
}

}  // namespace

// ---- writes -------------------------------------------------------------

namespace {

// INSERT of count values into the table's columns in order, leaving out the
// identity column when skipIdentity is set (the engine numbers it).
int Insert(CSQLDB::Impl& m, const char* table, const tagVARIANT** values, int count, bool skipIdentity)
{
    if (int rc = m.Begin())
        return rc;
    if (!IsIdent(table) || count < 0 || (count > 0 && !values))
        return m.Fail(LSQL_E_ARG, "invalid table name or values");
    const std::vector<TableColumn>* all = m.Columns(table);
    if (!all)
        return m.errCode;
    std::vector<const TableColumn*> cols;
    bool skipped = !skipIdentity;
    for (const TableColumn& c : *all)
        if (!skipped && c.identity)
            skipped = true;
        else
            cols.push_back(&c);
    if (!skipped && !cols.empty())  // no identity column known: the system's tables number their first column
        cols.erase(cols.begin());
    if (count > static_cast<int>(cols.size()) || count == 0)
        return m.Fail(LSQL_E_ARG, "wrong number of values for " + std::string(table));
    std::string names, marks;
    std::vector<Param> params(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        names += (i ? ", " : "") + cols[i]->name;
        marks += (i ? ", " : "") + m.engine->Placeholder(i + 1);
        if (ToParam(values[i], cols[i], m.engine->Kind(), params[i]) != 0)
            return m.Fail(LSQL_E_VALUE, "value of a kind the engine cannot store: " + cols[i]->name);
    }
    return m.Write("INSERT INTO " + std::string(table) + " (" + names + ") VALUES (" + marks + ")", params);
}

std::string WhereClause(const char* where) { return IsBlankText(where) ? std::string() : " WHERE " + std::string(where); }

}  // namespace

int CSQLDB::AddNew(const char* table, const tagVARIANT** values, int count)
{
    return Insert(*m_pImpl, table, values, count, false);
}

int CSQLDB::AddNewSkipID(const char* table, const tagVARIANT** values, int count)
{
    return Insert(*m_pImpl, table, values, count, true);
}

int CSQLDB::Delete(const char* table, const char* where)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (!IsIdent(table))
        return m.Fail(LSQL_E_ARG, "invalid table name");
    return m.Exec("DELETE FROM " + std::string(table) + WhereClause(where));
}

int CSQLDB::Edit(const char* table, const char* where, const tagVARIANT** values, const char** fields, int count)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (!IsIdent(table) || count <= 0 || !values || !fields)
        return m.Fail(LSQL_E_ARG, "invalid table name, fields or values");
    const std::vector<TableColumn>* cols = m.Columns(table);
    if (!cols)
        return m.errCode;
    std::string sets;
    std::vector<Param> params(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!IsIdent(fields[i]))
            return m.Fail(LSQL_E_ARG, "invalid field name");
        sets += (i ? ", " : "") + std::string(fields[i]) + " = " + m.engine->Placeholder(i + 1);
        if (ToParam(values[i], FindColumn(*cols, fields[i]), m.engine->Kind(), params[i]) != 0)
            return m.Fail(LSQL_E_VALUE, "value of a kind the engine cannot store: " + std::string(fields[i]));
    }
    return m.Write("UPDATE " + std::string(table) + " SET " + sets + WhereClause(where), params);
}

int CSQLDB::EditBySQL(const char* table, const char* where, const char* assignments)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (!IsIdent(table) || IsBlankText(assignments))
        return m.Fail(LSQL_E_ARG, "invalid table name or assignments");
    return m.Exec("UPDATE " + std::string(table) + " SET " + assignments + WhereClause(where));
}

int CSQLDB::ExecuteSQL(const char* sql)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (IsBlankText(sql))
        return m.Fail(LSQL_E_ARG, "empty statement");
    if (!ChangesSchema(sql))
        return m.Exec(sql);
    m.columns.clear();  // the statement may change a table's columns
    return m.Exec(MapDdlTypes(m.engine->Kind(), sql, [&m](const std::string& table, std::vector<std::string>& out) {
        std::string create, err;
        if (m.engine->TableSql(table, create, err) != 0)
            return false;
        out.push_back(create);
        ResultSet rs;
        if (m.engine->Query("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name = " +
                                QuoteText(table) + " COLLATE NOCASE",
                            rs, err) != 0)
            return false;
        for (std::size_t r = 0; r < static_cast<std::size_t>(rs.rows); ++r)
            out.push_back(rs.cells[r * rs.cols.size()].data);
        return true;
    }));
}

namespace {

// The counter column of the one row the query yields; LSQL_E_COUNTER when
// the query fails or yields no row or several.
std::int64_t ReadCounter(CSQLDB& db, const std::string& sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (db.GetData(sql.c_str(), cells, cols, rows) != 0)
        return LSQL_E_COUNTER;
    std::int64_t value = LSQL_E_COUNTER;
    if (cells && rows == 1 && cols >= 1)
        value = cells[0] ? std::llround(std::strtod(cells[0], nullptr)) : 0;
    db.ReleaseBuffer(cells, cols, rows);
    return value;
}

}  // namespace

// The counter row is advanced first: its UPDATE takes the engine's write lock
// on the row (PostgreSQL) or the database (SQLite) before anything is read,
// so a second program adding rows to the same table waits until this
// transaction ends and then reads the advanced value. Inside a transaction
// of the caller the work joins it; a failure then puts the counter back
// instead of rolling back the caller's work.
int CSQLDB::AddNewCounted(const char* table, const tagVARIANT** values, int count, const char* counterTable,
                          const char* counterColumn, const char* counterWhere, int& newId)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin())
        return rc;
    if (!IsIdent(counterTable) || !IsIdent(counterColumn) || IsBlankText(counterWhere) || count <= 0 || !values)
        return m.Fail(LSQL_E_ARG, "invalid counter or values");
    const std::string column = counterColumn;
    const std::string where = " WHERE " + std::string(counterWhere);
    const std::string step = "UPDATE " + std::string(counterTable) + " SET " + column + " = " + column;
    const bool joined = GetUseTransact() > 0;
    BeginTrans("AddNewCounted");
    auto fail = [&](int rc, bool counted) {
        if (!joined) {
            Rollback();
        } else {
            if (counted)
                ExecuteSQL((step + " - 1" + where).c_str());
            CommitTrans("AddNewCounted");
        }
        return rc;
    };
    if (int rc = ExecuteSQL((step + " + 1" + where).c_str()))
        return fail(rc, false);
    const std::int64_t id = ReadCounter(*this, "SELECT " + column + " FROM " + counterTable + where);
    if (id <= 0 || id > 0x7fffffff)
        return fail(LSQL_E_COUNTER, true);
    tagVARIANT first;
    VariantInit(&first);
    first.vt = VT_I4;
    first.lVal = static_cast<LONG>(id);
    std::vector<const tagVARIANT*> row(values, values + count);
    row[0] = &first;
    if (int rc = AddNew(table, row.data(), count))
        return fail(rc, true);
    if (int rc = CommitTrans("AddNewCounted")) {
        if (!joined)
            Rollback();
        return rc;
    }
    newId = static_cast<int>(id);
    return 0;
}

// ---- transactions -------------------------------------------------------
//
// A lost transaction (see Impl::lost) still counts its levels: a BeginTrans
// joins it, every commit fails, the outermost commit or any Rollback ends it.
// A failed outermost commit keeps nothing of the transaction.

void CSQLDB::BeginTrans(const char*)
{
    Impl& m = *m_pImpl;
    if (m.Begin() != 0) {
        if (m.lost)
            ++m.transDepth;
        return;
    }
    if (m.transDepth == 0 && m.Exec("BEGIN") != 0)
        return;
    ++m.transDepth;
}

int CSQLDB::CommitTrans(const char*)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin(); rc != 0 && !m.lost)
        return rc;
    if (m.transDepth == 0)
        return m.Fail(LSQL_E_ARG, "no transaction is open");
    if (m.lost) {
        const std::string why = m.err;
        if (--m.transDepth == 0)
            m.EndTransaction();
        return m.Fail(LSQL_E_SQL, why);
    }
    if (m.transDepth > 1) {
        --m.transDepth;
        return 0;
    }
    const int rc = m.Exec("COMMIT");
    if (rc == 0) {
        m.TransactionOver();
        m.transDepth = 0;
        return 0;
    }
    const std::string why = m.err;
    m.EndTransaction();
    return m.Fail(rc, why);
}

int CSQLDB::SkipFreedPageWipe()
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin(); rc != 0)
        return rc;
    if (m.transDepth == 0)
        return m.Fail(LSQL_E_ARG, "no transaction is open");
    if (!m.freedPagesKept)
        m.engine->WipeFreedPages(false);
    m.freedPagesKept = true;
    return 0;
}

namespace {

// A table name as the statements of the account sets write it: stricter
// than IsIdent, no schema before it and no '#' or '$'.
bool PlainTableName(const std::string& s)
{
    if (s.empty() || s.size() > 63 || (s[0] >= '0' && s[0] <= '9'))
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

}  // namespace

int CSQLDB::RefreshStatistics(const char* tables)
{
    Impl& m = *m_pImpl;
    if (int rc = m.Begin(); rc != 0)
        return rc;
    std::vector<std::string> names;
    const std::string list = tables ? tables : "";
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = std::min(list.find(' ', at), list.size());
        if (end > at)
            names.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    for (const std::string& n : names)
        if (!PlainTableName(n))
            return m.Fail(LSQL_E_ARG, "invalid table name");
    if (m.transDepth > 0 || names.empty())
        return 0;
    std::string err;
    if (int rc = m.engine->RefreshStatistics(names, err); rc != 0)
        return m.Fail(rc, err);
    return 0;
}

void CSQLDB::Rollback()
{
    Impl& m = *m_pImpl;
    if (m.Begin() != 0 && !m.lost)
        return;
    if (m.transDepth == 0)
        return;
    m.ClearError();
    m.EndTransaction();
}

}  // namespace localsql
