// Run-time DDL of the described tables and the missing-tables step.
#include "TableUpgrade.h"

#include <string>
#include <vector>

#include "MqCwCatalogues.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"

namespace mxbase {

int FieldExists(const char* table, const char* column)
{
    if (!g_pDB || !table || !column)
        return -1;
    tag_DB_FIELD_INFO* fields = nullptr;
    int count = 0;
    const std::string sql = std::string("Select * From ") + table;
    if (g_pDB->QRYGetFieldInfo(sql.c_str(), fields, count) != 0 || !fields)
        return -1;
    int found = 0;
    for (int i = count - 1; i >= 0 && !found; --i)
        found = fields[i].lpszName && mx::CompareNoCase(fields[i].lpszName, column) == 0;
    g_pDB->QRYReleaseFieldInfo(fields, count);
    return found;
}

std::string ColumnTypeSql(const mqcw::FieldDesc& f)
{
    if (f.identity)
        return "IDENTITY";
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

std::string CreateTableSql(const char* table)
{
    const mqcw::TableDesc* t = mqcw::FindTable(table);
    if (!t)
        return "";
    std::string sql = std::string("CREATE TABLE ") + t->name + " (";
    bool identityKey = false;
    for (int i = 0; i < t->count; ++i) {
        const mqcw::FieldDesc& f = t->fields[i];
        sql += std::string(i ? ", " : "") + f.column + " " + ColumnTypeSql(f);
        identityKey |= f.identity && std::string(f.column) == t->key;
    }
    if (!identityKey)
        sql += std::string(", PRIMARY KEY (") + t->key + ")";
    if (*t->unique)
        sql += std::string(", UNIQUE (") + t->unique + ")";
    return sql + ")";
}

}  // namespace mxbase

namespace upgrade {

bool MissingTables()
{
    // A table is missing when its field list cannot be read; it comes with its
    // seed rows and, for a record table, its counter row. The counter rows of
    // an older set are numbered by the table list of its time, so a new row
    // takes the next free number, never the table's place in today's list
    // (another row may hold it).
    auto missing = [](const mqcw::TableDesc& t) { return mxbase::FieldExists(t.name, t.fields[0].column) < 0; };
    std::vector<CString> sql;
    bool counters = false;
    auto create = [&](const mqcw::TableDesc& t, bool counter) {
        sql.push_back(mxbase::CreateTableSql(t.name).c_str());
        if (counter) {
            const CString name = CMqCwDB::SQLQuote(t.name);
            sql.push_back("DELETE FROM ABIdTable WHERE sTable = " + name);
            sql.push_back("INSERT INTO ABIdTable (lId, sTable, lLastId) SELECT COALESCE(MAX(lId), 0) + 1, " + name +
                          ", 0 FROM ABIdTable");
            counters = true;
        }
        for (const std::string& s : mqcw::SeedStatements(t.name))
            sql.push_back(s.c_str());
    };
    for (int no = 0; no < MQCW_TABLE_COUNT; ++no)
        if (missing(mqcw::Table(no)))
            create(mqcw::Table(no), true);
    for (int no = 0; no < MQCW_DESC_TABLE_COUNT; ++no)
        if (missing(mqcw::DescTable(no)))
            create(mqcw::DescTable(no), false);
    if (counters)
        sql.push_back("UPDATE ABIdTable SET lLastId = (SELECT MAX(lId) FROM ABIdTable) WHERE sTable = 'ABIdTable'");
    const bool created = !sql.empty() && CMqCwTrans::Run(g_pDB, "xiugai", sql);
    MissingIndexes();
    return created;
}

bool MissingIndexes()
{
    std::vector<CString> sql;
    const auto add = [&](const mqcw::TableDesc& t) {
        if (mxbase::FieldExists(t.name, t.fields[0].column) > 0)
            for (const std::string& s : mqcw::IndexStatements(t))
                sql.push_back(s.c_str());
    };
    for (int no = 0; no < MQCW_TABLE_COUNT; ++no)
        add(mqcw::Table(no));
    for (int no = 0; no < MQCW_DESC_TABLE_COUNT; ++no)
        add(mqcw::DescTable(no));
    return sql.empty() || CMqCwTrans::Run(g_pDB, "xiugai", sql);
}

}  // namespace upgrade
