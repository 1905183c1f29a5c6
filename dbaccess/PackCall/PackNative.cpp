// Serialization of VARIANTs and the resolution of received items into
// native blocks. Every length and count is checked against the item before
// it is used: a hostile item gives NULL, never a read past its end.
#include "PackNative.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr DWORD kMagic = 0x4B434150;                // "PACK"
constexpr VARTYPE VT_TEXTREF = VT_BYREF | VT_I1;    // 0x4010
constexpr VARTYPE VT_BYTESREF = VT_BYREF | VT_UI1;  // 0x4011

// Header of a native block; the cells follow it.
struct alignas(16) BlockHeader
{
    // Marks a block made here; PackFreeCells checks it before it frees. The structure is 16-byte
    // aligned, so the cells that follow start on a 16-byte boundary as well.
    DWORD magic;
    DWORD kind;
    size_t nVariants;
    tagVARIANT* variants;
};

// Callers hold the address of the cells, not of the block, so the header is found by stepping back
// its size. The pointer must be the one a function here returned, not one to a later cell.
BlockHeader* HeaderOf(void* cells) { return reinterpret_cast<BlockHeader*>(static_cast<char*>(cells) - sizeof(BlockHeader)); }

// Types that travel as an image followed by a length-prefixed text. The value pointer is read as
// char text for all three, so a VT_DECIMAL cell must hold a pointer to its digits, not a DECIMAL.
bool IsTextType(VARTYPE vt) { return vt == VT_BSTR || vt == VT_DECIMAL || vt == VT_TEXTREF; }

// Scalars that travel as their 16-byte image alone.
bool IsScalarType(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BOOL:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_ERROR:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
        return true;
    default:
        return false;
    }
}

// For a type that is not scalar just the type number is written, low byte first, and the rest
// stays zero: 0x4011 becomes 11 40. The pointer in the variant would mean nothing to the receiver.
void WriteImage(const tagVARIANT& v, BYTE out[16])
{
    std::memset(out, 0, 16);
    if (IsScalarType(v.vt)) {
        mx::WriteVariantImage(v, out);
    } else {
        out[0] = static_cast<BYTE>(v.vt);
        out[1] = static_cast<BYTE>(v.vt >> 8);
    }
}

}  // namespace

// Writes one variant: a 4-byte marker for NULL, else a 16-byte image, followed by data for texts
// and bytes. The return value tells whether the stream took the bytes; ok tells whether the type
// was supported. It is set to false but never to true, so the caller must set it first.
bool PackWriteVariant(PackStream& s, const tagVARIANT* v, bool& ok)
{
    if (!v)
        return s.AppendInt(PACK_NULL_VARIANT);
    BYTE image[16];
    const VARTYPE vt = v->vt;
    if (IsTextType(vt)) {
        WriteImage(*v, image);
        return s.Append(image, 16) && s.AppendText(static_cast<const char*>(v->byref));
    }
    if (vt == VT_BYTESREF) {
        WriteImage(*v, image);
        SAFEARRAY* sa = v->parray;
        DWORD n = 0;
        const void* data = nullptr;
        // Just a one-dimensional array of single bytes is sent. A null array or one of another
        // shape travels with length 0.
        if (sa && sa->cDims == 1 && sa->cbElements == 1) {
            n = sa->rgsabound[0].cElements;
            data = sa->pvData;
        }
        return s.Append(image, 16) && s.AppendInt(n) && (n == 0 || s.Append(data, n));
    }
    if (!IsScalarType(vt)) {
        // An unsupported type is replaced by an empty variant rather than left out, so the cells
        // after it keep their positions.
        ok = false;
        tagVARIANT empty;
        std::memset(&empty, 0, sizeof empty);
        mx::WriteVariantImage(empty, image);
        return s.Append(image, 16);
    }
    WriteImage(*v, image);
    return s.Append(image, 16);
}

namespace {

// Common body of the array and the table form. It writes a head with the size left at 0, one
// 4-byte slot for each cell, then the cells, and at last patches the size. The head must match the
// offsets ReadShape uses: the count at 8 for an array, columns at 12 and rows at 16 for a table.
bool WriteVariants(PackStream& s, DWORD type, bool table, int cols, int rows, const tagVARIANT* const* cells)
{
    // Negative dimensions, or cells that are promised but not given, become a null item. The
    // product is taken in 64 bits so that it cannot overflow int; a table with no cells may pass a
    // null pointer.
    if (cols < 0 || rows < 0 || (!cells && static_cast<long long>(cols) * rows > 0))
        return PackWriteValue(s, PIT_NULL, 0);
    const size_t n = static_cast<size_t>(cols) * static_cast<size_t>(rows);
    const size_t start = s.Length();
    bool ok = s.AppendInt(0) && s.AppendInt(type);
    if (table)
        ok = ok && s.AppendInt(0) && s.AppendInt(static_cast<DWORD>(cols)) && s.AppendInt(static_cast<DWORD>(rows)) &&
             s.AppendInt(0);
    else
        ok = ok && s.AppendInt(static_cast<DWORD>(n));
    // The slots go out as zeros. ReadShape counts on their being there and steps over them to
    // reach the first cell.
    for (size_t i = 0; ok && i < n; ++i)
        ok = s.AppendInt(0);
    bool typesOk = true;
    for (size_t i = 0; ok && i < n; ++i)
        ok = PackWriteVariant(s, cells[i], typesOk);
    if (!ok || s.Length() - start > 0x7fffffff)
        return false;
    // The size counts from the item's own start, not the stream's, so several items can follow one
    // another in one stream.
    s.PatchInt(start, static_cast<DWORD>(s.Length() - start));
    return true;
}

}  // namespace

bool PackWriteVariantArray(PackStream& s, int count, const tagVARIANT* const* values)
{
    return WriteVariants(s, PIT_VARIANT_ARRAY, false, count, 1, values);
}

bool PackWriteVariantTable(PackStream& s, int cols, int rows, const tagVARIANT* const* cells)
{
    return WriteVariants(s, PIT_VARIANT_TABLE, true, cols, rows, cells);
}

namespace {

// Walk over the cells of one received item, run twice: first to check every
// length and measure the block, then to fill it.
struct Walk
{
    const BYTE* p;    // next unread byte
    const BYTE* end;  // end of the item
    size_t Left() const { return static_cast<size_t>(end - p); }
};

// A length-prefixed text: sets text/len (n = 0: NULL). False when malformed.
bool TakeText(Walk& w, const BYTE*& text, size_t& len)
{
    if (w.Left() < 4)
        return false;
    const DWORD n = PackGetU32(w.p);
    w.p += 4;
    if (n == 0) {
        text = nullptr;
        len = 0;
        return true;
    }
    if (n > w.Left() || w.p[n - 1] != 0)
        return false;
    text = w.p;
    len = n - 1;
    w.p += n;
    return true;
}

// Room for one text in BSTR layout, 8-byte aligned.
size_t TextRoom(size_t len) { return (4 + len + 2 + 7) & ~static_cast<size_t>(7); }

// Copies one text behind its length and moves room on by TextRoom, the amount the measuring pass
// counted. The pointer returned is to the first character, so the length lies in the 4 bytes
// before it.
char* PutText(char*& room, const BYTE* text, size_t len)
{
    PackPutU32(room, static_cast<DWORD>(len));
    char* s = room + 4;
    std::memcpy(s, text, len);
    s[len] = s[len + 1] = 0;
    room += TextRoom(len);
    return s;
}

enum class Elem { Text,
                  Variant,
                  Mixed };

// What ReadShape learns from an item's head. The pointers lead into the item itself, so they last
// no longer than it does.
struct Shape
{
    Elem elem;
    int cols, rows;
    size_t n;  // cells
    size_t nBinary;
    const BYTE* binCols;  // inside the item
    const BYTE* body;     // first cell
};

// Reads the dimensions and finds the first cell. The head size is checked for each kind before its
// fields are read, and PIT_OUT is masked off so that an output item is read like an input one.
bool ReadShape(const BYTE* item, Shape& sh)
{
    const DWORD size = PackItemSize(item);
    const DWORD type = PackItemType(item) & ~PIT_OUT;
    size_t head = 0;
    sh.nBinary = 0;
    sh.binCols = nullptr;
    switch (type) {
    case PIT_STRING_ARRAY:
    case PIT_VARIANT_ARRAY:
        if (size < 12)
            return false;
        sh.elem = type == PIT_STRING_ARRAY ? Elem::Text : Elem::Variant;
        sh.cols = static_cast<int>(PackGetU32(item + 8));
        sh.rows = 1;
        head = 12;
        break;
    case PIT_STRING_TABLE:
    case PIT_VARIANT_TABLE:
        if (size < PIT_TABLE_HEAD)
            return false;
        sh.elem = type == PIT_STRING_TABLE ? Elem::Text : Elem::Variant;
        sh.cols = static_cast<int>(PackGetU32(item + 12));
        sh.rows = static_cast<int>(PackGetU32(item + 16));
        head = PIT_TABLE_HEAD;
        break;
    case PIT_MIXED_TABLE:
        if (size < PIT_MIXED_HEAD)
            return false;
        sh.elem = Elem::Mixed;
        sh.cols = static_cast<int>(PackGetU32(item + 12));
        sh.rows = static_cast<int>(PackGetU32(item + 16));
        sh.nBinary = PackGetU32(item + 20);
        head = PIT_MIXED_HEAD;
        // Compared by division, so no product of a received count is needed before it is known to
        // fit. It also keeps head within size, which the subtraction in the cell check below
        // depends on.
        if (sh.nBinary > (size - head) / 4)
            return false;
        sh.binCols = item + head;
        head += sh.nBinary * 4;
        break;
    default:
        return false;
    }
    if (sh.cols < 0 || sh.rows < 0)
        return false;
    sh.n = static_cast<size_t>(sh.cols) * static_cast<size_t>(sh.rows);
    if (sh.n > (size - head) / 4)  // every cell has a 4-byte slot
        return false;
    sh.body = item + head + sh.n * 4;
    return true;
}

}  // namespace

// Turns an item into one block: header, cell pointers, binary column numbers, variants, texts.
// cols and rows are set just on success. The result goes back through PackFreeCells, which
// releases binaryCols with it. The item's stated size must lie within the caller's buffer, since
// the end is computed from it.
void* PackResolveCells(const BYTE* item, int& cols, int& rows, int*& binaryCols, int& nBinary)
{
    binaryCols = nullptr;
    nBinary = 0;
    Shape sh;
    if (!item || !ReadShape(item, sh))
        return nullptr;
    const BYTE* end = item + PackItemSize(item);

    std::unique_ptr<bool[]> binary;
    if (sh.elem == Elem::Mixed && sh.n > 0) {
        // cols <= n here, and n is bounded by the item's size.
        binary.reset(new (std::nothrow) bool[sh.cols]());
        if (!binary)
            return nullptr;
        for (size_t i = 0; i < sh.nBinary; ++i) {
            const DWORD c = PackGetU32(sh.binCols + 4 * i);
            // The unsigned comparison also drops numbers that would be negative as int, so a flag
            // is never set outside the array.
            if (c < static_cast<DWORD>(sh.cols))
                binary[c] = true;
        }
    }

    // Pass 1: check and measure.
    size_t texts = 0, nVariants = 0;
    Walk w{sh.body, end};
    for (size_t i = 0; i < sh.n; ++i) {
        const BYTE* t;
        size_t len;
        if (sh.elem == Elem::Text || (sh.elem == Elem::Mixed && !binary[i % sh.cols])) {
            if (!TakeText(w, t, len))
                return nullptr;
            if (t)
                texts += TextRoom(len);
        } else if (sh.elem == Elem::Mixed) {
            if (w.Left() < 4)
                return nullptr;
            const DWORD n = PackGetU32(w.p);
            if (n > w.Left() - 4)
                return nullptr;
            // A binary cell keeps its 4-byte length in the block: 5 bytes need 9 and take 16.
            texts += (4 + n + 7) & ~static_cast<size_t>(7);
            w.p += 4 + n;
        } else {
            if (w.Left() >= 4 && PackGetU32(w.p) == PACK_NULL_VARIANT) {
                w.p += 4;
                continue;
            }
            if (w.Left() < 16)
                return nullptr;
            // The type alone decides whether data follows the image, so it is read here even
            // though the value is not needed for measuring.
            const VARTYPE vt = static_cast<VARTYPE>(w.p[0] | w.p[1] << 8);
            w.p += 16;
            ++nVariants;
            if (IsTextType(vt)) {
                if (!TakeText(w, t, len))
                    return nullptr;
                if (t)
                    texts += TextRoom(len);
            } else if (vt == VT_BYTESREF) {
                if (w.Left() < 4 || PackGetU32(w.p) > w.Left() - 4)
                    return nullptr;
                // The bytes are not added to texts, because the second pass copies them into a
                // SAFEARRAY of their own outside the block.
                w.p += 4 + PackGetU32(w.p);
            }
        }
    }

    // Rounded up to 16 so that the parts after it stay aligned: with 8-byte pointers, 3 cells need
    // 24 bytes and take 32.
    const size_t slots = (sh.n * sizeof(void*) + 15) & ~static_cast<size_t>(15);
    const size_t bins = (sh.nBinary * sizeof(int) + 15) & ~static_cast<size_t>(15);
    const size_t total = sizeof(BlockHeader) + slots + bins + nVariants * sizeof(tagVARIANT) + texts;
    auto* block = static_cast<char*>(std::calloc(1, total));
    if (!block)
        return nullptr;
    auto* hdr = reinterpret_cast<BlockHeader*>(block);
    hdr->magic = kMagic;
    hdr->kind = PackItemType(item) & ~PIT_OUT;
    void** cells = reinterpret_cast<void**>(block + sizeof(BlockHeader));
    int* binOut = reinterpret_cast<int*>(block + sizeof(BlockHeader) + slots);
    auto* vars = reinterpret_cast<tagVARIANT*>(block + sizeof(BlockHeader) + slots + bins);
    char* room = reinterpret_cast<char*>(vars + nVariants);
    hdr->variants = vars;

    for (size_t i = 0; i < sh.nBinary; ++i)
        binOut[i] = static_cast<int>(PackGetU32(sh.binCols + 4 * i));

    // Pass 2: fill (the checks of pass 1 hold).
    w = Walk{sh.body, end};
    size_t v = 0;
    for (size_t i = 0; i < sh.n; ++i) {
        const BYTE* t;
        size_t len;
        if (sh.elem == Elem::Text || (sh.elem == Elem::Mixed && !binary[i % sh.cols])) {
            TakeText(w, t, len);
            cells[i] = t ? PutText(room, t, len) : nullptr;
        } else if (sh.elem == Elem::Mixed) {
            const DWORD n = PackGetU32(w.p);
            std::memcpy(room, w.p, 4 + n);
            // The cell points at the length, with the bytes 4 further on. A text cell differs: it
            // points at the text, behind its length.
            cells[i] = room;
            room += (4 + n + 7) & ~static_cast<size_t>(7);
            w.p += 4 + n;
        } else {
            if (w.Left() >= 4 && PackGetU32(w.p) == PACK_NULL_VARIANT) {
                w.p += 4;
                cells[i] = nullptr;
                continue;
            }
            tagVARIANT& var = vars[v++];
            const VARTYPE vt = static_cast<VARTYPE>(w.p[0] | w.p[1] << 8);
            if (IsScalarType(vt)) {
                // An image that cannot be read gives an empty cell and does not fail the whole
                // item.
                if (FAILED(mx::ReadVariantImage(w.p, &var)))
                    var.vt = VT_EMPTY;
            } else {
                var.vt = vt;
            }
            w.p += 16;
            if (IsTextType(vt)) {
                TakeText(w, t, len);
                var.byref = t ? PutText(room, t, len) : nullptr;
            } else if (vt == VT_BYTESREF) {
                const DWORD n = PackGetU32(w.p);
                // Length 0 still creates an array, so an empty binary value arrives as an empty
                // array. If the creation fails the cell becomes VT_EMPTY, and PackFreeCells then
                // finds nothing to destroy.
                SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, n);
                if (sa && n)
                    std::memcpy(sa->pvData, w.p + 4, n);
                var.parray = sa;
                if (!sa)
                    var.vt = VT_EMPTY;
                w.p += 4 + n;
            } else if (!IsScalarType(vt)) {
                var.vt = VT_EMPTY;  // pointers of another process mean nothing here
            }
            cells[i] = &var;
        }
    }
    hdr->nVariants = v;
    cols = sh.cols;
    rows = sh.rows;
    if (sh.elem == Elem::Mixed) {
        binaryCols = binOut;
        nBinary = static_cast<int>(sh.nBinary);
    }
    return cells;
}

// Copies an integer item into a block of its own, to be released with PackFreeCells. The count at
// offset 12 must fit in the bytes behind the head; on failure the result is NULL and count is left
// as it was.
int* PackResolveInts(const BYTE* item, int& count)
{
    if (!item || (PackItemType(item) & ~PIT_OUT) != PIT_INT_ARRAY || PackItemSize(item) < PIT_INTARRAY_HEAD)
        return nullptr;
    const DWORD n = PackGetU32(item + 12);
    if (n > (PackItemSize(item) - PIT_INTARRAY_HEAD) / 4)
        return nullptr;
    int* values = PackNewIntBlock(static_cast<int>(n));
    if (!values)
        return nullptr;
    for (DWORD i = 0; i < n; ++i)
        values[i] = static_cast<int>(PackGetU32(item + PIT_INTARRAY_HEAD + 4 * i));
    count = static_cast<int>(n);
    return values;
}

// Releases a block from any of the functions here. The byte arrays are destroyed first because
// they lie outside the block, and the list of variants that leads to them goes with it. Text and
// integer blocks have nVariants 0 from calloc, so the loop does nothing for them.
void PackFreeCells(void* cells)
{
    if (!cells)
        return;
    BlockHeader* hdr = HeaderOf(cells);
    if (hdr->magic != kMagic)
        return;
    for (size_t i = 0; i < hdr->nVariants; ++i)
        if (hdr->variants && hdr->variants[i].vt == VT_BYTESREF && hdr->variants[i].parray)
            SafeArrayDestroy(hdr->variants[i].parray);
    hdr->magic = 0;
    std::free(hdr);
}

// Builds the same layout from local texts. A null entry gives a null cell, and a null list gives
// count null cells. Both loops must see the same texts, since the first measures the room the
// second fills.
char** PackNewTextBlock(int count, const char* const* texts)
{
    if (count < 0)
        return nullptr;
    size_t room = 0;
    for (int i = 0; texts && i < count; ++i)
        if (texts[i])
            room += TextRoom(std::strlen(texts[i]));
    const size_t slots = (static_cast<size_t>(count) * sizeof(void*) + 15) & ~static_cast<size_t>(15);
    auto* block = static_cast<char*>(std::calloc(1, sizeof(BlockHeader) + slots + room));
    if (!block)
        return nullptr;
    auto* hdr = reinterpret_cast<BlockHeader*>(block);
    hdr->magic = kMagic;
    hdr->kind = PIT_STRING_TABLE;
    auto** cells = reinterpret_cast<char**>(block + sizeof(BlockHeader));
    char* p = block + sizeof(BlockHeader) + slots;
    for (int i = 0; texts && i < count; ++i)
        cells[i] = texts[i] ? PutText(p, reinterpret_cast<const BYTE*>(texts[i]), std::strlen(texts[i])) : nullptr;
    return cells;
}

// Returns count zeroed integers behind a header. A count of 0 gives a valid pointer, so NULL means
// a negative count or no memory.
int* PackNewIntBlock(int count)
{
    if (count < 0)
        return nullptr;
    auto* block = static_cast<char*>(std::calloc(1, sizeof(BlockHeader) + static_cast<size_t>(count) * sizeof(int) + 1));
    if (!block)
        return nullptr;
    auto* hdr = reinterpret_cast<BlockHeader*>(block);
    hdr->magic = kMagic;
    hdr->kind = PIT_INT_ARRAY;
    return reinterpret_cast<int*>(block + sizeof(BlockHeader));
}
