// Private to SqlRelay: the one budget for the inflated bytes of all requests
// in flight, and the measure of a request's inflated size that is reserved
// against it before the request is inflated.
#pragma once

#include "MxWinTypes.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace relay {

class CInflateBudget
{
public:
    using Clock = std::chrono::steady_clock;

    // Bytes all requests in flight may hold inflated at once.
    void SetLimit(size_t bytes);
    // Takes n bytes, waiting for room until the deadline. False when there is
    // none by then, or when n exceeds the whole limit.
    bool Reserve(size_t n, Clock::time_point deadline);
    void Release(size_t n);
    size_t InUse();

private:
    std::mutex m_lock;
    std::condition_variable m_room;
    size_t m_limit = 0;
    size_t m_inUse = 0;
};

// A reservation that gives its bytes back when it goes.
class CInflateReservation
{
public:
    CInflateReservation(CInflateBudget& budget, size_t n, CInflateBudget::Clock::time_point deadline)
        : m_budget(budget), m_n(n), m_held(budget.Reserve(n, deadline))
    {
    }
    ~CInflateReservation()
    {
        if (m_held)
            m_budget.Release(m_n);
    }
    CInflateReservation(const CInflateReservation&) = delete;
    CInflateReservation& operator=(const CInflateReservation&) = delete;
    explicit operator bool() const { return m_held; }

private:
    CInflateBudget& m_budget;
    size_t m_n;
    bool m_held;
};

enum class InflatedSize {
    Ok,
    TooLarge,
    Corrupt
};

// The size one zlib stream inflates to, counted through a small scratch
// buffer (nothing of the output is kept); TooLarge as soon as it passes
// ceiling. Bytes after the stream's end are not counted.
InflatedSize MeasureInflated(const BYTE* data, int length, size_t ceiling, size_t& size);

}  // namespace relay
