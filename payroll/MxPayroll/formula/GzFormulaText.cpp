// The formula text functions over the platform's character walking.
#include "GzFormulaText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "MxCodePage.h"

// Trims, splits, tests and converts formula text, keeping no state between calls. SplitByText cuts
// at the offsets FindAllText collects, and FindAllText leaves character boundaries to
// mx::FindText. The number test is stricter than the number reader: "1e5" fails IsNumberText, yet
// ReadNumberText gives 100000. Null text counts as empty, or as 0 when read as a number.
void TrimSpaces(char** text)
{
    if (!text || !*text)
        return;
    char* p = *text;
    while (*p == ' ')
        ++p;
    if (*p == '\0')
        return;
    *text = p;
    // Trailing blanks are single bytes: a blank is never a trail byte.
    for (char* end = p + std::strlen(p); end > p && end[-1] == ' '; --end)
        end[-1] = '\0';
}

CString TrimmedText(const char* text)
{
    std::string_view s(text ? text : "");
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return CString(std::string(s).c_str());
}

BOOL IsNumberText(const char* text)
{
    if (!text || !*text)
        return FALSE;
    const auto first = static_cast<unsigned char>(text[0]);
    if (mx::IsLeadByte(first))
        return FALSE;
    if (!(std::isdigit(first) || first == '-' || first == '.'))
        return FALSE;
    // A leading point already counts, so ".5" passes and ".5.1" fails at the second point.
    bool point = first == '.';
    for (const char* p = text + 1; *p; ++p) {
        if (*p == '.') {
            if (point)
                return FALSE;
            point = true;
        } else if (!std::isdigit(static_cast<unsigned char>(*p)))
            return FALSE;
    }
    return TRUE;
}

void FindAllText(const char* text, const char* pattern, std::vector<int>& positions)
{
    const std::string_view s(text ? text : ""), what(pattern ? pattern : "");
    if (what.empty())
        return;
    for (std::size_t at = mx::FindText(s, what); at != std::string_view::npos; at = mx::FindText(s, what, at + what.size()))
        positions.push_back(static_cast<int>(at));
}

void SplitByText(const char* text, const char* separator, std::vector<int>& positions, std::vector<CString>& pieces)
{
    const std::string_view s(text ? text : "");
    // Collected apart from positions, which may already hold the caller's earlier offsets; cutting
    // at those would be wrong.
    std::vector<int> found;
    FindAllText(text, separator, found);
    const std::size_t width = separator ? std::strlen(separator) : 0;
    std::size_t from = 0;
    // "a;b;" cut at ";" finds offsets 1 and 3 and gives "a", "b" and an empty last piece.
    for (const int at : found) {
        positions.push_back(at);
        pieces.emplace_back(std::string(s.substr(from, static_cast<std::size_t>(at) - from)).c_str());
        from = static_cast<std::size_t>(at) + width;
    }
    pieces.emplace_back(std::string(s.substr(from)).c_str());
}

double ReadNumberText(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    double value = 0;
    const auto r = std::from_chars(p, p + std::strlen(p), value);
    // Covers text without digits and values beyond the range of a double: "abc" and "1e999" both
    // give 0.
    if (r.ec != std::errc())
        return 0;
    return negative ? -value : value;
}

CString SixDecimals(double value)
{
    // The largest double has 309 digits before the point; sign, point, six decimals and terminator
    // still fit.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, 6);
    *r.ptr = '\0';
    return CString(buffer);
}
