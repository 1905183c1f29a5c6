// Auxiliary-ledger figures, each beside a plain select in the same run
// (the ratio is the figure): the department subject detail ledger of one
// subject over 100,000 posted lines of three departments through the year
// (the row model, and the window's fill offscreen) against selecting the
// same lines joined to their headers in the same order, on SQLite directly
// and through the in-process gateway the ledger reads by.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AuxDetail.h"
#include "BaseTestSupport.h"
#include "BookData.h"
#include "BranchDetail.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SQLDB.h"
#include "UiApp.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// n posted two-line vouchers on the department leaf against 1001, spread
// over the twelve months and three departments, in one transaction.
void Fill(basetest::CAccountSet& set, int n, LONG subject, LONG cash)
{
    localsql::CSQLDB& y = set.Year();
    y.ExecuteSQL("BEGIN");
    std::string heads, lines;
    const auto flush = [&] {
        if (!heads.empty()) {
            y.ExecuteSQL(("INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, "
                          "lUBook, byFlag, sFlag) VALUES " +
                          heads)
                             .c_str());
            y.ExecuteSQL(("INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, lDeptId, bDirect, mMoney, sDigest, "
                          "dAmount, mForeign, dFrat, byFlag, bBegin) VALUES " +
                          lines)
                             .c_str());
        }
        heads.clear();
        lines.clear();
    };
    for (int i = 0; i < n; ++i) {
        const long tie = 100000 + i;
        const int m = 1 + i * 12 / n, day = 1 + i % 27, dept = 1 + i % 3;
        const bool debit = i % 4 != 0;
        char h[256], l[512];
        std::snprintf(h, sizeof h, "%s(%ld, %ld, %d, %d, '2003-%02d-%02d 00:00:00', 0, '记', 1, 1, 1, 0, '')",
                      heads.empty() ? "" : ", ", tie, tie, 1 + i, m, m, day);
        std::snprintf(l, sizeof l,
                      "%s(%ld, %ld, 1, %ld, %d, %d, %d.%02d, '费用', 0, 0, 0, 0, 0), "
                      "(%ld, %ld, 2, %ld, 0, %d, %d.%02d, '费用', 0, 0, 0, 0, 0)",
                      lines.empty() ? "" : ", ", 2 * tie, tie, static_cast<long>(subject), dept, debit ? 1 : 0,
                      1 + i % 500, i % 100, 2 * tie + 1, tie, static_cast<long>(cash), debit ? 0 : 1, 1 + i % 500,
                      i % 100);
        heads += h;
        lines += l;
        if (i % 500 == 499)
            flush();
    }
    flush();
    y.ExecuteSQL("COMMIT");
}

// Plain SQLite running a query and touching every cell; its row count.
double Raw(const std::string& file, const std::string& sql, long long& rows)
{
    sqlite3* db = nullptr;
    rows = 0;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        return -1;
    sqlite3_stmt* st = nullptr;
    const auto t0 = Clock::now();
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    double sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sink += static_cast<double>(sqlite3_column_bytes(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    const double ms = Ms(t0);
    sqlite3_close(db);
    return sink < 0 ? -ms : ms;
}

// The same select through the gateway connection the ledger reads on.
double Gateway(const std::string& sql, int& rows)
{
    char** cells = nullptr;
    int cols = 0;
    rows = 0;
    const auto t0 = Clock::now();
    if (g_pDB->QRYGetData(sql.c_str(), cells, cols, rows) != 0)
        return -1;
    const double ms = Ms(t0);
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    return ms;
}

}  // namespace

int RunBranchAnalyseBench(int nLines);  // BranchAnalyseBench.cpp

int main(int argc, char** argv)
{
    int lines = 100000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--lines" && i + 1 < argc)
            lines = std::atoi(argv[++i]);
        else {
            std::printf("usage: AuxLedgerBench [--lines N]\n");
            return 2;
        }
    }
    if (lines < 12) {
        std::printf("--lines takes at least 12\n");
        return 2;
    }
    const std::string folder = basetest::CAccountSet::GatewayFolder();
    std::filesystem::create_directories(folder);
    basetest::CAccountSet set;
    if (!set.Create(localsql::EngineKind::Sqlite, folder, 2003, 1) ||
        !set.AddAccount("660201", "办公费", "损益", true)) {
        std::printf("the account set could not be made\n");
        return 1;
    }
    set.Year().ExecuteSQL("UPDATE Code SET sAssBook = 'C' WHERE sCode = '660201'");
    const LONG subject = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '660201'").c_str());
    const LONG cash = std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '1001'").c_str());
    Fill(set, lines, subject, cash);
    std::string why;
    if (!set.LogIn(basetest::CLogIn(), why)) {
        std::printf("login: %s\n", why.c_str());
        return 1;
    }
    const std::string file = folder + "/" + set.YearName() + ".db";
    const std::string sql =
        "SELECT s.lDeptId, h.byPeroid, h.dtBill, h.sSign, h.lRegId, s.nRow, s.sDigest, s.bDirect, s.mMoney, "
        "s.mForeign, s.dAmount, s.dFrat FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId WHERE s.lCodeId = " +
        std::to_string(subject) +
        " AND s.lDeptId > 0 AND h.byFlag = 0 AND h.byPeroid BETWEEN 1 AND 12 ORDER BY s.lDeptId, h.byPeroid, "
        "h.dtBill, h.sSign, h.lRegId, s.nRow";
    long long rawRows = 0;
    const double raw = Raw(file, sql, rawRows);
    g_pDB->DBSelect(g_lpszMqZwDBName);
    int gatewayRows = 0;
    const double gateway = Gateway(sql, gatewayRows);

    // The row model of 科目明细帐 over the year.
    const mx::assistant::CAuxGroupLevel level[] = {{mx::assistant::EAuxGroupKey::Dept, "部门期初", nullptr}};
    const mx::assistant::CAuxDetailKind kind{level, 1, true, false, "累计", true};
    mx::assistant::CAuxDetailQuery q;
    q.accounts = {static_cast<LONG>(std::atol(set.Cell("SELECT lId FROM Code WHERE sCode = '6602'").c_str())), subject};
    q.kind = EAuxKind::Dept;
    q.nFirst = 1, q.nLast = 12;
    std::vector<mx::assistant::CAuxDetailRow> rows;
    auto t0 = Clock::now();
    const bool built = mx::assistant::BuildAuxDetail(mx::books::CBookData(g_pDB), kind, q, rows);
    const double model = Ms(t0);

    // The window filled offscreen.
    mx::ui::InitApplication();
    double fill = -1;
    LONG gridRows = 0;
    {
        auto* w = new CBranchDetailSubjectResultDlg(nullptr);
        if (w->CreateTheDialog(CBranchDetailSubjectResultDlg::IDD, nullptr)) {
            w->m_strSubject = "6602 管理费用";
            w->m_nFirst = 1, w->m_nLast = 12;
            t0 = Clock::now();
            w->RefreshDisplay();
            fill = Ms(t0);
            gridRows = w->m_grid.GetRowCount();
            w->DestroyWindow();
        }
    }
    set.LogOut();

    const auto ratio = [](double ms, double base) { return base > 0 ? ms / base : 0.0; };
    std::printf("raw SQLite lines of the subject with their headers  %9.1f ms  (%lld lines)\n", raw, rawRows);
    std::printf("the same select through the in-process gateway      %9.1f ms  ratio %.2f  (%d lines)\n", gateway,
                ratio(gateway, raw), gatewayRows);
    std::printf("detail ledger row model, in-process                 %9.1f ms  ratio %.2f to SQLite, %.2f to the "
                "gateway (target at most 3)  (%zu rows%s)\n",
                model, ratio(model, raw), ratio(model, gateway), rows.size(), built ? "" : ", read failed");
    std::printf("detail ledger window fill, offscreen                %9.1f ms  ratio %.2f to SQLite, %.2f to the "
                "gateway  (%ld grid rows)\n",
                fill, ratio(fill, raw), ratio(fill, gateway), static_cast<long>(gridRows));
    return RunBranchAnalyseBench(2 * lines);
}
