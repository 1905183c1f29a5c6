// Guards against a message-borne object number that reaches a dead or a
// foreign object: numbers stay unique, leave with their object and are
// never handed out again.
#include <gtest/gtest.h>

#include "MxLiveDispatch.h"
#include "TestLedgerObject.h"

using namespace comtest;

TEST(LiveDispatch, NumbersFindOnlyLiveObjects)
{
    auto* a = new CTestLedger();
    auto* b = new CTestLedger();
    const LONG na = mx::AddLiveDispatch(a);
    const LONG nb = mx::AddLiveDispatch(b);
    EXPECT_GT(na, 0);
    EXPECT_NE(na, nb);
    EXPECT_EQ(mx::AddLiveDispatch(a), na);  // the same object keeps its number
    EXPECT_EQ(mx::FindLiveDispatch(na), a);
    EXPECT_EQ(mx::FindLiveDispatch(nb), b);
    EXPECT_EQ(a->GetRefCount(), 1u);  // the table holds no reference

    mx::RemoveLiveDispatch(na);
    EXPECT_EQ(mx::FindLiveDispatch(na), nullptr);
    const LONG na2 = mx::AddLiveDispatch(a);
    EXPECT_NE(na2, na);  // a number once taken away is never given again
    EXPECT_EQ(mx::FindLiveDispatch(na), nullptr);

    for (LONG n : {0, -1, 1, 0x800, 0x7FFFFFFF})
        EXPECT_EQ(mx::FindLiveDispatch(n), nullptr) << n;
    EXPECT_EQ(mx::AddLiveDispatch(nullptr), 0);
    mx::RemoveLiveDispatch(12345);  // unknown: nothing happens

    mx::RemoveLiveDispatch(na2);
    mx::RemoveLiveDispatch(nb);
    a->Release();
    b->Release();
}
