// The journal's figures through the book data layer: the account read once,
// its sub-accounts by code prefix, the voucher lines with their headers,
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
#include <numeric>
#include <string>
#include <tuple>

#include "BookData.h"
#include "BooksShared.h"
#include "GetDataText.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"

namespace mx::books {

namespace {

constexpr double kTiny = 0.00001;

double Money(const CURRENCY& c) { return BookMoneyValue(c); }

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

// The lines the filter takes, in date and number order within each table.
// false when the read fails.
bool ReadLines(const CBookData& db, CLineFilter f, std::vector<CBookLine>& out)
{
    f.order = ELineOrder::DateNumberId;
    f.bWithSettlement = true;
    return db.Lines(f, out);
}

// A line's settlement as the bank journal shows it: an unposted line its
// number, a posted one "method-number" when it names a method.
CString SettlementText(const CBookLine& l)
{
    if (l.bUnposted || l.strSettle.IsEmpty())
        return l.bUnposted ? l.strStlNum : CString();
    return l.strSettle + "-" + l.strStlNum;
}

// The movement of the lines the filter takes.
bool Movement(const CBookData& db, const CLineFilter& f, CMoves& out)
{
    std::vector<CBookLine> lines;
    if (!ReadLines(db, f, lines))
        return false;
    for (const CBookLine& l : lines)
        (l.bDebit ? out.debit : out.credit).Add(l.a);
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
    const int nSetStart = AccountSetStartMonth();

    // The account; its sub-accounts by code prefix.
    const CBookData db(g_pDB);
    CBookAccount self;
    if (const CBookData::EFound found = db.Account(q.lCodeId, self); found != CBookData::EFound::Found)
        return found == CBookData::EFound::Missing ? ELedgerResult::NoAccount : ELedgerResult::ReadFailed;
    out.strCode = self.strCode;
    out.bDebitSide = self.bDebit ? TRUE : FALSE;
    const bool leaf = self.bLeaf;
    const CBookIds ids = CBookIds::Under(out.strCode);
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
        const int nPre = nSetStart == 1 ? 0 : 1;
        CSumFilter f;
        f.accounts = CBookIds::One(q.lCodeId);
        f.nFirst = std::min(month, nPre);
        f.nLast = std::max(month, nPre);
        std::vector<CBookSum> rows;
        if (!db.Sums(f, rows))
            return ELedgerResult::ReadFailed;
        bool found = false, pre = false;
        for (const CBookSum& r : rows) {
            if (r.nPeriod == month && !found) {
                opening = r.begin;
                found = true;
            }
            if (r.nPeriod == nPre && !pre && month >= nSetStart) {
                ytd.debit = r.debit;
                ytd.credit = r.credit;
                pre = true;
            }
        }
    }

    // Movements between the month's opening and the journal's start: the
    // unposted lines of the earlier months, and by day the lines of the month
    // before the day.
    CLineFilter all;
    all.accounts = ids;
    all.lines = unposted ? EBookLines::Both : EBookLines::Posted;
    CMoves before;
    if (unposted) {
        CLineFilter f = all;
        f.lines = EBookLines::Unposted;
        f.nLast = month - 1;
        if (!Movement(db, f, before))
            return ELedgerResult::ReadFailed;
    }
    if (byDay) {
        CLineFilter f = all;
        f.from = first;
        f.before = day;
        if (!Movement(db, f, before))
            return ELedgerResult::ReadFailed;
    }
    moneyOnly(opening);
    moneyOnly(ytd.debit);
    moneyOnly(ytd.credit);
    moneyOnly(before.debit);
    moneyOnly(before.credit);
    CBookBalance running = CBookBalance::FromOwn(debitSide, opening);
    running.Move(before.debit, before.credit);

    // The lines of the journal, posted then unposted, sorted by date and number.
    std::vector<CBookLine> lines;
    {
        CLineFilter f = all;
        f.from = day;
        f.before = end;
        if (!ReadLines(db, f, lines))
            return ELedgerResult::ReadFailed;
    }
    for (CBookLine& l : lines)
        moneyOnly(l.a);
    // Each line's voucher number made once: the order compares it and the
    // rows show it. The lines come ordered from each table; a month with
    // unposted lines merges the two.
    std::vector<CString> numbers;
    numbers.reserve(lines.size());
    for (const CBookLine& l : lines)
        numbers.push_back(l.Voucher());
    {
        std::vector<size_t> order(lines.size());
        std::iota(order.begin(), order.end(), size_t{0});
        const auto before = [&](size_t a, size_t b) {
            const int d = lines[a].strDate.Compare(lines[b].strDate);
            return d != 0 ? d < 0 : numbers[a].Compare(numbers[b]) < 0;
        };
        if (!std::is_sorted(order.begin(), order.end(), before)) {
            std::stable_sort(order.begin(), order.end(), before);
            std::vector<CBookLine> sorted;
            std::vector<CString> sortedNumbers;
            sorted.reserve(lines.size());
            sortedNumbers.reserve(lines.size());
            for (size_t i : order) {
                sorted.push_back(std::move(lines[i]));
                sortedNumbers.push_back(std::move(numbers[i]));
            }
            lines.swap(sorted);
            numbers.swap(sortedNumbers);
        }
    }

    // The year to date up to the journal's end: posted lines of the set's
    // periods (and unposted ones when asked) up to the end, on top of the
    // figures before the set's start.
    CLineFilter ytdLines = all;
    ytdLines.nFirst = nSetStart;
    ytdLines.nLast = month;
    ytdLines.before = end;
    if (kind.bPeriodTotals && !lines.empty() && !Movement(db, ytdLines, ytd))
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
            const CBookLine& l = lines[j];
            CJournalRow r;
            r.kind = EBookRow::Line;
            r.strDate = l.strDate;
            r.strNumber = numbers[j];
            r.strSummary = l.strDigest;
            r.strOpposite = l.strCodeEqual;
            r.dRate = l.dRate;
            r.bUnposted = l.bUnposted;
            r.nPeriod = l.nPeriod;
            if (kind.bSettlement)
                r.strSettlement = SettlementText(l);
            CMoves m;
            (l.bDebit ? m.debit : m.credit) = l.a;
            r.debit = m.debit;
            r.credit = m.credit;
            running.Post(l.bDebit, l.a);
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
        CLineFilter f = all;
        f.from = first;
        f.before = afterDay;
        if (!Movement(db, f, monthTotal))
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
