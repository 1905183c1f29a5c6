// The fixed-asset report figures over the year's rows.
#include "AssetsFigures.h"

#include "AssetsDepr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "NumberFormat.h"
#include "MxbaseGlobals.h"
#include "MxMoney.h"

namespace assets {

namespace {

// Every row of a query, NULL cells kept apart; false when it failed.
bool EachRow(const std::string& sql, const std::function<void(const CCells&)>& row)
{
    return MqCwQueryCells(g_pDB, sql.c_str(), [&](const char* const* buf, int cols, int rows) {
        CCells cells(static_cast<size_t>(cols));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const char* v = buf[r * cols + c];
                cells[static_cast<size_t>(c)] = v ? std::optional<std::string>(v) : std::nullopt;
            }
            row(cells);
        }
    });
}

std::string Key(const CString& s) { return s.GetString(); }

// A version valid at the month: made by entry in that month or before, or by
// a change or reduction in that month or before.
bool ValidAt(const CAssetsCard& c, int month)
{
    return c.iTransPeriod != 0 ? c.iTransPeriod <= month : c.iInputPeriod <= month;
}

bool EventAt(const CAssetsCard& c, int month)
{
    switch (c.iOptType) {
    case kOptOriginal:
    case kOptAddition:
        return c.iTransPeriod == 0 && c.iInputPeriod == month;
    case 0:
    case 1:
    case 6:
    case kOptReduction:
        return c.iTransPeriod == month;
    default:
        return false;
    }
}

}  // namespace

const char* EventName(LONG optType)
{
    struct
    {
        LONG kind;
        const char* name;
    } static const names[] = {{0, "原值增加"}, {1, "原值减少"}, {6, "累计折旧调整"}, {kOptOriginal, "原始卡片录入"}, {kOptAddition, "固定资产增加"}, {kOptReduction, "固定资产减少"}};
    for (const auto& n : names)
        if (n.kind == optType)
            return n.name;
    return "";
}

// The columns of a record the reports read, in the record's order (the
// depreciation and accumulated depreciation slots with the named ones).
static CColumns Needed(CColumns all, const std::set<std::string>& names)
{
    CColumns out;
    for (const CColumn& c : all)
        if (names.count(c.name) || (c.name.rfind("dblDepr", 0) == 0 && c.name.find("Rate") == std::string::npos))
            out.push_back(c);
    return out;
}

static const std::set<std::string> kCardColumns = {
    "sCardID", "sCardNum", "sAssetNum", "sAssetName", "lOptID", "iOptType",
    "sZWVoucherNum", "sDeptNum", "sTypeNum", "sStatusID", "sDeprSubjectNum", "lLife",
    "dInputDate", "dTransDate", "dDisposeDate", "iInputPeriod", "iTransPeriod", "sVoucherNum",
    "dblValue", "dblDecDeprT", "dblBV", "dblBVRate", "dblTransInDeprTCard"};
static const std::set<std::string> kDeprColumns = {"sCardNum", "sDeprAssetNum", "dblInputDeprTotal"};

bool CAssetsFigures::Load() { return Read("", "", ""); }

bool CAssetsFigures::LoadAsset(const std::string& asset)
{
    const std::string q = CMqCwDB::SQLQuote(asset.c_str()).GetString();
    return Read(" WHERE sAssetNum = " + q, " WHERE sDeprAssetNum = " + q,
                " WHERE sNum IN (SELECT sVoucherNum FROM AS_Cards WHERE sAssetNum = " + q + ")");
}

bool CAssetsFigures::Read(const std::string& cards, const std::string& deprs, const std::string& sheets)
{
    *this = CAssetsFigures();
    CAssetsCard proto;
    bool ok = EachRow("SELECT " + ColumnList(Needed(proto.Columns(), kCardColumns)) + " FROM AS_Cards" + cards +
                          " ORDER BY sCardID",
                      [this](const CCells& cells) {
                          m_cards.emplace_back();
                          Assign(Needed(m_cards.back().Columns(), kCardColumns), cells);
                      });
    CAssetsDeprTransaction dproto;
    ok = ok && EachRow("SELECT " + ColumnList(Needed(dproto.Columns(), kDeprColumns)) + " FROM AS_DeprTransactions" +
                           deprs + " ORDER BY sCardNum",
                       [this](const CCells& cells) {
                           m_deprs.emplace_back();
                           Assign(Needed(m_deprs.back().Columns(), kDeprColumns), cells);
                           m_deprs.back().dblDepr[1] = mx::RoundCents(m_deprs.back().dblDepr[1]);
                       });
    ok = ok && EachRow("SELECT sNum, sBeforeVoucher, sAfterVoucher FROM AS_Vouchers" + sheets, [this](const CCells& cells) {
             if (cells.size() >= 3 && cells[0])
                 m_sheets[*cells[0]] = {mx::CMoney::Of(cells[1].value_or("").c_str()).ToDouble(),
                                        mx::CMoney::Of(cells[2].value_or("").c_str()).ToDouble()};
         });
    if (!ok) {
        *this = CAssetsFigures();
        return false;
    }
    for (size_t i = 0; i < m_cards.size(); ++i)
        if (!m_cards[i].sAssetNum.IsEmpty())
            m_byAsset[Key(m_cards[i].sAssetNum)].push_back(i);
    // One record per asset: the first by card number.
    for (size_t i = 0; i < m_deprs.size(); ++i)
        m_deprByAsset.emplace(Key(m_deprs[i].sDeprAssetNum), i);
    for (const auto& a : m_byAsset)
        m_assets.push_back(a.first);  // std::map orders by bytes
    return true;
}

const CAssetsDeprTransaction* CAssetsFigures::Depr(const std::string& asset) const
{
    const auto it = m_deprByAsset.find(asset);
    return it == m_deprByAsset.end() ? nullptr : &m_deprs[it->second];
}

CAssetAt CAssetsFigures::At(const std::string& asset, int month) const
{
    CAssetAt a;
    const auto it = m_byAsset.find(asset);
    if (it != m_byAsset.end())
        for (auto i = it->second.rbegin(); i != it->second.rend(); ++i)
            if (ValidAt(m_cards[*i], month)) {
                a.version = &m_cards[*i];
                break;
            }
    a.disposed = a.version && a.version->iOptType == kOptReduction;
    a.depr = Depr(asset);
    if (a.depr) {
        a.accumulated = DeprTotalAtEnd(*a.depr, month);
        a.monthDepr = a.depr->GetDepr(month);
    }
    return a;
}

std::vector<const CAssetsCard*> CAssetsFigures::Events(const std::string& asset, int month) const
{
    std::vector<const CAssetsCard*> out;
    const auto it = m_byAsset.find(asset);
    if (it != m_byAsset.end())
        for (size_t i : it->second)
            if (EventAt(m_cards[i], month))
                out.push_back(&m_cards[i]);
    return out;
}

const CAssetsCard* CAssetsFigures::Latest(const std::string& asset) const
{
    const auto it = m_byAsset.find(asset);
    return it == m_byAsset.end() ? nullptr : &m_cards[it->second.back()];
}

int CAssetsFigures::FirstInputPeriod(const std::string& asset) const
{
    int first = 0;
    const auto it = m_byAsset.find(asset);
    if (it != m_byAsset.end())
        for (size_t i : it->second)
            if (first == 0 || m_cards[i].iInputPeriod < first)
                first = m_cards[i].iInputPeriod;
    return first;
}

int CAssetsFigures::FirstMonth() const
{
    int first = 0;
    for (const CAssetsCard& c : m_cards)
        if (first == 0 || c.iInputPeriod < first)
            first = c.iInputPeriod;
    return first < 1 ? 1 : first;
}

void CAssetsFigures::Sheet(const CString& num, double& before, double& after) const
{
    before = after = 0;
    const auto it = m_sheets.find(Key(num));
    if (num.IsEmpty() || it == m_sheets.end())
        return;
    before = it->second.first;
    after = it->second.second;
}

// ---- the general ledger ------------------------------------------------------

std::vector<CLedgerMonth> LedgerMonths(const CAssetsFigures& f, int loginMonth)
{
    std::vector<CLedgerMonth> out;
    for (int p = f.FirstMonth(); p <= loginMonth; ++p) {
        CLedgerMonth m;
        m.month = p;
        double monthDepr = 0;
        for (const std::string& asset : f.Assets()) {
            const CAssetAt a = f.At(asset, p);
            for (const CAssetsCard* v : f.Events(asset, p)) {
                double before = 0, after = 0;
                f.Sheet(v->sVoucherNum, before, after);
                switch (v->iOptType) {
                case kOptOriginal:
                case kOptAddition:
                    m.valueIn += v->dblValue;
                    break;
                case 0:
                    m.valueIn += after - before;
                    break;
                case 1:
                    m.valueOut += before - after;
                    break;
                case 6:
                    (after - before > 0 ? m.deprIn : m.deprOut) += std::abs(after - before);
                    break;
                case kOptReduction:
                    m.valueOut += v->dblValue;
                    m.deprOut += a.accumulated;
                    break;
                default:
                    break;
                }
            }
            if (a.version)
                monthDepr += a.monthDepr;
            if (a.Live()) {
                m.valueBalance += a.version->dblValue;
                m.deprBalance += a.accumulated;
            }
        }
        m.deprIn += monthDepr;
        out.push_back(m);
    }
    return out;
}

// ---- the statistics ----------------------------------------------------------

int TypePrefixLength(const CString& scheme, int level)
{
    if (level < 1 || scheme.GetLength() < level)
        return -1;
    int n = 0;
    for (int i = 0; i < level; ++i)
        n += scheme.GetString()[i] - '0';
    return n;
}

std::vector<CStatGroup> StatisticsGroups(const CAssetsFigures& f, int month, EStatKind kind, int prefixLength)
{
    std::map<std::pair<std::string, std::string>, CStatGroup> groups;
    for (const std::string& asset : f.Assets()) {
        const CAssetAt a = f.At(asset, month);
        if (!a.Live())
            continue;
        std::string type = Key(a.version->sTypeNum);
        if (kind != kStatDept && prefixLength >= 0) {
            if (static_cast<int>(type.size()) < prefixLength)
                continue;
            type.resize(static_cast<size_t>(prefixLength));
        }
        if (kind != kStatDept && prefixLength < 0)
            type.clear();
        const std::string dept = kind == kStatType ? std::string() : Key(a.version->sDeptNum);
        if (kind == kStatDept)
            type.clear();
        CStatGroup& g = groups[{dept, type}];
        if (g.count == 0) {
            g.dept = dept;
            g.type = type;
            g.life = a.version->lLife;
        }
        ++g.count;
        g.salvage += a.version->dblBV;
        g.value += a.version->dblValue;
        g.accumulated += a.accumulated;
        g.monthDepr += a.monthDepr;
    }
    std::vector<CStatGroup> out;
    for (auto& g : groups)
        out.push_back(g.second);
    return out;
}

// ---- the depreciation allocation ---------------------------------------------

std::vector<CAllocRow> AllocationRows(const CAssetsFigures& f, int month, bool byDept)
{
    std::map<std::pair<std::string, std::string>, double> sums;
    for (const std::string& asset : f.Assets()) {
        const CAssetAt a = f.At(asset, month);
        if (!a.version || a.monthDepr == 0)
            continue;
        const std::string key = Key(byDept ? a.version->sDeptNum : a.version->sTypeNum);
        if (key.empty())
            continue;
        sums[{key, Key(a.version->sDeprSubjectNum)}] += a.monthDepr;
    }
    std::vector<CAllocRow> out;
    for (const auto& s : sums)
        if (s.second != 0)
            out.push_back({s.first.first, s.first.second, s.second});
    return out;
}

// ---- the depreciation list ---------------------------------------------------

double CDeprListRow::Year() const
{
    double sum = 0;
    for (int m = 1; m <= 12; ++m)
        sum += depr[m];
    return sum;
}

std::vector<CDeprListRow> DeprListRows(const CAssetsFigures& f, int month, bool byAssetNum)
{
    std::vector<CDeprListRow> out;
    for (const std::string& asset : f.Assets()) {
        const CAssetAt a = f.At(asset, month == 0 ? 12 : month);
        if (!a.depr)
            continue;
        CDeprListRow r;
        bool any = false;
        for (int m = 1; m <= 12; ++m) {
            r.depr[m] = a.depr->GetDepr(m);
            any = any || (month == 0 ? r.depr[m] != 0 : m == month && r.depr[m] != 0);
        }
        const CAssetsCard* v = month == 0 ? f.Latest(asset) : a.version;
        if (!any || !v)
            continue;
        r.cardNum = v->sCardNum.GetString();
        r.assetNum = asset;
        r.name = v->sAssetName;
        r.value = v->dblValue;
        r.salvage = v->dblBV;
        r.rate = MonthlyRate(v->lLife, v->dblBVRate);
        r.accumulated = a.accumulated;
        out.push_back(r);
    }
    std::stable_sort(out.begin(), out.end(), [byAssetNum](const CDeprListRow& x, const CDeprListRow& y) {
        return byAssetNum ? x.assetNum < y.assetNum : x.cardNum < y.cardNum;
    });
    return out;
}

// ---- the depreciation detail table ---------------------------------------------

std::vector<CDeprDetailRow> DeprDetailRows(const CAssetsFigures& f, int month, const std::string& dept)
{
    std::map<std::string, CDeprDetailRow> rows;
    for (const std::string& asset : f.Assets()) {
        const CAssetAt now = f.At(asset, month);
        if (!now.version || (!dept.empty() && Key(now.version->sDeptNum) != dept))
            continue;
        CDeprDetailRow& r = rows[Key(now.version->sTypeNum)];
        r.type = Key(now.version->sTypeNum);
        const CAssetAt before = f.At(asset, month - 1);
        if (before.Live())
            r.valueBefore += before.version->dblValue, r.deprBefore += before.monthDepr;
        if (now.Live())
            r.value += now.version->dblValue, r.depr += now.monthDepr;
        for (const CAssetsCard* v : f.Events(asset, month - 1)) {
            double b = 0, a = 0;
            f.Sheet(v->sVoucherNum, b, a);
            switch (v->iOptType) {
            case 0:
                r.increase += a - b;
                break;
            case 1:
                r.decrease += b - a;
                break;
            case kOptOriginal:
            case kOptAddition:
                r.increase += v->dblValue;
                break;
            case kOptReduction:
                r.decrease += v->dblValue;
                break;
            default:
                break;
            }
        }
    }
    std::vector<CDeprDetailRow> out;
    for (auto& r : rows)
        out.push_back(r.second);
    return out;
}

// ---- the same figures grouped in the engine -------------------------------------
//
// Text keys are grouped and matched as `x || ''`: the columns compare without
// case on both engines, the figures above by their bytes. The groups come back
// in no order and are put in order here, by their bytes as above.

namespace {

std::string Num(int n) { return std::to_string(n); }

// An amount cell as the money type reads it (0 for a missing or NULL cell).
double D(const CCells& cells, size_t i)
{
    return i < cells.size() ? mx::CMoney::Of(cells[i].value_or("").c_str()).ToDouble() : 0;
}
LONG L(const CCells& cells, size_t i)
{
    return i < cells.size() ? static_cast<LONG>(std::atol(cells[i].value_or("").c_str())) : 0;
}
std::string T(const CCells& cells, size_t i) { return i < cells.size() ? cells[i].value_or("") : std::string(); }

// The month from which a version is valid (ValidAt), of the row x ("" for
// the row of the query itself); NULL where x is a left join's missing row.
std::string ValidFrom(const std::string& x = std::string())
{
    const std::string t = x.empty() ? x : x + ".", p = t + "iTransPeriod";
    return "CASE " + (x.empty() ? std::string() : "WHEN " + t + "sCardID IS NULL THEN NULL ") + "WHEN COALESCE(" + p +
           ", 0) <> 0 THEN " + p + " ELSE COALESCE(" + t + "iInputPeriod, 0) END";
}
// Whether some asset number has more than one depreciation record (a walk of
// the records' index by their asset numbers' bytes); true when the query
// fails, so that the join below stays the one that holds for every book.
bool SharedRecords()
{
    bool shared = false;
    return !EachRow("SELECT 1 FROM AS_DeprTransactions WHERE sDeprAssetNum || '' <> '' GROUP BY sDeprAssetNum || '' "
                    "HAVING COUNT(*) > 1 LIMIT 1",
                    [&](const CCells&) { shared = true; }) ||
           shared;
}
// The depreciation record d of the asset whose number is the column asset,
// the first by card number. Where no asset has two records, d is joined on
// the asset number's bytes; else its first card number is found per row
// through the records' index (no grouping of every record to join against).
std::string DeprOfAsset(const char* asset, bool shared)
{
    if (!shared)
        return std::string(" LEFT JOIN AS_DeprTransactions d ON d.sDeprAssetNum || '' = ") + asset;
    return std::string(" LEFT JOIN AS_DeprTransactions d ON d.sCardNum = (SELECT MIN(sCardNum) FROM "
                       "AS_DeprTransactions WHERE sDeprAssetNum || '' = ") +
           asset + ")";
}
// The rows of the versions valid at month p, one per asset (c), with the
// asset's depreciation record (d, the first by card number; NULL without).
std::string AtFrom(int p)
{
    return std::string(" FROM (SELECT sAssetNum || '' AS a, MAX(sCardID) AS id FROM AS_Cards WHERE sAssetNum || '' "
                       "<> '' AND ") +
           ValidFrom() + " <= " + Num(p) + " GROUP BY sAssetNum || '') v JOIN AS_Cards c ON c.sCardID = v.id" +
           DeprOfAsset("v.a", SharedRecords());
}

// DeprTotalAtEnd of record d at month p: the first total of slots p down to
// 0 that is not zero to the money's four places, else the total brought in.
std::string AccAt(int p)
{
    std::string acc = "COALESCE(CASE";
    for (int k = std::min(p, CAssetsDeprTransaction::kSlots - 1); k >= 0; --k)
        acc += " WHEN ABS(d.dblDeprT" + Num(k) + ") >= 0.00005 THEN d.dblDeprT" + Num(k);
    return acc + " ELSE d.dblInputDeprTotal END, 0)";
}

// The month's depreciation slot of record d; January's is rounded to the
// cent when read (RoundedDepr): its values off the cent are grouped on.
std::string DeprAt(int p)
{
    return p >= 0 && p < CAssetsDeprTransaction::kSlots ? "COALESCE(d.dblDepr" + Num(p) + ", 0)" : std::string("0");
}
bool RoundsDepr(int p) { return p == 1; }
// The slot as a group key: 0 for a value within 1e-8 of a whole cent (its
// rounding changes no sum of fewer than 500,000 to the cent), else the
// value, rounded per asset.
std::string RawKey(int p)
{
    const std::string v = DeprAt(p);
    return "CASE WHEN ABS(" + v + " * 100 - ROUND(" + v + " * 100)) < 0.000001 THEN 0 ELSE " + v + " END";
}
std::string GroupOnRaw(int p) { return RoundsDepr(p) ? ", " + RawKey(p) : std::string(); }
double RoundedDepr(int p, double raw) { return RoundsDepr(p) ? mx::RoundCents(raw) : raw; }

// One month's depreciation of a group: its sum, or with the slot rounded per
// asset, the group's count of that raw value times its rounded value.
double GroupDepr(int p, double sum, double raw, int count)
{
    return RoundsDepr(p) && raw != 0 ? count * RoundedDepr(p, raw) : sum;
}

const char* const kLive = "COALESCE(c.iOptType, 0) <> 11";

}  // namespace

bool StatisticsGroups(int month, EStatKind kind, int prefixLength, std::vector<CStatGroup>& out)
{
    out.clear();
    const std::string md = DeprAt(month);
    const std::string raw = RoundsDepr(month) ? RawKey(month) : std::string("0");
    struct CFirst
    {
        std::string asset;
        LONG life = 0;
    };
    std::map<std::pair<std::string, std::string>, std::pair<CStatGroup, CFirst>> groups;
    const bool ok = EachRow(
        "SELECT c.sDeptNum || '', c.sTypeNum || '', COALESCE(c.lLife, 0), " + raw +
            ", COUNT(*), SUM(c.dblValue), SUM(c.dblBV), SUM(" + AccAt(month) + "), SUM(" + md + "), MIN(v.a)" +
            AtFrom(month) + " WHERE " + kLive +
            " GROUP BY c.sDeptNum || '', c.sTypeNum || '', COALESCE(c.lLife, 0)" + GroupOnRaw(month),
        [&](const CCells& r) {
            std::string type = T(r, 1);
            if (kind != kStatDept && prefixLength >= 0) {
                if (static_cast<int>(type.size()) < prefixLength)
                    return;
                type.resize(static_cast<size_t>(prefixLength));
            }
            if (kind == kStatDept || prefixLength < 0)
                type.clear();
            const std::string dept = kind == kStatType ? std::string() : T(r, 0);
            auto& [g, first] = groups[{dept, type}];
            const int count = static_cast<int>(L(r, 4));
            const std::string asset = T(r, 9);
            if (g.count == 0 || asset < first.asset)
                first = {asset, L(r, 2)};
            g.dept = dept;
            g.type = type;
            g.count += count;
            g.value += D(r, 5);
            g.salvage += D(r, 6);
            g.accumulated += D(r, 7);
            g.monthDepr += GroupDepr(month, D(r, 8), D(r, 3), count);
        });
    if (!ok)
        return false;
    for (auto& g : groups) {
        g.second.first.life = g.second.second.life;
        out.push_back(g.second.first);
    }
    return true;
}

bool AllocationRows(int month, bool byDept, std::vector<CAllocRow>& out)
{
    out.clear();
    const std::string md = DeprAt(month);
    const std::string raw = RoundsDepr(month) ? RawKey(month) : std::string("0");
    const std::string key = byDept ? "c.sDeptNum || ''" : "c.sTypeNum || ''";
    std::map<std::pair<std::string, std::string>, double> sums;
    const bool ok =
        EachRow("SELECT " + key + ", c.sDeprSubjectNum || '', " + raw + ", COUNT(*), SUM(" + md + ")" + AtFrom(month) +
                    // January: the slots that do not round to nothing.
                    " WHERE " + (RoundsDepr(month) ? "ABS(" + md + ") * 100 + 0.50001 >= 1" : md + " <> 0") +
                    " GROUP BY " + key + ", c.sDeprSubjectNum || ''" + GroupOnRaw(month),
                [&](const CCells& r) {
                    const double depr = GroupDepr(month, D(r, 4), D(r, 2), static_cast<int>(L(r, 3)));
                    if (!T(r, 0).empty())
                        sums[{T(r, 0), T(r, 1)}] += depr;
                });
    if (!ok)
        return false;
    for (const auto& s : sums)
        if (s.second != 0)
            out.push_back({s.first.first, s.first.second, s.second});
    return true;
}

bool LedgerMonths(int loginMonth, std::vector<CLedgerMonth>& out)
{
    out.clear();
    // The book's first month as CAssetsFigures::FirstMonth finds it over the
    // versions by id: a version entered in month 0 starts the search again.
    CCells cells;
    if (!FirstRow("SELECT MIN(iInputPeriod), COUNT(*) FROM AS_Cards WHERE sCardID > (SELECT COALESCE(MAX(sCardID), "
                  "-2147483647) FROM AS_Cards WHERE COALESCE(iInputPeriod, 0) = 0)",
                  cells))
        return false;
    int first = L(cells, 1) > 0 ? static_cast<int>(L(cells, 0)) : 0;
    first = first < 1 ? 1 : first;
    if (first > loginMonth)
        return true;
    std::map<int, CLedgerMonth> months;
    for (int p = first; p <= loginMonth; ++p)
        months[p].month = p;
    const std::string range = " BETWEEN " + Num(first) + " AND " + Num(loginMonth);
    // Value changes and depreciation adjustments by their sheets' before and
    // after values (none without a sheet).
    bool ok = EachRow("SELECT c.iTransPeriod, COALESCE(c.iOptType, 0), s.sBeforeVoucher || '', s.sAfterVoucher || '', "
                      "COUNT(*) FROM AS_Cards c LEFT JOIN AS_Vouchers s ON c.sVoucherNum <> '' AND s.sNum = "
                      "c.sVoucherNum AND s.sNum || '' = c.sVoucherNum || '' WHERE c.sAssetNum || '' <> '' AND "
                      "COALESCE(c.iOptType, 0) IN (0, 1, 6) AND c.iTransPeriod" +
                          range +
                          " GROUP BY c.iTransPeriod, COALESCE(c.iOptType, 0), s.sBeforeVoucher || '', "
                          "s.sAfterVoucher || ''",
                      [&](const CCells& r) {
                          CLedgerMonth& m = months[static_cast<int>(L(r, 0))];
                          const double before = D(r, 2), after = D(r, 3), n = static_cast<double>(L(r, 4));
                          switch (L(r, 1)) {
                          case 0:
                              m.valueIn += n * (after - before);
                              break;
                          case 1:
                              m.valueOut += n * (before - after);
                              break;
                          default:
                              (after - before > 0 ? m.deprIn : m.deprOut) += n * std::abs(after - before);
                              break;
                          }
                      });
    // Each month's balances of the live versions and its depreciation, in one
    // read of the versions with the months in which each is its asset's: from
    // the month it is valid (f) until the month of the first later version by
    // id that is valid (u, NULL: none; the later versions found through the
    // index of the cards by their asset numbers' bytes). Each month's figures
    // are sums over the versions that are their asset's in it (no grouping of
    // the versions: no sort of every version with its record).
    const std::string versions =
        " FROM (SELECT v.sAssetNum || '' AS a, v.iOptType, v.iTransPeriod, v.dblValue, " + ValidFrom("v") +
        " AS f, MIN(" + ValidFrom("x") +
        ") AS u FROM AS_Cards v LEFT JOIN AS_Cards x ON x.sAssetNum || '' = v.sAssetNum || '' AND x.sCardID > "
        "v.sCardID WHERE v.sAssetNum || '' <> '' GROUP BY v.sCardID) c" +
        DeprOfAsset("c.a", SharedRecords());
    const auto at = [](int p) { return "c.f <= " + Num(p) + " AND (c.u IS NULL OR c.u > " + Num(p) + ")"; };
    // A reduction made in its month f: its value and the asset's accumulated
    // depreciation go out in f. A reduction entered as such is no event.
    const std::string reduction = "c.iOptType = " + Num(kOptReduction) + " AND COALESCE(c.iTransPeriod, 0) <> 0";
    // The entries of the months (an original or an addition entered as such,
    // in its month f) are summed in the same scan; an entry is read even where
    // a later version is valid before the first month (it adds to no balance).
    const std::string entry = "c.iOptType IN (" + Num(kOptOriginal) + ", " + Num(kOptAddition) +
                              ") AND COALESCE(c.iTransPeriod, 0) = 0";
    // January's slot is rounded per asset: the slots on a whole cent are
    // summed, the others counted here and read apart, by their values.
    const std::string onCent = "ABS(" + DeprAt(1) + " * 100 - ROUND(" + DeprAt(1) + " * 100)) < 0.000001";
    constexpr size_t kPerMonth = 7;
    std::string sums;
    for (int p = first; p <= loginMonth; ++p) {
        const std::string in = at(p), live = std::string(kLive) + " AND " + in, f = "c.f = " + Num(p) + " AND ";
        sums += ", SUM(CASE WHEN " + in + (RoundsDepr(p) ? " AND " + onCent : std::string()) + " THEN " + DeprAt(p) +
                " END), COUNT(CASE WHEN " +
                (RoundsDepr(p) ? in + " AND NOT (" + onCent + ")" : std::string("1 = 0")) +
                " THEN 1 END), SUM(CASE WHEN " + live + " THEN c.dblValue END), SUM(CASE WHEN " + live + " THEN " +
                AccAt(p) + " END), SUM(CASE WHEN " + f + entry + " THEN c.dblValue END), SUM(CASE WHEN " + f +
                reduction + " THEN c.dblValue END), SUM(CASE WHEN " + f + reduction + " THEN " + AccAt(p) + " END)";
    }
    const std::string where = " WHERE c.f <= " + Num(loginMonth) + " AND (c.u IS NULL OR c.u > " + Num(first) +
                              " OR (" + entry + " AND c.f >= " + Num(first) + "))";
    std::vector<int> offCent;
    ok = ok && EachRow("SELECT COUNT(*)" + sums + versions + where, [&](const CCells& r) {
             for (int p = first; p <= loginMonth; ++p) {
                 const size_t k = 1 + kPerMonth * static_cast<size_t>(p - first);
                 CLedgerMonth& m = months[p];
                 m.deprIn += D(r, k);
                 if (L(r, k + 1) > 0)
                     offCent.push_back(p);
                 m.valueBalance += D(r, k + 2);
                 m.deprBalance += D(r, k + 3);
                 m.valueIn += D(r, k + 4);
                 m.valueOut += D(r, k + 5);
                 m.deprOut += D(r, k + 6);
             }
         });
    for (int p : offCent)
        ok = ok && EachRow("SELECT " + DeprAt(p) + ", COUNT(*)" + versions + " WHERE " + at(p) + " AND NOT (" +
                               onCent + ") GROUP BY " + DeprAt(p),
                           [&](const CCells& r) {
                               months[p].deprIn += GroupDepr(p, 0, D(r, 0), static_cast<int>(L(r, 1)));
                           });
    if (!ok)
        return false;
    for (auto& m : months)
        out.push_back(m.second);
    return true;
}

}  // namespace assets
