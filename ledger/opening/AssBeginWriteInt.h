// What the writes of the auxiliary opening lines share between their files:
// the dimension keys as table rows (their columns in RegSub and AssAcc), the
// keys of one line, the record-read outcome and the money conversions.
#pragma once

#include <cstddef>

#include "AssBeginKinds.h"
#include "CString.h"
#include "MqCwDB.h"
#include "MqCwRecords.h"
#include "MxbaseGlobals.h"
#include "MxWinTypes.h"

namespace mx::opening::auxwrite {

// One dimension key: its id column and where it lives in the records.
struct CKeyRow
{
    EAssKey key;
    const char* szColumn;  // lDeptId ...; the item key adds sItemId
    LONG _AssAccInfo::*pAss;
    LONG _RegSubInfo::*pLine;
    LONG AssBeginChange::*pOld;
    bool bWithClass;  // the project class code (sItemId) belongs to the key
};

const CKeyRow& KeyRow(EAssKey key);

// The dimension values of one line; ids by EAssKey, 0 where the kind has none.
struct CAssKeys
{
    LONG id[4] = {0, 0, 0, 0};
    CString sItemId;

    LONG& operator[](EAssKey k) { return id[static_cast<int>(k)]; }
    LONG operator[](EAssKey k) const { return id[static_cast<int>(k)]; }
};

CAssKeys KeysOf(const _AssAccInfo& info);
CAssKeys KeysOf(const _RegSubInfo& line);
CAssKeys OldKeysOf(const AssBeginChange& change);
// Writes the kind's keys into a record (the other key columns stay as they are).
void PutKeys(const CAssKindRow& kind, const CAssKeys& keys, _AssAccInfo& info);
void PutKeys(const CAssKindRow& kind, const CAssKeys& keys, _RegSubInfo& line);
void PutOldKeys(const CAssKindRow& kind, const CAssKeys& keys, AssBeginChange& change);

// " AND lDeptId = 3 AND lItemId = 1 AND sItemId = '01'" of the kind's keys,
// in the order of its AssAcc conditions; texts quoted.
CString KeyCondition(const CAssKindRow& kind, const CAssKeys& keys);

// Outcome of a record read: rows, a definite "no rows" (-263), or a failure.
enum class ERead { Rows,
                   None,
                   Failed };
// rc is the read's result; call the read first, then pass its outputs.
ERead ReadOutcome(int rc, const void* rows, LONG count);

// The first record of a record-array read of the current database under
// where, copied into first; the layer's buffer of the table is released.
// Called as FirstRecord<_RegSubInfo>(&CMqCwDB::RegSub_GetInfo,
// &CMqCwDB::RegSub_ReleaseAllBuffer, where, line).
template <class Rec, class Db>
ERead FirstRecord(int (Db::*read)(Rec**&, LONG&, const char*), int (Db::*release)(), const CString& where,
                  Rec& first)
{
    Rec** rows = nullptr;
    LONG count = 0;
    const int rc = (g_pDB->*read)(rows, count, where.GetString());
    const ERead r = ReadOutcome(rc, rows, count);
    if (r == ERead::Rows)
        first = *rows[0];
    (g_pDB->*release)();
    return r;
}

double R8(CURRENCY cy);
CURRENCY Cy(double v);

// Copies text into a char[N] column, cut at a character boundary of the
// system code page so that it never runs past the column.
void PutText(char* field, std::size_t size, const char* text);
template <std::size_t N>
void PutText(char (&field)[N], const char* text)
{
    PutText(field, N, text);
}
// The text of a char[N] column.
CString ColumnText(const char* field, std::size_t size);
template <std::size_t N>
CString ColumnText(const char (&field)[N])
{
    return ColumnText(field, N);
}

}  // namespace mx::opening::auxwrite
