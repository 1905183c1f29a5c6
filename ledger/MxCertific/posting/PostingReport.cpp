// The posting report and the auxiliary report of a set of vouchers, summed
// exactly from their lines: per account with every ancestor by the code
// rule, and per auxiliary key. Lines of voided vouchers count in neither, so
// the auxiliary balances posted from one agree with the account balances
// posted from the other.
#include "PostingReport.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"

namespace mx::certific {

long long QuantityFromText(const char* text)
{
    if (!text || !*text)
        return 0;
    return std::llround(std::strtod(text, nullptr) * 1e6);
}

CString QuantitySql(long long millionths)
{
    const unsigned long long a =
        millionths < 0 ? 0ull - static_cast<unsigned long long>(millionths) : static_cast<unsigned long long>(millionths);
    CString s;
    s.Format("%s%llu.%06llu", millionths < 0 ? "-" : "", a / 1000000ull, a % 1000000ull);
    return s;
}

}  // namespace mx::certific

namespace {

using mx::certific::MoneyFromText;
using mx::certific::QuantityFromText;

CString IdList(const std::vector<DWORD>& ids)
{
    CString s;
    for (size_t i = 0; i < ids.size(); ++i) {
        CString n;
        n.Format("%s%u", i ? "," : "", static_cast<unsigned>(ids[i]));
        s += n;
    }
    return s;
}

LONG ToLong(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

// A whole number as the engine prints it (0 for an empty cell); false for
// anything else.
bool WholeFromText(const std::string& s, std::int64_t& v)
{
    v = 0;
    if (s.empty())
        return true;
    char* end = nullptr;
    errno = 0;
    v = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

// Each ancestor's code of an account by the code rule, one digit per
// level: the code's proper prefixes at the levels' ends, shortest first.
template <class F>
void ForEachAncestor(const std::string& grade, const std::string& code, F f)
{
    size_t len = 0;
    for (char g : grade) {
        if (g < '1' || g > '9')
            break;
        len += static_cast<size_t>(g - '0');
        if (len >= code.size())
            break;
        assert(len > 0 && len < code.size());  // a proper prefix: an ancestor, never the account
        f(code.substr(0, len));
    }
}

// Chart rows named per read, by id or by code.
constexpr size_t kChartBatch = 500;

struct CChartRow
{
    LONG lId = 0;
    std::string sCode, sName, sUnit;
    LONG byExchId = 0;
    bool bDirect = true;
};

void AddSide(CPostingRow& row, bool debit, CURRENCY money, CURRENCY foreign, long long qty)
{
    if (debit) {
        row.mDebit.int64 += money.int64;
        row.mFDebit.int64 += foreign.int64;
        row.qDebit += qty;
    } else {
        row.mCredit.int64 += money.int64;
        row.mFCredit.int64 += foreign.int64;
        row.qCredit += qty;
    }
}

void FromChart(CPostingRow& row, const CChartRow& a, const std::map<LONG, std::string>& currencies)
{
    row.sCode = a.sCode.c_str();
    row.sName = a.sName.c_str();
    row.sUnit = a.sUnit.c_str();
    row.lCodeId = a.lId;
    row.bDirect = a.bDirect ? TRUE : FALSE;
    auto c = currencies.find(a.byExchId);
    row.sCurrency = c != currencies.end() ? c->second.c_str() : "";
}


// The optional keys of the grouped read, in the order of its columns: the
// key's expression, the value an empty cell of it reads as, and the test
// that a line uses it.
struct COptionalKey
{
    const char* lpszKey;
    const char* lpszEmpty;
    const char* lpszUsed;
};
const COptionalKey kOptional[CPostingReport::kOptionalKeys] = {
    {"dAmount", "0", "COALESCE(dAmount, 0) <> 0"},
    {"lItemId", "0", "COALESCE(lItemId, 0) <> 0"},
    {"lDeptId", "0", "COALESCE(lDeptId, 0) <> 0"},
    {"lPersonId", "0", "COALESCE(lPersonId, 0) <> 0"},
    {"lEnterId", "0", "COALESCE(lEnterId, 0) <> 0"},
    {"sItemId || ''", "''", "COALESCE(sItemId, '') <> ''"},
};

}  // namespace

CString CPostingReport::KeysUsedColumns()
{
    CString s;
    for (const COptionalKey& k : kOptional)
        s += CString(s.IsEmpty() ? "" : ", ") + "MAX(CASE WHEN " + k.lpszUsed + " THEN 1 ELSE 0 END)";
    return s;
}

unsigned CPostingReport::KeysUsed(const std::vector<std::string>& cells, size_t nFirst)
{
    unsigned used = 0;
    for (size_t i = 0; i < static_cast<size_t>(kOptionalKeys) && nFirst + i < cells.size(); ++i)
        if (ToLong(cells[nFirst + i]) != 0)
            used |= 1u << i;
    return used;
}

CString CPostingReport::GroupedSql(unsigned used, const CString& from)
{
    auto key = [used](int i) {
        return (used >> i & 1u) ? CString(kOptional[i].lpszKey) : CString(kOptional[i].lpszEmpty);
    };
    CString groupBy = "lCodeId, bDirect";
    for (int i = 0; i < kOptionalKeys; ++i)
        if (used >> i & 1u)
            groupBy += CString(", ") + kOptional[i].lpszKey;
    // The columns BuildGrouped reads: account, side, amount, quantity,
    // foreign amount, the four ids, the class, the count.
    return "SELECT lCodeId, bDirect, MX_MONEYSUM(mMoney), " + key(0) + ", MX_MONEYSUM(mForeign), " + key(1) + ", " +
           key(2) + ", " + key(3) + ", " + key(4) + ", " + key(5) + ", COUNT(*) " + from + " GROUP BY " + groupBy;
}

CPostingReport::Status CPostingReport::Build(CMqCwDB* pDB, const std::vector<DWORD>& tieIds)
{
    if (!pDB || !CMqCwDB::QRY_CurrDB()) {
        m_posting.clear();
        m_auxiliary.clear();
        return m_status = ReportNoDatabase;
    }
    return Build([pDB](const CString& sql, CCertificRows& rows) { return MqCwQueryRows(pDB, sql.GetString(), rows); },
                 tieIds);
}

CPostingReport::Status CPostingReport::Start(const CReader& read, std::string& grade)
{
    m_posting.clear();
    m_auxiliary.clear();
    m_postDebit = m_postCredit = m_auxDebit = m_auxCredit = CURRENCY{};
    m_nLines = 0;

    // The code rule: one digit per level, the length of its segment.
    CCertificRows rows;
    CString sql;
    if (g_lAccountId > 0)
        sql.Format("SELECT sGrade FROM zAccountM WHERE lId = %d", static_cast<int>(g_lAccountId));
    else
        sql = "SELECT sGrade FROM zAccountM WHERE lId > 0 ORDER BY lId";
    if (!read(sql, rows) || rows.empty() || rows[0].empty())
        return m_status = ReportNoAccountSet;
    grade = rows[0][0];
    return m_status = ReportOk;
}

CPostingReport::Status CPostingReport::Build(const CReader& read, const std::vector<DWORD>& tieIds)
{
    std::string grade;
    if (Start(read, grade) != ReportOk)
        return m_status;
    // Every line of the vouchers that are not voided.
    CCertificRows lines;
    if (!tieIds.empty() &&
        !read("SELECT s.lCodeId, s.bDirect, s.mMoney, s.dAmount, s.mForeign, s.lItemId, s.lDeptId, s.lPersonId, "
              "s.lEnterId, s.sItemId FROM UnregSub s, UnregMain h WHERE s.lTieId = h.lTieId AND h.byFlag = 0 AND "
              "s.lTieId IN (" +
                  IdList(tieIds) + ")",
              lines))
        return m_status = ReportReadFailed;
    return Sum(read, grade, lines, 0);
}

CPostingReport::Status CPostingReport::Build(const CReader& read, const CCertificRows& lines, size_t nFirst)
{
    std::string grade;
    if (Start(read, grade) != ReportOk)
        return m_status;
    return Sum(read, grade, lines, nFirst);
}

CPostingReport::Status CPostingReport::BuildGrouped(const CReader& read, const CCertificRows& groups)
{
    std::string grade;
    if (Start(read, grade) != ReportOk)
        return m_status;
    return Sum(read, grade, groups, 0, true);
}

CPostingReport::Status CPostingReport::Sum(const CReader& read, const std::string& grade, const CCertificRows& lines,
                                           size_t nFirst, bool bGrouped)
{
    // The chart rows of the lines' accounts, then those of their ancestors
    // by the code rule: a run reads the accounts it touches, whatever the
    // size of the chart.
    std::set<LONG> ids;
    for (const auto& row : lines) {
        if (row.size() < nFirst + (bGrouped ? 11 : 10))
            return m_status = ReportReadFailed;
        ids.insert(ToLong(row[nFirst]));
    }
    std::map<LONG, CChartRow> byId;
    std::map<std::string, const CChartRow*> byCode;
    auto take = [&](const std::vector<CString>& keys, const char* column) {
        for (size_t from = 0; from < keys.size(); from += kChartBatch) {
            CString in;
            for (size_t i = from; i < std::min(keys.size(), from + kChartBatch); ++i)
                in += (i > from ? "," : "") + keys[i];
            CCertificRows chart;
            if (!read(CString("SELECT lId, sCode, sCodeName, byExchId, sMeasure, bDirect FROM Code WHERE lId > 0 AND ") +
                          column + " IN (" + in + ") ORDER BY lId",
                      chart))
                return false;
            for (const auto& r : chart) {
                if (r.size() < 6)
                    return false;
                CChartRow a;
                a.lId = ToLong(r[0]);
                a.sCode = r[1];
                a.sName = r[2];
                a.byExchId = ToLong(r[3]);
                a.sUnit = r[4];
                a.bDirect = ToLong(r[5]) != 0;
                byCode[a.sCode] = &(byId[a.lId] = a);
            }
        }
        return true;
    };
    std::vector<CString> keys;
    for (LONG id : ids) {
        CString n;
        n.Format("%d", static_cast<int>(id));
        keys.push_back(n);
    }
    if (!take(keys, "lId"))
        return m_status = ReportReadFailed;
    std::set<std::string> missing;
    for (const auto& [id, a] : byId)
        ForEachAncestor(grade, a.sCode, [&](const std::string& code) {
            if (byCode.find(code) == byCode.end())
                missing.insert(code);
        });
    keys.clear();
    for (const std::string& code : missing)
        keys.push_back(CMqCwDB::SQLQuote(code.c_str()));
    CCertificRows currencies;
    if (!take(keys, "sCode") || !read("SELECT byExchId, sExchName FROM Cyrency", currencies))
        return m_status = ReportReadFailed;
    std::map<LONG, std::string> names;
    for (const auto& r : currencies)
        if (r.size() >= 2)
            names[ToLong(r[0])] = r[1];

    // Posting rows by code (leaves and ancestors merged), auxiliary rows by
    // code and key.
    std::map<std::string, CPostingRow> posting;
    using AuxKey = std::tuple<std::string, LONG, LONG, LONG, LONG, std::string>;
    std::map<AuxKey, CPostingRow> auxiliary;
    struct CAccountRows
    {
        const CChartRow* pChart = nullptr;
        CPostingRow* pLeaf = nullptr;
        std::vector<CPostingRow*> ancestors;
    };
    std::unordered_map<LONG, CAccountRows> accounts;
    std::unordered_map<LONG, CPostingRow*> plainAux;
    for (const auto& row : lines) {
        const std::string* l = row.data() + nFirst;
        const LONG codeId = ToLong(l[0]);
        const bool debit = ToLong(l[1]) != 0;
        CURRENCY money{}, foreign{};
        long long qty = QuantityFromText(l[3].c_str());
        if (bGrouped) {
            // Sums in ten-thousandths, empty where the group has no value.
            const long long count = std::atoll(l[10].c_str());
            if (count <= 0 || !WholeFromText(l[2], money.int64) || !WholeFromText(l[4], foreign.int64))
                return m_status = ReportReadFailed;
            qty *= count;
            m_nLines += static_cast<int>(count);
        } else {
            if (!MoneyFromText(l[2].c_str(), money) || !MoneyFromText(l[4].c_str(), foreign))
                return m_status = ReportReadFailed;
            ++m_nLines;
        }
        (debit ? m_postDebit : m_postCredit).int64 += money.int64;

        // An account's rows are found once, at its first line: its leaf row,
        // its ancestors' rows and its row without an auxiliary key (a map's
        // rows stay where they are as others are added).
        auto known = accounts.find(codeId);
        if (known == accounts.end()) {
            auto account = byId.find(codeId);
            if (account == byId.end())
                return m_status = ReportNoAccount;
            const CChartRow& a = account->second;
            if (a.byExchId != 0 && names.find(a.byExchId) == names.end())
                return m_status = ReportNoCurrency;
            CAccountRows found;
            found.pChart = &a;
            found.pLeaf = &posting[a.sCode];
            if (!found.pLeaf->bLeaf) {
                FromChart(*found.pLeaf, a, names);
                found.pLeaf->bLeaf = TRUE;
            }
            bool chartHasAll = true;
            ForEachAncestor(grade, a.sCode, [&](const std::string& code) {
                auto parent = byCode.find(code);
                if (parent == byCode.end()) {
                    chartHasAll = false;
                    return;
                }
                CPostingRow& up = posting[parent->second->sCode];
                if (up.lCodeId == 0)
                    FromChart(up, *parent->second, names);
                found.ancestors.push_back(&up);
            });
            if (!chartHasAll)
                return m_status = ReportNoAccount;
            known = accounts.emplace(codeId, std::move(found)).first;
        }
        const CAccountRows& rows = known->second;
        const CChartRow& a = *rows.pChart;
        AddSide(*rows.pLeaf, debit, money, foreign, qty);
        // Ancestors carry the amounts only.
        for (CPostingRow* up : rows.ancestors)
            AddSide(*up, debit, money, CURRENCY{}, 0);

        const LONG item = ToLong(l[5]), dept = ToLong(l[6]), person = ToLong(l[7]), enter = ToLong(l[8]);
        const bool plain = item == 0 && dept == 0 && person == 0 && enter == 0 && l[9].empty();
        CPostingRow*& kept = plainAux[codeId];
        CPostingRow& aux = plain && kept ? *kept : auxiliary[AuxKey(a.sCode, item, dept, person, enter, l[9])];
        if (plain)
            kept = &aux;
        if (aux.lCodeId == 0) {
            FromChart(aux, a, names);
            aux.bLeaf = TRUE;
            aux.lItemId = item;
            aux.lDeptId = dept;
            aux.lPersonId = person;
            aux.lEnterId = enter;
            aux.sItemId = l[9].c_str();
        }
        AddSide(aux, debit, money, foreign, qty);
        (debit ? m_auxDebit : m_auxCredit).int64 += money.int64;
    }
    // Every line went into both reports once: their totals are the same sums.
    assert(bGrouped || m_nLines == static_cast<int>(lines.size()));
    assert(m_postDebit.int64 == m_auxDebit.int64 && m_postCredit.int64 == m_auxCredit.int64);
    for (auto& [code, row] : posting) {
        row.dDebit = static_cast<double>(row.qDebit) / 1e6;
        row.dCredit = static_cast<double>(row.qCredit) / 1e6;
        m_posting.push_back(row);
    }
    for (auto& [key, row] : auxiliary) {
        row.dDebit = static_cast<double>(row.qDebit) / 1e6;
        row.dCredit = static_cast<double>(row.qCredit) / 1e6;
        m_auxiliary.push_back(row);
    }
    return m_status = ReportOk;
}

CString CPostingReport::Message() const
{
    switch (m_status) {
    case ReportNoDatabase: return "Cann't select database!";
    case ReportNoAccountSet: return "数据库数据有误";
    case ReportNoAccount: return "科目表内没有该科目!";
    case ReportNoCurrency: return "科目的外币不存在!";
    case ReportReadFailed:
    case ReportOk: break;
    }
    return CString();
}

CString CPostingReport::AccountList() const
{
    CString s = " lCodeId IN (";
    for (size_t i = 0; i < m_posting.size(); ++i) {
        CString n;
        n.Format("%s%d", i ? "," : "", static_cast<int>(m_posting[i].lCodeId));
        s += n;
    }
    return s + ")";
}
