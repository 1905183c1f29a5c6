// Guards against GB18030 text that is lost or altered on its way to and from
// UTF-8, cut inside a character, matched or folded inside a character, or
// whose malformed bytes vanish without being counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MxCodePage.h"

namespace {

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int c : b)
        s += static_cast<char>(c);
    return s;
}

// Short texts come back from every conversion as from the first, many more
// of them than are remembered, each with its own count of replaced bytes.
TEST(CodePage, RepeatedShortTextsConvertAsTheFirstTime)
{
    struct CCase
    {
        std::string utf8, gb;
        std::size_t replaced;
    };
    std::vector<CCase> cases;
    for (int i = 0; i < 1500; ++i) {
        const std::string n = std::to_string(i);
        cases.push_back({"\xE8\xB4\xA7" + n, Bytes({0xBB, 0xF5}) + n, 0});  // 货
        cases.push_back({"\xFF" + n, "?" + n, 1});
    }
    for (int round = 0; round < 3; ++round)
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const CCase& c = cases[round == 1 ? cases.size() - 1 - k : k];
            std::size_t replaced = 99;
            ASSERT_EQ(mx::FromUtf8(c.utf8, &replaced), c.gb) << "round " << round;
            ASSERT_EQ(replaced, c.replaced) << c.gb << " round " << round;
            ASSERT_EQ(mx::FromUtf8(c.utf8), c.gb);
        }
}

TEST(CodePage, EveryTwoByteCharacterRoundTrips)
{
    int mapped = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const std::string gb = Bytes({lead, trail});
            ASSERT_EQ(mx::CharLen(gb.data(), gb.size()), 2u);
            std::size_t bad = 0;
            const std::string u = mx::ToUtf8(gb, &bad);
            if (bad)
                continue;
            ++mapped;
            std::size_t back = 0;
            ASSERT_EQ(mx::FromUtf8(u, &back), gb) << std::hex << lead << " " << trail;
            ASSERT_EQ(back, 0u);
            ASSERT_EQ(mx::FromUtf16(mx::ToUtf16(gb)), gb) << std::hex << lead << " " << trail;
        }
    }
    // GB18030 gives every two-byte position a character; GBK alone has 21886.
    EXPECT_GE(mapped, 21886);
    EXPECT_EQ(mx::ToUtf8("中文"), "\xE4\xB8\xAD\xE6\x96\x87");
}

TEST(CodePage, AllOfUnicodeRoundTripsThroughTheSystemCodePage)
{
    // One text holding every scalar value outside the private-use area,
    // converted in one go each way.
    std::string all;
    for (char32_t c = 1; c <= 0x10FFFF; ++c)
        if ((c < 0xD800 || c > 0xDFFF) && (c < 0xE000 || c > 0xF8FF))
            AppendUtf8(all, c);
    std::size_t bad = 0;
    const std::string gb = mx::FromUtf8(all, &bad);
    EXPECT_EQ(bad, 0u);
    std::size_t badBack = 0;
    EXPECT_TRUE(mx::ToUtf8(gb, &badBack) == all);
    EXPECT_EQ(badBack, 0u);

    // Four-byte edges: the first and last of the BMP range and the planes.
    const struct
    {
        char32_t c;
        std::string gb;
    } edges[] = {
        {0x80, Bytes({0x81, 0x30, 0x81, 0x30})},
        {0xFFFF, Bytes({0x84, 0x31, 0xA4, 0x39})},
        {0x10000, Bytes({0x90, 0x30, 0x81, 0x30})},
        {0x20000, Bytes({0x95, 0x32, 0x82, 0x36})},
        {0x10FFFF, Bytes({0xE3, 0x32, 0x9A, 0x35})},
    };
    for (const auto& e : edges) {
        std::string u;
        AppendUtf8(u, e.c);
        EXPECT_EQ(mx::FromUtf8(u), e.gb) << std::hex << static_cast<unsigned>(e.c);
        EXPECT_EQ(mx::CharLen(e.gb.data(), e.gb.size()), 4u);
    }
    // Private use: all but a few code points whose GB18030 positions now
    // hold standard characters round-trip; those few are each one counted
    // '?', never dropped.
    int unmapped = 0;
    for (char32_t c = 0xE000; c <= 0xF8FF; ++c) {
        std::string u;
        AppendUtf8(u, c);
        std::size_t n = 0;
        const std::string g = mx::FromUtf8(u, &n);
        if (n) {
            ++unmapped;
            EXPECT_EQ(g, "?");
            EXPECT_EQ(n, 1u);
        } else {
            EXPECT_EQ(mx::ToUtf8(g), u) << std::hex << static_cast<unsigned>(c);
        }
    }
    EXPECT_LE(unmapped, 24);
    std::string pua;
    AppendUtf8(pua, 0xE5E5);
    EXPECT_EQ(mx::ToUtf8(mx::FromUtf8(pua)), pua);

    // UTF-16 with a surrogate pair: U+20000 is one character of four bytes.
    const std::u16string pair = {0xD840, 0xDC00};
    EXPECT_EQ(mx::FromUtf16(pair), Bytes({0x95, 0x32, 0x82, 0x36}));
    EXPECT_EQ(mx::ToUtf16(Bytes({0x95, 0x32, 0x82, 0x36})), pair);
}

TEST(CodePage, MalformedBytesAreReplacedAndCounted)
{
    const std::string fffd = "\xEF\xBF\xBD";
    const struct
    {
        std::string gb;
        std::string utf8;
        std::size_t replaced;
    } cases[] = {
        {Bytes({'a', 0x81}), "a" + fffd, 1},        // lead byte at the end
        {Bytes({0x81, ' ', 'b'}), fffd + " b", 1},  // lead before ASCII
        {Bytes({0xFF, 'c'}), fffd + "c", 1},
        {Bytes({0x80}), fffd, 1},
        {Bytes({0x81, 0x30, 0x81}), fffd + "0" + fffd, 2},    // cut four-byte
        {Bytes({0x81, 0x30, '\\', 0x30}), fffd + "0\\0", 1},  // '\' survives
        {Bytes({0xD6, 0xD0, 0xFF, 0xCE, 0xC4}), "\xE4\xB8\xAD" + fffd + "\xE6\x96\x87", 1},
    };
    for (const auto& c : cases) {
        std::size_t n = 0;
        EXPECT_EQ(mx::ToUtf8(c.gb, &n), c.utf8);
        EXPECT_EQ(n, c.replaced);
    }
    // Invalid UTF-8 from outside becomes '?', counted; the rest is kept.
    std::size_t n = 0;
    EXPECT_EQ(mx::FromUtf8("a\xC3(b\xE4\xB8", &n), "a?(b??");
    EXPECT_EQ(n, 3u);
    const std::u16string lone = {u'x', 0xD800, u'y'};
    EXPECT_EQ(mx::FromUtf16(lone, &n), "x?y");
    EXPECT_EQ(n, 1u);
}

TEST(CodePage, CutsNeverSplitACharacter)
{
    // ASCII, two-byte with letter and '\' trails, a four-byte character.
    const std::string s = "a中" + Bytes({0x81, 0x5C}) + "b" + Bytes({0x95, 0x32, 0x82, 0x36}) + Bytes({0x81, 0x41}) + "z";
    const std::vector<std::size_t> starts = {0, 1, 3, 5, 6, 10, 12};
    for (std::size_t n = 0; n <= s.size() + 1; ++n) {
        std::size_t expected = 0;
        for (std::size_t b : starts)
            if (b <= n)
                expected = b;
        if (n >= s.size())
            expected = s.size();
        EXPECT_EQ(mx::CutLength(s, n), expected) << n;
        EXPECT_EQ(mx::CutBytes(s, n).size(), expected) << n;
        const bool boundary = n == s.size() || std::find(starts.begin(), starts.end(), n) != starts.end();
        EXPECT_EQ(mx::IsCharBoundary(s, n), boundary && n <= s.size()) << n;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); i = mx::NextChar(s, i))
        ++count;
    EXPECT_EQ(count, starts.size());
    EXPECT_EQ(mx::ByteWidth(s), 13u);
    EXPECT_EQ(mx::DisplayWidth(s), 1u + 2 + 2 + 1 + 2 + 2 + 1);
}

TEST(CodePage, SearchAndCaseNeverWorkInsideACharacter)
{
    const std::string s = Bytes({0x81, 0x5C}) + Bytes({0x81, 0x41}) + "\\A|a";
    EXPECT_EQ(mx::FindChar(s, '\\'), 4u);
    EXPECT_EQ(mx::FindChar(s, 'A'), 5u);
    EXPECT_EQ(mx::ReverseFindChar(s, '\\'), 4u);
    EXPECT_EQ(mx::FindText(s, "A"), 5u);
    EXPECT_EQ(mx::FindTextNoCase(s, "a"), 5u);
    EXPECT_EQ(mx::FindTextNoCase(s, "a", 6), 7u);
    // "\x41" found inside 0x81 0x41 would be a false match; so would the
    // folded trail of 0x81 0x61.
    EXPECT_EQ(mx::FindTextNoCase(Bytes({0x81, 0x61}), Bytes({0x81, 0x41})), std::string::npos);
    EXPECT_EQ(mx::FindText(Bytes({0xD6, 0xD0, 0xCE, 0xC4}), Bytes({0xD0, 0xCE})), std::string::npos);
    // A match must end on a character boundary too.
    EXPECT_EQ(mx::FindText(Bytes({'x', 0x81, 0x41}), Bytes({'x', 0x81})), std::string::npos);
    EXPECT_EQ(mx::FindText("abc", ""), 0u);

    std::string folded = Bytes({0x81, 0x61}) + "ab";
    mx::MakeUpperAscii(folded);
    EXPECT_EQ(folded, Bytes({0x81, 0x61}) + "AB");
    mx::MakeLowerAscii(folded);
    EXPECT_EQ(folded, Bytes({0x81, 0x61}) + "ab");
}

TEST(CodePage, TextOrderFoldsOnlyAsciiLetters)
{
    const struct
    {
        std::string a, b;
        int expected;
    } cases[] = {
        {"abc", "ABC", 0},
        {"UnRegMain", "UnregMain", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"_", "a", 1},                                  // letters fold to upper case, which sorts below '_'
        {Bytes({0x81, 0x61}), Bytes({0x81, 0x41}), 1},  // different characters stay apart
        {"啊", "吧", -1},                               // pinyin order of common characters (B0A1 < B0C9)
        {"Z", "中", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mx::CompareNoCase(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(mx::CompareNoCase(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
    EXPECT_EQ(mx::Compare("abc", "ABC"), 1);
}

}  // namespace
