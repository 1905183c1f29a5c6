// The change kinds, the change sheet's save and the reduction's save.
#include "AssetsChangeKinds.h"

#include <cmath>
#include <cstdio>

#include "AssetsCertific.h"
#include "AssetsDepr.h"
#include "AssetsRecords.h"
#include "AssetsRow.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "MxMoney.h"

namespace assets {

namespace {

// Space-separated table list that SaveChange locks exclusively, next to the voucher tables, before
// it reads the card.
const char kChangeTables[] = "AS_Cards AS_DeprTransactions AS_Vouchers";
const char kReasonMissing[] = "请输入变动原因！";

CString Fixed(double v, const char* format = "%.2f")
{
    CString s;
    s.Format(format, v);
    return s;
}

// Puts the message in w.error for SaveChange and fails the transaction. It always returns false,
// so a check can refuse and leave in one return statement.
bool Refuse(CChangeWork& w, const char* message)
{
    w.error = message;
    w.t.Fail(message);
    return false;
}

// The code of the row with that name; false (nothing saved) without one.
bool CodeOf(CChangeWork& w, const char* table, const char* nameCol, const char* codeCol, const CString& name,
            CString& code, const char* extra = "")
{
    CCells cells;
    // FirstRow gives false both for no matching row and for a failed query. Callers tell them
    // apart by w.t.Ok(): still ok means the name is unknown, otherwise the database error stands.
    // On false, code keeps its old value.
    if (!FirstRow(w.t,
                  std::string("SELECT ") + codeCol + " FROM " + table + " WHERE " + nameCol + " = " + Quote(name) +
                      extra,
                  cells))
        return false;
    // A NULL in the code column comes out as an empty string and still counts as found.
    code = cells[0].value_or("").c_str();
    return true;
}

// Refuse runs only when the reason is empty, so a given reason leaves the transaction untouched.
bool NeedReason(CChangeWork& w, const char* message = kReasonMissing)
{
    return !w.in.sReason.IsEmpty() || Refuse(w, message);
}

// Kinds 0 and 1: the gross value by the amount (sign 1 up, -1 down), the
// salvage value by its change, the currency by its name.
bool ValueChange(CChangeWork& w, int sign)
{
    // Rounded to the cent before the check, so an amount that rounds to nothing is refused like a
    // missing one.
    const mx::CMoney a = mx::CMoney::ToCent(w.in.amount);
    if (sign > 0 ? !(a > mx::CMoney()) : a.IsZero())
        return Refuse(w, sign > 0 ? "请输入资产增加金额！" : "请输入资产减少金额！");
    if (!NeedReason(w, "请输入资产变动原因！"))
        return false;
    const mx::CMoney before = mx::CMoney::FromDouble(w.card.dblValue);
    const mx::CMoney after = (sign > 0 ? before + a : before - a).ToCent();
    if (sign < 0) {
        // The limits hold at the save too: not below 0, not below the
        // accumulated depreciation of the month.
        if (after < mx::CMoney())
            return Refuse(w, "变动减少的值不能大于原值！");
        const mx::CMoney total = mx::CMoney::FromDouble(w.depr.GetDeprTotal(w.month));
        // With a gross value of 10000 and 4000 accumulated, a decrease of 6500 would leave 3500,
        // which is below 4000. It is refused, and the message gives 6000 as the limit.
        if (after < total.ToCent()) {
            w.error.Format("变动减少的值太大，不能超过%s！", (before - total).Text().c_str());
            w.t.Fail(w.error);
            return false;
        }
    }
    CString currency;
    // An unknown currency name gets its own message. After a failed query w.error stays empty, so
    // that Finish can report the transaction's error.
    if (!CodeOf(w, "zAccountM", "sMoneyName", "sMoneyId", w.in.sCurrencyName, currency))
        return w.t.Ok() ? Refuse(w, "币种不存在！") : false;
    const mx::CMoney bv = mx::CMoney::FromDouble(w.card.dblBV), bvChange = mx::CMoney::ToCent(w.in.bvChange);
    w.card.dblValue = after.ToDouble();
    w.card.dblBV = (sign > 0 ? bv + bvChange : bv - bvChange).ToCent().ToDouble();
    // The form holds a percentage, the card a fraction: 5 becomes 0.05.
    w.card.dblBVRate = w.in.bvRatePct * 0.01;
    w.card.sCurrency = currency;
    w.before = before.Text().c_str();
    w.after = after.Text().c_str();
    // The operands swap with the direction, so 1000 to 1500 and 1500 to 1000 both give a voucher
    // amount of 500.
    w.voucherAmount = sign > 0 ? after - before : before - after;
    return true;
}

bool Increase(CChangeWork& w) { return ValueChange(w, 1); }
bool Decrease(CChangeWork& w) { return ValueChange(w, -1); }

// Kinds 2, 3, 4 and 8: a new code chosen by its name.
struct CLookup
{
    const char *table, *nameCol, *codeCol;
    // Pointer to the card field that the kind changes; through it the one Lookup function reads
    // the old code and writes the new one.
    CString CAssetsCard::*field;
    // Messages for a name not found, nothing entered, an unchanged choice, and a month already
    // depreciated. A null locked skips the depreciation check.
    const char *unknown, *empty, *same, *locked;
};

bool Lookup(CChangeWork& w, const CLookup& l)
{
    // Depreciation is a double, so anything within the small tolerance counts as none.
    if (l.locked && std::fabs(w.depr.GetDepr(w.month)) > 0.000001)
        return Refuse(w, l.locked);
    if (w.in.sNew.IsEmpty())
        return Refuse(w, l.empty);
    CString oldName;
    // The two columns are passed in reverse to turn the card's code into its name. The result may
    // be ignored: without a row oldName stays empty, and sNew is known not to be empty here, so
    // the two cannot match.
    CodeOf(w, l.table, l.codeCol, l.nameCol, w.card.*l.field, oldName);
    if (oldName == w.in.sNew)
        return Refuse(w, l.same);
    if (!NeedReason(w))
        return false;
    CString code;
    if (!CodeOf(w, l.table, l.nameCol, l.codeCol, w.in.sNew, code))
        return w.t.Ok() ? Refuse(w, l.unknown) : false;
    // The sheet records codes, not names. The old code must be copied before the card field is
    // overwritten.
    w.before = w.card.*l.field;
    w.after = code;
    w.card.*l.field = code;
    return true;
}

bool Department(CChangeWork& w)
{
    static const CLookup l{"Dept",
                           "sDeptName",
                           "sDeptId",
                           &CAssetsCard::sDeptNum,
                           "部门不存在！",
                           "请输入变动后的部门！",
                           "变动前后的部门不应该相同！",
                           "折旧后不能进行部门变更！"};
    if (!Lookup(w, l))
        return false;
    // The site has no lookup or check of its own; it is taken over only once the department change
    // has passed.
    w.card.sSite = w.in.sNewSite;
    return true;
}

bool Status(CChangeWork& w)
{
    static const CLookup l{"AS_Status",
                           "sName",
                           "sID",
                           &CAssetsCard::sStatusID,
                           "使用状况不存在！",
                           "请输入变动后的使用状况！",
                           "变动前后的使用状况不应该相同！",
                           nullptr};
    // With no locked message, the status can change even after the month has been depreciated.
    return Lookup(w, l);
}

bool Method(CChangeWork& w)
{
    static const CLookup l{"AS_Depreciations",
                           "sName",
                           "sID",
                           &CAssetsCard::sDeprMethodID,
                           "折旧方法不存在！",
                           "请输入变动后的折旧方法！",
                           "变动前后的折旧方法不应该相同！",
                           nullptr};
    return Lookup(w, l);
}

bool Type(CChangeWork& w)
{
    static const CLookup l{"AS_AssetTypes",
                           "sName",
                           "sNum",
                           &CAssetsCard::sTypeNum,
                           "类别不存在！",
                           "请输入变动后的类别！",
                           "变动前后的类别不应该相同！",
                           "折旧后不能进行类别变更！"};
    return Lookup(w, l);
}

bool Life(CChangeWork& w)
{
    if (w.in.sNew.IsEmpty())
        return Refuse(w, "请输入变动后的使用年限！");
    const LONG months = LifeMonths(w.in.sNew);
    // LifeMonths signals text it cannot use by a result of zero or less, so a life of zero months
    // is refused with the same format message.
    if (months <= 0)
        return Refuse(w, "使用年限格式不正确，请使用以下格式：\r\n\tXX年XX月");
    if (months == w.card.lLife)
        return Refuse(w, "变动前后的使用年限不应该相同！");
    if (!NeedReason(w))
        return false;
    // The casts match %d, since LONG is not an int and Format does not convert its arguments.
    w.before.Format("%d", static_cast<int>(w.card.lLife));
    w.after.Format("%d", static_cast<int>(months));
    w.card.lLife = months;
    return true;
}

bool DeprTotal(CChangeWork& w)
{
    // The old figure leaves out the current month's own depreciation: a total of 1200 with 100 for
    // this month gives 1100.
    const mx::CMoney before =
        (mx::CMoney::FromDouble(w.depr.GetDeprTotal(w.month)) - mx::CMoney::FromDouble(w.depr.GetDepr(w.month))).ToCent();
    const mx::CMoney after = mx::CMoney::ToCent(std::atof(w.in.sNew.GetString()));
    if (after == before)
        return Refuse(w, "调整前后的累计折旧不应该相同！");
    if (!NeedReason(w))
        return false;
    w.depr.SetDeprTotal(w.month, after.ToDouble());
    w.depr.SetDeprRate(w.month, 0);
    // Tells SaveChange to write depr back. Without it the new total would stay in memory and only
    // the card and the sheet would be saved.
    w.rewriteDepr = true;
    w.before = Fixed(before.ToDouble(), "%f");
    w.after = Fixed(w.depr.GetDeprTotal(w.month), "%f");
    // The voucher amount carries no direction: 1100 to 900 and 900 to 1100 both give 200.
    w.voucherAmount = after > before ? after - before : before - after;
    return true;
}

// Both the value and the rate must differ from the card's. On a card of 10000 with 500 at 5%,
// entering 600 with 5 is refused, while 600 with 6 passes.
bool Salvage(CChangeWork& w)
{
    const mx::CMoney newBV = mx::CMoney::ToCent(w.in.newBV);
    if (w.in.newBVRatePct < 0 || w.in.newBVRatePct > 100)
        return Refuse(w, "残值率必须在0-100%之间！");
    if (w.in.newBV > w.card.dblValue)
        return Refuse(w, "净残值不能大于原值！");
    // The rate is a percentage to two places, compared as the value is.
    if (newBV == mx::CMoney::FromDouble(w.card.dblBV).ToCent() ||
        mx::RoundCents(w.in.newBVRatePct) == mx::RoundCents(w.card.dblBVRate * 100))
        return Refuse(w, "变动前后的残值率不应该相同！");
    if (!NeedReason(w))
        return false;
    w.before = Fixed(w.card.dblBV, "%f");
    w.card.dblBV = newBV.ToDouble();
    w.card.dblBVRate = w.in.newBVRatePct * 0.01;
    w.after = Fixed(w.card.dblBV, "%f");
    return true;
}

// ChangeKind uses the kind as the index, so each row must stand at the position of its number. The
// rows marked true are those whose function sets w.voucherAmount.
const CChangeKind kKinds[kChangeKindCount] = {
    {0, "原值增加", "OrgValuePlus", "原值增加", true, Increase},
    {1, "原值减少", "OrgValueMinus", "原值减少", true, Decrease},
    {2, "部门转移", "DepartTransfer", "部门转移", false, Department},
    {3, "使用状况调整", "UsageStatus", "使用状况调整", false, Status},
    {4, "折旧方法调整", "DepreMethod", "折旧方法调整", false, Method},
    {5, "使用年限调整", "UsageLife", "使用年限调整", false, Life},
    {6, "累计折旧调整", "TotalDepre", "累计折旧调整", true, DeprTotal},
    {7, "净残值(率)调整", "NetRemains", "净残值（率）调整", false, Salvage},
    {8, "资产类别调整", "AssetType", "类别调整", false, Type},
};

// Refusals come through here too and rely on Commit returning false once the transaction has
// failed. An error already set is kept; otherwise the transaction's own text is used.
bool Finish(CMqCwTrans& t, CString& error)
{
    if (t.Commit())
        return true;
    if (error.IsEmpty())
        error = t.ErrorOr("数据库写入错误！");
    return false;
}

}  // namespace

// Gives null for a kind outside the table, including the -1 of a window whose kind was not yet
// set.
const CChangeKind* ChangeKind(int kind) { return kind >= 0 && kind < kChangeKindCount ? &kKinds[kind] : nullptr; }

bool SaveChange(const CChangeInput& in, const COleDateTime& date, CString& sheetNum, CString& error)
{
    // Must start empty, because Finish fills in the database error only when no message is there.
    error.Empty();
    const CChangeKind* kind = ChangeKind(in.kind);
    if (!kind) {
        error = kNoKind;
        return false;
    }
    // Declared before the transaction, so it is destroyed after it and the locks outlast the
    // database work.
    CMqCwLocks locks(g_pDB, {{kChangeTables, CMqCwLocks::kExclusive}, {kVoucherTables, CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        error = "其他用户正在修改固定资产数据，请稍后再试！";
        return false;
    }
    CMqCwTrans t(g_pDB, "AS_ChangeSave");
    const int m = date.GetMonth();
    CAssetsCard card;
    if (!card.LoadNewest(t, in.sCardNum)) {
        if (t.Ok()) {
            error = kCardNumUnknown;
            t.Fail(error);
        }
        return Finish(t, error);
    }
    // A reduced asset accepts no further change; its newest card version carries the reduction
    // mark.
    if (card.iOptType == kOptReduction) {
        error = kReduceDone;
        t.Fail(error);
        return false;
    }
    CAssetsDeprTransaction depr;
    depr.Load(t, CAssetsDeprTransaction::kByAsset, card.sAssetNum);
    // Kept now because iOptType is overwritten below, and the sheet records the operation that
    // preceded it.
    const LONG preOpt = card.iOptType;
    CChangeWork w{in, m, card, depr, t};
    // The kind's function checks the input and edits card and depr in memory; the writes follow
    // only when it succeeds.
    if (!kind->apply(w)) {
        error = w.error;
        return Finish(t, error);
    }
    // The sheet number: the form's unless a sheet holds it by now.
    sheetNum = in.sSheetNum;
    LONG held = 0;
    bool found = false;
    if (!t.QueryLong(("SELECT COUNT(*) FROM AS_Vouchers WHERE sNum = " + Quote(sheetNum)).c_str(), held, found))
        return Finish(t, error);
    // A taken or empty number is replaced by the next free one, and the caller sees it through
    // sheetNum. The exclusive lock on AS_Vouchers keeps other users from taking the number before
    // the insert.
    if ((held > 0 || sheetNum.IsEmpty()) && !NextNumber(t, "AS_Vouchers", "sNum", 5, sheetNum))
        return Finish(t, error);
    card.iOptType = in.kind;
    card.dTransDate = CardDateText(date);
    card.iTransPeriod = m;
    card.sVoucherNum = sheetNum;
    CAssetsChangeVoucher sheet;
    sheet.sNum = sheetNum;
    sheet.sCardNum = card.sCardNum;
    sheet.lOptID = card.lOptID;
    sheet.sZWVoucherType = card.sZWVoucherType;
    sheet.sZWVoucherNum = card.sZWVoucherNum;
    sheet.lPreOptID = preOpt;
    sheet.iVoucherType = in.kind;
    sheet.sVoucherName = sheet.sVoucherEngName = kind->recordText;
    sheet.sBeforeVoucher = w.before;
    sheet.sAfterVoucher = w.after;
    sheet.memReason = in.sReason;
    sheet.dTransdate.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
    sheet.iTransPeriod = m;
    sheet.sOperatorVou = in.sOperator;
    sheet.sCurrencyVou = card.sCurrency;
    sheet.dblExchangeRateVou = card.dblExchangeRate;
    // The changed card is inserted as a new version, not written over the old one. The first
    // failing write stops the rest, and the depreciation row is touched only when the kind asked
    // for it.
    if (!card.Insert(t) ||
        (w.rewriteDepr && !depr.Update(t, CAssetsDeprTransaction::kByCard, card.sCardNum)) || !sheet.Insert(t))
        return Finish(t, error);
    // Written in the same transaction, so a voucher that fails takes the card and the sheet back
    // with it.
    if (kind->voucher) {
        CAssetsCertific v;
        v.sCardNum = card.sCardNum;
        v.nType = in.kind;
        v.byPeroid = m;
        v.dblValue = w.voucherAmount.ToDouble();
        v.sDigest = kind->recordText;
        v.sBillDate = CardDateText(date);
        if (!WriteAssetsVoucher(t, v, error))
            return Finish(t, error);
    }
    return Finish(t, error);
}

// Returns an empty string for an allowed date, otherwise the message. For a login on the 20th and
// a card entered on the 10th of that month, the 10th to the 20th pass; the 9th gets the first
// message, the 21st the second.
CString CheckReduceDate(const COleDateTime& date, const COleDateTime& input, const COleDateTime& login)
{
    // Packs year, month and day into one number that sorts by calendar day, so the time of day
    // plays no part.
    const auto day = [](const COleDateTime& d) { return d.GetYear() * 10000L + d.GetMonth() * 100L + d.GetDay(); };
    if (day(date) < day(input))
        return "减少日期只能在登陆当月，并且在登陆日期之前输入日期之后，请重新输入！";
    if (date.GetYear() == login.GetYear() && date.GetMonth() == login.GetMonth() && date.GetDay() <= login.GetDay())
        return "";
    return "减少日期只能在登陆当月且在登陆日期之前，请重新输入！";
}

bool SaveReduction(const CReduceInput& in, const COleDateTime& login, CString& error)
{
    error.Empty();
    // AS_Origins is only read here, so a shared lock is enough; the other tables are written.
    CMqCwLocks locks(g_pDB, {{"AS_Origins", CMqCwLocks::kShared},
                             {"AS_Cards AS_DeprTransactions", CMqCwLocks::kExclusive},
                             {kVoucherTables, CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        error = "其他用户正在修改固定资产数据，请稍后再试！";
        return false;
    }
    CMqCwTrans t(g_pDB, "AS_Reduce");
    // Sets the message and fails the transaction in one step; it serves the business refusals,
    // while database errors go through Finish.
    auto refuse = [&](const CString& message) {
        error = message;
        t.Fail(error);
        return false;
    };
    CAssetsCard card;
    if (!card.LoadNewest(t, in.sCardNum))
        return t.Ok() ? refuse("卡片编号不存在！") : Finish(t, error);
    if (card.iOptType == kOptReduction)
        return refuse(kReduceDone);
    CCells cells;
    if (!FirstRow(t, "SELECT sID, sSubjectNum FROM AS_Origins WHERE iType = 0 AND sName = " + Quote(in.sDropType),
                  cells))
        return t.Ok() ? refuse(kReduceTypeUnknown) : Finish(t, error);
    const CString disposeId = cells[0].value_or("").c_str(), subject = cells[1].value_or("").c_str();
    if (in.sDate.IsEmpty())
        return refuse("请输入减少日期！");
    COleDateTime date, input;
    if (!ParseCardDate(in.sDate, date))
        return refuse("请输入有效日期！");
    // A card without a readable entry date gets a very early one, so that only the login month
    // limits the reduction date.
    if (!ParseCardDate(card.dInputDate, input))
        input.SetDate(1900, 1, 1);
    const CString rule = CheckReduceDate(date, input, login);
    if (!rule.IsEmpty())
        return refuse(rule);
    // The date rule has just confined the reduction to the login month, so this month also equals
    // date.GetMonth() used for the voucher below.
    const int m = login.GetMonth();
    CAssetsDeprTransaction depr;
    depr.Load(t, CAssetsDeprTransaction::kByAsset, card.sAssetNum);
    // The asset must have been depreciated this month before it can be reduced. A failed load can
    // also leave zero here, so t.Ok() decides which error is reported.
    if (std::fabs(depr.GetDepr(m)) < 0.000001)
        return t.Ok() ? refuse(kReduceNoDepr) : Finish(t, error);
    card.sOrgDisposeID = disposeId;
    card.iOptType = kOptReduction;
    card.iTransPeriod = m;
    card.iDisposePeriod = m;
    card.dDisposeDate = card.dTransDate = CardDateText(date);
    // Fixes the accumulated depreciation at disposal on the card; the voucher takes the same
    // figure beside the gross value.
    card.dblDecDeprT = depr.GetDeprTotal(m);
    if (!card.Insert(t))
        return Finish(t, error);
    CAssetsCertific v;
    v.sCardNum = card.sCardNum;
    v.nType = CAssetsCertific::kReduction;
    v.byPeroid = date.GetMonth();
    v.dblValue = card.dblValue;
    v.dblDeprValue = card.dblDecDeprT;
    // The account comes from the chosen reduction type's subject code, read from AS_Origins above.
    v.lOtherCodeId = GetAccountIdByCode(subject);
    v.sDigest = kDigestReduction;
    v.sBillDate = CardDateText(login);
    if (!WriteAssetsVoucher(t, v, error))
        return Finish(t, error);
    return Finish(t, error);
}

}  // namespace assets
