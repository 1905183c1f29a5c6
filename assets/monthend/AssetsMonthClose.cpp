// Reconciliation, month-end close and its undo.
#include "AssetsMonthClose.h"

#include "AssetsWrites.h"
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "AssetsBook.h"
#include "AssetsDeprRun.h"
#include "AssetsFigures.h"
#include "AssetsRecords.h"
#include "AssetsRow.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwLocks.h"
#include "MqCwTrans.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"

namespace assets {

namespace {

// Not only a message: CloseRefusal compares the text returned by CheckMadeVoucher with it, so the
// wording must stay the same in both places.
constexpr char kReadError[] = "数据库读取错误！";

// The month's balance of the account of that code by its direction; 0 for
// no code, no account or no row.
bool LedgerBalance(const std::string& code, int m, double& balance)
{
    // Zero is set first, so a missing code, account or month row is a valid balance of 0; false is
    // kept for a failed query.
    balance = 0;
    if (code.empty())
        return true;
    CMqCwRows rows;
    CMqCwTrans t(g_pDB, "AS_Reconcile");
    if (!t.Query("SELECT lId, bDirect FROM Code WHERE sCode = " + Quote(code.c_str()), rows))
        return false;
    if (rows.empty())
        return true;
    const bool debit = std::atoi(rows[0][1].c_str()) != 0;
    CMqCwRows sums;
    if (!t.Query("SELECT mBegin, mDebet, mCredit FROM AccSum WHERE lCodeId = " + rows[0][0] +
                     " AND byPeroid = " + std::to_string(m),
                 sums))
        return false;
    t.Rollback();
    if (sums.empty())
        return true;
    const mx::CMoney b = mx::CMoney::Of(sums[0][0].c_str()), d = mx::CMoney::Of(sums[0][1].c_str()),
                     c = mx::CMoney::Of(sums[0][2].c_str());
    // An account with bDirect set grows by debits, any other by credits. Beginning 100, debit 30
    // and credit 10 give 120 for the first and 80 for the second.
    balance = (debit ? b + d - c : b - d + c).ToCent().ToDouble();
    return true;
}

// Every depreciable card of the month with its record: f(card, record).
template <class F>
void EachDepreciable(const CDeprBook& book, const CDeprMonth& w, F f)
{
    // A record is passed over when it has no card, when its card is exempt, or when the month is
    // no depreciation month for it. The null test must stay first, as the other two use the card.
    for (const CAssetsDeprTransaction& d : book.records) {
        const CAssetsCard* c = book.Card(d);
        if (c && !book.Exempt(*c) && IsDepreciationMonth(*c, w))
            f(*c, d);
    }
}

// The second number is passed even when the format takes one; surplus arguments are ignored.
CString Message(const char* format, int a, int b = 0)
{
    CString s;
    s.Format(format, a, b);
    return s;
}

}  // namespace

const char* VerdictText(bool balanced) { return balanced ? "结果：平衡" : "结果：不平衡"; }

// True means the figures could be read, not that they agree; the verdict is in out.balanced.
bool Reconcile(int m, CReconcileFigures& out, CString& error)
{
    out = CReconcileFigures();
    error.Empty();
    std::vector<std::string> row;
    const bool read = MqCwQueryRow(g_pDB, "SELECT sFixedAssetsSubjectNum, sDeprTotalSubjectNum FROM AS_AccInfo", row);
    std::string valueCode, deprCode;
    // Without a full row both codes stay empty, and LedgerBalance then gives 0 for the ledger
    // side.
    if (row.size() >= 2) {
        valueCode = row[0];
        deprCode = row[1];
    }
    if (!read) {
        error = kReadError;
        return false;
    }
    // One entry per asset, however many card numbers it had: its version
    // valid at the month and its depreciation record, from one read of the
    // cards and one of the records (not three queries an asset).
    CAssetsFigures book;
    if (!book.Load()) {
        error = kReadError;
        return false;
    }
    mx::CMoney value, depr;
    for (const std::string& asset : book.Assets()) {
        const CAssetAt a = book.At(asset, m);
        // An asset with no version at the month, or disposed of by then, adds neither value nor
        // depreciation.
        if (!a.version || a.disposed)
            continue;
        // Value is brought to cents asset by asset, whereas depreciation is summed first and
        // brought to cents once below; changing either can shift the total by cents and upset the
        // comparison.
        value += mx::CMoney::FromDouble(a.version->dblValue).ToCent();
        if (a.depr)
            depr += mx::CMoney::FromDouble(a.depr->GetDeprTotal(m));
    }
    out.assetValue = value.ToDouble();
    out.assetDepr = depr.ToCent().ToDouble();
    if (!LedgerBalance(valueCode, m, out.ledgerValue) || !LedgerBalance(deprCode, m, out.ledgerDepr)) {
        error = kReadError;
        return false;
    }
    // Value and depreciation must each agree; a difference in one is not offset by the other.
    out.balanced = mx::MoneyEqual(out.assetValue, out.ledgerValue) && mx::MoneyEqual(out.assetDepr, out.ledgerDepr);
    return true;
}

bool ReadCloseOptions(CCloseOptions& out, CString& error)
{
    out = CCloseOptions();
    std::vector<std::string> row;
    const bool read = MqCwQueryRow(g_pDB, "SELECT bAutoZW, bAllowUnequality, bWriteZWBeforeEnd FROM AS_AccInfo", row);
    // A short row leaves the defaults of CCloseOptions in place.
    if (row.size() >= 3) {
        out.reconcile = std::atoi(row[0].c_str()) != 0;
        out.allowUnequal = std::atoi(row[1].c_str()) != 0;
        out.vouchersFirst = std::atoi(row[2].c_str()) != 0;
    }
    if (!read)
        error = kReadError;
    return read;
}

// The return value says whether the book could be read, and done holds the answer. One card still
// owing depreciation is enough to make it false.
bool IsDepreciationDone(const CDeprMonth& w, bool& done)
{
    done = false;
    CMqCwTrans t(g_pDB, "AS_CloseCheck");
    CDeprBook book;
    if (!book.Load(t))
        return false;
    t.Rollback();
    bool missing = false;
    EachDepreciable(book, w, [&](const CAssetsCard& c, const CAssetsDeprTransaction& d) {
        // What is left to depreciate before this month: with value 10000, earlier depreciation
        // 4000 and dblBV 500 it is 5500; with 9500 earlier it is 0 and the card needs no run.
        const mx::CMoney rest = mx::CMoney::FromDouble(c.dblValue) - mx::CMoney::FromDouble(GetPriorDeprTotal(d, w.m)) -
                                mx::CMoney::FromDouble(c.dblBV);
        // Months elapsed less months already depreciated: 10 since the start and 9 done leave 1
        // due.
        const int due = GetMonthsSinceStart(c, w.y, w.m) - static_cast<int>(GetPriorDeprMonths(d, w.m));
        // A card is missing its run only if more than a cent is left either way, this month's
        // depreciation is zero and a month is due. The cent of tolerance keeps rounding remainders
        // from blocking the close.
        if ((rest > mx::CMoney::FromCents(1) || rest < mx::CMoney::FromCents(-1)) && mx::MoneyIsZero(d.GetDepr(w.m)) &&
            due > 0)
            missing = true;
    });
    done = !missing;
    return true;
}

// Returns the first reason found, or an empty string when the month may be closed. CloseMonth
// repeats none of these checks, so this has to be asked before it.
CString CloseRefusal(const CDeprMonth& w)
{
    int closed = 0, changed = 0;
    if (!ReadLastClosedMonth(closed) || !ReadLastChangeMonth(w.y, changed))
        return kReadError;
    // With month 5 closed last, months 5 and earlier are refused and 6 goes on to the next check.
    if (closed >= w.m)
        return Message("您在%d月份已经进行了结账，本月不能重新结账！", closed);
    if (changed > w.m)
        return Message("您在%d月份已经进行了固定资产操作，不能重新结账！", changed);
    bool done = false;
    if (!IsDepreciationDone(w, done))
        return kReadError;
    if (!done) {
        // A card added after the month's voucher went to the ledger: what
        // to do is said, since the run refuses while that voucher stands.
        const CString made = CheckMadeVoucher(w);
        // The call returns its failure as text, so a read error must be told apart here from a
        // message about a voucher already made.
        if (made == kReadError)
            return kReadError;
        return CString("本月计提折旧未完成，不能进行此项操作！") +
               (made.IsEmpty() ? CString() : CString("\n") + kRedoDeprAfterVoucher);
    }
    CCloseOptions o;
    CString error;
    if (!ReadCloseOptions(o, error))
        return error;
    // Only when the option is set does a pending voucher of the month block the close; one is
    // enough, and its id is not used.
    if (o.vouchersFirst) {
        bool ok = false, found = false;
        ReadCell("SELECT lId FROM AS_CertificMain WHERE byPeroid = " + std::to_string(w.m) + " AND " +
                     kPendingVoucher,
                 ok, found);
        if (!ok)
            return kReadError;
        if (found)
            return "制单尚未完成，不能进行结账！";
    }
    return "";
}

bool CloseMonth(const CDeprMonth& w, CString& error)
{
    error.Empty();
    // Declared before the transaction and so destroyed after it. The tables only read are taken
    // shared, the two written exclusive.
    CMqCwLocks locks;
    if (!TakeAssetsLocks(locks, {{"AS_Cards AS_Depreciations AS_Status", CMqCwLocks::kShared}, {"AS_DeprTransactions AS_Conclude", CMqCwLocks::kExclusive}}, error))
        return false;
    CMqCwTrans t(g_pDB, "AS_MonthClose");
    CDeprBook book;
    // Month 12 has no following column to carry into, so for December only the closed mark is
    // written.
    if (book.Load(t) && w.m < 12)
        EachDepreciable(book, w, [&](const CAssetsCard& c, const CAssetsDeprTransaction& d) {
            // After a failed statement the remaining cards are passed over.
            if (!t.Ok())
                return;
            // The accumulated depreciation up to this month into the next.
            mx::CMoney upTo = mx::CMoney::FromDouble(d.dblInputDeprTotal);
            // Searches backwards for the latest total that is not zero. Closing month 6 with 6 and
            // 5 at zero and 1200 in month 4 carries 1200 into dblDeprT7; if all are zero,
            // dblInputDeprTotal is carried.
            for (int k = w.m; k >= 0; --k)
                if (!mx::MoneyIsZero(d.GetDeprTotal(k))) {
                    upTo = mx::CMoney::FromDouble(d.GetDeprTotal(k));
                    break;
                }
            const mx::CMoney monthValue = mx::CMoney::FromDouble(c.dblValue) - mx::CMoney::FromDouble(d.GetDeprTotal(w.m));
            CString sql;
            sql.Format("UPDATE AS_DeprTransactions SET dblDeprT%d = %s, dblMonthValue%d = %s WHERE sCardNum = ", w.m + 1,
                       upTo.Text().c_str(), w.m, monthValue.Text().c_str());
            t.Exec(std::string(sql.GetString()) + Quote(d.sCardNum));
        });
    CMqCwRows rows;
    // The closed marks are columns of one row, such as bMonth6. The row is created with lID 1 the
    // first time; the mark shares the transaction with the carried figures.
    if (t.Ok() && t.Query("SELECT lID FROM AS_Conclude", rows)) {
        if (!rows.empty() && !rows[0].empty() && !rows[0][0].empty())
            t.Exec("UPDATE AS_Conclude SET bMonth" + std::to_string(w.m) + " = 1 WHERE lID = " + rows[0][0]);
        else
            t.Exec("INSERT INTO AS_Conclude (lID, bMonth" + std::to_string(w.m) + ") VALUES (1, 1)");
    }
    if (t.Commit())
        return true;
    error = t.ErrorOr("数据库写入错误！");
    return false;
}

// Only the last closed month can be reopened, so several months are undone one at a time from the
// latest back.
CString UndoCloseRefusal(const CDeprMonth& w)
{
    int closed = 0, changed = 0;
    if (!ReadLastClosedMonth(closed) || !ReadLastChangeMonth(w.y, changed))
        return kReadError;
    if (closed == 0)
        return "还没有结账，不能撤销结账！";
    if (closed != w.m)
        return "本月还没有结账，不能撤销！";
    if (changed > w.m)
        return Message("您在%d月份已经进行了固定资产操作，不能撤销本月（%d月）的结账！", changed, w.m);
    bool ok = false, found = false;
    const std::string v = ReadCell("SELECT bConclude FROM zPeroid WHERE byPeroid = " + std::to_string(w.m), ok, found);
    if (!ok)
        return kReadError;
    // A period without a row in zPeroid counts as not closed.
    if (found && std::atoi(v.c_str()) != 0)
        return "财务已经结账，不能撤销固定资产结账！";
    return "";
}

bool UndoClose(const CDeprMonth& w, CString& error)
{
    error.Empty();
    CMqCwTrans t(g_pDB, "AS_MonthReopen");
    // Only the mark is cleared. The totals carried into the next month stay and are written again
    // when the month is closed again.
    t.Exec("UPDATE AS_Conclude SET bMonth" + std::to_string(w.m) + " = 0");
    if (t.Commit())
        return true;
    error = t.ErrorOr("数据库写入错误！");
    return false;
}

}  // namespace assets
