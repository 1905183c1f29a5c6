// The rights of the catalogue (zAuth) by name, with their fixed numbers:
// right n is row n of zAuth and character n of an operator's rights text.
// Written by scripts/gen-findb-tables.py from MqCwRights.def; edit the
// description file, not this one.
#pragma once

enum class ERight : int {
    None = 0,                         // no right checked
    PersonDirectory = 1,              // 个人往来目录
    PersonOpenings = 2,               // 个人往来期初浏览
    PersonBalances = 3,               // 个人往来余额表
    PersonDetailLedger = 4,           // 个人往来明细帐
    PersonReconcile = 5,              // 个人往来勾对
    PersonStatement = 6,              // 个人往来对帐单
    PersonAging = 7,                  // 个人往来帐龄分析
    DeptDirectory = 8,                // 部门目录
    DeptOpenings = 9,                 // 部门期初浏览
    DeptGeneralLedger = 10,           // 部门总帐
    DeptDetailLedger = 11,            // 部门明细帐
    DeptIncomeAnalysis = 12,          // 部门收支分析
    ProjectDirectory = 13,            // 项目定义及目录
    ProjectClasses = 14,              // 项目大类定义
    ProjectOpenings = 15,             // 项目期初浏览
    ProjectGeneralLedger = 16,        // 项目总帐
    ProjectDetailLedger = 17,         // 项目明细帐
    ProjectStatistics = 18,           // 项目统计表
    PlanEntry = 19,                   // 计划编制
    AccountPlanReport = 20,           // 科目计划执行报告
    DeptPlanReport = 21,              // 部门计划执行报告
    ProjectPlanReport = 22,           // 项目计划执行报告
    CustomTransferSetup = 23,         // 自定义转帐设置
    CustomTransferRun = 24,           // 自定义转帐执行
    CorrespondingTransferSetup = 25,  // 对应结转设置
    CorrespondingTransferRun = 26,    // 对应结转执行
    SalesCostTransferSetup = 27,      // 销售成本结转设置
    SalesCostTransferRun = 28,        // 销售成本结转执行
    ExchangeGainTransferSetup = 29,   // 汇兑损益结转设置
    ExchangeGainTransferRun = 30,     // 汇兑损益结转执行
    ProfitLossTransferSetup = 31,     // 期间损益结转设置
    ProfitLossTransferRun = 32,       // 期间损益结转执行
    TrialBalance = 33,                // 试算平衡
    PeriodClose = 34,                 // 结帐
    RebuildBooks = 35,                // 重建帐
    UndoPosting = 36,                 // 恢复记帐前状态
    DataBackup = 37,                  // 数据备份
    DataRestore = 38,                 // 数据恢复
    DeletePastYears = 39,             // 删除往年数据
    AccountSetParameters = 40,        // 帐套参数调整
    ChartOfAccountsSetup = 41,        // 会计科目设置
    ChartOfAccountsQuery = 42,        // 会计科目查询
    OpeningBalanceEntry = 43,         // 期初余额录入
    OpeningBalanceQuery = 44,         // 期初余额查询
    YearCarryForward = 45,            // 上年结转
    CurrencySetup = 46,               // 外币设置
    CurrencyQuery = 47,               // 外币查询
    VoucherEntry = 48,                // 制单
    VoucherAudit = 49,                // 审核
    VoucherSummary = 50,              // 凭证汇总
    VoucherPosting = 51,              // 记帐
    VoucherCategories = 52,           // 凭证类别设置
    VoucherPrint = 53,                // 凭证打印
    VoucherQuery = 54,                // 凭证查询
    FrequentVouchers = 55,            // 常用凭证
    FrequentSummaries = 56,           // 常用摘要
    SettleMethods = 57,               // 结算方式设置
    BankJournal = 58,                 // 银行存款日记帐
    CashJournal = 59,                 // 现金日记帐
    DailyFunds = 60,                  // 资金日报
    InterestCalculation = 61,         // 资金计息
    ChequeRegister = 62,              // 支票登记簿
    BankReconciliation = 63,          // 银行对帐
    LongOutstandingAudit = 64,        // 长期未达帐审计
    GeneralLedgerQuery = 65,          // 总帐查询
    GeneralLedgerPrint = 66,          // 总帐打印
    DetailLedgerQuery = 67,           // 明细帐查询
    DetailLedgerPrint = 68,           // 明细帐打印
    MultiColumnDefinition = 69,       // 多栏帐定义
    MultiColumnQuery = 70,            // 多栏帐查询
    JournalQuery = 71,                // 日记帐查询
    JournalPrint = 72,                // 日记帐打印
    DailyReport = 73,                 // 日报表
    ChronologicalQuery = 74,          // 查询序时帐
    UnitDirectory = 75,               // 单位往来目录
    UnitOpenings = 76,                // 单位往来期初浏览
    UnitBalances = 77,                // 单位往来余额表
    UnitDetailLedger = 78,            // 单位往来明细帐
    UnitReconcile = 79,               // 单位往来勾对
    UnitStatement = 80,               // 单位往来对帐单
    UnitAging = 81,                   // 单位往来帐龄分析
    ReportCompilation = 82,           // 报表编制
};

namespace mqcw {

// Number of rights of the catalogue.
inline constexpr int kRightCount = 82;

// The right's number (0 for ERight::None).
constexpr int RightNumber(ERight right) { return static_cast<int>(right); }

// The name of right n (1..kRightCount) as zAuth holds it; "" outside.
const char* RightName(int n);

}  // namespace mqcw
