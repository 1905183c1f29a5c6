// The grid control object: a table of typed text cells with column records
// (GridField) and row records (GridRow), fixed header rows and columns, a
// scroll origin and a current cell, and every operation on them that in-process
// C++ callers, the automation table and the other parts of the grid use.
#pragma once

#include <utility>
#include <vector>

#include "CString.h"
#include "MxCommCtrl.h"
#include "MxExport.h"
#include "MxGeometry.h"
#include "MxGlobalMem.h"
#include "MxPropExchange.h"
#include "MxWinGdi.h"
#include "OleAuto.h"
#include "GridDataType.h"
#include "GridEventScripts.h"
#include "OleControl.h"
#include "PictureData.h"

class CWnd;
class CFont;
class CDC;
namespace mx::grid {
class IGridRecordBinding;
class IGridPrintPictures;
}  // namespace mx::grid

// Bits of GridField::dwFlags; bits not named here are kept and carried along.
enum : DWORD {
    GF_DECIMALS = 0x000F,      // decimal places of FLOAT and CURRENCY columns
    GF_USENOW = 0x0010,        // date/time column defaults to the current time
    GF_IS24 = 0x0020,          // 24-hour time
    GF_DTKIND = 0x00C0,        // date/time kind, SetFieldDateFormat's dwType << 6
    GF_HIDDEN = 0x0200,        // column not shown
    GF_ALIGN = 0x0C00,         // 0 by type, 1 left, 2 centred, 3 right (<< 10)
    GF_DECIMALPOINT = 0x1000,  // text column aligned on its decimal point
};

// Events the table operations raise (DISPIDs of the event interface).
enum : DISPID {
    GRIDEVENT_GRIDEDITED = 1,
    GRIDEVENT_RBUTTONUP = 5,
    GRIDEVENT_RBUTTONDBCLICK = 6,
    GRIDEVENT_SELECTCELL = 7,
    GRIDEVENT_RBUTTONDOWN = 8,
    GRIDEVENT_LEFT_TOPCHANGED = 9,
    GRIDEVENT_DBLCLKCOLUMNHEAD = 19,
};

// A host callback kept per column; its signature is the in-place editor's.
using GRIDPROCESSPROC = void (*)();
// The host comparison function of UserDefinedSort, qsort's form.
using GRIDSORTPROC = int (*)(const void*, const void*);

// One column.
struct GridField
{
    LONG nWidth = 80;
    SHORT nType = DATATYPE_STR;
    DWORD dwFlags = 0;
    LONG nMaxInput = 0;  // editor limit: characters of STR, largest INT/FLOAT/CURRENCY; 0 = 1024 characters
    GRIDPROCESSPROC pfnProcess = nullptr;
    LONG nDecimals = 0;               // low byte: places for decimal-point alignment
    char* pszDateFormat = nullptr;    // owned; null = the grid's default
    char* pszCurrencyMark = nullptr;  // owned; null = the grid's default
    LONG lColData = 0;
};

// One row.
struct GridRow
{
    LONG nImage = 0;
    LONG bSelected = 0;
    COLORREF crRowText = 0;
    COLORREF crRowBack = 0;
    LONG nReserved = 0;
    LONG lRowData = 0;
};

// The parts of the grid's own scroll bars, indexes of GridLayout::rcHit.
enum GridHitPart : int {
    GRIDHIT_RIGHTARROW = 0,
    GRIDHIT_LEFTARROW,
    GRIDHIT_HBAR,
    GRIDHIT_DOWNARROW,
    GRIDHIT_UPARROW,
    GRIDHIT_VBAR,
    GRIDHIT_VTHUMB,
    GRIDHIT_HTHUMB,
    GRIDHIT_VTRACKUP,
    GRIDHIT_VTRACKDOWN,
    GRIDHIT_HTRACKLEFT,
    GRIDHIT_HTRACKRIGHT,
    GRIDHIT_COUNT
};

// The geometry of the last paint: CGridLayout (GridLayout.h) fills it before
// every paint, tests set it. The hit test, cell rectangles, scrolling into
// view, auto-fit and the input read it.
struct GridLayout
{
    BOOL bPainted = FALSE;  // a paint has filled the record
    CRect rcClient{0, 0, 300, 200};
    CRect rcData{0, 0, 0, 0};  // the scrolled cells' area
    LONG nBorder = 0;          // inset of every rectangle
    LONG nTitleHeight = 0;     // title band height used by the paint
    LONG nTextHeight = 16;     // text height of the control font
    LONG nVisibleRows = 0;     // whole scrolled rows that fit
    LONG nLastVisibleRow = -1;
    LONG nLastVisibleCol = -1;
    CRect rcBody{0, 0, 0, 0};  // the client below the title (above the foot while the title is designed)
    LONG nFootHeight = 0;      // foot band reserved at the bottom in title design
    LONG nRowHeight = 20;
    LONG nScrollSize = 16;
    BOOL bHScroll = FALSE;
    BOOL bVScroll = FALSE;
    CRect rcHit[GRIDHIT_COUNT];  // empty when a part is not shown
    CRect rcSizeGrip{0, 0, 0, 0};
    float fThumbRatio = 0;        // thumb pixels per scrolled row
    LONG nVisibleDataWidth = 0;   // columns from CurrentMinCol, capped at the data width
    LONG nVisibleDataHeight = 0;  // rows from CurrentMinRow, capped at the data height
    LONG nButtonRow = -1;         // the cell of the drop-down or ellipsis button (m_rcDropButton)
    LONG nButtonCol = -1;
    LONG nButtonKind = 0;         // 0 drop-down arrow, 1 ellipsis
    BOOL bButtonPressed = FALSE;  // the mouse holds the button
};

namespace mxgrid::store {
struct GridDataBlob;
}
namespace mxgrid {
class CGridDbBinding;
}

class MX_API CQuadrilleCtrl : public COleControl
{
public:
    CQuadrilleCtrl();
    ~CQuadrilleCtrl() override;
    CQuadrilleCtrl(const CQuadrilleCtrl&) = delete;
    CQuadrilleCtrl& operator=(const CQuadrilleCtrl&) = delete;

    // ---- Grid control object and data model --------------------------------

    OLE_COLOR GetTextColor() const { return m_crTextColor; }
    void SetTextColor(OLE_COLOR crNew);
    BOOL GetRowSelectFlag() const { return m_bRowSelectFlag; }
    void SetRowSelectFlag(BOOL bNew);
    BOOL GetTopFixedButtonStyle() const { return m_bTopFixedButtonStyle; }
    void SetTopFixedButtonStyle(BOOL bNew);
    BOOL GetLeftFixedButtonStyle() const { return m_bLeftFixedButtonStyle; }
    void SetLeftFixedButtonStyle(BOOL bNew);
    OLE_COLOR GetSelTextColor() const { return m_crSelTextColor; }
    void SetSelTextColor(OLE_COLOR crNew);
    LONG GetGridLineType() const { return m_nGridLineType; }
    void SetGridLineType(LONG nNew);
    BOOL GetReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(BOOL bNew);
    SHORT GetRowDistance() const { return m_nRowDistance; }
    void SetRowDistance(SHORT nNew);
    LONG GetFixedColCount() const { return m_nFixedColCount; }
    void SetFixedColCount(LONG nNew);
    LONG GetFixedRowCount() const { return m_nFixedRowCount; }
    void SetFixedRowCount(LONG nNew);
    LONG GetCurrentMinCol() const { return m_nCurrentMinCol; }
    void SetCurrentMinCol(LONG nNew);
    LONG GetCurrentMinRow() const { return m_nCurrentMinRow; }
    void SetCurrentMinRow(LONG nNew);
    CString GetBkgrndMap() const { return m_strBkgrndMap; }
    void SetBkgrndMap(LPCSTR pszNew);
    OLE_COLOR GetGridLineColor() const { return m_crGridLineColor; }
    void SetGridLineColor(OLE_COLOR crNew);
    OLE_COLOR GetGridBackColor() const { return m_crGridBackColor; }
    void SetGridBackColor(OLE_COLOR crNew);
    BOOL GetTile() const { return m_bTile; }
    void SetTile(BOOL bNew);
    SHORT GetSelectedImageIndex() const { return m_nSelectedImageIndex; }
    void SetSelectedImageIndex(SHORT nNew);
    LONG GetRowCount() const { return m_nRowCount; }
    void SetRowCount(LONG nNew);
    LONG GetColCount() const { return m_nColCount; }
    void SetColCount(LONG nNew);
    BOOL GetMultiSelFlag() const { return m_bMultiSelFlag; }
    void SetMultiSelFlag(BOOL bNew);
    BOOL GetAlignToAllClient() const { return m_bAlignToAllClient; }
    void SetAlignToAllClient(BOOL bNew);
    BOOL GetColWidthFixed() const { return m_bColWidthFixed; }
    void SetColWidthFixed(BOOL bNew);
    OLE_COLOR GetLeftFixedBkColor() const { return m_crLeftFixedBkColor; }
    void SetLeftFixedBkColor(OLE_COLOR crNew);
    OLE_COLOR GetTopFixedBkColor() const { return m_crTopFixedBkColor; }
    void SetTopFixedBkColor(OLE_COLOR crNew);
    OLE_COLOR GetLeftFixedTextColor() const { return m_crLeftFixedTextColor; }
    void SetLeftFixedTextColor(OLE_COLOR crNew);
    OLE_COLOR GetTopFixedTextColor() const { return m_crTopFixedTextColor; }
    void SetTopFixedTextColor(OLE_COLOR crNew);
    HIMAGELIST GetImageList() const { return m_hImageList; }
    void SetImageList(HIMAGELIST hNew);
    OLE_COLOR GetSelBkColor() const { return m_crSelBkColor; }
    void SetSelBkColor(OLE_COLOR crNew);
    SHORT GetEnterMoveWay() const { return m_nEnterMoveWay; }
    void SetEnterMoveWay(SHORT nNew);
    LONG GetDisToLeftBorder() const { return m_nDisToLeftBorder; }
    void SetDisToLeftBorder(LONG nNew);
    LONG GetDisToRightBorder() const { return m_nDisToRightBorder; }
    void SetDisToRightBorder(LONG nNew);
    LONG GetDisToTopBorder() const { return m_nDisToTopBorder; }
    void SetDisToTopBorder(LONG nNew);
    LONG GetDisToBottomBorder() const { return m_nDisToBottomBorder; }
    void SetDisToBottomBorder(LONG nNew);

    // Modifier keys now down: 1 Shift, 2 Ctrl, 4 Alt.
    static LONG GetShiftState();
    static BOOL FileExists(LPCSTR pszPath);

    // Fires one event: its script statement, made from the event table and
    // the arguments, runs first, then the event goes to the host. The
    // arguments are in natural order (VT_I4 numbers, VT_BSTR texts). The
    // automation layer defines this member; the table operations only call it.
    void FireGridEvent(DISPID dispid, VARIANT* pArgs, UINT cArgs);
    void FireSelectCell(LONG lRow, LONG lCol);
    void FireGridEdited(LONG lRow, LONG lCol, LPCSTR pszText);
    void FireRButtonDown(LONG nFlags, LONG lRow, LONG lCol);
    void FireRButtonUp(LONG nFlags, LONG lRow, LONG lCol);
    void FireRButtonDBClick(LONG nFlags, LONG lRow, LONG lCol);
    void FireTopLeftChanged();
    void FireDblClkColumnHead(LONG lCol);

    // ---- Cell values, field types and display formatting -------------------

    // nTextBytes counts the text's bytes when it is known (a BSTR's length),
    // so that a handle of a BLOB or PIC cell may hold zero bytes; -1 reads
    // up to the terminator.
    BOOL SetCellText(LONG iRow, LONG iCol, LPCSTR lpszText, int nTextBytes = -1);
    CString GetCellText(LONG iRow, LONG iCol) const;
    BOOL SetCellNumber(LONG lRow, LONG lCol, double dblValue);
    double GetCellNumber(LONG lRow, LONG lCol) const;
    CString GetCellDisString(LONG lRow, LONG lCol) const;
    double SumOfColumn(LONG lColumn, LONG lStartRow, LONG lRowCount) const;
    BOOL IsCellTextChanged(LONG lRow, LONG lCol, LPCSTR lpszText) const;
    // The display text shared by the painter, the printer and
    // GetCellDisString; *pnMissingDecimals gets the places a decimal-point
    // aligned text column lacks (0 otherwise).
    CString FormatCellText(LONG lRow, LONG lCol, int* pnMissingDecimals = nullptr) const;
    // The handle a BLOB or PIC cell holds; NULL for other cells.
    HGLOBAL GetCellHandle(LONG lRow, LONG lCol) const;
    // Stores a live global-memory handle in a BLOB or PIC cell (the host keeps
    // owning it); FALSE for other columns or a handle that is not live.
    BOOL SetCellHandle(LONG lRow, LONG lCol, HGLOBAL hData);

    SHORT SetFieldType(LONG iFieldindex, SHORT siValue);
    SHORT GetFieldType(LONG lColumn) const;
    BOOL SetFieldFloatPrecision(LONG lFieldIndex, SHORT siPrecision);
    BOOL SetFieldDateFormat(LONG lField, BOOL UseNow, BOOL Is24, LONG dwType);
    BOOL SetBoolIconHandle(HICON hIconTrue, HICON hIconFalse);
    BOOL GetBoolIconHandle(HICON* phIconTrue, HICON* phIconFalse) const;

    BOOL InitData(LPSTR* pData, LONG* pColWidths, LONG ColCount, LONG RowCount, LONG FixedColCount, LONG FixedRowCount);
    BOOL SetDataMode(BOOL bExternalData);
    BOOL DeleteContent();
    void SetDrawFlag(BOOL bDraw);

    // ---- Row and column operations, sorting, selection and row/column data -

    BOOL InsertRow(LONG lRowAfter, LONG lInsertCount);
    BOOL DeleteRow(LONG lStartLine, LONG lLineNum);
    BOOL SwapRow(LONG lRow1, LONG lRow2);
    BOOL CopyRowToRow(LONG lRowTo, LONG lRowFrom);
    BOOL InsertColumn(LONG lColAfter, LONG lInsertCount);
    BOOL DeleteColumn(LONG lStartColumn, LONG lColumnCount);
    BOOL SwapColumn(LONG lColumn1, LONG lColumn2);
    BOOL CopyColToCol(LONG lColTo, LONG lColFrom);

    BOOL OrderByCol(LONG lColumn, BOOL bInc);
    BOOL OrderByColumn(LONG lColumn, BOOL bAsString, BOOL bInc);
    BOOL OrderByColumnEx(LPCSTR lpszOrderDesc, BOOL bAsString, BOOL bInc);
    // Native callers only: the comparator is an address.
    BOOL UserDefinedSort(GRIDSORTPROC pfnSortFunction, BOOL bSortByRow);

    BOOL SetColumnWidth(LONG lCol, LONG lWidth);
    LONG GetColumnWidth(LONG lCol) const;
    BOOL SetRowTextColor(LONG lRow, OLE_COLOR lIndex);
    BOOL SetRowBackColor(LONG lRow, OLE_COLOR crColor);
    LONG SetRowImageIndex(LONG lRow, LONG lIndex);
    LONG SetRowData(LONG lRow, LONG dwRowData);
    LONG GetRowData(LONG lRow) const;
    LONG SetColData(LONG lCol, LONG dwColData);
    LONG GetColData(LONG lCol) const;
    BOOL SelectRow(LONG lRow, BOOL bAddSel);
    BOOL SetFocusToCell(LONG lRow, LONG lCol);
    LONG GetCurrentRow() const { return m_nCurrentRow; }
    void SetCurrentRow(LONG nNew);
    LONG GetCurrentColumn() const { return m_nCurrentCol; }
    void SetCurrentColumn(LONG nNew);
    BOOL EnsureVisible(LONG lRow, LONG lCol);
    BOOL GetCellFromPos(LONG xPos, LONG yPos, LONG* pRow, LONG* pCol);
    LONG GetTopIndex() const { return m_nCurrentMinRow; }
    LONG GetDisRowCount() const { return m_layout.nVisibleRows; }

    BOOL SelectCellAt(LONG lRow, LONG lCol);
    BOOL GetCellRect(LONG lRow, LONG lCol, CRect* pRect) const;
    void AutoFitColumn(LONG lCol);
    LONG GetRowHeightPixels() const { return m_layout.nTextHeight + m_nRowDistance; }

    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnKillFocus(CWnd* pNewWnd);
    void OnSetFocus(CWnd* pOldWnd);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    // In-place editing; the in-place editor fills these.
    BOOL StartCellEdit(LONG lRow, LONG lCol);
    BOOL CommitCellEdit();
    BOOL EndEdit();
    void HideCellEditors();
    // Hides the drop-down list; when it had the keyboard, the grid takes it
    // back, so the next keys reach the grid and not a hidden list.
    void HideDropList();
    void RedrawCell(LONG lRow, LONG lCol);

    // ---- Mouse, keyboard and window messages (grid/input) --------------------

    // What the held left button is doing (m_nPressedPart holds it).
    enum MouseModeValue : LONG {
        MM_IDLE = 0,
        MM_LEFTARROW = 5,
        MM_RIGHTARROW = 6,
        MM_PAGELEFT = 7,
        MM_PAGERIGHT = 8,
        MM_HTHUMB = 9,
        MM_UPARROW = 16,
        MM_DOWNARROW = 17,
        MM_PAGEUP = 18,
        MM_PAGEDOWN = 19,
        MM_VTHUMB = 20,
        MM_DATACELL = 21,
        MM_DRAGBELOW = 22,
        MM_DRAGABOVE = 23,
        MM_COLHEADDBL = 24,
        MM_COLHEAD = 25,
        MM_ROWHEADDBL = 32,
        MM_ROWHEAD = 33,
    };
    // The parts of the grid's own scroll bars, in the order a press tests them.
    enum ScrollPart : int {
        SP_LEFTARROW,
        SP_RIGHTARROW,
        SP_PAGELEFT,
        SP_PAGERIGHT,
        SP_HTHUMB,
        SP_UPARROW,
        SP_DOWNARROW,
        SP_PAGEUP,
        SP_PAGEDOWN,
        SP_VTHUMB,
        SP_HBAR,
        SP_VBAR,
        SP_COUNT
    };
    enum ScrollStep : int { SCROLL_LINE = 0,
                            SCROLL_PAGE = 1 };
    // Child window ids and the auto-repeat timers.
    enum : UINT { IDC_GRID_EDIT = 1000,
                  IDC_GRID_LIST = 1001,
                  TIMER_REPEAT_FIRST = 1,
                  TIMER_REPEAT = 2 };

    // Interaction state of the mouse and the keys; none of it is persisted.
    struct InputState
    {
        LONG nPressedHeadIndex = -1;
        BOOL bPressed = FALSE;
        LONG nDragAnchorRow = -1;
        LONG nLastDragRow = -1;
        CPoint ptLastMouse{0, 0};
        BOOL bResizeArmed = FALSE;
        LONG nResizeColumn = -1;
        LONG nResizeColumnLeft = 0;
        BOOL bResizeStopped = FALSE;
        BOOL bResizeCollapsed = FALSE;
        BOOL bReshowEditor = FALSE;
        CRect rcSavedThumb{0, 0, 0, 0};
        CRect rcSavedPageBefore{0, 0, 0, 0};
        CRect rcSavedPageAfter{0, 0, 0, 0};
        LONG nRowJumpNumber = 0;
        BOOL bRowJumpArmed = FALSE;
        CString strTypeAhead;  // typed while the list is shown; emptied at every key release
    };
    InputState m_input;
    // The editor, list and tip windows' objects, made with the control.
    struct InputParts;
    class InputPartsHolder
    {
    public:
        InputPartsHolder();
        ~InputPartsHolder();
        InputPartsHolder(const InputPartsHolder&) = delete;
        InputPartsHolder& operator=(const InputPartsHolder&) = delete;
        InputParts* m_pParts;
    };
    InputPartsHolder m_inputParts;

    // The window's messages (message map in grid/input/GridWindow.cpp).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    BOOL SetShowCol(LONG iCol, BOOL bShow);
    class CGridTipWnd* GetTipWnd() const;
    class CCellDropList* GetDropList() const;

    // Mouse.
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // The index of the title column head under a point of the title band, -1 for none.
    LONG TitleHeadAt(CPoint point) const;

    // Scroll steps shared with the keys.
    void ScrollUp(int nStep);
    void ScrollDown(int nStep);
    void ScrollLeft(int nStep);
    void ScrollRight(int nStep);
    void PlaceVerticalThumb(int nDirection);
    // A scroll-bar part as the last layout placed it (empty when not shown).
    CRect ScrollPartRect(int nPart) const;
    void SetScrollPartRect(int nPart, const CRect& rc);

    // Keys.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL MoveLeft(BOOL bForced);
    BOOL MoveRight(BOOL bForced);
    BOOL MoveUp();
    BOOL MoveDown();
    BOOL MoveFirstColumn();
    BOOL MoveLastColumn();
    BOOL MoveFirstRow();
    BOOL MoveLastRow();

    // The binding's check before the current row moves to lToRow (TRUE
    // without a binding), and the boolean toggle's field write, reported
    // through the binding when it fails.
    BOOL RowMoveAllowed(LONG lToRow);
    void WriteBoundBool(LONG lCol, bool bValue);
    // The keys' record operations: Esc's cancel and reload, Delete, and the
    // store-then-append of a move down from the last row. Each takes the row
    // count and current row from the binding when it succeeds and reports
    // through the binding when it fails; FALSE when nothing changed.
    BOOL CancelBoundRecord();
    BOOL DeleteBoundRecord();
    BOOL AppendBoundRecord();
    // The process's current control: set by the constructor, painting, focus
    // gain, showing the window and sorting; cleared when that control goes.
    static CQuadrilleCtrl* GetCurrentCtrl();
    void MakeCurrentCtrl();
    // The grid's own cursors (134, 135, 137, 139, 213, 217), drawn in code.
    static HCURSOR LoadGridCursor(UINT nID);
    BOOL m_bUseDefaultDataViewWnd = TRUE;

private:
    void OfferTip(CPoint point);
    void DragSelection(UINT nFlags, CPoint point);
    void DragThumb(CPoint point);
    void DragColumnEdge(CPoint point);
    DECLARE_MESSAGE_MAP()

public:
    // ---- In-place editing (grid/input/CellEdit*.cpp) -------------------------
    BOOL EditCell(LONG lRow, LONG lCol);
    // Places, configures and shows the editor over the cell; every paint of
    // the current cell calls it while the edit-mode flag is set.
    void BeginCellEdit(LONG lRow, LONG lCol);
    void ShowCellButton(LONG lRow, LONG lCol, LONG nKind);
    void OpenCellInput();
    // The field value viewer over a long-text, picture or binary cell.
    void OpenFieldViewer(LONG lRow, LONG lCol);
    void ShowDropList(LONG lRow, LONG lCol);
    void OnDropListSelect();
    BOOL IsInPaintedView(LONG lRow, LONG lCol) const;
    BOOL GetEditorRect(LONG lRow, LONG lCol, CRect* pRect) const;
    // A BOOL cell may toggle: ReadOnly off and, with a binding, an updatable record.
    BOOL CanToggleBoolCell() const;
    // Writes a committed text into the field bound to lCol (begin-edit first);
    // FALSE, reported through the binding, when it cannot.
    BOOL WriteBoundField(LONG lCol, const CString& strText);
    GridLayout DataLayout() const;
    class CCellMaskEdit* CellEditor() const;
    mx::grid::IGridRecordBinding* m_pRecordBinding = nullptr;  // not owned
    LONG m_nEditorLastRow = 0;
    LONG m_nEditorLastCol = 0;
    LONG m_nListLastRow = 0;
    LONG m_nListLastCol = 0;
    BOOL m_bEndingEdit = FALSE;

    // Title hooks the report cells define (column edges of the title's
    // bottom line; title cells following a column width change; the caption
    // of the first title cell whose right edge reaches x) and the designer's
    // characters (grid/design, TRUE when a cell was selected alone).
    void CollectTitleEdges(std::vector<LONG>& edges) const;
    void SortTitleEdges(std::vector<LONG>& edges) const;
    void ShiftTitleForColumnWidth(LONG lCol, LONG lDelta);
    BOOL OnDesignerChar(UINT nChar);
    BOOL GetTitleCaptionReaching(LONG xRight, CString* pCaption) const;

    // Gives columns the widths between the title's bottom-line edges; with
    // bOthersDefault the columns beyond the edges get 80.
    void DeriveWidthsFromTitle(BOOL bOthersDefault);
    // Before the first paint the client height is the extent's; a title
    // height is never taller than it.
    LONG BoundTitleHeight(LONG nHeight) const;

    // ---- Grid drawing (GridPaint.cpp; geometry in GridLayout.h) -------------

    // Paints the whole control into pDC within rcBounds (the client area):
    // laid out first, drawn into one off-screen bitmap, copied in one block.
    void OnDraw(CDC* pDC, const CRect& rcBounds);
    // The same paint straight into dc, without the double buffer (FALSE
    // while the draw flag is off or the background cannot be made).
    BOOL PaintGrid(CDC& dc, const CRect& rcBounds);
    BOOL PrepareBackground(CDC* pDC);
    HGLOBAL GetPictureData() const;
    void SetPictureData(HGLOBAL hData);
    BOOL SetBitmap(HBITMAP hBitmap);
    BOOL ReleasePicData(HGLOBAL hData);
    CPictureData m_picture;               // the background picture
    HBITMAP m_hAttachedBitmap = nullptr;  // SetBitmap's, never deleted here
    BOOL m_bUseAttachedBitmap = FALSE;
    BOOL m_bBackgroundReady = FALSE;  // the background device bitmap matches the picture
    class PaintSurfaces;              // the background and double-buffer DCs kept between paints
    struct PaintSurfacesHolder
    {
        PaintSurfacesHolder();
        ~PaintSurfacesHolder();
        PaintSurfacesHolder(const PaintSurfacesHolder&) = delete;
        PaintSurfacesHolder& operator=(const PaintSurfacesHolder&) = delete;
        PaintSurfaces* p;
    } m_paint;

    // ---- table state ---------------------------------------------------------

    LONG m_nRowCount = 0;
    LONG m_nColCount = 0;
    LPSTR* m_ppCells = nullptr;  // row-major, RowCount x ColCount entries
    // The entries allocated for the grid's own cells (at least RowCount x
    // ColCount): rows added at the end fill the room before the array grows.
    std::size_t m_nCellCapacity = 0;
    std::vector<GridField> m_fields;
    std::vector<GridRow> m_rows;
    LONG m_nFixedRowCount = 0;
    LONG m_nFixedColCount = 0;
    LONG m_nCurrentMinRow = 0;
    LONG m_nCurrentMinCol = 0;
    LONG m_nCurrentRow = -1;
    LONG m_nCurrentCol = -1;
    BOOL m_bExternalData = FALSE;
    BOOL m_bDBOwned = FALSE;
    BOOL m_bDBGridMode = FALSE;
    BOOL m_bEditMode = FALSE;
    LONG m_nSelInputMode = 2;  // 0 mouse press, 1 keyboard, 2 none
    LONG m_nMouseAnchor = 0;
    BOOL m_bMouseAnchorSet = FALSE;
    LONG m_nKeyAnchor = 0;
    BOOL m_bKeyAnchorSet = FALSE;
    BOOL m_bDrawFlag = TRUE;
    BOOL m_bSortAllRows = FALSE;
    BOOL m_bKeySeen = FALSE;
    LONG m_nShiftStateOverride = -1;  // tests fix the modifier keys; -1 reads them
    GridLayout m_layout;

    // ---- appearance ---------------------------------------------------------

    OLE_COLOR m_crTextColor;
    OLE_COLOR m_crGridBackColor;
    OLE_COLOR m_crSelTextColor;
    OLE_COLOR m_crSelBkColor;
    OLE_COLOR m_crGridLineColor;
    LONG m_nGridLineType = 0;
    OLE_COLOR m_crTopFixedBkColor;
    OLE_COLOR m_crTopFixedTextColor;
    OLE_COLOR m_crLeftFixedBkColor;
    OLE_COLOR m_crLeftFixedTextColor;
    OLE_COLOR m_crFixedBkColor;
    OLE_COLOR m_crFixedTextColor;
    BOOL m_bTopFixedButtonStyle = FALSE;
    BOOL m_bLeftFixedButtonStyle = FALSE;
    SHORT m_nRowDistance = 4;
    BOOL m_bBorder3D = FALSE;
    WORD m_nBorderWidth = 2;
    HIMAGELIST m_hImageList = nullptr;
    SHORT m_nSelectedImageIndex = 0;
    HICON m_hIconTrue = nullptr;
    HICON m_hIconFalse = nullptr;
    CString m_strPicText;
    CString m_strBlobText;
    CString m_strMemoText;
    CString m_strBoolTrue;
    CString m_strBoolFalse;
    CString m_strCurrencyMark;
    CString m_strDateFormat;
    CString m_strBkgrndMap;
    BOOL m_bTile = TRUE;
    CFont* m_pControlFont = nullptr;  // the painter's font; null = the DC's

    BOOL m_bRowSelectFlag = FALSE;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bMultiSelFlag = FALSE;
    BOOL m_bAlignToAllClient = FALSE;
    BOOL m_bColWidthFixed = FALSE;
    SHORT m_nEnterMoveWay = 3;
    LONG m_nDisToLeftBorder = 5;
    LONG m_nDisToRightBorder = 5;
    LONG m_nDisToTopBorder = 5;
    LONG m_nDisToBottomBorder = 5;
    CWnd* m_pEditWnd = nullptr;      // in-cell editor, once created
    CWnd* m_pDropListWnd = nullptr;  // drop-down list, once created
    CRect m_rcDropButton{0, 0, 0, 0};
    LONG m_nPressedRow = -1;
    LONG m_nPressedCol = -1;
    LONG m_nPressedPart = 0;

    // Report cells: title, foot, page head and page foot bands (grid/report)
    // The members forward to the report-cell state (QuadrilleReport.h, whose
    // ReportState is a mx::grid::CReportCells bound to this control). Names
    // arrive in the system code page; handles are global-memory handles.

    struct ReportState;
    ReportState& Report() const;

    void SetOpFocus(BOOL bAtHead);
    BOOL AddGridTitleCell(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom);
    BOOL AddGridFootCell(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom);
    BOOL AddPageHeadCell(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom);
    BOOL AddPageFootCell(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom);
    BOOL SetGridTitleCellCaption(LPCSTR lpszName, LPCSTR lpszContent);
    BOOL SetGridFootCellCaption(LPCSTR lpszName, LPCSTR lpszContent);
    BOOL SetPageHeadCellCaption(LPCSTR lpszName, LPCSTR lpszContent);
    BOOL SetPageFootCellCaption(LPCSTR lpszName, LPCSTR lpszContent);
    BOOL ChangeGridTitleCellName(LPCSTR lpszOldName, LPCSTR lpszNewName);
    BOOL ChangeGridFootCellName(LPCSTR lpszOldName, LPCSTR lpszNewName);
    BOOL ChangePageHeadCellName(LPCSTR lpszOldName, LPCSTR lpszNewName);
    BOOL ChangePageFootCellName(LPCSTR lpszOldName, LPCSTR lpszNewName);
    BOOL SetGridTitleSomeWidth(LPCSTR lpszName, LONG lOption, LONG lWidth);
    BOOL SetGridFootSomeWidth(LPCSTR lpszName, LONG lOption, LONG lWidth);
    BOOL SetPageHeadCellSomeWidth(LPCSTR lpszName, LONG lOption, LONG lWidth);
    BOOL SetPageFootCellSomeWidth(LPCSTR lpszName, LONG lOption, LONG lWidth);
    BOOL SetGridTitleCellSomeColor(LPCSTR lpszName, LONG lOption, OLE_COLOR crColor);
    BOOL SetGridFootCellSomeColor(LPCSTR lpszName, LONG lOption, OLE_COLOR crColor);
    BOOL SetPageHeadCellSomeColor(LPCSTR lpszName, LONG lOption, OLE_COLOR crColor);
    BOOL SetPageFootCellSomeColor(LPCSTR lpszName, LONG lOption, OLE_COLOR crColor);
    BOOL SetGridTitleCellAlign(LPCSTR lpszName, LONG lAlign);
    BOOL SetGridFootCellAlign(LPCSTR lpszName, LONG lAlign);
    BOOL SetPageHeadCellAlign(LPCSTR lpszName, LONG lAlign);
    BOOL SetPageFootCellAlign(LPCSTR lpszName, LONG lAlign);
    BOOL SetGridTitleCellPosition(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom);
    BOOL SetGridFootCellPosition(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom);
    BOOL SetPageHeadCellCellPosition(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom);
    BOOL SetPageFootCellCellPosition(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom);
    // Native callers only: lpFont is the address of a LOGFONT.
    BOOL SetGridTitleCellFont(LPCSTR lpszName, const LOGFONT* lpFont);
    BOOL SetGridFootCellFont(LPCSTR lpszName, const LOGFONT* lpFont);
    BOOL SetPageHeadCellFont(LPCSTR lpszName, const LOGFONT* lpFont);
    BOOL SetPageFootCellFont(LPCSTR lpszName, const LOGFONT* lpFont);
    BOOL SetGridTitleCellFontEx(LPCSTR lpszName, LONG nHeight, LONG nWidth, LONG nEscapement, LONG nOrientation,
                                LONG nWeight, SHORT bItalic, SHORT bUnderline, SHORT cStrikeOut, SHORT nCharSet,
                                SHORT nOutPrecision, SHORT nClipPrecision, SHORT nQuality, SHORT nPitchAndFamily,
                                LPCSTR lpszFacename);
    BOOL SetGridFootCellFontEx(LPCSTR lpszName, LONG nHeight, LONG nWidth, LONG nEscapement, LONG nOrientation,
                               LONG nWeight, SHORT bItalic, SHORT bUnderline, SHORT cStrikeOut, SHORT nCharSet,
                               SHORT nOutPrecision, SHORT nClipPrecision, SHORT nQuality, SHORT nPitchAndFamily,
                               LPCSTR lpszFacename);
    BOOL SetPageHeadCellFontEx(LPCSTR lpszName, LONG nHeight, LONG nWidth, LONG nEscapement, LONG nOrientation,
                               LONG nWeight, SHORT bItalic, SHORT bUnderline, SHORT cStrikeOut, SHORT nCharSet,
                               SHORT nOutPrecision, SHORT nClipPrecision, SHORT nQuality, SHORT nPitchAndFamily,
                               LPCSTR lpszFacename);
    BOOL SetPageFootCellFontEx(LPCSTR lpszName, LONG nHeight, LONG nWidth, LONG nEscapement, LONG nOrientation,
                               LONG nWeight, SHORT bItalic, SHORT bUnderline, SHORT cStrikeOut, SHORT nCharSet,
                               SHORT nOutPrecision, SHORT nClipPrecision, SHORT nQuality, SHORT nPitchAndFamily,
                               LPCSTR lpszFacename);
    LONG GetGridTitleCellAlign(LPCSTR lpszName);
    LONG GetGridFootCellAlign(LPCSTR lpszName);
    LONG GetPageHeadCellAlign(LPCSTR lpszName) const;
    LONG GetPageFootCellAlign(LPCSTR lpszName) const;
    CString GetGridTitleCellCaption(LPCSTR lpszName);
    CString GetGridFootCellCaption(LPCSTR lpszName);
    CString GetPageHeadCellCaption(LPCSTR lpszName) const;
    CString GetPageFootCellCaption(LPCSTR lpszName) const;
    BOOL GetGridTitleCellPosition(LPCSTR lpszName, LONG* pLeft, LONG* pTop, LONG* pRight, LONG* pBottom);
    BOOL GetGridFootCellPosition(LPCSTR lpszName, LONG* pLeft, LONG* pTop, LONG* pRight, LONG* pBottom);
    BOOL GetPageHeadCellCellPosition(LPCSTR lpszName, LONG* pLeft, LONG* pTop, LONG* pRight, LONG* pBottom) const;
    BOOL GetPageFootCellCellPosition(LPCSTR lpszName, LONG* pLeft, LONG* pTop, LONG* pRight, LONG* pBottom) const;
    LONG GetGridTitleSomeWidth(LPCSTR lpszName, LONG lOption);
    LONG GetGridFootSomeWidth(LPCSTR lpszName, LONG lOption);
    LONG GetPageHeadCellSomeWidth(LPCSTR lpszName, LONG lOption) const;
    LONG GetPageFootCellSomeWidth(LPCSTR lpszName, LONG lOption) const;
    LONG GetGridTitleCellSomeColor(LPCSTR lpszName, LONG lOption);
    LONG GetGridFootCellSomeColor(LPCSTR lpszName, LONG lOption);
    LONG GetPageHeadCellSomeColor(LPCSTR lpszName, LONG lOption) const;
    LONG GetPageFootCellSomeColor(LPCSTR lpszName, LONG lOption) const;
    // Native callers only: the record inside the control, valid until the
    // cell is removed; a copy of its LOGFONT.
    struct GridTitleCell* GetGridTitleCellByName(LPCSTR lpszName) const;
    struct GridTitleCell* GetGridFootCellByName(LPCSTR lpszName) const;
    BOOL GetGridTitleCellFont(LPCSTR lpszName, LOGFONT* lpFont) const;
    BOOL GetGridFootCellFont(LPCSTR lpszName, LOGFONT* lpFont);
    // The name of the title cell at iIndex; *pbFound FALSE (and an empty
    // text) when there is none, which dispatch answers with a null string.
    CString GetGridTitleCellName(LONG iIndex, BOOL* pbFound = nullptr) const;
    BOOL GetGridTitleEditable() const;
    void SetGridTitleEditable(BOOL bNew);
    BOOL GetSaveGridTitleToFile() const;
    void SetSaveGridTitleToFile(BOOL bNew);
    // Runs the SelectTitleCell event code, then fires the event.
    void FireSelectTitleCell();

    // The title and foot designer (grid/design): its automation members and
    // the parts of the window's mouse and key handlers it takes (TRUE: the
    // designer handled it).
    CString GetSelectedTitleCellName();
    LONG GetUndoCount();
    LONG GetRedoCount();
    void GridTitleSelectAll();
    BOOL DoUndo();
    BOOL DoRedo();
    BOOL CanCut();
    BOOL CanCopy();
    BOOL CanPaste();
    void DoCut();
    void DoCopy();
    void DoPaste();
    BOOL DesignerSetCursor(CPoint point);
    BOOL DesignerPress(UINT nFlags, CPoint point);
    void DesignerRelease();
    BOOL DesignerMouseMove(CPoint point);
    BOOL DesignerDoubleClick(UINT nFlags, CPoint point);
    // A key with a band focused; *pbConsumed: the pre-translation consumes it.
    BOOL DesignerKeyDown(UINT nChar, BOOL* pbConsumed);
    void DesignerKeyUp(UINT nChar);

    // Title and foot blobs and title files.
    HGLOBAL GetGridTitleData() const;
    HGLOBAL GetGridFootData() const;
    BOOL ReleaseGridTitleData(HGLOBAL hHandle);
    void SetGridTitleData(HGLOBAL hTitleData);
    void SetGridFootData(HGLOBAL hFootData);
    BOOL ReadTitleBlob(const void* pData, SIZE_T nBytes);
    BOOL ReadFootBlob(const void* pData, SIZE_T nBytes);
    BOOL SaveGridTitle(LPCSTR lpszFileName) const;
    BOOL LoadGridTitleFromFile(LPCSTR lpszFileName);
    BOOL LoadGridFootFromFile(LPCSTR lpszFileName);
    // Empties one set (0 title, 1 foot, 2 page head, 3 page foot) with the
    // selection and undo history that point into it: the Operate clear
    // codes and the template loader call this.
    void ClearReportBand(int nBand);

    // Title layout and drawing.
    void CollectBottomLineCells(std::vector<CRect>& list) const;
    void DrawTitleBand(class CDC& dc) const;
    void DrawFootBand(class CDC& dc) const;
    void DrawTitleCell(const GridTitleCell& cell, class CDC& dc, int dx, float scale, BOOL bPreview,
                       class CRgn* pRegion) const;
    void DrawFootCell(const GridTitleCell& cell, class CDC& dc, int dx, const CRect& rcClip, float scale,
                      BOOL bPreview, class CRgn* pRegion) const;
    void DrawCellHandles(const GridTitleCell& cell, class CDC& dc, int dx, BOOL bPrimary) const;
    // While the mouse resizes a column the pending column-width record waits
    // for the button's release; otherwise SetColumnWidth pushes it at once.
    BOOL m_bColumnResizeDrag = FALSE;

    class ReportStateHolder
    {
    public:
        explicit ReportStateHolder(CQuadrilleCtrl& grid);
        ~ReportStateHolder();
        ReportStateHolder(const ReportStateHolder&) = delete;
        ReportStateHolder& operator=(const ReportStateHolder&) = delete;
        ReportState* m_pState;
    };
    ReportStateHolder m_report{*this};


    // Automation: options, operate codes, events and scripts (grid/automation)

    // The component factory's maker (one reference for the caller).
    static IDispatch* CreateInstance();
    const mx::DispTable* GetDispTable() const override;

    // Options (SetOption/GetOption codes) and operate codes.
    BOOL SetOption(LONG lOption, const VARIANT& var);
    VARIANT GetOption(LONG lOption);
    BOOL Operate(LONG lOption);
    BOOL SetFieldAlign(LONG iFieldindex, SHORT siValue);
    void SetBoolDisString(LPCSTR lpszTrue, LPCSTR lpszFalse);
    void SetPrintPreviewPageFormat(LPCSTR lpszFormat);
    void SetPreviewWndCaption(LPCSTR lpszCaption);
    LONG GetRowHeight() const;
    BOOL IsRowSelected(LONG lRow) const;
    BOOL SetPrintParam(BOOL bTextWrap, BOOL bWrapAcrossPage, BOOL bPrintPageNo);
    void SetPaperSize(SHORT iPaperIdex, SHORT iPaperLength, SHORT iPaperWidth);
    CString GetFieldDTFStr(LONG lCol) const;
    void SetFieldDTFStr(LONG lCol, LPCSTR strDTF);
    CString GetFieldCMStr(LONG lCol) const;
    void SetFieldCMStr(LONG lCol, LPCSTR strCM);
    LONG GetPMarginLeft() const { return m_nPMarginLeft; }
    void SetPMarginLeft(LONG n);
    LONG GetPMarginTop() const { return m_nPMarginTop; }
    void SetPMarginTop(LONG n);
    LONG GetPMarginRight() const { return m_nPMarginRight; }
    void SetPMarginRight(LONG n);
    LONG GetPMarginBottom() const { return m_nPMarginBottom; }
    void SetPMarginBottom(LONG n);
    BOOL GetModified() const { return IsModified(); }
    void SetModified(BOOL bNew) { SetModifiedFlag(bNew); }
    BOOL GetBorder3D() const { return m_bBorder3D; }
    void SetBorder3D(BOOL bNew);
    void AboutBox();

    // Event scripts.
    BOOL SetEventCode(LPCSTR lpszEvent, LPCSTR lpszCode);
    CString GetEventCode(LPCSTR lpszEventName) const;
    LONG GetEventCodes() const;
    void SetEventCodes(LONG nNewValue);
    BOOL GetEnableScript() const { return m_scripts.m_bEnableScript; }
    void SetEnableScript(BOOL bNew);
    void RebuildEventScript() { m_scripts.Rebuild(); }
    void RunEventScript(LPCSTR lpszStatement) { m_scripts.RunStatement(lpszStatement); }
    mxgrid::CGridEventScripts& Scripts() { return m_scripts; }
    // The events the automation layer fires itself; the stock ones run
    // their statements before the framework fires them.
    void FireBeforePrintPage(LONG lFromRow, LONG lToRow, LONG lPageNumX, LONG lPageNumY, LONG lFromCol, LONG lToCol,
                             SHORT nCopy);
    void FireMouseMove(SHORT nButton, SHORT nShiftState, OLE_XPOS_PIXELS x, OLE_YPOS_PIXELS y) override;
    void FireKeyDown(USHORT* pnChar, SHORT nShiftState) override;
    void FireKeyUp(USHORT* pnChar, SHORT nShiftState) override;

    // Print members and switches (plain data of the dispatch interface).
    BOOL m_bSavePicToRes = FALSE;
    BOOL m_bPrintFrameLeft = FALSE;
    BOOL m_bPrintFrameTop = FALSE;
    BOOL m_bPrintFrameRight = FALSE;
    BOOL m_bPrintFrameBottom = FALSE;
    LONG m_nPrintFrameWidth = 1;
    OLE_COLOR m_crPrintFrameColor = GetSysColor(COLOR_WINDOWTEXT);
    LONG m_nPrintPaperSize = 9;
    BOOL m_bPrintLandscape = FALSE;
    LONG m_nPMarginLeft = 100;
    LONG m_nPMarginTop = 100;
    LONG m_nPMarginRight = 100;
    LONG m_nPMarginBottom = 100;
    BOOL m_bDbDisFieldName = TRUE;
    BOOL m_bDbSavePwd = TRUE;
    BOOL m_bDbAskPwd = TRUE;
    BOOL m_bPrintWrap = TRUE;
    BOOL m_bPrintPageWrap = TRUE;
    BOOL m_bPrintPic = TRUE;
    LONG m_nPrintRemainderTitle = 1;
    BOOL m_bPrintCenter = TRUE;
    BOOL m_bPrintPageNo = TRUE;
    SHORT m_nPaperLength = 0;
    SHORT m_nPaperWidth = 0;
    CString m_strPreviewCaption{"表格打印预览"};
    CString m_strPreviewPageFormat{"第 %d 页 共 %d 页"};
    RECT m_rcPrintPage{0, 0, 0, 0};  // the print view's page rectangle

    // ---- Printing and preview (grid/print) -----------------------------------
    // Preview (bPreview) or direct print through the process's one print
    // dialog. FALSE when no printer answers, when a print or preview of the
    // process is already running, or when the printer fails.
    BOOL PrintGrid(BOOL bPreview, BOOL bPrintSetup);
    // Rows per printed page; 0 or less fits as many as the page holds.
    void SetPrintPageLineNum(LONG lNum);
    LONG GetPrintPageLineNum() const { return m_nPrintPageLineNum; }
    // The option codes the print view answers (paper width and height, page
    // counts, data height, print ratio); an empty variant for other codes.
    VARIANT GetPrintOption(LONG lOption);
    // The data rectangle of the current page (OP_GET_PRINTSCALE), kept in
    // m_rcPrintPage; recomputed only while this grid's print run goes on.
    RECT* ComputePrintPageRect();
    // Report cells on a printer page: cell geometry in screen pixels, shifted
    // by -dx and converted with the two devices' resolutions, clipped
    // horizontally to rcClip (printer pixels; a foot cell's y counts upward
    // from rcClip's bottom).
    void PrintTitleCell(const struct GridTitleCell& cell, CDC* pDC, int dx, const CRect& rcClip) const;
    void PrintFootCell(const struct GridTitleCell& cell, CDC* pDC, int dx, const CRect& rcClip) const;
    LONG m_nPrintPageLineNum = -1;  // not persisted
    BOOL m_bPreviewing = FALSE;     // a preview of this grid runs
    BOOL m_bPrintingNow = FALSE;    // a direct print of this grid runs
    // Where printing fetches the picture blocks of PIC columns (a bound
    // recordset); null prints their display text.
    mx::grid::IGridPrintPictures* m_pPrintPictures = nullptr;

    void (*m_pfnAddList)(LONG hWndList, LONG lRow, LONG lCol) = nullptr;  // the host's list-fill callback

    // The title and foot heights of the report cells (OP_PRTHEADHEIGHT, OP_PRTFOOTHEIGHT).
    void SetReportHeight(bool bFoot, LONG nHeight);
    LONG GetReportHeight(bool bFoot) const;

    // Persistence: property exchange, grid data, resource blocks and files,
    // report templates (grid/automation GridStore*.cpp).

    // The database binding's settings as stored states and templates carry
    // them; storing them never connects (the host opens the database).
    struct DbSettings
    {
        CString strServer;
        CString strDatabase;
        CString strUser;
        CString strPassword;
        CString strSQL;
        CString strTableName;
        std::vector<std::pair<CString, CString>> keys;    // DBAddPrimaryKey
        std::vector<std::pair<CString, CString>> fields;  // DBAddField
    };
    DbSettings m_dbSettings;
    void DoPropExchange(CPropExchange* pPX) override;
    HGLOBAL GetGridData() const;
    // Takes the block over (frees it) unless it is null or 7 bytes or fewer.
    void SetGridData(HGLOBAL hGridData);
    BOOL WriteResToFile(LPCSTR lpszFileName);
    BOOL LoadFromResFile(LPCSTR lpszResFile);
    HGLOBAL WriteResToBlob();
    BOOL LoadResFromBlob(HGLOBAL hRes);
    HGLOBAL GetResData() { return WriteResToBlob(); }
    void SetResData(HGLOBAL hRes) { LoadResFromBlob(hRes); }
    HGLOBAL GetReportTemplateData() const;
    BOOL LoadReportTemplateFromMemory(HGLOBAL hMemory);
    BOOL LoadReportTemplateFromFile(LPCSTR lpszFileName);
    // A template's bytes; bFetched marks content that came over the network,
    // which loads without its event codes.
    BOOL LoadTemplateStream(const BYTE* pData, size_t nBytes, bool bFetched);
    void DBAddField(LPCSTR strFieldName, LPCSTR strFieldDisName);
    void DBAddPrimaryKey(LPCSTR strPkName, LPCSTR strPkDisName);
    CString GetstrSQL() const { return m_dbSettings.strSQL; }
    // Reconnects and runs the query when a database name is stored.
    void SetstrSQL(LPCSTR v);
    CString GetstrDatabase() const { return m_dbSettings.strDatabase; }
    void SetstrDatabase(LPCSTR v) { m_dbSettings.strDatabase = v ? v : ""; }
    CString GetstrTableName() const { return m_dbSettings.strTableName; }
    // Empties the field and key lists.
    void SetstrTableName(LPCSTR v);

    // The database binding (GridDbBinding.cpp): the connection and the
    // recordset objects, made on first use and released with the control.
    BOOL OpenDatabase(LPCSTR lpszServer, LPCSTR lpszDatabase, LPCSTR lpszUser, LPCSTR lpszPassword,
                      LPCSTR lpszOptions);
    BOOL ExecSQL(LPCSTR lpszSQL);
    void SetDBGridMode(BOOL bIsDBGrid);
    BOOL CloseQuery();
    IUnknown* GetDBUnknown();
    void SetDBUnknown(IUnknown* pUnknown);
    BOOL SetDBHandle(LONG hDBHandle);
    LONG GetDBHandle();
    BOOL GetUseDefaultDataViewWnd() const { return m_bUseDefaultDataViewWnd; }
    void SetUseDefaultDataViewWnd(BOOL bNew) { m_bUseDefaultDataViewWnd = bNew ? TRUE : FALSE; }
    // The current row moves to lRow when the record left may be left.
    BOOL MoveToRow(LONG lRow);
    // The binding's events; TRUE when the host set bHandled.
    BOOL FireDbError(const CString& strText);
    BOOL FireDbUpdateErrBeforeClose(const CString& strText, BOOL* pbCanClose);
    BOOL FireBeforeDelRecordFromDB(LONG lRow, BOOL* pbYesDel);
    mxgrid::CGridDbBinding& DbBinding();
    void FreeDbBinding();
    mxgrid::CGridDbBinding* m_pDbBinding = nullptr;  // owned
    void ShowPropertyPage() { OnProperties(); }
    std::vector<CLSID> GetPropPageIDs() const override;
    std::vector<OleVerbInfo> GetVerbs() const override;
    void OnHideToolBars() override;
    // The stored entries (GridStore.cpp) and a parsed grid-data blob applied.
    struct StoreTable;
    void ApplyGridData(const mxgrid::store::GridDataBlob& blob);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT QueryOtherInterface(REFIID riid, void** ppv) override;
    void OnResetState() override;
    BOOL OnDoVerb(LONG lVerb) override;

private:
    class CNative;
    friend class CNative;
    void FreeAutomation();
    mxgrid::CGridEventScripts m_scripts;
    CNative* m_pNative = nullptr;
    // Made last and gone first: sets the extent and the native interface
    // up after the other members, and cuts the scripts off before them.
    struct CAutomationInit
    {
        explicit CAutomationInit(CQuadrilleCtrl* pGrid);
        ~CAutomationInit();
        CQuadrilleCtrl* grid;
    };
    CAutomationInit m_automationInit{this};

private:
    struct SortKeys;
    LPSTR& Cell(LONG lRow, LONG lCol) const { return m_ppCells[lCol + lRow * m_nColCount]; }
    BOOL IsCellInside(LONG lRow, LONG lCol) const;
    BOOL IsHandleColumn(LONG lCol) const;
    void FreeCell(LONG lRow, LONG lCol);
    void FreeAllCells();
    GridRow NewRow() const;
    void ClampToTable();
    void SortRows(const SortKeys& keys);
    LONG ColumnLeft(LONG lCol) const;
};
