// Entries of the multi-column ledger dialogs, as the selector runs them.
#include "MultiColDialogs.h"

#include "MultiNewSheet.h"
#include "Wnd.h"

int RunNewMultiColWizard(CWnd* pParent)
{
    CMultiNewSheet sheet("新建多栏帐", pParent);
    return sheet.DoModal() == ID_WIZFINISH ? IDOK : IDCANCEL;
}

int RunModifyMultiCol(CWnd*, LONG) { return IDCANCEL; }

int RunMultiColStructure(CWnd*, LONG) { return IDCANCEL; }
