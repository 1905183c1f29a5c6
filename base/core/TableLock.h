// Table locks of the account-set windows (the settings windows, the cashier,
// the period-end work) on the session's finance database object: the
// finance layer's lock list (the one lock order whatever order the lists are
// given in, all or nothing, released on every way out), each list with its
// own mode. A refused lock leaves Held() false and nothing may be written.
#pragma once

#include <initializer_list>
#include <utility>

#include "MqCwLocks.h"
#include "MxExport.h"

namespace mx::setting {

class MX_API CTableLock : public CMqCwLocks
{
public:
    // Each pair is a space-separated list of table names and its mode (1
    // shared, 2 exclusive).
    explicit CTableLock(std::initializer_list<std::pair<const char*, int>> lists);
};

}  // namespace mx::setting
