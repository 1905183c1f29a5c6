// The settings database's module and rights catalogue as data.
#include "MqCwSetCatalogue.h"

#include <algorithm>
#include <iterator>

#include "MqCwRights.h"

namespace mqcw {

namespace {

const SetModuleRow kModules[] = {
    {kModuleLauncher, "控制台"},
    {kModuleBasic, "基础设置"},
    {kModuleLedger, "总帐"},
    {kModuleAssets, "固定资产"},
};

// The basic-data program's rights in the order of EBasicRight.
const char* const kBasicRights[] = {
    "个人设置",
    "部门设置",
    "项目设置",
    "参数设置",
    "会计科目",
    "汇率管理",
    "凭证类别",
    "结算方式",
    "单位设置",
};
static_assert(std::size(kBasicRights) == static_cast<std::size_t>(EBasicRight::Unit));

// The fixed-assets program's rights in the order of EAssetsRight.
const char* const kAssetsRights[] = {
    "资产类别",
    "增减方式",
    "部门档案",
    "使用状况",
    "部门对应折旧科目",
    "原始卡片录入",
    "资产增加",
    "资产减少",
    "资产变动",
    "卡片删除",
    "选项",
    "计提折旧",
    "批量制单",
    "删除凭证",
    "月末结帐",
    "取消结帐",
    "重新初始化",
    "固定资产总帐",
    "固定资产明细帐",
    "固定资产统计表",
    "折旧清单",
    "折旧明细表",
    "折旧分配表",
};
static_assert(std::size(kAssetsRights) == static_cast<std::size_t>(EAssetsRight::DeprAllocation));

std::string Quoted(const std::string& s)
{
    std::string out = "'";
    for (const char c : s)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

}  // namespace

const std::vector<SetModuleRow>& SetModules()
{
    static const std::vector<SetModuleRow> modules(std::begin(kModules), std::end(kModules));
    return modules;
}

const std::vector<SetRightRow>& SetRights()
{
    static const std::vector<SetRightRow> rights = [] {
        std::vector<SetRightRow> out;
        for (const SetModuleRow& m : kModules)
            out.push_back({SetRightId(m.id, -1), m.id, -1, m.name});
        auto add = [&](int module, int number, const char* name) {
            out.push_back({SetRightId(module, number), module, number, name});
        };
        for (int n = 1; n <= static_cast<int>(std::size(kBasicRights)); ++n)
            add(kModuleBasic, n, kBasicRights[n - 1]);
        for (int n = 1; n <= kRightCount; ++n)
            add(kModuleLedger, n, RightName(n));
        for (int n = 1; n <= static_cast<int>(std::size(kAssetsRights)); ++n)
            add(kModuleAssets, n, kAssetsRights[n - 1]);
        // Module by module, the root first.
        std::stable_sort(out.begin(), out.end(), [](const SetRightRow& a, const SetRightRow& b) { return a.id < b.id; });
        return out;
    }();
    return rights;
}

std::vector<std::string> SetCatalogueStatements()
{
    std::vector<std::string> sql;
    for (const SetModuleRow& m : kModules) {
        const std::string id = std::to_string(m.id);
        sql.push_back("INSERT INTO Moduls (lModulId, sModulName) SELECT " + id + ", " + Quoted(m.name) +
                      " WHERE NOT EXISTS (SELECT lModulId FROM Moduls WHERE lModulId = " + id + ")");
    }
    for (const SetRightRow& r : SetRights()) {
        const std::string id = std::to_string(r.id), module = std::to_string(r.module),
                          number = std::to_string(r.number);
        sql.push_back("INSERT INTO zAuth (lAuthId, lModulId, lInAuthId, sAuthName) SELECT " + id + ", " + module + ", " +
                      number + ", " + Quoted(r.name) + " WHERE NOT EXISTS (SELECT lAuthId FROM zAuth WHERE lAuthId = " +
                      id + " OR (lModulId = " + module + " AND lInAuthId = " + number + "))");
    }
    return sql;
}

}  // namespace mqcw
