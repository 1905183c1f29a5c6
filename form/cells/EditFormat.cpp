// The edit cell's display text: password patterns, thousands separators and
// the currency-like form of floats, and dates laid out by a display template
// built from the cell's mask. Masks and patterns are walked by character,
// so a trail byte of a Chinese character never reads as a mask letter.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "EditCell.h"
#include "MaskedDateTime.h"
#include "MxCodePage.h"
#include "OleDateTime.h"
#include "TableCtrl.h"

namespace {

// Puts a "," before every third character left of the last point; never
// right after a sign.
void InsertSeparators(std::string& s)
{
    const std::size_t dot = s.rfind('.');
    const long p = static_cast<long>(dot == std::string::npos ? s.size() : dot);
    for (long at = p - 3; at > 0; at -= 3) {
        const char before = s[static_cast<std::size_t>(at - 1)];
        if (before != '-' && before != '+')
            s.insert(static_cast<std::size_t>(at), 1, ',');
    }
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Fills a run of positions [first, last] right-aligned with the number's
// digits; missing digits are "0", digits that do not fit are dropped.
void FillRun(std::string& out, std::size_t first, std::size_t last, int value)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    long d = static_cast<long>(std::strlen(digits)) - 1;
    for (long i = static_cast<long>(last); i >= static_cast<long>(first); --i)
        out[static_cast<std::size_t>(i)] = d >= 0 ? digits[d--] : '0';
}

}  // namespace

CString CEditCell::FormatDisplay()
{
    if (m_sContent.IsEmpty())
        return CString();
    const std::string& content = m_sContent.str();
    if (m_dwStyle & CELLSTYLE_PASSWORD) {
        if (m_sDefault.IsEmpty())
            m_sDefault = "*";
        const std::string& pattern = m_sDefault.str();
        std::string out;
        for (std::size_t i = 0; i < content.size() / pattern.size(); ++i)
            out += pattern;
        // The rest of the length from the pattern's start, cut on a character
        // boundary so no half character is shown.
        out += std::string_view(pattern).substr(0, mx::CutLength(pattern, content.size() % pattern.size()));
        return CString(out);
    }
    const BYTE type = GetDataType();
    if (type == CELLTYPE_FLOAT) {
        std::string out = content;
        if (m_dwStyle & CELLSTYLE_THOUSANDS)
            InsertSeparators(out);
        if (m_dwStyle & CELLSTYLE_CURRENCY) {
            char buf[400];
            std::snprintf(buf, sizeof buf, "%0.2f", std::atof(content.c_str()));
            out = buf;
            InsertSeparators(out);
            out = m_sMask.str() + out;
        }
        return CString(out);
    }
    if (type < CELLTYPE_DATE || type > CELLTYPE_DATETIME)
        return m_sContent;

    CString strTemplate;
    std::vector<BYTE> codes;
    BOOL b24Hour = FALSE;
    BuildDateTimeTemplate(strTemplate, codes, b24Hour);
    COleDateTime dt;
    if (!ParseCellDateTime(m_sContent, dt))
        return CString();
    int hour = dt.GetHour();
    char marker = 'A';
    if (!b24Hour) {
        if (hour == 0)
            hour = 12;
        else if (hour >= 12) {
            marker = 'P';
            if (hour > 12)
                hour -= 12;
        }
    }
    const int values[6] = {dt.GetYear(), dt.GetMonth(), dt.GetDay(), hour, dt.GetMinute(), dt.GetSecond()};
    std::string out = strTemplate.str();
    bool bHourFilled = false;
    for (std::size_t i = 0; i < codes.size();) {
        const BYTE code = codes[i];
        if (code < DTF_YEAR || code > DTF_SECOND) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < codes.size() && codes[j + 1] == code)
            ++j;
        FillRun(out, i, j, values[code - DTF_YEAR]);
        if (code == DTF_HOUR)
            bHourFilled = true;
        i = j + 1;
    }
    if (bHourFilled && !b24Hour)
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == DTF_AMPM)
                out[i] = marker;
    return CString(out);
}

void CEditCell::BuildDateTimeTemplate(CString& strTemplate, std::vector<BYTE>& codes, BOOL& b24Hour)
{
    b24Hour = m_sDefault.Find("24") >= 0;
    const int type = GetDataType();
    CString mask = m_sMask;
    static const char* const defaults[3] = {"Y.M.D", "H:T:S", "Y.M.D/H:T:S"};
    if (type < CELLTYPE_DATE || type > CELLTYPE_DATETIME)
        return;
    if (mask.IsEmpty() || !IsUsableDateTimeMask(mask, type))
        mask = defaults[type - CELLTYPE_DATE];
    if (type != CELLTYPE_DATE && !b24Hour)
        mask += " FM";
    std::string& out = strTemplate.str();
    auto field = [&](BYTE code, int n) {
        for (int k = 0; k < n; ++k) {
            out += code == DTF_AMPM ? 'A' : '_';
            codes.push_back(code);
        }
    };
    auto literal = [&](std::string_view ch) {
        out += ch;
        codes.insert(codes.end(), ch.size(), DTF_LITERAL);
    };
    const std::string& m = mask.str();
    const bool bDate = type == CELLTYPE_DATE || type == CELLTYPE_DATETIME;
    const bool bTime = type == CELLTYPE_TIME || type == CELLTYPE_DATETIME;
    char prev = 0;  // the mask character before this one, as written
    for (std::size_t i = 0; i < m.size();) {
        const std::size_t n = mx::NextChar(m, i) - i;
        const std::string_view ch(m.data() + i, n);
        const char c = n == 1 ? UpperAscii(m[i]) : 0;
        std::size_t used = n;
        if (n == 1 && m[i] == '\\') {
            if (i + 1 >= m.size())
                break;  // a backslash at the end is dropped
            const std::size_t n2 = mx::NextChar(m, i + 1) - (i + 1);
            literal(std::string_view(m.data() + i + 1, n2));
            used = 1 + n2;
        } else if (bDate && c == 'Y') {
            const bool bLong = i + 1 < m.size() && m[i + 1] == 'Y';
            field(DTF_YEAR, bLong ? 4 : 2);
            if (bLong)
                used = 2;
        } else if (bDate && c == 'M' && !(type == CELLTYPE_DATETIME && prev == 'F')) {
            field(DTF_MONTH, 2);
        } else if (bDate && c == 'D') {
            field(DTF_DAY, 2);
        } else if (bTime && c == 'H') {
            field(DTF_HOUR, 2);
        } else if (bTime && c == 'T') {
            field(DTF_MINUTE, 2);
        } else if (bTime && c == 'S') {
            field(DTF_SECOND, 2);
        } else if (bTime && c == 'F') {
            field(DTF_AMPM, 1);
        } else {
            literal(ch);
        }
        prev = m[i + used - 1];
        i += used;
    }
}
