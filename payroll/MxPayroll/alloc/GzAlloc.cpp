// The wage allocation's figures, settings and vouchers.
#include "GzAlloc.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include <strings.h>

#include "CertificSql.h"
#include "CertificTrans.h"
#include "GzCalc.h"
#include "GzDepts.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzMonthEnd.h"
#include "GzRights.h"
#include "MqCwDB.h"
#include "MqCwLockNames.h"
#include "MqCwLocks.h"
#include "MqCwRecords.h"
#include "MqCwTableList.h"
#include "MqCwTrans.h"
#include "MqGzDB.h"
#include "MqGzSchema.h"
#include "MqGzTableList.h"
#include "MxMoney.h"
#include "OleDateTime.h"
#include "SQLDB.h"

namespace {

// The row's place is the sheet number that GzAllocSheetOf and the voucher code index by. Sheets 1
// to 3 also stand in the column order of the SELECT in GzReadAllocRatios, so a reordered row would
// get another sheet's ratio. Sheet 0 has no ratio column because its amount is the base itself.
const GzAllocSheet kSheets[kGzAllocSheets] = {
    {0, "工资分摊", 1, nullptr, 0.0, "工资总额", nullptr, "借方（工资分摊科目编码）", "贷方（应付工资科目编码）", nullptr,
     nullptr, "应付工资"},
    {1, "应付福利费计提", 2, "fFlfRate", 14.0, "福利费计提基数", "提取的职工福利费", "借方（计提科目编码）",
     "贷方（应付福利费科目编码）", "请设置应付福利费的计提比例：", "职工福利费", "应付福利费计提"},
    {2, "工会经费计提", 3, "fGhjfRate", 2.0, "工会经费计提基数", "提取的工会经费", "借方（计提科目编码）",
     "贷方（工会经费科目编码）", "请设置工会经费的计提比例：", "工会经费", "工会经费计提"},
    {3, "教育经费计提", 4, "fJyjfRate", 1.5, "教育经费计提基数", "提取的教育经费", "借方（计提科目编码）",
     "贷方（教育经费科目编码）", "请设置教育经费的计提比例：", "教育经费", "教育经费计提"},
};

constexpr const char* kAllDepts = "全体部门";

using Rows = std::vector<std::vector<std::string>>;

std::string Ws() { return std::to_string(g_lWageSetId); }
std::string Num(long long v) { return std::to_string(v); }
// Null is quoted as an empty text, so the result can always be joined into a statement.
std::string Q(const char* text) { return CMqCwDB::SQLQuote(text ? text : "").GetString(); }

// The data database's connection, current.
CSQLDB* DataConnection()
{
    // This changes the current database of the shared g_pGzDB, so callers ask for the connection
    // again after other reads.
    g_pGzDB->SelectDB(g_lpszDataDBId);
    return g_pGzDB->GetCurrentDB();
}

// An empty cell counts as 0; other text is turned into whole cents, so later sums do not drift.
long long Cents(const std::string& text) { return text.empty() ? 0 : MoneyCents(std::atof(text.c_str())); }

// Half away from zero of num / den (den > 0).
long long DivRound(long long num, long long den)
{
    // C++ division cuts toward zero and the remainder takes the sign of num. So -7 / 2 gives q =
    // -3 and r = -1, and 2 * 1 >= 2 moves the result to -4. The direction comes from num and not
    // from q, since q is 0 for -1 / 2.
    const long long q = num / den, r = num % den;
    if (2 * (r < 0 ? -r : r) >= den)
        return q + (num < 0 ? -1 : 1);
    return q;
}

// False also stands for a null connection or an unreadable table list, not only for an absent
// table.
bool TableExists(CSQLDB* conn, const char* table)
{
    char** names = nullptr;
    int count = 0;
    if (!conn || conn->GetTableInfo(names, count) != 0) {
        if (conn)
            conn->ReleaseBuffer(names, count, 1);
        return false;
    }
    bool found = false;
    // The letter case is ignored, as engines may report a table name in other case than the code
    // writes it.
    for (int i = 0; names && i < count && !found; ++i)
        found = names[i] && strcasecmp(names[i], table) == 0;
    conn->ReleaseBuffer(names, count, 1);
    return found;
}

CString Text(const std::string& s) { return CString(s.c_str()); }

}  // namespace

// A number outside 0 to 3 falls back to sheet 0, whose null ratio column then makes
// GzStoreAllocRatio refuse it.
const GzAllocSheet& GzAllocSheetOf(int nSheet)
{
    return kSheets[nSheet >= 0 && nSheet < kGzAllocSheets ? nSheet : 0];
}

// The ratio is a percentage, so the divisor is 10000 for its four decimals times 100. A base of
// 1.00 at 1.5 gives 100 * 15000 / 1000000 = 1.5 cents, rounded to 2. Working in integers keeps the
// halves exact.
long long GzFeeCents(long long baseCents, double ratio)
{
    const long long r4 = std::llround(ratio * 10000.0);  // the ratio to four decimals
    return DivRound(baseCents * r4, 1000000);
}

long long GzRateCents(long long cents, double rate)
{
    // A rate of 1 returns the cents untouched instead of sending them through a double.
    if (rate == 1.0)
        return cents;
    return std::llround(static_cast<double>(cents) * rate);
}

// Takes what stands between the first opening and the first closing bracket: "abc(2151)" gives
// "2151". No brackets, or a closing one before the opening one, give an empty code, which
// GzMakeAllocVouchers takes as an account not filled in.
CString GzAccountCode(const char* lpszText)
{
    const CString text(lpszText ? lpszText : "");
    const int open = text.Find('('), close = text.Find(')');
    if (open < 0 || close < open)
        return CString();
    return text.Mid(open + 1, close - open - 1);
}

// ---- settings ----

void GzReadAllocRatios(double ratios[kGzAllocSheets], bool& found)
{
    // The defaults go in first, so every entry has a value even when neither read below finds a
    // row.
    for (int s = 0; s < kGzAllocSheets; ++s)
        ratios[s] = kSheets[s].dDefaultRatio;
    found = false;
    Rows rows;
    // The wage set's own row wins over the model row of wage set -1. A failed read is passed over
    // just like a missing row.
    for (const std::string& owner : {Ws(), std::string("-1")}) {
        if (!GzReadRows("SELECT fFlfRate, fGhjfRate, fJyjfRate FROM GzFtKm WHERE lAccountId = " + owner + " ORDER BY lId",
                        rows) ||
            rows.empty() || rows[0].size() != 3)
            continue;
        for (int s = 1; s < kGzAllocSheets; ++s)
            ratios[s] = std::atof(rows[0][static_cast<size_t>(s - 1)].c_str());
        // Only the wage set's own row counts as found; ratios taken from the model row leave it
        // false.
        found = owner != "-1";
        return;
    }
}

// Makes sure the wage set has its GzFtKm row. The store methods call this first, because an UPDATE
// that matches no row changes nothing and still succeeds.
BOOL GzEnsureAllocSettings()
{
    Rows rows;
    if (!GzReadRows("SELECT COUNT(*) FROM GzFtKm WHERE lAccountId = " + Ws(), rows) || rows.empty())
        return FALSE;
    if (std::atol(rows[0][0].c_str()) > 0)
        return TRUE;
    double ratios[kGzAllocSheets];
    bool found = false;
    // With no row of its own, the wage set starts from the model row's ratios, or from the
    // defaults in kSheets.
    GzReadAllocRatios(ratios, found);
    CSQLDB* conn = DataConnection();
    CGzWriteLock lock("GzFtKm");
    if (!lock.Held())
        return FALSE;
    char values[128];
    // Four decimals are stored, the same precision GzFeeCents calculates with.
    std::snprintf(values, sizeof values, "%.4f, %.4f, %.4f", ratios[1], ratios[2], ratios[3]);
    CMqCwTrans t(CMqCwTrans::OnConnection{conn}, "GzAllocSettings");
    t.Exec("INSERT INTO GzFtKm (lAccountId, lId, sYfgzcode, sYfflfcode, fFlfRate, fGhjfRate, fJyjfRate) VALUES (" +
           Ws() + ", 1, '', '', " + values + ")");
    return t.Commit();
}

CString GzCheckAllocRatio(int nSheet, double ratio, const double stored[kGzAllocSheets], bool bSumOnly)
{
    if (!bSumOnly && ratio < 0)
        return "计提基数不能为负数！";
    double sum = ratio;
    for (int s = 1; s < kGzAllocSheets; ++s)
        if (s != nSheet)
            sum += stored[s];
    // Four decimals count, as in the fees.
    if (std::llround(sum * 10000.0) >= 1000000)
        return "各计提比例之和已经超过100%!\n请重新输入确认！";
    return CString();
}

BOOL GzStoreAllocRatio(int nSheet, double ratio)
{
    const GzAllocSheet& s = GzAllocSheetOf(nSheet);
    // The settings row is made before the lock below is taken, as GzEnsureAllocSettings takes and
    // gives back its own lock on the same table.
    if (!s.lpszRatioColumn || !GzEnsureAllocSettings())
        return FALSE;
    CSQLDB* conn = DataConnection();
    CGzWriteLock lock("GzFtKm");
    if (!lock.Held())
        return FALSE;
    char value[64];
    std::snprintf(value, sizeof value, "%.4f", ratio);
    CMqCwTrans t(CMqCwTrans::OnConnection{conn}, "GzAllocRatio");
    t.Exec(std::string("UPDATE GzFtKm SET ") + s.lpszRatioColumn + " = " + value + " WHERE lAccountId = " + Ws());
    return t.Commit();
}

// FALSE means only that the read failed; a wage set without a settings row gives TRUE and an empty
// name. The column holds the category's name, which GzAllocCategoryCode turns into its sign.
BOOL GzReadAllocCategory(CString& name)
{
    Rows rows;
    name.Empty();
    if (!GzReadRows("SELECT sYfgzcode FROM GzFtKm WHERE lAccountId = " + Ws() + " ORDER BY lId", rows))
        return FALSE;
    if (!rows.empty())
        name = Text(rows[0][0]);
    return TRUE;
}

BOOL GzStoreAllocCategory(const char* lpszName)
{
    if (!GzEnsureAllocSettings())
        return FALSE;
    CSQLDB* conn = DataConnection();
    CGzWriteLock lock("GzFtKm");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans t(CMqCwTrans::OnConnection{conn}, "GzAllocCategory");
    t.Exec("UPDATE GzFtKm SET sYfgzcode = " + Q(lpszName) + " WHERE lAccountId = " + Ws());
    return t.Commit();
}

// Looks the stored name up in Sign at each call. No name chosen, a failed read and a name no
// longer in Sign all give an empty text, which GzMakeAllocVouchers answers with NoCategory.
CString GzAllocCategoryCode()
{
    CString name;
    if (!GzReadAllocCategory(name) || name.IsEmpty())
        return CString();
    Rows rows;
    if (!GzReadRows("SELECT sSign FROM Sign WHERE sSignName = " + Q(name), rows) || rows.empty())
        return CString();
    return Text(rows[0][0]);
}

BOOL GzReadCategoryNames(std::vector<CString>& names)
{
    names.clear();
    Rows rows;
    if (!GzReadRows("SELECT sSignName FROM Sign ORDER BY sSign", rows))
        return FALSE;
    for (const auto& r : rows)
        names.push_back(Text(r[0]));
    return TRUE;
}

// ---- wage total composition ----

BOOL GzReadWageTotal(int nGroup, int nMonth, GzWageTotalItems& items)
{
    items = {};
    Rows rows;
    if (!GzReadRows("SELECT iPlusMinus, lGZItemId FROM GzFtSum WHERE lAccountId = " + Ws() +
                        " AND iGZSumGrd = " + Num(nGroup) + " AND iMonth = " + Num(nMonth) + " ORDER BY lId",
                    rows))
        return FALSE;
    // A sign of 1 adds the item; any other value subtracts it.
    for (const auto& r : rows)
        (std::atoi(r[0].c_str()) == 1 ? items.added : items.subtracted)
            .push_back(static_cast<LONG>(std::atol(r[1].c_str())));
    return TRUE;
}

BOOL GzSaveWageTotal(int nGroup, int nMonth, const GzWageTotalItems& items, CString& error)
{
    error.Empty();
    // 49 items a side keep the row ids made below apart: group 2 uses 200 to 248 for added items
    // and 250 to 298 for subtracted ones, so neither side runs into the other or into group 3.
    if (items.added.size() > 49 || items.subtracted.size() > 49) {
        error = "您的工资系统的版本太低，请立即升级！当前操作不能完成！";
        return FALSE;
    }
    CSQLDB* conn = DataConnection();
    CGzWriteLock lock("GzFtSum");
    if (!lock.Held())
        return FALSE;
    const std::string key = Ws() + ", ";
    // The old rows go in the same transaction that brings the new ones, so a failing insert does
    // not leave the month without its composition.
    std::string batch = "DELETE FROM GzFtSum WHERE iGZSumGrd = " + Num(nGroup) + " AND iMonth = " + Num(nMonth) +
                        " AND lAccountId = " + Ws() + ";\r\n";
    auto add = [&](const std::vector<LONG>& ids, int first, int sign) {
        for (size_t i = 0; i < ids.size(); ++i)
            batch += "INSERT INTO GzFtSum (lAccountId, lId, iGZSumGrd, iPlusMinus, lGZItemId, iMonth) VALUES (" + key +
                     Num(nGroup * 100 + first + static_cast<long long>(i)) + ", " + Num(nGroup) + ", " + Num(sign) +
                     ", " + Num(ids[i]) + ", " + Num(nMonth) + ");\r\n";
    };
    add(items.added, 0, 1);
    add(items.subtracted, 50, -1);
    CMqCwTrans t(CMqCwTrans::OnConnection{conn}, "GzWageTotal");
    t.Exec(batch);
    if (t.Commit())
        return TRUE;
    error = "工资总额构成保存失败：" + t.ErrorOr("");
    return FALSE;
}

// TRUE only when all four groups have at least one added item in the month, the same condition
// GzComputeAllocRows sets for its group. A failed read also gives FALSE.
BOOL GzIsBaseDefined(int nMonth)
{
    Rows rows;
    if (!GzReadRows("SELECT DISTINCT iGZSumGrd FROM GzFtSum WHERE lAccountId = " + Ws() + " AND iMonth = " + Num(nMonth) +
                        " AND iPlusMinus = 1",
                    rows))
        return FALSE;
    int found = 0;
    for (const auto& r : rows) {
        const int g = std::atoi(r[0].c_str());
        // Each group sets the bit of its number, so groups 1 to 4 give 2 + 4 + 8 + 16 = 0x1E.
        // Without group 3 the sum is 0x16 and the base is not complete. The range test keeps other
        // group numbers out of the shift.
        if (g >= 1 && g <= 4)
            found |= 1 << g;
    }
    return found == 0x1E;
}

// ---- months and departments ----

BOOL GzAllocMonthWithoutData(int nMonth)
{
    const _GzAccountInfo* a = GetCurrentWageSet();
    // Without a current wage set every month counts as having no data.
    if (!a)
        return TRUE;
    const COleDateTime create(a->dCreateTime), operate(a->dOperateTime);
    const int y1 = create.GetYear(), m1 = create.GetMonth(), y2 = operate.GetYear(), m2 = operate.GetMonth();
    if (y1 != g_nYear)
        return nMonth > m2;
    // A wage set made in March and now working in June of the same year has data for months 3 to 6
    // only.
    if (y1 == y2)
        return nMonth < m1 || nMonth > m2;
    return FALSE;
}

BOOL GzAllocMonthLocked(int nMonth)
{
    const _GzAccountInfo* a = GetCurrentWageSet();
    // Without a current wage set the month counts as locked, so nothing is changed by mistake.
    if (!a)
        return TRUE;
    // With a copy, the check below does not depend on the pointer staying valid across its two
    // calls.
    const _GzAccountInfo wageSet = *a;
    return GzLedgerYearClosed() || IsGzMonthSealed(wageSet, g_nYear, nMonth);
}

BOOL GzReadAllocDepts(std::vector<LONG>& ids)
{
    ids.clear();
    Rows rows;
    if (!GzReadRows("SELECT lDeptId FROM GzFtDept WHERE lAccountId = " + Ws() + " ORDER BY lId", rows))
        return FALSE;
    for (const auto& r : rows)
        ids.push_back(static_cast<LONG>(std::atol(r[0].c_str())));
    return TRUE;
}

// The order of the departments is part of the setting: {3, 5} over a stored {5, 3} is a change.
// The changed flag becomes true only after the commit, so TRUE with changed false means the stored
// list was already the same.
BOOL GzSaveAllocDepts(const std::vector<LONG>& ids, bool& changed)
{
    changed = false;
    std::vector<LONG> stored;
    if (!GzReadAllocDepts(stored))
        return FALSE;
    if (stored == ids)
        return TRUE;
    CSQLDB* conn = DataConnection();
    CGzWriteLock lock("GzFtDept");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans t(CMqCwTrans::OnConnection{conn}, "GzAllocDepts");
    t.Exec("DELETE FROM GzFtDept WHERE lAccountId = " + Ws());
    LONG last = 0;
    bool found = false;
    // Ids run on from the highest in the whole table, not just this wage set's: after 40 come 41
    // and 42. Rising ids also keep the list's order, since GzReadAllocDepts sorts by lId.
    t.QueryLong("SELECT MAX(lId) FROM GzFtDept", last, found);
    std::string batch;
    for (LONG id : ids)
        batch += "INSERT INTO GzFtDept (lId, lAccountId, lDeptId) VALUES (" + Num(++last) + ", " + Ws() + ", " +
                 Num(id) + ");\r\n";
    if (!batch.empty())
        t.Exec(batch);
    if (!t.Commit())
        return FALSE;
    changed = true;
    return TRUE;
}

// ---- sheets ----

namespace {

// The departments whose rows a chosen name takes: every one for 全体部门
// (all), the leaves below a department with sub-departments, else the
// department itself; FALSE when the name is no department.
BOOL ChosenDepts(const CString& name, const CGzDepts& tree, bool& all, std::set<LONG>& ids)
{
    // For 全体部门 the id set stays empty, so a caller has to test all before it looks into ids.
    all = name == kAllDepts;
    ids.clear();
    if (all)
        return TRUE;
    const _GzDept* d = tree.ByName(name);
    if (!d)
        return FALSE;
    if (!DeptHasChildren(name, &tree)) {
        ids.insert(d->lDeptId);
        return TRUE;
    }
    std::vector<_GzDept> rows;
    if (GetDeptRange(d->lDeptId, rows, 2, &tree) != 0)
        return FALSE;
    for (const _GzDept& leaf : rows)
        ids.insert(leaf.lDeptId);
    return TRUE;
}

// The month's rate of a foreign set (1 otherwise); FALSE when unread.
BOOL MonthRate(int nMonth, double& rate)
{
    // A set in the home currency needs no GzMonthStatus row. A foreign set without one fails here,
    // and GzLoadAllocSheet reports the rate as not set.
    rate = 1.0;
    if (!IsForeignCurrencySet())
        return TRUE;
    Rows rows;
    if (!GzReadRows("SELECT dbRate FROM GzMonthStatus WHERE lAccountId = " + Ws() + " AND iMonth = " + Num(nMonth), rows) ||
        rows.empty())
        return FALSE;
    rate = std::atof(rows[0][0].c_str());
    return TRUE;
}

// What GzFTTemp holds for one sheet of the wage set: whether the table exists, how many rows there
// are, and how many belong to a month other than the one asked for.
struct StoredState
{
    bool table = false;
    int rows = 0, otherMonth = 0;
};

}  // namespace

BOOL GzComputeAllocRows(int nSheet, int nMonth, const std::vector<CString>& depts, std::vector<GzAllocRow>& out,
                        CString& error)
{
    out.clear();
    error.Empty();
    // The result is one row for each chosen department and person type, in the order of the choice
    // and then of the types. Amount is set equal to base here; GzLoadAllocSheet applies the rate
    // and the ratio after storing.
    const GzAllocSheet& sheet = GzAllocSheetOf(nSheet);
    GzWageTotalItems items;
    if (!GzReadWageTotal(sheet.nGroup, nMonth, items)) {
        error = "读取工资总额构成失败！";
        return FALSE;
    }
    // Subtracted items alone are refused, since they could only give a base of zero or less.
    if (items.added.empty()) {
        error = "各计提基数未设定或设定不完全，\n或只设定了相减项而未社定相加项。\n\n请设定完全后再查看工资分摊数据！";
        return FALSE;
    }
    // Columns and signs grow together, so signs[c] belongs to result column c + 2, after the
    // department and type. Added {10, 11} and subtracted {20} give d.F_10, d.F_11, d.F_20 with the
    // signs 1, 1, -1.
    std::string columns;
    std::vector<int> signs;
    for (LONG id : items.added)
        columns += ", d.F_" + Num(id), signs.push_back(1);
    for (LONG id : items.subtracted)
        columns += ", d.F_" + Num(id), signs.push_back(-1);
    Rows types;
    if (!GzReadRows("SELECT lTypeId, sType FROM GzPersonType WHERE lAccountId = " + Ws() + " ORDER BY lId", types) ||
        types.empty()) {
        error = "读取人员类别失败！";
        return FALSE;
    }
    // The departments once and the month's running rows of every department
    // in one read (not three reads and a query a chosen department); each
    // chosen department takes the rows of its departments.
    CGzDepts tree;
    // A failed read of the departments is no error yet: 全体部门 needs no tree, and only a named
    // department fails on it below.
    const bool treeRead = tree.Read() != FALSE;
    Rows data;
    bool dataRead = false;
    for (const CString& dept : depts) {
        bool all = false;
        std::set<LONG> ids;
        if ((!treeRead && dept != kAllDepts) || !ChosenDepts(dept, tree, all, ids)) {
            error.Format("部门“%s”不存在！", dept.GetString());
            return FALSE;
        }
        // The rows are read at the first valid department, so an empty choice or a wrong first
        // name costs no wage query.
        if (!dataRead) {
            // The inner join drops wage rows whose person is no longer in GzPerson, and rows with
            // bStop set take no part.
            const std::string sql = "SELECT d.lDeptId, d.lTypeId" + columns + " FROM " + std::string(g_strDataTable) +
                                    " d INNER JOIN GzPerson p ON p.lPersonId = d.lPersonId AND p.lAccountId = "
                                    "d.lAccountId WHERE d.lAccountId = " +
                                    Ws() + " AND d.iMonth = " + Num(nMonth) + " AND d.bStop = 0";
            if (!GzReadRows(sql, data)) {
                error = "读取工资数据失败！";
                return FALSE;
            }
            dataRead = true;
        }
        std::map<std::string, std::pair<int, long long>> byType;  // persons, base
        for (const auto& r : data) {
            if (!all && ids.count(std::atol(r[0].c_str())) == 0)
                continue;
            // Types are keyed by the id's text as read, which is compared with the text from
            // GzPersonType below. Staff whose type is not in that table get no row.
            auto& slot = byType[r[1]];
            ++slot.first;
            // For example 5000.00 + 300.00 - 120.50 is added up as 500000 + 30000 - 12050 = 517950
            // cents.
            for (size_t c = 0; c < signs.size(); ++c)
                slot.second += signs[c] * Cents(r[c + 2]);
        }
        for (const auto& t : types) {
            auto it = byType.find(t[0]);
            if (it == byType.end())
                continue;  // a group without staff has no row
            GzAllocRow row;
            // Each chosen department sums on its own, so staff covered by two choices, such as
            // 全体部门 and one department, appear in both.
            row.sDept = dept;
            row.sType = Text(t[1]);
            row.base = row.amount = it->second.second;
            out.push_back(row);
        }
    }
    return TRUE;
}

BOOL GzLoadAllocSheet(int nSheet, int nMonth, const std::vector<CString>& depts, bool bRebuild,
                      std::vector<GzAllocRow>& rows, CString& error)
{
    rows.clear();
    error.Empty();
    double rate = 1.0;
    // The rate is checked before anything is written, so a foreign set without a rate leaves the
    // stored sheet as it was.
    if (!MonthRate(nMonth, rate)) {
        error = "本月汇率未设置，不能计算！";
        return FALSE;
    }
    CSQLDB* conn = DataConnection();
    const mqgz::GzTableDesc* desc = mqgz::FindGzTable("GzFTTemp");
    StoredState state;
    state.table = TableExists(conn, "GzFTTemp");
    if (state.table) {
        Rows counts;
        if (!GzReadRows("SELECT COUNT(*), SUM(CASE WHEN iMonth = " + Num(nMonth) + " THEN 0 ELSE 1 END) FROM GzFTTemp " +
                            "WHERE lAccountId = " + Ws() + " AND lSheet = " + Num(nSheet),
                        counts) ||
            counts.empty()) {
            error = "读取分摊数据失败！";
            return FALSE;
        }
        state.rows = std::atoi(counts[0][0].c_str());
        state.otherMonth = std::atoi(counts[0][1].c_str());
    }
    // Stored rows are kept while they belong to the month asked for, together with the accounts
    // typed into them. Later changes to the wage data or to the chosen departments show up only
    // when bRebuild is set.
    if (bRebuild || !state.table || state.rows == 0 || state.otherMonth > 0) {
        std::vector<GzAllocRow> built;
        if (!GzComputeAllocRows(nSheet, nMonth, depts, built, error))
            return FALSE;
        // The data database is selected again because the reads of GzComputeAllocRows came in
        // between.
        conn = DataConnection();
        CGzWriteLock lock("GzFTTemp");
        if (!lock.Held()) {
            error = "数据表正在被其他用户使用，请稍后再试！";
            return FALSE;
        }
        CMqCwTrans t(CMqCwTrans::OnConnection{conn}, "GzAllocSheet");
        if (!state.table && desc)
            t.Exec(mqgz::PayrollTableDDL(*desc));
        // All the sheet's rows of this wage set go, whatever their month, so a sheet holds one
        // month at a time.
        t.Exec("DELETE FROM GzFTTemp WHERE lAccountId = " + Ws() + " AND lSheet = " + Num(nSheet));
        LONG last = 0;
        bool found = false;
        t.QueryLong("SELECT MAX(lId) FROM GzFTTemp", last, found);
        std::string batch;
        // The base is stored before the exchange rate and the ratio, so a changed ratio takes
        // effect at the next load without a rebuild. Both accounts start empty, which means a
        // rebuild drops those entered before.
        for (const GzAllocRow& r : built)
            batch += "INSERT INTO GzFTTemp (lId, lAccountId, lSheet, iMonth, sDeptName, sType, lBase, sDebit, sCredit) "
                     "VALUES (" +
                     Num(++last) + ", " + Ws() + ", " + Num(nSheet) + ", " + Num(nMonth) + ", " + Q(r.sDept) + ", " +
                     Q(r.sType) + ", " + CentsText(r.base).GetString() + ", '', '');\r\n";
        if (!batch.empty())
            t.Exec(batch);
        if (!t.Commit()) {
            error = "分摊数据保存失败：" + t.ErrorOr("");
            return FALSE;
        }
    }
    // The rows are read back even after a rebuild, so both ways return what the table holds.
    Rows stored;
    if (!GzReadRows("SELECT sDeptName, sType, lBase, sDebit, sCredit FROM GzFTTemp WHERE lAccountId = " + Ws() +
                        " AND lSheet = " + Num(nSheet) + " ORDER BY lId",
                    stored)) {
        error = "读取分摊数据失败！";
        return FALSE;
    }
    double ratios[kGzAllocSheets];
    bool found = false;
    GzReadAllocRatios(ratios, found);
    for (const auto& r : stored) {
        GzAllocRow row;
        row.sDept = Text(r[0]);
        row.sType = Text(r[1]);
        row.base = GzRateCents(Cents(r[2]), rate);
        // The rate comes first and is rounded to cents, then the fee is taken from that: 1000.00
        // at a rate of 7.1 gives 7100.00, and 14 percent of it 994.00. nSheet indexes ratios
        // directly, so it has to lie in 0 to 3.
        row.amount = nSheet == 0 ? row.base : GzFeeCents(row.base, ratios[nSheet]);
        row.sDebit = Text(r[3]);
        row.sCredit = Text(r[4]);
        rows.push_back(row);
    }
    return TRUE;
}

BOOL GzStoreAllocAccount(int nSheet, const char* lpszDept, const char* lpszType, bool bDebit, const char* lpszText)
{
    CSQLDB* conn = DataConnection();
    CGzWriteLock lock("GzFtTemp");
    if (!lock.Held())
        return FALSE;
    std::string sql = std::string("UPDATE GzFTTemp SET ") + (bDebit ? "sDebit" : "sCredit") + " = " + Q(lpszText) +
                      " WHERE lAccountId = " + Ws() + " AND lSheet = " + Num(nSheet);
    // A debit account belongs to one department and type. A credit account is shared, so without
    // this condition it goes into every row of the sheet.
    if (bDebit)
        sql += " AND sDeptName = " + Q(lpszDept) + " AND sType = " + Q(lpszType);
    CMqCwTrans t(CMqCwTrans::OnConnection{conn}, "GzAllocAccount");
    t.Exec(sql);
    return t.Commit();
}

// ---- vouchers ----

namespace {

template <size_t N>
void Field(char (&field)[N], const char* text)
{
    // strncpy writes no end mark when the text fills the field, hence the zero in the last byte.
    // Longer text is cut to N - 1 bytes.
    std::strncpy(field, text ? text : "", N - 1);
    field[N - 1] = 0;
}

// A voucher's lines balance: the debits' sum equals the credits'.
[[maybe_unused]] bool Balanced(const std::vector<_UnregSubInfo>& lines)
{
    // Called only inside an assert, so with NDEBUG it has no caller, which is why it is marked
    // maybe_unused.
    mx::CMoney debit, credit;
    for (const _UnregSubInfo& l : lines)
        (l.bDirect ? debit : credit) += mx::CMoney::Of(l.mMoney);
    return debit == credit;
}

}  // namespace

GzVoucherRun GzMakeAllocVouchers(const std::vector<GzAllocRow> (&sheets)[kGzAllocSheets], const char* lpszSign,
                                 DATE date, LONG lUserId)
{
    // All checks that need no database come first. The vouchers of all sheets are then written in
    // one transaction, so either all of them are stored or none.
    GzVoucherRun run;
    // A voucher without lines is none: every sheet must have rows.
    bool empty = false;
    for (const auto& rows : sheets)
        empty = empty || rows.empty();
    if (empty) {
        run.result = EGzVoucherResult::NoRows;
        run.sMessage = "没有可生成凭证的分摊数据！";
        return run;
    }
    if (!lpszSign || !*lpszSign) {
        run.result = EGzVoucherResult::NoCategory;
        run.sMessage = "凭证类别尚未设置，不能生成凭证！\n\n您可以在“编辑”菜单选择“凭证设置”来设置。";
        return run;
    }
    std::vector<int> made;
    for (int k = 0; k < kGzAllocSheets; ++k) {
        // The wage sheet is always made. Another sheet is left out when none of its rows has an
        // account, but a single account on either side makes it count, and then every row needs
        // both sides.
        bool any = k == 0, all = true;
        for (const GzAllocRow& r : sheets[k]) {
            const bool debit = !GzAccountCode(r.sDebit).IsEmpty(), credit = !GzAccountCode(r.sCredit).IsEmpty();
            any = any || debit || credit;
            all = all && debit && credit;
        }
        if (!any)
            continue;
        if (!all) {
            run.result = EGzVoucherResult::Incomplete;
            run.sMessage = "生成凭证的各分摊借贷方项目尚未填写完整，不能统一生成凭证。\n\n请填写完整后重试。";
            return run;
        }
        made.push_back(k);
    }
    // Only sheets that will become vouchers are tested; one zero or negative row stops the whole
    // run.
    for (int k : made)
        for (const GzAllocRow& r : sheets[k])
            if (r.amount <= 0) {
                run.result = EGzVoucherResult::NotPositive;
                run.sMessage = CString(kSheets[k].lpszSummary) + "数据是0，不能生成凭证！";
                return run;
            }

    const COleDateTime when(date);
    // The time of day is dropped, so head and lines carry the bare date.
    const COleDateTime day(when.GetYear(), when.GetMonth(), when.GetDay(), 0, 0, 0);
    const int period = when.GetMonth();
    CSQLDB* conn = DataConnection();
    // The voucher writers' lock set under the finance lock names of the year
    // database, as a ledger workstation's voucher save takes it: the two
    // writers wait for each other and never take the same ids, and no chart
    // change runs under either.
    const std::string id = g_pGzDB->GetDBPath(g_lpszDataDBId).GetString();
    std::vector<CMqCwLocks::Entry> lists;
    for (const CMqCwLocks::Entry& e : MqCwVoucherWriterLocks())
        lists.emplace_back(MqCwLockNames(id, e.first.c_str()), e.second);
    const CMqCwLocks lock(conn, lists, CGzDBLock::kAskToWait);
    // The message stays empty here; the caller can tell this case by the result alone.
    if (!lock.Held()) {
        run.result = EGzVoucherResult::LockRefused;
        return run;
    }
    CMqCwTrans t(CMqCwTrans::OnConnection{conn}, "GzAllocVouchers");
    // Both counters are read under the lock and inside the transaction, then counted on in memory
    // and written back once at the end.
    LONG mainLast = 0, lineLast = 0;
    if (!PairedCounter(t, "RegMain", "UnRegMain", mainLast) || !PairedCounter(t, "RegSub", "UnRegSub", lineLast)) {
        run.sMessage = t.ErrorOr("");
        return run;
    }
    // The same account often stands in many rows, so each code is looked up once and its id kept
    // for all the vouchers of the run.
    std::map<CString, LONG> codeIds;
    auto codeId = [&](const CString& text, LONG& id) {
        const CString code = GzAccountCode(text);
        if (auto it = codeIds.find(code); it != codeIds.end()) {
            id = it->second;
            return true;
        }
        bool found = false;
        if (!t.QueryLong("SELECT lId FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(code), id, found))
            return false;
        if (!found) {
            run.result = EGzVoucherResult::UnknownAccount;
            run.sMessage.Format("科目%s不存在，不能生成凭证！", code.GetString());
            // Failing the transaction makes the commit below fail, so vouchers already written for
            // earlier sheets are not kept either.
            t.Fail();
            return false;
        }
        codeIds[code] = id;
        return true;
    };
    std::vector<LONG> ties;
    for (int k : made) {
        if (!t.Ok())
            break;
        _UnregMainInfo head{};
        // The head's id serves as its tie id as well; the lines point to their head through
        // lTieId.
        head.lId = head.lTieId = ++mainLast;
        head.byPeroid = static_cast<BYTE>(period);
        // Asked for after the preceding sheet's head has been inserted in the same transaction.
        head.lRegId = NextCertificNumber(t, period, lpszSign);
        head.dtBill = day.m_dt;
        Field(head.sSign, lpszSign);
        head.lUBill = lUserId;
        if (head.lRegId <= 0 || !t.Exec(mx::certific::InsertSql(MQCW_TBL_UnregMain, &head)))
            break;
        std::string batch;
        std::vector<_UnregSubInfo> lines;
        // Line numbers start again with each voucher, while lineLast runs on through all of them.
        SHORT row = 0;
        for (const GzAllocRow& r : sheets[k]) {
            LONG debit = 0, credit = 0;
            if (!codeId(r.sDebit, debit) || !codeId(r.sCredit, credit))
                break;
            // Each row gives two lines, the debit first: row one gets the numbers 1 and 2, row two
            // 3 and 4.
            for (int side = 0; side < 2; ++side) {
                _UnregSubInfo line{};
                line.lId = ++lineLast;
                line.lTieId = head.lTieId;
                line.nRow = ++row;
                line.lCodeId = side == 0 ? debit : credit;
                line.bDirect = side == 0 ? 1 : 0;
                line.mMoney = mx::CMoney::FromCents(r.amount).ToCy();
                Field(line.sDigest, kSheets[k].lpszSummary);
                line.dtDate = day.m_dt;
                lines.push_back(line);
                batch += std::string(mx::certific::InsertSql(MQCW_TBL_UnregSub, &line).GetString()) + ";\r\n";
            }
        }
        // The books' promise: a voucher's debits equal its credits before it
        // is written (each row gives both sides the same amount).
        assert(Balanced(lines));
        // An unknown account leaves the loop above early with the transaction failed, so its
        // partial batch is not sent.
        if (t.Ok() && !batch.empty())
            t.Exec(batch);
        ties.push_back(head.lTieId);
    }
    // Both tables of a pair get the same last id, as they share one series. From 120 heads and 500
    // lines, three sheets of two rows each lead to 123 and 512.
    t.Exec("UPDATE ABIdTable SET lLastId = " + Num(mainLast) + " WHERE sTable IN ('RegMain', 'UnRegMain');\r\n" +
           "UPDATE ABIdTable SET lLastId = " + Num(lineLast) + " WHERE sTable IN ('RegSub', 'UnRegSub');\r\n");
    if (!t.Commit()) {
        // An unknown account has already set its own result and message, which the general failure
        // must not overwrite.
        if (run.result != EGzVoucherResult::UnknownAccount) {
            run.result = EGzVoucherResult::Failed;
            run.sMessage = t.ErrorOr("");
        }
        return run;
    }
    run.result = EGzVoucherResult::Stored;
    run.tieIds = ties;
    run.sheets = made;
    return run;
}

CString GzAllocVouchersMessage(const std::vector<int>& sheets)
{
    static const char* const kNames[kGzAllocSheets] = {"“应发工资”", "“应付福利费计提”", "“工会经费计提”",
                                                       "“教育经费计提”"};
    CString names;
    for (size_t i = 0; i < sheets.size(); ++i) {
        // The last name is joined with 和 and the earlier ones with 、, so sheets {0, 1, 3} read
        // “应发工资”、“应付福利费计提”和“教育经费计提”.
        if (i > 0)
            names += i + 1 == sheets.size() ? "和" : "、";
        names += kNames[sheets[i]];
    }
    return names + "转账凭证生成完毕。\n\n您可以到总帐凭证模块中查看生成的凭证。";
}

// Vouchers are recognised by the digest of their lines, so a line entered by hand with the same
// digest in that period counts too, and one whose digest was changed does not. On FALSE a read
// failed and made is not to be relied on.
BOOL GzAllocVouchersMade(int nPeriod, bool& made)
{
    made = false;
    std::string digests;
    for (const GzAllocSheet& s : kSheets)
        digests += (digests.empty() ? "" : ", ") + Q(s.lpszSummary);
    // Both table pairs are searched, so a voucher is still found after it has moved from the Unreg
    // tables to the Reg ones.
    for (const char* pair : {"UnregMain m INNER JOIN UnregSub s", "RegMain m INNER JOIN RegSub s"}) {
        Rows rows;
        if (!GzReadRows(std::string("SELECT COUNT(*) FROM ") + pair + " ON s.lTieId = m.lTieId WHERE m.byPeroid = " +
                            Num(nPeriod) + " AND s.sDigest IN (" + digests + ")",
                        rows) ||
            rows.empty())
            return FALSE;
        made = made || std::atol(rows[0][0].c_str()) > 0;
    }
    return TRUE;
}
