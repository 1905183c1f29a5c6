// The voucher writers' table locks. The gateway counts an exclusive lock
// taken again by its holder and adds another holder entry for a shared one,
// so a nested holder takes nothing: it only counts, per connection, and the
// outermost holder releases.
#include "CertificLocks.h"

#include <map>

#include "MqCwDB.h"

namespace {

constexpr const char* kReferenceTables = "Code Settle Sign";
constexpr const char* kVoucherTables = "UnregMain UnregSub";

// Holders alive per connection, counted only while the locks are held.
std::map<const void*, int>& Depth()
{
    static std::map<const void*, int> depth;
    return depth;
}

}  // namespace

CCertificSaveLocks::CCertificSaveLocks(CMqCwDB* pDB) : m_pDB(pDB)
{
    const void* conn = pDB ? CMqCwDB::QRY_CurrDB() : nullptr;
    if (!conn)
        return;
    m_pConn = conn;
    m_pInfo = CMqCwDB::DBCurrDB();
    auto held = Depth().find(conn);
    if (held != Depth().end()) {
        ++held->second;
        m_bOk = true;
        return;
    }
    if (pDB->SQLLock(kReferenceTables, 1, 1) == 0)
        return;
    if (pDB->SQLLock(kVoucherTables, 2, 1) == 0) {
        pDB->SQLUnLock(kReferenceTables, 1);
        return;
    }
    Depth()[conn] = 1;
    m_bOk = m_bOwner = true;
}

CCertificSaveLocks::~CCertificSaveLocks()
{
    if (!m_bOk)
        return;
    auto it = Depth().find(m_pConn);
    if (it == Depth().end() || --it->second > 0)
        return;
    Depth().erase(it);
    if (!m_bOwner)
        return;
    // The lock names carry the database's id: release on the database they
    // were taken on, and leave the current one as it was.
    MqCwDBInfo* current = CMqCwDB::DBCurrDB();
    MqCwDBInfo* taken = static_cast<MqCwDBInfo*>(m_pInfo);
    if (taken && current != taken)
        m_pDB->DBSelect(taken);
    m_pDB->SQLUnLock(kReferenceTables, 1);
    m_pDB->SQLUnLock(kVoucherTables, 2);
    if (current && current != taken)
        m_pDB->DBSelect(current);
}
