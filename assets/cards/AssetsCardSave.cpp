// The card saves.
#include "AssetsCardSave.h"

#include "AssetsWrites.h"
#include <cstdlib>
#include <string>

#include "AssetsCertific.h"
#include "AssetsDepr.h"
#include "AssetsRecords.h"
#include "AssetsRow.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"

namespace assets {

namespace {

// A taken number gives way to the next so often before the save gives up.
const int kNumberTries = 50;

// Counts the AS_Cards rows whose column holds value. A false return means the query failed, and
// taken then keeps its old content; a number in use is a true return with taken set. column goes
// into the SQL as it stands, so it must be a column name written in the code.
bool Taken(CMqCwTrans& t, const char* column, const CString& value, const CString& exceptCard, bool& taken)
{
    LONG n = 0;
    bool found = false;
    std::string sql = std::string("SELECT COUNT(*) FROM AS_Cards WHERE ") + column + " = " + Quote(value);
    // A card being rewritten still holds its own asset number; without this exclusion its own row
    // would make the number look taken.
    if (!exceptCard.IsEmpty())
        sql += " AND sCardNum <> " + Quote(exceptCard);
    if (!t.QueryLong(sql.c_str(), n, found))
        return false;
    taken = n > 0;
    return true;
}

// The card version of the form (the members a save sets; the others keep
// what the record holds).
void FillCard(const CCardInput& in, int month, CAssetsCard& c)
{
    c.sCardNum = in.sCardNum;
    c.sAssetNum = in.sAssetNum;
    c.sAssetName = in.sAssetName;
    c.iOptType = in.bAddition ? kOptAddition : kOptOriginal;
    c.sDeptNum = in.sDeptNum;
    c.sTypeNum = in.sTypeNum;
    c.sOrgAddID = in.sOrgAddID;
    c.sStatusID = in.sStatusID;
    c.sDeprMethodID = in.sDeprMethodID;
    c.sCurrency = in.sCurrency;
    c.sDeprSubjectNum = in.sDeprSubjectNum;
    c.sDeprSubjectName = in.sDeprSubjectName;
    c.sProjectName = in.sProjectName;
    c.sStyle = in.sStyle;
    c.sSite = in.sSite;
    c.lLife = in.lLife;
    c.dStartdate = CardDateText(in.start);
    c.dInputDate = CardDateText(in.input);
    c.sOperator = in.sOperator;
    c.dblValue = in.dblValue;
    c.dblNetValueAct = in.dblValue;
    c.iInputPeriod = month;
    c.dblBV = in.dblBV;
    c.dblBVRate = in.dblBVRate;
    c.lUsedMonths = in.lUsedMonths;
    c.dblTransInDeprTCard = in.dblAccumulated;
}

// Both saves use this, on a fresh record and on one just loaded, where the fields not set here
// keep what the record held. The month picks the slots: with month 5 and 12 used months, the month
// 5 slots for depreciated months and for used months both become 12.
void FillDepr(const CCardInput& in, int month, CAssetsDeprTransaction& d)
{
    d.sCardNum = in.sCardNum;
    d.sDeprAssetNum = in.sAssetNum;
    d.iInputPeriod = month;
    d.dblInputValue = in.dblValue;
    d.dblInputDeprTotal = d.dblMonthDeprTotal = in.dblAccumulated;
    d.dblInputBV = d.dblMonthBV = in.dblBV;
    d.dblInputBVRate = d.dblMonthBVRate = in.dblBVRate;
    d.lInputLife = in.lLife;
    d.lInputDeprMonths = in.lUsedMonths;
    d.sMonthStatusID = in.sStatusID;
    d.SetDeprTotal(month, in.dblAccumulated);
    d.SetDeprMonths(month, in.lUsedMonths);
    d.SetUsedMonths(month, in.lUsedMonths);
    d.SetMonthValue(0, in.dblValue);
    d.SetMonthValue(month, in.dblValue);
}

// The addition's asset voucher: debit the default asset account, credit
// the increase method's account.
bool WriteAddition(CMqCwTrans& t, const CCardInput& in, const CSaveDate& date, CString& error)
{
    CAssetsCertific v;
    v.sCardNum = in.sCardNum;
    v.nType = CAssetsCertific::kAddition;
    v.byPeroid = date.m;
    v.dblValue = in.dblValue;
    v.sDigest = kDigestAddition;
    v.sBillDate = CardDateText(date.y, date.m, date.d);
    CCells cells;
    // Stays -1 when the query gives no row for the origin.
    v.lDeprCodeId = -1;
    if (FirstRow(t, "SELECT sSubjectNum FROM AS_Origins WHERE sID = " + Quote(in.sOrgAddID), cells) && !cells.empty())
        v.lDeprCodeId = GetAccountIdByCode(cells[0].value_or("").c_str());
    // A failed query leaves -1 behind as well, so the transaction is tested before a voucher is
    // written with it.
    return t.Ok() && WriteAssetsVoucher(t, v, error);
}

}  // namespace

bool SaveNewCard(CCardInput& in, const CSaveDate& date, CString& error, LONG* pCardId)
{
    error.Empty();
    // Declared before the transaction and so destroyed after it: the locks are still held while t
    // ends, and another save that takes them cannot claim a number between the checks below and
    // the commit.
    CMqCwLocks locks;
    if (!TakeAssetsLocks(locks, {{"AS_Origins", CMqCwLocks::kShared}, {kCardTables, CMqCwLocks::kExclusive}, {kVoucherTables, CMqCwLocks::kExclusive}}, error))
        return false;
    CMqCwTrans t(g_pDB, "AS_CardSave");
    // The card number: the form's unless a card holds it by now.
    bool taken = false;
    if (!Taken(t, "sCardNum", in.sCardNum, CString(), taken))
        return CommitKeepingReason(t, error);
    // A free number stays as the form gave it; a replacement goes straight into in, where the
    // caller finds it.
    if (taken && !NextNumber(t, "AS_Cards", "sCardNum", in.nCardNumWidth, in.sCardNum))
        return CommitKeepingReason(t, error);
    // The asset number: an automatic one follows the card number; the
    // user's must be free.
    for (int i = 0;; ++i) {
        // Worked out again on each pass, because the card number it follows may have moved on at
        // the end of the last one.
        if (in.assetNumber)
            in.sAssetNum = in.assetNumber(in.sCardNum);
        if (!Taken(t, "sAssetNum", in.sAssetNum, CString(), taken))
            return CommitKeepingReason(t, error);
        if (!taken)
            break;
        // A number typed by the user gets one test and no substitute. An automatic one gives up on
        // the pass with i = 49, after 50 numbers tested.
        if (!in.assetNumber || i + 1 >= kNumberTries) {
            error = kAssetNumTaken;
            t.Fail(error);
            return false;
        }
        CString next;
        if (!NextNumber(t, "AS_Cards", "sCardNum", in.nCardNumWidth, next))
            return CommitKeepingReason(t, error);
        // The next free card number after the one tried.
        const unsigned long long tried = std::strtoull(in.sCardNum.GetString(), nullptr, 10);
        const unsigned long long n = std::strtoull(next.GetString(), nullptr, 10);
        // Nothing has been inserted yet, so NextNumber can return the number just tried; the
        // larger of next and tried + 1 keeps the loop moving. With width 5, tried 00012 and next
        // 00012 give 00013. A number longer than the width is not cut.
        in.sCardNum.Format("%0*llu", in.nCardNumWidth, n > tried ? n : tried + 1);
    }
    CAssetsCard card;
    FillCard(in, date.m, card);
    CAssetsDeprTransaction depr;
    FillDepr(in, date.m, depr);
    // The chain stops at the first step that fails. The card id is handed out last, after the
    // other writes but before the commit, so the caller must go by the return value and not by the
    // id.
    if (card.Insert(t) && depr.Insert(t) &&
        CAssetsTotal::Apply(t, in.sDeptNum, in.sTypeNum, date.m, 1, in.dblValue, in.dblAccumulated) &&
        (!in.bAddition || WriteAddition(t, in, date, error)) && pCardId)
        *pCardId = card.sCardID;
    return CommitKeepingReason(t, error);
}

bool UpdateEntryCard(const CString& cardNum, CCardInput& in, const CSaveDate& date, CString& error)
{
    error.Empty();
    CMqCwLocks locks;
    if (!TakeAssetsLocks(locks, {{"AS_Origins", CMqCwLocks::kShared}, {kCardTables, CMqCwLocks::kExclusive}, {kVoucherTables, CMqCwLocks::kExclusive}}, error))
        return false;
    CMqCwTrans t(g_pDB, "AS_CardUpdate");
    LONG versions = 0;
    bool found = false;
    if (!t.QueryLong(("SELECT COUNT(*) FROM AS_Cards WHERE sCardNum = " + Quote(cardNum)).c_str(), versions, found))
        return CommitKeepingReason(t, error);
    // Each version of a card is one row under its number: no row means the card is gone, two or
    // more mean that a change or reduction followed the entry.
    if (versions != 1) {
        error = versions == 0 ? kCardMissing : kCardChanged;
        t.Fail(error);
        return false;
    }
    // The entry version, read in the transaction.
    CAssetsCard card;
    if (!card.LoadNewest(t, cardNum))
        return CommitKeepingReason(t, error);
    // Number and origin kind come from the record, whatever the form says: a rewrite cannot
    // renumber a card or turn an original asset into an addition.
    in.sCardNum = cardNum;
    in.bAddition = card.iOptType == kOptAddition;
    if (in.assetNumber)
        in.sAssetNum = in.assetNumber(in.sCardNum);
    bool taken = false;
    if (!Taken(t, "sAssetNum", in.sAssetNum, cardNum, taken))
        return CommitKeepingReason(t, error);
    if (taken) {
        error = kAssetNumTaken;
        t.Fail(error);
        return false;
    }
    // The old figures leave the totals of the login month, the new come in.
    if (!CAssetsTotal::Apply(t, card.sDeptNum, card.sTypeNum, date.m, -1, card.dblValue, card.dblTransInDeprTCard))
        return CommitKeepingReason(t, error);
    // This must follow the Apply with -1, which needs the old department, type and amounts still
    // in card. For a value going from 1000 to 1200 in the same department and type, -1000 and the
    // later +1200 leave the totals 200 higher.
    FillCard(in, date.m, card);
    // The depreciation record keeps its slots; its entry figures follow
    // the form.
    CAssetsDeprTransaction depr;
    // Remembered because it decides below between saving over the record and inserting a first
    // one.
    const bool had = depr.Load(t, CAssetsDeprTransaction::kByCard, cardNum);
    FillDepr(in, date.m, depr);
    if (card.Update(t) &&
        (had ? depr.Save(t, CAssetsDeprTransaction::kByCard, cardNum) : depr.Insert(t)) &&
        CAssetsTotal::Apply(t, in.sDeptNum, in.sTypeNum, date.m, 1, in.dblValue, in.dblAccumulated) && in.bAddition) {
        CAssetsCertific old;
        old.sCardNum = cardNum;
        // The old draft goes before the new voucher is written, so that the card does not end up
        // with both; a negative result means the deletion failed and nothing is written in its
        // place.
        if (old.DeleteAdditionDraft(t, error) >= 0)
            WriteAddition(t, in, date, error);
    }
    return CommitKeepingReason(t, error);
}

}  // namespace assets
