// The department wage summary's case of PayrollReportBench.
#include "PayrollReportDeptSumCases.h"

#include <chrono>

#include "GzDeptSumDlg.h"
#include "GzGlobals.h"
#include "GzWageReportRules.h"
#include "MxGrid.h"
#include "PayrollBench.h"

namespace gzbench {

namespace {

constexpr BYTE kLevels = 0xE0;  // levels 1, 2 and 3

}  // namespace

// The level mask is set before Create, as the grid is read as soon as Create returns. rows stays
// -1 if the window cannot be made. The time includes DestroyWindow.
double DeptSummaryBuild(long& rows)
{
    const auto t0 = Clock::now();
    CGzDeptSumDlg w;
    w.m_byLevelMask = kLevels;
    rows = -1;
    if (w.Create(IDD_GZ_DEPTSUM, nullptr)) {
        rows = w.m_pGrid->GetRowCount();
        w.DestroyWindow();
    }
    return Ms(t0);
}

double DeptSummaryQuery()
{
    const auto t0 = Clock::now();
    std::vector<gzrep::ReportItem> items;
    std::vector<GzDeptSumLine> lines;
    GzDeptSumLines(kLevels, g_nMonth, items, lines);
    return Ms(t0);
}

// Groups by each row's own department only, so adding up into higher levels is left out. The item
// list is read while the text is built, before the callers start their clocks.
std::string DeptSummaryPlain(bool roster)
{
    std::vector<gzrep::ReportItem> items;
    gzrep::ReadReportItems(gzrep::ItemKinds::MoneyAndInteger, items);
    std::string sums;
    for (const gzrep::ReportItem& item : items)
        sums += ", SUM(F_" + std::to_string(item.lItemId) + ")";
    return "SELECT lDeptId, COUNT(*)" + sums + " FROM " + std::string(g_strDataTable.GetString()) +
           " WHERE lAccountId = " + std::to_string(g_lWageSetId) + " AND iMonth = " + std::to_string(g_nMonth) +
           " AND bStop = 0" + (roster ? " AND " + OnTheRoster(g_strDataTable.GetString()) : std::string()) +
           " GROUP BY lDeptId";
}

// IN keeps each data row once however many roster rows match, where a join could repeat it. The
// table name qualifies lPersonId because GzPerson has a column of that name too.
std::string OnTheRoster(const std::string& dataTable)
{
    return dataTable + ".lPersonId IN (SELECT lPersonId FROM GzPerson WHERE lAccountId = " +
           std::to_string(g_lWageSetId) + ")";
}

}  // namespace gzbench
