// The fixed-asset report figures over the year's rows.
#include "AssetsFigures.h"

#include "AssetsDepr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "MqCwDB.h"
#include "NumberFormat.h"
#include "MxbaseGlobals.h"
#include "MxMoney.h"

namespace assets {

namespace {

// Every row of a query, NULL cells kept apart; false when it failed.
bool EachRow(const std::string& sql, const std::function<void(const CCells&)>& row)
{
    char** buf = nullptr;
    int cols = 0, rows = 0;
    if (!g_pDB || g_pDB->QRYGetData(sql.c_str(), buf, cols, rows) != 0)
        return false;
    CCells cells(static_cast<size_t>(cols));
    for (int r = 0; buf && r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const char* v = buf[r * cols + c];
            cells[static_cast<size_t>(c)] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        row(cells);
    }
    g_pDB->QRYReleaseBuffer(buf, cols, rows);
    return true;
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

bool CAssetsFigures::Load()
{
    *this = CAssetsFigures();
    CAssetsCard proto;
    bool ok = EachRow("SELECT " + ColumnList(Needed(proto.Columns(), kCardColumns)) + " FROM AS_Cards ORDER BY sCardID",
                      [this](const CCells& cells) {
                          m_cards.emplace_back();
                          Assign(Needed(m_cards.back().Columns(), kCardColumns), cells);
                      });
    CAssetsDeprTransaction dproto;
    ok = ok && EachRow("SELECT " + ColumnList(Needed(dproto.Columns(), kDeprColumns)) +
                           " FROM AS_DeprTransactions ORDER BY sCardNum",
                       [this](const CCells& cells) {
                           m_deprs.emplace_back();
                           Assign(Needed(m_deprs.back().Columns(), kDeprColumns), cells);
                           m_deprs.back().dblDepr[1] = mx::RoundCents(m_deprs.back().dblDepr[1]);
                       });
    ok = ok && EachRow("SELECT sNum, sBeforeVoucher, sAfterVoucher FROM AS_Vouchers", [this](const CCells& cells) {
             if (cells.size() >= 3 && cells[0])
                 m_sheets[*cells[0]] = {std::atof(cells[1].value_or("").c_str()), std::atof(cells[2].value_or("").c_str())};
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

}  // namespace assets
