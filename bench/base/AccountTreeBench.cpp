// Prints what the account picker's tree costs: rebuilding the tree of a
// chart of 3,000 accounts under its classes (the rows read through the
// finance layer, one tree item per account) against a plain query of the
// same rows through the same connection, in the same run, on SQLite and,
// when a test server is given, on PostgreSQL. The ratio is the figure.
// Never fails on time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BaseTestSupport.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "ObjectReferenceDlg.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kAccounts = 3000;
constexpr int kRounds = 10;

template <class F>
double MsPerRound(F body)
{
    body();  // warm
    const auto t0 = Clock::now();
    for (int i = 0; i < kRounds; ++i)
        body();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kRounds;
}

bool Run(localsql::EngineKind engine, const char* name)
{
    basetest::CAccountSet set;
    if (!set.Create(engine, basetest::CAccountSet::GatewayFolder()) || !set.GrowChart(kAccounts)) {
        std::printf("%s: the book could not be made\n", name);
        return false;
    }
    basetest::CLogIn how;
    how.loadCache = false;
    std::string error;
    if (!set.LogIn(how, error)) {
        std::printf("%s: %s\n", name, error.c_str());
        return false;
    }
    int items = 0, queried = 0;
    double tree = 0, plain = 0;
    CObjectReferenceDlg dlg;
    mx::ui::test::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* w) {
        auto* d = static_cast<CObjectReferenceDlg*>(w);
        tree = MsPerRound([&] {
            d->UpdateTree();
            items = static_cast<int>(d->m_tree.GetCount());
        });
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    dlg.DoModal();
    mx::ui::test::ClearDialogScripts();
    plain = MsPerRound([&] {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        g_pDB->QRYGetData("SELECT * FROM Code WHERE lId > 0 ORDER BY sCode", cells, cols, rows);
        queried = rows;
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
    });
    std::printf("%-9s tree items %d, rows %d  tree %8.2f ms  plain query %8.2f ms  ratio %.2f\n", name, items,
                queried, tree, plain, plain > 0 ? tree / plain : 0.0);
    return true;
}

}  // namespace

int main()
{
    // Settings and data of this run only, never the machine's.
    const std::string root = dbtest::TempFolder("treebench");
    setenv("CORVENDA_REGISTRY", (root + "/registry").c_str(), 0);
    setenv("CORVENDA_HOME", (root + "/home").c_str(), 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    mx::ui::InitApplication();
    std::printf("CObjectReferenceDlg::UpdateTree against SELECT of the same rows, %d rounds\n", kRounds);
    Run(localsql::EngineKind::Sqlite, "SQLite");
    if (dbtest::PgConnInfo())
        Run(localsql::EngineKind::Postgres, "Postgres");
    else
        std::printf("Postgres  skipped: CORVENDA_TEST_PG is not set\n");
    return 0;
}
