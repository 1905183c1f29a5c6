// The transfer store: reads of a kind with its lines, and every write as one
// checked transaction under exclusive locks of the tables it writes.
#include "TransferStore.h"

#include <cstdlib>
#include <set>
#include <string>

#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwTableAccess.h"
#include "MqCwTrans.h"
#include "MqCwQuery.h"

namespace mx::termdeal {

// The extern declaration in the header gives this constant external linkage; without it a
// namespace-scope const would be visible in this source file only.
const char kTransferNumberTaken[] = "转帐序号重复!";

namespace {

// Both tables stand in one lock entry, so a definition writer asks for headers and lines together.
constexpr char kDefinitionTables[] = "AutoMain AutoSub";
constexpr char kLockRefused[] = "转帐定义正被其他用户使用!";

// The cast makes the argument match %d whatever the width of LONG, since Format takes it as a
// variadic argument.
CString Num(LONG n)
{
    CString s;
    s.Format("%d", static_cast<int>(n));
    return s;
}

CString Q(const CString& s) { return CMqCwDB::SQLQuote(s.GetString()); }

// The rows of one read, released at once; false when it failed.
bool ReadRows(CMqCwDB* pDB, const CString& sql, CMqCwRows& rows)
{
    return MqCwQueryRows(pDB, sql, rows);
}

// Empty text gives 0, so an empty cell reads as id 0, count 0 or a clear flag.
LONG L(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

// Takes n ids of a table's counter. The counter row is raised first, so a
// second workstation's transaction waits on that row; the ids also go past
// the table's own largest id.
bool TakeIds(CMqCwTrans& t, const char* table, int n, LONG& first)
{
    // Returns the first id of a consecutive block in first. With lLastId at 10 and n = 3 the
    // counter is raised to 13, base is 10 and the ids are 11 to 13. Asking for none leaves the
    // counter alone and first at 0.
    first = 0;
    if (n <= 0)
        return t.Ok();
    const CString key = CString("sTable = '") + table + "'";
    t.Exec("UPDATE ABIdTable SET lLastId = lLastId + " + Num(n) + " WHERE " + key);
    LONG counter = 0, max = 0;
    bool found = false, hasRows = false;
    if (!t.QueryLong("SELECT lLastId FROM ABIdTable WHERE " + key, counter, found))
        return false;
    // An UPDATE that matches no row is not an error in SQL, so a missing counter row shows up only
    // here; the transaction is failed explicitly rather than numbered from 0.
    if (!found) {
        t.Fail(CString("ABIdTable: ") + table + "?");
        return false;
    }
    if (!t.QueryLong(CString("SELECT MAX(lId) FROM ") + table, max, hasRows))
        return false;
    // Subtracting n undoes this call's own raise and gives the last id used before it.
    LONG base = counter - n;
    // The counter can lag behind the table. If it gave base 10 but the largest lId is 20, base
    // becomes 20, the counter is rewritten to 23 and the ids are 21 to 23.
    if (hasRows && max > base) {
        base = max;
        t.Exec("UPDATE ABIdTable SET lLastId = " + Num(base + n) + " WHERE " + key);
    }
    first = base + 1;
    return t.Ok();
}

CString HeaderInsert(const CTransfer& h)
{
    // An empty strLast is stored as NULL, which Read turns back into ""; otherwise a date such as
    // 2003-01-31 is stored with midnight as its time.
    return "INSERT INTO AutoMain (lId, lAutoId, sTranId, byType, sSign, sDigest, nDocu, lUserId, dtLast, nInterval) "
           "VALUES (" +
           Num(h.lId) + ", " + Num(h.lAutoId) + ", " + Q(h.strTranId) + ", " + Num(static_cast<LONG>(h.kind)) + ", " +
           Q(h.strSign) + ", " + Q(h.strDigest) + ", " + Num(h.nDocu) + ", " + Num(h.lUserId) + ", " +
           (h.strLast.IsEmpty() ? CString("NULL") : Q(h.strLast + " 00:00:00")) + ", " + Num(h.nInterval) + ")";
}

CString LineInsert(const CTransferLine& l, LONG lAutoId)
{
    // NULL and an empty formula are different values in the table; bNullFormulas picks NULL for
    // all three columns together and ignores the line's formula texts.
    const CString formulas = l.bNullFormulas ? CString("NULL, NULL, NULL")
                                             : Q(l.strFormula) + ", " + Q(l.strAmtFormula) + ", " + Q(l.strFgnFormula);
    return "INSERT INTO AutoSub (lId, lAutoId, lCodeId, sDigest, lDeptId, lItemId, bDirect, sFormula, sAmtFormula, "
           "sFgnFormula) VALUES (" +
           Num(l.lId) + ", " + Num(lAutoId) + ", " + Num(l.lCodeId) + ", " + Q(l.strDigest) + ", " + Num(l.lDeptId) +
           ", " + Num(l.lItemId) + ", " + (l.bDirect ? "1" : "0") + ", " + formulas + ")";
}

bool Taken(CMqCwTrans& t, ETransferKind kind, const CString& number, LONG lExcept)
{
    // Runs inside the caller's transaction, so the answer still holds when the rows are written
    // under the same locks. A failed query also gives false; t is then no longer Ok, and the
    // caller goes on to Finish, which reports it.
    LONG n = 0;
    bool found = false;
    t.QueryLong("SELECT COUNT(*) FROM AutoMain WHERE byType = " + Num(static_cast<LONG>(kind)) +
                    " AND sTranId = " + Q(number) + " AND lAutoId <> " + Num(lExcept),
                n, found);
    return t.Ok() && n > 0;
}

// Clears the mark on every account and sets it on lCodeId (0: on none).
void WriteMark(CMqCwTrans& t, ETransMark mark, LONG lCodeId)
{
    // Clearing before setting keeps the mark on one account at most. byTrans holds a single value,
    // so an account that carried a different mark loses it when this one is set.
    const CString m = Num(static_cast<LONG>(mark));
    t.Exec("UPDATE Code SET byTrans = 0 WHERE byTrans = " + m);
    if (lCodeId)
        t.Exec("UPDATE Code SET byTrans = " + m + " WHERE lId = " + Num(lCodeId));
}

}  // namespace

const char* IntervalText(short nInterval)
{
    // EInterval has a fixed underlying type, so casting any stored number is well defined; a value
    // such as 2 simply falls to the default.
    switch (static_cast<EInterval>(nInterval)) {
    case EInterval::Yearly:
        return "每年一次";
    case EInterval::Monthly:
        return "每月一次";
    default:
        return "";
    }
}

bool CTransferStore::Read(ETransferKind kind, std::vector<CTransfer>& out)
{
    // Emptied before the queries, so a failed read leaves the caller with an empty list and not
    // the previous one. Headers and lines are fetched in two queries and matched by lAutoId in
    // memory; a header without lines is still returned.
    out.clear();
    const CString type = Num(static_cast<LONG>(kind));
    CMqCwRows heads, lines;
    if (!ReadRows(m_pDB,
                  "SELECT lId, lAutoId, sTranId, sSign, sDigest, nDocu, lUserId, dtLast, nInterval FROM AutoMain "
                  "WHERE byType = " +
                      type + " ORDER BY sTranId, lId",
                  heads) ||
        !ReadRows(m_pDB,
                  "SELECT s.lId, s.lAutoId, s.lCodeId, s.sDigest, s.lDeptId, s.lItemId, s.bDirect, s.sFormula, "
                  "s.sAmtFormula, s.sFgnFormula FROM AutoSub s JOIN AutoMain m ON m.lAutoId = s.lAutoId WHERE "
                  "m.byType = " +
                      type + " ORDER BY s.lAutoId, s.lId",
                  lines)) {
        m_strError = m_pDB->QRYGetErrorInfo();
        return false;
    }
    for (const auto& r : heads) {
        CTransfer t;
        t.lId = L(r[0]);
        t.lAutoId = L(r[1]);
        t.strTranId = r[2].c_str();
        t.kind = kind;
        t.strSign = r[3].c_str();
        t.strDigest = r[4].c_str();
        t.nDocu = static_cast<short>(L(r[5]));
        t.lUserId = L(r[6]);
        // Keeps the date part: "2003-01-31 00:00:00" becomes "2003-01-31", and an empty cell stays
        // "".
        t.strLast = r[7].substr(0, 10).c_str();
        t.nInterval = static_cast<short>(L(r[8]));
        for (const auto& s : lines)
            if (L(s[1]) == t.lAutoId) {
                // bNullFormulas is not filled in from the row and stays false, so a caller that
                // writes a read line back must set it to store NULL formulas again. The query's
                // order by lId carries over to t.lines.
                CTransferLine l;
                l.lId = L(s[0]);
                l.lCodeId = L(s[2]);
                l.strDigest = s[3].c_str();
                l.lDeptId = L(s[4]);
                l.lItemId = L(s[5]);
                l.bDirect = L(s[6]) != 0;
                l.strFormula = s[7].c_str();
                l.strAmtFormula = s[8].c_str();
                l.strFgnFormula = s[9].c_str();
                t.lines.push_back(l);
            }
        out.push_back(t);
    }
    return true;
}

bool CTransferStore::NumberTaken(ETransferKind kind, const char* pszTranId, bool& taken, LONG lExceptAutoId)
{
    // Looks without a lock, so the answer can be outdated by the time of saving; Add, Replace and
    // ReplaceWithNew check the number again under theirs. On failure taken is left as it was.
    CMqCwRows rows;
    if (!ReadRows(m_pDB,
                  "SELECT lAutoId FROM AutoMain WHERE byType = " + Num(static_cast<LONG>(kind)) +
                      " AND sTranId = " + CMqCwDB::SQLQuote(pszTranId) + " AND lAutoId <> " + Num(lExceptAutoId),
                  rows)) {
        m_strError = m_pDB->QRYGetErrorInfo();
        return false;
    }
    taken = !rows.empty();
    return true;
}

bool CTransferStore::Finish(CMqCwTrans& t)
{
    // The common end of the writes: callers do not test single statements but let Commit decide.
    // Success clears the text of an earlier failure; failure keeps the transaction's reason, with
    // the given text as fallback.
    if (t.Commit()) {
        m_strError.Empty();
        return true;
    }
    m_strError = t.ErrorOr("写数据库失败!");
    return false;
}

// Inserts the transfers: ids for every header and line taken at once.
bool CTransferStore::WriteKind(CMqCwTrans& t, std::vector<CTransfer*>& list)
{
    // Lines are counted over the whole list first, so each table's counter is raised once. Ids are
    // then handed out in list order, and every line takes its header's new lAutoId. The caller's
    // objects receive the ids even if the commit fails later.
    int nLines = 0;
    for (const CTransfer* h : list)
        nLines += static_cast<int>(h->lines.size());
    LONG head = 0, line = 0;
    if (!TakeIds(t, "AutoMain", static_cast<int>(list.size()), head) || !TakeIds(t, "AutoSub", nLines, line))
        return false;
    for (CTransfer* h : list) {
        h->lId = h->lAutoId = head++;
        t.Exec(HeaderInsert(*h));
        for (CTransferLine& l : h->lines) {
            l.lId = line++;
            t.Exec(LineInsert(l, h->lAutoId));
        }
    }
    return t.Ok();
}

bool CTransferStore::Add(CTransfer& h)
{
    // Declared before the transaction, and so destroyed after it: the number check, the taking of
    // ids and the inserts all happen while the locks are held.
    CMqCwLocks locks(m_pDB, {{kDefinitionTables, CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        m_strError = kLockRefused;
        return false;
    }
    CMqCwTrans t(m_pDB, "TransferAdd");
    // No id is taken and nothing is written before this check. The exception id 0 stands for no
    // existing transfer, as a new one has nothing to leave out.
    if (Taken(t, h.kind, h.strTranId, 0)) {
        m_strError = kTransferNumberTaken;
        return false;
    }
    std::vector<CTransfer*> list{&h};
    WriteKind(t, list);
    return Finish(t);
}

bool CTransferStore::Replace(CTransfer& h)
{
    CMqCwLocks locks(m_pDB, {{kDefinitionTables, CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        m_strError = kLockRefused;
        return false;
    }
    CMqCwTrans t(m_pDB, "TransferReplace");
    // The transfer's own lAutoId is left out, otherwise saving it with an unchanged number would
    // be refused.
    if (Taken(t, h.kind, h.strTranId, h.lAutoId)) {
        m_strError = kTransferNumberTaken;
        return false;
    }
    // Only the edited fields are written: byType, lUserId and dtLast keep their stored values, so
    // an edit does not lose the date of the last generation.
    t.Exec("UPDATE AutoMain SET sTranId = " + Q(h.strTranId) + ", sSign = " + Q(h.strSign) +
           ", sDigest = " + Q(h.strDigest) + ", nDocu = " + Num(h.nDocu) + ", nInterval = " + Num(h.nInterval) +
           " WHERE lAutoId = " + Num(h.lAutoId));
    // The lines are not matched one by one; all are removed and inserted again under new ids,
    // while the header keeps its lAutoId. An empty list leaves the transfer without lines.
    t.Exec("DELETE FROM AutoSub WHERE lAutoId = " + Num(h.lAutoId));
    LONG line = 0;
    if (TakeIds(t, "AutoSub", static_cast<int>(h.lines.size()), line))
        for (CTransferLine& l : h.lines) {
            l.lId = line++;
            t.Exec(LineInsert(l, h.lAutoId));
        }
    return Finish(t);
}

bool CTransferStore::Delete(LONG lAutoId)
{
    CMqCwLocks locks(m_pDB, {{kDefinitionTables, CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        m_strError = kLockRefused;
        return false;
    }
    CMqCwTrans t(m_pDB, "TransferDelete");
    // Lines go before their header, so no line is left pointing to a deleted header between the
    // two statements.
    t.Exec("DELETE FROM AutoSub WHERE lAutoId = " + Num(lAutoId));
    t.Exec("DELETE FROM AutoMain WHERE lAutoId = " + Num(lAutoId));
    return Finish(t);
}

bool CTransferStore::ReplaceWithNew(LONG lOldAutoId, CTransfer& t)
{
    CMqCwLocks locks(m_pDB, {{kDefinitionTables, CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        m_strError = kLockRefused;
        return false;
    }
    CMqCwTrans tr(m_pDB, "TransferRenew");
    // The old transfer is still in the table at this point, so its id must be left out for the new
    // one to keep the same number.
    if (Taken(tr, t.kind, t.strTranId, lOldAutoId)) {
        m_strError = kTransferNumberTaken;
        return false;
    }
    std::vector<CTransfer*> list{&t};
    // WriteKind takes every header column from t, including lUserId and strLast, so the caller
    // decides whether the last generation date carries over. The new ids go past the table's
    // largest lId, which keeps the deletes below away from the new rows.
    WriteKind(tr, list);
    tr.Exec("DELETE FROM AutoSub WHERE lAutoId = " + Num(lOldAutoId));
    tr.Exec("DELETE FROM AutoMain WHERE lAutoId = " + Num(lOldAutoId));
    return Finish(tr);
}

bool CTransferStore::ReplaceKind(ETransferKind kind, std::vector<CTransfer>& all, ETransMark mark, LONG lMarked)
{
    // Repeated numbers are refused before any lock is taken. The stored rows of the kind need no
    // check, since they are all deleted below.
    std::set<CString> numbers;
    for (const CTransfer& h : all)
        if (!numbers.insert(h.strTranId).second) {
            m_strError = kTransferNumberTaken;
            return false;
        }
    // Code is locked only when a mark is to move, so a save without one does not contend for the
    // chart.
    std::vector<CMqCwLocks::Entry> wanted;
    if (mark != ETransMark::None)
        wanted.push_back({"Code", CMqCwLocks::kExclusive});
    wanted.push_back({kDefinitionTables, CMqCwLocks::kExclusive});
    CMqCwLocks locks(m_pDB, wanted);
    if (!locks.Held()) {
        m_strError = kLockRefused;
        return false;
    }
    CMqCwTrans t(m_pDB, "TransferKind");
    const CString type = Num(static_cast<LONG>(kind));
    // The subquery finds the lines through their headers, so this must run before the headers are
    // deleted.
    t.Exec("DELETE FROM AutoSub WHERE lAutoId IN (SELECT lAutoId FROM AutoMain WHERE byType = " + type + ")");
    t.Exec("DELETE FROM AutoMain WHERE byType = " + type);
    std::vector<CTransfer*> list;
    for (CTransfer& h : all) {
        // The list is made to fit the kind being replaced whatever its entries said, and the
        // cleared date is stored as NULL: the rewritten transfers count as not yet generated.
        h.kind = kind;
        h.strLast.Empty();
        list.push_back(&h);
    }
    WriteKind(t, list);
    if (mark != ETransMark::None)
        WriteMark(t, mark, lMarked);
    return Finish(t);
}

bool CTransferStore::StampLast(LONG lAutoId, const char* pszDate)
{
    // The explicit vector selects the overload below, so one transfer and many are stamped by the
    // same code.
    return StampLast(std::vector<LONG>{lAutoId}, pszDate);
}

bool CTransferStore::StampLast(const std::vector<LONG>& autoIds, const char* pszDate)
{
    CMqCwTrans t(m_pDB, "TransferStamp");
    const CString date = CMqCwDB::SQLQuote((CString(pszDate) + " 00:00:00").GetString());
    for (LONG id : autoIds)
        t.Exec("UPDATE AutoMain SET dtLast = " + date + " WHERE lAutoId = " + Num(id));
    return Finish(t);
}

bool CTransferStore::MarkedAccount(ETransMark mark, LONG& lCodeId)
{
    CMqCwRows rows;
    if (!ReadRows(m_pDB, "SELECT lId FROM Code WHERE byTrans = " + Num(static_cast<LONG>(mark)) + " ORDER BY sCode",
                  rows)) {
        m_strError = m_pDB->QRYGetErrorInfo();
        return false;
    }
    // Without a marked account the result is 0. Should several carry the mark, the one with the
    // lowest sCode is returned.
    lCodeId = rows.empty() ? 0 : L(rows[0][0]);
    return true;
}

bool CTransferStore::SetMark(ETransMark mark, LONG lCodeId)
{
    CMqCwLocks locks(m_pDB, {{"Code", CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        m_strError = kLockRefused;
        return false;
    }
    CMqCwTrans t(m_pDB, "TransferMark");
    WriteMark(t, mark, lCodeId);
    return Finish(t);
}

bool CTransferStore::SetSalesCostMarks(LONG lInventory, LONG lRevenue, LONG lCost)
{
    CMqCwLocks locks(m_pDB, {{"Code", CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        m_strError = kLockRefused;
        return false;
    }
    CMqCwTrans t(m_pDB, "TransferSalesCost");
    // The range covers marks 2, 3 and 4 only, so the year-profit mark 1 and the exchange mark 5 on
    // other accounts survive.
    t.Exec("UPDATE Code SET byTrans = 0 WHERE byTrans > 1 AND byTrans < 5");
    const std::pair<ETransMark, LONG> marks[] = {
        {ETransMark::Inventory, lInventory}, {ETransMark::SalesRevenue, lRevenue}, {ETransMark::SalesCost, lCost}};
    // Marks are set in the array's order; if one account is passed for two roles, the later mark
    // replaces the earlier.
    for (const auto& [mark, id] : marks)
        t.Exec("UPDATE Code SET byTrans = " + Num(static_cast<LONG>(mark)) + " WHERE lId = " + Num(id));
    return Finish(t);
}

bool CTransferStore::SetExchangeFlags(const std::vector<std::pair<LONG, bool>>& flags)
{
    CMqCwLocks locks(m_pDB, {{"Code", CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        m_strError = kLockRefused;
        return false;
    }
    CMqCwTrans t(m_pDB, "TransferExchange");
    // COALESCE treats a NULL flag as 0. Switching such an account on writes 1, while switching it
    // off matches no row and leaves the NULL; a plain comparison with NULL would never match and
    // the flag could not be switched on.
    for (const auto& [id, on] : flags)
        t.Exec(CString("UPDATE Code SET bExchange = ") + (on ? "1" : "0") + " WHERE lId = " + Num(id) +
               " AND COALESCE(bExchange, 0) <> " + (on ? "1" : "0"));
    return Finish(t);
}

}  // namespace mx::termdeal
