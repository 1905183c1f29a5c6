// The table of the auxiliary kinds and books, the letter tests over sAssBook
// and the pickers of the kinds. The tables are constant, so that modules may
// read them while their own tables are set up.
#include "AuxKinds.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include "GetData.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"
#include "ReferenceDlgs.h"
#include "SmallPickers.h"

namespace {

// Each picker writes to picked only after IDOK, so a cancelled dialog leaves the caller's values
// as they were. This is the one picker that also fills strDeptName, matching bWithDept in the
// person's row.
BOOL PickPerson(const CAuxPickRequest& request, CAuxPicked& picked)
{
    CPersonReferenceDlg dlg(request.pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    picked.strText = dlg.m_strPersonName;
    picked.strDeptName = dlg.m_strDeptName;
    return TRUE;
}

BOOL PickUnit(const CAuxPickRequest& request, CAuxPicked& picked)
{
    CItemReference dlg(request.pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    picked.strText = dlg.m_strUnitName;
    return TRUE;
}

BOOL PickDept(const CAuxPickRequest& request, CAuxPicked& picked)
{
    CDeptReferenceDlg dlg(request.pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    picked.strText = dlg.m_strDeptName;
    return TRUE;
}

// strClass goes to the dialog's constructor, so the caller has to set it in the request before the
// pick.
BOOL PickProject(const CAuxPickRequest& request, CAuxPicked& picked)
{
    CProjectReferenceDlg dlg(request.strClass.GetString(), request.pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    picked.strText = dlg.m_strItemName;
    return TRUE;
}

// The settlement kinds are read fresh: another workstation may have added one.
BOOL PickSettlement(const CAuxPickRequest& request, CAuxPicked& picked)
{
    // The reload comes before the dialog is built and run, and it happens on every pick, even one
    // that is then cancelled.
    CGetData::LoadSettleMemoryMapTable(g_lpszMqZwDBName);
    CBankCashSettleKindDlg dlg(request.rcAnchor, request.pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    picked.strText = dlg.m_strSettleCode;
    return TRUE;
}

// AuxKind() uses the enum value as an index here, so the rows must stand in enum order. The same
// order decides the letter order in AuxLetters() and AuxAccountsOfKinds().
constexpr CAuxKind kKinds[] = {
    {EAuxKind::Person, AuxLetterOf(EAuxKind::Person), "个人", "lPersonId", &_AssAccInfo::lPersonId, &_UnregSubInfo::lPersonId,
     &_RegSubInfo::lPersonId, nullptr, true, "lPersonId lDeptId", "个人信息已经被修改或删除!", PickPerson, true},
    {EAuxKind::Unit, AuxLetterOf(EAuxKind::Unit), "单位", "lEnterId", &_AssAccInfo::lEnterId, &_UnregSubInfo::lEnterId,
     &_RegSubInfo::lEnterId, nullptr, false, "lEnterId", "单位信息已经被修改或删除!", PickUnit, true},
    {EAuxKind::Dept, AuxLetterOf(EAuxKind::Dept), "部门", "lDeptId", &_AssAccInfo::lDeptId, &_UnregSubInfo::lDeptId, &_RegSubInfo::lDeptId,
     nullptr, false, "lDeptId", "部门信息已经被修改或删除!", PickDept, false},
    {EAuxKind::Project, AuxLetterOf(EAuxKind::Project), "项目", "lItemId", &_AssAccInfo::lItemId, &_UnregSubInfo::lItemId,
     &_RegSubInfo::lItemId, "sItemId", false, "lItemId sItemId", "项目名称已经被修改或删除!", PickProject, false},
    {EAuxKind::Journal, AuxLetterOf(EAuxKind::Journal), "日记帐", nullptr, nullptr, nullptr, nullptr, nullptr, false, "", nullptr, nullptr, false},
    {EAuxKind::Bank, AuxLetterOf(EAuxKind::Bank), "银行帐", nullptr, nullptr, nullptr, nullptr, nullptr, false, "sStlId sStlNum dtDate",
     nullptr, PickSettlement, false},
};
// This checks the number of rows only; their order has to be kept by hand.
static_assert(std::size(kKinds) == kAuxKindCount, "one row per kind");

// AuxBookOf() takes the first match, so the pairs must precede the single kinds: with {Unit}
// first, "BD" would end as 单位往来 instead of 项目往来. A text with B, C and D gets the first row.
constexpr CAuxBook kBooks[] = {
    {{EAuxKind::Unit, EAuxKind::Project}, "项目往来"},
    {{EAuxKind::Unit, EAuxKind::Dept}, "部门往来"},
    {{EAuxKind::Dept, EAuxKind::Project}, "部门项目"},
    {{EAuxKind::Person}, "个人往来"},
    {{EAuxKind::Dept}, "部门核算"},
    {{EAuxKind::Project}, "项目核算"},
    {{EAuxKind::Unit}, "单位往来"},
};

}  // namespace

std::span<const CAuxKind> AuxKinds() { return kKinds; }

// The value is used as an index without a range check, so kind must be one of the enumerators.
const CAuxKind& AuxKind(EAuxKind kind) { return kKinds[static_cast<int>(kind)]; }

const CAuxKind* AuxKindOfLetter(char cLetter)
{
    for (const CAuxKind& k : kKinds)
        if (k.cLetter == cLetter)
            return &k;
    return nullptr;
}

std::span<const CAuxBook> AuxBooks() { return kBooks; }

// Letters outside the book don't prevent a match: "BR" gives 单位往来. A null text gives nullptr,
// since every book needs at least one letter.
const CAuxBook* AuxBookOf(const char* sAssBook)
{
    for (const CAuxBook& b : kBooks)
        if (AuxHasKinds(sAssBook, b.kinds))
            return &b;
    return nullptr;
}

// The sets must be equal, so unit with journal finds nothing here, although AuxBookOf("BR") finds
// a book.
const CAuxBook* AuxBookOfKinds(CAuxKindSet kinds)
{
    for (const CAuxBook& b : kBooks)
        if (b.kinds == kinds)
            return &b;
    return nullptr;
}

bool AuxHasLetter(const char* sAssBook, char cLetter)
{
    // The null test must come first, because a string_view can't be built from a null pointer.
    return sAssBook && mx::FindChar(std::string_view(sAssBook), cLetter) != std::string_view::npos;
}

bool AuxHasKind(const char* sAssBook, EAuxKind kind) { return AuxHasLetter(sAssBook, AuxKind(kind).cLetter); }

bool AuxHasKinds(const char* sAssBook, CAuxKindSet kinds)
{
    // Only kinds in the set are tested, so an empty set yields true even for a null text.
    for (const CAuxKind& k : kKinds)
        if (kinds.Has(k.kind) && !AuxHasLetter(sAssBook, k.cLetter))
            return false;
    return true;
}

// Characters that are no kind's letter are skipped, and order and repeats don't matter: "EBB"
// gives unit and bank.
CAuxKindSet AuxKindsOf(const char* sAssBook)
{
    CAuxKindSet set;
    for (const CAuxKind& k : kKinds)
        if (AuxHasLetter(sAssBook, k.cLetter))
            set = set | CAuxKindSet{k.kind};
    return set;
}

CAuxKindSet AuxObjectKinds()
{
    CAuxKindSet set;
    for (const CAuxKind& k : kKinds)
        if (k.lpszKeyColumn)
            set = set | CAuxKindSet{k.kind};
    return set;
}

CAuxKindSet AuxClearedKinds()
{
    CAuxKindSet set;
    for (const CAuxKind& k : kKinds)
        if (k.bCleared)
            set = set | CAuxKindSet{k.kind};
    return set;
}

// Person and bank give person and department: the bank drops out for want of a key column, and the
// person brings the department in.
CAuxKindSet AuxKeyedKinds(CAuxKindSet kinds)
{
    CAuxKindSet set;
    for (const CAuxKind& k : kKinds) {
        if (!kinds.Has(k.kind) || !k.lpszKeyColumn)
            continue;
        set = set | CAuxKindSet{k.kind};
        // The department is added even when the caller didn't ask for it; if it was asked for, the
        // union leaves it in once.
        if (k.bWithDept)
            set = set | CAuxKindSet{EAuxKind::Dept};
    }
    return set;
}

CString AuxLetters(CAuxKindSet kinds)
{
    CString s;
    for (const CAuxKind& k : kKinds)
        if (kinds.Has(k.kind))
            s += k.cLetter;
    return s;
}

CString AuxLikePattern(EAuxKind kind)
{
    // The array needs its own terminator because it is passed on as a C string.
    const char pattern[] = {'%', AuxKind(kind).cLetter, '%', '\0'};
    return CMqCwDB::SQLQuote(pattern);
}

// This is stricter than AuxHasKinds(): for unit and department "BCR" passes, but "CB" and "BRC"
// fail although they hold both letters.
bool AuxLeadsWithKinds(const char* sAssBook, CAuxKindSet kinds)
{
    const CString letters = AuxLetters(kinds);
    // Without the IsEmpty() test an empty set would match every text, as strncmp over zero
    // characters returns 0.
    return sAssBook && !letters.IsEmpty() &&
           std::strncmp(sAssBook, letters.GetString(), static_cast<size_t>(letters.GetLength())) == 0;
}

CString AuxAccountsOfKinds(CAuxKindSet kinds, const char* pszColumn)
{
    CString s;
    // The joining AND is added only once s has content, so none leads the text. pszColumn goes
    // into the SQL unquoted and must be a column name.
    for (const CAuxKind& k : kKinds)
        if (kinds.Has(k.kind))
            s += (s.IsEmpty() ? CString() : CString(" AND ")) + pszColumn + " LIKE " + AuxLikePattern(k.kind);
    return s;
}
