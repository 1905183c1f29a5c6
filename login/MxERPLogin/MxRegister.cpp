// Module session registration on the settings database: the right check,
// the session's RegisterModul row and its _Log change. The previous row's
// removal and the new rows go in one batch, which the connection runs all or
// nothing; new ids (greatest plus one) are read inside the batch, and a
// batch refused because another program took the same id meanwhile is sent
// again, at most three more times.
#include "LoginInt.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "SQLDB.h"
#include "SqlDialect.h"

namespace {

// Set by the first successful registration of the process, never cleared.
bool g_registered = false;

// A batch is tried again only after another program's registration moved a
// greatest id, so every retry follows someone's progress; on a busy server
// several programs starting together can beat one program a few times in a row.
constexpr int kClashRetries = 32;

// Set when a lookup below failed (the connection refused the query, as a
// gateway does after its restart for a login it no longer knows): a right
// not found then is not a right not held.
thread_local bool t_lookupFailed = false;

// The first cell of a query as a number; def when the query fails, gives
// no row or a NULL cell (a failed lookup behaves like an empty result, and
// is noted in t_lookupFailed).
LONG QueryLong(CSQLDB* db, const CString& sql, LONG def)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    LONG v = def;
    const bool ok = db->GetData(sql.GetString(), cells, cols, rows) == 0;
    if (!ok)
        t_lookupFailed = true;
    if (ok && cells && rows > 0 && cols > 0 && cells[0])
        v = static_cast<LONG>(strtol(cells[0], nullptr, 10));
    db->ReleaseBuffer(cells, cols, rows);
    return v;
}

bool HasRow(CSQLDB* db, const CString& sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const bool ok = db->GetData(sql.GetString(), cells, cols, rows) == 0;
    if (!ok)
        t_lookupFailed = true;
    const bool any = ok && cells && rows > 0;
    db->ReleaseBuffer(cells, cols, rows);
    return any;
}

CString Fmt(const char* format, auto... args)
{
    CString s;
    s.Format(format, args...);
    return s;
}

CString DateLiteral(DATE d) { return sqldialect::SqlDate(COleDateTime(d)).c_str(); }

CString NowLiteral() { return sqldialect::SqlDate(COleDateTime::GetCurrentTime()).c_str(); }

CString Quote(const CString& text) { return CMqCwDB::SQLQuote(text.GetString()); }

// The right id of a module's right number; kNoRight when zAuth has none.
constexpr LONG kNoRight = -1;

LONG RightOf(CSQLDB* db, LONG lModulId, LONG lInAuthId)
{
    return QueryLong(db, Fmt("SELECT lAuthId FROM zAuth Where lModulId=%d AND lInAuthId=%d", lModulId, lInAuthId),
                     kNoRight);
}

bool IsSupervisor(CSQLDB* db, LONG lAccountId, LONG lUserId)
{
    return HasRow(db, Fmt("SELECT lId FROM AccountUserAuth WHERE lAccountId=%d AND lUserId=%d AND bMaster=1",
                          lAccountId, lUserId));
}

// One more than the greatest id of the table; 0 when it has none.
LONG NextId(CSQLDB* db, const char* table)
{
    const LONG last = QueryLong(db, Fmt("SELECT MAX(lId) FROM %s", table), -1);
    return last < 0 ? 0 : last + 1;
}

// The statements that remove the session's rows and, once the process has
// registered, close the module's root-right log row.
CString UnregisterBatch(CSQLDB* db, const CRegisteInfo& info)
{
    const CString machine = Quote(info.sMachine);
    CString batch = Fmt("DELETE FROM RegisterModul WHERE lModulId=%d AND sMachine=%s;\r\n", info.lModulId,
                        machine.GetString());
    if (g_registered) {
        const LONG root = RightOf(db, info.lModulId, -1);
        const LONG logId = QueryLong(db,
                                     Fmt("SELECT MAX(lId) FROM _Log WHERE lAuthId=%d AND lModuleId=%d AND "
                                         "sComputer=%s",
                                         root, info.lModulId, machine.GetString()),
                                     -1);
        if (logId >= 0)
            batch += Fmt("Update _Log Set dtOut=%s WHERE lId = %d;\r\n", NowLiteral().GetString(), logId);
    }
    return batch;
}

// The next id of a table inside the statement that inserts it, so that the
// id is read in the batch's own transaction; never below least, the next id
// read before the batch removed the session's old row.
CString NextIdExpr(const char* table, LONG least)
{
    return Fmt("(SELECT CASE WHEN COALESCE(MAX(lId), -1) + 1 > %d THEN COALESCE(MAX(lId), -1) + 1 ELSE %d END FROM %s)",
               least, least, table);
}

// What the greatest ids were before a batch was sent, to tell a clash with
// another program's registration from a failure.
struct BatchIds
{
    LONG reg = 0;
    LONG log = 0;
};

CString RegisterBatch(CSQLDB* db, const CRegisteInfo& info, LONG right, const BatchIds& before)
{
    const CString machine = Quote(info.sMachine);
    CString batch = UnregisterBatch(db, info);
    batch += Fmt("INSERT INTO RegisterModul VALUES(%s, %d, %s, %d, %s, %d, %d, %s, 1, %s);\r\n",
                 NextIdExpr("RegisterModul", before.reg).GetString(), info.lAccountId, DateLiteral(info.dtLoginTime).GetString(),
                 info.lUserId, DateLiteral(info.dtRegTime).GetString(), info.lModulId, right, machine.GetString(),
                 Quote(info.sMemo).GetString());
    if (info.nLogMode == 1) {
        const LONG last = QueryLong(
            db, Fmt("SELECT MAX(lId) FROM _Log WHERE lModuleId=%d AND sComputer=%s", info.lModulId, machine.GetString()),
            -1);
        if (last >= 0)
            batch += Fmt("Update _Log Set dtOut=%s WHERE lId=%d;\r\n", NowLiteral().GetString(), last);
    } else if (info.nLogMode == 0) {
        const CString now = NowLiteral();
        batch += Fmt("INSERT INTO _Log VALUES(%s, %d, %d, %d, %d, %s, %s, %s, %s);\r\n", NextIdExpr("_Log", before.log).GetString(),
                     info.lUserId, right, info.lAccountId, info.lModulId, now.GetString(), now.GetString(),
                     machine.GetString(), Quote(info.sMemo).GetString());
    }
    return batch;
}

}  // namespace

int MxUserPathAuth(CSQLDB* db, LONG lAccountId, LONG lUserId, LONG lAuthId)
{
    if (!db)
        return 0;
    if (IsSupervisor(db, lAccountId, lUserId))
        return 1;
    return HasRow(db, Fmt("SELECT lId FROM AccountUserAuth WHERE lAccountId=%d AND lUserId=%d AND lAuthId=%d",
                          lAccountId, lUserId, lAuthId))
               ? 1
               : 0;
}

namespace mxlogin {

int HoldsRight(CSQLDB* db, LONG lAccountId, LONG lUserId, LONG lModulId, LONG lInAuthId, LONG* pRight)
{
    if (!db)
        return -1;
    // A right is checked by its catalogue id; one the catalogue lacks has no
    // id an operator could be granted, so only the set's supervisor holds it
    // (a row of the placeholder id would otherwise pass every such right).
    t_lookupFailed = false;
    const LONG right = RightOf(db, lModulId, lInAuthId);
    if (pRight)
        *pRight = right;
    const bool held =
        right == kNoRight ? IsSupervisor(db, lAccountId, lUserId) : MxUserPathAuth(db, lAccountId, lUserId, right) != 0;
    return held ? 1 : t_lookupFailed ? -1
                                     : 0;
}

}  // namespace mxlogin

LONG MxRegisterModule(CSQLDB* db, CRegisteInfo& info)
{
    if (!db)
        return MXREG_E_NODB;
    LONG right = kNoRight;
    const int held = mxlogin::HoldsRight(db, info.lAccountId, info.lUserId, info.lModulId, info.lInAuthId, &right);
    if (held <= 0)
        return held < 0 ? MXREG_E_LOOKUP : MXREG_E_NORIGHT;
    for (int attempt = 0;; ++attempt) {
        const BatchIds before{NextId(db, "RegisterModul"), NextId(db, "_Log")};
        if (db->ExecuteSQL(RegisterBatch(db, info, right, before).GetString()) == 0) {
            g_registered = true;
            // The gateway hears this process while it runs, so that the
            // system state view can tell its row from one a killed program
            // left behind.
            db->SetPresence(info.sMachine.GetString());
            return MXREG_OK;
        }
        // Another program registered meanwhile when a greatest id has moved;
        // then the batch may have clashed with its rows. Any other refusal
        // is a failure.
        const bool clash = NextId(db, "RegisterModul") > before.reg || NextId(db, "_Log") > before.log;
        if (!clash || attempt == kClashRetries)
            return MXREG_E_BATCH;
    }
}

LONG UnMxRegisterModule(CSQLDB* db, CRegisteInfo& info)
{
    if (!db)
        return MXREG_E_NODB;
    return db->ExecuteSQL(UnregisterBatch(db, info).GetString()) == 0 ? MXREG_OK : MXREG_E_BATCH;
}

extern "C" {
LONG MxRegisterModuleA(CSQLDB* db, CRegisteInfo* pInfo)
{
    return pInfo ? MxRegisterModule(db, *pInfo) : (db ? MXREG_E_BATCH : MXREG_E_NODB);
}

LONG UnMxRegisterModuleA(CSQLDB* db, CRegisteInfo* pInfo)
{
    return pInfo ? UnMxRegisterModule(db, *pInfo) : (db ? MXREG_E_BATCH : MXREG_E_NODB);
}

int MxUserPathAuthA(CSQLDB* db, LONG lAccountId, LONG lUserId, LONG lAuthId)
{
    return MxUserPathAuth(db, lAccountId, lUserId, lAuthId);
}
}
