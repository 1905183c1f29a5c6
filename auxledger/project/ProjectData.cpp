// The project catalogue reads of the project ledgers.
#include "ProjectData.h"

#include <cstdlib>

#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "ProjectTables.h"
#include "MqCwQuery.h"

namespace mx::assistant {

namespace {

// The cells of a query on the current database; false when it fails.
bool Read(const CString& sql, std::vector<std::vector<CString>>& rows)
{
    // The helper goes to g_pDB, so every read in these functions depends on the database currently
    // selected there.
    return MqCwQueryRows(g_pDB, sql, rows);
}

}  // namespace

// The set is emptied first, so a failed read leaves it empty. A class without links also gives an
// empty set but returns true, so only the result tells the two apart. An account linked twice is
// kept once.
bool ClassAccounts(const CString& strClassCode, std::set<LONG>& accounts)
{
    accounts.clear();
    std::vector<std::vector<CString>> rows;
    if (!Read("SELECT lCodeId FROM ProjCodes WHERE sItemId = " + CMqCwDB::SQLQuote(strClassCode), rows))
        return false;
    for (const auto& r : rows)
        accounts.insert(std::atol(r[0]));
    return true;
}

// An empty result stands both for an account without a link and for a failed read, and callers
// cannot tell them apart.
CString ClassOfAccount(LONG lCodeId)
{
    CString sql;
    sql.Format("SELECT sItemId FROM ProjCodes WHERE lCodeId = %ld ORDER BY lId", static_cast<long>(lCodeId));
    std::vector<std::vector<CString>> rows;
    if (!Read(sql, rows) || rows.empty())
        return CString();
    CString code = rows[0][0];
    code.TrimRight();
    return code;
}

bool ListedColumns(const CString& strClassCode, bool bAll, std::vector<CProjectColumn>& columns)
{
    columns.clear();
    std::vector<std::vector<CString>> rows;
    if (!Read("SELECT sTitle, sFieldType, bList FROM ProjItems WHERE sItemId = " + CMqCwDB::SQLQuote(strClassCode) +
                  " ORDER BY lId",
              rows))
        return false;
    // The position i counts every field row of the class, listed or not, because it becomes the
    // number in Field<k>. With bList values 0, 1, 1 the columns get nField 1 and 2. Without bAll
    // the loop ends once two columns are found.
    for (std::size_t i = 0; i < rows.size() && (bAll || columns.size() < 2); ++i)
        if (std::atol(rows[i][2]) != 0)
            columns.push_back({static_cast<int>(i), rows[i][1].Trim(), rows[i][0].Trim()});
    return true;
}

bool ItemTexts(const CString& strClassCode, const std::vector<CProjectColumn>& columns,
               std::map<LONG, std::vector<CString>>& texts)
{
    texts.clear();
    const CString table = project::ItemTable(strClassCode);
    if (table.IsEmpty())
        return false;
    CString sql = "SELECT lId";
    for (const CProjectColumn& c : columns) {
        CString name;
        name.Format(", Field%d", c.nField);
        sql += name;
    }
    std::vector<std::vector<CString>> rows;
    if (!Read(sql + " FROM " + table, rows))
        return false;
    for (const auto& r : rows) {
        // The entry is made before the columns are read, so every item has a key even when no
        // columns are asked for.
        std::vector<CString>& out = texts[std::atol(r[0])];
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Cell 0 is lId, so column i stands in cell i + 1.
            const CString& v = r[i + 1];
            const project::CFieldType* type = project::FieldTypeByCode(columns[i].strType);
            // An unknown type code is treated as "3", which is passed through unchanged. For code
            // "5" an empty cell stays empty, "0", "f" and "false" give × and all else gives √.
            // Code "4" keeps ten characters, so "2024-03-05 00:00:00" becomes "2024-03-05".
            const CString code = type ? type->code : "3";
            if (code == "5")
                out.push_back(v.IsEmpty() ? CString() : (v == "0" || v == "f" || v == "false") ? CString("×")
                                                                                               : CString("√"));
            else if (code == "4")
                out.push_back(v.Left(10));
            else
                out.push_back(v);
        }
    }
    return true;
}

}  // namespace mx::assistant
