// The settings database's module and rights catalogue as data.
#include "MqCwSetCatalogue.h"

#include <algorithm>
#include <iterator>

#include "MqCwRights.h"

namespace mqcw {

namespace {

// Keeps the modules and their right names in arrays, joins them once into a list sorted by id, and
// turns that list into INSERT statements that leave existing rows alone. A name's place in its
// array gives the right's number, and module and number give the fixed id. Inserting or moving a
// name would therefore shift numbers that existing databases already hold; new names belong at the
// end, with the matching enum or count extended.
const SetModuleRow kModules[] = {
    {kModuleLauncher, "控制台"},
    {kModuleBasic, "基础设置"},
    {kModuleLedger, "总帐"},
    {kModulePayroll, "工资"},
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
// Checks the length only, 9 names against the last enumerator; two swapped names would pass, so
// the order has to be kept by hand.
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
// The payroll's functions, numbered from 0 as its main window checks them.
const char* const kPayrollRights[kGzRightCount] = {
    "基础设置",
    "人员管理",
    "工资处理",
    "个人所得税",
    "工资分摊",
    "工资分析表",
    "工资发放表",
    "银行代发",
    "分钱清单",
    "月末处理",
    "工资套维护",
};
// The sales module's rights in the order of ESalesRight.
const char* const kSalesRights[] = {
    "销售基础资料",
    "销售期初余额",
    "销售报表",
};
static_assert(std::size(kSalesRights) == kSalesRightCount);
// The ledger's rights end at 82 and the sales rights start at 83 in the same module. One more
// ledger right stops the build here instead of sharing a number with a sales right.
static_assert(kSalesRightFirst == kRightCount + 1, "the sales rights follow the account sets' catalogue");

// Makes an SQL text literal by doubling each apostrophe: a'b becomes 'a''b'.
std::string Quoted(const std::string& s)
{
    std::string out = "'";
    for (const char c : s)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

}  // namespace

const char* SalesRightName(int number)
{
    const int i = number - kSalesRightFirst;
    return i >= 0 && i < kSalesRightCount ? kSalesRights[i] : "";
}

const std::vector<SetModuleRow>& SetModules()
{
    static const std::vector<SetModuleRow> modules(std::begin(kModules), std::end(kModules));
    return modules;
}

const std::vector<SetRightRow>& SetRights()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<SetRightRow> rights = [] {
        std::vector<SetRightRow> out;
        // The roots take the start of each block: module 0 gets 1000, module 10 gets 11000.
        for (const SetModuleRow& m : kModules)
            out.push_back({SetRightId(m.id, -1), m.id, -1, m.name});
        auto add = [&](int module, int number, const char* name) {
            out.push_back({SetRightId(module, number), module, number, name});
        };
        for (int n = 1; n <= static_cast<int>(std::size(kBasicRights)); ++n)
            add(kModuleBasic, n, kBasicRights[n - 1]);
        for (int n = 1; n <= kRightCount; ++n)
            add(kModuleLedger, n, RightName(n));
        // Payroll numbers start at 0. Function 1 gets id 12001 but function 0 gets 12999, so after
        // the sort it stands last in its module.
        for (int n = 0; n < kGzRightCount; ++n)
            add(kModulePayroll, n, kPayrollRights[n]);
        // These go under the ledger's module, so number 83 becomes id 11083, right after the
        // ledger's 11082 once sorted.
        for (int n = 0; n < kSalesRightCount; ++n)
            add(kModuleLedger, kSalesRightFirst + n, kSalesRights[n]);
        for (int n = 1; n <= static_cast<int>(std::size(kAssetsRights)); ++n)
            add(kModuleAssets, n, kAssetsRights[n - 1]);
        // Module by module, the root first.
        std::stable_sort(out.begin(), out.end(), [](const SetRightRow& a, const SetRightRow& b) { return a.id < b.id; });
        return out;
    }();
    return rights;
}

std::vector<std::string> SetCatalogueStatements(int module)
{
    std::vector<std::string> sql;
    for (const SetModuleRow& m : kModules) {
        // Tests for >= 0 because module 0, the launcher, is a valid choice; only a negative number
        // selects all.
        if (module >= 0 && m.id != module)
            continue;
        const std::string id = std::to_string(m.id);
        sql.push_back("INSERT INTO Moduls (lModulId, sModulName) SELECT " + id + ", " + Quoted(m.name) +
                      " WHERE NOT EXISTS (SELECT lModulId FROM Moduls WHERE lModulId = " + id + ")");
    }
    for (const SetRightRow& r : SetRights()) {
        if (module >= 0 && r.module != module)
            continue;
        const std::string id = std::to_string(r.id), owner = std::to_string(r.module),
                          number = std::to_string(r.number);
        // The second condition catches a right stored under a different id: if module 10, number 5
        // exists with an id other than 11005, no duplicate is added.
        sql.push_back("INSERT INTO zAuth (lAuthId, lModulId, lInAuthId, sAuthName) SELECT " + id + ", " + owner + ", " +
                      number + ", " + Quoted(r.name) + " WHERE NOT EXISTS (SELECT lAuthId FROM zAuth WHERE lAuthId = " +
                      id + " OR (lModulId = " + owner + " AND lInAuthId = " + number + "))");
    }
    return sql;
}

}  // namespace mqcw
