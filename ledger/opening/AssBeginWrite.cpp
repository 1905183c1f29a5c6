// Add, modify and delete of one auxiliary opening line (a RegMain header and
// its bBegin RegSub line), written once for the seven kinds: under the
// kind's locks, the names looked up first, then every write and the posting
// of the totals in one transaction, each result checked.
#include "AssBeginWrite.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>

#include "AssBeginWriteInt.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "OpeningTrans.h"
#include "TableLock.h"

namespace mx::opening {

namespace {

using namespace auxwrite;

constexpr const char* kWritten = "AssAcc AccSum RegMain RegSub";
constexpr const char* kNoAccount = "该科目不存在,添加不成功";
constexpr const char* kNoItem = "该项目名称不存在";
constexpr const char* kPersonMismatch = "部门与个人不匹配";
constexpr const char* kNoDeptModify = "该部门不存在";
constexpr const char* kNoUnitModify = "该单位信息不存在";
constexpr const char* kDeleteError = "删除时发生错误!";

CAssWriteResult Refused(const char* message)
{
    CAssWriteResult r;
    r.strMessage = message ? message : "";
    return r;
}

CAssWriteResult Failed()
{
    CAssWriteResult r;
    r.bRolledBack = true;
    r.strMessage = kSaveFailed;
    return r;
}

// ---- names and keys --------------------------------------------------------

enum class EFind { Found,
                   Missing,
                   Failed };

EFind ProjectClass(LONG codeId, CString& code)
{
    return AssProjectClass(codeId, code) < 0 ? EFind::Failed : EFind::Found;
}

EFind FindItem(const CString& classCode, const CString& name, LONG& id)
{
    if (classCode.IsEmpty())
        return EFind::Missing;
    const CString sql = "SELECT lId FROM ProjItems" + classCode + " WHERE FIELD1 = " + CMqCwDB::SQLQuote(name);
    LONG found = 0;
    if (!MqCwQueryNumber(g_pDB, sql.GetString(), found) || found == 0)
        return EFind::Missing;
    id = found;
    return EFind::Found;
}

// One lookup of a dimension from the record dialog's text, with the messages
// of add and modify when it finds nothing.
struct CLookupRow
{
    EAssKey key;
    EFind (*find)(const CAssLineForm& form, LONG codeId, CAssKeys& keys);
    const char* (*addMessage)(const CAssKindRow& kind);
    const char* (*modifyMessage)(const CAssKindRow& kind);
};

// A lookup's result: found only with a usable id.
EFind Found(int rc, LONG id) { return rc && id != 0 ? EFind::Found : EFind::Missing; }

// The person kind checks its department together with its person: it has
// no department message of its own, and its modify stops without one.
const CLookupRow kLookups[] = {
    {EAssKey::Dept,
     [](const CAssLineForm& f, LONG, CAssKeys& k) {
         const int rc = CGetData::GetDeptID(g_lpszMqZwDBName, f.m_strDept, k[EAssKey::Dept]);
         return Found(rc, k[EAssKey::Dept]);
     },
     [](const CAssKindRow& kind) { return kind.szDeptMissing ? kind.szDeptMissing : kPersonMismatch; },
     [](const CAssKindRow& kind) { return kind.szDeptMissing ? kNoDeptModify : ""; }},
    {EAssKey::Person,
     [](const CAssLineForm& f, LONG, CAssKeys& k) {
         const int rc = CGetData::GetPersonId(g_lpszMqZwDBName, f.m_strPerson, k[EAssKey::Person]);
         return Found(rc, k[EAssKey::Person]);
     },
     [](const CAssKindRow&) { return kPersonMismatch; }, [](const CAssKindRow&) { return ""; }},
    {EAssKey::Enter,
     [](const CAssLineForm& f, LONG, CAssKeys& k) {
         const CString where = "sEnterName = " + CMqCwDB::SQLQuote(f.m_strUnit);
         const int rc = CGetData::GetUnitId(g_lpszMqZwDBName, where.GetString(), k[EAssKey::Enter]);
         return Found(rc, k[EAssKey::Enter]);
     },
     [](const CAssKindRow& kind) { return kind.szUnitMissing; }, [](const CAssKindRow&) { return kNoUnitModify; }},
    {EAssKey::Item,
     [](const CAssLineForm& f, LONG codeId, CAssKeys& k) {
         const EFind c = ProjectClass(codeId, k.sItemId);
         return c == EFind::Found ? FindItem(k.sItemId, f.m_strItem, k[EAssKey::Item]) : c;
     },
     [](const CAssKindRow&) { return kNoItem; }, [](const CAssKindRow&) { return kNoItem; }},
};

// The kind's keys from the dialog's names, in the order of the lookups.
// Missing: message holds the kind's text for it (possibly empty).
EFind LookUpKeys(const CAssKindRow& kind, const CAssLineForm& form, LONG codeId, bool bAdd, CAssKeys& keys,
                 CString& message)
{
    for (const CLookupRow& l : kLookups) {
        if (!AssHasKey(kind, l.key))
            continue;
        const EFind r = l.find(form, codeId, keys);
        if (r == EFind::Missing) {
            const char* m = bAdd ? l.addMessage(kind) : l.modifyMessage(kind);
            message = m ? m : "";
        }
        if (r != EFind::Found)
            return r;
    }
    return EFind::Found;
}

// ---- figures ---------------------------------------------------------------

bool Debit(const CAssLineForm& form)
{
    if (form.m_strDirect == "借")
        return true;
    if (form.m_strDirect == "贷")
        return false;
    return form.m_nDirect == 0;
}

bool HasQuantity(int nAmountKind) { return nAmountKind == 2 || nAmountKind == 4; }
bool HasForeign(int nAmountKind) { return nAmountKind == 3 || nAmountKind == 4; }

// The line's figures and texts from the dialog; an empty quantity, foreign,
// salesman or business-number text keeps what the line holds. Salesman and
// business number belong to the kinds with a unit.
void PutFigures(const CAssKindRow& kind, const CAssLineForm& form, int nAmountKind, _RegSubInfo& line)
{
    line.bDirect = Debit(form) ? 1 : 0;
    line.mMoney = Cy(std::atof(form.m_strMoney.GetString()));
    if (HasQuantity(nAmountKind) && !form.m_strQuantity.IsEmpty())
        line.dAmount = std::atof(form.m_strQuantity.GetString());
    if (HasForeign(nAmountKind) && !form.m_strForeign.IsEmpty())
        line.mForeign = Cy(std::atof(form.m_strForeign.GetString()));
    PutText(line.sDigest, form.m_strDigest);
    if (!AssHasKey(kind, EAssKey::Enter))
        return;
    if (!form.m_strSalesman.IsEmpty())
        PutText(line.sName, form.m_strSalesman);
    if (!form.m_strBill.IsEmpty())
        PutText(line.sBill, form.m_strBill);
}

// The header's date, number and category from the dialog; empty number or
// category texts keep what the header holds.
void PutHead(const CAssLineForm& form, _RegMainInfo& head)
{
    COleDateTime date;
    if (CGetData::StringToTime(form.m_strDate, date))
        head.dtBill = date;
    if (!form.m_strCertNo.IsEmpty())
        head.lRegId = static_cast<LONG>(std::atol(form.m_strCertNo.GetString()));
    if (!form.m_strSign.IsEmpty()) {
        CString code;
        CGetData::GetCode_Include(form.m_strSign, code);
        PutText(head.sSign, code.IsEmpty() ? form.m_strSign : code);
    }
}

// +1 when the line counts in its account's direction, else -1.
double Sign(SHORT lineDirect, SHORT accountDirect) { return (lineDirect != 0) == (accountDirect != 0) ? 1.0 : -1.0; }

// The AssAcc record of a line with its signed figures times factor.
_AssAccInfo Delta(const CAssKindRow& kind, const _RegSubInfo& line, SHORT accountDirect, double factor)
{
    _AssAccInfo info{};
    info.lCodeId = line.lCodeId;
    PutKeys(kind, KeysOf(line), info);
    const double s = Sign(line.bDirect, accountDirect) * factor;
    info.mBegin = Cy(s * R8(line.mMoney));
    info.mFBegin = Cy(s * R8(line.mForeign));
    info.dBegin = s * line.dAmount;
    return info;
}

// The account's direction by its lId; a missing row counts as credit (0),
// a failed read fails.
bool AccountDirect(LONG codeId, SHORT& direct)
{
    direct = 0;
    _CodeInfo* row = nullptr;
    const int rc = g_pDB->Code_GetInfo(row, codeId);
    const ERead r = ReadOutcome(rc, row, row ? 1 : 0);
    if (r == ERead::Rows)
        direct = row->bDirect;
    return r != ERead::Failed;
}

// ---- ids -------------------------------------------------------------------

// The largest of some single-number queries (NULL counts 0); false when one fails.
bool LargestOf(std::initializer_list<const char*> queries, LONG& top)
{
    for (const char* q : queries) {
        LONG v = 0;
        if (!MqCwQueryNumber(g_pDB, q, v))
            return false;
        top = std::max(top, v);
    }
    return true;
}

// Raises a counter to at least v; a counter is never lowered.
bool RaiseCounter(const char* table, LONG v, COpeningTrans& trans)
{
    CString sql;
    sql.Format("UPDATE ABIdTable SET lLastId = %d WHERE sTable = '%s' AND lLastId < %d", static_cast<int>(v), table,
               static_cast<int>(v));
    return trans.Exec(sql);
}

// The posted and the unposted voucher tables share one id space (posting
// moves rows with their ids): a new header and line take ids above both
// counters and every id either table holds.
bool NextHeadId(LONG& next)
{
    const LONG posted = g_pDB->RegMain_GetLastId(), unposted = g_pDB->UnregMain_GetLastId();
    if (posted < 0 || unposted < 0)
        return false;
    LONG top = std::max(posted, unposted);
    if (!LargestOf({"SELECT MAX(lId) FROM RegMain", "SELECT MAX(lTieId) FROM RegMain", "SELECT MAX(lId) FROM UnregMain",
                    "SELECT MAX(lTieId) FROM UnregMain"},
                   top))
        return false;
    next = top + 1;
    return true;
}

bool NextLineId(LONG& next)
{
    const LONG posted = g_pDB->RegSub_GetLastId(), unposted = g_pDB->UnregSub_GetLastId();
    if (posted < 0 || unposted < 0)
        return false;
    LONG top = std::max(posted, unposted);
    if (!LargestOf({"SELECT MAX(lId) FROM RegSub", "SELECT MAX(lId) FROM UnregSub"}, top))
        return false;
    next = top + 1;
    return true;
}

// Inserts a row with the next id of the shared id space (nextId), the
// posted table's counter raised to just below it and the unposted one's to
// it; add inserts the row for the id it is given and answers the id it got.
template <class TRecord, class TAdd>
bool AddWithSharedId(TRecord& rec, bool (*nextId)(LONG&), const char* pszPosted, const char* pszUnposted, TAdd add,
                     COpeningTrans& trans)
{
    LONG next = 0;
    if (!nextId(next)) {
        trans.Fail();
        return false;
    }
    if (!RaiseCounter(pszPosted, next - 1, trans))
        return false;
    LONG id = 0;
    if (!trans.Check(add(next, id)))
        return false;
    if (id != next) {
        trans.Fail();
        return false;
    }
    rec.lId = id;
    return RaiseCounter(pszUnposted, id, trans);
}

// Inserts the header with the next id of the shared id space; its lTieId is
// its own lId.
bool AddHead(_RegMainInfo& head, COpeningTrans& trans)
{
    return AddWithSharedId(
        head, &NextHeadId, "RegMain", "UnregMain",
        [&head](LONG next, LONG& id) {
            head.lTieId = next;
            return g_pDB->RegMain_AddNew(&head, id);
        },
        trans);
}

bool AddLine(_RegSubInfo& line, COpeningTrans& trans)
{
    return AddWithSharedId(
        line, &NextLineId, "RegSub", "UnregSub",
        [&line](LONG, LONG& id) { return g_pDB->RegSub_AddNew(&line, id); }, trans);
}

// The RegSub line of that lId, or the first one of a voucher.
ERead ReadLine(const char* column, LONG id, _RegSubInfo& line)
{
    CString where;
    where.Format("%s = %d", column, static_cast<int>(id));
    return FirstRecord<_RegSubInfo>(&CMqCwDB::RegSub_GetInfo, &CMqCwDB::RegSub_ReleaseAllBuffer, where, line);
}
ERead ReadLine(LONG lLineId, _RegSubInfo& line) { return ReadLine("lId", lLineId, line); }

ERead ReadHead(LONG lTieId, _RegMainInfo& head)
{
    CString where;
    where.Format("lTieId = %d", static_cast<int>(lTieId));
    return FirstRecord<_RegMainInfo>(&CMqCwDB::RegMain_GetInfo, &CMqCwDB::RegMain_ReleaseAllBuffer, where, head);
}


}  // namespace

CAssWriteResult AssAddLine(const CAssKindRow& kind, const CString& accountText, int nAmountKind,
                           const CAssLineForm& form)
{
    if (form.m_bInvalid || !SelectAccountSet())
        return Refused(nullptr);
    mx::setting::CTableLock lock({{kind.szLockList, 1}, {kWritten, 2}});
    if (!lock.Held())
        return Refused(nullptr);

    // The account and its direction.
    CString code;
    CGetData::GetCode_Include(accountText, code);
    _CodeInfo account{};
    if (FirstRecord<_CodeInfo>(&CMqCwDB::Code_GetInfo, &CMqCwDB::Code_ReleaseAllBuffer,
                               "sCode = " + CMqCwDB::SQLQuote(code), account) != ERead::Rows)
        return Refused(kNoAccount);
    const LONG codeId = account.lId;
    const SHORT accountDirect = account.bDirect;

    CAssKeys keys;
    CString message;
    switch (LookUpKeys(kind, form, codeId, true, keys, message)) {
    case EFind::Missing:
        return Refused(message);
    case EFind::Failed:
        return Failed();
    case EFind::Found:
        break;
    }

    _RegMainInfo head{};
    PutHead(form, head);
    _RegSubInfo line{};
    line.dtDate = COleDateTime(1899, 12, 31, 0, 0, 0);
    line.bBegin = 1;
    line.lCodeId = codeId;
    PutKeys(kind, keys, line);
    PutFigures(kind, form, nAmountKind, line);

    COpeningTrans trans;
    AssBeginChange change;
    if (AddHead(head, trans)) {
        line.lTieId = head.lId;
        change.info = Delta(kind, line, accountDirect, 1.0);
        if (PostBeginTotals(kind, change, trans))
            AddLine(line, trans);
    }
    if (!trans.Commit())
        return Failed();
    CAssWriteResult r;
    r.bOk = true;
    r.line = line;
    r.head = head;
    return r;
}

namespace {

// Modify and delete: under the taken locks, the line and its account's
// direction. false with the answer in refused: the locks given up, the line
// gone (missing: the message, nullptr none) or a read that failed.
bool ReadLockedLine(const mx::setting::CTableLock& lock, LONG lLineId, const char* missing, _RegSubInfo& line,
                    SHORT& accountDirect, CAssWriteResult& refused)
{
    if (!lock.Held()) {
        refused = Refused(nullptr);
        return false;
    }
    switch (ReadLine(lLineId, line)) {
    case ERead::None:
        refused = Refused(missing);
        return false;
    case ERead::Failed:
        refused = Failed();
        return false;
    case ERead::Rows:
        break;
    }
    if (!AccountDirect(line.lCodeId, accountDirect)) {
        refused = Failed();
        return false;
    }
    return true;
}

}  // namespace

CAssWriteResult AssModifyLine(const CAssKindRow& kind, LONG lLineId, int nAmountKind, const CAssLineForm& form)
{
    if (form.m_bInvalid || !SelectAccountSet())
        return Refused(nullptr);
    mx::setting::CTableLock lock({{kind.szLockList, 1}, {kWritten, 2}});
    _RegSubInfo line{};
    SHORT accountDirect = 0;
    CAssWriteResult refused;
    if (!ReadLockedLine(lock, lLineId, nullptr, line, accountDirect, refused))
        return refused;
    const _RegSubInfo old = line;

    CAssKeys keys;
    CString message;
    switch (LookUpKeys(kind, form, line.lCodeId, false, keys, message)) {
    case EFind::Missing:
        return Refused(message);
    case EFind::Failed:
        return Failed();
    case EFind::Found:
        break;
    }
    PutKeys(kind, keys, line);
    PutFigures(kind, form, nAmountKind, line);

    // The totals move from the stored line to the line as it is written.
    AssBeginChange change;
    change.info = Delta(kind, line, accountDirect, 1.0);
    const _AssAccInfo was = Delta(kind, old, accountDirect, 1.0);
    change.mOldBegin = R8(was.mBegin);
    change.mOldFBegin = R8(was.mFBegin);
    change.dOldBegin = was.dBegin;
    PutOldKeys(kind, KeysOf(old), change);

    COpeningTrans trans;
    _RegMainInfo head{};
    if (PostBeginTotals(kind, change, trans) && trans.Check(g_pDB->RegSub_Edit(&line))) {
        // A line whose header is gone keeps its change; the header is not made.
        switch (ReadHead(line.lTieId, head)) {
        case ERead::Failed:
            trans.Fail();
            break;
        case ERead::None:
            head = _RegMainInfo{};
            break;
        case ERead::Rows:
            PutHead(form, head);
            trans.Check(g_pDB->RegMain_Edit(&head));
            break;
        }
    }
    if (!trans.Commit())
        return Failed();
    CAssWriteResult r;
    r.bOk = true;
    r.line = line;
    r.head = head;
    return r;
}

CAssWriteResult AssDeleteLine(const CAssKindRow& kind, LONG lLineId)
{
    if (!SelectAccountSet())
        return Refused(nullptr);
    mx::setting::CTableLock lock({{kind.szLockList, 1}, {kWritten, 2}});
    _RegSubInfo line{};
    SHORT accountDirect = 0;
    CAssWriteResult refused;
    if (!ReadLockedLine(lock, lLineId, kDeleteError, line, accountDirect, refused))
        return refused;

    COpeningTrans trans;
    AssBeginChange change;
    change.info = Delta(kind, line, accountDirect, -1.0);
    if (PostBeginTotals(kind, change, trans) && trans.Check(g_pDB->RegSub_Delete(line.lId))) {
        // The header goes with the voucher's last line.
        _RegSubInfo other{};
        const ERead left = ReadLine("lTieId", line.lTieId, other);
        _RegMainInfo head{};
        if (left == ERead::Failed)
            trans.Fail();
        else if (left == ERead::None) {
            const ERead h = ReadHead(line.lTieId, head);
            if (h == ERead::Failed)
                trans.Fail();
            else if (h == ERead::Rows)
                trans.Check(g_pDB->RegMain_Delete(head.lId));
        }
    }
    if (!trans.Commit())
        return Failed();
    CAssWriteResult r;
    r.bOk = true;
    r.line = line;
    return r;
}

int AssProjectClass(LONG lCodeId, CString& code)
{
    code.Empty();
    CString where;
    where.Format("lCodeId = %d", static_cast<int>(lCodeId));
    _ProjCodesInfo first{};
    switch (FirstRecord<_ProjCodesInfo>(&CMqCwDB::ProjCodes_GetInfo, &CMqCwDB::ProjCodes_ReleaseAllBuffer, where,
                                        first)) {
    case ERead::Failed:
        return -1;
    case ERead::None:
        return 0;
    case ERead::Rows:
        break;
    }
    const CString c = ColumnText(first.sItemId);
    const int n = c.GetLength();
    bool plain = n >= 1 && n <= 2;
    for (int i = 0; plain && i < n; ++i)
        plain = std::isalnum(static_cast<unsigned char>(c[i])) != 0 && static_cast<unsigned char>(c[i]) < 0x80;
    if (!plain)
        return 0;
    code = c;
    return 1;
}

}  // namespace mx::opening
