// Table locks of the settings windows taken in one order and released on
// every way out: the reference tables first, then the rest, each list with
// its own mode. A refused lock leaves Held() false and nothing may be
// written.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "MxExport.h"

namespace mx::setting {

class MX_API CTableLock
{
public:
    // Each pair is a space-separated list of table names and its mode (1
    // shared, 2 exclusive), taken in the order given; a refusal stops there.
    explicit CTableLock(std::initializer_list<std::pair<const char*, int>> lists);
    ~CTableLock();
    CTableLock(const CTableLock&) = delete;
    CTableLock& operator=(const CTableLock&) = delete;
    bool Held() const { return m_bHeld; }

private:
    std::vector<std::pair<const char*, int>> m_taken;
    bool m_bHeld = false;
};

}  // namespace mx::setting
