// The party kinds of clearing and aging as rows (persons, units): their key columns, accounts and
// texts, so that no clearing or aging code names a kind itself.
#include "ClearParty.h"

#include "AuxKinds.h"
#include "ClearLines.h"

namespace mx::assistant {

const CClearParty kPersonParty = {
    EAuxKind::Person,
    {"lDeptId", "lPersonId"},
    2,
    AuxAccountsText<" AND lId > 0 AND bEnd <> 0", EAuxKind::Person>,
    AuxExactText<" AND lId > 0 AND bEnd <> 0", EAuxKind::Person>,
    true,
    true,
    0,
    ERight::PersonReconcile,
    ERight::PersonStatement,
    ERight::PersonAging,
    522,
    523,
    524,
    525,
    526,
    527,
    "个人往来_两清检查",
    "是否对所有个人往来业务进行反两清?",
    "个人往来帐龄分析",
    false,
    1,
};

const CClearParty kUnitParty = {
    EAuxKind::Unit,
    {"lEnterId", nullptr},
    1,
    AuxAccountsText<" AND lId > 0 AND bEnd <> 0", EAuxKind::Unit>,
    AuxAccountsText<" AND lId > 0 AND bEnd <> 0", EAuxKind::Unit>,
    false,
    false,
    1,
    ERight::UnitReconcile,
    ERight::UnitStatement,
    ERight::UnitAging,
    0,
    887,
    0,
    888,
    0,
    911,
    "单位两清往来检查",
    "是否对所有单位往来业务进行反两清?",
    "单位往来帐龄分析",
    true,
    0,
};

const CSubjectScope kUnitScopes[kUnitScopeCount] = {
    {2412, "指定科目", nullptr, nullptr, nullptr},
    {2413, "全部应收科目", "bDirect <> 0", "科目:应收科目", "没有应收单位往来科目。"},
    {2414, "全部应付科目", "bDirect = 0", "科目:应付科目", "没有应付单位往来科目。"},
};

}  // namespace mx::assistant
