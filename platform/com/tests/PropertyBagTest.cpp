// Guards against stored control states that come back different from what
// was saved, and against truncated or corrupt streams that are half read.
#include <gtest/gtest.h>

#include <vector>

#include "ComTestUtil.h"
#include "MxPropertyBag.h"
#include "TestLedgerObject.h"

using namespace comtest;

namespace {

// Bags are filled, turned into bytes and loaded into other bags for comparison; then the bytes are
// cut short or damaged and the load must refuse them without changing the bag. SampleStream
// supplies the two-item stream for the damage tests, and PutLE overwrites single fields in it. The
// offsets used there depend on this exact content, so changing a name, a text or the order here
// moves them. The last test sends a ledger object's properties along the same path.
std::vector<BYTE> SampleStream()
{
    mx::CPropertyBag bag;
    bag.SetVersion(3);
    bag.Write("Caption", COleVariant("明细账"));
    bag.Write("Rows", COleVariant(LONG(-12)));
    return bag.Save();
}

// Overwrites n bytes in place, low byte first, so the stream keeps its length: 1000000 is 0x0F4240
// and is written in four bytes as 40 42 0F 00. The range from at to at + n must lie inside s.
void PutLE(std::vector<BYTE>& s, std::size_t at, ULONGLONG v, int n)
{
    for (int i = 0; i < n; ++i)
        s[at + i] = static_cast<BYTE>(v >> (8 * i));
}

}  // namespace

TEST(PropertyBag, EveryTypeRoundTrips)
{
    const BYTE blob[] = {0, 1, 2, 0xFF};
    struct
    {
        // The first text contains a zero byte and is given with its length of 7, so a bag that
        // stopped at the terminator would lose its last character.
        const char* name;
        COleVariant v;
    } values[] = {
        {"Text", Bytes("凭证\0号", 7)},
        {"Empty text", COleVariant("")},
        {"I2", COleVariant(short(-5))},
        {"I4", COleVariant(LONG(123456))},
        {"UI1", COleVariant(BYTE(250))},
        {"I1", I1(-3)},
        {"I8", COleVariant(LONGLONG(-1) << 40)},
        {"R4", COleVariant(1.5f)},
        {"R8", COleVariant(-0.1)},
        {"CY", Cy(123456789)},
        {"DATE", Date(2003, 1, 5, 10, 20, 30)},
        {"BOOL", Bool(true)},
        {"DECIMAL", Dec("-12345678901234567890.5")},
        {"Blob", COleVariant(blob, sizeof blob)},
        {"Empty", COleVariant()},
        {"Null", Null()},
    };
    mx::CPropertyBag bag;
    // Four different bytes, so a swapped byte order would show up in the version.
    bag.SetVersion(0x01020304);
    for (auto& v : values)
        ASSERT_EQ(bag.Write(v.name, v.v), S_OK) << v.name;
    std::vector<BYTE> stream = bag.Save();

    mx::CPropertyBag back;
    ASSERT_EQ(back.Load(stream.data(), stream.size()), S_OK);
    EXPECT_EQ(back.GetVersion(), 0x01020304u);
    ASSERT_EQ(back.GetCount(), sizeof values / sizeof values[0]);
    for (auto& v : values) {
        SCOPED_TRACE(v.name);
        COleVariant got;
        ASSERT_EQ(back.Read(v.name, &got), S_OK);
        EXPECT_TRUE(got == v.v) << Show(got);
    }
    // Saving the loaded bag must give identical bytes, which also covers what the value comparison
    // cannot see, such as item order.
    EXPECT_EQ(back.Save(), stream);
}

TEST(PropertyBag, NamesAndTypes)
{
    mx::CPropertyBag bag;
    ASSERT_EQ(bag.Write("Caption", COleVariant("a")), S_OK);
    ASSERT_EQ(bag.Write("CAPTION", COleVariant("b")), S_OK);  // same name, replaced
    EXPECT_EQ(bag.GetCount(), 1u);
    COleVariant v;
    ASSERT_EQ(bag.Read("caption", &v), S_OK);
    EXPECT_TRUE(v == COleVariant("b"));
    // Stored as text; asking for VT_I4 on reading converts it to the LONG 120.
    ASSERT_EQ(bag.Write("Width", COleVariant("120")), S_OK);
    ASSERT_EQ(bag.Read("Width", &v, VT_I4), S_OK);
    EXPECT_TRUE(v == COleVariant(LONG(120)));
    EXPECT_EQ(bag.Read("Height", &v), E_INVALIDARG);
    EXPECT_EQ(bag.Write("", COleVariant(LONG(1))), E_INVALIDARG);

    auto* obj = new CTestLedger();
    COleVariant object;
    object.vt = VT_DISPATCH;
    // The variant takes over the reference from new and releases it when it is cleared, so obj
    // needs no Release of its own.
    object.pdispVal = obj;
    EXPECT_EQ(bag.Write("Font", object), DISP_E_BADVARTYPE);
    EXPECT_FALSE(bag.Has("Font"));
}

TEST(PropertyBag, TruncatedStreamsAreRefusedWholly)
{
    std::vector<BYTE> stream = SampleStream();
    for (std::size_t n = 0; n < stream.size(); ++n) {
        SCOPED_TRACE(n);
        mx::CPropertyBag bag;
        // The item and version set beforehand must survive every failed load, which shows that
        // Load changes the bag only once the whole stream has been accepted.
        bag.Write("Keep", COleVariant(LONG(1)));
        bag.SetVersion(9);
        EXPECT_TRUE(FAILED(bag.Load(stream.data(), n)));
        EXPECT_EQ(bag.GetCount(), 1u);
        EXPECT_TRUE(bag.Has("Keep"));
        EXPECT_EQ(bag.GetVersion(), 9u);
    }
}

TEST(PropertyBag, CorruptStreamsAreRefused)
{
    const std::vector<BYTE> good = SampleStream();
    // Offsets in the sample: header 16 bytes; item 1 name length at 16, name
    // "Caption" at 18, vt at 25, value length at 27, value at 31.
    struct
    {
        const char* name;
        // Each case overwrites one field: value is written in width bytes at this offset. With the
        // count lowered to 1, the second item becomes surplus data. In the wrong-size case only
        // the type changes, and the caption's 6 bytes do not fit a 4-byte LONG.
        std::size_t at;
        ULONGLONG value;
        int width;
        HRESULT hr;
    } cases[] = {
        {"magic", 0, 'X', 1, STG_E_INVALIDHEADER},
        {"newer format", 4, 2, 2, STG_E_INVALIDHEADER},
        {"reserved word", 6, 1, 2, STG_E_INVALIDHEADER},
        {"count too large", 12, 1000000, 4, STG_E_READFAULT},
        {"count too small", 12, 1, 4, STG_E_READFAULT},  // leaves bytes over
        {"empty name", 16, 0, 2, STG_E_READFAULT},
        {"name past end", 16, 0xFFFF, 2, STG_E_READFAULT},
        {"unknown vt", 25, 0x7F, 2, STG_E_READFAULT},
        {"object vt", 25, VT_DISPATCH, 2, STG_E_READFAULT},
        {"value past end", 27, 0x7FFFFFFF, 4, STG_E_READFAULT},
        {"I4 of wrong size", 25, VT_I4, 2, STG_E_READFAULT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that the damage does not add up.
        std::vector<BYTE> s = good;
        PutLE(s, c.at, c.value, c.width);
        mx::CPropertyBag bag;
        EXPECT_EQ(bag.Load(s.data(), s.size()), c.hr);
        EXPECT_EQ(bag.GetCount(), 0u);
    }
    std::vector<BYTE> longer = good;
    // A single surplus byte after the last item is enough for refusal.
    longer.push_back(0);
    mx::CPropertyBag bag;
    EXPECT_EQ(bag.Load(longer.data(), longer.size()), STG_E_READFAULT);
    EXPECT_EQ(bag.Load(nullptr, 0), STG_E_INVALIDHEADER);

    // Two items whose names differ only in letter case.
    mx::CPropertyBag two;
    two.Write("Rows", COleVariant(LONG(1)));
    two.Write("Cols", COleVariant(LONG(2)));
    std::vector<BYTE> dup = two.Save();
    std::size_t second = 16 + 2 + 4 + 2 + 4 + 4;  // after item "Rows"
    // second is 32, and the name starts at 34 after its 2-byte length. "Cols" and "ROWS" are
    // equally long, so all lengths remain valid and only the clash with "Rows" can cause the
    // refusal.
    dup[second + 2] = 'R';
    dup[second + 3] = 'O';
    dup[second + 4] = 'W';
    dup[second + 5] = 'S';
    EXPECT_EQ(bag.Load(dup.data(), dup.size()), STG_E_READFAULT);
}

TEST(PropertyBag, ControlPropertiesPersist)
{
    auto* a = new CTestLedger();
    a->m_caption = "应收账款";
    a->m_amount = 1234.5;
    a->m_enabled = false;
    // Set so that the empty item checked after loading proves that indexed values are left out.
    a->m_items[0] = "not persisted";
    mx::CPropertyBag bag;
    ASSERT_EQ(a->SaveProperties(bag), S_OK);
    // The first object is gone before loading starts, so the values found in b can only have come
    // through the stream.
    a->Release();
    // Plain get/put pairs only: no indexed, get-only or object properties.
    EXPECT_EQ(bag.GetCount(), 3u);
    EXPECT_TRUE(bag.Has("Caption") && bag.Has("Amount") && bag.Has("Enabled"));

    std::vector<BYTE> stream = bag.Save();
    mx::CPropertyBag loaded;
    ASSERT_EQ(loaded.Load(stream.data(), stream.size()), S_OK);
    auto* b = new CTestLedger();
    ASSERT_EQ(b->LoadProperties(loaded), S_OK);
    EXPECT_EQ(b->m_caption, "应收账款");
    EXPECT_EQ(b->m_amount, 1234.5);
    EXPECT_FALSE(b->m_enabled);
    EXPECT_EQ(b->m_items[0], "");

    // A stored value that does not fit its property changes nothing.
    mx::CPropertyBag bad;
    // This value would fit on its own. The caption must still stay as it was, because "abc" is no
    // number for Amount: all values are checked before the first one is applied.
    bad.Write("Caption", COleVariant("新"));
    bad.Write("Amount", COleVariant("abc"));
    EXPECT_EQ(b->LoadProperties(bad), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(b->m_caption, "应收账款");
    EXPECT_EQ(b->m_amount, 1234.5);
    b->Release();
}
