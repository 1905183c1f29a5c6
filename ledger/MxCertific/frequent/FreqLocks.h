// The locks every frequent-voucher write keeps, through the finance layer's
// lock list: the categories shared, then "FreqMain FreqSub" exclusive, all or
// none, released on every way out.
#pragma once

#include "MqCwDB.h"
#include "MqCwLocks.h"

class CFreqLocks : public CMqCwLocks
{
public:
    explicit CFreqLocks(CMqCwDB* pDB) : CMqCwLocks(pDB, {{"Sign", kShared}, {"FreqMain FreqSub", kExclusive}}) {}
    // False when a lock was refused: nothing may be written then.
    bool Ok() const { return Held(); }
};
