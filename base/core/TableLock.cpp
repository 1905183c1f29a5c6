// Table locks of the account-set windows through the session's finance database
// object.
#include "TableLock.h"

#include "MqCwDB.h"
#include "MxbaseGlobals.h"

namespace mx::setting {

CTableLock::CTableLock(std::initializer_list<std::pair<const char*, int>> lists) : CMqCwLocks(g_pDB, lists) {}

}  // namespace mx::setting
