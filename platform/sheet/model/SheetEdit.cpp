// Structure edits of the workbook: insert and delete with reference
// rewriting, clearing, sorting, copying and filling, the clipboard, drawing
// objects and recalculation in dependency order.
#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "MxCodePage.h"
#include "SheetBook.h"
#include "SheetStoreInt.h"

namespace {
// Shifts one per-line property vector (sizes, hidden flags, formats). These vectors are only as
// long as the last line that has its own setting, and a zero entry means the default, so new lines
// are filled with T(). With at = 3 and count = 2, {10, 20, 30} becomes {10, 20, 0, 0, 30}.
template <class T>
void ShiftVec(std::vector<T>& v, int at, int count, std::size_t maxLen)
{
    // Past the end of the vector there are only default lines, and moving defaults changes
    // nothing.
    if (at < 1 || at > static_cast<int>(v.size()))
        return;
    const auto pos = v.begin() + (at - 1);
    if (count > 0) {
        v.insert(pos, static_cast<std::size_t>(count), T());
        // Lines pushed past the sheet's edge lose their setting, so the vector stays within
        // maxLen.
        if (v.size() > maxLen)
            v.resize(maxLen);
    } else {
        v.erase(pos, std::min(v.end(), pos + (-count)));
    }
}

}  // namespace

namespace {
// Merges inside the band [lo, hi] of the other axis follow the shift of
// rows (or columns); merges left with nothing are dropped.
void ShiftMerges(std::vector<CSheetRange>& merges, bool rows, int at, int count, int lo, int hi)
{
    for (auto it = merges.begin(); it != merges.end();) {
        // A merge follows only when it lies wholly in the band. When the band is columns 2..4, a
        // merge over columns 2..3 moves, while one over columns 4..5 stays where it is.
        const bool inBand = rows ? (it->col1 >= lo && it->col2 <= hi) : (it->row1 >= lo && it->row2 <= hi);
        // The short circuit keeps SheetShiftSpan away from merges outside the band; for the others
        // a false result means the merge is dropped.
        const bool kept = !inBand || (rows ? SheetShiftSpan(it->row1, it->row2, at, count, kSheetMaxRow)
                                           : SheetShiftSpan(it->col1, it->col2, at, count, kSheetMaxCol));
        // erase returns the element after the removed one, so the iterator advances in either case
        // without skipping a merge.
        it = kept ? it + 1 : merges.erase(it);
    }
}
}  // namespace

// Rewrites the references in the formulas of the active sheet after lines were inserted (count >
// 0) or deleted (count < 0) at line `at`. ShiftCells calls it once the cells have moved, so
// formulas deleted with their cells are already gone.
void CSheetBook::ShiftAllFormulas(bool rows, int at, int count, int lo, int hi)
{
    CSheetSheet& s = Sheet();
    // The whole sheet is walked and not just the moved block, because a formula anywhere can refer
    // into the block.
    for (auto& row : s.m_rows)
        for (auto& c : row)
            if (c.formula) {
                // Formulas may be shared by copies; give this cell its own.
                if (c.formula.use_count() > 1)
                    c.formula = std::make_shared<CSheetFormula>(*c.formula);
                // lo and hi bound the other axis: columns when rows shift, rows when columns
                // shift.
                if (rows)
                    c.formula->ShiftRows(at, count, lo, hi);
                else
                    c.formula->ShiftCols(at, count, lo, hi);
            }
}

namespace {

// Whether inserting n rows (or columns) across lines lo..hi of the other axis
// would push a value or formula past the last row (column).
bool PushesDataOff(const CSheetSheet& s, bool rows, int n, int lo, int hi)
{
    // A cell with only a format does not count, so formatted blanks may fall off the edge without
    // blocking the insert.
    auto holds = [](const CSheetCell& c) { return !c.value.IsEmpty() || c.formula; };
    const int lastRow = s.LastRowWithData();
    if (rows) {
        // Only the last n rows can leave the sheet: for n = 3 the check starts at kSheetMaxRow -
        // 2. Stopping at lastRow makes it free for a sheet whose data ends higher up.
        for (int row = std::max(1, kSheetMaxRow - n + 1); row <= lastRow; ++row)
            for (int col = lo; col <= hi; ++col)
                if (const CSheetCell* c = s.Cell(row, col); c && holds(*c))
                    return true;
        return false;
    }
    // Here lo..hi are rows, and the last n columns of each are checked.
    for (int row = lo; row <= std::min(hi, lastRow); ++row)
        for (int col = std::max(1, kSheetMaxCol - n + 1); col <= kSheetMaxCol; ++col)
            if (const CSheetCell* c = s.Cell(row, col); c && holds(*c))
                return true;
    return false;
}

}  // namespace

bool CSheetBook::InsertRange(int r1, int c1, int r2, int c2, short kind) { return ShiftCells(r1, c1, r2, c2, kind, true); }

bool CSheetBook::DeleteRange(int r1, int c1, int r2, int c2, short kind) { return ShiftCells(r1, c1, r2, c2, kind, false); }

// Insert and delete are one edit with opposite signs: whole rows or columns
// (kinds 3, 4, or a band that spans the other axis) move every line-based
// property with the cells; a partial band moves only its cells. Formulas,
// merges and drawing objects follow.
bool CSheetBook::ShiftCells(int r1, int c1, int r2, int c2, short kind, bool insert)
{
    const CSheetRange r = Normalize(r1, c1, r2, c2);
    CSheetSheet& s = Sheet();
    // Nothing is left to shift, so this case skips the moving and the reference rewriting below.
    // The formulas go with their cells.
    if (!insert && r.row1 == 1 && r.row2 == kSheetMaxRow && r.col1 == 1 && r.col2 == kSheetMaxCol) {
        // Everything: the sheet is emptied.
        s.m_rows.clear();
        s.RowsReshaped();
        s.m_merges.clear();
        s.m_rowHeight.clear(), s.m_rowHidden.clear(), s.m_rowFmt.clear();
        s.m_objects.clear();
        MarkDirty();
        return true;
    }
    // A band that spans the other axis is treated as whole lines, so that sizes, visibility and
    // formats move along with the cells.
    if (kind == kShiftRows || (r.col1 == 1 && r.col2 == kSheetMaxCol))
        kind = kShiftRows;
    else if (kind == kShiftCols || (r.row1 == 1 && r.row2 == kSheetMaxRow))
        kind = kShiftCols;
    const bool rows = kind == kShiftRows || kind == kShiftVertical;
    const bool whole = kind == kShiftRows || kind == kShiftCols;
    // From here rows and columns share one description. Inserting B3:C4 vertically gives n = 2, at
    // = 3, count = 2, lo = 2 and hi = 3; deleting it gives the same with count = -2.
    const int n = rows ? r.Rows() : r.Cols(), at = rows ? r.row1 : r.col1;
    const int count = insert ? n : -n;
    // For whole lines the band is widened to the full axis, even when the caller named only part
    // of it.
    const int lo = whole ? 1 : (rows ? r.col1 : r.row1);
    const int hi = whole ? (rows ? kSheetMaxCol : kSheetMaxRow) : (rows ? r.col2 : r.row2);
    // This must come before the first change, so that a refused insert leaves the sheet untouched.
    // A delete pulls cells inward and needs no check.
    if (insert && PushesDataOff(s, rows, n, lo, hi))
        return false;  // refused: values would fall off the sheet
    if (rows && whole) {
        const int size = static_cast<int>(s.m_rows.size());
        // Rows past the stored ones have no cells to move, but their heights, flags and formats
        // may still shift below.
        if (at <= size) {
            if (insert) {
                s.m_rows.insert(s.m_rows.begin() + (at - 1), static_cast<std::size_t>(n), {});
                if (s.m_rows.size() > kSheetMaxRow)
                    s.m_rows.resize(kSheetMaxRow);
            } else {
                // The end is cut to the stored rows: with 10 rows stored, deleting 5 from row 9
                // erases rows 9 and 10.
                s.m_rows.erase(s.m_rows.begin() + (at - 1), s.m_rows.begin() + std::min(size, at - 1 + n));
            }
            s.RowsReshaped();
        }
        // The three vectors have lengths of their own, independent of m_rows, so they are shifted
        // even when no cell row was.
        ShiftVec(s.m_rowHeight, at, count, kSheetMaxRow);
        ShiftVec(s.m_rowHidden, at, count, kSheetMaxRow);
        ShiftVec(s.m_rowFmt, at, count, kSheetMaxRow);
    } else if (rows) {
        // Cells of the column band move down (from the bottom up) or up.
        auto move = [&](int from, int to, int col) {
            const CSheetCell* c = s.Cell(from, col);
            CSheetCell moved = c ? *c : CSheetCell();
            if (c)
                s.CellRef(from, col) = CSheetCell();
            if (s.Cell(to, col) || !moved.IsBlank())
                s.CellRef(to, col) = std::move(moved);
        };
        const int last = static_cast<int>(s.m_rows.size());
        if (insert) {
            // Going from the bottom up keeps a row from being overwritten before it has moved. The
            // start is limited so that row + n stays on the sheet; PushesDataOff has already
            // established that the rows below that limit hold no values or formulas in the band.
            for (int row = std::min(last, kSheetMaxRow - n); row >= at; --row)
                for (int col = lo; col <= hi; ++col)
                    move(row, row + n, col);
        } else {
            // Going from the top down reads each source row before it is replaced. Deleting 2 rows
            // at row 3 with 6 rows stored puts row 5 into 3 and row 6 into 4, then blanks rows 5
            // and 6, whose sources do not exist.
            for (int row = at; row <= last; ++row)
                for (int col = lo; col <= hi; ++col) {
                    if (s.Cell(row, col))
                        s.CellRef(row, col) = CSheetCell();
                    move(row + n, row, col);
                }
        }
    } else {
        // Horizontal shifts work on each row's own vector, so rows of different lengths are
        // handled one by one.
        const int last = std::min(hi, static_cast<int>(s.m_rows.size()));
        for (int row = lo; row <= last; ++row) {
            auto& cells = s.m_rows[static_cast<std::size_t>(row - 1)];
            const int size = static_cast<int>(cells.size());
            // A row that ends before the edit has no cells to the right of it to move.
            if (at > size)
                continue;
            if (insert) {
                cells.insert(cells.begin() + (at - 1), static_cast<std::size_t>(n), CSheetCell());
                if (cells.size() > kSheetMaxCol)
                    cells.resize(kSheetMaxCol);
            } else {
                cells.erase(cells.begin() + (at - 1), cells.begin() + std::min(size, at - 1 + n));
            }
        }
        // Rows have grown or shrunk, so the remembered longest length must be recounted before
        // LastColWithData is used again.
        s.RowsReshaped();
        // A partial band leaves the column properties alone, since the rows outside the band still
        // use them.
        if (whole) {
            ShiftVec(s.m_colWidth, at, count, kSheetMaxCol);
            ShiftVec(s.m_colHidden, at, count, kSheetMaxCol);
            ShiftVec(s.m_colFmt, at, count, kSheetMaxCol);
        }
    }
    // References, then merges, get the same at, count and band as the cells, which keeps the three
    // in step.
    ShiftAllFormulas(rows, at, count, lo, hi);
    ShiftMerges(s.m_merges, rows, at, count, lo, hi);
    if (whole) {
        // Object positions count from 0 at the top (left) edge of line 1.
        const double edge = at - 1;
        s.m_objects.erase(std::remove_if(s.m_objects.begin(), s.m_objects.end(),
                                         [&](CSheetObject& o) {
                                             double& p1 = rows ? o.y1 : o.x1;
                                             double& p2 = rows ? o.y2 : o.x2;
                                             // Deleting rows 3..4 gives edge = 2 and n = 2, so an
                                             // object from 2.5 to 3.8 is removed.
                                             if (!insert && p1 >= edge && p2 <= edge + n)
                                                 return true;  // wholly inside the deleted lines
                                             // With the same delete an object starting at 4 moves
                                             // up to 2. One that starts above the threshold keeps
                                             // its position and size, even when it reaches across
                                             // the edited lines.
                                             if (p1 >= edge + (insert ? 0 : n))
                                                 p1 += count, p2 += count;
                                             return false;
                                         }),
                          s.m_objects.end());
    }
    MarkDirty();
    return true;
}

// Clears cells in place without shortening any row, so the remembered last column stays valid.
// Protection is not checked here; ClearSelection and EditCut do that before calling.
void CSheetBook::ClearRange(const CSheetRange& r, short kind)
{
    CSheetSheet& s = Sheet();
    // Only stored cells are visited, so clearing whole rows or columns costs no more than the data
    // they hold.
    const int lastRow = std::min(r.row2, s.LastRowWithData());
    for (int row = r.row1; row <= lastRow; ++row) {
        auto& cells = s.m_rows[static_cast<std::size_t>(row - 1)];
        const int lastCol = std::min(r.col2, static_cast<int>(cells.size()));
        for (int col = r.col1; col <= lastCol; ++col) {
            CSheetCell& c = cells[static_cast<std::size_t>(col - 1)];
            // The two tests overlap on purpose: kClearAll passes both, kClearFormats only the
            // second and kClearValues only the first.
            if (kind != kClearFormats) {
                c.value = CSheetValue();
                c.formula.reset();
            }
            if (kind != kClearValues)
                c.fmt = 0;
        }
    }
    if (kind != kClearValues) {
        // Whole rows or columns also lose their own formats.
        if (r.col1 == 1 && r.col2 == kSheetMaxCol)
            for (int row = r.row1; row <= std::min(r.row2, static_cast<int>(s.m_rowFmt.size())); ++row)
                s.SetRowFormat(row, 0);
        if (r.row1 == 1 && r.row2 == kSheetMaxRow)
            for (int col = r.col1; col <= std::min(r.col2, static_cast<int>(s.m_colFmt.size())); ++col)
                s.SetColFormat(col, 0);
        if (r.row1 == 1 && r.row2 == kSheetMaxRow && r.col1 == 1 && r.col2 == kSheetMaxCol)
            s.m_sheetFmt = 0;
    }
    MarkDirty();
}

bool CSheetBook::ClearSelection(short kind)
{
    // All ranges are checked before the first is cleared, so a refusal leaves the whole selection
    // unchanged.
    for (const CSheetRange& r : Sheet().m_selection)
        if (!CanEditRange(r))
            return false;
    for (const CSheetRange& r : Sheet().m_selection)
        ClearRange(r, kind);
    return true;
}

// ---- sorting -----------------------------------------------------------------

namespace {
// Order of sort keys: blanks first, then numbers, texts, logicals, errors.
int KeyRank(const CSheetValue& v)
{
    switch (v.kind) {
    case CSheetValue::Empty: return 0;
    case CSheetValue::Number: return 1;
    // A formula that yields an empty text therefore sorts together with truly blank cells.
    case CSheetValue::Text: return v.text.empty() ? 0 : 2;
    case CSheetValue::Logical: return 3;
    default: return 4;
    }
}
// Returns a negative, zero or positive result for a before, equal to or after b. Rank decides
// first, so the number 900 precedes the text "1".
int CompareKeys(const CSheetValue& a, const CSheetValue& b)
{
    const int ra = KeyRank(a), rb = KeyRank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 2)
        return mx::CompareNoCase(a.text, b.text);
    if (ra == 1 || ra == 3)
        return a.num < b.num ? -1 : (a.num > b.num ? 1 : 0);
    // Two blanks or two errors count as equal, which leaves them to the next key or to their
    // present order.
    return 0;
}
}  // namespace

bool CSheetBook::SortRows(int r1, int c1, int r2, int c2, const int keys[3])
{
    // The keys of formula cells are their computed results, so these must be current before rows
    // are compared.
    RecalcIfNeeded();
    const CSheetRange r = Normalize(r1, c1, r2, c2);
    CSheetSheet& s = Sheet();
    // Rows below the data take no part; otherwise their blank keys would sort above the data. For
    // rows 1..100 with data down to row 10, only ten rows are ordered.
    const int lastRow = std::min(r.row2, std::max(s.LastRowWithData(), 1));
    if (lastRow <= r.row1)
        return true;
    const int lastCol = std::min(r.col2, std::max(s.LastColWithData(), 1));
    std::vector<int> order(static_cast<std::size_t>(lastRow - r.row1 + 1));
    // The sort arranges row numbers, not cells, so order[i] is the old row that ends up at r.row1
    // + i.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = r.row1 + static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int k = 0; k < 3; ++k) {
            const int key = keys[k];
            if (key == 0)
                continue;
            // A key is a column number of the sheet, not an offset into c1..c2.
            const int col = key < 0 ? -key : key;
            const CSheetValue va = s.CellValue(a, col), vb = s.CellValue(b, col);
            int c = CompareKeys(va, vb);
            // Blank keys stay first in either direction.
            if (key < 0 && KeyRank(va) != 0 && KeyRank(vb) != 0)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        // Rows equal in all keys compare as neither smaller, and the stable sort then keeps their
        // order.
        return false;
    });
    // Take the row slices out, then put them back in the new order; formulas
    // move like copies, so their relative references follow the row.
    std::vector<std::vector<CSheetCell>> slices(order.size());
    // All slices are copied before any is written back, because each destination row is also the
    // source of another.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (int col = r.col1; col <= lastCol; ++col) {
            const CSheetCell* c = s.Cell(order[i], col);
            slices[i].push_back(c ? *c : CSheetCell());
        }
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int dest = r.row1 + static_cast<int>(i);
        for (int col = r.col1; col <= lastCol; ++col) {
            CSheetCell c = std::move(slices[i][static_cast<std::size_t>(col - r.col1)]);
            // The formula object may be shared with other cells, so it is cloned before being
            // offset. A row going from 5 to 2 is offset by -3, and its relative reference to A5
            // becomes A2.
            if (c.formula && dest != order[i]) {
                c.formula = std::make_shared<CSheetFormula>(*c.formula);
                c.formula->Offset(dest - order[i], 0);
            }
            if (s.Cell(dest, col) || !c.IsBlank())
                s.CellRef(dest, col) = std::move(c);
        }
    }
    MarkDirty();
    return true;
}

// ---- copying -----------------------------------------------------------------

namespace {
// A block of cells with formats by value, so that it can cross workbooks.
struct Block
{
    int rows = 0, cols = 0;
    int originRow = 1, originCol = 1;
    std::vector<CSheetCell> cells;  // row-major; fmt indexes into `formats`
    std::vector<CSheetCellFormat> formats;
    std::vector<CSheetRange> merges;  // relative to the origin (0-based)
};

// Copies a range of the book's active sheet. Storage is rows times columns, blanks included, which
// is why EditCopy trims whole rows and columns with UsedPart first. Formula objects are shared
// with the source cells, not cloned; PutBlock and ShiftAllFormulas make their own copy before
// changing one.
Block TakeBlock(CSheetBook& book, const CSheetRange& r)
{
    book.RecalcIfNeeded();
    Block b;
    b.rows = r.Rows(), b.cols = r.Cols();
    b.originRow = r.row1, b.originCol = r.col1;
    std::unordered_map<std::uint32_t, std::uint32_t> fmts;
    CSheetSheet& s = book.Sheet();
    b.cells.resize(static_cast<std::size_t>(b.rows) * static_cast<std::size_t>(b.cols));
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col) {
            CSheetCell& dst = b.cells[static_cast<std::size_t>(row - r.row1) * static_cast<std::size_t>(b.cols) +
                                      static_cast<std::size_t>(col - r.col1)];
            if (const CSheetCell* c = s.Cell(row, col))
                dst = *c;
            // The effective format is taken, so a look that comes from the row, column or sheet
            // travels with the cell.
            const std::uint32_t f = s.EffectiveFormat(row, col);
            // Maps the book's format index to a position in b.formats, storing each format once.
            // Cells with formats 7, 7 and 3 get 0, 0 and 1.
            auto it = fmts.find(f);
            if (it == fmts.end()) {
                it = fmts.emplace(f, static_cast<std::uint32_t>(b.formats.size())).first;
                b.formats.push_back(book.Format(f));
            }
            dst.fmt = it->second;
        }
    // A merge that only partly lies in the range is left out.
    for (const auto& m : s.Merges())
        if (m.row1 >= r.row1 && m.row2 <= r.row2 && m.col1 >= r.col1 && m.col2 <= r.col2)
            b.merges.push_back({m.row1 - r.row1, m.col1 - r.col1, m.row2 - r.row1, m.col2 - r.col1});
    return b;
}

// Writes the block repeated over dest (or once at dest's corner when dest
// is one cell), shifting relative references by the distance moved.
void PutBlock(CSheetBook& book, const Block& b, CSheetRange dest)
{
    // An empty block would make the modulo below divide by zero.
    if (b.rows == 0 || b.cols == 0)
        return;
    if (dest.Rows() == 1 && dest.Cols() == 1) {
        dest.row2 = std::min(kSheetMaxRow, dest.row1 + b.rows - 1);
        dest.col2 = std::min(kSheetMaxCol, dest.col1 + b.cols - 1);
    }
    // Block format numbers mean nothing in the target book, so each format is interned there once
    // and looked up per cell.
    std::vector<std::uint32_t> fmtMap(b.formats.size());
    for (std::size_t i = 0; i < b.formats.size(); ++i)
        fmtMap[i] = book.Intern(b.formats[i]);
    CSheetSheet& s = book.Sheet();
    for (int row = dest.row1; row <= dest.row2; ++row)
        for (int col = dest.col1; col <= dest.col2; ++col) {
            // The modulo repeats the block: a block of 2 rows over 5 destination rows is read as
            // 0, 1, 0, 1, 0.
            const int br = (row - dest.row1) % b.rows, bc = (col - dest.col1) % b.cols;
            CSheetCell c = b.cells[static_cast<std::size_t>(br) * static_cast<std::size_t>(b.cols) + static_cast<std::size_t>(bc)];
            c.fmt = fmtMap[c.fmt];
            // The distance is measured from where this very cell was copied, so each repeat gets
            // its own shift. A cell taken from row 5 and written to row 12 has dr = 7.
            const int dr = row - (b.originRow + br), dc = col - (b.originCol + bc);
            if (c.formula && (dr || dc)) {
                c.formula = std::make_shared<CSheetFormula>(*c.formula);
                c.formula->Offset(dr, dc);
            }
            s.CellRef(row, col) = std::move(c);
        }
    // Merges are repeated only where a full copy of the block fits; a cut-off repeat at the edge
    // gets cells but no merges.
    for (int row = dest.row1; row + b.rows - 1 <= dest.row2; row += b.rows)
        for (int col = dest.col1; col + b.cols - 1 <= dest.col2; col += b.cols)
            for (const auto& m : b.merges)
                book.MergeRange({row + m.row1, col + m.col1, row + m.row2, col + m.col2});
    book.MarkDirty();
}

// Guards g_clip and g_clipValid, which all workbooks of the process share.
std::mutex g_clipLock;
Block g_clip;
bool g_clipValid = false;
}  // namespace

// The source is copied completely before the first write, so source and destination may overlap,
// even on the same sheet. Protection is not checked here.
bool CSheetBook::CopyRange(const CSheetRange& dest, CSheetBook& srcBook, const CSheetRange& src)
{
    const Block b = TakeBlock(srcBook, src);
    PutBlock(*this, b, dest);
    return true;
}

bool CSheetBook::FillDown()
{
    const CSheetRange sel = Selection();
    if (sel.Rows() < 2)
        return true;
    // The first row is the source and the rows below repeat it. For A1:B4 the source is A1:B1 and
    // the destination A2:B4, so =C1 in A1 becomes =C3 in A3.
    const CSheetRange src{sel.row1, sel.col1, sel.row1, sel.col2};
    return CopyRange({sel.row1 + 1, sel.col1, sel.row2, sel.col2}, *this, src);
}

bool CSheetBook::FillRight()
{
    const CSheetRange sel = Selection();
    if (sel.Cols() < 2)
        return true;
    // Here the first column is the source, repeated over the columns to its right.
    const CSheetRange src{sel.row1, sel.col1, sel.row2, sel.col1};
    return CopyRange({sel.row1, sel.col1 + 1, sel.row2, sel.col2}, *this, src);
}

void CSheetBook::CopyAll(const CSheetBook& src)
{
    if (&src == this)
        return;
    std::string bytes;
    src.SaveToBytes(bytes);
    LoadFromBytes(bytes);
}

namespace {
// The used part of a selection: whole rows or columns are cut to the table.
CSheetRange UsedPart(const CSheetSheet& s, CSheetRange r)
{
    // A column selected as a whole on a table of 16 rows with data down to row 20 is cut to row
    // 20. Including r.row1 keeps at least one row when the selection starts below both.
    if (r.row2 == kSheetMaxRow)
        r.row2 = std::max(r.row1, std::max(s.MaxRow(), s.LastRowWithData()));
    if (r.col2 == kSheetMaxCol)
        r.col2 = std::max(r.col1, std::max(s.MaxCol(), s.LastColWithData()));
    return r;
}
}  // namespace

bool CSheetBook::EditCopy()
{
    // The block is taken before the lock, because TakeBlock may recalculate and call the host. A
    // host handler that asked CanPaste while the lock was held would block on it.
    Block b = TakeBlock(*this, UsedPart(Sheet(), Selection()));
    std::lock_guard<std::mutex> g(g_clipLock);
    g_clip = std::move(b);
    g_clipValid = true;
    return true;
}

bool CSheetBook::EditCut()
{
    const CSheetRange r = UsedPart(Sheet(), Selection());
    // Checked before copying, so a refused cut also leaves the clipboard as it was.
    if (!CanEditRange(r))
        return false;
    EditCopy();
    ClearRange(r, kClearAll);
    return true;
}

bool CSheetBook::EditPaste()
{
    Block b;
    {
        std::lock_guard<std::mutex> g(g_clipLock);
        if (!g_clipValid)
            return false;
        // Pasting works on a copy, so the lock is not held while the sheet is written.
        b = g_clip;
    }
    CSheetRange dest = Selection();
    // The selection is filled only when it is an exact multiple of the block. A block of 2 by 3
    // fills a 4 by 6 selection with four repeats; a 3 by 3 selection is reduced to its corner and
    // receives the block once.
    if (dest.row2 == kSheetMaxRow || dest.col2 == kSheetMaxCol || dest.Rows() % b.rows || dest.Cols() % b.cols)
        dest = {dest.row1, dest.col1, dest.row1, dest.col1};
    // Repeats the widening PutBlock does for a single cell, so that protection is checked on the
    // area really written. The two must be kept in step.
    CSheetRange target = dest;
    if (target.Rows() == 1 && target.Cols() == 1)
        target.row2 = std::min(kSheetMaxRow, target.row1 + b.rows - 1), target.col2 = std::min(kSheetMaxCol, target.col1 + b.cols - 1);
    if (!CanEditRange(target))
        return false;
    PutBlock(*this, b, dest);
    return true;
}

bool CSheetBook::CanPaste() const
{
    std::lock_guard<std::mutex> g(g_clipLock);
    return g_clipValid;
}

std::string CSheetBook::ClipboardText()
{
    std::lock_guard<std::mutex> g(g_clipLock);
    if (!g_clipValid)
        return std::string();
    std::string out;
    for (int r = 0; r < g_clip.rows; ++r) {
        for (int c = 0; c < g_clip.cols; ++c) {
            if (c)
                out += '\t';
            const CSheetCell& cell = g_clip.cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(g_clip.cols) + static_cast<std::size_t>(c)];
            // The text is the formatted one, using the formats stored in the block, so it does not
            // depend on the source book still existing.
            out += SheetFormatText(cell.value, g_clip.formats[cell.fmt].numberFormat);
        }
        // The last row is terminated too, and SetClipboardText expects this: it adds no extra row
        // for a final line end.
        out += "\r\n";
    }
    return out;
}

void CSheetBook::SetClipboardText(const std::string& text)
{
    Block b;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> cur(1);
    // Advances by whole characters of the code page, so that a byte inside a multibyte character
    // is not taken for a separator.
    for (std::size_t i = 0; i < text.size(); i = mx::NextChar(text, i)) {
        const std::size_t n = mx::CharLen(text.data() + i, text.size() - i);
        const char ch = text[i];
        if (n == 1 && ch == '\t')
            cur.emplace_back();
        else if (n == 1 && ch == '\n') {
            rows.push_back(std::move(cur));
            cur.assign(1, std::string());
        } else if (!(n == 1 && ch == '\r'))
            cur.back().append(text, i, n);
    }
    // After a final line end, cur is one empty cell and not a row: "a\tb\r\n" gives one row of two
    // cells. An empty text gives no rows at all.
    if (!(cur.size() == 1 && cur[0].empty()))
        rows.push_back(std::move(cur));
    b.rows = static_cast<int>(std::min<std::size_t>(rows.size(), kSheetMaxRow));
    // The widest row sets the width; shorter rows are padded with empty cells.
    for (const auto& r : rows)
        b.cols = std::max(b.cols, static_cast<int>(std::min<std::size_t>(r.size(), kSheetMaxCol)));
    b.formats.push_back(CSheetCellFormat());
    // A temporary book supplies the default format and SetText's typing rules, so pasted text
    // turns into numbers just as typed text does.
    CSheetBook scratch;
    b.formats[0] = scratch.Format(0);
    b.cells.resize(static_cast<std::size_t>(b.rows) * static_cast<std::size_t>(b.cols));
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()) && c < b.cols; ++c) {
            // One scratch cell is reused for each entry, and only its resulting value goes into
            // the block.
            scratch.SetText(1, 1, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            b.cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(b.cols) + static_cast<std::size_t>(c)].value = scratch.Sheet().CellValue(1, 1);
        }
    std::lock_guard<std::mutex> g(g_clipLock);
    g_clip = std::move(b);
    // A valid clip has at least one row and, as each row has a cell, one column. EditPaste relies
    // on this when it divides by them.
    g_clipValid = g_clip.rows > 0;
}

// ---- drawing objects -------------------------------------------------------------

int CSheetBook::AddObject(short kind, double x1, double y1, double x2, double y2)
{
    CSheetSheet& s = Sheet();
    // One more than the highest id on this sheet: ids 1 and 4 give 5. Ids are unique per sheet
    // only, and the highest is given out again once its object is deleted.
    int id = 1;
    for (const auto& o : s.m_objects)
        id = std::max(id, o.id + 1);
    CSheetObject o;
    o.id = id, o.kind = kind, o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
    s.m_objects.push_back(o);
    return id;
}

// Looks on the active sheet only. The pointer goes into the object vector, so it must not be kept
// across AddObject, DeleteObject or an edit that drops objects.
CSheetObject* CSheetBook::Object(int id)
{
    for (auto& o : Sheet().m_objects)
        if (o.id == id)
            return &o;
    return nullptr;
}

bool CSheetBook::DeleteObject(int id)
{
    auto& v = Sheet().m_objects;
    const auto n = v.size();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const CSheetObject& o) { return o.id == id; }), v.end());
    // The size changes only if the id was found, which is the result reported.
    return v.size() != n;
}

// ---- recalculation -----------------------------------------------------------------

void CSheetBook::Recalc()
{
    // A host handler or an add-in may ask for a recalculation while one is running; it returns
    // here at once instead of recursing.
    if (m_bInRecalc)
        return;
    m_bInRecalc = true;
    // The host may rewrite formulas here (period placeholders); that is part
    // of this recalculation.
    if (m_events)
        m_events->OnRecalcStarting();
    {
        // The add-ins hear where the evaluations of this recalculation begin
        // and end, whatever leaves it.
        struct CAddInScope
        {
            const CSheetAddIns& addIns;
            explicit CAddInScope(const CSheetAddIns& a) : addIns(a) { addIns.RecalcStarting(); }
            ~CAddInScope() { addIns.RecalcEnded(); }
            CAddInScope(const CAddInScope&) = delete;
            CAddInScope& operator=(const CAddInScope&) = delete;
        } scope(*m_addIns);
        for (auto& s : m_sheets)
            RecalcSheet(*s);
    }
    // Cleared last, so that changes the host makes in OnRecalcStarting do not trigger a second
    // pass.
    m_bDirty = false;
    m_bInRecalc = false;
}

// Orders the formula cells so that each comes after the formula cells it
// reads (Kahn's algorithm); cells left in a cycle get #VALUE!.
void CSheetBook::RecalcSheet(CSheetSheet& s)
{
    // pending counts the references to formula cells not yet evaluated; readers lists the nodes
    // waiting for this one.
    struct Node
    {
        int row, col;
        int pending = 0;
        std::vector<int> readers;
    };
    std::vector<Node> nodes;
    std::unordered_map<std::int64_t, int> index;
    // Packs a position into one number, row 2 column 3 giving 2051. It is unique as long as
    // columns stay below 1024.
    auto key = [](int r, int c) { return static_cast<std::int64_t>(r) * 1024 + c; };
    // The list is reused until MarkDirty invalidates it, so code that adds, moves or removes
    // formulas must call MarkDirty.
    if (!s.m_bFormulaIndexValid) {
        s.m_formulaCells.clear();
        for (int r = 1; r <= static_cast<int>(s.m_rows.size()); ++r) {
            const auto& cells = s.m_rows[static_cast<std::size_t>(r - 1)];
            for (int c = 1; c <= static_cast<int>(cells.size()); ++c)
                if (cells[static_cast<std::size_t>(c - 1)].formula)
                    s.m_formulaCells.emplace_back(r, c);
        }
        s.m_bFormulaIndexValid = true;
    }
    for (const auto& [r, c] : s.m_formulaCells) {
        const CSheetCell* cell = s.Cell(r, c);
        if (!cell || !cell->formula)
            continue;
        index.emplace(key(r, c), static_cast<int>(nodes.size()));
        nodes.push_back({r, c, 0, {}});
    }
    if (nodes.empty())
        return;
    std::vector<CSheetRange> refs;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        refs.clear();
        s.Cell(nodes[i].row, nodes[i].col)->formula->References(refs);
        for (const CSheetRange& rg : refs) {
            // References are cut to the stored cells, so a reference to a whole column costs only
            // the rows in use.
            const int lastRow = std::min(rg.row2, static_cast<int>(s.m_rows.size()));
            for (int r = rg.row1; r <= lastRow; ++r) {
                const auto& cells = s.m_rows[static_cast<std::size_t>(r - 1)];
                const int lastCol = std::min(rg.col2, static_cast<int>(cells.size()));
                for (int c = rg.col1; c <= lastCol; ++c) {
                    if (!cells[static_cast<std::size_t>(c - 1)].formula)
                        continue;
                    // Relies on the index holding every formula cell; operator[] would otherwise
                    // add the position as node 0 and link the wrong cell.
                    const int j = index[key(r, c)];
                    nodes[static_cast<std::size_t>(j)].readers.push_back(static_cast<int>(i));
                    // A cell read twice, as in =B1+B1, is entered twice as a reader and counted
                    // twice, so the countdown still reaches zero. A cell that reads itself waits
                    // for itself and is treated as a cycle.
                    ++nodes[i].pending;
                }
            }
        }
    }
    std::deque<int> ready;
    // Evaluation starts with formulas that read no other formula. With C1 = 4, B1 = C1+1 and A1 =
    // B1*2, B1 is ready first and gives 5, which releases A1 to give 10.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].pending == 0)
            ready.push_back(static_cast<int>(i));
    std::size_t done = 0;
    while (!ready.empty()) {
        const int i = ready.front();
        ready.pop_front();
        Node& n = nodes[static_cast<std::size_t>(i)];
        CSheetCell& cell = s.CellRef(n.row, n.col);
        // Holding a reference of its own keeps the formula alive even if the cell is changed
        // during evaluation.
        const std::shared_ptr<CSheetFormula> f = cell.formula;
        CSheetValue v = f->Evaluate(s);
        // The cell is looked up again, since evaluation may have grown the row vectors and left
        // `cell` dangling.
        s.CellRef(n.row, n.col).value = std::move(v);
        ++done;
        for (int j : n.readers)
            if (--nodes[static_cast<std::size_t>(j)].pending == 0)
                ready.push_back(j);
    }
    // What remains is in a cycle or depends on one. With A1 = B1, B1 = A1 and C1 = A1+1, all three
    // get the error.
    if (done < nodes.size())
        for (const Node& n : nodes)
            if (n.pending > 0)
                s.CellRef(n.row, n.col).value = CSheetValue::MakeError(SheetError::Value);
}

// ---- validation --------------------------------------------------------------------

bool CSheetBook::SetValidation(const std::string& formula, const std::string& message)
{
    CSheetFormula probe;
    // The formula is parsed before any rule is touched, so a refusal leaves the existing rules in
    // place.
    if (formula.size() > kSheetMaxFormulaLen || message.size() > kSheetMaxNoteLen || (!formula.empty() && !probe.Parse(formula)))
        return false;
    auto& v = Sheet().m_validations;
    for (const CSheetRange& r : Sheet().m_selection) {
        // Only a rule with exactly the same range is replaced. Rules on overlapping ranges stay
        // and apply together.
        v.erase(std::remove_if(v.begin(), v.end(), [&](const CSheetValidation& x) { return x.range == r; }), v.end());
        if (!formula.empty())
            v.push_back({r, probe.Text(), message});
    }
    return true;
}

// Each rule whose range holds the cell must accept the text; the first one that does not supplies
// the message. A cell without rules accepts anything.
bool CSheetBook::CheckValidation(int row, int col, const std::string& text, std::string* message)
{
    CSheetSheet& s = Sheet();
    for (const CSheetValidation& v : s.m_validations) {
        if (!v.range.Contains(row, col))
            continue;
        CSheetFormula f;
        if (!f.Parse(v.formula))
            continue;
        // The rule is written for the range's first cell. For range B2:B9 with =B2>0, checking B5
        // offsets by 3 rows and tests B5>0.
        f.Offset(row - v.range.row1, col - v.range.col1);
        // Evaluate with the candidate in place, then put the cell back.
        CSheetCell saved = s.Cell(row, col) ? *s.Cell(row, col) : CSheetCell();
        RecalcIfNeeded();
        SetText(row, col, text);
        s.CellRef(row, col).value = s.CellValue(row, col);
        const CSheetValue r = f.Evaluate(s);
        s.CellRef(row, col) = std::move(saved);
        // Only a nonzero number or a true logical passes; a rule that yields a text, an empty
        // value or an error refuses the entry.
        const bool ok = (r.kind == CSheetValue::Number || r.kind == CSheetValue::Logical) && r.num != 0;
        if (!ok) {
            if (message)
                *message = v.message;
            return false;
        }
    }
    return true;
}
