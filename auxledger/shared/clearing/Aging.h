// The aging engine (帐龄分析): the posted lines of a list of subjects
// (vouchers not voided), each in the bucket of its voucher date's age at a
// cut-off date, summed per party account and bucket in one grouped query;
// the rows of the parties the party row keeps (persons whose debits exceed
// their credits, units of any non-zero balance on their subjects' sides),
// with each bucket's signed net amount, and the summary (parties, totals and
// shares per bucket).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "AgePeriods.h"
#include "ClearParty.h"
#include "MxExport.h"
#include "OleCurrency.h"
#include "OleDateTime.h"

class CMqCwDB;

namespace mx::assistant {

constexpr int kAgeBuckets = kAgePeriods + 1;

struct CAgingQuery
{
    std::vector<LONG> codes;  // the subjects aged together
    COleDateTime cutoff;      // the last day that counts
    CAgeLengths lengths = kDefaultAgeLengths;
    // Age the foreign amounts of the currency of the first subject kept in
    // one; the subjects of other currencies (or none) are left out.
    bool bForeign = false;
    bool bUnclearedOnly = false;
};

// The six bucket edges: a voucher dated on or after edge 0 (the day after
// the cut-off) is in no bucket; one dated on or after edge b + 1 (and before
// edge b) in bucket b; one dated before edge 5 in the last bucket. A
// voucher's age counts from the party's age of the cut-off day.
MX_API std::array<COleDateTime, kAgeBuckets> AgingEdges(const CClearParty& party, const COleDateTime& cutoff,
                                                        const CAgeLengths& lengths);

struct CAgingRow
{
    LONG keys[2] = {0, 0};                        // the party's key columns (person: department, person)
    std::array<CURRENCY, kAgeBuckets> buckets{};  // debit minus credit
    CURRENCY mBalance{};                          // the magnitude of their sum
    std::optional<CURRENCY> mHome;                // with bForeign: the balance at the rate
};

struct CAgingResult
{
    std::vector<CAgingRow> rows;  // by key
    std::array<CURRENCY, kAgeBuckets> totals{};
    std::array<int, kAgeBuckets> counts{};                    // rows with a non-zero cell
    std::array<std::optional<double>, kAgeBuckets> shares{};  // percent of the balance total
    CURRENCY mBalance{};
    std::optional<CURRENCY> mHome;  // with bForeign and a rate
    std::optional<double> dRate;    // with bForeign: the rate of the cut-off period, when there is one
};

// The promise of an aging: each row's buckets sum to its balance (signed
// as the party ages it, shown as its magnitude), the totals are the sums of
// the rows' buckets and the balance the sum of theirs. RunAging gives no
// result that breaks it.
MX_API bool AgingBalances(const CAgingResult& r);

// False when a read fails. No subject, or with bForeign none kept in a
// currency, gives no row.
MX_API bool RunAging(CMqCwDB* pDB, const CClearParty& party, const CAgingQuery& q, CAgingResult& out);

}  // namespace mx::assistant
