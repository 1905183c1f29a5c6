// Wage set creation and deletion over the payroll descriptions.
#include "GzWageSets.h"
#include "GzRoundUnits.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GzDeptManageDlg.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzTemplates.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MqGzSchema.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "OleDateTime.h"
#include "GzSqlText.h"

namespace {

using gzsql::Fmt;


using Rows = std::vector<std::vector<const char*>>;

// Text cells of a query with the wage-set condition off; the cells stay
// valid while holder lives.
struct CRead
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    bool ok = false;
    explicit CRead(const CString& sql)
    {
        const LONG id = g_pGzDB->GetAccount();
        g_pGzDB->ClearAccount();
        ok = g_pGzDB->GzGetData(sql.GetString(), cells, cols, rows) == 0;
        g_pGzDB->SetAccount(id);
    }
    ~CRead() { g_pGzDB->GzReleaseBuffer(cells, cols, rows); }
    CRead(const CRead&) = delete;
    CRead& operator=(const CRead&) = delete;
    const char* At(int r, int c) const { return cells ? cells[r * cols + c] : nullptr; }
};

// A value read from a column of that kind as a C-locale SQL literal.
std::string Literal(mqgz::GzKind kind, const char* cell)
{
    if (!cell)
        return "NULL";
    switch (kind) {
    case mqgz::GK_TEXT:
    case mqgz::GK_DATE: return CMqCwDB::SQLQuote(cell).GetString();
    case mqgz::GK_FLOAT:
    case mqgz::GK_DOUBLE:
    case mqgz::GK_MONEY: return SixDecimals(ReadNumberText(cell)).GetString();
    default: return std::to_string(static_cast<long long>(ReadNumberText(cell)));
    }
}

// The tables whose model rows a new wage set gets, in their order.
const char* const kModelTables[] = {"GzBankName", "GzFormula", "GzSetItem", "GzPersonType",
                                    "GzFtKm", "GzFtSum", "GzItemOrder", "GzMonthStatus",
                                    "GzPsnAssProp", "GzSdsItem", "GzSdsSlb"};

// The tables holding a wage set's rows in a year database.
const char* const kWageSetTables[] = {
    "GzBankName", "GzDept", "GzFilterExplist", "GzFiltername", "GzFormula", "GzFq", "GzFtDept", "GzFtKm",
    "GzItemOrder", "GzLogin", "GzPerson", "GzPersonType", "GzPsnAssProp", "GzSdsItem", "GzSdsSlb", "GzSetItem",
    "GzUserAuth", "GzUsers", "GzMonthStatus", "GzPsnAssMsg", "GzSds", "GzBankSet", "GzFtSum"};

// The tables of the current database, in upper case.
std::set<std::string> TableNames()
{
    std::set<std::string> out;
    char** names = nullptr;
    int count = 0;
    if (g_pGzDB->GetAllTableName(names, count) != 0)
        return out;
    for (int i = 0; i < count; ++i)
        if (names[i]) {
            std::string n = names[i];
            mx::MakeUpperAscii(n);
            out.insert(n);
        }
    CMqGzDBRelease release(g_pGzDB, names, count);
    return out;
}

bool Has(const std::set<std::string>& names, const char* table)
{
    std::string n = table;
    mx::MakeUpperAscii(n);
    return names.count(n) != 0;
}

}  // namespace

CString GzCheckBusinessPeriod(const COleDateTime& first, const COleDateTime& open, int y, int m)
{
    const int y0 = first.GetYear(), m0 = first.GetMonth(), y1 = open.GetYear(), m1 = open.GetMonth();
    if (y < y0 || y > y1)
        return y0 == y1 ? Fmt("业务时间年份不对，应该是%d年！", y1) : Fmt("业务时间年份不对，应该是%d年——%d年！", y0, y1);
    if (y0 == y1 && (m < m0 || m > m1))
        return m0 == m1 ? Fmt("业务时间月份不对，应该是%d月！", m0) : Fmt("业务时间月份不对，应该是%d月——%d月！", m0, m1);
    if (y0 < y1 && y == y0 && m < m0)
        return m0 == 12 ? Fmt("业务时间月份不对，应该是%d月", 12) : Fmt("业务时间月份不对，应该是%d月——%d月", m0, 12);
    if (y0 < y1 && y == y1 && m > m1)
        return m1 == 1 ? Fmt("业务时间月份不对，应该是%d月", 1) : Fmt("业务时间月份不对，应该是%d月——%d月", 1, m1);
    return "";
}

LONG GzSelectMoneyOf(BOOL bKoul, LONG lKouVal)
{
    const GzRoundUnit* u = bKoul ? GzRoundUnitOf(lKouVal) : nullptr;
    return u ? u->lSelectMoney : kGzSelectMoneyAll;
}

CString GzYearDatabaseName(const char* lpszAccId, int nYear)
{
    CString name;
    name.Format(GetMqzwFormat().GetString(), lpszAccId ? lpszAccId : "", nYear);
    return name;
}

BOOL GzCreateWageSet(const GzNewWageSet& spec, LONG& newId, CString& error)
{
    error.Empty();
    if (!g_pGzDB)
        return FALSE;
    const bool withTemplate = !spec.sTemplate.IsEmpty() && spec.sTemplate != "无";
    _GzAccountInfo a{};
    std::snprintf(a.sName, sizeof a.sName, "%s", spec.sName.GetString());
    std::snprintf(a.sMoneyType, sizeof a.sMoneyType, "%s", spec.sMoneyType.GetString());
    a.dCreateTime = a.dOperateTime = COleDateTime(spec.nYear, spec.nMonth, 1, 0, 0, 0).m_dt;
    a.bKoul = spec.bKoul, a.bKous = spec.bKous, a.bBank = spec.bBank;
    a.lKouVal = spec.lKouVal, a.lAccountLen = spec.lAccountLen, a.lPersonLen = spec.lPersonLen;
    if (withTemplate) {
        const GzTemplateParams t = ReadTemplateParams(spec.sTemplateIni, spec.sTemplate);
        a.bKoul = t.bKoul, a.lKouVal = t.lKouVal, a.bKous = t.bKous, a.bBank = t.bBank;
        a.lAccountLen = t.lAccountLen, a.lPersonLen = t.lPersonLen;
    }
    a.lSelectMoney = GzSelectMoneyOf(a.bKoul, a.lKouVal);
    a.lERPAccId = g_lErpAccountId;
    const std::string path = g_lpszAccPath;
    std::snprintf(a.sPath, sizeof a.sPath, "%s", path.size() > 4 ? path.substr(0, path.size() - 4).c_str() : "");

    // The id and the row under one lock: a second workstation waits and
    // takes the next id.
    const LONG before = g_pGzDB->GetAccount();
    g_pGzDB->SelectDB(g_lpszSetDBId);
    {
        CGzWriteLock lock("GzAccount");
        if (!lock.Held()) {
            g_pGzDB->SelectDB(g_lpszDataDBId);
            return FALSE;
        }
        LONG greatest = -1;
        if (g_pGzDB->GetMaxAccId(greatest) != 0) {
            g_pGzDB->SelectDB(g_lpszDataDBId);
            error = "数据库创建失败!";
            return FALSE;
        }
        a.lId = greatest < 0 ? 1 : greatest + 1;
        g_pGzDB->SetAccount(a.lId);
        LONG unused = 0;
        const int rc = g_pGzDB->GzAccount_AddNew(&a, unused);
        g_pGzDB->SetAccount(before);
        if (rc != 0) {
            g_pGzDB->SelectDB(g_lpszDataDBId);
            error = "数据库创建失败!";
            return FALSE;
        }
    }
    const LONG id = a.lId;
    const CString table = Fmt("GzData%d", static_cast<int>(id));

    // The year database's part, one transaction. The persons' information
    // table is shared by the wage sets of the year: the first one makes it.
    g_pGzDB->SelectDB(g_lpszDataDBId);
    _GZDB_FIELD_INFO* infoFields = nullptr;
    int infoCount = 0;
    const bool hasInfoTable = g_pGzDB->GzGetFieldInfo("GzPsnAssMsg", infoFields, infoCount) == 0;
    if (hasInfoTable)
        g_pGzDB->GzReleaseFieldInfo(infoFields, infoCount);
    bool stored = false;
    {
        CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzCreateWageSet");
        trans.Exec(mqgz::PayrollTableDDL(mqgz::GzTable(MQGZ_TBL_GzData), table.GetString()));
        if (!hasInfoTable)
            trans.Exec(mqgz::PayrollTableDDL(mqgz::GzTable(MQGZ_TBL_GzPsnAssMsg)));
        LONG firstOrder = 1;
        for (const char* name : kModelTables) {
            if (withTemplate && (std::string(name) == "GzBankName" || std::string(name) == "GzFormula"))
                continue;
            const mqgz::GzTableDesc* t = mqgz::FindGzTable(name);
            std::string columns;
            for (int f = 0; f < t->count; ++f)
                columns += std::string(f ? ", " : "") + t->fields[f].column;
            CRead model(Fmt("SELECT %s FROM %s WHERE lAccountId=-1 ORDER BY lId", columns.c_str(), t->name));
            if (!model.ok) {
                trans.Fail("模型数据读取失败！");
                break;
            }
            for (int r = 0; r < model.rows; ++r) {
                std::string values = std::to_string(id);
                for (int f = 0; f < t->count; ++f)
                    values += ", " + Literal(t->fields[f].kind, model.At(r, f));
                trans.Exec(Fmt("INSERT INTO %s (lAccountId, %s) VALUES (%s)", t->name, columns.c_str(), values.c_str()));
                if (std::string(name) == "GzItemOrder")
                    firstOrder = std::max<LONG>(firstOrder, static_cast<LONG>(ReadNumberText(model.At(r, 0))) + 1);
            }
        }
        if (a.bKous)
            trans.Exec(Fmt("UPDATE GzFormula SET sFormula='代扣税' WHERE lItemId=11 AND lAccountId=%d", static_cast<int>(id)));
        if (!IsForeignMoneyType(a.sMoneyType))
            trans.Exec(Fmt("UPDATE GzMonthStatus SET dbRate=1.00 WHERE lAccountId=%d", static_cast<int>(id)));
        if (withTemplate) {
            GzTemplateTarget target;
            target.lWageSet = id;
            target.nYear = spec.nYear;
            target.nMonth = spec.nMonth;
            target.sDataTable = table;
            target.lFirstOrder = firstOrder;
            std::vector<CString> statements;
            CString why;
            if (!BuildTemplateStatements(spec.sTemplateIni, spec.sTemplate, target, statements, why)) {
                trans.Fail(why);
                error = why;
            }
            for (const CString& s : statements)
                trans.Exec(s);
        }
        CString why;
        if (spec.pDepts && trans.Ok() && !spec.pDepts->Write(trans, id, spec.bIncludeSub, why))
            error = why;
        stored = trans.Commit();
    }
    if (!stored) {
        // Nothing of the id stays: the row made under the lock goes again.
        g_pGzDB->SelectDB(g_lpszSetDBId);
        g_pGzDB->ClearAccount();
        g_pGzDB->GzExecuteSQL(Fmt("DELETE FROM GzAccount WHERE lAccountId=%d", static_cast<int>(id)).GetString());
        g_pGzDB->SetAccount(before);
        g_pGzDB->SelectDB(g_lpszDataDBId);
        if (error.IsEmpty())
            error = "数据库创建失败!";
        return FALSE;
    }
    newId = id;
    return TRUE;
}

BOOL GzDeleteWageSet(LONG lWageSet, CString& error)
{
    error = "删除工资套不成功！";
    if (!g_pGzDB)
        return FALSE;
    const LONG before = g_pGzDB->GetAccount();
    g_pGzDB->SelectDB(g_lpszSetDBId);
    int first = 0, last = -1;
    std::string accId;
    {
        CRead row(Fmt("SELECT dCreateTime, dOperateTime, lERPAccId FROM GzAccount WHERE lAccountId=%d",
                      static_cast<int>(lWageSet)));
        if (!row.ok || row.rows < 1)
            return FALSE;
        COleDateTime created, open;
        created.ParseDateTime(row.At(0, 0));
        open.ParseDateTime(row.At(0, 1));
        first = created.GetYear(), last = open.GetYear();
        CRead acc(Fmt("SELECT sAccId FROM zAccountM WHERE lId=%s", row.At(0, 2) ? row.At(0, 2) : "0"));
        if (!acc.ok || acc.rows < 1 || !acc.At(0, 0))
            return FALSE;
        accId = acc.At(0, 0);
    }
    CGzWriteLock lock("GzAccount");
    if (!lock.Held())
        return FALSE;
    const CString table = Fmt("GzData%d", static_cast<int>(lWageSet));
    const CString product = GetProductKey();
    for (int year = first; year <= last; ++year) {
        char id[64] = {};
        char* p = id;
        if (!g_pGzDB->OpenRemoteSql(GzYearDatabaseName(accId.c_str(), year).GetString(), p, product.GetString())) {
            g_pGzDB->SelectDB(g_lpszSetDBId);
            return FALSE;
        }
        const std::set<std::string> names = TableNames();
        bool stored = false;
        {
            CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzDeleteWageSet");
            for (const char* t : kWageSetTables)
                if (Has(names, t))
                    trans.Exec(Fmt("DELETE FROM %s WHERE lAccountId=%d", t, static_cast<int>(lWageSet)));
            if (Has(names, table.GetString()))
                trans.Exec("DROP TABLE " + table);
            stored = trans.Commit();
        }
        // The wage set's own year stays open for the program; others close.
        if (std::string(id) != g_lpszDataDBId)
            g_pGzDB->CloseDB(id);
        g_pGzDB->SelectDB(g_lpszSetDBId);
        if (!stored) {
            if (g_lpszDataDBId[0])
                g_pGzDB->SelectDB(g_lpszDataDBId);
            return FALSE;
        }
    }
    g_pGzDB->ClearAccount();
    const int rc = g_pGzDB->GzExecuteSQL(Fmt("DELETE FROM GzAccount WHERE lAccountId=%d", static_cast<int>(lWageSet)));
    g_pGzDB->SetAccount(before);
    if (g_lpszDataDBId[0])
        g_pGzDB->SelectDB(g_lpszDataDBId);
    if (rc != 0)
        return FALSE;
    error.Empty();
    return TRUE;
}
