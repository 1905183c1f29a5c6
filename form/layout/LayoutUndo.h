// The designer's undo and redo records: whole-form snapshots (in memory or
// spilled to "~Tbl" temporary files), clones of the cells a change touches,
// and the form offset; and the stack that owns them, newest first.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "UiObject.h"

class CTableCell;
class CFile;

// Record kinds.
enum : WORD {
    LUR_SNAPSHOT = 1,
    LUR_CELL = 2,
    LUR_CELLS = 3,
    LUR_SNAPSHOT_FILE = 4,
    LUR_MERGE = 5,
    LUR_SPLIT = 6,
    LUR_OFFSET = 10
};

class MX_API CLayoutUndoRecord : public CObject
{
public:
    explicit CLayoutUndoRecord(WORD nKind) : m_nKind(nKind) {}
    ~CLayoutUndoRecord() override;
    CLayoutUndoRecord(const CLayoutUndoRecord&) = delete;
    CLayoutUndoRecord& operator=(const CLayoutUndoRecord&) = delete;

    // The snapshot bytes of a memory or file record; FALSE when the file
    // cannot be read back.
    BOOL ReadSnapshot(std::string& bytes) const;

    int m_nOldOffsetY = 0;
    int m_nOldOffsetX = 0;
    WORD m_nKind;
    std::vector<CTableCell*> m_pCells;  // owned clones (merge, split, cells)
    std::string* m_pMemFile = nullptr;  // owned snapshot bytes
    CFile* m_pTempFile = nullptr;       // owned open temporary file
    CString m_sTempPath;                // removed from disk with the record
    CTableCell* m_pCell = nullptr;      // owned clone (one cell)
};

class MX_API CLayoutUndoStack
{
public:
    CLayoutUndoStack();
    ~CLayoutUndoStack();
    CLayoutUndoStack(const CLayoutUndoStack&) = delete;
    CLayoutUndoStack& operator=(const CLayoutUndoStack&) = delete;

    // Puts the record at the head (the stack takes it), trims the stack to
    // 64 records when it passes 72, and moves the oldest memory snapshots
    // into temporary files when more than 8 are in memory.
    void Push(CLayoutUndoRecord* pRecord);
    // Takes the newest record off (the caller owns it) and brings spilled
    // snapshots back when at most 2 remain in memory; nullptr when empty.
    CLayoutUndoRecord* Pop();
    void DeleteAll();
    int GetCount() const { return static_cast<int>(m_records.size()); }
    BOOL IsEmpty() const { return m_records.empty(); }
    int CountKind(WORD nKind) const;
    const CLayoutUndoRecord* GetAt(int i) const { return m_records[static_cast<size_t>(i)]; }

    // Newest first.
    std::deque<CLayoutUndoRecord*> m_records;
    char m_szTempDir[260] = {};

private:
    void SpillSnapshots();
    void ReloadSnapshots();
};
