// The fixed-asset base data as the windows change them: use statuses,
// increase and decrease methods and asset types, each write checked and its
// failure told with the database's text. Every code, name and account text
// reaches SQL as a quoted literal; prefix tests compare substr and length.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

namespace assets {

// Refusal of a delete of a row that has children or is used elsewhere.
inline constexpr char kInUse[] = "该项目已被使用或有下级，不能删除！";
inline constexpr char kReadFailed[] = "数据库读取错误！";
inline constexpr char kNameTaken[] = "名称已经存在！";

// ---- use statuses ----------------------------------------------------------------

// The id a new status under parent gets ("" or "0": first level): the
// largest one-digit id + 1 (at most 9), or the parent's id followed by
// "001", then the largest child id + 1 (at most 999 children). Only
// all-digit ids count. false with the refusal in error.
bool NextStatusId(const CString& parent, CString& id, CString& error);
// Adds a status (names unique among all statuses); its id out.
bool AddStatus(const CString& parent, const CString& name, bool needDepr, CString& id, CString& error);
// Renames a status and sets its depreciation (names stay unique).
bool UpdateStatus(const CString& id, const CString& name, bool needDepr, CString& error);
// Deletes a status without children that no card uses; the root never.
bool DeleteStatus(const CString& id, CString& error);

// ---- increase and decrease methods ---------------------------------------------

// The account of a method's field: a bare code or "name(code)"; the code
// must be in the chart ("不正确的科目！"; a failed read "数据库读取出错误！").
// The field as the window shows it afterwards ("name(code)") out.
bool CheckMethodAccount(const CString& field, CString& code, CString& shown, CString& error);
// Adds a method under parent, taking the parent's kind (iType); names are
// unique among all methods.
bool AddMethod(const CString& parent, const CString& code, const CString& name, const CString& account,
               CString& error);
bool UpdateMethod(const CString& code, const CString& name, const CString& account, CString& error);
// Deletes a method without sub-methods that no card uses; the two
// categories never.
bool DeleteMethod(const CString& code, CString& error);

// ---- departments' depreciation accounts ------------------------------------------

// The department's account as the window shows it ("name(code)"; "" when it
// has none).
CString DeptAccount(const CString& dept);
// Saves the field as the department's account: an empty field removes its
// row; else the account must be in the chart (as a method's), and the row
// is updated or added. The field as shown afterwards out.
bool SaveDeptAccount(const CString& dept, const CString& field, CString& shown, CString& error);

// ---- asset types --------------------------------------------------------------------

// The code structure sTypeNumType of AS_AccInfo ("" when none).
CString TypeScheme();
// The level structure of a code under the scheme: the digits up to the one
// where the lengths add up to the code's length (the whole scheme when none
// does); for a child, one digit more, "" when the code is of the last level.
CString LevelsOfCode(const CString& scheme, const CString& code);
CString ChildLevels(const CString& scheme, const CString& code);
// The suggested part of a new child's level under parent (its digit d):
// the largest child part + 1 left-padded to d; d - 1 zeros and "1" for the
// first. false with "本级编码已用完！" when the next part does not fit d.
bool SuggestTypePart(const CString& parent, int digits, CString& part, CString& error);
// The window's checks: months below 12, a rate of digits and "." not above
// 100 (empty is 0); the refusal text, empty when both pass.
CString CheckTypeFigures(const CString& months, const CString& rate);
// A type's values as the window edits them.
struct CAssetsType
{
    CString sNum, sName, sParentNum;  // the parent's code, "" for the first level
    CString sMethodId;                // sID of its depreciation method
    int nDeprType = 0;                // 0 正常计提, 1 总提折旧, 2 总不提折旧
    double dRatePercent = 0;          // the salvage rate in percent
    int nLife = 0;                    // months
};
// Reads the type of that code; false when there is none or the read failed.
bool LoadType(const CString& code, CAssetsType& t);
// Adds a type (its code new, its name unique; the new id the largest
// all-digit id + 1, first-level types under the root "1").
bool AddType(const CAssetsType& t, CString& error);
// Changes name, method, attribute, rate and life (the name unique but for
// the type itself).
bool UpdateType(const CAssetsType& t, CString& error);
// Deletes a type without sub-types that no card uses; the root never.
bool DeleteType(const CString& code, CString& error);

}  // namespace assets
