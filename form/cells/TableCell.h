// CTableCell, the form cell every kind derives from: the common record,
// the internal property numbers, content options, copy modes, the cell
// record of the form file, and the shared drawing, printing, focus and
// event-code routines. Kinds are rows of one table (CellKindRow) through
// which the form creates, reads and converts cells.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "CString.h"
#include "DC.h"
#include "FormArchive.h"
#include "MxExport.h"
#include "MxGeometry.h"
#include "MxWinGdi.h"
#include "MxWinTypes.h"
#include "OleAuto.h"
#include "UiObject.h"

class CTableCtrl;
class CSpecSheet;

// Cell kinds (the kind byte).
enum : BYTE {
    CELLKIND_EDIT = 0,
    CELLKIND_COMBO = 1,
    CELLKIND_BUTTON = 2,
    CELLKIND_CHECK = 3,
    CELLKIND_PICTURE = 4,
    CELLKIND_MONEY = 5,
    CELLKIND_CONTROL = 6,
    CELLKIND_COUNT = 7
};

// Bits of m_dwOptions.
enum : DWORD {
    CELLOPT_HIDDEN = 0x01,
    CELLOPT_READONLY = 0x08,
    CELLOPT_RUNSCRIPT = 0x10,
    CELLOPT_FOCUSRECT = 0x20,
    CELLOPT_DEFAULTVALID = 0x40,
    CELLOPT_LENGTHLIMIT = 0x80,
    CELLOPT_VALIDATE = 0x100,
    CELLOPT_SHOWTIP = 0x200,
    CELLOPT_NOFOCUS = 0x400,
    CELLOPT_3D = 0x800
};

// Bits of m_dwPrint above the data type byte.
enum : DWORD {
    CELLPRINT_DATATYPE = 0xFF,
    CELLPRINT_BORDER = 0x10000000,
    CELLPRINT_CONTENT = 0x20000000,
    CELLPRINT_CHECK = 0x40000000,
    CELLPRINT_BACKGROUND = 0x80000000
};

// Common bits of m_dwStyle (each kind adds its own).
enum : DWORD {
    CELLSTYLE_AUTOHSCROLL = 0x04,
    CELLSTYLE_AUTOVSCROLL = 0x08,
    CELLSTYLE_WANTRETURN = 0x10,
    CELLSTYLE_MULTILINE = 0x20,
    CELLSTYLE_PASSWORD = 0x40,
    CELLSTYLE_NUMERIC = 0x80,
    CELLSTYLE_UPPERCASE = 0x100,
    CELLSTYLE_CURRENCY = 0x200,
    CELLSTYLE_THOUSANDS = 0x400,
    CELLSTYLE_FITRECT = 0x800
};

// Data types of an edit cell (low byte of m_dwPrint).
enum : BYTE {
    CELLTYPE_TEXT = 0,
    CELLTYPE_INTEGER = 1,
    CELLTYPE_FLOAT = 2,
    CELLTYPE_DATE = 3,
    CELLTYPE_TIME = 4,
    CELLTYPE_DATETIME = 5
};

// Content options of GetContent / SetContent.
enum : UINT {
    CCO_NORMAL = 0,
    CCO_DEFAULT = 1,
    CCO_MASK = 2,
    CCO_TIPTEXT = 3,
    CCO_EDIT_DISPLAY = 0x10001,
    CCO_COMBOBOX_DATA = 0x20001,
    CCO_COMBOBOX_INDEX = 0x20002,
    CCO_COMBOBOX_LIST = 0x20003,
    CCO_COMBOBOX_ADD = 0x20004,
    CCO_CHECKBOX_DISPLAY = 0x30001,
    CCO_FILENAME = 0x40001,
    CCO_PIC_BMP_DATA = 0x40002,
    CCO_PIC_JPG_DATA = 0x40003
};

// Internal property numbers of GetProperty / SetProperty.
enum : UINT {
    CPI_READONLY = 1,
    CPI_FOCUSRECT = 2,
    CPI_DEFAULTVALID = 3,
    CPI_RUNSCRIPT = 4,
    CPI_LENGTHLIMIT = 5,
    CPI_VALIDATE = 6,
    CPI_HIDDEN = 7,
    CPI_PRINTBORDER = 8,
    CPI_PRINTCONTENT = 9,
    CPI_PRINTCHECK = 10,
    CPI_PRINTBACKGROUND = 11,
    CPI_SHOWTIP = 12,
    CPI_NOFOCUS = 13,
    CPI_DATATYPE = 14,
    CPI_3D = 15,
    CPI_CURRENCY = 16,
    CPI_THOUSANDS = 17,
    CPI_FITRECT = 18,
    CPI_MAXLENGTH = 257,
    CPI_MINLENGTH = 258,
    CPI_HALIGN = 273,
    CPI_VALIGN = 274,
    CPI_ORDER = 289,
    CPI_BKCOLOR = 513,
    CPI_TEXTCOLOR = 514,
    CPI_HIDDENCOLOR = 515,
    CPI_BC_LEFT = 529,
    CPI_BC_RIGHT = 530,
    CPI_BC_TOP = 531,
    CPI_BC_BOTTOM = 532,
    CPI_BC_OBLIQUE45 = 533,
    CPI_BC_OBLIQUE135 = 534,
    CPI_BW_LEFT = 769,
    CPI_BW_RIGHT = 770,
    CPI_BW_TOP = 771,
    CPI_BW_BOTTOM = 772,
    CPI_BW_OBLIQUE45 = 773,
    CPI_BW_OBLIQUE135 = 774,
    CPI_EDIT_MULTILINE = 4097,
    CPI_EDIT_WANTRETURN = 4098,
    CPI_EDIT_AUTOHSCROLL = 4099,
    CPI_EDIT_AUTOVSCROLL = 4100,
    CPI_EDIT_PASSWORD = 4101,
    CPI_EDIT_NUMERIC = 4102,
    CPI_EDIT_MULTILINE2 = 4103
};

// Edge codes of HitTestEdge.
enum : WORD {
    CELLEDGE_NONE = 0,
    CELLEDGE_BOTTOM = 207,
    CELLEDGE_CORNER = 240,
    CELLEDGE_RIGHT = 401
};

// Design display options (the form's SetDisplay); DO_HIDE shows an
// invisible cell in its hidden colour.
enum : WORD {
    DO_CONTENT = 0,
    DO_NAME = 1,
    DO_ORDER = 2,
    DO_LENGTH = 3,
    DO_MASK = 4,
    DO_EDITABLE = 5,
    DO_RUNCODE = 6,
    DO_PRINTCONTENT = 7,
    DO_PRINTBORDER = 8,
    DO_PRINTCHECK = 9,
    DO_OFFSETX = 10,
    DO_OFFSETY = 11,
    DO_RATIOX = 12,
    DO_RATIOY = 13,
    DO_HIDE = 0xFF00
};

// Directions of the move-focus message.
enum : WPARAM {
    NCO_LEFT = 37,
    NCO_UP = 38,
    NCO_RIGHT = 39,
    NCO_DOWN = 40
};

// Event code of a cell: event name -> script text.
using CCellCodeMap = std::map<CString, CString>;

// The values that cross between a cell and the cell property sheet, and the
// sheet's change record (seven words). The sheet derives from this so that
// the cells fill and apply it without knowing its pages.
struct MX_API CCasePropValues
{
    // Change record words and their page bits.
    enum : DWORD {
        CHG_PAGE_GENERAL = 0x01,
        CHG_PAGE_OPTIONS = 0x08,
        CHG_PAGE_PRINT = 0x20
    };
    DWORD m_dwChange[7] = {0, 0, 0, 0, 0, 0, 0};

    BOOL m_bMultiple = FALSE;  // several cells: name, content, order not shown
    BYTE m_byKind = 0;
    CString m_sName;
    CString m_sContent;
    int m_nOrder = 0;
    BYTE m_byHAlign = 0;
    BYTE m_byVAlign = 0;
    LOGFONTA m_lfFont{};
    COLORREF m_crBack = 0;
    COLORREF m_crText = 0;
    // Frame widths and colours in property order: left, right, top, bottom,
    // oblique 45, oblique 135 (769-774, 529-534).
    int m_nWidth[6] = {0, 0, 0, 0, 0, 0};
    COLORREF m_crFrame[6] = {0, 0, 0, 0, 0, 0};
    // Options 1-7 (index 0-6), 12, 13, 15, 18 (index 7-10), each 0 or 1.
    BOOL m_bOption[11] = {};
    int m_nMinLength = 0;
    int m_nMaxLength = 0;
    COLORREF m_crHidden = 0;
    CString m_sTipText;
    int m_nPrintOffsetX = 0;
    int m_nPrintOffsetY = 0;
    float m_fPrintRatioX = 1.0f;
    float m_fPrintRatioY = 1.0f;
    // Print options 8-11, each 0 or 1.
    BOOL m_bPrint[4] = {};

    // The property number of option index i of m_bOption.
    static UINT OptionId(int i);
};

class MX_API CTableCell : public CObject
{
public:
    CTableCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect);
    CTableCell(const CTableCell& src, int nMode);
    ~CTableCell() override;
    CTableCell& operator=(const CTableCell&) = delete;

    // ---- the kind table ----
    // A new cell of kind byKind with its defaults, or nullptr for a kind
    // that has no row.
    static CTableCell* CreateKind(BYTE byKind, CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect);
    // A copy of src as a cell of kind byKind (the kind change), or nullptr.
    static CTableCell* ConvertKind(const CTableCell& src, BYTE byKind, int nMode);
    // Reads one record of kind byKind into a new cell; nullptr and the
    // reason in *pError when the record is broken (nothing is kept).
    static CTableCell* ReadNew(BYTE byKind, CTableCtrl* pCtrl, CFormArchive& ar, CString* pError = nullptr);
    // The kind's name in the user interface ("编辑框", ...).
    static CString KindName(BYTE byKind);

    // ---- virtual operations ----
    virtual int GetExtAlign();
    virtual void GetContentEx(VARIANT* pVar);
    virtual void SetContentEx(const VARIANT& var);
    virtual void SetExtAlign(int nValue);
    virtual CTableCell* Clone(int nMode) = 0;
    virtual void Invalidate();
    virtual void SetProperty(DWORD dwValue, UINT nId);
    // Without a change record (pChange null) every value is applied.
    virtual void ApplySheet(CCasePropValues* pSheet, const DWORD* pChange);
    virtual void FillSheet(CCasePropValues* pSheet);
    // pChange: the page's change bits when several cells are selected, else null.
    virtual void ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange);
    virtual void FillSpecialSheet(CSpecSheet* pSheet);
    virtual int OnContentChanged();
    virtual BOOL HitTest(int x, int y);
    virtual void OnSetFocus();
    // Nonzero: the cell keeps the focus.
    virtual short OnKillFocus();
    virtual void OnRButtonUp(UINT nFlags, int x, int y);
    virtual void OnRButtonDown(UINT nFlags, int x, int y);
    virtual void OnMouseMove(UINT nFlags, int x, int y);
    virtual void OnLButtonUp(UINT nFlags, int x, int y);
    virtual void OnLButtonDown(UINT nFlags, int x, int y);
    // The press that gave this cell the focus; a cell that selects its
    // whole value on arrival (as a grid's cell does) keeps that selection.
    virtual void OnFocusingLButtonDown(UINT nFlags, int x, int y) { OnLButtonDown(nFlags, x, y); }
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Keys the cell uses inside itself while it edits (Home and End move
    // its caret): the form does not report their release to its host,
    // whose own meaning of the key (a voucher's first and last) would act
    // on the same press.
    virtual BOOL KeepsKey(UINT nChar) const;
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSheetApplied(CTableCtrl* pCtrl);
    virtual void Print(CDC* pDC);
    virtual void Draw(CDC* pDC);
    // Stores or loads the common record; a kind appends its own data.
    // Loading throws CFormArchiveException on a broken record and leaves
    // the cell as it was.
    virtual void Serialize(CFormArchive& ar);
    virtual BOOL LeaveFocus();
    virtual BOOL SetContent(const CString& strText, UINT nOption);
    // A cell whose content was moved away by a drag: an empty content text
    // (kinds with pictures lose them too).
    virtual void EmptyForMove();
    virtual CString GetContent(UINT nOption);
    // Binds the cell to its control after reading or a kind change (the
    // control cell creates its window here).
    virtual void Attach(CTableCtrl* pCtrl);
    // The control's window got the input focus while this is the focus
    // cell: a kind that draws its own caret shows it again.
    virtual void OnControlSetFocus();

    // ---- properties ----
    DWORD GetProperty(UINT nId);
    void GetContentRect(RECT* pRect) const;
    CRect GetContentRect() const;
    // One frame width (0-15) by its nibble: 0 top, 4 left, 8 bottom,
    // 12 right, 16 oblique 45, 20 oblique 135.
    int BorderWidth(int nShift) const { return static_cast<int>((m_dwBorders >> nShift) & 0x0F); }
    BOOL IsHidden() const { return (m_dwOptions & CELLOPT_HIDDEN) != 0; }
    BOOL IsReadOnly() const { return (m_dwOptions & CELLOPT_READONLY) != 0; }
    BYTE GetDataType() const { return static_cast<BYTE>(m_dwPrint & CELLPRINT_DATATYPE); }
    BOOL IsRunMode() const;
    BOOL IsFocusCell() const;

    // ---- drawing and printing (shared routines) ----
    void DrawFrame(CDC* pDC);
    void DrawCellText(CDC* pDC, const CString& strText, const RECT& rect, UINT nFormat);
    UINT GetTextFormat() const;
    void SetTextFormat(UINT nFormat);
    UINT GetLabelFormat(BOOL bWordBreak) const;
    void DrawDesignView(CDC* pDC, WORD wDisplay);
    CString GetDesignText(WORD wDisplay);
    static void FillRectColor(CDC* pDC, const RECT& rect, COLORREF cr);
    void GetPrintTransform(float* pfX, float* pfY, int* pnX, int* pnY) const;
    void PrintBackground(CDC* pDC, CDC* pScreenDC, float fX, float fY, int nX, int nY);
    void PrintFrame(CDC* pDC, CDC* pScreenDC, float fX, float fY, int nX, int nY);
    void DrawFocusFrame();
    // The cell's print rectangle R in device units (print pattern step 3).
    CRect PrintDeviceRect(float fX, float fY, int nX, int nY) const;
    // The cell's font for printing: lfHeight and lfWidth scaled by the
    // smaller factor and the screen context's logical units per device unit.
    LOGFONTA PrintFont(CDC* pScreenDC, float fX, float fY) const;
    // True when the display option asks for the design or invisible view;
    // wDisplay gets the option to draw.
    BOOL WantsDesignView(WORD* pwDisplay) const;
    // The print pattern shared by the kinds: invisible cells print nothing;
    // background, content (through printContent with the converted,
    // deflated rectangle and the scaled font selected) and frame by the
    // print options.
    using PrintContentFn = std::function<void(CDC* pDC, const CRect& rect)>;
    void PrintPattern(CDC* pDC, int nDeflateX, int nDeflateY, const PrintContentFn& printContent);

    // ---- focus, input and event code ----
    WORD HitTestEdge(int x, int y) const;
    int RunEventCode(const char* pszEvent);
    // Posts the move-focus message for Tab, Shift+Tab and the arrows; TRUE
    // when nChar was one of them.
    BOOL PostMoveFocus(UINT nChar);
    // The code page's transfer shared by the kinds with a code page: fill
    // gives the page the five cell events (creating empty entries), apply
    // replaces or removes only the events the page holds.
    void FillCodeMap(CCellCodeMap& pageMap);
    void ApplyCodeMap(const CCellCodeMap& pageMap);

    // ---- fields in their declaration order ----
    int m_nMinLength = 0;
    int m_nMaxLength = 1024;
    CString m_sDBTable;
    BYTE m_byDBKeys = 0;
    BYTE m_byHAlign = 0;
    BYTE m_byVAlign = 0;
    CString m_sDefault;
    CString m_sContent;
    CString m_sMask;
    WORD m_nOrder = 0;
    CString m_sName;
    DWORD m_dwOptions = CELLOPT_RUNSCRIPT;
    DWORD m_dwPrint = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwBorders = 0x11;
    COLORREF m_crLeft = 0;
    COLORREF m_crRight = 0;
    COLORREF m_crTop = 0;
    COLORREF m_crBottom = 0;
    COLORREF m_crOblique45 = 0;
    COLORREF m_crOblique135 = 0;
    COLORREF m_crBack = 0;
    COLORREF m_crText = 0;
    BYTE m_byKind = 0;
    LOGFONTA m_lfFont{};
    RECT m_rect{0, 0, 0, 0};
    int m_nId = 0;
    CTableCtrl* m_pCtrl = nullptr;
    DWORD m_dwUserData = 0;
    CString m_sTipText;
    COLORREF m_crHidden = 0;
    float m_fPrintRatioX = 1.0f;
    float m_fPrintRatioY = 1.0f;
    int m_nPrintOffsetX = 0;
    int m_nPrintOffsetY = 0;
    CCellCodeMap m_mapCode;

protected:
    // The common record's fields read from ar, applied only when the whole
    // common record was read (kinds read their extras the same way).
    struct CommonRecord
    {
        CString sTipText;
        BYTE byAlign = 0;
        BYTE byKind = 0;
        BYTE byDBKeys = 0;
        CString sContent, sDefault, sMask, sName, sDBTable;
        DWORD dwBorders = 0, dwPrint = 0, dwStyle = 0, dwOptions = 0;
        LONG nMaxLength = 0, nMinLength = 0;
        LOGFONTA lf{};
        RECT rect{0, 0, 0, 0};
        COLORREF colours[9] = {};  // back, text, left, top, right, bottom, 45, 135, hidden
        WORD nOrder = 0;
        LONG nOffsetX = 0, nOffsetY = 0;
        float fRatioX = 1.0f, fRatioY = 1.0f;
        LONG nId = 0;
        std::vector<std::pair<CString, CString>> code;
    };
    void ReadCommon(CFormArchive& ar, CommonRecord* pRec);
    void ApplyCommon(const CommonRecord& rec);
    void WriteCommon(CFormArchive& ar) const;
};

// One row of the kind table: how the form makes a cell of a kind and how it
// turns a cell of any kind into one of this kind.
struct CellKindRow
{
    using CreateFn = CTableCell* (*)(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect);
    using CopyFn = CTableCell* (*)(const CTableCell& src, int nMode);
    BYTE byKind;
    const char* pszName;  // the kind's name in the user interface
    CreateFn create;
    CopyFn copy;
};

// Adds (or replaces) the row of a kind; kinds register at load time with a
// static CCellKindRegistrar.
MX_API void RegisterCellKind(const CellKindRow& row);
MX_API const CellKindRow* FindCellKind(BYTE byKind);

struct MX_API CCellKindRegistrar
{
    explicit CCellKindRegistrar(const CellKindRow& row) { RegisterCellKind(row); }
};

// The lightened colour of the 3D frame: amount added to each channel,
// clamped at 255.
MX_API COLORREF LightenColor(COLORREF cr, int nAmount);
