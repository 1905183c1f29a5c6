// Reference texts, error texts and the General number form of the model.
#include "SheetValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>
#include <cstring>

#include "MxFormat.h"

namespace {
// Converts between the model's values and their text in both directions: errors, cell references
// and ranges, print titles, and numbers in the General form. The error functions share one
// constant table, while the rest work on their arguments alone, so no call order is required.
// Ranges are parsed by a cell reader that moves a shared index along the text, and print titles by
// a reader that handles one comma-separated part at a time. The bool parsers reject text with
// anything left over instead of accepting a valid beginning.
struct ErrName
{
    SheetError e;
    const char* text;
};
const ErrName kErrors[] = {
    {SheetError::Div0, "#DIV/0!"},
    {SheetError::Value, "#VALUE!"},
    {SheetError::Ref, "#REF!"},
    {SheetError::Name, "#NAME?"},
    {SheetError::Num, "#NUM!"},
    {SheetError::NA, "#N/A"},
    {SheetError::Null, "#NULL!"},
};
}  // namespace

const char* SheetErrorText(SheetError e)
{
    for (const auto& x : kErrors)
        if (x.e == e)
            return x.text;
    return "";
}

// The match is exact and case-sensitive, so "#n/a" gives None, as does any text not in the table.
SheetError SheetErrorFromText(std::string_view s)
{
    for (const auto& x : kErrors)
        if (s == x.text)
            return x.e;
    return SheetError::None;
}

// Bijective base 26: there is no zero digit, hence the col - 1 in both steps. For 28, 27 % 26 = 1
// gives 'B' and 27 / 26 = 1 is left, which gives 'A' in front: "AB". Zero or a negative column
// gives an empty string.
std::string SheetColumnName(int col)
{
    std::string s;
    while (col > 0) {
        const int m = (col - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + m));
        col = (col - 1) / 26;
    }
    return s;
}

std::string SheetCellRef(int row, int col, bool absolute)
{
    std::string s;
    if (absolute)
        s += '$';
    s += SheetColumnName(col);
    if (absolute)
        s += '$';
    s += std::to_string(row);
    return s;
}

namespace {
// Reads one cell reference at s[i]; advances i. Letters are ASCII only.
bool ParseCell(std::string_view s, std::size_t& i, int& row, int& col)
{
    if (i < s.size() && s[i] == '$')
        ++i;
    int c = 0;
    std::size_t letters = 0;
    while (i < s.size() && ((s[i] >= 'A' && s[i] <= 'Z') || (s[i] >= 'a' && s[i] <= 'z'))) {
        // Setting bit 0x20 folds ASCII upper case to lower, so "ab" and "AB" both give 1 * 26 + 2
        // = 28.
        c = c * 26 + ((s[i] | 0x20) - 'a' + 1);
        ++i;
        if (++letters > 3)
            return false;
    }
    if (letters == 0)
        return false;
    if (i < s.size() && s[i] == '$')
        ++i;
    long r = 0;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        r = r * 10 + (s[i] - '0');
        ++i;
        // Stopping at the eighth digit, leading zeros included, keeps r far from overflow before
        // the limit check below.
        if (++digits > 7)
            return false;
    }
    if (digits == 0 || r < 1 || r > kSheetMaxRow || c > kSheetMaxCol)
        return false;
    // Written only on success, though i has moved by then even when the parse fails.
    row = static_cast<int>(r);
    col = c;
    return true;
}
}  // namespace

// A single cell becomes a one-cell range. out is left untouched on failure.
bool SheetParseRange(std::string_view text, CSheetRange& out)
{
    std::size_t i = 0;
    CSheetRange r;
    if (!ParseCell(text, i, r.row1, r.col1))
        return false;
    r.row2 = r.row1;
    r.col2 = r.col1;
    if (i < text.size() && text[i] == ':') {
        ++i;
        if (!ParseCell(text, i, r.row2, r.col2))
            return false;
    }
    if (i != text.size())
        return false;
    // Rows and columns are ordered separately, so any two opposite corners work: "A5:C2" becomes
    // A2:C5.
    if (r.row2 < r.row1)
        std::swap(r.row1, r.row2);
    if (r.col2 < r.col1)
        std::swap(r.col1, r.col2);
    out = r;
    return true;
}

namespace {

// One part of the print titles: a run of rows (digits) or of columns
// (letters), "a" or "a:b", each end with an optional '$'.
bool ParseTitlePart(std::string_view part, bool& rows, int& first, int& last)
{
    int ends[2] = {0, 0};
    int n = 0;
    bool digits = false, letters = false;
    std::size_t i = 0;
    while (n < 2) {
        if (i < part.size() && part[i] == '$')
            ++i;
        int v = 0;
        const std::size_t start = i;
        // Clamping to one past the limit prevents overflow on long digit runs and still leaves a
        // value that the final range check refuses.
        for (; i < part.size() && std::isdigit(static_cast<unsigned char>(part[i])); ++i)
            v = std::min(v * 10 + (part[i] - '0'), kSheetMaxRow + 1);
        if (i > start)
            digits = true;
        else {
            for (; i < part.size() && std::isalpha(static_cast<unsigned char>(part[i])); ++i)
                v = std::min(v * 26 + (std::toupper(static_cast<unsigned char>(part[i])) - 'A' + 1), kSheetMaxCol + 1);
            if (i == start)
                return false;
            letters = true;
        }
        ends[n++] = v;
        if (i == part.size())
            break;
        if (part[i] != ':' || n == 2)
            return false;
        ++i;
    }
    // Both flags are set when the ends are of different kinds, so "1:B" is refused.
    if (i != part.size() || digits == letters)
        return false;
    rows = digits;
    const int limit = rows ? kSheetMaxRow : kSheetMaxCol;
    first = std::min(ends[0], n == 2 ? ends[1] : ends[0]);
    last = std::max(ends[0], n == 2 ? ends[1] : ends[0]);
    // A run may hold at most 100 rows or columns, which bounds the lists the caller fills.
    return first >= 1 && last <= limit && last - first < 100;
}

}  // namespace

// "$A:$B,$1:$3" gives cols 1, 2 and rows 1, 2, 3; the parts may come in either order, but each
// kind only once. Empty text succeeds with both lists empty, and any failure clears both so no
// partial result remains.
bool SheetParsePrintTitles(std::string_view text, std::vector<int>& rows, std::vector<int>& cols)
{
    rows.clear();
    cols.clear();
    bool sawRows = false, sawCols = false;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        bool isRows = false;
        int first = 0, last = 0;
        if (!ParseTitlePart(text.substr(start, comma - start), isRows, first, last) || (isRows ? sawRows : sawCols)) {
            rows.clear();
            cols.clear();
            return false;
        }
        (isRows ? sawRows : sawCols) = true;
        for (int k = first; k <= last; ++k)
            (isRows ? rows : cols).push_back(k);
        start = comma + 1;
        // Needs its own test because start now equals the text size, so the loop would end and
        // accept "1:3,".
        if (comma + 1 == text.size()) {  // a trailing comma
            rows.clear();
            cols.clear();
            return false;
        }
    }
    return true;
}

std::string SheetGeneralNumber(double v)
{
    if (std::isnan(v) || std::isinf(v))
        return "#NUM!";
    if (v == 0)
        return "0";
    const double a = std::fabs(v);
    // Zero has already returned, so only truly tiny values reach the lower bound. 1.5e12 prints as
    // "1.50000E+12" and is trimmed to "1.5E+12".
    if (a >= 1e11 || a < 1e-9) {
        // Trim zeros of the mantissa and write at least two exponent digits.
        std::string s = mx::Format("%.5E", v);
        const std::size_t e = s.find('E');
        std::string mant = s.substr(0, e), ex = s.substr(e + 1);
        while (!mant.empty() && mant.back() == '0')
            mant.pop_back();
        if (!mant.empty() && mant.back() == '.')
            mant.pop_back();
        const char sign = ex[0];
        std::string digits = ex.substr(1);
        while (digits.size() > 2 && digits[0] == '0')
            digits.erase(0, 1);
        return mant + "E" + sign + digits;
    }
    // Up to 11 characters: as many decimals as fit beside the integer part.
    const int intDigits = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 1;
    // The point and a minus sign each use one of the 11 characters: 12345.678 has 5 integer
    // digits, so 5 decimals give "12345.67800", trimmed to "12345.678".
    int decimals = 10 - intDigits - (v < 0 ? 1 : 0);
    if (decimals < 0)
        decimals = 0;
    std::string s = mx::Format("%.*f", decimals, v);
    // Without this test, the zeros of a whole number such as 12345678900 would be stripped.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    // A small negative can round away: -2e-9 gets 8 decimals, prints as "-0.00000000" and trims to
    // "-0".
    if (s == "-0")
        s = "0";
    return s;
}

bool SheetParseNumber(std::string_view text, double& out)
{
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    // The 64-character cap guarantees that the text and its terminator fit in buf.
    if (b == e || e - b > 64)
        return false;
    char buf[80];
    std::memcpy(buf, text.data() + b, e - b);
    buf[e - b] = '\0';
    // Only the plain decimal forms: no hex, no inf/nan words.
    for (std::size_t i = 0; buf[i]; ++i) {
        const char c = buf[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    }
    // from_chars does not accept a leading plus sign, so it is skipped here.
    const char* first = buf + (buf[0] == '+' ? 1 : 0);
    double v = 0;
    const auto res = std::from_chars(first, buf + (e - b), v);
    // Requiring the parse to end at the last character refuses "1e" and "1.5.2", where from_chars
    // succeeds on a prefix. Values out of double's range, such as 1e999, fail through ec.
    if (res.ec != std::errc() || res.ptr != buf + (e - b) || std::isinf(v) || std::isnan(v))
        return false;
    out = v;
    return true;
}
