// The frame of every assets write: its table locks taken, or the user told
// that another one is changing the data, and its commit keeping the reason
// of a refusal it met on the way.
#pragma once

#include <vector>

#include "CString.h"
#include "MqCwLocks.h"

class CMqCwTrans;

namespace assets {

// Said when another user holds a table a write needs.
inline constexpr char kLockRefused[] = "其他用户正在修改固定资产数据，请稍后再试！";
// The tables a card write changes: the cards, their depreciation rows and the totals.
inline constexpr char kCardTables[] = "AS_Cards AS_DeprTransactions AS_Total";

// Takes the lists on the program's database into locks; false with
// kLockRefused in error when one is refused (nothing may be written then).
bool TakeAssetsLocks(CMqCwLocks& locks, const std::vector<CMqCwLocks::Entry>& lists, CString& error);

// Commits; false with a reason in error: the one set on the way, else the
// transaction's or "数据库写入错误！".
bool CommitKeepingReason(CMqCwTrans& t, CString& error);

}  // namespace assets
