// Reads and writes of multi-column ledger definitions through the finance
// database layer, each change inside one transaction of the query
// connection.
#include "MultiColStore.h"

#include <cstring>
#include <string>

#include "BooksShared.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MqCwTrans.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"
#include "MqCwQuery.h"

namespace {

// The name is cut the way a stored one is before it is compared, so a search text longer than 20
// bytes still finds the row saved from it. The ORDER BY is part of the condition: ReadMain takes
// rows[0] and relies on it to get the lowest lId.
CString NameCondition(const char* lpszName)
{
    return "sMultiName = " + CMqCwDB::SQLQuote(CMultiColStore::Cut(lpszName, kMultiNameBytes)) + " ORDER BY lId";
}

// Runs body(t) inside a transaction; commits when it answers kOk, else rolls
// back and passes its answer on.
template <class F>
int InTransaction(const char* name, F body)
{
    CMqCwTrans t(g_pDB, name);
    // A transaction that cannot start gives the same answer as one that cannot commit; in both
    // cases nothing was stored.
    if (!t.Started())
        return CMultiColStore::kCommitFailed;
    const int rc = body(t);
    // There is no rollback call here: leaving without Commit hands that to the end of t's scope.
    // The body's own code goes out unchanged, so callers can still tell kMainFailed from
    // kColumnsFailed.
    if (rc != CMultiColStore::kOk)
        return rc;
    return t.Commit() ? CMultiColStore::kOk : CMultiColStore::kCommitFailed;
}

// The first row of a one-column query as a number; FALSE when there is none.
BOOL FirstNumber(const CString& sql, LONG& value)
{
    // The number is read into a local, so value keeps its old content on FALSE. A failed query and
    // an empty result look the same to the caller.
    LONG v = 0;
    bool found = false;
    if (!MqCwQueryNumber(g_pDB, sql, v, &found) || !found)
        return FALSE;
    value = v;
    return TRUE;
}

int ReadMain(const CString& where, CMultiColDef& def)
{
    if (!g_pDB || !mx::books::SelectAccountSet())
        return CMultiColStore::kNoDatabase;
    _MultiMainInfo** rows = nullptr;
    LONG count = 0;
    const int rc = g_pDB->MultiMain_GetInfo(rows, count, where.GetString());
    const bool found = rc == 0 && rows && count > 0;
    // The row is copied out while the layer's buffer still holds it; rows must not be touched
    // after the release below, which runs on failure too.
    if (found)
        def.main = *rows[0];
    g_pDB->MultiMain_ReleaseAllBuffer();
    // "No record" can arrive as its own code or as success with zero rows, and both mean
    // kNotFound. Any other code is a real read failure.
    if (!found)
        return rc == 0 || rc == mqcw::MQCW_E_NO_RECORD ? CMultiColStore::kNotFound : CMultiColStore::kReadFailed;
    return CMultiColStore::ReadColumns(def.main.lMultiId, def.columns);
}

// Each column is written from a copy with lId cleared and lMultiId replaced, so rows read earlier
// can be passed in as they are. The order of the inserts becomes the display order, because
// readers sort by lId. On a failure pWritten holds just the rows added so far.
int AddColumns(CMqCwTrans& t, LONG lMultiId, const std::vector<_MultiSubInfo>& columns,
               std::vector<_MultiSubInfo>* pWritten)
{
    for (const _MultiSubInfo& column : columns) {
        _MultiSubInfo row = column;
        row.lId = 0;
        row.lMultiId = lMultiId;
        LONG id = 0;
        if (!t.Check(g_pDB->MultiSub_AddNew(&row, id)))
            return CMultiColStore::kColumnsFailed;
        row.lId = id;
        if (pWritten)
            pWritten->push_back(row);
    }
    return CMultiColStore::kOk;
}

// The condition carries no ORDER BY because QRYDelete uses it too; the reading callers append
// their own. It serves MultiMain and MultiSub alike, as both have an lMultiId column.
CString ColumnsOf(LONG lMultiId)
{
    CString where;
    where.Format("lMultiId = %d", static_cast<int>(lMultiId));
    return where;
}

}  // namespace

int CMultiColStore::ReadByName(const char* lpszName, CMultiColDef& def)
{
    // def is emptied before the name is used, so a failed read does not leave the previous ledger
    // in it. For the same reason lpszName must not point into def.
    def = CMultiColDef{};
    return ReadMain(NameCondition(lpszName ? lpszName : ""), def);
}

int CMultiColStore::ReadByMultiId(LONG lMultiId, CMultiColDef& def)
{
    def = CMultiColDef{};
    return ReadMain(ColumnsOf(lMultiId) + " ORDER BY lId", def);
}

int CMultiColStore::ReadColumns(LONG lMultiId, std::vector<_MultiSubInfo>& columns)
{
    columns.clear();
    if (!g_pDB || !mx::books::SelectAccountSet())
        return kNoDatabase;
    _MultiSubInfo** found = nullptr;
    LONG count = 0;
    const int rc = g_pDB->MultiSub_GetInfo(found, count, (ColumnsOf(lMultiId) + " ORDER BY lId").GetString());
    if (rc == 0 && found)
        for (LONG i = 0; i < count; ++i)
            columns.push_back(*found[i]);
    g_pDB->MultiSub_ReleaseAllBuffer();
    return rc == 0 || rc == mqcw::MQCW_E_NO_RECORD ? kOk : kReadFailed;
}

// The answer is valid only with kOk: bTaken is also FALSE when the database or the read fails, so
// check the return code first.
int CMultiColStore::NameTaken(const char* lpszName, LONG lExceptId, BOOL& bTaken)
{
    bTaken = FALSE;
    if (!g_pDB || !mx::books::SelectAccountSet())
        return kNoDatabase;
    CString sql;
    sql.Format("SELECT COUNT(*) FROM MultiMain WHERE sMultiName = %s AND lId <> %d",
               CMqCwDB::SQLQuote(Cut(lpszName ? lpszName : "", kMultiNameBytes)).GetString(),
               static_cast<int>(lExceptId));
    LONG n = 0;
    // COUNT(*) yields a row even when nothing matches, so FALSE here means a failed query and not
    // a free name.
    if (!FirstNumber(sql, n))
        return kReadFailed;
    bTaken = n > 0;
    return kOk;
}

int CMultiColStore::Create(CMultiColDef& def)
{
    if (!g_pDB || !mx::books::SelectAccountSet())
        return kNoDatabase;
    // All work is done on main and written; def changes only after the commit, so after a failure
    // the caller still has its input and can try again.
    _MultiMainInfo main = def.main;
    std::vector<_MultiSubInfo> written;
    const int rc = InTransaction("MultiColCreate", [&](CMqCwTrans& t) -> int {
        // The number is known only once the row exists, hence an insert with zeros followed by an
        // edit. If the insert returns id 57, the row is edited to lMultiId 57 and its columns are
        // added with lMultiId 57.
        main.lId = 0;
        main.lMultiId = 0;
        LONG id = 0;
        if (!t.Check(g_pDB->MultiMain_AddNew(&main, id)))
            return kMainFailed;
        // The ledger number is the row's own id, which no other operator
        // can be given.
        main.lId = id;
        main.lMultiId = id;
        if (!t.Check(g_pDB->MultiMain_Edit(&main)))
            return kMainFailed;
        return AddColumns(t, id, def.columns, &written);
    });
    if (rc == kOk) {
        def.main = main;
        def.columns = written;
    }
    return rc;
}

// A null pointer leaves that part of the ledger alone, while a pointer to an empty vector removes
// all its columns. Columns get new lIds on each rewrite, so ids read before are stale afterwards.
int CMultiColStore::Rewrite(const _MultiMainInfo* pMain, LONG lMultiId, const std::vector<_MultiSubInfo>* pColumns)
{
    if (!g_pDB || !mx::books::SelectAccountSet())
        return kNoDatabase;
    if (!pMain && !pColumns)
        return kOk;
    return InTransaction("MultiColRewrite", [&](CMqCwTrans& t) -> int {
        if (pMain) {
            // MultiMain_Edit takes a pointer it could write through, so it gets a copy and the
            // caller's row stays constant.
            _MultiMainInfo main = *pMain;
            if (!t.Check(g_pDB->MultiMain_Edit(&main)))
                return kMainFailed;
        }
        if (pColumns) {
            // The ledger's columns as they are now, not as some dialog read
            // them, so a retry never doubles them.
            if (!t.Check(g_pDB->QRYDelete("MultiSub", ColumnsOf(lMultiId).GetString())))
                return kColumnsFailed;
            return AddColumns(t, lMultiId, *pColumns, nullptr);
        }
        return kOk;
    });
}

int CMultiColStore::DeleteByName(const char* lpszName, int* pnDeleted)
{
    if (pnDeleted)
        *pnDeleted = 0;
    if (!g_pDB || !mx::books::SelectAccountSet())
        return kNoDatabase;
    struct Row
    {
        LONG lId, lMultiId;
    };
    // The ids are collected first, because the buffer they come from is released before the
    // deletes begin.
    std::vector<Row> found;
    _MultiMainInfo** rows = nullptr;
    LONG count = 0;
    const int read = g_pDB->MultiMain_GetInfo(rows, count, NameCondition(lpszName ? lpszName : "").GetString());
    if (read == 0 && rows)
        for (LONG i = 0; i < count; ++i)
            found.push_back({rows[i]->lId, rows[i]->lMultiId});
    g_pDB->MultiMain_ReleaseAllBuffer();
    if (found.empty())
        return read == 0 || read == mqcw::MQCW_E_NO_RECORD ? kNotFound : kReadFailed;
    const int rc = InTransaction("MultiColDelete", [&](CMqCwTrans& t) -> int {
        // All ledgers of the name share one transaction: if the second of two fails, the first is
        // restored as well and *pnDeleted stays 0.
        for (const Row& r : found) {
            if (!t.Check(g_pDB->QRYDelete("MultiSub", ColumnsOf(r.lMultiId).GetString())))
                return kColumnsFailed;
            if (!t.Check(g_pDB->MultiMain_Delete(r.lId)))
                return kMainFailed;
        }
        return kOk;
    });
    if (rc == kOk && pnDeleted)
        *pnDeleted = static_cast<int>(found.size());
    return rc;
}

// Unlike the ledger methods, this one does not select the account set; the caller must have made
// it current. lCodeId is left unchanged on FALSE.
BOOL CMultiColStore::ResolveCode(const char* lpszCode, LONG& lCodeId)
{
    if (!g_pDB || !lpszCode || !*lpszCode)
        return FALSE;
    return FirstNumber("SELECT lId FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(lpszCode) + " ORDER BY lId", lCodeId);
}

BOOL CMultiColStore::CodeOf(LONG lCodeId, CString& strCode)
{
    strCode.Empty();
    if (!g_pDB)
        return FALSE;
    CString sql;
    sql.Format("SELECT sCode FROM Code WHERE lId = %d", static_cast<int>(lCodeId));
    std::string code;
    bool bFound = false;
    if (!MqCwQueryText(g_pDB, sql.GetString(), code, &bFound) || !bFound)
        return FALSE;
    strCode = code.c_str();
    return TRUE;
}

void CMultiColStore::CopyField(char* pField, int nBytes, const char* lpszText)
{
    const std::string cut = mx::CutBytes(lpszText ? lpszText : "", static_cast<std::size_t>(nBytes));
    // The copy includes the terminating zero, so a full 20-byte name writes 21 bytes. Bytes behind
    // the terminator keep their old content.
    std::memcpy(pField, cut.c_str(), cut.size() + 1);
}

CString CMultiColStore::Cut(const char* lpszText, int nBytes)
{
    return CString(mx::CutBytes(lpszText ? lpszText : "", static_cast<std::size_t>(nBytes)).c_str());
}
