// The balance-table print's figures: the chart of the range read once, AccSum
// read once for the start month to the last chosen month, then per account
// type in the fixed order the account lines, the subtotal line (leaves and
// accounts of the last chosen level only, amounts only), the currency lines
// and, after the five types, the total and its currency lines. Money is
// summed exactly in 1/10000 units; a zero figure leaves its cell empty.
#include "LeftPrintLines.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "BookBalance.h"
#include "BookData.h"
#include "BooksShared.h"
#include "MqCwDB.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"

namespace mx::books {

namespace {

const char* const kTypes[] = {"资产", "负债", "权益", "成本", "损益"};

// Groups of a line in column order, each with a debit and a credit side.
constexpr int kOpen = 0, kMonths = 1, kYear = 2, kClose = 3, kGroups = 4;
constexpr int kDebit = 0, kCredit = 1, kSides = 2;

// One side of one group: amount and foreign amount in 1/10000 units, quantity.
struct CFig
{
    std::int64_t mMoney = 0, mFgn = 0;
    double dQty = 0;
};
using CFigs = std::array<std::array<CFig, kSides>, kGroups>;

struct CAccount
{
    LONG lId = 0;
    CString strCode, strName, strType;
    bool bDebitDirection = true, bLeaf = false;
    int nGrade = 0, nExchId = 0;
    bool bMonths = false;  // has rows in the chosen months
    bool bAny = false;     // has rows in the start month .. last month
    CFig opening;          // signed in the account's direction, from the first chosen month
    CFigs figs{};
};

// Currency accumulators: eight foreign values in group/side order.
using CFgnSums = std::array<std::int64_t, kGroups * kSides>;

CString Amount(std::int64_t scaled)
{
    CString s;
    if (scaled != 0)
        ftoaWithSap(mx::CMoney::FromUnits(scaled).ToDouble(), 2, s);
    return s;
}

CString Quantity(double v)
{
    CString s;
    if (!MoneyIsZero(v))
        ftoaWithSap(v, 2, s);
    return s;
}

// Puts a figure signed in the account's direction on its side: its own
// side when positive, the other side (as its absolute value) when
// negative. Quantity and foreign amount follow the amount's side, negated
// with it; with a zero amount they stay on the account's own side.
void Place(CFigs& f, int group, bool bDebitDirection, const CFig& signedFig)
{
    const int own = bDebitDirection ? kDebit : kCredit, other = bDebitDirection ? kCredit : kDebit;
    const bool negative = signedFig.mMoney < 0;
    CFig& at = f[group][negative ? other : own];
    const int sign = negative ? -1 : 1;
    at.mMoney = sign * signedFig.mMoney;
    at.mFgn = sign * signedFig.mFgn;
    at.dQty = sign * signedFig.dQty;
}

class CBuilder
{
public:
    CBuilder(const CLeftPrintQuery& q, std::vector<std::vector<CString>>& lines)
        : m_q(q), m_layout(LeftPrintLayouts()[static_cast<std::size_t>(q.nLayout)]), m_lines(lines)
    {
    }

    ELeftPrint Run(CString* pFirstCode);

private:
    int Col(int group, int side, int measure) const  // measure 0 qty, 1 foreign, 2 amount
    {
        int k = 0;
        if (measure >= 1 && m_layout.bQty)
            ++k;
        if (measure == 2 && m_layout.bFgn)
            ++k;
        return 2 + (group * kSides + side) * m_layout.Cells() + k;
    }
    std::vector<CString>& NewLine()
    {
        m_lines.emplace_back(static_cast<std::size_t>(m_layout.Columns()));
        return m_lines.back();
    }
    bool Counts(const CAccount& a) const { return a.bLeaf || a.nGrade == m_q.nLastGrade; }
    void AccountLine(const CAccount& a, std::array<std::int64_t, kGroups * kSides>& typeSums,
                     std::map<int, CFgnSums>& typeFgn);
    void CurrencyLines(const std::map<int, CFgnSums>& sums);
    CChartRange Range() const { return {m_q.nFirstGrade, m_q.nLastGrade, m_q.strFirstCode, m_q.strLastCode}; }
    ELeftPrint ReadChart(std::vector<CAccount>& accounts);
    ELeftPrint ReadSums(std::vector<CAccount>& accounts);

    const CLeftPrintQuery& m_q;
    const CLeftPrintLayout& m_layout;
    std::vector<std::vector<CString>>& m_lines;
    std::map<int, CString> m_currencies;  // byExchId -> name, of the range's accounts
};

ELeftPrint CBuilder::ReadChart(std::vector<CAccount>& accounts)
{
    const CBookData db(g_pDB);
    std::vector<CBookAccount> chart;
    if (!db.Chart(chart, Range()))
        return ELeftPrint::ReadFailed;
    for (const CBookAccount& c : chart) {
        CAccount a;
        a.lId = c.lId;
        a.strCode = c.strCode;
        a.strName = c.strName;
        a.strType = c.strType;
        a.bDebitDirection = c.bDebit;
        a.nGrade = c.nGrade;
        a.bLeaf = c.bLeaf;
        a.nExchId = c.nExchId;
        accounts.push_back(a);
    }
    if (!m_layout.bFgn)
        return ELeftPrint::Done;
    std::vector<std::pair<int, CString>> names;
    if (!db.CurrencyNames(names))
        return ELeftPrint::ReadFailed;
    std::map<int, CString> all;
    for (const auto& [id, name] : names)
        if (id != 0)
            all.emplace(id, name);
    for (const CAccount& a : accounts)
        if (a.nExchId != 0 && all.count(a.nExchId))
            m_currencies[a.nExchId] = all[a.nExchId];
    return ELeftPrint::Done;
}

// AccSum of the range's accounts, periods start .. last, in one read.
ELeftPrint CBuilder::ReadSums(std::vector<CAccount>& accounts)
{
    CSumFilter f;
    f.accounts = CBookIds::InRange(Range());
    f.nFirst = std::min(m_q.nStartMonth, m_q.nFirstMonth);
    f.nLast = m_q.nLastMonth;
    std::vector<CBookSum> sums;
    if (!CBookData(g_pDB).Sums(f, sums))
        return ELeftPrint::ReadFailed;
    std::map<LONG, std::size_t> byId;
    for (std::size_t i = 0; i < accounts.size(); ++i)
        byId[accounts[i].lId] = i;
    for (const CBookSum& s : sums) {
        const auto it = byId.find(s.lCodeId);
        if (it == byId.end())
            continue;
        CAccount& a = accounts[it->second];
        const int period = s.nPeriod;
        const CFig debit{s.debit.mMoney.int64, s.debit.mFgn.int64, s.debit.dAmt};
        const CFig credit{s.credit.mMoney.int64, s.credit.mFgn.int64, s.credit.dAmt};
        auto add = [&](int group) {
            a.figs[group][kDebit].mMoney += debit.mMoney;
            a.figs[group][kCredit].mMoney += credit.mMoney;
            // Quantities and foreign amounts move on leaves only.
            if (a.bLeaf) {
                a.figs[group][kDebit].mFgn += debit.mFgn;
                a.figs[group][kCredit].mFgn += credit.mFgn;
                a.figs[group][kDebit].dQty += debit.dQty;
                a.figs[group][kCredit].dQty += credit.dQty;
            }
        };
        if (period >= m_q.nStartMonth) {
            a.bAny = true;
            add(kYear);
        }
        if (period >= m_q.nFirstMonth) {
            // A parent's quantity or foreign total (of mixed currencies) means nothing.
            if (!a.bMonths)
                a.opening = {s.begin.mMoney.int64, a.bLeaf ? s.begin.mFgn.int64 : 0, a.bLeaf ? s.begin.dAmt : 0};
            a.bMonths = true;
            add(kMonths);
        }
    }
    return ELeftPrint::Done;
}

// The account's line. An account without rows in the chosen months (only
// year-to-date ones) shows its year to date alone, under the same rule as
// every other line.
void CBuilder::AccountLine(const CAccount& src, std::array<std::int64_t, kGroups * kSides>& typeSums,
                           std::map<int, CFgnSums>& typeFgn)
{
    CAccount a = src;
    if (a.bMonths) {
        Place(a.figs, kOpen, a.bDebitDirection, a.opening);
        // Closing as a debit-positive difference of opening and months.
        CFig close;
        const int s = a.bDebitDirection ? 1 : -1;
        close.mMoney = s * a.opening.mMoney + a.figs[kMonths][kDebit].mMoney - a.figs[kMonths][kCredit].mMoney;
        close.mFgn = s * a.opening.mFgn + a.figs[kMonths][kDebit].mFgn - a.figs[kMonths][kCredit].mFgn;
        close.dQty = s * a.opening.dQty + a.figs[kMonths][kDebit].dQty - a.figs[kMonths][kCredit].dQty;
        // Back into the account's direction for placing.
        close.mMoney *= s, close.mFgn *= s, close.dQty *= s;
        Place(a.figs, kClose, a.bDebitDirection, close);
    } else {
        a.figs[kMonths] = {};
    }
    std::vector<CString>& line = NewLine();
    line[0] = a.strCode;
    line[1] = a.strName;
    for (int g = 0; g < kGroups; ++g)
        for (int s = 0; s < kSides; ++s) {
            const CFig& f = a.figs[g][s];
            line[static_cast<std::size_t>(Col(g, s, 2))] = Amount(f.mMoney);
            if (m_layout.bQty)
                line[static_cast<std::size_t>(Col(g, s, 0))] = Quantity(f.dQty);
            if (m_layout.bFgn)
                line[static_cast<std::size_t>(Col(g, s, 1))] = Amount(f.mFgn);
        }
    if (!Counts(a))
        return;
    for (int g = 0; g < kGroups; ++g)
        for (int s = 0; s < kSides; ++s)
            typeSums[static_cast<std::size_t>(g * kSides + s)] += a.figs[g][s].mMoney;
    if (m_layout.bFgn && a.nExchId != 0 && m_currencies.count(a.nExchId)) {
        CFgnSums& c = typeFgn[a.nExchId];
        for (int g = 0; g < kGroups; ++g)
            for (int s = 0; s < kSides; ++s)
                c[static_cast<std::size_t>(g * kSides + s)] += a.figs[g][s].mFgn;
    }
}

void CBuilder::CurrencyLines(const std::map<int, CFgnSums>& sums)
{
    for (const auto& [id, name] : m_currencies) {
        const auto it = sums.find(id);
        if (it == sums.end())
            continue;
        bool any = false;
        for (std::int64_t v : it->second)
            any = any || v != 0;
        if (!any)
            continue;
        std::vector<CString>& line = NewLine();
        line[1] = name;
        for (int g = 0; g < kGroups; ++g)
            for (int s = 0; s < kSides; ++s)
                line[static_cast<std::size_t>(Col(g, s, 1))] = Amount(it->second[static_cast<std::size_t>(g * kSides + s)]);
    }
}

ELeftPrint CBuilder::Run(CString* pFirstCode)
{
    std::vector<CAccount> accounts;
    if (ReadChart(accounts) != ELeftPrint::Done || ReadSums(accounts) != ELeftPrint::Done)
        return ELeftPrint::ReadFailed;
    bool any = false;
    for (const CAccount& a : accounts)
        if (a.bAny || a.bMonths) {
            if (!any && pFirstCode)
                *pFirstCode = a.strCode;
            any = true;
        }
    if (!any)
        return ELeftPrint::NoAccounts;

    std::array<std::int64_t, kGroups * kSides> grand{};
    std::map<int, CFgnSums> grandFgn;
    for (const char* type : kTypes) {
        std::array<std::int64_t, kGroups * kSides> sums{};
        std::map<int, CFgnSums> fgn;
        bool lines = false;
        for (const CAccount& a : accounts)
            if ((a.bAny || a.bMonths) && a.strType == type) {
                AccountLine(a, sums, fgn);
                lines = true;
            }
        if (!lines)
            continue;
        std::vector<CString>& sub = NewLine();
        sub[0].Format("%s小计", type);
        for (int g = 0; g < kGroups; ++g)
            for (int s = 0; s < kSides; ++s) {
                const std::size_t k = static_cast<std::size_t>(g * kSides + s);
                sub[static_cast<std::size_t>(Col(g, s, 2))] = Amount(sums[k]);
                grand[k] += sums[k];
            }
        if (m_layout.bFgn) {
            CurrencyLines(fgn);
            for (const auto& [id, v] : fgn)
                for (std::size_t k = 0; k < v.size(); ++k)
                    grandFgn[id][k] += v[k];
        }
    }
    std::vector<CString>& total = NewLine();
    total[0] = "合计：";
    for (int g = 0; g < kGroups; ++g)
        for (int s = 0; s < kSides; ++s)
            total[static_cast<std::size_t>(Col(g, s, 2))] = Amount(grand[static_cast<std::size_t>(g * kSides + s)]);
    if (m_layout.bFgn)
        CurrencyLines(grandFgn);
    return ELeftPrint::Done;
}

}  // namespace

const std::vector<CLeftPrintLayout>& LeftPrintLayouts()
{
    static const std::vector<CLeftPrintLayout> layouts = {
        {EBookFormat::Money, "LftQryP.rpn"},
        {EBookFormat::QuantityMoney, "LftQyAcc.rpn"},
        {EBookFormat::ForeignMoney, "LftQyFrg.rpn"},
        {EBookFormat::QuantityForeign, "LftQyAF.rpn"},
    };
    return layouts;
}

ELeftPrint BuildLeftPrintLines(const CLeftPrintQuery& q, std::vector<std::vector<CString>>& lines, CString* pFirstCode)
{
    lines.clear();
    if (q.nLayout < 0 || q.nLayout >= static_cast<int>(LeftPrintLayouts().size()))
        return ELeftPrint::NoAccounts;
    if (!SelectAccountSet())
        return ELeftPrint::ReadFailed;
    CBuilder builder(q, lines);
    const ELeftPrint r = builder.Run(pFirstCode);
    if (r != ELeftPrint::Done)
        lines.clear();
    return r;
}

}  // namespace mx::books
