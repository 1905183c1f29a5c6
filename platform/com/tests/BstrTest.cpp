// Guards against BSTR lengths that count characters or stop at a NUL instead
// of counting bytes, and against reallocation that reads freed memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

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

// Freed short strings' blocks serve the next strings: each keeps its own
// length, bytes and two NULs, on either side of the short size and when the
// strings are made on one thread and freed on another.
TEST(Bstr, ReusedBlocksKeepEachStringsLengthAndEnd)
{
    auto check = [](BSTR b, const std::string& want) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(SysStringByteLen(b), want.size());
        EXPECT_EQ(0, std::memcmp(b, want.data(), want.size()));
        EXPECT_EQ(b[want.size()], 0);
        EXPECT_EQ(b[want.size() + 1], 0);
    };
    // Lengths around the short size, longest first, so that a short
    // string reuses a block a longer one held, then the reverse.
    std::vector<std::string> texts;
    for (int len = 40; len >= 0; --len)
        texts.push_back(std::string(static_cast<size_t>(len), static_cast<char>('a' + len % 26)));
    for (int len = 0; len <= 40; ++len)
        texts.push_back(std::string(static_cast<size_t>(len), '\xB7'));
    for (int round = 0; round < 3; ++round) {
        std::vector<BSTR> held;
        for (const std::string& t : texts) {
            BSTR b = SysAllocStringLen(t.data(), static_cast<UINT>(t.size()));
            check(b, t);
            held.push_back(b);
            if (held.size() % 3 == 0) {  // some freed at once, their blocks reused by the next
                SysFreeString(held.back());
                held.pop_back();
            }
        }
        for (size_t i = 0; i < held.size(); ++i)
            SysFreeString(held[i]);
    }
    // Zero-filled and NUL-holding strings in reused blocks.
    BSTR dirty = SysAllocString("xxxxxxxxxxxxxxxxxx");
    SysFreeString(dirty);
    BSTR zero = SysAllocStringByteLen(nullptr, 6);
    check(zero, std::string(6, '\0'));
    SysFreeString(zero);
    // Made on this thread, freed on others that make and free their own
    // and end (their kept blocks go back to the heap).
    std::vector<BSTR> made;
    for (int i = 0; i < 64; ++i)
        made.push_back(SysAllocString(std::to_string(i).c_str()));
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&made, w, &check] {
            for (int i = w; i < 64; i += 4)
                SysFreeString(made[static_cast<size_t>(i)]);
            for (int i = 0; i < 100; ++i) {
                const std::string t = "w" + std::to_string(w) + "-" + std::to_string(i);
                BSTR b = SysAllocString(t.c_str());
                check(b, t);
                SysFreeString(b);
            }
        });
    for (std::thread& t : workers)
        t.join();
}

// VariantClear frees what the value owns and leaves it empty; a type a
// VARIANT cannot hold is refused and the value left as it was.
TEST(Bstr, VariantClearEmptiesScalarsAndOwnedValuesAndRefusesBadTypes)
{
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
    const VARTYPE scalars[] = {VT_EMPTY, VT_NULL, VT_I2, VT_I4, VT_R4, VT_R8, VT_CY, VT_DATE, VT_ERROR,
                               VT_BOOL, VT_I1, VT_UI1, VT_UI2, VT_UI4, VT_I8, VT_UI8, VT_INT, VT_UINT};
    for (VARTYPE t : scalars) {
        SCOPED_TRACE(t);
        VARIANT v;
        v.vt = t;
        v.llVal = 0x1122334455667788LL;
        EXPECT_EQ(VariantClear(&v), S_OK);
        EXPECT_EQ(v.vt, VT_EMPTY);
        EXPECT_EQ(v.llVal, 0);
    }
    VARIANT s;
    VariantInit(&s);
    s.vt = VT_BSTR;
    s.bstrVal = SysAllocString("摘要");
    EXPECT_EQ(VariantClear(&s), S_OK);
    EXPECT_EQ(s.vt, VT_EMPTY);
    EXPECT_EQ(s.bstrVal, nullptr);
    const VARTYPE bad[] = {VT_VARIANT, 0x7F, 15, 24, 31, 32, VT_EMPTY | VT_BYREF};
    for (VARTYPE t : bad) {
        SCOPED_TRACE(t);
        VARIANT v;
        VariantInit(&v);
        v.vt = t;
        v.lVal = 42;
        EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
        EXPECT_EQ(v.vt, t);
        EXPECT_EQ(v.lVal, 42);
    }
}
