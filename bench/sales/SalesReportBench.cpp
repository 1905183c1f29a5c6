// Prints what the house-sales reports cost: the collections summary's
// per-house aggregation and the project detail's line reader over 100,000
// sales-linked posted lines on 10,000 houses, each beside a plain GROUP BY
// of the same sums over the same rows through the same connection in the
// same run, with the results compared and the ratio printed (the target is
// at most 5); and the project detail beside the plain query of the rows it
// shows (the same lines, columns and order; the target is at most 3).
// SQLite always, PostgreSQL when a test server is given. Never fails on
// time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "BaseTestSupport.h"
#include "MqCwDB.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "OleCurrency.h"
#include "SellLedger.h"
#include "SqlTestSupport.h"
#include "UiApp.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kHouses = 10000, kLines = 100000, kRounds = 3, kPairedRounds = 5;

template <class F>
double MsPerRound(F body)
{
    body();  // warm
    const auto t0 = Clock::now();
    for (int i = 0; i < kRounds; ++i)
        body();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kRounds;
}

// Two bodies timed in alternate rounds, so that a change of the machine's
// load falls on both alike: the mean ms of each.
template <class A, class B>
std::pair<double, double> MsPerRoundPaired(A a, B b, int rounds)
{
    a();  // warm
    b();
    double ta = 0, tb = 0;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = Clock::now();
        a();
        auto t1 = Clock::now();
        b();
        auto t2 = Clock::now();
        ta += std::chrono::duration<double, std::milli>(t1 - t0).count();
        tb += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    return {ta / rounds, tb / rounds};
}

// The book: one project, a client and a house per house, the house-price
// role on 2203, kLines two-line posted vouchers of which the 2203 line is
// tied to house i mod kHouses.
bool Fill(basetest::CAccountSet& set)
{
    localsql::CSQLDB& y = set.Year();
    if (!set.AddAccount("2203", "预收房款", "负债", false))
        return false;
    const std::string code = set.Cell("SELECT lId FROM Code WHERE sCode = '2203'");
    const std::string bank = set.Cell("SELECT lId FROM Code WHERE sCode = '100201'");
    y.ExecuteSQL("BEGIN");
    bool ok = y.ExecuteSQL(("INSERT INTO SellMCode (lId, bS1, bS2, bS3) VALUES (" + code + ", 1, 0, 0)").c_str()) == 0 &&
              y.ExecuteSQL("INSERT INTO SellMProj (lId, sProjId, sProjName) VALUES (1, '001', '一期')") == 0;
    std::vector<std::string> clients, houses, heads, lines, links;
    for (int h = 1; h <= kHouses; ++h) {
        char c[128], f[192];
        std::snprintf(c, sizeof c, "(%d, '001', 'C%05d', '客户%d')", h, h, h);
        std::snprintf(f, sizeof f, "(%d, '001', 'H%05d', 'C%05d', 5000, %d.5, 0.25, 1, 0, %d)", h, h, h, 50 + h % 90,
                      h % 7 == 0 ? 1 : 0);
        clients.emplace_back(c);
        houses.emplace_back(f);
    }
    for (int i = 1; i <= kLines; ++i) {
        const int tie = 100000 + i, month = 1 + i % 12, day = 1 + i % 27, money = 100 + i % 977;
        const bool credit = i % 13 != 0;  // a few refunds on the account's other side
        char h[192], a[256], b[256], l[192];
        std::snprintf(h, sizeof h, "(%d, %d, %d, %d, '2003-%02d-%02d 00:00:00', 0, '收', 1, 1, 1, 0, '')", tie, tie,
                      i, month, month, day);
        std::snprintf(a, sizeof a, "(%d, %d, 1, %s, %d, %d, '房款', '', '', 0, 0, 0, 0, 0)", 200000 + 2 * i, tie, bank.c_str(),
                      credit ? 1 : 0, money);
        std::snprintf(b, sizeof b, "(%d, %d, 2, %s, %d, %d, '房款', '', '', 0, 0, 0, 0, 0)", 200001 + 2 * i, tie,
                      code.c_str(), credit ? 0 : 1, money);
        std::snprintf(l, sizeof l, "(%d, %d, %d, '收', %d, 2, '01', 'H%05d', 'C%05d', '001', %d)", i, tie, month, i,
                      1 + i % kHouses, 1 + i % kHouses, 1 + i % kHouses);
        heads.emplace_back(h);
        lines.emplace_back(a);
        lines.emplace_back(b);
        links.emplace_back(l);
    }
    ok = ok && dbtest::InsertInBatches(y, "INSERT INTO SellMClient (lId, sProjId, sClientId, sClientName) VALUES", clients) &&
         dbtest::InsertInBatches(y,
                                 "INSERT INTO SellMFound (lId, sProjId, sFoundId, sClientId, mPrice, dArea, dDiff, lStatus, lLink, "
                                 "lMode) VALUES",
                                 houses) &&
         dbtest::InsertInBatches(y,
                                 "INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, lUBook, "
                                 "byFlag, sFlag) VALUES",
                                 heads) &&
         dbtest::InsertInBatches(y,
                                 "INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, bDirect, mMoney, sDigest, sStlId, sStlNum, dAmount, "
                                 "mForeign, dFrat, byFlag, bBegin) VALUES",
                                 lines) &&
         dbtest::InsertInBatches(y,
                                 "INSERT INTO SellMTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sPayId, sFoundId, sClientId, "
                                 "sProjId, lLink) VALUES",
                                 links);
    y.ExecuteSQL(ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

// The plain GROUP BY of the received sums per house and their total.
constexpr const char* kPlain =
    "SELECT t.lLink, SUM(CASE WHEN s.bDirect = c.bDirect THEN s.mMoney ELSE -s.mMoney END) FROM SellMTable t "
    "JOIN RegMain m ON m.lTieId = t.lTieId AND m.byPeroid = t.lPeroid AND m.sSign = t.sSign AND m.lRegId = t.lRegId "
    "JOIN RegSub s ON s.lTieId = m.lTieId AND s.nRow = t.nRow JOIN Code c ON c.lId = s.lCodeId "
    "JOIN SellMCode k ON k.lId = c.lId WHERE k.bS1 <> 0 AND m.byFlag = 0 GROUP BY t.lLink";

// The plain query of the rows the project detail shows: every sales-linked
// posted line of a current house, the same 8 columns (date, category,
// number, digest, account, side, money, house), the same order (project
// name, date, house number, category, number, row, link).
constexpr const char* kPlainRows =
    "SELECT m.dtBill, m.sSign, m.lRegId, s.sDigest, s.lCodeId, s.bDirect, s.mMoney, t.lLink FROM SellMTable t "
    "JOIN RegMain m ON m.lTieId = t.lTieId AND m.byPeroid = t.lPeroid AND m.sSign = t.sSign AND m.lRegId = t.lRegId "
    "JOIN RegSub s ON s.lTieId = m.lTieId AND s.nRow = t.nRow JOIN Code c ON c.lId = s.lCodeId "
    "JOIN SellMCode k ON k.lId = c.lId JOIN SellMFound f ON f.lId = t.lLink JOIN SellMProj p ON p.sProjId = f.sProjId "
    "JOIN SellMClient cl ON cl.sClientId = f.sClientId AND cl.sProjId = f.sProjId "
    "WHERE m.byFlag = 0 AND f.lStatus = 1 ORDER BY p.sProjName, m.dtBill, f.sFoundId, m.sSign, m.lRegId, s.nRow, t.lId";

bool Run(localsql::EngineKind engine, const char* name)
{
    basetest::CAccountSet set;
    if (!set.Create(engine, basetest::CAccountSet::GatewayFolder()) || !Fill(set)) {
        std::printf("%s: the book could not be made\n", name);
        return false;
    }
    // The house-price account and its balance side, for the plain rows' sum.
    const int houseCode = std::atoi(set.Cell("SELECT lId FROM Code WHERE sCode = '2203'").c_str());
    const bool houseSide = std::atoi(set.Cell("SELECT bDirect FROM Code WHERE sCode = '2203'").c_str()) != 0;
    basetest::CLogIn how;
    how.loadCache = false;
    std::string error;
    if (!set.LogIn(how, error)) {
        std::printf("%s: %s\n", name, error.c_str());
        return false;
    }
    sellm::CSellLedger ledger(g_pDB);
    std::vector<sellm::CSellHouse> houses;
    std::vector<sellm::CSellLine> lines;
    mx::CMoney summary, detail, plainTotal;
    int plainRows = 0;
    const double plain = MsPerRound([&] {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        g_pDB->QRYGetData(kPlain, cells, cols, rows);
        plainRows = rows;
        plainTotal = mx::CMoney();
        for (int r = 0; r < rows; ++r) {
            plainTotal += mx::CMoney::Of(cells[r * cols + 1]);
        }
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
    });
    sellm::CSellWhere current;
    current.Number("f.lStatus", 1);
    const double gather = MsPerRound([&] {
        ledger.Houses(current, false, houses);
        summary = mx::CMoney();
        for (const auto& h : houses)
            summary += h.mReceived;
    });
    const auto readDetail = [&] {
        ledger.Lines(current, false, sellm::ESellLineOrder::ByProject, lines, sellm::ESellLineColumns::Shown);
        detail = mx::CMoney();
        for (const auto& l : lines)
            if (l.Role() == 1)
                detail += l.Signed();
    };
    const double proj = MsPerRound(readDetail);
    int raw = 0;
    const double linesSql = MsPerRound([&] {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        g_pDB->QRYGetData(sellm::CSellLedger::LinesSql(sellm::kPostedBook, current, sellm::ESellLineOrder::ByProject,
                                                       sellm::ESellLineColumns::Shown),
                          cells, cols, rows);
        raw = rows;
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
    });
    // The plain rows, their received money summed from the cells as the
    // detail sums its lines.
    int plainLines = 0;
    mx::CMoney plainLinesTotal;
    const auto readPlainRows = [&] {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        g_pDB->QRYGetData(kPlainRows, cells, cols, rows);
        plainLines = rows;
        plainLinesTotal = mx::CMoney();
        for (int r = 0; r < rows; ++r) {
            char** row = cells + static_cast<std::ptrdiff_t>(r) * cols;
            if (std::atoi(row[4]) != houseCode)
                continue;
            const mx::CMoney m = mx::CMoney::Of(row[6]);
            plainLinesTotal += (std::atoi(row[5]) != 0) == houseSide ? m : -m;
        }
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
    };
    const auto [rowsSql, projPaired] = MsPerRoundPaired(readPlainRows, readDetail, kPairedRounds);
    std::printf("%-9s the detail's query alone %8.1f ms (%d rows)\n", name, linesSql, raw);
    std::printf("%-9s plain GROUP BY %8.1f ms (%d houses, total %s)\n", name, plain, plainRows,
                sellm::MoneyText(plainTotal).GetString());
    std::printf("%-9s summary        %8.1f ms (%zu houses, total %s) ratio %.2f%s\n", name, gather, houses.size(),
                sellm::MoneyText(summary).GetString(), plain > 0 ? gather / plain : 0.0,
                summary == plainTotal && static_cast<int>(houses.size()) == plainRows ? "" : "  RESULTS DIFFER");
    std::printf("%-9s project detail %8.1f ms (%zu lines, total %s) ratio %.2f%s\n", name, proj, lines.size(),
                sellm::MoneyText(detail).GetString(), plain > 0 ? proj / plain : 0.0,
                detail == plainTotal ? "" : "  RESULTS DIFFER");
    std::printf("%-9s plain rows     %8.1f ms (%d lines, total %s), %d rounds alternating with the detail\n", name,
                rowsSql, plainLines,
                sellm::MoneyText(plainLinesTotal).GetString(), kPairedRounds);
    std::printf("%-9s project detail %8.1f ms beside the plain rows: ratio %.2f (target 3)%s\n", name, projPaired,
                rowsSql > 0 ? projPaired / rowsSql : 0.0,
                detail == plainLinesTotal && static_cast<int>(lines.size()) == plainLines ? "" : "  RESULTS DIFFER");
    return true;
}

}  // namespace

int main()
{
    // Settings and data of this run only, never the machine's.
    const std::string root = dbtest::TempFolder("salesbench");
    setenv("CORVENDA_REGISTRY", (root + "/registry").c_str(), 0);
    setenv("CORVENDA_HOME", (root + "/home").c_str(), 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    mx::ui::InitApplication();
    std::printf("house-sales reports over %d lines on %d houses against a plain GROUP BY, %d rounds\n", kLines,
                kHouses, kRounds);
    Run(localsql::EngineKind::Sqlite, "SQLite");
    if (dbtest::PgConnInfo())
        Run(localsql::EngineKind::Postgres, "Postgres");
    else
        std::printf("Postgres  skipped: CORVENDA_TEST_PG is not set\n");
    return 0;
}
