// The control's member table: each DISPID the system's windows call, with
// its parameter types and a thunk onto the workbook model. Rows and columns
// count from 1; -1 stands for all rows or all columns.
#include "SheetControl.h"

#include <mutex>

#include "MxCodePage.h"
#include "MxDispArgs.h"

// Exposes the workbook model to automation callers: kMembers ties each DISPID to a result type,
// parameter types and a thunk, and the thunk reads its arguments from the DispCall, works on the
// control's book and asks the view to redraw. The view is reached through optional hooks, so the
// model also works without a window, while printing and dialogs then report that they need one.
// Formatting calls go either to the selected cells or to the headings chosen beforehand, and some
// drawing calls depend on the object selected last. Controls enter a locked table of handles when
// they are made, through which one control finds another to copy from. CSheetControl also packs
// the model's events into VARIANTs for its listeners, and SheetRegisterControls makes the class
// ids available once per process.
void SheetInstallAddInLoader();

namespace {

using mx::ArgBool;
using mx::ArgDouble;
using mx::ArgGiven;
using mx::ArgLong;
using mx::ArgShort;
using mx::ArgText;
using mx::DispCall;
using mx::DispMember;
using mx::OutBool;
using mx::OutLong;
using mx::OutShort;
using mx::OutText;
using mx::RetBool;
using mx::RetDouble;
using mx::RetLong;
using mx::RetText;

// Guards both the handle table and the counter below; the constructor, the destructor and
// FromHandle take it.
std::mutex g_handleLock;
std::map<LONG, CSheetControl*> g_handles;
// Counts up from 1 and is not turned back when a control goes, so an old handle does not come to
// mean a newer control.
LONG g_nextHandle = 1;

// The cast is unchecked. It holds because the thunks using it stand in kTable, which CSheetControl
// hands out for itself; the cell-format object has a table of its own.
CSheetControl& Ctl(mx::CDispatchObject& self) { return static_cast<CSheetControl&>(self); }
CSheetBook& Bk(mx::CDispatchObject& self) { return Ctl(self).Book(); }

HRESULT BadCell(DispCall& c) { return mx::DispError(c, "invalid row or column", nullptr, DISP_E_BADINDEX); }
// Without a window layer there are no hooks, and a change then touches the model alone.
void Refresh(mx::CDispatchObject& self)
{
    if (Ctl(self).ViewHooks())
        Ctl(self).ViewHooks()->Refresh();
}

// Gives every thunk the one signature the member table expects; the attributes keep thunks that
// ignore an argument free of warnings.
#define THUNK(name) HRESULT name([[maybe_unused]] mx::CDispatchObject& self, [[maybe_unused]] DispCall& c)
// Declares row and col in the thunk's own scope and leaves the thunk when the cell is invalid. It
// is several statements, so it has to stand directly in a function body, ahead of any change to
// the model.
#define CELL_ARGS                                        \
    const LONG row = ArgLong(c, 0), col = ArgLong(c, 1); \
    if (!SheetValidCell(row, col))                       \
        return BadCell(c);

// ---- cells ---------------------------------------------------------------------
THUNK(GetTextRC) { CELL_ARGS return RetText(c, Bk(self).GetText(row, col)); }
// Writes a cell's text as the user would type it; a text longer than a cell
// holds is refused as TextRC and Entry both report it.
HRESULT PutCellText(mx::CDispatchObject& self, DispCall& c, LONG row, LONG col, const std::string& text)
{
    if (!Bk(self).SetText(row, col, text))
        return mx::DispError(c, "text too long", nullptr, E_INVALIDARG);
    Refresh(self);
    return S_OK;
}
// The cell takes arguments 0 and 1, so the value put is argument 2; the number and formula setters
// follow the same order.
THUNK(PutTextRC) { CELL_ARGS return PutCellText(self, c, row, col, ArgText(c, 2)); }
THUNK(GetNumberRC) { CELL_ARGS return RetDouble(c, Bk(self).GetNumber(row, col)); }
THUNK(PutNumberRC)
{
    CELL_ARGS Bk(self).SetNumber(row, col, ArgDouble(c, 2));
    Refresh(self);
    return S_OK;
}
THUNK(GetFormulaRC) { CELL_ARGS return RetText(c, Bk(self).GetFormula(row, col)); }
THUNK(PutFormulaRC)
{
    CELL_ARGS if (!Bk(self).SetFormula(row, col, ArgText(c, 2))) return mx::DispError(c, "invalid formula");
    Refresh(self);
    return S_OK;
}
THUNK(GetFormattedTextRC) { CELL_ARGS return RetText(c, Bk(self).GetFormattedText(row, col)); }
THUNK(GetTypeRC) { CELL_ARGS return RetLong(c, Bk(self).GetType(row, col)); }
THUNK(GetEntry)  // text of the selection's first cell
{
    const CSheetRange r = Bk(self).Selection();
    return RetText(c, Bk(self).GetText(r.row1, r.col1));
}
THUNK(PutEntry)  // into the active cell
{
    CSheetBook& b = Bk(self);
    return PutCellText(self, c, b.ActiveRow(), b.ActiveCol(), ArgText(c, 0));
}
// The third argument is optional and counts as false when it is left out, so ArgGiven is asked
// before it is read.
THUNK(FormatRCNr) { CELL_ARGS return RetText(c, SheetCellRef(row, col, ArgGiven(c, 2) && ArgBool(c, 2))); }

// ---- size, active cell, selection ----------------------------------------------------
THUNK(GetMaxRow) { return RetLong(c, Bk(self).Sheet().MaxRow()); }
THUNK(PutMaxRow)
{
    // This is a count and not a row number, so 0 is accepted here although no cell has row 0.
    const LONG n = ArgLong(c, 0);
    if (n < 0 || n > kSheetMaxRow)
        return BadCell(c);
    Bk(self).Sheet().SetMaxRow(n);
    Refresh(self);
    return S_OK;
}
THUNK(GetMaxCol) { return RetLong(c, Bk(self).Sheet().MaxCol()); }
THUNK(PutMaxCol)
{
    const LONG n = ArgLong(c, 0);
    if (n < 0 || n > kSheetMaxCol)
        return BadCell(c);
    Bk(self).Sheet().SetMaxCol(n);
    Refresh(self);
    return S_OK;
}
THUNK(GetRow) { return RetLong(c, Bk(self).ActiveRow()); }
// Moves the active cell within its column. Unlike SetActiveCell, it leaves a choice of headings or
// of an object as it is.
THUNK(PutRow)
{
    Bk(self).SetActiveCell(ArgLong(c, 0), Bk(self).ActiveCol());
    return S_OK;
}
THUNK(GetCol) { return RetLong(c, Bk(self).ActiveCol()); }
THUNK(PutCol)
{
    Bk(self).SetActiveCell(Bk(self).ActiveRow(), ArgLong(c, 0));
    return S_OK;
}
THUNK(GetTopRow) { return RetLong(c, Bk(self).Sheet().TopRow()); }
THUNK(PutTopRow)
{
    // An out-of-range row is pulled to the nearest valid one instead of being refused: 0 or -5
    // scrolls to row 1.
    Bk(self).Sheet().SetTopRow(std::clamp<LONG>(ArgLong(c, 0), 1, kSheetMaxRow));
    Refresh(self);
    return S_OK;
}
THUNK(GetLeftCol) { return RetLong(c, Bk(self).Sheet().LeftCol()); }
THUNK(PutLeftCol)
{
    Bk(self).Sheet().SetLeftCol(std::clamp<LONG>(ArgLong(c, 0), 1, kSheetMaxCol));
    Refresh(self);
    return S_OK;
}
THUNK(GetFixedRows) { return RetLong(c, Bk(self).Sheet().FrozenRows()); }
THUNK(PutFixedRows)
{
    // 0 freezes nothing, and more than 1000 rows are cut to 1000.
    Bk(self).Sheet().SetFrozenRows(std::clamp<LONG>(ArgLong(c, 0), 0, 1000));
    Refresh(self);
    return S_OK;
}
THUNK(GetFixedCols) { return RetLong(c, Bk(self).Sheet().FrozenCols()); }
THUNK(PutFixedCols)
{
    Bk(self).Sheet().SetFrozenCols(std::clamp<LONG>(ArgLong(c, 0), 0, kSheetMaxCol));
    Refresh(self);
    return S_OK;
}
THUNK(GetSelStartCol) { return RetLong(c, Bk(self).Selection().col1); }
THUNK(GetSelStartRow) { return RetLong(c, Bk(self).Selection().row1); }
THUNK(GetSelEndCol) { return RetLong(c, Bk(self).Selection().col2); }
THUNK(GetSelEndRow) { return RetLong(c, Bk(self).Selection().row2); }
// The position goes back through two by-reference arguments, row first, and not through the call's
// result.
THUNK(GetActiveCell)
{
    OutLong(c, 0, Bk(self).ActiveRow());
    OutLong(c, 1, Bk(self).ActiveCol());
    return S_OK;
}
THUNK(SetActiveCell)
{
    // The cell is checked before anything else happens, so a refused call keeps the chosen
    // headings and the selected object.
    CELL_ARGS Ctl(self).ChooseHeadings(false, false, false);
    Bk(self).m_nSelectedObject = 0;  // choosing cells ends the choice of an object
    Bk(self).SetActiveCell(row, col);
    // The view is asked to bring the cell into sight here, in place of the plain redraw the other
    // setters ask for.
    if (Ctl(self).ViewHooks())
        Ctl(self).ViewHooks()->ShowActiveCell();
    return S_OK;
}
THUNK(SetSelection)
{
    // Selecting cells returns the formatting calls to the cells and drops the selected object, so
    // that a following EditClear clears cells and does not delete a drawing.
    Ctl(self).ChooseHeadings(false, false, false);
    Bk(self).m_nSelectedObject = 0;
    Bk(self).SetSelection(ArgLong(c, 0), ArgLong(c, 1), ArgLong(c, 2), ArgLong(c, 3));
    Refresh(self);
    return S_OK;
}
// Adds to the ranges already selected. Chosen headings and a selected object stay chosen, unlike
// with SetSelection.
THUNK(AddSelection)
{
    Bk(self).AddSelection(ArgLong(c, 0), ArgLong(c, 1), ArgLong(c, 2), ArgLong(c, 3));
    Refresh(self);
    return S_OK;
}
THUNK(GetSelection)
{
    const auto& sel = Bk(self).Selections();
    // The index counts from 0, although the rows and columns it gives back count from 1. They come
    // back in the order first row, first column, last row, last column.
    const SHORT i = ArgShort(c, 0);
    if (i < 0 || i >= static_cast<SHORT>(sel.size()))
        return mx::DispError(c, "no such selection", nullptr, DISP_E_BADINDEX);
    const CSheetRange& r = sel[static_cast<std::size_t>(i)];
    OutLong(c, 1, r.row1), OutLong(c, 2, r.col1), OutLong(c, 3, r.row2), OutLong(c, 4, r.col2);
    return S_OK;
}
THUNK(ShowActiveCell)
{
    if (Ctl(self).ViewHooks())
        Ctl(self).ViewHooks()->ShowActiveCell();
    return S_OK;
}
// Declared ahead because RowsHiddenOrHome calls it before its definition, which needs the Lines
// table.
template <bool Rows>
HRESULT HideLines(mx::CDispatchObject& self, LONG k1, LONG k2, bool hidden);

// 242: with three arguments hides or shows rows; without, scrolls back to row 1.
THUNK(RowsHiddenOrHome)
{
    // The third argument decides between the two meanings. The table declares all three as
    // optional VARIANTs, so their types are checked here by hand, before any row is changed.
    if (ArgGiven(c, 2)) {
        LONG first = 0, last = 0;
        bool hidden = false;
        if (mx::ArgAsLong(c, 0, &first) != S_OK || mx::ArgAsLong(c, 1, &last) != S_OK ||
            mx::ArgAsBool(c, 2, &hidden) != S_OK)
            return DISP_E_TYPEMISMATCH;
        return HideLines<true>(self, first, last, hidden);
    }
    Bk(self).Sheet().SetTopRow(1);
    Refresh(self);
    return S_OK;
}
// Rows and columns share one set of members through this table.
template <bool Rows>
struct Lines
{
    // The highest line number the sheet can have, used to end loops and to refuse lines that do
    // not exist.
    static int Limit() { return Rows ? kSheetMaxRow : kSheetMaxCol; }
    // Takes the larger of the declared size and the last line with data, so data past the declared
    // size counts too: a MaxRow of 10 with data in row 12 gives 12.
    static int Used(const CSheetSheet& s) { return Rows ? std::max(s.MaxRow(), s.LastRowWithData()) : std::max(s.MaxCol(), s.LastColWithData()); }
    static int LastWithProps(const CSheetSheet& s) { return Rows ? s.LastRowWithProps() : s.LastColWithProps(); }
    static bool Hidden(const CSheetSheet& s, int k) { return Rows ? s.RowHidden(k) : s.ColHidden(k); }
    static void Hide(CSheetSheet& s, int k, bool h) { Rows ? s.SetRowHidden(k, h) : s.SetColHidden(k, h); }
    static int Size(const CSheetSheet& s, int k) { return Rows ? s.RowHeight(k) : s.ColWidth(k); }
    static void Resize(CSheetSheet& s, int k, int v) { Rows ? s.SetRowHeight(k, v) : s.SetColWidth(k, v); }
    static int Default(const CSheetSheet& s) { return Rows ? s.DefRowHeight() : s.DefColWidth(); }
    static void SetDefault(CSheetSheet& s, int v) { Rows ? s.SetDefRowHeight(v) : s.SetDefColWidth(v); }
};

// (first, last, hidden); bounds below 1 mean every line of the table.
template <bool Rows>
HRESULT HideLines(mx::CDispatchObject& self, LONG k1, LONG k2, bool hidden)
{
    CSheetSheet& s = Bk(self).Sheet();
    if (k1 < 1 || k2 < 1)
        k1 = 1, k2 = Lines<Rows>::Used(s);
    // The bounds may come in either order, so 5 and 2 run from 2 to 5. The loop also ends at the
    // sheet's limit, which keeps a huge upper bound from running on.
    for (LONG k = std::min(k1, k2); k <= std::max(k1, k2) && k <= Lines<Rows>::Limit(); ++k)
        Lines<Rows>::Hide(s, static_cast<int>(k), hidden);
    Refresh(self);
    return S_OK;
}
THUNK(ColsHidden) { return HideLines<false>(self, ArgLong(c, 0), ArgLong(c, 1), ArgBool(c, 2)); }
// A number below 1, including -1 for all lines, answers false without asking the sheet.
template <bool Rows>
THUNK(GetHidden)
{
    const LONG k = ArgLong(c, 0);
    return RetBool(c, k >= 1 && Lines<Rows>::Hidden(Bk(self).Sheet(), static_cast<int>(k)));
}
// (line or -1 for every line, hidden)
template <bool Rows>
THUNK(PutHidden)
{
    // -1 passes the check and goes on as both bounds, which HideLines takes as every used line. 0
    // is refused here, although HideLines would treat it like -1.
    const LONG k = ArgLong(c, 0);
    if (k != -1 && (k < 1 || k > Lines<Rows>::Limit()))
        return BadCell(c);
    return HideLines<Rows>(self, k, k, ArgBool(c, 1));
}

// ---- sizes -------------------------------------------------------------------------
template <bool Rows>
THUNK(GetSize)
{
    return RetLong(c, Lines<Rows>::Size(Bk(self).Sheet(), static_cast<int>(std::max<LONG>(1, ArgLong(c, 0)))));
}
template <bool Rows>
THUNK(PutSize)
{
    const LONG k = ArgLong(c, 0);
    if (k < 1 || k > Lines<Rows>::Limit())
        return BadCell(c);
    // A negative size becomes 0; the line number, in contrast, is refused when it is out of range.
    Lines<Rows>::Resize(Bk(self).Sheet(), static_cast<int>(k), static_cast<int>(std::max<LONG>(0, ArgLong(c, 1))));
    Refresh(self);
    return S_OK;
}
// 214 and 226 (first, last, size, default): -1 bounds set the default and every line.
template <bool Rows>
THUNK(SetSizeRange)
{
    CSheetSheet& s = Bk(self).Sheet();
    // A negative size counts as 0 for both branches below.
    const int v = static_cast<int>(std::max<LONG>(0, ArgLong(c, 2)));
    if (ArgLong(c, 0) < 1 || ArgLong(c, 1) < 1) {
        // In this branch only the default takes the new size; the lines up to the last one with
        // properties are set to 0.
        Lines<Rows>::SetDefault(s, v);
        for (int k = 1; k <= Lines<Rows>::LastWithProps(s); ++k)
            Lines<Rows>::Resize(s, k, 0);
    } else {
        // As in HideLines, the bounds may be given in either order and the run stops at the
        // sheet's limit.
        for (LONG k = std::min(ArgLong(c, 0), ArgLong(c, 1)); k <= std::max(ArgLong(c, 0), ArgLong(c, 1)) && k <= Lines<Rows>::Limit(); ++k)
            Lines<Rows>::Resize(s, static_cast<int>(k), v);
    }
    Refresh(self);
    return S_OK;
}
template <bool Rows>
THUNK(GetDefSize) { return RetLong(c, Lines<Rows>::Default(Bk(self).Sheet())); }
template <bool Rows>
THUNK(PutDefSize)
{
    Lines<Rows>::SetDefault(Bk(self).Sheet(), static_cast<int>(std::max<LONG>(0, ArgLong(c, 0))));
    Refresh(self);
    return S_OK;
}
// 215: widths fitted to the texts shown in the range (about one character
// width per byte, as the system counts widths).
THUNK(SetColWidthAuto)
{
    CSheetBook& b = Bk(self);
    CSheetSheet& s = b.Sheet();
    // Starts with the whole used area, by the same rule as Lines::Used for rows and for columns.
    LONG r1 = 1, c1 = 1, r2 = std::max(s.MaxRow(), s.LastRowWithData()), c2 = std::max(s.MaxCol(), s.LastColWithData());
    // A fourth argument means that a full range was given. The arguments are VARIANTs, so one that
    // does not convert ends the call before any width changes.
    if (ArgGiven(c, 3)) {
        LONG v[4] = {};
        for (UINT i = 0; i < 4; ++i)
            if (mx::ArgAsLong(c, i, &v[i]) != S_OK)
                return DISP_E_TYPEMISMATCH;
        // Rows and columns are narrowed independently: (-1, 2, -1, 4) measures all used rows but
        // fits only columns 2 to 4.
        if (v[0] > 0)
            r1 = v[0], r2 = v[2];
        if (v[1] > 0)
            c1 = v[1], c2 = v[3];
    }
    for (LONG k = c1; k <= c2 && k <= kSheetMaxCol; ++k) {
        // The length of the displayed text counts, after number formatting, not the length of what
        // was entered.
        std::size_t widest = 0;
        for (LONG r = r1; r <= r2 && r <= kSheetMaxRow; ++r)
            widest = std::max(widest, b.GetFormattedText(r, k).size());
        // A column that shows nothing keeps its width. Otherwise there are 256 units for each byte
        // and 256 to spare: a widest text of 5 bytes gives 256 * 6 = 1536.
        if (widest)
            s.SetColWidth(k, static_cast<int>(256 * (widest + 1)));
    }
    Refresh(self);
    return S_OK;
}

// ---- headings ------------------------------------------------------------------------
THUNK(PutColText)
{
    // Creates the heading or replaces the one there. An empty text is stored as well; the entry is
    // not removed.
    Ctl(self).ColHeadings()[static_cast<int>(ArgLong(c, 0))] = ArgText(c, 1);
    Refresh(self);
    return S_OK;
}
// A heading's own text, or empty; reading adds no heading.
std::string HeadingText(const std::map<int, std::string>& headings, LONG k)
{
    const auto it = headings.find(static_cast<int>(k));
    return it != headings.end() ? it->second : std::string();
}
THUNK(GetColText) { return RetText(c, HeadingText(Ctl(self).ColHeadings(), ArgLong(c, 0))); }
THUNK(PutRowText)
{
    Ctl(self).RowHeadings()[static_cast<int>(ArgLong(c, 0))] = ArgText(c, 1);
    Refresh(self);
    return S_OK;
}
THUNK(GetRowText) { return RetText(c, HeadingText(Ctl(self).RowHeadings(), ArgLong(c, 0))); }
THUNK(PutCornerText)
{
    Ctl(self).m_cornerHeading = ArgText(c, 0);
    return S_OK;
}
THUNK(GetCornerText) { return RetText(c, Ctl(self).m_cornerHeading); }

// ---- formats of the selection ----------------------------------------------------------
THUNK(GetNumberFormat)
{
    CSheetBook& b = Bk(self);
    // An empty stored format reads back as "General", so callers get a name in either case.
    const std::string& f = b.CellFormat(b.ActiveRow(), b.ActiveCol()).numberFormat;
    return RetText(c, f.empty() ? std::string("General") : f);
}
THUNK(PutNumberFormat)
{
    if (!Bk(self).SetNumberFormat(ArgText(c, 0)))
        return mx::DispError(c, "number format too long", nullptr, E_INVALIDARG);
    Refresh(self);
    return S_OK;
}
THUNK(SetAlignment)
{
    // The wrap flag stands between the two alignments in the argument list, at position 1, so
    // vertical alignment and orientation are arguments 2 and 3.
    const SHORT h = ArgShort(c, 0), v = ArgShort(c, 2), turn = ArgShort(c, 3);
    const bool wrap = ArgBool(c, 1);
    // Once headings are chosen, formatting goes to them instead of the selected cells until
    // ChooseHeadings is called with all flags false or cells are selected anew. SetFont and
    // SetPattern make the same choice.
    if (Ctl(self).HeadingsChosen())
        Ctl(self).ForChosenHeadings([&](CSheetCellFormat& f) { f.hAlign = h, f.bWrap = wrap, f.vAlign = v, f.orientation = turn; });
    else
        Bk(self).SetAlignment(h, wrap, v, turn);
    Refresh(self);
    return S_OK;
}
THUNK(GetAlignment)
{
    // Reads the active cell alone, even when several cells are selected or headings are chosen.
    // GetFont and GetPattern do the same.
    CSheetBook& b = Bk(self);
    const CSheetCellFormat& f = b.CellFormat(b.ActiveRow(), b.ActiveCol());
    OutShort(c, 0, f.hAlign), OutBool(c, 1, f.bWrap), OutShort(c, 2, f.vAlign), OutShort(c, 3, f.orientation);
    return S_OK;
}
THUNK(SetFont)
{
    // The font is built complete from the arguments and replaces the old one as a whole; a caller
    // that wants to change one attribute has to pass the others again.
    CSheetFont f;
    f.name = ArgText(c, 0);
    f.size = ArgShort(c, 1);
    f.bBold = ArgBool(c, 2), f.bItalic = ArgBool(c, 3), f.bUnderline = ArgBool(c, 4), f.bStrike = ArgBool(c, 5);
    f.color = static_cast<DWORD>(ArgLong(c, 6));
    f.bOutline = ArgBool(c, 7), f.bShadow = ArgBool(c, 8);
    if (Ctl(self).HeadingsChosen())
        Ctl(self).ForChosenHeadings([&](CSheetCellFormat& h) { h.font = f; });
    else
        Bk(self).SetFont(f);
    Refresh(self);
    return S_OK;
}
THUNK(GetFont)
{
    CSheetBook& b = Bk(self);
    const CSheetFont& f = b.CellFormat(b.ActiveRow(), b.ActiveCol()).font;
    // The values come back in the order SetFont takes them, so a caller can read a font, change
    // one attribute and pass it on.
    OutText(c, 0, f.name);
    OutShort(c, 1, f.size);
    OutBool(c, 2, f.bBold), OutBool(c, 3, f.bItalic), OutBool(c, 4, f.bUnderline), OutBool(c, 5, f.bStrike);
    OutLong(c, 6, static_cast<LONG>(f.color));
    OutBool(c, 7, f.bOutline), OutBool(c, 8, f.bShadow);
    return S_OK;
}
THUNK(SetDefaultFont)
{
    Bk(self).SetDefaultFont(ArgText(c, 0), ArgShort(c, 1));
    Refresh(self);
    return S_OK;
}
THUNK(SetBorder)
{
    // The colours are optional, and one left out counts as 0. The first five arguments are
    // required and are read without this test.
    auto col = [&](UINT i) { return ArgGiven(c, i) ? static_cast<DWORD>(ArgLong(c, i)) : 0u; };
    Bk(self).SetBorder(ArgShort(c, 0), ArgShort(c, 1), ArgShort(c, 2), ArgShort(c, 3), ArgShort(c, 4), col(6), col(7), col(8), col(9), col(10));
    Refresh(self);
    return S_OK;
}
THUNK(SetPattern)
{
    const SHORT pattern = ArgShort(c, 0);
    const DWORD fg = static_cast<DWORD>(ArgLong(c, 1)), bg = static_cast<DWORD>(ArgLong(c, 2));
    if (Ctl(self).HeadingsChosen())
        Ctl(self).ForChosenHeadings([&](CSheetCellFormat& f) { f.pattern = pattern, f.patternFg = fg, f.patternBg = bg; });
    else
        Bk(self).SetPattern(pattern, fg, bg);
    Refresh(self);
    return S_OK;
}
THUNK(GetPattern)
{
    CSheetBook& b = Bk(self);
    // This is a reference into the book's format, so the values are copied out at once.
    const CSheetCellFormat& f = b.CellFormat(b.ActiveRow(), b.ActiveCol());
    OutShort(c, 0, f.pattern), OutLong(c, 1, static_cast<LONG>(f.patternFg)), OutLong(c, 2, static_cast<LONG>(f.patternBg));
    return S_OK;
}
THUNK(SetProtection)
{
    Bk(self).SetProtection(ArgBool(c, 0), ArgBool(c, 1));
    return S_OK;
}
THUNK(GetProtected) { return RetBool(c, Bk(self).IsProtected()); }
THUNK(PutProtected)
{
    Bk(self).SetProtected(ArgBool(c, 0));
    return S_OK;
}
// The row numbers and column letters of the active sheet, shown or not.
THUNK(GetShowRowHeading) { return RetBool(c, Bk(self).Sheet().ShowRowHeading()); }
THUNK(PutShowRowHeading)
{
    Bk(self).Sheet().SetShowRowHeading(ArgBool(c, 0));
    Refresh(self);
    return S_OK;
}
THUNK(GetShowColHeading) { return RetBool(c, Bk(self).Sheet().ShowColHeading()); }
THUNK(PutShowColHeading)
{
    Bk(self).Sheet().SetShowColHeading(ArgBool(c, 0));
    Refresh(self);
    return S_OK;
}
// The result VARIANT takes over the new object. No reference is added here, and the caller lets go
// of it in the usual automation way.
THUNK(CreateCellFormat)
{
    c.result->vt = VT_DISPATCH;
    c.result->pdispVal = CSheetCellFormatObject::Create();
    return S_OK;
}
THUNK(GetCellFormat)
{
    CSheetCellFormatObject* f = CSheetCellFormatObject::Create();
    // The state is written straight to the field and not through PutMerge, so m_bMergeSet is not
    // raised. An object read here and given back unchanged therefore does not ask SetCellFormat to
    // merge or split anything.
    f->m_nMerge = Bk(self).SelectionMerged() ? 1 : 0;
    c.result->vt = VT_DISPATCH;
    c.result->pdispVal = f;
    return S_OK;
}
THUNK(SetCellFormat)
{
    IDispatch* d = c.args[0].pdispVal;
    if (!d)
        return E_INVALIDARG;
    // Only our own cell-format objects carry properties we can apply; they
    // answer "MergeSet" only when the merge flag was set on them.
    VARIANT set, v;
    VariantInit(&set), VariantInit(&v);
    // The object is read through its property names, so one of another kind, which lacks them, is
    // refused with a type mismatch and the cells stay as they are.
    if (mx::DispGetProperty(d, "MergeSet", &set) != S_OK || mx::DispGetProperty(d, "MergeCells", &v) != S_OK)
        return DISP_E_TYPEMISMATCH;
    // Merging happens only when the caller has put a value. If MergeCells was put as false, the
    // call goes through with false and asks for a split.
    if (set.vt == VT_BOOL && set.boolVal != VARIANT_FALSE)
        Bk(self).SetMerge(v.boolVal != VARIANT_FALSE);
    Refresh(self);
    return S_OK;
}

// ---- structure and editing ---------------------------------------------------------------
THUNK(InsertRange)
{
    if (!Bk(self).InsertRange(ArgLong(c, 0), ArgLong(c, 1), ArgLong(c, 2), ArgLong(c, 3), ArgShort(c, 4)))
        return mx::DispError(c, "cannot insert");
    Refresh(self);
    return S_OK;
}
THUNK(DeleteRange)
{
    if (!Bk(self).DeleteRange(ArgLong(c, 0), ArgLong(c, 1), ArgLong(c, 2), ArgLong(c, 3), ArgShort(c, 4)))
        return mx::DispError(c, "cannot delete");
    Refresh(self);
    return S_OK;
}
// Clears the selected cells, or, while a drawn object is selected ([198]),
// removes that object and leaves the cells alone.
THUNK(EditClear)
{
    // 0 means that no object is selected, so object numbers have to be other than 0.
    if (const int obj = Bk(self).m_nSelectedObject) {
        // The choice is ended before the object goes, so no number of a deleted object stays
        // selected for the next call.
        Bk(self).m_nSelectedObject = 0;
        Bk(self).DeleteObject(obj);
        Refresh(self);
        return S_OK;
    }
    // Without an argument everything is cleared.
    const SHORT kind = ArgGiven(c, 0) ? ArgShort(c, 0) : static_cast<SHORT>(kClearAll);
    if (!Bk(self).ClearSelection(kind))
        return mx::DispError(c, "locked cells cannot be changed");
    Refresh(self);
    return S_OK;
}
THUNK(EditCopy)
{
    if (!Bk(self).EditCopy())
        return E_FAIL;
    // The view hears of the copy only once the book's own copy has succeeded. Cutting keeps the
    // same order.
    if (ISheetViewHooks* h = Ctl(self).ViewHooks())
        h->ClipboardCopied();
    return S_OK;
}
THUNK(EditCut)
{
    if (!Bk(self).EditCut())
        return mx::DispError(c, "locked cells cannot be changed");
    if (ISheetViewHooks* h = Ctl(self).ViewHooks())
        h->ClipboardCopied();
    Refresh(self);
    return S_OK;
}
THUNK(EditPaste)
{
    ISheetViewHooks* h = Ctl(self).ViewHooks();
    // With a view, the desktop clipboard is taken in first, and if that fails the book is not
    // asked to paste. Without a view the book pastes what it holds itself.
    if ((h && !h->TakeDesktopClipboard()) || !Bk(self).EditPaste())
        return mx::DispError(c, "cannot paste here");
    Refresh(self);
    return S_OK;
}
THUNK(CanPaste)
{
    ISheetViewHooks* h = Ctl(self).ViewHooks();
    // The view gets the book's own answer and has the last word; without a view the book's answer
    // stands.
    return RetBool(c, h ? h->CanPaste(Bk(self).CanPaste()) : Bk(self).CanPaste());
}
THUNK(FillDown)
{
    Bk(self).FillDown();
    Refresh(self);
    return S_OK;
}
THUNK(FillRight)
{
    Bk(self).FillRight();
    Refresh(self);
    return S_OK;
}
THUNK(Sort)
{
    // A missing key is 0, which means no key: a call that gives only the first key as 2 sorts by
    // {2, 0, 0}.
    const int keys[3] = {ArgGiven(c, 5) ? static_cast<int>(ArgLong(c, 5)) : 0, ArgGiven(c, 6) ? static_cast<int>(ArgLong(c, 6)) : 0,
                         ArgGiven(c, 7) ? static_cast<int>(ArgLong(c, 7)) : 0};
    // Argument 4 asks for sorting by rows; leaving it out counts as yes, and an explicit false is
    // refused.
    if (ArgGiven(c, 4) && !ArgBool(c, 4))
        return mx::DispError(c, "only sorting by rows is available", nullptr, E_INVALIDARG);
    CSheetBook& b = Bk(self);
    CSheetRange r{static_cast<int>(ArgLong(c, 0)), static_cast<int>(ArgLong(c, 1)), static_cast<int>(ArgLong(c, 2)), static_cast<int>(ArgLong(c, 3))};
    // With no key at all there is nothing to order by, so the call succeeds without touching the
    // rows.
    if (keys[0] == 0 && keys[1] == 0 && keys[2] == 0)
        return S_OK;
    b.SortRows(r.row1, r.col1, r.row2, r.col2, keys);
    Refresh(self);
    return S_OK;
}
THUNK(CopyRange)
{
    // The source's handle sits between the two ranges: arguments 0 to 3 are the destination, 5 to
    // 8 the source. It may also name this same control.
    CSheetControl* src = CSheetControl::FromHandle(ArgLong(c, 4));
    if (!src)
        return mx::DispError(c, "no such workbook", nullptr, E_INVALIDARG);
    const CSheetBook& sb = src->Book();
    (void)sb;
    const CSheetRange dest{static_cast<int>(ArgLong(c, 0)), static_cast<int>(ArgLong(c, 1)), static_cast<int>(ArgLong(c, 2)), static_cast<int>(ArgLong(c, 3))};
    const CSheetRange from{static_cast<int>(ArgLong(c, 5)), static_cast<int>(ArgLong(c, 6)), static_cast<int>(ArgLong(c, 7)), static_cast<int>(ArgLong(c, 8))};
    // All four corners must be real cells, so -1 for whole rows or columns is not accepted here.
    // The check comes before the ranges are put in order.
    if (!SheetValidCell(dest.row1, dest.col1) || !SheetValidCell(dest.row2, dest.col2) || !SheetValidCell(from.row1, from.col1) ||
        !SheetValidCell(from.row2, from.col2))
        return BadCell(c);
    // Puts the smaller row and column first, each on its own: (5, 3, 2, 1) becomes (2, 1, 5, 3).
    auto norm = [](CSheetRange r) {
        if (r.row2 < r.row1)
            std::swap(r.row1, r.row2);
        if (r.col2 < r.col1)
            std::swap(r.col1, r.col2);
        return r;
    };
    Bk(self).CopyRange(norm(dest), src->Book(), norm(from));
    Refresh(self);
    return S_OK;
}
THUNK(CopyAll)
{
    CSheetControl* src = CSheetControl::FromHandle(ArgLong(c, 0));
    if (!src)
        return mx::DispError(c, "no such workbook", nullptr, E_INVALIDARG);
    Bk(self).CopyAll(src->Book());
    Refresh(self);
    return S_OK;
}
THUNK(GetBookHandle) { return RetLong(c, Ctl(self).WorkbookHandle()); }
THUNK(Recalc)
{
    Bk(self).Recalc();
    Refresh(self);
    return S_OK;
}
// Serves members that callers use but that have no effect here, so that the call succeeds instead
// of failing as unknown.
THUNK(Nothing) { return S_OK; }
// [218] (corner, row headings, column headings): which headings the
// formatting calls change; all FALSE returns them to the selection.
THUNK(ChooseHeadings)
{
    Ctl(self).ChooseHeadings(ArgBool(c, 0), ArgBool(c, 1), ArgBool(c, 2));
    return S_OK;
}
// Stands behind both EndEdit and Update. Without a view the call simply succeeds.
THUNK(EndEdit)
{
    if (Ctl(self).ViewHooks())
        Ctl(self).ViewHooks()->EndEdit();
    return S_OK;
}
THUNK(CancelEdit)
{
    if (Ctl(self).ViewHooks())
        Ctl(self).ViewHooks()->CancelEdit();
    return S_OK;
}
THUNK(StartEdit)
{
    ISheetViewHooks* v = Ctl(self).ViewHooks();
    // Each flag is optional and counts as false when it is left out.
    if (v)
        v->StartEdit(ArgGiven(c, 0) && ArgBool(c, 0), ArgGiven(c, 1) && ArgBool(c, 1), ArgGiven(c, 2) && ArgBool(c, 2));
    return S_OK;
}
// The table cannot name the helper Refresh directly, as it lacks the thunk signature, so this
// wraps it.
THUNK(RefreshThunk)
{
    Refresh(self);
    return S_OK;
}

// ---- sheets ------------------------------------------------------------------------------
THUNK(GetNumSheets) { return RetLong(c, Bk(self).SheetCount()); }
THUNK(PutNumSheets)
{
    const LONG n = ArgLong(c, 0);
    // A workbook keeps at least one sheet, and 256 is the most this member allows.
    if (n < 1 || n > 256)
        return mx::DispError(c, "invalid number of sheets", nullptr, E_INVALIDARG);
    Bk(self).SetSheetCount(static_cast<int>(n));
    Refresh(self);
    return S_OK;
}
THUNK(GetSheet) { return RetLong(c, Bk(self).ActiveSheetIndex()); }
THUNK(PutSheet)
{
    if (!Bk(self).SetActiveSheet(static_cast<int>(ArgLong(c, 0))))
        return mx::DispError(c, "no such sheet", nullptr, DISP_E_BADINDEX);
    Refresh(self);
    return S_OK;
}
THUNK(GetSheetName) { return RetText(c, Bk(self).Sheet().Name()); }
THUNK(PutSheetName)
{
    // A longer name is cut to 31 bytes and not refused, so the name read back can be shorter than
    // the one put.
    Bk(self).Sheet().SetName(mx::CutBytes(ArgText(c, 0), 31));
    Refresh(self);
    return S_OK;
}
THUNK(InsertSheet)
{
    CSheetBook& b = Bk(self);
    // The active index is read again after the insertion, and the step back from it activates the
    // sheet just before the one active at that moment.
    b.InsertSheets(b.ActiveSheetIndex(), 1);
    b.SetActiveSheet(b.ActiveSheetIndex() - 1);
    Refresh(self);
    return S_OK;
}
THUNK(DeleteSheets)
{
    if (!Bk(self).DeleteSheets(static_cast<int>(ArgLong(c, 0)), static_cast<int>(ArgLong(c, 1))))
        return mx::DispError(c, "cannot delete these sheets", nullptr, E_INVALIDARG);
    Refresh(self);
    return S_OK;
}

// ---- print settings and files --------------------------------------------------------------
THUNK(GetPrintHeader) { return RetText(c, Bk(self).Sheet().Header()); }
// Texts longer than the workbook file keeps are refused.
HRESULT PutNote(DispCall& c, CSheetSheet& s, void (CSheetSheet::*set)(std::string))
{
    std::string v = ArgText(c, 0);
    if (v.size() > kSheetMaxNoteLen)
        return mx::DispError(c, "text too long", nullptr, E_INVALIDARG);
    (s.*set)(std::move(v));
    return S_OK;
}
THUNK(PutPrintHeader)
{
    return PutNote(c, Bk(self).Sheet(), &CSheetSheet::SetHeader);
}
THUNK(GetPrintFooter) { return RetText(c, Bk(self).Sheet().Footer()); }
THUNK(PutPrintFooter)
{
    return PutNote(c, Bk(self).Sheet(), &CSheetSheet::SetFooter);
}
THUNK(GetPrintArea) { return RetText(c, Bk(self).Sheet().PrintArea()); }
THUNK(PutPrintArea)
{
    const std::string a = ArgText(c, 0);
    // The parsed range serves only to check the text; the sheet keeps the text itself. An empty
    // one skips the check and is stored as empty.
    CSheetRange r;
    if (!a.empty() && !SheetParseRange(a, r))
        return mx::DispError(c, "invalid print area", nullptr, E_INVALIDARG);
    Bk(self).Sheet().SetPrintArea(a);
    return S_OK;
}
THUNK(GetPrintTitles) { return RetText(c, Bk(self).Sheet().PrintTitleRows()); }
THUNK(PutPrintTitles)
{
    // Rows "1:2" or "3", columns "A:B" or "A", or both: "A:A,1:2".
    const std::string t = ArgText(c, 0);
    // As with the print area, the parsed rows and columns only prove that the text is valid. Texts
    // over 64 bytes are refused without being parsed.
    std::vector<int> rows, cols;
    if (t.size() > 64 || !SheetParsePrintTitles(t, rows, cols))
        return mx::DispError(c, "invalid print titles", nullptr, E_INVALIDARG);
    Bk(self).Sheet().SetPrintTitleRows(t);
    return S_OK;
}
THUNK(Write)
{
    // The book answers with an error text, and an empty one means success. The other file members
    // turn it into a result in the same way.
    const std::string err = Bk(self).Write(ArgText(c, 0), ArgShort(c, 1));
    return err.empty() ? S_OK : mx::DispError(c, err.c_str());
}
THUNK(WriteShown)
{
    const std::string err = Bk(self).WriteShown(ArgText(c, 0), ArgShort(c, 1));
    return err.empty() ? S_OK : mx::DispError(c, err.c_str());
}
THUNK(Read)
{
    short type = 0;
    const std::string err = Bk(self).Read(ArgText(c, 0), &type);
    // The type is given back and the view redrawn before the error is looked at, so both happen
    // after a failed read too; the type is then 0 unless Read has set it.
    OutShort(c, 1, type);
    Refresh(self);
    return err.empty() ? S_OK : mx::DispError(c, err.c_str());
}
THUNK(ReadPath)
{
    const std::string err = Bk(self).Read(ArgText(c, 0));
    Refresh(self);
    return err.empty() ? S_OK : mx::DispError(c, err.c_str());
}
THUNK(FilePrint)
{
    ISheetViewHooks* v = Ctl(self).ViewHooks();
    // Only the view can print. The optional argument counts as false when it is left out.
    return v ? v->Print(ArgGiven(c, 0) && ArgBool(c, 0)) : mx::DispError(c, "printing needs the window layer", nullptr, E_NOTIMPL);
}
THUNK(PrintPreviewDC)
{
    ISheetViewHooks* v = Ctl(self).ViewHooks();
    short pages = 0;
    // The device context travels as a pointer-sized number.
    LONGLONG hdc = 0;
    if (mx::ArgAsLongLong(c, 0, &hdc) != S_OK)
        return DISP_E_TYPEMISMATCH;
    // The page count is written back even on failure, as 0 unless the view has set it.
    const HRESULT hr = v ? v->PreviewPage(static_cast<LONG_PTR>(hdc), ArgShort(c, 1), &pages) : E_NOTIMPL;
    OutShort(c, 2, pages);
    return hr;
}

// ---- add-ins -----------------------------------------------------------------------------
THUNK(AddInRegister)
{
    // A negative id means that the library was not registered; the workbook is marked as changed
    // only after success.
    const int id = Bk(self).AddIns().RegisterLibrary(ArgText(c, 0), ArgBool(c, 1));
    if (id < 0)
        return mx::DispError(c, "the add-in library cannot be loaded");
    Bk(self).MarkDirty();
    return RetLong(c, id);
}
THUNK(GetAddInCount) { return RetLong(c, Bk(self).AddIns().Count()); }
THUNK(GetAddInEnabled) { return RetBool(c, Bk(self).AddIns().IsEnabled(ArgShort(c, 0))); }
THUNK(PutAddInEnabled)
{
    if (!Bk(self).AddIns().SetEnabled(ArgShort(c, 0), ArgBool(c, 1)))
        return mx::DispError(c, "no such add-in", nullptr, DISP_E_BADINDEX);
    Bk(self).MarkDirty();
    return S_OK;
}
THUNK(GetAddInForCell) { return RetBool(c, Bk(self).AddIns().AnswersForCell(ArgShort(c, 0))); }
THUNK(PutAddInForCell)
{
    if (!Bk(self).AddIns().SetAnswersForCell(ArgShort(c, 0), ArgBool(c, 1)))
        return mx::DispError(c, "no such add-in", nullptr, DISP_E_BADINDEX);
    Bk(self).MarkDirty();
    return S_OK;
}

// ---- drawing objects ---------------------------------------------------------------------
THUNK(ObjCreate)
{
    const int id = Bk(self).AddObject(ArgShort(c, 0), ArgDouble(c, 1), ArgDouble(c, 2), ArgDouble(c, 3), ArgDouble(c, 4));
    // The number goes back twice, through the by-reference argument and as the result, so a caller
    // can use either.
    OutLong(c, 5, id);
    Refresh(self);
    return RetLong(c, id);
}
THUNK(ObjAddItem)
{
    CSheetObject* o = Bk(self).Object(static_cast<int>(ArgLong(c, 0)));
    if (!o)
        return mx::DispError(c, "no such object", nullptr, DISP_E_BADINDEX);
    const std::string item = ArgText(c, 1);
    // The limit on a text is in bytes. The list takes up to 65536 entries, and the next one is
    // refused.
    if (item.size() > kSheetMaxNoteLen || o->items.size() >= 65536)
        return mx::DispError(c, "too long", nullptr, E_INVALIDARG);
    o->items.push_back(item);
    return S_OK;
}
THUNK(ObjLinkCell)
{
    CSheetObject* o = Bk(self).Object(static_cast<int>(ArgLong(c, 0)));
    if (!o)
        return mx::DispError(c, "no such object", nullptr, DISP_E_BADINDEX);
    o->linkRow = static_cast<int>(ArgLong(c, 1)), o->linkCol = static_cast<int>(ArgLong(c, 2));
    return S_OK;
}
THUNK(ObjMove)
{
    CSheetObject* o = Bk(self).Object(static_cast<int>(ArgLong(c, 0)));
    if (!o)
        return mx::DispError(c, "no such object", nullptr, DISP_E_BADINDEX);
    o->x1 = ArgDouble(c, 1), o->y1 = ArgDouble(c, 2), o->x2 = ArgDouble(c, 3), o->y2 = ArgDouble(c, 4);
    Refresh(self);
    return S_OK;
}
THUNK(ObjSelect)
{
    // The object must exist before it becomes the selected one. The choice then steers
    // ObjLineStyle and EditClear, until SetActiveCell or SetSelection ends it.
    if (!Bk(self).Object(static_cast<int>(ArgLong(c, 0))))
        return mx::DispError(c, "no such object", nullptr, DISP_E_BADINDEX);
    Bk(self).m_nSelectedObject = static_cast<int>(ArgLong(c, 0));
    return S_OK;
}
// The caption of an object (a button's text).
THUNK(ObjText)
{
    CSheetObject* o = Bk(self).Object(static_cast<int>(ArgLong(c, 0)));
    if (!o)
        return mx::DispError(c, "no such object", nullptr, DISP_E_BADINDEX);
    const std::string text = ArgText(c, 1);
    if (text.size() > kSheetMaxNoteLen)
        return mx::DispError(c, "too long", nullptr, E_INVALIDARG);
    o->text = text;
    Refresh(self);
    return S_OK;
}
THUNK(ObjLineStyle)
{
    // Works on the selected object and takes no number, so ObjSelect has to come first.
    CSheetObject* o = Bk(self).Object(Bk(self).m_nSelectedObject);
    if (!o)
        return mx::DispError(c, "no object is selected");
    o->lineStyle = ArgShort(c, 0), o->lineColor = static_cast<DWORD>(ArgLong(c, 1)), o->lineWeight = ArgShort(c, 2);
    Refresh(self);
    return S_OK;
}

// ---- dialogs -------------------------------------------------------------------------------
template <DISPID id>
HRESULT Dialog(mx::CDispatchObject& self, DispCall& c)
{
    // The DISPID is a template argument, so one body serves every dialog; the raw arguments and
    // their count go on for the view to interpret.
    ISheetViewHooks* v = Ctl(self).ViewHooks();
    const HRESULT hr = v ? v->RunDialog(id, c.args, c.cArgs) : E_NOTIMPL;
    // A missing view and a view that does not know the dialog end in the same error text.
    if (hr == E_NOTIMPL)
        return mx::DispError(c, "the dialogs need the window layer", nullptr, E_NOTIMPL);
    // Other success codes, such as S_FALSE, are flattened to S_OK; failures pass through
    // unchanged.
    return SUCCEEDED(hr) ? S_OK : hr;
}

// ---- settings by DISPID ------------------------------------------------------------------
template <DISPID id>
HRESULT GetSetting(mx::CDispatchObject& self, DispCall& c)
{
    // VariantCopy duplicates a text, so the caller can free the result without harming the stored
    // setting.
    return VariantCopy(c.result, &Ctl(self).Setting(id));
}
template <DISPID id>
HRESULT PutSetting(mx::CDispatchObject& self, DispCall& c)
{
    Ctl(self).Setting(id) = c.args[0];
    Refresh(self);
    return S_OK;
}
template <DISPID id>
HRESULT GetIndexedSetting(mx::CDispatchObject&, DispCall& c)
{
    // The index is accepted but not looked at: every one reads as 0.
    return RetLong(c, 0);
}

// Short names keep the table rows readable. A property that can be read and written has two rows
// with the same DISPID, one with G and one with P.
constexpr WORD G = DISPATCH_PROPERTYGET, P = DISPATCH_PROPERTYPUT, M = DISPATCH_METHOD;
// These mark parameters the thunk writes through with the Out helpers. A thunk's use of an
// argument has to agree with the type in its row.
constexpr VARTYPE RL = VT_BYREF | VT_I4, RS = VT_BYREF | VT_I2, RB = VT_BYREF | VT_BOOL, RSTR = VT_BYREF | VT_BSTR;
constexpr VARTYPE V = VT_VARIANT;

// A row of the table by the member's name; its DISPID is kSheetDisp<name>.
// A setting is kept by DISPID (read and written); a dialog is a built-in one.
// clang-format off
#define MEMBER(name, ...) {#name, kSheetDisp##name, __VA_ARGS__}
// Makes two table rows, the getter and the setter, both bound at compile time to the DISPID. The
// last row has no trailing comma, so the use in the table supplies it.
#define SETTING(name) \
    MEMBER(name, G, VT_VARIANT, GetSetting<kSheetDisp##name>, {}, 0), \
    MEMBER(name, P, VT_EMPTY, PutSetting<kSheetDisp##name>, {V}, 0)
// Every dialog takes up to four optional arguments of any type.
#define DIALOG(name) MEMBER(name, M, VT_EMPTY, Dialog<kSheetDisp##name>, {V, V, V, V}, 4)
// clang-format on

const DispMember kMembers[] = {
    // cells
    MEMBER(TextRC, G, VT_BSTR, GetTextRC, {VT_I4, VT_I4}, 0),
    MEMBER(TextRC, P, VT_EMPTY, PutTextRC, {VT_I4, VT_I4, VT_BSTR}, 0),
    MEMBER(NumberRC, G, VT_R8, GetNumberRC, {VT_I4, VT_I4}, 0),
    MEMBER(NumberRC, P, VT_EMPTY, PutNumberRC, {VT_I4, VT_I4, VT_R8}, 0),
    MEMBER(FormulaRC, G, VT_BSTR, GetFormulaRC, {VT_I4, VT_I4}, 0),
    MEMBER(FormulaRC, P, VT_EMPTY, PutFormulaRC, {VT_I4, VT_I4, VT_BSTR}, 0),
    MEMBER(FormattedTextRC, G, VT_BSTR, GetFormattedTextRC, {VT_I4, VT_I4}, 0),
    MEMBER(TypeRC, G, VT_I2, GetTypeRC, {VT_I4, VT_I4}, 0),
    MEMBER(Entry, G, VT_BSTR, GetEntry, {}, 0),
    MEMBER(Entry, P, VT_EMPTY, PutEntry, {VT_BSTR}, 0),
    MEMBER(FormatRCNr, M, VT_BSTR, FormatRCNr, {VT_I4, VT_I4, VT_BOOL}, 1),
    // size, active cell and selection
    MEMBER(MaxRow, G, VT_I4, GetMaxRow, {}, 0),
    MEMBER(MaxRow, P, VT_EMPTY, PutMaxRow, {VT_I4}, 0),
    MEMBER(MaxCol, G, VT_I4, GetMaxCol, {}, 0),
    MEMBER(MaxCol, P, VT_EMPTY, PutMaxCol, {VT_I4}, 0),
    MEMBER(Row, G, VT_I4, GetRow, {}, 0),
    MEMBER(Row, P, VT_EMPTY, PutRow, {VT_I4}, 0),
    MEMBER(Col, G, VT_I4, GetCol, {}, 0),
    MEMBER(Col, P, VT_EMPTY, PutCol, {VT_I4}, 0),
    MEMBER(TopRow, G, VT_I4, GetTopRow, {}, 0),
    MEMBER(TopRow, P, VT_EMPTY, PutTopRow, {VT_I4}, 0),
    MEMBER(LeftCol, G, VT_I4, GetLeftCol, {}, 0),
    MEMBER(LeftCol, P, VT_EMPTY, PutLeftCol, {VT_I4}, 0),
    // frozen leading rows and columns (numbers of our own: the windows name no DISPID for them)
    MEMBER(FixedRows, G, VT_I4, GetFixedRows, {}, 0),
    MEMBER(FixedRows, P, VT_EMPTY, PutFixedRows, {VT_I4}, 0),
    MEMBER(FixedCols, G, VT_I4, GetFixedCols, {}, 0),
    MEMBER(FixedCols, P, VT_EMPTY, PutFixedCols, {VT_I4}, 0),
    MEMBER(SelStartCol, G, VT_I4, GetSelStartCol, {}, 0),
    MEMBER(SelStartRow, G, VT_I4, GetSelStartRow, {}, 0),
    MEMBER(SelEndCol, G, VT_I4, GetSelEndCol, {}, 0),
    MEMBER(SelEndRow, G, VT_I4, GetSelEndRow, {}, 0),
    MEMBER(GetActiveCell, M, VT_EMPTY, GetActiveCell, {RL, RL}, 0),
    MEMBER(SetActiveCell, M, VT_EMPTY, SetActiveCell, {VT_I4, VT_I4}, 0),
    MEMBER(SetSelection, M, VT_EMPTY, SetSelection, {VT_I4, VT_I4, VT_I4, VT_I4}, 0),
    MEMBER(AddSelection, M, VT_EMPTY, AddSelection, {VT_I4, VT_I4, VT_I4, VT_I4}, 0),
    MEMBER(GetSelection, M, VT_EMPTY, GetSelection, {VT_I2, RL, RL, RL, RL}, 0),
    MEMBER(ShowActiveCell, M, VT_EMPTY, ShowActiveCell, {}, 0),
    MEMBER(RowsHidden, M, VT_EMPTY, RowsHiddenOrHome, {V, V, V}, 3),
    MEMBER(ColsHidden, M, VT_EMPTY, ColsHidden, {VT_I4, VT_I4, VT_BOOL}, 0),
    MEMBER(RowHidden, G, VT_BOOL, GetHidden<true>, {VT_I4}, 0),
    MEMBER(RowHidden, P, VT_EMPTY, PutHidden<true>, {VT_I4, VT_BOOL}, 0),
    MEMBER(ColHidden, G, VT_BOOL, GetHidden<false>, {VT_I4}, 0),
    MEMBER(ColHidden, P, VT_EMPTY, PutHidden<false>, {VT_I4, VT_BOOL}, 0),
    // sizes and headings
    MEMBER(ColWidth, G, VT_I4, GetSize<false>, {VT_I4}, 0),
    MEMBER(ColWidth, P, VT_EMPTY, PutSize<false>, {VT_I4, VT_I4}, 0),
    MEMBER(RowHeight, G, VT_I4, GetSize<true>, {VT_I4}, 0),
    MEMBER(RowHeight, P, VT_EMPTY, PutSize<true>, {VT_I4, VT_I4}, 0),
    MEMBER(SetColWidth, M, VT_EMPTY, SetSizeRange<false>, {VT_I4, VT_I4, VT_I4, VT_BOOL}, 1),
    MEMBER(SetRowHeight, M, VT_EMPTY, SetSizeRange<true>, {VT_I4, VT_I4, VT_I4, VT_BOOL}, 1),
    MEMBER(SetColWidthAuto, M, VT_EMPTY, SetColWidthAuto, {V, V, V, V, V}, 5),
    MEMBER(ColWidthDefault, G, VT_I4, GetDefSize<false>, {}, 0),
    MEMBER(ColWidthDefault, P, VT_EMPTY, PutDefSize<false>, {VT_I4}, 0),
    MEMBER(RowHeightDefault, G, VT_I4, GetDefSize<true>, {}, 0),
    MEMBER(RowHeightDefault, P, VT_EMPTY, PutDefSize<true>, {VT_I4}, 0),
    MEMBER(ColText, G, VT_BSTR, GetColText, {VT_I4}, 0),
    MEMBER(ColText, P, VT_EMPTY, PutColText, {VT_I4, VT_BSTR}, 0),
    MEMBER(RowText, G, VT_BSTR, GetRowText, {VT_I4}, 0),
    MEMBER(RowText, P, VT_EMPTY, PutRowText, {VT_I4, VT_BSTR}, 0),
    MEMBER(TopLeftText, G, VT_BSTR, GetCornerText, {}, 0),
    MEMBER(TopLeftText, P, VT_EMPTY, PutCornerText, {VT_BSTR}, 0),
    // formats
    MEMBER(NumberFormat, G, VT_BSTR, GetNumberFormat, {}, 0),
    MEMBER(NumberFormat, P, VT_EMPTY, PutNumberFormat, {VT_BSTR}, 0),
    MEMBER(SetAlignment, M, VT_EMPTY, SetAlignment, {VT_I2, VT_BOOL, VT_I2, VT_I2}, 0),
    MEMBER(GetAlignment, M, VT_EMPTY, GetAlignment, {RS, RB, RS, RS}, 0),
    MEMBER(SetFont, M, VT_EMPTY, SetFont, {VT_BSTR, VT_I2, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_I4, VT_BOOL, VT_BOOL}, 0),
    MEMBER(GetFont, M, VT_EMPTY, GetFont, {RSTR, RS, RB, RB, RB, RB, RL, RB, RB}, 0),
    MEMBER(SetDefaultFont, M, VT_EMPTY, SetDefaultFont, {VT_BSTR, VT_I2}, 0),
    MEMBER(SetBorder, M, VT_EMPTY, SetBorder, {VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4}, 6),
    MEMBER(SetPattern, M, VT_EMPTY, SetPattern, {VT_I2, VT_I4, VT_I4}, 0),
    MEMBER(GetPattern, M, VT_EMPTY, GetPattern, {RS, RL, RL}, 0),
    MEMBER(SetProtection, M, VT_EMPTY, SetProtection, {VT_BOOL, VT_BOOL}, 0),
    MEMBER(EnableProtection, G, VT_BOOL, GetProtected, {}, 0),
    MEMBER(EnableProtection, P, VT_EMPTY, PutProtected, {VT_BOOL}, 0),
    MEMBER(ShowRowHeading, G, VT_BOOL, GetShowRowHeading, {}, 0),
    MEMBER(ShowRowHeading, P, VT_EMPTY, PutShowRowHeading, {VT_BOOL}, 0),
    MEMBER(ShowColHeading, G, VT_BOOL, GetShowColHeading, {}, 0),
    MEMBER(ShowColHeading, P, VT_EMPTY, PutShowColHeading, {VT_BOOL}, 0),
    MEMBER(CreateNewCellFormat, M, VT_DISPATCH, CreateCellFormat, {}, 0),
    MEMBER(GetCellFormat, M, VT_DISPATCH, GetCellFormat, {}, 0),
    MEMBER(SetCellFormat, M, VT_EMPTY, SetCellFormat, {VT_DISPATCH}, 0),
    // structure and editing
    MEMBER(InsertRange, M, VT_EMPTY, InsertRange, {VT_I4, VT_I4, VT_I4, VT_I4, VT_I2}, 0),
    MEMBER(DeleteRange, M, VT_EMPTY, DeleteRange, {VT_I4, VT_I4, VT_I4, VT_I4, VT_I2}, 0),
    MEMBER(EditClear, M, VT_EMPTY, EditClear, {VT_I2}, 1),
    MEMBER(EditCopy, M, VT_EMPTY, EditCopy, {}, 0),
    MEMBER(EditCut, M, VT_EMPTY, EditCut, {}, 0),
    MEMBER(EditPaste, M, VT_EMPTY, EditPaste, {}, 0),
    MEMBER(CanEditPaste, G, VT_BOOL, CanPaste, {}, 0),
    MEMBER(EditFillDown, M, VT_EMPTY, FillDown, {}, 0),
    MEMBER(EditFillRight, M, VT_EMPTY, FillRight, {}, 0),
    MEMBER(Sort, M, VT_EMPTY, Sort, {VT_I4, VT_I4, VT_I4, VT_I4, VT_BOOL, VT_I4, VT_I4, VT_I4}, 4),
    MEMBER(CopyRange, M, VT_EMPTY, CopyRange, {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4}, 0),
    MEMBER(CopyAll, M, VT_EMPTY, CopyAll, {VT_I4}, 0),
    MEMBER(SS, G, VT_I4, GetBookHandle, {}, 0),
    MEMBER(Recalc, M, VT_EMPTY, Recalc, {}, 0),
    MEMBER(Update, M, VT_EMPTY, EndEdit, {}, 0),
    MEMBER(EndEdit, M, VT_EMPTY, EndEdit, {}, 0),
    MEMBER(CancelEdit, M, VT_EMPTY, CancelEdit, {}, 0),
    MEMBER(StartEdit, M, VT_EMPTY, StartEdit, {VT_BOOL, VT_BOOL, VT_BOOL}, 3),
    MEMBER(Refresh, M, VT_EMPTY, RefreshThunk, {}, 0),
    MEMBER(ScreenCall177, M, VT_EMPTY, Nothing, {V, V, V, V, V, V}, 6),
    MEMBER(ScreenCall238, M, VT_EMPTY, Nothing, {V, V, V, V, V, V}, 6),
    MEMBER(SetHeadingMode, M, VT_EMPTY, ChooseHeadings, {VT_BOOL, VT_BOOL, VT_BOOL}, 0),
    // sheets
    MEMBER(NumSheets, G, VT_I4, GetNumSheets, {}, 0),
    MEMBER(NumSheets, P, VT_EMPTY, PutNumSheets, {VT_I4}, 0),
    MEMBER(Sheet, G, VT_I4, GetSheet, {}, 0),
    MEMBER(Sheet, P, VT_EMPTY, PutSheet, {VT_I4}, 0),
    MEMBER(SheetName, G, VT_BSTR, GetSheetName, {}, 0),
    MEMBER(SheetName, P, VT_EMPTY, PutSheetName, {VT_BSTR}, 0),
    MEMBER(InsertSheets, M, VT_EMPTY, InsertSheet, {}, 0),
    MEMBER(DeleteSheets, M, VT_EMPTY, DeleteSheets, {VT_I4, VT_I4}, 0),
    // printing and files
    MEMBER(PrintHeader, G, VT_BSTR, GetPrintHeader, {}, 0),
    MEMBER(PrintHeader, P, VT_EMPTY, PutPrintHeader, {VT_BSTR}, 0),
    MEMBER(PrintFooter, G, VT_BSTR, GetPrintFooter, {}, 0),
    MEMBER(PrintFooter, P, VT_EMPTY, PutPrintFooter, {VT_BSTR}, 0),
    MEMBER(PrintArea, G, VT_BSTR, GetPrintArea, {}, 0),
    MEMBER(PrintArea, P, VT_EMPTY, PutPrintArea, {VT_BSTR}, 0),
    MEMBER(PrintTitles, G, VT_BSTR, GetPrintTitles, {}, 0),
    MEMBER(PrintTitles, P, VT_EMPTY, PutPrintTitles, {VT_BSTR}, 0),
    MEMBER(Write, M, VT_EMPTY, Write, {VT_BSTR, VT_I2}, 0),
    MEMBER(WriteShown, M, VT_EMPTY, WriteShown, {VT_BSTR, VT_I2}, 0),
    MEMBER(ReadEx, M, VT_EMPTY, Read, {VT_BSTR, RS}, 1),
    MEMBER(Read, M, VT_EMPTY, ReadPath, {VT_BSTR}, 0),
    MEMBER(FilePrint, M, VT_EMPTY, FilePrint, {VT_BOOL}, 1),
    MEMBER(PrintPreviewDC, M, VT_EMPTY, PrintPreviewDC, {V, VT_I2, RS}, 0),
    // add-ins
    MEMBER(AddInRegister, M, VT_I2, AddInRegister, {VT_BSTR, VT_BOOL}, 0),
    MEMBER(AddInCount, G, VT_I2, GetAddInCount, {}, 0),
    MEMBER(AddInEnabled, G, VT_BOOL, GetAddInEnabled, {VT_I2}, 0),
    MEMBER(AddInEnabled, P, VT_EMPTY, PutAddInEnabled, {VT_I2, VT_BOOL}, 0),
    MEMBER(AddInForCell, G, VT_BOOL, GetAddInForCell, {VT_I2}, 0),
    MEMBER(AddInForCell, P, VT_EMPTY, PutAddInForCell, {VT_I2, VT_BOOL}, 0),
    // drawing objects
    MEMBER(ObjCreate, M, VT_I4, ObjCreate, {VT_I2, VT_R8, VT_R8, VT_R8, VT_R8, RL}, 1),
    MEMBER(ObjAddItem, M, VT_EMPTY, ObjAddItem, {VT_I4, VT_BSTR}, 0),
    MEMBER(ObjSetCellRef, M, VT_EMPTY, ObjLinkCell, {VT_I4, VT_I4, VT_I4}, 0),
    MEMBER(ObjPos, M, VT_EMPTY, ObjMove, {VT_I4, VT_R8, VT_R8, VT_R8, VT_R8}, 0),
    MEMBER(ObjSelect, M, VT_EMPTY, ObjSelect, {VT_I4}, 0),
    MEMBER(ObjLineStyle, M, VT_EMPTY, ObjLineStyle, {VT_I2, VT_I4, VT_I2}, 0),
    MEMBER(ObjText, M, VT_EMPTY, ObjText, {VT_I4, VT_BSTR}, 0),
    // the built-in dialogs
    DIALOG(ColWidthDlg),
    DIALOG(FilePageSetupDlg),
    DIALOG(AlignmentDlg),
    DIALOG(BorderDlg),
    DIALOG(FontDlg),
    DIALOG(NumberFormatDlg),
    DIALOG(PatternsDlg),
    DIALOG(GotoDlg),
    DIALOG(RowHeightDlg),
    DIALOG(ValidationRuleDlg),
    DIALOG(FindDlg),
    DIALOG(ReplaceDlg),
    DIALOG(FormatCellsDlg),
    DIALOG(FormatSheetDlg),
    // settings kept by DISPID
    SETTING(Setting3),
    SETTING(Setting6),
    SETTING(Setting11),
    SETTING(Setting13),
    SETTING(Setting16),
    SETTING(Setting21),
    SETTING(AllowSelections),
    SETTING(Setting23),
    SETTING(AllowInCellEditing),
    SETTING(Setting25),
    SETTING(Setting26),
    SETTING(Setting27),
    SETTING(FileName),
    SETTING(Setting34),
    SETTING(Setting35),
    SETTING(Repaint),
    SETTING(Setting55),
    SETTING(Setting63),
    SETTING(Title),
    SETTING(Setting100),
    SETTING(Setting101),
    SETTING(Setting110),
    SETTING(Setting1308),
    SETTING(Setting1447),
    MEMBER(IndexedSetting287, G, VT_I4, GetIndexedSetting<kSheetDispIndexedSetting287>, {V}, 1),
};

const mx::DispTable kTable = MX_DISP_TABLE(kMembers, nullptr);

// ---- the cell-format object ----------------------------------------------------------------
THUNK(GetMerge) { return RetBool(c, static_cast<CSheetCellFormatObject&>(self).m_nMerge != 0); }
THUNK(PutMerge)
{
    auto& f = static_cast<CSheetCellFormatObject&>(self);
    f.m_nMerge = ArgBool(c, 0) ? 1 : 0;
    // Raised for false as well as true, so SetCellFormat can tell a request to split cells from an
    // object on which nothing was put.
    f.m_bMergeSet = true;
    return S_OK;
}
THUNK(GetMergeSet) { return RetBool(c, static_cast<CSheetCellFormatObject&>(self).m_bMergeSet); }
const DispMember kFormatMembers[] = {
    {"MergeCells", kSheetFormatMergeCells, G, VT_BOOL, GetMerge, {}, 0},
    {"MergeCells", kSheetFormatMergeCells, P, VT_EMPTY, PutMerge, {VT_BOOL}, 0},
    {"MergeSet", kSheetFormatMergeSet, G, VT_BOOL, GetMergeSet, {}, 0},
};
const mx::DispTable kFormatTable = MX_DISP_TABLE(kFormatMembers, nullptr);

// The factory function for both class ids, so the two give the same kind of control.
IDispatch* CreateControl() { return CSheetControl::Create(); }

// What a heading looks like before any call formats it: centred text in the
// heading face.
CSheetCellFormat PlainHeadingFormat()
{
    CSheetCellFormat f;
    f.hAlign = kAlignCenter, f.vAlign = kVAlignCenter;
    // The three colour bytes are equal, so this is a light grey whichever order they are read in.
    f.pattern = 1, f.patternFg = 0xECECEC;
    return f;
}

}  // namespace

// ---- CSheetControl -----------------------------------------------------------------------

CSheetControl* CSheetControl::Create() { return new CSheetControl(); }

CSheetControl::CSheetControl()
{
    // From here on the book reports its events to this control, and the destructor has to undo it.
    m_book.SetEvents(this);
    // These three start as TRUE. A setting that is not in the map takes the default that the
    // caller of SettingBool passes.
    m_settings[kSheetDispAllowSelections] = COleVariant(short(VARIANT_TRUE), VT_BOOL);
    m_settings[kSheetDispAllowInCellEditing] = COleVariant(short(VARIANT_TRUE), VT_BOOL);
    m_settings[kSheetDispRepaint] = COleVariant(short(VARIANT_TRUE), VT_BOOL);
    // The control enters the table last, so another thread that looks up the handle finds one
    // whose book and settings are in place.
    std::lock_guard<std::mutex> g(g_handleLock);
    m_handle = g_nextHandle++;
    g_handles[m_handle] = this;
}

CSheetControl::~CSheetControl()
{
    // The book is a member and is destroyed after this body, so it is detached first and cannot
    // report to a control that is already going away.
    m_book.SetEvents(nullptr);
    m_events.UnadviseAll();
    std::lock_guard<std::mutex> g(g_handleLock);
    g_handles.erase(m_handle);
}

// An unknown handle, such as that of a destroyed control, gives null. The pointer carries no
// reference and is good only while that control lives.
CSheetControl* CSheetControl::FromHandle(LONG handle)
{
    std::lock_guard<std::mutex> g(g_handleLock);
    auto it = g_handles.find(handle);
    return it == g_handles.end() ? nullptr : it->second;
}

const mx::DispTable* CSheetControl::GetDispTable() const { return &kTable; }

void CSheetControl::ChooseHeadings(bool corner, bool rows, bool cols)
{
    // All three flags are replaced at every call, so choices do not add up: choosing rows after
    // columns leaves only the rows chosen.
    m_headChosen[kHeadCorner] = corner, m_headChosen[kHeadRows] = rows, m_headChosen[kHeadCols] = cols;
}

bool CSheetControl::HeadingsChosen() const
{
    return m_headChosen[kHeadCorner] || m_headChosen[kHeadRows] || m_headChosen[kHeadCols];
}

void CSheetControl::ForChosenHeadings(const std::function<void(CSheetCellFormat&)>& fn)
{
    for (int k = 0; k < kHeadCount; ++k)
        if (m_headChosen[k]) {
            // A heading gets a format of its own at the first change, starting from the plain
            // look, so attributes the call does not set keep sensible values. Later calls build on
            // what is there.
            if (!m_headFormat[k])
                m_headFormat[k] = PlainHeadingFormat();
            fn(*m_headFormat[k]);
        }
}

const CSheetCellFormat* CSheetControl::HeadingFormat(int kind) const
{
    // Null means that the kind is out of range or has never been formatted. The pointer refers to
    // the control's own format, so later formatting shows through it.
    return kind >= 0 && kind < kHeadCount && m_headFormat[kind] ? &*m_headFormat[kind] : nullptr;
}

bool CSheetControl::SettingBool(DISPID id, bool def) const
{
    auto it = m_settings.find(id);
    // A setting never put and one put as empty both give the caller's default.
    if (it == m_settings.end() || it->second.vt == VT_EMPTY)
        return def;
    if (it->second.vt == VT_BOOL)  // the usual case, asked on every cell written
        return it->second.boolVal != VARIANT_FALSE;
    VARIANT b;
    VariantInit(&b);
    // Other types are converted, so a VT_I4 of 5 counts as true; a value that does not convert,
    // such as an arbitrary text, gives the default. The result is a plain boolean, so there is
    // nothing to clear.
    if (VariantChangeType(&b, &it->second, 0, VT_BOOL) != S_OK)
        return def;
    return b.boolVal != VARIANT_FALSE;
}

void CSheetControl::FireRowCol(DISPID id, LONG row, LONG col)
{
    VARIANT a[2];
    VariantInit(&a[0]), VariantInit(&a[1]);
    a[0].vt = VT_I4, a[0].lVal = row;
    a[1].vt = VT_I4, a[1].lVal = col;
    m_events.FireEvent(id, a, 2);
}

bool CSheetControl::FireEdit(DISPID id, std::string& text)
{
    // Listeners get the text and the cancel flag by reference and may change both, which is why
    // the text is copied into a BSTR of its own.
    BSTR b = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    SHORT cancel = 0;
    VARIANT a[2];
    VariantInit(&a[0]), VariantInit(&a[1]);
    a[0].vt = VT_BYREF | VT_BSTR, a[0].pbstrVal = &b;
    a[1].vt = VT_BYREF | VT_I2, a[1].piVal = &cancel;
    m_events.FireEvent(id, a, 2);
    // A listener may have replaced the BSTR, so b is read anew, by its byte length; null becomes
    // an empty text. This happens even when the edit is cancelled, so the caller's text can change
    // either way.
    text.assign(b ? b : "", SysStringByteLen(b));
    // Frees whichever string b holds now, the first one or a listener's replacement.
    SysFreeString(b);
    return cancel != 0;
}

void CSheetControl::FireKey(DISPID id, short& key, short shift)
{
    VARIANT a[2];
    VariantInit(&a[0]), VariantInit(&a[1]);
    // The key refers to the caller's own variable, so a listener that changes it changes the key
    // the caller goes on with.
    a[0].vt = VT_BYREF | VT_I2, a[0].piVal = &key;
    a[1].vt = VT_I2, a[1].iVal = shift;
    // KeyPress passes the key alone; the other key events pass the shift state too.
    m_events.FireEvent(id, a, id == kSheetEvKeyPress ? 1 : 2);
}

void CSheetControl::FireMouse(DISPID id, short button, short shift, LONG x, LONG y)
{
    VARIANT a[4];
    for (auto& v : a)
        VariantInit(&v);
    // Button and shift state travel as 16-bit values, the coordinates as 32-bit ones, and
    // listeners see those types.
    a[0].vt = VT_I2, a[0].iVal = button;
    a[1].vt = VT_I2, a[1].iVal = shift;
    a[2].vt = VT_I4, a[2].lVal = x;
    a[3].vt = VT_I4, a[3].lVal = y;
    m_events.FireEvent(id, a, 4);
}

CSheetCellFormatObject* CSheetCellFormatObject::Create() { return new CSheetCellFormatObject(); }
const mx::DispTable* CSheetCellFormatObject::GetDispTable() const { return &kFormatTable; }

void SheetRegisterControls()
{
    static std::once_flag once;
    // The library calls this while it loads and a program may call it again; the flag keeps the
    // classes from being registered twice.
    std::call_once(once, [] {
        // Installed before the classes are registered, so a control made through them can already
        // load add-in libraries.
        SheetInstallAddInLoader();
        mx::RegisterClassFactory(SHEET_CLSID_BOOK, nullptr, CreateControl);
        mx::RegisterClassFactory(SHEET_CLSID_TABLE, nullptr, CreateControl);
    });
}

namespace {
// Loading the library makes both class ids available.
const bool g_registered = (SheetRegisterControls(), true);
}  // namespace
