// The writes of the auxiliary opening lines, written once over the kind
// table: add, modify and delete of one line with its header, each in one
// transaction inside the kind's locks, and PostBeginTotals, which carries a
// line's change of signed figures into AssAcc and AccSum. No window here:
// the list windows call these and update their grids from the result.
#pragma once

#include "AssBeginKinds.h"
#include "CString.h"
#include "MqCwRecords.h"
#include "MxExport.h"

namespace mx::opening {

class COpeningTrans;

// What a write did. bOk: stored. Otherwise strMessage is the text to show
// (empty: nothing to show, e.g. the user gave up a lock); bRolledBack says a
// write was tried and undone (the caller shows kSaveFailed and reloads).
struct CAssWriteResult
{
    bool bOk = false;
    bool bRolledBack = false;
    CString strMessage;
    _RegSubInfo line{};   // the line as stored (add, modify)
    _RegMainInfo head{};  // its header as stored
};

// Adds a line for the account named in accountText (name, code in
// parentheses) from the record dialog's members.
MX_API CAssWriteResult AssAddLine(const CAssKindRow& kind, const CString& accountText, int nAmountKind,
                                  const CAssLineForm& form);
// Rewrites the line lLineId (RegSub lId) and its header from the members.
MX_API CAssWriteResult AssModifyLine(const CAssKindRow& kind, LONG lLineId, int nAmountKind,
                                     const CAssLineForm& form);
// Deletes the line lLineId, and its header when no other line is left.
MX_API CAssWriteResult AssDeleteLine(const CAssKindRow& kind, LONG lLineId);

// Posts the change into AssAcc and AccSum inside the caller's transaction;
// false (the transaction failed) when a read or a write fails.
MX_API bool PostBeginTotals(const CAssKindRow& kind, const AssBeginChange& change, COpeningTrans& trans);

}  // namespace mx::opening
