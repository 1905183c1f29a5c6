// The layout's undo and redo: making records before a change, restoring
// snapshots, cell clones, merges, splits and offsets, and the modified
// bookkeeping.
#include <algorithm>
#include <string>

#include "LayoutSnapshot.h"
#include "MxMessageBox.h"
#include "MxWinUser.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"

namespace {

// Its null members are constant-initialised, so a registrar that runs earlier during static
// initialisation in another source file is not overwritten.
LayoutSnapshotIo g_snapshotIo;

// A complete copy of a cell (content, tab order, rectangle and id).
CTableCell* CloneWhole(CTableCell* p) { return p->Clone(0); }

// Edges that merely touch do not count: 0..90 and 90..180 fail on 90 < 90, so neighbours in the
// grid stay apart.
bool Intersects(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

CLayoutUndoRecord* MakeSnapshot(CTableCtrl& ctrl)
{
    auto* pRec = new CLayoutUndoRecord(LUR_SNAPSHOT);
    // m_pMemFile is set even without a writer, because SpillToFile dereferences it unchecked for
    // each LUR_SNAPSHOT record.
    pRec->m_pMemFile = new std::string(g_snapshotIo.write ? g_snapshotIo.write(ctrl) : std::string());
    return pRec;
}

// Reads the snapshot back into the form (the reader reports a broken one
// and leaves the form). Without a reader, or when a spilled file cannot be
// read back, the form stays as it is.
void RestoreSnapshot(CTableCtrl& ctrl, const CLayoutUndoRecord& rec)
{
    if (!g_snapshotIo.read)
        return;
    std::string bytes;
    if (!rec.ReadSnapshot(bytes)) {
        ::MessageBox(ctrl.GetSafeHwnd(), "不能辨别的格式！", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    g_snapshotIo.read(ctrl, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

}  // namespace

void SetLayoutSnapshotIo(const LayoutSnapshotIo& io) { g_snapshotIo = io; }
const LayoutSnapshotIo& GetLayoutSnapshotIo() { return g_snapshotIo; }

void CTableLayout::SetModified(BOOL bModified)
{
    m_bModified = bModified;
    if (!bModified)
        m_nSavedDepth = m_nUndoDepth;
}

void CTableLayout::MarkSaved()
{
    // The depth itself is kept. Saved at depth 3, undoing a cell record gives 2, and IsModified
    // turns TRUE because the two differ.
    m_nSavedDepth = m_nUndoDepth;
    m_bModified = FALSE;
}

void CTableLayout::MarkRead() { m_nUndoDepth = m_nSavedDepth = m_bModified = 0; }

void CTableLayout::AfterChange()
{
    UpdateExtent();
    if (m_onExtentChanged)
        m_onExtentChanged();
    if (m_pCtrl->GetSafeHwnd())
        m_pCtrl->Invalidate();
}

namespace {

// Shared by the push methods, which must run before the change since they copy the current state.
// The redo records describe states that no longer follow from this one, so they go. The depth
// counts on even when Push trims old records, so it can exceed the number of records and must not
// be derived from it.
void PushRecord(CTableLayout& layout, CLayoutUndoRecord* pRec)
{
    layout.m_redo.DeleteAll();
    layout.m_undo.Push(pRec);
    layout.m_bModified = TRUE;
    ++layout.m_nUndoDepth;
}

}  // namespace

void CTableLayout::PushSnapshot() { PushRecord(*this, MakeSnapshot(*m_pCtrl)); }

void CTableLayout::PushCell(CTableCell* pCell)
{
    if (!pCell)
        return;
    auto* pRec = new CLayoutUndoRecord(LUR_CELL);
    pRec->m_pCell = CloneWhole(pCell);
    PushRecord(*this, pRec);
}

// The pointers must not be null, as each is cloned unchecked. For LUR_MERGE and LUR_SPLIT these
// are the cells as they were before the operation.
void CTableLayout::PushCells(const std::vector<CTableCell*>& cells, WORD nKind)
{
    auto* pRec = new CLayoutUndoRecord(nKind);
    for (CTableCell* p : cells)
        pRec->m_pCells.push_back(CloneWhole(p));
    PushRecord(*this, pRec);
}

void CTableLayout::PushOffset()
{
    auto* pRec = new CLayoutUndoRecord(LUR_OFFSET);
    pRec->m_nOldOffsetX = m_nOffsetX;
    pRec->m_nOldOffsetY = m_nOffsetY;
    PushRecord(*this, pRec);
}

void CTableLayout::Undo(BOOL bApply)
{
    m_pCtrl->EndFocusEdit();
    ClearSelection();
    CLayoutUndoRecord* pRec = m_undo.Pop();
    if (!pRec)
        return;
    --m_nUndoDepth;
    // Discarding still lowers the depth, but the form stays as it is and no redo record is made.
    if (!bApply) {
        delete pRec;
        return;
    }
    // Whatever kind the undo record has, redo gets a whole snapshot, so Redo needs only
    // RestoreSnapshot. It must be taken before the switch alters any cell.
    m_redo.Push(MakeSnapshot(*m_pCtrl));
    // Puts a complete clone of the stored cell in place of the current one.
    auto putBack = [this](CTableCell* pStored, size_t at) {
        // A clone goes in because pRec still owns the stored cell and deletes it at the end;
        // inserting the stored pointer itself would leave a dangling cell in the form.
        CTableCell* pNew = CloneWhole(pStored);
        pNew->Attach(m_pCtrl);
        ReplaceCell(m_cells[at], pNew);
    };
    switch (pRec->m_nKind) {
    case LUR_SNAPSHOT:
    case LUR_SNAPSHOT_FILE: RestoreSnapshot(*m_pCtrl, *pRec); break;
    case LUR_CELL:
        // Matched by id, not by pointer, since the cell object may have been replaced after the
        // record was made. If no cell has the id, nothing is put back.
        for (size_t i = 0; i < m_cells.size(); ++i)
            if (m_cells[i]->m_nId == pRec->m_pCell->m_nId) {
                putBack(pRec->m_pCell, i);
                break;
            }
        break;
    case LUR_CELLS:
        for (size_t i = 0; i < m_cells.size(); ++i) {
            auto it = std::find_if(pRec->m_pCells.begin(), pRec->m_pCells.end(), [&](const CTableCell* s) { return s->m_nId == m_cells[i]->m_nId; });
            if (it != pRec->m_pCells.end())
                putBack(*it, i);
        }
        break;
    case LUR_MERGE: {
        if (pRec->m_pCells.empty())
            break;
        // This is the old rectangle of the first stored cell, which lies inside the merged one.
        // With 0..90 and 90..180 merged into 0..180, 0..90 is enough to find the result.
        const RECT& merged = pRec->m_pCells.front()->m_rect;
        auto it = std::find_if(m_cells.begin(), m_cells.end(), [&](const CTableCell* c) { return Intersects(c->m_rect, merged); });
        if (it == m_cells.end())
            break;
        CTableCell* pOld = *it;
        // The position is saved as an index because DetachCell erases from m_cells and invalidates
        // the iterator.
        const size_t at = static_cast<size_t>(it - m_cells.begin());
        DetachCell(pOld);
        std::vector<CTableCell*> back;
        for (CTableCell* s : pRec->m_pCells) {
            back.push_back(CloneWhole(s));
            back.back()->Attach(m_pCtrl);
        }
        m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(at), back.begin(), back.end());
        delete pOld;
        break;
    }
    case LUR_SPLIT:
        for (CTableCell* s : pRec->m_pCells) {
            // Collected first, because DetachCell changes m_cells and would break a loop running
            // over it.
            std::vector<CTableCell*> pieces;
            for (CTableCell* c : m_cells)
                if (Intersects(c->m_rect, s->m_rect))
                    pieces.push_back(c);
            for (CTableCell* c : pieces) {
                DetachCell(c);
                delete c;
            }
        }
        // A second pass, so that all pieces are gone before any original returns. The originals
        // are appended at the end of m_cells, not at the place of their pieces.
        for (CTableCell* s : pRec->m_pCells) {
            CTableCell* pNew = CloneWhole(s);
            pNew->Attach(m_pCtrl);
            m_cells.push_back(pNew);
        }
        break;
    case LUR_OFFSET: {
        // Moves the cells by the difference: an old offset of 0 and a current one of 10 give -10.
        const int dx = pRec->m_nOldOffsetX - m_nOffsetX;
        const int dy = pRec->m_nOldOffsetY - m_nOffsetY;
        for (CTableCell* c : m_cells)
            ::OffsetRect(&c->m_rect, dx, dy);
        m_nOffsetX = pRec->m_nOldOffsetX;
        m_nOffsetY = pRec->m_nOldOffsetY;
        break;
    }
    default: break;
    }
    delete pRec;
    AfterChange();
}

void CTableLayout::Redo()
{
    m_pCtrl->EndFocusEdit();
    ClearSelection();
    CLayoutUndoRecord* pRec = m_redo.Pop();
    if (!pRec)
        return;
    // Pushed directly, since PushRecord would empty the redo stack and end the remaining redo
    // steps. The new undo record is a whole snapshot, even if the change was first recorded as a
    // single cell.
    m_undo.Push(MakeSnapshot(*m_pCtrl));
    ++m_nUndoDepth;
    RestoreSnapshot(*m_pCtrl, *pRec);
    delete pRec;
    AfterChange();
}
