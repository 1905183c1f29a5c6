// Guards the gateway's inflation of a request within the shared budget: a
// request holds only the steps it has produced, requests that grow at the
// same time do not wait on each other's halves, and nothing stays reserved
// after a request that fails or ends.
#include "InflateBudgetInt.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using relay::CInflateBudget;
using relay::CInflatedRequest;
using Clock = CInflateBudget::Clock;
using std::chrono::milliseconds;

constexpr size_t kMiB = size_t{1} << 20;

std::vector<BYTE> Deflated(size_t size)
{
    std::vector<BYTE> plain(size);
    for (size_t i = 0; i < size; ++i)
        plain[i] = static_cast<BYTE>((i * 7) ^ (i >> 9));
    uLongf n = compressBound(static_cast<uLong>(size));
    std::vector<BYTE> out(n);
    compress2(out.data(), &n, plain.data(), static_cast<uLong>(size), 6);
    out.resize(n);
    return out;
}

size_t Measured(const std::vector<BYTE>& z)
{
    size_t size = 0;
    EXPECT_EQ(relay::MeasureInflated(z.data(), static_cast<int>(z.size()), 64 * kMiB, size), relay::InflatedSize::Ok);
    return size;
}

TEST(InflatedRequest, GrowsInReservedStepsAndFallsBackToTheWholeSize)
{
    struct Case
    {
        const char* what;
        size_t limit, heldByOthers;
        bool othersLetGo;  // once the request waits for room; else they keep what they hold
        size_t size;
        CInflatedRequest::Result result;
    };
    const Case cases[] = {
        {"room for every step", 16 * kMiB, 0, false, 6 * kMiB, CInflatedRequest::Ok},
        // Steps of 1, 2 and 4 MiB fit beside the others' 3 MiB, the last 2
        // do not: the request gives its 4 back and waits for all 6 at once.
        {"a step without room waits for the whole size", 8 * kMiB, 3 * kMiB, true, 6 * kMiB, CInflatedRequest::Ok},
        {"no room for the whole size in time", 8 * kMiB, 3 * kMiB, false, 6 * kMiB, CInflatedRequest::Busy},
        {"larger than the budget", 4 * kMiB, 0, false, 5 * kMiB, CInflatedRequest::Busy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInflateBudget budget;
        budget.SetLimit(c.limit);
        ASSERT_TRUE(budget.Reserve(c.heldByOthers, Clock::now()));
        // The others let go only once the request waits (holding nothing) for
        // the whole size; a request the others let go of has a deadline far
        // beyond that, one that must find no room the short one.
        std::thread others;
        if (c.othersLetGo)
            others = std::thread([&] {
                for (int i = 0; i < 12000 && budget.Waiting() == 0; ++i)
                    std::this_thread::sleep_for(milliseconds(10));
                EXPECT_EQ(budget.InUse(), c.heldByOthers) << "the request gave its steps back";
                budget.Release(c.heldByOthers);
            });
        const size_t othersAtEnd = c.othersLetGo ? 0 : c.heldByOthers;
        const std::vector<BYTE> z = Deflated(c.size);
        {
            CInflatedRequest r(budget);
            const auto deadline = Clock::now() + (c.othersLetGo ? milliseconds(120000) : milliseconds(300));
            EXPECT_EQ(r.Inflate(z.data(), static_cast<int>(z.size()), Measured(z), deadline), c.result);
            if (others.joinable())
                others.join();
            if (c.result == CInflatedRequest::Ok) {
                EXPECT_EQ(r.Size(), c.size);
                EXPECT_EQ(r.Held(), c.size) << "the finished buffer is reserved, no more";
                EXPECT_EQ(budget.InUse(), othersAtEnd + c.size);
            } else {
                EXPECT_EQ(r.Data(), nullptr);
                EXPECT_EQ(budget.InUse(), othersAtEnd) << "a refused request holds nothing";
            }
        }
        EXPECT_EQ(budget.InUse(), othersAtEnd);
    }
}

TEST(InflatedRequest, RequestsGrowingTogetherAreAllServedWithinTheBudget)
{
    // Six requests of 5 MiB in a budget of 12 MiB: at most two fit at once.
    CInflateBudget budget;
    budget.SetLimit(12 * kMiB);
    const std::vector<BYTE> z = Deflated(5 * kMiB);
    const size_t size = Measured(z);
    std::vector<int> results(6, -1);
    std::vector<std::thread> threads;
    size_t peak = 0;
    std::atomic<bool> stop{false};
    std::thread watch([&] {
        while (!stop) {
            peak = std::max(peak, budget.InUse());
            std::this_thread::yield();
        }
    });
    for (int& result : results)
        threads.emplace_back([&] {
            CInflatedRequest r(budget);
            result = r.Inflate(z.data(), static_cast<int>(z.size()), size, Clock::now() + std::chrono::seconds(20));
            std::this_thread::sleep_for(milliseconds(20));  // the request runs
        });
    for (std::thread& t : threads)
        t.join();
    stop = true;
    watch.join();
    for (int result : results)
        EXPECT_EQ(result, CInflatedRequest::Ok);
    EXPECT_LE(peak, 12 * kMiB);
    EXPECT_EQ(budget.InUse(), 0u);
}

TEST(InflatedRequest, AStreamThatIsNotTheMeasuredOneIsCorruptAndFreed)
{
    CInflateBudget budget;
    budget.SetLimit(16 * kMiB);
    const std::vector<BYTE> z = Deflated(3 * kMiB);
    for (const size_t told : {size_t{3} * kMiB - 1, size_t{3} * kMiB + 1}) {
        CInflatedRequest r(budget);
        EXPECT_EQ(r.Inflate(z.data(), static_cast<int>(z.size()), told, Clock::now()), CInflatedRequest::Corrupt);
        EXPECT_EQ(budget.InUse(), 0u);
    }
    CInflatedRequest r(budget);
    EXPECT_EQ(r.Inflate(z.data(), static_cast<int>(z.size() / 2), 3 * kMiB, Clock::now()), CInflatedRequest::Corrupt);
    EXPECT_EQ(budget.InUse(), 0u);
}

}  // namespace
