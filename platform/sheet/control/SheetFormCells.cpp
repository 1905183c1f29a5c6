// The cell-transfer object and the cells object of the form exchange: the
// members by DISPID, and the mapping between a form cell's description and
// a sheet cell's value, format and merge.
#include "SheetFormCells.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "MxDispArgs.h"

namespace {

using mx::DispCall;

// The downcast is unchecked. It holds because only CSheetTransferCell::GetDispTable returns the
// table that lists these thunks, so keep them out of the tables of other classes. Cells below
// relies on the same rule for CSheetFormCells.
CSheetTransferCell& Cell(mx::CDispatchObject& self) { return static_cast<CSheetTransferCell&>(self); }
CSheetFormCells& Cells(mx::CDispatchObject& self) { return static_cast<CSheetFormCells&>(self); }

// Width of a form line and the sheet's border style: 1 thin, 2 medium,
// 3 and more thick; back from the sheet every style gets the width it
// looks like.
short StyleOfWidth(LONG w) { return w <= 0 ? 0 : w == 1 ? 1
                                             : w == 2   ? 2
                                                        : 5; }
LONG WidthOfStyle(short style)
{
    // Indexed by border style; styles past the end of the table give 0, no line. Several styles
    // share a width, so the mapping does not reverse: style 8 gives width 2, and StyleOfWidth
    // turns 2 into style 2. Style 5 survives the round trip, by way of width 3.
    static const LONG widths[] = {0, 1, 2, 1, 1, 3, 3, 1, 2, 1, 2, 1, 2, 2};
    return style > 0 && style < static_cast<short>(std::size(widths)) ? widths[style] : 0;
}

// ---- transfer cell members: one thunk per field type ----

template <LONG CSheetTransferCell::*F>
HRESULT GetL(mx::CDispatchObject& self, DispCall& c)
{
    return mx::RetLong(c, Cell(self).*F);
}
template <LONG CSheetTransferCell::*F>
HRESULT PutL(mx::CDispatchObject& self, DispCall& c)
{
    Cell(self).*F = mx::ArgLong(c, 0);
    // Marks the cell as having something to write. Update passes over cells without this flag, so
    // a new setter has to raise it too.
    Cell(self).m_bCarries = true;
    return S_OK;
}
template <LONG (CSheetTransferCell::*A)[6], int I>
HRESULT GetLine(mx::CDispatchObject& self, DispCall& c)
{
    return mx::RetLong(c, (Cell(self).*A)[I]);
}
template <LONG (CSheetTransferCell::*A)[6], int I>
HRESULT PutLine(mx::CDispatchObject& self, DispCall& c)
{
    (Cell(self).*A)[I] = mx::ArgLong(c, 0);
    Cell(self).m_bCarries = true;
    return S_OK;
}
template <bool CSheetTransferCell::*F>
HRESULT GetB(mx::CDispatchObject& self, DispCall& c)
{
    return mx::RetBool(c, Cell(self).*F);
}
template <bool CSheetTransferCell::*F>
HRESULT PutB(mx::CDispatchObject& self, DispCall& c)
{
    Cell(self).*F = mx::ArgBool(c, 0);
    Cell(self).m_bCarries = true;
    return S_OK;
}
template <std::string CSheetTransferCell::*F>
HRESULT GetS(mx::CDispatchObject& self, DispCall& c)
{
    return mx::RetText(c, Cell(self).*F);
}
template <std::string CSheetTransferCell::*F>
HRESULT PutS(mx::CDispatchObject& self, DispCall& c)
{
    Cell(self).*F = mx::ArgText(c, 0);
    // An address alone only says where the cell lies. A cell given nothing else stays unflagged,
    // and Update leaves the sheet cell at that address as it was.
    if (F != &CSheetTransferCell::m_sAddress)
        Cell(self).m_bCarries = true;
    return S_OK;
}

// The font height arrives as the form's absolute height in pixels and is
// kept as points at 96 dots per inch.
HRESULT PutFontHeight(mx::CDispatchObject& self, DispCall& c)
{
    // The sign is dropped, and adding 48 before dividing by 96 rounds to the nearest point: -16
    // gives (1152 + 48) / 96 = 12, and 15 gives 11. A height of 0 ends up as 1 point. The getter
    // returns the points, so a value written here reads back differently.
    const LONG px = std::abs(mx::ArgLong(c, 0));
    Cell(self).m_nPoints = std::max<LONG>(1, (px * 72 + 48) / 96);
    Cell(self).m_bCarries = true;
    return S_OK;
}

// The order is left, top, right, bottom, as Load fills it. Update places a cell by its address and
// does not read the rectangle, though setting one does flag the cell.
HRESULT SetRect(mx::CDispatchObject& self, DispCall& c)
{
    for (UINT i = 0; i < 4; ++i)
        Cell(self).m_rect[i] = mx::ArgLong(c, i);
    Cell(self).m_bCarries = true;
    return S_OK;
}

HRESULT GetRect(mx::CDispatchObject& self, DispCall& c)
{
    for (UINT i = 0; i < 4; ++i)
        mx::OutLong(c, i, Cell(self).m_rect[i]);
    return S_OK;
}

constexpr WORD G = DISPATCH_PROPERTYGET;
constexpr WORD P = DISPATCH_PROPERTYPUT;
constexpr WORD M = DISPATCH_METHOD;
using T = CSheetTransferCell;

// Expands to two table rows under one name and id, a getter without arguments and a setter with
// one. The last row has no trailing comma, so the place of use supplies it.
#define FXC_LONG(name, id, field) \
    {name, id, G, VT_I4, &GetL<&T::field>, {}, 0}, { name, id, P, VT_EMPTY, &PutL<&T::field>, {VT_I4}, 0 }
#define FXC_LINE(name, id, arr, i) \
    {name, id, G, VT_I4, &GetLine<&T::arr, i>, {}, 0}, { name, id, P, VT_EMPTY, &PutLine<&T::arr, i>, {VT_I4}, 0 }
#define FXC_BOOL(name, id, field) \
    {name, id, G, VT_BOOL, &GetB<&T::field>, {}, 0}, { name, id, P, VT_EMPTY, &PutB<&T::field>, {VT_BOOL}, 0 }
#define FXC_TEXT(name, id, field) \
    {name, id, G, VT_BSTR, &GetS<&T::field>, {}, 0}, { name, id, P, VT_EMPTY, &PutS<&T::field>, {VT_BSTR}, 0 }

// FontSize is written out by hand because its setter converts units while its getter is the plain
// one. The indexes 0 to 5 of the line rows must keep the order of the lines arrays in FormatOf and
// DescribeFormat.
const mx::DispMember kCellMembers[] = {
    {"GetRect", FXC_GETRECT, M, VT_EMPTY, &GetRect, {VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4}, 0},
    {"SetRect", FXC_SETRECT, M, VT_EMPTY, &SetRect, {VT_I4, VT_I4, VT_I4, VT_I4}, 0},
    FXC_LONG("Align", FXC_ALIGN, m_nAlign),
    FXC_TEXT("Text", FXC_TEXT, m_sText),
    FXC_LINE("LeftWidth", FXC_WIDTH_LEFT, m_nWidth, 0),
    FXC_LINE("RightWidth", FXC_WIDTH_RIGHT, m_nWidth, 1),
    FXC_LINE("TopWidth", FXC_WIDTH_TOP, m_nWidth, 2),
    FXC_LINE("BottomWidth", FXC_WIDTH_BOTTOM, m_nWidth, 3),
    FXC_LINE("DiagUpWidth", FXC_WIDTH_DIAGUP, m_nWidth, 4),
    FXC_LINE("DiagDownWidth", FXC_WIDTH_DIAGDOWN, m_nWidth, 5),
    FXC_LINE("LeftColor", FXC_COLOR_LEFT, m_crLine, 0),
    FXC_LINE("RightColor", FXC_COLOR_RIGHT, m_crLine, 1),
    FXC_LINE("TopColor", FXC_COLOR_TOP, m_crLine, 2),
    FXC_LINE("BottomColor", FXC_COLOR_BOTTOM, m_crLine, 3),
    FXC_LINE("DiagUpColor", FXC_COLOR_DIAGUP, m_crLine, 4),
    FXC_LINE("DiagDownColor", FXC_COLOR_DIAGDOWN, m_crLine, 5),
    {"FontSize", FXC_FONTSIZE, G, VT_I4, &GetL<&T::m_nPoints>, {}, 0},
    {"FontSize", FXC_FONTSIZE, P, VT_EMPTY, &PutFontHeight, {VT_I4}, 0},
    FXC_TEXT("FontName", FXC_FONTNAME, m_sFontName),
    FXC_LONG("TextColor", FXC_TEXTCOLOR, m_crText),
    FXC_BOOL("Underline", FXC_UNDERLINE, m_bUnderline),
    FXC_LONG("BackColor", FXC_BACKCOLOR, m_crBack),
    FXC_BOOL("Bold", FXC_BOLD, m_bBold),
    FXC_BOOL("Italic", FXC_ITALIC, m_bItalic),
    FXC_LONG("Escapement", FXC_ESCAPEMENT, m_nEscapement),
    FXC_BOOL("StrikeOut", FXC_STRIKEOUT, m_bStrike),
    FXC_TEXT("Address", FXC_ADDRESS, m_sAddress),
    FXC_LONG("SpanCols", FXC_SPANCOLS, m_nSpanCols),
    FXC_LONG("SpanRows", FXC_SPANROWS, m_nSpanRows),
};

const mx::DispTable kCellTable = MX_DISP_TABLE(kCellMembers, nullptr);

// ---- cells object members ----

HRESULT GetCount(mx::CDispatchObject& self, DispCall& c) { return mx::RetLong(c, Cells(self).Count()); }

HRESULT GetItem(mx::CDispatchObject& self, DispCall& c)
{
    // The index counts from 0; a negative one, or one at or past Count, gives a null pointer and
    // so DISP_E_BADINDEX.
    CSheetTransferCell* p = Cells(self).Item(mx::ArgLong(c, 0));
    if (!p)
        return DISP_E_BADINDEX;
    // The caller releases the object it receives, so it needs a reference of its own beside the
    // one the list holds.
    p->AddRef();
    c.result->vt = VT_DISPATCH;
    c.result->pdispVal = p;
    return S_OK;
}

HRESULT AddCell(mx::CDispatchObject& self, DispCall& c)
{
    // An argument of another type becomes null, which Add refuses just as it refuses a foreign
    // object, so both end in E_INVALIDARG.
    IDispatch* p = c.args[0].vt == VT_DISPATCH ? c.args[0].pdispVal : nullptr;
    return Cells(self).Add(p) ? S_OK : E_INVALIDARG;
}

HRESULT GetRows(mx::CDispatchObject& self, DispCall& c) { return mx::RetLong(c, Cells(self).Book().Sheet().MaxRow()); }
HRESULT PutRows(mx::CDispatchObject& self, DispCall& c)
{
    Cells(self).Book().Sheet().SetMaxRow(mx::ArgLong(c, 0));
    return S_OK;
}
HRESULT GetCols(mx::CDispatchObject& self, DispCall& c) { return mx::RetLong(c, Cells(self).Book().Sheet().MaxCol()); }
HRESULT PutCols(mx::CDispatchObject& self, DispCall& c)
{
    Cells(self).Book().Sheet().SetMaxCol(mx::ArgLong(c, 0));
    return S_OK;
}

HRESULT GetRowHeight(mx::CDispatchObject& self, DispCall& c)
{
    const LONG i = mx::ArgLong(c, 0);
    // Rows count from 0 here and from 1 in the sheet: index 0 is sheet row 1, and kSheetMaxRow - 1
    // is the last one accepted.
    if (i < 0 || i >= kSheetMaxRow)
        return DISP_E_BADINDEX;
    return mx::RetLong(c, SheetRowHeightPixels(Cells(self).Book().Sheet().RowHeight(i + 1)));
}
HRESULT PutRowHeight(mx::CDispatchObject& self, DispCall& c)
{
    const LONG i = mx::ArgLong(c, 0), px = mx::ArgLong(c, 1);
    // A height outside 0 to 4096 pixels is answered with the same code as a bad index, and the
    // sheet is left unchanged.
    if (i < 0 || i >= kSheetMaxRow || px < 0 || px > 4096)
        return DISP_E_BADINDEX;
    Cells(self).Book().Sheet().SetRowHeight(i + 1, SheetPixelsToRowHeight(px));
    return S_OK;
}
HRESULT GetColWidth(mx::CDispatchObject& self, DispCall& c)
{
    const LONG i = mx::ArgLong(c, 0);
    if (i < 0 || i >= kSheetMaxCol)
        return DISP_E_BADINDEX;
    return mx::RetLong(c, SheetColWidthPixels(Cells(self).Book().Sheet().ColWidth(i + 1)));
}
HRESULT PutColWidth(mx::CDispatchObject& self, DispCall& c)
{
    const LONG i = mx::ArgLong(c, 0), px = mx::ArgLong(c, 1);
    if (i < 0 || i >= kSheetMaxCol || px < 0 || px > 4096)
        return DISP_E_BADINDEX;
    Cells(self).Book().Sheet().SetColWidth(i + 1, SheetPixelsToColWidth(px));
    return S_OK;
}

// Cells that could not be written show up in the boolean result; the others have been written all
// the same.
HRESULT UpdateSheet(mx::CDispatchObject& self, DispCall& c) { return mx::RetBool(c, Cells(self).Update()); }
HRESULT LoadSheet(mx::CDispatchObject& self, DispCall&)
{
    Cells(self).Load();
    return S_OK;
}

const mx::DispMember kCellsMembers[] = {
    {"Count", FXS_COUNT, G, VT_I4, &GetCount, {}, 0},
    {"Item", FXS_ITEM, G, VT_DISPATCH, &GetItem, {VT_I4}, 0},
    {"Add", FXS_ADD, M, VT_EMPTY, &AddCell, {VT_DISPATCH}, 0},
    {"Rows", FXS_ROWS, G, VT_I4, &GetRows, {}, 0},
    {"Rows", FXS_ROWS, P, VT_EMPTY, &PutRows, {VT_I4}, 0},
    {"Cols", FXS_COLS, G, VT_I4, &GetCols, {}, 0},
    {"Cols", FXS_COLS, P, VT_EMPTY, &PutCols, {VT_I4}, 0},
    {"RowHeight", FXS_ROWHEIGHT, G, VT_I4, &GetRowHeight, {VT_I4}, 0},
    {"RowHeight", FXS_ROWHEIGHT, P, VT_EMPTY, &PutRowHeight, {VT_I4, VT_I4}, 0},
    {"ColWidth", FXS_COLWIDTH, G, VT_I4, &GetColWidth, {VT_I4}, 0},
    {"ColWidth", FXS_COLWIDTH, P, VT_EMPTY, &PutColWidth, {VT_I4, VT_I4}, 0},
    {"Update", FXS_UPDATE, M, VT_BOOL, &UpdateSheet, {}, 0},
    {"Load", FXS_LOAD, M, VT_EMPTY, &LoadSheet, {}, 0},
};

const mx::DispTable kCellsTable = MX_DISP_TABLE(kCellsMembers, nullptr);

IDispatch* CreateTransferCell() { return CSheetTransferCell::Create(); }

// The sheet format of a transfer cell.
CSheetCellFormat FormatOf(const CSheetTransferCell& t)
{
    // Starts from a fresh format rather than the one the sheet cell has, so Update replaces the
    // old format as a whole.
    CSheetCellFormat f;
    f.font.name = t.m_sFontName;
    // Clamped while still a LONG, so that a large value cannot wrap when narrowed to short.
    f.font.size = static_cast<short>(std::clamp<LONG>(t.m_nPoints, 1, 409));
    f.font.bBold = t.m_bBold, f.font.bItalic = t.m_bItalic;
    f.font.bUnderline = t.m_bUnderline, f.font.bStrike = t.m_bStrike;
    f.font.color = static_cast<DWORD>(t.m_crText) & 0xFFFFFF;
    // Bit 1 centres and bit 2 aligns right; centre wins when both are set, and neither means left.
    // Bits 4 and 8 work the same way for the vertical direction, with top as the fallback.
    f.hAlign = (t.m_nAlign & 1) ? kAlignCenter : (t.m_nAlign & 2) ? kAlignRight
                                                                  : kAlignLeft;
    f.vAlign = (t.m_nAlign & 4) ? kVAlignCenter : (t.m_nAlign & 8) ? kVAlignBottom
                                                                   : kVAlignTop;
    // The bit is inverted: 0x20 turns wrapping off, so an alignment of 0 means left, top and
    // wrapped.
    f.bWrap = (t.m_nAlign & 0x20) == 0;
    // Tenths of a degree become whole degrees, with the fraction cut off: 455 gives 45, and 1800
    // is held at 90.
    f.orientation = static_cast<short>(std::clamp<LONG>(t.m_nEscapement / 10, -90, 90));
    CSheetBorder* lines[6] = {&f.left, &f.right, &f.top, &f.bottom, &f.diagUp, &f.diagDown};
    for (int k = 0; k < 6; ++k) {
        lines[k]->style = StyleOfWidth(t.m_nWidth[k]);
        // Needs the style set just above. A line without width loses its colour, so cells without
        // lines get equal formats whatever colours they carried.
        lines[k]->color = lines[k]->style ? static_cast<DWORD>(t.m_crLine[k]) & 0xFFFFFF : 0;
    }
    // The background is always written as a fill, even a white one. DescribeFormat gives white for
    // a cell without a fill, so loading and updating such a cell leaves it with a white fill.
    f.pattern = 1;
    f.patternFg = static_cast<DWORD>(t.m_crBack) & 0xFFFFFF;
    return f;
}

// A transfer cell of a sheet format.
void DescribeFormat(const CSheetCellFormat& f, CSheetTransferCell& t)
{
    // Fields are written directly, not through the setters: the size is already in points, and
    // m_bCarries is left for the caller to set.
    t.m_sFontName = f.font.name;
    t.m_nPoints = f.font.size;
    t.m_bBold = f.font.bBold, t.m_bItalic = f.font.bItalic;
    t.m_bUnderline = f.font.bUnderline, t.m_bStrike = f.font.bStrike;
    t.m_crText = static_cast<LONG>(f.font.color);
    // 0x10 is always set here and FormatOf does not test it. A centred, bottom-aligned, wrapped
    // cell gives 0x10 + 1 + 8 = 0x19, and 0x39 without wrapping. Horizontal alignments other than
    // centre and right set no bit, so they come back as left.
    t.m_nAlign = 0x10 | (f.hAlign == kAlignCenter ? 1 : f.hAlign == kAlignRight ? 2
                                                                                : 0) |
                 (f.vAlign == kVAlignCenter ? 4 : f.vAlign == kVAlignBottom ? 8
                                                                            : 0) |
                 (f.bWrap ? 0 : 0x20);
    // An orientation outside -90 to 90 is no angle that FormatOf could give back, so it becomes 0
    // instead of being clamped.
    t.m_nEscapement = (f.orientation >= -90 && f.orientation <= 90) ? f.orientation * 10 : 0;
    const CSheetBorder* lines[6] = {&f.left, &f.right, &f.top, &f.bottom, &f.diagUp, &f.diagDown};
    for (int k = 0; k < 6; ++k) {
        t.m_nWidth[k] = WidthOfStyle(lines[k]->style);
        t.m_crLine[k] = t.m_nWidth[k] ? static_cast<LONG>(lines[k]->color) : 0;
    }
    t.m_crBack = f.pattern > 0 ? static_cast<LONG>(f.patternFg) : 0xFFFFFF;
}

}  // namespace

// ---------------------------------------------------------------- transfer cell

CSheetTransferCell* CSheetTransferCell::Create() { return new CSheetTransferCell; }
const mx::DispTable* CSheetTransferCell::GetDispTable() const { return &kCellTable; }

// ---------------------------------------------------------------- cells object

CSheetFormCells* CSheetFormCells::Create(std::shared_ptr<CSheetBook> book)
{
    if (!book)
        return nullptr;
    SheetRegisterFormCells();
    return new CSheetFormCells(std::move(book));
}

CSheetFormCells::~CSheetFormCells()
{
    // The list owns one reference per entry, taken in Add or handed over in Load. A cell added
    // twice holds two and is released twice.
    for (CSheetTransferCell* p : m_items)
        p->Release();
}

const mx::DispTable* CSheetFormCells::GetDispTable() const { return &kCellsTable; }

bool CSheetFormCells::Add(IDispatch* pCell)
{
    // Only this program's own transfer cells pass, since Update reads their fields directly. Null
    // and other dispatch objects give false and leave the list unchanged.
    auto* p = dynamic_cast<CSheetTransferCell*>(pCell);
    if (!p)
        return false;
    p->AddRef();
    m_items.push_back(p);
    return true;
}

CSheetTransferCell* CSheetFormCells::Item(int i) const
{
    return i >= 0 && i < Count() ? m_items[static_cast<std::size_t>(i)] : nullptr;
}

bool CSheetFormCells::Update()
{
    // One bad cell does not stop the rest: the result turns false and the loop goes on. Cells are
    // written in list order, so with a repeated address the later one wins.
    bool ok = true;
    CSheetSheet& s = m_book->Sheet();
    for (const CSheetTransferCell* t : m_items) {
        if (!t->m_bCarries)
            continue;
        CSheetRange at;
        // The address must name a single cell. "B2" passes and "B2:C3" is refused, because the
        // extent comes from the span fields.
        if (!SheetParseRange(t->m_sAddress, at) || at.row1 != at.row2 || at.col1 != at.col2 ||
            !SheetValidCell(at.row1, at.col1)) {
            ok = false;
            continue;
        }
        const int r = at.row1, c = at.col1;
        m_book->SetText(r, c, t->m_sText);
        s.CellRef(r, c).fmt = m_book->Intern(FormatOf(*t));
        // Spans count the cells beyond the first: column 3 with a span of 2 merges columns 3 to 5.
        // Negative spans count as 0, and the range is cut at the sheet's limits.
        if (t->m_nSpanCols > 0 || t->m_nSpanRows > 0) {
            CSheetRange m{r, c, std::min(r + std::max<LONG>(0, t->m_nSpanRows), kSheetMaxRow),
                          std::min(c + std::max<LONG>(0, t->m_nSpanCols), kSheetMaxCol)};
            // Clears merges first, so that a repeated Update does not meet the merge it made the
            // time before.
            m_book->UnmergeRange(m);
            if (!m_book->MergeRange(m))
                ok = false;
        }
        // The used size only grows here: a cell in row 10 with a row span of 2 raises it to at
        // least 12, and a larger size stays.
        s.SetMaxRow(std::max(s.MaxRow(), r + std::max<LONG>(0, t->m_nSpanRows)));
        s.SetMaxCol(std::max(s.MaxCol(), c + std::max<LONG>(0, t->m_nSpanCols)));
    }
    return ok;
}

void CSheetFormCells::Load()
{
    // The old list is dropped before the sheet is read. Cells that a caller still holds live on
    // through its own reference, but no longer belong to this list.
    for (CSheetTransferCell* p : m_items)
        p->Release();
    m_items.clear();
    CSheetSheet& s = m_book->Sheet();
    // Takes the larger of the set size and the last row with data, so data beyond the set size is
    // loaded too.
    const int rows = std::max(s.MaxRow(), s.LastRowWithData());
    const int cols = std::max(s.MaxCol(), s.LastColWithData());
    // Pixel edges: x[c - 1] is the left edge of column c.
    std::vector<LONG> x(static_cast<std::size_t>(cols) + 1, 0), y(static_cast<std::size_t>(rows) + 1, 0);
    // Hidden columns add nothing but keep their entry, so column numbers still index the edges:
    // widths 64, hidden, 64 give 0, 64, 64, 128.
    for (int c = 1; c <= cols; ++c)
        x[c] = x[c - 1] + (s.ColHidden(c) ? 0 : SheetColWidthPixels(s.ColWidth(c)));
    for (int r = 1; r <= rows; ++r)
        y[r] = y[r - 1] + (s.RowHidden(r) ? 0 : SheetRowHeightPixels(s.RowHeight(r)));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const CSheetRange* m = s.MergeAt(r, c);
            // A merge is described once, by its top-left cell; the cells it covers are skipped. If
            // that first cell is blank, the check below leaves out the whole merge.
            if (m && (m->row1 != r || m->col1 != c))
                continue;
            const CSheetCell* cell = s.Cell(r, c);
            if (!cell || cell->IsBlank())
                continue;
            // Cutting the merge at rows and cols keeps r2 and c2 within the edge arrays read
            // below.
            const int r2 = m ? std::min(m->row2, rows) : r, c2 = m ? std::min(m->col2, cols) : c;
            // The reference from Create passes to the list, which is why no AddRef follows as it
            // does in Add.
            CSheetTransferCell* t = CSheetTransferCell::Create();
            t->m_sAddress = SheetCellRef(r, c);
            t->m_rect[0] = x[c - 1], t->m_rect[1] = y[r - 1], t->m_rect[2] = x[c2], t->m_rect[3] = y[r2];
            // The reverse of the sum in Update: a merge of B2:D2 gives a column span of 2 and a
            // row span of 0.
            t->m_nSpanCols = c2 - c, t->m_nSpanRows = r2 - r;
            DescribeFormat(m_book->CellFormat(r, c), *t);
            // This is the text as the sheet shows it, after number formatting, not the cell's
            // formula.
            t->m_sText = m_book->GetFormattedText(r, c);
            // The direct writes above bypass the setters that raise this flag; without it a later
            // Update would skip the loaded cells.
            t->m_bCarries = true;
            m_items.push_back(t);
        }
}

void SheetRegisterFormCells()
{
    // Registration runs from the static initialiser below and again from each
    // CSheetFormCells::Create. The flag lets only the first call register, and as a local static
    // it is ready even while the library is still loading.
    static std::once_flag once;
    std::call_once(once, [] { mx::RegisterClassFactory(SHEET_CLSID_FORMCELL, SHEET_PROGID_FORMCELL, CreateTransferCell); });
}

namespace {
// Loading the library makes the cell-transfer object available.
const bool g_registered = (SheetRegisterFormCells(), true);
}  // namespace
