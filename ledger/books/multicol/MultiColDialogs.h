// The multi-column ledger dialogs as the selector runs them: the wizard of
// a new ledger, the modify dialog and the structure display, each modal.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

class CWnd;

// Runs the new-ledger wizard; IDOK when a ledger was created.
MX_API int RunNewMultiColWizard(CWnd* pParent);
// Runs the modify dialog on the ledger number lMultiId; its modal result.
MX_API int RunModifyMultiCol(CWnd* pParent, LONG lMultiId);
// Shows the columns of the ledger number lMultiId; its modal result.
MX_API int RunMultiColStructure(CWnd* pParent, LONG lMultiId);
