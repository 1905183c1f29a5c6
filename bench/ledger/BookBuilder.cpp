// The ledger benchmarks' account set of a book (see BookBuilder.h).
#include "BookBuilder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>

#include "BaseTestSupport.h"
#include "CertificPostRun.h"
#include "CertificSql.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "OleDateTime.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"

namespace benchbook {

// The last line of a voucher is its one credit and takes the sum of the debits before it, so a
// voucher balances by construction. A voucher's lines stay together in the result, which Enter
// relies on to group them.
std::vector<CBookLine> Generate(int vouchers, int months)
{
    const char* const tops[] = {"1001", "1002", "1122", "1221", "1405", "2202", "2221", "4001", "5001", "6001", "6602"};
    // The seed is fixed, so repeated runs of one build time the same book.
    std::mt19937 rng(42);
    auto code = [&] {
        char c[16];
        // 11 tops with 5 middle and 4 last parts give the 220 leaves, such as 10010302 from 1001,
        // 03 and 02.
        std::snprintf(c, sizeof c, "%s%02u%02u", tops[rng() % 11], static_cast<unsigned>(1 + rng() % 5), static_cast<unsigned>(1 + rng() % 4));
        return std::string(c);
    };
    std::vector<CBookLine> book;
    for (int v = 1; v <= vouchers; ++v) {
        // Integer division spreads the vouchers and keeps the months rising: with 24 vouchers over
        // 12 months, v = 1 and 2 give month 1, v = 3 gives 2, and v = 24 gives 1 + 23 * 12 / 24 =
        // 12.
        const int month = 1 + (v - 1) * months / vouchers;
        const int debits = 1 + static_cast<int>(rng() % 3);
        std::int64_t total = 0;
        for (int i = 0; i <= debits; ++i) {
            CBookLine l;
            l.nVoucher = v;
            l.nLine = i + 1;
            l.y = 2003;
            l.m = month;
            // Days stop at 28 so that the date exists in February too. Each line draws its own
            // day, but Enter dates the whole voucher by its first line.
            l.d = 1 + static_cast<int>(rng() % 28);
            l.sCode = code();
            l.bDebit = i < debits;
            // A debit is 1 to 5,000,000 hundredths, times 100 for the 1/10000 unit: 0.01 to
            // 50,000.00. The credit must come last, when total already holds every debit.
            l.mMoney = l.bDebit ? (1 + static_cast<std::int64_t>(rng() % 5000000)) * 100 : total;
            total += l.bDebit ? l.mMoney : 0;
            book.push_back(l);
        }
    }
    return book;
}

// Codes the set already has keep their ids and only get bEnd corrected; the others are inserted.
// It all happens in one transaction, rolled back on failure, though ids is filled even then and is
// of use only after true.
bool MakeChart(basetest::CAccountSet& set, const std::vector<CBookLine>& book, std::map<std::string, LONG>& ids,
               int idle)
{
    // The set drops repeated parents and sorts a code before the longer ones it begins, so 1001
    // comes before 100101 and 10010101. The direction lookup below needs that order.
    std::set<std::string> codes;
    for (const CBookLine& l : book)
        for (size_t len : {4u, 6u, 8u})
            codes.insert(l.sCode.substr(0, len));
    // 99 leaves to a parent, parents 10 to 99.
    for (int i = 0; i < std::min(idle, 90 * 99); ++i) {
        char leaf[16];
        // i = 0 gives 56021001, i = 99 gives 56021101, and the last one allowed, i = 8909, gives
        // 56029999. A larger idle is cut to 8910, as the two-digit parts have no more room.
        std::snprintf(leaf, sizeof leaf, "5602%02d%02d", 10 + i / 99, 1 + i % 99);
        for (size_t len : {4u, 6u, 8u})
            codes.insert(std::string(leaf, len));
    }
    localsql::CSQLDB& y = set.Year();
    y.BeginTrans("chart");
    LONG next = 10000;
    bool ok = true;
    // A lower-level account takes its direction from its level-1 account, as
    // the chart editor gives it (the set's 6602 管理费用 is a debit account
    // whatever its first digit says); the codes come in order, tops first.
    std::map<std::string, bool> topDebit;
    for (const std::string& c : codes) {
        // Cell's "?" is taken as no such row.
        const std::string have = set.Cell("SELECT lId FROM Code WHERE sCode = '" + c + "'");
        if (c.size() == 4 && have != "?")
            topDebit[c] = set.Cell("SELECT bDirect FROM Code WHERE sCode = '" + c + "'") != "0";
        if (have != "?") {
            ids[c] = static_cast<LONG>(std::atol(have.c_str()));
            // An existing code that now has children must stop being a lowest-level account, so
            // only the 8-digit codes keep bEnd at 1.
            ok = ok && y.ExecuteSQL(("UPDATE Code SET bEnd = " + std::string(c.size() == 8 ? "1" : "0") +
                                     " WHERE sCode = '" + c + "'")
                                        .c_str()) == 0;
            continue;
        }
        const char first = c[0];
        const auto top = topDebit.find(c.substr(0, 4));
        // The first digit decides only for a new 4-digit code. Longer codes find their top in
        // topDebit, as it was stored earlier in this loop.
        const bool debit = top != topDebit.end() ? top->second : first == '1' || first == '5';
        if (c.size() == 4)
            topDebit[c] = debit;
        // The class goes by the first digit alone, unlike the direction: 6602 falls under 损益 even
        // where its direction is debit.
        const char* cls = first == '1' ? "资产" : first == '2' ? "负债"
                                              : first == '5'   ? "成本"
                                              : first == '6'   ? "损益"
                                                               : "权益";
        _CodeInfo r{};
        r.lId = ++next;
        mqcw::StoreText(r.sCode, sizeof r.sCode, c.c_str(), c.size());
        const std::string name = "科目" + c;
        mqcw::StoreText(r.sCodeName, sizeof r.sCodeName, name.c_str(), name.size());
        mqcw::StoreText(r.sType, sizeof r.sType, cls, std::strlen(cls));
        r.byGrade = static_cast<BYTE>(c.size() == 4 ? 1 : c.size() == 6 ? 2
                                                                        : 3);
        r.bEnd = c.size() == 8 ? 1 : 0;
        r.bDirect = debit ? 1 : 0;
        ids[c] = r.lId;
        ok = ok && y.ExecuteSQL(mx::certific::InsertSql(MQCW_TBL_Code, &r).GetString()) == 0;
    }
    // The id counter is brought up to the highest id in the table, since the inserts above chose
    // their ids without it.
    ok = ok && y.ExecuteSQL("UPDATE ABIdTable SET lLastId = (SELECT MAX(lId) FROM Code) WHERE sTable = 'Code'") == 0;
    if (!ok) {
        y.Rollback();
        return false;
    }
    return y.CommitTrans("chart") == 0;
}

// Walks the book once, one header for each stretch of lines with the same nVoucher. It adds to out
// without clearing it, and after false out may list vouchers that were rolled back.
bool Enter(basetest::CAccountSet& set, const std::vector<CBookLine>& book, const std::map<std::string, LONG>& ids,
           CEntered& out)
{
    localsql::CSQLDB& y = set.Year();
    y.BeginTrans("enter");
    LONG tie = 0, lineId = 0;
    std::map<int, LONG> numbers;
    bool ok = true;
    for (size_t i = 0; ok && i < book.size();) {
        const CBookLine& first = book[i];
        _UnregMainInfo h{};
        // One number serves as the header's own id and as the tie its lines refer to. Counting
        // starts at 1 without looking at rows already in the tables.
        h.lId = h.lTieId = ++tie;
        h.byPeroid = static_cast<BYTE>(first.m);
        // Voucher numbers start again at 1 in each month, as a missing map entry begins at 0.
        h.lRegId = ++numbers[first.m];
        h.dtBill = COleDateTime(first.y, first.m, first.d, 0, 0, 0).m_dt;
        mqcw::StoreText(h.sSign, sizeof h.sSign, "记", std::strlen("记"));
        h.lUBill = 1;
        // A checker other than the maker in lUBill enters the voucher as already audited.
        h.lUCheck = 2;
        ok = y.ExecuteSQL(mx::certific::InsertSql(MQCW_TBL_UnregMain, &h).GetString()) == 0;
        out.byPeriod[first.m].push_back(static_cast<DWORD>(tie));
        std::int64_t net = 0;
        SHORT row = 0;
        for (; ok && i < book.size() && book[i].nVoucher == first.nVoucher; ++i) {
            const CBookLine& l = book[i];
            _UnregSubInfo s{};
            s.lId = ++lineId;
            s.lTieId = tie;
            s.nRow = ++row;
            // Throws when the code is missing, so ids must come from MakeChart over the same book.
            s.lCodeId = ids.at(l.sCode);
            s.bDirect = l.bDebit ? 1 : 0;
            s.mMoney.int64 = l.mMoney;
            s.dtDate = h.dtBill;
            // Debits add and credits subtract, so a balanced voucher ends at 0: 300 + 200 - 500.
            net += l.bDebit ? l.mMoney : -l.mMoney;
            ok = y.ExecuteSQL(mx::certific::InsertSql(MQCW_TBL_UnregSub, &s).GetString()) == 0;
            ++out.lines;
        }
        if (net != 0) {
            std::printf("voucher %d: debits and credits differ\n", first.nVoucher);
            ok = false;
        }
    }
    // The counters of the posted tables move along with the unposted ones, although no row is
    // written to RegMain or RegSub here.
    for (const char* t : {"RegMain", "UnRegMain"})
        ok = ok && y.ExecuteSQL(("UPDATE ABIdTable SET lLastId = " + std::to_string(tie) + " WHERE sTable = '" + t + "'")
                                    .c_str()) == 0;
    for (const char* t : {"RegSub", "UnRegSub"})
        ok = ok && y.ExecuteSQL(("UPDATE ABIdTable SET lLastId = " + std::to_string(lineId) + " WHERE sTable = '" + t +
                                 "'")
                                    .c_str()) == 0;
    if (!ok) {
        std::printf("entering: %s\n", y.GetErrorInfo());
        y.Rollback();
        return false;
    }
    return y.CommitTrans("enter") == 0;
}


bool PostPeriod(basetest::CAccountSet& set, CSQLDB& conn, CMqCwDB& db, int period, const std::vector<DWORD>& ties,
                CPosted& figures)
{
    using Clock = std::chrono::steady_clock;
    // For period 3 this closes the periods below 3 and opens 3 and those after it, whatever an
    // earlier call left.
    set.Year().ExecuteSQL(
        ("UPDATE zPeroid SET bConclude = CASE WHEN byPeroid < " + std::to_string(period) + " THEN 1 ELSE 0 END")
            .c_str());
    // The connection is set on the class, not on db, so both ways out below reset it to null and
    // it does not outlive conn.
    CMqCwDB::SetOutSQLDB(&conn);
    // 1,200 vouchers make runs of 500, 500 and 200. An empty list makes no run and counts as
    // success.
    for (size_t from = 0; from < ties.size(); from += 500) {
        const std::vector<DWORD> run(ties.begin() + static_cast<std::ptrdiff_t>(from),
                                     ties.begin() + static_cast<std::ptrdiff_t>(std::min(ties.size(), from + 500)));
        // A fresh object for each run, so that Steps and StepMs below describe this run alone.
        CCertificPostRun post;
        const auto t0 = Clock::now();
        const CCertificPostRun::Result r = post.Run(&db, run, static_cast<BYTE>(period), 1, FALSE);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        // Time, run count and steps are recorded before the result is looked at, so a failed run
        // is in them; only vouchers leaves it out.
        figures.ms += ms;
        figures.runMs.push_back(ms);
        ++figures.runs;
        std::vector<std::pair<std::string, double>> steps;
        for (size_t i = 0; i < post.Steps().size() && i < post.StepMs().size(); ++i)
            steps.emplace_back(post.Steps()[i].first.GetString(), post.StepMs()[i]);
        figures.steps.push_back(std::move(steps));
        if (r != CCertificPostRun::PostDone) {
            std::printf("period %d: %s\n", period, post.Message().GetString());
            CMqCwDB::SetOutSQLDB(nullptr);
            return false;
        }
        figures.vouchers += run.size();
    }
    CMqCwDB::SetOutSQLDB(nullptr);
    return true;
}

std::string RunFigures(const CPosted& figures)
{
    if (figures.runMs.empty())
        return "no run";
    auto steps = [](const std::vector<std::pair<std::string, double>>& s) {
        std::string out;
        for (const auto& [name, ms] : s) {
            char b[64];
            std::snprintf(b, sizeof b, " %s %.1f", name.c_str(), ms);
            out += b;
        }
        return out;
    };
    const double first = figures.runMs.front(), last = figures.runMs.back();
    const size_t n = figures.runMs.size();
    char b[256];
    // The indexes stay inside the list for any n from 1: eight runs show the ones at 2, 4 and 6,
    // and a single run shows itself three times.
    std::snprintf(b, sizeof b,
                  "first run %.1f ms, last run %.1f ms, last / first %.2f; runs at a quarter, half and three "
                  "quarters of the book %.1f, %.1f, %.1f ms",
                  first, last, first > 0 ? last / first : 0.0, figures.runMs[n / 4], figures.runMs[n / 2],
                  figures.runMs[3 * n / 4]);
    std::string out = b;
    // The steps are picked by run index, so they are shown only when every run has its entry, as
    // PostPeriod leaves it.
    if (figures.steps.size() == n)
        out += "\n    steps (ms) of the first run:" + steps(figures.steps.front()) +
               "\n                 the middle run:" + steps(figures.steps[n / 2]) +
               "\n                   the last run:" + steps(figures.steps.back());
    // Each step summed over every run, in the order of the steps: where the
    // whole posting's time goes.
    std::vector<std::pair<std::string, double>> total;
    for (const auto& run : figures.steps)
        for (const auto& [name, ms] : run) {
            // Matching by name lets runs with differing steps be summed; a step not met before
            // goes to the end, which keeps the order of first appearance.
            auto it = std::find_if(total.begin(), total.end(), [&name](const auto& p) { return p.first == name; });
            if (it == total.end())
                total.emplace_back(name, ms);
            else
                it->second += ms;
        }
    if (!total.empty())
        out += "\n    steps (ms) summed over every run:" + steps(total);
    return out;
}

bool BuildYear(basetest::CAccountSet& set, localsql::EngineKind engine, const std::string& folder, int lines,
               int nLastPosted, CEntered& entered, CPosted& posted)
{
    // Vouchers have two to four lines, three on average, so 100,000 lines ask for 33,333 vouchers.
    // At least one is made, however small lines is.
    const std::vector<CBookLine> book = Generate(std::max(1, lines / 3), 12);
    std::map<std::string, LONG> ids;
    set.WithoutOpenings();
    // The order matters: the chart needs the created set, and Enter needs the ids MakeChart fills
    // in.
    if (!set.Create(engine, folder, 2003) || !MakeChart(set, book, ids) || !Enter(set, book, ids, entered))
        return false;
    CSQLDB conn;
    if (conn.Open(set.YearName().c_str(), "", "", set.YearOptions().c_str()) != 0) {
        std::printf("open: %s\n", conn.GetErrorInfo());
        return false;
    }
    CMqCwDB db;
    // The map hands out the periods in rising order, which suits PostPeriod closing the months
    // before. With nLastPosted at 0 nothing is posted.
    for (const auto& [period, ties] : entered.byPeriod)
        if (period <= nLastPosted && !PostPeriod(set, conn, db, period, ties, posted))
            return false;
    conn.Close();
    // Every month open again, as the posting left the months before closed.
    return set.Year().ExecuteSQL("UPDATE zPeroid SET bConclude = 0") == 0;
}

}  // namespace benchbook
