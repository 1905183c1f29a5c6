// Checked reading of a cell's "PICTURE" record: the header is read here, the
// picture itself by the holder once the record is known to be whole.
#include "CellPictureRecord.h"

#include <cstring>

namespace {

constexpr char kTag[] = "PICTURE";
constexpr DWORD kVersion = 0x01000000;

DWORD Dword(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

size_t Fail(CPictureData& pic, const char** ppszError, const char* why)
{
    pic.Clear();
    if (ppszError)
        *ppszError = why;
    return 0;
}

}  // namespace

size_t ReadPictureRecord(const BYTE* p, size_t n, CPictureData& pic, int* pnKind, const char** ppszError)
{
    constexpr size_t tagBytes = 1 + sizeof(kTag) - 1;
    constexpr size_t head = tagBytes + 12;  // tag, version, kind, count
    if (!p || n < head)
        return Fail(pic, ppszError, "picture record cut short");
    if (p[0] != sizeof(kTag) - 1 || std::memcmp(p + 1, kTag, sizeof(kTag) - 1) != 0)
        return Fail(pic, ppszError, "picture record without its tag");
    if (Dword(p + tagBytes) != kVersion)
        return Fail(pic, ppszError, "picture record of an unknown version");
    const DWORD kind = Dword(p + tagBytes + 4);
    const unsigned long long count = Dword(p + tagBytes + 8);
    size_t used = head;
    if (kind == PICKIND_BMP) {
        if (n - used < 8)
            return Fail(pic, ppszError, "picture record cut short");
        const unsigned long long w = Dword(p + used), h = Dword(p + used + 4);
        used += 8;
        // Width × height × 3 must be the count; compared by division, as
        // the product of two 32-bit sizes and 3 can pass 64 bits.
        const bool sized = w == 0 ? h == 0 && count == 0 : count % 3 == 0 && count / 3 % w == 0 && count / 3 / w == h;
        if (!sized || (w == 0) != (h == 0) || h > 0x7FFFFFFFull)
            return Fail(pic, ppszError, "picture size does not match its pixels");
    } else if (kind != PICKIND_JPG)
        return Fail(pic, ppszError, "picture record of an unknown kind");
    if (count > n - used)
        return Fail(pic, ppszError, "picture count past the end of the record");
    used += static_cast<size_t>(count);
    if (pic.ReadRecord(p, used, static_cast<int>(kind)) != used)
        return Fail(pic, ppszError, "picture record does not read");
    if (pnKind)
        *pnKind = static_cast<int>(kind);
    return used;
}
