// Writing and checked reading of title and foot blobs.
#include "TitleBlob.h"

#include <cstring>

#include "MxGlobalMem.h"

namespace mx::grid {

namespace {

void PutLong(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t GetLong(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint32_t>(u[0]) | (static_cast<uint32_t>(u[1]) << 8) | (static_cast<uint32_t>(u[2]) << 16) |
           (static_cast<uint32_t>(u[3]) << 24);
}

}  // namespace

std::string WriteBandBlob(const CReportBand& band, std::string_view tag)
{
    std::string out;
    const int n = band.GetCount();
    if (n == 0) {
        PutLong(out, 0);
        return out;
    }
    out.reserve(4 + kBlobHeaderSize + GRID_TITLE_CELL_SIZE * static_cast<size_t>(n));
    PutLong(out, static_cast<uint32_t>(kBlobHeaderSize + GRID_TITLE_CELL_SIZE * static_cast<size_t>(n)));
    out.append(tag.substr(0, kBlobTagSize));
    PutLong(out, static_cast<uint32_t>(n));
    PutLong(out, static_cast<uint32_t>(band.m_nHeight));
    for (int i = 0; i < n; ++i)
        out.append(reinterpret_cast<const char*>(band.GetAt(i)), GRID_TITLE_CELL_SIZE);
    return out;
}

HGLOBAL BytesToGlobal(std::string_view bytes)
{
    HGLOBAL h = ::GlobalAlloc(GHND, bytes.size());
    if (!h)
        return nullptr;
    void* p = ::GlobalLock(h);
    if (!p) {
        ::GlobalFree(h);
        return nullptr;
    }
    std::memcpy(p, bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    return h;
}

std::string GlobalToBytes(HGLOBAL hMem)
{
    if (!hMem)
        return {};
    const SIZE_T n = ::GlobalSize(hMem);
    const void* p = n ? ::GlobalLock(hMem) : nullptr;
    if (!p)
        return {};
    std::string out(static_cast<const char*>(p), n);
    ::GlobalUnlock(hMem);
    return out;
}

BlobRead ParseBandBlob(std::string_view bytes, std::string_view tag, BandBlob& out)
{
    if (bytes.size() < 4)
        return BlobRead::Refused;
    const uint64_t length = GetLong(bytes.data());
    if (length == 0)
        return BlobRead::Empty;
    if (length > bytes.size() - 4)
        return BlobRead::Refused;
    if (length < kBlobTagSize)
        return BlobRead::Refused;
    if (bytes.substr(4, kBlobTagSize) != tag)
        return BlobRead::ForeignTag;
    if (length < kBlobHeaderSize)
        return BlobRead::Refused;
    const auto count = static_cast<int32_t>(GetLong(bytes.data() + 4 + kBlobTagSize));
    const auto height = static_cast<int32_t>(GetLong(bytes.data() + 8 + kBlobTagSize));
    // 64-bit arithmetic: a count near 2^31 times 408 cannot wrap around.
    if (count < 0 || length < kBlobHeaderSize + GRID_TITLE_CELL_SIZE * static_cast<uint64_t>(count))
        return BlobRead::Refused;
    out.dwLength = static_cast<DWORD>(length);
    out.nHeight = height;
    out.cells.resize(static_cast<size_t>(count));
    const auto* p = reinterpret_cast<const BYTE*>(bytes.data()) + 4 + kBlobHeaderSize;
    for (auto& cell : out.cells) {
        ReadGridTitleCell(p, cell);
        p += GRID_TITLE_CELL_SIZE;
    }
    return BlobRead::Ok;
}

}  // namespace mx::grid
