// The sections a report template and a stored state share (properties,
// page cells, print settings) and the grid-data blob's parser: writers build
// the bytes, parsers fill a record only when every length and count fits.
#include <cstring>

#include "GridStore.h"
#include "QuadrilleReport.h"

namespace mxgrid::store {

// ---- bytes ----------------------------------------------------------------------

void CByteWriter::Dword(DWORD v)
{
    // Low byte first, whatever the host's byte order: 0x00000102 goes out as 02 01 00 00, which
    // CByteReader::Dword puts together again by shifts.
    const BYTE b[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
    Bytes(b, 4);
}

void CByteWriter::Word(WORD v)
{
    const BYTE b[2] = {BYTE(v), BYTE(v >> 8)};
    Bytes(b, 2);
}

// The length prefix grows with the text: 254 bytes take one length byte, 255 take 0xFF and the
// word 255, and 65534 or more take 0xFF, the word 0xFFFF and a dword. CByteReader::Counted follows
// the same steps, so the two must change together.
void CByteWriter::Counted(std::string_view s)
{
    const size_t n = s.size();
    if (n < 0xFF) {
        const BYTE b = BYTE(n);
        Bytes(&b, 1);
    } else if (n < 0xFFFE) {
        const BYTE b = 0xFF;
        Bytes(&b, 1);
        Word(WORD(n));
    } else {
        const BYTE b = 0xFF;
        Bytes(&b, 1);
        Word(0xFFFF);
        Dword(DWORD(n));
    }
    Bytes(s.data(), n);
}

void CByteWriter::Bytes(const void* p, size_t n) { m_out.append(static_cast<const char*>(p), n); }

// Fills in the placeholder dword written at offset at, once everything after it is known. The
// length leaves out the dword itself: with at = 0 and 68 bytes written it becomes 64.
void CByteWriter::PatchLength(size_t at)
{
    const DWORD n = DWORD(m_out.size() - at - 4);
    for (int i = 0; i < 4; ++i)
        m_out[at + size_t(i)] = char(BYTE(n >> (8 * i)));
}

bool CByteReader::Bytes(size_t n, const BYTE** p)
{
    // The size is compared with what is left instead of being added to m_at, so a huge n from the
    // data cannot wrap round. On failure neither the position nor *p changes; on success *p points
    // into the source bytes, which must outlive it.
    if (n > Left())
        return false;
    *p = m_p + m_at;
    m_at += n;
    return true;
}

bool CByteReader::Dword(DWORD* v)
{
    const BYTE* p = nullptr;
    if (!Bytes(4, &p))
        return false;
    *v = DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
    return true;
}

bool CByteReader::Word(WORD* v)
{
    const BYTE* p = nullptr;
    if (!Bytes(2, &p))
        return false;
    *v = WORD(p[0] | p[1] << 8);
    return true;
}

bool CByteReader::Counted(std::string* s)
{
    const BYTE* p = nullptr;
    if (!Bytes(1, &p))
        return false;
    // 0xFF and then 0xFFFF are escapes to the next wider length, not lengths themselves. Whatever
    // the width, the final Bytes call checks n before the text is copied, so a false length costs
    // no allocation.
    size_t n = *p;
    if (n == 0xFF) {
        WORD w = 0;
        if (!Word(&w))
            return false;
        n = w;
        if (w == 0xFFFF) {
            DWORD d = 0;
            if (!Dword(&d))
                return false;
            n = d;
        }
    }
    if (!Bytes(n, &p))
        return false;
    s->assign(reinterpret_cast<const char*>(p), n);
    return true;
}

void WipeText(std::string& s)
{
    // Writing through a volatile pointer keeps the compiler from dropping the zeroing as dead
    // stores ahead of clear().
    volatile char* p = s.data();
    for (size_t i = 0; i < s.size(); ++i)
        p[i] = 0;
    s.clear();
}

void WipeText(CString& s)
{
    const int n = s.GetLength();
    if (n > 0) {
        volatile char* p = s.GetBuffer(n);
        for (int i = 0; i < n; ++i)
            p[i] = 0;
        // Sets the length to 0 explicitly, since the buffer now holds nothing but zero bytes.
        s.ReleaseBuffer(0);
    }
    s.Empty();
}

namespace {

// A section's dword n and its body; false when n passes the bytes.
bool SectionBody(CByteReader& whole, std::string_view* body)
{
    // The body is a view into the caller's bytes, not a copy, and a length of 0 gives an empty
    // body and success. Bytes behind the counted body are not looked at.
    DWORD n = 0;
    const BYTE* p = nullptr;
    if (!whole.Dword(&n) || !whole.Bytes(n, &p))
        return false;
    *body = std::string_view(reinterpret_cast<const char*>(p), n);
    return true;
}

CByteReader ReaderOf(std::string_view s) { return CByteReader(reinterpret_cast<const BYTE*>(s.data()), s.size()); }

bool CountedPair(CByteReader& r, std::pair<CString, CString>* pair)
{
    std::string a, b;
    if (!r.Counted(&a) || !r.Counted(&b))
        return false;
    *pair = {CString(a.c_str()), CString(b.c_str())};
    return true;
}

// A list of counted-string pairs whose count must fit the bytes (each pair
// takes at least two bytes).
bool PairList(CByteReader& r, std::vector<std::pair<CString, CString>>* out)
{
    // The count is checked before resize, so it cannot ask for more memory than the data
    // justifies: with 10 bytes left, at most 5 pairs pass.
    DWORD count = 0;
    if (!r.Dword(&count) || count > r.Left() / 2)
        return false;
    out->resize(count);
    for (auto& pair : *out)
        if (!CountedPair(r, &pair))
            return false;
    return true;
}

std::string_view Text(const CString& s) { return std::string_view(s.GetString(), size_t(s.GetLength())); }

}  // namespace

// ---- properties section -----------------------------------------------------------

std::string WritePropertiesSection(const CQuadrilleCtrl& grid)
{
    // The order of the writes is the format, as nothing in the bytes names a field;
    // ParsePropertiesSection has to read them in the same order.
    const CQuadrilleCtrl::DbSettings& db = grid.m_dbSettings;
    CByteWriter w;
    // Placeholder for the section length, patched at the end.
    w.Dword(0);
    w.Dword(kVersion);
    w.Counted(Text(db.strServer));
    w.Counted(Text(db.strDatabase));
    w.Dword(grid.m_bDbAskPwd ? 1 : 0);
    // Without the save flag, user and password still go out as two empty strings, so that the SQL
    // text and what follows stay in their places. SealSavedPassword gives an empty string when it
    // has no key, which reads back as no password.
    if (grid.m_bDbSavePwd) {
        w.Counted(ScrambleSavedLogin(Text(db.strUser)));
        std::string sealed = SealSavedPassword(Text(db.strPassword));
        w.Counted(sealed);
    } else {
        w.Counted("");
        w.Counted("");
    }
    w.Counted(Text(db.strSQL));
    w.Counted(Text(db.strTableName));
    w.Dword(DWORD(db.keys.size()));
    for (const auto& [a, b] : db.keys) {
        w.Counted(Text(a));
        w.Counted(Text(b));
    }
    w.Dword(DWORD(db.fields.size()));
    for (const auto& [a, b] : db.fields) {
        w.Counted(Text(a));
        w.Counted(Text(b));
    }
    w.PatchLength(0);
    // Out() refers to the writer's own buffer; the writer ends here, so the bytes are moved out
    // instead of copied.
    return std::move(w.Out());
}

bool ParsePropertiesSection(std::string_view bytes, PropertiesSection& out)
{
    CByteReader whole = ReaderOf(bytes);
    std::string_view body;
    if (!SectionBody(whole, &body))
        return false;
    // The record is reset once the outer length fits; a section with an empty body then succeeds
    // with the defaults.
    out = PropertiesSection{};
    if (body.empty())
        return true;
    CByteReader r = ReaderOf(body);
    DWORD version = 0;
    std::string server, database, user, password, sql, table;
    if (!r.Dword(&version) || !r.Counted(&server) || !r.Counted(&database) || !r.Dword(&out.dwAskPwd) ||
        !r.Counted(&user) || !r.Counted(&password) || !r.Counted(&sql) || !r.Counted(&table))
        return false;
    // The lists are read straight into out, so a failure here can leave them partly filled; the
    // caller must go by the return value.
    if (!PairList(r, &out.db.keys) || !PairList(r, &out.db.fields)) {
        WipeText(password);
        return false;
    }
    // Cleared once both lists have been read, as ApplyPropertiesSection takes this flag as its
    // sign that there are settings to apply.
    out.bEmpty = false;
    out.db.strServer = server.c_str();
    out.db.strDatabase = database.c_str();
    // The unscrambled temporary lives until the end of this statement, long enough for the
    // assignment to use its c_str().
    out.db.strUser = user.empty() ? "" : UnscrambleSavedLogin(user).c_str();
    // The empty test keeps a template without a password from reaching the key lookup.
    // OpenSavedPassword tells the sealed form from the older scrambled one by its mark, and gives
    // an empty text when a sealed one does not open.
    std::string clear = password.empty() ? std::string() : OpenSavedPassword(password);
    out.db.strPassword = clear.c_str();
    WipeText(clear);
    WipeText(password);
    out.db.strSQL = sql.c_str();
    out.db.strTableName = table.c_str();
    return true;
}

// Replaces the binding's settings only; the host connects when it wants the
// data (a stored state never opens a database by itself).
void ApplyPropertiesSection(CQuadrilleCtrl& grid, const PropertiesSection& s)
{
    if (s.bEmpty)
        return;
    // The old password is zeroed while the grid still holds it; the assignment below replaces the
    // whole settings record.
    WipeText(grid.m_dbSettings.strPassword);
    grid.m_dbSettings = s.db;
    grid.m_bDbAskPwd = s.dwAskPwd != 0;
}

// ---- page cells -------------------------------------------------------------------

std::string WritePageCellsSection(const CQuadrilleCtrl& grid)
{
    CByteWriter w;
    w.Dword(0);
    w.Dword(kVersion);
    for (auto band : {mx::grid::ReportBandId::PageHead, mx::grid::ReportBandId::PageFoot}) {
        const mx::grid::CReportBand& b = grid.Report().cells.Band(band);
        // Each band is a count followed by that many records of GRID_TITLE_CELL_SIZE bytes, head
        // before foot. The parser relies on that order, since the bands carry no id.
        w.Dword(DWORD(b.GetCount()));
        for (int i = 0; i < b.GetCount(); ++i)
            w.Bytes(b.GetAt(i), GRID_TITLE_CELL_SIZE);
    }
    w.PatchLength(0);
    return std::move(w.Out());
}

namespace {

bool CellRecords(CByteReader& r, std::vector<GridTitleCell>* out)
{
    DWORD count = 0;
    // Dividing what is left by the record size avoids a multiplication that could overflow, and
    // bounds the resize below.
    if (!r.Dword(&count) || count > r.Left() / GRID_TITLE_CELL_SIZE)
        return false;
    out->resize(count);
    for (auto& cell : *out) {
        const BYTE* p = nullptr;
        // Cannot fail: the count check above made sure that every record is there, so p is set
        // before it is read.
        r.Bytes(GRID_TITLE_CELL_SIZE, &p);
        mx::grid::ReadGridTitleCell(p, cell);
    }
    return true;
}

}  // namespace

bool ParsePageCellsSection(std::string_view bytes, PageCellsSection& out)
{
    CByteReader whole = ReaderOf(bytes);
    std::string_view body;
    if (!SectionBody(whole, &body))
        return false;
    out = PageCellsSection{};
    CByteReader r = ReaderOf(body);
    DWORD version = 0;
    if (body.empty())
        return true;
    if (!r.Dword(&version))
        return false;
    // Another version counts as readable but is not applied: bApply is not set, so the grid keeps
    // its page cells and the rest of a template can still load.
    if (version != kVersion)
        return true;
    if (!CellRecords(r, &out.head) || !CellRecords(r, &out.foot))
        return false;
    out.bApply = true;
    return true;
}

void ApplyPageCellsSection(CQuadrilleCtrl& grid, const PageCellsSection& s)
{
    if (!s.bApply)
        return;
    using mx::grid::ReportBandId;
    const std::pair<ReportBandId, const std::vector<GridTitleCell>*> bands[] = {{ReportBandId::PageHead, &s.head},
                                                                                {ReportBandId::PageFoot, &s.foot}};
    for (const auto& [id, cells] : bands) {
        // Emptying the band first makes this a replacement: a stored band without cells leaves the
        // grid's band empty too. The band numbers 2 and 3 stand for page head and page foot here.
        grid.ClearReportBand(id == ReportBandId::PageHead ? 2 : 3);
        mx::grid::CReportBand& band = grid.Report().cells.Band(id);
        // The band gets its own heap copy of each cell, so the parsed section stays intact and can
        // go away afterwards.
        for (const GridTitleCell& cell : *cells)
            band.Append(std::make_unique<GridTitleCell>(cell));
    }
}

// ---- print section ----------------------------------------------------------------

namespace {

// The print section's fields in their stored order.
struct PrintField
{
    // Plain function pointers suffice, as the macro's lambdas capture nothing and convert to them.
    LONG(*get)
    (const CQuadrilleCtrl&);
    void (*set)(CQuadrilleCtrl&, LONG);
};

// Makes the getter and setter for one member. The setter casts to the member's own type, so the
// table can mix flags, numbers and a colour that are all stored as dwords.
#define MX_PRINT_FIELD(member)                                                  \
    PrintField                                                                  \
    {                                                                           \
        [](const CQuadrilleCtrl& g) { return static_cast<LONG>(g.member); },    \
            [](CQuadrilleCtrl& g, LONG v) { g.member = decltype(g.member)(v); } \
    }

// The order here is the stored order: swapping two lines would load old data into the wrong
// members. The parser demands a dword for every entry, so adding one also makes it refuse sections
// written without it.
const PrintField kPrintFields[] = {
    MX_PRINT_FIELD(m_nPrintPaperSize),
    MX_PRINT_FIELD(m_bPrintLandscape),
    MX_PRINT_FIELD(m_nPrintFrameWidth),
    MX_PRINT_FIELD(m_nPMarginLeft),
    MX_PRINT_FIELD(m_nPMarginTop),
    MX_PRINT_FIELD(m_nPMarginRight),
    MX_PRINT_FIELD(m_nPMarginBottom),
    MX_PRINT_FIELD(m_bPrintFrameLeft),
    MX_PRINT_FIELD(m_bPrintFrameTop),
    MX_PRINT_FIELD(m_bPrintFrameRight),
    MX_PRINT_FIELD(m_bPrintFrameBottom),
    MX_PRINT_FIELD(m_crPrintFrameColor),
    MX_PRINT_FIELD(m_bPrintWrap),
    MX_PRINT_FIELD(m_bPrintPageWrap),
    MX_PRINT_FIELD(m_bPrintPic),
};
// ApplyPrintSection indexes the values with this table's positions, so both must have the same
// size.
static_assert(std::size(kPrintFields) == std::size(PrintSection{}.values));

}  // namespace

std::string WritePrintSection(const CQuadrilleCtrl& grid)
{
    CByteWriter w;
    w.Dword(0);
    w.Dword(kVersion);
    // The 15 fields take 60 bytes; with the version the patched length is 64.
    for (const PrintField& f : kPrintFields)
        w.Dword(DWORD(f.get(grid)));
    w.PatchLength(0);
    return std::move(w.Out());
}

// Bytes after the last known field are ignored, as newer writers may add some.
bool ParsePrintSection(std::string_view bytes, PrintSection& out)
{
    CByteReader whole = ReaderOf(bytes);
    std::string_view body;
    if (!SectionBody(whole, &body))
        return false;
    out = PrintSection{};
    if (body.empty())
        return true;
    CByteReader r = ReaderOf(body);
    DWORD version = 0;
    if (!r.Dword(&version))
        return false;
    // A section that ends before the last field is refused, and bEmpty is not cleared, so a
    // half-read record is not applied.
    for (DWORD& v : out.values)
        if (!r.Dword(&v))
            return false;
    out.bEmpty = false;
    return true;
}

void ApplyPrintSection(CQuadrilleCtrl& grid, const PrintSection& s)
{
    if (s.bEmpty)
        return;
    // The cast back to LONG restores negative values that were stored as dwords.
    for (size_t i = 0; i < std::size(kPrintFields); ++i)
        kPrintFields[i].set(grid, LONG(s.values[i]));
}

// ---- grid-data blob ---------------------------------------------------------------

namespace {

// Rows accepted from a blob without columns, where no cell bytes bound them.
constexpr DWORD kMaxRowsWithoutColumns = 1u << 20;

bool IsHandleType(SHORT t) { return t == DATATYPE_BLOB || t == DATATYPE_PIC; }

}  // namespace

bool ParseGridDataBlob(std::string_view bytes, GridDataBlob& out)
{
    CByteReader whole = ReaderOf(bytes);
    std::string_view body;
    if (!SectionBody(whole, &body))
        return false;
    CByteReader r = ReaderOf(body);
    // Everything is parsed into a local record and moved to out at the very end, so a refused blob
    // leaves the caller's record as it was.
    GridDataBlob blob;
    DWORD second = 0;
    if (!r.Dword(&second))
        return false;
    // The current form has its version in this place; the older one has no version, and the same
    // dword is its row count.
    blob.bCurrent = second == kVersion;
    if (blob.bCurrent) {
        if (!r.Dword(&blob.R))
            return false;
    } else {
        blob.R = second;
    }
    // Both counts must fit a LONG, since ApplyGridData casts them to it.
    if (!r.Dword(&blob.K) || blob.R > 0x7FFFFFFF || blob.K > 0x7FFFFFFF)
        return false;
    // A descriptor takes 10 bytes (12 with its two counted strings).
    const size_t minDescriptor = blob.bCurrent ? 12 : 10;
    if (blob.K > r.Left() / minDescriptor)
        return false;
    blob.columns.resize(blob.K);
    for (auto& c : blob.columns) {
        DWORD width = 0, flags = 0;
        WORD type = 0;
        if (!r.Dword(&width) || !r.Word(&type) || !r.Dword(&flags))
            return false;
        c.nWidth = LONG(width);
        c.nType = SHORT(type);
        c.dwFlags = flags;
        if (blob.bCurrent && (!r.Counted(&c.dateFormat) || !r.Counted(&c.currencyMark)))
            return false;
    }
    // Multiplied in 64 bits: 65536 rows by 65536 columns would come out as 0 in 32 bits and slip
    // past the size check below.
    const uint64_t cells = uint64_t(blob.R) * blob.K;
    if (blob.K == 0 && blob.R > kMaxRowsWithoutColumns)
        return false;
    // Every cell takes at least a length dword.
    if (cells > r.Left() / 4)
        return false;
    // Zero rows leave bCells unset, which tells ApplyGridData to take the layout without touching
    // cell texts.
    if (cells > 0 && r.Left() > 0) {
        blob.bCells = true;
        blob.cells.resize(size_t(cells));
        for (uint64_t i = 0; i < cells; ++i) {
            DWORD len = 0;
            if (!r.Dword(&len))
                return false;
            // Cells run row by row, so i % K is the column: with 3 columns, cell 7 is row 2,
            // column 1. A handle cell is two dwords whatever its length says; the second must be
            // consumed or every later cell would be read from the wrong place.
            if (IsHandleType(blob.columns[size_t(i % blob.K)].nType)) {
                DWORD handle = 0;  // a handle of the writing process: no data, not taken
                if (!r.Dword(&handle))
                    return false;
                continue;
            }
            const BYTE* p = nullptr;
            if (!r.Bytes(len, &p))
                return false;
            blob.cells[size_t(i)].assign(reinterpret_cast<const char*>(p), len);
        }
    }
    out = std::move(blob);
    return true;
}

}  // namespace mxgrid::store
