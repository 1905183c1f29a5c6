// The workbook's own ".vts" format (see docs/VTS-FORMAT.md): a header with
// magic, version, body length and checksum, then a zlib-compressed body of
// tagged records. Readers check every length and count and change nothing
// on bad input. Also the dispatch of Write/Read by file type.
#include <algorithm>
#include <zlib.h>

#include "MxCodePage.h"
#include "MxFile.h"
#include "MxPath.h"
#include "SheetBook.h"
#include "SheetStoreInt.h"

// Export writers of SheetExport.cpp.
std::string SheetWriteText(CSheetBook& book, std::string& out);
std::string SheetWriteHtml(CSheetBook& book, std::string& out);
// Takes a path and writes the file itself, while the text and HTML writers fill `out`. Write reads
// an empty result string from these writers as success.
std::string SheetWriteXlsx(CSheetBook& book, const std::string& utf8Path);

namespace {
// Exactly six chars with no terminating zero, so the length has to be passed wherever this is
// turned into a string, as sizeof or as 6.
const char kMagic[6] = {'M', 'X', 'V', 'T', 'S', 0x1A};
// LoadFromBytes accepts versions 1 up to this one and refuses higher ones. Unknown record tags are
// skipped, so a new kind of record alone does not force a new version.
constexpr std::uint16_t kVersion = 1;
// LoadFromBytes tests the length given in the header against this before it allocates the body, so
// a false length cannot ask for up to 4 GB.
constexpr std::uint32_t kMaxBody = 256u << 20;  // 256 MB unpacked
constexpr std::uint32_t kMaxCount = 1u << 24;

// These values are stored in files, so an existing tag must keep its number. Records from kTagRows
// on carry no sheet number: they belong to the last kTagSheet record before them.
enum Tag : std::uint16_t {
    kTagBook = 1,
    kTagFormats = 2,
    kTagSheet = 3,
    kTagRows = 4,
    kTagCols = 5,
    kTagCells = 6,
    kTagMerges = 7,
    kTagObjects = 8,
    kTagValidations = 9,
};

// Appends one record: a 2-byte tag, a 4-byte payload length, then the payload. A payload of 10
// bytes adds 16 to the body. The length is what lets Load step over tags it does not know.
void Record(CBinWriter& body, Tag tag, const CBinWriter& payload)
{
    body.U16(tag);
    body.U32(static_cast<std::uint32_t>(payload.buf.size()));
    body.buf += payload.buf;
}

// Takes 16 bytes, in the field order GetRange reads. The count checks in Load rely on that size.
void PutRange(CBinWriter& w, const CSheetRange& r)
{
    w.I32(r.row1), w.I32(r.col1), w.I32(r.row2), w.I32(r.col2);
}

// Accepts only ordered ranges inside the sheet limits, so code that loops from row1 to row2 needs
// no further check. Rows 3 to 2 are refused, not swapped. `out` is overwritten even on failure, so
// callers must drop it then.
bool GetRange(CBinReader& r, CSheetRange& out)
{
    out.row1 = r.I32(), out.col1 = r.I32(), out.row2 = r.I32(), out.col2 = r.I32();
    return r.ok && out.row1 >= 1 && out.row2 >= out.row1 && out.row2 <= kSheetMaxRow && out.col1 >= 1 &&
           out.col2 >= out.col1 && out.col2 <= kSheetMaxCol;
}

}  // namespace

// Access to the book's private parts for the reader and writer.
struct CSheetStore
{
    // The order matters to Load: formats come before all sheets, because row, column and cell
    // records are refused until the format table is known, and each sheet record comes directly
    // before the records that belong to it.
    static void Save(const CSheetBook& book, CBinWriter& body)
    {
        CBinWriter w;
        // Stored from 1, while m_nActive counts from 0: an m_nActive of 2 is written as 3, and
        // Load subtracts the 1 again.
        w.U16(static_cast<std::uint16_t>(book.m_nActive + 1));
        w.U16(static_cast<std::uint16_t>(book.m_sheets.size()));
        w.U8(book.m_bAutoRecalc);
        Record(body, kTagBook, w);

        w = {};
        // The position in this list is the format number that cells, rows, columns and sheets
        // store, so the list is written whole and in order.
        w.U32(static_cast<std::uint32_t>(book.m_formats.size()));
        for (const auto& f : book.m_formats)
            SheetEncodeFormat(w, f);
        Record(body, kTagFormats, w);

        for (const auto& sp : book.m_sheets) {
            const CSheetSheet& s = *sp;
            w = {};
            // Load reads these fields in exactly this order and without names, so a field added or
            // moved here has to change there too.
            w.Str(s.m_name);
            w.I32(s.m_nMaxRow), w.I32(s.m_nMaxCol);
            w.U8(s.m_bProtected);
            w.Str(s.m_printArea), w.Str(s.m_header), w.Str(s.m_footer), w.Str(s.m_printTitleRows);
            w.I32(s.m_nDefRowHeight), w.I32(s.m_nDefColWidth);
            w.I32(s.m_nActiveRow), w.I32(s.m_nActiveCol), w.I32(s.m_nTopRow), w.I32(s.m_nLeftCol);
            // One bit per switch: 1 for grid lines, 2 for row headings, 4 for column headings.
            // Grid lines and column headings without row headings give 5.
            w.U8(static_cast<std::uint8_t>(s.m_bShowGridLines | s.m_bShowRowHeading << 1 | s.m_bShowColHeading << 2));
            w.U32(s.m_sheetFmt);
            w.U32(static_cast<std::uint32_t>(s.m_selection.size()));
            for (const auto& r : s.m_selection)
                PutRange(w, r);
            w.I32(s.m_nFrozenRows), w.I32(s.m_nFrozenCols);
            Record(body, kTagSheet, w);

            // Shared by rows and columns. The three vectors may differ in length, and a missing
            // entry counts as 0, so the loop runs to the longest. With sizes for 3 rows and
            // formats for 5, rows 4 and 5 are written with size 0 and their format.
            auto lines = [&](Tag tag, const std::vector<int>& size, const std::vector<char>& hidden,
                             const std::vector<std::uint32_t>& fmt) {
                const std::size_t n = std::max({size.size(), hidden.size(), fmt.size()});
                CBinWriter l;
                std::uint32_t count = 0;
                // The count stands in front of the entries but is known only after the loop, so
                // the entries collect in a writer of their own.
                CBinWriter items;
                for (std::size_t i = 0; i < n; ++i) {
                    const int sz = i < size.size() ? size[i] : 0;
                    const char hd = i < hidden.size() ? hidden[i] : 0;
                    const std::uint32_t f = i < fmt.size() ? fmt[i] : 0;
                    // A line with no size, not hidden and with format 0 says nothing, so it is
                    // left out. That is why each entry carries its own line number, counted from
                    // 1.
                    if (!sz && !hd && !f)
                        continue;
                    items.I32(static_cast<std::int32_t>(i + 1)), items.I32(sz), items.U8(static_cast<std::uint8_t>(hd)), items.U32(f);
                    ++count;
                }
                l.U32(count);
                l.buf += items.buf;
                Record(body, tag, l);
            };
            lines(kTagRows, s.m_rowHeight, s.m_rowHidden, s.m_rowFmt);
            lines(kTagCols, s.m_colWidth, s.m_colHidden, s.m_colFmt);

            CBinWriter cells;
            std::uint32_t count = 0;
            for (std::size_t r = 0; r < s.m_rows.size(); ++r)
                for (std::size_t c = 0; c < s.m_rows[r].size(); ++c) {
                    const CSheetCell& cell = s.m_rows[r][c];
                    // Blank cells are left out, so every stored cell carries its row and column,
                    // both counted from 1.
                    if (cell.IsBlank())
                        continue;
                    ++count;
                    cells.I32(static_cast<std::int32_t>(r + 1)), cells.I32(static_cast<std::int32_t>(c + 1));
                    cells.U32(cell.fmt);
                    const CSheetValue& v = cell.value;
                    // The kind byte tells Load which payload follows: a double for numbers and
                    // logicals, a string for text, one byte for an error, and nothing for an empty
                    // value.
                    cells.U8(v.kind);
                    switch (v.kind) {
                    case CSheetValue::Number:
                    case CSheetValue::Logical: cells.F64(v.num); break;
                    case CSheetValue::Text: cells.Str(v.text); break;
                    case CSheetValue::Error: cells.U8(static_cast<std::uint8_t>(v.err)); break;
                    default: break;
                    }
                    // The formula goes in as text rebuilt from its tokens, so references moved by
                    // inserted or deleted lines are stored as they stand now. An empty string
                    // means the cell has no formula. The value is stored beside it in either case.
                    cells.Str(cell.formula ? cell.formula->Text() : std::string());
                }
            w = {};
            w.U32(count);
            w.buf += cells.buf;
            Record(body, kTagCells, w);

            w = {};
            w.U32(static_cast<std::uint32_t>(s.m_merges.size()));
            for (const auto& m : s.m_merges)
                PutRange(w, m);
            Record(body, kTagMerges, w);

            w = {};
            w.U32(static_cast<std::uint32_t>(s.m_objects.size()));
            for (const auto& o : s.m_objects) {
                w.I32(o.id), w.U16(static_cast<std::uint16_t>(o.kind));
                w.F64(o.x1), w.F64(o.y1), w.F64(o.x2), w.F64(o.y2);
                w.Str(o.text);
                w.U32(static_cast<std::uint32_t>(o.items.size()));
                for (const auto& it : o.items)
                    w.Str(it);
                w.I32(o.linkRow), w.I32(o.linkCol), w.I32(o.selection);
                // The signed shorts travel as unsigned 16-bit values and are cast back in Load: -1
                // is stored as 65535 and comes back as -1.
                w.U16(static_cast<std::uint16_t>(o.lineStyle)), w.U32(o.lineColor), w.U16(static_cast<std::uint16_t>(o.lineWeight));
            }
            Record(body, kTagObjects, w);

            w = {};
            w.U32(static_cast<std::uint32_t>(s.m_validations.size()));
            for (const auto& v : s.m_validations) {
                PutRange(w, v.range);
                w.Str(v.formula);
                w.Str(v.message);
            }
            Record(body, kTagValidations, w);
        }
    }

    // Builds the whole workbook state in `book` (a fresh object) from the body.
    static std::string Load(CSheetBook& book, const std::string& body)
    {
        // `r` walks the record heads only. The contents of each record are read through a second
        // reader that is limited to that record.
        CBinReader r(body.data(), body.size());
        // The sheet that the following records fill. The sheets are held by unique_ptr, so this
        // pointer stays good when m_sheets grows.
        CSheetSheet* s = nullptr;
        int activeSheet = 1;
        bool sawFormats = false;
        // Drops whatever sheets the new book starts with, so that the count tested at the end
        // covers only sheets from the file.
        book.m_sheets.clear();
        auto fmtOk = [&](std::uint32_t f) { return f < book.m_formats.size(); };
        while (r.n > 0) {
            const std::uint16_t tag = r.U16();
            const std::uint32_t len = r.U32();
            // A length past the end of the body ends the load: with 10 bytes left, a record that
            // claims 12 is refused before any of it is read.
            if (!r.ok || len > r.n)
                return "truncated record";
            // A wrong count inside a record cannot run into the next one, because `p` ends where
            // the record ends. `r` is moved on at once, so bytes a case leaves unread are passed
            // over.
            CBinReader p(r.p, len);
            r.p += len, r.n -= len;
            switch (tag) {
            case kTagBook:
                // Kept aside until the end, since no sheet is loaded yet that it could be checked
                // against.
                activeSheet = p.U16();
                // The stored sheet count is read only to reach the next field; the sheet records
                // themselves decide how many there are.
                p.U16();
                book.m_bAutoRecalc = p.U8() != 0;
                break;
            case kTagFormats: {
                const std::uint32_t n = p.U32();
                // Zero formats are refused because format 0 must exist: Save leaves out lines of
                // format 0, and they stand for that entry after loading. Each format needs at
                // least one byte, so a count above the bytes left is false.
                if (n == 0 || n > kMaxCount || n > p.n)
                    return "bad format count";
                book.m_formats.clear();
                book.m_formatIndex.clear();
                for (std::uint32_t i = 0; i < n && p.ok; ++i) {
                    CSheetCellFormat f;
                    if (!SheetDecodeFormat(p, f))
                        return "bad format";
                    // Encodes the format again to get its lookup key, so the key has the bytes
                    // SheetEncodeFormat gives today. If two entries are equal, the index keeps the
                    // first, while both stay in m_formats so that stored format numbers still fit.
                    CBinWriter key;
                    SheetEncodeFormat(key, f);
                    book.m_formatIndex.emplace(key.buf, i);
                    book.m_formats.push_back(std::move(f));
                }
                sawFormats = true;
                break;
            }
            case kTagSheet: {
                if (book.m_sheets.size() >= 256)
                    return "too many sheets";
                book.m_sheets.push_back(std::make_unique<CSheetSheet>(&book, p.Str(256)));
                s = book.m_sheets.back().get();
                s->m_nMaxRow = p.I32(), s->m_nMaxCol = p.I32();
                s->m_bProtected = p.U8() != 0;
                s->m_printArea = p.Str(256), s->m_header = p.Str(4096), s->m_footer = p.Str(4096);
                s->m_printTitleRows = p.Str(256);
                s->m_nDefRowHeight = p.I32(), s->m_nDefColWidth = p.I32();
                s->m_nActiveRow = p.I32(), s->m_nActiveCol = p.I32(), s->m_nTopRow = p.I32(), s->m_nLeftCol = p.I32();
                const std::uint8_t fl = p.U8();
                // The masks match the bits set in Save. The test is on the bit, so 2 and 4 turn
                // into true.
                s->m_bShowGridLines = fl & 1, s->m_bShowRowHeading = fl & 2, s->m_bShowColHeading = fl & 4;
                s->m_sheetFmt = p.U32();
                const std::uint32_t n = p.U32();
                // The count is tested before the loop: each range takes 16 bytes, so 5 ranges need
                // at least 80 bytes left in the record.
                if (!p.ok || n > 1024 || n * 16 > p.n)
                    return "bad sheet record";
                s->m_selection.clear();
                for (std::uint32_t i = 0; i < n; ++i) {
                    CSheetRange rg;
                    if (!GetRange(p, rg))
                        return "bad selection";
                    s->m_selection.push_back(rg);
                }
                // Checked only after all of these fields are read, which does no harm because
                // `book` is a scratch object that LoadFromBytes drops on an error. A size of 0
                // rows or columns is allowed, but the active cell and the top left cell count from
                // 1.
                if (s->m_nMaxRow < 0 || s->m_nMaxRow > kSheetMaxRow || s->m_nMaxCol < 0 || s->m_nMaxCol > kSheetMaxCol ||
                    s->m_nActiveRow < 1 || s->m_nActiveRow > kSheetMaxRow || s->m_nActiveCol < 1 ||
                    s->m_nActiveCol > kSheetMaxCol || s->m_nTopRow < 1 || s->m_nTopRow > kSheetMaxRow ||
                    s->m_nLeftCol < 1 || s->m_nLeftCol > kSheetMaxCol || s->m_nDefRowHeight < 0 ||
                    s->m_nDefColWidth < 0 || (sawFormats && !fmtOk(s->m_sheetFmt)))
                    return "bad sheet record";
                // A loaded sheet has at least one selected range; without one in the file it
                // becomes A1.
                if (s->m_selection.empty())
                    s->m_selection.push_back({1, 1, 1, 1});
                s->m_nFrozenRows = p.I32(), s->m_nFrozenCols = p.I32();
                if (!p.ok || s->m_nFrozenRows < 0 || s->m_nFrozenRows > 1000 || s->m_nFrozenCols < 0 ||
                    s->m_nFrozenCols > kSheetMaxCol)
                    return "bad sheet record";
                break;
            }
            case kTagRows:
            case kTagCols: {
                // Both are needed: a sheet to put the lines in, and the format table to check
                // their format numbers against.
                if (!s || !sawFormats)
                    return "line record outside a sheet";
                const std::uint32_t n = p.U32();
                // An entry is 13 bytes: number, size and format of 4 each, and the hidden flag.
                // Three entries need 39, so a count of 3 with 30 bytes left is refused.
                if (n > kMaxCount || n * 13ull > p.n)
                    return "bad line count";
                // Rows and columns share one layout and differ only in the highest number allowed
                // and in the setters used.
                const int maxLine = tag == kTagRows ? kSheetMaxRow : kSheetMaxCol;
                for (std::uint32_t i = 0; i < n; ++i) {
                    const int line = p.I32(), size = p.I32();
                    const bool hidden = p.U8() != 0;
                    const std::uint32_t f = p.U32();
                    if (!p.ok || line < 1 || line > maxLine || size < 0 || !fmtOk(f))
                        return "bad line";
                    if (tag == kTagRows)
                        s->SetRowHeight(line, size), s->SetRowHidden(line, hidden), s->SetRowFormat(line, f);
                    else
                        s->SetColWidth(line, size), s->SetColHidden(line, hidden), s->SetColFormat(line, f);
                }
                break;
            }
            case kTagCells: {
                if (!s || !sawFormats)
                    return "cells outside a sheet";
                const std::uint32_t n = p.U32();
                // Row, column, format and kind take 13 bytes and a formula string follows, so 14
                // is a lower bound for one cell.
                if (n > kMaxCount || n * 14ull > p.n)
                    return "bad cell count";
                for (std::uint32_t i = 0; i < n; ++i) {
                    const int row = p.I32(), col = p.I32();
                    const std::uint32_t f = p.U32();
                    const std::uint8_t kind = p.U8();
                    // All of this is tested before CellRef, so a bad position creates no cell.
                    // Kinds above Error are refused, which keeps the cast to the enum below within
                    // the known kinds.
                    if (!p.ok || row < 1 || row > kSheetMaxRow || col < 1 || col > kSheetMaxCol || !fmtOk(f) ||
                        kind > CSheetValue::Error)
                        return "bad cell";
                    CSheetCell& c = s->CellRef(row, col);
                    c.fmt = f;
                    c.value.kind = static_cast<CSheetValue::Kind>(kind);
                    switch (kind) {
                    case CSheetValue::Number:
                    case CSheetValue::Logical: c.value.num = p.F64(); break;
                    case CSheetValue::Text: c.value.text = p.Str(1u << 20); break;
                    case CSheetValue::Error: {
                        const std::uint8_t e = p.U8();
                        // Takes SheetError::Null as the highest error value, so an error added to
                        // the enum behind it would be refused here until this test is raised.
                        if (e > static_cast<std::uint8_t>(SheetError::Null))
                            return "bad error value";
                        c.value.err = static_cast<SheetError>(e);
                        break;
                    }
                    default: break;
                    }
                    const std::string formula = p.Str(1u << 16);
                    if (!p.ok)
                        return "bad cell";
                    if (!formula.empty()) {
                        // The text is parsed on loading, so a formula that Parse refuses fails the
                        // whole file instead of leaving a cell with a broken formula.
                        auto fm = std::make_shared<CSheetFormula>();
                        if (!fm->Parse(formula))
                            return "bad formula";
                        c.formula = std::move(fm);
                    }
                }
                break;
            }
            case kTagMerges: {
                if (!s)
                    return "merges outside a sheet";
                const std::uint32_t n = p.U32();
                if (n > kMaxCount || n * 16ull > p.n)
                    return "bad merge count";
                for (std::uint32_t i = 0; i < n; ++i) {
                    CSheetRange rg;
                    if (!GetRange(p, rg))
                        return "bad merge";
                    s->m_merges.push_back(rg);
                }
                break;
            }
            case kTagObjects: {
                if (!s)
                    return "objects outside a sheet";
                const std::uint32_t n = p.U32();
                // The fixed numbers of an object take 62 bytes before its strings, so 60 for each
                // is a lower bound that stops false counts early.
                if (n > 65536 || n * 60ull > p.n)
                    return "bad object count";
                for (std::uint32_t i = 0; i < n; ++i) {
                    CSheetObject o;
                    o.id = p.I32(), o.kind = static_cast<short>(p.U16());
                    o.x1 = p.F64(), o.y1 = p.F64(), o.x2 = p.F64(), o.y2 = p.F64();
                    o.text = p.Str(4096);
                    const std::uint32_t items = p.U32();
                    // Each list entry is a string of its own, so the number of entries is limited
                    // by the bytes left before the list grows.
                    if (!p.ok || items > 65536 || items * 4ull > p.n)
                        return "bad object";
                    for (std::uint32_t k = 0; k < items; ++k)
                        o.items.push_back(p.Str(4096));
                    o.linkRow = p.I32(), o.linkCol = p.I32(), o.selection = p.I32();
                    o.lineStyle = static_cast<short>(p.U16()), o.lineColor = p.U32(), o.lineWeight = static_cast<short>(p.U16());
                    if (!p.ok)
                        return "bad object";
                    s->m_objects.push_back(std::move(o));
                }
                break;
            }
            case kTagValidations: {
                if (!s)
                    return "rules outside a sheet";
                const std::uint32_t n = p.U32();
                if (n > 65536 || n * 24ull > p.n)
                    return "bad rule count";
                for (std::uint32_t i = 0; i < n; ++i) {
                    CSheetValidation v;
                    if (!GetRange(p, v.range))
                        return "bad rule";
                    v.formula = p.Str(1u << 16);
                    v.message = p.Str(4096);
                    CSheetFormula f;
                    // The parse is only a test; the rule keeps its formula as text. Parse fails on
                    // empty text, so a rule without a formula is refused too.
                    if (!p.ok || !f.Parse(v.formula))
                        return "bad rule";
                    s->m_validations.push_back(std::move(v));
                }
                break;
            }
            default: break;  // records of later versions are skipped
            }
            // Catches records that ended too early in cases that do not test p.ok themselves, such
            // as the book record.
            if (!p.ok)
                return "bad record";
        }
        if (!sawFormats || book.m_sheets.empty())
            return "missing workbook records";
        // A wrong sheet number is no reason to refuse the file: 5 in a book of 3 sheets opens the
        // first one.
        if (activeSheet < 1 || activeSheet > static_cast<int>(book.m_sheets.size()))
            activeSheet = 1;
        book.m_nActive = activeSheet - 1;
        book.MarkDirty();
        return std::string();
    }
};

// Returns an empty string on success and a message otherwise. `out` is assigned only at the end,
// so it keeps its old content when compression fails.
std::string CSheetBook::SaveToBytes(std::string& out) const
{
    CBinWriter body;
    CSheetStore::Save(*this, body);
    // zlib wants room for the worst case up front. compress2 then puts the length really used into
    // packedLen, and the buffer is cut to it.
    uLongf packedLen = compressBound(static_cast<uLong>(body.buf.size()));
    std::string packed(packedLen, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedLen, reinterpret_cast<const Bytef*>(body.buf.data()),
                  static_cast<uLong>(body.buf.size()), 6) != Z_OK)
        return "compression failed";
    packed.resize(packedLen);
    CBinWriter h;
    h.buf.assign(kMagic, sizeof kMagic);
    h.U16(kVersion);
    h.U16(1);  // flags: body compressed with zlib
    h.U32(static_cast<std::uint32_t>(body.buf.size()));
    // Taken over the unpacked body, so LoadFromBytes can test it only after unpacking, and it
    // holds for packed and plain bodies alike.
    h.U32(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.buf.data()), static_cast<uInt>(body.buf.size()))));
    out = h.buf + packed;
    return std::string();
}

std::string CSheetBook::LoadFromBytes(const std::string& in)
{
    // 18 is the header size: 6 bytes of magic, 2 of version, 2 of flags, 4 of body length and 4 of
    // checksum.
    if (in.size() < 18 || in.compare(0, 6, std::string(kMagic, 6)) != 0)
        return "not a workbook file";
    CBinReader h(in.data() + 6, 12);
    const std::uint16_t version = h.U16(), flags = h.U16();
    const std::uint32_t rawLen = h.U32(), crc = h.U32();
    if (version < 1 || version > kVersion)
        return "workbook file of a later version";
    if (rawLen > kMaxBody)
        return "workbook file too large";
    std::string body;
    if (flags & 1) {
        body.resize(rawLen);
        // uncompress takes the room available in `len` and returns the size it produced there. A
        // body longer than rawLen fails in the call, a shorter one fails the comparison after it.
        uLongf len = rawLen;
        if (uncompress(reinterpret_cast<Bytef*>(body.data()), &len, reinterpret_cast<const Bytef*>(in.data() + 18),
                       static_cast<uLong>(in.size() - 18)) != Z_OK ||
            len != rawLen)
            return "damaged workbook file";
    } else {
        // Without the flag the body follows the header as it is, and its length must match
        // exactly.
        body = in.substr(18);
        if (body.size() != rawLen)
            return "damaged workbook file";
    }
    if (static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))) != crc)
        return "damaged workbook file";
    // Everything is loaded into a separate book first, so a failure halfway leaves this one as it
    // was.
    CSheetBook fresh;
    const std::string err = CSheetStore::Load(fresh, body);
    if (!err.empty())
        return err;
    // Commit: take the loaded state, keep the add-ins and the event sink.
    for (auto& s : fresh.m_sheets)
        s->m_book = this;
    m_sheets = std::move(fresh.m_sheets);
    m_formats = std::move(fresh.m_formats);
    m_formatIndex = std::move(fresh.m_formatIndex);
    m_nActive = fresh.m_nActive;
    m_bAutoRecalc = fresh.m_bAutoRecalc;
    // The selection referred to an object on the sheets just replaced.
    m_nSelectedObject = 0;
    MarkDirty();
    return std::string();
}

std::string CSheetBook::Write(const std::string& path, short fileType)
{
    // Brings the values up to date first, because the stored and exported cells contain values and
    // not just formulas.
    RecalcIfNeeded();
    std::string data, err;
    switch (fileType) {
    case kFileVts: err = SaveToBytes(data); break;
    case kFileText: err = SheetWriteText(*this, data); break;
    case kFileHtml: err = SheetWriteHtml(*this, data); break;
    // Leaves at once, since this writer has already produced the file and there is no data for
    // mx::WriteFile.
    case kFileExcel: return SheetWriteXlsx(*this, mx::OsPath(path));
    default: return "unknown file type";
    }
    if (!err.empty())
        return err;
    return mx::WriteFile(path.c_str(), data) ? std::string() : "cannot write the file";
}

namespace {
// Removes the hidden lines of one axis from the bottom (right) up, so that
// each deletion leaves the numbers of the lines still to go, and shrinks
// the table size by the lines removed inside it.
void DropHiddenLines(CSheetBook& book, bool rows)
{
    CSheetSheet& s = book.Sheet();
    // Starts at the largest of the three extents, so hidden lines beyond the table size that hold
    // data or settings go as well.
    const int last = rows ? std::max({s.MaxRow(), s.LastRowWithData(), s.LastRowWithProps()})
                          : std::max({s.MaxCol(), s.LastColWithData(), s.LastColWithProps()});
    int inTable = 0;
    // With rows 3 and 5 hidden in a table of 6, row 5 goes first and row 3 is still row 3. Both
    // lie inside the table, so its size becomes 4.
    for (int k = last; k >= 1; --k) {
        if (!(rows ? s.RowHidden(k) : s.ColHidden(k)))
            continue;
        if (k <= (rows ? s.MaxRow() : s.MaxCol()))
            ++inTable;
        if (rows)
            book.DeleteRange(k, 1, k, kSheetMaxCol, kShiftRows);
        else
            book.DeleteRange(1, k, kSheetMaxRow, k, kShiftCols);
    }
    if (rows)
        s.SetMaxRow(s.MaxRow() - inTable);
    else
        s.SetMaxCol(s.MaxCol() - inTable);
}
}  // namespace

std::string CSheetBook::WriteShown(const std::string& path, short fileType)
{
    RecalcIfNeeded();
    // Works on a copy, so the values set and the lines deleted below do not touch the cells of
    // this book.
    CSheetBook copy;
    copy.CopyAll(*this);
    for (int si = 1; si <= copy.SheetCount(); ++si) {
        // Both books move to the same sheet, because Sheet() in the loop reads this book's current
        // sheet for the cell at the same place in the copy.
        SetActiveSheet(si);
        copy.SetActiveSheet(si);
        CSheetSheet& s = copy.Sheet();
        for (int r = 1; r <= s.LastRowWithData(); ++r)
            for (int c = 1; c <= kSheetMaxCol; ++c) {
                const CSheetCell* cell = s.Cell(r, c);
                if (!cell)
                    break;
                // The values this book computed (the copy has no add-ins).
                if (cell->formula)
                    copy.SetValue(r, c, Sheet().Cell(r, c)->value);
                if (cell->value.kind == CSheetValue::Number && copy.Format(s.EffectiveFormat(r, c)).numberFormat.empty())
                    copy.SetValue(r, c, CSheetValue::MakeText(copy.GetFormattedText(r, c)));
            }
        // Comes after the value loop, because a cell has the same row and column in both books
        // only until lines are deleted from the copy.
        DropHiddenLines(copy, false);
        DropHiddenLines(copy, true);
    }
    const int active = m_nActive + 1;
    SetActiveSheet(active);
    copy.SetActiveSheet(active);
    return copy.Write(path, fileType);
}

// Reads only the ".vts" format, whatever the file's name. `fileType` may be null, and it is set
// only when the load succeeds.
std::string CSheetBook::Read(const std::string& path, short* fileType)
{
    std::string data;
    if (!mx::ReadFile(path.c_str(), data))
        return "cannot read the file";
    if (data.size() > kMaxBody)
        return "workbook file too large";
    std::string err = LoadFromBytes(data);
    if (err.empty() && fileType)
        *fileType = kFileVts;
    return err;
}
