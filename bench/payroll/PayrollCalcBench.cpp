// The month's wage calculation (RecalculateMonth) over 10,000 staff and 40
// items -- sums, an IF, products, the rounding of net pay and the income
// tax -- beside the same arithmetic as plain SQL UPDATEs over the same rows
// on the same connection in the same run; the ratio is the figure (target
// at most 10 on SQLite in process). Then the data replace of one item by
// an expression of another for every person (GzReplaceItem) beside the same
// as one plain UPDATE, and the month's calculation shown in the wage
// processing window beside the same calculation with no window. SQLite in process and through a
// RelayServer child; PostgreSQL in process when CORVENDA_TEST_PG is set.
#include <filesystem>
#include <string>

#include "GzCalc.h"
#include "GzWageProcess.h"
#include "GzWageProcessDlg.h"
#include "PayrollBench.h"

namespace {

using namespace gzbench;

constexpr int kInputs = 30;  // items 15 .. 44, typed in
constexpr int kFirstInput = 15;

// 30 inputs, two sums of ten, an IF, seven products, items 10, 11 and 12
// with the rounding to the unit and the tax on item 10.
bool Fill(payrolltest::CPayrollSet& set, int staff)
{
    CMqGzDB& db = set.Db();
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("项" + std::to_string(i + 1));
        if (!set.AddItem(kFirstInput + i, names.back(), 8, 2))
            return false;
    }
    auto sum = [&names](int from, int n) {
        std::string s;
        for (int i = from; i < from + n; ++i)
            s += (s.empty() ? "" : "+") + names[static_cast<std::size_t>(i)];
        return s;
    };
    std::vector<std::pair<int, std::string>> formulas = {
        {kFirstInput + 30, sum(0, 10)},
        {kFirstInput + 31, sum(10, 10)},
        {kFirstInput + 32, "IF(" + names[20] + ">500," + names[20] + "*0.1,0)"},
    };
    for (int k = 0; k < 7; ++k)
        formulas.push_back({kFirstInput + 33 + k, names[21 + static_cast<std::size_t>(k)] + "*1.05"});
    formulas.push_back({10, names[30] + "+" + names[31] + "+" + names[32]});
    formulas.push_back({11, "代扣税+" + names[29]});
    formulas.push_back({12, "应发合计-扣款合计"});
    if (!Unscoped(db, "DELETE FROM GzFormula WHERE lAccountId = 1"))
        return false;
    int order = 0;
    for (const auto& [item, text] : formulas) {
        ++order;
        if (!Unscoped(db, "INSERT INTO GzFormula (lAccountId, lId, lItemId, sFormula, lOrder, sFormulaEx) VALUES (1, " +
                              std::to_string(order) + ", " + std::to_string(item) + ", '" + text + "', " +
                              std::to_string(order) + ", '')"))
            return false;
    }
    db.GzBeginTrans("fill");
    CBatch people(db,
                  "INSERT INTO GzPerson (lAccountId, lId, lPersonId, sPersonId, sPersonName, lDeptId, sAccounts, bTax, "
                  "bCountry, bStop, lTypeId)",
                  200);
    CBatch rows(db, "INSERT INTO " + set.DataTable() + " (" + kDataColumns + Fields(kFirstInput, kInputs) + ")", 200);
    for (int p = 1; p <= staff; ++p) {
        const std::string id = std::to_string(p);
        std::string values = "1, " + id + ", 4, " + id + ", 1, 1, '', 0, 1, 1, 0, 0.3, 0, 0, 0, 0";
        for (int i = 0; i < kInputs; ++i)
            values += ", " + std::to_string(50 + (p * 7 + i * 13) % 400) + "." + std::to_string(10 + (p + i) % 90);
        if (!people.Add("1, " + id + ", " + id + ", 'P" + id + "', '员工" + id + "', 1, '', 1, 1, 0, 1") ||
            !rows.Add(values))
            return false;
    }
    if (!people.Flush() || !rows.Flush())
        return false;
    return db.GzCommitTrans("fill") == 0 && set.AddDept(1, "01", "总部");
}

// The same arithmetic as plain UPDATEs of the same rows.
double PlainSql(payrolltest::CPayrollSet& set)
{
    CMqGzDB& db = set.Db();
    const std::string t = set.DataTable(), where = " WHERE lAccountId = 1 AND iMonth = 4";
    auto sum = [](int from, int n) {
        std::string s;
        for (int i = from; i < from + n; ++i)
            s += (s.empty() ? "" : "+") + F(kFirstInput + i);
        return s;
    };
    std::string first = "UPDATE " + t + " SET " + F(45) + " = " + sum(0, 10) + ", " + F(46) + " = " + sum(10, 10) +
                        ", " + F(47) + " = CASE WHEN " + F(35) + " > 500 THEN ROUND(" + F(35) + " * 0.1, 2) ELSE 0 END";
    for (int k = 0; k < 7; ++k)
        first += ", " + F(48 + k) + " = ROUND(" + F(36 + k) + " * 1.05, 2)";
    const std::string taxable = "(F_10 - 800)";
    const std::string statements[] = {
        first + where,
        "UPDATE " + t + " SET F_10 = " + F(45) + " + " + F(46) + " + " + F(47) + where,
        "UPDATE " + t + " SET F_1 = CASE WHEN " + taxable + " <= 0 THEN 0 WHEN " + taxable + " <= 500 THEN ROUND(" +
            taxable + " * 0.05, 2) WHEN " + taxable + " <= 2000 THEN ROUND(" + taxable + " * 0.1 - 25, 2) WHEN " +
            taxable + " <= 5000 THEN ROUND(" + taxable + " * 0.15 - 125, 2) ELSE ROUND(" + taxable +
            " * 0.2 - 375, 2) END" + where,
        "UPDATE " + t + " SET F_11 = F_1 + " + F(44) + where,
        "UPDATE " + t + " SET F_12 = CAST(F_10 - F_11 + F_2 AS INTEGER), F_3 = F_10 - F_11 + F_2 - CAST(F_10 - F_11 + "
                        "F_2 AS INTEGER)" +
            where,
    };
    const auto t0 = Clock::now();
    db.GzBeginTrans("plain");
    for (const std::string& s : statements)
        if (!Unscoped(db, s))
            return -1;
    db.GzCommitTrans("plain");
    return Ms(t0);
}

void Run(localsql::EngineKind engine, const char* label, int staff, bool relayChild)
{
    std::unique_ptr<dbtest::CTestRelay> relay;
    std::string folder;
    int port = 0;
    if (relayChild) {
        relay = std::make_unique<dbtest::CTestRelay>(dbtest::RelayEngine::Sqlite, "payrollbench");
        if (!relay->Start()) {
            std::printf("%-28s the gateway child did not start\n", label);
            return;
        }
        std::filesystem::create_directories(relay->DatabaseFolder());
        folder = relay->DatabaseFolder();
        port = relay->Port();
    }
    payrolltest::CPayrollSet set;
    if (!Open(set, engine, label, 28, folder, port))
        return;
    g_nYear = 2003;
    g_nMonth = 4;
    set.Set().Settings().Exec("UPDATE GzAccount SET bKoul = 1, lKouVal = 1 WHERE lAccountId = 1");
    if (!Fill(set, staff)) {
        std::printf("%-28s the staff could not be written\n", label);
        return;
    }
    const double plain = PlainSql(set);
    auto t0 = Clock::now();
    const BOOL ok = RecalculateMonth(nullptr);
    const double calc = Ms(t0);
    // A second run updates the tax rows the first one inserted.
    t0 = Clock::now();
    const BOOL again = RecalculateMonth(nullptr);
    const double second = Ms(t0);
    std::printf("%-28s plain UPDATEs %9.1f ms   RecalculateMonth %9.1f ms  ratio %6.2f   second run %9.1f ms  "
                "ratio %6.2f%s  (target at most 10 on SQLite in process)\n",
                label, plain, calc, plain > 0 ? calc / plain : 0.0, second, plain > 0 ? second / plain : 0.0,
                ok && again ? "" : "  FAILED");
    // The recalculation of the wage processing window, every value written
    // into its person's cell.
    {
        CGzWageProcessDlg window;
        if (window.Create(IDD_GZ_WAGEPROCESS, nullptr)) {
            t0 = Clock::now();
            window.SendMessage(WM_COMMAND, ID_GZ_PROCESS_RECALC, 0);
            const double shown = Ms(t0);
            std::printf("%-28s no window     %9.1f ms   in the window    %9.1f ms  ratio %6.2f  (%d rows)\n", label,
                        second, shown, second > 0 ? shown / second : 0.0, static_cast<int>(window.m_grid.GetRowCount()));
            window.DestroyWindow();
        }
    }
    // The replace: item 16 := 项1 * 1.1 for every person.
    t0 = Clock::now();
    const bool plainReplaced = Unscoped(set.Db(), "UPDATE " + set.DataTable() + " SET " + F(kFirstInput + 1) + " = ROUND(" +
                                                      F(kFirstInput) + " * 1.1, 4) WHERE lAccountId = 1 AND iMonth = 4 "
                                                                       "AND bStop = 0");
    const double plainReplace = Ms(t0);
    int changed = 0;
    CString error;
    t0 = Clock::now();
    const int replaced = GzReplaceItem({"", "项1*1.1", kFirstInput + 1}, changed, error);
    const double replace = Ms(t0);
    std::printf("%-28s plain UPDATE  %9.1f ms   GzReplaceItem    %9.1f ms  ratio %6.2f  (%d persons)%s\n", label,
                plainReplace, replace, plainReplace > 0 ? replace / plainReplace : 0.0, changed,
                plainReplaced && replaced == 0 ? "" : "  FAILED");
    Close();
}

}  // namespace

int main(int argc, char** argv)
{
    const int staff = Staff(argc, argv, "PayrollCalcBench");
    if (staff < 0)
        return 2;
    Start("payrollbench");
    std::printf("RecalculateMonth over %d staff and 40 items against plain SQL UPDATEs of the same rows\n", staff);
    OnEngines([staff](localsql::EngineKind engine, const char* label) {
        Run(engine, label, staff, false);
        if (engine == localsql::EngineKind::Sqlite)
            Run(engine, "SQLite, gateway child", staff, true);
    });
    return 0;
}
