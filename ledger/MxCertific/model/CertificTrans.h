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

// The stored version of an unposted voucher as a short text: a digest of its
// UnregMain row and its UnregSub rows as stored ("" when it is not stored).
// A workstation keeps the version it loaded and writes the voucher (a save,
// a signature, a void, a delete) only while the stored version is still
// that one, so nothing is written over, or signed on, a change made on
// another workstation since.
// A voucher the caller did not load through the model (its version "") is
// written on the stored marks alone; one read while it kept changing holds
// kUnsteadyVersion, which no stored version matches.
MX_API bool StoredVoucherVersion(CMqCwTrans& t, LONG lTieId, CString& version);
inline constexpr const char kUnsteadyVersion[] = "?";
// The same read outside a transaction; false when a read failed.
MX_API bool ReadStoredVoucherVersion(CMqCwDB* pDB, LONG lTieId, CString& version);
