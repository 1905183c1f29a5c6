// Three wage analyses over 10,000 staff and 12 months, each built into its
// grid offscreen as the analysis window builds it (opened over a window
// holding the choices, as the choice window opens it): the department-by-month
// composition, the classification by department and the item composition by
// department, beside one plain SQL
// GROUP BY over the same rows on the same connection in the same run; the
// ratio is the figure (target at most 3). SQLite in process; PostgreSQL in
// process when CORVENDA_TEST_PG is set.
#include <functional>
#include <string>

#include "GzAnalysisChoices.h"
#include "GzDeptAnalyses.h"
#include "GzHelpers.h"
#include "GzItemSelectDlg.h"
#include "MxLibrary.h"
#include "PayrollBench.h"
#include "UiResource.h"
#include "UiTest.h"

namespace {

using namespace gzbench;

constexpr int kParents = 2, kLeavesEach = 5, kTypes = 3;
enum : UINT { IDD_BENCH_OPENER = 9731 };

// Two departments over five leaves each, three person types, and the
// staff's rows of every month on the leaves, one in fifty stopped.
bool Fill(payrolltest::CPayrollSet& set, int staff)
{
    CMqGzDB& db = set.Db();
    LONG id = 1;
    for (int p = 0; p < kParents; ++p) {
        const LONG parent = id++;
        char code[8];
        std::snprintf(code, sizeof code, "%02d", p + 1);
        if (!set.AddDept(parent, code, "部门" + std::to_string(p + 1)))
            return false;
        for (int l = 0; l < kLeavesEach; ++l) {
            char leaf[8];
            std::snprintf(leaf, sizeof leaf, "%02d%02d", p + 1, l + 1);
            if (!set.AddDept(id++, leaf, "科室" + std::to_string(p + 1) + "-" + std::to_string(l + 1), parent))
                return false;
        }
    }
    for (int t = 2; t <= kTypes; ++t)
        if (!set.AddPersonType(t, "类别" + std::to_string(t)))
            return false;
    db.GzBeginTrans("fill");
    // A person's twelve months a row each, written a hundred persons at a time.
    CBatch rows(db, "INSERT INTO " + set.DataTable() + " (" + kDataColumns + ")", 12 * 100);
    for (int p = 1; p <= staff; ++p) {
        const int parent = p % kParents, leaf = (p / kParents) % kLeavesEach;
        const int dept = parent * (kLeavesEach + 1) + 2 + leaf;
        for (int m = 1; m <= 12; ++m) {
            const std::string v = std::to_string((p - 1) * 12 + m) + ", " + std::to_string(m) + ", " +
                                  std::to_string(p) + ", " + std::to_string(dept) + ", " +
                                  std::to_string(1 + p % kTypes) + ", '', " + (p % 50 == 0 ? "1" : "0") +
                                  ", 1, 1, " + std::to_string(p % 97) + ".25, 0, 0, " +
                                  std::to_string(3000 + (p * 7 + m * 13) % 900) + ".50, " +
                                  std::to_string(200 + p % 300) + ".10, " +
                                  std::to_string(2700 + (p * 7 + m * 13) % 900) + ".15";
            if (!rows.Add("1, " + v))
                return false;
        }
    }
    if (!rows.Flush())
        return false;
    return db.GzCommitTrans("fill") == 0;
}

// The window that opens the analyses and holds their choices.
class COpener : public CGzDialog, public GzAnalysisChoices
{
public:
    COpener() : CGzDialog(IDD_BENCH_OPENER) {}
};

// The best of three builds of an analysis window over the choices, in ms.
template <class W>
double Build(const std::function<void(GzAnalysisChoices&)>& choose)
{
    double best = -1;
    mx::ui::test::SetDialogScript(IDD_GZ_ANALYSIS, [](CWnd* p) { p->SendMessage(WM_COMMAND, 0x800A, 0); });
    for (int round = 0; round < 3; ++round) {
        COpener opener;
        choose(opener);
        double ms = 0;
        mx::ui::test::SetDialogScript(IDD_BENCH_OPENER, [&](CWnd*) {
            W w;
            const auto t0 = Clock::now();
            w.DoModal();
            ms = Ms(t0);
            opener.EndDialog(IDOK);
        });
        opener.DoModal();
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

// The best of three runs of one plain statement on the year connection, in ms.
double Plain(CMqGzDB& db, const std::string& sql)
{
    double best = -1;
    for (int round = 0; round < 3; ++round) {
        db.ClearAccount();
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const auto t0 = Clock::now();
        const int rc = db.GzGetData(sql.c_str(), cells, cols, rows);
        const double ms = Ms(t0);
        db.GzReleaseBuffer(cells, cols, rows);
        db.SetAccount(payrolltest::kWageSet);
        if (rc != 0) {
            std::printf("  failed: %.200s\n", sql.c_str());
            return -1;
        }
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

void Print(const char* label, const char* what, double plain, double built)
{
    std::printf("%-24s %-30s plain GROUP BY %8.1f ms   window %8.1f ms  ratio %6.2f  (target at most 3)\n", label,
                what, plain, built, plain > 0 ? built / plain : 0.0);
}

void Run(localsql::EngineKind engine, const char* label, int staff)
{
    payrolltest::CPayrollSet set;
    if (!Open(set, engine, label, 24))
        return;
    g_nYear = 2003;
    g_nMonth = 12;
    set.Set().Settings().Exec("UPDATE zAccountM SET sDept='222' WHERE lId=1");
    InstallGzItemReader();
    if (!Fill(set, staff)) {
        std::printf("%-24s the staff could not be written\n", label);
        return;
    }
    const std::string table = set.DataTable(), running = " WHERE lAccountId = 1 AND bStop = 0";
    // The department-by-month composition of 实发合计 over every leaf.
    const double byMonth = Plain(set.Db(), "SELECT lDeptId, iMonth, COUNT(*), SUM(F_12) FROM " + table + running +
                                               " GROUP BY lDeptId, iMonth");
    const double monthWindow = Build<CGzDeptMonthAnalysisWnd>([](GzAnalysisChoices& c) {
        c.m_bAllDepts = TRUE;
        c.m_bSubDepts = TRUE;
        c.m_strSelect = "实发合计";
    });
    Print(label, "department by month", byMonth, monthWindow);
    // The classification by department of four items over the year, by the
    // types' names as the table shows them.
    const double byType =
        Plain(set.Db(), "SELECT d.lDeptId, t.sType, COUNT(*), SUM(d.F_10), SUM(d.F_11), SUM(d.F_12), SUM(d.F_1) FROM " +
                            table + " d, GzPersonType t WHERE d.lAccountId = 1 AND t.lAccountId = 1 AND d.lTypeId = "
                                    "t.lTypeId AND d.bStop = 0 GROUP BY d.lDeptId, t.sType");
    // Every department with those below it, the four totals over the year.
    const auto wholeYear = [](GzAnalysisChoices& c) {
        c.m_bAllDepts = TRUE;
        c.m_bSubDepts = TRUE;
        c.m_csaItems = {"应发合计", "扣款合计", "实发合计", "代扣税"};
        c.m_arItemIds = {10, 11, 12, 1};
        c.m_nFromMonth = 1;
        c.m_nToMonth = 12;
    };
    const double typeWindow = Build<CGzDeptClassStatWnd>(wholeYear);
    Print(label, "classification by department", byType, typeWindow);
    // The item composition of every leaf: the same items over the year.
    const double byDept = Plain(set.Db(), "SELECT lDeptId, COUNT(*), SUM(F_10), SUM(F_11), SUM(F_12), SUM(F_1) FROM " +
                                              table + running + " GROUP BY lDeptId");
    const double itemWindow = Build<CGzDeptItemAnalysisWnd>(wholeYear);
    Print(label, "item composition by department", byDept, itemWindow);
    SetGzItemReader({});
    Close();
}

}  // namespace

int main(int argc, char** argv)
{
    const int staff = Staff(argc, argv, "PayrollAnalysisBench");
    if (staff < 0)
        return 2;
    Start("payrollanalysis");
    DLGTEMPLATEDATA t;
    t.nID = IDD_BENCH_OPENER;
    t.cx = 200;
    t.cy = 100;
    t.lpszCaption = "工资分析表";
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    std::printf("Three analyses over %d staff and 12 months against one plain GROUP BY of the same rows\n", staff);
    OnEngines([staff](localsql::EngineKind engine, const char* label) { Run(engine, label, staff); });
    return 0;
}
