// The actual amount (完成数) a budget plan is measured against, written once
// for the plan execution reports and the carry-forward into a new year: the
// posted lines of vouchers not voided in the header periods of the range, of
// the leaf accounts under the chosen subjects (each leaf counted once, however
// many of its ancestors are chosen), on the subject's own side only (debit
// lines of a debit account, credit lines of a credit account; a red-ink line
// counts negative), summed exactly in 1/10000 units. A line on the other side
// (a reversal, the period-end transfer of an expense account) counts nowhere.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

class CMqCwDB;

namespace mx::plan {

// What an actual covers: subjects by their Code lId (any level), the lines of
// one department and/or project item (none: every line), header periods
// nFirst..nLast.
struct CPlanScope
{
    std::vector<LONG> subjects;
    std::optional<LONG> dept;
    std::optional<LONG> item;
    int nFirst = 1, nLast = 12;
};

// The actual of a scope on the current database of db; false when the read
// failed (never a silent 0). No subjects: 0.
MX_API bool PlanActual(CMqCwDB& db, const CPlanScope& scope, CURRENCY& out);

// The actuals of a scope by leaf account, department, project item and
// period (every pair of the range that has lines), for callers that need
// many of them at once.
struct CPlanActualRow
{
    LONG lCodeId = 0, lDeptId = 0, lItemId = 0;
    int nPeriod = 0;
    CURRENCY mActual{};
};
MX_API bool PlanActuals(CMqCwDB& db, const CPlanScope& scope, std::vector<CPlanActualRow>& out);

// The sum of the rows of a plan line: a leaf lCodeId, its department and
// item as a Plan row holds them (0: the line has none, every line counts),
// one period.
MX_API CURRENCY PlanLineActual(const std::vector<CPlanActualRow>& rows, LONG lCodeId, LONG lDeptId, LONG lItemId,
                               int nPeriod);

// Exact money as an SQL number literal in the C locale ("-12.3400").
MX_API std::string MoneyLiteral(CURRENCY cy);

}  // namespace mx::plan
