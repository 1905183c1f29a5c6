// The cash breakdown's figures, in integer cents.
#include "GzCashList.h"

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "GzCalc.h"
#include "GzDepts.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzRights.h"
#include "MqGzDB.h"
#include "MxMoney.h"
#include "OleDateTime.h"
#include "SqlDialect.h"

namespace {

// Every query here places its month and wage set through these two helpers, so changing the
// globals between two table reads changes whose pay is read.
std::string Month() { return std::to_string(g_nMonth); }
std::string Set() { return std::to_string(g_lWageSetId); }

// The net pay of the month's persons not stopped, of the departments given
// (empty: all), summed: FALSE on a read error; has false when no value.
BOOL SumOf(const std::string& depts, bool& has, long long& cents)
{
    std::vector<std::vector<std::string>> rows;
    // COUNT(F_12) skips NULL values, so it tells a department with no pay value from one whose pay
    // adds up to zero; SUM alone would be NULL in the first case.
    std::string sql = "SELECT COUNT(F_12), SUM(F_12) FROM " + std::string(g_strDataTable) +
                      " WHERE lAccountId = " + Set() + " AND iMonth = " + Month() + " AND bStop = 0";
    if (!depts.empty())
        sql += " AND lDeptId IN (" + depts + ")";
    // An aggregate without GROUP BY gives exactly one row even when no person matches, so any
    // other number of rows counts as a failed read.
    if (!GzReadRows(sql, rows) || rows.size() != 1)
        return FALSE;
    has = std::atol(rows[0][0].c_str()) > 0;
    cents = has ? MoneyCents(std::atof(rows[0][1].c_str())) : 0;
    return TRUE;
}

// The month's net pay of the persons not stopped, read once per department
// (COUNT(F_12) and the exact sum in ten-thousandths), so that a table of many
// departments adds up each row's departments without a statement of its own.
class CDeptPay
{
public:
    // Departments without a matching person get no entry in the map, and Of then treats them as
    // having no value.
    BOOL Read()
    {
        std::vector<std::vector<std::string>> rows;
        const std::string sql = "SELECT lDeptId, COUNT(F_12), " + sqldialect::MoneySum("F_12") + " FROM " +
                                std::string(g_strDataTable) + " WHERE lAccountId = " + Set() + " AND iMonth = " +
                                Month() + " AND bStop = 0 GROUP BY lDeptId";
        if (!GzReadRows(sql, rows))
            return FALSE;
        // The sum is parsed as a whole number, not as a double, so adding up many departments
        // later brings in no binary fractions.
        for (const auto& r : rows)
            if (r.size() >= 3)
                m_byDept[std::atol(r[0].c_str())] = {std::atol(r[1].c_str()), std::strtoll(r[2].c_str(), nullptr, 10)};
        return TRUE;
    }
    // What SumOf gives for the departments: has false when no value, the
    // sum in cents (half away from zero).
    void Of(const std::vector<LONG>& ids, bool& has, long long& cents) const
    {
        // The raw sums are added first and turned into cents once at the end. Two departments of
        // 50 ten-thousandths each make 100, which is 1 cent; converting each one first would round
        // both up and give 2.
        long long count = 0, sum = 0;
        for (LONG id : ids)
            if (auto it = m_byDept.find(id); it != m_byDept.end()) {
                count += it->second.first;
                sum += it->second.second;
            }
        has = count > 0;
        cents = has ? mx::CMoney::ToCent(static_cast<std::int64_t>(sum), std::int64_t(10000)).Cents() : 0;
    }

private:
    std::map<LONG, std::pair<long long, long long>> m_byDept;  // count, ten-thousandths
};

// The leaf departments at or below one (from the fill's departments, or
// read here without them); none when there are none.
std::vector<LONG> Leaves(LONG deptId, const CGzDepts* pDepts)
{
    // A failed range read also ends in an empty list. GzCashDeptTable then leaves the row without
    // a value, while GzCashPersonTable gives up with FALSE.
    std::vector<_GzDept> rows;
    std::vector<LONG> ids;
    if (GetDeptRange(deptId, rows, 2, pDepts) != 0)
        return ids;
    for (const _GzDept& d : rows)
        ids.push_back(d.lDeptId);
    return ids;
}

// Each row is broken down on its own and its leftover added to the table's. With only 壹元 selected,
// two rows of 150 cents give one note each and a remainder of 100, although the joint 300 cents
// could be paid in full.
void Break(GzCashTable& t, GzCashRow& row, LONG mask)
{
    long long rest = 0;
    row.counts = GzBreakDown(row.cents, mask, rest);
    t.remainder += rest;
}

CString Amount(long long cents) { return CentsText(cents); }

// The two closing rows over the rows counted.
void Close(GzCashTable& t, const std::vector<size_t>& counted, LONG mask, long long total)
{
    // The number of selected denominations, which is also the length GzBreakDown gives each row's
    // counts, so position k means the same denomination in all of them.
    size_t n = 0;
    for (int o = 0; o < 13; ++o)
        n += GzDenominationUsed(mask, o) ? 1 : 0;
    GzCashRow counts, money;
    counts.texts.assign(t.lead.size(), "");
    money.texts.assign(t.lead.size(), "");
    counts.texts[0] = "票面合计数";
    money.texts[0] = "金额合计数";
    counts.counts.assign(n, 0);
    // The closing counts add up the counts of the rows, not a new breakdown of the total: two rows
    // of 50 yuan need two 伍拾元 notes, not one 壹佰元.
    for (size_t r : counted)
        for (size_t k = 0; k < n && k < t.rows[r].counts.size(); ++k)
            counts.counts[k] += t.rows[r].counts[k];
    // This row carries the same counts and leaves the multiplication by the denomination to the
    // window. bHas is set so that its total appears even when it is zero, while the row of counts
    // keeps its amount cell blank.
    money.counts = counts.counts;  // shown as amounts
    money.bMoney = true;
    money.bHas = true;
    money.cents = total;
    t.rows.push_back(counts);
    t.rows.push_back(money);
}

}  // namespace

// The position in this list is the order used everywhere: it picks the mask bit, and the rounding
// units refer to it by index. The values must stay in falling order for the greedy breakdown, and
// Close counts on there being thirteen.
const std::vector<GzDenomination>& GzDenominations()
{
    static const std::vector<GzDenomination> kDenominations = {
        {10000, "壹佰元", 1281, "壹佰元(&1)"},
        {5000, "伍拾元", 1291, "伍拾元(&2)"},
        {2000, "贰拾元", 1295, "贰拾元(&3)"},
        {1000, "拾元", 1292, "拾元(&4)"},
        {500, "伍元", 1282, "伍元(&5)"},
        {200, "贰元", 1283, "贰元(&6)"},
        {100, "壹元", 1284, "壹元(&7)"},
        {50, "伍角", 1285, "伍角(&8)"},
        {20, "贰角", 1286, "贰角(&9)"},
        {10, "壹角", 1287, "壹角(&A)"},
        {5, "伍分", 1288, "伍分(&B)"},
        {2, "贰分", 1289, "贰分(&C)"},
        {1, "壹分", 1290, "壹分(&D)"},
    };
    return kDenominations;
}

// Takes as many of the largest selected denomination as fit, then goes on with the rest. 18765
// cents with the seven yuan denominations (mask 0x1FC0) give 1, 1, 1, 1, 1, 1, 0 and a remainder
// of 65. A selected denomination that is not needed still gets its 0, and an empty mask leaves the
// whole amount as remainder.
std::vector<LONG> GzBreakDown(long long cents, LONG mask, long long& remainder)
{
    std::vector<LONG> counts;
    const auto& d = GzDenominations();
    for (size_t o = 0; o < d.size(); ++o)
        if (GzDenominationUsed(mask, static_cast<int>(o))) {
            counts.push_back(static_cast<LONG>(cents / d[o].lCents));
            cents %= d[o].lCents;
        }
    remainder = cents;
    return counts;
}

// On FALSE the mask is left as the caller had it, so the result must be tested before the mask is
// used.
BOOL GzMonthCashMask(LONG& mask)
{
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a)
        return FALSE;
    const bool past = GzMonthBeforeOperating(*a, g_nYear, g_nMonth);
    if (!past) {
        mask = a->lSelectMoney;
        return TRUE;
    }
    std::vector<std::vector<std::string>> rows;
    if (!GzReadRows("SELECT lSelectMoney FROM GzMonthStatus WHERE lAccountId = " + Set() + " AND iMonth = " + Month(), rows) ||
        rows.empty())
        return FALSE;
    mask = std::atol(rows[0][0].c_str());
    return TRUE;
}

BOOL GzCashDeptTable(int level, LONG mask, GzCashTable& t)
{
    // The table is emptied before anything can fail, so after FALSE the caller no longer has its
    // earlier contents.
    t = GzCashTable{};
    t.lead = {"部门"};
    // The departments and the month's pay by department, each read once.
    CGzDepts tree;
    std::vector<_GzDept> depts;
    CDeptPay pay;
    // The tree has to be read first, because GetDeptsAtLevel and the later lookups work from it.
    if (!tree.Read() || !GetDeptsAtLevel(level, depts, &tree) || !pay.Read())
        return FALSE;
    const _GzAccountInfo* set = GetCurrentWageSet();
    if (!set)
        return FALSE;
    const LONG order = set->lDeptOrder;
    std::vector<size_t> counted;
    std::vector<std::pair<size_t, LONG>> parents;  // rows of 全体 filled afterwards
    long long total = 0;
    for (const _GzDept& d : depts) {
        GzCashRow row;
        row.texts = {d.sDeptName};
        const bool parent = DeptHasChildren(d.sDeptName, &tree) != FALSE;
        std::string above;
        row.bHighlight = level == 0 && ParentDeptCode(d.sDeptId, order, above) == 0;
        // The row is added before its pay is known, so a department without a value still appears,
        // only with blank figures. In 全体 this also keeps the rows in step with the department
        // list, which the second pass relies on.
        t.rows.push_back(row);
        if (level == 0 && parent) {
            parents.emplace_back(t.rows.size() - 1, d.lDeptId);
            continue;
        }
        // On a single level a department with sub-departments stands for all its leaves, since
        // their own rows are not in the table.
        const std::vector<LONG> ids = parent ? Leaves(d.lDeptId, &tree) : std::vector<LONG>{d.lDeptId};
        GzCashRow& r = t.rows.back();
        if (!ids.empty())
            pay.Of(ids, r.bHas, r.cents);
        if (!r.bHas)
            continue;
        Break(t, r, mask);
        total += r.cents;
        // Only rows with a value broken down here reach the closing rows. The parents of 全体 stay
        // out, or their sub-departments' pay would be counted twice.
        counted.push_back(t.rows.size() - 1);
    }
    // In 全体 a department with sub-departments shows the sum below it and
    // the counts of its sub-departments' rows, outside the closing rows.
    for (const auto& [at, id] : parents) {
        GzCashRow& r = t.rows[at];
        const std::vector<LONG> ids = Leaves(id, &tree);
        if (!ids.empty())
            pay.Of(ids, r.bHas, r.cents);
        std::vector<_GzDept> below;
        if (GetDeptRange(id, below, 0, &tree) != 0)
            return FALSE;
        // The range is taken to include the department itself, so its sub-departments are the n -
        // 1 rows right after it. This holds only while the departments are listed with each one's
        // descendants directly below it.
        const size_t n = below.size();
        r.counts.clear();
        // Parents are handled from the top down, and a parent further below still has empty counts
        // at this point, so it is skipped and its leaves are added once. Going through the parents
        // in reverse would count those leaves again through the inner parent.
        for (size_t k = at + 1; k < at + n && k < t.rows.size(); ++k)
            if (!t.rows[k].counts.empty()) {
                r.counts.resize(t.rows[k].counts.size(), 0);
                for (size_t c = 0; c < r.counts.size(); ++c)
                    r.counts[c] += t.rows[k].counts[c];
            }
    }
    Close(t, counted, mask, total);
    return TRUE;
}

BOOL GzCashPersonTable(LONG deptId, LONG mask, GzCashTable& t)
{
    t = GzCashTable{};
    t.lead = {"人员编号", "人员姓名"};
    std::string sql = "SELECT p.sPersonId, p.sPersonName, d.F_12 FROM GzPerson p, " + std::string(g_strDataTable) +
                      " d WHERE p.lAccountId = " + Set() + " AND d.lAccountId = " + Set() +
                      " AND p.lPersonId = d.lPersonId AND d.iMonth = " + Month() + " AND d.bStop = 0";
    // With department 0 no department condition is added, so every person of the wage set not
    // stopped in the month is listed.
    if (deptId != 0) {
        const std::vector<LONG> leaves = Leaves(deptId, nullptr);
        if (leaves.empty())
            return FALSE;
        std::string ids;
        for (LONG id : leaves)
            ids += (ids.empty() ? "" : ", ") + std::to_string(id);
        sql += " AND d.lDeptId IN (" + ids + ")";
    }
    std::vector<std::vector<std::string>> rows;
    // A selection without persons gives FALSE just like a failed read; the caller cannot tell the
    // two apart.
    if (!GzReadRows(sql + " ORDER BY d.lPersonId", rows) || rows.empty())
        return FALSE;
    std::vector<size_t> counted;
    long long total = 0;
    for (const auto& p : rows) {
        GzCashRow r;
        r.texts = {p[0].c_str(), p[1].c_str()};
        r.bHas = !p[2].empty();
        if (r.bHas) {
            r.cents = MoneyCents(std::atof(p[2].c_str()));
            Break(t, r, mask);
            total += r.cents;
            // The row is added a few lines below, so the present size is the index it will get.
            counted.push_back(t.rows.size());
        }
        t.rows.push_back(r);
    }
    Close(t, counted, mask, total);
    return TRUE;
}

BOOL GzCashSlipTable(LONG mask, GzCashTable& t)
{
    t = GzCashTable{};
    t.lead = {"单位"};
    t.bTotalFirst = true;
    const _GzAccountInfo* a = GetCurrentWageSet();
    GzCashRow r;
    r.texts = {a ? a->sName : ""};
    bool has = false;
    if (!SumOf("", has, r.cents))
        return FALSE;
    // The form shows an amount even when nobody has a value; the total is then 0. It has a single
    // row and no closing rows, and its remainder comes from breaking down the total as one sum.
    r.bHas = true;
    Break(t, r, mask);
    t.rows.push_back(r);
    return TRUE;
}

CString GzCashRemainderText(const GzCashTable& t)
{
    if (t.remainder == 0)
        return "";
    CString text;
    // Format takes variable arguments, so the amount is passed as a plain character pointer; the
    // temporary string behind it lives until the call is done.
    text.Format("所选票面不能凑足金额，差额%s元未分配！", Amount(t.remainder).GetString());
    return text;
}
