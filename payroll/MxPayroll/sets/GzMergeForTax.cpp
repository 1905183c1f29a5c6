// Merge for tax over the settings and the data database of g_pGzDB. Persons
// are matched by code and name outside SQL; values reach it as C-locale
// numbers or quoted texts, columns and tables only from integer ids looked
// up by quoted names, operators only from their fixed list.
#include "GzMergeForTax.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <string>

#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzStaffOps.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "OleDateTime.h"
#include "GzSqlText.h"

namespace {

using gzsql::Fmt;
using gzsql::ToLong;

using Rows = std::vector<std::vector<std::string>>;


// Copies wage item values between two wage sets for persons matched by equal code and name, and
// supplies the reads the wizard's pages need. GzRunMerge drives it: it reads the wage sets again,
// checks months and operators, matches persons, narrows them by name and by
// GzMergeConditionPersons, then reads the source values and writes under one lock and one
// transaction. Conditions go through kGzMergeClasses, whose functions offer names and values and
// turn a checked condition into SQL. KnownOperator has to pass before an operator is put into SQL,
// since operators are spliced in unquoted.
bool KnownOperator(const CString& op)
{
    for (const char* o : {">", ">=", "=", "<", "<=", "<>"})
        if (op == o)
            return true;
    return false;
}

// The persons of a wage set's month: code and name to person id.
CString MonthPersons(LONG set, int month)
{
    // The join to the month's rows leaves out persons without data in that month; for wage set 3
    // the data table is GzData3. The order by id decides which person GzMergeMatchedPersons keeps
    // when code and name repeat.
    return Fmt("SELECT p.lPersonId, p.sPersonId, p.sPersonName FROM GzData%d d, GzPerson p WHERE d.lAccountId=%d AND "
               "p.lAccountId=%d AND p.lPersonId=d.lPersonId AND d.iMonth=%d ORDER BY p.lPersonId",
               static_cast<int>(set), static_cast<int>(set), static_cast<int>(set), month);
}

CString Quoted(const CString& text) { return CMqCwDB::SQLQuote(text); }

// The first column of a read as texts; FALSE when it fails.
BOOL Column(const CString& sql, std::vector<CString>& out)
{
    Rows rows;
    // Rows are appended and out is not cleared, so a caller can put entries in front, as
    // DeptValues does. On a failed read out stays as it was.
    if (!GzQueryYear(sql, rows))
        return FALSE;
    for (const auto& r : rows)
        out.emplace_back(r[0].c_str());
    return TRUE;
}

// The id a read of one id answers; -1 when there is none.
BOOL IdOf(const CString& sql, LONG& id)
{
    std::vector<CString> ids;
    if (!Column(sql, ids))
        return FALSE;
    // Of several rows the first one's id is taken. Callers can tell no row (-1 with TRUE) from a
    // failed read (FALSE).
    id = ids.empty() ? -1 : static_cast<LONG>(std::atol(ids[0].GetString()));
    return TRUE;
}

// No offered values and no limit on operators: GzMergeConditionPersons then skips its check
// against the list, and the wizard shows the edit field for a typed value.
BOOL NoValues(LONG, const CString&, std::vector<CString>& values, bool& bEqualOnly)
{
    values.clear();
    bEqualOnly = false;
    return TRUE;
}

bool AnyText(const CString&) { return true; }
// ItemSql reads the text as a number, so a text that is none has to be refused here first.
bool NumberText(const CString& v) { return !v.IsEmpty() && IsNumberText(v.GetString()); }

// Wage items: a number compared with the source data row's column.
BOOL ItemNames(LONG lSource, std::vector<CString>& names)
{
    // The filter iStyle<>0 has to stay the same here and in ItemSql, else a name could be offered
    // for which ItemSql finds no id.
    return Column(Fmt("SELECT sName FROM GzSetItem WHERE lAccountId=%d AND iStyle<>0 ORDER BY lItemId",
                      static_cast<int>(lSource)),
                  names);
}
BOOL ItemSql(LONG lSource, const GzMergeCondition& c, CString& sql)
{
    LONG id = -1;
    if (!IdOf(Fmt("SELECT lItemId FROM GzSetItem WHERE lAccountId=%d AND iStyle<>0 AND sName=%s",
                  static_cast<int>(lSource), Quoted(c.sName).GetString()),
              id))
        return FALSE;
    // Item id 12 of wage set 3 with > and 5000 becomes GzData3.F_12>5000.000000. The name serves
    // to find the id and does not enter the condition; a name without an item gives 1=0, which
    // holds for nobody.
    sql = id < 0 ? CString("1=0")
                 : Fmt("GzData%d.F_%d%s%s", static_cast<int>(lSource), static_cast<int>(id), c.sOperator.GetString(),
                       SixDecimals(ReadNumberText(c.sValue.GetString())).GetString());
    return TRUE;
}

// Information fields: the value of the month's information row, as a text;
// a list field offers its values.
BOOL InfoNames(LONG lSource, std::vector<CString>& names)
{
    return Column(Fmt("SELECT sMsgName FROM GzPsnAssProp WHERE lAccountId=%d ORDER BY lorder, lId",
                      static_cast<int>(lSource)),
                  names);
}
BOOL InfoValues(LONG lSource, const CString& name, std::vector<CString>& values, bool& bEqualOnly)
{
    values.clear();
    Rows rows;
    if (!GzQueryYear(Fmt("SELECT iMsgStyle, sContent FROM GzPsnAssProp WHERE lAccountId=%d AND sMsgName=%s",
                         static_cast<int>(lSource), Quoted(name).GetString()),
                     rows))
        return FALSE;
    // iMsgStyle 1 makes the field a list whose values stand in sContent, split at semicolons:
    // "A;;B" offers A and B. If nothing is left, no values are offered and a typed text is
    // accepted, still with = or <> alone.
    bEqualOnly = !rows.empty() && std::atoi(rows[0][0].c_str()) == 1;
    if (bEqualOnly) {
        std::vector<int> at;
        std::vector<CString> pieces;
        SplitByText(rows[0][1].c_str(), ";", at, pieces);
        for (const CString& v : pieces)
            if (!v.IsEmpty())
                values.push_back(v);
    }
    return TRUE;
}
BOOL InfoSql(LONG lSource, const GzMergeCondition& c, CString& sql)
{
    LONG id = -1;
    if (!IdOf(Fmt("SELECT lId FROM GzPsnAssProp WHERE lAccountId=%d AND sMsgName=%s", static_cast<int>(lSource),
                  Quoted(c.sName).GetString()),
              id))
        return FALSE;
    // Field id 5 with = becomes GzPsnAssMsg.M_5= followed by the quoted value. That table is
    // joined when the class has bInfoRow set, so the two belong together.
    sql = id < 0 ? CString("1=0")
                 : Fmt("GzPsnAssMsg.M_%d%s%s", static_cast<int>(id), c.sOperator.GetString(),
                       Quoted(c.sValue).GetString());
    return TRUE;
}

// Departments: "全体部门" or a leaf department by name (every leaf of that
// name), the person's department.
constexpr char kAllDepts[] = "全体部门";
BOOL DeptNames(LONG, std::vector<CString>& names)
{
    names = {"所属部门"};
    return TRUE;
}
BOOL DeptValues(LONG lSource, const CString&, std::vector<CString>& values, bool& bEqualOnly)
{
    // Column appends, so this entry stays first and is the one the wizard preselects.
    values = {kAllDepts};
    bEqualOnly = true;
    const int s = static_cast<int>(lSource);
    // A department whose id appears as the lLinkId of another is a parent and is left out.
    // DISTINCT folds leaves of the same name into one entry, which DeptSql expands to their ids
    // again.
    return Column(Fmt("SELECT DISTINCT sDeptName FROM GzDept WHERE lAccountId=%d AND lDeptId NOT IN (SELECT lLinkId "
                      "FROM GzDept WHERE lAccountId=%d) ORDER BY sDeptName",
                      s, s),
                  values);
}
BOOL DeptSql(LONG lSource, const GzMergeCondition& c, CString& sql)
{
    if (c.sValue == kAllDepts) {
        sql = "1=1";
        return TRUE;
    }
    const int s = static_cast<int>(lSource);
    std::vector<CString> ids;
    if (!Column(Fmt("SELECT lDeptId FROM GzDept WHERE lAccountId=%d AND sDeptName=%s AND lDeptId NOT IN (SELECT "
                    "lLinkId FROM GzDept WHERE lAccountId=%d)",
                    s, Quoted(c.sValue).GetString(), s),
                ids))
        return FALSE;
    CString list;
    // Through atol and %ld an id reaches the list as an integer, whatever text was read.
    for (const CString& id : ids)
        list += Fmt(",%ld", std::atol(id.GetString()));
    // Ids 4 and 9 collect as ",4,9"; Mid(1) drops the first comma and gives IN (4,9). Without an
    // id the list is -1, because an empty IN () is not valid SQL. Any operator but "=" turns into
    // NOT IN, which relies on the caller having limited it to = and <>.
    sql = Fmt("GzPerson.lDeptId %sIN (%s)", c.sOperator == "=" ? "" : "NOT ",
              list.IsEmpty() ? "-1" : list.Mid(1).GetString());
    return TRUE;
}

// Person types by name.
BOOL TypeNames(LONG, std::vector<CString>& names)
{
    names = {"所属类型"};
    return TRUE;
}
BOOL TypeValues(LONG lSource, const CString&, std::vector<CString>& values, bool& bEqualOnly)
{
    values.clear();
    // The limit to = and <> matters because TypeSql puts the operator straight before a type id,
    // where > or < would compare ids instead of names.
    bEqualOnly = true;
    return Column(Fmt("SELECT sType FROM GzPersonType WHERE lAccountId=%d ORDER BY lTypeId", static_cast<int>(lSource)),
                  values);
}
BOOL TypeSql(LONG lSource, const GzMergeCondition& c, CString& sql)
{
    LONG id = -1;
    if (!IdOf(Fmt("SELECT lTypeId FROM GzPersonType WHERE lAccountId=%d AND sType=%s", static_cast<int>(lSource),
                  Quoted(c.sValue).GetString()),
              id))
        return FALSE;
    sql = Fmt("GzPerson.lTypeId%s%d", c.sOperator.GetString(), static_cast<int>(id));
    return TRUE;
}

}  // namespace

// Rows are addressed by nClass, and GzMergeConditionText treats row 0 as the one with numbers, so
// the order is fixed. A row whose SQL names GzPsnAssMsg needs its last field true, otherwise
// GzMergeConditionPersons leaves that table out of the query.
const GzMergeClass kGzMergeClasses[4] = {
    {"可用工资项", ItemNames, NoValues, NumberText, ItemSql, false},
    {"人员附加信息项", InfoNames, InfoValues, AnyText, InfoSql, true},
    {"部门项", DeptNames, DeptValues, AnyText, DeptSql, false},
    {"类型项", TypeNames, TypeValues, AnyText, TypeSql, false},
};

std::vector<CString> GzMergeOperators(bool bEqualOnly)
{
    if (bEqualOnly)
        return {"=", "<>"};
    return {">", ">=", "=", "<", "<=", "<>"};
}

CString GzMergeConditionText(const GzMergeCondition& c, bool bFirst)
{
    // An item's value is brought to one form, so 5000 and 5000.0 give the same entry;
    // CGzhbPage3::Choose finds duplicates by comparing these texts.
    const CString value = c.nClass == 0 ? SixDecimals(ReadNumberText(c.sValue.GetString())) : c.sValue;
    CString text = c.sName + " " + c.sOperator + " " + value;
    return bFirst ? text : CString(c.bAnd ? "且 " : "或 ") + text;
}

BOOL GzMergeConditionPersons(LONG lSource, int nMonth, const std::vector<GzMergeCondition>& conditions,
                             std::vector<LONG>& persons)
{
    persons.clear();
    CString where;
    bool info = false;
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const GzMergeCondition& c = conditions[i];
        // Checked before anything else because nClass indexes the table next and the operator goes
        // into the SQL as it stands.
        if (c.nClass < 0 || c.nClass >= 4 || !KnownOperator(c.sOperator))
            return FALSE;
        const GzMergeClass& k = kGzMergeClasses[c.nClass];
        bool equalOnly = false;
        // k.values fills both the offered values and equalOnly, so it has to run before the tests
        // behind it. With no offered values, any text that k.accepts takes is let through.
        std::vector<CString> values;
        // A value offered must be one of the offered ones.
        if (!k.values(lSource, c.sName, values, equalOnly) || !k.accepts(c.sValue) ||
            (equalOnly && c.sOperator != "=" && c.sOperator != "<>") ||
            (!values.empty() && std::find(values.begin(), values.end(), c.sValue) == values.end()))
            return FALSE;
        // The condition gets its own brackets, and the first one's connector is dropped: a wage
        // item and a person type give (GzData3.F_12>5000.000000) AND (GzPerson.lTypeId=2).
        CString one;
        if (!k.sql(lSource, c, one))
            return FALSE;
        info = info || k.bInfoRow;
        where += (i == 0 ? CString() : CString(c.bAnd ? " AND " : " OR ")) + "(" + one + ")";
    }
    const int s = static_cast<int>(lSource);
    // The information row of the month only when a condition names it, so
    // persons without one are not left out otherwise.
    const CString join = info ? Fmt(" LEFT JOIN GzPsnAssMsg ON GzPsnAssMsg.lAccountId=%d AND "
                                    "GzPsnAssMsg.lPersonId=GzData%d.lPersonId AND GzPsnAssMsg.iMonth=GzData%d.iMonth",
                                    s, s, s)
                              : CString();
    // A person without an information row has NULL in the M_ columns, so a comparison with them
    // does not hold, not even <>. Joined by OR, another condition can still select the person.
    Rows rows;
    // Without conditions the bracket holds 1=1 and the month's persons come back unfiltered. The
    // bracket around the conditions keeps an OR among them from escaping the limits on wage set
    // and month.
    if (!GzQueryYear(Fmt("SELECT GzData%d.lPersonId FROM GzData%d JOIN GzPerson ON GzPerson.lAccountId=%d AND "
                         "GzPerson.lPersonId=GzData%d.lPersonId%s WHERE GzData%d.lAccountId=%d AND GzData%d.iMonth=%d "
                         "AND (%s) ORDER BY GzData%d.lPersonId",
                         s, s, s, s, join.GetString(), s, s, s, nMonth, where.IsEmpty() ? "1=1" : where.GetString(), s),
                     rows))
        return FALSE;
    for (const auto& r : rows)
        persons.push_back(ToLong(r[0]));
    return TRUE;
}

BOOL GzReadMergeWageSets(std::vector<GzMergeWageSet>& sets)
{
    sets.clear();
    // GzAccount is read in the database g_lpszSetDBId while the data tables lie in the current
    // one, so the current name is kept for switching back.
    const CString current = g_pGzDB->GetCurrentDBName();
    g_pGzDB->SelectDB(g_lpszSetDBId);
    Rows rows;
    const bool read = GzQueryYear(Fmt("SELECT lId, sName, dCreateTime, dOperateTime FROM GzAccount WHERE lERPAccId=%d "
                                      "ORDER BY lId",
                                      static_cast<int>(g_lErpAccountId)),
                                  rows);
    // Switched back before the result is looked at, so a failed read does not leave later queries
    // on the other database.
    g_pGzDB->SelectDB(current);
    if (!read)
        return FALSE;
    for (const auto& r : rows) {
        GzMergeWageSet s;
        s.lId = ToLong(r[0]);
        s.sName = r[1].c_str();
        // Year and month: the numbers before the first "-" and between it and the second.
        auto date = [](const std::string& t, int& year, int& month) {
            // For "2024-03-15" atoi stops at the first dash and gives 2024; reading on from behind
            // the dash gives 3. A text without a dash gets month 0.
            year = std::atoi(t.c_str());
            const std::size_t dash = t.find('-');
            month = dash == std::string::npos ? 0 : std::atoi(t.c_str() + dash + 1);
        };
        date(r[2], s.nFirstYear, s.nFirstMonth);
        date(r[3], s.nLastYear, s.nLastMonth);
        sets.push_back(s);
    }
    return TRUE;
}

std::vector<int> GzMergeMonths(const GzMergeWageSet& set, int nYear)
{
    std::vector<int> months;
    if (nYear < set.nFirstYear || nYear > set.nLastYear)
        return months;
    // A wage set created in 2023-05 and now at 2024-03 offers 5 to 12 for 2023, 1 to 3 for 2024
    // and nothing for 2022. When both years are equal, both limits apply.
    const int from = nYear == set.nFirstYear ? set.nFirstMonth : 1, to = nYear == set.nLastYear ? set.nLastMonth : 12;
    for (int m = from; m <= to; ++m)
        months.push_back(m);
    return months;
}

bool GzMergeMonthOpen(const GzMergeWageSet& set, int nMonth)
{
    // With the operating month 2024-03 and business year 2024, months 3 to 12 pass; in another
    // business year none does.
    return set.nLastYear == g_nYear && nMonth >= set.nLastMonth && nMonth <= 12;
}

BOOL GzMergeMatchedPersons(LONG lSource, int nSourceMonth, LONG lTarget, int nTargetMonth,
                           std::vector<GzMergePerson>& persons)
{
    persons.clear();
    Rows source, target;
    if (!GzQueryYear(MonthPersons(lSource, nSourceMonth), source) ||
        !GzQueryYear(MonthPersons(lTarget, nTargetMonth), target))
        return FALSE;
    // Each source person takes the first target person of his code and name.
    std::unordered_map<std::string, LONG> first;
    first.reserve(target.size());
    // The zero byte keeps pairs apart that would otherwise run together: code A1 with name 2 and
    // code A with name 12 would both read A12.
    auto key = [](const std::vector<std::string>& r) { return r[1] + std::string(1, '\0') + r[2]; };
    // emplace keeps an entry already there, so of target persons sharing code and name the one
    // with the lowest id is taken, thanks to the order in MonthPersons.
    for (const auto& t : target)
        first.emplace(key(t), ToLong(t[0]));
    for (const auto& s : source)
        if (const auto t = first.find(key(s)); t != first.end())
            persons.push_back({ToLong(s[0]), t->second, s[1].c_str(), s[2].c_str()});
    return TRUE;
}

CString GzRunMerge(const GzMergeRequest& q, int& nMerged)
{
    nMerged = 0;
    std::vector<GzMergeWageSet> sets;
    // Read afresh, so the checks below rest on the wage sets' present months and not on what a
    // page read earlier.
    if (!GzReadMergeWageSets(sets))
        return "数据合并不成功！";
    // The result points into sets, so sets must not change while source and target are in use.
    auto find = [&](LONG id) -> const GzMergeWageSet* {
        for (const GzMergeWageSet& s : sets)
            if (s.lId == id)
                return &s;
        return nullptr;
    };
    const GzMergeWageSet *source = find(q.lSource), *target = find(q.lTarget);
    // The request carries months without a year; they are taken in the business year g_nYear.
    auto offered = [](const GzMergeWageSet& s, int month) {
        const std::vector<int> months = GzMergeMonths(s, g_nYear);
        return std::find(months.begin(), months.end(), month) != months.end();
    };
    if (!source || !target || q.lSource == q.lTarget || !offered(*source, q.nSourceMonth) ||
        !offered(*target, q.nTargetMonth))
        return "您必须指定源工资套和目标工资套以及操作日期才可以进行下一步！";
    // The source month has to be open just when it is written to, that is when bZero is set; plain
    // copying may read a closed month.
    if (!GzMergeMonthOpen(*target, q.nTargetMonth) || (q.bZero && !GzMergeMonthOpen(*source, q.nSourceMonth)))
        return "本月数据已经封帐不能修改!";
    if (q.links.empty())
        return "无关联项限制条件的人员!";
    // These operators go into the source query as they stand, so an unknown one ends the merge
    // before any SQL is built from it.
    for (const GzMergeLink& l : q.links)
        if (!l.sOperator.IsEmpty() && !KnownOperator(l.sOperator))
            return "数据合并不成功！";
    std::vector<GzMergePerson> persons;
    if (!GzMergeMatchedPersons(q.lSource, q.nSourceMonth, q.lTarget, q.nTargetMonth, persons))
        return "数据合并不成功！";
    if (!q.names.empty()) {
        // The filter goes by name without the code, so persons sharing a chosen name stay in
        // together.
        std::unordered_set<std::string> names;
        for (const CString& n : q.names)
            names.emplace(n.GetString());
        persons.erase(std::remove_if(persons.begin(), persons.end(),
                                     [&](const GzMergePerson& p) { return !names.count(p.sName.GetString()); }),
                      persons.end());
    }
    if (persons.empty())
        return "源工资套和目标工资套中无相同的人员!";
    if (!q.conditions.empty()) {
        // Conditions are about source persons, so the comparison runs on lSourceId. Names and
        // conditions narrow the same list one after the other when both are given.
        std::vector<LONG> meeting;
        if (!GzMergeConditionPersons(q.lSource, q.nSourceMonth, q.conditions, meeting))
            return "数据合并不成功！";
        const std::unordered_set<LONG> meets(meeting.begin(), meeting.end());
        persons.erase(std::remove_if(persons.begin(), persons.end(),
                                     [&](const GzMergePerson& p) { return !meets.count(p.lSourceId); }),
                      persons.end());
        if (persons.empty())
            return "所选择条件下无对应的人员!";
    }
    const int src = static_cast<int>(q.lSource), tgt = static_cast<int>(q.lTarget);
    // Taken before the source values are read. As locals are destroyed in reverse order, trans is
    // gone before the lock is released.
    CGzWriteLock lock(Fmt("GzData%d GzData%d GzPerson", tgt, src));
    if (!lock.Held())
        return kGzTablesBusy;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzRunMerge");
    CString columns, conditions;
    // Link j is read as column j + 1, behind lPersonId; an item linked twice is read twice, which
    // keeps that count right. Items 12 and 15 with > 100 on the second give ", F_12, F_15" and "
    // AND F_15>100.000000".
    for (const GzMergeLink& l : q.links) {
        columns += Fmt(", F_%d", static_cast<int>(l.lSourceItem));
        if (!l.sOperator.IsEmpty())
            conditions += Fmt(" AND F_%d%s%s", static_cast<int>(l.lSourceItem), l.sOperator.GetString(),
                              SixDecimals(l.dValue).GetString());
    }
    // The source month's linked values of every person at once (the links'
    // conditions leave a person out), then the writes as a few statements of
    // many persons each.
    CMqCwRows read;
    // The links' conditions are joined by AND, so one unmet condition takes the person out of the
    // merge for the other links too.
    trans.Query(Fmt("SELECT lPersonId%s FROM GzData%d WHERE lAccountId=%d AND iMonth=%d%s", columns.GetString(), src, src,
                    q.nSourceMonth, conditions.GetString()),
                read);
    std::unordered_map<LONG, std::size_t> rowOf;
    rowOf.reserve(read.size());
    for (std::size_t r = 0; r < read.size(); ++r)
        rowOf.emplace(ToLong(read[r][0]), r);
    gzsql::CKeyedUpdates targets(Fmt("GzData%d", tgt).GetString(), "lPersonId",
                                 Fmt("lAccountId=%d AND iMonth=%d", tgt, q.nTargetMonth).GetString());
    gzsql::CKeyedUpdates sources(Fmt("GzData%d", src).GetString(), "lPersonId",
                                 Fmt("lAccountId=%d AND iMonth=%d", src, q.nSourceMonth).GetString());
    for (const GzMergePerson& p : persons) {
        // After a failed read there is nothing to collect; the outcome is settled at Commit.
        if (!trans.Ok())
            break;
        const auto found = rowOf.find(p.lSourceId);
        if (found == rowOf.end())
            continue;  // the links' conditions leave the person out
        const std::vector<std::string>& values = read[found->second];
        std::vector<gzsql::CKeyedSet> set, zero;
        for (std::size_t j = 0; j < q.links.size(); ++j) {
            const int u = static_cast<int>(q.links[j].lTargetItem);
            const std::string column = Fmt("F_%d", u).GetString();
            const std::string& v = values[j + 1];
            // An empty source value counts as zero: replacing writes 0, while adding leaves the
            // column out because the target would not change.
            if (v.empty()) {
                if (!q.bAdd)
                    set.push_back({column, "0", ""});
            } else {
                // Adding 1200.5 to item 7 builds COALESCE(F_7, 0)+1200.500000, so a target that is
                // NULL counts as 0 instead of making the sum NULL. Replacing passes the plain
                // number.
                set.push_back({column, q.bAdd ? Fmt("COALESCE(F_%d, 0)+", u).GetString() : "",
                               SixDecimals(ReadNumberText(v.c_str())).GetString()});
            }
            zero.push_back({Fmt("F_%d", static_cast<int>(q.links[j].lSourceItem)).GetString(), "0", ""});
        }
        targets.Add(p.lTargetId, set);
        if (q.bZero)
            sources.Add(p.lSourceId, zero);
        ++nMerged;
    }
    // The source values are already in memory, so setting them to zero cannot change what is
    // copied.
    for (const gzsql::CKeyedUpdates* updates : {&targets, &sources})
        for (const std::string& statement : updates->Statements())
            trans.Exec(statement);
    // nMerged was counted while collecting; without a commit none of it holds, so it goes back to
    // 0.
    if (!trans.Commit()) {
        nMerged = 0;
        return "数据合并不成功！";
    }
    // Persons were matched, but the links' conditions left them all out, so nothing was written.
    if (nMerged == 0)
        return "无关联项限制条件的人员!";
    return "";
}
