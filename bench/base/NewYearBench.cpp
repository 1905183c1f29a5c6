// Prints what the carry-forward into a new year costs: the whole run of
// CCreateNextAccount on a generated year (its copy, the new year's periods
// and daily rates, the carried balances and open items) against MxOperate's
// copy of the same year alone, in the same run, on SQLite and, when a test
// server is given, on PostgreSQL. The ratio is the figure. Never fails on time.
#include <chrono>
#include <cstdio>
#include <string>

#include "BaseTestSupport.h"
#include "CreateNextAccount.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kVouchers = 600;

double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Posted vouchers over the chart's auxiliary and plain accounts.
bool Generate(basetest::CAccountSet& set)
{
    const char* const lines[] = {
        "1122 借 %d.10 单位=001 / 6001 贷 %d.10 项目=01:001",
        "1001 借 %d.20 / 1221 贷 %d.20 个人=001",
        "6602 借 %d.30 部门=02 / 2202 贷 %d.30 单位=003",
        "140501 借 %d.40 数量=2 / 100201 贷 %d.40",
    };
    for (int i = 0; i < kVouchers; ++i) {
        char text[256];
        const std::string form = std::string("2003-%02d-%02d 记 ") + lines[i % 4] + " posted";
        std::snprintf(text, sizeof text, form.c_str(), 1 + i % 12, 1 + i % 28, 10 + i, 10 + i);
        std::string error;
        if (set.AddVoucher(text, error) == 0) {
            std::printf("voucher %d: %s\n", i, error.c_str());
            return false;
        }
    }
    return true;
}

bool Run(localsql::EngineKind engine, const char* name)
{
    basetest::CAccountSet set;
    if (!set.Create(engine, basetest::CAccountSet::GatewayFolder()) || !Generate(set)) {
        std::printf("%s: the year could not be made\n", name);
        return false;
    }
    std::string error;
    basetest::CLogIn how;
    if (!set.LogIn(how, error)) {
        std::printf("%s: %s\n", name, error.c_str());
        return false;
    }
    const std::string year = set.YearName();
    const std::string next = year.substr(0, year.size() - 4) + "2004";
    const std::string copy = year.substr(0, year.size() - 4) + "copy";

    auto t0 = Clock::now();
    const std::string made = g_pDB->SQLCallDllFunc("MxOperate", "MxDataOperate", ("1;" + copy + ";" + year).c_str());
    const double copyMs = Ms(t0);
    g_pDB->SQLCallDllFunc("MxOperate", "MxDataOperate", ("2;" + copy).c_str());

    // Every question answered yes; the run's messages kept, so that a failed
    // run says why.
    static std::string said;
    said.clear();
    auto previous = mx::SetMessageBoxPresenter([](HWND, const CString& text, const CString&, UINT) {
        said += std::string(said.empty() ? "" : " | ") + mx::ToUtf8(text.GetString());
        return IDOK;
    });
    t0 = Clock::now();
    int result = 0;
    {
        CCreateNextAccount run;
        result = run.AddNewAccount();
    }
    const double carryMs = Ms(t0);
    mx::SetMessageBoxPresenter(previous);
    const std::string erased = g_pDB->SQLCallDllFunc("MxOperate", "MxDataOperate", ("2;" + next).c_str());
    set.LogOut();
    if (made != "0" || result != 1 || erased != "0") {
        std::printf("%s: copy %s, carry-forward %d (%s), next year erased %s\n", name, made.c_str(), result,
                    said.c_str(), erased.c_str());
        return false;
    }
    std::printf("%-10s %5d vouchers  copy %8.1f ms  carry-forward %8.1f ms  ratio %.2f\n", name, kVouchers, copyMs,
                carryMs, carryMs / copyMs);
    return true;
}

}  // namespace

int main()
{
    // The run's own settings and data folder: the shared machine's are
    // rewritten by other runs (the gateway's server, the folder of the copy's
    // dump file), which made a run fail now and then with "下年帐套创建失败".
    basetest::UseOwnSettings("newyearbench");
    bool ok = Run(localsql::EngineKind::Sqlite, "SQLite");
    if (dbtest::PgConnInfo())
        ok = Run(localsql::EngineKind::Postgres, "PostgreSQL") && ok;
    else
        std::printf("PostgreSQL: CORVENDA_TEST_PG not set, skipped\n");
    return ok ? 0 : 1;
}
