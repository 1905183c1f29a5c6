// Guards against a control state that changes between saving and loading,
// stream bytes that differ from the binary forms, and truncated streams
// that are read past their end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MxPropExchange.h"
#include "OleVariant.h"

namespace {

// A control's persisted state, exchanged in one fixed order.
struct State
{
    // Apart from the blob, these starting values differ from the defaults in Exchange, so a load
    // that sets nothing cannot pass for one that applied the defaults.
    BOOL enabled = FALSE;
    short margin = 0;
    LONG rows = 0;
    OLE_COLOR color = 0;
    double ratio = 0;
    CString caption;
    // Global memory owned by this struct: a 4-byte count followed by that many bytes, or null for
    // no data.
    HGLOBAL blob = nullptr;

    ~State()
    {
        if (blob)
            GlobalFree(blob);
    }

    // One routine serves saving, loading and resetting; px decides the direction. A stream holds
    // no names, only values one after another, so the order and types of these calls are the
    // stream format, and swapping two lines would make existing streams unreadable.
    DWORD Exchange(CPropExchange* px)
    {
        // Starts at 0, so the 0x50000 that the tests expect back has to come from the exchange.
        DWORD version = 0;
        px->ExchangeVersion(version, 0x50000);
        PX_Bool(px, "Enabled", enabled, TRUE);
        PX_Short(px, "RowMargin", margin, short(2));
        PX_Long(px, "Rows", rows, LONG(20));
        PX_Color(px, "LineColor", color, OLE_COLOR(0x00C0C0C0));
        PX_Double(px, "Ratio", ratio, 1.0);
        PX_String(px, "Caption", caption, CString("表格"));
        PX_Blob(px, "Data", blob);
        return version;
    }
};

// Builds a block in the layout Exchange expects. The caller owns the handle; in these tests State
// takes it over and frees it.
HGLOBAL Blob(const std::string& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 4);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    DWORD n = static_cast<DWORD>(bytes.size());
    std::memcpy(p, &n, 4);
    std::memcpy(p + 4, bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

std::string BlobText(HGLOBAL h)
{
    // Keeps a missing blob apart from an empty one, which yields an empty string.
    if (!h)
        return "<none>";
    auto* p = static_cast<const BYTE*>(GlobalLock(h));
    DWORD n;
    std::memcpy(&n, p, 4);
    std::string s(reinterpret_cast<const char*>(p + 4), n);
    GlobalUnlock(h);
    return s;
}

void Fill(State& s)
{
    // Except for enabled, every value differs from its default, so a field that silently falls
    // back to the default is noticed. 70000 does not fit in 16 bits and -3 checks the sign.
    s.enabled = TRUE;
    s.margin = -3;
    s.rows = 70000;
    s.color = 0x00FF8040;
    s.ratio = 0.75;
    s.caption = "明细表";
    // The explicit length 3 keeps the zero byte in the middle; without it the string would end
    // after the first byte.
    s.blob = Blob(std::string("\x01\x00\x02", 3));
}

void ExpectFilled(const State& s)
{
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.margin, -3);
    EXPECT_EQ(s.rows, 70000);
    EXPECT_EQ(s.color, 0x00FF8040u);
    EXPECT_EQ(s.ratio, 0.75);
    EXPECT_STREQ(s.caption, "明细表");
    EXPECT_EQ(BlobText(s.blob), std::string("\x01\x00\x02", 3));
}

}  // namespace

TEST(PropExchange, StreamBytesAndRoundTrip)
{
    State a;
    Fill(a);
    std::vector<BYTE> stream;
    mx::CStreamPropExchange save(FALSE, &stream);
    EXPECT_EQ(a.Exchange(&save), 0x50000u);
    // Numbers are stored low byte first: 70000 is 0x00011170 and appears as 70 11 01 00. The
    // caption's count is in bytes, 6 for three characters.
    const BYTE expected[] = {
        0x00, 0x00, 0x05, 0x00,                 // version
        0x01,                                   // BOOL
        0xFD, 0xFF,                             // short -3
        0x70, 0x11, 0x01, 0x00,                 // long 70000
        0x40, 0x80, 0xFF, 0x00,                 // colour
        0, 0, 0, 0, 0, 0, 0xE8, 0x3F,           // double 0.75
        6, 0xC3, 0xF7, 0xCF, 0xB8, 0xB1, 0xED,  // counted "明细表"
        3, 0, 0, 0, 1, 0, 2,                    // blob
    };
    // Must stop the test on a mismatch, since memcmp would otherwise read past the end of a
    // shorter stream.
    ASSERT_EQ(stream.size(), sizeof expected);
    EXPECT_EQ(0, std::memcmp(stream.data(), expected, sizeof expected));

    State b;
    mx::CStreamPropExchange load(TRUE, &stream);
    EXPECT_EQ(b.Exchange(&load), 0x50000u);
    EXPECT_FALSE(load.HasFailed());
    EXPECT_EQ(load.GetPosition(), stream.size());
    ExpectFilled(b);
}

TEST(PropExchange, CountedStringLengths)
{
    struct
    {
        // Lengths on both sides of each change of prefix. Up to 254 one byte is enough; from 255
        // an FF is followed by a 16-bit length; from 0xFFFE a 32-bit length is used. Written in 16
        // bits, 0xFFFE would give FF FE FF, the same bytes as the wide-text marker tested below.
        std::size_t length;
        std::vector<BYTE> prefix;
    } cases[] = {
        {0, {0}},
        {254, {254}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        CString s(std::string(c.length, 'x'));
        std::vector<BYTE> stream;
        mx::CStreamPropExchange save(FALSE, &stream);
        PX_String(&save, "T", s);
        ASSERT_EQ(stream.size(), c.prefix.size() + c.length);
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), stream.begin()));
        CString back;
        mx::CStreamPropExchange load(TRUE, &stream);
        EXPECT_TRUE(PX_String(&load, "T", back));
        EXPECT_EQ(back.GetLength(), static_cast<int>(c.length));
    }
    // The wide-text marker is no text of this system.
    std::vector<BYTE> wide = {0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b', 0};
    mx::CStreamPropExchange load(TRUE, &wide);
    // Neither the default nor the stream's text, so ending up with "def" proves that the failed
    // read wrote the default.
    CString back = "old";
    EXPECT_FALSE(PX_String(&load, "T", back, CString("def")));
    EXPECT_STREQ(back, "def");
    EXPECT_TRUE(load.HasFailed());
}

TEST(PropExchange, TruncatedStreamGivesDefaults)
{
    State a;
    Fill(a);
    std::vector<BYTE> full;
    mx::CStreamPropExchange save(FALSE, &full);
    a.Exchange(&save);
    // Tries every length short of the full one. The blob comes last, so each cut leaves it
    // incomplete and it must stay null.
    for (std::size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        std::vector<BYTE> cut(full.begin(), full.begin() + n);
        State b;
        mx::CStreamPropExchange load(TRUE, &cut);
        b.Exchange(&load);
        EXPECT_TRUE(load.HasFailed());
        EXPECT_LE(load.GetPosition(), n);
        // Whatever was not read whole took its default.
        if (n < 4 + 1 + 2 + 4 + 4 + 8) {
            // The sum is 23, the offset of the caption's count byte, so with fewer bytes nothing
            // of the caption was present.
            EXPECT_STREQ(b.caption, "表格");
        }
        EXPECT_EQ(b.blob, nullptr);
    }
    // A blob count past the end.
    std::vector<BYTE> bad = {0, 0, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                             0xFF, 0xFF, 0xFF, 0x7F};
    // The bytes before the last four fill all earlier fields, ending with an empty caption, so
    // reading does arrive at the blob count 0x7FFFFFFF with no data behind it.
    State c;
    mx::CStreamPropExchange load(TRUE, &bad);
    c.Exchange(&load);
    EXPECT_TRUE(load.HasFailed());
    EXPECT_EQ(c.blob, nullptr);
}

TEST(PropExchange, PropertyBagAndReset)
{
    State a;
    Fill(a);
    mx::CPropertyBag bag;
    mx::CBagPropExchange save(FALSE, &bag);
    a.Exchange(&save);
    EXPECT_TRUE(bag.Has("_Version") && bag.Has("Caption") && bag.Has("Data"));

    std::vector<BYTE> bytes = bag.Save();
    mx::CPropertyBag reloaded;
    ASSERT_EQ(reloaded.Load(bytes.data(), bytes.size()), S_OK);
    State b;
    mx::CBagPropExchange load(TRUE, &reloaded);
    EXPECT_EQ(b.Exchange(&load), 0x50000u);
    ExpectFilled(b);

    // Missing names take their defaults; a text converts to the number.
    mx::CPropertyBag sparse;
    // Written in lower case and as text, yet found as "Rows" and converted to the number 12. The
    // bag has no version either, so Exchange returns the 0x50000 it passed in.
    sparse.Write("rows", COleVariant("12"));
    State c;
    mx::CBagPropExchange loadSparse(TRUE, &sparse);
    EXPECT_EQ(c.Exchange(&loadSparse), 0x50000u);
    EXPECT_EQ(c.rows, 12);
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.margin, 2);
    EXPECT_STREQ(c.caption, "表格");
    EXPECT_EQ(c.blob, nullptr);

    State d;
    // Filled first, so the reset has to overwrite real values and drop an existing blob.
    Fill(d);
    mx::CResetPropExchange reset;
    EXPECT_EQ(d.Exchange(&reset), 0x50000u);
    EXPECT_TRUE(d.enabled);
    EXPECT_EQ(d.rows, 20);
    EXPECT_EQ(d.color, 0x00C0C0C0u);
    EXPECT_EQ(d.ratio, 1.0);
    EXPECT_EQ(d.blob, nullptr);
}
