// The card list's lock rule and writes.
#include "AssetsCardList.h"

#include "AssetsWrites.h"
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AssetsCertific.h"
#include "AssetsDeprRun.h"
#include "AssetsRecords.h"
#include "AssetsRow.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwTrans.h"
#include "MxCodePage.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"

namespace assets {

namespace {


// The month is closed; a failing read counts as closed.
bool MonthClosed(CMqCwTrans& t, int m)
{
    CMqCwRows rows;
    if (!t.Query("SELECT bMonth" + std::to_string(m) + " FROM AS_Conclude", rows))
        return true;
    return !rows.empty() && !rows[0].empty() && std::atoi(rows[0][0].c_str()) != 0;
}

// A ledger voucher was made in month m from an asset voucher matching the
// condition (the negation of the pending test).
bool MadeVoucher(CMqCwTrans& t, int m, const std::string& from, const std::string& where)
{
    CMqCwRows rows;
    if (!t.Query("SELECT a.lId FROM AS_CertificMain a, " + from + " WHERE a.byPeroid = " + std::to_string(m) +
                     " AND COALESCE(a.nFlag, 0) <> 0 AND COALESCE(a.sFlag, '') <> '' AND " + where,
                 rows))
        return true;
    return !rows.empty();
}

// Why month m's depreciation cannot be undone (empty: it can); a failing
// read leaves the transaction failed.
CString UndoRefused(CMqCwTrans& t, int m)
{
    if (MonthClosed(t, m))
        return t.Ok() ? kUndoClosed : "";
    if (MadeVoucher(t, m, "AS_CertificSub b", "a.lTieId = b.lTieId AND b.sDigest = " + Quote(kDigestDepr)))
        return t.Ok() ? kUndoMadeVoucher : "";
    return "";
}

// A card number as the engine compares it.
std::string Folded(const CString& num)
{
    std::string s = num.GetString();
    mx::MakeUpperAscii(s);
    return s;
}

// The value of each card's newest version by folded card number, in one read.
bool NewestValues(CMqCwTrans& t, const std::vector<CString>& cards, std::map<std::string, double>& out)
{
    if (cards.empty())
        return t.Ok();
    std::string in;
    for (const CString& num : cards)
        in += (in.empty() ? "" : ", ") + Quote(num);
    CMqCwRows rows;
    if (!t.Query("SELECT c.sCardNum, c.dblValue FROM AS_Cards c WHERE c.sCardID IN (SELECT MAX(x.sCardID) FROM "
                 "AS_Cards x WHERE x.sCardNum IN (" +
                     in + ") GROUP BY x.sCardNum)",
                 rows))
        return false;
    for (const auto& r : rows)
        out.emplace(Folded(r[0].c_str()), std::atof(r[1].c_str()));
    return true;
}

// The lock rule read inside the transaction t.
bool Locked(CMqCwTrans& t, const CString& cardNum, int m, CAssetsCard& card, CAssetsDeprTransaction& depr)
{
    if (MonthClosed(t, m) || !card.LoadNewest(t, cardNum) ||
        (card.iOptType != kOptOriginal && card.iOptType != kOptAddition) || card.iInputPeriod != m)
        return true;
    if (!depr.Load(t, CAssetsDeprTransaction::kByCard, cardNum))
        return !t.Ok();
    for (int n = m; n >= 1; --n)
        if (!mx::MoneyIsZero(depr.GetDepr(n)))
            return true;
    return card.iOptType == kOptAddition &&
           MadeVoucher(t, m, "AS_CardCertificRelation b", "a.lId = b.nMainId AND b.sCardNum = " + Quote(cardNum));
}

}  // namespace

bool IsCardLocked(const CString& cardNum, int m)
{
    CMqCwTrans t(g_pDB, "AS_CardLock");
    CAssetsCard card;
    CAssetsDeprTransaction depr;
    const bool locked = Locked(t, cardNum, m, card, depr) || !t.Ok();
    t.Rollback();
    return locked;
}

bool DeleteListedCard(const CString& cardNum, int m, CString& error)
{
    error.Empty();
    CMqCwLocks locks;
    if (!TakeAssetsLocks(locks, {{"AS_Conclude", CMqCwLocks::kShared}, {kCardTables, CMqCwLocks::kExclusive}, {kVoucherTables, CMqCwLocks::kExclusive}}, error))
        return false;
    CMqCwTrans t(g_pDB, "AS_CardDelete");
    CAssetsCard card;
    CAssetsDeprTransaction depr;
    if (Locked(t, cardNum, m, card, depr)) {
        if (t.Ok())
            error = kCardDepreciated;
        t.Fail(error.IsEmpty() ? nullptr : error.GetString());
        return CommitKeepingReason(t, error);
    }
    const std::string key = Quote(cardNum);
    if (t.Exec("DELETE FROM AS_Cards WHERE sCardNum = " + key) &&
        t.Exec("DELETE FROM AS_DeprTransactions WHERE sCardNum = " + key) &&
        CAssetsTotal::Apply(t, card.sDeptNum, card.sTypeNum, m, -1, card.dblValue, depr.GetDeprTotal(m)) &&
        card.iOptType == kOptAddition) {
        CAssetsCertific v;
        v.sCardNum = cardNum;
        v.DeleteAdditionDraft(t, error);
    }
    return CommitKeepingReason(t, error);
}

CString UndoDepreciationRefusal(int m)
{
    CMqCwTrans t(g_pDB, "AS_DeprUndoCheck");
    const CString refused = UndoRefused(t, m);
    const bool read = t.Ok();
    t.Rollback();
    return read ? refused : CString("数据库读取错误！");
}

bool UndoDepreciation(const std::vector<CString>& cardNums, int m, int& undone, CString& error)
{
    undone = 0;
    error.Empty();
    CMqCwLocks locks;
    if (!TakeAssetsLocks(locks, {{"AS_Conclude AS_Cards", CMqCwLocks::kShared}, {"AS_DeprTransactions", CMqCwLocks::kExclusive}, {kVoucherTables, CMqCwLocks::kExclusive}}, error))
        return false;
    CMqCwTrans t(g_pDB, "AS_DeprUndo");
    error = UndoRefused(t, m);
    if (!error.IsEmpty() || !t.Ok()) {
        t.Fail(error.IsEmpty() ? nullptr : error.GetString());
        return CommitKeepingReason(t, error);
    }
    // The listed cards once each, as the engine matches card numbers
    // (ASCII letters folded): their records and newest versions' values in
    // one read each, every undone record written back at once and the
    // cards' free depreciation vouchers deleted together.
    std::vector<CString> cards;
    std::set<std::string> listed;
    for (const CString& num : cardNums)
        if (listed.insert(Folded(num)).second)
            cards.push_back(num);
    std::vector<CAssetsDeprTransaction> read, records;
    std::map<std::string, double> values;
    std::vector<CString> undoneCards;
    if (CAssetsDeprTransaction::LoadCards(t, cards, read) && NewestValues(t, cards, values)) {
        std::map<std::string, CAssetsDeprTransaction*> byCard;
        for (CAssetsDeprTransaction& d : read)
            byCard.emplace(Folded(d.sCardNum), &d);  // a card's first record
        for (const CString& num : cards) {
            const auto found = byCard.find(Folded(num));
            if (found == byCard.end() || mx::MoneyIsZero(found->second->GetDepr(m)))
                continue;
            const auto value = values.find(Folded(num));
            if (value == values.end())
                continue;
            CAssetsDeprTransaction& d = *found->second;
            const LONG h = GetPriorDeprMonths(d, m);
            d.SetDeprTotal(m, d.GetDeprTotal(m) - d.GetDepr(m));
            d.SetDepr(m, 0);
            d.SetMonthValue(m, value->second);
            d.SetDeprMonths(m, h);
            d.SetUsedMonths(m, h);
            records.push_back(d);
            undoneCards.push_back(num);
        }
    }
    if (t.Ok() && CAssetsDeprTransaction::SaveAll(t, records))
        CAssetsCertific::DeleteCardsDrafts(t, undoneCards, kDigestDepr, m, error);
    const int changed = static_cast<int>(records.size());
    if (!CommitKeepingReason(t, error))
        return false;
    undone = changed;
    return true;
}

}  // namespace assets
