// Guards the arrays the modules hand each other against lost or shifted
// elements when they grow, shrink or take insertions in the middle.
#include <gtest/gtest.h>

#include "MxColl.h"

namespace {

std::string Joined(const CStringArray& a)
{
    std::string s;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        s += (i ? "," : "") + a[i].str();
    return s;
}

}  // namespace

TEST(Coll, StringArrayKeepsOrderThroughEdits)
{
    CStringArray a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.Add("甲"), 0);
    EXPECT_EQ(a.Add("乙"), 1);
    a.InsertAt(1, "丙");
    EXPECT_EQ(Joined(a), "甲,丙,乙");
    a.InsertAt(0, "x", 2);
    EXPECT_EQ(Joined(a), "x,x,甲,丙,乙");
    a.RemoveAt(0, 2);
    a.SetAtGrow(4, "末");
    EXPECT_EQ(Joined(a), "甲,丙,乙,,末");
    EXPECT_EQ(a.GetUpperBound(), 4);
    a[3] = "丁";
    CStringArray b;
    b.Add("戊");
    EXPECT_EQ(a.Append(b), 5);
    EXPECT_EQ(Joined(a), "甲,丙,乙,丁,末,戊");
    b.Copy(a);
    a.SetSize(2);
    EXPECT_EQ(Joined(a), "甲,丙");
    EXPECT_EQ(b.GetCount(), 6);
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(Coll, PtrArrayGrowsWithNullPointers)
{
    int x = 1;
    CPtrArray p;
    p.SetAtGrow(2, &x);
    ASSERT_EQ(p.GetSize(), 3);
    EXPECT_EQ(p[0], nullptr);
    EXPECT_EQ(p[1], nullptr);
    EXPECT_EQ(p.GetAt(2), &x);
}
