// The table of the seven auxiliary kinds and the small rules read from it.
#include "AssBeginKinds.h"

#include <cstring>

namespace mx::opening {

namespace {

using A = EAuxKind;
using C = EAssCol;
using K = EAssKey;
using X = EAssCheck;

// Rows must be pushed in the order of EAssKind, since AssKind and the statements after the pushes
// use the enum value as the index into the vector.
std::vector<CAssKindRow> MakeKinds()
{
    // Each row is a positional aggregate. The five bare booleans at its end are bBackground,
    // bExitAsOk, bEnterCloses, bNormalises and bQuantityFixed, in that order; a new member put
    // between them would shift the values without a compile error.
    std::vector<CAssKindRow> v;
    // The condition in szLinesWhere holds one placeholder for the account's id and must stay a
    // bare condition. LoadLines appends an ORDER BY to it and also embeds it in the sub-selects
    // that read headers and item names.
    v.push_back({EAssKind::Dept, "CBranchBeginDlg", "CBranchBeginRecDlg", "部门核算期初", {A::Dept}, "lCodeId=%d AND lDeptId <> 0 AND bBegin<>0", {K::Dept}, {{C::Date, "日期", 70}, {C::CertNo, "凭证号数", 80}, {C::Dept, "部门", 90}, {C::Digest, "摘要", 105}, {C::Direct, "方向", 36}, {C::Money, "金额", 100}}, 100, false, {}, "Dept Code", "该部门不存在,添加不成功", nullptr, 1151, "部门核算期初——添加记录", "部门核算期初——修改记录", nullptr, {X::Amount, X::Digest, X::Dept}, false, true, true, false, true});
    v.push_back({EAssKind::DeptProj, "CBranchProjBeginDlg", "CBranchProjBeginRecDlg", "部门项目期初", {A::Dept, A::Project}, "bBegin<>0 AND lCodeId=%d AND lItemId<>0 AND lDeptId<>0", {K::Dept, K::Item}, {{C::Date, "日期", 70}, {C::CertNo, "凭证号数", 80}, {C::Dept, "部门", 90}, {C::Item, "产品名称", 110}, {C::Digest, "摘要", 105}, {C::Direct, "方向", 36}, {C::Money, "金额", 100}}, 100, false, {}, "Dept ProjClass ProjCodes ProjItems Code", "该部门不存在,添加不成功", nullptr, 954, "部门项目期初——添加记录", "部门项目期初——修改记录", nullptr, {X::Amount, X::Digest, X::Dept, X::Item}, false, false, true, false, false});
    v.push_back({EAssKind::Proj, "CProjectBeginDlg", "CProjectBeginRecDlg", "项目核算期初", {A::Project}, "bBegin<>0 AND lCodeId=%d AND lItemId<>0", {K::Item}, {{C::Date, "日期", 70}, {C::CertNo, "凭证号数", 80}, {C::Item, "产品名称", 90}, {C::Digest, "摘要", 105}, {C::Direct, "方向", 36}, {C::Money, "金额", 100}}, 100, false, {}, "ProjClass ProjCodes ProjItems Code", nullptr, nullptr, 954, "项目期初——添加记录", "项目期初——修改记录", "项目期初——查找", {X::Amount, X::Digest, X::Item}, false, false, true, false, true});
    // This row has bEnterCloses false and bExitAsOk true, so Enter leaves the window open while
    // the exit command and WM_CLOSE end it with IDOK.
    v.push_back({EAssKind::Person, "CPersonBeginDlg", "CPersonBeginRecDlg", "个人往来期初", {A::Person}, "lCodeId = %ld AND lPersonId is not NULL AND bBegin <> 0", {K::Person, K::Dept}, {{C::Date, "日期", 65}, {C::CertNo, "凭证号数", 80}, {C::Dept, "部门", 85}, {C::Person, "个人", 50}, {C::Digest, "摘要", 105}, {C::Direct, "方向", 36}, {C::Money, "金额", 100}}, 100, false, {}, "Dept Person Code", nullptr, nullptr, 1153, nullptr, "个人期初——修改记录", "个人期初——查找", {X::CertNo, X::DeptPerson, X::Person, X::AmountNormal, X::Digest}, true, true, false, true, true});
    v.push_back({EAssKind::UnitDept, "CUnitBranchBeginDlg", "CUnitBranchBeginRecDlg", "部门往来期初", {A::Unit, A::Dept}, "bBegin<>0 AND lCodeId=%d AND lEnterId>0 AND lDeptId>0", {K::Enter, K::Dept}, {{C::Date, "日期", 65}, {C::CertNo, "凭证号", 60}, {C::Dept, "部门", 80}, {C::Unit, " 单位", 90}, {C::Digest, "摘要", 95}, {C::Direct, "方向", 30}, {C::Money, "金额", 100}}, 100, true, {{C::Salesman, "业务员", 50}, {C::Bill, "业务号", 50}}, "Dept Enter EnterClass Code", "该部门不存在,添加不成功", "该单位不存在,添加不成功", 972, "单位部门期初——添加记录", "单位部门期初——修改记录", nullptr, {X::Unit, X::Dept, X::CertNo, X::AmountNormal, X::Digest}, true, false, true, true, true});
    v.push_back({EAssKind::UnitProj, "CUnitProjBeginDlg", "CUnitProjBeginRecDlg", "项目往来期初", {A::Unit, A::Project}, "bBegin<>0 AND lCodeId=%d AND lEnterId <> 0 AND lItemId<>0", {K::Enter, K::Item}, {{C::Date, "日期", 65}, {C::CertNo, "凭证号", 60}, {C::Item, "工程名称", 120}, {C::Unit, " 单位", 120}, {C::Digest, "摘要", 85}, {C::Direct, "方向", 30}, {C::Money, "金额", 100}}, 100, true, {{C::Salesman, "业务员", 50}, {C::Bill, "业务号", 50}}, "Enter ProjClass ProjCodes ProjItems Code", nullptr, "该单位名称不存在,添加不成功", 866, "单位项目期初——添加记录", "单位项目期初——修改记录", nullptr, {X::Unit, X::Item, X::CertNo, X::AmountNormal, X::Digest}, true, false, true, true, true});
    v.push_back({EAssKind::Unit, "CUnitBeginDlg", "CUnitBeginRecDlg", "单位往来期初", {A::Unit}, "bBegin<>0 AND lCodeId=%d AND lEnterId<>0", {K::Enter}, {{C::Date, "日期", 65}, {C::CertNo, "凭证号", 60}, {C::Unit, " 单位", 120}, {C::Digest, "摘要", 100}, {C::Direct, "方向", 30}, {C::Money, "金额", 80}}, 80, true, {{C::Salesman, "业务员", 70}, {C::Bill, "业务号", 70}}, "Enter EnterClass Code", nullptr, "该单位名称不存在,添加不成功", 1154, "单位期初——添加记录", "单位期初——修改记录", nullptr, {X::Unit, X::CertNo, X::AmountNormal, X::Digest}, true, false, true, true, true});
    // The trailing members with default initialisers are set by index here rather than in the rows
    // above, so this has to follow all seven pushes.
    v[static_cast<size_t>(EAssKind::UnitDept)].szNoAccounts = "没有期初数据，不能浏览期初";
    v[static_cast<size_t>(EAssKind::UnitProj)].szItemUnresolved = "没有符合该项目ID的记录";
    v[static_cast<size_t>(EAssKind::Proj)].bAsksToAbandon = true;
    v[static_cast<size_t>(EAssKind::Person)].bLeadingSeparator = true;
    v[static_cast<size_t>(EAssKind::Person)].bGridFootFocus = true;
    return v;
}

// The entry window's aux-name text of a kind: its book's name.
const char* AuxNameOf(const CAssKindRow& r)
{
    const CAuxBook* book = AuxBookOfKinds(r.book);
    return book ? book->lpszName : "";
}

}  // namespace

const std::vector<CAssKindRow>& AssKinds()
{
    // Built on the first call and constant from then on, so references handed out by AssKind and
    // AssKindByAuxName stay valid while the program runs.
    static const std::vector<CAssKindRow> kinds = MakeKinds();
    return kinds;
}

// The index is not range checked: kind has to be one of the seven enumerators.
const CAssKindRow& AssKind(EAssKind kind) { return AssKinds()[static_cast<size_t>(kind)]; }

const CAssKindRow& AssKindByAuxName(const char* auxName)
{
    // Names are compared whole and the first equal row wins. A null auxName matches no row and so
    // ends at the fallback below.
    for (const CAssKindRow& r : AssKinds())
        if (auxName && std::strcmp(AuxNameOf(r), auxName) == 0)
            return r;
    return AssKind(EAssKind::UnitProj);
}

const char* AssAuxName(const char* s)
{
    const CAuxBook* book = AuxBookOf(s);
    return book ? book->lpszName : nullptr;
}

bool AssOffers(const CAssKindRow& row, const char* sAssBook)
{
    // The test is equality, not containment. An account with both department and project letters
    // is offered by DeptProj, but neither by Dept nor by Proj. Letters outside AuxObjectKinds are
    // masked off before the comparison.
    return (AuxKindsOf(sAssBook) & AuxObjectKinds()) == row.book;
}

bool AssHasKey(const CAssKindRow& row, EAssKey key)
{
    for (EAssKey k : row.keys)
        if (k == key)
            return true;
    return false;
}

std::vector<CAssHeadCol> AssGridColumns(const CAssKindRow& row, int nAmountKind)
{
    // Works on a copy, because row.base belongs to the shared table.
    std::vector<CAssHeadCol> cols = row.base;
    const CAssHeadCol fgn{EAssCol::Foreign, "外币", row.nAddedWidth};
    const CAssHeadCol qty{EAssCol::Quantity, "数量", row.nAddedWidth};
    switch (nAmountKind) {
    case 2:
        cols.push_back(qty);
        break;
    case 3:
        cols.push_back(fgn);
        break;
    case 4:
        // For UnitDept the seven base columns take 0 to 6, so quantity becomes column 7 and
        // foreign currency 8. For Dept, with six base columns, foreign currency becomes 6 and
        // quantity 7.
        cols.push_back(row.bQtyBeforeFgn ? qty : fgn);
        cols.push_back(row.bQtyBeforeFgn ? fgn : qty);
        break;
    default:
        break;
    }
    // These columns come after the added ones, so their index depends on the amount kind: for
    // UnitDept the salesman column is 7 with kind 1, 8 with kind 2 or 3, and 9 with kind 4.
    // Callers should look a column up by role and not keep a fixed number.
    cols.insert(cols.end(), row.last.begin(), row.last.end());
    return cols;
}

int AssColumnOf(const CAssKindRow& row, int nAmountKind, EAssCol col)
{
    // The index is taken from the same list that builds the grid head, which keeps the two in
    // agreement for each amount kind.
    const std::vector<CAssHeadCol> cols = AssGridColumns(row, nAmountKind);
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].col == col)
            return static_cast<int>(i);
    return -1;
}

int AssAmountKind(const char* sMeasure, bool bForeign)
{
    // A null and an empty measure both mean no quantity. A measure of "kg" gives 2 without foreign
    // currency and 4 with it.
    const bool qty = sMeasure && *sMeasure;
    if (qty && bForeign)
        return 4;
    if (bForeign)
        return 3;
    return qty ? 2 : 1;
}

}  // namespace mx::opening

namespace mx::opening {

CString AssCertNoText(const char* sSign, LONG lRegId)
{
    CString s;
    const char* sign = sSign ? sSign : "";
    // Four digits are a minimum width, not a limit: category "记" with number 7 gives "记-0007", and
    // with 12345 it gives "记-12345". A null category is treated as an empty one.
    if (lRegId != 0 && *sign)
        s.Format("%s-%04d", sign, static_cast<int>(lRegId));
    else if (lRegId != 0)
        s.Format("%04d", static_cast<int>(lRegId));
    else
        s = sign;
    return s;
}

}  // namespace mx::opening
