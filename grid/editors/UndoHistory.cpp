// The undo and redo lists of one report band and the ownership rule of each
// record kind.
#include "UndoHistory.h"

#include <iterator>

namespace {

enum class CellOwner {
    Band,        // the record never frees cells
    WhenUndone,  // the cells were added: outside the band after an undo
    WhenDone,    // the cells were deleted: outside the band while done
};

// One row per record kind, in kind order.
constexpr CellOwner kCellOwner[] = {
    CellOwner::WhenUndone,  // added cells
    CellOwner::WhenUndone,  // default title
    CellOwner::Band,        // geometry
    CellOwner::WhenUndone,  // pasted cells
    CellOwner::Band,        // rename
    CellOwner::Band,        // caption
    CellOwner::Band,        // colour
    CellOwner::Band,        // font
    CellOwner::Band,        // width
    CellOwner::WhenDone,    // deleted cells
    CellOwner::Band,        // foot height
    CellOwner::Band,        // column width
};

}  // namespace

bool UndoRecord::OwnsCells() const
{
    if (nKind < 0 || nKind >= static_cast<LONG>(std::size(kCellOwner)))
        return false;
    switch (kCellOwner[nKind]) {
    case CellOwner::WhenUndone:
        return !bDone;
    case CellOwner::WhenDone:
        return bDone != FALSE;
    case CellOwner::Band:
        break;
    }
    return false;
}

UndoRecord::~UndoRecord()
{
    if (!OwnsCells())
        return;
    for (auto& [key, item] : items)
        if (auto* cell = std::get_if<GridTitleCell*>(&item))
            delete *cell;
}

UndoItem* UndoRecord::Lookup(const CString& key)
{
    for (auto& [k, item] : items)
        if (k == key)
            return &item;
    return nullptr;
}

void UndoRecord::SetAt(const CString& key, UndoItem item)
{
    if (!Lookup(key))
        items.emplace_back(key, std::move(item));
}

CUndoHistory::~CUndoHistory() { Clear(); }

int CUndoHistory::Push(std::unique_ptr<UndoRecord> record)
{
    if (!record)
        return 0;
    m_listUndo.push_back(std::move(record));
    ClearRedo();
    return GetUndoCount();
}

UndoRecord* CUndoHistory::PopUndo()
{
    if (m_listUndo.empty())
        return nullptr;
    m_listRedo.splice(m_listRedo.end(), m_listUndo, std::prev(m_listUndo.end()));
    m_listRedo.back()->bDone = FALSE;
    return m_listRedo.back().get();
}

UndoRecord* CUndoHistory::PopRedo()
{
    if (m_listRedo.empty())
        return nullptr;
    m_listUndo.splice(m_listUndo.end(), m_listRedo, std::prev(m_listRedo.end()));
    m_listUndo.back()->bDone = TRUE;
    return m_listUndo.back().get();
}

BOOL CUndoHistory::ClearRedo()
{
    m_listRedo.clear();
    return TRUE;
}

void CUndoHistory::Clear()
{
    m_listUndo.clear();
    m_listRedo.clear();
}
