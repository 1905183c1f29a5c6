// PackStream growth and compression, PackReader's checked reads, and the
// writers of the text, array and table items.
#include "PackStream.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "ZStream.h"

namespace {
// Capacity is kept as a count of blocks, so the room in the data buffer is always m_nBlocks *
// kBlock.
constexpr size_t kBlock = 4096;
}

bool PackStream::Append(const void* bytes, size_t n)
{
    // Nothing is copied for n = 0, so bytes may then be NULL.
    if (n == 0)
        return true;
    if (m_nLength + n > m_nBlocks * kBlock) {
        // Rounds up to the whole blocks needed: 4000 bytes held plus 200 new make 4200, so (4200 +
        // 4095) / 4096 = 2 blocks, 8192 bytes.
        const size_t blocks = (m_nLength + n + kBlock - 1) / kBlock;
        // The block may move here, so pointers from Data() end with a growth, and bytes must not
        // point into this stream. The result goes to a local first: on failure the old data stays
        // owned and intact.
        auto* p = static_cast<BYTE*>(std::realloc(m_pData, blocks * kBlock));
        if (!p)
            return false;
        m_pData = p;
        m_nBlocks = blocks;
    }
    std::memcpy(m_pData + m_nLength, bytes, n);
    m_nLength += n;
    return true;
}

bool PackStream::AppendInt(DWORD v)
{
    BYTE b[4];
    PackPutU32(b, v);
    return Append(b, 4);
}

bool PackStream::AppendByte(BYTE b) { return Append(&b, 1); }

bool PackStream::AppendText(const char* text)
{
    // NULL and "" stay distinct: NULL is the length 0 alone, "" is the length 1 and a NUL.
    // ReadName turns them back into NULL and "".
    if (!text)
        return AppendInt(0);
    const size_t n = std::strlen(text) + 1;
    return AppendInt(static_cast<DWORD>(n)) && Append(text, n);
}

bool PackStream::AppendItem(const BYTE* item)
{
    if (!item)
        return AppendInt(0);
    return Append(item, PackItemSize(item));
}

void PackStream::PatchInt(size_t pos, DWORD v)
{
    // A position whose four bytes are not all written yet is ignored; patching never grows the
    // stream. The compressed copy is not updated, so a patch shows there only after another
    // Compress.
    if (pos + 4 <= m_nLength)
        PackPutU32(m_pData + pos, v);
}

void PackStream::Empty()
{
    std::free(m_pCompressed);
    m_pCompressed = nullptr;
    m_nCompressed = 0;
}

void PackStream::Clear()
{
    Empty();
    std::free(m_pData);
    m_pData = nullptr;
    m_nLength = 0;
    m_nBlocks = 0;
}

void PackStream::AdoptCompressed(BYTE* data, int length)
{
    // Frees the copy held so far, so data must not be that same block.
    Empty();
    m_pCompressed = data;
    m_nCompressed = data ? length : 0;
}

bool PackStream::Compress(int level)
{
    Empty();
    // CZStream takes int lengths, hence the upper limit.
    if (m_nLength == 0 || m_nLength > 0x7fffffff)
        return false;
    // 2047 bytes are stored, 2048 are deflated at level 1.
    if (level == PACK_LEVEL_AUTO)
        level = m_nLength < PACK_STORE_BELOW ? PACK_STORED : 1;
    void* out = nullptr;
    int n = 0;
    CZStream z;
    const int rc = level == PACK_STORED ? CZStream::Store(m_pData, static_cast<int>(m_nLength), out, n)
                                        : z.Compress(m_pData, static_cast<int>(m_nLength), out, n, level);
    // CZStream hands out no block on failure, and the previous copy went at the start, so the
    // stream is left without a compressed copy.
    if (rc != 0)
        return false;
    m_pCompressed = static_cast<BYTE*>(out);
    m_nCompressed = n;
    return true;
}

bool PackReader::Fill(const void* compressed, int length, int maxInflated, int* status)
{
    // The old bytes go before the new ones are read, so compressed must not lie in the buffer this
    // reader holds.
    Empty();
    CZStream z;
    z.SetMaxOutput(maxInflated);
    void* out = nullptr;
    int n = 0;
    const int rc = z.Uncompress(compressed, length, out, n);
    if (status)
        *status = rc;
    if (rc != 0)
        return false;
    m_pData = static_cast<const BYTE*>(out);
    m_nSize = static_cast<size_t>(n);
    m_bOwns = true;
    return true;
}

void PackReader::Attach(const BYTE* data, size_t size)
{
    Empty();
    m_pData = data;
    m_nSize = data ? size : 0;
}

void PackReader::Attach(const BYTE* data, size_t size, void (*release)(void*), void* context)
{
    // The plain Attach runs Empty, which calls the previous release and clears both fields. The
    // new release is therefore set only afterwards.
    Attach(data, size);
    m_pRelease = release;
    m_pReleaseContext = context;
}

void PackReader::Empty()
{
    // Fill sets m_bOwns and Attach may set m_pRelease, each after an Empty, so at most one of the
    // two applies.
    if (m_bOwns)
        std::free(const_cast<BYTE*>(m_pData));
    if (m_pRelease)
        m_pRelease(m_pReleaseContext);
    m_pData = nullptr;
    m_nSize = m_nCursor = 0;
    m_bOwns = false;
    m_pRelease = nullptr;
    m_pReleaseContext = nullptr;
}

void PackReader::Swap(PackReader& other)
{
    // Ownership and release travel with the bytes, so each buffer is still let go once, by the
    // reader that ends up with it. Cursors move too, so reading resumes where it stopped.
    std::swap(m_pData, other.m_pData);
    std::swap(m_nSize, other.m_nSize);
    std::swap(m_nCursor, other.m_nCursor);
    std::swap(m_bOwns, other.m_bOwns);
    std::swap(m_pRelease, other.m_pRelease);
    std::swap(m_pReleaseContext, other.m_pReleaseContext);
}

bool PackReader::ReadInt(DWORD& v)
{
    if (m_nCursor > m_nSize || m_nSize - m_nCursor < 4)
        return false;
    v = PackGetU32(m_pData + m_nCursor);
    m_nCursor += 4;
    return true;
}

bool PackReader::ReadByte(BYTE& b)
{
    if (m_nCursor >= m_nSize)
        return false;
    b = m_pData[m_nCursor++];
    return true;
}

bool PackReader::ReadName(const char*& text)
{
    // ReadInt moves past the length, so a text that then fails its checks needs the cursor put
    // back.
    const size_t start = m_nCursor;
    DWORD n = 0;
    if (!ReadInt(n))
        return false;
    if (n == 0) {
        text = nullptr;
        return true;
    }
    // n counts the NUL: "abc" has n = 4 and its fourth byte must be 0. The bound is tested first,
    // so that last byte is read only when present.
    if (n > m_nSize - m_nCursor || m_pData[m_nCursor + n - 1] != 0) {
        m_nCursor = start;
        return false;
    }
    // Points into the stream, so the text lives only as long as the reader holds these bytes.
    text = reinterpret_cast<const char*>(m_pData + m_nCursor);
    m_nCursor += n;
    return true;
}

bool PackReader::ReadItem(const BYTE*& item)
{
    if (m_nCursor > m_nSize || m_nSize - m_nCursor < 9)
        return false;
    const DWORD size = PackGetU32(m_pData + m_nCursor);
    // The size counts its own four bytes, so it is compared with what remains from the item's
    // start. Only the size is checked here, not the type or payload.
    if (size < 9 || size > m_nSize - m_nCursor)
        return false;
    item = m_pData + m_nCursor;
    m_nCursor += size;
    return true;
}

bool PackWriteValue(PackStream& s, DWORD type, DWORD value)
{
    return s.AppendInt(12) && s.AppendInt(type) && s.AppendInt(value);
}

bool PackWriteString(PackStream& s, const char* text)
{
    if (!text)
        return PackWriteValue(s, PIT_NULL, 0);
    const size_t n = std::strlen(text) + 1;
    // The 8 is the size and type words: "abc" gives 4 + 8 = 12, and "" gives 9, the least ReadItem
    // accepts.
    return s.AppendInt(static_cast<DWORD>(n + 8)) && s.AppendInt(PIT_STRING) && s.Append(text, n);
}

bool PackWritePlaceholder(PackStream& s, DWORD type)
{
    DWORD size = 12;
    // PIT_OUT is masked only to choose the size; the type is written with it.
    switch (type & ~PIT_OUT) {
    case PIT_STRING_TABLE:
    case PIT_VARIANT_TABLE: size = 24; break;
    case PIT_MIXED_TABLE: size = 32; break;
    case PIT_INT_ARRAY: size = 20; break;
    default: break;
    }
    if (!s.AppendInt(size) || !s.AppendInt(type))
        return false;
    for (DWORD i = 8; i < size; i += 4)
        if (!s.AppendInt(0))
            return false;
    return true;
}

namespace {

// Writes the zero head words and slots; returns the item's start for the
// size patch at the end.
bool Zeros(PackStream& s, size_t words)
{
    for (size_t i = 0; i < words; ++i)
        if (!s.AppendInt(0))
            return false;
    return true;
}

bool FinishItem(PackStream& s, size_t start)
{
    // The size word was written as 0 at start; it can be filled in only now that the payload's
    // length is known.
    const size_t size = s.Length() - start;
    if (size > 0x7fffffff)
        return false;
    s.PatchInt(start, static_cast<DWORD>(size));
    return true;
}

}  // namespace

bool PackWriteStringArray(PackStream& s, int count, const char* const* texts)
{
    if (!texts || count < 0)
        return PackWriteValue(s, PIT_NULL, 0);
    const size_t start = s.Length();
    // Layout is size, type, count, one zero slot per text, then the texts. For "a" and NULL that
    // is 12 + 8 + 6 + 4 = 30 bytes.
    if (!s.AppendInt(0) || !s.AppendInt(PIT_STRING_ARRAY) || !s.AppendInt(static_cast<DWORD>(count)) ||
        !Zeros(s, static_cast<size_t>(count)))
        return false;
    for (int i = 0; i < count; ++i)
        if (!s.AppendText(texts[i]))
            return false;
    return FinishItem(s, start);
}

bool PackWriteStringTable(PackStream& s, int cols, int rows, const char* const* cells)
{
    if (cols < 0 || rows < 0 || (!cells && cols * rows > 0))
        return PackWriteValue(s, PIT_NULL, 0);
    const size_t n = static_cast<size_t>(cols) * static_cast<size_t>(rows);
    const size_t start = s.Length();
    // Six head words make PIT_TABLE_HEAD; the slots and then the texts follow in cell order.
    if (!s.AppendInt(0) || !s.AppendInt(PIT_STRING_TABLE) || !s.AppendInt(0) ||
        !s.AppendInt(static_cast<DWORD>(cols)) || !s.AppendInt(static_cast<DWORD>(rows)) || !s.AppendInt(0) ||
        !Zeros(s, n))
        return false;
    for (size_t i = 0; i < n; ++i)
        if (!s.AppendText(cells[i]))
            return false;
    return FinishItem(s, start);
}

bool PackWriteMixedTable(PackStream& s, int cols, int rows, int nBinary, const int* binaryCols,
                         const char* const* cells)
{
    if (cols < 0 || rows < 0 || nBinary < 0 || (!cells && cols * rows > 0) || (!binaryCols && nBinary > 0))
        return PackWriteValue(s, PIT_NULL, 0);
    const size_t n = static_cast<size_t>(cols) * static_cast<size_t>(rows);
    const size_t start = s.Length();
    if (!s.AppendInt(0) || !s.AppendInt(PIT_MIXED_TABLE) || !s.AppendInt(0) ||
        !s.AppendInt(static_cast<DWORD>(cols)) || !s.AppendInt(static_cast<DWORD>(rows)) ||
        !s.AppendInt(static_cast<DWORD>(nBinary)) || !s.AppendInt(0) || !s.AppendInt(0))
        return false;
    std::unique_ptr<bool[]> binary(new (std::nothrow) bool[cols > 0 ? cols : 1]());
    if (!binary)
        return false;
    for (int i = 0; i < nBinary; ++i) {
        if (!s.AppendInt(static_cast<DWORD>(binaryCols[i])))
            return false;
        // An index outside the columns is still written to the list but marks no column.
        if (binaryCols[i] >= 0 && binaryCols[i] < cols)
            binary[binaryCols[i]] = true;
    }
    if (!Zeros(s, n))
        return false;
    for (size_t i = 0; i < n; ++i) {
        // Cells run row by row: with 3 columns, cell 4 is in column 1. With 0 columns n is 0, so
        // the division is never reached.
        if (binary[i % static_cast<size_t>(cols)]) {
            const char* rec = cells[i];
            // A binary cell goes out as its length and bytes with no NUL added; NULL and an empty
            // record look the same on the wire.
            const DWORD len = rec ? PackGetU32(rec) : 0;
            if (!s.AppendInt(len) || (len && !s.Append(rec + 4, len)))
                return false;
        } else if (!s.AppendText(cells[i])) {
            return false;
        }
    }
    return FinishItem(s, start);
}

bool PackWriteIntArray(PackStream& s, int count, const int* values)
{
    if (count < 0 || (!values && count > 0))
        return PackWriteValue(s, PIT_NULL, 0);
    const size_t start = s.Length();
    if (!s.AppendInt(0) || !s.AppendInt(PIT_INT_ARRAY) || !s.AppendInt(0) ||
        !s.AppendInt(static_cast<DWORD>(count)) || !s.AppendInt(0))
        return false;
    // The values follow the 20-byte head directly, without slots: 3 values make 32 bytes.
    for (int i = 0; i < count; ++i)
        if (!s.AppendInt(static_cast<DWORD>(values[i])))
            return false;
    return FinishItem(s, start);
}
