// The general ledger's figures: every read once, every sum in CURRENCY.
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

#include "BooksShared.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxMoney.h"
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

struct CChartEntry
{
    CString strCode;
    bool bDebitSide;
};

// The chart once: id → code and direction; false when the read fails.
bool ReadChart(std::map<LONG, CChartEntry>& chart)
{
    _CodeInfo** rows = nullptr;
    LONG n = 0;
    const int rc = g_pDB->Code_GetInfo(rows, n, "lId > 0 ORDER BY sCode");
    const bool ok = rc == 0 || rc == mqcw::MQCW_E_NO_RECORD;
    if (rc != 0)
        n = 0;
    for (LONG i = 0; ok && rows && i < n; ++i)
        chart[rows[i]->lId] = {rows[i]->sCode, rows[i]->bDirect != 0};
    g_pDB->Code_ReleaseAllBuffer();
    return ok;
}

}  // namespace

ELedgerResult ComputeGeneralLedger(const CGeneralLedgerQuery& q, CGeneralLedger& out)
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
    // The period whose opening balance the book starts from.
    const int nOpenPeriod = q.nFirstPeriod > nSetStart ? q.nFirstPeriod : nSetStart;

    std::map<LONG, CChartEntry> chart;
    if (!ReadChart(chart))
        return ELedgerResult::ReadFailed;
    const auto self = chart.find(q.lCodeId);
    if (self == chart.end())
        return ELedgerResult::NoAccount;
    out.strCode = self->second.strCode;
    out.bDebitSide = self->second.bDebitSide ? TRUE : FALSE;
    const bool debitSide = self->second.bDebitSide;

    // The account's period balances, every period at once.
    std::array<CMonthMoves, 13> posted{};
    std::array<bool, 13> havePeriod{};
    CBookAmounts opening;
    bool openingFound = false;
    CMonthMoves preStart;
    {
        CString where;
        where.Format("lCodeId = %d ORDER BY byPeroid", static_cast<int>(q.lCodeId));
        _AccSumInfo** rows = nullptr;
        LONG n = 0;
        const int rc = g_pDB->AccSum_GetInfo(rows, n, where);
        if (rc == mqcw::MQCW_E_NO_RECORD)
            n = 0;
        else if (rc != 0) {
            g_pDB->AccSum_ReleaseAllBuffer();
            return ELedgerResult::ReadFailed;
        }
        for (LONG i = 0; rows && i < n; ++i) {
            const _AccSumInfo& r = *rows[i];
            const int p = r.byPeroid;
            if (p < 1 || p > 12)
                continue;
            if (p == nOpenPeriod && !openingFound) {
                opening.mMoney = r.mBegin;
                opening.mFgn = r.mFgnBegin;
                opening.dAmt = r.dAmtBegin;
                openingFound = true;
            }
            CMonthMoves m;
            m.debit.dAmt = r.dAmtDebet, m.debit.mFgn = r.mFgnDebet, m.debit.mMoney = r.mDebet;
            m.credit.dAmt = r.dAmtCredit, m.credit.mFgn = r.mFgnCredit, m.credit.mMoney = r.mCredit;
            // The year's figures before a later start sit in period 1.
            if (nSetStart != 1 && p == 1 && i == 0)
                preStart = m;
            if (p >= nSetStart) {
                posted[static_cast<size_t>(p)].Add(m);
                havePeriod[static_cast<size_t>(p)] = havePeriod[static_cast<size_t>(p)] || m.Moves();
            }
        }
        g_pDB->AccSum_ReleaseAllBuffer();
    }

    // Unposted lines of the account and its sub-accounts, joined to their
    // headers in one query, rolled up here by code prefix.
    std::array<CMonthMoves, 13> unposted{};
    if (q.bUnReg) {
        CString ids;
        const std::string prefix = out.strCode.GetString();
        for (const auto& [id, e] : chart)
            if (std::strncmp(e.strCode.GetString(), prefix.c_str(), prefix.size()) == 0) {
                CString one;
                one.Format("%s%d", ids.IsEmpty() ? "" : ", ", static_cast<int>(id));
                ids += one;
            }
        CString sql;
        sql.Format("SELECT m.byPeroid, s.bDirect, s.mMoney, s.mForeign, s.dAmount, s.lCodeId FROM UnregSub s "
                   "JOIN UnregMain m ON m.lTieId = s.lTieId "
                   "WHERE m.byPeroid >= %d AND m.byFlag = 0 AND s.lCodeId IN (%s)",
                   q.nStartMonth, ids.GetString());
        char** cells = nullptr;
        int cols = 0, nRows = 0;
        const int rc = g_pDB->QRYGetData(sql, cells, cols, nRows);
        if (rc != 0) {
            g_pDB->QRYReleaseBuffer(cells, cols, nRows);
            return ELedgerResult::ReadFailed;
        }
        for (int r = 0; cells && cols >= 6 && r < nRows; ++r) {
            char** row = cells + r * cols;
            const int p = row[0] ? std::atoi(row[0]) : 0;
            // No voucher can lie before the set's first period.
            if (p < nSetStart || p > 12)
                continue;
            CBookAmounts a;
            a.mMoney = BookMoneyText(row[2]);
            // Quantities and foreign amounts are a leaf's own, as posted.
            if (row[5] && std::atol(row[5]) == q.lCodeId) {
                a.mFgn = BookMoneyText(row[3]);
                a.dAmt = row[4] ? std::strtod(row[4], nullptr) : 0;
            }
            CMonthMoves& m = unposted[static_cast<size_t>(p)];
            (row[1] && std::atoi(row[1]) != 0 ? m.debit : m.credit).Add(a);
        }
        g_pDB->QRYReleaseBuffer(cells, cols, nRows);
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
