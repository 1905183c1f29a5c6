// The list helpers: one read each (a join or a grouped subquery in place of
// id lists built in text), rows added in the order read.
#include "AuxLists.h"

#include <cstddef>
#include <cstdlib>
#include <map>
#include <set>

#include "CodeOrName.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "MxMessageBox.h"
#include "MxWinUser.h"
#include "ProjectTables.h"
#include "MqCwQuery.h"

namespace mx::assistant {

namespace {

// A null or empty name falls back to the global ledger database. With no connection, or no name at
// all, the answer is false and nothing is selected.
bool SelectDB(const char* pszDB)
{
    const char* name = pszDB && *pszDB ? pszDB : g_lpszMqZwDBName;
    return g_pDB && name && g_pDB->DBSelect(name) != 0;
}

// Adds the rows of sql (column 0 the id, 1 the text, 2 a second text joined
// by a space when present); false when the read fails.
bool AddRows(HWND hCombo, const CString& sql)
{
    CMqCwRows rows;
    // Rows of one query have the same number of columns, so checking the first is enough. An empty
    // result is a success that adds nothing.
    if (!MqCwQueryRows(g_pDB, sql, rows) || (!rows.empty() && rows.front().size() < 2))
        return false;
    for (const auto& row : rows) {
        CString text = row[1].c_str();
        if (row.size() > 2)
            text += CString(" ") + row[2].c_str();
        // The returned index is where the entry really landed, which in a sorted combo need not be
        // the end, so the id is attached by it. A negative value means the entry was not added.
        const LRESULT at = ::SendMessage(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
        if (at >= 0)
            ::SendMessage(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), std::atol(row[0].c_str()));
    }
    return true;
}

// The combo is emptied before the database is tried, so a failure leaves it empty instead of
// showing another set's departments. An empty result still returns 1, and a department that is not
// in the list leaves nothing selected.
int FillDepts(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect, const CString& sql)
{
    HWND h = ::GetDlgItem(hDlg, static_cast<int>(nID));
    if (!h)
        return 0;
    ::SendMessage(h, CB_RESETCONTENT, 0, 0);
    if (!SelectDB(pszDB) || !AddRows(h, sql))
        return 0;
    SelectComboText(h, strSelect, false);
    return 1;
}

// The departments named by AssAcc rows or unposted lines meeting the person
// condition.
CString DeptsWithLines(const char* pszPerson)
{
    // The caller passes operator and number together, "> 0" or "= 0". The same condition serves
    // both subqueries, and IN lists a department once however many lines name it. The match is on
    // lDeptId, while the combo entries carry Dept.lId.
    const CString cond = CString("lDeptId > 0 AND lPersonId ") + pszPerson;
    return "SELECT lId, sDeptName FROM Dept WHERE lDeptId IN (SELECT lDeptId FROM AssAcc WHERE " + cond +
           ") OR lDeptId IN (SELECT lDeptId FROM UnregSub WHERE " + cond + ") ORDER BY lId";
}

}  // namespace

// The success of the read is not passed on: a caller cannot tell a failed read from a successful
// one by the value.
LONG QueryLong(const CString& sql)
{
    LONG v = 0;
    MqCwQueryNumber(g_pDB, sql, v);
    return v;
}

// An empty text selects the first entry whatever the flag says. The flag matters only for a text
// that is not found: with entries "A" and "B", asking for "C" selects "A" when it is true and
// clears the selection when it is false. An empty combo always ends with no selection.
// CB_SETCURSEL sends no CBN_SELCHANGE, so the caller must do its own refill.
void SelectComboText(HWND hCombo, const CString& strSelect, bool bFirstWhenMissing)
{
    if (!hCombo)
        return;
    const LRESULT n = ::SendMessage(hCombo, CB_GETCOUNT, 0, 0);
    // Starting at -1 searches the whole list. The match takes the full entry but ignores case, so
    // entries of code and name need both parts in the text.
    LRESULT at = strSelect.IsEmpty() ? 0
                                     : ::SendMessage(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                     reinterpret_cast<LPARAM>(strSelect.GetString()));
    if (at < 0 && bFirstWhenMissing)
        at = 0;
    ::SendMessage(hCombo, CB_SETCURSEL, static_cast<WPARAM>(n > 0 ? at : -1), 0);
}

int FillAllDeptCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect)
{
    return FillDepts(pszDB, hDlg, nID, strSelect, "SELECT lId, sDeptName FROM Dept WHERE lId > 0 ORDER BY sDeptId");
}

// Departments with at least one line that names a person.
int FillPersonDeptCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect)
{
    return FillDepts(pszDB, hDlg, nID, strSelect, DeptsWithLines("> 0"));
}

// Departments with lines booked on the department itself, with no person.
int FillBranchDeptCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect)
{
    return FillDepts(pszDB, hDlg, nID, strSelect, DeptsWithLines("= 0"));
}

int FillPersonCombo(const char* pszDB, LONG lDeptId, const CString& strSelect, HWND hDlg, UINT nID, LONG* pPersonId)
{
    // Cleared before anything can fail, so every early return hands back 0 and not the previous
    // person.
    if (pPersonId)
        *pPersonId = 0;
    HWND h = ::GetDlgItem(hDlg, static_cast<int>(nID));
    if (!h)
        return 0;
    ::SendMessage(h, CB_RESETCONTENT, 0, 0);
    if (!SelectDB(pszDB)) {
        ::MessageBox(hDlg, "The database is not opened!", "", MB_OK);
        return 0;
    }
    CString sql;
    sql.Format("SELECT lId, sName FROM Person WHERE lDeptId = %ld ORDER BY sPersonId", static_cast<long>(lDeptId));
    if (!AddRows(h, sql))
        return 0;
    SelectComboText(h, strSelect, true);
    // Read back because SelectComboText may have fallen back to the first person. A department
    // without persons gives -1 here: the id stays 0 and the function still returns 1.
    const LRESULT sel = ::SendMessage(h, CB_GETCURSEL, 0, 0);
    if (pPersonId && sel >= 0)
        *pPersonId = static_cast<LONG>(::SendMessage(h, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
    return 1;
}

int FillAssSubjectCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect, EAuxKind kind)
{
    HWND h = ::GetDlgItem(hDlg, static_cast<int>(nID));
    if (!h)
        return 0;
    ::SendMessage(h, CB_RESETCONTENT, 0, 0);
    if (!SelectDB(pszDB))
        return 0;
    // A parent is the account one level up whose code begins the child's.
    const CString sql = "SELECT p.lId, p.sCode, p.sCodeName FROM Code p WHERE p.lId IN (SELECT q.lId FROM Code q "
                        "JOIN Code c ON c.byGrade = q.byGrade + 1 AND c.sCode LIKE q.sCode || '%' WHERE c.byGrade "
                        "<> 1 AND c.sAssBook LIKE " +
                        AuxLikePattern(kind) + ") ORDER BY p.sCode";
    // Unlike the department fillers, an empty list counts as failure here.
    if (!AddRows(h, sql) || ::SendMessage(h, CB_GETCOUNT, 0, 0) <= 0)
        return 0;
    SelectComboText(h, strSelect, true);
    return 1;
}

// One text for three uses: the closing entry of the class and salesman combos, and the value
// UnitsOfClass compares with. They must stay the same for the choice to be recognised.
const char kOtherObjects[] = "其它";

// Hands back the match's lKey, whereas ProjectIdOfName hands back lId. The name is written only on
// a match, so pName keeps its old content when 0 is returned.
LONG UnitIdOfName(const CString& strName, CString* pName)
{
    mx::directory::CDirectoryMatch m;
    if (!mx::directory::FindByCodeOrName(g_pDB, mx::directory::EDirectory::Unit, strName, m))
        return 0;
    if (pName)
        *pName = m.sName;
    return m.lKey;
}

// The special entry collects units whose class number is not in EnterClass; another text is looked
// up as a class name. True with an empty set means the class has no units, while false means the
// read failed. The set is cleared first in both cases.
bool UnitsOfClass(const CString& strClass, std::set<LONG>& units)
{
    units.clear();
    const CString sql =
        strClass == kOtherObjects
            ? CString("SELECT lEnterId FROM Enter WHERE lId > 0 AND lClassId NOT IN (SELECT lClassId FROM EnterClass)")
            : "SELECT lEnterId FROM Enter WHERE lId > 0 AND lClassId IN (SELECT lClassId FROM EnterClass WHERE "
              "sClassName = " +
                  CMqCwDB::SQLQuote(strClass) + ")";
    std::vector<std::string> ids;
    if (!MqCwQueryColumn(g_pDB, sql, ids))
        return false;
    for (const std::string& id : ids)
        if (!id.empty())  // a NULL unit is none
            units.insert(std::atol(id.c_str()));
    return true;
}

bool ReadUnitNames(std::map<LONG, CString>& names)
{
    names.clear();
    CMqCwRows rows;
    if (!MqCwQueryRows(g_pDB, "SELECT lEnterId, sEnterName FROM Enter WHERE lId > 0", rows) ||
        (!rows.empty() && rows.front().size() < 2))
        return false;
    for (const auto& row : rows) {
        const LONG id = std::atol(row[0].c_str());
        // When a unit number occurs twice, the first row read keeps its name.
        if (!names.count(id))
            names[id] = row[1].c_str();
    }
    return true;
}

// Entries carry lEnterId, the same number UnitsOfClass and ReadUnitNames use, although the order
// is by lId. A name that is not found leaves the combo without a selection.
int FillUnitCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect)
{
    HWND h = ::GetDlgItem(hDlg, static_cast<int>(nID));
    if (!h)
        return 0;
    ::SendMessage(h, CB_RESETCONTENT, 0, 0);
    if (!SelectDB(pszDB) || !AddRows(h, "SELECT lEnterId, sEnterName FROM Enter WHERE lId > 0 ORDER BY lId"))
        return 0;
    SelectComboText(h, strSelect, false);
    return 1;
}

int FillUnitClassCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect)
{
    HWND h = ::GetDlgItem(hDlg, static_cast<int>(nID));
    if (!h)
        return 0;
    ::SendMessage(h, CB_RESETCONTENT, 0, 0);
    // The extra entry is added after the read, so a failed read does not leave it standing alone.
    // It gets no class number of its own and has to be recognised by its text.
    if (!SelectDB(pszDB) || !AddRows(h, "SELECT lClassId, sClassName FROM EnterClass WHERE lId > 0 ORDER BY lId"))
        return 0;
    ::SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kOtherObjects));
    SelectComboText(h, strSelect, true);
    return 1;
}

// Takes no database name and reads from the global one. Entries are "code name", so strSelect must
// have that form to be found; otherwise the first class is selected. No classes at all returns 0.
int FillProjectClassCombo(HWND hDlg, UINT nID, const CString& strSelect)
{
    HWND h = ::GetDlgItem(hDlg, static_cast<int>(nID));
    if (!h)
        return 0;
    ::SendMessage(h, CB_RESETCONTENT, 0, 0);
    if (!SelectDB(g_lpszMqZwDBName) ||
        !AddRows(h, "SELECT lId, sItemId, sItemName FROM ProjClass WHERE lId > 0 ORDER BY lId"))
        return 0;
    if (::SendMessage(h, CB_GETCOUNT, 0, 0) <= 0)
        return 0;
    SelectComboText(h, strSelect, true);
    return 1;
}

LONG ProjectIdOfName(const CString& strClassCode, const CString& strName, CString* pName)
{
    mx::directory::CDirectoryMatch m;
    if (!mx::directory::FindItemByCodeOrName(g_pDB, strClassCode, strName, m))
        return 0;
    if (pName)
        *pName = m.sName;
    return m.lId;
}

int FillSalesmanCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strCode, const CString& strSelect)
{
    HWND h = ::GetDlgItem(hDlg, static_cast<int>(nID));
    if (!h)
        return 0;
    ::SendMessage(h, CB_RESETCONTENT, 0, 0);
    if (!SelectDB(pszDB))
        return 0;
    // The names of the lines of the account and every account below it.
    const CString accounts = "lCodeId IN (SELECT lId FROM Code WHERE sCode LIKE " + CMqCwDB::SQLLikePrefix(strCode) + ")";
    // The constant 0 fills the id column AddRows expects, so these entries are known only by name.
    // UNION merges a name found in both posted and unposted lines into one entry.
    const CString sql = "SELECT DISTINCT 0, sName FROM (SELECT sName FROM RegSub WHERE " + accounts +
                        " UNION SELECT sName FROM UnregSub WHERE " + accounts +
                        ") t WHERE sName IS NOT NULL AND sName <> '' ORDER BY sName";
    if (!AddRows(h, sql))
        return 0;
    ::SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kOtherObjects));
    SelectComboText(h, strSelect, true);
    return 1;
}

CString ComboEntryText(HWND hCombo, LRESULT nIndex)
{
    // Zeroed so that an index without an entry, such as -1 for no selection, yields an empty
    // string.
    char text[256] = {};
    ::SendMessage(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text));
    return text;
}

CString EntryCode(const CString& strEntry)
{
    CString code;
    CGetData::GetCode_Separator(strEntry, code);
    return code;
}

CString CodeInside(const CString& strEntry)
{
    CString code;
    CGetData::GetCode_Include(strEntry, code);
    return code;
}

}  // namespace mx::assistant
