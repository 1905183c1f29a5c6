// The archive of a saved report file: the class library's binary encodings
// (little-endian ints, length-prefixed strings, element counts, CR LF text
// lines) over a byte buffer, written to or read from a file as a whole.
// Reading checks every length against what is left and throws on a short or
// corrupt file instead of reading past its end.
#pragma once

#include "CString.h"
#include "MxException.h"
#include "MxExport.h"

#include <string>

class MX_API CRptArchiveException : public CException
{
public:
    explicit CRptArchiveException(const char* lpszWhat) : m_strWhat(lpszWhat) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    CString m_strWhat;
};

class MX_API CRptArchive
{
public:
    enum Mode {
        store = 0,
        load = 1
    };
    // A storing archive, or a loading one over the given bytes.
    CRptArchive();
    explicit CRptArchive(std::string bytes);

    bool IsLoading() const { return m_nMode == load; }
    bool IsStoring() const { return m_nMode == store; }
    const std::string& Bytes() const { return m_buf; }
    size_t Remaining() const { return m_buf.size() - m_pos; }

    void WriteInt(int n);
    void WriteWord(unsigned n);
    void WriteString(const std::string& s);
    void WriteCount(size_t n);
    void WriteLine(const std::string& s);

    // Readers throw CRptArchiveException* at the end of the data.
    int ReadInt();
    unsigned ReadWord();
    std::string ReadString();
    // A count, refused when more elements are announced than bytes remain.
    size_t ReadCount(size_t nMinBytesEach = 1);
    std::string ReadLine();

    // Reads a whole file into a loading archive / writes a storing one
    // (replacing the file); false with the reason.
    static bool ReadFile(const char* lpszPath, std::string* pBytes, CString* pError);
    bool WriteFile(const char* lpszPath, CString* pError) const;

private:
    [[noreturn]] void Short() const;
    void Need(size_t n) const;

    Mode m_nMode;
    std::string m_buf;
    size_t m_pos = 0;
};

namespace mx::qp {

// Writes the layout to a saved report file (sections 1 to 4).
MX_API bool SaveReportFile(const char* lpszPath, CString* pError);
// Reads a saved report file into the layout at scale 100 and marks the cells
// as the engine's. A short or corrupt file is refused with the reason and
// leaves the layout as it was.
MX_API bool LoadReportFile(const char* lpszPath, CString* pError);

}  // namespace mx::qp
