// The shared payroll helpers.
#include "GzHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Controls.h"
#include "GridEdgeCells.h"
#include "GzDeptMarks.h"
#include "GzDepts.h"
#include "GzGlobals.h"
#include "GzItemSelectDlg.h"
#include "GzRights.h"
#include "GzSkinValues.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxGrid.h"
#include "MxMessageBox.h"
#include "NControls.h"

namespace {

// Turns payroll tables into trees, combos, grid titles and printed pages, and answers lookups on
// departments, items and currency. Reads pass through the shared g_pGzDB. FillDeptTree and
// GetDeptPersons write their SQL against the name GzData and let ReplaceDataTable put in the open
// wage set's table just before the query, so g_strDataTable must be set by then. Department
// questions run on a CGzDepts snapshot, either the caller's or one read for that call. Row buffers
// go back to the database object that gave them, in several places through guards such as CRead
// and CGzDataCells.
CString Quote(const char* text) { return CMqCwDB::SQLQuote(text ? text : ""); }

CString Fmt(const char* format, int a)
{
    CString s;
    s.Format(format, a);
    return s;
}

// The rows of a typed read, released with the object.
template <class R>
struct CRead
{
    R** rows = nullptr;
    LONG count = 0;
    int rc = -1;
    // Runs on early returns too, so a function holding a CRead needs no release of its own. Rows
    // that are still null, as after a read that was never made, are left alone.
    ~CRead()
    {
        if (g_pGzDB && rows)
            g_pGzDB->GzReleaseBuffer(rows);
    }
};

// The name part of sMoneyType before the first ':', and the part after it.
CString MoneyPart(bool bSymbol)
{
    const _GzAccountInfo* a = GetCurrentWageSet();
    // With no wage set open the text is empty, and so is the result.
    const std::string money = a ? a->sMoneyType : "";
    const std::size_t colon = mx::FindText(money, ":");
    if (colon == std::string::npos)
        return bSymbol ? CString(money.c_str()) : CString(money.c_str());
    // For "人民币:¥" the symbol form gives "¥" and the name form "人民币"; the colon itself is in
    // neither.
    return CString((bSymbol ? money.substr(colon + 1) : money.substr(0, colon)).c_str());
}

}  // namespace

CString MakeLabel(LPCSTR lpszName, LPCSTR lpszCode)
{
    return CString(lpszName ? lpszName : "") + " [" + (lpszCode ? lpszCode : "") + "]";
}

CString GetLabelName(LPCSTR lpszLabel)
{
    const std::string label = lpszLabel ? lpszLabel : "";
    const std::size_t at = mx::FindText(label, " [");
    return at == std::string::npos ? CString() : CString(label.substr(0, at).c_str());
}

CString GetLabelCode(LPCSTR lpszLabel)
{
    const std::string label = lpszLabel ? lpszLabel : "";
    const std::size_t at = mx::FindText(label, " [");
    // The size test keeps the length taken below from dropping under zero, and the last byte must
    // close the bracket. A label ending in " []" passes and gives an empty code.
    if (at == std::string::npos || label.size() < at + 3 || label.back() != ']')
        return CString();
    // For "Office [01]" the mark is at 6 and the size is 11, so the code starts at 8 and is 11 - 6
    // - 3 = 2 bytes long: "01".
    return CString(label.substr(at + 2, label.size() - at - 3).c_str());
}

namespace {

// Offsets that keep three kinds of node apart in one item data value: a department carries its
// bare id, a type 100000 more, a person 200000 more. Department and type ids have to stay below
// 100000, or the ranges run into each other.
enum : LONG { kTypeData = 100000,
              kPersonData = 200000 };

// Pictures come in pairs, the normal one at image and the selected one right after it. The
// children flag is set by hand in a second step, so a node can show as expandable before anything
// is below it; FillDeptChildren and InsertPerson correct the flag later through MarkChildren.
HTREEITEM InsertNode(CNTree* pTree, LPCSTR text, int image, LONG data, HTREEITEM parent, BOOL bChildren,
                     HTREEITEM after = TVI_LAST)
{
    HTREEITEM h = pTree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, text, image, image + 1, 0,
                                    0, static_cast<LPARAM>(data), parent, after);
    if (h) {
        TVITEM item{};
        item.mask = TVIF_CHILDREN;
        item.hItem = h;
        item.cChildren = bChildren ? 1 : 0;
        pTree->SetItem(&item);
    }
    return h;
}

void MarkChildren(CNTree* pTree, HTREEITEM h, BOOL bChildren)
{
    TVITEM item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = h;
    item.cChildren = bChildren ? 1 : 0;
    pTree->SetItem(&item);
}

}  // namespace

namespace {

// Recursive step over one snapshot of the departments: no database read happens per node. Every
// department goes in flagged as having children, and the call made for it takes the flag away
// again when none are found.
void FillDeptChildren(CNTree* pTree, const CGzDepts& depts, LONG lParentId, HTREEITEM hParent)
{
    const std::vector<const _GzDept*> children = depts.ChildrenInCodeOrder(lParentId);
    if (children.empty()) {
        MarkChildren(pTree, hParent, FALSE);
        return;
    }
    for (const _GzDept* d : children) {
        HTREEITEM h = InsertNode(pTree, MakeLabel(d->sDeptName, d->sDeptId), 0, d->lDeptId, hParent, TRUE);
        // A department linked to itself is shown but not entered, since entering it would list it
        // below itself without end.
        if (d->lDeptId != lParentId)
            FillDeptChildren(pTree, depts, d->lDeptId, h);
    }
}

}  // namespace

void FillDeptChildren(CNTree* pTree, LONG lParentId, HTREEITEM hParent)
{
    // One read serves the whole subtree. When it fails, the tree stays as it was, with no message.
    CGzDepts depts;
    if (!pTree || !depts.Read())
        return;
    FillDeptChildren(pTree, depts, lParentId, hParent);
}

namespace {

// A person's type in the month: its id and name; none when the person has no type row.
using CPersonType = std::optional<std::pair<LONG, std::string>>;

// The node of a person under its department's node (dept; null: none), under
// its type's node in a typed tree (a person without a type is left out);
// types holds the type nodes made so far, by department node and type.
HTREEITEM InsertPerson(CNTree* pTree, HTREEITEM dept, LONG lPersonId, LPCSTR lpszName, LPCSTR lpszCode, bool bTyped,
                       const CPersonType& type, std::map<std::pair<HTREEITEM, LONG>, HTREEITEM>& types)
{
    // The staff query covers the whole month while the tree may start at a single department, so
    // persons whose department has no node here are passed over.
    if (!dept)
        return nullptr;
    // A department without sub-departments had its flag cleared by FillDeptChildren; it now gets a
    // person below it.
    MarkChildren(pTree, dept, TRUE);
    HTREEITEM parent = dept;
    if (bTyped) {
        if (!type)
            return nullptr;
        const LONG data = kTypeData + type->first;
        // A key seen for the first time yields a null entry, so the first person of a type makes
        // the node and later ones share it through the reference. The department is part of the
        // key because the same type can occur under several departments.
        auto& node = types[{dept, data}];
        if (!node)
            node = InsertNode(pTree, type->second.c_str(), 4, data, dept, TRUE);
        parent = node;
    }
    return InsertNode(pTree, MakeLabel(lpszName, lpszCode), 2, kPersonData + lPersonId, parent, FALSE);
}

// The department nodes by their data, each the first in the tree's order.
void CollectDepts(CNTree* pTree, HTREEITEM h, std::map<LONG, HTREEITEM>& out)
{
    for (; h; h = pTree->GetNextSiblingItem(h)) {
        out.emplace(static_cast<LONG>(pTree->GetItemData(h)), h);
        CollectDepts(pTree, pTree->GetChildItem(h), out);
    }
}

}  // namespace

int FillDeptTree(CNTree* pTree, LPCSTR lpszRoot, LONG lRootData, UINT nBitmap, BOOL bPersons, BOOL bTypes)
{
    if (!pTree || !g_pGzDB)
        return 0;
    RegisterDeptTreePictures();
    pTree->SetBitmap(nBitmap);
    HTREEITEM root = InsertNode(pTree, lpszRoot, 0, lRootData, TVI_ROOT, TRUE, TVI_FIRST);
    // The root's data doubles as the parent id, so the caller chooses the branch to show by
    // lRootData.
    FillDeptChildren(pTree, lRootData, root);
    g_pGzDB->ReleaseAllBuffer();
    if (bPersons) {
        // The month's staff in one read and the types in another (not a
        // query a person), and each department's node found once (not a
        // walk of the tree a person): both would cost the staff's square.
        std::map<LONG, std::string> typeNames;
        if (bTypes) {
            CString types = "SELECT lTypeId, sType FROM GzPersonType";
            char** cells = nullptr;
            // Failing here returns 0 with the departments already in the tree; the same holds for
            // the staff query below.
            int cols = 0, rows = 0;
            if (g_pGzDB->GzGetData(types, cells, cols, rows) != 0)
                return 0;
            for (int r = 0; r < rows && cols >= 2; ++r)
                typeNames.emplace(std::atoi(cells[r * cols] ? cells[r * cols] : "0"),
                                  cells[r * cols + 1] ? cells[r * cols + 1] : "");
            g_pGzDB->GzReleaseBuffer(cells, cols, rows);
        }
        CString sql;
        sql.Format("SELECT GzData.lDeptId,GzData.lPersonId, GzPerson.sPersonName, GzPerson.sPersonId, GzData.lTypeId "
                   "FROM GzPerson, GzData WHERE GzData.lPersonId=GzPerson.lPersonId AND GzData.iMonth=%d",
                   g_nMonth);
        ReplaceDataTable(sql);
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (g_pGzDB->GzGetData(sql, cells, cols, rows) != 0)
            return 0;
        // The cells are copied out so that the buffer can go back before the tree is filled. NULL
        // becomes an empty text, which the type test below relies on.
        std::vector<std::vector<std::string>> persons;
        for (int r = 0; r < rows && cols >= 5; ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 5; ++c)
                row.emplace_back(cells[r * cols + c] ? cells[r * cols + c] : "");
            persons.push_back(row);
        }
        g_pGzDB->GzReleaseBuffer(cells, cols, rows);
        std::map<LONG, HTREEITEM> depts;
        // Collected before the first person goes in, so the map holds the root and the departments
        // but no type or person nodes, whose data are offset values and not department ids.
        CollectDepts(pTree, root, depts);
        std::map<std::pair<HTREEITEM, LONG>, HTREEITEM> types;
        HTREEITEM first = nullptr;
        for (size_t i = 0; i < persons.size(); ++i) {
            const auto& p = persons[i];
            const auto dept = depts.find(std::atoi(p[0].c_str()));
            CPersonType type;
            const auto name = typeNames.find(std::atoi(p[4].c_str()));
            // An empty type text converts to 0, so the test for empty keeps a person without a
            // type from landing under a type whose id happens to be 0.
            if (!p[4].empty() && name != typeNames.end())
                type = std::make_pair(name->first, name->second);
            HTREEITEM h = InsertPerson(pTree, dept == depts.end() ? nullptr : dept->second, std::atoi(p[1].c_str()),
                                       p[2].c_str(), p[3].c_str(), bTypes != FALSE, type, types);
            // Persons that were left out come back as null, so the selection falls on the first
            // one really shown, or on the root when there is none.
            if (!first)
                first = h;
        }
        pTree->SelectItem(first ? first : root);
    }
    return 1;
}

// Must run once per statement. With g_strDataTable "GzData7" the text "GzData.iMonth" becomes
// "GzData7.iMonth"; a second run would find the name inside the new one and make it
// "GzData77.iMonth".
int ReplaceDataTable(CString& sql)
{
    std::string text = sql.str();
    const std::string table = g_strDataTable.str();
    int n = 0;
    std::string out;
    for (std::size_t pos = 0;;) {
        const std::size_t at = mx::FindText(text.substr(pos), "GzData");
        if (at == std::string::npos) {
            out += text.substr(pos);
            break;
        }
        out += text.substr(pos, at) + table;
        // Moves past the six bytes of the name in the source text. The output is built separately,
        // so the inserted table name is not searched in this run.
        pos += at + 6;
        ++n;
    }
    sql = out.c_str();
    return n;
}

BOOL IsForeignMoneyType(LPCSTR lpszMoneyType)
{
    const std::string money = lpszMoneyType ? lpszMoneyType : "";
    const std::size_t colon = mx::FindText(money, ":");
    // A text without a colon counts as foreign whatever it says, because the name is compared only
    // when a colon ends it.
    return colon == std::string::npos || money.substr(0, colon) != "人民币";
}

BOOL IsForeignCurrencySet()
{
    const _GzAccountInfo* a = GetCurrentWageSet();
    // No open wage set counts as home currency, unlike an empty sMoneyType, which counts as
    // foreign.
    return a ? IsForeignMoneyType(a->sMoneyType) : FALSE;
}

CString GetCurrencySymbol() { return MoneyPart(true); }

namespace {

// The id of the first row of a table whose name is lpszName; -1 when there
// is none or the table cannot be read.
template <class R, std::size_t N, class Id>
LONG IdByName(int (CMqGzDB::*read)(CString, R**&, LONG&), char (R::*name)[N], Id R::*id, LPCSTR lpszName)
{
    CRead<R> r;
    // The empty condition reads the whole table and the names are compared here byte for byte. The
    // match therefore depends on upper and lower case, and the name needs no quoting for SQL.
    if (!g_pGzDB || !lpszName || (g_pGzDB->*read)("", r.rows, r.count) != 0)
        return -1;
    for (LONG i = 0; i < r.count; ++i)
        if (std::strcmp(r.rows[i]->*name, lpszName) == 0)
            return r.rows[i]->*id;
    return -1;
}

}  // namespace

LONG GetItemIdByName(LPCSTR lpszName)
{
    return IdByName(&CMqGzDB::GzSetItem_GetInfo, &_GzSetItemInfo::sName, &_GzSetItemInfo::lItemId, lpszName);
}

LONG GetDeptIdByName(LPCSTR lpszName)
{
    return IdByName(&CMqGzDB::GzDept_GetInfo, &_GzDept::sDeptName, &_GzDept::lDeptId, lpszName);
}

LONG GetPersonTypeIdByName(LPCSTR lpszName)
{
    return IdByName(&CMqGzDB::GzPersonType_GetInfo, &_GzPersonTypeInfo::sType, &_GzPersonTypeInfo::lTypeId, lpszName);
}

namespace {

// The departments of the fill, or read here when it passed none: null when
// they cannot be read.
const CGzDepts* DeptsOf(const CGzDepts* pDepts, CGzDepts& own)
{
    if (pDepts)
        return pDepts;
    // The result points into the caller's own object, so it is valid just as long as that local
    // lives. This is why each caller declares own beside the pointer.
    return own.Read() ? &own : nullptr;
}

// Replaces a department by the leaves below it, depth first in code order. With A over B and C,
// and B over D, the call for A gives D', 'C: B has children and is replaced by D, while C stands
// for itself.
CString SubDeptNames(const CGzDepts& depts, LPCSTR lpszName, int depth)
{
    const _GzDept* self = depts.ByName(lpszName);
    std::vector<CString> names;
    for (const _GzDept* d : depts.ChildrenInCodeOrder(self ? self->lDeptId : -1))
        names.emplace_back(d->sDeptName);
    CString out;
    for (const CString& name : names) {
        const _GzDept* d = depts.ByName(name);
        // The depth limit ends the recursion if the links form a loop; a department reached at
        // depth 64 is entered under its own name, as a leaf would be.
        CString part = depth < 64 && depts.HasChildren(d ? d->lDeptId : -1) ? SubDeptNames(depts, name, depth + 1)
                                                                            : CString();
        if (part.IsEmpty()) {
            // The inside of a string literal: the quotes of the name doubled.
            const CString q = Quote(name);
            part = CString(q.str().substr(1, q.str().size() - 2).c_str());
        }
        // The separator closes one literal and opens the next. The caller supplies the first and
        // last quote, so an empty result would turn into one empty literal between them.
        if (!out.IsEmpty())
            out += "', '";
        out += part;
    }
    return out;
}

}  // namespace

BOOL DeptHasChildren(LPCSTR lpszName, const CGzDepts* pDepts)
{
    CGzDepts own;
    const CGzDepts* depts = DeptsOf(pDepts, own);
    if (!depts)
        return FALSE;
    const _GzDept* d = depts->ByName(lpszName);
    return depts->HasChildren(d ? d->lDeptId : -1);
}

CString GetSubDeptNames(LPCSTR lpszName, const CGzDepts* pDepts)
{
    CGzDepts own;
    const CGzDepts* depts = DeptsOf(pDepts, own);
    return depts ? SubDeptNames(*depts, lpszName, 0) : CString();
}

int GetDeptRange(LONG lDeptId, std::vector<_GzDept>& rows, int nMode, const CGzDepts* pDepts)
{
    rows.clear();
    if (!g_pGzDB)
        return -1;
    CGzDepts own;
    const CGzDepts* depts = DeptsOf(pDepts, own);
    if (!depts) {
        if (lDeptId != 0)
            AfxMessageBox("DB_ERR!", MB_OK);
        return -1;
    }
    // The rows are copies of the records, so they stay valid after a locally read snapshot is
    // gone.
    rows = depts->Range(lDeptId, nMode);
    return 0;
}

int GetDeptPersons(LONG lDeptId, _GzPerson*& persons, LONG& count)
{
    persons = nullptr;
    count = 0;
    std::vector<_GzDept> depts;
    const int rc = GetDeptRange(lDeptId, depts, 0);
    // A department range without rows is no error: the result is 0 with a null block and a count
    // of 0.
    if (rc != 0 || depts.empty())
        return rc;
    CString in;
    // Builds the inside of the IN list, for example 3,7,12. The ids are numbers and need no
    // quotes.
    for (std::size_t i = 0; i < depts.size(); ++i)
        in += Fmt(i ? ",%d" : "%d", static_cast<int>(depts[i].lDeptId));
    CString sql;
    sql.Format("SELECT GzData.lPersonId,GzPerson.sPersonId,GzPerson.sPersonName,GzData.lDeptId, "
               "GzData.lTypeId,GzData.sAccounts,GzData.bStop,GzData.bTax,GzData.bCountry FROM GzData,GzPerson WHERE "
               "GzData.lPersonId=GzPerson.lPersonId AND GzData.iMonth = %d AND GzData.lDeptId IN (%s) ORDER by "
               "GzData.lDeptId",
               g_nMonth, in.GetString());
    ReplaceDataTable(sql);
    char** cells = nullptr;
    int cols = 0, n = 0;
    if (const int read = g_pGzDB->GzGetData(sql, cells, cols, n); read != 0)
        return read;
    // Takes over the release from here on, so the short return below and the normal end both give
    // the buffer back.
    CMqGzDBRelease release(g_pGzDB, cells, cols, n);
    if (n < 1 || cols < 9)
        return 0;
    // The trailing parentheses zero the records, so fields the query does not supply hold 0 and
    // not leftover memory.
    persons = new _GzPerson[static_cast<std::size_t>(n)]();
    for (int i = 0; i < n; ++i) {
        char** c = cells + static_cast<std::ptrdiff_t>(i) * cols;
        auto text = [&](int k) { return c[k] ? c[k] : ""; };
        _GzPerson& p = persons[i];
        p.lPersonId = std::atoi(text(0));
        // The text is cut to the field size less one byte before copying, which leaves room for
        // the terminator; the two texts below are handled alike.
        std::snprintf(p.sPersonId, sizeof p.sPersonId, "%s", mx::CutBytes(text(1), sizeof p.sPersonId - 1).c_str());
        std::snprintf(p.sPersonName, sizeof p.sPersonName, "%s", mx::CutBytes(text(2), sizeof p.sPersonName - 1).c_str());
        p.lDeptId = std::atoi(text(3));
        p.lTypeId = std::atoi(text(4));
        std::snprintf(p.sAccounts, sizeof p.sAccounts, "%s", mx::CutBytes(text(5), sizeof p.sAccounts - 1).c_str());
        p.bStop = std::atoi(text(6));
        p.bTax = std::atoi(text(7));
        p.bCountry = std::atoi(text(8));
    }
    // Set last, together with a filled block. On the earlier returns persons is null and the count
    // 0, and delete[] on null does nothing.
    count = n;
    return 0;
}

// One entry per decimal digit, zeros included: 22200 gives 2, 2, 2, 0, 0. Zero or a negative order
// gives a single 0. Users of the list must therefore cope with levels of length 0.
std::vector<int> DeptLevels(LONG lDeptOrder)
{
    char digits[16] = {};
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(lDeptOrder > 0 ? lDeptOrder : 0));
    std::vector<int> levels;
    for (const char* p = digits; *p; ++p)
        levels.push_back(*p - '0');
    return levels;
}

int ParentDeptCode(LPCSTR lpszCode, LONG lDeptOrder, std::string& parent)
{
    parent.clear();
    if (!lpszCode)
        return -1;
    const std::vector<int> levels = DeptLevels(lDeptOrder);
    const int length = static_cast<int>(std::strlen(lpszCode));
    int sum = 0;
    for (int l : levels)
        sum += l;
    // A code longer than all levels together cannot end on a level boundary.
    if (sum < length)
        return -1;
    // The parent's code is the code without its last level.
    int before = 0, end = 0;
    // Walks the level boundaries until one falls on the end of the code. With 22200, "010203" ends
    // at 6 after the third level and its parent is the first 4 bytes, "0102". "01" ends at the
    // first level and has no parent. "010" fails because the second boundary, 4, lies beyond its 3
    // bytes; an empty code fails at the first level.
    for (int l : levels) {
        if (l == 0 || end + l > length)
            return -1;
        before = end;
        end += l;
        if (end == length) {
            if (before == 0)
                return 0;
            parent.assign(lpszCode, static_cast<std::size_t>(before));
            return 1;
        }
    }
    return -1;
}

BOOL GetParentDept(LPCSTR lpszCode, _GzDept**& rows, LONG& count)
{
    rows = nullptr;
    count = 0;
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a || !lpszCode || !g_pGzDB)
        return FALSE;
    std::string parent;
    const int kind = ParentDeptCode(lpszCode, a->lDeptOrder, parent);
    // A first-level code (0) counts as success although no rows come back, so callers have to look
    // at count and not at the result alone.
    if (kind <= 0)
        return kind == 0;
    // On success the rows are not released here: they pass to the caller, who gives them back
    // through g_pGzDB as CRead does.
    return g_pGzDB->GzDept_GetInfo("sDeptId=" + Quote(parent.c_str()), rows, count) == 0 && count > 0;
}

BOOL GetDeptsAtLevel(int nLevel, std::vector<_GzDept>& rows, const CGzDepts* pDepts)
{
    rows.clear();
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a || !g_pGzDB)
        return FALSE;
    const std::vector<int> levels = DeptLevels(a->lDeptOrder);
    int sum = 0;
    // Adds the lengths down to the wanted level, because a department's level shows in the length
    // of its code. With 22200, level 2 asks for codes 4 long. A level past the last one keeps the
    // full sum, 6.
    for (int i = 0; i < nLevel && i < static_cast<int>(levels.size()); ++i)
        sum += levels[static_cast<std::size_t>(i)];
    CGzDepts own;
    const CGzDepts* depts = DeptsOf(pDepts, own);
    if (!depts)
        return FALSE;
    // A sum of 0, from level 0 or an order without lengths, becomes -1, which stands for all
    // departments.
    rows = depts->AtLength(sum == 0 ? -1 : sum);
    return TRUE;
}

int FillDeptCombo(CComboBox* pCombo)
{
    CRead<_GzDept> r;
    if (!pCombo || !g_pGzDB || g_pGzDB->GzDept_GetInfo("", r.rows, r.count) != 0)
        return 0;
    for (LONG i = 0; i < r.count; ++i) {
        // The id is attached at the position AddString returns, so it stays with its name even if
        // the combo sorts its entries.
        const int at = pCombo->AddString(r.rows[i]->sDeptName);
        // Passing through ULONG keeps a negative id from being sign-extended when DWORD_PTR is
        // wider than LONG.
        pCombo->SetItemData(at, static_cast<DWORD_PTR>(static_cast<ULONG>(r.rows[i]->lDeptId)));
    }
    return 1;
}

int FillItemCombo(CComboBox* pCombo)
{
    CRead<_GzSetItemInfo> r;
    if (!pCombo || !g_pGzDB || g_pGzDB->GzSetItem_GetInfo("", r.rows, r.count) != 0 || r.count < 1)
        return 0;
    for (LONG i = 0; i < r.count; ++i) {
        pCombo->AddString(r.rows[i]->sName);
        // The position here is the row number, so the combo has to be empty and unsorted on entry
        // for names and ids to match.
        pCombo->SetItemData(static_cast<int>(i), static_cast<DWORD_PTR>(static_cast<ULONG>(r.rows[i]->lItemId)));
    }
    return 1;
}

CString MonthName(int nMonth)
{
    static const char* const kNames[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                                         "七月", "八月", "九月", "十月", "十一月", "十二月"};
    return nMonth >= 1 && nMonth <= 12 ? CString(kNames[nMonth - 1]) : CString();
}

int FillMonthCombo(CComboBox* pCombo)
{
    if (!pCombo)
        return 0;
    // Emptied before the checks, so a combo for which 0 is returned holds no months of an earlier
    // fill.
    pCombo->ResetContent();
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a)
        return 0;
    const COleDateTime start(a->dCreateTime);
    if (start.GetYear() > g_nYear)
        return 0;
    // For a wage set begun in April 2023, business month June 2023 lists April to June, and June
    // 2024 lists January to June.
    const int first = start.GetYear() < g_nYear ? 1 : start.GetMonth();
    for (int m = first; m <= g_nMonth; ++m) {
        const int at = pCombo->AddString(MonthName(m));
        pCombo->SetItemData(at, static_cast<DWORD_PTR>(m));
        if (m == g_nMonth)
            pCombo->SetCurSel(at);
    }
    return 1;
}

// ---- grid titles and printing ---------------------------------------------------

namespace {

void TitleCell(CMxGrid* pGrid, int nColumn, int nLeft, int nRight, int nBottom, const CString& caption)
{
    char name[24];
    // The cell name carries the column index, so setting its caption and colours reaches the cell
    // just added.
    std::snprintf(name, sizeof name, "WItem%d", nColumn);
    pGrid->AddGridTitleCell(name, nLeft, 0, nRight, nBottom);
    pGrid->SetGridTitleCellCaption(name, caption);
    const GzSkinColors& c = GzColors();
    pGrid->SetGridTitleCellSomeColor(name, 7, static_cast<LONG>(c.GRID_TITLE_BK));
    pGrid->SetGridTitleCellSomeColor(name, 3, static_cast<LONG>(c.GRID_TITLE_UPLINE));
    pGrid->SetGridTitleCellSomeColor(name, 1, static_cast<LONG>(c.GRID_TITLE_LEFTLINE));
    pGrid->SetGridTitleCellSomeColor(name, 2, static_cast<LONG>(c.GRID_TITLE_RIGHTLINE));
}

void TitleRow(CMxGrid* pGrid, const CString* pCaptions, int nCount, DWORD dwMask)
{
    if (!pGrid)
        return;
    pGrid->Operate(0);
    pGrid->SetOpFocus(TRUE);
    pGrid->SetColCount(0);
    pGrid->SetRowCount(0);
    int place = 0;
    // Caption 0 belongs to the highest bit. Mask 0xA0000000 shows captions 0 and 2 at 0-80 and
    // 80-160, named WItem0 and WItem2: the name follows the caption, the position follows place.
    // The limit of 32 is the width of the mask, and shifting further would be undefined.
    for (int i = 0; i < nCount && i < 32; ++i)
        if (dwMask & (0x80000000u >> i)) {
            TitleCell(pGrid, i, 80 * place, 80 * (place + 1), 23, pCaptions[i]);
            ++place;
        }
    pGrid->SetOpFocus(FALSE);
    pGrid->SetReadOnly(TRUE);
}

}  // namespace

int GzItemColumnWidth(const char* lpszCaption, LONG lLength)
{
    // The bank grid's measure of a text: 7 pixels a byte and a margin.
    constexpr int kPixelsPerByte = 7, kMargin = 16;
    const int heading = static_cast<int>(std::strlen(lpszCaption ? lpszCaption : "")) * kPixelsPerByte + kMargin;
    // A caption of 8 bytes needs 8 * 7 + 16 = 72 pixels. An item of length 4 asks for 40 and gets
    // 72, one of length 10 gets its 100.
    return std::max(static_cast<int>(lLength) * 10, heading);
}

void SetGridTitleColumns(CMxGrid* pGrid, const GzGridColumn* pColumns, int nCount, int nHeight)
{
    if (!pGrid)
        return;
    pGrid->Operate(0);
    pGrid->SetOpFocus(TRUE);
    pGrid->SetColCount(0);
    pGrid->SetRowCount(0);
    int left = 0;
    for (int i = 0; i < nCount; ++i) {
        // Each cell starts where the one before it ended: widths 60 and 90 give 0-60 and 60-150.
        TitleCell(pGrid, i, left, left + pColumns[i].nWidth, nHeight, pColumns[i].sCaption);
        left += pColumns[i].nWidth;
        pGrid->SetColCount(i + 1);
    }
    pGrid->SetOpFocus(FALSE);
    pGrid->SetReadOnly(TRUE);
}

void GzSetCellText(CMxGrid& grid, LONG row, LONG col, const CString& text)
{
    if (!text.IsEmpty()) {
        grid.SetCellText(row, col, text);
        return;
    }
    // The call hands back the type it replaces. It is put back after the empty text is written, so
    // the column keeps its type for its other cells.
    const SHORT type = grid.SetFieldType(col, 0);
    grid.SetCellText(row, col, "");
    grid.SetFieldType(col, type);
}

void SetGridTitleCells(CMxGrid* pGrid, const CString* pCaptions, int nCount)
{
    // All bits are set, so every caption is shown, up to the 32 the mask can hold.
    TitleRow(pGrid, pCaptions, nCount, 0xFFFFFFFFu);
}

void SetGridTitleCellsMasked(CMxGrid* pGrid, const CString* pCaptions, int nCount, DWORD dwMask)
{
    TitleRow(pGrid, pCaptions, nCount, dwMask);
}

void AddPrintCell(CMxGrid* pGrid, BOOL bHead, LPCSTR lpszName, LPCSTR lpszCaption, const PrintCellRect& rc, LONG lAlign,
                  const LOGFONT* pFont)
{
    if (!pGrid)
        return;
    mxgrid::AddEdgeCell(pGrid, bHead ? mxgrid::kPageHead : mxgrid::kPageFoot, lpszName, lpszCaption,
                        RECT{rc.left, rc.top, rc.right, rc.bottom}, lAlign, pFont);
}

CString PrintFootText(LPCSTR lpszWageSet, LPCSTR lpszOperator)
{
    CString s;
    s.Format("核算单位:%s \n制表:%s", lpszWageSet ? lpszWageSet : "", lpszOperator ? lpszOperator : "");
    return s;
}

void PrintGridWithTitles(CMxGrid* pGrid, LPCSTR lpszTitle, LPCSTR lpszSubTitle, BOOL bPreview)
{
    if (!pGrid)
        return;
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = 1;
    pGrid->SetOption(15, v);
    pGrid->SetPMarginTop(300);
    pGrid->SetPMarginBottom(180);
    const _GzAccountInfo* a = GetCurrentWageSet();
    const CString wageSet = a ? a->sName : "";
    // The operator of the login: the payroll keeps no operators of its own.
    const CString foot = PrintFootText(wageSet, GzOperatorName());
    const GzSkinFonts& f = GzFonts();
    // The cells are as high as their lines in the print fonts: the foot has
    // two, the wage set and the operator on the left, the page number and
    // the print date on the right, one line below the other.
    AddPrintCell(pGrid, TRUE, "titile", lpszTitle, {0, 44, 240, 22}, 1, &f.PRINTTITLE);
    AddPrintCell(pGrid, TRUE, "interval", lpszSubTitle, {0, 22, 240, 0}, 1, &f.PRINTASSIANT);
    AddPrintCell(pGrid, FALSE, "titile3", foot, {0, 0, 280, 48}, 0x10000000, &f.PRINTASSIANT);
    // The percent signs are not formatted here. They reach the grid as part of the caption, for
    // the page numbers here and the date in the next cell.
    AddPrintCell(pGrid, FALSE, "titile4", "第%p页  共%t页", {0, 0, 250, 24}, 0x2200000A, &f.PRINTASSIANT);
    AddPrintCell(pGrid, FALSE, "titile5", "打印日期：%Y年%m月%d日", {0, 24, 250, 48}, 0x2100000A, &f.PRINTASSIANT);
    VARIANT single{};
    single.vt = VT_BOOL;
    single.boolVal = VARIANT_FALSE;
    pGrid->SetOption(12, single);
    pGrid->PrintGrid(bPreview, TRUE);
    // Activation goes to the grid's parent once PrintGrid returns; a grid without a parent window
    // is left alone.
    if (CWnd* parent = pGrid->GetParent(); parent && parent->GetSafeHwnd())
        ::SetActiveWindow(parent->GetSafeHwnd());
}

void InstallGzItemReader()
{
    // The reader looks at g_pGzDB when it is called and not when it is installed, so installing it
    // before the database object exists does no harm. It appends to items and does not clear them.
    SetGzItemReader([](std::vector<GzItemInfo>& items) -> BOOL {
        CRead<_GzSetItemInfo> r;
        if (!g_pGzDB || g_pGzDB->GzSetItem_GetInfo("ORDER BY lItemId", r.rows, r.count) != 0)
            return FALSE;
        for (LONG i = 0; i < r.count; ++i)
            items.push_back({r.rows[i]->lItemId, r.rows[i]->sName, r.rows[i]->iStyle});
        return TRUE;
    });
}

CGzDataCells::~CGzDataCells() { Free(); }

// The release needs the sizes of the read, so they are zeroed after it. When g_pGzDB is already
// gone, the pointer is just dropped. Calling it again does nothing more.
void CGzDataCells::Free()
{
    if (m_cells && g_pGzDB)
        g_pGzDB->GzReleaseBuffer(m_cells, m_cols, m_rows);
    m_cells = nullptr;
    m_cols = m_rows = 0;
}

BOOL CGzDataCells::Read(const CString& sql, BOOL bUnscoped)
{
    // Gives back an earlier result, so one object can serve several queries in turn.
    Free();
    if (!g_pGzDB)
        return FALSE;
    // The data database stays the current one after the read; the earlier choice is not put back.
    g_pGzDB->SelectDB(g_lpszDataDBId);
    const LONG account = g_pGzDB->GetAccount();
    if (bUnscoped)
        g_pGzDB->ClearAccount();
    const int rc = g_pGzDB->GzGetData(sql.GetString(), m_cells, m_cols, m_rows);
    // Restored before the result is looked at, so a failed query does not leave later statements
    // without their wage-set condition.
    if (bUnscoped)
        g_pGzDB->SetAccount(account);
    if (rc != 0)
        Free();
    // Keeps Rows() at 0 when there is no block, so a loop over the rows does not start.
    if (!m_cells)
        m_rows = 0;
    return rc == 0;
}

const char* CGzDataCells::At(int row, int col) const
{
    if (!m_cells || row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return nullptr;
    // The cells lie row after row: with 5 columns, row 2 and column 3 is index 13. The wide type
    // keeps the product from overflowing int on a large result.
    return m_cells[static_cast<std::ptrdiff_t>(row) * m_cols + col];
}

CString CGzDataCells::Text(int row, int col) const
{
    const char* t = At(row, col);
    return CString(t ? t : "");
}

BOOL GzReadRows(const std::string& sql, std::vector<std::vector<std::string>>& out)
{
    out.clear();
    CGzDataCells cells;
    // The wage-set condition is off for this read, so the statement must name the wage set itself
    // where that matters. On failure out is left empty.
    if (!cells.Read(sql.c_str(), TRUE))
        return FALSE;
    for (int r = 0; r < cells.Rows(); ++r) {
        out.emplace_back();
        for (int c = 0; c < cells.Cols(); ++c) {
            const char* v = cells.At(r, c);
            // NULL and an empty text look alike in the result; a caller that must tell them apart
            // uses CGzDataCells::At.
            out.back().push_back(v ? v : "");
        }
    }
    return TRUE;
}
