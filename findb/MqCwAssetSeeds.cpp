// The rows the fixed-asset base data start with in every account set: the
// type root, the two categories of increase and decrease methods with the
// methods a clerk needs under each, the root of the use statuses with the
// usual statuses, and the two depreciation methods the programs name. The
// methods carry no account: the chart is the set's own, and voucher making
// asks for the accounts once and keeps them.
#include "MqCwCatalogues.h"

#include <iterator>

namespace mqcw {

namespace {

struct SeedRow
{
    const char* table;
    const char* columns;
    const char* values;  // common-dialect literals
};

const SeedRow kSeeds[] = {
    {"AS_AssetTypes", "sID, sNum, sName, sParentID, sParentNum, sDeprMethodNum, iDeprType, dblBVRate, iLife",
     "'1', '&', '资产类别', '', '', '', 0, 0, 0"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'1', '增加方式', 1, '0', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'101', '直接购入', 1, '1', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'102', '投资者投入', 1, '1', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'103', '捐赠', 1, '1', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'104', '盘盈', 1, '1', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'105', '在建工程转入', 1, '1', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'106', '融资租入', 1, '1', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'2', '减少方式', 0, '0', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'201', '出售', 0, '2', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'202', '盘亏', 0, '2', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'203', '投资转出', 0, '2', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'204', '捐赠转出', 0, '2', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'205', '报废', 0, '2', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'206', '毁损', 0, '2', ''"},
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'207', '融资租出', 0, '2', ''"},
    {"AS_Status", "sID, sName, bNeedDepr, sParentID", "'0', '使用状况', 0, NULL"},
    {"AS_Status", "sID, sName, bNeedDepr, sParentID", "'1', '使用中', 1, '0'"},
    {"AS_Status", "sID, sName, bNeedDepr, sParentID", "'1001', '在用', 1, '1'"},
    {"AS_Status", "sID, sName, bNeedDepr, sParentID", "'1002', '季节性停用', 1, '1'"},
    {"AS_Status", "sID, sName, bNeedDepr, sParentID", "'1003', '经营性出租', 1, '1'"},
    {"AS_Status", "sID, sName, bNeedDepr, sParentID", "'1004', '大修理停用', 1, '1'"},
    {"AS_Status", "sID, sName, bNeedDepr, sParentID", "'2', '未使用', 0, '0'"},
    {"AS_Status", "sID, sName, bNeedDepr, sParentID", "'3', '不需用', 0, '0'"},
    {"AS_Depreciations", "sID, sName", "'1', '不提折旧'"},
    {"AS_Depreciations", "sID, sName", "'2', '平均年限法(一)'"},
};

}  // namespace

std::vector<std::string> AssetSeedStatements(const char* table)
{
    std::vector<std::string> sql;
    for (const SeedRow& r : kSeeds)
        if (!table || std::string(table) == r.table)
            sql.push_back(std::string("INSERT INTO ") + r.table + " (" + r.columns + ") VALUES (" + r.values + ")");
    return sql;
}

}  // namespace mqcw
