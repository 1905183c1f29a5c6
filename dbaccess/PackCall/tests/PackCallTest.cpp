// Guards the packed-call format against bytes that differ from the wire
// layout, against results that lose or corrupt cells on the way back, and
// against hostile items that make the reader run past its data.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PackNative.h"
#include "ZStream.h"

namespace {

// Copies the stream's bytes, so a test can alter them or keep them after the PackStream is gone.
std::vector<BYTE> Bytes(const PackStream& s) { return {s.Data(), s.Data() + s.Length()}; }

DWORD U32(const std::vector<BYTE>& b, size_t at) { return PackGetU32(b.data() + at); }

// Pins the byte offsets of the smallest call: name length at 0, name at 4, return kind at 13,
// argument count at 17, then the item with its size at 21, type at 25 and value at 29. The closing
// marker is byte 33, which makes 34 bytes.
TEST(PackLayout, CallWithOnlyTheHandle)
{
    PackStream s;
    s.AppendText("DBEClose");
    s.AppendInt(PRK_INT);
    s.AppendInt(1);
    PackWriteValue(s, PIT_OUT | PIT_INTREF, 0x01020304);
    s.AppendByte(0);
    const std::vector<BYTE> b = Bytes(s);
    // An ASSERT, because the fixed offsets read below would run past a shorter vector.
    ASSERT_EQ(b.size(), 4u + 9 + 4 + 4 + 12 + 1);
    EXPECT_EQ(U32(b, 0), 9u);  // "DBEClose" and its NUL
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[4])), "DBEClose");
    EXPECT_EQ(U32(b, 13), PRK_INT);
    EXPECT_EQ(U32(b, 17), 1u);
    EXPECT_EQ(U32(b, 21), 12u);
    EXPECT_EQ(U32(b, 25), 0xC0000004u);
    EXPECT_EQ(b[29], 0x04);  // little-endian value
    EXPECT_EQ(b.back(), 0);
}

// An item's first field is its own full size, including that field, and the second is its type.
// Each case compares the size field with both the expected number and the bytes really written.
TEST(PackLayout, ItemSizesOfTheKinds)
{
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
        DWORD size;
        DWORD type;
    };
    auto make = [](auto&& write) {
        PackStream s;
        write(s);
        return Bytes(s);
    };
    const char* cells[4] = {nullptr, "", "ab", "中"};
    const int values[3] = {1, -2, 3};
    const std::vector<Case> cases = {
        {"empty table", make([](PackStream& s) { PackWriteStringTable(s, 2, 0, nullptr); }), 24, PIT_STRING_TABLE},
        {"table of four", make([&](PackStream& s) { PackWriteStringTable(s, 2, 2, cells); }),
         24 + 16 + 4 + (4 + 1) + (4 + 3) + (4 + 3), PIT_STRING_TABLE},
        {"NULL text", make([](PackStream& s) { PackWriteString(s, nullptr); }), 12, PIT_NULL},
        {"empty text", make([](PackStream& s) { PackWriteString(s, ""); }), 9, PIT_STRING},
        {"int array", make([&](PackStream& s) { PackWriteIntArray(s, 3, values); }), 20 + 12, PIT_INT_ARRAY},
        {"binary placeholder", make([](PackStream& s) { PackWritePlaceholder(s, PIT_OUT | PIT_MIXED_TABLE); }), 32,
         PIT_OUT | PIT_MIXED_TABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GE(c.bytes.size(), 8u);
        EXPECT_EQ(U32(c.bytes, 0), c.size);
        EXPECT_EQ(c.bytes.size(), c.size);
        EXPECT_EQ(U32(c.bytes, 4), c.type);
    }
}

// A NULL cell must come back as a null pointer and an empty one as "", since callers could not
// tell the two apart otherwise.
TEST(PackRoundTrip, StringTableKeepsNullEmptyAndChineseCells)
{
    const char* cells[4] = {nullptr, "", "ab", "会计"};
    PackStream s;
    ASSERT_TRUE(PackWriteStringTable(s, 2, 2, cells));
    int cols = 0, rows = 0, nb = 0;
    int* bc = nullptr;
    auto** out = static_cast<char**>(PackResolveCells(s.Data(), cols, rows, bc, nb));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(cols, 2);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(out[0], nullptr);
    EXPECT_STREQ(out[1], "");
    EXPECT_STREQ(out[2], "ab");
    EXPECT_STREQ(out[3], "会计");
    PackFreeCells(out);
}

TEST(PackRoundTrip, VariantTableKeepsEveryWireType)
{
    std::vector<tagVARIANT> v(7);
    for (auto& x : v)
        VariantInit(&x);
    v[0].vt = VT_I4;
    v[0].lVal = -123456;
    v[1].vt = VT_R8;
    v[1].dblVal = 3.25;
    v[2].vt = VT_BYREF | VT_I1;
    v[2].pcVal = const_cast<char*>("凭证");
    v[3].vt = VT_BSTR;
    v[3].bstrVal = nullptr;  // a text cell without text
    v[4].vt = VT_BYREF | VT_UI1;
    // Binary cells carry their SAFEARRAY in parray although the type says VT_BYREF | VT_UI1. The
    // bytes hold a zero in the middle, so treating them as text would cut them to one byte.
    v[4].parray = SafeArrayCreateVector(VT_UI1, 0, 3);
    std::memcpy(v[4].parray->pvData, "\x01\x00\xff", 3);
    v[5].vt = VT_BYREF | VT_UI1;
    v[5].parray = SafeArrayCreateVector(VT_UI1, 0, 0);
    v[6].vt = VT_DISPATCH;  // not a wire type: written as empty
    // Eight cells make 4 columns by 2 rows. The last one is a null pointer and must come back as
    // one, unlike v[6], which comes back as a variant of type VT_EMPTY.
    const tagVARIANT* cells[8] = {&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], nullptr};
    PackStream s;
    ASSERT_TRUE(PackWriteVariantTable(s, 4, 2, cells));
    int cols = 0, rows = 0, nb = 0;
    int* bc = nullptr;
    auto** out = static_cast<tagVARIANT**>(PackResolveCells(s.Data(), cols, rows, bc, nb));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out[0]->vt, VT_I4);
    EXPECT_EQ(out[0]->lVal, -123456);
    EXPECT_DOUBLE_EQ(out[1]->dblVal, 3.25);
    EXPECT_STREQ(static_cast<const char*>(out[2]->byref), "凭证");
    // The returned text also has a BSTR length prefix. Four bytes for two Chinese characters means
    // that these literals must be compiled in a double-byte character set; in UTF-8 they would
    // take six.
    EXPECT_EQ(SysStringByteLen(out[2]->bstrVal), 4u);
    EXPECT_EQ(out[3]->vt, VT_BSTR);
    EXPECT_EQ(out[3]->byref, nullptr);
    ASSERT_NE(out[4]->parray, nullptr);
    EXPECT_EQ(out[4]->parray->rgsabound[0].cElements, 3u);
    EXPECT_EQ(std::memcmp(out[4]->parray->pvData, "\x01\x00\xff", 3), 0);
    ASSERT_NE(out[5]->parray, nullptr);
    EXPECT_EQ(out[5]->parray->rgsabound[0].cElements, 0u);
    EXPECT_EQ(out[6]->vt, VT_EMPTY);
    EXPECT_EQ(out[7], nullptr);
    PackFreeCells(out);
    // The source arrays still belong to the test after writing, and PackFreeCells released only
    // the resolved copy, so they are destroyed here.
    SafeArrayDestroy(v[4].parray);
    SafeArrayDestroy(v[5].parray);
}

TEST(PackRoundTrip, MixedTableKeepsBinaryCells)
{
    char rec[8];
    PackPutU32(rec, 3);
    // The zero inside the data shows why binary cells need a length: read as a C string, this one
    // would end after "x".
    std::memcpy(rec + 4, "x\0y", 3);
    const char* cells[4] = {"a", rec, "b", nullptr};
    // Column 1 is binary. Cells are stored row by row, so in this 2 by 2 table that covers
    // cells[1] and cells[3].
    const int bin[1] = {1};
    PackStream s;
    ASSERT_TRUE(PackWriteMixedTable(s, 2, 2, 1, bin, cells));
    int cols = 0, rows = 0, nb = 0;
    int* bc = nullptr;
    auto** out = static_cast<char**>(PackResolveCells(s.Data(), cols, rows, bc, nb));
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(nb, 1);
    EXPECT_EQ(bc[0], 1);
    EXPECT_STREQ(out[0], "a");
    EXPECT_EQ(PackGetU32(out[1]), 3u);
    EXPECT_EQ(std::memcmp(out[1] + 4, "x\0y", 3), 0);
    EXPECT_EQ(PackGetU32(out[3]), 0u);  // a NULL binary cell comes back as length 0
    PackFreeCells(out);
}

TEST(PackHostile, MalformedItemsGiveNullAndNoOverread)
{
    PackStream good;
    const char* cells[2] = {"ab", "cd"};
    PackWriteStringTable(good, 2, 1, cells);
    const std::vector<BYTE> base = Bytes(good);
    struct Case
    {
        const char* what;
        size_t at;
        DWORD value;
    };
    // The offsets point into the 2 by 1 table: type at 4, columns at 12, rows at 16, and at 32 the
    // first text's length, after the 24-byte head and two 4-byte cell entries. 0x40000000 columns
    // of four bytes make 2^32, which wraps to 0 in 32-bit arithmetic. The valid length of "ab" is
    // 3, so 2 ends on the 'b' where a NUL is required.
    const std::vector<Case> cases = {
        {"cols * rows beyond the item", 12, 0x40000000},
        {"negative rows", 16, 0xffffffff},
        {"text length past the end", 32, 1000},
        {"text without its NUL", 32, 2},
        {"unknown kind", 4, 0x40000099},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> b = base;
        PackPutU32(b.data() + c.at, c.value);
        int cols, rows, nb;
        int* bc;
        EXPECT_EQ(PackResolveCells(b.data(), cols, rows, bc, nb), nullptr);
    }
    // Every cut of a valid item is refused by the reader before resolution.
    for (size_t cut = 0; cut < base.size(); ++cut) {
        PackReader r;
        r.Attach(base.data(), cut);
        const BYTE* item = nullptr;
        EXPECT_FALSE(r.ReadItem(item)) << cut;
        // A refused read must consume nothing, so the cursor is still at the start of the item.
        EXPECT_EQ(r.Cursor(), 0u);
    }
}

TEST(PackHostile, VariantWalkChecksTextAndByteCounts)
{
    tagVARIANT t;
    VariantInit(&t);
    t.vt = VT_BSTR;
    // This VT_BSTR variant holds a plain char pointer without a BSTR length prefix, so
    // VariantClear must not be called on it.
    t.byref = const_cast<char*>("abc");
    const tagVARIANT* cells[1] = {&t};
    PackStream s;
    PackWriteVariantArray(s, 1, cells);
    std::vector<BYTE> b = Bytes(s);
    // The length of the text follows the 16-byte variant image. Its valid value is 4, "abc" with
    // the NUL: 5 reaches one byte past the item, and 3 ends on the 'c'.
    const size_t lengthAt = 12 + 4 + 16;
    for (DWORD bad : {DWORD(5), DWORD(0x7fffffff), DWORD(3)}) {  // past the end, huge, no NUL
        std::vector<BYTE> x = b;
        PackPutU32(x.data() + lengthAt, bad);
        int cols, rows, nb;
        int* bc;
        EXPECT_EQ(PackResolveCells(x.data(), cols, rows, bc, nb), nullptr) << bad;
    }
}

TEST(ZStream, EdgesOfCompression)
{
    CZStream z;
    void* out = nullptr;
    // Starts at -1 so that the check for 0 below proves that the failing call really wrote the
    // length.
    int n = -1;
    EXPECT_EQ(z.Uncompress("", 0, out, n), Z_BUF_ERROR);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(n, 0);
    // Compressing nothing still gives a complete zlib stream, which inflates to zero bytes with
    // success. Zero bytes of input, as above, are no stream at all and fail.
    ASSERT_EQ(z.Compress("", 0, out, n, 6), 0);
    void* back = nullptr;
    int m = -1;
    EXPECT_EQ(z.Uncompress(out, n, back, m), 0);
    EXPECT_EQ(m, 0);
    std::free(out);
    std::free(back);

    // 4096 fills exactly one step, 4097 leaves a single byte for a second one, and 100000 takes 25
    // steps.
    for (int size : {4096, 4097, 100000}) {
        std::vector<BYTE> src(static_cast<size_t>(size));
        // The pattern repeats after 251 bytes, which does not divide 4096, so neighbouring steps
        // differ and a lost, repeated or swapped step shows up in the comparison.
        for (int i = 0; i < size; ++i)
            src[static_cast<size_t>(i)] = static_cast<BYTE>(i * 7 % 251);
        ASSERT_EQ(z.Compress(src.data(), size, out, n, 6), 0);
        ASSERT_EQ(z.Uncompress(out, n, back, m), 0);
        ASSERT_EQ(m, size);
        EXPECT_EQ(std::memcmp(back, src.data(), src.size()), 0);
        // A cut stream and a ceiling below the size both fail without output.
        void* none = reinterpret_cast<void*>(1);
        int k = -1;
        // The missing byte belongs to the checksum at the end of the stream. All the data can be
        // inflated by then, yet the stream has not ended and must be refused.
        EXPECT_NE(z.Uncompress(out, n - 1, none, k), 0);
        EXPECT_EQ(none, nullptr);
        CZStream capped;
        capped.SetMaxOutput(size - 1);
        EXPECT_EQ(capped.Uncompress(out, n, none, k), Z_MEM_ERROR);
        std::free(out);
        std::free(back);
    }
}

// A reply read in place is handed back exactly once, by whichever reader
// holds it when it lets the bytes go: a lost release leaks an in-process
// reply, a second one frees it twice, an early one leaves the reader on
// freed bytes.
TEST(PackReader, AttachedBytesAreReleasedOnceByTheirLastHolder)
{
    struct CHeld
    {
        std::vector<BYTE> bytes;
        int released = 0;
    };
    // Attach hands its last argument back to this callback, which counts the call instead of
    // freeing anything. The counters live outside the inner block because the reader's destructor
    // still updates them.
    const auto release = [](void* p) { ++static_cast<CHeld*>(p)->released; };
    CHeld a, b;
    PackStream s;
    ASSERT_TRUE(s.AppendInt(7) && s.AppendInt(8));
    a.bytes = b.bytes = Bytes(s);
    {
        PackReader r;
        r.Attach(a.bytes.data(), a.bytes.size(), release, &a);
        DWORD v = 0;
        ASSERT_TRUE(r.ReadInt(v));
        EXPECT_EQ(v, 7u);
        // Set aside while other calls run, then back: nothing let go yet.
        PackReader kept;
        // The swap moves the bytes, the read position and the duty to release them into kept, and
        // leaves r empty for the next Attach.
        kept.Swap(r);
        r.Attach(b.bytes.data(), b.bytes.size(), release, &b);
        EXPECT_EQ(a.released, 0);
        EXPECT_EQ(b.released, 0);
        r.Empty();
        EXPECT_EQ(b.released, 1);
        r.Swap(kept);
        EXPECT_EQ(a.released, 0);
        // Reading 8, the second integer, proves that the position survived both swaps; a reset one
        // would give 7 again.
        ASSERT_TRUE(r.ReadInt(v));
        EXPECT_EQ(v, 8u);
        kept.Empty();  // holds nothing of its own now
        EXPECT_EQ(a.released, 0);
        // A new reply releases the one before; the end releases the last.
        r.Attach(b.bytes.data(), b.bytes.size(), release, &b);
        EXPECT_EQ(a.released, 1);
        // Fill fails on empty input but still lets go of the bytes held before it, which is the
        // second release of b.
        ASSERT_TRUE(r.Fill(nullptr, 0) == false);
        EXPECT_EQ(b.released, 2);
        // Left attached on purpose: the end of the block destroys r, and that brings a to its
        // second release.
        r.Attach(a.bytes.data(), a.bytes.size(), release, &a);
    }
    EXPECT_EQ(a.released, 2);
    EXPECT_EQ(b.released, 2);
}

// The stored form (no deflate pass) is a zlib stream every inflater reads:
// zlib's own uncompress, CZStream, and a PackStream stored or deflated by
// size; a cut stored stream or a wrong checksum fails.
TEST(ZStream, StoredStreamsInflateEverywhere)
{
    // A stored block holds at most 65535 bytes, so 65535 fits in one, 65536 needs a second one for
    // its last byte, and 200000 needs at least four. Size 0 must still give a complete stream.
    for (int size : {0, 1, 2047, 2048, 65535, 65536, 200000}) {
        std::vector<BYTE> src(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i)
            src[static_cast<size_t>(i)] = static_cast<BYTE>(i * 13 % 251);
        void* out = nullptr;
        int n = 0;
        ASSERT_EQ(CZStream::Store(src.data(), size, out, n), 0) << size;
        // The spare byte gives uncompress a real buffer even when size is 0, and room to show an
        // output that is one byte too long.
        std::vector<BYTE> plain(src.size() + 1);
        uLongf plainLength = static_cast<uLongf>(plain.size());
        ASSERT_EQ(uncompress(plain.data(), &plainLength, static_cast<const Bytef*>(out), static_cast<uLong>(n)), Z_OK)
            << size;
        ASSERT_EQ(plainLength, static_cast<uLongf>(size));
        EXPECT_TRUE(std::equal(src.begin(), src.end(), plain.begin()));
        CZStream z;
        void* back = nullptr;
        int m = -1;
        ASSERT_EQ(z.Uncompress(out, n, back, m), 0) << size;
        EXPECT_EQ(m, size);
        std::free(back);
        // A failed Uncompress sets back to NULL, so nothing has to be freed after this call or the
        // next one.
        EXPECT_NE(z.Uncompress(out, n - 1, back, m), 0) << size;
        // The last byte is part of the Adler-32 checksum, so flipping one bit leaves the data
        // intact and tests the checksum alone.
        static_cast<BYTE*>(out)[n - 1] ^= 1;
        EXPECT_NE(z.Uncompress(out, n, back, m), 0) << size;
        std::free(out);
        if (size == 0)
            continue;
        for (int level : {PACK_LEVEL_AUTO, PACK_STORED, 1, 6}) {
            PackStream s;
            ASSERT_TRUE(s.Append(src.data(), src.size()));
            ASSERT_TRUE(s.Compress(level));
            PackReader r;
            ASSERT_TRUE(r.Fill(s.CompressedData(), s.CompressedLength())) << size << " " << level;
            ASSERT_EQ(r.Size(), src.size());
        }
    }
}

TEST(ZStream, InflationStopsAtTheCeilingAndGrowsWithItsOutput)
{
    // 8 MB that does not compress: the old inflater reserved input x 10
    // (80 MB) before the first output byte.
    std::vector<BYTE> src(8 << 20);
    // A linear congruential generator with a fixed start gives the same bytes on each run. The top
    // byte is taken because the low bits of such a generator repeat after short periods.
    uint32_t x = 12345;
    for (BYTE& b : src)
        b = static_cast<BYTE>((x = x * 1103515245u + 12345u) >> 24);
    CZStream z;
    void* packed = nullptr;
    int n = 0;
    ASSERT_EQ(z.Compress(src.data(), static_cast<int>(src.size()), packed, n, 1), 0);

    // Measures how much heap Uncompress has taken by its first progress call, which shows whether
    // it reserves for the whole output up front.
    struct Probe : CZStream
    {
        size_t base = 0, firstGrowth = 0;
        bool seen = false;
        static size_t InUse()
        {
            // glibc serves large blocks by mmap and counts them in hblkhd, not in uordblks, so
            // both are needed to see a big output buffer.
            const struct mallinfo2 m = mallinfo2();
            return m.uordblks + m.hblkhd;
        }
        void OnProgress(int) override
        {
            if (!seen)
                firstGrowth = InUse() - std::min(base, InUse());
            seen = true;
        }
    };
    Probe p;
    p.m_bProgress = TRUE;
    // Taken after the compression, so that src and packed are already in the base and don't count
    // as growth.
    p.base = Probe::InUse();
    void* out = nullptr;
    int m = 0;
    ASSERT_EQ(p.Uncompress(packed, n, out, m), 0);
    EXPECT_EQ(m, static_cast<int>(src.size()));
    EXPECT_EQ(std::memcmp(out, src.data(), src.size()), 0);
    // 4 MB is half of the final output, so a buffer of the full size reserved at the start would
    // fail here.
    EXPECT_LT(p.firstGrowth, size_t{4} << 20);
    std::free(out);

    // The ceiling holds exactly: its own size inflates, one byte less fails.
    const int size = static_cast<int>(src.size());
    for (int ceiling : {size, size + 1, size - 1, 4096}) {
        CZStream capped;
        capped.SetMaxOutput(ceiling);
        void* got = nullptr;
        int k = 0;
        EXPECT_EQ(capped.Uncompress(packed, n, got, k), ceiling >= size ? 0 : Z_MEM_ERROR) << ceiling;
        EXPECT_EQ(got == nullptr, ceiling < size);
        std::free(got);
    }
    std::free(packed);

    // A reader given a ceiling reports why it stayed empty, and the next
    // inflation on the same thread reads its own input, not the stopped one's.
    PackStream zeros;
    std::vector<BYTE> block(1 << 20, 0);
    for (int i = 0; i < 4; ++i)
        zeros.Append(block.data(), block.size());
    ASSERT_TRUE(zeros.Compress());
    PackReader r;
    // Starts at a value that neither call is expected to report, so the checks prove that Fill
    // writes the status on failure and on success alike.
    int status = 1;
    EXPECT_FALSE(r.Fill(zeros.CompressedData(), zeros.CompressedLength(), 1 << 20, &status));
    EXPECT_EQ(status, Z_MEM_ERROR);
    EXPECT_EQ(r.Size(), 0u);
    // The four blocks inflate to exactly 4 MB, so this ceiling is just reached and must be
    // accepted.
    EXPECT_TRUE(r.Fill(zeros.CompressedData(), zeros.CompressedLength(), 4 << 20, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(r.Size(), size_t{4} << 20);
}

TEST(ZStream, ProgressOfLargeSources)
{
    struct Probe : CZStream
    {
        // -1 means that no progress was reported. Later calls overwrite earlier ones, so the check
        // sees the final step, which must reach 100 once the whole source is consumed.
        int last = -1;
        void OnProgress(int p) override { last = p; }
    };
    Probe p;
    p.m_bProgress = TRUE;
    std::vector<BYTE> src(20000000, 'a');
    void* out = nullptr;
    int n = 0;
    ASSERT_EQ(p.Compress(src.data(), static_cast<int>(src.size()), out, n, 1), 0);
    EXPECT_EQ(p.last, 100);
    std::free(out);
}

}  // namespace
