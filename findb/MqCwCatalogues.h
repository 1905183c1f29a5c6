// The two catalogues every account set carries from its creation: the default
// print layouts of lists and books (ZWPrintMain with its columns in
// ZWPrintSub) and the rights catalogue (zAuth, its rows in MqCwRights.def).
// They are data here, once, and turned into common-dialect statements for the
// template database and for the upgrades of older sets.
#pragma once

#include <string>
#include <vector>

#include "MqCwRights.h"

namespace mqcw {

struct PrintLayoutRow
{
    int id;  // layout number, also its group id lTieId
    const char* title;
    int portrait;  // 1 portrait, 0 landscape
    const char* table;
};

struct PrintColumnRow
{
    int id, layout;
    const char* title;  // NULL: the text "NULL" (a computed column)
    const char* field;  // NULL: the text "NULL", or "null" where lowerNull
    int width;
    bool lowerNull;
};

int PrintLayoutCount();
const PrintLayoutRow& PrintLayout(int i);
int PrintColumnCount();
const PrintColumnRow& PrintColumn(int i);

// The INSERT statements of every layout and column row (named columns), in
// catalogue order, followed by the counter updates of ZWPrintMain and
// ZWPrintSub. The caller deletes older rows and frames the transaction.
std::vector<std::string> PrintLayoutStatements();

// The INSERT statements of the 82 zAuth rows (lId = byAuthId = n) and the
// counter update setting 'zAuth' to 82.
std::vector<std::string> RightsStatements();

// The INSERT statements of the fixed-asset base data's first rows (named
// columns): the type root (sID 1, sNum "&"), the method categories 增加方式
// (iType 1) and 减少方式 (iType 0) under "0" with their methods (101-106
// and 201-207), the status root "0" with 1 使用中 (children 1001-1004),
// 2 未使用 and 3 不需用, and the depreciation methods 1 "不提折旧" and
// 2 "平均年限法(一)"; those of one table when table is given.
std::vector<std::string> AssetSeedStatements(const char* table = nullptr);

// The depreciation method of no depreciation, the first of the seeds.
inline constexpr char kNoDepreciationMethod[] = "不提折旧";

// The rows a table carries from its creation: the three code-length rows of
// house sales (SellMSet: "项目编码", "客户编码", "付款方式编码", lengths "0",
// ids 1 to 3) with their counter update, the fixed-asset base data's first
// rows (AssetSeedStatements of the table); nothing for the other tables. New
// sets write them with their tables, older sets when the upgrade adds the
// table.
std::vector<std::string> SeedStatements(const char* table);

}  // namespace mqcw
