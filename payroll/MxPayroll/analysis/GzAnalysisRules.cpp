// The analyses' shared rules over the open wage set.
#include "GzAnalysisRules.h"

#include <cstdio>
#include <algorithm>
#include <functional>
#include <map>

#include "GzCalc.h"
#include "GzDepts.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzRights.h"
#include "MqCwDB.h"
#include "MqGzDB.h"
#include "OleDateTime.h"
#include "MxMoney.h"

namespace gzan {

namespace {

// A department row of the departments read once.
DeptRow RowOf(const CGzDepts& tree, const CString& name)
{
    DeptRow r;
    r.sName = name;
    // Tested before the tree is searched: the row for all departments carries no ids, and bAll
    // alone tells DeptCondition to add no condition.
    if (name == kAllDepts) {
        r.bAll = true;
        return r;
    }
    const _GzDept* d = tree.ByName(name);
    // An unknown name still gives a row with its name but no ids. DeptCondition turns that into
    // "1=0", so its sums are zero and do not widen to every department.
    if (!d)
        return r;
    if (!tree.HasChildren(d->lDeptId)) {
        r.deptIds.push_back(d->lDeptId);
        return r;
    }
    // A parent is represented by its leaves' ids alone; its own id is not added.
    for (const _GzDept* l : tree.Leaves(d->lDeptId))
        r.deptIds.push_back(l->lDeptId);
    return r;
}

// Makes a row of exactly this department's id without looking below it; DepartmentRows calls it
// with leaves only.
DeptRow Single(const _GzDept& d)
{
    DeptRow r;
    r.sName = d.sDeptName;
    r.deptIds.push_back(d.lDeptId);
    return r;
}

}  // namespace

Period AnalysisPeriod()
{
    Period p;
    p.nLast = g_nMonth;
    // Without an open wage set, or with one created in another year, nFirst keeps its 1. A set
    // created in month 3 of the business year, with month 8 current, gives 3 to 8.
    if (const _GzAccountInfo* a = GetCurrentWageSet()) {
        const COleDateTime created(a->dCreateTime);
        if (created.GetYear() == g_nYear)
            p.nFirst = created.GetMonth();
    }
    return p;
}

std::vector<DeptRow> DepartmentRows(const DeptChoice& choice)
{
    CGzDepts tree;
    if (!tree.Read())
        return {};
    return DepartmentRows(choice, tree);
}

// Turns a choice into rows, the flags deciding before the names. If A has the leaves A1 and A2 and
// B is a leaf, choosing A and B gives two rows, A (ids of A1 and A2) and B; with bSub it gives
// three, A1, A2 and B.
std::vector<DeptRow> DepartmentRows(const DeptChoice& choice, const CGzDepts& tree)
{
    std::vector<DeptRow> out;
    // The root can also arrive as the first name with bAll unset. With bSub it then means every
    // leaf; without bSub the last branch lets RowOf make it the row for all departments.
    const bool firstAll = !choice.names.empty() && choice.names.front() == kAllDepts;
    if (choice.bAll && !choice.bSub) {
        out.push_back(RowOf(tree, kAllDepts));
    } else if (choice.bSub && (choice.bAll || firstAll)) {
        for (const _GzDept& d : tree.Rows())
            if (!tree.HasChildren(d.lDeptId))
                out.push_back(Single(d));
    } else if (choice.bSub) {
        // The leaves stand in place of the chosen department.
        for (const CString& name : choice.names) {
            const _GzDept* d = tree.ByName(name);
            if (d && tree.HasChildren(d->lDeptId)) {
                for (const _GzDept* l : tree.Leaves(d->lDeptId))
                    out.push_back(Single(*l));
            } else {
                // Leaves and unknown names both come here; an unknown one keeps its place in the
                // result as a row without ids.
                out.push_back(RowOf(tree, name));
            }
        }
    } else {
        for (const CString& name : choice.names)
            out.push_back(RowOf(tree, name));
    }
    return out;
}

DeptRow DepartmentRow(const CString& name)
{
    CGzDepts tree;
    // If the departments cannot be read, the row keeps its name but has no ids, so its condition
    // matches nothing.
    if (!tree.Read()) {
        DeptRow r;
        r.sName = name;
        return r;
    }
    return RowOf(tree, name);
}

std::vector<CString> DirectSubDepts(const CString& name, const CGzDepts& tree)
{
    std::vector<CString> out;
    if (const _GzDept* d = tree.ByName(name))
        for (const _GzDept* c : tree.Children(d->lDeptId))
            out.emplace_back(c->sDeptName);
    return out;
}

std::vector<CString> DirectSubDepts(const CString& name)
{
    CGzDepts tree;
    // A failed read gives the same empty list as a leaf does, so the caller cannot tell the two
    // apart.
    return tree.Read() ? DirectSubDepts(name, tree) : std::vector<CString>();
}

std::vector<CString> LeafNames(const CString& name)
{
    std::vector<CString> out;
    CGzDepts tree;
    // A failed read and an unknown name both leave d null and end in an empty list.
    const _GzDept* d = tree.Read() ? tree.ByName(name) : nullptr;
    if (!d)
        return out;
    if (!tree.HasChildren(d->lDeptId)) {
        out.emplace_back(d->sDeptName);
        return out;
    }
    for (const _GzDept* l : tree.Leaves(d->lDeptId))
        out.emplace_back(l->sDeptName);
    return out;
}

RowFilter PersonDeptFilter(const CString& name)
{
    RowFilter f;
    // The default filter reads GzData alone with no condition, so the join with the person tables
    // is only added for a named department.
    if (name == kAllDepts)
        return f;
    CString names;
    for (const CString& n : LeafNames(name))
        names += (names.IsEmpty() ? "" : ",") + CMqCwDB::SQLQuote(n.GetString());
    f.from = "GzData, GzPerson, GzDept";
    // The department comes from the person's record in GzPerson, whereas DeptCondition tests the
    // lDeptId of the wage row itself. An empty name list becomes "1=0", because "IN ()" is not
    // valid SQL and leaving the condition out would select everybody.
    f.where = "GzData.lPersonId=GzPerson.lPersonId AND GzPerson.lDeptId=GzDept.lDeptId AND " +
              (names.IsEmpty() ? CString("1=0") : "GzDept.sDeptName IN (" + names + ")");
    return f;
}

double Number(const CURRENCY& c) { return mx::CMoney::Of(c).ToDouble(); }

// The value must already be in cents, because it is only rounded to a whole number and not
// multiplied: 1234.5 gives 1235.
long long CentsOf(double value) { return mx::RoundToWhole(value); }

CString DeptCondition(const DeptRow& row, const char* lpszColumn)
{
    // bAll has to be tested before the empty id list: the row for all departments has no ids
    // either and would otherwise match nothing.
    if (row.bAll)
        return CString();
    if (row.deptIds.empty())
        return "1=0";
    CString ids;
    for (LONG id : row.deptIds) {
        // Room for a comma, a 32-bit number with its sign (11 characters) and the terminator. The
        // ids 3 and 7 give "GzData.lDeptId IN (3,7)" with the default column.
        char n[16];
        std::snprintf(n, sizeof n, "%s%d", ids.IsEmpty() ? "" : ",", static_cast<int>(id));
        ids += n;
    }
    return CString(lpszColumn) + " IN (" + ids + ")";
}

CString ItemSelectList(const std::vector<LONG>& itemIds)
{
    // The items 5 and 9 give "SUM(F_5), SUM(F_9)". The order matters, since ReadSums assigns the
    // result cells to the items by position.
    CString out;
    for (LONG id : itemIds) {
        char n[32];
        std::snprintf(n, sizeof n, "%sSUM(F_%d)", out.IsEmpty() ? "" : ", ", static_cast<int>(id));
        out += n;
    }
    return out;
}

namespace {

// The statement of a row's sums: the lead columns (a grouping column or
// none), the count and the items' sums over the months, the row's
// departments and the further condition.
CString SumStatement(const CString& lead, const CString& from, const CString& join, const DeptRow& row, int nFirst,
                     int nLast, const std::vector<LONG>& itemIds, const CString& extra)
{
    char period[64];
    std::snprintf(period, sizeof period, "GzData.iMonth>=%d AND GzData.iMonth<=%d", nFirst, nLast);
    // The pieces are pasted together as they are, so a lead must end in ", " and a join in " AND
    // ". The columns are the lead, the count and the sums, the layout ReadSums expects. Item 5
    // over months 1 to 3 for all departments gives "SELECT COUNT(*), SUM(F_5) FROM GzData WHERE
    // GzData.iMonth>=1 AND GzData.iMonth<=3".
    CString sql = "SELECT " + lead + "COUNT(*)";
    if (!itemIds.empty())
        sql += ", " + ItemSelectList(itemIds);
    sql += " FROM " + from + " WHERE " + join + period;
    const CString dept = DeptCondition(row);
    if (!dept.IsEmpty())
        sql += " AND " + dept;
    if (!extra.IsEmpty())
        sql += " AND " + extra;
    // The statement ends inside its WHERE clause, so callers can append GROUP BY and ORDER BY
    // directly.
    return sql;
}

// Count and sums from the cells of one result row starting at column at.
BOOL ReadSums(char** cells, int at, std::size_t nItems, Sums& out)
{
    // Every item starts at zero, so a NULL sum can simply be skipped below. Text that is present
    // but cannot be parsed fails the whole row.
    out.items.assign(nItems, CURRENCY{});
    out.lPersonMonths = cells[at] ? std::atol(cells[at]) : 0;
    for (std::size_t i = 0; i < nItems; ++i) {
        const char* v = cells[at + 1 + static_cast<int>(i)];
        // A sum over no rows is NULL: nothing, shown as 0.
        if (v && *v && !ParseCurrencyText(v, &out.items[i]))
            return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL SumRow(const DeptRow& row, int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
            Sums& out)
{
    // The result is sized before anything can fail, so even after a FALSE it holds one entry for
    // each item.
    out = Sums{};
    out.items.assign(itemIds.size(), CURRENCY{});
    if (!g_pGzDB)
        return FALSE;
    CString sql = SumStatement("", "GzData", "", row, nFirst, nLast, itemIds, extra);
    // Applied to the finished statement. ReadGrouped does this too, so its callers hand over
    // statements that have not been through it.
    ReplaceDataTable(sql);
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (g_pGzDB->GzGetData(sql, cells, cols, rows) != 0)
        return FALSE;
    // The guard stands before the checks and the reading, so each return below passes through it.
    CMqGzDBRelease release(g_pGzDB, cells, cols, rows);
    // An aggregate without GROUP BY returns one row even when no wage row matches, so having no
    // row counts as a failure here, unlike in ReadGrouped.
    if (!cells || rows < 1 || cols < static_cast<int>(itemIds.size()) + 1)
        return FALSE;
    return ReadSums(cells, 0, itemIds.size(), out);
}

namespace {

// Runs a grouped statement on db; each result row's nLead lead cells with
// the count and sums after them go to each. FALSE when it fails.
BOOL ReadGrouped(CMqGzDB& db, CString sql, int nLead, std::size_t nItems,
                 const std::function<void(char** lead, Sums&&)>& each)
{
    // sql is a by-value copy, so this call cannot alter the caller's statement.
    ReplaceDataTable(sql);
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (db.GzGetData(sql, cells, cols, rows) != 0)
        return FALSE;
    CMqGzDBRelease release(&db, cells, cols, rows);
    // No rows is a valid result, meaning no group matched; the cells are only required when there
    // are rows.
    if (rows > 0 && (!cells || cols < static_cast<int>(nItems) + nLead + 1))
        return FALSE;
    for (int r = 0; r < rows; ++r) {
        Sums s;
        // The cells are one flat array. With one lead column and two items there are four columns,
        // so row 2 starts at cell 8, with its count at 9 and its sums at 10 and 11.
        if (!ReadSums(cells + r * cols, nLead, nItems, s))
            return FALSE;
        // The lead pointers point into the result that the guard releases, so the callback has to
        // copy what it keeps. Rows delivered before a failing one stay delivered, so a FALSE can
        // leave the caller's list partly filled.
        each(cells + r * cols, std::move(s));
    }
    return TRUE;
}

}  // namespace

BOOL SumRowByType(const DeptRow& row, int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
                  std::vector<TypeSums>& out)
{
    out.clear();
    if (!g_pGzDB)
        return FALSE;
    // Types sharing one sType fall into a single group, placed by the smallest of their ids.
    // lTypeId is not a grouping column, so it has to be ordered through MIN.
    const CString sql = SumStatement("GzPersonType.sType, ", "GzData, GzPersonType",
                                     "GzData.lTypeId=GzPersonType.lTypeId AND ", row, nFirst, nLast, itemIds, extra) +
                        " GROUP BY GzPersonType.sType ORDER BY MIN(GzPersonType.lTypeId)";
    return ReadGrouped(*g_pGzDB, sql, 1, itemIds.size(), [&](char** lead, Sums&& s) {
        out.push_back(TypeSums{lead[0] ? lead[0] : "", std::move(s)});
    });
}

BOOL SumRowByPerson(const DeptRow& row, int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
                    std::vector<PersonSums>& out)
{
    out.clear();
    if (!g_pGzDB)
        return FALSE;
    const CString sql = SumStatement("GzData.lPersonId, ", "GzData", "", row, nFirst, nLast, itemIds, extra) +
                        " GROUP BY GzData.lPersonId ORDER BY GzData.lPersonId";
    return ReadGrouped(*g_pGzDB, sql, 1, itemIds.size(), [&](char** lead, Sums&& s) {
        out.push_back(PersonSums{lead[0] ? static_cast<LONG>(std::atol(lead[0])) : 0, std::move(s)});
    });
}

BOOL SumRowByMonth(CMqGzDB& db, const RowFilter& filter, int nFirst, int nLast, const std::vector<LONG>& itemIds,
                   const CString& extra, std::vector<MonthSums>& out)
{
    out.clear();
    // A row for all departments keeps SumStatement from adding a department condition; the
    // restriction comes from the filter's own join and where.
    DeptRow every;
    every.bAll = true;
    const CString sql = SumStatement("GzData.iMonth, ", filter.from,
                                     filter.where.IsEmpty() ? CString() : filter.where + " AND ", every, nFirst, nLast,
                                     itemIds, extra) +
                        " GROUP BY GzData.iMonth ORDER BY GzData.iMonth";
    // Runs on the database passed in, not on g_pGzDB as the other sums do.
    return ReadGrouped(db, sql, 1, itemIds.size(), [&](char** lead, Sums&& s) {
        out.push_back(MonthSums{lead[0] ? std::atoi(lead[0]) : 0, std::move(s)});
    });
}

namespace {

// The common body of the sums by department and key. The lead always has three columns,
// department, key and order, so one reader serves all the callers. The order expression must be an
// aggregate or a constant, since it is not in the GROUP BY.
BOOL SumByDept(const CString& key, const CString& order, const CString& from, const CString& join, int nFirst,
               int nLast, const std::vector<LONG>& itemIds, const CString& extra, std::vector<DeptKeySums>& out)
{
    out.clear();
    if (!g_pGzDB)
        return FALSE;
    DeptRow every;
    every.bAll = true;
    // Without a key the groups are the departments alone, their key "".
    const CString lead = key.IsEmpty() ? CString("GzData.lDeptId, '', 0, ")
                                       : "GzData.lDeptId, " + key + ", " + order + ", ";
    // There is no ORDER BY: SumOfRow does the sorting after it has merged the departments.
    const CString sql = SumStatement(lead, from, join, every, nFirst, nLast, itemIds, extra) +
                        " GROUP BY GzData.lDeptId" + (key.IsEmpty() ? CString() : ", " + key);
    return ReadGrouped(*g_pGzDB, sql, 3, itemIds.size(), [&](char** lead, Sums&& s) {
        out.push_back(DeptKeySums{lead[0] ? static_cast<LONG>(std::atol(lead[0])) : 0, lead[1] ? lead[1] : "",
                                  lead[2] ? static_cast<LONG>(std::atol(lead[2])) : 0, std::move(s)});
    });
}

}  // namespace

BOOL SumByDeptAndMonth(int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
                       std::vector<DeptKeySums>& out)
{
    // The key holds the month as text, while the order keeps it as a number, so that month 10 can
    // be sorted after month 2.
    return SumByDept("GzData.iMonth", "MIN(GzData.iMonth)", "GzData", "", nFirst, nLast, itemIds, extra, out);
}

BOOL SumByDeptAlone(int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
                    std::vector<DeptKeySums>& out)
{
    return SumByDept("", "", "GzData", "", nFirst, nLast, itemIds, extra, out);
}

BOOL SumByDeptAndType(int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
                      std::vector<DeptKeySums>& out)
{
    return SumByDept("GzPersonType.sType", "MIN(GzPersonType.lTypeId)", "GzData, GzPersonType",
                     "GzData.lTypeId=GzPersonType.lTypeId AND ", nFirst, nLast, itemIds, extra, out);
}

BOOL SumByTypeIdAndMonth(int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
                         std::vector<TypeMonthSums>& out)
{
    out.clear();
    if (!g_pGzDB)
        return FALSE;
    DeptRow every;
    every.bAll = true;
    // Without an ORDER BY the groups come in no promised order, so they have to be found by type
    // id and month and not by position.
    const CString sql = SumStatement("GzData.lTypeId, GzData.iMonth, ", "GzData", "", every, nFirst, nLast, itemIds,
                                     extra) +
                        " GROUP BY GzData.lTypeId, GzData.iMonth";
    return ReadGrouped(*g_pGzDB, sql, 2, itemIds.size(), [&](char** lead, Sums&& s) {
        out.push_back(TypeMonthSums{lead[0] ? static_cast<LONG>(std::atol(lead[0])) : 0, lead[1] ? std::atoi(lead[1]) : 0,
                                    std::move(s)});
    });
}

// Filters the groups by the row's departments, merges those with the same key and sorts the
// result. The lDeptId of a merged entry is just that of the first group taken in and does not
// identify the sum.
std::vector<DeptKeySums> SumOfRow(const DeptRow& row, const std::vector<DeptKeySums>& groups)
{
    std::map<CString, DeptKeySums> byKey;
    for (const DeptKeySums& g : groups) {
        if (!row.bAll && std::find(row.deptIds.begin(), row.deptIds.end(), g.lDeptId) == row.deptIds.end())
            continue;
        // The first group of a key is copied whole, figures included; skipping the rest of the
        // loop keeps it from being added to itself.
        auto [it, added] = byKey.try_emplace(g.sKey, g);
        if (added)
            continue;
        DeptKeySums& sum = it->second;
        // One type can have different smallest ids in different departments; with 4 in one and 2
        // in another, the merged entry is placed by 2.
        sum.lOrder = std::min(sum.lOrder, g.lOrder);
        sum.sums.lPersonMonths += g.sums.lPersonMonths;
        // CURRENCY is a whole number of ten-thousandths, so adding int64 is exact: 12.50 (125000)
        // and 7.25 (72500) make 197500, or 19.75.
        for (std::size_t k = 0; k < sum.sums.items.size() && k < g.sums.items.size(); ++k)
            sum.sums.items[k].int64 += g.sums.items[k].int64;
    }
    std::vector<DeptKeySums> out;
    for (auto& [key, sum] : byKey)
        out.push_back(std::move(sum));
    // The map yields the keys as text, so months come as "1", "10", "2"; sorting by lOrder gives
    // 1, 2, 10. Being stable, the sort leaves entries of equal order in key order.
    std::stable_sort(out.begin(), out.end(),
                     [](const DeptKeySums& a, const DeptKeySums& b) { return a.lOrder < b.lOrder; });
    return out;
}

}  // namespace gzan
