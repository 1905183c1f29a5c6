// The wage reports over 10,000 staff, each built into its grid offscreen
// as the wage table list opens it, beside one plain SQL GROUP BY over the
// same rows (the month's rows of the roster's persons that the report adds)
// on the same connection in the same run; the ratio is the figure (target
// at most 3). SQLite in process; PostgreSQL in process when
// CORVENDA_TEST_PG is set. Each report is a row of kReports.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DbTestSupport.h"
#include "GzCondReports.h"
#include "GzGlobals.h"
#include "GzWageReportRules.h"
#include "GzRights.h"
#include "GzTableListDlg.h"
#include "PayrollBench.h"
#include "PayrollReportDeptSumCases.h"
#include "PayrollTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

using gzbench::Clock;
using gzbench::F;
using gzbench::Ms;
using gzbench::Unscoped;

constexpr int kItems = 10;  // amount items 15 .. 24
constexpr int kFirstItem = 15;
constexpr int kLeaves = 20;  // leaf departments 4 .. 23 under 2 and 3, under 1

// Departments on three levels, three person types, ten amount items, a
// choice field, and the staff with their month-4 rows and information rows
// (every tenth person stopped).
bool Fill(payrolltest::CPayrollSet& set, int staff)
{
    CMqGzDB& db = set.Db();
    if (set.Set().Settings().Exec("UPDATE zAccountM SET sDept='222' WHERE lId=1") != 0 ||
        !set.AddDept(1, "01", "总部") || !set.AddDept(2, "0101", "一分部", 1) || !set.AddDept(3, "0102", "二分部", 1) ||
        !set.AddPersonType(2, "管理人员") || !set.AddPersonType(3, "工人"))
        return false;
    for (int d = 0; d < kLeaves; ++d) {
        char code[16];
        std::snprintf(code, sizeof code, "01%02d%02d", d < kLeaves / 2 ? 1 : 2, d + 1);
        if (!set.AddDept(4 + d, code, "组" + std::to_string(d + 1), d < kLeaves / 2 ? 2 : 3))
            return false;
    }
    for (int i = 0; i < kItems; ++i)
        if (!set.AddItem(kFirstItem + i, "项" + std::to_string(i + 1)))
            return false;
    if (!Unscoped(db, "INSERT INTO GzPsnAssProp (lAccountId, lId, sMsgName, iMsgStyle, lorder, lLen, sContent) VALUES "
                      "(1, 1, '学历', 1, 1, 20, '本科;大专')") ||
        !Unscoped(db, "ALTER TABLE GzPsnAssMsg ADD M_1 VARCHAR(20) NULL"))
        return false;
    db.GzBeginTrans("fill");
    std::string people, rows, infos;
    auto flush = [&] {
        std::string columns;
        for (int i = 0; i < kItems; ++i)
            columns += ", " + F(kFirstItem + i);
        bool ok = people.empty() ||
                  (Unscoped(db, "INSERT INTO GzPerson (lAccountId, lId, lPersonId, sPersonId, sPersonName, lDeptId, "
                                "sAccounts, bTax, bCountry, bStop, lTypeId) VALUES " +
                                    people) &&
                   Unscoped(db, "INSERT INTO " + set.DataTable() +
                                    " (lAccountId, lId, iMonth, lPersonId, lDeptId, lTypeId, sAccounts, bStop, bTax, "
                                    "bCountry" +
                                    columns + ") VALUES " + rows) &&
                   Unscoped(db, "INSERT INTO GzPsnAssMsg (lAccountId, lId, iMonth, lPersonId, M_1) VALUES " + infos));
        people.clear();
        rows.clear();
        infos.clear();
        return ok;
    };
    for (int p = 1; p <= staff; ++p) {
        const std::string id = std::to_string(p), dept = std::to_string(4 + p % kLeaves),
                          type = std::to_string(1 + p % 3);
        people += (people.empty() ? "(" : ", (") + std::string("1, ") + id + ", " + id + ", 'P" + id + "', '员工" + id +
                  "', " + dept + ", '', 1, 1, 0, " + type + ")";
        std::string values = "1, " + id + ", 4, " + id + ", " + dept + ", " + type + ", ''" + (p % 10 ? ", 0" : ", 1") +
                             ", 1, 1";
        for (int i = 0; i < kItems; ++i)
            values += ", " + std::to_string(100 + (p * 7 + i * 13) % 4000) + "." + std::to_string(10 + (p + i) % 90);
        rows += (rows.empty() ? "(" : ", (") + values + ")";
        infos += (infos.empty() ? "(" : ", (") + std::string("1, ") + id + ", 4, " + id +
                 (p % 2 ? ", '本科')" : ", '大专')");
        if (p % 200 == 0 && !flush())
            return false;
    }
    return flush() && db.GzCommitTrans("fill") == 0;
}

// The conditional summary of every item over the persons of 一分部 whose 项1
// is at least 1000, as the list opens it.
const char kCondition[] =
    " and ( GzData.lDeptId=4 OR  GzData.lDeptId=5 OR  GzData.lDeptId=6 OR  GzData.lDeptId=7 OR  GzData.lDeptId=8 OR  "
    "GzData.lDeptId=9 OR  GzData.lDeptId=10 OR  GzData.lDeptId=11 OR  GzData.lDeptId=12 OR  GzData.lDeptId=13) AND "
    "GzData.F_15>=1000";

// Built into its grid offscreen, as the department summary is: made as the
// list makes it (the list its owner, whose item names it reads), not shown.
double ConditionalSummary(long& rows)
{
    double ms = -1;
    rows = -1;
    mx::ui::test::SetDialogScript(IDD_GZ_TABLELIST, [&](CWnd* w) {
        auto* list = static_cast<CGzTableListDlg*>(w);
        std::vector<CString> names;
        for (int i = 0; i < kItems; ++i)
            names.push_back(("项" + std::to_string(i + 1)).c_str());
        list->TakeItemNames(names);
        const auto t0 = Clock::now();
        CGzCondSumDlg report;
        report.SetCondition(kCondition, "部门=一分部 且 项1>=1000");
        if (report.Create(IDD_GZ_CONDSUM, list)) {
            rows = report.Grid().GetRowCount();
            report.DestroyWindow();
        }
        ms = Ms(t0);
        list->EndDialog(IDOK);
    });
    CGzTableListDlg list;
    list.DoModal();
    mx::ui::test::ClearDialogScripts();
    return ms;
}

std::string ConditionalSummaryPlain(bool roster)
{
    std::string sums;
    for (int i = 0; i < kItems; ++i)
        sums += ", SUM(GzData1." + F(kFirstItem + i) + ")";
    std::string condition = kCondition;
    for (std::size_t at = condition.find("GzData."); at != std::string::npos; at = condition.find("GzData.", at + 8))
        condition.replace(at, 7, "GzData1.");
    return "SELECT GzData1.lDeptId, GzData1.lTypeId, COUNT(*)" + sums +
           " FROM GzData1 WHERE GzData1.lAccountId=1 AND GzData1.iMonth=4 AND GzData1.bStop=0" +
           (roster ? " AND " + gzbench::OnTheRoster("GzData1") : std::string()) + condition + " GROUP BY GzData1.lDeptId, GzData1.lTypeId";
}

// The report's own query alone, to show where its time goes.
double ConditionalSummaryQuery()
{
    std::vector<GzCondItem> items;
    for (int i = 0; i < kItems; ++i)
        items.push_back({kFirstItem + i, ("项" + std::to_string(i + 1)).c_str(), 8});
    const auto t0 = Clock::now();
    gzrep::CReportCells rows;
    rows.Read(GzCondReportSql(GzCondReportKinds()[kGzCondSum], 4, kCondition, items), TRUE);
    return Ms(t0);
}

// One report: how it is built, timed, with the rows its grid got; its own
// query alone; its plain GROUP BY over the same rows.
struct Report
{
    const char* name;
    double (*build)(long& rows);
    double (*query)();
    std::string (*plain)(bool roster);  // with the roster condition or without
};
const Report kReports[] = {
    {"conditional summary", ConditionalSummary, ConditionalSummaryQuery, ConditionalSummaryPlain},
    {"department summary", gzbench::DeptSummaryBuild, gzbench::DeptSummaryQuery, gzbench::DeptSummaryPlain},
};

void Run(localsql::EngineKind engine, const char* label, int staff)
{
    payrolltest::CPayrollSet set;
    if (!gzbench::Open(set, engine, label, 24))
        return;
    g_nYear = 2003;
    g_nMonth = 4;
    if (!Fill(set, staff)) {
        std::printf("%-24s the staff could not be written\n", label);
        return;
    }
    // A server's statistics after a bulk load, as its autovacuum gathers them.
    if (engine == localsql::EngineKind::Postgres)
        Unscoped(set.Db(), "ANALYZE");
    // Each the best of three runs, the two taking turns.
    for (const Report& r : kReports) {
        const std::string sql = r.plain(true), bare = r.plain(false);
        double plain = 1e300, month = 1e300, built = 1e300, query = 1e300;
        std::size_t groups = 0;
        long rows = 0;
        for (int k = 0; k < 3; ++k) {
            auto t0 = Clock::now();
            groups = set.YearRows(sql).size();
            plain = std::min(plain, Ms(t0));
            t0 = Clock::now();
            set.YearRows(bare);
            month = std::min(month, Ms(t0));
            built = std::min(built, r.build(rows));
            query = std::min(query, r.query());
        }
        std::printf("%-24s %-22s plain GROUP BY %8.1f ms (%zu groups)   report %8.1f ms (%ld grid rows)  ratio %6.2f  "
                    "(target at most 3)   its query alone %8.1f ms;  the month's rows without the roster condition "
                    "%8.1f ms, ratio %6.2f\n",
                    label, r.name, plain, groups, built, rows, plain > 0 ? built / plain : 0.0, query, month,
                    month > 0 ? built / month : 0.0);
    }
    gzbench::Close();
}

}  // namespace

int main(int argc, char** argv)
{
    const int staff = gzbench::Staff(argc, argv, "PayrollReportBench");
    if (staff < 0)
        return 2;
    gzbench::Start("payrollreportbench");
    std::printf("Wage reports over %d staff, built into their grids, against one plain GROUP BY of the same rows\n",
                staff);
    gzbench::OnEngines([staff](localsql::EngineKind engine, const char* label) { Run(engine, label, staff); });
    return 0;
}
