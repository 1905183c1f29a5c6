// Guards against global-memory handles that are pointers in disguise, lose
// their bytes on reallocation, or miscount locks.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "MxError.h"
#include "MxGlobalMem.h"

// Follows global-memory handles through allocation, locking, reallocation and release, first on
// one thread and then on four at once. Locking yields the address of the bytes, while the handle
// is a different value that survives growth. Locks are counted, so each one needs its own unlock,
// and a freed handle is refused by later calls.
TEST(GlobalMem, HandlesAreNumbersAndLocksCount)
{
    HGLOBAL h = GlobalAlloc(GHND, 10);
    ASSERT_NE(h, nullptr);
    char* p = static_cast<char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(static_cast<void*>(p), h);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p[i], 0);
    EXPECT_GE(GlobalSize(h), 10u);
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
    EXPECT_EQ(GlobalHandle(p), h);
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), DWORD(NO_ERROR));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(GlobalFree(h), h);  // already freed
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFlags(h), UINT(GMEM_INVALID_HANDLE));
}

TEST(GlobalMem, ReAllocKeepsBytesAndHandle)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(h), "abcd", 4);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalReAlloc(h, 1000, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    // This lock stays held through the reallocations below, which is what makes growth without
    // GMEM_MOVEABLE fail.
    const char* p = static_cast<const char*>(GlobalLock(h));
    EXPECT_EQ(std::memcmp(p, "abcd", 4), 0);
    EXPECT_EQ(p[999], 0);
    EXPECT_EQ(GlobalSize(h), 1000u);
    // Locked and not allowed to move: growing fails and changes nothing.
    EXPECT_EQ(GlobalReAlloc(h, 100000, 0), nullptr);
    EXPECT_EQ(GlobalSize(h), 1000u);
    EXPECT_EQ(GlobalReAlloc(h, 2, 0), h);  // shrinking stays in place
    // An unchanged address shows that shrinking did not move the block. This is the second lock
    // held, hence the two unlocks.
    EXPECT_EQ(GlobalLock(h), p);
    GlobalUnlock(h);
    GlobalUnlock(h);
    GlobalFree(h);
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    // A request for zero bytes still yields a real handle, so null is left to mean failure.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalSize(empty), 0u);
    GlobalFree(empty);
}

TEST(GlobalMem, ThreadsShareTheTable)
{
    std::vector<std::thread> threads;
    std::atomic<int> bad{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&bad, t] {
            for (int i = 0; i < 500; ++i) {
                // Each round owns its block alone. The stored number differs for every thread and
                // round, since i stays below 1000: thread 2 in round 7 writes 2007.
                HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
                auto* p = static_cast<int*>(GlobalLock(h));
                *p = t * 1000 + i;
                GlobalUnlock(h);
                GlobalReAlloc(h, 64, GMEM_MOVEABLE);
                // The block may have moved while growing, so it is locked again rather than read
                // through p. A lost or foreign value adds 1 to the count.
                bad += *static_cast<int*>(GlobalLock(h)) != t * 1000 + i;
                GlobalUnlock(h);
                bad += GlobalFree(h) != nullptr;
            }
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(bad.load(), 0);
}
