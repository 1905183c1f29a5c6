// Character walking over GB18030 text and conversion to and from UTF-8
// through glibc iconv.
#include "MxCodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>

namespace mx {

std::size_t CutLength(std::string_view s, std::size_t n)
{
    if (n >= s.size())
        return s.size();
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t l = CharLen(s.data() + i, s.size() - i);
        if (i + l > n)
            break;
        i += l;
    }
    return i;
}

bool IsCharBoundary(std::string_view s, std::size_t pos)
{
    if (pos >= s.size())
        return pos == s.size();
    std::size_t i = 0;
    while (i < pos)
        i += CharLen(s.data() + i, s.size() - i);
    return i == pos;
}

std::size_t FindChar(std::string_view s, char c, std::size_t from)
{
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t l = CharLen(s.data() + i, s.size() - i);
        if (i >= from && l == 1 && s[i] == c)
            return i;
        i += l;
    }
    return std::string_view::npos;
}

namespace {

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// True when `what` matches s at i character for character (ASCII letters
// folded when NoCase), so a match never starts or ends inside a character.
template <bool NoCase>
bool MatchAt(std::string_view s, std::size_t i, std::string_view what)
{
    std::size_t k = 0;
    while (k < what.size()) {
        const std::size_t lw = CharLen(what.data() + k, what.size() - k);
        if (i + k >= s.size())
            return false;
        const std::size_t ls = CharLen(s.data() + i + k, s.size() - i - k);
        if (lw != ls)
            return false;
        if (lw == 1 && NoCase) {
            if (FoldAscii(s[i + k]) != FoldAscii(what[k]))
                return false;
        } else if (s.compare(i + k, lw, what, k, lw) != 0) {
            return false;
        }
        k += lw;
    }
    return true;
}

template <bool NoCase>
std::size_t FindTextT(std::string_view s, std::string_view what, std::size_t from)
{
    if (what.empty())
        return from <= s.size() && IsCharBoundary(s, from) ? from : std::string_view::npos;
    std::size_t i = 0;
    while (i + what.size() <= s.size()) {
        if (i >= from && MatchAt<NoCase>(s, i, what))
            return i;
        i += CharLen(s.data() + i, s.size() - i);
    }
    return std::string_view::npos;
}

}  // namespace

std::size_t FindText(std::string_view s, std::string_view what, std::size_t from) { return FindTextT<false>(s, what, from); }
std::size_t FindTextNoCase(std::string_view s, std::string_view what, std::size_t from) { return FindTextT<true>(s, what, from); }

std::size_t ReverseFindChar(std::string_view s, char c)
{
    std::size_t found = std::string_view::npos;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t l = CharLen(s.data() + i, s.size() - i);
        if (l == 1 && s[i] == c)
            found = i;
        i += l;
    }
    return found;
}

void MakeUpperAscii(std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t l = CharLen(s.data() + i, s.size() - i);
        if (l == 1 && s[i] >= 'a' && s[i] <= 'z')
            s[i] = static_cast<char>(s[i] - 'a' + 'A');
        i += l;
    }
}

void MakeLowerAscii(std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t l = CharLen(s.data() + i, s.size() - i);
        if (l == 1 && s[i] >= 'A' && s[i] <= 'Z')
            s[i] = static_cast<char>(s[i] - 'A' + 'a');
        i += l;
    }
}

int Compare(std::string_view a, std::string_view b)
{
    int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Byte order of the two texts with every single-byte character folded and
// the bytes of multi-byte characters left as they are, so two different
// Chinese characters whose trail bytes differ only in letter case (0x81 0x61
// and 0x81 0x41) never compare equal. Each text is folded on its own walk,
// which keeps this a strict order.
int CompareNoCase(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t leftA = 0, leftB = 0;  // bytes left of the current character
    bool singleA = false, singleB = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (leftA == 0) {
            leftA = CharLen(a.data() + i, a.size() - i);
            singleA = leftA == 1;
        }
        if (leftB == 0) {
            leftB = CharLen(b.data() + i, b.size() - i);
            singleB = leftB == 1;
        }
        const auto x = static_cast<unsigned char>(singleA ? FoldAscii(a[i]) : a[i]);
        const auto y = static_cast<unsigned char>(singleB ? FoldAscii(b[i]) : b[i]);
        if (x != y)
            return x < y ? -1 : 1;
        --leftA;
        --leftB;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::size_t DisplayWidth(std::string_view s)
{
    std::size_t w = 0;
    for (std::size_t i = 0; i < s.size(); i = NextChar(s, i))
        w += CharLen(s.data() + i, s.size() - i) == 1 ? 1 : 2;
    return w;
}

namespace {

// iconv descriptors are not thread-safe; one per direction, each under a lock.
struct Converter
{
    iconv_t cd;
    std::mutex lock;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
};

// Bytes of the input unit at p (n bytes left) to replace when iconv stops
// there: a whole well-formed character that has no mapping, else one byte
// (or one UTF-16 unit) of a malformed sequence.
using SkipFn = std::size_t (*)(const unsigned char* p, std::size_t n);

std::size_t SkipGb(const unsigned char* p, std::size_t n) { return CharLen(reinterpret_cast<const char*>(p), n); }

std::size_t SkipUtf8(const unsigned char* p, std::size_t n)
{
    const std::size_t len = p[0] >= 0xC2 && p[0] <= 0xDF ? 2 : p[0] >= 0xE0 && p[0] <= 0xEF ? 3
                                                           : p[0] >= 0xF0 && p[0] <= 0xF4   ? 4
                                                                                            : 1;
    if (len > n)
        return 1;
    for (std::size_t i = 1; i < len; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 1;
    return len;
}

std::size_t SkipUtf16(const unsigned char* p, std::size_t n)
{
    if (n < 2)
        return n;
    const unsigned u = p[0] | (p[1] << 8);
    if (u >= 0xD800 && u <= 0xDBFF && n >= 4) {
        const unsigned v = p[2] | (p[3] << 8);
        if (v >= 0xDC00 && v <= 0xDFFF)
            return 4;
    }
    return 2;
}

// Converts with iconv; each invalid, incomplete or unmappable input unit
// (see SkipFn) is replaced by `repl` and counted in *replaced.
std::string Convert(Converter& c, const char* in, std::size_t inLen, SkipFn skipFn, std::string_view repl,
                    std::size_t* replaced)
{
    std::string out;
    if (replaced)
        *replaced = 0;
    if (inLen == 0)
        return out;
    std::lock_guard<std::mutex> g(c.lock);
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(inLen * 4 + 16);
    char* src = const_cast<char*>(in);
    std::size_t srcLeft = inLen;
    std::size_t used = 0;
    while (srcLeft > 0) {
        char* dst = out.data() + used;
        std::size_t dstLeft = out.size() - used;
        std::size_t r = iconv(c.cd, &src, &srcLeft, &dst, &dstLeft);
        used = out.size() - dstLeft;
        if (r != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL: replace one unit and go on.
        if (out.size() - used < repl.size() + 8)
            out.resize(out.size() * 2);
        std::memcpy(out.data() + used, repl.data(), repl.size());
        used += repl.size();
        const std::size_t skip = std::max<std::size_t>(1, skipFn(reinterpret_cast<unsigned char*>(src), srcLeft));
        src += skip;
        srcLeft -= skip;
        if (replaced)
            ++*replaced;
        iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return out;
}

Converter& GbToUtf8()
{
    static Converter c("UTF-8", "GB18030");
    return c;
}
Converter& Utf8ToGb()
{
    static Converter c("GB18030", "UTF-8");
    return c;
}
Converter& GbToUtf16()
{
    static Converter c("UTF-16LE", "GB18030");
    return c;
}
Converter& Utf16ToGb()
{
    static Converter c("GB18030", "UTF-16LE");
    return c;
}

}  // namespace

namespace {

// Plain ASCII is the same text in GB18030 and UTF-8: most cells a query
// brings (numbers, dates, codes) need no converter and no lock.
bool IsAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// The last short texts each thread converted from UTF-8, by a hash of their
// bytes: the texts of a query repeat (a voucher's sign, a digest, a name on
// every line), and a remembered one costs no converter, lock or buffer.
struct CRecentUtf8
{
    static constexpr std::size_t kSlots = 256, kLongest = 64;
    struct CSlot
    {
        std::string from, to;
        std::size_t replaced = 0;
        bool used = false;
    };
    CSlot slots[kSlots];
    CSlot& For(std::string_view s) { return slots[std::hash<std::string_view>()(s) % kSlots]; }
};

}  // namespace

std::string ToUtf8(std::string_view gb, std::size_t* replaced)
{
    if (IsAscii(gb)) {
        if (replaced)
            *replaced = 0;
        return std::string(gb);
    }
    return Convert(GbToUtf8(), gb.data(), gb.size(), SkipGb, "\xEF\xBF\xBD", replaced);
}

std::string FromUtf8(std::string_view utf8, std::size_t* replaced)
{
    if (IsAscii(utf8)) {
        if (replaced)
            *replaced = 0;
        return std::string(utf8);
    }
    if (utf8.size() > CRecentUtf8::kLongest)
        return Convert(Utf8ToGb(), utf8.data(), utf8.size(), SkipUtf8, "?", replaced);
    thread_local CRecentUtf8 recent;
    CRecentUtf8::CSlot& slot = recent.For(utf8);
    if (!slot.used || slot.from != utf8) {
        slot.used = false;
        slot.to = Convert(Utf8ToGb(), utf8.data(), utf8.size(), SkipUtf8, "?", &slot.replaced);
        slot.from.assign(utf8);
        slot.used = true;
    }
    if (replaced)
        *replaced = slot.replaced;
    return slot.to;
}

std::u16string ToUtf16(std::string_view gb, std::size_t* replaced)
{
    static const char16_t fffd = 0xFFFD;
    std::string bytes = Convert(GbToUtf16(), gb.data(), gb.size(), SkipGb,
                                std::string_view(reinterpret_cast<const char*>(&fffd), 2), replaced);
    std::u16string r(bytes.size() / 2, u'\0');
    std::memcpy(r.data(), bytes.data(), r.size() * 2);
    return r;
}

std::string FromUtf16(std::u16string_view s, std::size_t* replaced)
{
    return Convert(Utf16ToGb(), reinterpret_cast<const char*>(s.data()), s.size() * 2, SkipUtf16, "?", replaced);
}

}  // namespace mx
