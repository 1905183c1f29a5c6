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

// The larger lLastId of two paired counters ('RegMain' and 'UnRegMain', or
// the line tables'): posted and unposted ids are one sequence, a new row
// takes it + 1 and both counters are raised to it. False (the transaction
// failed) when a row is missing or the read failed.
MX_API bool PairedCounter(CMqCwTrans& t, const char* posted, const char* unposted, LONG& last);
// The next voucher number of the period and category over the posted and
// unposted tables, read in the transaction (with an empty category: the
// count of the period's vouchers plus one); 0 when a read failed.
MX_API LONG NextCertificNumber(CMqCwTrans& t, int nPeroid, const char* lpszSign);
