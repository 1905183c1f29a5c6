// The locks every frequent-voucher write keeps: the categories shared, then
// "FreqMain FreqSub" exclusive, released in the opposite order on every way
// out.
#pragma once

#include "MqCwDB.h"

class CFreqLocks
{
public:
    explicit CFreqLocks(CMqCwDB* pDB) : m_pDB(pDB)
    {
        if (!m_pDB)
            return;
        m_bSign = m_pDB->SQLLock("Sign", 1, 1) != 0;
        m_bFreq = m_bSign && m_pDB->SQLLock("FreqMain FreqSub", 2, 1) != 0;
    }
    ~CFreqLocks()
    {
        if (m_bFreq)
            m_pDB->SQLUnLock("FreqMain FreqSub", 2);
        if (m_bSign)
            m_pDB->SQLUnLock("Sign", 1);
    }
    CFreqLocks(const CFreqLocks&) = delete;
    CFreqLocks& operator=(const CFreqLocks&) = delete;
    // False when a lock was refused: nothing may be written then.
    bool Ok() const { return m_bFreq; }

private:
    CMqCwDB* m_pDB;
    bool m_bSign = false;
    bool m_bFreq = false;
};
