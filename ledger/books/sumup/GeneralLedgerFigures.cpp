// The general ledger's figures: every read once through the book data layer,
// every sum in CURRENCY.
// Months enter when any of their six movements is non-zero, posted or
// unposted; the running balance carries money, foreign amount and quantity
// through every row, a 平 month included.
#include "GeneralLedgerFigures.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "BookData.h"
#include "BooksShared.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"

namespace mx::books {

namespace {

// The six movements of one month.
struct CMonthMoves
{
    CBookAmounts debit, credit;
    bool Moves() const { return !debit.IsZero() || !credit.IsZero(); }
    void Add(const CMonthMoves& o)
    {
        debit.Add(o.debit);
        credit.Add(o.credit);
    }
};

}  // namespace

ELedgerResult ComputeGeneralLedger(const CGeneralLedgerQuery& q, CGeneralLedger& out)
{
    out.rows.clear();
    if (!g_pDB || !SelectAccountSet())
        return ELedgerResult::NoDatabase;
    const int nSetStart = AccountSetStartMonth();
    // The period whose opening balance the book starts from.
    const int nOpenPeriod = q.nFirstPeriod > nSetStart ? q.nFirstPeriod : nSetStart;

    const CBookData db(g_pDB);
    CBookAccount self;
    if (const CBookData::EFound found = db.Account(q.lCodeId, self); found != CBookData::EFound::Found)
        return found == CBookData::EFound::Missing ? ELedgerResult::NoAccount : ELedgerResult::ReadFailed;
    out.strCode = self.strCode;
    out.bDebitSide = self.bDebit ? TRUE : FALSE;
    const bool debitSide = self.bDebit;

    // The account's period balances, every period at once.
    std::array<CMonthMoves, 13> posted{};
    std::array<bool, 13> havePeriod{};
    CBookAmounts opening;
    bool openingFound = false;
    CMonthMoves preStart;
    {
        CSumFilter f;
        f.accounts = CBookIds::One(q.lCodeId);
        std::vector<CBookSum> rows;
        if (!db.Sums(f, rows))
            return ELedgerResult::ReadFailed;
        for (size_t i = 0; i < rows.size(); ++i) {
            const CBookSum& r = rows[i];
            const int p = r.nPeriod;
            if (p < 1 || p > 12)
                continue;
            if (p == nOpenPeriod && !openingFound) {
                opening = r.begin;
                openingFound = true;
            }
            CMonthMoves m;
            m.debit = r.debit;
            m.credit = r.credit;
            // The year's figures before a later start sit in period 1.
            if (nSetStart != 1 && p == 1 && i == 0)
                preStart = m;
            if (p >= nSetStart) {
                posted[static_cast<size_t>(p)].Add(m);
                havePeriod[static_cast<size_t>(p)] = havePeriod[static_cast<size_t>(p)] || m.Moves();
            }
        }
    }

    // Unposted money of the account and its sub-accounts by account, side
    // and period, summed in the engine in one grouped read, rolled up here
    // by code prefix.
    std::array<CMonthMoves, 13> unposted{};
    if (q.bUnReg) {
        CLineSumFilter f;
        f.lines = EBookLines::Unposted;
        f.accounts = CBookIds::Under(out.strCode);
        f.nFirst = q.nStartMonth;
        f.bByPeriod = true;
        std::vector<CBookLineSum> sums;
        if (!db.LineSums(f, sums))
            return ELedgerResult::ReadFailed;
        for (const CBookLineSum& l : sums) {
            const int p = l.nPeriod;
            // No voucher can lie before the set's first period.
            if (p < nSetStart || p > 12)
                continue;
            CBookAmounts a;
            a.mMoney = l.mMoney;
            // Quantities and foreign amounts are a leaf's own, as posted.
            if (l.lCodeId == q.lCodeId) {
                a.mFgn = l.mFgn;
                a.dAmt = l.dAmt;
            }
            CMonthMoves& m = unposted[static_cast<size_t>(p)];
            (l.bDebit ? m.debit : m.credit).Add(a);
        }
    }

    // The opening row, in the account's own direction.
    CGeneralLedgerRow first;
    first.kind = EBookRow::Opening;
    first.strSummary = q.nStartMonth == 1 ? "上年结转" : "期初余额";
    CBookAmounts running = opening;  // positive: the account's own side
    auto shown = [&](CGeneralLedgerRow& row, const CBookAmounts& bal) {
        const CShownBalance s = CBookBalance::FromOwn(debitSide, bal).Shown();
        row.strDirection = s.strDirection;
        row.balance = s.magnitude;
    };
    shown(first, running);
    out.rows.push_back(first);

    // The months, posted and unposted together, in period order.
    CMonthMoves ytd = preStart;
    for (int p = 1; p <= 12; ++p) {
        const size_t k = static_cast<size_t>(p);
        if (!havePeriod[k] && !unposted[k].Moves())
            continue;
        CMonthMoves m = posted[k];
        m.Add(unposted[k]);
        ytd.Add(m);
        // Months before the range count in 本年累计 only.
        if (p < nOpenPeriod)
            continue;
        if (p > q.nLastPeriod)
            break;
        CString date;
        date.Format("%4d-%02d", q.nYear, p);
        CGeneralLedgerRow month;
        month.kind = EBookRow::MonthTotal;
        month.nPeriod = p;
        month.strDate = date;
        month.strSummary = "本月合计";
        month.debit = m.debit;
        month.credit = m.credit;
        if (debitSide) {
            running.Add(m.debit);
            running.Sub(m.credit);
        } else {
            running.Add(m.credit);
            running.Sub(m.debit);
        }
        shown(month, running);
        out.rows.push_back(month);
        CGeneralLedgerRow total;
        total.kind = EBookRow::YearToDate;
        total.nPeriod = p;
        total.strDate = date;
        total.strSummary = "本年累计";
        total.debit = ytd.debit;
        total.credit = ytd.credit;
        out.rows.push_back(total);
    }
    return ELedgerResult::Ok;
}

}  // namespace mx::books
