// The wage processing reads and writes over the year connection of
// g_pGzDB. Every statement names the wage set itself; typed texts reach SQL
// through the quoting helper, numbers only after IsNumberText or as the
// C-locale text of an evaluated value, columns only from integer ids.
#include "GzWageProcess.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "GzCalc.h"
#include "GzConditionDlg.h"
#include "GzFormula.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "GzSqlText.h"
#include "MxMoney.h"

namespace {

using gzsql::Fmt;
using gzsql::Set;
using gzsql::ToLong;


// The FROM and WHERE of the month's persons: the month's data row, the
// department and type (of the data row, or of GzPerson with bCurrent), the
// information row only when the condition needs it.
CString PersonsFrom(const char* condition, bool bCurrent)
{
    const CString data = g_strDataTable;
    const char* of = bCurrent ? "GzPerson" : data.GetString();
    CString sql = Fmt(" FROM GzPerson, GzDept, GzPersonType, %s GzData", data.GetString());
    const bool info = GzConditionNamesInfo(condition);
    if (info)
        sql += ", GzPsnAssMsg";
    sql += Fmt(" WHERE GzPerson.lAccountId=%d AND GzDept.lAccountId=%d AND GzPersonType.lAccountId=%d AND "
               "GzData.lAccountId=%d AND GzData.lPersonId=GzPerson.lPersonId AND GzData.iMonth=%d AND "
               "GzData.bStop=0 AND GzDept.lDeptId=%s.lDeptId AND GzPersonType.lTypeId=%s.lTypeId",
               Set(), Set(), Set(), Set(), g_nMonth, bCurrent ? of : "GzData", bCurrent ? of : "GzData");
    if (info)
        sql += Fmt(" AND GzPsnAssMsg.lAccountId=%d AND GzPsnAssMsg.lPersonId=GzPerson.lPersonId AND "
                   "GzPsnAssMsg.iMonth=GzData.iMonth",
                   Set());
    if (condition && *condition)
        sql += Fmt(" AND (%s)", condition);
    return sql;
}

}  // namespace

BOOL GzReadProcessItems(std::vector<GzProcessItem>& items)
{
    items.clear();
    std::vector<std::vector<std::string>> rows;
    if (!GzQueryYear(Fmt("SELECT i.lItemId, i.sName, i.iStyle, i.lLength FROM GzItemOrder o, GzSetItem i WHERE "
                         "o.lAccountId=%d AND i.lAccountId=%d AND i.lItemId=o.lItemId ORDER BY o.lOrder",
                         Set(), Set()),
                     rows))
        return FALSE;
    for (const auto& r : rows)
        items.push_back({ToLong(r[0]), r[1].c_str(), static_cast<int>(ToLong(r[2])), ToLong(r[3])});
    return TRUE;
}

BOOL GzReadProcessRows(const std::vector<GzProcessItem>& items, const char* lpszCondition,
                       std::vector<GzProcessRow>& out)
{
    out.clear();
    CString sql = "SELECT GzPerson.lPersonId, GzPerson.sPersonId, GzPerson.sPersonName, GzDept.sDeptName, "
                  "GzPersonType.sType";
    for (const GzProcessItem& i : items)
        sql += Fmt(", GzData.F_%d", static_cast<int>(i.lItemId));
    sql += PersonsFrom(lpszCondition, false) + " ORDER BY GzData.lPersonId";
    std::vector<std::vector<std::string>> rows;
    if (!GzQueryYear(sql, rows))
        return FALSE;
    for (const auto& r : rows) {
        GzProcessRow row;
        row.lPersonId = ToLong(r[0]);
        for (std::size_t c = 1; c < r.size(); ++c) {
            CString v = r[c].c_str();
            if (c >= 5 && items[c - 5].nStyle == 8 && !v.IsEmpty())
                v = CentsText(MoneyCents(ReadNumberText(v)));
            row.cells.push_back(v);
        }
        out.push_back(std::move(row));
    }
    return TRUE;
}

EGzWrite GzStoreWageCell(LONG lPersonId, const GzProcessItem& item, const CString& text, CString& error)
{
    error.Empty();
    CString value;
    if (item.nStyle == 1 || item.nStyle == 8) {
        if (!text.IsEmpty() && !IsNumberText(text)) {
            error = "数据格式不正确！";
            return EGzWrite::Failed;
        }
        value = text.IsEmpty() ? CString("0") : text;
    } else
        value = text.IsEmpty() ? CString("NULL") : CMqCwDB::SQLQuote(text);
    const CString data = g_strDataTable;
    CGzWriteLock lock(data);
    if (!lock.Held()) {
        error = kGzTablesBusy;
        return EGzWrite::Locked;
    }
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzStoreWageCell");
    trans.Exec(Fmt("UPDATE %s SET F_%d=%s WHERE lAccountId=%d AND lPersonId=%d AND iMonth=%d", data.GetString(),
                   static_cast<int>(item.lItemId), value.GetString(), Set(), static_cast<int>(lPersonId), g_nMonth));
    if (trans.Commit()) {
        ForgetResolverCopy();
        return EGzWrite::Stored;
    }
    error = trans.ErrorOr("写入数据库失败！");
    return EGzWrite::Failed;
}

int GzReplaceItem(const GzReplaceRequest& request, int& nChanged, CString& error)
{
    nChanged = 0;
    error.Empty();
    if (request.lItemId < 15)
        return -1;
    std::vector<std::vector<std::string>> rows, item;
    const char* condition = request.lpszCondition ? request.lpszCondition : "";
    if (!GzQueryYear("SELECT GzPerson.lPersonId" + PersonsFrom(condition, true) + " ORDER BY GzPerson.lPersonId",
                     rows))
        return -1;
    if (rows.empty()) {
        error = "没有可替换的人员！";
        return 0;
    }
    if (!GzQueryYear(Fmt("SELECT iStyle FROM GzSetItem WHERE lAccountId=%d AND lItemId=%d", Set(),
                         static_cast<int>(request.lItemId)),
                     item) ||
        item.empty())
        return -1;
    const bool number = ToLong(item[0][0]) != 0;
    // Every person's value first, from the values before the replacement.
    std::vector<CString> values;
    const LONG keep = g_lCalcPersonId;
    ForgetResolverCopy();
    // The names of the expression are answered from one copy of the month,
    // not a read of the tables per person.
    std::optional<CResolverMonth> month;
    if (number)
        month.emplace();
    for (const auto& r : rows) {
        if (!number) {
            values.push_back(CMqCwDB::SQLQuote(request.lpszValue ? request.lpszValue : ""));
            continue;
        }
        g_lCalcPersonId = ToLong(r[0]);
        CGzFormulaScope scope;
        double result = 0;
        try {
            EvalExpression(request.lpszValue ? request.lpszValue : "", &result, &ResolveFormulaName);
        } catch (CFormulaException* e) {
            error.Format("表达式\"%s\"错误！", e->First().GetString());
            g_lCalcPersonId = keep;
            return -1;
        }
        values.push_back(SixDecimals(mx::RoundMoney(result)));  // to 4 places, as money is kept
    }
    g_lCalcPersonId = keep;
    month.reset();
    const CString data = g_strDataTable;
    CGzWriteLock lock(data);
    if (!lock.Held()) {
        error = kGzTablesBusy;
        return -1;
    }
    // The values go in a few statements of many persons each: a text is
    // the same for all of them, a number travels with its person.
    const std::string column = Fmt("F_%d", static_cast<int>(request.lItemId)).GetString();
    gzsql::CKeyedUpdates updates(data.GetString(), "lPersonId",
                                 Fmt("lAccountId=%d AND iMonth=%d AND bStop=0", Set(), g_nMonth).GetString());
    for (std::size_t i = 0; i < rows.size(); ++i)
        updates.Add(ToLong(rows[i][0]), {number ? gzsql::CKeyedSet{column, "", values[i].GetString()}
                                                : gzsql::CKeyedSet{column, values[i].GetString(), ""}});
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzReplaceItem");
    for (const std::string& statement : updates.Statements())
        trans.Exec(statement);
    if (!trans.Commit()) {
        error = trans.ErrorOr("写入数据库失败！");
        return -1;
    }
    ForgetResolverCopy();
    nChanged = static_cast<int>(rows.size());
    return 0;
}
