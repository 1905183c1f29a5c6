// The base data's reads and checked writes.
#include "AssetsBaseStore.h"

#include <cstdlib>
#include <string>

#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"
#include "TableUpgrade.h"
#include "MqCwQuery.h"

namespace assets {

namespace {

// Checks a change to the base-data tables with counting queries and then writes it as one
// statement in a transaction of its own. The public functions rest on a few helpers: Column and
// Count read, RefuseName and Uses turn what was read into a refusal, and Write runs the statement.
// A failed read comes back as false or -1, apart from an empty result, so a failed check stops the
// write instead of passing for "nothing found". No state is kept between calls; the functions
// share the connection g_pDB and hand the refusal text back through error.
CString Q(const CString& s) { return CMqCwDB::SQLQuote(s); }

// The first column of every row; false when the read failed.
bool Column(const CString& sql, std::vector<std::string>& out)
{
    return MqCwQueryColumn(g_pDB, sql, out);
}

// A count; -1 when the read failed.
long Count(const CString& sql)
{
    std::vector<std::string> v;
    if (!Column(sql, v))
        return -1;
    // No row counts as 0, which callers must be able to tell from the -1 of a failed read.
    return v.empty() ? 0 : std::atol(v[0].c_str());
}

// The empty string is refused too, so a code with nothing after its prefix does not take part in
// the numbering.
bool AllDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// Success is judged by Commit alone, after the statement has run. On failure error takes the
// transaction's own text, or the general one when it has none.
bool Write(const CString& sql, CString& error)
{
    CMqCwTrans t(g_pDB, "AS_Base");
    t.Exec(sql);
    if (t.Commit())
        return true;
    error = t.ErrorOr("数据库写入错误！");
    return false;
}

// The rows of other tables that name the value, where those tables exist;
// -1 when a read failed.
long Uses(std::initializer_list<std::pair<const char*, const char*>> columns, const CString& value)
{
    long n = 0;
    for (const auto& [table, column] : columns) {
        // This test has to come before the count: a SELECT on a missing table or column would fail
        // and turn a permitted delete into a read error.
        if (mxbase::FieldExists(table, column) != 1)
            continue;
        const long c = Count(CString("SELECT COUNT(*) FROM ") + table + " WHERE " + column + " = " + Q(value));
        if (c < 0)
            return -1;
        // A row that names the value in two columns is counted twice; callers just test for more
        // than 0.
        n += c;
    }
    return n;
}

// Matches codes of exactly the given length that begin with prefix. Comparing substr and length,
// not LIKE, keeps "%" or "_" in a prefix from acting as wildcards. Prefix "01" and length 4 accept
// "0102" but neither "01" nor "010203".
CString PrefixWhere(const char* column, const CString& prefix, int length)
{
    CString s;
    s.Format("length(%s) = %d AND substr(%s, 1, %d) = %s", column, length, column, prefix.GetLength(),
             Q(prefix).GetString());
    return s;
}

// A name is taken by another row of the table (except that with id).
int NameTaken(const char* table, const CString& name, const CString& exceptId)
{
    CString sql = CString("SELECT COUNT(*) FROM ") + table + " WHERE sName = " + Q(name);
    // An update passes its own id, so saving a row under its unchanged name is no clash; an add
    // passes an empty id and is compared with the whole table.
    if (!exceptId.IsEmpty())
        sql += " AND sID <> " + Q(exceptId);
    const long n = Count(sql);
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// Returns true when the caller must stop, with error set. A failed read refuses as well, since
// uniqueness could not be shown.
bool RefuseName(const char* table, const CString& name, const CString& exceptId, CString& error)
{
    const int taken = NameTaken(table, name, exceptId);
    if (taken == 0)
        return false;
    error = taken < 0 ? kReadFailed : kNameTaken;
    return true;
}

}  // namespace

// ---- use statuses ----------------------------------------------------------------

bool NextStatusId(const CString& parent, CString& id, CString& error)
{
    // "" and "0" both mean the first level, whose ids have one digit; a deeper level adds three
    // digits to its parent's id.
    const bool first = parent.IsEmpty() || parent == "0";
    const int length = first ? 1 : parent.GetLength() + 3;
    std::vector<std::string> ids;
    if (!Column("SELECT sID FROM AS_Status WHERE " + PrefixWhere("sID", first ? CString() : parent, length), ids)) {
        error = kReadFailed;
        return false;
    }
    long largest = 0;
    // Takes the largest number and not the count of rows, so a gap left by a deleted id below the
    // largest cannot lead to a duplicate. Under parent "1" the ids "1001" and "1003" give tails 1
    // and 3, and the next id is "1004". The query fixed the length, so substr stays within the
    // string.
    for (const std::string& s : ids)
        if (AllDigits(s))
            largest = std::max(largest, std::atol(s.substr(first ? 0 : static_cast<std::size_t>(parent.GetLength())).c_str()));
    // The limit follows the width of the level: a tenth first-level id or a thousandth child would
    // need one digit more, and the length test above would no longer find it.
    if (largest + 1 > (first ? 9 : 999)) {
        error = "使用状况编号已满，不能再增加！";
        return false;
    }
    if (first)
        id.Format("%ld", largest + 1);
    else
        id.Format("%s%03ld", parent.GetString(), largest + 1);
    return true;
}

bool AddStatus(const CString& parent, const CString& name, bool needDepr, CString& id, CString& error)
{
    // The name is checked first, and || stops at the first refusal, so error holds the text of
    // that one.
    if (RefuseName("AS_Status", name, CString(), error) || !NextStatusId(parent, id, error))
        return false;
    // First-level rows are stored with parent "0", whichever of the two forms the caller used.
    const CString p = parent.IsEmpty() ? CString("0") : parent;
    return Write("INSERT INTO AS_Status (sID, sName, bNeedDepr, sParentID) VALUES (" + Q(id) + ", " + Q(name) + ", " +
                     (needDepr ? "1" : "0") + ", " + Q(p) + ")",
                 error);
}

bool UpdateStatus(const CString& id, const CString& name, bool needDepr, CString& error)
{
    if (RefuseName("AS_Status", name, id, error))
        return false;
    return Write(CString("UPDATE AS_Status SET sName = ") + Q(name) + ", bNeedDepr = " + (needDepr ? "1" : "0") +
                     " WHERE sID = " + Q(id),
                 error);
}

// Both counts are made before anything is decided, and -1 is tested ahead of "> 0"; otherwise a
// failed read would look like an unused status and the row would be deleted.
bool DeleteStatus(const CString& id, CString& error)
{
    const long children = Count("SELECT COUNT(*) FROM AS_Status WHERE sParentID = " + Q(id));
    const long used = Uses({{"AS_Cards", "sStatusID"}, {"AS_DeprTransactions", "sMonthStatusID"}}, id);
    if (children < 0 || used < 0) {
        error = kReadFailed;
        return false;
    }
    if (id.IsEmpty() || id == "0" || children > 0 || used > 0) {
        error = kInUse;
        return false;
    }
    return Write("DELETE FROM AS_Status WHERE sID = " + Q(id), error);
}

// ---- increase and decrease methods ---------------------------------------------

bool CheckMethodAccount(const CString& field, CString& code, CString& shown, CString& error)
{
    // The last "(" and ")" are used, so brackets inside the name do no harm. "Cash(1001)" has them
    // at 4 and 9, and Mid(5, 4) gives "1001". A field without such a pair is taken whole as the
    // code.
    const int close = field.ReverseFind(')');
    const int open = field.ReverseFind('(');
    code = close >= 0 && open >= 0 && open < close ? field.Mid(open + 1, close - open - 1) : field;
    code.Trim();
    std::vector<std::string> names;
    if (!Column("SELECT sCodeName FROM Code WHERE sCode = " + Q(code), names)) {
        error = "数据库读取出错误！";
        return false;
    }
    if (names.empty()) {
        error = "不正确的科目！";
        return false;
    }
    // The name comes from the chart and not from the field, so a wrong name typed before a valid
    // code is replaced in what the window shows.
    shown = CString(names[0].c_str()) + "(" + code + ")";
    return true;
}

// Unlike a status, a method gets its code from the caller. The parent's row must exist because its
// iType is copied into the new one, which keeps a branch of one kind.
bool AddMethod(const CString& parent, const CString& code, const CString& name, const CString& account,
               CString& error)
{
    std::vector<std::string> kind;
    if (!Column("SELECT iType FROM AS_Origins WHERE sID = " + Q(parent), kind)) {
        error = kReadFailed;
        return false;
    }
    if (kind.empty()) {
        error = "请选择一个项目！";
        return false;
    }
    if (RefuseName("AS_Origins", name, CString(), error))
        return false;
    // iType goes in without quotes, so it is passed through atoi first and reaches the statement
    // as a plain number.
    return Write("INSERT INTO AS_Origins (sID, sName, iType, sParentID, sSubjectNum) VALUES (" + Q(code) + ", " +
                     Q(name) + ", " + CString(std::to_string(std::atoi(kind[0].c_str())).c_str()) + ", " + Q(parent) +
                     ", " + Q(account) + ")",
                 error);
}

// Kind and parent stay as they are; the code serves as the key and cannot be changed here.
bool UpdateMethod(const CString& code, const CString& name, const CString& account, CString& error)
{
    if (RefuseName("AS_Origins", name, code, error))
        return false;
    return Write("UPDATE AS_Origins SET sName = " + Q(name) + ", sSubjectNum = " + Q(account) + " WHERE sID = " + Q(code),
                 error);
}

bool DeleteMethod(const CString& code, CString& error)
{
    const long children = Count("SELECT COUNT(*) FROM AS_Origins WHERE sParentID = " + Q(code));
    // A row whose parent is "0" is a top category. This count is 1 for such a code, which blocks
    // the delete below even if the category has no children.
    const long category = Count("SELECT COUNT(*) FROM AS_Origins WHERE sID = " + Q(code) + " AND sParentID = '0'");
    const long used = Uses({{"AS_Cards", "sOrgID"}, {"AS_Cards", "sOrgAddID"}, {"AS_Cards", "sOrgDisposeID"}}, code);
    if (children < 0 || category < 0 || used < 0) {
        error = kReadFailed;
        return false;
    }
    if (code.IsEmpty() || children > 0 || category > 0 || used > 0) {
        error = kInUse;
        return false;
    }
    return Write("DELETE FROM AS_Origins WHERE sID = " + Q(code), error);
}

// ---- departments' depreciation accounts ------------------------------------------

CString DeptAccount(const CString& dept)
{
    std::vector<std::string> row;
    CString shown;
    // An empty name gives "" just like a missing row or a failed read, so the caller cannot tell
    // these cases apart.
    if (MqCwQueryRow(g_pDB, "SELECT sSubjectNum, sSubjectName FROM AS_Departments WHERE sNum = " + Q(dept), row) &&
        row.size() >= 2 && !row[1].empty())
        shown = CString(row[1].c_str()) + "(" + row[0].c_str() + ")";
    return shown;
}

bool SaveDeptAccount(const CString& dept, const CString& field, CString& shown, CString& error)
{
    if (dept.IsEmpty()) {
        error = "请选择一个部门！";
        return false;
    }
    // Only a truly empty field removes the row; one of blanks would go on to the account check, so
    // callers trim first.
    if (field.IsEmpty()) {
        shown.Empty();
        if (Write("DELETE FROM AS_Departments WHERE sNum = " + Q(dept), error))
            return true;
        // The database's text is replaced here by a general one that names the step which failed.
        error = "删除科目编码失败";
        return false;
    }
    CString code;
    if (!CheckMethodAccount(field, code, shown, error))
        return false;
    // Cuts the code off again at the last "(", the one CheckMethodAccount added: "Cash(1001)"
    // gives "Cash". Number and name are stored in separate columns.
    const CString name = shown.Left(shown.ReverseFind('('));
    // The count decides between UPDATE and INSERT, since a department has no row until an account
    // is first saved for it.
    const long exists = Count("SELECT COUNT(*) FROM AS_Departments WHERE sNum = " + Q(dept));
    if (exists < 0) {
        error = "数据库读取出错误！";
        return false;
    }
    const bool ok = exists > 0 ? Write("UPDATE AS_Departments SET sSubjectNum = " + Q(code) + ", sSubjectName = " +
                                           Q(name) + " WHERE sNum = " + Q(dept),
                                       error)
                               : Write("INSERT INTO AS_Departments (sNum, sSubjectNum, sSubjectName) VALUES (" + Q(dept) +
                                           ", " + Q(code) + ", " + Q(name) + ")",
                                       error);
    if (!ok)
        error = exists > 0 ? "修改科目编码失败" : "添加科目编码失败";
    return ok;
}

// ---- asset types --------------------------------------------------------------------

CString TypeScheme()
{
    std::vector<std::string> v;
    return Column("SELECT sTypeNumType FROM AS_AccInfo", v) && !v.empty() ? CString(v[0].c_str()) : CString();
}

// Each digit of the scheme is the width of one level, and the widths are added until they reach
// the code's length. With scheme "222" the code "0101" gives 2, then 4, so the result is "22". A
// length that falls between two levels returns the whole scheme.
CString LevelsOfCode(const CString& scheme, const CString& code)
{
    int length = 0;
    for (int i = 0; i < scheme.GetLength(); ++i) {
        length += scheme[i] - '0';
        if (length == code.GetLength())
            return scheme.Left(i + 1);
    }
    return scheme;
}

CString ChildLevels(const CString& scheme, const CString& code)
{
    // Must be handled first: LevelsOfCode finds no level for an empty code and would return the
    // whole scheme, which reads as "no further level".
    if (code.IsEmpty())
        return scheme.Left(1);
    const CString levels = LevelsOfCode(scheme, code);
    // With scheme "222" the code "01" has levels "2" and its child "22", whose last digit is the
    // width of the child's own part. A code of full length gets "".
    return levels.GetLength() >= scheme.GetLength() ? CString() : scheme.Left(levels.GetLength() + 1);
}

bool SuggestTypePart(const CString& parent, int digits, CString& part, CString& error)
{
    std::vector<std::string> codes;
    if (!Column("SELECT sNum FROM AS_AssetTypes WHERE " + PrefixWhere("sNum", parent, parent.GetLength() + digits),
                codes)) {
        error = kReadFailed;
        return false;
    }
    long largest = 0;
    for (const std::string& s : codes) {
        // The query returns codes of parent length plus digits, so the cut cannot run past the
        // end.
        const std::string tail = s.substr(static_cast<std::size_t>(parent.GetLength()));
        if (AllDigits(tail))
            largest = std::max(largest, std::atol(tail.c_str()));
    }
    const std::string next = std::to_string(largest + 1);
    // Under parent "01" with two digits, a largest part of 9 gives "10", while 99 gives "100" and
    // is refused. The test also keeps the zero count in the padding below from going negative.
    if (static_cast<int>(next.size()) > digits) {
        error = "本级编码已用完！";
        return false;
    }
    part = CString(std::string(static_cast<std::size_t>(digits) - next.size(), '0').c_str()) + next.c_str();
    return true;
}

CString CheckTypeFigures(const CString& months, const CString& rate)
{
    // Text without leading digits, the empty field included, reads as 0 and passes.
    if (std::atoi(months) >= 12)
        return "月份不合法，请重新输入！";
    const std::string r = rate.GetString();
    // Leaving "-" out of the permitted characters is what keeps negative rates out; exactly 100 is
    // still accepted.
    if (r.find_first_not_of("0123456789.") != std::string::npos || std::atof(r.c_str()) > 100)
        return "净残值率不合法，请重新输入！";
    return "";
}

bool LoadType(const CString& code, CAssetsType& t)
{
    std::vector<std::string> row;
    const CString sql = "SELECT sNum, sName, sParentNum, sDeprMethodNum, iDeprType, dblBVRate, iLife FROM AS_AssetTypes "
                        "WHERE sNum = " +
                        Q(code);
    if (!MqCwQueryRow(g_pDB, sql, row))
        return false;
    // t is filled only from a complete row; if there is none, the caller's values stay untouched.
    const bool found = row.size() >= 7;
    if (found) {
        auto cell = [&](int c) { return CString(row[static_cast<size_t>(c)].c_str()); };
        t.sNum = cell(0);
        t.sName = cell(1);
        t.sParentNum = cell(2);
        t.sMethodId = cell(3);
        t.nDeprType = std::atoi(cell(4));
        // The table holds a fraction and the window shows percent: 0.05 becomes 5. Rate turns it
        // back for writing.
        t.dRatePercent = std::atof(cell(5)) * 100;
        t.nLife = std::atoi(cell(6));
    }
    return found;
}

namespace {

// Four decimals of the fraction keep two decimals of the percentage: 3.25 is written as 0.0325.
// The text goes into the statement unquoted, as a number.
CString Rate(const CAssetsType& t)
{
    CString s;
    s.Format("%.4f", t.dRatePercent * 0.01);
    return s;
}

CString Number(long n) { return CString(std::to_string(n).c_str()); }

}  // namespace

// The reads come first and share one failure text; the parent is looked up only when one is given.
// After them the checks run in the order code, name, parent, and the first that fails sets error.
bool AddType(const CAssetsType& t, CString& error)
{
    const long taken = Count("SELECT COUNT(*) FROM AS_AssetTypes WHERE sNum = " + Q(t.sNum));
    const long named = Count("SELECT COUNT(*) FROM AS_AssetTypes WHERE sName = " + Q(t.sName));
    std::vector<std::string> ids, parent;
    if (taken < 0 || named < 0 || !Column("SELECT sID FROM AS_AssetTypes", ids) ||
        (!t.sParentNum.IsEmpty() && !Column("SELECT sID FROM AS_AssetTypes WHERE sNum = " + Q(t.sParentNum), parent))) {
        error = kReadFailed;
        return false;
    }
    if (taken > 0) {
        error = "编号已经存在，请重新输入！";
        return false;
    }
    if (t.sName.IsEmpty() || named > 0) {
        error = "名称为空或已经存在，请重新输入！";
        return false;
    }
    if (!t.sParentNum.IsEmpty() && parent.empty()) {
        error = "请选择一个项目！";
        return false;
    }
    // The ids are text, so they are compared as numbers here; as text "9" would rank above "10".
    // Ids that are not all digits are passed over.
    long largest = 0;
    for (const std::string& id : ids)
        if (AllDigits(id))
            largest = std::max(largest, std::atol(id.c_str()));
    // parent[0] exists at this point, because a named parent without a row was refused above.
    const CString parentId = t.sParentNum.IsEmpty() ? CString("1") : CString(parent[0].c_str());
    return Write("INSERT INTO AS_AssetTypes (sID, sNum, sName, sParentID, sParentNum, sNum1, sNum2, sNum3, sNum4, "
                 "sDeprMethodNum, iDeprType, dblBVRate, iLife) VALUES (" +
                     Q(Number(largest + 1)) + ", " + Q(t.sNum) + ", " + Q(t.sName) + ", " + Q(parentId) + ", " +
                     Q(t.sParentNum) + ", NULL, NULL, NULL, NULL, " + Q(t.sMethodId) + ", " + Number(t.nDeprType) +
                     ", " + Rate(t) + ", " + Number(t.nLife) + ")",
                 error);
}

// The code is the key: the row's own name is left out of the uniqueness test, and code and parent
// are not changed.
bool UpdateType(const CAssetsType& t, CString& error)
{
    const long named = Count("SELECT COUNT(*) FROM AS_AssetTypes WHERE sName = " + Q(t.sName) + " AND sNum <> " + Q(t.sNum));
    if (named < 0) {
        error = kReadFailed;
        return false;
    }
    if (t.sName.IsEmpty() || named > 0) {
        error = "名称为空或已经存在，请重新输入！";
        return false;
    }
    return Write("UPDATE AS_AssetTypes SET sName = " + Q(t.sName) + ", sDeprMethodNum = " + Q(t.sMethodId) +
                     ", iDeprType = " + Number(t.nDeprType) + ", dblBVRate = " + Rate(t) + ", iLife = " + Number(t.nLife) +
                     " WHERE sNum = " + Q(t.sNum),
                 error);
}

bool DeleteType(const CString& code, CString& error)
{
    const long children = Count("SELECT COUNT(*) FROM AS_AssetTypes WHERE sParentNum = " + Q(code));
    const long used = Uses({{"AS_Cards", "sTypeNum"}}, code);
    if (children < 0 || used < 0) {
        error = kReadFailed;
        return false;
    }
    // "&" is the code of the root row, which the type picker also leaves out of its list.
    if (code.IsEmpty() || code == "&" || children > 0 || used > 0) {
        error = kInUse;
        return false;
    }
    return Write("DELETE FROM AS_AssetTypes WHERE sNum = " + Q(code), error);
}

}  // namespace assets
