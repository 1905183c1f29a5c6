// The cheque store: reads through the finance layer, writes in one checked
// transaction each under the register's locks, typed values quoted.
#include "ChequeStore.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "BookData.h"
#include "BookFrame.h"
#include "BooksShared.h"
#include "CertificTrans.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxClock.h"
#include "MxCodePage.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "TableLock.h"

namespace mx::cashier {

namespace {

// Called at the start of each database operation because the connection is shared and another
// database may be selected on it. The tests run left to right, so a missing connection or name
// gives false before DBSelect is reached.
bool SelectSet() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) != 0; }

CString Quoted(const COleDateTime& dt) { return "'" + mx::DateLiteral(dt) + "'"; }

bool ParseDay(const CString& text, COleDateTime& out) { return ParseBookDate(text, out); }

// Copies text into a fixed record field, cut to fit and always terminated. A field of 9 bytes
// takes at most 8 bytes of a longer text, then the zero. size must be at least 1.
void CopyText(char* to, size_t size, const CString& from)
{
    const std::string_view v(from.GetString(), static_cast<size_t>(from.GetLength()));
    const size_t n = mx::CutLength(v, size - 1);
    std::memcpy(to, v.data(), n);
    to[n] = 0;
}

// The cheque ids of a number ("" none); false when the read fails.
bool IdsOfNumber(const char* pszNumber, std::vector<LONG>& ids)
{
    _ChequeInfo** rows = nullptr;
    LONG n = 0;
    // The condition names no account, so a cheque number is unique across the whole register and
    // not just within one bank account.
    const int rc = g_pDB->Cheque_GetInfo(rows, n, "sChequeId = " + CMqCwDB::SQLQuote(pszNumber));
    // Finding no record counts as a good read with no ids. Add and Edit depend on this to tell a
    // free number from a failed query.
    const bool ok = rc == 0 || rc == mqcw::MQCW_E_NO_RECORD;
    // Ids are appended and the vector is not cleared, so callers pass an empty one. They are
    // copied out before the buffers are released.
    for (LONG i = 0; rc == 0 && rows && i < n; ++i)
        ids.push_back(rows[i]->lId);
    g_pDB->Cheque_ReleaseAllBuffer();
    return ok;
}

// The register's locks, then one transaction: false (with what it gave)
// when the locks are not had or a step fails.
template <class TWork>
EChequeWrite Write(CString& error, TWork work)
{
    error.Empty();
    if (!SelectSet()) {
        error = "Select DB Error!";
        return EChequeWrite::Failed;
    }
    // Taken before the transaction and held until it has ended: locals are destroyed in reverse
    // order, so t goes first and the locks after it. Another writer using these locks therefore
    // cannot slip in between the checks and the commit.
    mx::setting::CTableLock locks({{"Code Dept Person", 1}, {"Cheque", 2}});
    if (!locks.Held()) {
        error = "支票登记簿正被其他用户使用，请稍后再试";
        return EChequeWrite::Locked;
    }
    CCertificTrans t(g_pDB);
    // The work does its own checks in here, under the locks, and sets the error text itself. Any
    // result but Ok rolls everything back and is passed on unchanged.
    const EChequeWrite rc = work(t);
    if (rc != EChequeWrite::Ok) {
        t.Rollback();
        return rc;
    }
    if (!t.Commit()) {
        error = t.ErrorOr("支票写入失败");
        return EChequeWrite::Failed;
    }
    return EChequeWrite::Ok;
}

}  // namespace

// Judges an amount while it is being typed, so unfinished texts pass: "", "." and "5." are
// accepted. "1.234" fails at the third decimal, "1.2.3" at the second point, and a sign, space or
// letter at once. Check has to deal with the empty text and the conversion itself.
bool ChequeAmountTyped(const char* pszText)
{
    int points = 0, decimals = 0;
    for (const char* p = pszText ? pszText : ""; *p; ++p) {
        if (*p == '.') {
            if (++points > 1)
                return false;
        } else if (*p >= '0' && *p <= '9') {
            // Digits count as decimals only once a point has been seen; the number of digits
            // before it is not limited here.
            if (points && ++decimals > 2)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool CChequeStore::List(LONG lCodeId, const CString& strCondition, std::vector<_ChequeInfo>& out)
{
    out.clear();
    if (!SelectSet())
        return false;
    CString where;
    where.Format("lCodeId = %d", static_cast<int>(lCodeId));
    // The condition is joined without parentheses, so one with an OR at its top level must bring
    // its own or it would reach into other accounts. FindCondition joins its parts with AND only.
    if (!strCondition.IsEmpty())
        where += " AND " + strCondition;
    where += " ORDER BY lId";
    _ChequeInfo** rows = nullptr;
    LONG n = 0;
    const int rc = g_pDB->Cheque_GetInfo(rows, n, where);
    // The rows are copied because they are not to be used after the release below.
    for (LONG i = 0; rc == 0 && rows && i < n; ++i)
        out.push_back(*rows[i]);
    g_pDB->Cheque_ReleaseAllBuffer();
    // An account without cheques is a success with an empty list; false means the read failed.
    return rc == 0 || rc == mqcw::MQCW_E_NO_RECORD;
}

bool CChequeStore::Read(LONG lId, _ChequeInfo& out)
{
    if (!SelectSet())
        return false;
    _ChequeInfo* row = nullptr;
    const int rc = g_pDB->Cheque_GetInfo(row, lId);
    // A missing cheque and a failed read both give false, and out is then left as it was.
    const bool found = rc == 0 && row;
    if (found)
        out = *row;
    g_pDB->Cheque_ReleaseAllBuffer();
    return found;
}

CString CChequeStore::FindCondition(const COleDateTime* pDay, const CString& strNumber)
{
    CString where;
    if (pDay) {
        // The time of day is dropped and the range runs to the next midnight, exclusive. For
        // 2024-03-05 it covers everything from that day's start up to, but not including,
        // 2024-03-06, so a stored time does not hide a cheque.
        const COleDateTime day(pDay->GetYear(), pDay->GetMonth(), pDay->GetDay(), 0, 0, 0);
        where = "dtBillDate >= " + Quoted(day) + " AND dtBillDate < " + Quoted(day + COleDateTimeSpan(1, 0, 0, 0));
    }
    // The number must match exactly; SQLQuote makes the typed text a literal, so a quote inside it
    // does not end the string.
    if (!strNumber.IsEmpty())
        where += (where.IsEmpty() ? "" : " AND ") + CString("sChequeId = ") + CMqCwDB::SQLQuote(strNumber);
    return where;
}

CChequeRefusal CChequeStore::Check(const CChequeEntry& e, _ChequeInfo& out)
{
    // Rules are tested in order and the first one broken is returned, so later ones may rely on
    // earlier ones: the dates compared near the end have been parsed by then. out is written only
    // after the last rule.
    const auto no = [](const char* m, UINT focus) { return CChequeRefusal{m, focus}; };
    if (e.strNumber.IsEmpty())
        return no("支票号不能为空!", kChequeNumberEdit);
    if (e.strLimit.IsEmpty())
        return no("支票金额不能为空!", kChequeLimitEdit);
    CY limit{};
    // The typing rule comes first and restricts the text to digits and one point; the conversion
    // then has the final word on what that rule lets through.
    if (!ChequeAmountTyped(e.strLimit) || !mx::MoneyFromText(e.strLimit, limit))
        return no("支票金额非法!", kChequeLimitEdit);
    if (e.strBillDate.IsEmpty())
        return no("领用日期不能为空!", kChequeBillDateEdit);
    COleDateTime bill, wipe;
    if (!ParseDay(e.strBillDate, bill))
        return no("领用日期非法!", kChequeBillDateEdit);
    if (bill.GetYear() != g_tmLogonTime.wYear)
        return no("领用日期应在本年度的会计期间内!", kChequeBillDateEdit);
    const bool wiped = !e.strWipeOut.IsEmpty();
    if (wiped && !ParseDay(e.strWipeOut, wipe))
        return no("报销日期非法!", kChequeWipeOutEdit);
    // Without a reimbursement date this repeats the issue date's year, which has just passed, so
    // the rule takes effect only when a reimbursement date is given.
    if ((wiped ? wipe : bill).GetYear() != g_tmLogonTime.wYear)
        return no("报销日期应在本年度的会计期间内!", kChequeWipeOutEdit);
    if (e.strDept.IsEmpty())
        return no("领用部门不能为空!", kChequeDeptEdit);
    const _DeptInfo* dept = CGetData::GetDEPTINFOByDeptNameORId(e.strDept);
    if (!dept)
        return no("非法的部门!", kChequeDeptEdit);
    if (e.strPerson.IsEmpty())
        return no("领用人不能为空!", kChequePersonEdit);
    const _PersonInfo* person = CGetData::GetPERSONINFOByPersonNameORId(e.strPerson);
    if (!person)
        return no("非法的姓名!", kChequePersonEdit);
    // Compared by id, because either field may hold a name or an id and the texts alone would not
    // show that they belong together.
    if (person->lDeptId != dept->lId)
        return no("该部门没有此人!", kChequePersonEdit);
    if (wiped) {
        const SYSTEMTIME now = mx::Now();
        // Midnight of the system day, so a reimbursement dated today is accepted. This uses the
        // clock, while the year rules above use the logon date.
        const COleDateTime today(now.wYear, now.wMonth, now.wDay, 0, 0, 0);
        if (wipe > today)
            return no("报销日期不能大于系统日期!", 0);
        if (wipe < bill)
            return no("报销日期不能小于领用日期!", 0);
    }
    // Everything not assigned below becomes zero, the cheque id and account id included; the
    // caller fills those in afterwards.
    out = _ChequeInfo{};
    CopyText(out.sChequeId, sizeof out.sChequeId, e.strNumber);
    out.dtBillDate = bill.m_dt;
    // Zero is the mark of a cheque not reimbursed, and Delete and Unreimbursed test for exactly
    // that.
    out.dtWipeOut = wiped ? wipe.m_dt : 0;
    CopyText(out.sDeptName, sizeof out.sDeptName, e.strDept);
    CopyText(out.sName, sizeof out.sName, e.strPerson);
    CopyText(out.sUse, sizeof out.sUse, e.strUse);
    CopyText(out.sMemo, sizeof out.sMemo, e.strMemo);
    out.mLimit = limit;
    return {};
}

EChequeWrite CChequeStore::Add(_ChequeInfo& rec, CString& error)
{
    return Write(error, [&](CCertificTrans& t) {
        std::vector<LONG> ids;
        // The number is looked up inside the locked transaction, so the answer still holds when
        // the row is inserted. A failed lookup stops the addition instead of passing as a free
        // number.
        if (!IdsOfNumber(rec.sChequeId, ids)) {
            error = "支票读取失败";
            return EChequeWrite::Failed;
        }
        if (!ids.empty()) {
            error = "支票号不能重复，请重新输入支票号!";
            return EChequeWrite::Taken;
        }
        LONG id = 0;
        if (!t.Check(g_pDB->Cheque_AddNew(&rec, id))) {
            error = t.ErrorOr("支票写入失败");
            return EChequeWrite::Failed;
        }
        // The new id goes back through the caller's record. It is set before the commit, so it
        // counts only when the result is Ok.
        rec.lId = id;
        return EChequeWrite::Ok;
    });
}

EChequeWrite CChequeStore::Edit(const _ChequeInfo& rec, CString& error)
{
    return Write(error, [&](CCertificTrans& t) {
        _ChequeInfo now{};
        // Read again under the locks, because another user may have deleted the cheque while the
        // dialog was open.
        if (!Read(rec.lId, now)) {
            error = "该支票已经被删除或修改!";
            return EChequeWrite::Vanished;
        }
        std::vector<LONG> ids;
        if (!IdsOfNumber(rec.sChequeId, ids)) {
            error = "支票读取失败";
            return EChequeWrite::Failed;
        }
        // The cheque's own row is skipped, so saving with the number unchanged works. For cheque
        // 7, the ids {7} pass, while {7, 12} are refused.
        for (LONG id : ids)
            if (id != rec.lId) {
                error = "支票号不能重复，请重新输入支票号!";
                return EChequeWrite::Taken;
            }
        // Cheque_Edit gets a copy because rec is const and the call takes a pointer it could write
        // through.
        _ChequeInfo copy = rec;
        if (!t.Check(g_pDB->Cheque_Edit(&copy))) {
            error = t.ErrorOr("支票写入失败");
            return EChequeWrite::Failed;
        }
        return EChequeWrite::Ok;
    });
}

EChequeWrite CChequeStore::Delete(LONG lId, CString& error)
{
    return Write(error, [&](CCertificTrans& t) {
        _ChequeInfo now{};
        if (!Read(lId, now)) {
            error = "此支票已经被修改或删除";
            return EChequeWrite::Vanished;
        }
        // Judged on the row just read, not on what the list showed. Reimbursed cheques leave the
        // register through DeleteReimbursed.
        if (now.dtWipeOut != 0) {
            error = "此支票已经报销,不能删除";
            return EChequeWrite::Reimbursed;
        }
        if (!t.Check(g_pDB->Cheque_Delete(lId))) {
            error = t.ErrorOr("支票删除失败");
            return EChequeWrite::Failed;
        }
        return EChequeWrite::Ok;
    });
}

EChequeWrite CChequeStore::DeleteReimbursed(LONG lCodeId, const COleDateTime& from, const COleDateTime& to,
                                            int& nDeleted, CString& error)
{
    nDeleted = 0;
    const COleDateTime first(from.GetYear(), from.GetMonth(), from.GetDay(), 0, 0, 0);
    // The end is the midnight after the last day, exclusive. For 1 to 31 March the range is from
    // 03-01 up to, but not including, 04-01, so the whole last day is covered. Cheques not
    // reimbursed carry no date in the range and stay.
    const COleDateTime after = COleDateTime(to.GetYear(), to.GetMonth(), to.GetDay(), 0, 0, 0) + COleDateTimeSpan(1, 0, 0, 0);
    CString where;
    where.Format("lCodeId = %d AND dtWipeOut >= %s AND dtWipeOut < %s", static_cast<int>(lCodeId),
                 Quoted(first).GetString(), Quoted(after).GetString());
    return Write(error, [&](CCertificTrans& t) {
        LONG count = 0;
        bool found = false;
        // Count and deletion use the same condition in one transaction under the locks, so the
        // number reported is that of the rows removed. The count has to come first, as nothing
        // would match afterwards.
        if (!t.QueryLong("SELECT COUNT(*) FROM Cheque WHERE " + where, count, found) ||
            !t.Exec("DELETE FROM Cheque WHERE " + where)) {
            error = t.ErrorOr("支票删除失败");
            return EChequeWrite::Failed;
        }
        nDeleted = found ? static_cast<int>(count) : 0;
        return EChequeWrite::Ok;
    });
}

CURRENCY CChequeStore::Unreimbursed(const std::vector<_ChequeInfo>& cheques)
{
    CURRENCY sum{};
    for (const _ChequeInfo& c : cheques)
        if (c.dtWipeOut == 0)
            sum.int64 += c.mLimit.int64;
    return sum;
}

bool CChequeStore::AccountBalance(LONG lCodeId, CURRENCY& out)
{
    out = CURRENCY{};
    if (!SelectSet())
        return false;
    _CodeInfo* code = nullptr;
    const int rc = g_pDB->Code_GetInfo(code, lCodeId);
    // The account's own side, copied out before the row is released; it decides the sign of each
    // line below.
    const bool debit = rc == 0 && code && code->bDirect != 0;
    g_pDB->Code_ReleaseAllBuffer();
    if (rc != 0)
        return false;
    _zAccountMInfo set{};
    // The books may begin in a later month than January. January is the fallback when the account
    // set's row cannot be read or gives a month outside 1 to 12.
    int first = 1;
    if (mx::books::ReadAccountSetRow(set))
        first = COleDateTime(set.dtBegin).GetMonth();
    if (first < 1 || first > 12)
        first = 1;
    // The opening of the year's first month, then every line of the account
    // posted or not, of vouchers that count as movement, on its own side.
    const mx::books::CBookData books(g_pDB);
    mx::books::CSumFilter sums;
    sums.accounts = mx::books::CBookIds::One(lCodeId);
    // First and last are the same month because only its opening figure is used; the movements are
    // added from the lines.
    sums.nFirst = sums.nLast = first;
    std::vector<mx::books::CBookSum> opening;
    if (!books.Sums(sums, opening))
        return false;
    for (const mx::books::CBookSum& o : opening)
        out.int64 += o.begin.mMoney.int64;
    // Posted and unposted lines are asked for separately and both added, so the balance includes
    // vouchers not yet posted. When a read fails midway, out may hold a partial sum, so it counts
    // only with true.
    for (const mx::books::EBookLines kind : {mx::books::EBookLines::Posted, mx::books::EBookLines::Unposted}) {
        mx::books::CLineSumFilter f;
        f.lines = kind;
        f.accounts = mx::books::CBookIds::One(lCodeId);
        f.bMoneyOnly = true;
        std::vector<mx::books::CBookLineSum> lines;
        if (!books.LineSums(f, lines))
            return false;
        // A line on the account's own side adds, the other side subtracts. With an opening of
        // 1000, debits of 300 and credits of 200, a debit account comes to 1100 and a credit
        // account to 900.
        for (const mx::books::CBookLineSum& l : lines)
            out.int64 += l.bDebit == debit ? l.mMoney.int64 : -l.mMoney.int64;
    }
    return true;
}

}  // namespace mx::cashier
