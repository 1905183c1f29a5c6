// The department wage summary's case of PayrollReportBench over the open
// wage set (the payroll globals bound, business month 4): the window built
// into its grid offscreen at levels 1 to 3, its figures alone, and the plain
// GROUP BY of the same rows.
#pragma once

#include <string>

namespace gzbench {

// Milliseconds of the whole window, with the rows its grid got.
double DeptSummaryBuild(long& rows);
// Milliseconds of its figures alone (GzDeptSumLines).
double DeptSummaryQuery();
// The plain statement: count and sums of the amount and integer items per
// department of the month's paid rows (of the roster's persons, or all).
std::string DeptSummaryPlain(bool roster);
// The rows a report adds are those of the persons on the wage set's roster:
// the condition on the data table's rows.
std::string OnTheRoster(const std::string& dataTable);

}  // namespace gzbench
