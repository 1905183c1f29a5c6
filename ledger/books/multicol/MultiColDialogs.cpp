// Entries of the multi-column ledger dialogs.
#include "MultiColDialogs.h"

#include "Wnd.h"

int RunNewMultiColWizard(CWnd*) { return IDCANCEL; }

int RunModifyMultiCol(CWnd*, LONG) { return IDCANCEL; }

int RunMultiColStructure(CWnd*, LONG) { return IDCANCEL; }
