// The typing engine of the masked in-cell edit: every rule works on m_strText
// and the position arrays and shows its result through the edit surface.
// Positions are bytes; a two-byte literal of a mask is two literal positions
// and the caret never stops inside it.
#include "MaskEditEngine.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MaskedDateTime.h"
#include "MxCodePage.h"
#include "MxWinUser.h"
#include "OleDateTime.h"

// CLR_SYSTEM stands for no fixed colour here: the constructor replaces it with the system's window
// text and window background colours. The form's row carries its own RGB pair instead.
const MaskEditRow g_maskRowGrid = {"grid", CLR_SYSTEM, CLR_SYSTEM, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE};
const MaskEditRow g_maskRowForm = {"form", RGB(255, 0, 100), RGB(125, 125, 250), FALSE, FALSE, TRUE, TRUE, TRUE, TRUE};

namespace {

// The flag alone does not fill in the current time. ApplyMask also wants "Now" left in
// m_strOptions and an empty cell of a date kind.
constexpr DWORD EDITFLAG_NOW = 0x1;

// These tests compare plain ASCII ranges and take unsigned char, so bytes from 128 up are neither
// digits nor letters, whatever the C locale says.
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
// Control characters and 127 fail. Bytes from 128 up pass, so text of the upper half of a code
// page can fill the "any character" positions.
bool IsPrintable(unsigned char c) { return (c >= 32 && c <= 126) || c >= 128; }

// A field of a date/time mask letter: its code and whether the kind has it.
struct DateLetter
{
    char cLetter;
    int nCode;
    bool bDate;  // a date kind's letter (3, 5); else a time kind's (4, 5)
};
constexpr DateLetter kDateLetters[] = {
    {'Y', POS_YEAR, true},
    {'M', POS_MONTH, true},
    {'D', POS_DAY, true},
    {'H', POS_HOUR, false},
    {'T', POS_MINUTE, false},
    {'S', POS_SECOND, false},
    {'F', POS_AMPM, false},
};

// The field code of upper-cased mask letter c in nKind, or POS_LITERAL.
int DateCodeOf(char c, char cPrev, int nKind)
{
    // Each flag excludes the other kind instead of naming its own, so the combined date-time kind
    // gets both sets of letters.
    const bool bDate = nKind != MASKKIND_TIME;
    const bool bTime = nKind != MASKKIND_DATE;
    // The M right after an F belongs to the AM/PM marker, so "H:T FM" must not gain a month field.
    // In a pure date mask F is no marker, and an M after it stays a month.
    if (c == 'M' && cPrev == 'F' && bTime)
        return POS_LITERAL;
    // A letter that belongs to the other kind becomes a literal: H in a date mask is shown as the
    // letter H and takes no input.
    for (const DateLetter& l : kDateLetters)
        if (l.cLetter == c)
            return (l.bDate ? bDate : bTime) ? l.nCode : POS_LITERAL;
    return POS_LITERAL;
}

// Valid values of each field and its first digit's limit while the second
// digit is filled.
struct FieldRule
{
    int nCode;
    int nMax;
    int nFirstMax;
};
// The hour is left out because its limits depend on m_b24Hour, and the year because it has no
// upper limit. TypeDateChar handles both itself.
constexpr FieldRule kFieldRules[] = {
    {POS_MONTH, 12, 1},
    {POS_DAY, 31, 3},
    {POS_MINUTE, 59, 5},
    {POS_SECOND, 59, 5},
};

// BuildDateMask gives each field letter two positions, so "Y.M.D" shows as "__.__.__" with a
// two-digit year. A four-digit year needs "YY".
const char* DefaultDateMask(int nKind)
{
    return nKind == MASKKIND_DATE ? "Y.M.D" : nKind == MASKKIND_TIME ? "H:T:S"
                                                                     : "Y.M.D/H:T:S";
}

// Relies on the field codes from POS_YEAR to POS_SECOND being consecutive. The result indexes the
// six-element value arrays, so a caller must have ruled out literals, text classes and the AM/PM
// marker first.
int FieldIndex(int nCode) { return nCode - POS_YEAR; }  // 0 year .. 5 second

// Succeeds when the number uses up the whole string and fits in 64 bits. On failure *pValue is
// left untouched, so the caller has to look at the result first.
bool ParseInt64(const std::string& s, long long* pValue)
{
    if (s.empty() || s == "-")
        return false;
    // strtoll reports overflow through errno but does not reset it on success. An ERANGE left by
    // an earlier call would otherwise fail a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno == ERANGE || *end)
        return false;
    *pValue = v;
    return true;
}

}  // namespace

// Stores the site and resolves the row's colours. No method of the site is called here, so the
// window need not exist yet.
CMaskEditEngine::CMaskEditEngine(CMaskEditSite& site, const MaskEditRow& row) : m_site(site), m_row(row)
{
    m_crText = row.crText == CLR_SYSTEM ? GetSysColor(COLOR_WINDOWTEXT) : row.crText;
    m_crBack = row.crBack == CLR_SYSTEM ? GetSysColor(COLOR_WINDOW) : row.crBack;
}

// ---- positions ---------------------------------------------------------------

int CMaskEditEngine::Code(int nPos) const
{
    // Positions outside the text or the code array count as literals. That lets callers look at
    // nPos - 1 and nPos + 1 without a check of their own, and it makes the end of the text act as
    // the end of a field.
    if (nPos < 0 || nPos >= Len() || nPos >= static_cast<int>(m_pPosCodes.size()))
        return POS_LITERAL;
    return m_pPosCodes[nPos];
}

// A field is a run of equal codes. In "12.34.56" under "Y.M.D", position 4 belongs to the month,
// whose start is 3 and whose end is 5. Two neighbouring fields with the same code count as one.
int CMaskEditEngine::FieldStart(int nPos) const
{
    const int c = Code(nPos);
    while (nPos > 0 && Code(nPos - 1) == c)
        --nPos;
    return nPos;
}

// The end is exclusive. For a position inside the text the result is greater than nPos, which is
// what lets the loops that jump from field to field finish.
int CMaskEditEngine::FieldEnd(int nPos) const
{
    const int c = Code(nPos);
    while (nPos < Len() && Code(nPos) == c)
        ++nPos;
    return nPos;
}

// Both outputs are set and put in order even when the result is FALSE. Callers then use *pStart as
// the caret position.
BOOL CMaskEditEngine::HasSelection(int* pStart, int* pEnd) const
{
    int a = 0, b = 0;
    m_site.GetSel(a, b);
    if (a > b)
        std::swap(a, b);
    *pStart = a;
    *pEnd = b;
    return a != b;
}

// After nPos, over literal positions, never beyond the text's end.
int CMaskEditEngine::NextInputPos(int nPos) const
{
    // Steps before it looks, so the caret moves on by at least one: from 1 in "12.34" it passes
    // the point at 2 and stops at 3.
    ++nPos;
    while (nPos < Len() && Code(nPos) == POS_LITERAL)
        ++nPos;
    // The first step alone can pass the end when nPos is already there.
    return std::min(nPos, Len());
}

// The start of the character that ends at nPos (a two-byte literal is one).
int CMaskEditEngine::CharStartBefore(int nPos) const
{
    // Walks from the start of the text, because in a double-byte code page a byte on its own does
    // not tell whether it is a whole character or the second half of one. For nPos 0 the result is
    // 0.
    const std::string& s = m_strText.str();
    std::size_t p = 0, last = 0;
    while (p < static_cast<std::size_t>(nPos) && p < s.size()) {
        last = p;
        p = mx::NextChar(s, p);
    }
    return static_cast<int>(last);
}

// The filler for a position that a deletion emptied. Date kinds close up with '0'; the others take
// the character m_strBlank holds there, which after ApplyMask is the text the mask was applied
// with.
char CMaskEditEngine::ClearChar(int nPos) const
{
    if (IsDateKind())
        return '0';
    return nPos < m_strBlank.GetLength() ? m_strBlank[nPos] : '_';
}

// Shows a text the engine itself has chosen. m_strLastGood is set before the window text, so an
// OnUpdate raised by the change finds nothing new and returns. m_bProgramChange keeps the value
// events quiet in the meantime.
void CMaskEditEngine::ShowProgramText(const CString& strText)
{
    m_bProgramChange = TRUE;
    m_strLastGood = strText;
    m_site.SetWindowText(strText);
    m_bProgramChange = FALSE;
}

// The usual end of an edit step: the caller has already changed m_strText, and this brings the
// window and the caret in line with it.
void CMaskEditEngine::Redisplay(int nCaret)
{
    m_site.SetRedraw(FALSE);
    // Must be read before the new text is shown, since this is the state UndoLastChange goes back
    // to.
    m_strPrevious = m_site.GetWindowText();
    ShowProgramText(m_strText);
    nCaret = std::clamp(nCaret, 0, Len());
    m_site.SetSel(nCaret, nCaret);
    m_site.ScrollCaret();
    m_site.SetRedraw(TRUE);
}

// ---- configuration -------------------------------------------------------------

void CMaskEditEngine::SetInputMode(int nKind)
{
    // A host without the currency kind ignores the request and keeps its current kind.
    if (nKind == MASKKIND_CURRENCY && !m_row.bCurrencyKind)
        return;
    // With this row setting the new kind rebuilds the mask at once. Otherwise the position arrays
    // still describe the old kind until ApplyMask is called.
    if (m_row.bModeAppliesMask) {
        m_nInputKind = nKind;
        ApplyMask();
        return;
    }
    // Plain text without a mask or password has nothing to check by position, so masking is turned
    // off. m_nInputKind is not changed on this path.
    if (nKind == MASKKIND_TEXT && m_strMask.IsEmpty() && !m_bPassword) {
        EnableMask(FALSE);
        return;
    }
    m_nInputKind = nKind;
}

// The same pair serves two purposes. The unmasked and password paths read it as text lengths.
// Number kinds read it as values when bNumeric is set, and ValidateInput falls back to comparing
// lengths when it is not.
void CMaskEditEngine::SetLimits(int nLower, int nUpper, BOOL bNumeric)
{
    m_nLower = m_nMinLen = nLower;
    m_nUpper = m_nMaxLen = nUpper;
    m_bNumericLimits = bNumeric;
}

// Changes just the flag. The displayed text follows when ApplyMask or SetValueText next runs.
void CMaskEditEngine::SetDefaultNow(BOOL bOn)
{
    if (bOn)
        m_dwEditFlags |= EDITFLAG_NOW;
    else
        m_dwEditFlags &= ~EDITFLAG_NOW;
}

// Returns the token with zero-based index n. An empty result can mean an empty token or one past
// the end, and callers cannot tell the two apart.
CString CMaskEditEngine::GetDelimitedToken(CString strText, CString strDelimiter, int n)
{
    const std::string& d = strDelimiter.str();
    std::string t = strText.str();
    if (d.empty() || n < 0)
        return CString();
    // A closing delimiter is added when there is none, so the last token is found by the same
    // search as the others: "a,b" becomes "a,b,", token 1 is "b" and token 2 is not found. "a,"
    // still has a single token.
    if (t.size() < d.size() || t.compare(t.size() - d.size(), d.size(), d) != 0)
        t += d;
    std::size_t from = 0;
    for (int i = 0;; ++i) {
        const std::size_t at = mx::FindText(t, d, from);
        if (at == std::string::npos)
            return CString();
        if (i == n)
            return CString(t.substr(from, at - from).c_str());
        from = at + d.size();
    }
}

void CMaskEditEngine::SetDateTimeOptions(CString& strOptions)
{
    m_strOptions = strOptions;
    // For a password the options are the characters shown in place of the text. An empty string
    // becomes "*", in the caller's variable as well as in the member.
    if (m_bPassword) {
        if (strOptions.IsEmpty())
            m_strOptions = strOptions = "*";
        return;
    }
    // Reset on each call, so options without "24" bring back the 12-hour clock. BuildDateMask
    // reads this flag, so the options must be set before the mask is applied.
    m_b24Hour = FALSE;
    BOOL bNow = FALSE;
    for (int i = 0;; ++i) {
        const CString token = GetDelimitedToken(strOptions, ",", i);
        // The first empty token ends the scan: in "24,,Now" the "Now" is not reached.
        if (token.IsEmpty())
            break;
        if (token == "24")
            m_b24Hour = TRUE;
        else if (token.CompareNoCase("Now") == 0)
            bNow = TRUE;
    }
    // ApplyMask compares the whole of m_strOptions with "Now", so other tokens have to go. From
    // "24,Now" the 24 lives on in m_b24Hour.
    if (bNow)
        m_strOptions = "Now";
}

// Expands the text mask into three parallel sequences with one entry per displayed byte: code,
// case mode and blank character. ">A-#" gives the blank "_-_", an upper-case alphanumeric, a
// literal and a digit. The arrays are appended to, so ApplyMask clears them first.
void CMaskEditEngine::BuildTextMask()
{
    int nCase = 2;
    const std::string& m = m_strMask.str();
    std::string blank;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const unsigned char c = m[i];
        int nCode = POS_LITERAL;
        int nThisCase = 2;
        unsigned char shown = c;
        if (mx::IsLeadByte(c)) {
            // A two-byte literal: every byte is a literal position.
            const std::size_t n = mx::CharLen(m.data() + i, m.size() - i);
            for (std::size_t k = 0; k < n; ++k) {
                m_pPosCodes.push_back(POS_LITERAL);
                m_pCaseModes.push_back(2);
                blank += m[i + k];
            }
            // One less than the character's length, because the loop's own step adds the last
            // byte.
            i += n - 1;
            continue;
        }
        switch (c) {
        // The case switches take no position of their own. One stays in force for the class
        // letters after it until the other appears; before the first of them the mode is 2, which
        // leaves the case alone.
        case '>': nCase = 0; continue;
        case '<': nCase = 1; continue;
        // The character after a backslash is a literal even if it is a class letter. A backslash
        // at the end of the mask has nothing to escape and is dropped.
        case '\\':
            if (i + 1 >= m.size())
                continue;
            ++i;
            shown = m[i];
            break;
        case '#': nCode = POS_DIGIT; break;
        case '9': nCode = POS_DIGIT_SPACE; break;
        case '&': nCode = POS_ANY, nThisCase = nCase; break;
        case 'A': nCode = POS_ALNUM, nThisCase = nCase; break;
        case 'a': nCode = POS_ALNUM_SPACE, nThisCase = nCase; break;
        case 'C': nCode = POS_ANY_SPACE, nThisCase = nCase; break;
        case '?': nCode = POS_LETTER, nThisCase = nCase; break;
        default: break;
        }
        m_pPosCodes.push_back(nCode);
        m_pCaseModes.push_back(nThisCase);
        blank += nCode == POS_LITERAL ? static_cast<char>(shown) : '_';
    }
    m_strBlank = blank.c_str();
}

// Builds the same three sequences for a date or time mask. It may rewrite m_strMask first, so that
// later parsing and formatting use the mask the positions were built from.
void CMaskEditEngine::BuildDateMask()
{
    if (!IsUsableDateTimeMask(m_strMask, m_nInputKind))
        m_strMask = DefaultDateMask(m_nInputKind);
    // A 12-hour time is ambiguous without a marker, so one is appended: "H:T" becomes "H:T FM",
    // whose blank is "__:__ AM".
    if (m_nInputKind != MASKKIND_DATE && !m_b24Hour) {
        std::string up = m_strMask.str();
        mx::MakeUpperAscii(up);
        if (mx::FindChar(up, 'F') == std::string::npos)
            m_strMask += " FM";
    }
    const std::string& m = m_strMask.str();
    std::string blank;
    char cPrev = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const std::size_t n = mx::CharLen(m.data() + i, m.size() - i);
        if (n > 1) {
            for (std::size_t k = 0; k < n; ++k) {
                m_pPosCodes.push_back(POS_LITERAL);
                blank += m[i + k];
            }
            i += n - 1;
            cPrev = 0;
            continue;
        }
        char c = m[i];
        if (c == '\\') {
            if (i + 1 >= m.size())
                break;
            c = m[++i];
            // An escaped letter is a literal. Clearing cPrev keeps an escaped F from turning a
            // following M into part of a marker.
            m_pPosCodes.push_back(POS_LITERAL);
            blank += c;
            cPrev = 0;
            continue;
        }
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const int nCode = DateCodeOf(up, cPrev, m_nInputKind);
        cPrev = up;
        const int nPositions = nCode == POS_LITERAL ? 1 : nCode == POS_AMPM ? 1
                                                                            : 2;
        // A field letter yields two positions, so "YY" makes a four-digit year and "Y" a two-digit
        // one. The marker letter yields one position, preset to 'A'.
        for (int k = 0; k < nPositions; ++k) {
            m_pPosCodes.push_back(nCode);
            blank += nCode == POS_LITERAL ? c : nCode == POS_AMPM ? 'A'
                                                                  : '_';
        }
    }
    // One extra literal closes the array, making it one longer than the text. WriteDateFields
    // counts on that when it compares the sizes.
    m_pPosCodes.push_back(POS_LITERAL);
    // Date positions have no case rule, but the array must match the code array in length because
    // both are read with the same index.
    m_pCaseModes.assign(m_pPosCodes.size(), 2);
    m_strBlank = blank.c_str();
}

BOOL CMaskEditEngine::MatchTextMask(const CString& strText) const
{
    // Both arrays are indexed by byte below, so a text that differs in length is refused before
    // the loop.
    if (strText.GetLength() != m_strBlank.GetLength() || m_pPosCodes.size() < static_cast<std::size_t>(strText.GetLength()))
        return FALSE;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const unsigned char c = strText[i];
        const int nCode = m_pPosCodes[i];
        if (nCode == POS_LITERAL) {
            if (c != static_cast<unsigned char>(m_strBlank[i]))
                return FALSE;
        } else if (!AcceptsClass(nCode, m_pCaseModes[i], c)) {
            return FALSE;
        }
    }
    return TRUE;
}

// Case mode 0 refuses lower-case letters, 1 refuses upper-case ones, and 2 accepts both. OnChar
// passes 2 and converts the letter afterwards, while the checks of finished text pass the stored
// mode and want the case to be right already.
BOOL CMaskEditEngine::AcceptsClass(int nCode, int nCase, unsigned char c) const
{
    bool ok = false;
    switch (nCode) {
    case POS_DIGIT: ok = IsDigit(c); break;
    case POS_ANY: ok = IsPrintable(c); break;
    case POS_ALNUM: ok = IsAlpha(c) || IsDigit(c); break;
    case POS_ALNUM_SPACE: ok = IsAlpha(c) || IsDigit(c) || c == ' '; break;
    case POS_DIGIT_SPACE: ok = IsDigit(c) || c == ' '; break;
    // The same test as POS_ANY. The two classes part in ValidateInput, which turns an unfilled '_'
    // into a space for this one but not for the other.
    case POS_ANY_SPACE: ok = IsPrintable(c); break;
    case POS_LETTER: ok = IsAlpha(c); break;
    // Literals and date codes are not character classes. Callers handle them before they come
    // here.
    default: return FALSE;
    }
    if (ok && nCase == 0 && IsLower(c))
        ok = false;
    if (ok && nCase == 1 && IsUpper(c))
        ok = false;
    return ok;
}

BOOL CMaskEditEngine::IsValidForMask(const CString& strText) const
{
    switch (m_nInputKind) {
    case MASKKIND_TEXT: return MatchTextMask(strText);
    case MASKKIND_INTEGER:
    case MASKKIND_FLOAT:
    // Number kinds have no positions, so their character and range checks decide alone.
    case MASKKIND_CURRENCY: return CheckKind(strText) == 0;
    default: break;
    }
    if (strText.GetLength() != m_strBlank.GetLength())
        return FALSE;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const int nCode = m_pPosCodes[i];
        if (nCode == POS_AMPM)
            return FALSE;
        if (nCode == POS_LITERAL ? strText[i] != m_strBlank[i] : !IsDigit(strText[i]))
            return FALSE;
    }
    CString strRef = m_strMask;
    // The parser's 0.0 counts as a failure, so digits in the right places are not enough: they
    // must also form a date or time it can read.
    return ParseMaskedDateTime(&strText, m_strMask, &strRef, m_nInputKind) != 0.0;
}

// Rebuilds everything that depends on the mask. The order matters: the arrays are emptied, the
// builder fills them and m_strBlank, the text is chosen against that blank, and at the end the
// chosen text becomes the new blank.
void CMaskEditEngine::ApplyMask()
{
    m_pPosCodes.clear();
    m_pCaseModes.clear();
    ShowProgramText(m_strText);
    // A password is edited through m_strHidden, so it needs no positions and its arrays stay
    // empty.
    if (m_bPassword)
        return;
    if (m_nInputKind == MASKKIND_TEXT)
        BuildTextMask();
    else if (IsDateKind())
        BuildDateMask();
    else
        m_strBlank.Empty();

    if ((m_dwEditFlags & EDITFLAG_NOW) && m_strOptions.CompareNoCase("Now") == 0) {
        if (IsDateKind() && m_bCellEmpty) {
            // The current time goes into m_strText alone, and the window still gets the unfilled
            // pattern below. SetValueText brings the time on screen later through Redisplay.
            m_strText = FormatNow(m_strMask, m_nInputKind);
        } else {
            if (!IsValidForMask(m_strText))
                m_strText = m_strBlank;
            if (m_strText.IsEmpty() && IsValidForMask(m_strOptions))
                m_strText = m_strOptions;
        }
    } else {
        // Applying a mask without "Now" discards the current text, so a value has to be set after
        // the mask, not before it.
        m_strText = m_strBlank;
    }
    if (m_bMaskEnabled) {
        m_strPrevious = m_site.GetWindowText();
        ShowProgramText(m_strBlank);
    }
    // From here on the blank is the starting text, not the bare pattern. ClearChar and the reset
    // in SetValueText read it, so a time filled in by "Now" is what they go back to.
    m_strBlank = m_strText;
}

// ---- values -----------------------------------------------------------------------

void CMaskEditEngine::SetValueText(CString strValue, short nResetFrom)
{
    // The reset source matters for an empty value alone: 30 takes the options text and 29 the
    // blank. With other codes the value stays empty and the branches below decide.
    if (strValue.IsEmpty()) {
        if (nResetFrom == 30)
            strValue = m_strOptions;
        else if (nResetFrom == 29)
            strValue = m_strBlank;
    }
    if (!m_bMaskEnabled) {
        int a = 0, b = 0;
        m_site.GetSel(a, b);
        // Both texts are set to the same value, so an undo right after this has nothing to bring
        // back.
        m_strPrevious = m_strText = strValue;
        ShowProgramText(strValue);
        m_site.SetSel(a, b);
        m_strShownValue = strValue;
        return;
    }
    if (m_bPassword) {
        // The real text goes into m_strHidden. m_strText and m_strShownValue receive the
        // replacement characters.
        m_strHidden = strValue;
        RebuildPasswordDisplay();
        Redisplay(0);
        m_strShownValue = m_strText;
        return;
    }
    // The first value for an empty cell is passed over so that the time ApplyMask put into
    // m_strText survives. The flag is cleared here, so the next value goes through normally.
    if ((m_dwEditFlags & EDITFLAG_NOW) && m_bCellEmpty) {
        m_bCellEmpty = FALSE;
    } else if (IsDateKind()) {
        // An empty date leaves the display as it is instead of overwriting the fields with zeros.
        if (strValue.IsEmpty()) {
            m_strShownValue = m_site.GetWindowText();
            return;
        }
        SetDateValueText(strValue);
    } else if (m_nInputKind == MASKKIND_TEXT) {
        // The position arrays are indexed by byte, so a text of another length cannot be placed
        // under the mask. It is ignored and the current display stays.
        if (strValue.GetLength() != m_strText.GetLength()) {
            m_strShownValue = m_site.GetWindowText();
            return;
        }
        m_strText = strValue;
    } else {
        m_strText = strValue;
    }
    Redisplay(0);
    m_strShownValue = m_strText;
}

// The source depends on the mode: the hidden text for a password, m_strText with its literals and
// unfilled '_' for a text mask, and otherwise the window's text, rewritten for floats and for rows
// that want m/d/y dates.
CString CMaskEditEngine::GetValueText() const
{
    if (!m_bMaskEnabled)
        return m_site.GetWindowText();
    if (m_bPassword)
        return m_strHidden;
    if (m_nInputKind == MASKKIND_TEXT)
        return m_strText;
    if (m_nInputKind == MASKKIND_FLOAT)
        return ExpandExponent(m_site.GetWindowText());
    if (IsDateKind() && m_row.bMdyValueText)
        return MdyValueText();
    return m_site.GetWindowText();
}

// Rewrites exponent notation as a plain decimal by moving the point through the digits. "1.5e3"
// has the digits "15" and the point after 4 of them, which gives "1500". "2.5e-3" gives "0.0025".
// Text without an exponent comes back unchanged.
CString CMaskEditEngine::ExpandExponent(const CString& strText)
{
    const std::string& s = strText.str();
    const std::size_t e = s.find_first_of("eE");
    if (e == std::string::npos)
        return strText;
    int nDigits = 0;
    // Counts the characters before the exponent apart from the point, so the result keeps the
    // precision typed. A minus sign counts too, which adds a zero that either falls before the
    // point or is trimmed below.
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            ++nDigits;
    // At least one digit is needed for the precision to be valid, and 30 keeps the output well
    // within buf.
    nDigits = std::clamp(nDigits, 1, 30);
    const double v = std::atof(s.c_str());
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", nDigits - 1, std::fabs(v));
    // buf: d.ddddde±xx
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p))
            digits += *p;
    const int nExp = *p == 'e' ? std::atoi(p + 1) : 0;
    const int nPoint = nExp + 1;  // digits before the point
    std::string out;
    if (nPoint <= 0) {
        // The first digit lies after the point. For "2.5e-3" nPoint is -2, so two zeros go between
        // "0." and "25".
        out = "0." + std::string(static_cast<std::size_t>(-nPoint), '0') + digits;
    } else if (nPoint >= static_cast<int>(digits.size())) {
        // The point lies at or past the last digit, so zeros fill the distance and no point is
        // written.
        out = digits + std::string(static_cast<std::size_t>(nPoint) - digits.size(), '0');
    } else {
        // The point falls inside the digits: "1.25e1" has "125" and nPoint 2, which gives "12.5".
        out = digits.substr(0, nPoint) + "." + digits.substr(nPoint);
    }
    // Trailing zeros are dropped only behind a point. Without this test "1500" would shrink to
    // "15".
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0')
            out.pop_back();
        if (!out.empty() && out.back() == '.')
            out.pop_back();
    }
    // The digits were taken from the absolute value, so the sign is put back here.
    if (v < 0)
        out.insert(out.begin(), '-');
    return CString(out.c_str());
}

// ---- number checks ---------------------------------------------------------------

WORD CMaskEditEngine::CheckIntegerText(CString strText) const
{
    strText.MakeLower();
    const std::string& s = strText.str();
    // An empty text passes, so the user can clear the field. The float and currency checks do the
    // same.
    if (s.empty())
        return 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!(IsDigit(s[i]) || (s[i] == '-' && i == 0)))
            return 6;
    long long v = 0;
    // A lone "-" passes because it is the first keystroke of a negative number. Everything else
    // must fit in 32 bits, and a number too long for 64 bits makes ParseInt64 fail and gets the
    // same code 4.
    if (s != "-" && (!ParseInt64(s, &v) || v < -2147483648LL || v > 2147483647LL))
        return 4;
    return 0;
}

WORD CMaskEditEngine::CheckFloatText(CString strText) const
{
    strText.MakeLower();
    const std::string& s = strText.str();
    if (s.empty())
        return 0;
    // Refuses an exponent that would follow an empty or zero mantissa. The text is lower case by
    // now, so "E" is caught as well.
    for (const char* bad : {".e", "0.e", "-.e", "-0.e"})
        if (s.rfind(bad, 0) == 0)
            return 7;
    int nPoints = 0, nE = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '-') {
            // A minus may open the number or its exponent. There is no branch for '+', so "1e+5"
            // is refused while "1e-5" passes.
            if (!(i == 0 || s[i - 1] == 'e'))
                return 7;
        } else if (c == '.') {
            // One point at most, and none after the exponent has begun.
            if (++nPoints > 1 || nE)
                return 7;
        } else if (c == 'e') {
            // The exponent needs a digit or a point before it but nothing after it. "1e" must
            // pass, since it is the state just before the exponent's digits are typed.
            if (++nE > 1 || i == 0 || !(IsDigit(s[i - 1]) || s[i - 1] == '.'))
                return 7;
        } else if (!IsDigit(c)) {
            return 7;
        }
    }
    const double v = std::fabs(std::atof(s.c_str()));
    // The bounds are those of normal single-precision numbers. Zero is let through separately,
    // otherwise "0.00" could not be typed on the way to "0.001".
    if (v != 0.0 && (v < 1.1754943508222875e-38 || v > 3.4028234663852886e+38))
        return 5;
    if (nPoints && m_row.bFloatDecimalsCheck) {
        const std::size_t after = s.size() - s.rfind('.') - 1;
        if (m_nFloatDecimals == 0 || after > m_nFloatDecimals)
            return 5;
    }
    return 0;
}

WORD CMaskEditEngine::CheckCurrencyText(CString strText) const
{
    strText.MakeLower();
    const std::string& s = strText.str();
    if (s.empty())
        return 0;
    int nPoints = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // A minus is valid at index 0 alone, a point once, and everything else must be a digit.
        // Unlike the float check, this leaves no room for an exponent.
        if (c == '-' ? i != 0 : c == '.' ? ++nPoints > 1
                                         : !IsDigit(c))
            return 13;
    }
    const double v = std::atof(s.c_str());
    if (v < -922337203685477.625 || v > 922337203685477.625)
        return 5;
    if (nPoints) {
        const std::size_t after = s.size() - s.rfind('.') - 1;
        // With no decimals configured even a bare point is refused. Otherwise "1." passes, having
        // zero characters after the point, and the count is checked as digits arrive.
        if (m_nMoneyDecimals == 0 || after > m_nMoneyDecimals)
            return 12;
    }
    return 0;
}

// Text and date kinds return 0 here. Their rules are kept position by position.
WORD CMaskEditEngine::CheckKind(const CString& strText) const
{
    switch (m_nInputKind) {
    case MASKKIND_INTEGER: return CheckIntegerText(strText);
    case MASKKIND_FLOAT: return CheckFloatText(strText);
    case MASKKIND_CURRENCY: return CheckCurrencyText(strText);
    default: return 0;
    }
}

BOOL CMaskEditEngine::IsAcceptableText(const CString& strText) const
{
    if (!m_bMaskEnabled)
        return strText.GetLength() <= m_nMaxLen;
    // Masked text and dates are checked as they are typed or pasted, so a changed window text is
    // not checked again here.
    if (m_nInputKind != MASKKIND_INTEGER && m_nInputKind != MASKKIND_FLOAT && m_nInputKind != MASKKIND_CURRENCY)
        return TRUE;
    if (CheckKind(strText) != 0)
        return FALSE;
    if (!m_bNumericLimits)
        return TRUE;
    const double v = m_nInputKind == MASKKIND_INTEGER ? std::atoi(strText) : std::atof(strText);
    // While a number is being typed a limit applies only where more digits cannot help. With
    // limits 10 to 50 the "1" of "12" must pass, so a positive lower limit waits for
    // ValidateInput. Above a positive upper limit or below a negative lower one, further digits
    // lead only farther out.
    if (m_nUpper > 0 && v > m_nUpper)
        return FALSE;
    if (m_nLower < 0 && v < m_nLower)
        return FALSE;
    return TRUE;
}

// The last check on a change already in the window: the text is either accepted as the new
// m_strLastGood or replaced by the old one. This is where number kinds, whose characters OnChar
// lets through, are held to their rules.
void CMaskEditEngine::OnUpdate()
{
    const CString strNow = m_site.GetWindowText();
    // Ends the call when the text is one that ShowProgramText has just set, because that method
    // stores m_strLastGood first.
    if (strNow == m_strLastGood)
        return;
    BOOL bOk = IsAcceptableText(strNow);
    // The events are meant for changes made by the user that passed the checks. The handler of the
    // first event can still veto the change.
    const BOOL bEvents = bOk && m_row.bValueEvents && !m_bProgramChange;
    if (bEvents && !m_site.FireValueChanging(m_strLastGood, strNow))
        bOk = FALSE;
    if (bOk) {
        const CString strOld = m_strLastGood;
        // Set before the event is raised, so a handler that reads or changes the text already
        // finds the new value as the accepted one. The old value is kept in a copy for the call.
        m_strLastGood = strNow;
        if (bEvents)
            m_site.FireValueChanged(strOld, strNow);
        return;
    }
    m_site.SetRedraw(FALSE);
    int a = 0, b = 0;
    m_site.GetSel(a, b);
    ShowProgramText(m_strLastGood);
    m_site.SetRedraw(TRUE);
    // The selection was read after the refused change and is set again because replacing the text
    // would move the caret.
    m_site.SetSel(a, b);
    m_site.ScrollCaret();
}

// ---- typing -------------------------------------------------------------------------

BOOL CMaskEditEngine::OnChar(UINT nChar, BOOL bCtrl)
{
    // The control characters of Ctrl+C, V, X and Z. OnKeyDown has already done their work, so the
    // edit control must not do it again. TRUE from this method hands the character to the control
    // and FALSE swallows it.
    if (bCtrl && (nChar == 3 || nChar == 22 || nChar == 24 || nChar == 26))
        return FALSE;
    if (!m_bMaskEnabled)
        return TRUE;
    const unsigned char c = static_cast<unsigned char>(nChar);
    // Masked input takes single-byte characters: a two-byte character is
    // dropped whole, its trail byte with its lead byte.
    if (m_bDropTrailByte) {
        // The flag holds for one character. If that character cannot be a trail byte, it is
        // treated as ordinary input.
        m_bDropTrailByte = FALSE;
        if (mx::IsTrailByte(c))
            return FALSE;
    }
    if (nChar < 256 && mx::IsLeadByte(c)) {
        m_bDropTrailByte = TRUE;
        return FALSE;
    }
    if (m_bPassword) {
        OnPasswordChar(nChar);
        return FALSE;
    }
    // The control inserts the character itself, and OnUpdate then checks the complete number and
    // takes it back if need be.
    if (m_nInputKind == MASKKIND_INTEGER || m_nInputKind == MASKKIND_FLOAT || m_nInputKind == MASKKIND_CURRENCY)
        return TRUE;
    int nStart = 0, nEnd = 0;
    const BOOL bSel = HasSelection(&nStart, &nEnd);
    if (m_pPosCodes.empty() || m_strText.IsEmpty() || nStart >= Len())
        return FALSE;
    if (nChar == 8) {
        OnBackspaceMasked();
        return FALSE;
    }
    nEnd = std::min(nEnd, Len());
    const int nCode = Code(nStart);
    // On a literal the typed character is not stored. The caret just steps over the literal, as a
    // whole if it has two bytes.
    if (nCode == POS_LITERAL) {
        const int nNext = static_cast<int>(mx::NextChar(m_strText.str(), static_cast<std::size_t>(nStart)));
        m_site.SetSel(nNext, nNext);
        m_site.ScrollCaret();
        return FALSE;
    }
    if (nCode >= POS_YEAR && nCode <= POS_AMPM) {
        if (!TypeDateChar(nStart, c))
            return FALSE;
        // The marker is one position, stored in upper case, and the caret stays on it so that A
        // and P can be switched repeatedly.
        if (nCode == POS_AMPM) {
            m_strText.str()[nStart] = static_cast<char>(std::toupper(c));
            Redisplay(nStart);
            return FALSE;
        }
        StoreChar(nStart, nEnd, bSel, c);  // date fields are overwritten, never shifted
        Redisplay(NextInputPos(nStart));
        return FALSE;
    }
    // Case mode 2 accepts either case here, because the letter is converted below instead of being
    // refused.
    if (!AcceptsClass(nCode, 2, c))
        return FALSE;
    unsigned char stored = c;
    const int nCase = m_pCaseModes[nStart];
    if (nCase == 0)
        stored = static_cast<unsigned char>(std::toupper(c));
    else if (nCase == 1)
        stored = static_cast<unsigned char>(std::tolower(c));
    // Insert mode shifts the rest of the field right and drops its last character: a 9 typed at
    // position 1 of "12_" gives "192". The shift stops at the field's end, so literals and other
    // fields keep their places.
    if (!bSel && !m_site.IsOverwrite()) {
        std::string& t = m_strText.str();
        const int nFieldEnd = FieldEnd(nStart);
        for (int i = nFieldEnd - 1; i > nStart; --i)
            t[i] = t[i - 1];
        t[nStart] = static_cast<char>(stored);
    } else {
        StoreChar(nStart, nEnd, bSel, stored);
    }
    Redisplay(NextInputPos(nStart));
    return FALSE;
}

// Overwrites the character at nStart; with a selection the field of its last
// character closes the gap and refills its end from the blank display.
void CMaskEditEngine::StoreChar(int nStart, int nEnd, BOOL bSel, unsigned char c)
{
    std::string& t = m_strText.str();
    t[nStart] = static_cast<char>(c);
    // With at most one selected character, the overwrite has already replaced it and no gap is
    // left.
    if (!bSel || nEnd <= nStart + 1)
        return;
    const int nLast = nEnd - 1;
    const int fs = FieldStart(nLast), fe = FieldEnd(nLast);
    if (Code(nLast) == POS_LITERAL || nEnd >= fe)
        return;
    // The gap closes inside the field that holds the selection's last character, since characters
    // may not cross a literal. When the selection began in an earlier field, the remainder moves
    // to this field's start. In the six digits "123456", a 9 typed over positions 1 and 2 gives
    // "19456_".
    const int nDest = nStart >= fs ? nStart + 1 : fs;
    int w = nDest;
    for (int r = nEnd; r < fe; ++r, ++w)
        t[w] = t[r];
    for (; w < fe; ++w)
        t[w] = ClearChar(w);
}

// A date or time character at nPos: FALSE when a field rule refuses it.
BOOL CMaskEditEngine::TypeDateChar(int nPos, unsigned char c)
{
    const int nCode = Code(nPos);
    if (nCode == POS_AMPM)
        return c == 'A' || c == 'a' || c == 'P' || c == 'p';
    if (!IsDigit(c))
        return FALSE;
    if (nCode == POS_YEAR)
        return TRUE;
    const std::string& t = m_strText.str();
    int nMax = 0, nFirstMax = 0;
    if (nCode == POS_HOUR) {
        // On the 12-hour clock the first digit may be 0 or 1, on the 24-hour clock up to 2.
        nMax = m_b24Hour ? 23 : 12;
        nFirstMax = m_b24Hour ? 2 : 1;
    }
    for (const FieldRule& r : kFieldRules)
        if (r.nCode == nCode)
            nMax = r.nMax, nFirstMax = r.nFirstMax;
    const bool bFirst = nPos == 0 || Code(nPos - 1) != nCode;
    if (bFirst) {
        if (nPos == 0)
            return TRUE;
        // The first digit is limited once the second is filled: in the month "_2" a 3 is refused.
        // In "__" it is accepted, because CompleteField can still turn "3_" into "03".
        if (Code(nPos + 1) == nCode && t[nPos + 1] != '_' && c - '0' > nFirstMax)
            return FALSE;
        return TRUE;
    }
    // The second digit is checked together with the first: after 1 in a month, 3 would make 13 and
    // is refused. If the first digit is still '_', there is no number to compare yet.
    if (t[nPos - 1] != '_' && IsDigit(t[nPos - 1]) && (t[nPos - 1] - '0') * 10 + (c - '0') > nMax)
        return FALSE;
    return TRUE;
}

// Clears [nStart, nEnd) field by field and closes each field's gap.
void CMaskEditEngine::DeleteFieldwise(int nStart, int nEnd)
{
    // The text keeps its length; characters move left inside their own field and fillers take the
    // free end. Deleting positions 1 to 4 of "12-345" under "##-###" gives "1_-5__".
    std::string& t = m_strText.str();
    nEnd = std::min(nEnd, Len());
    int p = nStart;
    while (p < nEnd) {
        // Literals and the marker stay where they are, even in the middle of the range.
        if (Code(p) == POS_LITERAL || Code(p) == POS_AMPM) {
            ++p;
            continue;
        }
        const int fe = FieldEnd(p);
        const int b = std::min(nEnd, fe);
        int w = p;
        for (int r = b; r < fe; ++r, ++w)
            t[w] = t[r];
        for (; w < fe; ++w)
            t[w] = ClearChar(w);
        p = fe;
    }
}

// Delete's clearing: date fields take '_' where they stand, text fields close up.
void CMaskEditEngine::DeleteRange(int nStart, int nEnd)
{
    nEnd = std::min(nEnd, Len());
    if (!IsDateKind()) {
        DeleteFieldwise(nStart, nEnd);
        return;
    }
    std::string& t = m_strText.str();
    // The digits after the range do not move, so the rest of the date keeps its meaning. Backspace
    // goes through DeleteFieldwise instead, which closes up and fills with '0'.
    for (int i = nStart; i < nEnd; ++i)
        if (Code(i) != POS_LITERAL && Code(i) != POS_AMPM)
            t[i] = '_';
}

void CMaskEditEngine::OnBackspaceMasked()
{
    int nStart = 0, nEnd = 0;
    if (!HasSelection(&nStart, &nEnd)) {
        if (nStart <= 0)
            return;
        nEnd = nStart;
        // Takes the whole character before the caret, so a two-byte literal is crossed in one
        // step. When that character is a literal, nothing is cleared and the caret just moves
        // back.
        nStart = CharStartBefore(nStart);
    }
    DeleteFieldwise(nStart, nEnd);
    Redisplay(nStart);
}

// ---- keys ---------------------------------------------------------------------------------

BOOL CMaskEditEngine::OnKeyDown(UINT nVirtKey, UINT nFlags, BOOL bCtrl, BOOL bShift)
{
    // Set by the previous key; a window model that sends no character after
    // a handled key must not leave it standing.
    m_bSkipBackspaceChar = FALSE;
    // A hidden editor must not react to keys, so they go on to the parent.
    if (!m_site.IsVisible()) {
        m_site.KeyToParent(nVirtKey, nFlags);
        return FALSE;
    }
    int nStart = 0, nEnd = 0;
    const BOOL bSel = HasSelection(&nStart, &nEnd);
    // Letter and digit keys have virtual codes equal to their ASCII characters. They skip the
    // switch below, which would send keys it does not list to the parent.
    const bool bAlnum = (nVirtKey >= '0' && nVirtKey <= '9') || (nVirtKey >= 'A' && nVirtKey <= 'Z');
    if (!bAlnum) {
        // An arrow that cannot move the caret any farther leaves the editor. Depending on the row
        // it asks for a focus move or goes to the parent as a key. With a selection it stays here
        // and collapses the selection.
        const bool bLeftEdge = nVirtKey == VK_LEFT && !bSel && nStart == 0;
        const bool bRightEdge = nVirtKey == VK_RIGHT && !bSel && nStart >= m_site.GetWindowText().GetLength();
        if (bLeftEdge || bRightEdge) {
            if (m_row.bPostFocusMoves)
                m_site.PostToParent(WM_MASKEDIT_MOVEFOCUS, nVirtKey);
            else
                m_site.KeyToParent(nVirtKey, nFlags);
            return FALSE;
        }
        switch (nVirtKey) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_BACK:
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_DELETE: break;
        // Escape ends here: neither the parent nor the control gets it through this method.
        case VK_ESCAPE: return FALSE;
        default: return KeyOnward(nVirtKey, nFlags, bShift);
        }
    }
    // The character messages that follow these keys are dropped at the top of OnChar.
    if (bCtrl) {
        switch (nVirtKey) {
        case 'C':
            m_site.SetClipboardText(m_site.GetWindowText().Mid(nStart, nEnd - nStart));
            return FALSE;
        case 'V': PasteFromClipboard(); return FALSE;
        case 'X': CutToClipboard(); return FALSE;
        case 'Z': UndoLastChange(); return FALSE;
        default: break;
        }
    }
    if (!m_bMaskEnabled)
        return TRUE;
    if (m_bPassword)
        return OnKeyPassword(nVirtKey);
    if (m_nInputKind == MASKKIND_INTEGER || m_nInputKind == MASKKIND_FLOAT || m_nInputKind == MASKKIND_CURRENCY)
        return TRUE;
    // With Shift held the control extends the selection itself.
    if ((nVirtKey == VK_LEFT || nVirtKey == VK_RIGHT))
        return bShift ? TRUE : OnKeyArrow(nVirtKey);
    if (nVirtKey == VK_DELETE) {
        OnKeyDelete();
        return FALSE;
    }
    return TRUE;
}

// A key the edit does not use: the parent hears it (or, on a form, the focus
// move it asks for), then the edit's default handling.
BOOL CMaskEditEngine::KeyOnward(UINT nVirtKey, UINT nFlags, BOOL bShift)
{
    if (m_row.bPostFocusMoves) {
        int nMove = 0;
        // The arrow codes serve as directions for the focus move: Tab sends VK_RIGHT and Shift+Tab
        // VK_LEFT.
        if (nVirtKey == VK_TAB)
            nMove = bShift ? VK_LEFT : VK_RIGHT;
        else if (nVirtKey == VK_RETURN) {
            // In a multi-line edit Return belongs to the text. It is posted back as a character
            // and does not move the focus.
            if (m_site.IsMultiLine()) {
                m_site.PostCharToSelf('\r');
                return FALSE;
            }
            // Up and Down leave the window from its first and last line alone. Elsewhere nMove
            // stays 0 and the control moves the caret between lines.
            nMove = VK_RIGHT;
        } else if (nVirtKey == VK_UP && m_site.GetCaretLine() == 0)
            nMove = VK_UP;
        else if (nVirtKey == VK_DOWN && m_site.GetCaretLine() >= m_site.GetLineCount() - 1)
            nMove = VK_DOWN;
        if (nMove) {
            m_site.PostToParent(WM_MASKEDIT_MOVEFOCUS, static_cast<WPARAM>(nMove));
            return FALSE;
        }
    }
    m_site.KeyToParent(nVirtKey, nFlags);
    return TRUE;
}

BOOL CMaskEditEngine::OnKeyPassword(UINT nVirtKey)
{
    if (nVirtKey != VK_DELETE && nVirtKey != VK_BACK)
        return TRUE;
    int nStart = 0, nEnd = 0;
    const BOOL bSel = HasSelection(&nStart, &nEnd);
    std::string& h = m_strHidden.str();
    // The selection comes from the window, so it is cut to the hidden text's length before it is
    // used for erasing.
    nStart = std::min<int>(nStart, static_cast<int>(h.size()));
    nEnd = std::min<int>(nEnd, static_cast<int>(h.size()));
    if (bSel) {
        h.erase(static_cast<std::size_t>(nStart), static_cast<std::size_t>(nEnd - nStart));
        // The character message that follows the key must not remove one more.
        m_bSkipBackspaceChar = nVirtKey == VK_BACK;
    } else if (nVirtKey == VK_BACK) {
        // Without a selection, Backspace is left to the character message, where OnPasswordChar
        // removes one character. Erasing here as well would remove two.
        return TRUE;
    } else if (!h.empty() && nStart < static_cast<int>(h.size())) {
        h.erase(static_cast<std::size_t>(nStart), 1);
    }
    RebuildPasswordDisplay();
    Redisplay(nStart);
    return FALSE;
}

BOOL CMaskEditEngine::OnKeyArrow(UINT nVirtKey)
{
    int nStart = 0, nEnd = 0;
    if (HasSelection(&nStart, &nEnd)) {
        // A plain arrow collapses the selection to the edge it points at and does not step
        // farther.
        const int p = nVirtKey == VK_LEFT ? nStart : nEnd;
        m_site.SetSel(p, p);
        return FALSE;
    }
    int p = nStart;
    if (nVirtKey == VK_LEFT) {
        if (p <= 0)
            return FALSE;
        // The character before the caret belongs to another field, so the step left leaves the
        // current one and its unfilled digits are completed first.
        if (Code(p - 1) != Code(p))
            CompleteField(p);
        --p;
        // Goes on left until the character before the caret takes input: from 3 in "12.34" the
        // caret stops at 2, right behind the 12.
        while (p > 0 && Code(p - 1) == POS_LITERAL)
            --p;
        // never inside a two-byte literal
        if (!mx::IsCharBoundary(m_strText.str(), static_cast<std::size_t>(p)))
            p = CharStartBefore(p);
        Redisplay(p);
        return FALSE;
    }
    // Inside the text the control moves the caret. The last position is handled here, where the
    // position after it reads as a literal and so the final field is completed before the caret
    // goes to the end.
    if (p < Len() - 1)
        return TRUE;
    if (Code(p + 1) != Code(p))
        CompleteField(p);
    Redisplay(NextInputPos(p));
    return FALSE;
}

void CMaskEditEngine::OnKeyDelete()
{
    int nStart = 0, nEnd = 0;
    if (!HasSelection(&nStart, &nEnd)) {
        if (nStart >= Len())
            return;
        // Without a selection the range is one whole character, which can be a two-byte literal.
        nEnd = static_cast<int>(mx::NextChar(m_strText.str(), static_cast<std::size_t>(nStart)));
    }
    if (nStart >= Len())
        return;
    DeleteRange(nStart, nEnd);
    Redisplay(nStart);
}

// Completion of the date or time field holding nPos when the caret leaves it.
void CMaskEditEngine::CompleteField(int nPos)
{
    // Changes m_strText alone, so the caller has to redisplay afterwards. Text classes, literals
    // and the marker have nothing to complete.
    const int nCode = Code(nPos);
    if (nCode < POS_YEAR || nCode > POS_SECOND)
        return;
    std::string& t = m_strText.str();
    const int fs = FieldStart(nPos), fe = FieldEnd(nPos);
    if (nCode == POS_YEAR) {
        for (int i = fs; i < fe; ++i)
            if (t[i] == '_')
                t[i] = '0';
        return;
    }
    if (fe - fs != 2)
        return;
    char& a = t[fs];
    char& b = t[fs + 1];
    // A single digit typed first is taken as the units: "3_" becomes "03", not "30".
    if (a != '_' && b == '_') {
        b = a;
        a = '0';
    }
    if (a == '_')
        a = '0';
    if (b == '_')
        b = '0';
    if (!IsDigit(a) || !IsDigit(b))
        return;
    const int v = (a - '0') * 10 + (b - '0');
    int nMax = 59;
    bool bZeroIsOne = false;
    switch (nCode) {
    case POS_MONTH: nMax = 12, bZeroIsOne = true; break;
    case POS_DAY: nMax = 31, bZeroIsOne = true; break;
    case POS_HOUR:
        nMax = m_b24Hour ? 23 : 12;
        // The 12-hour clock has no hour 0, so "00" becomes "01" there, just as it does for a month
        // or a day.
        bZeroIsOne = !m_b24Hour;
        break;
    default: break;
    }
    if (v == 0 && bZeroIsOne) {
        a = '0';
        b = '1';
    } else if (v > nMax) {
        // A number beyond the range keeps its first digit as the units: the month "19" becomes
        // "01".
        b = a;
        a = '0';
    }
}

// ---- clipboard and undo -------------------------------------------------------------------

void CMaskEditEngine::CutToClipboard()
{
    int nStart = 0, nEnd = 0;
    if (!HasSelection(&nStart, &nEnd))
        return;
    const CString strWindow = m_site.GetWindowText();
    nEnd = std::min(nEnd, strWindow.GetLength());
    if (m_bPassword) {
        // The hidden text loses the cut characters; nothing readable leaves it.
        std::string& h = m_strHidden.str();
        if (nStart < static_cast<int>(h.size()))
            h.erase(static_cast<std::size_t>(nStart), static_cast<std::size_t>(std::min<int>(nEnd, static_cast<int>(h.size())) - nStart));
        RebuildPasswordDisplay();
    } else {
        m_site.SetClipboardText(strWindow.Mid(nStart, nEnd - nStart));
        if (m_bMaskEnabled && (m_nInputKind == MASKKIND_TEXT || IsDateKind()) && !m_pPosCodes.empty())
            DeleteRange(nStart, nEnd);  // the text keeps its mask's length
        else
            m_strText = CString((strWindow.str().substr(0, nStart) + strWindow.str().substr(nEnd)).c_str());
    }
    // The window text before the cut is the undo state. UndoLastChange compares lengths, so a cut
    // that shortened the text is not brought back.
    m_strPrevious = strWindow;
    ShowProgramText(m_strText);
    m_site.SetSel(nStart, std::min(nEnd, Len()));
}

void CMaskEditEngine::PasteFromClipboard()
{
    CString strClip;
    if (!m_site.GetClipboardText(&strClip))
        return;
    m_site.ReplaceSel(strClip);
    m_strText = m_site.GetWindowText();
}

void CMaskEditEngine::UndoLastChange()
{
    // The two texts must be of equal length, because the positions of a masked text are tied to
    // its bytes.
    if (m_strText.GetLength() != m_strPrevious.GetLength())
        return;
    int a = 0, b = 0;
    m_site.GetSel(a, b);
    // Swapping keeps the undone text, so a second undo brings it back.
    std::swap(m_strText, m_strPrevious);
    ShowProgramText(m_strText);
    m_site.SetSel(a, b);
}

BOOL CMaskEditEngine::OnPaste()
{
    CString strClip;
    if (!m_site.GetClipboardText(&strClip))
        return FALSE;
    if (m_bMaskEnabled) {
        std::string s;
        for (char c : strClip.str())
            if (c != '\r' && c != '\t')
                s += c;
        strClip = s.c_str();
    }
    if (strClip.IsEmpty())
        return TRUE;
    const CString strWindow = m_site.GetWindowText();
    if (!m_bMaskEnabled) {
        m_strPrevious = strWindow;
        ShowProgramText(strClip);
        return TRUE;
    }
    if (m_bPassword)
        return TRUE;
    int nStart = 0, nEnd = 0;
    HasSelection(&nStart, &nEnd);
    nStart = std::min(nStart, strWindow.GetLength());
    nEnd = std::min(nEnd, strWindow.GetLength());
    // The text as it would be after the paste. It is built first and checked whole, before
    // anything in the window changes.
    const CString strResult((strWindow.str().substr(0, nStart) + strClip.str() + strWindow.str().substr(nEnd)).c_str());
    if (m_nInputKind == MASKKIND_INTEGER || m_nInputKind == MASKKIND_FLOAT || m_nInputKind == MASKKIND_CURRENCY) {
        // The code by which this kind's check reports a character out of place. Only that code
        // refuses the paste here: an integer of eleven digits gets code 4, goes into the window
        // and is then turned back by OnUpdate.
        const WORD nBadChar = m_nInputKind == MASKKIND_INTEGER ? 6 : m_nInputKind == MASKKIND_FLOAT ? 7
                                                                                                    : 13;
        if (CheckKind(strClip) == nBadChar || CheckKind(strResult) == nBadChar)
            return TRUE;
        m_site.SetWindowText(strResult);  // OnUpdate applies the other checks
        m_site.SetSel(nStart, nEnd);
        return TRUE;
    }
    if (!CheckPastedText(strResult))
        return TRUE;
    m_strText = strResult;
    ShowProgramText(m_strText);
    m_site.SetSel(nStart, nEnd);
    return TRUE;
}

BOOL CMaskEditEngine::CheckPastedText(const CString& strText) const
{
    // The result must have exactly the mask's length, so in a masked text the paste has to replace
    // a selection of its own length.
    if (strText.GetLength() != Len())
        return FALSE;
    for (int i = 0; i < Len(); ++i) {
        const unsigned char c = strText[i];
        // An unchanged byte passes, which lets literals and positions that are still '_' stand
        // next to the pasted ones.
        if (c == static_cast<unsigned char>(m_strText[i]))
            continue;
        const int nCode = Code(i);
        if (nCode == POS_LITERAL)
            return FALSE;
        if (nCode == POS_AMPM)
            continue;
        // Relies on the character classes being numbered below the date fields.
        if (nCode < POS_YEAR) {
            if (!AcceptsClass(nCode, m_pCaseModes[i], c))
                return FALSE;
            continue;
        }
        if (!IsDigit(c))
            return FALSE;
        // One digit says nothing about the range, so the check waits for the field's last
        // position.
        if (i + 1 < Len() && Code(i + 1) == nCode)
            continue;
        // the field's last position: its number must lie in its range
        const int fs = FieldStart(i);
        int v = 0;
        // Reads the field from its start, including digits that were there before the paste. A '_'
        // left in it refuses the paste, because the number would be incomplete.
        for (int k = fs; k <= i; ++k) {
            if (!IsDigit(strText[k]))
                return FALSE;
            v = v * 10 + (strText[k] - '0');
        }
        switch (nCode) {
        case POS_YEAR:
            if (v == 0)
                return FALSE;
            break;
        case POS_MONTH:
            if (v < 1 || v > 12)
                return FALSE;
            break;
        case POS_DAY:
            if (v < 1 || v > 31)
                return FALSE;
            break;
        case POS_HOUR:
            if (m_b24Hour ? v > 23 : (v < 1 || v > 12))
                return FALSE;
            break;
        default:
            if (v > 59)
                return FALSE;
            break;
        }
    }
    return TRUE;
}

// ---- password -------------------------------------------------------------------------------

void CMaskEditEngine::RebuildPasswordDisplay()
{
    // The pattern must not be empty: the loop below would then add nothing and never end.
    if (m_strOptions.IsEmpty())
        m_strOptions = "*";
    const std::string& o = m_strOptions.str();
    const std::size_t n = m_strHidden.str().size();
    std::string s;
    // Repeats the pattern up to the hidden text's length in bytes: "ab" over five bytes gives
    // "ababa". Equal lengths let a caret position in the window serve directly as an index into
    // m_strHidden.
    while (s.size() + o.size() <= n)
        s += o;
    s += mx::CutBytes(o, n - s.size());
    // CutBytes may return fewer bytes than asked for, so the rest is filled with the pattern's
    // first byte to keep the lengths equal.
    s.resize(n, o[0]);
    m_strText = s.c_str();
}

void CMaskEditEngine::OnPasswordChar(UINT nChar)
{
    // OnKeyPassword has already erased the selection for this Backspace. Without the flag its
    // character message would take one more character.
    if (nChar == 8 && m_bSkipBackspaceChar) {
        m_bSkipBackspaceChar = FALSE;
        return;
    }
    const bool bDigit = IsDigit(static_cast<unsigned char>(nChar));
    // Filter 26 accepts digits alone and filter 27 everything but digits. Backspace passes both,
    // so the text can still be corrected.
    if (m_nCharFilter == 26 && !bDigit && nChar != 8)
        return;
    if (m_nCharFilter == 27 && bDigit)
        return;
    if (nChar == 27 || nChar == 9 || m_strOptions.IsEmpty())
        return;
    int nStart = 0, nEnd = 0;
    const BOOL bSel = HasSelection(&nStart, &nEnd);
    std::string& h = m_strHidden.str();
    nStart = std::min<int>(nStart, static_cast<int>(h.size()));
    nEnd = std::min<int>(nEnd, static_cast<int>(h.size()));
    int nCaret = nStart;
    if (bSel) {
        h.erase(static_cast<std::size_t>(nStart), static_cast<std::size_t>(nEnd - nStart));
        if (nChar != 8) {
            h.insert(h.begin() + nStart, static_cast<char>(nChar));
            nCaret = nStart + 1;  // typing over a selection goes on after the new character
        }
    } else if (nChar == 8) {
        if (h.empty() || nStart == 0)
            return;
        h.erase(static_cast<std::size_t>(nStart - 1), 1);
        nCaret = nStart - 1;
    } else {
        // The limit is checked only for a plain insertion. Typing over a selection removes at
        // least one character for the one it adds, so the text does not grow.
        if (static_cast<int>(h.size()) >= m_nMaxLen)
            return;
        h.insert(h.begin() + nStart, static_cast<char>(nChar));
        nCaret = nStart + 1;
    }
    RebuildPasswordDisplay();
    Redisplay(nCaret);
}

// ---- validation ---------------------------------------------------------------------------

WORD CMaskEditEngine::ValidateInput()
{
    // The error is cleared first, so 0 as the result means the input passed.
    m_nError = 0;
    if (!m_bMaskEnabled) {
        if (m_site.GetWindowText().GetLength() < m_nMinLen)
            m_nError = 31;
        return m_nError;
    }
    if (m_bPassword)
        return m_nError;
    if (IsDateKind())
        return m_nError = ValidateDate();
    if (m_nInputKind == MASKKIND_TEXT) {
        std::string& t = m_strText.str();
        for (int i = 0; i < Len(); ++i) {
            // A '_' marks an unfilled position. In a required class it is error 19, while in a
            // class that permits spaces it becomes one. The loop runs on after an error, so
            // m_nErrorPos ends up at the last unfilled required position.
            if (t[i] != '_')
                continue;
            const int nCode = Code(i);
            if (nCode == POS_DIGIT || nCode == POS_ALNUM || nCode == POS_LETTER) {
                m_nError = 19;
                m_nErrorPos = i;
            } else if (nCode == POS_ALNUM_SPACE || nCode == POS_DIGIT_SPACE || nCode == POS_ANY_SPACE) {
                t[i] = ' ';
            }
        }
        m_strPrevious = m_site.GetWindowText();
        ShowProgramText(m_strText);
        return m_nError;
    }
    const CString strWindow = m_site.GetWindowText();
    if (m_bNumericLimits) {
        const double v = m_nInputKind == MASKKIND_INTEGER ? std::atoi(strWindow) : std::atof(strWindow);
        // Here both limits apply in full, unlike in IsAcceptableText: with limits 10 to 50 a "1"
        // could be typed but is refused now with 31.
        if (v < m_nLower || v > m_nUpper)
            m_nError = 31;
        m_strPrevious = strWindow;
        ShowProgramText(strWindow);
    } else if (strWindow.GetLength() < m_nLower) {
        m_nError = 31;
    } else if (strWindow.GetLength() > m_nUpper) {
        m_nError = 32;
    }
    return m_nError;
}

// Checks and corrects in one pass: a field out of range is written back with its nearest valid
// value and its code is returned all the same. The month "13" becomes "12" and gives 21. With
// several such fields, the last one decides the code and m_nErrorPos.
WORD CMaskEditEngine::ValidateDate()
{
    WORD nCode = 0;
    std::string& t = m_strText.str();
    bool bHasDate = false;
    int v[6] = {0, 0, 0, 0, 0, 0};
    bool bHas[6] = {};
    for (int p = 0; p < Len();) {
        const int c = Code(p);
        const int fe = FieldEnd(p);
        if (c < POS_YEAR || c > POS_SECOND) {
            p = fe;
            continue;
        }
        const int f = FieldIndex(c);
        bHas[f] = true;
        if (c <= POS_DAY)
            bHasDate = true;
        int n = 0;
        // A '_' is passed over, so "1_" reads as 1 and is written back as "01".
        for (int i = p; i < fe; ++i)
            if (IsDigit(t[i]))
                n = n * 10 + (t[i] - '0');
        if (c == POS_YEAR) {
            for (int i = p; i < fe; ++i)
                if (t[i] == '_')
                    t[i] = '0';
            // A four-digit year of zeros becomes 2000. The other digits are '0' already, so
            // changing the first one is enough.
            if (fe - p == 4 && n == 0)
                t[p] = '2', n = 2000;
            v[f] = n;
            p = fe;
            continue;
        }
        int nFixed = n;
        WORD nFieldCode = 0;
        switch (c) {
        case POS_MONTH:
            nFixed = n == 0 ? 1 : std::min(n, 12), nFieldCode = 21;
            break;
        case POS_DAY:
            nFixed = n == 0 ? 1 : std::min(n, 31), nFieldCode = 22;
            break;
        case POS_HOUR:
            nFixed = m_b24Hour ? std::min(n, 23) : (n == 0 ? 1 : std::min(n, 12)), nFieldCode = 23;
            break;
        case POS_MINUTE: nFixed = std::min(n, 59), nFieldCode = 24; break;
        default: nFixed = std::min(n, 59), nFieldCode = 25; break;
        }
        if (nFixed != n) {
            nCode = nFieldCode;
            m_nErrorPos = fe;
        }
        v[f] = nFixed;
        // Writes the number from right to left, which pads it with leading zeros to the field's
        // width.
        int x = nFixed;
        for (int i = fe - 1; i >= p; --i, x /= 10)
            t[i] = static_cast<char>('0' + x % 10);
        p = fe;
    }
    // Catches a day that its month does not have, such as 30 February, which the range check alone
    // lets through. A mask without a year is tested against 2000, a leap year, so 29 February
    // passes there.
    if (!nCode && bHasDate) {
        COleDateTime dt;
        if (dt.SetDate(bHas[0] ? v[0] : 2000, bHas[1] ? v[1] : 1, bHas[2] ? v[2] : 1) != 0)
            nCode = 22;
    }
    m_strPrevious = m_site.GetWindowText();
    ShowProgramText(m_strText);
    return nCode;
}

// ---- date values ---------------------------------------------------------------------------

// The date of a stored text: read under the column's mask, else by the
// system's date parser, else by the m/d/y scan with its corrections. v holds
// year, month, day, hour, minute, second.
BOOL CMaskEditEngine::ReadDateValue(const CString& strValue, int (&v)[6]) const
{
    COleDateTime dt;
    BOOL bRead = FALSE;
    if (!m_row.bMdyValueText) {
        // A host that does not use m/d/y values stores its text in the mask's own form, so the
        // mask is tried first. A result of 0.0 counts as unread and leads to the next attempt.
        CString strRef = m_strMask;
        const double d = ParseMaskedDateTime(&strValue, m_strMask, &strRef, m_nInputKind);
        if (d != 0.0) {
            dt.m_dt = d;
            dt.SetStatus(COleDateTime::valid);
            bRead = TRUE;
        }
    }
    // The system parser reads year first; an m/d/y text fails it and goes to the scan.
    if (!bRead)
        bRead = dt.ParseDateTime(strValue);
    if (bRead && dt.GetStatus() == COleDateTime::valid) {
        v[0] = dt.GetYear(), v[1] = dt.GetMonth(), v[2] = dt.GetDay();
        v[3] = dt.GetHour(), v[4] = dt.GetMinute(), v[5] = dt.GetSecond();
        return TRUE;
    }
    // The zeros matter: sscanf leaves the numbers it does not reach untouched, and the corrections
    // below then give them their defaults.
    unsigned u[6] = {0, 0, 0, 0, 0, 0};
    // A slash tells a date from a bare time. "3/5/2024" gives month 3, day 5, year 2024 and
    // midnight; "14:30" fills just the hour and the minute.
    if (strValue.Find('/') >= 0) {
        unsigned m = 0, d = 0, y = 0;
        std::sscanf(strValue, "%u/%u/%u %u:%u:%u", &m, &d, &y, &u[3], &u[4], &u[5]);
        u[0] = y, u[1] = m, u[2] = d;
    } else {
        std::sscanf(strValue, "%u:%u:%u", &u[3], &u[4], &u[5]);
    }
    // A missing or impossible part is replaced and not reported, so this path returns TRUE for
    // whatever text it was given.
    if (u[1] == 0 || u[1] > 12)
        u[1] = 1;
    if (u[2] == 0 || u[2] > 31)
        u[2] = 1;
    if (u[3] > 23)
        u[3] = 0;
    if (u[4] > 59)
        u[4] = 0;
    if (u[5] > 59)
        u[5] = 0;
    // Capped before the conversion, because a large unsigned number would not fit in an int.
    for (int i = 0; i < 6; ++i)
        v[i] = static_cast<int>(std::min(u[i], 99999u));
    return TRUE;
}

void CMaskEditEngine::WriteDateFields(const int (&v)[6])
{
    std::string& t = m_strText.str();
    // The code array has one closing entry more than the text. If the sizes do not agree, the text
    // does not belong to this mask and the blank is the starting point.
    if (static_cast<int>(t.size()) != static_cast<int>(m_pPosCodes.size()) - 1)
        t = m_strBlank.str();
    int nHour = v[3];
    char cAmPm = 0;
    if (!m_b24Hour) {
        // The hour arrives on the 24-hour clock: 0 becomes 12 with 'A', 12 stays 12 with 'P', and
        // 13 becomes 1 with 'P'.
        cAmPm = nHour >= 12 ? 'P' : 'A';
        nHour = nHour == 0 ? 12 : nHour > 12 ? nHour - 12
                                             : nHour;
    }
    for (int p = 0; p < Len();) {
        const int c = Code(p);
        const int fe = FieldEnd(p);
        if (c == POS_AMPM) {
            if (cAmPm)
                for (int i = p; i < fe; ++i)
                    t[i] = cAmPm;
        } else if (c >= POS_YEAR && c <= POS_SECOND) {
            // Fills the field from its right end, so the width decides how much of the number is
            // kept: 2024 in a two-digit year is written as "24".
            int x = c == POS_HOUR ? nHour : v[FieldIndex(c)];
            for (int i = fe - 1; i >= p; --i, x /= 10)
                t[i] = static_cast<char>('0' + x % 10);
        }
        p = fe;
    }
}

void CMaskEditEngine::SetDateValueText(const CString& strValue)
{
    int v[6] = {0, 0, 0, 0, 0, 0};
    ReadDateValue(strValue, v);
    WriteDateFields(v);
}

CString CMaskEditEngine::MdyValueText() const
{
    const std::string t = m_site.GetWindowText().str();
    int v[6] = {0, 0, 0, 0, 0, 0};
    int nYearLen = 0;
    char cAmPm = 0;
    for (int p = 0; p < static_cast<int>(t.size()) && p < Len();) {
        const int c = Code(p);
        // The window's text can be shorter than m_strText, so the field's end is cut to it.
        const int fe = std::min<int>(FieldEnd(p), static_cast<int>(t.size()));
        if (c == POS_AMPM)
            cAmPm = static_cast<char>(std::toupper(static_cast<unsigned char>(t[p])));
        if (c >= POS_YEAR && c <= POS_SECOND) {
            int n = 0;
            for (int i = p; i < fe; ++i)
                if (IsDigit(t[i]))
                    n = n * 10 + (t[i] - '0');
            v[FieldIndex(c)] = n;
            if (c == POS_YEAR)
                nYearLen = fe - p;
        }
        p = std::max(fe, p + 1);
    }
    // Maps a two-digit year into 1950 to 2049: 24 gives 74 + 1950 = 2024, and 75 gives 25 + 1950 =
    // 1975.
    if (nYearLen == 2)
        v[0] = (v[0] + 50) % 100 + 1950;
    if (!m_b24Hour) {
        // Back to the 24-hour clock: 1 to 11 with 'P' gain 12, 12 with 'P' stays, and 12 with 'A'
        // is midnight.
        if (cAmPm == 'P' && v[3] < 12)
            v[3] += 12;
        else if (cAmPm == 'A' && v[3] == 12)
            v[3] = 0;
    }
    // The parts that are not zero choose the form. A date at midnight is written without its time,
    // and if everything is zero the result is an empty string.
    const bool bDate = v[0] || v[1] || v[2];
    const bool bTime = v[3] || v[4] || v[5];
    CString s;
    if (bDate && bTime)
        s.Format("%02d/%02d/%04d %02d:%02d:%02d", v[1], v[2], v[0], v[3], v[4], v[5]);
    else if (bTime)
        s.Format("%02d:%02d:%02d", v[3], v[4], v[5]);
    else if (bDate)
        s.Format("%02d/%02d/%04d", v[1], v[2], v[0]);
    return s;
}

CString CMaskEditEngine::FormatNow(CString strMask, int nKind) const
{
    // The clock is read once, so the fields cannot come from two different moments when a minute
    // or a day turns over in between.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const std::string& m = strMask.str();
    std::string out;
    char cPrev = 0;
    char buf[16];
    for (std::size_t i = 0; i < m.size(); ++i) {
        const std::size_t n = mx::CharLen(m.data() + i, m.size() - i);
        if (n > 1) {
            out.append(m, i, n);
            i += n - 1;
            cPrev = 0;
            continue;
        }
        char c = m[i];
        if (c == '\\') {
            if (i + 1 < m.size())
                out += m[++i];
            cPrev = 0;
            continue;
        }
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const int nCode = DateCodeOf(up, cPrev, nKind);
        // Two Y letters are one four-digit year here, matching the two positions per letter in
        // BuildDateMask. The second Y is skipped after the year is written.
        const bool bPairY = up == 'Y' && i + 1 < m.size() && std::toupper(static_cast<unsigned char>(m[i + 1])) == 'Y';
        cPrev = up;
        int nHour = now.GetHour();
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        if (!m_b24Hour)
            nHour = nHour % 12 == 0 ? 12 : nHour % 12;
        switch (nCode) {
        case POS_YEAR:
            if (bPairY) {
                std::snprintf(buf, sizeof buf, "%04d", now.GetYear());
                ++i;
            } else {
                std::snprintf(buf, sizeof buf, "%02d", now.GetYear() % 100);
            }
            break;
        case POS_MONTH: std::snprintf(buf, sizeof buf, "%02d", now.GetMonth()); break;
        case POS_DAY: std::snprintf(buf, sizeof buf, "%02d", now.GetDay()); break;
        case POS_HOUR: std::snprintf(buf, sizeof buf, "%02d", nHour); break;
        case POS_MINUTE: std::snprintf(buf, sizeof buf, "%02d", now.GetMinute()); break;
        case POS_SECOND: std::snprintf(buf, sizeof buf, "%02d", now.GetSecond()); break;
        case POS_AMPM:
            std::snprintf(buf, sizeof buf, "%s", now.GetHour() < 12 ? "AM" : "PM");
            // The marker writes both of its letters, so the mask's M must be skipped or it would
            // appear twice.
            if (i + 1 < m.size() && std::toupper(static_cast<unsigned char>(m[i + 1])) == 'M')
                ++i;  // the M after F is written by the marker
            cPrev = 0;
            break;
        default: buf[0] = c, buf[1] = 0; break;
        }
        out += buf;
    }
    return CString(out.c_str());
}
