// The voucher writers' table locks. The gateway counts an exclusive lock
// taken again by its holder and adds another holder entry for a shared one,
// so a nested holder takes nothing: it only counts, per connection, and the
// outermost holder's lock list releases (on the database it was taken on).
#include "CertificLocks.h"

#include <map>

#include "MqCwDB.h"
#include "MqCwLocks.h"

namespace {

// Holders alive per connection, counted only while the locks are held.
std::map<const void*, int>& Depth()
{
    static std::map<const void*, int> depth;
    return depth;
}

}  // namespace

CCertificSaveLocks::CCertificSaveLocks(CMqCwDB* pDB)
{
    const void* conn = pDB ? CMqCwDB::QRY_CurrDB() : nullptr;
    if (!conn)
        return;
    m_pConn = conn;
    auto held = Depth().find(conn);
    if (held != Depth().end()) {
        ++held->second;
        m_bOk = true;
        return;
    }
    m_pLocks = std::make_unique<CMqCwLocks>(pDB, MqCwVoucherWriterLocks());
    if (!m_pLocks->Held()) {
        m_pLocks.reset();
        return;
    }
    Depth()[conn] = 1;
    m_bOk = true;
}

CCertificSaveLocks::~CCertificSaveLocks()
{
    if (!m_bOk)
        return;
    auto it = Depth().find(m_pConn);
    if (it != Depth().end() && --it->second == 0)
        Depth().erase(it);
}
