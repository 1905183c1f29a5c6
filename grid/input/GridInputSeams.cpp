// What the input asks of the database binding and of the cell input, until
// those parts give it: without a binding every row move is allowed and a
// record always takes a change; a cell's input is its drop-down list.
#include "QuadrilleCtrl.h"

BOOL CQuadrilleCtrl::RowMoveAllowed() { return TRUE; }

BOOL CQuadrilleCtrl::BoundRecordUpdatable() { return TRUE; }

void CQuadrilleCtrl::WriteBoundBool(LONG, bool) {}

BOOL CQuadrilleCtrl::OpenCellInput()
{
    if (m_nCurrentCol < 0 || m_nCurrentCol >= m_nColCount || m_bReadOnly)
        return FALSE;
    if (m_fields[static_cast<size_t>(m_nCurrentCol)].nType != DATATYPE_ENUM)
        return FALSE;
    ShowDropList(m_nCurrentRow, m_nCurrentCol);
    return TRUE;
}
