// The multi-column ledger's figures through the book data layer: one chart
// read, one read of the voucher lines of months S to L (posted, and unposted
// when asked, in one order across both), one of the openings of month F;
// column matching by code in memory.
#include "MultiColFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "BookBalance.h"
#include "BookData.h"
#include "BooksShared.h"
#include "MqCwDB.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"

namespace mx::books {

namespace {

// Code a lies under code b: a begins with a non-empty b.
bool Under(const CString& a, const CString& b)
{
    // A plain prefix test, so 550201 lies under 5502 and a code lies under itself. Refusing an
    // empty b keeps a column whose account is unknown from covering every account.
    return !b.IsEmpty() && std::strncmp(a.GetString(), b.GetString(), static_cast<size_t>(b.GetLength())) == 0;
}

CURRENCY Signed(CURRENCY c, int nSign)
{
    // CURRENCY counts ten-thousandths in a 64-bit integer, 12.34 being 123400, so turning the sign
    // and adding are exact; callers pass 1 or -1.
    c.int64 *= nSign;
    return c;
}

void AddTo(CURRENCY& a, CURRENCY b) { a.int64 += b.int64; }

double Yuan(CURRENCY c) { return mx::CMoney::Of(c).ToDouble(); }

// Sub-column captions of an output type, the amount last.
std::vector<CString> SubCaptions(int nOutType, const CString& title)
{
    // Type 1 adds quantity and price, type 2 foreign amount and rate, type 3 both pairs; other
    // types have the amount alone. Title 材料 with type 3 gives 材料数量, 单价, 材料外币, 汇率, 材料.
    std::vector<CString> out;
    if (nOutType == 1 || nOutType == 3) {
        out.push_back(title + "数量");
        out.push_back("单价");
    }
    if (nOutType == 2 || nOutType == 3) {
        out.push_back(title + "外币");
        out.push_back("汇率");
    }
    out.push_back(title);
    return out;
}

// Has to keep the same length and order as SubCaptions: BuildColumnLayout walks both with one
// index, and FillRows and MonthRows find the sub-columns by counting back from the amount.
std::vector<EMultiColKind> SubKinds(int nOutType)
{
    std::vector<EMultiColKind> out;
    if (nOutType == 1 || nOutType == 3) {
        out.push_back(EMultiColKind::Quantity);
        out.push_back(EMultiColKind::Price);
    }
    if (nOutType == 2 || nOutType == 3) {
        out.push_back(EMultiColKind::Foreign);
        out.push_back(EMultiColKind::Rate);
    }
    out.push_back(EMultiColKind::Money);
    return out;
}

}  // namespace

// Starts from an empty object, reads the chart, makes one CMultiColColumn per definition, lays out
// the table columns and settles which column accepts which lines. m_kinds, m_captions and m_owner
// grow together, one entry per table column. FillRows can then run repeatedly on the one layout.
EMultiColResult CMultiColFigures::BuildColumnLayout(const _MultiMainInfo& main, const std::vector<_MultiSubInfo>& subs)
{
    *this = CMultiColFigures();
    if (!SelectAccountSet())
        return EMultiColResult::NoDatabase;
    std::vector<CBookAccount> chart;
    if (!CBookData(g_pDB).Chart(chart))
        return EMultiColResult::ReadFailed;
    for (const CBookAccount& a : chart) {
        m_chart.emplace_back(a.lId, a.strCode);
        m_debit[a.lId] = a.bDebit;
    }
    // An id that is not in the chart yields an empty code; Under and FindExact pass over such a
    // column.
    auto codeOf = [this](LONG id) {
        for (const auto& [lId, code] : m_chart)
            if (lId == id)
                return code;
        return CString();
    };

    m_bShowBalance = main.bBalance != 0;
    m_strLedgerCode = codeOf(main.lCodeId);
    int nDebitCols = 0, nCreditCols = 0;
    for (const _MultiSubInfo& s : subs) {
        CMultiColColumn c;
        c.lCodeId = s.lCodeId;
        c.strCode = codeOf(s.lCodeId);
        c.strTitle = s.sCode;
        c.nOutType = s.byStyle <= 3 ? s.byStyle : 0;
        c.bByBalance = s.bBalance != 0;
        c.bDirect = s.bDirect != 0;
        // bAccept is the side of the lines a column takes, true for debit. It begins as the
        // column's own side; ApplyAcceptRule may turn it later.
        c.bAccept = c.bDirect;
        (c.bDirect ? nDebitCols : nCreditCols)++;
        m_cols.push_back(c);
    }
    if (m_cols.empty())
        return EMultiColResult::NoColumns;
    // A side with a single column gets no 合计, which would only repeat it.
    m_bDebitTotal = nDebitCols >= 2;
    m_bCreditTotal = nCreditCols >= 2;

    // Table columns: the fixed three, the debit block, the credit block,
    // then direction and balance.
    for (const char* cap : {"日期", "凭证号数", "摘要"}) {
        m_kinds.push_back(EMultiColKind::Fixed);
        m_captions.push_back(cap);
        m_owner.push_back(-1);
    }
    // Debit comes first, and a block's 合计 stands at its start, so the totals are at columns 3 and
    // 3 + m_nDebit, as FillRows and MonthRows assume. Example: debit columns of types 0 and 1 and
    // one credit column of type 0 give 合计 3, amount 4, quantity 5, price 6, amount 7, credit
    // amount 8; m_nDebit is 5 and the nPos values are 4, 7 and 8.
    for (int side = 1; side >= 0; --side) {
        const size_t nBlock = m_kinds.size();
        if (side ? m_bDebitTotal : m_bCreditTotal) {
            m_kinds.push_back(EMultiColKind::Total);
            m_captions.push_back("合计");
            m_owner.push_back(-1);
        }
        for (size_t i = 0; i < m_cols.size(); ++i) {
            CMultiColColumn& c = m_cols[i];
            if (c.bDirect != (side == 1))
                continue;
            const std::vector<CString> caps = SubCaptions(c.nOutType, c.strTitle);
            const std::vector<EMultiColKind> kinds = SubKinds(c.nOutType);
            for (size_t k = 0; k < caps.size(); ++k) {
                m_kinds.push_back(kinds[k]);
                m_captions.push_back(caps[k]);
                m_owner.push_back(static_cast<int>(i));
            }
            // nPos is the amount column, the last of the group; the other sub-columns are reached
            // by subtracting from it.
            c.nPos = static_cast<int>(m_kinds.size()) - 1;
        }
        (side ? m_nDebit : m_nCredit) = static_cast<int>(m_kinds.size() - nBlock);
    }
    if (m_bShowBalance) {
        m_kinds.push_back(EMultiColKind::Direction);
        m_captions.push_back("借/贷");
        m_owner.push_back(-1);
        m_kinds.push_back(EMultiColKind::Balance);
        m_captions.push_back("余额");
        m_owner.push_back(-1);
    }

    // The own column: the last column on the ledger account decides the
    // accepted directions.
    int nOwn = -1;
    for (size_t i = 0; i < m_cols.size(); ++i)
        if (!m_strLedgerCode.IsEmpty() && m_cols[i].strCode == m_strLedgerCode)
            nOwn = static_cast<int>(i);
    // m_strOwn stays empty when no column carries the ledger account itself.
    m_strOwn = nOwn >= 0 ? m_strLedgerCode : CString();
    // Without an own column the ledger account's tree still bounds the
    // root codes, so columns outside it keep their lines.
    BuildRootCodes(m_strOwn.IsEmpty() ? m_strLedgerCode : m_strOwn);
    if (nOwn >= 0)
        ApplyAcceptRule(nOwn, m_strOwn);
    // The roots are those just built by BuildRootCodes. Each tree outside the ledger account gets
    // the same rule as the own column, anchored at the last column that carries the root's code.
    for (const CString& root : m_roots) {
        int nRoot = -1;
        for (size_t i = 0; i < m_cols.size(); ++i)
            if (m_cols[i].strCode == root)
                nRoot = static_cast<int>(i);
        if (nRoot >= 0)
            ApplyAcceptRule(nRoot, root);
    }
    CollectAccounts(m_strLedgerCode);
    return EMultiColResult::Ok;
}

// Splits the two directions between an anchor column and the columns below it, so that lines of
// the side refused by a column reach the anchor through Reroute. Either the columns under the
// anchor turn round or the anchor itself does.
void CMultiColFigures::ApplyAcceptRule(int nAnchor, const CString& strAnchor)
{
    const bool bSide = m_cols[static_cast<size_t>(nAnchor)].bDirect;
    // These counts are table columns, with 合计 and sub-columns included, so one amount column with
    // quantity and price already counts 3.
    if ((bSide ? m_nDebit : m_nCredit) <= 1)
        return;
    auto oppositeUnder = [&](const CMultiColColumn& c) { return c.bDirect != bSide && Under(c.strCode, strAnchor); };
    int k = -1;
    bool bOtherOpposite = false;
    for (size_t i = 0; i < m_cols.size(); ++i) {
        if (k < 0 && !oppositeUnder(m_cols[i]))
            k = static_cast<int>(i);
        if (static_cast<int>(i) != nAnchor && oppositeUnder(m_cols[i]))
            bOtherOpposite = true;
    }
    // Example with debit columns 5502, 550201 and 550202 and anchor 5502. Anchor first: k is 0,
    // the anchor, so the two sub-accounts change to taking credit lines and 5502 keeps the debits.
    // Anchor last: k is 0 but the anchor is 2, and no credit column lies under it, so the other
    // branch makes 5502 take the credits.
    if (k == nAnchor || bOtherOpposite) {
        for (size_t i = 0; i < m_cols.size(); ++i) {
            CMultiColColumn& c = m_cols[i];
            if (static_cast<int>(i) != nAnchor && c.bDirect == bSide && Under(c.strCode, strAnchor))
                c.bAccept = !c.bAccept;
        }
    } else {
        CMultiColColumn& a = m_cols[static_cast<size_t>(nAnchor)];
        a.bAccept = !a.bDirect;
    }
}

// Reduces the column codes outside strOwn to the shortest ones that cover the rest. With own code
// 5502 and columns 5501, 550101 and 4105 the roots become 5501 and 4105. An empty strOwn covers
// nothing, so all non-empty codes take part.
void CMultiColFigures::BuildRootCodes(const CString& strOwn)
{
    m_roots.clear();
    std::vector<CString> rest;
    for (const CMultiColColumn& c : m_cols)
        if (!c.strCode.IsEmpty() && !Under(c.strCode, strOwn))
            rest.push_back(c.strCode);
    while (!rest.empty()) {
        size_t best = 0;
        // The strict comparison keeps the first of equally short codes, so such roots follow the
        // column order.
        for (size_t i = 1; i < rest.size(); ++i)
            if (rest[i].GetLength() < rest[best].GetLength())
                best = i;
        const CString root = rest[best];
        m_roots.push_back(root);
        std::vector<CString> keep;
        // The root lies under itself and is dropped here too, so rest shrinks on each round and
        // the loop ends.
        for (const CString& c : rest)
            if (!Under(c, root))
                keep.push_back(c);
        rest.swap(keep);
    }
}

// Gathers the chart accounts under the ledger code and the roots, which bound the voucher lines
// QueryEntries reads. Needs m_roots, so it runs after BuildRootCodes; an empty ledger code adds no
// accounts.
void CMultiColFigures::CollectAccounts(const CString& strLedgerCode)
{
    m_accounts.clear();
    std::vector<CString> tops{strLedgerCode};
    tops.insert(tops.end(), m_roots.begin(), m_roots.end());
    for (const CString& top : tops)
        for (const auto& [id, code] : m_chart)
            if (Under(code, top))
                m_accounts.push_back(id);
}

int CMultiColFigures::FindExact(const CString& code) const
{
    for (size_t i = 0; i < m_cols.size(); ++i)
        if (!m_cols[i].strCode.IsEmpty() && m_cols[i].strCode == code)
            return static_cast<int>(i);
    return -1;
}

// An exact code wins; otherwise the first column in order whose code is a prefix, not the longest
// one. With columns 55 and 5502 in that order, account 550201 goes to 55.
int CMultiColFigures::FindCover(const CString& code) const
{
    const int n = FindExact(code);
    if (n >= 0)
        return n;
    for (size_t i = 0; i < m_cols.size(); ++i)
        if (Under(code, m_cols[i].strCode))
            return static_cast<int>(i);
    return -1;
}

// Finds the column on the ledger account or on the root above the code. Returns -1 when the ledger
// account has no column of its own; a code in the ledger's tree does not go on to the roots.
int CMultiColFigures::Reroute(const CString& code) const
{
    if (Under(code, m_strLedgerCode))
        return FindExact(m_strLedgerCode);
    for (const CString& root : m_roots)
        if (Under(code, root))
            return FindExact(root);
    return -1;
}

// Decides which column a line is written to, or -1 for none. A by-balance column takes both sides
// of exactly its account; elsewhere the side must match bAccept. If 550201 accepts debits and 5502
// credits, a credit line on 550201 lands in 5502. The target of Reroute is not tested against
// bAccept again.
int CMultiColFigures::Receiving(const CLine& l) const
{
    for (size_t i = 0; i < m_cols.size(); ++i)
        if (m_cols[i].bByBalance && m_cols[i].strCode == l.strCode)
            return static_cast<int>(i);
    const int n = FindCover(l.strCode);
    if (n < 0 || m_cols[static_cast<size_t>(n)].bAccept != l.bDebit)
        return Reroute(l.strCode);
    return n;
}

// Reads months nStart to nLast in one pass and hands back all the lines; those before nFirst are
// also summed into m_acc here. FillRows must have sized m_acc and, for by-balance columns, already
// added the opening.
EMultiColResult CMultiColFigures::QueryEntries(const CMultiColQuery& q, std::vector<CLine>& lines)
{
    lines.clear();
    if (m_accounts.empty())
        return EMultiColResult::Ok;
    CLineFilter f;
    f.lines = q.bUnReg ? EBookLines::Both : EBookLines::Posted;
    f.accounts = CBookIds::Of(m_accounts);
    f.nFirst = q.nStart;
    f.nLast = q.nLast;
    // Date and voucher number, then category, posted first and line order
    // so that both engines give one order.
    f.order = ELineOrder::DateNumberSign;
    std::vector<CBookLine> read;
    if (!CBookData(g_pDB).Lines(f, read))
        return EMultiColResult::ReadFailed;
    for (const CBookLine& r : read) {
        CLine l;
        l.lCodeId = r.lCodeId;
        for (const auto& [id, code] : m_chart)
            if (id == l.lCodeId)
                l.strCode = code;
        l.strDate = r.strDate;
        l.strVoucher = r.Voucher();
        l.strDigest = r.strDigest;
        l.mMoney = r.a.mMoney;
        l.dAmount = r.a.dAmt;
        l.mForeign = r.a.mFgn;
        l.dFrat = r.dRate;
        // The rate is kept as text beside the number because the window shows the text and the
        // print formats the number.
        l.strRate = r.strRate;
        l.bDebit = r.bDebit;
        l.nMonth = r.nPeriod;
        l.bUnposted = r.bUnposted;
        lines.push_back(l);
    }
    m_nFetched = static_cast<int>(lines.size());

    // Months before F feed the year-to-date accumulators of the amount
    // columns; a balance column opens with the month-F opening alone.
    for (const CLine& l : lines) {
        if (l.nMonth >= q.nFirst)
            continue;
        const int n = Receiving(l);
        if (n < 0 || m_cols[static_cast<size_t>(n)].bByBalance)
            continue;
        const CMultiColColumn& c = m_cols[static_cast<size_t>(n)];
        // A line on the column's own side adds and one on the other side subtracts: a credit of 30
        // in a debit column counts as -30.
        const int nSign = l.bDebit == c.bDirect ? 1 : -1;
        CAcc& a = m_acc[static_cast<size_t>(n)];
        AddTo(a.m, Signed(l.mMoney, nSign));
        AddTo(a.f, Signed(l.mForeign, nSign));
        a.q += l.dAmount * nSign;
    }
    return EMultiColResult::Ok;
}

// Makes the opening row and the starting values for the query: each by-balance column's opening
// goes into m_acc, the ledger's own into m_mBalance. Without accounts to ask for it returns Ok and
// adds no row.
EMultiColResult CMultiColFigures::FillOpeningRow(const CMultiColQuery& q)
{
    std::vector<LONG> ids;
    for (const CMultiColColumn& c : m_cols)
        if (c.lCodeId > 0)
            ids.push_back(c.lCodeId);
    // The ledger account may have no column of its own, yet the running balance starts from it, so
    // its id and those of the roots are requested as well.
    for (const auto& [id, code] : m_chart)
        if (code == m_strLedgerCode)
            ids.push_back(id);
        else
            for (const CString& root : m_roots)
                if (code == root)
                    ids.push_back(id);
    if (ids.empty())
        return EMultiColResult::Ok;
    // The openings of month F: code, begin amount and side of each account.
    struct COpening
    {
        CString strCode;
        CURRENCY mBegin;
        bool bDebit;
    };
    std::vector<COpening> openings;
    {
        CSumFilter f;
        f.accounts = CBookIds::Of(ids);
        f.nFirst = f.nLast = q.nFirst;
        std::vector<CBookSum> sums;
        if (!CBookData(g_pDB).Sums(f, sums))
            return EMultiColResult::ReadFailed;
        for (const CBookSum& s : sums) {
            const auto side = m_debit.find(s.lCodeId);
            if (side == m_debit.end())
                continue;  // the account is no longer in the chart
            CString code;
            for (const auto& [id, c] : m_chart)
                if (id == s.lCodeId)
                    code = c;
            openings.push_back({code, s.begin.mMoney, side->second});
        }
    }
    CMultiColRow row = NewRow(EBookRow::Opening);
    for (size_t i = 0; i < m_cols.size(); ++i) {
        CMultiColColumn& c = m_cols[i];
        if (!c.bByBalance)
            continue;
        for (const COpening& o : openings) {
            if (c.strCode != o.strCode)
                continue;
            // Positive when the account's normal side is the column's side: an opening of 100 on a
            // debit account becomes -100 in a credit column. It stays in m_acc and so enters the
            // year-to-date row later.
            AddTo(m_acc[i].m, Signed(o.mBegin, o.bDebit == c.bDirect ? 1 : -1));
            break;
        }
        CMultiColCell& cell = row.cells[static_cast<size_t>(c.nPos)];
        cell.bSet = m_acc[i].m.int64 != 0;
        cell.m = m_acc[i].m;
    }
    if (m_bShowBalance)
        for (const COpening& o : openings) {
            // Sub-accounts are left out because their amounts are already in the account above
            // them. Debit counts as positive: a ledger opening of 500 debit and a root opening of
            // 200 credit start the balance at 300.
            bool bCounts = o.strCode == m_strLedgerCode;
            for (const CString& root : m_roots)
                bCounts = bCounts || o.strCode == root;
            if (bCounts)
                AddTo(m_mBalance, Signed(o.mBegin, o.bDebit ? 1 : -1));
        }
    row.bBalance = m_bShowBalance;
    row.mBalance = m_mBalance;
    m_rows.push_back(row);
    return EMultiColResult::Ok;
}

CMultiColRow CMultiColFigures::NewRow(EBookRow kind) const
{
    CMultiColRow row;
    row.kind = kind;
    row.cells.resize(m_kinds.size());
    return row;
}

// Computes the rows for one query on an existing layout. The order matters: clear the state, put
// the openings in, check that vouchers reach the range, read the lines and add the earlier months,
// then write the rows, closing each month when the next begins.
EMultiColResult CMultiColFigures::FillRows(const CMultiColQuery& q)
{
    m_rows.clear();
    m_acc.assign(m_cols.size(), CAcc());
    m_month.assign(m_kinds.size(), CMultiColCell());
    m_mDebitTotal = m_mCreditTotal = m_mBalance = CURRENCY{};
    m_nFetched = 0;
    if (m_cols.empty())
        return EMultiColResult::NoColumns;
    if (!SelectAccountSet())
        return EMultiColResult::NoDatabase;

    bool bAnyBalance = false;
    for (const CMultiColColumn& c : m_cols)
        bAnyBalance = bAnyBalance || c.bByBalance;
    // Stands before the month check, so a ledger with an opening but no vouchers in the range
    // still has its opening row when NoMonth is returned.
    if (bAnyBalance || m_bShowBalance) {
        const EMultiColResult rc = FillOpeningRow(q);
        if (rc != EMultiColResult::Ok)
            return rc;
    }

    // The highest month of the vouchers; an empty table answers NULL, which
    // is no month at all.
    int nHighest = 0;
    for (const bool bUnposted : {false, true}) {
        if (bUnposted && !q.bUnReg)
            continue;
        int nLast = 0;
        if (!CBookData(g_pDB).LastPeriod(bUnposted, nLast))
            return EMultiColResult::ReadFailed;
        nHighest = std::max(nHighest, nLast);
    }
    // With vouchers up to month 3 and a query from month 5 there is nothing to list.
    if (nHighest < q.nFirst)
        return EMultiColResult::NoMonth;

    std::vector<CLine> lines;
    EMultiColResult rc = QueryEntries(q, lines);
    if (rc != EMultiColResult::Ok)
        return rc;

    // Year-to-date totals of each side: its amount columns' accumulators.
    for (size_t i = 0; i < m_cols.size(); ++i)
        if (!m_cols[i].bByBalance)
            AddTo(m_cols[i].bDirect ? m_mDebitTotal : m_mCreditTotal, m_acc[i].m);

    int nMonth = -1;
    CString strLastDate;
    bool bMonthRows = false;
    for (const CLine& l : lines) {
        if (l.nMonth < q.nFirst)
            continue;
        // A month is closed when the first line of another month arrives, which relies on the
        // lines being in date order. A month that produced no rows gets no sums.
        if (nMonth >= 0 && l.nMonth != nMonth && bMonthRows) {
            MonthRows(nMonth, strLastDate);
            bMonthRows = false;
        }
        nMonth = l.nMonth;
        const int n = Receiving(l);
        // A line without a column is dropped if no balance is shown; otherwise it still gets a
        // row, with empty amounts, because it moves the balance.
        if (n < 0 && !m_bShowBalance)
            continue;
        CMultiColRow row = NewRow(EBookRow::Line);
        row.nMonth = l.nMonth;
        row.strDate = l.strDate;
        row.strVoucher = l.strVoucher;
        row.strDigest = l.strDigest;
        row.bUnposted = l.bUnposted;
        row.nColumn = n;
        if (n >= 0) {
            const CMultiColColumn& c = m_cols[static_cast<size_t>(n)];
            const int nSign = l.bDebit == c.bDirect ? 1 : -1;
            // Sets the row's cell and adds the same value to the month sum of that table column,
            // so what is written through put is what MonthRows totals.
            auto put = [&](int col, CURRENCY m, double d) {
                CMultiColCell& cell = row.cells[static_cast<size_t>(col)];
                cell.bSet = true;
                cell.m = m;
                cell.d = d;
                CMultiColCell& sum = m_month[static_cast<size_t>(col)];
                AddTo(sum.m, m);
                sum.d += d;
            };
            const CURRENCY mAmount = Signed(l.mMoney, nSign);
            put(c.nPos, mAmount, 0);
            if (c.bDirect ? m_bDebitTotal : m_bCreditTotal)
                put(c.bDirect ? 3 : 3 + m_nDebit, mAmount, 0);
            // First sub-column of the group. With type 3 and nPos 7 it is 3: quantity 3, price 4,
            // foreign amount 5, rate 6. Type 0 does not use it.
            int at = c.nPos - (c.nOutType == 3 ? 4 : 2);
            if (c.nOutType == 1 || c.nOutType == 3) {
                put(at, CURRENCY{}, l.dAmount * nSign);
                // Written directly and not through put, since prices must not be summed. 120.00
                // over a quantity of 8 gives 15; a zero quantity leaves the cell unset instead of
                // dividing by it.
                CMultiColCell& price = row.cells[static_cast<size_t>(at + 1)];
                price.bSet = l.dAmount != 0;
                price.d = l.dAmount != 0 ? Yuan(l.mMoney) / l.dAmount : 0;
                at += 2;
            }
            if (c.nOutType == 2 || c.nOutType == 3) {
                put(at, Signed(l.mForeign, nSign), 0);
                CMultiColCell& rate = row.cells[static_cast<size_t>(at + 1)];
                rate.bSet = true;
                rate.d = l.dFrat;
                rate.strRate = l.strRate;
            }
            // The balance counts debit as positive whatever column took the line. A credit of 50
            // is -50 in a debit column and 50 in a credit column, whose sign is turned back, so
            // both move the balance by -50.
            AddTo(m_mBalance, c.bDirect ? mAmount : Signed(mAmount, -1));
        } else {
            // No column takes it: the balance still moves by its side.
            AddTo(m_mBalance, Signed(l.mMoney, l.bDebit ? 1 : -1));
        }
        row.bBalance = m_bShowBalance;
        row.mBalance = m_mBalance;
        strLastDate = l.strDate;
        m_rows.push_back(row);
        bMonthRows = true;
    }
    // No later line closes the last month, so it is done here.
    if (bMonthRows)
        MonthRows(nMonth, strLastDate);
    return EMultiColResult::Ok;
}

// Adds the month's total row and the year-to-date row, carries the month into the accumulators and
// clears the month sums. It changes state, so it may run only once per month.
void CMultiColFigures::MonthRows(int nMonth, const CString& strDate)
{
    CMultiColRow total = NewRow(EBookRow::MonthTotal);
    CMultiColRow cum = NewRow(EBookRow::YearToDate);
    total.nMonth = cum.nMonth = nMonth;
    // The first seven characters are the year and month of a date written like 2024-05-31.
    total.strDate = cum.strDate = strDate.Left(7);
    total.bBalance = cum.bBalance = m_bShowBalance;
    total.mBalance = cum.mBalance = m_mBalance;
    for (size_t col = 3; col < m_kinds.size(); ++col) {
        const EMultiColKind k = m_kinds[col];
        // Prices and rates have no meaningful sum and stay empty in the total row.
        if (k == EMultiColKind::Money || k == EMultiColKind::Total || k == EMultiColKind::Quantity ||
            k == EMultiColKind::Foreign) {
            total.cells[col] = m_month[col];
            total.cells[col].bSet = true;
        }
    }
    // The cumulative of each column, and of each side's 合计 its amount
    // columns alone.
    for (size_t i = 0; i < m_cols.size(); ++i) {
        const CMultiColColumn& c = m_cols[i];
        CAcc& a = m_acc[i];
        AddTo(a.m, m_month[static_cast<size_t>(c.nPos)].m);
        auto show = [&](int col, CURRENCY m, double d) {
            CMultiColCell& cell = cum.cells[static_cast<size_t>(col)];
            cell.bSet = true;
            cell.m = m;
            cell.d = d;
        };
        show(c.nPos, a.m, 0);
        int at = c.nPos - (c.nOutType == 3 ? 4 : 2);
        if (c.nOutType == 1 || c.nOutType == 3) {
            a.q += m_month[static_cast<size_t>(at)].d;
            show(at, CURRENCY{}, a.q);
            at += 2;
        }
        if (c.nOutType == 2 || c.nOutType == 3) {
            AddTo(a.f, m_month[static_cast<size_t>(at)].m);
            show(at, a.f, 0);
        }
        // The side's month 合计 contains the by-balance columns, the cumulative one must not. With
        // 100 in an amount column and 40 in a by-balance column, -40 here and the 140 added below
        // raise the cumulative by 100.
        if (c.bByBalance)
            AddTo(c.bDirect ? m_mDebitTotal : m_mCreditTotal, Signed(m_month[static_cast<size_t>(c.nPos)].m, -1));
    }
    if (m_bDebitTotal) {
        AddTo(m_mDebitTotal, m_month[3].m);
        cum.cells[3].bSet = true;
        cum.cells[3].m = m_mDebitTotal;
    }
    if (m_bCreditTotal) {
        const size_t col = static_cast<size_t>(3 + m_nDebit);
        AddTo(m_mCreditTotal, m_month[col].m);
        cum.cells[col].bSet = true;
        cum.cells[col].m = m_mCreditTotal;
    }
    m_rows.push_back(total);
    m_rows.push_back(cum);
    // Cleared after both rows have taken their values, so the next month starts from zero.
    m_month.assign(m_kinds.size(), CMultiColCell());
}

EMultiColResult CMultiColFigures::Compute(const _MultiMainInfo& main, const std::vector<_MultiSubInfo>& subs,
                                          const CMultiColQuery& q)
{
    const EMultiColResult rc = BuildColumnLayout(main, subs);
    return rc == EMultiColResult::Ok ? FillRows(q) : rc;
}

std::vector<CMultiColTitle> CMultiColFigures::Titles(const char* directionCaption) const
{
    std::vector<CMultiColTitle> out;
    for (int col = 0; col < TableColumns(); ++col) {
        const EMultiColKind k = m_kinds[static_cast<size_t>(col)];
        if (col == 3 && m_nDebit > 0)
            out.push_back({"借方", 3, m_nDebit, 1, 1});
        if (col == 3 + m_nDebit && m_nCredit > 0)
            out.push_back({"贷方", 3 + m_nDebit, m_nCredit, 1, 1});
        if (k == EMultiColKind::Fixed || k == EMultiColKind::Balance)
            out.push_back({m_captions[static_cast<size_t>(col)], col, 1, 1, 2});
        else if (k == EMultiColKind::Direction)
            out.push_back({directionCaption, col, 1, 1, 2});
        else
            out.push_back({m_captions[static_cast<size_t>(col)], col, 1, 2, 1});
    }
    return out;
}

// Gives one text per table column for the window or, with bPrint, for the report, which uses other
// sum captions and thousands separators. Cells that are not set stay empty strings, which
// WriteRows skips.
std::vector<CString> MultiColRowTexts(const CMultiColFigures& f, const CMultiColRow& row, bool bPrint, int nFirst)
{
    std::vector<CString> out(static_cast<size_t>(f.TableColumns()));
    // The opening row prints plain, the other rows with thousands separators.
    const bool bSeparators = bPrint && row.kind != EBookRow::Opening;
    auto number = [&](double v, int nDec) {
        CString s;
        if (bSeparators)
            ftoaWithSap(v, nDec, s);
        else
            s.Format("%.*f", nDec, v);
        return s;
    };
    switch (row.kind) {
    case EBookRow::Opening:
        out[2] = nFirst == 1 ? "上年结转" : "期初余额";
        break;
    case EBookRow::Line:
        out[0] = row.strDate;
        out[1] = row.strVoucher;
        out[2] = row.bUnposted ? "*" + row.strDigest : row.strDigest;
        break;
    case EBookRow::MonthTotal:
        out[0] = row.strDate;
        out[2] = bPrint ? "当前合计" : "本月合计";
        break;
    case EBookRow::YearToDate:
        out[0] = row.strDate;
        out[2] = bPrint ? "当前累计" : "本月累计";
        break;
    case EBookRow::DayTotal:  // the ledger has none
        break;
    }
    const bool bSum = row.kind == EBookRow::MonthTotal || row.kind == EBookRow::YearToDate;
    for (int col = 3; col < f.TableColumns(); ++col) {
        const CMultiColCell& c = row.cells[static_cast<size_t>(col)];
        const EMultiColKind k = f.KindOf(col);
        if (!c.bSet)
            continue;
        double v = 0;
        int nDec = 2;
        switch (k) {
        case EMultiColKind::Money:
        case EMultiColKind::Total:
        case EMultiColKind::Foreign:
            v = Yuan(c.m);
            break;
        case EMultiColKind::Quantity:
            v = c.d;
            break;
        case EMultiColKind::Price:
            v = c.d;
            nDec = 4;
            break;
        case EMultiColKind::Rate:
            v = c.d;
            nDec = 5;
            break;
        default:
            // Direction and balance are not cells of the row; they are filled in after the loop.
            continue;
        }
        // Quantities, prices and rates are doubles and may keep a tiny remainder after adding and
        // subtracting, so they count as zero below 0.00001; money is an integer and is compared
        // exactly.
        const bool bZero = (k == EMultiColKind::Quantity || k == EMultiColKind::Price || k == EMultiColKind::Rate)
                               ? std::fabs(c.d) < 0.00001
                               : c.m.int64 == 0;
        // Zero sums stay empty; the window's and the cumulative 合计 always show.
        if (bSum && bZero && !(k == EMultiColKind::Total && (!bPrint || row.kind == EBookRow::YearToDate)))
            continue;
        if (row.kind == EBookRow::Opening && bZero)
            continue;
        if (k == EMultiColKind::Rate && !bPrint)
            out[static_cast<size_t>(col)] = c.strRate;
        else
            out[static_cast<size_t>(col)] = number(v, nDec);
    }
    if (row.bBalance && f.ShowsBalance()) {
        const size_t nDir = static_cast<size_t>(f.TableColumns() - 2);
        // The sign becomes the direction and the amount is shown without it: -300 gives 贷 and
        // 300.00, while zero gives 平 and an empty amount.
        out[nDir] = row.mBalance.int64 > 0 ? "借" : row.mBalance.int64 < 0 ? "贷"
                                                                           : "平";
        if (row.mBalance.int64 != 0)
            out[nDir + 1] = number(std::fabs(Yuan(row.mBalance)), 2);
    }
    return out;
}

}  // namespace mx::books
