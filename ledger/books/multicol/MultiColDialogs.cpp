// Entries of the multi-column ledger dialogs, as the selector runs them.
#include "MultiColDialogs.h"

#include "MultiColStore.h"
#include "MultiModifyDlg.h"
#include "MultiNewSheet.h"
#include "MultiStructDlg.h"
#include "Wnd.h"

// Runs each dialog modally as a local object, filling its members before DoModal where it needs
// input. The wizard reports success as ID_WIZFINISH, so that is mapped to IDOK and any other
// result to IDCANCEL.
int RunNewMultiColWizard(CWnd* pParent)
{
    CMultiNewSheet sheet("新建多栏帐", pParent);
    return sheet.DoModal() == ID_WIZFINISH ? IDOK : IDCANCEL;
}

int RunModifyMultiCol(CWnd* pParent, LONG lMultiId)
{
    CMultiModifyDlg dlg(pParent);
    dlg.m_lMultiId = lMultiId;
    return static_cast<int>(dlg.DoModal());
}

int RunMultiColStructure(CWnd* pParent, LONG lMultiId)
{
    CMultiColDef def;
    CMultiColStore::ReadByMultiId(lMultiId, def);
    CMultiStructDlg dlg(pParent);
    dlg.m_strName = def.main.sMultiName;
    return static_cast<int>(dlg.DoModal());
}
