// The form archive: little-endian integers, counted strings and word-counted
// string maps, read with every length checked against the bytes left.
#include "FormArchive.h"

#include <cstring>

BOOL CFormArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(m_strMessage.GetLength()), nMaxError - 1);
    std::memcpy(lpszError, m_strMessage.GetString(), n);
    lpszError[n] = '\0';
    return TRUE;
}

CFormArchive::CFormArchive(DWORD dwVersion) : m_bStoring(TRUE), m_dwVersion(dwVersion) {}

CFormArchive::CFormArchive(const BYTE* p, std::size_t n, DWORD dwVersion)
    : m_bStoring(FALSE), m_dwVersion(dwVersion), m_p(p), m_n(p ? n : 0)
{
}

void CFormArchive::WriteByte(BYTE v) { m_out.push_back(static_cast<char>(v)); }

void CFormArchive::WriteWord(WORD v)
{
    WriteByte(static_cast<BYTE>(v & 0xFF));
    WriteByte(static_cast<BYTE>(v >> 8));
}

void CFormArchive::WriteDword(DWORD v)
{
    WriteWord(static_cast<WORD>(v & 0xFFFF));
    WriteWord(static_cast<WORD>(v >> 16));
}

void CFormArchive::WriteBytes(const void* p, std::size_t n)
{
    if (n)
        m_out.append(static_cast<const char*>(p), n);
}

void CFormArchive::WriteString(const CString& s)
{
    const std::size_t n = static_cast<std::size_t>(s.GetLength());
    if (n < 0xFF) {
        WriteByte(static_cast<BYTE>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<WORD>(n));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDword(static_cast<DWORD>(n));
    }
    WriteBytes(s.GetString(), n);
}

void CFormArchive::WriteStringMap(const std::map<CString, CString>& map)
{
    if (map.size() < 0xFFFF) {
        WriteWord(static_cast<WORD>(map.size()));
    } else {
        WriteWord(0xFFFF);
        WriteDword(static_cast<DWORD>(map.size()));
    }
    for (const auto& [key, value] : map) {
        WriteString(key);
        WriteString(value);
    }
}

void CFormArchive::Fail(const char* pszItem, const char* pszWhat)
{
    CString msg(pszItem ? pszItem : "record");
    msg += ": ";
    msg += pszWhat;
    throw new CFormArchiveException(msg);
}

const BYTE* CFormArchive::Take(std::size_t n, const char* pszItem)
{
    if (m_bStoring)
        Fail(pszItem, "read from a storing archive");
    if (n > m_n - m_at)
        Fail(pszItem, "the record ends before this item");
    const BYTE* p = m_p + m_at;
    m_at += n;
    return p;
}

BYTE CFormArchive::ReadByte(const char* pszItem) { return *Take(1, pszItem); }

WORD CFormArchive::ReadWord(const char* pszItem)
{
    const BYTE* p = Take(2, pszItem);
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD CFormArchive::ReadDword(const char* pszItem)
{
    const BYTE* p = Take(4, pszItem);
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

void CFormArchive::ReadBytes(void* p, std::size_t n, const char* pszItem)
{
    const BYTE* src = Take(n, pszItem);
    if (n)
        std::memcpy(p, src, n);
}

CString CFormArchive::ReadString(const char* pszItem)
{
    std::size_t n = ReadByte(pszItem);
    if (n == 0xFF) {
        n = ReadWord(pszItem);
        if (n == 0xFFFF)
            n = ReadDword(pszItem);
    }
    if (n > Left())
        Fail(pszItem, "text length past the end of the record");
    const BYTE* p = Take(n, pszItem);
    return CString(std::string(reinterpret_cast<const char*>(p), n));
}

std::vector<std::pair<CString, CString>> CFormArchive::ReadStringMap(const char* pszItem)
{
    std::size_t n = ReadWord(pszItem);
    if (n == 0xFFFF)
        n = ReadDword(pszItem);
    // Each entry takes at least two length bytes.
    if (n > Left() / 2)
        Fail(pszItem, "entry count past the end of the record");
    std::vector<std::pair<CString, CString>> entries;
    entries.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        CString key = ReadString(pszItem);
        CString value = ReadString(pszItem);
        entries.emplace_back(std::move(key), std::move(value));
    }
    return entries;
}
