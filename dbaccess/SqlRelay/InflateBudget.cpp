// The gateway's budget for inflated request bytes: a counter of reserved
// bytes under a limit, with waiters woken as reservations end, and the
// counting pass that tells a request's inflated size before it is inflated.
#include "InflateBudgetInt.h"

#include <algorithm>
#include <cstdlib>
#include <sys/mman.h>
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
    const auto room = [&] { return m_limit - std::min(m_limit, m_inUse) >= n; };
    if (!room()) {
        if (deadline <= Clock::now())
            return false;
        ++m_waiting;
        const bool got = m_room.wait_until(lk, deadline, room);
        --m_waiting;
        if (!got)
            return false;
    }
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

size_t CInflateBudget::Limit()
{
    std::lock_guard<std::mutex> lk(m_lock);
    return m_limit;
}

size_t CInflateBudget::InUse()
{
    std::lock_guard<std::mutex> lk(m_lock);
    return m_inUse;
}

int CInflateBudget::Waiting()
{
    std::lock_guard<std::mutex> lk(m_lock);
    return m_waiting;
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

namespace {
// The first step of a request's buffer; each later one doubles it.
constexpr size_t kFirstStep = size_t{1} << 20;
}  // namespace

CInflatedRequest::Result CInflatedRequest::Inflate(const BYTE* data, int length, size_t size,
                                                   CInflateBudget::Clock::time_point deadline)
{
    Pass p = Run(data, length, size, deadline);
    if (p == Pass::NeedWhole) {
        Drop();
        if (!m_budget.Reserve(size + m_extra, deadline))
            return Busy;
        m_held = size + m_extra;
        m_whole = true;
        p = Run(data, length, size, deadline);
    }
    if (p != Pass::Done)
        Drop();
    return p == Pass::Done ? Ok : p == Pass::Busy ? Busy
                                                  : Corrupt;
}

// The buffer, once room for its first step is reserved: a large one is a
// mapping of its own, so only the pages written take memory.
bool CInflatedRequest::Allocate(size_t size)
{
    if (size <= kFirstStep) {
        m_buf = static_cast<BYTE*>(std::malloc(size));
        return m_buf != nullptr;
    }
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        return false;
    m_buf = static_cast<BYTE*>(p);
    m_mapped = size;
    return true;
}

// Lets the inflater write the first want bytes, their growth reserved first.
bool CInflatedRequest::Widen(size_t want, CInflateBudget::Clock::time_point deadline, Pass& why)
{
    if (!m_whole) {
        // Holding nothing, a request may wait; holding a part, it may not.
        // The first step brings the request's extra room with it.
        const size_t more = want - m_window + (m_held == 0 ? m_extra : 0);
        const bool room = m_held == 0 ? m_budget.Reserve(more, deadline)
                                      : m_budget.Reserve(more, CInflateBudget::Clock::time_point{});
        if (!room) {
            why = m_held == 0 ? Pass::Busy : Pass::NeedWhole;
            return false;
        }
        m_held += more;
    }
    m_window = want;
    return true;
}

CInflatedRequest::Pass CInflatedRequest::Run(const BYTE* data, int length, size_t size,
                                             CInflateBudget::Clock::time_point deadline)
{
    m_used = m_window = 0;
    z_stream zs{};
    if (!data || length <= 0 || inflateInit(&zs) != Z_OK)
        return Pass::Corrupt;
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(length);
    Pass result = Pass::Corrupt;
    for (;;) {
        if (m_used == m_window) {
            const size_t want = m_whole ? size : std::min(size, std::max(kFirstStep, m_window * 2));
            if (want <= m_window)
                break;  // more than measured: not the stream that was measured
            if (!Widen(want, deadline, result))
                break;
            if (!m_buf && !Allocate(size)) {
                result = Pass::Busy;
                break;
            }
        }
        zs.next_out = m_buf + m_used;
        zs.avail_out = static_cast<uInt>(std::min<size_t>(m_window - m_used, 1u << 30));
        const uInt before = zs.avail_out;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        m_used += before - zs.avail_out;
        if (rc == Z_STREAM_END) {
            result = m_used == size ? Pass::Done : Pass::Corrupt;
            break;
        }
        if (rc != Z_OK && !(rc == Z_BUF_ERROR && zs.avail_out == 0))
            break;
    }
    inflateEnd(&zs);
    return result;
}

bool CInflatedRequest::Hold(size_t n, CInflateBudget::Clock::time_point deadline)
{
    if (!m_budget.Reserve(n, deadline))
        return false;
    m_held += n;
    return true;
}

void CInflatedRequest::Drop()
{
    if (m_mapped)
        munmap(m_buf, m_mapped);
    else
        std::free(m_buf);
    m_buf = nullptr;
    m_mapped = m_window = m_used = 0;
    if (m_held)
        m_budget.Release(m_held);
    m_held = 0;
    m_whole = false;
}

}  // namespace relay
