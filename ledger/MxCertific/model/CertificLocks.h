// The table locks every voucher writer keeps, the finance layer's voucher
// writers' set (MqCwVoucherWriterLocks: "Code Settle Sign" shared, then
// "UnregMain UnregSub" exclusive). Taking them again inside a holder of the
// same process is a no-op, so the entry window can hold them around its
// audit and void re-check while the model's save takes them itself.
#pragma once

#include <memory>

#include "MxExport.h"

class CMqCwDB;
class CMqCwLocks;

class MX_API CCertificSaveLocks
{
public:
    explicit CCertificSaveLocks(CMqCwDB* pDB);
    ~CCertificSaveLocks();
    CCertificSaveLocks(const CCertificSaveLocks&) = delete;
    CCertificSaveLocks& operator=(const CCertificSaveLocks&) = delete;

    // False when a lock was refused (the operator gave up in the lock
    // dialog): nothing may be written then.
    bool Ok() const { return m_bOk; }

private:
    std::unique_ptr<CMqCwLocks> m_pLocks;  // the outermost holder's locks
    bool m_bOk = false;
    const void* m_pConn = nullptr;  // the connection, the key of the nesting count
};
