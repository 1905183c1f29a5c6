// The rules the wage analyses share, one copy each: the period of the wage
// set, the department rows of a department choice, the condition of a row
// on the wage data, the item columns' select list, and the sums of a row
// over the period with its person months (rows of the wage data).
#pragma once

#include <vector>

#include "CString.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

class CGzDepts;
class CMqGzDB;

namespace gzan {

// The months of the business year the analyses look at: from the wage set's
// creation month in its first year (from 1 in a later year, and also when
// it was created after the business year, where the rows are then simply
// absent) to the business month.
struct Period
{
    int nFirst = 1;
    int nLast = 1;
};
Period AnalysisPeriod();

// The department choice of the analysis choice window.
struct DeptChoice
{
    std::vector<CString> names;  // chosen in this order ("全体部门" for all)
    bool bAll = false;           // 选定全体部门
    bool bSub = false;           // 包含下级部门
};

// One department row: its name and the departments whose wage rows it
// covers (empty with bAll: every department, no condition).
struct DeptRow
{
    CString sName;
    bool bAll = false;
    std::vector<LONG> deptIds;
};

inline constexpr char kAllDepts[] = "全体部门";

// The rows of a choice: "全体部门" alone; every leaf department; each chosen
// department, or in its place its leaves depth first. Empty when the
// departments cannot be read.
std::vector<DeptRow> DepartmentRows(const DeptChoice& choice);
// The same from the departments a fill read once.
std::vector<DeptRow> DepartmentRows(const DeptChoice& choice, const CGzDepts& depts);
// The row of one department by name: "全体部门" every one; a department
// with sub-departments its leaves; another itself (no department: none).
DeptRow DepartmentRow(const CString& name);

// The names of the departments directly below a department, in reading
// order (none for a leaf or an unknown name).
std::vector<CString> DirectSubDepts(const CString& name);
std::vector<CString> DirectSubDepts(const CString& name, const CGzDepts& depts);
// The names a department stands for: itself without sub-departments, else
// its leaves depth first (none for "全体部门" or an unknown name).
std::vector<CString> LeafNames(const CString& name);

// The condition of a row on a column of department ids ("" for every
// department; never true for a row without departments), built from the
// numeric ids only.
CString DeptCondition(const DeptRow& row, const char* lpszColumn = "GzData.lDeptId");
// "SUM(F_<id>), SUM(F_<id>)..." of the items in their order.
CString ItemSelectList(const std::vector<LONG>& itemIds);

// A row's sums of the items over months nFirst..nLast of the wage data and
// its person months; extra is a further condition on the rows ("" none,
// e.g. "GzData.bStop=0"). FALSE when the statement fails.
struct Sums
{
    std::vector<CURRENCY> items;  // in the order of the item ids
    LONG lPersonMonths = 0;
};
BOOL SumRow(const DeptRow& row, int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
            Sums& out);

// The same per person type (GzPersonType.sType) of the rows, in the order
// the statement returns them. FALSE when it fails.
struct TypeSums
{
    CString sType;
    Sums sums;
};
BOOL SumRowByType(const DeptRow& row, int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
                  std::vector<TypeSums>& out);

// The same per month (GzData.iMonth, ascending; a month without rows is
// left out) on a database object of its own, another year's too: the rows
// of the tables in from that meet where ("" every row).
struct RowFilter
{
    CString from = "GzData";
    CString where;
};
struct MonthSums
{
    int nMonth = 0;
    Sums sums;
};
BOOL SumRowByMonth(CMqGzDB& db, const RowFilter& filter, int nFirst, int nLast, const std::vector<LONG>& itemIds,
                   const CString& extra, std::vector<MonthSums>& out);
// The rows of the persons whose department in GzPerson, of the database
// read, is one of the names LeafNames gives (every row for "全体部门"):
// compared by name, so that each year's own tables decide.
RowFilter PersonDeptFilter(const CString& name);

// The whole period read once, grouped by department id and a key (the
// month, or the person type GzPersonType.sType with the smallest lTypeId
// as its order), so that each department row's figures are added up from
// its departments' groups (SumOfRow) without a statement of its own.
struct DeptKeySums
{
    LONG lDeptId = 0;
    CString sKey;
    LONG lOrder = 0;
    Sums sums;
};
BOOL SumByDeptAndMonth(int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
                       std::vector<DeptKeySums>& out);
// The same grouped by department alone (every key "").
BOOL SumByDeptAlone(int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
                    std::vector<DeptKeySums>& out);
BOOL SumByDeptAndType(int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
                      std::vector<DeptKeySums>& out);
// The period read once grouped by person type id (GzData.lTypeId) and month,
// for figures per type and month without a statement each.
struct TypeMonthSums
{
    LONG lTypeId = 0;
    int nMonth = 0;
    Sums sums;
};
BOOL SumByTypeIdAndMonth(int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
                         std::vector<TypeMonthSums>& out);
// The groups of a row's departments (every group for "全体部门") added up
// per key, in the order of the keys.
std::vector<DeptKeySums> SumOfRow(const DeptRow& row, const std::vector<DeptKeySums>& groups);

// An amount of the sums as a number, and a quotient rounded once to the
// cent (half away from zero), in cents.
double Number(const CURRENCY& c);
long long CentsOf(double value);

// The same per person (GzData.lPersonId), in the order of the ids.
struct PersonSums
{
    LONG lPersonId = 0;
    Sums sums;
};
BOOL SumRowByPerson(const DeptRow& row, int nFirst, int nLast, const std::vector<LONG>& itemIds, const CString& extra,
                    std::vector<PersonSums>& out);

}  // namespace gzan
