// Roll-back figures: a month of generated vouchers (about 100,000 lines by
// default) posted in one posting run, then that run undone by the roll-back
// (mode 0, the last posting run) on the same connection, in the same run.
// Both times are printed with their ratio (roll-back / posting); the target
// is at most 1.5. The books are checked to be back where they started.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "BookBuilder.h"
#include "CertificPostRun.h"
#include "DbTestSupport.h"
#include "MqCwDB.h"
#include "RollBackRun.h"
#include "SQLDB.h"

namespace {

using namespace benchbook;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

}  // namespace

int main(int argc, char** argv)
{
    basetest::UseOwnSettings("rollbackbench");  // never the machine's settings and data folder
    int lines = 100000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--lines" && i + 1 < argc) {
            lines = std::atoi(argv[++i]);
        } else {
            std::printf("usage: RollBackBench [--lines N]\n");
            return 2;
        }
    }
    if (lines < 3 || lines > 3000000) {
        std::printf("--lines takes 3 to 3000000\n");
        return 2;
    }
    // Vouchers of two to four lines: three on average.
    const std::vector<CBookLine> book = Generate(lines / 3, 1);
    dbtest::CTestRelay relay(dbtest::RelayEngine::Sqlite, "rollbackbench");
    const std::string folder = relay.DatabaseFolder();
    std::filesystem::create_directories(folder);
    basetest::CAccountSet set;
    set.WithoutOpenings();
    std::map<std::string, LONG> ids;
    CEntered entered;
    if (!set.Create(localsql::EngineKind::Sqlite, folder, book[0].y) || !MakeChart(set, book, ids) ||
        !Enter(set, book, ids, entered) || entered.byPeriod.size() != 1) {
        std::printf("the account set could not be made\n");
        return 1;
    }
    const std::vector<DWORD>& ties = entered.byPeriod.begin()->second;
    const int period = entered.byPeriod.begin()->first;
    const LONG account = static_cast<LONG>(std::atol(set.Cell("SELECT MIN(lId) FROM zAccountM").c_str()));

    // Both on a connection of their own, as a workstation runs them.
    CSQLDB conn;
    if (conn.Open(set.YearName().c_str(), "", "", set.YearOptions().c_str()) != 0) {
        std::printf("open: %s\n", conn.GetErrorInfo());
        return 1;
    }
    CMqCwDB db;
    CMqCwDB::SetOutSQLDB(&conn);
    CCertificPostRun post;
    auto t0 = Clock::now();
    const CCertificPostRun::Result posted = post.Run(&db, ties, static_cast<BYTE>(period), 1, FALSE);
    const double postMs = Ms(t0);
    if (posted != CCertificPostRun::PostDone) {
        std::printf("posting: %s\n", post.Message().GetString());
        return 1;
    }
    CRollBackRun rollBack;
    t0 = Clock::now();
    const CRollBackRun::Result undone = rollBack.Run(&db, CRollBackRun::LastRun, account);
    const double rollMs = Ms(t0);
    CMqCwDB::SetOutSQLDB(nullptr);
    conn.Close();
    if (undone != CRollBackRun::RollBackDone) {
        std::printf("roll-back: %s\n", rollBack.Message().GetString());
        return 1;
    }
    // Nothing posted is left, and no balance with a figure.
    if (set.Cell("SELECT COUNT(*) FROM RegSub WHERE bBegin <> 1") != "0" ||
        set.Cell("SELECT COUNT(*) FROM AccSum WHERE mDebet <> 0 OR mCredit <> 0 OR mBegin <> 0") != "0") {
        std::printf("roll-back: the books did not return\n");
        return 1;
    }
    std::printf("SQLite  %zu vouchers, %zu lines, %zu accounts  posting run %9.1f ms  roll-back (mode 0) %9.1f ms  "
                "ratio %.2f  (target at most 1.5)\n",
                ties.size(), entered.lines, ids.size(), postMs, rollMs, postMs > 0 ? rollMs / postMs : 0.0);
    return 0;
}
