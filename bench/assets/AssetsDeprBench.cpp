// One month's depreciation run over generated cards (mixed lives, salvage
// rates, starts, an exempt method on every tenth card, a value increase of
// the month on every twentieth) beside the same straight-line arithmetic
// as plain SQL over the same rows in the same run: an UPDATE of a spare
// slot and an INSERT ... SELECT of the vouchers' amounts; the results are
// compared and the ratio printed. SQLite through the in-process gateway,
// and PostgreSQL when a test server is set (CORVENDA_TEST_PG).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AssetsDeprRun.h"
#include "BaseTestSupport.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SQLDB.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Runs on the global connection g_pDB, so it is called only after LogIn has succeeded; Fill runs
// before the login and writes through set.Year() instead.
bool Exec(const std::string& sql) { return g_pDB->QRYExecuteSQL(sql.c_str()) == 0; }

// n cards with their records, in batches.
bool Fill(basetest::CAccountSet& set, int n)
{
    auto& y = set.Year();
    // Months 1 to 4 are marked in AS_Conclude because the run measured is that of period 5. The
    // single voucher B0001, 10000.00 to 11000.00, serves every increased card, so each of them
    // gains the same 1000; the plain SQL has that 1000 written in as inc, and the two must change
    // together.
    bool ok = y.ExecuteSQL("DELETE FROM AS_Cards") == 0 && y.ExecuteSQL("DELETE FROM AS_DeprTransactions") == 0 &&
              y.ExecuteSQL("INSERT INTO AS_AccInfo (sDeprMethodNum, dStartDate, sTypeNumType, iDeprSendPeriod, "
                           "bCalcDepr, iCardSequenceNumLength) VALUES ('2', '2003-01-01', '2112', 1, 1, 6)") == 0 &&
              y.ExecuteSQL("INSERT INTO AS_Conclude (lID, bMonth1, bMonth2, bMonth3, bMonth4) VALUES (1, 1, 1, 1, 1)") == 0 &&
              y.ExecuteSQL("INSERT INTO AS_Vouchers (sNum, sCardNum, iVoucherType, sBeforeVoucher, sAfterVoucher, "
                           "iTransPeriod) VALUES ('B0001', '', 0, '10000.00', '11000.00', 5)") == 0;
    // One transaction spans all the batches, so the engine does not commit after each INSERT.
    y.ExecuteSQL("BEGIN");
    std::string cards, recs;
    const auto flush = [&] {
        // When n is a multiple of 500 the last call finds nothing left, and an INSERT with an
        // empty VALUES list would be a syntax error.
        if (cards.empty())
            return;
        // Once a statement has failed, ok stays false and later batches are dropped unsent, while
        // the strings are still cleared.
        ok = ok &&
             y.ExecuteSQL(("INSERT INTO AS_Cards (sCardNum, sAssetNum, iOptType, sDeptNum, sStatusID, sDeprMethodID, "
                           "lLife, dStartdate, dInputDate, dblValue, dblBV, dblBVRate, iInputPeriod, iTransPeriod, "
                           "sVoucherNum) VALUES " +
                           cards)
                              .c_str()) == 0 &&
             y.ExecuteSQL(("INSERT INTO AS_DeprTransactions (sCardNum, sDeprAssetNum, dblInputDeprTotal, "
                           "lInputDeprMonths) VALUES " +
                           recs)
                              .c_str()) == 0;
        cards.clear();
        recs.clear();
    };
    for (int i = 0; i < n; ++i) {
        // Lives run from 36 to 120 months in steps of 12, and salvage rates are 0, 0.025 or 0.05.
        const int life = 36 + (i % 8) * 12;
        const double rate = (i % 3) * 0.025;
        const int sy = 1998 + i % 5, sm = 1 + i % 12;
        // Whole months booked before May 2003, counting from the month after the start: January
        // 1998 gives 5 * 12 + 5 - 1 - 1 = 63. The latest start, December 2002, still gives 4, so
        // the count is never negative.
        const int months = (2003 - sy) * 12 + 5 - sm - 1;
        const double value = 1000 + (i % 997) * 37.5;
        // Remainder 7 never meets the exempt cards, which have i % 10 == 3, so no card is both
        // exempt and increased.
        const bool increased = i % 20 == 7;
        // A card past its life records only its life: card 0 has 63 months behind it but a life of
        // 36, so 36 are stored and nothing is left to depreciate in May.
        const int used = months < life ? months : life;
        double acc = value * (1 - rate) / life * used;
        // Cut to whole cents, not rounded: card 2 gives 1075 * 0.95 / 60 * 37 = 629.7708, stored
        // as 629.77.
        acc = static_cast<long long>(acc * 100) / 100.0;
        char c[512], r[256];
        // The start date keeps a four-digit year and a two-digit month because the plain SQL cuts
        // them out by position (characters 1-4 and 6-7). An increased card stores the value after
        // the increase, but its salvage and accumulated depreciation come from the value before
        // it.
        std::snprintf(c, sizeof c,
                      "%s('%06d', 'A%06d', %d, '01', '1', '%s', %d, '%04d/%02d/15 00:00:00', '2003/05/01 00:00:00', "
                      "%.2f, %.2f, %.3f, 1, %d, '%s')",
                      cards.empty() ? "" : ", ", i, i, increased ? 0 : 9, i % 10 == 3 ? "1" : "2", life, sy, sm,
                      value + (increased ? 1000 : 0), value * rate, rate, increased ? 5 : 0,
                      increased ? "B0001" : "");
        std::snprintf(r, sizeof r, "%s('%06d', 'A%06d', %.2f, %d)", recs.empty() ? "" : ", ", i, i, acc, used);
        cards += c;
        recs += r;
        if (i % 500 == 499)
            flush();
    }
    flush();
    y.ExecuteSQL("COMMIT");
    return ok;
}

// The month's amounts in plain SQL into slot 6 (unused by May's run) and
// the vouchers' amounts into a table of their own.
// The slots computed into a table of their own, then written into the
// spare slot, and the vouchers' amounts.
const char* const kPlainSlots =
    "INSERT INTO BenchSlots (sCardNum, mMoney) SELECT q.sCardNum, ROUND(CAST(CASE WHEN q.skip = 1 THEN 0 "
    "WHEN q.v - (q.a + q.e) < q.bv - 0.005 OR q.n >= q.life THEN "
    "CASE WHEN q.v - q.e - q.bv < 0 THEN 0 ELSE q.v - q.e - q.bv END ELSE q.a END AS NUMERIC), 2) FROM ("
    "SELECT p.*, ROUND(CAST((p.v - p.inc) * (CASE WHEN p.n - p.pm > 0 THEN p.n - p.pm ELSE 0 END) * p.r AS NUMERIC), "
    "2) AS a FROM (SELECT d.sCardNum, c.dblValue AS v, c.dblBV AS bv, c.lLife AS life, d.dblInputDeprTotal AS e, "
    "d.lInputDeprMonths AS pm, ROUND(CAST((1 - c.dblBVRate) / c.lLife AS NUMERIC), 5) AS r, "
    "12 * (2003 - CAST(substr(c.dStartdate, 1, 4) AS INTEGER)) + (5 - CAST(substr(c.dStartdate, 6, 2) AS INTEGER)) AS n, "
    "CASE WHEN c.iOptType = 0 AND c.iTransPeriod = 5 THEN 1000 ELSE 0 END AS inc, "
    "CASE WHEN c.sDeprMethodID = '1' THEN 1 ELSE 0 END AS skip FROM AS_Cards c, AS_DeprTransactions d WHERE "
    "c.sCardNum = d.sCardNum) p) q";
// Needs BenchSlots filled first. The primary key on sCardNum lets the subquery find at most one
// row per card, and by index instead of a scan.
const char* const kPlainUpdate = "UPDATE AS_DeprTransactions SET dblDepr6 = (SELECT b.mMoney FROM BenchSlots b WHERE "
                                 "b.sCardNum = AS_DeprTransactions.sCardNum)";
// Zero amounts are left out, which drops the exempt cards and those with nothing left to
// depreciate.
const char* const kPlainVouchers = "INSERT INTO BenchVouchers (sCardNum, mMoney) SELECT sCardNum, mMoney FROM "
                                   "BenchSlots WHERE mMoney <> 0";

// Returns false when the set, the cards, the login or the run fails. Differing cards and a failed
// plain SQL are shown in the printed line and do not change the result.
bool Measure(const char* engine, localsql::EngineKind kind, const std::string& folder, int n)
{
    basetest::CAccountSet set;
    if (!set.Create(kind, folder, 2003, 1) || !set.AddAccount("1601", "固定资产", "资产", true) ||
        !set.AddAccount("1602", "累计折旧", "资产", false)) {
        std::printf("%s: the account set could not be made\n", engine);
        return false;
    }
    if (!Fill(set, n)) {
        std::printf("%s: the cards could not be made\n", engine);
        return false;
    }
    basetest::CLogIn how;
    // The login month has to agree with the period 5 given to RunDepreciation and with the months
    // marked in Fill.
    how.month = 5;
    std::string why;
    if (!set.LogIn(how, why)) {
        std::printf("%s: login: %s\n", engine, why.c_str());
        return false;
    }
    assets::CDeprRunResult result;
    CString error;
    auto t0 = Clock::now();
    const bool ran = assets::RunDepreciation({2003, 5, 28, 1}, result, error);
    const double run = Ms(t0);
    if (!ran) {
        std::printf("%s: the run failed: %s\n", engine, error.GetString());
        return false;
    }
    // The tables are made before the clock restarts, so the plain SQL's time holds only the three
    // statements that compute and write.
    const bool made = Exec("CREATE TABLE BenchSlots (sCardNum VARCHAR(20) PRIMARY KEY, mMoney DOUBLE PRECISION)") &&
                      Exec("CREATE TABLE BenchVouchers (sCardNum VARCHAR(20), mMoney DOUBLE PRECISION)");
    t0 = Clock::now();
    // The first statement fills BenchSlots, which the other two read, so the order is fixed. Card
    // 2, for example: value 1075, salvage 53.75, 37 of 60 months and 629.77 booked, rate 0.95 / 60
    // rounded to 0.01583. One month is due, 1075 * 0.01583 = 17.02, and 1075 - 646.79 is still
    // above the salvage.
    const bool plain = made && Exec(kPlainSlots) && Exec(kPlainUpdate) && Exec(kPlainVouchers);
    const double sql = Ms(t0);
    // Slot 5 was written by the run, slot 6 by the plain SQL. The tolerance of 0.001 ignores
    // floating-point noise but still counts a difference of one cent.
    const std::string differ = set.Cell("SELECT COUNT(*) FROM AS_DeprTransactions WHERE ABS(dblDepr5 - dblDepr6) > 0.001");
    const std::string vouchers = set.Cell("SELECT COUNT(*) FROM AS_CertificMain");
    const std::string plainVouchers = set.Cell("SELECT COUNT(*) FROM BenchVouchers");
    std::printf("%s, %d cards: the run %.1f ms (%d depreciated, total %.2f), plain SQL %.1f ms%s; ratio %.2f "
                "(target at most 5); %s cards differ, vouchers %s against %s\n",
                engine, n, run, result.depreciated, result.total, sql, plain ? "" : " (failed)",
                sql > 0 ? run / sql : 0.0, differ.c_str(), vouchers.c_str(), plainVouchers.c_str());
    set.LogOut();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    basetest::UseOwnSettings("assetsdeprbench");  // never the machine's settings and data folder
    // Each figure is printed as it comes (a long run may be stopped).
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    int n = 100000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cards" && i + 1 < argc)
            n = std::atoi(argv[++i]);
        else {
            std::printf("usage: AssetsDeprBench [--cards N]\n");
            return 2;
        }
    }
    // atoi turns text that is not a number into 0, so such an argument is refused here too.
    if (n < 1) {
        std::printf("--cards takes at least 1\n");
        return 2;
    }
    const std::string folder = basetest::CAccountSet::GatewayFolder();
    std::filesystem::create_directories(folder);
    bool ok = Measure("SQLite", localsql::EngineKind::Sqlite, folder, n);
    // A variable that is set but empty counts as not set. Measure stands to the left of &&, so
    // PostgreSQL is measured even after SQLite has failed.
    if (std::getenv("CORVENDA_TEST_PG") && *std::getenv("CORVENDA_TEST_PG"))
        ok = Measure("PostgreSQL", localsql::EngineKind::Postgres, std::string(), n) && ok;
    return ok ? 0 : 1;
}
