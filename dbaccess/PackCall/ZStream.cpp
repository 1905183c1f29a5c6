// zlib wrapper of the packed-call transport: both directions grow their output
// by a step estimated from the input size and trim it at the end.
#include "ZStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
constexpr size_t kStep = 4096;
}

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

// Makes room for at least one more 4096-byte piece; false (status -4) when the
// allocation fails or the ceiling would be passed.
bool CZStream::Grow(Bytef*& buf, size_t& capacity, size_t used, size_t step)
{
    if (capacity - used >= kStep)
        return true;
    size_t want = capacity + step * kStep;
    if (m_nMaxOutput > 0 && want > static_cast<size_t>(m_nMaxOutput) + kStep)
        want = static_cast<size_t>(m_nMaxOutput) + kStep;
    if (want - used < kStep) {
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
    const size_t step = (static_cast<size_t>(length) / static_cast<size_t>(m_nDeflateRatio) + kStep) / kStep;
    std::memset(&m_z, 0, sizeof m_z);
    if ((m_nStatus = deflateInit2(&m_z, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY)) != Z_OK)
        return m_nStatus;

    const auto* src = static_cast<const Bytef*>(source);
    size_t pos = 0, capacity = 0, used = 0;
    Bytef* buf = nullptr;
    auto run = [&](int flush) {
        if (!Grow(buf, capacity, used, step))
            return false;
        m_z.next_out = buf + used;
        m_z.avail_out = kStep;
        m_nStatus = deflate(&m_z, flush);
        used += kStep - m_z.avail_out;
        if (m_bProgress)
            OnProgress(Percent(m_z.total_in));
        return m_nStatus == Z_OK;
    };
    for (;;) {
        if (m_z.avail_in == 0) {
            if (pos >= static_cast<size_t>(length))
                break;
            const size_t n = std::min(kStep, static_cast<size_t>(length) - pos);
            m_z.next_in = const_cast<Bytef*>(src + pos);
            m_z.avail_in = static_cast<uInt>(n);
            pos += n;
        }
        if (!run(Z_NO_FLUSH))
            break;
    }
    if (m_nStatus == Z_OK)
        while (run(Z_FINISH)) {
        }
    deflateEnd(&m_z);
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

int CZStream::Uncompress(const void* source, int length, void*& out, int& outLength)
{
    out = nullptr;
    outLength = 0;
    m_nStatus = 0;
    if (length <= 0 || !source)
        return m_nStatus = Z_BUF_ERROR;
    m_nSourceLength = length;
    size_t step = (static_cast<size_t>(length) * static_cast<size_t>(m_nInflateRatio) + kStep) / kStep;
    std::memset(&m_z, 0, sizeof m_z);
    if ((m_nStatus = inflateInit(&m_z)) != Z_OK)
        return m_nStatus;

    const auto* src = static_cast<const Bytef*>(source);
    size_t pos = 0, capacity = 0, used = 0;
    Bytef* buf = nullptr;
    for (;;) {
        if (m_z.avail_in == 0 && pos < static_cast<size_t>(length)) {
            const size_t n = std::min(kStep, static_cast<size_t>(length) - pos);
            m_z.next_in = const_cast<Bytef*>(src + pos);
            m_z.avail_in = static_cast<uInt>(n);
            pos += n;
        }
        if (!Grow(buf, capacity, used, step))
            break;
        m_z.next_out = buf + used;
        m_z.avail_out = kStep;
        const uInt inBefore = m_z.avail_in;
        m_nStatus = inflate(&m_z, Z_NO_FLUSH);
        const size_t produced = kStep - m_z.avail_out;
        used += produced;
        if (m_bProgress)
            OnProgress(Percent(m_z.total_in));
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
        if (produced == 0 && inBefore == m_z.avail_in && pos >= static_cast<size_t>(length)) {
            m_nStatus = Z_BUF_ERROR;
            break;
        }
    }
    inflateEnd(&m_z);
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
