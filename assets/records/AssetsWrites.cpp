// The frame of every assets write.
#include "AssetsWrites.h"

#include "MqCwTrans.h"
#include "MxbaseGlobals.h"

namespace assets {

bool TakeAssetsLocks(CMqCwLocks& locks, const std::vector<CMqCwLocks::Entry>& lists, CString& error)
{
    // The locks stay in the caller's object, so they outlast this call.
    if (locks.Take(g_pDB, lists))
        return true;
    error = kLockRefused;
    return false;
}

bool CommitKeepingReason(CMqCwTrans& t, CString& error)
{
    if (t.Commit())
        return true;
    // A refusal recorded earlier is kept; the transaction is asked only while error is still
    // empty.
    if (error.IsEmpty())
        error = t.ErrorOr("数据库写入错误！");
    return false;
}

}  // namespace assets
