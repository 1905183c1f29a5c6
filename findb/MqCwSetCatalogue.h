// The module and rights catalogue of the settings database: the modules
// (Moduls) and, per module, its rights (zAuth) with fixed ids. Every module
// has a root right (lInAuthId -1), the right checked when the module
// registers; the general ledger's rights are the account sets' rights
// catalogue (MqCwRights.def), right n with lInAuthId n; the payroll's are
// its functions 0 to 10, function n with lInAuthId n.
#pragma once

#include <string>
#include <vector>

namespace mqcw {

struct SetModuleRow
{
    int id;
    const char* name;
};

struct SetRightRow
{
    int id;      // zAuth.lAuthId, fixed: see SetRightId
    int module;  // zAuth.lModulId
    int number;  // zAuth.lInAuthId, -1 the module's root right
    std::string name;
};

// The module ids of the catalogue.
inline constexpr int kModuleLauncher = 0;
inline constexpr int kModuleBasic = 1;
inline constexpr int kModuleLedger = 10;
inline constexpr int kModulePayroll = 11;

// The payroll's functions by their right numbers (lInAuthId), as its main
// window checks them.
enum EPayrollRight : int {
    kGzRightSettings = 0,    // 基础设置
    kGzRightPersons = 1,     // 人员管理
    kGzRightProcess = 2,     // 工资处理
    kGzRightTax = 3,         // 个人所得税
    kGzRightAllocation = 4,  // 工资分摊
    kGzRightAnalysis = 5,    // 工资分析表
    kGzRightPaySheets = 6,   // 工资发放表
    kGzRightBank = 7,        // 银行代发
    kGzRightCash = 8,        // 分钱清单
    kGzRightMonthEnd = 9,    // 月末处理
    kGzRightWageSets = 10,   // 工资套维护
    kGzRightCount = 11
};
inline constexpr int kModuleAssets = 12;

// The basic-data program's rights by their numbers in module kModuleBasic,
// as its desktop checks them.
enum class EBasicRight : int {
    Person = 1,  // 个人设置
    Dept,        // 部门设置
    Project,     // 项目设置
    Param,       // 参数设置
    Chart,       // 会计科目
    Exchange,    // 汇率管理
    Sign,        // 凭证类别
    Settle,      // 结算方式
    Unit,        // 单位设置
};

// The fixed-assets program's rights by their numbers in module
// kModuleAssets.
enum class EAssetsRight : int {
    AssetTypes = 1,  // 资产类别
    Origins,         // 增减方式
    Departments,     // 部门档案
    Statuses,        // 使用状况
    DeptAccounts,    // 部门对应折旧科目
    OriginalCards,   // 原始卡片录入
    AssetAdd,        // 资产增加
    AssetReduce,     // 资产减少
    AssetChange,     // 资产变动
    CardDelete,      // 卡片删除
    Options,         // 选项
    Depreciation,    // 计提折旧
    BatchVouchers,   // 批量制单
    VoucherDelete,   // 删除凭证
    MonthClose,      // 月末结帐
    MonthReopen,     // 取消结帐
    Reinitialise,    // 重新初始化
    GeneralLedger,   // 固定资产总帐
    DetailLedger,    // 固定资产明细帐
    Statistics,      // 固定资产统计表
    DeprList,        // 折旧清单
    DeprDetail,      // 折旧明细表
    DeprAllocation,  // 折旧分配表
};
// The sales module's rights: numbers of module kModuleLedger after the
// account sets' own catalogue (MqCwRights.def, whose rows stay as they
// are), held by the settings catalogue; the operator's rights text carries
// them at their numbers like the others.
enum class ESalesRight : int {
    BaseData = 83,  // 销售基础资料
    Opening,        // 销售期初余额
    Reports,        // 销售报表
};
inline constexpr int kSalesRightFirst = static_cast<int>(ESalesRight::BaseData);
inline constexpr int kSalesRightCount = 3;
// The name of a sales right ("" for another number).
const char* SalesRightName(int number);

// The fixed right id of a module's right number (-1: its root right): a
// block of 1000 ids per module, the root at the block's start, so that a
// module's rights never move when another module gains some and no id is 0
// (the right column of a supervisor's AccountUserAuth row). Right number 0,
// which only the payroll has, takes the block's last id.
constexpr int SetRightId(int module, int number)
{
    return (module + 1) * 1000 + (number < 0 ? 0 : number == 0 ? 999
                                                               : number);
}

const std::vector<SetModuleRow>& SetModules();
// Every right of the catalogue, module by module, the root first.
const std::vector<SetRightRow>& SetRights();

// Statements adding the catalogue's rows that the settings database lacks:
// a module whose id is taken, a right whose id or whose module and number
// are taken, is left as it stands. On an empty catalogue they write it all.
// module >= 0: only that module's rows (the payroll adds its own where they
// are missing).
std::vector<std::string> SetCatalogueStatements(int module = -1);

}  // namespace mqcw
