// Prints what the voucher roads cost on a year of vouchers: the account
// summary (科目汇总表) of a month beside a plain SQL sum of the month's lines
// by account and side, and beside the typed read of those lines it took
// before; the voucher window's moves through a month of vouchers (the
// unposted December, as the audit window lists it) beside the plain SQL of
// a move (the next voucher in the list's order by a row-value comparison,
// then its header and lines), and beside one typed read of the whole
// month's headers, which each move took before; a batch's walk over the
// month's first vouchers, each loaded and shown as the batch audit did
// before, and the one read of their facts and the last one shown as it does
// now, beside the same number of plain reads of one voucher. The ratios are the figures
// (targets: the summary 3x, a move and the batch's walk 5x). Never fails on
// time.
//
//   VoucherBench [--lines N] [--walk N]
//
// N lines (default 1,000,000) over the twelve months of 2003, built as
// LedgerBench builds its book, months 1 to 11 posted; --walk the vouchers
// the batch walks (default 2,000). SQLite, and PostgreSQL when
// CORVENDA_TEST_PG is set.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "BenchTiming.h"
#include "BookBuilder.h"
#include "CertificAuditRules.h"
#include "CertificGather.h"
#include "Dialog.h"
#include "MakeCertific.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxFormCtl.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"
#include "UiTestSupport.h"
#include "VoucherHostDlg.h"

namespace {

using benchbook::Best;
using benchbook::Clock;
using benchbook::Ms;
using localsql::EngineKind;


double Ratio(double ms, double base) { return ms > 0 && base > 0 ? ms / base : 0.0; }

// Rows of a plain statement on the logged-in set; false when it fails.
bool Plain(const std::string& sql, int& rows)
{
    char** cells = nullptr;
    int cols = 0;
    rows = 0;
    if (g_pDB->QRYGetData(sql.c_str(), cells, cols, rows) != 0)
        return false;
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    return true;
}

constexpr int kSummaryMonth = 6;
constexpr int kListedMonth = 12;

// The year of N lines in set, months 1 to 11 posted, December entered and
// audited; false when a step fails.
bool Build(basetest::CAccountSet& set, EngineKind engine, int lines)
{
    benchbook::CEntered entered;
    benchbook::CPosted posted;
    if (!benchbook::BuildYear(set, engine, basetest::CAccountSet::GatewayFolder(), lines, kListedMonth - 1, entered,
                              posted))
        return false;
    std::printf("  built: %zu lines, %zu vouchers posted in %d runs (%.1f s), December's entered\n", entered.lines,
                posted.vouchers, posted.runs, posted.ms / 1000);
    return true;
}

// The account summary of the month, levels 1 to 3, every category, the
// posted vouchers and the unposted.
void Summary()
{
    const std::string month = std::to_string(kSummaryMonth);
    int groups = 0;
    const double plain = Best([&] {
        return Plain("SELECT s.lCodeId, s.bDirect, SUM(s.mMoney) FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId "
                     "WHERE m.byPeroid = " +
                         month + " AND m.byFlag = 0 GROUP BY s.lCodeId, s.bDirect",
                     groups);
    });
    size_t entries = 0;
    const double summary = Best([&] {
        mx::certific::CGatherQuery q;
        q.nMonth = kSummaryMonth;
        q.nFirstLevel = 1;
        q.nLastLevel = 3;
        mx::certific::CGatherTotals out;
        if (mx::certific::ComputeGather(q, out) != mx::certific::EGatherResult::Ok)
            return false;
        entries = out.entries.size();
        return true;
    });
    // What the summary read before: every line of the month's vouchers as a
    // typed row, summed here.
    LONG lines = 0;
    const double typed = Best([&] {
        _RegSubInfo** rows = nullptr;
        const int rc = g_pDB->RegSub_GetInfo(
            rows, lines, ("lTieId IN ( SELECT lTieId FROM RegMain WHERE byPeroid = " + month + " AND byFlag = 0 )").c_str());
        g_pDB->RegSub_ReleaseAllBuffer();
        return rc == 0;
    });
    std::printf("  the month's plain sums by account and side  %9.1f ms  (%d groups)\n", plain, groups);
    std::printf("  account summary of month %d, levels 1-3     %9.1f ms  ratio %6.2f  (target 3)  (%zu entries)\n",
                kSummaryMonth, summary, Ratio(summary, plain), entries);
    std::printf("    the typed read of the month's %d lines it took before  %9.1f ms  ratio %6.2f\n",
                static_cast<int>(lines), typed, Ratio(typed, plain));
}

using certifictest::CVoucherHostDlg;
using certifictest::TemplatePath;

// The plain SQL of one voucher shown: its header and its lines.
bool PlainVoucher(LONG tie)
{
    const std::string t = std::to_string(tie);
    int rows = 0;
    return Plain("SELECT * FROM UnregMain WHERE lTieId = " + t, rows) &&
           Plain("SELECT * FROM UnregSub WHERE lTieId = " + t + " ORDER BY nRow, lId", rows);
}

// The plain SQL of a move: the voucher after (or before) the one of tie in
// the listed month's order, by a row-value comparison, then that voucher.
LONG PlainMove(LONG tie, bool forward)
{
    const std::string t = std::to_string(tie);
    const char* cmp = forward ? ">" : "<";
    const char* dir = forward ? "" : " DESC";
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const std::string sql = "SELECT lTieId FROM UnregMain WHERE byPeroid = " + std::to_string(kListedMonth) +
                            " AND byFlag <> 9 AND (dtBill, sSign, lRegId, lTieId) " + cmp +
                            " (SELECT dtBill, sSign, lRegId, lTieId FROM UnregMain WHERE lTieId = " + t +
                            ") ORDER BY dtBill" + dir + ", sSign" + dir + ", lRegId" + dir + ", lTieId" + dir +
                            " LIMIT 1";
    LONG next = 0;
    if (g_pDB->QRYGetData(sql.c_str(), cells, cols, rows) == 0 && rows > 0 && cells && cells[0])
        next = std::atol(cells[0]);
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    return next > 0 && PlainVoucher(next) ? next : 0;
}

// The voucher window's moves through December's vouchers as the audit
// window lists them, and a batch's walk over the first ones, on the real
// form control with the generated templates.
void Moves(int walk)
{
    certifictest::RegisterVoucherHost();
    const std::string condition = "lTieId<>0 And byPeroid <> 0 And byFlag <> 9 AND byPeroid = " +
                                  std::to_string(kListedMonth) +
                                  " ORDER BY UnregMain.dtBill, UnregMain.sSign, UnregMain.lRegId";
    CVoucherHostDlg dlg;
    mx::ui::test::SetDialogScript(certifictest::IDD_VOUCHER_HOST, [&](CWnd* w) {
        CMakeCertific m(&dlg.m_normal, &dlg.m_foreign);
        m.CMakeCertificDatabase(g_pDB, g_lpszMqZwDBName);
        if (m.CMakeCertificLoad(TemplatePath("MkJzPz.tbl").c_str(), TemplatePath("MkJPFR.tbl").c_str()) != 1) {
            std::printf("  the voucher forms could not be loaded\n");
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
            return;
        }
        m.m_nSource = -1;
        m.m_strCondition = condition.c_str();
        const int size = m.GetCertificSize();
        std::vector<LONG> ties;
        const bool listed = m.GetSetTies(ties) && !ties.empty() && m.GetLastCertific(TRUE);
        constexpr int kMoves = 20;
        // Twenty moves back from the last voucher and twenty on, each shown.
        const double moves = !listed ? -1 : Best([&] {
            for (int i = 0; i < kMoves; ++i)
                m.GetPrevCertific(TRUE);
            for (int i = 0; i < kMoves; ++i)
                m.GetNextCertific(TRUE);
            return m.GetCurrentCertific() != nullptr;
        });
        const double plainMoves = !listed ? -1 : Best([&] {
            LONG tie = ties.back();
            for (int i = 0; i < kMoves && tie > 0; ++i)
                tie = PlainMove(tie, false);
            for (int i = 0; i < kMoves && tie > 0; ++i)
                tie = PlainMove(tie, true);
            return tie == ties.back();
        });
        LONG headers = 0;
        const double typed = Best([&] {
            _UnregMainInfo** rows = nullptr;
            const int rc = g_pDB->UnregMain_GetInfo(rows, headers, condition.c_str());
            g_pDB->UnregMain_ReleaseAllBuffer();
            return rc == 0;
        });
        const size_t n = std::min(ties.size(), static_cast<size_t>(std::max(walk, 1)));
        double walked = -1, plainWalk = -1, batchRead = -1;
        if (listed) {
            auto t0 = Clock::now();
            const CCertificChartRows chart;  // as the batch audit holds one
            std::vector<LONG> read;
            bool ok = m.GetSetTies(read);
            for (size_t i = 0; ok && i < n; ++i)
                ok = m.ShowStoredCertific(read[i], TRUE) != nullptr;
            walked = ok ? Ms(t0) : -1;
            t0 = Clock::now();
            for (size_t i = 0; ok && i < n; ++i)
                ok = PlainVoucher(ties[i]);
            plainWalk = ok ? Ms(t0) : -1;
            // The batch audit now: the list's ties, the facts of the walked
            // vouchers in one read, the last one shown.
            t0 = Clock::now();
            ok = m.GetSetTies(read);
            read.resize(std::min(read.size(), n));
            std::map<LONG, mx::certific::CBatchVoucher> facts;
            ok = ok && !read.empty() && mx::certific::ReadBatchVouchers(read, 1, facts) && facts.size() == read.size() &&
                 m.ShowStoredCertific(read.back(), TRUE) != nullptr;
            batchRead = ok ? Ms(t0) : -1;
        }
        const double perMove = moves / (2 * kMoves), perPlain = plainMoves / (2 * kMoves);
        std::printf("  December's vouchers listed: %d (%ld headers read as typed rows in %.1f ms)\n", size,
                    static_cast<long>(headers), typed);
        std::printf("  a move, shown                       %8.2f ms  the move's plain SQL %6.2f ms  ratio %6.2f  "
                    "(target 5)\n",
                    perMove, perPlain, Ratio(perMove, perPlain));
        std::printf("    the typed read of the month's headers each move took before: that read alone  ratio %8.2f\n",
                    Ratio(typed, perPlain));
        std::printf("  a batch's walk over %zu vouchers, shown %9.1f ms  plain SQL %9.1f ms  ratio %6.2f  "
                    "(target 5)\n",
                    n, walked, plainWalk, Ratio(walked, plainWalk));
        std::printf("    the batch audit's read of them now (one read of their facts, the last shown) %9.1f ms  "
                    "ratio %6.2f; the walk above is what it took before\n",
                    batchRead, Ratio(batchRead, plainWalk));
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    dlg.DoModal();
    mx::ui::test::ClearDialogScripts();
}

bool Run(EngineKind engine, const char* name, int lines, int walk)
{
    std::printf("%s\n", name);
    basetest::CAccountSet set;
    if (!Build(set, engine, lines)) {
        std::printf("  the set could not be built: %s\n", set.Year().GetErrorInfo());
        return false;
    }
    std::string why;
    if (!set.LogIn(basetest::CLogIn(), why)) {
        std::printf("  login: %s\n", why.c_str());
        return false;
    }
    Summary();
    Moves(walk);
    set.LogOut();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    basetest::UseOwnSettings("voucherbench");
    int lines = 1000000, walk = 2000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--lines" && i + 1 < argc)
            lines = std::atoi(argv[++i]);
        else if (a == "--walk" && i + 1 < argc)
            walk = std::atoi(argv[++i]);
        else {
            std::printf("usage: VoucherBench [--lines N] [--walk N]\n");
            return 2;
        }
    }
    if (lines < 36 || lines > 3000000) {
        std::printf("--lines takes 36 to 3000000\n");
        return 2;
    }
    EnsureUiApp();
    // A box (none is expected) is printed and answered by its default.
    mx::SetMessageBoxPresenter([](HWND, const CString& text, const CString&, UINT nType) {
        std::printf("  box: %s\n", mx::ToUtf8(text.GetString()).c_str());
        return mx::MessageBoxDefault(nType);
    });
    bool ok = Run(EngineKind::Sqlite, "SQLite", lines, walk);
    if (dbtest::PgConnInfo())
        ok = Run(EngineKind::Postgres, "PostgreSQL", lines, walk) && ok;
    else
        std::printf("PostgreSQL: CORVENDA_TEST_PG not set, skipped\n");
    return ok ? 0 : 1;
}
