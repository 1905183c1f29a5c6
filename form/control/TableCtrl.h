// CTableCtrl, the form control, as far as its cells use it: the cell list
// in tab order, the run-mode focus (focus order, focus cell, navigation by
// the move-focus message), scrolling a cell into view, the radio list, the
// form's script engine with the cells' and the form's event code, the
// events of the form, and the shared windows the cells place over
// themselves (masked edit 20001, drop-down 20002, the tooltip window).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxGeometry.h"
#include "ObjectSafety.h"
#include "OleControl.h"
#include "PictureData.h"
#include "TableLayout.h"

class CTableCell;
class CCellMaskEdit;
class CScriptEngine;
class CFormTipWnd;
class COleDateTime;
class COlePropertyPage;
class CFormDropTarget;
struct CFormSettings;
struct CFormContent;
class CDC;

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
    DISPID_FORM_VALUECHANGED = 9,
    DISPID_FORM_CHAR = 5,
    DISPID_FORM_LINEMOVED = 10,
    DISPID_FORM_READYSTATECHANGE = -609
};

// The control's class, its ProgID and its property page; programs register
// the class by loading the library and calling DllRegisterServer.
#define MXFORM_CLSID "{39C285B0-1C65-11D2-B817-00805F46C5B2}"
#define MXFORM_PROGID "MxCtrls.MxForm.2"
#define MXFORM_PROPPAGE_CLSID "{39C285B1-1C65-11D2-B817-00805F46C5B2}"
#define MXFORM_PROPPAGE_PROGID "MxCtrls.MxFormPropPage.2"

// Ready states of the stock ReadyState property (-525).
enum : LONG {
    READYSTATE_UNINITIALIZED = 0,
    READYSTATE_LOADING = 1,
    READYSTATE_LOADED = 2,
    READYSTATE_INTERACTIVE = 3,
    READYSTATE_COMPLETE = 4
};

// Option codes of the cell-property methods (GetCellProperty / SetCellProperty).
enum : LONG {
    CPO_NAME = 1,
    CPO_ORDER = 2,
    CPO_BKCOLOR = 3,
    CPO_TEXTCOLOR = 4,
    CPO_BW_LEFT = 17,
    CPO_BW_TOP = 18,
    CPO_BW_RIGHT = 19,
    CPO_BW_BOTTOM = 20,
    CPO_BW_OBLIQUE45 = 21,
    CPO_BW_OBLIQUE135 = 22,
    CPO_BC_LEFT = 33,
    CPO_BC_TOP = 34,
    CPO_BC_RIGHT = 35,
    CPO_BC_BOTTOM = 36,
    CPO_BC_OBLIQUE45 = 37,
    CPO_BC_OBLIQUE135 = 38,
    CPO_TYPE = 49,
    CPO_DEFAULT = 50,
    CPO_EDITABLE = 65,
    CPO_SHOWVBORDER = 66,
    CPO_DEFAULTVALID = 67,
    CPO_RUNCODE = 68,
    CPO_LENGTHLIMIT = 69,
    CPO_VALIDCHECK = 70,
    CPO_FORBIDSHOW = 71,
    CPO_MINLENGTH = 81,
    CPO_MAXLENGTH = 82,
    CPO_PRINTBORDER = 97,
    CPO_PRINTCONTENT = 98,
    CPO_PRINTCHECK = 99,
    CPO_PRINTBKGRND = 100,
    CPO_SHOWTIP = 113,
    CPO_TIPTEXT = 114,
    CPO_NOFOCUS = 115,
    CPO_DATATYPE = 116,
    CPO_CURRENCYLIKE = 122,
    CPO_THOUSANDSEP = 123,
    CPO_DISPATCH = 124,
    CPO_FIT_RECT = 125,
    CPO_DB_TABLENAME = 257,
    CPO_DB_PRIMARYKEY = 273,
    CPO_DB_FOREIGNKEY = 274,
    CPO_DB_OWNKEY = 275
};

// Option codes of the form-property methods (GetFormProperty / SetFormProperty).
enum : LONG {
    TPO_X_OFFSET = 0x10000,
    TPO_Y_OFFSET = 0x20000,
    TOP_X_RATIO = 0x30000,
    TPO_Y_RATIO = 0x40000,
    TPO_WIDTH = 0x50000,
    TPO_HEIGHT = 0x60000,
    TPO_PRINTWIDTH = 0x70000,
    TPO_PRINTHEIGHT = 0x80000,
    TPO_H_SCROLL = 0x90000,
    TPO_V_SCROLL = 0xA0000,
    TPO_FORBIDEDIT = 0x110000,
    TPO_RUNTIME = 0x120000,
    TPO_READONLY = 0x130000,
    TPO_MAPTILE = 0x140000,
    TPO_EXECSCRIPT = 0x150000,
    TPO_DATABASENAME = 0x210000,
    TPO_BKCOLOR = 0x310000,
    TPO_DATAFILEPATH = 0x420000,
    TPO_PRINTHCENTER = 0x430000
};

// Codes of Operate.
enum : LONG {
    OO_ADDROW = 1,
    OO_ADDCOL = 2,
    OO_BINDCASE = 3,
    OO_SEPRATECASE = 4,
    OO_SAMEHEIGHT = 5,
    OO_SAMEWIDTH = 6,
    OO_SELECTALL = 7,
    OO_UNOD = 8,
    OO_UNDOCOUNT = 9,
    OO_REDO = 10,
    OO_REDOCOUNT = 11,
    OO_DELROW = 12,
    OO_DELCOL = 13
};

// The designer's cursors: row border, column border, the corner frames.
enum : UINT {
    FORMCURSOR_ROW = 207,
    FORMCURSOR_COLUMN = 401,
    FORMCURSOR_CORNER1 = 240,
    FORMCURSOR_CORNER2 = 241,
    FORMCURSOR_CORNER3 = 237
};

// The message a print component sends its host window for forms; the
// control answers with its number in the table of live dispatch objects.
#define FORM_MSG_GETFORM 0x800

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


    // ---- form files, memory blocks, snapshots, network files and printing ----
    // (FormFile*.cpp, FormNet*.cpp, FormPrint*.cpp)
    BOOL m_bForbidEdit = FALSE;
    LONG m_nPrintOffsetX = 0;
    LONG m_nPrintOffsetY = 0;
    float m_fPrintRatioX = 1.0f;
    float m_fPrintRatioY = 1.0f;
    CString m_strDatabaseName;
    BOOL m_bCompressBackground = FALSE;
    CPictureData m_background;
    DWORD m_dwMapFlags = 2;  // bit 0 fill client, bit 1 tile
    // The 32 kept bytes and the kept word of the image prefix last read.
    BYTE m_imagePrefix[34] = {};
    CString m_strFileName;
    // The print data source (path or URL) and its records.
    CString m_strDataFile;
    std::string m_printText;
    std::vector<DWORD> m_printRecords;
    int m_nPrintPage = 1;
    // The form-level settings as the streams carry them, and back.
    void GatherFormSettings(CFormSettings& s) const;
    void ApplyFormSettings(CFormSettings&& s);
    // Empties the form for a read: cells, code, variables, background and
    // the form flags; print offsets and ratios keep their values.
    void ClearFormForRead();
    // Makes a read form the control's (cells renumbered from the counter
    // when bFreshIds is set, else keeping their ids).
    void TakeFormContent(CFormContent&& content, BOOL bFreshIds);
    BOOL WriteImage(std::string& image);
    // Reads an image (or a bare stream, or packed data when bPacked); a
    // failed read leaves an empty form.
    BOOL ReadImage(const BYTE* p, size_t n, BOOL bPacked);
    BOOL WriteBlock(HGLOBAL* phMem);
    BOOL ReadBlock(HGLOBAL hMem);
    // The "FormData" blob: DWORD n and n packed bytes; empty without cells.
    BOOL WriteFormBlob(std::string& blob);
    BOOL ReadFormBlob(const BYTE* p, size_t n);
    // The stored state: version 0x20006, the "FormData" blob, the extent
    // and the stock properties.
    void DoPropExchange(CPropExchange* pPX) override;
    std::string WriteSnapshot();
    // Restores a snapshot; a broken one shows "不能辨别的格式！" and leaves
    // the form as it was.
    BOOL ReadSnapshot(const BYTE* p, size_t n);
    // 0, or 4097 for records refused (the form then stays as it was).
    short CreateNewPage2(const BYTE* pData, LONG lSize, LONG lVersion, LONG lOption);
    BOOL OpenFile(LPCSTR pszFileName);
    BOOL SaveFile(LPCSTR pszFileName);
    // Reads a path or URL into bytes (a zero byte follows them); 0 when
    // nothing could be read.
    static size_t LoadFileOrUrl(LPCSTR pszPath, std::string& bytes);
    // Marks the form saved, or loaded afresh (modified flag clear).
    void MarkFormSaved();
    BOOL IsFormModified() const;
    // Printing: on a device context at a ratio, through the form print
    // component (pDC null), directly on a printer.
    BOOL Print(CDC* pDC, float fRatio);
    BOOL PrintHDC(HDC hDC, float fRatio);
    BOOL PrintDirect(BOOL bSetup, BOOL bWysWyg, float fRatio, HGLOBAL hDevMode);
    // The form drawn as on the screen, scaled by fRatio, on a printer page.
    BOOL PrintAsShown(CDC* pDC, float fRatio);
    BOOL m_bPrinting = FALSE;
    // Print data records (name=value lines) and the 0x800 answers.
    void LoadPrintData();
    void DropPrintData();
    // Sets the named cells from the value lines of the text; with
    // bOneRecord it stops at the first separator line after a value line.
    void ApplyRecordText(const char* p, size_t n, BOOL bOneRecord);
    void ApplyRecord(int nRecord);
    // The answer to message 0x800: lSelf is the number standing for the
    // control's dispatch interface (0 while it has none).
    LRESULT OnPrintDataMessage(WPARAM wParam, LRESULT lSelf);
    short ReadDataFromFile(LPCSTR pszFile);
    short ReadDataFromMem(HGLOBAL hMem);
    // IObjectSafety: supported 3, enabled 0; enabling is refused.
    HRESULT GetInterfaceSafetyOptions(REFIID riid, DWORD* pdwSupported, DWORD* pdwEnabled);
    HRESULT SetInterfaceSafetyOptions(REFIID riid, DWORD dwMask, DWORD dwEnabled);
    // IObjectSafety as a part of the control (its IUnknown is the control's).
    struct CObjectSafetyPart final : IObjectSafety
    {
        CTableCtrl* m_pCtrl = nullptr;
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT GetInterfaceSafetyOptions(REFIID riid, DWORD* pdwSupported, DWORD* pdwEnabled) override;
        HRESULT SetInterfaceSafetyOptions(REFIID riid, DWORD dwMask, DWORD dwEnabled) override;
    };
    CObjectSafetyPart m_objectSafety;
    HRESULT QueryOtherInterface(REFIID riid, void** ppv) override;
    // ---- end of form files and printing ----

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
    // The "Global" code made the program again (after the form sheet).
    void InstallGlobalCode();
    // Painting (TableCtrlDraw.cpp): every cell meeting the invalid
    // rectangle (client coordinates) composed off screen and copied.
    void OnDraw(CDC* pDC, const CRect& rcBounds, const CRect& rcInvalid);
    // The background map cache: the map drawn once into a bitmap of its
    // size; FALSE (no cache) when there is no map or no bitmap.
    BOOL BuildMapCache(CDC* pRef);
    // Loads the background map (in design mode asking whether to keep it
    // compressed); FALSE when nothing loaded, the map then empty.
    BOOL LoadBkGrndMapFile(const char* pszPath);
    // Scroll bars after a change of the extent or the size.
    void UpdateScrollBars();
    // A scroll command of the horizontal or vertical bar.
    void OnScrollCode(int nBar, UINT nSBCode, UINT nPos);
    // Input routing (TableCtrlInput.cpp): TRUE when the message ended here
    // with *pResult; FALSE lets the window's default handling go on.
    BOOL RouteInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The form's window, its in-place edit or its drop-down list (with
    // the list's own children).
    BOOL IsFormInputWindow(HWND hWnd) const;
    // The wheel: three line scrolls (one when only the thumb's width
    // makes the form taller than the window), horizontal with Shift.
    void OnWheel(short zDelta, UINT nFlags);
    // The focus cell's visible edit box or drop-down list moved to the
    // cell's place inside its frame lines.
    void PlaceFocusEditor();
    // Design-mode left button: a press on a border starts its drag with
    // guide lines, elsewhere the selection; moves follow the guide or the
    // band; the release moves the border or ends the selection.
    void OnDesignLButtonDown(UINT nFlags, CPoint ptClient);
    void OnDesignDrag(UINT nFlags, CPoint ptClient);
    void OnDesignLButtonUp(UINT nFlags, CPoint ptClient);
    // The guide lines of a border drag at a client point (drawn twice they
    // are gone).
    void DrawGuideLines(CPoint ptAt);
    // The arrow in run mode; in design mode the resize cursors over the
    // borders (the drag keeps its cursor while the button is down).
    BOOL OnSetFormCursor();
    // Shell files dropped on the form: a picture cell under the point takes
    // the first it accepts as its file, elsewhere the first becomes the
    // background map; in design mode with an undo snapshot.
    void OnDropFiles(HANDLE hDrop);
    CPoint m_ptPress{0, 0};  // client point of the design-mode press
    CPoint m_ptGuide{0, 0};  // where the guide lines are
    // A design-mode press inside a cell that is the only selected cell: the
    // first move with the button held drags it (the move ends there).
    BOOL StartCellDrag(CPoint ptClient);
    // The corner cursor's frame while it cycles (timer 2), -1 when it rests.
    int m_nCornerFrame = -1;
    CBrush m_brDropList;  // the drop-down list's background, replaced each time
    void NextCornerCursor();
    void StopCornerCursor();

    // The one entry through which menu commands, Operate and the mouse
    // steps reach the layout, by action code (the table in
    // TableCtrlEditAction.cpp): nothing while read-only, and the design
    // actions answer 0 in run mode. pArg is a form point for the row and
    // column actions, pt a client point, lExtra the mouse flags (the split
    // takes MAKELPARAM(columns, rows)).
    LRESULT EditAction(UINT nCode, const void* pArg = nullptr, CPoint pt = CPoint(0, 0), LPARAM lExtra = 0);
    enum : UINT {
        EA_ADDROW = 1,
        EA_ADDCOL = 2,
        EA_DELROWS = 3,
        EA_DELCOLS = 4,
        EA_MOVEROWBORDER = 5,
        EA_MOVECOLBORDER = 6,
        EA_MERGE = 7,
        EA_SPLIT = 8,
        EA_BANDSELECT = 11,
        EA_UNDO = 33,
        EA_REDO = 34,
        EA_MOVECORNER = 35,
        EA_LBUTTONDOWN = 256,
        EA_LBUTTONUP = 512,
        EA_NOTHING = 768,
        EA_RBUTTONDOWN = 1024,
        EA_RBUTTONUP = 1280,
        EA_MOUSEMOVE = 1536,
        EA_CHAR = 4864,
        EA_CONTEXTMENU = 8704,
    };


    // ==== the control object: registration, the form's state and the
    // automation interface (TableCtrlRegister.cpp, TableCtrlDispatch.cpp,
    // TableCtrlForm.cpp, FormOptions.cpp, FormRatio.cpp) ====
    static IDispatch* CreateInstance();
    // Registers class factory, window factory and property page once.
    static bool RegisterFormClass();
    static bool UnregisterFormClass();
    std::vector<CLSID> GetPropPageIDs() const override;
    // The control's number in platform/com's table of live dispatch
    // objects (the answer to FORM_MSG_GETFORM); the control leaves the
    // table when it goes.
    LONG GetDispatchNumber();
    // The control of a live number, or nullptr (an unknown number is no form).
    static CTableCtrl* FromDispatchNumber(LONG nNumber);

    // ---- form state (the file and print members are with the form files) ----
    std::unique_ptr<CBitmap> m_pMapCache;
    BOOL m_bRedraw = TRUE;
    BOOL m_bLoadingFile = FALSE;
    // Rectangles saved by the first run-mode zoom (empty: none saved).
    std::vector<RECT> m_zoomRects;
    int m_nDragMode = 0;
    BOOL m_bRubberBand = FALSE;
    LONG m_lReadyState = READYSTATE_LOADING;
    // Sets the ready state and fires ReadyStateChange with it.
    void SetReadyState(LONG lState);

    // ---- interface members with typed arguments for C++ hosts ----
    void SetReadOnly(BOOL bReadOnly);
    BOOL GetDeleteFocus() const { return (m_dwFormOptions & 0x01) != 0; }
    void SetDeleteFocus(BOOL bSet);
    CString GetSelectedCells() const;
    // A new form of lRow x lCol edit cells; 1.
    LONG CreateForm(LONG lRow, LONG lCol);
    // The design operations by code (OO_...); the undo and redo counts for
    // 9 and 11, else 0.
    LONG Operate(LONG lOption);
    CString GetAllCellNames() const;
    LONG SetDisplay(LONG lOption);
    static CString GetEvent(SHORT iType);
    CString GetCellByPos(LONG xPos, LONG yPos) const;
    BOOL ZoomForm(LONG lHDividend, LONG lHDivisor, LONG lVDividend, LONG lVDivisor);
    BOOL OffsetForm(LONG lHOffset, LONG lVOffset, LONG bFlag);
    CString GetNextCell(SHORT sOption) const;
    BOOL SetTabRepetition(BOOL bRepetition);
    LONG GetCellData(const char* pszName) const;
    LONG SetCellData(const char* pszName, LONG dwData);
    CString GetCellCode(const char* pszName, const char* pszEvent) const;
    SHORT SetCellCode(const char* pszName, const char* pszEvent, const char* pszCode);
    BOOL GetCellHide(const char* pszName) const;
    BOOL SetCellHide(const char* pszName, BOOL bHide);
    BOOL SetCellFocus(const char* pszName);
    SHORT SetSelectedCell(const char* pszName, SHORT wOption);
    BOOL IsCellEditable(const char* pszName) const;
    BOOL SetCellTextAlign(const char* pszName, LONG lAlign);
    LONG GetCellTextAlign(const char* pszName) const;
    BOOL SetCellExtAlign(const char* pszName, LONG lAlign);
    LONG GetCellExtAlign(const char* pszName) const;
    // 0 when done, 4 for no map, 1 when no cell has the name.
    LONG SetCode(const char* pszName, const std::map<CString, CString>* pCode);
    // The live map: the form's (result 0) or the last matching cell's (1).
    LONG GetCode(const char* pszName, std::map<CString, CString>** ppCode);
    // 0 done, 1 no cell.
    SHORT GetCellFont(const char* pszName, LOGFONTA* pFont) const;
    // 1 done, 0 no cell.
    SHORT SetCellFont(const char* pszName, const LOGFONTA& lf);
    void GetCellContentEx(const char* pszName, VARIANT* pResult);
    void SetCellContentEx(const char* pszName, const VARIANT& var);
    void SetBkGrndMapTile(BOOL bTile);
    void SetBkGrndMapFillClient(BOOL bFill);
    SHORT WriteDataToFile(const char* pszFile, const char* pszCaseNames);
    HGLOBAL WriteDataToMem(const char* pszCaseNames);
    // The "name=content\n" text of the listed cells (blanks, commas and
    // semicolons separate names).
    CString CellDataText(const char* pszCaseNames) const;
    // Empties the form (its "Unload" code first) and puts the form state
    // back; bKeepUndo keeps the undo records.
    void ResetForm(BOOL bKeepUndo);
    // After a form was built (bNew) or read.
    void OnFormCreated(BOOL bNew);

    // ---- content, cell and form properties by option code ----
    CString GetCellContent(const char* pszName, LONG lOption);
    LONG SetCellContent(const char* pszName, const char* pszContent, LONG lOption);
    void GetCellProperty(const char* pszName, LONG lOption, VARIANT* pResult);
    LONG SetCellProperty(const char* pszName, const VARIANT& varProperty, LONG lOption);
    // The change itself, after the undo step: 0, 2 or 3.
    LONG ApplyCellProperty(CTableCell* pCell, const VARIANT& varProperty, LONG lOption);
    void GetFormProperty(LONG lOption, VARIANT* pResult);
    LONG SetFormProperty(const VARIANT& varProperty, LONG lOption);
    // Scale X (and Y): the design metric times the print ratio over the
    // current metric.
    float PrintScaleX();
    float PrintScaleY();
    // The right and bottom edges of the form (0, 0 for no cells).
    CPoint FormExtent() const;

    // ---- drawing at a ratio and the drop target ----
    // Draws the form's first page area into pDC at the target's resolution;
    // 1 when something was drawn, 0 for an empty form.
    int DrawAtRatio(CDC* pDC, float fRatio);
    // Scales the cell's font height by yNum / yDen with the one-unit
    // correction of ratios between 0.5 and 2.
    static void ScaleCellFont(CTableCell* pCell, int xNum, int xDen, int yNum, int yDen);
    // 0.01 mm of 512 screen pixels along LOGPIXELSX (88) or LOGPIXELSY (90).
    static WORD DesignScale(int nIndex);
    // The private clipboard format of dragged cells.
    static UINT CellDragFormat();
    // A designer cursor of FORMCURSOR_..., drawn on first use.
    static HCURSOR LoadFormCursor(UINT nID);
    // Registers the window's drop target and shell file drops.
    void RegisterDropTarget();
    void RevokeDropTarget();
    CFormDropTarget* GetDropTarget() const { return m_pDropTarget.get(); }
    // The cell marked as drop target while a drag is over the control.
    CTableCell* m_pDropMark = nullptr;
    // Before a drop replaces a cell: in design mode the undo snapshot.
    void OnBeforeCellDrop(CTableCell* pCell);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnRunClick(CTableCell* pCell, const char* pszEvent);
    std::unique_ptr<CScriptEngine> m_pScript;
    BOOL m_bDocumentAdded = FALSE;
    CCellMaskEdit* m_pEdit = nullptr;
    CFormTipWnd* m_pTipWnd = nullptr;
    LONG m_nDispatchNumber = 0;
    std::unique_ptr<CFormDropTarget> m_pDropTarget;
};
