// Guards against BSTR lengths that count characters or stop at a NUL instead
// of counting bytes, and against reallocation that reads freed memory.
#include <gtest/gtest.h>

#include <cstring>

#include "OleVariant.h"

TEST(Bstr, ByteLengths)
{
    const char chinese[] = "会计凭证";  // four characters, eight GB18030 bytes
    struct
    {
        const char* name;
        const char* data;
        UINT len;
    } cases[] = {
        {"ascii", "abc", 3},
        {"Chinese", chinese, 8},
        {"embedded NUL", "a\0b\0", 4},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BSTR b = SysAllocStringLen(c.data, c.len);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(SysStringByteLen(b), c.len);
        EXPECT_EQ(SysStringLen(b), c.len);
        EXPECT_EQ(0, std::memcmp(b, c.data, c.len));
        EXPECT_EQ(b[c.len], 0);
        EXPECT_EQ(b[c.len + 1], 0);
        DWORD prefix;
        std::memcpy(&prefix, b - 4, 4);
        EXPECT_EQ(prefix, c.len);
        SysFreeString(b);
    }
    BSTR z = SysAllocString(chinese);
    EXPECT_EQ(SysStringByteLen(z), 8u);
    SysFreeString(z);
}

TEST(Bstr, NullAndZeroFilled)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR b = SysAllocStringByteLen(nullptr, 5);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringByteLen(b), 5u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(b[i], 0);
    SysFreeString(b);
    EXPECT_EQ(SysAllocStringLen("x", 0xFFFFFFFFu), nullptr);
}

TEST(Bstr, ReAllocFromItsOwnBytes)
{
    BSTR b = SysAllocString("借方金额");
    ASSERT_TRUE(SysReAllocString(&b, b + 4));  // the tail of itself
    EXPECT_EQ(SysStringByteLen(b), 4u);
    EXPECT_STREQ(b, "金额");
    ASSERT_TRUE(SysReAllocStringLen(&b, "xyz", 2));
    EXPECT_EQ(SysStringByteLen(b), 2u);
    EXPECT_STREQ(b, "xy");
    ASSERT_TRUE(SysReAllocString(&b, nullptr));
    EXPECT_EQ(b, nullptr);
}

TEST(Bstr, CComBSTROwnsItsCopy)
{
    CComBSTR a("科目");
    CComBSTR b = a;
    EXPECT_NE(a.m_str, b.m_str);
    EXPECT_TRUE(a == b);
    b = "x";
    EXPECT_FALSE(a == b);
    EXPECT_EQ(b.Length(), 1u);
    BSTR raw = a.Detach();
    EXPECT_EQ(a.m_str, nullptr);
    EXPECT_EQ(SysStringByteLen(raw), 4u);
    SysFreeString(raw);
}
