// The account set of a book for the ledger benchmarks: a generated book of
// balanced vouchers, the chart made from its 8-digit codes (levels 4-2-2,
// parents made), its vouchers entered unposted and audited in one
// transaction, and their posting period by period through the posting run
// in runs of at most 500 vouchers, as the wizard takes them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LocalSql.h"
#include "MxWinTypes.h"

class CMqCwDB;
class CSQLDB;
namespace basetest {
class CAccountSet;
}

namespace benchbook {

// One line of a book (money in 1/10000 units).
struct CBookLine
{
    int nVoucher = 0, nLine = 0;
    int y = 0, m = 0, d = 0;
    std::string sCode;
    bool bDebit = true;
    std::int64_t mMoney = 0;  // 1/10000
};


// Balanced vouchers of two to four lines over 220 leaves, spread evenly
// over the first months periods of 2003.
std::vector<CBookLine> Generate(int vouchers, int months);

// The chart from the book's codes: every 8-digit leaf with its 4- and
// 6-digit parents; a top code of the set's own chart becomes a parent.
// idle more leaves no line uses (under 5602, with their parents), as a
// chart in use keeps accounts the year's vouchers never touch.
bool MakeChart(basetest::CAccountSet& set, const std::vector<CBookLine>& book, std::map<std::string, LONG>& ids,
               int idle = 0);

struct CEntered
{
    std::map<int, std::vector<DWORD>> byPeriod;  // lTieId per period, in voucher order
    size_t lines = 0;
};
// The book's vouchers into UnregMain/UnregSub, audited, in one transaction,
// by the record statements of the voucher writes.
bool Enter(basetest::CAccountSet& set, const std::vector<CBookLine>& book, const std::map<std::string, LONG>& ids,
           CEntered& out);

// The posting run's figures over the periods posted so far.
struct CPosted
{
    double ms = 0;
    int runs = 0;
    size_t vouchers = 0;
    std::vector<double> runMs;  // each run's time, in order
    // The steps of every run with their times (ms).
    std::vector<std::vector<std::pair<std::string, double>>> steps;
};
// "first run … ms, last run … ms (ratio)", the runs at a quarter, half and
// three quarters of the book, the steps of the first, middle and last, and
// each step summed over every run.
std::string RunFigures(const CPosted& figures);
// Posts the period's vouchers on conn, as a workstation posts, the months
// before marked closed first; false (with the run's message printed) when
// a run fails.
bool PostPeriod(basetest::CAccountSet& set, CSQLDB& conn, CMqCwDB& db, int period, const std::vector<DWORD>& ties,
                CPosted& figures);

// A year of about `lines` lines over the twelve months of 2003 in set (made
// in folder, without openings): the vouchers entered and audited, the
// periods up to nLastPosted posted as PostPeriod posts them on a connection
// of their own, and every month left open; false when a step fails.
bool BuildYear(basetest::CAccountSet& set, localsql::EngineKind engine, const std::string& folder, int lines,
               int nLastPosted, CEntered& entered, CPosted& posted);

}  // namespace benchbook
