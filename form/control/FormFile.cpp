// Readers and writers of the form's byte formats over memory. Readers fill a
// CFormContent apart from the control and answer why they stopped; nothing
// is applied to a control here.
#include "FormFile.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <random>

#include "ButtonCell.h"
#include "TableCell.h"
#include "TableLayout.h"
#include "ZStream.h"

namespace {

// Turns a whole form into bytes and back for files, memory blocks, undo snapshots and cell drags.
// Saving runs from WriteFormStream through WriteFormImage, which adds the prefix, to
// PackFormBytes, and WrapFormBlob puts a length in front; ReadFormData undoes the packing and the
// prefix. The form stream and the snapshot stream share the background, cell list and map helpers,
// so a change there alters both formats. Fields carry no tags, so a writer and its reader must
// keep the same order. Parse errors rise as CFormArchiveException pointers to the stream readers,
// which answer a FormReadResult.
constexpr char kHeader[FORM_HEADER_BYTES] = {'C', 'o', 'r', 'v', 'T', 'a', 'b', 'l', 'e', 0};
constexpr BYTE kListEnd = 0xFF;

// Copies the bit pattern and converts no value, so a ratio comes back exactly: 1.0f is stored as
// 0x3F800000. A plain cast to DWORD would drop the fraction.
DWORD FloatBits(float f)
{
    DWORD d = 0;
    std::memcpy(&d, &f, sizeof d);
    return d;
}

float BitsFloat(DWORD d)
{
    float f = 0;
    std::memcpy(&f, &d, sizeof f);
    return f;
}

// Old entries go first, and of two pairs with the same key the later one wins.
void StoreMap(std::map<CString, CString>& map, const std::vector<std::pair<CString, CString>>& pairs)
{
    map.clear();
    for (const auto& [key, value] : pairs)
        map[key] = value;
}

// The background map: compress flag, picture block in the form it selects,
// map flags.
void WriteBackground(CFormArchive& ar, const CFormSettings& s)
{
    ar.WriteDword(static_cast<DWORD>(s.bCompressBackground));
    if (s.bCompressBackground && !s.background.IsEmpty() && s.background.JpegBytes().empty()) {
        // A map loaded as pixels and stored compressed: encoded here, so
        // that the block does not come out empty.
        CPictureData encoded = s.background;
        // Encodes a copy, because the settings are const and the caller's picture must keep its
        // pixels.
        encoded.StoreAsJpegBytes();
        WriteCellPicture(ar, encoded, PICKIND_JPG);
    } else
        WriteCellPicture(ar, s.background, s.bCompressBackground ? PICKIND_JPG : PICKIND_BMP);
    ar.WriteDword(s.dwMapFlags);
}

void ReadBackground(CFormArchive& ar, CFormSettings& s)
{
    s.bCompressBackground = ar.ReadDword("background compress flag") ? TRUE : FALSE;
    int kind = 0;
    ReadCellPicture(ar, "background map", s.background, &kind);
    // The block must be of the form the flag selects.
    if (kind != (s.bCompressBackground ? PICKIND_JPG : PICKIND_BMP))
        CFormArchive::Fail("background map", "picture block of the other form");
    s.dwMapFlags = ar.ReadDword("map flags");
}

// Takes over the thrown exception. The message is copied before Delete frees it, and a caller that
// passed no pError still gets the exception freed.
FormReadResult Broken(CString* pError, CFormArchiveException* e)
{
    if (pError)
        *pError = e->m_strMessage;
    e->Delete();
    return FormReadResult::broken;
}

// The lock guards all three other fields. The map holds plain pointers and owns no cell, so a
// token has to be ended before its cell is destroyed.
struct DragTokens
{
    std::mutex lock;
    DWORD base = 0;
    DWORD next = 0;
    std::map<DWORD, CTableCell*> live;
};

// Built on the first call, which C++ makes safe when several threads arrive at once.
DragTokens& Tokens()
{
    static DragTokens tokens;
    return tokens;
}

// Reads the low byte first and byte by byte, so p may have any alignment: 78 56 34 12 gives
// 0x12345678. The caller must have checked that four bytes are there.
DWORD Le32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

}  // namespace

// The terminating zero belongs to the comparison, so "CorvTable2" does not match. Null or fewer
// than 10 bytes answer false.
bool IsBareFormStream(const BYTE* p, std::size_t n)
{
    return p && n >= FORM_HEADER_BYTES && std::memcmp(p, kHeader, FORM_HEADER_BYTES) == 0;
}

// ---------------------------------------------------------------- cell list

void WriteCellList(CFormArchive& ar, const std::vector<CTableCell*>& cells)
{
    // The kind goes ahead of the record so that the reader knows which cell to create before it
    // parses one.
    for (CTableCell* cell : cells) {
        ar.WriteByte(cell->m_byKind);
        cell->Serialize(ar);
    }
    // The list stores no count. The end mark lies outside the range of cell kinds, so it cannot be
    // taken for another cell.
    ar.WriteByte(kListEnd);
}

// Appends to the vector as it goes. When a later record throws, the cells read so far stay in it,
// and the caller has to drop them.
void ReadCellList(CFormArchive& ar, CTableCtrl* pCtrl, std::vector<std::unique_ptr<CTableCell>>& cells)
{
    for (;;) {
        const BYTE kind = ar.ReadByte("cell kind");
        // Tested before the range check, which would otherwise refuse the end mark as an unknown
        // kind.
        if (kind == kListEnd)
            return;
        if (kind >= CELLKIND_COUNT)
            CFormArchive::Fail("cell kind", "kind 7 or more");
        CString why;
        std::unique_ptr<CTableCell> cell(CTableCell::ReadNew(kind, pCtrl, ar, &why));
        if (!cell)
            CFormArchive::Fail("cell record", why.IsEmpty() ? "unreadable" : LPCSTR(why));
        // The record repeats the kind byte; the two must agree.
        if (cell->m_byKind != kind)
            CFormArchive::Fail("cell record", "kind differs from the list's");
        cells.push_back(std::move(cell));
    }
}

// ---------------------------------------------------------------- form stream

void WriteFormStream(CFormArchive& ar, const CFormSettings& s, const std::vector<CTableCell*>& cells)
{
    ar.SetVersion(FORM_VERSION_CURRENT);
    ar.WriteBytes(kHeader, FORM_HEADER_BYTES);
    ar.WriteDword(FORM_MAGIC);
    // Major and minor go out as two words, so 2.6 is written as 2 and then 6; the reader joins
    // them to 0x20006.
    ar.WriteWord(static_cast<WORD>(FORM_VERSION_CURRENT >> 16));
    ar.WriteWord(static_cast<WORD>(FORM_VERSION_CURRENT & 0xFFFF));
    // Two DWORDs that the reader skips. They must stay, since the fields behind them are found by
    // position alone.
    ar.WriteDword(0);
    ar.WriteDword(0);
    ar.WriteWord(static_cast<WORD>(s.bForbidEdit));
    ar.WriteWord(static_cast<WORD>(s.bReadOnly));
    ar.WriteWord(static_cast<WORD>(s.bExecScript));
    ar.WriteWord(0xFFFF);
    ar.WriteDword(s.dwFormOptions);
    ar.WriteDword(s.clrBack);
    ar.WriteLong(s.nPrintOffsetX);
    ar.WriteLong(s.nPrintOffsetY);
    ar.WriteDword(FloatBits(s.fPrintRatioX));
    ar.WriteDword(FloatBits(s.fPrintRatioY));
    ar.WriteString(s.strDatabaseName);
    // X goes in the high half and Y in the low half: 1024 and 768 make 0x04000300.
    ar.WriteDword(DWORD(s.wMetricX) << 16 | s.wMetricY);
    // The name is stored twice. The reader keeps the first and steps over this one.
    ar.WriteString(s.strDatabaseName);
    WriteBackground(ar, s);
    ar.WriteStringMap(s.formCode);
    WriteCellList(ar, cells);
    ar.WriteStringMap(s.variables);
}

// Settings collect in a local and reach out.settings only on success. Cells go straight into
// out.cells and are cleared when an exception ends the read. The version in out is set as soon as
// it is accepted, so it may be filled in although the result is not ok.
FormReadResult ReadFormStream(const BYTE* p, std::size_t n, CTableCtrl* pCtrl, CFormContent& out, CString* pError)
{
    if (!IsBareFormStream(p, n))
        return FormReadResult::badHeader;
    CFormArchive ar(p + FORM_HEADER_BYTES, n - FORM_HEADER_BYTES, FORM_VERSION_CURRENT);
    CFormSettings s;
    try {
        // A wrong magic is badHeader, but a stream that ends inside the magic throws and comes out
        // as broken.
        if (ar.ReadDword("magic") != FORM_MAGIC)
            return FormReadResult::badHeader;
        const DWORD major = ar.ReadWord("major version");
        const DWORD minor = ar.ReadWord("minor version");
        const DWORD version = major << 16 | minor;
        // 2.7 passes the old header check but its records cannot be read.
        if (version < FORM_VERSION_20 || version > FORM_VERSION_26)
            return FormReadResult::unknownVersion;
        // The archive was opened as the current version. It has to learn the stored one before the
        // cell records are read through it.
        ar.SetVersion(version);
        out.dwVersion = version;
        ar.ReadDword("reserved");
        ar.ReadDword("reserved");
        s.bForbidEdit = ar.ReadWord("forbid edit");
        s.bReadOnly = ar.ReadWord("read only");
        s.bExecScript = ar.ReadWord("execute script");
        ar.ReadWord("reserved word");
        s.dwFormOptions = ar.ReadDword("form options");
        s.clrBack = ar.ReadDword("background colour");
        s.nPrintOffsetX = ar.ReadLong("print offset X");
        s.nPrintOffsetY = ar.ReadLong("print offset Y");
        s.fPrintRatioX = BitsFloat(ar.ReadDword("print ratio X"));
        s.fPrintRatioY = BitsFloat(ar.ReadDword("print ratio Y"));
        s.strDatabaseName = ar.ReadString("database name");
        const DWORD metric = ar.ReadDword("screen metric");
        s.wMetricX = static_cast<WORD>(metric >> 16);
        s.wMetricY = static_cast<WORD>(metric & 0xFFFF);
        ar.ReadString("database name again");
        // Streams before 2.3 go straight on to the form code, and the background fields keep the
        // defaults of CFormSettings.
        if (version >= FORM_VERSION_23)
            ReadBackground(ar, s);
        StoreMap(s.formCode, ar.ReadStringMap("form code"));
        ReadCellList(ar, pCtrl, out.cells);
        StoreMap(s.variables, ar.ReadStringMap("variables"));
    } catch (CFormArchiveException* e) {
        // Frees the cells made before the failure, so that the caller does not receive half a
        // form.
        out.cells.clear();
        return Broken(pError, e);
    } catch (const std::bad_alloc&) {
        out.cells.clear();
        return FormReadResult::outOfMemory;
    }
    out.settings = std::move(s);
    return FormReadResult::ok;
}

// ---------------------------------------------------------------- form image

WORD FormImageCheckWord(const BYTE* p, std::size_t n)
{
    // A 16-bit sum that wraps, negated at the end: a sum of 0x1234 gives 0xEDCC. Bytes 34 and 35
    // hold the word itself and are left out, so the result is the same before and after it is
    // stored.
    WORD sum = 0;
    const std::size_t m = std::min<std::size_t>(n, 512);
    for (std::size_t i = 0; i < m; ++i)
        if (i != 34 && i != 35)
            sum = static_cast<WORD>(sum + p[i]);
    return static_cast<WORD>(0 - sum);
}

std::string WriteFormImage(const BYTE prefix[34], const CFormSettings& settings, const std::vector<CTableCell*>& cells)
{
    CFormArchive ar;
    ar.WriteBytes(prefix, 34);
    // Holds the place of the check word, which can be computed only once the stream stands behind
    // it. With the 34 bytes before it this makes the 36-byte prefix.
    ar.WriteWord(0);
    WriteFormStream(ar, settings, cells);
    std::string image = ar.Bytes();
    const WORD check = FormImageCheckWord(reinterpret_cast<const BYTE*>(image.data()), image.size());
    // Low byte first: 0xEDCC is stored as CC at 34 and ED at 35.
    image[34] = static_cast<char>(check & 0xFF);
    image[35] = static_cast<char>(check >> 8);
    return image;
}

FormReadResult ReadFormImage(const BYTE* p, std::size_t n, CTableCtrl* pCtrl, CFormContent& out, CString* pError)
{
    if (!p || n == 0)
        return FormReadResult::emptyImage;
    // This test comes before the length check, so ten zero bytes are an empty image, while ten
    // bytes with a nonzero one among them are broken.
    const std::size_t m = std::min<std::size_t>(n, 512);
    if (std::all_of(p, p + m, [](BYTE b) { return b == 0; }))
        return FormReadResult::emptyImage;
    if (n < FORM_PREFIX_BYTES)
        return FormReadResult::broken;
    const FormReadResult r = ReadFormStream(p + FORM_PREFIX_BYTES, n - FORM_PREFIX_BYTES, pCtrl, out, pError);
    if (r == FormReadResult::ok) {
        // Copied only after a good read, and without the check word, which WriteFormImage computes
        // anew.
        std::memcpy(out.prefix, p, 34);
        out.bHasPrefix = TRUE;
    }
    return r;
}

// ---------------------------------------------------------------- packing

bool PackFormBytes(const std::string& image, std::string& packed)
{
    packed.clear();
    // The ceiling also keeps the cast to int below in range, as 64 MiB is far below the largest
    // int.
    if (image.size() > static_cast<std::size_t>(FORM_MAX_BYTES))
        return false;
    CZStream z;
    void* out = nullptr;
    int outLength = 0;
    if (z.Compress(image.data(), static_cast<int>(image.size()), out, outLength, 6) != 0 || !out)
        return false;
    packed.assign(static_cast<const char*>(out), static_cast<std::size_t>(outLength));
    // The packed buffer comes from the stream object as a malloc block and belongs to this
    // function, hence free and not delete.
    std::free(out);
    return true;
}

FormReadResult UnpackFormBytes(const BYTE* p, std::size_t n, std::string& image)
{
    image.clear();
    // The ceiling holds for the packed input too, which keeps the length within int for the call
    // below.
    if (!p || n == 0 || n > static_cast<std::size_t>(FORM_MAX_BYTES))
        return FormReadResult::badPacking;
    CZStream z;
    // Must be set before Uncompress, since a small packed input can inflate to a huge output.
    z.SetMaxOutput(FORM_MAX_BYTES);
    void* out = nullptr;
    int outLength = 0;
    const int rc = z.Uncompress(p, static_cast<int>(n), out, outLength);
    // Told apart from damaged data, so that the caller can see that the input itself may be good.
    if (rc == Z_MEM_ERROR)
        return FormReadResult::outOfMemory;
    if (rc != 0 || !out)
        return FormReadResult::badPacking;
    image.assign(static_cast<const char*>(out), static_cast<std::size_t>(outLength));
    std::free(out);
    return FormReadResult::ok;
}

FormReadResult ReadFormData(const BYTE* p, std::size_t n, CTableCtrl* pCtrl, CFormContent& out, CString* pError)
{
    // The two forms cannot be confused: a zlib deflate stream has 8 in the low half of its first
    // byte, while 'C' is 0x43. A bare stream has no prefix, so bHasPrefix stays as it was.
    if (IsBareFormStream(p, n))
        return ReadFormStream(p, n, pCtrl, out, pError);
    std::string image;
    const FormReadResult r = UnpackFormBytes(p, n, image);
    if (r != FormReadResult::ok)
        return r;
    return ReadFormImage(reinterpret_cast<const BYTE*>(image.data()), image.size(), pCtrl, out, pError);
}

// ---------------------------------------------------------------- "FormData"

std::string WrapFormBlob(const std::string& packed)
{
    // No packed bytes give an empty blob and not a zero count; UnwrapFormBlob accepts both.
    if (packed.empty())
        return std::string();
    std::string blob(4, '\0');
    const DWORD n = static_cast<DWORD>(packed.size());
    // Low byte first, matching Le32: 300 bytes give 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        blob[i] = static_cast<char>(n >> (8 * i));
    return blob + packed;
}

BOOL UnwrapFormBlob(const BYTE* p, std::size_t n, std::string& packed)
{
    packed.clear();
    // Tested before p, so a null pointer with length 0 is a valid empty blob.
    if (n == 0)
        return TRUE;
    if (!p || n < 4)
        return FALSE;
    const DWORD count = Le32(p);
    // Subtracting is possible because n is at least 4 here, while count + 4 could wrap on a 32-bit
    // size. With n = 10 a count of 6 passes and 7 is refused; bytes beyond the count are ignored.
    if (count > n - 4)
        return FALSE;
    packed.assign(reinterpret_cast<const char*>(p + 4), count);
    return TRUE;
}

// ---------------------------------------------------------------- snapshots

std::string WriteSnapshotStream(const CFormSettings& s, const std::vector<CTableCell*>& cells)
{
    // Has no header, magic or version, so it can be read only by code with the same layout. The
    // screen metrics are left out, and the reader leaves them zero.
    CFormArchive ar;
    ar.WriteDword(static_cast<DWORD>(s.bForbidEdit));
    ar.WriteDword(static_cast<DWORD>(s.bReadOnly));
    ar.WriteDword(static_cast<DWORD>(s.bExecScript));
    ar.WriteDword(s.dwFormOptions);
    ar.WriteLong(s.nPrintOffsetX);
    ar.WriteLong(s.nPrintOffsetY);
    ar.WriteDword(FloatBits(s.fPrintRatioX));
    ar.WriteDword(FloatBits(s.fPrintRatioY));
    // The options appear a second time, and this is the value that ReadSnapshotStream keeps.
    ar.WriteDword(s.dwFormOptions);
    ar.WriteDword(s.clrBack);
    ar.WriteString(s.strDatabaseName);
    WriteBackground(ar, s);
    ar.WriteStringMap(s.formCode);
    WriteCellList(ar, cells);
    ar.WriteStringMap(s.variables);
    return ar.Bytes();
}

FormReadResult ReadSnapshotStream(const BYTE* p, std::size_t n, CTableCtrl* pCtrl, CFormContent& out, CString* pError)
{
    if (!p || n == 0)
        return FormReadResult::emptyImage;
    CFormArchive ar(p, n, FORM_VERSION_CURRENT);
    CFormSettings s;
    try {
        s.bForbidEdit = static_cast<BOOL>(ar.ReadDword("forbid edit"));
        s.bReadOnly = static_cast<BOOL>(ar.ReadDword("read only"));
        s.bExecScript = static_cast<BOOL>(ar.ReadDword("execute script"));
        // Skipped in favour of the second copy, but it must be read to reach the print offsets.
        ar.ReadDword("form options");
        s.nPrintOffsetX = ar.ReadLong("print offset X");
        s.nPrintOffsetY = ar.ReadLong("print offset Y");
        s.fPrintRatioX = BitsFloat(ar.ReadDword("print ratio X"));
        s.fPrintRatioY = BitsFloat(ar.ReadDword("print ratio Y"));
        s.dwFormOptions = ar.ReadDword("form options again");
        s.clrBack = ar.ReadDword("background colour");
        s.strDatabaseName = ar.ReadString("database name");
        ReadBackground(ar, s);
        StoreMap(s.formCode, ar.ReadStringMap("form code"));
        ReadCellList(ar, pCtrl, out.cells);
        StoreMap(s.variables, ar.ReadStringMap("variables"));
        // A snapshot has to be used up to its last byte. ReadFormStream makes no such check and
        // accepts bytes after the variables.
        if (ar.Left() != 0)
            CFormArchive::Fail("snapshot", "bytes after the variables");
    } catch (CFormArchiveException* e) {
        out.cells.clear();
        return Broken(pError, e);
    } catch (const std::bad_alloc&) {
        out.cells.clear();
        return FormReadResult::outOfMemory;
    }
    out.settings = std::move(s);
    out.dwVersion = FORM_VERSION_CURRENT;
    return FormReadResult::ok;
}

// ---------------------------------------------------------------- drag payload

std::string WriteDragPayload(CTableCell& cell, DWORD dwToken)
{
    // Byte 0 is the kind, bytes 1 to 4 are the token, and the record starts at byte 5, where
    // ReadDragPayload opens its archive.
    CFormArchive ar;
    ar.WriteByte(cell.m_byKind);
    ar.WriteDword(dwToken);
    cell.Serialize(ar);
    return ar.Bytes();
}

std::unique_ptr<CTableCell> ReadDragPayload(const BYTE* p, std::size_t n, CTableCtrl* pCtrl, DWORD* pdwToken)
{
    if (!p || n < 5 || p[0] >= CELLKIND_COUNT)
        return nullptr;
    CFormArchive ar(p + 5, n - 5, FORM_VERSION_CURRENT);
    std::unique_ptr<CTableCell> cell(CTableCell::ReadNew(p[0], pCtrl, ar));
    // The record must repeat the leading kind and fill the payload exactly; otherwise the new cell
    // is freed here.
    if (!cell || cell->m_byKind != p[0] || ar.Left() != 0)
        return nullptr;
    // Set only on success, so a caller that gets nullptr finds its variable unchanged.
    if (pdwToken)
        *pdwToken = Le32(p + 1);
    return cell;
}

DWORD BeginDragToken(CTableCell* pCell)
{
    DragTokens& t = Tokens();
    std::lock_guard<std::mutex> guard(t.lock);
    // The random base is drawn once, under the lock. Its lowest bit is forced on, so zero can
    // stand for "not drawn yet".
    if (t.base == 0) {
        std::random_device rd;
        t.base = static_cast<DWORD>(rd()) | 1u;
    }
    DWORD token = 0;
    // The multiplier is odd, so the products do not repeat until the counter has run through all
    // 32-bit values. Zero and tokens still in use are passed over.
    do
        token = t.base ^ (++t.next * 0x9E3779B9u);
    while (token == 0 || t.live.count(token));
    t.live[token] = pCell;
    return token;
}

// The lock covers the lookup, not the later use of the cell. Unknown and ended tokens give
// nullptr.
CTableCell* FindDragSource(DWORD dwToken)
{
    DragTokens& t = Tokens();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.live.find(dwToken);
    return it == t.live.end() ? nullptr : it->second;
}

void EndDragToken(DWORD dwToken)
{
    DragTokens& t = Tokens();
    std::lock_guard<std::mutex> guard(t.lock);
    // Erasing a token that is not in the map does nothing, so ending a drag twice is harmless.
    t.live.erase(dwToken);
}

// ---------------------------------------------------------------- CreateNewPage2 records

bool CellsTileRectangle(const std::vector<std::unique_ptr<CTableCell>>& cells)
{
    // An inverted rectangle has a negative area that could make up for a
    // gap; such records tile nothing.
    std::vector<CTableCell*> raw;
    for (const auto& c : cells) {
        // Equal edges pass; only a right edge below the left or a bottom above the top is refused.
        if (c->m_rect.right < c->m_rect.left || c->m_rect.bottom < c->m_rect.top)
            return false;
        raw.push_back(c.get());
    }
    return CTableLayout::IsFilledRectangle(raw) != FALSE;
}

short ReadPageRecords(const BYTE* p, LONG lSize, LONG lVersion, CTableCtrl* pCtrl,
                      std::vector<std::unique_ptr<CTableCell>>& cells)
{
    cells.clear();
    // A size of 216 means two records, 200 is refused, and 0 passes even with a null p.
    if (lVersion != FORM_PAGE_VERSION || lSize < 0 || lSize % static_cast<LONG>(FORM_PAGE_RECORD_BYTES) != 0 ||
        (lSize > 0 && !p))
        return FORM_PAGE_REFUSED;
    const std::size_t count = static_cast<std::size_t>(lSize) / FORM_PAGE_RECORD_BYTES;
    // Cells gather here first, so each refusal below frees them and leaves the caller's vector
    // empty.
    std::vector<std::unique_ptr<CTableCell>> made;
    for (std::size_t i = 0; i < count; ++i) {
        const BYTE* rec = p + i * FORM_PAGE_RECORD_BYTES;
        // Four little-endian numbers at bytes 12 to 27. The cast to LONG brings back negative
        // coordinates: FF FF FF FF is -1.
        RECT rect{static_cast<LONG>(Le32(rec + 12)), static_cast<LONG>(Le32(rec + 16)),
                  static_cast<LONG>(Le32(rec + 20)), static_cast<LONG>(Le32(rec + 24))};
        // The content is the zero-terminated text at byte 44, inside the record.
        const char* text = reinterpret_cast<const char*>(rec + 44);
        const std::size_t room = FORM_PAGE_RECORD_BYTES - 44;
        // The search stops at the record's end, so a text without a zero takes all 64 bytes and
        // does not run into the next record.
        const std::size_t len = static_cast<std::size_t>(std::find(text, text + room, '\0') - text);
        std::unique_ptr<CTableCell> cell(CTableCell::CreateKind(CELLKIND_EDIT, pCtrl, 0, CString(text, static_cast<int>(len)), rect));
        if (!cell)
            return FORM_PAGE_REFUSED;
        // Line widths: bytes 2 top, 3 bottom, 4 left, 5 right, four bits each.
        const DWORD top = rec[2] & 0x0F, bottom = rec[3] & 0x0F, left = rec[4] & 0x0F, right = rec[5] & 0x0F;
        // Keeps the high half and packs the widths as top, left, bottom, right from the lowest
        // bits up, which is not their order in the record. Top 1, left 2, bottom 3 and right 4
        // give 0x4321.
        cell->m_dwBorders = (cell->m_dwBorders & 0xFFFF0000u) | top | left << 4 | bottom << 8 | right << 12;
        cell->m_sName.Format("Case%d", static_cast<int>(i));
        made.push_back(std::move(cell));
    }
    // Tiling concerns the whole set, so it can be judged only after the last record.
    if (!CellsTileRectangle(made))
        return FORM_PAGE_REFUSED;
    cells = std::move(made);
    return 0;
}
