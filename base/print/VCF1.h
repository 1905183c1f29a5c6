// CVCF1, the wrapper through which the base module's windows drive the
// spreadsheet control they hold as a dialog item (either class id): each
// operation forwarded by the control's DISPID (the kSheetDisp… names of
// SheetControl.h), nothing kept on this side. Events are sunk by the host's
// event map with the kSheetEv… DISPIDs.
#pragma once

#include "ControlHost.h"
#include "OleDispatchDriver.h"
#include "SheetControl.h"
#include "Wnd.h"

class CVCF1 : public CWnd
{
public:
    // Creates the control under the class id the window's template names.
    BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                LPCSTR lpszClsid = SHEET_CLSID_TABLE)
    {
        return CreateControl(lpszClsid, lpszWindowName, dwStyle, rect, pParentWnd, nID);
    }
    // The control without its view, in a hidden child nID of the parent: a
    // working sheet that is filled, read and printed but never shown.
    BOOL CreateHeadless(CWnd* pParentWnd, UINT nID)
    {
        if (m_hWnd || !pParentWnd)
            return FALSE;
        HWND h = mx::ui::CreateHeadlessControlSite(SHEET_CLSID_TABLE, pParentWnd->GetSafeHwnd(), nID);
        return h && SubclassWindow(h);
    }

    // ---- size ----
    LONG GetMaxRow() const { return GetLong(kSheetDispMaxRow); }
    void SetMaxRow(LONG n) { SetProperty(kSheetDispMaxRow, VT_I4, n); }
    LONG GetMaxCol() const { return GetLong(kSheetDispMaxCol); }
    void SetMaxCol(LONG n) { SetProperty(kSheetDispMaxCol, VT_I4, n); }
    // Heights in twips, widths in 1/256 of a character.
    LONG GetRowHeightDefault() const { return GetLong(kSheetDispRowHeightDefault); }
    void SetRowHeightDefault(LONG n) { SetProperty(kSheetDispRowHeightDefault, VT_I4, n); }
    LONG GetRowHeight(LONG nRow) { return IndexedLong(kSheetDispRowHeight, nRow); }
    void SetRowHeight(LONG nRow, LONG n) { PutIndexed(kSheetDispRowHeight, nRow, n); }
    LONG GetColWidth(LONG nCol) { return IndexedLong(kSheetDispColWidth, nCol); }
    void SetColWidth(LONG nCol, LONG n) { PutIndexed(kSheetDispColWidth, nCol, n); }
    CString GetColText(LONG nCol)
    {
        static const BYTE params[] = VTS_I4;
        CString r;
        InvokeHelper(kSheetDispColText, DISPATCH_PROPERTYGET, VT_BSTR, &r, params, nCol);
        return r;
    }
    void SetColText(LONG nCol, LPCSTR lpszText)
    {
        static const BYTE params[] = VTS_I4 VTS_BSTR;
        InvokeHelper(kSheetDispColText, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, nCol, lpszText);
    }
    // The row heading's text and the top-left corner's.
    void SetRowText(LONG nRow, LPCSTR lpszText)
    {
        static const BYTE params[] = VTS_I4 VTS_BSTR;
        InvokeHelper(kSheetDispRowText, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, nRow, lpszText);
    }
    void SetTopLeftText(LPCSTR lpszText) { SetProperty(kSheetDispTopLeftText, VT_BSTR, lpszText); }
    BOOL GetRowHidden(LONG nRow) { return IndexedBool(kSheetDispRowHidden, nRow); }
    void SetRowHidden(LONG nRow, BOOL bHidden) { PutIndexedBool(kSheetDispRowHidden, nRow, bHidden); }
    BOOL GetColHidden(LONG nCol) { return IndexedBool(kSheetDispColHidden, nCol); }
    void SetColHidden(LONG nCol, BOOL bHidden) { PutIndexedBool(kSheetDispColHidden, nCol, bHidden); }
    // Hides or shows rows nRow1..nRow2 (columns nCol1..nCol2); a bound below
    // 1 stands for every used row (column).
    void SetRowsHidden(LONG nRow1, LONG nRow2, BOOL bHidden)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_BOOL;
        InvokeHelper(kSheetDispRowsHidden, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nRow1, nRow2, bHidden);
    }
    void SetColsHidden(LONG nCol1, LONG nCol2, BOOL bHidden)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_BOOL;
        InvokeHelper(kSheetDispColsHidden, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nCol1, nCol2, bHidden);
    }

    // ---- cells ----
    CString GetTextRC(LONG nRow, LONG nCol)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        CString r;
        InvokeHelper(kSheetDispTextRC, DISPATCH_PROPERTYGET, VT_BSTR, &r, params, nRow, nCol);
        return r;
    }
    void SetTextRC(LONG nRow, LONG nCol, LPCSTR lpszText)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_BSTR;
        InvokeHelper(kSheetDispTextRC, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, nRow, nCol, lpszText);
    }
    // The cell as it shows, in its number format.
    CString GetFormattedTextRC(LONG nRow, LONG nCol)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        CString r;
        InvokeHelper(kSheetDispFormattedTextRC, DISPATCH_PROPERTYGET, VT_BSTR, &r, params, nRow, nCol);
        return r;
    }
    double GetNumberRC(LONG nRow, LONG nCol)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        double r = 0;
        InvokeHelper(kSheetDispNumberRC, DISPATCH_PROPERTYGET, VT_R8, &r, params, nRow, nCol);
        return r;
    }
    void SetNumberRC(LONG nRow, LONG nCol, double dValue)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_R8;
        InvokeHelper(kSheetDispNumberRC, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, nRow, nCol, dValue);
    }
    // Text of the selection's first cell; writing puts it into the active cell.
    CString GetEntry() const
    {
        CString r;
        GetProperty(kSheetDispEntry, VT_BSTR, &r);
        return r;
    }
    void SetEntry(LPCSTR lpszText) { SetProperty(kSheetDispEntry, VT_BSTR, lpszText); }

    // ---- formats of the selection (or of the chosen headings) ----
    CString GetNumberFormat() const
    {
        CString r;
        GetProperty(kSheetDispNumberFormat, VT_BSTR, &r);
        return r;
    }
    void SetNumberFormat(LPCSTR lpszFormat) { SetProperty(kSheetDispNumberFormat, VT_BSTR, lpszFormat); }
    // Horizontal 1 general, 2 left, 3 centre, 4 right; vertical 1 top, 2 centre, 3 bottom.
    void SetAlignment(SHORT nHorizontal, BOOL bWrap, SHORT nVertical, SHORT nOrientation)
    {
        static const BYTE params[] = VTS_I2 VTS_BOOL VTS_I2 VTS_I2;
        InvokeHelper(kSheetDispSetAlignment, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nHorizontal, bWrap, nVertical, nOrientation);
    }
    void SetFont(LPCSTR lpszName, SHORT nSize, BOOL bBold, BOOL bItalic, BOOL bUnderline, BOOL bStrikeout,
                 LONG crColor, BOOL bOutline, BOOL bShadow)
    {
        static const BYTE params[] = VTS_BSTR VTS_I2 VTS_BOOL VTS_BOOL VTS_BOOL VTS_BOOL VTS_I4 VTS_BOOL VTS_BOOL;
        InvokeHelper(kSheetDispSetFont, DISPATCH_METHOD, VT_EMPTY, nullptr, params, lpszName, nSize, bBold, bItalic, bUnderline,
                     bStrikeout, crColor, bOutline, bShadow);
    }
    void SetDefaultFont(LPCSTR lpszName, SHORT nSize)
    {
        static const BYTE params[] = VTS_BSTR VTS_I2;
        InvokeHelper(kSheetDispSetDefaultFont, DISPATCH_METHOD, VT_EMPTY, nullptr, params, lpszName, nSize);
    }
    // Pattern 0 none, 1 solid in the fore colour, 2 on hatches.
    void SetPattern(SHORT nPattern, LONG crFore, LONG crBack)
    {
        static const BYTE params[] = VTS_I2 VTS_I4 VTS_I4;
        InvokeHelper(kSheetDispSetPattern, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nPattern, crFore, crBack);
    }
    // The fill of the active cell.
    void GetPattern(SHORT* pPattern, LONG* pcrFore, LONG* pcrBack)
    {
        static const BYTE params[] = VTS_PI2 VTS_PI4 VTS_PI4;
        InvokeHelper(kSheetDispGetPattern, DISPATCH_METHOD, VT_EMPTY, nullptr, params, pPattern, pcrFore, pcrBack);
    }
    // Line styles of the selection's outline, left, right, top and bottom
    // edges, the shade flag, and their colours.
    void SetBorder(SHORT nOutline, SHORT nLeft, SHORT nRight, SHORT nTop, SHORT nBottom, SHORT nShade,
                   LONG crOutline, LONG crLeft, LONG crRight, LONG crTop, LONG crBottom)
    {
        static const BYTE params[] = VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4;
        InvokeHelper(kSheetDispSetBorder, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nOutline, nLeft, nRight, nTop, nBottom, nShade,
                     crOutline, crLeft, crRight, crTop, crBottom);
    }
    // Fits the widths of columns nCol1-nCol2 to the texts of rows nRow1-nRow2.
    void SetColWidthAuto(LONG nRow1, LONG nCol1, LONG nRow2, LONG nCol2, BOOL bSetDefaults)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_BOOL;
        InvokeHelper(kSheetDispSetColWidthAuto, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nRow1, nCol1, nRow2, nCol2, bSetDefaults);
    }
    // The selection's format object (a new reference), and applying one back:
    // only the properties set on it change the selection.
    LPDISPATCH GetCellFormat()
    {
        LPDISPATCH p = nullptr;
        InvokeHelper(kSheetDispGetCellFormat, DISPATCH_METHOD, VT_DISPATCH, &p, reinterpret_cast<const BYTE*>(VTS_NONE));
        return p;
    }
    void SetCellFormat(LPDISPATCH pFormat)
    {
        static const BYTE params[] = VTS_DISPATCH;
        InvokeHelper(kSheetDispSetCellFormat, DISPATCH_METHOD, VT_EMPTY, nullptr, params, pFormat);
    }
    // Merges (or splits) the selected cells through the selection's format
    // object and its merge flag.
    void MergeSelection(BOOL bMerge = TRUE)
    {
        COleDispatchDriver format(GetCellFormat());
        format.SetProperty(kSheetFormatMergeCells, VT_BOOL, bMerge);
        SetCellFormat(format.m_lpDispatch);
    }
    // Which headings (corner, row headings, column headings) the format calls
    // change instead of the selection; the next selection ends the choice.
    void SetHeadingMode(BOOL bCorner, BOOL bRowHeadings, BOOL bColHeadings)
    {
        static const BYTE params[] = VTS_BOOL VTS_BOOL VTS_BOOL;
        InvokeHelper(kSheetDispSetHeadingMode, DISPATCH_METHOD, VT_EMPTY, nullptr, params, bCorner, bRowHeadings, bColHeadings);
    }
    // Locks the selected cells; locked cells refuse edits while protection is on.
    void SetProtection(BOOL bLocked, BOOL bHidden)
    {
        static const BYTE params[] = VTS_BOOL VTS_BOOL;
        InvokeHelper(kSheetDispSetProtection, DISPATCH_METHOD, VT_EMPTY, nullptr, params, bLocked, bHidden);
    }
    BOOL GetEnableProtection() const { return GetBool(kSheetDispEnableProtection); }
    void SetEnableProtection(BOOL bOn) { SetProperty(kSheetDispEnableProtection, VT_BOOL, bOn); }

    // ---- active cell, selection, editing ----
    LONG GetRow() const { return GetLong(kSheetDispRow); }
    void SetRow(LONG n) { SetProperty(kSheetDispRow, VT_I4, n); }
    LONG GetCol() const { return GetLong(kSheetDispCol); }
    void SetCol(LONG n) { SetProperty(kSheetDispCol, VT_I4, n); }
    void GetActiveCell(LONG* pRow, LONG* pCol)
    {
        static const BYTE params[] = VTS_PI4 VTS_PI4;
        InvokeHelper(kSheetDispGetActiveCell, DISPATCH_METHOD, VT_EMPTY, nullptr, params, pRow, pCol);
    }
    void SetActiveCell(LONG nRow, LONG nCol)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        InvokeHelper(kSheetDispSetActiveCell, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nRow, nCol);
    }
    LONG GetTopRow() const { return GetLong(kSheetDispTopRow); }
    void SetTopRow(LONG n) { SetProperty(kSheetDispTopRow, VT_I4, n); }
    LONG GetLeftCol() const { return GetLong(kSheetDispLeftCol); }
    void SetLeftCol(LONG n) { SetProperty(kSheetDispLeftCol, VT_I4, n); }
    // Leading columns that stay in place when the sheet scrolls sideways.
    LONG GetFixedCols() const { return GetLong(kSheetDispFixedCols); }
    void SetFixedCols(LONG n) { SetProperty(kSheetDispFixedCols, VT_I4, n); }
    void ShowActiveCell() { InvokeHelper(kSheetDispShowActiveCell, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE)); }
    void Recalc() { InvokeHelper(kSheetDispRecalc, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE)); }
    // Bounds of -1 stand for every row or column.
    void SetSelection(LONG nRow1, LONG nCol1, LONG nRow2, LONG nCol2)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4;
        InvokeHelper(kSheetDispSetSelection, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nRow1, nCol1, nRow2, nCol2);
    }
    // Adds a range to the selection; a format then reaches every range.
    void AddSelection(LONG nRow1, LONG nCol1, LONG nRow2, LONG nCol2)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4;
        InvokeHelper(kSheetDispAddSelection, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nRow1, nCol1, nRow2, nCol2);
    }
    // Opens the active cell's in-cell editor.
    void StartEdit(BOOL bClear, BOOL bInCellEdit, BOOL bArrowsExitEditMode)
    {
        static const BYTE params[] = VTS_BOOL VTS_BOOL VTS_BOOL;
        InvokeHelper(kSheetDispStartEdit, DISPATCH_METHOD, VT_EMPTY, nullptr, params, bClear, bInCellEdit, bArrowsExitEditMode);
    }
    // Ends the running edit; its EndEdit event has fired when this returns.
    void EndEdit() { InvokeHelper(kSheetDispEndEdit, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE)); }
    void CancelEdit() { InvokeHelper(kSheetDispCancelEdit, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE)); }

    // ---- rows ----
    // Clears the selection: 1 all, 2 formats, 3 values.
    void EditClear(SHORT nClearType)
    {
        static const BYTE params[] = VTS_I2;
        InvokeHelper(kSheetDispEditClear, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nClearType);
    }
    // Removes a range; shift 2 or 3 moves the rows below up.
    void DeleteRange(LONG nRow1, LONG nCol1, LONG nRow2, LONG nCol2, SHORT nShift)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2;
        InvokeHelper(kSheetDispDeleteRange, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nRow1, nCol1, nRow2, nCol2, nShift);
    }
    // Sorts the range's rows ascending by up to three key columns (0: none).
    void Sort(LONG nRow1, LONG nCol1, LONG nRow2, LONG nCol2, BOOL bSortByRows, LONG nKey1, LONG nKey2 = 0,
              LONG nKey3 = 0)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_BOOL VTS_I4 VTS_I4 VTS_I4;
        InvokeHelper(kSheetDispSort, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nRow1, nCol1, nRow2, nCol2, bSortByRows, nKey1,
                     nKey2, nKey3);
    }
    void InsertRange(LONG nRow1, LONG nCol1, LONG nRow2, LONG nCol2, SHORT nShift)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2;
        InvokeHelper(kSheetDispInsertRange, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nRow1, nCol1, nRow2, nCol2, nShift);
    }

    // ---- drawn objects (kind 1 line, 7 button, 10 drop-down list) ----
    LONG ObjCreate(SHORT nKind, double x1, double y1, double x2, double y2)
    {
        static const BYTE params[] = VTS_I2 VTS_R8 VTS_R8 VTS_R8 VTS_R8 VTS_PI4;
        LONG id = 0, out = 0;
        InvokeHelper(kSheetDispObjCreate, DISPATCH_METHOD, VT_I4, &id, params, nKind, x1, y1, x2, y2, &out);
        return id ? id : out;
    }
    // Moves an object (coordinates in columns and rows); hosts move one out
    // of sight rather than delete it.
    void ObjPos(LONG nId, double x1, double y1, double x2, double y2)
    {
        static const BYTE params[] = VTS_I4 VTS_R8 VTS_R8 VTS_R8 VTS_R8;
        InvokeHelper(kSheetDispObjPos, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nId, x1, y1, x2, y2);
    }
    // A drop-down list object's items, in order, and the cell its choice goes into.
    void ObjAddItem(LONG nId, LPCSTR lpszItem)
    {
        static const BYTE params[] = VTS_I4 VTS_BSTR;
        InvokeHelper(kSheetDispObjAddItem, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nId, lpszItem);
    }
    void ObjSetCellRef(LONG nId, LONG nRow, LONG nCol)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_I4;
        InvokeHelper(kSheetDispObjSetCellRef, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nId, nRow, nCol);
    }
    // Selects an object; EditClear then removes it, a cell selection ends the choice.
    void ObjSelect(LONG nId)
    {
        static const BYTE params[] = VTS_I4;
        InvokeHelper(kSheetDispObjSelect, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nId);
    }

    // An object's caption (a button's text).
    void ObjSetText(LONG nId, LPCSTR lpszText)
    {
        static const BYTE params[] = VTS_I4 VTS_BSTR;
        InvokeHelper(kSheetDispObjText, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nId, lpszText);
    }
    // The selected object's line: style (0 solid, 1 dashes, 2 dots), colour and weight.
    void ObjLineStyle(SHORT nStyle, LONG crColor, SHORT nWeight)
    {
        static const BYTE params[] = VTS_I2 VTS_I4 VTS_I2;
        InvokeHelper(kSheetDispObjLineStyle, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nStyle, crColor, nWeight);
    }

    // ---- settings ----
    // Mouse selection (the windows turn it off over the heading band).
    BOOL GetAllowSelections() const { return GetBool(kSheetDispAllowSelections); }
    void SetAllowSelections(BOOL b) { SetProperty(kSheetDispAllowSelections, VT_BOOL, b); }
    // In-cell editing (off while a window moves the active cell itself).
    BOOL GetAllowInCellEditing() const { return GetBool(kSheetDispAllowInCellEditing); }
    void SetAllowInCellEditing(BOOL b) { SetProperty(kSheetDispAllowInCellEditing, VT_BOOL, b); }
    BOOL GetRepaint() const { return GetBool(kSheetDispRepaint); }
    void SetRepaint(BOOL b) { SetProperty(kSheetDispRepaint, VT_BOOL, b); }
    // Screen-only switches the control keeps by DISPID (kSheetDispSetting26, …).
    BOOL GetDisplaySwitch(DISPID id) const { return GetBool(id); }
    void SetDisplaySwitch(DISPID id, BOOL b) { SetProperty(id, VT_BOOL, b); }
    // Integer display settings the control keeps by DISPID (kSheetDispSetting16, …).
    LONG GetDisplaySetting(DISPID id) const { return GetLong(id); }
    void SetDisplaySetting(DISPID id, LONG n) { SetProperty(id, VT_I4, n); }

    // The row numbers and column letters, shown or not: the book windows show
    // none and switch both on around a file write.
    BOOL GetShowHeadings() const { return GetBool(kSheetDispShowRowHeading) && GetBool(kSheetDispShowColHeading); }
    void SetShowHeadings(BOOL bOn) { SetShowRowHeading(bOn), SetShowColHeading(bOn); }
    void SetShowRowHeading(BOOL bOn) { SetProperty(kSheetDispShowRowHeading, VT_BOOL, bOn); }
    void SetShowColHeading(BOOL bOn) { SetProperty(kSheetDispShowColHeading, VT_BOOL, bOn); }
    BOOL GetShowColHeading() const { return GetBool(kSheetDispShowColHeading); }
    BOOL GetShowRowHeading() const { return GetBool(kSheetDispShowRowHeading); }
    // Calls that change only the screen (kSheetDispScreenCall177 and 238), made
    // without arguments.
    void ScreenCall(DISPID id) { InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE)); }
    // The workbook's handle, which other sheets copy from.
    LONG GetSS() const { return GetLong(kSheetDispSS); }
    // The control's workbook when the control is one of this process's (a
    // dialog item always is), null otherwise. A window writing a whole book
    // writes its cells there, one call a cell in place of one dispatch a
    // cell, with repainting off: SetRepaint(TRUE) then shows them.
    CSheetBook* LocalBook() const
    {
        CSheetControl* c = m_hWnd ? CSheetControl::FromHandle(GetSS()) : nullptr;
        return c ? &c->Book() : nullptr;
    }

    // ---- files ----
    // Writes the whole workbook to lpszPath (system code page) as kFileExcel
    // (an xlsx workbook), kFileText (tab-separated, system code page) or
    // kFileHtml; a failed write throws the control's COleDispatchException.
    void Write(LPCSTR lpszPath, SHORT nFileType)
    {
        static const BYTE params[] = VTS_BSTR VTS_I2;
        InvokeHelper(kSheetDispWrite, DISPATCH_METHOD, VT_EMPTY, nullptr, params, lpszPath, nFileType);
    }
    // Writes what the window shows, as Write does otherwise: no hidden rows
    // or columns, values in place of formulas, General numbers (codes) as
    // their texts, figures in a number format as numbers.
    void WriteShown(LPCSTR lpszPath, SHORT nFileType)
    {
        static const BYTE params[] = VTS_BSTR VTS_I2;
        InvokeHelper(kSheetDispWriteShown, DISPATCH_METHOD, VT_EMPTY, nullptr, params, lpszPath, nFileType);
    }

private:
    LONG GetLong(DISPID id) const
    {
        LONG r = 0;
        GetProperty(id, VT_I4, &r);
        return r;
    }
    BOOL GetBool(DISPID id) const
    {
        BOOL r = 0;
        GetProperty(id, VT_BOOL, &r);
        return r;
    }
    LONG IndexedLong(DISPID id, LONG k)
    {
        static const BYTE params[] = VTS_I4;
        LONG r = 0;
        InvokeHelper(id, DISPATCH_PROPERTYGET, VT_I4, &r, params, k);
        return r;
    }
    BOOL IndexedBool(DISPID id, LONG k)
    {
        static const BYTE params[] = VTS_I4;
        BOOL r = 0;
        InvokeHelper(id, DISPATCH_PROPERTYGET, VT_BOOL, &r, params, k);
        return r;
    }
    void PutIndexed(DISPID id, LONG k, LONG v)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, k, v);
    }
    void PutIndexedBool(DISPID id, LONG k, BOOL v)
    {
        static const BYTE params[] = VTS_I4 VTS_BOOL;
        InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, k, v);
    }
};
