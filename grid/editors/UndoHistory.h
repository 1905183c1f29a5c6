// CUndoHistory keeps the undo records of the design operations on one band
// of report cells, newest at the tail of each list, and owns every record
// pushed on it. A record's cells are freed by the rule of its kind: cells
// that are outside the band belong to the record, cells inside to the band.
#pragma once

#include <list>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "CString.h"
#include "GridTitleCell.h"
#include "MxExport.h"
#include "MxGeometry.h"

enum UndoKind : LONG {
    UNDO_ADDED_CELLS = 0,
    UNDO_DEFAULT_TITLE = 1,
    UNDO_GEOMETRY = 2,
    UNDO_PASTED_CELLS = 3,
    UNDO_RENAME = 4,
    UNDO_CAPTION = 5,
    UNDO_COLOR = 6,
    UNDO_FONT = 7,
    UNDO_WIDTH = 8,
    UNDO_DELETED_CELLS = 9,
    UNDO_FOOT_HEIGHT = 10,
    UNDO_COLUMN_WIDTH = 11,
};

// An option code (EnumRPTOPTION) with the old colour or the old width byte.
struct UndoOptionValue
{
    LONG nOption;
    DWORD dwValue;
};

// What a record holds under a cell name: a cell, an old rectangle, an old
// text (caption, or the other name of a rename), an option with its old
// value, or an old LOGFONT. Everything but a cell is held by value.
using UndoItem = std::variant<GridTitleCell*, RECT, CString, UndoOptionValue, LOGFONT>;

struct MX_API UndoRecord
{
    LONG nKind = 0;
    LONG nValue1 = 0;
    LONG nValue2 = 0;
    // Items keyed by cell name, in the order they were recorded.
    std::vector<std::pair<CString, UndoItem>> items;
    // 0 after an undo, 1 after a redo; TRUE when made.
    BOOL bDone = TRUE;

    UndoRecord() = default;
    explicit UndoRecord(LONG kind, LONG value1 = 0, LONG value2 = 0) : nKind(kind), nValue1(value1), nValue2(value2) {}
    UndoRecord(const UndoRecord&) = delete;
    UndoRecord& operator=(const UndoRecord&) = delete;
    // Frees the cells the record owns in its present state.
    ~UndoRecord();

    UndoItem* Lookup(const CString& key);
    // Stores an item under a key; a key recorded before keeps its first item
    // (the state before the first change).
    void SetAt(const CString& key, UndoItem item);
    // True when the record owns its cells now (they lie outside the band).
    bool OwnsCells() const;
};

class MX_API CUndoHistory
{
public:
    CUndoHistory() = default;
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;
    virtual ~CUndoHistory();

    // Appends the record and frees the redo list; the count of undo records,
    // or 0 (nothing changed) for a null record.
    int Push(std::unique_ptr<UndoRecord> record);
    // Moves the newest record to the other list and sets its done flag (0 on
    // undo, 1 on redo); null when the list is empty. The history keeps it.
    UndoRecord* PopUndo();
    UndoRecord* PopRedo();
    BOOL ClearRedo();
    // Frees both lists: the band's set was replaced or cleared, and records
    // must not be applied to cells that are gone.
    void Clear();

    int GetUndoCount() const { return static_cast<int>(m_listUndo.size()); }
    int GetRedoCount() const { return static_cast<int>(m_listRedo.size()); }

protected:
    std::list<std::unique_ptr<UndoRecord>> m_listRedo;
    std::list<std::unique_ptr<UndoRecord>> m_listUndo;
};
