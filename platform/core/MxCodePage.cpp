// Character walking over GB18030 text and conversion to and from UTF-8
// through glibc iconv.
#include "MxCodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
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

template <bool NoCase>
std::size_t FindTextT(std::string_view s, std::string_view what, std::size_t from)
{
    if (what.empty())
        return from <= s.size() ? from : std::string_view::npos;
    std::size_t i = 0;
    while (i + what.size() <= s.size()) {
        if (i >= from) {
            bool eq = true;
            for (std::size_t k = 0; k < what.size(); ++k) {
                char a = s[i + k], b = what[k];
                if (NoCase ? FoldAscii(a) != FoldAscii(b) : a != b) {
                    eq = false;
                    break;
                }
            }
            // A match must also end on a character boundary of s.
            if (eq && (i + what.size() == s.size() || IsCharBoundary(s.substr(i), what.size())))
                return i;
        }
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

// Folding ASCII letters per byte is safe for the order: trail bytes are
// folded alike on both sides only where the lead bytes already agree.
int CompareNoCase(std::string_view a, std::string_view b)
{
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(FoldAscii(a[i]));
        unsigned char y = static_cast<unsigned char>(FoldAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// iconv descriptors are not thread-safe; one per direction, each under a lock.
struct Converter
{
    iconv_t cd;
    std::mutex lock;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
};

// Converts with iconv; an invalid or incomplete input sequence is skipped
// byte by byte (or unit by unit) and replaced by `repl`, counted in *replaced.
std::string Convert(Converter& c, const char* in, std::size_t inLen, std::size_t unit, std::string_view repl,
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
        std::size_t skip = std::min(unit, srcLeft);
        src += skip;
        srcLeft -= skip;
        if (replaced)
            ++*replaced;
        iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return out;
}

Converter& GbToUtf8() { static Converter c("UTF-8", "GB18030"); return c; }
Converter& Utf8ToGb() { static Converter c("GB18030", "UTF-8"); return c; }
Converter& GbToUtf16() { static Converter c("UTF-16LE", "GB18030"); return c; }
Converter& Utf16ToGb() { static Converter c("GB18030", "UTF-16LE"); return c; }

}  // namespace

std::string ToUtf8(std::string_view gb, std::size_t* replaced)
{
    return Convert(GbToUtf8(), gb.data(), gb.size(), 1, "\xEF\xBF\xBD", replaced);
}

std::string FromUtf8(std::string_view utf8, std::size_t* replaced)
{
    return Convert(Utf8ToGb(), utf8.data(), utf8.size(), 1, "?", replaced);
}

std::u16string ToUtf16(std::string_view gb, std::size_t* replaced)
{
    static const char16_t fffd = 0xFFFD;
    std::string bytes = Convert(GbToUtf16(), gb.data(), gb.size(), 1,
                                std::string_view(reinterpret_cast<const char*>(&fffd), 2), replaced);
    std::u16string r(bytes.size() / 2, u'\0');
    std::memcpy(r.data(), bytes.data(), r.size() * 2);
    return r;
}

std::string FromUtf16(std::u16string_view s, std::size_t* replaced)
{
    return Convert(Utf16ToGb(), reinterpret_cast<const char*>(s.data()), s.size() * 2, 2, "?", replaced);
}

}  // namespace mx
