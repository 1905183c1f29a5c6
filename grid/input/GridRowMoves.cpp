// What the mouse and the keys ask of a database binding: whether the
// current row may move, and the boolean toggle's write of its field as a
// VT_BOOL, reported through the binding when it fails. Without a binding
// every move is allowed and nothing is written.
#include "GridRecordBinding.h"
#include "QuadrilleCtrl.h"

BOOL CQuadrilleCtrl::RowMoveAllowed(LONG lToRow)
{
    return !m_pRecordBinding || m_pRecordBinding->CanMoveRow(m_nCurrentRow, lToRow);
}

void CQuadrilleCtrl::WriteBoundBool(LONG lCol, bool bValue)
{
    mx::grid::IGridRecordBinding* b = m_pRecordBinding;
    if (!b || lCol < 0 || lCol >= m_nColCount || b->GetFieldSqlType(lCol) == 0)
        return;
    if (!b->IsEditing() && !b->BeginEdit()) {
        b->ReportError("当前记录不能编辑");
        return;
    }
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = bValue ? VARIANT_TRUE : VARIANT_FALSE;
    if (!b->SetFieldValue(lCol, v))
        b->ReportError("字段值写入失败");
}
