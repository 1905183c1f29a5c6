// CTitleDesigner: the designer of the title and the foot of one grid. It
// holds the design state (handle codes, separator drags, the copy-drag flag,
// the last pointer position) and every operation that changes the cell sets
// in design mode: drag steps, copy, cut, paste and delete over the platform
// clipboard, undo and redo of every record kind, and the mouse and key input
// the grid window routes to it. It works on a CReportCells and reaches the
// control only through the cells' CReportHost, so its rules are tested with
// a small host as well as through the grid window.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxGeometry.h"
#include "ReportCells.h"

namespace mx::grid {

// What a drag grabs; corner and edge names are as seen on the screen.
enum DesignHandle : int {
    HANDLE_NONE = 0,
    HANDLE_TOPLEFT = 1,
    HANDLE_LEFT = 2,
    HANDLE_BOTTOMLEFT = 3,
    HANDLE_BOTTOM = 4,
    HANDLE_BOTTOMRIGHT = 5,
    HANDLE_RIGHT = 6,
    HANDLE_TOPRIGHT = 7,
    HANDLE_TOP = 8,
    HANDLE_MOVE = 9,
    HANDLE_COPY = 10,       // Ctrl held at the start of a move, or pressed during it
    HANDLE_MOVECOPIES = 11  // moving the copies a copy-drag made
};

// The key of a deleted cell that had no named cell before it.
inline constexpr std::string_view kFirstCellKey = "The Name Of First Cell of Corvenda grid";
// Clipboard formats of title and foot cells: whole 408-byte records.
inline constexpr const char* kTitleClipFormat = "GridTitleData";
inline constexpr const char* kFootClipFormat = "GridFootData";
// The grid's cursor resources of the designer.
inline constexpr UINT kSeparatorCursor = 139;
inline constexpr UINT kCopyCursor = 217;

// Checks a clipboard block of cells before anything is applied: whole
// records only, every name, caption and face name terminated in its field,
// and rectangles of the band's orientation (title: top above bottom; foot:
// top at or above bottom in its upward coordinates). False refuses it whole.
MX_API bool ParseCellBlock(std::string_view bytes, bool bTitle, std::vector<GridTitleCell>& out);

class MX_API CTitleDesigner
{
public:
    explicit CTitleDesigner(CReportCells& cells) : m_cells(cells) {}
    CTitleDesigner(const CTitleDesigner&) = delete;
    CTitleDesigner& operator=(const CTitleDesigner&) = delete;

    // ---- operations (each on the title or on the foot)
    // One drag step to a new pointer position.
    void DragTitleCells(CPoint point);
    void DragFootCells(CPoint point);
    // The selected cells to the clipboard in selection order; false when
    // nothing was put there.
    bool CopyCells(bool bTitle);
    // Appends the clipboard's cells, renamed Cell0..., and selects them;
    // false when the clipboard holds no acceptable block of the band.
    bool PasteCells(bool bTitle);
    // Copy, then take the selected cells out (one deleted-cells record).
    void CutCells(bool bTitle);
    // Takes the selected cells out under a deleted-cells record keyed by the
    // cell before each; the title's record is pushed at once, the foot's
    // becomes the pending record (pushed at key release).
    void DeleteSelected(bool bTitle);
    void Undo(bool bTitle);
    void Redo(bool bTitle);
    void SelectAll(bool bTitle);
    // Gives a cell of the band a fresh name "Cell%d", the first that no
    // cell of the band (the cell itself included) bears.
    void MakeUniqueCellName(bool bTitle, GridTitleCell& cell) const;
    // The names of the focused band's selection joined by ",".
    CString GetSelectedCellNames() const;
    bool CanCutOrCopy() const;
    bool CanPaste() const;

    // ---- input, in client coordinates
    // The cursor request: clears the armed flags and handle codes, then
    // finds a separator, a handle or a selected cell; the cursor to show
    // (a grid cursor resource id or a system id), 0 for none found.
    UINT HitTest(CPoint point, bool bCtrl);
    // A cursor request the column edges answered: nothing is armed.
    void ClearHits()
    {
        m_bTitleHeightDragArmed = m_bFootHeightDragArmed = FALSE;
        m_nTitleHandle = m_nFootHandle = HANDLE_NONE;
    }
    // The band a press at the point belongs to in design mode: the foot
    // band first, then the title band.
    enum class PressedBand { None,
                             Title,
                             Foot };
    PressedBand BandAt(CPoint point) const;
    // A press in a band (after the editor was ended): focus, grab or click
    // selection. The caller captures the mouse.
    void PressBand(bool bTitle, CPoint point, UINT nFlags);
    // The release: the pending record goes on the focused band's history.
    void Release();
    // A move with the left button held: a cell drag step (true: nothing
    // else of the move runs), else the separator drags.
    bool Move(CPoint point);
    // Ctrl+double-click in a band: a new 50 x 50 cell; false when not taken.
    bool DoubleClick(CPoint point, UINT nFlags);
    // A key going down while a band has the operation focus; true when the
    // pre-translation consumes it.
    bool KeyDown(UINT vk, bool bShift, bool bCtrl);
    void KeyUp(UINT vk);
    // 'b' and 'f' move the one selected cell within the drawing order;
    // true when exactly one cell is selected (a repaint followed).
    bool Char(UINT nChar);

    // ---- state
    int m_nTitleHandle = HANDLE_NONE;
    int m_nFootHandle = HANDLE_NONE;
    BOOL m_bCopyDragDone = FALSE;
    BOOL m_bSeparatorDragEnabled = FALSE;
    BOOL m_bTitleHeightDragArmed = FALSE;
    BOOL m_bFootHeightDragArmed = FALSE;
    CPoint m_ptLast{0, 0};
    // A cursor the keys ask to show (Ctrl over a move), 0 for none; the
    // window shows and clears it.
    UINT m_nCursorRequest = 0;

private:
    friend struct DesignerRecordKinds;
    struct Geometry
    {
        ReportPaintContext ctx;
        LONG nTitleHeight = 0;
        LONG nFootHeight = 0;
        LONG B() const { return ctx.nBorder; }
        LONG H() const { return ctx.rcClient.bottom; }
    };
    Geometry Measure() const;
    CReportBand& BandOf(bool bTitle) { return m_cells.Band(bTitle ? ReportBandId::Title : ReportBandId::Foot); }
    const CReportBand& BandOf(bool bTitle) const
    {
        return m_cells.Band(bTitle ? ReportBandId::Title : ReportBandId::Foot);
    }
    std::vector<GridTitleCell*>& Sel(bool bTitle) { return m_cells.Selection(bTitle); }
    CReportHost& Host() const { return m_cells.Host(); }
    UndoRecord& PendingGeometry();
    void PushPending(bool bTitle);
    void Push(bool bTitle, std::unique_ptr<UndoRecord> record);
    std::unique_ptr<UndoRecord> MakeDeletedRecord(bool bTitle);
    void TakeOut(bool bTitle, GridTitleCell* cell, bool bFireEach);
    void EmptySel(bool bTitle);
    void Apply(bool bTitle, UndoRecord& record, bool bUndo);
    void FitPastedTitle(const std::vector<GridTitleCell*>& pasted);
    void FitPastedFoot(const std::vector<GridTitleCell*>& pasted);
    void DragEdges(bool bTitle, LONG dx, LONG dy, CPoint& last);
    void DragMove(bool bTitle, LONG dx, LONG dy, CPoint& last);
    void DragFootSeparator(CPoint point);
    void DragTitleSeparator(CPoint point);
    int HandleAt(const CRect& rc, CPoint point) const;
    CRect TitleHandleRect(const GridTitleCell& cell, const Geometry& g) const;
    CRect ScreenRect(bool bTitle, const GridTitleCell& cell, const Geometry& g) const;
    bool Covered(bool bTitle, const GridTitleCell& cell, CPoint point, const Geometry& g) const;
    void ArrowKey(bool bTitle, UINT vk, bool bShift, LONG step);
    void TabKey(bool bTitle, bool bShift);

    CReportCells& m_cells;
};

}  // namespace mx::grid
