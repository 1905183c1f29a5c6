// The budget plan table Plan as the plan windows read and write it: a plan
// line's twelve months, the store of one typed month, the generation from
// last year's figures for one line or for the whole table, the percentage a
// generation accepts, and the item table of a project class. Every write
// takes the Plan lock and runs as one transaction (findb's CMqCwTrans): a
// failure leaves the table as it was and hands back the engine's text.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

class CMqCwDB;

namespace mx::assistant {

// A plan line: its leaf subject, department and project item (0: none) and
// the item's class code (sItemId, "" without an item).
struct CPlanLine
{
    LONG lCodeId = 0, lDeptId = 0, lItemId = 0;
    CString strItemClass;
};

// One month of a line as stored: the first row of the month (lId 0: none).
struct CPlanMonth
{
    LONG lId = 0;
    CURRENCY mFact{}, mLast{}, mPlan{};
};

// The months 1..12 of a line into months[0..11]; false when the read failed.
MX_API bool ReadPlanLine(CMqCwDB& db, const CPlanLine& line, CPlanMonth (&months)[12]);

// Stores the plan typed for a month (1..12): a month without a row gets one
// (last year's figures 0) unless the plan is 0; a row's plan is replaced, and
// a row whose three figures become 0 is deleted. false with the reason in
// error when the lock or a statement failed (nothing changed).
MX_API bool SavePlanMonth(CMqCwDB& db, const CPlanLine& line, int nMonth, CURRENCY plan, CString& error);

// The basis of a generation: last year's actual (mPFact) or plan (mPLast).
enum class EPlanBasis {
    LastYearActual = 0,
    LastYearPlan = 1
};

// A generation's percentage: digits only, 5 to 200. The refusal otherwise.
MX_API bool ParsePlanPercent(const char* pszText, int& nPercent);
MX_API extern const char kPlanPercentRefused[];

// The plan of every row of the line = basis × percent / 100, rounded to four
// places by the engine; nRows the rows of the line (0: nothing to generate,
// nothing changed).
MX_API bool GeneratePlanLine(CMqCwDB& db, const CPlanLine& line, EPlanBasis basis, int nPercent, int& nRows,
                             CString& error);
// Whether some row has a basis above zero (false when the read failed).
MX_API bool HasPlanBasis(CMqCwDB& db, EPlanBasis basis, bool& bHas);
// With bUpdate every row's plan from its basis (every subject, department
// and item: the question before it says so), then, also without it, the
// rows whose three figures are 0 deleted; one transaction.
MX_API bool GenerateAllPlans(CMqCwDB& db, EPlanBasis basis, int nPercent, bool bUpdate, CString& error);

// The item table of a project class: "ProjItems" and the class code when the
// code is two ASCII digits and the table exists; "" otherwise (bFailed when
// the catalog could not be read).
MX_API CString PlanItemTable(CMqCwDB& db, const char* pszClass, bool* pbFailed = nullptr);

}  // namespace mx::assistant
