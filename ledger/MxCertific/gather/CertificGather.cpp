// The account summary's computation: the categories of the chosen type, the
// number range of the month, then the lines of the posted and (when asked)
// the unposted vouchers in range, each added to the entries of its account's
// ancestors at the chosen levels and once to the grand totals.
#include "CertificGather.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "BookData.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxbaseGlobals.h"

namespace mx::certific {

namespace {

// The two voucher stores: header table and how its lines are read.
struct CGatherStore
{
    const char* pszMain;
    bool bPosted;
};
const CGatherStore kPosted{"RegMain", true};
const CGatherStore kUnposted{"UnregMain", false};

// The money of one account on one side, as the summary adds it.
struct CGatherLine
{
    LONG lCodeId;
    bool bDebit;
    CURRENCY mMoney;
};

// The category condition "m.sSign IN (…)" of the type, or empty when the
// type has no categories.
CString CategoryCondition(const CString& strType)
{
    CString sql = "SELECT sSign FROM Sign";
    if (strType != kGatherAllTypes)
        sql += " WHERE sSignName = " + CMqCwDB::SQLQuote(strType);
    std::vector<std::string> signs;
    MqCwQueryColumn(g_pDB, sql, signs);
    CString list;
    for (const std::string& sign : signs)
        list += (list.IsEmpty() ? "" : ", ") + CMqCwDB::SQLQuote(sign.c_str());
    return list.IsEmpty() ? CString() : "m.sSign IN (" + list + ")";
}

// The largest voucher number of the month in the store; false without one.
bool LargestNumber(const CGatherStore& store, const CString& categories, int nMonth, LONG& lMax)
{
    CString sql;
    sql.Format("SELECT MAX(m.lRegId) FROM %s m WHERE %s AND m.byPeroid = %d", store.pszMain,
               categories.GetString(), nMonth);
    LONG value = 0;
    bool found = false;
    if (!MqCwQueryNumber(g_pDB, sql, value, &found) || !found)
        return false;
    lMax = value;
    return true;
}

// The month's lines of the store's non-voided vouchers in range, summed by
// the engine per account and side (the book data layer's one read of a
// period's lines); false when the read fails.
bool ReadLines(const CGatherStore& store, const CString& categories, int nMonth, LONG lFrom, LONG lTo,
               std::vector<CGatherLine>& lines)
{
    mx::books::CLineSumFilter f;
    f.lines = store.bPosted ? mx::books::EBookLines::Posted : mx::books::EBookLines::Unposted;
    f.nFirst = f.nLast = nMonth;
    f.bMoneyOnly = true;
    f.strWhere.Format("%s AND m.lRegId >= %d AND m.lRegId <= %d", categories.GetString(), static_cast<int>(lFrom),
                      static_cast<int>(lTo));
    std::vector<mx::books::CBookLineSum> sums;
    if (!mx::books::CBookData(g_pDB).LineSums(f, sums))
        return false;
    for (const mx::books::CBookLineSum& s : sums)
        lines.push_back({s.lCodeId, s.bDebit, s.mMoney});
    return true;
}

void Add(CURRENCY& sum, const CGatherLine& line) { sum.int64 += line.mMoney.int64; }

// Adds lines to the entries by code (and to the grand totals).
class CGatherAdder
{
public:
    CGatherAdder(const CGatherQuery& q, const std::vector<mx::books::CBookAccount>& chart, CGatherTotals& out)
        : m_out(out)
    {
        for (const mx::books::CBookAccount& a : chart) {
            m_accounts.emplace(a.lId, CAccount{a.strCode.GetString(), a.nGrade});
            m_names.emplace(a.strCode.GetString(), a.strName);
        }
        m_nFirst = q.nFirstLevel;
        m_nLast = q.nLastLevel;
        if (m_nFirst > m_nLast)
            std::swap(m_nFirst, m_nLast);
        // Cumulative code lengths by level, from the code-length rule.
        const char* grade = CGetData::m_pzAccountMInfo ? CGetData::m_pzAccountMInfo->sGrade : "";
        int sum = 0;
        m_lengths.push_back(0);
        for (const char* p = grade; *p >= '0' && *p <= '9'; ++p)
            m_lengths.push_back(sum += *p - '0');
    }

    void AddLines(const std::vector<CGatherLine>& lines)
    {
        for (const CGatherLine& line : lines) {
            const CAccount* a = Account(line.lCodeId);
            if (!a)
                continue;
            for (int level = m_nFirst; level <= m_nLast && level < static_cast<int>(m_lengths.size()); ++level) {
                const size_t length = static_cast<size_t>(m_lengths[static_cast<size_t>(level)]);
                if (a->code.size() < length)
                    break;
                CGatherEntry& e = Entry(a->code.substr(0, length));
                Add(line.bDebit ? e.mDebit : e.mCredit, line);
            }
            if (a->grade >= m_nFirst)
                Add(line.bDebit ? m_out.mDebit : m_out.mCredit, line);
        }
    }

    void Finish()
    {
        for (auto& [code, entry] : m_entries)
            m_out.entries.push_back(entry);
    }

private:
    struct CAccount
    {
        std::string code;
        int grade;
    };

    // The account of a line, from the chart read with the lines; null for
    // an id the chart lacks.
    const CAccount* Account(LONG lCodeId) const
    {
        const auto it = m_accounts.find(lCodeId);
        return it == m_accounts.end() ? nullptr : &it->second;
    }

    CGatherEntry& Entry(const std::string& code)
    {
        auto it = m_entries.find(code);
        if (it == m_entries.end()) {
            CGatherEntry e;
            e.strCode = code.c_str();
            const auto name = m_names.find(code);
            if (name != m_names.end())
                e.strName = name->second;
            it = m_entries.emplace(code, e).first;
        }
        return it->second;
    }

    std::map<std::string, CString> m_names;  // the chart's names by code
    CGatherTotals& m_out;
    int m_nFirst = 1, m_nLast = 1;
    std::vector<int> m_lengths;                     // [level] → cumulative length; [0] = 0
    std::map<LONG, CAccount> m_accounts;            // the chart by id
    std::map<std::string, CGatherEntry> m_entries;  // byte order of the codes
};

bool ParseNumber(const CString& text, LONG& value)
{
    const char* p = text.GetString();
    const size_t n = std::strlen(p);
    if (n == 0 || n > 9)
        return false;
    LONG v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        v = v * 10 + (p[i] - '0');
    }
    value = v;
    return true;
}

}  // namespace

void ParseGatherRange(const CString& strFrom, const CString& strTo, LONG& lFrom, LONG& lTo)
{
    LONG from = 0, to = 0;
    if (ParseNumber(strFrom, from) && ParseNumber(strTo, to)) {
        lFrom = from;
        lTo = to;
    } else {
        lFrom = lTo = 0;
    }
}

EGatherResult ComputeGather(const CGatherQuery& query, CGatherTotals& out)
{
    out = CGatherTotals();
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return EGatherResult::NoDatabase;
    const CString categories = CategoryCondition(query.strType);
    if (categories.IsEmpty())
        return EGatherResult::Ok;
    LONG from = query.lFrom > 0 ? query.lFrom : 1, to = query.lTo;
    if (to == 0) {
        LONG posted = 0, unposted = 0;
        const bool a = LargestNumber(kPosted, categories, query.nMonth, posted);
        const bool b = query.bUnposted && LargestNumber(kUnposted, categories, query.nMonth, unposted);
        if (!a && !b)
            from = 0;
        to = std::max(a ? posted : 0, b ? unposted : 0);
    }
    out.lFrom = from;
    out.lTo = to;
    std::vector<mx::books::CBookAccount> chart;
    std::vector<CGatherLine> posted, unposted;
    if (!mx::books::CBookData(g_pDB).Chart(chart) ||
        !ReadLines(kPosted, categories, query.nMonth, from, to, posted) ||
        (query.bUnposted && !ReadLines(kUnposted, categories, query.nMonth, from, to, unposted))) {
        out = CGatherTotals();
        return EGatherResult::ReadFailed;
    }
    CGatherAdder adder(query, chart, out);
    adder.AddLines(posted);
    adder.AddLines(unposted);
    adder.Finish();
    return EGatherResult::Ok;
}

}  // namespace mx::certific
