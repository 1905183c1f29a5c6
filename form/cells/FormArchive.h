// The archive that form records are written to and read from: little-endian
// integers, counted strings (1, 3 or 7 length bytes), word-counted string
// maps, and the stream version the reader hands to every cell. Reading
// checks each length and count against the bytes left and throws
// CFormArchiveException (by pointer, released with Delete) when one passes
// the end.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CString.h"
#include "MxException.h"
#include "MxExport.h"
#include "MxWinTypes.h"

// The stream version as (major << 16) | minor; writers always write 2.6.
enum : DWORD {
    FORM_VERSION_20 = 0x20000,
    FORM_VERSION_21 = 0x20001,
    FORM_VERSION_22 = 0x20002,
    FORM_VERSION_23 = 0x20003,
    FORM_VERSION_24 = 0x20004,
    FORM_VERSION_26 = 0x20006,
    FORM_VERSION_CURRENT = FORM_VERSION_26
};

class MX_API CFormArchiveException : public CException
{
public:
    explicit CFormArchiveException(const CString& strMessage) : m_strMessage(strMessage) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    CString m_strMessage;
};

class MX_API CFormArchive
{
public:
    // A storing archive that appends to its own buffer.
    explicit CFormArchive(DWORD dwVersion = FORM_VERSION_CURRENT);
    // A loading archive over bytes the caller keeps alive.
    CFormArchive(const BYTE* p, std::size_t n, DWORD dwVersion);

    BOOL IsStoring() const { return m_bStoring; }
    BOOL IsLoading() const { return !m_bStoring; }
    DWORD GetVersion() const { return m_dwVersion; }
    void SetVersion(DWORD dwVersion) { m_dwVersion = dwVersion; }
    const std::string& Bytes() const { return m_out; }
    std::size_t Position() const { return m_at; }
    std::size_t Left() const { return m_n - m_at; }

    void WriteByte(BYTE v);
    void WriteWord(WORD v);
    void WriteDword(DWORD v);
    void WriteLong(LONG v) { WriteDword(static_cast<DWORD>(v)); }
    void WriteBytes(const void* p, std::size_t n);
    void WriteString(const CString& s);
    // Entries in the map's order: a WORD count (0xFFFF then a DWORD from
    // 65535 on), then key and value of each.
    void WriteStringMap(const std::map<CString, CString>& map);

    // Each names the item it reads ("tip text", ...) for the error text.
    BYTE ReadByte(const char* pszItem);
    WORD ReadWord(const char* pszItem);
    DWORD ReadDword(const char* pszItem);
    LONG ReadLong(const char* pszItem) { return static_cast<LONG>(ReadDword(pszItem)); }
    void ReadBytes(void* p, std::size_t n, const char* pszItem);
    CString ReadString(const char* pszItem);
    // The entries in stored order; a count past the end is refused before
    // any entry is read.
    std::vector<std::pair<CString, CString>> ReadStringMap(const char* pszItem);

    // Throws the archive error "<item>: <what>".
    [[noreturn]] static void Fail(const char* pszItem, const char* pszWhat);

private:
    const BYTE* Take(std::size_t n, const char* pszItem);

    BOOL m_bStoring;
    DWORD m_dwVersion;
    std::string m_out;
    const BYTE* m_p = nullptr;
    std::size_t m_n = 0;
    std::size_t m_at = 0;
};
