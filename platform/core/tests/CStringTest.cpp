// Guards against byte-level string operations matching or cutting inside a
// GB18030 character (trail bytes include '\', '[', ']', '|' and letters).
#include <gtest/gtest.h>

#include <cstring>

#include "CString.h"

TEST(CString, SearchesNeverMatchInsideACharacter)
{
    // "表" is B1 ED; "\" as a trail byte: "\x81\x5C" is one character.
    CString s("\x81\x5C"
              "a\\b");
    EXPECT_EQ(s.Find('\\'), 3);
    EXPECT_EQ(s.ReverseFind('\\'), 3);
    EXPECT_EQ(s.Find("\\b"), 3);
    CString t("\x81"
              "A"
              "a");  // 0x81 0x41 is one character; 'a' follows
    t.MakeLower();
    EXPECT_EQ(t, CString("\x81"
                         "A"
                         "a"));
    t.MakeUpper();
    EXPECT_EQ(t, CString("\x81"
                         "A"
                         "A"));
}

TEST(CString, TrimRightKeepsTrailBytesThatLookLikeTargets)
{
    CString s("\x81"
              "| |");
    s.TrimRight("| ");
    EXPECT_EQ(s, CString("\x81"
                         "|"));
    CString w("  中文  ");
    w.Trim();
    EXPECT_EQ(w, CString("中文"));
}

TEST(CString, ExtractionCountsBytesAndClamps)
{
    CString s("中文ab");
    EXPECT_EQ(s.GetLength(), 6);
    EXPECT_EQ(s.Left(2), CString("中"));
    EXPECT_EQ(s.Mid(4), CString("ab"));
    EXPECT_EQ(s.Mid(10), CString());
    EXPECT_EQ(s.Right(100), s);
    EXPECT_EQ(s.Mid(-3, 2), CString("中"));
}

TEST(CString, BufferRoundTrip)
{
    CString s;
    char* p = s.GetBuffer(10);
    std::strcpy(p, "abc");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    p = s.GetBuffer(0);
    p[1] = 'X';
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, CString("aX"));
}

TEST(CString, ReplaceAndReverseByCharacter)
{
    CString s("中a中");
    EXPECT_EQ(s.Replace("中", "文"), 2);
    EXPECT_EQ(s, CString("文a文"));
    CString r("ab中");
    r.MakeReverse();
    EXPECT_EQ(r, CString("中ba"));
}

TEST(CString, StrayLeadByteNeverHidesTheNextCharacter)
{
    // A lead byte before a byte that cannot trail it is a character of its
    // own: the space after it is found and trimmed.
    CString s("ab\x81 ");
    EXPECT_EQ(s.Find(' '), 3);
    s.TrimRight();
    EXPECT_EQ(s, CString("ab\x81"));
    // Different characters whose trail bytes differ in letter case.
    EXPECT_NE(CString("\x81"
                      "a")
                  .CompareNoCase("\x81"
                                 "A"),
              0);
    EXPECT_EQ(CString("UnRegMain").CompareNoCase("UnregMain"), 0);
}
