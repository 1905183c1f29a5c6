// Merge for tax over the settings and the data database of g_pGzDB. Persons
// are matched by code and name outside SQL; values reach it as C-locale
// numbers, columns and tables only from integer ids, operators only from
// their fixed list.
#include "GzMergeForTax.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <map>
#include <string>

#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzStaffOps.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "OleDateTime.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

LONG ToLong(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

CString Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
CString Fmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CString s;
    s.FormatV(format, args);
    va_end(args);
    return s;
}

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
    return Fmt("SELECT p.lPersonId, p.sPersonId, p.sPersonName FROM GzData%d d, GzPerson p WHERE d.lAccountId=%d AND "
               "p.lAccountId=%d AND p.lPersonId=d.lPersonId AND d.iMonth=%d ORDER BY p.lPersonId",
               static_cast<int>(set), static_cast<int>(set), static_cast<int>(set), month);
}

}  // namespace

BOOL GzReadMergeWageSets(std::vector<GzMergeWageSet>& sets)
{
    sets.clear();
    const CString current = g_pGzDB->GetCurrentDBName();
    g_pGzDB->SelectDB(g_lpszSetDBId);
    Rows rows;
    const bool read = GzQueryYear(Fmt("SELECT lId, sName, dCreateTime, dOperateTime FROM GzAccount WHERE lERPAccId=%d "
                                      "ORDER BY lId",
                                      static_cast<int>(g_lErpAccountId)),
                                  rows);
    g_pGzDB->SelectDB(current);
    if (!read)
        return FALSE;
    for (const auto& r : rows) {
        GzMergeWageSet s;
        s.lId = ToLong(r[0]);
        s.sName = r[1].c_str();
        // Year and month: the numbers before the first "-" and between it and the second.
        auto date = [](const std::string& t, int& year, int& month) {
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
    const int from = nYear == set.nFirstYear ? set.nFirstMonth : 1, to = nYear == set.nLastYear ? set.nLastMonth : 12;
    for (int m = from; m <= to; ++m)
        months.push_back(m);
    return months;
}

bool GzMergeMonthOpen(const GzMergeWageSet& set, int nMonth)
{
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
    for (const auto& s : source)
        for (const auto& t : target)
            if (s[1] == t[1] && s[2] == t[2]) {
                persons.push_back({ToLong(s[0]), ToLong(t[0]), s[1].c_str(), s[2].c_str()});
                break;
            }
    return TRUE;
}

CString GzRunMerge(const GzMergeRequest& q, int& nMerged)
{
    nMerged = 0;
    std::vector<GzMergeWageSet> sets;
    if (!GzReadMergeWageSets(sets))
        return "数据合并不成功！";
    auto find = [&](LONG id) -> const GzMergeWageSet* {
        for (const GzMergeWageSet& s : sets)
            if (s.lId == id)
                return &s;
        return nullptr;
    };
    const GzMergeWageSet *source = find(q.lSource), *target = find(q.lTarget);
    auto offered = [](const GzMergeWageSet& s, int month) {
        const std::vector<int> months = GzMergeMonths(s, g_nYear);
        return std::find(months.begin(), months.end(), month) != months.end();
    };
    if (!source || !target || q.lSource == q.lTarget || !offered(*source, q.nSourceMonth) ||
        !offered(*target, q.nTargetMonth))
        return "您必须指定源工资套和目标工资套以及操作日期才可以进行下一步！";
    if (!GzMergeMonthOpen(*target, q.nTargetMonth) || (q.bZero && !GzMergeMonthOpen(*source, q.nSourceMonth)))
        return "本月数据已经封帐不能修改!";
    if (q.links.empty())
        return "无关联项限制条件的人员!";
    for (const GzMergeLink& l : q.links)
        if (!l.sOperator.IsEmpty() && !KnownOperator(l.sOperator))
            return "数据合并不成功！";
    std::vector<GzMergePerson> persons;
    if (!GzMergeMatchedPersons(q.lSource, q.nSourceMonth, q.lTarget, q.nTargetMonth, persons))
        return "数据合并不成功！";
    if (!q.names.empty())
        persons.erase(std::remove_if(persons.begin(), persons.end(),
                                     [&](const GzMergePerson& p) {
                                         return std::find(q.names.begin(), q.names.end(), p.sName) == q.names.end();
                                     }),
                      persons.end());
    if (persons.empty())
        return "源工资套和目标工资套中无相同的人员!";
    const int src = static_cast<int>(q.lSource), tgt = static_cast<int>(q.lTarget);
    CGzWriteLock lock(Fmt("GzData%d GzData%d GzPerson", tgt, src));
    if (!lock.Held())
        return kGzTablesBusy;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzRunMerge");
    CString columns, conditions;
    for (const GzMergeLink& l : q.links) {
        columns += Fmt(", F_%d", static_cast<int>(l.lSourceItem));
        if (!l.sOperator.IsEmpty())
            conditions += Fmt(" AND F_%d%s%s", static_cast<int>(l.lSourceItem), l.sOperator.GetString(),
                              SixDecimals(l.dValue).GetString());
    }
    for (const GzMergePerson& p : persons) {
        CMqCwRows values;
        trans.Query(Fmt("SELECT lPersonId%s FROM GzData%d WHERE lAccountId=%d AND iMonth=%d AND lPersonId=%d%s",
                        columns.GetString(), src, src, q.nSourceMonth, static_cast<int>(p.lSourceId),
                        conditions.GetString()),
                    values);
        if (!trans.Ok())
            break;
        if (values.empty())
            continue;  // the links' conditions leave the person out
        CString set, zero;
        for (std::size_t j = 0; j < q.links.size(); ++j) {
            const int u = static_cast<int>(q.links[j].lTargetItem);
            const std::string& v = values[0][j + 1];
            if (v.empty())
                set += q.bAdd ? CString() : Fmt(", F_%d=0", u);
            else
                set += q.bAdd ? Fmt(", F_%d=COALESCE(F_%d, 0)+%s", u, u, SixDecimals(ReadNumberText(v.c_str())).GetString())
                              : Fmt(", F_%d=%s", u, SixDecimals(ReadNumberText(v.c_str())).GetString());
            zero += Fmt(", F_%d=0", static_cast<int>(q.links[j].lSourceItem));
        }
        if (!set.IsEmpty())
            trans.Exec(Fmt("UPDATE GzData%d SET %s WHERE lAccountId=%d AND iMonth=%d AND lPersonId=%d", tgt,
                           set.Mid(2).GetString(), tgt, q.nTargetMonth, static_cast<int>(p.lTargetId)));
        if (q.bZero)
            trans.Exec(Fmt("UPDATE GzData%d SET %s WHERE lAccountId=%d AND iMonth=%d AND lPersonId=%d", src,
                           zero.Mid(2).GetString(), src, q.nSourceMonth, static_cast<int>(p.lSourceId)));
        ++nMerged;
    }
    if (!trans.Commit()) {
        nMerged = 0;
        return "数据合并不成功！";
    }
    if (nMerged == 0)
        return "无关联项限制条件的人员!";
    return "";
}
