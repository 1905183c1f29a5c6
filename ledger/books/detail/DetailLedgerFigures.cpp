// The detail ledger's figures: the chart under the code, the AccSum rows of
// its accounts and the voucher lines of the year up to the last period, each
// read once through the book data layer; balances, totals and order computed
// in memory. The running
// balance carries money, foreign amount and quantity through every row, a
// 平 row included, and an opening shows when any of the three is non-zero.
#include "DetailLedgerFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "BookData.h"
#include "BooksShared.h"
#include "MxCodePage.h"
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

// A line as the layer reads it, with its voucher text made once for the
// sorts and its read order, the last key.
struct CLine : CBookLine
{
    CString strVoucher;
    size_t nRead = 0;
};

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

// The lines of the accounts, periods 1..nLast, posted and (with bUnposted)
// unposted, each table's in voucher and row order.
bool ReadLines(const CBookData& db, const CBookIds& accounts, int nLast, bool bUnposted, std::vector<CBookLine>& read)
{
    CLineFilter f;
    f.lines = bUnposted ? EBookLines::Both : EBookLines::Posted;
    f.accounts = accounts;
    f.nLast = nLast;
    f.order = ELineOrder::VoucherRow;
    return db.Lines(f, read);
}

// A read line as the figures take it, numbered in the book's read order.
void AddLine(CBookLine l, std::vector<CLine>& lines)
{
    CLine one;
    static_cast<CBookLine&>(one) = std::move(l);
    one.strVoucher = one.Voucher();
    one.nRead = lines.size();
    lines.push_back(std::move(one));
}

bool ReadLines(const CBookData& db, const CBookIds& accounts, int nLast, bool bUnposted, std::vector<CLine>& lines)
{
    std::vector<CBookLine> read;
    if (!ReadLines(db, accounts, nLast, bUnposted, read))
        return false;
    lines.reserve(lines.size() + read.size());
    for (CBookLine& r : read)
        AddLine(std::move(r), lines);
    return true;
}

// The AccSum rows of the accounts by account and period.
bool ReadSums(const CBookData& db, const CBookIds& accounts, std::map<std::pair<LONG, int>, CBookSum>& sums)
{
    CSumFilter f;
    f.accounts = accounts;
    std::vector<CBookSum> rows;
    if (!db.Sums(f, rows))
        return false;
    for (const CBookSum& r : rows)
        sums[{r.lCodeId, r.nPeriod}] = r;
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

namespace {

// The book of self: its lines (those of the accounts under its code, the
// year's up to the last period, in read order) and the AccSum rows of the
// chart's accounts, which sums may hold among rows of other accounts.
void Figures(const CDetailLedgerQuery& q, int nSetStart, const CBookAccount& self,
             const std::vector<CBookAccount>& chart, const std::map<std::pair<LONG, int>, CBookSum>& sums,
             const std::vector<CLine>& lines, CDetailLedger& out)
{
    const int nFirst = std::clamp(q.nStartMonth, 1, 12);
    const int nLast = std::clamp(q.nEndMonth, nFirst, 12);
    // The year's figures before the set's first period sit in one AccSum row.
    const int nPreStart = nSetStart == 1 ? 0 : 1;
    out.strCode = self.strCode;
    out.strName = self.strName;
    const bool debitSide = self.bDebit;
    out.bDebitSide = debitSide ? TRUE : FALSE;

    std::vector<CAccount> accounts;
    std::map<LONG, bool> direction;  // each account's own side, for AccSum's own-side openings
    for (const CBookAccount& a : chart) {
        accounts.push_back({a.lId, a.strCode, a.strName, a.bLeaf});
        direction[a.lId] = a.bDebit;
    }

    // The opening of an account at the first period, debit-positive: its
    // AccSum begin amounts (own side).
    const auto accSumOpening = [&](LONG id) {
        CBookAmounts own;
        const auto it = sums.find({id, nFirst});
        if (it != sums.end())
            own = it->second.begin;
        const auto d = direction.find(id);
        return CBookBalance::FromOwn(d == direction.end() || d->second, own).Signed();
    };
    const auto preStart = [&](LONG id, CBookAmounts& debit, CBookAmounts& credit) {
        const auto it = sums.find({id, nPreStart});
        if (it == sums.end())
            return;
        debit.Add(it->second.debit);
        credit.Add(it->second.credit);
    };

    // Each account's "(code)name" once, not once per line.
    std::map<LONG, CString> texts;
    for (const CAccount& a : accounts)
        texts.emplace(a.lId, AccountText(a));
    const auto text = [&](LONG id) {
        const auto it = texts.find(id);
        return it == texts.end() ? CString() : it->second;
    };

    // The year's lines in read order, all of them and by account: a block's
    // 本年累计 adds its own lines, not every line of the book again.
    std::vector<const CLine*> everyLine;
    everyLine.reserve(lines.size());
    std::map<LONG, std::vector<const CLine*>> yearByAccount;
    for (const CLine& l : lines) {
        everyLine.push_back(&l);
        if (q.bSortByCode)
            yearByAccount[l.lCodeId].push_back(&l);
    }
    const std::vector<const CLine*> none;
    const auto yearOf = [&](LONG id) -> const std::vector<const CLine*>& {
        const auto it = yearByAccount.find(id);
        return it == yearByAccount.end() ? none : it->second;
    };

    // A text's bytes, compared by its length.
    const auto view = [](const CString& t) { return std::string_view(t.GetString(), static_cast<size_t>(t.GetLength())); };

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
            for (; j < own.size() && view(own[j]->strDate).substr(0, 7) == view(key); ++j) {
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
                out.rows.push_back(std::move(row));
            }
            const int nMonth = std::atoi(key.Mid(5, 2).GetString());
            month.nPeriod = nMonth;
            out.rows.push_back(month);
            CDetailLedgerRow year = month;
            year.kind = EBookRow::YearToDate;
            year.strSummary = "本年累计";
            year.debit = CBookAmounts{};
            year.credit = CBookAmounts{};
            // The block's own lines of the year, in read order, as the
            // figures always added them.
            for (const CLine* l : lAccount == 0 ? everyLine : yearOf(lAccount))
                if (l->nPeriod <= nMonth)
                    (l->bDebit ? year.debit : year.credit).Add(l->a);
            if (lAccount != 0) {
                preStart(lAccount, year.debit, year.credit);
            } else {
                for (const CAccount& a : accounts)
                    if (a.bLeaf)
                        preStart(a.lId, year.debit, year.credit);
            }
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
    // Byte order of the texts without a strlen per comparison: the sort
    // makes some 1.7 million at 100,000 lines.
    const auto byDate = [&view](const CLine* a, const CLine* b) {
        if (const int n = view(a->strDate).compare(view(b->strDate)); n != 0)
            return n < 0;
        if (const int n = view(a->strVoucher).compare(view(b->strVoucher)); n != 0)
            return n < 0;
        if (a->bUnposted != b->bUnposted)
            return !a->bUnposted;
        return a->nRead < b->nRead;
    };
    std::sort(shown.begin(), shown.end(), byDate);
    // A row a line, and in date order an opening and two totals a month at
    // most (by account, the few blocks' rows grow the vector once or twice).
    out.rows.reserve(shown.size() + (q.bSortByCode ? 0 : 1 + 2 * 12));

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
        return;
    }
    // The shown lines of each account, in the sorted order.
    std::map<LONG, std::vector<const CLine*>> shownByAccount;
    for (const CLine* l : shown)
        shownByAccount[l->lCodeId].push_back(l);
    for (const CAccount& a : accounts) {
        const auto found = shownByAccount.find(a.lId);
        const std::vector<const CLine*>& own = found == shownByAccount.end() ? none : found->second;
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
}

}  // namespace

EDetailResult ComputeDetailLedger(const CDetailLedgerQuery& q, CDetailLedger& out)
{
    out.rows.clear();
    if (!g_pDB || !SelectAccountSet())
        return EDetailResult::NoDatabase;
    const int nSetStart = AccountSetStartMonth();
    const int nFirst = std::clamp(q.nStartMonth, 1, 12);
    const int nLast = std::clamp(q.nEndMonth, nFirst, 12);

    // The account, then it and every account under its code.
    const CBookData db(g_pDB);
    CBookAccount self;
    if (const CBookData::EFound found = db.Account(q.lCodeId, self); found != CBookData::EFound::Found)
        return found == CBookData::EFound::Missing ? EDetailResult::NoAccount : EDetailResult::ReadFailed;
    out.strCode = self.strCode;
    out.strName = self.strName;
    out.bDebitSide = self.bDebit ? TRUE : FALSE;

    std::vector<CBookAccount> chart;
    if (!db.Chart(chart, out.strCode))
        return EDetailResult::ReadFailed;
    // AccSum of every account under the code, once.
    std::map<std::pair<LONG, int>, CBookSum> sums;
    if (!ReadSums(db, CBookIds::Under(out.strCode), sums))
        return EDetailResult::ReadFailed;
    std::vector<CLine> lines;
    if (!ReadLines(db, CBookIds::Under(out.strCode), nLast, q.bUnReg != FALSE, lines))
        return EDetailResult::ReadFailed;
    Figures(q, nSetStart, self, chart, sums, lines, out);
    return EDetailResult::Ok;
}


namespace {

// The code is under (or is) the prefix, as LIKE 'prefix%' finds it.
bool IsUnder(const CString& code, const CString& prefix)
{
    const std::string_view c(code.GetString(), static_cast<size_t>(code.GetLength()));
    const std::string_view p(prefix.GetString(), static_cast<size_t>(prefix.GetLength()));
    return c.size() >= p.size() && mx::CompareNoCase(c.substr(0, p.size()), p) == 0;
}

}  // namespace

struct CDetailLedgerBatch::CReads
{
    CDetailLedgerQuery q;
    std::vector<LONG> accounts;
    std::map<LONG, size_t> position;  // an account's place in the batch
    size_t nNext = 0;                 // the place the batch has reached

    bool bSetRead = false;  // the chart and the first month are read
    bool bChart = false;    // and the chart was read
    int nSetStart = 1;
    std::vector<CBookAccount> chart;  // every account, in code order
    std::map<LONG, size_t> chartById;
    std::vector<std::vector<size_t>> books;  // each book's accounts, places in chart
    std::vector<std::vector<LONG>> bookIds;  // and their ids

    // The last joint read: the books [nBegin, nEnd) of the batch.
    size_t nBegin = 0, nEnd = 0;
    bool bRead = false;
    std::map<std::pair<LONG, int>, CBookSum> sums;
    std::vector<CBookLine> lines;
    std::map<LONG, std::vector<size_t>> linesOf;  // places in lines by account

    void ReadSet(const CBookData& db)
    {
        bSetRead = true;
        nSetStart = AccountSetStartMonth();
        bChart = db.Chart(chart);
        if (!bChart)
            return;
        for (size_t k = 0; k < chart.size(); ++k)
            chartById.emplace(chart[k].lId, k);
        books.resize(accounts.size());
        bookIds.resize(accounts.size());
        for (size_t i = 0; i < accounts.size(); ++i) {
            const auto self = chartById.find(accounts[i]);
            if (self == chartById.end())
                continue;
            for (size_t k = 0; k < chart.size(); ++k)
                if (IsUnder(chart[k].strCode, chart[self->second].strCode)) {
                    books[i].push_back(k);
                    bookIds[i].push_back(chart[k].lId);
                }
        }
    }

    // The books from i on whose accounts together stay within kIdsPerRead
    // (book i always), read in one AccSum and one line read.
    void ReadFrom(const CBookData& db, size_t i)
    {
        nBegin = i;
        std::vector<LONG> ids;
        nEnd = IdsOfGroup(
            i, books.size(), [this](size_t k) -> const std::vector<LONG>& { return bookIds[k]; }, ids);
        sums.clear();
        lines.clear();
        linesOf.clear();
        const int nFirst = std::clamp(q.nStartMonth, 1, 12);
        const CBookIds set = CBookIds::Of(ids);
        bRead = ReadSums(db, set, sums) && ReadLines(db, set, std::clamp(q.nEndMonth, nFirst, 12), q.bUnReg != FALSE, lines);
        if (!bRead)
            return;
        for (size_t r = 0; r < lines.size(); ++r)
            linesOf[lines[r].lCodeId].push_back(r);
    }
};

CDetailLedgerBatch::CDetailLedgerBatch(const CDetailLedgerQuery& query, std::vector<LONG> accounts)
    : m(std::make_unique<CReads>())
{
    m->q = query;
    m->accounts = std::move(accounts);
    for (size_t i = 0; i < m->accounts.size(); ++i)
        m->position.emplace(m->accounts[i], i);
}

CDetailLedgerBatch::~CDetailLedgerBatch() = default;

EDetailResult CDetailLedgerBatch::Compute(LONG lCodeId, CDetailLedger& out)
{
    CDetailLedgerQuery q = m->q;
    q.lCodeId = lCodeId;
    const auto place = m->position.find(lCodeId);
    if (place == m->position.end() || place->second < m->nNext)
        return ComputeDetailLedger(q, out);
    const size_t i = place->second;
    m->nNext = i + 1;
    out.rows.clear();
    if (!g_pDB || !SelectAccountSet())
        return EDetailResult::NoDatabase;
    const CBookData db(g_pDB);
    if (!m->bSetRead)
        m->ReadSet(db);
    const auto self = m->chartById.find(lCodeId);
    if (!m->bChart || self == m->chartById.end())
        return ComputeDetailLedger(q, out);
    if (i >= m->nEnd)
        m->ReadFrom(db, i);
    if (!m->bRead)
        return ComputeDetailLedger(q, out);

    // The book's accounts and, in the joint read's order, their lines.
    std::vector<CBookAccount> chart;
    std::vector<size_t> rows;
    for (size_t k : m->books[i]) {
        chart.push_back(m->chart[k]);
        if (const auto it = m->linesOf.find(m->chart[k].lId); it != m->linesOf.end())
            rows.insert(rows.end(), it->second.begin(), it->second.end());
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<CLine> lines;
    lines.reserve(rows.size());
    for (size_t r : rows)
        AddLine(m->lines[r], lines);
    Figures(q, m->nSetStart, m->chart[self->second], chart, m->sums, lines, out);
    return EDetailResult::Ok;
}

}  // namespace mx::books
