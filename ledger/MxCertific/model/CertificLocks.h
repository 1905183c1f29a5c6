// The table locks every voucher writer keeps, in one order: the reference
// tables "Code Settle Sign" shared, then "UnregMain UnregSub" exclusive;
// released in the order taken. Taking them again inside a holder of the same
// process is a no-op, so the entry window can hold them around its audit and
// void re-check while the model's save takes them itself.
#pragma once

#include "MxExport.h"

class CMqCwDB;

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
    CMqCwDB* m_pDB;
    bool m_bOk = false;
    bool m_bOwner = false;          // this holder took the locks (not nested)
    void* m_pInfo = nullptr;        // the database current when they were taken
    const void* m_pConn = nullptr;  // its connection, the key of the nesting count
};
