// Reads and checked writes of the Plan table. Amounts are read back as exact
// money from the engines' texts; generated plans are computed and rounded by
// the engine (ROUND to four places) so both engines store the same money.
#include "PlanStore.h"

#include <cstring>
#include <string>

#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwLocks.h"
#include "MqCwTrans.h"
#include "MxMoney.h"
#include "PlanActual.h"
#include "ProjectTables.h"

namespace mx::assistant {

const char kPlanPercentRefused[] = "比例数必须是5到200之间的整数";

namespace {

const char kPlanLocked[] = "计划表正被其他用户使用,请稍后再试";
const char kPlanWriteFailed[] = "计划保存失败";

// The item class takes no part in the match. An id of 0 is compared as a value, so a line with
// lDeptId 0 finds the rows stored without a department, not the rows of all departments.
std::string LineWhere(const CPlanLine& line)
{
    return "lCodeId = " + std::to_string(line.lCodeId) + " AND lDeptId = " + std::to_string(line.lDeptId) +
           " AND lItemId = " + std::to_string(line.lItemId);
}

CURRENCY Money(const std::string& text)
{
    return mx::CMoney::Of(text.c_str()).ToCy();
}

const char* BasisColumn(EPlanBasis basis) { return basis == EPlanBasis::LastYearActual ? "mPFact" : "mPLast"; }

// The lock every write of the table holds; its refusal as the error.
bool Locked(const CMqCwLocks& locks, CString& error)
{
    if (locks.Held())
        return true;
    error = kPlanLocked;
    return false;
}

bool Finish(CMqCwTrans& t, CString& error)
{
    if (t.Commit())
        return true;
    error = t.ErrorOr(kPlanWriteFailed);
    return false;
}

}  // namespace

bool ReadPlanLine(CMqCwDB& db, const CPlanLine& line, CPlanMonth (&months)[12])
{
    // Cleared before the read, so a month without a row keeps lId 0; the duplicate test below
    // relies on that, and a failed read hands back twelve empty months.
    for (CPlanMonth& m : months)
        m = CPlanMonth();
    const std::string sql = "SELECT lId, byPeroid, mPFact, mPLast, mPPlan FROM Plan WHERE " + LineWhere(line) +
                            " ORDER BY byPeroid, lId";
    CMqCwRows rows;
    const bool ok = MqCwQueryRows(&db, sql.c_str(), rows) && (rows.empty() || rows.front().size() == 5);
    for (size_t r = 0; ok && r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        const int month = std::atoi(row[1].c_str());
        // The order by lId makes the lowest id win: with rows 7 and 9 both for month 3, row 7
        // fills months[2] and row 9 is skipped.
        if (month < 1 || month > 12 || months[month - 1].lId != 0)
            continue;  // the first row of a month is the one shown and changed
        CPlanMonth& m = months[month - 1];
        m.lId = std::atol(row[0].c_str());
        m.mFact = Money(row[2].c_str());
        m.mLast = Money(row[3].c_str());
        m.mPlan = Money(row[4].c_str());
    }
    return ok;
}

bool SavePlanMonth(CMqCwDB& db, const CPlanLine& line, int nMonth, CURRENCY plan, CString& error)
{
    error.Empty();
    if (nMonth < 1 || nMonth > 12)
        return false;
    // Declared before the transaction, so the lock object is destroyed after it and covers the
    // read, the write and the commit.
    CMqCwLocks locks(&db, {{"Plan", CMqCwLocks::kExclusive}});
    if (!Locked(locks, error))
        return false;
    CMqCwTrans t(&db, "PlanMonth");
    CMqCwRows rows;
    // Same order by lId as ReadPlanLine, so rows[0] is the row whose figures that method returned
    // for the month.
    t.Query("SELECT lId, mPFact, mPLast FROM Plan WHERE " + LineWhere(line) + " AND byPeroid = " +
                std::to_string(nMonth) + " ORDER BY lId",
            rows);
    const std::string value = mx::plan::MoneyLiteral(plan);
    // A failed query writes nothing and falls through to Finish, which fetches the error text.
    if (!t.Ok()) {
    } else if (rows.empty()) {
        if (plan.int64 == 0)
            return Finish(t, error);
        // The zeroed record leaves last year's two figures at 0, and copying at most size - 1
        // bytes keeps the terminating zero of sItemId. Without an item the class stays "", which
        // the project page's class query filters out.
        _PlanInfo row{};
        std::strncpy(row.sItemId, line.lItemId ? line.strItemClass.GetString() : "", sizeof row.sItemId - 1);
        row.lItemId = line.lItemId;
        row.byPeroid = static_cast<BYTE>(nMonth);
        row.lCodeId = line.lCodeId;
        row.lDeptId = line.lDeptId;
        row.mPPlan = plan;
        LONG id = 0;
        t.Check(db.Plan_AddNew(&row, id));
    } else {
        const std::string& id = rows[0][0];
        // A row holding last year's figures must survive a plan of 0, since a later generation
        // computes from them: with mPFact 1000 the plan is set to 0 and the row stays.
        if (plan.int64 == 0 && Money(rows[0][1]).int64 == 0 && Money(rows[0][2]).int64 == 0)
            t.Exec("DELETE FROM Plan WHERE lId = " + id);
        else
            t.Exec("UPDATE Plan SET mPPlan = " + value + " WHERE lId = " + id);
    }
    return Finish(t, error);
}

// Null counts as empty. The limit of three digits is checked before the conversion, so atoi sees
// at most 999. "050" gives 50, while "4", "201", "+50" and "12.5" are refused and leave nPercent
// at 0.
bool ParsePlanPercent(const char* pszText, int& nPercent)
{
    nPercent = 0;
    const size_t n = pszText ? std::strlen(pszText) : 0;
    if (n == 0 || n > 3)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (pszText[i] < '0' || pszText[i] > '9')
            return false;
    const int v = std::atoi(pszText);
    if (v < 5 || v > 200)
        return false;
    nPercent = v;
    return true;
}

bool GeneratePlanLine(CMqCwDB& db, const CPlanLine& line, EPlanBasis basis, int nPercent, int& nRows, CString& error)
{
    nRows = 0;
    error.Empty();
    CMqCwLocks locks(&db, {{"Plan", CMqCwLocks::kExclusive}});
    if (!Locked(locks, error))
        return false;
    CMqCwTrans t(&db, "PlanLine");
    LONG count = 0;
    bool found = false;
    t.QueryLong("SELECT COUNT(*) FROM Plan WHERE " + LineWhere(line), count, found);
    // The count and the update use the same condition under one lock, so the count is the number
    // of rows changed. A basis of 1234.56 at 85 percent becomes 1049.376.
    if (t.Ok() && count > 0)
        t.Exec(std::string("UPDATE Plan SET mPPlan = ROUND(") + BasisColumn(basis) + " * " + std::to_string(nPercent) +
               " / 100.0, 4) WHERE " + LineWhere(line));
    if (!Finish(t, error))
        return false;
    // Set only after the commit, so a failed generation reports 0 rows.
    nRows = static_cast<int>(count);
    return true;
}

bool HasPlanBasis(CMqCwDB& db, EPlanBasis basis, bool& bHas)
{
    bHas = false;
    const std::string sql = std::string("SELECT COUNT(*) FROM Plan WHERE ") + BasisColumn(basis) + " > 0 AND lId > 0";
    LONG n = 0;
    bool bFound = false;
    const bool ok = MqCwQueryNumber(&db, sql.c_str(), n, &bFound) && bFound;  // a count always gives its row
    bHas = ok && n > 0;
    return ok;
}

bool GenerateAllPlans(CMqCwDB& db, EPlanBasis basis, int nPercent, bool bUpdate, CString& error)
{
    error.Empty();
    CMqCwLocks locks(&db, {{"Plan", CMqCwLocks::kExclusive}});
    if (!Locked(locks, error))
        return false;
    CMqCwTrans t(&db, "PlanAll");
    if (bUpdate)
        t.Exec(std::string("UPDATE Plan SET mPPlan = ROUND(") + BasisColumn(basis) + " * " + std::to_string(nPercent) +
               " / 100.0, 4)");
    // Runs after the update, so rows whose plan has just become 0 are caught too. With the basis
    // mPFact at 0 but mPLast at 500, the plan becomes 0 and the row stays.
    t.Exec("DELETE FROM Plan WHERE mPPlan = 0 AND mPLast = 0 AND mPFact = 0");
    return Finish(t, error);
}

CString PlanItemTable(CMqCwDB& db, const char* pszClass, bool* pbFailed)
{
    if (pbFailed)
        *pbFailed = false;
    const CString table = project::ItemTable(pszClass);
    if (table.IsEmpty())
        return table;
    const int found = db.QRYTableExists(table.GetString());
    if (found < 0 && pbFailed)
        *pbFailed = true;
    // A missing table and an unreadable catalog both return "", and only pbFailed tells them
    // apart. Callers put the name into SQL text, so they must test for empty first.
    return found == 1 ? table : CString();
}

}  // namespace mx::assistant
