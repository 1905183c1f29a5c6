// The figures of the department and project plan execution reports as block
// tables: plans from Plan (rows with mPPlan > 0 of the months, of the leaves
// under a subject), actuals by the one plan-actual rule (PlanActual.h). A
// total over several subjects counts each leaf once (a parent listed with
// its sub-account no longer doubles), and the project report's 合计 is the
// signed net of debit and credit subjects shown as magnitude and direction.
#pragma once

#include <optional>
#include <vector>

#include "BlockReport.h"
#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

class CMqCwDB;

namespace mx::assistant {

// A chosen subject found on the chart.
struct CPlanSubject
{
    LONG lId = 0;
    CString strCode, strName;
    bool bDebit = true, bLeaf = true;
};
// A chosen department or project item: its id and its shown text.
struct CPlanObject
{
    LONG lId = 0;
    CString strText;
};

// Resolves "code name" entries on the chart, in order; the entries whose
// account is gone are named in missing. false when the chart could not be
// read.
MX_API bool ResolvePlanSubjects(CMqCwDB& db, const std::vector<CString>& entries, std::vector<CPlanSubject>& out,
                                std::vector<CString>& missing);

// Row labels of an execution block.
MX_API extern const char* const kExecutionLabels[4];  // 实际数, 计划数, 差额, 完成率

// 部门计划执行报告: a block per subject (实际数, 计划数, 差额, 完成率) with a
// 合计 group and one group per department, then 收入科目 over the credit
// subjects and 费用科目 over the debit ones. A department without plan rows
// for a subject in the months leaves its cells empty and adds nothing.
MX_API bool BuildBranchPlanTable(CMqCwDB& db, const std::vector<CPlanSubject>& subjects,
                                 const std::vector<CPlanObject>& depts, int nFirst, int nLast, CBlockTable& out);

// 项目计划执行报告: a block per item with the net 合计 group and one group
// per subject ("name(code)"), then the 合计 block over the items.
MX_API bool BuildProjectPlanTable(CMqCwDB& db, const std::vector<CPlanSubject>& subjects,
                                  const std::vector<CPlanObject>& items, int nFirst, int nLast, CBlockTable& out);

// 科目计划执行报告's rows: per subject with plan rows in the months
// (department or item as the mode gives), 完成数 and 计划数; the 合计 over the
// leaves of the listed subjects, each once.
struct CSubjectExecutionRow
{
    CString strCode, strName;
    CURRENCY actual{}, plan{};
};
MX_API bool BuildSubjectExecution(CMqCwDB& db, const std::vector<CPlanSubject>& subjects, std::optional<LONG> dept,
                                  std::optional<LONG> item, int nFirst, int nLast,
                                  std::vector<CSubjectExecutionRow>& rows, CSubjectExecutionRow& total);

}  // namespace mx::assistant
