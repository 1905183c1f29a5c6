// The clock of the ledger benchmarks: milliseconds since a point, and the
// best of three runs of a step.
#pragma once

#include <chrono>
#include <functional>

namespace benchbook {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The best of three runs of fn, in ms; -1 when a run fails.
inline double Best(const std::function<bool()>& fn)
{
    double best = -1;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = Clock::now();
        if (!fn())
            return -1;
        const double ms = Ms(t0);
        best = best < 0 || ms < best ? ms : best;
    }
    return best;
}

}  // namespace benchbook
