// Private to SqlRelay: the one budget for the inflated bytes of all requests
// in flight, the measure of a request's inflated size before anything of it
// is kept, and the inflation that reserves its buffer in the budget step by
// step as it grows.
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
    // Callers of Reserve waiting for room now.
    int Waiting();
    size_t Limit();

private:
    std::mutex m_lock;
    std::condition_variable m_room;
    size_t m_limit = 0;
    size_t m_inUse = 0;
    int m_waiting = 0;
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

// One request inflated into a buffer of its measured size whose pages are
// used in steps (1 MiB, then doubling), each step reserved in the budget
// before the inflater may write into it: a request holds only what it has
// produced, and a large buffer is a mapping of its own whose unwritten pages
// take no memory and whose pages all go back when it is freed. The first step
// waits for room until the deadline; a later step that finds none gives
// everything back and waits, holding nothing, for the whole size at once (so
// requests that grow at the same time never wait on each other's halves).
// The buffer and its reservation go with the object.
class CInflatedRequest
{
public:
    enum Result {
        Ok,
        Busy,    // no room in the budget by the deadline
        Corrupt  // the stream does not inflate to the measured size
    };

    explicit CInflatedRequest(CInflateBudget& budget) : m_budget(budget) {}
    ~CInflatedRequest() { Drop(); }
    CInflatedRequest(const CInflatedRequest&) = delete;
    CInflatedRequest& operator=(const CInflatedRequest&) = delete;

    // Room the request needs beside its buffer (what the engine makes of its
    // statements), reserved with the buffer's first step, or with the whole.
    void SetExtra(size_t n) { m_extra = n; }
    // Inflates data, whose inflated size MeasureInflated gave as size.
    Result Inflate(const BYTE* data, int length, size_t size, CInflateBudget::Clock::time_point deadline);
    const BYTE* Data() const { return m_buf; }
    size_t Size() const { return m_used; }
    // Bytes reserved for the request now.
    size_t Held() const { return m_held; }
    // Reserves n bytes more until the request is done (what its results
    // take), waiting for room until the deadline (none: not at all); false
    // when there is none.
    bool Hold(size_t n, CInflateBudget::Clock::time_point deadline = {});

private:
    enum class Pass {
        Done,
        Busy,
        Corrupt,
        NeedWhole
    };
    Pass Run(const BYTE* data, int length, size_t size, CInflateBudget::Clock::time_point deadline);
    bool Widen(size_t want, CInflateBudget::Clock::time_point deadline, Pass& why);
    bool Allocate(size_t size);
    void Drop();

    CInflateBudget& m_budget;
    BYTE* m_buf = nullptr;
    size_t m_mapped = 0;  // the mapping's length; 0: the buffer is a malloc block
    size_t m_window = 0;  // bytes of the buffer the inflater may write
    size_t m_used = 0, m_held = 0;
    size_t m_extra = 0;    // SetExtra
    bool m_whole = false;  // the whole size is reserved: no more steps
};

}  // namespace relay
