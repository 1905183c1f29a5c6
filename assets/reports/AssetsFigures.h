// The figures of the fixed-asset reports, apart from their windows: the
// year's card versions, depreciation records and change sheets read in three
// set-wise queries, and for a month P of the login year the version of each
// asset valid at P, whether it is disposed at P, its accumulated
// depreciation at the end of P, the month's depreciation and the month's
// events. The ledgers, statistics and depreciation tables are computed from
// these in memory.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "AssetsDeprRun.h"
#include "AssetsRecords.h"
#include "CString.h"
#include "MxWinTypes.h"

namespace assets {

// The accumulated depreciation of a record at the end of month m: the first
// non-zero total of the slots m down to 0, else the total brought in (the
// month-end's prior total of the month after).
inline double DeprTotalAtEnd(const CAssetsDeprTransaction& d, int m) { return GetPriorDeprTotal(d, m + 1); }

// An asset at a month.
struct CAssetAt
{
    const CAssetsCard* version = nullptr;          // valid at the month; nullptr: not yet entered
    const CAssetsDeprTransaction* depr = nullptr;  // nullptr: no record
    bool disposed = false;                         // the version is a reduction
    double accumulated = 0;                        // at the end of the month
    double monthDepr = 0;                          // the month's depreciation
    // In the book at the month: entered and not disposed.
    bool Live() const { return version && !disposed; }
};

class CAssetsFigures
{
public:
    // Reads the year's rows; false when a query failed (the figures are
    // then empty).
    bool Load();
    // The same for one asset alone: its versions, its depreciation records
    // and the change sheets its versions name (a window showing one asset
    // reads its rows, not the book's).
    bool LoadAsset(const std::string& asset);

    // The asset numbers, sorted by their stored bytes.
    const std::vector<std::string>& Assets() const { return m_assets; }
    CAssetAt At(const std::string& asset, int month) const;
    // The versions that are events of the month, by id: entries (kinds 9,
    // 10) of that month, and value changes, depreciation adjustments and
    // reductions (kinds 0, 1, 6, 11) made in that month.
    std::vector<const CAssetsCard*> Events(const std::string& asset, int month) const;
    const CAssetsCard* Latest(const std::string& asset) const;
    // The smallest entry month of an asset's versions; 0 without one.
    int FirstInputPeriod(const std::string& asset) const;
    // The before and after values of a change sheet (0 and 0 without it).
    void Sheet(const CString& num, double& before, double& after) const;
    const CAssetsDeprTransaction* Depr(const std::string& asset) const;

    // The smallest entry month of the book (1 without cards).
    int FirstMonth() const;

private:
    // Reads the rows the conditions take (each "" or " WHERE ..."): cards,
    // depreciation records and change sheets.
    bool Read(const std::string& cards, const std::string& deprs, const std::string& sheets);
    std::vector<CAssetsCard> m_cards;  // by sCardID
    std::vector<CAssetsDeprTransaction> m_deprs;
    std::map<std::string, std::vector<size_t>> m_byAsset;  // versions by id
    std::map<std::string, size_t> m_deprByAsset;
    std::map<std::string, std::pair<double, double>> m_sheets;
    std::vector<std::string> m_assets;
};

// Event of a version: the summary of its kind, empty for a kind that is no
// event of the ledgers.
const char* EventName(LONG optType);

// ---- the general ledger ------------------------------------------------------

struct CLedgerMonth
{
    int month = 0;
    double valueIn = 0, valueOut = 0, valueBalance = 0;
    double deprOut = 0, deprIn = 0, deprBalance = 0;
    double Net() const { return valueBalance - deprBalance; }
};
// The months from the book's first entry month to the login month; empty
// when the first lies after it.
std::vector<CLedgerMonth> LedgerMonths(const CAssetsFigures& f, int loginMonth);

// ---- the statistics ----------------------------------------------------------

enum EStatKind { kStatDeptType = 0,
                 kStatDept = 1,
                 kStatType = 2 };

struct CStatGroup
{
    std::string dept, type;  // keys (the type prefix)
    int count = 0;
    double value = 0, accumulated = 0, salvage = 0, monthDepr = 0;  // sums over the group
    LONG life = 0;                                                  // of its first asset
    double Net() const { return value - accumulated; }
};
// The type prefix length of a level under the scheme ("2112"): -1 when the
// scheme is shorter than the level.
int TypePrefixLength(const CString& scheme, int level);
// The live assets at the month in groups sorted by their keys' bytes
// (department then type prefix); type numbers shorter than the prefix are
// left out of the kinds with types.
std::vector<CStatGroup> StatisticsGroups(const CAssetsFigures& f, int month, EStatKind kind, int prefixLength);

// ---- the depreciation allocation ---------------------------------------------

struct CAllocRow
{
    std::string key, account;  // type or department, depreciation account
    double depr = 0;
};
// The month's depreciation of each asset in the group of its version valid at
// the month (by type when byDept is false), groups with depreciation only,
// sorted by key then account.
std::vector<CAllocRow> AllocationRows(const CAssetsFigures& f, int month, bool byDept);

// ---- the same figures grouped in the engine -------------------------------------
// The general ledger, the statistics and the allocation as their windows show
// them, each read as a few grouped queries over the versions valid at the
// month, so that the groups come back and not the year's rows: the figures of
// the functions above over a loaded CAssetsFigures, to the cent. False when a
// query failed (out is then empty).
bool LedgerMonths(int loginMonth, std::vector<CLedgerMonth>& out);
bool StatisticsGroups(int month, EStatKind kind, int prefixLength, std::vector<CStatGroup>& out);
bool AllocationRows(int month, bool byDept, std::vector<CAllocRow>& out);

// ---- the depreciation list ---------------------------------------------------

struct CDeprListRow
{
    std::string cardNum, assetNum;
    CString name;
    double value = 0, salvage = 0, rate = 0;  // rate as a fraction, the cards' derivation
    double accumulated = 0;                   // at the end of the month
    double depr[13] = {};                     // the months' depreciation, 1-12
    double Month(int m) const { return m >= 1 && m <= 12 ? depr[m] : 0; }
    double Year() const;
};
// The assets with depreciation in the month (0: in any month of the year),
// with their version valid at the month (the newest for the year), sorted by
// card number or by asset number.
std::vector<CDeprListRow> DeprListRows(const CAssetsFigures& f, int month, bool byAssetNum);

// ---- the depreciation detail table ---------------------------------------------

struct CDeprDetailRow
{
    std::string type;
    double valueBefore = 0, deprBefore = 0, increase = 0, decrease = 0;  // month m - 1
    double value = 0, depr = 0;                                          // month m
};
// Per type of the assets' versions valid at month m (of the department when
// given), sorted by type: the value and depreciation at m - 1 and at m of
// the assets in the book then (a disposed version left out), and the value
// increases and decreases of the events of m - 1 (January: month 0, slot 0).
std::vector<CDeprDetailRow> DeprDetailRows(const CAssetsFigures& f, int month, const std::string& dept);

}  // namespace assets
