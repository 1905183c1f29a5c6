// Reads a date and time typed under a mask. Mask and text are walked by
// character, so a trail byte that looks like a field letter stays text; the
// AM/PM marker of a 12-hour mask is read.
#include "MaskedDateTime.h"

#include <cctype>
#include <string>
#include <vector>

#include "MxCodePage.h"
#include "OleDateTime.h"

namespace {

// One character of a text: its bytes and, for an ASCII character, the
// character upper-cased.
struct Char
{
    std::string bytes;
    char ascii;  // upper-cased; 0 for a multi-byte character
};

std::vector<Char> SplitChars(const std::string& s, bool bUpper)
{
    std::vector<Char> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = std::max<std::size_t>(mx::CharLen(s.data() + i, s.size() - i), 1);
        char a = 0;
        if (n == 1) {
            a = s[i];
            if (bUpper)
                a = static_cast<char>(std::toupper(static_cast<unsigned char>(a)));
        }
        out.push_back({s.substr(i, n), a});
        i += n;
    }
    return out;
}

enum Field { F_NONE = -1,
             F_YEAR,
             F_MONTH,
             F_DAY,
             F_HOUR,
             F_MINUTE,
             F_SECOND,
             F_AMPM,
             F_COUNT };

// The field of mask character i for the kind; an M right after an F is the
// marker's literal, a character after \ is a literal.
Field FieldOf(const std::vector<Char>& mask, std::size_t i, int nKind)
{
    const bool bDate = nKind != MASKKIND_TIME;
    const bool bTime = nKind != MASKKIND_DATE;
    switch (mask[i].ascii) {
    case 'Y': return bDate ? F_YEAR : F_NONE;
    case 'M':
        if (i > 0 && mask[i - 1].ascii == 'F' && bTime)
            return F_NONE;
        return bDate ? F_MONTH : F_NONE;
    case 'D': return bDate ? F_DAY : F_NONE;
    case 'H': return bTime ? F_HOUR : F_NONE;
    case 'T': return bTime ? F_MINUTE : F_NONE;
    case 'S': return bTime ? F_SECOND : F_NONE;
    case 'F': return bTime ? F_AMPM : F_NONE;
    default: return F_NONE;
    }
}

// D, M, H, T, S at most once, the Y letters in one run.
bool IsUsableMask(const std::vector<Char>& mask, int nKind)
{
    int nCount[F_COUNT] = {};
    std::size_t nYearRuns = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i].ascii == '\\') {
            ++i;
            continue;
        }
        const Field f = FieldOf(mask, i, nKind);
        if (f == F_NONE)
            continue;
        if (f == F_YEAR) {
            if (i == 0 || FieldOf(mask, i - 1, nKind) != F_YEAR)
                ++nYearRuns;
            continue;
        }
        if (f != F_AMPM && ++nCount[f] > 1)
            return false;
    }
    return nYearRuns <= 1;
}

bool AllDigits(const std::string& s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

double MakeDate(const std::string (&fields)[F_COUNT], int nKind)
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // A field of digits only; a long run of Y letters cannot overflow.
    for (int f = F_YEAR; f < F_AMPM; ++f)
        if (!AllDigits(fields[f]) || fields[f].size() > 8)
            return 0.0;
    auto num = [&](Field f) { return fields[f].empty() ? 0 : std::stoi(fields[f]); };
    const int nYear = fields[F_YEAR].empty() ? now.GetYear() : num(F_YEAR);
    int nMonth = num(F_MONTH);
    int nDay = num(F_DAY);
    int nHour = num(F_HOUR);
    if (nKind == MASKKIND_DATE && fields[F_DAY].empty())
        nDay = now.GetDay();
    const std::string& ampm = fields[F_AMPM];
    if (!ampm.empty()) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(ampm[0])));
        if (c == 'P' && nHour < 12)
            nHour += 12;
        else if (c == 'A' && nHour == 12)
            nHour = 0;
    }
    COleDateTime dt;
    if (nKind == MASKKIND_TIME) {
        if (dt.SetTime(nHour, num(F_MINUTE), num(F_SECOND)) != 0)
            return 0.0;
    } else if (nKind == MASKKIND_DATE) {
        if (dt.SetDate(nYear, nMonth, nDay) != 0)
            return 0.0;
    } else if (dt.SetDateTime(nYear, nMonth, nDay, nHour, num(F_MINUTE), num(F_SECOND)) != 0) {
        return 0.0;
    }
    return dt.m_dt;
}

// Date and time: each field letter takes the next two characters, the
// marker one, every other mask character skips one.
double ParseDateTimeKind(const std::vector<Char>& mask, const std::vector<Char>& text)
{
    std::string fields[F_COUNT];
    std::size_t t = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i].ascii == '\\') {
            ++i;
            ++t;
            continue;
        }
        const Field f = FieldOf(mask, i, MASKKIND_DATETIME);
        const std::size_t nTake = f == F_NONE ? 0 : (f == F_AMPM ? 1 : 2);
        if (f == F_NONE) {
            ++t;
            continue;
        }
        for (std::size_t k = 0; k < nTake && t < text.size(); ++k, ++t)
            fields[f] += text[t].bytes;
    }
    return MakeDate(fields, MASKKIND_DATETIME);
}

// Date or time alone: mask and text in step; pReference marks unfilled
// positions with byte 255; a lone digit of a field is read with a leading 0.
double ParseInStep(const std::vector<Char>& mask, const std::vector<Char>& text, const std::string& strRef, int nKind)
{
    std::string fields[F_COUNT];
    std::size_t t = 0;
    auto unfilled = [&](std::size_t pos) { return pos < strRef.size() && static_cast<unsigned char>(strRef[pos]) == 255; };
    for (std::size_t i = 0; i < mask.size(); ++i) {
        bool bLiteral = mask[i].ascii == '\\';
        if (bLiteral && ++i >= mask.size())
            break;
        const Field f = bLiteral ? F_NONE : FieldOf(mask, i, nKind);
        if (f == F_NONE) {
            if (t >= text.size() || text[t].bytes != mask[i].bytes)
                return 0.0;
            ++t;
            continue;
        }
        if (f == F_AMPM) {
            if (t < text.size())
                fields[f] = text[t++].bytes;
            continue;
        }
        if (t + 1 >= text.size())
            return 0.0;
        std::string digits;
        for (int k = 0; k < 2; ++k, ++t) {
            if (unfilled(t))
                continue;
            if (!AllDigits(text[t].bytes))
                return 0.0;
            digits += text[t].bytes;
        }
        if (digits.empty())
            return 0.0;
        if (digits.size() == 1)
            digits.insert(digits.begin(), '0');
        fields[f] += digits;
    }
    return MakeDate(fields, nKind);
}

}  // namespace

double ParseMaskedDateTime(const CString* pText, CString strMask, const CString* pReference, int nKind)
{
    if (!pText || pText->IsEmpty() || strMask.IsEmpty())
        return 0.0;
    if (nKind != MASKKIND_DATE && nKind != MASKKIND_TIME && nKind != MASKKIND_DATETIME)
        return 0.0;
    const std::vector<Char> mask = SplitChars(strMask.str(), true);
    if (!IsUsableMask(mask, nKind))
        return 0.0;
    const std::vector<Char> text = SplitChars(pText->str(), false);
    if (nKind == MASKKIND_DATETIME)
        return ParseDateTimeKind(mask, text);
    return ParseInStep(mask, text, pReference ? pReference->str() : std::string(), nKind);
}

BOOL IsUsableDateTimeMask(const CString& strMask, int nKind)
{
    return IsUsableMask(SplitChars(strMask.str(), true), nKind) ? TRUE : FALSE;
}
