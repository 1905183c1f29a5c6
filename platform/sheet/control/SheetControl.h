// The spreadsheet control as a dispatch object: the workbook model behind
// the members and events that the system's windows call by DISPID, for both
// class ids the system creates. A view (when one is attached) paints it,
// edits cells and opens the control's dialogs through the hooks below;
// without a view the control works headless.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "MxDispatch.h"
#include "OleVariant.h"
#include "SheetBook.h"

// Class ids under which the factory creates the control.
#define SHEET_CLSID_BOOK "{B0475003-7740-11D1-BDC3-0020AF9F8E6E}"
#define SHEET_CLSID_TABLE "{042BADC5-5E58-11CE-B610-524153480001}"

// Event DISPIDs of the control.
enum : DISPID {
    kSheetEvClick = 1,
    kSheetEvDblClick = 2,
    kSheetEvCancelEdit = 3,
    kSheetEvSelChange = 4,
    kSheetEvStartEdit = 5,
    kSheetEvEndEdit = 6,
    kSheetEvStartRecalc = 7,
    kSheetEvObjClick = 11,  // (object id): a click on a drawn button or other object
    kSheetEvRClick = 12,
    kSheetEvObjValueChanged = 14,  // (object id): an entry chosen in a drop-down object, its linked cell set
    kSheetEvModified = 15,
    kSheetEvKeyDown = -602,
    kSheetEvKeyPress = -603,
    kSheetEvKeyUp = -604,
    kSheetEvMouseDown = -605,
    kSheetEvMouseMove = -606,
    kSheetEvMouseUp = -607,
};

// Member DISPIDs of the control, one per member name of its dispatch table:
// the table makes each row from the name (kSheetDisp<name>), so a member's
// name and number are written here only. The settings named by their
// number are only kept so that they read back; what they do on the screen
// is not fixed.
enum : DISPID {
    // cells
    kSheetDispTextRC = 281,
    kSheetDispNumberRC = 279,
    kSheetDispFormulaRC = 276,
    kSheetDispFormattedTextRC = 275,
    kSheetDispTypeRC = 282,
    kSheetDispEntry = 7,
    kSheetDispFormatRCNr = 256,
    // size, active cell and selection
    kSheetDispMaxRow = 19,
    kSheetDispMaxCol = 18,
    kSheetDispRow = 5,
    kSheetDispCol = 4,
    kSheetDispTopRow = 20,
    kSheetDispLeftCol = 17,
    // frozen leading rows and columns (numbers of our own: the windows name no DISPID for them)
    kSheetDispFixedRows = 1500,
    kSheetDispFixedCols = 1501,
    kSheetDispSelStartCol = 28,
    kSheetDispSelStartRow = 29,
    kSheetDispSelEndCol = 30,
    kSheetDispSelEndRow = 31,
    kSheetDispGetActiveCell = 169,
    kSheetDispSetActiveCell = 211,
    kSheetDispSetSelection = 228,
    kSheetDispAddSelection = 125,
    kSheetDispGetSelection = 174,
    kSheetDispShowActiveCell = 229,
    kSheetDispRowsHidden = 242,
    kSheetDispColsHidden = 243,
    kSheetDispRowHidden = 297,
    kSheetDispColHidden = 296,
    // sizes and headings
    kSheetDispColWidth = 283,
    kSheetDispRowHeight = 284,
    kSheetDispSetColWidth = 214,
    kSheetDispSetRowHeight = 226,
    kSheetDispSetColWidthAuto = 215,
    kSheetDispColWidthDefault = 82,
    kSheetDispRowHeightDefault = 83,
    kSheetDispColText = 272,
    kSheetDispRowText = 280,
    kSheetDispTopLeftText = 85,
    // the row numbers and the column letters of the active sheet, shown or not
    kSheetDispShowRowHeading = 15,
    kSheetDispShowColHeading = 59,
    // formats
    kSheetDispNumberFormat = 84,
    kSheetDispSetAlignment = 212,
    kSheetDispGetAlignment = 114,
    kSheetDispSetFont = 217,
    kSheetDispGetFont = 116,
    kSheetDispSetDefaultFont = 216,
    kSheetDispSetBorder = 213,
    kSheetDispSetPattern = 221,
    kSheetDispGetPattern = 118,
    kSheetDispSetProtection = 225,
    kSheetDispEnableProtection = 68,
    kSheetDispCreateNewCellFormat = 1437,
    kSheetDispGetCellFormat = 1438,
    kSheetDispSetCellFormat = 1439,
    // structure and editing
    kSheetDispInsertRange = 178,
    kSheetDispDeleteRange = 139,
    kSheetDispEditClear = 141,
    kSheetDispEditCopy = 142,
    kSheetDispEditCut = 145,
    kSheetDispEditPaste = 148,
    kSheetDispCanEditPaste = 1344,
    kSheetDispEditFillDown = 143,
    kSheetDispEditFillRight = 144,
    kSheetDispSort = 230,
    kSheetDispCopyRange = 136,
    kSheetDispCopyAll = 135,
    kSheetDispSS = 257,
    kSheetDispRecalc = 204,
    kSheetDispUpdate = 210,
    kSheetDispEndEdit = 149,
    kSheetDispCancelEdit = 129,
    kSheetDispStartEdit = 232,
    kSheetDispRefresh = -550,
    kSheetDispScreenCall177 = 177,
    kSheetDispScreenCall238 = 238,
    kSheetDispSetHeadingMode = 218,
    // sheets
    kSheetDispNumSheets = 105,
    kSheetDispSheet = 106,
    kSheetDispSheetName = 49,
    kSheetDispInsertSheets = 245,
    kSheetDispDeleteSheets = 248,
    // printing and files
    kSheetDispPrintHeader = 40,
    kSheetDispPrintFooter = 41,
    kSheetDispPrintArea = 46,
    kSheetDispPrintTitles = 47,
    kSheetDispWrite = 1428,
    // what the sheets show, as an export writes it (a number of our own)
    kSheetDispWriteShown = 1502,
    kSheetDispReadEx = 202,
    kSheetDispRead = 1375,
    kSheetDispFilePrint = 151,
    kSheetDispPrintPreviewDC = 1313,
    // add-ins
    kSheetDispAddInRegister = 1458,
    kSheetDispAddInCount = 1461,
    kSheetDispAddInEnabled = 1460,
    // an add-in whose answers stand for the whole cell (a number of our own)
    kSheetDispAddInForCell = 1503,
    // drawing objects
    kSheetDispObjCreate = 190,
    kSheetDispObjAddItem = 181,
    kSheetDispObjSetCellRef = 195,
    kSheetDispObjPos = 197,
    kSheetDispObjSelect = 198,
    kSheetDispObjLineStyle = 220,
    kSheetDispObjText = 292,
    // the built-in dialogs
    kSheetDispColWidthDlg = 134,
    kSheetDispFilePageSetupDlg = 150,
    kSheetDispAlignmentDlg = 153,
    kSheetDispBorderDlg = 154,
    kSheetDispFontDlg = 160,
    kSheetDispNumberFormatDlg = 165,
    kSheetDispPatternsDlg = 166,
    kSheetDispGotoDlg = 175,
    kSheetDispRowHeightDlg = 208,
    kSheetDispValidationRuleDlg = 261,
    kSheetDispFindDlg = 1335,
    kSheetDispReplaceDlg = 1336,
    kSheetDispFormatCellsDlg = 1350,
    kSheetDispFormatSheetDlg = 1352,
    // settings kept by DISPID
    kSheetDispSetting3 = 3,
    kSheetDispSetting6 = 6,
    kSheetDispSetting11 = 11,
    kSheetDispSetting13 = 13,
    kSheetDispSetting16 = 16,
    kSheetDispSetting21 = 21,
    kSheetDispAllowSelections = 22,
    kSheetDispSetting23 = 23,
    kSheetDispAllowInCellEditing = 24,
    kSheetDispSetting25 = 25,
    kSheetDispSetting26 = 26,
    kSheetDispSetting27 = 27,
    kSheetDispFileName = 33,
    kSheetDispSetting34 = 34,
    kSheetDispSetting35 = 35,
    kSheetDispRepaint = 52,
    kSheetDispSetting55 = 55,
    kSheetDispSetting63 = 63,
    kSheetDispTitle = 81,
    kSheetDispSetting100 = 100,
    kSheetDispSetting101 = 101,
    kSheetDispSetting110 = 110,
    kSheetDispSetting1308 = 1308,
    kSheetDispSetting1447 = 1447,
    kSheetDispIndexedSetting287 = 287,
};

// Member DISPIDs of the cell-format object (CSheetCellFormatObject).
enum : DISPID {
    kSheetFormatMergeSet = 1,
    kSheetFormatMergeCells = 28,
};

// What the window side supplies. Every member has a headless answer.
class MX_API ISheetViewHooks
{
public:
    virtual ~ISheetViewHooks() = default;
    virtual void Refresh() {}
    virtual void ShowActiveCell() {}
    // In-cell editing of the active cell; false when it could not start.
    virtual bool StartEdit(bool /*clear*/, bool /*inCell*/, bool /*arrowsExit*/) { return false; }
    virtual void EndEdit() {}
    virtual void CancelEdit() {}
    // One of the built-in dialogs by the DISPID of its member; S_FALSE when
    // the user cancelled, E_NOTIMPL when no window layer is there.
    virtual HRESULT RunDialog(DISPID /*id*/, VARIANT* /*args*/, UINT /*cArgs*/) { return E_NOTIMPL; }
    virtual HRESULT Print(bool /*withDialog*/) { return E_NOTIMPL; }
    // Draws one print-preview page into a device context given as a number.
    virtual HRESULT PreviewPage(LONG_PTR /*hdc*/, short /*page*/, short* /*pages*/) { return E_NOTIMPL; }
    // After a copy or cut into the internal clipboard: the window side puts
    // it on the desktop clipboard too.
    virtual void ClipboardCopied() {}
    // Before a paste: the window side replaces the internal block with text
    // another program put on the desktop clipboard; false when the desktop
    // clipboard holds nothing a sheet can paste.
    virtual bool TakeDesktopClipboard() { return true; }
    // Whether a paste would find something, given what the internal
    // clipboard holds.
    virtual bool CanPaste(bool bInternal) { return bInternal; }
};

class MX_API CSheetControl : public mx::CDispatchObject, public ISheetBookEvents
{
public:
    // A new control with one reference for the caller.
    static CSheetControl* Create();
    // The control behind a workbook handle ([257]), or null.
    static CSheetControl* FromHandle(LONG handle);

    CSheetBook& Book() { return m_book; }
    mx::CEventSource& EventSource() { return m_events; }
    void SetViewHooks(ISheetViewHooks* hooks) { m_hooks = hooks; }
    ISheetViewHooks* ViewHooks() const { return m_hooks; }
    LONG WorkbookHandle() const { return m_handle; }

    // Settings written by DISPID whose effect is only on the screen (or
    // none): kept so that they read back.
    COleVariant& Setting(DISPID id) { return m_settings[id]; }
    bool SettingBool(DISPID id, bool def) const;
    std::map<int, std::string>& ColHeadings() { return m_colHeadings; }
    std::map<int, std::string>& RowHeadings() { return m_rowHeadings; }
    std::string m_cornerHeading;

    // Heading cells chosen for formatting ([218]): while any is chosen, the
    // font, fill and alignment calls change those headings instead of the
    // selected cells; setting a selection or the active cell chooses the
    // body again. A heading never formatted keeps the plain look.
    enum : int { kHeadCorner,
                 kHeadRows,
                 kHeadCols,
                 kHeadCount };
    void ChooseHeadings(bool corner, bool rows, bool cols);
    bool HeadingsChosen() const;
    // Calls fn on the format of each chosen heading kind.
    void ForChosenHeadings(const std::function<void(CSheetCellFormat&)>& fn);
    const CSheetCellFormat* HeadingFormat(int kind) const;

    // Events, as the view raises them. The edit events return whether a
    // sink cancelled; the text may be changed by the sinks.
    void FireClick(LONG row, LONG col) { FireRowCol(kSheetEvClick, row, col); }
    void FireDblClick(LONG row, LONG col) { FireRowCol(kSheetEvDblClick, row, col); }
    void FireRClick(LONG row, LONG col) { FireRowCol(kSheetEvRClick, row, col); }
    void FireSelChange() { m_events.FireEvent(kSheetEvSelChange); }
    void FireCancelEdit() { m_events.FireEvent(kSheetEvCancelEdit); }
    void FireObjClick(LONG id)
    {
        VARIANT a;
        VariantInit(&a);
        a.vt = VT_I4, a.lVal = id;
        m_events.FireEvent(kSheetEvObjClick, &a, 1);
    }
    void FireObjValueChanged(LONG id)
    {
        VARIANT a;
        VariantInit(&a);
        a.vt = VT_I4, a.lVal = id;
        m_events.FireEvent(kSheetEvObjValueChanged, &a, 1);
    }
    bool FireStartEdit(std::string& text) { return FireEdit(kSheetEvStartEdit, text); }
    bool FireEndEdit(std::string& text) { return FireEdit(kSheetEvEndEdit, text); }
    void FireModified() { m_events.FireEvent(kSheetEvModified); }
    // Key code by reference: a sink may set it to 0 to swallow the key.
    void FireKey(DISPID id, short& key, short shift);
    void FireMouse(DISPID id, short button, short shift, LONG x, LONG y);

    const mx::DispTable* GetDispTable() const override;

    // ISheetBookEvents
    void OnRecalcStarting() override { m_events.FireEvent(kSheetEvStartRecalc); }
    void OnModified() override { FireModified(); }

protected:
    CSheetControl();
    ~CSheetControl() override;

private:
    void FireRowCol(DISPID id, LONG row, LONG col);
    bool FireEdit(DISPID id, std::string& text);

    CSheetBook m_book;
    mx::CEventSource m_events;
    ISheetViewHooks* m_hooks = nullptr;
    LONG m_handle = 0;
    std::map<DISPID, COleVariant> m_settings;
    std::map<int, std::string> m_colHeadings, m_rowHeadings;
    bool m_headChosen[kHeadCount] = {};
    std::optional<CSheetCellFormat> m_headFormat[kHeadCount];
};

// A cell-format object ([1437], [1438], [1439]): reads back the selection's
// properties, and applying it changes only the properties that were set on
// it, so copying a whole sheet's format never merges the whole sheet.
class MX_API CSheetCellFormatObject : public mx::CDispatchObject
{
public:
    static CSheetCellFormatObject* Create();
    int m_nMerge = 0;          // as read from the selection, or as set
    bool m_bMergeSet = false;  // set through the merge-cells property
    const mx::DispTable* GetDispTable() const override;

protected:
    CSheetCellFormatObject() = default;
};

// Registers both class ids with the component factory and the loader of
// native add-in libraries; safe to call more than once.
MX_API void SheetRegisterControls();
