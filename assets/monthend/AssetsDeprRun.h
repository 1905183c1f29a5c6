// The month's depreciation: the one set of depreciation functions the run,
// the month-end close and the card list share (months since start, prior
// months and total, the depreciation-month test, the amount of one card),
// the run's checks as a table, and the run itself: a few set-wise reads, the
// amounts computed in memory, and the slots, the run's date in AS_DeprList
// and the depreciation asset vouchers written in one checked transaction.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AssetsRecords.h"
#include "CString.h"
#include "MxMoney.h"
#include "MxWinTypes.h"

class CMqCwTrans;

namespace assets {

inline constexpr char kNoDeprBook[] = "本帐套不计提折旧，不能计提折旧！";

// The month of a run: the login date and the depreciation period in months
// (a period below 1 reads as 1).
struct CDeprMonth
{
    int y = 0, m = 0, d = 0;
    int period = 1;
    int Period() const { return period < 1 ? 1 : period; }
};

// Whole months from the start month to the login month; 0 when the start
// lies after the first day of the login month or is no date.
int GetMonthsSinceStart(const CAssetsCard& c, int y, int m);
inline int GetElapsedMonths(const CAssetsCard& c, int y, int m) { return GetMonthsSinceStart(c, y, m); }
// Months depreciated, and the accumulated depreciation, before month m: the
// latest non-zero slot of m - 1 down to 0, else the figure at entry.
inline LONG GetPriorDeprMonths(const CAssetsDeprTransaction& d, int m) { return GetDeprMonthsBefore(d, m); }
double GetPriorDeprTotal(const CAssetsDeprTransaction& d, int m);
// The card is depreciated in the month: started before it, the month a
// multiple of the period, neither added this month nor reduced.
bool IsDepreciationMonth(const CAssetsCard& c, const CDeprMonth& w);
bool IsLifeReached(const CAssetsCard& c, int y, int m);

// What the run and the close read in one go: the newest version of every
// card and the depreciation records (only the columns the depreciation
// functions read: a card's dates, kind, life, value, salvage, department,
// method and status; a record's input figures and each slot's depreciation,
// total and months), the methods' names and the statuses' depreciation
// flags.
struct CDeprBook
{
    std::map<std::string, CAssetsCard> cards;
    std::vector<CAssetsDeprTransaction> records;
    std::map<std::string, std::string> methods, statuses;

    // false when a read failed (the transaction has failed then). The
    // slots after nLastSlot are not read (they stay 0): a month's run
    // looks at the months before it only.
    bool Load(CMqCwTrans& t, int nLastSlot = CAssetsDeprTransaction::kSlots - 1);
    // The record's card, null for a record without card.
    const CAssetsCard* Card(const CAssetsDeprTransaction& d) const;
    // The card's method is "不提折旧" or its use status takes no
    // depreciation.
    bool Exempt(const CAssetsCard& c) const;
};

// The last closed month of the year (0: none) and the month of the latest
// card entry or change in year y (0: none; the dates parsed, text order is
// no date order); false when the read failed.
bool ReadLastClosedMonth(int& month);
bool ReadLastChangeMonth(int y, int& month);
// The month's depreciation asset vouchers of the month not yet made into a
// ledger voucher: the pending test of every reader.
inline constexpr char kPendingVoucher[] = "NOT (COALESCE(nFlag, 0) <> 0 AND COALESCE(sFlag, '') <> '')";

// What the month's slot of one card becomes.
struct CDeprSlot
{
    bool depreciated = false;            // false: skipped, the slot reset to the prior figures
    mx::CMoney depr, total, monthValue;  // each to the cent
    double rate = 0;
    LONG deprMonths = 0, usedMonths = 0;
};
// The most a card's accumulated depreciation may reach: its value less its
// salvage value, to the cent.
mx::CMoney DeprLimit(const CAssetsCard& c);
// The card's month: exempt (its method or use status takes no depreciation)
// or not a depreciation month gives the prior figures with 0; otherwise the
// straight-line amount on the value less this month's increase, for the
// months made up since the last depreciated one, limited to the rest down to
// salvage (taken whole when the life is reached) and never below 0.
CDeprSlot DepreciateCard(const CAssetsCard& c, const CAssetsDeprTransaction& d, mx::CMoney increaseThisMonth,
                         bool exempt, const CDeprMonth& w);

// The run's checks in order, each a row answering its refusal (empty:
// passes); a failing read refuses with "数据库读取错误！".
struct CDeprGuard
{
    const char* name;
    CString (*check)(const CDeprMonth& w);
};
const std::vector<CDeprGuard>& DeprGuards();
// The first refusal of the table, empty when the run may start.
CString DeprRunRefusal(const CDeprMonth& w);
// The refusal when a ledger voucher was made from the month's depreciation
// voucher (with what to do to run it again); "" when none was.
CString CheckMadeVoucher(const CDeprMonth& w);
// What to do when a card needs the month's depreciation after its voucher
// went to the ledger.
extern const char kRedoDeprAfterVoucher[];

struct CDeprRunResult
{
    int cards = 0;        // depreciation records read
    int depreciated = 0;  // cards with an amount
    double total = 0;     // the month's depreciation
};
// The run over every depreciation record. progress(i, n) is called before
// card i (from 1) is computed. false with the reason when nothing was
// stored.
bool RunDepreciation(const CDeprMonth& w, CDeprRunResult& result, CString& error,
                     const std::function<void(int, int)>& progress = {});

}  // namespace assets
