// Table locks of the settings windows through the finance database object.
#include "TableLock.h"

#include "MqCwDB.h"
#include "MxbaseGlobals.h"

namespace mx::setting {

CTableLock::CTableLock(std::initializer_list<std::pair<const char*, int>> lists)
{
    m_bHeld = g_pDB != nullptr;
    for (const auto& l : lists) {
        if (!m_bHeld)
            break;
        m_bHeld = g_pDB->SQLLock(l.first, l.second, 1) != 0;
        if (m_bHeld)
            m_taken.push_back(l);
    }
}

CTableLock::~CTableLock()
{
    for (auto it = m_taken.rbegin(); it != m_taken.rend(); ++it)
        g_pDB->SQLUnLock(it->first, it->second);
}

}  // namespace mx::setting
