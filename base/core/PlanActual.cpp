// The plan actual through the book data layer: one grouped sum of the posted
// lines of the leaves under the chosen subjects (found by code prefix inside
// the statement, so a leaf is one account however many ancestors are
// listed), on the account's own side, summed exactly in 1/10000 units.
#include "PlanActual.h"

#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "BookData.h"
#include "MqCwDB.h"

namespace mx::plan {

namespace {

// The grouped sums of a scope: by account, side, the auxiliary keys and the
// header period.
bool ActualSums(CMqCwDB& db, const CPlanScope& scope, std::vector<books::CBookLineSum>& out)
{
    books::CLineSumFilter f;
    f.accounts = books::CBookIds::LeavesUnder(scope.subjects);
    f.nFirst = scope.nFirst < 1 ? 1 : scope.nFirst;
    f.nLast = scope.nLast;
    f.bOwnSide = true;
    f.bByAux = true;
    f.bByPeriod = true;
    f.bMoneyOnly = true;
    if (scope.dept)
        f.strWhere += ("s.lDeptId = " + std::to_string(*scope.dept)).c_str();
    if (scope.item)
        f.strWhere += ((f.strWhere.IsEmpty() ? "" : " AND ") + std::string("s.lItemId = ") +
                       std::to_string(*scope.item))
                          .c_str();
    return books::CBookData(&db).LineSums(f, out);
}

}  // namespace

bool PlanActual(CMqCwDB& db, const CPlanScope& scope, CURRENCY& out)
{
    out.int64 = 0;
    if (scope.subjects.empty())
        return true;
    std::vector<books::CBookLineSum> sums;
    if (!ActualSums(db, scope, sums))
        return false;
    for (const books::CBookLineSum& s : sums)
        out.int64 += s.mMoney.int64;
    return true;
}

bool PlanActuals(CMqCwDB& db, const CPlanScope& scope, std::vector<CPlanActualRow>& out)
{
    out.clear();
    if (scope.subjects.empty())
        return true;
    std::vector<books::CBookLineSum> sums;
    if (!ActualSums(db, scope, sums))
        return false;
    // One row per account, department, item and period, in that order.
    std::map<std::tuple<LONG, LONG, LONG, int>, CURRENCY> rows;
    for (const books::CBookLineSum& s : sums)
        rows[{s.lCodeId, s.lDeptId, s.lItemId, s.nPeriod}].int64 += s.mMoney.int64;
    for (const auto& [key, money] : rows) {
        CPlanActualRow a;
        std::tie(a.lCodeId, a.lDeptId, a.lItemId, a.nPeriod) = key;
        a.mActual = money;
        out.push_back(a);
    }
    return true;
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
