// The automatic bank reconciliation of one account with 100,000 statement
// lines against 100,000 journal lines, beside a plain SQL pairing of the
// same rows run on the same engine in the same process (the ratio is the
// figure): the reconciliation window's load of both sheets, the matching
// over the records and the writing of the pairs, against a join that pairs
// the rows one to one by account, direction and amount (rows numbered in
// date order within each direction and amount) and the two UPDATEs. Two
// runs: most lines pairing within a few days over some thousand amounts,
// then one amount for every line. After them the balance adjustment table
// of the account beside plain SQL sums of its rows. SQLite, and PostgreSQL
// when CORVENDA_TEST_PG is set.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CashierWindows.h"
#include "MxbaseGlobals.h"
#include "ReconWindows.h"
#include "SQLDB.h"
#include "SheetView.h"
#include "UiApp.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// n lines on each side: journal line i on day i*365/n, its statement line 0
// to 3 days later; amounts from `amounts` values; one line in 20 of each
// side without a partner amount.
void Fill(basetest::CAccountSet& set, int n, int amounts, LONG bank)
{
    localsql::CSQLDB& y = set.Year();
    y.BeginTrans("fill");
    std::string enter, stmt;
    const auto flush = [&] {
        if (!enter.empty()) {
            y.ExecuteSQL(("INSERT INTO RecpEnter (lId, lCodeId, dtDate, sSign, lCertifId, sDigest, sNoteMethod, sNoteId, "
                          "dtNote, bDirect, mMoney, byFlag, bDelete, byBegin, nRow) VALUES " +
                          enter)
                             .c_str());
            y.ExecuteSQL(("INSERT INTO RecpBank (lId, lCodeId, dtDate, sNoteMethod, sNoteId, bDirect, mMoney, mMoney2, "
                          "byFlag, bDelete, byBegin) VALUES " +
                          stmt)
                             .c_str());
        }
        enter.clear(), stmt.clear();
    };
    const auto date = [](int day) {
        char b[32];
        int m = 1;
        static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        while (m < 12 && day >= len[m - 1])
            day -= len[m - 1], ++m;
        std::snprintf(b, sizeof b, "'2003-%02d-%02d 00:00:00'", m, std::min(day + 1, len[m - 1]));
        return std::string(b);
    };
    for (int i = 0; i < n; ++i) {
        const int day = static_cast<int>(static_cast<long long>(i) * 360 / n);
        const bool debit = i % 3 != 0;
        const int amount = 100 + (i * 7919) % amounts;
        const int other = i % 20 == 7 ? amount + 1 : amount;
        char e[512], s[512];
        std::snprintf(e, sizeof e, "%s(%d, %ld, %s, '记', %d, '收款', '', '', %s, %d, %d.00, 0, 0, 2, 1)",
                      enter.empty() ? "" : ", ", 10 + i, static_cast<long>(bank), date(day).c_str(), 1 + i,
                      date(day).c_str(), debit ? 1 : 0, amount);
        std::snprintf(s, sizeof s, "%s(%d, %ld, %s, '', '', %d, %d.00, 0, 0, 0, 2)", stmt.empty() ? "" : ", ", 10 + i,
                      static_cast<long>(bank), date(day + i % 4).c_str(), debit ? 1 : 0, other);
        enter += e, stmt += s;
        if (i % 500 == 499)
            flush();
    }
    flush();
    y.ExecuteSQL(("INSERT INTO RecpBank (lId, lCodeId, dtDate, sNoteMethod, sNoteId, bDirect, mMoney, mMoney2, byFlag, "
                  "bDelete, byBegin) VALUES (1, " +
                  std::to_string(bank) + ", '2003-01-01 00:00:00', 'Y', '', 1, 0, 0, 0, 0, 0)")
                     .c_str());
    y.ExecuteSQL("UPDATE ABIdTable SET lLastId = 200000000 WHERE sTable IN ('RecpBank', 'RecpEnter')");
    y.CommitTrans("fill");
    // Fresh statistics, so that neither engine plans the join blind.
    y.ExecuteSQL("ANALYZE RecpEnter");
    y.ExecuteSQL("ANALYZE RecpBank");
}

// The plain pairing and the two UPDATEs on the set's own connection; the pairs.
double Plain(basetest::CAccountSet& set, LONG bank, long long& pairs)
{
    localsql::CSQLDB& y = set.Year();
    const std::string id = std::to_string(bank);
    const std::string numbered = " SELECT lId, bDirect, mMoney, ROW_NUMBER() OVER (PARTITION BY bDirect, mMoney ORDER BY "
                                 "dtDate, lId) AS k FROM ";
    const std::string where = " WHERE lCodeId = " + id + " AND byBegin <> 0 AND byFlag = 0 AND bDelete = 0";
    const auto t0 = Clock::now();
    y.BeginTrans("plain");
    y.ExecuteSQL("DROP TABLE IF EXISTS bench_pairs");
    y.ExecuteSQL(("CREATE TEMP TABLE bench_pairs AS SELECT e.lId AS eid, b.lId AS bid FROM (" + numbered + "RecpEnter" +
                  where + ") e JOIN (" + numbered + "RecpBank" + where +
                  ") b ON b.bDirect = e.bDirect AND b.mMoney = e.mMoney AND b.k = e.k")
                     .c_str());
    y.ExecuteSQL("UPDATE RecpEnter SET byFlag = 1 WHERE lId IN (SELECT eid FROM bench_pairs)");
    y.ExecuteSQL("UPDATE RecpBank SET byFlag = 1 WHERE lId IN (SELECT bid FROM bench_pairs)");
    y.CommitTrans("plain");
    const double ms = Ms(t0);
    pairs = std::atoll(set.Cell("SELECT COUNT(*) FROM bench_pairs").c_str());
    y.ExecuteSQL("DROP TABLE IF EXISTS bench_pairs");
    return ms;
}

// The adjustment table's sums in plain SQL on the set's own connection: the
// account's rows of each side summed by direction, kind and mark; best of three.
double PlainAdjustment(basetest::CAccountSet& set, LONG bank)
{
    localsql::CSQLDB& y = set.Year();
    double best = -1;
    for (int k = 0; k < 3; ++k) {
        const auto t0 = Clock::now();
        for (const char* table : {"RecpBank", "RecpEnter"}) {
            const std::string sql = std::string("SELECT bDirect, byBegin, byFlag, SUM(mMoney) FROM ") + table +
                                    " WHERE lCodeId = " + std::to_string(bank) + " GROUP BY bDirect, byBegin, byFlag";
            char** cells = nullptr;
            int cols = 0, rows = 0;
            if (y.GetData(sql.c_str(), cells, cols, rows) == 0)
                y.ReleaseBuffer(cells, cols, rows);
        }
        const double ms = Ms(t0);
        best = best < 0 || ms < best ? ms : best;
    }
    return best;
}

// The store's adjustment table (the window's fill reads nothing else); best of three.
double StoreAdjustment(size_t& rows)
{
    double best = -1;
    for (int k = 0; k < 3; ++k) {
        std::vector<mx::cashier::CAdjustmentRow> out;
        const auto t0 = Clock::now();
        mx::cashier::CReconStore::Adjustments(out);
        const double ms = Ms(t0);
        rows = out.size();
        best = best < 0 || ms < best ? ms : best;
    }
    return best;
}

void Unmark(basetest::CAccountSet& set)
{
    set.Year().ExecuteSQL("UPDATE RecpEnter SET byFlag = 0");
    set.Year().ExecuteSQL("UPDATE RecpBank SET byFlag = 0");
}

bool Run(localsql::EngineKind engine, const char* name, int n, int amounts)
{
    const std::string folder = basetest::CAccountSet::GatewayFolder();
    std::filesystem::create_directories(folder);
    basetest::CAccountSet set;
    if (!set.Create(engine, folder, 2003, 1)) {
        std::printf("%s: the account set could not be made\n", name);
        return false;
    }
    const LONG bank = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '100201'").c_str());
    Fill(set, n, amounts, bank);
    std::string why;
    if (!set.LogIn(basetest::CLogIn(), why)) {
        std::printf("login: %s\n", why.c_str());
        return false;
    }
    long long plainPairs = 0;
    const double plain = Plain(set, bank, plainPairs);
    Unmark(set);

    double load = -1, match = -1, write = -1;
    size_t pairs = 0, written = 0, rows = 0;
    {
        CCashierResources resources;
        auto* w = new CBankCheckBankDlg(nullptr);
        w->m_pChoice = new CBankChoiceReconDlg(nullptr);
        w->m_pChoice->m_lCodeId = bank;
        w->m_pChoice->m_bBankDebit = 1;
        w->m_pChoice->m_bShowReconciled = 0;
        if (w->CreateTheDialog(CBankCheckBankDlg::IDD, nullptr)) {
            auto t0 = Clock::now();
            w->Load();
            load = Ms(t0);
            rows = w->m_enter.size() + w->m_bank.size();
            mx::cashier::CMatchConditions c;
            c.bByNote = c.bBySettle = false;
            c.nDays = 12;
            t0 = Clock::now();
            const auto found = mx::cashier::MatchRows(w->m_enter, w->m_bank, c, true);
            match = Ms(t0);
            pairs = found.size();
            std::vector<std::pair<LONG, LONG>> ids;
            for (const auto& [i, j] : found)
                ids.emplace_back(w->m_enter[i].lId, w->m_bank[j].lId);
            std::vector<bool> done;
            CString error;
            t0 = Clock::now();
            mx::cashier::CReconStore::WritePairs(bank, ids, nullptr, done, error);
            write = Ms(t0);
            for (bool d : done)
                written += d ? 1 : 0;
            w->DestroyWindow();
        }
    }
    size_t adjustmentRows = 0;
    const double adjustment = StoreAdjustment(adjustmentRows);
    const double plainAdjustment = PlainAdjustment(set, bank);
    set.LogOut();
    const auto ratio = [](double ms, double base) { return base > 0 ? ms / base : 0.0; };
    std::printf("%s, %d lines a side, %d amounts\n", name, n, amounts);
    std::printf("  plain SQL pairing and the two UPDATEs          %9.1f ms  (%lld pairs)\n", plain, plainPairs);
    std::printf("  window load of both sheets                     %9.1f ms  ratio %.2f  (%zu rows)\n", load,
                ratio(load, plain), rows);
    std::printf("  matching over the records                      %9.1f ms  ratio %.2f  (%zu pairs)\n", match,
                ratio(match, plain), pairs);
    std::printf("  writing the pairs                              %9.1f ms  ratio %.2f  (%zu written)\n", write,
                ratio(write, plain), written);
    std::printf("  the whole command (load, match, write)         %9.1f ms  ratio %.2f\n", load + match + write,
                ratio(load + match + write, plain));
    std::printf("  plain SQL sums of the adjustment table         %9.1f ms\n", plainAdjustment);
    std::printf("  the adjustment table (CReconStore)             %9.1f ms  ratio %.2f  (%zu rows)\n", adjustment,
                ratio(adjustment, plainAdjustment), adjustmentRows);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    basetest::UseOwnSettings("bankmatchbench");  // never the machine's settings and data folder
    int n = 100000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--lines" && i + 1 < argc) {
            n = std::atoi(argv[++i]);
        } else {
            std::printf("usage: BankMatchBench [--lines N]\n");
            return 2;
        }
    }
    if (n < 20) {
        std::printf("--lines takes 20 or more\n");
        return 2;
    }
    mx::ui::InitApplication();
    SheetRegisterControlWindows();
    bool ok = Run(localsql::EngineKind::Sqlite, "SQLite", n, 2000) && Run(localsql::EngineKind::Sqlite, "SQLite", n, 1);
    if (ok && std::getenv("CORVENDA_TEST_PG"))
        ok = Run(localsql::EngineKind::Postgres, "PostgreSQL", n, 2000) &&
             Run(localsql::EngineKind::Postgres, "PostgreSQL", n, 1);
    return ok ? 0 : 1;
}
