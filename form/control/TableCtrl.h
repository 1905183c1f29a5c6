// CTableCtrl, the form control, as far as its cells use it: the cell list
// in tab order, the run-mode focus (focus order, focus cell, navigation by
// the move-focus message), scrolling a cell into view, the radio list, the
// form's script engine with the cells' and the form's event code, the
// events of the form, and the shared windows the cells place over
// themselves (masked edit 20001, drop-down 20002, the tooltip window).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxGeometry.h"
#include "OleControl.h"
#include "TableLayout.h"

class CTableCell;
class CCellMaskEdit;
class CScriptEngine;
class CFormTipWnd;
class COleDateTime;

// Posted by a cell to the form window to move the focus; wParam holds the
// direction (NCO_LEFT 37, NCO_UP 38, NCO_RIGHT 39, NCO_DOWN 40; Tab 39,
// Shift+Tab 37; NCO_TAB 9 and NCO_TABBACK 8 as the form's own codes).
#define FORM_MSG_MOVEFOCUS (WM_USER + 11)
enum : WPARAM {
    NCO_TABBACK = 8,
    NCO_TAB = 9
};

// Child ids of the windows the cells share.
#define IDC_FORM_MASKEDIT 20001
#define IDC_FORM_DROPLIST 20002

// DISPIDs of the form's events.
enum : DISPID {
    DISPID_FORM_CLICK = 1,
    DISPID_FORM_DBLCLICK = 2,
    DISPID_FORM_KILLFOCUS = 3,
    DISPID_FORM_SETFOCUS = 4,
    DISPID_FORM_SELCHANGING = 6,
    DISPID_FORM_SELCHANGED = 7,
    DISPID_FORM_VALUECHANGING = 8,
    DISPID_FORM_VALUECHANGED = 9
};

// Reads a date text of a cell: "y-m-d h:m:s", "m/d/y h:m:s" or
// "y.m.d h:m:s" (missing time parts 0), else the system's date parser.
// FALSE for a part out of range or an impossible date.
MX_API BOOL ParseCellDateTime(const char* pszText, COleDateTime& dt);

class MX_API CTableCtrl : public COleControl
{
public:
    CTableCtrl();
    ~CTableCtrl() override;

    static const mx::DispTable* GetClassDispTable();
    const mx::DispTable* GetDispTable() const override;

    // The cells, the selection, the scroll position, the focus order and
    // the undo stacks.
    CTableLayout m_layout;

    // ---- cells ----
    // Appends a cell (the control takes it) and, in run mode, rebuilds the
    // focus order.
    void AddCell(CTableCell* pCell);
    // Replaces pOld (deleted) by pNew at its place in every list; used by a
    // kind change.
    void ReplaceCell(CTableCell* pOld, CTableCell* pNew);
    void DeleteAllCells();
    // The first cell of that name (without regard to case), or nullptr.
    CTableCell* FindCell(const char* pszName) const;
    // FALSE when another cell has the name or the tab order (0 and -1 match
    // none), or the name is a form variable; messages 23103 / 23104 when
    // bShowMessage is set.
    BOOL CheckNameAndOrder(const char* pszName, WORD nOrder, BOOL bShowMessage);
    // Appends the event names of cells (string 21051 on) or, for a kind
    // code with bit 0x8000 or above 6, of the form (21001 on); at most 20.
    static void GetEventNames(std::vector<CString>& names, int nKind);
    // The next cell number (the counter is incremented first).
    int NextCellId() { return ++m_nCellCounter; }

    // ---- run mode and focus ----
    BOOL GetRuntimeState() const { return m_bRuntime; }
    void SetRuntimeState(BOOL bRuntime);
    // Run mode, focus and navigation belong to the layout (LayoutRun.cpp).
    void EnterRunMode() { m_layout.EnterRunMode(); }
    void LeaveRunMode() { m_layout.LeaveRunMode(); }
    void BuildFocusOrder() { m_layout.BuildFocusOrder(); }
    void UpdateFocusOrder(CTableCell* pCell) { m_layout.UpdateFocusOrder(pCell); }
    CTableCell* GetFocusCell() const { return m_layout.m_pFocusCell; }
    void SetFocusCell(CTableCell* pCell) { m_layout.SetFocusCell(pCell); }
    void EndFocusEdit() { m_layout.EndFocusEdit(); }
    CTableCell* NextCell(WPARAM nCode) const { return m_layout.NextCell(nCode); }
    int MoveFocus(WPARAM nCode) { return m_layout.MoveFocus(nCode); }
    BOOL ChangeFocus(CTableCell* pCell) { return m_layout.ChangeFocus(pCell); }
    void EnsureVisible(CTableCell* pCell) { m_layout.EnsureVisible(pCell); }
    void ScrollCellIntoView(CTableCell* pCell) { EnsureVisible(pCell); }
    // The cell at a form point (first in list order, or in focus order).
    CTableCell* CellAt(int x, int y, BOOL bFocusOrderOnly) const
    {
        return bFocusOrderOnly ? m_layout.FocusCellAt(CPoint(x, y)) : m_layout.HitTest(x, y, FALSE);
    }

    // ---- scripts ----
    CScriptEngine* GetScript() const { return m_pScript.get(); }
    // Adds the control to its engine as "Document" once.
    void AddDocumentObject();
    BOOL AddObjectToScript(const char* pszName, IDispatch* pDispatch);
    int RunMxScript(const char* pszCode);
    int RunFormEvent(const char* pszEvent);
    // The named cell's code for the event, or the form's when no cell has
    // the name; the one-argument form takes the focus cell.
    int FireEventCode(const char* pszEvent, const char* pszCellName);
    int FireEventCode(const char* pszEvent);
    void SetFormCode(const char* pszEvent, const char* pszCode) { m_formCode[pszEvent] = pszCode; }

    // ---- events of the form ----
    void FireCellClick(const char* pszName);
    void FireCellDblClick(const char* pszName);
    void FireSetFocus(const char* pszName);
    void FireKillFocus(const char* pszName);
    // TRUE unless a handler cleared bCanChange.
    BOOL FireSelChanging(const char* pszPrev, const char* pszNext);
    void FireSelChanged(const char* pszPrev, const char* pszNext);
    BOOL FireValueChanging(const char* pszName, const char* pszOld, const char* pszNew);
    void FireValueChanged(const char* pszName, const char* pszOld, const char* pszNew);

    // ---- the windows the cells share ----
    // The form's masked edit (form profile), made on first use.
    CCellMaskEdit* GetMaskEdit();
    // The tooltip window, made on first use when the control has a window.
    CFormTipWnd* GetTipWnd();
    // The drop-down window of the combo cells (owned; made by the cells).
    CWnd* m_pDropList = nullptr;
    // Nonzero while a caret exists in the control's window.
    int m_nCaret = 0;

    // ---- geometry shared with the cells ----
    BOOL m_bZoomed = FALSE;
    int m_nZoomNumX = 1, m_nZoomDenX = 1, m_nZoomNumY = 1, m_nZoomDenY = 1;
    float m_fScaleX = 1.0f;  // print scales and origins set up before printing
    float m_fScaleY = 1.0f;
    int m_nScaledOffsetX = 0;
    int m_nScaledOffsetY = 0;
    // 0.01 mm of 512 screen pixels: where the form was made, and here.
    WORD m_wMetricX = 0, m_wMetricY = 0;
    WORD m_wCurMetricX = 0, m_wCurMetricY = 0;
    // Fills the current metric (and the stored one when still 0).
    void MeasureScreen();
    WORD m_nDisplayMode = 0;

    // ---- form state ----
    BOOL m_bRuntime = TRUE;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bExecScript = TRUE;
    BOOL m_bTabRepetition = TRUE;
    DWORD m_dwFormOptions = 0;
    COLORREF m_clrBack = 0;
    int m_nCellCounter = 1;
    std::map<CString, CString> m_variables;
    std::map<CString, CString> m_formCode;

    // Draws every visible cell (frame, then the cell) in form coordinates.
    void DrawCells(CDC* pDC);

    // ---- spreadsheet exchange, drawing, input and scripts ----
    // Copies the form into the host's cells object (one cell-transfer
    // object "MxFormAddinExcel.Cell" per cell, edges as rows and columns);
    // FALSE when a cell's left or top edge is no edge of the form.
    BOOL SaveTblToExcel(IDispatch* pCells);
    // Replaces the form by edit cells made from the cells object's items;
    // saves the form to the file when one is named.
    BOOL SaveExcelToTbl(IDispatch* pCells, const char* pszFileName);
    // A loaded form's code: with TPO_EXECSCRIPT set, "Document" added, the
    // "Global" code made the program and the "Load" code run.
    void InstallFormCode();
    // The "Global" code made the program again (after the form sheet).
    void InstallGlobalCode();
    // Painting (TableCtrlDraw.cpp): every cell meeting the invalid
    // rectangle (client coordinates) composed off screen and copied.
    void OnDraw(CDC* pDC, const CRect& rcBounds, const CRect& rcInvalid);
    // Scroll bars after a change of the extent or the size.
    void UpdateScrollBars();
    // A scroll command of the horizontal or vertical bar.
    void OnScrollCode(int nBar, UINT nSBCode, UINT nPos);
    // Input routing (TableCtrlInput.cpp): TRUE when the message ended here
    // with *pResult; FALSE lets the window's default handling go on.
    BOOL RouteInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The wheel: three line scrolls (one when only the thumb's width
    // makes the form taller than the window), horizontal with Shift.
    void OnWheel(short zDelta, UINT nFlags);
    // The focus cell's visible edit box or drop-down list moved to the
    // cell's place inside its frame lines.
    void PlaceFocusEditor();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnRunClick(CTableCell* pCell, const char* pszEvent);
    std::unique_ptr<CScriptEngine> m_pScript;
    BOOL m_bDocumentAdded = FALSE;
    CCellMaskEdit* m_pEdit = nullptr;
    CFormTipWnd* m_pTipWnd = nullptr;
};
