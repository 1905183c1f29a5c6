// Fixed-asset report figures, each beside plain SQL computing the same
// figures over the same rows in the same run (the ratio is the figure): over
// 100,000 cards (one in ten with a value increase, one in ten moved to
// another department, one in fifty disposed) with their depreciation records,
// the statistics by department and type, the general ledger's balances and
// the allocation by department of June, read through the in-process gateway
// as the windows read them (grouped queries), each the best of three runs
// taking turns with its plain SQL, with the same figures computed over every
// loaded version and record beside them (one run); the results are
// compared. SQLite, and PostgreSQL when CORVENDA_TEST_PG is set.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AssetsFigures.h"
#include "BaseTestSupport.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "UiApp.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }
// Amounts as whole cents, so that sums added in a different order by SQL and by C++ compare equal:
// 17.019999 and 17.02 both become 1702.
long long C(double v) { return std::llround(v * 100); }

// The best of three runs of a figure and of its plain SQL, the two taking
// turns, so that a busy machine's pauses fall on neither alone.
template <class F, class G>
void Turns(F figure, G plain, double& ms, double& base)
{
    // Starting far above any real time lets the first turn set both figures. Both callables run
    // three times, and their captured results are those of the last turn.
    ms = base = 1e300;
    for (int i = 0; i < 3; ++i) {
        auto t0 = Clock::now();
        figure();
        ms = std::min(ms, Ms(t0));
        t0 = Clock::now();
        plain();
        base = std::min(base, Ms(t0));
    }
}

// Fill names the columns dblDepr3 to dblDeprT6 literally and writes one pair of values for each
// month from 3 to kMonth, so another month needs that column list changed as well. The changes of
// periods 5 and 6 also count only if kMonth reaches them.
constexpr int kMonth = 6;

bool Exec(basetest::CAccountSet& set, const std::string& sql) { return set.Year().ExecuteSQL(sql.c_str()) == 0; }

// With 100,000 assets this writes 122,000 card rows: one original each, 10,000 increases, 10,000
// moves and 2,000 disposals. It runs before the login, through set.Year().
bool Fill(basetest::CAccountSet& set, int n)
{
    // The set's own cards make way for the generated ones.
    bool ok = Exec(set, "DELETE FROM AS_Cards") && Exec(set, "DELETE FROM AS_DeprTransactions") &&
              Exec(set, "DELETE FROM AS_Vouchers") && Exec(set, "BEGIN");
    std::string cards, deprs, sheets;
    int pending = 0;
    // Each table is tested on its own, since a short last batch may hold cards but no vouchers.
    // After a failure nothing more is sent, yet the strings are emptied all the same.
    const auto flush = [&] {
        if (!cards.empty())
            ok = ok && Exec(set, "INSERT INTO AS_Cards (sCardNum, sAssetNum, sAssetName, iOptType, sDeptNum, sTypeNum, "
                                 "sDeprSubjectNum, lLife, iInputPeriod, iTransPeriod, dblValue, dblBV, dblBVRate, "
                                 "sVoucherNum, dblTransInDeprTCard, dblDecDeprT) VALUES " +
                                     cards);
        if (!deprs.empty())
            ok = ok && Exec(set, "INSERT INTO AS_DeprTransactions (sCardNum, sDeprAssetNum, dblInputDeprTotal, dblDeprT0, "
                                 "dblDepr3, dblDeprT3, dblDepr4, dblDeprT4, dblDepr5, dblDeprT5, dblDepr6, dblDeprT6) "
                                 "VALUES " +
                                     deprs);
        if (!sheets.empty())
            ok = ok && Exec(set, "INSERT INTO AS_Vouchers (sNum, sCardNum, sBeforeVoucher, sAfterVoucher) VALUES " + sheets);
        cards.clear(), deprs.clear(), sheets.clear();
        pending = 0;
    };
    char buf[640];
    for (int i = 1; i <= n; ++i) {
        // The moduli 5 and 7 share no factor, so departments and types meet in all 35
        // combinations. Input periods are 1 to 4, so every asset is already depreciating in June.
        const int input = 1 + i % 4, dept = 1 + i % 5, type = 1 + i % 7;
        // 0.01583 is (1 - 0.05) / 60 to five places, from the salvage rate and life that each card
        // gets below. Asset 10 is worth 2000 and books 31.66 a month.
        const double value = 1000 + (i % 97) * 100, depr = std::round(value * 0.01583 * 100) / 100;
        // Writes one version of asset i. All its versions share the card and asset numbers, so
        // they join to the same depreciation record; only kind, period, department, value and
        // voucher differ.
        const auto card = [&](int kind, int trans, int deptNo, double v, const char* sheet) {
            std::snprintf(buf, sizeof buf,
                          "%s('%06d', 'A%06d', '资产', %d, '%02d', '%02d', '5101', 60, %d, %d, %.2f, %.2f, 0.05, '%s', "
                          "%.2f, %.2f)",
                          cards.empty() ? "" : ", ", i, i, kind, deptNo, type, input, trans, v, v * 0.05, sheet,
                          100.0, 0.0);
            cards += buf;
        };
        // The original must come before any change, because AtMonth takes the highest sCardID of
        // an asset as its current version.
        card(9, 0, dept, value, "");
        // Starts at the same 100 that the record stores as its input total and as dblDeprT0.
        double total = 100;
        std::string slots;
        // Months before the input period book 0 but still carry the total. Asset 3, value 1300 and
        // input period 4, gets 0.00 / 100.00 for March, then 20.58 / 120.58, 20.58 / 141.16 and
        // 20.58 / 161.74.
        for (int m = 3; m <= kMonth; ++m) {
            total += m >= input ? depr : 0;
            std::snprintf(buf, sizeof buf, ", %.2f, %.2f", m >= input ? depr : 0.0, total);
            slots += buf;
        }
        std::snprintf(buf, sizeof buf, "%s('%06d', 'A%06d', 100, 100%s)", deprs.empty() ? "" : ", ", i, i,
                      slots.c_str());
        deprs += buf;
        // Asset 10 gets voucher S000010 from 2000.00 to 2500.00 and a second version worth 2500
        // from period 5. The three kinds of change use different last digits (0, 3 and 7), so an
        // asset has at most two versions.
        if (i % 10 == 0) {
            std::snprintf(buf, sizeof buf, "%s('S%06d', '%06d', '%.2f', '%.2f')", sheets.empty() ? "" : ", ", i, i,
                          value, value + 500);
            sheets += buf;
            char sheet[16];
            std::snprintf(sheet, sizeof sheet, "S%06d", i % 1000000);
            card(0, 5, dept, value + 500, sheet);
        }
        // The modulo would wrap department 5 to 1; the assets chosen here all sit in department 04
        // and move to 05.
        if (i % 10 == 3)
            card(2, 6, 1 + (dept % 5), value, "");
        // Kind 11 becomes the asset's latest version, and the plain SQL of the statistics and the
        // balances leaves it out with iOptType <> 11.
        if (i % 50 == 7)
            card(11, 6, dept, value, "");
        // Counts assets, not rows: a full batch of 500 holds 610 card rows.
        if (++pending == 500)
            flush();
    }
    flush();
    return ok && Exec(set, "COMMIT");
}

using Rows = std::vector<std::vector<std::string>>;
// Reads through g_pDB, so it needs the login. A failed query gives no rows, which the callers
// notice as a difference in size; a NULL cell becomes an empty string, which atof reads as 0.
Rows Query(const std::string& sql)
{
    Rows out;
    char** buf = nullptr;
    int cols = 0, rows = 0;
    if (g_pDB->QRYGetData(sql.c_str(), buf, cols, rows) != 0)
        return out;
    // The buffer is one flat array in row order, so cell (r, c) is at r * cols + c. The texts are
    // copied before the buffer is released.
    for (int r = 0; buf && r < rows; ++r) {
        out.emplace_back();
        for (int c = 0; c < cols; ++c)
            out.back().push_back(buf[r * cols + c] ? buf[r * cols + c] : "");
    }
    g_pDB->QRYReleaseBuffer(buf, cols, rows);
    return out;
}

// The plain SQL of the version valid at the month and of the accumulated
// depreciation at its end.
std::string AtMonth()
{
    const std::string P = std::to_string(kMonth);
    std::string acc = "CASE";
    // Looks backwards from the month for the newest total that is not zero, then falls back to
    // months 1 and 0 and at last to the input total. The generated records always hold at least
    // 100 in dblDeprT6, so they stop at the first branch.
    for (int s = kMonth; s >= 2; --s)
        acc += " WHEN d.dblDeprT" + std::to_string(s) + " <> 0 THEN d.dblDeprT" + std::to_string(s);
    acc += " WHEN ABS(d.dblDeprT1) >= 0.00001 THEN d.dblDeprT1 WHEN d.dblDeprT0 + d.dblDeprT1 <> 0 THEN d.dblDeprT0 + "
           "d.dblDeprT1 WHEN d.dblDeprT0 <> 0 THEN d.dblDeprT0 ELSE d.dblInputDeprTotal END";
    // A changed version counts from its iTransPeriod, an original from its iInputPeriod, and the
    // highest sCardID among them wins. WHERE 1 = 1 lets callers append their own AND conditions.
    // The bar separates the FROM part from the CASE expression, so neither may contain one.
    return "FROM (SELECT sAssetNum AS a, MAX(sCardID) AS id FROM AS_Cards WHERE (iTransPeriod <> 0 AND iTransPeriod <= " +
           P + ") OR (iTransPeriod = 0 AND iInputPeriod <= " + P +
           ") GROUP BY sAssetNum) v JOIN AS_Cards c ON c.sCardID = v.id LEFT JOIN AS_DeprTransactions d ON d.sCardNum = "
           "c.sCardNum WHERE 1 = 1|" +
           acc;
}

// Returns 0 when all three reports agree with their plain SQL, and 1 when one differs or the set
// or login fails.
int Run(localsql::EngineKind engine, int n, const char* name)
{
    basetest::CAccountSet set;
    const std::string folder = engine == localsql::EngineKind::Sqlite ? basetest::CAccountSet::GatewayFolder() : "";
    if (!set.Create(engine, folder, 2003, 1) || !Fill(set, n)) {
        std::printf("%s: the account set could not be made\n", name);
        return 1;
    }
    basetest::CLogIn how;
    how.month = kMonth;
    std::string why;
    if (!set.LogIn(how, why)) {
        std::printf("%s: login: %s\n", name, why.c_str());
        return 1;
    }
    const std::string at = AtMonth();
    const std::string from = at.substr(0, at.find('|')), acc = at.substr(at.find('|') + 1);
    const std::string P = std::to_string(kMonth);
    int rc = 0;
    // The windows' grouped queries, and beside them the figures computed
    // over every loaded version and record (the road they replaced).
    const auto report = [&](const char* what, double ms, double loaded, double base, bool same) {
        std::printf("%s %-28s figures %9.1f ms  plain SQL %9.1f ms  ratio %5.2f  %s  (over the loaded rows %9.1f ms, "
                    "ratio %5.2f)\n",
                    name, what, ms, base, base > 0 ? ms / base : 0.0, same ? "same" : "DIFFERENT", loaded,
                    base > 0 ? loaded / base : 0.0);
        // One differing report is enough to make the result 1, but the remaining reports still
        // run.
        rc |= same ? 0 : 1;
    };
    // Statistics by department and type.
    auto t0 = Clock::now();
    assets::CAssetsFigures f;
    bool loaded = f.Load();
    const auto groupsLoaded = assets::StatisticsGroups(f, kMonth, assets::kStatDeptType, 2);
    const double msLoaded = Ms(t0);
    std::vector<assets::CStatGroup> groups;
    Rows stat;
    bool read = true;
    double ms = 0, base = 0;
    // The && read keeps a failure from any of the three turns, which a later success would
    // otherwise hide.
    Turns([&] { read = assets::StatisticsGroups(kMonth, assets::kStatDeptType, 2, groups) && read; },
          [&] {
              // Rows are compared by position, so the ORDER BY has to match the order of the
              // groups: department, then type.
              stat = Query("SELECT c.sDeptNum, c.sTypeNum, COUNT(*), SUM(c.dblValue), SUM(" + acc + "), SUM(d.dblDepr" +
                           P + ") " + from + " AND c.iOptType <> 11 GROUP BY c.sDeptNum, c.sTypeNum ORDER BY 1, 2");
          },
          ms, base);
    loaded = loaded && read;
    // The sizes are compared first, so the loop can index both lists with the same i.
    bool same = loaded && stat.size() == groups.size();
    for (size_t i = 0; same && i < stat.size(); ++i)
        same = stat[i][0] == groups[i].dept && stat[i][1] == groups[i].type &&
               std::atoi(stat[i][2].c_str()) == groups[i].count &&
               C(std::atof(stat[i][3].c_str())) == C(groups[i].value) &&
               C(std::atof(stat[i][4].c_str())) == C(groups[i].accumulated) &&
               C(std::atof(stat[i][5].c_str())) == C(groups[i].monthDepr);
    // Looks only at keys and counts; when just an amount differs, no line is printed here and the
    // report says DIFFERENT.
    if (!same && loaded)
        for (size_t i = 0; i < stat.size() && i < groups.size(); ++i)
            if (stat[i][0] != groups[i].dept || stat[i][1] != groups[i].type ||
                std::atoi(stat[i][2].c_str()) != groups[i].count) {
                std::printf("first difference at group %zu: %s/%s %s against %s/%s %d\n", i, stat[i][0].c_str(),
                            stat[i][1].c_str(), stat[i][2].c_str(), groups[i].dept.c_str(), groups[i].type.c_str(),
                            groups[i].count);
                break;
            }
    // Life and salvage are not in the plain SQL, so they are checked against the figures from the
    // loaded rows.
    for (size_t i = 0; same && i < groups.size(); ++i)
        same = i < groupsLoaded.size() && groups[i].life == groupsLoaded[i].life &&
               C(groups[i].salvage) == C(groupsLoaded[i].salvage);
    report("statistics (dept, type)", ms, msLoaded, base, same);
    // The general ledger's balances of the month.
    t0 = Clock::now();
    assets::CAssetsFigures g;
    g.Load();
    const auto monthsLoaded = assets::LedgerMonths(g, kMonth);
    const double ms2Loaded = Ms(t0);
    std::vector<assets::CLedgerMonth> months;
    Rows bal;
    double ms2 = 0, base2 = 0;
    Turns([&] { assets::LedgerMonths(kMonth, months); },
          [&] { bal = Query("SELECT SUM(c.dblValue), SUM(" + acc + ") " + from + " AND c.iOptType <> 11"); }, ms2, base2);
    // Every month is compared between the grouped queries and the loaded rows, while the plain SQL
    // gives only the closing balances, checked below against the last month.
    bool same2 = months.size() == monthsLoaded.size();
    for (size_t i = 0; same2 && i < months.size(); ++i)
        same2 = C(months[i].valueIn) == C(monthsLoaded[i].valueIn) &&
                C(months[i].valueOut) == C(monthsLoaded[i].valueOut) &&
                C(months[i].deprIn) == C(monthsLoaded[i].deprIn) && C(months[i].deprOut) == C(monthsLoaded[i].deprOut) &&
                C(months[i].valueBalance) == C(monthsLoaded[i].valueBalance) &&
                C(months[i].deprBalance) == C(monthsLoaded[i].deprBalance);
    // The test for an empty list comes before months.back(), which must not be called on one.
    report("general ledger balances", ms2, ms2Loaded, base2,
           same2 && !months.empty() && bal.size() == 1 && C(std::atof(bal[0][0].c_str())) == C(months.back().valueBalance) &&
               C(std::atof(bal[0][1].c_str())) == C(months.back().deprBalance));
    // The allocation by department.
    t0 = Clock::now();
    assets::CAssetsFigures h;
    h.Load();
    const auto rowsLoaded = assets::AllocationRows(h, kMonth, true);
    const double ms3Loaded = Ms(t0);
    std::vector<assets::CAllocRow> rows;
    Rows alloc;
    double ms3 = 0, base3 = 0;
    Turns([&] { assets::AllocationRows(kMonth, true, rows); },
          [&] {
              // Unlike the other two queries this one keeps kind 11, so an asset disposed of in
              // June still has its June depreciation allocated. Cards that booked nothing in the
              // month are dropped.
              alloc = Query("SELECT c.sDeptNum, c.sDeprSubjectNum, SUM(d.dblDepr" + P + ") " + from +
                            " AND d.dblDepr" + P + " <> 0 GROUP BY c.sDeptNum, c.sDeprSubjectNum ORDER BY 1, 2");
          },
          ms3, base3);
    // All three lists must have the same length before the loop indexes them together.
    bool same3 = alloc.size() == rows.size() && rowsLoaded.size() == rows.size();
    for (size_t i = 0; same3 && i < alloc.size(); ++i)
        same3 = alloc[i][0] == rows[i].key && alloc[i][1] == rows[i].account &&
                C(std::atof(alloc[i][2].c_str())) == C(rows[i].depr) && rowsLoaded[i].key == rows[i].key &&
                C(rowsLoaded[i].depr) == C(rows[i].depr);
    report("allocation by department", ms3, ms3Loaded, base3, same3);
    set.LogOut();
    return rc;
}

}  // namespace

int main(int argc, char** argv)
{
    basetest::UseOwnSettings("assetsreportbench");  // never the machine's settings and data folder
    int cards = 100000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cards" && i + 1 < argc)
            cards = std::atoi(argv[++i]);
        else {
            std::printf("usage: AssetsReportBench [--cards N]\n");
            return 2;
        }
    }
    mx::ui::InitApplication();
    int rc = Run(localsql::EngineKind::Sqlite, cards, "SQLite    ");
    // An empty variable counts as not set. The |= keeps a failure from SQLite in the exit code
    // even if PostgreSQL agrees.
    if (std::getenv("CORVENDA_TEST_PG") && *std::getenv("CORVENDA_TEST_PG"))
        rc |= Run(localsql::EngineKind::Postgres, cards, "PostgreSQL");
    return rc;
}
