// One transaction of a voucher write on the account-set connection: the
// finance layer's transaction (every statement checked, the first failure
// wins, nothing stays unless Commit succeeds, the seam that fails the k-th
// statement) under the voucher writes' name.
#pragma once

#include "MqCwTrans.h"
#include "MxExport.h"

// One result table: rows of cells, a NULL cell as "".
using CCertificRows = CMqCwRows;

class MX_API CCertificTrans : public CMqCwTrans
{
public:
    // Begins on the current database of pDB (selected by the caller); Ok()
    // is false without one.
    explicit CCertificTrans(CMqCwDB* pDB);
};
