// The lookup of a directory object by its code or its name, as a user types either into a picker.
#include "CodeOrName.h"

#include <cstdlib>

#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "ProjectTables.h"

namespace mx::directory {

namespace {

struct CTableShape
{
    const char* table;
    const char* key;
    const char* code;
    const char* name;
    const char* filter;  // more of the condition, "" none
};

const CTableShape kShapes[] = {
    {"Enter", "lEnterId", "sEnterId", "sEnterName", " AND lId > 0"},
    {"Dept", "lDeptId", "sDeptId", "sDeptName", ""},
};

bool Find(CMqCwDB* pDB, const CTableShape& s, const CString& text, CDirectoryMatch& out)
{
    out = CDirectoryMatch{};
    // The text as typed: a name with a space after it is another name.
    const CString typed = text;
    if (!pDB || typed.IsEmpty())
        return false;
    const CString q = CMqCwDB::SQLQuote(typed);
    // A code names one row; a name may name several, the first is taken.
    CString sql;
    sql.Format("SELECT lId, %s, %s, %s FROM %s WHERE (%s = %s OR %s = %s)%s ORDER BY CASE WHEN %s = %s THEN 0 ELSE 1 "
               "END, lId LIMIT 1",
               s.key, s.code, s.name, s.table, s.code, q.GetString(), s.name, q.GetString(), s.filter, s.code,
               q.GetString());
    CMqCwRows rows;
    if (!MqCwQueryRows(pDB, sql, rows) || rows.empty() || rows[0].size() != 4)
        return false;
    out.lId = static_cast<LONG>(std::atol(rows[0][0].c_str()));
    out.lKey = static_cast<LONG>(std::atol(rows[0][1].c_str()));
    out.sCode = rows[0][2].c_str();
    out.sName = rows[0][3].c_str();
    return true;
}

}  // namespace

bool FindByCodeOrName(CMqCwDB* pDB, EDirectory dir, const CString& text, CDirectoryMatch& out)
{
    return Find(pDB, kShapes[dir == EDirectory::Unit ? 0 : 1], text, out);
}

bool FindItemByCodeOrName(CMqCwDB* pDB, const CString& classCode, const CString& text, CDirectoryMatch& out)
{
    const CString table = project::ItemTable(classCode);
    if (table.IsEmpty()) {
        out = CDirectoryMatch{};
        return false;
    }
    const CTableShape shape{table.GetString(), "lId", "Field0", "Field1", " AND lId > 0"};
    return Find(pDB, shape, text, out);
}

}  // namespace mx::directory
