// The five aging periods of a party kind (_Ages rows of its byType, numbered
// 1 to 5, each the upper bound of a period in days): their repair, their
// reading and labels, the check of an edited length and the write of the
// edited five in one transaction.
#pragma once

#include <array>

#include "CString.h"
#include "ClearParty.h"
#include "MxExport.h"

class CMqCwDB;

namespace mx::assistant {

constexpr int kAgePeriods = 5;
using CAgeLengths = std::array<LONG, kAgePeriods>;
// 30, 60, 90, 120 and 365 days.
MX_API extern const CAgeLengths kDefaultAgeLengths;

// Makes the kind's rows one per number 1 to 5, in one transaction: of rows
// of one number the lowest lId stays, rows of other numbers go, a missing
// number gets its default. Nothing is written when the rows are right;
// false when the repair is not stored.
MX_API bool RepairAgePeriods(CMqCwDB* pDB, const CClearParty& party, CString* pError = nullptr);
// The repaired lengths in number order; false when they cannot be read.
MX_API bool ReadAgePeriods(CMqCwDB* pDB, const CClearParty& party, CAgeLengths& out, CString* pError = nullptr);

// The six captions: "1-%d天", "%d-%d天" four times, "%d天以上".
MX_API std::array<CString, kAgePeriods + 1> AgeLabels(const CAgeLengths& lengths);

// Why the length v cannot stand in period nRow (0-4) beside the others: at
// least 1, below 1000, above the previous period and below the next one;
// "" when it can.
MX_API CString AgeEntryError(const CAgeLengths& lengths, int nRow, long v);

// Writes the five (each checked as above) in one transaction; false, with
// the reason, when they do not hold or are not stored.
MX_API bool WriteAgePeriods(CMqCwDB* pDB, const CClearParty& party, const CAgeLengths& lengths,
                            CString* pError = nullptr);

}  // namespace mx::assistant
