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

// The project class code of an account (its ProjCodes row) when it can
// name an item table: ProjItems followed by one or two ASCII letters or
// digits. 1 with the code; 0 (code empty) when the account has none or one
// that names no table; -1 when the read fails. Reads the current database.
MX_API int AssProjectClass(LONG lCodeId, CString& code);

// Posts the change into AssAcc and AccSum inside the caller's transaction;
// false (the transaction failed) when a read or a write fails.
MX_API bool PostBeginTotals(const CAssKindRow& kind, const AssBeginChange& change, COpeningTrans& trans);

}  // namespace mx::opening
