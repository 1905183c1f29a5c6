// The reconciliation store: typed reads through the finance layer, writes in
// one checked transaction each under the reconciliation's locks.
#include "ReconStore.h"

#include <cstdlib>
#include <map>
#include <set>

#include "BankTakeOver.h"
#include "BookData.h"
#include "BooksShared.h"
#include "CertificSql.h"
#include "CertificTrans.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwTableAccess.h"
#include "MxbaseGlobals.h"
#include "SqlDialect.h"
#include "TableLock.h"

namespace mx::cashier {

namespace {

// Reads and changes the stored rows of both sides of the reconciliation. Reads go through the
// TSideTable wrappers into CReconRow vectors, and kSides picks the bank or company wrapper by
// EReconSide. Each change is a lambda handed to Write, which selects the database, takes the table
// locks, opens a transaction and commits when the lambda returns Ok. The lambdas test the stored
// state again under those locks before they change it. Record-layer calls use the same g_pDB the
// transaction was given, and the codes of their writes are handed to t.Check.
constexpr const char* kBusy = "银行对帐数据正被其他用户使用,请稍后再试";
constexpr const char* kWriteFailed = "银行对帐数据写入失败";
// Ids per IN list.
constexpr size_t kChunk = 500;

// Tests run left to right, so a null connection or name gives false before DBSelect is reached.
// EachRecord and the single-row calls use g_pDB untested and depend on this having succeeded
// first.
bool SelectSet() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) != 0; }

CString Num(long long v)
{
    CString s;
    s.Format("%lld", v);
    return s;
}

CString DateSql(const COleDateTime& d) { return mx::certific::DateSql(d.m_dt); }

// Hands each record of a table meeting the condition to take; none found is
// no failure.
template <class TInfo, class F>
bool EachRecord(int (CMqCwDB::*get)(TInfo**&, LONG&, const char*), int (CMqCwDB::*release)(), const CString& where,
                F take)
{
    TInfo** rows = nullptr;
    LONG n = 0;
    const int rc = (g_pDB->*get)(rows, n, where);
    // take must copy what it needs, since the buffers are released right after the loop. A failed
    // read or a null array skips the loop but still reaches the release.
    for (LONG i = 0; rc == 0 && rows && i < n; ++i)
        take(*rows[i]);
    (g_pDB->*release)();
    return rc == 0 || rc == mqcw::MQCW_E_NO_RECORD;
}

// One side's table through the row record: its reads, its writes.
template <class TInfo, int (CMqCwDB::*kGetRows)(TInfo**&, LONG&, const char*), int (CMqCwDB::*kGetRow)(TInfo*&, LONG),
          int (CMqCwDB::*kAddNew)(TInfo*, LONG&), int (CMqCwDB::*kEdit)(TInfo*), int (CMqCwDB::*kRelease)()>
struct TSideTable
{
    // The rows under a condition; none found is not a failure.
    static bool Read(const CString& where, std::vector<CReconRow>& out)
    {
        // Cleared before the read, so a failure cannot leave rows of an earlier call behind.
        out.clear();
        return SelectSet() &&
               EachRecord<TInfo>(kGetRows, kRelease, where, [&](const TInfo& r) { out.push_back(CReconRow::Of(r)); });
    }
    // Does not select the database itself; its callers run inside Write, which has done so. out
    // keeps its old value when the row is not found.
    static bool ReadOne(LONG lId, CReconRow& out)
    {
        TInfo* r = nullptr;
        const int rc = (g_pDB->*kGetRow)(r, lId);
        if (rc == 0 && r)
            out = CReconRow::Of(*r);
        (g_pDB->*kRelease)();
        // After the release the pointer is just tested for null; the record itself was copied
        // above.
        return rc == 0 && r;
    }
    static int Add(const CReconRow& rec, LONG& id)
    {
        // Starts zeroed, so a record field that CReconRow does not hold reaches the table layer as
        // zero rather than as stack garbage.
        TInfo info{};
        rec.To(info);
        return (g_pDB->*kAddNew)(&info, id);
    }
    // Passes a whole record built from rec, not a set of changed fields. The caller should
    // therefore start from the row as stored, as CReconStore::Edit does, or the fields it left
    // unset go in as defaults.
    static int Edit(const CReconRow& rec)
    {
        TInfo info{};
        rec.To(info);
        return (g_pDB->*kEdit)(&info);
    }
};

using CBankTable = TSideTable<_RecpBankInfo, &CMqCwDB::RecpBank_GetInfo, &CMqCwDB::RecpBank_GetInfo,
                              &CMqCwDB::RecpBank_AddNew, &CMqCwDB::RecpBank_Edit, &CMqCwDB::RecpBank_ReleaseAllBuffer>;
using CEnterTable = TSideTable<_RecpEnterInfo, &CMqCwDB::RecpEnter_GetInfo, &CMqCwDB::RecpEnter_GetInfo,
                               &CMqCwDB::RecpEnter_AddNew, &CMqCwDB::RecpEnter_Edit, &CMqCwDB::RecpEnter_ReleaseAllBuffer>;

// The bank side changes only what both sides have; the company side its
// voucher fields too.
void KeepSharedEdits(CReconRow&, const CReconRow&) {}
// Lays the voucher fields of the typed row over the stored one. nRow is left out, so an edit keeps
// the stored value.
void TakeCompanyEdits(CReconRow& now, const CReconRow& typed)
{
    now.strSign = typed.strSign;
    now.lCertifId = typed.lCertifId;
    now.dtNote = typed.dtNote;
    now.strDigest = typed.strDigest;
}

// What the two sides differ in, a row each in the order of EReconSide.
struct CSideRow
{
    EReconSide eSide;
    const char* pszTable;
    bool bCurrentLines;  // takes the current statement lines, not only opening items
    bool (*pfnRead)(const CString& where, std::vector<CReconRow>& out);
    bool (*pfnReadOne)(LONG lId, CReconRow& out);
    int (*pfnAdd)(const CReconRow& rec, LONG& id);
    int (*pfnEdit)(const CReconRow& rec);
    // Called by Edit after the shared fields are copied; it adds the fields that belong to this
    // side alone and does nothing for the bank.
    void (*pfnTakeEdits)(CReconRow& now, const CReconRow& typed);
};

constexpr CSideRow kSides[] = {
    {EReconSide::Bank, "RecpBank", true, &CBankTable::Read, &CBankTable::ReadOne, &CBankTable::Add, &CBankTable::Edit,
     &KeepSharedEdits},
    {EReconSide::Enter, "RecpEnter", false, &CEnterTable::Read, &CEnterTable::ReadOne, &CEnterTable::Add,
     &CEnterTable::Edit, &TakeCompanyEdits},
};

// SideOf indexes the table by the enum's value without searching. If the two rows were swapped,
// company rows would go to the bank table, so a wrong order stops the build here.
static_assert(kSides[static_cast<int>(EReconSide::Bank)].eSide == EReconSide::Bank &&
              kSides[static_cast<int>(EReconSide::Enter)].eSide == EReconSide::Enter);

const CSideRow& SideOf(EReconSide side) { return kSides[static_cast<int>(side)]; }

const char* TableOf(EReconSide side) { return SideOf(side).pszTable; }

// A count inside the transaction; false when the query failed.
bool Count(CCertificTrans& t, const CString& sql, LONG& n)
{
    // Whether a row was found is not passed on; the result tells only if the query ran.
    bool found = false;
    n = 0;
    return t.QueryLong(sql, n, found);
}

// The ids of a list that a condition still keeps, read in chunks.
bool StillKept(CCertificTrans& t, const char* table, const std::vector<LONG>& ids, const CString& condition,
               std::set<LONG>& kept)
{
    // 1200 ids make three queries of 500, 500 and 200. An empty list runs none and succeeds, which
    // also avoids an invalid IN (). Hits are added to kept without clearing it, and repeated ids
    // collapse in the set. The condition is joined with AND and no parentheses, so it must not
    // hold a bare OR.
    for (size_t from = 0; from < ids.size(); from += kChunk) {
        CString in;
        for (size_t i = from; i < ids.size() && i < from + kChunk; ++i)
            in += (i > from ? "," : "") + Num(ids[i]);
        CCertificRows rows;
        if (!t.Query(CString("SELECT lId FROM ") + table + " WHERE lId IN (" + in + ") AND " + condition, rows))
            return false;
        for (const auto& r : rows)
            kept.insert(static_cast<LONG>(std::atol(r.at(0).c_str())));
    }
    return true;
}

// UPDATE table SET set WHERE lId IN (ids) AND condition, in chunks.
bool UpdateIds(CCertificTrans& t, const char* table, const char* set, const std::vector<LONG>& ids,
               const char* condition)
{
    // Stops at the first chunk that fails, with earlier chunks already executed. The caller has to
    // return Failed so that Write rolls those back as well.
    for (size_t from = 0; from < ids.size(); from += kChunk) {
        CString in;
        for (size_t i = from; i < ids.size() && i < from + kChunk; ++i)
            in += (i > from ? "," : "") + Num(ids[i]);
        if (!t.Exec(CString("UPDATE ") + table + " SET " + set + " WHERE lId IN (" + in + ") AND " + condition))
            return false;
    }
    return true;
}

// The locks, then one transaction; the work's result, or Failed/Locked.
template <class TWork>
EReconWrite Write(CString& error, bool bTakeOver, TWork work)
{
    error.Empty();
    if (!SelectSet()) {
        error = "Select DB Error!";
        return EReconWrite::Failed;
    }
    // The register tables are named just for a take-over, which Enable asks for. locks is declared
    // before the transaction and so is destroyed after it, on every path out of here.
    mx::setting::CTableLock locks({{"Settle", 1},
                                   {bTakeOver ? "RegMain RegSub" : "", 1},
                                   {"RecpBank RecpEnter _BankCode _BankEndCode", 2}});
    if (!locks.Held()) {
        error = kBusy;
        return EReconWrite::Locked;
    }
    CCertificTrans t(g_pDB);
    const EReconWrite rc = work(t);
    // A refusal such as InUse or Vanished leaves error empty, since the result itself tells the
    // caller what happened. Only Failed gets a text, and one already set is kept.
    if (rc != EReconWrite::Ok) {
        if (rc == EReconWrite::Failed && error.IsEmpty())
            error = t.ErrorOr(kWriteFailed);
        // Refusals are rolled back as well as failures. Enable depends on this: it has already
        // written the setup when it finds the figures unbalanced.
        t.Rollback();
        return rc;
    }
    if (!t.Commit()) {
        error = t.ErrorOr(kWriteFailed);
        return EReconWrite::Failed;
    }
    return EReconWrite::Ok;
}

// The setup's state as stored, read inside the transaction.
bool StoredState(LONG lCodeId, bool& saved, bool& enabled)
{
    std::vector<CReconRow> rows;
    if (!CReconStore::Bank(recon::BalanceRow(lCodeId), rows))
        return false;
    // No balance row gives neither saved nor enabled. Enabled needs the switch on each balance row
    // found: with one 'Y' and one 'N' the account counts as saved but not enabled.
    saved = !rows.empty();
    enabled = saved;
    for (const CReconRow& r : rows)
        if (r.strSettle != kReconEnabled)
            enabled = false;
    return true;
}

// _BankCode, then both balance rows with the switch given.
bool WriteSetup(CCertificTrans& t, LONG lCodeId, const COleDateTime& start, CURRENCY S, CURRENCY J, bool bDebitSide,
                const char* state)
{
    // The time of day is dropped, so the balance rows are dated at midnight of the start day.
    const COleDateTime day(start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0);
    const CString id = Num(lCodeId);
    LONG n = 0;
    // The count decides between updating and inserting, so saving a setup again does not add a
    // second _BankCode row.
    if (!Count(t, "SELECT COUNT(*) FROM _BankCode WHERE lCodeId = " + id, n))
        return false;
    if (n) {
        if (!t.Exec("UPDATE _BankCode SET bStmDebit = " + Num(bDebitSide ? 1 : 0) + " WHERE lCodeId = " + id))
            return false;
    } else {
        // The cast is needed because brace initialisation refuses to narrow an int to SHORT.
        __BankCodeInfo c{0, lCodeId, static_cast<SHORT>(bDebitSide ? 1 : 0)};
        LONG newId = 0;
        if (!t.Check(g_pDB->_BankCode_AddNew(&c, newId)))
            return false;
    }
    // The index is the side of the loop below: 0 takes S to RecpBank, 1 takes J to RecpEnter.
    const CURRENCY money[2] = {S, J};
    for (int side = 0; side < 2; ++side) {
        const char* table = side == 0 ? "RecpBank" : "RecpEnter";
        if (!Count(t, CString("SELECT COUNT(*) FROM ") + table + " WHERE " + recon::BalanceRow(lCodeId), n))
            return false;
        // An existing balance row has its date and amount replaced, and on the bank side its
        // switch; its other columns and its id stay as they are.
        if (n) {
            CString set = "dtDate = " + DateSql(day) + ", mMoney = " + mx::certific::MoneySql(money[side]);
            // The switch lives in sNoteMethod of the bank balance row alone. The company row gets
            // none, so code that asks whether an account is in use has to look at RecpBank.
            if (side == 0)
                set += CString(", sNoteMethod = '") + state + "'";
            if (!t.Exec(CString("UPDATE ") + table + " SET " + set + " WHERE " + recon::BalanceRow(lCodeId)))
                return false;
            continue;
        }
        CReconRow r;
        r.lCodeId = lCodeId;
        r.byBegin = kReconBalance;
        r.dtDate = day.m_dt;
        r.mMoney = money[side];
        r.bDebit = true;
        LONG newId = 0;
        // A new row goes in through the record layer, and each table has its own record type,
        // hence the two branches. The switch is set before the conversion so that it is part of
        // the inserted record.
        if (side == 0) {
            r.strSettle = state;
            _RecpBankInfo b{};
            r.To(b);
            if (!t.Check(g_pDB->RecpBank_AddNew(&b, newId)))
                return false;
        } else {
            _RecpEnterInfo e{};
            r.To(e);
            if (!t.Check(g_pDB->RecpEnter_AddNew(&e, newId)))
                return false;
        }
    }
    return true;
}

// The row by key inside the transaction; false when it is not there.
bool ReadOne(EReconSide side, LONG lId, CReconRow& out)
{
    // An id of zero or less, as a row not yet stored has, is refused without a read.
    return lId > 0 && SideOf(side).pfnReadOne(lId, out);
}

// The refusal for changing a stored row of this kind, Ok when it may change.
EReconWrite MayChange(CCertificTrans& t, EReconSide side, const CReconRow& now, LONG lCodeId, BYTE byBegin)
{
    // The stored row must still belong to the account and be of the kind the caller believes it
    // is. A row that was written off counts as vanished too.
    if (now.lCodeId != lCodeId || now.byBegin != byBegin || now.bDelete)
        return EReconWrite::Vanished;
    // A marked row is refused until its mark is taken off, so that the amount or date of a
    // reconciled row does not change underneath its mark.
    if (now.Reconciled())
        return EReconWrite::Changed;
    // Opening items are frozen while the account is in use, because its balances were checked
    // against them when it was enabled. Statement lines skip this test and stay editable.
    if (byBegin == kReconOpening) {
        LONG n = 0;
        if (!Count(t, "SELECT COUNT(*) FROM RecpBank WHERE " + recon::InUse(lCodeId), n))
            return EReconWrite::Failed;
        if (n)
            return EReconWrite::InUse;
    }
    (void)side;
    return EReconWrite::Ok;
}

}  // namespace

// ---- reads ----

bool CReconStore::Bank(const CString& where, std::vector<CReconRow>& out)
{
    return CBankTable::Read(where, out);
}

bool CReconStore::Enter(const CString& where, std::vector<CReconRow>& out)
{
    return CEnterTable::Read(where, out);
}

// Answers debit when the database cannot be selected, the read fails or the account has no
// _BankCode row, so a caller cannot tell a failure from the default. With several rows the first
// one counts.
bool CReconStore::StatementDebit(LONG lCodeId)
{
    if (!SelectSet())
        return true;
    __BankCodeInfo** rows = nullptr;
    LONG n = 0;
    bool debit = true;
    const int rc = g_pDB->_BankCode_GetInfo(rows, n, "lCodeId = " + Num(lCodeId));
    if (rc == 0 && rows && n > 0)
        debit = rows[0]->bStmDebit != 0;
    g_pDB->_BankCode_ReleaseAllBuffer();
    return debit;
}

bool CReconStore::ReadSetup(LONG lCodeId, CReconSetup& out)
{
    out = CReconSetup{};
    std::vector<CReconRow> bank, enter;
    if (!Bank(recon::Setup(lCodeId), bank) || !Enter(recon::Setup(lCodeId), enter))
        return false;
    // Set explicitly, so an account without a bank balance row comes out as not enabled.
    out.bDebitSide = StatementDebit(lCodeId);
    out.bEnabled = false;
    for (const CReconRow& r : bank) {
        // The condition returns balance rows and opening items together, and they are separated
        // here by kind. Should there be several balance rows, the last one read supplies the
        // switch, the date and the balance.
        if (r.byBegin != kReconBalance) {
            out.bankItems.push_back(r);
            continue;
        }
        out.bSaved = true;
        out.bEnabled = r.strSettle == kReconEnabled;
        out.bHasStart = true;
        out.dtStart = COleDateTime(r.dtDate);
        out.S = r.mMoney;
    }
    for (const CReconRow& r : enter) {
        // bEnterSaved is kept apart from bSaved, so the caller can tell when just one side has its
        // balance row.
        if (r.byBegin == kReconBalance) {
            out.bEnterSaved = true;
            out.J = r.mMoney;
        } else
            out.enterItems.push_back(r);
    }
    return true;
}

bool CReconStore::BookOpening(LONG lCodeId, CURRENCY& out)
{
    out = CURRENCY{};
    if (!SelectSet())
        return false;
    const mx::books::CBookData books(g_pDB);
    mx::books::CBookAccount account;
    if (books.Account(lCodeId, account) != mx::books::CBookData::EFound::Found)
        return false;
    mx::books::CSumFilter f;
    f.accounts = mx::books::CBookIds::One(lCodeId);
    // First and last month are both the account set's starting month, so the sums cover that one
    // period, and the begin figure used below is the opening of the books.
    f.nFirst = f.nLast = mx::books::AccountSetStartMonth();
    std::vector<mx::books::CBookSum> rows;
    if (!books.Sums(f, rows))
        return false;
    // An account without a sum row gives zero and still succeeds; false is kept for a database,
    // account or query that failed.
    if (!rows.empty())
        out = mx::books::CBookBalance::FromOwn(account.bDebit, rows.front().begin).Signed().mMoney;
    return true;
}

bool CReconStore::IsEnabled(LONG lCodeId)
{
    std::vector<CReconRow> rows;
    // A failed read answers the same as a missing setup: not enabled.
    if (!Bank(recon::Enabled(lCodeId), rows) || rows.empty())
        return false;
    for (const CReconRow& r : rows)
        if (r.strSettle != kReconEnabled)
            return false;
    return true;
}

CURRENCY CReconStore::StatementOpening(LONG lCodeId)
{
    std::vector<CReconRow> rows;
    CURRENCY c{};
    // Zero stands for a failed read and for a missing balance row alike. With several rows the
    // last one read is used.
    if (Bank("lCodeId = " + Num(lCodeId) + " AND byBegin = 0 AND bDelete = 0", rows) && !rows.empty())
        c = rows.back().mMoney;
    return c;
}

bool CReconStore::SetUpAccounts(std::vector<LONG>& out)
{
    out.clear();
    std::vector<CReconRow> rows;
    if (!Bank("(sNoteMethod = 'Y' OR sNoteMethod = 'N') AND byBegin = 0 AND bDelete = 0 ORDER BY lCodeId", rows))
        return false;
    // Comparing with the last id added is enough because the rows are ordered by lCodeId: 3, 3, 7
    // gives 3, 7. Without that order repeats could slip through.
    for (const CReconRow& r : rows)
        if (out.empty() || out.back() != r.lCodeId)
            out.push_back(r.lCodeId);
    return true;
}

CString CReconStore::AccountText(LONG lCodeId, bool bNameFirst)
{
    if (!SelectSet())
        return CString();
    _CodeInfo* c = nullptr;
    CString s;
    // Code "1002" with name "Main" gives "1002(Main)", or "Main(1002)" with bNameFirst. An account
    // that is not found gives an empty text.
    if (g_pDB->Code_GetInfo(c, lCodeId) == 0 && c)
        s.Format("%s(%s)", bNameFirst ? c->sCodeName : c->sCode, bNameFirst ? c->sCode : c->sCodeName);
    g_pDB->Code_ReleaseAllBuffer();
    return s;
}

namespace {

// One side's rows of the enabled accounts other than their balance rows,
// summed in the engine by account and what the adjustment table tells apart.
bool AdjustmentSums(const char* pszTable, std::map<LONG, CAdjustmentSums>& out)
{
    // The same text serves the SELECT and the GROUP BY, which must agree. Each CASE reduces a
    // column to 0 or 1, so marks 1 and 10 fall into one group and an account yields at most eight
    // rows.
    const char* const keys = "CASE WHEN bDirect <> 0 THEN 1 ELSE 0 END, CASE WHEN byBegin = 2 THEN 1 ELSE 0 END, "
                             "CASE WHEN byFlag <> 0 THEN 1 ELSE 0 END";
    const CString sql = CString("SELECT lCodeId, ") + keys + ", " + sqldialect::MoneySum("mMoney").c_str() + " FROM " +
                        pszTable + " WHERE byBegin <> 0 AND " + recon::OfEnabledAccounts() + " GROUP BY lCodeId, " +
                        keys;
    CMqCwRows rows;
    if (!MqCwQueryRows(g_pDB, sql, rows))
        return false;
    for (const auto& r : rows) {
        // Five columns are expected: account, direction, current line, reconciled, sum. A shorter
        // row fails the whole read rather than being counted as zero.
        if (r.size() < 5)
            return false;
        CURRENCY c{};
        // The sum is taken straight into int64, which counts ten-thousandths, so the engine has to
        // deliver it already scaled: 12.34 must arrive as 123400. Going through a whole number
        // avoids floating-point rounding.
        c.int64 = std::strtoll(r[4].c_str(), nullptr, 10);
        out[static_cast<LONG>(std::atol(r[0].c_str()))].Add(r[1] == "1", r[2] == "1", r[3] == "1", c);
    }
    return true;
}

}  // namespace

// Every enabled account's figures from a constant number of reads, whatever
// the number of accounts or of their rows: the balance rows, the sums of
// each side, the account texts, the statement sides and the cut-offs.
bool CReconStore::Adjustments(std::vector<CAdjustmentRow>& out)
{
    out.clear();
    std::vector<CReconRow> balances, enterBalances;
    if (!Bank(recon::EnabledAccounts(), balances))
        return false;
    // No enabled account is a success with an empty table, and the remaining queries are not run.
    if (balances.empty())
        return true;
    std::map<LONG, CAdjustmentSums> bank, enter;
    if (!Enter("byBegin = 0 AND " + recon::OfEnabledAccounts() + " ORDER BY lCodeId, lId", enterBalances) ||
        !AdjustmentSums("RecpBank", bank) || !AdjustmentSums("RecpEnter", enter))
        return false;
    std::map<LONG, CURRENCY> J;  // the last balance row read of each account
    for (const CReconRow& r : enterBalances)
        J[r.lCodeId] = r.mMoney;

    std::map<LONG, CString> texts;
    std::map<LONG, bool> debit;       // the statement's side from the account's first _BankCode row
    std::map<LONG, CString> cutOffs;  // the last cut-off of each account
    // The order by lId decides which row wins when an account has several: emplace keeps the first
    // _BankCode row, while plain assignment keeps the last _BankEndCode row.
    const CString ordered = recon::OfEnabledAccounts() + " ORDER BY lCodeId, lId";
    // In the account table the id column is lId, not lCodeId, so the subquery is compared with
    // that one.
    if (!EachRecord<_CodeInfo>(&CMqCwDB::Code_GetInfo, &CMqCwDB::Code_ReleaseAllBuffer,
                               recon::OfEnabledAccounts("lId"),
                               [&](const _CodeInfo& c) { texts[c.lId].Format("%s(%s)", c.sCode, c.sCodeName); }) ||
        !EachRecord<__BankCodeInfo>(&CMqCwDB::_BankCode_GetInfo, &CMqCwDB::_BankCode_ReleaseAllBuffer, ordered,
                                    [&](const __BankCodeInfo& c) { debit.emplace(c.lCodeId, c.bStmDebit != 0); }) ||
        !EachRecord<__BankEndCodeInfo>(&CMqCwDB::_BankEndCode_GetInfo, &CMqCwDB::_BankEndCode_ReleaseAllBuffer,
                                       ordered, [&](const __BankEndCodeInfo& e) {
                                           cutOffs[e.lCodeId] = COleDateTime(e.dtEnd).Format("%Y-%m-%d");
                                       }))
        return false;

    // Indexing the maps creates an empty entry where an account has none, so a missing text shows
    // as blank and missing sums or a missing company balance count as zero.
    for (const CReconRow& b : balances) {
        CAdjustmentRow row;
        row.lCodeId = b.lCodeId;
        row.strAccount = texts[b.lCodeId];
        row.strCutOff = cutOffs[b.lCodeId];
        const auto side = debit.find(b.lCodeId);
        // An account without a _BankCode row is treated as debit-side, the same default
        // StatementDebit gives.
        row.a = Adjust(b.mMoney, J[b.lCodeId], bank[b.lCodeId], enter[b.lCodeId], side == debit.end() || side->second);
        out.push_back(row);
    }
    return true;
}

bool CReconStore::Audit(EReconSide side, const COleDateTime* pCutOff, LONG nDays, const COleDateTime& ageFrom,
                        std::vector<CReconRow>& out)
{
    std::vector<CReconRow> rows;
    const CString where = recon::Audit(pCutOff);
    // Read into a local vector first, so out keeps its former contents when the read fails.
    if (!SideOf(side).pfnRead(where, rows))
        return false;
    out.clear();
    // The age test runs on the rows after the query and keeps their order by account and date.
    // ageFrom is separate from the cut-off in the condition, so ages can be counted even when
    // pCutOff is null.
    for (const CReconRow& r : rows)
        if (OldEnough(r.dtDate, ageFrom, nDays))
            out.push_back(r);
    return true;
}

// ---- the opening setup ----

EReconWrite CReconStore::SaveSetup(LONG lCodeId, const COleDateTime& start, CURRENCY S, CURRENCY J, bool bDebitSide,
                                   CString& error)
{
    return Write(error, false, [&](CCertificTrans& t) {
        bool saved = false, enabled = false;
        if (!StoredState(lCodeId, saved, enabled))
            return EReconWrite::Failed;
        // Saving writes the switch as 'N', so without this refusal a save would quietly turn off
        // an account in use.
        if (enabled)
            return EReconWrite::InUse;
        return WriteSetup(t, lCodeId, start, S, J, bDebitSide, kReconSaved) ? EReconWrite::Ok : EReconWrite::Failed;
    });
}

EReconWrite CReconStore::SetDirection(LONG lCodeId, bool bDebitSide, CString& error)
{
    return Write(error, false, [&](CCertificTrans& t) {
        bool saved = false, enabled = false;
        if (!StoredState(lCodeId, saved, enabled))
            return EReconWrite::Failed;
        // The direction decides which statement lines count as received, so turning it while the
        // account is in use would reverse the meaning of lines already entered.
        if (enabled)
            return EReconWrite::InUse;
        LONG n = 0;
        const CString id = Num(lCodeId);
        if (!Count(t, "SELECT COUNT(*) FROM _BankCode WHERE lCodeId = " + id, n))
            return EReconWrite::Failed;
        // Updates or inserts the _BankCode row as WriteSetup does, but leaves the balance rows
        // alone, so a direction can be stored before any setup is saved.
        if (n)
            return t.Exec("UPDATE _BankCode SET bStmDebit = " + Num(bDebitSide ? 1 : 0) + " WHERE lCodeId = " + id)
                       ? EReconWrite::Ok
                       : EReconWrite::Failed;
        __BankCodeInfo c{0, lCodeId, static_cast<SHORT>(bDebitSide ? 1 : 0)};
        LONG newId = 0;
        return t.Check(g_pDB->_BankCode_AddNew(&c, newId)) ? EReconWrite::Ok : EReconWrite::Failed;
    });
}

EReconWrite CReconStore::Enable(LONG lCodeId, const COleDateTime& start, CURRENCY S, CURRENCY J, bool bDebitSide,
                                CString& error, int* pAdded)
{
    // Zeroed before Write, so a refusal at the locks also reports no added lines.
    if (pAdded)
        *pAdded = 0;
    return Write(error, true, [&](CCertificTrans& t) {
        bool saved = false, enabled = false;
        if (!StoredState(lCodeId, saved, enabled))
            return EReconWrite::Failed;
        if (enabled)
            return EReconWrite::InUse;
        // The setup is written first with the switch already on, and checked afterwards. If the
        // check fails, the rollback in Write takes back balances and switch together.
        if (!WriteSetup(t, lCodeId, start, S, J, bDebitSide, kReconEnabled))
            return EReconWrite::Failed;
        // Read back over the connection the transaction uses, so the check covers the balances
        // just written together with the items as stored now, not figures the caller holds.
        CReconSetup now;
        if (!ReadSetup(lCodeId, now)) {
            // ReadSetup does not go through t, so the transaction has to be told of the failure
            // separately.
            t.Fail();
            return EReconWrite::Failed;
        }
        if (!now.Figures().Balanced())
            return EReconWrite::Unbalanced;
        // Runs last, once the figures are known to balance, and in the same transaction: if it
        // fails, the account is not left enabled without its lines.
        return TakeOverBankLines(t, lCodeId, pAdded) ? EReconWrite::Ok : EReconWrite::Failed;
    });
}

EReconWrite CReconStore::Disable(LONG lCodeId, CString& error)
{
    return Write(error, false, [&](CCertificTrans& t) {
        LONG bank = 0, enter = 0;
        if (!Count(t, "SELECT COUNT(*) FROM RecpBank WHERE " + recon::Reconciled(lCodeId), bank) ||
            !Count(t, "SELECT COUNT(*) FROM RecpEnter WHERE " + recon::Reconciled(lCodeId), enter))
            return EReconWrite::Failed;
        // One marked row on either side blocks disabling. Written-off rows count too, since that
        // condition does not look at bDelete.
        if (bank || enter)
            return EReconWrite::Reconciled;
        const CString id = Num(lCodeId);
        // The bank side just has its switch set to 'N' and keeps its statement lines. On the
        // company side the current lines are deleted, while the balance row and the opening items
        // stay.
        if (!t.Exec("UPDATE RecpBank SET sNoteMethod = 'N' WHERE lCodeId = " + id +
                    " AND byBegin = 0 AND bDelete = 0 AND byFlag = 0") ||
            !t.Exec("DELETE FROM RecpEnter WHERE lCodeId = " + id + " AND byBegin = 2 AND byFlag = 0"))
            return EReconWrite::Failed;
        return EReconWrite::Ok;
    });
}

// ---- items and lines ----

EReconWrite CReconStore::Add(EReconSide side, CReconRow& rec, CString& error)
{
    // Refused before any lock is taken. A current line is accepted for the bank but not for the
    // company side, and a balance row for neither, as those are written by the setup.
    if (rec.byBegin != kReconOpening && !(rec.byBegin == kReconCurrent && SideOf(side).bCurrentLines))
        return EReconWrite::Vanished;
    return Write(error, false, [&](CCertificTrans& t) {
        // Opening items may be added only while the account is not in use. A statement line has no
        // such condition and goes straight to the insert.
        if (rec.byBegin == kReconOpening) {
            LONG n = 0;
            if (!Count(t, "SELECT COUNT(*) FROM RecpBank WHERE " + recon::InUse(rec.lCodeId), n))
                return EReconWrite::Failed;
            if (n)
                return EReconWrite::InUse;
        }
        // Works on a copy, so a new row always starts unmarked and not deleted, whatever the
        // caller's record says.
        CReconRow r = rec;
        r.lId = 0;
        r.byFlag = kReconOpen;
        r.bDelete = false;
        r.nRow = 0;
        LONG id = 0;
        if (!t.Check(SideOf(side).pfnAdd(r, id)))
            return EReconWrite::Failed;
        // Set before the commit, so the id is meaningful only when Add returns Ok.
        rec.lId = id;
        return EReconWrite::Ok;
    });
}

EReconWrite CReconStore::Edit(EReconSide side, const CReconRow& rec, CString& error)
{
    return Write(error, false, [&](CCertificTrans& t) {
        CReconRow now;
        if (!ReadOne(side, rec.lId, now))
            return EReconWrite::Vanished;
        // rec must name the account and kind the row has in the table, so an edit cannot move a
        // row to another account or turn an item into a line.
        const EReconWrite may = MayChange(t, side, now, rec.lCodeId, rec.byBegin);
        if (may != EReconWrite::Ok)
            return may;
        // The edited fields are laid over the row just read. Whatever is not copied, such as the
        // mark, the kind or nRow, is written back as stored.
        now.dtDate = rec.dtDate;
        now.strSettle = rec.strSettle;
        now.strNote = rec.strNote;
        now.bDebit = rec.bDebit;
        now.mMoney = rec.mMoney;
        SideOf(side).pfnTakeEdits(now, rec);
        return t.Check(SideOf(side).pfnEdit(now)) ? EReconWrite::Ok : EReconWrite::Failed;
    });
}

EReconWrite CReconStore::Delete(EReconSide side, LONG lId, BYTE byBegin, CString& error)
{
    return Write(error, false, [&](CCertificTrans& t) {
        CReconRow now;
        if (!ReadOne(side, lId, now))
            return EReconWrite::Vanished;
        // The account is taken from the stored row itself, so just the kind is compared with what
        // the caller expects.
        const EReconWrite may = MayChange(t, side, now, now.lCodeId, byBegin);
        if (may != EReconWrite::Ok)
            return may;
        // Removes the row for good, unlike WriteOff, which keeps it with bDelete set.
        return t.Exec(CString("DELETE FROM ") + TableOf(side) + " WHERE lId = " + Num(lId)) ? EReconWrite::Ok
                                                                                            : EReconWrite::Failed;
    });
}

// ---- reconciling ----

EReconWrite CReconStore::WritePairs(LONG lCodeId, const std::vector<std::pair<LONG, LONG>>& pairs,
                                    const COleDateTime* pCutOff, std::vector<bool>& written, CString& error)
{
    // One entry for each pair in the same order, all false until the lambda has checked them.
    written.assign(pairs.size(), false);
    return Write(error, false, [&](CCertificTrans& t) {
        std::vector<LONG> enterIds, bankIds;
        for (const auto& [e, b] : pairs)
            enterIds.push_back(e), bankIds.push_back(b);
        // The pairs were worked out before the locks were taken, so each row must still be of this
        // account, open and not written off. Balance rows are excluded.
        const CString open = "lCodeId = " + Num(lCodeId) + " AND byFlag = 0 AND bDelete = 0 AND byBegin <> 0";
        std::set<LONG> enterOpen, bankOpen;
        if (!StillKept(t, "RecpEnter", enterIds, open, enterOpen) || !StillKept(t, "RecpBank", bankIds, open, bankOpen))
            return EReconWrite::Failed;
        enterIds.clear(), bankIds.clear();
        for (size_t k = 0; k < pairs.size(); ++k) {
            // A pair stands or falls as a whole. For (11, 21) and (12, 22), if 22 was ticked in
            // the meantime, written becomes true, false and row 12 stays open, so no row is marked
            // without its counterpart.
            written[k] = enterOpen.count(pairs[k].first) && bankOpen.count(pairs[k].second);
            if (written[k])
                enterIds.push_back(pairs[k].first), bankIds.push_back(pairs[k].second);
        }
        if (!UpdateIds(t, "RecpEnter", "byFlag = 1", enterIds, "byFlag = 0") ||
            !UpdateIds(t, "RecpBank", "byFlag = 1", bankIds, "byFlag = 0"))
            return EReconWrite::Failed;
        // Stored in the same transaction as the marks, and also when no pair was left to write. A
        // null pointer leaves the account's stored cut-off as it is.
        if (pCutOff) {
            const COleDateTime day(pCutOff->GetYear(), pCutOff->GetMonth(), pCutOff->GetDay(), 0, 0, 0);
            LONG n = 0;
            const CString id = Num(lCodeId);
            if (!Count(t, "SELECT COUNT(*) FROM _BankEndCode WHERE lCodeId = " + id, n))
                return EReconWrite::Failed;
            if (n) {
                if (!t.Exec("UPDATE _BankEndCode SET dtEnd = " + DateSql(day) + " WHERE lCodeId = " + id))
                    return EReconWrite::Failed;
            } else {
                __BankEndCodeInfo c{0, lCodeId, day.m_dt};
                LONG newId = 0;
                if (!t.Check(g_pDB->_BankEndCode_AddNew(&c, newId)))
                    return EReconWrite::Failed;
            }
        }
        return EReconWrite::Ok;
    });
}

EReconWrite CReconStore::Tick(EReconSide side, LONG lId, BYTE& newFlag, CString& error)
{
    return Write(error, false, [&](CCertificTrans& t) {
        CReconRow now;
        // The opening balance row cannot be ticked, and a written-off row can no longer be
        // changed.
        if (!ReadOne(side, lId, now) || now.bDelete || now.byBegin == kReconBalance)
            return EReconWrite::Vanished;
        // Works as a toggle on the stored mark, not on what a window shows: 0 becomes 10, while 1
        // or 10 becomes 0. Ticking therefore also removes a mark set by the automatic run, on this
        // row alone.
        newFlag = now.Reconciled() ? kReconOpen : kReconTicked;
        return t.Exec(CString("UPDATE ") + TableOf(side) + " SET byFlag = " + Num(newFlag) + " WHERE lId = " + Num(lId))
                   ? EReconWrite::Ok
                   : EReconWrite::Failed;
    });
}

EReconWrite CReconStore::CancelMarks(const std::vector<LONG>& enterIds, const std::vector<LONG>& bankIds,
                                     int& nCleared, CString& error)
{
    nCleared = 0;
    return Write(error, false, [&](CCertificTrans& t) {
        std::set<LONG> e, b;
        // Narrows the lists to rows that are still marked and not written off. The two sides are
        // handled separately: a counterpart is cleared only if its own id was passed in.
        if (!StillKept(t, "RecpEnter", enterIds, "byFlag <> 0 AND bDelete = 0", e) ||
            !StillKept(t, "RecpBank", bankIds, "byFlag <> 0 AND bDelete = 0", b))
            return EReconWrite::Failed;
        const std::vector<LONG> ev(e.begin(), e.end()), bv(b.begin(), b.end());
        if (!UpdateIds(t, "RecpEnter", "byFlag = 0", ev, "bDelete = 0") ||
            !UpdateIds(t, "RecpBank", "byFlag = 0", bv, "bDelete = 0"))
            return EReconWrite::Failed;
        // Counted from the sets, so an id given twice or already open is not counted: three
        // company and two bank rows give 5.
        nCleared = static_cast<int>(ev.size() + bv.size());
        return EReconWrite::Ok;
    });
}

EReconWrite CReconStore::WriteOff(LONG lCodeId, int& nRows, CString& error)
{
    nRows = 0;
    return Write(error, false, [&](CCertificTrans& t) {
        LONG bank = 0, enter = 0;
        const CString where = recon::WriteOff(lCodeId);
        // The counts must come before the updates. Setting bDelete makes the rows fail the same
        // condition, so counting afterwards would give 0. With 3 bank and 2 company rows nRows
        // becomes 5.
        if (!Count(t, "SELECT COUNT(*) FROM RecpBank WHERE " + where, bank) ||
            !Count(t, "SELECT COUNT(*) FROM RecpEnter WHERE " + where, enter) ||
            !t.Exec("UPDATE RecpBank SET bDelete = 1 WHERE " + where) ||
            !t.Exec("UPDATE RecpEnter SET bDelete = 1 WHERE " + where))
            return EReconWrite::Failed;
        nRows = static_cast<int>(bank + enter);
        return EReconWrite::Ok;
    });
}

}  // namespace mx::cashier
