// The cash-flow tables' reads and transactions.
#include "IoCashStore.h"

#include <cstdio>
#include <cstdlib>

#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"
#include "MqCwQuery.h"

namespace mxbasic::iocash {

namespace {

// Queries run on the account-set database that is current (the year
// database in this program).
CMqCwRows Query(const CString& sql)
{
    CMqCwRows rows;
    MqCwQueryRows(g_pDB, sql, rows);
    return rows;
}

// Doubles as the quoting step for each text value the statements below join in, so a code with a
// quote character stays one literal.
CString Quote(const std::string& s) { return CMqCwDB::SQLQuote(s.c_str()); }

template <std::size_t N>
void Put(char (&field)[N], const std::string& text)
{
    // Cuts to N - 1 bytes, which leaves room for the terminator; the "%s" format keeps a percent
    // sign in the text from being read as a format.
    const std::string cut = mx::CutBytes(text, N - 1);
    std::snprintf(field, N, "%s", cut.c_str());
}

// Classes reads the result by position, so the order of these columns must match r[0] to r[4]
// there.
constexpr char kClassColumns[] = "SELECT lId, sClassCode, sClassName, lGrade, bEnd FROM IoCashClass";

std::vector<CClass> Classes(const CString& where)
{
    std::vector<CClass> out;
    // The condition is joined directly to the table name: it must begin with a space, or be empty
    // to read the whole table.
    for (const auto& r : Query(CString(kClassColumns) + where))
        out.push_back({std::atoi(r[0].c_str()), r[1], r[2], std::atoi(r[3].c_str()), std::atoi(r[4].c_str()) != 0});
    return out;
}

std::vector<CItem> Items(const CString& where)
{
    std::vector<CItem> out;
    for (const auto& r : Query("SELECT lId, sItemCode, sItemName, sClassCode FROM IoCashItem" + where))
        out.push_back({std::atoi(r[0].c_str()), r[1], r[2], r[3]});
    return out;
}

CString Result(CMqCwTrans& t)
{
    if (t.Commit())
        return "";
    // Any non-empty answer means failure to the callers; the general text stands in when the
    // transaction holds no error of its own.
    return "保存失败！\n" + t.ErrorOr("数据库写入失败");
}

// The leaf flag of a level-1 class as its remaining subclasses give it
// (codes compared as texts, so that no character of a code is a pattern).
void SetParentEnd(CMqCwTrans& t, const std::string& parent, LONG lExcept)
{
    CMqCwRows rows;
    // Runs inside the caller's transaction, after the caller's edit or delete.
    t.Query("SELECT lId, sClassCode FROM IoCashClass WHERE lGrade = 2", rows);
    // The class being moved or deleted (lExcept) is left out by id, so the answer does not depend
    // on whether the query still returns it. With parent "01", another class "0102" keeps the
    // parent a non-leaf, while "0201" does not count.
    bool any = false;
    for (const auto& r : rows)
        if (std::atoi(r[0].c_str()) != lExcept && r[1].compare(0, parent.size(), parent) == 0)
            any = true;
    t.Exec(CString(any ? "UPDATE IoCashClass SET bEnd = 0" : "UPDATE IoCashClass SET bEnd = 1") +
           " WHERE lGrade = 1 AND sClassCode = " + Quote(parent));
}

_IoCashClassInfo Record(LONG lId, const std::string& code, const std::string& name, int level, bool end)
{
    _IoCashClassInfo r{};
    r.lId = lId;
    Put(r.sClassCode, code);
    Put(r.sClassName, name);
    r.lGrade = level;
    r.bEnd = end ? 1 : 0;
    return r;
}

}  // namespace

std::string ReadScheme()
{
    // With several rows, the one with the lowest lId gives the scheme.
    const CMqCwRows rows = Query("SELECT sGrade FROM IoCashGrade ORDER BY lId");
    return rows.empty() ? std::string() : rows[0][0];
}

void SchemeLengths(const std::string& scheme, int& l1, int& l2)
{
    // Each length is one digit character: "23" gives l1 = 2 and l2 = 3, and "2" gives 2 and 0.
    l1 = scheme.size() > 0 ? scheme[0] - '0' : 0;
    l2 = scheme.size() > 1 ? scheme[1] - '0' : 0;
    // A character that is no digit lands outside 0 to 9 and becomes 0, which LevelOf takes as a
    // level that does not exist; 'A' gives 17, so 0.
    l1 = l1 < 0 || l1 > 9 ? 0 : l1;
    l2 = l2 < 0 || l2 > 9 ? 0 : l2;
}

CString SaveScheme(const std::string& scheme)
{
    const bool exists = !Query("SELECT lId FROM IoCashGrade").empty();
    CMqCwTrans t(g_pDB, "IoCashGrade");
    if (exists) {
        // There is no WHERE, so any further rows stay equal to the one ReadScheme picks.
        t.Exec("UPDATE IoCashGrade SET sGrade = " + Quote(scheme));
    } else {
        _IoCashGradeInfo r{};
        Put(r.sGrade, scheme);
        LONG id = 0;
        t.Check(g_pDB->IoCashGrade_AddNew(&r, id));
    }
    return Result(t);
}

std::vector<CClass> ReadClasses() { return Classes(" ORDER BY sClassCode"); }

bool FindClass(const std::string& code, CClass& out)
{
    // Should several rows share the code, the first one returned is taken; out is left untouched
    // when none is found.
    const auto found = Classes(" WHERE sClassCode = " + Quote(code));
    if (found.empty())
        return false;
    out = found[0];
    return true;
}

bool FindClassById(LONG lId, CClass& out)
{
    char where[48];
    std::snprintf(where, sizeof where, " WHERE lId = %d", static_cast<int>(lId));
    const auto found = Classes(where);
    if (found.empty())
        return false;
    out = found[0];
    return true;
}

bool AnyLevel2Class() { return !Query("SELECT lId FROM IoCashClass WHERE lGrade = 2").empty(); }

std::vector<CItem> ReadItems(const std::string& classCode) { return Items(" WHERE sClassCode = " + Quote(classCode)); }

std::vector<CItem> ReadAllItems() { return Items(" ORDER BY lId"); }

bool ItemExists(const std::string& code) { return !Query("SELECT lId FROM IoCashItem WHERE sItemCode = " + Quote(code)).empty(); }

bool ItemUsed(const std::string& code) { return !Query("SELECT lId FROM IoCashTable WHERE sItemCode = " + Quote(code)).empty(); }

int LevelOf(const std::string& code, int l1, int l2)
{
    // The length counts bytes. With l1 = 2 and l2 = 3, "01" is level 1, "01002" is level 2 and
    // "0100" is 0.
    const int n = static_cast<int>(code.size());
    if (l1 > 0 && n == l1)
        return 1;
    if (l1 > 0 && l2 > 0 && n == l1 + l2)
        return 2;
    return 0;
}

CString AddClass(const std::string& code, const std::string& name, int level, int l1)
{
    CMqCwTrans t(g_pDB, "IoCashClass");
    // A new class starts as a leaf, since it has no subclasses yet.
    _IoCashClassInfo r = Record(0, code, name, level, true);
    LONG id = 0;
    t.Check(g_pDB->IoCashClass_AddNew(&r, id));
    // The first l1 bytes of a level-2 code are its parent's code: with l1 = 2, adding "0102"
    // clears the leaf flag of "01".
    if (level == 2)
        t.Exec("UPDATE IoCashClass SET bEnd = 0 WHERE lGrade = 1 AND sClassCode = " + Quote(code.substr(0, l1)));
    return Result(t);
}

CString ChangeClass(LONG lId, const std::string& code, const std::string& name, int level, int l1)
{
    // The stored row is read before the edit because its old code is needed below, both for the
    // item check and to find the former parent.
    CClass old;
    if (!FindClassById(lId, old))
        return "编码[" + CString(code.c_str()) + "]已经被删除或修改。";
    // Items refer to their class by code, not by id, so a new code would leave them without a
    // class. A change of name alone passes.
    if (old.sCode != code && !ReadItems(old.sCode).empty())
        return "编码[" + CString(old.sCode.c_str()) + "]已经使用，不能修改！";
    CMqCwTrans t(g_pDB, "IoCashClass");
    // A level-2 class is stored as a leaf; a level-1 class keeps the flag it had, because it may
    // have subclasses.
    _IoCashClassInfo r = Record(lId, code, name, level, old.bEnd || level == 2);
    t.Check(g_pDB->IoCashClass_Edit(&r));
    if (level == 2)
        t.Exec("UPDATE IoCashClass SET bEnd = 0 WHERE lGrade = 1 AND sClassCode = " + Quote(code.substr(0, l1)));
    // The former parent is recounted only when the prefix changes. With l1 = 2, "0103" to "0204"
    // recounts "01", while "0103" to "0105" leaves it alone.
    if (old.lGrade == 2 && static_cast<int>(old.sCode.size()) > l1 && old.sCode.substr(0, l1) != code.substr(0, l1))
        SetParentEnd(t, old.sCode.substr(0, l1), lId);
    return Result(t);
}

CString DeleteClass(LONG lId, int l1)
{
    CClass old;
    // A class that is already gone counts as deleted, so the answer is success.
    if (!FindClassById(lId, old))
        return "";
    CMqCwTrans t(g_pDB, "IoCashClass");
    t.Check(g_pDB->IoCashClass_Delete(lId));
    // The parent's code comes from the row read before the delete; afterwards it could no longer
    // be looked up by id.
    if (old.lGrade == 2 && static_cast<int>(old.sCode.size()) > l1)
        SetParentEnd(t, old.sCode.substr(0, l1), lId);
    return Result(t);
}

CString InsertItem(CItem& item)
{
    CMqCwTrans t(g_pDB, "IoCashItem");
    _IoCashItemInfo r{};
    Put(r.sItemCode, item.sCode);
    Put(r.sItemName, item.sName);
    Put(r.sClassCode, item.sClassCode);
    LONG id = 0;
    t.Check(g_pDB->IoCashItem_AddNew(&r, id));
    const CString error = Result(t);
    // The id is handed over only after the commit, so a failed insert leaves the caller's item
    // without an id that was never stored.
    if (error.IsEmpty())
        item.lId = id;
    return error;
}

// Only the three columns the window shows change; bClose and lOther stay.
CString UpdateItem(const CItem& item)
{
    CMqCwTrans t(g_pDB, "IoCashItem");
    char where[48];
    std::snprintf(where, sizeof where, " WHERE lId = %d", static_cast<int>(item.lId));
    // Each text is cut to its record field's size before it is quoted; cutting afterwards could
    // remove the closing quote. The limits are the same ones InsertItem gets through Put.
    t.Exec("UPDATE IoCashItem SET sItemCode = " + Quote(mx::CutBytes(item.sCode, sizeof(_IoCashItemInfo::sItemCode) - 1)) +
           ", sItemName = " + Quote(mx::CutBytes(item.sName, sizeof(_IoCashItemInfo::sItemName) - 1)) +
           ", sClassCode = " + Quote(mx::CutBytes(item.sClassCode, sizeof(_IoCashItemInfo::sClassCode) - 1)) + where);
    return Result(t);
}

CString DeleteItem(LONG lId)
{
    CMqCwTrans t(g_pDB, "IoCashItem");
    t.Check(g_pDB->IoCashItem_Delete(lId));
    return Result(t);
}

}  // namespace mxbasic::iocash
