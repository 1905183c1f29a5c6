// The base-record and house writes: one transaction each, counted inserts
// of the record layer, house rows checked unchanged under the lock.
#include "SellRecords.h"

#include <cstdlib>

#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MqCwQuery.h"
#include "MqCwLocks.h"
#include "MqCwRecords.h"
#include "MqCwTrans.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "OleCurrency.h"
#include "SellCommon.h"

namespace sellm {

namespace {

// Writes the sales base records, clients and houses to the database, and answers whether a record
// is in use. A write selects the year database, opens a CMqCwTrans, runs its statements and ends a
// successful run in Finish, which commits. Inserts go through CountedInsert, which needs a
// readable counter row before it calls the record layer. Changes to a single house already read go
// through StillThere, and a refusal there ends in Refused, which rolls back and picks the message.
// The functions share the global g_pDB, and a checked house write must keep the order lock,
// transaction, check, write, commit.
CString Q(const char* s) { return CMqCwDB::SQLQuote(s ? s : ""); }

// A fixed field of the record, cut without splitting a character.
template <std::size_t N>
void Field(char (&field)[N], const char* text)
{
    // The array size N is deduced from the field, so the limit follows the record's declaration;
    // null text is stored as empty.
    mx::cashsell::CopyField(field, N, text ? text : "");
}

// Matches the pfnAddNew signature so that kProjectKind can point to it. The record starts zeroed,
// the new id comes back through id, and the return code is left for CountedInsert to check.
int AddProject(CMqCwDB* pDB, const char* code, const char* name, LONG& id)
{
    _SellMProjInfo r{};
    Field(r.sProjId, code);
    Field(r.sProjName, name);
    return pDB->SellMProj_AddNew(&r, id);
}

int AddPay(CMqCwDB* pDB, const char* code, const char* name, LONG& id)
{
    _SellMPayInfo r{};
    Field(r.sPayId, code);
    Field(r.sPayName, name);
    return pDB->SellMPay_AddNew(&r, id);
}

CSellWriteResult Failed(const char* message = kWriteFailed)
{
    CSellWriteResult r;
    r.strMessage = message;
    return r;
}

CSellWriteResult Done(LONG id = 0)
{
    CSellWriteResult r;
    r.bOk = true;
    r.lNewId = id;
    return r;
}

// Commits the transaction; the result says how it ended.
CSellWriteResult Finish(CMqCwTrans& t, LONG id = 0) { return t.Commit() ? Done(id) : Failed(); }

constexpr const char* kNoCounter = "新记录的编号无法取得，没有保存！";

// The counted insert of a table in the transaction: its counter row must be
// readable first; the insert's id, or 0 with the message.
template <class TInsert>
LONG CountedInsert(CMqCwTrans& t, const char* table, CString& message, TInsert insert)
{
    // The counter's value is not used; the query only proves that the row exists and can be read.
    // If the query worked but found no row, t is still Ok and the message is kNoCounter; a failed
    // query gives kWriteFailed.
    LONG last = 0;
    bool found = false;
    if (!t.QueryLong(CString("SELECT lLastId FROM ABIdTable WHERE sTable = '") + table + "'", last, found) || !found) {
        message = t.Ok() ? kNoCounter : kWriteFailed;
        t.Fail();
        return 0;
    }
    LONG id = 0;
    // An insert that reports success but leaves id at 0 or below also counts as failed, since
    // callers take 0 as failure and TransferHouse stores the id as a link.
    if (!t.Check(insert(id)) || id <= 0) {
        message = kWriteFailed;
        t.Fail();
        return 0;
    }
    return id;
}

bool Exists(const CString& sql) { return !QueryRows(sql).empty(); }

// The row still matches what the window read; the condition of the row.
CString RowWhere(const CSellHouseRow& old)
{
    CString s;
    // Matches on the id, the three codes, the status and the link. The same text serves the check
    // and the later UPDATE or DELETE, so both speak of the same row state.
    s.Format("lId = %d AND sProjId = %s AND sFoundId = %s AND sClientId = %s AND lStatus = %d AND lLink = %d",
             static_cast<int>(old.lId), Q(old.strProjId).GetString(), Q(old.strFoundId).GetString(),
             Q(old.strClientId).GetString(), static_cast<int>(old.lStatus), static_cast<int>(old.lLink));
    return s;
}

// Under the lock: the row is unchanged, or the write is refused.
bool StillThere(CMqCwTrans& t, const CSellHouseRow& old)
{
    LONG n = 0;
    bool found = false;
    // A failed query returns without setting kHouseChanged, so Refused reports a write failure;
    // only a count other than 1 reports a changed house.
    if (!t.QueryLong("SELECT COUNT(*) FROM SellMFound WHERE " + RowWhere(old), n, found))
        return false;
    if (!found || n != 1) {
        t.Fail(kHouseChanged);
        return false;
    }
    return true;
}

CSellWriteResult Refused(CMqCwTrans& t)
{
    // The message is taken before the rollback. Any error other than kHouseChanged, including a
    // lock that was not held, is shown as kWriteFailed.
    const CString message = t.Error() == kHouseChanged ? CString(kHouseChanged) : CString(kWriteFailed);
    t.Rollback();
    return Failed(message);
}

// Fills the record for a new row, so it always starts in status 1 with no link. An empty price is
// read as "0", and atof turns an empty difference into 0.
void FillHouse(_SellMFoundInfo& r, const CSellHouseValues& v)
{
    Field(r.sProjId, v.strProjId);
    Field(r.sFoundId, v.strFoundId);
    Field(r.sClientId, v.strClientId);
    CY cy{};
    mx::MoneyFromText(v.strPrice.IsEmpty() ? "0" : v.strPrice.GetString(), cy);
    r.mPrice = cy;
    r.dArea = std::atof(v.strArea);
    r.dDiff = std::atof(v.strDiff);
    r.lStatus = 1;
    r.lLink = 0;
    r.lMode = v.lMode;
}

// A price text as an exact decimal literal of 4 places.
CString PriceSql(const CString& text) { return mx::CMoney::Of(text.GetString()).Literal().c_str(); }

// atof gives 0 for an empty text or one that does not begin with a number, so such an area is
// refused like a typed 0.
bool ZeroArea(const CSellHouseValues& v) { return mx::MoneyIsZero(std::atof(v.strArea)); }

}  // namespace

// The usedBy vector is filled when the program starts. The dialog rows in the other source file
// keep only the address of this object, so they do not depend on which file is initialised first.
const CSellRecordKind kProjectKind{"SellMProj", "sProjId", "sProjName", "项目编码", {"SellMClient", "SellMFound", "SellMTable"}, &AddProject};
const CSellRecordKind kPayKind{"SellMPay", "sPayId", "sPayName", "付款方式编码", {"SellMTable"}, &AddPay};

// Looks in each usedBy table under the kind's own code column, so a table added to the list must
// have a column of that name. For a project this asks SellMClient, SellMFound and SellMTable for a
// row with that sProjId, and stops at the first hit.
bool RecordInUse(const CSellRecordKind& kind, const char* pszCode)
{
    for (const char* table : kind.usedBy)
        if (Exists(CString("SELECT lId FROM ") + table + " WHERE " + kind.pszCodeColumn + " = " + Q(pszCode)))
            return true;
    return false;
}

CSellWriteResult AddRecord(const CSellRecordKind& kind, const char* pszCode, const char* pszName)
{
    if (!SelectYearDB())
        return Failed();
    // Declared before the transaction, so it is destroyed after it and the lock object outlives
    // the commit. The other functions that take locks keep the same order.
    CMqCwLocks locks(g_pDB, {{kind.pszTable, CMqCwLocks::kExclusive}});
    if (!locks.Held())
        return Failed();
    CMqCwTrans t(g_pDB, "SellRecord");
    CString message;
    const LONG id = CountedInsert(t, kind.pszTable, message,
                                  [&](LONG& out) { return kind.pfnAddNew(g_pDB, pszCode, pszName, out); });
    return id ? Finish(t, id) : Failed(message);
}

// Rewrites only the record's own row; the usedBy tables keep the old code. Callers must therefore
// not change the code of a record in use, which the dialog ensures by disabling the code box.
CSellWriteResult EditRecord(const CSellRecordKind& kind, const char* pszOldCode, const char* pszCode,
                            const char* pszName)
{
    if (!SelectYearDB())
        return Failed();
    CMqCwTrans t(g_pDB, "SellRecord");
    t.Exec(CString("UPDATE ") + kind.pszTable + " SET " + kind.pszCodeColumn + " = " + Q(pszCode) + ", " +
           kind.pszNameColumn + " = " + Q(pszName) + " WHERE " + kind.pszCodeColumn + " = " + Q(pszOldCode));
    return Finish(t);
}

// Does not look for rows that use the record, so the caller must ask RecordInUse first, as the
// dialog's OnDelete does.
CSellWriteResult DeleteRecord(const CSellRecordKind& kind, const char* pszCode)
{
    if (!SelectYearDB())
        return Failed();
    CMqCwTrans t(g_pDB, "SellRecord");
    t.Exec(CString("DELETE FROM ") + kind.pszTable + " WHERE " + kind.pszCodeColumn + " = " + Q(pszCode));
    return Finish(t);
}

// Only the in-use set and lookups in it need this form; AddClient and EditClient store the code as
// given. "a01" and "A01" both give the key "A01".
std::string ClientKey(const char* pszClient)
{
    std::string key = pszClient ? pszClient : "";
    mx::MakeUpperAscii(key);
    return key;
}

// Merges the codes of houses and of SellMTable rows into one set. On false the set may hold codes
// from the first table only, so callers must not use it then.
bool ClientsInUse(const char* pszProj, std::set<std::string>& codes)
{
    codes.clear();
    for (const char* table : {"SellMFound", "SellMTable"}) {
        CMqCwRows rows;
        if (!MqCwQueryRows(g_pDB, CString("SELECT DISTINCT sClientId FROM ") + table + " WHERE sProjId = " + Q(pszProj),
                           rows))
            return false;
        for (const auto& r : rows)
            if (!r.empty())
                codes.insert(ClientKey(r[0].c_str()));
    }
    return true;
}

CSellWriteResult AddClient(const char* pszProj, const char* pszCode, const char* pszName)
{
    if (!SelectYearDB())
        return Failed();
    CMqCwLocks locks(g_pDB, {{"SellMClient", CMqCwLocks::kExclusive}});
    if (!locks.Held())
        return Failed();
    CMqCwTrans t(g_pDB, "SellClient");
    _SellMClientInfo r{};
    Field(r.sProjId, pszProj);
    Field(r.sClientId, pszCode);
    Field(r.sClientName, pszName);
    CString message;
    const LONG id =
        CountedInsert(t, "SellMClient", message, [&](LONG& out) { return g_pDB->SellMClient_AddNew(&r, out); });
    return id ? Finish(t, id) : Failed(message);
}

// The condition needs both project and client code, because the same client code may stand under
// two projects. Only SellMClient is changed, so rows elsewhere keep the old code.
CSellWriteResult EditClient(const char* pszProj, const char* pszOldCode, const char* pszCode, const char* pszName)
{
    if (!SelectYearDB())
        return Failed();
    CMqCwTrans t(g_pDB, "SellClient");
    t.Exec("UPDATE SellMClient SET sClientId = " + Q(pszCode) + ", sClientName = " + Q(pszName) +
           " WHERE sProjId = " + Q(pszProj) + " AND sClientId = " + Q(pszOldCode));
    return Finish(t);
}

CSellWriteResult DeleteClient(const char* pszProj, const char* pszCode)
{
    if (!SelectYearDB())
        return Failed();
    CMqCwTrans t(g_pDB, "SellClient");
    t.Exec("DELETE FROM SellMClient WHERE sProjId = " + Q(pszProj) + " AND sClientId = " + Q(pszCode));
    return Finish(t);
}

bool HouseInUse(LONG lId, LONG lLink)
{
    CString sql;
    sql.Format("SELECT lId FROM SellMTable WHERE lLink = %d", static_cast<int>(lId));
    // A link other than 0 settles the answer without a query; otherwise a SellMTable row whose
    // lLink is this house's id means it is in use.
    return lLink != 0 || Exists(sql);
}

CSellWriteResult AddHouse(const CSellHouseValues& v)
{
    // Checked before the database is touched, so this refusal needs neither lock nor rollback.
    if (ZeroArea(v))
        return Failed("总面积不能为0！");
    if (!SelectYearDB())
        return Failed();
    CMqCwLocks locks(g_pDB, {{"SellMFound", CMqCwLocks::kExclusive}});
    if (!locks.Held())
        return Failed();
    CMqCwTrans t(g_pDB, "SellHouse");
    _SellMFoundInfo r{};
    FillHouse(r, v);
    CString message;
    const LONG id =
        CountedInsert(t, "SellMFound", message, [&](LONG& out) { return g_pDB->SellMFound_AddNew(&r, out); });
    return id ? Finish(t, id) : Failed(message);
}

// The project, status and link are not among the columns set, so a v with another strProjId does
// not move the house.
CSellWriteResult ModifyHouse(const CSellHouseRow& old, const CSellHouseValues& v)
{
    if (ZeroArea(v))
        return Failed("总面积不能为0！");
    if (!SelectYearDB())
        return Failed();
    CMqCwLocks locks(g_pDB, {{"SellMFound", CMqCwLocks::kExclusive}});
    CMqCwTrans t(g_pDB, "SellHouse");
    if (!locks.Held() || !StillThere(t, old))
        return Refused(t);
    CString sql;
    sql.Format("UPDATE SellMFound SET sFoundId = %s, sClientId = %s, mPrice = %s, dArea = %.6f, dDiff = %.6f, "
               "lMode = %d WHERE lId = %d",
               Q(v.strFoundId).GetString(), Q(v.strClientId).GetString(), PriceSql(v.strPrice).GetString(),
               std::atof(v.strArea), std::atof(v.strDiff),
               static_cast<int>(v.lMode), static_cast<int>(old.lId));
    if (!t.Exec(sql))
        return Refused(t);
    return Finish(t);
}

CSellWriteResult TransferHouse(const CSellHouseRow& old, const CSellHouseValues& v, LONG nStatus)
{
    if (ZeroArea(v))
        return Failed("总面积不能为0！");
    if (!SelectYearDB())
        return Failed();
    CMqCwLocks locks(g_pDB, {{"SellMFound", CMqCwLocks::kExclusive}});
    CMqCwTrans t(g_pDB, "SellHouse");
    // The check demands status 1 and link 0 whatever the caller's copy says, so a house already
    // transferred or returned is refused as changed.
    CSellHouseRow current = old;
    current.lStatus = 1;
    current.lLink = 0;
    if (!locks.Held() || !StillThere(t, current))
        return Refused(t);
    _SellMFoundInfo r{};
    // The new row is inserted first because the old row's link needs its id. If house row 7 is
    // transferred with status 2 and the new row gets id 12, row 7 ends with lStatus 2 and lLink
    // 12, and 12 is returned as lNewId.
    FillHouse(r, v);
    CString message;
    const LONG id =
        CountedInsert(t, "SellMFound", message, [&](LONG& out) { return g_pDB->SellMFound_AddNew(&r, out); });
    if (!id)
        return Failed(message);
    CString sql;
    sql.Format("UPDATE SellMFound SET lStatus = %d, lLink = %d WHERE %s", static_cast<int>(nStatus),
               static_cast<int>(id), RowWhere(current).GetString());
    if (!t.Exec(sql))
        return Refused(t);
    return Finish(t, id);
}

CSellWriteResult ReturnHouse(const CSellHouseRow& old)
{
    if (!SelectYearDB())
        return Failed();
    CMqCwLocks locks(g_pDB, {{"SellMFound", CMqCwLocks::kExclusive}});
    CMqCwTrans t(g_pDB, "SellHouse");
    // Status 1 is forced into the condition, so a house that has already been returned or
    // transferred no longer matches; the link is compared as it was read.
    CSellHouseRow current = old;
    current.lStatus = 1;
    if (!locks.Held() || !StillThere(t, current))
        return Refused(t);
    if (!t.Exec("UPDATE SellMFound SET lStatus = 4 WHERE " + RowWhere(current)))
        return Refused(t);
    return Finish(t);
}

CSellWriteResult DeleteHouse(const CSellHouseRow& old)
{
    if (!SelectYearDB())
        return Failed();
    CMqCwLocks locks(g_pDB, {{"SellMFound", CMqCwLocks::kExclusive}});
    CMqCwTrans t(g_pDB, "SellHouse");
    CSellHouseRow current = old;
    current.lStatus = 1;
    if (!locks.Held() || !StillThere(t, current))
        return Refused(t);
    CString sql;
    // Undoes the transfer that led to this row. If row 7 has lLink 12, deleting row 12 sets row 7
    // back to status 1 and link 0; a house that was never transferred has no such row, and the
    // statement changes nothing.
    sql.Format("UPDATE SellMFound SET lStatus = 1, lLink = 0 WHERE sProjId = %s AND sFoundId = %s AND lLink = %d",
               Q(old.strProjId).GetString(), Q(old.strFoundId).GetString(), static_cast<int>(old.lId));
    t.Exec(sql);
    if (!t.Exec("DELETE FROM SellMFound WHERE " + RowWhere(current)))
        return Refused(t);
    return Finish(t);
}

CSellWriteResult BatchAreaDiff(const std::vector<LONG>& ids, double dDiff)
{
    // An empty list would give "IN ()", which is not valid SQL, so it is refused here.
    if (ids.empty())
        return Failed("请选择要修改面积差的房号！");
    if (!SelectYearDB())
        return Failed();
    CString list;
    // Joins the ids with commas, so 3, 8 and 15 become "3, 8, 15" and one UPDATE covers them all.
    // The separator is left out while the list is still empty.
    for (LONG id : ids) {
        CString one;
        one.Format("%s%d", list.IsEmpty() ? "" : ", ", static_cast<int>(id));
        list += one;
    }
    CMqCwTrans t(g_pDB, "SellHouse");
    CString sql;
    sql.Format("UPDATE SellMFound SET dDiff = %.6f WHERE lId IN (%s)", dDiff, list.GetString());
    t.Exec(sql);
    return Finish(t);
}

}  // namespace sellm
