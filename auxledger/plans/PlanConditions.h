// The conditions the plan dialogs build from what a user picked or typed,
// in their safe forms: the project wizard's item selection over a class's
// item table (field names only from the class's definitions, operators from
// a fixed list, texts quoted, numbers checked as numbers, dates as date
// literals) and the plan setup report's filter (levels, an inclusive code
// range by prefix, a department that must exist, a project item and class).
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;

namespace mx::assistant {

// A field definition of a project class (ProjItems, in lId order): its
// title and type code ("1" integer, "2" real, "3" text, "4" date, "5"
// logical, "6" money; any other code is compared as text).
struct CItemField
{
    CString strTitle;
    CString strType;
};

// One condition row of the project page: the join with the row before
// (且: AND, else OR; row 1 has none), the field (1-based index into the
// definitions, 0: none, which ends the condition), the operator and the value.
struct CItemConditionRow
{
    bool bAnd = true;
    int nField = 0;
    CString strOperator;
    CString strValue;
};

// The operators a non-logical field offers.
MX_API extern const char* const kItemOperators[6];
// The values of a logical field.
MX_API extern const char kSettled[];    // 已结算
MX_API extern const char kUnsettled[];  // 未结算

// The WHERE text over the item table ("" for no row: every item), or false
// with the refusal in error (a value that is no number or no date, an
// unknown field or operator).
MX_API bool BuildItemCondition(const std::vector<CItemConditionRow>& rows, const std::vector<CItemField>& fields,
                               CString& where, CString& error);

// The plan setup report's filter as the user set it.
struct CPlanFilter
{
    int nGradeFrom = 1, nGradeTo = 6;
    CString strCodeFrom, strCodeTo;  // codes of the two picked subjects ("" none)
    CString strDept;                 // department name ("" none)
    CString strItem;                 // project item name ("" none)
    CString strClass;                // two-digit class code ("" 全部)
};

MX_API extern const char kIllegalDept[];  // 非法的部门
MX_API extern const char kIllegalItem[];  // 非法的项目!

// The condition on Plan's rows ("" with bNone when no account matches: an
// empty report), or false with the refusal in error. The code range takes
// both ends and every sub-account of either (a prefix test).
MX_API bool BuildPlanFilter(CMqCwDB& db, const CPlanFilter& f, CString& condition, bool& bNone, CString& error);

}  // namespace mx::assistant
