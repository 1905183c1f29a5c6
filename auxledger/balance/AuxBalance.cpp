// The auxiliary ledgers' balance engine: one pass over the AssAcc rows of
// months 1 to the last, one over the unposted lines, each object's figures
// kept in a map by key.
#include "AuxBalance.h"

#include <map>

namespace mx::assistant {

using mx::books::CBookAccount;
using mx::books::CBookAuxSum;
using mx::books::CBookData;
using mx::books::CBookIds;
using mx::books::CBookLine;

// Turns monthly account sums and voucher lines into one row of figures per object. Each kind
// constant names, through member pointers, the fields that hold the key, so one routine,
// ReadAuxBalances, serves all the ledgers. AuxBalanceAccounts supplies the account ids of a
// subject and EveryAccountQuery a query over the whole chart, and either feeds that read. The
// closing and cumulative figures are derived only after the last movement is in, because movements
// reach the map from several reads. AuxBalanceShown then tells which rows have something to show.
const CAuxBalanceKind kDeptBalances{EAuxKind::Dept, &CBookAuxSum::lDeptId, &CBookLine::lDeptId};
const CAuxBalanceKind kDeptAccountBalances{EAuxKind::Dept, &CBookAuxSum::lCodeId, &CBookLine::lCodeId};
const CAuxBalanceKind kProjectBalances{EAuxKind::Project, &CBookAuxSum::lItemId, &CBookLine::lItemId};
const CAuxBalanceKind kProjectDeptBalances{EAuxKind::Project, &CBookAuxSum::lDeptId, &CBookLine::lDeptId,
                                           &CBookAuxSum::lItemId, &CBookLine::lItemId};
const CAuxBalanceKind kProjectAccountBalances{EAuxKind::Project, &CBookAuxSum::lCodeId, &CBookLine::lCodeId};
const CAuxBalanceKind kPersonBalances{EAuxKind::Person, &CBookAuxSum::lDeptId, &CBookLine::lDeptId,
                                      &CBookAuxSum::lPersonId, &CBookLine::lPersonId};
const CAuxBalanceKind kPersonDeptBalances{EAuxKind::Person, &CBookAuxSum::lPersonId, &CBookLine::lPersonId};
const CAuxBalanceKind kPersonAccountBalances{EAuxKind::Person, &CBookAuxSum::lCodeId, &CBookLine::lCodeId};
const CAuxBalanceKind kUnitBalances{EAuxKind::Unit, &CBookAuxSum::lEnterId, &CBookLine::lEnterId};
const CAuxBalanceKind kUnitAccountBalances{EAuxKind::Unit, &CBookAuxSum::lCodeId, &CBookLine::lCodeId};
// Keyed by department, but a row or line must also name a unit: one with department 3 and unit 0
// is left out.
const CAuxBalanceKind kUnitDeptBalances{EAuxKind::Unit, &CBookAuxSum::lDeptId, &CBookLine::lDeptId, nullptr,
                                        nullptr, EAuxKind::Dept, &CBookAuxSum::lEnterId,
                                        &CBookLine::lEnterId};
// The key members are null because the handler branch makes its keys from names. Sending this kind
// through the other branch would dereference them.
const CAuxBalanceKind kUnitSalesmanBalances{
    EAuxKind::Unit, nullptr, nullptr, nullptr, nullptr, std::nullopt, nullptr, &CBookLine::lEnterId, true};
const CAuxBalanceKind kUnitProjectBalances{EAuxKind::Unit, &CBookAuxSum::lEnterId, &CBookLine::lEnterId,
                                           &CBookAuxSum::lItemId, &CBookLine::lItemId, EAuxKind::Project};

CAuxBalanceQuery EveryAccountQuery(const std::vector<mx::books::CBookAccount>& chart, CAccountsById& byId)
{
    CAuxBalanceQuery q;
    // An account gone from the chart has no entry in accountDebit, so the read falls back to
    // bDebitSubject for its side.
    q.bAllAccounts = true;
    for (const mx::books::CBookAccount& a : chart) {
        q.accountDebit[a.lId] = a.bDebit;
        // byId points into the caller's vector, so the chart must outlive the map and must not be
        // resized while it is in use.
        byId[a.lId] = &a;
    }
    return q;
}

bool AuxBalanceShown(const CAuxBalance& b)
{
    // Cumulative figures do not count here. Unposted lines of 100 debit and 100 credit before the
    // first month leave the opening at 0, so with nothing else the row is not shown although its
    // cumDebit is 100.
    const auto any = [](const CBookAmounts& a) { return a.dAmt != 0 || a.mFgn.int64 != 0 || a.mMoney.int64 != 0; };
    return any(b.opening) || any(b.debit) || any(b.credit);
}

bool AuxBalanceAccounts(const CBookData& data, const CAuxBalanceKind& kind, const char* pszCode,
                        std::vector<LONG>& ids, bool& bDebitSubject)
{
    ids.clear();
    std::vector<CBookAccount> chart;
    if (!pszCode || !*pszCode || !data.Chart(chart, pszCode))
        return false;
    // The subject itself is taken whether or not it keeps the kind. A sub-account must keep it,
    // and the second kind too where one is set.
    for (const CBookAccount& a : chart)
        if (a.strCode == pszCode) {
            ids.push_back(a.lId);
            bDebitSubject = a.bDebit;
        } else if (AuxHasKind(a.strAssBook, kind.kind) && (!kind.alsoKind || AuxHasKind(a.strAssBook, *kind.alsoKind))) {
            ids.push_back(a.lId);
        }
    // The chart under the code starts with the subject itself.
    return !chart.empty() && chart.front().strCode == pszCode;
}

namespace {

// A movement on its side: the side's total and the balance it moves.
void Move(bool bDebit, const CBookAmounts& a, CBookAmounts& debit, CBookAmounts& credit, CBookAmounts* pBalance)
{
    (bDebit ? debit : credit).Add(a);
    // Movements within the months pass null here, because the closing adds them at the end and
    // they would otherwise count twice.
    if (pBalance) {
        if (bDebit)
            pBalance->Add(a);
        else
            pBalance->Sub(a);
    }
}

// The condition on a line s that it names the object of member (above 0).
CString NeedCondition(LONG CBookLine::*member)
{
    const std::pair<LONG CBookLine::*, const char*> columns[] = {{&CBookLine::lDeptId, "s.lDeptId"},
                                                                 {&CBookLine::lPersonId, "s.lPersonId"},
                                                                 {&CBookLine::lEnterId, "s.lEnterId"},
                                                                 {&CBookLine::lItemId, "s.lItemId"}};
    for (const auto& [m, column] : columns)
        if (m == member)
            return CString(column) + " > 0";
    // A member not in the table gives a condition that matches no line, rather than no condition,
    // which would let every line in.
    return "1 = 0";
}

}  // namespace

// Both branches gather into one map, and rows and total are filled only in the last loop, after
// every read has succeeded. That is why a failure at any step leaves them empty. In the handler
// branch pNames may already hold names by then.
bool ReadAuxBalances(const CBookData& data, const CAuxBalanceKind& kind, const CAuxBalanceQuery& q,
                     std::vector<CAuxBalance>& rows, CAuxBalance& total)
{
    rows.clear();
    total = {};
    // Movements before the first month, kept apart until the end.
    struct CFigures
    {
        CAuxBalance b;
        CBookAmounts beforeDebit, beforeCredit;
    };
    // The map's order gives the rows their order, first key then second, so no sort follows.
    std::map<std::pair<LONG, LONG>, CFigures> figures;
    auto at = [&](LONG key, LONG key2) -> CFigures& {
        if (q.pRegroup) {
            // Units 7 and 9 both mapped to class 2 add up in one entry. Unit 12, missing from the
            // map, goes to group 0; keysOf does not drop it, since it tested the 12 before the
            // regrouping.
            const auto group = q.pRegroup->find(key);
            key = group == q.pRegroup->end() ? 0 : group->second;
        }
        CFigures& f = figures[{key, key2}];
        f.b.lKey = key;
        f.b.lKey2 = key2;
        return f;
    };
    // The keys of a row or line; false for one that belongs to no object.
    auto keysOf = [&](LONG key, LONG key2, LONG dept, bool bTwo) {
        return key > 0 && (!bTwo || key2 > 0) && (q.lDept == 0 || dept == q.lDept);
    };
    // The sum member alone decides for voucher lines as well, so a kind must set both second-key
    // members or neither.
    const bool bTwo = kind.pSumKey2 != nullptr;

    if (kind.bByHandler) {
        if (!q.pNames)
            return false;
        q.pNames->clear();
        const CBookIds accounts = q.bAllAccounts ? CBookIds::All() : CBookIds::Of(q.accounts);
        // The opening voucher's lines in voucher order: their names take the
        // first keys in the order they are met.
        std::vector<CBookLine> openings;
        if (!data.Openings(accounts, openings, true))
            return false;
        std::map<CString, LONG> keys;
        auto keyOf = [&](const CString& name) {
            auto k = keys.find(name);
            if (k == keys.end()) {
                // The name is pushed first and the new size is its key, so key 1 is at index 0 and
                // a caller finds a name at key - 1.
                q.pNames->push_back(name);
                k = keys.emplace(name, static_cast<LONG>(q.pNames->size())).first;
            }
            return k->second;
        };
        for (const CBookLine& l : openings) {
            if (kind.pLineNeed && l.*kind.pLineNeed <= 0)
                continue;
            CFigures& f = at(keyOf(l.strName), 0);
            if (l.bDebit)
                f.b.opening.Add(l.a);
            else
                f.b.opening.Sub(l.a);
        }
        // The periods' lines summed by name, account, side and bucket:
        // period 0 (movements of no month), the months before the first, the
        // months chosen; posted, then unposted when asked. A name no opening
        // line gave takes its key where its first line lies: the posted
        // lines first, each table in the order of its lines.
        std::vector<mx::books::CBookLineSum> sums;
        std::map<CString, std::pair<int, LONG>> firstLine;  // table (0 posted), lowest line id
        for (const mx::books::EBookLines lines : {mx::books::EBookLines::Posted, mx::books::EBookLines::Unposted}) {
            if (lines == mx::books::EBookLines::Unposted && !q.bUnposted)
                break;
            mx::books::CLineSumFilter lf;
            lf.lines = lines;
            lf.accounts = accounts;
            lf.nFirst = 0;
            lf.nLast = q.nLast;
            lf.bByName = true;
            lf.bFirstLineId = true;
            // With months 4 to 6 chosen, period 0 falls in bucket 0, periods 1 to 3 in bucket 1
            // and 4 to 6 in bucket 2.
            lf.periodEdges = {1, q.nFirst};
            if (kind.pLineNeed)
                lf.strWhere = NeedCondition(kind.pLineNeed);
            std::vector<mx::books::CBookLineSum> read;
            if (!data.LineSums(lf, read))
                return false;
            const int table = lines == mx::books::EBookLines::Posted ? 0 : 1;
            for (const mx::books::CBookLineSum& l : read) {
                const auto seen = firstLine.emplace(l.strName, std::pair{table, l.lFirstLineId}).first;
                if (std::pair{table, l.lFirstLineId} < seen->second)
                    seen->second = {table, l.lFirstLineId};
            }
            sums.insert(sums.end(), read.begin(), read.end());
        }
        // Turning the map round sorts the new names by position. A line carries one name, so two
        // names cannot claim the same position.
        std::map<std::pair<int, LONG>, CString> later;
        for (const auto& [name, first] : firstLine)
            if (keys.find(name) == keys.end())
                later.emplace(first, name);
        for (const auto& [first, name] : later)
            keyOf(name);
        for (const mx::books::CBookLineSum& l : sums) {
            CBookAmounts a;
            a.mMoney = l.mMoney;
            a.mFgn = l.mFgn;
            a.dAmt = l.dAmt;
            // Every name in the sums has a key by now, from the opening lines or from the loop
            // above. Without that, the lookup would create key 0.
            CFigures& f = at(keys[l.strName], 0);
            if (l.nBucket == 0 && l.bDebit)
                f.b.opening.Add(a);
            else if (l.nBucket == 0)
                f.b.opening.Sub(a);
            else if (l.nBucket == 1)
                Move(l.bDebit, a, f.beforeDebit, f.beforeCredit, &f.b.opening);
            else
                Move(l.bDebit, a, f.b.debit, f.b.credit, nullptr);
        }
    } else {
        mx::books::CSumFilter sums;
        sums.accounts = q.bAllAccounts ? CBookIds::All() : CBookIds::Of(q.accounts);
        // Reading starts at month 1 even when the first month is later, since the cumulative
        // figures need the earlier movements.
        sums.nFirst = 1;
        sums.nLast = q.nLast;
        sums.auxKind = q.objectKind;
        sums.lAuxId = q.lObject;
        std::vector<CBookAuxSum> stored;
        if (!data.AuxSums(sums, stored))
            return false;
        for (const CBookAuxSum& s : stored) {
            const LONG key = s.*kind.pSumKey, key2 = bTwo ? s.*kind.pSumKey2 : 0;
            if (!keysOf(key, key2, s.lDeptId, bTwo) || s.nPeriod < 1 || (kind.pSumNeed && s.*kind.pSumNeed <= 0) ||
                (q.itemClass && s.strItemClass != *q.itemClass))
                continue;
            CFigures& f = at(key, key2);
            // Earlier months leave the opening alone: the first month's stored begin already
            // includes them, and adding them would count them twice.
            if (s.nPeriod < q.nFirst) {
                f.beforeDebit.Add(s.debit);
                f.beforeCredit.Add(s.credit);
                continue;
            }
            // Only the first month's begin is used. For months 3 to 4, the begin of month 4
            // already contains month 3's movements.
            if (s.nPeriod == q.nFirst) {
                CBookAmounts begin = s.begin;
                const auto own = q.accountDebit.find(s.lCodeId);
                // The stored begin is on the account's own side. A credit account's begin of 500
                // becomes -500 here, so that accounts of both sides can be added.
                if (!(own == q.accountDebit.end() ? q.bDebitSubject : own->second))
                    begin.Negate();
                f.b.opening.Add(begin);
            }
            f.b.debit.Add(s.debit);
            f.b.credit.Add(s.credit);
        }
    }

    // The handler branch has already read its unposted lines in its own loop; running this as well
    // would count them twice.
    if (q.bUnposted && !kind.bByHandler) {
        mx::books::CLineFilter lf;
        lf.lines = mx::books::EBookLines::Unposted;
        lf.accounts = q.bAllAccounts ? CBookIds::All() : CBookIds::Of(q.accounts);
        lf.nFirst = 1;
        lf.nLast = q.nLast;
        lf.bWithAux = true;
        lf.auxKind = q.objectKind;
        lf.lAuxId = q.lObject;
        std::vector<CBookLine> lines;
        if (!data.Lines(lf, lines))
            return false;
        for (const CBookLine& l : lines) {
            const LONG key = l.*kind.pLineKey, key2 = bTwo ? l.*kind.pLineKey2 : 0;
            if (!keysOf(key, key2, l.lDeptId, bTwo) || (kind.pLineNeed && l.*kind.pLineNeed <= 0) ||
                (q.itemClass && l.strItemClass != *q.itemClass))
                continue;
            CFigures& f = at(key, key2);
            // Unlike the stored sums, an earlier unposted line must move the opening too, because
            // the stored begin does not know of it.
            if (l.nPeriod < q.nFirst)
                Move(l.bDebit, l.a, f.beforeDebit, f.beforeCredit, &f.b.opening);
            else
                Move(l.bDebit, l.a, f.b.debit, f.b.credit, nullptr);
        }
    }

    for (auto& [key, f] : figures) {
        CAuxBalance& b = f.b;
        // An opening of -500 with debit 200 and credit 50 closes at -350. With 300 debited in
        // earlier months, cumDebit is 500.
        b.closing = b.opening;
        b.closing.Add(b.debit);
        b.closing.Sub(b.credit);
        b.cumDebit = f.beforeDebit;
        b.cumDebit.Add(b.debit);
        b.cumCredit = f.beforeCredit;
        b.cumCredit.Add(b.credit);
        rows.push_back(b);
        AuxBalanceAdd(total, b);
    }
    return true;
}

void AuxBalanceAdd(CAuxBalance& to, const CAuxBalance& b)
{
    to.opening.Add(b.opening);
    to.debit.Add(b.debit);
    to.credit.Add(b.credit);
    to.cumDebit.Add(b.cumDebit);
    to.cumCredit.Add(b.cumCredit);
    // Closings may be added directly: each is opening plus debit minus credit, and the sum of such
    // rows keeps that relation.
    to.closing.Add(b.closing);
}

}  // namespace mx::assistant
