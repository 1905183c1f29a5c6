// The saved report file's archive encodings, with a bounds check before
// every read, and whole-file reading and writing.
#include "RptArchive.h"

#include "MxCodePage.h"
#include "MxFile.h"

#include <cstring>

// Passes CutBytes a limit of nMaxError - 1, which leaves one byte for the terminator that memcpy
// copies along. A null or zero-sized buffer answers FALSE, but the help context has been cleared
// by then.
BOOL CRptArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    std::string s = mx::CutBytes(static_cast<const char*>(m_strWhat), nMaxError - 1);
    std::memcpy(lpszError, s.c_str(), s.size() + 1);
    return TRUE;
}

// The mode is only reported by IsLoading and IsStoring; the read and write methods do not check
// it.
CRptArchive::CRptArchive() : m_nMode(store) {}

CRptArchive::CRptArchive(std::string bytes) : m_nMode(load), m_buf(std::move(bytes)) {}

// Throws a heap object by pointer, so whoever catches it must call Delete() on it.
void CRptArchive::Short() const
{
    throw new CRptArchiveException("报表文件不完整或已损坏");
}

// Compares n with what remains instead of adding it to m_pos, because the sum could wrap for a
// huge n taken from a file.
void CRptArchive::Need(size_t n) const
{
    if (Remaining() < n)
        Short();
}

void CRptArchive::WriteInt(int n)
{
    auto u = static_cast<uint32_t>(n);
    for (int i = 0; i < 4; ++i)
        m_buf += static_cast<char>((u >> (8 * i)) & 0xFF);
}

void CRptArchive::WriteWord(unsigned n)
{
    m_buf += static_cast<char>(n & 0xFF);
    m_buf += static_cast<char>((n >> 8) & 0xFF);
}

void CRptArchive::WriteString(const std::string& s)
{
    size_t n = s.size();
    // 0xFFFE stays out of the 16-bit form because ReadString takes that word as the mark of a
    // UTF-16 string. Length 254 is written as FE, 255 as FF FF 00, and 65534 goes to the 32-bit
    // form.
    if (n < 255)
        m_buf += static_cast<char>(n);
    else if (n < 0xFFFE) {
        m_buf += '\xFF';
        WriteWord(static_cast<unsigned>(n));
    } else {
        m_buf += '\xFF';
        WriteWord(0xFFFF);
        WriteInt(static_cast<int>(n));
    }
    m_buf += s;
}

void CRptArchive::WriteCount(size_t n)
{
    if (n < 0xFFFF)
        WriteWord(static_cast<unsigned>(n));
    else {
        WriteWord(0xFFFF);
        WriteInt(static_cast<int>(n));
    }
}

// ReadLine stops at the first CR LF, so s must not contain that pair itself.
void CRptArchive::WriteLine(const std::string& s)
{
    m_buf += s;
    m_buf += "\r\n";
}

int CRptArchive::ReadInt()
{
    Need(4);
    uint32_t u = 0;
    // Without the cast to unsigned char, a byte above 0x7F could be sign-extended and set all the
    // higher bits.
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<unsigned char>(m_buf[m_pos + static_cast<size_t>(i)])) << (8 * i);
    m_pos += 4;
    return static_cast<int>(u);
}

unsigned CRptArchive::ReadWord()
{
    Need(2);
    unsigned n = static_cast<unsigned char>(m_buf[m_pos]) | (static_cast<unsigned char>(m_buf[m_pos + 1]) << 8);
    m_pos += 2;
    return n;
}

std::string CRptArchive::ReadString()
{
    Need(1);
    size_t len = static_cast<unsigned char>(m_buf[m_pos++]);
    bool bWide = false;
    if (len == 0xFF) {
        unsigned w = ReadWord();
        if (w == 0xFFFE) {
            // A UTF-16 string: its own length prefix follows.
            bWide = true;
            Need(1);
            len = static_cast<unsigned char>(m_buf[m_pos++]);
            if (len == 0xFF) {
                w = ReadWord();
                len = w == 0xFFFF ? static_cast<uint32_t>(ReadInt()) : w;
            }
        } else
            len = w == 0xFFFF ? static_cast<uint32_t>(ReadInt()) : w;
    }
    size_t bytes = bWide ? len * 2 : len;
    // Doubling can wrap where size_t has 32 bits: 0x80000001 units would become 2 bytes. Dividing
    // back gives 1, which differs from len, so the string is refused.
    if (bytes / (bWide ? 2 : 1) != len)
        Short();
    Need(bytes);
    std::string s = m_buf.substr(m_pos, bytes);
    m_pos += bytes;
    if (!bWide)
        return s;
    std::u16string u(len, u'\0');
    for (size_t i = 0; i < len; ++i)
        u[i] = static_cast<char16_t>(static_cast<unsigned char>(s[2 * i]) |
                                     (static_cast<unsigned char>(s[2 * i + 1]) << 8));
    return mx::FromUtf16(u);
}

// The smallest size of an element bounds the count before a caller allocates or loops by it. With
// 39 bytes left and 4 per element, 39 / 4 allows 9, so 10 is refused. Passing 0 skips this check.
size_t CRptArchive::ReadCount(size_t nMinBytesEach)
{
    size_t n = ReadWord();
    if (n == 0xFFFF) {
        int v = ReadInt();
        if (v < 0)
            Short();
        n = static_cast<size_t>(v);
    }
    if (nMinBytesEach && n > Remaining() / nMinBytesEach)
        Short();
    return n;
}

std::string CRptArchive::ReadLine()
{
    size_t end = m_buf.find("\r\n", m_pos);
    if (end == std::string::npos)
        Short();
    std::string s = m_buf.substr(m_pos, end - m_pos);
    m_pos = end + 2;
    return s;
}

bool CRptArchive::ReadFile(const char* lpszPath, std::string* pBytes, CString* pError)
{
    CFile f;
    CFileException e;
    if (!f.Open(lpszPath, CFile::modeRead, &e)) {
        char msg[512];
        e.GetErrorMessage(msg, sizeof msg);
        if (pError)
            *pError = msg;
        return false;
    }
    ULONGLONG n = f.GetLength();
    pBytes->assign(static_cast<size_t>(n), '\0');
    UINT got = n ? f.Read(pBytes->data(), static_cast<UINT>(n)) : 0;
    // Keeps just the bytes Read delivered, so a short read leaves no zero padding at the end.
    pBytes->resize(got);
    f.Close();
    return true;
}

bool CRptArchive::WriteFile(const char* lpszPath, CString* pError) const
{
    try {
        CFile f(lpszPath, CFile::modeCreate | CFile::modeWrite);
        f.Write(m_buf.data(), static_cast<UINT>(m_buf.size()));
        // Closing inside the try block lets an error raised by Close be reported as a failed write
        // too.
        f.Close();
        return true;
    } catch (CFileException* e) {
        char msg[512];
        e->GetErrorMessage(msg, sizeof msg);
        e->Delete();
        if (pError)
            *pError = msg;
        return false;
    }
}
