// zlib wrapper of the packed-call transport. Deflating grows its output by a
// step estimated from the input size; inflating starts small and doubles as
// output arrives, never past the caller's ceiling. Both trim at the end.
#include "ZStream.h"
#include "ZStreamInt.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
using zstream::kStep;
// First output block of an inflation: the input times the expected ratio, at
// most this much, so a small hostile input never reserves a large buffer.
constexpr size_t kFirstInflate = 256 * 1024;

// zlib's stream state costs a quarter megabyte to set up; each thread keeps
// one deflate and one inflate state and resets it between operations. A
// nested operation (from OnProgress) uses a fresh state of its own.
struct StreamCache
{
    z_stream deflater{};
    z_stream inflater{};
    int deflateLevel = -1;  // -1: not initialised
    bool inflateReady = false;
    bool deflateBusy = false, inflateBusy = false;
    ~StreamCache()
    {
        if (deflateLevel >= 0)
            deflateEnd(&deflater);
        if (inflateReady)
            inflateEnd(&inflater);
    }
};
thread_local StreamCache t_cache;

// A reset keeps the buffer pointers of the last operation, which may have
// stopped with input left (a refused or truncated stream): they point into
// memory that is gone and must not be read again.
void ClearBuffers(z_stream& z)
{
    z.next_in = nullptr;
    z.avail_in = 0;
    z.next_out = nullptr;
    z.avail_out = 0;
}

// A deflate state for level: the cached one when free, else own.
z_stream* TakeDeflater(z_stream& own, int level, bool& cached, int& status)
{
    StreamCache& c = t_cache;
    cached = !c.deflateBusy;
    if (!cached) {
        std::memset(&own, 0, sizeof own);
        status = deflateInit2(&own, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
        return &own;
    }
    if (c.deflateLevel == level) {
        status = deflateReset(&c.deflater);
    } else {
        if (c.deflateLevel >= 0)
            deflateEnd(&c.deflater);
        std::memset(&c.deflater, 0, sizeof c.deflater);
        status = deflateInit2(&c.deflater, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
        c.deflateLevel = status == Z_OK ? level : -1;
    }
    c.deflateBusy = status == Z_OK;
    ClearBuffers(c.deflater);
    return &c.deflater;
}

void GiveDeflater(z_stream* z, bool cached)
{
    if (cached)
        t_cache.deflateBusy = false;
    else
        deflateEnd(z);
}

z_stream* TakeInflater(z_stream& own, bool& cached, int& status)
{
    StreamCache& c = t_cache;
    cached = !c.inflateBusy;
    if (!cached) {
        std::memset(&own, 0, sizeof own);
        status = inflateInit(&own);
        return &own;
    }
    if (c.inflateReady) {
        status = inflateReset(&c.inflater);
    } else {
        std::memset(&c.inflater, 0, sizeof c.inflater);
        status = inflateInit(&c.inflater);
        c.inflateReady = status == Z_OK;
    }
    c.inflateBusy = status == Z_OK;
    ClearBuffers(c.inflater);
    return &c.inflater;
}

void GiveInflater(z_stream* z, bool cached)
{
    if (cached)
        t_cache.inflateBusy = false;
    else
        inflateEnd(z);
}

}  // namespace

CZStream::CZStream() = default;

void CZStream::OnProgress(int) {}

int CZStream::Percent(uLong consumed) const
{
    if (m_nSourceLength <= 0)
        return 100;
    if (m_nSourceLength <= 10000000)
        return static_cast<int>(consumed * 100 / static_cast<uLong>(m_nSourceLength));
    return static_cast<int>(consumed / (static_cast<uLong>(m_nSourceLength) / 100));
}

// Makes room for at least one more 4096-byte piece: the first block is first
// bytes, each later growth doubles the buffer (at least one piece more),
// never past the ceiling and one piece. false (status -4) when the
// allocation fails or the ceiling would be passed.
bool CZStream::Grow(Bytef*& buf, size_t& capacity, size_t used, size_t first)
{
    if (capacity - used >= kStep)
        return true;
    size_t want = capacity == 0 ? std::max(first, kStep) : std::max(capacity * 2, capacity + kStep);
    if (m_nMaxOutput > 0 && want > static_cast<size_t>(m_nMaxOutput) + kStep)
        want = static_cast<size_t>(m_nMaxOutput) + kStep;
    if (want < used || want - used < kStep) {
        m_nStatus = Z_MEM_ERROR;
        return false;
    }
    auto* p = static_cast<Bytef*>(std::realloc(buf, want));
    if (!p) {
        m_nStatus = Z_MEM_ERROR;
        return false;
    }
    buf = p;
    capacity = want;
    return true;
}

int CZStream::Compress(const void* source, int length, void*& out, int& outLength, int level)
{
    out = nullptr;
    outLength = 0;
    if (length < 0 || (length > 0 && !source))
        return Z_STREAM_ERROR;
    m_nSourceLength = length;
    m_nStatus = 0;
    const size_t first = (static_cast<size_t>(length) / static_cast<size_t>(m_nDeflateRatio) + kStep) & ~(kStep - 1);
    bool cached = false;
    z_stream& zs = *TakeDeflater(m_z, level, cached, m_nStatus);
    if (m_nStatus != Z_OK)
        return m_nStatus;

    const auto* src = static_cast<const Bytef*>(source);
    size_t capacity = 0, used = 0;
    Bytef* buf = nullptr;
    auto run = [&](int flush) {
        if (!Grow(buf, capacity, used, first))
            return false;
        zs.next_out = buf + used;
        zs.avail_out = kStep;
        m_nStatus = deflate(&zs, flush);
        used += kStep - zs.avail_out;
        if (m_bProgress)
            OnProgress(Percent(zs.total_in));
        return m_nStatus == Z_OK;
    };
    zstream::DeflateInSteps(zs, src, static_cast<size_t>(length), run);
    GiveDeflater(&zs, cached);
    if (m_nStatus == Z_STREAM_END)
        m_nStatus = 0;
    if (m_nStatus != 0) {
        std::free(buf);
        return m_nStatus;
    }
    if (auto* p = static_cast<Bytef*>(std::realloc(buf, used ? used : 1)))
        buf = p;
    out = buf;
    outLength = static_cast<int>(used);
    return 0;
}

int CZStream::Store(const void* source, int length, void*& out, int& outLength)
{
    out = nullptr;
    outLength = 0;
    if (length < 0 || (length > 0 && !source))
        return Z_STREAM_ERROR;
    // Header (deflate, 32 KB window, fastest; a multiple of 31), blocks of at
    // most 65535 bytes each behind {final bit, LEN, ~LEN}, Adler-32 big-endian.
    constexpr size_t kMaxStored = 65535;
    const size_t n = static_cast<size_t>(length);
    const size_t blocks = n == 0 ? 1 : (n + kMaxStored - 1) / kMaxStored;
    const size_t total = 2 + blocks * 5 + n + 4;
    if (total > 0x7fffffff)
        return Z_STREAM_ERROR;
    auto* buf = static_cast<Bytef*>(std::malloc(total));
    if (!buf)
        return Z_MEM_ERROR;
    const auto* src = static_cast<const Bytef*>(source);
    Bytef* p = buf;
    *p++ = 0x78;
    *p++ = 0x01;
    size_t pos = 0;
    for (size_t b = 0; b < blocks; ++b) {
        const size_t len = std::min(kMaxStored, n - pos);
        *p++ = b + 1 == blocks ? 1 : 0;
        p[0] = static_cast<Bytef>(len);
        p[1] = static_cast<Bytef>(len >> 8);
        p[2] = static_cast<Bytef>(~len);
        p[3] = static_cast<Bytef>(~len >> 8);
        p += 4;
        if (len)
            std::memcpy(p, src + pos, len);
        p += len;
        pos += len;
    }
    const uLong sum = adler32(adler32(0L, Z_NULL, 0), src, static_cast<uInt>(n));
    p[0] = static_cast<Bytef>(sum >> 24);
    p[1] = static_cast<Bytef>(sum >> 16);
    p[2] = static_cast<Bytef>(sum >> 8);
    p[3] = static_cast<Bytef>(sum);
    out = buf;
    outLength = static_cast<int>(total);
    return 0;
}

int CZStream::Uncompress(const void* source, int length, void*& out, int& outLength)
{
    out = nullptr;
    outLength = 0;
    m_nStatus = 0;
    if (length <= 0 || !source)
        return m_nStatus = Z_BUF_ERROR;
    m_nSourceLength = length;
    const size_t estimate = static_cast<size_t>(length) * static_cast<size_t>(m_nInflateRatio > 0 ? m_nInflateRatio : 1);
    const size_t first = (std::min(estimate, kFirstInflate) + kStep) & ~(kStep - 1);
    bool cached = false;
    z_stream& zs = *TakeInflater(m_z, cached, m_nStatus);
    if (m_nStatus != Z_OK)
        return m_nStatus;

    const auto* src = static_cast<const Bytef*>(source);
    size_t pos = 0, capacity = 0, used = 0;
    Bytef* buf = nullptr;
    for (;;) {
        if (zs.avail_in == 0 && pos < static_cast<size_t>(length)) {
            const size_t n = std::min(kStep, static_cast<size_t>(length) - pos);
            zs.next_in = const_cast<Bytef*>(src + pos);
            zs.avail_in = static_cast<uInt>(n);
            pos += n;
        }
        if (!Grow(buf, capacity, used, first))
            break;
        zs.next_out = buf + used;
        zs.avail_out = kStep;
        const uInt inBefore = zs.avail_in;
        m_nStatus = inflate(&zs, Z_NO_FLUSH);
        const size_t produced = kStep - zs.avail_out;
        used += produced;
        if (m_bProgress)
            OnProgress(Percent(zs.total_in));
        if (m_nMaxOutput > 0 && used > static_cast<size_t>(m_nMaxOutput)) {
            m_nStatus = Z_MEM_ERROR;
            break;
        }
        if (m_nStatus == Z_STREAM_END) {
            m_nStatus = 0;
            break;
        }
        if (m_nStatus != Z_OK)
            break;
        // No progress and no input left: the stream is truncated.
        if (produced == 0 && inBefore == zs.avail_in && pos >= static_cast<size_t>(length)) {
            m_nStatus = Z_BUF_ERROR;
            break;
        }
    }
    GiveInflater(&zs, cached);
    if (m_nStatus != 0) {
        std::free(buf);
        return m_nStatus;
    }
    if (auto* p = static_cast<Bytef*>(std::realloc(buf, used ? used : 1)))
        buf = p;
    out = buf;
    outLength = static_cast<int>(used);
    return 0;
}
