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

// Length in bytes of the character at p, never more than the n bytes left.
// A lead byte followed by 0x30..0x39 starts a four-byte character; a lead
// byte at the end of the text, or before a NUL, counts as one byte.
inline std::size_t CharLen(const char* p, std::size_t n)
{
    if (n == 0)
        return 0;
    const unsigned char c = static_cast<unsigned char>(p[0]);
    if (!IsLeadByte(c) || n < 2 || p[1] == '\0')
        return 1;
    const unsigned char c2 = static_cast<unsigned char>(p[1]);
    if (c2 >= 0x30 && c2 <= 0x39)
        return n >= 4 ? 4 : 1;
    return 2;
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
// Folding of ASCII letters only; bytes of multi-byte characters are untouched.
MX_API void MakeUpperAscii(std::string& s);
MX_API void MakeLowerAscii(std::string& s);
// The system's text order: byte order after folding ASCII letters.
MX_API int CompareNoCase(std::string_view a, std::string_view b);
MX_API int Compare(std::string_view a, std::string_view b);

// Conversion policy for characters without a mapping: GB18030 maps all of
// Unicode, so only malformed input fails. Malformed bytes become U+FFFD
// (UTF-8 "\xEF\xBF\xBD") on the way to UTF-8 and '?' on the way back; the
// optional counter reports how many were replaced, so nothing is lost unseen.
MX_API std::string ToUtf8(std::string_view gb, std::size_t* replaced = nullptr);
MX_API std::string FromUtf8(std::string_view utf8, std::size_t* replaced = nullptr);
MX_API std::u16string ToUtf16(std::string_view gb, std::size_t* replaced = nullptr);
MX_API std::string FromUtf16(std::u16string_view s, std::size_t* replaced = nullptr);

}  // namespace mx

// Windows-style lead-byte test on the system code page.
inline BOOL IsDBCSLeadByte(BYTE c) { return mx::IsLeadByte(c) ? TRUE : FALSE; }
