// The detail ledger's figures: the chart under the code, the AccSum rows of
// its accounts and the voucher lines of the year up to the last period, each
// read once (lines by IN subqueries, their headers through a map by
// lTieId); balances, totals and order computed in memory. The running
// balance carries money, foreign amount and quantity through every row, a
// 平 row included, and an opening shows when any of the three is non-zero.
#include "DetailLedgerFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "BooksShared.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"

namespace mx::books {

namespace {

struct CAccount
{
    LONG lId = 0;
    CString strCode, strName;
    bool bLeaf = false;
};

struct CLine
{
    LONG lTieId = 0, lCodeId = 0;
    bool bDebit = true;
    bool bUnposted = false;
    int nPeriod = 0;
    CBookAmounts a;
    CString strDigest, strDate, strVoucher;
    double dRate = 0;
    size_t nRead = 0;  // read order, the last key
};

struct CHeader
{
    CString strDate, strVoucher;
    int nPeriod = 0;
};

// The rows of a query as texts ("" for NULL); false when it fails.
bool Read(const CString& sql, std::vector<std::vector<std::string>>& out, int nCols)
{
    out.clear();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const int rc = g_pDB->QRYGetData(sql, cells, cols, rows);
    const bool ok = rc == 0 && (rows == 0 || (cells && cols >= nCols));
    for (int r = 0; ok && r < rows; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < nCols; ++c)
            row.emplace_back(cells[r * cols + c] ? cells[r * cols + c] : "");
        out.push_back(std::move(row));
    }
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
    return ok;
}

CURRENCY MoneyText(const std::string& s) { return BookMoneyText(s.c_str()); }
double NumberText(const std::string& s) { return s.empty() ? 0 : std::strtod(s.c_str(), nullptr); }

// "YYYY-MM-DD" of a stored date, whatever separator the engine gives.
CString DateText(const std::string& s)
{
    std::string d = s.substr(0, 10);
    std::replace(d.begin(), d.end(), '/', '-');
    return d.c_str();
}

// Signed debit-positive amounts of a line.
CBookAmounts SignedOf(bool bDebit, const CBookAmounts& a)
{
    CBookAmounts v = a;
    if (!bDebit)
        v.Negate();
    return v;
}

void Show(CDetailLedgerRow& row, bool bDebitSide, const CBookAmounts& debitPositive)
{
    const CShownBalance s = CBookBalance::FromSigned(bDebitSide, debitPositive).Shown();
    row.strDirection = s.strDirection;
    row.balance = s.magnitude;
}

CString AccountText(const CAccount& a) { return "(" + a.strCode + ")" + a.strName; }

// The header rows of a voucher table and the lines of the accounts under
// the code, periods 1..nLast, voided vouchers left out.
bool ReadLines(bool bUnposted, int nLast, const CString& ids, std::vector<CLine>& lines)
{
    const char* main = bUnposted ? "UnregMain" : "RegMain";
    const char* sub = bUnposted ? "UnregSub" : "RegSub";
    CString filter;
    filter.Format("byPeroid BETWEEN 1 AND %d AND byFlag = 0", nLast);
    CString sql;
    sql.Format("SELECT lTieId, dtBill, sSign, lRegId, byPeroid FROM %s WHERE %s", main, filter.GetString());
    std::vector<std::vector<std::string>> rows;
    if (!Read(sql, rows, 5))
        return false;
    std::map<LONG, CHeader> headers;
    for (const auto& r : rows) {
        CHeader h;
        h.strDate = DateText(r[1]);
        h.strVoucher.Format("%s-%04d", r[2].c_str(), std::atoi(r[3].c_str()));
        h.nPeriod = std::atoi(r[4].c_str());
        headers[std::atol(r[0].c_str())] = h;
    }
    if (headers.empty())
        return true;
    sql.Format("SELECT lTieId, lCodeId, bDirect, mMoney, sDigest, dAmount, mForeign, dFrat FROM %s "
               "WHERE lTieId IN (SELECT lTieId FROM %s WHERE %s) AND lCodeId IN (%s) ORDER BY lTieId, nRow, lId",
               sub, main, filter.GetString(), ids.GetString());
    if (!Read(sql, rows, 8))
        return false;
    for (const auto& r : rows) {
        const auto h = headers.find(std::atol(r[0].c_str()));
        if (h == headers.end())
            continue;
        CLine l;
        l.lTieId = h->first;
        l.lCodeId = std::atol(r[1].c_str());
        l.bDebit = std::atoi(r[2].c_str()) != 0;
        l.bUnposted = bUnposted;
        l.nPeriod = h->second.nPeriod;
        l.a.mMoney = MoneyText(r[3]);
        l.strDigest = r[4].c_str();
        l.a.dAmt = NumberText(r[5]);
        l.a.mFgn = MoneyText(r[6]);
        l.dRate = NumberText(r[7]);
        l.strDate = h->second.strDate;
        l.strVoucher = h->second.strVoucher;
        l.nRead = lines.size();
        lines.push_back(l);
    }
    return true;
}

}  // namespace

double CDetailLedgerRow::UnitPrice() const
{
    const auto price = [](const CBookAmounts& a) {
        const double m = BookMoneyValue(a.mMoney);
        return std::fabs(m) >= kBookQuantityZero && std::fabs(a.dAmt) >= kBookQuantityZero ? m / a.dAmt : 0.0;
    };
    const double d = price(debit);
    return d != 0 ? d : price(credit);
}

double CDetailLedgerRow::BalancePrice() const
{
    if (std::fabs(balance.dAmt) < kBookQuantityZero)
        return 0;
    const double f = BookMoneyValue(balance.mFgn);
    return (std::fabs(f) >= kBookQuantityZero ? f : BookMoneyValue(balance.mMoney)) / balance.dAmt;
}

double CDetailLedgerRow::BalanceRate() const
{
    const double f = BookMoneyValue(balance.mFgn);
    return std::fabs(f) >= kBookQuantityZero ? BookMoneyValue(balance.mMoney) / f : 0;
}

const char* DetailOpeningLabel(int nStartMonth, bool bSortByCode)
{
    if (nStartMonth == 1)
        return "上年结转";
    return bSortByCode ? "期初余额" : "月初余额";
}

EDetailResult ComputeDetailLedger(const CDetailLedgerQuery& q, CDetailLedger& out)
{
    out.rows.clear();
    if (!g_pDB || !SelectAccountSet())
        return EDetailResult::NoDatabase;
    _zAccountMInfo set{};
    int nSetStart = 1;
    if (ReadAccountSetRow(set))
        nSetStart = COleDateTime(set.dtBegin).GetMonth();
    if (nSetStart < 1 || nSetStart > 12)
        nSetStart = 1;
    const int nFirst = std::clamp(q.nStartMonth, 1, 12);
    const int nLast = std::clamp(q.nEndMonth, nFirst, 12);
    // The year's figures before the set's first period sit in one AccSum row.
    const int nPreStart = nSetStart == 1 ? 0 : 1;

    // The account, then it and every account under its code.
    CString where;
    where.Format("lId = %d", static_cast<int>(q.lCodeId));
    _CodeInfo** codes = nullptr;
    LONG n = 0;
    int rc = g_pDB->Code_GetInfo(codes, n, where);
    if (rc != 0 && rc != mqcw::MQCW_E_NO_RECORD) {
        g_pDB->Code_ReleaseAllBuffer();
        return EDetailResult::ReadFailed;
    }
    if (rc != 0 || !codes || n < 1) {
        g_pDB->Code_ReleaseAllBuffer();
        return EDetailResult::NoAccount;
    }
    out.strCode = codes[0]->sCode;
    out.strName = codes[0]->sCodeName;
    const bool debitSide = codes[0]->bDirect != 0;
    out.bDebitSide = debitSide ? TRUE : FALSE;
    g_pDB->Code_ReleaseAllBuffer();

    const CString like = CMqCwDB::SQLLikePrefix(out.strCode);
    std::vector<CAccount> accounts;
    {
        codes = nullptr;
        n = 0;
        rc = g_pDB->Code_GetInfo(codes, n, "sCode LIKE " + like + " ORDER BY sCode");
        if (rc != 0 && rc != mqcw::MQCW_E_NO_RECORD) {
            g_pDB->Code_ReleaseAllBuffer();
            return EDetailResult::ReadFailed;
        }
        for (LONG i = 0; rc == 0 && codes && i < n; ++i)
            accounts.push_back({codes[i]->lId, codes[i]->sCode, codes[i]->sCodeName, codes[i]->bEnd != 0});
        g_pDB->Code_ReleaseAllBuffer();
    }
    const CString ids = "SELECT lId FROM Code WHERE sCode LIKE " + like;

    // AccSum of every account under the code, once.
    std::map<std::pair<LONG, int>, _AccSumInfo> sums;
    {
        _AccSumInfo** rows = nullptr;
        n = 0;
        rc = g_pDB->AccSum_GetInfo(rows, n, "lCodeId IN (" + ids + ") ORDER BY lCodeId, byPeroid");
        if (rc != 0 && rc != mqcw::MQCW_E_NO_RECORD) {
            g_pDB->AccSum_ReleaseAllBuffer();
            return EDetailResult::ReadFailed;
        }
        for (LONG i = 0; rc == 0 && rows && i < n; ++i)
            sums[{rows[i]->lCodeId, rows[i]->byPeroid}] = *rows[i];
        g_pDB->AccSum_ReleaseAllBuffer();
    }
    std::map<LONG, bool> direction;  // each account's own side, for AccSum's own-side openings
    {
        codes = nullptr;
        n = 0;
        rc = g_pDB->Code_GetInfo(codes, n, "sCode LIKE " + like);
        for (LONG i = 0; rc == 0 && codes && i < n; ++i)
            direction[codes[i]->lId] = codes[i]->bDirect != 0;
        g_pDB->Code_ReleaseAllBuffer();
    }
    // The opening of an account at the first period, debit-positive: its
    // AccSum begin amounts (own side).
    const auto accSumOpening = [&](LONG id) {
        CBookAmounts own;
        const auto it = sums.find({id, nFirst});
        if (it != sums.end()) {
            own.mMoney = it->second.mBegin;
            own.mFgn = it->second.mFgnBegin;
            own.dAmt = it->second.dAmtBegin;
        }
        const auto d = direction.find(id);
        return CBookBalance::FromOwn(d == direction.end() || d->second, own).Signed();
    };
    const auto preStart = [&](LONG id, CBookAmounts& debit, CBookAmounts& credit) {
        const auto it = sums.find({id, nPreStart});
        if (it == sums.end())
            return;
        const _AccSumInfo& r = it->second;
        CBookAmounts d, c;
        d.mMoney = r.mDebet, d.mFgn = r.mFgnDebet, d.dAmt = r.dAmtDebet;
        c.mMoney = r.mCredit, c.mFgn = r.mFgnCredit, c.dAmt = r.dAmtCredit;
        debit.Add(d);
        credit.Add(c);
    };

    std::vector<CLine> lines;
    if (!ReadLines(false, nLast, ids, lines) || (q.bUnReg && !ReadLines(true, nLast, ids, lines)))
        return EDetailResult::ReadFailed;

    std::map<LONG, const CAccount*> byId;
    for (const CAccount& a : accounts)
        byId[a.lId] = &a;
    const auto text = [&](LONG id) {
        const auto it = byId.find(id);
        return it == byId.end() ? CString() : AccountText(*it->second);
    };

    // One block: the opening and the lines of one account (by-account
    // order) or of all of them (date order), with their month groups.
    const auto block = [&](const CBookAmounts& opening, const std::vector<const CLine*>& own, LONG lAccount,
                           const CString& strAccount) {
        CBookAmounts running = opening;
        if (!opening.IsZero()) {
            CDetailLedgerRow row;
            row.kind = EBookRow::Opening;
            row.lCodeId = lAccount;
            row.strAccount = strAccount;
            row.strSummary = DetailOpeningLabel(nFirst, q.bSortByCode);
            row.nMarker = 0;
            Show(row, debitSide, running);
            out.rows.push_back(row);
        }
        for (size_t i = 0; i < own.size();) {
            const CString key = own[i]->strDate.Left(7);
            CDetailLedgerRow month;
            month.kind = EBookRow::MonthTotal;
            month.lCodeId = lAccount;
            month.strSummary = "本月合计";
            size_t j = i;
            for (; j < own.size() && own[j]->strDate.Left(7) == key; ++j) {
                const CLine& l = *own[j];
                CDetailLedgerRow row;
                row.kind = EBookRow::Line;
                row.bUnposted = l.bUnposted;
                row.nPeriod = l.nPeriod;
                row.lCodeId = l.lCodeId;
                row.lTieId = l.lTieId;
                row.strDate = l.strDate;
                row.strVoucher = l.strVoucher;
                row.strAccount = text(l.lCodeId);
                row.strSummary = l.strDigest;
                row.dRate = l.dRate;
                (l.bDebit ? row.debit : row.credit) = l.a;
                row.nMarker = l.bUnposted ? 2 : 1;
                running.Add(SignedOf(l.bDebit, l.a));
                Show(row, debitSide, running);
                (l.bDebit ? month.debit : month.credit).Add(l.a);
                month.strDirection = row.strDirection;
                month.balance = row.balance;
                month.nMarker = row.nMarker;
                month.strDate = q.bSortByCode ? l.strDate : key;
                out.rows.push_back(row);
            }
            const int nMonth = std::atoi(key.Mid(5, 2).GetString());
            month.nPeriod = nMonth;
            out.rows.push_back(month);
            CDetailLedgerRow year = month;
            year.kind = EBookRow::YearToDate;
            year.strSummary = "本年累计";
            year.debit = CBookAmounts{};
            year.credit = CBookAmounts{};
            for (const CLine& l : lines)
                if (l.nPeriod <= nMonth && (lAccount == 0 || l.lCodeId == lAccount))
                    (l.bDebit ? year.debit : year.credit).Add(l.a);
            for (const CAccount& a : accounts)
                if (lAccount == 0 ? a.bLeaf : a.lId == lAccount)
                    preStart(a.lId, year.debit, year.credit);
            out.rows.push_back(year);
            i = j;
        }
    };

    // Unposted lines before the first period move the openings: the
    // account's own side adds, the other subtracts.
    std::map<LONG, CBookAmounts> earlier;
    for (const CLine& l : lines)
        if (l.bUnposted && l.nPeriod < nFirst)
            earlier[l.lCodeId].Add(SignedOf(l.bDebit, l.a));

    std::vector<const CLine*> shown;
    for (const CLine& l : lines)
        if (l.nPeriod >= nFirst && l.nPeriod <= nLast)
            shown.push_back(&l);
    const auto byDate = [](const CLine* a, const CLine* b) {
        if (a->strDate != b->strDate)
            return a->strDate < b->strDate;
        if (a->strVoucher != b->strVoucher)
            return a->strVoucher < b->strVoucher;
        if (a->bUnposted != b->bUnposted)
            return !a->bUnposted;
        return a->nRead < b->nRead;
    };
    std::sort(shown.begin(), shown.end(), byDate);

    if (!q.bSortByCode) {
        // The detail accounts' openings together: a parent's AccSum rolls up
        // money, not the quantities and foreign amounts its lines carry.
        CBookAmounts opening;
        for (const CAccount& a : accounts)
            if (a.bLeaf)
                opening.Add(accSumOpening(a.lId));
        for (const auto& [id, e] : earlier)
            opening.Add(e);
        block(opening, shown, 0, CString());
        return EDetailResult::Ok;
    }
    for (const CAccount& a : accounts) {
        std::vector<const CLine*> own;
        for (const CLine* l : shown)
            if (l->lCodeId == a.lId)
                own.push_back(l);
        CBookAmounts opening;
        if (a.bLeaf) {
            opening = accSumOpening(a.lId);
            const auto e = earlier.find(a.lId);
            if (e != earlier.end())
                opening.Add(e->second);
        }
        if (!own.empty() || !opening.IsZero())
            block(opening, own, a.lId, AccountText(a));
    }
    return EDetailResult::Ok;
}

}  // namespace mx::books
