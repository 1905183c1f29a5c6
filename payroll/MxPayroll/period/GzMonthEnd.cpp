// The month end: one checked transaction in the year database, then the
// processing month in the settings database.
#include "GzMonthEnd.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzRights.h"
#include "GzSqlText.h"
#include "GzWageSetDlg.h"
#include "GzWageSets.h"
#include "MxERPLogin.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MqGzDB.h"
#include "OleDateTime.h"

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The item number of a column "F_<n>", -1 for any other name.
long ItemOfColumn(const char* column)
{
    if (!column || (column[0] != 'F' && column[0] != 'f') || column[1] != '_' || !column[2])
        return -1;
    for (const char* p = column + 2; *p; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return -1;
    return std::strtol(column + 2, nullptr, 10);
}

// The column names of a table on the current connection; false when they
// cannot be read or a name is not a plain identifier (it goes into SQL
// unquoted).
bool ColumnsOf(const CString& table, std::vector<std::string>& columns)
{
    _GZDB_FIELD_INFO* fields = nullptr;
    int count = 0;
    if (g_pGzDB->GzGetFieldInfo(table, fields, count) != 0 || !fields)
        return false;
    CMqGzDBRelease release(g_pGzDB, fields, count);
    for (int i = 0; i < count; ++i) {
        const char* name = fields[i].lpszName;
        if (!name || !*name)
            return false;
        for (const char* p = name; *p; ++p)
            if (!std::isalnum(static_cast<unsigned char>(*p)) && *p != '_')
                return false;
        columns.emplace_back(name);
    }
    return !columns.empty();
}

// What the copy of one column selects; empty: the column is left out of
// the insert, so it reads NULL.
using ColumnRule = std::string (*)(const std::string& column, void* context);

struct DataContext
{
    BOOL bRound;
    std::set<long> clear;      // chosen items other than the remainders
    std::set<long> textItems;  // items of style 0
};

std::string DataColumn(const std::string& column, void* context)
{
    const auto& c = *static_cast<const DataContext*>(context);
    const long item = ItemOfColumn(column.c_str());
    if (item == 2)
        return "F_3";  // last month's remainder is this month's
    if (item == 3)
        return c.bRound ? "0" : "";
    if (item > 0 && c.clear.count(item))
        return c.textItems.count(item) ? "''" : "CASE WHEN " + column + " IS NULL THEN NULL ELSE 0 END";
    return column;
}

std::string PlainColumn(const std::string& column, void*) { return column; }

struct CopyTable
{
    CString table;
    ColumnRule rule;
};

// The month's rounding and bank settings into its status row.
CString StatusStatement(const _GzAccountInfo& a, int month)
{
    CString status;
    if (a.bKoul)
        status.Format("UPDATE GzMonthStatus SET bKlBz = 1, lSelectMoney = %ld, sKlUnit = '%ld', bBank = %d "
                      "WHERE lAccountId = %ld AND iMonth = %d",
                      static_cast<long>(a.lSelectMoney), static_cast<long>(a.lKouVal), a.bBank ? 1 : 0,
                      static_cast<long>(g_lWageSetId), month);
    else
        status.Format("UPDATE GzMonthStatus SET bKlBz = 0, lSelectMoney = %ld, bBank = %d WHERE lAccountId = %ld AND "
                      "iMonth = %d",
                      static_cast<long>(a.lSelectMoney), a.bBank ? 1 : 0, static_cast<long>(g_lWageSetId), month);
    return status;
}

// dOperateTime of the wage set := the first day of that month, in the
// settings database; FALSE with the engine's text in error.
BOOL MoveOperateTime(const _GzAccountInfo& a, int year, int month, CString& error)
{
    CString operate;
    operate.Format("UPDATE GzAccount SET dOperateTime = '%s' WHERE lId = %ld",
                   mx::DateLiteral(COleDateTime(year, month, 1, 0, 0, 0)).GetString(), static_cast<long>(a.lId));
    CMqCwTrans move(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB(g_lpszSetDBId)}, "GzMonthEndDate");
    move.Exec(operate);
    if (move.Commit())
        return TRUE;
    error = move.ErrorOr("");
    return FALSE;
}

}  // namespace

BOOL IsGzMonthSealed(const _GzAccountInfo& wageSet, int year, int month)
{
    const COleDateTime operate(wageSet.dOperateTime);
    return operate.GetYear() != year || month < operate.GetMonth();
}

BOOL IsGzClearItem(const char* column, const std::vector<LONG>& items)
{
    if (!column || column[0] != 'F')
        return FALSE;
    const long item = ItemOfColumn(column);
    if (item < 0)
        return FALSE;
    for (LONG id : items)
        if (id == item)
            return TRUE;
    return FALSE;
}

std::vector<CString> GzMonthEndTables()
{
    return {g_strDataTable, "GzBankSet", "GzFtSum", "GzPsnAssMsg", "GzSds"};
}

BOOL GzRunMonthEnd(int year, int month, const std::vector<LONG>& clearItems, CString& error)
{
    error.Empty();
    _GzAccountInfo* wageSet = GetCurrentWageSet();
    if (!wageSet) {
        error = "读取工资套信息失败，月末处理没有进行！";
        return FALSE;
    }
    if (month < 1 || month > 11) {
        error = "月份错误，月末处理没有进行！";
        return FALSE;
    }
    const _GzAccountInfo a = *wageSet;
    const LONG w = g_lWageSetId;
    const std::string ws = std::to_string(w), m = std::to_string(month), next = std::to_string(month + 1);

    g_pGzDB->SelectDB(g_lpszDataDBId);
    DataContext data{a.bKoul, {}, {}};
    std::vector<CopyTable> tables;
    for (const CString& t : GzMonthEndTables())
        tables.push_back({t, t == g_strDataTable ? DataColumn : PlainColumn});
    std::vector<std::vector<std::string>> columns(tables.size());
    for (size_t i = 0; i < tables.size(); ++i)
        if (!ColumnsOf(tables[i].table, columns[i])) {
            error.Format("读取%s的结构失败，月末处理没有进行！", tables[i].table.GetString());
            return FALSE;
        }

    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzMonthEnd");
    CMqCwRows items;
    trans.Query("SELECT lItemId, iStyle FROM GzSetItem WHERE lAccountId = " + ws, items);
    for (const auto& row : items)
        if (row.size() == 2 && std::atoi(row[1].c_str()) == 0)
            data.textItems.insert(std::atol(row[0].c_str()));
    for (LONG id : clearItems)
        if (id != 2 && id != 3)
            data.clear.insert(id);

    // The next month's rows of an earlier, stopped run go first.
    for (const CopyTable& t : tables)
        trans.Exec("DELETE FROM " + std::string(t.table) + " WHERE lAccountId = " + ws + " AND iMonth = " + next);
    for (size_t i = 0; i < tables.size() && trans.Ok(); ++i) {
        const std::string table(tables[i].table);
        const std::string from = " FROM " + table + " WHERE lAccountId = " + ws + " AND iMonth = " + m;
        LONG first = 0, last = 0;
        bool found = false, any = false;
        trans.QueryLong(("SELECT MIN(lId)" + from).c_str(), first, found);
        if (!found)
            continue;  // nothing to copy in this table
        trans.QueryLong(("SELECT MAX(lId) FROM " + table).c_str(), last, any);
        // New ids above every id of the table, in the order of the old ones.
        const long long shift = static_cast<long long>(last) + 1 - first;
        std::string into, select;
        for (const std::string& column : columns[i]) {
            const std::string c = Lower(column);
            std::string value;
            if (c == "lid")
                value = "lId + " + std::to_string(shift);
            else if (c == "imonth")
                value = next;
            else
                value = tables[i].rule(column, &data);
            if (value.empty())
                continue;
            into += (into.empty() ? "" : ", ") + column;
            select += (select.empty() ? "" : ", ") + value;
        }
        trans.Exec("INSERT INTO " + table + " (" + into + ") SELECT " + select + from);
    }
    trans.Exec(StatusStatement(a, month));
    if (!trans.Commit()) {
        error = trans.ErrorOr("");
        error = "月末处理失败，本月数据没有变化：" + error;
        return FALSE;
    }

    // The processing month moves last: until then the month stays open and
    // a rerun replaces the next month's rows.
    if (!MoveOperateTime(a, year, month + 1, error)) {
        // Take the copied month back, so that nothing of the run stays.
        CMqCwTrans undo(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzMonthEndUndo");
        for (const CopyTable& t : tables)
            undo.Exec("DELETE FROM " + std::string(t.table) + " WHERE lAccountId = " + ws + " AND iMonth = " + next);
        undo.Commit();
        error = "月末处理失败，处理月份没有改变：" + error;
        return FALSE;
    }
    FreeCurrentWageSet();
    return TRUE;
}

BOOL GzLedgerYearClosed()
{
    std::vector<std::vector<std::string>> rows;
    return GzReadRows("SELECT bConclude FROM zPeroid WHERE byPeroid = 12", rows) && !rows.empty() &&
           std::atoi(rows[0][0].c_str()) != 0;
}

BOOL GzConvertNextYear(CSQLDB* next, const std::vector<LONG>& clearItems, CString& error)
{
    const std::string ws = std::to_string(g_lWageSetId), data(g_strDataTable);
    const std::string mine = " WHERE lAccountId = " + ws;
    CMqCwTrans trans(CMqCwTrans::OnConnection{next}, "GzYearEnd");
    LONG december = 0;
    bool found = false;
    trans.QueryLong(("SELECT COUNT(*) FROM " + data + mine + " AND iMonth = 12").c_str(), december, found);
    if (trans.Ok() && december == 0)
        return TRUE;  // converted by an earlier run
    trans.Exec("DELETE FROM " + data + mine + " AND iMonth <> 12");
    trans.Exec("UPDATE " + data + " SET F_2 = F_3, F_3 = 0" + mine);
    // A person has one row a month, so the person finds the row to renumber
    // whatever ids the rows hold meanwhile.
    CMqCwRows persons;
    trans.Query("SELECT lPersonId FROM " + data + mine + " ORDER BY lId, lPersonId", persons);
    // The new numbers travel with their persons, many persons a statement.
    gzsql::CKeyedUpdates renumber(data, "lPersonId", "lAccountId = " + ws);
    for (size_t r = 0; r < persons.size(); ++r)
        renumber.Add(static_cast<LONG>(std::atol(persons[r][0].c_str())), {{"lId", "", std::to_string(r)}});
    for (const std::string& statement : renumber.Statements())
        trans.Exec(statement);
    CMqCwRows items;
    trans.Query("SELECT lItemId, iStyle FROM GzSetItem" + mine, items);
    for (LONG id : clearItems) {
        if (id == 2 || id == 3)
            continue;
        for (const auto& row : items)
            if (row.size() == 2 && std::atol(row[0].c_str()) == id)
                trans.Exec("UPDATE " + data + " SET F_" + std::to_string(id) +
                           (std::atoi(row[1].c_str()) == 0 ? " = ''" : " = 0") + mine);
    }
    trans.Exec("UPDATE " + data + " SET iMonth = 1" + mine);
    trans.Exec("UPDATE GzMonthStatus SET bSumBz = 0, bKlBz = 0, bCalBz = 0, sKlUnit = '', lSelectMoney = NULL, "
               "bBank = NULL" +
               mine);
    for (const char* table : {"GzPsnAssMsg", "GzSds", "GzBankSet", "GzFtSum"}) {
        trans.Exec("DELETE FROM " + std::string(table) + mine + " AND iMonth <> 12");
        trans.Exec("UPDATE " + std::string(table) + " SET iMonth = 1" + mine + " AND iMonth = 12");
    }
    if (trans.Commit())
        return TRUE;
    error = "年末处理失败，下一年的帐套数据没有变化：" + trans.ErrorOr("");
    return FALSE;
}

BOOL GzRunYearEnd(int year, const std::vector<LONG>& clearItems, CString& error)
{
    error.Empty();
    _GzAccountInfo* wageSet = GetCurrentWageSet();
    if (!wageSet) {
        error = "读取工资套信息失败，年末处理没有进行！";
        return FALSE;
    }
    const _GzAccountInfo a = *wageSet;
    if (!GzLedgerYearClosed()) {
        error = "请先进行账务系统的年末处理！";
        return FALSE;
    }
    const CString name = GzYearDatabaseName(GzLedgerAccountCode(), year + 1);
    g_pGzDB->SelectDB(g_lpszDataDBId);
    const char* found = g_pGzDB->GzCallDllFunc("MxOperate", "MxDataFind", ("0;" + name).GetString());
    if (name.IsEmpty() || !found || !*found) {
        error = "没有下一年的帐套数据，不能进行年末处理!";
        return FALSE;
    }
    char id[64] = {};
    char* p = id;
    if (!g_pGzDB->OpenRemoteSql(name.GetString(), p, GetProductKey())) {
        error = "打开下一年的帐套数据失败，不能进行年末处理：" + GzDBError().GetDBErrorInfo();
        g_pGzDB->SelectDB(g_lpszDataDBId);
        return FALSE;
    }
    const BOOL converted = GzConvertNextYear(g_pGzDB->GetCurrentDB(), clearItems, error);
    g_pGzDB->CloseDB(id);
    g_pGzDB->SelectDB(g_lpszDataDBId);
    if (!converted)
        return FALSE;
    // December's settings in this year, then the processing month into the
    // next year; a rerun after a failure here finds the next year converted.
    CMqCwTrans status(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzYearEndStatus");
    status.Exec(StatusStatement(a, 12));
    if (!status.Commit()) {
        error = "年末处理失败，本年12月的状态没有写入：" + status.ErrorOr("");
        return FALSE;
    }
    if (!MoveOperateTime(a, year + 1, 1, error)) {
        error = "年末处理失败，处理月份没有改变：" + error;
        return FALSE;
    }
    FreeCurrentWageSet();
    return TRUE;
}
