// Numbering, the change check, cleaning before a save, the save into the
// unposted or the posted tables, deletion and voiding of vouchers. Every
// write runs under the voucher locks in one transaction, and the number and
// the row ids are taken inside it, so two workstations never share a number
// and a failure at any statement leaves the database as it was.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "AuxKinds.h"
#include "CertificLocks.h"
#include "CertificSql.h"
#include "CertificTrans.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MakeCertific.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxFormCtl.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "MqCwQuery.h"

using mx::certific::DateSql;
using mx::certific::InsertSql;
using mx::certific::MoneySql;
using mx::certific::UpdateSql;

namespace {

constexpr const char* kCaption = "翎澈财务软件";
constexpr const char* kAudited = "该凭证已审核!";
constexpr const char* kVoided = "该凭证已作废!";
constexpr const char* kChangedElsewhere = "该凭证已被他人修改,请重新查看!";

static_assert(sizeof(_RegMainInfo) == sizeof(_UnregMainInfo), "posted and unposted headers share one layout");
static_assert(sizeof(_RegSubInfo) == sizeof(_UnregSubInfo), "posted and unposted lines share one layout");

CString Q(const char* text) { return CMqCwDB::SQLQuote(text); }

CString Num(LONG v)
{
    CString s;
    s.Format("%d", static_cast<int>(v));
    return s;
}

template <size_t N>
void CopyText(char (&field)[N], const char* text)
{
    mqcw::StoreText(field, N, text, std::strlen(text));
}

// The record text up to its terminator, never past the field.
template <size_t N>
std::string Text(const char (&field)[N])
{
    return mqcw::FieldText(field, N);
}

void Inform(const CString& text)
{
    if (!text.IsEmpty())
        MessageBox(nullptr, text, kCaption, MB_OK | MB_ICONINFORMATION);
}

// A number read by a query: through the save's transaction or straight on
// the database object.
using CLongReader = std::function<bool(const CString& sql, LONG& value, bool& found)>;

CLongReader DirectReader(CMqCwDB* pDB)
{
    return [pDB](const CString& sql, LONG& value, bool& found) {
        return MqCwQueryNumber(pDB, sql.GetString(), value, &found);
    };
}

CLongReader TransReader(CMqCwTrans& t)
{
    return [&t](const CString& sql, LONG& value, bool& found) { return t.QueryLong(sql, value, found); };
}

// The next voucher number of the period and category over the posted and
// unposted tables together (with an empty category: the count of the
// period's vouchers plus one). 0 when a read failed.
LONG NumberAfter(const CLongReader& read, int nPeroid, const char* lpszSign)
{
    const bool bAll = !lpszSign || !*lpszSign;
    LONG best = 0;
    for (const char* table : {"RegMain", "UnregMain"}) {
        CString sql;
        if (bAll)
            sql.Format("SELECT COUNT(*) FROM %s WHERE byPeroid = %d", table, nPeroid);
        else
            sql.Format("SELECT MAX(lRegId) FROM %s WHERE byPeroid = %d AND sSign = %s", table, nPeroid,
                       Q(lpszSign).GetString());
        LONG v = 0;
        bool found = false;
        if (!read(sql, v, found))
            return 0;
        if (found && v + 1 > best)
            best = v + 1;
    }
    return best > 0 ? best : 1;
}

// The counter of one table; false when its row is missing.
bool Counter(CCertificTrans& t, const char* table, LONG& last)
{
    bool found = false;
    CString sql;
    sql.Format("SELECT lLastId FROM ABIdTable WHERE sTable = '%s'", table);
    if (!t.QueryLong(sql, last, found) || !found) {
        t.Fail();
        return false;
    }
    return true;
}

// Does the settlement method keep a cheque register?
bool UsesCheques(CCertificTrans& t, const char* sStlId, bool& uses)
{
    LONG v = 0;
    bool found = false;
    uses = false;
    if (!t.QueryLong("SELECT bCheque FROM Settle WHERE sStlId = " + Q(sStlId), v, found))
        return false;
    uses = found && v != 0;
    return true;
}

// Sets the use date of the first cheque with the line's settlement number
// and amount, when the line's method keeps the register.
bool MarkCheque(CCertificTrans& t, const _UnregSubInfo& line, DATE dtUse)
{
    if (!line.sStlNum[0])
        return t.Ok();
    bool uses = false;
    if (!UsesCheques(t, line.sStlId, uses) || !uses)
        return t.Ok();
    LONG id = 0;
    bool found = false;
    const CString find = "SELECT lId FROM Cheque WHERE sChequeId = " + Q(Text(line.sStlNum).c_str()) +
                         " AND mLimit = " + MoneySql(line.mMoney) + " ORDER BY lId";
    if (!t.QueryLong(find, id, found) || !found)
        return t.Ok();
    return t.Exec("UPDATE Cheque SET dtWipeOut = " + DateSql(dtUse) + " WHERE lId = " + Num(id));
}

// The database's audit and void marks of a stored voucher, read under the
// locks; false when the row is gone or the read failed.
bool StoredMarks(CCertificTrans& t, LONG lTieId, LONG& lUCheck, LONG& byFlag)
{
    CCertificRows rows;
    if (!t.Query("SELECT lUCheck, byFlag FROM UnregMain WHERE lTieId = " + Num(lTieId), rows) || rows.size() != 1 ||
        rows[0].size() != 2) {
        t.Fail();
        return false;
    }
    lUCheck = static_cast<LONG>(std::atol(rows[0][0].c_str()));
    byFlag = static_cast<LONG>(std::atol(rows[0][1].c_str()));
    return true;
}

// The voucher's key (period, category, number) of its allocation and sales rows.
struct CVoucherKey
{
    LONG lPeroid = 0;
    std::string sSign;
    LONG lRegId = 0;

    explicit CVoucherKey(const _UnregMainInfo& h) : lPeroid(h.byPeroid), sSign(Text(h.sSign)), lRegId(h.lRegId) {}
    template <class R>
    bool Owns(const R& r) const
    {
        return r.lPeroid == lPeroid && r.lRegId == lRegId && Text(r.sSign) == sSign;
    }
    CString Where() const
    {
        CString s;
        s.Format("lPeroid = %d AND sSign = %s AND lRegId = %d", static_cast<int>(lPeroid), Q(sSign.c_str()).GetString(),
                 static_cast<int>(lRegId));
        return s;
    }
};

// The tables a save writes: the unposted pair with the voucher's cash-flow,
// sales and cheque rows, or the posted pair with its posting mark.
struct CSaveKind
{
    int nMainTable;
    int nSubTable;
    const char* lpszMain;
    const char* lpszSub;
    bool bLineData;  // cash-flow allocations, sales rows and cheque dates
    bool bPostMark;  // one Postcond row for the voucher
};

constexpr CSaveKind kUnposted = {MQCW_TBL_UnregMain, MQCW_TBL_UnregSub, "UnregMain", "UnregSub", true, false};
constexpr CSaveKind kPosted = {MQCW_TBL_RegMain, MQCW_TBL_RegSub, "RegMain", "RegSub", false, true};

// What a committed save hands back to the voucher in memory.
struct CSavePlan
{
    _UnregMainInfo head{};
    std::vector<LONG> lineIds;  // page order
    std::vector<int> cashRows;  // m_arrCashFlow entries written
    std::vector<int> sellRows;  // m_arrSellInfo entries written
    CString sVersion;           // the stored version the save leaves
    bool bChanged = false;      // refused: changed elsewhere since loaded
};

// Whether the stored voucher is still the version the workstation loaded;
// refusal and changed are set when it is not (changed on another
// workstation, posted or deleted meanwhile).
bool StillAsLoaded(CCertificTrans& t, LONG lTieId, const CString& loaded, CString& refusal, bool& changed)
{
    if (loaded.IsEmpty())
        return true;  // not loaded by the model: its caller read the row itself
    CString now;
    if (!StoredVoucherVersion(t, lTieId, now))
        return false;
    if (now == loaded && !now.IsEmpty())
        return true;
    refusal = kChangedElsewhere;
    changed = true;
    t.Fail();
    return false;
}

}  // namespace

bool PairedCounter(CMqCwTrans& t, const char* posted, const char* unposted, LONG& last)
{
    CCertificRows rows;
    CString sql;
    sql.Format("SELECT lLastId FROM ABIdTable WHERE sTable IN ('%s', '%s')", posted, unposted);
    if (!t.Query(sql, rows) || rows.size() != 2) {
        t.Fail();
        return false;
    }
    last = 0;
    for (const auto& r : rows)
        last = std::max(last, static_cast<LONG>(std::atol(r.at(0).c_str())));
    return true;
}

LONG NextCertificNumber(CMqCwTrans& t, int nPeroid, const char* lpszSign)
{
    return NumberAfter(TransReader(t), nPeroid, lpszSign);
}

// ---- numbering ----

LONG CMakeCertific::GetNextID(int nPeroid, const char* lpszSign)
{
    if (m_pCurForm && (m_nDisplayMode == kDisplayNormal || m_nDisplayMode == kDisplayForeign)) {
        const CString sign = m_pCurForm->GetCellContent("Y3");
        for (int i = 0; i < CGetData::m_csaSignTable.GetSize(); ++i)
            if (CGetData::m_csaSignTable.GetAt(i) == sign && i < CGetData::m_csaSignNameTable.GetSize())
                m_pCurForm->SetCellContent("Z0", CGetData::m_csaSignNameTable.GetAt(i));
    }
    if (!m_pDB || m_pDB->DBSelect(m_lpszDBName.GetString()) == 0)
        return 0;
    return NumberAfter(DirectReader(m_pDB), nPeroid, lpszSign);
}

int CMakeCertific::IsMonthLastCertific(const CCertificInfo* pCertific)
{
    if (!pCertific || !m_pDB || m_pDB->DBSelect(m_lpszDBName.GetString()) == 0)
        return 0;
    const _UnregMainInfo& h = pCertific->m_mainInfo;
    const CLongReader read = DirectReader(m_pDB);
    LONG larger = 0;
    for (const char* table : {"RegMain", "UnregMain"}) {
        CString sql;
        sql.Format("SELECT MAX(lRegId) FROM %s WHERE byPeroid = %d AND sSign = %s", table, h.byPeroid,
                   Q(Text(h.sSign).c_str()).GetString());
        LONG v = 0;
        bool found = false;
        if (!read(sql, v, found))
            return 0;
        if (found)
            larger = std::max(larger, v);
    }
    return h.lRegId >= larger ? 1 : 0;
}

void CMakeCertific::GetNewRDJMainData(_UnregMainInfo& header)
{
    header = _UnregMainInfo{};
    if (CGetData::m_csaSignTable.GetSize() > 0)
        CopyText(header.sSign, CGetData::m_csaSignTable.GetAt(0).GetString());
    // The business date, unless it lies after the computer's clock, which
    // the date check refuses: then today, when it is in the business year.
    COleDateTime bill(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    if (bill > now && now.GetYear() == bill.GetYear())
        bill.SetDate(now.GetYear(), now.GetMonth(), now.GetDay());
    header.byPeroid = static_cast<BYTE>(bill.GetMonth());
    header.lRegId = GetNextID(header.byPeroid, header.sSign);
    header.dtBill = bill.m_dt;
    header.lUBill = g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : 0;
    // The id the save will give it as things stand; the save takes it again.
    if (m_pDB && m_pDB->DBSelect(m_lpszDBName.GetString()) != 0) {
        LONG last = 0;
        bool found = false;
        DirectReader(m_pDB)("SELECT MAX(lLastId) FROM ABIdTable WHERE sTable IN ('RegMain', 'UnRegMain')", last, found);
        header.lTieId = last + 1;
    }
}

// ---- change check ----

int CMakeCertific::IsCurCertificNeedSave()
{
    CCertificInfo* v = m_pCurCertific;
    if (!v)
        return 0;
    if (v->m_byState & kCertificNew) {
        const CCertificSubPageInfo* page = v->GetAt(0);
        const CCertificSubItemInfo* line = page ? page->GetAt(0) : nullptr;
        return line && (line->m_subInfo.lCodeId != 0 || line->m_subInfo.mMoney.int64 != 0) ? 1 : 0;
    }
    // A change found before stays one until it is saved: a save that failed
    // after the flags were cleared must not lose a change of the allocations.
    if (*v == m_oldCertific && !m_bCashFlowChanged && !m_bSellChanged && !(v->m_byState & kCertificChanged))
        return 0;
    if (g_lpLogonUserInfo && v->m_mainInfo.lUBill == g_lpLogonUserInfo->lUserId) {
        v->m_byState |= kCertificChanged;
        m_bCashFlowChanged = m_bSellChanged = FALSE;
        return 1;
    }
    Inform("不能修改别人所制的凭证!");
    RecoverCurrentCertific();
    DisplayACertific(nullptr, FALSE);
    if (m_pCurForm)
        m_pCurForm->SetCellFocus("Y2");
    return 0;
}

void CMakeCertific::BuildCurrentCertificPromptString(CString& strText) const
{
    strText.Empty();
    if (!m_pCurCertific)
        return;
    const _UnregMainInfo& h = m_pCurCertific->m_mainInfo;
    const COleDateTime bill(h.dtBill);
    strText.Format("%d年%02d月《%s 字 第 %0d 号》凭证已经改变,您要保存吗?", bill.GetYear(), bill.GetMonth(),
                   Text(h.sSign).c_str(), static_cast<int>(h.lRegId));
}

void CMakeCertific::RecoverCurrentCertific()
{
    if (!m_pCurCertific)
        m_pCurCertific = new CCertificInfo;
    else if (m_pCurCertific->m_byState & kCertificNew)
        m_pCurCertific->RemoveAll();
    *m_pCurCertific = m_oldCertific;
    m_pCurSubPage = m_pCurCertific->GetAt(0);
    if (!m_pCurSubPage)
        CreateSubPage();
}

// ---- saving ----

namespace {

// The statements of one save, all on t; plan gets what the voucher takes
// over once they are committed. False on the first failure or refusal
// (refusal then holds the message).
bool WriteCertific(CCertificTrans& t, const CSaveKind& kind, CCertificInfo& v, const CCertificInfo& o,
                   const CMxArray<CCashFlowRecord>& cash, const CMxArray<CSellInfoRow>& sells, CSavePlan& plan,
                   CString& refusal)
{
    _UnregMainInfo& head = plan.head;
    head = v.m_mainInfo;
    const CVoucherKey shown(head);  // the key the sales rows were made under
    const bool isNew = (v.m_byState & kCertificNew) != 0;

    LONG mainLast = 0, subLast = 0;
    if (!PairedCounter(t, "RegMain", "UnRegMain", mainLast) || !PairedCounter(t, "RegSub", "UnRegSub", subLast))
        return false;

    if (isNew) {
        const COleDateTime bill(head.dtBill);
        if (bill.GetStatus() != COleDateTime::valid) {
            t.Fail();
            return false;
        }
        head.byPeroid = static_cast<BYTE>(bill.GetMonth());
        head.dtBill = COleDateTime(bill.GetYear(), bill.GetMonth(), bill.GetDay(), 0, 0, 0).m_dt;
        head.lRegId = NumberAfter(TransReader(t), head.byPeroid, head.sSign);
        head.lId = head.lTieId = mainLast + 1;
        if (!t.Exec(InsertSql(kind.nMainTable, &head)))
            return false;
    } else {
        if (!kind.bPostMark) {
            LONG lUCheck = 0, byFlag = 0;
            if (!StoredMarks(t, head.lTieId, lUCheck, byFlag))
                return false;
            if (lUCheck != 0 || byFlag == 1) {
                refusal = lUCheck != 0 ? kAudited : kVoided;
                t.Fail();
                return false;
            }
            if (!StillAsLoaded(t, head.lTieId, o.m_sStoredVersion, refusal, plan.bChanged))
                return false;
        }
        if ((v.m_byState & kCertificChanged) && (!RecordsEqual(head, o.m_mainInfo) || head.byFlag == 2)) {
            if (head.byFlag == 2)
                head.byFlag = 0;
            if (!t.Exec(UpdateSql(kind.nMainTable, &head)))
                return false;
        }
    }
    const CVoucherKey key(head);

    CString clear;
    clear.Format("DELETE FROM %s WHERE lTieId = %d;\r\n", kind.lpszSub, static_cast<int>(head.lTieId));
    if (kind.bLineData)
        clear += "DELETE FROM IoCashTable WHERE " + key.Where() + ";\r\nDELETE FROM SellMTable WHERE " + key.Where() +
                 ";\r\n";
    if (!t.Exec(clear))
        return false;

    if (kind.bLineData)
        for (int p = 0; p < o.GetSize(); ++p)
            for (int r = 0; r < o.GetAt(p)->GetSize(); ++r)
                if (!MarkCheque(t, o.GetAt(p)->GetAt(r)->m_subInfo, 0.0))
                    return false;

    if (kind.bPostMark) {
        _PostcondInfo mark{};
        mark.lId = head.lId;
        CopyText(mark.sSign, Text(head.sSign).c_str());
        mark.byPeroid = head.byPeroid;
        mark.lRegId = head.lRegId;
        mark.lIdexId = head.lTieId;
        CString sql;
        sql.Format("DELETE FROM Postcond WHERE lId > 0 AND (byPeroid <> %d OR lId = %d);\r\n", head.byPeroid,
                   static_cast<int>(head.lId));
        sql += InsertSql(MQCW_TBL_Postcond, &mark) +
               ";\r\nUPDATE ABIdTable SET lLastId = (SELECT MAX(lId) FROM Postcond) WHERE sTable = 'Postcond';\r\n";
        if (!t.Exec(sql))
            return false;
    }

    LONG lineId = subLast, cashId = 0, sellId = 0;
    bool cashCounter = false, sellCounter = false;
    for (int p = 0; p < v.GetSize(); ++p) {
        const CCertificSubPageInfo* page = v.GetAt(p);
        for (int r = 0; r < page->GetSize(); ++r) {
            _UnregSubInfo line = page->GetAt(r)->m_subInfo;
            line.lTieId = head.lTieId;
            line.lId = ++lineId;
            plan.lineIds.push_back(line.lId);
            CString batch = InsertSql(kind.nSubTable, &line) + ";\r\n";
            if (!kind.bLineData) {
                if (!t.Exec(batch))
                    return false;
                continue;
            }
            const LONG running = p * kCertificPageLines + r + 1;
            bool sideKnown = false, debitSide = true;
            for (int i = 0; i < cash.GetSize(); ++i) {
                const CCashFlowRecord& c = cash[i];
                // The allocations are the current voucher's own (emptied when
                // another is made or loaded): a line's are its, whatever
                // number the header showed when they were made.
                if (c.nRow != running || c.lCodeId != line.lCodeId)
                    continue;
                if (!cashCounter && !(cashCounter = Counter(t, "IoCashTable", cashId)))
                    return false;
                if (!sideKnown) {
                    LONG accountDirect = 0;
                    bool found = false;
                    if (!t.QueryLong("SELECT bDirect FROM Code WHERE lId = " + Num(line.lCodeId), accountDirect, found) ||
                        !found) {
                        t.Fail();
                        return false;
                    }
                    sideKnown = true;
                    debitSide = (line.bDirect != 0) == (accountDirect != 0);
                }
                _IoCashTableInfo row{};
                row.lId = ++cashId;
                row.lTieId = head.lTieId;
                row.lPeroid = key.lPeroid;
                CopyText(row.sSign, key.sSign.c_str());
                row.lRegId = key.lRegId;
                row.nRow = line.nRow;
                CopyText(row.sItemCode, Text(c.sItemCode).c_str());
                (debitSide ? row.mDebet : row.mCredit) = c.mMoney;
                batch += InsertSql(MQCW_TBL_IoCashTable, &row) + ";\r\n";
                plan.cashRows.push_back(i);
            }
            for (int i = 0; i < sells.GetSize(); ++i) {
                const CSellInfoRow& s = sells[i];
                if (s.nRow != running || s.lCodeId != line.lCodeId || !shown.Owns(s))
                    continue;
                if (!sellCounter && !(sellCounter = Counter(t, "SellMTable", sellId)))
                    return false;
                _SellMTableInfo row{};
                row.lId = ++sellId;
                row.lTieId = head.lTieId;
                row.lPeroid = key.lPeroid;
                CopyText(row.sSign, key.sSign.c_str());
                row.lRegId = key.lRegId;
                row.nRow = line.nRow;
                CopyText(row.sPayId, Text(s.sPayId).c_str());
                CopyText(row.sFoundId, Text(s.sFoundId).c_str());
                CopyText(row.sClientId, Text(s.sClientId).c_str());
                CopyText(row.sProjId, Text(s.sProjId).c_str());
                row.lLink = s.lLink;
                batch += InsertSql(MQCW_TBL_SellMTable, &row) + ";\r\n";
                plan.sellRows.push_back(i);
            }
            if (!t.Exec(batch) || !MarkCheque(t, line, line.dtDate))
                return false;
        }
    }

    // Posted and unposted tables share the id counters, so that posting
    // moves rows without new ids: both of a pair get the new last id.
    CString counters;
    if (isNew)
        counters += "UPDATE ABIdTable SET lLastId = " + Num(head.lId) +
                    " WHERE sTable IN ('RegMain', 'UnRegMain');\r\n";
    if (lineId != subLast)
        counters += "UPDATE ABIdTable SET lLastId = " + Num(lineId) + " WHERE sTable IN ('RegSub', 'UnRegSub');\r\n";
    if (cashCounter)
        counters += "UPDATE ABIdTable SET lLastId = " + Num(cashId) + " WHERE sTable = 'IoCashTable';\r\n";
    if (sellCounter)
        counters += "UPDATE ABIdTable SET lLastId = " + Num(sellId) + " WHERE sTable = 'SellMTable';\r\n";
    if (!counters.IsEmpty() && !t.Exec(counters))
        return false;
    return kind.bPostMark || StoredVoucherVersion(t, head.lTieId, plan.sVersion);
}

// The save of either kind: refused when the totals differ or a lock was
// refused; one transaction under the locks; the voucher in memory takes the
// stored header, ids and numbers only once they are committed.
int SaveWith(CMakeCertific& m, const CSaveKind& kind, CCertificInfo* v, const CCertificInfo* o)
{
    if (!v || !m.m_pDB || m.m_pDB->DBSelect(m.m_lpszDBName.GetString()) == 0)
        return 0;
    const CCertificInfo& saved = o ? *o : *v;
    v->ConfirmCertificState(saved);
    v->ArrangeSubLine();
    v->CalculateTotalSum();
    if (v->m_cyDebit.int64 != v->m_cyCredit.int64)
        return 0;
    CSavePlan plan;
    CString refusal;
    bool stored = false;
    {
        CCertificSaveLocks locks(m.m_pDB);
        if (!locks.Ok())
            return 0;
        CCertificTrans t(m.m_pDB);
        stored = WriteCertific(t, kind, *v, saved, m.m_arrCashFlow, m.m_arrSellInfo, plan, refusal) && t.Commit();
    }
    if (!stored) {
        Inform(refusal);
        m.m_bChangedElsewhere = plan.bChanged;
        return 0;
    }
    v->m_mainInfo = plan.head;
    v->m_sStoredVersion = plan.sVersion;
    size_t n = 0;
    for (int p = 0; p < v->GetSize(); ++p)
        for (int r = 0; r < v->GetAt(p)->GetSize(); ++r) {
            _UnregSubInfo& line = v->GetAt(p)->GetAt(r)->m_subInfo;
            line.lTieId = plan.head.lTieId;
            line.lId = plan.lineIds[n++];
        }
    const CVoucherKey key(plan.head);
    for (int i : plan.cashRows) {
        CCashFlowRecord& c = m.m_arrCashFlow[i];
        c.lPeroid = key.lPeroid;
        CopyText(c.sSign, key.sSign.c_str());
        c.lRegId = key.lRegId;
    }
    for (int i : plan.sellRows) {
        CSellInfoRow& s = m.m_arrSellInfo[i];
        s.lPeroid = key.lPeroid;
        CopyText(s.sSign, key.sSign.c_str());
        s.lRegId = key.lRegId;
    }
    return 1;
}

}  // namespace

int CMakeCertific::SaveACertific(CCertificInfo* pCertific, const CCertificInfo* pSaved)
{
    return SaveWith(*this, kUnposted, pCertific, pSaved);
}

int CMakeCertific::SaveRegCertific(CCertificInfo* pCertific, const CCertificInfo* pSaved)
{
    return SaveWith(*this, kPosted, pCertific, pSaved);
}

int CMakeCertific::SaveCurrentCertific()
{
    m_bChangedElsewhere = FALSE;
    if (!m_pCurCertific)
        return 0;
    if (!SaveACertific(m_pCurCertific, &m_oldCertific)) {
        if (m_bChangedElsewhere)
            ShowStoredOrNearest(_UnregMainInfo(m_oldCertific.m_mainInfo));
        return 0;
    }
    m_pCurCertific->m_byState = kCertificStored;
    for (int p = 0; p < m_pCurCertific->GetSize(); ++p)
        for (int r = 0; r < m_pCurCertific->GetAt(p)->GetSize(); ++r)
            m_pCurCertific->GetAt(p)->GetAt(r)->m_byState = kLineStored;
    SetOldCertific(*m_pCurCertific);
    // The allocations and the sales rows went into the store with it: a
    // new voucher's flags stayed set and leaving it asked to save again.
    m_bCashFlowChanged = m_bSellChanged = FALSE;
    return 1;
}

// ---- deletion and voiding ----

void CMakeCertific::ShowStoredOrNearest(_UnregMainInfo shown)
{
    // shown is a copy: the voucher it came from goes with the reload.
    if (ShowStoredCertific(shown.lTieId, TRUE))
        return;
    CCertificInfo gone;
    gone.m_mainInfo = shown;
    if (!GetPrev_OR_NextCertific(&gone, -1, 0) && !GetPrev_OR_NextCertific(&gone, 1, 0))
        CreateCertific();
    DisplayACertific(nullptr, TRUE);
}

namespace {

// What a stored voucher must still be in the database before it is deleted
// or voided: the version loaded, not audited, and the void mark as shown.
bool MayChange(CCertificTrans& t, const CCertificInfo& v, CString& refusal, bool& changed)
{
    const _UnregMainInfo& shown = v.m_mainInfo;
    LONG lUCheck = 0, byFlag = 0;
    if (!StoredMarks(t, shown.lTieId, lUCheck, byFlag))
        return false;
    if (lUCheck != 0)
        refusal = kAudited;
    else if (byFlag != shown.byFlag)
        refusal = kVoided;
    if (!refusal.IsEmpty()) {
        t.Fail();
        return false;
    }
    return StillAsLoaded(t, shown.lTieId, v.m_sStoredVersion, refusal, changed);
}

}  // namespace

int CMakeCertific::DeleteACertific(CCertificInfo* pCertific, const std::vector<CString>& alsoRun)
{
    if (!pCertific || !m_pDB || m_pDB->DBSelect(m_lpszDBName.GetString()) == 0)
        return 0;
    m_bChangedElsewhere = FALSE;
    const _UnregMainInfo head = pCertific->m_mainInfo;
    const CVoucherKey key(head);
    CString refusal;
    bool done = false, changed = false;
    {
        CCertificSaveLocks locks(m_pDB);
        if (!locks.Ok())
            return 0;
        CCertificTrans t(m_pDB);
        // Every line, allocation and sales row of the voucher goes with it,
        // also those written since it was loaded.
        CString sql;
        sql.Format("DELETE FROM UnregSub WHERE lTieId = %d;\r\n", static_cast<int>(head.lTieId));
        sql += "DELETE FROM IoCashTable WHERE " + key.Where() + ";\r\nDELETE FROM SellMTable WHERE " + key.Where() +
               ";\r\nDELETE FROM UnregMain WHERE lTieId = " + Num(head.lTieId) + ";\r\n";
        done = MayChange(t, *pCertific, refusal, changed) && t.Exec(sql);
        for (const CString& s : alsoRun)
            done = done && t.Exec(s);
        done = done && t.Commit();
    }
    if (!done) {
        Inform(refusal);
        if ((m_bChangedElsewhere = changed) && pCertific == m_pCurCertific)
            ShowStoredOrNearest(head);
        return 0;
    }
    for (int i = m_arrCashFlow.GetSize() - 1; i >= 0; --i)
        if (key.Owns(m_arrCashFlow[i]))
            m_arrCashFlow.RemoveAt(i);
    for (int i = m_arrSellInfo.GetSize() - 1; i >= 0; --i)
        if (key.Owns(m_arrSellInfo[i]))
            m_arrSellInfo.RemoveAt(i);
    if (pCertific == m_pCurCertific) {
        // The set search reads the key only; the voucher object goes with the move.
        CCertificInfo gone;
        gone.m_mainInfo = head;
        if (!GetPrev_OR_NextCertific(&gone, -1, 0) && !GetPrev_OR_NextCertific(&gone, 1, 0))
            CreateCertific();
    }
    return 1;
}

int CMakeCertific::EraseCurrentCertific()
{
    CCertificInfo* v = m_pCurCertific;
    if (!v || !m_pDB || m_pDB->DBSelect(m_lpszDBName.GetString()) == 0)
        return 0;
    m_bChangedElsewhere = FALSE;
    const BYTE flag = v->m_mainInfo.byFlag == 1 ? 0 : 1;
    CString refusal, version;
    bool done = false, changed = false;
    {
        CCertificSaveLocks locks(m_pDB);
        if (!locks.Ok())
            return 0;
        CCertificTrans t(m_pDB);
        CString sql;
        sql.Format("UPDATE UnregMain SET byFlag=%d WHERE lTieId=%d", flag, static_cast<int>(v->m_mainInfo.lTieId));
        done = MayChange(t, *v, refusal, changed) && t.Exec(sql) &&
               StoredVoucherVersion(t, v->m_mainInfo.lTieId, version) && t.Commit();
    }
    if (!done) {
        Inform(refusal);
        if ((m_bChangedElsewhere = changed))
            ShowStoredOrNearest(_UnregMainInfo(v->m_mainInfo));
        return 0;
    }
    v->m_mainInfo.byFlag = flag;
    v->m_sStoredVersion = version;
    DisplayACertific(nullptr, TRUE);
    return 1;
}

// ---- cleaning before a save ----

namespace {

// The auxiliary book an account's lines are checked against: the object
// letters that lead its sAssBook must spell one of these exactly (none: a
// line without keys). A line carries the ids of the book's keyed kinds and
// no other; lookedUp are the kinds whose objects are looked up in their
// directories (a person or unit with the department beside it).
struct CLineBook
{
    CAuxKindSet book;
    CAuxKindSet lookedUp;
};

constexpr CLineBook kLineBooks[] = {
    {{}, {}},
    {{EAuxKind::Person}, {EAuxKind::Person, EAuxKind::Dept}},
    {{EAuxKind::Unit, EAuxKind::Dept}, {EAuxKind::Unit, EAuxKind::Dept}},
    {{EAuxKind::Unit, EAuxKind::Project}, {EAuxKind::Project}},
    {{EAuxKind::Dept, EAuxKind::Project}, {EAuxKind::Project}},
    {{EAuxKind::Unit}, {}},
    {{EAuxKind::Dept}, {}},
    {{EAuxKind::Project}, {EAuxKind::Project}},
};

// The kinds whose ids the line carries.
CAuxKindSet KeysOf(const _UnregSubInfo& l)
{
    CAuxKindSet keys;
    for (const CAuxKind& k : AuxKinds())
        if (k.pUnregKey && l.*k.pUnregKey)
            keys = keys | CAuxKindSet{k.kind};
    return keys;
}

const CLineBook* BookOf(const std::string& assBook)
{
    std::string letters;
    for (char c : assBook) {
        const CAuxKind* k = AuxKindOfLetter(c);
        if (!k || !k->lpszKeyColumn)
            break;
        letters += c;
    }
    for (const CLineBook& b : kLineBooks)
        if (letters == AuxLetters(b.book).GetString())
            return &b;
    return nullptr;
}

// The first row of a query on the database object, or none.
bool FirstRow(CMqCwDB* pDB, const CString& sql, std::vector<std::string>& row)
{
    MqCwQueryRow(pDB, sql, row);
    return !row.empty();
}

// The item table of a class code, or "" when the code is not one that fits
// the column (ProjClass.sItemId holds two bytes).
CString ItemTableOfColumn(const std::string& s)
{
    return s.size() < sizeof(_ProjClassInfo{}.sItemId) ? CGetData::ItemTableOf(s.c_str()) : CString();
}

// The message refusing the line, or "" when its account and keys hold.
CString CheckLine(CMqCwDB* pDB, const _UnregSubInfo& l)
{
    std::vector<std::string> code;
    if (!FirstRow(pDB, "SELECT sCode, sCodeName, bEnd, sAssBook FROM Code WHERE lId = " + Num(l.lCodeId), code) ||
        code.size() < 4)
        return "科目已经被修改或删除!";
    CString msg;
    if (std::atoi(code[2].c_str()) == 0) {
        msg.Format("科目%s(%s)不是末级科目!", code[0].c_str(), code[1].c_str());
        return msg;
    }
    const CLineBook* book = BookOf(code[3]);
    if (!book || KeysOf(l) != AuxKeyedKinds(book->book)) {
        msg.Format("科目%s(%s)的辅助核算设置已经被修改!", code[0].c_str(), code[1].c_str());
        return msg;
    }
    auto gone = [](EAuxKind kind) { return CString(AuxKind(kind).lpszGone); };
    std::vector<std::string> row;
    if (book->lookedUp.Has(EAuxKind::Person)) {
        if (!FirstRow(pDB, "SELECT lDeptId FROM Person WHERE lId = " + Num(l.lPersonId), row))
            return gone(EAuxKind::Person);
        const LONG personDept = static_cast<LONG>(std::atol(row[0].c_str()));
        if (!FirstRow(pDB, "SELECT lId FROM Dept WHERE lId = " + Num(l.lDeptId), row))
            return gone(EAuxKind::Dept);
        if (personDept != l.lDeptId)
            return "个人和部门不匹配!";
    }
    if (book->lookedUp.Has(EAuxKind::Unit)) {
        if (!FirstRow(pDB, "SELECT lId FROM Enter WHERE lId = " + Num(l.lEnterId), row))
            return gone(EAuxKind::Unit);
        if (!FirstRow(pDB, "SELECT lId FROM Dept WHERE lId = " + Num(l.lDeptId), row))
            return gone(EAuxKind::Dept);
    }
    if (book->lookedUp.Has(EAuxKind::Project)) {
        if (!FirstRow(pDB, "SELECT sItemId FROM ProjClass WHERE sItemId = " + Q(Text(l.sItemId).c_str()), row))
            return "项目大类已经被修改或删除!";
        const CString table = ItemTableOfColumn(row[0]);
        CString sql;
        sql.Format("Select * From %s Where lId = %d", table.GetString(), static_cast<int>(l.lItemId));
        if (table.IsEmpty() || !FirstRow(pDB, sql, row))
            return gone(EAuxKind::Project);
    }
    return CString();
}

}  // namespace

int CMakeCertific::RemoveInvalidLine()
{
    CCertificInfo* v = m_pCurCertific;
    if (!v)
        return 1;
    if (!m_pDB || m_pDB->DBSelect(m_lpszDBName.GetString()) == 0)
        return 0;
    for (int p = 0; p < v->GetSize(); ++p)
        for (int r = 0; r < v->GetAt(p)->GetSize(); ++r) {
            const _UnregSubInfo& l = v->GetAt(p)->GetAt(r)->m_subInfo;
            if (!l.lCodeId)
                continue;
            const CString msg = CheckLine(m_pDB, l);
            if (!msg.IsEmpty()) {
                Inform(msg);
                return 0;
            }
            // SettleIsExist answers nonzero when the method is gone, after
            // its own message.
            if (l.sStlId[0] && SettleIsExist(CString(Text(l.sStlId).c_str())))
                return 0;
        }
    // Asked for every invalid line first: a No leaves the voucher whole.
    std::vector<std::pair<int, int>> drop;
    for (int p = 0; p < v->GetSize(); ++p)
        for (int r = 0; r < v->GetAt(p)->GetSize(); ++r) {
            const _UnregSubInfo& l = v->GetAt(p)->GetAt(r)->m_subInfo;
            if (!IsEmptySubItem(l)) {
                if (IsValidSubItem(l))
                    continue;
                if (MessageBox(nullptr, "该凭证包含一些不合法的分录，删除吗？", "正在保存凭证...", MB_YESNO | MB_ICONQUESTION) !=
                    IDYES)
                    return 0;
            }
            drop.emplace_back(p, r);
        }
    for (auto it = drop.rbegin(); it != drop.rend(); ++it)
        delete v->GetAt(it->first)->RemoveAt(it->second);
    const bool removed = !drop.empty();
    if (removed)
        RearrangeLines();
    return 1;
}
