// The packed-call stream: a growable byte buffer with its compressed copy
// (PackStream), a bounds-checked cursor over a received stream (PackReader),
// and the item type codes. Every integer on the wire is 32-bit little-endian,
// unaligned; nothing here copies a native struct onto the wire.
#pragma once

#include <cstddef>
#include <cstdint>

#include "MxWinTypes.h"

// Type code bits and kinds of a PackItem {32-bit size, 32-bit type, payload}.
constexpr DWORD PIT_OUT = 0x80000000u;
constexpr DWORD PIT_BYPTR = 0x40000000u;
constexpr DWORD PIT_NULL = 0;
constexpr DWORD PIT_INT = 4;
constexpr DWORD PIT_STRING = 0x40000002u;
constexpr DWORD PIT_INTREF = 0x40000004u;
constexpr DWORD PIT_VARIANT_ARRAY = 0x40000080u;
constexpr DWORD PIT_STRING_ARRAY = 0x40000081u;
constexpr DWORD PIT_STRING_TABLE = 0x40000082u;
constexpr DWORD PIT_MIXED_TABLE = 0x40000083u;
constexpr DWORD PIT_VARIANT_TABLE = 0x40000084u;
constexpr DWORD PIT_INT_ARRAY = 0x40000085u;

// Return kinds of a call record.
constexpr DWORD PRK_NONE = 0;
constexpr DWORD PRK_INT = 4;
constexpr DWORD PRK_TEXT = 0x40000002u;

// Sizes of the fixed parts of items (header of 8 bytes included).
constexpr int PIT_HEADER = 8;
constexpr int PIT_TABLE_HEAD = 24;     // size, type, 0, cols, rows, cells word
constexpr int PIT_MIXED_HEAD = 32;     // ... b, binary-columns word, cells word
constexpr int PIT_INTARRAY_HEAD = 20;  // size, type, 0, count, values word
// The NULL VARIANT pointer marker and the size of a VARIANT image.
constexpr DWORD PACK_NULL_VARIANT = 13;
constexpr int PACK_VARIANT_IMAGE = 16;

// Levels of PackStream::Compress; every level gives a zlib stream any
// reader inflates.
constexpr int PACK_LEVEL_AUTO = -1;
constexpr int PACK_STORED = 0;
// Not a level of Compress: the relay leaves an in-process reply's bytes
// uncompressed, and the caller reads them in place (PackReader::Attach with
// a release): the reply is neither copied into a stored zlib stream nor
// inflated out of one.
constexpr int PACK_RAW = -2;
constexpr size_t PACK_STORE_BELOW = 2048;

// Little-endian access to unaligned stream bytes.
inline DWORD PackGetU32(const void* p)
{
    const auto* b = static_cast<const BYTE*>(p);
    return static_cast<DWORD>(b[0]) | static_cast<DWORD>(b[1]) << 8 | static_cast<DWORD>(b[2]) << 16 |
           static_cast<DWORD>(b[3]) << 24;
}
inline void PackPutU32(void* p, DWORD v)
{
    auto* b = static_cast<BYTE*>(p);
    b[0] = static_cast<BYTE>(v);
    b[1] = static_cast<BYTE>(v >> 8);
    b[2] = static_cast<BYTE>(v >> 16);
    b[3] = static_cast<BYTE>(v >> 24);
}

// Growable stream in 4096-byte blocks. The relay and its callers pass it
// across library boundaries by pointer: its buffers are freed only by the
// library that filled it (ClearPackStream on the relay side).
class PackStream
{
public:
    PackStream() = default;
    PackStream(const PackStream&) = delete;
    PackStream& operator=(const PackStream&) = delete;
    ~PackStream() { Clear(); }

    bool Append(const void* bytes, size_t n);
    bool AppendInt(DWORD v);
    bool AppendByte(BYTE b);
    // Length-prefixed text: n = strlen + 1, the text and its NUL; NULL gives n = 0.
    bool AppendText(const char* text);
    // An item {size, type, payload} as received; NULL writes the 32-bit value 0.
    bool AppendItem(const BYTE* item);
    // Overwrites four bytes already written (the session handle on a resend,
    // an item size once its payload is known).
    void PatchInt(size_t pos, DWORD v);

    const BYTE* Data() const { return m_pData; }
    size_t Length() const { return m_nLength; }
    const BYTE* CompressedData() const { return m_pCompressed; }
    int CompressedLength() const { return m_nCompressed; }

    // Frees both buffers; all lengths 0.
    void Clear();
    // Keeps the data, frees the compressed copy.
    void Empty();
    // Deflates the data into a new compressed copy; false when the stream is
    // empty or zlib fails. PACK_LEVEL_AUTO stores a stream shorter than
    // PACK_STORE_BELOW (deflating a few hundred bytes costs more than the
    // bytes it saves) and deflates a longer one at level 1 (SQL texts and
    // result rows come out about a fifth larger than at level 6 in a tenth
    // to a quarter of the time, which a LAN gateway's link more than
    // repays); PACK_STORED always stores (bytes that stay in the process);
    // 1-9 are zlib's levels.
    bool Compress(int level = PACK_LEVEL_AUTO);
    // Takes a malloc block as the compressed copy (a reply kept for replay).
    void AdoptCompressed(BYTE* data, int length);

private:
    BYTE* m_pData = nullptr;
    size_t m_nLength = 0;
    size_t m_nBlocks = 0;
    BYTE* m_pCompressed = nullptr;
    int m_nCompressed = 0;
};

// Cursor over a decompressed stream. Every read checks that all the bytes it
// needs are present; a failed read returns false and leaves the cursor.
class PackReader
{
public:
    PackReader() = default;
    PackReader(const PackReader&) = delete;
    PackReader& operator=(const PackReader&) = delete;
    ~PackReader() { Empty(); }

    // Inflates compressed bytes into an owned buffer (at most maxInflated
    // bytes when positive). On failure the reader is empty and status, when
    // given, holds CZStream's code (-4: past the ceiling or out of memory).
    bool Fill(const void* compressed, int length, int maxInflated = 0, int* status = nullptr);
    // Reads an uncompressed stream in place (not owned).
    void Attach(const BYTE* data, size_t size);
    // The same, calling release(context) once when the reader lets the bytes
    // go (Empty, another Fill or Attach, its end): a buffer another library
    // owns and frees.
    void Attach(const BYTE* data, size_t size, void (*release)(void*), void* context);
    void Empty();
    // Exchanges the streams of two readers (a reply kept aside while the
    // owner makes other calls).
    void Swap(PackReader& other);

    bool ReadInt(DWORD& v);
    bool ReadByte(BYTE& b);
    // A length-prefixed text inside the stream; NULL for n = 0. The text's
    // last byte must be its NUL.
    bool ReadName(const char*& text);
    // An item of at least 9 bytes (an empty text) whose whole size is present.
    bool ReadItem(const BYTE*& item);
    void Rewind() { m_nCursor = 0; }
    bool AtEnd() const { return m_nCursor >= m_nSize; }
    size_t Cursor() const { return m_nCursor; }
    size_t Size() const { return m_nSize; }

private:
    const BYTE* m_pData = nullptr;
    size_t m_nSize = 0;
    size_t m_nCursor = 0;
    bool m_bOwns = false;
    void (*m_pRelease)(void*) = nullptr;
    void* m_pReleaseContext = nullptr;
};

// Item fields.
inline DWORD PackItemSize(const BYTE* item) { return PackGetU32(item); }
inline DWORD PackItemType(const BYTE* item) { return PackGetU32(item + 4); }
// The 32-bit value of a by-value item; 0 for an item too short to hold one.
inline DWORD PackItemValue(const BYTE* item) { return PackItemSize(item) >= 12 ? PackGetU32(item + 8) : 0; }

// Writers of items straight into a stream. Each returns false when memory
// runs out; the stream then holds a partial item and must be discarded.
bool PackWriteValue(PackStream& s, DWORD type, DWORD value);  // 12-byte item
bool PackWriteString(PackStream& s, const char* text);        // PIT_STRING or PIT_NULL
bool PackWritePlaceholder(PackStream& s, DWORD type);         // out placeholder
bool PackWriteStringArray(PackStream& s, int count, const char* const* texts);
bool PackWriteStringTable(PackStream& s, int cols, int rows, const char* const* cells);
// cells of binary columns point to {32-bit length, bytes} records (NULL: length 0).
bool PackWriteMixedTable(PackStream& s, int cols, int rows, int nBinary, const int* binaryCols,
                         const char* const* cells);
bool PackWriteIntArray(PackStream& s, int count, const int* values);
