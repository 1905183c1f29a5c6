// The chronological book's figures: one read of lines with their headers and
// accounts through the book data layer, every condition in SQL (typed texts quoted, LIKE
// patterns escaped, account lists as subqueries, amount bounds as the
// decimal numbers typed), then a stable sort by date and number text.
#include "SquenceFigures.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BookBalance.h"
#include "BookData.h"
#include "BooksShared.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"

namespace mx::books {

namespace {

// True when a condition asks for no restriction: blank after trimming, or 全部. Conditions then
// leaves the whole clause out.
bool All(const CString& s)
{
    CString t = s;
    t.Trim();
    return t.IsEmpty() || t == "全部";
}

CString Trimmed(const CString& s)
{
    CString t = s;
    t.Trim();
    return t;
}

// " AND col >= a", " AND col <= b" or " AND col BETWEEN a AND b" of the
// literals given (empty: no bound).
CString Range(const char* col, const CString& from, const CString& to)
{
    // The bounds go into the SQL unquoted, so they must be numeric text already, as Number and
    // SquenceAmountLiteral give it. With neither bound the result is empty and appending it
    // changes nothing.
    CString c;
    if (!from.IsEmpty() && !to.IsEmpty())
        c.Format(" AND %s BETWEEN %s AND %s", col, from.GetString(), to.GetString());
    else if (!from.IsEmpty())
        c.Format(" AND %s >= %s", col, from.GetString());
    else if (!to.IsEmpty())
        c.Format(" AND %s <= %s", col, to.GetString());
    return c;
}

// Rewrites a typed voucher number as a plain integer, so "007" becomes "7". A blank text stays
// empty, which Range takes as no bound.
CString Number(const CString& typed)
{
    const CString t = Trimmed(typed);
    if (t.IsEmpty())
        return t;
    CString n;
    n.Format("%d", std::atoi(t.GetString()));
    return n;
}

// The lines' filter: the date range, and the conditions on the header (m)
// and the line (s); false when a bound is not a number.
bool Conditions(const CSquenceQuery& q, CLineFilter& f)
{
    const COleDateTime first(q.dateFrom.GetYear(), q.dateFrom.GetMonth(), q.dateFrom.GetDay(), 0, 0, 0);
    const COleDateTime last(q.dateTo.GetYear(), q.dateTo.GetMonth(), q.dateTo.GetDay(), 0, 0, 0);
    f.from = first;
    // The upper limit is the midnight after the last day: for a dateTo of 31 March it is 1 April
    // 00:00, so the whole of the 31st lies before it.
    f.before = last + COleDateTimeSpan(1, 0, 0, 0);
    f.lines = q.bUnReg ? EBookLines::Both : EBookLines::Posted;
    f.bWithAccount = true;
    f.order = ELineOrder::DateNumberRow;
    // Must start with a condition of its own, because each later piece is appended with a leading
    // AND.
    CString& where = f.strWhere;
    where = "m.lTieId <> 0";
    if (!All(q.strSign))
        where += " AND m.sSign = " + CMqCwDB::SQLQuote(Trimmed(q.strSign));
    where += Range("m.lRegId", Number(q.strNoFrom), Number(q.strNoTo));
    where += " AND s.lTieId <> 0";
    // Tested and passed on untrimmed, unlike the other texts, so blanks typed here count as part
    // of the search.
    if (!q.strDigest.IsEmpty())
        where += " AND s.sDigest LIKE " + CMqCwDB::SQLLikeContains(q.strDigest);
    // A prefix match on the code brings in the sub-accounts too: 1001 also takes 100101.
    if (!Trimmed(q.strCode).IsEmpty())
        where += " AND s.lCodeId IN (SELECT lId FROM Code WHERE sCode LIKE " +
                 CMqCwDB::SQLLikePrefix(Trimmed(q.strCode)) + ")";
    if (!Trimmed(q.strCodeEqual).IsEmpty())
        where += " AND s.sCodeEqual = " + CMqCwDB::SQLQuote(Trimmed(q.strCodeEqual));
    if (q.nExchId != 0) {
        CString c;
        c.Format(" AND s.lCodeId IN (SELECT lId FROM Code WHERE byExchId = %d)", q.nExchId);
        where += c;
    }
    if (!Trimmed(q.strName).IsEmpty())
        where += " AND s.sName = " + CMqCwDB::SQLQuote(Trimmed(q.strName));
    // Both strings are used again for the foreign bounds. That works because SquenceAmountLiteral
    // empties its result first, so no money bound is left over.
    CString a, b;
    if (!SquenceAmountLiteral(q.strMoneyFrom, a) || !SquenceAmountLiteral(q.strMoneyTo, b))
        return false;
    where += Range("s.mMoney", a, b);
    if (!SquenceAmountLiteral(q.strFgnFrom, a) || !SquenceAmountLiteral(q.strFgnTo, b))
        return false;
    where += Range("s.mForeign", a, b);
    if (!All(q.strStlId))
        where += " AND s.sStlId = " + CMqCwDB::SQLQuote(Trimmed(q.strStlId));
    if (!Trimmed(q.strStlNum).IsEmpty())
        where += " AND s.sStlNum = " + CMqCwDB::SQLQuote(Trimmed(q.strStlNum));
    if (!Trimmed(q.strBill).IsEmpty())
        where += " AND s.sBill = " + CMqCwDB::SQLQuote(Trimmed(q.strBill));
    return true;
}

// The lines the filter takes; false when the read fails.
bool ReadLines(const CLineFilter& f, std::vector<CSquenceLine>& out)
{
    // Appends to out without clearing it, so the caller passes an empty vector. A failed read
    // returns before anything is added.
    std::vector<CBookLine> read;
    if (!CBookData(g_pDB).Lines(f, read))
        return false;
    for (const CBookLine& r : read) {
        CSquenceLine l;
        l.strDate = r.strDate;
        l.strNumber = r.Voucher();
        l.strCode = r.strCode;
        l.strCodeName = r.strCodeName;
        l.strDigest = r.strDigest;
        l.bDebit = r.bDebit;
        l.dAmount = r.a.dAmt;
        l.mForeign = r.a.mFgn;
        l.mMoney = r.a.mMoney;
        l.bUnposted = r.bUnposted;
        out.push_back(l);
    }
    return true;
}

}  // namespace

// Parses digit by digit into integers and never goes through floating point, so the literal is
// exact to four places. " -12.34567 " gives whole 12, fraction 3456 and a round-up from the 7,
// hence "-12.3457".
bool SquenceAmountLiteral(const char* pszTyped, CString& literal)
{
    literal.Empty();
    std::string s = pszTyped ? pszTyped : "";
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && blank(s[i]))
        ++i;
    if (i == s.size())
        return true;
    bool negative = false;
    // At most one sign is consumed, and a blank after it is rejected by the digit loop.
    if (s[i] == '+' || s[i] == '-')
        negative = s[i++] == '-';
    std::int64_t whole = 0, fraction = 0;
    int digits = 0, places = 0;
    bool point = false, roundUp = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            if (!point) {
                whole = whole * 10 + (c - '0');
                if (whole >= 100000000000000LL)  // beyond any money column, and 1/10000 units stay in 64 bits
                    return false;
            } else if (places < 4) {
                fraction = fraction * 10 + (c - '0');
                ++places;
            } else if (places == 4) {
                // Only the fifth decimal decides the rounding. Further digits are still checked to
                // be digits but change nothing, since places has moved on to 5.
                roundUp = c >= '5';
                ++places;
            }
        } else {
            return false;
        }
    }
    // Rejects a lone sign or point, while ".5" and "5." both pass.
    if (digits == 0)
        return false;
    // Brings the fraction to 1/10000 units: "0.5" leaves 5 here and becomes 5000.
    for (; places < 4; ++places)
        fraction *= 10;
    // Rounding is added to the combined number so that it can carry: 0.99995 is 9999 + 1 = 10000
    // units, printed as 1.0000.
    std::int64_t scaled = whole * 10000 + fraction + (roundUp ? 1 : 0);
    if (negative)
        scaled = -scaled;
    // The sign is printed apart from the digits, because -5000 / 10000 is 0 and -0.5 would lose
    // its minus. A typed "-0" comes out as "0.0000".
    const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
    literal.Format("%s%lld.%04lld", scaled < 0 ? "-" : "", static_cast<long long>(magnitude / 10000),
                   static_cast<long long>(magnitude % 10000));
    return true;
}

ELedgerResult ComputeSquence(const CSquenceQuery& q, CSquenceBook& out)
{
    // Cleared before the first check, so each early return leaves an empty book.
    out = CSquenceBook{};
    if (!g_pDB || !SelectAccountSet())
        return ELedgerResult::NoDatabase;
    CLineFilter f;
    if (!Conditions(q, f))
        return ELedgerResult::ReadFailed;
    if (!ReadLines(f, out.lines)) {
        out = CSquenceBook{};
        return ELedgerResult::ReadFailed;
    }
    // Dates in YYYY-MM-DD form sort correctly as text. Lines equal in both date and number keep
    // the order in which they were read, which holds the lines of one voucher in sequence.
    std::stable_sort(out.lines.begin(), out.lines.end(), [](const CSquenceLine& a, const CSquenceLine& b) {
        const int d = mx::CompareNoCase(a.strDate.GetString(), b.strDate.GetString());
        return d != 0 ? d < 0 : mx::CompareNoCase(a.strNumber.GetString(), b.strNumber.GetString()) < 0;
    });
    // CURRENCY is a 64-bit count of 1/10000 units, so adding the int64 members gives exact totals.
    for (const CSquenceLine& l : out.lines)
        (l.bDebit ? out.mDebit : out.mCredit).int64 += l.mMoney.int64;
    return ELedgerResult::Ok;
}

}  // namespace mx::books
