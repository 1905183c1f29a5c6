// The plan actual as one SQL text over RegSub, RegMain and Code: the leaves
// are found by code prefix of the chosen subjects inside the statement (so a
// leaf is one account of the IN test however many ancestors are listed), and
// the money is summed as integers of 1/10000 so both engines add exactly.
#include "PlanActual.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "MqCwDB.h"
#include "SqlDialect.h"

namespace mx::plan {

namespace {

std::string ActualSql(const CPlanScope& scope, bool bGrouped)
{
    std::string ids;
    for (LONG id : scope.subjects)
        ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    const std::string keys = "s.lCodeId, COALESCE(s.lDeptId, 0), COALESCE(s.lItemId, 0), m.byPeroid";
    std::string sql = "SELECT " + (bGrouped ? keys + ", " : std::string()) +
                      "COALESCE(" + sqldialect::MoneySum("s.mMoney") + ", 0) " +
                      "FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId " +
                      "JOIN Code c ON c.lId = s.lCodeId WHERE m.byFlag = 0 AND m.byPeroid BETWEEN " +
                      std::to_string(scope.nFirst < 1 ? 1 : scope.nFirst) + " AND " + std::to_string(scope.nLast) +
                      " AND c.bEnd <> 0 AND ((s.bDirect <> 0 AND c.bDirect <> 0) OR (s.bDirect = 0 AND c.bDirect = "
                      "0)) AND EXISTS (SELECT 1 FROM Code p WHERE p.lId IN (" +
                      ids + ") AND c.sCode LIKE p.sCode || '%')";
    if (scope.dept)
        sql += " AND s.lDeptId = " + std::to_string(*scope.dept);
    if (scope.item)
        sql += " AND s.lItemId = " + std::to_string(*scope.item);
    if (bGrouped)
        sql += " GROUP BY " + keys + " ORDER BY " + keys;
    return sql;
}

// Runs sql; each row's cells handed to take. False when the read failed.
template <class F>
bool Read(CMqCwDB& db, const std::string& sql, int nCols, F take)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const int rc = db.QRYGetData(sql.c_str(), cells, cols, rows);
    const bool ok = rc == 0 && (rows <= 0 || (cells && cols == nCols));
    if (ok)
        for (int r = 0; r < rows; ++r)
            take(cells + static_cast<size_t>(r) * static_cast<size_t>(cols));
    db.QRYReleaseBuffer(cells, cols, rows);
    return ok;
}

std::int64_t Number(const char* cell) { return cell ? std::strtoll(cell, nullptr, 10) : 0; }

}  // namespace

bool PlanActual(CMqCwDB& db, const CPlanScope& scope, CURRENCY& out)
{
    out.int64 = 0;
    if (scope.subjects.empty())
        return true;
    return Read(db, ActualSql(scope, false), 1, [&](char** row) { out.int64 = Number(row[0]); });
}

bool PlanActuals(CMqCwDB& db, const CPlanScope& scope, std::vector<CPlanActualRow>& out)
{
    out.clear();
    if (scope.subjects.empty())
        return true;
    return Read(db, ActualSql(scope, true), 5, [&](char** row) {
        CPlanActualRow a;
        a.lCodeId = static_cast<LONG>(Number(row[0]));
        a.lDeptId = static_cast<LONG>(Number(row[1]));
        a.lItemId = static_cast<LONG>(Number(row[2]));
        a.nPeriod = static_cast<int>(Number(row[3]));
        a.mActual.int64 = Number(row[4]);
        out.push_back(a);
    });
}

CURRENCY PlanLineActual(const std::vector<CPlanActualRow>& rows, LONG lCodeId, LONG lDeptId, LONG lItemId, int nPeriod)
{
    CURRENCY sum{};
    for (const CPlanActualRow& a : rows)
        if (a.lCodeId == lCodeId && a.nPeriod == nPeriod && (lDeptId == 0 || a.lDeptId == lDeptId) &&
            (lItemId == 0 || a.lItemId == lItemId))
            sum.int64 += a.mActual.int64;
    return sum;
}

std::string MoneyLiteral(CURRENCY cy)
{
    const std::int64_t v = cy.int64;
    const std::uint64_t a = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    char frac[8];
    std::snprintf(frac, sizeof frac, "%04u", static_cast<unsigned>(a % 10000));
    return (v < 0 ? "-" : "") + std::to_string(a / 10000) + "." + frac;
}

}  // namespace mx::plan
