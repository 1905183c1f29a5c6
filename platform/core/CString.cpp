// CString members over std::string, character-aware through MxCodePage.
#include "CString.h"

#include <algorithm>
#include <cstring>

#include "MxCodePage.h"
#include "MxFormat.h"

namespace {

// A fixed ASCII set. The standard isspace depends on the locale and is undefined for negative char
// values, which bytes from 0x80 up can be.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// True when the character at s[pos] (of length len) is one of the characters
// of set, compared as whole characters.
bool InSet(const std::string_view s, size_t pos, size_t len, const char* set)
{
    // A null set contains nothing, so SpanIncluding returns empty text, SpanExcluding the whole
    // string, and the trims remove nothing.
    if (!set)
        return false;
    std::string_view cs(set);
    for (size_t i = 0; i < cs.size();) {
        // The set is walked by whole characters as well, so a trail byte inside it cannot pass for
        // a separate one-byte target.
        size_t l = mx::CharLen(cs.data() + i, cs.size() - i);
        if (l == len && s.compare(pos, len, cs.substr(i, l)) == 0)
            return true;
        i += l;
    }
    return false;
}

}  // namespace

int CString::Compare(const char* psz) const { return mx::Compare(m_s, psz ? psz : ""); }
int CString::CompareNoCase(const char* psz) const { return mx::CompareNoCase(m_s, psz ? psz : ""); }

// A negative start counts as 0 here too. Otherwise Mid(-2) on 5 bytes would ask for 7. A start
// past the end gives a negative count, which the other overload turns into 0.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - (nFirst < 0 ? 0 : nFirst)); }

CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    // substr throws for a start beyond the end, so this case has to leave first.
    if (nFirst >= GetLength())
        return CString();
    // Written as a subtraction because nFirst + nCount could overflow an int. With 5 bytes, Mid(3,
    // 2147483647) is cut to 2.
    if (nCount > GetLength() - nFirst)
        nCount = GetLength() - nFirst;
    return CString(m_s.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const
{
    // The sign test must come before the cast, which would turn -1 into a huge count and return
    // the whole string.
    if (nCount <= 0)
        return CString();
    return CString(m_s.substr(0, std::min<size_t>(static_cast<size_t>(nCount), m_s.size())));
}

CString CString::Right(int nCount) const
{
    if (nCount <= 0)
        return CString();
    // Limiting n to the size keeps the subtraction below from wrapping under zero.
    size_t n = std::min<size_t>(static_cast<size_t>(nCount), m_s.size());
    return CString(m_s.substr(m_s.size() - n));
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    size_t i = 0;
    while (i < m_s.size()) {
        size_t l = mx::CharLen(m_s.data() + i, m_s.size() - i);
        if (!InSet(m_s, i, l, pszCharSet))
            break;
        i += l;
    }
    return CString(m_s.substr(0, i));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    size_t i = 0;
    while (i < m_s.size()) {
        size_t l = mx::CharLen(m_s.data() + i, m_s.size() - i);
        if (InSet(m_s, i, l, pszCharSet))
            break;
        i += l;
    }
    return CString(m_s.substr(0, i));
}

CString& CString::MakeUpper()
{
    mx::MakeUpperAscii(m_s);
    return *this;
}
CString& CString::MakeLower()
{
    mx::MakeLowerAscii(m_s);
    return *this;
}

CString& CString::MakeReverse()
{
    std::string r;
    r.reserve(m_s.size());
    size_t i = 0;
    while (i < m_s.size()) {
        size_t l = mx::CharLen(m_s.data() + i, m_s.size() - i);
        // Each character goes to the front as a unit, so its bytes keep their order: "a余b" becomes
        // "b余a".
        r.insert(0, m_s, i, l);
        i += l;
    }
    m_s.swap(r);
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (size_t i = 0; i < m_s.size();) {
        size_t l = mx::CharLen(m_s.data() + i, m_s.size() - i);
        // The length test protects trail bytes: in GB18030 a trail byte can have the value of a
        // backslash, and replacing it would change the character.
        if (l == 1 && m_s[i] == chOld) {
            m_s[i] = chNew;
            ++n;
        }
        i += l;
    }
    return n;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    // An empty search text could match without moving from forward, and the loop would not end.
    if (!pszOld || !*pszOld)
        return 0;
    std::string_view what(pszOld);
    std::string_view with(pszNew ? pszNew : "");
    std::string out;
    int n = 0;
    size_t from = 0;
    for (;;) {
        size_t at = mx::FindText(m_s, what, from);
        if (at == std::string::npos)
            break;
        out.append(m_s, from, at - from);
        out.append(with);
        // The search goes on in the old text behind the match, so inserted text is never searched.
        // Replacing "a" with "aa" in "aba" gives "aabaa" and 2.
        from = at + what.size();
        ++n;
    }
    // m_s stays untouched until the swap, so both arguments may point into this string. With no
    // match it is not changed at all.
    if (n) {
        out.append(m_s, from, std::string::npos);
        m_s.swap(out);
    }
    return n;
}

int CString::Remove(char ch)
{
    std::string out;
    out.reserve(m_s.size());
    int n = 0;
    for (size_t i = 0; i < m_s.size();) {
        size_t l = mx::CharLen(m_s.data() + i, m_s.size() - i);
        if (l == 1 && m_s[i] == ch)
            ++n;
        else
            out.append(m_s, i, l);
        i += l;
    }
    m_s.swap(out);
    return n;
}

int CString::Insert(int nIndex, char ch)
{
    // A NUL as ch makes an empty string, so nothing is inserted.
    char s[2] = {ch, 0};
    return Insert(nIndex, s);
}

int CString::Insert(int nIndex, const char* psz)
{
    if (nIndex < 0)
        nIndex = 0;
    // insert throws for a position past the end, so a larger index is treated as an append.
    if (nIndex > GetLength())
        nIndex = GetLength();
    if (psz)
        m_s.insert(static_cast<size_t>(nIndex), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0)
        nIndex = 0;
    // erase limits the count to what is left: Delete(3, 100) on 5 bytes leaves the first 3.
    if (nCount > 0 && nIndex < GetLength())
        m_s.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

CString& CString::TrimLeft()
{
    // Stepping by bytes works at this end, because a multi-byte character starts with a non-ASCII
    // byte and so stops the loop.
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char chTarget)
{
    char s[2] = {chTarget, 0};
    return TrimLeft(s);
}

CString& CString::TrimLeft(const char* pszTargets)
{
    size_t i = 0;
    while (i < m_s.size()) {
        size_t l = mx::CharLen(m_s.data() + i, m_s.size() - i);
        if (!InSet(m_s, i, l, pszTargets))
            break;
        i += l;
    }
    m_s.erase(0, i);
    return *this;
}

// Trailing trims walk forward so that a trail byte that looks like a target
// (GB18030 trail bytes include ASCII) is never taken for one.
CString& CString::TrimRight()
{
    // keep is the end of the last character that stays. For "ab  c  " it ends at 5, and for text
    // made only of blanks it remains 0 and the string becomes empty.
    size_t keep = 0;
    for (size_t i = 0; i < m_s.size();) {
        size_t l = mx::CharLen(m_s.data() + i, m_s.size() - i);
        if (!(l == 1 && IsSpace(m_s[i])))
            keep = i + l;
        i += l;
    }
    m_s.resize(keep);
    return *this;
}

CString& CString::TrimRight(char chTarget)
{
    char s[2] = {chTarget, 0};
    return TrimRight(s);
}

CString& CString::TrimRight(const char* pszTargets)
{
    size_t keep = 0;
    for (size_t i = 0; i < m_s.size();) {
        size_t l = mx::CharLen(m_s.data() + i, m_s.size() - i);
        if (!InSet(m_s, i, l, pszTargets))
            keep = i + l;
        i += l;
    }
    m_s.resize(keep);
    return *this;
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    size_t at = mx::FindChar(m_s, ch, static_cast<size_t>(nStart));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* pszSub, int nStart) const
{
    if (!pszSub)
        return -1;
    if (nStart < 0)
        nStart = 0;
    if (nStart > GetLength())
        return -1;
    size_t at = mx::FindText(m_s, pszSub, static_cast<size_t>(nStart));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    size_t at = mx::ReverseFindChar(m_s, ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* pszCharSet) const
{
    for (size_t i = 0; i < m_s.size();) {
        size_t l = mx::CharLen(m_s.data() + i, m_s.size() - i);
        // The result is the byte offset of the first match in the string; the order of the set
        // plays no part.
        if (InSet(m_s, i, l, pszCharSet))
            return static_cast<int>(i);
        i += l;
    }
    return -1;
}

void CString::Format(const char* pszFormat, ...)
{
    va_list ap;
    va_start(ap, pszFormat);
    // The new text is complete before it replaces m_s, so an argument may point at this string's
    // own characters.
    m_s = mx::FormatV(pszFormat, ap);
    va_end(ap);
}

void CString::FormatV(const char* pszFormat, va_list args) { m_s = mx::FormatV(pszFormat, args); }

void CString::AppendFormat(const char* pszFormat, ...)
{
    va_list ap;
    va_start(ap, pszFormat);
    m_s += mx::FormatV(pszFormat, ap);
    va_end(ap);
}

char* CString::GetBuffer(int nMinBufLength)
{
    // The buffer never becomes smaller than the current text, so a small or negative request does
    // not cut it.
    size_t want = std::max<size_t>(nMinBufLength > 0 ? static_cast<size_t>(nMinBufLength) : 0, m_s.size());
    size_t old = m_s.size();
    m_s.resize(want);  // new bytes are NUL; std::string keeps one more NUL after
    (void)old;
    // Kept for ReleaseBuffer, which uses it as the limit for the final length.
    m_nBuffer = want;
    return m_s.data();
}

char* CString::GetBufferSetLength(int nNewLength)
{
    char* p = GetBuffer(nNewLength);
    // GetBuffer has already grown the string where needed, so this resize can only shorten it, and
    // p stays valid. With 10 bytes and a request for 4, it cuts the text to 4.
    m_s.resize(static_cast<size_t>(nNewLength > 0 ? nNewLength : 0));
    m_nBuffer = m_s.size();
    return p;
}

void CString::ReleaseBuffer(int nNewLength)
{
    size_t cap = std::max(m_nBuffer, m_s.size());
    // A negative length means that the text ends at its first NUL. After GetBuffer(100) and 5
    // characters written, strnlen finds 5 and the resize drops the 95 padding bytes; cap stops the
    // search if no NUL was left.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_s.c_str(), cap));
    // A length beyond the buffer is cut to cap, so the string never grows past what the caller was
    // given to write.
    if (static_cast<size_t>(nNewLength) > cap)
        nNewLength = static_cast<int>(cap);
    m_s.resize(static_cast<size_t>(nNewLength));
    m_nBuffer = 0;
}
