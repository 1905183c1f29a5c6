// The statement lexer of the local engine's text rewrites: words, quoted
// texts and single punctuation, never looking inside a quoted text or a
// multi-byte character of the system code page.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>

#include "MxCodePage.h"

namespace localsql {

inline bool IsWordByte(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// A lexer over one statement.
struct CLexer
{
    const std::string& s;
    std::size_t pos = 0;

    void SkipBlanks()
    {
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos])))
            ++pos;
    }
    // Start and end of the next token; pos moves past it.
    bool Next(std::size_t& b, std::size_t& e)
    {
        SkipBlanks();
        if (pos >= s.size())
            return false;
        b = pos;
        const unsigned char c = static_cast<unsigned char>(s[pos]);
        if (c == '\'' || c == '"') {
            ++pos;
            while (pos < s.size() && !(s[pos] == static_cast<char>(c) && (pos + 1 >= s.size() || s[pos + 1] != static_cast<char>(c))))
                pos += s[pos] == static_cast<char>(c) ? 2 : mx::NextChar(s, pos) - pos;
            pos = pos < s.size() ? pos + 1 : pos;
        } else if (IsWordByte(c)) {
            while (pos < s.size() && IsWordByte(static_cast<unsigned char>(s[pos])))
                pos = mx::NextChar(s, pos);
        } else {
            ++pos;
        }
        e = pos;
        return true;
    }
    std::string Upper(std::size_t b, std::size_t e) const
    {
        std::string w = s.substr(b, e - b);
        mx::MakeUpperAscii(w);
        return w;
    }
};

}  // namespace localsql
