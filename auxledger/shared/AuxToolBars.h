// The tool bars of the module's ledger windows: 打印, 预览, 输出, then 查询
// and the window's own commands, then 帮助 and 退出.
#pragma once

#include <cstddef>

#include "BaseCommands.h"
#include "UsefulToolBar.h"

namespace mx::assistant {

// The number of buttons and separators of a bar.
template <std::size_t N>
constexpr int AuxBarCount(const CToolBarInfo (&)[N])
{
    return static_cast<int>(N);
}

// A detail ledger: 查找, 凭证 and 总帐.
inline constexpr CToolBarInfo kAuxDetailFindBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {303, ID_MXCMD_FIND},
    {0, 0},
    {318, ID_MXCMD_VOUCHER},
    {317, ID_MXCMD_LEDGER},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
// A detail ledger with 科目转换 (the 科目 column as codes or names), 查找,
// 凭证 and 总帐.
inline constexpr CToolBarInfo kAuxDetailSwitchBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {321, 50021},
    {303, ID_MXCMD_FIND},
    {0, 0},
    {318, ID_MXCMD_VOUCHER},
    {317, ID_MXCMD_LEDGER},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
// A detail ledger without 查找: 凭证 and 总帐.
inline constexpr CToolBarInfo kAuxDetailBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {318, ID_MXCMD_VOUCHER},
    {317, ID_MXCMD_LEDGER},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
// A multi-column ledger: 凭证 alone.
inline constexpr CToolBarInfo kAuxVoucherBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {318, ID_MXCMD_VOUCHER},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
// A balance table: 查找 and 明细.
inline constexpr CToolBarInfo kAuxBalanceFindBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {303, ID_MXCMD_FIND},
    {316, ID_MXCMD_DETAIL},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
// A balance table without 查找: 明细.
inline constexpr CToolBarInfo kAuxBalanceBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {316, ID_MXCMD_DETAIL},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// A report with 查询 alone.
inline constexpr CToolBarInfo kAuxQueryBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
// A report with 过滤 alone.
inline constexpr CToolBarInfo kAuxFilterBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {322, ID_MXCMD_FILTER},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

}  // namespace mx::assistant
