// The one store of multi-column ledger definitions: a MultiMain row and its
// MultiSub columns in the account-set database, read by name or ledger
// number, created, rewritten and deleted, each change in one transaction so
// that a failure leaves the stored ledger as it was. Columns belong to a
// ledger through MultiSub.lMultiId alone and are kept in ascending lId.
#pragma once

#include <vector>

#include "CString.h"
#include "MqCwRecords.h"
#include "MxExport.h"
#include "MxWinTypes.h"

// Byte limits of the stored texts (fields of 21, 31 and 21 bytes).
inline constexpr int kMultiNameBytes = 20;
inline constexpr int kMultiMemoBytes = 30;
inline constexpr int kMultiTitleBytes = 20;

// One ledger: its MultiMain row and its columns in display order.
struct MX_API CMultiColDef
{
    _MultiMainInfo main{};
    std::vector<_MultiSubInfo> columns;
};

class MX_API CMultiColStore
{
public:
    enum Result {
        kOk = 0,
        kNotFound = 1,        // no ledger of that name or number
        kNoDatabase = -1,     // the account-set database cannot be made current
        kReadFailed = -2,     // a read failed
        kMainFailed = -3,     // writing or deleting the MultiMain row failed
        kColumnsFailed = -4,  // writing or deleting a MultiSub row failed
        kCommitFailed = -5,
    };

    // The first ledger (lowest lId) of the name, with its columns.
    static int ReadByName(const char* lpszName, CMultiColDef& def);
    // The ledger whose lMultiId is the number, with its columns.
    static int ReadByMultiId(LONG lMultiId, CMultiColDef& def);
    // The columns of the ledger number in ascending lId (none is kOk).
    static int ReadColumns(LONG lMultiId, std::vector<_MultiSubInfo>& columns);
    // Whether a ledger other than the MultiMain row lExceptId has the name
    // as it would be stored (cut to 20 bytes); kOk when the answer is known.
    static int NameTaken(const char* lpszName, LONG lExceptId, BOOL& bTaken);

    // Writes a new ledger: the MultiMain row first, its lMultiId set to the
    // lId it received, then one MultiSub row per column in order with that
    // number. On success def holds the new ids; on failure nothing stays.
    static int Create(CMultiColDef& def);
    // Rewrites a ledger: with pMain its MultiMain row (every column), with
    // pColumns the ledger's MultiSub rows of number lMultiId deleted and
    // the given ones added in order. kMainFailed or kColumnsFailed tell
    // which write failed; then nothing of the rewrite stays.
    static int Rewrite(const _MultiMainInfo* pMain, LONG lMultiId, const std::vector<_MultiSubInfo>* pColumns);
    // Deletes every ledger of the name and the columns of each. nDeleted
    // gets the number of MultiMain rows removed (0: no such ledger).
    static int DeleteByName(const char* lpszName, int* pnDeleted = nullptr);

    // The lId of the first account (lowest lId) with the code; FALSE when
    // none has it or the read fails.
    static BOOL ResolveCode(const char* lpszCode, LONG& lCodeId);
    // The code of the account lCodeId; FALSE (code emptied) when there is none.
    static BOOL CodeOf(LONG lCodeId, CString& strCode);

    // Copies text into a stored field of nBytes + 1 bytes, cut at a
    // character boundary.
    static void CopyField(char* pField, int nBytes, const char* lpszText);
    // The text cut to nBytes at a character boundary.
    static CString Cut(const char* lpszText, int nBytes);
};
