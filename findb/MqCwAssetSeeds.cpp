// The rows the fixed-asset base data start with in every account set: the
// type root, the two categories of increase and decrease methods, the root
// of the use statuses and the two depreciation methods the programs name.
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
    {"AS_Origins", "sID, sName, iType, sParentID, sSubjectNum", "'2', '减少方式', 0, '0', ''"},
    {"AS_Status", "sID, sName, bNeedDepr, sParentID", "'0', '使用状况', 0, NULL"},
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
