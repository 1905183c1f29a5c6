// The gateway's budget for inflated request bytes: a counter of reserved
// bytes under a limit, with waiters woken as reservations end, and the
// counting pass that tells a request's inflated size before it is inflated.
#include "InflateBudgetInt.h"

#include <algorithm>
#include <zlib.h>

namespace relay {

void CInflateBudget::SetLimit(size_t bytes)
{
    {
        std::lock_guard<std::mutex> lk(m_lock);
        m_limit = bytes;
    }
    m_room.notify_all();
}

bool CInflateBudget::Reserve(size_t n, Clock::time_point deadline)
{
    std::unique_lock<std::mutex> lk(m_lock);
    if (n > m_limit)
        return false;
    if (!m_room.wait_until(lk, deadline, [&] { return m_limit - std::min(m_limit, m_inUse) >= n; }))
        return false;
    m_inUse += n;
    return true;
}

void CInflateBudget::Release(size_t n)
{
    {
        std::lock_guard<std::mutex> lk(m_lock);
        m_inUse -= std::min(m_inUse, n);
    }
    m_room.notify_all();
}

size_t CInflateBudget::InUse()
{
    std::lock_guard<std::mutex> lk(m_lock);
    return m_inUse;
}

InflatedSize MeasureInflated(const BYTE* data, int length, size_t ceiling, size_t& size)
{
    size = 0;
    if (!data || length <= 0)
        return InflatedSize::Corrupt;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return InflatedSize::Corrupt;
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(length);
    Bytef scratch[16384];
    InflatedSize result = InflatedSize::Corrupt;
    for (;;) {
        zs.next_out = scratch;
        zs.avail_out = sizeof scratch;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        size += sizeof scratch - zs.avail_out;
        if (size > ceiling) {
            result = InflatedSize::TooLarge;
            break;
        }
        if (rc == Z_STREAM_END) {
            result = InflatedSize::Ok;
            break;
        }
        // An error, or no room made and nothing left to read: truncated.
        if (rc != Z_OK && !(rc == Z_BUF_ERROR && zs.avail_out == 0))
            break;
    }
    inflateEnd(&zs);
    return result;
}

}  // namespace relay
