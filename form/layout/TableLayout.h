// CTableLayout, the plane of cells of one form control: the cell list that
// owns the cells, the design selection and work lists, the scroll position,
// the run-time focus order, and the undo and redo stacks with the modified
// bookkeeping. The control owns exactly one, as m_layout.
#pragma once

#include <functional>
#include <vector>

#include "CString.h"
#include "LayoutUndo.h"
#include "MxExport.h"
#include "MxGeometry.h"
#include "UiObject.h"

class CTableCell;
class CTableCtrl;
class CFormArchive;
class CMenu;
class CFormArchive;

// New cells and inserted bands.
enum : int {
    LAYOUT_CELL_WIDTH = 90,
    LAYOUT_CELL_HEIGHT = 30
};

class MX_API CTableLayout : public CObject
{
public:
    explicit CTableLayout(CTableCtrl* pCtrl);
    ~CTableLayout() override;
    CTableLayout(const CTableLayout&) = delete;
    CTableLayout& operator=(const CTableLayout&) = delete;

    // ---- the form ----
    // Replaces the form by nRows x nCols edit cells; nothing when a count is
    // below 1 or the product above 10000.
    void CreateForm(int nRows, int nCols);
    // Empties the form; the undo records go too unless bKeepUndo.
    void Reset(BOOL bKeepUndo);
    // Deletes every cell and record without touching any window (the
    // control's destruction).
    void DeleteAll();
    // Reads or writes the cell list stream (defined with the form stream).
    void Serialize(CFormArchive& ar);

    // ---- names and lookups ----
    CTableCell* FindCell(const char* pszName) const;
    // The spreadsheet address of a zero-based row and column ("A1", "AB3").
    static CString CellAddress(int nRow, int nCol);
    // The name of the cell at row r, column c of a new form.
    static CString NewFormName(int nRow, int nCol);

    // ---- geometry ----
    // The first cell containing the point (form coordinates, or client ones
    // with bClient).
    CTableCell* HitTest(int x, int y, BOOL bClient) const;
    // 240 corner, 207 bottom, 401 right edge of the first cell that reports
    // one at the client point, with the edge's client coordinates (as a
    // border drag starts from them); 0 when none.
    WORD HitEdge(int x, int y, int* pEdgeX = nullptr, int* pEdgeY = nullptr) const;
    static CRect BoundingRect(const std::vector<CTableCell*>& cells);
    static BOOL IsFilledRectangle(const std::vector<CTableCell*>& cells);
    static CPoint TopLeftCorner(const std::vector<CTableCell*>& cells);
    static CPoint BottomRightCorner(const std::vector<CTableCell*>& cells);
    // Reorders the cells by top, then left; ties keep their order.
    void SortReadingOrder();
    void UpdateExtent();
    CSize GetExtent() const { return CSize(m_nFormRight, m_nFormBottom); }
    CPoint GetOffset() const { return CPoint(m_nOffsetX, m_nOffsetY); }
    // Client point of a form point and back.
    CPoint ToClient(CPoint pt) const { return CPoint(pt.x + m_nScrollX, pt.y + m_nScrollY); }
    CPoint ToForm(CPoint pt) const { return CPoint(pt.x - m_nScrollX, pt.y - m_nScrollY); }

    // ---- cells ----
    // Appends a cell (the layout takes it) and binds it to the control.
    void AddCell(CTableCell* pCell);
    // Removes pCell from every list without deleting it.
    void DetachCell(CTableCell* pCell);
    // Puts pNew at pOld's place in every list; pOld is deleted.
    void ReplaceCell(CTableCell* pOld, CTableCell* pNew);
    void DeleteAllCells();
    int IndexOf(const CTableCell* pCell) const;
    // Empties the selection and the work lists.
    void ClearWorkLists();

    // ---- selection and editing (design mode, form coordinates) ----
    // Unless Shift is held, unmarks and empties the selection; always
    // empties the border work lists.
    void ClearSelection();
    // Shows or hides the mark of every selected cell still in the form.
    void MarkSelection();
    void SelectAll();
    BOOL IsSelected(const CTableCell* pCell) const;
    // Left press not on a border: selects the cell under the point.
    void OnDesignLButtonDown(CPoint pt);
    // Release on the cell selected at the press (no band drag between):
    // toggles or narrows the selection.
    void OnDesignLButtonUp(CPoint pt);
    // Right press and release; the release opens the design menu there.
    void OnDesignRButtonDown(CPoint pt);
    void OnDesignRButtonUp(CPoint pt);
    // Selects the cells under the band from m_ptDown to the point.
    void BandSelect(CPoint pt);
    BOOL CanMerge() const;
    BOOL Merge();
    // Splits each selected cell (or the cell at m_ptUp) into rows x columns.
    BOOL Split(int nRows, int nCols);
    // A band below (right of) the cell at the point, or at m_ptUp.
    BOOL InsertRow(const CPoint* pPoint = nullptr);
    BOOL InsertColumn(const CPoint* pPoint = nullptr);
    BOOL DeleteRows(const CPoint* pPoint, BOOL bConfirm);
    BOOL DeleteColumns(const CPoint* pPoint, BOOL bConfirm);
    BOOL AddRows(const char* pszName, int nCount);
    BOOL AddColumns(const char* pszName, int nCount);
    BOOL DeleteRowOf(const char* pszName);
    BOOL DeleteColumnOf(const char* pszName);
    // Appends a row of edit cells under the last row, named from pNames
    // (empty beyond it); the count of names, or 0 when refused.
    int AppendRow(const std::vector<CString>* pNames, int nCount);
    // Deletes the last row; its number of cells, or 0 when refused.
    int RemoveRow();
    BOOL EqualHeight();
    BOOL EqualWidth();
    void NumberTabOrder();
    // The first name from pszBase followed by n = nFirst, nFirst + 1, ...
    // that the control's name check accepts.
    CString FreeName(const CString& strBase, int nFirst) const;

    // ---- run mode: focus order, navigation, input, scrolling ----
    // Empties the work lists and the selection, builds the focus order and
    // the radio list; leaving ends the focus cell's editing and frees it.
    void EnterRunMode();
    void LeaveRunMode();
    // Cells neither read-only, hidden nor pictures, by tab order (unsigned),
    // top, left; the index goes to 0.
    void BuildFocusOrder();
    // One cell's options changed (null: rebuild, the focus cell kept).
    void UpdateFocusOrder(CTableCell* pCell);
    // The cell and its index; a cell outside the order makes the first
    // cell of the order the focus cell.
    void SetFocusCell(CTableCell* pCell);
    void EndFocusEdit();
    // The cell a navigation code leads to (NCO_...), or null.
    CTableCell* NextCell(WPARAM nCode) const;
    // The content text of NextCell, the focus unmoved.
    CString GetNextCell(WPARAM nCode) const;
    // 1 when the key was taken, 0 when not. At the last cell of the order
    // forward steps stop when tabs do not repeat (or leave the control
    // with DeleteFocus); backward steps always go on.
    int MoveFocus(WPARAM nCode);
    // SelChanging, the old cell's end of editing, the new cell's focus,
    // SelChanged; FALSE when refused on the way.
    BOOL ChangeFocus(CTableCell* pTarget);
    // A move refused on the way keeps the focus cell: its editor's text is
    // selected whole, so what the user types next replaces the refused entry
    // instead of piling onto it.
    void SelectRefusedEntry();
    // Position in the focus order, -1 when not in it.
    int FocusPosition(const CTableCell* pCell) const;
    // The first cell of the focus order at a form point.
    CTableCell* FocusCellAt(CPoint ptForm) const;
    // Run-mode halves of the mouse routing (client points).
    void OnRunLButtonDown(UINT nFlags, CPoint ptClient);
    void OnRunLButtonUp(UINT nFlags, CPoint ptClient);
    void OnRunRButtonDown(UINT nFlags, CPoint ptClient);
    void OnRunRButtonUp(UINT nFlags, CPoint ptClient);
    void OnRunMouseMove(UINT nFlags, CPoint ptClient);
    // Keys: KeyDown / KeyUp fired (the handler may change the code), then
    // in run mode the focus cell takes the key, or without one the arrows
    // and Tab post the move-focus message.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Scrolls the control so that the cell lies in the client area.
    void EnsureVisible(CTableCell* pCell);
    // One tick of the automatic scrolling while a band is dragged outside
    // the client area (client point of the cursor).
    void AutoScroll(CPoint ptClient, BOOL bFast);

    // ---- cell property commands (LayoutCellProps.cpp) ----
    // The cell property sheet over the selection (or the cell at m_ptUp);
    // a kind chosen there replaces each cell by a copy of that kind.
    void EditCellProperties();
    // The special sheet over cells of one kind; nothing for mixed kinds.
    void EditSpecialProperties();
    BOOL CanEditSpecialProperties() const;
    // A kind change by name (0 to 6; other kinds change nothing).
    void ChangeCellKind(const char* pszName, int nKind);
    // The property frame of the component of the one selected control cell.
    void ShowControlProperties();
    // The selected cells' names in selection order joined by ",".
    CString SelectionNames() const;
    // The cell in pOld's place in every list as a copy of kind byKind; pOld
    // goes to m_scratch (deleted by the command's end). pOld when no copy.
    CTableCell* ReplaceByKind(CTableCell* pOld, BYTE byKind);
    void DeleteScratch();

    // ---- the design context menu ----
    // Loads menu 202 with the current display mode checked and the items
    // the selection allows enabled; the commands are in sub-menu 0.
    BOOL BuildDesignMenu(CMenu& menu);
    // Opens menu 202 at a client point and runs the chosen command.
    void ShowDesignMenu(CPoint ptClient);
    // Runs a command of the menu; FALSE for an id it does not know.
    BOOL OnDesignCommand(UINT nID);

    // ---- border dragging ----
    struct BorderDrag
    {
        WORD nMode = 0;       // 207 row border, 401 column border, 240 corner
        CPoint ptEdge{0, 0};  // client coordinates of the border
        BOOL bMove = TRUE;    // everything beyond moves along (no Shift)
    };
    // At a press on a border: notes the drag and collects its cells.
    void BeginBorderDrag(WORD nMode, CPoint ptEdgeClient, BOOL bShift);
    void CollectBorderCells();
    // TRUE when the client point is not allowed for the drag.
    BOOL CheckDragLimit(CPoint ptClient) const;
    BOOL MoveRowBorder(int y, BOOL bSnapshot);
    BOOL MoveColumnBorder(int x, BOOL bSnapshot);
    BOOL MoveCorner(int x, int y, BOOL bSnapshot);
    BorderDrag m_drag;

    // ---- undo and redo ----
    // Each push ends the redo history, marks the form modified and deepens
    // the undo depth.
    void PushSnapshot();
    void PushCell(CTableCell* pCell);
    // nKind: LUR_CELLS, LUR_MERGE or LUR_SPLIT.
    void PushCells(const std::vector<CTableCell*>& cells, WORD nKind);
    // Before OffsetForm: the offsets as they are.
    void PushOffset();
    // Restores the newest undo record (bApply FALSE only discards it).
    void Undo(BOOL bApply = TRUE);
    void Redo();
    int GetUndoCount() const { return m_undo.GetCount(); }
    int GetRedoCount() const { return m_redo.GetCount(); }
    // Modified when flagged with a change since the last read, or when the
    // undo depth differs from the depth at the last save.
    BOOL IsModified() const { return (m_bModified && m_nUndoDepth != 0) || m_nSavedDepth != m_nUndoDepth; }
    void SetModified(BOOL bModified);
    // A save, and a read form (all counts back to 0).
    void MarkSaved();
    void MarkRead();
    // Recomputes the extent, tells the control (scroll bars) and repaints.
    void AfterChange();
    // Set by the control: runs after every change of the form's extent.
    std::function<void()> m_onExtentChanged;

    // ---- members in their declaration order ----
    CPoint m_ptDragStart{0, 0};
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    CTableCell* m_pFocusCell = nullptr;
    CTableCell* m_pDownCell = nullptr;
    CPoint m_ptDown{0, 0};
    CPoint m_ptUp{0, 0};
    int m_nScrollX = 0;  // added to form points to get client points; 0 or negative
    int m_nScrollY = 0;
    CTableCtrl* m_pCtrl;
    std::vector<CTableCell*> m_cells;  // owned
    std::vector<CTableCell*> m_selection;
    std::vector<CTableCell*> m_edgeAfter;
    std::vector<CTableCell*> m_edgeOn;
    std::vector<CTableCell*> m_radioCells;
    std::vector<CTableCell*> m_scratch;
    std::vector<CTableCell*> m_focusOrder;
    int m_nFocusIndex = 0;
    CLayoutUndoStack m_undo;
    CLayoutUndoStack m_redo;
    int m_nUndoDepth = 0;
    int m_nSavedDepth = 0;
    BOOL m_bModified = FALSE;
    int m_nFormRight = 0;
    int m_nFormBottom = 0;

private:
    // Band selection with Shift: the press point whose band toggled cells
    // off, and those cells, so that a band toggles each cell once.
    CPoint m_ptToggle{-1, -1};
    std::vector<CTableCell*> m_toggledOff;
    BOOL m_bToggled = FALSE;
};
