// What the mouse and the keys ask of a database binding: whether the
// current row may move, the boolean toggle's write of its field as a
// VT_BOOL, and the keys' cancel, delete and append of records, each reported
// through the binding when it fails. Without a binding every move is allowed
// and nothing is written.
#include <algorithm>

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

namespace {

bool Shown(const CWnd* p) { return p && p->m_hWnd && p->IsWindowVisible(); }

// After a reload: the binding's row count (when it leaves the fixed rows and,
// with bShrinkOnly, only when it is smaller) and the current record's row in
// the current column. Counts and rows outside the grid change nothing.
bool TakeBoundRows(CQuadrilleCtrl& g, bool bShrinkOnly)
{
    mx::grid::IGridRecordBinding* b = g.m_pRecordBinding;
    const LONG n = b->GetRowCount();
    if (n < g.m_nFixedRowCount || n == g.m_nRowCount || (bShrinkOnly && n > g.m_nRowCount))
        return false;
    g.SetRowCount(n);
    const LONG r = b->GetCurrentRow();
    const LONG c = std::max(g.m_nCurrentCol, g.m_nFixedColCount);
    if (r >= g.m_nFixedRowCount && r < g.m_nRowCount && c < g.m_nColCount)
        g.SelectCellAt(r, c);
    return true;
}

}  // namespace

BOOL CQuadrilleCtrl::CancelBoundRecord()
{
    mx::grid::IGridRecordBinding* b = m_pRecordBinding;
    if (!b || !b->IsEditing())
        return FALSE;
    if (!b->CancelUpdate()) {
        b->ReportError("不能取消当前记录的修改");
        return FALSE;
    }
    TakeBoundRows(*this, true);
    InvalidateControl();
    return TRUE;
}

// Not while the editor or the list is open (Delete edits their text) nor
// while the grid or the record may not be changed.
BOOL CQuadrilleCtrl::DeleteBoundRecord()
{
    mx::grid::IGridRecordBinding* b = m_pRecordBinding;
    if (!b || m_bReadOnly || Shown(m_pEditWnd) || Shown(m_pDropListWnd) || !b->CanUpdate())
        return FALSE;
    if (!b->ConfirmDelete(m_nCurrentRow))
        return FALSE;
    if (!b->Delete()) {
        b->ReportError("不能删除当前记录");
        return FALSE;
    }
    TakeBoundRows(*this, false);
    InvalidateControl();
    return TRUE;
}

// A move down from the last row: a pending record is stored first (a refusal
// stops the move), then a record is appended when the binding allows it.
BOOL CQuadrilleCtrl::AppendBoundRecord()
{
    mx::grid::IGridRecordBinding* b = m_pRecordBinding;
    if (!b || m_nCurrentRow != m_nRowCount - 1)
        return FALSE;
    if (!b->StorePending()) {
        b->ReportError("不能保存新增的记录");
        return FALSE;
    }
    if (m_bReadOnly || !b->CanAppend() || !RowMoveAllowed(m_nCurrentRow + 1))
        return FALSE;
    if (!b->AddNew()) {
        b->ReportError("不能追加记录");
        return FALSE;
    }
    if (b->GetRowCount() <= m_nRowCount)
        return FALSE;
    TakeBoundRows(*this, false);
    InvalidateControl();
    return TRUE;
}
