// The shell's query helpers over g_pDB.
#include "ShellSql.h"

#include <cstring>

#include "MqCwDB.h"
#include "MqCwSchema.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"
#include "TableUpgrade.h"
#include "MqCwQuery.h"

namespace shellsql {

bool Select(const char* db) { return g_pDB && db && *db && g_pDB->DBSelect(db) != 0; }

bool Query(const std::string& sql, Rows& rows)
{
    return MqCwQueryRows(g_pDB, sql.c_str(), rows);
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
    const int found = mxbase::FieldExists(table, column);
    if (known)
        *known = found >= 0;
    return found == 1;
}

std::string AddColumnSql(const char* table, const char* column)
{
    const mqcw::TableDesc* t = mqcw::FindTable(table);
    for (int i = 0; t && i < t->count; ++i) {
        const mqcw::FieldDesc& f = t->fields[i];
        if (std::strcmp(f.column, column) == 0)
            return std::string("ALTER TABLE ") + t->name + " ADD " + f.column + " " + mxbase::ColumnTypeSql(f);
    }
    return "";
}

CTransaction::CTransaction(const char* db, const char* name) : CMqCwTrans(g_pDB, db, name) {}

}  // namespace shellsql
