// The journal's figures: the chart read once, the sub-accounts as an IN list
// of ids, the voucher lines joined to their headers in one query per table,
// dates as [first, last + 1) ranges. Balances run in memory for money,
// foreign amount and quantity, in the account's own direction; movements
// before the start of the journal add on the own side and subtract on the
// other, posted or unposted.
#include "JournalFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "BooksShared.h"
#include "GetDataText.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"

namespace mx::books {

namespace {

constexpr double kTiny = 0.00001;

double Money(const CURRENCY& c) { return BookMoneyValue(c); }

CString Quoted(const COleDateTime& dt) { return "'" + mx::DateLiteral(dt) + "'"; }

// Debit and credit movement.
struct CMoves
{
    CBookAmounts debit, credit;
    void Add(const CMoves& o)
    {
        debit.Add(o.debit);
        credit.Add(o.credit);
    }
};

// A voucher line read with its header.
struct CLine
{
    CString strDate, strNumber, strDigest, strOpposite, strSettlement;
    int nPeriod = 0;
    bool bDebit = false;
    CBookAmounts amounts;
    double dRate = 0;
    bool bUnposted = false;
};

// The lines of the accounts on one table pair matching the header condition,
// in the order read. false when the read fails.
bool ReadLines(bool bPosted, const CString& ids, const CString& headerWhere, std::vector<CLine>& out)
{
    const char* main = bPosted ? "RegMain" : "UnregMain";
    const char* sub = bPosted ? "RegSub" : "UnregSub";
    CString sql;
    sql.Format("SELECT m.dtBill, m.sSign, m.lRegId, m.byPeroid, s.bDirect, s.mMoney, s.mForeign, s.dAmount, s.dFrat, "
               "s.sDigest, s.sCodeEqual, s.sStlNum, t.sSettle FROM %s s JOIN %s m ON m.lTieId = s.lTieId "
               "LEFT JOIN Settle t ON t.sStlId = s.sStlId WHERE m.byFlag = 0 AND m.byPeroid <> 0 AND s.lCodeId IN (%s) AND %s ORDER BY m.dtBill, m.lRegId, s.lId",
               sub, main, ids.GetString(), headerWhere.GetString());
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const int rc = g_pDB->QRYGetData(sql, cells, cols, rows);
    const bool ok = rc == 0 || rc == mqcw::MQCW_E_NO_RECORD;
    for (int r = 0; ok && rc == 0 && cells && cols >= 13 && r < rows; ++r) {
        char** row = cells + r * cols;
        CLine l;
        const CString date = row[0] ? row[0] : "";
        l.strDate = date.Left(10);
        l.strNumber.Format("%s-%04d", row[1] ? row[1] : "", row[2] ? std::atoi(row[2]) : 0);
        l.nPeriod = row[3] ? std::atoi(row[3]) : 0;
        l.bDebit = row[4] && std::atoi(row[4]) != 0;
        l.amounts.mMoney = BookMoneyText(row[5]);
        l.amounts.mFgn = BookMoneyText(row[6]);
        l.amounts.dAmt = row[7] ? std::strtod(row[7], nullptr) : 0;
        l.dRate = row[8] ? std::strtod(row[8], nullptr) : 0;
        l.strDigest = row[9] ? row[9] : "";
        l.strOpposite = row[10] ? row[10] : "";
        l.bUnposted = !bPosted;
        const CString number = row[11] ? row[11] : "";
        if (!bPosted)
            l.strSettlement = number;
        else if (row[12] && row[12][0])
            l.strSettlement.Format("%s-%s", row[12], number.GetString());
        out.push_back(l);
    }
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    return ok;
}

// The movement of the lines of the accounts matching the header condition,
// posted and (with bUnposted) unposted.
bool Movement(const CString& ids, const CString& headerWhere, bool bPosted, bool bUnposted, CMoves& out)
{
    for (int pass = 0; pass < 2; ++pass) {
        const bool posted = pass == 0;
        if ((posted && !bPosted) || (!posted && !bUnposted))
            continue;
        std::vector<CLine> lines;
        if (!ReadLines(posted, ids, headerWhere, lines))
            return false;
        for (const CLine& l : lines)
            (l.bDebit ? out.debit : out.credit).Add(l.amounts);
    }
    return true;
}

// A balance as a row shows it.
void Shown(CJournalRow& row, const CBookBalance& bal)
{
    const CShownBalance shown = bal.Shown();
    row.strDirection = shown.strDirection;
    row.balance = shown.magnitude;
}

}  // namespace

double JournalUnitPrice(const CBookAmounts& b)
{
    if (std::fabs(b.dAmt) < kTiny)
        return 0;
    if (std::fabs(Money(b.mFgn)) >= kTiny)
        return Money(b.mFgn) / b.dAmt;
    return Money(b.mMoney) / b.dAmt;
}

double JournalRate(const CBookAmounts& b)
{
    if (std::fabs(Money(b.mFgn)) < kTiny)
        return 0;
    return Money(b.mMoney) / Money(b.mFgn);
}

ELedgerResult ComputeJournal(const CJournalQuery& q, CJournal& out, const CJournalKind& kind)
{
    out.rows.clear();
    if (!g_pDB || !SelectAccountSet())
        return ELedgerResult::NoDatabase;
    _zAccountMInfo set{};
    int nSetStart = 1;
    if (ReadAccountSetRow(set))
        nSetStart = COleDateTime(set.dtBegin).GetMonth();
    if (nSetStart < 1 || nSetStart > 12)
        nSetStart = 1;

    // The chart once: the account and its sub-accounts by code prefix.
    CString ids;
    bool leaf = true;
    {
        _CodeInfo** rows = nullptr;
        LONG n = 0;
        const int rc = g_pDB->Code_GetInfo(rows, n, "lId > 0 ORDER BY sCode");
        if (rc != 0 && rc != mqcw::MQCW_E_NO_RECORD) {
            g_pDB->Code_ReleaseAllBuffer();
            return ELedgerResult::ReadFailed;
        }
        for (LONG i = 0; rc == 0 && rows && i < n; ++i)
            if (rows[i]->lId == q.lCodeId) {
                out.strCode = rows[i]->sCode;
                out.bDebitSide = rows[i]->bDirect ? TRUE : FALSE;
                leaf = rows[i]->bEnd != 0;
            }
        const std::string prefix = out.strCode.GetString();
        for (LONG i = 0; !prefix.empty() && rc == 0 && rows && i < n; ++i)
            if (std::strncmp(rows[i]->sCode, prefix.c_str(), prefix.size()) == 0) {
                CString one;
                one.Format("%s%d", ids.IsEmpty() ? "" : ", ", static_cast<int>(rows[i]->lId));
                ids += one;
            }
        g_pDB->Code_ReleaseAllBuffer();
    }
    if (ids.IsEmpty())
        return ELedgerResult::NoAccount;
    // Quantities and foreign amounts are a leaf's own: a parent's journal
    // carries money only.
    const auto moneyOnly = [leaf](CBookAmounts& a) {
        if (!leaf)
            a.dAmt = 0, a.mFgn = CURRENCY{};
    };
    const bool debitSide = out.bDebitSide != FALSE;
    const bool byDay = q.nQueryMode != 0;
    const bool unposted = q.bUnReg != FALSE;
    const int month = q.nMonth;
    int days = 31;
    CGetDataText::GetYMonthDay(q.nYear, month, days);
    const COleDateTime first(q.nYear, month, 1, 0, 0, 0);
    const COleDateTime day(q.nYear, month, byDay ? q.nDay : 1, 0, 0, 0);
    const COleDateTime afterDay = day + COleDateTimeSpan(1, 0, 0, 0);
    const COleDateTime afterMonth = first + COleDateTimeSpan(days, 0, 0, 0);
    const COleDateTime end = byDay ? afterDay : afterMonth;

    // The month's opening and the year's figures before the set's start,
    // from the account's own AccSum rows.
    CBookAmounts opening;
    CMoves ytd;
    {
        CString where;
        where.Format("lCodeId = %d AND byPeroid IN (%d, %d) ORDER BY byPeroid", static_cast<int>(q.lCodeId), month,
                     nSetStart == 1 ? 0 : 1);
        _AccSumInfo** rows = nullptr;
        LONG n = 0;
        const int rc = g_pDB->AccSum_GetInfo(rows, n, where);
        if (rc != 0 && rc != mqcw::MQCW_E_NO_RECORD) {
            g_pDB->AccSum_ReleaseAllBuffer();
            return ELedgerResult::ReadFailed;
        }
        bool found = false, pre = false;
        for (LONG i = 0; rc == 0 && rows && i < n; ++i) {
            const _AccSumInfo& r = *rows[i];
            if (r.byPeroid == month && !found) {
                opening.mMoney = r.mBegin;
                opening.mFgn = r.mFgnBegin;
                opening.dAmt = r.dAmtBegin;
                found = true;
            }
            if (r.byPeroid == (nSetStart == 1 ? 0 : 1) && !pre && month >= nSetStart) {
                ytd.debit.mMoney = r.mDebet, ytd.debit.mFgn = r.mFgnDebet, ytd.debit.dAmt = r.dAmtDebet;
                ytd.credit.mMoney = r.mCredit, ytd.credit.mFgn = r.mFgnCredit, ytd.credit.dAmt = r.dAmtCredit;
                pre = true;
            }
        }
        g_pDB->AccSum_ReleaseAllBuffer();
    }

    // Movements between the month's opening and the journal's start: the
    // unposted lines of the earlier months, and by day the lines of the month
    // before the day.
    CMoves before;
    if (unposted) {
        CString w;
        w.Format("m.byPeroid < %d", month);
        if (!Movement(ids, w, false, true, before))
            return ELedgerResult::ReadFailed;
    }
    if (byDay && !Movement(ids, "m.dtBill >= " + Quoted(first) + " AND m.dtBill < " + Quoted(day), true, unposted,
                           before))
        return ELedgerResult::ReadFailed;
    moneyOnly(opening);
    moneyOnly(ytd.debit);
    moneyOnly(ytd.credit);
    moneyOnly(before.debit);
    moneyOnly(before.credit);
    CBookBalance running = CBookBalance::FromOwn(debitSide, opening);
    running.Move(before.debit, before.credit);

    // The lines of the journal, posted then unposted, sorted by date and number.
    std::vector<CLine> lines;
    const CString range = "m.dtBill >= " + Quoted(day) + " AND m.dtBill < " + Quoted(end);
    if (!ReadLines(true, ids, range, lines) || (unposted && !ReadLines(false, ids, range, lines)))
        return ELedgerResult::ReadFailed;
    for (CLine& l : lines)
        moneyOnly(l.amounts);
    std::stable_sort(lines.begin(), lines.end(), [](const CLine& a, const CLine& b) {
        const int d = a.strDate.Compare(b.strDate);
        return d != 0 ? d < 0 : a.strNumber.Compare(b.strNumber) < 0;
    });

    // The year to date up to the journal's end: posted lines of the set's
    // periods (and unposted ones when asked) up to the end, on top of the
    // figures before the set's start.
    CString ytdWhere;
    ytdWhere.Format("m.byPeroid >= %d AND m.byPeroid <= %d AND m.dtBill < %s", nSetStart, month, Quoted(end).GetString());
    if (kind.bPeriodTotals && !lines.empty() && !Movement(ids, ytdWhere, true, unposted, ytd))
        return ELedgerResult::ReadFailed;
    moneyOnly(ytd.debit);
    moneyOnly(ytd.credit);

    // The opening row when any of its kinds is not zero.
    if (running.AnyNonZero()) {
        CJournalRow r;
        r.kind = EBookRow::Opening;
        r.strSummary = byDay ? "昨日余额" : (month == 1 ? "上年结转" : "月初余额");
        Shown(r, running);
        out.rows.push_back(r);
    }
    if (lines.empty())
        return ELedgerResult::Ok;

    CMoves monthSum;
    for (size_t i = 0; i < lines.size();) {
        CMoves daySum;
        CJournalRow last;
        size_t j = i;
        for (; j < lines.size() && lines[j].strDate == lines[i].strDate; ++j) {
            const CLine& l = lines[j];
            CJournalRow r;
            r.kind = EBookRow::Line;
            r.strDate = l.strDate;
            r.strNumber = l.strNumber;
            r.strSummary = l.strDigest;
            r.strOpposite = l.strOpposite;
            r.dRate = l.dRate;
            r.bUnposted = l.bUnposted;
            r.nPeriod = l.nPeriod;
            if (kind.bSettlement)
                r.strSettlement = l.strSettlement;
            CMoves m;
            (l.bDebit ? m.debit : m.credit) = l.amounts;
            r.debit = m.debit;
            r.credit = m.credit;
            running.Post(l.bDebit, l.amounts);
            Shown(r, running);
            daySum.Add(m);
            out.rows.push_back(r);
            last = r;
        }
        CJournalRow t;
        t.kind = EBookRow::DayTotal;
        t.strDate = lines[i].strDate;
        t.strSummary = "本日合计";
        t.debit = daySum.debit;
        t.credit = daySum.credit;
        t.strDirection = last.strDirection;
        t.balance = last.balance;
        out.rows.push_back(t);
        monthSum.Add(daySum);
        i = j;
    }
    if (!kind.bPeriodTotals)
        return ELedgerResult::Ok;
    const CJournalRow tail = out.rows.back();
    CMoves monthTotal = monthSum;
    if (byDay) {
        // The month from its first day through the day.
        monthTotal = {};
        if (!Movement(ids, "m.dtBill >= " + Quoted(first) + " AND m.dtBill < " + Quoted(afterDay), true, unposted,
                      monthTotal))
            return ELedgerResult::ReadFailed;
        moneyOnly(monthTotal.debit);
        moneyOnly(monthTotal.credit);
    }
    for (const auto& [kind, caption, moves] :
         {std::tuple{EBookRow::MonthTotal, "本月合计", &monthTotal}, std::tuple{EBookRow::YearToDate, "本年累计", &ytd}}) {
        CJournalRow r;
        r.kind = kind;
        r.strSummary = caption;
        r.debit = moves->debit;
        r.credit = moves->credit;
        r.strDirection = tail.strDirection;
        r.balance = tail.balance;
        out.rows.push_back(r);
    }
    return ELedgerResult::Ok;
}

}  // namespace mx::books
