// In-place cell editing entry points called by the right-button, focus and
// character handlers. The in-place editor fills these; until then nothing
// edits and every call reports that.
#include "QuadrilleCtrl.h"

BOOL CQuadrilleCtrl::StartCellEdit(LONG, LONG)
{
    return FALSE;
}

BOOL CQuadrilleCtrl::CommitCellEdit()
{
    return FALSE;
}

BOOL CQuadrilleCtrl::EndEdit()
{
    return FALSE;
}

void CQuadrilleCtrl::HideCellEditors() {}
