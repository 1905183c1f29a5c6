// The daily report's figures: the chart and the currencies read once, the
// day's lines and the lines before the day joined to their headers in one
// query per table, the openings of the account set's first period from
// AccSum. Amounts are summed as 1/10000 units, signed debit-positive while
// the report is built. A line counts on its account's row and on every
// ancestor's row, so a parent's balances are those of its whole subtree.
#include "DailyReportFigures.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "BookBalance.h"
#include "BooksShared.h"
#include "MqCwDB.h"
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

bool ReadLines(bool bPosted, const CString& where, std::vector<CLine>& out)
{
    CString sql;
    sql.Format("SELECT s.lCodeId, s.bDirect, s.mMoney, s.mForeign FROM %s s JOIN %s m ON m.lTieId = s.lTieId "
               "WHERE m.byFlag = 0 AND m.byPeroid <> 0 AND %s",
               bPosted ? "RegSub" : "UnregSub", bPosted ? "RegMain" : "UnregMain", where.GetString());
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const int rc = g_pDB->QRYGetData(sql, cells, cols, rows);
    const bool ok = rc == 0 || rc == mqcw::MQCW_E_NO_RECORD;
    for (int r = 0; rc == 0 && cells && cols >= 4 && r < rows; ++r) {
        char** row = cells + r * cols;
        CLine l;
        l.lCodeId = row[0] ? std::atoi(row[0]) : 0;
        l.bDebit = row[1] && std::atoi(row[1]) != 0;
        l.money = BookMoneyText(row[2]).int64;
        l.fgn = BookMoneyText(row[3]).int64;
        out.push_back(l);
    }
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    return ok;
}

bool ReadBoth(BOOL bUnReg, const CString& where, std::vector<CLine>& out)
{
    return ReadLines(true, where, out) && (!bUnReg || ReadLines(false, where, out));
}

CString DayRange(const COleDateTime& day)
{
    const COleDateTime d(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0);
    return "m.dtBill >= '" + mx::DateLiteral(d) + "' AND m.dtBill < '" +
           mx::DateLiteral(d + COleDateTimeSpan(1, 0, 0, 0)) + "'";
}

}  // namespace

bool DailyHasVouchers(const COleDateTime& day, BOOL bUnReg)
{
    if (!g_pDB || !SelectAccountSet())
        return false;
    for (int pass = 0; pass < (bUnReg ? 2 : 1); ++pass) {
        CString sql;
        sql.Format("SELECT COUNT(*) FROM %s m WHERE m.byPeroid <> 0 AND %s", pass == 0 ? "RegMain" : "UnregMain",
                   DayRange(day).GetString());
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const int rc = g_pDB->QRYGetData(sql, cells, cols, rows);
        const bool found = rc == 0 && cells && rows > 0 && cols > 0 && cells[0] && std::atoi(cells[0]) > 0;
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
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
    std::map<LONG, CAccount> chart;
    std::map<std::string, LONG> byCode;
    {
        _CodeInfo** rows = nullptr;
        LONG n = 0;
        const int rc = g_pDB->Code_GetInfo(rows, n, "lId > 0");
        const bool ok = rc == 0 || rc == mqcw::MQCW_E_NO_RECORD;
        for (LONG i = 0; rc == 0 && rows && i < n; ++i) {
            const _CodeInfo& c = *rows[i];
            CAccount a;
            a.code = c.sCode;
            a.name = c.sCodeName;
            a.exch = c.byExchId;
            a.debit = c.bDirect != 0;
            a.cashOrBank = c.bCash != 0 || c.bBank != 0;
            chart[c.lId] = a;
            byCode[a.code] = c.lId;
        }
        g_pDB->Code_ReleaseAllBuffer();
        if (!ok)
            return ELedgerResult::ReadFailed;
    }
    std::map<int, std::string> currencies;
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const int rc = g_pDB->QRYGetData("SELECT byExchId, sExchName FROM Cyrency", cells, cols, rows);
        for (int r = 0; rc == 0 && cells && cols >= 2 && r < rows; ++r)
            if (cells[r * cols] && cells[r * cols + 1])
                currencies[std::atoi(cells[r * cols])] = cells[r * cols + 1];
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
        if (rc != 0 && rc != mqcw::MQCW_E_NO_RECORD)
            return ELedgerResult::ReadFailed;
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
    if (!ReadBoth(q.bUnReg, DayRange(q.day), lines))
        return ELedgerResult::ReadFailed;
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
        CString where;
        where.Format("byPeroid = %d", nStart);
        _AccSumInfo** rows = nullptr;
        LONG n = 0;
        const int rc = g_pDB->AccSum_GetInfo(rows, n, where);
        const bool ok = rc == 0 || rc == mqcw::MQCW_E_NO_RECORD;
        for (LONG i = 0; rc == 0 && rows && i < n; ++i) {
            const _AccSumInfo& r = *rows[i];
            const auto a = chart.find(r.lCodeId);
            if (a == chart.end())
                continue;
            const auto w = work.find(a->second.code);
            if (w == work.end())
                continue;
            const int sign = a->second.debit ? 1 : -1;
            w->second.money.before += sign * r.mBegin.int64;
            if (w->second.hasForeign)
                w->second.fgn.before += sign * r.mFgnBegin.int64;
        }
        g_pDB->AccSum_ReleaseAllBuffer();
        if (!ok)
            return ELedgerResult::ReadFailed;
    }
    // Lines before the day.
    {
        const COleDateTime d(q.day.GetYear(), q.day.GetMonth(), q.day.GetDay(), 0, 0, 0);
        std::vector<CLine> earlier;
        if (!ReadBoth(q.bUnReg, "m.dtBill < '" + mx::DateLiteral(d) + "'", earlier))
            return ELedgerResult::ReadFailed;
        for (const CLine& l : earlier) {
            const auto a = chart.find(l.lCodeId);
            if (a == chart.end() || !listed(a->second))
                continue;
            const std::int64_t sign = l.bDebit ? 1 : -1;
            for (const std::string& code : targets(a->second.code)) {
                const auto w = work.find(code);
                if (w != work.end())
                    w->second.money.before += sign * l.money;
            }
            const auto w = work.find(a->second.code);
            if (w != work.end() && w->second.hasForeign)
                w->second.fgn.before += sign * l.fgn;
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
