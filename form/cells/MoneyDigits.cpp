// The money cell's digits: reading an amount, the content text, and the
// column editing of typed characters, Backspace, Delete, the arrows and the
// column selection. Columns count from 1 at the left to n (hundredths).
#include "MoneyDigits.h"

#include <algorithm>
#include <string_view>

#include "MxCodePage.h"

namespace {

// A plain range test does not depend on the locale and is defined for negative char values, which
// std::isdigit is not.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 10^n for n in 0..18.
int64_t Pow10(int n)
{
    int64_t v = 1;
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}

}  // namespace

// Only the caret state is reset. The digits and the sign stay as they are and are not measured
// against the new column count here.
void CMoneyDigits::SetColumns(int nColumns)
{
    m_nColumns = std::clamp(nColumns, MinColumns, MaxColumns);
    ResetCaret();
}

void CMoneyDigits::ResetCaret()
{
    // With 12 columns this is column 10, the units; 11 and 12 are tenths and hundredths.
    m_nCaret = m_nColumns - 2;
    m_bDecimals = FALSE;
    m_bSelection = FALSE;
}

// Parses into locals first, so a refusal leaves the old amount intact. Caret and selection are not
// touched on success either. Reading stops at the first character that does not fit, and what
// follows is ignored.
BOOL CMoneyDigits::SetText(const char* pszText)
{
    const char* p = pszText ? pszText : "";
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    // Integer part; a value past 10^17 can never fit and stops growing.
    bool tooLarge = false;
    uint64_t whole = 0;
    for (; IsDigit(*p); ++p) {
        if (whole > 100000000000000000ull)
            tooLarge = true;
        else
            whole = whole * 10 + static_cast<uint64_t>(*p - '0');
    }
    uint64_t cents = 0;
    if (*p == '.') {
        ++p;
        if (IsDigit(p[0])) {
            // A single decimal counts as tenths: ".5" gives 50, ".05" gives 5, and in ".239" the 9
            // is never read.
            cents = static_cast<uint64_t>(p[0] - '0') * 10;
            if (IsDigit(p[1]))
                cents += static_cast<uint64_t>(p[1] - '0');
        }
    }
    const uint64_t count = whole * 100 + cents;
    // The amount is compared in hundredths: with 4 columns the limit is 10000, so 99.99 fits and
    // 100.00 does not.
    if (tooLarge || count >= static_cast<uint64_t>(Pow10(m_nColumns)))
        return FALSE;
    if (count == 0) {
        m_sInt.clear();
        m_sDec.clear();
        m_bNegative = FALSE;
        return TRUE;
    }
    m_bNegative = negative;
    // Below 1.00 the integer string stays empty instead of "0", because LeadColumn counts its
    // characters as occupied columns. 0.05 is held as "" and "05".
    m_sInt = count < 100 ? std::string() : std::to_string(count / 100);
    m_sDec = {static_cast<char>('0' + count % 100 / 10), static_cast<char>('0' + count % 10)};
    return TRUE;
}

// Changes state as well as reading it: an empty amount returns "0.00" and leaves "00" in m_sDec,
// so BoxTexts then shows two decimals.
std::string CMoneyDigits::BuildContent()
{
    if (m_sDec.empty())
        m_sDec = "00";
    else if (m_sDec.size() == 1)
        m_sDec += '0';
    std::string s = m_bNegative ? "-" : "";
    s += m_sInt.empty() ? "0" : m_sInt;
    s += '.';
    s += m_sDec;
    return s;
}

BOOL CMoneyDigits::ClearIfZero()
{
    // all_of is true for an empty string, so an empty amount counts as zero and a lone typed minus
    // is dropped as well.
    auto zero = [](const std::string& s) { return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; }); };
    if (!zero(m_sInt) || !zero(m_sDec))
        return FALSE;
    m_sInt.clear();
    m_sDec.clear();
    m_bNegative = FALSE;
    return TRUE;
}

void CMoneyDigits::Tidy()
{
    // Stripping zeros moves LeadColumn to the right, so the caret is corrected only afterwards.
    // With 12 columns, "05" becomes "5", the lead goes from 9 to 10, and a caret on 9 follows to
    // 10.
    const size_t nz = m_sInt.find_first_not_of('0');
    m_sInt.erase(0, nz == std::string::npos ? m_sInt.size() : nz);
    if (m_nCaret < LeadColumn())
        m_nCaret = LeadColumn();
    // Without integer digits LeadColumn is n − 1, a decimal column, so the step above overshoots
    // by one and this brings the caret back to the units.
    if (m_nCaret > m_nColumns - 2)
        --m_nCaret;
}

BOOL CMoneyDigits::TypeChar(char ch)
{
    // Tested before the selection is handled, so that an ignored key does not delete the selected
    // columns.
    if (!IsDigit(ch) && ch != '.' && ch != '-')
        return FALSE;
    if (m_bSelection) {
        const int high = SelectionHigh();
        // A whole amount typed over loses its sign with its digits.
        const bool whole = SelectionLow() <= std::min(LeadColumn(), m_nColumns - 2) && high >= m_nColumns;
        DeleteSelection();
        m_nCaret = std::min(m_nCaret, high);
        if (whole)
            m_bNegative = FALSE;
    }
    if (ch == '.') {
        m_bDecimals = TRUE;
        m_nCaret = m_nColumns - 1;
    } else if (ch == '-')
        m_bNegative = !m_bNegative;
    else
        TypeDigit(ch);
    return TRUE;
}

// Decimals are overwritten in place, while integer digits are inserted until n − 2 of them exist
// and replaced from then on.
void CMoneyDigits::TypeDigit(char ch)
{
    const int n = m_nColumns;
    if (m_bDecimals) {
        if (m_nCaret == n - 1) {
            // On empty decimals, "5" then "7" gives "50" with the caret on the hundredths, then
            // "57".
            if (m_sDec.empty())
                m_sDec = {ch, '0'};
            else
                m_sDec[0] = ch;
            m_nCaret = n;
        } else if (m_nCaret == n) {
            if (m_sDec.size() >= 2)
                m_sDec[1] = ch;
            else if (m_sDec.size() == 1)
                m_sDec += ch;
            else
                m_sDec = {'0', ch};
        }
        // Leaves without Tidy, which would pull a caret in the decimals one column to the left.
        return;
    }
    const size_t maxDigits = static_cast<size_t>(std::max(n - 2, 0));
    const bool full = m_sInt.size() >= maxDigits;
    const int lead = LeadColumn();
    const int p = m_nCaret;
    // Tested before the lead comparisons, since in an empty integer part the units column lies
    // left of LeadColumn. The caret stays while the number grows leftwards: "12" and "3" give
    // "123".
    if (p == n - 2) {
        if (full) {
            if (!m_sInt.empty())
                m_sInt.back() = ch;
        } else
            m_sInt += ch;
    } else if (p >= lead && p < n - 2) {
        // The new digit goes behind the one under the caret; the digits up to there shift left, so
        // it lands in the caret's column. With 12 columns and "123", "5" typed at column 9 gives
        // "1253" with the 5 in column 9.
        const size_t at = static_cast<size_t>(p - lead);
        if (full)
            m_sInt[at] = ch;
        else
            m_sInt.insert(at + 1, 1, ch);
    } else if (p < lead && !full)
        m_sInt.insert(m_sInt.begin(), ch);
    Tidy();
}

void CMoneyDigits::Backspace()
{
    if (m_bSelection) {
        DeleteSelection();
        return;
    }
    // Removes the digit left of the caret. On or before the leading digit nothing happens, which
    // also keeps the erase index from going negative.
    const int lead = LeadColumn();
    if (m_bDecimals || m_nCaret <= lead || m_nCaret > m_nColumns - 2)
        return;
    m_sInt.erase(static_cast<size_t>(m_nCaret - 1 - lead), 1);
    Tidy();
}

void CMoneyDigits::Delete()
{
    if (m_bSelection) {
        DeleteSelection();
        return;
    }
    const int n = m_nColumns;
    if (m_bDecimals) {
        const size_t at = static_cast<size_t>(m_nCaret - (n - 1));
        // A decimal is zeroed rather than erased, since tenths and hundredths keep fixed columns.
        if (m_nCaret >= n - 1 && at < m_sDec.size())
            m_sDec[at] = '0';
        return;
    }
    if (m_sInt.empty())
        return;
    const int lead = LeadColumn();
    // A caret before the number deletes the leading digit.
    m_sInt.erase(static_cast<size_t>(std::max(m_nCaret, lead) - lead), 1);
    if (m_nCaret < LeadColumn() && m_nCaret < n - 2)
        ++m_nCaret;
    Tidy();
}

BOOL CMoneyDigits::MoveLeft()
{
    m_bSelection = FALSE;
    // The caret may stand one column before the leading digit, where a typed digit goes in front,
    // but no further. The selection has ended even when the answer is FALSE.
    if (m_nCaret < LeadColumn() || m_nCaret <= 1)
        return FALSE;
    if (m_nCaret == m_nColumns - 1)
        m_bDecimals = FALSE;
    --m_nCaret;
    return TRUE;
}

BOOL CMoneyDigits::MoveRight()
{
    m_bSelection = FALSE;
    if (m_nCaret >= m_nColumns)
        return FALSE;
    ++m_nCaret;
    if (m_nCaret > m_nColumns - 2)
        m_bDecimals = TRUE;
    return TRUE;
}

// While selecting leftwards, m_nSelFirst is the moving edge and the caret stands one column before
// it, or on it at the leading digit. A caret at or past m_nSelSecond means the selection was made
// rightwards, so this key shrinks it.
void CMoneyDigits::ShiftLeft()
{
    const int n = m_nColumns;
    const int lead = LeadColumn();
    if (m_bSelection && m_nCaret >= m_nSelSecond) {
        if (m_nSelFirst > m_nSelSecond)
            std::swap(m_nSelFirst, m_nSelSecond);
        if (m_bDecimals) {
            // At the last column the caret could not step past the edge, so the first step back
            // moves only the edge.
            if (m_nSelSecond < m_nCaret)
                --m_nCaret;
            m_nSelSecond = m_nCaret - 1;
            if (m_nCaret < n - 1)
                m_bDecimals = FALSE;
        } else if (m_nCaret > lead) {
            --m_nCaret;
            m_nSelSecond = m_nCaret - 1;
        } else
            m_nSelSecond = m_nCaret;
        if (m_nCaret == m_nSelFirst)
            m_bSelection = FALSE;
        return;
    }
    if (!m_bSelection && m_nCaret >= lead) {
        m_bSelection = TRUE;
        m_nSelFirst = m_nSelSecond = m_nCaret;
    }
    m_nSelFirst = m_nCaret;
    if (m_bDecimals) {
        --m_nCaret;
        if (m_nCaret < n - 1)
            m_bDecimals = FALSE;
    } else if (m_nCaret > lead)
        --m_nCaret;
}

// Mirror of ShiftLeft: m_nSelSecond moves and the caret runs one column ahead of it, up to n. From
// column 8, two steps select 8..9 with the caret on 10. A caret before the number moves without
// selecting.
void CMoneyDigits::ShiftRight()
{
    const int n = m_nColumns;
    if (m_bSelection && m_nSelFirst >= m_nCaret) {
        if (!m_bDecimals) {
            if (m_nCaret < m_nSelFirst)
                ++m_nCaret;
            m_nSelFirst = m_nCaret + 1;
            if (m_nCaret > n - 2)
                m_bDecimals = TRUE;
        } else if (m_nCaret < n) {
            ++m_nCaret;
            m_nSelFirst = m_nCaret + 1;
        }
        if (m_nSelSecond == m_nCaret)
            m_bSelection = FALSE;
        return;
    }
    if (!m_bSelection && m_nCaret >= LeadColumn()) {
        m_bSelection = TRUE;
        m_nSelFirst = m_nSelSecond = m_nCaret;
    }
    if (m_nSelFirst > m_nSelSecond)
        std::swap(m_nSelFirst, m_nSelSecond);
    const int old = m_nCaret;
    if (m_bDecimals) {
        if (m_nCaret < n)
            ++m_nCaret;
    } else {
        ++m_nCaret;
        if (m_nCaret > n - 2)
            m_bDecimals = TRUE;
    }
    m_nSelSecond = old;
}

// The sign is left alone here; TypeChar drops it when a whole amount is typed over.
void CMoneyDigits::DeleteSelection()
{
    const int n = m_nColumns;
    int a = SelectionLow();
    const int b = SelectionHigh();
    m_bSelection = FALSE;
    const int lead = LeadColumn();
    // The units column is exempt for amounts like 0.50: SelectAll gives 10..12 of 12 columns with
    // the lead at 11. Raising 10 to 11 would take the decimals branch and leave the caret on the
    // tenths.
    if (a < lead && a != n - 2)
        a = lead;
    if (a >= n - 1) {
        if (m_nCaret < n - 1) {
            m_nCaret = n - 1;
            m_bDecimals = TRUE;
        }
        if (m_sDec.empty())
            return;
        const size_t at = static_cast<size_t>(a - (n - 1));
        if (at < m_sDec.size())
            m_sDec[at] = '0';
        if (b > a)
            m_sDec.clear();
        m_nCaret = a;
        return;
    }
    if (b >= n - 1) {
        if (a >= lead)
            m_sInt.erase(static_cast<size_t>(a - lead));
        if (m_bDecimals)
            m_nCaret = b;
        else
            m_nCaret = n - 2;
        if (b == n - 1 && !m_sDec.empty())
            m_sDec[0] = '0';
        else
            m_sDec.clear();
        Tidy();
        return;
    }
    // Both edges in the integer part: columns a..b go.
    const int from = std::max(a, lead) - lead;
    const int to = b - lead;
    if (to >= from && from < static_cast<int>(m_sInt.size()))
        m_sInt.erase(static_cast<size_t>(from), static_cast<size_t>(to - from + 1));
    // The digits left of the gap slide right to close it. Deleting 8..9 from "1234" in 12 columns
    // leaves "14" in 9 and 10; the caret lands on 10 after a rightward selection, on 9 after a
    // leftward one.
    m_nCaret = m_nCaret >= b ? b + 1 : b;
    if (m_nCaret < LeadColumn())
        ++m_nCaret;
    m_nCaret = std::min(m_nCaret, n - 2);
    m_bDecimals = FALSE;
    Tidy();
}

// With no decimals yet, a press on either decimal column goes to the tenths. A press far left of
// the number stops one column before it. The selection is not ended here.
void CMoneyDigits::ClickColumn(int m)
{
    const int n = m_nColumns;
    if (m > n - 2) {
        m_nCaret = m_sDec.empty() ? n - 1 : std::min(m, n);
        m_bDecimals = TRUE;
    } else {
        m_nCaret = std::max({m, LeadColumn() - 1, 1});
        m_bDecimals = FALSE;
    }
}

void CMoneyDigits::SelectAll()
{
    const int n = m_nColumns;
    if (m_sInt.empty() && m_sDec.empty())
        return;
    // From the leading digit (at least the units) to the hundredths, the
    // caret on the units: DeleteSelection then leaves an empty amount with
    // the caret where a typed digit starts the integer part.
    m_bSelection = TRUE;
    m_nSelFirst = std::min(LeadColumn(), n - 2);
    m_nSelSecond = n;
    m_nCaret = n - 2;
    m_bDecimals = FALSE;
}

void CMoneyDigits::MoveHome()
{
    m_bSelection = FALSE;
    // The column before the leading digit: a digit typed there goes in front.
    m_nCaret = std::max(std::min(LeadColumn() - 1, m_nColumns - 2), 1);
    m_bDecimals = FALSE;
}

void CMoneyDigits::MoveEnd()
{
    m_bSelection = FALSE;
    m_nCaret = m_nColumns;
    m_bDecimals = TRUE;
}

std::vector<CMoneyDigits::Divider> CMoneyDigits::Dividers(int left, int right, int nColumns)
{
    std::vector<Divider> out;
    // The product is formed in 64 bits, and each position comes from i directly, so rounding does
    // not add up: 100 pixels in 12 columns give 8, 16, 25.
    const long long w = right - left;
    for (int i = 1; i < nColumns; ++i) {
        const int x = left + static_cast<int>(i * w / nColumns);
        if (x >= right)
            continue;
        int kind = DividerOrdinary;
        if (i == nColumns - 2)
            kind = DividerDecimal;
        else if (i < nColumns - 2 && (nColumns - 2 - i) % 3 == 0)
            kind = DividerThousands;
        out.push_back({x, kind});
    }
    return out;
}

// Neighbouring boxes share an edge. Rounding runs from the right, so an edge can differ by a pixel
// from the line in Dividers: 92 against 91 for the last of 12 columns over 100 pixels.
void CMoneyDigits::DigitBox(int left, int right, int nColumns, int k, int* pLeft, int* pRight)
{
    const long long w = right - left;
    *pLeft = right - static_cast<int>((k + 1) * w / nColumns);
    *pRight = right - static_cast<int>(k * w / nColumns);
}

// The sign is not part of the result. An empty amount gives no boxes, not even the header.
std::vector<std::string> CMoneyDigits::BoxTexts(const char* pszHeader, const char* pszFixed) const
{
    std::vector<std::string> boxes;
    std::string_view fixed(pszFixed ? pszFixed : "");
    if (!fixed.empty()) {
        // Characters, not bytes: a trail byte below 0x80 belongs to its lead.
        std::vector<std::string> chars;
        for (size_t i = 0; i < fixed.size(); i = mx::NextChar(fixed, i))
            chars.emplace_back(fixed.substr(i, mx::NextChar(fixed, i) - i));
        for (auto it = chars.rbegin(); it != chars.rend() && static_cast<int>(boxes.size()) < m_nColumns; ++it)
            boxes.push_back(*it);
        return boxes;
    }
    for (auto it = m_sDec.rbegin(); it != m_sDec.rend(); ++it)
        boxes.emplace_back(1, *it);
    if (m_sInt.empty() && boxes.empty())
        return boxes;
    // Pads missing decimals with empty texts, so that the units always land in box 2.
    boxes.resize(2);
    for (auto it = m_sInt.rbegin(); it != m_sInt.rend(); ++it)
        boxes.emplace_back(1, *it);
    const std::string_view header(pszHeader ? pszHeader : "");
    // The header needs a free column: in 12 columns it appears with up to 9 integer digits.
    if (!header.empty() && static_cast<int>(m_sInt.size()) + 2 < m_nColumns)
        boxes.emplace_back(header);
    return boxes;
}
