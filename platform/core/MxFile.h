// Files and folders by system name: CFile, CFileFind and the Win32 file
// functions. Names are converted to OS paths (MxPath) at each call; a file
// opened to be created anew is written beside its target and renamed over it
// on Close, so a failed write never leaves a half-written file behind.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MxException.h"
#include "MxExport.h"
#include "MxWinTypes.h"

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFF

class MX_API CFile
{
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0,
                               current = 1,
                               end = 2 };

    CFile();
    // Opens or throws a CFileException*.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    // Closes an open file. A replacing write is committed only when nothing
    // failed and no exception is unwinding through the owner; else the old
    // file stays as it was.
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Share modes are accepted and not enforced (Linux has no mandatory locks).
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    // Read returns the bytes read (0 at the end); Read and Write throw a
    // CFileException* on failure, as the framework does.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    // Close commits a replacing write (sync + rename) and throws when that
    // fails, or when an earlier Write failed (the old file is then kept).
    virtual void Close();
    // Abort closes without throwing and discards a replacing write.
    virtual void Abort();
    BOOL IsOpen() const { return m_fd >= 0; }
    CString GetFileName() const;
    CString GetFilePath() const { return m_strFileName; }

    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void Remove(LPCTSTR lpszFileName);

private:
    int m_fd = -1;
    CString m_strFileName;
    std::string m_osPath;
    std::string m_tempPath;  // set while a replacing write is pending
    bool m_bFailed = false;  // a write of the pending replacement failed
    int m_nUncaught = 0;     // exceptions in flight when the file was opened
    [[noreturn]] void Fail(int nErrno);
};

// Finds the entries of one folder that match a pattern with '*' and '?',
// ignoring ASCII case as Windows does ("*.*" matches every name).
class MX_API CFileFind
{
public:
    CFileFind();
    virtual ~CFileFind();
    BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    // Moves to the next match; FALSE when the current one is the last (its
    // data stay readable), as the framework's loop expects.
    BOOL FindNextFile();
    void Close();
    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetRoot() const { return m_strRoot; }
    ULONGLONG GetLength() const;
    BOOL IsDirectory() const;
    BOOL IsDots() const;
    BOOL IsReadOnly() const;
    BOOL IsHidden() const;
    BOOL MatchesMask(DWORD dwMask) const;

private:
    struct Entry
    {
        CString name;
        std::string osPath;
    };
    std::vector<Entry> m_entries;
    size_t m_next = 0;
    size_t m_current = static_cast<size_t>(-1);
    CString m_strRoot;
    const Entry* Current() const;
};

namespace mx {

// Windows wildcard match of a name (system strings): '*' any run, '?' one
// character, ASCII case ignored; a trailing ".*" also matches names without
// an extension.
MX_API bool MatchWildcard(std::string_view pattern, std::string_view name);
// Creates a folder and its missing parents; TRUE when it exists afterwards.
MX_API BOOL CreateDirectories(LPCTSTR lpPathName);
// Reads or replaces a whole file by system name; false with the last error set.
MX_API bool ReadFile(LPCTSTR lpFileName, std::string& out);
MX_API bool WriteFile(LPCTSTR lpFileName, std::string_view data);

}  // namespace mx

MX_API BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists);
// Fails when the target exists, as on Windows; moves across file systems.
MX_API BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName);
MX_API BOOL DeleteFile(LPCTSTR lpFileName);
// One folder, parents must exist (see mx::CreateDirectories for the rest).
MX_API BOOL CreateDirectory(LPCTSTR lpPathName, void* lpSecurityAttributes);
MX_API BOOL RemoveDirectory(LPCTSTR lpPathName);
MX_API DWORD GetFileAttributes(LPCTSTR lpFileName);
// The temporary folder ($TMPDIR or /tmp) with a trailing '/'.
MX_API DWORD GetTempPath(DWORD nBufferLength, LPTSTR lpBuffer);
// Creates a unique empty file "<path>/<3 characters of prefix><hex>.TMP" when
// uUnique is 0 (else only forms the name); returns the number used.
MX_API UINT GetTempFileName(LPCTSTR lpPathName, LPCTSTR lpPrefixString, UINT uUnique, LPTSTR lpTempFileName);
MX_API DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer);
MX_API BOOL SetCurrentDirectory(LPCTSTR lpPathName);
