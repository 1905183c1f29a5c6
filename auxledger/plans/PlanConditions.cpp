// The plan dialogs' conditions: every piece a user typed reaches SQL quoted,
// as a checked number or as a date literal; names of columns come only from
// their definitions' positions.
#include "PlanConditions.h"

#include <cstdlib>
#include <string>

#include "MqCwDB.h"
#include "OleDateTime.h"
#include "BookFrame.h"
#include "PlanStore.h"
#include "MqCwQuery.h"

namespace mx::assistant {

const char* const kItemOperators[6] = {"<>", "<=", ">=", "=", "<", ">"};
const char kSettled[] = "已结算";
const char kUnsettled[] = "未结算";
const char kIllegalDept[] = "非法的部门";
const char kIllegalItem[] = "非法的项目!";

namespace {

// A decimal number in the C locale: optional sign, digits, optional point
// and digits.
bool IsNumber(const CString& text)
{
    const char* p = text.GetString();
    if (*p == '-' || *p == '+')
        ++p;
    bool digits = false, point = false;
    for (; *p; ++p) {
        if (*p >= '0' && *p <= '9')
            digits = true;
        else if (*p == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

bool IsOperator(const CString& op)
{
    for (const char* o : kItemOperators)
        if (op == o)
            return true;
    return false;
}

// A date field compared by its day, whether the column holds the day alone
// (as the item archive writes it) or the day and a time: against the day and
// the next day as day literals, "=" and "<>" as that range or outside it.
CString DayComparison(const CString& field, const CString& op, const COleDateTime& when)
{
    const COleDateTime day(when.GetYear(), when.GetMonth(), when.GetDay(), 0, 0, 0);
    const CString from = CMqCwDB::SQLQuote(day.Format("%Y-%m-%d"));
    const CString to = CMqCwDB::SQLQuote((day + COleDateTimeSpan(1, 0, 0, 0)).Format("%Y-%m-%d"));
    if (op == "=")
        return "(" + field + ">=" + from + " AND " + field + "<" + to + ")";
    if (op == "<>")
        return "(" + field + "<" + from + " OR " + field + ">=" + to + ")";
    if (op == "<")
        return field + "<" + from;
    if (op == "<=")
        return field + "<" + to;
    if (op == ">")
        return field + ">=" + to;
    return field + ">=" + from;  // ">="
}

std::string Ids(const std::vector<std::string>& ids)
{
    std::string s;
    for (const std::string& id : ids)
        s += (s.empty() ? "" : ", ") + id;
    return s;
}

bool Column(CMqCwDB& db, const std::string& sql, std::vector<std::string>& out)
{
    return MqCwQueryColumn(&db, sql.c_str(), out);
}

}  // namespace

bool BuildItemCondition(const std::vector<CItemConditionRow>& rows, const std::vector<CItemField>& fields,
                        CString& where, CString& error)
{
    where.Empty();
    error.Empty();
    for (size_t k = 0; k < rows.size(); ++k) {
        const CItemConditionRow& r = rows[k];
        if (r.nField <= 0)
            break;  // the rows after an empty field are off
        if (r.nField > static_cast<int>(fields.size())) {
            error = "没有这个项目字段";
            return false;
        }
        const CItemField& f = fields[static_cast<size_t>(r.nField - 1)];
        CString term;
        term.Format("FIELD%d", r.nField - 1);
        if (f.strType == "5") {
            term += r.strValue == kSettled ? "<>0" : "=0";
        } else {
            if (!IsOperator(r.strOperator)) {
                error = "比较符不正确";
                return false;
            }
            const bool number = f.strType == "1" || f.strType == "2" || f.strType == "6";
            if (f.strType == "4") {
                COleDateTime dt;
                if (!ParseBookDate(r.strValue, dt)) {
                    error.Format("%s的值不是合法的日期", f.strTitle.GetString());
                    return false;
                }
                term = DayComparison(term, r.strOperator, dt);
            } else if (number) {
                term += r.strOperator;
                if (!IsNumber(r.strValue)) {
                    error.Format("%s的值必须是数字", f.strTitle.GetString());
                    return false;
                }
                term += r.strValue;
            } else {
                // Text, and any type this page does not know, as a quoted literal.
                term += r.strOperator;
                term += CMqCwDB::SQLQuote(r.strValue);
            }
        }
        if (k > 0)
            where += r.bAnd ? " AND " : " OR ";
        where += term;
    }
    return true;
}

bool BuildPlanFilter(CMqCwDB& db, const CPlanFilter& f, CString& condition, bool& bNone, CString& error)
{
    condition.Empty();
    error.Empty();
    bNone = false;
    std::string sql = "SELECT lId FROM Code WHERE byGrade >= " + std::to_string(f.nGradeFrom) +
                      " AND byGrade <= " + std::to_string(f.nGradeTo);
    // The range takes both picked codes and their sub-accounts: from the
    // first code on, up to every code the second one begins.
    if (!f.strCodeFrom.IsEmpty())
        sql += std::string(" AND sCode >= ") + CMqCwDB::SQLQuote(f.strCodeFrom).GetString();
    if (!f.strCodeTo.IsEmpty())
        sql += std::string(" AND (sCode <= ") + CMqCwDB::SQLQuote(f.strCodeTo).GetString() + " OR sCode LIKE " +
               CMqCwDB::SQLLikePrefix(f.strCodeTo).GetString() + ")";
    if (!f.strDept.IsEmpty())
        sql += " AND (sAssBook = 'C' OR sAssBook = 'CD' OR sAssBook = 'DC')";
    if (!f.strItem.IsEmpty() || !f.strClass.IsEmpty())
        sql += " AND (sAssBook = 'D' OR sAssBook = 'CD' OR sAssBook = 'DC')";
    // The department, item and class are checked first: a wrong one is
    // refused even when no account would match.
    std::string extra;
    if (!f.strDept.IsEmpty()) {
        std::vector<std::string> dept;
        if (!Column(db, std::string("SELECT lId FROM Dept WHERE sDeptName = ") + CMqCwDB::SQLQuote(f.strDept).GetString(),
                    dept) ||
            dept.empty()) {
            error = kIllegalDept;
            return false;
        }
        extra += " AND lDeptId = " + dept[0];
    }
    if (!f.strItem.IsEmpty()) {
        const CString table = PlanItemTable(db, f.strClass);
        std::vector<std::string> item;
        if (table.IsEmpty() ||
            !Column(db, std::string("SELECT lId FROM ") + table.GetString() + " WHERE Field1 = " + CMqCwDB::SQLQuote(f.strItem).GetString(),
                    item) ||
            item.empty()) {
            error = kIllegalItem;
            return false;
        }
        extra += " AND lItemId = " + item[0];
    }
    if (!f.strClass.IsEmpty()) {
        if (PlanItemTable(db, f.strClass).IsEmpty()) {
            error = kIllegalItem;
            return false;
        }
        extra += std::string(" AND sItemId = ") + CMqCwDB::SQLQuote(f.strClass).GetString();
    }
    std::vector<std::string> ids;
    if (!Column(db, sql + " ORDER BY lId", ids)) {
        error = "读取科目失败";
        return false;
    }
    if (ids.empty()) {
        bNone = true;
        return true;
    }
    const std::string cond = "lCodeId IN (" + Ids(ids) + ")" + extra;
    condition = cond.c_str();
    return true;
}

}  // namespace mx::assistant
