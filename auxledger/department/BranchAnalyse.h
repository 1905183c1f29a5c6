// 部门收支分析表's figures (the window is CBranchAnalyseResultDlg, 913): for
// each chosen subject and department, 期初 (the net of the lines before the
// start month, periods 0 to start − 1, in the subject's direction), 借方 and
// 贷方 (the lines of the months) and 期末 (期初 moved by the months), in
// money, foreign amount and quantity; a 合计 group over the departments;
// blocks 应收科目 over the credit subjects and 费用科目 over the debit ones.
// Posted lines of vouchers not voided, read in one grouped query.
#pragma once

#include <vector>

#include "BlockReport.h"
#include "MxExport.h"
#include "PlanReports.h"

class CMqCwDB;

namespace mx::assistant {

// Row labels of an analysis block.
MX_API extern const char* const kAnalyseLabels[4];  // 期初, 借方, 贷方, 期末

struct CBranchAnalyseQuery
{
    std::vector<CPlanSubject> subjects;
    std::vector<CPlanObject> depts;  // text: the caption of the department's group
    int nFirst = 1, nLast = 12;      // months of the business year
    int nFormat = 0;                 // 0 金额式, 1 外币金额式, 2 数量金额式, 3 数量外币式
    int nKind = 1;                   // 1 全部, 2 收入科目 (credit), 3 费用科目 (debit)
    int nFilter = -1;                // -1 four rows; 0..3 only that figure
};

// The group kind of a format of the analysis (its combo's order).
MX_API CBlockGroup::EKind AnalyseGroupKind(int nFormat);

MX_API bool BuildBranchAnalyseTable(CMqCwDB& db, const CBranchAnalyseQuery& q, CBlockTable& out);

}  // namespace mx::assistant
