// Guards the once-a-process guard of window files: each call site (and each
// instantiation of a template holding one) runs its work once, work that
// comes back to its own site does not run it again, and of threads racing to
// the first call exactly one runs it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "MxOnce.h"

namespace {

int SiteA()
{
    static int runs = 0;
    if (!mx::FirstCall([] {}))
        return runs;
    return ++runs;
}

int SiteB()
{
    static int runs = 0;
    if (!mx::FirstCall([] {}))
        return runs;
    return ++runs;
}

template <int N>
int PerKind()
{
    static int runs = 0;
    if (!mx::FirstCall([] {}))
        return runs;
    return ++runs;
}

int g_reentered = 0;
void ComesBack()
{
    if (!mx::FirstCall([] {}))
        return;
    ++g_reentered;
    ComesBack();
}

}  // namespace

TEST(FirstCall, EachSiteAndEachInstantiationRunsOnceAndComingBackFindsItTaken)
{
    struct Case
    {
        const char* name;
        int (*site)();
    } const cases[] = {{"site A", &SiteA}, {"site B", &SiteB}, {"kind 1", &PerKind<1>}, {"kind 2", &PerKind<2>}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(1, c.site());
        EXPECT_EQ(1, c.site());
        EXPECT_EQ(1, c.site());
    }
    ComesBack();
    ComesBack();
    EXPECT_EQ(1, g_reentered);
}

TEST(FirstCall, OfThreadsRacingToTheFirstCallExactlyOneRunsTheWork)
{
    std::atomic<int> runs{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            while (!go.load())
                std::this_thread::yield();
            if (mx::FirstCall([] {}))
                ++runs;
        });
    go = true;
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(1, runs.load());
}
