// The headless workbook: sheets of cells with values, formulas and formats,
// selection, structure edits (insert, delete, sort, copy, fill, merge),
// protection, print settings, drawing objects, recalculation in dependency
// order and the internal clipboard. The view and the dispatch members sit
// on top; C++ callers may use it directly. Rows and columns count from 1.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "SheetAddIn.h"
#include "SheetFormula.h"
#include "SheetNumberFormat.h"
#include "SheetValue.h"

// Horizontal alignment codes: 1 general, 2 left, 3 centre, 4 right, 5 fill,
// 6 justify, 7 centre across; vertical: 1 top, 2 centre, 3 bottom.
enum : short { kAlignGeneral = 1,
               kAlignLeft = 2,
               kAlignCenter = 3,
               kAlignRight = 4 };
enum : short { kVAlignTop = 1,
               kVAlignCenter = 2,
               kVAlignBottom = 3 };
// Shift kinds of insert and delete: cells moved horizontally or vertically,
// whole rows or whole columns.
enum : short { kShiftHorizontal = 1,
               kShiftVertical = 2,
               kShiftRows = 3,
               kShiftCols = 4 };
// Clear kinds: 1 everything, 2 formats, 3 values (contents).
enum : short { kClearAll = 1,
               kClearFormats = 2,
               kClearValues = 3 };
// Cell content types of a cell's value.
enum : short { kTypeEmpty = 0,
               kTypeNumber = 1,
               kTypeText = 2,
               kTypeLogical = 3,
               kTypeError = 4 };
// Drawing object kinds.
enum : short { kObjLine = 1,
               kObjRectangle = 2,
               kObjOval = 3,
               kObjArc = 4,
               kObjText = 6,
               kObjButton = 7,
               kObjCheckBox = 8,
               kObjDropDown = 10 };

struct MX_API CSheetFont
{
    std::string name;  // face in the system code page
    short size = 9;    // points
    bool bBold = false, bItalic = false, bUnderline = false, bStrike = false;
    DWORD color = 0;  // 0x00BBGGRR
    bool bOutline = false, bShadow = false;
    bool operator==(const CSheetFont&) const = default;
};

struct CSheetBorder
{
    short style = 0;  // 0 none, 1 thin, 2 medium, 3 dashed, 4 dotted, 5 thick, 6 double, 7 hair
    DWORD color = 0;
    bool operator==(const CSheetBorder&) const = default;
};

// Everything a cell shows besides its value. Cells share interned formats.
struct MX_API CSheetCellFormat
{
    CSheetFont font;
    short hAlign = kAlignGeneral;
    bool bWrap = false;
    short vAlign = kVAlignBottom;
    short orientation = 0;
    CSheetBorder left, right, top, bottom;
    // Diagonals: up from the bottom-left to the top-right corner, down from
    // the top-left to the bottom-right.
    CSheetBorder diagUp, diagDown;
    short pattern = 0;  // 0 none, 1 solid, 2.. hatches
    DWORD patternFg = 0;
    DWORD patternBg = 0xFFFFFF;
    std::string numberFormat;  // empty: General
    bool bLocked = true;
    bool bHidden = false;
    bool operator==(const CSheetCellFormat&) const = default;
};

struct CSheetCell
{
    CSheetValue value;                       // constant, or the last computed result
    std::shared_ptr<CSheetFormula> formula;  // null for constants
    std::uint32_t fmt = 0;                   // 0: the row's, column's or sheet's format
    bool IsBlank() const { return value.IsEmpty() && !formula && fmt == 0; }
};

struct CSheetObject
{
    int id = 0;
    short kind = kObjLine;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // in columns and rows (fractions allowed)
    std::string text;
    std::vector<std::string> items;  // drop-down list entries
    int linkRow = 0, linkCol = 0;    // cell a list writes its choice into
    int selection = 0;               // chosen list entry, 1-based; 0 none
    short lineStyle = 0;
    DWORD lineColor = 0;
    short lineWeight = 1;
};

// A validation rule of a range: a formula written for the range's first
// cell (relative references follow each cell) that must hold for a value
// entered by the user; the message is shown when it does not.
struct CSheetValidation
{
    CSheetRange range;
    std::string formula;
    std::string message;
};

class CSheetBook;

// Screen metrics of the model's units: a column width unit is 1/256 of a
// character of 7 pixels; row heights are twips (15 twips per pixel at 96
// dpi). The pixel sizes convert back to the same units.
inline int SheetColWidthPixels(int width) { return (width * 7 + 128) / 256; }
inline int SheetRowHeightPixels(int twips) { return (twips + 7) / 15; }
inline int SheetPixelsToColWidth(int px) { return (px * 256 + 3) / 7; }
inline int SheetPixelsToRowHeight(int px) { return px * 15; }

// Whether a cell lies on the sheet: rows 1..kSheetMaxRow, columns
// 1..kSheetMaxCol. Every member that takes a cell checks it with this rule.
inline bool SheetValidCell(int row, int col)
{
    return row >= 1 && row <= kSheetMaxRow && col >= 1 && col <= kSheetMaxCol;
}

// One sheet of a workbook. Its settings are read and changed through the
// members below; a setter keeps its value in range (a count or position
// outside the sheet is clamped, an active cell outside it refused). The
// lists of selections, merges, drawing objects and validation rules are
// changed only by the workbook's edits.
class MX_API CSheetSheet : public ISheetEvalContext
{
public:
    explicit CSheetSheet(CSheetBook* book, std::string name);

    CSheetBook* Book() const { return m_book; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // The table size in use: 0..kSheetMaxRow rows, 0..kSheetMaxCol columns.
    int MaxRow() const { return m_nMaxRow; }
    int MaxCol() const { return m_nMaxCol; }
    void SetMaxRow(int n) { m_nMaxRow = std::clamp(n, 0, kSheetMaxRow); }
    void SetMaxCol(int n) { m_nMaxCol = std::clamp(n, 0, kSheetMaxCol); }
    bool IsProtected() const { return m_bProtected; }
    void SetProtected(bool on) { m_bProtected = on; }

    // Printing: the area ("A1:E25" or empty), header and footer texts, the
    // print titles: rows repeated on every page down and columns on every
    // page across ("1:3", "A:B", "A:A,1:3" or empty; SheetParsePrintTitles).
    const std::string& PrintArea() const { return m_printArea; }
    const std::string& Header() const { return m_header; }
    const std::string& Footer() const { return m_footer; }
    const std::string& PrintTitleRows() const { return m_printTitleRows; }
    void SetPrintArea(std::string a) { m_printArea = std::move(a); }
    void SetHeader(std::string t) { m_header = std::move(t); }
    void SetFooter(std::string t) { m_footer = std::move(t); }
    void SetPrintTitleRows(std::string t) { m_printTitleRows = std::move(t); }

    // Default row height in twips and column width in 1/256 of a character;
    // not negative.
    int DefRowHeight() const { return m_nDefRowHeight; }
    int DefColWidth() const { return m_nDefColWidth; }
    void SetDefRowHeight(int twips) { m_nDefRowHeight = std::max(twips, 0); }
    void SetDefColWidth(int width) { m_nDefColWidth = std::max(width, 0); }

    // The selected ranges; the first holds the active cell.
    const std::vector<CSheetRange>& Selections() const { return m_selection; }
    int ActiveRow() const { return m_nActiveRow; }
    int ActiveCol() const { return m_nActiveCol; }
    // Moves the active cell without changing the selection; false (and
    // nothing changed) for a cell outside the sheet.
    bool SetActiveCell(int row, int col)
    {
        if (!SheetValidCell(row, col))
            return false;
        m_nActiveRow = row, m_nActiveCol = col;
        return true;
    }

    // The first row and column shown, 1..kSheetMaxRow / 1..kSheetMaxCol, and
    // the leading rows and columns that do not scroll (0..).
    int TopRow() const { return m_nTopRow; }
    int LeftCol() const { return m_nLeftCol; }
    int FrozenRows() const { return m_nFrozenRows; }
    int FrozenCols() const { return m_nFrozenCols; }
    void SetTopRow(int row) { m_nTopRow = std::clamp(row, 1, kSheetMaxRow); }
    void SetLeftCol(int col) { m_nLeftCol = std::clamp(col, 1, kSheetMaxCol); }
    void SetFrozenRows(int n) { m_nFrozenRows = std::clamp(n, 0, kSheetMaxRow); }
    void SetFrozenCols(int n) { m_nFrozenCols = std::clamp(n, 0, kSheetMaxCol); }

    const std::vector<CSheetRange>& Merges() const { return m_merges; }
    const std::vector<CSheetObject>& Objects() const { return m_objects; }
    const std::vector<CSheetValidation>& Validations() const { return m_validations; }

    bool ShowGridLines() const { return m_bShowGridLines; }
    bool ShowRowHeading() const { return m_bShowRowHeading; }
    bool ShowColHeading() const { return m_bShowColHeading; }
    void SetShowGridLines(bool on) { m_bShowGridLines = on; }
    void SetShowRowHeading(bool on) { m_bShowRowHeading = on; }
    void SetShowColHeading(bool on) { m_bShowColHeading = on; }

    // Cells: null when the cell does not exist.
    const CSheetCell* Cell(int row, int col) const;
    // The cell to write, created when missing. The cell must lie on the
    // sheet (SheetValidCell; the workbook's edits check it first): outside
    // it the call is asserted and the write lands in a scratch cell that
    // belongs to no position.
    CSheetCell& CellRef(int row, int col);
    int LastRowWithData() const { return static_cast<int>(m_rows.size()); }
    // The longest row's length. Kept as cells are created, so that a view
    // asking after every write costs nothing; recounted once after an edit
    // that can shorten rows (RowsReshaped).
    int LastColWithData() const;

    CSheetValue CellValue(int row, int col) override;
    bool CallAddIn(const std::string& name, const std::vector<CSheetArg>& args, CSheetValue& result) override;

    // Row and column sizes; 0 in the stored vectors means the default.
    int RowHeight(int row) const;
    int ColWidth(int col) const;
    bool RowHidden(int row) const;
    bool ColHidden(int col) const;
    void SetRowHeight(int row, int twips);
    void SetColWidth(int col, int width);
    void SetRowHidden(int row, bool hidden);
    void SetColHidden(int col, bool hidden);
    std::uint32_t RowFormat(int row) const;
    std::uint32_t ColFormat(int col) const;
    void SetRowFormat(int row, std::uint32_t fmt);
    void SetColFormat(int col, std::uint32_t fmt);
    std::uint32_t EffectiveFormat(int row, int col) const;

    // Last row/column that has its own size, visibility or format.
    int LastRowWithProps() const
    {
        return static_cast<int>(std::max({m_rowHeight.size(), m_rowHidden.size(), m_rowFmt.size()}));
    }
    int LastColWithProps() const
    {
        return static_cast<int>(std::max({m_colWidth.size(), m_colHidden.size(), m_colFmt.size()}));
    }

    // The merge containing the cell, or null.
    const CSheetRange* MergeAt(int row, int col) const;

private:
    friend class CSheetBook;
    friend struct CSheetStore;

    CSheetBook* m_book;
    std::string m_name;
    int m_nMaxRow = 16, m_nMaxCol = 8;
    bool m_bProtected = false;
    std::string m_printArea;
    std::string m_header, m_footer;
    std::string m_printTitleRows;
    int m_nDefRowHeight = 255;
    int m_nDefColWidth = 2304;
    std::vector<CSheetRange> m_selection;
    int m_nActiveRow = 1, m_nActiveCol = 1;
    int m_nTopRow = 1, m_nLeftCol = 1;
    int m_nFrozenRows = 0, m_nFrozenCols = 0;
    std::vector<CSheetRange> m_merges;
    std::vector<CSheetObject> m_objects;
    std::vector<CSheetValidation> m_validations;
    bool m_bShowGridLines = true;
    bool m_bShowRowHeading = true, m_bShowColHeading = true;

    // Called by every edit that removes, inserts or cuts row vectors.
    void RowsReshaped() { m_bLastColValid = false; }

    std::vector<std::vector<CSheetCell>> m_rows;
    mutable int m_nLastCol = 0;  // the longest row's length, when valid
    mutable bool m_bLastColValid = true;
    CSheetCell m_outside;  // the scratch cell of a refused CellRef
    std::vector<int> m_rowHeight, m_colWidth;
    std::vector<char> m_rowHidden, m_colHidden;
    std::vector<std::uint32_t> m_rowFmt, m_colFmt;
    std::uint32_t m_sheetFmt = 0;
    // Positions of the formula cells, rebuilt after any change that can add,
    // remove or move formulas, so that recalculating a sheet without
    // formulas costs nothing.
    std::vector<std::pair<int, int>> m_formulaCells;
    bool m_bFormulaIndexValid = false;
};

// Notifications of the model to its host (the view forwards them as the
// control's events). Default implementations do nothing.
class MX_API ISheetBookEvents
{
public:
    virtual ~ISheetBookEvents() = default;
    virtual void OnRecalcStarting() {}
    virtual void OnSelChange() {}
    virtual void OnModified() {}
};

// File types of reading and writing.
enum : short { kFileText = 6,
               kFileHtml = 10,
               kFileExcel = 11,
               kFileVts = 12 };

class MX_API CSheetBook
{
public:
    CSheetBook();
    ~CSheetBook();
    CSheetBook(const CSheetBook&) = delete;
    CSheetBook& operator=(const CSheetBook&) = delete;

    void SetEvents(ISheetBookEvents* sink) { m_events = sink; }

    // ---- sheets -----------------------------------------------------------
    int SheetCount() const { return static_cast<int>(m_sheets.size()); }
    void SetSheetCount(int n);
    int ActiveSheetIndex() const { return m_nActive + 1; }  // 1-based
    bool SetActiveSheet(int sheet);
    CSheetSheet& Sheet() { return *m_sheets[static_cast<std::size_t>(m_nActive)]; }
    const CSheetSheet& Sheet() const { return *m_sheets[static_cast<std::size_t>(m_nActive)]; }
    CSheetSheet* SheetAt(int sheet);  // 1-based, null outside
    bool InsertSheets(int at, int count);
    bool DeleteSheets(int at, int count);

    // ---- cells of the active sheet -----------------------------------------
    // Text entry as typing does: a text that reads back unchanged as a
    // number becomes a number, an empty text empties the cell.
    bool SetText(int row, int col, const std::string& text);
    std::string GetText(int row, int col);  // value, unformatted
    bool SetNumber(int row, int col, double v);
    double GetNumber(int row, int col);                             // texts and empty read 0
    bool SetFormula(int row, int col, const std::string& formula);  // false: not a formula
    std::string GetFormula(int row, int col) const;                 // empty for constants
    CSheetValue GetValue(int row, int col);
    CSheetFormatted GetFormatted(int row, int col);
    std::string GetFormattedText(int row, int col) { return GetFormatted(row, col).text; }
    short GetType(int row, int col);
    bool SetValue(int row, int col, CSheetValue v);

    // ---- selection ----------------------------------------------------------
    void SetSelection(int r1, int c1, int r2, int c2);  // -1 for whole rows/columns
    void AddSelection(int r1, int c1, int r2, int c2);
    CSheetRange Selection() const;  // first range
    const std::vector<CSheetRange>& Selections() const { return Sheet().m_selection; }
    void SetActiveCell(int row, int col);
    int ActiveRow() const { return Sheet().m_nActiveRow; }
    int ActiveCol() const { return Sheet().m_nActiveCol; }

    // ---- formats of the selection -----------------------------------------
    const CSheetCellFormat& Format(std::uint32_t index) const { return m_formats[index < m_formats.size() ? index : 0]; }
    std::size_t FormatCount() const { return m_formats.size(); }
    std::uint32_t Intern(const CSheetCellFormat& f);
    // The index of a copy of the default format, for places where 0 means none.
    std::uint32_t ExplicitDefault();
    const CSheetCellFormat& CellFormat(int row, int col) const;
    // Applies `edit` to the format of every selected cell (and to whole rows
    // or columns when the selection covers them).
    template <class F>
    void EditSelectionFormat(F edit)
    {
        ForSelectionFormats([&](CSheetCellFormat& f) { edit(f); });
    }
    void SetAlignment(short h, bool wrap, short v, short orientation);
    void SetFont(const CSheetFont& font);
    void SetDefaultFont(const std::string& name, short size);
    // Outline and the four inner/outer sides: outline draws around the whole
    // selection, left/right/top/bottom apply to every cell's own sides.
    void SetBorder(short outline, short left, short right, short top, short bottom, DWORD outlineColor = 0,
                   DWORD leftColor = 0, DWORD rightColor = 0, DWORD topColor = 0, DWORD bottomColor = 0);
    void SetPattern(short pattern, DWORD fg, DWORD bg);
    // False (nothing changed) for a format longer than kSheetMaxFormatLen.
    bool SetNumberFormat(const std::string& fmt);
    void SetProtection(bool locked, bool hidden);
    // The merge-cells flag of the selection: merges the selection into one
    // cell, or removes the merges inside it.
    void SetMerge(bool merge);
    bool SelectionMerged() const;
    bool MergeRange(const CSheetRange& r);
    void UnmergeRange(const CSheetRange& r);

    // ---- protection --------------------------------------------------------
    bool IsProtected() const { return Sheet().m_bProtected; }
    void SetProtected(bool on) { Sheet().m_bProtected = on; }
    // True when the user may change the cell (not locked, or sheet not protected).
    bool CanEdit(int row, int col) const;
    bool CanEditRange(const CSheetRange& r) const;

    // Sets (or with an empty formula removes) the validation rule of the
    // selection; false when the formula does not parse.
    bool SetValidation(const std::string& formula, const std::string& message);
    // Whether the user may enter `text` into the cell under the rules of the
    // active sheet; on refusal *message is the rule's message.
    bool CheckValidation(int row, int col, const std::string& text, std::string* message);

    // ---- structure ---------------------------------------------------------
    // -1 bounds stand for whole rows/columns. False when nothing was done.
    bool InsertRange(int r1, int c1, int r2, int c2, short kind);
    bool DeleteRange(int r1, int c1, int r2, int c2, short kind);
    void ClearRange(const CSheetRange& r, short kind);
    bool ClearSelection(short kind);  // refused (false) on protected cells
    // Sorts rows r1..r2 (columns c1..c2) by up to three key columns
    // (0 = unused; negative = descending). Blank keys first, stable.
    bool SortRows(int r1, int c1, int r2, int c2, const int keys[3]);
    // Copies src (of another or this book's active sheet) to dest, shifting
    // relative references; the source block is repeated to fill dest.
    bool CopyRange(const CSheetRange& dest, CSheetBook& srcBook, const CSheetRange& src);
    bool FillDown();
    bool FillRight();
    // Copies the whole workbook of another book into this one.
    void CopyAll(const CSheetBook& src);

    // ---- clipboard ---------------------------------------------------------
    bool EditCopy();
    bool EditCut();
    bool EditPaste();
    bool CanPaste() const;
    // Tab-separated text of the last copy (what the view puts on the desktop clipboard).
    static std::string ClipboardText();
    // Text from the desktop clipboard replacing the internal block.
    static void SetClipboardText(const std::string& text);

    // ---- drawing objects ------------------------------------------------------
    int AddObject(short kind, double x1, double y1, double x2, double y2);
    CSheetObject* Object(int id);
    bool DeleteObject(int id);
    int m_nSelectedObject = 0;

    // ---- calculation -------------------------------------------------------
    bool m_bAutoRecalc = true;
    void Recalc();
    void RecalcIfNeeded()
    {
        if (m_bDirty && m_bAutoRecalc && !m_bInRecalc)
            Recalc();
    }
    CSheetAddIns& AddIns() { return *m_addIns; }
    void ShareAddIns(std::shared_ptr<CSheetAddIns> addIns) { m_addIns = std::move(addIns); }
    // Values or formulas changed: the next read recalculates.
    void MarkDirty()
    {
        m_bDirty = true;
        for (auto& s : m_sheets)
            s->m_bFormulaIndexValid = false;
    }

    // ---- files -------------------------------------------------------------
    // Returns an empty text on success, else the reason.
    std::string Write(const std::string& path, short fileType);
    // Writes what the sheets show, as a user exports a window: hidden rows
    // and columns left out (merges shrink with them), formulas as their
    // values, and a number shown in the General format as the text it shows
    // (a code such as 1001 stays a text); a figure in a number format stays
    // a number. The book itself is not changed.
    std::string WriteShown(const std::string& path, short fileType);
    std::string Read(const std::string& path, short* fileType = nullptr);
    std::string SaveToBytes(std::string& out) const;
    std::string LoadFromBytes(const std::string& in);

    ISheetBookEvents* Events() const { return m_events; }
    void NotifyModified()
    {
        if (m_events)
            m_events->OnModified();
    }

private:
    friend class CSheetSheet;
    friend struct CSheetStore;
    void ForSelectionFormats(const std::function<void(CSheetCellFormat&)>& edit);
    void ForRangeFormats(CSheetSheet& s, const CSheetRange& r, const std::function<void(CSheetCellFormat&)>& edit);
    // The index of edit(format from), interned, remembered in memo.
    std::uint32_t EditedFormat(std::unordered_map<std::uint32_t, std::uint32_t>& memo, std::uint32_t from,
                               const std::function<void(CSheetCellFormat&)>& edit);
    // The walk of rows row1..rowEnd over the columns of spans, each cell's
    // format replaced by edited(the format it shows).
    void ForBlockFormats(CSheetSheet& s, int row1, int rowEnd, const std::vector<std::pair<int, int>>& spans,
                         const std::function<std::uint32_t(std::uint32_t)>& edited);
    CSheetRange Normalize(int r1, int c1, int r2, int c2) const;
    void ShiftAllFormulas(bool rows, int at, int count, int lo, int hi);
    bool ShiftCells(int r1, int c1, int r2, int c2, short kind, bool insert);
    void RecalcSheet(CSheetSheet& s);

    std::vector<std::unique_ptr<CSheetSheet>> m_sheets;
    int m_nActive = 0;
    std::vector<CSheetCellFormat> m_formats;
    std::map<std::string, std::uint32_t> m_formatIndex;
    std::uint32_t m_nDefaultCopy = 0;  // a copy of format 0 for cells, rows and columns, 0 until needed
    std::shared_ptr<CSheetAddIns> m_addIns;
    ISheetBookEvents* m_events = nullptr;
    bool m_bDirty = false;
    bool m_bInRecalc = false;
};
