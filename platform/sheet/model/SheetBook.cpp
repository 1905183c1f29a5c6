// The workbook model: cell storage per sheet (rows of cells), interned
// formats, selection and format edits, structure edits with reference
// rewriting, sorting, copying, the clipboard and recalculation.
#include "SheetBook.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <mutex>
#include <numeric>
#include <unordered_map>

#include "MxCodePage.h"
#include "SheetStoreInt.h"

namespace {
// Stores the cells of each sheet in row vectors that grow on demand, and keeps formats once per
// workbook, with cells, rows, columns and sheets holding indices into that list. Index 0 on a
// cell, row or column means no format of its own, and the look then falls through to the next
// level. Format edits run from the selection through a range or block walk, which maps each old
// index to a new one by way of EditedFormat and Intern. Writes of values and formulas mark the
// book dirty, and GetValue recalculates before it reads. Rows, columns and sheets count from 1 for
// callers but from 0 in the vectors.
const char kDefaultFace[] = "宋体";

// Reads a line property by its number from 1. Past the end the default comes back, so these
// vectors need to reach only as far as the last line that was set.
template <class T>
T At(const std::vector<T>& v, int i, T def = T())
{
    return i >= 1 && i <= static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i - 1)] : def;
}
template <class T>
void Put(std::vector<T>& v, int i, T val)
{
    if (i < 1)
        return;
    if (i > static_cast<int>(v.size())) {
        if (val == T())
            return;
        v.resize(static_cast<std::size_t>(i));
    }
    v[static_cast<std::size_t>(i - 1)] = val;
}
}  // namespace

// ---- CSheetSheet -------------------------------------------------------------

CSheetSheet::CSheetSheet(CSheetBook* book, std::string name) : m_book(book), m_name(std::move(name))
{
    m_selection.push_back({1, 1, 1, 1});
}

// A null answer covers both invalid coordinates and cells past what is stored, so callers treat it
// as an empty cell without a format. The pointer leads into a row's vector and may dangle once
// CellRef grows that row.
const CSheetCell* CSheetSheet::Cell(int row, int col) const
{
    if (row < 1 || row > static_cast<int>(m_rows.size()))
        return nullptr;
    const auto& r = m_rows[static_cast<std::size_t>(row - 1)];
    if (col < 1 || col > static_cast<int>(r.size()))
        return nullptr;
    return &r[static_cast<std::size_t>(col - 1)];
}

CSheetCell& CSheetSheet::CellRef(int row, int col)
{
    assert(SheetValidCell(row, col));
    if (!SheetValidCell(row, col)) {
        // Where assert is compiled out, an invalid place gets a scratch cell that belongs to no
        // row. It is emptied on every such call, so nothing written there is seen by the next one.
        m_outside = CSheetCell();
        return m_outside;
    }
    if (row > static_cast<int>(m_rows.size()))
        m_rows.resize(static_cast<std::size_t>(row));
    auto& r = m_rows[static_cast<std::size_t>(row - 1)];
    if (col > static_cast<int>(r.size())) {
        // Rows are written left to right, a cell at a time, and look like
        // the row above: a row that must grow takes that row's width at
        // once, not a reallocation per step.
        const std::size_t above = row > 1 ? m_rows[static_cast<std::size_t>(row - 2)].size() : 0;
        // With 12 cells in the row above, the first write to an empty row reserves max(1, 12, 0) =
        // 12, and the next eleven columns are added without moving the cells. Doubling the
        // capacity covers rows that outgrow the one above.
        if (static_cast<std::size_t>(col) > r.capacity())
            r.reserve(std::max({static_cast<std::size_t>(col), above, 2 * r.capacity()}));
        r.resize(static_cast<std::size_t>(col));
        m_nLastCol = std::max(m_nLastCol, col);  // rows only grow here
    }
    return r[static_cast<std::size_t>(col - 1)];
}

int CSheetSheet::LastColWithData() const
{
    // The width is cached and counted again only after the flag has been cleared. It measures
    // stored cells, so cells that are empty or hold just a format count too.
    if (!m_bLastColValid) {
        std::size_t m = 0;
        for (const auto& r : m_rows)
            m = std::max(m, r.size());
        m_nLastCol = static_cast<int>(m);
        m_bLastColValid = true;
    }
    return m_nLastCol;
}

// Returns the stored value as it stands and starts no recalculation; CSheetBook::GetValue does
// that first.
CSheetValue CSheetSheet::CellValue(int row, int col)
{
    const CSheetCell* c = Cell(row, col);
    return c ? c->value : CSheetValue();
}

bool CSheetSheet::CallAddIn(const std::string& name, const std::vector<CSheetArg>& args, CSheetValue& result)
{
    // The sheet passes itself as the evaluation context, so the ranges an added function reads
    // come from this sheet.
    return m_book->AddIns().Call(name, args, result, *this);
}

int CSheetSheet::RowHeight(int row) const
{
    // Zero or less stands for the sheet's default height, so a height of 0 does not hide a row.
    // Hiding is a separate flag, and a hidden row still reports its height here.
    const int h = At(m_rowHeight, row);
    return h > 0 ? h : m_nDefRowHeight;
}
int CSheetSheet::ColWidth(int col) const
{
    const int w = At(m_colWidth, col);
    return w > 0 ? w : m_nDefColWidth;
}
bool CSheetSheet::RowHidden(int row) const { return At(m_rowHidden, row) != 0; }
bool CSheetSheet::ColHidden(int col) const { return At(m_colHidden, col) != 0; }
void CSheetSheet::SetRowHeight(int row, int twips) { Put(m_rowHeight, row, twips); }
void CSheetSheet::SetColWidth(int col, int width) { Put(m_colWidth, col, width); }
// The cast is needed because Put deduces a single T from both the vector and the value.
void CSheetSheet::SetRowHidden(int row, bool hidden) { Put(m_rowHidden, row, static_cast<char>(hidden ? 1 : 0)); }
void CSheetSheet::SetColHidden(int col, bool hidden) { Put(m_colHidden, col, static_cast<char>(hidden ? 1 : 0)); }
std::uint32_t CSheetSheet::RowFormat(int row) const { return At(m_rowFmt, row); }
std::uint32_t CSheetSheet::ColFormat(int col) const { return At(m_colFmt, col); }
void CSheetSheet::SetRowFormat(int row, std::uint32_t fmt) { Put(m_rowFmt, row, fmt); }
void CSheetSheet::SetColFormat(int col, std::uint32_t fmt) { Put(m_colFmt, col, fmt); }

// A row's format wins over a column's: with format 5 on row 3 and 7 on column 2, cell (3, 2) shows
// 5 unless it has its own. The edits in ForRangeFormats and ForBlockFormats rely on this order and
// must change with it.
std::uint32_t CSheetSheet::EffectiveFormat(int row, int col) const
{
    if (const CSheetCell* c = Cell(row, col); c && c->fmt)
        return c->fmt;
    if (const auto f = RowFormat(row))
        return f;
    if (const auto f = ColFormat(col))
        return f;
    return m_sheetFmt;
}

// MergeRange removes whatever a new merge touches, so among the merges it leaves at most one
// contains the cell. The pointer leads into m_merges and does not survive a change to that list.
const CSheetRange* CSheetSheet::MergeAt(int row, int col) const
{
    for (const auto& m : m_merges)
        if (m.Contains(row, col))
            return &m;
    return nullptr;
}

// ---- formats ---------------------------------------------------------------

void SheetEncodeFormat(CBinWriter& w, const CSheetCellFormat& f)
{
    // These bytes are also the key under which Intern finds a format. A field left out here would
    // make two different formats share one index, and the order must match SheetDecodeFormat.
    w.Str(f.font.name);
    // Shorts travel as their 16-bit pattern: -12 is written as 65524, and the cast on reading
    // turns it back into -12.
    w.U16(static_cast<std::uint16_t>(f.font.size));
    // One bit per style, so bold with underline gives 1 + 4 = 5.
    w.U8(static_cast<std::uint8_t>(f.font.bBold | f.font.bItalic << 1 | f.font.bUnderline << 2 | f.font.bStrike << 3 |
                                   f.font.bOutline << 4 | f.font.bShadow << 5));
    w.U32(f.font.color);
    w.U16(static_cast<std::uint16_t>(f.hAlign));
    w.U8(f.bWrap);
    w.U16(static_cast<std::uint16_t>(f.vAlign));
    w.U16(static_cast<std::uint16_t>(f.orientation));
    for (const CSheetBorder* b : {&f.left, &f.right, &f.top, &f.bottom}) {
        w.U16(static_cast<std::uint16_t>(b->style));
        w.U32(b->color);
    }
    w.U16(static_cast<std::uint16_t>(f.pattern));
    w.U32(f.patternFg);
    w.U32(f.patternBg);
    w.Str(f.numberFormat);
    // Bit 4 of the protection byte: the two diagonals follow. A format
    // without diagonals keeps the bytes it always had.
    const bool bDiag = f.diagUp.style || f.diagDown.style;
    // A locked cell with one diagonal gives 1 + 4 = 5, and both diagonals are then written even if
    // one has no style. Without any diagonal style their colours are not written, so formats
    // differing only there share an index.
    w.U8(static_cast<std::uint8_t>(f.bLocked | f.bHidden << 1 | bDiag << 2));
    if (bDiag)
        for (const CSheetBorder* b : {&f.diagUp, &f.diagDown}) {
            w.U16(static_cast<std::uint16_t>(b->style));
            w.U32(b->color);
        }
}

// The reads are not checked one by one; r.ok tells at the end whether they succeeded. By then f
// has been overwritten either way, so its content counts only when the answer is true.
bool SheetDecodeFormat(CBinReader& r, CSheetCellFormat& f)
{
    f.font.name = r.Str(256);
    f.font.size = static_cast<short>(r.U16());
    const std::uint8_t fl = r.U8();
    f.font.bBold = fl & 1, f.font.bItalic = fl & 2, f.font.bUnderline = fl & 4, f.font.bStrike = fl & 8;
    f.font.bOutline = fl & 16, f.font.bShadow = fl & 32;
    f.font.color = r.U32();
    f.hAlign = static_cast<short>(r.U16());
    f.bWrap = r.U8() != 0;
    f.vAlign = static_cast<short>(r.U16());
    f.orientation = static_cast<short>(r.U16());
    for (CSheetBorder* b : {&f.left, &f.right, &f.top, &f.bottom}) {
        b->style = static_cast<short>(r.U16());
        b->color = r.U32();
    }
    f.pattern = static_cast<short>(r.U16());
    f.patternFg = r.U32();
    f.patternBg = r.U32();
    f.numberFormat = r.Str(1024);
    const std::uint8_t pr = r.U8();
    f.bLocked = pr & 1, f.bHidden = pr & 2;
    // Cleared first, so that a format object used for several reads does not keep the diagonals of
    // the one before.
    f.diagUp = f.diagDown = CSheetBorder();
    if (pr & 4)
        for (CSheetBorder* b : {&f.diagUp, &f.diagDown}) {
            b->style = static_cast<short>(r.U16());
            b->color = r.U32();
        }
    return r.ok;
}

// ---- CSheetBook ------------------------------------------------------------

CSheetBook::CSheetBook() : m_addIns(std::make_shared<CSheetAddIns>())
{
    CSheetCellFormat def;
    def.font.name = kDefaultFace;
    // The default must sit at index 0 and be entered in the index as 0, since 0 is what cells
    // without a format resolve to in the end.
    m_formats.push_back(def);
    CBinWriter w;
    SheetEncodeFormat(w, def);
    m_formatIndex[w.buf] = 0;
    m_sheets.push_back(std::make_unique<CSheetSheet>(this, "Sheet1"));
}

CSheetBook::~CSheetBook() = default;

// Formats with equal bytes share one index, so an entry may serve many cells and must not be
// edited in place. SetDefaultFont is the exception: it changes entry 0 on purpose and rebuilds the
// index.
std::uint32_t CSheetBook::Intern(const CSheetCellFormat& f)
{
    CBinWriter w;
    SheetEncodeFormat(w, f);
    auto it = m_formatIndex.find(w.buf);
    if (it != m_formatIndex.end())
        return it->second;
    const auto idx = static_cast<std::uint32_t>(m_formats.size());
    m_formats.push_back(f);
    m_formatIndex.emplace(std::move(w.buf), idx);
    return idx;
}

std::uint32_t CSheetBook::ExplicitDefault()
{
    // The copy is reused while it still equals format 0. After SetDefaultFont has changed format 0
    // the old copy no longer matches, and a new one is made. It is appended directly because
    // Intern would find the equal bytes and answer 0. With 3 formats stored, the copy gets index
    // 3.
    if (m_nDefaultCopy == 0 || m_nDefaultCopy >= m_formats.size() || !(m_formats[m_nDefaultCopy] == m_formats[0])) {
        m_nDefaultCopy = static_cast<std::uint32_t>(m_formats.size());
        m_formats.push_back(m_formats[0]);
    }
    return m_nDefaultCopy;
}

const CSheetCellFormat& CSheetBook::CellFormat(int row, int col) const
{
    return m_formats[Sheet().EffectiveFormat(row, col)];
}

void CSheetBook::SetSheetCount(int n)
{
    // At least one sheet must remain, because Sheet() and the calls built on it work on an active
    // sheet.
    if (n < 1 || n > 256)
        return;
    while (SheetCount() < n)
        m_sheets.push_back(std::make_unique<CSheetSheet>(this, "Sheet" + std::to_string(SheetCount() + 1)));
    while (SheetCount() > n)
        m_sheets.pop_back();
    // m_nActive counts from 0: going from 5 sheets to 2 with the last one active sets it to 1, the
    // new last sheet.
    if (m_nActive >= n)
        m_nActive = n - 1;
}

bool CSheetBook::SetActiveSheet(int sheet)
{
    if (sheet < 1 || sheet > SheetCount())
        return false;
    m_nActive = sheet - 1;
    return true;
}

// The book owns the sheets, so the pointer is good only until that sheet is removed.
CSheetSheet* CSheetBook::SheetAt(int sheet)
{
    return sheet >= 1 && sheet <= SheetCount() ? m_sheets[static_cast<std::size_t>(sheet - 1)].get() : nullptr;
}

bool CSheetBook::InsertSheets(int at, int count)
{
    // SheetCount() + 1 is allowed as a place and appends after the last sheet.
    if (at < 1 || at > SheetCount() + 1 || count < 1 || SheetCount() + count > 256)
        return false;
    for (int i = 0; i < count; ++i) {
        std::string name;
        // Starts at the next number and goes on until a name is free, ignoring case. With Sheet1
        // and Sheet3 present it tries Sheet3, finds it taken and uses Sheet4.
        for (int k = SheetCount() + 1;; ++k) {
            name = "Sheet" + std::to_string(k);
            bool used = false;
            for (const auto& s : m_sheets)
                used |= mx::CompareNoCase(s->m_name, name) == 0;
            if (!used)
                break;
        }
        m_sheets.insert(m_sheets.begin() + (at - 1 + i), std::make_unique<CSheetSheet>(this, name));
    }
    // Keeps the same sheet active: with the second sheet active (index 1), inserting two at place
    // 1 moves the index to 3, where that sheet now stands.
    if (m_nActive >= at - 1)
        m_nActive += count;
    return true;
}

bool CSheetBook::DeleteSheets(int at, int count)
{
    if (at < 1 || count < 1 || at + count - 1 > SheetCount() || count >= SheetCount())
        return false;
    m_sheets.erase(m_sheets.begin() + (at - 1), m_sheets.begin() + (at - 1 + count));
    if (m_nActive >= SheetCount())
        m_nActive = SheetCount() - 1;
    MarkDirty();
    return true;
}

// ---- cells -------------------------------------------------------------------

bool CSheetBook::SetValue(int row, int col, CSheetValue v)
{
    if (!SheetValidCell(row, col) || v.text.size() > kSheetMaxTextLen)
        return false;
    CSheetCell& c = Sheet().CellRef(row, col);
    // Noted before the reset, because dropping a formula changes which cells hold formulas, while
    // replacing one constant by another only calls for a new evaluation.
    const bool hadFormula = c.formula != nullptr;
    c.formula.reset();
    c.value = std::move(v);
    if (hadFormula)
        MarkDirty();
    else
        m_bDirty = true;  // a constant: the formula cells stay where they are
    return true;
}

bool CSheetBook::SetText(int row, int col, const std::string& text)
{
    if (text.empty())
        return SetValue(row, col, CSheetValue());
    double d;
    // Becomes a number only if the general form gives back the same characters. \"007\" would come
    // back as \"7\", so it stays text and keeps its zeros.
    if (SheetParseNumber(text, d) && SheetGeneralNumber(d) == text)
        return SetValue(row, col, CSheetValue::MakeNumber(d));
    return SetValue(row, col, CSheetValue::MakeText(text));
}

bool CSheetBook::SetNumber(int row, int col, double v) { return SetValue(row, col, CSheetValue::MakeNumber(v)); }

bool CSheetBook::SetFormula(int row, int col, const std::string& formula)
{
    if (!SheetValidCell(row, col) || formula.size() > kSheetMaxFormulaLen)
        return false;
    if (formula.empty() || formula == "=")
        return SetValue(row, col, CSheetValue());
    auto f = std::make_shared<CSheetFormula>();
    // Parsed before the cell is touched: a formula that does not parse leaves the old content in
    // place.
    if (!f->Parse(formula))
        return false;
    CSheetCell& c = Sheet().CellRef(row, col);
    c.formula = std::move(f);
    // The old value goes at once; the next recalculation supplies the formula's result.
    c.value = CSheetValue();
    MarkDirty();
    return true;
}

std::string CSheetBook::GetFormula(int row, int col) const
{
    const CSheetCell* c = Sheet().Cell(row, col);
    return c && c->formula ? c->formula->Text() : std::string();
}

CSheetValue CSheetBook::GetValue(int row, int col)
{
    // The text, number, formatted and type getters all read through here, so they see current
    // results. It is also why they are not const.
    RecalcIfNeeded();
    return Sheet().CellValue(row, col);
}

std::string CSheetBook::GetText(int row, int col)
{
    const CSheetValue v = GetValue(row, col);
    // Leaves out the cell's own number format, which GetFormatted applies.
    return SheetFormatText(v, std::string_view());
}

double CSheetBook::GetNumber(int row, int col)
{
    const CSheetValue v = GetValue(row, col);
    // Text, errors and empty cells also give 0, so a caller that must tell them from a real zero
    // asks GetType.
    return v.kind == CSheetValue::Number || v.kind == CSheetValue::Logical ? v.num : 0;
}

CSheetFormatted CSheetBook::GetFormatted(int row, int col)
{
    const CSheetValue v = GetValue(row, col);
    return SheetFormatValue(v, CellFormat(row, col).numberFormat);
}

short CSheetBook::GetType(int row, int col)
{
    switch (GetValue(row, col).kind) {
    case CSheetValue::Number: return kTypeNumber;
    case CSheetValue::Text: return kTypeText;
    case CSheetValue::Logical: return kTypeLogical;
    case CSheetValue::Error: return kTypeError;
    default: return kTypeEmpty;
    }
}

// ---- selection ---------------------------------------------------------------

CSheetRange CSheetBook::Normalize(int r1, int c1, int r2, int c2) const
{
    CSheetRange r;
    // One negative row is enough to mean all rows, and likewise for columns; otherwise the ends
    // are put in order and clamped. Rows 5 and 2 become 2 to 5, and a 0 becomes 1. ForRangeFormats
    // recognises whole rows and columns by exactly these full extents.
    if (r1 < 0 || r2 < 0)
        r.row1 = 1, r.row2 = kSheetMaxRow;
    else
        r.row1 = std::clamp(std::min(r1, r2), 1, kSheetMaxRow), r.row2 = std::clamp(std::max(r1, r2), 1, kSheetMaxRow);
    if (c1 < 0 || c2 < 0)
        r.col1 = 1, r.col2 = kSheetMaxCol;
    else
        r.col1 = std::clamp(std::min(c1, c2), 1, kSheetMaxCol), r.col2 = std::clamp(std::max(c1, c2), 1, kSheetMaxCol);
    return r;
}

void CSheetBook::SetSelection(int r1, int c1, int r2, int c2)
{
    CSheetSheet& s = Sheet();
    const CSheetRange r = Normalize(r1, c1, r2, c2);
    s.m_selection.assign(1, r);
    // An active cell inside the new range stays: with (4, 4) active, selecting (2, 2) to (6, 6)
    // keeps it, while (1, 1) to (3, 3) moves it to (1, 1).
    if (!r.Contains(s.m_nActiveRow, s.m_nActiveCol) || (r.Rows() == 1 && r.Cols() == 1)) {
        s.m_nActiveRow = r.row1;
        s.m_nActiveCol = r.col1;
    }
}

void CSheetBook::AddSelection(int r1, int c1, int r2, int c2)
{
    Sheet().m_selection.push_back(Normalize(r1, c1, r2, c2));
}

CSheetRange CSheetBook::Selection() const
{
    const auto& sel = Sheet().m_selection;
    // Answers with the first block only; code that must cover blocks added by AddSelection walks
    // m_selection.
    return sel.empty() ? CSheetRange{ActiveRow(), ActiveCol(), ActiveRow(), ActiveCol()} : sel.front();
}

void CSheetBook::SetActiveCell(int row, int col)
{
    if (!SheetValidCell(row, col))
        return;
    CSheetSheet& s = Sheet();
    s.m_nActiveRow = row;
    s.m_nActiveCol = col;
    bool inside = false;
    for (const auto& r : s.m_selection)
        inside |= r.Contains(row, col);
    // An active cell outside every block replaces the whole selection, added blocks included, with
    // itself.
    if (!inside)
        s.m_selection.assign(1, CSheetRange{row, col, row, col});
}

// ---- format edits ------------------------------------------------------------

std::uint32_t CSheetBook::EditedFormat(std::unordered_map<std::uint32_t, std::uint32_t>& memo, std::uint32_t from,
                                       const std::function<void(CSheetCellFormat&)>& edit)
{
    auto it = memo.find(from);
    if (it != memo.end())
        return it->second;
    // The edit works on a copy, since other cells may share the stored format. The memo belongs to
    // one edit and must not be reused for another.
    CSheetCellFormat f = m_formats[from];
    edit(f);
    // Index 0 on a cell, row or column means "none": a format equal to the
    // default is kept there as its own copy, or the edit would fall through
    // to the row's, column's or sheet's format.
    std::uint32_t to = Intern(f);
    if (to == 0)
        to = ExplicitDefault();
    memo.emplace(from, to);
    return to;
}

// Splits by shape: a block gives each cell its own format, while whole rows, whole columns or the
// whole sheet change the line or sheet format plus the cells that would not show it. The edit must
// depend on nothing but the format it is given, because its result is reused for every cell with
// the same index.
void CSheetBook::ForRangeFormats(CSheetSheet& s, const CSheetRange& r, const std::function<void(CSheetCellFormat&)>& edit)
{
    // Most cells of a range share one format: the last answer is kept ahead of the memo.
    std::unordered_map<std::uint32_t, std::uint32_t> memo;
    std::uint32_t lastFrom = 0, lastTo = 0;
    bool bLast = false;
    auto edited = [&](std::uint32_t from) {
        if (!bLast || from != lastFrom)
            bLast = true, lastFrom = from, lastTo = EditedFormat(memo, from, edit);
        return lastTo;
    };
    const bool allRows = r.row1 == 1 && r.row2 == kSheetMaxRow;
    const bool allCols = r.col1 == 1 && r.col2 == kSheetMaxCol;
    if (!allRows && !allCols) {
        // A block gives every cell it covers storage, so the walk is bounded: with 10 rows in use,
        // a block over rows 1 to 5000 stops at row 1034.
        const int rowEnd = std::min(r.row2, std::max(s.m_nMaxRow, s.LastRowWithData()) + 1024);
        ForBlockFormats(s, r.row1, rowEnd, {{r.col1, r.col2}}, edited);
        return;
    }
    // Existing cells with their own format.
    const int lastRow = std::min(r.row2, s.LastRowWithData());
    for (int row = r.row1; row <= lastRow; ++row) {
        auto& cells = s.m_rows[static_cast<std::size_t>(row - 1)];
        const int lastCol = std::min(r.col2, static_cast<int>(cells.size()));
        // Cells at index 0 are passed over here: they follow the row, column or sheet format that
        // is changed below.
        for (int col = r.col1; col <= lastCol; ++col)
            if (cells[static_cast<std::size_t>(col - 1)].fmt)
                cells[static_cast<std::size_t>(col - 1)].fmt = edited(cells[static_cast<std::size_t>(col - 1)].fmt);
    }
    if (allRows && allCols) {
        const std::uint32_t sheetFmt = edited(s.m_sheetFmt);
        // EditedFormat never answers 0, but the sheet's format is the last level and has nothing
        // to fall through to. A result equal to the default goes back to 0, so the sheet keeps
        // following SetDefaultFont.
        s.m_sheetFmt = m_formats[sheetFmt] == m_formats[0] ? 0 : sheetFmt;
        for (auto& f : s.m_rowFmt)
            if (f)
                f = edited(f);
        for (auto& f : s.m_colFmt)
            if (f)
                f = edited(f);
        return;
    }
    if (allRows) {  // whole columns
        for (int col = r.col1; col <= r.col2; ++col) {
            // A column without a format shows the sheet's, so the edit starts from that one;
            // starting from 0 would lose the sheet's settings.
            const std::uint32_t base = s.ColFormat(col) ? s.ColFormat(col) : s.m_sheetFmt;
            s.SetColFormat(col, edited(base));
        }
        // Rows with their own format would hide the column's: give those cells their own.
        for (int row = 1; row <= static_cast<int>(s.m_rowFmt.size()); ++row)
            if (const auto rf = s.RowFormat(row))
                for (int col = r.col1; col <= r.col2; ++col) {
                    const CSheetCell* c = s.Cell(row, col);
                    // Cells with their own format already took the edit in the loop above. Without
                    // this test they would take it a second time.
                    if (!c || !c->fmt)
                        s.CellRef(row, col).fmt = edited(rf);
                }
        return;
    }
    if (allCols) {  // whole rows
        for (int row = r.row1; row <= r.row2 && row <= std::max(s.m_nMaxRow, s.LastRowWithData()) + 1024; ++row) {
            const std::uint32_t base = s.RowFormat(row) ? s.RowFormat(row) : s.m_sheetFmt;
            s.SetRowFormat(row, edited(base));
            // Cells that took a column's format keep its look under the row's edit.
            if (row <= static_cast<int>(s.m_rows.size()))
                for (int col = 1; col <= static_cast<int>(s.m_colFmt.size()); ++col)
                    if (const auto cf = s.ColFormat(col)) {
                        const CSheetCell* c = s.Cell(row, col);
                        if (c && !c->fmt)
                            s.CellRef(row, col).fmt = edited(cf);
                    }
        }
        return;
    }
}

// The spans must not share a column, or its cells would take the edit twice. The caller bounds
// rowEnd, since every row up to it is given storage.
void CSheetBook::ForBlockFormats(CSheetSheet& s, int row1, int rowEnd, const std::vector<std::pair<int, int>>& spans,
                                 const std::function<std::uint32_t(std::uint32_t)>& edited)
{
    // Every cell of the blocks' columns takes the edit of the format it
    // shows (its own, else the row's, the column's or the sheet's) as a
    // format of its own, in one pass; each row is reached once and made as
    // wide as the blocks (grown only where it is narrower); the columns'
    // formats (or the sheet's) are read once.
    struct Column
    {
        int col;
        std::uint32_t under;
        // Neighbouring columns mostly differ (a date, a text, amounts of
        // their own formats) while a column mostly keeps one format down
        // its rows: each column keeps its own last answer.
        std::uint32_t from = UINT32_MAX, to = 0;
    };
    std::vector<Column> cols;
    int widest = 0;
    for (const auto& [c1, c2] : spans) {
        for (int col = c1; col <= c2; ++col)
            cols.push_back({col, s.ColFormat(col) ? s.ColFormat(col) : s.m_sheetFmt});
        widest = std::max(widest, c2);
    }
    const std::size_t width = static_cast<std::size_t>(widest);
    for (int row = row1; row <= rowEnd; ++row) {
        // Called only for its effect: touching the widest column makes the row exist and reach
        // across all spans.
        if (static_cast<std::size_t>(row) > s.m_rows.size() || s.m_rows[static_cast<std::size_t>(row - 1)].size() < width)
            s.CellRef(row, widest);
        // Fetched after the growth and anew for each row, because growing moves the cells.
        CSheetCell* cells = s.m_rows[static_cast<std::size_t>(row - 1)].data();
        const std::uint32_t rowFmt = s.RowFormat(row);
        for (Column& k : cols) {
            CSheetCell& c = cells[k.col - 1];
            // The same order as EffectiveFormat: the cell's own, then the row's, then what the
            // column was found to show.
            const std::uint32_t from = c.fmt ? c.fmt : rowFmt ? rowFmt
                                                              : k.under;
            // The starting value UINT32_MAX matches no format in use, so the first row always
            // asks. A column whose next 50 cells share that format asks no more.
            if (k.from != from) {
                k.from = from;
                k.to = edited(from);
            }
            c.fmt = k.to;
        }
    }
}

void CSheetBook::ForSelectionFormats(const std::function<void(CSheetCellFormat&)>& edit)
{
    CSheetSheet& s = Sheet();
    const std::vector<CSheetRange>& sel = s.m_selection;
    // Blocks of the same rows in columns of their own (a format given to a
    // few columns at once, AddSelection) take the edit in one walk of their
    // rows, where a walk a block would reach every row again. Each cell is
    // edited once either way, and blocks that end within the rows a block's
    // walk covers reach the same rows.
    bool shared = sel.size() > 1;
    for (std::size_t i = 0; shared && i < sel.size(); ++i) {
        const CSheetRange& r = sel[i];
        // All blocks must have the same rows and end within the bounded walk, and no two may share
        // a column. Columns 2 to 3 and 5 over rows 2 to 20 go in one pass; 2 to 4 and 4 to 5
        // overlap in column 4, so each block is walked by itself.
        shared = r.row1 == sel[0].row1 && r.row2 == sel[0].row2 && r.row2 != kSheetMaxRow && r.col2 != kSheetMaxCol &&
                 r.row2 <= std::max(s.m_nMaxRow, s.LastRowWithData()) + 1024;
        for (std::size_t j = 0; shared && j < i; ++j)
            shared = r.col2 < sel[j].col1 || sel[j].col2 < r.col1;
    }
    if (!shared) {
        for (const CSheetRange& r : sel)
            ForRangeFormats(s, r, edit);
        return;
    }
    std::vector<std::pair<int, int>> spans;
    for (const CSheetRange& r : sel)
        spans.emplace_back(r.col1, r.col2);
    std::unordered_map<std::uint32_t, std::uint32_t> memo;
    // The first block's rows stand for all of them, and the tests above already kept row2 within
    // the bound that ForRangeFormats would apply.
    ForBlockFormats(s, sel[0].row1, sel[0].row2, spans,
                    [&](std::uint32_t from) { return EditedFormat(memo, from, edit); });
}

void CSheetBook::SetAlignment(short h, bool wrap, short v, short orientation)
{
    // Zero or less leaves an alignment as each cell has it, while wrap and orientation are written
    // every time, so a caller must pass the values it wants kept.
    ForSelectionFormats([&](CSheetCellFormat& f) {
        if (h > 0)
            f.hAlign = h;
        f.bWrap = wrap;
        if (v > 0)
            f.vAlign = v;
        f.orientation = orientation;
    });
}

void CSheetBook::SetFont(const CSheetFont& font)
{
    CSheetFont ft = font;
    ft.name = mx::CutBytes(ft.name, kSheetMaxFaceLen);
    // A negative size is taken as its amount, so -12 and 12 set the same font.
    if (ft.size < 0)
        ft.size = static_cast<short>(-ft.size);
    ForSelectionFormats([&](CSheetCellFormat& f) {
        // An empty name or a size of 0 keeps what each cell has, so a mixed selection can change
        // colour or weight and keep its faces. The styles and the colour are always overwritten.
        if (!ft.name.empty())
            f.font.name = ft.name;
        if (ft.size > 0)
            f.font.size = ft.size;
        f.font.bBold = ft.bBold, f.font.bItalic = ft.bItalic, f.font.bUnderline = ft.bUnderline;
        f.font.bStrike = ft.bStrike, f.font.color = ft.color, f.font.bOutline = ft.bOutline, f.font.bShadow = ft.bShadow;
    });
}

void CSheetBook::SetDefaultFont(const std::string& name, short size)
{
    // Entry 0 is changed in place, so everything without a format of its own takes the new font
    // and no cell is visited.
    CSheetCellFormat& def = m_formats[0];
    if (!name.empty())
        def.font.name = mx::CutBytes(name, kSheetMaxFaceLen);
    if (size > 0)
        def.font.size = size;
    // The old keys hold the bytes of the former default, so the index is built again. emplace
    // keeps the first entry for equal bytes: a format that now equals the default is found as 0,
    // while cells holding its old index keep it.
    m_formatIndex.clear();
    for (std::uint32_t i = 0; i < m_formats.size(); ++i) {
        CBinWriter w;
        SheetEncodeFormat(w, m_formats[i]);
        m_formatIndex.emplace(std::move(w.buf), i);
    }
}

void CSheetBook::SetBorder(short outline, short left, short right, short top, short bottom, DWORD outlineColor,
                           DWORD leftColor, DWORD rightColor, DWORD topColor, DWORD bottomColor)
{
    auto sides = [&](CSheetCellFormat& f) {
        // A negative style leaves that side as it is; 0 and above replace both its style and its
        // colour.
        if (left >= 0)
            f.left = {left, leftColor};
        if (right >= 0)
            f.right = {right, rightColor};
        if (top >= 0)
            f.top = {top, topColor};
        if (bottom >= 0)
            f.bottom = {bottom, bottomColor};
    };
    CSheetSheet& s = Sheet();
    for (const CSheetRange& r : s.m_selection) {
        // A block whose every cell the sides' walk reaches (it ends within
        // the rows that walk covers).
        const bool block = r.row2 != kSheetMaxRow && r.col2 != kSheetMaxCol &&
                           r.row2 <= std::max(s.m_nMaxRow, s.LastRowWithData()) + 1024;
        // The sides come before the outline, so on the edge cells the outline has the last word.
        ForRangeFormats(s, r, sides);
        if (outline <= 0)
            continue;
        const CSheetBorder ob{outline, outlineColor};
        // The outline: each side of the range on its edge cells. On such a
        // block every cell already took its own format with the sides above:
        // an edge whose side is the outline's would be set to what it holds
        // (a walk down a whole column for the left and right edges), so it
        // is left as it is.
        const auto done = [&](short side, DWORD color) { return block && side >= 0 && CSheetBorder{side, color} == ob; };
        // A selection down to the last possible row gets its bottom line at m_nMaxRow: whole
        // columns with m_nMaxRow at 40 are closed at row 40, and at row 1 if nothing is in use.
        // Columns work the same way.
        const int lastRow = r.row2 == kSheetMaxRow ? std::max(1, s.m_nMaxRow) : r.row2;
        const int lastCol = r.col2 == kSheetMaxCol ? std::max(1, s.m_nMaxCol) : r.col2;
        // Each edge sets just its own side, so a corner cell, reached by two of these walks, ends
        // up with both lines.
        if (!done(top, topColor))
            ForRangeFormats(s, {r.row1, r.col1, r.row1, lastCol}, [&](CSheetCellFormat& f) { f.top = ob; });
        if (!done(bottom, bottomColor))
            ForRangeFormats(s, {lastRow, r.col1, lastRow, lastCol}, [&](CSheetCellFormat& f) { f.bottom = ob; });
        if (!done(left, leftColor))
            ForRangeFormats(s, {r.row1, r.col1, lastRow, r.col1}, [&](CSheetCellFormat& f) { f.left = ob; });
        if (!done(right, rightColor))
            ForRangeFormats(s, {r.row1, lastCol, lastRow, lastCol}, [&](CSheetCellFormat& f) { f.right = ob; });
    }
}

void CSheetBook::SetPattern(short pattern, DWORD fg, DWORD bg)
{
    ForSelectionFormats([&](CSheetCellFormat& f) {
        f.pattern = pattern;
        f.patternFg = fg;
        f.patternBg = bg;
    });
}

bool CSheetBook::SetNumberFormat(const std::string& fmt)
{
    if (fmt.size() > kSheetMaxFormatLen)
        return false;
    // Stored as an empty string, so a cell set to General and one that never had a number format
    // can share one interned format.
    ForSelectionFormats([&](CSheetCellFormat& f) { f.numberFormat = mx::CompareNoCase(fmt, "General") == 0 ? std::string() : fmt; });
    return true;
}

void CSheetBook::SetProtection(bool locked, bool hidden)
{
    ForSelectionFormats([&](CSheetCellFormat& f) {
        f.bLocked = locked;
        f.bHidden = hidden;
    });
}

bool CSheetBook::MergeRange(const CSheetRange& r)
{
    auto& m = Sheet().m_merges;
    // Removal comes before the size test, so a single-cell range dissolves the merge it touches
    // and then answers false. Cell contents are left alone.
    m.erase(std::remove_if(m.begin(), m.end(), [&](const CSheetRange& x) { return x.Intersects(r); }), m.end());
    // Widened to long long before multiplying, since the cell count of a very large range may not
    // fit an int.
    if (r.Rows() * static_cast<long long>(r.Cols()) <= 1)
        return false;
    m.push_back(r);
    return true;
}

void CSheetBook::UnmergeRange(const CSheetRange& r)
{
    auto& m = Sheet().m_merges;
    m.erase(std::remove_if(m.begin(), m.end(), [&](const CSheetRange& x) { return x.Intersects(r); }), m.end());
}

void CSheetBook::SetMerge(bool merge)
{
    // The blocks are taken in order, so where two overlap the later one removes the merge the
    // earlier one has just made.
    for (const CSheetRange& r : std::vector<CSheetRange>(Sheet().m_selection)) {
        if (merge)
            MergeRange(r);
        else
            UnmergeRange(r);
    }
}

bool CSheetBook::SelectionMerged() const
{
    // Looks at the first block alone, and touching a merge is enough; it need not be covered.
    const CSheetRange sel = Selection();
    for (const auto& m : Sheet().m_merges)
        if (m.Intersects(sel))
            return true;
    return false;
}

bool CSheetBook::CanEdit(int row, int col) const
{
    // The locked flag has no effect until the sheet is protected.
    return !Sheet().m_bProtected || !CellFormat(row, col).bLocked;
}

bool CSheetBook::CanEditRange(const CSheetRange& r) const
{
    if (!Sheet().m_bProtected)
        return true;
    const CSheetSheet& s = Sheet();
    // Past the data and the lines with formats of their own, every cell takes
    // the same sheet, row or column format: one line beyond stands for all.
    const int rowEnd = std::min(r.row2, std::max(s.LastRowWithData(), s.LastRowWithProps()) + 1);
    const int colEnd = std::min(r.col2, std::max(s.LastColWithData(), s.LastColWithProps()) + 1);
    // The outer max makes sure at least one row and column are tested: for rows 500 to 600 and a
    // rowEnd of 13, row 500 is still checked, where the loop would otherwise run zero times and
    // answer true.
    for (int row = r.row1; row <= std::max(r.row1, rowEnd); ++row)
        for (int col = r.col1; col <= std::max(r.col1, colEnd); ++col)
            if (CellFormat(row, col).bLocked)
                return false;
    return true;
}
