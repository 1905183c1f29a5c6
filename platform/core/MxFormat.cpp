// printf engine with the Windows C runtime's rules. Each conversion is parsed
// here, its argument fetched with the C type the Windows runtime would read,
// and the piece written by snprintf under the C locale; floating exponents
// are then widened to three digits before the field width is applied.
#include "MxFormat.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <locale.h>

#include "MxCodePage.h"

namespace mx {

namespace {

// The C locale, made once and switched to per thread only while formatting.
locale_t CLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

class CLocaleScope
{
public:
    CLocaleScope() : m_old(CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(nullptr)) {}
    ~CLocaleScope()
    {
        if (m_old)
            uselocale(m_old);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_old;
};

enum class Size { Default,
                  Char,
                  Short,
                  Int64,
                  Ptr,
                  LongDouble,
                  Wide };

struct Spec
{
    char flags[8] = {};
    int nFlags = 0;
    int width = -1;
    int precision = -1;
    Size size = Size::Default;
    char conv = 0;

    bool Has(char f) const { return std::memchr(flags, f, static_cast<size_t>(nFlags)) != nullptr; }
    void AddFlag(char f)
    {
        if (!Has(f) && nFlags < 7)
            flags[nFlags++] = f;
    }
};

// Parses the conversion after '%'; p is advanced past it. '*' values come
// from the argument list, as the runtime reads them.
void ParseSpec(const char*& p, va_list& ap, Spec& s)
{
    for (; std::strchr("-+ 0#", *p) && *p; ++p)
        s.AddFlag(*p);
    if (*p == '*') {
        ++p;
        s.width = va_arg(ap, int);
        if (s.width < 0) {
            s.AddFlag('-');
            s.width = s.width == INT32_MIN ? 0 : -s.width;
        }
    } else if (*p >= '0' && *p <= '9') {
        s.width = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
            s.width = s.width < 100000000 ? s.width * 10 + (*p - '0') : s.width;
    }
    if (*p == '.') {
        ++p;
        s.precision = 0;
        if (*p == '*') {
            ++p;
            s.precision = va_arg(ap, int);
            if (s.precision < 0)
                s.precision = -1;
        } else {
            for (; *p >= '0' && *p <= '9'; ++p)
                s.precision = s.precision < 100000000 ? s.precision * 10 + (*p - '0') : s.precision;
        }
    }
    if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
        s.size = Size::Int64;
        p += 3;
    } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
        p += 3;
    } else if (p[0] == 'I') {
        s.size = Size::Ptr;
        ++p;
    } else if (p[0] == 'h' && p[1] == 'h') {
        s.size = Size::Char;
        p += 2;
    } else if (p[0] == 'h') {
        s.size = Size::Short;
        ++p;
    } else if (p[0] == 'l' && p[1] == 'l') {
        s.size = Size::Int64;
        p += 2;
    } else if (p[0] == 'l' || p[0] == 'w') {
        // 32 bits for integers; a wide character or string for %c and %s.
        s.size = Size::Wide;
        ++p;
    } else if (p[0] == 'L') {
        s.size = Size::LongDouble;
        ++p;
    } else if (p[0] == 'j' || p[0] == 'z' || p[0] == 't') {
        s.size = Size::Ptr;
        ++p;
    }
    s.conv = *p;
    if (*p)
        ++p;
}

// The snprintf format for s with the given length modifier; the width is
// left out when the caller pads the piece itself.
std::string CFormat(const Spec& s, const char* length, bool withWidth)
{
    std::string f = "%";
    f.append(s.flags, static_cast<size_t>(s.nFlags));
    if (withWidth && s.width >= 0)
        f += std::to_string(s.width);
    if (s.precision >= 0)
        f += "." + std::to_string(s.precision);
    f += length;
    f += s.conv;
    return f;
}

template <class T>
void AppendC(std::string& out, const std::string& fmt, T value)
{
    char small[128];
    int n = std::snprintf(small, sizeof small, fmt.c_str(), value);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) < sizeof small) {
        out.append(small, static_cast<size_t>(n));
        return;
    }
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n) + 1);
    std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, fmt.c_str(), value);
    out.resize(at + static_cast<size_t>(n));
}

// Pads piece to the field width: spaces on the left, on the right for '-',
// or zeros after the sign for '0' when the piece is a finite number.
void AppendPadded(std::string& out, const Spec& s, std::string piece, bool zeroPadAllowed)
{
    const size_t width = s.width > 0 ? static_cast<size_t>(s.width) : 0;
    if (piece.size() >= width) {
        out += piece;
        return;
    }
    const size_t fill = width - piece.size();
    if (s.Has('-'))
        piece.append(fill, ' ');
    else if (s.Has('0') && zeroPadAllowed) {
        size_t at = (!piece.empty() && std::strchr("+- ", piece[0])) ? 1 : 0;
        piece.insert(at, fill, '0');
    } else
        piece.insert(0, fill, ' ');
    out += piece;
}

// Widens a two-digit exponent ("e+05") to three digits ("e+005").
void WidenExponent(std::string& piece)
{
    const size_t e = piece.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= piece.size() || (piece[e + 1] != '+' && piece[e + 1] != '-'))
        return;
    const size_t digits = piece.size() - (e + 2);
    if (digits < 3)
        piece.insert(e + 2, 3 - digits, '0');
}

// True when |v| lies exactly halfway between two texts of `digits` places
// in the given style ('e': digits after the first significant one, 'f':
// digits after the point). A cheap look at 20 more digits finds candidates;
// only those are confirmed against the exact expansion.
bool IsExactTie(double v, char style, int digits)
{
    const double a = v < 0 ? -v : v;
    auto tail = [&](int extra, std::string& text) {
        const std::string fmt = std::string("%.") + std::to_string(digits + extra) + style;
        text.clear();
        AppendC(text, fmt, a);
        const size_t point = text.find('.');
        return point == std::string::npos ? std::string::npos : point + 1 + static_cast<size_t>(digits);
    };
    std::string text;
    size_t at = tail(20, text);
    if (at == std::string::npos || text.compare(at, 20, "50000000000000000000") != 0)
        return false;
    // Every double's expansion ends within 1100 places.
    at = tail(1100, text);
    if (text[at] != '5')
        return false;
    for (size_t i = at + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (text[i] != '0')
            return false;
    return true;
}

// Exact halves round away from zero, as in the runtime the system was
// written for ("%.2f" of 0.125 is "0.13", "%.0f" of 0.5 is "1"); glibc
// would round them to even. Moving such a value one step away from zero
// changes no other digit.
double NudgeTie(double v, const Spec& s)
{
    if (v != v || v - v != 0 || v == 0 || s.conv == 'a' || s.conv == 'A')
        return v;
    const int precision = s.precision >= 0 ? s.precision : 6;
    bool tie = false;
    if (s.conv == 'f' || s.conv == 'F')
        tie = IsExactTie(v, 'f', precision);
    else if (s.conv == 'e' || s.conv == 'E')
        tie = IsExactTie(v, 'e', precision);
    else
        tie = IsExactTie(v, 'e', precision == 0 ? 0 : precision - 1);
    return tie ? std::nextafter(v, v < 0 ? -HUGE_VAL : HUGE_VAL) : v;
}

void FormatFloat(std::string& out, const Spec& s, va_list& ap)
{
    std::string piece;
    const bool isLong = s.size == Size::LongDouble;
    const std::string fmt = CFormat(s, isLong ? "L" : "", false);
    bool finite = true;
    if (isLong) {
        const long double v = va_arg(ap, long double);
        finite = v - v == 0;
        AppendC(piece, fmt, v);
    } else {
        const double v = NudgeTie(va_arg(ap, double), s);
        finite = v - v == 0;
        AppendC(piece, fmt, v);
    }
    if (finite && std::strchr("eEgG", s.conv))
        WidenExponent(piece);
    AppendPadded(out, s, std::move(piece), finite);
}

void FormatInteger(std::string& out, const Spec& s, va_list& ap)
{
    const bool isSigned = s.conv == 'd' || s.conv == 'i';
    switch (s.size) {
    case Size::Int64:
    case Size::Ptr: {
        const long long v = s.size == Size::Ptr ? static_cast<long long>(va_arg(ap, std::intptr_t))
                                                : va_arg(ap, long long);
        if (isSigned)
            AppendC(out, CFormat(s, "ll", true), v);
        else
            AppendC(out, CFormat(s, "ll", true), static_cast<unsigned long long>(v));
        break;
    }
    case Size::Char:
        AppendC(out, CFormat(s, "hh", true), va_arg(ap, int));
        break;
    case Size::Short:
        AppendC(out, CFormat(s, "h", true), va_arg(ap, int));
        break;
    default:
        // No modifier, l and I32 all read 32 bits.
        if (isSigned)
            AppendC(out, CFormat(s, "", true), va_arg(ap, int));
        else
            AppendC(out, CFormat(s, "", true), va_arg(ap, unsigned int));
        break;
    }
}

// %s, %S, %c and %C: narrow text is the system's bytes; wide text (UTF-16,
// as the system's wide strings are) is converted to the system code page.
void FormatText(std::string& out, const Spec& s, va_list& ap)
{
    const bool wide = s.size == Size::Wide || (s.size != Size::Short &&
                                               (s.conv == 'S' || s.conv == 'C'));
    std::string piece;
    if (s.conv == 'c' || s.conv == 'C') {
        const int c = va_arg(ap, int);
        if (wide) {
            const char16_t w = static_cast<char16_t>(c);
            piece = FromUtf16(std::u16string_view(&w, 1));
        } else {
            piece.assign(1, static_cast<char>(c));
        }
    } else if (wide) {
        const char16_t* w = va_arg(ap, const char16_t*);
        if (!w) {
            piece = "(null)";
        } else {
            size_t n = 0;
            while (w[n])
                ++n;
            piece = FromUtf16(std::u16string_view(w, n));
        }
    } else {
        const char* t = va_arg(ap, const char*);
        if (!t)
            t = "(null)";
        // The precision limits the bytes read: the text need not end in NUL.
        const size_t limit = s.precision >= 0 ? static_cast<size_t>(s.precision) : SIZE_MAX;
        piece.assign(t, limit == SIZE_MAX ? std::strlen(t) : strnlen(t, limit));
    }
    if (s.conv != 'c' && s.conv != 'C' && s.precision >= 0 && piece.size() > static_cast<size_t>(s.precision))
        piece.resize(static_cast<size_t>(s.precision));
    AppendPadded(out, s, std::move(piece), false);
}

}  // namespace

std::string FormatV(const char* format, va_list args)
{
    std::string out;
    if (!format)
        return out;
    CLocaleScope cLocale;
    va_list ap;
    va_copy(ap, args);
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            // Literal text up to the next '%' (never a byte of a multi-byte
            // character, whose bytes are all 0x30 or above).
            const char* q = std::strchr(p, '%');
            const size_t n = q ? static_cast<size_t>(q - p) : std::strlen(p);
            out.append(p, n);
            p += n;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        Spec s;
        ParseSpec(p, ap, s);
        switch (s.conv) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            FormatInteger(out, s, ap);
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            FormatFloat(out, s, ap);
            break;
        case 'c':
        case 'C':
        case 's':
        case 'S':
            FormatText(out, s, ap);
            break;
        case 'p': {
            // Sixteen upper-case hex digits, as the 64-bit runtime writes.
            char buf[24];
            std::snprintf(buf, sizeof buf, "%016llX",
                          static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(va_arg(ap, void*))));
            AppendPadded(out, s, buf, false);
            break;
        }
        case 'n':
            // Refused: writing through an argument is how format texts
            // become attacks. The pointer is consumed and left untouched.
            (void)va_arg(ap, void*);
            break;
        case 0:
            // A lone '%' at the end is dropped.
            break;
        default:
            // Unknown conversion: copied as it stands, no argument read.
            out += '%';
            out += s.conv;
            break;
        }
    }
    va_end(ap);
    return out;
}

std::string Format(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string s = FormatV(format, ap);
    va_end(ap);
    return s;
}

int FormatBuf(char* buffer, std::size_t nSize, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string s = FormatV(format, ap);
    va_end(ap);
    if (buffer && nSize) {
        const std::size_t n = s.size() < nSize - 1 ? s.size() : nSize - 1;
        s.copy(buffer, n);
        buffer[n] = '\0';
    }
    return static_cast<int>(s.size());
}

}  // namespace mx
