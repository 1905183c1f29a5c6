// Prints what the period-end work costs on a year of posted lines, the set
// keeping a profit-and-loss and a corresponding transfer as sets do: every
// month closed in turn as the wizard closes it (the refusals, the monthly
// report with the trial balance and the book check, the close), the books
// checked over the twelve months as the reconciliation window checks them
// (ledgers and the four auxiliary books), December's undo, and the year-end
// (December closed again and the carry-forward into the next year). Each
// beside a plain SQL aggregate of the same lines in the same run (the posted
// money by period, account and side over valid vouchers, through the same
// connection), the carry-forward also beside the copy of the year alone as
// NewYearBench prints it. The ratios are the figures (targets: the closings
// 3x, the check run 5x, the carry-forward 2x the copy). Never fails on time.
//
//   PeriodEndBench [--lines N] [--from FOLDER]
//
// N posted lines (default 1,000,000) over the twelve months of 2003, built
// as LedgerBench builds its book; the SQLite set is kept in the folder
// printed, and --from FOLDER runs on such a kept set without building it
// again (the bench leaves every month open and no next year behind). SQLite,
// and PostgreSQL (always built) when CORVENDA_TEST_PG is set.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "BenchTiming.h"
#include "BookBuilder.h"
#include "BookCheck.h"
#include "CreateNextAccount.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PeriodClose.h"
#include "SQLDB.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "TransferStore.h"
#include "UiApp.h"

namespace {

using benchbook::Best;
using benchbook::Clock;
using benchbook::Ms;
using localsql::EngineKind;
using namespace mx::termdeal;

// The system's text as the terminal and the log read it.
std::string Text(const CString& s) { return mx::ToUtf8(s.GetString()); }


// The plain aggregate: the posted money by period, account and side of the
// valid vouchers, every row fetched.
bool Aggregate(size_t& groups)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (g_pDB->QRYGetData("SELECT h.byPeroid, s.lCodeId, s.bDirect, SUM(s.mMoney) FROM RegSub s INNER JOIN RegMain h "
                          "ON h.lTieId = s.lTieId WHERE h.byFlag = 0 AND h.byPeroid > 0 GROUP BY h.byPeroid, "
                          "s.lCodeId, s.bDirect",
                          cells, cols, rows) != 0)
        return false;
    groups = static_cast<size_t>(rows);
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    return true;
}

// The year of N posted lines in set (made in folder).
bool Build(basetest::CAccountSet& set, EngineKind engine, const std::string& folder, int lines)
{
    benchbook::CEntered entered;
    benchbook::CPosted posted;
    if (!benchbook::BuildYear(set, engine, folder, lines, 12, entered, posted))
        return false;
    std::printf("  built: %zu vouchers, %zu lines posted in %d runs (%.1f s)\n", posted.vouchers, entered.lines,
                posted.runs, posted.ms / 1000);
    std::printf("  posting: %s\n", benchbook::RunFigures(posted).c_str());
    return true;
}

CString AccId()
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    CString id;
    if (g_pDB->QRYGetData(("SELECT sAccId FROM zAccountM WHERE lId = " + std::to_string(g_lAccountId)).c_str(), cells,
                          cols, rows) == 0) {
        if (rows > 0 && cells[0])
            id = cells[0];
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
    }
    return id;
}

// The transfers a set keeps, as the closings' report finds them: a
// profit-and-loss transfer of the revenue and expense accounts to 4001 and
// a corresponding one from 1405 to 5001, both marked by their vouchers, not
// by a stamp; a kept set has them already.
bool DefineTransfers(basetest::CAccountSet& set)
{
    CTransferStore store(g_pDB);
    const auto id = [&set](const char* code) {
        return static_cast<LONG>(std::atol(set.Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'").c_str()));
    };
    const struct
    {
        ETransferKind kind;
        std::vector<const char*> codes;  // the last the profit or in-account
    } kinds[] = {{ETransferKind::ProfitLoss, {"6001", "6602", "4001"}}, {ETransferKind::Corresponding, {"1405", "5001"}}};
    for (const auto& k : kinds) {
        std::vector<CTransfer> have;
        if (!store.Read(k.kind, have))
            return false;
        if (!have.empty())
            continue;
        CTransfer t;
        t.strTranId = "1";
        t.kind = k.kind;
        t.strSign = "转";
        t.strDigest = " ";
        for (size_t i = 0; i < k.codes.size(); ++i) {
            CTransferLine l;
            l.lCodeId = id(k.codes[i]);
            l.bDirect = i + 1 < k.codes.size();
            if (l.lCodeId == 0)
                return false;
            t.lines.push_back(l);
        }
        if (!store.Add(t))
            return false;
    }
    return true;
}

int g_failedReports = 0;
std::vector<std::pair<std::string, double>> g_steps;  // the report's steps, ms

// Closes month m as the wizard does: its refusals, the report's check and
// the close.
bool CloseMonth(CPeriodClose& close, int m)
{
    CString message, caption;
    std::vector<CString> lines;
    bool passed = false;
    CCheckMarks marks;
    if (close.Refusal(m, m, message, caption)) {
        std::printf("  month %d refused: %s\n", m, Text(message).c_str());
        return false;
    }
    // Each report step's time, from the step's start to the next's (the
    // last to the report's end), summed over the months.
    auto step = g_steps.end();
    auto t0 = Clock::now();
    const auto onStep = [&](const char* lpszStep) {
        if (step != g_steps.end())
            step->second += Ms(t0);
        step = std::find_if(g_steps.begin(), g_steps.end(), [&](const auto& s) { return s.first == lpszStep; });
        if (step == g_steps.end())
            step = g_steps.insert(g_steps.end(), {lpszStep, 0.0});
        t0 = Clock::now();
    };
    const bool reported = close.Report(m, lines, passed, marks, onStep);
    if (step != g_steps.end())
        step->second += Ms(t0);
    if (!reported) {
        std::printf("  month %d: the report failed\n", m);
        return false;
    }
    // A report not passed is counted and the first one shown: the book is
    // sound, so one is a fault of the posting, the closing or the check.
    if (!passed && g_failedReports++ == 0)
        for (const CString& l : lines)
            std::printf("    month %d| %s\n", m, Text(l).c_str());
    if (close.Close(m) != CPeriodClose::EResult::Done) {
        std::printf("  month %d: %s\n", m, Text(close.Message()).c_str());
        return false;
    }
    return true;
}

bool Run(EngineKind engine, const char* name, int lines, const std::string& from)
{
    std::printf("%s\n", name);
    g_failedReports = 0;
    g_steps.clear();
    basetest::CAccountSet set;
    std::string folder = from;
    if (from.empty()) {
        folder = basetest::CAccountSet::GatewayFolder();
        if (!Build(set, engine, folder, lines)) {
            std::printf("  the year could not be made\n");
            return false;
        }
    } else if (!set.Join(engine, folder, 2003, 1, 0)) {
        std::printf("  %s: no kept set\n", folder.c_str());
        return false;
    }
    basetest::CLogIn how;
    how.month = 12;  // December's undo needs it as the business month
    std::string error;
    if (!set.LogIn(how, error) || !g_pDB->DBSelect(g_lpszMqZwDBName)) {
        std::printf("  login: %s\n", error.c_str());
        return false;
    }
    if (!DefineTransfers(set)) {
        std::printf("  the transfers could not be defined\n");
        return false;
    }
    auto previous = mx::SetMessageBoxPresenter([](HWND, const CString&, const CString&, UINT) { return IDOK; });
    CPeriodClose close(g_pDB, AccId());
    size_t groups = 0;
    Aggregate(groups);  // warms the caches as the runs below find them
    const double aggregate = Best([&] { return Aggregate(groups); });
    // PostgreSQL runs the aggregate on three processes (a parallel hash join),
    // the closings' one-month reads on one: the same aggregate without the
    // parallel workers tells the one from the other.
    double serial = -1;
    if (engine != EngineKind::Sqlite && g_pDB->QRYExecuteSQL("SET max_parallel_workers_per_gather = 0") == 0) {
        serial = Best([&] { return Aggregate(groups); });
        if (g_pDB->QRYExecuteSQL("RESET max_parallel_workers_per_gather") != 0)
            serial = -1;
    }
    const std::string posted = set.Cell("SELECT COUNT(*) FROM RegSub s INNER JOIN RegMain h ON h.lTieId = s.lTieId "
                                        "WHERE h.byFlag = 0 AND h.byPeroid > 0");

    // Every month closed in turn (December as part of the year-end below).
    auto t0 = Clock::now();
    bool ok = true;
    for (int m = 1; ok && m <= 11; ++m)
        ok = CloseMonth(close, m);
    const double closings = Ms(t0);

    // The books over the twelve months, every check chosen.
    CBookCheck check(g_pDB);
    const CBookCheckOptions options = CBookCheckOptions::Reconciliation(
        true, CAuxKindSet{EAuxKind::Person, EAuxKind::Unit, EAuxKind::Dept, EAuxKind::Project});
    std::vector<CCheckError> errors;
    t0 = Clock::now();
    ok = ok && check.ReadMonths({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    for (int m = 1; ok && m <= 12; ++m)
        ok = check.Month(m, "", options, errors) != EMonthCheck::Failed;
    const double checks = Ms(t0);
    for (size_t i = 0; i < errors.size() && i < 5; ++i)
        std::printf("    discrepancy: kind %d, %s %s, side %d, ledger %.2f, detail %.2f\n", static_cast<int>(errors[i].nKind),
                    errors[i].strPeriod.GetString(), errors[i].strCode.GetString(), static_cast<int>(errors[i].nSide),
                    errors[i].dLedger, errors[i].dDetail);
    if (!ok)
        std::printf("  the closings or the check failed: %s\n", Text(check.Error()).c_str());

    // December closed and undone, then closed again with the carry-forward.
    double closeDec = -1, undo = -1, yearEnd = -1, carry = -1, copy = -1;
    const std::string year = set.YearName();
    const std::string next = year.substr(0, year.size() - 4) + "2004";
    if (ok) {
        t0 = Clock::now();
        ok = CloseMonth(close, 12);
        closeDec = Ms(t0);
        t0 = Clock::now();
        ok = ok && close.Undo(12, 1) == CPeriodClose::EResult::Done;
        undo = Ms(t0);
        if (!ok)
            std::printf("  December: %s\n", Text(close.Message()).c_str());
    }
    if (ok) {
        const std::string copyName = year.substr(0, year.size() - 4) + "copy";
        t0 = Clock::now();
        const std::string made =
            g_pDB->SQLCallDllFunc("MxOperate", "MxDataOperate", ("1;" + copyName + ";" + year).c_str());
        copy = Ms(t0);
        g_pDB->SQLCallDllFunc("MxOperate", "MxDataOperate", ("2;" + copyName).c_str());
        g_pDB->DBSelect(g_lpszMqZwDBName);
        t0 = Clock::now();
        int carried = 0;
        if (CloseMonth(close, 12)) {
            const auto t1 = Clock::now();
            CCreateNextAccount run;
            carried = run.AddNewAccount();
            carry = Ms(t1);
        }
        yearEnd = Ms(t0);
        ok = made == "0" && carried == 1;
        if (!ok)
            std::printf("  year-end: copy %s, carry-forward %d\n", made.c_str(), carried);
        g_pDB->SQLCallDllFunc("MxOperate", "MxDataOperate", ("2;" + next).c_str());
    }
    // Left as found: every month open, no next year.
    g_pDB->DBSelect(g_lpszMqZwDBName);
    g_pDB->QRYExecuteSQL("UPDATE zPeroid SET bConclude = 0");
    mx::SetMessageBoxPresenter(previous);
    set.LogOut();

    auto ratio = [&](double ms) { return ms > 0 && aggregate > 0 ? ms / aggregate : 0.0; };
    std::printf("  %s posted lines, %zu groups  plain aggregate %9.1f ms\n", posted.c_str(), groups, aggregate);
    if (serial > 0)
        std::printf("  the same aggregate on one process (no parallel workers) %9.1f ms\n", serial);
    std::printf("  closing months 1-11 in turn      %9.1f ms  ratio %6.2f  (target 3)  %d reports not passed\n", closings,
                ratio(closings), g_failedReports);
    if (serial > 0)
        std::printf("    beside the aggregate on one process: closings %.2f, the check below %.2f\n", closings / serial,
                    checks / serial);
    std::string steps;
    for (const auto& [name, ms] : g_steps) {
        char b[160];
        std::snprintf(b, sizeof b, "%s %.1f; ", Text(name.c_str()).c_str(), ms);
        steps += b;
    }
    std::printf("    the report's steps over the closings (ms): %s\n", steps.c_str());
    std::printf("  checking the books, 12 months    %9.1f ms  ratio %6.2f  (target 5)  %zu discrepancies\n", checks,
                ratio(checks), errors.size());
    std::printf("  closing December                 %9.1f ms  ratio %6.2f\n", closeDec, ratio(closeDec));
    std::printf("  undoing December                 %9.1f ms  ratio %6.2f\n", undo, ratio(undo));
    std::printf("  year-end (close, carry-forward)  %9.1f ms  ratio %6.2f\n", yearEnd, ratio(yearEnd));
    std::printf("  the carry-forward alone          %9.1f ms  copy of the year %9.1f ms  ratio %.2f (target 2)\n", carry,
                copy, carry > 0 && copy > 0 ? carry / copy : 0.0);
    if (engine == EngineKind::Sqlite && from.empty())
        std::printf("  kept set: --from %s\n", folder.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);    // each figure shows as it is made, also into a log
    basetest::UseOwnSettings("periodendbench");  // never the machine's settings and data folder
    int lines = 1000000;
    std::string from;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--lines" && i + 1 < argc)
            lines = std::atoi(argv[++i]);
        else if (a == "--from" && i + 1 < argc)
            from = argv[++i];
        else {
            std::printf("usage: PeriodEndBench [--lines N] [--from FOLDER]\n");
            return 2;
        }
    }
    if (lines < 12 || lines > 3000000) {
        std::printf("--lines takes 12 to 3000000\n");
        return 2;
    }
    mx::ui::InitApplication();
    SheetRegisterControlWindows();
    bool ok = Run(EngineKind::Sqlite, "SQLite", lines, from);
    if (dbtest::PgConnInfo())
        ok = Run(EngineKind::Postgres, "PostgreSQL", lines, "") && ok;
    else
        std::printf("PostgreSQL: CORVENDA_TEST_PG not set, skipped\n");
    return ok ? 0 : 1;
}
