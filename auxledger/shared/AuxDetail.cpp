// The detail-ledger engine: the three reads, the lines sorted into their
// groups (stable, so the SQL order holds within a group), then one walk
// that writes each group's rows and the subtotals and total.
#include "AuxDetail.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace mx::assistant {

using mx::books::CBookAuxSum;
using mx::books::CBookData;
using mx::books::CBookIds;
using mx::books::CBookLine;

namespace {

using CKey = std::array<LONG, 3>;  // the group's sort keys by level

// What is gathered for one group before its rows are written. The opening is kept debit-positive
// whatever side the accounts stand on, while the two column vectors follow the subject's side, so
// the two can't be mixed without SubjectNet.
struct CGroup
{
    CKey ids{};  // the key ids by level
    CBookAmounts opening;
    CBookAmounts beforeDebit, beforeCredit;  // periods before the range
    bool bHasOpening = false;
    CString strItemClass;
    // Per analysis column, on the subject's side: the opening and the
    // amounts on the subject's side before the range.
    std::vector<std::int64_t> colOpening, colBefore;
};

void Side(bool bDebit, const CBookAmounts& a, CBookAmounts& debit, CBookAmounts& credit)
{
    (bDebit ? debit : credit).Add(a);
}

// Turns one query into rows in two steps. Read collects openings and earlier movements into
// m_groups and the range's lines into m_lines; Build then sorts the lines and walks both in the
// same key order. Build must follow a Read that returned true, and a builder serves one query,
// since neither step empties the containers.
class CBuilder
{
public:
    CBuilder(const CAuxDetailKind& kind, const CAuxDetailQuery& q)
        : m_kind(kind), m_q(q), m_nColumns(q.analysis ? q.analysis->codes.size() : 0)
    {
        // An account's place in the query's list becomes its sort key, so groups by account follow
        // that list and not the ids: accounts {40, 12} give 40 rank 0 and 12 rank 1.
        for (std::size_t i = 0; i < q.accounts.size(); ++i)
            m_rank[q.accounts[i]] = static_cast<LONG>(i);
    }

    // The objects a row or line names.
    struct CObjects
    {
        // Ids are 0 where nothing is named. pItemClass points into the row it was taken from, so a
        // CObjects must not outlive that row.
        LONG lDept = 0, lPerson = 0, lEnter = 0, lItem = 0;
        const CString* pItemClass = nullptr;
        template <class T>
        static CObjects Of(const T& r)
        {
            return {r.lDeptId, r.lPersonId, r.lEnterId, r.lItemId, &r.strItemClass};
        }
        LONG Id(EAuxKind k) const;
    };
    // Whether a row or line counts: it names an object of the kind (and of
    // each further kind) and meets the query's objects.
    bool Counts(const CObjects& o) const
    {
        if (o.Id(m_q.kind) <= 0)
            return false;
        for (const CAuxKind& k : AuxKinds())
            if (m_q.alsoKinds.Has(k.kind) && o.Id(k.kind) <= 0)
                return false;
        if (m_q.itemClass && (!o.pItemClass || *o.pItemClass != *m_q.itemClass))
            return false;
        return (!m_q.lDept || o.lDept == m_q.lDept) && (!m_q.lPerson || o.lPerson == m_q.lPerson) &&
               (!m_q.lItem || o.lItem == m_q.lItem) && (!m_q.units || m_q.units->count(o.lEnter) > 0);
    }
    // Lines can be tested for the handler as well; sums can't, which is why Read takes another
    // path when a handler is given.
    bool Counts(const CBookLine& l) const { return Counts(CObjects::Of(l)) && (!m_q.salesman || l.strName == *m_q.salesman); }
    // The reads of lines and AssAcc rows restricted to the query's one
    // object, where Counts takes only rows naming it: the person, else the
    // units (each id set: a line naming none reads as 0), else the project
    // item, else the department. A row the restriction leaves out is one
    // Counts refuses, so Counts stays the test of every row read and the
    // rows built are the same; a query of no object reads the accounts'
    // every row.
    template <class Filter>
    void Restrict(Filter& f) const
    {
        if (m_q.lPerson) {
            f.auxKind = EAuxKind::Person;
            f.lAuxId = m_q.lPerson;
        } else if (m_q.units && std::all_of(m_q.units->begin(), m_q.units->end(), [](LONG id) { return id > 0; })) {
            f.auxKind = EAuxKind::Unit;
            f.auxIds = std::vector<LONG>(m_q.units->begin(), m_q.units->end());
        } else if (m_q.lItem) {
            f.auxKind = EAuxKind::Project;
            f.lAuxId = m_q.lItem;
        } else if (m_q.lDept) {
            f.auxKind = EAuxKind::Dept;
            f.lAuxId = m_q.lDept;
        }
    }
    // The group's ids and sort keys.
    void Keys(const CObjects& o, LONG lCodeId, CKey& ids, CKey& sort) const
    {
        // Levels beyond the kind's stay 0 in both keys, so they don't part groups; a kind with no
        // levels puts everything under {0, 0, 0}.
        ids = {};
        sort = {};
        for (int i = 0; i < m_kind.nLevels && i < 3; ++i) {
            switch (m_kind.pLevels[i].key) {
            case EAuxGroupKey::Dept:
                ids[i] = sort[i] = o.lDept;
                break;
            case EAuxGroupKey::Person:
                ids[i] = sort[i] = o.lPerson;
                break;
            case EAuxGroupKey::Unit:
                ids[i] = sort[i] = o.lEnter;
                break;
            case EAuxGroupKey::Project:
                ids[i] = sort[i] = o.lItem;
                break;
            // ids keeps the real account id for looking up its name, sort holds the rank. An
            // account outside the list gets the rank count, one past the last listed.
            case EAuxGroupKey::Account: {
                ids[i] = lCodeId;
                const auto it = m_rank.find(lCodeId);
                sort[i] = it == m_rank.end() ? static_cast<LONG>(m_rank.size()) : it->second;
                break;
            }
            }
            // Negating reverses the order at each level without a second comparison: ids 3 and 8
            // become -3 and -8, and 8 comes first. ids itself stays unchanged for the lookups.
            if (m_kind.bDescending)
                sort[i] = -sort[i];
        }
    }
    // Finds or creates the group of these objects. std::map leaves its elements in place on
    // insertion, so a returned reference stays valid while others are added.
    CGroup& Group(const CObjects& o, LONG lCodeId)
    {
        CKey ids, sort;
        Keys(o, lCodeId, ids, sort);
        CGroup& g = m_groups[sort];
        g.ids = ids;
        if (o.pItemClass && g.strItemClass.IsEmpty())
            g.strItemClass = *o.pItemClass;
        g.colOpening.resize(m_nColumns);
        g.colBefore.resize(m_nColumns);
        return g;
    }
    // The analysis column of an account, from its code once; -1 for none.
    int Column(LONG lCodeId)
    {
        if (!m_q.analysis)
            return -1;
        const auto done = m_columnOf.find(lCodeId);
        if (done != m_columnOf.end())
            return done->second;
        int column = -1;
        const auto code = m_q.analysis->accountCodes.find(lCodeId);
        // The search tests that the account has a code before using it, and stops at the first
        // column whose code is a prefix of it: with codes 5001 and 5002, account 500203 gets
        // column 1.
        for (std::size_t i = 0; code != m_q.analysis->accountCodes.end() && i < m_nColumns && column < 0; ++i)
            if (code->second.Left(m_q.analysis->codes[i].GetLength()) == m_q.analysis->codes[i])
                column = static_cast<int>(i);
        // A miss is remembered as -1 too, so an account outside the columns is searched for once.
        return m_columnOf[lCodeId] = column;
    }
    // A movement's money on the subject's side: net (debit positive for a
    // debit subject), or the amount when it lies on the subject's side.
    std::int64_t SubjectNet(bool bDebit, const CURRENCY& m) const
    {
        // For a credit subject a credit of 50 gives 50 and a debit of 20 gives -20. The values are
        // CURRENCY's raw integers, in ten-thousandths, so sums stay exact.
        return (bDebit == m_q.bDebitSubject) ? m.int64 : -m.int64;
    }
    // Unlike SubjectNet, a movement on the other side gives 0 and not a negative: for a debit
    // subject, debit 80 and credit 30 give 80 here and 50 net.
    std::int64_t SubjectSide(bool bDebit, const CURRENCY& m) const { return bDebit == m_q.bDebitSubject ? m.int64 : 0; }
    bool OwnDebit(LONG lCodeId) const
    {
        const auto it = m_q.accountDebit.find(lCodeId);
        return it == m_q.accountDebit.end() ? m_q.bDebitSubject : it->second;
    }

    bool Read(const CBookData& data)
    {
        if (m_q.salesman) {
            if (!ReadLineOpenings(data))
                return false;
        } else {
            mx::books::CSumFilter sums;
            sums.accounts = CBookIds::Of(m_q.accounts);
            // Periods 1 to nFirst are asked for in one read: the start month gives the opening,
            // the earlier ones the movements for the year to date. From period 3, periods 1 and 2
            // give movements and 3 gives the opening.
            sums.nFirst = 1;
            sums.nLast = m_q.nFirst;
            Restrict(sums);
            std::vector<CBookAuxSum> stored;
            if (!data.AuxSums(sums, stored))
                return false;
            for (const CBookAuxSum& s : stored) {
                if (!Counts(CObjects::Of(s)) || s.nPeriod < 1)
                    continue;
                CGroup& g = Group(CObjects::Of(s), s.lCodeId);
                const int c = Column(s.lCodeId);
                // begin is stored on the account's own side, so a credit account's is negated
                // before groups mix accounts of both sides: begin 100 of a credit account enters
                // the opening as -100.
                if (s.nPeriod == m_q.nFirst) {
                    CBookAmounts begin = s.begin;
                    if (!OwnDebit(s.lCodeId))
                        begin.Negate();
                    g.opening.Add(begin);
                    g.bHasOpening = true;
                    // begin is debit-positive by now, hence the true: for a credit subject -100
                    // turns back into 100 in its column.
                    if (c >= 0)
                        g.colOpening[static_cast<std::size_t>(c)] += SubjectNet(true, begin.mMoney);
                } else {
                    // The start month's debit and credit aren't taken here; its movements come in
                    // as lines, and adding both would count them twice.
                    g.beforeDebit.Add(s.debit);
                    g.beforeCredit.Add(s.credit);
                    if (c >= 0)
                        g.colBefore[static_cast<std::size_t>(c)] +=
                            SubjectSide(true, s.debit.mMoney) + SubjectSide(false, s.credit.mMoney);
                }
            }
        }
        // From period 1 nothing lies before the range, and 1 to 0 would be no range to ask for.
        // These lines move the opening whether it came from AssAcc or from a handler's lines.
        if (m_q.bUnposted && m_q.nFirst > 1) {
            std::vector<CBookLine> before;
            if (!ReadLines(data, mx::books::EBookLines::Unposted, 1, m_q.nFirst - 1, before))
                return false;
            for (const CBookLine& l : before)
                Before(l, true);
        }
        // Both reads append to m_lines, and Build later keeps pointers into it, so the vector must
        // not change once Build has begun.
        if (!ReadLines(data, mx::books::EBookLines::Posted, m_q.nFirst, m_q.nLast, m_lines))
            return false;
        if (m_q.bUnposted && !ReadLines(data, mx::books::EBookLines::Unposted, m_q.nFirst, m_q.nLast, m_lines))
            return false;
        return true;
    }

    // A line before the range: it moves the opening and, unless it is of
    // the opening voucher, the year's movements before the range.
    void Before(const CBookLine& l, bool bMovement)
    {
        CGroup& g = Group(CObjects::Of(l), l.lCodeId);
        if (bMovement)
            Side(l.bDebit, l.a, g.beforeDebit, g.beforeCredit);
        if (const int c = Column(l.lCodeId); c >= 0) {
            g.colOpening[static_cast<std::size_t>(c)] += SubjectNet(l.bDebit, l.a.mMoney);
            if (bMovement)
                g.colBefore[static_cast<std::size_t>(c)] += SubjectSide(l.bDebit, l.a.mMoney);
        }
        if (l.bDebit)
            g.opening.Add(l.a);
        else
            g.opening.Sub(l.a);
        g.bHasOpening = true;
    }

    // The openings of a handler's lines: the opening voucher's lines and the
    // posted lines of the periods before the range.
    bool ReadLineOpenings(const CBookData& data)
    {
        std::vector<CBookLine> read;
        if (!data.Openings(CBookIds::Of(m_q.accounts), read, true))
            return false;
        // Openings is given the accounts but no object, so Counts is applied here; ReadLines does
        // it for its own lines.
        for (const CBookLine& l : read)
            if (Counts(l))
                Before(l, false);
        if (m_q.nFirst <= 1)
            return true;
        std::vector<CBookLine> before;
        if (!ReadLines(data, mx::books::EBookLines::Posted, 1, m_q.nFirst - 1, before))
            return false;
        for (const CBookLine& l : before)
            Before(l, true);
        return true;
    }

    // Appends the counted lines of the periods first to last to out and leaves what it held, so
    // posted and unposted lines can share one vector. On false nothing was appended.
    bool ReadLines(const CBookData& data, mx::books::EBookLines which, int first, int last,
                   std::vector<CBookLine>& out) const
    {
        mx::books::CLineFilter lf;
        lf.lines = which;
        lf.accounts = CBookIds::Of(m_q.accounts);
        lf.nFirst = first;
        lf.nLast = last;
        lf.bWithAux = true;
        // This order is what the rows of a month show: Build's sort is stable and compares group,
        // period and posted flag, nothing finer.
        lf.order = mx::books::ELineOrder::PeriodDateSignNumber;
        Restrict(lf);
        std::vector<CBookLine> read;
        if (!data.Lines(lf, read))
            return false;
        // Counts must see the line before std::move takes its strings away.
        for (CBookLine& l : read)
            if (Counts(l))
                out.push_back(std::move(l));
        return true;
    }

    // Writes the rows in one pass over groups and lines, both in ascending sort-key order, so each
    // group finds its lines at next without a search.
    void Build(std::vector<CAuxDetailRow>& rows)
    {
        // Lines into their groups: by group, then period, posted first; the
        // SQL order within.
        struct CPlaced
        {
            CKey sort;
            const CBookLine* p;
        };
        std::vector<CPlaced> placed;
        placed.reserve(m_lines.size());
        for (const CBookLine& l : m_lines) {
            CKey ids, sort;
            Keys(CObjects::Of(l), l.lCodeId, ids, sort);
            // Called for its effect: a group without an opening must exist too. A line without a
            // group would hold next back and keep the lines after it from being shown.
            Group(CObjects::Of(l), l.lCodeId);
            placed.push_back({sort, &l});
        }
        std::stable_sort(placed.begin(), placed.end(), [](const CPlaced& a, const CPlaced& b) {
            return std::tie(a.sort, a.p->nPeriod, a.p->bUnposted) < std::tie(b.sort, b.p->nPeriod, b.p->bUnposted);
        });

        const int levels = std::max(m_kind.nLevels, 0);
        const int inner = levels - 1;
        // Per level: the open subtotal's sums and closing, whether it has rows.
        struct CLevelSums
        {
            CBookAmounts debit, credit, closing;
            bool bAny = false;
            CKey ids{};
            CString strItemClass;
        };
        std::vector<CLevelSums> sub(static_cast<std::size_t>(std::max(levels, 1)));
        CBookAmounts totalDebit, totalCredit, totalBalance;
        bool any = false;
        std::size_t next = 0;
        const CKey* prev = nullptr;

        // Closes the open levels from the innermost out to from, writing each subtotal and rolling
        // its sums into the level above before that one closes. Inner before outer is needed, or
        // the outer subtotal would lack its last inner group.
        auto closeLevels = [&](int from, std::vector<CAuxDetailRow>& out) {
            for (int lv = inner; lv >= from && lv >= 0; --lv) {
                CLevelSums& s = sub[static_cast<std::size_t>(lv)];
                const char* text = m_kind.pLevels[lv].pszSubtotal;
                if (text && s.bAny) {
                    CAuxDetailRow r;
                    r.kind = EAuxDetailRow::Subtotal;
                    r.nLevel = lv;
                    // ids are those of the last group under the level; keys deeper than nLevel
                    // thus belong to that group alone, not to the subtotal.
                    std::copy(s.ids.begin(), s.ids.end(), r.keys);
                    r.strItemClass = s.strItemClass;
                    r.strDigest = text;
                    r.debit = s.debit;
                    r.credit = s.credit;
                    r.balance = s.closing;
                    out.push_back(r);
                }
                if (lv > 0 && s.bAny) {
                    CLevelSums& up = sub[static_cast<std::size_t>(lv - 1)];
                    up.debit.Add(s.debit);
                    up.credit.Add(s.credit);
                    up.bAny = true;
                }
                // The closing goes up even without bAny: a group with just an opening of 50 beside
                // one closing at 100 makes the outer balance 150.
                if (lv > 0)
                    sub[static_cast<std::size_t>(lv - 1)].closing.Add(s.closing);
                s = CLevelSums{};
            }
        };

        for (auto& [sortKey, g] : m_groups) {
            // The level at which this group differs from the previous one.
            int differs = 0;
            // With two levels, {1, 5} followed by {1, 7} differs at 1 and closes the inner level
            // alone; followed by {2, 5} it differs at 0 and closes both. Stopping at inner is
            // enough, as map keys are unique.
            if (prev)
                while (differs < inner && (*prev)[static_cast<std::size_t>(differs)] ==
                                              sortKey[static_cast<std::size_t>(differs)])
                    ++differs;
            if (prev)
                closeLevels(differs, rows);
            for (int lv = 0; lv < levels; ++lv) {
                sub[static_cast<std::size_t>(lv)].ids = g.ids;
                sub[static_cast<std::size_t>(lv)].strItemClass = g.strItemClass;
            }
            // Points at the map's key, which stays put as the walk adds no groups. It is set
            // before the skip below, so that a group left out still takes part in the level
            // comparison.
            prev = &sortKey;

            const std::size_t first = next;
            while (next < placed.size() && placed[next].sort == sortKey)
                ++next;
            const bool hasLines = next > first;
            const bool shown = hasLines || !g.opening.IsZero() || m_kind.bAlwaysOpening;
            if (!shown)
                continue;
            // Running balance, debit-positive: opening 100, a debit of 30 and a credit of 50 give
            // 130 and 80.
            CBookAmounts balance = g.opening;
            const bool amounts = m_q.analysis && m_q.analysis->bAmounts;
            // Per column: the year so far (the balance, or the side amounts
            // from period 1) and the month.
            std::vector<std::int64_t> colYear = amounts ? g.colBefore : g.colOpening, colMonth(m_nColumns);
            auto columns = [&](const std::vector<std::int64_t>& v) {
                std::vector<CURRENCY> out(v.size());
                for (std::size_t c = 0; c < v.size(); ++c)
                    out[c].int64 = v[c];
                return out;
            };
            if (!g.opening.IsZero() || m_kind.bAlwaysOpening) {
                CAuxDetailRow r;
                r.columns = columns(g.colOpening);
                r.kind = EAuxDetailRow::Opening;
                r.nLevel = std::max(inner, 0);
                std::copy(g.ids.begin(), g.ids.end(), r.keys);
                r.strItemClass = g.strItemClass;
                r.strDigest = levels ? m_kind.pLevels[inner].pszOpening : m_kind.pszOpening;
                r.balance = balance;
                rows.push_back(r);
                any = true;
            }
            CBookAmounts rangeDebit, rangeCredit;
            // The step is left to the inner loop, which takes at least the line whose period was
            // just read. A month without lines gets no rows.
            for (std::size_t i = first; i < next;) {
                const int period = placed[i].p->nPeriod;
                CBookAmounts monthDebit, monthCredit;
                for (; i < next && placed[i].p->nPeriod == period; ++i) {
                    const CBookLine& l = *placed[i].p;
                    CAuxDetailRow r;
                    r.kind = EAuxDetailRow::Line;
                    r.nLevel = std::max(inner, 0);
                    std::copy(g.ids.begin(), g.ids.end(), r.keys);
                    r.strItemClass = g.strItemClass;
                    r.lCodeId = l.lCodeId;
                    r.strDate = l.strDate;
                    r.strDate.Replace('-', '.');
                    r.strVoucher = l.Voucher();
                    r.strDigest = l.strDigest;
                    r.nPeriod = l.nPeriod;
                    r.bUnposted = l.bUnposted;
                    r.dRate = l.dRate;
                    Side(l.bDebit, l.a, r.debit, r.credit);
                    Side(l.bDebit, l.a, monthDebit, monthCredit);
                    if (m_nColumns) {
                        r.columns.resize(m_nColumns);
                        if (const int c = Column(l.lCodeId); c >= 0) {
                            const std::int64_t v =
                                amounts ? SubjectSide(l.bDebit, l.a.mMoney) : SubjectNet(l.bDebit, l.a.mMoney);
                            r.columns[static_cast<std::size_t>(c)].int64 = v;
                            colMonth[static_cast<std::size_t>(c)] += v;
                            colYear[static_cast<std::size_t>(c)] += v;
                        }
                    }
                    if (l.bDebit)
                        balance.Add(l.a);
                    else
                        balance.Sub(l.a);
                    r.balance = balance;
                    rows.push_back(r);
                }
                rangeDebit.Add(monthDebit);
                rangeCredit.Add(monthCredit);
                any = true;
                if (m_kind.bMonthRows) {
                    CAuxDetailRow m;
                    m.kind = EAuxDetailRow::MonthTotal;
                    m.nLevel = std::max(inner, 0);
                    std::copy(g.ids.begin(), g.ids.end(), m.keys);
                    m.strItemClass = g.strItemClass;
                    m.strDigest = "本月合计";
                    m.nPeriod = period;
                    m.debit = monthDebit;
                    m.credit = monthCredit;
                    m.balance = balance;
                    if (m_nColumns)
                        m.columns = columns(colMonth);
                    rows.push_back(m);
                    // m is reused: the year-to-date row keeps the month's keys, period and balance
                    // and replaces columns, kind, text and amounts.
                    if (m_nColumns)
                        m.columns = columns(colYear);
                    // The year to date from period 1: the months before the
                    // range enter here only.
                    m.kind = EAuxDetailRow::YearToDate;
                    m.strDigest = "本年累计";
                    // With 200 before the range, a month of 50 and then one of 70 show 250 and
                    // 320.
                    m.debit = g.beforeDebit;
                    m.debit.Add(rangeDebit);
                    m.credit = g.beforeCredit;
                    m.credit.Add(rangeCredit);
                    rows.push_back(m);
                }
                // colMonth outlives the month, unlike monthDebit and monthCredit, so it is zeroed
                // by hand; colYear runs on.
                std::fill(colMonth.begin(), colMonth.end(), 0);
            }
            if (levels > 0) {
                CLevelSums& s = sub[static_cast<std::size_t>(inner)];
                s.debit.Add(rangeDebit);
                s.credit.Add(rangeCredit);
                s.closing.Add(balance);
                s.bAny = s.bAny || hasLines || m_kind.bSubtotalOpenings;
            }
            if (m_kind.bTotalYearToDate) {
                totalDebit.Add(g.beforeDebit);
                totalCredit.Add(g.beforeCredit);
            }
            totalDebit.Add(rangeDebit);
            totalCredit.Add(rangeCredit);
            totalBalance.Add(balance);
        }
        // The last group has no successor to close its levels.
        if (prev)
            closeLevels(0, rows);
        if (any && m_kind.pszTotal) {
            CAuxDetailRow t;
            t.kind = EAuxDetailRow::Total;
            t.strDigest = m_kind.pszTotal;
            t.debit = totalDebit;
            t.credit = totalCredit;
            t.balance = totalBalance;
            if (m_kind.bTotalMoneyOnly)
                for (CBookAmounts* a : {&t.debit, &t.credit, &t.balance}) {
                    a->dAmt = 0;
                    a->mFgn.int64 = 0;
                }
            rows.push_back(t);
        }
    }

private:
    // References to the caller's objects, which must live as long as the builder.
    const CAuxDetailKind& m_kind;
    const CAuxDetailQuery& m_q;
    std::map<LONG, LONG> m_rank;
    std::size_t m_nColumns;
    std::map<LONG, int> m_columnOf;
    std::map<CKey, CGroup> m_groups;
    std::vector<CBookLine> m_lines;
};

// The member holding each kind's object id, in the order of EAuxKind; the
// journal and the bank name none.
constexpr LONG CBuilder::CObjects::*kObjectOf[kAuxKindCount] = {
    &CBuilder::CObjects::lPerson, &CBuilder::CObjects::lEnter, &CBuilder::CObjects::lDept,
    &CBuilder::CObjects::lItem, nullptr, nullptr};

LONG CBuilder::CObjects::Id(EAuxKind k) const
{
    // A kind with a null member yields 0, which Counts takes as naming no object, so a query of
    // such a kind gets no rows.
    const auto member = kObjectOf[static_cast<int>(k)];
    return member ? this->*member : 0;
}

}  // namespace

bool BuildAuxDetail(const CBookData& data, const CAuxDetailKind& kind, const CAuxDetailQuery& q,
                    std::vector<CAuxDetailRow>& rows)
{
    // Cleared first, and Build runs after the reads succeeded, so a failure leaves no rows from an
    // earlier call.
    rows.clear();
    CBuilder b(kind, q);
    if (!b.Read(data))
        return false;
    b.Build(rows);
    return true;
}

}  // namespace mx::assistant
