// Merge for tax: the values of chosen wage items of the persons a source
// wage set shares with a target wage set (equal code and name, each with a
// data row in the chosen month of its own wage set) copied into a month of
// the target, replacing or added to the target values, and the source
// values set to zero when asked. Both wage sets' data lie in the open wage
// set's data database (the business year); the target month and, when the
// source is zeroed, the source month must be open. The whole merge is one
// transaction under the locks of both data tables and GzPerson.
#pragma once

#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

// The wage sets of the ledger account set, "[%d]%s"; FALSE when unread.
struct GzMergeWageSet
{
    LONG lId = 0;
    CString sName;
    int nFirstYear = 0, nFirstMonth = 0, nLastYear = 0, nLastMonth = 0;  // creation and operating month
};
BOOL GzReadMergeWageSets(std::vector<GzMergeWageSet>& sets);
// The months a wage set offers in a year (by its creation and operating month).
std::vector<int> GzMergeMonths(const GzMergeWageSet& set, int nYear);
// The month lies in the business year at or after the wage set's operating
// month (of the months offered, the operating month itself).
bool GzMergeMonthOpen(const GzMergeWageSet& set, int nMonth);

struct GzMergePerson
{
    LONG lSourceId = 0, lTargetId = 0;
    CString sCode, sName;
};
// The persons of the source month matched in the target month.
BOOL GzMergeMatchedPersons(LONG lSource, int nSourceMonth, LONG lTarget, int nTargetMonth,
                           std::vector<GzMergePerson>& persons);

// A range condition of the person step: a class (a row of
// kGzMergeClasses), the name chosen in it, the operator and the value;
// bAnd joins it to the conditions before it with AND ("且"), else with OR
// ("或"), in list order.
struct GzMergeCondition
{
    int nClass = 0;
    CString sName, sOperator, sValue;
    bool bAnd = false;
};

// A class of conditions as the wizard offers it and as it reaches SQL:
// the names offered in the source wage set; for a name, the values offered
// (none: the value is typed) and whether only "=" and "<>" apply; whether a
// typed value is taken (a number for the items); the condition over
// GzData<source>, GzPerson and GzPsnAssMsg of the source month, where a
// name no longer there selects nobody. The reads give FALSE when they fail.
using GzMergeNamesFn = BOOL(LONG lSource, std::vector<CString>& names);
using GzMergeValuesFn = BOOL(LONG lSource, const CString& sName, std::vector<CString>& values, bool& bEqualOnly);
using GzMergeAcceptsFn = bool(const CString& sValue);
using GzMergeSqlFn = BOOL(LONG lSource, const GzMergeCondition& c, CString& sql);
struct GzMergeClass
{
    const char* lpszCaption;
    GzMergeNamesFn* names;
    GzMergeValuesFn* values;
    GzMergeAcceptsFn* accepts;
    GzMergeSqlFn* sql;
    bool bInfoRow;  // names GzPsnAssMsg
};
extern const GzMergeClass kGzMergeClasses[4];
// The operators of a class: the six comparisons, or "=" and "<>".
std::vector<CString> GzMergeOperators(bool bEqualOnly);
// The condition's entry in the list: name, operator and value (an item's
// value as "%f"), after its connector unless it is the first.
CString GzMergeConditionText(const GzMergeCondition& c, bool bFirst);
// The source persons of the month meeting the conditions, by person id.
// FALSE when a read fails or a condition cannot be used (an unknown class
// or operator, an item value that is no number).
BOOL GzMergeConditionPersons(LONG lSource, int nMonth, const std::vector<GzMergeCondition>& conditions,
                             std::vector<LONG>& persons);

struct GzMergeLink
{
    LONG lSourceItem = 0, lTargetItem = 0;
    CString sOperator;  // "" no value condition, else one of > >= = < <= <>
    double dValue = 0;
};

struct GzMergeRequest
{
    LONG lSource = 0, lTarget = 0;
    int nSourceMonth = 0, nTargetMonth = 0;
    std::vector<CString> names;                // the persons to merge by name; empty: every matched person
    std::vector<GzMergeCondition> conditions;  // else the range conditions the source persons meet
    std::vector<GzMergeLink> links;
    bool bAdd = false;   // add to the target values instead of replacing them
    bool bZero = false;  // set the linked source values to zero
};
// "" with the number of persons merged, else the refusal (months not
// offered by their wage sets, a closed target month or a closed source
// month to be zeroed, no person, nobody meeting the conditions); nothing
// is written unless everything is.
CString GzRunMerge(const GzMergeRequest& request, int& nMerged);
