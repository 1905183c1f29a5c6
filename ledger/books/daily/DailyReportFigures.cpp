// The daily report's figures through the book data layer: the chart and the
// currencies read once, the day's lines with their headers and the sums of
// the lines before the day by account and side, the openings of the account set's first period from
// AccSum. Amounts are summed as 1/10000 units, signed debit-positive while
// the report is built. A line counts on its account's row and on every
// ancestor's row, so a parent's balances are those of its whole subtree.
#include "DailyReportFigures.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "BookBalance.h"
#include "BookData.h"
#include "BooksShared.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwTableAccess.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"

namespace mx::books {

namespace {

CURRENCY Magnitude(std::int64_t v)
{
    CURRENCY c{};
    c.int64 = v < 0 ? -v : v;
    return c;
}

const char* Direction(std::int64_t v) { return v == 0 ? "平" : (v > 0 ? "借" : "贷"); }

struct CAccount
{
    std::string code, name;
    int exch = 0;
    bool debit = true, cashOrBank = false;
};

// Figures of one row, signed debit-positive.
struct CFigures
{
    std::int64_t before = 0, debit = 0, credit = 0;
    int nDebit = 0, nCredit = 0;
    void Line(bool bDebit, std::int64_t amount)
    {
        (bDebit ? debit : credit) += amount;
        ++(bDebit ? nDebit : nCredit);
    }
};

struct CWork
{
    LONG lId = 0;
    CFigures money, fgn;
    bool hasForeign = false;
};

struct CLine
{
    LONG lCodeId = 0;
    bool bDebit = false;
    std::int64_t money = 0, fgn = 0;
};

// The lines of the dates the filter takes, posted and (with bUnReg)
// unposted.
bool ReadBoth(BOOL bUnReg, CLineFilter f, std::vector<CLine>& out)
{
    f.lines = bUnReg ? EBookLines::Both : EBookLines::Posted;
    std::vector<CBookLine> read;
    if (!CBookData(g_pDB).Lines(f, read))
        return false;
    for (const CBookLine& r : read)
        out.push_back({r.lCodeId, r.bDebit, r.a.mMoney.int64, r.a.mFgn.int64});
    return true;
}

COleDateTime DayStart(const COleDateTime& day) { return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0); }

CString DayRange(const COleDateTime& day)
{
    const COleDateTime d = DayStart(day);
    return "m.dtBill >= '" + mx::DateLiteral(d) + "' AND m.dtBill < '" +
           mx::DateLiteral(d + COleDateTimeSpan(1, 0, 0, 0)) + "'";
}

}  // namespace

bool DailyHasVouchers(const COleDateTime& day, BOOL bUnReg, bool* pbFailed)
{
    if (pbFailed)
        *pbFailed = false;
    if (!g_pDB || !SelectAccountSet()) {
        if (pbFailed)
            *pbFailed = true;
        return false;
    }
    for (int pass = 0; pass < (bUnReg ? 2 : 1); ++pass) {
        CString sql;
        sql.Format("SELECT COUNT(*) FROM %s m WHERE %s AND %s", pass == 0 ? "RegMain" : "UnregMain",
                   CBookData::MovementHeader("m").GetString(), DayRange(day).GetString());
        LONG count = 0;
        bool counted = false;
        const bool read = MqCwQueryNumber(g_pDB, sql, count, &counted) && counted;
        const bool found = read && count > 0;
        if (!read) {
            if (pbFailed)
                *pbFailed = true;
            return false;
        }
        if (found)
            return true;
    }
    return false;
}

ELedgerResult ComputeDailyReport(const CDailyQuery& q, std::vector<CDailyRow>& out)
{
    out.clear();
    if (!g_pDB || !SelectAccountSet())
        return ELedgerResult::NoDatabase;
    _zAccountMInfo set{};
    const bool haveSet = ReadAccountSetRow(set);
    std::string grade = q.strGrade.IsEmpty() ? (haveSet ? set.sGrade : "") : q.strGrade.GetString();
    int nStart = haveSet ? COleDateTime(set.dtBegin).GetMonth() : 1;
    if (nStart < 1 || nStart > 12)
        nStart = 1;
    // Code length of each level (T1 … T6); a level of digit 0 holds no code.
    int lens[6] = {}, total = 0;
    for (int k = 0; k < 6; ++k) {
        const int d = k < static_cast<int>(grade.size()) && grade[k] >= '0' && grade[k] <= '9' ? grade[k] - '0' : 0;
        total += d;
        lens[k] = d ? total : -1;
    }
    const auto level = [&lens](size_t len) {
        for (int k = 0; k < 6; ++k)
            if (lens[k] == static_cast<int>(len))
                return k + 1;
        return 0;
    };

    // The chart and the currencies.
    const CBookData db(g_pDB);
    std::map<LONG, CAccount> chart;
    std::map<std::string, LONG> byCode;
    {
        std::vector<CBookAccount> rows;
        if (!db.Chart(rows))
            return ELedgerResult::ReadFailed;
        for (const CBookAccount& c : rows) {
            CAccount a;
            a.code = c.strCode.GetString();
            a.name = c.strName.GetString();
            a.exch = c.nExchId;
            a.debit = c.bDebit;
            a.cashOrBank = c.bCash || c.bBank;
            chart[c.lId] = a;
            byCode[a.code] = c.lId;
        }
    }
    std::map<int, std::string> currencies;
    {
        std::vector<std::pair<int, CString>> names;
        if (!db.CurrencyNames(names))
            return ELedgerResult::ReadFailed;
        for (const auto& [id, name] : names)
            currencies[id] = name.GetString();
    }
    // The codes a line of the account counts on: its own and, at level k ≥ 2,
    // its ancestors' of levels 1 … k − 1.
    const auto targets = [&](const std::string& code) {
        std::vector<std::string> t{code};
        const int k = level(code.size());
        for (int j = 1; j < k; ++j)
            t.push_back(code.substr(0, static_cast<size_t>(lens[j - 1])));
        return t;
    };

    // The accounts a line counts for: the books' leave cash and bank out, the
    // cashier's take only them, each listed with or without lines.
    const auto listed = [&q](const CAccount& a) { return a.cashOrBank == q.bCashAndBank; };
    std::map<std::string, CWork> work;
    if (q.bCashAndBank)
        for (const auto& [id, a] : chart)
            if (a.cashOrBank)
                work[a.code].lId = id;
    // The day's lines.
    std::vector<CLine> lines;
    {
        CLineFilter f;
        f.from = DayStart(q.day);
        f.before = *f.from + COleDateTimeSpan(1, 0, 0, 0);
        if (!ReadBoth(q.bUnReg, f, lines))
            return ELedgerResult::ReadFailed;
    }
    for (const CLine& l : lines) {
        const auto a = chart.find(l.lCodeId);
        if (a == chart.end() || !listed(a->second))
            continue;
        for (const std::string& code : targets(a->second.code)) {
            if (q.bCashAndBank && !work.count(code))
                continue;
            CWork& w = work[code];
            const auto id = byCode.find(code);
            w.lId = id == byCode.end() ? 0 : id->second;
            w.money.Line(l.bDebit, l.money);
        }
        if (l.fgn != 0 && !q.bCashAndBank && currencies.count(a->second.exch)) {
            CWork& w = work[a->second.code];
            w.hasForeign = true;
            w.fgn.Line(l.bDebit, l.fgn);
        }
    }
    if (work.empty())
        return ELedgerResult::Ok;

    // Openings of the first period of the set, in each account's own direction.
    {
        CSumFilter f;
        f.nFirst = f.nLast = nStart;
        std::vector<CBookSum> rows;
        if (!db.Sums(f, rows))
            return ELedgerResult::ReadFailed;
        for (const CBookSum& r : rows) {
            const auto a = chart.find(r.lCodeId);
            if (a == chart.end())
                continue;
            const auto w = work.find(a->second.code);
            if (w == work.end())
                continue;
            const int sign = a->second.debit ? 1 : -1;
            w->second.money.before += sign * r.begin.mMoney.int64;
            if (w->second.hasForeign)
                w->second.fgn.before += sign * r.begin.mFgn.int64;
        }
    }
    // Lines before the day: their sums by account and side (money and
    // foreign amounts exact), posted and (with bUnReg) unposted.
    for (const EBookLines pair : {EBookLines::Posted, EBookLines::Unposted}) {
        if (pair == EBookLines::Unposted && !q.bUnReg)
            continue;
        CLineSumFilter f;
        f.lines = pair;
        f.before = DayStart(q.day);
        std::vector<CBookLineSum> earlier;
        if (!db.LineSums(f, earlier))
            return ELedgerResult::ReadFailed;
        for (const CBookLineSum& l : earlier) {
            const auto a = chart.find(l.lCodeId);
            if (a == chart.end() || !listed(a->second))
                continue;
            const std::int64_t sign = l.bDebit ? 1 : -1;
            for (const std::string& code : targets(a->second.code)) {
                const auto w = work.find(code);
                if (w != work.end())
                    w->second.money.before += sign * l.mMoney.int64;
            }
            const auto w = work.find(a->second.code);
            if (w != work.end() && w->second.hasForeign)
                w->second.fgn.before += sign * l.mFgn.int64;
        }
    }

    // Rows in code order within the level range.
    // T(from) and T(to): the sums of the scheme's first from and to digits.
    const auto lengthOf = [&grade](int levels) {
        int sum = 0;
        for (int k = 0; k < levels && k < static_cast<int>(grade.size()); ++k)
            sum += grade[k] >= '0' && grade[k] <= '9' ? grade[k] - '0' : 0;
        return sum;
    };
    const int minLen = lengthOf(q.nLevelFrom);
    const int maxLen = lengthOf(q.nLevelTo);
    const auto shown = [&out](CDailyRow r, const CFigures& f) {
        r.strBeforeDirection = Direction(f.before);
        r.before = Magnitude(f.before);
        r.debit.int64 = f.debit;
        r.credit.int64 = f.credit;
        const std::int64_t today = f.before + f.debit - f.credit;
        r.strTodayDirection = Direction(today);
        r.today = Magnitude(today);
        r.nDebitLines = f.nDebit;
        r.nCreditLines = f.nCredit;
        out.push_back(r);
    };
    for (const auto& [code, w] : work) {
        const int len = static_cast<int>(code.size());
        if (len < minLen || len > maxLen)
            continue;
        CDailyRow r;
        r.strCode = code.c_str();
        r.lCodeId = w.lId;
        const auto a = chart.find(w.lId);
        if (a != chart.end())
            r.strName = a->second.name.c_str();
        shown(r, w.money);
        if (w.hasForeign && a != chart.end()) {
            CDailyRow f;
            f.strName = r.strName;
            f.strCurrency = currencies[a->second.exch].c_str();
            f.lCodeId = w.lId;
            shown(f, w.fgn);
        }
    }
    return ELedgerResult::Ok;
}

}  // namespace mx::books
