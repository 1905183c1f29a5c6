// The formula codec and the text helpers of the function dialogs.
#include "FormulaText.h"

#include <cstring>
#include <string>

#include "MxCodePage.h"

CString EncodeFormulaText(const char* pszText)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    const std::string s = pszText ? pszText : "";
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // A unit of two bytes: a lead byte and the byte after it (a
        // four-byte character is two such units).
        if (mx::IsLeadByte(lead) && i + 1 < s.size()) {
            const auto trail = static_cast<unsigned char>(s[i + 1]);
            out += '~';
            out += kHex[lead >> 4];
            out += kHex[lead & 15];
            out += kHex[trail >> 4];
            out += kHex[trail & 15];
            ++i;
        } else {
            out += s[i];
        }
    }
    return CString(out.c_str());
}

CString DecodeFormulaText(const char* pszText)
{
    std::string out;
    const std::string s = pszText ? pszText : "";
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '~' && i + 4 < s.size()) {
            int d[4];
            bool hex = true;
            for (std::size_t k = 0; k < 4 && hex; ++k)
                hex = (d[k] = HexDigitValue(s[i + 1 + k])) >= 0;
            // Only what the encoder writes: a unit that starts with a lead byte.
            if (hex && mx::IsLeadByte(static_cast<unsigned char>(d[0] * 16 + d[1]))) {
                out += static_cast<char>(d[0] * 16 + d[1]);
                out += static_cast<char>(d[2] * 16 + d[3]);
                i += 5;
                continue;
            }
        }
        // A character left raw is copied whole, so a trail byte "~" of it
        // starts nothing.
        const std::size_t next = mx::NextChar(s, i);
        out.append(s, i, next - i);
        i = next;
    }
    return CString(out.c_str());
}

int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

CString ReplaceFirst(const CString& strSource, const CString& strPattern, const CString& strReplacement)
{
    const std::string& s = strSource.str();
    const std::size_t at = strPattern.IsEmpty() ? std::string::npos : mx::FindText(s, strPattern.str());
    if (at == std::string::npos)
        return strSource;
    return CString((s.substr(0, at) + strReplacement.str() + s.substr(at + strPattern.str().size())).c_str());
}

BOOL SplitCodeName(const char* pszText, CString& strCode)
{
    const std::string s = pszText ? pszText : "";
    const std::size_t blank = mx::FindChar(s, ' ');
    strCode = CString((blank == std::string_view::npos ? s : s.substr(0, blank)).c_str());
    return TRUE;
}
