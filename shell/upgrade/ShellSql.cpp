// The shell's query helpers over g_pDB.
#include "ShellSql.h"

#include <cstring>

#include "MqCwDB.h"
#include "ErpSchema.h"
#include "MqCwSchema.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"

namespace shellsql {

bool Select(const char* db) { return g_pDB && db && *db && g_pDB->DBSelect(db) != 0; }

bool Query(const std::string& sql, Rows& rows)
{
    rows.clear();
    if (!g_pDB)
        return false;
    char** cells = nullptr;
    int cols = 0, count = 0;
    const int rc = g_pDB->QRYGetData(sql.c_str(), cells, cols, count);
    for (int r = 0; rc == 0 && r < count && cells; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < cols; ++c) {
            const char* v = cells[r * cols + c];
            row.emplace_back(v ? v : "");
        }
        rows.push_back(std::move(row));
    }
    g_pDB->QRYReleaseBuffer(cells, cols, count);
    return rc == 0;
}

std::string Cell(const std::string& sql, const std::string& def)
{
    Rows rows;
    if (!Query(sql, rows) || rows.empty() || rows[0].empty())
        return def;
    return rows[0][0];
}

int Exec(const std::string& sql) { return g_pDB ? g_pDB->QRYExecuteSQL(sql.c_str()) : -1; }

int ExecAll(const std::vector<std::string>& sql)
{
    for (const std::string& s : sql)
        if (const int rc = Exec(s))
            return rc;
    return 0;
}

bool HasColumn(const char* table, const char* column, bool* known)
{
    const int found = ErpFieldExists(table, column);
    if (known)
        *known = found >= 0;
    return found == 1;
}

namespace {

// The column's type as the engines take it in DDL from the client side.
std::string ColumnType(const mqcw::FieldDesc& f)
{
    switch (f.kind) {
    case mqcw::FK_LONG: return "INTEGER";
    case mqcw::FK_SHORT:
    case mqcw::FK_BYTE: return "SMALLINT";
    case mqcw::FK_BOOL: return "BIT";
    case mqcw::FK_DOUBLE:
    case mqcw::FK_FLOAT: return "DOUBLE";
    case mqcw::FK_DATE: return "DATE";
    case mqcw::FK_MONEY: return "MONEY";
    case mqcw::FK_TEXT: return "VARCHAR(" + std::to_string(f.size - 1) + ")";
    }
    return "";
}

}  // namespace

std::string AddColumnSql(const char* table, const char* column)
{
    const mqcw::TableDesc* t = mqcw::FindTable(table);
    for (int i = 0; t && i < t->count; ++i) {
        const mqcw::FieldDesc& f = t->fields[i];
        if (std::strcmp(f.column, column) == 0)
            return std::string("ALTER TABLE ") + t->name + " ADD " + f.column + " " + ColumnType(f);
    }
    return "";
}

std::string CreateTableSql(const char* table)
{
    const mqcw::TableDesc* t = mqcw::FindTable(table);
    if (!t)
        return "";
    std::string sql = std::string("CREATE TABLE ") + t->name + " (";
    for (int i = 0; i < t->count; ++i)
        sql += std::string(i ? ", " : "") + t->fields[i].column + " " + ColumnType(t->fields[i]);
    sql += std::string(", PRIMARY KEY (") + t->key + ")";
    if (*t->unique)
        sql += std::string(", UNIQUE (") + t->unique + ")";
    return sql + ")";
}

CTransaction::CTransaction(const char* db, const char* name) : CMqCwTrans(g_pDB, db, name) {}

}  // namespace shellsql
