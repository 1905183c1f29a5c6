// Guards the growable arrays against losing entries on insert and removal
// at the edges, and against removal past the end touching memory.
#include <gtest/gtest.h>

#include "MxArray.h"

TEST(MxArray, InsertRemoveAndSizeAtTheEdges)
{
    CStringArray a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(0, a.Add("b"));
    a.InsertAt(0, "a");
    a.InsertAt(2, "c");
    a.InsertAt(5, "x");  // past the end: pads with empty texts
    ASSERT_EQ(6, a.GetSize());
    EXPECT_STREQ("a", a[0]);
    EXPECT_STREQ("c", a.GetAt(2));
    EXPECT_STREQ("", a[3]);
    a.RemoveAt(3, 10);  // clipped at the end
    EXPECT_EQ(3, a.GetSize());
    a.RemoveAt(7);  // outside: nothing
    a.RemoveAt(-1);
    EXPECT_EQ(2, a.GetUpperBound());
    a.SetSize(1, 64);
    EXPECT_EQ(1, a.GetCount());
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());

    CPtrArray p;
    int x = 0;
    p.Add(&x);
    p.SetAt(0, nullptr);
    EXPECT_EQ(nullptr, p[0]);
}
