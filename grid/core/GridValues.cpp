// Cell values: how a text is stored by its column's type, read back, shown
// and converted to a number; the column formats; bulk and external data.
// Numbers are read and written in the C locale whatever the process's is.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "GridCellsInt.h"
#include "MaskedDateTime.h"
#include "MxCodePage.h"
#include "OleDateTime.h"

namespace gridcells {

// Keeps the cells as one row-major array of char pointers: a text column's entry is a heap copy, a
// blob or picture column's entry is a global memory handle held in the pointer. Text set in a cell
// is first normalised by the column's type; thousands marks, currency marks and date patterns are
// added when it is formatted for display, so sums read the plain stored text. The column type also
// decides how an entry is released, so cells must be freed while the column records still exist.
// In external mode the array is the host's and cell writes are refused.
LPSTR* AllocCells(std::size_t n)
{
    if (n == 0)
        return nullptr;
    return new LPSTR[n]();
}

LPSTR DupText(LPCSTR psz)
{
    if (!psz)
        return nullptr;
    const std::size_t n = std::strlen(psz);
    // The extra byte holds the terminator, which the copy below takes along.
    LPSTR p = new char[n + 1];
    std::memcpy(p, psz, n + 1);
    return p;
}

// Pairs with the new[] in DupText, so pass nothing but its results; null does no harm.
void FreeText(LPSTR psz)
{
    delete[] psz;
}

// The old text is freed before the new one is copied, so pszValue must not point into the field's
// present text. A null value clears the field.
void SetFieldText(char*& pszField, LPCSTR pszValue)
{
    FreeText(pszField);
    pszField = DupText(pszValue);
}

// The pointers are reset so that a second call frees nothing twice and the formatting code falls
// back to the control-wide date format and currency mark.
void FreeFieldTexts(GridField& field)
{
    FreeText(field.pszDateFormat);
    FreeText(field.pszCurrencyMark);
    field.pszDateFormat = nullptr;
    field.pszCurrencyMark = nullptr;
}

BOOL IsLiveHandle(HGLOBAL h)
{
    return h && GlobalFlags(h) != GMEM_INVALID_HANDLE;
}

namespace {

// Stops at the terminator at the latest, because zero is in neither range.
const char* SkipSpace(const char* p)
{
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    return p;
}

}  // namespace

double LeadingDouble(LPCSTR psz)
{
    if (!psz)
        return 0.0;
    // from_chars skips no white space and rejects a leading plus, so both are dealt with by hand
    // before the call.
    const char* p = SkipSpace(psz);
    bool bNegative = false;
    if (*p == '+' || *p == '-')
        bNegative = *p++ == '-';
    // from_chars takes a minus of its own; without this test "--5" would be negated twice and read
    // as 5. A doubled sign reads as 0.
    if (*p == '+' || *p == '-')
        return 0.0;
    double v = 0.0;
    // Parsing ends at the first character that cannot continue the number, so "12.5kg" gives 12.5
    // and "1,234" gives 1.
    const auto res = std::from_chars(p, p + std::strlen(p), v, std::chars_format::general);
    if (res.ec == std::errc::invalid_argument)
        return 0.0;
    // from_chars leaves v untouched here, so 1e999 would otherwise read as 0. FixedPointText later
    // writes an infinity as zero.
    if (res.ec == std::errc::result_out_of_range)
        v = HUGE_VAL;
    return bNegative ? -v : v;
}

// Reads the leading digits and saturates at the ends of the 64-bit range instead of wrapping. Text
// without leading digits gives 0.
long long LeadingInteger(LPCSTR psz)
{
    if (!psz)
        return 0;
    const char* p = SkipSpace(psz);
    bool bNegative = false;
    if (*p == '+' || *p == '-')
        bNegative = *p++ == '-';
    unsigned long long v = 0;
    // The negative range reaches one further than the positive one, so the limit depends on the
    // sign.
    const unsigned long long nLimit = bNegative ? 9223372036854775808ULL : 9223372036854775807ULL;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const unsigned d = static_cast<unsigned>(*p - '0');
        // The test runs before the multiplication so that v cannot wrap. With the positive limit
        // and v at 922337203685477580, a 7 still fits exactly, while an 8 makes v exceed (nLimit -
        // 8) / 10 and pins it to the limit. Further digits leave it there.
        v = (v > (nLimit - d) / 10) ? nLimit : v * 10 + d;
    }
    // Negating while still unsigned lets the lowest 64-bit value through without signed overflow.
    return bNegative ? static_cast<long long>(0 - v) : static_cast<long long>(v);
}

CString FixedPointText(double v, int nPlaces)
{
    // At most 15 places keeps the text inside the buffer: the largest double has 309 digits before
    // the point, so 325 characters and the terminator suffice.
    nPlaces = std::clamp(nPlaces, 0, 15);
    if (!std::isfinite(v))
        v = 0.0;
    char buf[400];
    // Only the magnitude is printed; the sign is put back once the rounded digits are known.
    std::snprintf(buf, sizeof buf, "%.*f", nPlaces, std::fabs(v));
    std::string s(buf);
    // A value that rounds to zero carries no sign.
    const bool bZero = s.find_first_not_of("0.") == std::string::npos;
    // At two places -0.004 prints as 0.00 and stays unsigned, while -0.006 becomes -0.01.
    if (v < 0 && !bZero)
        s.insert(s.begin(), '-');
    return CString(s);
}

// Puts a comma before each group of three counted back from the last point, or from the end if
// there is none; sign and decimals are copied as they are. In "-1234567.89" nStart is 1 and nEnd
// is 8, so commas go in at 2 and 5, giving "-1,234,567.89".
CString GroupThousands(const CString& strNumber)
{
    const std::string& s = strNumber.str();
    std::size_t nEnd = s.rfind('.');
    if (nEnd == std::string::npos)
        nEnd = s.size();
    const std::size_t nStart = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    std::string out(s, 0, nStart);
    for (std::size_t i = nStart; i < nEnd; ++i) {
        // The first condition prevents a leading comma when the digit count is a multiple of
        // three, as in "123".
        if (i > nStart && (nEnd - i) % 3 == 0)
            out += ',';
        out += s[i];
    }
    out.append(s, nEnd, std::string::npos);
    return CString(out);
}

// Expands the pattern letters in either case and copies the rest. "YY-M-D H:T" turns 5 March 2024,
// 9:07 into "2024-03-05 09:07". An empty or unreadable stored date gives an empty string.
CString FormatDatePattern(LPCSTR pszStored, const CString& strPattern)
{
    COleDateTime dt;
    if (!pszStored || !*pszStored || !dt.ParseDateTime(pszStored) || dt.GetStatus() != COleDateTime::valid)
        return CString();
    const std::string& pat = strPattern.str();
    std::string out;
    char buf[16];
    for (std::size_t i = 0; i < pat.size();) {
        // Steps by whole characters of the code page, so a byte inside a multibyte character is
        // not mistaken for a pattern letter. The minimum of 1 guarantees that the loop advances.
        const std::size_t n = std::max<std::size_t>(mx::CharLen(pat.data() + i, pat.size() - i), 1);
        const char c = n == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(pat[i]))) : '\0';
        const char next = (n == 1 && i + 1 < pat.size()) ? static_cast<char>(std::toupper(static_cast<unsigned char>(pat[i + 1]))) : '\0';
        // Stays -1 for a literal, which is how the code after the switch tells it from a date
        // part; a part may well be 0, such as midnight's hour.
        int nValue = -1;
        std::size_t nTake = 1;
        switch (c) {
        case 'Y':
            // A double Y gives the four-digit year and uses up both letters; a single one gives
            // the last two digits.
            if (next == 'Y') {
                std::snprintf(buf, sizeof buf, "%04d", dt.GetYear());
                out += buf;
                i += 2;
                continue;
            }
            nValue = dt.GetYear() % 100;
            break;
        case 'M': nValue = dt.GetMonth(); break;
        case 'D': nValue = dt.GetDay(); break;
        case 'H': nValue = dt.GetHour(); break;
        // Minutes have their own letter because M is taken by the month.
        case 'T': nValue = dt.GetMinute(); break;
        case 'S': nValue = dt.GetSecond(); break;
        default: nTake = n; break;
        }
        if (nValue >= 0) {
            std::snprintf(buf, sizeof buf, "%02d", nValue);
            out += buf;
        } else {
            out.append(pat, i, nTake);
        }
        i += nTake;
    }
    return CString(out);
}

}  // namespace gridcells

using namespace gridcells;

// ---- storage ------------------------------------------------------------------

BOOL CQuadrilleCtrl::IsCellInside(LONG lRow, LONG lCol) const
{
    return m_ppCells && lRow >= 0 && lRow < m_nRowCount && lCol >= 0 && lCol < m_nColCount;
}

// Checks against the column records rather than m_nColCount, so once the records are gone the
// answer is FALSE for every column.
BOOL CQuadrilleCtrl::IsHandleColumn(LONG lCol) const
{
    if (lCol < 0 || lCol >= static_cast<LONG>(m_fields.size()))
        return FALSE;
    const SHORT t = m_fields[static_cast<size_t>(lCol)].nType;
    return t == DATATYPE_BLOB || t == DATATYPE_PIC;
}

void CQuadrilleCtrl::FreeCell(LONG lRow, LONG lCol)
{
    LPSTR& entry = Cell(lRow, lCol);
    // A handle entry was not allocated by DupText, so it must not reach delete[]. The memory block
    // behind it is not released here; the grid just forgets it.
    if (!IsHandleColumn(lCol))
        FreeText(entry);
    entry = nullptr;
}

// Needs the row count, column count and column types that the array was filled under, so call it
// before changing them. It must not run on a host's array.
void CQuadrilleCtrl::FreeAllCells()
{
    if (!m_ppCells)
        return;
    for (LONG r = 0; r < m_nRowCount; ++r)
        for (LONG c = 0; c < m_nColCount; ++c)
            FreeCell(r, c);
    delete[] m_ppCells;
    m_ppCells = nullptr;
    m_nCellCapacity = 0;
}

// Takes the control's colours as they are now; a later change of those colours does not reach rows
// already made.
GridRow CQuadrilleCtrl::NewRow() const
{
    GridRow row;
    row.crRowText = m_crTextColor;
    row.crRowBack = m_crGridBackColor;
    return row;
}

// ---- cell values ----------------------------------------------------------------

BOOL CQuadrilleCtrl::SetCellText(LONG iRow, LONG iCol, LPCSTR lpszText, int nTextBytes)
{
    if (!IsCellInside(iRow, iCol) || !lpszText || m_bExternalData)
        return FALSE;
    const GridField& field = m_fields[static_cast<size_t>(iCol)];
    LPSTR pNew = nullptr;
    // Fixed rows are the column heads: a number column's head keeps its
    // text as given, whether it is set before or after the column's type.
    const bool bHead = iRow < m_nFixedRowCount;
    // Handle columns are left out of the head rule because FreeCell goes by column: a text copy
    // stored there would not be freed.
    switch (bHead && field.nType != DATATYPE_BLOB && field.nType != DATATYPE_PIC ? static_cast<SHORT>(DATATYPE_STR) : field.nType) {
    case DATATYPE_INT: {
        char buf[32];
        // Stores the number in plain form: " 12abc" becomes "12" and text without a leading number
        // becomes "0".
        std::snprintf(buf, sizeof buf, "%lld", LeadingInteger(lpszText));
        pNew = DupText(buf);
        break;
    }
    case DATATYPE_FLOAT:
    case DATATYPE_CURRENCY:
        // The value is rounded when stored, so "12.5" in a column with two places is kept as
        // "12.50" and digits beyond the places are lost.
        pNew = DupText(FixedPointText(LeadingDouble(lpszText), static_cast<int>(field.dwFlags & GF_DECIMALS)));
        break;
    case DATATYPE_BLOB:
    case DATATYPE_PIC: {
        // The text's first four bytes are the handle's number (little end
        // first); missing bytes count as zero. Only a block that exists now
        // is taken, so no viewer later locks a made-up handle.
        const int nBytes = nTextBytes >= 0 ? nTextBytes : static_cast<int>(std::strlen(lpszText));
        DWORD dw = 0;
        // The bytes are widened as unsigned so that one above 127 does not spread its sign into
        // the higher bytes. Bytes 0x10 and 0x20 give 0x2010.
        for (int i = 0; i < 4 && i < nBytes; ++i)
            dw |= static_cast<DWORD>(static_cast<unsigned char>(lpszText[i])) << (8 * i);
        return SetCellHandle(iRow, iCol, reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(dw)));
    }
    default:
        pNew = DupText(lpszText);
        break;
    }
    // The new text was built first, so lpszText may point at this cell's present text.
    FreeCell(iRow, iCol);
    Cell(iRow, iCol) = pNew;
    InvalidateControl();
    SetModifiedFlag();
    return TRUE;
}

BOOL CQuadrilleCtrl::SetCellHandle(LONG lRow, LONG lCol, HGLOBAL hData)
{
    // The handle test comes last and a dead handle leaves the old entry in place. Replacing an
    // entry does not free the block it named.
    if (!IsCellInside(lRow, lCol) || m_bExternalData || !IsHandleColumn(lCol) || !IsLiveHandle(hData))
        return FALSE;
    Cell(lRow, lCol) = HandleEntry(hData);
    InvalidateControl();
    SetModifiedFlag();
    return TRUE;
}

HGLOBAL CQuadrilleCtrl::GetCellHandle(LONG lRow, LONG lCol) const
{
    if (!IsCellInside(lRow, lCol) || !IsHandleColumn(lCol))
        return nullptr;
    return EntryHandle(Cell(lRow, lCol));
}

CString CQuadrilleCtrl::GetCellText(LONG iRow, LONG iCol) const
{
    // A handle is no text.
    if (!IsCellInside(iRow, iCol) || IsHandleColumn(iCol))
        return CString();
    return CString(Cell(iRow, iCol));
}

BOOL CQuadrilleCtrl::SetCellNumber(LONG lRow, LONG lCol, double dblValue)
{
    if (!IsCellInside(lRow, lCol) || m_bExternalData)
        return FALSE;
    // The rounded text goes through SetCellText, which normalises it again by type: 2.75 in an
    // integer column with no decimals set is stored as "3".
    const CString strFixed = FixedPointText(dblValue, static_cast<int>(m_fields[static_cast<size_t>(lCol)].dwFlags & GF_DECIMALS));
    SetCellText(lRow, lCol, strFixed.IsEmpty() ? "0" : strFixed.GetString());
    return TRUE;
}

double CQuadrilleCtrl::GetCellNumber(LONG lRow, LONG lCol) const
{
    // A position outside the grid gives -1, whereas an empty number cell and a handle cell give 0.
    if (!IsCellInside(lRow, lCol))
        return -1.0;
    const GridField& field = m_fields[static_cast<size_t>(lCol)];
    if (IsHandleColumn(lCol))
        return 0.0;
    LPCSTR psz = Cell(lRow, lCol);
    if (field.nType == DATATYPE_DATE) {
        // The column's own format reads its dates.
        const CString strText(psz);
        const CString strMask(field.pszDateFormat ? CString(field.pszDateFormat) : m_strDateFormat);
        return ParseMaskedDateTime(&strText, strMask, &strMask, MASKKIND_DATETIME);
    }
    if (!psz || !*psz)
        return 0.0;
    return LeadingDouble(psz);
}

CString CQuadrilleCtrl::GetCellDisString(LONG lRow, LONG lCol) const
{
    if (!IsCellInside(lRow, lCol))
        return CString();
    return FormatCellText(lRow, lCol);
}

CString CQuadrilleCtrl::FormatCellText(LONG lRow, LONG lCol, int* pnMissingDecimals) const
{
    // Cleared before the early returns, so the caller gets a defined count on every path.
    if (pnMissingDecimals)
        *pnMissingDecimals = 0;
    if (!IsCellInside(lRow, lCol))
        return CString();
    const GridField& field = m_fields[static_cast<size_t>(lCol)];
    LPCSTR psz = Cell(lRow, lCol);
    // A null entry shows nothing, even in blob, picture and memo columns; their placeholder text
    // stands for content that is there.
    if (!psz)
        return CString();
    switch (field.nType) {
    case DATATYPE_BLOB: return m_strBlobText;
    case DATATYPE_PIC: return m_strPicText;
    case DATATYPE_MEMO: return m_strMemoText;
    case DATATYPE_BOOL:
        if (!*psz)
            return CString();
        // Only the exact text "0" is false; "00" or "no" shows as true.
        return std::strcmp(psz, "0") == 0 ? m_strBoolFalse : m_strBoolTrue;
    case DATATYPE_INT:
    case DATATYPE_FLOAT:
        return GroupThousands(CString(psz));
    case DATATYPE_CURRENCY:
        // An empty cell shows nothing, not a lone currency mark.
        if (!*psz)
            return CString();
        return CString(field.pszCurrencyMark ? field.pszCurrencyMark : m_strCurrencyMark.GetString()) + GroupThousands(CString(psz));
    case DATATYPE_DATE:
        return FormatDatePattern(psz, CString(field.pszDateFormat ? field.pszDateFormat : m_strDateFormat.GetString()));
    case DATATYPE_STR:
        // Reports how many decimals the text lacks against the low byte of nDecimals. With 3
        // wanted, "1.5" lacks 2 and "12" lacks 3; "1.23456" has two too many and reports 0.
        if (pnMissingDecimals && (field.dwFlags & GF_DECIMALPOINT) && (field.nDecimals & 0xFF)) {
            const int n = field.nDecimals & 0xFF;
            const char* pDot = std::strrchr(psz, '.');
            int m = pDot ? n - static_cast<int>(std::strlen(pDot + 1)) : n;
            *pnMissingDecimals = (m < 0 || m > 15) ? 0 : m;
        }
        return CString(psz);
    default:
        return CString(psz);
    }
}

double CQuadrilleCtrl::SumOfColumn(LONG lColumn, LONG lStartRow, LONG lRowCount) const
{
    if (!m_ppCells || lColumn < 0 || lColumn >= m_nColCount || lStartRow < 0 || lStartRow >= m_nRowCount)
        return 0.0;
    // A count of -1 means up to the last row; 0 and lower values sum nothing.
    if (lRowCount == 0 || lRowCount < -1)
        return 0.0;
    const SHORT t = m_fields[static_cast<size_t>(lColumn)].nType;
    if (t != DATATYPE_INT && t != DATATYPE_FLOAT && t != DATATYPE_CURRENCY)
        return 0.0;
    // Comparing with the rows left avoids overflow in lStartRow + lRowCount. With 10 rows and a
    // start of 4, a count of 3 ends before row 7 and a count of 100 ends at 10.
    const LONG nEnd = (lRowCount == -1 || lRowCount > m_nRowCount - lStartRow) ? m_nRowCount : lStartRow + lRowCount;
    double dSum = 0.0;
    for (LONG r = lStartRow; r < nEnd; ++r) {
        LPCSTR psz = Cell(r, lColumn);
        if (psz && *psz)
            dSum += LeadingDouble(psz);
    }
    return dSum;
}

BOOL CQuadrilleCtrl::IsCellTextChanged(LONG lRow, LONG lCol, LPCSTR lpszText) const
{
    if (!IsCellInside(lRow, lCol))
        return lpszText && *lpszText;
    // A handle column counts as having no text, so any non-empty text is a change there.
    LPCSTR pszStored = IsHandleColumn(lCol) ? nullptr : Cell(lRow, lCol);
    // Null and empty differ in one direction: null against a stored "" is a change, but "" against
    // a null entry is not.
    if (!lpszText)
        return pszStored != nullptr;
    if (!pszStored)
        return *lpszText != '\0';
    return std::strcmp(pszStored, lpszText) != 0;
}

// ---- column format ----------------------------------------------------------------

// The same type again changes nothing: the general page sets the type on
// every choice and must not lose the column's decimal places.
SHORT CQuadrilleCtrl::SetFieldType(LONG iFieldindex, SHORT siValue)
{
    if (iFieldindex < 0 || iFieldindex >= m_nColCount)
        return 0;
    GridField& field = m_fields[static_cast<size_t>(iFieldindex)];
    const SHORT nOld = field.nType;
    if (nOld == siValue)
        return nOld;
    // The old places must go before the new ones are or-ed in: 2 over a float column's 6 would
    // leave 6.
    field.dwFlags &= ~static_cast<DWORD>(GF_DECIMALS);
    switch (siValue) {
    case DATATYPE_FLOAT: field.dwFlags |= 6; break;
    case DATATYPE_CURRENCY: field.dwFlags |= 2; break;
    case DATATYPE_DATE: field.dwFlags |= GF_USENOW | GF_IS24; break;
    default: break;
    }
    field.nType = siValue;
    return nOld;
}

SHORT CQuadrilleCtrl::GetFieldType(LONG lColumn) const
{
    if (!m_ppCells || lColumn < 0 || lColumn >= m_nColCount)
        return -1;
    return m_fields[static_cast<size_t>(lColumn)].nType;
}

BOOL CQuadrilleCtrl::SetFieldFloatPrecision(LONG lFieldIndex, SHORT siPrecision)
{
    if (lFieldIndex < 0 || lFieldIndex >= m_nColCount)
        return FALSE;
    DWORD& dw = m_fields[static_cast<size_t>(lFieldIndex)].dwFlags;
    // Only the bits of the mask are taken, so a large precision cannot spill into other flags.
    // Stored texts keep their old places until they are set again.
    dw = (dw & ~static_cast<DWORD>(GF_DECIMALS)) | (static_cast<DWORD>(siPrecision) & GF_DECIMALS);
    return TRUE;
}

// Each call rewrites all three settings, so pass the current values for those that should stay. Of
// dwType the low two bits count: 5 is stored as 1.
BOOL CQuadrilleCtrl::SetFieldDateFormat(LONG lField, BOOL UseNow, BOOL Is24, LONG dwType)
{
    if (lField < 0 || lField >= m_nColCount)
        return FALSE;
    DWORD& dw = m_fields[static_cast<size_t>(lField)].dwFlags;
    dw = UseNow ? (dw | GF_USENOW) : (dw & ~static_cast<DWORD>(GF_USENOW));
    dw = Is24 ? (dw | GF_IS24) : (dw & ~static_cast<DWORD>(GF_IS24));
    // The kind has two bits; larger values must not reach other flags.
    dw = (dw & ~static_cast<DWORD>(GF_DTKIND)) | ((static_cast<DWORD>(dwType) << 6) & GF_DTKIND);
    return TRUE;
}

BOOL CQuadrilleCtrl::SetBoolIconHandle(HICON hIconTrue, HICON hIconFalse)
{
    // Both icons are required, so the pair is replaced together or not at all.
    if (!hIconTrue || !hIconFalse)
        return FALSE;
    m_hIconTrue = hIconTrue;
    m_hIconFalse = hIconFalse;
    return TRUE;
}

BOOL CQuadrilleCtrl::GetBoolIconHandle(HICON* phIconTrue, HICON* phIconFalse) const
{
    if (!phIconTrue || !phIconFalse)
        return FALSE;
    *phIconTrue = m_hIconTrue;
    *phIconFalse = m_hIconFalse;
    return TRUE;
}

// ---- bulk and external data -----------------------------------------------------------

BOOL CQuadrilleCtrl::InitData(LPSTR* pData, LONG*, LONG ColCount, LONG RowCount, LONG FixedColCount, LONG FixedRowCount)
{
    // All checks come before SetDataMode, which frees the grid's own cells; a rejected call thus
    // leaves the grid as it was.
    if (FixedRowCount > RowCount || FixedColCount > ColCount)
        return FALSE;
    if (ColCount < 0 || RowCount < 0 || FixedColCount < 0 || FixedRowCount < 0)
        return FALSE;
    // A null array is accepted only when the counts leave no cells to read.
    if (!pData && ColCount > 0 && RowCount > 0)
        return FALSE;
    // Must run while the old counts and column records still describe the old cells, since freeing
    // them depends on both.
    SetDataMode(TRUE);
    m_ppCells = pData;  // the host's: never grown by the grid
    m_nCellCapacity = 0;
    // Column records follow the host's count (widths from the title); every
    // host row gets a fresh row record.
    for (LONG c = ColCount; c < static_cast<LONG>(m_fields.size()); ++c)
        FreeFieldTexts(m_fields[static_cast<size_t>(c)]);
    m_fields.resize(static_cast<size_t>(ColCount));
    m_rows.assign(static_cast<size_t>(RowCount), NewRow());
    m_nColCount = ColCount;
    m_nRowCount = RowCount;
    DeriveWidthsFromTitle(FALSE);
    m_nFixedColCount = FixedColCount;
    // First limited to the last column, then raised to the first one that is not fixed. With 5
    // columns, 1 of them fixed, a current column of 9 becomes 4 and -1 becomes 1.
    m_nCurrentCol = std::max(std::min(m_nCurrentCol, ColCount - 1), FixedColCount);
    m_nCurrentMinCol = std::max(std::min(m_nCurrentMinCol, ColCount - 1), FixedColCount);
    m_nFixedRowCount = FixedRowCount;
    m_nCurrentRow = std::max(std::min(m_nCurrentRow, RowCount - 1), FixedRowCount);
    m_nCurrentMinRow = std::max(std::min(m_nCurrentMinRow, RowCount - 1), FixedRowCount);
    InvalidateControl();
    return TRUE;
}

// Switching external data off takes copies of the host's texts (and handle
// values) into cells of the grid's own; the host's array stays the host's.
BOOL CQuadrilleCtrl::SetDataMode(BOOL bExternalData)
{
    if (bExternalData && !m_bExternalData) {
        FreeAllCells();
    } else if (!bExternalData && m_bExternalData && m_ppCells) {
        // The copy is filled while m_ppCells still points at the host's array, which Cell reads
        // from; the pointer is swapped after the loop.
        LPSTR* ppOwn = AllocCells(static_cast<size_t>(m_nRowCount) * static_cast<size_t>(m_nColCount));
        for (LONG r = 0; r < m_nRowCount; ++r)
            for (LONG c = 0; c < m_nColCount; ++c)
                ppOwn[c + r * m_nColCount] = IsHandleColumn(c) ? Cell(r, c) : DupText(Cell(r, c));
        m_ppCells = ppOwn;
        m_nCellCapacity = static_cast<size_t>(m_nRowCount) * static_cast<size_t>(m_nColCount);
    }
    m_bExternalData = bExternalData ? TRUE : FALSE;
    return TRUE;
}

BOOL CQuadrilleCtrl::DeleteContent()
{
    // The host's array is only let go of, not freed. The grid stays in external mode unless
    // m_bDBOwned is set, so SetCellText keeps refusing writes until the mode is switched.
    if (m_bExternalData) {
        m_ppCells = nullptr;
        m_nCellCapacity = 0;
        if (m_bDBOwned) {
            m_bExternalData = FALSE;
            m_bDBOwned = FALSE;
        }
    } else {
        // Has to come before m_fields is cleared: without column records IsHandleColumn says
        // FALSE, and a handle would be passed to delete[].
        FreeAllCells();
    }
    m_rows.clear();
    // The texts are released one by one first, because clearing the list would lose the pointers
    // to them.
    for (GridField& field : m_fields)
        FreeFieldTexts(field);
    m_fields.clear();
    m_nRowCount = m_nColCount = 0;
    m_nFixedRowCount = m_nFixedColCount = 0;
    m_nCurrentMinRow = m_nCurrentMinCol = 0;
    // -1 means no current cell, as 0 would name the first row or column.
    m_nCurrentRow = m_nCurrentCol = -1;
    return TRUE;
}

void CQuadrilleCtrl::SetDrawFlag(BOOL bDraw)
{
    m_bDrawFlag = bDraw;
}
