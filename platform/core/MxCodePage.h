// The system code page (GB18030) and its conversion to UTF-8 at the platform
// boundary. Character walking never splits a two- or four-byte character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx {

// A byte 0x81..0xFE starts a multi-byte character.
inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// A byte that may follow a lead byte in a two-byte character.
inline bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE); }

// Length in bytes of the character at p, never more than the n bytes left.
// A lead byte starts a two-byte character when a trail byte follows, and a
// four-byte one for lead, 0x30..0x39, lead, 0x30..0x39. Anything else (a
// stray lead byte, one at the end or before a NUL or an ASCII character)
// counts as one byte, so that a malformed text never hides the ASCII
// character after it.
inline std::size_t CharLen(const char* p, std::size_t n)
{
    if (n == 0)
        return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    if (!IsLeadByte(u[0]) || n < 2)
        return 1;
    if (IsTrailByte(u[1]))
        return 2;
    if (u[1] >= 0x30 && u[1] <= 0x39 && n >= 4 && IsLeadByte(u[2]) && u[3] >= 0x30 && u[3] <= 0x39)
        return 4;
    return 1;
}

// Byte offset of the character after the one at pos.
inline std::size_t NextChar(std::string_view s, std::size_t pos)
{
    if (pos >= s.size())
        return s.size();
    return pos + CharLen(s.data() + pos, s.size() - pos);
}

// Largest prefix length <= n bytes that ends on a character boundary.
MX_API std::size_t CutLength(std::string_view s, std::size_t n);
// Prefix of at most n bytes, never splitting a character.
inline std::string CutBytes(std::string_view s, std::size_t n) { return std::string(s.substr(0, CutLength(s, n))); }
// True when pos is the start of a character (or the end) of s.
MX_API bool IsCharBoundary(std::string_view s, std::size_t pos);

// Character-aware search: matches only at character starts. npos if none.
MX_API std::size_t FindChar(std::string_view s, char c, std::size_t from = 0);
MX_API std::size_t FindText(std::string_view s, std::string_view what, std::size_t from = 0);
MX_API std::size_t FindTextNoCase(std::string_view s, std::string_view what, std::size_t from = 0);
MX_API std::size_t ReverseFindChar(std::string_view s, char c);
// Bytes of the text (its width in fixed fields and printf widths), and its
// width on screen: one column per single-byte character, two per Chinese
// (two- or four-byte) character.
inline std::size_t ByteWidth(std::string_view s) { return s.size(); }
MX_API std::size_t DisplayWidth(std::string_view s);

// Folding of ASCII letters only; bytes of multi-byte characters are untouched.
MX_API void MakeUpperAscii(std::string& s);
MX_API void MakeLowerAscii(std::string& s);
// The system's text order: byte order after folding ASCII letters (single-
// byte characters only: trail bytes that look like letters stay apart).
MX_API int CompareNoCase(std::string_view a, std::string_view b);
MX_API int Compare(std::string_view a, std::string_view b);

// Conversion policy: GB18030 maps nearly all of Unicode (glibc leaves 24
// private-use code points unmapped, whose GB18030 positions now hold
// standard characters). A malformed byte, or a whole character without a
// mapping, becomes U+FFFD (UTF-8 "\xEF\xBF\xBD") on the way to UTF-8 and
// '?' on the way back; the optional counter reports how many were replaced,
// so nothing is lost unseen.
MX_API std::string ToUtf8(std::string_view gb, std::size_t* replaced = nullptr);
MX_API std::string FromUtf8(std::string_view utf8, std::size_t* replaced = nullptr);
MX_API std::u16string ToUtf16(std::string_view gb, std::size_t* replaced = nullptr);
MX_API std::string FromUtf16(std::u16string_view s, std::size_t* replaced = nullptr);

}  // namespace mx

// Windows-style lead-byte test on the system code page.
inline BOOL IsDBCSLeadByte(BYTE c) { return mx::IsLeadByte(c) ? TRUE : FALSE; }
